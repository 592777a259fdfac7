// The warlock: walks like the other tower bosses (force 460) and lunges; its fireballs
// (EnemyFireBall from "Prefabs/EnemyWarlockBall", a pool of fireBallNum made with it) come from
// its four hands when its animations call SetFireBall(n) or SetBigFireBall(n):
//   SetFireBall     the base size, mulSpeed 1.8, the attack power;
//   SetBigFireBall  1.4 x the size, mulSpeed 1.2, 1.5 x the attack power.
// A cast takes the first inactive fireball and plays the sound; with every one in the air it
// does nothing, silently. A hand outside 0..3 is refused and logged.
// Close attack: "Attack" in super armour, aim, 0.92 s, two lunges (x 700) 0.02 f apart, 0.02 f +
// 0.54 f, super armour off, 0.8 f (2.3 s at f = aniSpeedFixValue = 1).
// Skill (RoomEdgeWarlockBallAttack): aura, "Skill", super armour, aim, 0.84 s, two lunges (x 800),
// 0.02 f + 2.2 f, delayCnt 0 and super armour off, 0.6 f (3.68 s at f = 1; only this last wait
// can be cut; fireballs already cast fly on).
#pragma once

#include <array>

#include "bosses/boss_monster_action.h"
#include "bosses/special/special_projectile_pool.h"

namespace rt {
class AudioSource;
class Transform;
}  // namespace rt

namespace game {

class WarlockMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "RoomEdgeWarlockBallAttack";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr float kApproachForce = 460.0f;
    static constexpr int kHands = 4;
    static constexpr const char* kFireBallEvent = "SetFireBall";
    static constexpr const char* kBigFireBallEvent = "SetBigFireBall";

    // The warlock's animator: the tower bosses' states with its casts on "AttackAni" (hands 0
    // and 1) and "SkillAni" (big balls from hands 2 and 3, then normal ones from 0 and 1).
    static std::shared_ptr<const rt::AnimatorController> WarlockAnimatorController();

    void awake() override;
    void onDestroy() override;
    // Every fireball in the air switched off; a running routine goes on.
    void DisableSkill() override;
    BossDecision DecideOnce();
    // Casts from hand n (0..3). False when refused or every fireball is in the air.
    bool SetFireBall(int n);
    bool SetBigFireBall(int n);

    std::array<rt::Transform*, kHands> handTfs{};
    rt::Ref<rt::GameObject> skillOnEffect;
    int fireBallNum = 8;
    SpecialProjectilePool fireBallObjs;
    rt::AudioSource* sound = nullptr;
    rt::Vec2 fireBallBaseScale{1.0f, 1.0f};

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine RoomEdgeWarlockBallAttack();

private:
    bool Cast(int n, float size, float speed, double damageFactor);
};

}  // namespace game
