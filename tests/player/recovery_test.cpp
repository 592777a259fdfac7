// Recovery, mana and revival: regeneration, healing, life steal with bloodlust and overheal,
// mana use, criticals and procs of outgoing hits, revival and the per-floor counters.
#include <gtest/gtest.h>

#include "body_test_world.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using test::BodyWorld;
using rt::BigInt;
using CS = CharSkillManager::CharSkill;

TEST(Recovery, RegenerationAlternatesHealthAndMana) {
    BodyWorld w;
    w.Build();
    PlayerInfo& p = *w.player;
    ASSERT_EQ(p.GetHpRecovery(), 1);
    ASSERT_EQ(p.GetMpRecovery(), 1);
    p.curHP = 50;
    p.curMP = 10;
    w.RunSeconds(1.45f);
    EXPECT_EQ(p.GetCurHP(), 50);
    w.RunSeconds(0.1f);
    EXPECT_EQ(p.GetCurHP(), 51) << "health after 1.5 s";
    EXPECT_EQ(p.GetCurMP(), 10);
    w.RunSeconds(1.5f);
    EXPECT_EQ(p.GetCurMP(), 11) << "mana 1.5 s later";
    w.RunSeconds(1.5f);
    EXPECT_EQ(p.GetCurHP(), 52) << "each every 3 s";

    // Nothing runs down while the game is paused.
    rt::Time::setTimeScale(0.0f);
    // At normal speed this span would hold four more ticks, two of health and two of mana.
    w.RunSeconds(6.0f);
    EXPECT_EQ(p.GetCurHP(), 52);
    EXPECT_EQ(p.GetCurMP(), 11);
}

// hpHealCnt counts heals that raised health: an amount of 0 and a heal at full health both leave
// it at 0. With a maximum of 90, healing 50 from 80 stops at 90 and still counts once.
TEST(Recovery, HealingChangesNothingWhenItCannotApply) {
    BodyWorld w;
    w.Build();
    PlayerInfo& p = *w.player;
    p.RecoveryHP(0, true);
    p.RecoveryHP(50, true);
    EXPECT_EQ(p.GetCurHP(), p.GetMaxHP());
    EXPECT_EQ(p.hpHealCnt, 0) << "no heal effect";
    p.curHP = 80;
    p.RecoveryHP(50, true);
    EXPECT_EQ(p.GetCurHP(), 90);
    EXPECT_EQ(p.hpHealCnt, 1);
    p.curMP = 40;
    // Health is already at its maximum of 90 here, so only mana can show the effect, ending at its
    // maximum of 45.
    p.RecoveryBothHpMp(5, 100);
    EXPECT_EQ(p.GetCurMP(), 45);
    EXPECT_EQ(p.GetMaxHpPer(0.1f), 9);
    // Half of 45 is 22.5, and the fraction is dropped.
    EXPECT_EQ(p.GetMaxMpPer(0.5f), 22);
}

// With a Vampire count of 2, life steal may lift health past the maximum of 1000 up to 1600: 990 +
// 50 gives 1040, while 1580 + 50 is cut to 1600. With a count of 0 the ordinary maximum holds, so
// 990 + 50 ends at 1000.
TEST(Recovery, LifeStealOverhealsWithVampire) {
    struct Case {
        int vampire;
        std::int64_t cur;
        std::int64_t after;
    };
    for (const Case k : {Case{2, 990, 1040}, Case{2, 1600, 1600}, Case{2, 1580, 1600}, Case{0, 990, 1000}}) {
        BodyWorld w;
        w.Build();
        w.equipment->vampire = k.vampire;
        w.SetHealth(k.cur, 1000);
        w.player->RecoveryHpFromHpSteal(50, true);
        EXPECT_EQ(w.player->GetCurHP(), k.after) << k.vampire << " " << k.cur;
    }
}

