// Signals that make NPCs and bosses speak.
//
// Still partial: the signals the player raises only count how often they were raised; the
// listeners and the chatter itself are not built yet.
#pragma once

#include <cstdint>

#include "platform/core/static_resets.h"

namespace game {

class NpcChatterSignals {
public:
    // The player's health is low during a tower lord or other-world boss fight.
    static void TowerLordPlayerHpLow(int /*towerIdx*/, std::uint64_t /*sender*/) { ++towerLordPlayerHpLowCount; }
    static void OtherBossPlayerHpLow(int /*bossNameNum*/, std::uint64_t /*sender*/) { ++otherBossPlayerHpLowCount; }
    // The player was revived.
    static void Revived() { ++revivedCount; }

    static inline int towerLordPlayerHpLowCount = 0;
    static inline int otherBossPlayerHpLowCount = 0;
    static inline int revivedCount = 0;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("NpcChatterSignals", rt::StaticSpan::Scene, towerLordPlayerHpLowCount,
                               otherBossPlayerHpLowCount, revivedCount);
};

}  // namespace game
