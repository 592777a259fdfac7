// The stage shop's trade: prices, buying, selling, the buy-back list, the count buttons and the
// reload.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include "dungeon/dungeon_generation_system.h"
#include "items/inventory_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "player/player_info.h"
#include "progression/npc_chatter_signals.h"
#include "progression/quest_manager.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/shop_lookups.h"
#include "shops/shop_ui.h"

namespace game {

namespace {

using ShopLookups::kMaxTradeSounds;
using ShopLookups::SetShown;

// The most units one stack holds, used both to count the bag slots a purchase needs and to split
// buy-back stacks.
constexpr int kMaxStack = 9999;
constexpr int kFirstEvilStone = static_cast<int>(ItemInfo::Item::EvilStone00);
constexpr int kLastEvilStone = static_cast<int>(ItemInfo::Item::EvilStone142);
constexpr int kEvilStoneTowers = 13;
constexpr int kFirstToken = static_cast<int>(ItemInfo::Item::OtherWorldItem);
constexpr int kLastToken = kFirstToken + 9;
constexpr const char* kBuyBackTabPath = "PopupShop/Panel/TapMenu/TapMenu_Button/ReBuyBt";
constexpr const char* kReloadPanelPath = "ReloadCheckPanel";

// One currency above zero is enough; an entry with neither is not traded by the single purchase.
bool HasPrice(const ShopUI::ShopPrice& p) { return p.gold > rt::BigInt(0) || p.zirl > 0; }

bool IsHpPotionId(int id) { return (id >= 20000 && id <= 20099) || (id >= 21200 && id <= 21299); }
bool IsMpPotionId(int id) { return (id >= 20100 && id <= 20199) || (id >= 21300 && id <= 21399); }

}  // namespace

// ---------------------------------------------------------------- prices

double ShopUI::ResaleFactor(int level) { return 0.10005 - 0.00005 * level; }

// A count of 0 asks for the price of the whole entry, which is how the callers price equipment and
// full stacks.
ShopUI::ShopPrice ShopUI::StockPrice(const ItemInfo& entry, int n) const {
    return {rt::BigInt(entry.GetCostGold(n)), static_cast<int>(entry.GetCostZirl(n))};
}

// What a sale shows is what it pays: the gold in double precision, the Zirl with the factor and
// the product in single precision, both truncated.
ShopUI::ShopPrice ShopUI::ResalePrice(const ItemInfo& entry, int n) const {
    // The factor falls slowly with the item's level: 0.1 at level 1 and 0.095 at level 101. An
    // entry costing 1999 gold at level 1 therefore sells for 199, the fraction being dropped.
    const double f = ResaleFactor(entry.GetItemLevel());
    const double gold = std::trunc(f * static_cast<double>(entry.GetCostGold(n)));
    // Keep the product in float. A result near a whole number can round to the other side in
    // double precision, and the truncation would then change the price by one Zirl.
    const float fz = static_cast<float>(f);
    const float zirlCost = static_cast<float>(entry.GetCostZirl(n));
    const float zirl = fz * zirlCost;
    return {rt::BigInt(static_cast<std::int64_t>(gold)), static_cast<int>(std::trunc(zirl))};
}

// Type 1 shows the buy-back list, whose entries cost what their sale paid; other lists use the
// stock price.
ShopUI::ShopPrice ShopUI::BuyPriceOfShown(const ItemInfo& entry, int n) const {
    return nowShopType == 1 ? ResalePrice(entry, n) : StockPrice(entry, n);
}

const std::vector<std::pair<const char*, const char*>>& ShopUI::TradeTextKeys() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::pair<const char*, const char*>> keys = {
        {kInventoryTable, "InventoryIsFull"}, {kInventoryTable, "NotEnoughGold"}, {kInventoryTable, "NotEnoughGem"},
        {kInventoryTable, "ImpossibleUse"},   {kInventoryTable, "Use"},           {kInventoryTable, "Equip"},
        {kTextTable, "ImpossibleSellLockItem"}, {kTextTable, "Buy"},             {kTextTable, "Sell"},
    };
    return keys;
}

// ---------------------------------------------------------------- helpers

int ShopUI::EntryUnits(const ItemInfo& entry) {
    // Equipment is one unit regardless of its stored count, which also limits the count buttons to
    // one.
    return entry.IsEquipment() ? 1 : InventoryManager::GetEntryCount(entry);
}

