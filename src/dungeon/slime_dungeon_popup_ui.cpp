/*
 * Builds the entry panel of the slime worlds in code and runs it from choosing materials to
 * entering the stage. The Build functions make a tree of named objects, and the popup's methods
 * later find them by path, so names and paths must change together. Buttons look up the popup on
 * "GameManager" when pressed. Picked items sit in slots that are backed up when the picker opens,
 * while virtualConsumedItems counts the units they hold; nothing leaves the bag or storage before
 * EnterDungeon. FirstSetSlimeDungeonNum has to choose the world before the panel can be used to
 * enter.
 */
#include "dungeon/slime_dungeon_popup_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/two_digits.h"
#include "dungeon/drop_info_box.h"
#include "dungeon/dungeon_file_helpers.h"
#include "dungeon/portal_ui.h"
#include "effects/icon_cache_manager.h"
#include "items/inventory_manager.h"
#include "items/item_icon_art.h"
#include "items/item_info.h"
#include "items/storage_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/item_grid.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

using rt::Color;
using rt::Vec2;
using Option = SlimeDungeonPopupUI::PlusDungeonOption;

constexpr Color kEntryBackdrop = Color::rgb8(0, 0, 0, 150);
constexpr Color kEntryPlate = Color::rgb8(20, 34, 24, 240);
constexpr Color kEntrySectionPlate = Color::rgb8(12, 22, 16, 255);
constexpr Color kEnterPlate = Color::rgb8(60, 150, 70, 255);
constexpr Color kClosePlate = Color::rgb8(70, 70, 84, 255);
// The background of an empty slot.
constexpr Color kNoneColor{0.09433961f, 0.08427519f, 0.04657647f, 1.0f};
// The two tints colour the pictures of worlds with an even type number. Two neighbouring worlds
// share background and monster sprites, and the tint tells them apart.
constexpr Color kEvenBackTint{0.6823899f, 0.7470882f, 1.0f, 1.0f};
constexpr Color kEvenMonsterTint{0.6194968f, 0.6773995f, 1.0f, 1.0f};
// Used when a slot is built and again when DrawSlot empties it, so both states look the same.
constexpr const char* kEmptyFrame = "Images/UI/ItemFrameYellow";
constexpr float kSlotSide = 150.0f;
using DropInfoBox::kDropCellSide;
// Side of a picker cell. The template and the scrolling grid both take it, so the cells and their
// spacing stay in step.
constexpr float kPickerCell = 124.0f;

// Unscoped on purpose of use: the values convert to the plain int that Sound takes.
enum SoundKind { kButton, kError, kPopup };

// The test is a numeric range, so the SlimeWorld enumerators must stay consecutive, with nothing
// else between the first and the last.
bool IsSlimeWorld(int type) {
    return type >= static_cast<int>(StageManager::OtherWorldType::SlimeWorld00) &&
           type <= static_cast<int>(StageManager::OtherWorldType::SlimeWorld09);
}

// These names are parts of text keys: SetSlotOption puts "Slime" in front, so Exp reads the text
// "SlimeExp". Renaming one here needs a matching key in the texts.
const char* OptionName(Option o) {
    switch (o) {
        case Option::Exp: return "Exp";
        case Option::Gold: return "Gold";
        case Option::Drop: return "Drop";
        case Option::Time: return "Time";
        case Option::Zirl: return "Zirl";
        default: return "";
    }
}

// A null root, a missing path and a missing Image all give null, so callers can chain lookups and
// test just the result.
rt::Image* ImageAt(rt::GameObject* root, std::string_view path) {
    rt::GameObject* go = root ? root->find(path) : nullptr;
    return go ? go->getComponent<rt::Image>() : nullptr;
}

using dungeon_files::TextAt;

// Calls setActive only on a real change, which spares redraws the repeated activation of objects
// already in the right state. Null is accepted, so a find result can be passed straight in.
void SetShown(rt::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

// A button that calls `action` on the entry panel of "GameManager", looked up when pressed.
template <class Action>
void PopupButton(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size, Color plate,
                 std::string_view textKey, Action action) {
    rt::GameObject* bt = rt::ui::ensureChild(parent, name);
    rt::ui::place(bt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    rt::ui::plate(*bt, plate, true);
    rt::Button* b = bt->getOrAddComponent<rt::Button>();
    // The listener keeps the scene and a copy of the action, not a popup pointer. If the popup is
    // gone when the button is pressed, the press does nothing.
    b->onClick().addListener([&scene = bt->scene(), action] {
        if (SlimeDungeonPopupUI* popup = rt::findComponent<SlimeDungeonPopupUI>(scene, "GameManager")) action(*popup);
    });
    // An empty key leaves the button without a label. Otherwise the label is 20 narrower and 10
    // lower than the plate: a 300 by 100 button gets a 280 by 90 text.
    if (!textKey.empty())
        rt::ui::panelLabel(*bt, "Text", 34.0f, {}, {size.x - 20.0f, size.y - 10.0f})->setText(StageManager::StageText(textKey));
}

void PauseMusic(rt::Scene& scene, bool paused) {
    if (auto* music = rt::findComponent<BackgroundMusicManager>(scene, BackgroundMusicManager::kHostName, true))
        music->SetPauseAudio(paused);
}

// A slot: an image with "GradeFrame" holding "ItemIcon" and the empty mark "Icon".
rt::GameObject* BuildSlot(rt::GameObject& parent, std::string_view name, Vec2 pos, float side) {
    // Used for the panel's slots and the picker's bottom row alike, which is why one DrawSlot can
    // draw both through the same child names.
    rt::GameObject* slot = rt::ui::ensureChild(parent, name);
    rt::ui::place(slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {side, side});
    rt::ui::plate(*slot, kNoneColor, true);
    rt::GameObject* grade = rt::ui::ensureChild(*slot, "GradeFrame");
    rt::ui::place(grade, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Image* frame = grade->getOrAddComponent<rt::Image>();
    // The frame and the icons covering the slot take no raycasts, so a tap reaches the Button that
    // the caller puts on the slot itself.
    frame->setRaycastTarget(false);
    frame->setSprite(rt::Art::sprite(kEmptyFrame));
    // Both icons fill the same inner area, 16 to 84 percent of the frame. They never need to be
    // seen together: DrawSlot shows one and hides the other.
    for (const char* part : {"ItemIcon", "Icon"}) {
        rt::GameObject* icon = rt::ui::ensureChild(*grade, part);
        rt::ui::place(icon, {0.16f, 0.16f}, {0.84f, 0.84f});
        rt::Image* img = icon->getOrAddComponent<rt::Image>();
        img->setRaycastTarget(false);
        img->setPreserveAspect(true);
    }
    // The empty mark: a plus sign.
    if (rt::Image* mark = ImageAt(grade, "Icon")) mark->setSprite(rt::Art::sprite("Images/UI/PlusIcon"));
    // A new slot starts empty, with the plus sign showing.
    SetShown(grade->find("ItemIcon"), false);
    return slot;
}

rt::GameObject* Section(rt::GameObject& parent, std::string_view name, Vec2 pos, Vec2 size) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    rt::ui::plate(*go, kEntrySectionPlate, true);
    return go;
}

// Anchors at the parent's two opposite corners make the child follow the parent's size.
rt::GameObject* Fill(rt::GameObject& parent, std::string_view name) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.0f, 0.0f}, {1.0f, 1.0f});
    return go;
}

