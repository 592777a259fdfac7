// The three quest slots (easy, normal, hard) with their offers, progress and rewards.
//
// Still partial: there are no quests yet, so SetQuestCurNum only records what it was told (the
// progress reports are kept for the quests to come), PlusQuestCurNum changes nothing and
// AllQuestSet has no rows or mark to refresh (it counts its calls).
// The quest slots,
// their stored keys, offers, rewards and the quest panel are not built yet, so SetInfoWithCloud
// has nothing to re-read (it counts its calls); of the quest kinds only gettedEvilStone is named.
#pragma once

#include <vector>

#include "items/inventory_manager.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class QuestManager : public rt::Component {
public:
    enum class QuestType : int {
        None = 0,
        killedMonster = 1,
        killedSpMonster = 2,
        gettedEvilStone = 3,
        killedMiddleBoss = 4,
        killedBoss = 5,
        killedEliteMonster = 6
    };

    // Sets the progress of every active quest of that type, difficulty and tower to setNum.
    void SetQuestCurNum(int dif, int tower, QuestType type, int setNum) {
        reportedProgress.push_back({dif, tower, type, setNum});
    }
    struct ProgressReport {
        int dif = 0;
        int tower = 0;
        QuestType type = QuestType::None;
        int setNum = 0;
        bool operator==(const ProgressReport&) const = default;
    };
    // Every SetQuestCurNum so far, oldest first.
    std::vector<ProgressReport> reportedProgress;
    // Adds p to the progress of every active, unfinished quest of that type, difficulty and
    // tower (kills and finds report here).
    void PlusQuestCurNum(int /*dif*/, int /*tower*/, QuestType /*type*/, int /*p*/) {}

    // Refreshes the quick rows of all quests, lights finished ones and sets the quest NPC mark.
    void AllQuestSet() { ++allQuestSetCalls; }
    int allQuestSetCalls = 0;
    // Re-reads the quest slots' keys after a cloud load.
    void SetInfoWithCloud() { ++setInfoWithCloudCalls; }
    int setInfoWithCloudCalls = 0;

    // The units of that evil stone in the inventory plus in every available storage box.
    int GetTotalEvilStoneNum(int evilStoneItem) const {
        const InventoryManager* inventory = gameObject().getComponent<InventoryManager>();
        return inventory ? inventory->GetItemNumFromInventoryAndStorage(evilStoneItem) : 0;
    }
};

}  // namespace game
