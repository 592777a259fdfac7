// The upgrade panel's widgets, built in code: "Canvas" / "UpgradeItemPanel" with the grid side
// ("PopupInventory" / "Panel") and the preview side ("PopupUpgradeItem" / "Panel"), laid out on
// the canvas's 1920 x 1080 reference (a 1280 x 720 phone screen shows it at two thirds).
#include <string>

#include "hud/localization_manager.h"
#include "items/item_icon_art.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/item_screen_widgets.h"
#include "screens/item_icon_in_upgrade_item_ui.h"
#include "screens/upgrade_item_ui.h"

namespace game {

namespace {

using ItemScreenWidgets::kBackdrop;
using ItemScreenWidgets::kBarPlate;
using ItemScreenWidgets::kButtonPlate;
using ItemScreenWidgets::kConfirmPlate;
using ItemScreenWidgets::kGold;
using ItemScreenWidgets::Icon;
using ItemScreenWidgets::LeftLabel;
using ItemScreenWidgets::TabIcon;
using ItemScreenWidgets::TabRow;
using ItemScreenWidgets::SidePanel;
using ItemScreenWidgets::GridBetweenBars;
using ItemScreenWidgets::ScrollColumn;
using ItemScreenWidgets::MakeVerticalScroll;
using ItemScreenWidgets::ScreenButton;
using rt::Color;
using rt::Vec2;

constexpr Color kColumnPlate = Color::rgb8(40, 43, 64, 255);
constexpr Color kRowPlate = Color::rgb8(50, 53, 76, 255);

// Both sides share this size and sit at minus and plus kUpgradeSideOffset, so their positions lie
// 2 x 470 = 940 apart. With 900 of width each, 40 units stay free between them; a wider side needs
// a larger offset.
constexpr Vec2 kUpgradeSideSize{900.0f, 960.0f};
constexpr float kUpgradeSideOffset = 470.0f;
constexpr float kUpgradeTabRowHeight = 100.0f;
constexpr float kUpgradeTabWidth = 180.0f;
// The controls in the bottom bar are 24 lower than the bar and start 12 above its edge: 100 - 24 =
// 76 tall, with 12 free above and below.
constexpr float kUpgradeBarHeight = 100.0f;
constexpr Vec2 kColumnSize{420.0f, 480.0f};
constexpr float kOptionRowHeight = 44.0f;

// Indexed by tab number. Entry 0 is a placeholder that BuildTabs does not read, since that tab
// carries a word. If kTabNum grows past the four entries here, the new ones are null pointers
// until a path is added for them.
constexpr const char* kUpgradeTabIcons[UpgradeItemUI::kTabNum] = {"", "Images/Equipment/Weapon/SwordNormal0000",
                                                           "Images/Equipment/Armor/ArmorNormal0000",
                                                           "Images/Equipment/Ring/RingNormal0000"};

void BuildTabs(rt::GameObject& side) {
    TabRow(side, kUpgradeTabRowHeight, kUpgradeTabWidth, UpgradeItemUI::kTabNum, [](rt::GameObject& tab, int n) {
        // The tab number is captured by value, because the handler runs long after this builder
        // callback has returned.
        ScreenButton<UpgradeItemUI>(tab, [n](UpgradeItemUI& ui) { ui.SetInvenItemTypeView(n); });
        // Tab 0 shows the localized word for all items instead of a picture, and has the colour
        // invenSelectTxColor from the moment it is built.
        if (n == 0) {
            rt::Text* text = rt::ui::label(tab, "Text", 34.0f, rt::Alignment::MiddleCenter);
            text->setText(LocalizationManager::GetLocalizedString(UpgradeItemUI::kInventoryTable, "AllItem"));
            text->setColor(UpgradeItemUI::invenSelectTxColor);
        } else {
            TabIcon(tab, kUpgradeTabIcons[n]);
        }
    });
}

// Passes the same two heights that place the tab row and the bottom controls, so a change to
// either constant moves the grid's edge along with them.
void BuildUpgradeGrid(rt::GameObject& side) {
    GridBetweenBars(side, ItemIconInUpgradeItemUI::kCellSide, 40.0f, kUpgradeTabRowHeight, kUpgradeBarHeight);
}

void BuildGridBottom(rt::GameObject& side) {
    rt::GameObject* sort = rt::ui::ensureChild(side, "Sort");
    // Pinned to the bottom left corner, while the stone counter below is pinned to the bottom
    // right. On a side 900 wide the two boxes of 300 and their margins of 16 leave 268 units
    // between them.
    rt::ui::place(sort, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {16.0f, 12.0f}, {300.0f, kUpgradeBarHeight - 24.0f});
    rt::ui::plate(*sort, kButtonPlate, true);
    rt::ui::label(*sort, "Text", 34.0f, rt::Alignment::MiddleCenter);
    ScreenButton<UpgradeItemUI>(*sort, [](UpgradeItemUI& ui) { ui.ChangeInventoryItemSorting(); });

    rt::GameObject* stones = rt::ui::ensureChild(side, "ReinforceStoneNum");
    rt::ui::place(stones, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 12.0f}, {300.0f, kUpgradeBarHeight - 24.0f});
    rt::ui::plate(*stones, kBarPlate, false);
    Icon(*stones, "Icon", {40.0f, 0.0f}, {60.0f, 60.0f})
        ->setSprite(rt::Art::sprite("Images/" + ItemInfo::GetItemPath(UpgradeItemUI::kReinforceStoneItem)));
    LeftLabel(*stones, "Text", 34.0f, 84.0f);
    // The counter is built complete but hidden, so whatever shows it has only to fill in the text
    // and activate it.
    stones->setActive(false);
}

// One column's item icon: the cell parts with "Text" as the level line.
void BuildColumnIcon(rt::GameObject& side, const char* name, float x) {
    rt::GameObject* icon = rt::ui::ensureChild(side, name);
    BuildItemCellParts(*icon, 170.0f);
    // Placed after the cell parts are built, so this rectangle is the one that stands. The icon
    // covers 40 to 210 units below the side's top edge.
    rt::ui::place(icon, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -40.0f}, {170.0f, 170.0f});
    // The icon in a column is for display: its back image is taken out of pointer hits, unlike a
    // cell that has to be tapped.
    if (rt::Image* back = icon->getComponent<rt::Image>()) back->setRaycastTarget(false);
    if (rt::GameObject* level = icon->find("Text")) {
        // Moves the level line under the icon: anchored along the bottom edge and hung from its
        // own top, it starts 4 units lower and is 44 tall. That is 214 to 258 below the side's
        // top, which ends 12 units before the option column at 270.
        rt::ui::place(level, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, -4.0f}, {0.0f, 44.0f});
        if (rt::Text* t = level->getComponent<rt::Text>()) {
            t->setAlignment(rt::Alignment::MiddleCenter);
            t->setFontSize(34.0f);
        }
    }
}

