/*
 * Lets the keyboard or a gamepad work the artifact tab: one highlight stands on a widget of the
 * current zone, and confirm and cancel become clicks or calls on the tab's screen. Step runs each
 * frame while the navigator is active; it reads the edge gestures first, then the key or pad
 * handler, which moves, confirms or cancels within currentZone. Each zone has its own index, and
 * the saved grid positions bring the cursor back to the box it left. The lists behind those
 * indexes are snapshots of the widgets now shown, so they are collected again before an index into
 * them is trusted after a change. EnsureRefs must have succeeded before the highlight can be
 * drawn, and UpdateCursorVisual is the place that puts zone and index on screen.
 */
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_ui.h"
#include "hud/main_center_ui.h"
#include "input/gamepad_manager.h"
#include "input/new_input.h"
#include "input/nav_input.h"
#include "navigation/menu_tab_navigation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/ui.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

// A null object counts as off. The test reads the object's own flag, so a child of a hidden popup
// can still be on; callers that care test the popup as well.
bool On(const rt::GameObject* go) { return go && go->activeSelf(); }

// The artifact number of a box's name "ItemBox" + n, or -1.
int BoxNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "ItemBox";
    // The whole rest of the name must be a number: "ItemBox12" gives 12, while "ItemBox",
    // "ItemBox3x", "ItemBox-1" and a number too large for an int give -1.
    if (name.size() <= kPrefix.size() || !name.starts_with(kPrefix)) return -1;
    int n = -1;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, n);
    return error == std::errc{} && end == last && n >= 0 ? n : -1;
}

// The heights the scroll rules read: the viewport (the scroll view itself when it names none)
// and the contents.
struct ScrollFacts {
    // Null when either height could not be read; callers test this one field before they use the
    // heights.
    rt::RectTransform* contents = nullptr;
    float viewport = 0.0f;
    float content = 0.0f;
};
ScrollFacts FactsOf(rt::GameObject* scrollView, rt::GameObject* contents) {
    ScrollFacts f;
    f.contents = rt::rectOf(contents);
    const rt::ScrollRect* scroll = scrollView ? scrollView->getComponent<rt::ScrollRect>() : nullptr;
    const rt::RectTransform* view = scroll && scroll->viewport() ? scroll->viewport() : rt::rectOf(scrollView);
    if (!f.contents || !view) {
        // A missing viewport also clears the contents, so that no caller scrolls by a height of 0.
        f.contents = nullptr;
        return f;
    }
    f.viewport = view->rect().height;
    f.content = f.contents->rect().height;
    return f;
}

// Shifts the contents so that an item shows with half an item to spare.
void ShiftToShow(rt::GameObject* scrollView, rt::GameObject* contents, const rt::GameObject* item) {
    const ScrollFacts f = FactsOf(scrollView, contents);
    const rt::RectTransform* r = rt::rectOf(item);
    // Contents that fit the viewport have nothing to scroll. Leaving here also keeps the upper
    // bound of the clamp below above 0, as std::clamp needs its bounds in order.
    if (!f.contents || !r || f.viewport >= f.content) return;
    const float y = r->anchoredPosition().y;
    const float h = r->rect().height;
    const rt::Vec2 at = f.contents->anchoredPosition();
    float d = at.y;
    // Positions run downwards as negative y, and d is how far the contents are pushed up. With a
    // viewport of 300, an item of height 100 at y -350 and d 0, 450 exceeds 300, so d becomes 450
    // - 300 + 50 = 200. Coming from below with d 400, 400 exceeds 350, so d becomes 350 - 50 =
    // 300. An item already in view leaves the list where it is.
    if (h - y > f.viewport + d) d = h - y - f.viewport + h / 2.0f;
    else if (d > -y) d = std::max(0.0f, -y - h / 2.0f);
    else return;
    // Never past the list's end.
    d = std::clamp(d, 0.0f, f.content - f.viewport);
    f.contents->setAnchoredPosition({at.x, d});
    // Speed left over from a drag would otherwise carry the list on from the offset just set.
    if (rt::ScrollRect* scroll = scrollView ? scrollView->getComponent<rt::ScrollRect>() : nullptr) scroll->stopMovement();
}

}  // namespace

// ------------------------------------------------------------------ pure rules

int ArtifactNavigation::GridStep(int pos, rt::Vec2i dir, int count, int columns) {
    // The result is a position in the grid, the same position when the step is blocked, or
    // kLeaveUp from the top row. A vertical direction wins over a horizontal one, and an empty
    // grid gives the position back unchanged.
    if (count <= 0) return pos;
    columns = std::max(1, columns);
    pos = std::clamp(pos, 0, count - 1);
    const int row = pos / columns;
    const int col = pos % columns;
    if (dir.y > 0) return row == 0 ? kLeaveUp : std::clamp(pos - columns, 0, count - 1);
    if (dir.y < 0) {
        // With 10 boxes in 4 columns, down from 5 gives 9. Down from 7 would be 11, past the end,
        // but row 1 is not the last row (13 / 4 - 1 = 2), so it lands on the last box, 9. Down
        // from 9, in the last row, wraps to the top of its column, 1.
        if (pos + columns < count) return pos + columns;
        const int lastRow = (count + columns - 1) / columns - 1;
        if (row < lastRow) return count - 1;
        return col < count ? col : 0;
    }
    // Sideways steps stop at the ends of a row instead of wrapping, which leaves a further push
    // there to the edge gesture in UpdateEdgeHoldTransition.
    if (dir.x < 0) return col == 0 ? pos : pos - 1;
    if (dir.x > 0) return col == columns - 1 || pos == count - 1 ? pos : pos + 1;
    return pos;
}

