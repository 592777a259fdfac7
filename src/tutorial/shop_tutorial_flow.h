// The shop's lesson flow of the tutorial, started when the stage shop opens.
//
// Still partial: the tutorial's lesson flows are not built yet, so Begin does nothing.
#pragma once

namespace game {

class ShopTutorialFlow {
public:
    // Starts the shop lesson when it is due; nothing yet.
    static void Begin() {}
};

}  // namespace game
