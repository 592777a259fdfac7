// The portal panel's two drop information popups ("ThisDropInfoPopup", "DropInfoPopup") and
// their information box.
#include <algorithm>
#include <string>

#include "demonrealm/real_tower_weapon_drop.h"
#include "dungeon/drop_info_box.h"
#include "dungeon/drop_info_rows.h"
#include "dungeon/dungeon_file_helpers.h"
#include "dungeon/portal_ui.h"
#include "effects/icon_cache_manager.h"
#include "items/item_icon_art.h"
#include "items/item_info.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/player_info.h"
#include "screens/item_grid.h"
#include "hud/localization_manager.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

using rt::Color;
using rt::Vec2;

// The drop multiplier a monster's death rolls with now: the popups show the next kill's chances.
float DropMultiplier() { return RealTowerWeaponDrop::CurrentMultiplier(); }

// The number of slots built for a list and also the most rows FillDropRows can show; drops beyond
// the thirtieth are left out.
constexpr int kRows = 30;
constexpr int kColumns = 6;
using DropInfoBox::kDropCellSide;
// Added to the slot numbers of the lord's column, so one number names both column and slot: 4 is
// the fifth slot of "Unique", 104 the fifth of "Legend". It must stay above the last plain number,
// kRows - 1.
constexpr int kLegendBase = 100;
constexpr Color kDropInfoBackdrop = Color::rgb8(0, 0, 0, 160);
constexpr Color kDropInfoPlate = Color::rgb8(22, 22, 34, 245);
constexpr Color kColumnPlate = Color::rgb8(14, 14, 22, 255);
constexpr Color kRetryPlate = Color::rgb8(40, 110, 150, 255);

// The portal is looked up at each click instead of being captured, so a button holds no pointer to
// it and does nothing when "GameManager" has none.
template <class Action>
void Button(rt::GameObject& go, Action action) {
    go.getOrAddComponent<rt::Button>()->onClick().addListener([&scene = go.scene(), action] {
        if (PortalUI* portal = rt::findComponent<PortalUI>(scene, "GameManager")) action(*portal);
    });
}

// A plated child centred on its parent, with pos counted from the parent's centre. `hits` decides
// whether the plate takes the pointer.
rt::GameObject* Box(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size, Color plate, bool hits) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    rt::ui::plate(*go, plate, hits);
    return go;
}

// The rows "0" to "29" of a list, six a line from the top; row n calls SetItemInfoBox(base + n).
void BuildRows(rt::GameObject& contents, int base) {
    for (int j = 0; j < kRows; ++j) {
        const float x = -320.0f + 128.0f * static_cast<float>(j % kColumns);
        const float y = -70.0f - 140.0f * static_cast<float>(j / kColumns);
        rt::GameObject* row = rt::ui::ensureChild(contents, std::to_string(j));
        rt::ui::place(row, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {x, y}, {kDropCellSide, kDropCellSide});
        // This colour only stands until FillDropRows sets the one of the row's own frame. The
        // plate takes the pointer for the whole slot, which is why the images on top of it have
        // their raycast target off.
        rt::ui::plate(*row, ItemRarityTables::IconBackColor(2), true);
        rt::GameObject* grade = rt::ui::ensureChild(*row, "GradeFrame");
        rt::ui::place(grade, {0.0f, 0.0f}, {1.0f, 1.0f});
        grade->getOrAddComponent<rt::Image>()->setRaycastTarget(false);
        rt::GameObject* item = rt::ui::ensureChild(*grade, "Item");
        rt::ui::place(item, {0.14f, 0.14f}, {0.86f, 0.86f});
        rt::Image* icon = item->getOrAddComponent<rt::Image>();
        icon->setRaycastTarget(false);
        icon->setPreserveAspect(true);
        rt::GameObject* skill = rt::ui::ensureChild(*row, "SkillImg");
        rt::ui::place(skill, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {4.0f, -4.0f}, {30.0f, 30.0f});
        skill->getOrAddComponent<rt::Image>()->setRaycastTarget(false);
        skill->setActive(false);
        rt::ui::panelLabel(*row, "Text", 24.0f, {0.0f, -kDropCellSide / 2.0f - 18.0f}, {124.0f, 34.0f});
        // The number is captured by value, since j is gone by the time of the click.
        Button(*row, [n = base + j](PortalUI& p) { p.SetItemInfoBox(n); });
        // A pointer over the slot shows its box, leaving it hides the box it showed.
        rt::EventTrigger* hover = row->getOrAddComponent<rt::EventTrigger>();
        hover->setListener(rt::EventTriggerType::PointerEnter, [&scene = row->scene(), n = base + j](rt::PointerData&) {
            if (PortalUI* portal = rt::findComponent<PortalUI>(scene, "GameManager")) portal->SetItemInfoBox(n);
        });
        hover->setListener(rt::EventTriggerType::PointerExit, [&scene = row->scene(), n = base + j](rt::PointerData&) {
            // When the pointer has already entered another slot, nowItemInfoBox holds that slot's
            // number, and a late exit from this one must not hide the new box.
            if (PortalUI* portal = rt::findComponent<PortalUI>(scene, "GameManager"); portal && portal->nowItemInfoBox == n)
                portal->SetItemInfoBox(-1);
        });
        // Slots start hidden, and FillDropRows shows as many as there are drops.
        row->setActive(false);
    }
}

