// The moving weapon skills, each cast in a headless scene stepped 0.02 s at a time: the marching
// strikes, the sun ball and the dash strike, the four dashes with the fire dash's burning spots,
// rapid flame with its wall queries, the lightning dance and the pull-and-slash. Times are from
// the cast; a step planned at t runs in the first frame at or after t, so an observed time lies
// in [t, t + 0.02] (one frame more where a step waits for the frame after the cast).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "effects/can_move_checker.h"
#include "effects/effect_manager.h"
#include "platform/core/layers.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/follow_camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "player/char_controller.h"
#include "player/player_info.h"
#include "settings/environment_set.h"
#include "skill_scene_fixture.h"
#include "skills/rapid_flame.h"
#include "skills/skill_manager.h"
#include "skills/skill_dash_attack.h"
#include "skills/skill_dash_fire.h"
#include "skills/skill_lightning_dance.h"
#include "skills/skill_marching_strike.h"
#include "skills/skill_sun_ball.h"
#include "skills/sub_skill_fire_dot_spot.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::MonsterSpec;
using test::RecordedHit;
using test::RecordingMonster;
using test::HitTimes;
using test::SkillScene;
using test::Watch;

// One physics step of the scene. It is the default slack of the time checks, since a step planned
// between two frames runs in the later one.
constexpr double kMovingSkillsStep = SkillScene::kStep;
// Absorbs the rounding of summed frame times where a bound is compared directly.
constexpr double kEps = 1e-6;
const rt::Vec2 kMovingSkillsRight{1.0f, 0.0f};
const rt::Vec2 kMovingSkillsUp{0.0f, 1.0f};

// The moving skills' steps are all due in the frame at or after their time.
void MovingSkillsExpectAt(double observed, double planned, const std::string& what, double slack = kMovingSkillsStep) {
    // Callers whose timeline waits for later frames pass two or three steps of slack; the planned
    // time itself stays the same.
    test::ExpectAt(observed, planned, what, slack);
}

// A solid wall tagged "World": a static box whose near face (toward -x) stands at `nearX`.
rt::GameObject* AddWall(SkillScene& s, float nearX, float y = 0.0f, rt::Vec2 size = {1.0f, 6.0f}, int layer = 0,
                        bool trigger = false) {
    rt::GameObject* wall = s.w.scene.createObject("Wall");
    wall->setTag("World");
    wall->setLayer(layer);
    // The transform holds the box's centre, so half the width is added to the near face: a face at
    // 1.0 with a width of 0.5 puts the centre at 1.25. No rigidbody is added, which keeps the wall
    // static.
    wall->transform().setPosition({nearX + size.x * 0.5f, y});
    auto* box = wall->addComponent<rt::BoxCollider2D>();
    box->setSize(size);
    box->setTrigger(trigger);
    return wall;
}

// ---------------------------------------------------------------------------------------------
// The skill values this family makes cast: each finds its template by the slots' rule (an "Up"
// value its base's) and the template's behaviour with its hit-effect number.

TEST(MovingSkillTemplates, EveryValueOfTheFamilyHasItsBehaviour) {
    // Each pair is a skill value and the hit-effect number expected of its behaviour. Several
    // values may share one number: 22 and 38 both lead to 22, and 16, 42 and 17 all lead to 16.
    const std::vector<test::ValueAndSn> rows = {{22, 22}, {38, 22}, {23, 23}, {24, 24}, {41, 24}, {25, 25}, {21, 21},
                                                {47, 21}, {31, 31}, {5, 5},   {6, 6},   {37, 6},  {7, 7},   {49, 7},
                                                {8, 8},   {44, 8},  {55, 55}, {16, 16}, {42, 16}, {17, 16}, {51, 51}};
    test::ExpectEveryValueHasItsBehaviour(rows);
}

// ---------------------------------------------------------------------------------------------
// Marching strikes

struct MarchCase {
    const char* name;
    const char* skill;
    std::vector<float> distances;  // of the strikes, along the aim
    std::vector<double> opens;     // when each strike opens
    // The gap between two openings, such as 0.33 - 0.2 = 0.13. The test also uses it as the
    // longest time after its opening at which a strike may still land.
    double interval;
    double freeAt;
    float push;
    PlayerDamageElement element;
};
// GoogleTest picks this up to name the row in a failure message.
void PrintTo(const MarchCase& c, std::ostream* os) { *os << c.name; }

class Marching : public ::testing::TestWithParam<MarchCase> {};