// Returns a position in `order`, not an artifact number. An upgradable artifact with its
// notification on ends the search at once; otherwise the first upgradable one is taken, else 0.
// For the order {4, 7, 9} with 7 and 9 upgradable, the result is 2 if only 9 notifies and 1 if
// neither does. An empty order also gives 0.
int ArtifactNavigation::FirstBoxToOpen(std::span<const int> order, const std::function<bool(int)>& upgradable,
                                       const std::function<bool(int)>& notifyOn) {
    int firstUpgradable = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!upgradable(order[i])) continue;
        if (notifyOn(order[i])) return static_cast<int>(i);
        if (firstUpgradable < 0) firstUpgradable = static_cast<int>(i);
    }
    return firstUpgradable < 0 ? 0 : firstUpgradable;
}

// ------------------------------------------------------------------ references and the grid

ArtifactUI* ArtifactNavigation::Screen() const { return gameObject().getComponent<ArtifactUI>(); }
// The manager and the screen are looked up on this navigator's own object; either may be null, and
// the callers test for it.
ArtifactManager* ArtifactNavigation::Artifacts() const { return gameObject().getComponent<ArtifactManager>(); }

// Finds the tab's widgets by path once. Until the list's contents are found it returns false with
// no reference stored, so a later call simply tries again.
bool ArtifactNavigation::EnsureRefs() {
    if (refsInitialized) return true;
    rt::Scene& s = scene();
    rt::GameObject* canvas = s.findIncludingInactive("Canvas");
    rt::GameObject* panel = canvas ? canvas->find("OptionPanel/ArtifactPanel") : nullptr;
    rt::GameObject* list = panel ? panel->find("ListPopup") : nullptr;
    rt::GameObject* scroll = list ? list->find("ScrollRect") : nullptr;
    rt::GameObject* contents = scroll ? scroll->find("Contents") : nullptr;
    // Only the chain down to the contents is required. The filter row, the popups, the tab row and
    // the home button may stay null, and the code that uses them tests for that.
    if (!contents) return false;
    artifactPanelTf = panel;
    listScrollRect = scroll;
    artifactListScrollParentTf = contents;
    filterButtonsTf = list->find("FilterButtons");
    contentsPopupTf = panel->find("ContentsPopup");
    menuButtonsTf = contentsPopupTf ? contentsPopupTf->find("MenuButtons") : nullptr;
    upgradePopupTf = s.findIncludingInactive("Canvas2/UpgardePopup/Popup");
    tabMenuParent = FindTabRow();
    homeButtonTf = FindHomeButton(panel->parent());
    visualOrder.reserve(ArtifactManager::kArtifactNum);
    visualBoxes.reserve(ArtifactManager::kArtifactNum);
    detailButtons.reserve(4);
    // Room for the need-item slots plus the close and the upgrade button.
    upgradeElements.reserve(kNeedItemSlots + 2);
    highlight.Create(gameObject(), kCursorName);
    // Set last, because UpdateCursorVisual takes this flag to mean that the highlight has been
    // created.
    refsInitialized = true;
    return true;
}

// Fills two parallel lists: entry i of visualOrder is the artifact number of the box at entry i of
// visualBoxes. The order is that of the contents' children, and hidden boxes are left out, so a
// grid index means a place among the boxes now shown and changes its meaning with the filter.
void ArtifactNavigation::BuildVisualOrder() {
    visualOrder.clear();
    visualBoxes.clear();
    const rt::GameObject* contents = artifactListScrollParentTf.get();
    if (!contents) return;
    for (rt::GameObject* box : contents->children()) {
        if (!On(box)) continue;
        const int n = BoxNumber(box->name());
        if (n < 0) continue;
        visualOrder.push_back(n);
        visualBoxes.push_back(box);
    }
}

// Counted when the panel opens. GridStep and the edge gesture both use this count, so they agree
// on where a row ends.
void ArtifactNavigation::RecalculateColumns() {
    cachedColumns = nav::CountColumns(nav::ColumnRule::FixedOrSix, nav::ReadGridFacts(artifactListScrollParentTf.get(), nullptr), 6);
}

int ArtifactNavigation::FindFirstUpgradeableVisualIndex() const {
    const ArtifactManager* artifacts = Artifacts();
    if (!artifacts || visualOrder.empty()) return 0;
    return FirstBoxToOpen(
        visualOrder, [artifacts](int n) { return artifacts->GetUpgradePossibleArtifact(n); },
        [artifacts](int n) { return artifacts->GetArtifactNotificationOn(n); });
}

// An index outside the list gives null, so callers may pass a position that has gone stale.
rt::GameObject* ArtifactNavigation::BoxByVisual(int i) const {
    return i >= 0 && i < static_cast<int>(visualBoxes.size()) ? visualBoxes[static_cast<std::size_t>(i)] : nullptr;
}

// Gives -1 outside the grid zone, which keeps ShowCurrentArtifactInfo and OpenDetailForCurrentItem
// from acting on a box the cursor has left.
int ArtifactNavigation::CurrentArtifact() const {
    if (currentZone != FocusZone::ItemGrid || gridVisualIndex < 0 || gridVisualIndex >= static_cast<int>(visualOrder.size()))
        return -1;
    return visualOrder[static_cast<std::size_t>(gridVisualIndex)];
}

// An empty list leaves index 0 rather than -1, so code that reads the lists still has to check
// their size.
void ArtifactNavigation::ClampGrid() {
    const int last = static_cast<int>(visualOrder.size()) - 1;
    gridVisualIndex = last < 0 ? 0 : std::clamp(gridVisualIndex, 0, last);
}

// Showing or hiding boxes changes their places, and ScrollToVisualIndex reads those places right
// afterwards, so the layout is rebuilt at once.
void ArtifactNavigation::RefreshLayout() {
    if (rt::RectTransform* r = rt::rectOf(artifactListScrollParentTf.get())) r->forceRebuildLayout();
}

