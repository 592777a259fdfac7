// The demon gate's look: the rift's growth, the impact's moment with its ring, flash and shake,
// the stress cracks, the bindings' dimming, and the return portal dressed as the gate.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_gate_visual.h"
#include "demonrealm/demon_realm_assets.h"
#include "dungeon/portal_object_script.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "settings/settings.h"
#include "support/case_name.h"

namespace game {
namespace {

using Visual = DemonGateVisual;

// One moment of the opening with the rift size expected then, both sizes as shares from 0 to 1.
struct GrowthCase {
    const char* name;
    float seconds;  // into the opening
    float width;    // share of the final width
    float height;
};
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class DemonGateGrowth : public ::testing::TestWithParam<GrowthCase> {};

// The opening starts at 10 rather than 0, so the result has to come from the elapsed time and not
// from the clock itself. The width gets the wider tolerance because its expected values are
// rounded.
TEST_P(DemonGateGrowth, TheRiftGrowsTallFirstThenWide) {
    const GrowthCase& c = GetParam();
    const float p = Visual::Progress(true, 10.0f, 10.0f + c.seconds);
    EXPECT_NEAR(Visual::RiftWidth(p), c.width, 0.01f);
    EXPECT_NEAR(Visual::RiftHeight(p), c.height, 1e-4f);
}

// The opening lasts 3.8 seconds, so 0.475 s is progress 0.125 and 1 s is about 0.263. The width
// rows fit a smoothstep from 0.23 to 0.43: at 0.263 it is 0.166 of the way, which eases to 0.073,
// and 1.254 s is progress 0.33, its midpoint.
INSTANTIATE_TEST_SUITE_P(Table, DemonGateGrowth,
                         ::testing::Values(GrowthCase{"at the start a slit", 0.0f, 0.0f, 0.0f},
                                           GrowthCase{"half a second: half height", 0.475f, 0.0f, 0.5f},
                                           GrowthCase{"one second: full height, the width just begun", 1.0f, 0.073f, 1.0f},
                                           GrowthCase{"halfway through the width", 1.254f, 0.5f, 1.0f},
                                           GrowthCase{"past 43 percent: full width", 1.7f, 1.0f, 1.0f},
                                           GrowthCase{"long after", 30.0f, 1.0f, 1.0f}),
                         test_support::CaseName{});

TEST(DemonGateCurves, ProgressAndSpreadStayInTheirRanges) {
    EXPECT_EQ(Visual::Progress(false, 5.0f, 0.0f), 1.0f) << "not opening: open";
    EXPECT_EQ(Visual::Progress(true, 5.0f, 4.0f), 0.0f) << "before the start";
    // Half the progress after 1.9 seconds fixes the whole opening at 3.8 seconds, from which the
    // other times in these tests follow.
    EXPECT_FLOAT_EQ(Visual::Progress(true, 0.0f, 1.9f), 0.5f);
    EXPECT_EQ(Visual::CrackSpread(0.2f), 0.0f);
    // The cracks spread between progress 0.2 and 0.85, and 0.525 is the middle of that range.
    EXPECT_FLOAT_EQ(Visual::CrackSpread(0.525f), 0.5f);
    EXPECT_EQ(Visual::CrackSpread(0.85f), 1.0f);
    for (float t = 0.0f; t < 20.0f; t += 0.37f) {
        EXPECT_GE(Visual::Pulse(t), 0.0f);
        EXPECT_LE(Visual::Pulse(t), 1.0f);
        // The two arguments advance at different rates, so the bounds of 0.74 plus or minus 0.056
        // are tried over many pairings.
        const float r = Visual::RimFactor(t * 1.7f, t);
        EXPECT_GE(r, 0.74f - 0.056f);
        EXPECT_LE(r, 0.74f + 0.056f);
    }
}

// The shimmer swings between 0.6 and 1.0, and the index shifts it by one radian so that the two
// bindings do not pulse together. Progress only scales it: 0.65 at the halfway point, 0.22 once
// open.
TEST(DemonGateCurves, TheBindingsDimFromAboutTwoThirdsToAFifthAfterTheOpening) {
    for (int i : {0, 1}) {
        for (float t : {0.0f, 1.3f, 7.7f}) {
            const float shimmer = 0.8f + 0.2f * std::sin(2.0f * t + static_cast<float>(i));
            EXPECT_FLOAT_EQ(Visual::BindingAlpha(0.5f, i, t), shimmer * 0.65f);
            EXPECT_FLOAT_EQ(Visual::BindingAlpha(1.0f, i, t), shimmer * 0.22f);
        }
    }
}

// A gate with its rift under "Visual", played frame by frame at 60 frames a second.
class DemonGateOpening : public ::testing::Test {
protected:
    // The clock is global, so it is reset before anything reads it. The "Visual" child is created
    // before the component that scales it, and one frame passes before a test opens the gate.
    void SetUp() override {
        rt::Time::reset();
        gate = scene.createObject("DemonGate");
        visual = scene.createObject("Visual", gate);
        look = gate->addComponent<DemonGateVisual>();
        runner.frame(1.0f / 60);
    }
    void TearDown() override { scene.shutdown(); }
    void PlayFor(float seconds) {
        // Rounding matters because many durations are not whole frames: 0.66 s is 39.6 frames and
        // plays as 40, where truncation would stop a frame short.
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) runner.frame(1.0f / 60);
    }

