// The item detail popup of every item screen: the main panel, the comparison with the worn item,
// the worn item opened from its slot, the weapon skill box and the displayed-item rule the
// popup's buttons act on; the popup's widgets built in code.
#include <algorithm>
#include <string>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_equipment_sets.h"
#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "hud/option_info_trigger.h"
#include "items/equipment_manager.h"
#include "items/item_icon_art.h"
#include "items/inventory_manager.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/big_int.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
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
#include "screens/equipments_filter_ui.h"
#include "screens/inventory_ui.h"
#include "screens/item_screen_widgets.h"
#include "screens/screen_lookups.h"
#include "screens/storage_ui.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/shop_ui.h"
#include "skills/char_skill_manager.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

using ScreenLookups::kListPlate;
using ScreenLookups::kSwordOther0403;
using ScreenLookups::ImageAt;
using ScreenLookups::InventoryText;
using ScreenLookups::IsShortNumberKind;
using ScreenLookups::IsSlot;
using ScreenLookups::SetShown;
using ScreenLookups::SetTextAt;
using ScreenLookups::TextAt;
using ScreenLookups::WithoutUp;

using Opt = ItemInfo::ItemOption;
using Slot = EquipmentManager::EquipmentSlot;

// The index is the popupType used throughout: 0 is the main panel, 1 the comparison with the worn
// item.
constexpr const char* kPanelNames[2] = {"Popup", "Popup_Second"};
// Minus and plus alternate, minus at the even indexes. BuildMainPanelParts derives each button's
// side and sign from that, so a new pair has to keep the order.
constexpr const char* kCountButtons[] = {"MinusBt",        "PlusBt",        "MinusBtDark", "PlusBtDark",
                                         "MinusBtStorage", "PlusBtStorage", "MinusBtEvent", "PlusBtEvent"};
// These share the place of the quick button, so each fill for the inventory hides them all.
constexpr const char* kShopMenuButtons[] = {"SellItem", "SellItemDarkShop", "StorageItem", "SellItemEventShop"};
constexpr const char* kShopChangeButtons[] = {"ChangeItemBtWithShop", "ChangeItemBtWithDarkShop",
                                              "ChangeItemBtWithEventShop"};
// The index is the option grade, 0 to 5, and each word is also the localization key.
// GradeLabelText checks its grade against these bounds.
constexpr const char* kGradeKeys[] = {"Lowest", "Low", "Mid", "High", "Highest", "Legend"};
// The gain and loss tags open a bracket as well as a colour. Whoever uses them must append ")"
// before kCloseColor.
constexpr const char* kGainOpen = "<color=#26C81C>(+";
constexpr const char* kLossOpen = "<color=#B70E0A>(-";
constexpr const char* kSpecialColor = "<color=#FFB347>";
constexpr const char* kPlusColor = "<color=#FF8FB4>";
constexpr const char* kSkillColor = "<color=#934EE7>";
constexpr const char* kLegendColor = "<color=#FF961A>";
constexpr const char* kCloseColor = "</color>";

std::string Colored(const char* tag, const std::string& text) { return tag + text + kCloseColor; }

