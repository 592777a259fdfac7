// The monster manager's pools and spawning: the common steps of every spawn in their order, the
// reuse rules and template paths of the pools, the random point in a room and the refill.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "monster_manager_test_world.h"
#include "monsters/monster_templates.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// In the hand-laid 3 x 3 floor this is neither the entry (0, 1), the boss room (2, 2) nor the
// treasure room (2, 0), so a case that spawns here meets an ordinary room with an empty list.
constexpr rt::Vec2i kRoom{1, 1};

// Pools of inactive probe objects: normal kinds 0 and 1, special kinds 2 and 3, boss kinds 0-2.
struct SpawnWorld : ManagerWorld {
    // The base constructor has already built the pools through SetRoomMonster and emptied them.
    // MakeInPool and MakeInBossPool index an existing kind and do not add one, so they depend on
    // that order. The pool index doubles as the number in the object's name, which lets a test
    // tell from the name which kind a draw picked.
    SpawnWorld() {
        for (int k = 0; k < 4; ++k) MakeInPool("Mon" + std::to_string(k), k);
        for (int k = 0; k < 3; ++k) MakeInBossPool("Boss" + std::to_string(k), k);
        // Tests compare the whole log, so it has to start empty after the set-up.
        log.lines.clear();
    }
    // The pooled probes wait switched off, so the lookup has to include inactive objects;
    // otherwise a spawn that failed to activate its object would look like a missing one.
    rt::GameObject* Spawned(const std::string& name) const { return w.scene.findIncludingInactive(name); }
};

// Builds the text that ManagerLog::Snapshot writes, and has to match its format character for
// character: changing one means changing the other. For example, Line("Mon1 SetMonster(plain,
// item)", true, {-100, -100}, false, false, false, false, 0) ends in "active=1 room=-100,-100
// clear=0 listed=0 registered=0 boss=0 target=0".
std::string Line(const std::string& what, bool active, rt::Vec2i room, bool clear, bool listed, bool registered,
                 bool boss, int target) {
    return what + " active=" + std::to_string(active ? 1 : 0) + " room=" + std::to_string(room.x) + "," +
           std::to_string(room.y) + " clear=" + std::to_string(clear ? 1 : 0) + " listed=" +
           std::to_string(listed ? 1 : 0) + " registered=" + std::to_string(registered ? 1 : 0) +
           " boss=" + std::to_string(boss ? 1 : 0) + " target=" + std::to_string(target);
}
// The room expected in a model that no spawn has placed yet. Snapshot prints the same pair for an
// object without a MonsterInfo.
const rt::Vec2i kUnplaced{-100, -100};

// One row of the spawn table. The row carries its own call in a lambda because the spawn methods
// differ in their arguments and in the number of draws they take.
struct SpawnCase {
    const char* name;
    // Queues the draws and spawns in kRoom; answers the returned point.
    std::function<rt::Vec2(SpawnWorld&)> spawn;
    const char* object;   // the pooled object it takes
    rt::Vec2 at;          // where it stands
    // Compared as text with what ManagerProbeInfo::SetMonster logs: "elite" or "plain", then
    // "item" or "no item".
    const char* setUp;    // the SetMonster arguments
    bool counted;         // a boss form: counted, pattern started, registered as boss
};

class SpawnFamily : public ::testing::TestWithParam<SpawnCase> {};

