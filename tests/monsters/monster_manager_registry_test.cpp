// The monster manager's registries and room lists through a monster's life, ChangeRoom, room
// activation, the stage-end clean-up and the pool rebuild of the floor set-up.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "monster_manager_test_world.h"
#include "progression/npc_chatter_floor.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Lists = MonsterManager::RoomLists;

// The invariants that hold after every operation.
void ExpectInvariants(const MonsterManager& m) {
    // Counts by object address across all rooms, so the same monster left behind in its old room
    // and added to the new one gives 2. A second entry within one room's list gives 2 as well.
    std::map<const rt::GameObject*, int> listings;
    if (m.monstersInRoom)
        for (const auto& [room, list] : *m.monstersInRoom)
            for (const auto& r : list) ++listings[r.get()];
    for (const auto& [obj, n] : listings) EXPECT_LE(n, 1) << obj->name() << " is listed in " << n << " rooms";
    // Both maps are optionals that the stage end resets, so they are tested before being
    // dereferenced. With either one gone there is no room to compare and this part passes.
    if (m.monsterSpecialChks && m.monstersInRoom) {
        for (const auto& [room, list] : *m.monsterSpecialChks) {
            for (const auto& r : list) {
                // The lookup uses find because the manager is const here and a missing room must
                // not be created. A waiting list whose room has no room list at all counts as a
                // failure too.
                auto own = m.monstersInRoom->find(room);
                const bool inRoom = own != m.monstersInRoom->end() &&
                                    std::any_of(own->second.begin(), own->second.end(),
                                                [&](const rt::Ref<rt::GameObject>& o) { return o.get() == r.get(); });
                EXPECT_TRUE(inRoom) << "a waiting monster stands in its room's list";
            }
        }
    }
    // The boss and active dictionaries are subsets of allMonsters. An unregister that forgets one
    // of them shows up here as an id with no registration.
    for (const auto& [id, obj] : m.bossMonstersDict) EXPECT_TRUE(m.allMonsters.contains(id)) << "boss not registered";
    for (const auto& [id, obj] : m.activeMonsters) {
        EXPECT_TRUE(m.allMonsters.contains(id)) << "active but not registered";
        // The assertion guards the dereference on the next line. It leaves this helper only, so
        // the calling test still goes on with its later checks.
        ASSERT_TRUE(obj);
        EXPECT_TRUE(obj->activeInHierarchy()) << obj->name() << " counted active while inactive";
    }
}

// What one monster should look like to the manager.
struct Want {
    // The fields stand in the order the step table fills them. {r10, true, true, true, false} is a
    // registered boss in the room and waiting lists of (1, 0) whose object is switched off.
    std::optional<rt::Vec2i> room;  // the room list holding it; none for no list
    bool special = false;           // also in that room's waiting list
    bool registered = false;
    bool boss = false;
    bool active = false;
};

// A and B are placed in one room and C in another, so a step that works on a room or on one
// monster also shows whether it disturbs the rest. The pointers are plain views of objects made
// through the world and own nothing.
struct RegistryScene {
    ManagerWorld w;
    ProbeMonster* a = nullptr;  // a normal monster
    ProbeBoss* b = nullptr;     // a boss waiting for the player
    ProbeMonster* c = nullptr;  // a normal monster of another room
};

// Each step carries the full expected state of all three monsters after it has run, not just of
// the one it touches.
struct RegistryStep {
    const char* name;
    std::function<void(RegistryScene&)> act;
    Want a, b, c;
};

// Compares one monster with its expected state through the lists, the registries and the object
// itself, so a disagreement between them is reported for that monster by name.
void ExpectMonster(const ManagerWorld& w, const rt::GameObject& obj, const Want& want) {
    SCOPED_TRACE(obj.name());
    const MonsterManager& m = *w.manager;
    if (want.room) {
        EXPECT_TRUE(w.Listed(obj, *want.room)) << "listed in " << want.room->x << "," << want.room->y;
        EXPECT_EQ(w.SpecialListed(obj, *want.room), want.special);
    } else if (m.monstersInRoom) {
        // With no room expected, each list that exists must be without the monster. Once the stage
        // end has reset the maps there is nothing to search, and the absence holds by itself.
        for (const auto& [room, list] : *m.monstersInRoom) EXPECT_FALSE(w.Listed(obj, room));
    }
    EXPECT_EQ(m.allMonsters.contains(obj.instanceId()), want.registered);
    EXPECT_EQ(m.IsBossMonster(&obj), want.boss);
    EXPECT_EQ(obj.activeSelf(), want.active);
    // The active dictionary is expected to hold a monster exactly when it is both registered and
    // switched on. A sleeping monster therefore stays in allMonsters but leaves activeMonsters,
    // and a dead one leaves both.
    EXPECT_EQ(m.activeMonsters.contains(obj.instanceId()), want.registered && want.active);
}

