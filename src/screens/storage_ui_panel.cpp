// The storage panel's widgets, built in code: "Canvas" / "StoragePanel" with the page side on the
// left ("PopupStorage" / "Panel": grid, the page bar below it, count, the retrieve mode's buttons
// and the page offer "BuyStoragePopup") and the bag side on the right ("PopupInventory" /
// "Panel": tabs, grid, sort, count and the store mode's buttons), each with its close button
// "Button_Close" above its top right corner, laid out on the canvas's 1920 x 1080 reference.
#include <string>

#include "hud/localization_manager.h"
#include "items/item_icon_art.h"
#include "platform/core/game_object.h"
#include "platform/render/art/art.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/item_icon_in_storage_ui.h"
#include "screens/item_screen_widgets.h"
#include "screens/screen_lookups.h"
#include "screens/storage_ui.h"

namespace game {

namespace {

using ScreenLookups::Text;

using ItemScreenWidgets::kBackdrop;
using ItemScreenWidgets::kPanelPlate;
using ItemScreenWidgets::kBarPlate;
using ItemScreenWidgets::kButtonPlate;
using ItemScreenWidgets::kConfirmPlate;
using ItemScreenWidgets::Icon;
using ItemScreenWidgets::LeftLabel;
using ItemScreenWidgets::TabIcon;
using ItemScreenWidgets::TabRow;
using ItemScreenWidgets::SidePanel;
using ItemScreenWidgets::GridBetweenBars;
using ItemScreenWidgets::Box;
using ItemScreenWidgets::ScreenButton;
using rt::Vec2;

// Each half is 900 wide and centred 470 from the middle, so it spans 20 to 920 on its side. That
// leaves a 40 gap between the halves and 40 to each edge of the 1920 reference.
constexpr Vec2 kStorageSideSize{900.0f, 940.0f};
constexpr float kStorageSideOffset = 470.0f;
// Shifting the 940 tall halves down by 40 puts their top at 430 and their bottom at -510, which
// keeps room above for the close buttons within the reference's half height of 540.
constexpr float kSideY = -40.0f;
// The page grid's top margin (the page side has no tab row).
constexpr float kPageGridTop = 14.0f;
// This height also serves as the height of the page bar, so changing it for the tabs moves the
// page side's layout as well.
constexpr float kStorageTabRowHeight = 100.0f;
constexpr float kStorageBarHeight = 100.0f;
constexpr float kStorageTabWidth = 150.0f;

// The index is the tab number passed to SetInvenItemTypeView. Entry 0 is not read, because tab 0
// gets a text label instead. If kTabNum grows without a new path here, the added entries are null
// pointers.
constexpr const char* kStorageTabIcons[StorageUI::kTabNum] = {"", "Images/Equipment/Weapon/SwordNormal0000",
                                                       "Images/Equipment/Armor/ArmorNormal0000",
                                                       "Images/UsingItem/HpPotion0", "Images/Material/EvilStone0"};

// A labelled button `name` at the bottom bar's `x` (anchored left) of `width`.
rt::GameObject* BarButton(rt::GameObject& parent, const char* name, float x, float y, float width, rt::Color plate,
                          const std::string& label) {
    rt::GameObject* bt = rt::ui::ensureChild(parent, name);
    // Anchor and pivot are both the lower left corner, so x and y place the button's own corner.
    // The height is 100 - 24 = 76, which with y = 12 leaves a margin of 12 above and below in the
    // bar.
    rt::ui::place(bt, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, y}, {width, kStorageBarHeight - 24.0f});
    rt::ui::plate(*bt, plate, true);
    rt::Text* text = rt::ui::label(*bt, "Text", 30.0f, rt::Alignment::MiddleCenter);
    // Labels come from the localization tables and vary in length, so the size may drop from 30 to
    // 16 to fit the fixed width.
    text->setAutoSize(true);
    text->setAutoSizeRange(16.0f, 30.0f);
    text->setText(label);
    return bt;
}

rt::GameObject* CountLabel(rt::GameObject& side, float x) {
    rt::GameObject* count = rt::ui::ensureChild(side, "Count");
    rt::ui::place(count, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, 12.0f}, {170.0f, kStorageBarHeight - 24.0f});
    rt::ui::plate(*count, kBarPlate, false);
    // Rich text is on so that the count can carry markup. The text itself is not set here.
    rt::ui::label(*count, "Text", 32.0f, rt::Alignment::MiddleCenter)->setRichText(true);
    return count;
}

