// Entering a room: the monster manager's room-entry reactions (tutorial events, boss flags, the
// index of the boss being fought, encounter chatter once per run) and the room trigger's
// reactions to the player and to monsters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "monster_manager_test_world.h"
#include "monsters/room_checker_info.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "support/case_name.h"
#include "tutorial/tutorial_manager.h"

namespace game::test {
namespace {

using E = TutorialEvent;

// The boss room's occupants of a case, by name.
struct Occupants {
    // Kept in the order they were placed. The object numbers and flag lists of a case index into
    // this vector.
    std::vector<BossMonsterInfo*> bosses;
    std::uint64_t Id(std::size_t i) const { return bosses.at(i)->gameObject().instanceId(); }
};

// Puts the player inside an other world of that type whose single room (0, 0) is also the
// stale treasure room of the last tower floor.
void EnterOtherWorld(ManagerWorld& w, int type, int difficulty) {
    // The stage is switched to the other world before the floor is laid out and the pools are
    // built.
    w.w.stage->nowStatusInOtherWorld = true;
    w.w.stage->other = {type, 1, difficulty};
    w.LayOutFloor(1, 1);
    w.dungeon->otherWorld = true;
    w.dungeon->bossPos = {0, 0};
    // The treasure room falls on the boss room here. A reaction that compared only positions would
    // raise the chest event as well, and the expected events leave it out.
    w.dungeon->treasurePos = {0, 0};
    w.dungeon->firstPos = {0, 0};
    w.manager->SetRoomMonster(type, 60, 20, true);
    w.EmptyThePlacedFloor();
}

// A case names the state to build, the room to enter and how often, and then everything the
// entries should have left in the events, the chatter signals, the static boss indexes and the
// boss flags.
struct RoomEntryCase {
    const char* name;
    std::function<void(ManagerWorld&, Occupants&)> setUp;
    rt::Vec2i room;
    int entries;
    std::vector<E> events;
    int bossEncounters;
    int lastBossEncountered;
    int lordChatter;
    // A function rather than a value, because the encounter contains the boss's instance id, which
    // exists only after setUp has made the boss.
    std::function<NpcChatterEncounter(const Occupants&)> lastLordChatter;
    int otherChatter;
    std::function<NpcChatterEncounter(const Occupants&)> lastOtherChatter;
    int lordIndex;
    // Separate from the last chatter on purpose: with two lords in the room the second one
    // chatters last, while the first one is recorded as the lord being fought.
    int lordObject;   // index among the occupants of the lord being fought; -1 for none
    int otherIndex;   // the other-world boss name number being fought
    int otherObject;  // its occupant; -1 for none
    std::vector<bool> lordFlags;   // isTowerLord of each occupant
    std::vector<bool> otherFlags;  // isOtherBoss of each occupant
};

// A default encounter is what the signal still holds when nobody of that kind has chattered.
NpcChatterEncounter None(const Occupants&) { return {}; }

class RoomEntry : public ::testing::TestWithParam<RoomEntryCase> {};

TEST_P(RoomEntry, RaisesTheRoomsEventsAndChattersOncePerRun) {
    const RoomEntryCase& c = GetParam();
    ManagerWorld w;
    Occupants o;
    c.setUp(w, o);
    // Building the floor may raise events of its own, so the list is emptied and holds only what
    // the entries cause.
    w.w.tutorial->receivedEvents.clear();

    // Calls the manager directly, without a trigger or a moving player. The trigger's part is
    // tested further down.
    for (int i = 0; i < c.entries; ++i) w.manager->RaiseTutorialForRoomEntry(c.room);

    EXPECT_EQ(w.w.tutorial->receivedEvents, c.events);
    EXPECT_EQ(NpcChatterSignals::bossEncounteredCount, c.bossEncounters);
    EXPECT_EQ(NpcChatterSignals::lastBossEncountered, c.lastBossEncountered);
    EXPECT_EQ(NpcChatterSignals::towerLordEncounteredCount, c.lordChatter);
    EXPECT_EQ(NpcChatterSignals::lastTowerLordEncountered, c.lastLordChatter(o));
    EXPECT_EQ(NpcChatterSignals::otherBossEncounteredCount, c.otherChatter);
    EXPECT_EQ(NpcChatterSignals::lastOtherBossEncountered, c.lastOtherChatter(o));
    EXPECT_EQ(MonsterManager::GetActiveTowerLordIndex(), c.lordIndex);
    // An instance id of 0 stands for no boss, so a case without a lord expects 0 and does not look
    // up an occupant.
    EXPECT_EQ(MonsterManager::GetActiveTowerLordInstanceId(), c.lordObject < 0 ? 0u : o.Id(static_cast<std::size_t>(c.lordObject)));
    EXPECT_EQ(MonsterManager::GetActiveOtherBossNameNum(), c.otherIndex);
    EXPECT_EQ(MonsterManager::GetActiveOtherBossInstanceId(),
              c.otherObject < 0 ? 0u : o.Id(static_cast<std::size_t>(c.otherObject)));
    // Stops here on a mismatch, since the loop below uses the occupant's position as an index into
    // the flag lists.
    ASSERT_EQ(o.bosses.size(), c.lordFlags.size());
    for (std::size_t i = 0; i < o.bosses.size(); ++i) {
        EXPECT_EQ(o.bosses[i]->isTowerLord, c.lordFlags[i]) << "occupant " << i;
        EXPECT_EQ(o.bosses[i]->isOtherBoss, c.otherFlags[i]) << "occupant " << i;
    }
}

// Two bosses and a monster in the boss room of a tower floor.
void TowerBossRoom(ManagerWorld& w, Occupants& o, StageManager::Tower at) {
    // The three numbers are the tower's index, the floor and the difficulty. In the cases below
    // tower 0 has its lord on floor 3 and gatekeepers on floor 2, and tower 3 has its lord on
    // floor 5.
    w.w.stage->tower = at;
    for (const char* name : {"First", "Second"}) {
        ProbeBoss* b = w.Make<ProbeBoss>(name);
        w.Place(b, ManagerWorld::kBoss, true);
        o.bosses.push_back(b);
    }
    // The guard shares the room but is not recorded as an occupant. The chatter count of 2 in the
    // lord cases shows that it adds none.
    w.Place(w.Make("Guard"), ManagerWorld::kBoss);
}

// Events and boss encounters are counted per entry, chatter once per boss in a run. Two entries
// into a room with two lords therefore give 2 events and 2 encounters, but 2 chatters and not 4.
INSTANTIATE_TEST_SUITE_P(
    Table, RoomEntry,
    ::testing::Values(
        RoomEntryCase{"gatekeepers below the top floor",
                      [](ManagerWorld& w, Occupants& o) { TowerBossRoom(w, o, {0, 2, 0}); },
                      ManagerWorld::kBoss, 1, {E::GatekeeperSpawned}, 1, 0, 0, None, 0, None, -1, -1, -1, -1,
                      {false, false}, {false, false}},
        RoomEntryCase{"the lord on the tower's last floor",
                      [](ManagerWorld& w, Occupants& o) { TowerBossRoom(w, o, {3, 5, 2}); },
                      ManagerWorld::kBoss, 1, {E::TowerLordSpawned}, 1, 3, 2,
                      [](const Occupants& o) { return NpcChatterEncounter{3, false, 2, o.Id(1)}; }, 0, None, 3, 0, -1,
                      -1, {true, true}, {false, false}},
        RoomEntryCase{"a lord defeated before is a repeat",
                      [](ManagerWorld& w, Occupants& o) {
                          // The key counts towers from 1, so the lord of tower index 3 is looked
                          // up under Tower04. The stored defeat turns the second field of the
                          // encounter, the repeat mark, to true.
                          rt::SecurePrefs::setInt("BossDialogue_Tower04_Defeat", 2);
                          TowerBossRoom(w, o, {3, 5, 2});
                      },
                      ManagerWorld::kBoss, 1, {E::TowerLordSpawned}, 1, 3, 2,
                      [](const Occupants& o) { return NpcChatterEncounter{3, true, 2, o.Id(1)}; }, 0, None, 3, 0, -1,
                      -1, {true, true}, {false, false}},
        RoomEntryCase{"entering the lord room again does not chatter again",
                      [](ManagerWorld& w, Occupants& o) { TowerBossRoom(w, o, {0, 3, 0}); },
                      ManagerWorld::kBoss, 2, {E::TowerLordSpawned, E::TowerLordSpawned}, 2, 0, 2,
                      [](const Occupants& o) { return NpcChatterEncounter{0, false, 0, o.Id(1)}; }, 0, None, 0, 0, -1,
                      -1, {true, true}, {false, false}},
        RoomEntryCase{"the other way fights its tower's lord",
                      [](ManagerWorld& w, Occupants& o) {
                          // The tower the player came from stays recorded while the other way is
                          // open. The lord's index 6 and difficulty 1 in the expected chatter come
                          // from it, not from the other world's type 5 and difficulty 0.
                          w.w.stage->tower = {6, 2, 1};
                          EnterOtherWorld(w, 5, 0);
                          ProbeBoss* b = w.Make<ProbeBoss>("Lord");
                          w.Place(b, {0, 0}, true);
                          o.bosses.push_back(b);
                      },
                      {0, 0}, 1, {E::TowerLordSpawned}, 1, 6, 1,
                      [](const Occupants& o) { return NpcChatterEncounter{6, false, 1, o.Id(0)}; }, 0, None, 6, 0, -1,
                      -1, {true}, {false}},
        RoomEntryCase{"other-world bosses, twice, without the stale treasure room",
                      [](ManagerWorld& w, Occupants& o) {
                          // Here the number in the key is the boss's name number itself, without
                          // the shift of 1 used for towers. It belongs to C, whose expected
                          // encounter is a repeat.
                          rt::SecurePrefs::setInt("BossDialogue_Other05_Defeat", 1);
                          EnterOtherWorld(w, 3, 4);
                          // A boss of the tower kind in an other world of type 3 gets neither flag
                          // and does not chatter.
                          o.bosses.push_back(w.Make<ProbeBoss>("TowerKind"));
                          // A and B share name number 2, yet both chatter: three other-world
                          // bosses give 3 chatters over two entries, so the latch is not kept per
                          // name. A, the first of them, is recorded as the boss being fought, and
                          // C, the last, is the latest to chatter.
                          o.bosses.push_back(w.Make<ProbeOtherBoss>("A", false, 2));
                          o.bosses.push_back(w.Make<ProbeOtherBoss>("B", false, 2));
                          o.bosses.push_back(w.Make<ProbeOtherBoss>("C", false, 5));
                          for (BossMonsterInfo* b : o.bosses) w.Place(b, {0, 0}, true);
                      },
                      {0, 0}, 2, {E::TowerLordSpawned, E::TowerLordSpawned}, 2, 3, 0, None, 3,
                      [](const Occupants& o) { return NpcChatterEncounter{5, true, 4, o.Id(3)}; }, -1, -1, 2, 1,
                      {false, false, false, false}, {false, true, true, true}},
        RoomEntryCase{"the treasure room of a tower floor", [](ManagerWorld&, Occupants&) {}, ManagerWorld::kTreasure, 1,
                      {E::TreasureChestDiscovered}, 0, -1, 0, None, 0, None, -1, -1, -1, -1, {}, {}},
        RoomEntryCase{"an ordinary room", [](ManagerWorld&, Occupants&) {}, {1, 1}, 1, {}, 0, -1, 0, None, 0, None, -1,
                      -1, -1, -1, {}, {}}),
    test_support::CaseName{});

// The once-per-run latch covers the chatter alone. Two entries start the boss's combat twice and
// chatter once.
TEST(RoomEntryOtherWorld, StartsEachOtherBossCombatOnEveryEntry) {
    ManagerWorld w;
    EnterOtherWorld(w, 1, 0);
    // Name number 0 is a valid boss, which is why the manager uses -1 for no boss being fought.
    ProbeOtherBoss* boss = w.Make<ProbeOtherBoss>("Boss", false, 0);
    w.Place(boss, {0, 0}, true);
    w.manager->RaiseTutorialForRoomEntry({0, 0});
    w.manager->RaiseTutorialForRoomEntry({0, 0});
    EXPECT_EQ(boss->combatStarts, 2);
    EXPECT_EQ(NpcChatterSignals::otherBossEncounteredCount, 1);
    EXPECT_EQ(NpcChatterSignals::lastOtherBossEncountered, (NpcChatterEncounter{0, false, 0, boss->gameObject().instanceId()}));
}

// ---------------------------------------------------------------------------------------------
// The room trigger

struct TriggerWorld : ManagerWorld {
    // A room trigger of 4 x 4 units at `at` for room `room`.
    RoomCheckerInfo* AddTrigger(rt::Vec2i room, rt::Vec2 at) {
        rt::Scene& scene = w.scene;
        // The object, its collider and the checker are put together inside one scene batch. The
        // checker gets its room only after the batch has ended.
        scene.beginBatch();
        rt::GameObject* obj = scene.createObject("RoomChecker" + std::to_string(room.x) + std::to_string(room.y));
        obj->transform().setPosition(at);
        auto* col = obj->addComponent<rt::BoxCollider2D>();
        col->setTrigger(true);
        col->setSize({4.0f, 4.0f});
        auto* checker = obj->addComponent<RoomCheckerInfo>();
        scene.endBatch();
        checker->InitCheckerInfo(room.x, room.y);
        return checker;
    }
    // A body of that tag walking about: a dynamic body with a solid circle.
    rt::GameObject* AddWalker(ProbeMonster* info, const std::string& tag, rt::Vec2 at) {
        // Turns an existing probe monster into a physics body. The tag is a parameter because the
        // trigger chooses its reaction by it.
        rt::GameObject& obj = info->gameObject();
        obj.setTag(tag);
        auto* rb = obj.addComponent<rt::Rigidbody2D>();
        // Without gravity the body stays where it was put while the frames run, instead of falling
        // into or out of a trigger.
        rb->setGravityScale(0.0f);
        obj.addComponent<rt::CircleCollider2D>()->setRadius(0.35f);
        rb->setPosition(at);
        return &obj;
    }
    void MovePlayer(rt::Vec2 to) {
        // Places the body directly at the spot and clears its velocity, so leftover movement does
        // not carry the player out of the trigger in the following frames.
        auto* rb = w.playerObj->getComponent<rt::Rigidbody2D>();
        rb->setPosition(to);
        rb->setVelocity({});
    }
};

// Adding one trigger is enough to fill the shared static references. The test hands over none of
// them and compares each with the world's own object.
TEST(RoomTrigger, FindsItsSharedReferencesOnce) {
    TriggerWorld w;
    w.AddTrigger({1, 1}, {100.0f, 100.0f});
    EXPECT_EQ(RoomCheckerInfo::monsterManager.get(), w.manager);
    EXPECT_EQ(RoomCheckerInfo::mapCheckManager.get(), w.map);
    EXPECT_EQ(RoomCheckerInfo::dungeonGeneration.get(), w.dungeon);
    EXPECT_EQ(RoomCheckerInfo::pInfo.get(), w.w.player);
}

// Each case puts the trigger on a different kind of room, while the waiting boss stands in the
// boss room every time. The other rooms thus show that entering them leaves it asleep.
struct TriggerCase {
    const char* name;
    rt::Vec2i room;
    bool entryRoomTitle;          // the entry room's title hook
    std::vector<E> events;        // the room-entry events raised
    bool wakesWaitingMonster;     // the boss room's waiting monster
};

class PlayerEntersRoom : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(PlayerEntersRoom, RecordsTheRoomWakesItsWaitingMonstersAndReacts) {
    const TriggerCase& c = GetParam();
    TriggerWorld w;
    // Floor 3 of tower 0 is a lord's floor, so entering the boss room raises the lord event and
    // not the gatekeeper one.
    w.w.stage->tower = {0, 3, 0};
    ProbeBoss* waiting = w.Make<ProbeBoss>("Waiting");
    w.Place(waiting, ManagerWorld::kBoss, true);
    // Turns the boss's first pattern off, so that finding it on at the end can only come from the
    // player's entry.
    waiting->gameObject().getComponent<MonsterAction>()->SpecialMonsterPatternOff();
    w.AddTrigger(c.room, {100.0f, 100.0f});
    // Lets the new trigger and the player's body settle before the events and the log are emptied.
    // What is recorded afterwards belongs to the move below.
    w.Frames(3);
    w.w.tutorial->receivedEvents.clear();
    w.log.lines.clear();