TEST_P(Marching, StrikeEachPointInTurnAndFreeTheCopy) {
    const MarchCase& c = GetParam();
    SkillScene s;
    std::vector<RecordingMonster*> monsters;
    // One narrow monster stands at each strike point. The points lie 2.3 or 2.4 apart and the
    // boxes are 0.4 wide, so a strike that landed at the wrong point or in the wrong turn would
    // show in the counts or the times.
    for (float d : c.distances) monsters.push_back(s.AddMonster(s.Ahead(d), {.box = {0.4f, 0.4f}}));
    SkillBase* copy = s.Copy(c.skill);
    ASSERT_NE(copy, nullptr);
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    // Running 0.1 s past the expected end lets the watch see the copy switch off, and lets a
    // surplus hit show up in the counts.
    s.RunFor(c.freeAt + 0.1, w);

    MovingSkillsExpectAt(w.InvulnerableUntil(), 0.2, "the end of the window");
    MovingSkillsExpectAt(w.FreeAt(), c.freeAt, "the copy's end");
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        SCOPED_TRACE("strike " + std::to_string(i));
        // The count is asserted before the first record is read, because a missed monster has an
        // empty list.
        ASSERT_EQ(monsters[i]->hits.size(), 1u);
        const RecordedHit& h = monsters[i]->hits[0];
        // A hit may not come before its strike opens and must come within one interval and one
        // frame. The second strike of SpikeGround opens at 0.33, so its hit must lie between 0.33
        // and 0.33 + 0.13 + 0.02 = 0.48.
        EXPECT_GT(h.at - w.castAt, c.opens[i] - kEps);
        EXPECT_LE(h.at - w.castAt, c.opens[i] + c.interval + kMovingSkillsStep + kEps);
        EXPECT_NEAR(h.push.x, c.push, 0.01f) << "pushed on along the march";
        EXPECT_EQ(h.element, c.element);
        EXPECT_EQ(h.damage, rt::BigInt(1000));
    }
}

TEST_P(Marching, AMonsterUnderEveryStrikeIsHitByAll) {
    const MarchCase& c = GetParam();
    SkillScene s;
    // The box is 16 wide around 7, so it reaches from -1 to 15 and lies under every strike, the
    // farthest being at 12.
    RecordingMonster* longOne = s.AddMonster(s.Ahead(7.0f), {.box = {16.0f, 0.6f}});
    // Between the first two strikes: both reach it.
    const float mid = (c.distances[0] + c.distances[1]) * 0.5f;
    // For SpikeGround the middle is 3.95 and the box covers 3.55 to 4.35. The strikes at 2.8 and
    // 5.1 must each reach 0.75 along the aim to touch it, while the third, at 7.4, must stay
    // clear.
    RecordingMonster* between = s.AddMonster(s.Ahead(mid, kMovingSkillsRight) + rt::Vec2{0.0f, 0.0f}, {.box = {0.8f, 0.4f}});
    SkillBase* copy = s.Copy(c.skill);
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    s.RunFor(c.freeAt + 0.1, w);
    // One hit for each strike, so a strike must be able to hit a monster that an earlier strike of
    // the same cast has already hit.
    EXPECT_EQ(longOne->hits.size(), c.distances.size());
    EXPECT_EQ(between->hits.size(), 2u);
}

// In every row the copy's end is the last opening plus one interval plus 0.5 s: SpikeGround gives
// 0.72 + 0.13 + 0.5 = 1.35. A change to a strike's timing therefore moves the end as well.
INSTANTIATE_TEST_SUITE_P(
    Table, Marching,
    ::testing::Values(
        MarchCase{"SpikeGround", "SpikeGround", {2.8f, 5.1f, 7.4f, 9.7f, 12.0f}, {0.2, 0.33, 0.46, 0.59, 0.72},
                  0.13, 1.35, 2400.0f, PlayerDamageElement::Normal},
        MarchCase{"SpikeGroundJr", "SpikeGroundJr", {2.9f, 5.3f, 7.7f}, {0.2, 0.35, 0.5}, 0.15, 1.15, 2400.0f,
                  PlayerDamageElement::Normal},
        MarchCase{"LightningAttack", "LightningAttack", {2.7f, 5.0f, 7.3f, 9.6f, 11.9f}, {0.2, 0.34, 0.48, 0.62, 0.76},
                  0.14, 1.4, 2600.0f, PlayerDamageElement::None},
        MarchCase{"LightningAttackJr", "LightningAttackJr", {2.7f, 5.0f, 7.3f}, {0.2, 0.35, 0.5}, 0.15, 1.15, 2600.0f,
                  PlayerDamageElement::None}),
    test_support::CaseName{});

TEST(MarchingStrikes, IgnoreWallsAndKeepTheLastAimWithoutInput) {
    SkillScene s;
    // The wall's near face is 1 unit ahead of the player, and it is tall enough to cut the aim
    // line well before the first strike point at 2.8.
    AddWall(s, s.w.Position().x + 1.0f, 0.0f, {0.5f, 30.0f});
    RecordingMonster* behind = s.AddMonster(s.Ahead(2.8f), {.box = {0.4f, 0.4f}});
    // This monster stands on the second strike point of a march upward. The first cast goes right
    // and cannot reach it, so its single hit proves the direction of the second cast.
    RecordingMonster* above = s.AddMonster(s.Ahead(5.1f, kMovingSkillsUp), {.box = {0.4f, 0.4f}});
    SkillBase* copy = s.Copy("SpikeGround");
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    s.RunUntilFree(w);
    EXPECT_EQ(behind->hits.size(), 1u) << "the wall between does not stop the strike";

    // Aim up once, then cast again with no move input: the strikes march up.
    s.w.controller->moveVec = kMovingSkillsUp;
    // The first cast left the aim pointing right. Turning the weapon by hand while the input
    // points up stores a new aim, which the next cast has to use because it gets no input of its
    // own.
    s.w.controller->SetCharacterWeaponRotation();
    s.Step(30);
    Watch again = s.Cast(*copy, rt::BigInt(1000), {});
    s.RunUntilFree(again);
    ASSERT_EQ(above->hits.size(), 1u);
    EXPECT_NEAR(above->hits[0].push.y, 2400.0f, 0.01f);
}

