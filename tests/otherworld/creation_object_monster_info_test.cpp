// The shield sources of a ticket world on the game clock, with a recording stand-in for the
// monster manager: the watch and summon timeline, the special roll, the room cap, the death's
// steps and the charge it breaks, the death cut short, and the stage change.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "../monsters/monster_test_world.h"
#include "otherworld/creation_object_monster_info.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "platform/physics/collider2d.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Turns each outgoing call into a line of text, so one list shows both what was called and in
// which order. Room calls end in " @x,y", as in "normal @1,1", while unregister has no room. The
// position of a normal monster is not recorded.
class RecordingCalls : public ShieldSourceCalls {
public:
    int RoomMonsterCount(rt::Vec2i) override { return roomCount; }
    void CallMonster(rt::Vec2i room, rt::Vec2, bool special) override {
        Add(special ? "special" : "normal", room);
        ++monsters;
    }
    void CallBoss(rt::Vec2i room, rt::Vec2 pos) override {
        char buf[64];
        std::snprintf(buf, sizeof buf, "boss %.2f,%.2f", pos.x, pos.y);
        Add(buf, room);
        ++bosses;
    }
    void Unregister(rt::GameObject&) override { lines.push_back("unregister"); }
    void LeaveRoom(rt::Vec2i room, rt::GameObject&) override { Add("leave", room); }
    // Answers from the flag below, which a test can change in the middle of a death.
    bool StageEnding() override { return ending; }

    void Add(const std::string& what, rt::Vec2i room) {
        lines.push_back(what + " @" + std::to_string(room.x) + "," + std::to_string(room.y));
    }
    // Well under the cap of 300, so the room count stops nothing unless a test raises it.
    int roomCount = 10;
    bool ending = false;
    int monsters = 0;
    int bosses = 0;
    std::vector<std::string> lines;
};

class ShieldSources : public ::testing::Test {
protected:
    void SetUp() override {
        // The same room that AddSource gives its sources. Tests that want no summons move the
        // player to another room instead of stopping the source.
        w.w.player->SetRoomPos({1, 1});
        boss = w.AddMonster<OtherWorldBossMonsterInfo>(200, 1'000'000, {0.0f, 6.0f});
        OtherWorldBossMonsterInfo::BuildShieldParts(boss->gameObject());
        // Four charges, matching the marks Eff0 to Eff3 that Mark looks up.
        boss->SetShield(4);
    }

    CreationObjectMonsterInfo& AddSource(rt::Vec2 at = {3.0f, 0.0f}, float k = 1.0f) {
        rt::Scene& scene = w.w.scene;
        // The batch holds the object back until its parts are complete, so its components start
        // together and not one by one while it is still half built.
        scene.beginBatch();
        rt::GameObject* obj = scene.createObject("Source" + std::to_string(sources.size()), w.w.monsters);
        obj->transform().setPosition(at);
        BuildShieldSource(*obj, 0);
        scene.endBatch();
        auto* info = obj->getComponent<CreationObjectMonsterInfo>();
        info->calls = &calls;
        info->SetTargetMonsterInfo(boss);
        info->SetRoom(1, 1);
        info->stagePositionOverride = MonsterInfo::StagePosition{1, 0, 0, true};
        info->SetMonster(false, false);
        // Written after SetMonster, so these values replace the health it may have set. At 100,
        // the 1000 damage of Kill is fatal and small hits leave the source alive.
        info->maxHP = info->curHP = 100;
        // The factor that stretches the summon timeline. It is set before any time has run, so it
        // holds from the first watch on.
        obj->getComponent<CreationObjectMonsterAction>()->aniSpeedFixValue = k;
        sources.push_back(info);
        return *info;
    }
    static void Kill(MonsterInfo& m) { MonsterWorld::PlayerHit(m, 1000); }
    // Valid for 0 to 3. The circle and the mark are used without a null check, so the shield parts
    // must have been built, as SetUp does.
    bool Mark(int i) {
        return boss->gameObject().find(OtherWorldBossMonsterInfo::kShieldCircleName)->find("Eff" + std::to_string(i))->activeSelf();
    }