// Works out how many new bag slots a purchase would take, without changing the bag. Entries are
// taken in order, and each one sees the room that earlier entries of the same id used up or
// opened. Empty entries are skipped, and each equipment item takes a slot of its own.
int ShopUI::SlotsNeeded(const std::vector<Entry>& entries) const {
    const InventoryManager* bag = Bag();
    std::map<int, std::int64_t> room;  // what the partial stacks of an id (old and new) still take
    int slots = 0;
    for (const Entry& e : entries) {
        if (!e) continue;
        if (e->IsEquipment()) {
            ++slots;
            continue;
        }
        auto at = room.find(e->id());
        // The bag is asked once for each id; from then on the map carries the running value.
        // Without a bag an id starts with no room.
        if (at == room.end()) at = room.emplace(e->id(), bag ? bag->GetRemainPossibleItemNum(e->id()) : 0).first;
        std::int64_t count = InventoryManager::GetEntryCount(*e);
        if (count <= at->second) {
            at->second -= count;
            continue;
        }
        // The old room is filled first and the rest rounded up to full stacks. With room for 100,
        // an entry of 250 leaves 150, opens one stack and leaves room for 9849. A following entry
        // of 9900 with the same id then needs one more.
        count -= at->second;
        const std::int64_t newStacks = (count + kMaxStack - 1) / kMaxStack;
        slots += static_cast<int>(newStacks);
        at->second = newStacks * kMaxStack - count;
    }
    return slots;
}

// Pays both currencies or neither. A price of zero succeeds without touching the player, so
// callers test for a real price themselves.
bool ShopUI::SpendPrice(const ShopPrice& price) {
    PlayerInfo* player = Player();
    if (!player) return false;
    const bool payGold = price.gold > rt::BigInt(0);
    if (payGold && !player->UseGold(price.gold)) return false;
    if (price.zirl >= 1 && !player->UseZirl(price.zirl)) {
        // The gold is already gone when the Zirl fails, so it is handed back before the failure is
        // reported.
        if (payGold) player->RefundGolds(price.gold);
        return false;
    }
    return true;
}

// Parts that are zero are skipped, and without a player nothing is paid.
void ShopUI::ReceivePrice(const ShopPrice& price) {
    PlayerInfo* player = Player();
    if (!player) return;
    if (price.gold > rt::BigInt(0)) player->GetGolds(price.gold);
    if (price.zirl > 0) player->GetZirls(price.zirl);
}