// Makes the picture objects without sprites; BuildPreview fills them by the paths
// "Popup/WorldImg/Background", "MonN/Img" and "Boss/Img" once the world is known.
void BuildPreviewArt(rt::GameObject& popup) {
    rt::GameObject* world = Section(popup, "WorldImg", {0.0f, 140.0f}, {1040.0f, 330.0f});
    rt::GameObject* back = Fill(*world, "Background");
    back->getOrAddComponent<rt::Image>()->setRaycastTarget(false);
    const float xs[] = {-360.0f, -180.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        rt::GameObject* mon = rt::ui::ensureChild(*world, "Mon" + std::to_string(i));
        rt::ui::place(mon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {xs[i], -40.0f}, {150.0f, 150.0f});
        rt::Image* img = Fill(*mon, "Img")->getOrAddComponent<rt::Image>();
        img->setRaycastTarget(false);
        img->setPreserveAspect(true);
    }
    rt::GameObject* boss = rt::ui::ensureChild(*world, "Boss");
    rt::ui::place(boss, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 0.0f}, {260.0f, 260.0f});
    rt::Image* img = Fill(*boss, "Img")->getOrAddComponent<rt::Image>();
    img->setRaycastTarget(false);
    img->setPreserveAspect(true);
}

void BuildDropSection(rt::GameObject& panel) {
    rt::GameObject* drop = Section(panel, "DropItemPopup", {600.0f, 0.0f}, {640.0f, 960.0f});
    rt::ui::panelLabel(*drop, "TitleTx", 36.0f, {0.0f, 440.0f}, {600.0f, 60.0f})
        ->setText(StageManager::StageText("SlimeDropTitle"));
    rt::GameObject* outer = rt::ui::ensureChild(*drop, "Contents");
    rt::ui::place(outer, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -30.0f}, {0.0f, -60.0f});
    rt::GameObject* rows = Fill(*outer, "Contents");
    constexpr int kColumns = 6;
    // All rows are made once, hidden, and reused. BuildDropList shows as many as the world has
    // drops, so a list longer than maxDropItemListNum is cut at that number.
    for (int j = 0; j < SlimeDungeonPopupUI::maxDropItemListNum; ++j) {
        // Rows run left to right, six to a line. For j = 7 the column is 1 and the line is 1,
        // which gives x = -260 + 104 = -156 and y = 350 - 140 = 210.
        const float x = -260.0f + 104.0f * static_cast<float>(j % kColumns);
        const float y = 350.0f - 140.0f * static_cast<float>(j / kColumns);
        rt::GameObject* row = rt::ui::ensureChild(*rows, std::to_string(j));
        rt::ui::place(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {kDropCellSide, kDropCellSide});
        BuildDropCellParts(*row, kDropCellSide);
        // The row number is captured by value. It indexes dropItemList at the time of the press,
        // so the listener stays valid when the list is rebuilt for another world.
        row->getOrAddComponent<rt::Button>()->onClick().addListener([&scene = row->scene(), j] {
            if (auto* popup = rt::findComponent<SlimeDungeonPopupUI>(scene, "GameManager")) popup->SetItemInfoBox(j);
        });
        // A pointer (or the keys' cursor) over the row shows its box, leaving it hides the box.
        rt::EventTrigger* hover = row->getOrAddComponent<rt::EventTrigger>();
        hover->setListener(rt::EventTriggerType::PointerEnter, [&scene = row->scene(), j](rt::PointerData&) {
            if (auto* popup = rt::findComponent<SlimeDungeonPopupUI>(scene, "GameManager")) popup->SetItemInfoBox(j);
        });
        // Row -1 is outside the list, and SetItemInfoBox(int) answers an outside row by hiding the
        // box.
        hover->setListener(rt::EventTriggerType::PointerExit, [&scene = row->scene()](rt::PointerData&) {
            if (auto* popup = rt::findComponent<SlimeDungeonPopupUI>(scene, "GameManager")) popup->SetItemInfoBox(-1);
        });
        row->setActive(false);
    }
}

// Builds the material picker as a full-size layer within the panel: the grid, the bottom row of
// slots, and the confirm and cancel buttons. The grid's cells are not made here but by the Rebuild
// in InventoryPopupOn.
void BuildPicker(rt::GameObject& panel) {
    rt::GameObject* picker = Fill(panel, "PopupInventory");
    rt::ui::plate(*picker, kEntryBackdrop, true);
    rt::GameObject* popup = rt::ui::ensureChild(*picker, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1300.0f, 960.0f});
    rt::ui::plate(*popup, kEntryPlate, true);
    rt::GameObject* inner = Fill(*popup, "Panel");
    rt::ui::panelLabel(*inner, "TitleTx", 38.0f, {0.0f, 440.0f}, {1200.0f, 60.0f})
        ->setText(StageManager::StageText("SlimePickerTitle"));
    rt::GameObject* scroll = BuildItemGridScroll(*inner, kPickerCell, 26.0f, 8);
    rt::ui::place(scroll, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 90.0f}, {1220.0f, 580.0f});
    if (rt::ScrollRect* view = scroll->getComponent<rt::ScrollRect>()) {
        // A scroll that moves the grid hides the information box of a touched cell.
        view->onValueChanged().addListener([&scene = scroll->scene()](rt::Vec2 position) {
            if (auto* p = rt::findComponent<SlimeDungeonPopupUI>(scene, "GameManager")) p->OnInventoryScroll(position.y);
        });
    }
    const float xs[] = {-300.0f, -100.0f, 100.0f, 300.0f};
    for (int i = 0; i < SlimeDungeonPopupUI::selectedSlotMaxNum; ++i) {
        // The shift of -180 moves the row left to x = -480, -280, -80 and 120. The last slot ends
        // at 190, clear of the buttons, whose left edge is at 310.
        rt::GameObject* slot = BuildSlot(*inner, std::to_string(i), {xs[i] - 180.0f, -330.0f}, 140.0f);
        slot->getOrAddComponent<rt::Button>()->onClick().addListener([&scene = slot->scene(), i] {
            if (auto* p = rt::findComponent<SlimeDungeonPopupUI>(scene, "GameManager")) p->ClickInvenBottomSlot(i);
        });
    }
    PopupButton(*inner, "ConfirmBt", {440.0f, -290.0f}, {260.0f, 90.0f}, kEnterPlate, "SlimeConfirmBt",
                [](SlimeDungeonPopupUI& p) { p.ClickConfirmSelection(); });
    PopupButton(*inner, "CancelBt", {440.0f, -395.0f}, {260.0f, 90.0f}, kClosePlate, "Cancel",
                [](SlimeDungeonPopupUI& p) { p.ClickCancelSelection(); });
    picker->setActive(false);
}

}  // namespace

