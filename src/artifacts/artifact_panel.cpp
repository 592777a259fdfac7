// The artifact tab's widgets, built in code: the list and the detail popup in the menu hub's screen
// "Canvas"/"OptionPanel"/"ArtifactPanel", and the create/upgrade popup "Canvas2"/"UpgardePopup".
// Laid out on the canvases' 1920 x 1080 reference (a 1280 x 720 phone screen shows it at two
// thirds). The menu's screen spans 40 .. 1880 across and 40 .. 846 up, its title on top.
#include <string>

#include "artifacts/artifact_file_helpers.h"
#include "artifacts/artifact_ui.h"
#include "effects/icon_cache_manager.h"
#include "hud/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/item_grid.h"
#include "screens/item_screen_widgets.h"

namespace game {

namespace {

using artifact_files::Tr;

using ItemScreenWidgets::Icon;
using ItemScreenWidgets::kBackdrop;
using ItemScreenWidgets::kBarPlate;
using ItemScreenWidgets::kButtonPlate;
using ItemScreenWidgets::kConfirmPlate;
using ItemScreenWidgets::kFocusColor;
using ItemScreenWidgets::kPanelPlate;
using ItemScreenWidgets::LeftLabel;
using ItemScreenWidgets::ScreenButton;
using rt::Color;
using rt::Vec2;

constexpr Color kBadge = Color::rgb8(236, 52, 52, 255);
constexpr Color kMarkerPlate = Color::rgb8(200, 150, 40, 255);
constexpr Color kSlotPlate = Color::rgb8(40, 43, 64, 255);
constexpr Color kClosePlate = Color::rgb8(120, 50, 56, 255);
constexpr Color kSwitchOnPlate = Color::rgb8(48, 128, 72, 255);
constexpr Color kSwitchOffPlate = Color::rgb8(78, 78, 90, 255);
constexpr Color kNameBoxPlate = Color::rgb8(12, 12, 20, 235);

constexpr float kTitleSpace = 116.0f;  // the screen's title row
// The list covers x 20 to 1080 of the panel (20 + 1060). The detail and information popups start
// at 40 + 1060 = 1100, which leaves a gap of 20, so a change here moves both sides together.
constexpr float kListWidth = 1060.0f;
constexpr float kBoxSide = 116.0f;
constexpr int kBoxColumns = 8;
constexpr float kCloseSide = 72.0f;
constexpr Vec2 kMenuButton{300.0f, 90.0f};
constexpr Vec2 kPopupSize{1000.0f, 860.0f};
constexpr float kSlotHeight = 76.0f;
// The viewport's top is lowered by this much, while the button strip takes 86 - 8 = 78 of it. The
// 70 high buttons hang from the strip's top.
constexpr float kFilterRow = 86.0f;  // the filter buttons above the list
constexpr Vec2 kFilterButton{220.0f, 70.0f};
constexpr Vec2 kSwitchButton{250.0f, 60.0f};

// artifact_ui.cpp holds the same path as kBoxFramePath for its icon warm-up. Change both together,
// or the warm-up paints a frame that the boxes do not use.
const char* const kFramePath = "Images/UI/ItemFrameYellow";

// The action receives the ArtifactUI as an argument when it runs, so the lambdas below capture
// just an index or a setter by value and hold no pointer to the component.
template <class Action>
void ArtifactButton(rt::GameObject& go, Action action) {
    ScreenButton<ArtifactUI>(go, action);
}

// Stretches `go` over its parent, inset by the offsets.
void Stretch(rt::GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
    // The anchors go first because the offsets are measured from them: offsetMin moves the lower
    // left corner, offsetMax the upper right one, where negative values go inwards. With full
    // anchors, {24, 140} and {-24, -196} leave 24 at the sides, 140 below and 196 above.
    rt::RectTransform* r = rt::ui::place(go, anchorMin, anchorMax);
    r->setOffsetMin(offsetMin);
    r->setOffsetMax(offsetMax);
}

// A popup's scrolling ability list: "ScrollRect" stretched between the offsets, its "Contents"
// column growing with its rows, and the wrapped "AbilText" as the first row.
rt::GameObject* AbilityScroll(rt::GameObject& popup, Vec2 offsetMin, Vec2 offsetMax, float spacing) {
    rt::GameObject* scroll = rt::ui::ensureChild(popup, "ScrollRect");
    Stretch(scroll, {0.0f, 0.0f}, {1.0f, 1.0f}, offsetMin, offsetMax);
    rt::ui::plate(*scroll, kBarPlate, true);
    // Clips the rows that reach outside the viewport; without it a long ability text would be
    // drawn over the title and the buttons.
    scroll->getOrAddComponent<rt::RectMask2D>();
    rt::GameObject* contents = rt::ui::ensureChild(*scroll, "Contents");
    // Anchored and pivoted at the viewport's top edge, so the column grows downwards and an
    // anchored y of 0 means scrolled to the top. ScrollToTop in artifact_ui.cpp depends on this.
    rt::ui::place(contents, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 0.0f});
    rt::VerticalLayoutGroup* rows = contents->getOrAddComponent<rt::VerticalLayoutGroup>();
    // A spacing of 0 leaves the layout group's own default untouched.
    if (spacing > 0.0f) rows->setSpacing(spacing);
    rows->setPadding({16.0f, 16.0f, 12.0f, 12.0f});
    rows->setChildControlWidth(true);
    rows->setChildControlHeight(true);
    rows->setChildForceExpandWidth(true);
    // Rows keep their preferred heights instead of sharing out spare room, and the fitter below
    // then sizes the column to their sum.
    rows->setChildForceExpandHeight(false);
    contents->getOrAddComponent<rt::ContentSizeFitter>()->setVerticalFit(rt::ContentSizeFitter::FitMode::PreferredSize);
    rt::Text* abil = rt::ui::label(*contents, "AbilText", 30.0f, rt::Alignment::UpperLeft);
    abil->setRichText(true);
    abil->setWrap(true);
    // Returns the column and not the viewport. Both callers find "ScrollRect" again to attach the
    // scroll component, and the upgrade popup also adds more rows to the column.
    return contents;
}

// A button with a centred label "Text".
rt::GameObject* LabelledButton(rt::GameObject& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size, Color plate) {
    rt::GameObject* bt = rt::ui::ensureChild(parent, name);
    // The anchor also serves as the pivot, so `at` runs from a corner of the parent to the same
    // corner of the button. For anchor {1, 1} and at {-24, -100} the button's top right corner
    // lies 24 left of and 100 below the parent's.
    rt::ui::place(bt, anchor, anchor, anchor, at, size);
    rt::ui::plate(*bt, plate, true);
    rt::Text* label = rt::ui::label(*bt, "Text", 36.0f, rt::Alignment::MiddleCenter);
    label->setAutoSize(true);
    label->setAutoSizeRange(20.0f, 36.0f);
    return bt;
}

// Builds the look without an action; the caller attaches the one that closes its own popup. The
// button reaches 12 + 72 = 84 in from the right edge, which is why the title lines beside it stop
// at 100.
rt::GameObject* CloseButton(rt::GameObject& parent) {
    rt::GameObject* close = rt::ui::ensureChild(parent, "CloseBt");
    rt::ui::place(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -12.0f}, {kCloseSide, kCloseSide});
    rt::ui::plate(*close, kClosePlate, true);
    rt::ui::label(*close, "Text", 44.0f, rt::Alignment::MiddleCenter)->setText("X");
    return close;
}

