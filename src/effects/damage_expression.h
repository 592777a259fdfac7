// Pooled damage numbers.
//
// Still partial: only the component type exists (PlayerInfo finds and caches it); SettingNumbers
// and the number pools are not built yet.
#pragma once

#include "platform/core/component.h"

namespace game {

class DamageExpression : public rt::Component {};

}  // namespace game
