// What the third demon boss's fire projectiles (RealTowerFireOrb, RealTowerFireCrystal,
// RealTowerFireBindProjectile) share: where their hits go, their hit lists and the handling of
// their children's particle effects.
//
// Hits go out through FireProjectileHits: the player's and the allied fighter's damage entries,
// unless a test sets `hitsOverride` to record them. A hit list holds the instance ids of the
// colliders already struck; a creator may hand one list to every projectile of a cast.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class GameObject;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
class MonsterInfo;
class PlayerInfo;

using FireHitList = std::vector<std::uint64_t>;

class FireProjectileHits {
public:
    virtual ~FireProjectileHits() = default;
    virtual void HurtPlayer(PlayerInfo& player, const rt::BigInt& dam, rt::Vec2 direc, bool powerPush, float fTime,
                            bool isStrong, DemonBossDamageFloor* floor) = 0;
    virtual void HurtAlly(MonsterInfo& ally, const rt::BigInt& dam, rt::Vec2 direc, bool frozen) = 0;

    // The damage entries, or the test's recorder.
    static FireProjectileHits& Get();
    static inline FireProjectileHits* hitsOverride = nullptr;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("FireProjectileHits", rt::StaticSpan::Scene, hitsOverride);
};

namespace fire_parts {

// The tag of the walls that end a projectile's flight.
inline constexpr const char* kWorldTag = "World";

// A direction counts as zero below this squared length.
inline constexpr float kZeroSqr = 1e-10f;
inline bool NearlyZero(rt::Vec2 v) { return v.x * v.x + v.y * v.y < kZeroSqr; }
// v normalised, or `fallback` when v is nearly zero.
inline rt::Vec2 NormalisedOr(rt::Vec2 v, rt::Vec2 fallback) { return NearlyZero(v) ? fallback : v.normalized(); }
// Homing: d turned toward u by normalise(d + (u - d) * k), k = weight * step clamped to [0, 1].
inline rt::Vec2 Steer(rt::Vec2 d, rt::Vec2 u, float weight, float step) {
    const float k = std::clamp(weight * step, 0.0f, 1.0f);
    return NormalisedOr(d + (u - d) * k, d);
}

inline bool Listed(const FireHitList& list, std::uint64_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Every particle effect under `child` (inactive ones included); empty without the child.
std::vector<rt::ParticleSystem2D*> ParticlesUnder(rt::GameObject* child);
void ClearAndRestart(const std::vector<rt::ParticleSystem2D*>& systems);
void StopAndClear(const std::vector<rt::ParticleSystem2D*>& systems);
// Stops emitting and keeps what flies, so the look fades out.
void StopEmitting(const std::vector<rt::ParticleSystem2D*>& systems);
// Restarts each system that is not both playing and emitting.
void KeepPlaying(const std::vector<rt::ParticleSystem2D*>& systems);
void Show(rt::GameObject* obj, bool on);
// The allied fighter of an "NpcHitBox" collider: its MonsterInfo, on it or a parent.
MonsterInfo* AllyOf(rt::Collider2D& col);

}  // namespace fire_parts

}  // namespace game
