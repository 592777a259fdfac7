// The behaviour of demon boss 1: the dark woman's swing and approach, and three skills chosen by
// the half-second decision loop once the target has stayed 6 (then 9) counted seconds in range:
//   phase 0  roll 0..99 <= 59 "SpikeSkillPattern", else "PurpleStrikePattern"
//   phase 1  <= 34 "SpikeSkillPattern", <= 64 "PurpleStrikePattern", else StartLaserOrPurplePattern;
//            the first skill of phase 1 is StartLaserOrPurplePattern once delayCnt > 2 in skill
//            range (before any roll)
// "SpikeSkillPattern": 1 s in a short dash along the aim, then ten spikes ("Prefabs/EnemySpikeGround2")
//   0.05 s apart: the first 0.8 + 1.7 units ahead, each next 1.7 further, the heading bending
//   spikeCurveTargetWeight (0.55) toward the target before every step. The spikes share the boss's
//   hit list, so a target is hurt once per cast (power x 1.8, floor 2000 basis points).
// "PurpleStrikePattern": three volleys (1.7 s, +0.98 s, +1.0 s) of 3 homing purple orbs in phase
//   0, 4 in phase 1, fanned from -65 to +65 degrees round the aim, from 2 units beside the pivot
//   (power x 2.0; one floor of 3000, 1000 a hit, for the three volleys).
// "LaserSpawnPattern": three skull turrets ("Prefabs/SkullLaserObj") 1.25, 1.35 and 1.45 s in, left
//   of, below and right of the boss (x 1.4 applied by the turret; one floor of 6000, 1000 a hit).
//   At most twelve stand; with none free the laser choice becomes a purple volley.
// The phase change (hits show 0) lasts 2.15 s. Damage is x 1.2 from phase 1 on.
//
// Every pooled object is made when the boss is, without a parent, and destroyed with it; a missing
// template is reported once, tagged "[RealTower1]", and its skill places nothing.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "bosses/dark_woman_monster_action.h"
#include "demonrealm/real_tower_boss_monster_info.h"

namespace rt {
class GameObject;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
struct DemonBossDecision;
class EffectManager;
class EnemyRedFallower;

class RealTowerMonsterAction1 : public DarkWomanMonsterAction, public IRealTowerBoss {
public:
    static constexpr int SPIKE_NUM = 10;
    static constexpr int PURPLE_NUM = 12;
    static constexpr int LASER_NUM = 12;
    static constexpr const char* kSpikeTemplate = "Prefabs/EnemySpikeGround2";
    static constexpr const char* kFallowerTemplate = "Prefabs/EnemyPurpleFallower";
    static constexpr const char* kExplosionTemplate = "Prefabs/EnemyPurpleExplosion";
    static constexpr const char* kLaserTemplate = "Prefabs/SkullLaserObj";
    static constexpr const char* kHandSmokePath = "body/Img/Body/Shoulder1/Hand1-1/Hand1-2/Smoke";
    static constexpr const char* kPhaseChangeRoutine = "PhaseChangePattern";
    static constexpr const char* kSpikeRoutine = "SpikeSkillPattern";
    static constexpr const char* kPurpleRoutine = "PurpleStrikePattern";
    static constexpr const char* kLaserRoutine = "LaserSpawnPattern";
    static constexpr int kSkillGate1 = 6;
    static constexpr int kSkillGate2 = 9;
    static constexpr float kSpikeFirstOffset = 0.8f;
    static constexpr float kSpikeStep = 1.7f;
    static constexpr float kSpikePush = 2400.0f;
    static constexpr float kVolleySpreadDegrees = 130.0f;
    static constexpr float kOrbSideOffset = 2.0f;
    static constexpr float kOrbRise = 0.1f;
    static constexpr int kSpikeFloorBasisPoints = 2000;
    static constexpr int kPurpleFloorBasisPoints = 3000;
    static constexpr int kPurpleFloorPerHit = 1000;
    static constexpr int kLaserFloorBasisPoints = 6000;
    static constexpr int kLaserFloorPerHit = 1000;
    static constexpr std::array<rt::Vec2, 3> kLaserOffsets{{{-3.0f, -1.5f}, {0.0f, -2.5f}, {3.0f, -1.5f}}};

    // The inherited pool is not used by this boss: one spike is enough for the inherited set-up.
    RealTowerMonsterAction1() { spikeGroundNum = 1; }

    // The inherited creation, the state class, the effect manager, the children and the pools.
    void awake() override;
    // The pooled spikes, orbs, explosions and lasers go with the boss.
    void onDestroy() override;