    // The scene is declared before the runner, which is built from it and is therefore destroyed
    // first.
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* gate = nullptr;
    rt::GameObject* visual = nullptr;
    DemonGateVisual* look = nullptr;
};

TEST_F(DemonGateOpening, TheImpactFiresAtThirtyPercentOnceAndTheRiftStandsOnTheGatesFoot) {
    look->Open();
    // No frame runs between Open and this reading, so it equals the time the opening began.
    const float began = rt::Time::time();
    // The impact is due at 30 percent of 3.8 s, which is 1.14 s, so one second must still be too
    // early.
    PlayFor(1.0f);
    EXPECT_FALSE(look->ImpactPlayed());
    const rt::Vec2 s = visual->transform().localScale();
    EXPECT_NEAR(s.y, 0.99f, 0.03f) << "full height after one second";
    EXPECT_NEAR(s.x, 0.1f, 0.01f) << "about a tenth of the final width";
    // The height of the rift's centre follows its vertical scale: 1.35 at full size, about 1.34 at
    // 0.99. This keeps the lower edge on the gate's foot while the rift grows, instead of letting
    // it spread both ways from a fixed centre.
    EXPECT_NEAR(visual->transform().localPosition().y, 1.35f * s.y, 1e-5f);

    PlayFor(0.2f);
    ASSERT_TRUE(look->ImpactPlayed());
    // The impact can only fire on a frame. At 60 a second the first one past 1.14 s is frame 69 at
    // 1.15 s, so up to one frame of lateness is allowed.
    EXPECT_NEAR(look->ImpactAt() - began, 1.14f, 1.0f / 60 + 1e-4f);
    const float firstImpact = look->ImpactAt();
    // This brings the total to 4.2 s, past the 3.8 s opening, so progress must be exactly 1 while
    // the impact time stays put.
    PlayFor(3.0f);
    EXPECT_EQ(look->ImpactAt(), firstImpact) << "once per opening";
    EXPECT_EQ(look->CurrentProgress(), 1.0f);

    look->Open();
    EXPECT_FALSE(look->ImpactPlayed()) << "a new opening waits for its own impact";
    // -1000 stands for "no impact yet", so reopening must clear the recorded time along with the
    // flag.
    EXPECT_EQ(look->ImpactAt(), -1000.0f);
}

// The scale is checked before any frame runs, so HoldOpen has to set it itself. Two seconds then
// pass the 1.14 s mark to show that no impact follows, and the later width is only bounded below
// rather than pinned to 1.
TEST_F(DemonGateOpening, HeldOpenTheRiftIsWholeAtOnceAndNoImpactFires) {
    look->HoldOpen();
    EXPECT_EQ(visual->transform().localScale(), (rt::Vec2{1.0f, 1.0f}));
    PlayFor(2.0f);
    EXPECT_FALSE(look->ImpactPlayed());
    EXPECT_GT(visual->transform().localScale().x, 0.9f);
}

// With no "Visual" child there is nothing to scale, but the opening must still advance. Ninety
// frames are 1.5 s, enough to pass the impact at 1.14 s.
TEST(DemonGateWithoutRift, OpensWithoutAVisual) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner{scene};
    auto* look = scene.createObject("DemonGate")->addComponent<DemonGateVisual>();
    look->Open();
    for (int i = 0; i < 90; ++i) runner.frame(1.0f / 60);
    EXPECT_TRUE(look->ImpactPlayed());
    scene.shutdown();
}

