// The projectiles a special monster owns: every object made once, when the monster is created,
// from one template under the scene's "Effects" object, switched off until fired. A shot takes
// the next entry in turn (Next: the index advances before use, so the first shot takes entry 1
// of a pool of two or more), a fixed entry (At) or the first inactive one (FirstInactive). A projectile goes back by switching itself off;
// DisableAll switches off every one still active and Destroy destroys them with their owner.
//
// A pool smaller than its owner needs (a volley of five missiles from a pool of three, a ball
// pool of 0) is logged and made at the least size instead.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
class Scene;
}  // namespace rt

namespace game {

class SpecialProjectilePool {
public:
    // Makes `count` objects from the template (at least `minimum`), each scaled by `scale` and
    // switched off. `owner` names the monster in the log line of a raised size.
    void Create(rt::Scene& scene, const std::string& templatePath, int count, int minimum, float scale,
                const std::string& owner);
    // The next entry in turn (none when the pool is empty or the entry was destroyed).
    rt::GameObject* Next();
    rt::GameObject* At(int i) const;
    // The first inactive entry at index `from` or above (its index in *index), none when every
    // one is active.
    rt::GameObject* FirstInactive(int from = 0, int* index = nullptr) const;
    int Size() const { return static_cast<int>(objects_.size()); }
    // The index of the entry that Next gave last.
    int Last() const { return last_; }
    // Switches off every active entry.
    void DisableAll();
    // Destroys every entry; the pool is empty afterwards.
    void Destroy(rt::Scene& scene);

private:
    std::vector<rt::Ref<rt::GameObject>> objects_;
    int last_ = 0;
};

// Places a pooled object at a point (its body too, at rest) and switches it on.
void PlaceAndActivate(rt::GameObject& obj, rt::Vec2 at);

}  // namespace game
