// A headless boss room per signature boss on a 0.02 s step: the boss from its template, woken as
// the room entry wakes it, fights a player who stands still until it has used its skill; the
// player is hurt, no object is made during the fight, and the skill's objects are gone once the
// boss takes its skill out of play.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/scene.h"
#include "platform/path/path_finder.h"
#include "signature_boss_test_world.h"
#include "support/case_name.h"

namespace game::test {
namespace {

struct RoomCase {
    const char* name;
    std::function<BossMonsterAction*(SignatureWorld&)> make;
    // The skill's objects still out (pools; 0 for the crayfish's bullets and the knight's blade).
    std::function<int(BossMonsterAction&)> objectsOut;
    // The objects of the boss's projectile kind in the scene, active or not.
    std::function<std::size_t(rt::Scene&)> projectiles;
};
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

int Active(const SpecialProjectilePool& pool) {
    int n = 0;
    for (int i = 0; i < pool.Size(); ++i)
        if (pool.At(i) && pool.At(i)->activeSelf()) ++n;
    return n;
}

template <class Action>
BossMonsterAction* Make(SignatureWorld& w) {
    auto b = w.AddBoss<Action>({-4.0f, 0.0f});
    if (!b.action) return nullptr;
    b.info->targetObj = nullptr;
    b.action->mulMoveSpeed = 0.85f;
    return b.action;
}

class SignatureBossRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(SignatureBossRoom, TheBossComesUsesItsSkillAndHurtsThePlayer) {
    SignatureWorld w;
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
    const std::size_t objects = GetParam().projectiles(w.world.scene);

    bool cast = false;
    const std::int64_t hp = w.PlayerHp();
    for (int frame = 0; frame < 50 * 40 && !(cast && !action->skillOn && w.PlayerHp() < hp); ++frame) {
        w.PlacePlayer({3.0f, 0.5f});
        w.world.runner.frames(1, 0.02f);
        cast = cast || action->skillOn;
    }
    EXPECT_TRUE(cast) << "the skill once the player had been in range long enough";
    EXPECT_LT(w.PlayerHp(), hp) << "the player was hurt";
    EXPECT_EQ(GetParam().projectiles(w.world.scene), objects) << "no projectile made during the fight";
    action->DisableSkill();
    EXPECT_EQ(GetParam().objectsOut(*action), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SignatureBossRoom,
    ::testing::Values(
        RoomCase{"angel of death", Make<AngelOfDeathMonsterAction>,
                 [](BossMonsterAction& a) {
                     auto& x = static_cast<AngelOfDeathMonsterAction&>(a);
                     return Active(x.ilusionObjs) + Active(x.magicMissiles);
                 },
                 [](rt::Scene& s) {
                     return s.findObjectsOfType<EnemyIlusionAngelOfDeath>(true).size() +
                            s.findObjectsOfType<EnemyMagicMissileWithDirec>(true).size();
                 }},
        RoomCase{"crayfish", Make<CrayfishMonsterAction>, [](BossMonsterAction&) { return 0; },
                 [](rt::Scene&) { return std::size_t{0}; }},
        RoomCase{"ghost warrior", Make<GhostWarriorMonsterAction>,
                 [](BossMonsterAction& a) { return Active(static_cast<GhostWarriorMonsterAction&>(a).excaliburObjs); },
                 [](rt::Scene& s) { return s.findObjectsOfType<EnemyExcalibur>(true).size(); }},
        RoomCase{"green hammer", Make<GreenHammerMonsterAction>,
                 [](BossMonsterAction& a) { return Active(static_cast<GreenHammerMonsterAction&>(a).spikeGroundObjs); },
                 [](rt::Scene& s) { return s.findObjectsOfType<EnemySpikeAndBurn>(true).size(); }},
        RoomCase{"skeleton knight", Make<SkeletonKnightMonsterAction>,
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