// Reads the selection of another item screen. A screen that is not in the scene counts as having
// nothing selected.
template <typename Screen>
ItemInfo* SelectionOf(const rt::Component& self) {
    const Screen* screen = rt::findComponent<Screen>(self.scene(), "GameManager");
    return screen ? screen->GetSelectItemInfo() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- rules

std::vector<std::string> InventoryUI::DetailTextKeys() {
    // These are the keys the popup passes to InventoryText: the three captions of the use button
    // and the grade words. A caption added to the popup belongs here too.
    std::vector<std::string> keys = {kEquipKey, kUseKey, kReleaseKey};
    for (const char* grade : kGradeKeys) keys.emplace_back(grade);
    return keys;
}

// Builds the two texts of one option row. Rows count through the basic options first and then the
// plus options: with 4 basic options, row 5 is plus option 1. The row must lie below the sum of
// both counts. It reads everything about the screen from the context, so the rule needs no
// widgets.
InventoryUI::DetailRowText InventoryUI::DetailOptionRow(const ItemInfo& item, int row, const DetailRowContext& context) {
    const int n = item.itemOptionNum;
    const bool basic = row < n;
    const Opt k = basic ? item.GetItemOption(row) : item.GetPlusOption(row - n);
    const std::int64_t v = basic ? item.GetItemOptionValue(row) : item.GetPlusOptionValue(row - n);
    // The comparison values are asked for by option kind and not by row, so the difference shown
    // covers what the whole item gives of that kind.
    const std::int64_t own = item.GetOptionComparisonValue(k);
    const std::int64_t w = context.worn ? context.worn->GetOptionComparisonValue(k) : 0;
    // The filter marks basic rows of the candidate; plus options and the worn item are left
    // unmarked.
    const bool filtered = context.candidate && basic && context.inFilter && context.inFilter(static_cast<int>(k));

    DetailRowText out;
    out.name = ItemInfo::GetItemOptionName(k);
    // The underline goes in before the colour tags are wrapped around the name, so the tags nest
    // properly. Names before the inspectable start index stay plain, although their value may
    // still be underlined below.
    if (filtered && row >= item.GetInspectableOptionStartIndex()) out.name = "<u>" + out.name + "</u>";

    if (k == Opt::Skill) {
        // The value of a weapon's skill comes from the item record: only a skill of the table
        // has a name and a level.
        const std::int64_t skill = item.GetItemOptionValue(Opt::Skill);
        std::string value = "???";
        // The value has 64 bits and is clamped before it is cut to int. Otherwise 4294967301 could
        // wrap to 5 and pass as a real skill; clamped, it becomes 1048576 and IsSkill judges that.
        if (SkillManager::IsSkill(static_cast<int>(std::clamp<std::int64_t>(skill, -1, 1 << 20)))) {
            const std::string name = context.skillName ? context.skillName(static_cast<int>(skill)) : std::string("???");
            // Each ten item levels raise the skill by one, starting at 1: item level 37 gives 37 /
            // 10 + 1 = 4.
            value = name + " Lv." + std::to_string(item.GetItemLevel() / 10 + 1);
        }
        out.name = Colored(kSkillColor, out.name);
        out.value = Colored(kSkillColor, value);
    } else {
        // Differences use the comparison format while the row's own value below uses the value
        // format. Kinds with short numbers are written the same way in both.
        const auto text = [k](std::int64_t amount) {
            return IsShortNumberKind(k) ? ChangeLongToShortString::GetString(amount) : ItemInfo::GetOptionComparisonText(amount, k);
        };
        out.value = IsShortNumberKind(k) ? ChangeLongToShortString::GetString(v) : ItemInfo::GetItemOptionValueString(v, k);
        // The special option must be a basic row, so a plus row keeps its own colour whatever
        // index CheckSpecialOption returns.
        const bool special = basic && row == item.CheckSpecialOption();
        if (special) {
            out.name = Colored(kSpecialColor, out.name);
            out.value = Colored(kSpecialColor, out.value);
        } else if (!basic) {
            out.name = Colored(kPlusColor, out.name);
            out.value = Colored(kPlusColor, out.value);
        }
        // With 100 on the worn item, 120 adds "(+20)", 80 adds "(-20)" and 100 adds nothing. If
        // the worn item has none of the kind, the full amount is shown as gain. FirstOptionCheck
        // limits which rows carry the difference, since rows of one kind would all compute the
        // same one.
        if (context.candidate && context.worn && item.FirstOptionCheck(row)) {
            if (w < 1) out.value += kGainOpen + text(own) + ")" + kCloseColor;
            else if (own > w) out.value += kGainOpen + text(own - w) + ")" + kCloseColor;
            else if (own < w) out.value += kLossOpen + text(w - own) + ")" + kCloseColor;
        }
    }
    // This comes last so that the underline is applied to the finished text, with the colours and
    // the difference in it.
    if (filtered) out.value = EquipmentsFilterUI::AddUnderlineToValue(out.value);
    return out;
}

std::string InventoryUI::GradeLabelText(int grade) {
    if (grade == -1) return {};
    if (grade < 0 || grade > 5) return "???";
    const std::string word = InventoryText(kGradeKeys[grade]);
    return grade == 5 ? Colored(kLegendColor, word) : word;
}

// The price of a grade reset, both parts scaled by m, which is one more than
// GetImpossibleOptionGrade. With a result of 1, m is 2: a Zirl cost of 103 gives 20 after the
// fifth is cut to a whole number, so 40 Zirl, and a gold cost of 1000 gives 200 gold.
InventoryUI::RerollPrice InventoryUI::ItemRerollPrice(const ItemInfo& item) {
    ItemInfo copy = item;  // the lock count repairs the lock array of what it reads
    const std::int64_t m = copy.GetImpossibleOptionGrade() + 1;
    const auto z = static_cast<std::int64_t>(static_cast<float>(item.GetCostZirl(0)) * 0.2f);
    RerollPrice price;
    price.zirl = z * m;
    // Cheap items would cost next to nothing, so a product of 1 or less is replaced by one based
    // on the item level. For z = 0, level 30 and m = 2 that is 2 * (0 + 15 + 5) = 40.
    if (price.zirl <= 1) price.zirl = m * (z + item.GetItemLevel() / 2 + 5);
    price.gold = static_cast<std::int64_t>(static_cast<double>(item.GetCostGold(0)) * 0.1 * static_cast<double>(m));
    return price;
}

// The badge hints at a reset worth making. From rarity 2 on it appears for grades 0 to 2, below
// that for 0 and 1. An item without a grade, at -1, gets no badge.
bool InventoryUI::RerollBadgeShown(int rarity, int grade, bool canPay) {
    if (!canPay || grade < 0) return false;
    return rarity >= 2 ? grade <= 2 : grade <= 1;
}

// All jewels need equipment of rarity 2 or higher and at least one jewel held. Beyond that, jewel
// 0 needs room for a plus option, 1 and 4 need one that exists, and 3 accepts rarity 2 exactly.
bool InventoryUI::JewelShortcutShown(int n, const ItemInfo& item, int held) {
    if (!item.IsEquipment() || item.ThisItemRarity() < 2 || held < 1) return false;
    switch (n) {
        case 0: return item.PlusOptionPossible();
        case 1:
        case 4: return item.plusOptionNum > 0;
        case 2:
        case 5: return true;
        case 3: return item.ThisItemRarity() == 2;
        default: return false;
    }
}

// 999 is still written out; 1000 and above become "999+", which keeps the text short enough for
// the shortcut.
std::string InventoryUI::JewelCountText(int held) { return held > 999 ? "999+" : std::to_string(held); }

// Steps through the slots an item could go into. Weapons go 0, 1, 2 and back to 0 when there are
// three slots and the third is filled; otherwise 0 and 1 take turns. The two rings swap. None
// means the kind of slot has no alternative.
InventoryUI::EquipmentSlot InventoryUI::NextCompareSlot(EquipmentSlot from, int weaponNum, bool weapon2Worn) {
    switch (from) {
        case Slot::Weapon0: return Slot::Weapon1;
        case Slot::Weapon1: return weaponNum >= 3 && weapon2Worn ? Slot::Weapon2 : Slot::Weapon0;
        case Slot::Weapon2: return Slot::Weapon0;
        case Slot::Ring0: return Slot::Ring1;
        case Slot::Ring1: return Slot::Ring0;
        default: return Slot::None;
    }
}

// ---------------------------------------------------------------- the displayed item

ItemInfo* InventoryUI::GetDisplayedItem() const {
    // The item the popup's buttons act on. An open shop or storage screen comes first, then
    // touchInvenIcon chooses between the bag selection and the slot last touched. The pointer does
    // not own the item: it holds as long as the container keeps the entry, so it should not be
    // stored across a change of the bag or slot.
    if (nowShopStatus) return SelectionOf<ShopUI>(*this);
    if (nowDarkShopStatus) return SelectionOf<DarkShopUI>(*this);
    if (nowStorageStatus) return SelectionOf<StorageUI>(*this);
    if (nowEventShopStatus) return SelectionOf<EventShopUI>(*this);
    if (touchInvenIcon) {
        const InventoryManager* bag = Bag();
        return bag ? bag->GetItemInfo(nowSelectItem).get() : nullptr;
    }
    const EquipmentManager* equipment = Equipment();
    if (!equipment || !IsSlot(selectEquipSlot)) return nullptr;
    // Callers such as ChangeLockThisItem write to the item, so the const of the equipment's read
    // access is removed here.
    return const_cast<ItemInfo*>(equipment->GetItemInfoWithEquipSlot(selectEquipSlot));
}

// The worn item to compare with, taken from equipSlot. selectEquipSlot plays no part, as it names
// the slot the player opened directly.
const ItemInfo* InventoryUI::WornInEquipSlot() const {
    const EquipmentManager* equipment = Equipment();
    return equipment && IsSlot(equipSlot) ? equipment->GetItemInfoWithEquipSlot(equipSlot) : nullptr;
}

// ---------------------------------------------------------------- references

void InventoryUI::FindDetailPopup() {
    // Collects the widgets of both panels by path. The search includes inactive objects because
    // the popup is built closed. If it is missing, every reference becomes null, and the other
    // methods treat that as nothing to draw. The paths must match the names the builders below
    // give.
    rt::GameObject* popup = scene().findIncludingInactive(kDetailPopupPath);
    popupItemDetailObj = popup;
    itemDetailSecondPopupObj = popup ? popup->find("Popup_Second") : nullptr;
    itemDetailMenuBtParent = popup ? popup->find("Popup/MenuButtons") : nullptr;
    itemGradeResetPopupObj = popup ? popup->find("ResetGradePanel") : nullptr;
    jewelPopupObj = popup ? popup->find("JewelPopup") : nullptr;
    for (std::size_t p = 0; p < 2; ++p) {
        rt::GameObject* panel = popup ? popup->find(kPanelNames[p]) : nullptr;
        itemDetailOptionParent[p] = panel ? panel->find("ScrollRect/Content") : nullptr;
        itemDetailIconParent[p] = panel ? panel->find("ItemBox") : nullptr;
        itemDetailSkillIcon[p] = panel ? panel->find("SkillIcon") : nullptr;
        itemDetailLockIcon[p] = panel ? panel->find("LockBt") : nullptr;
        itemDetailGrade[p] = panel ? panel->find("ItemGrade") : nullptr;
        itemLvTx[p] = TextAt(panel, "Text_ItemLv");
    }
}

// Any type other than 0 or 1 gives null, so the name table is not read out of range.
rt::GameObject* InventoryUI::DetailPanelObj(int popupType) const {
    rt::GameObject* popup = popupItemDetailObj.get();
    return popup && (popupType == 0 || popupType == 1) ? popup->find(kPanelNames[popupType]) : nullptr;
}

// The menu exists in the main panel alone, so the name needs no panel number.
rt::GameObject* InventoryUI::DetailMenuButton(std::string_view name) const {
    rt::GameObject* menu = itemDetailMenuBtParent.get();
    return menu ? menu->find(name) : nullptr;
}

// The list is reused for each item and would otherwise keep the scroll position of the last one.
void InventoryUI::ScrollDetailToTop(int p) {
    rt::GameObject* content = itemDetailOptionParent[static_cast<std::size_t>(p)].get();
    if (rt::RectTransform* r = content ? rt::rectOf(*content) : nullptr) r->setAnchoredPosition({0.0f, 0.0f});
}

// ---------------------------------------------------------------- the fill

void InventoryUI::SetDetailItemInfo(int popupType, const ItemInfo& item, bool invenItem) {
    SetDetailItemInfo(popupType, &item, invenItem);
}

// Fills one panel from an item and is the single entry for all kinds of items. The common parts
// are set here, and the rows, menu and grade by one of the two fill methods. It does not open the
// popup; the caller shows the popup and panel. A null item closes the popup as a whole, even when
// the call was for the comparison panel.
void InventoryUI::SetDetailItemInfo(int popupType, const ItemInfo* item, bool invenItem) {
    if (!popupItemDetailObj) FindDetailPopup();
    if (!item) {
        SetShown(popupItemDetailObj.get(), false);
        itemDetailPopupOn = false;
        return;
    }
    // Any type but 1 is taken as the main panel.
    const int p = popupType == 1 ? 1 : 0;
    rt::GameObject* panel = DetailPanelObj(p);
    if (!panel) return;
    // A candidate is a bag item in the main panel. That alone gets the comparison with the worn
    // item, the filter marks and the inventory's menu buttons.
    const bool candidate = p == 0 && invenItem;
    const int rarity = ItemRarityTables::ClampRarity(item->ThisItemRarity());

    SetTextAt(panel, "Text_ItemType", item->GetItemTypeName());
    SetTextAt(panel, "Text_ItemName", item->GetItemName());
    if (rt::Image* line = ImageAt(panel, "Line")) line->setColor(lineColor(rarity));
    if (p == 0) {
        // The count buttons belong to the shops and the storage. Since each main fill hides them,
        // those screens have to show theirs after calling this.
        for (const char* name : kCountButtons) SetShown(panel->find(name), false);
        if (inventoryQuickSlotOn) SetQuickItemBts();
    }
    ScrollDetailToTop(p);

    // Both methods set or hide the same shared widgets, because the panel still carries the state
    // of the item shown before.
    if (item->itemType == ItemInfo::ItemType::Equipment) FillEquipmentDetail(p, *item, candidate);
    else FillOtherDetail(p, *item, candidate);

    FillDetailItemBox(p, *item, candidate);

    rt::GameObject* skillBox = itemDetailSkillIcon[static_cast<std::size_t>(p)].get();
    const bool weapon = item->equipType == ItemInfo::EquipmentType::Weapon;
    SetShown(skillBox, weapon);
    if (weapon && skillBox) {
        rt::Image* picture = ImageAt(skillBox, "SkillImg");
        const std::int64_t skill = item->GetItemOptionValue(Opt::Skill);
        // The lower bound is already tested, so the upper limit alone is enough to keep the cut to
        // int from wrapping.
        if (picture && skill >= 1 && SkillManager::IsSkill(static_cast<int>(std::min<std::int64_t>(skill, 1 << 20)))) {
            std::string name = item->GetSkillName();
            // The icon path is built from the skill name, and for this one sword the name has to
            // pass through WithoutUp first to match its picture.
            if (item->id() == kSwordOther0403) name = WithoutUp(std::move(name));
            picture->setSprite(IconCacheManager::GetIcon(kWeaponSkillIconRoot + name));
        } else if (picture) {
            // A value outside the skill table names no picture.
            picture->setSprite(rt::Sprite{});
        }
    }
}

// Fills a panel for equipment: option rows, item level, lock, grade and jewels. The differences
// and filter marks are prepared in a context that DetailOptionRow reads for each row. It expects
// the references from FindDetailPopup to be set already.
void InventoryUI::FillEquipmentDetail(int p, const ItemInfo& item, bool candidate) {
    const auto pi = static_cast<std::size_t>(p);
    rt::GameObject* list = itemDetailOptionParent[pi].get();
    if (list) OptionInfoTrigger::WireDetails(*list, item);
    DetailRowContext context;
    context.candidate = candidate;
    // The comparison panel gets no worn item, so its rows show plain values instead of differences
    // against itself.
    context.worn = candidate ? WornInEquipSlot() : nullptr;
    const EquipmentsFilterUI* filter = gameObject().getComponent<EquipmentsFilterUI>();
    if (candidate && filter)
        context.inFilter = [filter, type = item.equipType](int kind) {
            return filter->IsOptionInFilter(type, static_cast<Opt>(kind));
        };
    const SkillManager* skills = gameObject().getComponent<SkillManager>();
    context.skillName = [skills](int skill) {
        return skills ? skills->GetSkillName(skill) : std::string("???");
    };
    // With 4 basic and 2 plus options, Option0 to Option5 are shown and the remaining rows hidden.
    // Options beyond kOptionRowNum would have no row.
    const int rows = item.itemOptionNum + item.plusOptionNum;
    for (int i = 0; i < kOptionRowNum; ++i) {
        rt::GameObject* row = list ? list->find("Option" + std::to_string(i)) : nullptr;
        // Visibility is set before the skip below, so rows left over from a longer item disappear.
        SetShown(row, i < rows);
        if (i >= rows || !row) continue;
        const DetailRowText text = DetailOptionRow(item, i, context);
        SetTextAt(row, "Text_Name", text.name);
        SetTextAt(row, "Text_Value", text.value);
    }
    if (list) DemonEquipmentSets::ShowInContents(*list, item);
    if (rt::GameObject* box = itemDetailIconParent[pi].get()) SetShown(box->find("NumberArea"), false);

    // For other callers the menu is left alone: TouchEquipedIcon sets up its own buttons after the
    // fill.
    if (candidate) {
        SetShown(DetailMenuButton("DropItem"), true);
        SetShown(DetailMenuButton("UseItem"), true);
        SetTextAt(DetailMenuButton("UseItem"), "Text", InventoryText(kEquipKey));
        SetShown(DetailMenuButton("QuickItem"), false);
        for (const char* name : kShopMenuButtons) SetShown(DetailMenuButton(name), false);
    }
    if (rt::Text* level = itemLvTx[pi].get()) level->setText("Lv." + std::to_string(item.GetItemLevel()));
    SetDetailLock(p, item);

    rt::GameObject* grade = itemDetailGrade[pi].get();
    const int baseGrade = item.GetBaseOptionGrade();
    // An item without a grade hides the label, and GradeLabelText gives an empty text for the same
    // -1.
    SetShown(grade, baseGrade != -1);
    SetTextAt(grade, "Text", GradeLabelText(baseGrade));
    if (grade) SetRerollBadge(*grade, item);

    // The jewel column sits on the main panel, so it is refreshed for that panel whether the item
    // is worn or in the bag.
    if (p == 0) SetJewelShortcuts(&item);
    // Reached for the comparison panel and for a worn item in the main panel; both need the second
    // panel's change button to fit the item.
    if (!candidate) SetChangeButtons(item);
}

// Fills a panel for items without options. The same list shows the description in place of the
// rows, and the item box shows the count. Whatever equipment may have left visible, such as rows,
// level and grade, is cleared here.
void InventoryUI::FillOtherDetail(int p, const ItemInfo& item, bool candidate) {
    const auto pi = static_cast<std::size_t>(p);
    rt::GameObject* list = itemDetailOptionParent[pi].get();
    if (rt::GameObject* contents = list ? list->find("Contents") : nullptr) {
        SetShown(contents, true);
        SetTextAt(contents, "Text", item.GetItemInfoContents());
    }
    for (int i = 0; i < kOptionRowNum; ++i) SetShown(list ? list->find("Option" + std::to_string(i)) : nullptr, false);
    if (rt::GameObject* box = itemDetailIconParent[pi].get()) {
        rt::GameObject* number = box->find("NumberArea");
        SetShown(number, true);
        // The count of a stack is kept as the item's Number option.
        SetTextAt(number, "Text", std::to_string(item.GetItemOptionValue(Opt::Number)));
    }
    if (candidate) {
        const bool usable = item.itemType == ItemInfo::ItemType::UsingItem;
        SetShown(DetailMenuButton("UseItem"), usable);
        if (usable) SetTextAt(DetailMenuButton("UseItem"), "Text", InventoryText(kUseKey));
        const int potion = ItemInfo::IsPotionType(item.id());
        // The quick button is offered for usable items of potion kinds 0 to 2 and hidden for
        // everything else.
        SetShown(DetailMenuButton("QuickItem"), usable && potion >= 0 && potion <= 2);
        SetShown(DetailMenuButton("DropItem"), true);
        for (const char* name : kShopMenuButtons) SetShown(DetailMenuButton(name), false);
    }
    if (rt::Text* level = itemLvTx[pi].get()) level->setText("");
    SetDetailLock(p, item);
    SetShown(itemDetailGrade[pi].get(), false);
    // Passing null hides all the shortcuts, since jewels apply to equipment.
    if (candidate) SetJewelShortcuts(nullptr);
    if (!candidate) SetChangeButtons(item);
}

void InventoryUI::FillDetailItemBox(int p, const ItemInfo& item, bool candidate) {
    const auto pi = static_cast<std::size_t>(p);
    rt::GameObject* box = itemDetailIconParent[pi].get();
    // The rarity is clamped before it indexes the colour and frame tables.
    const auto rarity = static_cast<std::size_t>(ItemRarityTables::ClampRarity(item.ThisItemRarity()));
    if (rt::Image* back = ImageAt(box, "")) back->setColor(iconBackColor[rarity]);
    if (rt::Image* frame = ImageAt(box, "GradeFrame")) frame->setSprite(iconFrame[rarity]);
    if (rt::Image* picture = ImageAt(box, "GradeFrame/Item"))
        picture->setSprite(IconCacheManager::GetIcon("Images/" + item.GetItemPath()));
    const EquipmentsFilterUI* filter = gameObject().getComponent<EquipmentsFilterUI>();
    // A match with the player's filter outranks the shine of a special option, since one picture
    // can carry one material.
    if (candidate && filter && filter->ShouldHighlightItem(item)) itemDetailMaterial[pi] = filter->GetFilterGlowMaterial();
    else if (item.CheckSpecialOption() >= 0) itemDetailMaterial[pi] = CellMaterial::ItemShine;
    else itemDetailMaterial[pi] = CellMaterial::None;
    // The chosen material is kept in itemDetailMaterial and also applied to the item picture at
    // once.
    if (rt::GameObject* frame = box ? box->find("GradeFrame") : nullptr) ApplyCellMaterial(*frame, "Item", itemDetailMaterial[pi]);
}

// Sets the lock picture for a newly shown item without firing the animation, which belongs to a
// lock that has just been changed.
void InventoryUI::SetDetailLock(int p, const ItemInfo& item) {
    rt::GameObject* lock = itemDetailLockIcon[static_cast<std::size_t>(p)].get();
    SetShown(lock, true);
    if (rt::Image* image = ImageAt(lock, ""))
        image->setSprite(IconCacheManager::GetIcon(item.isLock ? kLockIconPath : kUnlockIconPath));
}

// Compares what the player holds with the price of a reset. Both gold and Zirl must suffice;
// without a player the answer is no. Gold is compared as a BigInt because the player's amount is
// held as one.
void InventoryUI::SetRerollBadge(rt::GameObject& grade, const ItemInfo& item) {
    const RerollPrice price = ItemRerollPrice(item);
    const PlayerInfo* player = FindPlayerInfo(scene(), pInfo);
    const bool canPay = player && player->GetHaveGolds() >= rt::BigInt(price.gold) && player->GetHaveZirls() >= price.zirl;
    // When the player cannot pay, the badge is hidden rather than left as the last item had it.
    SetShown(grade.find("Notify"), RerollBadgeShown(item.ThisItemRarity(), item.GetBaseOptionGrade(), canPay));
}

// Shows the jewels that fit the item, with the number held in the bag and storage together. The
// n-th child stands for item id kFirstJewel + n, so the order in which BuildMainPanelParts creates
// them matters.
void InventoryUI::SetJewelShortcuts(const ItemInfo* item) {
    rt::GameObject* panel = DetailPanelObj(0);
    rt::GameObject* jewels = panel ? panel->find("JewelContents") : nullptr;
    if (!jewels) return;
    const InventoryManager* bag = Bag();
    const auto& children = jewels->children();
    for (int n = 0; n < kJewelNum && n < static_cast<int>(children.size()); ++n) {
        rt::GameObject* shortcut = children[static_cast<std::size_t>(n)];
        // Without an item, a bag or equipment the number is 0, and JewelShortcutShown then refuses
        // the shortcut.
        const int held = item && bag && item->IsEquipment() ? bag->GetItemNumFromInventoryAndStorage(kFirstJewel + n) : 0;
        const bool shown = item && JewelShortcutShown(n, *item, held);
        SetShown(shortcut, shown);
        if (shown) SetTextAt(shortcut, "Text", JewelCountText(held));
    }
}

void InventoryUI::SetChangeButtons(const ItemInfo& item) {
    rt::GameObject* second = itemDetailSecondPopupObj.get();
    if (!second) return;
    // Weapons and rings have more than one slot, so there is another worn item to step to.
    SetShown(second->find("ChangeItemBt"),
             item.equipType == ItemInfo::EquipmentType::Weapon || item.equipType == ItemInfo::EquipmentType::Ring);
    for (const char* name : kShopChangeButtons) SetShown(second->find(name), false);
}

// ---------------------------------------------------------------- comparison, worn item, skill box

void InventoryUI::SubDetailItemInfoSet() {
    // Opens the comparison panel beside the main one. The worn item is checked first because a
    // null item passed to SetDetailItemInfo would close the whole popup, main panel included. With
    // an empty slot the second panel alone is hidden.
    if (!popupItemDetailObj) FindDetailPopup();
    const ItemInfo* worn = WornInEquipSlot();
    if (!worn) {
        SetShown(itemDetailSecondPopupObj.get(), false);
        return;
    }
    SetDetailItemInfo(1, worn, true);
    ScrollDetailToTop(1);
    SetShown(itemDetailSecondPopupObj.get(), true);
}

void InventoryUI::ClickChangeOtherEquipItem() {
    // Steps the comparison to the next slot of the same kind. The slot chosen here is also the one
    // EquipThisItem fills, so the button changes the target as well as the view.
    if (!popupItemDetailObj) FindDetailPopup();
    const EquipmentManager* equipment = Equipment();
    const bool weapon2Worn = equipment && equipment->GetItemInfoWithEquipSlot(Slot::Weapon2) != nullptr;
    // Without the equipment manager two weapon slots are assumed, so the step goes between Weapon0
    // and Weapon1.
    const Slot next = NextCompareSlot(equipSlot, equipment ? equipment->weaponNum : 2, weapon2Worn);
    if (next == Slot::None) {
        // There is nothing to step to from this slot, so the button removes itself.
        SetShown(itemDetailSecondPopupObj ? itemDetailSecondPopupObj->find("ChangeItemBt") : nullptr, false);
        return;
    }
    equipSlot = next;
    if (!WornInEquipSlot()) return;  // the next equip goes into the empty slot
    const InventoryManager* bag = Bag();
    const InventoryManager::Entry entry = bag ? bag->GetItemInfo(nowSelectItem) : nullptr;
    // The main panel is filled again too, because the differences in its rows were worked out
    // against the slot just left.
    SetDetailItemInfo(0, entry.get(), true);
    SubDetailItemInfoSet();
    PlayButtonSound();
}

// Opens the item worn in slot t in the main panel. t is the numeric value of the slot and is
// limited to 1 through 10 before the cast. An empty slot is still selected and gives the button
// sound, but opens nothing.
void InventoryUI::TouchEquipedIcon(int t) {
    if (t < 1 || t > 10) return;
    selectEquipSlot = static_cast<Slot>(t);
    PlayButtonSound();
    const EquipmentManager* equipment = Equipment();
    const ItemInfo* worn = equipment ? equipment->GetItemInfoWithEquipSlot(selectEquipSlot) : nullptr;
    if (!worn) return;
    // This turns GetDisplayedItem and EquipThisItem to selectEquipSlot, so the popup's buttons act
    // on the worn item and no longer on a bag selection.
    touchInvenIcon = false;
    itemDetailPopupOn = true;
    if (!popupItemDetailObj) FindDetailPopup();
    SetShown(popupItemDetailObj.get(), true);
    // With invenItem false the fill treats the item as no candidate and leaves the menu as it was,
    // so the buttons are set one by one below.
    SetDetailItemInfo(0, worn, false);
    ScrollDetailToTop(0);
    SetShown(DetailMenuButton("UseItem"), true);
    // The use button becomes the release button; EquipThisItem takes the item off because
    // touchInvenIcon is false.
    SetTextAt(DetailMenuButton("UseItem"), "Text", InventoryText(kReleaseKey));
    SetShown(DetailMenuButton("QuickItem"), false);
    SetShown(DetailMenuButton("DropItem"), false);
    for (const char* name : kShopMenuButtons) SetShown(DetailMenuButton(name), false);
    ClosePlusSlotPopup();
}

// Shows the skill box while the icon is pressed. The text is put together at each press, so raised
// skill levels count as soon as they are gained. PointUpWeaponSkillInfo undoes it and has to
// follow.
void InventoryUI::PointDownWeaponSkillInfo(int popupType) {
    if (popupType != 0 && popupType != 1) return;
    if (!popupItemDetailObj) FindDetailPopup();
    // The comparison panel describes the worn item, the main panel whatever item the buttons act
    // on.
    const ItemInfo* item = popupType == 1 ? WornInEquipSlot() : GetDisplayedItem();
    rt::GameObject* box = itemDetailSkillIcon[static_cast<std::size_t>(popupType)].get();
    rt::GameObject* info = box ? box->find("SkillInfoBox") : nullptr;
    SetShown(info, true);
    if (!item || !box) return;

    const std::int64_t rawSkill = item->GetItemOptionValue(Opt::Skill);
    // The clamp comes before the cut to int, so a damaged large value cannot wrap into the range
    // of real skills.
    const int skill = static_cast<int>(std::clamp<std::int64_t>(rawSkill, -1, 1 << 20));
    // This level counts from 0. Item level 37 gives 3, and the title adds the 1.
    const int level = item->GetItemLevel() / 10;
    SkillManager* skills = gameObject().getComponent<SkillManager>();
    const CharSkillManager* charSkills = gameObject().getComponent<CharSkillManager>();
    const ArtifactManager* artifacts = gameObject().getComponent<ArtifactManager>();
    const int a = charSkills ? charSkills->GetCharSkillLv(CharSkillManager::CharSkill::AllSkillUp) : 0;
    const int s = artifacts ? artifacts->GetAmountPlusAllSkillLevel() : 0;
    const int b = skills && SkillManager::IsSkill(skill) ? skills->GetEquipmentSkUpWithElemental(skill) : 0;
    std::string title = "???";
    std::string contents;
    if (SkillManager::IsSkill(skill) && skills) {
        const bool raised = a > 0 || s > 0 || b > 0;
        // The bonuses from the character skill, the artifacts and the equipment add up on top of
        // the item's level. With 2, 0 and 1 on level 3, the index is 6 and the title reads "Lv.7",
        // provided the clamp leaves 6 as it is. When no bonus is positive, the item's level stands
        // alone and the text keeps its normal colour.
        const int at = raised ? a + s + b + level : level;
        title = skills->GetSkillName(skill) + " Lv." + std::to_string(SkillManager::ClampSkillLevelIndex(at) + 1);
        contents = skills->GetSkillContents(skill, at);
        if (raised) {
            title = "<color=#9355FF>" + title + kCloseColor;
            contents = "<color=#9E8BFF>" + contents + kCloseColor;
        }
    }
    SetTextAt(info, "TitleTx", title);
    SetTextAt(info, "ContentsTx", contents);
    rt::GameObject* element = box->find("ElementalIcon");
    // The picture is loaded while the icon is still hidden. Releasing hides and empties it again,
    // so the next press picks the element of the item shown then.
    if (element && !element->activeSelf()) {
        element->setActive(true);
        if (rt::Image* picture = ImageAt(element, ""))
            picture->setSprite(SkillManager::IsSkill(skill)
                                   ? IconCacheManager::GetIcon("Images/UI/" + std::string(SkillManager::GetSkillElemental(skill)))
                                   : rt::Sprite{});
    }
}

// Hides what the press opened. It acts on parts that are active, so calling it without an earlier
// press changes nothing, which CancelItemDetailPopup relies on for both panels.
void InventoryUI::PointUpWeaponSkillInfo(int popupType) {
    if (popupType != 0 && popupType != 1) return;
    if (!popupItemDetailObj) FindDetailPopup();
    rt::GameObject* box = itemDetailSkillIcon[static_cast<std::size_t>(popupType)].get();
    if (!box) return;
    rt::GameObject* info = box->find("SkillInfoBox");
    if (info && info->activeSelf()) info->setActive(false);
    rt::GameObject* element = box->find("ElementalIcon");
    if (element && element->activeSelf()) {
        element->setActive(false);
        if (rt::Image* picture = ImageAt(element, "")) picture->setSprite(rt::Sprite{});
    }
}

void InventoryUI::CancelItemDetailPopup() {
    // The skill boxes are closed before the popup. Hiding the popup alone would leave their own
    // active state set, and they would be open again when the next item is shown.
    PointUpWeaponSkillInfo(0);
    PointUpWeaponSkillInfo(1);
    itemDetailPopupOn = false;
    SetShown(popupItemDetailObj.get(), false);
    SetShown(itemDetailSecondPopupObj.get(), false);
    if (inventoryQuickSlotOn) SetQuickItemBts();
    // Closing plays the button sound itself, also when another action such as equipping or
    // dropping closes the popup.
    PlayButtonSound();
    // After a jewel has been used, the grid is laid out again on closing. The flag is cleared
    // first so that this happens once for each use.
    if (useJewelOk) {
        useJewelOk = false;
        SettingInventoryIconObjects();
    }
}

// ---------------------------------------------------------------- widgets

namespace {

using ItemScreenWidgets::kButtonPlate;

using ItemScreenWidgets::Box;
using ItemScreenWidgets::MakeVerticalScroll;
using ItemScreenWidgets::ScreenButton;
using ItemScreenWidgets::ScrollColumn;
using rt::Color;
using rt::Vec2;

constexpr Color kDetailPlate = Color::rgb8(34, 36, 54, 250);
constexpr Color kUseButtonPlate = Color::rgb8(58, 112, 70, 255);
constexpr Color kDropButtonPlate = Color::rgb8(120, 52, 52, 255);
constexpr Color kBadge = Color::rgb8(235, 64, 52, 255);
constexpr Color kInfoPlate = Color::rgb8(14, 14, 24, 240);
// The panels on the 1920 x 1080 reference canvas: side by side, the comparison on the left.
constexpr Vec2 kPanelSize{760.0f, 940.0f};
// The distance of each panel's centre from the middle. Two panels 760 wide at 395 and -395 leave a
// gap of 2 * 395 - 760 = 30 between them.
constexpr float kPanelX = 395.0f;
constexpr float kRowHeight = 54.0f;
constexpr float kListWidth = 700.0f;

// A label that shrinks long text to as little as 60 percent of its size: 32 may go down to 19.2.
// Rich text must be on because the rows carry colour and underline tags.
rt::Text* ListLabel(rt::GameObject& parent, std::string_view name, float size, rt::Alignment align) {
    rt::Text* t = rt::ui::label(parent, name, size, align);
    t->setRichText(true);
    t->setAutoSize(true);
    t->setAutoSizeRange(size * 0.6f, size);
    return t;
}

// One controller, built on the first call, is shared by the lock buttons of both panels. "On"
// starts the pop, which returns to Idle at its end. kLockTrigger must name this same trigger for
// ShowLockState to have an effect.
std::shared_ptr<const rt::AnimatorController> LockController() {
    static const std::shared_ptr<const rt::AnimatorController> kController = [] {
        auto ctl = std::make_shared<rt::AnimatorController>("LockBt");
        ctl->addState("Idle", 1.0f);
        ctl->addState("Pop", 0.25f, false);
        ctl->addTrigger("On");
        ctl->addTransition("Idle", "Pop").whenTrigger("On");
        ctl->addTransition("Pop", "Idle").withExitTime(1.0f);
        return ctl;
    }();
    return kController;
}

// A button of the popup: its plate and either a text "Text" or a drawn picture "Icon".
rt::GameObject* MenuButton(rt::GameObject& parent, std::string_view name, Vec2 at, Vec2 size, Color plate,
                           const char* icon) {
    // A null icon makes a button with a child "Text", which the fill methods write to. With an
    // icon there is no such child, so the caption has to be in the picture. Icons take 70 percent
    // of the height: 67.2 on a button 96 high.
    rt::GameObject* bt = Box(parent, name, at, size);
    rt::ui::plate(*bt, plate, true);
    if (icon) {
        rt::GameObject* go = rt::ui::ensureChild(*bt, "Icon");
        rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {size.y * 0.7f, size.y * 0.7f});
        rt::Image* picture = go->getOrAddComponent<rt::Image>();
        picture->setSprite(IconCacheManager::GetIcon(icon));
        picture->setPreserveAspect(true);
        picture->setRaycastTarget(false);
    } else {
        rt::Text* text = rt::ui::label(*bt, "Text", 36.0f, rt::Alignment::MiddleCenter);
        text->setAutoSize(true);
        text->setAutoSizeRange(20.0f, 36.0f);
    }
    return bt;
}

// Creates all the option rows and the description block once, hidden. The fill methods then just
// show, hide and write to them by name, so "Option" plus the index, "Text_Name", "Text_Value" and
// "Contents" are fixed names.
void BuildOptionList(rt::GameObject& panel) {
    rt::GameObject* scroll = Box(panel, "ScrollRect", {0.0f, -95.0f}, {kListWidth, 400.0f});
    rt::ui::plate(*scroll, kListPlate, true);
    rt::GameObject* content = ScrollColumn(*scroll, "Content", {16.0f, 16.0f, 10.0f, 10.0f}, 4.0f);
    for (int i = 0; i < InventoryUI::kOptionRowNum; ++i) {
        rt::GameObject* row = rt::ui::ensureChild(*content, "Option" + std::to_string(i));
        rt::ui::place(row, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kRowHeight});
        rt::Text* name = ListLabel(*row, "Text_Name", 32.0f, rt::Alignment::MiddleLeft);
        rt::Text* value = ListLabel(*row, "Text_Value", 32.0f, rt::Alignment::MiddleRight);
        rt::ui::place(&name->gameObject(), {0.0f, 0.0f}, {0.5f, 1.0f});
        // The two columns overlap between 40 and 50 percent of the width. The name is aligned left
        // and the value right, so a long value may use space that a short name leaves free.
        rt::ui::place(&value->gameObject(), {0.4f, 0.0f}, {1.0f, 1.0f});
        row->setActive(false);
    }
    rt::GameObject* contents = rt::ui::ensureChild(*content, "Contents");
    rt::ui::place(contents, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 300.0f});
    rt::Text* text = rt::ui::label(*contents, "Text", 30.0f, rt::Alignment::UpperLeft);
    text->setRichText(true);
    text->setWrap(true);
    contents->setActive(false);
    MakeVerticalScroll(*scroll, *content);
}