// Brings the box to the top of the view, whereas EnsureItemVisible moves the list only when the
// box is out of view. This suits a jump to a new box; the other suits single steps.
void ArtifactNavigation::ScrollToVisualIndex(int i) {
    const ScrollFacts f = FactsOf(listScrollRect.get(), artifactListScrollParentTf.get());
    if (!f.contents) return;
    const rt::Vec2 at = f.contents->anchoredPosition();
    // The first position needs no box, so an empty list is also scrolled back to its start.
    if (i <= 0) {
        f.contents->setAnchoredPosition({at.x, 0.0f});
        return;
    }
    const rt::RectTransform* box = rt::rectOf(BoxByVisual(i));
    if (!box || f.viewport >= f.content) return;
    // A box at y -450 with height 100 has its top at 450 - 50 = 400. With a viewport of 300 and
    // contents of 600, the clamp holds the offset at 300, the end of the list.
    const float top = -box->anchoredPosition().y - box->rect().height / 2.0f;
    f.contents->setAnchoredPosition({at.x, std::clamp(top, 0.0f, f.content - f.viewport)});
}

void ArtifactNavigation::EnsureItemVisible() {
    if (visualOrder.empty()) return;
    ShiftToShow(listScrollRect.get(), artifactListScrollParentTf.get(), BoxByVisual(gridVisualIndex));
}

void ArtifactNavigation::EnsureUpgradeElementVisible() {
    if (upgradeElementIndex < 0 || upgradeElementIndex >= static_cast<int>(upgradeElements.size())) return;
    rt::GameObject* element = upgradeElements[static_cast<std::size_t>(upgradeElementIndex)];
    // Only the need items lie in the scrolled list; for the close and upgrade buttons there is
    // nothing to scroll.
    if (!IsNeedItem(element) || !upgradeScrollRect) return;
    const rt::ScrollRect* scroll = upgradeScrollRect->getComponent<rt::ScrollRect>();
    rt::GameObject* contents = scroll && scroll->content() ? &scroll->content()->gameObject() : upgradeScrollRect->find("Contents");
    ShiftToShow(upgradeScrollRect.get(), contents, element);
}

void ArtifactNavigation::ShowCurrentArtifactInfo() {
    const int n = CurrentArtifact();
    ArtifactUI* screen = Screen();
    if (n < 0 || !screen) return;
    // Raised around the call so that an OnItemBoxClicked arriving during it does not reset the
    // repeat timers; otherwise a held direction would start over after each step.
    showingOwnStep = true;
    screen->SetArtifactContentsPopup(n);
    showingOwnStep = false;
}

void ArtifactNavigation::ShowNeedItemInfo() {
    ArtifactUI* screen = Screen();
    if (!screen) return;
    const rt::GameObject* element = upgradeElementIndex >= 0 && upgradeElementIndex < static_cast<int>(upgradeElements.size())
                                        ? upgradeElements[static_cast<std::size_t>(upgradeElementIndex)]
                                        : nullptr;
    // Stays -1 on the close and upgrade buttons, the same value that is passed when the popup
    // closes.
    int k = -1;
    if (IsNeedItem(element)) {
        const std::string_view name = element->name();
        // The 8 skips the letters of "NeedItem", which IsNeedItem has just confirmed are there:
        // "NeedItem12" gives 12. Without digits after them, k keeps its -1.
        std::from_chars(name.data() + 8, name.data() + name.size(), k);
    }
    screen->SetItemNameBox(k);
}

// ------------------------------------------------------------------ the tab's hooks

void ArtifactNavigation::OnArtifactPanelOpened() {
    // The order of steps matters: the box list comes before the choice of a position in it, the
    // layout before the scroll that reads it, and the cursor last, once the box stands in its
    // final place.
    if (!EnsureRefs()) return;
    BuildVisualOrder();
    RecalculateColumns();
    // A call while already active keeps the zone and the position; ClampGrid below then fits the
    // position to the rebuilt list.
    if (!active) {
        currentZone = FocusZone::ItemGrid;
        Activate();
        gridVisualIndex = FindFirstUpgradeableVisualIndex();
    }
    cancelConsumed = false;
    ClampGrid();
    RefreshLayout();
    ScrollToVisualIndex(gridVisualIndex);
    UpdateCursorVisual();
}

void ArtifactNavigation::OnArtifactPanelClosed() {
    Deactivate();
    highlight.Hide();
    // A direction held while the panel closes must not go on repeating when it opens again.
    ResetRepeatTimers();
}

void ArtifactNavigation::OnFilterChanged() {
    if (!EnsureRefs() || !active) return;
    BuildVisualOrder();
    // With no box to stand on, the zone is left as it was, so from the filter row the player can
    // still move to another filter, and the next move shows the highlight again.
    if (visualOrder.empty()) {
        highlight.Hide();
        return;
    }
    gridVisualIndex = FindFirstUpgradeableVisualIndex();
    currentZone = FocusZone::ItemGrid;
    ResetRepeatTimers();
    RefreshLayout();
    ScrollToVisualIndex(gridVisualIndex);
    UpdateCursorVisual();
}

// Takes an artifact number and turns it into a position among the shown boxes. A box hidden by the
// filter is not found, and the cursor then stays where it is.
void ArtifactNavigation::OnItemBoxClicked(int itemBoxNum) {
    if (!EnsureRefs() || !active) return;
    BuildVisualOrder();
    const auto it = std::find(visualOrder.begin(), visualOrder.end(), itemBoxNum);
    if (it == visualOrder.end()) return;
    gridVisualIndex = static_cast<int>(it - visualOrder.begin());
    currentZone = FocusZone::ItemGrid;
    // The navigator's own step keeps its held direction; a touch or a button stops it.
    if (!showingOwnStep) ResetRepeatTimers();
    UpdateCursorVisual();
}

void ArtifactNavigation::SelectMainArtifact() {
    const ArtifactManager* artifacts = Artifacts();
    const int main = artifacts ? artifacts->GetMainArtifactNum() : -1;
    // No manager or no main artifact: there is nothing to select.
    if (main < 0) return;
    if (EnsureRefs()) {
        BuildVisualOrder();
        const auto it = std::find(visualOrder.begin(), visualOrder.end(), main);
        if (it != visualOrder.end()) {
            gridVisualIndex = static_cast<int>(it - visualOrder.begin());
            currentZone = FocusZone::ItemGrid;
            UpdateCursorVisual();
            EnsureItemVisible();
        }
    }
    // Runs even when the filter hides the main artifact's box: the details are shown while the
    // cursor keeps its place.
    if (ArtifactUI* screen = Screen()) screen->SetArtifactContentsPopup(main);
}