    w.MovePlayer({100.0f, 100.0f});
    w.Frames(3);

    EXPECT_EQ(w.w.player->GetRoomPos(), c.room);
    // The title hook is seen through the stored value it leaves. The default of 0 covers the rooms
    // where nothing was written.
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_VillageReturn", 0), c.entryRoomTitle ? 1 : 0);
    std::vector<E> roomEvents;
    // Running frames may raise other tutorial events, so only the three kinds that a room entry
    // can cause are kept. Comparing whole lists also catches an event raised twice.
    for (E e : w.w.tutorial->receivedEvents)
        if (e == E::TowerLordSpawned || e == E::GatekeeperSpawned || e == E::TreasureChestDiscovered) roomEvents.push_back(e);
    EXPECT_EQ(roomEvents, c.events) << "once, for the player's body (its hit box and radars are not the player)";
    EXPECT_EQ(waiting->gameObject().getComponent<MonsterAction>()->specialMonsterFirstPatternOn, c.wakesWaitingMonster);
}

// The boss room is the one case that wakes the waiting monster, and the entry room the one that
// triggers the title. The ordinary room must do nothing but record the player's position.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerEntersRoom,
    ::testing::Values(TriggerCase{"the entry room", ManagerWorld::kEntry, true, {}, false},
                      TriggerCase{"the lord's room", ManagerWorld::kBoss, false, {E::TowerLordSpawned}, true},
                      TriggerCase{"the treasure room", ManagerWorld::kTreasure, false, {E::TreasureChestDiscovered}, false},
                      TriggerCase{"an ordinary room", {1, 1}, false, {}, false}),
    test_support::CaseName{});

// Both monsters start in the list of (1, 1). The stranger already stands on the trigger's spot,
// while the walker begins 20 units away, far outside a box 4 units wide.
TEST(RoomTrigger, AMonsterWalkingInMovesToTheRoomAndOtherTagsDoNothing) {
    TriggerWorld w;
    ProbeMonster* walker = w.Make("Walker", true);
    w.Place(walker, {1, 1});
    w.AddWalker(walker, "Monster", {40.0f, 40.0f});
    ProbeMonster* stranger = w.Make("Stranger", true);
    w.Place(stranger, {1, 1});
    w.AddWalker(stranger, "Untagged", {40.0f, 60.0f});
    w.AddTrigger({1, 2}, {40.0f, 60.0f});
    // Remembered before any frame runs, so that both later comparisons show whether a monster's
    // contact has changed the player's room.
    const rt::Vec2i playerRoom = w.w.player->GetRoomPos();
    w.Frames(3);
    EXPECT_TRUE(w.Listed(stranger->gameObject(), {1, 1})) << "only \"Monster\" and \"Player\" bodies count";
    EXPECT_EQ(w.w.player->GetRoomPos(), playerRoom);

    // The same spot that had no effect for the stranger now moves the walker, so the tag decides.
    // The list entry leaves (1, 1), arrives in (1, 2), and the model follows.
    walker->gameObject().getComponent<rt::Rigidbody2D>()->setPosition({40.0f, 60.0f});
    w.Frames(3);
    EXPECT_TRUE(w.Listed(walker->gameObject(), {1, 2}));
    EXPECT_FALSE(w.Listed(walker->gameObject(), {1, 1}));
    EXPECT_EQ(walker->GetRoom(), (rt::Vec2i{1, 2}));
    EXPECT_EQ(w.w.player->GetRoomPos(), playerRoom) << "a monster does not move the player's room";
}

}  // namespace
}  // namespace game::test
