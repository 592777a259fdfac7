// The ghost warrior: walks (force 540) and swings (1.75 + 0.25 s, attack box 930 / 3500) like the
// other tower bosses. Its skill (ExcaliburAttack, 2.99 s x aniSpeedFixValue, every wait scaled):
// aura, "Skill", super armour, aim; 0.46 s; the first free sword of its pool (EnemyExcalibur,
// three made with it) placed 3 units along the aim from the hit box, turned along the aim and
// mirrored with the boss, armed with 1.52 x the attack power and a push of aim x 4000; 0.79 s;
// a lunge of two impulses (x 900) 0.02 s apart; 0.8 s; delayCnt 0 and super armour off; 0.9 s.
// A knock-back can cut only that last wait; a thrown sword goes on by itself.
//
// The sword hangs harmless for 0.9 s, strikes for 0.3 s (each player or ally hit box once: the
// player is pushed and frozen 2.4 s, an ally frozen) and fades for 2.1 s, in plain game time.
#pragma once

#include <cstdint>
#include <vector>

#include "bosses/special/special_projectile_pool.h"
#include "bosses/swing_boss_action.h"
#include "platform/core/component.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class AudioSource;
class Collider2D;
class Transform;
}  // namespace rt

namespace game {

class PlayerInfo;

class GhostWarriorMonsterAction : public SwingBossAction {
public:
    static constexpr const char* kSkillRoutine = "ExcaliburAttack";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr SwingValues kSwing{540.0f, 1.75f, 0.25f, 930.0f, 3500.0f};
    static constexpr float kSwordDistance = 3.0f;
    static constexpr double kSwordDamageFactor = 1.52;
    static constexpr float kSwordPush = 4000.0f;
    static constexpr float kLunge = 900.0f;

    GhostWarriorMonsterAction() : SwingBossAction(kSwing) {}

    void awake() override;
    void onDestroy() override;
    // Every active sword switched off.
    void DisableSkill() override;
    BossDecision DecideOnce();

    int excaliburNum = 3;
    SpecialProjectilePool excaliburObjs;
    rt::Transform* hitBoxTf = nullptr;

protected:
    rt::Routine CheckPattern() override;
    void PushPlusOffOption() override;
    rt::Routine ExcaliburAttack();
};

class EnemyExcalibur : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyExcalibur";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr float kWarning = 0.9f;
    static constexpr float kStrike = 0.3f;
    static constexpr float kFade = 2.1f;
    static constexpr float kFreeze = 2.4f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam, rt::Vec2 dir);
    void onTriggerEnter2D(rt::Collider2D& col) override;
    bool Striking() const;

    rt::Collider2D* myCol = nullptr;
    rt::AudioSource* sound = nullptr;
    rt::BigInt damage;
    rt::Vec2 attackDir;
    std::vector<std::uint64_t> attackedColList;

    // The player's model, shared by every sword; found again after a scene reload.
    static inline rt::Ref<PlayerInfo> pInfo;

private:
    rt::Routine AttackRoutine();
    void FindPlayer();
    static inline const bool staticResets_ = rt::StaticResets::keep("EnemyExcalibur", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
