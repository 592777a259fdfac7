/*
 * Makes a fixed set of switched-off objects, lends them out and destroys them with their owner. An
 * entry's active flag is the only record of its being in use, so a lent object counts as free
 * until the caller activates it, for instance with PlaceAndActivate. References can go empty when
 * an object is destroyed elsewhere, which is why lookups can return null.
 */
#include "bosses/special/special_projectile_pool.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

// Position and velocity are set before activation, so the object wakes at its new place without
// speed left from its last flight.
void PlaceAndActivate(rt::GameObject& obj, rt::Vec2 at) {
    if (auto* body = obj.getComponent<rt::Rigidbody2D>()) {
        body->setPosition(at);
        body->setVelocity({});
    }
    obj.transform().setPosition(at);
    obj.setActive(true);
}

void SpecialProjectilePool::Create(rt::Scene& scene, const std::string& templatePath, int count, int minimum,
                                   float scale, const std::string& owner) {
    if (count < minimum) {
        rt::Log::warning("[SpecialMonster] " + owner + ": a pool of " + std::to_string(count) + " \"" +
                         templatePath + "\" is too small, made with " + std::to_string(minimum));
        count = minimum;
    }
    rt::GameObject* effects = scene.find("Effects");
    objects_.clear();
    objects_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rt::GameObject* obj = scene.instantiate(templatePath, effects);
        // A failed instantiate ends the filling, so Size() can be below the requested count, even
        // 0.
        if (!obj) break;
        if (scale != 1.0f) obj->transform().setLocalScale(obj->transform().localScale() * scale);
        obj->setActive(false);
        objects_.emplace_back(obj);
    }
    last_ = 0;
}

rt::GameObject* SpecialProjectilePool::Next() {
    if (objects_.empty()) return nullptr;
    // A pool of 3 gives 1, 2, 0, 1. The active flag is not checked, so a short pool can hand out
    // an object still in flight.
    last_ = (last_ + 1) % Size();
    return objects_[static_cast<std::size_t>(last_)].get();
}

rt::GameObject* SpecialProjectilePool::At(int i) const {
    if (i < 0 || i >= Size()) return nullptr;
    return objects_[static_cast<std::size_t>(i)].get();
}

rt::GameObject* SpecialProjectilePool::FirstInactive(int from, int* index) const {
    for (int i = std::max(from, 0); i < Size(); ++i) {
        rt::GameObject* obj = objects_[static_cast<std::size_t>(i)].get();
        if (obj && !obj->activeSelf()) {
            if (index) *index = i;
            return obj;
        }
    }
    return nullptr;
}

void SpecialProjectilePool::DisableAll() {
    for (const rt::Ref<rt::GameObject>& ref : objects_)
        if (rt::GameObject* obj = ref.get(); obj && obj->activeSelf()) obj->setActive(false);
}

void SpecialProjectilePool::Destroy(rt::Scene& scene) {
    for (const rt::Ref<rt::GameObject>& ref : objects_)
        if (rt::GameObject* obj = ref.get()) scene.destroy(obj);
    objects_.clear();
    last_ = 0;
}

}  // namespace game
