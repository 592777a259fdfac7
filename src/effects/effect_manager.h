// The pools of short-lived effects, dropped items and currency balls.
//
// Still partial: only the component type exists (PlayerInfo finds and caches it). The pools and
// their operations (CreateDropItem, UseHitEffect, CreateChainLightning, ...) are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class EffectManager : public rt::Component {};

}  // namespace game
