#include "items/equipment_manager.h"

namespace game {}  // namespace game
