// Impacts of particle hits: contacts x templates x the cap -> copies placed, a returned copy
// reused, the rotations, the settings' limits and the clean-up when the effect goes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/particle_impact_spawner.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"

namespace game {
namespace {

using rt::Vec2;
constexpr float kParticleImpactsFrame = 1.0f / 60.0f;
// A path is the key of a template, and its last part plus "(Clone)" is the name of a copy: this
// one yields "ImpactSpark(Clone)", which Copies searches for.
constexpr const char* kSpark = "Prefabs/Test/ImpactSpark";
constexpr const char* kDust = "Prefabs/Test/ImpactDust";

// The spawner sits on an effect called "Rain", and the tests hand it contacts directly instead of
// letting particles fall. The wall is merely the object named as hit.
class ImpactTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        // The scale is shared by the whole process, so it is set back to 1 in case an earlier test
        // left it changed. Delays would otherwise not match the frames run.
        rt::Time::setTimeScale(1.0f);
        rt::Scene::setCurrent(&scene);
        for (const char* path : {kSpark, kDust})
            rt::Scene::registerTemplate(path, [](rt::GameObject& root) {
                auto* ps = root.addComponent<rt::ParticleSystem2D>();
                // The template does not play by itself, so a copy found playing was started by the
                // spawner.
                ps->playOnAwake = false;
                ps->rateOverTime = 0.0f;
            });
        effect = scene.createObject("Rain");
        // This height matters to the fire point rotation, which is measured from a contact towards
        // the effect.
        effect->transform().setPosition({0.0f, 10.0f});
        effect->addComponent<rt::ParticleSystem2D>()->rateOverTime = 0.0f;
        spawner = effect->addComponent<ParticleImpactSpawner>();
        spawner->EffectsOnCollision = {kSpark, kDust};
        spawner->DestroyTimeDelay = 1.0f;
        wall = scene.createObject("Wall");
        // One frame passes before the first report, so that the new components have been started.
        runner.frame(kParticleImpactsFrame);
    }
    void TearDown() override { rt::Scene::setCurrent(nullptr); }

    // n contacts on the floor y = 0 at x = 0, 1, 2, ... with the normal up.
    static std::vector<rt::ParticleCollisionEvent> Floor(int n) {
        std::vector<rt::ParticleCollisionEvent> out;
        // The three parts of a contact are its point, the surface normal and the particle's
        // velocity. The x of a point equals its index, which lets a test tell from a copy's
        // position which contact placed it.
        for (int i = 0; i < n; ++i) out.push_back({{static_cast<float>(i), 0.0f}, {0.0f, 1.0f}, {0.0f, -3.0f}});
        return out;
    }
    // The copies of a template under the shared parent, placed (active) or idle.
    std::vector<rt::GameObject*> Copies(const std::string& clone, bool active) const {
        std::vector<rt::GameObject*> out;
        // The shared parent does not exist until something has been placed, so null means no
        // copies and is no error.
        rt::GameObject* root = ParticleImpactSpawner::PoolRoot();
        if (!root) return out;
        // Objects queued for destruction remain children until the queue is worked off, so they
        // are left out as already gone.
        for (rt::GameObject* c : root->children())
            if (c->name() == clone && c->activeSelf() == active && !c->destroyQueued()) out.push_back(c);
        return out;
    }
    void Run(float seconds) {
        // Only whole frames are run, so the time that passes can exceed the request by up to about
        // one frame. The waits in the tests keep a margin around each delay for that reason.
        for (float t = 0; t < seconds; t += kParticleImpactsFrame) runner.frame(kParticleImpactsFrame);
    }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* effect = nullptr;
    rt::GameObject* wall = nullptr;
    ParticleImpactSpawner* spawner = nullptr;
};

// The cap counts copies and not contacts: 50 copies over two templates serve 25 contacts, and the
// other 35 contacts get nothing.
TEST_F(ImpactTest, SixtyContactsWithTwoTemplatesPlaceFiftyCopiesBothAtEachOfTheFirstTwentyFive) {
    spawner->OnParticleCollision(*wall, Floor(60));
    EXPECT_EQ(spawner->ActiveCount(), 50u);
    const auto sparks = Copies("ImpactSpark(Clone)", true);
    const auto dust = Copies("ImpactDust(Clone)", true);
    ASSERT_EQ(sparks.size(), 25u);
    ASSERT_EQ(dust.size(), 25u);
    float maxX = -1.0f;
    // Points are numbered from x = 0, so the 25th contact lies at 24. A larger value would mean
    // that later contacts were served.
    for (rt::GameObject* c : sparks) maxX = std::max(maxX, c->transform().position().x);
    EXPECT_EQ(maxX, 24.0f) << "the first 25 contacts";
    EXPECT_TRUE(sparks[0]->getComponent<rt::ParticleSystem2D>()->isPlaying());
    EXPECT_EQ(ParticleImpactSpawner::PoolRoot()->name(), ParticleImpactSpawner::kPoolRootName);
}