void BuildItemBox(rt::GameObject& panel) {
    rt::GameObject* box = Box(panel, "ItemBox", {-250.0f, 210.0f}, {180.0f, 180.0f});
    BuildItemBoxParts(*box, 34.0f);
}

void BuildSkillBox(rt::GameObject& panel, int p) {
    // The skill icon with its picture, element icon and info box. All are hidden at first; the
    // fill shows the icon for weapons, and a press opens the rest.
    rt::GameObject* skill = Box(panel, "SkillIcon", {270.0f, 178.0f}, {100.0f, 100.0f});
    rt::ui::plate(*skill, kButtonPlate, true);
    rt::GameObject* img = rt::ui::ensureChild(*skill, "SkillImg");
    rt::ui::place(img, {0.08f, 0.08f}, {0.92f, 0.92f});
    rt::Image* picture = img->getOrAddComponent<rt::Image>();
    picture->setRaycastTarget(false);
    picture->setPreserveAspect(true);
    rt::GameObject* element = Box(*skill, "ElementalIcon", {40.0f, 40.0f}, {44.0f, 44.0f});
    element->getOrAddComponent<rt::Image>()->setRaycastTarget(false);
    element->setActive(false);
    // The box opens over the option list, below the icon.
    rt::GameObject* info = Box(*skill, "SkillInfoBox", {-270.0f, -240.0f}, {640.0f, 300.0f});
    rt::ui::plate(*info, kInfoPlate, false);
    rt::ui::panelLabel(*info, "TitleTx", 36.0f, {0.0f, 105.0f}, {600.0f, 60.0f});
    rt::Text* contents = rt::ui::panelLabel(*info, "ContentsTx", 30.0f, {0.0f, -30.0f}, {600.0f, 200.0f});
    contents->setAlignment(rt::Alignment::UpperLeft);
    info->setActive(false);
    // A button, so that the menu cursors reach the icon: resting on it shows the info box.
    skill->getOrAddComponent<rt::Button>();
    rt::EventTrigger* trigger = skill->getOrAddComponent<rt::EventTrigger>();
    // The InventoryUI is looked up at the moment of the press, so the widgets can be built before
    // it exists. The listener holds the scene by reference, which is valid as long as the button
    // itself lives in that scene.
    trigger->setListener(rt::EventTriggerType::PointerDown, [&scene = skill->scene(), p](rt::PointerData&) {
        if (InventoryUI* inventory = rt::findComponent<InventoryUI>(scene, "GameManager")) inventory->PointDownWeaponSkillInfo(p);
    });
    trigger->setListener(rt::EventTriggerType::PointerUp, [&scene = skill->scene(), p](rt::PointerData&) {
        if (InventoryUI* inventory = rt::findComponent<InventoryUI>(scene, "GameManager")) inventory->PointUpWeaponSkillInfo(p);
    });
    skill->setActive(false);
}

