// Sound effects by name, played on rotating sources.
//
// Still partial: only the component type exists (PlayerInfo finds and caches it); the sounds are
// not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class SoundEffectManager : public rt::Component {};

}  // namespace game