    bool ChangePhasing() const final { return changePhasing; }
    virtual void ResetForSpawn() override;

    // One pass of the decision loop; the routine it started, or nullptr.
    const char* DecideOnce();
    // The skill of the table for a phase and a roll 0..99 (nullptr: StartLaserOrPurplePattern).
    static const char* SkillFor(int phase, int roll);
    // The reveal, and the laser choice of the table: the lasers when one is free and at most
    // eleven stand, else the purple volleys. The routine started.
    const char* StartLaserOrPurplePattern();
    // Launches up to n orbs round the aim; the number launched.
    int FirePurpleVolley(int n, std::shared_ptr<DemonBossDamageFloor> minimumDamage);
    // The first free laser placed at pos and set up; false when none is free.
    bool SpawnFreeLaser(rt::Vec2 pos, std::shared_ptr<DemonBossDamageFloor> minimumDamage);
    int GetFreeFallowerIndex() const;
    int GetActiveLaserCount() const;
    bool HasFreeLaserSlot() const;

    // Power x mul, x 1.2 from phase 1 on.
    rt::BigInt Damage(float mul) const;
    rt::Vec2 FacePlayerAndGetDir();
    void PlayEffectTree(rt::GameObject* go);
    // A short camera shake when the screen-shake setting is on.
    void WeakShake(float strength);

    // The launch angle in degrees, from the aim, of orb i of a volley of n.
    static float VolleyAngle(int i, int n);
    // One step of the trail: the heading bent toward `toward` (normalised) by w in [0, 1], kept
    // when the blend is zero; the next point is p + kSpikeStep x the heading.
    static rt::Vec2 BendHeading(rt::Vec2 dir, rt::Vec2 toward, float w);

    RealTowerBossMonsterInfo* realTowerBossMonsterInfo = nullptr;
    rt::Ref<EffectManager> effectManager;
    int realTowerPhase = 0;
    int saveNowPhase = 0;
    bool changePhasing = false;
    rt::Ref<rt::GameObject> phaseOnEffectObj;
    rt::Ref<rt::GameObject> phaseEffectObj;
    rt::ParticleSystem2D* handSmoke = nullptr;
    rt::Ref<rt::GameObject> mySkillOnEffect;
    std::array<rt::Ref<rt::GameObject>, SPIKE_NUM> spikeObjs{};
    std::array<rt::Ref<EnemySpikeGround>, SPIKE_NUM> spikes{};
    std::array<rt::Ref<rt::GameObject>, PURPLE_NUM> fallowerObjs{};
    std::array<rt::Ref<EnemyRedFallower>, PURPLE_NUM> fallowers{};
    std::array<rt::Ref<rt::GameObject>, PURPLE_NUM> explosionObjs{};
    std::array<rt::Ref<rt::GameObject>, LASER_NUM> laserObjs{};
    int laserAngleCounter = 0;
    bool laserRevealed = false;
    float spikeMul = 1.8f;
    float purpleMul = 2.0f;
    float laserMul = 1.4f;
    float spikeCurveTargetWeight = 0.55f;

    // The decision loop's rolls: lo..hi-1 (rt::Random unless a test sets it).
    std::function<int(int lo, int hi)> rolls;
    // Casts begun in this life, by skill (tests and logs).
    int spikeCasts = 0;
    int volleys = 0;
    int lasersSpawned = 0;

protected:
    rt::Routine CheckPattern() override;
    // A push outside super armour (only the trail's last 0.4 s) ends the trail's routine itself,
    // so that its late skillOn := false cannot cut short the next skill.
    void PushPlusOffOption() override;
    rt::Routine PhaseChangePattern();
    rt::Routine SpikeSkillPattern();
    rt::Routine PurpleStrikePattern();
    rt::Routine LaserSpawnPattern();

private:
    friend struct DemonBossDecision;
    int Roll(int lo, int hi);
    void BeginSkill(const char* trigger, int chatter);
    void EndSkill();
    const char* StartSkill(const char* name);
    template <std::size_t N>
    void DestroyPool(std::array<rt::Ref<rt::GameObject>, N>& pool);
    template <std::size_t N>
    static void DeactivatePool(std::array<rt::Ref<rt::GameObject>, N>& pool);
};

// Adds boss 1's behaviour to a demon boss template with the phase effect children and the hand
// smoke it uses.
BossMonsterAction* AddRealTowerBoss1Behaviour(rt::GameObject& root);
// "Prefabs/EnemySpikeGround2", "Prefabs/EnemyPurpleFallower" and "Prefabs/EnemyPurpleExplosion",
// drawn in code (safe to call again).
void RegisterDemonBoss1Templates();

}  // namespace game