// Hangs the list from the top of its column. Both callers then place it again at y = -63, which
// leaves 60 units more for the title line above it.
rt::GameObject* RowList(rt::GameObject& column, Vec2 size) {
    rt::GameObject* contents = rt::ui::ensureChild(column, "Contents");
    rt::ui::place(contents, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -3.0f}, size);
    return contents;
}

void CloseX(rt::GameObject& popup, Vec2 pos, void (*act)(PortalUI&)) {
    rt::GameObject* bt = Box(popup, "Button_Close", pos, {80.0f, 80.0f}, Color::rgb8(90, 40, 40, 255), true);
    Button(*bt, act);
    rt::ui::panelLabel(*bt, "Text", 40.0f, {}, {80.0f, 80.0f})->setText("X");
}

using dungeon_files::MaxFloor;

}  // namespace

// Builds both popups and the box they share, all by ensureChild under fixed names. The methods
// below find the parts again by these names, as in "Popup/DropItems/BossTx", so a renamed part
// silently stops being filled.
void BuildPortalDropPopups(rt::GameObject& panel) {
    // The general popup's button, at the portal popup's top right.
    if (rt::GameObject* popup = panel.find("Popup")) {
        rt::GameObject* bt = Box(*popup, "Button_Info", {-420.0f, 320.0f}, {90.0f, 90.0f}, Color::rgb8(150, 96, 36, 255), true);
        Button(*bt, [](PortalUI& p) { p.ClickDropInfoPopupOn(true); });
        rt::ui::panelLabel(*bt, "Text", 48.0f, {}, {90.0f, 90.0f})->setText("?");
    }

    // The this-tower popup.
    rt::GameObject* thisPopup = rt::ui::ensureChild(panel, "ThisDropInfoPopup");
    rt::ui::place(thisPopup, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*thisPopup, kDropInfoBackdrop, true);
    rt::GameObject* tp = Box(*thisPopup, "Popup", {}, {900.0f, 960.0f}, kDropInfoPlate, true);
    rt::GameObject* items = Box(*tp, "DropItems", {0.0f, 40.0f}, {840.0f, 780.0f}, kColumnPlate, false);
    rt::ui::panelLabel(*items, "BossTx", 38.0f, {0.0f, 350.0f}, {760.0f, 60.0f});
    // Base 0 is enough here because this popup has a single list, which FillDropRows pairs with
    // itemList0.
    BuildRows(*RowList(*items, {840.0f, 700.0f}), 0);
    if (rt::GameObject* contents = items->find("Contents"))
        rt::ui::place(contents, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -63.0f}, {840.0f, 700.0f});
    rt::GameObject* retry = Box(*tp, "RetryBt", {0.0f, -410.0f}, {520.0f, 100.0f}, kRetryPlate, true);
    Button(*retry, [](PortalUI& p) { p.ClickRetryBt(); });
    rt::ui::panelLabel(*retry, "Text", 34.0f, {}, {500.0f, 90.0f});
    CloseX(*tp, {400.0f, -410.0f}, [](PortalUI& p) { p.SetThisDropInfoPopup(false); });
    thisPopup->setActive(false);

    // The general popup: the gatekeeper's and the lord's columns.
    rt::GameObject* general = rt::ui::ensureChild(panel, "DropInfoPopup");
    rt::ui::place(general, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*general, kDropInfoBackdrop, true);
    rt::GameObject* gp = Box(*general, "Popup", {}, {1760.0f, 980.0f}, kDropInfoPlate, true);
    rt::ui::panelLabel(*gp, "TitleTx", 44.0f, {0.0f, 440.0f}, {1400.0f, 70.0f});
    rt::ui::panelLabel(*gp, "ContentsTx", 28.0f, {0.0f, 385.0f}, {1500.0f, 44.0f});
    // One column of the general popup; base is added to its slot numbers and tells SetItemInfoBox
    // which list to read.
    struct Column {
        const char* name;
        const char* title;
        float x;
        int base;
    };
    // At x = -435 and 435 with a width of 840, the columns leave a gap of 30 between them and end
    // at 855 on either side, inside the popup's half width of 880.
    for (const Column& c : {Column{"Unique", "UniqueTx", -435.0f, 0}, Column{"Legend", "LegendTx", 435.0f, kLegendBase}}) {
        rt::GameObject* column = Box(*gp, c.name, {c.x, -30.0f}, {840.0f, 760.0f}, kColumnPlate, false);
        rt::ui::panelLabel(*column, c.title, 34.0f, {0.0f, 345.0f}, {800.0f, 56.0f});
        rt::GameObject* contents = RowList(*column, {840.0f, 690.0f});
        rt::ui::place(contents, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -63.0f}, {840.0f, 690.0f});
        BuildRows(*contents, c.base);
    }
    CloseX(*gp, {820.0f, -448.0f}, [](PortalUI& p) { p.ClickDropInfoPopupOn(false); });
    general->setActive(false);

    DropInfoBox::Build(panel, "ItemInfoBox");
}

