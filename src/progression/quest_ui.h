// The quest panel, on the host object "GameManager".
//
// Still partial: only the open flags and SetQuestPanel, which only sets the open flag, exist; the
// panel, its quests, the pause it makes and its popups are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class QuestUI : public rt::Component {
public:
    void SetQuestPanel(bool on) { panelOn = on; }

    bool panelOn = false;
    bool giveUpQuestPanelOn = false;
    bool quickQuestCheckPanelOn = false;
};

}  // namespace game
