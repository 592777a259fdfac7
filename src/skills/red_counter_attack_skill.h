// The red counter-attack wave.
//
// Still partial: only the component type exists (PlayerInfo finds and caches it); SetManaWave
// is not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class RedCounterAttackSkill : public rt::Component {};

}  // namespace game
