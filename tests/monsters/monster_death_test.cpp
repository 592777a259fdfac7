// A monster's death: the death timeline on the game clock (registries, room list, clear
// condition, "KilledMonster", the report to the manager once), the rewards and the values fixed
// per death, a type-4 monster that pays nothing, the drop point kept in the room, where loot goes
// and the slime-dungeon kill record.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/portal_ui.h"
#include "effects/drop_item_info.h"
#include "items/inventory_manager.h"
#include "monster_test_world.h"
#include "monsters/monster_death_drops.h"
#include "monsters/monster_loot.h"
#include "monsters/monster_manager.h"
#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"
#include "progression/quest_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::MonsterWorld;
using Lines = std::vector<std::string>;
using rt::Vec2;

// Room (1, 0) of 16 x 16 rooms: its area runs from (28, 2) to (42, 16).
constexpr rt::Vec2i kRoom{1, 0};
// The middle of that area, (28 + 42) / 2 and (2 + 16) / 2. A drop is rolled at most one unit away
// on each axis, so from here it needs no correction at the walls.
constexpr Vec2 kInRoom{35.0f, 9.0f};

// Reads the stored count, which lags behind the kills of an open rt::SaveScope;
// MonsterInfo::KilledMonsterTotal() includes those already. A key that was never written reads as
// 0.
int KilledMonster() { return rt::SecurePrefs::getInt(MonsterInfo::KilledMonsterKey, 0); }

// The monster scene with the monster manager (one listed room), the floor builder it reads the
// room's area from, the quest manager and the bag on "GameManager", and "Effects".
class DeathScene {
public:
    DeathScene() {
        rt::GameObject* gm = mw.w.gameManager;
        mw.w.scene.createObject("Effects");
        dungeon = gm->addComponent<DungeonGenerationSystem>();
        // The drop point bounds tested further down span this size: 27.5 to 43.5 and 1.5 to 17.5
        // are 16 units each.
        dungeon->realRoomSize = {16, 16};
        dungeon->roomSize = {24, 22};
        manager = gm->addComponent<MonsterManager>();
        gm->addComponent<QuestManager>();
        bag = gm->addComponent<InventoryManager>();
        // The map has to exist and hold an entry for kRoom before List() is used, since at() does
        // not create one. Rooms other than kRoom stay unlisted, which the last DropPoint case
        // relies on.
        manager->monstersInRoom.emplace();
        (*manager->monstersInRoom)[kRoom];
    }

    // A monster of that type set up for stage level 10 and placed in the room as the manager's
    // spawning places it: listed, counted for the clear condition, registered.
    template <class Info = MonsterInfo>
    Info& Place(int monType = 0, Vec2 at = kInRoom) {
        Info& m = *mw.AddMonster<Info>(monType, 100, at);
        Replace(m);
        return m;
    }
    // Serves both the first placing and a second life. It appends to the room's list without
    // looking for an earlier entry, so a monster may be placed again only after it has been
    // unlisted, as in the timeline that disables it at frame 30 and replaces it at frame 42.
    void Replace(MonsterInfo& m) {
        m.gameObject().setActive(true);
        mw.SetUp(m, 10, 0);
        m.SetRoom(kRoom.x, kRoom.y);
        m.SetClearConditionMon();
        List().emplace_back(&m.gameObject());
        // Adds this monster to the number still to be killed: one Place() leaves
        // clearConditionMonNum at 1, and its death brings it back to 0.
        mw.w.stage->UpTargetClearCondition(0, 1);
        manager->RegisterMonster(&m.gameObject(), false);
    }

    MonsterManager::ObjectList& List() { return manager->monstersInRoom->at(kRoom); }
    bool Listed(const MonsterInfo& m) {
        for (const auto& r : List())
            if (r.get() == &m.gameObject()) return true;
        return false;
    }
    // The registry is keyed by instance id and is separate from the room's list. A normal death
    // leaves the registry at once but the list only a second later, so the two are watched
    // separately.
    bool Registered(const MonsterInfo& m) const {
        return manager->GetAllMonstersDict().contains(m.gameObject().instanceId());
    }

