// The goddess panel (the other worlds' dungeons), on the host object "GameManager".
//
// Still partial: only the open flags and their setters exist (SetGoddessPanelOn only sets the
// open flag); the panel, its sub-panels, the tutorial event and the chatter signal are not built
// yet.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace game {

class GoddessUI : public rt::Component {
public:
    void SetGoddessPanelOn(bool on) { panelOn = on; }
    void SetDetailDungeonPanel(bool on) { detailDungeonPanelOn = on; }
    void ClickGoddessInfoPanelOn(bool on) { goddessInfoPanelOn = on; }
    void ClickChangeUnknownTokenBt(bool on) { unknownTokenPanelOn = on; }
    void CloseSelectTokenPanel() { selectTokenOn = false; }
    // The detail page of a ticket world at a difficulty, and the re-enter panel of the world
    // entered last: asked for by the portal panel; the pages are not built, so they only log.
    void OpenSpecialOtherWorldDetail(int worldType, int difficult) {
        rt::Log::info("[Goddess] the detail page of world " + std::to_string(worldType) + " at difficulty " +
                      std::to_string(difficult) + " is asked for");
    }
    void SetLatestOtherWorldPanelOn() { rt::Log::info("[Goddess] the re-enter panel is asked for"); }

    bool panelOn = false;
    bool detailDungeonPanelOn = false;
    bool goddessInfoPanelOn = false;
    bool unknownTokenPanelOn = false;
    bool selectTokenOn = false;
};

}  // namespace game
