// The guide overlay on the real clock of a small headless scene with a 1080 x 1920 screen (one
// overlay unit a pixel): the hint card's fade and text, the pulse rings' size and period (also at
// a time scale of 0), the button glow over a fixture of images, the slot glow's search, the title
// card's length, and the world markers: heights, off-screen arrows, distances, the compass and
// markers of targets that die or go.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "effects/shader_time.h"
#include "input/input_test_world.h"
#include "items/item_info.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/art/art.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"
#include "player/player_death.h"
#include "support/case_name.h"
#include "tutorial/tutorial_guide_hud.h"

namespace game {
namespace {

// Steps the guide overlay at 60 frames a second in a small scene and checks its hint card, pulse
// rings, icon glow, title card and world markers. HudWorld builds the overlay and collects log
// lines, and GlowWorld adds a tree of button images to it. Many tests stop the game time first,
// which shows that the overlay moves on real time. Sizes, angles, distances and ways of losing a
// target are laid out as tables of cases. Destroyed objects are looked for after a further frame,
// since removal is not checked at once.
constexpr float kGuideHudFrame = 1.0f / 60.0f;

struct HudWorld : test::InputWorld {
    HudWorld() {
        // The screen size is set before the overlay is built, and it makes one overlay unit equal
        // one pixel, so the tests can use plain numbers without a scale factor.
        scene.addSystem<rt::UiSystem>(nullptr)->setScreenSize({1080.0f, 1920.0f});
        // World markers are created under an object with this name; the last test destroys it to
        // see what happens without one.
        world = rt::ui::createObject(scene, "CanvasWorld");
        hud = rt::Ref<TutorialGuideHUD>(TutorialGuideHUD::Build());
        Frames(1, kGuideHudFrame);
        // The sink is set after the overlay is built, so the list holds just what the test itself
        // causes. The lambda keeps a pointer to this object, so the destructor has to remove it.
        rt::Log::setSink([this](const rt::LogRecord& r) { log.push_back(r.message); });
    }
    // The sink and the material loader are static and outlive the world. Left in place, the sink
    // would write into a destroyed list, and a stub loader would reach the next test even when an
    // assertion ended this one early.
    ~HudWorld() {
        rt::Log::setSink(nullptr);
        TutorialGuideHUD::s_materialLoader = nullptr;
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kGuideHudFrame)), kGuideHudFrame); }
    // An element of the overlay's own scale at a path under the overlay.
    rt::RectTransform* Element(const char* name, rt::Vec2 size) {
        // Anchors and pivot are centred, so the anchored position (100, -300) is also the
        // element's centre; the ring tests expect exactly these two numbers.
        rt::GameObject* go = rt::ui::createObject(hud->gameObject(), name);
        return rt::ui::place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, -300.0f}, size);
    }
    // Compares whole lines, so a message that merely contains the text does not count.
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    rt::GameObject* world = nullptr;
    rt::Ref<TutorialGuideHUD> hud;
    std::vector<std::string> log;
};

// ---------------------------------------------------------------------------------------------
// Hint card