// ------------------------------------------------------------------ each frame

void ArtifactNavigation::Step() {
    // While a modal is open no input is read, so the zone and the position wait unchanged behind
    // it.
    if (!active || TutorialUIHelpers::IsAnyModalOpen()) return;
    // The gestures come before the handlers because they may change the zone. The detail test
    // below and the handler then already work on the new one.
    if (currentZone == FocusZone::ItemGrid || currentZone == FocusZone::MainTabs) UpdateEdgeHoldTransition();
    if (currentZone == FocusZone::DetailButtons) UpdateDetailEdgeHold();
    if (GamepadMode()) HandleGamepadNavigation();
    else HandleKeyboardNavigation();
}

void ArtifactNavigation::UpdateEdgeHoldTransition() {
    const int count = static_cast<int>(visualOrder.size());
    const int columns = std::max(1, cachedColumns);
    const bool grid = currentZone == FocusZone::ItemGrid && count > 0;
    // With 10 boxes in 4 columns, position 8 is at the left edge, and position 9 is at the right
    // edge because it is the last box, although it stands in the second column. In a single column
    // each box is at both edges.
    const bool atLeft = grid && gridVisualIndex % columns == 0;
    const bool atRight = (grid && (gridVisualIndex % columns == columns - 1 || gridVisualIndex == count - 1)) ||
                         currentZone == FocusZone::MainTabs;
    const int exit = nav::UpdateEdgeGesture(edge, atLeft, atRight, nav::ReadEdgeInput(), rt::Time::unscaledDeltaTime(),
                                            nav::kEdgeHoldThreshold, kDoubleTapWindow);
    // Left leaves the grid for the main tabs; right leads from the main tabs back to the grid, or
    // from the grid on to the detail buttons.
    if (exit < 0) SwitchToMainTabs();
    else if (exit > 0 && currentZone == FocusZone::MainTabs) SwitchToGridFromMainTabs();
    else if (exit > 0) SwitchToNotifyFromGrid();
}

// True only on a bottom button with no other bottom button before it. The notify toggle is
// excluded because a single left step already leaves it in MoveInDetailButtons.
bool ArtifactNavigation::OnLeftmostBottomButton() const {
    const int count = static_cast<int>(detailButtons.size());
    if (detailButtonIndex < 0 || detailButtonIndex >= count) return false;
    if (IsNotifyButton(detailButtons[static_cast<std::size_t>(detailButtonIndex)])) return false;
    for (int i = 0; i < detailButtonIndex; ++i)
        if (!IsNotifyButton(detailButtons[static_cast<std::size_t>(i)])) return false;
    return true;
}

// Leaving the bottom buttons to the left takes a long hold or a double tap, since a plain left
// step only stops at the first button.
void ArtifactNavigation::UpdateDetailEdgeHold() {
    if (detailButtons.empty() || !OnLeftmostBottomButton()) {
        // Off the leftmost button a half-finished hold or tap is dropped, so the gesture has to
        // start afresh there.
        detailEdge = nav::EdgeState{};
        return;
    }
    // The left arrow, the d-pad and the stick; the A key does not count here.
    const float dt = rt::Time::unscaledDeltaTime();
    const bool held = nav::LeftStick().x < -nav::kStickThreshold || nav::DpadHeld().left || NewInput::KHeld(rt::Key::LeftArrow);
    const bool pressed = nav::DpadPressed().left || NewInput::KDown(rt::Key::LeftArrow);
    if (held) {
        detailEdge.holdTimer += dt;
        // The small tolerance lets a sum of frame times that falls just short of the threshold
        // through rounding still count. holdActive makes one hold fire once.
        if (detailEdge.holdTimer >= nav::kEdgeHoldThreshold - 1e-4f && !detailEdge.holdActive) {
            detailEdge.holdActive = true;
            ReturnToGridFromDetail();
            return;
        }
    } else {
        detailEdge.ResetHold();
    }
    // The tap ages before the new press is looked at, so a press that comes after the window
    // counts as a first tap and not as the second.
    if (detailEdge.tapPending) {
        detailEdge.tapAge += dt;
        if (detailEdge.tapAge > kDoubleTapWindow) detailEdge.tapPending = false;
    }
    if (!pressed) return;
    if (detailEdge.tapPending) {
        detailEdge.tapPending = false;
        ReturnToGridFromDetail();
        return;
    }
    // The first tap of a pair; a second one within the window returns to the grid.
    detailEdge.tapPending = true;
    detailEdge.tapAge = 0.0f;
}

// At most one action runs in a frame: the shortcuts, confirm and cancel return before the held
// direction is read, so a confirm pressed during a held arrow does not also move the cursor.
void ArtifactNavigation::HandleKeyboardNavigation() {
    if (!NewInput::KB()) return;
    if (NewInput::KDown(rt::Key::Q)) return SwitchMainTabVisual(-1);
    if (NewInput::KDown(rt::Key::E)) return SwitchMainTabVisual(+1);
    if (KeyboardConfirmPressed()) return ConfirmSelection();
    if (NavInput::CancelPressed()) return CancelSelection();
    const auto move = [this](rt::Vec2i d) {
        MoveDirection(d.x, d.y);
        return true;
    };
    nav::HandleKeyRepeat(keyRepeat, nav::RepeatKind::Fixed, rt::Time::unscaledDeltaTime(), move);
}

