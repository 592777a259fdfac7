// A boss's death against the game clock: the three steps in their order (signals, registry,
// room, clear condition, kill count, defeat counter, titles, tutorial cues, record, toasts,
// vibration), the titles a kill earns, the kill timer, a death cut short at each step (counted
// once), and the clear record with its announcement.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "boss_monster_info_world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "settings/environment_set.h"
#include "skills/skill_manager.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Lines = std::vector<std::string>;

// An other-world boss (name number 3) on the same layer.
class OtherWorldBoss : public BossMonsterInfo {
public:
    // This number is the only difference from a plain boss. The clear record table relies on it: a
    // kill that stores 38 for a plain lord leaves the record at 0 for this class.
    int OtherBossNameNum() const override { return 3; }
};

// The floor keeps one more clear-condition monster, so that no kill here clears it.
void KeepFloorOpen(BossInfoWorld& w) { w.mw.w.stage->UpTargetClearCondition(0, 1); }

// Hell's last tower can unlock the skeleton knight: the highest level of a cleared Hell.
void HellCleared(BossInfoWorld& w) {
    // The level goes both into the stored key and into the stage's live field, because the stage
    // already exists here and a reader of either one must see 204. Call this before the kill,
    // since the skeleton knight is decided during the death.
    rt::SecurePrefs::setInt(StageManager::HighLevelKey, 204);
    w.mw.w.stage->highLevel = 204;
}

// ---------------------------------------------------------------- the three steps

struct TimelineCase {
    const char* name;
    // Towers and difficulties count from 0: tower 12 is the thirteenth, counted under
    // BossDialogue_Tower13_Defeat, and difficulty 2 is Hell.
    int tower;
    int difficulty;
    bool lord;
    // Each line starts with the game seconds since the killing blow. The whole list is compared at
    // once, so an extra, missing or swapped line fails the case.
    Lines expected;
};
// GoogleTest finds PrintTo by argument lookup and uses it to show the parameter of a failed case;
// without it the struct would be printed as raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

class BossDeathTimeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(BossDeathTimeline, RunsItsStepsInOrderOnTheGameClock) {
    const TimelineCase& c = GetParam();
    BossInfoWorld w;
    KeepFloorOpen(w);
    HellCleared(w);
    BossMonsterInfo& boss = w.Place(c.tower, c.difficulty, c.lord);
    w.Kill(boss);
    // Eight seconds reach past the last expected lines at 7.0 and leave a second in which a stray
    // late line would still be caught.
    w.RunSeconds(8.0f);
    EXPECT_EQ(*w.log.lines, c.expected);
    EXPECT_TRUE(boss.gameObject().activeSelf()) << "the boss stays in its death pose";
    // The flag has to drop when the routine ends by itself; the cut-short cases ask the same of an
    // interrupted one.
    EXPECT_FALSE(boss.deathRoutineIng);
}

