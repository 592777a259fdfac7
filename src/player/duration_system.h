// The player's timed buffs: one counter of remaining whole seconds per buff kind.
//
// Still partial: only the buff kinds, the counters and their reading exist; no buff is ever
// started here. Starting and ending buffs (SetValueAndCheckDuration, ForceZeroDuration), the
// real-time countdown, the stored potion starts, the HUD timers and the info box are not built
// yet.
#pragma once

#include <array>

#include "platform/core/component.h"

namespace game {

class DurationSystem : public rt::Component {
public:
    enum class CheckType : int {
        MoveSpeedPotion = 0,
        DropPotion = 1,
        ExpPotion = 2,
        GoldPotion = 3,
        PetSoulDamageUp = 4,
        PetFireDamageUp = 5,
        PetWaterDamageUp = 6,
        PetLightningDamageUp = 7,
        PetShield = 8,
        PetBossDamageUp = 9,
        PetMoveSpeedUp = 10,
        PetChristmasMoveSpeedUp = 11,
        HighLevelMoveSpeed = 12,
        CounterBuff = 13,
        Bloodlust = 14,
        End = 15,
    };

    static constexpr int counterBuffDurationSec = 3;
    static constexpr int durationStandTime = 1800;
    static constexpr int petStandTime = 60;

    // Remaining whole seconds of the buff (0: inactive; 1 or more: active).
    int GetValueDuration(CheckType type) const { return GetValueDuration(static_cast<int>(type)); }
    int GetValueDuration(int type) const {
        if (type < 0 || type >= durationChkNum) return 0;
        return durationTime[static_cast<std::size_t>(type)];
    }

    int durationChkNum = 15;
    std::array<int, 15> durationTime{};
};

}  // namespace game
