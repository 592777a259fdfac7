// A headless boss room per shield-gated boss on a 0.02 s step: the boss from its tower template,
// woken as the room entry wakes it, fights a player who stands near it. Without shield charges it
// casts its skill and hurts the player, and no object is made during the fight (every projectile
// comes from the pools made with the boss); with charges it stands idle until they are gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/game_object.h"

#include "platform/path/path_finder.h"
#include "shield_boss_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

struct RoomCase {
    const char* name;
    std::function<BossMonsterAction*(ShieldBossWorld&, OtherWorldBossMonsterInfo**, int charges)> make;
};
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

template <class Action>
BossMonsterAction* Make(ShieldBossWorld& w, OtherWorldBossMonsterInfo** shield, int charges) {
    auto b = w.AddShieldBoss<Action>({-4.0f, 0.0f});
    if (!b.action) return nullptr;
    b.info->targetObj = nullptr;
    b.action->mulMoveSpeed = 0.85f;
    if (charges > 0) *shield = w.GiveShield(b, charges);
    return b.action;
}

// The boss's projectiles and hazards in the scene (every "Enemy..." object at the top or under
// "Effects"; the hit effects and damage numbers of the fight belong to other pools).
int ProjectileCount(ShieldBossWorld& w) {
    int n = 0;
    auto count = [&n](const std::vector<rt::GameObject*>& objs) {
        for (rt::GameObject* o : objs)
            if (o->name().rfind("Enemy", 0) == 0) ++n;
    };
    count(w.world.scene.roots());
    if (rt::GameObject* effects = w.world.scene.findIncludingInactive("Effects")) count(effects->children());
    return n;
}

class ShieldBossRoom : public ::testing::TestWithParam<RoomCase> {
protected:
    void SetUp() override {
        w.world.SetHealth(10'000'000, 10'000'000);
        rt::PathFinder& finder = rt::PathFinder::of(w.world.scene);
        finder.graph().configure({.center = {0.0f, 0.0f}, .width = 30, .depth = 30});
        finder.scan();
    }
    void Wake(BossMonsterAction& action) {
        w.PlacePlayer({2.0f, 0.5f});
        action.SetMonsterAction(true);
        action.specialMonsterFirstPatternOn = true;
        action.SetPattern(true);
    }
    ShieldBossWorld w;
};

TEST_P(ShieldBossRoom, CastsItsSkillHurtsThePlayerAndMakesNoObject) {
    OtherWorldBossMonsterInfo* shield = nullptr;
    BossMonsterAction* action = GetParam().make(w, &shield, 0);
    ASSERT_NE(action, nullptr);
    Wake(*action);
    w.world.runner.frames(1, 0.02f);
    const int projectiles = ProjectileCount(w);
    ASSERT_GT(projectiles, 0) << "the pools are made with the boss";
    bool cast = false;
    const std::int64_t hp = w.PlayerHp();
    for (int frame = 0; frame < 50 * 30 && !(cast && !action->skillOn && w.PlayerHp() < hp); ++frame) {
        w.PlacePlayer({2.0f, 0.5f});
        w.world.runner.frames(1, 0.02f);
        cast = cast || action->skillOn;
    }
    EXPECT_TRUE(cast) << "the skill once the player had been near long enough";
    EXPECT_LT(w.PlayerHp(), hp) << "the player was hurt";
    EXPECT_EQ(ProjectileCount(w), projectiles) << "no projectile made during the fight";
}

TEST_P(ShieldBossRoom, StandsIdleWhileItsShieldHoldsAndFightsOnceItBreaks) {
    OtherWorldBossMonsterInfo* shield = nullptr;
    BossMonsterAction* action = GetParam().make(w, &shield, 4);
    ASSERT_NE(action, nullptr);
    ASSERT_NE(shield, nullptr);
    Wake(*action);
    bool acted = false;
    for (int frame = 0; frame < 50 * 12; ++frame) {
        w.PlacePlayer({2.0f, 0.5f});
        w.world.runner.frames(1, 0.02f);
        acted = acted || action->skillOn || action->attackOn || action->pathRequestCount > 0;
    }
    EXPECT_FALSE(acted) << "no approach, swing or skill while charges are left";
    shield->shieldCount = 0;
    for (int frame = 0; frame < 30 && !acted; ++frame) {
        w.PlacePlayer({2.0f, 0.5f});
        w.world.runner.frames(1, 0.02f);
        acted = action->skillOn || action->attackOn || action->pathRequestCount > 0;
    }
    EXPECT_TRUE(acted) << "it acts within a tick of the last charge breaking";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShieldBossRoom,
    ::testing::Values(RoomCase{"dark knight", Make<DarkKnightMonsterAction>}, RoomCase{"ice wizard", Make<IceWizardMonsterAction>},
                      RoomCase{"storm mage", Make<StormMageMonsterAction>}, RoomCase{"red hood axe", Make<RedHoodAxeMonsterAction>},
                      RoomCase{"unknown being", Make<UnknownBeingMonsterAction>}),
    test_support::CaseName{});

}  // namespace
}  // namespace game::test