void BuildOptionColumn(rt::GameObject& side, const char* name, float x) {
    rt::GameObject* scroll = rt::ui::ensureChild(side, name);
    // The x given here is the one its icon gets from BuildUpgradeItemPanel, so each list stands
    // centred under its item. At 220 with a width of 420 a column reaches from 10 to 430 units off
    // the middle, which leaves 20 between the two columns.
    rt::ui::place(scroll, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -270.0f}, kColumnSize);
    rt::ui::plate(*scroll, kColumnPlate, true);
    rt::GameObject* content = ScrollColumn(*scroll, "Content", {8.0f, 8.0f, 8.0f, 8.0f}, 4.0f);
    // All rows are created once, named by index and left hidden, so that showing an item needs no
    // building. kOptionRowNum is therefore the largest number of options a column can show.
    for (int i = 0; i < UpgradeItemUI::kOptionRowNum; ++i) {
        rt::GameObject* row = rt::ui::ensureChild(*content, "Option" + std::to_string(i));
        rt::ui::place(row, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kOptionRowHeight});
        rt::ui::plate(*row, kRowPlate, false);
        rt::Text* n = rt::ui::label(*row, "Text_Name", 26.0f, rt::Alignment::MiddleLeft);
        n->setRichText(true);
        if (rt::RectTransform* r = rt::rectOf(n->gameObject())) {
            // The name's right anchor is the middle of the row, while the value's left anchor
            // below is at 0.4. In a row 400 wide these are 200 and 160, so the two boxes share a
            // strip, and the opposite alignments keep short texts apart.
            r->setAnchorMax({0.5f, 1.0f});
            r->setOffsetMin({10.0f, 0.0f});
        }
        rt::Text* v = rt::ui::label(*row, "Text_Value", 26.0f, rt::Alignment::MiddleRight);
        v->setRichText(true);
        // A long value (a skill's name in Russian) shrinks into its box rather than running
        // over the row's name.
        v->setAutoSize(true);
        // The upper limit equals the label's own size, so a value that fits looks the same as the
        // name beside it; a longer one goes down to 16 and no further.
        v->setAutoSizeRange(16.0f, 26.0f);
        if (rt::RectTransform* r = rt::rectOf(v->gameObject())) {
            r->setAnchorMin({0.4f, 0.0f});
            r->setOffsetMax({-10.0f, 0.0f});
        }
        row->setActive(false);
    }
    MakeVerticalScroll(*scroll, *content);
}

