// The global light by place, style, correction and brightness; the fades of a light group and
// the flicker of a skull brazier on a fixed game clock.

#include <gtest/gtest.h>

#include <vector>

#include "dungeon/stage_manager.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/light2d.h"
#include "settings/display/global_light_setting.h"
#include "settings/display/light2d_on_off.h"
#include "settings/display/light2d_twinkle.h"
#include "settings/environment_set.h"
#include "settings/settings.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

// One row of the global light table. The number in `type` goes to the tower or to the other world,
// whichever `otherWorld` picks, and `color` is what the light must hold after the call. For a
// style that leaves the colour alone, that is the same value as `before`.
struct LightCase {
    const char* name;
    bool otherWorld;
    int type;
    bool corrected;
    int level;
    rt::Color before;  // the light's colour before the call
    rt::Color color;
    float intensity;
};

class GlobalLight : public ::testing::TestWithParam<LightCase> {};

// Builds a small scene with a stage manager and a light host, sets place, brightness, correction
// and start colour, then calls the setting directly. No frame is run, so what is checked comes
// from that one call.
TEST_P(GlobalLight, TakesItsColourAndIntensityFromThePlaceAndBrightness) {
    const LightCase& c = GetParam();
    rt::test::TempFolder folder;
    // Declared after the folder, so the stores close before the folder object is destroyed.
    rt::SecurePrefs::Scoped stores(folder.path());
    rt::Scene scene("LightScene");
    rt::Scene::setCurrent(&scene);
    scene.beginBatch();
    auto* stage = scene.createObject("GameManager")->addComponent<StageManager>();
    rt::GameObject* host = scene.createObject(GlobalLightSetting::kHostName);
    auto* light = host->addComponent<rt::Light2D>(rt::Light2D::Type::Global);
    auto* setting = host->addComponent<GlobalLightSetting>();
    scene.endBatch();
    stage->nowStatusInOtherWorld = c.otherWorld;
    // Only the place that the flag selects gets the number. The row OtherWorld7Style6Plain writes
    // 7 into `other.type` and leaves the tower's type as it was created.
    if (c.otherWorld) stage->other.type = c.type;
    else stage->tower.type = c.type;
    Settings::SetBrightness(c.level);
    EnvironmentSet::lightErrerForceFixed = c.corrected;
    // Written after the scene is built, so a colour set on the light at creation cannot be
    // mistaken for the result of the call below.
    light->color = c.before;

    setting->ChangeLightIntensity();

    // The checks are EXPECT, not ASSERT: a failed one lets the test go on to the clean-up below,
    // which puts the static correction flag and the current scene back for the next row.
    EXPECT_NEAR(light->intensity, c.intensity, 1e-5f);
    EXPECT_FLOAT_EQ(light->color.r, c.color.r);
    EXPECT_FLOAT_EQ(light->color.g, c.color.g);
    EXPECT_FLOAT_EQ(light->color.b, c.color.b);
    EXPECT_FLOAT_EQ(light->color.a, c.color.a);
    EnvironmentSet::lightErrerForceFixed = false;
    scene.shutdown();
    rt::Scene::setCurrent(nullptr);
}

constexpr rt::Color kWhite{1, 1, 1, 1};
// Differs from each colour the styles write, so a row that starts with it tells a kept colour from
// a written one: Tower0Plain must turn it white, while the two corrected slime rows must leave it
// as it is.
constexpr rt::Color kRose{0.3f, 0.2f, 0.1f, 1};

// The expected intensities rise evenly with the level. Uncorrected tower rows go up 0.06 a level:
// 0.26 at 1, 0.38 at 3, 0.5 at 5. Corrected rows go up 0.05 a level: 0.8 at 2, 0.85 at 3, 0.9 at
// 4. Style 6 starts higher, with 0.58 at level 3. Correction can also change the colour, as the
// two Tower12 rows show for the same place and level.
INSTANTIATE_TEST_SUITE_P(
    Table, GlobalLight,
    ::testing::Values(
        LightCase{"Tower0Plain", false, 0, false, 3, kRose, kWhite, 0.38f},
        LightCase{"Tower12PlainStyle4", false, 12, false, 3, kWhite, {0.5917158f, 0.3459119f, 1, 1}, 0.38f},
        LightCase{"Tower12CorrectedStyle4", false, 12, true, 3, kWhite, {0.8981338f, 0.8364779f, 1, 1}, 0.85f},
        LightCase{"Tower3Style1Dim", false, 3, false, 1, kWhite, {0.3742138f, 0.5265433f, 1, 1}, 0.26f},
        LightCase{"Tower2Style2Bright", false, 2, false, 5, kWhite, {1, 0.6245619f, 0.572327f, 1}, 0.5f},
        LightCase{"OtherWorld7Style6Plain", true, 7, false, 3, kWhite, {0.4813127f, 0.3553458f, 1, 1}, 0.58f},
        LightCase{"OtherWorld1Style5Corrected", true, 1, true, 2, kWhite, {1, 1, 0.827044f, 1}, 0.8f},
        LightCase{"SlimeWorld11Style7CorrectedKeepsColour", true, 11, true, 3, kRose, kRose, 0.85f},
        LightCase{"SlimeWorld12Style8CorrectedKeepsColour", true, 12, true, 4, kRose, kRose, 0.9f},
        LightCase{"SlimeWorld12Style8PlainDeepBlue", true, 12, false, 3, kRose, {0.08027759f, 0.2115346f, 0.7735849f, 1},
                  0.38f}),
    test_support::CaseName{});

