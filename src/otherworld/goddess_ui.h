// The goddess panel (the other worlds' dungeons), on the host object "GameManager".
//
// Still partial: only the open flags and their setters exist (SetGoddessPanelOn only sets the
// open flag); the panel, its sub-panels, the tutorial event and the chatter signal are not built
// yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class GoddessUI : public rt::Component {
public:
    void SetGoddessPanelOn(bool on) { panelOn = on; }
    void SetDetailDungeonPanel(bool on) { detailDungeonPanelOn = on; }
    void ClickGoddessInfoPanelOn(bool on) { goddessInfoPanelOn = on; }
    void ClickChangeUnknownTokenBt(bool on) { unknownTokenPanelOn = on; }
    void CloseSelectTokenPanel() { selectTokenOn = false; }

    bool panelOn = false;
    bool detailDungeonPanelOn = false;
    bool goddessInfoPanelOn = false;
    bool unknownTokenPanelOn = false;
    bool selectTokenOn = false;
};

}  // namespace game
