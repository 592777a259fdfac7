// The dark lord from its real template in the boss scene: the half-second pattern choice (bands,
// skill gates, dash limits, the whirl guard, phase changes due), the hit entry (phase steps and
// signals, void hits, the cap by phase, the dodge), the rune damage by phase, the skill
// patterns' pool use and guards, the death with the kill counter and the costume unlock, and a
// boss taken again from its pool after a deactivation in the middle of a phase change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "../../bosses/boss_monster_info_world.h"
#include "../other_world_boss_fixture.h"
#include "otherworld/darklord/dark_lord_monster_action.h"
#include "otherworld/darklord/dark_lord_monster_info.h"
#include "otherworld/darklord/dark_lord_projectiles.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "shops/in_app_purchase_manager.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Action = DarkLordMonsterAction;
using Info = DarkLordMonsterInfo;

// One million points make shares easy to read: a hit of 10,000 is one percent of the boss's
// health.
constexpr std::int64_t kMax = 1'000'000;

// The boss placed in its room as the other world's placement does (world 7, difficulty 2).
struct Lord : OtherWorldBossFixture<Info, Action> {
    explicit Lord(BossInfoWorld& w)
        : OtherWorldBossFixture(w, &RegisterDarkLordTemplate, "Prefabs/Monster/OtherBoss0700", 7, 2, kMax,
                                "LordTarget") {}
    // The target r units to the right of the boss's transform.
    void TargetAt(float r) { target->transform().setPosition(obj->transform().position() + rt::Vec2{r, 0.0f}); }
    // Writes the health directly and so passes by the hit entry: no phase step, signal or cap
    // happens until the next PlayerHit.
    void Hp(double share) { info->curHP = rt::BigInt::fromDouble(static_cast<double>(kMax) * share); }
    double HpShare() const { return info->curHP.toDouble() / static_cast<double>(kMax); }
    int ActiveIn(const std::vector<rt::Ref<rt::GameObject>>& pool) const {
        int n = 0;
        // Empty references count as inactive, so a pool that is not fully filled can still be
        // counted.
        for (const auto& r : pool) n += r.get() && r.get()->activeSelf() ? 1 : 0;
        return n;
    }
    // One pattern choice with every skill gate open (delayCnt 30) and `rolls` queued.
    const char* DecideWithGatesOpen(const std::vector<int>& rolls) {
        action->delayCnt = 30;
        for (int r : rolls) w.mw.w.random.pushInt(r);
        return action->DecideOnce();
    }
};

// Rolls are drawn in the order given. Unlike DecideWithGatesOpen, this leaves delayCnt alone, so
// the tables can test a closed gate.
void Queue(BossInfoWorld& w, const std::vector<int>& rolls) {
    for (int r : rolls) w.mw.w.random.pushInt(r);
}

// The other-world boss phase signals raised while it lives, by their difficulty.
struct PhaseSignalLog {
    PhaseSignalLog()
        : id(NpcChatterSignals::SubscribeBossSignals([this](std::string_view s, const NpcChatterBossSignal& a) {
              if (s == NpcChatterSignals::kOtherBossPhaseChanged) seen.push_back(a.difficulty);
          })) {}
    // The subscribed lambda holds this object's address, so the subscription has to end before the
    // object does.
    ~PhaseSignalLog() { NpcChatterSignals::UnsubscribeBossSignals(id); }
    // A copy would share the id and unsubscribe it a second time, while the lambda kept writing to
    // the first object.
    PhaseSignalLog(const PhaseSignalLog&) = delete;
    PhaseSignalLog& operator=(const PhaseSignalLog&) = delete;

    // Declared before id, because members are built in this order and the subscription that fills
    // id captures this. The list must exist by the time a signal can arrive.
    std::vector<int> seen;
    int id;
};

// ---------------------------------------------------------------- the pattern choice

