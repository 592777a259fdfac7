// The dark dragon from its real template in the boss scene: the pattern check (gates, distance,
// the spell table by phase, the phase entries due), the crystal's seal type, the hit entry
// (the first second and the phase-one entry void, the crossing hit capped as phase 1's, the
// signals, magic resistance with the skeleton-knight costume), runes past the pool's end, the
// death cut short by a deactivation, and a whole fight on the scene clock.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "../../bosses/boss_monster_info_world.h"
#include "../other_world_boss_fixture.h"
#include "dungeon/stage_manager.h"
#include "otherworld/darkdragon/dark_dragon_monster_action.h"
#include "otherworld/darkdragon/dark_dragon_monster_info.h"
#include "otherworld/darkdragon/dragon_crystal.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "player/player_info.h"
#include "shops/in_app_purchase_manager.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Action = DarkDragonMonsterAction;
using Info = DarkDragonMonsterInfo;

// Full health in every fight here. A round million keeps the capped shares whole: 0.109 of it is
// 109,000.
constexpr std::int64_t kMax = 1'000'000;

// The dragon placed in its room as world 9's placement does, the target 8 units to its left.
struct Dragon : OtherWorldBossFixture<Info, Action> {
    explicit Dragon(BossInfoWorld& w, int difficulty = 3)
        : OtherWorldBossFixture(w, &RegisterDarkDragonTemplate, "Prefabs/Monster/OtherBoss0900", 9, difficulty, kMax,
                                "DragonTarget") {
        TargetAt(8.0f);
    }
    // Measured from where the dragon stands, not from the origin, so a distance in a case is the
    // distance the check sees.
    void TargetAt(float r) { target->transform().setPosition(obj->transform().position() + rt::Vec2{-r, 0.0f}); }
    // Writes health directly and so does not change the phase. The phase follows with the next hit
    // that lands.
    void Hp(double share) { info->curHP = rt::BigInt::fromDouble(static_cast<double>(kMax) * share); }
    std::int64_t HpNow() const { return static_cast<std::int64_t>(info->curHP.toDouble()); }
    // Goes through the real hit entry without push or freeze, so voiding, caps and resistance all
    // apply.
    void Hit(std::int64_t dam, bool skill = false) {
        info->TakenDamage(rt::BigInt(dam), {}, skill, false, nullptr, PlayerDamageElement::Normal);
    }
    // The phase-zero entry played, so that spell patterns may start.
    void Settle() {
        ASSERT_STREQ(action->DecideOnce(), Action::kPhaseZero);
        w.mw.RunSeconds(1.05f);
        ASSERT_EQ(action->saveNowPhase, 0);
    }
    // Counts entries that still exist and are switched on, which for these pools means the ones in
    // use.
    static int Active(const std::vector<rt::Ref<rt::GameObject>>& pool) {
        int n = 0;
        for (const auto& r : pool) n += r.get() && r.get()->activeSelf() ? 1 : 0;
        return n;
    }
};

// ---------------------------------------------------------------- the check

