/*
 * Turns particle collision reports into short-lived impact copies. start hooks the particle system
 * to OnParticleCollision, which takes copies from GetPooledInstance or makes them, and lists them
 * in activeInstances. A pooled copy returns through ReturnToPoolAfterDelay and ReturnCopy to the
 * queue of its template path, while an unpooled one is destroyed on a timer. The queues belong to
 * each component, but the parent object of the idle copies is shared by all spawners. onDisable
 * sends pooled copies back early, and onDestroy removes placed and idle ones.
 */
#include "effects/particle_impact_spawner.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace game {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;

// The rotation (degrees about the view axis) that points an object's up axis along `dir`.
float UpAlong(rt::Vec2 dir) { return std::atan2(dir.y, dir.x) * kRadToDeg - 90.0f; }

}  // namespace

void ParticleImpactSpawner::OnValidate() {
    if (DestroyTimeDelay < 0.0f) DestroyTimeDelay = 0.0f;
    if (MaxSpawnsPerCollisionCall < 1) MaxSpawnsPerCollisionCall = 1;
}

void ParticleImpactSpawner::WirePart() {
    rt::ParticleSystem2D* ps = gameObject().getComponent<rt::ParticleSystem2D>();
    part = rt::Ref<rt::ParticleSystem2D>(ps);
    if (!ps) return;
    // The handler holds a reference and not a bare pointer, so a report that comes after this
    // component is gone does nothing.
    rt::Ref<ParticleImpactSpawner> self(this);
    ps->onParticleCollision = [self](rt::GameObject& other, const std::vector<rt::ParticleCollisionEvent>& events) {
        if (ParticleImpactSpawner* s = self.get()) s->OnParticleCollision(other, events);
    };
    // Lets onDestroy clear the handler only if this component has set one.
    wired_ = true;
}

void ParticleImpactSpawner::start() {
    OnValidate();
    WirePart();
    // The reference is static, so normally the first spawner to start fills it. The search by name
    // comes before creation so that an existing root is reused and not doubled.
    if (!poolRoot) {
        rt::GameObject* root = scene().findIncludingInactive(kPoolRootName);
        if (!root) {
            root = scene().createObject(kPoolRootName);
            scene().dontDestroyOnLoad(root);
        }
        poolRoot = rt::Ref<rt::GameObject>(root);
    }
}

void ParticleImpactSpawner::OnParticleCollision(rt::GameObject& /*other*/,
                                                const std::vector<rt::ParticleCollisionEvent>& events) {
    // A second chance for a particle system that was absent at start, or for a direct call made
    // before start.
    if (!part) WirePart();
    if (!part || EffectsOnCollision.empty()) return;
    collisionEvents.assign(events.begin(), events.end());
    // The field is public and may have changed since OnValidate, so the lower bound is applied
    // again.
    const int cap = std::max(1, MaxSpawnsPerCollisionCall);
    // Counts copies, not contacts. With a cap of 50 and three usable templates, 16 contacts get
    // all three (48) and the 17th gets two. Skipped templates use up nothing.
    int placed = 0;
    const rt::Vec2 firePoint = transform().position();
    for (const rt::ParticleCollisionEvent& e : collisionEvents) {
        if (placed >= cap) break;
        const rt::Vec2 point = e.intersection + e.normal * Offset;
        for (std::size_t t = 0; t < EffectsOnCollision.size(); ++t) {
            const std::string& path = EffectsOnCollision[t];
            if (placed >= cap) break;
            if (path.empty() || !rt::Scene::hasTemplate(path)) continue;
            rt::GameObject* copy = UsePooling ? GetPooledInstance(path) : scene().instantiate(path, point);
            if (!copy) continue;
            // The index lets onDisable find the template path again; -1 marks a copy that has no
            // queue to go back to.
            activeInstances.push_back({rt::Ref<rt::GameObject>(copy), UsePooling ? static_cast<int>(t) : -1});
            copy->transform().setPosition(point);
            float rotation = 0.0f;
            if (UseFirePointRotation) {
                const rt::Vec2 to = firePoint - point;
                // When the two points coincide there is no direction to follow, so the copy stays
                // unturned.
                rotation = to.length() > 1e-6f ? UpAlong(to) : 0.0f;
            } else if (!rotationOffset.zero() && useOnlyRotationOffset) {
                // An all-zero offset does not get here even with useOnlyRotationOffset set; it
                // falls through to the surface normal.
                rotation = rotationOffset.z;
            } else {
                // Up is 90 degrees, hence the 90 taken off in UpAlong: a floor normal (0, 1) gives
                // 0 and a wall normal (1, 0) gives -90, before the offset is added.
                rotation = (e.normal.length() > 1e-6f ? UpAlong(e.normal) : 0.0f) + rotationOffset.z;
            }
            copy->transform().setRotation(rotation);
            // Switched on only after it is placed and turned, so a reused copy does not appear at
            // its previous spot.
            copy->setActive(true);
            PlayParticleSystemsRecursive(*copy);
            if (UsePooling)
                startRoutine(ReturnToPoolAfterDelay(path, rt::Ref<rt::GameObject>(copy), DestroyTimeDelay));
            else
                scene().destroy(copy, DestroyTimeDelay);
            ++placed;
        }
    }
    if (DestoyMainEffect && !mainDestroyQueued_) {
        // Several reports may arrive before the effect is gone, but only the first sets the timer.
        // The extra half second lets copies placed by that report return first: with a delay of 5
        // they go back at 5 s and the effect goes at 5.5 s.
        mainDestroyQueued_ = true;
        scene().destroy(&gameObject(), DestroyTimeDelay + 0.5f);
    }
}