// ---------------------------------------------------------------- the rows

void PortalUI::FillDropRows(rt::GameObject* parent, const std::vector<DropInfoRow>& rows, std::vector<int>& list) {
    // The list is built anew along with the slots, because SetItemInfoBox uses a slot's number as
    // the index into it. Entry j must therefore be the item shown in slot j.
    list.clear();
    for (int j = 0; j < kRows; ++j) {
        rt::GameObject* row = parent ? parent->find(std::to_string(j)) : nullptr;
        if (!row) continue;
        // Slots past the last drop are hidden, since they may still show a longer list from an
        // earlier opening.
        if (j >= static_cast<int>(rows.size())) {
            row->setActive(false);
            continue;
        }
        const DropInfoRow& r = rows[static_cast<std::size_t>(j)];
        list.push_back(r.item);
        row->setActive(true);
        if (rt::Image* back = row->getComponent<rt::Image>()) back->setColor(ItemRarityTables::IconBackColor(r.frame));
        if (rt::Image* frame = rt::findComponent<rt::Image>(row, "GradeFrame"))
            frame->setSprite(rt::Art::sprite(ItemFramePath(r.frame)));
        if (rt::Image* icon = rt::findComponent<rt::Image>(row, "GradeFrame/Item"))
            icon->setSprite(IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(r.item)));
        // The skill picture is emptied as well as hidden for a drop without a skill, so the slot
        // does not keep the picture of the item it showed before.
        if (rt::GameObject* skill = row->find("SkillImg")) {
            skill->setActive(r.skillOn);
            if (rt::Image* img = skill->getComponent<rt::Image>())
                img->setSprite(r.skillOn ? IconCacheManager::GetIcon("Images/UI/SkillIcon/WeaponSkill/" +
                                                                      ItemInfo::GetFixedBaseWeaponSkillName(r.item))
                                         : rt::Sprite{});
        }
        if (rt::Text* t = rt::findComponent<rt::Text>(row, "Text")) t->setText(DropInfoRows::ChanceText(r));
    }
}

// Finds the slot by the popup opened last: dropInfoPopupType 1 means the this-tower popup, where
// the number is used as it is. Otherwise 104 leads to "Legend/Contents/4" and 4 to
// "Unique/Contents/4". Null without a panel or such a slot.
rt::GameObject* PortalUI::DropRow(int itemNum) const {
    rt::GameObject* panel = portalPanelObj.get();
    if (!panel) return nullptr;
    if (dropInfoPopupType == 1) return panel->find("ThisDropInfoPopup/Popup/DropItems/Contents/" + std::to_string(itemNum));
    if (itemNum >= kLegendBase)
        return panel->find("DropInfoPopup/Popup/Legend/Contents/" + std::to_string(itemNum - kLegendBase));
    return panel->find("DropInfoPopup/Popup/Unique/Contents/" + std::to_string(itemNum));
}

// ---------------------------------------------------------------- the popups