TEST_F(ImpactTest, AReturnedCopyIsReusedAndAnOffsetLiftsItOffTheSurface) {
    spawner->EffectsOnCollision = {kSpark};
    spawner->OnParticleCollision(*wall, Floor(1));
    rt::GameObject* first = Copies("ImpactSpark(Clone)", true).at(0);
    Run(1.1f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(spawner->IdleCount(kSpark), 1u);
    EXPECT_EQ(spawner->ActiveCount(), 0u);

    spawner->Offset = 0.5f;
    // Element 3 of the four is the contact at x = 3. Its normal points up, so an offset of 0.5
    // along it gives (3, 0.5).
    auto contact = Floor(4);
    spawner->OnParticleCollision(*wall, {contact[3]});
    EXPECT_TRUE(first->activeSelf()) << "the idle copy, not a new one";
    // Placed and idle copies are added up, because a second copy could otherwise hide in the state
    // that is not looked at.
    EXPECT_EQ(Copies("ImpactSpark(Clone)", true).size() + Copies("ImpactSpark(Clone)", false).size(), 1u);
    EXPECT_EQ(first->transform().position(), (Vec2{3.0f, 0.5f}));
}

TEST_F(ImpactTest, ACopyDestroyedWhileIdleIsNeverHandedOutAgain) {
    spawner->EffectsOnCollision = {kSpark};
    spawner->OnParticleCollision(*wall, Floor(1));
    rt::GameObject* first = Copies("ImpactSpark(Clone)", true).at(0);
    Run(1.1f);
    // The copy is destroyed behind the spawner's back while its idle list may still refer to it.
    // The next report has to pass over that entry and make a new copy.
    scene.destroyImmediate(first);
    spawner->OnParticleCollision(*wall, Floor(1));
    const auto now = Copies("ImpactSpark(Clone)", true);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_TRUE(now[0]->activeSelf());
}

struct RotationCase {
    const char* name;
    bool onlyOffset;
    bool firePoint;
    float offsetZ;
    Vec2 normal;
    float expected;
};

// The fixture already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in Test as a base a second time.
class ImpactRotations : public ImpactTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(ImpactRotations, TurnTheCopy) {
    const RotationCase& c = GetParam();
    spawner->EffectsOnCollision = {kSpark};
    spawner->useOnlyRotationOffset = c.onlyOffset;
    spawner->UseFirePointRotation = c.firePoint;
    spawner->rotationOffset = {0.0f, 0.0f, c.offsetZ};
    spawner->OnParticleCollision(*wall, {{{10.0f, 0.0f}, c.normal, {}}});
    rt::GameObject* copy = Copies("ImpactSpark(Clone)", true).at(0);
    // Both angles are brought into 0 to 360 before the comparison, since the same direction can be
    // written in several ways: -315 + 720 = 405, and the remainder is 45.
    float r = std::fmod(copy->transform().rotation() + 720.0f, 360.0f);
    float e = std::fmod(c.expected + 720.0f, 360.0f);
    EXPECT_NEAR(r, e, 1e-3f);
}

// Zero degrees means facing up, so a normal's angle is lowered by 90. The right wall's normal (-1,
// 0) points at 180 and gives 90. From (10, 0) to the effect the direction is (-10, 10), at 135,
// which gives 45 and overrides the offset of 90.
INSTANTIATE_TEST_SUITE_P(
    Table, ImpactRotations,
    ::testing::Values(RotationCase{"OnlyTheOffsetIsExactlyIt", true, false, 90.0f, {1.0f, 0.0f}, 90.0f},
                      RotationCase{"AZeroOffsetFacesAwayFromAFloor", true, false, 0.0f, {0.0f, 1.0f}, 0.0f},
                      RotationCase{"AZeroOffsetFacesAwayFromARightWall", true, false, 0.0f, {-1.0f, 0.0f}, 90.0f},
                      RotationCase{"AnOffsetTurnsFurtherFromTheSurface", false, false, 30.0f, {0.0f, 1.0f}, 30.0f},
                      // The effect stands at (0, 10): from (10, 0) up-left.
                      RotationCase{"TheFirePointWins", true, true, 90.0f, {0.0f, 1.0f}, 45.0f}),
    [](const ::testing::TestParamInfo<RotationCase>& i) { return std::string(i.param.name); });

TEST_F(ImpactTest, UnknownTemplatesAreSkippedAndTheSettingsKeepTheirLimits) {
    spawner->EffectsOnCollision = {"Prefabs/Test/Nothing", kDust};
    // Both values lie outside their limits: a cap of 0 is raised to 1, and a negative delay
    // becomes 0.
    spawner->MaxSpawnsPerCollisionCall = 0;
    spawner->DestroyTimeDelay = -3.0f;
    spawner->OnValidate();
    EXPECT_EQ(spawner->MaxSpawnsPerCollisionCall, 1);
    EXPECT_EQ(spawner->DestroyTimeDelay, 0.0f);
    // The unknown template comes first in the list and must not use up the cap of one; otherwise
    // no dust copy would appear.
    spawner->OnParticleCollision(*wall, Floor(3));
    EXPECT_EQ(spawner->ActiveCount(), 1u);
    EXPECT_EQ(Copies("ImpactDust(Clone)", true).size(), 1u);
}

TEST_F(ImpactTest, WithoutPoolingCopiesAreMadeAndDestroyedAfterTheDelay) {
    // Without the pool the copies still count as active until their delay of one second has
    // passed, so the count has to be kept in both modes.
    spawner->UsePooling = false;
    spawner->EffectsOnCollision = {kSpark};
    spawner->OnParticleCollision(*wall, Floor(2));
    EXPECT_EQ(spawner->ActiveCount(), 2u);
    Run(1.2f);
    EXPECT_EQ(spawner->ActiveCount(), 0u);
}

TEST_F(ImpactTest, DestroyingTheEffectDestroysItsPlacedAndIdleCopies) {
    spawner->EffectsOnCollision = {kSpark};
    spawner->OnParticleCollision(*wall, Floor(2));
    Run(1.1f);  // both idle
    spawner->OnParticleCollision(*wall, Floor(3));  // two reused, one new: 3 placed
    ASSERT_EQ(spawner->ActiveCount(), 3u);
    // Half a second is less than the delay, so the three copies are still placed when the effect
    // goes.
    Run(0.5f);
    rt::GameObject* root = ParticleImpactSpawner::PoolRoot();
    // This destroy is queued, so a frame has to run before the result can be checked.
    scene.destroy(effect);
    runner.frame(kParticleImpactsFrame);
    EXPECT_TRUE(Copies("ImpactSpark(Clone)", true).empty());
    EXPECT_TRUE(Copies("ImpactSpark(Clone)", false).empty());
    // The parent is shared by spawners, so one that goes away may remove its own copies but not
    // the parent.
    EXPECT_EQ(ParticleImpactSpawner::PoolRoot(), root) << "the shared parent stays";
}

TEST_F(ImpactTest, SwitchingTheEffectOffReturnsItsPlacedCopiesAtOnce) {
    spawner->EffectsOnCollision = {kSpark};
    spawner->OnParticleCollision(*wall, Floor(2));
    ASSERT_EQ(Copies("ImpactSpark(Clone)", true).size(), 2u);
    // The timed return runs on the effect and stops with it. Unless the disabling returns the
    // copies itself, they would stay visible with nothing left to take them back.
    effect->setActive(false);  // its return routines end with it
    EXPECT_TRUE(Copies("ImpactSpark(Clone)", true).empty()) << "no copy left placed for good";
    EXPECT_EQ(spawner->IdleCount(kSpark), 2u);
    effect->setActive(true);
    spawner->OnParticleCollision(*wall, Floor(2));
    EXPECT_EQ(Copies("ImpactSpark(Clone)", true).size(), 2u);
    EXPECT_TRUE(Copies("ImpactSpark(Clone)", false).empty()) << "the returned copies are reused";
}

TEST_F(ImpactTest, DestroyingTheMainEffectAfterItsFirstReport) {
    spawner->DestoyMainEffect = true;
    spawner->OnParticleCollision(*wall, Floor(1));
    // The effect outlasts the copies' delay of one second: it must still be found after 1.3 s and
    // be gone by 1.6 s.
    Run(1.3f);
    EXPECT_NE(scene.find("Rain"), nullptr);
    Run(0.3f);
    EXPECT_EQ(scene.find("Rain"), nullptr);
}

}  // namespace
}  // namespace game