// Room (1, 1): area (28, 24) to (42, 38); summon area (30.4, 26.4) to (39.6, 35.6).
TEST_P(SpawnFamily, TakesItsPooledObjectAndRunsTheCommonStepsInOrder) {
    const SpawnCase& c = GetParam();
    SpawnWorld w;
    const rt::Vec2 hit = c.spawn(w);
    rt::GameObject* obj = w.Spawned(c.object);
    ASSERT_NE(obj, nullptr);

    // The snapshot pins the order of steps: at SetMonster the object is already active, but its
    // room is not set and it is neither listed, registered nor counted. Moving any of those steps
    // ahead of SetMonster changes this line.
    std::vector<std::string> want = {
        Line(std::string(c.object) + " SetMonster(" + c.setUp + ")", true, kUnplaced, false, false, false, false, 0)};
    // A boss form logs a second line, and by then every other step is done: room set, clear mark
    // on, listed, registered in both registries and the stage's target raised to 1. The pattern
    // therefore starts last. For the other forms, a SetPattern call would show up as an extra line
    // and fail the comparison.
    if (c.counted) want.push_back(Line(std::string(c.object) + " SetPattern(true)", true, kRoom, true, true, true, true, 1));
    EXPECT_EQ(w.log.lines, want);

    EXPECT_TRUE(obj->activeSelf());
    EXPECT_NEAR(obj->transform().position().x, c.at.x, 1e-4f);
    EXPECT_NEAR(obj->transform().position().y, c.at.y, 1e-4f);
    // The probe's hit box is a child set 0.25 above its root, so the returned point must differ
    // from the object's own position; returning the root's position would fail both checks below.
    const rt::Vec2 hitBox = obj->find(MonsterInfo::kHitBoxName)->transform().position();
    EXPECT_EQ(hit, hitBox) << "the point of the hit box, above the object";
    EXPECT_GT(hit.y, c.at.y);
    EXPECT_TRUE(w.Listed(*obj, kRoom));
    EXPECT_EQ(obj->getComponent<MonsterInfo>()->GetRoom(), kRoom);
    EXPECT_TRUE(w.manager->allMonsters.contains(obj->instanceId()));
    EXPECT_TRUE(w.manager->activeMonsters.contains(obj->instanceId()));
    EXPECT_EQ(w.manager->IsBossMonster(obj), c.counted);
    // The world starts with a count of 0, so a boss form adds exactly one and the others leave it
    // alone.
    EXPECT_EQ(w.w.stage->clearConditionMonNum, c.counted ? 1 : 0);
    // Catches a queued draw that was skipped. Draws past the end of the queue get the fallback 0.5
    // and are not seen by this check.
    EXPECT_EQ(w.w.random.remaining(), 0u) << "every queued draw was taken";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpawnFamily,
    ::testing::Values(
        SpawnCase{"normal in the summon area",
                  [](SpawnWorld& w) {
                      // The first draw picks the kind, the next two the point, x before y: 1 gives
                      // pool 1, 0.0 the left end 30.4 and 1.0 the top end 35.6 of the summon area.
                      w.w.random.pushInt(1).pushUnit(0.0).pushUnit(1.0);
                      return w.manager->CreateNormalMonster(kRoom);
                  },
                  "Mon1", {30.4f, 35.6f}, "plain, item", false},
        SpawnCase{"elite normal near a point",
                  [](SpawnWorld& w) {
                      // Draws of 0.5 leave the point unmoved, so the object stands exactly at (32,
                      // 30).
                      w.w.random.pushInt(0).pushUnit(0.5).pushUnit(0.5);
                      return w.manager->CreateNormalMonster(kRoom, {32.0f, 30.0f}, true);
                  },
                  "Mon0", {32.0f, 30.0f}, "elite, item", false},
        SpawnCase{"normal at a point",
                  [](SpawnWorld& w) {
                      // Just the kind is drawn. The point (40, 25) lies outside the summon area
                      // but inside the room's area, and is used as given.
                      w.w.random.pushInt(1);
                      return w.manager->CreateNormalMonsterTargetPos(kRoom, {40.0f, 25.0f}, false);
                  },
                  "Mon1", {40.0f, 25.0f}, "plain, item", false},
        SpawnCase{"special in the summon area",
                  [](SpawnWorld& w) {
                      // Special kinds are drawn from 0 but sit behind the two normal ones in the
                      // pool, so a draw of 0 takes Mon2. The point is drawn at the opposite corner
                      // from the first case: 1.0 gives x 39.6 and 0.0 gives y 26.4.
                      w.w.random.pushInt(0).pushUnit(1.0).pushUnit(0.0);
                      return w.manager->CreateSpecialMonster(kRoom);
                  },
                  "Mon2", {39.6f, 26.4f}, "plain, item", false},
        SpawnCase{"elite special near a point",
                  [](SpawnWorld& w) {
                      w.w.random.pushInt(1).pushUnit(0.5).pushUnit(0.5);
                      return w.manager->CreateSpecialMonster(kRoom, {33.0f, 31.0f}, true);
                  },
                  "Mon3", {33.0f, 31.0f}, "elite, item", false},
        SpawnCase{"special at a point",
                  [](SpawnWorld& w) {
                      // A kind draw of 1 means pool 3. As with the normal form, (29, 37) is
                      // outside the summon area and is kept unchanged.
                      w.w.random.pushInt(1);
                      return w.manager->CreateSpecialMonsterTargetPos(kRoom, {29.0f, 37.0f}, false);
                  },
                  "Mon3", {29.0f, 37.0f}, "plain, item", false},
        SpawnCase{"boss of a middle kind near a point",
                  [](SpawnWorld& w) {
                      // Bosses draw their kind from the separate boss pools, here 1 for Boss1,
                      // before the two draws for the point.
                      w.w.random.pushInt(1).pushUnit(0.5).pushUnit(0.5);
                      return w.manager->CreateBossMonster(kRoom, {35.0f, 30.0f});
                  },
                  "Boss1", {35.0f, 30.0f}, "plain, item", true},
        SpawnCase{"grim reaper of its kind, without loot",
                  [](SpawnWorld& w) {
                      // No kind is drawn, because the caller passes it as the last argument. Both
                      // draws go to the offset: 1.0 moves x from 35 to 35.1, and 0.0 moves y from
                      // 30 to 29.9.
                      w.w.random.pushUnit(1.0).pushUnit(0.0);
                      return w.manager->CreateGrimReaperBossMonster(kRoom, {35.0f, 30.0f}, {2.0f, 2.0f}, 2);
                  },
                  "Boss2", {35.1f, 29.9f}, "plain, no item", true}),
    test_support::CaseName{});

