// The angel of death: walks (force 650) and swings (1.3 + 0.75 s, attack box 1000 / 3600) like
// the other tower bosses; when the skill gate (7/3/11/7) opens a third roll 0..9 picks its skill:
// below 6 the rain, else the illusions.
//
// Rain (MagicMissileRain, about 7.55 s): aura, "Skill", super armour, a turn to the target;
// 2.55 s; the rain sound; missiles at (boss x +- 10, the room's top + 8) falling straight down
// (EnemyMagicMissileWithDirec, 1.1 x the attack power), 1 or 2 every 0.14 s until all 42 are
// out or 4 s have passed (then the rest at once); the rest of the 4 s; 0.5 s, delayCnt 0 and
// super armour off, 0.5 s.
// Illusions (IlusionAttack, 10.85 s): aura, "Skill2", super armour, a turn; 1.65 s; the body and
// the hit box hidden (nothing can hit the boss); 0.1 s; six images (EnemyIlusionAngelOfDeath)
// 1 s apart, each 6 units from the target on a random side, dashing at it; 0.4 s; back 6 units
// from the target on a random side, clamped into the room, striking ("Attack"); 1.65 + 0.45 s;
// delayCnt 0 and super armour off; 0.6 s. A knock-back can cut only those last 0.6 s of the
// illusions; during the last 0.5 s of the rain it clears skillOn and the rain runs on.
#pragma once

#include <cstdint>
#include <vector>

#include "bosses/special/enemy_missile_base.h"
#include "bosses/special/special_projectile_pool.h"
#include "bosses/swing_boss_action.h"
#include "platform/core/component.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Animator;
class AudioSource;
class Collider2D;
class Rigidbody2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class MonsterAttack;
class MonsterInfo;
class MonsterManager;
class PlayerInfo;

class AngelOfDeathMonsterAction : public SwingBossAction {
public:
    static constexpr const char* kIllusionRoutine = "IlusionAttack";
    static constexpr const char* kRainRoutine = "MagicMissileRain";
    static constexpr const char* kPickRoutine = "PickSkill";
    static constexpr const char* kFireStopEvent = "FireAnimationStop";
    static constexpr const char* kFlamePath = "body/Img/Body/Fire";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr SwingValues kSwing{650.0f, 1.3f, 0.75f, 1000.0f, 3600.0f};
    static constexpr float kRainWindUp = 2.55f;
    static constexpr float kRainStep = 0.14f;
    static constexpr float kRainTime = 4.0f;
    static constexpr float kRainSpread = 10.0f;
    static constexpr float kRainAbove = 8.0f;
    static constexpr double kMissileDamageFactor = 1.1;
    static constexpr float kIllusionWindUp = 1.65f;
    static constexpr float kImageDistance = 6.0f;
    static constexpr int kImageCycles = 6;

    AngelOfDeathMonsterAction() : SwingBossAction(kSwing) { nextWaypointDistance = 3.0f; }

    void awake() override;
    // The body and the hit box shown again; a living boss's flame runs again.
    void onEnable() override;
    void onDestroy() override;
    // Every active image and missile switched off, the body and the hit box shown again.
    void DisableSkill() override;
    // The flame's animator stands still.
    void FireAnimationStop();
    BossDecision DecideOnce();
    // Where the boss comes back: the target point + w (normalised) x 6, clamped into the room
    // [lo, hi] in x and y apart.
    static rt::Vec2 ReappearPoint(rt::Vec2 target, rt::Vec2 w, rt::Vec2 lo, rt::Vec2 hi);
    // The boss's room corners from the monster registry; false without a registry.
    bool RoomBounds(rt::Vec2& lo, rt::Vec2& hi);

    int ilusionNum = 5;
    SpecialProjectilePool ilusionObjs;
    int missileNum = 42;
    SpecialProjectilePool magicMissiles;
    rt::Ref<MonsterManager> monsterManager;
    rt::AudioSource* illusionSound = nullptr;
    rt::AudioSource* rainSound = nullptr;
    // Missiles launched by the running (or last) rain, and the seconds counted when the last
    // left (tests and logs).
    int rainLaunched = 0;
    float rainLastLaunchAt = 0.0f;

protected:
    rt::Routine CheckPattern() override;
    void PushPlusOffOption() override;
    rt::Routine PickSkill();
    rt::Routine IlusionAttack();
    rt::Routine MagicMissileRain();

private:
    void LaunchMissile(float power, float topY);
    void ShowBody(bool on);
    rt::Animator* Flame();
};

// One mirror image of the angel: dashes along its direction and strikes once with the boss's
// attack power (its "AttackBox" hit box), then switches itself off 1 s after it was sent.
class EnemyIlusionAngelOfDeath : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyIlusionAngelOfDeath";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr int kImpulses = 11;
    static constexpr int kArmAt = 3;
    static constexpr float kPush = 3300.0f;

    void awake() override;
    void SetMonsterAttackInfo(MonsterInfo* info);
    void SetAttack(rt::Vec2 dir);

    rt::Animator* anim = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::ParticleSystem2D* attackPS = nullptr;
    rt::AudioSource* attackSound = nullptr;
    MonsterAttack* mAttack = nullptr;
    rt::Vec2 attackDir;

private:
    rt::Routine AttackRoutine();
};

// One falling missile of the rain: live for 3.5 s (0.1 s, thirty forces of 440 along its
// direction 0.08 s apart, 1 s), or until its first hit on the player or an ally; then its end
// burst for 0.7 s. It passes through walls.
class EnemyMagicMissileWithDirec : public EnemyMissileBase {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyMagicMissileWithDirec";
    static constexpr int kForces = 30;
    static constexpr float kForce = 440.0f;
    static constexpr float kPushFactor = 120.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& d, rt::Vec2 dir);

    rt::ParticleSystem2D* trail = nullptr;
    rt::Vec2 direc;

protected:
    float HitPushFactor() const override { return kPushFactor; }
    bool HitPowerPush() const override { return true; }
    virtual rt::Routine AttackRoutine();
};

}  // namespace game