// The steps run on one shared scene and each starts from the state the previous one left, so their
// order matters: "wake" needs the room put to sleep before it, and "die again" needs A already
// dead.
TEST(MonsterRegistries, KeepTheirInvariantsThroughEveryStepOfALife) {
    RegistryScene s;
    s.a = s.w.MakeInPool("A", 0);
    s.b = s.w.MakeInBossPool("B", 0);
    s.c = s.w.MakeInPool("C", 1);

    const rt::Vec2i r11{1, 1}, r10{1, 0}, r00{0, 0};
    // The actions capture the room constants by reference, which works because the table and the
    // constants live in the same function. The three expected states in each entry are for A, B
    // and C in that order.
    const std::vector<RegistryStep> steps = {
        {"place",
         [&](RegistryScene& t) {
             t.w.Place(t.a, r11);
             t.w.Place(t.b, r11, true);
             t.w.Place(t.c, r00);
         },
         {r11, false, true, false, true}, {r11, true, true, true, true}, {r00, false, true, false, true}},
        {"move",
         [&](RegistryScene& t) {
             // A and B go from (1, 1) to (1, 0). B is also on the waiting list, and its expected
             // state asks for that entry to arrive in the new room along with the room entry.
             t.w.manager->ChangeRoom(1, 0, &t.a->gameObject());
             t.w.manager->ChangeRoom(1, 0, &t.b->gameObject());
         },
         {r10, false, true, false, true}, {r10, true, true, true, true}, {r00, false, true, false, true}},
        {"walk back into its own room", [&](RegistryScene& t) { t.w.manager->ChangeRoom(1, 0, &t.a->gameObject()); },
         {r10, false, true, false, true}, {r10, true, true, true, true}, {r00, false, true, false, true}},
        {"sleep", [&](RegistryScene& t) { t.w.manager->SetActiveMonster(1, 0, false); },
         {r10, false, true, false, false}, {r10, true, true, true, false}, {r00, false, true, false, true}},
        {"wake", [&](RegistryScene& t) { t.w.manager->SetActiveMonster(1, 0, true); },
         {r10, false, true, false, true}, {r10, true, true, true, true}, {r00, false, true, false, true}},
        {"die", [&](RegistryScene& t) { t.a->Die(); },
         {std::nullopt, false, false, false, false}, {r10, true, true, true, true}, {r00, false, true, false, true}},
        {"die again",
         [&](RegistryScene& t) {
             // A has already left every list and registry, so each of the three ways to report a
             // death meets a monster the manager no longer knows. None may fail or disturb B,
             // which still stands in the same room.
             t.w.manager->UnregisterMonster(&t.a->gameObject());
             t.w.manager->DeadMonster(r10, &t.a->gameObject());
             t.w.manager->DeadMonster(&t.a->gameObject());
         },
         {std::nullopt, false, false, false, false}, {r10, true, true, true, true}, {r00, false, true, false, true}},
        {"disable during death",
         [&](RegistryScene& t) {
             // Switching off a boss that is dying takes it out of the lists and registries. The
             // "sleep" step switches the same boss off without StartDying and keeps it registered,
             // so the dying state makes the difference.
             t.b->StartDying();
             t.b->gameObject().setActive(false);
         },
         {std::nullopt, false, false, false, false}, {std::nullopt, false, false, false, false},
         {r00, false, true, false, true}},
        {"stage end mid-death",
         [&](RegistryScene& t) {
             // C is still registered in (0, 0) and in the middle of its death when the clean-up
             // starts, so its own removal and the clean-up's both apply to it.
             t.c->StartDying();
             t.w.manager->AllDisableMonstersWithStageEnd();
         },
         {std::nullopt, false, false, false, false}, {std::nullopt, false, false, false, false},
         {std::nullopt, false, false, false, false}},
    };

    for (const RegistryStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(s);
        // The general invariants are checked before the single expectations, so broken bookkeeping
        // is reported even when the three monsters look right.
        ExpectInvariants(*s.w.manager);
        ExpectMonster(s.w, s.a->gameObject(), step.a);
        ExpectMonster(s.w, s.b->gameObject(), step.b);
        ExpectMonster(s.w, s.c->gameObject(), step.c);
    }
    EXPECT_FALSE(s.w.manager->monstersInRoom.has_value()) << "the room maps are gone until the next placement";
    EXPECT_FALSE(s.w.manager->IsEndingStage());
}