// A panel of the detail popup: the parts both panels have.
rt::GameObject* DetailPanel(rt::GameObject& popup, int p) {
    // The main panel goes to the right at 395 and the comparison to the left at -395.
    rt::GameObject* panel = Box(popup, kPanelNames[p], {p == 0 ? kPanelX : -kPanelX, 0.0f}, kPanelSize);
    rt::ui::plate(*panel, kDetailPlate, true);
    rt::Text* type = rt::ui::panelLabel(*panel, "Text_ItemType", 30.0f, {0.0f, 420.0f}, {700.0f, 50.0f});
    type->setColor(Color::rgb8(190, 190, 205, 255));
    rt::Text* name = rt::ui::panelLabel(*panel, "Text_ItemName", 42.0f, {0.0f, 365.0f}, {700.0f, 64.0f});
    name->setWrap(false);
    name->setAutoSize(true);
    name->setAutoSizeRange(24.0f, 42.0f);
    rt::GameObject* line = Box(*panel, "Line", {0.0f, 325.0f}, {700.0f, 8.0f});
    // Rarity 0 is a starting colour; SetDetailItemInfo recolours the line for each item.
    rt::ui::plate(*line, ItemRarityTables::LineColor(0), false);
    BuildItemBox(*panel);
    rt::Text* level = rt::ui::label(*panel, "Text_ItemLv", 38.0f, rt::Alignment::MiddleLeft);
    rt::ui::place(&level->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20.0f, 270.0f}, {300.0f, 56.0f});
    rt::GameObject* lock = Box(*panel, "LockBt", {290.0f, 270.0f}, {84.0f, 84.0f});
    rt::Image* lockImage = lock->getOrAddComponent<rt::Image>();
    lockImage->setSprite(IconCacheManager::GetIcon(InventoryUI::kUnlockIconPath));
    lockImage->setPreserveAspect(true);
    lockImage->setRaycastTarget(true);
    rt::Animator* anim = lock->getOrAddComponent<rt::Animator>();
    if (!anim->controller()) anim->setController(LockController());
    // Unscaled time lets the lock animation run while the game's time is stopped or slowed.
    anim->setUpdateMode(rt::AnimatorUpdateMode::UnscaledTime);
    rt::GameObject* grade = Box(*panel, "ItemGrade", {-10.0f, 180.0f}, {240.0f, 64.0f});
    rt::ui::plate(*grade, kButtonPlate, true);
    ListLabel(*grade, "Text", 34.0f, rt::Alignment::MiddleCenter);
    rt::GameObject* badge = Box(*grade, "Notify", {108.0f, 24.0f}, {24.0f, 24.0f});
    rt::ui::plate(*badge, kBadge, false);
    badge->setActive(false);
    // The grade stays hidden until an item with a base grade is shown.
    grade->setActive(false);
    BuildSkillBox(*panel, p);
    BuildOptionList(*panel);
    return panel;
}

