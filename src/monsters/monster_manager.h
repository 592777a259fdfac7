// The owner of every monster object of the current floor, on "GameManager": the pools of monster
// objects by kind, the lists of monsters by room, the registries of all, boss and active monsters
// (keyed by the object's runtime identity, 0 for none), the quest monsters, the spawning
// operations other subsystems call, the waking and sleeping of rooms, the reactions to the player
// entering a room and the clean-up at the end of a stage. It also holds the static indexes of the
// tower lord and the other-world boss the player is fighting.
//
// Invariants: an object is in at most one room list of `monstersInRoom`; a registered object is
// in `allMonsters` and, if it is a boss, in `bossMonstersDict`; `activeMonsters` holds only
// objects of `allMonsters`. Pooled objects are never destroyed while their pool lives: they are
// deactivated when they die or their room sleeps, and reused.
//
// Deactivating a monster re-enters the manager through its disable hook (DeadMonster): room lists
// are copied before they are walked, and `IsEndingStage` turns those reports off while the room
// maps are gone.
//
// Pools reuse the first inactive object of their kind and otherwise make one from the kind's
// template under "Monsters"; a template the scene does not have (statues, floors, bonus,
// seasonal and other-world kinds have none yet) makes the getter answer none, and its callers do
// nothing. Points are 2D: the world has no depth.
//
// Still partial: SetRoomMonster places tower floors, the other way, the slime worlds, the death
// room, the stone world and the other worlds' bosses; the other worlds get their pool kinds but
// no monsters placed (their templates do not exist yet; world 10 has no
// placement rule and stays empty), the bonus boss and the seasonal monsters give none, the
// demon-realm stage marker does not exist yet. SyncSecretFloorsInRoom does not show or hide the
// secret statues' floor marks yet.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/room_key.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class Transform;
}  // namespace rt

namespace game {

class DungeonGenerationSystem;
class StageManager;
class PlayerInfo;
class EventCheckManager;
class MapCheckManager;
class MonsterInfo;

class MonsterManager : public rt::Component {
public:
    using ObjectList = std::vector<rt::Ref<rt::GameObject>>;
    using Registry = std::unordered_map<std::uint64_t, rt::Ref<rt::GameObject>>;
    using RoomLists = std::unordered_map<rt::Vec2i, ObjectList, RoomKeyHash>;

    void awake() override;

    // --- Registries and rooms ---
    void RegisterMonster(rt::GameObject* monster, bool isBoss);
    void UnregisterMonster(rt::GameObject* monster);
    void UpdateMonsterActiveState(rt::GameObject* monster, bool isActive);
    void FirstSetRoom(int x, int y, rt::GameObject* obj);
    void SetSpecialCheckMonster(rt::Vec2i roomPos, rt::GameObject* monObj);
    void ChangeRoom(int cX, int cY, rt::GameObject* obj);
    // A monster's death routine ends (room form: nothing while IsEndingStage).
    void DeadMonster(rt::Vec2i room, rt::GameObject* obj);
    // The same with the room of the object's model; unregisters even without a model.
    void DeadMonster(rt::GameObject* obj);

    // --- Room activation ---
    void SetActiveMonster(int w, int h, bool on);
    void SyncSecretFloorsInRoom(int w, int h, bool on);
    // Next frame, puts every room of the floor to sleep.
    rt::Routine DelayAllDisableRoomCheck();
    void SpecialMonsterRoomCheck(rt::Vec2i room);
    void RaiseTutorialForRoomEntry(rt::Vec2i room);

