// PosZOrder written once: one frame after the object is switched on (so whoever switched it on
// has placed it by then), and whenever ApplySorting is called. The z is kept until other code
// moves the object.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace game {

class PosZOrderOneTime : public rt::Component {
public:
    // z = gap + y x 0.0001, x and y kept; gap = scale y x the child "Pivot"'s local y x 0.0001,
    // 0 without a pivot.
    void ApplySorting();

    void onEnable() override;

private:
    rt::Routine OneFrameLaterSet();
};

}  // namespace game
