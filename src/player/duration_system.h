// The player's timed buffs: one counter of remaining whole seconds per buff kind.
//
// Still partial: the buff kinds, the counters, their reading, and starting and ending a buff
// (SetValueAndCheckDuration sets the counter to the buff's full length and, for the counter buff,
// recomputes the player's power; ForceZeroDuration clears it) exist. The real-time countdown with
// the expiry handling, the effects of the other buff kinds when they start, the stored potion
// starts, the HUD timers and the info box are not built yet, so a started buff stays at its full
// length. CheckHighLevelBuff changes nothing yet (the high-level move-speed buff is not built).
#pragma once

#include <array>

#include "platform/core/component.h"

namespace game {

class PlayerInfo;
class StageManager;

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

    // Starts or restarts the buff of that type at its full length (potions 1800 s, the pet
    // shield 20 s, the counter buff 3 s, every other kind 60 s); Bloodlust and values from 15 on
    // change nothing.
    void SetValueAndCheckDuration(CheckType type);
    // Ends a running buff at once, without its expiry handling.
    void ForceZeroDuration(CheckType type);

    // After start-up and every stage change: the high-level move-speed buff for the stage the
    // player now stands on. Virtual so that a test can record the call.
    virtual void CheckHighLevelBuff(const StageManager* /*stage*/) {}

    int durationChkNum = 15;
    std::array<int, 15> durationTime{};
};

}  // namespace game