    // --- Boss indexes (static) ---
    static void SetActiveTowerLordIndex(int idx, std::uint64_t instanceId) {
        activeTowerLordIndex = idx;
        activeTowerLordInstanceId = instanceId;
    }
    // The tower index of the tower lord the player is fighting now, -1 when none.
    static int GetActiveTowerLordIndex() { return activeTowerLordIndex; }
    // Its entity id (0: none).
    static std::uint64_t GetActiveTowerLordInstanceId() { return activeTowerLordInstanceId; }
    static void ClearActiveTowerLordIndex() { SetActiveTowerLordIndex(-1, 0); }
    static void SetActiveOtherBossNameNum(int n, std::uint64_t instanceId) {
        activeOtherBossNameNum = n;
        activeOtherBossInstanceId = instanceId;
    }
    // The name number of the other-world boss the player is fighting now, -1 when none.
    static int GetActiveOtherBossNameNum() { return activeOtherBossNameNum; }
    static std::uint64_t GetActiveOtherBossInstanceId() { return activeOtherBossInstanceId; }
    static void ClearActiveOtherBossNameNum() { SetActiveOtherBossNameNum(-1, 0); }
    void ResetBossNames();

    // --- Quest monsters ---
    void RegisterQuestMonster(rt::GameObject* monster, rt::Vec2i room);
    void UnregisterQuestMonster(rt::GameObject* monster);
    void ClearQuestMonsters() { questMonsterPositions.clear(); }
    const std::unordered_map<std::uint64_t, std::pair<rt::Ref<rt::GameObject>, rt::Vec2i>>& GetQuestMonsterPositions() const {
        return questMonsterPositions;
    }

    // --- Stage end ---
    void AllDisableMonstersWithStageEnd();
    void ClearAllMonsterDictionaries();
    bool IsEndingStage() const { return isEndingStage; }

    // --- Floor set-up (monster_manager_placement.cpp; see the class comment for what is built) ---
    // After the floor generator built the floor of towerType (the world type when otherWorld),
    // with roomMonNum normal and roomSpMonNum special monsters per room in the stage's tables:
    // empties the registries, sets the per-room counts, removes the previous floor's secret-room
    // objects, keeps the pools within one tower (and from a tower into the other way) or else
    // rebuilds them with copies made ahead (height x width x per-room count / kinds for each
    // monster kind, one boss of each kind, one treasure chest in a tower), makes one list per room,
    // places the floor (ordinary rooms, the treasure chest, the floor boss at the boss door's
    // anchor with its guards), sets the clear target to the counted bosses and guards, and puts
    // every room to sleep. Draws are made in a fixed order (see the .cpp).
    void SetRoomMonster(int towerType, int roomMonNum, int roomSpMonNum, bool otherWorld);

    // --- Queries ---
    std::vector<rt::GameObject*> GetActiveMonsters(rt::Vec2i room) const;
    std::vector<rt::GameObject*> GetActiveBossMonsters(rt::Vec2i room) const;
    int GetNowAmountMonsterNum(rt::Vec2i roomPos) const;
    const Registry& GetAllMonstersDict() const { return allMonsters; }
    const Registry& GetBossMonstersDict() const { return bossMonstersDict; }
    const Registry& GetActiveMonstersDict() const { return activeMonsters; }
    bool IsAllMonstersDead() const { return allMonsters.empty(); }
    bool IsBossAlive() const { return !bossMonstersDict.empty(); }
    int GetActiveMonsterCount() const { return static_cast<int>(activeMonsters.size()); }
    bool IsBossMonster(const rt::GameObject* monster) const;
    int GetNormalMonNumInRoom() const { return normalMonNumInRoom; }
    bool IsTowerLordBoss(const rt::GameObject* obj) const;
    // The corners of the room's area; (0, 0) when the room maps are absent or lack the room.
    rt::Vec2 GetRoomMinPos(rt::Vec2i roomPos) const;
    rt::Vec2 GetRoomMaxPos(rt::Vec2i roomPos) const;
    // A point within 9 units of standPos on each axis, pulled into the room's area (see the .cpp);
    // (0, 0) when the room has no list. Draws dx, dy, then the pull of x, then of y.
    rt::Vec2 GetRoomRandomPos(rt::Vec2i roomPos, rt::Vec2 standPos) const;

