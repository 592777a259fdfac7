// Holder of the costume and character ownership flags.
//
// Still partial: only the ownership flags exist, with their start values. The costume shop
// unlocks, the stored "Have" flags and the calls to the player's setters when a flag is set are
// not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class InAppPurchaseManager : public rt::Component {
public:
    bool haveDarkKnight0 = true;
    bool haveDarkKnight1 = false;
    bool haveGoldKnight1 = false;
    bool haveBerserkerKnight = true;
    bool haveSatgatCharacter = true;
};

}  // namespace game
