// The dark merchant's shop: its stock roll, prices, discounts, reloads, its differences on the
// shared screen and its chatter and title bookkeeping.
#include "shops/dark_shop_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "items/drop_item_level_rules.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/shop_lookups.h"

namespace game {

namespace {

using ShopLookups::kManaPotionStep;
using ShopLookups::SetShown;
using ShopLookups::Uniform;

using Item = ItemInfo::Item;

// The number of columns in the table below. Categories 4 and 5 are rings and earrings, and the
// stock roll draws its body piece from 1 to 3.
constexpr int kCategoryNum = 6;
constexpr int kRing = 4;
constexpr int kEarring = 5;
// Indexed by rarity - 1, then category; the tower number is added to the base. Rarity 2, category
// 4 and tower 3 give 302000 + 3 = 302003.
constexpr std::array<std::array<int, kCategoryNum>, 3> kEquipmentBases{{
    {101000, 201000, 211000, 221000, 301000, 321000},  // rare
    {102000, 202000, 212000, 222000, 302000, 322000},  // unique
    {103000, 203000, 213000, 223000, 303000, 323000},  // legend
}};
// The highest first elixir on sale. The stock sells three ids in a row from there, so the last one
// offered is Elixir0 + 7.
constexpr int kElixirCap = static_cast<int>(Item::Elixir0) + 5;
constexpr rt::Color kDarkSidePlate = rt::Color::rgb8(34, 18, 40, 255);

// The level bump of a piece: 1 for a draw up to `upTo`, for a draw of upTo + 1 another draw
// (1 up to 74, else 2), else 0.
int LevelBump(int upTo) {
    const int r = Uniform(0, 99);
    if (r <= upTo) return 1;
    // With upTo 2, draws 0 to 2 give 1, draw 3 leads to the second draw, and 4 to 99 give 0.
    if (r == upTo + 1) return Uniform(0, 99) <= 74 ? 1 : 2;
    return 0;
}

// Expects rarity 1 to 3 and category 0 to 5, since the table lookup has no check. The level is
// clamped here, after all bonuses were added, so callers may pass a sum that is too high.
DarkShopStockEntry PieceOf(int category, int rarity, int tower, int level) {
    const int base = kEquipmentBases[static_cast<std::size_t>(rarity - 1)][static_cast<std::size_t>(category)];
    return {DropItemLevelRules::ClampLevel(level), base + tower, 1};
}

bool InRange(int id, int lo, int hi) { return id >= lo && id <= hi; }

}  // namespace

// ---------------------------------------------------------------- creation

void BuildDarkShopPanel(rt::GameObject& canvas) { BuildShopPanelNamed(canvas, "DarkShopPanel", kDarkSidePlate); }

void DarkShopUI::BuildOwnPanel(rt::GameObject& canvas) { BuildDarkShopPanel(canvas); }

void DarkShopUI::awake() {
    // The base class sets itself up first; only then is the stage shop looked up and kept.
    ShopUI::awake();
    shopUI = StageShop();
}

ShopUI* DarkShopUI::StageShop() const {
    // The result is not stored here. If awake found no stage shop, each call searches again, so
    // one that is added later is still found.
    if (shopUI) return shopUI.get();
    for (ShopUI* shop : gameObject().getComponents<ShopUI>())
        if (shop != this && std::string_view(shop->PanelName()) == "ShopPanel") return shop;
    return nullptr;
}

std::array<bool, 4>& DarkShopUI::GradeToggles() {
    // Returns a reference to the stage shop's own array, so a toggle changed in one shop is
    // changed in both. Without a stage shop this shop's array is used.
    ShopUI* stage = StageShop();
    return stage ? stage->autoSelectItems : autoSelectItems;
}

const std::vector<std::pair<const char*, const char*>>& DarkShopUI::DarkTextKeys() {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<std::pair<const char*, const char*>> keys = {{kTextTable, "DiscountFormat"}};
    return keys;
}

// ---------------------------------------------------------------- opening and closing

void DarkShopUI::OnPanelOpened() {
    // The mark was set when the floor's shop was prepared and goes out at the first opening. Later
    // openings on the same floor skip the dungeon lookup.
    if (markOn) {
        markOn = false;
        if (auto* dungeon = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager"))
            dungeon->DarkShopNpcMarkOn(false);
    }
    // Paired with the false in OnPanelClosed; a way of closing that skipped that method would
    // leave the inventory in its dark shop state.
    if (InventoryUI* inventory = Inventory()) inventory->SetNowDeatilStatusWithDarkShop(true);
}

void DarkShopUI::OnPanelClosed() {
    if (InventoryUI* inventory = Inventory()) inventory->SetNowDeatilStatusWithDarkShop(false);
}

// ---------------------------------------------------------------- prices

ShopUI::ShopPrice DarkShopUI::DarkPrice(const ItemInfo& entry, int n, int percent) {
    std::int64_t gold = 0;
    std::int64_t zirl = 0;
    if (entry.IsEquipment()) {
        // Equipment costs twice its normal gold here, while other items keep their normal prices.
        gold = 2 * entry.GetCostGold(n);
        // The level is divided before the cast, so the multiple grows in steps of 0.5: 2.5 below
        // the first kZirlLevelStep, 3.0 from there, 3.5 from twice that. The base is
        // GetCostZirl(0), whatever n is.
        const float multiple = static_cast<float>(entry.GetItemLevel() / kZirlLevelStep) * 0.5f + 2.5f;
        zirl = static_cast<std::int64_t>(std::nearbyint(multiple * static_cast<float>(entry.GetCostZirl(0))));
    } else {
        gold = entry.GetCostGold(n);
        zirl = entry.GetCostZirl(n);
    }
    // At 25 percent the rate is 0.75. Gold 999 becomes 749.25 and is cut to 749, while zirl 5
    // becomes 3.75 and is rounded to 4. Gold is multiplied as a double, because a float cannot
    // hold large amounts exactly.
    if (percent >= 1) {
        const float rate = 1.0f + static_cast<float>(percent) / -100.0f;
        gold = static_cast<std::int64_t>(std::trunc(static_cast<double>(gold) * static_cast<double>(rate)));
        zirl = static_cast<std::int64_t>(std::nearbyint(rate * static_cast<float>(zirl)));
    }
    // Zirl is computed in 64 bits and limited to the int range before the cast, so a huge price
    // does not wrap.
    return {rt::BigInt(gold), static_cast<int>(std::clamp<std::int64_t>(zirl, INT32_MIN, INT32_MAX))};
}

ShopUI::ShopPrice DarkShopUI::StockPrice(const ItemInfo& entry, int n) const {
    // The discount is found by the address of the entry, so pass the stock's own object; a copy of
    // it gets only the title bonus.
    return DarkPrice(entry, n, GetDiscountPercent(&entry));
}

// ---------------------------------------------------------------- discounts

int DarkShopUI::WeightedDiscountOf(int x) {
    int sum = 0;
    for (std::size_t i = 0; i < discountPercents.size(); ++i) {
        // Walks the running sum of the weights. With weights 50, 30 and 20, x = 49 gives the first
        // percent, 50 the second and 80 the third. An x at or above the total falls back to the
        // first.
        sum += discountWeights[i];
        if (sum > x) return discountPercents[i];
    }
    return discountPercents[0];
}

int DarkShopUI::GetWeightedRandomDiscount() {
    int total = 0;
    for (int w : discountWeights) total += w;
    // Draws from 0 to total - 1, so each percent owns as many values as its weight. The weights
    // must add up to at least 1.
    return WeightedDiscountOf(Uniform(0, total - 1));
}

void DarkShopUI::SetSecretRoomDiscount(bool active, int overrideCount) {
    // The flag is stored before the early return, so it can be on while no item has a rate. Old
    // rates are dropped in every case.
    secretRoomDiscountActive = active;
    discountItemRates.clear();
    if (!active || shopItems.empty()) return;
    const int size = static_cast<int>(shopItems.size());
    // An override of 1 or more sets the number of discounted items, otherwise 1 to 3 is drawn.
    // Both are capped by the stock size: a draw of 3 with two goods gives 2.
    const int count = overrideCount >= 1 ? std::min(overrideCount, size) : std::min(Uniform(1, 3), size);
    std::vector<Entry> pool = shopItems;
    for (int i = 0; i < count && !pool.empty(); ++i) {
        const int at = Uniform(0, static_cast<int>(pool.size()) - 1);
        discountItemRates.emplace_back(pool[static_cast<std::size_t>(at)], GetWeightedRandomDiscount());
        // Removing the chosen entry from this copy keeps an item from being chosen twice;
        // shopItems itself is not touched.
        pool.erase(pool.begin() + at);
    }
}

int DarkShopUI::GetDiscountPercent(const ItemInfo* item) const {
    if (!item) return 0;
    int percent = 0;
    if (secretRoomDiscountActive) {
        // Compares pointers, not item ids, so two pieces of the same kind can have different
        // discounts.
        for (const auto& [entry, rate] : discountItemRates)
            if (entry.get() == item) percent = rate;
    }
    const float bonus = TitleManager::Bonus(TitleBonusType::DarkShopExtraDiscountPer);
    // The title bonus is a fraction, 0.05 adding 5 percent, and applies to every item even outside
    // the secret room. It is rounded because a float slightly below the whole percent would lose a
    // point if cut.
    percent += static_cast<int>(std::nearbyint(100.0f * bonus));
    // The limit applies to the sum of both discounts.
    return std::clamp(percent, 0, kMaxDiscountPercent);
}

float DarkShopUI::GetDiscountRate(const ItemInfo* item) const {
    // The factor that remains to be paid: 1.0 without a discount, 0.75 at 25 percent.
    return 1.0f - static_cast<float>(GetDiscountPercent(item)) / 100.0f;
}

bool DarkShopUI::IsDarkShopBlockedSellItem(const ItemInfo* item) {
    // A missing item counts as not blocked, so callers have to handle null themselves.
    if (!item) return false;
    const int id = item->id();
    return id == static_cast<int>(Item::SwordEmblem) || id == static_cast<int>(Item::BowEmblem) || IsDarkShopJewelItem(id);
}

// ---------------------------------------------------------------- the stock

int DarkShopUI::HpPotionOf(int difficulty, int tower) {
    // Above difficulty 8 the tower no longer matters; up to 8 the stage shop's rule applies.
    if (difficulty > 8) return static_cast<int>(Item::HpPerPotion0) + 2;
    return ShopUI::HpPotionOf(difficulty, tower);
}

// Builds the list of goods from the inputs and random draws alone, without touching the shop's
// state. A change in the number or order of draws changes the stock that a given seed produces.
std::vector<DarkShopStockEntry> DarkShopUI::RollDarkShopPlan(const DarkShopStockInputs& in) {
    std::vector<DarkShopStockEntry> out;
    // Out-of-range difficulty and tower are pulled into range first, since the tower goes straight
    // into item ids and the difficulty into counts.
    const int d = std::max(0, in.difficulty);
    const int t = std::clamp(in.tower, 0, StageManager::towerNum - 1);
    const int level = in.itemLevel;

    // The two lowest difficulties get eight rare pieces, 0 to 2 levels above the base: two each of
    // category 0, rings and earrings, and two of one body category.
    if (d <= 1) {
        for (int category : {0, 0, kRing, kRing, kEarring, kEarring})
            out.push_back(PieceOf(category, 1, t, level + Uniform(0, 2)));
        // Drawn once, outside the loop, so both body pieces are of the same category.
        const int body = Uniform(1, 3);
        for (int i = 0; i < 2; ++i) out.push_back(PieceOf(body, 1, t, level + Uniform(0, 2)));
    } else {
        // From difficulty 2 on, four accessories replace the eight pieces, 4 to 6 levels up plus a
        // possible bump.
        for (int category : {kRing, kRing, kEarring, kEarring}) {
            const int pieceLevel = level + Uniform(4, 6) + LevelBump(2);
            const int c = Uniform(0, 99);
            // Draws 0 to 19 give rare, 20 to 84 unique, and 85 to 99 legend.
            out.push_back(PieceOf(category, c <= 19 ? 1 : c <= 84 ? 2 : 3, t, pieceLevel));
        }
    }

    // Extra pieces for every difficulty: draws 0 and 1 give six, 2 to 49 four, 50 to 94 three, 95
    // to 99 two. Five cannot occur.
    const int pieces = [] {
        const int r = Uniform(0, 99);
        return r < 2 ? 6 : r < 50 ? 4 : r <= 94 ? 3 : 2;
    }();
    for (int i = 0; i < pieces; ++i) {
        const int category = Uniform(0, kCategoryNum - 1);
        const int pieceLevel = level + Uniform(4, 6) + LevelBump(1);
        // The extra pieces are unique or legend, never rare: 0 to 74 gives unique, 75 to 99
        // legend.
        out.push_back(PieceOf(category, Uniform(0, 99) <= 74 ? 2 : 3, t, pieceLevel));
    }

    const int hp = HpPotionOf(d, t);
    const int potionCount = d <= 1 ? 999 : d <= 3 ? 2000 : 3000;
    out.push_back({1, hp, potionCount});
    // The mana potion's id lies a fixed step above the health potion's, so both are of the same
    // tier.
    out.push_back({1, hp + kManaPotionStep, potionCount});

    // The first elixir stops rising at difficulty 5, but the count goes on growing: difficulty 7
    // sells Elixir0 + 5 to Elixir0 + 7, 800 of each.
    const int elixir = std::min(static_cast<int>(Item::Elixir0) + d, kElixirCap);
    for (int i = 0; i < 3; ++i) out.push_back({1, elixir + i, 100 * (d + 1)});

    for (Item buff : {Item::MoveSpeedPotion, Item::ExpPotion, Item::GoldPotion, Item::DropPotion})
        out.push_back({1, static_cast<int>(buff), Uniform(2, 3)});
    out.push_back({1, static_cast<int>(Item::ResurrectionPotion), Uniform(1, 2)});

    // The draw comes last in the condition, so it is made only for a player with weaponNum up to 2
    // and no emblem. One value of seven puts the emblem on sale.
    if (in.weaponNum <= 2 && !in.hasSwordEmblem && Uniform(0, 6) == 1)
        out.push_back({1, static_cast<int>(Item::SwordEmblem), 1});

    if (d >= 3) {
        // The ranges are 10 to 40 at difficulty 3, 20 to 100 at 4, 60 to 200 at 5, and 150 to 300
        // from 6 on.
        const int stones = d == 3 ? 10 * Uniform(1, 4) : d == 4 ? 20 * Uniform(1, 5) : d == 5 ? 40 + 20 * Uniform(1, 8)
                                                                                               : 100 + 50 * Uniform(1, 4);
        out.push_back({1, static_cast<int>(Item::ReinforceStone), stones});
    }

    // Added last, so the ticket stands at the end of the stock.
    if (in.withTicket) out.push_back({1, kReloadTicketItem, 1});
    return out;
}

void DarkShopUI::SetStageShopItemsPlusSet() {
    // Prepares the shop for a floor but does not roll any goods. SetStageShopItems offers a reload
    // ticket only while reloadOk is above 0, so this count has to be restored before that roll.
    reloadOk = kReloadsPerFloor;
    selledItems.clear();
    if (rt::GameObject* icon = PanelPart(kReBuyIconPath))
        if (auto* img = icon->getComponent<rt::Image>()) img->setColor(invenNoneIconColor);
    // Stays set until OnPanelOpened clears it, and with it the merchant's mark.
    markOn = true;
    if (auto* dungeon = rt::findComponent<DungeonGenerationSystem>(scene(), "GameManager")) dungeon->DarkShopNpcMarkOn(true);
}

void DarkShopUI::SetStageShopItems() {
    // The rates belong to the entries of the old stock, so they go with it. A secret room discount
    // therefore has to be set after this call, not before.
    secretRoomDiscountActive = false;
    discountItemRates.clear();
    shopItems.clear();
    const StageManager* stage = Stage();
    // Without a stage manager the shop stays empty, and the flags below are still brought up to
    // date.
    if (stage) {
        DarkShopStockInputs in;
        in.difficulty = stage->GetDifficultLevel();
        in.tower = stage->GetTowerType(false);
        in.itemLevel = MonsterInfo::GetStageDropItemLevel(stage->GetStageLevel(), in.difficulty, 0);
        // With no reload left the new stock has no ticket.
        in.withTicket = reloadOk > 0;
        if (const EquipmentManager* equipment = Equipment()) in.weaponNum = equipment->weaponNum;
        if (const InventoryManager* bag = Bag()) in.hasSwordEmblem = bag->ExistsInventoryItem(static_cast<int>(Item::SwordEmblem));
        // The stock draws from a stream of its own (a test's scripted draws stay in charge), so a
        // seed repeats each floor's goods and the fights draw what they would without the shop.
        std::optional<rt::Random::ScopedSource> ownDraws;
        if (!rt::Random::scoped()) ownDraws.emplace(rt::Random::stream(kStockRandomStream));
        // The whole plan is rolled once before the loop starts; the loop only turns its entries
        // into items.
        for (const DarkShopStockEntry& e : RollDarkShopPlan(in)) {
            auto item = std::make_shared<ItemInfo>();
            item->SettingItem(e.level, e.id, e.count);
            shopItems.push_back(std::move(item));
        }
    }
    RecomputeChatterStockFlags();
}

// ---------------------------------------------------------------- the reload

void DarkShopUI::SetReloadPopup(bool on) {
    if (on) {
        // With a reload left it happens at once, without a question; the panel appears only when
        // none is left.
        if (reloadOk > 0) ReloadOk();
        else SetShown(PanelPart("ReloadCheckPanel"), true);
        return;
    }
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
    SetShown(PanelPart("ReloadCheckPanel"), false);
}

void DarkShopUI::ReloadOk() {
    if (reloadOk <= 0) return;
    // Counted down before the roll, because the roll reads the count: the stock made by the last
    // reload already lacks the ticket.
    --reloadOk;
    if (SoundEffectManager* sounds = Sounds()) sounds->UseMissionClearSound();
    SetStageShopItems();
    // The icons are redrawn after the roll, as they would otherwise show goods that are gone.
    SettingShopIconObjects();
    // Passing false only plays the button sound and hides the panel, so the two methods do not
    // call each other endlessly.
    SetReloadPopup(false);
}

// ---------------------------------------------------------------- the screen's differences

void DarkShopUI::DrawStockBadge(rt::GameObject& cell, const ItemInfo& entry) const {
    rt::GameObject* badge = cell.find("Discount");
    if (!badge) return;
    // The badge is switched off as well as on, because a cell may still show it from the goods it
    // held before.
    const bool on = nowShopType == 0 && IsDiscountItem(&entry);
    SetShown(badge, on);
    if (!on) return;
    std::string text = LocalizationManager::GetLocalizedString("ShopUI", "DiscountFormat");
    const std::string percent = std::to_string(GetDiscountPercent(&entry));
    // Replaces each placeholder, which is 8 characters long, and searches on behind the inserted
    // number. A translation may place it anywhere, repeat it or leave it out.
    for (std::size_t at = text.find("{TARGET}"); at != std::string::npos; at = text.find("{TARGET}", at + percent.size()))
        text.replace(at, 8, percent);
    if (rt::GameObject* label = badge->find("Text"))
        if (rt::Text* t = label->getComponent<rt::Text>()) t->setText(text);
}

void DarkShopUI::OnBuyModeTouch(int n, const ItemInfo& entry) {
    if (nowShopType != 0) return;
    const int percent = GetDiscountPercent(&entry);
    if (percent <= 0) return;
    // Only writes a log line with the price before and after the discount; nothing is charged or
    // changed here.
    const ShopPrice before = DarkPrice(entry, 0, 0);
    const ShopPrice after = DarkPrice(entry, 0, percent);
    rt::Log::info("[DarkShop Discount] Item#" + std::to_string(n) + " | Discount: " + std::to_string(percent) +
                  "% | Gold: " + before.gold.toString() + " -> " + after.gold.toString() +
                  " | Zirl: " + std::to_string(before.zirl) + " -> " + std::to_string(after.zirl));
}

void DarkShopUI::EndBuyAction() {
    // The flags are refreshed before the signal, so that a listener sees the stock as it is after
    // the purchase.
    RecomputeChatterStockFlags();
    FireChatterDarkShopBought();
}

// ---------------------------------------------------------------- chatter and titles

void DarkShopUI::ResetChatterBuyAccumulators() {
    // -1 stands for no equipment bought, which FireChatterDarkShopBought tests with < 0. Reset
    // before a new purchase, or the earlier one is reported again.
    chatterBuyMaxEquipRarity = -1;
    chatterBuyHpPotion = false;
    chatterBuyMpPotion = false;
    chatterBuyConsumableRare = false;
    chatterBuyAnyOther = false;
}

void DarkShopUI::ChatterRecordDarkShopBuy(const ItemInfo* item) {
    if (!item) return;
    const int id = item->id();
    switch (item->itemType) {
        case ItemInfo::ItemType::Equipment:
            // Keeps the highest rarity when several pieces are bought together.
            chatterBuyMaxEquipRarity = std::max(chatterBuyMaxEquipRarity, item->ThisItemRarity());
            break;
        case ItemInfo::ItemType::UsingItem:
            // Sorts by id with both ends included; the first matching group wins and any other
            // usable item counts as something else.
            if (InRange(id, 20000, 20008) || InRange(id, 21200, 21204)) chatterBuyHpPotion = true;
            else if (InRange(id, 20100, 20108) || InRange(id, 21300, 21304)) chatterBuyMpPotion = true;
            else if (InRange(id, 21000, 21005) || InRange(id, 22000, 22002) || id == 23000 || id == 23001)
                chatterBuyConsumableRare = true;
            else chatterBuyAnyOther = true;
            break;
        case ItemInfo::ItemType::Material: chatterBuyAnyOther = true; break;
        // Other item types leave no trace, so a purchase of those alone sends no signal.
        default: break;
    }
}

void DarkShopUI::FireChatterDarkShopBought() {
    // Nothing recorded means no signal and no title progress. chatterBuyAnyOther counts for this
    // test but is not passed on, so a purchase of materials alone signals -1 and three false
    // values.
    if (chatterBuyMaxEquipRarity < 0 && !chatterBuyHpPotion && !chatterBuyMpPotion && !chatterBuyConsumableRare &&
        !chatterBuyAnyOther)
        return;
    NpcChatterSignals::DarkShopBought(chatterBuyMaxEquipRarity, chatterBuyHpPotion, chatterBuyMpPotion,
                                      chatterBuyConsumableRare);
    // Adds one per completed purchase, not one per item.
    if (TitleManager* titles = TitleManager::Instance()) titles->OnDarkShopPurchase(1);
}

void DarkShopUI::RecomputeChatterStockFlags() {
    int legend = 0;
    int uniqueOrLegend = 0;
    bool resurrection = false;
    for (const Entry& e : shopItems) {
        if (!e) continue;
        if (e->IsEquipment()) {
            const int rarity = e->ThisItemRarity();
            // A legend piece counts in both totals: two legends and one unique give legend 2 and
            // uniqueOrLegend 3.
            if (rarity > 2) ++legend;
            if (rarity > 1) ++uniqueOrLegend;
        }
        if (e->id() == static_cast<int>(Item::ResurrectionPotion)) resurrection = true;
    }
    // All three flags are written on each run, so goods that were sold or replaced do not leave an
    // old flag behind.
    chatterStockMultiLegend = legend >= 2;
    chatterStockSkillItems = uniqueOrLegend >= STOCK_SKILL_ITEM_THRESHOLD;
    chatterStockResurrection = resurrection;
}

}  // namespace game
