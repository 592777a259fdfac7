// The magic missile special monster: after its wind-up shake it recoils in fifteen pushes away
// from its target and fires a homing missile (EnemyMagicMissile) with the 3rd, 6th, 9th, 12th
// and 15th, five in all, from a pool of its own. Decision values: far 7.5, second gate 11.
//
// Timeline (x aniSpeedFixValue): 0 aura, "SkillAni", super armour; 0.1 aim and shake (20 x
// 0.02); 0.5 the volley sound, then 15 recoil steps of 0.04 s (missiles right after the forces
// of steps 2, 5, 8, 11, 14); +0.2; super armour ends, 0.6 later skillOn clears.
#pragma once

#include "bosses/special/middle_boss_monster_action.h"
#include "bosses/special/special_projectile_pool.h"

namespace game {

class SpMagicMissileMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "MagicMissilePattern";
    static constexpr int kVolley = 5;
    static constexpr int kRecoilSteps = 15;

    // The super-armour creation step, then the missile pool (at least a volley of five).
    void awake() override;
    void onDestroy() override;
    // Switches off every missile still flying.
    void DisableSkill() override;
    SpecialSkill Skill() const override;

    // Pool size (the template may change it; at least kVolley).
    int missileNum = kVolley;
    SpecialProjectilePool magicMissiles;

protected:
    rt::Routine MagicMissilePattern();
};

// The teleport-attack special monster: blinks to a random point near the player inside its room,
// shows its casting effect and fires ten rising missiles (EnemyMagicMissileUp) 0.03 s apart,
// recoiling from the first four. Decision values: far 7.5, second gate 11.
//
// Timeline: 0 aura, "SkillAni", super armour; 0.1 x fix: 0.3 s unscaled; the blink (casting
// effect and sound), 0.3 x fix; the aim, then the missiles; 0.3 x fix; super armour ends, 1 s x
// fix later skillOn clears.
class SpTeleportAttackMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "TeleportAttackPattern";
    static constexpr int kDefaultMissiles = 10;
    static constexpr int kRecoilShots = 4;

    // The super-armour creation step, the missile pool, the casting effect "CastingEffect" with
    // its sound, and the monster manager on "GameManager" (found again when a reload lost it).
    void awake() override;
    void onDestroy() override;
    void DisableSkill() override;
    SpecialSkill Skill() const override;

    int missileNum = kDefaultMissiles;
    SpecialProjectilePool magicMissiles;
    rt::Ref<rt::GameObject> castingEffect;

protected:
    void PushPlusOffOption() override;
    rt::Routine TeleportAttackPattern();
};

}  // namespace game