// The artifact's picture in its frame: "GradeFrame" (frame) with "Item" (icon) over the object's
// own plate.
void FramedIcon(rt::GameObject& box, int n) {
    rt::GameObject* frame = rt::ui::ensureChild(box, "GradeFrame");
    rt::ui::place(frame, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Image* frameImg = frame->getOrAddComponent<rt::Image>();
    frameImg->setSprite(rt::Art::sprite(kFramePath));
    // The frame and the icon let taps through to the plate of the box, which carries the button.
    frameImg->setRaycastTarget(false);
    rt::GameObject* item = rt::ui::ensureChild(*frame, "Item");
    // An inset of 14 percent on each side leaves 72 percent for the icon, about 83.5 in a list box
    // of 116.
    rt::ui::place(item, {0.14f, 0.14f}, {0.86f, 0.86f});
    rt::Image* icon = item->getOrAddComponent<rt::Image>();
    icon->setPreserveAspect(true);
    icon->setRaycastTarget(false);
    // A negative number leaves the icon without a sprite. The detail popup is built that way, and
    // SetArtifactContentsPopup gives it the sprite of the chosen artifact.
    if (n >= 0) icon->setSprite(IconCacheManager::GetIcon(ArtifactUI::IconPath(n)));
}

// The name "ItemBox" plus the number is a contract: ArtifactUI::Box finds the box by it, and
// ScrollToFirstNotifiedBox reads the number back out of it. The child names are looked up as paths
// there too, so a rename has to be made in both files.
void BuildBox(rt::GameObject& list, int n) {
    rt::GameObject* box = rt::ui::ensureChild(list, "ItemBox" + std::to_string(n));
    rt::ui::place(box, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}, {}, {kBoxSide, kBoxSide});
    rt::ui::plate(*box, ArtifactUI::kUnselectBackColor, true);
    ArtifactButton(*box, [n](ArtifactUI& ui) { ui.SetArtifactContentsPopup(n); });
    FramedIcon(*box, n);
    if (rt::Image* frame = box->find("GradeFrame")->getComponent<rt::Image>()) frame->setColor(ArtifactUI::kUnselectFrameColor);

    rt::GameObject* number = rt::ui::ensureChild(*box, "NumberArea");
    // The anchors stretch across the box, so the width is relative to it: 116 - 12 = 104. The
    // strip is 34 high and stands 6 above the bottom edge.
    rt::ui::place(number, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {-12.0f, 34.0f});
    rt::Text* level = rt::ui::label(*number, "Text", 28.0f, rt::Alignment::MiddleRight);
    level->setRichText(true);
    // Hidden until SettingArtifactBox finds a level above 0; the badge below waits for
    // RefreshListBadges in the same way.
    number->setActive(false);

    rt::GameObject* notify = rt::ui::ensureChild(*box, "Notify");
    rt::ui::place(notify, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-14.0f, -14.0f}, {20.0f, 20.0f});
    rt::ui::plate(*notify, kBadge, false);
    notify->setActive(false);
}

