/*
 * Looks up the components the agent steers with, leaving rvoController, controller and rigid null
 * so that a Rigidbody2D is the only body it can get.
 */
#include "effects/custom_ai_path.h"

#include "platform/core/game_object.h"
#include "platform/path/seeker.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void CustomAIPath::FindComponents() {
    rt::GameObject* pivot = gameObject().find(kPivotName);
    tr = pivot ? &pivot->transform() : &transform();
    seeker = gameObject().getComponent<rt::Seeker>();
    rvoController = nullptr;
    controller = nullptr;
    rigid = nullptr;
    rigid2D = gameObject().getComponent<rt::Rigidbody2D>();
}

}  // namespace game
