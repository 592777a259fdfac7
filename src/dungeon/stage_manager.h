// The tower model: where the player stands (tower, floor, difficulty or an other world), the
// class-wide tower tables, the per-instance room and monster tables, the stage level computed
// from a position, the stored position, the prepared other-world target, and the names and
// colours of positions.
//
// Before the first frame (start) the stored position is read through its one validating reader
// and its tower floor is built (SettingStage).
//
// Still partial: of SettingStage only the building of a tower floor's layout exists; leaving a
// floor, other worlds, the monsters, the light, the cloud save, the music and the stage-change
// events of a stage change, the storing of the position at a stage change and the floor clear
// are not built yet. ChangeStage keeps the new tower position in memory and resets the player's
// per-floor state. Of the clear condition only the count of what is left exists: kills (type 0)
// raise and lower it, and reaching 0 clears nothing yet (no portal, "HighLevel" or side rolls).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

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
        bool operator==(const Tower&) const = default;
    };
    // An other-world position; a floor of 1 marks a prepared target.
    struct OtherWorld {
        int type = 0;
        int floor = 0;
        int difficult = 0;
        bool operator==(const OtherWorld&) const = default;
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
    // The highest "HighLevel" there is: the top floor of tower 12 at difficulty 8 cleared.
    static constexpr int highLevelMax = (towerDifficultMax + 5) * DifficultLvMax;

    // The stored position (protected store, 32-bit integers) and the highest level cleared.
    static constexpr const char* TowerTypeKey = "TowerType";
    static constexpr const char* TowerFloorKey = "TowerFloor";
    static constexpr const char* TowerDifficultKey = "TowerDifficult";
    static constexpr const char* HighLevelKey = "HighLevel";
    // The string table of position names.
    static constexpr const char* StageTable = "Stage";

    // Per-instance tables, by tower type: rooms per side of the square floor grid, inner room
    // size in tiles (square), ordinary and special monsters of a floor.
    std::array<int, 13> towerRoomNum = {3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4};
    std::array<int, 13> towerRoomSize = {16, 16, 16, 16, 16, 16, 18, 18, 18, 16, 16, 16, 16};
    std::array<int, 13> towerNormalMonNum = {45, 45, 45, 45, 45, 45, 49, 49, 49, 45, 45, 45, 45};
    std::array<int, 13> towerSpecialMonNum = {3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 6};
    // By other-world type: inner size of the single room and its monsters; rooms per side, which
    // is 1 for every other world (22 entries, the last for None).
    std::array<rt::Vec2i, 21> otherRoomSize = {{{24, 32}, {24, 32}, {24, 32}, {24, 32}, {24, 32},
                                                {108, 14},
                                                {20, 20}, {20, 20}, {20, 20}, {26, 16}, {20, 20},
                                                {384, 384}, {384, 384}, {384, 384}, {384, 384}, {384, 384},
                                                {384, 384}, {384, 384}, {384, 384}, {384, 384}, {384, 384}}};
    std::array<int, 21> otherNormalMonNum = {60, 60, 60, 50, 50, 290, 0, 0, 0, 30, 30,
                                             120, 120, 120, 120, 120, 120, 120, 120, 120, 120};
    std::array<int, 21> otherSpecialMonNum = {20, 20, 20, 30, 30, 70, 0, 0, 0, 30, 30,
                                              30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
    std::array<int, 22> otherRoomNum = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    // The tower position of a stage level (items, shops and drop previews use it).
    static Tower GetTowerTypeWithItemLevel(int lv);
    // The stage level of a tower position.
    static int GetTowerLevel(int type, int floor, int difficult);

    // --- The stored position ---
    // Which reader asks: start-up reads a missing "TowerFloor" as 1, the reload after a cloud
    // load reads every missing key as 0.
    enum class PositionRead { StartUp, CloudReload };
    // What the store holds, put right where it could not stand: a type outside 0..12 or a
    // difficulty outside 0..8 gives (0, 1, 0), a floor is brought into 1..towerMaxFloor of its
    // tower and "HighLevel" into 0..highLevelMax. Each correction is one warning line of the log,
    // also kept in `corrections`. The cloud load writes these keys from outside data, so no
    // reader trusts them as they are.
    struct StoredPosition {
        Tower tower{0, 1, 0};
        int highLevel = 0;
        std::vector<std::string> corrections;
    };
    static StoredPosition ReadStoredPosition(PositionRead when);
    // Reads the stored position (above) into `tower` and `highLevel`.
    void LoadStoredPosition(PositionRead when);

    // Before the first frame: LoadStoredPosition(StartUp), then SettingStage().
    void start() override;
    // Builds the floor of `tower` with the floor builder on the same object (SettingMap with the
    // tower's rooms per side, inner room size and style). Partial: only this step of a stage's
    // set-up exists (see the header comment); nothing happens without a floor builder.
    void SettingStage();
    // After a cloud load has written its records to the store: `cloudAutoSave` = cloudSave, the
    // stored position is read again and the stage changes to it.
    void ChangeStageInfoWithCloud(bool cloudSave);

    // Leaves the current floor for the given tower position (see the header comment for what
    // is built): the position is kept, then the player's per-floor state is reset in this order:
    // revival used flags, the floor hit flag, skill and equipment revivals re-armed,
    // invincibility, seals, the potion revival count; the mana orb is restarted.
    void ChangeStage(int towerType, int floor, int difficulty);

    // --- Position getters ---
    // The stage level of where the player stands.
    int GetStageLevel() const;
    int GetOtherWorldLevel(int otherWorldType, int difficult) const;
    int GetTowerType(bool otherWorld) const { return otherWorld ? other.type : tower.type; }
    int GetTowerFloor() const { return nowStatusInOtherWorld ? other.floor : tower.floor; }
    int GetDifficultLevel() const { return nowStatusInOtherWorld ? other.difficult : tower.difficult; }
    int GetDifficultLevelTower() const { return tower.difficult; }
    // The tower's top floor, also while the player is inside an other world.
    bool IsTopFloor() const;
    Tower GetNowStage() const { return tower; }
    // The floor below: the top floor of the tower before, or of tower 12 one difficulty lower;
    // tower 0 floor 1 at difficulty 0 is returned as it is.
    Tower GetPastStage() const;
    // The floor above: floor 1 of the next tower, or of tower 0 one difficulty higher; the top
    // floor of tower 12 at difficulty 8 is returned as it is.
    Tower GetNextStage() const;
    int GetHighLevel() const { return highLevel; }
    // The difficulty the stored "HighLevel" (0 when missing) stands in: the smallest d with
    // HighLevel < 68 (d + 1); 8 from 612 on, where every difficulty is cleared.
    static int GetHighDifficultLv();
    OtherWorld GetOtherInfo() const { return other; }
    void SetOtherInfo(OtherWorld info) { changeTargetOtherWorld = info; }
    // The prepared target's type, or None (21) while nothing is prepared (floor below 1).
    int GetTargetOtherWorldType() const;
    bool IsTargetOtherWorldValid() const { return changeTargetOtherWorld.floor > 0; }
    int GetTargetOtherWorldDifficult() const { return changeTargetOtherWorld.difficult; }
    // Inside ticket world 0..4: the ticket item id 22500 + 10 x type + difficulty; otherwise 0.
    int GetRequiredOtherWorldItem() const;

    // --- Names (texts of the "Stage" string table) ---
    // The enumerator names, which are also the text keys; "" outside the enumerations.
    static std::string_view TowerTypeName(int type);
    static std::string_view OtherWorldTypeName(int type);
    // The text key of a difficulty name for 0..6 ("Normal" ... "Mythic"), 7..9 being "Mythic"
    // with a numeral; "" otherwise.
    static std::string_view DifficultKey(int dif);
    // "???" outside 0..12; with withDifficult and dif != 0 followed by " (" difficulty ")".
    std::string GetTowerName(TowerType type, int dif, bool withDifficult) const;
    // "???" outside 0..20; world 9 during a demon encounter is the gate's title.
    static std::string GetTowerName(OtherWorldType type, int dif, bool withDifficult);
    // "Normal" ... "Mythic" for 0..6, "Mythic" + "II", "III", "IV" for 7..9, "???" otherwise.
    // The "Mythic" text holds no placeholder: the numeral is appended here, and any other
    // reader that shows a numbered mythic difficulty appends its numeral the same way.
    static std::string GetDifficultString(int dif);
    // strType 0: "name Floor n (difficulty)"; otherwise "name (n/max) difficulty". A type
    // outside 0..12 gives the "WorldMap" text, a floor below 1 the name alone.
    std::string TowerFullName(int type, int floor, int dif, int strType) const;
    // The world's name with " (difficulty)" when dif != 0; the "WorldMap" text outside 0..20.
    std::string OtherFullName(int type, int floor, int dif, int strType) const;
    std::string GetStageName(bool nowOriginTower) const;
    std::string GetDownFloorName() const;
    std::string GetUpFloorName() const;

    // --- Colours of a difficulty (portal panel) ---
    static rt::Color GetDifficultColorPortalUI(int dif);
    // `str` in a rich-text colour tag of its difficulty; `str` itself for difficulty 0.
    static std::string GetDifficultColorTxPortalUI(int dif, std::string_view str);

    Tower tower{0, 1, 0};
    bool nowStatusInOtherWorld = false;
    OtherWorld other{};
    int highLevel = 0;
    // Whether the next tower stage change sends a cloud save.
    bool cloudAutoSave = true;
    // The tower position a stage change is heading for; type None outside a change.
    Tower changeTarget{static_cast<int>(TowerType::None), 0, 0};
    OtherWorld changeTargetOtherWorld{};
    // --- The clear condition (type 0, kills, is the only type; another type changes nothing) ---
    // Raises the number of counted monsters that must still die by n.
    void UpTargetClearCondition(int type, int n);
    // One counted kill: the count falls by 1. True when it is then 0 or below, where the floor
    // clear runs (see the header comment); a type other than 0 only reports the count as it is.
    bool ClearConditionMinusAndCheck(int type);

    // Kills still needed to clear the floor.
    int clearConditionMonNum = 0;

    // Sets the number of counted monsters that must still die to n (type 0 only).
    void SetTargetClearCondition(int t, int n) {
        if (t == 0) clearConditionMonNum = n;
    }
};

}  // namespace game
