// The grade reset panel of the item detail popup: the basic options of the target item with
// grade, value, range and lock, the price that grows with every lock, the Legend warning and the
// reroll, paid and saved as one game operation.
#include <algorithm>
#include <limits>
#include <string>

#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/big_int.h"
#include "platform/data/format.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/change_long_to_short_string.h"
#include "player/player_info.h"
#include "player/player_lookup.h"
#include "screens/inventory_ui.h"
#include "screens/item_screen_widgets.h"
#include "screens/screen_lookups.h"
#include "screens/storage_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/shop_ui.h"

namespace game {

namespace {

using ScreenLookups::kListPlate;
using ScreenLookups::kPopupPlate;
using ScreenLookups::kTopBarZirl;
using ScreenLookups::InventoryText;
using ScreenLookups::IsShortNumberKind;
using ScreenLookups::ScreenOn;
using ScreenLookups::SetShown;
using ScreenLookups::SetTextAt;
using ScreenLookups::TextAt;

using Opt = ItemInfo::ItemOption;
using Slot = EquipmentManager::EquipmentSlot;

// The builder at the end and the methods above it find the panels by these names, so each name is
// written down once.
constexpr const char* kResetPanelName = "ResetGradePanel";
constexpr const char* kGradeInfoName = "GradeInfoPanel";
constexpr const char* kWarningName = "WarningLegendPanel";
// A full scene path: ShowTopBarCurrencies looks the gold text up from the scene and not from this
// screen.
constexpr const char* kTopBarGold = "Canvas/OptionPanel/TopBar/Status_All/StatusGold/Text";

// The panel's own texts (table "Inventory").
constexpr const char* kImpossibleChangeGradeKey = "ImpossibleChangeGrade";
constexpr const char* kImpossibleAllChangeGradeKey = "ImpossibleAllChangeGrade";
constexpr const char* kSuccessChangeGradeKey = "SuccessChangeGrade";
constexpr const char* kNotEnoughGoldKey = "NotEnoughGold";
constexpr const char* kNotEnoughGemKey = "NotEnoughGem";
constexpr const char* kGradeResetTitleKey = "GradeResetTitle";
constexpr const char* kGradeResetKey = "GradeReset";
constexpr const char* kGradeInfoTitleKey = "GradeInfoTitle";
constexpr const char* kGradeInfoMentKey = "GradeInfoMent";
constexpr const char* kWarningLegendMentKey = "WarningLegendMent";
constexpr const char* kConfirmKey = "Confirm";
constexpr const char* kCancelKey = "Cancel";

// A row's plate: the grade's tint over the panel's dark ground, so the white texts stay legible.
rt::Color RowTint(rt::Color grade) {
    // Each channel is scaled to 32 percent and alpha is forced to 1: a pure white grade becomes
    // 0.32 grey and stays opaque.
    constexpr float kDepth = 0.32f;
    return rt::Color{grade.r * kDepth, grade.g * kDepth, grade.b * kDepth, 1.0f};
}

// An empty reference gives null, and the helpers that receive the result are used here with null
// when a panel has not been built.
rt::GameObject* PanelOf(const rt::Ref<rt::GameObject>& panel, std::string_view path) {
    return panel ? panel->find(path) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- texts

std::vector<std::pair<std::string, std::string>> InventoryUI::GradeAndJewelTextKeys() {
    // Returns pairs of table name and key, covering the texts used here and those of the jewel
    // screens. A key added to the panel belongs in this list as well.
    std::vector<std::pair<std::string, std::string>> keys;
    for (const char* key : {kImpossibleChangeGradeKey, kImpossibleAllChangeGradeKey, kSuccessChangeGradeKey,
                            kNotEnoughGoldKey, kNotEnoughGemKey, kGradeResetTitleKey, kGradeResetKey, kGradeInfoTitleKey,
                            kGradeInfoMentKey, kWarningLegendMentKey, kConfirmKey, kCancelKey,
                            "ImpossibleChangeGradeOptionOne", "NotUniqueError", "OnlyChoosError", "SelectBeforeOption",
                            "SelectChangeOption", "NotEnoughMaterial", "Use", "JewelCheck", "JewelExchange"})
        keys.emplace_back(kTextTable, key);
    for (const char* key : {"ExchangeSuccess", "UpgradeTokenMent"}) keys.emplace_back("GoddessUI", key);
    for (int n = 0; n < kJewelNum; ++n) {
        // Each jewel contributes two keys, its enum name and that name followed by "UseMent".
        // Jewel ids must be consecutive from kFirstJewel for this loop to reach them.
        const std::string name = ItemInfo::GetItemEnumName(kFirstJewel + n);
        keys.emplace_back("ItemUsingItem", name);
        keys.emplace_back("ItemUsingItem", name + "UseMent");
    }
    return keys;
}

// ---------------------------------------------------------------- the target and the panel

ItemInfo* InventoryUI::GradeTarget() const {
    // changeGradeSelectMainItem decides which of the two compared items the panel works on: the
    // displayed one or the one worn in equipSlot. The buttons call this at each press and keep no
    // pointer in between. The const is cast away because locks and rerolls write to the worn item
    // itself. The result may be null.
    if (changeGradeSelectMainItem) return GetDisplayedItem();
    return const_cast<ItemInfo*>(WornInEquipSlot());
}

void InventoryUI::GradeToast(const char* key, int type) {
    if (MessagePopupUI* toast = rt::findComponent<MessagePopupUI>(scene(), "GameManager"))
        toast->SetMessagePopup(InventoryText(key), type);
}

void InventoryUI::ChangeGradeThisItem() {
    // The panel references used below may not be filled yet, so the popup is looked up first.
    if (!popupItemDetailObj) FindDetailPopup();
    ItemInfo* item = GetDisplayedItem();
    SoundEffectManager* sounds = Sounds();
    if (!item || !item->IsEquipment()) {
        if (sounds) sounds->UseErrorSound();
    } else if (item->isLock) {
        // A locked item cannot be rerolled: the player gets a toast, and the panel is not opened.
        GradeToast(kImpossibleChangeGradeKey, 2);
    } else {
        // The flag has to be set here, because the lock and reroll buttons pressed later learn
        // their target from it.
        changeGradeSelectMainItem = true;
        SetItemGradeResetPopupOn();
        SetGradePanelTxValues(*item);
        if (sounds) sounds->UseButtonSound();
    }
    // Reached from all three branches: the info and warning layers are closed, so the panel opens
    // on its main view.
    SetShown(PanelOf(itemGradeResetPopupObj, kGradeInfoName), false);
    gradeInfoPanelOn = false;
    SetShown(PanelOf(itemGradeResetPopupObj, kWarningName), false);
}

// The counterpart for the worn item. Unlike ChangeGradeThisItem it returns early on a refusal, so
// the info and warning layers are left as they were.
void InventoryUI::ChangeGradeThisLeftEquipItem() {
    if (!popupItemDetailObj) FindDetailPopup();
    ItemInfo* item = const_cast<ItemInfo*>(WornInEquipSlot());
    SoundEffectManager* sounds = Sounds();
    if (!item) {
        if (sounds) sounds->UseErrorSound();
        return;
    }
    if (item->isLock) {
        GradeToast(kImpossibleChangeGradeKey, 2);
        return;
    }
    // From now on GradeTarget gives the item worn in equipSlot.
    changeGradeSelectMainItem = false;
    SetItemGradeResetPopupOn();
    SetGradePanelTxValues(*item);
    SetShown(PanelOf(itemGradeResetPopupObj, kGradeInfoName), false);
    gradeInfoPanelOn = false;
    SetShown(PanelOf(itemGradeResetPopupObj, kWarningName), false);
    if (sounds) sounds->UseButtonSound();
}

// Silent on purpose of its callers, which play the button sound themselves after filling the
// panel.
void InventoryUI::SetItemGradeResetPopupOn() {
    if (!popupItemDetailObj) FindDetailPopup();
    itemGradeResetPopupOn = true;
    SetShown(itemGradeResetPopupObj.get(), true);
}

// Serves as the close button's handler, so it plays the sound itself.
void InventoryUI::SetItemGradeResetPopupOff() {
    if (!popupItemDetailObj) FindDetailPopup();
    itemGradeResetPopupOn = false;
    SetShown(itemGradeResetPopupObj.get(), false);
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
}

// Used for both ways: the "?" button passes true, and a press on the open info layer passes false.
void InventoryUI::SetGradeInfoPanelOn(bool on) {
    if (!popupItemDetailObj) FindDetailPopup();
    gradeInfoPanelOn = on;
    SetShown(PanelOf(itemGradeResetPopupObj, kGradeInfoName), on);
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
}

void InventoryUI::SetGradePanelTxValues(const ItemInfo& itemInfo) {
    if (!popupItemDetailObj) FindDetailPopup();
    // If the list is missing its rows are skipped, but the prices further down are still written.
    rt::GameObject* content = PanelOf(itemGradeResetPopupObj, "Popup/ScrollRect/Content");
    ItemInfo item = itemInfo;  // the lock reads repair the lock array of what they read
    for (int i = 0; i < kOptionRowNum; ++i) {
        rt::GameObject* row = content ? content->find("Option" + std::to_string(i)) : nullptr;
        if (!row) continue;
        // Rows beyond the item's options and rows for a Skill option are hidden, not closed up.
        // Row i thus stays option i, which SetLockOption relies on when it receives the row
        // number.
        const bool listed = i < item.itemOptionNum && item.GetItemOption(i) != Opt::Skill;
        SetShown(row, listed);
        if (!listed) continue;
        const Opt k = item.GetItemOption(i);
        const std::int64_t v = item.GetItemOptionValue(i);
        if (rt::Image* plate = row->getComponent<rt::Image>()) plate->setColor(RowTint(item.GetGradeColor(i)));
        SetTextAt(row, "GradeTx", item.GetGradeString(i));
        SetTextAt(row, "TitleTx", ItemInfo::GetItemOptionName(k));
        // Kinds that can grow large are written in the short form; the others use the formatter of
        // their option kind.
        SetTextAt(row, "ValueTx", IsShortNumberKind(k) ? ChangeLongToShortString::GetString(v)
                                                       : ItemInfo::GetItemOptionValueString(v, k));
        // The range follows the same choice as the value, so both are read in the same form.
        // Bounds of 10 and 50 outside the short kinds appear as "10 ~ 50".
        const Vector2Long range = item.GetOptionMinAndMax(i);
        const auto bound = [k](std::int64_t n) {
            return IsShortNumberKind(k) ? ChangeLongToShortString::GetString(n) : std::to_string(n);
        };
        SetTextAt(row, "RangeTx", bound(range.x) + " ~ " + bound(range.y));
        if (rt::Image* lock = rt::findComponent<rt::Image>(*row, "Lock"))
            lock->setSprite(IconCacheManager::GetIcon(item.GetGradeLock(i) ? kLockIconPath : kUnlockIconPath));
    }
    // Both prices depend on the locks, so this method has to run again after any lock change.
    const RerollPrice price = ItemRerollPrice(itemInfo);
    rt::GameObject* reset = PanelOf(itemGradeResetPopupObj, "Popup/ResetItem");
    SetTextAt(reset, "CostBar0/Text", ChangeLongToShortString::GetString(price.gold));
    SetTextAt(reset, "CostBar1/Text", std::to_string(price.zirl));
}

void InventoryUI::SetLockOption(int op) {
    ItemInfo* item = GradeTarget();
    // Accepts exactly the options that SetGradePanelTxValues lists, so a hidden row's number
    // changes nothing.
    if (!item || op < 0 || op >= item->itemOptionNum || item->GetItemOption(op) == Opt::Skill) return;
    // Flips the lock on the real item and not on a copy, so the next price and the next reroll see
    // it.
    item->SetGradeLock(op, !item->GetGradeLock(op));
    rt::GameObject* row = PanelOf(itemGradeResetPopupObj, "Popup/ScrollRect/Content/Option" + std::to_string(op));
    if (rt::GameObject* lock = row ? row->find("Lock") : nullptr) {
        if (rt::Image* image = lock->getComponent<rt::Image>())
            image->setSprite(IconCacheManager::GetIcon(item->GetGradeLock(op) ? kLockIconPath : kUnlockIconPath));
        // Starts the short pop defined in GradeLockController.
        if (rt::Animator* animator = lock->getComponent<rt::Animator>()) animator->setTrigger(kLockTrigger);
    }
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
    // A full redraw, because one more or one fewer lock changes the price.
    SetGradePanelTxValues(*item);
}

void InventoryUI::ChangeGradeOkButton() {
    ItemInfo* item = GradeTarget();
    if (!item) {
        if (SoundEffectManager* sounds = Sounds()) sounds->UseErrorSound();
        return;
    }
    // If the Legend check fails, the warning opens first and its confirm button calls
    // ChangeGradeOkButton2. Otherwise the reroll starts at once.
    if (!item->CheckLegendOptionLockNoploblem()) SetWarningLegendPopup(true);
    else ChangeGradeOkButton2();
}

void InventoryUI::SetWarningLegendPopup(bool on) {
    rt::GameObject* warning = PanelOf(itemGradeResetPopupObj, kWarningName);
    SetShown(warning, on);
    if (on && warning) {
        rt::GameObject* reset = PanelOf(itemGradeResetPopupObj, "Popup/ResetItem");
        // The prices are copied as text from the main panel, so the warning shows the same numbers
        // the player has just seen. This works because both buttons hold the same "CostBar0/Text"
        // and "CostBar1/Text" children. A missing source gives an empty text.
        for (const char* bar : {"CostBar0/Text", "CostBar1/Text"}) {
            const rt::Text* from = TextAt(reset, bar);
            SetTextAt(warning, std::string("Popup/ResetItem/") + bar, from ? from->text() : std::string());
        }
    }
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
}

// Does the actual reroll. The checks run from cheap to costly, and nothing is charged until all of
// them have passed. Each one answers with its own toast or the error sound.
void InventoryUI::ChangeGradeOkButton2() {
    ItemInfo* item = GradeTarget();
    SoundEffectManager* sounds = Sounds();
    const auto error = [sounds] {
        if (sounds) sounds->UseErrorSound();
    };
    // The info layer is hidden and its flag cleared together, so the two cannot drift apart.
    const auto hideInfo = [this] {
        SetShown(PanelOf(itemGradeResetPopupObj, kGradeInfoName), false);
        gradeInfoPanelOn = false;
    };
    if (!item || !item->IsEquipment()) {
        error();
        hideInfo();
        return;
    }
    // With no option left that may change, the player would pay for nothing, so this ends before
    // any price is computed.
    if (item->GetChangeableOptionGrade() < 1) {
        error();
        GradeToast(kImpossibleAllChangeGradeKey, 0);
        return;
    }
    const RerollPrice price = ItemRerollPrice(*item);
    // The Zirl calls take a 32 bit amount. A price of 5,000,000,000 is clamped to 2,147,483,647
    // here to keep the cast in range, and the comparison with the unclamped price below refuses
    // it, so a clamped amount is never charged.
    const std::int32_t zirl = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(price.zirl, 0, std::numeric_limits<std::int32_t>::max()));
    PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    if (!player) {
        error();
    } else if (!player->CheckGold(rt::BigInt(price.gold))) {
        GradeToast(kNotEnoughGoldKey, 2);
    } else if (price.zirl > std::numeric_limits<std::int32_t>::max() || !player->CheckZirl(zirl)) {
        // The unclamped price is tested first: a price beyond 32 bits counts as not affordable,
        // even if the player could pay the clamped amount.
        GradeToast(kNotEnoughGemKey, 2);
    } else if (price.gold < 1) {
        // A gold price below 1 is refused, so no reroll runs for free.
        error();
    } else {
        // The grades are drawn on a copy first; the payment, the item's new grades and its
        // container's file then go to the disk as one commit, or none of them does.
        ItemInfo rerolled = *item;
        // If drawing fails, only the copy is affected: the real item is unchanged and no payment
        // has been made.
        bool done = rerolled.ChangeGradeAndOptions();
        if (done) {
            // The scope must enclose the payment, the assignment and the container's save. Moving
            // any of them out would break the single commit.
            rt::SaveScope scope;
            done = player->UseGold(rt::BigInt(price.gold));
            // A Zirl price of 0 skips this payment. If the Zirl cannot be taken, the gold already
            // paid is given back and the item keeps its old grades.
            if (done && zirl >= 1 && !player->UseZirl(zirl)) {
                player->RefundGolds(rt::BigInt(price.gold));
                done = false;
            }
            if (done) {
                *item = rerolled;
                // Comes after the assignment, so that the container is saved with the new grades.
                SaveContainerOf(*item);
            }
        }
        if (!done) {
            error();
        } else {
            // The screens are redrawn after the scope has closed, when the item already holds its
            // new values.
            RefreshAfterReroll(*item);
            GradeToast(kSuccessChangeGradeKey, 0);
            if (sounds) sounds->UseUpgradeWeaponSound();
            ShowTopBarCurrencies();
            // Shows the new grades, values and next price, so the player can reroll again from the
            // open panel.
            SetGradePanelTxValues(*item);
            SetShown(PanelOf(itemGradeResetPopupObj, kWarningName), false);
        }
    }
    hideInfo();
}

// Picks what to redraw by two questions: whether the target was the displayed or the worn item,
// and which screen is open. In the detail calls, side 0 is the displayed item and side 1 the worn
// one.
void InventoryUI::RefreshAfterReroll(ItemInfo& item) {
    EquipmentManager* equipment = Equipment();
    if (!changeGradeSelectMainItem) {
        // The target is worn, so its slot is redrawn and the EquipmentManager is told about the
        // changed options.
        ChangeEquipItemUI(equipSlot);
        if (equipment) equipment->ResetChangeEquipmentOptions();
        if (nowShopStatus || nowDarkShopStatus || nowStorageStatus || nowEventShopStatus) {
            // The displayed item did not change itself, but its side is drawn again next to the
            // rerolled worn item. The screen that is open does this, with the bag's own detail as
            // the last choice.
            if (ItemInfo* shown = GetDisplayedItem()) {
                if (nowShopStatus) {
                    if (ShopUI* shop = ScreenOn<ShopUI>(*this)) shop->SetDetailItemInfo(0, shown, true);
                } else if (nowDarkShopStatus) {
                    if (DarkShopUI* shop = ScreenOn<DarkShopUI>(*this)) shop->SetDetailItemInfo(0, shown, true);
                } else if (nowStorageStatus) {
                    if (StorageUI* storage = ScreenOn<StorageUI>(*this)) storage->SetDetailItemInfo(0, shown, true);
                } else if (EventShopUI* shop = ScreenOn<EventShopUI>(*this)) {
                    shop->SetDetailItemInfo(0, shown, true);
                }
            }
        } else if (touchInvenIcon) {
            if (ItemInfo* shown = GetDisplayedItem()) SetDetailItemInfo(0, shown, true);
        }
        SetDetailItemInfo(1, &item, false);
        return;
    }
    // The displayed item was the target. The screen that shows it redraws its icons first and then
    // the detail on side 0. The status flags are tested in the same order as above, and the first
    // one set wins.
    if (nowShopStatus) {
        if (ShopUI* shop = ScreenOn<ShopUI>(*this)) {
            shop->SettingInventoryIconObjects();
            shop->SetDetailItemInfo(0, &item, true);
        }
    } else if (nowDarkShopStatus) {
        if (DarkShopUI* shop = ScreenOn<DarkShopUI>(*this)) {
            shop->SettingInventoryIconObjects();
            shop->SetDetailItemInfo(0, &item, true);
        }
    } else if (nowStorageStatus) {
        if (StorageUI* storage = ScreenOn<StorageUI>(*this)) {
            storage->SettingNowSelectPenelIconObjects();
            storage->SetDetailItemInfo(0, &item, true);
        }
    } else if (nowEventShopStatus) {
        if (EventShopUI* shop = ScreenOn<EventShopUI>(*this)) {
            shop->SettingInventoryIconObjects();
            shop->SetDetailItemInfo(0, &item, true);
        }
    } else if (touchInvenIcon) {
        // The item lies in the bag and is not worn, so the equipment options need no reset.
        SettingInventoryIconObjects();
        SetDetailItemInfo(0, &item, true);
    } else {
        // No other screen and no bag icon is involved, so the item was opened from its equipment
        // slot. selectEquipSlot names that slot, and being worn, the item also needs the equipment
        // options reset.
        ChangeEquipItemUI(selectEquipSlot);
        SetDetailItemInfo(0, &item, false);
        if (equipment) equipment->ResetChangeEquipmentOptions();
    }
}

// Gold is written in the short form and Zirl in full. Each text is looked up separately, so a
// missing one does not stop the other.
void InventoryUI::ShowTopBarCurrencies() {
    const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    if (!player) return;
    if (rt::Text* gold = rt::findComponent<rt::Text>(scene(), kTopBarGold))
        gold->setText(ChangeLongToShortString::GetString(player->GetHaveGolds()));
    if (rt::Text* zirl = rt::findComponent<rt::Text>(scene(), kTopBarZirl))
        zirl->setText(rt::Format::number(player->GetHaveZirls(), "N0"));
}

// ---------------------------------------------------------------- the panel's widgets

namespace {

using ItemScreenWidgets::kBackdrop;
using ItemScreenWidgets::kButtonPlate;

using ItemScreenWidgets::Box;
using ItemScreenWidgets::MakeVerticalScroll;
using ItemScreenWidgets::ScreenButton;
using ItemScreenWidgets::ScrollColumn;
using rt::Color;
using rt::Vec2;

constexpr Color kRerollPlate = Color::rgb8(58, 112, 70, 255);
constexpr Color kWarnPlate = Color::rgb8(120, 52, 52, 255);
// Height of one option row; the width follows the list.
constexpr float kGradeRowHeight = 66.0f;

// x0 and x1 are fractions of the parent's width, and the label takes the full height. Long texts
// shrink to 55 percent of the given size at most: a size of 30 can go down to 16.5.
rt::Text* SpanLabel(rt::GameObject& parent, std::string_view name, float size, rt::Alignment align, float x0, float x1) {
    rt::Text* t = rt::ui::label(parent, name, size, align);
    t->setRichText(true);
    t->setAutoSize(true);
    t->setAutoSizeRange(size * 0.55f, size);
    rt::ui::place(&t->gameObject(), {x0, 0.0f}, {x1, 1.0f});
    return t;
}

// Built on the first call and then shared by the lock of every row. The trigger leads from Idle to
// Pop, and Pop returns to Idle by itself once it has played to its end, so no caller has to reset
// it.
std::shared_ptr<const rt::AnimatorController> GradeLockController() {
    static const std::shared_ptr<const rt::AnimatorController> kController = [] {
        auto ctl = std::make_shared<rt::AnimatorController>("GradeLock");
        ctl->addState("Idle", 1.0f);
        ctl->addState("Pop", 0.25f, false);
        ctl->addTrigger(InventoryUI::kLockTrigger);
        ctl->addTransition("Idle", "Pop").whenTrigger(InventoryUI::kLockTrigger);
        ctl->addTransition("Pop", "Idle").withExitTime(1.0f);
        return ctl;
    }();
    return kController;
}

// A labelled button whose label is the text `key` of the table "Inventory".
rt::GameObject* TextButton(rt::GameObject& parent, std::string_view name, Vec2 at, Vec2 size, Color plate,
                           const char* key) {
    rt::GameObject* bt = Box(parent, name, at, size);
    rt::ui::plate(*bt, plate, true);
    rt::Text* text = rt::ui::label(*bt, "Text", 34.0f, rt::Alignment::MiddleCenter);
    text->setAutoSize(true);
    text->setAutoSizeRange(18.0f, 34.0f);
    // A null key leaves the label empty for the caller to fill, as the "X" and "?" buttons do.
    if (key) text->setText(InventoryText(key));
    return bt;
}

// The reroll button: its label above the gold ("CostBar0") and Zirl ("CostBar1") prices.
void CostBars(rt::GameObject& bt) {
    // The label was made to fill the button; it moves to the upper half to free the lower half for
    // the prices.
    if (rt::GameObject* label = bt.find("Text")) rt::ui::place(label, {0.0f, 0.5f}, {1.0f, 1.0f});
    const char* icons[2] = {"Images/UI/GoldIcon", "Images/Material/Zirl"};
    for (int n = 0; n < 2; ++n) {
        rt::GameObject* bar = rt::ui::ensureChild(bt, "CostBar" + std::to_string(n));
        // Bar 0 spans 0 to 0.5 of the width and bar 1 spans 0.5 to 1.
        rt::ui::place(bar, {n * 0.5f, 0.0f}, {n * 0.5f + 0.5f, 0.5f});
        rt::GameObject* icon = Box(*bar, "Icon", {0.0f, 0.0f}, {30.0f, 30.0f});
        // Replaces the centred place given by Box: the icon is now tied to the bar's left edge,
        // from 12 to 42 units in.
        rt::ui::place(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f, 0.0f}, {30.0f, 30.0f});
        rt::Image* picture = icon->getOrAddComponent<rt::Image>();
        picture->setSprite(IconCacheManager::GetIcon(icons[n]));
        picture->setPreserveAspect(true);
        picture->setRaycastTarget(false);
        rt::Text* text = SpanLabel(*bar, "Text", 26.0f, rt::Alignment::MiddleLeft, 0.0f, 1.0f);
        // Being 52 units narrower than the bar and shifted 24 to the right, the text starts 50
        // units in, 8 past the icon, and ends 2 units before the right edge.
        rt::ui::place(&text->gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {24.0f, 0.0f}, {-52.0f, 0.0f});
    }
}

void BuildGradeRows(rt::GameObject& popup) {
    rt::GameObject* scroll = Box(popup, "ScrollRect", {0.0f, -10.0f}, {900.0f, 560.0f});
    rt::ui::plate(*scroll, kListPlate, true);
    rt::GameObject* content = ScrollColumn(*scroll, "Content", {12.0f, 12.0f, 10.0f, 10.0f}, 6.0f);
    // All rows are made once and hidden. SetGradePanelTxValues shows as many as the item needs and
    // finds them by the name "Option" + i.
    for (int i = 0; i < InventoryUI::kOptionRowNum; ++i) {
        rt::GameObject* row = rt::ui::ensureChild(*content, "Option" + std::to_string(i));
        rt::ui::place(row, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kGradeRowHeight});
        rt::ui::plate(*row, kButtonPlate, false);
        // Columns as shares of the row: grade to 0.18, title to 0.48, value to 0.64 and range to
        // 0.88. The rest is left for the lock at the right edge.
        SpanLabel(*row, "GradeTx", 30.0f, rt::Alignment::MiddleLeft, 0.02f, 0.18f);
        SpanLabel(*row, "TitleTx", 30.0f, rt::Alignment::MiddleLeft, 0.19f, 0.48f);
        SpanLabel(*row, "ValueTx", 30.0f, rt::Alignment::MiddleRight, 0.48f, 0.64f);
        SpanLabel(*row, "RangeTx", 26.0f, rt::Alignment::MiddleRight, 0.65f, 0.88f)->setColor(Color::rgb8(190, 190, 205, 255));
        rt::GameObject* lock = rt::ui::ensureChild(*row, "Lock");
        rt::ui::place(lock, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-8.0f, 0.0f}, {56.0f, 56.0f});
        rt::Image* image = lock->getOrAddComponent<rt::Image>();
        image->setSprite(IconCacheManager::GetIcon(InventoryUI::kUnlockIconPath));
        image->setPreserveAspect(true);
        // The lock picture is itself the button, so it has to receive touches.
        image->setRaycastTarget(true);
        rt::Animator* anim = lock->getOrAddComponent<rt::Animator>();
        // A controller that is already set is kept.
        if (!anim->controller()) anim->setController(GradeLockController());
        // Unscaled time lets the pop play even while game time is slowed or stopped.
        anim->setUpdateMode(rt::AnimatorUpdateMode::UnscaledTime);
        ScreenButton<InventoryUI>(*lock, [i](InventoryUI& inventory) { inventory.SetLockOption(i); });
        row->setActive(false);
    }
    MakeVerticalScroll(*scroll, *content);
}

}  // namespace

