// The dashing kinds: their decisions as tables of what the loop sees, the timelines of their
// dashes on a fine clock at two animation speeds, the teleport's landing, and what a knock-back
// or the room's count does to a cast.
#include <gtest/gtest.h>

#include <algorithm>

#include "monster_action_test_world.h"
#include "monsters/dashing_monster_actions.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Choice = MonsterChoice;
using Sound = SoundEffectManager::MonsterSound;

// ------------------------------------------------------------------ decisions

struct StraightCase {
    const char* name;
    float dist;
    bool elite;
    Choice expected;
};
class StraightChoice : public ::testing::TestWithParam<StraightCase> {};
TEST_P(StraightChoice, AttacksWithinItsReachApproachesWithinScanElseRests) {
    const StraightCase& c = GetParam();
    // The move speed factor is 1.5, so the reach is 2.8 x 1.5 = 4.2, or 3.6 x 1.5 = 5.4 for an
    // elite. Both limits and the scan range of 8 are exclusive: at exactly 4.2 it approaches, at
    // exactly 8 it rests.
    EXPECT_EQ(StraightMonsterAction::Choose(c.dist, 1.5f, c.elite, 8.0f), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Table, StraightChoice,
                         ::testing::Values(StraightCase{"just inside 2.8 x speed", 4.19f, false, Choice::Attack},
                                           StraightCase{"at 2.8 x speed it approaches", 4.2f, false, Choice::Approach},
                                           StraightCase{"elite reaches 3.6 x speed", 5.3f, true, Choice::Attack},
                                           StraightCase{"elite at 3.6 x speed approaches", 5.4f, true, Choice::Approach},
                                           StraightCase{"at the scan range it rests", 8.0f, false, Choice::Rest}),
                         test_support::CaseName{});

// One decision of the teleporter: the distance, whether it is an elite, and the random draw passed
// in by hand, which makes the outcome fixed.
struct TeleportCase {
    const char* name;
    float dist;
    bool elite;
    int draw;
    Choice expected;
};
class TeleportChoice : public ::testing::TestWithParam<TeleportCase> {};
// mulMoveSpeed 1, scanDist 8.
TEST_P(TeleportChoice, PlainOnesTeleportOnALowDrawElitesAlwaysWithinNine) {
    const TeleportCase& c = GetParam();
    // The order of the questions matters. The dash comes first, whatever the draw. The teleport
    // comes next: below 6.6 with a draw under 12 for a plain one, below 9 for an elite. The scan
    // range is asked last, which is why an elite at 8.99 still teleports although its scan range
    // is 8.
    EXPECT_EQ(TeleportAndStraightMonsterAction::Choose(c.dist, 1.0f, c.elite, 8.0f, c.draw), c.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Table, TeleportChoice,
    ::testing::Values(TeleportCase{"within reach it dashes whatever the draw", 2.0f, false, 0, Choice::Attack},
                      TeleportCase{"plain draw 11 within 6.6 teleports", 6.5f, false, 11, Choice::Teleport},
                      TeleportCase{"plain draw 12 approaches", 6.5f, false, 12, Choice::Approach},
                      TeleportCase{"plain draw 0 at 6.6 approaches", 6.6f, false, 0, Choice::Approach},
                      TeleportCase{"elite at 3.6 teleports on any draw", 3.6f, true, 99, Choice::Teleport},
                      TeleportCase{"elite at 8.99 teleports beyond its scan range", 8.99f, true, 99, Choice::Teleport},
                      TeleportCase{"elite at 9 rests beyond scan", 9.0f, true, 0, Choice::Rest},
                      TeleportCase{"plain far away rests", 20.0f, false, 0, Choice::Rest}),
    test_support::CaseName{});

struct SummonCase {
    const char* name;
    float dist;
    int draw;
    int roomCount;
    Choice expected;
    // Whether the attack is a cast; it has a meaning only in rows that expect an attack.
    bool summon;
};
class SummonChoice : public ::testing::TestWithParam<SummonCase> {};
// mulMoveSpeed 1 (reach 3), scanDist 8.
TEST_P(SummonChoice, OneAttackInFourIsACastAndAFullRoomGetsNone) {
    const SummonCase& c = GetParam();
    // The flag starts as the opposite of the expected value, so a Choose that attacked without
    // setting it would fail the check below.
    bool summon = !c.summon;
    EXPECT_EQ(SummonWizardMonsterAction::Choose(c.dist, 1.0f, 8.0f, c.draw, c.roomCount, summon), c.expected);
    if (c.expected == Choice::Attack) {
        EXPECT_EQ(summon, c.summon);
    }
}
// Within the reach of 3 a draw of 75 or more summons; between 3 and 7 a draw below 25 does. The
// room's limit lies between 99 and 100. A full room turns a near cast into a dash and a far one
// into an approach.
INSTANTIATE_TEST_SUITE_P(
    Table, SummonChoice,
    ::testing::Values(SummonCase{"in reach draw 74 dashes", 2.0f, 74, 0, Choice::Attack, false},
                      SummonCase{"in reach draw 75 summons", 2.0f, 75, 0, Choice::Attack, true},
                      SummonCase{"in reach draw 99 with 99 in the room summons", 2.0f, 99, 99, Choice::Attack, true},
                      SummonCase{"in reach with 100 in the room dashes", 2.0f, 99, 100, Choice::Attack, false},
                      SummonCase{"near draw 24 summons", 6.9f, 24, 99, Choice::Attack, true},
                      SummonCase{"near draw 25 approaches", 6.9f, 25, 0, Choice::Approach, false},
                      SummonCase{"near with 100 in the room approaches", 6.9f, 0, 100, Choice::Approach, false},
                      SummonCase{"at 7 approaches", 7.0f, 0, 0, Choice::Approach, false},
                      SummonCase{"beyond scan rests", 9.0f, 0, 0, Choice::Rest, false}),
    test_support::CaseName{});

// ------------------------------------------------------------------ dash timelines

struct DashCase {
    const char* name;
    int kind;  // 0 straight, 1 teleporter, 2 summoner
    bool elite;
    float aniSpeed;
    // Seconds from the start of the attack to the arming of the hit box, its disarming and the
    // end. They are divided by the animation speed: a straight dash at speed 2 arms at 0.34,
    // disarms at 0.42 and ends at 0.895.
    double armedAt, disarmedAt, endsAt;  // at animation speed 1
    // The push the armed box gives to what it hits, at speed 1; it grows with the animation speed,
    // so 1900 becomes 3800 at speed 2.
    float hitPush;
    int pushes;
    float force;
    Sound sound;
};

class KindDashTimeline : public ::testing::TestWithParam<DashCase> {};

// Follows one dash through its four moments: attack on, box armed, box disarmed, attack off. The
// times are measured from the first of them, so the delay before the decision does not count.
template <class Action>
void RunDash(const DashCase& c) {
    ActionWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    // No damping: the velocity after the dash is the sum of its pushes.
    TestMonster<Action> m = w.AddMonster<Action>({20.0f, 0.0f}, 0.0f);
    // The target is set by hand, one unit to the right of the monster, while the player stands 20
    // units to the left. The dash therefore goes towards positive x, which is the direction the
    // checks read.
    m.info->targetObj = rt::Ref<rt::GameObject>(w.AddTarget({21.0f, 0.25f}));
    m.info->eliteMonster = c.elite;
    m.action->SetAniPlaySpeed(c.aniSpeed);
    // Waits get shorter as the animation gets faster, while pushes get stronger; this factor is
    // for the waits.
    const float fix = 1.0f / c.aniSpeed;
    constexpr float kFrame = 0.001f;
    constexpr double kLate = 0.014;
    // The counter is compared with its value before the attack, so exactly one sound of the row's
    // kind has to be added.
    const int soundsBefore = w.world.sounds->Played(c.sound);
    m.action->SetMonsterAction(true);
    ASSERT_TRUE(w.RunUntil([&] { return m.action->attackOn; }, 0.2f, kFrame));
    const double start = w.Now();

    ASSERT_TRUE(w.RunUntil([&] { return m.Armed(); }, 3.0f, kFrame));
    EXPECT_NEAR(w.Now() - start, c.armedAt * fix, kLate);
    EXPECT_NEAR(m.box->attackDir.x, c.hitPush * c.aniSpeed, 0.05f);
    EXPECT_NEAR(m.box->attackDir.y, 0.0f, 1e-3f);

    ASSERT_TRUE(w.RunUntil([&] { return !m.Armed(); }, 3.0f, kFrame));
    EXPECT_NEAR(w.Now() - start, c.disarmedAt * fix, kLate);
    EXPECT_EQ(w.world.sounds->Played(c.sound), soundsBefore + 1);
    // The extra 0.03 s covers a whole physics step of 0.02 s, so the last push has reached the
    // velocity before it is read.
    w.Run(0.03f, kFrame);
    // Box2D moves a body at most 2 units a step (100 units/s).
    const float expected = std::min(c.pushes * c.force * 0.02f * c.aniSpeed, 100.0f);
    EXPECT_NEAR(m.body()->velocity().x, expected, 0.05f) << "every push adds force x aniSpeed x mass for one step";

    ASSERT_TRUE(w.RunUntil([&] { return !m.action->attackOn; }, 3.0f, kFrame));
    EXPECT_NEAR(w.Now() - start, c.endsAt * fix, kLate);
}

TEST_P(KindDashTimeline, WaitsPushesAndTheArmedPushFollowTheKind) {
    const DashCase& c = GetParam();
    // The kind is a run-time number and the action a compile-time type, so it is mapped here.
    if (c.kind == 0) RunDash<StraightMonsterAction>(c);
    else if (c.kind == 1) RunDash<TeleportAndStraightMonsterAction>(c);
    else RunDash<SummonWizardMonsterAction>(c);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KindDashTimeline,
    ::testing::Values(
        DashCase{"straight at speed 1", 0, false, 1.0f, 0.68, 0.84, 1.79, 1900.0f, 10, 380.0f, Sound::PowerDash},
        DashCase{"straight at speed 2", 0, false, 2.0f, 0.68, 0.84, 1.79, 1900.0f, 10, 380.0f, Sound::PowerDash},
        DashCase{"elite straight", 0, true, 1.0f, 0.68, 0.84, 1.79, 2100.0f, 10, 400.0f, Sound::PowerDash},
        DashCase{"teleporter at speed 1", 1, false, 1.0f, 0.68, 0.84, 1.84, 1800.0f, 10, 360.0f, Sound::PowerDash},
        DashCase{"elite teleporter at speed 2", 1, true, 2.0f, 0.68, 0.84, 1.84, 2000.0f, 10, 380.0f, Sound::PowerDash},
        DashCase{"summoner dash at speed 1", 2, false, 1.0f, 0.70, 0.84, 1.44, 1600.0f, 10, 340.0f, Sound::Dash},
        DashCase{"summoner dash at speed 2", 2, false, 2.0f, 0.70, 0.84, 1.44, 1600.0f, 10, 340.0f, Sound::Dash}),
    test_support::CaseName{});

// ------------------------------------------------------------------ teleport

struct LandingCase {
    const char* name;
    rt::Vec2 target;
    rt::Vec2 direction;
    bool elite;
    rt::Vec2 expected;
};
class TeleportLanding : public ::testing::TestWithParam<LandingCase> {};
// The room's corners (0, 0) and (16, 10).
TEST_P(TeleportLanding, LandsBesideTheTargetInsideTheRoom) {
    const LandingCase& c = GetParam();
    // The point is target + direction x 2.3, or x 3.1 for an elite, and is then clamped on each
    // axis by itself. From (15, 5) towards the right, 17.3 becomes 16 and y stays 5. From (1, 1)
    // the elite row gives (-0.86, -1.48), which becomes (0, 0).
    const rt::Vec2 p =
        TeleportAndStraightMonsterAction::LandingPoint(c.target, c.direction, c.elite, {0.0f, 0.0f}, {16.0f, 10.0f});
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(
    Table, TeleportLanding,
    ::testing::Values(LandingCase{"plain lands 2.3 away", {8.0f, 5.0f}, {1.0f, 0.0f}, false, {10.3f, 5.0f}},
                      LandingCase{"elite lands 3.1 away", {8.0f, 5.0f}, {0.0f, -1.0f}, true, {8.0f, 1.9f}},
                      LandingCase{"beyond the right wall it sits on the corner", {15.0f, 5.0f}, {1.0f, 0.0f}, false,
                                  {16.0f, 5.0f}},
                      LandingCase{"beyond two walls both axes clamp", {1.0f, 1.0f}, {-0.6f, -0.8f}, true, {0.0f, 0.0f}},
                      LandingCase{"a zero draw lands on the target", {4.0f, 4.0f}, {0.0f, 0.0f}, false, {4.0f, 4.0f}}),
    test_support::CaseName{});

// A teleporter in room (0, 0) of a monster manager without a floor: the room's corners are both
// (0, 0), so every landing point is clamped onto that corner.
struct TeleportScene {
    // The manager and its room entry are set up before the monster is added, and the static
    // monsterManager is replaced so that the action works with this scene's manager and not with
    // that of an earlier test.
    TeleportScene() {
        w.PlacePlayer({0.0f, 0.0f});
        manager = w.world.gameManager->addComponent<MonsterManager>();
        manager->monstersInRoom.emplace();
        (*manager->monstersInRoom)[{0, 0}];
        TeleportAndStraightMonsterAction::monsterManager = rt::Ref<MonsterManager>(manager);
        m = w.AddMonster<TeleportAndStraightMonsterAction>({6.0f, 0.0f});
        m.info->SetRoom(0, 0);
        m.info->eliteMonster = true;  // teleports at every decision within 9
        // A wide scan range keeps the player in sight from the starting distance of 6.
        m.action->baseScanDist = 20.0f;
        rt::GameObject* glow = w.world.scene.createObject("CastingEffect", m.obj);
        // The effect starts switched off, so finding it on later shows that the cast did it.
        glow->setActive(false);
        m.action->castingEffect = glow;
    }
    ActionWorld w;
    MonsterManager* manager = nullptr;
    TestMonster<TeleportAndStraightMonsterAction> m;
};

TEST(TeleportToPlayer, AppearsBesideThePlayerAndDashes) {
    TeleportScene s;
    // The corners are taken from the manager itself, so the expected point is clamped with the
    // same bounds that the action gets.
    const rt::Vec2 lo = s.manager->GetRoomMinPos({0, 0});
    const rt::Vec2 hi = s.manager->GetRoomMaxPos({0, 0});
    s.m.action->SetMonsterAction(true);
    ASSERT_TRUE(s.w.RunUntil([&] { return s.m.action->teleportOn; }, 0.3f));
    s.w.Run(0.6f);
    EXPECT_TRUE(s.m.action->castingEffect->activeSelf()) << "the casting effect shows while it teleports";
    ASSERT_TRUE(s.w.RunUntil([&] { return s.m.action->attackOn; }, 1.0f)) << "the teleport ends in the dash";
    // The teleport flag has to be down once the dash runs; the two states follow each other and do
    // not overlap.
    EXPECT_FALSE(s.m.action->teleportOn);
    const rt::Vec2 at = s.m.obj->transform().position();
    // The point landed beside is the player's child Pivot when there is one, otherwise the
    // player's own position.
    const rt::Vec2 pivot = s.w.world.playerObj->find("Pivot") ? s.w.world.playerObj->find("Pivot")->transform().position()
                                                               : s.w.world.playerObj->transform().position();
    const rt::Vec2 expected = TeleportAndStraightMonsterAction::LandingPoint(pivot, rt::Vec2{0.0f, 0.0f}, true, lo, hi);
    // The draws are 0.5 each: range(-1, 1) gives 0, so it lands on the clamped target point.
    EXPECT_NEAR(at.x, expected.x, 0.3f);
    EXPECT_NEAR(at.y, expected.y, 0.3f);
}

TEST(TeleportToPlayer, AKnockBackWhileCastingCancelsItInPlace) {
    TeleportScene s;
    s.m.action->SetMonsterAction(true);
    ASSERT_TRUE(s.w.RunUntil([&] { return s.m.action->teleportOn; }, 0.3f));
    // By now the cast is under way and the effect is showing, but the monster has not moved yet,
    // so the position taken next is the one it must keep.
    s.w.Run(0.55f);
    ASSERT_TRUE(s.m.action->castingEffect->activeSelf());
    const rt::Vec2 before = s.m.obj->transform().position();
    // The push has no force, so a change of position afterwards could come only from the teleport
    // and not from the push.
    s.m.action->PushMonster({0.0f, 0.0f});
    EXPECT_FALSE(s.m.action->teleportOn);
    EXPECT_FALSE(s.m.action->castingEffect->activeSelf());
    s.w.Run(0.2f);
    EXPECT_NEAR(rt::Vec2::distance(s.m.obj->transform().position(), before), 0.0f, 0.05f) << "it stays where it was";
    EXPECT_FALSE(s.m.action->attackOn) << "no dash follows a cancelled teleport";
}

TEST(TeleportToPlayer, ATargetFarOutsideTheRoomIsNotFollowed) {
    TeleportScene s;
    // The player stands 2.5 beyond the room's left wall.
    const rt::Vec2 lo = s.manager->GetRoomMinPos({0, 0});
    // The player ends up 4.5 units from the monster, 2.5 outside the wall and 2 inside it. That is
    // well within the 9 at which an elite teleports, so it is the room's border that holds it back
    // and not the distance.
    s.w.PlacePlayer({lo.x - 2.5f, lo.y + 2.0f});
    s.m.obj->getComponent<rt::Rigidbody2D>()->setPosition({lo.x + 2.0f, lo.y + 2.0f});
    s.m.action->SetMonsterAction(true);
    // The other tests see the teleport start within the same 0.3 s.
    s.w.Run(0.3f);
    EXPECT_FALSE(s.m.action->teleportOn);
}

TEST(TeleportToPlayer, APooledTeleporterSwitchedOffMidCastWakesReadyToDecide) {
    TeleportScene s;
    s.m.action->SetMonsterAction(true);
    ASSERT_TRUE(s.w.RunUntil([&] { return s.m.action->teleportOn; }, 0.3f));
    // Off and on again without time passing in between: the flag and the effect have to be reset
    // by the switching itself, not by a later frame.
    s.m.obj->setActive(false);
    s.m.obj->setActive(true);
    EXPECT_FALSE(s.m.action->teleportOn) << "a teleport cut short by sleep must not block every later decision";
    EXPECT_FALSE(s.m.action->castingEffect->activeSelf());
}

// ------------------------------------------------------------------ summoner

struct SummonScene {
    // Builds a summoner in room (0, 0) whose list already holds the given number of objects. The
    // static monsterManager is pointed at this scene's manager before the summoner is added.
    explicit SummonScene(int alreadyInRoom) {
        RegisterMonsterTemplates();
        w.PlacePlayer({0.0f, 0.0f});
        manager = w.world.gameManager->addComponent<MonsterManager>();
        SummonWizardMonsterAction::monsterManager = rt::Ref<MonsterManager>(manager);
        manager->monstersInRoom.emplace();
        auto& list = (*manager->monstersInRoom)[{0, 0}];
        // Plain empty objects are enough, as the list is there to be counted. The summoner is not
        // among them, so the count it takes equals alreadyInRoom.
        for (int i = 0; i < alreadyInRoom; ++i) {
            rt::GameObject* o = w.world.scene.createObject("Listed" + std::to_string(i));
            list.push_back(rt::Ref<rt::GameObject>(o));
        }
        // At 1.5 from the player it is within its reach, so it attacks at once and the draw
        // decides between cast and dash.
        m = w.AddMonster<SummonWizardMonsterAction>({1.5f, 0.0f}, 0.0f);
        m.info->SetRoom(0, 0);
    }
    ActionWorld w;
    MonsterManager* manager = nullptr;
    TestMonster<SummonWizardMonsterAction> m;
};

struct CapCase {
    const char* name;
    int inRoom;
    bool casts;
};
class SummonCap : public ::testing::TestWithParam<CapCase> {};
// The room is counted twice in effect: the decision uses the number kept from the last attack, and
// the attack counts anew when it starts. With 100 in the room the decision is still a summon, but
// the attack turns into a dash.
TEST_P(SummonCap, ARoomOfAHundredGetsADashInsteadOfACast) {
    SummonScene s(GetParam().inRoom);
    const int summonsBefore = s.w.world.sounds->Played(Sound::Summon);
    const int dashesBefore = s.w.world.sounds->Played(Sound::Dash);
    s.m.action->nowRoomMonNum = 0;  // the count of the last attack said there was room
    // Queues the next whole-number draw: 80 is at least 75, so the decision within reach is a cast
    // in both rows.
    s.w.world.random.pushInt(80);   // the decision within reach: a summon
    s.m.action->SetMonsterAction(true);
    ASSERT_TRUE(s.w.RunUntil([&] { return s.m.action->attackOn; }, 0.2f));
    EXPECT_TRUE(s.m.action->attackSummon);
    // Long enough for the dash that replaces a cast, which ends 1.44 s after its start at
    // animation speed 1.
    s.w.Run(1.8f);
    EXPECT_EQ(s.m.action->nowRoomMonNum, GetParam().inRoom) << "the count is taken at the start of the attack";
    // The sounds tell which attack really ran, as attackSummon was set in both rows: one summon
    // sound and no dash sound for 99, the reverse for 100.
    EXPECT_EQ(s.w.world.sounds->Played(Sound::Summon) - summonsBefore, GetParam().casts ? 1 : 0);
    EXPECT_EQ(s.w.world.sounds->Played(Sound::Dash) - dashesBefore, GetParam().casts ? 0 : 1);
}
INSTANTIATE_TEST_SUITE_P(Table, SummonCap,
                         ::testing::Values(CapCase{"99 in the room still casts", 99, true},
                                           CapCase{"100 in the room dashes", 100, false}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game::test