// The negative x checks that the scale is taken with its sign, which a mirrored object needs.
// Nothing is queued, so the offset draws use the fallback 0.5.
TEST(SpawnFamily, TheGrimReaperTakesItsScale) {
    SpawnWorld w;
    w.manager->CreateGrimReaperBossMonster(kRoom, {35.0f, 30.0f}, {-1.5f, 1.5f}, 0);
    EXPECT_EQ(w.Spawned("Boss0")->transform().localScale(), (rt::Vec2{-1.5f, 1.5f}));
}

// One row of the wave table: the type argument, the draws to queue and the set-up they should lead
// to.
struct OtherWorldCase {
    const char* name;
    int monType;
    int kindDraw;
    int eliteDraw;  // -1: no elite draw
    const char* object;
    const char* setUp;
};

class OtherWorldSpawn : public ::testing::TestWithParam<OtherWorldCase> {};

TEST_P(OtherWorldSpawn, WaveMonstersNoticeTheWholeRoomAndAreNotBosses) {
    const OtherWorldCase& c = GetParam();
    SpawnWorld w;
    // The kind is drawn before the elite chance, and the queue must follow that order. In the
    // elite row, draws of 0 then 1 mean Mon2 and elite; read the other way round they would pick
    // Mon3.
    w.w.random.pushInt(c.kindDraw);
    if (c.eliteDraw >= 0) w.w.random.pushInt(c.eliteDraw);
    w.manager->CreateOtherWorldMonster(kRoom, {30.0f, 30.0f}, c.monType);
    rt::GameObject* obj = w.Spawned(c.object);
    ASSERT_NE(obj, nullptr);
    // The single line also shows that no pattern is started by the manager, unlike for a boss
    // form.
    EXPECT_EQ(w.log.lines, (std::vector<std::string>{Line(std::string(c.object) + " SetMonster(" + c.setUp + ")", true,
                                                          kUnplaced, false, false, false, false, 0)}));
    // The flag and the distance are checked together: the wave spawn has to set both on the
    // monster's behaviour.
    EXPECT_TRUE(obj->getComponent<MonsterAction>()->upScanMax) << "the forced noticing range";
    EXPECT_EQ(obj->getComponent<MonsterAction>()->scanDist, 999.0f);
    EXPECT_TRUE(w.Listed(*obj, kRoom));
    EXPECT_FALSE(w.manager->IsBossMonster(obj));
    EXPECT_EQ(w.w.stage->clearConditionMonNum, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, OtherWorldSpawn,
                         ::testing::Values(OtherWorldCase{"type 0 is a normal kind, never elite", 0, 1, -1, "Mon1",
                                                          "plain, item"},
                                           OtherWorldCase{"type 1 is a special kind, elite below 2", 1, 0, 1, "Mon2",
                                                          "elite, item"},
                                           OtherWorldCase{"type 1 at a draw of 2 is plain", 1, 1, 2, "Mon3",
                                                          "plain, item"},
                                           OtherWorldCase{"another type is special and never elite", 3, 0, -1, "Mon2",
                                                          "plain, item"}),
                         test_support::CaseName{});

TEST(SpawnFamily, TheRandomOtherWorldBossIsAlwaysANewCountedBoss) {
    SpawnWorld w;
    // This spawn makes a new object, so the templates must be registered before the call; the
    // pooled probes alone would not do.
    RegisterMonsterTemplates();
    w.manager->CreateOtherWorldRandomBossMonster(kRoom, {30.0f, 30.0f});
    // A new object is appended to the pool of its kind, so it is found at the back, behind the
    // probe Boss0 that was already there.
    rt::GameObject* made = w.manager->bossMonsters->at(0).back().get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "TowerBoss0000(Clone)") << "in a tower: the tower's first boss kind";
    EXPECT_FALSE(w.Spawned("Boss0")->activeSelf()) << "the pooled one is not reused";
    EXPECT_TRUE(w.Listed(*made, kRoom));
    EXPECT_TRUE(w.manager->IsBossMonster(made));
    EXPECT_TRUE(made->getComponent<MonsterInfo>()->GetClearConditionMon());
    EXPECT_EQ(w.w.stage->clearConditionMonNum, 1);
}