    // --- Pools (none when the pool list is absent or its template does not exist) ---
    // "Prefabs/Monster/TowerMon" + T + t, or "OtherMon" + W + t for other-world pools outside
    // the other way. plusSummon skips inactive objects still listed in a room.
    rt::GameObject* GetTowerMonsterObj(int t, bool plusSummon);
    // "Prefabs/Monster/TowerBoss" + T + t in a tower or the other way; in other worlds a summon
    // is a new lord of a random tower ("TowerBoss" + R + "02"), else "OtherBoss" + W + t.
    // forceCreate always makes a new one.
    rt::GameObject* GetTowerBossMonsterObj(int t, bool plusSummon, bool forceCreate);
    rt::GameObject* GetBonusMonsterObj(bool plusSummon, bool forceCreate);
    // None unless the seasonal event runs.
    rt::GameObject* GetChristmasMonsterObj(bool plusSummon, bool forceCreate);
    // An event monster of kind 0 or 1 ("Prefabs/Monster/ChristmasMon00" + kind); none unless the
    // seasonal event runs.
    rt::GameObject* GetChristmasEventMonsterObj(int kind);
    rt::GameObject* GetTreasureChest();
    rt::GameObject* GetSecretStatueObj();
    rt::GameObject* GetSecretFloorObj();
    rt::GameObject* GetSecretTreasureChestObj();
    // Other world 8's reward chest: the first reusable one, else a new one.
    rt::GameObject* GetSpecialTreasureChestObj();

    // --- Spawning ---
    // Each does nothing (the point forms answer (0, 0)) without the room's list or a pooled
    // object. Common steps, in order: placed and activated; SetMonster; SetRoom; the counted
    // ones (bosses) SetClearConditionMon; FirstSetRoom; the counted ones raise the stage's clear
    // condition by 1 and start the pattern; RegisterMonster (as boss only for the boss forms).
    // The point forms answer the world position of the child "HitBox" (or of the object).
    rt::Vec2 CreateNormalMonster(rt::Vec2i roomPos);
    rt::Vec2 CreateNormalMonster(rt::Vec2i roomPos, rt::Vec2 standPos, bool elite);
    rt::Vec2 CreateNormalMonsterTargetPos(rt::Vec2i roomPos, rt::Vec2 targetPos, bool elite);
    rt::Vec2 CreateSpecialMonster(rt::Vec2i roomPos);
    rt::Vec2 CreateSpecialMonster(rt::Vec2i roomPos, rt::Vec2 standPos, bool elite);
    rt::Vec2 CreateSpecialMonsterTargetPos(rt::Vec2i roomPos, rt::Vec2 targetPos, bool elite);
    rt::Vec2 CreateBossMonster(rt::Vec2i roomPos, rt::Vec2 standPos);
    rt::Vec2 CreateGrimReaperBossMonster(rt::Vec2i roomPos, rt::Vec2 standPos, rt::Vec2 localScale, int type);
    void CreateOtherWorldMonster(rt::Vec2i roomPos, rt::Vec2 pos, int monType);
    void CreateOtherWorldRandomBossMonster(rt::Vec2i roomPos, rt::Vec2 pos);
    void PlusSummonMonsterObject(rt::GameObject* obj);
    void SetSpecialTreasureChest();
    void SpawnSecretRoomTreasureChest(rt::Vec2i roomPos, rt::Vec2 position, bool isUpgraded, bool isBerserk);
    void ClearSecretTreasureChests();
    void RespawnMonsters();