struct ChoiceCase {
    const char* name;
    int phase;
    int savedPhase;
    int delayCnt;
    float distance;
    // The draws in the order the check takes them: the first start draw, a second one if the first
    // is 4 or more, then the spell draw. A row that stops early leaves the later numbers unused.
    std::vector<int> rolls;
    const char* started;  // nullptr: nothing
    bool busy = false;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
class DarkDragonChoice : public ::testing::TestWithParam<ChoiceCase> {};

// With delay 3 or more, a first draw of 0 to 3 starts a pattern. From delay 10 on, a failed first
// draw gets a second chance, which succeeds on 0 to 7. So {9, 7, 40} fails the first, passes the
// second and picks the swords with 40.
TEST_P(DarkDragonChoice, StartsThePatternOfTheTable) {
    const ChoiceCase& c = GetParam();
    BossInfoWorld w;
    Dragon d(w);
    d.info->nowPhase = c.phase;
    // An entry is due when this differs from nowPhase. Rows with equal values reach the spell
    // table; 0 with -1, or 1 with 0, play an entry without using any draw.
    d.action->saveNowPhase = c.savedPhase;
    d.action->delayCnt = c.delayCnt;
    d.action->skillOn = c.busy;
    d.TargetAt(c.distance);
    for (int r : c.rolls) w.mw.w.random.pushInt(r);
    const char* started = d.action->DecideOnce();
    if (c.started) {
        EXPECT_STREQ(started, c.started);
    } else {
        EXPECT_EQ(started, nullptr) << started;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DarkDragonChoice,
    ::testing::Values(
        ChoiceCase{"delay 2 never starts", 0, 0, 2, 5.0f, {0, 0}, nullptr},
        ChoiceCase{"delay 3 and a first draw of 3 summons", 0, 0, 3, 5.0f, {3, 0}, Action::kSummon},
        ChoiceCase{"a first draw of 4 below delay 10 starts nothing", 0, 0, 9, 5.0f, {4, 0}, nullptr},
        ChoiceCase{"delay 10 and a second draw of 7 starts", 0, 0, 10, 5.0f, {9, 7, 40}, Action::kSwords},
        ChoiceCase{"delay 10 and a second draw of 8 starts nothing", 0, 0, 10, 5.0f, {9, 8}, nullptr},
        ChoiceCase{"thirty units away never", 0, 0, 30, 30.0f, {0, 0}, nullptr},
        ChoiceCase{"just under thirty units starts", 0, 0, 30, 29.9f, {0, 80}, Action::kShout},
        ChoiceCase{"phase 0 draw 27 summons", 0, 0, 5, 5.0f, {0, 27}, Action::kSummon},
        ChoiceCase{"phase 1 draw 27 drops swords", 1, 1, 5, 5.0f, {0, 27}, Action::kSwords},
        ChoiceCase{"draw 60 is the hand shock", 0, 0, 5, 5.0f, {0, 60}, Action::kHandShock},
        ChoiceCase{"phase 0 draw 95 shouts", 0, 0, 5, 5.0f, {0, 95}, Action::kShout},
        ChoiceCase{"phase 1 draw 92 quakes", 1, 1, 5, 5.0f, {0, 92}, Action::kQuakes},
        ChoiceCase{"phase 1 draw 91 shouts", 1, 1, 5, 5.0f, {0, 91}, Action::kShout},
        ChoiceCase{"a running pattern blocks the check", 0, 0, 30, 5.0f, {0, 0}, nullptr, true},
        ChoiceCase{"a fresh life plays the phase-zero entry", 0, -1, 0, 5.0f, {}, Action::kPhaseZero},
        ChoiceCase{"half health plays the phase-one entry", 1, 0, 30, 5.0f, {}, Action::kPhaseOne},
        ChoiceCase{"the phase-one entry waits for a running pattern", 1, 0, 30, 5.0f, {}, nullptr, true}),
    test_support::CaseName{});

// The 88 come from 4 x 10 = 40 pairs whose first draw succeeds, plus 6 x 8 = 48 pairs that fail it
// but pass the second.
TEST(DarkDragonChoiceOdds, WithDelayTenEightyEightOfAHundredDrawPairsStartAPattern) {
    BossInfoWorld w;
    Dragon d(w);
    d.Settle();
    int started = 0;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b) {
            // A started pattern marks the dragon as busy, which would block the check for the next
            // pair.
            d.action->skillOn = false;
            d.action->delayCnt = 10;
            w.mw.w.random.pushInt(a);
            // Queues exactly the numbers this pair will use: the second draw if the first fails,
            // and a spell draw if something starts. A leftover number would be taken as the first
            // draw of the next pair and shift the count.
            if (a >= 4) w.mw.w.random.pushInt(b);
            if (a < 4 || b <= 7) w.mw.w.random.pushInt(0);
            started += d.action->DecideOnce() != nullptr ? 1 : 0;
        }
    EXPECT_EQ(started, 88);
}

// Goes through all 100 spell draws. In phase 1 the quakes own 92 to 99, which is 8 of 100; in
// phase 0 no draw leads to them.
TEST(DarkDragonChoiceTable, PhaseZeroNeverQuakesAndPhaseOneQuakesOnlyAboveNinetyOne) {
    for (int c = 0; c < 100; ++c) {
        EXPECT_STRNE(Action::ChooseSpell(0, c), Action::kQuakes) << c;
        EXPECT_EQ(std::string_view(Action::ChooseSpell(1, c)) == Action::kQuakes, c >= 92) << c;
    }
}

// ---------------------------------------------------------------- crystal types

struct CrystalCase {
    // In the rows with just one seal the draw is 3, which is not the expected type. They would
    // fail if the type came from the draw and not from the seal the player already has.
    const char* name;
    int phase;
    int b;
    bool skills;
    bool potions;
    int draw;  // what a both-sealed or nothing-sealed draw gives
    int type;
};
void PrintTo(const CrystalCase& c, std::ostream* os) { *os << c.name; }
class DarkDragonCrystalType : public ::testing::TestWithParam<CrystalCase> {};

// With b at 0 the seals don't matter: phase 0 gives type 2 and phase 1 gives type 3. Otherwise a
// single seal is repeated, and with both or none the type comes from the draw passed in.
TEST_P(DarkDragonCrystalType, FollowsTheDrawAndThePlayersSeals) {
    const CrystalCase& c = GetParam();
    int lastHi = 0;
    const int type = Action::CrystalType(c.phase, c.b, c.skills, c.potions, [&](int, int hi) {
        // Keeps the upper bound asked for, since the fixed draw alone could not show that phase 0
        // stops at 2 and phase 1 goes up to 3.
        lastHi = hi;
        return c.draw;
    });
    EXPECT_EQ(type, c.type);
    // With b at 0 the case takes no part in the range check, as its type is settled without the
    // seals.
    if (c.skills && c.potions && c.b != 0) {
        EXPECT_EQ(lastHi, c.phase >= 1 ? 3 : 2) << "the both-sealed draw's range";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DarkDragonCrystalType,
                         ::testing::Values(CrystalCase{"phase 0 b 0 seals potions", 0, 0, false, false, 1, 2},
                                           CrystalCase{"phase 1 b 0 seals both", 1, 0, false, false, 1, 3},
                                           CrystalCase{"nothing sealed draws 1", 0, 1, false, false, 1, 1},
                                           CrystalCase{"nothing sealed draws 2", 1, 2, false, false, 2, 2},
                                           CrystalCase{"only skills sealed adds a skill seal", 1, 1, true, false, 3, 1},
                                           CrystalCase{"only potions sealed adds a potion seal", 0, 2, false, true, 3, 2},
                                           CrystalCase{"both sealed phase 0 draws up to 2", 0, 1, true, true, 2, 2},
                                           CrystalCase{"both sealed phase 1 can give type 3", 1, 2, true, true, 3, 3}),
                         test_support::CaseName{});

TEST(DarkDragonHandShock, APhaseOneCrystalUnderBothSealsCanBeTypeThree) {
    BossInfoWorld w;
    Dragon d(w);
    d.info->nowPhase = 1;
    d.action->saveNowPhase = 1;
    // Status 3 stands for both seals at once; the last test reads it back as seals 1 and 2.
    w.mw.w.player->SetSealStatus(3);
    d.action->delayCnt = 5;
    // start, c 60 (hand shock); then crystal (draw 10 < 70), b 1, the both-sealed draw 3.
    for (int r : {0, 60}) w.mw.w.random.pushInt(r);
    ASSERT_STREQ(d.action->DecideOnce(), Action::kHandShock);
    // Queued after the pattern has started, so these numbers go to its later steps and not to the
    // check. The 10 chooses a crystal, the 1 is a b other than 0, and the 3 is the type drawn
    // under both seals.
    for (int r : {10}) w.mw.w.random.pushInt(r);
    w.mw.w.random.pushUnit(0.5).pushUnit(0.5);
    for (int r : {1, 3}) w.mw.w.random.pushInt(r);
    w.mw.RunSeconds(2.6f);
    EXPECT_EQ(d.action->lastCrystalType, 3);
    // Type 3 takes its object from this pool, while the type 2 crystal in the death test below
    // comes from dragonCrystal0Obj.
    EXPECT_EQ(Dragon::Active(d.action->dragonCrystal1Obj), 1);
    w.mw.RunSeconds(3.0f);
    EXPECT_FALSE(d.action->skillOn) << "the pattern ends";
}

TEST(DarkDragonHandShock, WithAllRunesOutFurtherRunesAreSkippedAndThePatternGoesOn) {
    BossInfoWorld w;
    Dragon d(w);
    d.Settle();
    // Uses up the whole pool before the pattern asks for runes, so every request finds nothing
    // free.
    for (auto& r : d.action->deathRuneObj) r.get()->setActive(true);
    d.action->delayCnt = 5;
    for (int r : {0, 60}) w.mw.w.random.pushInt(r);
    ASSERT_STREQ(d.action->DecideOnce(), Action::kHandShock);
    w.mw.w.random.pushInt(99);  // runes
    // Asked for directly as well: the number in use must stay at the pool's size, with no failure
    // and no extra rune.
    d.action->SetDeathRune(d.obj->transform().position());
    EXPECT_EQ(Dragon::Active(d.action->deathRuneObj), Action::kDeathRuneNum);
    w.mw.RunSeconds(6.0f);
    // Still at -1, so the hand shock took its rune branch and the test did not pass by way of a
    // crystal.
    EXPECT_EQ(d.action->lastCrystalType, -1);
    EXPECT_FALSE(d.action->skillOn) << "the pattern ends as usual";
    EXPECT_FALSE(d.action->nowSuperArmor);
}

// ---------------------------------------------------------------- the hit entry

struct IntakeCase {
    const char* name;
    float sinceStart;  // seconds after the phase-zero entry started
    double hpBefore;
    std::int64_t hit;
    std::int64_t applied;
    int phaseAfter;
};
void PrintTo(const IntakeCase& c, std::ostream* os) { *os << c.name; }
class DarkDragonIntake : public ::testing::TestWithParam<IntakeCase> {};

// The cap lets a first share through whole and 0.3 of the rest. For a hit of 200,000 that is
// 70,000 + 0.3 x 130,000 = 109,000 in phase 0 and 50,000 + 0.3 x 150,000 = 95,000 in phase 1. A
// hit of 1,000 is below both limits and lands in full.
TEST_P(DarkDragonIntake, VoidsEntriesAndCapsByPhase) {
    const IntakeCase& c = GetParam();
    BossInfoWorld w;
    Dragon d(w);
    ASSERT_STREQ(d.action->DecideOnce(), Action::kPhaseZero);
    w.mw.RunSeconds(c.sinceStart);
    d.Hp(c.hpBefore);
    const std::int64_t before = d.HpNow();
    // In the row from 0.6 the phase turns on the raw hit: 600,000 - 200,000 is under half. The cap
    // of phase 1 then applies to that same hit, so the dragon enters phase 1 with 505,000 left,
    // still above half.
    d.Hit(c.hit);
    EXPECT_EQ(before - d.HpNow(), c.applied);
    EXPECT_EQ(d.info->GetNowPhase(), c.phaseAfter);
}

// The caps of a hit of 0.2 of the maximum: 0.07 + 0.13 x 0.3 in phase 0, 0.05 + 0.15 x 0.3 in 1.
INSTANTIATE_TEST_SUITE_P(
    Table, DarkDragonIntake,
    ::testing::Values(IntakeCase{"the first second shows 0", 0.5f, 1.0, 1000, 0, 0},
                      IntakeCase{"after the first second a hit lands", 1.1f, 1.0, 1000, 1000, 0},
                      IntakeCase{"a large phase-0 hit above half is capped at 0.07", 1.1f, 0.9, 200000, 109000, 0},
                      IntakeCase{"the hit from 60 to 40 percent enters phase 1 capped at 0.05", 1.1f, 0.6, 200000, 95000, 1},
                      IntakeCase{"a void hit in the first second never changes the phase", 0.5f, 0.6, 200000, 0, 0}),
    test_support::CaseName{});

TEST(DarkDragonIntakeEntry, ThePhaseOneEntryWaitsForThePatternAndVoidsHitsForItsThreeSeconds) {
    BossInfoWorld w;
    Dragon d(w);
    d.Settle();
    d.Hp(0.6);
    d.Hit(200000);
    ASSERT_EQ(d.info->GetNowPhase(), 1);
    // Stands in for a running pattern. The entry must wait for it, and the next check after it
    // ends plays the entry.
    d.action->skillOn = true;  // a pattern still running
    EXPECT_EQ(d.action->DecideOnce(), nullptr);
    d.action->skillOn = false;
    ASSERT_STREQ(d.action->DecideOnce(), Action::kPhaseOne);
    // The steps add up, so the hits fall at 0.1, 1.5 and 3.0 s after the entry began. The further
    // 0.2 s lead to 3.2 s, past the void time.
    for (float t : {0.1f, 1.4f, 1.5f}) {
        w.mw.RunSeconds(t);
        const std::int64_t before = d.HpNow();
        d.Hit(1000);
        EXPECT_EQ(d.HpNow(), before) << "a hit during the entry shows 0";
    }
    w.mw.RunSeconds(0.2f);
    const std::int64_t before = d.HpNow();
    d.Hit(1000);
    EXPECT_EQ(before - d.HpNow(), 1000) << "hits land after 3.1 s";
    EXPECT_EQ(d.action->saveNowPhase, 1);
    // One short of the 3 at which a pattern may start, so the dragon does not attack the moment
    // its entry ends.
    EXPECT_EQ(d.action->delayCnt, 2);
}

TEST(DarkDragonIntakeSignals, EachPhaseSignalIsRaisedOncePerFight) {
    BossInfoWorld w;
    Dragon d(w);
    d.Settle();
    d.Hit(10);
    d.Hit(10);
    // Just above half, so that the raw hit of 100,000 crosses into phase 1. The hits of 10 before
    // and after it repeat a phase already announced and must add no signal, which leaves one for
    // each phase.
    d.Hp(0.55);
    d.Hit(100000);
    d.Hit(10);
    EXPECT_EQ(w.log.Count("chatter OtherBossPhaseChanged"), 2);
}

struct ResistCase {
    const char* name;
    int difficulty;
    bool skeletonKnight;
    std::int64_t applied;
};
void PrintTo(const ResistCase& c, std::ostream* os) { *os << c.name; }
class DarkDragonResistance : public ::testing::TestWithParam<ResistCase> {};

// The hit is 1 percent of full health, far below the phase-0 cap of 7 percent, so the difference
// measured is due to resistance alone. At difficulty 3 a skill keeps 0.3 of 10,000, and the
// costume raises that share by 0.07.
TEST_P(DarkDragonResistance, SkillHitsMeetMagicResistance) {
    const ResistCase& c = GetParam();
    BossInfoWorld w;
    Dragon d(w, c.difficulty);
    d.info->difficultItem = c.difficulty;
    w.mw.w.shop->haveSkeletonKnight = c.skeletonKnight;
    d.Settle();
    const std::int64_t before = d.HpNow();
    d.Hit(10000, true);
    EXPECT_EQ(before - d.HpNow(), c.applied);
}

INSTANTIATE_TEST_SUITE_P(Table, DarkDragonResistance,
                         ::testing::Values(ResistCase{"difficulty 3 keeps 0.3", 3, false, 3000},
                                           ResistCase{"difficulty 3 with the costume keeps 0.37", 3, true, 3700},
                                           ResistCase{"difficulty 0 keeps 0.9", 0, false, 9000},
                                           ResistCase{"difficulty 5 keeps nothing", 5, false, 0}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- death

TEST(DarkDragonDeath, DisabledDuringItsDeathTheClearConditionCountsDownOnce) {
    // One cut falls early in the death and one late. In both the clear condition must drop by
    // exactly 1: a missed count would keep the stage from being cleared, a double one would clear
    // it too soon.
    for (float after : {0.5f, 1.5f}) {
        BossInfoWorld w;
        Dragon d(w);
        d.Settle();
        const int clearBefore = w.mw.w.stage->clearConditionMonNum;
        // Health is set to 1 so that a small hit kills, and no cap can leave the dragon alive.
        d.info->curHP = rt::BigInt(1);
        d.Hit(10);
        ASSERT_FALSE(d.info->isAlive);
        w.mw.RunSeconds(after);
        d.obj->setActive(false);
        w.mw.RunSeconds(2.0f);
        EXPECT_EQ(w.mw.w.stage->clearConditionMonNum, clearBefore - 1) << "disabled after " << after << " s";
        EXPECT_EQ(rt::SecurePrefs::getInt(Info::KilledDarkDragonKey, 0), 1);
        // The kill is stored although the death was cut, but the defeat comes later in the routine
        // than 1.5 s and must stay unset.
        EXPECT_EQ(rt::SecurePrefs::getInt(BossMonsterInfo::OtherDefeatKey(9), 0), 0) << "the defeat is not reached";
    }
}

TEST(DarkDragonDeath, TheFullDeathCountsTheDefeatAndSwitchesTheHazardsOff) {
    BossInfoWorld w;
    Dragon d(w);
    d.Settle();
    // Placed between the dragon and its target. Summoning it puts seal 2 on the player at once,
    // which the next line confirms before the death begins.
    d.action->SetSummonDragonCrystal(2, d.obj->transform().position() + rt::Vec2{-6.0f, 0.0f});
    ASSERT_TRUE(w.mw.w.player->GetSealStatus(2));
    d.info->curHP = rt::BigInt(1);
    d.Hit(10);
    // Long enough for the whole death, including the defeat that the cut-short runs above never
    // reach.
    w.mw.RunSeconds(2.5f);
    EXPECT_EQ(rt::SecurePrefs::getInt(Info::KilledDarkDragonKey, 0), 1);
    EXPECT_EQ(rt::SecurePrefs::getInt(BossMonsterInfo::OtherDefeatKey(9), 0), 1) << "BossDialogue_Other09_Defeat";
    EXPECT_EQ(w.log.Count("chatter OtherBossDefeated"), 1);
    EXPECT_EQ(Dragon::Active(d.action->dragonCrystal0Obj), 0) << "the crystal vanished with the dragon";
    EXPECT_TRUE(w.mw.w.player->GetSealStatus(2)) << "its seal stays until the next stage change";
}

// ---------------------------------------------------------------- a whole fight

TEST(DarkDragonFight, ASteadyPlayerTakesTheDragonThroughBothPhasesToItsDeath) {
    BossInfoWorld w;
    Dragon d(w);
    d.TargetAt(10.0f);
    d.action->SetMonsterAction(true);
    // Starts the checks on the scene clock; the other tests call DecideOnce by hand.
    d.action->SetPattern(true);
    std::vector<int> phasesSeen;
    // A value the saved phase never has here, so the first step records the starting -1 as well.
    int lastSaved = -2;
    bool quakesSeen = false;
    // At most 3000 steps of 0.1 s, or 300 s. If the dragon cannot be killed, the loop ends and the
    // check on isAlive fails instead of the test hanging.
    for (int step = 0; step < 3000 && d.info->isAlive; ++step) {
        w.mw.RunSeconds(0.1f);
        if (d.action->saveNowPhase != lastSaved) {
            lastSaved = d.action->saveNowPhase;
            phasesSeen.push_back(lastSaved);
        }
        if (rt::GameObject* shake = d.action->shakeObj.get(); shake && shake->activeSelf()) quakesSeen = true;
        // A hit every 0.5 s of 25,000, which is 2.5 percent and so under the cap of either phase.
        // Forty hits that land are enough; those during the entries are void and only lengthen the
        // fight.
        if (step % 5 == 0) d.Hit(kMax / 40);
    }
    EXPECT_FALSE(d.info->isAlive) << "the dragon falls";
    EXPECT_EQ(phasesSeen, (std::vector<int>{-1, 0, 1})) << "each entry played once, in order";
    (void)quakesSeen;
    w.mw.RunSeconds(3.0f);
    EXPECT_EQ(rt::SecurePrefs::getInt(Info::KilledDarkDragonKey, 0), 1);
    // Both seals are put on by hand after the death, so the result does not depend on which
    // crystals appeared in the fight.
    w.mw.w.player->SetSealStatus(3);
    w.mw.w.stage->ChangeStage(StageManager::Tower{0, 1, 0});
    w.mw.RunSeconds(1.5f);
    EXPECT_FALSE(w.mw.w.player->GetSealStatus(1)) << "the stage change lifts every seal";
    EXPECT_FALSE(w.mw.w.player->GetSealStatus(2));
}

}  // namespace
}  // namespace game::test
