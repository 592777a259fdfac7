// The small components pooled effects carry: switching off after their play time in game or real
// time (one fresh wait per activation), and depth from height (with a "Pivot" child).
#include <gtest/gtest.h>

#include "effects/auto_disable_with_real_time.h"
#include "effects/auto_disable_with_time.h"
#include "effects/pos_z_order.h"
#include "effects/pos_z_order_one_time.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "support/case_name.h"

namespace game {
namespace {

constexpr float kEffectLifetimeFrame = 1.0f / 60.0f;

class EffectLifetime : public ::testing::Test {
protected:
    // The component under test looks at process-wide time, so the clock starts afresh for each
    // test.
    EffectLifetime() {
        rt::Time::reset();
        rt::Scene::setCurrent(&scene);
    }
    ~EffectLifetime() override {
        // Shut down while the scene is still current. The time scale is restored below because the
        // pause test changes it and a failed check could leave it at 0.
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
    }

    // An active object with the component T (its play time set before its awake).
    template <class T>
    T* Make(float playTime) {
        // The batch holds back the awake until endBatch, so the component already finds its play
        // time then. Set after the batch, the 0 of the first test would come too late to be
        // replaced by 1.
        scene.beginBatch();
        rt::GameObject* obj = scene.createObject("Effect");
        T* c = obj->addComponent<T>();
        c->playTime = playTime;
        scene.endBatch();
        return c;
    }

    // Frames of 1/60 s, real time, for about `seconds`.
    void Run(float seconds) { runner.frames(static_cast<int>(seconds * 60.0f + 0.5f), kEffectLifetimeFrame); }

    rt::Scene scene;
    // Declared after the scene it refers to.
    rt::Runner runner{scene};
};

TEST_F(EffectLifetime, PlayTimeZeroOnTheTemplateMeansOneSecond) {
    AutoDisableWithTime* game = Make<AutoDisableWithTime>(0.0f);
    AutoDisableWithRealTime* real = Make<AutoDisableWithRealTime>(0.0f);
    EXPECT_FLOAT_EQ(game->playTime, 1.0f);
    EXPECT_FLOAT_EQ(real->playTime, 1.0f);
    // 57 frames, just short of the second. The next 6 frames bring it to 63, or 1.05 s, so the
    // switch-off is pinned down to within 0.1 s.
    Run(0.95f);
    EXPECT_TRUE(game->gameObject().activeSelf());
    EXPECT_TRUE(real->gameObject().activeSelf());
    // preferEnd tells an effect that ran out from one that was switched off from outside, so it
    // must stay false while the wait is running.
    EXPECT_FALSE(game->preferEnd);
    Run(0.1f);
    EXPECT_FALSE(game->gameObject().activeSelf());
    EXPECT_FALSE(real->gameObject().activeSelf());
    EXPECT_TRUE(game->preferEnd) << "it switched itself off";
    EXPECT_TRUE(real->preferEnd);
}

TEST_F(EffectLifetime, SwitchedOffEarlyAndOnAgainWaitsAFullPlayTime) {
    AutoDisableWithTime* c = Make<AutoDisableWithTime>(2.0f);
    Run(0.5f);
    c->gameObject().setActive(false);  // its pool takes it back early
    Run(0.1f);
    c->gameObject().setActive(true);
    // The object was switched off from outside, so this flag is still false after the new
    // activation.
    EXPECT_FALSE(c->preferEnd);
    Run(1.95f);
    EXPECT_TRUE(c->gameObject().activeSelf()) << "the first wait would have ended 0.45 s ago";
    // 2.05 s since the second activation: the full play time is counted from there, without the
    // 0.5 s played before.
    Run(0.1f);
    EXPECT_FALSE(c->gameObject().activeSelf());
}

TEST_F(EffectLifetime, RealTimeEndsDuringAPauseGameTimeWaitsForTheGame) {
    AutoDisableWithTime* game = Make<AutoDisableWithTime>(1.0f);
    AutoDisableWithRealTime* real = Make<AutoDisableWithRealTime>(1.0f);
    Run(0.4f);
    rt::Time::setTimeScale(0.0f);
    Run(1.0f);
    EXPECT_FALSE(real->gameObject().activeSelf()) << "one real second has passed";
    EXPECT_TRUE(game->gameObject().activeSelf()) << "game time stood still";
    rt::Time::setTimeScale(1.0f);
    Run(0.55f);
    EXPECT_TRUE(game->gameObject().activeSelf()) << "0.6 s of its time were left";
    Run(0.1f);
    EXPECT_FALSE(game->gameObject().activeSelf());
}

struct DepthCase {
    const char* name;
    bool everyFrame;  // PosZOrder, else PosZOrderOneTime
    bool pivot;
    // The depth is the height times kZPerY. With the pivot the height is 3 + 2 x (-0.5) = 2,
    // giving 0.0002; without it the object's own y of 3 gives 0.0003.
    float z;
};

// EffectLifetime is already a gtest fixture, so the parameter is added through WithParamInterface.
class DepthFromHeight : public EffectLifetime, public ::testing::WithParamInterface<DepthCase> {};

// A character at y = 3 with scale y 2 and, where it has one, a "Pivot" at local y -0.5.
TEST_P(DepthFromHeight, SortsByThePivotsHeight) {
    const DepthCase& c = GetParam();
    scene.beginBatch();
    rt::GameObject* obj = scene.createObject("Character");
    obj->transform().setPosition({1.5f, 3.0f});
    obj->transform().setLocalScale({2.0f, 2.0f});
    // The local offset is scaled by the parent, so -0.5 lowers the sorting height by a whole unit.
    if (c.pivot) scene.createObject("Pivot", obj)->transform().setLocalPosition({0.0f, -0.5f});
    if (c.everyFrame) obj->addComponent<PosZOrder>();
    else obj->addComponent<PosZOrderOneTime>();
    scene.endBatch();
    if (!c.everyFrame) {
        EXPECT_FLOAT_EQ(obj->transform().z(), 0.0f) << "not written before the next frame";
    }
    runner.frames(2, kEffectLifetimeFrame);
    // The tolerance must stay far below 0.0001, the depth of one unit of height, or a wrong pivot
    // would pass.
    EXPECT_NEAR(obj->transform().z(), c.z, 1e-7f);
    EXPECT_EQ(obj->transform().position(), (rt::Vec2{1.5f, 3.0f})) << "x and y are kept";

    obj->transform().setPosition({1.5f, 1.0f});
    runner.frames(1, kEffectLifetimeFrame);
    // The object drops from y 3 to y 1 and its pivot drops with it, so both cases lose two units:
    // 0.0002 becomes 0 and 0.0003 becomes 0.0001.
    const float moved = c.z - 2.0f * PosZOrder::kZPerY;
    if (c.everyFrame) {
        EXPECT_NEAR(obj->transform().z(), moved, 1e-7f) << "rewritten every frame";
    } else {
        EXPECT_NEAR(obj->transform().z(), c.z, 1e-7f) << "kept until sorted again";
        // Sorting by hand takes effect at once, with no frame in between.
        obj->getComponent<PosZOrderOneTime>()->ApplySorting();
        EXPECT_NEAR(obj->transform().z(), moved, 1e-7f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DepthFromHeight,
                         ::testing::Values(DepthCase{"Every frame with a pivot", true, true, 0.0002f},
                                           DepthCase{"Every frame without a pivot", true, false, 0.0003f},
                                           DepthCase{"Once with a pivot", false, true, 0.0002f},
                                           DepthCase{"Once without a pivot", false, false, 0.0003f}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
