// Bleeding: five stacks ticking once a second within the bleed budget, the aura, the
// executioner's judgment and a death inside a tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/bleeding_aura.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "effects/lifesteal_streak.h"
#include "items/equipment_manager.h"
#include "items/equipment_option_items.h"
#include "monster_test_world.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::MonsterWorld;

// The bleed judgments showing now (they play longer than a test runs without frames).
int ActiveJudgments(const MonsterWorld& mw) {
    return static_cast<int>(mw.w.effects->bleedJudgmentEffects.pool.activeCount());
}

// Where the newest judgment stands.
rt::Vec2 LastJudgmentPosition(const MonsterWorld& mw) {
    const auto& copies = mw.w.effects->bleedJudgmentEffects.pool.objects();
    // With no copies the zero vector comes back, so a missing judgment fails the position check
    // instead of reading back() of an empty list.
    return copies.empty() ? rt::Vec2{} : copies.back()->transform().position();
}

// The player's best level-scaled skill power; one bleed tick of a stack is five times it.
void SetSkillPower(MonsterWorld& mw, std::int64_t power) {
    // All entries get the same power, so the best is known whichever entry wins. An ASSERT in a
    // helper leaves just the helper, so a test goes on after it with the failure recorded.
    for (rt::BigInt& p : mw.w.player->amountSkillPower) p = power;
    ASSERT_EQ(mw.w.player->GetBestSkillLevelScaledPower(), rt::BigInt(power));
}

void SetExecutioners(MonsterWorld& mw, int n) {
    // With n at 0 no ring is worn and the assertion below still checks that the player starts
    // without executioners.
    if (n != 0)
        test::Wear(*mw.w.equipment, test::RingWith(ItemInfo::ItemOption::Executioner, n),
                   EquipmentManager::EquipmentSlot::Ring0);
    ASSERT_EQ(mw.w.player->GetExecutionerCount(), n);
}

// Counts how often the death is asked for and how often it ends a life.
struct CountedDeaths : MonsterInfo {
    // isAlive has to be read before the base call, which ends the life. So calls counts all
    // requests, while lives counts those that met a living monster; both at 1 mean one clean end.
    void DeadMonster() override {
        ++calls;
        if (isAlive) ++lives;
        MonsterInfo::DeadMonster();
    }
    int calls = 0;
    int lives = 0;
};

// Frame numbers are relative to the start of the recording, and damage is the health lost in that
// frame.
struct Tick {
    int frame;
    std::int64_t damage;
};

// Runs frames and lists every frame in which the monster lost health.
std::vector<Tick> RecordTicks(MonsterWorld& mw, MonsterInfo& m, int frames) {
    // The starting health is taken here, so damage dealt before the call is not listed. Frames
    // count from 1, which puts a tick one second in at frame 60.
    std::vector<Tick> ticks;
    rt::BigInt before = m.curHP;
    for (int f = 1; f <= frames; ++f) {
        mw.Frames(1);
        // Health is compared once per frame: two losses in one frame merge into one entry, and a
        // heal would be listed with negative damage.
        if (m.curHP != before) {
            ticks.push_back({f, (before - m.curHP).toInt64()});
            before = m.curHP;
        }
    }
    return ticks;
}