    // --- Fields, in declaration order ---
    rt::Ref<rt::GameObject> MonsterParent;
    rt::Ref<DungeonGenerationSystem> dungeonGeneration;
    rt::Ref<StageManager> stageManager;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<EventCheckManager> eventCheckManager;
    rt::Ref<MapCheckManager> mapCheckManager;
    Registry allMonsters;
    Registry bossMonstersDict;
    Registry activeMonsters;
    // Keyed by the quest monster's identity: the object and the room it stands in.
    std::unordered_map<std::uint64_t, std::pair<rt::Ref<rt::GameObject>, rt::Vec2i>> questMonsterPositions;
    // Absent between the end of one stage and the placement of the next.
    std::optional<RoomLists> monstersInRoom;
    std::optional<RoomLists> monsterSpecialChks;
    ObjectList treasureChests;
    // One list per monster kind; absent until the first placement.
    std::optional<std::vector<ObjectList>> towerMonsters;
    ObjectList plusSummonMonsters;
#ifdef GAME_TEST_HOOKS
    // A developer's switch (builds with test hooks only): world 9 is built as the demon realm of
    // boss testRealTowerBossNum although no encounter runs; cleared at the end of the next build.
    static inline bool testRealTowerBoss = false;
    static inline int testRealTowerBossNum = 0;
#endif
    std::optional<std::vector<ObjectList>> bossMonsters;
    ObjectList bonusMonsters;
    ObjectList christmasMonsters;
    std::array<ObjectList, 2> christmasEventMonsters;
    ObjectList secretStatues;
    ObjectList secretFloors;
    int nowMonsterTowerType = -1;
    int normalMonTypeNum = 0;
    int specialMonTypeNum = 0;
    int bossMonTypeNum = 0;
    int normalMonNumInRoom = 0;
    int specialMonNumInRoom = 0;
    bool pastOtherWorld = true;
    int gateMonTypeNum = 0;
    static inline int activeTowerLordIndex = -1;
    static inline std::uint64_t activeTowerLordInstanceId = 0;
    static inline int activeOtherBossNameNum = -1;
    static inline std::uint64_t activeOtherBossInstanceId = 0;
    bool isEndingStage = false;
    ObjectList secretTreasureChests;
    ObjectList specialTreasureChests;

private:
    // Whether any room list holds obj (the list of its model's room is looked at first).
    bool IsListedInRoom(const rt::GameObject* obj) const;
    // The first reusable object of a pool: existing, inactive and, with plusSummon, listed in no
    // room.
    rt::GameObject* FirstReusable(const ObjectList& pool, bool plusSummon) const;
    // A new object of the template under MonsterParent, appended to pool; none without the
    // template.
    rt::GameObject* CreateInto(ObjectList& pool, const std::string& path);
    // Two-digit tower (T) and other-world (W) numbers of the current position.
    std::string TowerDigits() const;
    std::string OtherWorldDigits() const;
    bool InOtherWay() const;
    // The common spawn steps after the object stands where it should (see "Spawning").
    struct SpawnSteps {
        bool elite = false;
        bool haveItem = true;
        bool counted = false;
        bool isBoss = false;
        bool forceScanMax = false;
    };
    void FinishSpawn(rt::GameObject& obj, rt::Vec2i roomPos, const SpawnSteps& steps);
    // Where a normal or special spawn stands: anywhere in the room's summon area, at a random
    // point near a stand point (GetRoomRandomPos), or exactly at a point.
    enum class SpawnAt { SummonArea, NearStand, Exactly };
    // The six normal and special spawn forms: the kind is drawn first, then the position.
    rt::Vec2 SpawnTowerMonster(rt::Vec2i roomPos, bool special, SpawnAt at, rt::Vec2 point, bool elite);
    static rt::Vec2 HitPoint(const rt::GameObject& obj);
    // Finds the neighbours that were not there in awake (tests and late hosts).
    StageManager* Stage();
    DungeonGenerationSystem* Dungeon();
    MapCheckManager* MapCheck();
    void DestroyPool(ObjectList& pool);

