// An empty component kept for scenes that place it beside the cloud panel: it has no state, and
// its start and per-frame calls do nothing (it overrides neither, so the frame never calls it).
#pragma once

#include "platform/core/component.h"

namespace game {

class NimbusCloudUI : public rt::Component {};

}  // namespace game
