#include "hud/char_control_ui.h"

namespace game {

void CharControlUI::SettingPortalBt(bool on, int type) { portalType = on ? type : -1; }

}  // namespace game
