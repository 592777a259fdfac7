/*
 * Keeps the object tree consistent: parent links, ordered child lists, cached active state and
 * owned components. setParent moves an object between a parent's child list and the scene's root
 * list, then refreshActive brings the cached active flag down the tree and tells the scene about
 * each object that changed. Lookups walk the same child lists and pass over objects queued for
 * destruction.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace rt {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

// Components die with the object, but children are plain pointers and are not deleted here.
// Members are destroyed in reverse order of declaration, so transform_ is already gone when
// component destructors run.
GameObject::~GameObject() = default;

Component* GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // The owner link, the list entry and the stale mark are in place before the scene is told, so
    // code run from componentAttached sees a complete object.
    contactCallsStale_ = true;
    scene_->componentAttached(*raw);
    return raw;
}

void GameObject::refreshContactCalls() const {
    std::uint8_t calls = 0;
    // Each component holds bits for calls found undefined; inverting and OR-ing them keeps a bit
    // set while at least one component may still define that call.
    for (const auto& c : components_) calls |= static_cast<std::uint8_t>(~c->undefinedContacts_);
    contactCalls_ = calls;
    contactCallsStale_ = false;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    // An unchanged result ends the walk: a child that is switched off itself stays inactive when
    // its parent wakes, and its subtree is not visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Deactivation reaches children first; activation reaches the parent's components first.
    if (now) {
        scene_->objectActivationChanged(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(true);
    } else {
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(false);
        scene_->objectActivationChanged(*this);
    }
}

// Leaves the object in neither list, so the caller must place it again at once.
void GameObject::detachFromParent() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    } else {
        scene_->removeRoot(this);
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(this))) return;  // no cycles
    // World values are read before the links change, since afterwards they would be computed
    // through the new parent.
    Vec2 wp = transform_.position();
    float wr = transform_.rotation();
    Vec2 ws = transform_.lossyScale();
    float wz = transform_.z();
    detachFromParent();
    parent_ = parent;
    Transform::markParentChanged();
    if (parent) {
        parent->children_.push_back(this);
    } else {
        scene_->addRoot(this);
    }
    if (keepWorld) {
        transform_.setPosition(wp);
        transform_.setRotation(wr);
        transform_.setZ(wz);
        Vec2 ps = parent ? parent->transform_.lossyScale() : Vec2::one();
        // World scale 2 under a parent of scale 4 gives local scale 0.5. A zero parent scale
        // cannot be divided by, so the world value is stored as is.
        transform_.setLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y});
    }
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, when the list is one shorter: in [A, B, C], moving A to 3 clamps
    // to 2 and gives [B, C, A]. setAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void GameObject::setAsLastSibling() {
    if (!parent_) return;
    setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first match at each level is final; a later sibling of the same name is not tried if
        // the rest of the path fails.
        for (GameObject* ch : cur->children_)
            if (!ch->destroyQueued_ && ch->name_ == part) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::findDeep(std::string_view name, bool includeInactive) const {
    for (GameObject* ch : children_) {
        if (ch->destroyQueued_) continue;
        if (!includeInactive && !ch->activeInHierarchy_) continue;
        if (ch->name_ == name) return ch;
        if (GameObject* g = ch->findDeep(name, includeInactive)) return g;
    }
    return nullptr;
}

std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

}  // namespace rt