TEST(SpawnFamily, DoesNothingWithoutTheRoomsListOrAPooledObject) {
    SpawnWorld w;
    // The floor has rooms 0 to 2 on each axis, so (7, 7) has no list. The first three calls run
    // while the pools are still filled, which leaves the missing list as the one reason to stop.
    EXPECT_EQ(w.manager->CreateNormalMonster({7, 7}), (rt::Vec2{}));
    EXPECT_EQ(w.manager->CreateBossMonster({7, 7}, {1.0f, 1.0f}), (rt::Vec2{}));
    w.manager->CreateOtherWorldMonster({7, 7}, {1.0f, 1.0f}, 0);
    // From here the room is valid but the pools themselves are gone, so the calls below must cope
    // with an empty pointer and not just an empty list.
    w.manager->towerMonsters.reset();
    w.manager->bossMonsters.reset();
    EXPECT_EQ(w.manager->CreateSpecialMonster(kRoom), (rt::Vec2{}));
    EXPECT_EQ(w.manager->CreateGrimReaperBossMonster(kRoom, {30.0f, 30.0f}, {1.0f, 1.0f}, 0), (rt::Vec2{}));
    // An empty log means that no call got as far as SetMonster; the checks after it show that
    // nothing was registered, listed or counted either.
    EXPECT_TRUE(w.log.lines.empty());
    EXPECT_TRUE(w.manager->allMonsters.empty());
    EXPECT_EQ(w.manager->GetNowAmountMonsterNum(kRoom), 0);
    EXPECT_EQ(w.w.stage->clearConditionMonNum, 0);
}

// ---------------------------------------------------------------------------------------------
// Reuse rules

TEST(TowerMonsterPool, ASummonNeverTakesAMonsterListedInAnyRoom) {
    // Sets up four objects of kind 0 that differ in two ways, active or not and listed or not,
    // then asks the pool for one with the summon flag off and on.
    ManagerWorld w;
    RegisterMonsterTemplates();
    ProbeMonster* asleep = w.MakeInPool("Asleep", 0);
    ProbeMonster* awake = w.MakeInPool("Awake", 0);
    ProbeMonster* elsewhere = w.MakeInPool("ListedElsewhere", 0);
    ProbeMonster* free = w.MakeInPool("Free", 0);
    w.Place(asleep, {1, 1});
    w.Place(awake, {1, 1});
    w.Place(elsewhere, {0, 0});
    // The model says (2, 1) while the list of (0, 0) holds the object, so a reuse check that
    // trusted the model's room would wrongly find it free.
    elsewhere->SetRoom(2, 1);  // its model names another room than the list that holds it
    // Place has switched the monsters on. This puts room (1, 1) to sleep, after which one is woken
    // again, leaving an inactive listed monster and an active listed one.
    w.manager->SetActiveMonster(1, 1, false);
    awake->gameObject().setActive(true);
    elsewhere->gameObject().setActive(false);

    EXPECT_EQ(w.manager->GetTowerMonsterObj(0, false), &asleep->gameObject()) << "placement may reuse a listed one";
    // With the flag on, Asleep and ListedElsewhere are passed over as listed and Awake as active,
    // which leaves the last entry.
    EXPECT_EQ(w.manager->GetTowerMonsterObj(0, true), &free->gameObject());

    // With the last free object in use, the pool has to grow: the new one joins the four probes,
    // hence the size of 5 below.
    free->gameObject().setActive(true);
    rt::GameObject* made = w.manager->GetTowerMonsterObj(0, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "TowerMon0000(Clone)") << "a new one of the tower's kind";
    EXPECT_EQ(made->transform().parent(), &w.w.monsters->transform());
    EXPECT_EQ(w.manager->towerMonsters->at(0).size(), 5u);
    EXPECT_EQ(w.manager->GetTowerMonsterObj(5, true), nullptr) << "no such kind";
}

