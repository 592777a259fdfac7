// The pets that follow the player, fight and grant bonuses.
//
// Still partial: only the component type, the pet kinds, the slot queries and the fairies' damage
// bonuses exist, with four empty slots; no pet is ever set. The slots' storage, the bonuses, SetPet/UnsetPet and the
// pets' behaviour are not built yet; ChangeStageEffect has no pet to move.
#pragma once

#include <array>

#include "platform/core/component.h"

namespace game {

class PetManager : public rt::Component {
public:
    enum class PetType : int {
        LittleAngel = 0,
        LittleDevil = 1,
        LittleGrimReaper = 2,
        SoulFairy = 3,
        FireFairy = 4,
        WaterFairy = 5,
        LightningFairy = 6,
        LittleDemonDragon = 7,
        TornadoFairy = 8,
        MerchantFairy = 9,
        ChristmasTreeFairy = 10,
        LittleRudolph = 11,
        End = 12,
    };

    static constexpr int petSlotNum = 4;

    // True when one of the four slots holds that pet kind.
    bool IsNowSameNowSetPetNum(PetType type) const {
        for (int kind : nowSetPetNum)
            if (kind == static_cast<int>(type)) return true;
        return false;
    }
    // The skill damage bonus of a fairy: 0.2 while a slot holds the soul (normal skills), fire,
    // water (ice skills) or lightning fairy, else 0.
    float GetSoulSpDamagePlusPer() const { return IsNowSameNowSetPetNum(PetType::SoulFairy) ? 0.2f : 0.0f; }
    float GetFireSpDamagePlusPer() const { return IsNowSameNowSetPetNum(PetType::FireFairy) ? 0.2f : 0.0f; }
    float GetIceSpDamagePlusPer() const { return IsNowSameNowSetPetNum(PetType::WaterFairy) ? 0.2f : 0.0f; }
    float GetLightningSpDamagePlusPer() const {
        return IsNowSameNowSetPetNum(PetType::LightningFairy) ? 0.2f : 0.0f;
    }
    // The pets' move speed bonus (a fraction added to the move multiplier).
    float GetMoveSpeedPlusPer() const { return 0.0f; }
    // The extra share of damage against middle bosses: 0.2 while a slot holds the little demon
    // dragon, else 0.
    float GetBossDamagePlusPer() const { return IsNowSameNowSetPetNum(PetType::LittleDemonDragon) ? 0.2f : 0.0f; }

    // After a stage change has built the new floor: the pets follow the player there. Virtual so
    // that a test can record the call.
    virtual void ChangeStageEffect() {}

    // The kind in each slot, -1 for an empty slot.
    std::array<int, petSlotNum> nowSetPetNum{-1, -1, -1, -1};
};

}  // namespace game