void BuildShopTradeButton(rt::GameObject& bt, const char* shopPanel);

// Adds what the main panel alone has: the menu, the quick-slot buttons, the count buttons and the
// jewels. Many parts are found again by name further down, so each must be created before the code
// that binds it. All are hidden here and shown by a fill or by a shop screen.
void BuildMainPanelParts(rt::GameObject& panel) {
    rt::GameObject* menu = Box(panel, "MenuButtons", {0.0f, -410.0f}, {700.0f, 100.0f});
    constexpr Vec2 kMenuButton{220.0f, 96.0f};
    rt::GameObject* drop = MenuButton(*menu, "DropItem", {-240.0f, 0.0f}, kMenuButton, kDropButtonPlate, "Images/UI/DropIcon");
    ScreenButton<InventoryUI>(*drop, [](InventoryUI& inventory) { inventory.DropThisItem(); });
    rt::GameObject* use = MenuButton(*menu, "UseItem", {0.0f, 0.0f}, kMenuButton, kUseButtonPlate, nullptr);
    ScreenButton<InventoryUI>(*use, [](InventoryUI& inventory) { inventory.EquipThisItem(); });
    rt::GameObject* quick = MenuButton(*menu, "QuickItem", {240.0f, 0.0f}, kMenuButton, kButtonPlate, "Images/UI/QuickIcon");
    ScreenButton<InventoryUI>(*quick, [](InventoryUI& inventory) { inventory.SetQuickItemBts(); });
    // The shops' and the storage's buttons, at the quick button's place; their screens bind them.
    for (const char* name : kShopMenuButtons) MenuButton(*menu, name, {240.0f, 0.0f}, kMenuButton, kButtonPlate, nullptr);
    // The result of find is used without a check, so the loop above must have created these
    // buttons first.
    BuildShopTradeButton(*menu->find("SellItem"), "ShopPanel");
    BuildShopTradeButton(*menu->find("SellItemDarkShop"), "DarkShopPanel");
    BuildShopTradeButton(*menu->find("SellItemEventShop"), "EventShopPanel");
    // Hiding comes after the trade buttons are complete, so it covers each button of the menu.
    // Which ones appear depends on the item and the screen.
    for (rt::GameObject* child : menu->children()) child->setActive(false);

    // The popup's two quick-slot buttons, shown above "QuickItem" by SetQuickItemBts.
    for (int n = 0; n < InventoryUI::quickSlotNum; ++n) {
        rt::GameObject* bt = Box(panel, "QuickItemBt" + std::to_string(n), {0.0f, 0.0f}, {100.0f, 100.0f});
        rt::ui::plate(*bt, kButtonPlate, true);
        rt::GameObject* img = rt::ui::ensureChild(*bt, "Img");
        rt::ui::place(img, {0.12f, 0.12f}, {0.88f, 0.88f});
        rt::Image* picture = img->getOrAddComponent<rt::Image>();
        picture->setRaycastTarget(false);
        picture->setPreserveAspect(true);
        img->setActive(false);
        rt::ui::label(*bt, "Text", 30.0f, rt::Alignment::LowerRight);
        // n is captured by value, as the loop variable is gone by the time of the click.
        ScreenButton<InventoryUI>(*bt, [n](InventoryUI& inventory) { inventory.SetQuickThisItem(n); });
        bt->setActive(false);
    }
    // The count buttons of the shops and the storage, hidden here.
    for (std::size_t i = 0; i < std::size(kCountButtons); ++i) {
        // Minus buttons go to -120 and plus buttons to 120. All four pairs lie on the same two
        // places, so a screen should show no more than its own pair.
        const float x = (i % 2 == 0) ? -120.0f : 120.0f;
        rt::GameObject* bt = Box(panel, kCountButtons[i], {x, -330.0f}, {80.0f, 64.0f});
        rt::ui::plate(*bt, kButtonPlate, true);
        rt::ui::label(*bt, "Text", 40.0f, rt::Alignment::MiddleCenter)->setText(i % 2 == 0 ? "-" : "+");
        bt->setActive(false);
    }
    // The stage and the dark shop's pairs change their shop's chosen count while held.
    const struct { const char* name; int p; const char* shopPanel; } holds[] = {
        {"MinusBt", -1, "ShopPanel"}, {"PlusBt", 1, "ShopPanel"},
        {"MinusBtDark", -1, "DarkShopPanel"}, {"PlusBtDark", 1, "DarkShopPanel"},
        {"MinusBtEvent", -1, "EventShopPanel"}, {"PlusBtEvent", 1, "EventShopPanel"}};
    // Binds the pairs of the three shops, the event shop's included. The storage pair is not in
    // the table and gets no listener from this loop.
    for (const auto& h : holds) {
        rt::GameObject* bt = panel.find(h.name);
        bt->getOrAddComponent<rt::Button>();
        rt::EventTrigger* trigger = bt->getOrAddComponent<rt::EventTrigger>();
        // Pressing starts the change of the count and releasing ends it, which is why the two
        // events are bound instead of a click. The sign and the panel name are copied out of the
        // local table; the name is a string literal, so its pointer stays valid.
        trigger->setListener(rt::EventTriggerType::PointerDown,
                             [&scene = bt->scene(), p = h.p, shopPanel = h.shopPanel](rt::PointerData&) {
                                 if (ShopUI* shop = ShopOfPanel(scene, shopPanel)) shop->ClickChangeItemNum(p);
                             });
        trigger->setListener(rt::EventTriggerType::PointerUp, [&scene = bt->scene(), shopPanel = h.shopPanel](rt::PointerData&) {
            if (ShopUI* shop = ShopOfPanel(scene, shopPanel)) shop->EndChangeItemNum();
        });
    }
    // The six jewel shortcuts, in a column at the panel's right edge.
    rt::GameObject* jewels = Box(panel, "JewelContents", {kPanelSize.x / 2.0f + 56.0f, 120.0f}, {96.0f, 640.0f});
    for (int n = 0; n < InventoryUI::kJewelNum; ++n) {
        // The shortcuts run from 265 for n = 0 down to -265 for n = 5. Steps of 106 with a height
        // of 96 leave 10 between them.
        rt::GameObject* jewel = Box(*jewels, "Jewel" + std::to_string(n), {0.0f, 265.0f - 106.0f * static_cast<float>(n)},
                                    {96.0f, 96.0f});
        rt::ui::plate(*jewel, kButtonPlate, true);
        rt::GameObject* icon = rt::ui::ensureChild(*jewel, "Icon");
        rt::ui::place(icon, {0.1f, 0.1f}, {0.9f, 0.9f});
        rt::Image* picture = icon->getOrAddComponent<rt::Image>();
        // The icon comes from the same id, kFirstJewel + n, that SetJewelShortcuts counts, so
        // picture and number belong to one jewel.
        picture->setSprite(IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(InventoryUI::kFirstJewel + n)));
        picture->setPreserveAspect(true);
        picture->setRaycastTarget(false);
        rt::ui::label(*jewel, "Text", 28.0f, rt::Alignment::LowerRight);
        ScreenButton<InventoryUI>(*jewel, [n](InventoryUI& inventory) { inventory.ClickJewelPopup(n); });
        jewel->setActive(false);
    }
    rt::GameObject* lock = panel.find("LockBt");
    // The main panel's lock and grade buttons act on the displayed item. Those of the second panel
    // call the variants for the worn item instead.
    ScreenButton<InventoryUI>(*lock, [](InventoryUI& inventory) { inventory.ChangeLockThisItem(); });
    ScreenButton<InventoryUI>(*panel.find("ItemGrade"), [](InventoryUI& inventory) { inventory.ChangeGradeThisItem(); });
}

