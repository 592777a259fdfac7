// The special monsters whose skill is a charge with a hit box of their own: the bouncing monster
// (far 5.5, gate 12), the stamp monster (far 4.5, gate 11) and the three-times-attack monster
// (far 7, gate 11).
//
// Bouncing (all x fix): aura, "BounceDashAttackAni", super armour; 0.1; the smoke and the aim into
// moveVec; 35 back-off forces (-90 up to +12) 0.02 apart; the smoke sound and 70 dash forces (730
// down to 40) along the current moveVec, 0.02 apart, the box "SkillBox1" armed with the sixth
// and pushing by the body's velocity x 220; disarmed, smoke stopped; 0.2; the closing. A wall
// (a solid contact with "World") reflects it at any time: the side of the first contact point
// seen from 0.4 above the monster decides (ties: a floor or ceiling).
// Stamp: after a failed gate the dash is chosen eight times in ten anywhere in the near band.
// Aura, "StampAttackAni", super armour; 0.1 and 0.2 x fix; the effect, a turn to the target,
// standing; 0.8, the sound, 0.1, the box "Stamp" armed for 0.2 (unscaled); the closing with
// 0.9 x fix.
// Three times (all x fix): aura, "ThreeTimesAttackAni", super armour; 0.1; the aim into moveVec;
// 25 back-off forces of -55; then three charges: 10 pull-back forces (-65 up to -20), the
// power-dash sound, 0.05, the box "SkillBox1" armed, 10 forces (950 down to 500) with the push
// moveVec x 2100 + velocity x 100, 0.3; between charges the box is disarmed, the body stopped and
// a fresh aim taken; after the third: disarmed, 0.2, the closing.
#pragma once

#include "bosses/special/middle_boss_monster_action.h"

namespace rt {
class AudioSource;
class ParticleSystem2D;
struct Collision2D;
}  // namespace rt

namespace game {

class MonsterAttack;

class SpBounceMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "BounceAttack";
    static constexpr const char* kSkillBoxName = "SkillBox1";
    static constexpr const char* kSmokeName = "Smoke";

    void awake() override;
    void DisableSkill() override;
    SpecialSkill Skill() const override;
    void onCollisionEnter2D(const rt::Collision2D& collision) override;
    // The reflection of a wall contact at point q: of the body's velocity, or of the velocity v
    // it met the wall with.
    void ReflectAt(rt::Vec2 q);
    void ReflectAt(rt::Vec2 q, rt::Vec2 v);

    MonsterAttack* skillAttack = nullptr;
    rt::AudioSource* smokeSound = nullptr;
    rt::ParticleSystem2D* smokeEffect = nullptr;
    rt::Vec2 moveVec;

protected:
    void PushPlusOffOption() override;
    rt::Routine BounceAttack();
};

class SpStampMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "StampAttack";
    static constexpr const char* kStampName = "Stamp";

    void awake() override;
    void DisableSkill() override;
    SpecialSkill Skill() const override;

    MonsterAttack* skillAttack = nullptr;
    rt::ParticleSystem2D* stampEffect = nullptr;
    rt::AudioSource* sound = nullptr;

protected:
    void PushPlusOffOption() override;
    rt::Routine StampAttack();
};

class SpThreeTimesAttackMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "ThreeTimesAttack";
    static constexpr const char* kSkillBoxName = "SkillBox1";

    void awake() override;
    SpecialSkill Skill() const override;

    MonsterAttack* skillAttack = nullptr;
    rt::Vec2 moveVec;

protected:
    void PushPlusOffOption() override;
    rt::Routine ThreeTimesAttack();
};

}  // namespace game
