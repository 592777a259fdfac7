// The widgets of the stage shop's screen, built in code: "Canvas" / "ShopPanel" with the merchant's
// side ("PopupShop" / "Panel", left) and the inventory side ("PopupInventory" / "Panel", right),
// the reload popup "ReloadCheckPanel" and the cell template "Prefabs/UI/ItemInShop". Laid out on
// the canvas's 1920 x 1080 reference (a 1280 x 720 phone screen shows it at two thirds).
#include <functional>
#include <string>

#include "hud/localization_manager.h"
#include "items/item_icon_art.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/item_screen_widgets.h"
#include "screens/item_icon_in_shop_ui.h"
#include "shops/shop_ui.h"

namespace game {

namespace {

using ItemScreenWidgets::kBackdrop;
using ItemScreenWidgets::kPanelPlate;
using ItemScreenWidgets::kBarPlate;
using ItemScreenWidgets::kButtonPlate;
using ItemScreenWidgets::kConfirmPlate;
using ItemScreenWidgets::kGold;
using ItemScreenWidgets::Icon;
using ItemScreenWidgets::LeftLabel;
using ItemScreenWidgets::TabIcon;
using ItemScreenWidgets::TabRow;
using ItemScreenWidgets::GridBetweenBars;
using rt::Color;
using rt::Vec2;


// The y axis points up and the origin is the canvas centre. A side centred at 470 and 900 wide
// spans 20 to 920, so the two sides stand 40 apart and keep 40 to the screen edges. With the drop
// of -20 a side runs from -500 to 460, leaving 80 free above and 40 below.
constexpr Vec2 kSideSize{900.0f, 960.0f};
constexpr float kSideOffset = 470.0f;
constexpr float kSideDrop = -20.0f;
constexpr float kTabRowHeight = 100.0f;
// Five tabs of this width take 700 of the side's 900, which leaves room at the right end for the
// close button.
constexpr float kTabWidth = 140.0f;
constexpr float kBottomBarHeight = 100.0f;
constexpr float kGridLeftPadding = 40.0f;
constexpr float kCloseSide = 72.0f;
constexpr Vec2 kBottomButton{260.0f, 76.0f};
// Has to fit in the bottom bar: placed 8 above the side's edge, a height of 84 ends at 92, under
// the bar's 100.
constexpr Vec2 kTradeArea{540.0f, 84.0f};

// The tab icons of tabs 1 to 4 of each side.
constexpr const char* kStockTabIcons[ShopUI::kTabNum] = {"", "Images/Equipment/Weapon/SwordNormal0000",
                                                         "Images/Equipment/Armor/ArmorNormal0000",
                                                         "Images/UsingItem/HpPotion0", "Images/UI/ReBuyIcon"};
// Entry n belongs to tab n. Entry 0 is a placeholder that keeps the indices aligned, since
// BuildTabs gives tab 0 a text and doesn't read its icon.
constexpr const char* kInvenTabIcons[ShopUI::kTabNum] = {"", "Images/Equipment/Weapon/SwordNormal0000",
                                                         "Images/Equipment/Armor/ArmorNormal0000",
                                                         "Images/UsingItem/HpPotion0", "Images/Material/EvilStone0"};
// The toggles' labels: the rarity names of the settings screen.
constexpr const char* kRarityKeys[4] = {"RarityNormal", "RarityRare", "RarityUnique", "RarityLegend"};

std::string Tr(const char* table, const char* key) { return LocalizationManager::GetLocalizedString(table, key); }

// The name of the panel being built: its buttons reach the shop on "GameManager" that owns a
// panel of that name (the stage and the dark shop share this builder).
std::string buildingPanel = "ShopPanel";
// Build-time state like buildingPanel: BuildShopPanelNamed sets it before the sides are built,
// BuildSide reads it, and it goes back to the default at the end.
Color sidePanelPlate = kPanelPlate;

template <class Action>
void ShopButton(rt::GameObject& go, Action action) {
    // The handler copies the panel name, because buildingPanel is reset once the build ends, long
    // before a click. The shop is looked up at click time, so the panel can be built before its
    // ShopUI exists, and a click that finds no shop does nothing. Each call adds another listener,
    // so call this once per button.
    go.getOrAddComponent<rt::Button>()->onClick().addListener([&scene = go.scene(), panel = buildingPanel, action] {
        if (ShopUI* ui = ShopOfPanel(scene, panel)) action(*ui);
    });
}

// A button at the bottom of a side with a centred label.
rt::GameObject* BottomButton(rt::GameObject& side, const char* name, Vec2 anchor, Vec2 at, Vec2 size, Color plate,
                             const std::string& text) {
    rt::GameObject* bt = rt::ui::ensureChild(side, name);
    // The anchor doubles as the pivot, so `at` is the offset of the button's own matching corner.
    // With anchor {1, 0} and {-16, 12} the bottom right corner sits 16 in from the right and 12
    // up.
    rt::ui::place(bt, anchor, anchor, anchor, at, size);
    rt::ui::plate(*bt, plate, true);
    rt::Text* label = rt::ui::label(*bt, "Text", 32.0f, rt::Alignment::MiddleCenter);
    // The font shrinks from 32 down to 18 at the smallest, so longer translated labels still get a
    // chance to fit the fixed button size.
    label->setAutoSize(true);
    label->setAutoSizeRange(18.0f, 32.0f);
    label->setText(text);
    return bt;
}

// The five tabs of a side: tab 0 with a "Text", the others with an "IconNormal"; the stock side's
// fifth tab is the buy-back tab "ReBuyBt".
void BuildTabs(rt::GameObject& side, const char* const* icons, const char* fifthName,
               std::function<void(ShopUI&, int)> select) {
    // TabRow makes the tabs and calls the lambda to fill them; n is the tab's index, used both for
    // the icon and for the view chosen on a click.
    TabRow(
        side, kTabRowHeight, kTabWidth, ShopUI::kTabNum,
        [icons, &select](rt::GameObject& tab, int n) {
            // The click handler takes its own copy of select, since it outlives this call; the
            // enclosing lambda merely refers to the parameter.
            ShopButton(tab, [select, n](ShopUI& ui) { select(ui, n); });
            if (n == 0) {
                // The label stays without words here; WriteLabels reaches it through the path
                // ending in "Tap0/Text".
                rt::Text* text = rt::ui::label(tab, "Text", 34.0f, rt::Alignment::MiddleCenter);
                text->setColor(ShopUI::invenSelectTxColor);
            } else {
                TabIcon(tab, icons[n]);
            }
        },
        fifthName);
}

void BuildGrid(rt::GameObject& side) {
    // The grid gets the same tab row and bottom bar heights that the other builders use, so
    // changing either constant moves the cells along with the bars.
    GridBetweenBars(side, ItemIconInShopUI::kCellSide, kGridLeftPadding, kTabRowHeight, kBottomBarHeight);
}

// A trade area ("BuyItem" or "SellItem"): the running total's two bars and the confirm button.
rt::GameObject* BuildTradeArea(rt::GameObject& side, const char* name, const char* confirmName,
                               std::function<void(ShopUI&)> confirm) {
    rt::GameObject* area = rt::ui::ensureChild(side, name);
    // Pinned to the side's bottom right corner. Inside it the bars are 540 - 240 = 300 wide and
    // the button 220, which leaves a gap of 20 between them.
    rt::ui::place(area, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 8.0f}, kTradeArea);
    for (int i = 0; i < 2; ++i) {
        rt::GameObject* bar = rt::ui::ensureChild(*area, "CostBar" + std::to_string(i));
        // Bars hang from the area's top: the first covers 0 to 40, the second 44 to 84, which uses
        // up the area's height exactly.
        rt::ui::place(bar, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, -44.0f * static_cast<float>(i)},
                      {kTradeArea.x - 240.0f, 40.0f});
        rt::ui::plate(*bar, kBarPlate, false);
        // The first bar holds both currency pictures on the same spot, with gold showing and Zirl
        // hidden, so it can show either one. The second bar has just the Zirl picture and starts
        // hidden as a whole.
        if (i == 0) {
            Icon(*bar, "GoldIcon", {22.0f, 0.0f}, {28.0f, 28.0f})->setColor(kGold);
            rt::Image* zirl = Icon(*bar, "ZirlIcon", {22.0f, 0.0f}, {28.0f, 28.0f});
            ShowZirlPicture(*zirl);
            zirl->gameObject().setActive(false);
        } else {
            ShowZirlPicture(*Icon(*bar, "ZirlIcon", {22.0f, 0.0f}, {28.0f, 28.0f}));
            bar->setActive(false);
        }
        LeftLabel(*bar, "Text", 28.0f, 44.0f)->setText("0");
    }
    rt::GameObject* bt =
        BottomButton(*area, confirmName, {1.0f, 0.5f}, {}, {220.0f, kBottomButton.y}, kConfirmPlate,
                     "");
    // The confirm action is passed in, so buying and selling share this layout. The area starts
    // hidden, as it covers the spot of the side's select button.
    ShopButton(*bt, confirm);
    area->setActive(false);
    return area;
}

