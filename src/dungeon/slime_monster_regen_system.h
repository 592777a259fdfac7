// The slime dungeon's manager, on the object "SlimeRegenManager(Clone)" while a slime dungeon
// is loaded.
//
// Still partial: only the running totals of the rewards earned in the run exist
// (AddEarnedItem). The waves, the timer, the time pick-ups and the result popup are not built
// yet.
#pragma once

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

    // (item id, units earned), in the order first earned.
    std::vector<std::pair<int, int>> earnedItems;
};

}  // namespace game