struct DemonCase {
    const char* name;
    bool corrected;
    int level;
    float intensity;
};

class DemonRealmLight : public ::testing::TestWithParam<DemonCase> {};

// `LightFor` gets the place, the correction and the level as arguments, so this needs no scene and
// no stores.
TEST_P(DemonRealmLight, IgnoresTheStyleTables) {
    const DemonCase& c = GetParam();
    const auto l = GlobalLightSetting::LightFor({true, 4}, c.corrected, c.level);
    // Stops the test when there is no colour, because dereferencing an empty optional on the next
    // line is undefined.
    ASSERT_TRUE(l.color.has_value());
    EXPECT_EQ(*l.color, GlobalLightSetting::kDemonRealmColor);
    EXPECT_NEAR(l.intensity, c.intensity, 1e-5f);
}

// The plain rows keep the step of 0.06 a level: 0.56 at level 3 plus two steps is 0.68 at level 5.
// The corrected row gives 0.85, the same as the corrected style rows at level 3.
INSTANTIATE_TEST_SUITE_P(Table, DemonRealmLight,
                         ::testing::Values(DemonCase{"Plain", false, 3, 0.56f}, DemonCase{"Corrected", true, 3, 0.85f},
                                           DemonCase{"PlainBrightest", false, 5, 0.68f}),
                         test_support::CaseName{});

// Compares the two ends of the brightness range for the nine styles, with and without correction:
// 18 comparisons. The levels between are covered only by the table rows above.
TEST(GlobalLightLevels, BrighterSettingsGiveMoreLightInEveryStyle) {
    for (bool corrected : {false, true})
        for (int style = 0; style <= 8; ++style)
            EXPECT_GT(GlobalLightSetting::LightFor({false, style}, corrected, 5).intensity,
                      GlobalLightSetting::LightFor({false, style}, corrected, 1).intensity)
                << "style " << style << (corrected ? " corrected" : "");
}

// A frame a little longer than a fade's wait: each frame makes exactly one fade step.
constexpr float kFadeFrame = 0.041f;

// One object with two point lights under a light group, one fade step a frame.
class LightGroup : public ::testing::Test {
protected:
    // The clock is reset first so that each test starts its fades from the same time.
    void SetUp() override {
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        rt::GameObject* obj = scene.createObject("Torch");
        a = obj->addComponent<rt::Light2D>(rt::Light2D::Type::Point);
        a->intensity = 0.8f;
        // The second light sits on a child object, so the group has to gather lights from below
        // its own object too. The two unequal intensities show that each light keeps a base of its
        // own.
        b = scene.createObject("Glow", obj)->addComponent<rt::Light2D>(rt::Light2D::Type::Point);
        b->intensity = 2.0f;
        // The group takes its bases from what the lights hold, so both intensities are set before
        // it is added.
        group = obj->addComponent<Light2dOnOff>();
        scene.endBatch();
    }
    // The scene is a member and dies after this method, so the global pointer to it is cleared
    // here.
    void TearDown() override {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
    }
    // Runs frames until the fade in that direction has finished; the number of 0.04 s waits.
    int Steps(int limit = 200) {
        int n = 0;
        // Two flags are watched because a fade either way may be running. The limit ends the loop
        // if a fade never finishes, and the returned 200 then fails the caller's count.
        while ((group->smoothTurnOnRoutineIng || group->smoothTurnOffRoutineIng) && n < limit) {
            runner.frames(1, kFadeFrame);
            ++n;
        }
        return n;
    }

    rt::Scene scene{"LightGroupScene"};
    rt::Runner runner{scene};
    rt::Light2D* a = nullptr;
    rt::Light2D* b = nullptr;
    Light2dOnOff* group = nullptr;
};