    // --- Placement steps (monster_manager_placement.cpp) ---
    // The clear-condition call a placed boss makes.
    struct ClearCall {
        enum class Kind { None, Set, Up } kind = Kind::None;
        int n = 0;
        static ClearCall None() { return {}; }
        static ClearCall Set(int n) { return {Kind::Set, n}; }
        static ClearCall Up() { return {Kind::Up, 1}; }
    };
    static rt::Vec2 RoomCorner(rt::Vec2i room, rt::Vec2i roomSize);
    // A monster: placed, listed, activated, set up, its room set, registered (not as boss).
    // False without an object.
    // The first steps of every placement: at pos, listed in its room, active, SetMonster, SetRoom.
    // Answers the object's MonsterInfo (null without one).
    MonsterInfo* PutInRoom(rt::GameObject& obj, rt::Vec2i room, rt::Vec2 pos, bool elite, bool haveItem);
    bool PlaceMonster(rt::GameObject* obj, rt::Vec2i room, rt::Vec2 pos, bool elite, bool haveItem);
    // A special monster of a room: placed, listed for the room's wake-up and dormant until the
    // player enters the room (or it is pushed).
    bool PlaceSpecialMonster(rt::GameObject* obj, rt::Vec2i room, rt::Vec2 pos, bool elite);
    // A boss: as a monster, then counted, the clear call, the special list, its first loop
    // deferred until the player enters, registered as boss.
    bool PlaceBoss(rt::GameObject* obj, rt::Vec2i room, rt::Vec2 pos, ClearCall clear, bool haveItem);
    void RebuildPools(int t, bool otherWorld);
    void PlaceTowerFloor(DungeonGenerationSystem& dungeon, int level);
    void PlaceTreasureChest(rt::Vec2i room, rt::Vec2 corner, rt::Vec2i roomSize);
    void PlaceBonusBoss(rt::Vec2i room, rt::Vec2 corner, rt::Vec2i roomSize);
    // The seasonal room: the event boss (35 %) or three or four event monsters.
    void PlaceSeasonalRoom(rt::Vec2i room, rt::Vec2 corner, rt::Vec2i roomSize);
    static int DrawNormalKind();
    void PlaceOrdinaryRoom(const DungeonGenerationSystem& dungeon, rt::Vec2i room, int level, int& elites);
    void PlaceOtherWay(DungeonGenerationSystem& dungeon, int level, int roomMonNum, int roomSpMonNum);
    void PlaceFloorBoss(const DungeonGenerationSystem& dungeon, rt::Vec2i room, int level, bool otherWay);
    // A slime world (monster_manager_slime.cpp): the monster pools emptied, one inactive object
    // made ready for each kind drawn (the waves take them), the entry panel's boss placed without
    // a clear condition (the run has its own end).
    void PlaceSlimeWorld(const DungeonGenerationSystem& dungeon);
    // The boss of a ticket world (0-4), the dark lord (7) or the dark dragon (9) in the world's one room; a ticket
    // world's with its shield sources and four charges when their kind exists.
    void PlaceOtherWorldBoss(const DungeonGenerationSystem& dungeon, int world);
    // The death room (8): its three reapers up right, up left and above the room's centre, all
    // three to be killed, the staff reaper given the list of the three.
    void PlaceDeathRoom(const DungeonGenerationSystem& dungeon);
    // The stone world: its boss in the middle of the room and, for the stone devil, the twenty
    // statues along the four walls handed to its anchor grids (placed and switched on only).
    void PlaceStoneWorld(const DungeonGenerationSystem& dungeon);

public:
    static constexpr int kStoneStatueKinds = 3;
    // Where statue `slot` (0..4) of wall `side` (0 top, 1 right, 2 bottom, 3 left) stands from the
    // room's corner in a room of real size rr: its kind, its column in the boss's grid and the
    // sign of its x scale.
    struct StoneStatueStand {
        int kind;
        int column;
        rt::Vec2 at;
        float facing;
    };
    static StoneStatueStand StoneStatueAt(int side, int slot, rt::Vec2 rr);

private:

    static inline const bool staticResets_ =
        rt::StaticResets::keep("MonsterManager", rt::StaticSpan::Scene, activeTowerLordIndex, activeTowerLordInstanceId,
                               activeOtherBossNameNum, activeOtherBossInstanceId);
#ifdef GAME_TEST_HOOKS
    static inline const bool testHookResets_ =
        rt::StaticResets::keep("MonsterManager.testHooks", rt::StaticSpan::Scene, testRealTowerBoss, testRealTowerBossNum);
#endif
};

}  // namespace game