// ---------------------------------------------------------------------------------------------
// ChangeRoom

struct ChangeRoomCase {
    const char* name;
    // The list and the model are set separately, because ChangeRoom depends on both: the model
    // says which room the monster leaves, and that room's list must really hold it.
    rt::Vec2i listedIn;   // the room list that holds the monster
    rt::Vec2i modelRoom;  // the room its model records
    rt::Vec2i target;     // the room it walks into
    // False means that neither the lists nor the model change. The quest record is expected to
    // reach the target either way.
    bool moves;
};

class ChangeRoomCases : public ::testing::TestWithParam<ChangeRoomCase> {};

TEST_P(ChangeRoomCases, MovesOnlyAListedMonsterIntoAnotherRoomAndAlwaysFollowsAQuestMonster) {
    const ChangeRoomCase& c = GetParam();
    ManagerWorld w;
    ProbeBoss* m = w.Make<ProbeBoss>("Quest", true);
    // The order of the set-up creates the disagreement a case asks for. The monster is listed
    // while its model says listedIn, and SetRoom then changes the model alone, leaving the lists
    // as they are.
    m->SetRoom(c.listedIn.x, c.listedIn.y);
    w.manager->FirstSetRoom(c.listedIn.x, c.listedIn.y, &m->gameObject());
    w.manager->SetSpecialCheckMonster(c.listedIn, &m->gameObject());
    m->SetRoom(c.modelRoom.x, c.modelRoom.y);
    // The quest record starts at listedIn, which differs from the target in each case, so finding
    // the target in it at the end proves that ChangeRoom wrote it.
    w.manager->RegisterQuestMonster(&m->gameObject(), c.listedIn);

    w.manager->ChangeRoom(c.target.x, c.target.y, &m->gameObject());

    // For a monster listed in (1, 1) whose model says (0, 0) and which walks into (1, 2), the list
    // must stay (1, 1) and the model (0, 0). Only the quest record becomes (1, 2).
    const rt::Vec2i at = c.moves ? c.target : c.listedIn;
    EXPECT_TRUE(w.Listed(m->gameObject(), at));
    EXPECT_TRUE(w.SpecialListed(m->gameObject(), at)) << "the waiting list follows the room list";
    EXPECT_EQ(m->GetRoom(), c.moves ? c.target : c.modelRoom);
    ExpectInvariants(*w.manager);
    const auto& quest = w.manager->GetQuestMonsterPositions();
    // Stops the test before at() below, which throws for an id that is not there.
    ASSERT_TRUE(quest.contains(m->gameObject().instanceId()));
    EXPECT_EQ(quest.at(m->gameObject().instanceId()).second, c.target) << "the quest record follows in every case";
}

// The first case is the plain move. The second has the model already at the target, so there is
// nothing to leave. In the third the list of the recorded room (0, 0) does not hold the monster,
// so no move takes place.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeRoomCases,
    ::testing::Values(ChangeRoomCase{"walks into a neighbour", {1, 1}, {1, 1}, {1, 2}, true},
                      ChangeRoomCase{"walks back into its own room", {1, 1}, {1, 2}, {1, 2}, false},
                      ChangeRoomCase{"not in its recorded room's list", {1, 1}, {0, 0}, {1, 2}, false}),
    test_support::CaseName{});