struct ChoiceCase {
    const char* name;
    float r;
    int phase;
    // The phase the action last played. -1 means the entrance is still due, a value below phase
    // means a change is due, and a value above it leads straight to a dash.
    int savedPhase;
    int delayCnt;
    bool whirlOn;
    // Holds exactly the draws the choice makes, in order. An empty list claims that the choice is
    // made without any roll.
    std::vector<int> rolls;
    const char* started;  // nullptr: nothing
    // Rows that leave this out use 14. The row at distance 17 raises it to 20 and then walks
    // without a roll, although phase 2 otherwise rolls at that distance.
    float scanDist = 14.0f;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class DarkLordChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DarkLordChoice, StartsTheRoutineOfTheTables) {
    const ChoiceCase& c = GetParam();
    BossInfoWorld w;
    Lord lord(w);
    lord.TargetAt(c.r);
    lord.info->nowPhase = c.phase;
    lord.action->saveNowPhase = c.savedPhase;
    lord.action->delayCnt = c.delayCnt;
    lord.action->whirlBallOn = c.whirlOn;
    lord.action->scanDist = c.scanDist;
    Queue(w, c.rolls);
    const char* got = lord.action->DecideOnce();
    // A null result is turned into a word on both sides, so a failure shows a readable name.
    EXPECT_STREQ(got ? got : "none", c.started ? c.started : "none");
    // A leftover roll means the choice took a shorter path than the row describes, even if it
    // happened to end in the expected routine.
    EXPECT_EQ(w.mw.w.random.remaining(), 0u) << "every queued roll was drawn";
    // A walk without a path ends at once; every other routine is still running.
    if (c.started && std::string(c.started) != Action::kMoveRoutine) {
        EXPECT_TRUE(lord.action->isRoutineRunning(c.started));
    }
}

// Many rows sit on either side of a limit. Near the boss, roll 4 with delayCnt 9 walks after one
// draw, but with delayCnt 10 it goes on to a second roll, where 7 throws spears and 8 swings. At
// distance 15.9 a phase 0 boss still casts, while at 16 even delayCnt 30 opens no skill and only
// the dash roll is left.
INSTANTIATE_TEST_SUITE_P(
    Table, DarkLordChoice,
    ::testing::Values(
        ChoiceCase{"near below gate 5 walks", 3.0f, 0, 0, 4, false, {}, Action::kMoveRoutine},
        ChoiceCase{"near inside the reach swings", 2.0f, 0, 0, 4, false, {}, Action::kAttackRoutine},
        ChoiceCase{"near roll 3 at gate 5 casts many balls", 3.0f, 0, 0, 5, false, {3, 44}, Action::kManyBall},
        ChoiceCase{"near roll 4 below gate 10 walks", 3.0f, 0, 0, 9, false, {4}, Action::kMoveRoutine},
        ChoiceCase{"near second roll 7 at gate 10 throws spears", 3.0f, 0, 0, 10, false, {4, 7, 15}, Action::kThrowSpear},
        ChoiceCase{"near second roll 8 swings", 2.0f, 0, 0, 10, false, {4, 8}, Action::kAttackRoutine},
        ChoiceCase{"near phase 2 roll 65 long swords", 3.0f, 2, 2, 5, false, {0, 65}, Action::kDoubleLongSwords},
        ChoiceCase{"near phase 2 roll 9 whirl ball", 3.0f, 2, 2, 5, false, {0, 9}, Action::kWhirlBall},
        ChoiceCase{"near phase 1 guarded whirl becomes spears", 3.0f, 1, 1, 5, true, {0, 14}, Action::kThrowSpear},
        ChoiceCase{"middle gate 6 closed at 5", 8.0f, 0, 0, 5, false, {}, Action::kMoveRoutine},
        ChoiceCase{"middle phase 0 roll 34 whirl ball", 8.0f, 0, 0, 6, false, {0, 34}, Action::kWhirlBall},
        ChoiceCase{"middle phase 0 guarded whirl becomes spears", 8.0f, 0, 0, 6, true, {0, 34}, Action::kThrowSpear},
        ChoiceCase{"middle phase 1 guarded whirl becomes a dash", 8.0f, 1, 1, 6, true, {0, 14}, Action::kDashAttack},
        ChoiceCase{"middle phase 2 walk roll 69 dashes", 8.0f, 2, 2, 0, false, {69}, Action::kDashAttack},
        ChoiceCase{"middle phase 2 walk roll 70 walks", 8.0f, 2, 2, 0, false, {70}, Action::kMoveRoutine},
        ChoiceCase{"far gate 7 closed at 6, phase 2 roll 89 dashes", 13.0f, 2, 2, 6, false, {89}, Action::kDashAttack},
        ChoiceCase{"far phase 1 roll 60 walks", 13.0f, 1, 1, 0, false, {60}, Action::kMoveRoutine},
        ChoiceCase{"far phase 2 roll 85 many balls", 13.0f, 2, 2, 7, false, {3, 85}, Action::kManyBall},
        ChoiceCase{"far phase 0 roll 50 throws spears", 15.9f, 0, 0, 7, false, {0, 50}, Action::kThrowSpear},
        ChoiceCase{"out at 16 never casts, phase 1 roll 49 dashes", 16.0f, 1, 1, 30, false, {49}, Action::kDashAttack},
        ChoiceCase{"out phase 2 roll 75 walks", 16.0f, 2, 2, 30, false, {75}, Action::kMoveRoutine},
        ChoiceCase{"out phase 0 walks without a roll", 20.0f, 0, 0, 30, false, {}, Action::kMoveRoutine},
        ChoiceCase{"out within the scan range walks", 17.0f, 2, 2, 30, false, {}, Action::kMoveRoutine, 20.0f},
        ChoiceCase{"the first pass plays the entrance", 3.0f, 0, -1, 30, false, {}, Action::kPhaseZero},
        ChoiceCase{"a new phase plays its change", 3.0f, 2, 1, 30, false, {}, Action::kPhaseTwo},
        ChoiceCase{"a remembered higher phase dashes", 3.0f, 1, 2, 0, false, {}, Action::kDashAttack}),
    test_support::CaseName{});