// ---------------------------------------------------------------------------------------------
// Sun ball and dash strike

TEST(SunBall, StrikesACarriedMonsterAtLaunchAndAtEachRearming) {
    SkillScene s;
    // A long body the ball rolls along for its whole flight.
    RecordingMonster* carried = s.AddMonster(s.Ahead(20.0f), {.box = {40.0f, 1.0f}});
    SkillBase* copy = s.Copy("SunBall");
    ASSERT_NE(copy, nullptr);
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    s.RunUntilFree(w);
    const std::vector<double> times = HitTimes(*carried, w.castAt);
    // The launch strikes at 0.45 and each re-arming follows 0.4 s later: 0.45 + 4 * 0.4 = 2.05. No
    // sixth strike may come at 2.45, although the hit box stays open until 2.65.
    const double planned[] = {0.45, 0.85, 1.25, 1.65, 2.05};
    ASSERT_EQ(times.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) MovingSkillsExpectAt(times[i], planned[i], "hit " + std::to_string(i), 2 * kMovingSkillsStep);
    EXPECT_NEAR(carried->hits[0].push.x, 2400.0f, 0.01f);
    EXPECT_EQ(carried->hits[0].element, PlayerDamageElement::Fire);
    MovingSkillsExpectAt(w.InvulnerableUntil(), 0.53, "the end of the window");
    MovingSkillsExpectAt(w.FreeAt(), 3.45, "the copy's end");
}

TEST(SunBall, StillStrikesAfterItsParticlesStop) {
    SkillScene s;
    SkillBase* copy = s.Copy("SunBall");
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    // 2.2 s is past the last re-arming at 2.05, so a monster met from here on can be struck only
    // once.
    s.RunFor(2.2, w);
    // Met after 2.05 s: one hit before the box closes at 2.65 s.
    RecordingMonster* late = s.AddMonster(copy->transform().position(), {.box = {1.0f, 1.0f}});
    s.RunUntilFree(w);
    ASSERT_EQ(late->hits.size(), 1u);
    EXPECT_LE(late->hits[0].at - w.castAt, 2.65 + kMovingSkillsStep + kEps);
}

TEST(PurpleRandomAttack, StrikesEveryMonsterPassedOnce) {
    SkillScene s;
    std::vector<RecordingMonster*> passed;
    for (float d : {0.6f, 1.2f, 1.8f}) passed.push_back(s.AddMonster(s.Ahead(d), {.box = {0.4f, 0.4f}}));
    SkillBase* copy = s.Copy("PurpleRandomAttack");
    ASSERT_NE(copy, nullptr);
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    s.RunUntilFree(w);
    for (RecordingMonster* m : passed) {
        ASSERT_EQ(m->hits.size(), 1u);
        const double at = m->hits[0].at - w.castAt;
        // The strikes must fall between 0.033 and 0.213, with two frames of slack at the far end.
        // The later times count from the same 0.213: the invulnerable window ends 0.2 s after it
        // and the copy 0.7 s after it.
        EXPECT_GT(at, 0.033);
        EXPECT_LE(at, 0.213 + 2 * kMovingSkillsStep + kEps);
        EXPECT_GT(m->hits[0].push.x, 1949.0f);
    }
    MovingSkillsExpectAt(w.InvulnerableUntil(), 0.413, "the end of the window", 2 * kMovingSkillsStep);
    MovingSkillsExpectAt(w.FreeAt(), 0.913, "the copy's end", 2 * kMovingSkillsStep);
    // The copy must have left the player by the end, because a child object keeps moving with its
    // parent. What it is attached to afterwards is left open here.
    EXPECT_NE(copy->gameObject().parent(), s.w.playerObj) << "back off the player";
}

// ---------------------------------------------------------------------------------------------
// Dashes

struct DashCase {
    const char* name;
    const char* skill;
    double invulnerableUntil;
    double freeAt;
};
void PrintTo(const DashCase& c, std::ostream* os) { *os << c.name; }

class Dashes : public ::testing::TestWithParam<DashCase> {};