void ArtifactNavigation::HandleGamepadNavigation() {
    const GamepadManager* pads = GamepadManager::Instance();
    // Without a connected pad there is nothing to read.
    if (!pads || !pads->GetGamepad()) return;
    const GamepadManager::UIButtonMapping& ui = GamepadManager::DefaultUIMapping;
    if (pads->GetButtonDown(ui.mainTabLeft)) return SwitchMainTabVisual(-1);
    if (pads->GetButtonDown(ui.mainTabRight)) return SwitchMainTabVisual(+1);
    if (pads->GetButtonDown(ui.confirm)) return ConfirmSelection();
    if (pads->GetButtonDown(ui.cancel)) return CancelSelection();
    const auto move = [this](rt::Vec2i d) {
        MoveDirection(d.x, d.y);
        return true;
    };
    nav::HandlePadRepeat(stickRepeat, nav::RepeatKind::Fixed, rt::Time::unscaledDeltaTime(), move);
}

// Called on zone changes so that a direction still held begins its repeat anew instead of running
// on through the zone just entered.
void ArtifactNavigation::ResetRepeatTimers() {
    keyRepeat.Reset();
    stickRepeat.Reset();
    edge.ResetHold();
}

// ------------------------------------------------------------------ moves

void ArtifactNavigation::MoveDirection(int dx, int dy) {
    // A positive dy is up. The zone's own move may change currentZone, so the cursor is redrawn
    // after the switch, for whichever zone is then current.
    switch (currentZone) {
    case FocusZone::ItemGrid: MoveInGrid(dx, dy); break;
    case FocusZone::DetailButtons: MoveInDetailButtons(dx, dy); break;
    case FocusZone::UpgradePopup: MoveInUpgradePopup(dx, dy); break;
    case FocusZone::HomeButton:
        if (dy < 0) {
            // The list may date from another popup state, so it is collected before the toggle is
            // looked for in it.
            CollectDetailButtons();
            if (const int toggle = GetNotifyButtonIndex(); toggle >= 0) {
                currentZone = FocusZone::DetailButtons;
                detailButtonIndex = toggle;
            } else {
                currentZone = FocusZone::ItemGrid;
                ClampGrid();
            }
        }
        break;
    case FocusZone::MainTabs: MoveInMainTabs(dx, dy); break;
    case FocusZone::FilterTabs: MoveInFilterTabs(dx, dy); break;
    }
    UpdateCursorVisual();
}

void ArtifactNavigation::MoveInGrid(int dx, int dy) {
    const int count = static_cast<int>(visualOrder.size());
    if (count == 0) return;
    ClampGrid();
    const int next = GridStep(gridVisualIndex, {dx, dy}, count, cachedColumns);
    if (next == kLeaveUp) {
        // Up from the top row goes to the filter row if it is shown, else to the home button; with
        // neither, the cursor stays.
        if (On(filterButtonsTf.get())) SwitchToFilterTabs();
        else if (homeButtonTf) SwitchToHomeFromGrid();
        return;
    }
    // A blocked step ends here, so pushing against an edge does not show the same artifact's
    // details again.
    if (next == gridVisualIndex) return;
    gridVisualIndex = next;
    UpdateCursorVisual();
    EnsureItemVisible();
    ShowCurrentArtifactInfo();
}

void ArtifactNavigation::MoveInFilterTabs(int dx, int dy) {
    if (dy > 0) {
        if (homeButtonTf) {
            currentZone = FocusZone::HomeButton;
            ResetRepeatTimers();
        }
    } else if (dy < 0) {
        // Down returns to the box from which the filter row was entered.
        SwitchToGridFromFilterTabs();
    } else if (dx < 0) {
        if (filterTabIndex > 0) --filterTabIndex;
    } else if (dx > 0) {
        // The index stops at 3, for Filter3. Moving along the row only moves the cursor; the
        // filter is applied on confirm.
        if (filterTabIndex <= 2) ++filterTabIndex;
    }
}

// The tabs form one column with positions 0 to 5 and no wrap. Sideways steps are ignored because
// the right edge gesture is the way back to the grid.
void ArtifactNavigation::MoveInMainTabs(int, int dy) {
    if (dy > 0) mainTabIndex = std::max(0, mainTabIndex - 1);
    else if (dy < 0) mainTabIndex = std::min(5, mainTabIndex + 1);
}

void ArtifactNavigation::MoveInDetailButtons(int dx, int dy) {
    // A click or a popup change may have swapped the buttons since the last move, so the list is
    // fresh before the index is clamped to it.
    CollectDetailButtons();
    const int count = static_cast<int>(detailButtons.size());
    if (count == 0) return;
    detailButtonIndex = std::clamp(detailButtonIndex, 0, count - 1);
    // The toggle is last in the list but is reached by moving up from the bottom buttons, so left
    // and right among those must not step onto it.
    const bool onToggle = IsNotifyButton(detailButtons[static_cast<std::size_t>(detailButtonIndex)]);
    if (!onToggle) {
        if (dy > 0) {
            if (const int toggle = GetNotifyButtonIndex(); toggle >= 0) detailButtonIndex = toggle;
        } else if (dx < 0) {
            if (detailButtonIndex > 0 && !IsNotifyButton(detailButtons[static_cast<std::size_t>(detailButtonIndex - 1)]))
                --detailButtonIndex;
        } else if (dx > 0) {
            if (detailButtonIndex + 1 < count && !IsNotifyButton(detailButtons[static_cast<std::size_t>(detailButtonIndex + 1)]))
                ++detailButtonIndex;
        }
        return;
    }
    if (dy > 0) {
        if (homeButtonTf) {
            currentZone = FocusZone::HomeButton;
            ResetRepeatTimers();
        }
    } else if (dy < 0) {
        // Down from the toggle prefers the buy button, wherever it stands in the row, and
        // otherwise takes the first bottom button. If the toggle is the only entry, the cursor
        // stays.
        if (const int buy = GetBuyButtonIndex(); buy >= 0) detailButtonIndex = buy;
        else if (!IsNotifyButton(detailButtons.front())) detailButtonIndex = 0;
    } else if (dx < 0) {
        EnterGrid(savedGridFromDetail);
        ResetRepeatTimers();
    }
}