void BuildList(rt::GameObject& panel) {
    rt::GameObject* listPopup = rt::ui::ensureChild(panel, "ListPopup");
    Stretch(listPopup, {0.0f, 0.0f}, {0.0f, 1.0f}, {20.0f, 20.0f}, {20.0f + kListWidth, -kTitleSpace});
    rt::GameObject* scroll = BuildItemGridScroll(*listPopup, kBoxSide, 24.0f, kBoxColumns);
    // Makes room for the filter strip, which is a sibling of the scroll view and therefore stays
    // in place while the list moves.
    rt::rectOf(*scroll)->setOffsetMax({0.0f, -kFilterRow});
    rt::GameObject* contents = scroll->find("Contents");
    // The boxes in the order the list shows them (the demon-realm boxes after 94).
    for (int n : ArtifactUI::DisplayOrder()) BuildBox(*contents, n);

    // The main marker: a tag in a box's top left corner, moved to the main artifact's box.
    rt::GameObject* marker = rt::ui::ensureChild(*listPopup, "MainArtiactArrow");
    // Anchors and pivot are all the top left corner, so after a change of parent an anchored
    // position of zero is enough to put the tag into the new box's corner.
    rt::ui::place(marker, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, {70.0f, 30.0f});
    rt::ui::plate(*marker, kMarkerPlate, false);
    rt::Text* main = rt::ui::label(*marker, "MainTx", 22.0f, rt::Alignment::MiddleCenter);
    main->setText(LocalizationManager::GetLocalizedString("Inventory", "Main"));
    marker->setActive(false);

    // The category filters in a row above the list, each with its badge, and the information
    // button at the row's end.
    rt::GameObject* filters = rt::ui::ensureChild(*listPopup, "FilterButtons");
    Stretch(filters, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -kFilterRow + 8.0f}, {0.0f, 0.0f});
    for (int i = 0; i < ArtifactUI::kFilterNum; ++i) {
        // The buttons step by 220 + 12 = 232, so index 2 covers 464 to 684. The information button
        // takes the last 70 of the 1060 wide row, from 990 on; the last filter has to end before
        // that. The caption is left empty here because SetFilterButtons writes it.
        rt::GameObject* bt = LabelledButton(*filters, ("Filter" + std::to_string(i)).c_str(), {0.0f, 1.0f},
                                            {static_cast<float>(i) * (kFilterButton.x + 12.0f), 0.0f},
                                            kFilterButton, ArtifactUI::kUnselectBackColor);
        rt::Text* label = bt->find("Text")->getComponent<rt::Text>();
        label->setAutoSizeRange(20.0f, 32.0f);
        label->setColor(ArtifactUI::kUnselectFrameColor);
        // The index doubles as the ArtifactCategory value in ArtifactUI, where 0 shows the whole
        // list.
        ArtifactButton(*bt, [i](ArtifactUI& ui) { ui.OnFilterButtonClick(i); });
        rt::GameObject* notify = rt::ui::ensureChild(*bt, "Notify");
        rt::ui::place(notify, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-12.0f, -12.0f}, {20.0f, 20.0f});
        rt::ui::plate(*notify, kBadge, false);
        notify->setActive(false);
    }
    rt::GameObject* info = LabelledButton(*filters, "InfoBt", {1.0f, 1.0f}, {},
                                          {kFilterButton.y, kFilterButton.y}, kButtonPlate);
    info->find("Text")->getComponent<rt::Text>()->setText("?");
    ArtifactButton(*info, [](ArtifactUI& ui) { ui.ClickArtifactInfoButton(true); });
}

