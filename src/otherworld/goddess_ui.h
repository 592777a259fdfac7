// The goddess panel (the other worlds' dungeons), on the host object "GameManager".
//
// Still partial: only the open flags and SetGoddessPanelOn, which only sets the open flag, exist;
// the panel, its sub-panels, the tutorial event and the chatter signal are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class GoddessUI : public rt::Component {
public:
    void SetGoddessPanelOn(bool on) { panelOn = on; }

    bool panelOn = false;
    bool detailDungeonPanelOn = false;
    bool goddessInfoPanelOn = false;
    bool unknownTokenPanelOn = false;
    bool selectTokenOn = false;
};

}  // namespace game
