/*
 * Runs the non-cash purchases: daily and weekly deals and three costumes paid in Zirl, plus
 * costumes and pets earned by progress, paid in snowflakes or free during the Christmas event.
 * Ownership lives in saved markers or in PetOwnership; the have* flags are copies that the Check
 * methods refresh and the Buy methods consult before selling. A purchase passes its guards, takes
 * its payment, records the result inside a SaveScope, then refreshes the shop and asks for a save.
 * Deals also travel through the pending* fields, which BuyGemPricedItem fills,
 * GrantHotItemPurchase delivers from and MarkPendingShopSlotsConsumed clears.
 */
#include "shops/in_app_purchase_manager.h"

#include <map>
#include <memory>
#include <string>

#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "hud/runtime_ui_text.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/data/format.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "player/char_controller.h"
#include "player/pet_manager.h"
#include "player/pet_ownership.h"
#include "player/player_info.h"
#include "save/nimbus_cloud_save_data.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/cash_shop_ui.h"
#include "shops/daily_shop_rotation.h"
#include "shops/event_check_manager.h"
#include "shops/server_time_manager.h"

namespace game {

namespace {

// Units that one fresh bag slot is taken to hold when GetRequiredInventorySlots turns leftover
// units into slots.
constexpr int kStackSize = 9999;
constexpr int kChristmasTreeFairy = static_cast<int>(PetManager::PetType::ChristmasTreeFairy);
constexpr int kLittleRudolph = static_cast<int>(PetManager::PetType::LittleRudolph);
constexpr int kSantaKnightModel = 11;

// Ownership is an exact match with the costume's marker: a missing key, or a key holding some
// other number, counts as not owned. The hasKey test keeps the default 0 from ever passing as a
// stored value.
bool Owned(const char* key, std::int32_t marker) {
    return rt::SecurePrefs::hasKey(key) && rt::SecurePrefs::getInt(key, 0) == marker;
}

// Replaces every occurrence. The search resumes behind the inserted text, so a replacement that
// itself contains the placeholder is not expanded again and cannot loop. The placeholder must not
// be empty, because an empty one is found at every position and the loop would not end.
std::string WithReplaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// True for a real translation. An empty text, the key echoed back, a text reported as missing and
// one starting with "No translation" are turned down, so the caller can use its fallback. rfind
// with position 0 tests the beginning of the text only.
bool Usable(const std::string& text, std::string_view key) {
    return !text.empty() && text != key && !rt::Localization::isMissing(text, key) && text.rfind("No translation", 0) != 0;
}

}  // namespace

// The canvas is looked up among inactive objects too, so the Zirl label is found even while its
// screen is hidden. If there is no canvas, zirlTx stays unset and ShowZirl does nothing.
void InAppPurchaseManager::awake() {
    pInfo = rt::findComponent<PlayerInfo>(scene(), "Player", true);
    if (rt::GameObject* canvas = scene().findIncludingInactive("Canvas"))
        zirlTx = rt::findComponent<rt::Text>(*canvas, "OptionPanel/TopBar/Status_All/StatusZirl/Text");
    if (Owned(HaveSkeletonKnightKey, skeletonKnightOwnedMarker)) haveSkeletonKnight = true;
}

// CheckDarkKnight1 and CheckGoldenKnight1 refresh the player's stats through pInfo, which awake
// fills; with pInfo still empty they would set their flags and skip the stats.
void InAppPurchaseManager::start() { CheckAllOwnership(); }

// ---------------------------------------------------------------------------------------------
// Helpers

bool InAppPurchaseManager::Busy() const { return NimbusCloudSaveData::AccountTransitionBusy; }

InventoryManager* InAppPurchaseManager::Inventory() const { return getComponent<InventoryManager>(); }

// Without an EventCheckManager on the host object the event counts as not running.
bool InAppPurchaseManager::ChristmasActive() {
    EventCheckManager* events = getComponent<EventCheckManager>();
    return events && events->IsChristmasEventActive();
}

void InAppPurchaseManager::Toast(const std::string& text, int type) {
    if (MessagePopupUI* toast = rt::findComponent<MessagePopupUI>(scene(), "GameManager")) toast->SetMessagePopup(text, type);
}

void InAppPurchaseManager::ErrorSound() {
    if (SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(scene(), "FxManager")) sound->UseErrorSound();
}

void InAppPurchaseManager::MissionClearSound() {
    if (SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(scene(), "FxManager"))
        sound->UseMissionClearSound();
}

// SpendZirl does not redraw the balance, so a purchase has to call this after paying. It does
// nothing unless both the label and the player were found.
void InAppPurchaseManager::ShowZirl() {
    const PlayerInfo* p = pInfo.get();
    if (rt::Text* t = zirlTx.get(); t && p) t->setText(rt::Format::invariant(p->GetHaveZirls(), "N0"));
}

// Grant goods only after this returns true. A missing player, too small a balance and a UseZirl
// that fails all end in the same "NotEnoughGem" toast and false, so callers need no message of
// their own.
bool InAppPurchaseManager::SpendZirl(int price) {
    PlayerInfo* p = pInfo.get();
    if (!p || !p->CheckZirl(price) || !p->UseZirl(price)) {
        Toast(LocalizationManager::GetLocalizedString("Inventory", "NotEnoughGem"), 2);
        return false;
    }
    return true;
}

// Puts a costume on. The number is stored before the character and the equipment view are reset,
// so both refresh with the new choice already saved. The model already stored is left alone; an
// absent key reads as 0, so asking for model 0 then does nothing.
void InAppPurchaseManager::WearModel(int model) {
    if (rt::SecurePrefs::getInt(CharController::NowEquipedModelKey, 0) == model) return;
    {
        rt::SaveScope scope;
        rt::SecurePrefs::setInt(CharController::NowEquipedModelKey, model);
    }
    if (CharController* c = rt::findComponent<CharController>(scene(), "Player", true)) {
        c->SetModelNum();
        c->ResetModel();
    }
    if (EquipmentManager* e = getComponent<EquipmentManager>()) e->ResetModel();
}

// Has the manager re-check the owned pets before placing the new one in the slot it offers.
// Ownership must be recorded first, which is why the two callers test PetOwnership before coming
// here.
void InAppPurchaseManager::SetPet(int kind) {
    if (PetManager* pets = getComponent<PetManager>()) {
        pets->CheckAndSetHavePet();
        pets->SetPet(kind, pets->GetNowPossibleSlot());
    }
}

// Call it after the goods or the ownership are written, since with saveProgress it also asks the
// cloud save for a forced attempt.
void InAppPurchaseManager::NotifyShopRefresh(bool saveProgress) {
    if (CashShopUI* screen = getComponent<CashShopUI>()) screen->RefreshAfterPurchase();
    if (saveProgress)
        if (NimbusCloudSaveData* save = getComponent<NimbusCloudSaveData>()) save->ForceSaveTry();
}

// Clears both slots, not just the one in use: a hot deal slot left behind would otherwise be
// marked as bought along with the next weekly deal.
void InAppPurchaseManager::ResetPendingShopState() {
    pendingHotDealSlot.reset();
    pendingWeeklySlot.reset();
    pendingHotItem.reset();
    pendingHotDealProductKey.reset();
}

// Null when the host object has no CashShopUI; callers treat that like a missing server clock.
DailyShopRotation* InAppPurchaseManager::TryGetDailyShopRotation() const {
    CashShopUI* screen = getComponent<CashShopUI>();
    return screen ? screen->GetRotation() : nullptr;
}

// Tags the day in KST, by the server's clock when the rotation has it and otherwise by the local
// clock converted to KST. A deal purchase reaches this only after BuyGemPricedItem has seen the
// server time available.
std::string InAppPurchaseManager::GetCurrentKstDateTag() const {
    const DailyShopRotation* rotation = TryGetDailyShopRotation();
    const rt::DateTime kst = rotation && rotation->IsServerTimeAvailable() ? rotation->GetNowKst()
                                                                           : rt::DateTime::now().toKst();
    return DailyShopRotation::DateTag(kst);
}

// Tags the week by the date of its first day, so a purchase on any day of one KST week gets the
// same tag.
std::string InAppPurchaseManager::GetCurrentKstWeekTag() const {
    const DailyShopRotation* rotation = TryGetDailyShopRotation();
    const rt::DateTime kst = rotation && rotation->IsServerTimeAvailable() ? rotation->GetNowKst()
                                                                           : rt::DateTime::now().toKst();
    return DailyShopRotation::DateTag(DailyShopRotation::GetWeekStartKst(kst));
}

// ---------------------------------------------------------------------------------------------
// Deals

void InAppPurchaseManager::BuyHotDealGemItem(const Shop::ItemProduct* item, std::string_view slotKey) {
    BuyGemPricedItem(item, slotKey, false);
}

void InAppPurchaseManager::BuyWeeklyGemItem(const Shop::ItemProduct* item, std::string_view slotKey) {
    BuyGemPricedItem(item, slotKey, true);
}

// All refusals stand before SpendZirl, because nothing after the payment gives Zirl back. The
// sold-out, full-bag and not-enough-Zirl cases show a toast; the others return silently.
void InAppPurchaseManager::BuyGemPricedItem(const Shop::ItemProduct* item, std::string_view slotKey, bool isWeekly) {
    if (!item || Busy()) return;
    DailyShopRotation* rotation = TryGetDailyShopRotation();
    // The deal is dated by the server's clock only: without it (or without the rotation) it is
    // not sold, and the shop hides its deals then.
    if (!rotation || !rotation->IsServerTimeAvailable()) return;
    if (isWeekly ? rotation->IsWeeklyPurchased(slotKey) : rotation->IsHotDealPurchased(slotKey)) {
        Toast(LocalizationManager::GetLocalizedString("CashShop", isWeekly ? "WeeklyShopSoldOut" : "HotDealSoldOut"), 2);
        return;
    }
    // A screen left open across KST midnight still shows yesterday's deal: only the current
    // roll's deal is sold.
    std::shared_ptr<const Shop::ItemProduct> current;
    if (isWeekly) {
        if (const auto snap = rotation->GetWeeklySnapshot()) current = snap->bigItem2;
    } else if (const auto snap = rotation->GetTodaySnapshot()) {
        current = snap->hotItem2;
    }
    // Products are compared by id, since the caller's pointer may come from an earlier snapshot
    // than the current one.
    if (!current || current->id != item->id) return;
    if (!HasInventorySpaceForHotItem(item, true)) return;
    // A deal without a Zirl price is refused here; otherwise a price of 0 could hand it out for
    // nothing.
    if (item->gemPrice < 1) return;
    if (!SpendZirl(item->gemPrice)) return;
    ShowZirl();
    ResetPendingShopState();
    // The shared pointer keeps the product alive even if the rotation replaces its snapshot before
    // the goods are given.
    pendingHotItem = current;
    pendingHotDealProductKey = item->id;
    (isWeekly ? pendingWeeklySlot : pendingHotDealSlot) = std::string(slotKey);
    // Takes no arguments and reads the pending fields, so product, key and slot must all be set by
    // now.
    GrantHotItemPurchase();
    MissionClearSound();
}

// Delivers the pending deal. With nothing pending it returns at once, so a repeated call cannot
// give the goods twice.
void InAppPurchaseManager::GrantHotItemPurchase() {
    const std::shared_ptr<const Shop::ItemProduct> item = pendingHotItem;
    if (!item) return;
    std::string list;
    {
        // One scope holds the goods and the sold mark, so they are saved together; split apart, an
        // interruption could leave the goods in the bag and the deal still for sale.
        rt::SaveScope scope;
        InventoryManager* inventory = Inventory();
        for (const Shop::ItemRewardEntry& r : item->rewards) {
            ItemInfo granted;
            granted.SettingItem(1, r.itemType, r.amount);
            if (inventory) inventory->GetItem(granted, true);
            if (!list.empty()) list += ", ";
            list += granted.GetItemName() + " × " + std::to_string(r.amount);
        }
        MarkPendingShopSlotsConsumed();
    }
    const std::string text = LocalizationManager::GetLocalizedString("CashShop", "DealItemBuyComplete");
    // The braced placeholder has to go first. With "Got {TARGET0}" and the list "Potion × 5",
    // replacing the bare word first would leave "Got {Potion × 5}". The second pass serves
    // translations written without braces, and an unusable translation falls back to the built-in
    // "purchase_items" text.
    const std::string message = Usable(text, "DealItemBuyComplete")
                                    ? WithReplaced(WithReplaced(text, "{TARGET0}", list), "TARGET0", list)
                                    : RuntimeUiText::Format("purchase_items", list);
    Toast(message, 1);
    if (MainCenterUI* menu = getComponent<MainCenterUI>()) menu->SetNotifyInvenTab(false);
    pendingHotItem.reset();
    NotifyShopRefresh(true);
}

// Marks whichever slot is pending, the daily one with the day's tag and the weekly one with the
// week's. The pending state is cleared even when there is no rotation to mark.
void InAppPurchaseManager::MarkPendingShopSlotsConsumed() {
    if (DailyShopRotation* rotation = TryGetDailyShopRotation()) {
        const std::string product = pendingHotDealProductKey.value_or("");
        if (pendingHotDealSlot) rotation->MarkHotDealPurchased(*pendingHotDealSlot, product, GetCurrentKstDateTag());
        if (pendingWeeklySlot) rotation->MarkWeeklyPurchased(*pendingWeeklySlot, product, GetCurrentKstWeekTag());
    }
    ResetPendingShopState();
}

// Counts the new slots a reward list needs. Equipment takes one slot per unit; other items are
// summed by id first, so that two entries of the same item do not both count on the same free room
// in existing stacks.
int InAppPurchaseManager::GetRequiredInventorySlots(const InventoryManager& inventory,
                                                    const std::vector<Shop::ItemRewardEntry>& rewards) {
    int slots = 0;
    std::map<int, long long> stackable;
    for (const Shop::ItemRewardEntry& r : rewards) {
        // Skipped so that a negative amount cannot lower the count and make a full bag look roomy
        // enough.
        if (r.amount <= 0) continue;
        if (ItemInfo::GetItemType(r.itemType) == ItemInfo::ItemType::Equipment) {
            slots += r.amount;
        } else {
            stackable[r.itemType] += r.amount;
        }
    }
    for (const auto& [id, sum] : stackable) {
        const long long overflow = sum - inventory.GetRemainPossibleItemNum(id);
        // Rounds up to whole stacks. For 12000 units with room for 1500, the overflow is 10500 and
        // (10500 + 9998) / 9999 gives 2 slots. Units that fit into existing stacks need none.
        if (overflow > 0) slots += static_cast<int>((overflow + kStackSize - 1) / kStackSize);
    }
    return slots;
}

// A deal without rewards is refused too, so it cannot be paid for. A full bag may still pass: with
// 50 of 50 slots used and rewards that fit existing stacks, 0 free slots cover the 0 required.
bool InAppPurchaseManager::HasInventorySpaceForHotItem(const Shop::ItemProduct* item, bool showMessage) {
    if (!item || item->rewards.empty()) return false;
    const InventoryManager* inventory = Inventory();
    if (!inventory) return false;
    const int required = GetRequiredInventorySlots(*inventory, item->rewards);
    if (inventory->GetMaxInvenNum() - inventory->GetCurInvenNum() >= required) return true;
    if (showMessage) Toast(LocalizationManager::GetLocalizedString("Inventory", "InventoryIsFull"), 2);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Zirl costumes

void InAppPurchaseManager::BuyHolyKnight1() {
    // The check reads the saved marker again, so a second tap after a purchase returns before any
    // Zirl is taken.
    if (Busy() || CheckHolyKnight1()) return;
    if (!SpendZirl(holyKnight1Price)) return;
    {
        rt::SaveScope scope;
        rt::SecurePrefs::setInt(HaveHolyKnight1Key, holyKnight1OwnedMarker);
    }
    // Must follow the marker write: SetHolyKnight1 reads the marker back and returns without
    // putting the costume on if it is not there.
    SetHolyKnight1();
    NotifyShopRefresh(true);
    MissionClearSound();
    ShowZirl();
    if (NotifyManager* n = getComponent<NotifyManager>()) n->CheckArtifact();
    if (MainCenterUI* menu = getComponent<MainCenterUI>()) menu->SetNotifyInvenTab(false);
}

void InAppPurchaseManager::BuyDarkKnight1() {
    if (Busy() || CheckDarkKnight1()) return;
    if (!SpendZirl(darkKnight1Price)) return;
    {
        rt::SaveScope scope;
        rt::SecurePrefs::setInt(HaveDarkKnight1Key, darkKnight1OwnedMarker);
    }
    SetDarkKnight1();
    NotifyShopRefresh(true);
    MissionClearSound();
    ShowZirl();
    // The guard's CheckDarkKnight1 skipped this update because the costume was not owned yet, so
    // the purchase has to trigger it.
    if (PlayerInfo* p = pInfo.get()) p->SetAmountCritical();
    if (NotifyManager* n = getComponent<NotifyManager>()) n->CheckArtifact();
    if (MainCenterUI* menu = getComponent<MainCenterUI>()) menu->SetNotifyInvenTab(false);
}

void InAppPurchaseManager::BuyGoldenKnight1() {
    if (Busy() || CheckGoldenKnight1()) return;
    if (!SpendZirl(goldenKnight1Price)) return;
    {
        rt::SaveScope scope;
        rt::SecurePrefs::setInt(HaveGoldKnight1Key, goldKnight1OwnedMarker);
    }
    SetGoldenKnight1();
    NotifyShopRefresh(true);
    MissionClearSound();
    ShowZirl();
    // Same reason as for the critical stat of the Dark Knight: CheckGoldenKnight1 refreshes these
    // two only for an owner, and the guard ran before the purchase.
    if (PlayerInfo* p = pInfo.get()) {
        p->SetAmountSkillDelayDown();
        p->SetAmountPower();
    }
    if (NotifyManager* n = getComponent<NotifyManager>()) n->CheckArtifact();
    if (MainCenterUI* menu = getComponent<MainCenterUI>()) menu->SetNotifyInvenTab(false);
}

// ---------------------------------------------------------------------------------------------
// Earned costumes and pets

void InAppPurchaseManager::BuySkeletonKnight() {
    // An earned costume: no Zirl is taken, progress alone decides. It is recorded as owned but not
    // put on here; SetSkeletonKnight does that.
    if (Busy() || CheckSkeletonKnight()) return;
    constexpr int kM = StageManager::towerDifficultMax;
    const int highLevel = rt::SecurePrefs::getInt(StageManager::HighLevelKey, 0);
    const int lastClear = rt::SecurePrefs::getInt("LastClearTowerBoss", 0);
    // Both bounds are strict, so a highLevel of exactly 3 * kM + 14 is still refused, and either
    // condition alone is not enough.
    if (highLevel > 3 * kM + 14 && lastClear > 3 * StageManager::towerNum - 4) {
        {
            rt::SaveScope scope;
            rt::SecurePrefs::setInt(HaveSkeletonKnightKey, skeletonKnightOwnedMarker);
        }
        haveSkeletonKnight = true;
        NotifyShopRefresh(true);
        MissionClearSound();
        return;
    }
    // Integer division, so the hint appears once highLevel reaches 2 * (kM + 5). Players below
    // that hear only the error sound and are not told the condition.
    if (highLevel / (kM + 5) >= 2 && rt::findComponent<MessagePopupUI>(scene(), "GameManager")) {
        std::string text = StageManager::StageText("NeadsClearDifficult");
        constexpr std::string_view kTarget = "{TARGET}";
        if (const auto at = text.find(kTarget); at != std::string::npos)
            text.replace(at, kTarget.size(), StageManager::StageText("Hell"));
        Toast(text, 2);
        return;
    }
    ErrorSound();
}

void InAppPurchaseManager::BuyGeomsungKnight() {
    if (Busy() || CheckGeomsungKnight()) return;
    // The kill count decides among three outcomes: the costume from geomsungKnightKills on, a hint
    // naming the boss from the first kill, and just the error sound at zero. The kills are not
    // used up.
    const int kills = rt::SecurePrefs::getInt(KilledDarkLordKey, 0);
    if (kills >= geomsungKnightKills) {
        {
            rt::SaveScope scope;
            rt::SecurePrefs::setInt(HaveGeomsungKnightKey, geomsungKnightOwnedMarker);
        }
        haveGeomsungKnight = true;
        NotifyShopRefresh(true);
        MissionClearSound();
        return;
    }
    if (kills >= 1) {
        Toast(WithReplaced(LocalizationManager::GetLocalizedString("CashShop", "GeomsungConditionMent"), "{TARGET}",
                         StageManager::StageText("OtherWorldBoss7")),
              2);
        return;
    }
    ErrorSound();
}

void InAppPurchaseManager::BuySantaKnight() {
    if (Busy() || !ChristmasActive() || CheckSantaKnight()) return;
    InventoryManager* inventory = Inventory();
    if (!inventory) return;
    const int held = inventory->GetItemAmountNum(static_cast<int>(ItemInfo::Item::Snowflake));
    if (held < santaKnightSnowflakes) {
        // Under 50 snowflakes only the error sound plays; from 50 up to the price the toast names
        // the amount needed.
        if (held < 50) {
            ErrorSound();
        } else {
            Toast(WithReplaced(LocalizationManager::GetLocalizedString("CashShop", "NeadsHaveSnowflake"), "{TARGET}",
                             std::to_string(santaKnightSnowflakes)),
                  2);
        }
        return;
    }
    // Stays open to the end of the method, so the spent snowflakes and the marker belong to the
    // same save. If the snowflakes cannot be taken, the return comes before the marker is written.
    rt::SaveScope scope;
    if (!inventory->UseMaterialItem(static_cast<int>(ItemInfo::Item::Snowflake), santaKnightSnowflakes)) return;
    rt::SecurePrefs::setInt(HaveSantaKnightKey, santaKnightOwnedMarker);
    haveSantaKnight = true;
    NotifyShopRefresh(true);
    MissionClearSound();
}

// Free of charge, but only while the event runs. The event is tested before ownership, so outside
// it even an owner gets the toast about the event date.
void InAppPurchaseManager::BuyChristmasTreeFairyPet() {
    if (Busy()) return;
    if (!ChristmasActive()) {
        Toast(LocalizationManager::GetLocalizedString("CashShop", "NeadsChristmasEventDate"), 2);
        return;
    }
    if (CheckChristmasTreeFairyPet()) return;
    {
        rt::SaveScope scope;
        // Granted first, because SetChristmasTreeFairyPet returns without placing the pet when
        // PetOwnership does not list it.
        PetOwnership::Grant(kChristmasTreeFairy);
        SetChristmasTreeFairyPet();
    }
    NotifyShopRefresh(true);
    Toast(WithReplaced(LocalizationManager::GetLocalizedString("CashShop", "CostumeBuyComplete"), "{TARGET}",
                     LocalizationManager::GetLocalizedString("CashShop", "ChristmasTreeFairyPetTitle")),
          1);
}

// Unlike the Santa costume this is not tied to the event: snowflakes kept from earlier still buy
// it.
void InAppPurchaseManager::BuyLittleRudolphPet() {
    if (Busy() || CheckLittleRudolphPet()) return;
    InventoryManager* inventory = Inventory();
    if (!inventory) return;
    const int held = inventory->GetItemAmountNum(static_cast<int>(ItemInfo::Item::Snowflake));
    if (held < littleRudolphSnowflakes) {
        // Holding a single snowflake is enough to be told the price; with none only the error
        // sound plays.
        if (held <= 0) {
            ErrorSound();
        } else {
            Toast(WithReplaced(LocalizationManager::GetLocalizedString("CashShop", "NeadsHaveSnowflake"), "{TARGET}",
                             std::to_string(littleRudolphSnowflakes)),
                  2);
        }
        return;
    }
    {
        rt::SaveScope scope;
        // Payment comes before the grant, so a failed payment leaves the pet unowned.
        if (!inventory->UseMaterialItem(static_cast<int>(ItemInfo::Item::Snowflake), littleRudolphSnowflakes)) return;
        PetOwnership::Grant(kLittleRudolph);
        SetLittleRudolphPet();
    }
    NotifyShopRefresh(true);
    Toast(WithReplaced(LocalizationManager::GetLocalizedString("CashShop", "CostumeBuyComplete"), "{TARGET}",
                     LocalizationManager::GetLocalizedString("CashShop", "LittleRudolphPetTitle")),
          1);
}

// ---------------------------------------------------------------------------------------------
// Set and Check

void InAppPurchaseManager::SetHolyKnight1() {
    // The Set methods for costumes trust the saved marker rather than the flag, so calling one for
    // a costume that is not owned changes nothing.
    if (!Owned(HaveHolyKnight1Key, holyKnight1OwnedMarker)) return;
    haveHolyKnight1 = true;
    WearModel(holyKnight1Model);
}

void InAppPurchaseManager::SetDarkKnight1() {
    if (!Owned(HaveDarkKnight1Key, darkKnight1OwnedMarker)) return;
    haveDarkKnight1 = true;
    WearModel(darkKnight1Model);
}

void InAppPurchaseManager::SetGoldenKnight1() {
    if (!Owned(HaveGoldKnight1Key, goldKnight1OwnedMarker)) return;
    haveGoldKnight1 = true;
    WearModel(goldenKnight1Model);
}

void InAppPurchaseManager::SetSkeletonKnight() {
    if (!Owned(HaveSkeletonKnightKey, skeletonKnightOwnedMarker)) return;
    haveSkeletonKnight = true;
    WearModel(8);
}

void InAppPurchaseManager::SetSantaKnight() {
    if (!Owned(HaveSantaKnightKey, santaKnightOwnedMarker)) return;
    haveSantaKnight = true;
    WearModel(kSantaKnightModel);
}

// Pets are gated by PetOwnership instead of a marker, and SetPet chooses the slot.
void InAppPurchaseManager::SetChristmasTreeFairyPet() {
    if (!PetOwnership::IsOwned(kChristmasTreeFairy)) return;
    haveChristmasTreeFairyPet = true;
    SetPet(kChristmasTreeFairy);
}

void InAppPurchaseManager::SetLittleRudolphPet() {
    if (!PetOwnership::IsOwned(kLittleRudolph)) return;
    haveLittleRudolphPet = true;
    SetPet(kLittleRudolph);
}

// Assigns and returns in one step: each Check call also brings the flag back in line with the
// saved data.
bool InAppPurchaseManager::CheckHolyKnight1() {
    return haveHolyKnight1 = Owned(HaveHolyKnight1Key, holyKnight1OwnedMarker);
}

// Not a plain query: for an owner each call also has the player's critical stat set again.
bool InAppPurchaseManager::CheckDarkKnight1() {
    haveDarkKnight1 = Owned(HaveDarkKnight1Key, darkKnight1OwnedMarker);
    if (haveDarkKnight1)
        if (PlayerInfo* p = pInfo.get()) p->SetAmountCritical();
    return haveDarkKnight1;
}

// For an owner this also refreshes skill delay and power, so calling it has an effect beyond the
// flag.
bool InAppPurchaseManager::CheckGoldenKnight1() {
    haveGoldKnight1 = Owned(HaveGoldKnight1Key, goldKnight1OwnedMarker);
    if (haveGoldKnight1)
        if (PlayerInfo* p = pInfo.get()) {
            p->SetAmountSkillDelayDown();
            p->SetAmountPower();
        }
    return haveGoldKnight1;
}

bool InAppPurchaseManager::CheckSkeletonKnight() {
    return haveSkeletonKnight = Owned(HaveSkeletonKnightKey, skeletonKnightOwnedMarker);
}

bool InAppPurchaseManager::CheckGeomsungKnight() {
    return haveGeomsungKnight = Owned(HaveGeomsungKnightKey, geomsungKnightOwnedMarker);
}

bool InAppPurchaseManager::CheckSantaKnight() {
    return haveSantaKnight = Owned(HaveSantaKnightKey, santaKnightOwnedMarker);
}

bool InAppPurchaseManager::CheckChristmasTreeFairyPet() {
    return haveChristmasTreeFairyPet = PetOwnership::IsOwned(kChristmasTreeFairy);
}

bool InAppPurchaseManager::CheckLittleRudolphPet() {
    return haveLittleRudolphPet = PetOwnership::IsOwned(kLittleRudolph);
}

// The results are dropped on purpose; the calls are made for the flags they refresh and for the
// stat updates of the Dark and Golden Knight. A new costume or pet needs its check added here to
// have its flag right after start.
void InAppPurchaseManager::CheckAllOwnership() {
    CheckHolyKnight1();
    CheckDarkKnight1();
    CheckGoldenKnight1();
    CheckSkeletonKnight();
    CheckSantaKnight();
    CheckChristmasTreeFairyPet();
    CheckLittleRudolphPet();
    CheckGeomsungKnight();
}

}  // namespace game