void ArtifactNavigation::MoveInUpgradePopup(int, int dy) {
    // The list runs from the close button through the need items to the upgrade button, leaving
    // out what is hidden. With close, two items and upgrade at 0 to 3, down from 0 gives 1, down
    // from 2 gives 3, up from 3 gives 2 and up from 1 gives 0.
    CollectUpgradeElements();
    const int count = static_cast<int>(upgradeElements.size());
    if (count == 0 || dy == 0) return;
    upgradeElementIndex = std::clamp(upgradeElementIndex, 0, count - 1);
    const rt::GameObject* here = upgradeElements[static_cast<std::size_t>(upgradeElementIndex)];
    const int first = FindFirstNeedItemIndex();
    const int last = FindLastNeedItemIndex();
    int next = upgradeElementIndex;
    if (IsNeedItem(here)) {
        if (dy > 0) {
            if (upgradeElementIndex > first) next = upgradeElementIndex - 1;
            else if (here != upgradeElements.front() && !IsNeedItem(upgradeElements.front())) next = 0;
        } else {
            // With the upgrade button hidden, FindUpgradeBtIndex gives the last entry, which is
            // then this very item, so the cursor stays.
            next = upgradeElementIndex < last ? upgradeElementIndex + 1 : FindUpgradeBtIndex();
        }
    } else if (here->name() == "UpgradeBt") {
        if (dy > 0 && last >= 0) next = last;
    } else if (dy < 0 && first >= 0) {
        next = first;  // from the close button
    }
    if (next == upgradeElementIndex) return;
    upgradeElementIndex = next;
    UpdateCursorVisual();
    EnsureUpgradeElementVisible();
    ShowNeedItemInfo();
}

// ------------------------------------------------------------------ zone changes

void ArtifactNavigation::EnterGrid(int position) {
    // The saved position may come from a longer list, before a filter shortened it, so it is
    // clamped. The list is not scrolled and the details are not changed here.
    currentZone = FocusZone::ItemGrid;
    gridVisualIndex = position;
    ClampGrid();
    UpdateCursorVisual();
}

void ArtifactNavigation::SwitchToMainTabs() {
    savedGridFromMainTabs = gridVisualIndex;
    currentZone = FocusZone::MainTabs;
    const MainCenterUI* menu = MenuHub();
    // The cursor starts on the open tab. mainTabIndex is a place in the column as seen on screen,
    // not a tab number; ConfirmSelection turns it back.
    mainTabIndex = nav::TabVisualPosition(menu ? menu->nowSelectOption : MainCenterUI::kArtifactTab, 3);
    ResetRepeatTimers();
    UpdateCursorVisual();
}

void ArtifactNavigation::SwitchToGridFromMainTabs() {
    ResetRepeatTimers();
    EnterGrid(savedGridFromMainTabs);
}

void ArtifactNavigation::SwitchToNotifyFromGrid() {
    savedGridFromDetail = gridVisualIndex;
    // The popups are switched before the buttons are collected, because the collection depends on
    // which popup shows. With the contents popup hidden, it yields the notify toggle alone, or
    // nothing, in which case the highlight is hidden.
    if (rt::GameObject* popup = contentsPopupTf.get(); On(popup)) popup->setActive(false);
    if (rt::GameObject* info = artifactPanelTf ? artifactPanelTf->find("InfoPopup") : nullptr; info && !info->activeSelf())
        info->setActive(true);
    currentZone = FocusZone::DetailButtons;
    CollectDetailButtons();
    const int toggle = GetNotifyButtonIndex();
    detailButtonIndex = toggle >= 0 ? toggle : 0;
    ResetRepeatTimers();
    UpdateCursorVisual();
}

// No position is saved: gridVisualIndex itself stays untouched while the home button has the
// cursor, and cancel returns to it.
void ArtifactNavigation::SwitchToHomeFromGrid() {
    currentZone = FocusZone::HomeButton;
    ResetRepeatTimers();
    UpdateCursorVisual();
}

void ArtifactNavigation::SwitchToFilterTabs() {
    savedGridFromFilterTabs = gridVisualIndex;
    currentZone = FocusZone::FilterTabs;
    const ArtifactUI* screen = Screen();
    // The cursor starts on the filter in use, held within the row.
    filterTabIndex = std::clamp(screen ? screen->currentFilter : 0, 0, kFilterCount - 1);
    ResetRepeatTimers();
    UpdateCursorVisual();
}

void ArtifactNavigation::SwitchToGridFromFilterTabs() {
    ResetRepeatTimers();
    EnterGrid(savedGridFromFilterTabs);
}

void ArtifactNavigation::ReturnToGridFromDetail() {
    ResetRepeatTimers();
    // A finished hold leaves holdActive set; without this reset the next visit would begin with a
    // spent gesture.
    detailEdge = nav::EdgeState{};
    EnterGrid(savedGridFromDetail);
}

// ------------------------------------------------------------------ the detail buttons

bool ArtifactNavigation::IsNotifyButton(const rt::GameObject* widget) {
    // The toggle is two objects, one for each state, so its name can change with a click, and both
    // names have to be recognised.
    return widget && (widget->name() == "NotifyOn" || widget->name() == "NotifyOff");
}

// The contents popup is asked before the info popup. Each popup is tested itself, because a toggle
// inside a hidden popup can still have its own flag on.
rt::GameObject* ArtifactNavigation::FindActiveNotifyButton() const {
    const auto toggleOf = [](const rt::GameObject* popup) -> rt::GameObject* {
        if (!On(popup)) return nullptr;
        if (rt::GameObject* on = popup->find("NotifyOn"); On(on)) return on;
        if (rt::GameObject* off = popup->find("NotifyOff"); On(off)) return off;
        return nullptr;
    };
    if (rt::GameObject* toggle = toggleOf(contentsPopupTf.get())) return toggle;
    return toggleOf(artifactPanelTf ? artifactPanelTf->find("InfoPopup") : nullptr);
}

