// Signals that make NPCs and bosses speak.
//
// Still partial: the signals only count how often they were raised and keep the arguments of
// the last one; the listeners and the chatter itself are not built yet.
#pragma once

#include <cstdint>

#include "platform/core/static_resets.h"

namespace game {

// The arguments of an encounter with one boss object.
struct NpcChatterEncounter {
    int num = -1;  // the tower index (tower lord) or the name number (other-world boss)
    bool isRepeat = false;
    int difficulty = 0;
    std::uint64_t sender = 0;
    bool operator==(const NpcChatterEncounter&) const = default;
};

class NpcChatterSignals {
public:
    // The player's health is low during a tower lord or other-world boss fight.
    static void TowerLordPlayerHpLow(int /*towerIdx*/, std::uint64_t /*sender*/) { ++towerLordPlayerHpLowCount; }
    static void OtherBossPlayerHpLow(int /*bossNameNum*/, std::uint64_t /*sender*/) { ++otherBossPlayerHpLowCount; }
    // The player was revived.
    static void Revived() { ++revivedCount; }
    // The player entered a boss room: the tower index, or the other-world type inside one.
    static void BossEncountered(int towerIndex) {
        ++bossEncounteredCount;
        lastBossEncountered = towerIndex;
    }
    // One other-world boss object was met (isRepeat: it was defeated before).
    static void OtherBossEncountered(int bossNameNum, bool isRepeat, int difficulty, std::uint64_t senderInstanceId) {
        ++otherBossEncounteredCount;
        lastOtherBossEncountered = {bossNameNum, isRepeat, difficulty, senderInstanceId};
    }
    // One tower lord object was met (isRepeat: the tower's lord was defeated before).
    static void TowerLordEncountered(int towerIdx, bool isRepeat, int difficulty, std::uint64_t senderInstanceId) {
        ++towerLordEncounteredCount;
        lastTowerLordEncountered = {towerIdx, isRepeat, difficulty, senderInstanceId};
    }
    // A stage change has ended on a new floor.
    static void FloorEntered() { ++floorEnteredCount; }

    static inline int towerLordPlayerHpLowCount = 0;
    static inline int otherBossPlayerHpLowCount = 0;
    static inline int revivedCount = 0;
    static inline int bossEncounteredCount = 0;
    static inline int lastBossEncountered = -1;
    static inline int otherBossEncounteredCount = 0;
    static inline NpcChatterEncounter lastOtherBossEncountered{};
    static inline int towerLordEncounteredCount = 0;
    static inline NpcChatterEncounter lastTowerLordEncountered{};
    static inline int floorEnteredCount = 0;

private:
    static inline const bool staticResets_ = rt::StaticResets::keep(
        "NpcChatterSignals", rt::StaticSpan::Scene, towerLordPlayerHpLowCount, otherBossPlayerHpLowCount, revivedCount,
        bossEncounteredCount, lastBossEncountered, otherBossEncounteredCount, lastOtherBossEncountered,
        towerLordEncounteredCount, lastTowerLordEncountered, floorEnteredCount);
};

}  // namespace game
