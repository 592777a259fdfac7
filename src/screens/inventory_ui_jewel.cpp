// The jewel popup of the item detail popup: six jewels that change the options of a unique or
// better item, shown before and after side by side, applied at once or kept or rejected, and
// the exchange of fifty basic jewels for one advanced jewel.
#include <algorithm>
#include <string>

#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/format.h"
#include "platform/data/json.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/change_long_to_short_string.h"
#include "save/nimbus_cloud_save_data.h"
#include "screens/inventory_ui.h"
#include "screens/item_screen_widgets.h"
#include "screens/screen_lookups.h"
#include "settings/audio/sound_effect_manager.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

using ScreenLookups::kListPlate;
using ScreenLookups::kPopupPlate;
using ScreenLookups::ImageAt;
using ScreenLookups::InventoryText;
using ScreenLookups::IsSlot;
using ScreenLookups::SetShown;
using ScreenLookups::SetTextAt;
using ScreenLookups::TextAt;

using Opt = ItemInfo::ItemOption;
using Slot = EquipmentManager::EquipmentSlot;

// Localization table for the jewels. A jewel's enum name is the key of its title, and the same
// name with UseMent appended is the key of its description.
constexpr const char* kJewelTable = "ItemUsingItem";
constexpr const char* kGoddessTable = "GoddessUI";
// Index 0 is the item before the change and index 1 the changed copy. BuildColumn and the lookups
// share these paths, so a renamed column has to change here and nowhere else.
constexpr const char* kColumns[2] = {"Popup/OriginalScrollRect", "Popup/ChangeScrollRect"};
// The scroll routine is started and stopped under this name, so a new use or a closed popup can
// end the one still running.
constexpr const char* kJewelRoutine = "JewelOneFrameLaterSet";
// Opening tags for the row that a jewel changed, one colour for each sort of row. FillJewelColumn
// adds the closing tag.
constexpr const char* kDimSpecial = "<color=#7A3E1F>";
constexpr const char* kDimBasic = "<color=#716474>";
constexpr const char* kDimPlus = "<color=#7E4550>";
constexpr float kJewelRowHeight = 62.0f;
// Derived from the step so that row height plus spacing equals kJewelRowStep, the unit in which
// JewelScrollTargets counts. A new row height therefore leaves the scroll offsets right.
constexpr float kJewelRowSpacing = InventoryUI::kJewelRowStep - kJewelRowHeight;

std::string JewelName(int jewel) { return ItemInfo::GetItemEnumName(InventoryUI::kFirstJewel + jewel); }

std::string JewelText(const std::string& key) { return LocalizationManager::GetLocalizedString(kJewelTable, key); }

// The kind at row `row` over the basic then the plus options; End outside.
Opt KindAtRow(const ItemInfo& item, int row) {
    // With four basic options, rows 0 to 3 are basic and row 5 is plus option 1, because 5 - 4 =
    // 1. A negative row has to be caught first, since it would otherwise pass the test for basic
    // rows.
    if (row < 0) return Opt::End;
    if (row < item.itemOptionNum) return item.GetItemOption(row);
    return item.GetPlusOption(row - item.itemOptionNum);
}

}  // namespace

// ---------------------------------------------------------------- rules

InventoryUI::JewelRefusal InventoryUI::JewelUseRefusal(int n, const ItemInfo& item) {
    // Decides from the item alone and changes nothing, so it can run before a copy is made. The
    // order of the tests decides what the player is told: ClickUseJewel answers some refusals with
    // a sound and others with a toast.
    if (!item.IsEquipment() || item.ThisItemRarity() < 2) return JewelRefusal::BelowUnique;
    ItemInfo probe = item;  // the lock reads repair the lock array of what they read
    bool gradeLocked = false;
    // One locked row is enough. The flag is used only for jewels 2 and 5, which change a basic
    // option.
    for (int i = 0; i < probe.itemOptionNum; ++i) gradeLocked = gradeLocked || probe.GetGradeLock(i);
    switch (n) {
        // Jewel 0 adds a plus option and replaces nothing, so neither the item lock nor a grade
        // lock is looked at.
        case 0: return item.PlusOptionPossible() ? JewelRefusal::None : JewelRefusal::NotApplicable;
        case 1:
        case 4:
            // Tested before the lock: a locked item without plus options is refused as not
            // applicable, not as locked.
            if (item.plusOptionNum < 1) return JewelRefusal::NotApplicable;
            return item.isLock ? JewelRefusal::Locked : JewelRefusal::None;
        case 2:
        case 5:
            // The item lock goes first, so an item that is locked as a whole and also has a locked
            // row reports Locked.
            if (item.isLock) return JewelRefusal::Locked;
            return gradeLocked ? JewelRefusal::GradeLocked : JewelRefusal::None;
        case 3:
            if (item.isLock) return JewelRefusal::Locked;
            // Rarity has to be exactly 2. Lower values were refused at the top, so only items
            // already above 2 end as NotUnique.
            return item.ThisItemRarity() == 2 ? JewelRefusal::None : JewelRefusal::NotUnique;
        default: return JewelRefusal::NotApplicable;
    }
}

// Changes the copy and returns the changed row, counted over the basic and then the plus options,
// or -1 when nothing came of it. Jewels 4 and 5 run the same operations as 1 and 2; what sets them
// apart is that ClickUseJewel leaves their result for the player to accept.
int InventoryUI::ApplyJewel(int n, ItemInfo& copy, const ItemInfo& original) {
    int row = -1;
    switch (n) {
        case 0: row = copy.SetPlusOptionOne(); break;
        case 1:
        case 4: row = copy.ChangePlusOptionOne(); break;
        case 2:
        case 5: row = copy.ChangeBasicOptionOne(); break;
        case 3: row = copy.UpgradeItemRarity(copy.ThisItemRarity(), copy.itemOptionNum, copy.plusOptionNum); break;
        default: return -1;
    }
    // Some operations answer 0 both for "row 0 changed" and for "nothing changed": only the copy
    // itself tells them apart. A redraw that happened to give the same option counts as none.
    if (row < 0 || copy == original) return -1;
    return row;
}

// Goes through JSON, so the result is rebuilt from the written form and carries only what ToJson
// writes. If that form can't be read back, a plain copy is returned instead, so the caller gets an
// item either way.
ItemInfo InventoryUI::IndependentCopy(const ItemInfo& item) {
    std::optional<ItemInfo> copy = ItemInfo::FromJson(item.ToJson());
    return copy ? *copy : item;
}

