// The slime dungeon's manager, on the object "SlimeRegenManager(Clone)" while a slime dungeon
// is loaded.
//
// Still partial: only the running totals of the rewards earned in the run (AddEarnedItem) and
// the acceptance of time pick-ups into the run's remaining time (ValidateAndAddTime, against the
// issue codes listed in activeTimeCodes) exist. The waves, the timer's countdown and display,
// the issuing of time pick-ups and the result popup are not built yet.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace game {

class SlimeMonsterRegenSystem : public rt::Component {
public:
    static constexpr const char* kObjectName = "SlimeRegenManager(Clone)";

    // Adds `count` to the run's total of item id `itemType` (a new entry for a new id).
    void AddEarnedItem(int itemType, int count) {
        for (auto& e : earnedItems) {
            if (e.first == itemType) {
                e.second += count;
                return;
            }
        }
        earnedItems.emplace_back(itemType, count);
    }
    // The run's total of that id (0 when none was earned).
    int GetEarnedItemNum(int itemType) const {
        for (const auto& e : earnedItems)
            if (e.first == itemType) return e.second;
        return 0;
    }

    // A time pick-up's seconds: accepted once, when `issueCode` is still active and `seconds` is
    // 1 to 7; the code is then used up and the seconds are added to the remaining time.
    bool ValidateAndAddTime(int seconds, int issueCode) {
        if (seconds < 1 || seconds > 7) return false;
        if (activeTimeCodes.erase(issueCode) == 0) return false;
        remainTime += static_cast<float>(seconds);
        return true;
    }

    // (item id, units earned), in the order first earned.
    std::vector<std::pair<int, int>> earnedItems;
    // The issue codes of the time pick-ups lying in the run and not yet taken.
    std::set<int> activeTimeCodes;
    // The run's remaining time in seconds.
    float remainTime = 0.0f;
};

}  // namespace game