// ---------------------------------------------------------------- the widgets

void RegisterSlimePickerTemplate() {
    // Registration happens from two places, the panel's build and each opening of the picker, so a
    // second call must do nothing.
    if (rt::Scene::hasTemplate(SlimeDungeonPopupUI::kPickerTemplate)) return;
    rt::Scene::registerTemplate(SlimeDungeonPopupUI::kPickerTemplate, [](rt::GameObject& root) {
        BuildItemCellParts(root, kPickerCell);
        // The storage page badge, top left.
        rt::GameObject* storage = rt::ui::ensureChild(root, "Storage");
        rt::ui::place(storage, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {4.0f, -4.0f}, {40.0f, 40.0f});
        rt::ui::plate(*storage, Color::rgb8(70, 110, 200, 255), false);
        rt::ui::panelLabel(*storage, "Text", 26.0f, {}, {40.0f, 40.0f});
        // Hidden by default; DrawCell shows the badge for entries that come from storage.
        storage->setActive(false);
        BuildItemCellFocusFrame(root);
        // "Num" hangs under the focus frame, so hiding the frame also hides the number of reserved
        // units. BuildItemCellFocusFrame has to run first, or there is no "Focus" to attach it to.
        if (rt::GameObject* focus = root.find("Focus")) {
            rt::GameObject* num = rt::ui::ensureChild(*focus, "Num");
            rt::ui::place(num, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-4.0f, -4.0f}, {44.0f, 40.0f});
            rt::ui::plate(*num, Color::rgb8(200, 60, 60, 255), false);
            rt::ui::panelLabel(*num, "Text", 26.0f, {}, {44.0f, 40.0f});
            num->setActive(false);
        }
        root.addComponent<ItemIconInSlimeItemUI>();
        // The listener belongs to this cell and asks it for its ItemIconInSlimeItemUI at the
        // press, so a cell without one ignores the touch.
        root.addComponent<rt::Button>()->onClick().addListener([&root] {
            if (auto* cell = root.getComponent<ItemIconInSlimeItemUI>()) cell->TouchIcon();
        });
    });
}

// The cell holds no selection state. It hands its number to the popup, which checks the number
// against its current list.
void ItemIconInSlimeItemUI::TouchIcon() {
    if (auto* popup = rt::findComponent<SlimeDungeonPopupUI>(scene(), "GameManager")) popup->TouchIcon(thisNum);
}

// Builds the whole panel under the canvas and leaves it hidden. Panel() calls this when the canvas
// has no child of that name, so the finished tree is reused by later openings.
void BuildSlimeDungeonPopup(rt::GameObject& canvas) {
    RegisterSlimePickerTemplate();
    rt::GameObject* panel = rt::ui::ensureChild(canvas, SlimeDungeonPopupUI::kPanelName);
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kEntryBackdrop, true);  // a modal: the HUD below takes no taps
    rt::GameObject* popup = rt::ui::ensureChild(*panel, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-350.0f, 0.0f}, {1120.0f, 960.0f});
    rt::ui::plate(*popup, kEntryPlate, true);
    // The title and the difficulty stay without text here, because the world is not known yet;
    // ShowTexts writes them at each opening.
    rt::ui::panelLabel(*popup, "TitleTx", 52.0f, {0.0f, 420.0f}, {1000.0f, 80.0f});
    rt::ui::panelLabel(*popup, "DifficultyTx", 34.0f, {0.0f, 350.0f}, {1000.0f, 50.0f});
    BuildPreviewArt(*popup);
    // Centres are 180 apart and a slot is 150 wide, which leaves a gap of 30. The array needs one
    // value for every slot up to selectedSlotMaxNum.
    const float xs[] = {-270.0f, -90.0f, 90.0f, 270.0f};
    for (int i = 0; i < SlimeDungeonPopupUI::selectedSlotMaxNum; ++i) {
        rt::GameObject* slot = BuildSlot(*popup, std::to_string(i), {xs[i], -125.0f}, kSlotSide);
        slot->getOrAddComponent<rt::Button>()->onClick().addListener([&scene = slot->scene(), i] {
            if (auto* p = rt::findComponent<SlimeDungeonPopupUI>(scene, "GameManager")) p->ClickOptionItemButton(i);
        });
    }
    // The enter button, in the popup's menu row.
    rt::GameObject* menu = rt::ui::ensureChild(*popup, "MenuButtons");
    rt::ui::place(menu, {0.0f, 0.0f}, {1.0f, 1.0f});
    PopupButton(*menu, "MoveBt", {-170.0f, -400.0f}, {300.0f, 100.0f}, kEnterPlate, "SlimeEnterBt",
                [](SlimeDungeonPopupUI& p) { p.EnterDungeon(); });
    PopupButton(*popup, "Button_Close", {170.0f, -400.0f}, {300.0f, 100.0f}, kClosePlate, "SlimeCloseBt",
                [](SlimeDungeonPopupUI& p) { p.SetSlimeDungeonPopup(false); });
    // The option lines of the filled slots, between the slots and the buttons.
    rt::GameObject* options = rt::ui::ensureChild(*panel, "SlotOptionPopup");
    rt::ui::place(options, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-350.0f, -265.0f}, {1040.0f, 100.0f});
    rt::ui::plate(*options, kEntrySectionPlate, false);
    // The doubled "Contents" is part of the path that SetSlotOption searches.
    rt::GameObject* lines = Fill(*Fill(*options, "Contents"), "Contents");
    for (int i = 0; i < SlimeDungeonPopupUI::selectedSlotMaxNum; ++i) {
        rt::GameObject* line = rt::ui::ensureChild(*lines, "Option" + std::to_string(i));
        // Two columns, two lines: slot 0 lies at (-260, 24) and slot 3 at (260, -24).
        rt::ui::place(line, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                      {-260.0f + 520.0f * static_cast<float>(i % 2), 24.0f - 48.0f * static_cast<float>(i / 2)},
                      {500.0f, 46.0f});
        rt::ui::panelLabel(*line, "Text", 28.0f, {}, {500.0f, 46.0f});
        line->setActive(false);
    }
    options->setActive(false);
    BuildDropSection(*panel);
    BuildPicker(*panel);
    DropInfoBox::Build(*panel, "ItemInfoBox");
    panel->setActive(false);
}

// ---------------------------------------------------------------- the option values

bool SlimeDungeonPopupUI::IsSlimeJellyItem(int id) {
    // The ranges also hold ids whose last digit is 5 to 9, such as 12805. They pass here, so
    // storage offers them, but JellyTierAndKind refuses them and they count as plain materials.
    return (id >= 12800 && id <= 12824) || (id >= 13800 && id <= 13814);
}