// Works out how far each list is moved so that the changed row comes into view; rows 0 to 4 need
// no scrolling. opNum counts the options after the change. With opNum 7 and row 6, the new list
// moves 7 - 5 = 2 steps. The old list also moves 2 steps, except for jewel 0: there it is one row
// shorter and moves 0 + 7 - 6 = 1 step.
InventoryUI::JewelScroll InventoryUI::JewelScrollTargets(int opNum, int changedRow, int jewel) {
    if (opNum < 5 || changedRow < 5) return {};
    const int b = jewel == 0 ? 0 : 1;
    return {static_cast<float>(b + opNum - 6) * kJewelRowStep, static_cast<float>(opNum - 5) * kJewelRowStep};
}

// ---------------------------------------------------------------- pieces

rt::GameObject* InventoryUI::JewelPopupPart(std::string_view path) const {
    // Paths start at the popup's root, so widgets of the main box begin with Popup/. The result is
    // null when the popup or the path isn't there.
    rt::GameObject* popup = jewelPopupObj.get();
    return popup ? popup->find(path) : nullptr;
}

// Looks the effect up once and then keeps the reference. That matters because
// JewelOneFrameLaterSet moves the effect under an option row, where the path used here would no
// longer find it.
rt::GameObject* InventoryUI::JewelEffect(bool plus) {
    rt::Ref<rt::GameObject>& effect = plus ? plusEffectPS : basicEffectPS;
    if (!effect) effect = rt::Ref<rt::GameObject>(JewelPopupPart(plus ? "PlusEffect" : "BasicEffect"));
    return effect.get();
}

// Counts inventory and storage together, matching the call that spends the jewels. An index out of
// range or a missing inventory gives 0, so a test for at least one jewel covers those cases too.
int InventoryUI::HeldJewels(int n) const {
    const InventoryManager* bag = Bag();
    return bag && n >= 0 && n < kJewelNum ? bag->GetItemNumFromInventoryAndStorage(kFirstJewel + n) : 0;
}

// The popup is in one of three states: ready to use, change applied and waiting for confirmation,
// or waiting for a choice. The two choice buttons also serve as the record of that last state,
// because CancelJewelPopup reads whether they are active.
void InventoryUI::ShowJewelButtons(bool use, bool check, bool choice) {
    SetShown(JewelPopupPart("Popup/UseBt"), use);
    SetShown(JewelPopupPart("Popup/CheckBt"), check);
    SetShown(JewelPopupPart("Popup/SelectBeforeOption"), choice);
    SetShown(JewelPopupPart("Popup/SelectAfterOption"), choice);
}

// Fills one list from an item; a null item hides all its rows. With against given, the rows are
// written as a candidate compared with that item. dimRow is the row to grey out, -1 for none.
void InventoryUI::FillJewelColumn(int column, const ItemInfo* item, const ItemInfo* against, int dimRow) {
    rt::GameObject* list = JewelPopupPart(std::string(kColumns[column]) + "/Contents");
    if (!list) return;
    const int rows = item ? item->itemOptionNum + item->plusOptionNum : 0;
    DetailRowContext context;
    context.candidate = against != nullptr;
    context.worn = against;
    const SkillManager* skills = gameObject().getComponent<SkillManager>();
    context.skillName = [skills](int skill) { return skills ? skills->GetSkillName(skill) : std::string("???"); };
    // Goes over the whole fixed set of rows, not just the used ones, so rows left from an item
    // with more options are hidden.
    for (int i = 0; i < kOptionRowNum; ++i) {
        rt::GameObject* row = list->find("Option" + std::to_string(i));
        SetShown(row, item && i < rows);
        if (!row || !item || i >= rows) continue;
        DetailRowText text = DetailOptionRow(*item, i, context);
        // The dimmed row gets its name and value written anew inside one colour tag, in place of
        // the text DetailOptionRow made.
        if (i == dimRow) {
            const bool basic = i < item->itemOptionNum;
            const Opt k = KindAtRow(*item, i);
            // Plus options have their own numbering from 0, so the basic count is taken off the
            // row first.
            const std::int64_t v = basic ? item->GetItemOptionValue(i) : item->GetPlusOptionValue(i - item->itemOptionNum);
            const char* dim = !basic ? kDimPlus : i == item->CheckSpecialOption() ? kDimSpecial : kDimBasic;
            // Attack and defence are shown in shortened form; the other kinds get the format that
            // belongs to their option.
            const std::string value = k == Opt::Attack || k == Opt::Defence ? ChangeLongToShortString::GetString(v)
                                                                            : ItemInfo::GetItemOptionValueString(v, k);
            text.name = std::string(dim) + ItemInfo::GetItemOptionName(k) + "</color>";
            text.value = std::string(dim) + value + "</color>";
        }
        SetTextAt(row, "Text_Name", text.name);
        SetTextAt(row, "Text_Value", text.value);
    }
}

// ---------------------------------------------------------------- the popup

