#include "demonrealm/demon_boss_rewards.h"

namespace game {

rt::Sprite DemonBossRewards::LoadIcon(std::string_view /*path*/) { return {}; }

std::vector<std::int32_t> DemonBossRewards::ExportProgress() {
    return std::vector<std::int32_t>(kProgressItemCount, 0);
}

void DemonBossRewards::ImportProgress(const std::vector<std::int32_t>& /*misses*/) { ++importProgressCalls; }

}  // namespace game
