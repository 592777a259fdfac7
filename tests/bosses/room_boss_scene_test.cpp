// A headless boss room per room-taking tower boss on a 0.02 s step: the boss from its template,
// woken as the room entry wakes it, fights a player who stands still until it has used its
// skill; the player is hurt, no portal is made during the fight, and the portals are gone once
// the boss takes its skill out of play.
#include <gtest/gtest.h>

#include <functional>

#include "bosses/enemy_portal_lazer.h"
#include "platform/core/scene.h"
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

class RoomBossRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomBossRoom, TheBossComesUsesItsSkillAndHurtsThePlayer) {
    RoomBossWorld w;
    w.OpenBossRoom();
    BossMonsterAction* action = GetParam().make(w);
    ASSERT_NE(action, nullptr);
    w.WakeInRoom(*action);
    const std::size_t portals = w.world.scene.findObjectsOfType<EnemyPortalLazer>(true).size();

    const TowerBossWorld::RoomFight fight = w.FightStandingPlayer(*action, 50 * 60);
    EXPECT_TRUE(fight.cast) << "the skill once the player had been in range long enough";
    EXPECT_LT(w.PlayerHp(), fight.hpBefore) << "the player was hurt";
    EXPECT_EQ(w.world.scene.findObjectsOfType<EnemyPortalLazer>(true).size(), portals) << "no portal made in the fight";
    action->DisableSkill();
    EXPECT_EQ(GetParam().objectsOut(*action), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoomBossRoom,
    ::testing::Values(RoomCase{"necromancer", MakeRoomBoss<NecromancerMonsterAction>, [](BossMonsterAction&) { return 0; }},
                      RoomCase{"guide of death", MakeRoomBoss<GuideOfDeathMonsterAction>,
                               [](BossMonsterAction& a) {
                                   return ActiveCount(static_cast<GuideOfDeathMonsterAction&>(a).portalLazerObjs);
                               }},
                      RoomCase{"octopus", MakeRoomBoss<OctopusMonsterAction>, [](BossMonsterAction&) { return 0; }}),
    test_support::CaseName{});

}  // namespace
}  // namespace game::test
