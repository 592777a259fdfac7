// The fire projectiles against the real player in the headless scene, with the physics' own
// contacts and queries: an orb and a bind bolt launched from 6 units away strike the player's hit
// box, a crystal dropped on the player's feet finds it, and the real damage entry takes them.
#include <gtest/gtest.h>

#include <string>

#include "demonrealm/bosses/real_tower_fire_bind_projectile.h"
#include "demonrealm/bosses/real_tower_fire_crystal.h"
#include "demonrealm/bosses/real_tower_fire_orb.h"
#include "fire_projectile_test_world.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "player/char_controller.h"

namespace game::test {
namespace {

// The point the projectiles aim at (known once an orb has been made).
rt::Vec2 Pivot() { return RealTowerFireOrb::pTf->transform().position(); }

TEST(FireProjectilesScene, AnOrbFliesIntoThePlayerAndExplodes) {
    FireWorld w;
    w.hits.forward = true;
    auto* orb = w.Spawn<RealTowerFireOrb>(RealTowerFireOrb::kTemplatePath);
    orb->transform().setPosition(Pivot() + rt::Vec2{6.0f, 0.0f});
    orb->Launch(rt::BigInt(50), nullptr, {-1.0f, 0.0f}, 10.0f, 4.0f, 3.0f, 20.0f, 800.0f);
    w.RunSeconds(1.0f);
    ASSERT_EQ(w.hits.Count("player 50 "), 1) << "struck once, flight and blast together";
    EXPECT_LT(w.mw.w.player->GetCurHP(), 1000);
    EXPECT_TRUE(orb->exploding);
    w.RunSeconds(1.0f);
    EXPECT_TRUE(orb->IsInactive());
}

TEST(FireProjectilesScene, ABindBoltRootsAndBurnsThePlayer) {
    FireWorld w;
    w.hits.forward = true;
    w.Spawn<RealTowerFireOrb>(RealTowerFireOrb::kTemplatePath);
    auto* bolt = w.Spawn<RealTowerFireBindProjectile>(RealTowerFireBindProjectile::kTemplatePath);
    bolt->Launch(rt::BigInt(50), nullptr, Pivot() + rt::Vec2{6.0f, 0.0f}, {-1.0f, 0.0f}, 9.0f, 3.0f, 20.0f, 600.0f, 4.0f, 0.1f, 3,
                 1.0f, 1.0f, 0, nullptr);
    w.RunSeconds(1.0f);
    ASSERT_EQ(w.hits.Count("player 50 "), 1);
    EXPECT_TRUE(w.mw.w.controller->GetFrozenIng()) << "rooted";
    EXPECT_TRUE(RealTowerFireBindProjectile::activeBindEffectObj);
    w.RunSeconds(3.2f);
    EXPECT_EQ(w.hits.Count("player 100 "), 3) << "three burn ticks of 10 % of 1,000";
    EXPECT_LT(w.mw.w.player->GetCurHP(), 1000 - 50);
}

TEST(FireProjectilesScene, ACrystalDroppedOnThePlayersFeetFindsItsHitBox) {
    FireWorld w;
    w.hits.forward = true;
    auto* crystal = w.Spawn<RealTowerFireCrystal>(RealTowerFireCrystal::kTemplatePath);
    const rt::Vec2 feet = w.mw.w.playerObj->transform().position();
    crystal->ShowReady(feet + rt::Vec2{0.0f, 3.0f}, 0.0f, 1.0f, 0);
    crystal->StartDrop(rt::BigInt(70), feet, 0.9f, 0.3f, 0.2f, 1.45f, 1800.0f, nullptr);
    w.RunSeconds(0.8f);
    EXPECT_EQ(w.hits.Count("player 70 "), 1);
    EXPECT_LT(w.mw.w.player->GetCurHP(), 1000);
}

}  // namespace
}  // namespace game::test