// The number of selected entries, a badge above the side's mode button.
void SelectNum(rt::GameObject& side, float x) {
    rt::GameObject* num = rt::ui::ensureChild(side, "SelectNum");
    // The pivot is the bottom centre, so x is the middle of the mode button: 650 + 234 / 2 = 767
    // for the bag and 570 + 117 = 687 for the page. Move the badge whenever that button moves.
    rt::ui::place(num, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {x, kStorageBarHeight - 4.0f}, {90.0f, 44.0f});
    rt::ui::plate(*num, kConfirmPlate, false);
    rt::ui::label(*num, "Text", 28.0f, rt::Alignment::MiddleCenter)->setText("0");
    // The badge shows only during a selection mode; the SetSelectedModeWith... methods find it by
    // name and switch it.
    num->setActive(false);
}

// Builds the bag half. The store mode's controls are created here but left hidden, and
// SetSelectedModeWithInventory later finds them by their names.
void BuildInventorySide(rt::GameObject& side) {
    TabRow(side, kStorageTabRowHeight, kStorageTabWidth, StorageUI::kTabNum, [](rt::GameObject& tab, int n) {
        // The tab number is captured by value because the handler runs after this loop's variable
        // is gone.
        ScreenButton<StorageUI>(tab, [n](StorageUI& ui) { ui.SetInvenItemTypeView(n); });
        if (n == 0) {
            rt::Text* text = rt::ui::label(tab, "Text", 30.0f, rt::Alignment::MiddleCenter);
            text->setText(Text(StorageUI::kInventoryTable, "AllItem"));
            text->setColor(StorageUI::invenSelectTxColor);
        } else {
            TabIcon(tab, kStorageTabIcons[n]);
        }
    });

    // The margins match the tab row above and the bottom bar below, leaving 940 - 100 - 100 = 740
    // for the grid.
    GridBetweenBars(side, ItemIconInStorageUI::kCellSide, 40.0f, kStorageTabRowHeight, kStorageBarHeight);

    rt::GameObject* sort = BarButton(side, "Sort", 16.0f, 12.0f, 200.0f, kButtonPlate, "");
    ScreenButton<StorageUI>(*sort, [](StorageUI& ui) { ui.ChangeInventoryItemSorting(); });
    CountLabel(side, 228.0f);
    rt::GameObject* mode = BarButton(side, "SelectMode", 650.0f, 12.0f, 234.0f, kButtonPlate,
                                     Text(StorageUI::kTextTable, "StorageSelectStore"));
    ScreenButton<StorageUI>(*mode, [](StorageUI& ui) { ui.SetSelectedModeWithInventory(); });
    SelectNum(side, 767.0f);

    // The store mode's buttons, in a row above the bottom bar.
    const float y = kStorageBarHeight + 50.0f;
    // The row starts at y = 150, clear of the badge, which ends at 96 + 44 = 140. The three
    // buttons start at 166, 408 and 650, each 234 wide with gaps of 8, and StoreItem lines up with
    // the mode button.
    rt::GameObject* store = BarButton(side, "StoreItem", 650.0f, y, 234.0f, kConfirmPlate,
                                      Text(StorageUI::kTextTable, "StorageSave"));
    ScreenButton<StorageUI>(*store, [](StorageUI& ui) { ui.ClickStoreItems(); });
    rt::GameObject* all = BarButton(side, "SelectAll", 408.0f, y, 234.0f, kButtonPlate,
                                    Text(StorageUI::kTextTable, "StorageSelectAll"));
    ScreenButton<StorageUI>(*all, [](StorageUI& ui) { ui.ClickSelectAll(); });
    rt::GameObject* kinds = BarButton(side, "SelectItemType", 166.0f, y, 234.0f, kButtonPlate,
                                      Text(StorageUI::kTextTable, "StorageSelectKind"));
    ScreenButton<StorageUI>(*kinds, [](StorageUI& ui) { ui.ClickSelectItemTypePanelOn(true); });
    // These names must match the list in SetSelectedModeWithInventory, which shows the same
    // widgets again when the mode starts.
    for (const char* name : {"StoreItem", "SelectAll", "SelectItemType"}) side.find(name)->setActive(false);

    // The kind panel: four toggles and its close.
    rt::GameObject* panel = rt::ui::ensureChild(side, "SelectItemTypePanel");
    // The panel spans 16 to 636 across, over the places of SelectItemType and nearly all of
    // SelectAll, and stops short of StoreItem at 650.
    rt::ui::place(panel, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {16.0f, kStorageBarHeight + 40.0f}, {620.0f, 330.0f});
    rt::ui::plate(*panel, kBarPlate, true);
    // The order is the kind number that KindOf returns and that indexes autoSelectItemTypes.
    // Reordering the labels alone would make a toggle switch a different kind than it names.
    const std::string labels[StorageUI::kKindNum] = {Text(StorageUI::kTextTable, "StorageKindWeapon"),
                                                     Text(StorageUI::kInventoryTable, "Equipment"),
                                                     Text(StorageUI::kInventoryTable, "UsingItem"),
                                                     Text(StorageUI::kInventoryTable, "Material")};
    for (int n = 0; n < StorageUI::kKindNum; ++n) {
        // The child's name is the bare kind number, which RefreshKindToggle uses to find it.
        rt::GameObject* toggle = rt::ui::ensureChild(*panel, std::to_string(n));
        // Rows are 64 high with a gap of 8, so row 3 starts at -20 - 216 = -236 and ends at -300,
        // inside the panel's 330.
        rt::ui::place(toggle, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -20.0f - 72.0f * static_cast<float>(n)},
                      {480.0f, 64.0f});
        rt::ui::plate(*toggle, kButtonPlate, true);
        // The off picture is only a starting state; RefreshKindToggle sets the real one each time
        // the panel opens.
        Icon(*toggle, "Toggle", {50.0f, 0.0f}, {80.0f, 40.0f})->setSprite(rt::Art::sprite("Images/UI/Toggle_Off"));
        LeftLabel(*toggle, "Text", 30.0f, 104.0f)->setText(labels[n]);
        ScreenButton<StorageUI>(*toggle, [n](StorageUI& ui) { ui.ClickSelectItemType(n); });
    }
    rt::GameObject* close = rt::ui::ensureChild(*panel, "Button_Close");
    rt::ui::place(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -12.0f}, {72.0f, 72.0f});
    rt::ui::plate(*close, kButtonPlate, true);
    rt::ui::label(*close, "Text", 40.0f, rt::Alignment::MiddleCenter)->setText("X");
    ScreenButton<StorageUI>(*close, [](StorageUI& ui) { ui.ClickSelectItemTypePanelOn(false); });
    panel->setActive(false);
}

