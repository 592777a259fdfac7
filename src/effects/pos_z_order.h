// Depth from height, every frame: z = 0.0001 x y + pivotGap, x and y kept, so objects lower in
// the room draw in front. With a child "Pivot", pivotGap = scale y x the pivot's local y x 0.0001,
// so the object sorts by its pivot's height (z = 0.0001 x (y + scale y x pivot y)).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rt {
class Transform;
}  // namespace rt

namespace game {

class PosZOrder : public rt::Component {
public:
    static constexpr float kZPerY = 0.0001f;

    // Recomputes pivotGap from the child "Pivot"; without one it keeps its value.
    void ResetPosZ();

    void awake() override;
    void update() override;

    rt::Transform* thisTf = nullptr;
    float pivotGap = 0.0f;
    // The last position written: the object's x and y, and its z.
    rt::Vec2 tempVec{};
    float tempZ = 0.0f;
};

}  // namespace game