// Without room maps ChangeRoom stops before it reaches the quest record, unlike the refused moves
// in the table above, where the record still follows.
TEST(ChangeRoomWithoutRoomMaps, DoesNothing) {
    ManagerWorld w;
    ProbeMonster* m = w.Make("M", true);
    w.manager->RegisterQuestMonster(&m->gameObject(), {1, 1});
    w.manager->monstersInRoom.reset();
    m->SetRoom(1, 1);
    w.manager->ChangeRoom(1, 2, &m->gameObject());
    // A null object is accepted in this state as well, and must leave the monster's room and
    // record alone.
    w.manager->ChangeRoom(1, 2, nullptr);
    EXPECT_EQ(m->GetRoom(), (rt::Vec2i{1, 1}));
    EXPECT_EQ(w.manager->GetQuestMonsterPositions().at(m->gameObject().instanceId()).second, (rt::Vec2i{1, 1}));
}

// ---------------------------------------------------------------------------------------------
// Room activation

TEST(SetActiveMonster, ARoomNotOnTheFloorChangesNothing) {
    ManagerWorld w;
    ProbeMonster* m = w.MakeInPool("M", 0);
    w.Place(m, {1, 1});
    // Placing may write to the log, so it is emptied here and any later line must come from the
    // two activation calls.
    w.log.lines.clear();
    w.manager->SetActiveMonster(5, 5, false);
    w.manager->SetActiveMonster(5, 5, true);
    EXPECT_TRUE(w.log.lines.empty());
    EXPECT_TRUE(m->gameObject().activeSelf());
    // Looking a room up with the map's index operator would insert an empty list for (5, 5). The
    // check makes sure that the activation only searches.
    EXPECT_FALSE(w.manager->monstersInRoom->contains({5, 5})) << "no list is made for it";
}

// Walking the live list by position would skip a monster. Once First leaves slot 0, Second moves
// into slot 0 and the walk goes on at slot 1 with Third. The copy keeps all three in place until
// the walk ends.
TEST(SetActiveMonster, WalksACopySoAMonsterLeavingTheListDoesNotSkipTheNext) {
    ManagerWorld w;
    ProbeMonster* first = w.Make("First");
    ProbeMonster* second = w.Make("Second");
    ProbeMonster* third = w.Make("Third");
    for (ProbeMonster* m : {first, second, third}) w.Place(m, {1, 1});
    first->StartDying();  // its disable hook takes it out of the list while the room is walked
    w.log.lines.clear();

    w.manager->SetActiveMonster(1, 1, false);

    // Each monster has its pattern switched off while it is still active and listed, and is
    // disabled after that. First gets the same treatment as the others although it is dying.
    EXPECT_EQ(w.log.lines,
              (std::vector<std::string>{
                  "First SetPattern(false) active=1 room=1,1 clear=0 listed=1 registered=1 boss=0 target=0",
                  "First disabled",
                  "Second SetPattern(false) active=1 room=1,1 clear=0 listed=1 registered=1 boss=0 target=0",
                  "Second disabled",
                  "Third SetPattern(false) active=1 room=1,1 clear=0 listed=1 registered=1 boss=0 target=0",
                  "Third disabled",
              }));
    EXPECT_FALSE(w.Listed(first->gameObject(), {1, 1}));
    // Of the three placed monsters First has left through its death, and the two sleepers stay
    // listed. Sleeping lowers the active count to 0 but not the number in the room.
    EXPECT_EQ(w.manager->GetNowAmountMonsterNum({1, 1}), 2);
    EXPECT_EQ(w.manager->GetActiveMonsterCount(), 0);

    w.log.lines.clear();
    w.manager->SetActiveMonster(1, 1, true);
    // Waking runs in the opposite order: active=1 in the lines shows that the object is already
    // switched on when its pattern starts. First is no longer in the list and is not woken again.
    EXPECT_EQ(w.log.lines,
              (std::vector<std::string>{
                  "Second SetPattern(true) active=1 room=1,1 clear=0 listed=1 registered=1 boss=0 target=0",
                  "Third SetPattern(true) active=1 room=1,1 clear=0 listed=1 registered=1 boss=0 target=0",
              }));
    EXPECT_EQ(w.manager->GetActiveMonsterCount(), 2);
    EXPECT_EQ(w.manager->GetActiveMonsters({1, 1}).size(), 2u);
}