// A notification switch's pair at `at` (anchored at the top right): "NotifyOn" shows while the
// switch is on and turns it off, "NotifyOff" the reverse.
template <class SetSwitch>
void SwitchPair(rt::GameObject& parent, Vec2 anchor, Vec2 at, SetSwitch set) {
    // Both buttons lie in the same rectangle directly under `parent`, where ShowSwitch and
    // SetArtifactPanelTexts look for them by name. Each passes the state to change to, not the
    // present one.
    rt::GameObject* on = LabelledButton(parent, "NotifyOn", anchor, at, kSwitchButton, kSwitchOnPlate);
    on->find("Text")->getComponent<rt::Text>()->setAutoSizeRange(18.0f, 30.0f);
    ArtifactButton(*on, [set](ArtifactUI& ui) { set(ui, false); });
    rt::GameObject* off = LabelledButton(parent, "NotifyOff", anchor, at, kSwitchButton, kSwitchOffPlate);
    off->find("Text")->getComponent<rt::Text>()->setAutoSizeRange(18.0f, 30.0f);
    ArtifactButton(*off, [set](ArtifactUI& ui) { set(ui, true); });
    // One of the two has to be hidden, or they would cover each other. This is just a starting
    // state: ShowSwitch sets the pair from the stored setting when a popup opens.
    off->setActive(false);
}

// The information popup in the detail popup's place: what the badges mean and the master switch.
void BuildInfoPopup(rt::GameObject& panel) {
    rt::GameObject* popup = rt::ui::ensureChild(panel, "InfoPopup");
    Stretch(popup, {0.0f, 0.0f}, {1.0f, 1.0f}, {40.0f + kListWidth, 20.0f}, {-20.0f, -kTitleSpace});
    rt::ui::plate(*popup, kPanelPlate, true);
    // ensureChild and label name the same child: the first gives the object to stretch, the second
    // its text component. The other lines of both side popups and the upgrade title are made the
    // same way.
    rt::GameObject* title = rt::ui::ensureChild(*popup, "Text_Title");
    rt::Text* titleTx = rt::ui::label(*popup, "Text_Title", 40.0f, rt::Alignment::MiddleLeft);
    titleTx->setAutoSize(true);
    titleTx->setAutoSizeRange(22.0f, 40.0f);
    titleTx->setColor(kFocusColor);
    Stretch(title, {0.0f, 1.0f}, {1.0f, 1.0f}, {28.0f, -96.0f}, {-100.0f, -24.0f});
    rt::GameObject* body = rt::ui::ensureChild(*popup, "Text_Info");
    rt::Text* bodyTx = rt::ui::label(*popup, "Text_Info", 30.0f, rt::Alignment::UpperLeft);
    bodyTx->setWrap(true);
    bodyTx->setAutoSize(true);
    bodyTx->setAutoSizeRange(20.0f, 30.0f);
    // The text ends 150 above the bottom, clear of the switch row that covers 40 to 100.
    Stretch(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {28.0f, 150.0f}, {-28.0f, -116.0f});
    rt::GameObject* label = rt::ui::ensureChild(*popup, "Text_AllNotify");
    rt::Text* labelTx = rt::ui::label(*popup, "Text_AllNotify", 32.0f, rt::Alignment::MiddleLeft);
    labelTx->setAutoSize(true);
    labelTx->setAutoSizeRange(20.0f, 32.0f);
    // The caption stops 250 + 48 = 298 from the right edge. The switch begins 28 + 250 = 278 from
    // it, so 20 stay free between them, and both have the same height.
    Stretch(label, {0.0f, 0.0f}, {1.0f, 0.0f}, {28.0f, 40.0f}, {-(kSwitchButton.x + 48.0f), 40.0f + kSwitchButton.y});
    SwitchPair(*popup, {1.0f, 0.0f}, {-28.0f, 40.0f},
               [](ArtifactUI& ui, bool on) { ui.SetAllArtifactNotificationButton(on); });
    ArtifactButton(*CloseButton(*popup), [](ArtifactUI& ui) { ui.ClickArtifactInfoButton(false); });
    popup->setActive(false);
}

