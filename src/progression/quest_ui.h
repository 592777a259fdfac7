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

    bool panelOn = false;
    bool giveUpQuestPanelOn = false;
    bool quickQuestCheckPanelOn = false;
};

}  // namespace game
