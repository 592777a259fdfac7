// Impacts where the particles of an effect strike the world: for each contact of a collision
// report (at most MaxSpawnsPerCollisionCall copies a report), one copy of each template of
// EffectsOnCollision is placed at the contact point (moved Offset along the surface normal),
// turned, played, and removed DestroyTimeDelay seconds of game time later.
//
// Turning: with UseFirePointRotation the copy's up axis points at this effect; otherwise with a
// non-zero rotationOffset and useOnlyRotationOffset the rotation is exactly rotationOffset (its
// z, as this world turns about the view axis only); in every other case the copy's up axis
// points away from the surface and is then turned by rotationOffset.z.
//
// With UsePooling the copies are kept per template, idle and inactive, under the one shared
// parent "[PS_Effect_Pool]" (made on first use, kept through scene reloads). Every copy, placed
// or idle, is held by a reference that dies with it, so a copy destroyed by a reload or a stage
// clean-up is never handed out again. Destroying the component destroys its placed and idle
// copies.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/render/particle_system.h"

namespace game {

class ParticleImpactSpawner : public rt::Component {
public:
    static constexpr const char* kPoolRootName = "[PS_Effect_Pool]";
    struct Euler {
        float x = 0, y = 0, z = 0;
        bool zero() const { return x == 0 && y == 0 && z == 0; }
    };

    std::vector<std::string> EffectsOnCollision;  // template paths; an unknown path is skipped
    float DestroyTimeDelay = 5.0f;
    bool UseWorldSpacePosition = false;  // both modes place the copy at the contact point
    float Offset = 0.0f;
    Euler rotationOffset;
    bool useOnlyRotationOffset = true;
    bool UseFirePointRotation = false;
    bool DestoyMainEffect = false;
    bool UsePooling = true;
    int MaxSpawnsPerCollisionCall = 50;

    // Settings edited after creation: DestroyTimeDelay at least 0, the cap at least 1.
    void OnValidate();

    void start() override;
    // Switched off (the effect back in its own pool, say), its return routines end: every placed
    // pooled copy goes back to its queue at once instead of staying placed for good.
    void onDisable() override;
    void onDestroy() override;

    // The handler of a collision report with `other` (wired to the particle system in start).
    void OnParticleCollision(rt::GameObject& other, const std::vector<rt::ParticleCollisionEvent>& events);

    // An idle copy of the template, or a new one under the pool's parent; none for an unknown path.
    rt::GameObject* GetPooledInstance(const std::string& templatePath);
    static void PlayParticleSystemsRecursive(rt::GameObject& root);

    static rt::GameObject* PoolRoot() { return poolRoot.get(); }
    std::size_t ActiveCount();
    std::size_t IdleCount(const std::string& templatePath);

private:
    struct Placed {
        rt::Ref<rt::GameObject> copy;
        int templateIndex = -1;  // into EffectsOnCollision; -1 without pooling
    };

    rt::Routine ReturnToPoolAfterDelay(std::string templatePath, rt::Ref<rt::GameObject> instance, float delay);
    // Stops, hides and queues a placed copy (destroys it when its template is gone).
    void ReturnCopy(rt::GameObject& copy, const std::string& templatePath);
    void WirePart();
    void Forget(const rt::GameObject* copy);

    rt::Ref<rt::ParticleSystem2D> part;
    std::vector<rt::ParticleCollisionEvent> collisionEvents;
    std::unordered_map<std::string, std::deque<rt::Ref<rt::GameObject>>> pools;
    std::vector<Placed> activeInstances;
    bool wired_ = false;
    bool mainDestroyQueued_ = false;

    // The shared parent outlives reloads, so its reference lasts as long as the program.
    static inline rt::Ref<rt::GameObject> poolRoot;
    static inline const bool staticResets_ =
        rt::StaticResets::keep("ParticleImpactSpawner", rt::StaticSpan::Program, poolRoot);
};

}  // namespace game
