/*
 * Checks that the object pool hands out released clones of a scene template before it makes new
 * ones, and that it copes with clones destroyed behind its back. Both tests make a local scene
 * current before spawning and set the current scene back to null at the end, so no pointer to a
 * dead scene stays behind.
 */
#include <gtest/gtest.h>

#include "platform/core/pool.h"
#include "platform/core/runner.h"
#include "platform/core/time.h"

namespace {

TEST(ObjectPool, ReusesFirstInactiveUnreservedObjectElseMakesOneUnderParent) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Scene::setCurrent(&scene);
    rt::Scene::registerTemplate("Prefabs/Test/Ball", [](rt::GameObject&) {});
    auto* parent = scene.createObject("Effects");
    rt::ObjectPool pool("Prefabs/Test/Ball", parent);

    auto* a = pool.spawn();
    auto* b = pool.spawn();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(a->name(), "Ball(Clone)");
    EXPECT_EQ(pool.size(), 2u);

    rt::ObjectPool::release(a);
    EXPECT_EQ(pool.spawn(), a) << "a released object is reused";
    rt::ObjectPool::release(a);
    pool.setReserved(a, true);
    auto* c = pool.spawn();
    EXPECT_NE(c, a) << "a reserved object is skipped";
    EXPECT_EQ(pool.size(), 3u);
    // Active are b and c; a is released and reserved, yet still counts towards the size of 3.
    EXPECT_EQ(pool.activeCount(), 2u);

    pool.deactivateAll();
    EXPECT_EQ(pool.activeCount(), 0u);
    // The four are the parent plus a, b and c.
    EXPECT_EQ(scene.objectCount(), 4u) << "pooled objects are deactivated, never destroyed";
    rt::Scene::setCurrent(nullptr);
}

TEST(ObjectPool, ForgetsObjectsDestroyedFromOutside) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Scene::setCurrent(&scene);
    rt::Runner runner(scene);
    rt::Scene::registerTemplate("Prefabs/Test/Coin", [](rt::GameObject&) {});
    rt::ObjectPool pool("Prefabs/Test/Coin", nullptr);
    auto* a = pool.spawn();
    scene.destroy(a);
    // Destruction takes effect at the end of a frame, so one must pass before the pool can find a
    // gone and count only b.
    runner.frame(0.016f);
    auto* b = pool.spawn();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.size(), 1u);
    rt::Scene::setCurrent(nullptr);
}

}  // namespace