// Ten stacks give 5 percent, so one stack is worth 0.5 percent and 1000 damage becomes 1050. The
// budget limits how fast stacks are gained, not how many can be held, which is why an eleventh
// succeeds once time has passed.
TEST(Recovery, BloodlustBudgetAndExpiry) {
    BodyWorld w;
    w.Build();
    w.equipment->vampire = 1;
    PlayerInfo& p = *w.player;
    for (int i = 0; i < 11; ++i) p.TryGainBloodlustStack();
    EXPECT_EQ(p.GetBloodlustStacksForUI(), 10) << "a full budget of 10, the eleventh in the same instant fails";
    EXPECT_DOUBLE_EQ(p.GetVampireMul(), 1.05);
    EXPECT_DOUBLE_EQ(p.GetBloodlustDamagePercent(), 5.0);
    // Starts as true so the check below proves that ApplyCritical writes false on a miss and does
    // not merely leave the flag alone.
    bool crit = true;
    w.random.pushUnit(0.9);  // no critical
    EXPECT_EQ(p.ApplyCritical(BigInt(1000), crit), BigInt(1050)) << "a non-critical hit still gets the bloodlust";
    EXPECT_FALSE(crit);

    w.RunSeconds(0.5f);  // the budget refills
    p.TryGainBloodlustStack();
    EXPECT_EQ(p.GetBloodlustStacksForUI(), 11);
    // Half a second after the first ten stacks the reading is again close to 6 s, not 5.5 s.
    EXPECT_NEAR(p.GetBloodlustRemainSec(), 6.0f, 0.02f);
    w.RunSeconds(6.2f);
    EXPECT_EQ(p.GetActiveBloodlustStacks(), 0) << "held 6 s per Vampire count";
}

// A chance of 1.5 makes every hit critical, so the first draw of 0.99 still passes. The second
// draws lie on either side of 0.5, the part of the chance above 1: 0.4 gives the over-critical
// 350, 0.6 the plain 100 * 2.0 = 200.
TEST(Recovery, CriticalsAndOverCritical) {
    BodyWorld w;
    w.Build();
    PlayerInfo& p = *w.player;
    p.criticalPer = 1.5f;
    p.criticalMul = 2.0f;
    w.equipment->overCritical = 1;
    struct Case {
        double second;
        std::int64_t dam;
    };
    for (const Case k : {Case{0.4, 350}, Case{0.6, 200}}) {
        w.random.pushUnit(0.99).pushUnit(k.second);
        bool crit = false;
        EXPECT_EQ(p.ApplyCritical(BigInt(100), crit), BigInt(k.dam)) << k.second;
        EXPECT_TRUE(crit);
    }
    p.criticalPer = 0.05f;
    // A draw equal to the chance is a miss.
    w.random.pushUnit(0.05);
    bool crit = true;
    EXPECT_EQ(p.ApplyCritical(BigInt(100), crit), BigInt(100));
    EXPECT_FALSE(crit);
    // Nothing left in the queue shows that a critical with over-critical took two draws and the
    // miss only one. A draw added to or removed from ApplyCritical would shift the values later
    // calls receive.
    EXPECT_EQ(w.random.remaining(), 0u);
}

// RollOnHitEffect only arms a proc; TryConsumePendingProc fires it later at a target. The pending
// flags carry the state between the two calls.
TEST(Recovery, ProcsArmWithACooldownAndFireAtALiveTarget) {
    BodyWorld w;
    w.Build();
    PlayerInfo& p = *w.player;
    w.equipment->chainLightning = 1;
    w.random.pushUnit(0.05);  // below 0.06
    p.RollOnHitEffect();
    EXPECT_TRUE(p.pendingChainProc);
    EXPECT_FALSE(p.pendingExplosionProc);
    w.equipment->explosion = 1;
    p.RollOnHitEffect();  // within 0.3 s: no roll
    // The queue is empty by now, so a roll during the cooldown would have shown up as an exhausted
    // draw.
    EXPECT_EQ(w.random.exhaustedDraws(), 0u);

    MonsterInfo* target = w.AddMonster({3.0f, 0.0f});
    target->isAlive = false;
    p.TryConsumePendingProc(target, BigInt(10));
    EXPECT_TRUE(p.pendingChainProc) << "kept for a living target";
    target->isAlive = true;
    p.TryConsumePendingProc(target, BigInt(10));
    EXPECT_FALSE(p.pendingChainProc);
    // Only the armed kind fires, although the explosion option is also on by this time.
    EXPECT_EQ(w.effects->chainLightnings.pool.activeCount(), 1);
    EXPECT_EQ(w.effects->explosions.pool.activeCount(), 0);

    // With chain lightning off, the single queued draw can only go to the explosion. The wait of
    // 0.4 s takes the player past the 0.3 s cooldown.
    w.equipment->chainLightning = 0;
    w.RunSeconds(0.4f);
    w.random.pushUnit(0.01);
    p.RollOnHitEffect();
    ASSERT_TRUE(p.pendingExplosionProc);
    w.equipment->explosion = 0;
    p.RefreshPendingTraitProcs();
    EXPECT_FALSE(p.pendingExplosionProc) << "an option taken off disarms its proc";
}