TEST(TreasureChestPool, SkipsDestroyedChests) {
    // Probe monsters serve as chests here, since the pool holds plain object handles. The three
    // entries cover a dead handle, an active object and a free one, in the order in which a scan
    // would meet them.
    ManagerWorld w;
    ProbeMonster* gone = w.Make("Gone");
    ProbeMonster* open = w.Make("Open", true);
    ProbeMonster* waiting = w.Make("Waiting");
    for (ProbeMonster* c : {gone, open, waiting}) w.manager->treasureChests.push_back(&c->gameObject());
    w.w.scene.destroy(&gone->gameObject());
    // A frame passes after the destroy call, so the pool is asked with an entry whose object is
    // already gone.
    w.Frames(1);
    EXPECT_EQ(w.manager->GetTreasureChest(), &waiting->gameObject());
}

// The pooled object is inactive and would otherwise be fit for reuse, so the null results come
// from the event check, whatever the flags.
TEST(ChristmasPool, GivesNoneOutsideTheEventEvenWithPooledObjects) {
    ManagerWorld w;
    ProbeBoss* pooled = w.Make<ProbeBoss>("Santa");
    w.manager->christmasMonsters.push_back(&pooled->gameObject());
    EXPECT_EQ(w.manager->GetChristmasMonsterObj(false, false), nullptr);
    EXPECT_EQ(w.manager->GetChristmasMonsterObj(true, true), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Template paths

struct PathCase {
    // One row of the path table. The position is set by one function and the object asked for by
    // another, because the pools must already exist when the position changes.
    const char* name;
    std::function<void(ManagerWorld&)> at;  // the stage position and pools' world
    std::function<rt::GameObject*(ManagerWorld&)> get;
    const char* made;  // the new object's name; "" for none
};

// Puts the player inside an other world whose pools are built.
void InOtherWorld(ManagerWorld& w, int type) {
    // The stage's tower is left as it was, so a case can set it before this call; the cases of
    // type 5 rely on that to get their tower's monsters.
    w.w.stage->nowStatusInOtherWorld = true;
    w.w.stage->other = {type, 1, 0};
    w.manager->pastOtherWorld = true;
}

class PoolPaths : public ::testing::TestWithParam<PathCase> {};

// Every case gets a fresh world with empty pools, so a getter cannot reuse anything and must go to
// the template of the current position.
TEST_P(PoolPaths, MakeANewObjectFromTheTemplateOfThePositionOrNoneWithoutOne) {
    const PathCase& c = GetParam();
    ManagerWorld w;
    RegisterMonsterTemplates();
    // World 10 has no monsters of its own: test templates stand for an other world's.
    for (const char* path : {"Prefabs/Monster/OtherMon1001", "Prefabs/Monster/OtherBoss1001"})
        rt::Scene::registerTemplate(path, [](rt::GameObject& root) { root.setTag("Monster"); });
    // The position has to be in place before the getter runs, because the template's path is built
    // from it.
    c.at(w);
    rt::GameObject* obj = c.get(w);
    if (std::string(c.made).empty()) {
        EXPECT_EQ(obj, nullptr);
        return;
    }
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->name(), std::string(c.made) + "(Clone)");
    EXPECT_EQ(obj->transform().parent(), &w.w.monsters->transform());
}

// The four digits in a monster's or boss's name are the world's number and the kind, two digits
// each: tower 3 with kind 1 gives TowerMon0301. World 10 has a test template for kind 1 but none
// for kind 0, which is how one row reaches the null result.
INSTANTIATE_TEST_SUITE_P(
    Table, PoolPaths,
    ::testing::Values(
        PathCase{"tower monster", [](ManagerWorld& w) { w.w.stage->tower = {3, 2, 1}; },
                 [](ManagerWorld& w) { return w.manager->GetTowerMonsterObj(1, false); }, "TowerMon0301"},
        PathCase{"other-world monster", [](ManagerWorld& w) { InOtherWorld(w, 10); },
                 [](ManagerWorld& w) { return w.manager->GetTowerMonsterObj(1, true); }, "OtherMon1001"},
        PathCase{"the other way fights its tower's monsters",
                 [](ManagerWorld& w) {
                     // The tower number, not the other world's 5, must appear in the name: tower 4
                     // with kind 1 gives TowerMon0401.
                     w.w.stage->tower = {4, 1, 0};
                     InOtherWorld(w, 5);
                 },
                 [](ManagerWorld& w) { return w.manager->GetTowerMonsterObj(1, false); }, "TowerMon0401"},
        PathCase{"tower boss", [](ManagerWorld& w) { w.w.stage->tower = {12, 7, 0}; },
                 [](ManagerWorld& w) { return w.manager->GetTowerBossMonsterObj(2, false, false); }, "TowerBoss1202"},
        PathCase{"the other way's boss is its tower's",
                 [](ManagerWorld& w) {
                     w.w.stage->tower = {9, 1, 0};
                     InOtherWorld(w, 5);
                 },
                 [](ManagerWorld& w) { return w.manager->GetTowerBossMonsterObj(1, true, false); }, "TowerBoss0901"},
        PathCase{"other-world boss", [](ManagerWorld& w) { InOtherWorld(w, 10); },
                 [](ManagerWorld& w) { return w.manager->GetTowerBossMonsterObj(1, false, false); }, "OtherBoss1001"},
        PathCase{"a boss summoned in an other world is a random tower's lord",
                 [](ManagerWorld& w) {
                     InOtherWorld(w, 10);
                     // The draw is the tower's number. The last two digits are 02 although kind 0
                     // was asked for, so this path replaces the requested kind with the lord's.
                     w.w.random.pushInt(7);
                 },
                 [](ManagerWorld& w) { return w.manager->GetTowerBossMonsterObj(0, true, true); }, "TowerBoss0702"},
        PathCase{"no other-world monster template", [](ManagerWorld& w) { InOtherWorld(w, 10); },
                 [](ManagerWorld& w) { return w.manager->GetTowerMonsterObj(0, false); }, ""},
        PathCase{"the dragon world's summoned monster", [](ManagerWorld& w) { InOtherWorld(w, 9); },
                 [](ManagerWorld& w) { return w.manager->GetTowerMonsterObj(0, false); }, "OtherMon0900"},
        PathCase{"bonus boss", [](ManagerWorld&) {},
                 [](ManagerWorld& w) { return w.manager->GetBonusMonsterObj(true, false); }, "BonusBoss0000"},
        PathCase{"treasure chest of the tower", [](ManagerWorld& w) { w.w.stage->tower = {3, 2, 1}; },
                 [](ManagerWorld& w) { return w.manager->GetTreasureChest(); }, "TreasureChest03"},
        PathCase{"secret statue", [](ManagerWorld&) {},
                 [](ManagerWorld& w) { return w.manager->GetSecretStatueObj(); }, "StatueSwordMan"},
        PathCase{"secret floor mark", [](ManagerWorld&) {},
                 [](ManagerWorld& w) { return w.manager->GetSecretFloorObj(); }, "Floor"},
        PathCase{"secret room chest", [](ManagerWorld&) {},
                 [](ManagerWorld& w) { return w.manager->GetSecretTreasureChestObj(); }, "SecretRoomTreasureChest"},
        PathCase{"other world 8 chest", [](ManagerWorld&) {},
                 [](ManagerWorld& w) { return w.manager->GetSpecialTreasureChestObj(); }, "SpecialTreasureChest"}),
    test_support::CaseName{});

// The third argument is the one that forces a new object. The same call without it first shows
// that the free boss would have been taken; with it, the pool grows from 1 to 2.
TEST(PoolPaths, ForceCreateMakesANewBossEvenWithAFreeOne) {
    ManagerWorld w;
    RegisterMonsterTemplates();
    ProbeBoss* free = w.MakeInBossPool("Free", 0);
    EXPECT_EQ(w.manager->GetTowerBossMonsterObj(0, false, false), &free->gameObject());
    rt::GameObject* made = w.manager->GetTowerBossMonsterObj(0, false, true);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &free->gameObject());
    EXPECT_EQ(w.manager->bossMonsters->at(0).size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// The random point in a room

struct RandomPosCase {
    const char* name;
    int inner;              // the rooms' inner size
    rt::Vec2 stand;         // inside room (1, 1)
    // The number of draws depends on the path: a pull is drawn just for an axis that left the
    // room, and none is drawn in a small room.
    std::vector<double> u;  // the draws in order: dx, dy, then the pulls of x and of y
    rt::Vec2 want;
};

class RoomRandomPos : public ::testing::TestWithParam<RandomPosCase> {};

// Inner 16: room (1, 1)'s area is (28, 24) to (42, 38). Inner 6: (18, 14) to (22, 18).
TEST_P(RoomRandomPos, JittersAndPullsThePointBackInside) {
    const RandomPosCase& c = GetParam();
    ManagerWorld w;
    w.dungeon->realRoomSize = {c.inner, c.inner};
    // Both sizes must change together, with the same margins of 8 and 6 that LayOutFloor uses, or
    // the rooms' areas would not match the inner size. An inner size of 6 gives rooms of 14 x 12.
    w.dungeon->roomSize = {w.dungeon->realRoomSize.x + 8, w.dungeon->realRoomSize.y + 6};
    for (double u : c.u) w.w.random.pushUnit(u);
    const rt::Vec2 p = w.manager->GetRoomRandomPos(kRoom, c.stand);
    EXPECT_NEAR(p.x, c.want.x, 1e-4f);
    EXPECT_NEAR(p.y, c.want.y, 1e-4f);
    EXPECT_EQ(w.w.random.remaining(), 0u);
    // The world has a fallback of 0.5, so a surplus draw would not fail by itself; counting the
    // exhausted draws exposes it.
    EXPECT_EQ(w.w.random.exhaustedDraws(), 0u) << "no draw beyond the scripted ones";
}

// A jitter draw of 0.5 leaves its axis alone; 0.75 moves x from 35 to 39.5 and 0.25 moves y from
// 31 to 26.5. A point outside is pulled back by a further draw: past the left edge at 28, a pull
// of 0.0 gives 29 and one of 1.0 gives 32. In the row with both axes, pulls of 1.0 and 0.0 give
// (32, 25); taken in the other order they would give (29, 28). In the small room the point lands
// exactly on the edge.
INSTANTIATE_TEST_SUITE_P(
    Table, RoomRandomPos,
    ::testing::Values(
        RandomPosCase{"inside stays where the jitter puts it", 16, {35.0f, 31.0f}, {0.75, 0.25}, {39.5f, 26.5f}},
        RandomPosCase{"left of the room pulled in by a draw", 16, {29.0f, 31.0f}, {0.0, 0.5, 0.0}, {29.0f, 31.0f}},
        RandomPosCase{"above the room pulled down by a draw", 16, {35.0f, 37.0f}, {0.5, 1.0, 1.0}, {35.0f, 34.0f}},
        RandomPosCase{"both axes: the x pull is drawn first", 16, {29.0f, 25.0f}, {0.0, 0.0, 1.0, 0.0},
                      {32.0f, 25.0f}},
        RandomPosCase{"a small room puts it on the left edge", 6, {19.0f, 16.0f}, {0.0, 0.5}, {18.0f, 16.0f}},
        RandomPosCase{"a small room puts it on the right edge", 6, {21.0f, 16.0f}, {1.0, 0.5}, {22.0f, 16.0f}},
        RandomPosCase{"a small room puts it on the bottom edge", 6, {20.0f, 15.0f}, {0.5, 0.0}, {20.0f, 14.0f}}),
    test_support::CaseName{});

TEST(RoomRandomPos, AlwaysLandsInsideFromAnyPointInside) {
    ManagerWorld w;
    // The fixed seed makes a failure repeatable, and the scoped source replaces the world's
    // scripted one until the test ends.
    rt::GeneratorSource draws(20240611);
    rt::Random::ScopedSource scope(draws);
    // The sizes run from a small room, where points are put on the edge, to a large one, where the
    // jitter often stays inside.
    for (int inner : {6, 10, 16, 30}) {
        w.dungeon->realRoomSize = {inner, inner};
        w.dungeon->roomSize = {w.dungeon->realRoomSize.x + 8, w.dungeon->realRoomSize.y + 6};
        // Read after the sizes are set, because the area is worked out from them.
        const rt::Vec2 lo = w.dungeon->GetRoomAreaMinPos(kRoom);
        const rt::Vec2 hi = w.dungeon->GetRoomAreaMaxPos(kRoom);
        // Eleven steps per axis include both edges: 0 stands on the low one and 10 on the high
        // one. With five tries at each point this makes 605 checks per size.
        for (int i = 0; i <= 10; ++i) {
            for (int j = 0; j <= 10; ++j) {
                const rt::Vec2 stand{lo.x + (hi.x - lo.x) * static_cast<float>(i) / 10.0f,
                                     lo.y + (hi.y - lo.y) * static_cast<float>(j) / 10.0f};
                for (int k = 0; k < 5; ++k) {
                    const rt::Vec2 p = w.manager->GetRoomRandomPos(kRoom, stand);
                    // The bounds are inclusive because a small room may place the point exactly on
                    // its edge.
                    ASSERT_TRUE(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y)
                        << "inner " << inner << " from (" << stand.x << ", " << stand.y << ") to (" << p.x << ", "
                        << p.y << ")";
                }
            }
        }
    }
}

TEST(RoomRandomPos, IsTheOriginForARoomWithoutAList) {
    ManagerWorld w;
    EXPECT_EQ(w.manager->GetRoomRandomPos({9, 9}, {30.0f, 30.0f}), (rt::Vec2{}));
    // Nothing was queued, so a single draw would be counted here. The method must give up before
    // it touches the random source, or later draws would shift.
    EXPECT_EQ(w.w.random.exhaustedDraws(), 0u) << "no draw";
}

// ---------------------------------------------------------------------------------------------
// Refill

TEST(RespawnMonsters, RefillsEveryOrdinaryRoomAwayFromThePlayer) {
    ManagerWorld w;
    RegisterMonsterTemplates();
    // Together these make the target of 8 per room, and 8 - 2 = 6 is the limit below which a room
    // that still has monsters is topped up.
    w.manager->normalMonNumInRoom = 6;
    w.manager->specialMonNumInRoom = 2;
    w.w.player->SetRoomPos({1, 1});
    // Every unscripted draw is 0.5: a = 0, normal kind 1, special kind 3, and the share draw
    // 0.5 < 6 / 8 picks a normal monster.
    auto fill = [&](rt::Vec2i room, int n) {
        // Uses Make and not MakeInPool, so the old monsters are in the room lists but not in the
        // pools; the pool sizes checked at the end therefore count new objects alone.
        for (int i = 0; i < n; ++i) w.Place(w.Make("Old" + std::to_string(room.x) + std::to_string(room.y) + "_" +
                                                   std::to_string(i)),
                                            room);
    };
    fill({2, 0}, 5);  // 4 or more but below N' + S' - 2: topped up to N' + S' + a
    fill({1, 2}, 6);  // not below N' + S' - 2: left alone

    w.manager->RespawnMonsters();

    // The rooms left at 0 are the entry (0, 1), the player's room (1, 1) and the boss room (2, 2).
    // The treasure room (2, 0) is refilled like an ordinary one, from 5 to 8.
    const std::map<std::pair<int, int>, int> want = {{{0, 0}, 8}, {{1, 0}, 8}, {{2, 0}, 8}, {{0, 1}, 0}, {{1, 1}, 0},
                                                     {{2, 1}, 8}, {{0, 2}, 8}, {{1, 2}, 6}, {{2, 2}, 0}};
    for (const auto& [room, n] : want)
        EXPECT_EQ(w.manager->GetNowAmountMonsterNum({room.first, room.second}), n) << room.first << "," << room.second;
    const auto& fresh = w.manager->monstersInRoom->at({0, 0});
    int special = 0;
    // A kind above 0 in the model marks a special monster here, which is separate from the pool
    // index.
    for (const auto& r : fresh) special += r->getComponent<MonsterInfo>()->monType > 0 ? 1 : 0;
    EXPECT_EQ(special, 2) << "S' special monsters in a refilled room";
    // The four rooms that were empty get 6 normal monsters each, and the top-up of room (2, 0)
    // adds 3 more, since its share draw picks normal each time: 27 in all.
    EXPECT_EQ(w.manager->towerMonsters->at(1).size(), 4u * 6u + 3u) << "new objects of the drawn normal kind";
    EXPECT_EQ(w.manager->towerMonsters->at(3).size(), 4u * 2u) << "new objects of the drawn special kind";
    EXPECT_TRUE(w.manager->bossMonstersDict.empty());
    // Four refilled rooms, the topped-up one and the untouched one: 32 + 8 + 6 = 46. The old
    // monsters count too, because Place registered them and left them active.
    EXPECT_EQ(w.manager->GetActiveMonsterCount(), 4 * 8 + 8 + 6);
}

}  // namespace
}  // namespace game::test