// The stage shop's trade button: its label "Text" above the price line, "CostBar0" (the amount
// with a gold or Zirl icon) and "CostBar1" (the Zirl beside gold).
void BuildShopTradeButton(rt::GameObject& bt, const char* shopPanel) {
    // The caption moves to the upper half to make room for the price bars below it.
    if (rt::GameObject* label = bt.find("Text")) rt::ui::place(label, {0.0f, 0.5f}, {1.0f, 1.0f});
    for (int n = 0; n < 2; ++n) {
        rt::GameObject* bar = Box(bt, "CostBar" + std::to_string(n), {n == 0 ? -50.0f : 60.0f, -24.0f}, {110.0f, 40.0f});
        rt::Text* text = rt::ui::label(*bar, "Text", 26.0f, rt::Alignment::MiddleRight);
        text->setAutoSize(true);
        text->setAutoSizeRange(14.0f, 26.0f);
        if (n == 0) {
            // Both icons lie on the same spot, since the first bar shows an amount in either gold
            // or Zirl. The shop screen has to choose which one is visible.
            for (const char* icon : {"GoldIcon", "ZirlIcon"}) {
                rt::GameObject* go = Box(*bar, icon, {-70.0f, 0.0f}, {30.0f, 30.0f});
                rt::Image* picture = go->getOrAddComponent<rt::Image>();
                // The names are compared as string views, so the text decides and not the address
                // of the literal.
                picture->setSprite(IconCacheManager::GetIcon(std::string_view(icon) == "ZirlIcon"
                                                                 ? ZirlIconPath()
                                                                 : std::string("Images/UI/") + icon));
                picture->setPreserveAspect(true);
                picture->setRaycastTarget(false);
            }
        } else {
            // The second bar is needed when a price has Zirl beside the gold, so it starts hidden.
            bar->setActive(false);
        }
    }
    // Listeners add up, so this may run once for each button. The early return in
    // BuildItemDetailPopup sees to that.
    bt.getOrAddComponent<rt::Button>()->onClick().addListener([&scene = bt.scene(), shopPanel] {
        if (ShopUI* shop = ShopOfPanel(scene, shopPanel)) shop->ClickBuyOrSellBt();
    });
}