TEST_P(Dashes, PushThePlayerAndFreeTheCopyOnTime) {
    const DashCase& c = GetParam();
    SkillScene s;
    SkillBase* copy = s.Copy(c.skill);
    ASSERT_NE(copy, nullptr);
    s.Step(1);
    // Taken after the settling frame and before the cast, so the distance compared below comes
    // from the dash alone.
    const rt::Vec2 from = s.w.Position();
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    // The fire dash's copy stays active for nearly 4.9 s while its spots burn, so the time limit
    // must lie above that.
    s.RunUntilFree(w, 6.0);
    MovingSkillsExpectAt(w.InvulnerableUntil(), c.invulnerableUntil, "the end of the window", 3 * kMovingSkillsStep);
    MovingSkillsExpectAt(w.FreeAt(), c.freeAt, "the copy's end", 3 * kMovingSkillsStep);
    // Only a lower bound, because the four dashes share this check and need not carry the player
    // equally far.
    EXPECT_GT(s.w.Position().x - from.x, 0.5f) << "the dash carried the player along the aim";
    EXPECT_EQ(copy->gameObject().parent(), nullptr) << "off the player again";
}

TEST_P(Dashes, ADeadPlayerIsNotPushedAndTheTimelineRunsOut) {
    const DashCase& c = GetParam();
    SkillScene s;
    SkillBase* copy = s.Copy(c.skill);
    s.Step(1);
    // Death is set before the cast. The copy is expected to end at the same time as for a living
    // player, so no step of the timeline may wait for a push that never happens; otherwise the
    // copy would stay active.
    s.w.player->isDead = true;
    const rt::Vec2 from = s.w.Position();
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    s.RunUntilFree(w, 6.0);
    EXPECT_NEAR(s.w.Position().x, from.x, 0.01f);
    MovingSkillsExpectAt(w.FreeAt(), c.freeAt, "the copy's end", 3 * kMovingSkillsStep);
}

// The sums keep the phases of each dash readable, and both times of a row share their first two
// terms. DashAttack's window ends at 0.066 + 0.25 + 0.15 = 0.466 and its copy at 0.066 + 0.25 +
// 0.7 = 1.016. The fire dash is the exception: its window ends at a fixed 0.45, while its copy
// ends at 0.066 + 0.3 + 4.5 = 4.866.
INSTANTIATE_TEST_SUITE_P(Table, Dashes,
                         ::testing::Values(DashCase{"DashAttack", "DashAttack", 0.066 + 0.25 + 0.15, 0.066 + 0.25 + 0.7},
                                           DashCase{"DashPush", "DashPushAttack", 0.066 + 0.32 + 0.15,
                                                    0.066 + 0.32 + 0.55},
                                           DashCase{"DashLightning", "DashLightning", 0.066 + 0.092 + 0.25,
                                                    0.066 + 0.092 + 0.65},
                                           DashCase{"DashFire", "DashFire", 0.45, 0.066 + 0.3 + 4.5}),
                         test_support::CaseName{});

TEST(DashPush, CarriesAMonsterWithOneDamagingHitAndLaterPushes) {
    SkillScene s;
    RecordingMonster* m = s.AddMonster(s.Ahead(1.2f), {.box = {0.6f, 0.6f}});
    SkillBase* copy = s.Copy("DashPushAttack");
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    // The monster rides along with the player (it takes no pushes of its own here).
    const rt::Vec2 offset = m->transform().position() - s.w.Position();
    // The loop steps by hand because the monster has to be put back beside the player before each
    // frame; left where it was, it would drop out of the hit box as the dash moves on.
    while (w.copy->activeSelf()) {
        m->transform().setPosition(s.w.Position() + offset);
        s.Step(1, {&w});
    }
    ASSERT_GE(m->hits.size(), 8u);
    int damaging = 0;
    for (const RecordedHit& h : m->hits) {
        // A damage of -1 marks a push that deals none, so only positive amounts count as damaging.
        // Every hit, damaging or not, must push equally hard along the aim.
        if (h.damage > rt::BigInt(0)) ++damaging;
        else EXPECT_EQ(h.damage, rt::BigInt(-1));
        EXPECT_NEAR(h.push.x, 1600.0f, 0.01f);
    }
    EXPECT_EQ(damaging, 1);
    // Together with the count of one, this fixes the order: the first contact does the damage and
    // all later ones only push.
    EXPECT_EQ(m->hits[0].damage, rt::BigInt(1000));
}

// The fire dash with the player moved by hand along x (its pushes switched off), `travel` units
// over the 0.3 s of pushes; the spots it dropped.
std::vector<rt::Vec2> FireDashSpots(float travel) {
    SkillScene s;
    auto* copy = dynamic_cast<SkillDashFire*>(s.Copy("DashFire"));
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // hence the EXPECT followed by an early return.
    EXPECT_NE(copy, nullptr);
    if (!copy) return {};
    // With the pushes scaled to zero the player moves only by the positions set below, so the
    // distance travelled is exactly the one asked for.
    s.w.controller->mulAttackPush = 0.0f;
    s.Step(1);
    const rt::Vec2 from = s.w.Position();
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    // Thirty frames are 0.6 s, enough to pass the end of the pushes at 0.366 s.
    for (int f = 0; f < 30; ++f) {
        const double t = rt::Time::timeAsDouble() - w.castAt;
        // The share of the travel covered so far: 0 until 0.066 s, 0.5 at 0.216 s and 1 from 0.366
        // s on. A travel of 7 thus puts the player 3.5 units along at half time, and the clamp
        // holds him still before and after.
        const float share = static_cast<float>(std::clamp((t - 0.066) / 0.3, 0.0, 1.0));
        s.w.playerObj->transform().setPosition(from + kMovingSkillsRight * (travel * share));
        s.Step(1, {&w});
    }
    // The list is returned by value, since the scene and the copy are gone once the function
    // returns.
    return copy->droppedSpots;
}

