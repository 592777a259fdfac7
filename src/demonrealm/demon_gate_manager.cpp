#include "demonrealm/demon_gate_manager.h"

#include "hud/localization_manager.h"

namespace game {

std::string DemonGateManager::L(std::string_view key) { return LocalizationManager::GetLocalizedString(kTable, key); }

}  // namespace game
