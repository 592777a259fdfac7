// The quest panel, on the host object "GameManager".
//
// Still partial: only the open flags and their setters exist (SetQuestPanel only sets the open
// flag, closing drops the give-up popup); the panel, its quests, the pause it makes and its
// popups are not built yet. The quick-quest row calls of QuestManager are counted per level and
// the notify marks kept, so that the rows can be drawn from them later.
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

    // --- Quick-quest rows (one a quest level 0..2; other levels are ignored) ---
    struct RowCalls {
        int rewardIcon = 0;     // SetQuickQuestRewardIcon
        int colour = 0;         // SetQuickQuestColor
        int infoNow = 0;        // SetQuickQuestInfo (text applied at once)
        int infoRequested = 0;  // RequestQuickQuestInfo (text queued)
        int orderResets = 0;    // ResetQuickOrder
        bool notifyOn = false;  // SetNotifyQuest
    };
    void SetQuickQuestRewardIcon(int lv) { if (RowCalls* r = Row(lv)) ++r->rewardIcon; }
    void SetQuickQuestColor(int lv) { if (RowCalls* r = Row(lv)) ++r->colour; }
    void SetQuickQuestInfo(int lv) { if (RowCalls* r = Row(lv)) ++r->infoNow; }
    void RequestQuickQuestInfo(int lv) {
        if (RowCalls* r = Row(lv)) {
            ++r->infoRequested;
            pendingInfo[static_cast<unsigned>(lv)] = true;
        }
    }
    // Applies the queued row texts at once.
    void FlushPendingQuickQuestInfo() {
        for (unsigned lv = 0; lv < 3; ++lv)
            if (pendingInfo[lv]) {
                pendingInfo[lv] = false;
                ++rows[lv].infoNow;
            }
    }
    void SetNotifyQuest(int lv, bool on) { if (RowCalls* r = Row(lv)) r->notifyOn = on; }
    void ResetQuickOrder(int lv) { if (RowCalls* r = Row(lv)) ++r->orderResets; }
    void ChangeQuickQuestView() { ++viewChanges; }
    RowCalls rows[3];
    bool pendingInfo[3] = {false, false, false};
    int viewChanges = 0;

    bool panelOn = false;
    bool giveUpQuestPanelOn = false;
    bool quickQuestCheckPanelOn = false;

private:
    RowCalls* Row(int lv) { return lv >= 0 && lv < 3 ? &rows[lv] : nullptr; }
};

}  // namespace game
