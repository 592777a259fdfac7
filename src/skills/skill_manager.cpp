#include "skills/skill_manager.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "player/player_info.h"

namespace game {

void SkillManager::SetDecreaseSkillDelay() {
    rt::GameObject* player = scene().find("Player");
    PlayerInfo* info = player ? player->getComponent<PlayerInfo>() : nullptr;
    if (!info) return;
    decreaseSkillDelay = std::min(1.0f, info->GetAmountSkillDelayDown());
}

}  // namespace game
