// What the companion objects of the weapon skills share (the flaming swords, the storm's bolts,
// the ice and blood waves, the soul swords): the hit box rule's look-ups, the struck lists and the
// pooled hit effect. Internal to src/skills.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"

namespace rt {
class Collider2D;
class Scene;
}  // namespace rt

namespace game {

class EffectManager;
class MonsterInfo;

namespace companion {

using StruckList = std::vector<rt::Ref<const rt::Collider2D>>;
inline constexpr std::size_t kStruckReserve = 16;

// The effect manager on "GameManager", found by the first companion that asks in a scene (a
// scene reload empties it, and the next one to ask finds the new one).
EffectManager* Effects(const rt::Scene& scene);
// A collider tagged "MonsterHitBox".
bool IsHitBox(const rt::Collider2D& other);
bool InList(const StruckList& list, const rt::Collider2D& other);
// The monster on the hit box's parent or above it, alive; none otherwise.
MonsterInfo* LiveMonsterAboveParent(const rt::Collider2D& hitBox);
// The monster on the hit box itself or above it, alive; none otherwise.
MonsterInfo* LiveMonsterAbove(const rt::Collider2D& hitBox);
// Hit effect `sn` at the hit box's position.
void HitEffect(const rt::Scene& scene, const rt::Collider2D& hitBox, int sn);
// An integer drawn from {-1, 0} is negative.
bool HalfChance();
// (cos z, sin z) of `degrees`, normalised (zero when tiny).
rt::Vec2 UnitOfAngle(float degrees);
// v divided by its length, zero below a length of 0.00001.
rt::Vec2 Unit(rt::Vec2 v);

struct Shared {
    static inline rt::Ref<EffectManager> effectManager{};
    static inline const bool staticResets_ =
        rt::StaticResets::keep("SkillCompanions", rt::StaticSpan::Scene, effectManager);
};

}  // namespace companion
}  // namespace game
