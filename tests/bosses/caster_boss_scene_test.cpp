// A headless boss room per caster boss on a 0.02 s step: the boss from its template, woken as the
// room entry wakes it, fights a player who stands still until it has cast its skill; the player
// is hurt by its pooled hazards or fireballs and no pool entry is left over once it is switched
// off with the player dead.
#include <gtest/gtest.h>

#include <functional>

#include "caster_boss_test_world.h"
#include "platform/path/path_finder.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Runs one scenario for each row of the table: the row's make function builds its boss through
// Make and hands back the action to drive and the pool to watch. The test then wakes the boss,
// steps the world until the skill has come and gone and the player has lost health, and calls
// DisableSkill to empty the pool. Both pointers refer to objects living in the test's CasterWorld,
// so they must not outlive it.
struct RoomCase {
    const char* name;
    std::function<bool(CasterWorld&, BossMonsterAction*&, SpecialProjectilePool*&)> make;
};
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

// Fills action and pool only when it returns true; on false both stay null and the test stops at
// its assertion. PoolOf has to return a reference to a member of the action, because the address
// of its result is kept.
template <class Action, class PoolOf>
bool Make(CasterWorld& w, BossMonsterAction*& action, SpecialProjectilePool*& pool, PoolOf poolOf) {
    auto b = w.AddCaster<Action>({-4.0f, 0.0f});
    if (!b.action) return false;
    b.info->targetObj = nullptr;
    b.action->mulMoveSpeed = 0.85f;
    action = b.action;
    pool = &poolOf(*b.action);
    return true;
}

class CasterBossRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(CasterBossRoom, TheBossComesCastsItsSkillAndHurtsThePlayer) {
    CasterWorld w;
    w.world.SetHealth(10'000'000, 10'000'000);
    rt::PathFinder& finder = rt::PathFinder::of(w.world.scene);
    finder.graph().configure({.center = {0.0f, 0.0f}, .width = 30, .depth = 30});
    finder.scan();
    BossMonsterAction* action = nullptr;
    SpecialProjectilePool* pool = nullptr;
    ASSERT_TRUE(GetParam().make(w, action, pool));
    w.PlacePlayer({3.0f, 0.5f});
    action->SetMonsterAction(true);
    action->specialMonsterFirstPatternOn = true;
    action->SetPattern(true);

    bool cast = false, used = false;
    const std::int64_t hp = w.PlayerHp();
    // At 0.02 s a frame the cap of 50 * 25 = 1250 frames is 25 s. The loop leaves early only when
    // a cast was seen, that cast has ended, and the player has lost health.
    for (int frame = 0; frame < 50 * 25 && !(cast && !action->skillOn && w.PlayerHp() < hp); ++frame) {
        w.PlacePlayer({3.0f, 0.5f});
        w.world.runner.frames(1, 0.02f);
        cast = cast || action->skillOn;
        // Latched on each frame, since an entry that comes out and is switched off again would be
        // missed by a single look after the loop.
        for (int i = 0; i < pool->Size(); ++i) used = used || pool->At(i)->activeSelf();
    }
    EXPECT_TRUE(cast) << "the skill once the player had been in range long enough";
    EXPECT_TRUE(used) << "its hazards or fireballs came out";
    EXPECT_LT(w.PlayerHp(), hp) << "the player was hurt";
    action->DisableSkill();
    for (int i = 0; i < pool->Size(); ++i) EXPECT_FALSE(pool->At(i)->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CasterBossRoom,
    ::testing::Values(
        RoomCase{"dark woman",
                 [](CasterWorld& w, BossMonsterAction*& a, SpecialProjectilePool*& p) {
                     // The explicit reference return type matters: without it the lambda would
                     // return by value and Make could not take the pool's address.
                     return Make<DarkWomanMonsterAction>(w, a, p, [](DarkWomanMonsterAction& x) -> SpecialProjectilePool& { return x.spikeGroundObjs; });
                 }},
        RoomCase{"fire wizard",
                 [](CasterWorld& w, BossMonsterAction*& a, SpecialProjectilePool*& p) {
                     return Make<FireWizardMonsterAction>(w, a, p, [](FireWizardMonsterAction& x) -> SpecialProjectilePool& { return x.fireBallObjs; });
                 }},
        RoomCase{"druid",
                 [](CasterWorld& w, BossMonsterAction*& a, SpecialProjectilePool*& p) {
                     return Make<DruidMonsterAction>(w, a, p, [](DruidMonsterAction& x) -> SpecialProjectilePool& { return x.greenLazerObjs; });
                 }},
        RoomCase{"fire witch",
                 [](CasterWorld& w, BossMonsterAction*& a, SpecialProjectilePool*& p) {
                     return Make<FireWitchMonsterAction>(w, a, p, [](FireWitchMonsterAction& x) -> SpecialProjectilePool& { return x.fireExplosionObjs; });
                 }},
        RoomCase{"warlock",
                 [](CasterWorld& w, BossMonsterAction*& a, SpecialProjectilePool*& p) {
                     return Make<WarlockMonsterAction>(w, a, p, [](WarlockMonsterAction& x) -> SpecialProjectilePool& { return x.fireBallObjs; });
                 }}),
    test_support::CaseName{});

}  // namespace
}  // namespace game::test
