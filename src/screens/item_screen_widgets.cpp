/*
 * Builds the common pieces of the item screens, from single icons and labels up to whole tab rows
 * and scrolling lists. A screen usually composes them from the outside in: SidePanel returns the
 * plated side, TabRow fills its top, and GridBetweenBars fits the grid below, so both need the
 * same row height. ScrollColumn and MakeVerticalScroll work as a pair, the first making the
 * content that the second moves. The helpers keep no state of their own.
 */
#include "screens/item_screen_widgets.h"

#include <string>

#include "platform/render/art/art.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/item_grid.h"

namespace game::ItemScreenWidgets {

rt::Image* Icon(rt::GameObject& parent, const char* name, rt::Vec2 at, rt::Vec2 size) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    // Anchor and pivot differ: `at` is measured from the parent's left middle to the icon's
    // centre, so an icon 40 wide at x 30 starts 10 from the left edge.
    rt::ui::place(go, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, at, size);
    rt::Image* img = go->getOrAddComponent<rt::Image>();
    img->setRaycastTarget(false);
    img->setPreserveAspect(true);
    return img;
}

rt::Text* LeftLabel(rt::GameObject& parent, const char* name, float size, float left) {
    rt::Text* text = rt::ui::label(parent, name, size, rt::Alignment::MiddleLeft);
    text->setRichText(true);
    if (rt::RectTransform* r = rt::rectOf(text->gameObject())) {
        // The offsets are insets from the parent's edges, so the label keeps 8 free on the right
        // whatever the parent's width.
        r->setOffsetMin({left, 0.0f});
        r->setOffsetMax({-8.0f, 0.0f});
    }
    return text;
}

rt::Image* TabIcon(rt::GameObject& tab, const char* path) {
    rt::GameObject* icon = rt::ui::ensureChild(tab, "IconNormal");
    rt::ui::place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60.0f, 60.0f});
    rt::Image* img = icon->getOrAddComponent<rt::Image>();
    img->setSprite(rt::Art::sprite(path));
    img->setPreserveAspect(true);
    img->setRaycastTarget(false);
    return img;
}

rt::GameObject* SidePanel(rt::GameObject& panel, const char* popupName, float x, float y, rt::Vec2 size) {
    rt::GameObject* popup = rt::ui::ensureChild(panel, popupName);
    // The container stretches over the panel, so the side's x and y are measured from the panel's
    // own centre.
    rt::ui::place(popup, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::GameObject* side = rt::ui::ensureChild(*popup, "Panel");
    rt::ui::place(side, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, size);
    rt::ui::plate(*side, kPanelPlate, true);
    return side;
}

void TabRow(rt::GameObject& side, float rowHeight, float tabWidth, int tabNum,
            const std::function<void(rt::GameObject& tab, int n)>& fill, const char* lastTabName) {
    constexpr float kSpacing = 12.0f;
    constexpr float kPadding = 20.0f;
    rt::GameObject* tapMenu = rt::ui::ensureChild(side, "TapMenu");
    rt::ui::place(tapMenu, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, rowHeight});
    rt::ui::plate(*tapMenu, kBarPlate, false);
    rt::GameObject* buttons = rt::ui::ensureChild(*tapMenu, "TapMenu_Button");
    rt::ui::place(buttons, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::HorizontalLayoutGroup* row = buttons->getOrAddComponent<rt::HorizontalLayoutGroup>();
    row->setSpacing(kSpacing);
    row->setPadding({kPadding, kPadding, 14.0f, 14.0f});
    row->setChildAlignment(rt::Alignment::MiddleLeft);
    // The row only positions the tabs; their sizes stay as placed below, and spare width is left
    // empty at the right.
    row->setChildControlWidth(false);
    row->setChildControlHeight(false);
    row->setChildForceExpandWidth(false);
    row->setChildForceExpandHeight(false);
    for (int n = 0; n < tabNum; ++n) {
        // With tabNum 3 and lastTabName "Etc" the tabs are named "Tap0", "Tap1" and "Etc".
        const std::string name = n == tabNum - 1 && lastTabName ? std::string(lastTabName) : "Tap" + std::to_string(n);
        rt::GameObject* tab = rt::ui::ensureChild(*buttons, name);
        // The 28 taken off is the row's top and bottom padding, 14 each: a row 100 tall holds tabs
        // 72 tall.
        rt::ui::place(tab, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {}, {tabWidth, rowHeight - 28.0f});
        rt::ui::plate(*tab, kButtonPlate, true);
        fill(*tab, n);
    }
    rt::GameObject* focus = rt::ui::ensureChild(*tapMenu, "TabFocus");
    // The bar's pivot is its middle, so it is placed at the first tab's centre: with tabWidth 100
    // it sits at x 70 and spans 20 to 120, as the tab does.
    rt::ui::place(focus, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {kPadding + tabWidth / 2.0f, 2.0f}, {tabWidth, 8.0f});
    rt::ui::plate(*focus, kFocusColor, false);
}

rt::GameObject* GridBetweenBars(rt::GameObject& side, float cellSide, float leftPadding, float tabRowHeight,
                                float bottomBarHeight) {
    rt::GameObject* scroll = BuildItemGridScroll(side, cellSide, leftPadding);
    rt::RectTransform* r = rt::rectOf(*scroll);
    // The offsets leave a gap of 6 to both bars: a bottom bar of 110 gives 116 from below, and a
    // tab row of 90 gives -96 from above.
    r->setOffsetMin({0.0f, bottomBarHeight + 6.0f});
    r->setOffsetMax({0.0f, -(tabRowHeight + 6.0f)});
    return scroll;
}

rt::GameObject* Box(rt::GameObject& parent, std::string_view name, rt::Vec2 at, rt::Vec2 size) {
    rt::GameObject* go = rt::ui::ensureChild(parent, name);
    rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    return go;
}

rt::GameObject* ScrollColumn(rt::GameObject& scroll, std::string_view contentName, rt::Padding padding,
                             float spacing) {
    scroll.getOrAddComponent<rt::RectMask2D>();
    rt::GameObject* content = rt::ui::ensureChild(scroll, contentName);
    // Anchored and pivoted at the top edge, the column grows downwards as rows are added and its
    // first row stays in place.
    rt::ui::place(content, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 0.0f});
    rt::VerticalLayoutGroup* column = content->getOrAddComponent<rt::VerticalLayoutGroup>();
    column->setPadding(padding);
    column->setSpacing(spacing);
    // The column sets the rows' widths but not their heights, so a row must bring its own height.
    column->setChildControlWidth(true);
    column->setChildControlHeight(false);
    column->setChildForceExpandWidth(true);
    column->setChildForceExpandHeight(false);
    // The fitter turns the rows' total height, spacing and padding into the content's height,
    // which gives a scroll view its range.
    content->getOrAddComponent<rt::ContentSizeFitter>()->setVerticalFit(rt::ContentSizeFitter::FitMode::PreferredSize);
    return content;
}

void MakeVerticalScroll(rt::GameObject& scroll, rt::GameObject& content) {
    rt::ScrollRect* view = scroll.getOrAddComponent<rt::ScrollRect>();
    view->setContent(rt::rectOf(content));
    view->setHorizontal(false);
    view->setVertical(true);
    view->setMovementType(rt::ScrollRect::MovementType::Clamped);
}

}  // namespace game::ItemScreenWidgets
