// A marker that keeps an icon over a target: every frame it stands at the target's position
// plus gap (over a monster: its height monTall plus 0.5), and far off-screen at nullPos while
// there is no target or the target is gone (the target is held by a reference that dies with it,
// so a pooled or destroyed monster never leaves the marker on a stale object).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace game {

class TargetIconFallow : public rt::Component {
public:
    rt::Vec2 gap{};
    rt::Vec2 nullPos{-5000.0f, -5000.0f};
    float nullZ = 0.0f;

    void start() override;
    void SetTarget(rt::GameObject* t);
    rt::GameObject* Target() const { return targetTf.get(); }

private:
    rt::Routine FollowRoutine();

    rt::Ref<rt::GameObject> targetTf;
};

}  // namespace game