TEST(DashFire, DropsASpotEveryTwoUnitsOfTravel) {
    // 1.5 units is less than one spacing, so only the spot at the start is dropped.
    const std::vector<rt::Vec2> shortDash = FireDashSpots(1.5f);
    EXPECT_EQ(shortDash.size(), 1u);
    const std::vector<rt::Vec2> longDash = FireDashSpots(7.0f);
    // Seven units hold spots at 0, 2, 4 and 6; a fifth would need 8.
    ASSERT_EQ(longDash.size(), 4u);
    // The player moves about 0.47 units a frame, which does not divide 2 evenly. Spacing this
    // exact means the spots are placed at measured distances along the path and not wherever a
    // frame finds the player.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(longDash[i].x - longDash[0].x, 2.0f * static_cast<float>(i), 1e-3f);
}

TEST(DashFire, OverlappingSpotsTickAMonsterOncePerSecond) {
    SkillScene s;
    auto* copy = dynamic_cast<SkillDashFire*>(s.Copy("DashFire"));
    s.w.controller->mulAttackPush = 0.0f;
    // Four units behind the player and away from the aim, so the hits counted come from the spots
    // and not from the dash.
    const rt::Vec2 spotAt = s.Ahead(-4.0f);
    RecordingMonster* m = s.AddMonster(spotAt, {.box = {0.5f, 0.5f}});
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    s.Step(5, {&w});
    // Three spots lie on the same point. If each kept its own timer, the monster would take about
    // three times as many ticks; the count of three below requires one timer shared for the
    // monster.
    for (int i = 0; i < 3; ++i) s.w.effects->CreateSubFireDotSpot(spotAt.x, spotAt.y, 0.0f, rt::BigInt(400), &copy->gameObject());
    s.RunFor(5.0, w);
    const std::vector<double> times = HitTimes(*m, w.castAt);
    ASSERT_EQ(times.size(), 3u) << "one tick a second from all three spots";
    for (const RecordedHit& h : m->hits) {
        EXPECT_EQ(h.damage, rt::BigInt(400));
        EXPECT_EQ(h.element, PlayerDamageElement::None);
        // The monster stands to the left of the player, so a pull toward him has a positive x.
        EXPECT_GT(h.push.x, 0.0f) << "pulled in toward the player";
    }
    // The lower bound leaves room for the frame a tick falls in, yet rejects ticks that separate
    // spots would deal close together.
    EXPECT_GT(times[1] - times[0], 0.7);
    EXPECT_GT(times[2] - times[1], 0.7);
}

TEST(DashFire, ACopyCutMidDashDropsItsSpotsNextTime) {
    SkillScene s;
    auto* copy = dynamic_cast<SkillDashFire*>(s.Copy("DashFire"));
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    // Eight frames are 0.16 s, inside the pushes that run from 0.066 to 0.366 s, so the copy is
    // cut while it is still dropping spots.
    s.Step(8, {&w});
    EXPECT_TRUE(copy->setFireDotSpot);
    // Switching the object off ends the cast early. The flag has to be cleared by this path too,
    // because the same copy is cast again below.
    copy->gameObject().setActive(false);
    EXPECT_FALSE(copy->setFireDotSpot);
    s.Step(5);
    Watch again = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    // Ten frames are 0.2 s, again in the middle of the dash, where the flag is expected to be on.
    s.Step(10, {&again});
    EXPECT_FALSE(copy->droppedSpots.empty());
    EXPECT_TRUE(copy->setFireDotSpot) << "the spot routine runs again";
}

// ---------------------------------------------------------------------------------------------
// Rapid flame

struct FlameWallCase {
    const char* name;
    float wallAt;  // the wall's near face, from the player's body edge along the aim (< 0: none)
    int layer;
    bool trigger;
    float landing;  // expected distance moved
    // Expected burn points as x offsets from the start. They come every 1.2 units, and the landing
    // point closes the list even when the last gap is shorter, as from 3.6 to 4.6.
    std::vector<float> points;
};
void PrintTo(const FlameWallCase& c, std::ostream* os) { *os << c.name; }

class RapidFlameWalls : public ::testing::TestWithParam<FlameWallCase> {};

// Added to a row's wall distance, because the rows measure from the edge of the player's body
// while positions are those of its centre.
constexpr float kBodyRadius = 0.3f;