void InventoryUI::ClickJewelPopup(int n) {
    // Opens the popup for jewel n: it copies the item box from the detail panel, takes a snapshot
    // of the selected item, and puts lists, buttons and effects back to their starting state,
    // since the same popup is reused for each jewel.
    if (!popupItemDetailObj) FindDetailPopup();
    SoundEffectManager* sounds = Sounds();
    // The index is tested before anything is stored, so a refused click leaves jewelNum at its
    // last valid value. Both snapshots are dropped.
    if (n < 0 || n >= kJewelNum || HeldJewels(n) < 1) {
        jewelBeforeInfo.reset();
        jewelChangeInfo.reset();
        if (sounds) sounds->UseErrorSound();
        return;
    }
    // The handlers behind the popup's buttons take no jewel argument; they read this field.
    jewelNum = n;
    if (sounds) sounds->UsePopupOnSound();
    jewelPopupOn = true;
    SetShown(jewelPopupObj.get(), true);
    // The exchange panel is a child of the popup and would come back with it if it had been left
    // open.
    SetShown(JewelPopupPart("UpgradeJewelPanel"), false);
    const std::string name = JewelName(n);
    SetTextAt(jewelPopupObj.get(), "Popup/Title", JewelText(name));
    SetTextAt(jewelPopupObj.get(), "Popup/Contents/Text", JewelText(name + "UseMent"));

    // The item box copies the main panel's.
    rt::GameObject* from = itemDetailIconParent[0].get();
    rt::GameObject* to = JewelPopupPart("Popup/Item");
    if (from && to) {
        // Copied only where both sides have an image, so a panel that lacks one part still passes
        // on the others.
        if (rt::Image* a = ImageAt(from, ""); a && ImageAt(to, "")) {
            ImageAt(to, "")->setSprite(a->sprite());
            ImageAt(to, "")->setColor(a->color());
        }
        for (const char* part : {"GradeFrame", "GradeFrame/Item"})
            if (rt::Image* a = ImageAt(from, part); a && ImageAt(to, part)) ImageAt(to, part)->setSprite(a->sprite());
    }
    rt::GameObject* skillBox = itemDetailSkillIcon[0].get();
    rt::Image* skill = ImageAt(to, "SkillImg");
    // The main panel has already decided whether the item has a skill icon to show; its visibility
    // is taken over here. A hidden icon also loses its sprite, so none from an earlier item stays
    // behind.
    const bool skillShown = skillBox && skillBox->activeSelf();
    if (skill) {
        SetShown(&skill->gameObject(), skillShown);
        const rt::Image* shown = skillShown ? ImageAt(skillBox, "SkillImg") : nullptr;
        skill->setSprite(shown ? shown->sprite() : rt::Sprite{});
    }
    const rt::Text* level = itemLvTx[0].get();
    SetTextAt(to, "Text", level ? level->text() : std::string());

    // ClickUseJewel refuses in these same four states.
    if (!nowShopStatus && !nowDarkShopStatus && !nowStorageStatus && !nowEventShopStatus) {
        const ItemInfo* target = nullptr;
        // touchInvenIcon tells where the selection lives: in the bag at nowSelectItem, or worn in
        // selectEquipSlot. ClickUseJewel and CancelJewelPopup make the same distinction.
        if (touchInvenIcon) {
            if (const InventoryManager* bag = Bag()) target = bag->GetItemInfo(nowSelectItem).get();
        } else if (const EquipmentManager* equipment = Equipment(); equipment && IsSlot(selectEquipSlot)) {
            target = equipment->GetItemInfoWithEquipSlot(selectEquipSlot);
        }
        // The snapshot is a copy, so the old options stay on show after the real item has been
        // replaced.
        if (target) jewelBeforeInfo = IndependentCopy(*target);
        else jewelBeforeInfo.reset();
    }
    // Has to be empty before the popup is used, because ClickUseJewel returns at once while a
    // change is on show.
    jewelChangeInfo.reset();
    SetJewelPopupDetailInfos();
    SetNowJewelPopupHaveJewel(n);
    ShowJewelButtons(true, false, false);
    SetShown(JewelPopupPart("Popup/UseBt/Text"), true);
    SetShown(JewelPopupPart("Popup/UseBt/Cost"), true);
    // The icons of all the jewels lie on the same spot of the button, so exactly the one in use
    // may be visible.
    for (int i = 0; i < kJewelNum; ++i) SetShown(JewelPopupPart("Popup/UseBt/Cost/" + std::to_string(i)), i == n);
    SetTextAt(jewelPopupObj.get(), "Popup/UseBt/Cost/Text", "1");
    for (const char* column : kColumns) {
        rt::GameObject* content = JewelPopupPart(std::string(column) + "/Contents");
        // An earlier use may have left the lists scrolled down to a changed row.
        if (rt::RectTransform* r = content ? rt::rectOf(*content) : nullptr) r->setAnchoredPosition({0.0f, 0.0f});
    }
    for (const bool plus : {false, true}) SetShown(JewelEffect(plus), false);
}

// Redraws both lists from the two snapshots and is called after each change to them. The old
// item's changed row is dimmed only while a change is on show. If optionNum lies past the old
// item's rows, as with a newly added last option, no row there is dimmed.
void InventoryUI::SetJewelPopupDetailInfos() {
    const ItemInfo* before = jewelBeforeInfo ? &*jewelBeforeInfo : nullptr;
    const ItemInfo* after = jewelChangeInfo ? &*jewelChangeInfo : nullptr;
    FillJewelColumn(0, before, nullptr, after ? optionNum : -1);
    FillJewelColumn(1, after, before, -1);
}

// Shows the icon and the number held, and offers the exchange. It has to run again after jewels
// are spent, since both the number and the add button depend on the count.
void InventoryUI::SetNowJewelPopupHaveJewel(int n) {
    rt::GameObject* number = JewelPopupPart("Popup/JewelNumber");
    if (!number) return;
    for (int i = 0; i < kJewelNum; ++i) SetShown(number->find(std::to_string(i)), i == n);
    const int held = HeldJewels(n);
    SetTextAt(number, "Text", std::to_string(held));
    // Jewels 0 to 2 can be exchanged, and only when the count pays for at least one exchange.
    const bool add = n >= 0 && n <= 2 && held >= kJewelExchangeRate;
    SetShown(number->find("Button_Add"), add);
    if (rt::HorizontalLayoutGroup* row = number->getComponent<rt::HorizontalLayoutGroup>()) {
        // The row is aligned to the right, so the margin is narrow beside the add button and wider
        // when the number stands at the end. The other three sides keep their values.
        rt::Padding padding = row->padding();
        padding.right = add ? 10.0f : 40.0f;
        row->setPadding(padding);
    }
}

// Swaps the real item for a new entry built from the copy and returns false if the swap didn't
// take place. The old entry is identified by its pointer in jewelPendingTarget, not by its index
// or its contents.
bool InventoryUI::PutJewelCopyInPlace(const ItemInfo& copy) {
    auto entry = std::make_shared<ItemInfo>(copy);
    if (jewelTargetInInventory) {
        InventoryManager* bag = Bag();
        int index = -1;
        if (!bag || !jewelPendingTarget || !bag->TryReplaceItemInfo(jewelPendingTarget.get(), entry, index)) return false;
        bag->SaveInventory(false);
        // The replaced entry may have a new index, so the selection follows it.
        nowSelectItem = index;
        // The new entry becomes the target. A second call, such as the one that puts the old item
        // back, looks for this one, as the former entry is no longer in the bag.
        jewelPendingTarget = entry;
        return true;
    }
    EquipmentManager* equipment = Equipment();
    if (!equipment || !IsSlot(jewelTargetSlot) || !jewelPendingTarget ||
        !equipment->DeleteAndCreateNewItemInfoWithJewel(jewelTargetSlot, jewelPendingTarget.get(), entry))
        return false;
    // Needs the kind the changed row had before. So optionNum must already be set, and
    // jewelBeforeInfo must still hold the old item when this method is called. A missing snapshot
    // or a negative row gives End.
    const Opt before = jewelBeforeInfo ? KindAtRow(*jewelBeforeInfo, optionNum) : Opt::End;
    equipment->CheckAndSetOptions(entry.get(), before);
    equipment->SaveEquipment(false);
    jewelPendingTarget = entry;
    return true;
}

