// Automatic potion use.
//
// Still partial: only the component type and the threshold queries exist, and automatic potion
// use is always off (both thresholds -1); the options, the stored keys and the 0.2 s check are
// not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class AutoUsePotion : public rt::Component {
public:
    // The player's thresholds for automatic HP and MP potion use, or -1 while it is off.
    int GetTargetHp() const { return -1; }
    int GetTargetMp() const { return -1; }
};

}  // namespace game