// Keeps one order that the moves rely on: the bottom buttons from left to right, then the notify
// toggle at the end. The list holds three entries at most.
void ArtifactNavigation::CollectDetailButtons() {
    detailButtons.clear();
    const rt::GameObject* buttons = menuButtonsTf.get();
    if (!buttons) return;
    // The bottom buttons only while their popup shows, so that the cursor never stands on a
    // hidden button.
    if (!On(contentsPopupTf.get())) {
        if (rt::GameObject* toggle = FindActiveNotifyButton()) detailButtons.push_back(toggle);
        return;
    }
    if (rt::GameObject* set = buttons->find("SetMainBt"); On(set)) detailButtons.push_back(set);
    else if (rt::GameObject* unset = buttons->find("UnsetMainBt"); On(unset)) detailButtons.push_back(unset);
    if (rt::GameObject* buy = buttons->find("BuyBt"); On(buy)) detailButtons.push_back(buy);
    // The bottom buttons in the order they stand on screen, left to right, so that left and right
    // move as they look (the tab draws the main artifact's button right of the create button).
    const auto x = [](const rt::GameObject* widget) {
        if (const rt::RectTransform* r = rt::rectOf(widget)) (void)r->rect();  // placed before it is read
        return nav::ScreenPos(widget).x;
    };
    // At most two bottom buttons are collected, so a single swap puts them in order. This must
    // come before the toggle is appended, which has to stay last.
    if (detailButtons.size() == 2 && x(detailButtons[1]) < x(detailButtons[0])) std::swap(detailButtons[0], detailButtons[1]);
    if (rt::GameObject* toggle = FindActiveNotifyButton()) detailButtons.push_back(toggle);
}

int ArtifactNavigation::GetNotifyButtonIndex() const {
    for (std::size_t i = 0; i < detailButtons.size(); ++i)
        if (IsNotifyButton(detailButtons[i])) return static_cast<int>(i);
    return -1;
}

int ArtifactNavigation::GetBuyButtonIndex() const {
    for (std::size_t i = 0; i < detailButtons.size(); ++i)
        if (detailButtons[i]->name() == "BuyBt") return static_cast<int>(i);
    return -1;
}

// ------------------------------------------------------------------ the upgrade popup's elements

bool ArtifactNavigation::IsNeedItem(const rt::GameObject* widget) { return widget && widget->name().starts_with("NeedItem"); }

void ArtifactNavigation::CollectUpgradeElements() {
    upgradeElements.clear();
    const rt::GameObject* popup = upgradePopupTf.get();
    if (!popup) return;
    // The close button goes by either name.
    rt::GameObject* close = popup->find("Button_Close");
    if (!close) close = popup->find("CloseBt");
    if (On(close)) upgradeElements.push_back(close);
    upgradeScrollRect = popup->find("ScrollRect");
    if (const rt::GameObject* contents = upgradeScrollRect ? upgradeScrollRect->find("Contents") : nullptr) {
        // Looking the slots up by name gives the order of their numbers. Hidden slots are skipped,
        // so a list index is not a slot number: with the close button and slots 0 and 2 shown,
        // index 2 is NeedItem2. ShowNeedItemInfo therefore reads the number from the name.
        static constexpr const char* kSlots[kNeedItemSlots] = {"NeedItem0",  "NeedItem1",  "NeedItem2", "NeedItem3",
                                                               "NeedItem4",  "NeedItem5",  "NeedItem6", "NeedItem7",
                                                               "NeedItem8",  "NeedItem9",  "NeedItem10", "NeedItem11",
                                                               "NeedItem12", "NeedItem13", "NeedItem14"};
        for (const char* slot : kSlots)
            if (rt::GameObject* item = contents->find(slot); On(item)) upgradeElements.push_back(item);
    }
    if (rt::GameObject* upgrade = popup->find("UpgradeBt"); On(upgrade)) upgradeElements.push_back(upgrade);
}

int ArtifactNavigation::FindFirstNeedItemIndex() const {
    for (std::size_t i = 0; i < upgradeElements.size(); ++i)
        if (IsNeedItem(upgradeElements[i])) return static_cast<int>(i);
    return -1;
}

int ArtifactNavigation::FindLastNeedItemIndex() const {
    // The test comes before the decrement, so an empty list never enters the loop and the unsigned
    // index does not wrap below 0 inside it.
    for (std::size_t i = upgradeElements.size(); i-- > 0;)
        if (IsNeedItem(upgradeElements[i])) return static_cast<int>(i);
    return -1;
}

int ArtifactNavigation::FindUpgradeBtIndex() const {
    for (std::size_t i = 0; i < upgradeElements.size(); ++i)
        if (upgradeElements[i]->name() == "UpgradeBt") return static_cast<int>(i);
    // Without the upgrade button the last element stands in, or 0 for an empty list, so callers
    // that use an index still check it against the size.
    return upgradeElements.empty() ? 0 : static_cast<int>(upgradeElements.size()) - 1;
}

// ------------------------------------------------------------------ confirm and cancel

void ArtifactNavigation::ConfirmSelection() {
    switch (currentZone) {
    case FocusZone::ItemGrid: OpenDetailForCurrentItem(); return;
    case FocusZone::DetailButtons: ExecuteDetailButton(); return;
    case FocusZone::UpgradePopup: ExecuteUpgradeButton(); return;
    case FocusZone::HomeButton: ClickWidget(homeButtonTf.get()); return;
    case FocusZone::MainTabs: {
        // Turns the place in the column into the tab number that SetTab takes.
        const int tab = nav::kTabVisualOrder[std::clamp(mainTabIndex, 0, 5)];
        if (MainCenterUI* menu = MenuHub()) menu->SetTab(tab);
        // Another tab closed this one, and so stopped this navigator.
        if (tab == MainCenterUI::kArtifactTab) EnterGrid(savedGridFromMainTabs);
        return;
    }
    case FocusZone::FilterTabs:
        // The tab applies the filter and calls OnFilterChanged, which moves into the grid.
        if (ArtifactUI* screen = Screen()) screen->OnFilterButtonClick(filterTabIndex);
        return;
    }
}

