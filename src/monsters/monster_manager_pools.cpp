// The monster manager's pools, its spawning family, the secret-room chests and the refill of the
// rooms.
#include <string>

#include "bosses/boss_monster_info.h"
#include "common/two_digits.h"
#include "demonrealm/demon_gate_manager.h"
#include "dungeon/dungeon_generation_system.h"
#include "monsters/monster_manager_lists.h"
#include "monsters/secret_room_treasure_chest_info.h"
#include "dungeon/stage_manager.h"
#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "player/player_info.h"
#include "shops/event_check_manager.h"

namespace game {

namespace {

using monster_lists::kMonsterRoot;

// A uniform integer in [a, b], both ends included.
int Inclusive(int a, int b) { return rt::Random::range(a, b + 1); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pools

std::string MonsterManager::TowerDigits() const {
    // Without a stage manager the digits are those of type 0, so the template paths built from
    // them still come out complete.
    return TwoDigits(stageManager ? stageManager->GetTowerType(false) : 0);
}

std::string MonsterManager::OtherWorldDigits() const {
    return TwoDigits(stageManager ? stageManager->GetTowerType(true) : 0);
}

// True only when the stage reports the other world and its type is OtherWay. The monster and boss
// getters use it to fall back to the tower templates even though pastOtherWorld is set.
bool MonsterManager::InOtherWay() const {
    const StageManager* stage = stageManager.get();
    return stage && stage->nowStatusInOtherWorld &&
           stage->other.type == static_cast<int>(StageManager::OtherWorldType::OtherWay);
}

// Scans in pool order and takes the first inactive object; null entries are skipped. With
// plusSummon, an inactive object that a room still lists is passed over too, so one object does
// not end up serving two spawns. A null result tells the getters to create a new object.
rt::GameObject* MonsterManager::FirstReusable(const ObjectList& pool, bool plusSummon) const {
    for (const rt::Ref<rt::GameObject>& r : pool) {
        rt::GameObject* obj = r.get();
        if (obj && !obj->activeSelf() && (!plusSummon || !IsListedInRoom(obj))) return obj;
    }
    return nullptr;
}

// The new object joins the given pool before it is returned, so a later FirstReusable can find it
// once it is inactive. Callers must be ready for null, which comes back both for a missing
// template and for a failed instantiate.
rt::GameObject* MonsterManager::CreateInto(ObjectList& pool, const std::string& path) {
    // The scene logs a warning for a missing template; a kind without one is expected here.
    if (!rt::Scene::hasTemplate(path)) return nullptr;
    rt::GameObject* obj = scene().instantiate(path, MonsterParent.get());
    if (obj) pool.push_back(obj);
    return obj;
}

// The kind t does two jobs: it is the index of the pool and the last part of the template name. A
// kind outside the pools gives null. The world flags matter only when a new object is made,
// because a reusable one is returned before the name is built.
rt::GameObject* MonsterManager::GetTowerMonsterObj(int t, bool plusSummon) {
    if (!towerMonsters || t < 0 || t >= static_cast<int>(towerMonsters->size())) return nullptr;
    ObjectList& pool = (*towerMonsters)[static_cast<std::size_t>(t)];
    if (rt::GameObject* obj = FirstReusable(pool, plusSummon)) return obj;
    const std::string stem = pastOtherWorld && !InOtherWay() ? "OtherMon" + OtherWorldDigits() : "TowerMon" + TowerDigits();
    return CreateInto(pool, kMonsterRoot + stem + TwoDigits(t));
}

// Works like GetTowerMonsterObj, but forceCreate skips the search for a reusable object, so the
// pool grows by one on each successful call.
rt::GameObject* MonsterManager::GetTowerBossMonsterObj(int t, bool plusSummon, bool forceCreate) {
    if (!bossMonsters || t < 0 || t >= static_cast<int>(bossMonsters->size())) return nullptr;
    ObjectList& pool = (*bossMonsters)[static_cast<std::size_t>(t)];
    if (!forceCreate)
        if (rt::GameObject* obj = FirstReusable(pool, plusSummon)) return obj;
    // The order of these tests decides the template. The tower's own boss comes first, for the
    // tower and for OtherWay. In the other world a plusSummon boss is drawn from a random tower
    // with the fixed ending 02, so there t picks only the pool. Without plusSummon, an encounter
    // boss of 0 or above wins over the world's boss.
    std::string stem;
    if (!pastOtherWorld || InOtherWay()) stem = "TowerBoss" + TowerDigits() + TwoDigits(t);
    else if (plusSummon) stem = "TowerBoss" + TwoDigits(rt::Random::range(0, StageManager::towerNum)) + "02";
    // In a demon-realm encounter the pool holds the demon boss, never the world's own boss.
    else if (DemonGateManager::EncounterBoss >= 0) stem = "RealTowerBoss" + TwoDigits(DemonGateManager::EncounterBoss) + TwoDigits(t);
    else stem = "OtherBoss" + OtherWorldDigits() + TwoDigits(t);
    return CreateInto(pool, kMonsterRoot + stem);
}

rt::GameObject* MonsterManager::GetBonusMonsterObj(bool plusSummon, bool forceCreate) {
    if (!forceCreate)
        if (rt::GameObject* obj = FirstReusable(bonusMonsters, plusSummon)) return obj;
    return CreateInto(bonusMonsters, std::string(kMonsterRoot) + "BonusBoss0000");
}

// The event check comes before the pool search, so outside the event the result is null even when
// an inactive boss is waiting in the pool. The event manager is looked up on the first call and
// kept for later ones.
rt::GameObject* MonsterManager::GetChristmasMonsterObj(bool plusSummon, bool forceCreate) {
    if (!eventCheckManager) eventCheckManager = gameObject().getComponent<EventCheckManager>();
    EventCheckManager* events = eventCheckManager.get();
    if (!events || !events->IsChristmasEventActive()) return nullptr;
    if (!forceCreate)
        if (rt::GameObject* obj = FirstReusable(christmasMonsters, plusSummon)) return obj;
    return CreateInto(christmasMonsters, std::string(kMonsterRoot) + "ChristmasBoss0000");
}

rt::GameObject* MonsterManager::GetChristmasEventMonsterObj(int kind) {
    if (kind < 0 || kind >= static_cast<int>(christmasEventMonsters.size())) return nullptr;
    if (!eventCheckManager) eventCheckManager = gameObject().getComponent<EventCheckManager>();
    EventCheckManager* events = eventCheckManager.get();
    if (!events || !events->IsChristmasEventActive()) return nullptr;
    ObjectList& pool = christmasEventMonsters[static_cast<std::size_t>(kind)];
    if (rt::GameObject* obj = FirstReusable(pool, false)) return obj;
    // The kind is appended as a plain number after three zeros, so kind 2 gives ChristmasMon0002.
    return CreateInto(pool, std::string(kMonsterRoot) + "ChristmasMon000" + std::to_string(kind));
}

rt::GameObject* MonsterManager::GetTreasureChest() {
    // Passing false means an inactive chest is taken again even if a room still lists it. The
    // tower digits affect only a newly created chest.
    if (rt::GameObject* obj = FirstReusable(treasureChests, false)) return obj;
    return CreateInto(treasureChests, kMonsterRoot + std::string("TreasureChest") + TowerDigits());
}

rt::GameObject* MonsterManager::GetSecretStatueObj() {
    if (rt::GameObject* obj = FirstReusable(secretStatues, false)) return obj;
    return CreateInto(secretStatues, std::string(kMonsterRoot) + "StatueSwordMan");
}

rt::GameObject* MonsterManager::GetSecretFloorObj() {
    if (rt::GameObject* obj = FirstReusable(secretFloors, false)) return obj;
    return CreateInto(secretFloors, std::string(kMonsterRoot) + "Floor");
}

rt::GameObject* MonsterManager::GetSecretTreasureChestObj() {
    if (rt::GameObject* obj = FirstReusable(secretTreasureChests, false)) return obj;
    return CreateInto(secretTreasureChests, std::string(kMonsterRoot) + "SecretRoomTreasureChest");
}

rt::GameObject* MonsterManager::GetSpecialTreasureChestObj() {
    if (rt::GameObject* obj = FirstReusable(specialTreasureChests, false)) return obj;
    return CreateInto(specialTreasureChests, kSpecialTreasureChestPath);
}

// ---------------------------------------------------------------------------------------------
// Random point in a room

rt::Vec2 MonsterManager::GetRoomRandomPos(rt::Vec2i roomPos, rt::Vec2 standPos) const {
    // An unlisted room or an absent dungeon gives the zero vector, which a caller cannot tell from
    // a real point at the origin.
    if (!monstersInRoom || !monstersInRoom->contains(roomPos) || !dungeonGeneration) return {};
    const float dx = rt::Random::range(-9.0f, 9.0f);
    const float dy = rt::Random::range(-9.0f, 9.0f);
    const rt::Vec2 lo = dungeonGeneration->GetRoomAreaMinPos(roomPos);
    const rt::Vec2 hi = dungeonGeneration->GetRoomAreaMaxPos(roomPos);
    // Outside on one side: moved back in by at least one unit and at most 12 when the room
    // reaches more than 12 units beyond the point, else onto the near edge.
    auto pull = [](float v, float min, float max) {
        // For example, with min 0, max 20 and v -3, the point plus 12 is 9, which is inside, so 4
        // to 12 is added and the result lies between 1 and 9. This relies on standPos being inside
        // the room: the offset of at most 9 then keeps the lower bound of the draw at 10 or less,
        // below 12.
        if (v < min) return v + 12.0f < max ? v + rt::Random::range(min - v + 1.0f, 12.0f) : min;
        // The mirror case: with the same room and v 23, 4 to 12 is taken away, giving 11 to 19.
        if (v > max) return v - 12.0f > min ? v - rt::Random::range(v - max + 1.0f, 12.0f) : max;
        return v;
    };
    const float x = pull(standPos.x + dx, lo.x, hi.x);
    const float y = pull(standPos.y + dy, lo.y, hi.y);
    return {x, y};
}

// ---------------------------------------------------------------------------------------------
// Spawning

rt::Vec2 MonsterManager::HitPoint(const rt::GameObject& obj) {
    const rt::GameObject* hitBox = obj.find(MonsterInfo::kHitBoxName);
    return (hitBox ? hitBox : &obj)->transform().position();
}

// The shared last part of the monster spawns. Callers place and activate the object first, then
// this sets its info, enters it in the room and registers it. Missing MonsterInfo or MonsterAction
// components are tolerated, and only the steps that need them are skipped.
void MonsterManager::FinishSpawn(rt::GameObject& obj, rt::Vec2i roomPos, const SpawnSteps& steps) {
    MonsterInfo* info = obj.getComponent<MonsterInfo>();
    if (info) {
        info->SetMonster(steps.elite, steps.haveItem);
        info->SetRoom(roomPos.x, roomPos.y);
        if (steps.counted) info->SetClearConditionMon();
    }
    FirstSetRoom(roomPos.x, roomPos.y, &obj);
    MonsterAction* action = obj.getComponent<MonsterAction>();
    if (steps.forceScanMax && action) action->UpgradeForceScanDistMaxUp();
    // A counted monster is both marked in its info above and added to the stage's clear target
    // here. The two belong together, so that the target grows with the monsters that are meant to
    // meet it.
    if (steps.counted) {
        if (StageManager* stage = Stage()) stage->UpTargetClearCondition(0, 1);
        if (action) action->SetPattern(true);
    }
    RegisterMonster(&obj, steps.isBoss);
}

// Common path of the normal and special spawns; the public methods differ only in the kind, the
// placement and the elite flag they pass. It returns the hit point of the new monster, or the zero
// vector when nothing was spawned.
rt::Vec2 MonsterManager::SpawnTowerMonster(rt::Vec2i roomPos, bool special, SpawnAt at, rt::Vec2 point, bool elite) {
    if (!monstersInRoom || !monstersInRoom->contains(roomPos)) return {};
    // Normal kinds fill the first indexes and special kinds follow them. With 4 normal and 2
    // special kinds, a normal spawn draws 0 to 3 and a special one 4 or 5.
    const int kind = special ? normalMonTypeNum + Inclusive(0, specialMonTypeNum - 1) : Inclusive(0, normalMonTypeNum - 1);
    rt::GameObject* obj = GetTowerMonsterObj(kind, true);
    if (!obj) return {};
    // This start value is final for SpawnAt::Exactly; the other two placements replace it.
    rt::Vec2 pos = point;
    if (at == SpawnAt::SummonArea) {
        if (!dungeonGeneration) return {};
        const rt::Vec2 lo = dungeonGeneration->GetRoomAreaMinMonSummonPos(roomPos);
        const rt::Vec2 hi = dungeonGeneration->GetRoomAreaMaxMonSummonPos(roomPos);
        pos.x = rt::Random::range(lo.x, hi.x);
        pos.y = rt::Random::range(lo.y, hi.y);
    } else if (at == SpawnAt::NearStand) {
        pos = GetRoomRandomPos(roomPos, point);
    }
    // The position is set before activation, so whatever runs on activation already finds the
    // monster in its final place.
    obj->transform().setPosition(pos);
    obj->setActive(true);
    FinishSpawn(*obj, roomPos, {.elite = elite});
    return HitPoint(*obj);
}

rt::Vec2 MonsterManager::CreateNormalMonster(rt::Vec2i roomPos) {
    // SummonArea ignores the point, so an empty one is passed.
    return SpawnTowerMonster(roomPos, false, SpawnAt::SummonArea, {}, false);
}

rt::Vec2 MonsterManager::CreateNormalMonster(rt::Vec2i roomPos, rt::Vec2 standPos, bool elite) {
    return SpawnTowerMonster(roomPos, false, SpawnAt::NearStand, standPos, elite);
}

rt::Vec2 MonsterManager::CreateNormalMonsterTargetPos(rt::Vec2i roomPos, rt::Vec2 targetPos, bool elite) {
    return SpawnTowerMonster(roomPos, false, SpawnAt::Exactly, targetPos, elite);
}

rt::Vec2 MonsterManager::CreateSpecialMonster(rt::Vec2i roomPos) {
    return SpawnTowerMonster(roomPos, true, SpawnAt::SummonArea, {}, false);
}

rt::Vec2 MonsterManager::CreateSpecialMonster(rt::Vec2i roomPos, rt::Vec2 standPos, bool elite) {
    return SpawnTowerMonster(roomPos, true, SpawnAt::NearStand, standPos, elite);
}

rt::Vec2 MonsterManager::CreateSpecialMonsterTargetPos(rt::Vec2i roomPos, rt::Vec2 targetPos, bool elite) {
    return SpawnTowerMonster(roomPos, true, SpawnAt::Exactly, targetPos, elite);
}

rt::Vec2 MonsterManager::CreateBossMonster(rt::Vec2i roomPos, rt::Vec2 standPos) {
    if (!monstersInRoom || !monstersInRoom->contains(roomPos)) return {};
    // The upper bound is bossMonTypeNum - 2, which leaves out the last boss kind: with 3 kinds the
    // draw is 0 or 1.
    rt::GameObject* obj = GetTowerBossMonsterObj(Inclusive(0, bossMonTypeNum - 2), true, false);
    if (!obj) return {};
    // Switching the object off first makes the later setActive(true) a real change even if it
    // arrives active, so activation happens after the move.
    obj->setActive(false);
    obj->transform().setPosition(GetRoomRandomPos(roomPos, standPos));
    obj->setActive(true);
    FinishSpawn(*obj, roomPos, {.counted = true, .isBoss = true});
    return HitPoint(*obj);
}

rt::Vec2 MonsterManager::CreateGrimReaperBossMonster(rt::Vec2i roomPos, rt::Vec2 standPos, rt::Vec2 localScale,
                                                      int type) {
    if (!monstersInRoom || !monstersInRoom->contains(roomPos)) return {};
    // With plusSummon false the given type also decides the template in the other world, instead
    // of a random tower's boss. It also lets an inactive boss be reused while a room still lists
    // it.
    rt::GameObject* obj = GetTowerBossMonsterObj(type, false, false);
    if (!obj) return {};
    // A shift of at most 0.1 on each axis; the point is not pulled back into the room as
    // GetRoomRandomPos would do.
    const float ox = rt::Random::range(-0.1f, 0.1f);
    const float oy = rt::Random::range(-0.1f, 0.1f);
    obj->setActive(false);
    obj->transform().setLocalScale(localScale);
    obj->transform().setPosition(standPos + rt::Vec2{ox, oy});
    obj->setActive(true);
    FinishSpawn(*obj, roomPos, {.haveItem = false, .counted = true, .isBoss = true});
    return HitPoint(*obj);
}

void MonsterManager::CreateOtherWorldMonster(rt::Vec2i roomPos, rt::Vec2 pos, int monType) {
    if (!monstersInRoom || !monstersInRoom->contains(roomPos)) return;
    // Type 0 draws a normal kind and any other value a special one.
    const int kind = monType == 0 ? Inclusive(0, normalMonTypeNum - 1)
                                  : normalMonTypeNum + Inclusive(0, specialMonTypeNum - 1);
    rt::GameObject* obj = GetTowerMonsterObj(kind, true);
    if (!obj) return;
    // Only type 1 can be elite, with a chance of 2 in 100: the draw runs from 0 to 99 and 0 and 1
    // succeed.
    const bool elite = monType == 1 && Inclusive(0, 99) < 2;
    obj->transform().setPosition(pos);
    obj->setActive(true);
    FinishSpawn(*obj, roomPos, {.elite = elite, .forceScanMax = true});
}

void MonsterManager::CreateOtherWorldRandomBossMonster(rt::Vec2i roomPos, rt::Vec2 pos) {
    if (!monstersInRoom || !monstersInRoom->contains(roomPos)) return;
    // forceCreate is what keeps the boss random. The pool at index 0 may hold bosses of several
    // towers, and reusing one would skip the draw of the tower.
    rt::GameObject* obj = GetTowerBossMonsterObj(0, true, true);
    if (!obj) return;
    obj->transform().setPosition(pos);
    obj->setActive(true);
    FinishSpawn(*obj, roomPos, {.counted = true, .isBoss = true});
}

void MonsterManager::PlusSummonMonsterObject(rt::GameObject* obj) {
    // The entry is added even when obj is null, so readers of this list must expect null. Only a
    // real object is registered, as a boss if it carries BossMonsterInfo.
    plusSummonMonsters.push_back(obj);
    if (obj) RegisterMonster(obj, obj->getComponent<BossMonsterInfo>() != nullptr);
}

// ---------------------------------------------------------------------------------------------
// Chests

void MonsterManager::SetSpecialTreasureChest() {
    rt::GameObject* chest = GetSpecialTreasureChestObj();
    if (!chest) return;
    chest->transform().setPosition({13.5f, 11.5f});
    chest->setActive(true);
    MonsterInfo* info = chest->getComponent<MonsterInfo>();
    if (info) {
        info->SetRoom(0, 0);
        info->SetMonster(false, true);
    }
    // This chest is put straight into the list of room (0, 0) and is not registered, unlike the
    // secret-room chest below.
    if (monstersInRoom) (*monstersInRoom)[{0, 0}].push_back(chest);
}

void MonsterManager::SpawnSecretRoomTreasureChest(rt::Vec2i roomPos, rt::Vec2 position, bool isUpgraded,
                                                  bool isBerserk) {
    rt::GameObject* chest = GetSecretTreasureChestObj();
    if (!chest) return;
    chest->transform().setPosition(position);
    chest->setActive(true);
    // Both flags are written on each spawn, true or false, because a reused chest would otherwise
    // keep those of its last use.
    if (auto* secret = chest->getComponent<SecretRoomTreasureChestInfo>()) {
        secret->SetUpgraded(isUpgraded);
        secret->SetBerserkUpgraded(isBerserk);
    }
    if (MonsterInfo* info = chest->getComponent<MonsterInfo>()) {
        info->SetMonster(false, true);
        info->SetRoom(roomPos.x, roomPos.y);
    }
    FirstSetRoom(roomPos.x, roomPos.y, chest);
    RegisterMonster(chest, false);
}

void MonsterManager::ClearSecretTreasureChests() { DestroyPool(secretTreasureChests); }

// ---------------------------------------------------------------------------------------------
// Refill

void MonsterManager::RespawnMonsters() {
    const DungeonGenerationSystem* dungeon = Dungeon();
    if (!dungeon || !monstersInRoom) return;
    // Without player info the room is (-1, -1), which matches no grid position, so no room is
    // skipped on the player's account.
    const rt::Vec2i playerRoom = pInfo ? pInfo->GetRoomPos() : rt::Vec2i{-1, -1};
    const int n = normalMonNumInRoom;
    const int sp = specialMonNumInRoom;
    for (int x = 0; x < dungeon->width; ++x) {
        for (int y = 0; y < dungeon->height; ++y) {
            const rt::Vec2i room{x, y};
            if (room == dungeon->bossPos || room == dungeon->firstPos || room == playerRoom) continue;
            if (!monstersInRoom->contains(room)) continue;
            int c = GetNowAmountMonsterNum(room);
            if (c < 4) {
                const int a = Inclusive(-2, 2);
                // c is not updated here, so the bound stays fixed. With n 6, c 3 and a -1 two
                // normal monsters are added; a bound of zero or less adds none. The special
                // monsters below are added in full, whatever is left in the room.
                for (int i = 0; i < a + n - c; ++i) CreateNormalMonster(room);
                for (int i = 0; i < sp; ++i) CreateSpecialMonster(room);
            } else if (c < n + sp - 2) {
                const int a = Inclusive(-2, 2);
                // The divisor cannot be zero: c is at least 4 and below n + sp - 2, so n + sp is
                // above 6. With n 6 and sp 2 this branch takes rooms holding 4 or 5, and the
                // normal share is 0.75.
                const float normalShare = static_cast<float>(n) / static_cast<float>(n + sp);
                // The target is n + sp shifted by -2 to 2, so 6 to 10 in that example. As c starts
                // below n + sp - 2, the loop runs at least once.
                while (c < a + n + sp) {
                    if (rt::Random::range(0.0f, 1.0f) < normalShare) CreateNormalMonster(room);
                    else CreateSpecialMonster(room);
                    // Counts attempts, not successes, so the loop ends even when a spawn yields no
                    // monster.
                    ++c;
                }
            }
        }
    }
}

}  // namespace game