// Adds what the comparison panel alone has: the buttons that step to the next worn item. The
// inventory's button and the shops' lie on one place, and SetChangeButtons hides the shops' with
// each fill.
void BuildSecondPanelParts(rt::GameObject& panel) {
    constexpr Vec2 kChangeButton{300.0f, 96.0f};
    rt::GameObject* change = MenuButton(panel, "ChangeItemBt", {0.0f, -410.0f}, kChangeButton, kButtonPlate, "Images/UI/ChangeArrow");
    ScreenButton<InventoryUI>(*change, [](InventoryUI& inventory) { inventory.ClickChangeOtherEquipItem(); });
    change->setActive(false);
    // The shops' variants; their screens bind them.
    for (const char* name : kShopChangeButtons)
        MenuButton(panel, name, {0.0f, -410.0f}, kChangeButton, kButtonPlate, "Images/UI/ChangeArrow")->setActive(false);
    const struct { const char* name; const char* shopPanel; } changes[] = {
        {"ChangeItemBtWithShop", "ShopPanel"}, {"ChangeItemBtWithDarkShop", "DarkShopPanel"},
        {"ChangeItemBtWithEventShop", "EventShopPanel"}};
    // As with the trade buttons, the shop is looked up at the click by its panel's name, so it
    // need not exist when the popup is built.
    for (const auto& c : changes)
        panel.find(c.name)->getOrAddComponent<rt::Button>()->onClick().addListener([&scene = panel.scene(), shopPanel = c.shopPanel] {
            if (ShopUI* shop = ShopOfPanel(scene, shopPanel)) shop->ClickChangeOtherEquipItem();
        });
    rt::GameObject* lock = panel.find("LockBt");
    // This lock belongs to the worn item in equipSlot, which is the item the second panel shows.
    ScreenButton<InventoryUI>(*lock, [](InventoryUI& inventory) { inventory.ChangeLockThisLeftEquipItem(); });
    ScreenButton<InventoryUI>(*panel.find("ItemGrade"), [](InventoryUI& inventory) { inventory.ChangeGradeThisLeftEquipItem(); });
}

}  // namespace