// The cases differ where the kind of boss matters. The first clear of the last tower starts an
// announcement at 2.0, which moves the vibration from 2.0 to 7.0. The other lord and the
// gatekeeper vibrate at 2.0, just before they leave the monster list. In all three the boss is
// unregistered at 0.0 but stays listed until 2.0.
INSTANTIATE_TEST_SUITE_P(
    Table, BossDeathTimeline,
    ::testing::Values(
        TimelineCase{"the last tower's lord falls on Hell for the first time",
                     12,
                     2,
                     true,
                     {"0.0 SetAniDeath", "0.0 chatter TowerLordDefeated(12,2)", "0.0 unregistered",
                      "1.0 chatter TowerLordAuraUp(12,2)", "1.0 ForceSetAniDeath", "1.0 title OnTowerBossDefeatedAny",
                      "1.0 title OnBossDefeatedTimed", "1.0 title OnNormalAttackBossKill", "1.0 title OnNoDamageClear",
                      "1.0 title OnAnyBossKilled", "1.0 title OnDifficultyCleared(2)", "1.0 tutorial 19",
                      "1.0 chatter StrongMonsterKilled", "1.0 tutorial 20", "1.0 death effect shown",
                      "1.0 clear condition left 1", "1.0 KilledMonster 1", "1.0 BossDialogue_Tower13_Defeat 1",
                      "2.0 ForceSetAniDeath", "2.0 unlisted", "2.0 LastClearTowerBoss 38", "2.0 toast(1) ClearAllBoss",
                      "4.5 HaveSkeletonKnight", "7.0 vibrate", "7.0 toast(1) ClearHell"}},
        TimelineCase{"the first tower's lord counts under 01 and vibrates at two seconds",
                     0,
                     0,
                     true,
                     {"0.0 SetAniDeath", "0.0 chatter TowerLordDefeated(0,0)", "0.0 unregistered",
                      "1.0 chatter TowerLordAuraUp(0,0)", "1.0 ForceSetAniDeath", "1.0 title OnTowerBossDefeatedAny",
                      "1.0 title OnBossDefeatedTimed", "1.0 title OnNormalAttackBossKill", "1.0 title OnNoDamageClear",
                      "1.0 title OnAnyBossKilled", "1.0 tutorial 19", "1.0 chatter StrongMonsterKilled",
                      "1.0 tutorial 20", "1.0 death effect shown", "1.0 clear condition left 1", "1.0 KilledMonster 1",
                      "1.0 BossDialogue_Tower01_Defeat 1", "2.0 ForceSetAniDeath", "2.0 vibrate", "2.0 unlisted"}},
        TimelineCase{"a gatekeeper of the last tower raises no lord's signal, counter or record",
                     12,
                     2,
                     false,
                     {"0.0 SetAniDeath", "0.0 unregistered", "1.0 ForceSetAniDeath", "1.0 title OnFirstGateDefeated",
                      "1.0 title OnBossDefeatedTimed", "1.0 title OnNormalAttackBossKill", "1.0 title OnNoDamageClear",
                      "1.0 title OnAnyBossKilled", "1.0 tutorial 19", "1.0 chatter StrongMonsterKilled",
                      "1.0 tutorial 20", "1.0 death effect shown", "1.0 clear condition left 1", "1.0 KilledMonster 1",
                      "2.0 ForceSetAniDeath", "2.0 vibrate", "2.0 unlisted"}}),
    test_support::CaseName{});

// The test runs no time of its own after the blow, so colliders and body must be dealt with at the
// blow itself, not in the steps one and two seconds later.
TEST(BossDeath, SwitchesItsCollidersOffAndStopsItsBody) {
    BossInfoWorld w;
    BossMonsterInfo& boss = w.Place(0, 0, true);
    rt::GameObject& obj = boss.gameObject();
    auto* body = obj.addComponent<rt::CircleCollider2D>();
    auto* box = obj.find(MonsterInfo::kHitBoxName)->addComponent<rt::BoxCollider2D>();
    // The box is added after the boss was placed, so the boss is handed it directly. The circle
    // sits on the boss's own object and the box on its hit box child, and both have to go off.
    boss.hitBoxCol = box;
    auto* rb = obj.addComponent<rt::Rigidbody2D>();
    // With gravity off, the speed comes only from the line below, and a fall cannot upset the
    // exact comparison with zero at the end.
    rb->setGravityScale(0.0f);
    rb->setVelocity({3.0f, 1.0f});
    w.Kill(boss);
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(rb->velocity(), rt::Vec2{});
}

// ---------------------------------------------------------------- what a kill earns