// The reduced cost is rounded down but is at least 1. 10 at 0.25 costs 7.5, taken as 7, leaving
// 38. 10 at 0.99 would round to 0 and costs 1, as does a use of 0, so both leave 44. Spending
// exactly what is left is allowed; 46 out of 45 is refused and takes nothing.
TEST(Recovery, UseManaSpendsOrRefuses) {
    struct Case {
        float reduction;
        std::int32_t use;
        std::int32_t have;
        bool spent;
        std::int32_t left;
    };
    const Case cases[] = {
        {0.0f, 10, 45, true, 35},  {0.25f, 10, 45, true, 38}, {0.99f, 10, 45, true, 44},
        {0.0f, 0, 45, true, 44},   {0.0f, 46, 45, false, 45}, {0.0f, 45, 45, true, 0},
    };
    for (const Case& k : cases) {
        BodyWorld w;
        w.Build();
        w.player->decreaseSkillMP = k.reduction;
        w.player->curMP = k.have;
        EXPECT_EQ(w.player->UseMana(k.use), k.spent) << k.reduction << " " << k.use;
        EXPECT_EQ(w.player->GetCurMP(), k.left) << k.reduction << " " << k.use;
        // A refusal raises the alert and tints the mana text, and the tint is gone again after 0.1
        // s.
        if (!k.spent) {
            EXPECT_TRUE(w.player->lessMpAlert);
            EXPECT_FLOAT_EQ(w.player->manaTx->color().g, 0.09303422f);
            w.RunSeconds(0.1f);
            EXPECT_FLOAT_EQ(w.player->manaTx->color().g, 1.0f);
        }
    }
}

// Skill level 2 adds 0.06 to the artifact's 0.1. The sum is capped at 0.99, so an artifact value
// of 5.0 cannot make the cost negative. SetDecreaseSkillMp has to run after each change, because
// the getter returns the stored result.
TEST(Recovery, SkillManaReductionSumsItsSources) {
    BodyWorld w;
    w.Build();
    w.SetSkill(CS::DecreaseSkillMp, 2);
    w.artifacts->amountDecreaseMpPer = 0.1f;
    w.player->SetDecreaseSkillMp();
    EXPECT_NEAR(w.player->GetDecreaseSkillMp(), 0.16f, 1e-6f);
    w.artifacts->amountDecreaseMpPer = 5.0f;
    w.player->SetDecreaseSkillMp();
    EXPECT_FLOAT_EQ(w.player->GetDecreaseSkillMp(), 0.99f);
}

