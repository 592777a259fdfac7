// The bonus boss's state: its name on the bar, a death that records nothing of its own, and a
// death cut short by deactivation at each step, with recording titles, tutorial, chatter and
// vibration.
#include <gtest/gtest.h>

#include <string>

#include "boss_monster_info_world.h"
#include "bosses/bonus_monster_info.h"
#include "support/case_name.h"

namespace game::test {
namespace {

BonusMonsterInfo& PlaceBonus(BossInfoWorld& w) {
    // The floor keeps one more clear-condition monster, so that no kill here clears it.
    w.mw.w.stage->UpTargetClearCondition(0, 1);
    BonusMonsterInfo& b = w.Place<BonusMonsterInfo>(0, 0, false, 100);
    w.manager->RegisterQuestMonster(&b.gameObject(), BossInfoWorld::kRoom);
    return b;
}

bool InQuests(const BossInfoWorld& w, const rt::GameObject& obj) {
    return w.manager->GetQuestMonsterPositions().contains(obj.instanceId());
}

int CountLines(const BossInfoWorld& w, const char* prefix) {
    int n = 0;
    for (const std::string& l : *w.log.lines)
        if (l.find(prefix) != std::string::npos) ++n;
    return n;
}

TEST(BonusBoss, ItsBarReadsBonusBoss) {
    BossInfoWorld w;
    BonusMonsterInfo& boss = PlaceBonus(w);
    EXPECT_EQ(boss.bossName, "Bonus Boss");
    EXPECT_EQ(boss.bossName, StageManager::StageText("BonusBoss"));
}

TEST(BonusBoss, ItsKillRecordsNothingOfItsOwn) {
    BossInfoWorld w;
    rt::SecurePrefs::setInt(MonsterInfo::KilledMonsterKey, 7);
    BonusMonsterInfo& boss = PlaceBonus(w);
    w.Kill(boss);
    w.RunSeconds(4.0f);
    EXPECT_EQ(rt::SecurePrefs::getInt(MonsterInfo::KilledMonsterKey, 0), 7) << "KilledMonster unchanged";
    EXPECT_FALSE(rt::SecurePrefs::hasKey(BossMonsterInfo::LastClearTowerBossKey));
    EXPECT_EQ(CountLines(w, "title "), 0);
    EXPECT_EQ(CountLines(w, "tutorial "), 0);
    EXPECT_EQ(CountLines(w, "chatter "), 0);
    EXPECT_EQ(w.mw.w.stage->clearConditionMonNum, 1) << "counted towards the clear condition";
    EXPECT_FALSE(w.Listed(boss.gameObject()));
    EXPECT_FALSE(InQuests(w, boss.gameObject())) << "out of the quest registry";
    EXPECT_EQ(w.log.Count("vibrate"), 1);
    EXPECT_FALSE(boss.deathRoutineIng);
}

class BonusBossCutShort : public ::testing::TestWithParam<CutShortCase> {};

TEST_P(BonusBossCutShort, LeavesTheQuestsAndCountsTheClearOnce) {
    const CutShortCase& c = GetParam();
    BossInfoWorld w;
    BonusMonsterInfo& boss = PlaceBonus(w);
    w.KillAndCutShort(boss, c.cutFrame, c.stageEnding, 4.0f);
    EXPECT_EQ(w.mw.w.stage->clearConditionMonNum, c.clearLeft);
    EXPECT_EQ(w.Listed(boss.gameObject()), c.listed);
    EXPECT_FALSE(InQuests(w, boss.gameObject()));
    EXPECT_EQ(rt::SecurePrefs::getInt(MonsterInfo::KilledMonsterKey, 0), 0);
    EXPECT_FALSE(boss.deathRoutineIng);
    // Switched on and off again, the dead boss counts nothing more.
    boss.gameObject().setActive(true);
    boss.gameObject().setActive(false);
    EXPECT_EQ(w.mw.w.stage->clearConditionMonNum, c.clearLeft);
}

INSTANTIATE_TEST_SUITE_P(Table, BonusBossCutShort, ::testing::ValuesIn(kRoomFinishingCuts), test_support::CaseName{});

}  // namespace
}  // namespace game::test
