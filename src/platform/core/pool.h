// Object pools: the first inactive, unreserved object of the kind is reused; otherwise one more
// is made from the kind's template under the kind's parent. Pooled objects are deactivated,
// never destroyed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace rt {

class ObjectPool {
public:
    ObjectPool() = default;
    // templatePath is instantiated under parent when the pool needs another object.
    ObjectPool(std::string templatePath, GameObject* parent) : templatePath_(std::move(templatePath)), parent_(parent) {}
    // Or a factory of its own.
    ObjectPool(std::function<GameObject*()> factory) : factory_(std::move(factory)) {}

    // Returns an inactive object (not yet activated: the caller places and activates it).
    GameObject* take();
    // take() and activate.
    GameObject* spawn();
    // Deactivates the object (it stays in the pool).
    static void release(GameObject* obj) {
        if (obj) obj->setActive(false);
    }
    // Makes n objects ahead of time (inactive).
    void prewarm(int n);

    // A reserved object is skipped by take() even while inactive.
    void setReserved(GameObject* obj, bool reserved);

    const std::vector<Ref<GameObject>>& objects() const { return objects_; }
    std::size_t size() const { return objects_.size(); }
    std::size_t activeCount() const;
    void deactivateAll();

private:
    GameObject* make();

    std::string templatePath_;
    Ref<GameObject> parent_;
    std::function<GameObject*()> factory_;
    std::vector<Ref<GameObject>> objects_;
    std::vector<bool> reserved_;
};

}  // namespace rt