// The copy handed out is in no queue and not yet in activeInstances; the caller has to list it, or
// onDisable and onDestroy will not find it.
rt::GameObject* ParticleImpactSpawner::GetPooledInstance(const std::string& path) {
    if (path.empty() || !rt::Scene::hasTemplate(path)) return nullptr;
    std::deque<rt::Ref<rt::GameObject>>& queue = pools[path];
    rt::GameObject* copy = nullptr;
    // Dead or dying entries are dropped on the way until a usable copy turns up or the queue is
    // empty.
    while (!queue.empty() && !copy) {
        copy = queue.front().get();
        queue.pop_front();
        if (copy && copy->destroyQueued()) copy = nullptr;
    }
    if (!copy) copy = scene().instantiate(path, poolRoot.get());
    if (!copy) return nullptr;
    if (copy->parent() != poolRoot.get()) copy->setParent(poolRoot.get(), true);
    return copy;
}

void ParticleImpactSpawner::PlayParticleSystemsRecursive(rt::GameObject& root) {
    for (rt::ParticleSystem2D* ps : root.getComponentsInChildren<rt::ParticleSystem2D>(true)) {
        // Caught per system, so one that fails is logged and the rest still play.
        try {
            ps->clear(false);
            ps->play(false);
        } catch (const std::exception& e) {
            rt::Log::warning(std::string("[ParticleImpactSpawner] a particle system did not play: ") + e.what());
        }
    }
}

// Removes the given copy and all dead references; nullptr removes the dead ones only. The last
// entry fills the gap, so order is not kept, and i stays put because the moved entry has not been
// tested yet.
void ParticleImpactSpawner::Forget(const rt::GameObject* copy) {
    for (std::size_t i = 0; i < activeInstances.size();) {
        rt::GameObject* g = activeInstances[i].copy.get();
        if (!g || g == copy) {
            activeInstances[i] = std::move(activeInstances.back());
            activeInstances.pop_back();
        } else {
            ++i;
        }
    }
}

// The path is taken by value because the routine outlives the call that started it.
rt::Routine ParticleImpactSpawner::ReturnToPoolAfterDelay(std::string path, rt::Ref<rt::GameObject> instance,
                                                          float delay) {
    if (!instance) co_return;
    co_await rt::WaitForSeconds{std::max(0.0f, delay)};
    // Looked up again after the wait, since the copy may have been destroyed meanwhile.
    rt::GameObject* copy = instance.get();
    if (!copy || copy->destroyQueued()) {
        Forget(nullptr);
        co_return;
    }
    ReturnCopy(*copy, path);
}

void ParticleImpactSpawner::ReturnCopy(rt::GameObject& copy, const std::string& path) {
    for (rt::ParticleSystem2D* ps : copy.getComponentsInChildren<rt::ParticleSystem2D>(true)) {
        try {
            ps->stop(false, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
        } catch (const std::exception& e) {
            rt::Log::warning(std::string("[ParticleImpactSpawner] a particle system did not stop: ") + e.what());
        }
    }
    copy.setActive(false);
    Forget(&copy);
    if (!rt::Scene::hasTemplate(path)) {
        scene().destroy(&copy);
        return;
    }
    pools[path].emplace_back(&copy);
}

void ParticleImpactSpawner::onDisable() {
    // Copied first: returning a copy takes it off the list.
    for (std::size_t i = activeInstances.size(); i-- > 0;) {
        // Forget also drops dead entries, so one ReturnCopy can shorten the list by more than one
        // and leave i past its end.
        if (i >= activeInstances.size()) continue;
        const Placed p = activeInstances[i];
        rt::GameObject* copy = p.copy.get();
        if (!copy || copy->destroyQueued() || p.templateIndex < 0) continue;
        const auto t = static_cast<std::size_t>(p.templateIndex);
        // If EffectsOnCollision has become shorter since the copy was placed, its path is unknown
        // and the copy is destroyed.
        if (t < EffectsOnCollision.size()) ReturnCopy(*copy, EffectsOnCollision[t]);
        else scene().destroy(copy);
    }
    Forget(nullptr);
}

std::size_t ParticleImpactSpawner::ActiveCount() {
    Forget(nullptr);
    return activeInstances.size();
}

std::size_t ParticleImpactSpawner::IdleCount(const std::string& path) {
    const auto it = pools.find(path);
    // find is used because indexing would add an empty queue for each path asked about.
    if (it == pools.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const rt::Ref<rt::GameObject>& r) { return r && !r->destroyQueued(); }));
}

// The shared parent is left alone, as other spawners may still keep copies under it.
void ParticleImpactSpawner::onDestroy() {
    for (const Placed& p : activeInstances)
        if (rt::GameObject* g = p.copy.get(); g && !g->destroyQueued()) scene().destroy(g);
    activeInstances.clear();
    for (auto& [path, queue] : pools)
        for (const rt::Ref<rt::GameObject>& r : queue)
            if (rt::GameObject* g = r.get(); g && !g->destroyQueued()) scene().destroy(g);
    pools.clear();
    if (rt::ParticleSystem2D* ps = part.get(); ps && wired_) ps->onParticleCollision = nullptr;
}

}  // namespace game
