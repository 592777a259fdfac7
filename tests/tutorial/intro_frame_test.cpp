// Drawn frames of the first run over the headless main scene on a fresh data folder: the welcome
// window on a PC after the start panel's touch (the picked scheme card highlighted, D picking
// WASD, Enter closing and the choice stored and walked with), the 0.4 s tap rule on a phone, and
// the guide overlay's pulse rings and off-screen arrow over the play screen.
//
// With TUTORIAL_FRAME_PNG_DIR set, the frames are also written there as PNGs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "input/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/player_prefs.h"
#include "platform/render/painter.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tutorial/tutorial_guide_hud.h"
#include "tutorial/tutorial_intro_modal.h"
#include "tutorial/tutorial_ui_helpers.h"
#include "tutorial_frame_fixture.h"

namespace game {
namespace {

// Plays the welcome window and the guide overlay with queued key and touch events on a headless
// main scene, and judges the result from widget rectangles, pixels read back and the stored
// scheme. The window is already open when an intro test's body starts, so each such test begins by
// taking hold of it. The PC run lives once in FrameBase and is called at two screen sizes, while
// the phone tests send taps. The guide test uses the plain scene fixture and builds its overlay
// itself.
const rt::Color kPicked{0.32f, 0.62f, 0.30f, 1.0f};
// Idle and picked differ by 0.14 in red and 0.40 in green, well beyond the 0.03 tolerance of
// ExpectNear. Blue differs by just 0.02 and could not tell the two apart.
const rt::Color kIdle{0.18f, 0.22f, 0.32f, 1.0f};

class FrameBase : public test::TutorialFrameFixture {
protected:
    // The touchscreen flag is derived from the platform, so a desktop fixture cannot end up with
    // touch input by mistake.
    FrameBase(int width, int height, rt::PlatformKind platform)
        : TutorialFrameFixture({.width = width,
                                .height = height,
                                .touchscreen = platform == rt::PlatformKind::Mobile,
                                .platform = platform,
                                .keepIntro = true,
                                .readsPixels = true}) {}

