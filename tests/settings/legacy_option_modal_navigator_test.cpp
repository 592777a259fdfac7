// The popup navigator on small popups of buttons: the order of the controls on screen, the
// choice of a neighbour by its score, the repeat of a held direction on a fake real clock and
// with held keys, the scope of a popup with a backdrop, the close step (replaced by a second
// activation, or none: the root hides), the silent first selection, the guard of the panels
// beneath, and the return of the selection to a settings row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/keyboard_checker.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "settings/legacy_option_modal_navigator.h"
#include "settings/settings_row_builder.h"
#include "settings/settings_rows.h"
#include "settings/settings_row_scene.h"
#include "support/case_name.h"

namespace game {
namespace {

using Nav = LegacyOptionModalNavigator;

// The base scene supplies the canvas body, the event system, the key and frame helpers and the
// sound count. This class adds popups built beside that body, and each button made here writes its
// name into clicks, so a test can tell which control was confirmed.
class ModalNavigatorTest : public test_support::SettingsRowScene {
protected:
    // A full-screen popup root under the canvas with its dialog "Window" (the scope of its
    // controls) over the whole root.
    rt::GameObject* Root(const char* name = "Popup Root") {
        // The root goes under the parent of body, so it is a sibling of the settings rows and not
        // part of them.
        rt::GameObject* root = rt::ui::createObject(*body->parent(), name);
        rt::ui::place(root, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1280.0f, 720.0f});
        rt::ui::place(rt::ui::createObject(*root, "Window"), {0.0f, 0.0f}, {1.0f, 1.0f});
        return root;
    }
    static rt::GameObject& Win(rt::GameObject* root) { return *root->find("Window"); }
    // A 10 x 10 button centred at (x, y) of its parent's lower-left corner (canvas units = pixels).
    rt::Button* Button(rt::GameObject& parent, const std::string& name, float x, float y) {
        rt::GameObject* go = rt::ui::createObject(parent, name);
        rt::ui::place(go, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {x, y}, {10.0f, 10.0f});
        go->addComponent<rt::Image>();
        rt::Button* b = go->addComponent<rt::Button>();
        // The listener keeps its own copy of name, because callers pass temporaries such as "O" +
        // std::to_string(i) that are gone by the time the click arrives. It also holds this, so
        // the buttons must not be clicked after the fixture is gone.
        b->onClick().addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // The names come in the order of Controls(), the same order that currentIndex and
    // FindBestNeighbor count in.
    static std::vector<std::string> Names(const Nav& nav) {
        std::vector<std::string> out;
        for (const rt::Selectable* s : nav.Controls()) out.push_back(s->gameObject().name());
        return out;
    }
    static std::string CurrentName(const Nav& nav) {
        const rt::Selectable* s = nav.Current();
        return s ? s->gameObject().name() : "(none)";
    }

    std::vector<std::string> clicks;
};

// A at height 100 and B at 95 are close enough to share a row, so x decides and B (10) comes
// before A (20). D at 108.5 is 8.5 above A, which is already too far for A's row, and C at 50 is
// the last row. The creation order A, B, C, D plays no part.
TEST_F(ModalNavigatorTest, ControlsReadInRowsTopToBottomThenLeftToRight) {
    rt::GameObject* root = Root();
    Button(Win(root), "A", 20.0f, 100.0f);
    Button(Win(root), "B", 10.0f, 95.0f);
    Button(Win(root), "C", 5.0f, 50.0f);
    Button(Win(root), "D", 200.0f, 108.5f);  // 8.5 above B: a row of its own, first
    Nav::SetActiveFor(root, true, {});
    Nav* nav = root->getComponent<Nav>();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(Names(*nav), (std::vector<std::string>{"D", "B", "A", "C"}));
    EXPECT_EQ(CurrentName(*nav), "D") << "activation selects the first";
    EXPECT_EQ(Events().selected()->name(), "D");
}

// The centres are offsets from the current control, which the test creates separately as "Origin".
// The list holds only the candidates, so chosen 0 means the first candidate and not the current
// control.
struct NeighbourCase {
    std::string name;
    std::vector<rt::Vec2> others;  // centres, the current control at (0, 0) first
    rt::Vec2i direction;
    int chosen;  // index into others, -1 none
};

// ModalNavigatorTest already brings the gtest base class, so only the parameter interface is
// added. TestWithParam would bring a second copy of that base.
class ModalNavigatorNeighbour : public ModalNavigatorTest, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(ModalNavigatorNeighbour, TheLowestScoreWins) {
    const NeighbourCase& c = GetParam();
    rt::GameObject* root = Root();
    // Far from the edges so that no centre moves through the canvas.
    Button(Win(root), "Origin", 600.0f, 400.0f);
    for (std::size_t i = 0; i < c.others.size(); ++i)
        Button(Win(root), "O" + std::to_string(i), 600.0f + c.others[i].x, 400.0f + c.others[i].y);
    Nav::SetActiveFor(root, true, {});
    Nav* nav = root->getComponent<Nav>();
    // Controls are sorted by their place on screen, so Origin has to be looked up by name. With
    // others at (100, 0) and (60, 60), the second is higher and reads first, which puts Origin at
    // index 1 although it was created first.
    for (std::size_t i = 0; i < nav->Controls().size(); ++i)
        if (nav->Controls()[i]->gameObject().name() == "Origin") nav->currentIndex = static_cast<int>(i);
    // The result is an index into Controls(), negative for no neighbour. It is turned back into a
    // name because the sorted index differs from the index in the case's list.
    const int best = nav->FindBestNeighbor(c.direction);
    const std::string chosen = best < 0 ? "(none)" : nav->Controls()[static_cast<std::size_t>(best)]->gameObject().name();
    EXPECT_EQ(chosen, c.chosen < 0 ? "(none)" : "O" + std::to_string(c.chosen));
}

// The worked scores add the squared distance, four times the squared sideways offset, and 25 times
// sideways over ahead; the lowest wins. In the sideways case (60, 150) is nearer, 26100 against
// 36100 squared, and still loses once its offset is added. For (0, 80) with direction right
// nothing lies ahead, so it is skipped like a control behind.
INSTANTIATE_TEST_SUITE_P(
    Popup, ModalNavigatorNeighbour,
    ::testing::Values(
        // 10000 against 3600 + 3600 + 4 x 3600 + 25 x 60 / 60 = 21625.
        NeighbourCase{"StraightBeatsDiagonal", {{100.0f, 0.0f}, {60.0f, 60.0f}}, {1, 0}, 0},
        NeighbourCase{"HalfAUnitAheadIsNeverChosen", {{0.5f, 0.0f}}, {1, 0}, -1},
        NeighbourCase{"BehindIsSkipped", {{-50.0f, 0.0f}, {0.0f, 80.0f}}, {1, 0}, -1},
        NeighbourCase{"UpIsPlusY", {{0.0f, -40.0f}, {10.0f, 60.0f}}, {0, 1}, 1},
        // 3600 + 22500 + 4 x 3600 + 25 x 60 / 150 = 40510 against 36100.
        NeighbourCase{"TheSidewaysPenaltyOutweighsDistance", {{60.0f, 150.0f}, {0.0f, 190.0f}}, {0, 1}, 1},
        NeighbourCase{"NearerWinsOnOneLine", {{0.0f, 190.0f}, {0.0f, 40.0f}}, {0, 1}, 1}),
    test_support::CaseName{});

// The arguments are the direction pressed in this frame, the direction held, and the time in
// seconds. Passing the time in lets the marks be tested exactly, without running frames.
TEST_F(ModalNavigatorTest, RepeatOnAFakeRealClock) {
    rt::GameObject* root = Root();
    Button(Win(root), "A", 50.0f, 50.0f);
    Nav::SetActiveFor(root, true, {});
    Nav& nav = *root->getComponent<Nav>();
    const rt::Vec2i down{0, -1};
    const rt::Vec2i none{};
    // A key: at once, after 0.32 s, then every 0.075 s.
    EXPECT_EQ(nav.RepeatedDirection(down, down, 10.0), down);
    // The press at 10.0 sets the first mark at 10.32, so 10.31 is too early. The move at 10.32
    // sets the next mark at 10.395, which is why 10.39 gives nothing, and the one after falls at
    // 10.47.
    EXPECT_EQ(nav.RepeatedDirection(none, down, 10.31), none);
    EXPECT_EQ(nav.RepeatedDirection(none, down, 10.32), down);
    EXPECT_EQ(nav.RepeatedDirection(none, down, 10.39), none);
    EXPECT_EQ(nav.RepeatedDirection(none, down, 10.395), down);
    EXPECT_EQ(nav.RepeatedDirection(none, down, 10.47), down);
    // Released, then the stick held (no press): the first move after 0.32 s.
    EXPECT_EQ(nav.RepeatedDirection(none, none, 11.0), none);
    // A hold that begins without a press does not move at once; it only starts the delay. From
    // 11.02 the mark is 11.34, so 11.3 still gives nothing.
    EXPECT_EQ(nav.RepeatedDirection(none, down, 11.02), none);
    EXPECT_EQ(nav.RepeatedDirection(none, down, 11.3), none);
    EXPECT_EQ(nav.RepeatedDirection(none, down, 11.34), down);
    // Another direction held starts over.
    EXPECT_EQ(nav.RepeatedDirection(none, rt::Vec2i{1, 0}, 11.36), none);
}

TEST_F(ModalNavigatorTest, AHeldDownArrowMovesAtOnceThenAfterTheDelayThenSteadily) {
    rt::GameObject* root = Root();
    // Twelve buttons run from height 650 down to 100, more than the handful of moves that fit into
    // 30 frames. The selection therefore cannot reach the bottom and stop while the timing is
    // being measured.
    for (int i = 0; i < 12; ++i) Button(Win(root), "B" + std::to_string(i), 100.0f, 650.0f - 50.0f * static_cast<float>(i));
    Frames(1);
    Nav::SetActiveFor(root, true, {});
    Nav& nav = *root->getComponent<Nav>();
    Frames(1);
    std::vector<int> movedAtFrame;
    int last = nav.currentIndex;
    // KeyDown leaves the key held across frames, unlike Tap. The loop notes the frame of each
    // change of currentIndex, so the vector holds the rhythm of the moves and not the controls
    // reached.
    KeyDown(rt::Key::DownArrow);
    for (int f = 0; f < 30; ++f) {  // 0.6 s
        Frames(1);
        if (nav.currentIndex != last) movedAtFrame.push_back(f);
        last = nav.currentIndex;
    }
    KeyUp(rt::Key::DownArrow);
    // 0.02 s frames: frame 0 at once; 0.32 s later is frame 16; then every 0.075 s (every fourth
    // frame, the clock reaching each mark at 0.08 s steps).
    ASSERT_GE(movedAtFrame.size(), 3u);
    EXPECT_EQ(movedAtFrame[0], 0);
    EXPECT_EQ(movedAtFrame[1], 16);
    EXPECT_EQ(movedAtFrame[2], 20);
}

TEST_F(ModalNavigatorTest, ABackgroundLastChildLeavesThePopupsButtonsOnly) {
    rt::GameObject* root = Root();
    rt::GameObject* popup = rt::ui::createObject(*root, "Popup");
    rt::ui::place(popup, {0.0f, 0.0f}, {1.0f, 1.0f});
    Button(*popup, "Yes", 500.0f, 300.0f);
    Button(*popup, "No", 700.0f, 300.0f);
    rt::GameObject* background = rt::ui::createObject(*root, "Background");
    rt::ui::place(background, {0.0f, 0.0f}, {1.0f, 1.0f});
    Button(*background, "CloseByTap", 640.0f, 360.0f);
    // The root now has the children Window, Popup and Background, in that order. Background is
    // last but is passed over as a backdrop, so the scope is the child before it and "CloseByTap"
    // is not among the controls. The list is ready straight after activation, without a frame.
    Nav::SetActiveFor(root, true, {});
    Nav& nav = *root->getComponent<Nav>();
    EXPECT_EQ(Names(nav), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(nav.GetNavigationScope(), popup);

    // A usable last child that is no backdrop is the scope.
    rt::GameObject* dialog = rt::ui::createObject(*root, "Confirm");
    rt::ui::place(dialog, {0.0f, 0.0f}, {1.0f, 1.0f});
    Button(*dialog, "Ok", 640.0f, 200.0f);
    // The navigator is already active, so it needs a frame to notice that the children of the root
    // have changed. The same holds for the canvas group below, after which the scope falls back to
    // Popup.
    Frames(1);
    EXPECT_EQ(Names(nav), (std::vector<std::string>{"Ok"}));

    // A canvas group that blocks no hits takes its controls out.
    dialog->addComponent<rt::CanvasGroup>()->setBlocksRaycasts(false);
    Frames(1);
    EXPECT_EQ(Names(nav), (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(ModalNavigatorTest, ASecondActivationReplacesTheCloseStep) {
    rt::GameObject* root = Root();
    Button(Win(root), "A", 100.0f, 100.0f);
    std::vector<std::string> closes;
    Nav::SetActiveFor(root, true, [&] { closes.push_back("first"); });
    Nav::SetActiveFor(root, true, [&] { closes.push_back("second"); });
    EXPECT_TRUE(Nav::AnyActive());
    // The count is shared by the whole class, so an exact 1 also requires that no other navigator
    // is active at this point.
    EXPECT_EQ(Nav::activeNavigatorCount, 1) << "counted once";
    Frames(1);
    Tap(rt::Key::Escape);
    EXPECT_EQ(closes, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(Nav::ConsumedCancelThisFrame()) << "the close suppresses the parents";
}

// With an empty close step the navigator deactivates the root itself, and that alone also takes it
// out of the active count.
TEST_F(ModalNavigatorTest, WithoutACloseStepCancelHidesTheRoot) {
    rt::GameObject* root = Root();
    Button(Win(root), "A", 100.0f, 100.0f);
    Nav::SetActiveFor(root, true, {});
    Frames(1);
    Tap(rt::Key::Escape);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(Nav::AnyActive());
}

// The count goes 1, 2, then 1 when the first is switched off. Switching the first off again must
// change nothing. Disabling the second object brings it to 0, and the explicit switch-off after
// that must leave it there; if each call simply subtracted one, the test would end at -2.
TEST_F(ModalNavigatorTest, TwoPopupsStayActiveUntilBothAreDisabledAndTheCountNeverGoesNegative) {
    rt::GameObject* first = Root("First");
    rt::GameObject* second = Root("Second");
    Button(Win(first), "A", 100.0f, 100.0f);
    Button(Win(second), "B", 300.0f, 100.0f);
    Nav::SetActiveFor(first, true, {});
    Nav::SetActiveFor(second, true, {});
    Nav::SetActiveFor(first, false, {});
    EXPECT_TRUE(Nav::AnyActive());
    Nav::SetActiveFor(first, false, {});
    second->setActive(false);
    EXPECT_FALSE(Nav::AnyActive());
    Nav::SetActiveFor(second, false, {});
    EXPECT_EQ(Nav::activeNavigatorCount, 0);
}

TEST_F(ModalNavigatorTest, TheFirstSelectionIsSilentAndEachLaterMoveSoundsOnce) {
    rt::GameObject* root = Root();
    Button(Win(root), "Left", 300.0f, 300.0f);
    Button(Win(root), "Right", 500.0f, 300.0f);
    Frames(1);
    // The sound count is read before activation, so a sound played by the first selection would
    // show up in the comparison after the frame.
    const int before = Sounds();
    Nav::SetActiveFor(root, true, {});
    Nav& nav = *root->getComponent<Nav>();
    Frames(1);
    EXPECT_EQ(Sounds(), before);
    Tap(rt::Key::RightArrow);
    EXPECT_EQ(CurrentName(nav), "Right");
    EXPECT_EQ(Sounds(), before + 1);
    Tap(rt::Key::RightArrow);  // nothing further right
    EXPECT_EQ(Sounds(), before + 1);
    Tap(rt::Key::LeftArrow);
    EXPECT_EQ(Sounds(), before + 2);
    // Enter activates the current control, which is Left again after the two moves. The single
    // entry in clicks also shows that moving the selection clicks nothing.
    Tap(rt::Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
}

TEST_F(ModalNavigatorTest, TheHighlightFollowsTheCursorAndHidesOnTouchScreens) {
    rt::GameObject* root = Root();
    Button(Win(root), "Left", 300.0f, 300.0f);
    Button(Win(root), "Right", 500.0f, 300.0f);
    Nav::SetActiveFor(root, true, {});
    Nav& nav = *root->getComponent<Nav>();
    Frames(1);
    rt::GameObject* firstCursor = nav.CursorOf(0);
    ASSERT_NE(firstCursor, nullptr);
    EXPECT_EQ(firstCursor->name(), "NavCursor");
    EXPECT_EQ(firstCursor->parent()->name(), "Left");
    EXPECT_TRUE(nav.CursorOf(0)->activeSelf());
    EXPECT_FALSE(nav.CursorOf(1)->activeSelf());
    Tap(rt::Key::D);
    EXPECT_FALSE(nav.CursorOf(0)->activeSelf());
    EXPECT_TRUE(nav.CursorOf(1)->activeSelf());
    // With neither a PC nor a keyboard the highlight has no use, so the next frame hides it even
    // though its control is still the current one.
    KeyboardChecker::isPC = false;
    KeyboardChecker::keyboardOn = false;
    Frames(1);
    EXPECT_FALSE(nav.CursorOf(1)->activeSelf());
    Nav::SetActiveFor(root, false, {});
    Nav::SetActiveFor(root, true, {});
    EXPECT_EQ(nav.CursorOf(0), firstCursor) << "highlights are made once";
    // The Button helper adds no child objects, so one child means the second activation reused the
    // highlight and did not add another.
    EXPECT_EQ(firstCursor->parent()->childCount(), 1u);
}

TEST_F(ModalNavigatorTest, ClosingReturnsTheSelectionToTheRowBeneath) {
    SettingsToggleRow* row = SettingsRowBuilder::Toggle(*body, "Vibration");
    bool on = false;
    row->Bind([&] { return on; }, [&](bool v) { on = v; });
    // The row must be selected before the popup is activated, because the selection at that moment
    // is the one given back on closing. In between, the popup's first control holds the selection
    // and the row's ring is off.
    Events().setSelected(&row->gameObject());
    rt::GameObject* root = Root();
    Button(Win(root), "Ok", 640.0f, 300.0f);
    Nav::SetActiveFor(root, true, {});
    EXPECT_EQ(Events().selected()->name(), "Ok");
    EXPECT_FALSE(row->focusRing->activeSelf());
    Nav::SetActiveFor(root, false, {});
    EXPECT_EQ(Events().selected(), &row->gameObject());
    EXPECT_TRUE(row->focusRing->activeSelf()) << "the row shows its focus again";
}

TEST_F(ModalNavigatorTest, APopupWithoutControlsStillClosesOnCancel) {
    rt::GameObject* root = Root();
    int closed = 0;
    // The close step switches off the navigator that is running it, so the cancel handling has to
    // cope with being ended from inside its own callback. The Down and Enter before it check that
    // an empty list of controls is left alone.
    Nav::SetActiveFor(root, true, [&] {
        ++closed;
        Nav::SetActiveFor(root, false, {});
    });
    Frames(1);
    Tap(rt::Key::DownArrow);
    Tap(rt::Key::Enter);
    Tap(rt::Key::Escape);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Nav::AnyActive());
}

}  // namespace
}  // namespace game