    MonsterWorld mw;
    DungeonGenerationSystem* dungeon = nullptr;
    MonsterManager* manager = nullptr;
    InventoryManager* bag = nullptr;
};

// What a death changes, one line per change with the game time since the kill.
class DeathWatch {
public:
    // Takes the first snapshot and the start time, so it must be made after the monster is placed
    // and before the blow; otherwise the changes of the kill itself would be missing from the
    // lines.
    DeathWatch(DeathScene& s, MonsterInfo& m) : s(s), m(m), start(rt::Time::time()) { Read(last); }

    // Compares the present state with the previous snapshot. A change that is undone between two
    // calls leaves no line, so the tests call this after every frame.
    void Note() {
        State now;
        Read(now);
        const auto line = [&](const std::string& what) {
            char t[16];
            // One decimal is enough to name the frames used here: at 60 frames a second frame 30
            // reads 0.5 and frame 42 reads 0.7.
            std::snprintf(t, sizeof t, "%.1f ", static_cast<double>(rt::Time::time() - start));
            lines.push_back(t + what);
        };
        // Changes found by the same call are written in the order of these checks, not in the
        // order they happened. The expected lines must follow it: registry, list, active, clear
        // condition, KilledMonster.
        if (now.registered != last.registered) line(now.registered ? "registered" : "unregistered");
        if (now.listed != last.listed) line(now.listed ? "listed" : "unlisted");
        if (now.active != last.active) line(now.active ? "active" : "inactive");
        if (now.clearLeft != last.clearLeft) line("clear condition left " + std::to_string(now.clearLeft));
        if (now.killed != last.killed) line("KilledMonster " + std::to_string(now.killed));
        last = now;
    }

    Lines lines;

private:
    struct State {
        bool registered, listed, active;
        int clearLeft, killed;
    };
    void Read(State& st) {
        // The values are assigned by position, so they must stay in the order in which State
        // declares its fields.
        st = {s.Registered(m), s.Listed(m), m.gameObject().activeSelf(), s.mw.w.stage->clearConditionMonNum,
              KilledMonster()};
    }

    DeathScene& s;
    MonsterInfo& m;
    float start;
    State last{};
};

