// The registries of monsters by room and by id, and the per-type monster pools.
//
// Still partial: only the queries about the boss the player is fighting exist, and no boss fight
// is ever marked (tower lord index and other-world boss name -1, no entity id). The registries,
// the pools and the placing of monsters are not built yet.
#pragma once

#include <cstdint>

#include "platform/core/static_resets.h"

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

    static inline int activeTowerLordIndex = -1;
    static inline std::uint64_t activeTowerLordInstanceId = 0;
    static inline int activeOtherBossNameNum = -1;
    static inline std::uint64_t activeOtherBossInstanceId = 0;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("MonsterManager", rt::StaticSpan::Scene, activeTowerLordIndex,
                               activeTowerLordInstanceId, activeOtherBossNameNum, activeOtherBossInstanceId);
};

}  // namespace game