// The argument of Resurrection chooses the blink: false leaves the player open to the very next
// hit, true sets damagIng for a while. Health and mana are refilled in the first case from 0 and
// 3.
TEST(Revival, ImmediateOrNot) {
    {
        BodyWorld w;
        w.Build();
        PlayerInfo& p = *w.player;
        p.isDead = true;
        p.curHP = 0;
        p.curMP = 3;
        p.Resurrection(false);
        EXPECT_FALSE(p.IsDead());
        EXPECT_EQ(p.GetCurHP(), p.GetMaxHP());
        EXPECT_EQ(p.GetCurMP(), p.GetMaxMP());
        EXPECT_FALSE(p.damagIng) << "no blink: the player can be hurt at once";
        w.random.setFallback(1.0);
        p.TakenDamage(BigInt(10), {1.0f, 0.0f}, false, -1.0f, false);
        EXPECT_LT(p.GetCurHP(), p.GetMaxHP());
    }
    {
        BodyWorld w;
        w.Build();
        PlayerInfo& p = *w.player;
        p.isDead = true;
        p.Resurrection(true);
        EXPECT_TRUE(p.damagIng);
        w.RunSeconds(2.0f);
        EXPECT_TRUE(p.damagIng) << "the blink lasts 2.1 s";
        // The two runs add up to about 2.23 s, just past the end of the blink.
        w.RunSeconds(0.2f);
        EXPECT_FALSE(p.damagIng);
        p.Resurrection(true);
        EXPECT_FALSE(p.damagIng) << "a living player is not revived";
    }
}

// Sets each per-floor value away from its default, then lets one stage change clear them all. A
// new per-floor limit needs the same pair of steps here.
TEST(Revival, PerFloorLimitsResetOnAStageChange) {
    BodyWorld w;
    w.Build();
    PlayerInfo& p = *w.player;
    w.SetSkill(CS::Resurrection, 1);
    p.ResurrectionCharSkillSet();
    ASSERT_TRUE(p.resurrectionCharSkill);

    // A lethal hit uses the skill revival; the floor then has none left.
    w.SetHealth(100, 100);
    w.random.setFallback(1.0);
    p.TakenDamage(BigInt(1000), {1.0f, 0.0f}, false, -1.0f, true);
    EXPECT_FALSE(p.IsDead());
    EXPECT_TRUE(p.usedCharResurrection);
    // Asking again must not re-arm the skill: usedCharResurrection blocks it until the floor
    // changes.
    p.ResurrectionCharSkillSet();
    EXPECT_FALSE(p.resurrectionCharSkill) << "used on this floor";

    p.PlusRessurectCnt();
    p.PlusRessurectCnt();
    p.SetUsedAdsResurrectionOk();
    p.SetSealStatus(3);
    w.controller->dashIng = true;
    p.SetDivine(true);
    w.controller->dashIng = false;
    EXPECT_EQ(p.GetResurrectionCnt(), 2);
    // The lethal hit still counts as damage taken, although the revival undid the death.
    EXPECT_TRUE(p.GetTookDamageThisStage());

    w.stage->ChangeStage(1, 2, 0);
    EXPECT_EQ(w.stage->GetNowStage().type, 1);
    EXPECT_EQ(p.GetResurrectionCnt(), 0);
    EXPECT_FALSE(p.GetUsedAdsResurrection());
    EXPECT_FALSE(p.usedCharResurrection);
    // ChangeStage re-arms the skill by itself; the test makes no further call to
    // ResurrectionCharSkillSet.
    EXPECT_TRUE(p.resurrectionCharSkill) << "re-armed";
    EXPECT_FALSE(p.GetTookDamageThisStage());
    EXPECT_FALSE(p.GetSealStatus(1));
    EXPECT_FALSE(p.GetSealStatus(2));
    EXPECT_FALSE(p.GetDivine());
}

// SetBerserkerOn derives the switch from the current skill level, so the same call turns it on at
// level 2 and off at level 0.
TEST(Revival, AvengerSwitch) {
    BodyWorld w;
    w.Build();
    w.SetSkill(CS::Avenger, 2);
    w.player->SetBerserkerOn();
    EXPECT_TRUE(w.player->avengerOn);
    EXPECT_EQ(w.player->GetMaxHP(), 40) << "the Avenger pins the maximum health";
    w.SetSkill(CS::Avenger, 0);
    w.player->SetBerserkerOn();
    EXPECT_FALSE(w.player->avengerOn);
}

}  // namespace
}  // namespace game
