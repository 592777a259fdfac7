// The tower model: where the player stands (tower, floor, difficulty or an other world), the
// class-wide tower tables and the stage level computed from a position.
//
// Still partial: only the tables, the position records, the position getters and the player's
// side of a stage change exist: ChangeStage keeps the new tower position in memory and resets
// the player's per-floor state; leaving and building floors, the cloud save, the music and the
// stage-change events of a stage change, the floor-clear rule, the per-instance room and monster tables, the
// stored position ("TowerType", "TowerFloor", "TowerDifficult", "HighLevel"), the difficulty and
// tower names and the colours are not built yet.
#pragma once

#include <array>

#include "platform/core/component.h"

namespace game {

class StageManager : public rt::Component {
public:
    enum class TowerType : int {
        Tower0 = 0, Tower1, Tower2, Tower3, Tower4, Tower5, Tower6, Tower7, Tower8, Tower9, Tower10, Tower11,
        Tower12,
        None = 13,
    };
    enum class OtherWorldType : int {
        OtherWorld0 = 0, OtherWorld1, OtherWorld2, OtherWorld3, OtherWorld4,
        OtherWay = 5,
        OtherWorld6 = 6, OtherWorld7, OtherWorld8, OtherWorld9, OtherWorld10,
        SlimeWorld00 = 11, SlimeWorld01, SlimeWorld02, SlimeWorld03, SlimeWorld04, SlimeWorld05, SlimeWorld06,
        SlimeWorld07, SlimeWorld08, SlimeWorld09,
        None = 21,
    };

    // A tower position: type 0..12, floor 1-based, difficulty 0..8.
    struct Tower {
        int type = 0;
        int floor = 0;
        int difficult = 0;
    };
    // An other-world position; a floor of 1 marks a prepared target.
    struct OtherWorld {
        int type = 0;
        int floor = 0;
        int difficult = 0;
    };

    static constexpr int DifficultLvMax = 9;
    static constexpr int towerNum = 13;
    static constexpr std::array<int, 13> towerMaxFloor = {3, 3, 3, 5, 5, 5, 5, 5, 7, 5, 5, 5, 7};
    static constexpr std::array<int, 13> towerAccumFloor = {0, 3, 6, 9, 14, 19, 24, 29, 34, 41, 46, 51, 56};
    static constexpr std::array<int, 13> towerStyle = {0, 0, 2, 1, 3, 0, 3, 3, 1, 0, 2, 1, 4};
    // Floors of one difficulty: the floors of all towers together.
    static constexpr int towerDifficultMax = towerAccumFloor[12] + towerMaxFloor[12];
    static constexpr int otherNum = 13;
    static constexpr std::array<int, 21> otherStyle = {2, 5, 1, 4, 4, 4, 4, 6, 4, 6, 6,
                                                       7, 8, 7, 8, 7, 8, 7, 8, 7, 8};

    // The tower position of a stage level (items, shops and drop previews use it).
    static Tower GetTowerTypeWithItemLevel(int lv);
    // The stage level of a tower position.
    static int GetTowerLevel(int type, int floor, int difficult);

    // Leaves the current floor for the given tower position (see the header comment for what
    // is built): the position is kept, then the player's per-floor state is reset in this order:
    // revival used flags, the floor hit flag, skill and equipment revivals re-armed,
    // invincibility, seals, the potion revival count; the mana orb is restarted.
    void ChangeStage(int towerType, int floor, int difficulty);

    // The stage level of where the player stands.
    int GetStageLevel() const;
    int GetOtherWorldLevel(int otherWorldType, int difficult) const;
    int GetTowerType(bool otherWorld) const { return otherWorld ? other.type : tower.type; }
    int GetTowerFloor() const { return nowStatusInOtherWorld ? other.floor : tower.floor; }
    int GetDifficultLevel() const { return nowStatusInOtherWorld ? other.difficult : tower.difficult; }
    int GetDifficultLevelTower() const { return tower.difficult; }
    bool IsTopFloor() const;
    Tower GetNowStage() const { return tower; }

    Tower tower{0, 1, 0};
    bool nowStatusInOtherWorld = false;
    OtherWorld other{};
    int highLevel = 0;
    OtherWorld changeTargetOtherWorld{};
};

}  // namespace game