// Builds the whole popup once under the overlay and leaves it closed. The object names form the
// paths FindDetailPopup searches for, so a renamed part has to be changed in both places.
void BuildItemDetailPopup(rt::GameObject& overlay) {
    // A second call must do nothing: the children could be found again, but their click listeners
    // would be added twice and each press would act twice.
    if (overlay.find("Popup_ItemDetail")) return;
    rt::GameObject* popup = rt::ui::ensureChild(overlay, "Popup_ItemDetail");
    rt::ui::place(popup, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*popup, Color::rgb8(0, 0, 0, 150), true);
    // The dark backdrop covers the whole overlay and is itself a button that closes the popup.
    ScreenButton<InventoryUI>(*popup, [](InventoryUI& inventory) { inventory.CancelItemDetailPopup(); });
    BuildMainPanelParts(*DetailPanel(*popup, 0));
    rt::GameObject* second = DetailPanel(*popup, 1);
    BuildSecondPanelParts(*second);
    // The second panel stays hidden until SubDetailItemInfoSet finds a worn item to show in it.
    second->setActive(false);
    // The grade reset panel and the jewel popup open over both panels; closed until their screens
    // open them.
    BuildGradeResetPanel(*popup);
    BuildJewelPopup(*popup);
    // The popup is closed after all its parts are built. TouchEquipedIcon activates it again when
    // it opens a worn item.
    popup->setActive(false);
}

}  // namespace game
