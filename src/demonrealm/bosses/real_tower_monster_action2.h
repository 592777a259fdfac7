// The behaviour of demon boss 2, a fire caster on the tower-boss behaviour with its own approach.
// A ring of flames ("Prefabs/RealTowerFireOrb", 12 pooled) circles "FlameOrbitRoot" above it and
// refills itself: one ring of up to 6 tilted orbitTiltDeg in phase 0 (a flame every 1 s), two
// counter-rotating rings of up to 6 each in phase 1 (tilted +-36 degrees, the second 30 degrees
// on, a flame every 0.5 s). A flame above the ring's centre is drawn behind the boss, one below in
// front, scaled from 0.72 (top) to 1.08 (bottom) of orbitScale. Refilling pauses while a skill or
// the phase change runs; an empty ring gets a flame back at once.
//
// The decision loop (every 0.5 s, skill gates 6 and 9 counted seconds):
//   phase 0  roll 0..99 <= 57 "Skill1Pattern", else "Skill2Pattern"
//   phase 1  <= 41 "Skill1Pattern", <= 69 "Skill2Pattern", else "Skill3Pattern"; the first skill
//            of phase 1 is "Skill3Pattern" once delayCnt > 2 in skill range
// "AttackToPlayer": a lunge that throws up to 2 (phase 1: 3) stored flames (floor 500 basis
//                   points shared by the throw) between two pushes.
// "Skill1Pattern":  the barrage: 3 (6) flames added, 2.4 s later every stored flame thrown 0.2 s
//                   (0.12 s) apart (floor 2000).
// "Skill2Pattern":  six crystals ("Prefabs/RealTowerFireCrystal") wait on an arc above the boss
//                   and fall on the target and five points round it (a marker shows each point;
//                   floor 3000, each target struck once a cast).
// "Skill3Pattern":  4 (6) homing fire binds from an arch above the boss after a 3.1 s wind-up,
//                   0.1 s apart (floor 6000, 1500 a hit); a bind roots and burns the player.
// Damage is power x factor, x 1.2 from phase 1 on. Every pooled object is made when the boss is;
// a missing template is reported once, tagged "[RealTower2]", and its part does nothing.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "bosses/boss_monster_action.h"
#include "demonrealm/bosses/fire_projectile_parts.h"
#include "demonrealm/real_tower_boss_monster_info.h"
#include "platform/data/big_int.h"

namespace rt {
class AudioSource;
class GameObject;
class Transform;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
struct DemonBossDecision;
class RealTowerFireBindProjectile;
class RealTowerFireCrystal;
class RealTowerFireOrb;

class RealTowerMonsterAction2 : public BossMonsterAction, public IRealTowerBoss {
public:
    static constexpr int ORB_POOL_NUM = 12;
    static constexpr int FIRE_CRYSTAL_NUM = 6;
    static constexpr int FIRE_BIND_PROJECTILE_NUM = 6;
    static constexpr const char* kWarningTag = "[RealTower2]";
    static constexpr const char* kOrbTemplate = "Prefabs/RealTowerFireOrb";
    static constexpr const char* kCrystalTemplate = "Prefabs/RealTowerFireCrystal";
    static constexpr const char* kCrystalTargetTemplate = "Prefabs/RealTowerFireCrystalTarget";
    static constexpr const char* kBindTemplate = "Prefabs/RealTowerFireBindProjectile";
    static constexpr const char* kPhaseChangeRoutine = "PhaseChangePattern";
    static constexpr const char* kSkill1Routine = "Skill1Pattern";
    static constexpr const char* kSkill2Routine = "Skill2Pattern";
    static constexpr const char* kSkill3Routine = "Skill3Pattern";
    static constexpr int kSkillGate1 = 6;
    static constexpr int kSkillGate2 = 9;
    static constexpr float kOrbitRootHeight = 1.45f;
    // The bombardment's pattern round the target, in units of the pattern radius.
    static constexpr std::array<rt::Vec2, 6> kCrystalPattern{
        {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.92f, 0.38f}, {0.74f, -0.72f}, {-0.74f, -0.72f}, {-0.92f, 0.38f}}};