// Builds the detail popup in the same rectangle as the information popup, so ArtifactUI hides one
// when it shows the other. Texts that depend on the artifact stay empty until
// SetArtifactContentsPopup fills them.
void BuildContentsPopup(rt::GameObject& panel) {
    rt::GameObject* popup = rt::ui::ensureChild(panel, "ContentsPopup");
    Stretch(popup, {0.0f, 0.0f}, {1.0f, 1.0f}, {40.0f + kListWidth, 20.0f}, {-20.0f, -kTitleSpace});
    rt::ui::plate(*popup, kPanelPlate, true);

    rt::GameObject* box = rt::ui::ensureChild(*popup, "ItemBox");
    rt::ui::place(box, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -24.0f}, {150.0f, 150.0f});
    rt::ui::plate(*box, ArtifactUI::kSelectBackColor, false);
    FramedIcon(*box, -1);

    rt::GameObject* name = rt::ui::ensureChild(*popup, "Text_ItemName");
    rt::Text* nameTx = rt::ui::label(*popup, "Text_ItemName", 38.0f, rt::Alignment::MiddleLeft);
    nameTx->setRichText(true);
    nameTx->setAutoSize(true);
    nameTx->setAutoSizeRange(22.0f, 38.0f);
    Stretch(name, {0.0f, 1.0f}, {1.0f, 1.0f}, {196.0f, -90.0f}, {-100.0f, -24.0f});
    rt::GameObject* lv = rt::ui::ensureChild(*popup, "Text_ItemLv");
    rt::Text* lvTx = rt::ui::label(*popup, "Text_ItemLv", 32.0f, rt::Alignment::MiddleLeft);
    lvTx->setColor(kFocusColor);
    // The level line ends 290 from the right and the switch begins at 24 + 250 = 274, a gap of 16.
    // Both run from 100 to 160 below the top.
    Stretch(lv, {0.0f, 1.0f}, {1.0f, 1.0f}, {196.0f, -160.0f}, {-(kSwitchButton.x + 40.0f), -100.0f});
    // The artifact's own notification switch beside the level line.
    SwitchPair(*popup, {1.0f, 1.0f}, {-24.0f, -100.0f},
               [](ArtifactUI& ui, bool on) { ui.SetArtifactNotificationButton(on); });

    // The list starts 196 below the top, under the icon that ends at 24 + 150 = 174, and stops 140
    // above the bottom, over the buttons that end at 24 + 90 = 114.
    rt::GameObject* contents = AbilityScroll(*popup, {24.0f, 140.0f}, {-24.0f, -196.0f}, 0.0f);
    rt::GameObject* scroll = popup->find("ScrollRect");
    rt::ScrollRect* view = scroll->getOrAddComponent<rt::ScrollRect>();
    view->setContent(rt::rectOf(*contents));
    view->setHorizontal(false);
    view->setVertical(true);
    view->setMovementType(rt::ScrollRect::MovementType::Clamped);

    rt::GameObject* buttons = rt::ui::ensureChild(*popup, "MenuButtons");
    Stretch(buttons, {0.0f, 0.0f}, {1.0f, 0.0f}, {24.0f, 24.0f}, {-24.0f, 24.0f + kMenuButton.y});
    rt::GameObject* buy = LabelledButton(*buttons, "BuyBt", {0.0f, 0.5f}, {}, kMenuButton,
                                         kConfirmPlate);
    ArtifactButton(*buy, [](ArtifactUI& ui) { ui.ClickBuyReadyButton(true); });
    // The set and clear buttons share the right place: one of them shows.
    rt::GameObject* set = LabelledButton(*buttons, "SetMainBt", {1.0f, 0.5f}, {}, kMenuButton,
                                         kButtonPlate);
    set->find("Text")->getComponent<rt::Text>()->setText(LocalizationManager::GetLocalizedString("Inventory", "Equip"));
    ArtifactButton(*set, [](ArtifactUI& ui) { ui.ClickSetMainArtifact(true); });
    rt::GameObject* unset = LabelledButton(*buttons, "UnsetMainBt", {1.0f, 0.5f}, {}, kMenuButton,
                                           kButtonPlate);
    unset->find("Text")->getComponent<rt::Text>()->setText(LocalizationManager::GetLocalizedString("Inventory", "Release"));
    ArtifactButton(*unset, [](ArtifactUI& ui) { ui.ClickSetMainArtifact(false); });
    // Both stay hidden until an artifact is chosen: one that is not owned gets neither, an owned
    // one gets the button that fits its state.
    set->setActive(false);
    unset->setActive(false);

    // An index of -1 is the request to close the popup and forget the chosen artifact.
    ArtifactButton(*CloseButton(*popup), [](ArtifactUI& ui) { ui.SetArtifactContentsPopup(-1); });
    popup->setActive(false);
}

