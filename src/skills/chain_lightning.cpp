#include "skills/chain_lightning.h"

#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "player/player_info.h"

namespace game {

void ChainLightning::TriggerChain() {
    const PlayerInfo* player = rt::findComponent<PlayerInfo>(scene(), "Player");
    const rt::BigInt power = player ? player->GetBestSkillLevelScaledPower() : rt::BigInt();
    damage = power * rt::BigInt(3) / rt::BigInt(2);
}

}  // namespace game