void ShopUI::ShowBuyBackTabActive(bool trigger) {
    rt::GameObject* tab = PanelPart(kBuyBackTabPath);
    if (!tab) return;
    // With trigger set, only the tab's animation plays. Otherwise the icon is coloured white once
    // the list holds something, undoing the colour SetStageShopItemsPlusSet gives it on a new
    // floor.
    if (trigger) {
        if (rt::Animator* anim = tab->getComponent<rt::Animator>()) anim->setTrigger("On");
        return;
    }
    if (selledItems.empty()) return;
    if (rt::GameObject* icon = tab->find("IconNormal"))
        if (rt::Image* image = icon->getComponent<rt::Image>()) image->setColor(rt::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

// Closes the detail popup after a trade of one entry, because the entry it showed may have been
// used up or moved.
void ShopUI::AfterSingleTrade() {
    if (InventoryUI* inventory = Inventory()) inventory->CancelItemDetailPopup();
    itemDetailPopupOn = false;
}

// ---------------------------------------------------------------- the buy-back list

void ShopUI::AddToBuyBack(std::vector<Entry>& selledItems, const Entry& sold, int count) {
    if (!sold) return;
    // Equipment goes back as the very record that was sold, not rebuilt by SettingItem, so the
    // item's own data stays with it.
    if (sold->IsEquipment()) {
        selledItems.push_back(sold);
        return;
    }
    // Tops up stacks of the same id before opening new ones. Selling 100 onto a stack of 9950 adds
    // 49 there, and the other 51 start a new stack.
    int left = count;
    for (const Entry& e : selledItems) {
        if (left < 1) break;
        if (!e || e->id() != sold->id() || e->IsEquipment()) continue;
        const int have = InventoryManager::GetEntryCount(*e);
        // Empty and full stacks are passed over, so the amount taken below is at least one.
        if (have < 1 || have >= kMaxStack) continue;
        const int take = std::min(left, kMaxStack - have);
        e->PlusItemNumber(have, take);
        left -= take;
    }
    // A remainder larger than one stack is split: 12000 units become stacks of 9999 and 2001.
    while (left > 0) {
        const int n = std::min(left, kMaxStack);
        auto fresh = std::make_shared<ItemInfo>();
        fresh->SettingItem(sold->GetItemLevel(), sold->id(), n);
        // The unit prices of what was sold, so buying back costs what the sale paid.
        fresh->costGold = sold->costGold;
        fresh->costZirl = sold->costZirl;
        selledItems.push_back(std::move(fresh));
        left -= n;
    }
}

// ---------------------------------------------------------------- chatter and hooks

void ShopUI::ChatterRecordBuy(const ItemInfo& item, BuyTally& tally) {
    // Keeps the highest rarity and any potion flag over all entries of one click, so a bulk
    // purchase ends in a single signal.
    tally.chatterBuyMaxRarity = std::max(tally.chatterBuyMaxRarity, item.ThisItemRarity());
    if (IsHpPotionId(item.id())) tally.chatterBuyHp = true;
    if (IsMpPotionId(item.id())) tally.chatterBuyMp = true;
}

void ShopUI::ChatterRecordSell(const ItemInfo& item, int numOverride, SellTally& tally) {
    tally.chatterSellMaxRarity = std::max(tally.chatterSellMaxRarity, item.ThisItemRarity());
    // A negative override means the whole entry was sold; a partial sale passes its chosen count.
    const int sold = numOverride >= 0 ? numOverride : EntryUnits(item);
    // Each sale adds at least one, even if the entry's count reads zero.
    tally.chatterSellTotalCount += std::max(1, sold);
}

bool ShopUI::RefusesToBuy(const ItemInfo& entry) const {
    return entry.id() == kEmblemItems[0] || entry.id() == kEmblemItems[1];
}

void ShopUI::EndBuyAction() {
    // A tally with a negative rarity and neither potion flag holds no purchase, and no signal is
    // sent.
    if (buyTally.chatterBuyMaxRarity >= 0 || buyTally.chatterBuyHp || buyTally.chatterBuyMp)
        NpcChatterSignals::Bought(buyTally.chatterBuyMaxRarity, buyTally.chatterBuyHp, buyTally.chatterBuyMp);
}

void ShopUI::OnSold(int totalCount, int maxRarity) {
    // An attempt that sold nothing sends no signal.
    if (totalCount > 0 || maxRarity >= 0) NpcChatterSignals::Sold(totalCount, maxRarity);
}

// Call this after the bag has changed, since the quest count is read from the bag here. Buying
// calls it after GetItem and selling after the deletion succeeds.
void ShopUI::AfterTradeHooks(int item, bool bought) {
    if (ItemInfo::GetItemType(item) == ItemInfo::ItemType::UsingItem) {
        if (InventoryUI* inventory = Inventory()) {
            // Only a purchase with room left in the quick slots may place the item there; a sale
            // or a full set just updates the number.
            if (!bought || inventory->QuickSlotIsSetFull()) inventory->CheckAndSetQuickItemNum(item);
            else inventory->SetQuickItemWithDropItem(item);
        }
    }
    // The offset from the first stone is split by thirteen into the two quest indices: offset 30
    // gives 2 and 4.
    if (item >= kFirstEvilStone && item <= kLastEvilStone) {
        QuestManager* quests = Quests();
        const InventoryManager* bag = Bag();
        // The quests count the stones of the bag and of every usable storage page.
        if (quests && bag)
            quests->SetQuestCurNum((item - kFirstEvilStone) / kEvilStoneTowers, (item - kFirstEvilStone) % kEvilStoneTowers,
                                   QuestManager::QuestType::gettedEvilStone,
                                   bag->GetItemNumFromInventoryAndStorage(item));
    }
    // Ten consecutive ids count as tokens, and a trade in any of them makes the goddess's mark be
    // checked again.
    if (item >= kFirstToken && item <= kLastToken) {
        if (auto* dungeon = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager"))
            dungeon->GoddessNpcMarkCheckAndSet();
    }
}

// ---------------------------------------------------------------- buying

void ShopUI::ClickBuyBt() {
    // Buys either the marked selection or the one entry in the detail popup. The shown list is
    // held by reference, so erasing from it changes the shop's real list. Each trade goes in the
    // same order: check the funds, pay, take the entry off the list, put it in the bag, then
    // record it and run the hooks.
    InventoryManager* bag = Bag();
    PlayerInfo* player = Player();
    SoundEffectManager* sounds = Sounds();
    std::vector<Entry>& shown = ShownList();
    BeginBuyAction();

    // Shared ending that reports the tally and plays the button sound. The returns for a missing
    // or full bag leave without it.
    const auto finish = [&] {
        EndBuyAction();
        if (sounds) sounds->UseButtonSound();
    };
    // Entries are compared as pointers, so this finds the exact record and not another stack with
    // the same id.
    const auto inShown = [&shown](const Entry& e) { return std::find(shown.begin(), shown.end(), e); };

    if (selectedModeOnWithShopPanel) {
        // With nothing priced in the selection, the click only clears the marks and leaves
        // selection mode.
        if (!(selectedAccumCostGoldWithShopPanel > rt::BigInt(0)) && selectedAccumCostZirlWithShopPanel <= 0) {
            SetAllFocusOffWithShopPanel();
            SetSelectedModeWithShopPanel();
            finish();
            return;
        }
        if (!bag || !player) return;
        // Space is checked for the whole selection before anything is paid, so a bag that is too
        // full refuses it all at once. With 48 of 50 slots used, a selection needing 3 is refused.
        if (bag->GetCurInvenNum() + SlotsNeeded(buySelectItems) > bag->GetMaxInvenNum()) {
            Toast(kInventoryTable, "InventoryIsFull", 2);
            return;
        }
        // The sounds are capped, so a large selection does not play one for each entry.
        const int plays = std::min<int>(kMaxTradeSounds, static_cast<int>(buySelectItems.size()));
        for (int i = 0; i < plays && sounds; ++i) sounds->UseShopBuySound();
        // Runs backwards so that erasing index i leaves the lower indices still to visit
        // unchanged.
        for (int i = static_cast<int>(buySelectItems.size()) - 1; i >= 0; --i) {
            // Held by value, so the record outlives its removal from both lists before it reaches
            // the bag.
            const Entry e = buySelectItems[static_cast<std::size_t>(i)];
            const auto at = e ? inShown(e) : shown.end();
            if (at == shown.end()) continue;
            const ShopPrice price = BuyPriceOfShown(*e, 0);
            if (!(price.gold > rt::BigInt(0)) && price.zirl < 1) continue;
            // An entry the player can't afford is passed over and the loop goes on. With 100 gold
            // and entries of 80 and 150, the 150 is refused and the 80 still bought.
            if (!player->CheckGold(price.gold)) {
                Toast(kInventoryTable, "NotEnoughGold", 2);
                continue;
            }
            if (!player->CheckZirl(price.zirl)) {
                Toast(kInventoryTable, "NotEnoughGem", 2);
                continue;
            }
            // Payment comes before any list is changed, so a failed payment leaves the entry for
            // sale.
            if (!SpendPrice(price)) continue;
            buySelectItems.erase(buySelectItems.begin() + i);
            shown.erase(at);
            bag->GetItem(e, false);
            RecordBought(*e);
            AfterTradeHooks(e->id(), true);
        }
        SetAllFocusOffWithShopPanel();
        if (selectedModeOnWithShopPanel) SetSelectedModeWithShopPanel();
        SettingInventoryIconObjects();
        SettingShopIconObjects();
        finish();
        return;
    }

    // From here on one entry is bought; nowSelectItem is an index into the shown list and may be
    // out of range.
    if (nowSelectItem < 0 || nowSelectItem >= static_cast<int>(shown.size()) || !bag || !player) return;
    const Entry e = shown[static_cast<std::size_t>(nowSelectItem)];
    if (!e) return;
    const int n = selectOneItemNum;
    const bool noFreeSlot = bag->GetCurInvenNum() + 1 > bag->GetMaxInvenNum();
    // Without a free slot a stack can still go in if the bag's partial stacks have room for its
    // full count; equipment can't, as it needs its own slot.
    if (noFreeSlot &&
        (e->IsEquipment() || InventoryManager::GetEntryCount(*e) > bag->GetRemainPossibleItemNum(e->id()))) {
        Toast(kInventoryTable, "InventoryIsFull", 2);
        return;
    }
    const int count = InventoryManager::GetEntryCount(*e);
    // Choosing the full count or more is treated as buying the whole entry, which moves the record
    // itself.
    const bool whole = e->IsEquipment() || n >= count;
    // A count below one buys nothing (a price of "0 units" would be the whole entry's).
    const bool nothing = !whole && n < 1;
    const ShopPrice price = BuyPriceOfShown(*e, whole ? 0 : n);
    // These refusals do not return, so the popup still closes and the grids are redrawn below.
    if (nothing || !HasPrice(price)) {
        // nothing to pay for
    } else if (!player->CheckGold(price.gold)) {
        Toast(kInventoryTable, "NotEnoughGold", 2);
    } else if (!player->CheckZirl(price.zirl)) {
        Toast(kInventoryTable, "NotEnoughGem", 2);
    } else if (whole) {
        const auto at = inShown(e);
        if (at != shown.end() && SpendPrice(price)) {
            shown.erase(at);
            bag->GetItem(e, false);
            RecordBought(*e);
            AfterTradeHooks(e->id(), true);
            if (sounds) sounds->UseShopBuySound();
        }
    } else {
        // Only part of the stack is bought, so the shop keeps its record with a smaller count and
        // the bag gets a new one. Taking 30 of 80 leaves 50 in the shop.
        const auto at = inShown(e);
        if (at != shown.end() && SpendPrice(price)) {
            if (n == count) shown.erase(at);
            else e->UseItemNumber(count, n);
            auto bought = std::make_shared<ItemInfo>();
            bought->SettingItem(e->GetItemLevel(), e->id(), n);
            bag->GetItem(bought, false);
            RecordBought(*bought);
            AfterTradeHooks(bought->id(), true);
            if (sounds) sounds->UseShopBuySound();
        }
    }
    AfterSingleTrade();
    SettingInventoryIconObjects();
    SettingShopIconObjects();
    finish();
}

// ---------------------------------------------------------------- selling

void ShopUI::ClickSellBt() {
    // Sells either the marked selection or one bag entry. The item leaves the bag first; only then
    // is the player paid, the item added to the buy-back list and the hooks run.
    InventoryManager* bag = Bag();
    SoundEffectManager* sounds = Sounds();
    SellTally tally;

    const auto finish = [&] {
        OnSold(tally.chatterSellTotalCount, tally.chatterSellMaxRarity);
        if (sounds) sounds->UseButtonSound();
    };
    // While the buy-back list is on screen it has just grown and must be redrawn; otherwise
    // lighting its tab icon is enough.
    const auto refreshGrids = [&] {
        SettingInventoryIconObjects();
        if (nowShopType == 1) SettingShopIconObjects();
        else ShowBuyBackTabActive(false);
    };

    if (selectedModeOn) {
        selectNormalAndRareOn = false;
        if (!(selectedAccumCostGold > rt::BigInt(0)) && selectedAccumCostZirl <= 0) {
            SetAllFocusOff();
            SetSelectedMode();
            finish();
            return;
        }
        if (!bag) return;
        const int plays = std::min<int>(kMaxTradeSounds, static_cast<int>(sellSelectItems.size()));
        for (int i = 0; i < plays && sounds; ++i) sounds->UseShopGoldSound();
        for (int i = static_cast<int>(sellSelectItems.size()) - 1; i >= 0; --i) {
            const Entry e = sellSelectItems[static_cast<std::size_t>(i)];
            // An entry the bag does not remove is skipped, so it is neither paid for nor listed
            // for buy-back.
            if (!e || !bag->DeleteMoreNumSellItem(e.get())) continue;
            ChatterRecordSell(*e, -1, tally);
            ReceivePrice(ResalePrice(*e, 0));
            AddToBuyBack(selledItems, e, InventoryManager::GetEntryCount(*e));
            AfterTradeHooks(e->id(), false);
        }
        // Saved once after the loop and not for each entry.
        bag->SaveInventory(false);
        SetAllFocusOff();
        if (selectedModeOn) SetSelectedMode();
        refreshGrids();
        if (AnimateBuyBackAfterMultiSell()) ShowBuyBackTabActive(true);
        finish();
        return;
    }

    if (!bag) return;
    // Here nowSelectItem indexes the bag, while ClickBuyBt uses it for the shown list.
    const Entry e = bag->GetItemInfo(nowSelectItem);
    if (!e) return;
    // A locked item is refused with a message, the lock's animation and the error sound. The popup
    // stays open, as this path returns before AfterSingleTrade.
    if (e->GetLock()) {
        Toast(kTextTable, "ImpossibleSellLockItem", 2);
        if (rt::GameObject* popup = DetailPopupObj())
            if (rt::GameObject* lock = popup->find("Popup/LockBt"))
                if (rt::Animator* anim = lock->getComponent<rt::Animator>()) anim->setTrigger("On");
        if (sounds) sounds->UseErrorSound();
        return;
    }
    if (RefusesToBuy(*e)) {
        if (sounds) sounds->UseErrorSound();
        return;
    }
    const int n = selectOneItemNum;
    const int count = InventoryManager::GetEntryCount(*e);
    const bool whole = e->IsEquipment() || n >= count;
    // Price and count are read before the bag changes, since a count of 0 prices the entry as it
    // stands now.
    const ShopPrice price = ResalePrice(*e, whole ? 0 : n);
    const bool sold = whole ? bag->DeleteItem(e.get()) : bag->DeleteItem(e.get(), n);
    if (sold) {
        // A whole sale passes -1 so that the entry's own units are counted.
        ChatterRecordSell(*e, whole ? -1 : n, tally);
        ReceivePrice(price);
        if (sounds) sounds->UseShopGoldSound();
        AddToBuyBack(selledItems, e, whole ? count : n);
        AfterTradeHooks(e->id(), false);
    }
    AfterSingleTrade();
    refreshGrids();
    ShowBuyBackTabActive(true);
    finish();
}

void ShopUI::ClickBuyOrSellBt() {
    // Type 1 is selling and 0 is buying; other values do nothing.
    if (nowSelectType == 1) ClickSellBt();
    else if (nowSelectType == 0) ClickBuyBt();
}

// ---------------------------------------------------------------- the count buttons

void ShopUI::ClickChangeItemNum(int p) {
    changeItemPlusNum = p;
    // A routine still running is stopped first, so two never change the count at the same time.
    if (changeItemNumRoutine) stopRoutine(changeItemNumRoutine);
    changeItemNumRoutine = startRoutine("ClickChangeItemNumRoutine", ChangeItemNumRoutine());
}

void ShopUI::EndChangeItemNum() {
    // Zero means no change is under way, for instance because the routine found no entry and reset
    // it.
    if (changeItemPlusNum == 0) return;
    changeItemPlusNum = 0;
    stopRoutine("ClickChangeItemNumRoutine");
    changeItemNumRoutine = {};
}

// Steps the count once straight away, then repeats after each wait for as long as Step allows. The
// waits follow NextInterval, starting from kFirstInterval.
rt::Routine ShopUI::ChangeItemNumRoutine() {
    float interval = ItemCountRepeat::kFirstInterval;
    while (true) {
        // Looked up again on each round, because the selected entry may have gone during the wait.
        const ItemInfo* entry = GetSelectItemInfo();
        if (!entry) {
            changeItemPlusNum = 0;
            co_return;
        }
        if (!ItemCountRepeat::Step(changeItemPlusNum, selectOneItemNum, EntryUnits(*entry))) co_return;
        ShowChosenCount(*entry);
        SetCostTxDetailInfoMenu(*entry);
        if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
        const double until = RealNow() + static_cast<double>(interval);
        co_await rt::WaitUntil([this, until] { return RealNow() >= until; });
        interval = ItemCountRepeat::NextInterval(interval);
    }
}

// ---------------------------------------------------------------- the reload

void ShopUI::SetReloadPopup(bool on) {
    // Passing true performs the reload at once and shows no panel; false only plays the sound and
    // hides the panel.
    if (on) {
        ReloadOk();
        return;
    }
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
    SetShown(PanelPart(kReloadPanelPath), false);
}

void ShopUI::ReloadOk() {
    // Allows one reload until SetStageShopItemsPlusSet clears the flag for the next floor.
    if (reloadOk) return;
    // Set before the new roll, which reads it to decide on the ticket. Set afterwards, the new
    // stock would offer another reload.
    reloadOk = true;
    if (SoundEffectManager* sounds = Sounds()) sounds->UseMissionClearSound();
    SetStageShopItems();
    SettingShopIconObjects();
    // Hides the panel through the false branch, which does not come back here.
    SetReloadPopup(false);
}

}  // namespace game
