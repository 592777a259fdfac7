#include "progression/npc_chatter_controller.h"

#include "bosses/boss_monster_info.h"
#include "platform/core/game_object.h"

namespace game {

void NpcChatterController::SetDefaultResourcePath(std::string_view path, bool resetForSpawn) {
    if (!resetForSpawn && path == defaultResourcePath) {
        // The same path: a loaded definition stays; there is nothing else to forget.
        return;
    }
    defaultResourcePath = std::string(path);
    definitionHeadYOffset.reset();
    ++resetCount;
}

float NpcChatterController::HeadYOffset() const {
    if (!definitionHeadYOffset) return kDefaultHeadYOffset;
    if (BossMonsterInfo* boss = gameObject().getComponent<BossMonsterInfo>())
        return boss->GetChatterHeadYOffset(*definitionHeadYOffset);
    return *definitionHeadYOffset;
}

}  // namespace game