TEST_P(RapidFlameWalls, LandShortOfTheFirstWallAndBurnThePath) {
    const FlameWallCase& c = GetParam();
    SkillScene s;
    const rt::Vec2 start = s.w.Position();
    // A negative distance builds no wall, which gives the open path.
    if (c.wallAt >= 0.0f) AddWall(s, start.x + kBodyRadius + c.wallAt, start.y, {1.0f, 6.0f}, c.layer, c.trigger);
    auto* copy = dynamic_cast<RapidFlame*>(s.Copy("RapidFlame"));
    ASSERT_NE(copy, nullptr);
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    s.RunFor(0.2, w);
    EXPECT_NEAR(s.w.Position().x - start.x, c.landing, 0.02f);
    ASSERT_EQ(copy->pathPoints.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) EXPECT_NEAR(copy->pathPoints[i].x - start.x, c.points[i], 0.02f);
}

// The flame stops 0.4 short of a wall: a face 1.0 from the body's edge allows 1.0 - 0.4 = 0.6, and
// one at 0.3 allows no movement, leaving only the start point. Walls on layers 7, 8 and 9 and
// trigger walls must not shorten the path, so those rows expect the full 4.6.
INSTANTIATE_TEST_SUITE_P(
    Table, RapidFlameWalls,
    ::testing::Values(FlameWallCase{"OpenPath", -1.0f, 0, false, 4.6f, {0.0f, 1.2f, 2.4f, 3.6f, 4.6f}},
                      FlameWallCase{"WallAtOne", 1.0f, 0, false, 0.6f, {0.0f, 0.6f}},
                      FlameWallCase{"WallNearerThanTheSkin", 0.3f, 0, false, 0.0f, {0.0f}},
                      FlameWallCase{"WallOnLayer7", 1.0f, 7, false, 4.6f, {0.0f, 1.2f, 2.4f, 3.6f, 4.6f}},
                      FlameWallCase{"WallOnTheMonsterLayer", 1.0f, 8, false, 4.6f, {0.0f, 1.2f, 2.4f, 3.6f, 4.6f}},
                      FlameWallCase{"WallOnThePlayerLayer", 1.0f, 9, false, 4.6f, {0.0f, 1.2f, 2.4f, 3.6f, 4.6f}},
                      FlameWallCase{"TriggerWall", 1.0f, 0, true, 4.6f, {0.0f, 1.2f, 2.4f, 3.6f, 4.6f}}),
    test_support::CaseName{});

TEST(RapidFlame, StrikesEachReachableBoxOnceAndSparesTheHiddenAndTheDead) {
    SkillScene s;
    const rt::Vec2 start = s.w.Position();
    // A solid monster on the path: the flame passes its body.
    RecordingMonster* onPath = s.AddMonster(start + rt::Vec2{2.0f, 0.3f}, {.box = {0.5f, 0.5f}, .solid = true});
    // Beside the path behind a wall along it: within 1.6 of a point, yet hidden.
    AddWall(s, start.x + 1.0f, start.y + 0.8f, {3.0f, 0.3f});
    // The path point at 2.4 lies 1.4 straight below this monster, with the wall, which covers
    // heights 0.65 to 0.95, between them. The wall also stays clear of the player's body, whose
    // radius is 0.3, so it hides the monster without stopping the flame.
    RecordingMonster* hidden = s.AddMonster(start + rt::Vec2{2.4f, 1.4f}, {.box = {0.3f, 0.3f}});
    RecordingMonster* dead = s.AddMonster(start + rt::Vec2{3.6f, -0.5f}, {.box = {0.5f, 0.5f}});
    // The monster stands half a unit from the path point at 3.6, with no wall between, so only its
    // being dead can spare it.
    dead->isAlive = false;
    auto* copy = dynamic_cast<RapidFlame*>(s.Copy("RapidFlame"));
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    s.RunUntilFree(w);
    EXPECT_NEAR(s.w.Position().x - start.x, 4.6f, 0.02f) << "monster bodies do not stop the flame";
    ASSERT_EQ(onPath->hits.size(), 1u) << "several points reach it: struck once";
    EXPECT_EQ(onPath->hits[0].element, PlayerDamageElement::Fire);
    EXPECT_EQ(hidden->hits.size(), 0u);
    EXPECT_EQ(dead->hits.size(), 0u);
    MovingSkillsExpectAt(w.InvulnerableUntil(), 0.5, "the end of the window");
}

TEST(RapidFlame, AWallInFrontBurnsOnlyTheStartWithoutRibbonOrTrail) {
    SkillScene s;
    const rt::Vec2 start = s.w.Position();
    // A gap of 0.2 is smaller than the 0.4 the flame keeps from a wall, so the player cannot move
    // at all.
    AddWall(s, start.x + kBodyRadius + 0.2f);
    auto* copy = dynamic_cast<RapidFlame*>(s.Copy("RapidFlame"));
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    // The same moment at which the next test finds the ribbon showing on an open path, so a ribbon
    // that is off here was not drawn, rather than already faded.
    s.RunFor(0.14, w);
    EXPECT_EQ(copy->pathPoints.size(), 1u);
    EXPECT_FALSE(copy->ribbonSprite->enabled());
    EXPECT_EQ(copy->lineEmitter->particleCount(), 0);
}