// The page bar between the page grid and the bottom bar.
void BuildPageBar(rt::GameObject& side, const char* name, int pages) {
    rt::GameObject* bar = rt::ui::ensureChild(side, name);
    // The bar stretches across the side, so its width of 0 means no change from the parent's
    // width. It stands directly on top of the bottom bar, from 100 to 200.
    rt::ui::place(bar, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, kStorageBarHeight}, {0.0f, kStorageTabRowHeight});
    rt::ui::plate(*bar, kBarPlate, false);
    // The buttons share what remains after margins of 20 and gaps of 8. Ten pages give (900 - 40 -
    // 72) / 10 = 78.8 each and five give 165.6. The count must be at least 1, since it is the
    // divisor.
    const float width = (kStorageSideSize.x - 40.0f - 8.0f * static_cast<float>(pages - 1)) / static_cast<float>(pages);
    for (int k = 0; k < pages; ++k) {
        // Names and the handler's argument count from 0, while the label counts from 1: "S0" shows
        // 1 and selects page 0.
        rt::GameObject* bt = rt::ui::ensureChild(*bar, "S" + std::to_string(k));
        rt::ui::place(bt, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f + (width + 8.0f) * static_cast<float>(k), 0.0f},
                      {width, kStorageTabRowHeight - 28.0f});
        rt::ui::plate(*bt, StorageUI::offStorageColor, true);
        rt::ui::label(*bt, "Text", 34.0f, rt::Alignment::MiddleCenter)->setText(std::to_string(k + 1));
        ScreenButton<StorageUI>(*bt, [k](StorageUI& ui) { ui.ClickChangeStorageNumber(k); });
    }
}

// Builds the page offer as a cover over the whole page half, with its box and buttons as children,
// so switching this one object shows or hides all of it.
void BuildBuyPopup(rt::GameObject& side) {
    rt::GameObject* buy = rt::ui::ensureChild(side, "BuyStoragePopup");
    rt::ui::place(buy, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*buy, kBackdrop, true);
    rt::GameObject* box = Box(*buy, "Box", {0.0f, 40.0f}, {700.0f, 420.0f});
    rt::ui::plate(*box, kPanelPlate, true);
    rt::Text* contents = rt::ui::panelLabel(*buy, "ContentsTx", 36.0f, {0.0f, 120.0f}, {640.0f, 200.0f});
    contents->setWrap(true);
    // BuyItem and CancelBt sit at 150 and -150 with a width of 280, which leaves 20 between them.
    rt::GameObject* ok = Box(*buy, "BuyItem", {150.0f, -80.0f}, {280.0f, 110.0f});
    rt::ui::plate(*ok, kConfirmPlate, true);
    rt::ui::panelLabel(*ok, "Text", 34.0f, {0.0f, 22.0f}, {260.0f, 50.0f})->setText(Text(StorageUI::kTextTable, "Buy"));
    // The price is a child of the buy button, under its caption. Its amount is not filled in here.
    rt::GameObject* cost = Box(*ok, "CostBar", {0.0f, -26.0f}, {240.0f, 44.0f});
    rt::Image* zirl = Icon(*cost, "ZirlIcon", {20.0f, 0.0f}, {36.0f, 36.0f});
    ShowZirlPicture(*zirl);
    LeftLabel(*cost, "Text", 32.0f, 60.0f);
    ScreenButton<StorageUI>(*ok, [](StorageUI& ui) { ui.BuyStorageZirlOk(); });
    rt::GameObject* cancel = Box(*buy, "CancelBt", {-150.0f, -80.0f}, {280.0f, 110.0f});
    rt::ui::plate(*cancel, kButtonPlate, true);
    rt::ui::label(*cancel, "Text", 34.0f, rt::Alignment::MiddleCenter)->setText(Text(StorageUI::kTextTable, "Cancel"));
    ScreenButton<StorageUI>(*cancel, [](StorageUI& ui) { ui.CancelBuyStoragePopup(); });
    buy->setActive(false);
}

