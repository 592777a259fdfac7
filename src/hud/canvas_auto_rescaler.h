// A canvas may carry this component; it holds nothing and does nothing.
#pragma once

#include "platform/core/component.h"

namespace game {

class CanvasAutoRescaler : public rt::Component {};

}  // namespace game