TEST(RapidFlame, TheRibbonLiesAlongThePathAndFades) {
    SkillScene s;
    const rt::Vec2 start = s.w.Position();
    auto* copy = dynamic_cast<RapidFlame*>(s.Copy("RapidFlame"));
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    s.RunFor(0.14, w);
    rt::SpriteRenderer* ribbon = copy->ribbonSprite.get();
    ASSERT_TRUE(ribbon->enabled());
    // The ribbon is centred on the path: half of 4.6 is 2.3.
    EXPECT_NEAR(ribbon->transform().position().x - start.x, 2.3f, 0.02f);
    EXPECT_GT(copy->lineEmitter->particleCount(), 0);
    s.RunFor(0.3, w);
    EXPECT_FALSE(ribbon->enabled()) << "gone after its fade";
}

// ---------------------------------------------------------------------------------------------
// Lightning dance

struct DanceRun {
    Watch watch;
    int strikes = 0;
    rt::Vec2 playerFrom{};
};

// Casts the dance to the right and runs it until the copy switches off, or for 10 s at most. The
// strike count is read after that, so the skill must not reset it when it is deactivated.
DanceRun Dance(SkillScene& s, const char* skill = "LightningDance") {
    auto* copy = dynamic_cast<LightningDanceSkill*>(s.Copy(skill));
    EXPECT_NE(copy, nullptr);
    DanceRun r;
    if (!copy) return r;
    s.Step(1);
    r.playerFrom = s.w.Position();
    r.watch = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    s.RunUntilFree(r.watch, 10.0);
    r.strikes = copy->strikeCount;
    return r;
}

TEST(LightningDance, WithoutMonstersEndsInPlace) {
    SkillScene s;
    // Read before the dance, to show that the camera gets its own follow setting back afterwards.
    const float smoothing = s.camera->horizontalFollowSmoothness;
    DanceRun r = Dance(s);
    EXPECT_EQ(r.strikes, 0);
    EXPECT_NEAR((s.w.Position() - r.playerFrom).length(), 0.0f, 0.01f);
    // With nobody to strike, only the fixed waits remain, 0.52 s in all.
    MovingSkillsExpectAt(r.watch.FreeAt(), 0.02 + 0.2 + 0.1 + 0.2, "the end", 2 * kMovingSkillsStep);
    EXPECT_FALSE(s.w.controller->skillIng);
    EXPECT_FLOAT_EQ(s.camera->horizontalFollowSmoothness, smoothing);
}

TEST(LightningDance, BlinksToMonstersUntilItRunsOut) {
    SkillScene s;
    std::vector<RecordingMonster*> ms;
    for (rt::Vec2 at : {rt::Vec2{3.0f, 0.0f}, rt::Vec2{-2.0f, 2.0f}, rt::Vec2{0.0f, -4.0f}}) {
        // These monsters really lose health, and 10 points do not survive a hit of 1000. Each
        // strike therefore removes one target, and the dance ends after three instead of running
        // to its cap.
        RecordingMonster* m = s.AddMonster(s.w.Position() + at, {.box = {0.8f, 0.8f}, .hp = 10, .takesHits = true});
        ms.push_back(m);
    }
    DanceRun r = Dance(s);
    EXPECT_EQ(r.strikes, 3) << "out of live monsters after the third";
    for (RecordingMonster* m : ms) {
        ASSERT_EQ(m->hits.size(), 1u);
        EXPECT_FALSE(m->isAlive);
    }
    EXPECT_GT((s.w.Position() - r.playerFrom).length(), 0.5f) << "the player blinked away";
    EXPECT_FALSE(s.w.controller->skillIng);
    EXPECT_FALSE(s.w.player->GetDivine());
}

TEST(LightningDance, EachHitBoxTakesOneHitAStrikeUpToTheCap) {
    SkillScene s;
    RecordingMonster* m = s.AddMonster(s.w.Position() + rt::Vec2{3.0f, 0.0f}, {.box = {0.8f, 0.8f}});
    // A second hit box on the same monster.
    rt::GameObject* hb = s.w.scene.createObject(MonsterInfo::kHitBoxName, &m->gameObject());
    hb->setTag(MonsterInfo::kHitBoxTag);
    auto* col = hb->addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize({0.6f, 0.6f});
    DanceRun r = Dance(s);
    // This monster outlives every strike, so the dance runs to its cap of seven. Each strike hits
    // both boxes once, which makes 7 * 2 = 14 hits.
    EXPECT_EQ(r.strikes, 7);
    EXPECT_EQ(m->hits.size(), 14u);
}

TEST(LightningDance, AMonsterAtTheCentreStillEndsTheDance) {
    SkillScene s;
    RecordingMonster* m = s.AddMonster(s.w.Position(), {.box = {0.8f, 0.8f}});
    DanceRun r = Dance(s);
    // A monster exactly at the centre is never struck, yet it keeps the dance from running out of
    // monsters. Without counting the empty rounds the dance would not end.
    EXPECT_EQ(r.strikes, 7) << "each empty round counts toward the cap";
    EXPECT_TRUE(m->hits.empty());
    EXPECT_LT(r.watch.FreeAt(), 1.5);
    EXPECT_FALSE(s.w.controller->skillIng);
}

