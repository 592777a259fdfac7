// The menu hub: the six-tab menu over the play screen.
//
// Still partial: only the open flag exists, and the hub never opens yet (its tabs, badges, top
// bar and boss bar are not built). Movement input reads the flag: while the hub is open every
// move event gives no direction.
#pragma once

#include "platform/core/component.h"

namespace game {

class MainCenterUI : public rt::Component {
public:
    bool panelOn = false;
};

}  // namespace game
