// The mana wave released around the player when hit (ManaWave character skill).
//
// Still partial: only the component type exists (PlayerInfo finds and caches it); SetManaWave
// is not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class ManaWaveCharSkill : public rt::Component {};

}  // namespace game