TEST(LightningDance, AllSpotsBlockedEndsTheDance) {
    SkillScene s;
    const rt::Vec2 target = s.w.Position() + rt::Vec2{3.0f, 0.0f};
    s.AddMonster(target, {.box = {0.6f, 0.6f}});
    // A second monster, nearer and with no walls around it. The zero strikes expected below mean
    // that the dance ends when the chosen monster cannot be reached and does not turn to this one.
    s.AddMonster(s.w.Position() + rt::Vec2{-1.5f, 0.0f}, {.box = {0.6f, 0.6f}});
    // A wall ring over all eight probe spots around the farthest monster.
    for (rt::Vec2 off : CanMoveChecker::kOffsets) {
        rt::GameObject* wall = s.w.scene.createObject("Wall");
        wall->setTag("World");
        wall->transform().setPosition(target + off);
        wall->addComponent<rt::BoxCollider2D>()->setSize({0.4f, 0.4f});
    }
    DanceRun r = Dance(s);
    // The count must stay at zero and the player in place, since a blink needs a free spot beside
    // the target.
    EXPECT_EQ(r.strikes, 0);
    EXPECT_NEAR((s.w.Position() - r.playerFrom).length(), 0.0f, 0.01f);
}

TEST(LightningDance, TiesGoToTheFirstListed) {
    SkillScene s;
    auto* copy = dynamic_cast<LightningDanceSkill*>(s.Copy("LightningDance"));
    RecordingMonster* a = s.AddMonster(s.w.Position() + rt::Vec2{2.0f, 0.0f});
    RecordingMonster* b = s.AddMonster(s.w.Position() + rt::Vec2{-2.0f, 0.0f});
    s.Step(1);
    // The copy is activated without a cast, so the choice can be tested alone. It is then placed
    // at the player, from where both monsters are exactly 2 units away.
    copy->gameObject().setActive(true);
    copy->transform().setPosition(s.w.Position());
    // The list is filled by hand in both orders and the winner must change with it. The search for
    // the farthest must therefore replace its choice only for a strictly greater distance;
    // accepting equal ones would pick the last listed.
    copy->attackedColList = {SkillScene::HitBoxOf(*b), SkillScene::HitBoxOf(*a)};
    EXPECT_EQ(copy->ChooseTarget(), &b->gameObject());
    copy->attackedColList = {SkillScene::HitBoxOf(*a), SkillScene::HitBoxOf(*b)};
    EXPECT_EQ(copy->ChooseTarget(), &a->gameObject());
}

// ---------------------------------------------------------------------------------------------
// Pull-and-slash

TEST(PullAndSlash, PullsEighteenTimesInTheFirstBandThenSlashesOnce) {
    SkillScene s;
    // The object stands 3.7 ahead and 0.4 up; band "0" is its centre.
    RecordingMonster* m = s.AddMonster(s.w.Position() + rt::Vec2{3.7f, 0.4f}, {.box = {0.3f, 0.3f}});
    SkillBase* copy = s.Copy("PullAndSlash");
    ASSERT_NE(copy, nullptr);
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kMovingSkillsRight);
    s.RunUntilFree(w);
    ASSERT_EQ(m->hits.size(), 19u);
    for (int k = 0; k < 18; ++k) {
        const RecordedHit& h = m->hits[static_cast<std::size_t>(k)];
        EXPECT_EQ(h.damage, rt::BigInt(-1)) << "pull " << k;
        // The pull grows by 40 with each step, from 80 at the first to 80 + 40 * 17 = 760 at the
        // last. The length is compared because the pull's direction is not fixed here.
        EXPECT_NEAR(h.push.length(), 80.0f + 40.0f * static_cast<float>(k), 0.01f) << "pull " << k;
    }
    const RecordedHit& slash = m->hits.back();
    EXPECT_EQ(slash.damage, rt::BigInt(1000));
    // The slash comes last and is the only hit with damage; its push points along +x because the
    // monster is to the right of the player.
    EXPECT_NEAR(slash.push.x, 4000.0f, 0.01f) << "flung away from the player";
    // The phases of the timeline in order, 1.246 s in total.
    MovingSkillsExpectAt(w.FreeAt(), 0.02 + 0.066 + 0.06 + 0.4 + 0.1 + 0.6, "the copy's end", 2 * kMovingSkillsStep);
}

// Entry i of a set tells whether band i pulls at that step. The bands join one after another, and
// band 0 drops out at step 18. It thus pulls at steps 0 to 17, which gives the eighteen pulls
// counted in the test above.
TEST(PullAndSlash, PullSetsFollowTheSteps) {
    using PS = SkillPullAndSlash;
    EXPECT_EQ(PS::PullSet(0), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(PS::PullSet(4), (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(PS::PullSet(7), (std::array<bool, 4>{true, true, true, false}));
    EXPECT_EQ(PS::PullSet(17), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(PS::PullSet(18), (std::array<bool, 4>{false, true, true, true}));
}

}  // namespace
}  // namespace game
