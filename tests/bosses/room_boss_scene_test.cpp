// A headless boss room per room-taking tower boss on a 0.02 s step: the boss from its template,
// woken as the room entry wakes it, fights a player who stands still until it has used its
// skill; the player is hurt, no portal is made during the fight, and the portals are gone once
// the boss takes its skill out of play.
#include <gtest/gtest.h>

#include <functional>

#include "bosses/enemy_portal_lazer.h"
#include "platform/core/scene.h"
#include "platform/path/path_finder.h"
#include "room_boss_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

struct RoomCase {
    const char* name;
    std::function<BossMonsterAction*(RoomBossWorld&)> make;
    std::function<int(BossMonsterAction&)> objectsOut;
};
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

template <class Action>
BossMonsterAction* Make(RoomBossWorld& w) {
    auto b = w.AddBoss<Action>({-4.0f, 0.0f});
    if (!b.action) return nullptr;
    b.info->targetObj = nullptr;
    b.action->mulMoveSpeed = 0.85f;
    return b.action;
}

class RoomBossRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomBossRoom, TheBossComesUsesItsSkillAndHurtsThePlayer) {
    RoomBossWorld w;
    w.world.SetHealth(10'000'000, 10'000'000);
    rt::PathFinder& finder = rt::PathFinder::of(w.world.scene);
    finder.graph().configure({.center = {0.0f, 0.0f}, .width = 30, .depth = 30});
    finder.scan();
    BossMonsterAction* action = GetParam().make(w);
    ASSERT_NE(action, nullptr);
    w.PlacePlayer({3.0f, 0.5f});
    action->SetMonsterAction(true);
    action->specialMonsterFirstPatternOn = true;
    action->SetPattern(true);
    w.world.runner.frames(2, 0.02f);
    const std::size_t portals = w.world.scene.findObjectsOfType<EnemyPortalLazer>(true).size();

    bool cast = false;
    const std::int64_t hp = w.PlayerHp();
    for (int frame = 0; frame < 50 * 60 && !(cast && !action->skillOn && w.PlayerHp() < hp); ++frame) {
        w.PlacePlayer({3.0f, 0.5f});
        w.world.runner.frames(1, 0.02f);
        cast = cast || action->skillOn;
    }
    EXPECT_TRUE(cast) << "the skill once the player had been in range long enough";
    EXPECT_LT(w.PlayerHp(), hp) << "the player was hurt";
    EXPECT_EQ(w.world.scene.findObjectsOfType<EnemyPortalLazer>(true).size(), portals) << "no portal made in the fight";
    action->DisableSkill();
    EXPECT_EQ(GetParam().objectsOut(*action), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoomBossRoom,
    ::testing::Values(RoomCase{"necromancer", Make<NecromancerMonsterAction>, [](BossMonsterAction&) { return 0; }},
                      RoomCase{"guide of death", Make<GuideOfDeathMonsterAction>,
                               [](BossMonsterAction& a) {
                                   return ActiveCount(static_cast<GuideOfDeathMonsterAction&>(a).portalLazerObjs);
                               }},
                      RoomCase{"octopus", Make<OctopusMonsterAction>, [](BossMonsterAction&) { return 0; }}),
    test_support::CaseName{});

}  // namespace
}  // namespace game::test