void BuildNeedItem(rt::GameObject& contents, int k) {
    rt::GameObject* slot = rt::ui::ensureChild(contents, "NeedItem" + std::to_string(k));
    rt::ui::place(slot, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kSlotHeight});
    rt::ui::plate(*slot, kSlotPlate, false);
    // The column controls its children's heights, so the size given to place would not hold. The
    // layout element is what keeps a slot 76 high.
    rt::LayoutElement* size = slot->getOrAddComponent<rt::LayoutElement>();
    size->setPreferredHeight(kSlotHeight);
    size->setMinHeight(kSlotHeight);
    rt::GameObject* image = rt::ui::ensureChild(*slot, "Image");
    rt::ui::place(image, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {46.0f, 0.0f}, {64.0f, 64.0f});
    rt::ui::plate(*image, kBarPlate, false);
    Icon(*image, "Img", {32.0f, 0.0f}, {56.0f, 56.0f});
    // A tap on the icon names the material (a second tap hides the name).
    ArtifactButton(*image, [k](ArtifactUI& ui) { ui.SetItemNameBox(ui.nowItemInfoBox == k ? -1 : k); });
    LeftLabel(*slot, "Text_Value", 32.0f, 100.0f);
    // ClickBuyReadyButton shows as many slots as the cost list has entries, up to the number
    // built, and hides the rest.
    slot->setActive(false);
}