// `turnOn` follows the lit lights, while the fade fraction still stands at 0 until `TurnOn` or a
// fade moves it.
TEST_F(LightGroup, KeepsEachLightsBaseAndStartsAtZeroFraction) {
    ASSERT_EQ(group->lights.size(), 2u);
    EXPECT_EQ(group->baseIntensity, (std::vector<float>{0.8f, 2.0f}));
    EXPECT_TRUE(group->turnOn);
    EXPECT_EQ(group->intensityMul, 0.0f);
}

// A step of 0.025 needs 1 / 0.025 = 40 steps. The end values are compared exactly: the fade must
// finish on the bases themselves and not on a rounded sum of steps.
TEST_F(LightGroup, SmoothOnFadesInFortyStepsToExactlyTheBases) {
    group->TurnOn(false);
    EXPECT_EQ(a->intensity, 0.0f);
    group->SmoothOn(true, 0.025f);
    EXPECT_TRUE(group->turnOn);
    EXPECT_EQ(Steps(), 40);
    EXPECT_EQ(a->intensity, 0.8f);
    EXPECT_EQ(b->intensity, 2.0f);
    EXPECT_EQ(group->intensityMul, 1.0f);
}

TEST_F(LightGroup, HalfWayAFadeHoldsTheFractionOfEachBase) {
    group->TurnOn(false);
    group->SmoothOn(true, 0.025f);
    runner.frames(20, kFadeFrame);
    // The lights trail the fraction by one step, since a step sets them first and then raises the
    // fraction. The first step is taken inside `SmoothOn`, so after 20 frames the fraction is 21 *
    // 0.025 = 0.525 and the first light holds 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(a->intensity, 0.8f * group->intensityMul - 0.8f * 0.025f, 1e-4f);
    // Both lights share one fraction, so their ratio stays that of the bases, 2.0 / 0.8 = 2.5.
    EXPECT_NEAR(b->intensity / a->intensity, 2.5f, 1e-3f);
}

TEST_F(LightGroup, AnOppositeFadeStopsTheRunningOneAndTurnsBackFromWhereItWas) {
    group->TurnOn(false);
    group->SmoothOn(true, 0.025f);
    runner.frames(10, kFadeFrame);
    const float reached = group->intensityMul;
    group->SmoothOn(false, 0.025f);
    EXPECT_FALSE(group->smoothTurnOnRoutineIng);
    EXPECT_FALSE(group->turnOn);
    // After 10 frames the fraction is 11 * 0.025 = 0.275, so the way back takes 11 steps, not 40.
    // Adding 0.5 before the cast rounds to the nearest whole number, as the summed floats may land
    // just under 11.
    EXPECT_EQ(Steps(), static_cast<int>(reached / 0.025f + 0.5f));
    EXPECT_EQ(a->intensity, 0.0f);
    EXPECT_EQ(b->intensity, 0.0f);
}

TEST_F(LightGroup, FadesStandStillWhileGameTimeIsStopped) {
    group->TurnOn(false);
    group->SmoothOn(true, 0.025f);
    rt::Time::setTimeScale(0.0f);
    runner.frames(30, kFadeFrame);
    // Only the step made at the call shows. The wait after it runs on game time, so 30 frames at
    // scale 0 add nothing, and the full 40 waits are still to come.
    EXPECT_NEAR(group->intensityMul, 0.025f, 1e-6f);
    rt::Time::setTimeScale(1.0f);
    EXPECT_EQ(Steps(), 40);
}

TEST_F(LightGroup, TurnOnFlashesFullAndAPortalsFadeOutFollows) {
    group->TurnOn(true);
    EXPECT_EQ(a->intensity, 0.8f);
    // The fade out takes all 40 steps because `TurnOn(true)` has also set the fraction to full.
    group->SmoothOn(false, 0.025f);
    EXPECT_EQ(Steps(), 40);
    EXPECT_EQ(b->intensity, 0.0f);
}

TEST(LightGroupSetUp, ALightBelowOneHundredthGetsBaseOneAndMarksTheGroupOff) {
    rt::Scene scene("DarkGroupScene");
    rt::Scene::setCurrent(&scene);
    rt::GameObject* obj = scene.createObject("Dark");
    obj->addComponent<rt::Light2D>()->intensity = 0.0f;
    auto* group = obj->addComponent<Light2dOnOff>();
    EXPECT_FALSE(group->turnOn);
    EXPECT_EQ(group->baseIntensity, std::vector<float>{1.0f});
    group->TurnOn(true);
    EXPECT_EQ(obj->getComponent<rt::Light2D>()->intensity, 1.0f);

    // A group without lights must get through both calls with an empty list.
    rt::GameObject* empty = scene.createObject("NoLights");
    auto* none = empty->addComponent<Light2dOnOff>();
    none->TurnOn(true);
    none->SmoothOn(false, 0.025f);
    EXPECT_TRUE(none->lights.empty());
    scene.shutdown();
    rt::Scene::setCurrent(nullptr);
}