struct KillCase {
    const char* name;
    int tower;
    int difficulty;
    bool lord;
    // May be empty. It runs after the boss is placed, so it can hit the boss as well as change
    // stored values that the death reads later.
    std::function<void(BossInfoWorld&, BossMonsterInfo&)> before;  // before the killing blow
    std::vector<const char*> earned;                          // title calls and cues made
    // The texts match a part of a log line, so a bare name also rules out the call with arguments:
    // OnBossKilledByElement covers OnBossKilledByElement(2).
    std::vector<const char*> notEarned;                       // and not made
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class BossKillTitles : public ::testing::TestWithParam<KillCase> {};

TEST_P(BossKillTitles, RaisesWhatTheFightEarned) {
    const KillCase& c = GetParam();
    BossInfoWorld w;
    KeepFloorOpen(w);
    BossMonsterInfo& boss = w.Place(c.tower, c.difficulty, c.lord);
    // Calling an empty std::function throws, and the cases that pass nullptr leave it empty.
    if (c.before) c.before(w, boss);
    w.Kill(boss);
    // Titles and cues come at 1.0 and the third step at 2.0, so 2.5 s covers them without waiting
    // for the end of a last tower's announcement.
    w.RunSeconds(2.5f);
    for (const char* call : c.earned) EXPECT_EQ(w.log.Count(call), 1) << call;
    for (const char* call : c.notEarned) EXPECT_EQ(w.log.Count(call), 0) << call;
}

// Deals 10 damage as a skill and leaves the killing to Kill. One such hit is enough to cost the
// fight its normal-attack title.
void SkillHit(BossInfoWorld&, BossMonsterInfo& b) {
    b.TakenDamage(rt::BigInt(10), {}, true, false, nullptr, PlayerDamageElement::Normal);
}

// Two titles depend on the place: OnDemonBossDefeated needs a lord above difficulty 5, and
// OnDifficultyCleared needs the lord of tower 12, so (12,6) raises both and (11,2) neither. Two
// others depend on stored values: Tt_FirstGate holds back the first gate title and GetBossItem
// holds back tutorial 20, so both are written before the kill.
INSTANTIATE_TEST_SUITE_P(
    Table, BossKillTitles,
    ::testing::Values(
        KillCase{"a skill hit then normal hits is a kill of the last skill's element",
                 3, 0, true,
                 [](BossInfoWorld& w, BossMonsterInfo& b) {
                     SkillHit(w, b);
                     // The element is set after the skill hit on purpose: the title must carry the
                     // value found at the death, here 2, not one remembered from the hit.
                     SkillManager::LastSkillElementIndex = 2;
                 },
                 {"OnBossKilledByElement(2)"},
                 {"OnNormalAttackBossKill"}},
        KillCase{"a skill hit before any cast is counted as neither",
                 3, 0, true, SkillHit, {"OnAnyBossKilled"}, {"OnBossKilledByElement", "OnNormalAttackBossKill"}},
        KillCase{"a push without damage is no skill hit",
                 3, 0, true,
                 [](BossInfoWorld&, BossMonsterInfo& b) {
                     // A damage of -1 only pushes. If it counted as a skill hit, the element 1 set
                     // below would raise OnBossKilledByElement and the normal-attack title would
                     // be lost.
                     b.TakenDamage(rt::BigInt(-1), {}, true, false, nullptr, PlayerDamageElement::Normal);
                     SkillManager::LastSkillElementIndex = 1;
                 },
                 {"OnNormalAttackBossKill"},
                 {"OnBossKilledByElement"}},
        KillCase{"a player hit on the floor earns no no-damage clear",
                 3, 0, true, [](BossInfoWorld& w, BossMonsterInfo&) { w.mw.w.player->tookDamageThisStage = true; },
                 {"OnAnyBossKilled"}, {"OnNoDamageClear"}},
        KillCase{"a lord above difficulty 5 is a demon boss defeat",
                 4, 6, true, nullptr, {"OnDemonBossDefeated(4,6)", "OnTowerBossDefeatedAny"}, {"OnFirstGateDefeated"}},
        KillCase{"the last tower's lord on difficulty 6 clears the difficulty for the titles",
                 12, 6, true, nullptr, {"OnDemonBossDefeated(12,6)", "OnDifficultyCleared(6)"}, {}},
        KillCase{"another tower's lord clears no difficulty",
                 11, 2, true, nullptr, {"OnTowerBossDefeatedAny"}, {"OnDifficultyCleared", "OnDemonBossDefeated"}},
        KillCase{"a second gatekeeper finds the first gate taken",
                 0, 0, false, [](BossInfoWorld&, BossMonsterInfo&) { rt::SecurePrefs::setBool("Tt_FirstGate", true); },
                 {"OnAnyBossKilled"}, {"OnFirstGateDefeated", "OnTowerBossDefeatedAny"}},
        KillCase{"a player who found a boss item gets no no-legend cue",
                 0, 0, true, [](BossInfoWorld&, BossMonsterInfo&) { rt::SecurePrefs::setInt("GetBossItem", 1); },
                 {"tutorial 19"}, {"tutorial 20"}}),
    test_support::CaseName{});

TEST(BossKillTitles, WithoutATitleManagerTheRestOfTheDeathRuns) {
    BossInfoWorld w;
    KeepFloorOpen(w);
    BossMonsterInfo& boss = w.Place(12, 2, true);
    w.mw.w.scene.destroy(w.titles);
    // One frame lets the destruction take effect, so that the boss dies with no title manager
    // present.
    w.mw.Frames(1);
    w.Kill(boss);
    w.RunSeconds(2.5f);
    EXPECT_EQ(w.log.Count("title"), 0);
    // The cue belongs to the second step and the record to the third. Both must still appear,
    // which shows that the missing manager skips only its own calls.
    EXPECT_EQ(w.log.Count("tutorial 19"), 1);
    EXPECT_EQ(w.log.Count("LastClearTowerBoss 38"), 1);
}

// ---------------------------------------------------------------- the kill timer

struct TimerCase {
    const char* name;
    std::optional<double> armedAt;  // game time of the set-up; none: never armed
    float fightSeconds;             // from the set-up to the killing blow
    // One second more than the fight, because the length is taken at the second step of the death,
    // 1.0 s after the blow: a fight of 3.5 s is reported as 4.5, one of 20 s as 21.
    std::vector<float> reported;    // seconds reported to the titles
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class BossKillTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(BossKillTimer, ReportsTheFightsLength) {
    const TimerCase& c = GetParam();
    BossInfoWorld w;
    KeepFloorOpen(w);
    // The clock must be moved before Place, because placing the boss arms its timer at the current
    // game time. Time 0 is a real start, so the unarmed state needs a value of its own,
    // kNoEngagement.
    if (c.armedAt) rt::Time::state().time = *c.armedAt;
    BossMonsterInfo& boss = w.Place(0, 0, true);
    // Place has armed the timer already, so the unarmed case has to take that back.
    if (!c.armedAt) boss.bossEngagementStartTime = BossMonsterInfo::kNoEngagement;
    w.mw.RunSeconds(c.fightSeconds);
    w.Kill(boss);
    w.RunSeconds(2.5f);
    // A wrong count ends the test here, before the loop below could index past the end of the
    // reported times.
    ASSERT_EQ(w.titles->timedSeconds.size(), c.reported.size());
    for (std::size_t i = 0; i < c.reported.size(); ++i) EXPECT_NEAR(w.titles->timedSeconds[i], c.reported[i], 0.05f);
    EXPECT_EQ(boss.bossEngagementStartTime, BossMonsterInfo::kNoEngagement) << "used once";
    // The stored flag is expected only for a reported time of at most 5 s: 4.5 sets it, 21 does
    // not. The empty check comes first because an unarmed boss has no first element to read.
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_BossFast5", 0), !c.reported.empty() && c.reported[0] <= 5.0f ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BossKillTimer,
                         ::testing::Values(TimerCase{"a boss armed at game time 0 counts", 0.0, 3.5f, {4.5f}},
                                           TimerCase{"a boss armed later counts its own fight", 30.0, 20.0f, {21.0f}},
                                           TimerCase{"a boss never armed reports nothing", std::nullopt, 4.0f, {}}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- a death cut short

struct CutCase {
    const char* name;
    int cutFrame;  // frames after the killing blow
    bool stageEnding;
    // After the cut and 8 s more:
    bool listed;
    // The floor starts at 2, one for the boss and one from KeepFloorOpen. A counted death brings
    // it to 1; a cut while the stage ends leaves it at 2.
    int clearLeft;
    std::vector<const char*> toasts;  // "Stage" keys, in order
    bool skeleton;
    // Titles are not made up after a cut: they appear only if the death got as far as its second
    // step at 1.0.
    bool titles;  // the second step's titles were raised
    int vibrations;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class BossDeathCutShort : public ::testing::TestWithParam<CutCase> {};

TEST_P(BossDeathCutShort, FinishesTheBookkeepingOnce) {
    const CutCase& c = GetParam();
    BossInfoWorld w;
    KeepFloorOpen(w);
    HellCleared(w);
    BossMonsterInfo& boss = w.Place(12, 2, true);
    w.KillAndCutShort(boss, c.cutFrame, c.stageEnding, 8.0f);

    EXPECT_EQ(w.Listed(boss.gameObject()), c.listed);
    EXPECT_EQ(w.mw.w.stage->clearConditionMonNum, c.clearLeft);
    EXPECT_EQ(rt::SecurePrefs::getInt(MonsterInfo::KilledMonsterKey, 0), 1) << "counted once";
    // 38 is 12 + 13 * 2, for tower 12 on difficulty 2. An uninterrupted death stores it at 2.0, so
    // in the cases cut before that the value shows that the cut itself saved the record.
    EXPECT_EQ(rt::SecurePrefs::getInt(BossMonsterInfo::LastClearTowerBossKey, 0), 38);
    std::vector<std::string> toasts;
    for (const auto* m : w.BossToasts()) {
        EXPECT_EQ(m->type, 1);
        toasts.push_back(BossInfoWorld::ToastKey(m->text));
    }
    // The expected keys are turned into strings first, since comparing const char* values would
    // compare addresses instead of texts.
    EXPECT_EQ(toasts, std::vector<std::string>(c.toasts.begin(), c.toasts.end()));
    // Ownership is stored as a marker value, so the test compares with that marker rather than
    // with 1. An absent key reads as 0.
    EXPECT_EQ(rt::SecurePrefs::getInt(InAppPurchaseManager::HaveSkeletonKnightKey, 0) ==
                  InAppPurchaseManager::skeletonKnightOwnedMarker,
              c.skeleton);
    EXPECT_EQ(w.log.Count("title OnAnyBossKilled"), c.titles ? 1 : 0);
    EXPECT_EQ(w.log.Count("vibrate"), c.vibrations);
    EXPECT_FALSE(boss.deathRoutineIng);

    // Switched on and off again, the dead boss counts nothing more.
    boss.gameObject().setActive(true);
    boss.gameObject().setActive(false);
    EXPECT_EQ(rt::SecurePrefs::getInt(MonsterInfo::KilledMonsterKey, 0), 1);
    EXPECT_EQ(w.BossToasts().size(), c.toasts.size());
}

// What a cut leaves depends on the step it hits. Before 2.0 the record, the knight and the
// ClearHell toast are made up at once, without ClearAllBoss or a vibration. During the
// announcement ClearAllBoss has been shown, and neither the knight due at 4.5 nor the toast due at
// 7.0 follows. Frame 480 comes after the routine, so the cut adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, BossDeathCutShort,
    ::testing::Values(
        CutCase{"in the first second", 30, false, false, 1, {"ClearHell"}, true, false, 0},
        CutCase{"in the first second while the stage ends", 30, true, true, 2, {"ClearHell"}, true, false, 0},
        CutCase{"in the second second", 90, false, false, 1, {"ClearHell"}, true, true, 0},
        CutCase{"during the announcement", 150, false, false, 1, {"ClearAllBoss"}, false, true, 0},
        CutCase{"after the routine", 480, false, false, 1, {"ClearAllBoss", "ClearHell"}, true, true, 1}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the clear record

struct RecordCase {
    const char* name;
    int tower;
    int difficulty;
    bool lord;
    bool otherWorldBoss;  // a boss with a name number
    bool inOtherWorld;
    // A 0 here is a value really stored under the key. A key that does not exist behaves
    // differently and has its own test, BossFirstClearRecord.
    int stored;  // "LastClearTowerBoss" before
    bool vibrationOn;
    int after;
    std::vector<const char*> toasts;
    bool skeleton;
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class BossClearRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(BossClearRecord, RaisesTheRecordAndAnnouncesTheFirstClearOfTheLastTower) {
    const RecordCase& c = GetParam();
    BossInfoWorld w;
    KeepFloorOpen(w);
    HellCleared(w);
    rt::SecurePrefs::setInt(BossMonsterInfo::LastClearTowerBossKey, c.stored);
    rt::SecurePrefs::setInt(EnvironmentSet::VibrationKey, c.vibrationOn ? 1 : 0);
    // Both branches give a BossMonsterInfo reference, so the rest of the test runs alike for
    // either class.
    BossMonsterInfo& boss = c.otherWorldBoss ? static_cast<BossMonsterInfo&>(w.Place<OtherWorldBoss>(c.tower, c.difficulty, c.lord))
                                             : w.Place(c.tower, c.difficulty, c.lord);
    // Set after Place and before Kill, so the boss is set up as usual and only its death sees the
    // other world.
    w.mw.w.stage->nowStatusInOtherWorld = c.inOtherWorld;
    w.Kill(boss);
    w.RunSeconds(8.0f);

    EXPECT_EQ(rt::SecurePrefs::getInt(BossMonsterInfo::LastClearTowerBossKey, 0), c.after);
    std::vector<std::string> toasts;
    for (const auto* m : w.BossToasts()) {
        EXPECT_EQ(m->type, 1);
        toasts.push_back(BossInfoWorld::ToastKey(m->text));
    }
    EXPECT_EQ(toasts, std::vector<std::string>(c.toasts.begin(), c.toasts.end()));
    // This reads the shop's live field, while the cut-short test reads the stored key; together
    // they hold the two in step.
    EXPECT_EQ(w.mw.w.shop->haveSkeletonKnight, c.skeleton);
    EXPECT_EQ(w.log.Count("vibrate"), c.vibrationOn ? 1 : 0) << "after the announcement, or at two seconds";
}

// The record is tower + 13 * difficulty: tower 3 on Hell gives 3 + 26 = 29, tower 12 on difficulty
// 6 gives 12 + 78 = 90. It only rises, so 25 does not replace 38, and an equal value brings no
// second announcement. No lower clear is required first: Transcendence goes from 0 straight to 64.
// Every case has Hell's highest level, yet only the announced Hell clear gives the knight.
INSTANTIATE_TEST_SUITE_P(
    Table, BossClearRecord,
    ::testing::Values(
        RecordCase{"the last tower on Hell first", 12, 2, true, false, false, 0, true, 38, {"ClearAllBoss", "ClearHell"}, true},
        RecordCase{"the last tower on Normal first", 12, 0, true, false, false, 0, true, 12, {"ClearAllBoss", "ClearNormal"}, false},
        RecordCase{"the last tower on Nightmare first", 12, 1, true, false, false, 12, true, 25, {"ClearAllBoss", "ClearNightmare"}, false},
        RecordCase{"the last tower on Challenge first", 12, 3, true, false, false, 38, true, 51, {"ClearAllBoss", "ClearChallenge"}, false},
        RecordCase{"the last tower on Transcendence first", 12, 4, true, false, false, 0, true, 64, {"ClearAllBoss", "ClearTranscendence"}, false},
        RecordCase{"the last tower on Hero first", 12, 5, true, false, false, 0, true, 77, {"ClearAllBoss", "ClearHero"}, false},
        RecordCase{"the last tower above Hero raises the record quietly", 12, 6, true, false, false, 77, true, 90, {}, false},
        RecordCase{"a clear already recorded changes nothing", 12, 2, true, false, false, 38, true, 38, {}, false},
        RecordCase{"a higher record stays", 12, 1, true, false, false, 38, true, 38, {}, false},
        RecordCase{"another tower raises without an announcement", 3, 2, true, false, false, 0, true, 29, {}, false},
        RecordCase{"a gatekeeper of the last tower records nothing", 12, 2, false, false, false, 0, true, 0, {}, false},
        RecordCase{"inside an other world nothing is recorded", 12, 2, true, false, true, 0, true, 0, {}, false},
        RecordCase{"an other-world boss records nothing", 12, 2, true, true, false, 0, true, 0, {}, false},
        RecordCase{"vibration switched off", 12, 0, true, false, false, 0, false, 12, {"ClearAllBoss", "ClearNormal"}, false}),
    test_support::CaseName{});

// Without any record yet, the first tower's lord on Normal (value 0) is recorded too; before that
// an absent key stayed absent, as if no lord had fallen.
struct FirstRecordCase {
    const char* name;
    int tower;
    bool lord;
    bool recorded;
    int after;
};
void PrintTo(const FirstRecordCase& c, std::ostream* os) { *os << c.name; }

class BossFirstClearRecord : public ::testing::TestWithParam<FirstRecordCase> {};

TEST_P(BossFirstClearRecord, AnAbsentRecordTakesEvenTheFirstLord) {
    const FirstRecordCase& c = GetParam();
    BossInfoWorld w;
    KeepFloorOpen(w);
    // The case means nothing if the fixture has already written the key, so the test stops here in
    // that event.
    ASSERT_FALSE(rt::SecurePrefs::hasKey(BossMonsterInfo::LastClearTowerBossKey));
    w.Kill(w.Place(c.tower, 0, c.lord));
    w.RunSeconds(8.0f);
    EXPECT_EQ(rt::SecurePrefs::hasKey(BossMonsterInfo::LastClearTowerBossKey), c.recorded);
    // The default of -1 can't be a record, so it tells an absent key from the stored 0 of the
    // first tower's lord.
    EXPECT_EQ(rt::SecurePrefs::getInt(BossMonsterInfo::LastClearTowerBossKey, -1), c.after);
}

INSTANTIATE_TEST_SUITE_P(Table, BossFirstClearRecord,
                         ::testing::Values(FirstRecordCase{"the first tower's lord stores 0", 0, true, true, 0},
                                           FirstRecordCase{"the second tower's lord stores 1", 1, true, true, 1},
                                           FirstRecordCase{"a gatekeeper stores nothing", 0, false, false, -1}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game::test
