// Holder of the costume and character ownership flags.
//
// Still partial: only the ownership flags exist, with their start values, and the in-game unlock
// of the skeleton-knight costume (BuySkeletonKnight, whose stored marker the flag is read from
// at creation). The other costume unlocks, the other stored "Have" flags, the shop's refresh and
// the calls to the player's setters when a flag is set are not built yet.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace game {

class InAppPurchaseManager : public rt::Component {
public:
    // The skeleton-knight costume's owned marker, stored under the protected int
    // "HaveSkeletonKnight" by its unlock.
    static constexpr const char* HaveSkeletonKnightKey = "HaveSkeletonKnight";
    static constexpr std::int32_t skeletonKnightOwnedMarker = 0x534B4E31;

    // Reads the skeleton-knight flag from its stored marker.
    void awake() override;

    // The in-game unlock of the skeleton-knight costume, earned by clearing every tower on Hell:
    // with the stored "HighLevel" above 3 x towerDifficultMax + 14 and "LastClearTowerBoss"
    // above 3 x towerNum - 4 it stores the owned marker, sets haveSkeletonKnight and plays the
    // mission-clear sound. Otherwise, once "HighLevel" / (towerDifficultMax + 5) is at least 2,
    // the error toast "Stage"/"NeadsClearDifficult" naming Hell; before that only the error
    // sound.
    void BuySkeletonKnight();

    // The owned marker the Geomsung knight's unlock writes under the protected int
    // "HaveGeomsungKnight".
    static constexpr std::int32_t geomsungKnightOwnedMarker = 0x47534B31;

    // The first holy knight and first gold knight costumes: every player owns them (nothing
    // stores or unlocks them).
    bool haveHolyKnight0 = true;
    bool haveGoldKnight0 = true;
    bool haveDarkKnight0 = true;
    bool haveDarkKnight1 = false;
    bool haveGoldKnight1 = false;
    bool haveHolyKnight1 = false;
    bool haveSantaKnight = false;
    bool haveBerserkerKnight = true;
    bool haveSatgatCharacter = true;
    // The skeleton-knight costume: while owned, monsters resist the player's skill hits less.
    bool haveSkeletonKnight = false;
};

}  // namespace game