TEST(DarkLordChoiceGuards, NothingStartsWhileBusyOrChangingPhase) {
    BossInfoWorld w;
    Lord lord(w);
    lord.TargetAt(3.0f);
    lord.action->delayCnt = 30;
    lord.action->saveNowPhase = 0;
    // All gates are open and the phases agree, so skillOn is the only thing holding the choice
    // back.
    lord.action->skillOn = true;
    EXPECT_EQ(lord.action->DecideOnce(), nullptr);
    lord.action->skillOn = false;
    lord.action->changePhasing = true;
    // Phase 1 against a saved phase 0 would normally start the next change.
    lord.info->nowPhase = 1;
    EXPECT_EQ(lord.action->DecideOnce(), nullptr) << "the next change waits for the running one";
    // With no change due any more, changePhasing alone must still block the ordinary patterns.
    lord.info->nowPhase = 0;
    EXPECT_EQ(lord.action->DecideOnce(), nullptr);
}

// ---------------------------------------------------------------- damage intake

struct IntakeCase {
    const char* name;
    double hpBefore;
    std::int64_t hit;
    int phase;
    // The health share from which the drop is measured in phase 2. At health 0.45, a value of 0.48
    // gives a drop of 0.03 and a dodge roll, while 0.47 gives 0.02 and no roll.
    double targetHpPer;
    bool changePhasing;
    bool superArmor;
    // This test does not check that every roll was drawn. The super armour row queues a 0, which
    // would dodge if it counted, and still expects the hit to land.
    std::vector<int> rolls;
    double hpAfter;
    int phaseAfter;
    // Every row begins with 1, because each case is a fresh fight and its first hit raises that
    // signal even when the hit itself is voided or dodged.
    std::vector<int> signals;
    // A dodge must leave the health unchanged and also push delayCnt to at least 20, above every
    // skill gate named in the choice table.
    bool dodges;
};
void PrintTo(const IntakeCase& c, std::ostream* os) { *os << c.name; }

class DarkLordIntake : public ::testing::TestWithParam<IntakeCase> {};

TEST_P(DarkLordIntake, MovesThePhaseAndCapsTheHit) {
    const IntakeCase& c = GetParam();
    BossInfoWorld w;
    Lord lord(w);
    lord.Hp(c.hpBefore);
    lord.info->nowPhase = c.phase;
    lord.info->targetHpPer = c.targetHpPer;
    lord.action->changePhasing = c.changePhasing;
    lord.action->nowSuperArmor = c.superArmor;
    // Created after the boss, so signals raised while it is being placed are not recorded.
    PhaseSignalLog signals;
    Queue(w, c.rolls);
    MonsterWorld::PlayerHit(*lord.info, c.hit);
    // On a million points this tolerance is about one point, which leaves room only for rounding.
    EXPECT_NEAR(lord.HpShare(), c.hpAfter, 1e-6);
    EXPECT_EQ(lord.info->GetNowPhase(), c.phaseAfter);
    EXPECT_EQ(signals.seen, c.signals);
    EXPECT_EQ(lord.action->dodgeOn, c.dodges);
    if (c.dodges) {
        EXPECT_GE(lord.action->delayCnt, 20);
    }
}

