#include "demonrealm/demon_boss_rewards.h"

namespace game {

rt::Sprite DemonBossRewards::LoadIcon(std::string_view /*path*/) { return {}; }

std::vector<std::int32_t> DemonBossRewards::ExportProgress() {
    return std::vector<std::int32_t>(kProgressItemCount, 0);
}

}  // namespace game