void PortalUI::SetThisDropInfoPopup(bool on) {
    thisDropInfoPopupOn = on;
    rt::GameObject* panel = portalPanelObj.get();
    rt::GameObject* popup = panel ? panel->find("ThisDropInfoPopup") : nullptr;
    if (!on) {
        // Closing hides the box first and then puts back the tower selection that the opening
        // saved.
        SetItemInfoBox(-1);
        ButtonSound();
        selectTowerType = saveTowerType;
        selectTowerDifficult = saveTowerDifficult;
        if (popup) popup->setActive(false);
        return;
    }
    // DropRow and InfoBoxItemLevel read this type, so it has to be set before a slot can be
    // pointed at.
    dropInfoPopupType = 1;
    itemList0.clear();
    itemList1.clear();
    // InfoBoxItemLevel works on the selected tower, so the selection is switched to the current
    // one while the popup is open. Openings and closings must alternate, because each opening
    // overwrites the saved pair.
    saveTowerType = selectTowerType;
    saveTowerDifficult = selectTowerDifficult;
    selectTowerType = nowTowerInfo.type;
    selectTowerDifficult = nowTowerInfo.difficult;
    itemDifficult = nowTowerInfo.difficult;
    // Tested only after the switch above, so that a closing finds a saved selection to restore
    // even without the popup object.
    if (!popup) return;
    // On the top floor the boss is the tower's lord, on a lower one a gatekeeper; the title and
    // the drop table both follow this one test.
    const bool top = nowTowerInfo.floor >= MaxFloor(nowTowerInfo.type);
    std::string boss = StageManager::StageText(top ? "Owner" : "Gatekeeper");
    boss = StageManager::ReplaceTarget0(boss, StageManager::StageText("Tower") + std::to_string(nowTowerInfo.type));
    if (rt::Text* t = rt::findComponent<rt::Text>(popup, "Popup/DropItems/BossTx")) t->setText(boss);
    rt::GameObject* contents = popup->find("Popup/DropItems/Contents");
    FillDropRows(contents,
                 top ? DropInfoRows::Lord(nowTowerInfo.type, nowTowerInfo.difficult, DropMultiplier())
                     : DropInfoRows::Gatekeeper(nowTowerInfo.type, nowTowerInfo.difficult, DropMultiplier()),
                 itemList0);
    const std::string floor = StageManager::ReplaceTarget0(StageManager::StageText("Floor"), std::to_string(nowTowerInfo.floor));
    if (rt::Text* t = rt::findComponent<rt::Text>(popup, "Popup/RetryBt/Text"))
        t->setText(floor + " - " + LocalizationManager::GetLocalizedString("DeathUI", "Retry"));
    if (rt::GameObject* retry = popup->find("Popup/RetryBt")) {
        // Floors count from 1 and the buttons from 0, so floor 1 takes its colour from
        // floorBts[0]. A floor without a button leaves the retry button's colour as it was.
        const rt::GameObject* floorBt =
            nowTowerInfo.floor >= 1 && nowTowerInfo.floor <= kFloorButtons ? floorBts[static_cast<std::size_t>(nowTowerInfo.floor - 1)].get() : nullptr;
        const rt::Image* floorImg = floorBt ? floorBt->getComponent<rt::Image>() : nullptr;
        if (rt::Image* img = retry->getComponent<rt::Image>(); img && floorImg) img->setColor(floorImg->color());
    }
    // Puts the list back at the height it was built with, in case it was moved while the popup was
    // last open.
    if (contents)
        if (rt::RectTransform* r = rt::rectOf(*contents)) r->setAnchoredPosition({0.0f, -63.0f});
    popup->setActive(true);
}

