// Automatic selling of picked-up equipment by rarity, on the host object "GameManager".
//
// Equipment of a rarity marked for automatic sale is sold the moment it is picked up, but only
// while automatic selling is switched on and the merchant fairy pet sits in one of the pet
// slots; only the rarities 0 to 3 can be marked.
//
// Still partial: the switch and the marks are plain fields, off and unmarked at start (nothing
// is sold automatically); they are neither stored nor shown, and the settings panel that sets
// them is not built yet.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class PetManager;

class AutoSellRatingUI : public rt::Component {
public:
    static constexpr int markableRarityNum = 4;

    // True when `rarity` is 0 to 3, automatic selling is on, the merchant fairy is worn and
    // that rarity is marked.
    bool GetAutoSellRating(int rarity) const;

    void awake() override;

    bool autoSellOn = false;
    std::array<bool, markableRarityNum> sellRatings{};

    // The pets on the same host, found when created (or when first needed).
    mutable rt::Ref<PetManager> petManager;
};

}  // namespace game
