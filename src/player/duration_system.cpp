#include "player/duration_system.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/player_info.h"

namespace game {

void DurationSystem::SetValueAndCheckDuration(CheckType type) {
    const int t = static_cast<int>(type);
    if (t < 0 || t >= durationChkNum || type == CheckType::Bloodlust) return;
    int length = petStandTime;
    if (t <= static_cast<int>(CheckType::GoldPotion)) length = durationStandTime;
    else if (type == CheckType::CounterBuff) length = counterBuffDurationSec;
    else if (type == CheckType::PetShield) length = 20;
    durationTime[static_cast<std::size_t>(t)] = length;
    if (type == CheckType::CounterBuff) {
        if (PlayerInfo* p = rt::findComponent<PlayerInfo>(scene(), "Player")) p->SetAmountPower();
    }
}

void DurationSystem::ForceZeroDuration(CheckType type) {
    const int t = static_cast<int>(type);
    if (t < 0 || t >= durationChkNum) return;
    durationTime[static_cast<std::size_t>(t)] = 0;
}

}  // namespace game