    MonsterWorld w;
    RecordingCalls calls;
    OtherWorldBossMonsterInfo* boss = nullptr;
    std::vector<CreationObjectMonsterInfo*> sources;
};

// ---------------------------------------------------------------- watching and summoning

struct WatchCase {
    const char* name;
    rt::Vec2 at;        // where the source stands (the player stands at the origin)
    rt::Vec2i room;     // the source's room (the player's is 1,1)
    float k;            // aniSpeedFixValue
    int roomCount;      // monsters the room lists
    float seconds;
    int summons;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in a failure,
// in place of the raw bytes of the struct.
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

class ShieldSourceWatch : public ShieldSources, public ::testing::WithParamInterface<WatchCase> {};

// The factor k stretches the summon and the rest but not the watch. For k = 2 the first summon
// falls at 0.05 + 2 x 0.16 = 0.37 s, and 2 x 1.76 = 3.52 s rounds up to a 4 s period, which leaves
// room for three summons in ten seconds.
TEST_P(ShieldSourceWatch, SummonsOnlyForANearPlayerInItsRoom) {
    const WatchCase& c = GetParam();
    CreationObjectMonsterInfo& s = AddSource(c.at, c.k);
    // Overrides the room 1,1 that AddSource gave, before the first watch takes place.
    s.SetRoom(c.room.x, c.room.y);
    calls.roomCount = c.roomCount;
    w.RunSeconds(c.seconds);
    EXPECT_EQ(calls.monsters, c.summons);
}

// k = 1: the first summon 0.05 + 0.16 s in, then one per 1.76 s of summon and rest rounded up to
// the next 0.5 s watch: 0.21, 2.21, 4.21, 6.21, 8.21 s. k = 2: 0.37, 4.37, 8.37 s.
INSTANTIATE_TEST_SUITE_P(
    Table, ShieldSourceWatch,
    ::testing::Values(WatchCase{"k 1 summons five in ten seconds", {3.0f, 0.0f}, {1, 1}, 1.0f, 10, 10.0f, 5},
                      WatchCase{"the first summon comes at 0.21 s", {3.0f, 0.0f}, {1, 1}, 1.0f, 10, 0.25f, 1},
                      WatchCase{"not before", {3.0f, 0.0f}, {1, 1}, 1.0f, 10, 0.18f, 0},
                      WatchCase{"k 2 summons three in ten seconds", {3.0f, 0.0f}, {1, 1}, 2.0f, 10, 10.0f, 3},
                      WatchCase{"a player beyond the scan range calls nothing", {12.0f, 0.0f}, {1, 1}, 1.0f, 10, 10.0f, 0},
                      WatchCase{"a player in another room calls nothing", {3.0f, 0.0f}, {0, 1}, 1.0f, 10, 10.0f, 0},
                      WatchCase{"a room of 301 stops the summons", {3.0f, 0.0f}, {1, 1}, 1.0f, 301, 10.0f, 0},
                      WatchCase{"a room of 300 still summons", {3.0f, 0.0f}, {1, 1}, 1.0f, 300, 10.0f, 5}),
    test_support::CaseName{});

// An unhindered source summons at 4.21, 6.21 and 8.21 s. The cap is lifted at 5 s and the run ends
// at 7.5 s, so the one summon expected is the one at 6.21 s; those missed earlier are not made up
// for.
TEST_F(ShieldSources, SummonsResumeOnceTheRoomDropsTo300) {
    AddSource();
    calls.roomCount = 320;
    w.RunSeconds(5.0f);
    EXPECT_EQ(calls.monsters, 0);
    calls.roomCount = 300;
    w.RunSeconds(2.5f);
    EXPECT_EQ(calls.monsters, 1);
}

struct RollCase {
    const char* name;
    int roll;
    const char* call;
};
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class ShieldSourceRoll : public ShieldSources, public ::testing::WithParamInterface<RollCase> {};

TEST_P(ShieldSourceRoll, AboveEightyNineCallsASpecialMonster) {
    AddSource();
    // Queued before time runs, so the first whole number drawn is the special roll. The 0.25 s
    // then cover the summon at 0.21 s and no second one.
    w.w.random.pushInt(GetParam().roll);
    w.RunSeconds(0.25f);
    ASSERT_EQ(calls.lines.size(), 1u);
    EXPECT_EQ(calls.lines[0], std::string(GetParam().call) + " @1,1");
}

INSTANTIATE_TEST_SUITE_P(Table, ShieldSourceRoll,
                         ::testing::Values(RollCase{"roll 0 is normal", 0, "normal"},
                                           RollCase{"roll 89 is normal", 89, "normal"},
                                           RollCase{"roll 90 is special", 90, "special"},
                                           RollCase{"roll 99 is special", 99, "special"}),
                         test_support::CaseName{});

TEST_F(ShieldSources, FreezingAndPushingChangeNothing) {
    CreationObjectMonsterInfo& s = AddSource();
    // One point of damage keeps the source alive, while the hit also carries a strong sideways
    // push and a freeze. The five summons below are the same number as in the first row of the
    // watch table.
    s.TakenDamage(rt::BigInt(1), {900.0f, 0.0f}, false, true, nullptr, PlayerDamageElement::Normal);
    EXPECT_FALSE(s.GetFrozenStatus());
    EXPECT_EQ(s.transform().position(), (rt::Vec2{3.0f, 0.0f}));
    w.RunSeconds(10.0f);
    EXPECT_EQ(calls.monsters, 5) << "the timeline is that of an untouched source";
    EXPECT_EQ(s.transform().position(), (rt::Vec2{3.0f, 0.0f}));
}

// ---------------------------------------------------------------- death

TEST_F(ShieldSources, DeathCallsABossThenBreaksOneCharge) {
    // Placed at height 1, so that the lowering shows in the boss's position: 1 - 0.75 = 0.25.
    CreationObjectMonsterInfo& s = AddSource({3.0f, 1.0f});
    w.w.player->SetRoomPos({5, 5});  // no summons in the way
    Kill(s);
    // Unregistering happens within the killing hit itself, since no time has run yet.
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"unregister"}));
    // The two short runs bracket the 0.5 s mark: at 0.45 s there is no boss yet, at 0.55 s there
    // is one.
    w.RunSeconds(0.45f);
    EXPECT_EQ(calls.bosses, 0);
    w.RunSeconds(0.1f);
    EXPECT_EQ(calls.bosses, 1) << "0.5 s after the death";
    EXPECT_EQ(calls.lines.back(), "boss 3.00,0.25 @1,1") << "lowered by 0.75";
    EXPECT_FALSE(s.hitBoxCol->enabled());
    EXPECT_EQ(boss->shieldCount, 4);
    // Brings the time since the death to 1.05 s, by when the source has left its room, broken one
    // charge and switched itself off. With the count going from 4 to 3, mark 3 goes dark and mark
    // 2 stays lit.
    w.RunSeconds(0.5f);
    EXPECT_EQ(calls.lines.back(), "leave @1,1");
    EXPECT_EQ(boss->shieldCount, 3);
    EXPECT_FALSE(Mark(3));
    EXPECT_TRUE(Mark(2));
    EXPECT_FALSE(s.gameObject().activeSelf());
    w.RunSeconds(3.0f);
    EXPECT_EQ(calls.bosses, 1);
}

