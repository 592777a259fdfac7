// The tower model: where the player stands (tower, floor, difficulty or an other world), the
// class-wide tower tables, the per-instance room and monster tables, the stage level computed
// from a position, the stored position, the prepared other-world target, and the names and
// colours of positions.
//
// Before the first frame (start) the stored position is read through its one validating reader
// and its floor is built (SettingStage) without a change cover, cloud save or stage-change events.
//
// A stage change (ChangeStage) runs the routine "ChangeStageRoutine": the cover goes up, the old
// floor is torn down (its monsters, effects, the dummy's damage meter, world labels and boss
// bar), the player's per-floor state is reset, the target is taken (a tower target is stored and
// sent to the cloud), the new floor is built, and after 0.9 s of real time the cover goes down
// and music, tutorial and chatter hear that a floor has begun. A change started while another waits stops the waiting
// one, so these last events run once, for the last change.
//
// The floor clear runs once per floor build, when the count of counted kills (type 0) reaches 0:
// the exit portal, "HighLevel", and on a tower floor the side rolls (slime portal, other-way
// portal or dark merchant, each with a chance that grows on every miss) and the secret-room
// chance of later floors.
//
// Still partial: the neighbours that do not exist yet are left out of the steps: the room map's
// boss-room query, bindings, chatter bubbles, quick portals, quick quests, the
// map counter, the demon gate's encounter end and return, the
// demon realm's recovery rule, the quick item texts, the shops'
// restock, the slime entry popup and the merchant's chatter. The side portals and the dark
// merchant are the floor builder's calls, which do nothing yet.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class BackgroundMusicManager;
class DungeonGenerationSystem;
class GlobalLightSetting;
class MapCheckManager;
class MonsterManager;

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
    // The side-roll counters of a tower-floor clear (protected store, 0 when missing).
    static constexpr const char* SlimeDungeonPerKey = "SlimeDungeonPer";
    static constexpr const char* OtherWayPerKey = "OtherWayPer";
    static constexpr const char* DarkShopPerKey = "DarkShopPer";
    static constexpr const char* SecretRoomPerKey = "SecretRoomPer";
    // The floor clear's side chances in percent per miss counted (misses + 1 times the factor):
    // rolled by RollSideContent and shown by the chance panel (ClearPortalPercentUI).
    static constexpr int kSlimePortalChancePerMiss = 9;
    static constexpr int kOtherWayChancePerMiss = 7;
    static constexpr int kDarkShopChancePerMiss = 6;
    // The routines, started and stopped by these names.
    static constexpr const char* ChangeStageRoutineName = "ChangeStageRoutine";
    static constexpr const char* OneSecondLaterName = "OneSecondLater";
    // The change cover's real-time length and the wait before the entry portal opens.
    static constexpr float changeCoverSeconds = 0.9f;
    static constexpr float entryPortalDelay = 1.0f;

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

    // Takes its neighbours: the monster manager, floor builder and room map on its own object,
    // "Player", the cover "Canvas2"/"ChangeStagePanel", the music on "BgmManager", the light on
    // "GlobalLight". A missing neighbour's steps are skipped.
    void awake() override;
    // The application's low-memory signal empties the icon cache (IconCacheManager::ClearCache).
    void onLowMemory() override;
    // Before the first frame: LoadStoredPosition(StartUp), SettingStage(), then the high-level
    // buff check.
    void start() override;
    // Builds the floor of where the player stands: stops "OneSecondLater", lays out the floor
    // (SettingMap), places its monsters (MonsterManager::SetRoomMonster; on a tower floor also
    // the secret doors), starts "OneSecondLater" (1 s of game time later the
    // floor's entry portal opens; inside other worlds but the other way nothing happens) and sets
    // the light. The floor's clear becomes due again. Nothing happens without a floor builder.
    void SettingStage();
    // After a cloud load has written its records to the store: `cloudAutoSave` = cloudSave, the
    // stored position is read again through its validating reader (CloudReload) and the stage
    // changes to it.
    void ChangeStageInfoWithCloud(bool cloudSave);

    // Goes to a tower floor (see the header comment). A target of type None is ignored.
    void ChangeStage(Tower target);
    void ChangeStage(int towerType, int floor, int difficulty) { ChangeStage(Tower{towerType, floor, difficulty}); }
    // Goes to the prepared other world (changeTargetOtherWorld); a target whose type or
    // difficulty differs from the prepared one is ignored. Sends no cloud save and leaves the
    // stored tower position alone.
    void ChangeStage(OtherWorld target);

    // --- Side rolls of a tower-floor clear ---
    enum class SideContent { SlimePortal, OtherWayPortal, DarkMerchant, Nothing };
    struct SideCounters {
        int slime = 0;     // "SlimeDungeonPer": clears since the last slime portal
        int otherWay = 0;  // "OtherWayPer"
        int darkShop = 0;  // "DarkShopPer"
        bool operator==(const SideCounters&) const = default;
    };
    struct SideRoll {
        SideContent content = SideContent::Nothing;
        SideCounters after;
        int rolls = 0;  // integer draws in 0..99 taken
    };
    // The side content of one clear from the counters before it, with draws from rt::Random:
    // slime 9 (a + 1) %, other way 7 (b + 1) %, dark merchant 6 (c + 1) %. A certain other way
    // (at least 100 %) with an uncertain slime portal comes without any draw.
    static SideRoll RollSideContent(SideCounters before);
    // The slime world index (0..8) of a slime portal from a tower of `towerType` at `difficult`:
    // the tower's band with 60 % once the difficulty reaches it, else any index up to the
    // difficulty (at most 8).
    static int RollSlimeWorldIndex(int towerType, int difficult);
    // What the last clear on a tower floor brought (Nothing before any).
    SideContent lastSideContent = SideContent::Nothing;
    // Whether the current floor's clear has run; SettingStage makes it due again.
    bool floorCleared = false;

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
    // The text of `key` in the "Stage" table.
    static std::string StageText(std::string_view key);
    // `text` with its first "TARGET0" replaced by `value` (unchanged without one).
    static std::string ReplaceTarget0(std::string text, std::string_view value);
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
    // One counted kill: the count falls by 1 (type 0 only). True when it is then 0 or below.
    // The first type-0 kill that finds it there runs the floor clear (see the header comment);
    // later kills on the same floor and other types never run it again.
    bool ClearConditionMinusAndCheck(int type);

    // Kills still needed to clear the floor.
    int clearConditionMonNum = 0;
    bool ClearConditionMonNumZero() const { return clearConditionMonNum <= 0; }

    // Sets the number of counted monsters that must still die to n (type 0 only).
    void SetTargetClearCondition(int t, int n) {
        if (t == 0) clearConditionMonNum = n;
    }

private:
    void FloorClear();
    void TowerFloorClear();
    static rt::Routine ChangeStageRoutine(StageManager* self);
    static rt::Routine OneSecondLater(StageManager* self);

    rt::Ref<MonsterManager> monsterManager;
    rt::Ref<DungeonGenerationSystem> dungeonGenerationSystem;
    rt::Ref<MapCheckManager> mapCheckManager;
    rt::Ref<rt::GameObject> playerObj;
    rt::Ref<rt::GameObject> changeStagePanel;
    rt::Ref<BackgroundMusicManager> backgroundMusicManager;
    rt::Ref<GlobalLightSetting> globalLightSetting;
};

}  // namespace game