// The shipped gate template, played frame by frame with a follow camera and a goddess.
class DemonGateLook : public ::testing::Test {
protected:
    // Preferences are cleared here and again in TearDown, so stored values do not pass between
    // tests. The assets are installed before the gate template is instantiated by name. The
    // positions of the goddess and the gate are the basis of the binding coordinates checked
    // below.
    void SetUp() override {
        rt::SecurePrefs::deleteAll();
        rt::Time::reset();
        InstallDemonRealmAssets();
        rt::GameObject* cam = scene.createObject("Main Camera");
        cam->addComponent<rt::Camera2D>();
        camera = cam->addComponent<rt::FollowCamera>();
        goddess = scene.createObject("Goddess");
        goddess->transform().setPosition({-3.0f, 1.0f});
        gate = scene.instantiate(DemonGateReturnVisual::kGateTemplate);
        gate->transform().setPosition({2.0f, 0.0f});
        look = gate->getComponent<DemonGateVisual>();
        runner.frame(1.0f / 60);
    }
    void TearDown() override {
        scene.shutdown();
        rt::SecurePrefs::deleteAll();
    }
    void PlayFor(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) runner.frame(1.0f / 60);
    }
    // A missing line counts as not shown, so a test that needs the object to exist must check the
    // pointer separately.
    static bool Shown(const rt::LineRenderer* line) { return line && line->enabled(); }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::FollowCamera* camera = nullptr;
    rt::GameObject* goddess = nullptr;
    rt::GameObject* gate = nullptr;
    DemonGateVisual* look = nullptr;
};

TEST_F(DemonGateLook, TheTemplateCarriesItsRiftParticlesArcsAndLines) {
    ASSERT_NE(look, nullptr);
    EXPECT_NE(look->Motes(), nullptr);
    EXPECT_NE(look->Corona(), nullptr);
    EXPECT_NE(look->Electric(), nullptr);
    ASSERT_EQ(look->ArcCount(), 4);
    EXPECT_TRUE(look->ArcIsSeal(0));
    EXPECT_TRUE(look->ArcIsSeal(1));
    EXPECT_EQ(look->ArcPhase(2), 1) << "Fracture1";
    EXPECT_EQ(look->ArcPhase(3), 2) << "FractureGlow2";
    // Valid crack indices are 0 to 13. The one past the end gives null rather than wrapping or
    // failing.
    for (int i = 0; i < 14; ++i) {
        const rt::LineRenderer* crack = look->StressCrack(i);
        ASSERT_NE(crack, nullptr) << i;
        EXPECT_EQ(crack->positionCount(), 5);
        EXPECT_EQ(crack->gameObject().parent()->name(), "Visual");
    }
    EXPECT_EQ(look->StressCrack(14), nullptr);
    ASSERT_NE(look->OpeningShock(), nullptr);
    EXPECT_EQ(look->OpeningShock()->positionCount(), 49);
    EXPECT_FALSE(Shown(look->OpeningShock())) << "the impact lines wait for the impact";
    EXPECT_FALSE(Shown(look->OpeningFlash()));
}

TEST_F(DemonGateLook, TheImpactRingAndFlashBurstOutForTheirMomentsAndTheCracksSpread) {
    look->Open();
    // 0.5 s is progress 0.13, below the 0.2 at which the cracks begin, so the first crack is still
    // fully transparent.
    PlayFor(0.5f);
    EXPECT_EQ(look->StressCrack(0)->colorGradient.evaluate(0.0f).a, 0.0f) << "no crack before 20 %";
    // 30 and 40 frames make 70, about 1.167 s, which is one frame after the impact at frame 69.
    // The flash and the ring are therefore both caught at their start.
    PlayFor(0.66f);
    ASSERT_TRUE(look->ImpactPlayed());
    EXPECT_TRUE(Shown(look->OpeningShock()));
    EXPECT_TRUE(Shown(look->OpeningFlash()));
    // The threshold sits a little under the burst of 48, so the check does not depend on an exact
    // count.
    EXPECT_GT(look->Motes()->particleCount(), 40) << "48 motes burst out in a ring";
    const float early = look->OpeningShock()->positions()[0].x;
    // Now about 0.42 s after the impact: past the flash's 0.32 s but within the ring's 0.8 s, so
    // the two lifetimes are told apart.
    PlayFor(0.4f);
    EXPECT_TRUE(Shown(look->OpeningShock()));
    EXPECT_FALSE(Shown(look->OpeningFlash())) << "the flash lasts 0.32 s";
    EXPECT_GT(look->OpeningShock()->positions()[0].x, early) << "the ring grows";
    EXPECT_LT(look->OpeningShock()->widthMultiplier, 0.22f) << "and thins";
    // About 0.92 s after the impact the ring has ended too, and at progress 0.54 the crack spread
    // is past its midpoint.
    PlayFor(0.5f);
    EXPECT_FALSE(Shown(look->OpeningShock())) << "the ring lasts 0.8 s";
    EXPECT_GT(look->StressCrack(0)->colorGradient.evaluate(0.0f).a, 0.0f) << "the cracks have spread";
}