struct TimelineCase {
    const char* name;
    // Called right after the killing blow (frame 0) and after each of the 120 frames that follow.
    std::function<void(DeathScene&, MonsterInfo&, int frame)> during;
    Lines expected;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the bytes of the struct.
void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

class DeathTimeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(DeathTimeline, CountsOnceAndIsReportedOnce) {
    const TimelineCase& c = GetParam();
    DeathScene s;
    MonsterInfo& m = s.Place();
    ASSERT_EQ(s.mw.w.stage->clearConditionMonNum, 1);
    DeathWatch watch(s, m);
    // Twice the full health, so that the damage spread cannot leave the monster alive.
    MonsterWorld::PlayerHit(m, 2 * m.maxHP.toInt64Saturated());
    // Runs before the first Note(), so whatever a case does at frame 0 falls into the same
    // snapshot as the blow and any extra count would show at 0.0.
    c.during(s, m, 0);
    watch.Note();
    // 120 frames are two seconds, twice the wait before the monster is unlisted, so a second
    // report arriving late would still add a line.
    for (int frame = 1; frame <= 120; ++frame) {
        s.mw.Frames(1);
        c.during(s, m, frame);
        watch.Note();
    }
    EXPECT_EQ(watch.lines, c.expected);
}

const Lines kDeathStart{"0.0 unregistered", "0.0 clear condition left 0", "0.0 KilledMonster 1"};
// Every timeline opens with the three changes of the blow itself; a case lists only what comes
// after them.
Lines Then(Lines more) {
    Lines all = kDeathStart;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeathTimeline,
    ::testing::Values(
        TimelineCase{"normal death", [](DeathScene&, MonsterInfo&, int) {}, Then({"1.0 unlisted", "1.0 inactive"})},
        TimelineCase{"disabled in the wait, then placed again",
                     [](DeathScene& s, MonsterInfo& m, int frame) {
                         // Disabling cuts the wait short and the monster is unlisted at 0.5
                         // instead of 1.0. It is placed again at 0.7, before the first wait would
                         // have ended. That no line follows at 1.0 shows that the old wait does
                         // not take the second life out of the room.
                         if (frame == 30) m.gameObject().setActive(false);
                         if (frame == 42) s.Replace(m);
                     },
                     Then({"0.5 unlisted", "0.5 inactive", "0.7 registered", "0.7 listed", "0.7 active",
                           "0.7 clear condition left 1"})},
        TimelineCase{"stage end mid-death",
                     [](DeathScene& s, MonsterInfo& m, int frame) {
                         if (frame != 30) return;
                         // Must be set before the monster is disabled. With it the disabling no
                         // longer unlists the monster: the expected lines hold only "inactive",
                         // where the case above also has "unlisted".
                         s.manager->isEndingStage = true;
                         m.gameObject().setActive(false);
                     },
                     Then({"0.5 inactive"})},
        TimelineCase{"second DeadMonster in one life",
                     [](DeathScene&, MonsterInfo& m, int frame) {
                         // One repeat falls in the frame of the death and one halfway through the
                         // wait. Neither may count a second kill, and the one at frame 30 may not
                         // restart the wait, or the monster would be unlisted at 1.5 instead of
                         // 1.0.
                         if (frame == 0 || frame == 30) m.DeadMonster();
                     },
                     Then({"1.0 unlisted", "1.0 inactive"})}),
    test_support::CaseName{});

// The kills of one save commit (one blow that kills several, one frame) are added to
// "KilledMonster" together when the commit is made: the store is written once, readers of the
// count see the kills at once, and what the commit writes holds them.
struct KillCountCase {
    const char* name;
    std::optional<std::int32_t> stored;  // none: no count stored yet
    int kills;
    std::int32_t total;
};
void PrintTo(const KillCountCase& c, std::ostream* os) { *os << c.name; }

class KillsOfOneCommit : public ::testing::TestWithParam<KillCountCase> {};

TEST_P(KillsOfOneCommit, AreAddedTogetherAtTheCommit) {
    const KillCountCase& c = GetParam();
    DeathScene s;
    // Left unwritten when the case has no value, so that "first kills" meets a missing key and not
    // a stored 0.
    if (c.stored) rt::SecurePrefs::setInt(MonsterInfo::KilledMonsterKey, *c.stored);
    std::vector<MonsterInfo*> monsters;
    for (int i = 0; i < c.kills; ++i) monsters.push_back(&s.Place(0, kInRoom + Vec2{0.1f * static_cast<float>(i), 0.0f}));
    {
        // The commit is made when this scope closes, so the checks inside the braces still see the
        // old store while the one after them sees the total.
        rt::SaveScope blow;
        for (MonsterInfo* m : monsters) MonsterWorld::PlayerHit(*m, 2 * m->maxHP.toInt64Saturated());
        EXPECT_EQ(KilledMonster(), c.stored.value_or(0)) << "the store is written at the commit";
        EXPECT_EQ(s.mw.w.stage->clearConditionMonNum, 0) << "the floor counts every kill at once";
    }
    EXPECT_EQ(KilledMonster(), c.total);
    {
        rt::SaveScope next;
        MonsterInfo& last = s.Place(0, kInRoom + Vec2{0.0f, 1.0f});
        MonsterWorld::PlayerHit(last, 2 * last.maxHP.toInt64Saturated());
        // Read inside the open scope, before the extra kill is stored. At INT32_MAX the
        // expectation stays where it is, as adding 1 would overflow a signed int.
        EXPECT_EQ(MonsterInfo::KilledMonsterTotal(), c.total < INT32_MAX ? c.total + 1 : c.total)
            << "a reader of the count sees the kill before the commit";
    }
    // What was committed is what a new start of the game reads.
    const std::int32_t committed = KilledMonster();
    // The folder is asked for while the store is still open. Closing and opening it again makes
    // the next read come from what was written and not from values held in memory.
    const auto folder = rt::SecurePrefs::store().folder();
    rt::SecurePrefs::close();
    rt::SecurePrefs::open(folder);
    EXPECT_EQ(KilledMonster(), committed);
}

// With -7 stored, three kills give 3 and not -4. From INT32_MAX - 1 three kills would pass the
// largest int by two, so the sum is held there instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Table, KillsOfOneCommit,
    ::testing::Values(KillCountCase{"first kills", std::nullopt, 3, 3},
                      KillCountCase{"added to the stored count", 120, 4, 124},
                      KillCountCase{"a negative stored count starts from zero", -7, 3, 3},
                      KillCountCase{"stops at the largest int", INT32_MAX - 1, 3, INT32_MAX},
                      KillCountCase{"stays at the largest int", INT32_MAX, 2, INT32_MAX}),
    test_support::CaseName{});

