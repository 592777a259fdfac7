// The skeleton knight: walks (force 580) and swings (1.2 + 0.8 s, attack box 900 / 3500) like the
// other tower bosses. Its skill (IceSlashAttack, 3.9 s): aura, "Skill", super armour, a turn to
// the target; 1.8 s; the aim locked as the lunge direction; 1.3 s; delayCnt 0 and super armour
// off; 0.8 s. The "Skill" animation's event SetEnemyIceSlash starts the slash: the ice blade on
// its hand (EnemyIceSlash, "body/Img/Body/Hand2/Hand1/IceSlash") armed with 1.48 x the attack
// power, then three forces along the locked direction (x 900, 1200, 1500) 0.02 s apart. The
// blade burns 0.1 s after its arming for 0.3 s: each player or ally hit box it touches is hurt
// once, frozen 2.4 s and thrown away from the blade (x 3600). A knock-back in the last 0.8 s ends
// the skill and disarms the blade. The flame "body/Img/Body/Body2/Fire" has its own animator: the
// event FireAnimationStop stops it, every activation of a living knight starts it again.
#pragma once

#include <cstdint>
#include <vector>

#include "bosses/swing_boss_action.h"
#include "platform/core/component.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Animator;
class AudioSource;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class EnemyIceSlash;
class PlayerInfo;

class SkeletonKnightMonsterAction : public SwingBossAction {
public:
    static constexpr const char* kSkillRoutine = "IceSlashAttack";
    static constexpr const char* kSlashRoutine = "IceSlashRoutine";
    static constexpr const char* kSlashEvent = "SetEnemyIceSlash";
    static constexpr const char* kFireStopEvent = "FireAnimationStop";
    static constexpr const char* kBladePath = "body/Img/Body/Hand2/Hand1/IceSlash";
    static constexpr const char* kFlamePath = "body/Img/Body/Body2/Fire";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr SwingValues kSwing{580.0f, 1.2f, 0.8f, 900.0f, 3500.0f};
    static constexpr double kSlashDamageFactor = 1.48;

    SkeletonKnightMonsterAction() : SwingBossAction(kSwing) {}

    void awake() override;
    // The blade found again and set up; a living knight's flame runs again.
    void onEnable() override;
    // Disarms the blade.
    void DisableSkill() override;
    void SetEnemyIceSlash();
    void FireAnimationStop();
    BossDecision DecideOnce();

    rt::Ref<EnemyIceSlash> enemyIceSlash;
    rt::Vec2 iceDirec;

protected:
    rt::Routine CheckPattern() override;
    void PushPlusOffOption() override;
    rt::Routine IceSlashAttack();
    rt::Routine IceSlashRoutine();

private:
    rt::Animator* Flame();
};

class EnemyIceSlash : public rt::Component {
public:
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr const char* kFireName = "AttackFire";
    static constexpr const char* kLookPath = "AttackFire/Img";
    static constexpr float kFreeze = 2.4f;
    static constexpr float kPush = 3600.0f;

    // Its parts (the collider and effect of "AttackFire", its sound), an empty hit list, the
    // effect stopped.
    void BaseSetting();
    void SetAttack(const rt::BigInt& dam);
    void UnsetAttack();
    void onTriggerEnter2D(rt::Collider2D& col) override;
    bool Burning() const;

    rt::Transform* thisTf = nullptr;
    rt::Collider2D* myCol = nullptr;
    rt::ParticleSystem2D* attackPs = nullptr;
    rt::AudioSource* audioSource = nullptr;
    rt::BigInt damage;
    std::vector<std::uint64_t> attackedColList;

    static inline rt::Ref<PlayerInfo> pInfo;

private:
    rt::Routine AttackRoutine();
    void ShowLook(bool on);
    static inline const bool staticResets_ = rt::StaticResets::keep("EnemyIceSlash", rt::StaticSpan::Scene, pInfo);
};

// On the blade's "AttackFire": hands the collider's contacts to the blade above it.
class IceSlashFire : public rt::Component {
public:
    void onTriggerEnter2D(rt::Collider2D& col) override;
};

}  // namespace game
