// The Christmas boss's state in the boss scene: its name, a death that records nothing of its
// own and keeps the stored stone chance, a death cut short by deactivation finished once; and
// the event monster's death in the monster scene.
#include <gtest/gtest.h>

#include <string>

#include "../boss_monster_info_world.h"
#include "bosses/event/christmas_boss_monster_info.h"
#include "bosses/event/christmas_drops.h"
#include "bosses/event/christmas_monster_info.h"
#include "support/case_name.h"

namespace game::test {
namespace {

ChristmasBossMonsterInfo& PlaceChristmas(BossInfoWorld& w, int difficulty = 0) {
    // The floor keeps one more clear-condition monster, so that no kill here clears it.
    w.mw.w.stage->UpTargetClearCondition(0, 1);
    ChristmasBossMonsterInfo& b = w.Place<ChristmasBossMonsterInfo>(0, difficulty, false, 100);
    return b;
}

TEST(ChristmasBoss, ItsBarReadsChristmasBoss) {
    BossInfoWorld w;
    ChristmasBossMonsterInfo& boss = PlaceChristmas(w);
    EXPECT_EQ(boss.bossName, "Christmas Boss");
}

TEST(ChristmasBoss, ItsKillRecordsNothingOfItsOwn) {
    BossInfoWorld w;
    rt::SecurePrefs::setInt(MonsterInfo::KilledMonsterKey, 7);
    ChristmasBossMonsterInfo& boss = PlaceChristmas(w);
    w.Kill(boss);
    w.RunSeconds(2.2f);
    EXPECT_EQ(rt::SecurePrefs::getInt(MonsterInfo::KilledMonsterKey, 0), 7) << "KilledMonster unchanged";
    EXPECT_FALSE(rt::SecurePrefs::hasKey(BossMonsterInfo::LastClearTowerBossKey));
    EXPECT_EQ(w.log.Count("title "), 0);
    EXPECT_EQ(w.log.Count("tutorial "), 0);
    EXPECT_EQ(w.log.Count("chatter "), 0);
    EXPECT_EQ(w.mw.w.stage->clearConditionMonNum, 1) << "counted towards the clear condition";
    EXPECT_FALSE(w.Listed(boss.gameObject()));
    EXPECT_EQ(w.log.Count("vibrate"), 1);
    EXPECT_FALSE(boss.deathRoutineIng);
}

TEST(ChristmasBoss, OnDifficultyThreeItsKillStoresTheStoneChanceOnce) {
    BossInfoWorld w;
    ChristmasBossMonsterInfo& boss = PlaceChristmas(w, 3);
    boss.itemDrop = true;
    boss.nowTowerStatus.type = 0;
    w.mw.w.stage->tower.difficult = 3;
    w.Kill(boss);
    // Every draw 0.5: no stone at q = 42 (B 1.4), so the kill stores 30.
    EXPECT_EQ(rt::SecurePrefs::getInt(kChristmasStoneKey, -1), 30);
    EXPECT_EQ(w.log.Count("title "), 0);
    boss.DeadMonster();
    EXPECT_EQ(rt::SecurePrefs::getInt(kChristmasStoneKey, -1), 30) << "a second death does nothing";
    // The death ends before the scene does (the probe's log goes first).
    w.RunSeconds(2.2f);
}

TEST(ChristmasBoss, BelowDifficultyThreeTheStoneChanceIsLeftAlone) {
    BossInfoWorld w;
    rt::SecurePrefs::setInt(kChristmasStoneKey, 55);
    ChristmasBossMonsterInfo& boss = PlaceChristmas(w, 2);
    boss.itemDrop = true;
    w.mw.w.stage->tower.difficult = 2;
    w.Kill(boss);
    EXPECT_EQ(rt::SecurePrefs::getInt(kChristmasStoneKey, -1), 55);
    w.RunSeconds(2.2f);
}

class ChristmasBossCutShort : public ::testing::TestWithParam<CutShortCase> {};

TEST_P(ChristmasBossCutShort, FinishesTheRoomOnce) {
    const CutShortCase& c = GetParam();
    BossInfoWorld w;
    ChristmasBossMonsterInfo& boss = PlaceChristmas(w);
    w.KillAndCutShort(boss, c.cutFrame, c.stageEnding, 3.0f);
    EXPECT_EQ(w.mw.w.stage->clearConditionMonNum, c.clearLeft);
    EXPECT_EQ(w.Listed(boss.gameObject()), c.listed);
    EXPECT_FALSE(boss.deathRoutineIng);
    boss.gameObject().setActive(true);
    boss.gameObject().setActive(false);
    EXPECT_EQ(w.mw.w.stage->clearConditionMonNum, c.clearLeft) << "switched on and off again it counts nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, ChristmasBossCutShort, ::testing::ValuesIn(kRoomFinishingCuts), test_support::CaseName{});

// --- The event monster ---

TEST(ChristmasMonster, WithoutItemsItGivesNothingButDies) {
    MonsterWorld mw;
    auto* m = mw.AddMonster<ChristmasMonsterInfo>(0, 100);
    mw.SetUp(*m, 5, 0, false, false);
    m->haveExps = rt::BigInt(3);
    const rt::BigInt before = mw.w.player->GetNowExp();
    MonsterWorld::PlayerHit(*m, 1000);
    EXPECT_FALSE(m->isAlive);
    EXPECT_EQ(mw.w.player->GetNowExp(), before) << "not even experience";
    mw.RunSeconds(2.0f);
    EXPECT_FALSE(m->gameObject().activeSelf()) << "it dies as a monster does";
}

TEST(ChristmasMonster, ASecondDeathGivesNothingMore) {
    MonsterWorld mw;
    auto* m = mw.AddMonster<ChristmasMonsterInfo>(0, 100);
    mw.SetUp(*m, 5, 0, false, true);
    m->haveExps = rt::BigInt(3);
    const rt::BigInt before = mw.w.player->GetNowExp();
    MonsterWorld::PlayerHit(*m, 1000);
    const rt::BigInt once = mw.w.player->GetNowExp();
    EXPECT_GT(once, before);
    m->DeadMonster();
    EXPECT_EQ(mw.w.player->GetNowExp(), once);
}

}  // namespace
}  // namespace game::test
