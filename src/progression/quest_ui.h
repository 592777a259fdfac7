// The quest panel, on the host object "GameManager".
//
// Still partial: only the open flags and their setters exist (SetQuestPanel only sets the open
// flag, closing drops the give-up popup); the panel, its quests, the pause it makes and its
// popups are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class QuestUI : public rt::Component {
public:
    void SetQuestPanel(bool on) {
        panelOn = on;
        if (!on) giveUpQuestPanelOn = false;
    }
    // Shows or hides the give-up confirmation.
    void SetGiveUpQuestPanel(bool on) { giveUpQuestPanelOn = on; }
    // Closes the quick quest popup.
    void CancelQuickQuestPopup() { quickQuestCheckPanelOn = false; }
    // The tower of the selected quest's quick move (type, floor 0, difficulty); no quest is
    // built, so it is tower None (13).
    struct QuestTower {
        int type = 13;
        int floor = 0;
        int difficult = 0;
    };
    QuestTower GetNowSelectedQuestTower() const { return {}; }

    bool panelOn = false;
    bool giveUpQuestPanelOn = false;
    bool quickQuestCheckPanelOn = false;
};

}  // namespace game
