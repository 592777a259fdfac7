// Drawn frames of a two-page lesson over the headless main scene in play: the floor dimmed and
// paused behind the panel on each page, two presses of Enter closing the chain and the game
// running again, and the highlight ring over the first active of two pulse targets.
//
// With TUTORIAL_FRAME_PNG_DIR set, each page's frame is also written there as a PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_ui_helpers.h"
#include "tutorial_frame_fixture.h"

namespace game {
namespace {

// Shows lessons over the running main scene and checks what is drawn, how the pages turn and where
// the highlight ring sits. The page test keeps a picture of the floor from before the lesson and
// compares later frames with it, which works because the lesson stops the game and the floor stays
// as it was. It runs at two screen sizes through one shared method. The ring test builds its own
// two targets and compares rectangles instead of pixels.
class LessonFrame : public test::TutorialFrameFixture {
protected:
    // The default size serves the tests on this class itself, since the test framework constructs
    // a fixture without arguments; the wide fixture passes its own size.
    explicit LessonFrame(int width = 1280, int height = 720)
        : TutorialFrameFixture({.width = width, .height = height, .touchscreen = false, .readsPixels = true}) {}

    void PressEnter() { Press(rt::Key::Enter); }
    void PlayTwoPages();

    // The floor behind the panel dimmed to 35 %, the panel in its own colour beside its text.
    void ExpectLessonDrawn(const std::vector<std::uint32_t>& floor, const TutorialLessonModal& m, const char* page) {
        const std::vector<std::uint32_t> px = painter->readPixels();
        const rt::Rect panel = m.panelRT->screenRect();
        // A panel that was never laid out would have almost no size, and the checks for points
        // outside it would then pass without meaning anything.
        ASSERT_GT(panel.width, 100.0f) << page;
        ASSERT_GT(panel.height, 100.0f) << page;
        const float w = static_cast<float>(width_);
        const float h = static_cast<float>(height_);
        // Bottom left, top left and the middle of the right side, each 20 pixels in from the edge.
        // The assertion below guards against a panel grown so large that it covers one of them.
        for (const rt::Vec2 p : {rt::Vec2{20.0f, 20.0f}, rt::Vec2{20.0f, h - 20.0f}, rt::Vec2{w - 20.0f, h * 0.5f}}) {
            ASSERT_FALSE(panel.contains(p));
            const rt::Color below = At(floor, p.x, p.y);
            // Each channel keeps 35 % of its earlier value: a floor pixel with red 0.60 is
            // expected at 0.21, give or take 0.03.
            ExpectNear(At(px, p.x, p.y), {below.r * 0.35f, below.g * 0.35f, below.b * 0.35f, 1.0f},
                       std::string(page) + ": the dimmed floor at " + std::to_string(p.x) + ", " + std::to_string(p.y));
        }
        // Six pixels inside the left edge and halfway up, in the margin beside the text, so that
        // no letter is sampled.
        const rt::Vec2 inside{panel.x + 6.0f, panel.y + panel.height * 0.5f};
        ExpectNear(At(px, inside.x, inside.y), {0.09f, 0.11f, 0.17f, 1.0f}, std::string(page) + ": the panel");
    }
};

// A wide phone held sideways.
class LessonFrameWide : public LessonFrame {
protected:
    LessonFrameWide() : LessonFrame(2400, 1080) {}
};

TEST_F(LessonFrame, TwoPagesOverTheDimmedPausedFloorCloseWithTwoEnters) { PlayTwoPages(); }
TEST_F(LessonFrameWide, TwoPagesOverTheDimmedPausedFloorCloseWithTwoEnters) { PlayTwoPages(); }

void LessonFrame::PlayTwoPages() {
    runner.frames(30);
    // Kept to check that closing restores this very value. It must be above 0, or the pause on the
    // lesson would show no change.
    const float scaleBefore = rt::Time::timeScale();
    ASSERT_GT(scaleBefore, 0.0f) << "the game runs";
    // This has to be read before the chain opens, as it is the undimmed reference for both pages.
    const std::vector<std::uint32_t> floor = painter->readPixels();

    // A counter instead of a flag, so that a callback run twice, for instance once per page, would
    // be noticed.
    int closed = 0;
    rt::Ref<TutorialLessonModal> m(TutorialLessonModal::ShowChain(
        {{"First lesson", "The first page of the lesson.", ""}, {"Second lesson", "The second page.", ""}},
        [&] { ++closed; }));
    ASSERT_TRUE(m.get());
    EXPECT_EQ(m->rootCanvas->sortOrder(), 31500);
    runner.frames(60);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the lesson pauses the game";
    ExpectLessonDrawn(floor, *m, "page 1");
    Save("lesson_page1");

    // The first Enter turns the page: the same modal object must still be there afterwards, now
    // with the zero-based page index 1.
    PressEnter();
    runner.frames(30);
    ASSERT_TRUE(m.get());
    EXPECT_EQ(m->pageIndex(), 1);
    EXPECT_EQ(m->bodyTx->text(), "The second page.");
    ExpectLessonDrawn(floor, *m, "page 2");
    Save("lesson_page2");

    PressEnter();
    EXPECT_FALSE(m.get()) << "the second Enter closes the chain";
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rt::Time::timeScale(), scaleBefore);
    // The modal is already destroyed here, yet the helper still reports one open for a short time.
    // Code that asks it about input therefore stays blocked just after the closing key press; 20
    // frames later the block is over.
    EXPECT_TRUE(TutorialUIHelpers::IsAnyModalOpen()) << "the input lockout after the close";
    runner.frames(20);
    EXPECT_FALSE(TutorialUIHelpers::IsAnyModalOpen());
}

TEST_F(LessonFrame, ThePulseRingSurroundsTheFirstActiveTargetTwentyUnitsBeyondItsEdges) {
    rt::GameObject* canvas2 = scene.findIncludingInactive("Canvas2");
    ASSERT_NE(canvas2, nullptr);
    rt::GameObject* hidden = rt::ui::createObject(*canvas2, "PulseA");
    rt::ui::place(hidden, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f, 0.0f}, {100.0f, 100.0f});
    // The inactive target comes first in the list, so taking the first path without looking at its
    // state would fail this test.
    hidden->setActive(false);
    rt::GameObject* shown = rt::ui::createObject(*canvas2, "PulseB");
    rt::ui::place(shown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, -150.0f}, {180.0f, 90.0f});
    runner.frames(2);

    TutorialLessonModal::ChainOptions options;
    // Paths are separated by a semicolon, and the space after it must not become part of the
    // second path.
    options.pulseTargetPath = "Canvas2/PulseA; Canvas2/PulseB";
    rt::Ref<TutorialLessonModal> m(TutorialLessonModal::ShowChain({{"", "Look here.", ""}}, nullptr, options));
    runner.frames(3);
    ASSERT_TRUE(m->pulseRing.get()) << "the second target is ringed";
    const rt::RectTransform* ring = rt::rectOf(m->pulseRing->gameObject());
    const float scale = m->rootCanvas->scaleFactor();
    const rt::Rect target = rt::rectOf(*shown)->screenRect();
    // The target's size is in pixels and the ring's in canvas units, hence the division. Twenty
    // units on each side add 40: a target 180 x 90 units large gets a ring of 220 x 130.
    EXPECT_NEAR(ring->sizeDelta().x, target.width / scale + 40.0f, 0.5f);
    EXPECT_NEAR(ring->sizeDelta().y, target.height / scale + 40.0f, 0.5f);
    // Its centre (before the pulse's scale) sits on the target's centre.
    rt::Vec2 centre{};
    // The target's centre is converted into the modal root's local space, because the two objects
    // hang under different canvases and their anchored positions cannot be compared directly.
    ASSERT_TRUE(m->rootRT->screenPointToLocal({target.x + target.width * 0.5f, target.y + target.height * 0.5f}, centre));
    EXPECT_NEAR(ring->anchoredPosition().x, centre.x, 0.5f);
    EXPECT_NEAR(ring->anchoredPosition().y, centre.y, 0.5f);
    m->Close();
}

}  // namespace
}  // namespace game