TEST(MonsterDeath, ASecondDeadMonsterPaysNothingMore) {
    DeathScene s;
    MonsterInfo& m = s.Place();
    // A monster without gold would make the ball count below say nothing about a second payment.
    ASSERT_GT(m.haveGolds, rt::BigInt(0));
    m.DeadMonster();
    m.DeadMonster();
    EXPECT_EQ(s.mw.w.effects->aliveBallNum, 1) << "one gold ball";
    EXPECT_EQ(s.mw.w.effects->deathMonEffects.pool.activeCount(), 1u);
}

// Records the boss hook's arguments.
struct HookedMonster : MonsterInfo {
    void DropAdditionalBossReward(int itemLevel, float dropMultiplier) override {
        // std::to_string writes a float with six decimals, so 1.4 becomes "1.400000" and its first
        // three characters are "1.4". This suits multipliers with one digit before the point.
        hooks.push_back(std::to_string(itemLevel) + " x" + std::to_string(dropMultiplier).substr(0, 3));
    }
    Lines hooks;
};

TEST(MonsterDeath, TypeFourPaysNothingButStillCounts) {
    DeathScene s;
    auto& m = s.Place<HookedMonster>(4);
    // The earlier count is kept so that only the number shown by the killing hit is compared.
    const int numbersBefore = s.mw.w.numbers->numberCount;
    const rt::BigInt exps = s.mw.w.player->GetNowExp();
    m.TakenDamage(m.maxHP * rt::BigInt(10), {}, true, false, nullptr, PlayerDamageElement::Fire);
    ASSERT_FALSE(m.IsAlive());
    EXPECT_EQ(s.mw.w.numbers->numberCount, numbersBefore + 1) << "its number shows";
    EXPECT_TRUE(m.hooks.empty()) << "no loot: the boss hook and the tables do not run";
    EXPECT_EQ(s.mw.w.effects->aliveBallNum, 0);
    EXPECT_EQ(s.mw.w.stage->clearConditionMonNum, 0) << "the clear condition still counts";
    EXPECT_EQ(KilledMonster(), 1);
    EXPECT_EQ(s.mw.w.effects->deathMonEffects.pool.activeCount(), 1u) << "the death effect shows";
    // Gold is credited only when its ball arrives, so the purse is read after two seconds; a
    // payment that was merely late would be seen by then.
    s.mw.RunSeconds(2.0f);
    EXPECT_EQ(s.mw.w.player->GetHaveGolds(), rt::BigInt(0));
    EXPECT_EQ(s.mw.w.player->GetHaveZirls(), 0);
    EXPECT_EQ(s.mw.w.player->GetNowExp(), exps);
    EXPECT_EQ(s.mw.w.effects->GetActiveDropItemCount(), 0);
}