namespace {

// The jelly's tier (0 to 4) and kind digit (0 Exp, 1 Gold, 2 Drop, 3 Zirl, 4 Time); false for
// any other item.
bool JellyTierAndKind(const ItemInfo& item, int& tier, int& kind) {
    const int id = item.id();
    // The item type is checked as well as the id, so an item that is not a Material is never
    // valued as a jelly.
    if (item.itemType != ItemInfo::ItemType::Material || !SlimeDungeonPopupUI::IsSlimeJellyItem(id)) return false;
    kind = id % 10;
    // Without this refusal a last digit of 5 to 9 would index past the five kinds in kKinds and
    // kValues.
    if (kind > 4) return false;
    // The first id block gives tiers 0 to 2, the second tiers 3 and 4. Id 12813 gives tier 10 / 10
    // = 1 or, in full, (12813 - 12800) / 10 = 1 with kind 3; id 13811 gives 3 + 1 = 4 with kind 1.
    tier = id < 13000 ? (id - 12800) / 10 : 3 + (id - 13800) / 10;
    return true;
}

}  // namespace

// Anything that is not a jelly strengthens Exp. The order of kKinds follows the id's last digit,
// in which Zirl comes before Time, and must not be sorted to match the enum.
Option SlimeDungeonPopupUI::GetPlusValueType(const ItemInfo& item) {
    int tier = 0, kind = 0;
    if (!JellyTierAndKind(item, tier, kind)) return Option::Exp;
    static constexpr Option kKinds[] = {Option::Exp, Option::Gold, Option::Drop, Option::Zirl, Option::Time};
    return kKinds[kind];
}

// A jelly's value comes from its tier and kind, a plain material's from its rarity. The two
// branches must agree with GetPlusValueType, which counts the plain ones as Exp.
int SlimeDungeonPopupUI::GetPlusValue(const ItemInfo& item) {
    int tier = 0, kind = 0;
    if (!JellyTierAndKind(item, tier, kind)) {
        switch (item.ThisItemRarity()) {
            case 0: return 3;
            case 1: return 6;
            case 2: return 10;
            case 3: return 15;
            // A rarity outside 0 to 3 is worth 5, less than rarity 1.
            default: return 5;
        }
    }
    // Rows are tiers, columns are kinds in the order Exp, Gold, Drop, Zirl, Time. Id 12813 reads
    // row 1, column 3: Zirl 2. Id 13804 reads row 3, column 4: Time 40.
    static constexpr int kValues[5][5] = {{10, 10, 5, 1, 10},
                                          {20, 20, 10, 2, 15},
                                          {40, 40, 20, 3, 25},
                                          {80, 80, 40, 4, 40},
                                          {160, 160, 60, 5, 60}};
    return kValues[tier][kind];
}

// True means the total still fits, and a total equal to the limit passes. Gold shares the limit of
// Exp and Drop that of Time; an unknown option never fits.
bool SlimeDungeonPopupUI::CheckOverValue(PlusDungeonOption option, int total) {
    switch (option) {
        case Option::Exp:
        case Option::Gold: return total <= 4 * expMax;
        case Option::Drop:
        case Option::Time: return total <= 4 * timeMax;
        case Option::Zirl: return total <= 4 * zirlMax;
        default: return false;
    }
}

// Adds up the slots of one option. With jelly 12800 and a plain material of rarity 2 in the slots,
// Exp is 10 + 10 = 20 and the other options are 0.
int SlimeDungeonPopupUI::GetAmountOptionValue(PlusDungeonOption option) const {
    int sum = 0;
    for (const auto& item : selectedSlotItemInfos)
        if (item && GetPlusValueType(*item) == option) sum += GetPlusValue(*item);
    return sum;
}

// Returns the totals that EnterDungeon stored at the last entry, not those of the slots being
// filled now; GetAmountOptionValue gives the latter.
int SlimeDungeonPopupUI::GetPlusDungeonOption(PlusDungeonOption option) const {
    switch (option) {
        case PlusDungeonOption::Exp: return expPer;
        case PlusDungeonOption::Gold: return goldPer;
        case PlusDungeonOption::Drop: return dropPer;
        case PlusDungeonOption::Time: return timeNum;
        case PlusDungeonOption::Zirl: return zirlLv;
        default: return 0;
    }
}

// ---------------------------------------------------------------- the panel

SlimeDungeonPopupUI::SlimeDungeonPopupUI() : grid(std::make_unique<ItemGrid>()) {}

// Defined here because the unique_ptr needs the complete ItemGrid type to destroy it, and
// item_grid.h is included in this source.
SlimeDungeonPopupUI::~SlimeDungeonPopupUI() = default;

void SlimeDungeonPopupUI::awake() { stageManager = gameObject().getComponent<StageManager>(); }

// Bag and storage are looked up on the popup's own object at each call and may be null, so callers
// test the result.
InventoryManager* SlimeDungeonPopupUI::Bag() const { return gameObject().getComponent<InventoryManager>(); }
StorageManager* SlimeDungeonPopupUI::Storage() const { return gameObject().getComponent<StorageManager>(); }

void SlimeDungeonPopupUI::Sound(int kind) {
    SoundEffectManager* fx = rt::findComponent<SoundEffectManager>(scene(), "FxManager", true);
    if (!fx) return;
    if (kind == kError) fx->UseErrorSound();
    else if (kind == kPopup) fx->UsePopupOnSound();
    else fx->UseButtonSound();
}

// Finds or builds the panel at the first need and remembers it. Returns null when the scene has no
// "Canvas". Methods that merely redraw use the panel member directly, so they never cause a build.
rt::GameObject* SlimeDungeonPopupUI::Panel() {
    if (!panel) {
        rt::GameObject* canvas = scene().findIncludingInactive("Canvas");
        if (!canvas) return nullptr;
        if (!canvas->find(kPanelName)) BuildSlimeDungeonPopup(*canvas);
        panel = canvas->find(kPanelName);
    }
    return panel.get();
}

// Chooses the world and permits one entry. EnterDungeon takes the permission back, so the next
// entry needs another call.
void SlimeDungeonPopupUI::FirstSetSlimeDungeonNum(StageManager::OtherWorld world) {
    otherWorld = world;
    setAndEnterOk = true;
}

