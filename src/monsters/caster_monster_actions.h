// The monsters that attack from a distance with pooled missiles instead of a hit box:
// WizardMonsterAction (magic or ice missiles, a fan of three when elite), BigWizardMonsterAction
// (purple missiles from further away) and PurpleShooterMonsterAction, the stationary turret a
// tower boss places, with its own model PurpleShooterMonsterInfo (health and attack given by the
// boss; simpler hits; a death that only counts the kill).
//
// The casting range grows with the animation speed, not with the move speed: a wizard whose
// animation runs twice as fast casts from twice as far.
#pragma once

#include <array>

#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class EffectManager;
class SoundEffectManager;

// The missiles of one cast: one along the aim, or (elite) three from the same point along the
// aim and about 26.6 degrees to either side, in that order.
struct MissileFan {
    std::array<rt::Vec2, 3> directions{};
    int count = 0;
};
MissileFan MakeMissileFan(rt::Vec2 aim, bool elite);

// The parts the casters share: the aim from their "HitBox" to the player's, the shared effect
// manager and the player's hit box.
class CasterParts {
public:
    static constexpr const char* kHitBoxName = "HitBox";
    // The missiles are handed the hit box's point; the effect pools start them 0.8 ahead of it
    // along the aim (EffectManager::kBulletMuzzleDistance).

    // The unit vector from `from` to the player's hit box; zero when they are at most 1e-5 apart
    // or there is no player.
    static rt::Vec2 AimAtPlayer(rt::Vec2 from);
    // Looks the shared parts up once, and the own hit box (or the object itself).
    static void Find(rt::Component& self, rt::GameObject*& hitBox);

    static inline rt::Ref<EffectManager> effectManager;
    // The child "HitBox" of "Player", or the player's pivot when there is none.
    static inline rt::Ref<rt::GameObject> playerHitBoxTf;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("CasterParts", rt::StaticSpan::Scene, effectManager, playerHitBoxTf);
};

class WizardMonsterAction : public MonsterAction {
public:
    // Casts within aniSpeed x 4.8 (elite 5.3).
    static float CastRange(float aniSpeed, bool elite) { return aniSpeed * (elite ? 5.3f : 4.8f); }
    // The share of the attack power an ice missile carries.
    static constexpr double kIceShare = 0.95;

    void start() override;

    rt::Vec2 direcVec;
    rt::GameObject* hitBoxTf = nullptr;
    // Set on the template: ice missiles instead of magic ones.
    bool iceBullet = false;
    // Missiles fired (tests and benches read it).
    int missilesFired = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine AttackToPlayer() override;

    // The range this caster casts within now.
    virtual float CurrentCastRange() const;
    // The sound of a cast, then one missile from p along d.
    virtual void PlayCastSound(SoundEffectManager& snd) const;
    virtual void ShootMissile(EffectManager& fx, rt::Vec2 p, float z, rt::Vec2 d) const;
};

// The wizard's pattern and cast, from further away and with purple missiles (never ice ones).
class BigWizardMonsterAction : public WizardMonsterAction {
public:
    // Casts within aniSpeed x 6 (elite 7).
    static float CastRange(float aniSpeed, bool elite) { return aniSpeed * (elite ? 7.0f : 6.0f); }

protected:
    float CurrentCastRange() const override;
    void PlayCastSound(SoundEffectManager& snd) const override;
    void ShootMissile(EffectManager& fx, rt::Vec2 p, float z, rt::Vec2 d) const override;
};

// The turret: never moves, turns, animates, freezes or yields to pushes; looks 0.15 s after it
// is switched on and then every second, and shoots one missile when no shot runs, the player
// stands in its room and nearer than scanDist. A dead turret does not shoot.
class PurpleShooterMonsterAction : public MonsterAction {
public:
    static constexpr const char* kAttackEffectName = "AttackEff";

    void awake() override;
    void start() override;

    void DisableSkill() override {}
    void SetMonsterAction(bool on) override;
    void SetAniHit() override {}
    void SetAniIdle() override {}
    void SetAniDeath() override {}
    void Flip(bool) override {}
    void FrozenShakeAni() override {}
    void FrozenMonster(bool) override {}
    void PushMonster(rt::Vec2) override {}

    // Whether the turret shoots at a look: alive, no shot running, the player's room its room
    // and the player nearer than scanDist.
    static bool MayShoot(bool alive, bool attacking, rt::Vec2i turretRoom, rt::Vec2i playerRoom, float dist,
                         float scanDist);

    rt::Vec2 direcVec;
    rt::GameObject* hitBoxTf = nullptr;
    rt::ParticleSystem2D* attackPS = nullptr;
    int missilesFired = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine AttackToPlayer() override;
};

class PurpleShooterMonsterInfo : public MonsterInfo {
public:
    static constexpr const char* kHitEffectName = "HitEff";
    static constexpr const char* kNormalEffectName = "NormalEff";

    using MonsterInfo::SetMonster;
    void onDisable() override;
    // Set up by the summoning boss after placing and activating it: alive, the stage's level,
    // difficulty and tower position, health and attack as given, the bleeding reset, the
    // effects found, the behaviour switched on.
    void SetMonster(const rt::BigInt& hp, const rt::BigInt& attack);
    void DeadMonster() override;
    rt::Routine DeathRoutine() override;
    // Pushes, freezing and the skill flag do nothing; -1 or less is ignored after the target is
    // noted; a hit by the player goes through the critical roll, the 2 % spread above 100, the
    // final bonuses and the bleed limit, then the steals and the bleeding proc.
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;

    rt::ParticleSystem2D* hitPS = nullptr;
    rt::ParticleSystem2D* normalPS = nullptr;

private:
    void FindEffects();
};

}  // namespace game