struct RewardCase {
    const char* name;
    double itemLevelRoll;  // a unit draw: the roll in [0, 100) is 100 x this
    int levelOffset;       // the item level is GetDropItemLevel(level + this)
    bool santaKnight;      // owned besides a new player's costumes
    const char* multiplier;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class DeathRewards : public ::testing::TestWithParam<RewardCase> {};

TEST_P(DeathRewards, GoldFliesExperienceAtOnceAndTheHookGetsTheItemLevelAndMultiplier) {
    const RewardCase& c = GetParam();
    DeathScene s;
    auto& m = s.Place<HookedMonster>(0);
    // Copied before the death, to be compared with the purse once the ball has landed.
    const rt::BigInt gold = m.haveGolds;
    ASSERT_GT(gold, rt::BigInt(0));
    const rt::BigInt exps = s.mw.w.player->GetNowExp();
    s.mw.w.shop->haveSantaKnight = c.santaKnight;
    // The gold ball is launched first and draws its throw (two jitters and the strength).
    for (int i = 0; i < 3; ++i) s.mw.w.random.pushUnit(0.5);
    // The pushed draws are used up in order. This one must stay fourth, after the three of the
    // gold ball; one draw more or fewer before it would hand the item level a 0.5, a roll of 50,
    // instead of the case's value.
    s.mw.w.random.pushUnit(c.itemLevelRoll);
    m.DeadMonster();
    EXPECT_EQ(m.hooks,
              (Lines{std::to_string(MonsterInfo::GetDropItemLevel(m.level + c.levelOffset)) + " x" + c.multiplier}));
    EXPECT_EQ(s.mw.w.player->GetNowExp(), exps + m.haveExps) << "experience at once";
    EXPECT_EQ(s.mw.w.player->GetHaveGolds(), rt::BigInt(0)) << "gold only when its ball arrives";
    s.mw.RunSeconds(2.0f);
    EXPECT_EQ(s.mw.w.player->GetHaveGolds(), gold);
}

// 0.79 and 0.80 become rolls of 79 and 80 and stand on either side of the switch: below 80 the
// item level is taken from the monster's level minus 1, from 80 on from the level itself.
INSTANTIATE_TEST_SUITE_P(Table, DeathRewards,
                         // A new player's costumes give 1.4; the Santa knight's adds 0.1.
                         ::testing::Values(RewardCase{"roll 79 takes the level below", 0.79, -1, false, "1.4"},
                                           RewardCase{"roll 80 takes the own level", 0.80, 0, false, "1.4"},
                                           RewardCase{"the owned Santa knight raises the multiplier", 0.80, 0, true,
                                                      "1.5"}),
                         test_support::CaseName{});

struct RollCase {
    const char* name;
    std::function<void(DeathScene&)> stage;
    LootRoll expected;
};
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

// Fills only the fields that follow from the stage, the equipment and the bag. The rest depend on
// the monster or on the arguments of MakeLootRoll, and the test compares them directly.
LootRoll DeathRoll(int d, bool otherWorld, bool otherWay, int otherType, int otherDifficult, int floor, int lastFloor,
              int weaponNum, bool emblem) {
    LootRoll r;
    r.d = d;
    r.inOtherWorld = otherWorld;
    r.inOtherWay = otherWay;
    r.otherWorldType = otherType;
    r.otherWorldDifficult = otherDifficult;
    r.towerFloor = floor;
    r.towerLastFloor = lastFloor;
    r.weaponNum = weaponNum;
    r.hasSwordEmblem = emblem;
    return r;
}

class DeathLootRoll : public ::testing::TestWithParam<RollCase> {};

TEST_P(DeathLootRoll, TakesTheMonsterStageEquipmentAndBag) {
    const RollCase& c = GetParam();
    DeathScene s;
    // The stage is prepared before the monster is made and set up, so both its setup and the roll
    // see the case's world.
    c.stage(s);
    MonsterInfo& m = *s.mw.AddMonster(2);
    m.monTower = 4;
    m.SetMonster(true, true);
    // 2.5 and 77 are arbitrary values that must come out unchanged in m and v.
    const LootRoll r = m.MakeLootRoll(2.5f, 77);
    EXPECT_EQ(r.monType, 2);
    EXPECT_EQ(r.monTower, 4);
    EXPECT_TRUE(r.elite);
    EXPECT_EQ(r.difficultItem, m.difficultItem);
    EXPECT_FLOAT_EQ(r.m, 2.5f);
    EXPECT_EQ(r.v, 77);
    EXPECT_EQ(r.towerType, m.nowTowerStatus.type);
    EXPECT_EQ(r.towerDifficult, m.nowTowerStatus.difficult);
    EXPECT_EQ(r.p, MonsterLoot::PotionTier(m.nowTowerStatus.difficult, m.nowTowerStatus.type));
    const LootRoll& e = c.expected;
    EXPECT_EQ(r.d, e.d);
    EXPECT_EQ(r.inOtherWorld, e.inOtherWorld);
    EXPECT_EQ(r.inOtherWay, e.inOtherWay);
    EXPECT_EQ(r.otherWorldType, e.otherWorldType);
    EXPECT_EQ(r.otherWorldDifficult, e.otherWorldDifficult);
    EXPECT_EQ(r.towerFloor, e.towerFloor);
    EXPECT_EQ(r.towerLastFloor, e.towerLastFloor);
    EXPECT_EQ(r.weaponNum, e.weaponNum);
    EXPECT_EQ(r.hasSwordEmblem, e.hasSwordEmblem);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeathLootRoll,
    ::testing::Values(
        RollCase{"tower floor",
                 [](DeathScene& s) { s.mw.w.stage->tower = {8, 6, 1}; },
                 DeathRoll(1, false, false, -1, 0, 6, 7, 2, false)},
        RollCase{"other way with three weapon slots and an emblem in the bag",
                 [](DeathScene& s) {
                     // The third number is 0 here and 2 in the other world's status below. The
                     // expected d is 2, so inside the other world it is not taken from the tower,
                     // as it is in the first case.
                     s.mw.w.stage->tower = {3, 2, 0};
                     s.mw.w.stage->nowStatusInOtherWorld = true;
                     s.mw.w.stage->other = {static_cast<int>(StageManager::OtherWorldType::OtherWay), 1, 2};
                     s.mw.w.equipment->weaponNum = 3;
                     ItemInfo emblem;
                     emblem.SettingItem(1, ItemInfo::Item::SwordEmblem, 1);
                     // ASSERT_TRUE may be used because the lambda returns nothing. On failure it
                     // leaves only the lambda; the test goes on and then also fails on
                     // hasSwordEmblem.
                     ASSERT_TRUE(s.bag->GetItem(emblem, true));
                 },
                 DeathRoll(2, true, true, 5, 2, 2, 5, 3, true)}),
    test_support::CaseName{});

struct DropPointCase {
    const char* name;
    Vec2 monster;
    float rollX, rollY;  // in [-1, 1]
    Vec2 expected;
    rt::Vec2i room = kRoom;
};
void PrintTo(const DropPointCase& c, std::ostream* os) { *os << c.name; }

class DropPoint : public ::testing::TestWithParam<DropPointCase> {};

// The room's bounds are 27.5 to 43.5 across and 1.5 to 17.5 up.
TEST_P(DropPoint, StaysInTheRoom) {
    const DropPointCase& c = GetParam();
    DeathScene s;
    MonsterInfo& m = *s.mw.AddMonster(0, 100, c.monster);
    m.SetRoom(c.room.x, c.room.y);
    // Turns a roll in [-1, 1] into the unit draw that produces it: -1 becomes 0, 0 becomes 0.5 and
    // 0.5 becomes 0.75. The draw for x comes before the one for y.
    s.mw.w.random.pushUnit((c.rollX + 1.0) / 2.0).pushUnit((c.rollY + 1.0) / 2.0);
    const Vec2 at = m.RandomItemDropPosition();
    EXPECT_FLOAT_EQ(at.x, c.expected.x);
    EXPECT_FLOAT_EQ(at.y, c.expected.y);
}

// A point up to 2 units outside is mirrored at the bound, one farther out is put on it, and each
// axis is treated by itself. From 27 a roll of -1 gives 26, which is 1.5 left of 27.5 and lands at
// 29. From 25 it gives 24, which is 3.5 outside and lands at 27.5.
INSTANTIATE_TEST_SUITE_P(
    Table, DropPoint,
    ::testing::Values(DropPointCase{"inside", {35.0f, 9.0f}, 0.5f, -0.25f, {35.5f, 8.75f}},
                      DropPointCase{"left by 1.5 mirrored", {27.0f, 9.0f}, -1.0f, 0.0f, {29.0f, 9.0f}},
                      DropPointCase{"left by exactly 2 mirrored", {26.5f, 9.0f}, -1.0f, 0.0f, {29.5f, 9.0f}},
                      DropPointCase{"left by 3.5 on the bound", {25.0f, 9.0f}, -1.0f, 0.0f, {27.5f, 9.0f}},
                      DropPointCase{"top by 1.5 mirrored", {35.0f, 18.5f}, 0.0f, 0.5f, {35.0f, 16.0f}},
                      DropPointCase{"top by 3.5 on the bound", {35.0f, 20.0f}, 0.0f, 1.0f, {35.0f, 17.5f}},
                      DropPointCase{"right and bottom each mirrored", {44.0f, 1.0f}, 0.5f, -0.5f, {42.5f, 2.5f}},
                      DropPointCase{"right by 2.5 on the bound, bottom inside",
                                    {45.0f, 3.0f}, 1.0f, -1.0f, {43.5f, 2.0f}},
                      DropPointCase{"a room the manager does not list keeps the rolled point",
                                    {25.0f, 9.0f}, -1.0f, 0.0f, {24.0f, 9.0f}, {5, 5}}),
    test_support::CaseName{});

TEST(MonsterDeath, LootLandsAtTheDropPointInTheRoomAndRaisesThePanelFlag) {
    DeathScene s;
    MonsterInfo& m = s.Place(0, {27.0f, 9.0f});
    MonsterDeathDrops drops(m);
    // The rolled point is (26, 9), and the mirrored one (29, 9), so the drop is shown to pass
    // through the same correction as RandomItemDropPosition().
    s.mw.w.random.pushUnit(0.0).pushUnit(0.5);  // x roll -1: 1.5 beyond the left bound
    drops.DropItem(static_cast<int>(ItemInfo::Item::ReinforceStone), 1, 2);
    ASSERT_EQ(s.mw.w.effects->GetActiveDropItemCount(), 1);
    const DropItemInfo* drop = s.mw.w.effects->inUseDropItems.back()->getComponent<DropItemInfo>();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->roomPos, kRoom);
    EXPECT_EQ(drop->transform().position(), (Vec2{29.0f, 9.0f}));
    EXPECT_EQ(drop->GetItemInfo().id(), static_cast<int>(ItemInfo::Item::ReinforceStone));
    EXPECT_FALSE(drop->IsDungeonReward());

