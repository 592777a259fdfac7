// The slime dungeon's entry popup, on the host object "GameManager".
//
// Still partial: only the open flag exists; the popup, its offer and the dungeon's start are not
// built yet, so it stays closed until something sets panelOn.
#pragma once

#include "platform/core/component.h"

namespace game {

class SlimeDungeonPopupUI : public rt::Component {
public:
    bool panelOn = false;
};

}  // namespace game
