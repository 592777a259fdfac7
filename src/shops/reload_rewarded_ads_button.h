// The reload button's rewarded ad (shop and dark-shop reloads, the revival after death). Of it
// only the question the death panel asks exists: whether the ad's revival is refused here.
#pragma once

namespace game {

class StageManager;

class ReloadRewardedAdsButton {
public:
    // True where a manual resurrection is not allowed (the demon realm).
    static bool IsResurrectionBlocked(const StageManager* stage);
};

}  // namespace game
