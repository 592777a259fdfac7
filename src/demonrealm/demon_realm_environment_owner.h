// Ties the demon realm's decoration root, which stands at the top of the scene, to the floor's
// object tree: the root is shown while the owner is enabled, hidden while it is disabled and
// destroyed with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}

namespace game {

class DemonRealmEnvironmentOwner : public rt::Component {
public:
    // Binds `root`; it takes the owner's current activity at once.
    void Initialize(rt::GameObject* root);
    rt::GameObject* WorldRoot() const { return worldRoot.get(); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    rt::Ref<rt::GameObject> worldRoot;
};

}  // namespace game
