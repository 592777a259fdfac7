// One pooled fire bind of the third demon boss ("Prefabs/RealTowerFireBindProjectile"): a homing
// bolt (state 1) that ends (state 2, its burst for 1.1 s, then back to the pool) on its first
// contact with the player's or an ally's hit box or a wall, or at its maximum distance.
//
// A bolt that strikes a player who is not immune deals its damage, roots the player for the bind
// time (PlayerInfo::FrozenPlayer without the frozen look), starts the burn and fastens the bind
// effect ("Prefabs/RealTowerFireBindEffect") to the player. There is only ever one burn and one
// effect, shared by every bolt: a new bind stops the running burn and replaces the effect. The
// burn is a routine hosted by the player's PlayerInfo, so it outlives the bolt and its owner; it
// ticks `dotCount` times, one interval apart, each a share of the player's maximum health (with
// the cast's floor spread over the ticks), and ends at the next tick when the player has died.
// The effect destroys itself bindTime + 0.35 s later. Every stage change clears both through
// ClearActivePlayerBinding; the root itself runs out on its own.
//
// An ally struck is frozen by its own damage entry and gets no burn. A collider counts once per
// hit list (the cast's shared list when the owner gives one). Times are game time.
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

class RealTowerFireBindProjectile : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/RealTowerFireBindProjectile";
    static constexpr const char* kBindEffectPath = "Prefabs/RealTowerFireBindEffect";
    static constexpr const char* SkillLayer = "Skill";
    static constexpr float kEndTime = 1.1f;
    static constexpr float kEffectExtraLife = 0.35f;
    // The basis points of the cast's floor that the burn spreads over its ticks.
    static constexpr int kBurnFloorBasisPoints = 4500;

    enum State : std::int32_t { Inactive = 0, Flying = 1, Ending = 2 };

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    bool IsInactive() const;

    void Launch(const rt::BigInt& dam, rt::Transform* target, rt::Vec2 spawnPosition, rt::Vec2 fallbackDir, float moveSpeed,
                float homing, float distance, float push, float rootTime, float hpDotPer, int dotTickCount,
                float dotTickInterval, float scale, int sortingOrder, FireHitList* sharedHits,
                std::shared_ptr<DemonBossDamageFloor> minimumDamage = nullptr);
    void SetInactiveImmediate();
    // Stops the running burn and destroys the bind effect (every stage change).
    static void ClearActivePlayerBinding();

    // Shared by every bolt.
    static inline rt::Ref<rt::GameObject> pTf;
    static inline rt::Ref<PlayerInfo> pInfo;
    static inline bool bindEffectPrefabLoaded = false;
    static inline bool bindEffectPrefab = false;  // the template exists
    static inline rt::Ref<rt::GameObject> activeBindEffectObj;
    static inline rt::RoutineHandle activeBindDotRoutine;
    static inline rt::Ref<PlayerInfo> activeBindDotTarget;

    rt::Transform* thisTf = nullptr;
    rt::Ref<rt::GameObject> visualTf;
    rt::Ref<rt::GameObject> endEffectObj;
    std::vector<rt::ParticleSystem2D*> visualParticles;
    std::vector<rt::ParticleSystem2D*> endParticles;
    rt::CircleCollider2D* hitCol = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::SortingGroup* sortingGroup = nullptr;
    FireHitList ownHitList;
    FireHitList* sharedHitList = nullptr;
    std::int32_t state = Inactive;
    rt::BigInt damage;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    rt::Ref<rt::GameObject> targetTf;
    rt::Vec2 startPos;
    rt::Vec2 attackDir{1.0f, 0.0f};
    float speed = 0.0f;
    float homingWeight = 0.0f;
    float maxDistance = 0.0f;
    float pushPower = 0.0f;
    float bindTime = 0.0f;
    float dotHpPer = 0.0f;
    int dotCount = 0;
    float dotInterval = 0.0f;
    float baseRadius = 0.5f;

private:
    FireHitList& HitList() { return sharedHitList ? *sharedHitList : ownHitList; }
    void LookUpPlayer();
    void End();
    void HitPlayer(rt::Collider2D& col);
    void HitAlly(rt::Collider2D& col);
    void RestartBurn(PlayerInfo& p);
    void RestartBindEffect(rt::Transform& t);
    rt::Routine EndRoutine();
    static rt::Routine BurnRoutine(rt::Ref<PlayerInfo> target, float hpPer, int count, float interval,
                                   std::shared_ptr<DemonBossDamageFloor> floor);

    static inline const bool staticResets_ =
        rt::StaticResets::keep("RealTowerFireBindProjectile", rt::StaticSpan::Scene, pTf, pInfo, bindEffectPrefabLoaded,
                               bindEffectPrefab, activeBindEffectObj, activeBindDotRoutine, activeBindDotTarget);
};

}  // namespace game