    // The flag is static, so it is read before the call as well: the drop alone must leave it off,
    // and the true that follows comes from ThisDropItemPanelOn().
    EXPECT_FALSE(PortalUI::thisDropItemPanelOn);
    drops.ThisDropItemPanelOn();
    EXPECT_TRUE(PortalUI::thisDropItemPanelOn);
}

struct SlimeCase {
    const char* name;
    bool inOtherWorld;
    int otherType;
    int counted;
};
void PrintTo(const SlimeCase& c, std::ostream* os) { *os << c.name; }

class SlimeKill : public ::testing::TestWithParam<SlimeCase> {};

TEST_P(SlimeKill, CountsOnlyInsideASlimeWorld) {
    const SlimeCase& c = GetParam();
    DeathScene s;
    s.mw.w.stage->nowStatusInOtherWorld = c.inOtherWorld;
    s.mw.w.stage->other = {c.otherType, 1, 0};
    MonsterInfo& m = s.Place();
    m.itemDrop = false;  // the record comes before and without the rewards
    m.DeadMonster();
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_SlimeKilled", 0), c.counted);
}

// Types 11 and 20 are the two ends of the range that counts, and 10 lies just below it. The first
// row has a matching type but is not inside the other world, so the type alone is not enough.
INSTANTIATE_TEST_SUITE_P(Table, SlimeKill,
                         ::testing::Values(SlimeCase{"tower floor", false, 11, 0},
                                           SlimeCase{"first slime world", true, 11, 1},
                                           SlimeCase{"last slime world", true, 20, 1},
                                           SlimeCase{"other world 10", true, 10, 0},
                                           SlimeCase{"other way", true, 5, 0}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