// The capped rows fit a cap plus three tenths of the excess. In phase 0 a hit of 100,000 passes
// 70,000 and then 9,000 of the other 30,000, so 0.079 is lost. Phase 1 gives 60,000 plus 12,000,
// and phase 2 gives 50,000 plus 15,000. The cap used is that of the phase the hit has just moved
// the boss into.
INSTANTIATE_TEST_SUITE_P(
    Table, DarkLordIntake,
    ::testing::Values(
        IntakeCase{"the first hit raises signal 1", 1.0, 10'000, 0, 1.0, false, false, {}, 0.99, 0, {1}, false},
        IntakeCase{"phase 0 caps at 0.07", 1.0, 100'000, 0, 1.0, false, false, {}, 1.0 - 0.079, 0, {1}, false},
        IntakeCase{"below 75 % enters phase 1 capped at 0.06", 0.74, 100'000, 0, 1.0, false, false, {}, 0.74 - 0.072, 1,
                   {1, 2}, false},
        IntakeCase{"from 80 % to 40 % reaches only phase 1", 0.40, 1'000, 0, 1.0, false, false, {}, 0.399, 1, {1, 2}, false},
        IntakeCase{"the next lower hit reaches phase 2 capped at 0.05", 0.399, 100'000, 1, 0.40, false, false, {}, 0.399 - 0.065,
                   2, {1, 3}, false},
        IntakeCase{"a phase change voids the hit", 0.74, 100'000, 0, 1.0, true, false, {}, 0.74, 0, {1}, false},
        IntakeCase{"phase 2 drop beyond 2.5 % roll 5 dodges", 0.45, 10'000, 2, 0.48, false, false, {5}, 0.45, 2, {1}, true},
        IntakeCase{"phase 2 roll 6 takes the hit", 0.45, 10'000, 2, 0.48, false, false, {6}, 0.44, 2, {1}, false},
        IntakeCase{"phase 2 drop of 2 % does not roll", 0.45, 10'000, 2, 0.47, false, false, {}, 0.44, 2, {1}, false},
        IntakeCase{"super armour takes the hit instead of dodging", 0.45, 10'000, 2, 0.48, false, true, {0}, 0.44, 2, {1},
                   false}),
    test_support::CaseName{});

TEST(DarkLordIntakeOnce, EachPhaseSignalIsRaisedOncePerFight) {
    BossInfoWorld w;
    Lord lord(w);
    PhaseSignalLog signals;
    // These shares cross into phase 1 at 0.7 and into phase 2 at 0.45. The values after each
    // crossing repeat a hit in the same phase, where nothing new may be raised.
    for (double hp : {0.9, 0.7, 0.6, 0.45, 0.44}) {
        lord.Hp(hp);
        MonsterWorld::PlayerHit(*lord.info, 1);
    }
    // Back to phase 0 by hand: the fired flags still hold the signals back.
    lord.info->nowPhase = 0;
    lord.info->targetHpPer = 1.0;
    lord.Hp(0.7);
    MonsterWorld::PlayerHit(*lord.info, 1);
    EXPECT_EQ(signals.seen, (std::vector<int>{1, 2, 3}));
}

// ---------------------------------------------------------------- runes and patterns

TEST(DarkLordRunes, KindTwoDealsTenTimesThePowerInEveryPhase) {
    BossInfoWorld w;
    Lord lord(w);
    lord.info->amountPower = rt::BigInt(1000);
    // Rows are phases and columns are kinds. With a power of 1000, kinds 0 and 1 deal 0.3, 0.5 and
    // 0.7 of it as the phase rises, while kind 2 stays at ten times the power.
    const std::int64_t expected[3][3] = {{300, 300, 10'000}, {500, 500, 10'000}, {700, 700, 10'000}};
    for (int phase = 0; phase < 3; ++phase) {
        // Rune damage follows the action's own darkLordPhase; the nowPhase of the info is not
        // touched here.
        lord.action->darkLordPhase = phase;
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(lord.action->RuneDamage(kind), rt::BigInt(expected[phase][kind])) << "phase " << phase << " kind " << kind;
    }
    lord.action->SetSummonDarkRune(2, 30.0f, 8.0f);
    EXPECT_EQ(lord.ActiveIn(lord.action->runeObjs[2]), 1);
    for (int i = 0; i < 12; ++i) lord.action->SetSummonDarkRune(0, 30.0f, 8.0f);
    EXPECT_EQ(lord.ActiveIn(lord.action->runeObjs[0]), Action::kRuneNum) << "a full row places nothing more";
}

TEST(DarkLordPatterns, PhaseTwoManyBallsUseTheWholePoolAndSkipBallsStillOut) {
    BossInfoWorld w;
    Lord lord(w);
    lord.TargetAt(3.0f);
    // Both phase values are set alike, since a difference would start a phase change or a dash in
    // place of the pattern.
    lord.info->nowPhase = 2;
    lord.action->saveNowPhase = 2;
    ASSERT_STREQ(lord.DecideWithGatesOpen({0, 99}), Action::kManyBall);
    // The wind-up, 13 gaps of 0.035 s and a margin of 0.3 s make about 1.8 s, late enough for the
    // last pair to be out and early enough that no ball has returned.
    w.mw.RunSeconds(1.05f + 13 * 0.035f + 0.3f);
    EXPECT_EQ(lord.ActiveIn(lord.action->bulletObjs), Action::kBulletNum) << "13 pairs fill all 26";
    EXPECT_EQ(lord.action->GetPossibleBall(), nullptr);
    w.mw.RunSeconds(10.0f);
    EXPECT_FALSE(lord.action->skillOn);
    // The skill resets the counter, so the next cast has to wait for its gate again.
    EXPECT_EQ(lord.action->delayCnt, 0);

    // Four balls of a volley still out: the next volley leaves four slots empty.
    for (int i = 0; i < Action::kBulletNum; ++i) lord.action->bulletObjs[static_cast<std::size_t>(i)]->setActive(i < 4);
    ASSERT_STREQ(lord.DecideWithGatesOpen({0, 99}), Action::kManyBall);
    w.mw.RunSeconds(1.05f + 13 * 0.035f + 0.3f);
    EXPECT_EQ(lord.ActiveIn(lord.action->bulletObjs), Action::kBulletNum);
}

TEST(DarkLordPatterns, AWhirlBallIsNeverCastTwiceWithinItsGuard) {
    BossInfoWorld w;
    Lord lord(w);
    lord.TargetAt(8.0f);
    lord.action->saveNowPhase = 0;
    ASSERT_STREQ(lord.DecideWithGatesOpen({0, 0}), Action::kWhirlBall);
    EXPECT_TRUE(lord.action->whirlBallOn);
    w.mw.RunSeconds(2.6f);
    EXPECT_FALSE(lord.action->skillOn) << "the skill part ends after 2.45 s";
    EXPECT_EQ(lord.ActiveIn(lord.action->whirlBallObjs), 1);
    // The same two rolls as before now give another routine, so only the guard can have made the
    // difference.
    EXPECT_STREQ(lord.DecideWithGatesOpen({0, 0}), Action::kThrowSpear) << "the guarded slot throws spears";
    w.mw.RunSeconds(7.0f);
    // The guard far outlasts the skill part: it is still up 9.6 s after the cast and has dropped
    // by 10.6 s.
    EXPECT_TRUE(lord.action->whirlBallOn) << "9.6 s in";
    w.mw.RunSeconds(1.0f);
    EXPECT_FALSE(lord.action->whirlBallOn) << "10.6 s in";
}

TEST(DarkLordPatterns, ArrowRainKeepsTheBossOutOfReachUntilThreePointSeven) {
    BossInfoWorld w;
    Lord lord(w);
    lord.TargetAt(3.0f);
    lord.info->nowPhase = 1;
    lord.action->saveNowPhase = 1;
    // Every gap the shortest (0.03 s): all 50 arrows are down after 1.5 s of the rain.
    w.mw.w.random.setFallback(0.0);
    ASSERT_STREQ(lord.DecideWithGatesOpen({0, 40}), Action::kArrowRain);
    rt::GameObject* hitBox = lord.obj->find(MonsterInfo::kHitBoxName);
    // The boss is already out of reach at 1.7 s, long before the rain starts at 5.3 s.
    w.mw.RunSeconds(1.7f);
    EXPECT_FALSE(hitBox->activeSelf());
    // This reaches 8.8 s. The arrows have all been down for two seconds by then, so the boss's
    // return depends on the 3.7 s mark and not on the last arrow.
    w.mw.RunSeconds(3.6f + 3.5f);
    EXPECT_FALSE(hitBox->activeSelf()) << "3.5 s into the rain";
    w.mw.RunSeconds(0.35f);
    EXPECT_TRUE(hitBox->activeSelf()) << "3.85 s into the rain";
}

TEST(DarkLordPatterns, ADashThatCannotArriveStrikesAfterAHundredPushes) {
    BossInfoWorld w;
    Lord lord(w);
    // The boss cannot move (no speed): its goal is never reached.
    lord.action->mulMoveSpeed = 0.0f;
    // A saved phase above the current one makes the choice start a dash without drawing a roll.
    lord.action->saveNowPhase = 2;
    lord.info->nowPhase = 1;
    ASSERT_STREQ(lord.action->DecideOnce(), Action::kDashAttack);
    w.mw.RunSeconds(4.0f);
    // The push limit is what ends the dash here. Without it the routine would wait for a goal it
    // cannot reach and skillOn would stay set.
    EXPECT_EQ(lord.action->lastDashPushes, Action::kDashMaxPushes);
    EXPECT_FALSE(lord.action->skillOn);
}

// ---------------------------------------------------------------- death and the unlock

struct DeathCase {
    const char* name;
    int killsStored;
    bool owned;
    // Zero would count as a disable straight after the kill; only a negative value lets the death
    // play out.
    float disableAfter;  // < 0: the death runs to its end
    int killsAfter;
    bool ownedAfter;
};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class DarkLordDeath : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DarkLordDeath, CountsTheKillOnceAndUnlocksFromTheFifth) {
    const DeathCase& c = GetParam();
    BossInfoWorld w;
    Lord lord(w);
    rt::SecurePrefs::setInt(Info::KilledDarkLordKey, c.killsStored);
    // Ownership is stored as one particular marker value, and the check below compares with that
    // marker, so another non-zero number does not count as owned.
    rt::SecurePrefs::setInt(InAppPurchaseManager::HaveGeomsungKnightKey, c.owned ? InAppPurchaseManager::geomsungKnightOwnedMarker : 0);
    const int clearBefore = w.mw.w.stage->clearConditionMonNum;
    // With one point left, a single hit kills from any phase and the caps play no part.
    lord.info->curHP = rt::BigInt(1);
    MonsterWorld::PlayerHit(*lord.info, 10);
    ASSERT_FALSE(lord.info->isAlive);
    if (c.disableAfter >= 0.0f) {
        w.mw.RunSeconds(c.disableAfter);
        // Switching the object off cuts the death short. The kill, the unlock and the clear
        // condition must still be settled, and none of them a second time.
        lord.obj->setActive(false);
    } else {
        w.mw.RunSeconds(5.0f);
    }
    EXPECT_EQ(rt::SecurePrefs::getInt(Info::KilledDarkLordKey, 0), c.killsAfter);
    EXPECT_EQ(rt::SecurePrefs::getInt(InAppPurchaseManager::HaveGeomsungKnightKey, 0) == InAppPurchaseManager::geomsungKnightOwnedMarker,
              c.ownedAfter);
    // A drop of exactly one shows that the normal end and the disable do not both count.
    EXPECT_EQ(w.mw.w.stage->clearConditionMonNum, clearBefore - 1) << "the clear condition counts once";
    EXPECT_FALSE(w.Listed(*lord.obj)) << "out of its room";
    for (const auto* m : w.BossToasts())
        EXPECT_EQ(m->text.find(StageManager::StageText("OtherWorldBoss7")), std::string::npos) << "no condition toast";
}

// Four stored kills become five and unlock the costume, whether the death finishes or is cut off
// in either step. Two become three and leave it locked, so a disable does not unlock by itself.
INSTANTIATE_TEST_SUITE_P(Table, DarkLordDeath,
                         ::testing::Values(DeathCase{"the first kill", 0, false, -1.0f, 1, false},
                                           DeathCase{"the fifth kill unlocks", 4, false, -1.0f, 5, true},
                                           DeathCase{"a later kill keeps the marker", 9, true, -1.0f, 10, true},
                                           DeathCase{"disabled in the first step", 4, false, 0.5f, 5, true},
                                           DeathCase{"disabled in the second step", 4, false, 1.5f, 5, true},
                                           DeathCase{"disabled in the second step before the fifth", 2, false, 1.5f, 3, false}),
                         test_support::CaseName{});

TEST(DarkLordDeathOnce, TheFullDeathRaisesItsSignalsAndCountsTheDefeat) {
    BossInfoWorld w;
    Lord lord(w);
    lord.info->curHP = rt::BigInt(1);
    MonsterWorld::PlayerHit(*lord.info, 10);
    w.mw.RunSeconds(3.0f);
    EXPECT_EQ(w.log.Count("chatter OtherBossDefeated"), 1);
    EXPECT_EQ(w.log.Count("chatter OtherBossAuraUp"), 1);
    EXPECT_EQ(rt::SecurePrefs::getInt(BossMonsterInfo::OtherDefeatKey(7), 0), 1) << "BossDialogue_Other07_Defeat";
    // The general monster counter goes up as well, beside the boss's own defeat entry.
    EXPECT_EQ(rt::SecurePrefs::getInt(MonsterInfo::KilledMonsterKey, 0), 1);
}

// Three answers are checked in turn: no kills gives no message, three kills give a message naming
// the boss, and five kills grant the costume.
TEST(DarkLordCostume, TheUnlockAnswersByTheKillCount) {
    BossInfoWorld w;
    InAppPurchaseManager* shop = w.mw.w.shop;
    rt::SecurePrefs::setInt(Info::KilledDarkLordKey, 0);
    shop->BuyGeomsungKnight();
    EXPECT_FALSE(shop->GetGeomsungKnight());
    EXPECT_TRUE(w.toasts->shownMessages.empty()) << "no kill: only the error sound";
    rt::SecurePrefs::setInt(Info::KilledDarkLordKey, 3);
    shop->BuyGeomsungKnight();
    EXPECT_FALSE(shop->GetGeomsungKnight());
    ASSERT_EQ(w.toasts->shownMessages.size(), 1u);
    EXPECT_NE(w.toasts->shownMessages[0].text.find(StageManager::StageText("OtherWorldBoss7")), std::string::npos);
    // The placeholder must have been replaced by the boss's name and not just stand beside it.
    EXPECT_EQ(w.toasts->shownMessages[0].text.find("{TARGET}"), std::string::npos);
    rt::SecurePrefs::setInt(Info::KilledDarkLordKey, 5);
    shop->BuyGeomsungKnight();
    EXPECT_TRUE(shop->GetGeomsungKnight());
    EXPECT_EQ(rt::SecurePrefs::getInt(InAppPurchaseManager::HaveGeomsungKnightKey, 0), InAppPurchaseManager::geomsungKnightOwnedMarker);
}

// ---------------------------------------------------------------- the pool

TEST(DarkLordPool, ABossReusedAfterADisableMidPhaseChangeTakesDamageAgain) {
    BossInfoWorld w;
    Lord lord(w);
    lord.info->nowPhase = 1;
    lord.action->saveNowPhase = 0;
    lord.action->SetMonsterAction(true);
    // Long enough for one half-second choice, which finds phase 1 against a saved 0 and starts the
    // change.
    w.mw.RunSeconds(0.6f);
    ASSERT_TRUE(lord.action->changePhasing) << "the phase change plays";
    // Switching off in the middle means the change never reaches its own end, so its flags have to
    // be cleared on reuse. A changePhasing left set would void every later hit.
    lord.obj->setActive(false);
    lord.obj->setActive(true);
    lord.info->SetMonster(false, false);
    // Set after SetMonster so that the final subtraction starts from a known amount. The hit of
    // 1000 is far below the cap and must arrive whole.
    lord.info->maxHP = lord.info->curHP = rt::BigInt(kMax);
    EXPECT_FALSE(lord.action->changePhasing);
    EXPECT_FALSE(lord.action->dodgeOn);
    EXPECT_FALSE(lord.action->whirlBallOn);
    MonsterWorld::PlayerHit(*lord.info, 1000);
    EXPECT_EQ(lord.info->curHP, rt::BigInt(kMax - 1000));
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// ---------------------------------------------------------------- spears and the whole fight

// Whether a spear's flight line passes through the point (it may have drawn back along it).
bool AimsAt(const rt::GameObject& spear, rt::Vec2 point) {
    const auto* script = spear.getComponent<DarkLordSpear>();
    if (!script) return false;
    const rt::Vec2 to = point - spear.transform().position();
    const rt::Vec2 d = script->direcVec;
    // With a direction of length one, the cross product is the point's distance from the line. For
    // d = (1, 0) and to = (3, 0.04) it is 0.04, which passes. The dot product must also be
    // positive, so a point at (-3, 0), behind the spear, fails.
    const float cross = d.x * to.y - d.y * to.x;
    return std::abs(cross) < 0.05f && d.x * to.x + d.y * to.y > 0.0f;
}

TEST(DarkLordPatterns, EachSpearWaveAimsAtWhereThePlayerIsAtThatWave) {
    BossInfoWorld w;
    Lord lord(w);
    lord.TargetAt(3.0f);
    lord.action->saveNowPhase = 0;
    rt::GameObject* player = w.mw.w.playerObj;
    // The spears aim at the player's pivot.
    auto pivot = [] { return MonsterAction::pPivotTf.get()->transform().position(); };
    ASSERT_NE(MonsterAction::pPivotTf.get(), nullptr);
    const rt::Vec2 first = pivot();
    // Every real draw 0.8: each spear stands up and to the right of the player (a draw of 0
    // on both axes would leave no direction).
    w.mw.w.random.setFallback(0.9);
    ASSERT_STREQ(lord.DecideWithGatesOpen({0, 20}), Action::kThrowSpear);
    w.mw.RunSeconds(0.6f);
    std::vector<rt::GameObject*> wave1;
    for (const auto& r : lord.action->spearObjs)
        if (r.get() && r.get()->activeSelf()) wave1.push_back(r.get());
    ASSERT_EQ(wave1.size(), 2u) << "two spears a wave in phase 0";
    for (rt::GameObject* s : wave1) EXPECT_TRUE(AimsAt(*s, first));
    // The player steps away before the second wave.
    const rt::Vec2 moved = player->transform().position() + rt::Vec2{5.0f, 0.0f};
    player->transform().setPosition(moved);
    // The body is moved together with the transform, so that both agree on the new place when the
    // physics next steps.
    if (auto* body = player->getComponent<rt::Rigidbody2D>()) body->setPosition(moved);
    w.mw.RunSeconds(1.4f);
    const rt::Vec2 at = pivot();
    int second = 0;
    for (const auto& r : lord.action->spearObjs) {
        rt::GameObject* s = r.get();
        // Spears of the first wave may still be active and point at the old place, so they are
        // told apart by their pointers and skipped.
        if (!s || !s->activeSelf() || std::find(wave1.begin(), wave1.end(), s) != wave1.end()) continue;
        EXPECT_TRUE(AimsAt(*s, at)) << "the second wave aims at the moved player";
        ++second;
    }
    // The exact count also keeps the loop from passing with no second-wave spear found.
    EXPECT_EQ(second, 2);
}

TEST(DarkLordFight, AScriptedPlayerDrivesTheBossThroughItsPhasesToItsDeath) {
    BossInfoWorld w;
    Lord lord(w);
    lord.TargetAt(4.0f);
    lord.action->SetMonsterAction(true);
    lord.action->SetPattern(true);
    std::vector<int> phasesSeen;
    // Differs from the starting value of -1, so the state before the entrance is recorded too.
    int lastSaved = -2;
    // The limit is 2400 steps of 0.1 s, or 240 s of fight, so a boss that stops taking damage
    // fails the test instead of hanging it.
    for (int step = 0; step < 2400 && lord.info->isAlive; ++step) {
        w.mw.RunSeconds(0.1f);
        if (lord.action->saveNowPhase != lastSaved) {
            lastSaved = lord.action->saveNowPhase;
            phasesSeen.push_back(lastSaved);
        }
        // A steady blade: a twentieth of the boss's health every 0.3 s.
        if (step % 3 == 0) MonsterWorld::PlayerHit(*lord.info, kMax / 20);
    }
    EXPECT_FALSE(lord.info->isAlive) << "the boss falls";
    EXPECT_EQ(phasesSeen, (std::vector<int>{-1, 0, 1, 2})) << "every change played once, in order";
    // Gives the death time to run to its end before the stored kill is read.
    w.mw.RunSeconds(3.0f);
    EXPECT_EQ(rt::SecurePrefs::getInt(Info::KilledDarkLordKey, 0), 1);
}

}  // namespace
}  // namespace game::test