// The order is what protects the player's jewel: test the item, work on a copy, put the result in
// place, spend the jewel, and only then show the change. Every early return before the spending
// leaves the count as it was.
void InventoryUI::ClickUseJewel() {
    if (jewelChangeInfo) return;  // a shown change is confirmed or chosen first
    SoundEffectManager* sounds = Sounds();
    const auto error = [sounds] {
        if (sounds) sounds->UseErrorSound();
    };
    const int n = jewelNum;
    // Tested again because the popup stays open between uses and the last jewel may have gone with
    // the previous one.
    if (HeldJewels(n) < 1) {
        jewelBeforeInfo.reset();
        jewelChangeInfo.reset();
        error();
        return;
    }
    if (nowShopStatus || nowDarkShopStatus || nowStorageStatus || nowEventShopStatus) {
        error();
        return;
    }
    // Held as a shared pointer, so the old entry stays alive after its replacement and its address
    // remains usable for identifying it.
    std::shared_ptr<ItemInfo> target;
    if (touchInvenIcon) {
        if (const InventoryManager* bag = Bag()) target = bag->GetItemInfo(nowSelectItem);
    } else if (const EquipmentManager* equipment = Equipment(); equipment && IsSlot(selectEquipSlot)) {
        target = equipment->GetItemWithEquipSlot(selectEquipSlot);
    }
    if (!target) return;
    // A jewel that doesn't fit the item gets just the error sound. Locks and a wrong rarity are
    // explained by a toast.
    switch (JewelUseRefusal(n, *target)) {
        case JewelRefusal::None: break;
        case JewelRefusal::BelowUnique:
        case JewelRefusal::NotApplicable: error(); return;
        case JewelRefusal::Locked: ActionToast("ImpossibleChangeGrade", {}); return;
        case JewelRefusal::GradeLocked: ActionToast("ImpossibleChangeGradeOptionOne", {}); return;
        case JewelRefusal::NotUnique: ActionToast("NotUniqueError", {}); return;
    }
    // The jewel works on an independent copy; a copy that came out unchanged spends nothing.
    ItemInfo copy = IndependentCopy(*target);
    const int row = ApplyJewel(n, copy, *target);
    if (row < 0) {
        error();
        return;
    }
    // Item, source and slot are noted here because jewels 4 and 5 are finished later in
    // ClickSetChangeOption. That step then works on this item and does not read the selection
    // again.
    jewelPendingTarget = target;
    jewelTargetInInventory = touchInvenIcon;
    jewelTargetSlot = selectEquipSlot;
    if (jewelTargetInInventory) {
        const InventoryManager* bag = Bag();
        // The index is looked up from the entry itself. If the entry is no longer in the bag, the
        // method ends before anything is spent.
        const int index = bag ? bag->GetItemInfoIndex(target.get()) : -1;
        if (index < 0) return;
        nowSelectItem = index;
    }
    // Filled only when there is none, which is the case if the popup opened without a snapshot.
    if (!jewelBeforeInfo) jewelBeforeInfo = IndependentCopy(*target);
    // Kept apart from the shown snapshot, to put the item back if the jewel can't be spent.
    const ItemInfo before = IndependentCopy(*target);
    // Set before PutJewelCopyInPlace, which reads the old kind at this row. The list and the
    // scroll routine use it afterwards.
    optionNum = row;
    {
        // The change, the jewel spent and the files written: one commit. An applied change is put
        // in place first, so a target that is no longer there keeps the jewel.
        rt::SaveScope scope;
        // Jewels 0 to 3 are applied at once. For 4 and 5 the real item is left alone here; only
        // the jewel is spent, whichever option the player then picks.
        if (n <= 3 && !PutJewelCopyInPlace(copy)) {
            error();
            SetJewelPopupDetailInfos();
            return;
        }
        InventoryManager* bag = Bag();
        // The item has already been replaced at this point for jewels 0 to 3, so a failed payment
        // has to undo that. For 4 and 5 there is nothing to put back.
        if (!bag || !bag->UseItemFromInventoryAndStorage(kFirstJewel + n, 1)) {
            if (n <= 3) PutJewelCopyInPlace(before);
            error();
            SetJewelPopupDetailInfos();
            return;
        }
    }
    useJewelOk = true;
    // Set only once the change and the payment went through. From here until the player confirms
    // or chooses, a further click on the use button does nothing.
    jewelChangeInfo = copy;
    if (sounds) sounds->UseMissionClearSound();
    SetJewelPopupDetailInfos();
    SetNowJewelPopupHaveJewel(n);
    // Stops a routine still waiting for its frame, which would otherwise place the effect for the
    // previous use. The new one gets the option count after the change.
    stopRoutine(kJewelRoutine);
    startRoutine(kJewelRoutine, JewelOneFrameLaterSet(copy.itemOptionNum + copy.plusOptionNum, n));
    // Only successful uses are counted. When the count reaches kJewelSaveEvery, a cloud save is
    // attempted and counting starts again from 0, whether or not the cloud component was found.
    if (++useJewelCnt >= kJewelSaveEvery) {
        if (NimbusCloudSaveData* cloud = gameObject().getComponent<NimbusCloudSaveData>()) cloud->ForceSaveTry();
        useJewelCnt = 0;
    }
    // An applied change only needs confirming; jewels 4 and 5 ask the player to keep the old
    // option or take the new one.
    if (n <= 3) ShowJewelButtons(false, true, false);
    else ShowJewelButtons(false, false, true);
}

// Works in two parts: it scrolls both lists to the changed row at once, then waits a frame and
// lays the effect on that row.
rt::Routine InventoryUI::JewelOneFrameLaterSet(int opNum, int jewel) {
    rt::ScrollRect* views[2] = {};
    rt::RectTransform* lists[2] = {};
    for (int c = 0; c < 2; ++c) {
        rt::GameObject* scroll = JewelPopupPart(kColumns[c]);
        views[c] = scroll ? scroll->getComponent<rt::ScrollRect>() : nullptr;
        rt::GameObject* content = scroll ? scroll->find("Contents") : nullptr;
        lists[c] = content ? rt::rectOf(*content) : nullptr;
        // Scrolling is off while the lists are moved by code. It comes back on before the wait
        // below, so a routine stopped during that frame can't leave the lists locked.
        if (views[c]) views[c]->setVertical(false);
    }
    lastJewelScroll = JewelScrollTargets(opNum, optionNum, jewel);
    if (lists[0]) lists[0]->setAnchoredPosition({0.0f, lastJewelScroll.before});
    if (lists[1]) lists[1]->setAnchoredPosition({0.0f, lastJewelScroll.after});
    for (rt::ScrollRect* view : views)
        if (view) view->setVertical(true);
    // What follows looks its objects up again; the pointers collected above aren't used past this
    // wait.
    co_await rt::NextFrame{};
    // Jewels 0, 1 and 4 act on plus options, the others on basic options or the rarity. The effect
    // of the other sort is hidden, as it may still be showing from an earlier use.
    const bool plus = jewel == 0 || jewel == 1 || jewel == 4;
    rt::GameObject* effect = JewelEffect(plus);
    SetShown(JewelEffect(!plus), false);
    rt::GameObject* row = JewelPopupPart(std::string(kColumns[1]) + "/Contents/Option" + std::to_string(optionNum));
    // Stays -1 unless the effect is really shown.
    lastJewelEffectRow = -1;
    // A row counts as visible only if all its parents are, so no effect is placed on a hidden row
    // or in a closed popup.
    if (effect && row && row->activeInHierarchy()) {
        // The effect sits on the row as its own child, so it follows the list and its mask.
        effect->setParent(row, false);
        rt::ui::place(effect, {0.0f, 0.0f}, {1.0f, 1.0f});
        SetShown(effect, true);
        lastJewelEffectRow = optionNum;
    }
}