void BuildStorageSide(rt::GameObject& side) {
    // Both bars take the same strip, so only one may be active at a time. The ten page bar is the
    // one left on.
    BuildPageBar(side, "Num10", 10);
    BuildPageBar(side, "Num5", 5);
    side.find("Num5")->setActive(false);
    // The bottom margin covers two bars, the bottom bar and the page bar: 100 + 100 = 200.
    GridBetweenBars(side, ItemIconInStorageUI::kCellSide, 40.0f, kPageGridTop, kStorageBarHeight + kStorageTabRowHeight);
    CountLabel(side, 16.0f);
    rt::GameObject* mode = BarButton(side, "SelectMode", 570.0f, 12.0f, 234.0f, kButtonPlate,
                                     Text(StorageUI::kTextTable, "StorageSelectLoad"));
    ScreenButton<StorageUI>(*mode, [](StorageUI& ui) { ui.SetSelectedModeWithStorage(); });
    SelectNum(side, 687.0f);
    // The retrieve mode's button, above the page bar.
    rt::GameObject* retrieve = BarButton(side, "RetrieveItem", 570.0f, kStorageBarHeight + kStorageTabRowHeight + 50.0f, 234.0f, kConfirmPlate,
                                         Text(StorageUI::kTextTable, "StorageLoad"));
    ScreenButton<StorageUI>(*retrieve, [](StorageUI& ui) { ui.ClickRetrieveItems(); });
    // Hidden until SetSelectedModeWithStorage finds it by name and shows it.
    retrieve->setActive(false);
    BuildBuyPopup(side);
}

// The close button of a half, "Button_Close" beside its side (its container), over the side's
// top right corner.
void CloseButton(rt::GameObject& popup, float sideX) {
    rt::GameObject* close = rt::ui::ensureChild(popup, "Button_Close");
    // The offset is from the centre of the container, so the side's own position is added in. For
    // the right half that gives x = 470 + 450 - 44 = 876 and y = -40 + 470 + 42 = 472, putting the
    // button's lower edge 6 above the side.
    rt::ui::place(close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                  {sideX + kStorageSideSize.x / 2.0f - 44.0f, kSideY + kStorageSideSize.y / 2.0f + 42.0f}, {72.0f, 72.0f});
    rt::ui::plate(*close, kButtonPlate, true);
    rt::ui::label(*close, "Text", 44.0f, rt::Alignment::MiddleCenter)->setText("X");
    // Either close button closes the whole storage panel, not just its own half.
    ScreenButton<StorageUI>(*close, [](StorageUI& ui) { ui.SetStoragePanel(false); });
}

}  // namespace

// Builds the whole panel once and leaves it hidden. The template is registered on every call, even
// when the panel already exists.
void BuildStoragePanel(rt::GameObject& canvas) {
    ItemIconInStorageUI::RegisterTemplate();
    // A second call stops here, so existing widgets and their handlers are not set up again.
    if (canvas.find("StoragePanel")) return;
    rt::GameObject* panel = rt::ui::ensureChild(canvas, "StoragePanel");
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, kBackdrop, true);

    // The page on the left, the bag on the right.
    BuildStorageSide(*SidePanel(*panel, "PopupStorage", -kStorageSideOffset, kSideY, kStorageSideSize));
    // SidePanel returns the inner side, but the close button belongs to the outer container, so
    // that one is looked up by name.
    CloseButton(*panel->find("PopupStorage"), -kStorageSideOffset);

    BuildInventorySide(*SidePanel(*panel, "PopupInventory", kStorageSideOffset, kSideY, kStorageSideSize));
    CloseButton(*panel->find("PopupInventory"), kStorageSideOffset);

    // Deactivated last, once both halves are complete.
    panel->setActive(false);
}

}  // namespace game
