/*
 * Looks up cloud screen texts in "CloudTable" through the localization manager.
 */
#include "save/cloud_table_text.h"

#include "hud/localization_manager.h"

namespace game {

std::string CloudText(std::string_view key) { return LocalizationManager::GetLocalizedString("CloudTable", key); }

}  // namespace game