void BuildStockBottom(rt::GameObject& side) {
    rt::GameObject* status = rt::ui::ensureChild(side, "Status");
    // Two rows of 40 at heights 0 and 44 fill the 84. The block ends at x = 316, and the trade
    // area begins at 900 - 16 - 540 = 344, so both can show together.
    rt::ui::place(status, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {16.0f, 8.0f}, {300.0f, 84.0f});
    const struct { const char* name; float y; bool zirl; } rows[] = {{"StatusGold", 44.0f, false},
                                                                   {"StatusZirl", 0.0f, true}};
    for (const auto& r : rows) {
        rt::GameObject* line = rt::ui::ensureChild(*status, r.name);
        // Anchored across the full width of the parent, so the width of 0 means no difference from
        // the parent's 300.
        rt::ui::place(line, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, r.y}, {0.0f, 40.0f});
        rt::ui::plate(*line, kBarPlate, false);
        rt::Image* icon = Icon(*line, "Icon", {22.0f, 0.0f}, {28.0f, 28.0f});
        if (r.zirl)
            ShowZirlPicture(*icon);
        else
            icon->setColor(kGold);
        LeftLabel(*line, "Text", 28.0f, 44.0f);
    }
    // Shares the bottom right corner with the "BuyItem" area built below, so the two must not be
    // visible at the same time.
    rt::GameObject* selectBuy = BottomButton(side, "SelectBuy", {1.0f, 0.0f}, {-16.0f, 12.0f}, kBottomButton,
                                             kButtonPlate, "");
    ShopButton(*selectBuy, [](ShopUI& ui) { ui.SetSelectedModeWithShopPanel(); });
    BuildTradeArea(side, "BuyItem", "BuyBt", [](ShopUI& ui) { ui.ClickBuyBt(); });
}

