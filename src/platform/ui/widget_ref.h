// A widget's reference to a component elsewhere in its tree (a button's target graphic, a
// slider's fill, a scroll view's content) that survives copying: when the referenced object is
// the widget's own object or lies below it, a copied widget refers to the matching object of the
// copy (found by its path below the copy); otherwise the copy shares the original's target.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace rt {

template <class T>
class WidgetRef {
public:
    WidgetRef() = default;
    WidgetRef(T* t) : ref_(t) {}

    void set(T* t) {
        ref_ = t;
        path_.reset();
    }
    // The target, seen from the widget that owns this reference.
    T* get(const Component& owner) const {
        if (path_) {
            GameObject* go = path_->empty() ? &owner.gameObject() : owner.gameObject().find(*path_);
            ref_ = go ? go->template getComponent<T>() : nullptr;
            path_.reset();
        }
        return ref_.get();
    }
    bool empty(const Component& owner) const { return get(owner) == nullptr; }

    // The reference for a copy of the owner.
    WidgetRef copyFor(const Component& originalOwner) const {
        WidgetRef out;
        T* t = get(originalOwner);
        if (!t) return out;
        const GameObject& root = originalOwner.gameObject();
        const GameObject* target = &static_cast<const Component*>(t)->gameObject();
        if (target == &root) {
            out.path_ = std::string();
        } else if (target->isChildOf(&root)) {
            std::string path;
            for (const GameObject* g = target; g && g != &root; g = g->parent())
                path = path.empty() ? g->name() : g->name() + "/" + path;
            out.path_ = std::move(path);
        } else {
            out.ref_ = t;
        }
        return out;
    }

private:
    mutable Ref<T> ref_;
    mutable std::optional<std::string> path_;
};

}  // namespace rt