    // The boss creation step, the children, and the flame, crystal, marker and bind pools.
    void awake() override;
    // Every pooled object goes with the boss.
    void onDestroy() override;
    // Per frame: the phase read, the refill and the ring's poses.
    void update() override;

    bool ChangePhasing() const final { return changePhasing; }
    // Phase 0, every pool cleared, then a full ring of 6.
    void ResetForSpawn() override;

    void DisableSkill() override;
    void SetMonsterAction(bool on) override;
    void SetAniDeath() override;
    void ForceSetAniDeath() override;

    // One pass of the decision loop; the routine it started, or nullptr.
    const char* DecideOnce();
    // The skill of the table for a phase and a roll 0..99.
    static const char* SkillFor(int phase, int roll);

    // --- The ring ---
    void AddFlames(int count);
    int CountOrbitingFlames() const;
    int GetMaxOrbitCount() const { return realTowerPhase >= 1 ? 12 : 6; }
    RealTowerFireOrb* GetInactiveOrb() const;
    RealTowerFireOrb* TakeOrbitingOrb();
    RealTowerFireOrb* TakeOrbForSkill();
    bool LaunchStoredOrb(const rt::BigInt& dmg, rt::Vec2 dir, float speed, float homing, float explodeTime,
                         float maxDistance, float push, float frozenTime, float endRadius,
                         std::shared_ptr<DemonBossDamageFloor> minimumDamage);
    void LaunchOrb(RealTowerFireOrb& orb, const rt::BigInt& dmg, rt::Vec2 dir, float speed, float homing,
                   float explodeTime, float maxDistance, float push, float frozenTime, float endRadius,
                   std::shared_ptr<DemonBossDamageFloor> minimumDamage);
    void UpdateFlameRefill(float dt);
    void UpdateOrbitVisuals(float dt);
    // The ring point of a slot (z is 0.01 x y, read by the caller when it needs it).
    rt::Vec2 GetOrbitLocalPosition(int slot, int total) const;
    // 0 at the top of the ring, 1 at the bottom.
    float OrbitDepth(float localY) const;
    float OrbitScaleAt(float localY) const;
    int OrbitSortingOrderAt(float localY) const;

    // --- Crystals and binds ---
    rt::Vec2 GetSkill2ReadyPosition(int index, int count) const;
    // The fall points round the target; `angleDegrees` turns the pattern (drawn once a cast).
    std::array<rt::Vec2, 6> BuildSkill2TargetPositions(float angleDegrees) const;
    void ShowCrystalTarget(rt::Vec2 pos);
    rt::Vec2 GetBindStartPosition(int index, int count) const;
    RealTowerFireBindProjectile* GetFreeBindProjectile() const;
    RealTowerFireCrystal* GetFreeFireCrystal() const;
    RealTowerFireCrystal* GetReadyFireCrystal(int index) const;

    void DeactivateAllOrbs();
    void DeactivateCrystalPool();
    void DeactivateBindPool();
    void StopBossSkillObjectsOnDeath();

    rt::Transform* GetTargetTransform() const;
    float GetTargetDistance() const;
    rt::Vec2 GetTargetDirectionFrom(rt::Vec2 startPos, rt::Vec2 fallback) const;
    bool IsFacingLeft() const;
    void FlipByDirection(rt::Vec2 v);
    void SetSkillOnEffect(bool on);
    // Power x mul, x 1.2 from phase 1 on.
    rt::BigInt Damage(float mul) const;
    rt::Vec2 FacePlayerAndGetDir();
    void PlayEffectTree(rt::GameObject* go);
    void WeakShake(float strength);

    RealTowerBossMonsterInfo* realTowerBossMonsterInfo = nullptr;
    int realTowerPhase = 0;
    int saveNowPhase = 0;
    bool changePhasing = false;
    bool skill3Revealed = false;