// Confirms a change that is already in place, so it has nothing to save. The popup either closes,
// if the jewel has no further use here, or gets ready for the next one.
void InventoryUI::CheckButtonInJewelPopup() {
    const ItemInfo* changed = jewelChangeInfo ? &*jewelChangeInfo : nullptr;
    // Jewel 0 has filled the last free place for a plus option, so another use would be refused.
    // CancelJewelPopup plays the button sound itself, which is why this branch returns before the
    // one below.
    if (jewelNum == 0 && changed && !changed->PlusOptionPossible()) {
        CancelJewelPopup();
        return;
    }
    // Jewel 3 is accepted only at rarity 2, so an upgraded item can't take a second one. For a
    // worn item the equipment display is refreshed as well.
    if (jewelNum == 3) {
        CancelJewelPopup();
        if (!touchInvenIcon && IsSlot(selectEquipSlot)) ChangeEquipItemUI(selectEquipSlot);
        return;
    }
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
    ShowJewelButtons(true, false, false);
    // The result becomes the starting point of the next use, and clearing the change lets
    // ClickUseJewel work again.
    if (jewelChangeInfo) {
        jewelBeforeInfo = IndependentCopy(*jewelChangeInfo);
        jewelChangeInfo.reset();
    }
    for (const bool plus : {false, true}) SetShown(JewelEffect(plus), false);
    SetJewelPopupDetailInfos();
}

// Keeps the old option. The real item was never touched for a choice jewel, so dropping the
// changed copy is enough; the jewel stays spent.
void InventoryUI::ClickSetBeforeOption() {
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
    ShowJewelButtons(true, false, false);
    jewelChangeInfo.reset();
    for (const bool plus : {false, true}) SetShown(JewelEffect(plus), false);
    SetJewelPopupDetailInfos();
}

// Takes the new option: only now does the changed copy of jewel 4 or 5 replace the real item.
void InventoryUI::ClickSetChangeOption() {
    if (!jewelChangeInfo || !jewelPendingTarget) return;
    SoundEffectManager* sounds = Sounds();
    if (sounds) sounds->UseButtonSound();
    const ItemInfo taken = *jewelChangeInfo;
    {
        rt::SaveScope scope;
        // If the item can't be replaced, the change and the two choice buttons stay as they are,
        // so the choice remains open.
        if (!PutJewelCopyInPlace(taken)) {
            if (sounds) sounds->UseErrorSound();
            return;
        }
    }
    ShowJewelButtons(true, false, false);
    // Must come after the swap above, which still reads the old option kind from this snapshot.
    jewelBeforeInfo = IndependentCopy(taken);
    jewelChangeInfo.reset();
    for (const bool plus : {false, true}) SetShown(JewelEffect(plus), false);
    SetJewelPopupDetailInfos();
}

// Closes the popup and redraws the detail panel, unless a choice is still open.
void InventoryUI::CancelJewelPopup() {
    if (!popupItemDetailObj) FindDetailPopup();
    rt::GameObject* keep = JewelPopupPart("Popup/SelectBeforeOption");
    rt::GameObject* take = JewelPopupPart("Popup/SelectAfterOption");
    // A jewel has already been paid for the option on offer, so closing is refused until the
    // player picks one. The toast names both buttons. A change that only waits for confirmation
    // doesn't hold the popup, since it is already applied.
    if (keep && take && keep->activeSelf() && take->activeSelf()) {
        std::string text = InventoryText("OnlyChoosError");
        text = rt::Format::replace(text, "{TARGET0}", InventoryText("SelectBeforeOption"));
        text = rt::Format::replace(text, "{TARGET1}", InventoryText("SelectChangeOption"));
        if (MessagePopupUI* toast = rt::findComponent<MessagePopupUI>(scene(), "GameManager")) toast->SetMessagePopup(text, 2);
        return;
    }
    SoundEffectManager* sounds = Sounds();
    if (sounds) sounds->UseButtonSound();
    jewelPopupOn = false;
    SetShown(jewelPopupObj.get(), false);
    ShowJewelButtons(true, false, false);
    // Without this the waiting routine would still run its second part on a closed popup.
    stopRoutine(kJewelRoutine);
    // The detail panel has to be filled from the current entry, because a used jewel replaced the
    // item object it was showing. If there is no item at the selection any more, the error sound
    // is played instead.
    if (touchInvenIcon) {
        const InventoryManager* bag = Bag();
        const auto entry = bag ? bag->GetItemInfo(nowSelectItem) : nullptr;
        if (entry) SetDetailItemInfo(0, entry.get(), true);
    } else if (const EquipmentManager* equipment = Equipment(); equipment && IsSlot(selectEquipSlot) &&
                                                                  equipment->GetItemInfoWithEquipSlot(selectEquipSlot)) {
        SetDetailItemInfo(0, equipment->GetItemInfoWithEquipSlot(selectEquipSlot), false);
    } else if (sounds) {
        sounds->UseErrorSound();
    }
}

void InventoryUI::SetButtonInJewelPopup(int n) {
    (void)n;
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
}

// ---------------------------------------------------------------- the exchange

void InventoryUI::SetUpgradeJewelPanel(bool on) {
    // Opening sets the slider, the count and the two names before the panel is shown; closing just
    // hides it.
    rt::GameObject* panel = JewelPopupPart("UpgradeJewelPanel");
    if (on) {
        // Only jewels 0 to 2 have an advanced counterpart, found three places further on.
        if (jewelNum < 0 || jewelNum > 2) {
            if (SoundEffectManager* sounds = Sounds()) sounds->UseErrorSound();
            return;
        }
        const int max = JewelExchangeMax(HeldJewels(jewelNum));
        rt::GameObject* slider = panel ? panel->find("Popup/Slider") : nullptr;
        SetTextAt(slider, "NowTx", "1");
        SetTextAt(slider, "MaxTx", std::to_string(max));
        if (rt::Slider* s = slider ? slider->getComponent<rt::Slider>() : nullptr) {
            // The slider starts at 1, so its upper end is kept at 1 or more even if max comes out
            // as 0.
            s->setMaxValue(static_cast<float>(std::max(1, max)));
            // Set without notifying, so ChangeUpgradeJewelValue doesn't run while the names below
            // still belong to an earlier jewel. That is also why the count is stored by hand.
            s->setValueWithoutNotify(1.0f);
        }
        changeTargetJewelNum = 1;
        jewelName = JewelText(JewelName(jewelNum));
        // Jewel 1, for example, is exchanged for jewel 4. Both names must be ready before
        // SetUpgradeJewelMent builds its sentence from them.
        changeJewelName = JewelText(JewelName(jewelNum + 3));
        SetUpgradeJewelMent();
    }
    SetShown(panel, on);
}