TEST(DelayAllDisableRoomCheck, PutsEveryRoomToSleepOnTheNextFrame) {
    ManagerWorld w;
    ProbeMonster* a = w.Make("A");
    ProbeMonster* b = w.Make("B");
    w.Place(a, {0, 0});
    w.Place(b, {2, 1});
    // The check is a routine that waits for a frame. The two monsters stand in different rooms, so
    // both falling asleep shows that it goes through more than one room list.
    w.manager->startRoutine("DelayAllDisableRoomCheck", w.manager->DelayAllDisableRoomCheck());
    EXPECT_TRUE(a->gameObject().activeSelf() && b->gameObject().activeSelf()) << "not in the frame it starts";
    w.Frames(1);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(w.manager->GetActiveMonsterCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Stage end

TEST(StageEnd, ClearsEverythingInItsOrderWithTheReportsOfDyingMonstersIgnored) {
    ManagerWorld w;
    ProbeMonster* mon = w.MakeInPool("Mon", 0);
    // This one is pooled but not placed. It adds no line to the expected log, so its state is
    // checked separately after the clean-up.
    ProbeMonster* asleep = w.MakeInPool("Asleep", 1);
    ProbeBoss* boss = w.MakeInBossPool("Boss", 2);
    ProbeMonster* summon = w.Make("Summon", true);
    w.manager->PlusSummonMonsterObject(&summon->gameObject());
    ProbeMonster* chest = w.Make("Chest", true);
    w.manager->treasureChests.push_back(&chest->gameObject());
    ProbeMonster* bonus = w.Make("Bonus", true);
    w.manager->bonusMonsters.push_back(&bonus->gameObject());
    w.Place(mon, {1, 1});
    w.Place(boss, ManagerWorld::kBoss, true);
    w.manager->RegisterQuestMonster(&bonus->gameObject(), {1, 1});
    // These indexes are read and written through static functions of the manager. They are given
    // values other than their resting ones, so the resets to -1 and 0 can be seen below.
    MonsterManager::SetActiveTowerLordIndex(0, boss->gameObject().instanceId());
    MonsterManager::SetActiveOtherBossNameNum(2, 7);
    // Uses up the latch for this key. The same call can return true again after the stage end only
    // if the latches were cleared in between.
    NpcChatterFloor::TryMarkEncounterFired("tower:0:0");
    mon->StartDying();
    w.log.lines.clear();

    w.manager->AllDisableMonstersWithStageEnd();

    // The log fixes the order: pooled monsters, then bosses, chests, summons and bonus monsters.
    // The boss has its skill stopped while still active, and listed=0 registered=0 in that line
    // shows that the lists and registries were emptied before.
    EXPECT_EQ(w.log.lines, (std::vector<std::string>{
                               "Mon disabled while ending",
                               "Boss DisableSkill active=1 room=2,2 clear=0 listed=0 registered=0 boss=0 target=0",
                               "Boss disabled while ending",
                               "Chest disabled while ending",
                               "Summon disabled while ending",
                               "Bonus disabled while ending",
                           }));
    EXPECT_FALSE(asleep->gameObject().activeSelf());
    EXPECT_FALSE(w.manager->IsEndingStage());
    EXPECT_FALSE(w.manager->monstersInRoom.has_value());
    EXPECT_FALSE(w.manager->monsterSpecialChks.has_value());
    EXPECT_TRUE(w.manager->allMonsters.empty() && w.manager->bossMonstersDict.empty() &&
                w.manager->activeMonsters.empty() && w.manager->GetQuestMonsterPositions().empty());
    // The resting values are -1 for both indexes, because 0 is a valid one, and 0 for the instance
    // id.
    EXPECT_EQ(MonsterManager::GetActiveTowerLordIndex(), -1);
    EXPECT_EQ(MonsterManager::GetActiveTowerLordInstanceId(), 0u);
    EXPECT_EQ(MonsterManager::GetActiveOtherBossNameNum(), -1);
    EXPECT_TRUE(NpcChatterFloor::TryMarkEncounterFired("tower:0:0")) << "the encounter latches start over";
    EXPECT_EQ(w.manager->towerMonsters->at(0).size(), 1u) << "pooled objects stay for reuse";
}

TEST(StageEnd, EndsTheStageEndFlagEvenWhenAStepFails) {
    ManagerWorld w;
    ProbeBoss* boss = w.MakeInBossPool("Boss", 0);
    w.Place(boss, ManagerWorld::kBoss, true);
    // Makes the boss's DisableSkill throw in the middle of the clean-up. The exception has to
    // reach the caller, and the stage-end flag has to be off again by then.
    boss->gameObject().getComponent<ManagerProbeAction>()->throwOnDisableSkill = true;

    EXPECT_THROW(w.manager->AllDisableMonstersWithStageEnd(), std::runtime_error);
    EXPECT_FALSE(w.manager->IsEndingStage());

    // The reports of later deaths count again.
    w.manager->monstersInRoom.emplace();
    ProbeMonster* m = w.Make("M");
    w.Place(m, {1, 1});
    m->Die();
    // One monster placed and one dead leaves 0, so the manager takes deaths into account again
    // after the failed clean-up.
    EXPECT_EQ(w.manager->GetNowAmountMonsterNum({1, 1}), 0);
}

TEST(DeadMonster, TheRoomReportDuringTheStageEndChangesNothing) {
    ManagerWorld w;
    ProbeMonster* m = w.Make("M");
    w.Place(m, {1, 1});
    // The flag is set by hand, without any clean-up running, so the two forms of DeadMonster can
    // be compared on the same untouched monster.
    w.manager->isEndingStage = true;
    w.manager->DeadMonster(rt::Vec2i{1, 1}, &m->gameObject());
    EXPECT_TRUE(w.Listed(m->gameObject(), {1, 1}));
    EXPECT_TRUE(w.manager->allMonsters.contains(m->gameObject().instanceId()));
    // The form without a room removes the monster from its list and from allMonsters even while
    // the flag is set.
    w.manager->DeadMonster(&m->gameObject());
    EXPECT_FALSE(w.Listed(m->gameObject(), {1, 1})) << "the object form does not look at the flag";
    EXPECT_FALSE(w.manager->allMonsters.contains(m->gameObject().instanceId()));
}

TEST(ResetBossNames, NamesEveryPooledBossAgain) {
    ManagerWorld w;
    ProbeBoss* lord = w.MakeInBossPool("Lord", 2);
    ProbeBoss* gate = w.MakeInBossPool("Gate", 0, true);
    lord->monTower = 4;
    gate->monTower = 4;
    w.manager->ResetBossNames();
    // The expected text comes from the stage manager itself, so the test does not depend on the
    // wording. Both bosses carry tower number 4, and the two different pools show that the
    // renaming covers more than one list.
    const std::string name = w.w.stage->GetTowerName(StageManager::TowerType::Tower4, 0, true);
    EXPECT_EQ(lord->bossName, name) << "asleep or awake";
    EXPECT_EQ(gate->bossName, name);
}

// ---------------------------------------------------------------------------------------------
// The floor set-up's pools

struct PoolRebuildCase {
    const char* name;
    // The number means a tower or an other world depending on the flag next to it: 2 with false is
    // a tower, 2 with true is a ticket world.
    int firstType;
    bool firstOtherWorld;
    int nextType;
    bool nextOtherWorld;
    // True when the objects of the first floor must survive the second set-up. One value covers
    // the pooled monster, the pooled boss and the summon, which share the same fate.
    bool kept;
    std::size_t monsterKinds, bossKinds;  // the lists of the next stage's pools
};

class PoolRebuild : public ::testing::TestWithParam<PoolRebuildCase> {};

TEST_P(PoolRebuild, KeepsThePoolsWithinATowerAndIntoTheOtherWayAndRebuildsThemOtherwise) {
    const PoolRebuildCase& c = GetParam();
    ManagerWorld w;
    w.manager->SetRoomMonster(c.firstType, 45, 3, c.firstOtherWorld);
    // List 2 exists in both pool layouts, with 4 and with 5 monster kinds, so at(2) below is valid
    // in each case.
    ProbeMonster* pooled = w.MakeInPool("Pooled", 2);
    ProbeMonster* summon = w.Make("Summon", true);
    w.manager->PlusSummonMonsterObject(&summon->gameObject());
    // The summon and the pooled monster are gone after a rebuild: keep what is asserted of them.
    const auto summonId = summon->gameObject().instanceId();
    // Kept only to compare addresses after the rebuild. The object may be destroyed by then, so
    // this pointer must not be dereferenced.
    const rt::GameObject* pooledObj = &pooled->gameObject();
    w.Place(pooled, {1, 1});
    // These references turn false once their object is destroyed, which lets the loop below test
    // survival without touching the object.
    const rt::Ref<rt::GameObject> objects[] = {&pooled->gameObject(), &w.MakeInBossPool("Lord", 0)->gameObject(),
                                               &summon->gameObject()};

    w.manager->SetRoomMonster(c.nextType, 45, 3, c.nextOtherWorld);
    w.Frames(1);  // destructions happen at the end of the frame

    for (const rt::Ref<rt::GameObject>& obj : objects) EXPECT_EQ(static_cast<bool>(obj), c.kept);
    EXPECT_EQ(w.manager->towerMonsters->size(), c.monsterKinds);
    EXPECT_EQ(w.manager->bossMonsters->size(), c.bossKinds);
    const auto& kind2 = w.manager->towerMonsters->at(2);
    EXPECT_EQ(std::any_of(kind2.begin(), kind2.end(), [&](const auto& r) { return r.get() == pooledObj; }),
              c.kept);
    EXPECT_EQ(w.manager->pastOtherWorld, c.nextOtherWorld);
    // A kept pool keeps its tower number too. Going from tower 3 into the other way, type 5,
    // leaves 3 here, while pastOtherWorld above already takes the new flag.
    EXPECT_EQ(w.manager->nowMonsterTowerType, c.kept ? c.firstType : c.nextType);
    EXPECT_FALSE(w.manager->allMonsters.contains(summonId))
        << "the registries start again on every floor";
    ASSERT_TRUE(w.manager->monstersInRoom.has_value());
    EXPECT_EQ(w.manager->monstersInRoom->size(), 9u) << "one list per room";
    EXPECT_EQ(w.manager->monsterSpecialChks->size(), 9u);
}

// Type 5 with the flag set is the other way, which reuses the pools of the tower it is entered
// from but not those of a ticket world. Going from world 2 back to tower 2 keeps the number and
// changes only the flag, so comparing numbers alone would miss that rebuild.
INSTANTIATE_TEST_SUITE_P(Table, PoolRebuild,
                         ::testing::Values(PoolRebuildCase{"next floor of the same tower", 3, false, 3, false, true, 4u, 3u},
                                           PoolRebuildCase{"from a tower into the other way", 3, false, 5, true, true, 4u, 3u},
                                           PoolRebuildCase{"into another tower", 3, false, 4, false, false, 4u, 3u},
                                           PoolRebuildCase{"into a ticket world", 3, false, 2, true, false, 5u, 1u},
                                           PoolRebuildCase{"back from an other world", 2, true, 2, false, false, 4u, 3u},
                                           PoolRebuildCase{"from a ticket world into the other way", 2, true, 5, true,
                                                           false, 4u, 3u}),
                         test_support::CaseName{});

// In a tower the difficulty shifts monsters from normal to special and keeps the sum: 45 and 5
// become 33 and 17 at difficulty 6, and 43 and 7 at difficulty 2. An other world takes 30 and 30
// unchanged although the tower's difficulty is still 2.
TEST(SetRoomMonster, SetsTheRoomCountsByDifficultyInATowerAndAsGivenInAnOtherWorld) {
    ManagerWorld w;
    w.w.stage->tower = {0, 1, 6};
    w.manager->SetRoomMonster(0, 45, 5, false);
    EXPECT_EQ(w.manager->normalMonNumInRoom, 33) << "difficulty 6 moves 12 from normal to special";
    EXPECT_EQ(w.manager->specialMonNumInRoom, 17);
    w.w.stage->tower = {0, 1, 2};
    w.manager->SetRoomMonster(0, 45, 5, false);
    EXPECT_EQ(w.manager->normalMonNumInRoom, 43);
    EXPECT_EQ(w.manager->specialMonNumInRoom, 7);
    w.manager->SetRoomMonster(9, 30, 30, true);
    EXPECT_EQ(w.manager->normalMonNumInRoom, 30);
    EXPECT_EQ(w.manager->specialMonNumInRoom, 30);
}

}  // namespace
}  // namespace game::test