void BuildGradeResetPanel(rt::GameObject& detailPopup) {
    // An existing panel is left alone, so calling this again neither resets an open panel nor adds
    // widgets twice.
    if (detailPopup.find(kResetPanelName)) return;
    rt::GameObject* panel = rt::ui::ensureChild(detailPopup, kResetPanelName);
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);
    rt::GameObject* popup = Box(*panel, "Popup", {0.0f, 0.0f}, {960.0f, 900.0f});
    rt::ui::plate(*popup, kPopupPlate, true);
    rt::ui::panelLabel(*popup, "Title", 42.0f, {0.0f, 400.0f}, {700.0f, 64.0f})->setText(InventoryText(kGradeResetTitleKey));
    BuildGradeRows(*popup);
    rt::GameObject* close = TextButton(*popup, "Button_Close", {430.0f, 400.0f}, {80.0f, 80.0f}, kWarnPlate, nullptr);
    SetTextAt(close, "Text", "X");
    ScreenButton<InventoryUI>(*close, [](InventoryUI& inventory) { inventory.SetItemGradeResetPopupOff(); });
    rt::GameObject* info = TextButton(*popup, "InfoBt", {-430.0f, 400.0f}, {80.0f, 80.0f}, kButtonPlate, nullptr);
    SetTextAt(info, "Text", "?");
    ScreenButton<InventoryUI>(*info, [](InventoryUI& inventory) { inventory.SetGradeInfoPanelOn(true); });
    // The name "ResetItem" appears again in the warning popup, with the same price bars inside;
    // SetWarningLegendPopup depends on that match.
    rt::GameObject* reset = TextButton(*popup, "ResetItem", {0.0f, -370.0f}, {420.0f, 120.0f}, kRerollPlate, kGradeResetKey);
    CostBars(*reset);
    ScreenButton<InventoryUI>(*reset, [](InventoryUI& inventory) { inventory.ChangeGradeOkButton(); });

    rt::GameObject* gradeInfo = rt::ui::ensureChild(*panel, kGradeInfoName);
    rt::ui::place(gradeInfo, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*gradeInfo, kBackdrop, true);
    // The whole info layer acts as its own close button, so a press on its backdrop dismisses it.
    ScreenButton<InventoryUI>(*gradeInfo, [](InventoryUI& inventory) { inventory.SetGradeInfoPanelOn(false); });
    rt::GameObject* infoPopup = Box(*gradeInfo, "Popup", {0.0f, 0.0f}, {820.0f, 560.0f});
    rt::ui::plate(*infoPopup, kPopupPlate, true);
    rt::ui::panelLabel(*infoPopup, "Title", 40.0f, {0.0f, 220.0f}, {700.0f, 60.0f})->setText(InventoryText(kGradeInfoTitleKey));
    rt::Text* infoText = rt::ui::panelLabel(*infoPopup, "Text", 30.0f, {0.0f, -30.0f}, {740.0f, 400.0f});
    infoText->setAlignment(rt::Alignment::UpperLeft);
    infoText->setText(InventoryText(kGradeInfoMentKey));
    gradeInfo->setActive(false);

    rt::GameObject* warning = rt::ui::ensureChild(*panel, kWarningName);
    rt::ui::place(warning, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*warning, kBackdrop, true);
    rt::GameObject* warnPopup = Box(*warning, "Popup", {0.0f, 0.0f}, {820.0f, 520.0f});
    rt::ui::plate(*warnPopup, kPopupPlate, true);
    rt::Text* warnText = rt::ui::panelLabel(*warnPopup, "Text", 34.0f, {0.0f, 100.0f}, {740.0f, 260.0f});
    warnText->setText(InventoryText(kWarningLegendMentKey));
    rt::GameObject* confirm = TextButton(*warnPopup, "ResetItem", {-170.0f, -170.0f}, {360.0f, 120.0f}, kRerollPlate, kConfirmKey);
    CostBars(*confirm);
    // Calls the second step directly. Going through ChangeGradeOkButton would run the Legend check
    // again and just reopen this warning.
    ScreenButton<InventoryUI>(*confirm, [](InventoryUI& inventory) { inventory.ChangeGradeOkButton2(); });
    rt::GameObject* cancel = TextButton(*warnPopup, "CancelBt", {200.0f, -170.0f}, {280.0f, 120.0f}, kButtonPlate, kCancelKey);
    ScreenButton<InventoryUI>(*cancel, [](InventoryUI& inventory) { inventory.SetWarningLegendPopup(false); });
    warning->setActive(false);
    // The panel stays hidden until SetItemGradeResetPopupOn. The info and warning layers have been
    // hidden on their own above, so showing the panel does not bring them up.
    panel->setActive(false);
}

}  // namespace game
