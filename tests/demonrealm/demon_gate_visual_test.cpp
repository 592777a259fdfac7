// The demon gate's opening: the rift's growth, the impact's moment and the bindings' dimming.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "demonrealm/demon_gate_visual.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "support/case_name.h"

namespace game {
namespace {

using Visual = DemonGateVisual;

struct GrowthCase {
    const char* name;
    float seconds;  // into the opening
    float width;    // share of the final width
    float height;
};
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class DemonGateGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(DemonGateGrowth, TheRiftGrowsTallFirstThenWide) {
    const GrowthCase& c = GetParam();
    const float p = Visual::Progress(true, 10.0f, 10.0f + c.seconds);
    EXPECT_NEAR(Visual::RiftWidth(p), c.width, 0.01f);
    EXPECT_NEAR(Visual::RiftHeight(p), c.height, 1e-4f);
}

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
    EXPECT_FLOAT_EQ(Visual::Progress(true, 0.0f, 1.9f), 0.5f);
    EXPECT_EQ(Visual::CrackSpread(0.2f), 0.0f);
    EXPECT_FLOAT_EQ(Visual::CrackSpread(0.525f), 0.5f);
    EXPECT_EQ(Visual::CrackSpread(0.85f), 1.0f);
    for (float t = 0.0f; t < 20.0f; t += 0.37f) {
        EXPECT_GE(Visual::Pulse(t), 0.0f);
        EXPECT_LE(Visual::Pulse(t), 1.0f);
        const float r = Visual::RimFactor(t * 1.7f, t);
        EXPECT_GE(r, 0.74f - 0.056f);
        EXPECT_LE(r, 0.74f + 0.056f);
    }
}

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
    void SetUp() override {
        rt::Time::reset();
        gate = scene.createObject("DemonGate");
        visual = scene.createObject("Visual", gate);
        look = gate->addComponent<DemonGateVisual>();
        runner.frame(1.0f / 60);
    }
    void TearDown() override { scene.shutdown(); }
    void PlayFor(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) runner.frame(1.0f / 60);
    }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* gate = nullptr;
    rt::GameObject* visual = nullptr;
    DemonGateVisual* look = nullptr;
};

TEST_F(DemonGateOpening, TheImpactFiresAtThirtyPercentOnceAndTheRiftStandsOnTheGatesFoot) {
    look->Open();
    const float began = rt::Time::time();
    PlayFor(1.0f);
    EXPECT_FALSE(look->ImpactPlayed());
    const rt::Vec2 s = visual->transform().localScale();
    EXPECT_NEAR(s.y, 0.99f, 0.03f) << "full height after one second";
    EXPECT_NEAR(s.x, 0.1f, 0.01f) << "about a tenth of the final width";
    EXPECT_NEAR(visual->transform().localPosition().y, 1.35f * s.y, 1e-5f);

    PlayFor(0.2f);
    ASSERT_TRUE(look->ImpactPlayed());
    EXPECT_NEAR(look->ImpactAt() - began, 1.14f, 1.0f / 60 + 1e-4f);
    const float firstImpact = look->ImpactAt();
    PlayFor(3.0f);
    EXPECT_EQ(look->ImpactAt(), firstImpact) << "once per opening";
    EXPECT_EQ(look->CurrentProgress(), 1.0f);

    look->Open();
    EXPECT_FALSE(look->ImpactPlayed()) << "a new opening waits for its own impact";
    EXPECT_EQ(look->ImpactAt(), -1000.0f);
}

TEST_F(DemonGateOpening, HeldOpenTheRiftIsWholeAtOnceAndNoImpactFires) {
    look->HoldOpen();
    EXPECT_EQ(visual->transform().localScale(), (rt::Vec2{1.0f, 1.0f}));
    PlayFor(2.0f);
    EXPECT_FALSE(look->ImpactPlayed());
    EXPECT_GT(visual->transform().localScale().x, 0.9f);
}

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

}  // namespace
}  // namespace game