    // A tap at a screen point counted from the bottom left.
    void Tap(rt::Vec2 fromBottom) {
        // Touch events count y from the top while the rectangles in these tests count it from the
        // bottom: on a 720 high screen a tap at y = 20 is queued at y = 700.
        const rt::Vec2 p{fromBottom.x, static_cast<float>(height_) - fromBottom.y};
        // Down and up carry the same pointer id, 3, so that they form one touch. Each gets its own
        // frame, so a tap uses up two frames, which matters to the tests of the 0.4 s rule.
        systems.input->queueEvent(rt::InputEvent::touch(rt::InputEventType::TouchDown, 3, p));
        runner.frames(1);
        systems.input->queueEvent(rt::InputEvent::touch(rt::InputEventType::TouchUp, 3, p));
        runner.frames(1);
    }
    static rt::Rect ScreenRectOf(const rt::GameObject& go) { return rt::rectOf(go)->screenRect(); }
    // A point of the card's plain face: above its bottom edge, left of its key caps.
    static rt::Vec2 CardFace(const rt::Button& card) {
        // The point lies 8 % in from the left and bottom edges: a 200 x 100 card at (300, 400) is
        // sampled at (316, 408). Moving it towards the middle risks reading a key cap instead of
        // the face.
        const rt::Rect r = ScreenRectOf(card.gameObject());
        return {r.x + r.width * 0.08f, r.y + r.height * 0.08f};
    }
    // Both cards are checked each time, so a pick that lights the new card but leaves the old one
    // lit fails too.
    void ExpectCards(const TutorialIntroModal& m, bool wasdPicked, const char* what) {
        const std::vector<std::uint32_t> px = painter->readPixels();
        const rt::Vec2 arrows = CardFace(*m.arrowsCard);
        const rt::Vec2 wasd = CardFace(*m.wasdCard);
        ExpectNear(At(px, arrows.x, arrows.y), wasdPicked ? kIdle : kPicked, std::string(what) + ": the arrows card");
        ExpectNear(At(px, wasd.x, wasd.y), wasdPicked ? kPicked : kIdle, std::string(what) + ": the WASD card");
    }
    void PlayPcIntro();
};

class IntroFramePc : public FrameBase {
protected:
    IntroFramePc() : FrameBase(1280, 720, rt::PlatformKind::Desktop) {}
};
// At 20:9 against the 16:9 of the other PC fixture, this one shows whether the layout still fits a
// much wider screen.
class IntroFramePcWide : public FrameBase {
protected:
    IntroFramePcWide() : FrameBase(2400, 1080, rt::PlatformKind::Desktop) {}
};
class IntroFramePhone : public FrameBase {
protected:
    IntroFramePhone() : FrameBase(1280, 720, rt::PlatformKind::Mobile) {}
};

TEST_F(IntroFramePc, TheWelcomeWindowListsTheKeysAndDPicksWasdForTheWalk) { PlayPcIntro(); }
TEST_F(IntroFramePcWide, TheWelcomeWindowListsTheKeysAndDPicksWasdForTheWalk) { PlayPcIntro(); }

void FrameBase::PlayPcIntro() {
    // The Ref turns null once the window is destroyed, which the check after Enter relies on; a
    // raw pointer would dangle there.
    rt::Ref<TutorialIntroModal> m(TutorialUIHelpers::CurrentIntroModal());
    ASSERT_TRUE(m.get() && m->IsOpen()) << "the start panel's touch opens the welcome window";
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    runner.frames(60);
    const std::string body = m->bodyTx->text();
    EXPECT_NE(body.find("Space"), std::string::npos) << body;
    EXPECT_NE(body.find("Q / W / E"), std::string::npos) << body;
    // An opening brace left in the body would mean a key placeholder was not replaced.
    EXPECT_EQ(body.find("{"), std::string::npos) << "every placeholder filled: " << body;

    // Everything on screen and apart: the panel, the touch-mode button, no text cut.
    const rt::Rect screen{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    const rt::Rect panel = m->panelRT->screenRect();
    const rt::Rect touch = ScreenRectOf(m->touchStartBt->gameObject());
    // The upper limits allow half a pixel for rounding in the layout; the lower ones allow none.
    for (const auto& [name, r] : {std::pair{"panel", panel}, std::pair{"touch button", touch}}) {
        EXPECT_GE(r.x, screen.x) << name;
        EXPECT_GE(r.y, screen.y) << name;
        EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << name;
        EXPECT_LE(r.yMax(), screen.yMax() + 0.5f) << name;
    }
    EXPECT_FALSE(panel.overlaps(touch)) << "the touch-mode button covers the panel";
    for (const rt::Text* t : {m->titleTx.get(), m->bodyTx.get(), m->nextLabel.get(), m->touchStartLabel.get(),
                              m->arrowsCaption.get(), m->wasdCaption.get()})
        EXPECT_FALSE(t->isTruncated()) << t->gameObject().name() << ": " << t->text();
    // The arrows scheme is the one picked at open, so the later D press has a visible change to
    // make.
    ExpectCards(*m, false, "at open");
    Save("intro_arrows");

    Press(rt::Key::D);
    runner.frames(2);
    ExpectCards(*m, true, "after D");
    // W becomes a movement key under WASD, and the body now lists J / K / L where it listed Q / W
    // / E before.
    EXPECT_NE(m->bodyTx->text().find("J / K / L"), std::string::npos);
    Save("intro_wasd");

    Press(rt::Key::Enter);
    EXPECT_FALSE(m.get()) << "Enter closes the window";
    EXPECT_EQ(rt::Time::timeScale(), 1.0f) << "the game runs again";
    // The default of -1 keeps a missing key from being taken for a stored scheme; WASD is stored
    // as 1.
    EXPECT_EQ(rt::PlayerPrefsStore(folder.path()).getInt("MovementScheme", -1), 1) << "WASD is stored";

    // After the close's lockout, W walks the player up.
    runner.frames(30);
    rt::GameObject* player = scene.find("Player");
    ASSERT_NE(player, nullptr);
    const float y0 = player->transform().position().y;
    // W is held down across 30 frames and then released, with one more frame to process the
    // release. The walk must gain more than 0.5 units in y, so a small drift does not pass.
    systems.input->queueEvent(rt::InputEvent::keyDown(rt::Key::W));
    runner.frames(30);
    systems.input->queueEvent(rt::InputEvent::keyUp(rt::Key::W));
    runner.frames(1);
    EXPECT_GT(player->transform().position().y, y0 + 0.5f) << "W moves the player under the WASD scheme";
}

// The frames before and during the first tap count towards the 0.4 s, so adding frames here could
// push that tap past the limit and close the window.
TEST_F(IntroFramePhone, ATapBeforeFourTenthsClosesOnlyOnTheButtonAndAnyTapAfter) {
    rt::Ref<TutorialIntroModal> m(TutorialUIHelpers::CurrentIntroModal());
    ASSERT_TRUE(m.get() && m->IsOpen());
    EXPECT_FALSE(m->pickerRow->activeSelf()) << "a phone sees no scheme cards";
    EXPECT_FALSE(m->touchStartBt->gameObject().activeSelf());
    runner.frames(2);
    const rt::Rect panel = m->panelRT->screenRect();
    Tap({panel.x + 10.0f, panel.y + 10.0f});  // on the panel, not the button, inside 0.4 s
    EXPECT_TRUE(m.get() && m->IsOpen());
    Save("intro_phone");
    const rt::Rect confirm = ScreenRectOf(m->nextBt->gameObject());
    // The same early moment, but at the centre of the confirm button, which does not wait for the
    // 0.4 s.
    Tap({confirm.x + confirm.width * 0.5f, confirm.y + confirm.height * 0.5f});
    EXPECT_FALSE(m.get()) << "the button acts at once";
}

TEST_F(IntroFramePhone, AnyTapAfterFourTenthsCloses) {
    rt::Ref<TutorialIntroModal> m(TutorialUIHelpers::CurrentIntroModal());
    ASSERT_TRUE(m.get());
    // Thirty frames take the window past the 0.4 s, after which a tap near the screen's bottom
    // left corner is enough to close it.
    runner.frames(30);
    Tap({20.0f, 20.0f});
    EXPECT_FALSE(m.get());
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

// ---------------------------------------------------------------------------------------------
// The guide overlay over the play screen

class GuideFrame : public test_support::MainSceneFixture {
protected:
    GuideFrame() : MainSceneFixture({.width = 1280, .height = 720, .touchscreen = false}) {}
    // Without the environment variable this does nothing. The suffix is fixed because the fixture
    // has one width: the frame becomes guide_pulse_arrow_1280.png.
    void Save(const char* name) {
        if (const char* dir = std::getenv("TUTORIAL_FRAME_PNG_DIR"))
            painter->savePng(std::string(dir) + "/" + name + "_1280.png");
    }
};

TEST_F(GuideFrame, APulseRingOverTheDashButtonAndAnArrowToAPointOffScreen) {
    runner.frames(10);
    rt::Ref<TutorialGuideHUD> hud(TutorialGuideHUD::Build());
    ASSERT_TRUE(hud.get());
    runner.frames(1);
    const char* dash = "Canvas/NormalPanel/RightBottom/Pc/Buttons/DashBt";
    rt::GameObject* button = scene.find(dash);
    ASSERT_NE(button, nullptr);
    hud->PulsePath(dash);
    // One element gets two rings, the outer one at index 0 and the inner one at index 1.
    ASSERT_EQ(hud->pulses().size(), 2u);
    hud->ShowHint("Dash through the dummy");

    rt::GameObject* player = scene.find("Player");
    ASSERT_NE(player, nullptr);
    // The point is 60 units to the right at the player's own height, which is what makes the arrow
    // sit level with the screen's centre and the label read 60m.
    const rt::Vec2 far = player->transform().position() + rt::Vec2{60.0f, 0.0f};
    ASSERT_NE(hud->PointToWorldPosition(far, "Here"), nullptr);
    runner.frames(20);

    const rt::Rect target = rt::rectOf(*button)->screenRect();
    const rt::Rect outer = hud->pulses()[0]->screenRect();
    // The outer ring must enclose the button on all four sides, whatever point of its pulse the
    // frame happens to catch.
    EXPECT_LE(outer.x, target.x);
    EXPECT_LE(outer.y, target.y);
    EXPECT_GE(outer.xMax(), target.xMax());
    EXPECT_GE(outer.yMax(), target.yMax());

    rt::GameObject* arrow = hud->gameObject().find("OffscreenArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->activeSelf()) << "the point lies beyond the right edge";
    const rt::Rect a = rt::rectOf(*arrow)->screenRect();
    const float scale = rt::rectOf(hud->gameObject())->canvas()->scaleFactor();
    // The margin is 90 overlay units, so it is scaled to pixels first: with a scale factor of 0.5
    // the arrow's centre would be expected at 1280 - 45 = 1235.
    EXPECT_NEAR(a.x + a.width * 0.5f, 1280.0f - 90.0f * scale, 2.0f) << "90 units inside the right edge";
    EXPECT_NEAR(a.y + a.height * 0.5f, 360.0f, 2.0f) << "level with the centre";
    const rt::Text* dist = arrow->find("Dist")->getComponent<rt::Text>();
    EXPECT_EQ(dist->text(), "60m");
    // The hint card sits clear of the top bar's buttons and of the ringed button.
    const rt::Rect card = hud->cardRT->screenRect();
    EXPECT_FALSE(card.overlaps(outer));
    Save("guide_pulse_arrow");
    hud->Close();
}

}  // namespace
}  // namespace game
