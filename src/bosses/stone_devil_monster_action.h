// The stone devil, the boss of the stone world: it never walks, never swings and is never
// knocked back; it summons illusion soldiers at the statues along its room's four walls.
//
// Decision tick (every 0.5 s after one frame): with no skill running, delayCnt >= 6 (seconds
// counted while the target is within scanDist) and a roll 0..9 <= 7, a second roll 0..2 starts
// SwordSkill, SpearSkill or StaffSkill. Every skill: the aura restarted, skillOn, the trigger
// "Sword" / "Spear" / "Staff" (no super armour); 1.2 s; the near side n (the wall whose sword
// statue is nearest the player's pivot, the lower side on a tie); 0.16 s; the health fraction h.
// - Sword: c = 2 / 4 / 6 / 8 soldiers (h above 0.75 / 0.5 / 0.25 / else) at the sword statues
//   of sides n, n+1, ... (mod 4), 3/c s apart; 1 s; done.
// - Spear: w = 1 / 2 / 3 / 4 waves (same bands), wave j two spear soldiers on the opposite sides
//   n+j and n+j+2 (a random statue of the two each), 3/w s apart; 1 s; done.
// - Staff: above 0.5 one wizard on each wall (a random statue each), 3.5 s, done; else both
//   wizards of every wall (eight) and done at once.
// Damage: the power x 1.5 (sword), x 1.3 (spear), x 1 (wizard). Each soldier comes with a summon
// effect of the shared pool (none free: the soldier still comes); a full soldier pool skips that
// soldier. Done: delayCnt 0, skillOn off. Every object is made with the boss (8 of each kind).
//
// The statues are stood and handed in by the stone world's placement (MonsterManager), which
// alone fills the three anchor grids: side 0 top, 1 right, 2 bottom, 3 left.
#pragma once

#include "bosses/special/special_projectile_pool.h"
#include "bosses/swing_boss_action.h"

namespace game {

class StoneDevilMonsterAction : public SwingBossAction {
public:
    static constexpr const char* kSwordSkill = "SwordSkill";
    static constexpr const char* kSpearSkill = "SpearSkill";
    static constexpr const char* kStaffSkill = "StaffSkill";
    static constexpr const char* kSummonEffectPath = "Prefabs/StoneSummonEffect";
    static constexpr const char* kColliderName = "Colider";
    static constexpr int kSides = 4;
    static constexpr int kGate = 6;
    static constexpr int kRoll = 7;
    static constexpr double kSwordDamage = 1.5;
    static constexpr double kSpearDamage = 1.3;
    static constexpr double kWizardDamage = 1.0;
    static constexpr SwingValues kSwing{0.0f, 0.0f, 0.0f, 900.0f, 4300.0f};

    // The counts by health fraction.
    static int SwordCount(double h) { return h > 0.75 ? 2 : h > 0.5 ? 4 : h > 0.25 ? 6 : 8; }
    static int SpearWaves(double h) { return SwordCount(h) / 2; }
    static bool StaffOnEveryStatue(double h) { return !(h > 0.5); }

    StoneDevilMonsterAction() : SwingBossAction(kSwing) {}
    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    // A running skill stopped, every soldier and summon effect switched off, "Colider" off.
    void DisableSkill() override;
    // The stone devil is never knocked back.
    void PushMonster(rt::Vec2 direc) override;
    // One decision step: the skill started (0 sword, 1 spear, 2 staff), -1 for none.
    int DecideOnce();
    // The side whose sword statue stands nearest the player's pivot (0 without statues or
    // player).
    int NearSide() const;

    rt::Ref<rt::GameObject> stoneSwordTf[kSides][1];
    rt::Ref<rt::GameObject> stoneSpearTf[kSides][2];
    rt::Ref<rt::GameObject> stoneWizardTf[kSides][2];
    int illusionMonNum = 8;
    SpecialProjectilePool illusionSwordManObjs;
    SpecialProjectilePool illusionSpearManObjs;
    SpecialProjectilePool illusionWizardObjs;
    SpecialProjectilePool summonEffectObjs;
    // Soldiers summoned since creation (tests and logs).
    int summoned = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine SwordSkill();
    rt::Routine SpearSkill();
    rt::Routine StaffSkill();

private:
    void OpenStoneSkill(const char* trigger);
    void EndStoneSkill();
    double HealthFraction() const;
    // A soldier of `pool` at the statue, armed with the power x factor; false when none came.
    bool Summon(SpecialProjectilePool& pool, const rt::Ref<rt::GameObject>& anchor, double factor);
    void PlaySummonSound(float volume);
};

}  // namespace game
