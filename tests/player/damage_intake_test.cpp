// Damage intake: the order of the early exits, the damage rules (defence, reduction, spread,
// per-hit cap, demon floor), revival or death at zero health, freezing, the hit flash and seals.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "body_test_world.h"
#include "platform/data/secure_prefs.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace game {
namespace {

using test::BodyWorld;
using rt::BigInt;
using rt::Vec2;

// One scripted draw: an integer draw's value, or a real draw's position in its range (0..1).
struct Draw {
    // Chooses the call that scripts the draw: pushInt when true, pushUnit when false.
    bool isInt;
    // Holds both kinds. A whole number is stored as a double and cast back in RunCase, which is
    // exact for the small values used here.
    double v;
};
Draw Unit(double u) { return {false, u}; }
Draw Int(int i) { return {true, static_cast<double>(i)}; }

// One hit and what is expected of it. The rows fill the members by position, so their order here
// must match the order in the table.
struct DamageCase {
    const char* name;
    // May be null when the standard world will do. It runs after the health and the counter buff
    // option are set, so it can change them.
    std::function<void(BodyWorld&)> setup;
    std::int64_t dam;
    bool isStrong;
    // The first draw is the evasion roll: below the chance is a miss, so 0.2 evades at 0.5 and 0.5
    // itself is a hit. With the red counter option an integer follows, and 49 or less blocks. Next
    // comes the spread, from 96 % of the hit at 0 to 100 % at 1. Immune, flashing and shielded
    // hits end before any draw.
    std::vector<Draw> draws;  // exactly the draws the hit takes, in order
    // At zero health a revival refills to 1,000 and takes no further draw. Without one, a third
    // draw decides on the second chance: at level 3 a draw of 0.05 leaves 1 health and 0.06 means
    // death.
    std::int64_t hpAfter;
    bool dead;
    int armorEffects;  // immune or blocked hits
    int hitEffects;    // hits that dealt damage
    bool counterBuff;  // the counter buff was started
    // Last and with a default, so that rows which do not check the number can leave it out.
    std::optional<std::int64_t> number = std::nullopt;  // the damage number shown
};

// Plays one row in a world of its own, so nothing carries over between rows. The draws are
// scripted after Build and before the hit, which keeps them for the hit alone.
void RunCase(const DamageCase& k) {
    BodyWorld w;
    w.Build();
    w.SetHealth(1000, 1000);
    // The counter buff option is on in all rows. A row that expects no buff therefore shows that
    // its way out does not start one, not that the option was missing.
    w.equipment->counterBuff = 1;
    if (k.setup) k.setup(w);
    for (const Draw& d : k.draws) {
        if (d.isInt) w.random.pushInt(static_cast<int>(d.v));
        else w.random.pushUnit(d.v);
    }
    const int numbersBefore = w.numbers->numberCount;
    // The -1 means no freezing, and the false before it makes the push a normal one.
    w.player->TakenDamage(BigInt(k.dam), {1.0f, 0.0f}, false, -1.0f, k.isStrong);

    EXPECT_EQ(w.player->GetCurHP(), k.hpAfter) << k.name;
    EXPECT_EQ(w.player->IsDead(), k.dead) << k.name;
    EXPECT_EQ(w.effects->playerArmorHitEffect.activeCount(), k.armorEffects) << k.name;
    EXPECT_EQ(w.effects->playerHitEffect.activeCount(), k.hitEffects) << k.name;
    EXPECT_EQ(w.player->IsCounterBuffActive(), k.counterBuff) << k.name;
    // The two counts together pin the path through the rules: a draw left over means that an
    // expected step was skipped, and an exhausted one that an extra step ran.
    EXPECT_EQ(w.random.remaining(), 0u) << k.name << ": a draw was not taken";
    EXPECT_EQ(w.random.exhaustedDraws(), 0u) << k.name << ": an unexpected draw was taken";
    if (k.number) {
        EXPECT_EQ(w.numbers->numberCount, numbersBefore + 1) << k.name;
        EXPECT_EQ(w.numbers->lastDamage, BigInt(*k.number)) << k.name;
        EXPECT_EQ(w.numbers->lastStyle, DamageExpression::ExpressStyle::beAttacked) << k.name;
    }
}

// Maximum health 1,000 throughout; every hit comes from the right with push force 1.
TEST(DamageIntake, StepsInOrder) {
    // The numbers for a maximum of 1,000: a hit from 300 up to 1,000 takes 300. Above that, both
    // spread rows fit 300 + 0.175 x (hit - 1,000): 2,000 gives 475 and 1,920 gives 461. The
    // formula would reach the full 1,000 at five times the maximum, and the row with 6,000 is not
    // capped. Strong hits skip the cap. A hit of 1 at the low end of the spread would be 0.96,
    // hence the minimum of 1.
    const std::vector<DamageCase> cases = {
        {"a dead player takes nothing", [](BodyWorld& w) { w.player->isDead = true; }, 100, false, {}, 1000, true, 0, 0,
         false},
        {"invulnerable: immune before the shield and evasion",
         [](BodyWorld& w) {
             // Invulnerability, shield and evasion are all on, and the result tells which one
             // answered: immunity gives the armour effect and the counter buff, the shield gives
             // neither, and evasion gives the buff without the effect.
             w.player->divineOn = true;
             w.player->petDivineOn = true;
             w.player->petDivineTime = 2;
             w.player->evation = 0.9f;
         },
         100, false, {}, 1000, false, 1, 0, true},
        {"red-counter window is immune",
         [](BodyWorld& w) { w.player->redCounterInvincibleUntil = rt::Time::time() + 0.05f; }, 100, false, {}, 1000,
         false, 1, 0, true},
        {"hit flash deals nothing", [](BodyWorld& w) { w.player->damagIng = true; }, 100, false, {}, 1000, false, 0, 0,
         false},
        {"the shield absorbs before evasion",
         [](BodyWorld& w) {
             // No draw is scripted, so an evasion roll taken before the shield would be reported
             // as unexpected.
             w.player->petDivineOn = true;
             w.player->petDivineTime = 2;
             w.player->evation = 0.9f;
         },
         100, false, {}, 1000, false, 0, 0, false},
        {"the 200th hit on one shield goes through",
         [](BodyWorld& w) {
             w.player->petDivineOn = true;
             w.player->petDivineTime = 1;
             // 199 hits are already counted, so this one is the 200th. It goes on through the
             // evasion roll and the spread and takes the full 100.
             w.player->petDivineCnt = 199;
         },
         100, false, {Unit(0.5), Unit(1.0)}, 900, false, 0, 1, false, 100},
        {"evaded", [](BodyWorld& w) { w.player->evation = 0.5f; }, 100, false, {Unit(0.2)}, 1000, false, 0, 0, true},
        {"a roll at the evasion chance is a hit", [](BodyWorld& w) { w.player->evation = 0.5f; }, 100, false,
         {Unit(0.5), Unit(1.0)}, 900, false, 0, 1, false},
        {"red counter blocks after evasion, without the counter buff",
         [](BodyWorld& w) { w.equipment->redCounterAttack = 1; }, 100, false, {Unit(0.9), Int(49)}, 1000, false, 1, 0,
         false},
        {"red counter misses above 49", [](BodyWorld& w) { w.equipment->redCounterAttack = 1; }, 100, false,
         {Unit(0.9), Int(50), Unit(1.0)}, 900, false, 0, 1, false},
        {"the one-HP hit skips the red counter and every rule",
         [](BodyWorld& w) { w.equipment->redCounterAttack = 1; }, PlayerInfo::oneHpHitDamage, false, {Unit(0.9)}, 1, false,
         0, 1, false, 999},
        {"no damage: a push only", nullptr, 0, false, {Unit(0.9)}, 1000, false, 0, 0, false},
        {"spread before the cap: 2,000 takes at least 461", nullptr, 2000, false, {Unit(0.9), Unit(0.0)}, 539, false, 0,
         1, false, 461},
        {"spread before the cap: 2,000 takes at most 475", nullptr, 2000, false, {Unit(0.9), Unit(1.0)}, 525, false, 0,
         1, false, 475},
        {"between 30 % and the maximum: 30 %", nullptr, 500, false, {Unit(0.9), Unit(1.0)}, 700, false, 0, 1, false, 300},
        {"a strong hit is not capped and kills", nullptr, 2000, true, {Unit(0.9), Unit(0.0), Unit(0.5)}, 0, true, 0, 1,
         false, 1920},
        {"above five times the maximum: not capped", nullptr, 6000, false, {Unit(0.9), Unit(1.0), Unit(0.5)}, 0, true, 0,
         1, false, 6000},
        {"defence", [](BodyWorld& w) { w.player->amountDefence = BigInt(175); }, 100, false, {Unit(0.9), Unit(1.0)}, 950,
         false, 0, 1, false, 50},
        {"damage reduction", [](BodyWorld& w) { w.player->amountDecreaseDamagePer = 0.5f; }, 100, false,
         {Unit(0.9), Unit(1.0)}, 950, false, 0, 1, false, 50},
        {"reduction never beyond 95 %", [](BodyWorld& w) { w.player->amountDecreaseDamagePer = 0.99f; }, 100, false,
         {Unit(0.9), Unit(1.0)}, 995, false, 0, 1, false, 5},
        {"at least 1 after the spread", nullptr, 1, false, {Unit(0.9), Unit(0.0)}, 999, false, 0, 1, false, 1},
        {"skill revival", [](BodyWorld& w) { w.player->resurrectionCharSkill = true; }, 5000, true,
         {Unit(0.9), Unit(1.0)}, 1000, false, 0, 1, false},
        {"equipment revival", [](BodyWorld& w) { w.player->resurrectionEquipment = true; }, 5000, true,
         {Unit(0.9), Unit(1.0)}, 1000, false, 0, 1, false},
        {"second chance", [](BodyWorld& w) { w.player->secondChanceLv = 3; }, 5000, true,
         {Unit(0.9), Unit(1.0), Unit(0.05)}, 1, false, 0, 1, false},
        {"second chance missed", [](BodyWorld& w) { w.player->secondChanceLv = 3; }, 5000, true,
         {Unit(0.9), Unit(1.0), Unit(0.06)}, 0, true, 0, 1, false},
    };
    // The checks in RunCase are EXPECTs, so a failing row does not stop the rows after it.
    for (const DamageCase& k : cases) RunCase(k);
}

TEST(DamageIntake, DemonFloorRaisesTheHitAndSpendsItsBudget) {
    BodyWorld w;
    w.Build();
    w.SetHealth(1000, 1000);
    // The first number is the budget, the second the floor for one hit, where 10,000 stands for
    // the whole maximum health: 5,000 is half of 1,000. The raw 10 becomes 500, and 8,000 - 5,000
    // leaves 3,000.
    DemonBossDamageFloor floor(8000, 5000);
    w.random.setFallback(1.0);  // no evasion, the top of the spread
    w.player->TakenDamage(BigInt(10), {1.0f, 0.0f}, false, -1.0f, false, &floor);
    EXPECT_EQ(w.player->GetCurHP(), 500);
    EXPECT_EQ(floor.Remaining(), 3000);
    // A raw hit above the floor keeps its value, but the floor still spends its budget.
    w.player->damagIng = false;
    // The 3,000 left in the budget still amount to 300 health, so the raw 200 takes 300: 500 falls
    // to 200 and the budget is used up. The flash was cleared by hand before this hit, or it would
    // have dealt nothing.
    w.player->TakenDamage(BigInt(200), {1.0f, 0.0f}, false, -1.0f, false, &floor);
    EXPECT_EQ(w.player->GetCurHP(), 200);
    EXPECT_EQ(floor.Remaining(), 0);
}

TEST(DamageIntake, RevivalAndDeathAtZeroHealth) {
    {
        BodyWorld w;
        w.Build();
        w.SetHealth(1000, 1000);
        // Both revivals are ready, so the flags afterwards show which was used and that one hit
        // uses up one of them.
        w.player->resurrectionCharSkill = true;
        w.player->resurrectionEquipment = true;
        w.random.setFallback(1.0);
        w.player->TakenDamage(BigInt(5000), {1.0f, 0.0f}, false, -1.0f, true);
        EXPECT_EQ(w.player->GetCurHP(), 1000);
        EXPECT_TRUE(w.player->usedCharResurrection) << "the skill revival goes first";
        EXPECT_FALSE(w.player->usedEquipmentResurrection);
        EXPECT_TRUE(w.player->damagIng) << "the revival blink";
        EXPECT_EQ(NpcChatterSignals::revivedCount, 1);
        EXPECT_EQ(rt::SecurePrefs::getInt("Tt_RebornCount", 0), 1);
        // Waits out the blink. While damagIng is set a hit deals nothing, so the second blow would
        // not reach the equipment revival.
        w.RunSeconds(2.2f);
        EXPECT_FALSE(w.player->damagIng);
        w.player->TakenDamage(BigInt(5000), {1.0f, 0.0f}, false, -1.0f, true);
        EXPECT_TRUE(w.player->usedEquipmentResurrection) << "then the equipment revival";
        EXPECT_FALSE(w.player->IsDead());
    }
    {
        BodyWorld w;
        w.Build();
        // At 1 health the hit cannot leave 1 behind as it does at 1,000, so here it has to kill.
        // The fallback draw of 1.0 also rules out evasion.
        w.SetHealth(1, 1000);
        w.random.setFallback(1.0);
        w.player->TakenDamage(BigInt(PlayerInfo::oneHpHitDamage), {1.0f, 0.0f}, false, -1.0f, false);
        EXPECT_TRUE(w.player->IsDead()) << "the one-HP hit is lethal at 1 health";
        EXPECT_TRUE(w.death->deathPanelOn);
        EXPECT_EQ(rt::SecurePrefs::getInt("Tt_DeathCount", 0), 1);
        EXPECT_EQ(w.sounds->Played(SoundEffectManager::PlayerSound::Death), 1);
        w.player->TakenDamage(BigInt(10), {1.0f, 0.0f}, false, -1.0f, false);
        EXPECT_EQ(w.death->openCount, 1) << "a dead player takes no further hit";
    }
}

TEST(DamageIntake, HitFlashAndItsPowerPush) {
    BodyWorld w;
    w.Build();
    w.SetHealth(1000, 1000);
    w.random.setFallback(1.0);
    PlayerInfo& p = *w.player;
    // No push on the first hit, so that pushIng below can come from the later hits alone.
    p.TakenDamage(BigInt(100), {0.0f, 0.0f}, false, -1.0f, false);
    EXPECT_EQ(p.GetCurHP(), 900);
    EXPECT_TRUE(p.damagIng);
    EXPECT_EQ(p.sprs.front()->sharedMaterial(), p.HitMat);
    EXPECT_EQ(w.tutorial->receivedEvents.back(), TutorialEvent::PlayerTookDamage);
    EXPECT_TRUE(p.GetTookDamageThisStage());

    p.TakenDamage(BigInt(100), {900.0f, 0.0f}, false, -1.0f, false);
    EXPECT_EQ(p.GetCurHP(), 900);
    EXPECT_FALSE(w.controller->pushIng) << "a normal push does not land during the flash";
    // The flash blocks the damage of both kinds of hit; the power push differs just in moving the
    // player.
    p.TakenDamage(BigInt(100), {900.0f, 0.0f}, true, -1.0f, false);
    EXPECT_EQ(p.GetCurHP(), 900);
    EXPECT_TRUE(w.controller->pushIng) << "a power push does";

    // 0.1 s is enough for the flash to end, and the sprites go back from HitMat to UrpMat.
    w.RunSeconds(0.1f);
    EXPECT_FALSE(p.damagIng);
    EXPECT_EQ(p.sprs.front()->sharedMaterial(), p.UrpMat);
}

TEST(DamageIntake, FreezingHits) {
    {
        BodyWorld w;
        w.Build();
        w.SetHealth(1000, 1000);
        w.random.setFallback(1.0);
        PlayerInfo& p = *w.player;
        // The 2.0 is the freezing time in seconds. A freezing hit shows FrozenMat where a plain
        // hit shows HitMat.
        p.TakenDamage(BigInt(10), {1.0f, 0.0f}, false, 2.0f, false);
        EXPECT_TRUE(w.controller->GetFrozenIng());
        EXPECT_FALSE(w.controller->PossibleUseSkill());
        EXPECT_EQ(p.sprs.front()->sharedMaterial(), p.FrozenMat);
        // Damping is 16 while frozen and goes back to 32 with the thaw.
        EXPECT_FLOAT_EQ(w.controller->m_rigidbody->linearDamping(), 16.0f);
        EXPECT_NE(std::find(w.tutorial->receivedEvents.begin(), w.tutorial->receivedEvents.end(), TutorialEvent::PlayerFrozen),
                  w.tutorial->receivedEvents.end());
        // 1.9 s and then 0.2 s more enclose the end at 2.0 s, so a freeze that is too short or too
        // long fails.
        w.RunSeconds(1.9f);
        EXPECT_TRUE(w.controller->GetFrozenIng());
        w.RunSeconds(0.2f);
        EXPECT_FALSE(w.controller->GetFrozenIng());
        EXPECT_EQ(p.sprs.front()->sharedMaterial(), p.UrpMat);
        EXPECT_FLOAT_EQ(w.controller->m_rigidbody->linearDamping(), 32.0f);
    }
    {
        // With the DontFrozen option the hit flashes instead; the tutorial still hears of it.
        BodyWorld w;
        w.Build();
        w.SetHealth(1000, 1000);
        w.equipment->dontFrozen = 1;
        w.random.setFallback(1.0);
        w.player->TakenDamage(BigInt(10), {1.0f, 0.0f}, false, 2.0f, false);
        EXPECT_FALSE(w.controller->GetFrozenIng());
        EXPECT_TRUE(w.player->damagIng);
        EXPECT_EQ(w.tutorial->receivedEvents.back(), TutorialEvent::PlayerFrozen);
    }
    {
        // A fire bind freezes without the frozen look; a later freezing hit shows it again.
        BodyWorld w;
        w.Build();
        w.SetHealth(1000, 1000);
        w.random.setFallback(1.0);
        PlayerInfo& p = *w.player;
        p.FrozenPlayer(true, 1.0f, false, false);
        EXPECT_TRUE(w.controller->GetFrozenIng());
        // No material has been set on the sprite in this world yet, so null means that the bind
        // left the look alone.
        EXPECT_EQ(p.sprs.front()->sharedMaterial(), nullptr);
        // The player is already frozen. The second freeze must still put on FrozenMat and switch
        // the end effect on, not be skipped as a repeat.
        p.TakenDamage(BigInt(10), {1.0f, 0.0f}, false, 2.0f, false);
        EXPECT_EQ(p.sprs.front()->sharedMaterial(), p.FrozenMat);
        EXPECT_TRUE(p.frozenUseEndEffect);
        // Ends the freeze by a call, long before the 2 s are over, and has to restore the normal
        // material as well.
        p.FrozenPlayer(false, 0.0f, true, true);
        EXPECT_FALSE(w.controller->GetFrozenIng());
        EXPECT_EQ(p.sprs.front()->sharedMaterial(), p.UrpMat);
    }
}

TEST(DamageIntake, CounterBuffServesOneSkill) {
    BodyWorld w;
    // Must be stored before Build, so that the player starts at this level.
    rt::SecurePrefs::setInt("PlayerLevel", 100);
    w.Build();
    w.equipment->counterBuff = 1;
    w.player->evation = 0.9f;
    // Read before the buff starts, as the base for both comparisons: 1.4 times this value with the
    // buff, exactly this value once it is used.
    const BigInt power = w.player->GetAmountPower(0);
    w.player->TakenDamage(BigInt(100), {1.0f, 0.0f}, false, -1.0f, false);  // evaded (draw 0)
    ASSERT_TRUE(w.player->IsCounterBuffActive());
    EXPECT_EQ(w.player->GetAmountPower(0), BigInt::fromDouble(power.toDouble() * 1.4));
    w.player->TryConsumeCounterBuff();
    EXPECT_FALSE(w.player->IsCounterBuffActive());
    EXPECT_EQ(w.player->GetAmountPower(0), power);
}

TEST(DamageIntake, DivineFollowsTheDashOrSkill) {
    BodyWorld w;
    w.Build();
    PlayerInfo& p = *w.player;
    p.SetDivine(true);
    // Asking for invulnerability is not enough: without a running dash or skill the request is
    // dropped.
    EXPECT_FALSE(p.GetDivine()) << "nothing runs that grants it";
    w.controller->skillIng = true;
    p.SetDivine(true);
    EXPECT_TRUE(p.GetDivine());
    EXPECT_TRUE(p.IsEnemyHitImmune());
    // The skill ends without a SetDivine(false), as if it had been cut off. Invulnerability then
    // stays on until the periodic check finds nothing that grants it; 2.6 s covers one such check.
    w.controller->skillIng = false;
    w.RunSeconds(2.6f);
    EXPECT_FALSE(p.GetDivine()) << "the 2.5 s check clears a stale invulnerability";
}

TEST(DamageIntake, Seals) {
    BodyWorld w;
    w.Build();
    PlayerInfo& p = *w.player;
    EXPECT_FALSE(p.GetSealStatus(0));
    EXPECT_FALSE(p.GetSealStatus(1));
    EXPECT_TRUE(p.GetSealStatus(7)) << "an unknown type reads as sealed";
    // Seals are counted, and type 3 counts for both type 1 and type 2. After these two calls type
    // 1 stands at two and type 2 at one, so lifting type 1 once leaves it sealed, and lifting type
    // 3 frees both.
    p.SetSealStatus(3);
    p.SetSealStatus(1);
    EXPECT_TRUE(p.GetSealStatus(1));
    EXPECT_TRUE(p.GetSealStatus(2));
    p.UnsetSealStatus(1);
    EXPECT_TRUE(p.GetSealStatus(1)) << "two skill seals, one lifted";
    p.UnsetSealStatus(3);
    EXPECT_FALSE(p.GetSealStatus(1));
    EXPECT_FALSE(p.GetSealStatus(2));
    p.SetSealStatus(2);
    // Clears the counts without a matching UnsetSealStatus.
    p.ResetSealCnt();
    EXPECT_FALSE(p.GetSealStatus(2));
}

TEST(DamageIntake, LowHealthEffectAndBossChatter) {
    BodyWorld w;
    w.Build();
    w.SetSkill(CharSkillManager::CharSkill::HpLessPerDamageUp, 2);  // 30 %
    w.SetHealth(1000, 1000);
    // Marks a tower lord as active, which the chatter count below refers to.
    MonsterManager::activeTowerLordIndex = 4;
    w.random.setFallback(1.0);
    // A strong hit, because the cap would cut a normal 600 to 300. It leaves 400 of 1,000: low
    // enough for the tutorial's HpLow, but above the skill's 30 %.
    w.player->TakenDamage(BigInt(600), {1.0f, 0.0f}, false, -1.0f, true);
    EXPECT_EQ(w.player->GetCurHP(), 400);
    EXPECT_FALSE(w.player->hpLessPerDamageUpEffectOn);
    EXPECT_EQ(NpcChatterSignals::towerLordPlayerHpLowCount, 0) << "40 % left";
    EXPECT_EQ(w.tutorial->receivedEvents.back(), TutorialEvent::HpLow);
    // Clears the flash by hand so that the next hit lands: 400 - 150 = 250, or 25 %, which is
    // below the threshold.
    w.player->damagIng = false;
    w.player->TakenDamage(BigInt(150), {1.0f, 0.0f}, false, -1.0f, true);
    EXPECT_TRUE(w.player->hpLessPerDamageUpEffectOn);
    EXPECT_EQ(NpcChatterSignals::towerLordPlayerHpLowCount, 1) << "25 % left";
    // 250 + 100 = 350, or 35 %, so a small heal is enough; full health is not needed.
    w.player->RecoveryHP(100, false);
    EXPECT_FALSE(w.player->hpLessPerDamageUpEffectOn) << "healing above the threshold switches it off";
}

}  // namespace
}  // namespace game
