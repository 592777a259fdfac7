// A button that shows a rewarded ad (the treasure chest's "AdsBt").
//
// Still partial: no ad service exists, so ShowAd only makes the button non-interactable and
// counts the requests; no ad is loaded or shown and no completion is reported.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace game {

class RewardedAdsButton : public rt::Component {
public:
    void ShowAd() {
        if (rt::Button* bt = gameObject().getComponent<rt::Button>()) bt->setInteractable(false);
        ++showAdCount;
    }
    int showAdCount = 0;
};

}  // namespace game
