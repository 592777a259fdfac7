// One pooled flame of the third demon boss ("Prefabs/RealTowerFireOrb"). Held by the boss it
// circles it (state 1, posed by the boss every frame); launched (state 3) it grows to full size in
// 0.18 s, flies at a fixed speed steering toward its target and explodes (state 4) on its first
// contact with the player's or an ally's hit box or a wall, when its flight time runs out or at its
// maximum distance. The flight contact and the 0.18 s blast hurt each collider once per launch;
// 1.1 s after the blast the orb goes back to the pool (state 0).
//
// The orb knows nothing of its owner: the owner keeps the pool, picks orbs by IsOrbiting and
// IsInactive, computes every pose and launch value and stops the orbs when it dies or resets.
// Hits on the player carry the cast's damage floor; allies get none. Times are game time; the
// flight runs in physics steps, the scale-up per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "demonrealm/bosses/fire_projectile_parts.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class CircleCollider2D;
class Collider2D;
class GameObject;
class ParticleSystem2D;
class Rigidbody2D;
class SortingGroup;
class Transform;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
class PlayerInfo;

class RealTowerFireOrb : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/RealTowerFireOrb";
    static constexpr const char* CharacterLayer = "Character";
    static constexpr const char* SkillLayer = "Skill";
    static constexpr float kScaleUpTime = 0.18f;
    static constexpr float kBlastWindow = 0.18f;
    static constexpr float kEndEffectTime = 1.1f;

    enum State : std::int32_t { Inactive = 0, Orbiting = 1, Telegraph = 2, Flying = 3, Exploding = 4 };

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    bool IsOrbiting() const;
    bool IsInactive() const;

    // Becomes an orbiting flame at the parent's position (none: where it is).
    void EnterOrbit(rt::Transform* parent);
    // Only while orbiting: position, uniform scale and order on the "Character" layer.
    void UpdateOrbitPose(rt::Vec2 worldPosition, float scale, int sortingOrder);
    // Fires the orb. No target: the player's pivot. flightTime <= 0: no time limit. frozenTime
    // above 0.01 freezes the player through the damage entry. endRadius > 0 replaces the stored
    // explosion radius, also for later launches. The floor may be shared by the cast's orbs.
    void Launch(const rt::BigInt& dam, rt::Transform* target, rt::Vec2 fallbackDir, float speed, float homing,
                float flightTime, float distance, float push, float frozenTime = -1.0f, float endRadius = -1.0f,
                std::shared_ptr<DemonBossDamageFloor> minimumDamage = nullptr);
    // Soft stop: free for the pool at once, the flame fades out, the object goes off after `delay`.
    void StopSkillEffectAndDisable(float delay);
    void SetInactiveImmediate();

    // Shared by every orb: the player's pivot (the default target) and the player.
    static inline rt::Ref<rt::GameObject> pTf;
    static inline rt::Ref<PlayerInfo> pInfo;

    rt::Transform* thisTf = nullptr;
    rt::Ref<rt::GameObject> visualTf;
    rt::Ref<rt::GameObject> endEffectObj;
    std::vector<rt::ParticleSystem2D*> visualParticles;
    std::vector<rt::ParticleSystem2D*> smokeParticles;
    std::vector<rt::ParticleSystem2D*> endParticles;
    rt::CircleCollider2D* hitCol = nullptr;
    rt::Collider2D* wallChkCol = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::SortingGroup* sortingGroup = nullptr;
    FireHitList attackedColList;
    std::int32_t state = Inactive;
    rt::BigInt damage;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    rt::Vec2 attackDir{1.0f, 0.0f};
    rt::Ref<rt::GameObject> targetTf;
    rt::Vec2 launchStartPos;
    float launchSpeed = 0.0f;
    float homingWeight = 0.0f;
    float maxFlightTime = 0.0f;
    float flightTimer = 0.0f;
    float maxDistance = 0.0f;
    float pushPower = 0.0f;
    float bindTime = -1.0f;
    float flightRadius = 0.0f;
    float explosionRadius = 1.0f;
    bool exploding = false;
    rt::RoutineHandle scaleRoutine;

private:
    void CommonReset();
    void StopRoutines();
    void SetColliders(bool hit, bool wall);
    void StopBody(bool keepSimulated);
    void SetLayer(const char* layer, int order);
    void Explode();
    void Hurt(rt::Collider2D& other, bool player);
    rt::Routine ScaleUp();
    rt::Routine ExplosionRoutine();
    rt::Routine SoftStopRoutine(float delay);

    static inline const bool staticResets_ = rt::StaticResets::keep("RealTowerFireOrb", rt::StaticSpan::Scene, pTf, pInfo);
};

}  // namespace game
