/*
 * Reuses scene objects by switching them off and on: take() searches the handles and their
 * parallel reserved flags first, and make() adds an object from the factory, or else the template,
 * when none is free.
 */
#include "platform/core/pool.h"

namespace rt {

GameObject* ObjectPool::make() {
    GameObject* obj = nullptr;
    if (factory_) {
        obj = factory_();
    } else if (Scene* s = Scene::current()) {
        obj = s->instantiate(templatePath_, parent_.get());
    }
    if (obj) {
        obj->setActive(false);
        objects_.emplace_back(obj);
        reserved_.push_back(false);
    }
    return obj;
}

GameObject* ObjectPool::take() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        // The object is still inactive, so another take() before it is activated or reserved
        // returns the same one.
        if (g && !g->activeSelf() && !reserved_[i]) return g;
    }
    // Forget objects destroyed from outside (a scene reload).
    for (std::size_t i = objects_.size(); i-- > 0;)
        if (!objects_[i]) {
            // Both vectors lose the same index to stay parallel; walking backwards keeps the
            // indices still to visit valid.
            objects_.erase(objects_.begin() + static_cast<long>(i));
            reserved_.erase(reserved_.begin() + static_cast<long>(i));
        }
    return make();
}

GameObject* ObjectPool::spawn() {
    GameObject* g = take();
    if (g) g->setActive(true);
    return g;
}

void ObjectPool::prewarm(int n) {
    for (int i = 0; i < n; ++i) make();
}

void ObjectPool::setReserved(GameObject* obj, bool reserved) {
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].get() == obj) reserved_[i] = reserved;
}

std::size_t ObjectPool::activeCount() const {
    std::size_t n = 0;
    for (auto& r : objects_)
        if (r && r->activeSelf()) ++n;
    return n;
}

void ObjectPool::deactivateAll() {
    for (auto& r : objects_)
        if (r) r->setActive(false);
}

}  // namespace rt
