// Holder of the costume and character ownership flags.
//
// Still partial: only the ownership flags exist, with their start values. The costume shop
// unlocks, the stored "Have" flags and the calls to the player's setters when a flag is set are
// not built yet.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace game {

class InAppPurchaseManager : public rt::Component {
public:
    // The owned marker the Geomsung knight's unlock writes under the protected int
    // "HaveGeomsungKnight".
    static constexpr std::int32_t geomsungKnightOwnedMarker = 0x47534B31;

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
