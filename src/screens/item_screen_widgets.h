// What the item screens' panels (the blacksmith's upgrade panel, the shops) build their widgets
// from: one palette, the icon and label helpers, the button that finds its screen on
// "GameManager" when pressed, the scrolling grid between a side's tab row and bottom bar, and the
// scrolling column of rows the option lists use.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace game::ItemScreenWidgets {

constexpr rt::Color kBackdrop = rt::Color::rgb8(0, 0, 0, 170);
constexpr rt::Color kPanelPlate = rt::Color::rgb8(30, 32, 48, 255);
constexpr rt::Color kBarPlate = rt::Color::rgb8(22, 24, 36, 255);
constexpr rt::Color kButtonPlate = rt::Color::rgb8(52, 54, 78, 255);
// The plate of a screen's main action (upgrade, confirm a trade).
constexpr rt::Color kConfirmPlate = rt::Color::rgb8(150, 96, 36, 255);
constexpr rt::Color kFocusColor = rt::Color::rgb8(246, 225, 156, 255);
constexpr rt::Color kGold = rt::Color::rgb8(255, 200, 50);

// A picture `name` under `parent`, anchored at its left middle, that keeps its aspect and lets
// touches through.
rt::Image* Icon(rt::GameObject& parent, const char* name, rt::Vec2 at, rt::Vec2 size);
// A left-aligned rich-text label `name` filling `parent` from `left`.
rt::Text* LeftLabel(rt::GameObject& parent, const char* name, float size, float left);
// The icon "IconNormal" of a filter tab: `path`'s picture centred on the tab.
rt::Image* TabIcon(rt::GameObject& tab, const char* path);
// The filter tab row "TapMenu" across the top of `side`, `rowHeight` tall: `tabNum` tabs "Tap0",
// "Tap1", ... (the last one `lastTabName` when given) of `tabWidth`, laid out from the left in
// "TapMenu_Button", then the focus bar "TabFocus" under the first. `fill` gives each tab, right
// after its plate, its click and its label or icon.
void TabRow(rt::GameObject& side, float rowHeight, float tabWidth, int tabNum,
            const std::function<void(rt::GameObject& tab, int n)>& fill, const char* lastTabName = nullptr);
// One side of a two-sided item screen: the container `popupName` over the whole of `panel`
// holding the plated side "Panel" of `size`, centred at (`x`, `y`). Returns the side.
rt::GameObject* SidePanel(rt::GameObject& panel, const char* popupName, float x, float y, rt::Vec2 size);
// The item grid of a side, between its tab row (top) and its bottom bar.
rt::GameObject* GridBetweenBars(rt::GameObject& side, float cellSide, float leftPadding, float tabRowHeight,
                                float bottomBarHeight);

// A child `name` of `parent` centred on it at `at`, `size` large.
rt::GameObject* Box(rt::GameObject& parent, std::string_view name, rt::Vec2 at, rt::Vec2 size);
// Makes `scroll` a masked view of a column: its child `contentName`, as tall as its rows, lays them
// out top down at full width, `spacing` apart inside `padding`. Returns the column.
rt::GameObject* ScrollColumn(rt::GameObject& scroll, std::string_view contentName, rt::Padding padding,
                             float spacing);
// Lets `scroll` scroll its `content` up and down, clamped at the ends.
void MakeVerticalScroll(rt::GameObject& scroll, rt::GameObject& content);

// Makes `go` a button that calls action(screen) on the Screen of "GameManager" when pressed.
template <class Screen, class Action>
void ScreenButton(rt::GameObject& go, Action action) {
    go.getOrAddComponent<rt::Button>()->onClick().addListener([&scene = go.scene(), action] {
        if (Screen* ui = rt::findComponent<Screen>(scene, "GameManager")) action(*ui);
    });
}

}  // namespace game::ItemScreenWidgets
