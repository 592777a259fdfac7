// A text of the cloud screens' string table, "CloudTable", in the player's language.
#pragma once

#include <string>
#include <string_view>

#include "hud/localization_manager.h"

namespace game {

inline std::string CloudText(std::string_view key) { return LocalizationManager::GetLocalizedString("CloudTable", key); }

}  // namespace game
