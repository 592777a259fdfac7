// The bleeding aura: a pooled particle effect that follows a bleeding monster, denser with more
// bleed stacks, with a puff at every bleed tick.
//
// Still partial: the look is a small placeholder (red particles drifting from the owner, a puff
// of a few more at each tick); the aura's own art and sound are not built yet.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/pool.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class ParticleSystem2D;
class Transform;
}  // namespace rt

namespace game {

class MonsterInfo;

class BleedingAura : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/BleedingAura";
    // Particles of one puff.
    static constexpr int kPuffParticles = 6;

    // A free pooled aura (made from the template under "Effects" when none is free) begun on the
    // owner with that size; none for a missing or inactive owner.
    static BleedingAura* Get(MonsterInfo* ownerInfo, float size);

    // Emission rate multiplier 0.25 x stacks + 0.6.
    void SetIntensity(int stacks);
    // The damage puff; nothing once ending.
    void Puff();
    // Once only: forgets the owner, stops emitting, and returns to the pool (inactive) when the
    // particles in flight have finished.
    void End();

    // The owner's transform; none once ended.
    rt::Transform* owner() const;
    bool IsEnding() const { return ending; }
    float EmissionRateMultiplier() const { return rateMultiplier; }
    int PuffCount() const { return puffCount; }

    void awake() override;
    // Follows the owner; ends when the owner is gone or inactive; returns to the pool once ended
    // and finished.
    void update() override;

    // The auras made so far, free ones inactive.
    static const std::vector<rt::Ref<rt::GameObject>>& Pool() { return pool.objects(); }

private:
    void Begin(MonsterInfo& ownerInfo, float size);
    void Follow();

    rt::Ref<rt::GameObject> ownerObj;
    rt::ParticleSystem2D* particles = nullptr;
    float size = 1.0f;
    float rateMultiplier = 1.0f;
    bool ending = false;
    int puffCount = 0;

    static inline rt::ObjectPool pool;
    static inline const bool staticResets_ = rt::StaticResets::keep("BleedingAura", rt::StaticSpan::Scene, pool);
};

}  // namespace game
