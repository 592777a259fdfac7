/*
 * Works out the pivot's share of the depth at awake, then rewrites z from the object's height
 * every frame.
 */
#include "effects/pos_z_order.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

void PosZOrder::awake() {
    thisTf = &transform();
    ResetPosZ();
}

// A later change of scale or pivot counts only after another call.
void PosZOrder::ResetPosZ() {
    if (const rt::GameObject* pivot = gameObject().find("Pivot"))
        pivotGap = transform().localScale().y * pivot->transform().localPosition().y * kZPerY;
}

void PosZOrder::update() {
    tempVec = thisTf->position();
    tempZ = tempVec.y * kZPerY + pivotGap;
    thisTf->setZ(tempZ);
}

}  // namespace game
