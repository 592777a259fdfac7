// The monster manager: registries, room lists, room activation, boss names, quest monsters, the
// stage-end clean-up and the queries. Pools and spawning are in monster_manager_pools.cpp, the
// room-entry reactions in monster_manager_room_entry.cpp, the floor set-up (SetRoomMonster) in
// monster_manager_placement.cpp.
#include "monsters/monster_manager.h"
#include "monsters/monster_manager_lists.h"

#include <algorithm>
#include <string>

#include "bosses/boss_monster_info.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/map_check_manager.h"
#include "dungeon/stage_manager.h"
#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/player_info.h"
#include "progression/npc_chatter_floor.h"
#include "shops/event_check_manager.h"

namespace game {

namespace {

using ObjectList = MonsterManager::ObjectList;
using monster_lists::Existing;
using monster_lists::Holds;
using monster_lists::Remove;

// Objects already inactive are skipped, so setActive(false) reaches just those whose own flag is
// still on, whatever the state of their parents.
void Deactivate(ObjectList& list) {
    for (rt::GameObject* o : Existing(list))
        if (o->activeSelf()) o->setActive(false);
}

// Ends the stage-end flag on every way out of the clean-up.
struct EndingStageGuard {
    // The guard keeps a reference, so the flag must outlive it. Guards on the same flag must not
    // be nested: the inner destructor would set it to false while the outer clean-up is still
    // running.
    explicit EndingStageGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~EndingStageGuard() { flag_ = false; }
    // A copy would clear the flag when it dies, while the first guard still needs it set.
    EndingStageGuard(const EndingStageGuard&) = delete;
    EndingStageGuard& operator=(const EndingStageGuard&) = delete;
    bool& flag_;
};

}  // namespace

// The managers are looked up on this same game object, the player's data on the scene object
// "Player". A stage, dungeon or map manager not found here is looked up again by Stage(),
// Dungeon() and MapCheck().
void MonsterManager::awake() {
    MonsterParent = scene().find("Monsters");
    dungeonGeneration = gameObject().getComponent<DungeonGenerationSystem>();
    stageManager = gameObject().getComponent<StageManager>();
    eventCheckManager = gameObject().getComponent<EventCheckManager>();
    mapCheckManager = gameObject().getComponent<MapCheckManager>();
    pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

// The lookup is repeated on each call while the reference is empty and can still fail, so callers
// must be ready for null. Dungeon() and MapCheck() work the same way.
StageManager* MonsterManager::Stage() {
    if (!stageManager) stageManager = gameObject().getComponent<StageManager>();
    return stageManager.get();
}

DungeonGenerationSystem* MonsterManager::Dungeon() {
    if (!dungeonGeneration) dungeonGeneration = gameObject().getComponent<DungeonGenerationSystem>();
    return dungeonGeneration.get();
}

MapCheckManager* MonsterManager::MapCheck() {
    if (!mapCheckManager) mapCheckManager = gameObject().getComponent<MapCheckManager>();
    return mapCheckManager.get();
}

// ---------------------------------------------------------------------------------------------
// Registries and rooms

void MonsterManager::RegisterMonster(rt::GameObject* monster, bool isBoss) {
    if (!monster) return;
    const std::uint64_t id = monster->instanceId();
    // try_emplace keeps an existing entry, so registering the same monster again changes nothing
    // here.
    allMonsters.try_emplace(id, monster);
    if (isBoss) bossMonstersDict.try_emplace(id, monster);
    // This asks for the state in the hierarchy: a monster that is switched on under an inactive
    // parent stays out of activeMonsters.
    if (monster->activeInHierarchy()) activeMonsters.try_emplace(id, monster);
}

// Clears the three registries only. Room lists and quest positions keep their entries, and
// DeadMonster takes the object out of the room lists itself.
void MonsterManager::UnregisterMonster(rt::GameObject* monster) {
    if (!monster) return;
    const std::uint64_t id = monster->instanceId();
    allMonsters.erase(id);
    bossMonstersDict.erase(id);
    activeMonsters.erase(id);
}

void MonsterManager::UpdateMonsterActiveState(rt::GameObject* monster, bool isActive) {
    if (!monster) return;
    const std::uint64_t id = monster->instanceId();
    // Leaving the active set needs no check, but entering it requires registration, so a late
    // activation cannot bring back a monster that was already unregistered.
    if (!isActive) activeMonsters.erase(id);
    else if (allMonsters.contains(id)) activeMonsters.try_emplace(id, monster);
}

void MonsterManager::FirstSetRoom(int x, int y, rt::GameObject* obj) {
    if (!obj) return;
    // The map is created by the first monster placed, and AllDisableMonstersWithStageEnd resets
    // it, so the next floor starts with a new one. The push below does not look for duplicates:
    // call this once per monster and floor, or GetNowAmountMonsterNum counts it twice.
    if (!monstersInRoom) monstersInRoom.emplace();
    (*monstersInRoom)[{x, y}].push_back(obj);
    RegisterMonster(obj, obj->getComponent<BossMonsterInfo>() != nullptr);
}

void MonsterManager::SetSpecialCheckMonster(rt::Vec2i roomPos, rt::GameObject* monObj) {
    // Unlike FirstSetRoom, this does not create the map. It must exist before the call, or the
    // monster is silently left out of the special lists.
    if (!monsterSpecialChks) return;
    (*monsterSpecialChks)[roomPos].push_back(monObj);
}

void MonsterManager::ChangeRoom(int cX, int cY, rt::GameObject* obj) {
    if (!obj || !monstersInRoom) return;
    const rt::Vec2i to{cX, cY};
    // The quest position has its own stored room, compared separately from nowRoom. It is
    // therefore updated even when the monster turns out to have no MonsterInfo or no room-list
    // entry and the method returns early below.
    if (auto q = questMonsterPositions.find(obj->instanceId()); q != questMonsterPositions.end() && q->second.second != to) {
        const rt::Vec2i from = q->second.second;
        q->second.second = to;
        if (MapCheckManager* map = MapCheck()) map->MoveQuestMonsterRoom(from, to);
    }
    MonsterInfo* info = obj->getComponent<MonsterInfo>();
    if (!info || info->nowRoom == to) return;
    // Taken as a copy because the special list is still searched under the old room after SetRoom
    // has run.
    const rt::Vec2i from = info->nowRoom;
    auto old = monstersInRoom->find(from);
    // The move goes on only if the object was really removed from its old list. That keeps an
    // unlisted monster from being added to the new room and a listed one from standing in two
    // rooms.
    if (old == monstersInRoom->end() || !Remove(old->second, obj)) return;
    (*monstersInRoom)[to].push_back(obj);
    info->SetRoom(cX, cY);
    if (!monsterSpecialChks) return;
    if (auto sp = monsterSpecialChks->find(from); sp != monsterSpecialChks->end() && Remove(sp->second, obj))
        (*monsterSpecialChks)[to].push_back(obj);
}

void MonsterManager::DeadMonster(rt::Vec2i room, rt::GameObject* obj) {
    // During the stage end this overload does nothing, so deactivations that call back here leave
    // the clean-up alone.
    if (isEndingStage || !obj || !monstersInRoom) return;
    auto it = monstersInRoom->find(room);
    if (it == monstersInRoom->end()) return;
    UnregisterMonster(obj);
    // The special list is touched only after a successful removal from the normal list of the same
    // room.
    if (!Remove(it->second, obj) || !monsterSpecialChks) return;
    if (auto sp = monsterSpecialChks->find(room); sp != monsterSpecialChks->end()) Remove(sp->second, obj);
}

void MonsterManager::DeadMonster(rt::GameObject* obj) {
    if (!obj) return;
    // The object leaves the registries in every case, also during the stage end and when it has
    // no model or no room list.
    UnregisterMonster(obj);
    // The room comes from nowRoom, so this overload relies on ChangeRoom keeping that value in
    // step with the lists.
    const MonsterInfo* info = obj->getComponent<MonsterInfo>();
    if (!info || !monstersInRoom) return;
    auto it = monstersInRoom->find(info->nowRoom);
    if (it == monstersInRoom->end() || !Remove(it->second, obj) || !monsterSpecialChks) return;
    if (auto sp = monsterSpecialChks->find(info->nowRoom); sp != monsterSpecialChks->end()) Remove(sp->second, obj);
}

bool MonsterManager::IsListedInRoom(const rt::GameObject* obj) const {
    if (!obj || !monstersInRoom) return false;
    const MonsterInfo* info = obj->getComponent<MonsterInfo>();
    // The monster's own room is tried first as the likely hit. The full scan after it finds an
    // object whose list and nowRoom disagree, or one without MonsterInfo.
    if (info) {
        if (auto it = monstersInRoom->find(info->nowRoom); it != monstersInRoom->end() && Holds(it->second, obj))
            return true;
    }
    for (const auto& [room, list] : *monstersInRoom)
        if ((!info || room != info->nowRoom) && Holds(list, obj)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Room activation

void MonsterManager::SetActiveMonster(int w, int h, bool on) {
    if (!monstersInRoom) return;
    auto it = monstersInRoom->find({w, h});
    if (it == monstersInRoom->end()) return;
    // Deactivation re-enters through the disable hooks (DeadMonster), which may change the list.
    for (rt::GameObject* obj : Existing(it->second)) {
        MonsterAction* action = obj->getComponent<MonsterAction>();
        if (on) {
            // A monster that is already on is skipped, so entering its room again does not restart
            // its pattern.
            if (obj->activeSelf()) continue;
            obj->setActive(true);
            if (action) action->SetPattern(true);
            UpdateMonsterActiveState(obj, true);
        } else {
            if (!obj->activeSelf()) continue;
            // The order mirrors activation: the pattern stops while the object is still active,
            // whereas above it starts only once the object is on.
            if (action) action->SetPattern(false);
            obj->setActive(false);
            UpdateMonsterActiveState(obj, false);
        }
    }
    SyncSecretFloorsInRoom(w, h, on);
}

void MonsterManager::SyncSecretFloorsInRoom(int /*w*/, int /*h*/, bool /*on*/) {
    // Each active secret statue standing in the room syncs its floor here once the statues
    // exist; until then the statue pool stays empty.
}

rt::Routine MonsterManager::DelayAllDisableRoomCheck() {
    co_await rt::NextFrame{};
    // Tested after the wait, since the stage end may have reset the map during that frame.
    if (!monstersInRoom) co_return;
    // The room keys are copied first because SetActiveMonster can run disable hooks that change
    // the monster lists, and no iterator into the map should be held meanwhile.
    std::vector<rt::Vec2i> rooms;
    rooms.reserve(monstersInRoom->size());
    for (const auto& [room, list] : *monstersInRoom) rooms.push_back(room);
    for (rt::Vec2i room : rooms) SetActiveMonster(room.x, room.y, false);
}

void MonsterManager::SpecialMonsterRoomCheck(rt::Vec2i room) {
    if (!monsterSpecialChks) return;
    auto it = monsterSpecialChks->find(room);
    if (it == monsterSpecialChks->end()) return;
    for (rt::GameObject* obj : Existing(it->second)) {
        // Monsters of the special list that are not active are passed over, so the room has to be
        // activated before this check.
        if (!obj->activeInHierarchy()) continue;
        if (MonsterAction* action = obj->getComponent<MonsterAction>()) action->SpecialMonsterPatternOn();
    }
}

// ---------------------------------------------------------------------------------------------
// Boss names and quest monsters

void MonsterManager::ResetBossNames() {
    if (!bossMonsters) return;
    // The walk covers the whole pool, inactive bosses included, so a boss activated later already
    // has its name set.
    for (const ObjectList& list : *bossMonsters)
        for (rt::GameObject* obj : Existing(list))
            if (BossMonsterInfo* boss = obj->getComponent<BossMonsterInfo>()) boss->SetBossName();
}

void MonsterManager::RegisterQuestMonster(rt::GameObject* monster, rt::Vec2i room) {
    if (!monster) return;
    questMonsterPositions[monster->instanceId()] = {monster, room};
    if (MapCheckManager* map = MapCheck()) map->RegisterQuestMonsterRoom(room);
}

void MonsterManager::UnregisterQuestMonster(rt::GameObject* monster) {
    if (!monster) return;
    auto it = questMonsterPositions.find(monster->instanceId());
    if (it == questMonsterPositions.end()) return;
    // Copied before the erase, which invalidates the iterator. It is the room last stored by
    // ChangeRoom, not necessarily the one given at registration.
    const rt::Vec2i room = it->second.second;
    questMonsterPositions.erase(it);
    if (MapCheckManager* map = MapCheck()) map->UnregisterQuestMonsterRoom(room);
}

// ---------------------------------------------------------------------------------------------
// Stage end

void MonsterManager::AllDisableMonstersWithStageEnd() {
    // The flag goes up before anything else, and registries and room lists are emptied before the
    // first object is switched off. Disable hooks that reach DeadMonster then find nothing left to
    // edit.
    EndingStageGuard ending(isEndingStage);
    ClearActiveTowerLordIndex();
    ClearActiveOtherBossNameNum();
    NpcChatterFloor::ClearEncounterLatches();
    ClearAllMonsterDictionaries();
    monstersInRoom.reset();
    monsterSpecialChks.reset();
    if (towerMonsters)
        for (ObjectList& list : *towerMonsters) Deactivate(list);
    if (bossMonsters) {
        for (ObjectList& list : *bossMonsters) {
            for (rt::GameObject* obj : Existing(list)) {
                if (!obj->activeSelf()) continue;
                // Skills are ended while the boss is still active; the other pools are just
                // deactivated.
                if (MonsterAction* action = obj->getComponent<MonsterAction>()) action->DisableSkill();
                obj->setActive(false);
            }
        }
    }
    Deactivate(treasureChests);
    Deactivate(specialTreasureChests);
    Deactivate(plusSummonMonsters);
    Deactivate(bonusMonsters);
    Deactivate(christmasMonsters);
    for (ObjectList& list : christmasEventMonsters) Deactivate(list);
    Deactivate(secretStatues);
    Deactivate(secretFloors);
}

void MonsterManager::ClearAllMonsterDictionaries() {
    allMonsters.clear();
    bossMonstersDict.clear();
    activeMonsters.clear();
    questMonsterPositions.clear();
    // The map's quest data is cleared together with questMonsterPositions, as both describe the
    // same rooms.
    if (MapCheckManager* map = MapCheck()) map->ClearQuestMonsterData();
}

// ---------------------------------------------------------------------------------------------
// Queries

std::vector<rt::GameObject*> MonsterManager::GetActiveMonsters(rt::Vec2i room) const {
    std::vector<rt::GameObject*> out;
    if (!monstersInRoom) return out;
    if (auto it = monstersInRoom->find(room); it != monstersInRoom->end())
        for (rt::GameObject* o : Existing(it->second))
            if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

std::vector<rt::GameObject*> MonsterManager::GetActiveBossMonsters(rt::Vec2i room) const {
    std::vector<rt::GameObject*> out;
    // Reads the special lists, not the boss registry: a boss never passed to
    // SetSpecialCheckMonster does not appear here, though IsBossMonster may be true for it.
    if (!monsterSpecialChks) return out;
    if (auto it = monsterSpecialChks->find(room); it != monsterSpecialChks->end())
        for (rt::GameObject* o : Existing(it->second))
            if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

int MonsterManager::GetNowAmountMonsterNum(rt::Vec2i roomPos) const {
    if (!monstersInRoom) return 0;
    auto it = monstersInRoom->find(roomPos);
    // Counts list entries whether active or not, so monsters waiting in a room not yet entered are
    // included.
    return it == monstersInRoom->end() ? 0 : static_cast<int>(it->second.size());
}

bool MonsterManager::IsBossMonster(const rt::GameObject* monster) const {
    // Answers from the registry, so the result turns false once the boss is unregistered, for
    // example by DeadMonster.
    return monster && bossMonstersDict.contains(monster->instanceId());
}

bool MonsterManager::IsTowerLordBoss(const rt::GameObject* obj) const {
    if (!bossMonsters || bossMonTypeNum < 1 || !obj) return false;
    // bossMonTypeNum counts from 1 and the lord's list is the last one: with 5 types it is index
    // 4. Values below 1 have already been turned away.
    const std::size_t last = static_cast<std::size_t>(bossMonTypeNum - 1);
    return last < bossMonsters->size() && Holds((*bossMonsters)[last], obj);
}

rt::Vec2 MonsterManager::GetRoomMinPos(rt::Vec2i roomPos) const {
    // A room whose monsters are all dead still has its key, so it still gets an answer. A room
    // without a list gives a default Vec2, which callers cannot tell from a real position.
    if (!monstersInRoom || !monstersInRoom->contains(roomPos) || !dungeonGeneration) return {};
    return dungeonGeneration->GetRoomAreaMinPos(roomPos);
}

rt::Vec2 MonsterManager::GetRoomMaxPos(rt::Vec2i roomPos) const {
    // Same conditions as GetRoomMinPos, so both corners of a room are either real or default.
    if (!monstersInRoom || !monstersInRoom->contains(roomPos) || !dungeonGeneration) return {};
    return dungeonGeneration->GetRoomAreaMaxPos(roomPos);
}

}  // namespace game