namespace {

// The count is the number of jewels received. At fifty to one, a count of 3 fills in 150 for the
// jewels given and 3 for those received.
std::string ExchangeText(const std::string& from, const std::string& to, int count) {
    std::string text = LocalizationManager::GetLocalizedString(kGoddessTable, "UpgradeTokenMent");
    text = rt::Format::replace(text, "{TARGET0}", from);
    text = rt::Format::replace(text, "{TARGET1}", to);
    text = rt::Format::replace(text, "{NUM0}", std::to_string(count * InventoryUI::kJewelExchangeRate));
    text = rt::Format::replace(text, "{NUM1}", std::to_string(count));
    return text;
}

}  // namespace

// Writes the sentence from the slider's present value, or from the stored count if there is no
// slider, and plays the button sound.
void InventoryUI::SetUpgradeJewelMent() {
    rt::GameObject* panel = JewelPopupPart("UpgradeJewelPanel");
    const rt::Slider* s = panel ? rt::findComponent<rt::Slider>(*panel, "Popup/Slider") : nullptr;
    const int count = s ? static_cast<int>(s->value()) : changeTargetJewelNum;
    SetTextAt(panel, "Popup/Text_Info", ExchangeText(jewelName, changeJewelName, count));
    if (SoundEffectManager* sounds = Sounds()) sounds->UseButtonSound();
}

// Runs on each move of the slider and stores the count that the OK button will spend.
void InventoryUI::ChangeUpgradeJewelValue() {
    rt::GameObject* panel = JewelPopupPart("UpgradeJewelPanel");
    const rt::Slider* s = panel ? rt::findComponent<rt::Slider>(*panel, "Popup/Slider") : nullptr;
    if (!s) return;
    // The slider is limited to whole numbers, so the cast loses nothing.
    changeTargetJewelNum = static_cast<int>(s->value());
    SetTextAt(panel, "Popup/Slider/NowTx", std::to_string(changeTargetJewelNum));
    // The slider also keeps the sentence in step (without a sound per step of a drag).
    SetTextAt(panel, "Popup/Text_Info", ExchangeText(jewelName, changeJewelName, changeTargetJewelNum));
}

// Carries out the exchange with the stored count. The panel closes only on success; after a
// failure it stays open so the player can choose a smaller count.
void InventoryUI::SetUpgradeJewelOkButton() {
    SoundEffectManager* sounds = Sounds();
    if (changeTargetJewelNum < 1 || jewelNum < 0 || jewelNum > 2) {
        if (sounds) sounds->UseErrorSound();
        return;
    }
    InventoryManager* bag = Bag();
    // A count of 2 at fifty to one needs 100 basic jewels.
    const int need = changeTargetJewelNum * kJewelExchangeRate;
    bool done = false;
    if (bag && HeldJewels(jewelNum) >= need) {
        // The jewels given and the jewels received: one commit.
        rt::SaveScope scope;
        // Payment comes first, and the new jewels are made only if it succeeded.
        done = bag->UseItemFromInventoryAndStorage(kFirstJewel + jewelNum, need);
        if (done) {
            ItemInfo made;
            made.SettingItem(1, kFirstJewel + jewelNum + 3, changeTargetJewelNum);
            bag->GetItem(made, false);
        }
    }
    // Reached with no inventory, with too few jewels or after a failed payment; all three give the
    // same message.
    if (!done) {
        ActionToast("NotEnoughMaterial", {});
        return;
    }
    if (MessagePopupUI* toast = rt::findComponent<MessagePopupUI>(scene(), "GameManager"))
        toast->SetMessagePopup(LocalizationManager::GetLocalizedString(kGoddessTable, "ExchangeSuccess"), 1);
    SetUpgradeJewelPanel(false);
    // The exchange changed the number held, and with it possibly the right to show the add button.
    SetNowJewelPopupHaveJewel(jewelNum);
    useJewelOk = true;
}

// ---------------------------------------------------------------- the popup's widgets

namespace {

using ItemScreenWidgets::kBackdrop;
using ItemScreenWidgets::kButtonPlate;

using ItemScreenWidgets::Box;
using ItemScreenWidgets::MakeVerticalScroll;
using ItemScreenWidgets::ScreenButton;
using ItemScreenWidgets::ScrollColumn;
using rt::Color;
using rt::Vec2;

constexpr Color kUsePlate = Color::rgb8(58, 112, 70, 255);
constexpr Color kClosePlate = Color::rgb8(120, 52, 52, 255);
// The glows are mostly transparent, 90 of 255, because they lie over the text of the changed row.
constexpr Color kBasicGlow = Color::rgb8(120, 200, 255, 90);
constexpr Color kPlusGlow = Color::rgb8(255, 143, 180, 90);

// Makes a label that shrinks to fit its box, down to 55 percent of the given size: 28 may go down
// to 15.4. Rich text has to be on, or the colour tags of the dimmed rows would appear as letters.
rt::Text* FittedLabel(rt::GameObject& parent, std::string_view name, float size, rt::Alignment align) {
    rt::Text* t = rt::ui::label(parent, name, size, align);
    t->setRichText(true);
    t->setAutoSize(true);
    t->setAutoSizeRange(size * 0.55f, size);
    return t;
}

// Without a key the label stays empty, for buttons such as the plus and the X whose caller sets a
// fixed sign.
rt::GameObject* RichTextButton(rt::GameObject& parent, std::string_view name, Vec2 at, Vec2 size, Color plate,
                           const char* key) {
    rt::GameObject* bt = Box(parent, name, at, size);
    rt::ui::plate(*bt, plate, true);
    rt::Text* text = FittedLabel(*bt, "Text", 34.0f, rt::Alignment::MiddleCenter);
    if (key) text->setText(InventoryText(key));
    return bt;
}

// Icons don't catch touches, so a tap on the cost icon still reaches the use button beneath it.
rt::Image* IconPicture(rt::GameObject& go, const std::string& icon) {
    rt::Image* picture = go.getOrAddComponent<rt::Image>();
    picture->setSprite(IconCacheManager::GetIcon(icon));
    picture->setPreserveAspect(true);
    picture->setRaycastTarget(false);
    return picture;
}

std::string JewelIcon(int n) { return "Images/" + ItemInfo::GetItemPath(InventoryUI::kFirstJewel + n); }

// Builds one of the two lists. The path loses its leading Popup/ because the parent passed in is
// already that object: Popup/ChangeScrollRect becomes ChangeScrollRect.
void BuildColumn(rt::GameObject& popup, const char* path, float x) {
    const std::string name = std::string(path).substr(std::string("Popup/").size());
    rt::GameObject* scroll = Box(popup, name, {x, -40.0f}, {500.0f, 372.0f});
    rt::ui::plate(*scroll, kListPlate, true);
    rt::GameObject* content = ScrollColumn(*scroll, "Contents", {12.0f, 12.0f, 6.0f, 6.0f}, kJewelRowSpacing);
    // All rows are made once and start hidden; FillJewelColumn finds them by these names and only
    // switches and fills them.
    for (int i = 0; i < InventoryUI::kOptionRowNum; ++i) {
        rt::GameObject* row = rt::ui::ensureChild(*content, "Option" + std::to_string(i));
        rt::ui::place(row, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kJewelRowHeight});
        rt::Text* n = FittedLabel(*row, "Text_Name", 28.0f, rt::Alignment::MiddleLeft);
        rt::Text* v = FittedLabel(*row, "Text_Value", 28.0f, rt::Alignment::MiddleRight);
        // Name and value overlap between 42 and 52 percent of the width. They are aligned to
        // opposite sides, so a long text on one side can use the middle when the other is short.
        rt::ui::place(&n->gameObject(), {0.0f, 0.0f}, {0.52f, 1.0f});
        rt::ui::place(&v->gameObject(), {0.42f, 0.0f}, {1.0f, 1.0f});
        row->setActive(false);
    }
    MakeVerticalScroll(*scroll, *content);
}

