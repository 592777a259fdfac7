// The tutorial's guide overlay: hint card, pulses, glows, world markers, compass and title card.
//
// Still partial: the overlay is not built yet; only its text lookup with the caller's fallback
// exists.
#pragma once

#include <string>
#include <string_view>

namespace game {

class TutorialGuideHUD {
public:
    // The "TutorialTable" text of `key`; `fallback` when it is empty, the key itself, the
    // missing-text answer or a failure. The built-in dictionary is not consulted.
    static std::string LocFallback(std::string_view key, std::string_view fallback);
};

}  // namespace game
