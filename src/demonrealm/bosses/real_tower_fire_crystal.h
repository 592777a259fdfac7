// One pooled crystal of the third demon boss's bombardment ("Prefabs/RealTowerFireCrystal").
// Shown hanging at a ready position (state 1), then dropped (state 2): it backs away from its
// ground point, plunges onto it (smooth-step moves, turned to face the motion) and explodes there
// (state 3). For 0.18 s the blast hurts every player or ally hit box it overlaps, each once per
// hit list (the cast's shared list when the owner gives one, else the crystal's own); 1.05 s later
// it goes back to the pool (state 0).
//
// The blast asks the physics for the overlapping colliders every frame into one list of at most
// kOverlapCapacity entries, made once; the body is never simulated (the crystal is moved by its
// position), so the area query is what finds the targets. The owner keeps the pool, picks crystals
// by IsInactive and computes every position and value. Times are game time.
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

class RealTowerFireCrystal : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/RealTowerFireCrystal";
    static constexpr const char* SkillLayer = "Skill";
    static constexpr std::size_t kOverlapCapacity = 16;
    static constexpr float kMinQueryRadius = 0.05f;
    static constexpr float kBlastWindow = 0.18f;
    static constexpr float kEndEffectTime = 1.05f;

    enum State : std::int32_t { Inactive = 0, Ready = 1, Dropping = 2, Exploding = 3 };

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    bool IsInactive() const;

    // Hangs at its ready position, turned zRotation degrees, at a uniform scale.
    void ShowReady(rt::Vec2 worldPosition, float zRotation, float scale, int sortingOrder);
    // Backs away retreatDistance in retreatTime, drops onto targetPosition in dropTime (0 or less:
    // jumps there) and explodes. radius <= 0 keeps the stored blast radius. Does not stop a drop
    // already under way.
    void StartDrop(const rt::BigInt& dam, rt::Vec2 targetPosition, float retreatDistance, float retreatTime,
                   float dropTime, float radius, float push, FireHitList* sharedHits,
                   std::shared_ptr<DemonBossDamageFloor> minimumDamage = nullptr);
    void SetInactiveImmediate();

    // Shared by every crystal.
    static inline rt::Ref<PlayerInfo> pInfo;

    rt::Transform* thisTf = nullptr;
    rt::Ref<rt::GameObject> createEffectObj;
    rt::Ref<rt::GameObject> visualTf;
    rt::Ref<rt::GameObject> endEffectObj;
    std::vector<rt::ParticleSystem2D*> createParticles;
    std::vector<rt::ParticleSystem2D*> visualParticles;
    std::vector<rt::ParticleSystem2D*> smokeParticles;
    std::vector<rt::ParticleSystem2D*> endParticles;
    rt::CircleCollider2D* hitCol = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::SortingGroup* sortingGroup = nullptr;
    FireHitList ownHitList;
    FireHitList* sharedHitList = nullptr;
    std::vector<rt::Collider2D*> overlapHits;
    std::int32_t state = Inactive;
    rt::BigInt damage;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    rt::Vec2 pushDir{0.0f, -1.0f};
    float pushPower = 0.0f;
    float baseRadius = 0.5f;
    float explosionRadius = 1.2f;

private:
    void StopBody();
    FireHitList& HitList() { return sharedHitList ? *sharedHitList : ownHitList; }
    void ApplyAreaHits();
    void TryHit(rt::Collider2D& col);
    rt::Routine DropRoutine(rt::Vec2 targetPosition, float retreatDistance, float retreatTime, float dropTime);
    rt::Routine Move(rt::Vec2 from, rt::Vec2 to, float duration, bool turning);

    static inline const bool staticResets_ = rt::StaticResets::keep("RealTowerFireCrystal", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
