// The drop rules of the demon realm's weapons and the global drop multiplier that every loot
// table multiplies its chances by.
//
// Still partial: only GetMultiplier exists. The weapon's drop chance (ChancePercent), the
// player's current multiplier read from "GameManager" (CurrentMultiplier), the stored miss
// counters (GetMisses) and the demon bosses' weapon ids (TryGetWeapon) are not built yet.
#pragma once

namespace game {

class ArtifactManager;
class DurationSystem;
class EquipmentManager;

class RealTowerWeaponDrop {
public:
    // The global drop multiplier: 1, or 1.2 while the drop potion's buff runs; plus 0.7; plus
    // the artifacts' drop bonus; plus 0.01 per point of the equipment's lucky-drop option; plus
    // the title drop bonus (TitleBonusType::DropPer). A missing argument adds nothing (and
    // without the timed-buff system the base is 1). With no buff, artifact, option or title the
    // multiplier is 1.7.
    static float GetMultiplier(const DurationSystem* durations, const ArtifactManager* artifacts,
                               const EquipmentManager* equipment);
};

}  // namespace game