void BuildGradePanel(rt::GameObject& side) {
    rt::GameObject* grade = rt::ui::ensureChild(side, "SelectItemGradePanel");
    // Opens just above the bottom bar, with its lower edge at 108, so the buttons in the bar stay
    // uncovered.
    rt::ui::place(grade, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {16.0f, kBottomBarHeight + 8.0f}, {420.0f, 330.0f});
    rt::ui::plate(*grade, kBarPlate, true);
    for (int n = 0; n < 4; ++n) {
        // The row's name is its grade index. WriteLabels finds the row by that name and pairs it
        // with the same entry of kRarityKeys, and the click passes the same number to the shop.
        rt::GameObject* row = rt::ui::ensureChild(*grade, std::to_string(n));
        // Rows step down by 76: the fourth starts at -244 and ends at -310, inside the height of
        // 330. They end at x = 316, clear of the close button, whose left edge is at 420 - 12 - 72
        // = 336.
        rt::ui::place(row, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {16.0f, -16.0f - 76.0f * static_cast<float>(n)},
                      {300.0f, 66.0f});
        rt::ui::plate(*row, kButtonPlate, true);
        // Starts with the off picture; the builder doesn't read the shop's current choice.
        Icon(*row, "Toggle", {50.0f, 0.0f}, {80.0f, 40.0f})->setSprite(rt::Art::sprite("Images/UI/Toggle_Off"));
        LeftLabel(*row, "Text", 30.0f, 104.0f);
        ShopButton(*row, [n](ShopUI& ui) { ui.ClickSelectItemGrade(n); });
    }
    rt::GameObject* close = BottomButton(*grade, "Button_Close", {1.0f, 1.0f}, {-12.0f, -12.0f}, {72.0f, 72.0f},
                                         kButtonPlate, "X");
    ShopButton(*close, [](ShopUI& ui) { ui.ClickSelectItemGradePanelOn(false); });
    grade->setActive(false);
}