TEST(Bleeding, TicksOnceASecondWithinTwoPercentOfTheMaximumHealth) {
    MonsterWorld mw;
    SetSkillPower(mw, 2000);  // 10,000 a stack and tick
    // Both chances are certain on purpose: if a tick were treated like a player's hit, it would
    // steal and start a new stack, and the checks on fireCount and bleedingNum at the end would
    // fail.
    mw.w.player->hpStealChance = 1.0f;
    mw.w.player->bleedingChance = 1.0f;
    MonsterInfo& m = *mw.AddMonster(0, 1'000'000);  // 20,000 a second
    // The tick that comes at once spends one of the four counts, so this stack has three left
    // while the four added later keep four each.
    m.Bleeding(4);
    EXPECT_EQ(m.curHP, rt::BigInt(990'000)) << "the first tick comes at once";
    EXPECT_EQ(mw.w.numbers->lastSource, DamageExpression::DamageSource::Tick);
    for (int i = 0; i < 4; ++i) m.Bleeding(4);
    EXPECT_EQ(m.CountActiveBleedStacks(), 5);
    EXPECT_EQ(m.curHP, rt::BigInt(990'000)) << "later stacks wait for the next tick";

    // Six seconds are recorded although the ticks end after four, so a fifth tick would show up in
    // the size. In the last one the first stack is already spent: four stacks would deal 40,000,
    // still held to 20,000.
    const std::vector<Tick> ticks = RecordTicks(mw, m, 6 * 60);
    ASSERT_EQ(ticks.size(), 4u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].frame, 60 * static_cast<int>(i + 1)) << i;
        EXPECT_EQ(ticks[i].damage, 20'000) << "five stacks of 10,000 held to the budget, tick " << i;
    }
    // Every window of one second: at most 2 % of the maximum health.
    std::vector<Tick> all = ticks;
    // The immediate tick came before the recording, so it is put in by hand as frame 0 to have its
    // window checked too.
    all.insert(all.begin(), Tick{0, 10'000});
    for (const Tick& end : all) {
        // The window is open at its start and closed at its end. The one ending at frame 60 covers
        // frames 1 to 60 and leaves out the 10,000 of frame 0; counting both ends would give
        // 30,000.
        std::int64_t window = 0;
        for (const Tick& t : all)
            if (t.frame > end.frame - 60 && t.frame <= end.frame) window += t.damage;
        EXPECT_LE(window, 20'000) << "window ending at frame " << end.frame;
    }
    EXPECT_FALSE(m.bleedingRoutineOn) << "the stacks ran out";
    EXPECT_EQ(m.CountActiveBleedStacks(), 0);
    EXPECT_EQ(LifestealStreak::fireCount, 0) << "ticks never steal";
    EXPECT_EQ(m.bleedingNum, 0) << "ticks never start new bleeding: five stacks from slot 1 wrap to 0";
    EXPECT_FALSE(m.GetFrozenStatus());
}

// The budget is 2 % of 1,000,000, that is 20,000. The first 30,000 passes whole and uses none of
// it, the flagged 30,000 uses it up, and the next 5,000 gets nothing because no time has passed.
TEST(Bleeding, BudgetLimitsOnlyBleedHitsAndSetMonsterResetsIt) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster(0, 1'000'000);
    EXPECT_EQ(m.ApplyBleedDamageLimit(rt::BigInt(30'000)), rt::BigInt(30'000)) << "not a bleed hit";
    m.bleedInternalHit = true;
    EXPECT_EQ(m.ApplyBleedDamageLimit(rt::BigInt(30'000)), rt::BigInt(20'000));
    EXPECT_EQ(m.ApplyBleedDamageLimit(rt::BigInt(5'000)), rt::BigInt(0));
    m.bleedInternalHit = false;

    mw.SetUp(m, 1, 0);
    // The maximum is put back after the set-up so that the budget is again 20,000 and 5,000 fits
    // into it.
    m.maxHP = 1'000'000;
    // The flag must be up again, or the 5,000 would pass as an ordinary hit and say nothing about
    // the budget.
    m.bleedInternalHit = true;
    EXPECT_EQ(m.ApplyBleedDamageLimit(rt::BigInt(5'000)), rt::BigInt(5'000)) << "a new life has its whole budget";
}

TEST(Bleeding, SixthStackReplacesTheOldest) {
    MonsterWorld mw;
    SetSkillPower(mw, 1);
    MonsterInfo& m = *mw.AddMonster(0, 1'000'000'000);
    // Filling starts at slot 1: 10 to 40 go to slots 1 to 4, 50 wraps to slot 0 and 60 overwrites
    // the 10 in slot 1. The immediate tick lowers just that first stack, which is replaced, so the
    // other counts are still whole.
    for (int cnt : {10, 20, 30, 40, 50, 60}) m.Bleeding(cnt);
    EXPECT_EQ(m.bleedingCnt, (std::array<int, 5>{50, 60, 20, 30, 40}));
    EXPECT_EQ(m.bleedingNum, 1);
    EXPECT_EQ(m.CountActiveBleedStacks(), 5);
}

TEST(Bleeding, SetMonsterEmptiesTheStacksAndTheTickingEnds) {
    MonsterWorld mw;
    SetSkillPower(mw, 1);
    MonsterInfo& m = *mw.AddMonster(0, 1'000'000'000);
    m.Bleeding(10);
    m.Bleeding(10);
    mw.SetUp(m, 1, 0);
    EXPECT_EQ(m.CountActiveBleedStacks(), 0);
    EXPECT_EQ(m.bleedingNum, 0);
    // Slot 1 held the first stack, so this shows that the damage is wiped along with the count.
    EXPECT_EQ(m.bleedingDamage[1], rt::BigInt());
    const rt::BigInt full = m.curHP;
    // Just over a second passes so that the next tick falls due, finds no stacks and lets the
    // routine end without touching the new life.
    mw.RunSeconds(1.1f);
    EXPECT_EQ(m.curHP, full);
    EXPECT_FALSE(m.bleedingRoutineOn);
}

TEST(Bleeding, AuraFollowsTheStacksAndReturnsToThePool) {
    MonsterWorld mw;
    SetSkillPower(mw, 1);
    MonsterInfo& a = *mw.AddMonster(0, 1'000'000'000, {2.0f, 0.0f});
    MonsterInfo& b = *mw.AddMonster(0, 1'000'000'000, {-2.0f, 0.0f});
    a.Bleeding(2);
    BleedingAura* aura = a.bleedAura.get();
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->owner(), &a.transform());
    // One stack gives 0.85 and two give 1.1, a step of 0.25.
    EXPECT_FLOAT_EQ(aura->EmissionRateMultiplier(), 0.85f);
    a.Bleeding(2);
    EXPECT_EQ(a.bleedAura.get(), aura) << "one aura per monster";
    EXPECT_FLOAT_EQ(aura->EmissionRateMultiplier(), 1.1f);
    EXPECT_EQ(aura->PuffCount(), 0) << "the first tick came before the aura";
    // The first stack had one count left after its immediate tick and is now spent; the second
    // goes from two to one.
    mw.RunSeconds(1.0f);
    EXPECT_EQ(aura->PuffCount(), 1);
    EXPECT_FLOAT_EQ(aura->EmissionRateMultiplier(), 0.85f) << "one stack left after the tick";

    mw.RunSeconds(2.0f);  // the stacks ran out
    EXPECT_EQ(a.bleedAura.get(), nullptr);
    // The raw pointer is still good after the monster lets go of it, because the aura goes back to
    // the pool and is not destroyed.
    EXPECT_TRUE(aura->IsEnding());
    EXPECT_EQ(aura->owner(), nullptr);
    mw.RunSeconds(1.5f);
    EXPECT_FALSE(aura->gameObject().activeSelf()) << "back in the pool once its particles finished";

    b.Bleeding(3);
    EXPECT_EQ(b.bleedAura.get(), aura) << "the free aura is reused";
    EXPECT_EQ(aura->owner(), &b.transform());
    a.Bleeding(3);
    ASSERT_NE(a.bleedAura.get(), nullptr);
    EXPECT_NE(a.bleedAura.get(), aura);
    // Two auras are enough for three uses: the first served a and then b, and the second was made
    // when both bled at once.
    EXPECT_EQ(BleedingAura::Pool().size(), 2u);
}

// --- The executioner's judgment ---

struct JudgmentCase {
    const char* name;
    int executioners;
    // The number of stacks at which the judgment fires, max(6 - executioners, 3): five
    // executioners would give 1, which is raised to 3.
    int stacksNeeded;  // 0: never
};

class JudgmentThreshold : public ::testing::TestWithParam<JudgmentCase> {};

TEST_P(JudgmentThreshold, FiresAtMaxOfSixLessTheCountAndThree) {
    const JudgmentCase& c = GetParam();
    MonsterWorld mw;
    SetSkillPower(mw, 100);
    SetExecutioners(mw, c.executioners);
    // The health is so large that the ticks barely dent it, which keeps the monster far above the
    // execution share and the damage untripled.
    MonsterInfo& m = *mw.AddMonster(0, 1'000'000'000);
    for (int k = 1; k <= 6; ++k) {
        m.Bleeding(10);
        // The judgment clears the stacks, so the count starts over: with three needed it fires at
        // k = 3 and again at k = 6, with four or five needed just once. Earlier judgments still
        // count, as no frames run.
        const int fired = c.stacksNeeded == 0 ? 0 : k / c.stacksNeeded;
        ASSERT_EQ(ActiveJudgments(mw), fired) << "after stack " << k;
        if (c.stacksNeeded != 0 && k == c.stacksNeeded) {
            EXPECT_EQ(m.CountActiveBleedStacks(), 0) << "the judgment clears every stack";
            EXPECT_EQ(mw.w.numbers->lastSource, DamageExpression::DamageSource::Trait);
            // Each stack is worth 25 times the skill power, the same as five of its ticks: three
            // stacks at power 100 deal 7,500 and five deal 12,500.
            EXPECT_EQ(mw.w.numbers->lastDamage, rt::BigInt(100 * 25 * std::min(k, 5)));
            EXPECT_EQ(LastJudgmentPosition(mw), (m.transform().position() + rt::Vec2{0.0f, 0.6f}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, JudgmentThreshold,
                         ::testing::Values(JudgmentCase{"No executioner never judges", 0, 0},
                                           JudgmentCase{"One executioner needs five stacks", 1, 5},
                                           JudgmentCase{"Two executioners need four", 2, 4},
                                           JudgmentCase{"Three executioners need three", 3, 3},
                                           JudgmentCase{"Five executioners still need three", 5, 3}),
                         test_support::CaseName{});

// The share is 10 % for each executioner up to 30 %, and an execution triples the judgment. The
// cases sit on the limit and one point above it, so a strict comparison would fail.
TEST(Bleeding, JudgmentExecutesAtOrBelowTheExecutionersShare) {
    struct Case {
        const char* name;
        int executioners;
        std::int64_t curHP;  // of 1,000,000
        bool execution;
    };
    for (const Case& c : {Case{"one executioner at 10 percent", 1, 100'000, true},
                          Case{"one executioner above 10 percent", 1, 100'001, false},
                          Case{"five executioners capped at 30 percent", 5, 300'000, true},
                          Case{"five executioners above 30 percent", 5, 300'001, false}}) {
        MonsterWorld mw;
        SetSkillPower(mw, 10);
        SetExecutioners(mw, c.executioners);
        MonsterInfo& m = *mw.AddMonster(0, 1'000'000);
        // No frames run between the stacks, so just the first one ticks, for 5 x 10. The judgment
        // then meets exactly the health named in the case.
        m.curHP = c.curHP + 50;  // the first tick takes 50
        const int needed = std::max(6 - c.executioners, 3);
        for (int k = 0; k < needed; ++k) m.Bleeding(10);
        ASSERT_EQ(ActiveJudgments(mw), 1) << c.name;
        // One executioner needs five stacks: 10 x 25 x 5 = 1,250, or 3,750 as an execution. Five
        // need three stacks: 750, or 2,250.
        EXPECT_EQ(mw.w.numbers->lastDamage, rt::BigInt(10 * 25 * needed * (c.execution ? 3 : 1))) << c.name;
    }
}

// --- Death inside a tick ---

TEST(Bleeding, KillInsideATickEndsTheLifeOnce) {
    MonsterWorld mw;
    SetSkillPower(mw, 100);  // ticks of 500, held to 20 by a maximum of 1000
    CountedDeaths& m = *mw.AddMonster<CountedDeaths>(0, 1000);
    // Two limited ticks of 20 take 30 to 10 and then to -10, so the first leaves the monster alive
    // and the second kills it.
    m.curHP = 30;
    m.Bleeding(5);
    EXPECT_EQ(m.curHP, rt::BigInt(10));
    EXPECT_EQ(mw.log, std::vector<std::string>{"SetAniHit"}) << "a tick that does not kill plays the hit";
    mw.log.clear();
    ASSERT_NE(m.bleedAura.get(), nullptr);
    BleedingAura* aura = m.bleedAura.get();
    mw.RunSeconds(1.0f);  // the second tick kills
    EXPECT_FALSE(m.IsAlive());
    // Health is not clamped at zero, so the overkill stays visible and any further tick would
    // change this number.
    EXPECT_EQ(m.curHP, rt::BigInt(-10));
    EXPECT_EQ(m.calls, 1);
    EXPECT_EQ(m.lives, 1);
    EXPECT_FALSE(m.bleedingRoutineOn);
    EXPECT_EQ(m.bleedAura.get(), nullptr);
    EXPECT_TRUE(aura->IsEnding());
    EXPECT_EQ(mw.log, std::vector<std::string>{"SetAniDeath"});
    EXPECT_TRUE(m.deathRoutineIng);

    mw.RunSeconds(0.5f);
    EXPECT_EQ(m.curHP, rt::BigInt(-10)) << "no tick after the death";
    EXPECT_TRUE(m.gameObject().activeSelf());
    // This makes 1.1 seconds since the death, past the second after which the object is switched
    // off.
    mw.RunSeconds(0.6f);
    EXPECT_FALSE(m.gameObject().activeSelf()) << "deactivated a second after the death";
    EXPECT_FALSE(m.deathRoutineIng);
    EXPECT_EQ(mw.log, std::vector<std::string>{"SetAniDeath"});
}

TEST(Bleeding, FirstTickOfAProcThatKillsLeavesNoAura) {
    MonsterWorld mw;
    SetSkillPower(mw, 100);
    mw.w.player->bleedingChance = 1.0f;
    mw.w.player->bleedingDuration = 3;
    CountedDeaths& m = *mw.AddMonster<CountedDeaths>(0, 1000);
    // The numbers are chosen so that the hit itself does not kill: 15 - 5 leaves 10, and the
    // proc's tick, limited to 2 % of 1000, kills.
    m.curHP = 15;
    MonsterWorld::PlayerHit(m, 5);  // leaves 10: the proc's first tick takes 20
    EXPECT_FALSE(m.IsAlive());
    EXPECT_EQ(m.curHP, rt::BigInt(-10));
    EXPECT_EQ(m.lives, 1);
    EXPECT_EQ(m.bleedAura.get(), nullptr);
    // An aura comes after the first tick, so a monster killed by that tick never asks the pool for
    // one.
    EXPECT_TRUE(BleedingAura::Pool().empty());
    // The hit of 5 left the monster alive, yet no SetAniHit is logged: the proc kills before the
    // hit animation would be played.
    EXPECT_EQ(mw.log, std::vector<std::string>{"SetAniDeath"});

    m.Bleeding(3);
    EXPECT_FALSE(m.bleedingRoutineOn) << "a dead monster does not bleed";
}

}  // namespace
}  // namespace game
