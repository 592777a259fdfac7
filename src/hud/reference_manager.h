// Holds the two shared materials "Materials/UrpMaterial" and "Materials/HitMat" (loaded when
// created). Nothing reads them: the monsters load the same materials themselves. Not placed in
// the scene by the game.
#pragma once

#include <memory>

#include "platform/core/component.h"

namespace rt {
class Material;
}  // namespace rt

namespace game {

class ReferenceManager : public rt::Component {
public:
    void awake() override;

    std::shared_ptr<rt::Material> UrpMat;
    std::shared_ptr<rt::Material> HitMat;
};

}  // namespace game