void BuildStatus(rt::GameObject& side) {
    rt::GameObject* status = rt::ui::ensureChild(side, "Status");
    rt::ui::place(status, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {24.0f, 30.0f}, {400.0f, 150.0f});
    const struct { const char* name; float y; bool zirl; } rows[] = {{"StatusGold", 80.0f, false},
                                                                   {"StatusZirl", 10.0f, true}};
    for (const auto& r : rows) {
        rt::GameObject* line = rt::ui::ensureChild(*status, r.name);
        rt::ui::place(line, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, r.y}, {0.0f, 60.0f});
        rt::ui::plate(*line, kBarPlate, false);
        rt::GameObject* icon = rt::ui::ensureChild(*line, "Icon");
        rt::ui::place(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {30.0f, 0.0f}, {36.0f, 36.0f});
        // Both lines begin with the same gold plate; the zirl line's image is then handed to
        // ShowZirlPicture.
        rt::Image* picture = rt::ui::plate(*icon, kGold, false);
        if (r.zirl) ShowZirlPicture(*picture);
        LeftLabel(*line, "Text", 32.0f, 64.0f);
    }
}

void BuildUpgradeButton(rt::GameObject& side) {
    rt::GameObject* bt = rt::ui::ensureChild(side, "UpgradeItemBt");
    rt::ui::place(bt, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-24.0f, 30.0f}, {420.0f, 190.0f});
    rt::ui::plate(*bt, kConfirmPlate, true);
    rt::Text* label = rt::ui::panelLabel(*bt, "Label", 40.0f, {0.0f, 60.0f}, {400.0f, 56.0f});
    label->setText(LocalizationManager::GetLocalizedString(UpgradeItemUI::kTextTable, "UpgradeButton"));
    for (int i = 0; i < UpgradeItemUI::kCostBarNum; ++i) {
        rt::GameObject* bar = rt::ui::ensureChild(*bt, "CostBar" + std::to_string(i));
        // Bars hang from the button's top, 38 apart and 36 tall: bar 0 covers 70 to 106, bar 1 108
        // to 144, bar 2 146 to 182. A fourth would pass the button's lower edge at 190. The
        // negative width insets each bar by 10 at both ends.
        rt::ui::place(bar, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f - 38.0f * static_cast<float>(i)},
                      {-20.0f, 36.0f});
        rt::ui::plate(*bar, kBarPlate, false);
        // The three currency icons of a bar share one spot, so more than one visible at a time
        // would be drawn over each other.
        rt::Image* gold = Icon(*bar, "GoldIcon", {24.0f, 0.0f}, {28.0f, 28.0f});
        gold->setColor(kGold);
        ShowZirlPicture(*Icon(*bar, "ZirlIcon", {24.0f, 0.0f}, {28.0f, 28.0f}));
        Icon(*bar, "ReinforceStoneIcon", {24.0f, 0.0f}, {32.0f, 32.0f})
            ->setSprite(rt::Art::sprite("Images/" + ItemInfo::GetItemPath(UpgradeItemUI::kReinforceStoneItem)));
        LeftLabel(*bar, "Text", 28.0f, 48.0f);
        // Bar 0 alone starts visible; the others stay hidden until a cost needs them.
        if (i > 0) bar->setActive(false);
    }
    // Pointer down starts the step and its repetition; pointer up ends it.
    rt::EventTrigger* trigger = bt->getOrAddComponent<rt::EventTrigger>();
    rt::Scene& scene = bt->scene();
    // The scene is captured by reference, as the button lives in it. The UpgradeItemUI is looked
    // up on each press instead of being kept, so a missing one makes the press do nothing.
    trigger->addListener(rt::EventTriggerType::PointerDown, [&scene](rt::PointerData&) {
        if (UpgradeItemUI* ui = rt::findComponent<UpgradeItemUI>(scene, "GameManager")) ui->OnUpgradeButtonDown();
    });
    trigger->addListener(rt::EventTriggerType::PointerUp, [&scene](rt::PointerData&) {
        if (UpgradeItemUI* ui = rt::findComponent<UpgradeItemUI>(scene, "GameManager")) ui->OnUpgradeButtonUp();
    });
}

}  // namespace