// Opening stops time and music and starts with empty slots; closing undoes the stop but leaves the
// slots filled. EnterDungeon depends on that, as it reads the option totals after closing the
// panel.
void SlimeDungeonPopupUI::SetSlimeDungeonPopup(bool on) {
    if (otherWorld.type == static_cast<int>(StageManager::OtherWorldType::None)) return;
    panelOn = on;
    rt::GameObject* p = Panel();
    if (on) {
        TutorialManager::Raise(TutorialEvent::SlimePopupOpened);
        PauseMusic(scene(), true);
        rt::Time::setTimeScale(0.0f);
        // The boss variant and the pictures are renewed when the world type differs from the last
        // one shown. Reopening the same type keeps the same boss, so it cannot be rerolled by
        // closing and opening the panel.
        if (nowSetSlimeUI != otherWorld.type) {
            nowSetSlimeUI = otherWorld.type;
            dungeonBossType = bossDraws.rangeInt(0, 4) > 2 ? 1 : 0;
            if (p) BuildPreview(*p);
        }
        if (p) ShowTexts(*p);
        ClearSlots();
        // The reservations count units held by slots, so they must be emptied together with the
        // slots. Otherwise the picker would list fewer free units than there are.
        virtualConsumedItems.clear();
        if (p) {
            // Must follow ClearSlots, since it draws what the slots hold.
            DrawPanelSlots();
            SetShown(p->find("SlotOptionPopup"), false);
        }
    } else {
        PauseMusic(scene(), false);
        rt::Time::setTimeScale(1.0f);
        // Hides an open picker directly instead of through InventoryPopupOn(false), so no backup
        // is restored and no button sound is played; the slots are cleared at the next opening
        // anyway.
        if (inventoryPopupOn) {
            inventoryPopupOn = false;
            if (p) SetShown(p->find("PopupInventory"), false);
        }
        HideInfoBox();
    }
    if (p) p->setActive(on);
}

void SlimeDungeonPopupUI::ShowTexts(rt::GameObject& p) {
    if (auto* title = TextAt(&p, "Popup/TitleTx"))
        title->setText(StageManager::StageText(StageManager::OtherWorldTypeName(otherWorld.type)));
    if (auto* dif = TextAt(&p, "Popup/DifficultyTx")) dif->setText(StageManager::GetDifficultString(otherWorld.difficult));
}

void SlimeDungeonPopupUI::BuildPreview(rt::GameObject& p) {
    const int type = otherWorld.type;
    // Two worlds share one art set, but each has its own boss picture. Type 13 gives set (13 - 11)
    // / 2 = 1 and boss 2 untinted; type 14 gives set 3 / 2 = 1 again and boss 3, tinted as an even
    // type.
    const std::string a = TwoDigits((type - 11) / 2);
    const std::string b = TwoDigits(type - 11);
    const bool even = type % 2 == 0;
    if (rt::Image* back = ImageAt(&p, "Popup/WorldImg/Background")) {
        back->setSprite(rt::Art::sprite("Images/UI/SlimeUI/SlimeBack" + a));
        back->setColor(even ? kEvenBackTint : Color::white());
    }
    for (int i = 0; i < 3; ++i) {
        if (rt::Image* mon = ImageAt(&p, "Popup/WorldImg/Mon" + std::to_string(i) + "/Img")) {
            mon->setSprite(rt::Art::sprite("Images/UI/SlimeUI/Slime" + a + TwoDigits(i)));
            mon->setColor(even ? kEvenMonsterTint : Color::white());
        }
    }
    if (rt::Image* boss = ImageAt(&p, "Popup/WorldImg/Boss/Img")) {
        // The second number is the variant drawn in SetSlimeDungeonPopup, so it must be set before
        // the preview is built.
        boss->setSprite(rt::Art::sprite("Images/UI/SlimeUI/SlimeBoss" + b + TwoDigits(dungeonBossType)));
        boss->setColor(even ? kEvenMonsterTint : Color::white());
    }
    BuildDropList(p);
}

void SlimeDungeonPopupUI::BuildDropList(rt::GameObject& p) {
    // Cleared first, so a world without a drop table does not keep the rows of the world before
    // it.
    dropItemList.clear();
    if (const MonsterDropItemInfo* info = gameObject().getComponent<MonsterDropItemInfo>()) {
        if (auto list = info->GetDropItemList(otherWorld.type, otherWorld.difficult)) dropItemList = std::move(*list);
    }
    rt::GameObject* section = p.find("DropItemPopup");
    // Without drops the whole section is hidden, and its rows need no update because they cannot
    // be seen.
    if (dropItemList.empty()) {
        Sound(kButton);
        SetShown(section, false);
        return;
    }
    SetShown(section, true);
    rt::GameObject* rows = section ? section->find("Contents/Contents") : nullptr;
    for (int j = 0; j < maxDropItemListNum; ++j) {
        rt::GameObject* row = rows ? rows->find(std::to_string(j)) : nullptr;
        if (!row) continue;
        if (j >= static_cast<int>(dropItemList.size())) {
            SetShown(row, false);
            continue;
        }
        const MonsterDropItemInfo::MonsterDropItem& d = dropItemList[static_cast<std::size_t>(j)];
        SetShown(row, true);
        // The rarity comes from the item id and is clamped before it picks the back colour and the
        // frame.
        const int rarity = ItemRarityTables::ClampRarity(ItemInfo::ItemRarity(d.item.id()));
        if (rt::Image* back = row->getComponent<rt::Image>()) back->setColor(ItemRarityTables::IconBackColor(rarity));
        if (rt::Image* frame = ImageAt(row, "GradeFrame")) frame->setSprite(rt::Art::sprite(ItemFramePath(rarity)));
        if (rt::Image* icon = ImageAt(row, "GradeFrame/ItemIcon"))
            icon->setSprite(IconCacheManager::GetIcon("Images/" + ItemInfo::GetItemPath(d.item.id())));
        const bool weapon = d.item.equipType == ItemInfo::EquipmentType::Weapon;
        rt::GameObject* skill = row->find("SkillImg");
        // Rows are reused between worlds, so a row that held a weapon must hide its skill picture,
        // and lose its sprite below, when it now holds something else.
        SetShown(skill, weapon);
        if (rt::Image* img = ImageAt(row, "SkillImg"))
            img->setSprite(weapon ? IconCacheManager::GetIcon("Images/UI/SkillIcon/WeaponSkill/" +
                                                               ItemInfo::GetFixedBaseWeaponSkillName(d.item.id()))
                                  : rt::Sprite{});
        if (rt::Text* per = TextAt(row, "PerTx")) per->setText(DropInfoBox::SlimeRowChance(d.perMul100, d.accumPerOn));
    }
}

void SlimeDungeonPopupUI::ClearSlots() {
    for (int i = 0; i < selectedSlotMaxNum; ++i) {
        selectedSlotItemInfos[static_cast<std::size_t>(i)].reset();
        selectedSlotSources[static_cast<std::size_t>(i)] = ItemSource{};
    }
}

// ---------------------------------------------------------------- the slots' look

