// A headless boss room per signature boss on a 0.02 s step: the boss from its template, woken as
// the room entry wakes it, fights a player who stands still until it has used its skill; the
// player is hurt, no object is made during the fight, and the skill's objects are gone once the
// boss takes its skill out of play.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/scene.h"
#include "signature_boss_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

struct BossSceneRoomCase {
    const char* name;
    std::function<BossMonsterAction*(SignatureWorld&)> make;
    // The skill's objects still out (pools; 0 for the crayfish's bullets and the knight's blade).
    std::function<int(BossMonsterAction&)> objectsOut;
    // The objects of the boss's projectile kind in the scene, active or not.
    std::function<std::size_t(rt::Scene&)> projectiles;
};
void PrintTo(const BossSceneRoomCase& c, std::ostream* os) { *os << c.name; }

class SignatureBossRoom : public ::testing::TestWithParam<BossSceneRoomCase> {};

TEST_P(SignatureBossRoom, TheBossComesUsesItsSkillAndHurtsThePlayer) {
    SignatureWorld w;
    w.OpenBossRoom();
    BossMonsterAction* action = GetParam().make(w);
    ASSERT_NE(action, nullptr);
    w.WakeInRoom(*action);
    const std::size_t objects = GetParam().projectiles(w.world.scene);

    const TowerBossWorld::RoomFight fight = w.FightStandingPlayer(*action, 50 * 40);
    EXPECT_TRUE(fight.cast) << "the skill once the player had been in range long enough";
    EXPECT_LT(w.PlayerHp(), fight.hpBefore) << "the player was hurt";
    EXPECT_EQ(GetParam().projectiles(w.world.scene), objects) << "no projectile made during the fight";
    action->DisableSkill();
    EXPECT_EQ(GetParam().objectsOut(*action), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SignatureBossRoom,
    ::testing::Values(
        BossSceneRoomCase{"angel of death", MakeRoomBoss<AngelOfDeathMonsterAction>,
                 [](BossMonsterAction& a) {
                     auto& x = static_cast<AngelOfDeathMonsterAction&>(a);
                     return ActiveCount(x.ilusionObjs) + ActiveCount(x.magicMissiles);
                 },
                 [](rt::Scene& s) {
                     return s.findObjectsOfType<EnemyIlusionAngelOfDeath>(true).size() +
                            s.findObjectsOfType<EnemyMagicMissileWithDirec>(true).size();
                 }},
        BossSceneRoomCase{"crayfish", MakeRoomBoss<CrayfishMonsterAction>, [](BossMonsterAction&) { return 0; },
                 [](rt::Scene&) { return std::size_t{0}; }},
        BossSceneRoomCase{"ghost warrior", MakeRoomBoss<GhostWarriorMonsterAction>,
                 [](BossMonsterAction& a) { return ActiveCount(static_cast<GhostWarriorMonsterAction&>(a).excaliburObjs); },
                 [](rt::Scene& s) { return s.findObjectsOfType<EnemyExcalibur>(true).size(); }},
        BossSceneRoomCase{"green hammer", MakeRoomBoss<GreenHammerMonsterAction>,
                 [](BossMonsterAction& a) { return ActiveCount(static_cast<GreenHammerMonsterAction&>(a).spikeGroundObjs); },
                 [](rt::Scene& s) { return s.findObjectsOfType<EnemySpikeAndBurn>(true).size(); }},
        BossSceneRoomCase{"skeleton knight", MakeRoomBoss<SkeletonKnightMonsterAction>,
                 [](BossMonsterAction& a) {
                     EnemyIceSlash* blade = static_cast<SkeletonKnightMonsterAction&>(a).enemyIceSlash.get();
                     return blade && blade->Burning() ? 1 : 0;
                 },
                 [](rt::Scene& s) { return s.findObjectsOfType<EnemyIceSlash>(true).size(); }}),
    test_support::CaseName{});

TEST(SignatureBossTemplates, EachBossCarriesItsPartsAndFullPools) {
    SignatureWorld w;
    auto angel = w.AddBoss<AngelOfDeathMonsterAction>({40.0f, 0.0f});
    EXPECT_EQ(angel.action->ilusionObjs.Size(), 5);
    EXPECT_EQ(angel.action->magicMissiles.Size(), 42);
    EXPECT_NE(angel.action->illusionSound, nullptr);
    EXPECT_NE(angel.action->rainSound, nullptr);
    auto crayfish = w.AddBoss<CrayfishMonsterAction>({50.0f, 0.0f});
    EXPECT_NE(crayfish.action->skillPosTf, nullptr);
    EXPECT_NE(crayfish.action->shotSound, nullptr);
    auto ghost = w.AddBoss<GhostWarriorMonsterAction>({60.0f, 0.0f});
    EXPECT_EQ(ghost.action->excaliburObjs.Size(), 3);
    EXPECT_NE(ghost.action->hitBoxTf, nullptr);
    auto hammer = w.AddBoss<GreenHammerMonsterAction>({70.0f, 0.0f});
    EXPECT_EQ(hammer.action->spikeGroundNum, 3);
    auto knight = w.AddBoss<SkeletonKnightMonsterAction>({80.0f, 0.0f});
    EXPECT_NE(knight.action->enemyIceSlash.get(), nullptr);
    for (BossMonsterAction* a : std::initializer_list<BossMonsterAction*>{angel.action, crayfish.action, ghost.action,
                                                                         hammer.action, knight.action}) {
        EXPECT_EQ(a->gameObject().getComponents<BossMonsterAction>().size(), 1u);
        EXPECT_NE(a->gameObject().find("AttackBox"), nullptr);
    }
    // A destroyed boss takes its pools with it.
    const std::size_t before = w.world.scene.objectCount();
    w.world.scene.destroy(angel.obj);
    w.world.runner.frames(1, 0.02f);
    EXPECT_LE(w.world.scene.objectCount() + 47, before);
}

}  // namespace
}  // namespace game::test