TEST_F(DemonGateLook, TheBindingsRunFromTheGoddessToTheGateAndDimOnceItStandsOpen) {
    EXPECT_EQ(look->Binding(0), nullptr) << "made on the first binding";
    look->Bind(goddess);
    look->Open();
    PlayFor(1.0f);
    for (int i : {0, 1}) {
        const rt::LineRenderer* binding = look->Binding(i);
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(binding->gameObject().name(), "DivineBinding" + std::to_string(i));
        ASSERT_EQ(binding->positionCount(), 28);
        EXPECT_TRUE(Shown(binding));
        EXPECT_NEAR(binding->positions().front().x, -3.0f, 1e-4f);
        // The line starts 0.65 above the goddess, who stands at (-3, 1).
        EXPECT_NEAR(binding->positions().front().y, 1.65f, 1e-4f);
        // The factor 2i - 1 is -1 or +1, so the bindings end on either side of the gate, at x =
        // 1.3 and x = 2.7.
        EXPECT_NEAR(binding->positions().back().x, 2.0f + 0.7f * static_cast<float>(2 * i - 1), 1e-4f);
        EXPECT_NEAR(binding->positions().back().y, 2.2f, 1e-4f);
    }
    const float t0 = rt::Time::time();
    const float opening = look->Binding(0)->colorGradient.evaluate(0.0f).a;
    // The gate is only at progress 0.26 here, yet the alpha for 0.5 is expected: the bindings hold
    // that brightness through the early opening. The current time is needed because the shimmer
    // depends on it.
    EXPECT_NEAR(opening, DemonGateVisual::BindingAlpha(0.5f, 0, t0), 1e-4f);
    PlayFor(3.0f);
    const float t1 = rt::Time::time();
    // Four seconds in all have passed the 3.8 s opening, so the dimmed value for progress 1
    // applies.
    EXPECT_NEAR(look->Binding(0)->colorGradient.evaluate(0.0f).a, DemonGateVisual::BindingAlpha(1.0f, 0, t1), 1e-4f);
    // Each line fades along its length, and its alpha at the gate is half that at the goddess.
    EXPECT_NEAR(look->Binding(0)->colorGradient.evaluate(1.0f).a, DemonGateVisual::BindingAlpha(1.0f, 0, t1) / 2, 1e-4f);

    // Clearing the goddess takes effect during the following frames, so a few are played before
    // the check.
    look->Bind(nullptr);
    PlayFor(0.1f);
    EXPECT_FALSE(Shown(look->Binding(0))) << "no goddess, no bindings";
}

struct ShakeCase {
    const char* name;
    bool shakeSetting;
};
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

// The base fixture is already a testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class DemonGateShake : public DemonGateLook, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(DemonGateShake, TheSettingDecidesOnlyTheImpactsShake) {
    // The setting is written after SetUp has cleared the preferences and before the opening
    // starts, so it is in force when the impact fires.
    Settings::SetScreenShake(GetParam().shakeSetting);
    look->Open();
    // 1.16 s rounds to 70 frames, one past the impact, so the shake is read while it is fresh.
    PlayFor(1.16f);
    ASSERT_TRUE(look->ImpactPlayed());
    EXPECT_EQ(camera->isShaking(), GetParam().shakeSetting);
    EXPECT_TRUE(Shown(look->OpeningShock())) << "the ring bursts out either way";
    EXPECT_GT(look->Motes()->particleCount(), 40);
}

INSTANTIATE_TEST_SUITE_P(Table, DemonGateShake,
                         ::testing::Values(ShakeCase{"shake on", true}, ShakeCase{"shake off", false}),
                         test_support::CaseName{});