void BuildUpgradePopup(rt::GameObject& canvas2) {
    // The name is looked up with exactly this spelling by BuildArtifactPanelShell. Spelled
    // differently in one place, the popup would not be found and another would be built.
    rt::GameObject* root = rt::ui::ensureChild(canvas2, "UpgardePopup");
    rt::ui::place(root, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*root, kBackdrop, true);  // a modal: the tab below takes no taps
    rt::GameObject* popup = rt::ui::ensureChild(*root, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kPopupSize);
    rt::ui::plate(*popup, kPanelPlate, true);

    rt::GameObject* title = rt::ui::ensureChild(*popup, "Text_Title");
    rt::Text* titleTx = rt::ui::label(*popup, "Text_Title", 42.0f, rt::Alignment::MiddleCenter);
    titleTx->setRichText(true);
    titleTx->setAutoSize(true);
    titleTx->setAutoSizeRange(24.0f, 42.0f);
    Stretch(title, {0.0f, 1.0f}, {1.0f, 1.0f}, {100.0f, -96.0f}, {-100.0f, -16.0f});

    rt::GameObject* contents = AbilityScroll(*popup, {32.0f, 150.0f}, {-32.0f, -110.0f}, 8.0f);
    rt::GameObject* scroll = popup->find("ScrollRect");
    // The spacer that keeps a short list from crowding the abilities.
    rt::GameObject* space = rt::ui::ensureChild(*contents, "PlusSpaceTx");
    rt::LayoutElement* spaceSize = space->getOrAddComponent<rt::LayoutElement>();
    spaceSize->setPreferredHeight(40.0f);
    spaceSize->setMinHeight(40.0f);
    space->setActive(false);
    // The rows stack in the order they are created: abilities, spacer, then the cost slots. The
    // slots are reused for each artifact, so their number limits how many materials can be shown.
    for (int k = 0; k < ArtifactUI::kNeedItemSlotNum; ++k) BuildNeedItem(*contents, k);
    rt::ScrollRect* view = scroll->getOrAddComponent<rt::ScrollRect>();
    view->setContent(rt::rectOf(*contents));
    view->setHorizontal(false);
    view->setVertical(true);
    view->setMovementType(rt::ScrollRect::MovementType::Clamped);

    rt::GameObject* upgrade =
        LabelledButton(*popup, "UpgradeBt", {0.5f, 0.0f}, {0.0f, 75.0f}, {420.0f, 100.0f}, kConfirmPlate);
    ArtifactButton(*upgrade, [](ArtifactUI& ui) { ui.ClickTryBuyButton(); });
    ArtifactButton(*CloseButton(*popup), [](ArtifactUI& ui) { ui.ClickBuyReadyButton(false); });

    // The name of a cost slot's material, placed over its icon when shown.
    rt::GameObject* nameBox = rt::ui::ensureChild(*root, "ItemNameBox");
    // A child of the root rather than of the list, so the scroll view's mask cannot cut it off.
    // The pivot at the bottom middle lets SetItemNameBox stand it on a point above the icon.
    rt::ui::place(nameBox, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {}, {420.0f, 60.0f});
    rt::ui::plate(*nameBox, kNameBoxPlate, false);
    rt::Text* name = rt::ui::label(*nameBox, "Text", 30.0f, rt::Alignment::MiddleCenter);
    name->setRichText(true);
    name->setAutoSize(true);
    name->setAutoSizeRange(18.0f, 30.0f);
    nameBox->setActive(false);
    root->setActive(false);
}

}  // namespace

// The upgrade popup is built at once, the tab's content just when the panel object exists.
// ArtifactUI::EnsureTabContent can build that content later, on the first opening.
void BuildArtifactPanel(rt::GameObject& canvas, rt::GameObject& canvas2) {
    BuildArtifactPanelShell(canvas2);
    if (rt::GameObject* panel = canvas.find("OptionPanel/ArtifactPanel")) BuildArtifactPanelContent(*panel);
}

void BuildArtifactPanelShell(rt::GameObject& canvas2) {
    if (!canvas2.find("UpgardePopup")) BuildUpgradePopup(canvas2);
}

// Each part is checked by itself, so a repeated call adds what is absent and keeps the widgets
// already there. The texts are written on every call.
void BuildArtifactPanelContent(rt::GameObject& panel) {
    if (!panel.find("ListPopup")) BuildList(panel);
    if (!panel.find("ContentsPopup")) BuildContentsPopup(panel);
    if (!panel.find("InfoPopup")) BuildInfoPopup(panel);
    SetArtifactPanelTexts(&panel);
}

void SetArtifactPanelTexts(rt::GameObject* panel) {
    if (!panel) return;
    // A path that leads nowhere, or to an object without a text, is skipped. The texts can
    // therefore be refreshed while parts of the panel are not built yet.
    const auto set = [panel](const char* path, const std::string& text) {
        if (rt::GameObject* go = panel->find(path))
            if (rt::Text* t = go->getComponent<rt::Text>()) t->setText(text);
    };
    set("InfoPopup/Text_Title", Tr("Artifacts", "InfoTitle"));
    set("InfoPopup/Text_Info", Tr("Artifacts", "InfoText"));
    set("InfoPopup/Text_AllNotify", Tr("Artifacts", "AllNotification"));
    // SwitchPair uses the same names in both popups, so one pair of paths under two prefixes
    // covers the four labels.
    for (const char* popup : {"InfoPopup/", "ContentsPopup/"}) {
        set((std::string(popup) + "NotifyOn/Text").c_str(), Tr("Artifacts", "NotifyOn"));
        set((std::string(popup) + "NotifyOff/Text").c_str(), Tr("Artifacts", "NotifyOff"));
    }
}

}  // namespace game