void ArtifactNavigation::OpenDetailForCurrentItem() {
    const int n = CurrentArtifact();
    ArtifactUI* screen = Screen();
    if (n < 0 || !screen) return;
    // Remembered before the call and used after it, because SetArtifactContentsPopup can come back
    // through OnItemBoxClicked, which sets the grid position and the grid zone. For the same
    // reason the detail zone is set only afterwards.
    const int position = gridVisualIndex;
    screen->SetArtifactContentsPopup(n);
    CollectDetailButtons();
    // With no button to stand on, the cursor stays in the grid while the popup shows.
    if (detailButtons.empty()) return;
    detailButtonIndex = 0;
    currentZone = FocusZone::DetailButtons;
    savedGridFromDetail = position;
    ResetRepeatTimers();
    UpdateCursorVisual();
}

void ArtifactNavigation::ExecuteDetailButton() {
    CollectDetailButtons();
    if (detailButtonIndex < 0 || detailButtonIndex >= static_cast<int>(detailButtons.size())) return;
    ClickWidget(detailButtons[static_cast<std::size_t>(detailButtonIndex)]);
    const ArtifactUI* screen = Screen();
    // The click may have opened the upgrade popup. The cursor then starts on its upgrade button,
    // so that a second confirm presses it.
    if (screen && screen->artifactUpgardePopupOn) {
        currentZone = FocusZone::UpgradePopup;
        CollectUpgradeElements();
        upgradeElementIndex = FindUpgradeBtIndex();
        ResetRepeatTimers();
        UpdateCursorVisual();
        return;
    }
    // A click can replace buttons, such as one notify object by the other, so the list is
    // collected again and the index is fitted to its new size.
    CollectDetailButtons();
    const int count = static_cast<int>(detailButtons.size());
    detailButtonIndex = count == 0 ? 0 : std::clamp(detailButtonIndex, 0, count - 1);
    UpdateCursorVisual();
}

void ArtifactNavigation::ExecuteUpgradeButton() {
    CollectUpgradeElements();
    if (upgradeElementIndex < 0 || upgradeElementIndex >= static_cast<int>(upgradeElements.size())) return;
    rt::GameObject* element = upgradeElements[static_cast<std::size_t>(upgradeElementIndex)];
    // A need item only shows its name; confirming it does nothing.
    if (IsNeedItem(element)) return;
    ArtifactUI* screen = Screen();
    if (!screen) return;
    // The close button ends the popup by the same call as cancel does, not by a click on the
    // widget.
    if (element->name() == "Button_Close" || element->name() == "CloseBt") screen->ClickBuyReadyButton(false);
    else ClickWidget(element);
    // Still open, for instance when the click did not complete: the cursor keeps its place in the
    // popup.
    if (screen->artifactUpgardePopupOn) return;
    // Closed, by the close button or by a finished create/upgrade.
    screen->SetItemNameBox(-1);
    currentZone = FocusZone::DetailButtons;
    CollectDetailButtons();
    detailButtonIndex = 0;
    UpdateCursorVisual();
}

void ArtifactNavigation::CancelSelection() {
    if (currentZone == FocusZone::ItemGrid) return;  // the router closes the menu
    // Marks the press as used by this navigator. In the grid it is not set, which leaves the press
    // to the router.
    cancelConsumed = true;
    switch (currentZone) {
    case FocusZone::DetailButtons:
        ResetRepeatTimers();
        EnterGrid(savedGridFromDetail);
        return;
    case FocusZone::UpgradePopup:
        if (ArtifactUI* screen = Screen()) {
            // The item name is cleared along with the popup it belongs to.
            screen->SetItemNameBox(-1);
            screen->ClickBuyReadyButton(false);
        }
        currentZone = FocusZone::DetailButtons;
        CollectDetailButtons();
        detailButtonIndex = 0;
        UpdateCursorVisual();
        return;
    // The grid position did not change while the cursor was on the home button, so it serves
    // without a saved copy.
    case FocusZone::HomeButton: EnterGrid(gridVisualIndex); return;
    case FocusZone::MainTabs:
        ResetRepeatTimers();
        EnterGrid(savedGridFromMainTabs);
        return;
    case FocusZone::FilterTabs: return;  // consumed, and nothing else
    case FocusZone::ItemGrid: return;
    }
}

// ------------------------------------------------------------------ the highlight

rt::GameObject* ArtifactNavigation::ZoneTarget() const {
    switch (currentZone) {
    case FocusZone::ItemGrid: return BoxByVisual(gridVisualIndex);
    case FocusZone::DetailButtons:
        return detailButtonIndex >= 0 && detailButtonIndex < static_cast<int>(detailButtons.size())
                   ? detailButtons[static_cast<std::size_t>(detailButtonIndex)]
                   : nullptr;
    case FocusZone::UpgradePopup: {
        if (upgradeElementIndex < 0 || upgradeElementIndex >= static_cast<int>(upgradeElements.size())) return nullptr;
        rt::GameObject* element = upgradeElements[static_cast<std::size_t>(upgradeElementIndex)];
        if (IsNeedItem(element))
            if (rt::GameObject* icon = element->find("Image/Img")) return icon;
        return element;
    }
    case FocusZone::HomeButton: return homeButtonTf.get();
    case FocusZone::MainTabs: return MainTabWidget(tabMenuParent.get(), mainTabIndex);
    case FocusZone::FilterTabs: {
        static constexpr const char* kFilters[kFilterCount] = {"Filter0", "Filter1", "Filter2", "Filter3"};
        const rt::GameObject* filters = filterButtonsTf.get();
        return filters && filterTabIndex >= 0 && filterTabIndex < kFilterCount ? filters->find(kFilters[filterTabIndex]) : nullptr;
    }
    }
    return nullptr;
}

void ArtifactNavigation::UpdateCursorVisual() {
    // Before EnsureRefs has succeeded there is no highlight to move or hide.
    if (!refsInitialized) return;
    // An inactive navigator has no target, so a late call after closing hides the highlight
    // instead of bringing it back.
    rt::GameObject* target = active ? ZoneTarget() : nullptr;
    if (!target) {
        highlight.Hide();
        return;
    }
    highlight.MoveTo(target);
}

}  // namespace game
