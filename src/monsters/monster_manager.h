// The registries of monsters by room and by id, and the per-type monster pools.
//
// Still partial: only the queries about the boss the player is fighting exist, and no boss fight
// is ever marked (tower lord index and other-world boss name -1, no entity id). The registries,
// the pools and the placing of monsters are not built yet.
#pragma once

#include <cstdint>

namespace game {

class MonsterManager {
public:
    // The tower index of the tower lord the player is fighting now, -1 when none.
    static int GetActiveTowerLordIndex() { return activeTowerLordIndex; }
    // Its entity id (0: none).
    static std::uint64_t GetActiveTowerLordInstanceId() { return activeTowerLordInstanceId; }
    // The name number of the other-world boss the player is fighting now, -1 when none.
    static int GetActiveOtherBossNameNum() { return activeOtherBossNameNum; }
    static std::uint64_t GetActiveOtherBossInstanceId() { return activeOtherBossInstanceId; }

    static void ResetForTests() {
        activeTowerLordIndex = -1;
        activeTowerLordInstanceId = 0;
        activeOtherBossNameNum = -1;
        activeOtherBossInstanceId = 0;
    }

    static inline int activeTowerLordIndex = -1;
    static inline std::uint64_t activeTowerLordInstanceId = 0;
    static inline int activeOtherBossNameNum = -1;
    static inline std::uint64_t activeOtherBossInstanceId = 0;
};

}  // namespace game