// Each run of 1.1 s outlasts one whole death, so the charges break one at a time. After death i
// the count is 3 - i, and the shield stays on until the count reaches 0 at the fourth.
TEST_F(ShieldSources, FourDeathsCallFourBossesAndFreeTheBoss) {
    w.w.player->SetRoomPos({5, 5});
    for (float x : {-3.5f, 2.5f, -8.5f, 7.5f}) AddSource({x, 0.0f});
    for (int i = 0; i < 4; ++i) {
        Kill(*sources[static_cast<std::size_t>(i)]);
        w.RunSeconds(1.1f);
        EXPECT_EQ(boss->shieldCount, 3 - i);
        EXPECT_FALSE(Mark(3 - i)) << "the marks go out 3, 2, 1, 0";
        EXPECT_EQ(boss->GetNowShieldOn(), i < 3);
    }
    EXPECT_EQ(calls.bosses, 4);
    // The log covers the whole fight, so a count of 1 also rules out a start at one of the first
    // three breakings.
    int started = 0;
    for (const std::string& line : w.log) started += line == "SetPattern(true)" ? 1 : 0;
    EXPECT_EQ(started, 1) << "the fourth breaking starts the boss, once";
}

struct CutCase {
    const char* name;
    float after;     // seconds of the death before the disable
    bool ending;     // the stage is ending
    int bosses;
    int shieldLeft;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class ShieldSourceCutShort : public ShieldSources, public ::testing::WithParamInterface<CutCase> {};

// Switching the object off stops its timed death, so the remaining steps must be done at that
// moment. At 0.2 s the boss is still owed and gets called; at 0.7 s it has already come and must
// not come twice. In a stage change neither boss nor broken charge follows, but the source still
// leaves its room once.
TEST_P(ShieldSourceCutShort, FinishesTheDeathOnce) {
    const CutCase& c = GetParam();
    CreationObjectMonsterInfo& s = AddSource();
    w.w.player->SetRoomPos({5, 5});
    Kill(s);
    w.RunSeconds(c.after);
    // Set before the object is switched off, because the deactivation is what needs the answer.
    calls.ending = c.ending;
    s.gameObject().setActive(false);
    w.RunSeconds(2.0f);
    EXPECT_EQ(calls.bosses, c.bosses);
    EXPECT_EQ(boss->shieldCount, c.shieldLeft);
    int leaves = 0;
    for (const std::string& line : calls.lines) leaves += line == "leave @1,1" ? 1 : 0;
    EXPECT_EQ(leaves, 1);
    // The flag has to be cleared on this path too, or the source would still count as dying.
    EXPECT_FALSE(s.deathRoutineIng);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShieldSourceCutShort,
    ::testing::Values(CutCase{"before the boss is called", 0.2f, false, 1, 3},
                      CutCase{"after the boss is called", 0.7f, false, 1, 3},
                      CutCase{"during a stage change calls nothing", 0.2f, true, 0, 4}),
    test_support::CaseName{});

TEST_F(ShieldSources, ASourceWithoutABossBreaksNothing) {
    CreationObjectMonsterInfo& s = AddSource();
    // Cleared after AddSource bound it. The death must cope with having no boss to report to, and
    // still call its own boss monster.
    s.targetOtherWorldBossMonsterInfo = {};
    w.w.player->SetRoomPos({5, 5});
    Kill(s);
    w.RunSeconds(1.2f);
    EXPECT_EQ(calls.bosses, 1);
    EXPECT_EQ(boss->shieldCount, 4);
}

// The gauge's width is the share of health left, so it follows the hit at once, without a frame in
// between. The 6 s wait afterwards shows that no timer hides the bar.
TEST_F(ShieldSources, TheBarShowsFromTheSetUpAndFollowsHealth) {
    CreationObjectMonsterInfo& s = AddSource();
    rt::GameObject* bar = s.gameObject().find(MonsterInfo::kHealthBarName);
    EXPECT_TRUE(bar->activeSelf());
    MonsterWorld::PlayerHit(s, 25);
    EXPECT_NEAR(s.healthBarGaugeTf->localScale().x, static_cast<float>(s.GetCurHpPercent()), 1e-4f);
    EXPECT_LT(s.healthBarGaugeTf->localScale().x, 1.0f);
    w.RunSeconds(6.0f);
    EXPECT_TRUE(bar->activeSelf()) << "a source's bar does not hide";
}

}  // namespace
}  // namespace game::test
