#include "skills/skill_manager.h"

#include <algorithm>

#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "player/player_info.h"

namespace game {

void SkillManager::SetDecreaseSkillDelay() {
    PlayerInfo* info = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (!info) return;
    decreaseSkillDelay = std::min(1.0f, info->GetAmountSkillDelayDown());
}

}  // namespace game