TEST(GuideHint, FadesInOverAFifthOfASecondThenChangesAtOnceAndHidesWhenEmpty) {
    HudWorld w;
    // With the game time stopped, the card can fade in only on the unscaled clock.
    rt::Time::setTimeScale(0.0f);
    TutorialGuideHUD& hud = *w.hud;
    hud.ShowHint("Walk to the dummy");
    ASSERT_TRUE(hud.HintShown());
    rt::Image* card = hud.cardRT->gameObject().getComponent<rt::Image>();
    EXPECT_LT(hud.cardTx->alpha(), 0.2f) << "the fade starts from nothing";
    w.Frames(6, kGuideHudFrame);  // 0.1 s
    EXPECT_GT(hud.cardTx->alpha(), 0.5f);
    EXPECT_LT(hud.cardTx->alpha(), 1.0f);
    // Thirteen frames in all make about 0.217 s, just past the 0.2 s fade. The text ends fully
    // opaque while the card behind it stops at 0.88.
    w.Frames(7, kGuideHudFrame);  // past 0.2 s
    EXPECT_FLOAT_EQ(hud.cardTx->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(card->alpha(), 0.88f);

    hud.ShowHint("Now attack it");
    EXPECT_EQ(hud.cardTx->text(), "Now attack it");
    EXPECT_FLOAT_EQ(hud.cardTx->alpha(), 1.0f) << "a shown card changes its text without a fade";
    // An empty text hides the card, and that resets the fade: the next hint starts near 0 again,
    // unlike the direct change of text above.
    hud.ShowHint("");
    EXPECT_FALSE(hud.HintShown());
    hud.ShowHint("Back again");
    EXPECT_LT(hud.cardTx->alpha(), 0.2f) << "shown again after hidden: a new fade";
}

TEST(GuideHint, TheOverlayStepsAsideWhileTheDeathPanelShowsAndComesBackAfter) {
    HudWorld w;
    rt::GameObject* gm = rt::ui::createObject(w.scene, "GameManager");
    PlayerDeath* death = gm->addComponent<PlayerDeath>();
    w.hud->ShowHint("Defeat every monster");
    w.Frames(15, kGuideHudFrame);
    ASSERT_NE(w.hud->rootGroup.get(), nullptr);
    EXPECT_FLOAT_EQ(w.hud->rootGroup->alpha(), 1.0f);
    // The overlay hides through the alpha of its root group and leaves the hint itself alone, so
    // nothing has to be shown again once the death panel closes.
    death->deathPanelOn = true;
    w.Frames(1, kGuideHudFrame);
    EXPECT_FLOAT_EQ(w.hud->rootGroup->alpha(), 0.0f) << "the hint would sit over the death panel";
    EXPECT_TRUE(w.hud->HintShown()) << "the hint is kept, only hidden";
    death->deathPanelOn = false;
    w.Frames(1, kGuideHudFrame);
    EXPECT_FLOAT_EQ(w.hud->rootGroup->alpha(), 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Pulses

TEST(GuidePulse, AMissingOrRectlessElementMakesNoRing) {
    HudWorld w;
    w.hud->PulsePath("Canvas/NormalPanel/Nothing");
    // The object exists but has no RectTransform, so there is no area a ring could surround.
    rt::GameObject* plain = w.scene.createObject("Plain");  // no rectangle
    (void)plain;
    w.hud->PulsePath("Plain");
    rt::RectTransform* off = w.Element("Off", {100.0f, 40.0f});
    // An inactive element is treated like a missing one, although its path is correct.
    off->gameObject().setActive(false);
    w.hud->PulsePath("TutorialGuideHUD/Off");
    EXPECT_TRUE(w.hud->pulses().empty());
}

// The rest size is the 100 x 40 element plus padding on each side: 80 units give the outer ring
// 260 x 200, 35 units give the inner one 170 x 110. Speed is in radians a second, so the periods
// are 2π / 3.5 = 1.80 s and 2π / 4.5 = 1.40 s.
struct RingCase {
    const char* name;
    std::size_t index;  // 0 outer, 1 inner
    rt::Vec2 rest;
    float scaleMin, scaleMax, speed;
};

class GuideRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(GuideRing, CoversTheElementWithItsPaddingAndSwingsWithItsPeriodWhilePaused) {
    const RingCase& c = GetParam();
    HudWorld w;
    rt::Time::setTimeScale(0.0f);
    w.Element("Target", {100.0f, 40.0f});
    w.hud->PulsePath("TutorialGuideHUD/Target");
    ASSERT_EQ(w.hud->pulses().size(), 2u);
    rt::RectTransform* ring = w.hud->pulses()[c.index].get();
    EXPECT_EQ(ring->gameObject().name(), std::string(c.index == 0 ? "Pulse_Outer_Target" : "Pulse_Inner_Target"));
    // The pulse changes the local scale and not the size, so the rest size can be read at any
    // moment.
    EXPECT_NEAR(ring->sizeDelta().x, c.rest.x, 0.01f);
    EXPECT_NEAR(ring->sizeDelta().y, c.rest.y, 0.01f);
    EXPECT_NEAR(ring->anchoredPosition().x, 100.0f, 0.01f) << "centred on the element";
    EXPECT_NEAR(ring->anchoredPosition().y, -300.0f, 0.01f);

    // Sampled every frame for three seconds of real time with the game stopped.
    float lo = 10.0f, hi = 0.0f;
    std::vector<int> peaks;
    float before2 = 0.0f, before1 = 0.0f;
    // The 180 frames cover about 1.7 periods of the outer ring and 2.1 of the inner one, room for
    // the two peaks the period is measured from.
    for (int f = 0; f < 180; ++f) {
        w.Frames(1, kGuideHudFrame);
        const float s = ring->localScale().x;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
        // The previous sample is a peak when it rose from the one before and the present one is
        // not higher. Two earlier samples are needed, hence f >= 2. Being strict on one side alone
        // counts a flat top of two equal samples once.
        if (f >= 2 && before1 > before2 && before1 >= s) peaks.push_back(f - 1);
        before2 = before1;
        before1 = s;
    }
    EXPECT_NEAR(lo, c.scaleMin, 0.01f);
    EXPECT_NEAR(hi, c.scaleMax, 0.01f);
    EXPECT_NEAR(c.rest.x * hi, c.rest.x * c.scaleMax, 1.5f);
    ASSERT_GE(peaks.size(), 2u);
    const float period = static_cast<float>(peaks[1] - peaks[0]) * kGuideHudFrame;
    // Each peak is known only to the nearest frame, so the distance between two may be off by
    // about one; a tolerance of 1.5 frames allows for that.
    EXPECT_NEAR(period, 2.0f * std::numbers::pi_v<float> / c.speed, 1.5f * kGuideHudFrame);
}

INSTANTIATE_TEST_SUITE_P(Table, GuideRing,
                         ::testing::Values(RingCase{"Outer", 0, {260.0f, 200.0f}, 1.0f, 1.55f, 3.5f},
                                           RingCase{"Inner", 1, {170.0f, 110.0f}, 1.0f, 1.25f, 4.5f}),
                         test_support::CaseName{});

TEST(GuidePulse, TheOuterRingReaches403By310AtItsWidest) {
    HudWorld w;
    w.Element("Target", {100.0f, 40.0f});
    w.hud->PulsePath("TutorialGuideHUD/Target");
    rt::RectTransform* ring = w.hud->pulses()[0].get();
    float widest = 0.0f;
    // Two seconds are longer than the outer ring's period of 1.80 s, so the widest point is
    // passed: 260 x 1.55 = 403 and 200 x 1.55 = 310.
    for (int f = 0; f < 120; ++f) {
        w.Frames(1, kGuideHudFrame);
        widest = std::max(widest, ring->localScale().x);
    }
    EXPECT_NEAR(260.0f * widest, 403.0f, 1.0f);
    EXPECT_NEAR(200.0f * widest, 310.0f, 1.0f);
}

TEST(GuidePulse, ClearingDestroysTheRingsAndStopsTheirRoutines) {
    HudWorld w;
    w.Element("Target", {100.0f, 40.0f});
    w.hud->PulsePath("TutorialGuideHUD/Target");
    // A Ref is taken before clearing, because the list is emptied and the test still needs to see
    // that the ring object itself is gone.
    rt::Ref<rt::RectTransform> outer(w.hud->pulses()[0].get());
    w.hud->ClearPulses();
    w.Frames(2, kGuideHudFrame);
    EXPECT_TRUE(w.hud->pulses().empty());
    EXPECT_FALSE(outer.get());
}

// ---------------------------------------------------------------------------------------------
// Glow

struct GlowWorld : HudWorld {
    // Builds the dash button under both the Pc and the Mob branch, each with an image on the
    // button and one on the icon under Mask/Img. One button name therefore reaches four images.
    GlowWorld() {
        rt::GameObject* canvas = rt::ui::createObject(scene, "Canvas");
        rt::GameObject* panel = rt::ui::createObject(*canvas, "NormalPanel");
        rt::GameObject* rb = rt::ui::createObject(*panel, "RightBottom");
        for (const char* side : {"Pc", "Mob"}) {
            rt::GameObject* s = rt::ui::createObject(*rb, side);
            rt::GameObject* buttons = rt::ui::createObject(*s, "Buttons");
            rt::GameObject* dash = rt::ui::createObject(*buttons, "DashBt");
            images.push_back(dash->addComponent<rt::Image>());
            rt::GameObject* mask = rt::ui::createObject(*dash, "Mask");
            rt::GameObject* img = rt::ui::createObject(*mask, "Img");
            images.push_back(img->addComponent<rt::Image>());
        }
        // One image starts with its own material and the other three with none, so restoring is
        // checked for both a real material and null.
        images[0]->setMaterial(own);
    }
    std::shared_ptr<rt::Material> own = std::make_shared<rt::Material>("Own");
    std::vector<rt::Image*> images;  // Pc button, Pc icon, Mob button, Mob icon
};

TEST(GuideGlow, ApplyThenClearGivesEveryImageItsMaterialBackAlsoWithOneDestroyed) {
    GlowWorld w;
    const std::shared_ptr<rt::Material> glow = rt::Material::load("Materials/ItemFilterGlow_Mat");
    w.hud->ApplySkillGlow("DashBt");
    ASSERT_EQ(w.hud->glows().size(), 4u);
    // Materials are compared by pointer, so this also needs both loads of the same path to return
    // one shared instance.
    for (rt::Image* image : w.images) EXPECT_EQ(image->material(), glow);
    ShaderTimeUpdater* feeder = w.hud->gameObject().getComponent<ShaderTimeUpdater>();
    ASSERT_NE(feeder, nullptr) << "no feeder ran, so the overlay adds one";
    w.Frames(1, kGuideHudFrame);
    // The glow's shader reads its time from this global value; the feeder must write the unscaled
    // time, which runs on while the game is paused.
    EXPECT_FLOAT_EQ(rt::Material::getGlobalFloat("_UnscaledTime", -1.0f), rt::Time::unscaledTime());

    // One recorded image disappears before the clear. Its entry has to be passed over while the
    // other three still get their materials back; images[3] must not be used after this line.
    w.scene.destroy(&w.images[3]->gameObject());
    w.Frames(1, kGuideHudFrame);
    w.hud->ClearSkillGlow();
    EXPECT_EQ(w.images[0]->material(), w.own);
    EXPECT_EQ(w.images[1]->material(), nullptr);
    EXPECT_EQ(w.images[2]->material(), nullptr);
    EXPECT_TRUE(w.hud->glows().empty());
    w.Frames(1, kGuideHudFrame);
    EXPECT_EQ(w.hud->gameObject().getComponent<ShaderTimeUpdater>(), nullptr) << "the added feeder goes";

    w.hud->ClearSkillGlow();  // nothing recorded: nothing happens
    EXPECT_EQ(w.images[0]->material(), w.own);
}

TEST(GuideGlow, ARunningFeederIsUsedAndAMissingMaterialGlowsNothing) {
    GlowWorld w;
    // A feeder elsewhere in the scene already supplies the shader time, so the overlay must not
    // add a second one.
    w.scene.createObject("Feeder")->addComponent<GlobalShaderTime>();
    w.hud->ApplySkillGlow("DashBt");
    EXPECT_EQ(w.hud->gameObject().getComponent<ShaderTimeUpdater>(), nullptr);
    w.hud->ClearSkillGlow();

    // The static glow state is reset before the stub goes in, so that the material loaded by the
    // first glow cannot serve the second one.
    TutorialGuideHUD::ResetStaticGlowState();
    TutorialGuideHUD::s_materialLoader = [](std::string_view) { return std::shared_ptr<rt::Material>{}; };
    w.hud->ApplySkillGlow("DashBt");
    EXPECT_TRUE(w.hud->glows().empty());
    EXPECT_EQ(w.images[0]->material(), w.own);
    EXPECT_TRUE(w.Logged("[Tut] ItemFilterGlow_Mat not found under Resources/Materials — skill icon glow will be skipped."));
    // The loader is removed first and the state reset after it, so that the failed load is not
    // remembered by later tests.
    TutorialGuideHUD::s_materialLoader = nullptr;
    TutorialGuideHUD::ResetStaticGlowState();
}

TEST(GuideGlow, ASlotNotFoundInTwentyFramesIsReportedAndNothingGlows) {
    GlowWorld w;
    w.hud->ApplyInventorySlotGlow(static_cast<int>(ItemInfo::Item::Gold));
    const std::string warning =
        "[Tut] slot glow: couldn't find " + ItemInfo::GetItemEnumName(static_cast<int>(ItemInfo::Item::Gold)) +
        " after 20 frames";
    // After 18 frames the search must still be going on in silence; by 21 the warning for 20
    // frames must have appeared. The gap leaves room for the frame in which the search starts.
    w.Frames(18, kGuideHudFrame);
    EXPECT_FALSE(w.Logged(warning));
    w.Frames(3, kGuideHudFrame);
    EXPECT_TRUE(w.Logged(warning));
    EXPECT_TRUE(w.hud->glows().empty());
}

// ---------------------------------------------------------------------------------------------
// Title card

TEST(GuideTitleCard, HeldForAlmostASecondLastsTwoPointSixThreeSecondsWhilePaused) {
    HudWorld w;
    rt::Time::setTimeScale(0.0f);
    bool done = false;
    // The pointers are passed as parameters because a coroutine copies those into its own frame,
    // whereas captures stay in the lambda object.
    auto run = [](TutorialGuideHUD* hud, bool* flag) -> rt::Routine {
        co_await hud->ShowTitleCardCoroutine("Tower of Trials", "Chapter 1", 0.93f);
        *flag = true;
    };
    const double start = rt::Time::realtimeAsDouble();
    w.hud->startRoutine(run(w.hud.get(), &done));
    // No frame has run since the routine started, so the card must be created in the part that
    // runs before the first wait.
    ASSERT_NE(w.hud->gameObject().find("TutorialTitleCard"), nullptr);
    int frames = 0;
    // The limit of 400 frames, about 6.7 s, turns a card that never ends into a failed test
    // instead of an endless loop.
    while (!done && frames < 400) {
        w.Frames(1, kGuideHudFrame);
        ++frames;
    }
    const double lasted = rt::Time::realtimeAsDouble() - start;
    EXPECT_TRUE(done);
    // The hold of 0.93 s is part of the total, which leaves 1.70 s for the rest of the card. The
    // end may come up to four frames late, as waits finish on frame borders.
    EXPECT_GE(lasted, 2.63 - 1e-4);
    EXPECT_LE(lasted, 2.63 + 4.0 * kGuideHudFrame);
    w.Frames(1, kGuideHudFrame);
    EXPECT_EQ(w.hud->gameObject().find("TutorialTitleCard"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// World markers

// A child sprite (the small white one) moved so that its top edge stands `top` above the target.
void AddSpriteTop(rt::GameObject& target, float top) {
    rt::GameObject* body = target.scene().createObject("Body", &target);
    auto* sprite = body->addComponent<rt::SpriteRenderer>();
    sprite->setSprite(rt::Art::whiteSprite());
    // Measured while the sprite still sits on the target's origin, then used to shift it by the
    // difference: if its top edge stood 0.5 above and 1.2 is wanted, the body moves up by 0.7.
    const float above = sprite->bounds().yMax() - target.transform().position().y;
    body->transform().setLocalPosition({0.0f, top - above});
}

// The expected head is the sprite's top plus 0.25 (1.2 gives 1.45), else the monster's height plus
// 0.3 (2.0 gives 2.3), else 1.7. With both present the sprite decides.
struct HeightCase {
    const char* name;
    float spriteTop;  // 0: no sprite
    float monTall;    // 0: no monster
    float head;
};

class MarkerHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(MarkerHeight, TheCalloutStandsAboveTheHead) {
    const HeightCase& c = GetParam();
    HudWorld w;
    rt::GameObject* target = w.scene.createObject("Target");
    target->transform().setPosition({4.0f, 2.0f});
    if (c.spriteTop > 0.0f) AddSpriteTop(*target, c.spriteTop);
    if (c.monTall > 0.0f) target->addComponent<MonsterInfo>()->monTall = c.monTall;
    EXPECT_NEAR(TutorialGuideHUD::ResolveHeadYOffset(target), c.head, 1e-4f);
    ASSERT_NE(w.hud->TrackWorldTarget(target, "!"), nullptr);
    // The static calculation was checked above; this checks that the marker really took that value
    // over.
    EXPECT_NEAR(w.hud->markers()[0].yOffset, c.head, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, MarkerHeight,
                         ::testing::Values(HeightCase{"SpriteTop1_2", 1.2f, 0.0f, 1.45f},
                                           HeightCase{"SpriteWinsOverMonsterHeight", 1.2f, 2.0f, 1.45f},
                                           HeightCase{"MonsterTall2", 0.0f, 2.0f, 2.3f},
                                           HeightCase{"Nothing", 0.0f, 0.0f, 1.7f}),
                         test_support::CaseName{});

// The view point runs from 0 to 1 across the screen, and a z of 0 or less lies behind the camera.
// Angles count from straight up, with the right at -90 and the left at 90.
struct ArrowCase {
    const char* name;
    rt::Vec2 view;
    float z;
    bool shown;
    rt::Vec2 position;  // in units of (W/2 - 90, H/2 - 90)
    float angle;
};

class MarkerArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(MarkerArrow, SitsNinetyUnitsInsideTheEdgeTowardsThePoint) {
    const ArrowCase& c = GetParam();
    const rt::Vec2 overlay{1920.0f, 1080.0f};
    // For this overlay the limits are 870 and 450 units from the centre, and the table gives
    // positions as fractions of them.
    const rt::Vec2 inner{overlay.x / 2.0f - 90.0f, overlay.y / 2.0f - 90.0f};
    const std::optional<TutorialGuideHUD::ArrowPlacement> a = TutorialGuideHUD::PlaceArrow(c.view, c.z, overlay);
    ASSERT_EQ(a.has_value(), c.shown);
    if (!a) return;
    EXPECT_NEAR(a->position.x, c.position.x * inner.x, 0.05f);
    EXPECT_NEAR(a->position.y, c.position.y * inner.y, 0.05f);
    EXPECT_NEAR(a->angle, c.angle, 0.01f);
}

// A point at 0.94 still counts as in view while 0.97 does not, so the arrow appears slightly
// before the true edge. Behind the camera the direction is mirrored: x = 0.3 lies left but the
// arrow points right. A point at the exact centre has no direction and falls back to straight up.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkerArrow,
    ::testing::Values(ArrowCase{"InViewAtTheCentre", {0.5f, 0.5f}, 10.0f, false, {}, 0.0f},
                      ArrowCase{"InViewNearTheEdge", {0.94f, 0.9f}, 10.0f, false, {}, 0.0f},
                      ArrowCase{"RightEdge", {0.97f, 0.5f}, 10.0f, true, {1.0f, 0.0f}, -90.0f},
                      ArrowCase{"LeftEdge", {0.02f, 0.5f}, 10.0f, true, {-1.0f, 0.0f}, 90.0f},
                      ArrowCase{"AboveTheTop", {0.5f, 1.4f}, 10.0f, true, {0.0f, 1.0f}, 0.0f},
                      ArrowCase{"BelowTheBottom", {0.5f, 0.05f}, 10.0f, true, {0.0f, -1.0f}, -180.0f},
                      // Diagonal (1, 1): the top is reached first on a wide screen.
                      ArrowCase{"UpperRightCorner", {1.5f, 1.5f}, 10.0f, true, {450.0f / 870.0f, 1.0f}, -45.0f},
                      ArrowCase{"BehindTheCameraOnTheLeft", {0.3f, 0.5f}, -1.0f, true, {1.0f, 0.0f}, -90.0f},
                      ArrowCase{"BehindTheCameraAtTheCentre", {0.5f, 0.5f}, 0.0f, true, {0.0f, 1.0f}, 0.0f}),
    test_support::CaseName{});

struct DistanceCase {
    const char* name;
    float distance;
    const char* text;
};

class MarkerDistance : public ::testing::TestWithParam<DistanceCase> {};

// Exact halves go to the even neighbour, so 2.5 reads 2m and 3.5 reads 4m; rounding halves up
// would give 3m for the first.
TEST_P(MarkerDistance, ShowsWholeUnitsAndM) {
    EXPECT_EQ(TutorialGuideHUD::DistanceText(GetParam().distance), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, MarkerDistance,
                         ::testing::Values(DistanceCase{"RoundsUp", 11.6f, "12m"}, DistanceCase{"Under", 0.4f, "0m"},
                                           DistanceCase{"HalfToEven", 2.5f, "2m"},
                                           DistanceCase{"HalfToEvenUp", 3.5f, "4m"}),
                         test_support::CaseName{});

// The opacity is (distance - 3) / 3, held between 0 and 1: 4.5 units give 0.5.
struct CompassCase {
    const char* name;
    float distance;
    float alpha;
};

class CompassOpacity : public ::testing::TestWithParam<CompassCase> {};

TEST_P(CompassOpacity, FadesInBetweenThreeAndSixUnits) {
    const CompassCase& c = GetParam();
    HudWorld w;
    rt::GameObject* player = w.scene.createObject("Player");
    player->transform().setPosition({1.0f, 1.0f});
    rt::GameObject* target = w.scene.createObject("Target");
    // The compass aims from a point 0.6 above the player, here y = 1.6. With the target at that
    // height the direction is purely horizontal, so the rotation must be exactly -90.
    target->transform().setPosition({1.0f + c.distance, 1.6f});  // level with the point 0.6 above
    w.hud->SetCompassTarget(target, rt::Color{0.2f, 0.9f, 0.4f, 1.0f});
    w.Frames(1, kGuideHudFrame);
    ASSERT_NE(w.hud->compass(), nullptr);
    // The fade replaces the alpha of 1 in the given colour, while the green of 0.9 has to come
    // through unchanged.
    EXPECT_NEAR(w.hud->compassGlyph()->color().a, c.alpha, 1e-4f);
    EXPECT_NEAR(w.hud->compassGlyph()->color().g, 0.9f, 1e-4f);
    EXPECT_NEAR(w.hud->compass()->transform().localRotation(), -90.0f, 0.01f) << "turned towards the right";
    const rt::Vec2 at = w.hud->compass()->anchoredPosition();
    EXPECT_NEAR(at.y, 1.6f, 1e-3f);
    // The distance swings by up to 0.08 around 2.2, and the tolerance is just wide enough to
    // accept any moment of that swing.
    EXPECT_NEAR(at.x - 1.0f, 2.2f, 0.081f) << "orbiting 2.2 units out";
}

INSTANTIATE_TEST_SUITE_P(Table, CompassOpacity,
                         ::testing::Values(CompassCase{"Within3", 2.0f, 0.0f}, CompassCase{"At3", 3.0f, 0.0f},
                                           CompassCase{"Halfway", 4.5f, 0.5f}, CompassCase{"At6", 6.0f, 1.0f},
                                           CompassCase{"Beyond", 9.0f, 1.0f}),
                         test_support::CaseName{});

struct GoneCase {
    const char* name;
    int how;  // 0 dies, 1 switched off, 2 destroyed
};

class MarkerGone : public ::testing::TestWithParam<GoneCase> {};

TEST_P(MarkerGone, ATargetThatDiesOrGoesLosesItsMarkerAndTheCompassHides) {
    HudWorld w;
    w.scene.createObject("Player");
    rt::GameObject* target = w.scene.createObject("Slime");
    target->transform().setPosition({8.0f, 0.0f});
    auto* mon = target->addComponent<MonsterInfo>();
    // A tracked monster that is not alive loses its marker, so it has to be alive before tracking
    // starts.
    mon->isAlive = true;
    rt::Ref<rt::RectTransform> callout(w.hud->TrackWorldTarget(target, "!"));
    w.hud->SetCompassTarget(target);
    w.Frames(1, kGuideHudFrame);
    ASSERT_EQ(w.hud->markers().size(), 1u);
    ASSERT_TRUE(w.hud->compass()->gameObject().activeSelf());
    switch (GetParam().how) {
        case 0: mon->isAlive = false; break;
        case 1: target->setActive(false); break;
        // From here on the target pointer is invalid in this case, and the test does not touch it
        // again.
        default: w.scene.destroy(target); break;
    }
    w.Frames(2, kGuideHudFrame);
    EXPECT_TRUE(w.hud->markers().empty());
    EXPECT_FALSE(callout.get());
    // Unlike the callout, the compass is hidden and not destroyed, so that a new target can bring
    // the same object back with another colour.
    EXPECT_FALSE(w.hud->compass()->gameObject().activeSelf());
    EXPECT_EQ(w.world->find("TutorialGroundRing"), nullptr);

    w.hud->SetCompassWorldPosition({0.0f, 9.0f}, rt::Color{0.1f, 0.2f, 0.9f, 1.0f});
    w.Frames(1, kGuideHudFrame);
    EXPECT_TRUE(w.hud->compass()->gameObject().activeSelf()) << "the same compass shows again";
    EXPECT_NEAR(w.hud->compassGlyph()->color().b, 0.9f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, MarkerGone,
                         ::testing::Values(GoneCase{"Dies", 0}, GoneCase{"SwitchedOff", 1}, GoneCase{"Destroyed", 2}),
                         test_support::CaseName{});

TEST(GuideMarker, CalloutAndRingKeepMovingWhileTheGameIsStopped) {
    HudWorld w;
    rt::Time::setTimeScale(0.0f);
    rt::RectTransform* callout = w.hud->PointToWorldPosition({3.0f, 4.0f}, "Here");
    ASSERT_NE(callout, nullptr);
    // One frame places the callout and the ring before their first values are taken; the next ten,
    // about 0.17 s, must move both.
    w.Frames(1, kGuideHudFrame);
    const rt::RectTransform* ring = rt::rectOf(*w.world->find("TutorialGroundRing"));
    const float y0 = callout->anchoredPosition().y;
    const float s0 = ring->localScale().x;
    w.Frames(10, kGuideHudFrame);
    EXPECT_NE(callout->anchoredPosition().y, y0);
    EXPECT_NE(ring->localScale().x, s0);
    EXPECT_NEAR(callout->anchoredPosition().x, 3.0f, 1e-4f);
    // The callout hangs 0.8 above the point: 4.0 + 0.8 = 4.8, bobbing between 4.7 and 4.9. The
    // tolerance adds a trace for float rounding.
    EXPECT_NEAR(callout->anchoredPosition().y, 4.8f, 0.1001f) << "bobbing 0.1 about the offset";
    EXPECT_NEAR(ring->anchoredPosition().y, 4.5f, 1e-4f) << "a point's ring at 0.5 above it";

    w.hud->ClearWorldMarkers();
    w.Frames(1, kGuideHudFrame);
    EXPECT_EQ(w.world->find("TutorialWorldCallout"), nullptr);
    EXPECT_EQ(w.hud->gameObject().find("OffscreenArrow"), nullptr);
}

TEST(GuideMarker, WithoutAWorldCanvasNothingIsMadeAndTheWarningIsLogged) {
    HudWorld w;
    w.scene.destroy(w.world);
    // The canvas has to be really gone before tracking is tried, so a frame runs after the destroy
    // call.
    w.Frames(1, kGuideHudFrame);
    rt::GameObject* target = w.scene.createObject("Target");
    EXPECT_EQ(w.hud->TrackWorldTarget(target, "!"), nullptr);
    EXPECT_TRUE(w.Logged("[Tut] CanvasWorld not found — world marker skipped."));
    EXPECT_TRUE(w.hud->markers().empty());
}

}  // namespace
}  // namespace game