void BuildInventoryBottom(rt::GameObject& side) {
    // Takes x from 16 to 276, the same ground as the two selection buttons below. Those start
    // hidden, and showing them calls for hiding this one.
    rt::GameObject* sort = BottomButton(side, "Sort", {0.0f, 0.0f}, {16.0f, 12.0f}, kBottomButton, kButtonPlate, "");
    ShopButton(*sort, [](ShopUI& ui) { ui.ChangeInventoryItemSorting(); });

    rt::GameObject* selectSell = BottomButton(side, "SelectSell", {1.0f, 0.0f}, {-16.0f, 12.0f}, kBottomButton,
                                              kButtonPlate, "");
    ShopButton(*selectSell, [](ShopUI& ui) { ui.SetSelectedMode(); });

    rt::GameObject* autoSelect = BottomButton(side, "SelectNormalAndRare", {0.0f, 0.0f}, {16.0f, 12.0f},
                                              {170.0f, kBottomButton.y}, kButtonPlate, "");
    ShopButton(*autoSelect, [](ShopUI& ui) { ui.SetSelectNormalAndRareEquipment(); });
    autoSelect->setActive(false);

    // Follows the 170 wide button that starts at 16: that one ends at 186, this one runs from 196
    // to 326 and stops before the trade area at 344.
    rt::GameObject* gradeBt = BottomButton(side, "SelectItemGrade", {0.0f, 0.0f}, {196.0f, 12.0f},
                                           {130.0f, kBottomButton.y}, kButtonPlate,
                                           "");
    ShopButton(*gradeBt, [](ShopUI& ui) { ui.ClickSelectItemGradePanelOn(true); });
    gradeBt->setActive(false);

    BuildTradeArea(side, "SellItem", "SellBt", [](ShopUI& ui) { ui.ClickSellBt(); });
    BuildGradePanel(side);
}

// One side: the container named `name` over the whole screen holding "Panel" and "Button_Close".
rt::GameObject* BuildSide(rt::GameObject& panel, const char* name, float x) {
    rt::GameObject* popup = rt::ui::ensureChild(panel, name);
    // Stretched over the whole panel, so the side and its close button, both children of this
    // container, can be placed from the same centre.
    rt::ui::place(popup, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* side = rt::ui::ensureChild(*popup, "Panel");
    rt::ui::place(side, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, kSideDrop}, kSideSize);
    rt::ui::plate(*side, sidePanelPlate, true);
    // The close button, on the side's top right corner beside the tab row.
    const Vec2 corner{x + kSideSize.x / 2.0f - 12.0f - kCloseSide / 2.0f, kSideDrop + kSideSize.y / 2.0f - 14.0f - kCloseSide / 2.0f};
    // For the right side the centre comes to x = 470 + 450 - 12 - 36 = 872 and y = -20 + 480 - 14
    // - 36 = 410. It is a sibling of "Panel", so its offset has to include the side's own
    // position. Either side's button closes the whole shop panel.
    rt::GameObject* close = BottomButton(*popup, "Button_Close", {0.5f, 0.5f}, corner, {kCloseSide, kCloseSide},
                                         kButtonPlate, "X");
    ShopButton(*close, [](ShopUI& ui) { ui.SetShopPanel(false); });
    return side;
}

void BuildReloadPopup(rt::GameObject& panel) {
    rt::GameObject* reload = rt::ui::ensureChild(panel, "ReloadCheckPanel");
    // The backdrop covers the full panel, while the popup proper is a centred child of it.
    rt::ui::place(reload, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*reload, kBackdrop, true);
    rt::GameObject* popup = rt::ui::ensureChild(*reload, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {760.0f, 360.0f});
    rt::ui::plate(*popup, kPanelPlate, true);
    rt::Text* text = rt::ui::panelLabel(*popup, "ContentsTx", 36.0f, {0.0f, 60.0f}, {700.0f, 160.0f});
    text->setWrap(true);
    // The two buttons are centred at -150 and 150 and are 260 wide, so a gap of 40 remains between
    // them.
    rt::GameObject* ok = BottomButton(*popup, "OkBt", {0.5f, 0.0f}, {-150.0f, 40.0f}, kBottomButton, kConfirmPlate,
                                      "");
    ShopButton(*ok, [](ShopUI& ui) { ui.ReloadOk(); });
    rt::GameObject* cancel = BottomButton(*popup, "CancelBt", {0.5f, 0.0f}, {150.0f, 40.0f}, kBottomButton,
                                          kButtonPlate, "");
    ShopButton(*cancel, [](ShopUI& ui) { ui.SetReloadPopup(false); });
    reload->setActive(false);
}

}  // namespace

