// The shop's lesson flow: the first time the stage shop opens (ShopUI::SetShopPanel calls Begin
// each time, after raising ShopPanelOpened and before the shop stops the game), one lesson
// "D2_Shop" shows; closing it completes step 410, so later visits start nothing.
//
// A component on its own object "ShopTutorialFlow" at the scene root; at most one exists.
// Main thread only.
#pragma once

#include "platform/core/component.h"

namespace game {

class ShopTutorialFlow : public rt::Component {
public:
    // Nothing while step 410 is suppressed, a shop flow exists or the game runs with --skip-intro
    // or --intro-only.
    static void Begin();
    static ShopTutorialFlow* Current();

    void start() override;
};

}  // namespace game