// An empty copy of the detail panel's item box. The child names are those ClickJewelPopup copies
// into, so they must stay in step with it.
void BuildItemCopy(rt::GameObject& popup) {
    rt::GameObject* box = Box(popup, "Item", {-440.0f, 280.0f}, {150.0f, 150.0f});
    rt::ui::plate(*box, Color::rgb8(60, 60, 70, 255), false);
    rt::GameObject* frame = rt::ui::ensureChild(*box, "GradeFrame");
    rt::ui::place(frame, {0.0f, 0.0f}, {1.0f, 1.0f});
    frame->getOrAddComponent<rt::Image>()->setRaycastTarget(false);
    rt::GameObject* item = rt::ui::ensureChild(*frame, "Item");
    // An inset of 14 percent on each side leaves the border of the grade frame visible around the
    // icon.
    rt::ui::place(item, {0.14f, 0.14f}, {0.86f, 0.86f});
    IconPicture(*item, "");
    rt::GameObject* skill = Box(*box, "SkillImg", {52.0f, 52.0f}, {52.0f, 52.0f});
    IconPicture(*skill, "");
    skill->setActive(false);
    rt::Text* level = FittedLabel(*box, "Text", 28.0f, rt::Alignment::LowerCenter);
    // The negative anchor hangs the text below the box: 0.32 of 150 gives a strip 48 high.
    rt::ui::place(&level->gameObject(), {0.0f, -0.32f}, {1.0f, 0.0f});
}

void BuildJewelNumber(rt::GameObject& popup) {
    rt::GameObject* number = Box(popup, "JewelNumber", {400.0f, 300.0f}, {300.0f, 80.0f});
    rt::ui::plate(*number, kListPlate, false);
    rt::HorizontalLayoutGroup* row = number->getOrAddComponent<rt::HorizontalLayoutGroup>();
    // The right margin matches the state without the add button, which starts hidden below.
    row->setPadding({16.0f, 40.0f, 8.0f, 8.0f});
    row->setSpacing(10.0f);
    // The group only positions its children. Their sizes come from the boxes, which is why the
    // count label gets a fixed size further down.
    row->setChildControlWidth(false);
    row->setChildControlHeight(false);
    row->setChildForceExpandWidth(false);
    row->setChildForceExpandHeight(false);
    row->setChildAlignment(rt::Alignment::MiddleRight);
    // One icon for each jewel, named by its index; SetNowJewelPopupHaveJewel leaves a single one
    // active.
    for (int n = 0; n < InventoryUI::kJewelNum; ++n) {
        rt::GameObject* icon = Box(*number, std::to_string(n), {}, {60.0f, 60.0f});
        IconPicture(*icon, JewelIcon(n));
        icon->setActive(n == 0);
    }
    rt::Text* count = rt::ui::label(*number, "Text", 36.0f, rt::Alignment::MiddleLeft);
    rt::ui::place(&count->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {120.0f, 60.0f});
    rt::GameObject* add = RichTextButton(*number, "Button_Add", {}, {56.0f, 56.0f}, kUsePlate, nullptr);
    SetTextAt(add, "Text", "+");
    ScreenButton<InventoryUI>(*add, [](InventoryUI& inventory) { inventory.SetUpgradeJewelPanel(true); });
    add->setActive(false);
}

void BuildUseButton(rt::GameObject& popup) {
    rt::GameObject* use = RichTextButton(popup, "UseBt", {0.0f, -350.0f}, {340.0f, 110.0f}, kUsePlate, "Use");
    // The label takes the left 60 percent and the cost the rest, so the two texts don't meet.
    if (rt::GameObject* label = use->find("Text")) rt::ui::place(label, {0.0f, 0.0f}, {0.6f, 1.0f});
    rt::GameObject* cost = rt::ui::ensureChild(*use, "Cost");
    rt::ui::place(cost, {0.6f, 0.0f}, {1.0f, 1.0f});
    for (int n = 0; n < InventoryUI::kJewelNum; ++n) {
        rt::GameObject* icon = Box(*cost, std::to_string(n), {-24.0f, 0.0f}, {52.0f, 52.0f});
        IconPicture(*icon, JewelIcon(n));
        icon->setActive(false);
    }
    rt::Text* count = FittedLabel(*cost, "Text", 30.0f, rt::Alignment::MiddleRight);
    rt::ui::place(&count->gameObject(), {0.5f, 0.0f}, {0.9f, 1.0f});
    ScreenButton<InventoryUI>(*use, [](InventoryUI& inventory) { inventory.ClickUseJewel(); });
}