void BuildUpgradeItemPanel(rt::GameObject& canvas) {
    // Runs before the early return, so the icon template is registered even when the canvas
    // already holds the panel. A second call for the same canvas builds nothing more.
    ItemIconInUpgradeItemUI::RegisterTemplate();
    if (canvas.find("UpgradeItemPanel")) return;
    rt::GameObject* panel = rt::ui::ensureChild(canvas, "UpgradeItemPanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);

    rt::GameObject* left = SidePanel(*panel, "PopupInventory", -kUpgradeSideOffset, -20.0f, kUpgradeSideSize);
    BuildTabs(*left);
    BuildUpgradeGrid(*left);
    BuildGridBottom(*left);

    rt::GameObject* right = SidePanel(*panel, "PopupUpgradeItem", kUpgradeSideOffset, -20.0f, kUpgradeSideSize);
    BuildColumnIcon(*right, "OriginalItem", -220.0f);
    BuildColumnIcon(*right, "UpgradeItem", 220.0f);
    rt::GameObject* arrow = rt::ui::ensureChild(*right, "Arrow");
    // Centred 125 units below the top, which is the middle of the icons beside it: 40 + 170 / 2.
    rt::ui::place(arrow, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -125.0f}, {80.0f, 80.0f});
    rt::ui::label(*arrow, "Text", 64.0f, rt::Alignment::MiddleCenter)->setText(">");
    BuildOptionColumn(*right, "OriginalScrollRect", -220.0f);
    BuildOptionColumn(*right, "UpgradeScrollRect", 220.0f);
    BuildStatus(*right);
    BuildUpgradeButton(*right);

    // The close button, top right of the preview side.
    rt::GameObject* close = rt::ui::ensureChild(*right, "CloseBt");
    rt::ui::place(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -12.0f}, {72.0f, 72.0f});
    rt::ui::plate(*close, kButtonPlate, true);
    rt::ui::label(*close, "Text", 44.0f, rt::Alignment::MiddleCenter)->setText("X");
    ScreenButton<UpgradeItemUI>(*close, [](UpgradeItemUI& ui) { ui.SetUpgradeItemPanel(false); });

    // The finished panel starts closed, the same state its close button asks for.
    panel->setActive(false);
}

}  // namespace game