// A skull brazier: its light on the child "Light", on a clock of 0.01 s frames.
class Brazier : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        rt::GameObject* root = scene.createObject("SkullLightObject");
        light = scene.createObject(Light2dTwinkle::kLightChild, root)->addComponent<rt::Light2D>();
        light->intensity = 2.0f;
        // Added after the child light exists and has its intensity: creation remembers 2.0 as the
        // base and then sets the light to 0.
        twinkle = root->addComponent<Light2dTwinkle>();
        scene.endBatch();
    }
    void TearDown() override {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
    }
    // The light's intensity over `seconds` of game time, one sample a frame.
    std::vector<float> Run(float seconds) {
        std::vector<float> out;
        // The time is summed in floats, so the number of samples may be one off from seconds /
        // 0.01. The frames also run while the time scale is 0; game time then stands still and the
        // samples repeat.
        for (float t = 0.0f; t < seconds; t += 0.01f) {
            runner.frames(1, 0.01f);
            out.push_back(light->intensity);
        }
        return out;
    }

    rt::Scene scene{"BrazierScene"};
    rt::Runner runner{scene};
    rt::Light2D* light = nullptr;
    Light2dTwinkle* twinkle = nullptr;
};

TEST_F(Brazier, IsPutOutAtCreationKeepingItsBase) {
    EXPECT_EQ(twinkle->baseIntensity, 2.0f);
    EXPECT_EQ(light->intensity, 0.0f);
    EXPECT_FALSE(twinkle->twinkle);
}

// With a base of 2.0 the flash is 6.0, and after 0.35 s the light must be at 2.022 or less. The 5
// s sampled afterwards leave the flash out and are long enough to reach both ends of the
// breathing, 1.4 and 2.0.
TEST_F(Brazier, FlashesThreeTimesItsBaseSinksToItThenBreathesBetweenSevenTenthsAndFull) {
    twinkle->TurnOnLight(true);
    EXPECT_TRUE(twinkle->twinkle);
    EXPECT_FLOAT_EQ(light->intensity, 6.0f);
    const std::vector<float> sink = Run(0.35f);
    EXPECT_LE(sink.back(), 2.0f * 1.011f) << "down to the base within about 0.3 s";
    const std::vector<float> breath = Run(5.0f);
    float low = 10.0f;
    float high = 0.0f;
    for (float v : breath) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_NEAR(low, 2.0f * 0.7f, 0.03f);
    EXPECT_NEAR(high, 2.0f * 1.0f, 0.03f);
}

TEST_F(Brazier, TurningOnTwiceStartsOneFlicker) {
    twinkle->TurnOnLight(true);
    Run(0.1f);
    // Called 0.1 s into the sink, while the light is still on its way down from the flash. One
    // routine in the scene afterwards means that no second flicker runs beside the first.
    twinkle->TurnOnLight(true);
    EXPECT_EQ(scene.routines().count(), 1u);
    EXPECT_FLOAT_EQ(light->intensity, 2.0f) << "the second call sets the base, no new flash";
}

TEST_F(Brazier, TurningOffFadesOutAndResetPutsItOutAtOnce) {
    twinkle->TurnOnLight(true);
    Run(1.0f);
    twinkle->TurnOnLight(false);
    EXPECT_FALSE(twinkle->twinkle);
    const std::vector<float> fade = Run(3.0f);
    // The margin of 1e-6 allows for float rounding; apart from that the light may not rise again
    // during the fade.
    for (std::size_t i = 1; i < fade.size(); ++i) EXPECT_LE(fade[i], fade[i - 1] + 1e-6f);
    EXPECT_EQ(fade.back(), 0.0f);

    twinkle->TurnOnLight(true);
    Run(0.5f);
    twinkle->ResetTurnOff();
    EXPECT_EQ(light->intensity, 0.0f);
    EXPECT_EQ(scene.routines().count(), 0u);
    // More frames after the reset show that no leftover routine lights the brazier again.
    Run(0.2f);
    EXPECT_EQ(light->intensity, 0.0f);
}

TEST_F(Brazier, FreezesWhileTheGameIsPaused) {
    twinkle->TurnOnLight(true);
    Run(1.0f);
    const float held = light->intensity;
    rt::Time::setTimeScale(0.0f);
    Run(0.5f);
    // Compared exactly, because a paused flicker must not make even a small step.
    EXPECT_EQ(light->intensity, held);
    rt::Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace game