// Fills in the localized texts that the builders leave blank. The paths start at the shop panel
// and must match the object names used by the builders. A path that isn't found, or an object
// without a Text, is skipped silently, so a renamed widget just keeps its old label. Calling it
// again overwrites the texts with a fresh lookup.
void ShopUI::WriteLabels() {
    rt::GameObject* panel = shopPanelObj.get();
    if (!panel) return;
    const struct { const char* path; const char* table; const char* key; } labels[] = {
        {"PopupShop/Panel/TapMenu/TapMenu_Button/Tap0/Text", kInventoryTable, "AllItem"},
        {"PopupInventory/Panel/TapMenu/TapMenu_Button/Tap0/Text", kInventoryTable, "AllItem"},
        {"PopupShop/Panel/SelectBuy/Text", kTextTable, "SelectBuy"},
        {"PopupShop/Panel/BuyItem/BuyBt/Text", kTextTable, "Buy"},
        {"PopupInventory/Panel/SelectSell/Text", kTextTable, "SelectSell"},
        {"PopupInventory/Panel/SellItem/SellBt/Text", kTextTable, "Sell"},
        {"PopupInventory/Panel/SelectNormalAndRare/Text", kTextTable, "Auto"},
        {"PopupInventory/Panel/SelectItemGrade/Text", kTextTable, "SelectItemGrade"},
        {"PopupInventory/Panel/SelectItemGradePanel/0/Text", "Settings", kRarityKeys[0]},
        {"PopupInventory/Panel/SelectItemGradePanel/1/Text", "Settings", kRarityKeys[1]},
        {"PopupInventory/Panel/SelectItemGradePanel/2/Text", "Settings", kRarityKeys[2]},
        {"PopupInventory/Panel/SelectItemGradePanel/3/Text", "Settings", kRarityKeys[3]},
        {"ReloadCheckPanel/Popup/ContentsTx", kTextTable, "ReloadCheck"},
        {"ReloadCheckPanel/Popup/OkBt/Text", kTextTable, "Reload"},
        {"ReloadCheckPanel/Popup/CancelBt/Text", kTextTable, "Cancel"},
    };
    for (const auto& l : labels) {
        if (rt::GameObject* go = panel->find(l.path))
            if (rt::Text* text = go->getComponent<rt::Text>()) text->setText(Tr(l.table, l.key));
    }
}

// "GameManager" can carry several ShopUI components, so the panel name decides which one a button
// belongs to. Returns null when the host is absent or no shop has that name, and callers must
// check for it.
ShopUI* ShopOfPanel(const rt::Scene& scene, std::string_view panelName) {
    const rt::GameObject* host = scene.find("GameManager");
    if (!host) return nullptr;
    for (ShopUI* shop : host->getComponents<ShopUI>())
        if (panelName == shop->PanelName()) return shop;
    return nullptr;
}

void BuildShopPanel(rt::GameObject& canvas) { BuildShopPanelNamed(canvas, "ShopPanel", kPanelPlate); }

// Builds one complete, hidden shop panel under the canvas, for whichever shop reports this name
// from PanelName. The finished buttons find that shop again through ShopOfPanel.
void BuildShopPanelNamed(rt::GameObject& canvas, const char* name, rt::Color sidePlate) {
    // Comes before the early return, so the cell template is registered even when the panel
    // already exists.
    ItemIconInShopUI::RegisterTemplate();
    // An existing panel is left as it is. Building over it would reuse the children but add a
    // second listener to the buttons, and one click would then act twice.
    if (canvas.find(name)) return;
    // Both values must be set before the first side is built, since BuildSide and ShopButton read
    // them instead of taking them as parameters.
    buildingPanel = name;
    sidePanelPlate = sidePlate;
    rt::GameObject* panel = rt::ui::ensureChild(canvas, name);
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);

    rt::GameObject* stock = BuildSide(*panel, "PopupShop", -kSideOffset);
    BuildTabs(*stock, kStockTabIcons, "ReBuyBt", [](ShopUI& ui, int n) { ui.SetShopItemTypeView(n); });
    BuildGrid(*stock);
    BuildStockBottom(*stock);

    rt::GameObject* inven = BuildSide(*panel, "PopupInventory", kSideOffset);
    BuildTabs(*inven, kInvenTabIcons, nullptr, [](ShopUI& ui, int n) { ui.SetInvenItemTypeView(n); });
    BuildGrid(*inven);
    BuildInventoryBottom(*inven);

    BuildReloadPopup(*panel);
    // Hidden once everything is in place; the shop shows it when it opens.
    panel->setActive(false);
    // Back to the stage shop's values for later builds. Buttons already made hold their own copy
    // of the name and aren't affected.
    buildingPanel = "ShopPanel";
    sidePanelPlate = kPanelPlate;
}

}  // namespace game
