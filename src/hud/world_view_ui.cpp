#include "hud/world_view_ui.h"

namespace game {

void WorldVIewUI::SetPortalTextUI(float, float, const std::string&) {}
void WorldVIewUI::DisablePortalTextUI() {}
void WorldVIewUI::ForceDisableAllText() {}

}  // namespace game