// A return portal: its own picture, a light that starts on, another renderer that starts off and
// its trigger.
class DemonReturnPortal : public DemonGateLook {
protected:
    // The base SetUp runs first to prepare the clock, the assets and the scene. `hidden` starts
    // disabled on purpose: a restore that simply enabled every renderer would turn it on and be
    // caught.
    void SetUp() override {
        DemonGateLook::SetUp();
        portal = scene.createObject("Portal");
        trigger = portal->addComponent<rt::BoxCollider2D>();
        trigger->setTrigger(true);
        art = portal->addComponent<rt::SpriteRenderer>();
        rt::GameObject* glow = scene.createObject("Glow", portal);
        light = glow->addComponent<rt::Light2D>();
        hidden = glow->addComponent<rt::SpriteRenderer>();
        hidden->setEnabled(false);
    }
    // Looked up by name on each call, so it follows the copy as it is made and removed, and gives
    // null when there is none.
    rt::GameObject* Copy() const { return portal->find(DemonGateReturnVisual::kCopyName); }

    rt::GameObject* portal = nullptr;
    rt::BoxCollider2D* trigger = nullptr;
    rt::SpriteRenderer* art = nullptr;
    rt::SpriteRenderer* hidden = nullptr;
    rt::Light2D* light = nullptr;
};

TEST_F(DemonReturnPortal, WearsAHeldOpenGateWhileUsableAndGetsItsOwnLookBack) {
    DemonGateReturnVisual::Apply(*portal, true);
    runner.frame(1.0f / 60);
    rt::GameObject* copy = Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(art->enabled());
    EXPECT_FALSE(light->enabled());
    EXPECT_TRUE(copy->activeSelf());
    // Whatever colliders the copy still has after its first frame must be off already, so it
    // cannot act as a second portal before they are removed by the next frame.
    for (const rt::Collider2D* c : copy->getComponents<rt::Collider2D>()) EXPECT_FALSE(c->enabled());
    runner.frame(1.0f / 60);
    EXPECT_TRUE(copy->getComponents<rt::Collider2D>().empty()) << "the copy takes no one anywhere";
    ASSERT_NE(copy->getComponent<DemonGateVisual>(), nullptr);
    EXPECT_FALSE(copy->getComponent<DemonGateVisual>()->IsOpening()) << "held open";

    // The portal's own trigger decides whether the gate is shown. Its art stays hidden meanwhile,
    // since the gate look is still applied.
    trigger->setEnabled(false);
    runner.frame(1.0f / 60);
    EXPECT_FALSE(copy->activeSelf()) << "an unusable portal shows neither its art nor the gate";
    EXPECT_FALSE(art->enabled());
    trigger->setEnabled(true);
    runner.frame(1.0f / 60);
    EXPECT_TRUE(copy->activeSelf());

    DemonGateReturnVisual::Apply(*portal, true);
    runner.frame(1.0f / 60);
    // Comparing pointers shows that the copy was kept, not destroyed and built again.
    EXPECT_EQ(Copy(), copy) << "the same state again does nothing";

    // Taking the look off removes the copy and puts back the enabled flags recorded earlier: on
    // for the art and the light, off for `hidden`.
    DemonGateReturnVisual::Apply(*portal, false);
    runner.frame(1.0f / 60);
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_TRUE(art->enabled());
    EXPECT_TRUE(light->enabled());
    EXPECT_FALSE(hidden->enabled()) << "each renderer gets its own flag back";
}

TEST_F(DemonReturnPortal, ThePortalWearsTheGateOnlyAsTheReturnPortalOfAnEncounter) {
    auto* script = portal->addComponent<PortalObjectScript>();
    script->SetType(7);
    EXPECT_EQ(portal->getComponent<DemonGateReturnVisual>(), nullptr) << "no encounter runs";
    DemonGateManager::EncounterBoss = 1;
    // Type 7 is set a second time because the encounter is consulted when the type is set. The
    // first call ran without an encounter and added nothing.
    script->SetType(7);
    runner.frame(1.0f / 60);
    EXPECT_NE(Copy(), nullptr);
    // Changing to another type takes the gate look off again, even though the encounter is still
    // running.
    script->SetType(0);
    runner.frame(1.0f / 60);
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_TRUE(art->enabled());
    // The static encounter goes back to -1, none, for later tests. The checks above are EXPECTs,
    // so this line is reached even when one of them fails.
    DemonGateManager::EncounterBoss = -1;
}

}  // namespace
}  // namespace game