// Opens or closes the popup for the selected tower. Unlike SetThisDropInfoPopup it leaves the
// selection alone, so closing has nothing to restore.
void PortalUI::ClickDropInfoPopupOn(bool on) {
    clickDropInfoPopupOn = on;
    rt::GameObject* panel = portalPanelObj.get();
    rt::GameObject* popup = panel ? panel->find("DropInfoPopup") : nullptr;
    if (!on) {
        SetItemInfoBox(-1);
        ButtonSound();
        if (popup) popup->setActive(false);
        return;
    }
    // With type 0 DropRow splits the slot numbers at kLegendBase, and InfoBoxItemLevel does not
    // cap the level by the stored one.
    dropInfoPopupType = 0;
    itemList0.clear();
    itemList1.clear();
    if (!popup) return;
    const StageManager* stage = stageManager.get();
    if (rt::Text* t = rt::findComponent<rt::Text>(popup, "Popup/TitleTx"); t && stage)
        t->setText(StageManager::GetDifficultColorTxPortalUI(
            selectTowerDifficult,
            stage->GetTowerName(static_cast<StageManager::TowerType>(selectTowerType), selectTowerDifficult, true)));
    if (rt::Text* t = rt::findComponent<rt::Text>(popup, "Popup/ContentsTx")) t->setText(StageManager::StageText("PortalInfoMain"));
    if (rt::Text* t = rt::findComponent<rt::Text>(popup, "Popup/Unique/UniqueTx")) t->setText(StageManager::StageText("PortalInfoUnique"));
    if (rt::Text* t = rt::findComponent<rt::Text>(popup, "Popup/Legend/LegendTx")) t->setText(StageManager::StageText("PortalInfoLegend"));
    // Read once, so both columns show their chances under the same multiplier.
    const float m = DropMultiplier();
    // The gatekeeper's items go to itemList0 and the lord's to itemList1, the same split
    // SetItemInfoBox makes by slot number.
    FillDropRows(popup->find("Popup/Unique/Contents"), DropInfoRows::Gatekeeper(selectTowerType, itemDifficult, m), itemList0);
    FillDropRows(popup->find("Popup/Legend/Contents"), DropInfoRows::Lord(selectTowerType, itemDifficult, m), itemList1);
    if (SoundEffectManager* sound = rt::findComponent<SoundEffectManager>(scene(), "FxManager", true)) sound->UsePopupOnSound();
    popup->setActive(true);
}

// The level the sample item is shown with. It starts from the tower's top floor, capped by the
// stored high level in the this-tower popup; a lord's drop uses that level, a gatekeeper's one at
// least 1 lower.
int PortalUI::InfoBoxItemLevel(bool legendRow) const {
    const int type = selectTowerType;
    const int dif = selectTowerDifficult;
    int top = StageManager::GetTowerLevel(type, MaxFloor(type), dif);
    if (dropInfoPopupType == 1) top = std::min(top, StoredHighLevel());
    if (legendRow) return MonsterInfo::GetTowerDropItemLevel(top, dif);
    const Tower reach = Reach(StoredHighLevel());
    // True when the selected tower comes before the furthest one reached, ordered by difficulty
    // first and type second. Its drops then count from just below the top, with f = 1.
    const bool before = dif < reach.difficult || (dif == reach.difficult && type < reach.type);
    int f = 1;
    if (!before) {
        // If the selected tower is the one reached, has 10 floors and was climbed to floor 7, f is
        // 3 and the level is taken from top - 3. At floor 9 or 10 the difference is 1 or 0, and f
        // is 1.
        f = MaxFloor(type) - reach.floor;
        if (f < 2) f = 1;
    }
    return MonsterInfo::GetTowerDropItemLevel(top - f, dif);
}

// Shows the box for a slot, or hides it for -1. The number is stored even when there is no box,
// because the pointer-exit listener compares its own slot with it.
void PortalUI::SetItemInfoBox(int itemNum) {
    nowItemInfoBox = itemNum;
    rt::GameObject* panel = portalPanelObj.get();
    rt::GameObject* box = panel ? panel->find("ItemInfoBox") : nullptr;
    if (!box) return;
    const bool legend = itemNum >= kLegendBase;
    const std::vector<int>& list = legend ? itemList1 : itemList0;
    const int index = legend ? itemNum - kLegendBase : itemNum;
    rt::GameObject* row = itemNum >= 0 ? DropRow(itemNum) : nullptr;
    // The negative test comes first, as -1 would otherwise pass the size check as an index. A slot
    // without a listed item hides the box instead of leaving the previous item in it.
    if (itemNum < 0 || index >= static_cast<int>(list.size()) || !row) {
        box->setActive(false);
        return;
    }
    // A temporary item, made only to be described; it is gone when the method returns.
    ItemInfo sample;
    sample.SettingItem(InfoBoxItemLevel(legend), list[static_cast<std::size_t>(index)], 1);
    DropInfoBox::Show(*box, *row, DropInfoBox::Describe(sample, legend ? 3 : 2));
}

// Without a stage manager nothing happens and the popup stays open. Otherwise the popup is closed
// through its own method, which restores the saved selection; nowTowerInfo is not touched by that
// and still names the floor to retry.
void PortalUI::ClickRetryBt() {
    StageManager* stage = stageManager.get();
    if (!stage) return;
    SetThisDropInfoPopup(false);
    PortalPanelOn(false);
    stage->ChangeStage(nowTowerInfo);
    if (PlayerInfo* player = rt::findComponent<PlayerInfo>(scene(), "Player")) player->Resurrection(false);
}

}  // namespace game
