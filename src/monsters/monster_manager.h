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
// Points are 2D: the world has no depth.
//
// Still partial: SetRoomMonster only rebuilds the pools when the tower or world kind changes
// (tower kinds 00-01 normal, 02-03 special, boss kinds 00-02), empties the registries, recreates
// both room maps with one empty list per room of the floor and puts every room to sleep; the
// placement of the floor's monsters is not built yet.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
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

// Hash of a room key.
struct RoomKeyHash {
    std::size_t operator()(rt::Vec2i p) const noexcept {
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) |
                                          static_cast<std::uint32_t>(p.y));
    }
};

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

    // --- Floor set-up (see the class comment for what is built) ---
    void SetRoomMonster();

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
    rt::Vec2 GetRoomRandomPos(rt::Vec2i roomPos, rt::Vec2 standPos) const;

    // --- Pools ---
    rt::GameObject* GetTowerMonsterObj(int t, bool plusSummon);
    rt::GameObject* GetTowerBossMonsterObj(int t, bool plusSummon, bool forceCreate);
    rt::GameObject* GetBonusMonsterObj(bool plusSummon, bool forceCreate);
    rt::GameObject* GetChristmasMonsterObj(bool plusSummon, bool forceCreate);
    rt::GameObject* GetTreasureChest();
    rt::GameObject* GetSecretStatueObj();
    rt::GameObject* GetSecretFloorObj();
    rt::GameObject* GetSecretTreasureChestObj();

    // --- Spawning (each does nothing without the room's list or a pooled object) ---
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
    static inline bool testRealTowerBoss = false;
    static inline int testRealTowerBossNum = 0;
    std::optional<std::vector<ObjectList>> bossMonsters;
    ObjectList bonusMonsters;
    ObjectList christmasMonsters;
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

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("MonsterManager", rt::StaticSpan::Scene, testRealTowerBoss, testRealTowerBossNum,
                               activeTowerLordIndex, activeTowerLordInstanceId, activeOtherBossNameNum,
                               activeOtherBossInstanceId);
};

}  // namespace game