void SlimeDungeonPopupUI::DrawSlot(rt::GameObject* slot, int n) {
    // Callers pass the result of a path lookup, which is null while the panel does not exist.
    if (!slot) return;
    const std::shared_ptr<ItemInfo>& item = selectedSlotItemInfos[static_cast<std::size_t>(n)];
    rt::Image* back = slot->getComponent<rt::Image>();
    rt::Image* frame = ImageAt(slot, "GradeFrame");
    if (item) {
        const int rarity = ItemRarityTables::ClampRarity(item->ThisItemRarity());
        if (back) back->setColor(ItemRarityTables::IconBackColor(rarity));
        if (frame) frame->setSprite(rt::Art::sprite(ItemFramePath(rarity)));
        if (rt::Image* icon = ImageAt(slot, "GradeFrame/ItemIcon"))
            icon->setSprite(IconCacheManager::GetIcon("Images/" + item->GetItemPath()));
    } else {
        // The same object is redrawn after an item is taken out, so the colour and frame of the
        // old rarity must be put back to the empty look.
        if (back) back->setColor(kNoneColor);
        if (frame) frame->setSprite(rt::Art::sprite(kEmptyFrame));
    }
    SetShown(slot->find("GradeFrame/ItemIcon"), item != nullptr);
    SetShown(slot->find("GradeFrame/Icon"), item == nullptr);
}

// Draws the picker's row, which follows each pick at once. The panel's own slots wait for
// DrawPanelSlots.
void SlimeDungeonPopupUI::DrawBottomSlots() {
    rt::GameObject* p = panel.get();
    for (int i = 0; i < selectedSlotMaxNum; ++i)
        DrawSlot(p ? p->find("PopupInventory/Popup/Panel/" + std::to_string(i)) : nullptr, i);
}

// Called when the panel opens and when a selection is confirmed, so a cancelled selection never
// reaches the panel's slots.
void SlimeDungeonPopupUI::DrawPanelSlots() {
    rt::GameObject* p = panel.get();
    for (int i = 0; i < selectedSlotMaxNum; ++i) {
        DrawSlot(p ? p->find("Popup/" + std::to_string(i)) : nullptr, i);
        SetSlotOption(i);
    }
}

void SlimeDungeonPopupUI::SetSlotOption(int slot) {
    rt::GameObject* p = panel.get();
    rt::GameObject* line = p ? p->find("SlotOptionPopup/Contents/Contents/Option" + std::to_string(slot)) : nullptr;
    if (!line) return;
    const std::shared_ptr<ItemInfo>& item = selectedSlotItemInfos[static_cast<std::size_t>(slot)];
    SetShown(line, item != nullptr);
    if (!item) return;
    std::string text = StageManager::StageText(std::string("Slime") + OptionName(GetPlusValueType(*item)));
    const std::string value = std::to_string(GetPlusValue(*item));
    // "{TARGET}" has 8 characters. The search goes on behind the inserted value, so every mark is
    // replaced and the inserted text is not searched again.
    for (std::size_t at = text.find("{TARGET}"); at != std::string::npos; at = text.find("{TARGET}", at + value.size()))
        text.replace(at, 8, value);
    if (rt::Text* t = TextAt(line, "Text")) t->setText(text);
}

// ---------------------------------------------------------------- the picker

int SlimeDungeonPopupUI::UnitsOf(const ItemInfo& item) { return InventoryManager::GetEntryCount(item); }

// Number of slots holding this very object while a selection is under way. The key is the pointer,
// so two separate stacks of the same item are counted apart; the slots' shared pointers keep the
// keyed objects alive.
int SlimeDungeonPopupUI::ReservedOf(const ItemInfo* item) const {
    const auto it = virtualConsumedItems.find(item);
    return it == virtualConsumedItems.end() ? 0 : it->second;
}

// Turns a stored position back into the item that lies there now. Every index is checked, since
// bag and storage may have changed since the list was made; a position that no longer exists gives
// null.
std::shared_ptr<ItemInfo> SlimeDungeonPopupUI::ItemOf(const ItemSource& s) const {
    if (s.itemIndex < 0) return nullptr;
    if (s.isInventory) {
        const InventoryManager* bag = Bag();
        return bag && s.itemIndex < bag->GetCurInvenNum() ? bag->GetItemInfo(s.itemIndex) : nullptr;
    }
    const StorageManager* storage = Storage();
    if (!storage || s.storageIndex < 0 || s.storageIndex >= StorageManager::maxStorageNum) return nullptr;
    const auto& box = storage->storageItemInfos[static_cast<std::size_t>(s.storageIndex)];
    return s.itemIndex < static_cast<int>(box.size()) ? box[static_cast<std::size_t>(s.itemIndex)] : nullptr;
}

void SlimeDungeonPopupUI::ListEntries() {
    // itemSources and iconRarity are parallel: entry n of one belongs to entry n of the other.
    // They are cleared together here and filled together by take.
    itemSources.clear();
    iconRarity.clear();
    auto take = [this](const ItemSource& s, const ItemInfo& item) {
        itemSources.push_back(s);
        iconRarity.push_back(ItemRarityTables::ClampRarity(item.ThisItemRarity()));
    };
    if (const InventoryManager* bag = Bag()) {
        for (int i = 0; i < bag->GetCurInvenNum(); ++i) {
            const std::shared_ptr<ItemInfo> item = bag->GetItemInfo(i);
            // A locked item is kept out: it must not be spent.
            if (!item || item->itemType != ItemInfo::ItemType::Material || item->isLock) continue;
            // An item is listed while at least one unit is free. A stack of 2 with both units in
            // confirmed slots is left out when the picker is opened again.
            if (UnitsOf(*item) - ReservedOf(item.get()) > 0) take({true, -1, i}, *item);
        }
    }
    if (const StorageManager* storage = Storage()) {
        for (int page = 0; page < StorageManager::maxStorageNum; ++page) {
            if (!storage->GetStoragePossible(page)) continue;
            const auto& box = storage->storageItemInfos[static_cast<std::size_t>(page)];
            for (int i = 0; i < static_cast<int>(box.size()); ++i) {
                const std::shared_ptr<ItemInfo>& item = box[static_cast<std::size_t>(i)];
                // Storage offers just the jelly ids, whereas the bag offers any unlocked material.
                if (!item || item->isLock || !IsSlimeJellyItem(item->id())) continue;
                if (UnitsOf(*item) - ReservedOf(item.get()) > 0) take({false, page, i}, *item);
            }
        }
    }
}

