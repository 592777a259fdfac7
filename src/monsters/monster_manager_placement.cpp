// The floor set-up of the monster manager: SetRoomMonster fills a newly built floor with its
// monsters, elites, floor boss, guards and treasure chest, sets the floor's clear target and
// keeps or rebuilds the pools.
//
// Draws: R(a, b) is rt::Random::range(a, b) on ints (a <= r < b), U(a, b) the float form. Every
// draw below is made in the order the comments give, so that a scripted sequence of draws
// places a floor exactly.
#include <cmath>
#include <string>

#include "bosses/boss_monster_info.h"
#include "bosses/red_grim_reaper_monster_action.h"
#include "bosses/stone_devil_monster_action.h"
#include "common/two_digits.h"
#include "demonrealm/real_tower_boss_monster_info.h"
#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"

#include <cmath>
#include "monsters/monster_manager_lists.h"
#include "monsters/monster_templates.h"
#include "otherworld/creation_object_monster_info.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "shops/event_check_manager.h"

namespace game {

namespace {

using monster_lists::Existing;
using Direc = DungeonGenerator::Direc;
using monster_lists::kMonsterRoot;
constexpr int kOtherWay = static_cast<int>(StageManager::OtherWorldType::OtherWay);
// Draws of a bonus or seasonal room before it gives up on hitting the entry room.
constexpr int kRoomDrawTests = 11;

// The spot of a room's chest or bonus boss, from the room's cell corner.
rt::Vec2 DrawSpotInRoom(rt::Vec2i rs) {
    const float px = rt::Random::range(5.5f, static_cast<float>(rs.x) - 7.5f);
    const float py = rt::Random::range(3.5f, static_cast<float>(rs.y) - 7.5f);
    return {px, py};
}

// Moved from normal to special monsters per room in a tower, by difficulty.
int TowerCountShift(int level) {
    if (level >= 0 && level <= 4) return level;
    if (level >= 5 && level <= 9) return 12;
    return 5;
}

int OtherWayCountShift(int level) { return level >= 0 && level <= 3 ? 5 * level : 20; }

// Elite chance in percent of a tower special monster; e elites on the floor so far, roomHasElite
// once one was placed in this room.
int TowerEliteChance(int level, int e, bool roomHasElite) {
    static constexpr int kTable[3][6] = {{2, 10, 6, 4, 2, 2}, {3, 12, 9, 6, 5, 4}, {5, 24, 18, 12, 10, 6}};
    const int row = level <= 2 ? 0 : (level <= 4 ? 1 : 2);
    if (roomHasElite) return kTable[row][0];
    return kTable[row][1 + (e < 4 ? e : 4)];
}

int OtherWayEliteChance(int level, int e) {
    static constexpr int kTable[3][4] = {{60, 30, 10, 5}, {70, 50, 25, 7}, {80, 60, 30, 9}};
    const int row = level <= 2 ? 0 : (level <= 4 ? 1 : 2);
    const int col = e <= 2 ? 0 : (e <= 5 ? 1 : (e <= 9 ? 2 : 3));
    return kTable[row][col];
}

int GuardCount(int level, int towerType) {
    if (level == 0 || level == 1) return 2;
    if (level == 2) return 4;
    if (level == 3) return towerType >= 9 ? 8 : 6;
    if (level >= 4 && level <= 9) return 10;
    return 6;
}

// The boss anchor by the side of the boss door, from the room's corner.
rt::Vec2 BossAnchor(Direc side, rt::Vec2i rs, rt::Vec2i rr) {
    switch (side) {
        case Direc::left: return {5.0f, 0.5f * static_cast<float>(rr.y) + 0.5f};
        case Direc::right: return {static_cast<float>(rs.x) - 7.0f, 0.5f * static_cast<float>(rr.y) + 0.5f};
        case Direc::top: return {0.5f * static_cast<float>(rr.x) + 3.0f, static_cast<float>(rs.y) - 7.0f};
        default: return {0.5f * static_cast<float>(rr.x) + 3.0f, 2.0f};
    }
}

// Guard i's offset from the anchor: the first two on either side of the boss along the door's
// wall, the rest in pairs stepping into the room.
rt::Vec2 GuardOffset(Direc side, int i) {
    const bool across = side == Direc::top || side == Direc::bottom;
    if (i == 0) return across ? rt::Vec2{4.0f, 0.0f} : rt::Vec2{0.0f, 4.0f};
    if (i == 1) return across ? rt::Vec2{-4.0f, 0.0f} : rt::Vec2{0.0f, -4.0f};
    const float step = static_cast<float>(2 * (i / 2) + 1);
    const float s = i % 2 == 0 ? 2.0f : -2.0f;
    switch (side) {
        case Direc::left: return {step, s};
        case Direc::right: return {-step, s};
        case Direc::top: return {s, -step};
        default: return {s, step};
    }
}

}  // namespace

rt::Vec2 MonsterManager::RoomCorner(rt::Vec2i room, rt::Vec2i rs) {
    return {static_cast<float>(room.x * rs.x), static_cast<float>(room.y * rs.y)};
}

MonsterInfo* MonsterManager::PutInRoom(rt::GameObject& obj, rt::Vec2i room, rt::Vec2 pos, bool elite, bool haveItem) {
    obj.transform().setPosition(pos);
    (*monstersInRoom)[room].push_back(&obj);
    obj.setActive(true);
    MonsterInfo* info = obj.getComponent<MonsterInfo>();
    if (info) {
        info->SetMonster(elite, haveItem);
        info->SetRoom(room.x, room.y);
    }
    return info;
}

bool MonsterManager::PlaceMonster(rt::GameObject* obj, rt::Vec2i room, rt::Vec2 pos, bool elite, bool haveItem) {
    if (!obj || !monstersInRoom) return false;
    PutInRoom(*obj, room, pos, elite, haveItem);
    RegisterMonster(obj, false);
    return true;
}

bool MonsterManager::PlaceSpecialMonster(rt::GameObject* obj, rt::Vec2i room, rt::Vec2 pos, bool elite) {
    if (!PlaceMonster(obj, room, pos, elite, true)) return false;
    SetSpecialCheckMonster(room, obj);
    if (MonsterAction* action = obj->getComponent<MonsterAction>()) action->SpecialMonsterPatternOff();
    return true;
}

bool MonsterManager::PlaceBoss(rt::GameObject* obj, rt::Vec2i room, rt::Vec2 pos, ClearCall clear, bool haveItem) {
    if (!obj || !monstersInRoom) return false;
    if (MonsterInfo* info = PutInRoom(*obj, room, pos, false, haveItem)) info->SetClearConditionMon();
    if (StageManager* stage = Stage()) {
        if (clear.kind == ClearCall::Kind::Set) stage->SetTargetClearCondition(0, clear.n);
        else if (clear.kind == ClearCall::Kind::Up) stage->UpTargetClearCondition(0, 1);
    }
    SetSpecialCheckMonster(room, obj);
    if (MonsterAction* action = obj->getComponent<MonsterAction>()) action->SpecialMonsterPatternOff();
    RegisterMonster(obj, true);
    return true;
}

void MonsterManager::SetRoomMonster(int towerType, int roomMonNum, int roomSpMonNum, bool otherWorld) {
    // 1. Registries and the demon realm's stage marker (set again when a demon boss is placed).
    ClearAllMonsterDictionaries();
    DemonRealmRecoveryRule::ClearStageMarker();
    const StageManager* stage = Stage();
    const int level = stage ? stage->GetDifficultLevel() : 0;

    // 2. Per-room counts: the arguments in an other world, else moved from normal to special by
    // difficulty.
    if (otherWorld) {
        normalMonNumInRoom = roomMonNum;
        specialMonNumInRoom = roomSpMonNum;
    } else {
        const int d = TowerCountShift(level);
        normalMonNumInRoom = roomMonNum - d;
        specialMonNumInRoom = roomSpMonNum + d;
    }

    // 3. The previous floor's secret-room objects.
    DestroyPool(secretStatues);
    for (rt::GameObject* floor : Existing(secretFloors)) {
        floor->setActive(false);
        scene().destroy(floor);
    }
    secretFloors.clear();
    ClearSecretTreasureChests();

    // 4. The pools stay within one tower, and from a tower into the other way (which then
    // fights that tower's monsters and bosses).
    const bool keep = !pastOtherWorld && ((!otherWorld && towerType == nowMonsterTowerType) ||
                                          (otherWorld && towerType == kOtherWay));
    if (!keep) {
        nowMonsterTowerType = towerType;
        RebuildPools(towerType, otherWorld);
    }

    // 6. Both room maps, one empty list per room of the floor.
    pastOtherWorld = otherWorld;
    monstersInRoom.emplace();
    monsterSpecialChks.emplace();
    DungeonGenerationSystem* dungeon = Dungeon();
    if (!dungeon) return;
    for (const DungeonGenerator::Room& r : dungeon->map) {
        monstersInRoom->try_emplace(r.cell());
        monsterSpecialChks->try_emplace(r.cell());
    }

    // 7. The stage's contents. Of the other worlds only the other way is placed: the others'
    // monsters, bosses, statues and gates have no templates yet, and world 10 has no placement
    // rule at all (it stays empty but for its exit portal).
    if (!otherWorld) PlaceTowerFloor(*dungeon, level);
    else if (towerType == kOtherWay) PlaceOtherWay(*dungeon, level, roomMonNum, roomSpMonNum);
    else if (towerType >= kFirstSlimeWorldType && towerType < kFirstSlimeWorldType + kSlimeWorldCount)
        PlaceSlimeWorld(*dungeon);
    else if (towerType == 6) PlaceStoneWorld(*dungeon);
    else if ((towerType >= 0 && towerType <= 4) || towerType == 7 || towerType == 9)
        PlaceOtherWorldBoss(*dungeon, towerType);
    else if (towerType == 8) PlaceDeathRoom(*dungeon);

    // 8. Every room asleep, in the floor's room order.
    for (const DungeonGenerator::Room& r : dungeon->map) SetActiveMonster(r.x, r.y, false);
    // 9. In a tower the town's knights join the entry room, awake.
    if (!otherWorld) dungeon->FirstSetRoom();
}

void MonsterManager::RebuildPools(int t, bool otherWorld) {
    // The kinds by stage; the other way entered from another other world uses the tower row with
    // its own type number 5.
    const char* stem = "Other";
    if (!otherWorld || t == kOtherWay) {
        normalMonTypeNum = 2, specialMonTypeNum = 2, bossMonTypeNum = 3, gateMonTypeNum = 0;
        stem = "Tower";
    } else if (t >= 0 && t <= 4) {
        normalMonTypeNum = 2, specialMonTypeNum = 2, bossMonTypeNum = 1, gateMonTypeNum = 1;
    } else if (t == 9) {
        normalMonTypeNum = 2, specialMonTypeNum = 2, bossMonTypeNum = 1, gateMonTypeNum = 0;
    } else if (t == 8) {
        normalMonTypeNum = 0, specialMonTypeNum = 0, bossMonTypeNum = 3, gateMonTypeNum = 0;
    } else if (t >= 11 && t <= 20) {
        normalMonTypeNum = 2, specialMonTypeNum = 1, bossMonTypeNum = 2, gateMonTypeNum = 0;
    } else {
        // Worlds 6 and 7; world 10 has no row of its own and takes this one (no monster kinds).
        normalMonTypeNum = 0, specialMonTypeNum = 0, bossMonTypeNum = 1, gateMonTypeNum = 0;
    }
    const std::string root = std::string(kMonsterRoot) + stem;

    // 5.1-5.2 Summons and monsters.
    DestroyPool(plusSummonMonsters);
    if (towerMonsters)
        for (ObjectList& list : *towerMonsters) DestroyPool(list);
    towerMonsters.emplace(static_cast<std::size_t>(normalMonTypeNum + specialMonTypeNum + gateMonTypeNum));

    // 5.3 Copies made ahead, sized from the grid and the per-room counts.
    const DungeonGenerationSystem* dungeon = Dungeon();
    const int cells = dungeon ? dungeon->width * dungeon->height : 0;
    for (int k = 0; k < normalMonTypeNum + specialMonTypeNum; ++k) {
        const std::string path = root + "Mon" + TwoDigits(t) + TwoDigits(k);
        if (!rt::Scene::hasTemplate(path)) continue;
        const bool special = k >= normalMonTypeNum;
        const int copies = special ? cells * specialMonNumInRoom / specialMonTypeNum : cells * normalMonNumInRoom / normalMonTypeNum;
        ObjectList& pool = (*towerMonsters)[static_cast<std::size_t>(k)];
        pool.reserve(static_cast<std::size_t>(copies > 0 ? copies : 0));
        for (int c = 0; c < copies; ++c)
            if (rt::GameObject* obj = CreateInto(pool, path)) obj->setActive(false);
    }

    // 5.4 Bosses: one copy of each kind. During an encounter the templates are the demon
    // bosses' ("RealTowerBoss"), whose state marks the stage as a realm stage; the developer's
    // test switch (builds with test hooks only) is turned off here whatever it was.
    if (bossMonsters)
        for (ObjectList& list : *bossMonsters) DestroyPool(list);
    bossMonsters.emplace(static_cast<std::size_t>(bossMonTypeNum));
    for (int i = 0; i < bossMonTypeNum; ++i) {
        std::string path;
        if (DemonGateManager::EncounterBoss >= 0)
            path = std::string(kMonsterRoot) + "RealTowerBoss" + TwoDigits(DemonGateManager::EncounterBoss) + TwoDigits(i);
#ifdef GAME_TEST_HOOKS
        else if (testRealTowerBoss)
            path = std::string(kMonsterRoot) + "RealTowerBoss" + TwoDigits(testRealTowerBossNum) + TwoDigits(i);
#endif
        else
            path = root + "Boss" + TwoDigits(t) + TwoDigits(i);
        if (rt::GameObject* obj = CreateInto((*bossMonsters)[static_cast<std::size_t>(i)], path)) {
            if (obj->getComponent<RealTowerBossMonsterInfo>()) DemonRealmRecoveryRule::MarkRealTowerStage();
            obj->setActive(false);
        }
    }
#ifdef GAME_TEST_HOOKS
    testRealTowerBoss = false;
#endif

    // 5.5-5.6 Chests: one floor chest in a tower. World 8's reward chest and the ticket worlds'
    // light objects have no templates yet.
    DestroyPool(treasureChests);
    if (!otherWorld)
        if (rt::GameObject* chest = CreateInto(treasureChests, TreasureChestTemplatePath(t)))
            chest->setActive(false);
}

void MonsterManager::PlaceTowerFloor(DungeonGenerationSystem& dungeon, int level) {
    const StageManager* stage = Stage();
    const bool towerZeroEasiest = !stage || (stage->tower.type == 0 && stage->tower.difficult == 0);
    const rt::Vec2i rs = dungeon.roomSize;

    // A room drawn for a bonus or seasonal monster: never the entry room; none after 11 entry-room
    // draws.
    auto drawRoom = [&]() -> std::optional<rt::Vec2i> {
        for (int test = 0; test < kRoomDrawTests; ++test) {
            const int x = rt::Random::range(0, dungeon.width);
            const int y = rt::Random::range(0, dungeon.height);
            if (rt::Vec2i{x, y} != dungeon.firstPos) return rt::Vec2i{x, y};
        }
        return std::nullopt;
    };
    // 1. The bonus boss's room.
    std::optional<rt::Vec2i> bonusRoom;
    if (rt::Random::range(0, 100) >= 85 && !towerZeroEasiest) bonusRoom = drawRoom();
    // 2. The seasonal room: no draw at all while the event is off.
    if (!eventCheckManager) eventCheckManager = gameObject().getComponent<EventCheckManager>();
    std::optional<rt::Vec2i> seasonalRoom;
    if (eventCheckManager && eventCheckManager->IsChristmasEventActive() && rt::Random::range(0, 100) > 20)
        seasonalRoom = drawRoom();

    // 3. Every cell, column by column.
    int elites = 0;
    for (int x = 0; x < dungeon.width; ++x) {
        for (int y = 0; y < dungeon.height; ++y) {
            const rt::Vec2i room{x, y};
            // A cell the floor has no room in holds nothing.
            if (!monstersInRoom->contains(room)) continue;
            const rt::Vec2 c = RoomCorner(room, rs);
            if (room == dungeon.firstPos) {
                // The entry room gets nothing of its own.
            } else if (room == dungeon.bossPos) {
                PlaceFloorBoss(dungeon, room, level, false);
            } else {
                if (room == dungeon.treasurePos) PlaceTreasureChest(room, c, rs);
                PlaceOrdinaryRoom(dungeon, room, level, elites);
            }
            if (bonusRoom && *bonusRoom == room) {
                PlaceBonusBoss(room, c, rs);
                bonusRoom.reset();
            }
            if (seasonalRoom && *seasonalRoom == room) {
                PlaceSeasonalRoom(room, c, rs);
                seasonalRoom.reset();
            }
        }
    }
}

void MonsterManager::PlaceTreasureChest(rt::Vec2i room, rt::Vec2 c, rt::Vec2i rs) {
    rt::GameObject* chest = GetTreasureChest();
    if (!chest) return;
    // Listed in its room but not registered: it neither counts nor holds the floor.
    PutInRoom(*chest, room, c + DrawSpotInRoom(rs), false, true);
}

void MonsterManager::PlaceBonusBoss(rt::Vec2i room, rt::Vec2 c, rt::Vec2i rs) {
    rt::GameObject* obj = GetBonusMonsterObj(false, false);
    if (!obj) return;
    PutInRoom(*obj, room, c + DrawSpotInRoom(rs), false, true);
    SetSpecialCheckMonster(room, obj);
    if (MonsterAction* action = obj->getComponent<MonsterAction>()) action->SpecialMonsterPatternOff();
    RegisterMonster(obj, true);
    RegisterQuestMonster(obj, room);
}

void MonsterManager::PlaceSeasonalRoom(rt::Vec2i room, rt::Vec2 c, rt::Vec2i rs) {
    if (rt::Random::range(0, 100) < 35) {
        rt::GameObject* boss = GetChristmasMonsterObj(false, false);
        if (!boss) return;
        // Like the bonus boss: listed in its room and dormant until the player enters it, but
        // no clear-condition monster and no quest target.
        PutInRoom(*boss, room, c + DrawSpotInRoom(rs), false, true);
        SetSpecialCheckMonster(room, boss);
        if (MonsterAction* action = boss->getComponent<MonsterAction>()) action->SpecialMonsterPatternOff();
        RegisterMonster(boss, true);
        return;
    }
    const int n = rt::Random::range(3, 5);
    for (int i = 0; i < n; ++i) {
        rt::GameObject* obj = GetChristmasEventMonsterObj(DrawNormalKind());
        if (!obj) return;
        PlaceMonster(obj, room, c + DrawSpotInRoom(rs), false, true);
    }
}

int MonsterManager::DrawNormalKind() { return rt::Random::range(0, 3) > 1 ? 1 : 0; }

void MonsterManager::PlaceOrdinaryRoom(const DungeonGenerationSystem& dungeon, rt::Vec2i room, int level, int& elites) {
    const rt::Vec2 c = RoomCorner(room, dungeon.roomSize);
    const auto rs = rt::Vec2{static_cast<float>(dungeon.roomSize.x), static_cast<float>(dungeon.roomSize.y)};
    const auto rr = rt::Vec2{static_cast<float>(dungeon.realRoomSize.x), static_cast<float>(dungeon.realRoomSize.y)};
    const int n = rt::Random::range(normalMonNumInRoom - 2, normalMonNumInRoom + 1);
    for (int i = 0; i < n; ++i) {
        rt::GameObject* obj = GetTowerMonsterObj(DrawNormalKind(), false);
        if (!obj) continue;
        const float px = rt::Random::range(4.75f, rs.x - 6.75f);
        const float py = rt::Random::range(2.75f, rs.y - 6.75f);
        PlaceMonster(obj, room, c + rt::Vec2{px, py}, false, true);
    }
    bool roomHasElite = false;
    for (int i = 0; i < specialMonNumInRoom; ++i) {
        rt::GameObject* obj = GetTowerMonsterObj(normalMonTypeNum + rt::Random::range(0, specialMonTypeNum), false);
        if (!obj) continue;
        const float px = 3.5f + rt::Random::range(0.18f * rr.x, 0.82f * rr.x);
        const float py = 1.5f + rt::Random::range(0.18f * rr.y, 0.82f * rr.y);
        const bool elite = rt::Random::range(0, 100) < TowerEliteChance(level, elites, roomHasElite);
        if (elite) {
            ++elites;
            roomHasElite = true;
        }
        PlaceSpecialMonster(obj, room, c + rt::Vec2{px, py}, elite);
    }
}

void MonsterManager::PlaceOtherWay(DungeonGenerationSystem& dungeon, int level, int roomMonNum, int roomSpMonNum) {
    const int d = OtherWayCountShift(level);
    normalMonNumInRoom = roomMonNum - d;
    specialMonNumInRoom = roomSpMonNum + d;
    int elites = 0;
    const auto rs = rt::Vec2{static_cast<float>(dungeon.roomSize.x), static_cast<float>(dungeon.roomSize.y)};
    for (int x = 0; x < dungeon.width; ++x) {
        for (int y = 0; y < dungeon.height; ++y) {
            const rt::Vec2i room{x, y};
            if (!monstersInRoom->contains(room)) continue;
            const rt::Vec2 c = RoomCorner(room, dungeon.roomSize);
            PlaceFloorBoss(dungeon, room, level, true);
            const int n = rt::Random::range(normalMonNumInRoom - 2, normalMonNumInRoom + 1);
            for (int i = 0; i < n; ++i) {
                rt::GameObject* obj = GetTowerMonsterObj(DrawNormalKind(), false);
                if (!obj) continue;
                const float px = rt::Random::range(14.0f, rs.x - 16.0f);
                const float py = rt::Random::range(2.75f, rs.y - 6.75f);
                PlaceMonster(obj, room, c + rt::Vec2{px, py}, false, true);
            }
            for (int i = 0; i < specialMonNumInRoom; ++i) {
                rt::GameObject* obj = GetTowerMonsterObj(normalMonTypeNum + rt::Random::range(0, specialMonTypeNum), false);
                if (!obj) continue;
                const float px = rt::Random::range(17.0f, rs.x - 16.0f);
                const float py = rt::Random::range(3.75f, rs.y - 7.75f);
                const bool elite = rt::Random::range(0, 100) < OtherWayEliteChance(level, elites);
                if (elite) ++elites;
                PlaceSpecialMonster(obj, room, c + rt::Vec2{px, py}, elite);
            }
        }
    }
}

void MonsterManager::PlaceFloorBoss(const DungeonGenerationSystem& dungeon, rt::Vec2i room, int level, bool otherWay) {
    StageManager* stage = Stage();
    const bool top = stage && stage->IsTopFloor();
    const int floor = stage ? stage->GetTowerFloor() : 1;
    const int towerType = stage ? stage->GetTowerType(false) : 0;
    const bool lastTower = towerType == StageManager::towerNum - 1;
    const int B = bossMonTypeNum;
    const int N = normalMonTypeNum;
    const Direc side = dungeon.bossDirec;
    const rt::Vec2 c = RoomCorner(room, dungeon.roomSize);
    const rt::Vec2 anchor = c + BossAnchor(side, dungeon.roomSize, dungeon.realRoomSize);

    // The boss faces into the room from a side door.
    auto face = [side](rt::GameObject* obj) {
        if (!obj || (side != Direc::left && side != Direc::right)) return;
        rt::Vec2 scale = obj->transform().localScale();
        const float x = scale.x < 0.0f ? -scale.x : scale.x;
        scale.x = side == Direc::left ? -x : x;
        obj->transform().setLocalScale(scale);
    };
    // A boss names itself in its set-up.
    auto placeBoss = [&](int kind, rt::Vec2 at, ClearCall clear) {
        rt::GameObject* obj = GetTowerBossMonsterObj(kind, false, false);
        face(obj);
        PlaceBoss(obj, room, at, clear, true);
    };

    // Bosses.
    if (level < 5) {
        int kind = 0;
        if (top) kind = B - 1;
        else if (floor == 1) kind = 0;
        else if (floor == 2) kind = 1;
        else kind = rt::Random::range(0, B - 1);
        placeBoss(kind, anchor, ClearCall::Set(1));
    } else if (level == 5) {
        const rt::Vec2 o = side == Direc::left || side == Direc::right ? rt::Vec2{0.0f, 1.0f} : rt::Vec2{1.0f, 0.0f};
        int first = 0, second = 1;
        if (top) first = second = B - 1;
        else if (floor == 1) first = second = 0;
        else if (floor == 2) first = second = 1;
        placeBoss(first, anchor + o, ClearCall::None());
        placeBoss(second, anchor - o, ClearCall::Set(2));
    } else {
        placeBoss(B - 1, anchor, ClearCall::Set(1));
    }

    // Guards.
    const int g = GuardCount(level, towerType) + (top ? (otherWay ? 2 : 3) : 0);
    auto pairKind = [N](int i) { return N + (i / 2) % 2; };
    for (int i = 0; i < g; ++i) {
        const rt::Vec2 at = anchor + GuardOffset(side, i);
        int bossKind = -1;  // a boss guard's kind, -1 for a monster guard
        int kind = pairKind(i);
        bool elite = true;
        if (level < 3) {
            if (g == 2) kind = N + rt::Random::range(0, specialMonTypeNum);
            if (!lastTower) elite = top && level > 0 && i < 2;
            else elite = level > 0 || (g >= 4 && i < g / 2);
        } else if (level <= 4) {
            if (!lastTower) {
                if (top && i < 2) bossKind = i;
                elite = i <= ((level == 3 && towerType <= 8) ? 3 : 5);
            } else if (top && i < 4) {
                bossKind = i / 2;
            }
        } else if (level == 5) {
            if (top && i < 2) bossKind = 0;
        } else if (i < 2) {
            bossKind = top ? B - 1 : i;
        }
        if (bossKind >= 0) {
            PlaceBoss(GetTowerBossMonsterObj(bossKind, false, false), room, at, ClearCall::Up(), true);
        } else {
            PlaceMonster(GetTowerMonsterObj(kind, false), room, at, elite, true);
        }
    }
}

void MonsterManager::PlaceOtherWorldBoss(const DungeonGenerationSystem& dungeon, int world) {
    rt::GameObject* obj = GetTowerBossMonsterObj(0, false, false);
    if (!obj) return;
    const rt::Vec2i room = dungeon.bossPos;
    const rt::Vec2 c = RoomCorner(room, dungeon.roomSize);
    rt::Vec2 at = c + rt::Vec2{static_cast<float>(dungeon.realRoomSize.x) * 0.5f + 3.0f,
                               static_cast<float>(dungeon.roomSize.y) - 7.0f};
    // World 9: the dark dragon stands at the right of its room (the demon realm's boss higher up
    // in the middle).
    if (world == 9) {
        const rt::Vec2 rr{static_cast<float>(dungeon.realRoomSize.x), static_cast<float>(dungeon.realRoomSize.y)};
        at = dungeon.IsDemonRealm() ? c + rt::Vec2{(static_cast<float>(dungeon.roomSize.x) - 2.0f) * 0.5f,
                                                   static_cast<float>(dungeon.roomSize.y) - 12.8f}
                                    : c + rt::Vec2{rr.x + 0.4f, 0.5f * rr.y - 3.5f};
    }
    // Its pattern waits for the player to come in (the room entry starts the fight).
    PlaceBoss(obj, room, at, ClearCall::Set(1), true);
    if (world < 0 || world > 4) return;
    // A ticket world's boss is held by four charges while its four shield sources (the world's
    // last monster kind) stand; without their kind there is nothing to break them, so the boss
    // fights unshielded.
    auto* boss = obj->getComponent<OtherWorldBossMonsterInfo>();
    const int sourceKind = normalMonTypeNum + specialMonTypeNum + gateMonTypeNum - 1;
    if (!boss || sourceKind < 0) return;
    std::vector<rt::GameObject*> sources;
    for (float dx : {-3.5f, 2.5f, -8.5f, 7.5f}) {
        rt::GameObject* source = GetTowerMonsterObj(sourceKind, false);
        if (!source) break;
        PlaceMonster(source, room, c + rt::Vec2{static_cast<float>(dungeon.realRoomSize.x) * 0.5f + 3.0f + dx, at.y - 4.0f},
                     false, true);
        sources.push_back(source);
    }
    if (sources.size() != 4) return;
    for (rt::GameObject* source : sources)
        if (auto* info = source->getComponent<CreationObjectMonsterInfo>()) info->SetTargetMonsterInfo(boss);
    boss->SetShield(4);
}

void MonsterManager::PlaceDeathRoom(const DungeonGenerationSystem& dungeon) {
    const rt::Vec2i room = dungeon.bossPos;
    const rt::Vec2 centre = RoomCorner(room, dungeon.roomSize) +
                            rt::Vec2{static_cast<float>(dungeon.realRoomSize.x) * 0.5f + 3.0f,
                                     static_cast<float>(dungeon.realRoomSize.y) * 0.5f + 1.0f};
    struct Stand {
        rt::Vec2 offset;
        float facing;
    };
    static constexpr Stand kStands[3] = {{{7.0f, 6.0f}, -1.0f}, {{-7.0f, 6.0f}, 1.0f}, {{0.0f, 10.0f}, 1.0f}};
    std::vector<rt::GameObject*> reapers;
    for (int kind = 0; kind < 3; ++kind) {
        rt::GameObject* obj = GetTowerBossMonsterObj(kind, false, false);
        if (!obj) continue;
        rt::Vec2 s = obj->transform().localScale();
        s.x = std::abs(s.x) * kStands[kind].facing;
        obj->transform().setLocalScale(s);
        PlaceBoss(obj, room, centre + kStands[kind].offset, reapers.empty() ? ClearCall::Set(1) : ClearCall::Up(), false);
        reapers.push_back(obj);
    }
    for (rt::GameObject* obj : reapers)
        if (auto* staff = obj->getComponent<RedGrimReaperStaffMonsterAction>()) staff->SetBossList(reapers);
}

void MonsterManager::PlaceStoneWorld(const DungeonGenerationSystem& dungeon) {
    // The statue kinds 0 to 2, made when the boss needs them.
    if (towerMonsters)
        for (ObjectList& list : *towerMonsters) DestroyPool(list);
    towerMonsters.emplace(kStoneStatueKinds);
    rt::GameObject* obj = GetTowerBossMonsterObj(0, false, false);
    if (!obj) return;
    const rt::Vec2i room = dungeon.bossPos;
    const rt::Vec2 c = RoomCorner(room, dungeon.roomSize);
    const rt::Vec2 rr{static_cast<float>(dungeon.realRoomSize.x), static_cast<float>(dungeon.realRoomSize.y)};
    PlaceBoss(obj, room, c + rr * 0.5f + rt::Vec2{3.0f, 1.0f}, ClearCall::Set(1), true);
    auto* devil = obj->getComponent<StoneDevilMonsterAction>();
    if (!devil) return;
    for (int side = 0; side < StoneDevilMonsterAction::kSides; ++side) {
        for (int slot = 0; slot < 5; ++slot) {
            const StoneStatueStand stand = StoneStatueAt(side, slot, rr);
            rt::GameObject* statue = GetTowerMonsterObj(stand.kind, false);
            if (!statue) continue;
            statue->transform().setPosition(c + stand.at);
            rt::Vec2 s = statue->transform().localScale();
            s.x = std::abs(s.x) * stand.facing;
            statue->transform().setLocalScale(s);
            statue->setActive(true);
            if (stand.kind == 0) devil->stoneSwordTf[side][0] = statue;
            else if (stand.kind == 1) devil->stoneSpearTf[side][stand.column] = statue;
            else devil->stoneWizardTf[side][stand.column] = statue;
        }
    }
}

MonsterManager::StoneStatueStand MonsterManager::StoneStatueAt(int side, int slot, rt::Vec2 rr) {
    // Slot 0 the sword statue in the middle of the wall, 1 and 2 the spear statues 1.5 to
    // either side, 3 and 4 the wizard statues 3 to either side. The right wall stands past the
    // room's width.
    static constexpr int kKind[5] = {0, 1, 1, 2, 2};
    static constexpr int kColumn[5] = {0, 0, 1, 0, 1};
    static constexpr float kAlong[5] = {0.0f, -1.5f, 1.5f, -3.0f, 3.0f};
    const float h = rr.x * 0.5f + 3.0f, v = rr.y * 0.5f + 1.0f;
    const float along = kAlong[slot];
    StoneStatueStand out{kKind[slot], kColumn[slot], {}, side < 2 ? 1.0f : -1.0f};
    switch (side) {
        case 0: out.at = {h + along, rr.y + 0.2f}; break;
        case 1: out.at = {rr.x + 2.5f, v - along}; break;
        case 2: out.at = {h + along, 1.0f}; break;
        default: out.at = {3.5f, v - along}; break;
    }
    return out;
}

void MonsterManager::DestroyPool(ObjectList& pool) {
    for (rt::GameObject* obj : Existing(pool)) {
        UnregisterMonster(obj);
        scene().destroy(obj);
    }
    pool.clear();
}

}  // namespace game