    std::array<RealTowerFireOrb*, ORB_POOL_NUM> fireOrbs{};
    std::array<rt::Ref<rt::GameObject>, ORB_POOL_NUM> fireOrbObjs{};
    int storedFlames = 0;
    float orbitClock = 0.0f;
    float refillTimer = 0.0f;
    std::array<RealTowerFireCrystal*, FIRE_CRYSTAL_NUM> fireCrystals{};
    std::array<rt::Ref<rt::GameObject>, FIRE_CRYSTAL_NUM> fireCrystalObjs{};
    std::array<rt::Ref<rt::GameObject>, FIRE_CRYSTAL_NUM> fireCrystalTargetObjs{};
    FireHitList skill2HitList;
    std::array<RealTowerFireBindProjectile*, FIRE_BIND_PROJECTILE_NUM> fireBindProjectiles{};
    std::array<rt::Ref<rt::GameObject>, FIRE_BIND_PROJECTILE_NUM> fireBindProjectileObjs{};
    FireHitList skill3HitList;
    rt::Transform* flameOrbitRoot = nullptr;
    rt::Transform* spellPosTf = nullptr;
    rt::AudioSource* spellSound = nullptr;
    rt::Ref<rt::GameObject> phaseOnEffectObj;
    rt::Ref<rt::GameObject> phaseEffectObj;
    rt::Ref<rt::GameObject> mySkillOnEffect;
    bool deathCleanupStarted = false;

    // Tunables.
    float phase1RefillInterval = 1.0f;
    float phase2RefillInterval = 0.5f;
    float orbitRadiusX = 1.75f;
    float orbitRadiusY = 1.05f;
    float orbitSpeed = 145.0f;
    float orbitScale = 0.5f;
    float orbitBackScaleMul = 0.72f;
    float orbitFrontScaleMul = 1.08f;
    int orbitBackSortingOrder = -2;
    int orbitFrontSortingOrder = 2;
    float orbitTiltDeg = -36.0f;
    float deathOrbDisableDelay = 1.0f;
    float normalOrbMul = 1.0f;
    float skill1OrbMul = 1.0f;
    float skill2CrystalMul = 2.3f;
    float bindOrbMul = 0.8f;
    float normalOrbSpeed = 16.9f;
    float skillOrbSpeed = 18.8f;
    float bindOrbSpeed = 12.5f;
    float bindOrbHoming = 3.2f;
    float orbHoming = 2.0f;
    float orbExplodeTime = 2.5f;
    float orbMaxDistance = 18.0f;
    float pushPower = 1800.0f;
    float explosionRadius = 1.15f;
    float bindTime = 4.0f;
    float crystalReadyScale = 0.92f;
    float crystalTargetRadius = 3.2f;
    float crystalTargetMinSpacing = 2.1f;
    float crystalRetreatDistance = 0.9f;
    float crystalRetreatTime = 0.3f;
    float crystalDropTime = 0.2f;
    float crystalDropInterval = 0.05f;
    float crystalExplosionRadius = 1.45f;
    int phase1BindCount = 4;
    int phase2BindCount = 6;
    float bindSpawnDelay = 3.1f;
    float bindSpawnInterval = 0.1f;
    float bindSpawnRadiusX = 2.15f;
    float bindSpawnRadiusY = 1.25f;
    float bindSpawnYOffset = 1.2f;
    float bindProjectileScale = 1.0f;
    float bindDotHpPer = 0.1f;
    int bindDotCount = 3;
    float bindDotInterval = 1.0f;

    // The decision loop's rolls: lo..hi-1 (rt::Random unless a test sets it).
    std::function<int(int lo, int hi)> rolls;
    // The bombardment's pattern angle in degrees (uniform 0..360 unless a test sets it).
    std::function<float()> crystalAngle;
    // What this life has thrown (tests and logs): flames, crystals dropped, binds launched.
    int flamesThrown = 0;
    int crystalsDropped = 0;
    int bindsLaunched = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine PhaseChangePattern();
    rt::Routine Skill1Pattern();
    rt::Routine Skill2Pattern();
    rt::Routine Skill3Pattern();

private:
    friend struct DemonBossDecision;
    int Roll(int lo, int hi);
    void StartSkill(const char* name);
    void BeginSkill(const char* trigger, int chatter);
    void EndSkill();
    void PlaySpellSound();
    void Push(rt::Vec2 dir, float force);
};

// Adds boss 2's behaviour to a demon boss template with the children it uses ("FlameOrbitRoot",
// "SpellPos" with its cast sound, the phase and skill effects).
BossMonsterAction* AddRealTowerBoss2Behaviour(rt::GameObject& root);

}  // namespace game