// Draws one entry from the live item and the current reservations, so the same function serves the
// first draw and every refresh. Returns false when the entry has no item behind it any more.
bool SlimeDungeonPopupUI::DrawCell(rt::GameObject& cell, int entry) {
    if (entry < 0 || entry >= static_cast<int>(itemSources.size())) return false;
    const ItemSource& source = itemSources[static_cast<std::size_t>(entry)];
    const std::shared_ptr<ItemInfo> item = ItemOf(source);
    if (!item) return false;
    const int rarity = iconRarity[static_cast<std::size_t>(entry)];
    ItemCellLook look = CellLookOf(*item, rarity, false, false, SkillNameUpRule::NoSkillImage);
    const int left = UnitsOf(*item) - ReservedOf(item.get());
    // Shows the units still free, and nothing for one or none. A stack of 3 with 2 units in slots
    // has 1 left: no count appears, but the focus mark reads 2.
    look.countText = left > 1 ? std::to_string(left) : "";
    look.lockShown = false;
    look.skillShown = false;
    ApplyCellLook(cell, look, rt::Art::sprite(ItemFramePath(rarity)));
    rt::GameObject* badge = cell.find("Storage");
    SetShown(badge, !source.isInventory);
    if (!source.isInventory) {
        // Pages count from 0 in the data and from 1 on the badge.
        if (rt::Text* t = TextAt(badge, "Text")) t->setText(std::to_string(source.storageIndex + 1));
    }
    const int reserved = ReservedOf(item.get());
    rt::GameObject* focus = cell.find("Focus");
    SetShown(focus, reserved > 0);
    if (rt::GameObject* num = focus ? focus->find("Num") : nullptr) {
        // A single reserved unit is marked by the frame alone; the number appears from 2.
        SetShown(num, reserved > 1);
        if (rt::Text* t = TextAt(num, "Text")) t->setText(std::to_string(reserved));
    }
    return true;
}

// Redraws the visible cells where they are instead of rebuilding the grid. The list is left as it
// was, so a used-up entry keeps its place and its number while the picker is open.
void SlimeDungeonPopupUI::RefreshFocusMarks() {
    for (std::size_t pos = 0; pos < grid->iconObjs.size() && pos < grid->iconNum.size(); ++pos) {
        rt::GameObject* cell = grid->iconObjs[pos].get();
        if (cell && cell->activeSelf()) DrawCell(*cell, grid->iconNum[pos]);
    }
}

// The tapped slot does not matter: every slot opens the same picker, and TouchIcon fills the first
// empty one.
void SlimeDungeonPopupUI::ClickOptionItemButton(int /*slot*/) { InventoryPopupOn(true); }

// Brings back the slots as they were when the picker opened and recounts the reservations from
// them. An item that sits in two slots ends with a count of 2.
void SlimeDungeonPopupUI::RestoreBackups() {
    virtualConsumedItems.clear();
    selectedSlotItemInfos = backupSlotItemInfos;
    selectedSlotSources = backupSlotSources;
    for (const auto& item : selectedSlotItemInfos)
        if (item) ++virtualConsumedItems[item.get()];
}

void SlimeDungeonPopupUI::InventoryPopupOn(bool on) {
    rt::GameObject* p = Panel();
    if (on) {
        inventoryConfirmed = false;
        // The backup must be taken before any pick, as closing without a confirmation returns to
        // it.
        backupSlotItemInfos = selectedSlotItemInfos;
        backupSlotSources = selectedSlotSources;
        inventoryPopupOn = true;
        if (p) SetShown(p->find("PopupInventory"), true);
        // Has to run before Rebuild, because the count, rarity and draw callbacks of the grid read
        // the lists it fills.
        ListEntries();
        ItemGridSpec spec = ItemGridSpecOf(ItemGridKind::SlimeMaterials);
        spec.batchSize = updateBatchSize;
        spec.count = [this] { return static_cast<int>(itemSources.size()); };
        spec.rarityOf = [this](int e) {
            return e >= 0 && e < static_cast<int>(iconRarity.size()) ? iconRarity[static_cast<std::size_t>(e)] : 0;
        };
        spec.number = [](rt::GameObject& cell, int position) {
            if (auto* icon = cell.getComponent<ItemIconInSlimeItemUI>()) icon->SetItemIconInfo(position);
        };
        spec.draw = [this](rt::GameObject& cell, int entry, int) { return DrawCell(cell, entry); };
        // A panel already present in the canvas is not built again, so its build cannot be relied
        // on to have registered the cell template.
        RegisterSlimePickerTemplate();
        rt::GameObject* contents = p ? p->find("PopupInventory/Popup/Panel/ScrollRect/Contents") : nullptr;
        grid->Rebuild(*this, spec, contents);
        DrawBottomSlots();
        Sound(kPopup);
        return;
    }
    // Any close that was not confirmed counts as a cancel. The flag is then reset so that one
    // confirmation does not carry over to the next closing.
    if (!inventoryConfirmed) RestoreBackups();
    inventoryConfirmed = false;
    inventoryPopupOn = false;
    HideInfoBox();
    Sound(kButton);
    if (p) SetShown(p->find("PopupInventory"), false);
}

void SlimeDungeonPopupUI::TouchIcon(int n) {
    if (n < 0 || n >= static_cast<int>(itemSources.size())) return;
    const ItemSource source = itemSources[static_cast<std::size_t>(n)];
    const std::shared_ptr<ItemInfo> item = ItemOf(source);
    if (!item) return;
    // The information box appears even if the pick fails below, so a player can still read about
    // an item when the slots are full.
    if (n < static_cast<int>(grid->iconObjs.size())) {
        if (rt::GameObject* cell = grid->iconObjs[static_cast<std::size_t>(n)].get()) SetItemInfoBox(*item, *cell);
    }
    // Finds the first empty slot; the loop ends as soon as slot is set.
    int slot = -1;
    for (int i = 0; i < selectedSlotMaxNum && slot < 0; ++i)
        if (!selectedSlotItemInfos[static_cast<std::size_t>(i)]) slot = i;
    // Refused when all slots are taken or all units of this stack are already in slots. A stack of
    // 2 can be picked twice; the third touch gives the error sound.
    if (slot < 0 || ReservedOf(item.get()) >= UnitsOf(*item)) {
        Sound(kError);
        return;
    }
    selectedSlotItemInfos[static_cast<std::size_t>(slot)] = item;
    selectedSlotSources[static_cast<std::size_t>(slot)] = source;
    // The reservation must grow with every filled slot: it is what limits further picks and what
    // the cell shows.
    ++virtualConsumedItems[item.get()];
    DrawBottomSlots();
    RefreshFocusMarks();
    Sound(kButton);
}

void SlimeDungeonPopupUI::ClickInvenBottomSlot(int slot) {
    if (slot < 0 || slot >= selectedSlotMaxNum) return;
    std::shared_ptr<ItemInfo>& item = selectedSlotItemInfos[static_cast<std::size_t>(slot)];
    if (!item) return;
    HideInfoBox();
    // Gives one unit back before item is reset, since the pointer is the key. The entry is erased
    // at 0, so the map holds no items without a slot.
    if (auto it = virtualConsumedItems.find(item.get()); it != virtualConsumedItems.end() && --it->second <= 0)
        virtualConsumedItems.erase(it);
    item.reset();
    selectedSlotSources[static_cast<std::size_t>(slot)] = ItemSource{};
    DrawBottomSlots();
    RefreshFocusMarks();
    Sound(kButton);
}

