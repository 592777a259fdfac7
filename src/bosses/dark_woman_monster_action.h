// The dark woman: walks and swings like the heavy armor boss (wind-up 1.35 s, recovery 0.6 s),
// and her skill raises a line of six spike fields (EnemySpikeGround, her pool spikeGrounds):
//   0      aura, "Skill", super armour; aim
//   1.0    aim again, the cast's shared hit list emptied, a dash of two forces (x 400),
//          aniSpeedFixValue x 0.02 s apart
//   then   from her position + aim x 0.8, six fields 1.8 units apart, 0.08 s apart; before each
//          the heading turns 30 % towards the target where it stands then (v x 0.7 + u x 0.3,
//          normalised); each field is armed with 1.82 x the attack power and a push of v x 2400
//   +0.2 x aniSpeedFixValue  delayCnt 0, super armour off; +0.6 x aniSpeedFixValue skillOn off
// Only that last wait can be cut by a knock-back. Within one cast a target is damaged by the
// first field that touches it and only pushed by the others.
//
// The demon realm's second boss derives from her: it uses the pool and gives the fields a
// damage floor (SpikeDamageFloor).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bosses/boss_monster_action.h"
#include "bosses/special/special_projectile_pool.h"

namespace rt {
class AudioSource;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
class EnemySpikeGround;

class DarkWomanMonsterAction : public BossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "SpikeGroundAttack";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr float kApproachForce = 520.0f;
    static constexpr float kWindUp = 1.35f;
    static constexpr float kRecovery = 0.6f;
    static constexpr float kImpulse = 900.0f;
    static constexpr float kPush = 3500.0f;
    static constexpr float kSkillWindUp = 1.0f;
    static constexpr float kDashForce = 400.0f;
    static constexpr float kDashStep = 0.02f;
    static constexpr float kFirstOffset = 0.8f;
    static constexpr float kFieldSpacing = 1.8f;
    static constexpr float kFieldWait = 0.08f;
    static constexpr float kKeepHeading = 0.7f;
    static constexpr float kTurnToTarget = 0.3f;
    static constexpr double kFieldDamageFactor = 1.82;
    static constexpr float kFieldPush = 2400.0f;
    static constexpr float kBeforeArmourEnds = 0.2f;
    static constexpr float kSkillTail = 0.6f;

    void awake() override;
    // The fields go with the boss.
    void onDestroy() override;
    // Hides every active field.
    void DisableSkill() override;
    void SetAttackBox() override;
    BossDecision DecideOnce();

    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    rt::Ref<rt::GameObject> skillOnEffect;
    // The size of the pool and the number of fields of a cast (at least 1; the template may set it).
    int spikeGroundNum = 6;
    SpecialProjectilePool spikeGroundObjs;
    std::vector<rt::Ref<EnemySpikeGround>> spikeGrounds;
    // The colliders damaged during the current cast, shared by its fields.
    std::vector<std::uint64_t> attackedColList;
    rt::Vec2 attackVec;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine SpikeGroundAttack();
    rt::Routine AttackBoxRoutine();
    // The damage floor the fields pass on to the player: none here.
    virtual std::shared_ptr<DemonBossDamageFloor> SpikeDamageFloor() { return {}; }
};

}  // namespace game