// Builds the exchange panel, which covers the whole jewel popup and starts hidden.
void BuildExchangePanel(rt::GameObject& jewelPopup) {
    rt::GameObject* panel = rt::ui::ensureChild(jewelPopup, "UpgradeJewelPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);
    rt::GameObject* popup = Box(*panel, "Popup", {0.0f, 0.0f}, {820.0f, 520.0f});
    rt::ui::plate(*popup, kPopupPlate, true);
    rt::Text* info = rt::ui::panelLabel(*popup, "Text_Info", 32.0f, {0.0f, 130.0f}, {740.0f, 180.0f});
    info->setRichText(true);
    rt::GameObject* sliderObj = Box(*popup, "Slider", {0.0f, -30.0f}, {600.0f, 40.0f});
    rt::ui::plate(*sliderObj, kListPlate, true);
    rt::GameObject* fill = rt::ui::ensureChild(*sliderObj, "Fill");
    rt::ui::place(fill, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*fill, kUsePlate, false);
    rt::GameObject* handle = rt::ui::ensureChild(*sliderObj, "Handle");
    rt::ui::place(handle, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {}, {44.0f, 64.0f});
    rt::ui::plate(*handle, Color::rgb8(230, 230, 240, 255), false);
    rt::Slider* slider = sliderObj->getOrAddComponent<rt::Slider>();
    // Whole steps only, as each one stands for one jewel received. Both ends are 1 until
    // SetUpgradeJewelPanel sets the upper one from the jewels held.
    slider->setWholeNumbers(true);
    slider->setMinValue(1.0f);
    slider->setMaxValue(1.0f);
    slider->setFillRect(rt::rectOf(*fill));
    slider->setHandleRect(rt::rectOf(*handle));
    slider->setValueWithoutNotify(1.0f);
    // Looks the screen up on each call instead of holding a pointer to it, so a move of the slider
    // without an InventoryUI in the scene does nothing.
    slider->onValueChanged().addListener([&scene = sliderObj->scene()](float) {
        if (InventoryUI* inventory = rt::findComponent<InventoryUI>(scene, "GameManager")) inventory->ChangeUpgradeJewelValue();
    });
    rt::Text* now = rt::ui::panelLabel(*sliderObj, "NowTx", 32.0f, {0.0f, -50.0f}, {200.0f, 48.0f});
    now->setText("1");
    rt::Text* max = rt::ui::panelLabel(*sliderObj, "MaxTx", 28.0f, {330.0f, 0.0f}, {80.0f, 48.0f});
    max->setText("1");
    rt::GameObject* ok = RichTextButton(*popup, "OkBt", {-150.0f, -190.0f}, {260.0f, 100.0f}, kUsePlate, "JewelExchange");
    ScreenButton<InventoryUI>(*ok, [](InventoryUI& inventory) { inventory.SetUpgradeJewelOkButton(); });
    rt::GameObject* close = RichTextButton(*popup, "CloseBt", {150.0f, -190.0f}, {260.0f, 100.0f}, kButtonPlate, "Cancel");
    ScreenButton<InventoryUI>(*close, [](InventoryUI& inventory) { inventory.SetUpgradeJewelPanel(false); });
    panel->setActive(false);
}

}  // namespace

// Builds the popup once under the detail popup. The test on the next line makes a second call
// harmless; without it the existing widgets would be found again and given their handlers twice.
void BuildJewelPopup(rt::GameObject& detailPopup) {
    if (detailPopup.find("JewelPopup")) return;
    rt::GameObject* root = rt::ui::ensureChild(detailPopup, "JewelPopup");
    rt::ui::place(root, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*root, kBackdrop, true);
    rt::GameObject* popup = Box(*root, "Popup", {0.0f, 0.0f}, {1140.0f, 940.0f});
    rt::ui::plate(*popup, kPopupPlate, true);
    rt::ui::panelLabel(*popup, "Title", 42.0f, {0.0f, 420.0f}, {700.0f, 64.0f});
    rt::GameObject* contents = Box(*popup, "Contents", {20.0f, 250.0f}, {560.0f, 140.0f});
    rt::Text* text = rt::ui::panelLabel(*contents, "Text", 28.0f, {0.0f, 0.0f}, {560.0f, 140.0f});
    text->setAlignment(rt::Alignment::MiddleLeft);
    BuildItemCopy(*popup);
    BuildJewelNumber(*popup);
    // Each list is 500 wide, so they span -525 to -25 and 25 to 525. The gap of 50 is exactly the
    // width of the arrow.
    BuildColumn(*popup, kColumns[0], -275.0f);
    BuildColumn(*popup, kColumns[1], 275.0f);
    rt::ui::panelLabel(*popup, "Arrow", 48.0f, {0.0f, -40.0f}, {50.0f, 80.0f})->setText(">");
    BuildUseButton(*popup);
    // Lies on the same spot as the use button and has the same size, so the two must not be shown
    // together; ShowJewelButtons sees to that.
    rt::GameObject* check = RichTextButton(*popup, "CheckBt", {0.0f, -350.0f}, {340.0f, 110.0f}, kUsePlate, "JewelCheck");
    ScreenButton<InventoryUI>(*check, [](InventoryUI& inventory) { inventory.CheckButtonInJewelPopup(); });
    check->setActive(false);
    rt::GameObject* keep = RichTextButton(*popup, "SelectBeforeOption", {-200.0f, -350.0f}, {340.0f, 110.0f}, kButtonPlate,
                                      "SelectBeforeOption");
    ScreenButton<InventoryUI>(*keep, [](InventoryUI& inventory) { inventory.ClickSetBeforeOption(); });
    keep->setActive(false);
    rt::GameObject* take = RichTextButton(*popup, "SelectAfterOption", {200.0f, -350.0f}, {340.0f, 110.0f}, kUsePlate,
                                      "SelectChangeOption");
    ScreenButton<InventoryUI>(*take, [](InventoryUI& inventory) { inventory.ClickSetChangeOption(); });
    take->setActive(false);
    rt::GameObject* close = RichTextButton(*popup, "CloseBt", {520.0f, 420.0f}, {80.0f, 80.0f}, kClosePlate, nullptr);
    SetTextAt(close, "Text", "X");
    ScreenButton<InventoryUI>(*close, [](InventoryUI& inventory) { inventory.CancelJewelPopup(); });
    // Both effects start directly under the root, where JewelEffect looks for them the first time.
    // They get no fixed place here, since the row they later sit on sets it.
    for (const auto& [name, glow] : {std::pair{"BasicEffect", kBasicGlow}, std::pair{"PlusEffect", kPlusGlow}}) {
        rt::GameObject* effect = rt::ui::ensureChild(*root, name);
        rt::ui::plate(*effect, glow, false);
        effect->setActive(false);
    }
    // Added after the effects and the main box, so it is the last child of the root.
    BuildExchangePanel(*root);
    // Stays hidden until ClickJewelPopup shows it.
    root->setActive(false);
}

}  // namespace game