void SlimeDungeonPopupUI::ClickConfirmSelection() {
    // Set before InventoryPopupOn(false), which would otherwise throw the new picks away and
    // restore the backup.
    inventoryConfirmed = true;
    DrawPanelSlots();
    const bool any = std::any_of(selectedSlotItemInfos.begin(), selectedSlotItemInfos.end(),
                                 [](const auto& item) { return item != nullptr; });
    // The option strip is hidden when every slot was emptied, so no bare plate stays on the panel.
    if (rt::GameObject* p = panel.get()) SetShown(p->find("SlotOptionPopup"), any);
    InventoryPopupOn(false);
}

// The panel's slots need no redraw: they still show the last confirmed selection, which is exactly
// what the backup holds.
void SlimeDungeonPopupUI::ClickCancelSelection() {
    RestoreBackups();
    inventoryConfirmed = true;  // the slots are already restored
    InventoryPopupOn(false);
}

// ---------------------------------------------------------------- the info box

void SlimeDungeonPopupUI::HideInfoBox() {
    // Dropping the tracking makes the next box measure its scroll from a new starting point.
    isTrackingScroll = false;
    if (rt::GameObject* p = panel.get()) SetShown(p->find("ItemInfoBox"), false);
}

void SlimeDungeonPopupUI::SetItemInfoBox(const ItemInfo& item, const rt::GameObject& target) {
    rt::GameObject* p = Panel();
    rt::GameObject* box = p ? p->find("ItemInfoBox") : nullptr;
    if (!box) return;
    DropInfoBox::Show(*box, target, DropInfoBox::Describe(item, ItemInfo::ItemRarity(item.id())));
    // The box now belongs to another target, so the scroll distance counted for the former one
    // must not hide it.
    isTrackingScroll = false;
}

// For the drop list's rows. A row outside the list, such as the -1 sent when the pointer leaves,
// hides the box.
void SlimeDungeonPopupUI::SetItemInfoBox(int row) {
    if (row < 0 || row >= static_cast<int>(dropItemList.size())) {
        HideInfoBox();
        return;
    }
    rt::GameObject* p = Panel();
    rt::GameObject* target = p ? p->find("DropItemPopup/Contents/Contents/" + std::to_string(row)) : nullptr;
    if (target) SetItemInfoBox(dropItemList[static_cast<std::size_t>(row)].item, *target);
}

void SlimeDungeonPopupUI::OnInventoryScroll(float position) {
    rt::GameObject* p = panel.get();
    rt::GameObject* box = p ? p->find("ItemInfoBox") : nullptr;
    if (!box || !box->activeSelf()) return;
    // The first scroll after a box appears sets the starting point and hides nothing. Later
    // positions are compared with that point, not with the previous event, so slow scrolling adds
    // up: from 0.90 through 0.80 to 0.70 counts as 0.20.
    if (!isTrackingScroll) {
        lastScrollPosition = position;
        isTrackingScroll = true;
    } else if (std::abs(position - lastScrollPosition) > scrollThreshold) {
        HideInfoBox();
    }
}

// ---------------------------------------------------------------- entering

bool SlimeDungeonPopupUI::SlotUnitsPresent() const {
    // Units each source entry must give, then whether the entry still holds them.
    std::map<const ItemInfo*, int> needed;
    // Compares each slot's item with what lies at its source now. The same object must still be
    // there; an equal item at that position is not enough.
    for (int i = 0; i < selectedSlotMaxNum; ++i) {
        const std::shared_ptr<ItemInfo>& item = selectedSlotItemInfos[static_cast<std::size_t>(i)];
        if (!item) continue;
        const std::shared_ptr<ItemInfo> there = ItemOf(selectedSlotSources[static_cast<std::size_t>(i)]);
        if (there != item) return false;
        // Slots may share a stack, so the needs are added up first. A stack with 1 unit left
        // passes for one slot but fails for two.
        ++needed[item.get()];
    }
    for (const auto& [item, n] : needed)
        if (UnitsOf(*item) < n) return false;
    return true;
}

// Checks everything, then spends one unit per filled slot, stores the option totals and changes
// the stage. The slots must stay filled until the totals are read.
void SlimeDungeonPopupUI::EnterDungeon() {
    if (!setAndEnterOk || !IsSlimeWorld(otherWorld.type)) return;
    // Done before the first removal, so a missing item stops the entry with nothing spent.
    if (!SlotUnitsPresent()) {
        rt::Log::warning("Slime entry: a slotted item is no longer there; nothing was spent");
        Sound(kError);
        return;
    }
    {
        rt::SaveScope scope;  // every removal and the world choice: one commit
        InventoryManager* bag = Bag();
        StorageManager* storage = Storage();
        for (int i = 0; i < selectedSlotMaxNum; ++i) {
            const std::shared_ptr<ItemInfo> item = selectedSlotItemInfos[static_cast<std::size_t>(i)];
            if (!item) continue;
            const ItemSource& s = selectedSlotSources[static_cast<std::size_t>(i)];
            // Removal goes by object in the bag, and by id and page in storage, not by the stored
            // item index, so a removal that shifts later positions does no harm to the next slot.
            // A missing manager counts as a failed removal.
            const bool removed = s.isInventory ? bag && bag->DeleteItem(item.get(), 1)
                                               : storage && storage->DeleteMaterialItem(item->id(), 1, s.storageIndex);
            if (!removed) rt::Log::error("Slime entry: a checked unit could not be removed");
        }
        virtualConsumedItems.clear();
        SetSlimeDungeonPopup(false);
        // The removed items can still be valued here, because the slots' shared pointers keep them
        // alive after they have left the bag or storage.
        expPer = GetAmountOptionValue(PlusDungeonOption::Exp);
        goldPer = GetAmountOptionValue(PlusDungeonOption::Gold);
        dropPer = GetAmountOptionValue(PlusDungeonOption::Drop);
        zirlLv = GetAmountOptionValue(PlusDungeonOption::Zirl);
        timeNum = GetAmountOptionValue(PlusDungeonOption::Time);
        rt::SecurePrefs::setInt(kLatestOtherWorldTypeKey, otherWorld.type);
        rt::Time::setTimeScale(1.0f);
        // Falls back to a lookup when awake found no StageManager.
        if (StageManager* stage = stageManager ? stageManager.get() : gameObject().getComponent<StageManager>()) {
            // The target is set before ChangeStage, so it is already in place when the change
            // begins.
            stage->changeTargetOtherWorld = otherWorld;
            stage->ChangeStage(otherWorld);
        }
    }
    // Entering again needs a new FirstSetSlimeDungeonNum, so a repeated press cannot spend a
    // second set of items.
    setAndEnterOk = false;
    // Resets the portal screen's own state as well, including a static flag shared by all PortalUI
    // objects, so it does not still count as open after the stage has changed.
    if (PortalUI* portal = gameObject().getComponent<PortalUI>()) {
        portal->SetPortalType(0);
        portal->panelOn = false;
        portal->thisDropInfoPopupOn = false;
        PortalUI::thisDropItemPanelOn = false;
    }
}

}  // namespace game
