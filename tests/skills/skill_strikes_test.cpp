// The single-place strike skills, each cast in a headless scene stepped 0.02 s at a time: hit
// windows, the invulnerable span, the skill hold, when the copy is free, the hits with their
// pushes, the camera shakes and the hit effects; then placement and aim, late contacts, busy
// copies side by side, the combo half-step and the templates.
//
// Times are from the cast. A step planned at t runs in the first frame at or after t, so an
// observed time lies in [t, t + 0.02]; a hit lands at a physics step while its hit box is on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "settings/environment_set.h"
#include "skill_scene_fixture.h"
#include "skills/skill_big_swing.h"
#include "skills/skill_fire_slash.h"
#include "skills/skill_fire_three_times_attack.h"
#include "skills/skill_ice_slash.h"
#include "skills/skill_power_slash.h"
#include "skills/skill_smash.h"
#include "skills/skill_three_times_slash.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::RecordedHit;
using test::RecordingMonster;
using test::Shake;
using test::SkillScene;
using test::Span;
using test::Watch;

// Taken from the fixture, so the tolerances here follow the step the scene really runs at. Planned
// times are seldom multiples of it: with 0.02 s steps, a window planned at 0.066 is first seen at
// about 0.08.
constexpr double kStep = SkillScene::kStep;
// Absorbs the rounding of added-up frame times when two times are compared; far smaller than a
// step, so it can't hide a hit that is one frame late.
constexpr double kEps = 1e-6;
const rt::Vec2 kRight{1.0f, 0.0f};

// An observed time of a step planned at `planned`, due in the frame at or after it.
void ExpectAt(double observed, double planned, const std::string& what) {
    // Passes the scene's step as the allowed lateness, so callers in this file give only the
    // planned time and a label for the failure message.
    test::ExpectAt(observed, planned, what, kStep);
}

// One expected contact with the monster, listed in the order of landing. Contacts that only push
// count as entries too, so a list can be longer than the number of damaging hits.
struct ExpectedHit {
    std::int64_t damage;  // -1: a push only
    float push;           // along the aim, away from the player
    Span box;             // the hit box's planned window the hit must land in
};

// One row drives both Strikes tests. Hits have windows of their own because they can't always be
// read off `windows`: Smash shows one span, 0.2 to 0.48, yet strikes twice, once before and once
// after 0.38, where its box restarts within a frame.
struct StrikeCase {
    const char* name;
    const char* skill;
    float monsterAhead;  // where the monster's hit box stands on the aim line
    std::vector<Span> windows;  // as sampled: a box switched off and on within a frame stays one span
    // This and the next two are separate moments, and in each row they come in this order:
    // BigSwing stops protecting the player at 0.316, lets go of the skill hold at 0.5, and its
    // copy is free at 0.816.
    double invulnerableUntil;
    double heldUntil;
    double freeAt;
    std::vector<ExpectedHit> hits;
    bool frozen;
    PlayerDamageElement element;
    std::vector<Shake> shakes;
    bool effectEveryHit;  // the hit effect is always shown (else on a negative draw only)
};
// gtest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const StrikeCase& c, std::ostream* os) { *os << c.name; }

// What one cast leaves behind once its scene is gone; the times in `hits` count from the cast,
// like those in the table.
struct CastResult {
    Watch watch;
    std::vector<RecordedHit> hits;
};

// Casts `c` once with 1000 damage toward the right and runs until the copy is long free. Every
// chance draw is 0 (not negative: no hit effect for the members that roll for it).
CastResult CastOnce(const StrikeCase& c, bool shakeOn) {
    // A new scene for each call, so two runs of one case start alike and can be compared sample by
    // sample.
    SkillScene s;
    s.w.random.setFallback(0.5);
    // Written for both values, and before the cast, so that neither run leans on a default or on
    // what an earlier run stored.
    rt::SecurePrefs::setInt(EnvironmentSet::ScreenShakeKey, shakeOn ? 1 : 0);
    RecordingMonster* monster = s.AddMonster(s.Ahead(c.monsterAhead));
    SkillBase* copy = s.Copy(c.skill);
    // gtest's ASSERT macros need a void function, so a missing behaviour is recorded by hand. The
    // empty result that follows has no samples, and FollowTheirTimelines stops on that before it
    // reads any times.
    if (!copy) {
        ADD_FAILURE() << "no behaviour on " << c.skill;
        return {};
    }
    s.Step(1);
    CastResult r;
    r.watch = s.Cast(*copy, rt::BigInt(1000), kRight);
    // Runs 0.2 s, ten steps, past the planned end, so that a copy freed late, an extra window or a
    // stray hit would still be recorded. For BigSwing that is about 1.016 s.
    s.RunFor(c.freeAt + 0.2, r.watch);
    // Copied, because the monster belongs to the scene, which ends with this function. The copies
    // are then shifted from scene time to time since the cast.
    r.hits = monster->hits;
    for (RecordedHit& h : r.hits) h.at -= r.watch.castAt;
    return r;
}

// Holds no scene of its own: CastOnce builds one per cast, which lets a single test cast the same
// case twice.
class Strikes : public ::testing::TestWithParam<StrikeCase> {};

// Compares one cast with its row in full. The sizes of the lists are asserted before the loops,
// since the loops index both lists by the same number.
TEST_P(Strikes, FollowTheirTimelines) {
    const StrikeCase& c = GetParam();
    const CastResult r = CastOnce(c, true);
    const Watch& w = r.watch;
    ASSERT_FALSE(w.samples.empty());

    // Windows are read from per-frame samples, so two windows show as two spans only if a sample
    // falls between them. ThreeTimesSlash is off from 0.173 to 0.243, more than three steps, and
    // so gives separate spans.
    const std::vector<Span> windows = w.Windows();
    ASSERT_EQ(windows.size(), c.windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        ExpectAt(windows[i].from, c.windows[i].from, "window " + std::to_string(i) + " opening");
        ExpectAt(windows[i].to, c.windows[i].to, "window " + std::to_string(i) + " closing");
    }
    ExpectAt(w.InvulnerableUntil(), c.invulnerableUntil, "the end of invulnerability");
    ExpectAt(w.HeldUntil(), c.heldUntil, "the end of the skill hold");
    ExpectAt(w.FreeAt(), c.freeAt, "the copy's end");

    ASSERT_EQ(r.hits.size(), c.hits.size());
    for (std::size_t i = 0; i < r.hits.size(); ++i) {
        const RecordedHit& got = r.hits[i];
        const ExpectedHit& want = c.hits[i];
        SCOPED_TRACE("hit " + std::to_string(i) + " at " + std::to_string(got.at));
        EXPECT_EQ(got.damage, rt::BigInt(want.damage));
        // The cast aims right, so the whole push must lie on x with a positive sign, and y must
        // stay near zero.
        EXPECT_NEAR(got.push.x, want.push, 0.01f);
        EXPECT_NEAR(got.push.y, 0.0f, 0.01f);
        EXPECT_TRUE(got.skill);
        // Freezing and the element are expected of damaging hits alone; a contact that only pushes
        // must come as unfrozen and Normal, whatever the row says.
        EXPECT_EQ(got.frozen, want.damage > 0 && c.frozen);
        EXPECT_EQ(got.element, want.damage > 0 ? c.element : PlayerDamageElement::Normal);
        // The lower bound is strict, because a box can strike no earlier than the step after it is
        // switched on. The upper bound allows a step for switching off late: BigSwing's hit must
        // fall after 0.066 and by 0.236.
        EXPECT_GT(got.at, want.box.from);
        EXPECT_LE(got.at, want.box.to + kStep + kEps);
    }

    const std::vector<Shake> shakes = w.Shakes();
    ASSERT_EQ(shakes.size(), c.shakes.size());
    for (std::size_t i = 0; i < shakes.size(); ++i) {
        ExpectAt(shakes[i].at, c.shakes[i].at, "shake " + std::to_string(i));
        EXPECT_EQ(shakes[i].preset, c.shakes[i].preset) << "shake " << i;
    }

    // Pushes show no hit effect, so only damaging contacts are counted: PowerSlash has five
    // contacts but expects one effect. Rows that roll for the effect expect none, as the draw here
    // is 0.
    int damaging = 0;
    for (const ExpectedHit& h : c.hits) damaging += h.damage > 0 ? 1 : 0;
    EXPECT_EQ(w.HitEffects(), c.effectEveryHit ? damaging : 0);
}

// Guards against timing that hangs on the shake: if a skill skipped a wait along with its shake,
// the box, invulnerability or hold samples of the two runs would drift apart.
TEST_P(Strikes, WithTheShakeSettingOffShakeNothingAndKeepTheRest) {
    const StrikeCase& c = GetParam();
    const CastResult on = CastOnce(c, true);
    const CastResult off = CastOnce(c, false);

    EXPECT_TRUE(off.watch.Shakes().empty());
    // Equal counts make the indexed comparison below valid, and also show that both runs took the
    // same number of frames.
    ASSERT_EQ(off.watch.samples.size(), on.watch.samples.size());
    for (std::size_t i = 0; i < on.watch.samples.size(); ++i) {
        const Watch::Sample& a = on.watch.samples[i];
        const Watch::Sample& b = off.watch.samples[i];
        EXPECT_EQ(a.active, b.active) << "at " << a.t;
        EXPECT_EQ(a.boxes, b.boxes) << "at " << a.t;
        EXPECT_EQ(a.divine, b.divine) << "at " << a.t;
        EXPECT_EQ(a.skillIng, b.skillIng) << "at " << a.t;
    }
    ASSERT_EQ(off.hits.size(), on.hits.size());
    for (std::size_t i = 0; i < on.hits.size(); ++i) {
        EXPECT_NEAR(off.hits[i].at, on.hits[i].at, kEps);
        EXPECT_EQ(off.hits[i].damage, on.hits[i].damage);
        EXPECT_EQ(off.hits[i].push, on.hits[i].push);
    }
}

// A new row needs a name of its own, since gtest requires the generated test names to be unique.
// Take `hits` from the box's planned windows and `windows` from what sampling shows; they differ
// when a box restarts within a frame, as with Smash and PowerSlash.
INSTANTIATE_TEST_SUITE_P(
    Table, Strikes,
    ::testing::Values(
        StrikeCase{"BigSwing", "BigSwing", 2.5f, {{0.066, 0.216}}, 0.316, 0.5, 0.816,
                   {{1000, 3000.0f, {0.066, 0.216}}}, false, PlayerDamageElement::Normal, {{0.066, 0}}, true},
        StrikeCase{"Smash hits 660 then 3300", "Smash", 1.5f, {{0.2, 0.48}}, 0.3, 0.5, 0.98,
                   {{1000, 660.0f, {0.2, 0.38}}, {1000, 3300.0f, {0.38, 0.48}}}, false, PlayerDamageElement::Normal,
                   {{0.2, 0}, {0.38, 0}}, true},
        StrikeCase{"ThreeTimesSlash hits 700, 700, 1800", "ThreeTimesSlash", 1.8f,
                   {{0.103, 0.173}, {0.243, 0.313}, {0.416, 0.486}}, 0.486, 0.7, 1.086,
                   {{1000, 700.0f, {0.103, 0.173}}, {1000, 700.0f, {0.243, 0.313}}, {1000, 1800.0f, {0.416, 0.486}}},
                   false, PlayerDamageElement::Normal, {{0.033, 0}, {0.173, 0}, {0.313, 0}}, true},
        StrikeCase{"FireThreeTimesAttack hits 1400, 1400, 2800", "FireThreeTimesAttack", 4.2f,
                   {{0.32, 0.36}, {0.46, 0.5}, {0.6, 0.64}}, 0.5, 0.8, 1.24,
                   {{1000, 1400.0f, {0.32, 0.36}}, {1000, 1400.0f, {0.46, 0.5}}, {1000, 2800.0f, {0.6, 0.64}}}, false,
                   PlayerDamageElement::Fire, {{0.32, 0}, {0.46, 0}, {0.6, 0}}, true},
        StrikeCase{"PowerSlash hits once then pushes 1600 at each pulse", "PowerSlash", 1.5f, {{0.133, 0.283}}, 0.223,
                   0.43, 1.183,
                   {{1000, 2200.0f, {0.133, 0.163}},
                    {-1, 1600.0f, {0.163, 0.193}},
                    {-1, 1600.0f, {0.193, 0.223}},
                    {-1, 1600.0f, {0.223, 0.253}},
                    {-1, 1600.0f, {0.253, 0.283}}},
                   false, PlayerDamageElement::Normal, {{0.133, 1}}, true},
        StrikeCase{"FireSlash is live its whole life", "FireSlash", 1.7f, {{0.0, 2.05}}, 0.4, 0.63, 2.05,
                   {{1000, 3300.0f, {0.0, 2.05}}}, false, PlayerDamageElement::Fire, {{0.15, 1}}, false},
        StrikeCase{"IceSlash freezes", "IceSlash", 1.7f, {{0.0, 2.05}}, 0.4, 0.63, 2.05,
                   {{1000, 2750.0f, {0.0, 2.05}}}, true, PlayerDamageElement::None, {{0.15, 1}}, false}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Placement and aim

struct AimCase {
    const char* name;
    const char* skill;
    rt::Vec2 lastAim;  // the aim before the cast (the weapon is turned to it)
    rt::Vec2 aim;      // the move input at the cast (zero: none)
    float ahead;       // where the object stands along the aim
};
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class Aim : public ::testing::TestWithParam<AimCase> {};

TEST_P(Aim, TheObjectStandsAheadAndPushesAwayFromThePlayer) {
    const AimCase& c = GetParam();
    SkillScene s;
    s.w.random.setFallback(0.5);
    // The weapon must already point along `lastAim` before the cast, as that is the direction a
    // cast with zero move input falls back on.
    s.w.controller->moveVec = c.lastAim;
    s.w.controller->SetCharacterWeaponRotation();
    s.Step(1);
    // The expected direction comes from `lastAim` alone. This works because in each row `aim` is
    // either the same vector or zero; a row with two different aims would need `dir` taken from
    // `aim`.
    const rt::Vec2 dir = c.lastAim.normalized();
    const rt::Vec2 from = s.w.Position();
    // The monster a little beyond the object's centre, so that a push toward the player would show.
    RecordingMonster* monster = s.AddMonster(from + dir * (c.ahead + 0.3f));
    SkillBase* copy = s.Copy(c.skill);
    ASSERT_NE(copy, nullptr);
    s.Cast(*copy, rt::BigInt(10), c.aim);

    // Read before the scene runs on. With aim (0.6, 0.8) and `ahead` 2.5, BigSwing must stand 1.5
    // to the right of the player and 2.0 above.
    const rt::Vec2 at = copy->transform().position();
    EXPECT_NEAR(at.x, from.x + dir.x * c.ahead, 1e-3f);
    EXPECT_NEAR(at.y, from.y + dir.y * c.ahead, 1e-3f);
    // One second covers the first hit box of each listed skill; the latest to open is
    // FireThreeTimesAttack's, at 0.32.
    s.RunFor(1.0);
    ASSERT_FALSE(monster->hits.empty());
    // Only the direction is compared, so the rows need no push strengths. The first hit is enough,
    // since the strengths and the later pulses are checked by Strikes.
    const rt::Vec2 push = monster->hits[0].push.normalized();
    EXPECT_NEAR(push.x, dir.x, 1e-3f);
    EXPECT_NEAR(push.y, dir.y, 1e-3f);
}

const rt::Vec2 kUp{0.0f, 1.0f};
const rt::Vec2 kNone{0.0f, 0.0f};

INSTANTIATE_TEST_SUITE_P(
    Table, Aim,
    ::testing::Values(AimCase{"BigSwing to the right", "BigSwing", kRight, kRight, 2.5f},
                      AimCase{"BigSwing to the left", "BigSwing", {-1.0f, 0.0f}, {-1.0f, 0.0f}, 2.5f},
                      AimCase{"BigSwing up and to the right", "BigSwing", {0.6f, 0.8f}, {0.6f, 0.8f}, 2.5f},
                      AimCase{"BigSwing without move input keeps the last aim", "BigSwing", kUp, kNone, 2.5f},
                      AimCase{"ThreeTimesSlash down and to the left", "ThreeTimesSlash", {-0.6f, -0.8f},
                              {-0.6f, -0.8f}, 1.8f},
                      AimCase{"FireThreeTimesAttack up", "FireThreeTimesAttack", kUp, kUp, 4.2f},
                      AimCase{"PowerSlash reversed, up", "PowerSlash", kUp, kUp, 1.2f},
                      AimCase{"PowerSlash without move input keeps the last aim", "PowerSlash", {-0.8f, 0.6f},
                              kNone, 1.2f},
                      AimCase{"FireSlash to the left", "FireSlash", {-1.0f, 0.0f}, {-1.0f, 0.0f}, 1.7f},
                      AimCase{"IceSlash down", "IceSlash", {0.0f, -1.0f}, {0.0f, -1.0f}, 1.7f},
                      AimCase{"Smash stays on the player and pushes outward", "Smash", {0.6f, -0.8f}, {0.6f, -0.8f},
                              0.0f}),
    test_support::CaseName{});

// Casts right, left and right again, so the mirroring must be undone as well as applied. The check
// ties the sign of the copy's y scale to the player's x scale and ignores their sizes.
TEST(StrikeMirror, AimedObjectsTakeThePlayersFacingOnTheirVerticalScale) {
    SkillScene s;
    for (const rt::Vec2 aim : {kRight, rt::Vec2{-1.0f, 0.0f}, kRight}) {
        SkillBase* copy = s.Copy("BigSwing");
        ASSERT_NE(copy, nullptr);
        s.Cast(*copy, rt::BigInt(1), aim);
        const float facing = s.w.playerObj->transform().localScale().x;
        EXPECT_EQ(copy->transform().localScale().y > 0.0f, facing > 0.0f) << "aim x " << aim.x;
        // Longer than BigSwing's 0.816 s, so each cast has ended before the next one turns the
        // player.
        s.RunFor(0.9);
    }
}

// ---------------------------------------------------------------------------------------------
// Contacts over a copy's life

TEST(FireSlashLife, AMonsterWalkingInAtTwoSecondsIsStruckOnceAndNothingAfterTheEnd) {
    SkillScene s;
    // Stands far beyond the object, which is placed 1.7 ahead, so it stays untouched until it is
    // moved in by hand.
    RecordingMonster* late = s.AddMonster(s.Ahead(8.0f));
    RecordingMonster* staying = s.AddMonster(s.Ahead(1.7f));
    SkillBase* copy = s.Copy("FireSlash");
    ASSERT_NE(copy, nullptr);
    s.Step(1);
    const Watch w = s.Cast(*copy, rt::BigInt(500), kRight);
    s.RunFor(2.0);
    EXPECT_TRUE(late->hits.empty());
    // Moved onto the copy with about 0.05 s of its 2.05 s left, two or three steps. The 0.3 s run
    // after this passes the end, so a second strike or one after the end would show in the count.
    late->transform().setPosition(w.copy->transform().position());
    s.RunFor(0.3);

    ASSERT_EQ(late->hits.size(), 1u);
    EXPECT_GT(late->hits[0].at - w.castAt, 2.0);
    EXPECT_LE(late->hits[0].at - w.castAt, 2.05 + kStep + kEps);
    EXPECT_EQ(late->hits[0].damage, rt::BigInt(500));
    EXPECT_EQ(staying->hits.size(), 1u) << "a monster inside for the whole life is struck once";
    EXPECT_FALSE(copy->gameObject().activeSelf());
}

// Both copies overlap the same monster. If they shared one struck list, the second copy would find
// the monster already struck and its 200 would never arrive.
TEST(BusyCopies, TwoCopiesOfOneSkillRunToTheirOwnEndsWithTheirOwnStruckLists) {
    SkillScene s;
    RecordingMonster* monster = s.AddMonster(s.Ahead(1.7f));
    SkillBase* first = s.Copy("FireSlash");
    SkillBase* second = s.Copy("FireSlash");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    s.Step(1);
    Watch a = s.Cast(*first, rt::BigInt(100), kRight);
    // 25 steps are 0.5 s, so the second cast starts well within the first copy's life. The 110
    // steps after it make 2.2 s, enough for both copies to reach their ends at 2.05 s from their
    // own casts.
    s.Step(25, {&a});
    Watch b = s.Cast(*second, rt::BigInt(200), kRight);
    s.Step(110, {&a, &b});

    ASSERT_EQ(monster->hits.size(), 2u);
    EXPECT_EQ(monster->hits[0].damage, rt::BigInt(100));
    EXPECT_EQ(monster->hits[1].damage, rt::BigInt(200));
    ExpectAt(a.FreeAt(), 2.05, "the first copy's end");
    ExpectAt(b.FreeAt(), 2.05, "the second copy's end");
    // The list must be empty once the copy is done, or its next cast would pass over this monster.
    EXPECT_EQ(first->attackedColList.size(), 0u);
}

// A copy switched off mid-way (death, stage change) starts afresh at its next cast.
TEST(StoppedCopy, ACopyDeactivatedMidCastStrikesAgainAtItsNextCast) {
    SkillScene s;
    RecordingMonster* monster = s.AddMonster(s.Ahead(2.5f));
    SkillBase* copy = s.Copy("BigSwing");
    ASSERT_NE(copy, nullptr);
    s.Step(1);
    s.Cast(*copy, rt::BigInt(7), kRight);
    // Stops inside the box's window of 0.066 to 0.216: the hit has landed, but the routine still
    // has its closing and ending steps to run.
    s.RunFor(0.16);
    ASSERT_EQ(monster->hits.size(), 1u);
    copy->gameObject().setActive(false);
    s.Step(1);

    Watch w = s.Cast(*copy, rt::BigInt(8), kRight);
    s.RunFor(1.0, w);
    // The second hit proves that the struck list was cleared, though the first cast never reached
    // its end.
    ASSERT_EQ(monster->hits.size(), 2u);
    EXPECT_EQ(monster->hits[1].damage, rt::BigInt(8));
    ASSERT_EQ(w.Windows().size(), 1u);
    // A routine left over from the first cast would show here: it was about 0.18 s old at the
    // recast, so it would free the copy near 0.636 instead of 0.816.
    ExpectAt(w.Windows()[0].from, 0.066, "the new cast's window");
    ExpectAt(w.FreeAt(), 0.816, "the new cast's end");
}

// ---------------------------------------------------------------------------------------------
// The combo half-step and the swings played

struct SwingCase {
    const char* name;
    const char* skill;
    // The stored half-step picks the swing: 0 plays Attack and stores 1, 1 plays Attack2 and
    // stores 0. Two toggles therefore end on the other swing with the starting value back in
    // place.
    int stepBefore;
    const char* firstSwing;
    const char* lastSwing;  // shown at `lastAt`
    double lastAt;
    int stepAfter;
};
void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.name; }

class Swings : public ::testing::TestWithParam<SwingCase> {};

TEST_P(Swings, PlayTheSwingOfTheHalfStepAndStoreItsNext) {
    const SwingCase& c = GetParam();
    SkillScene s;
    s.Step(1);
    // Set after the first frame and before the cast, which reads it to choose its first swing.
    s.w.controller->saveAttackStep = c.stepBefore;
    SkillBase* copy = s.Copy(c.skill);
    ASSERT_NE(copy, nullptr);
    rt::Animator* anim = s.w.controller->m_Anim.get();
    ASSERT_NE(anim, nullptr);
    s.Cast(*copy, rt::BigInt(1), kRight);
    EXPECT_TRUE(anim->isInState(c.firstSwing));
    // One step beyond `lastAt`, because a swing planned at 0.313 may start as late as 0.333.
    s.RunFor(c.lastAt + kStep);
    EXPECT_TRUE(anim->isInState(c.lastSwing));
    // Carries each case past its skill hold, the longest being 0.8 s, so the stored step is read
    // when the swings are over.
    s.RunFor(1.2);
    EXPECT_EQ(s.w.controller->saveAttackStep, c.stepAfter);
}

// Starting values are chosen so that a wrong write shows: BigSwing starts from 1, which a reset to
// 0 would change, and Smash from 0, which a toggle would change.
INSTANTIATE_TEST_SUITE_P(
    Table, Swings,
    ::testing::Values(
        SwingCase{"ThreeTimesSlash from step 0 toggles twice", "ThreeTimesSlash", 0, "Attack", "Attack2", 0.313, 0},
        SwingCase{"ThreeTimesSlash from step 1 toggles twice", "ThreeTimesSlash", 1, "Attack2", "Attack", 0.313, 1},
        SwingCase{"PowerSlash from step 0 toggles once", "PowerSlash", 0, "Attack", "Attack", 0.0, 1},
        SwingCase{"PowerSlash from step 1 toggles once", "PowerSlash", 1, "Attack2", "Attack2", 0.0, 0},
        SwingCase{"BigSwing leaves the half-step", "BigSwing", 1, "QuickAttack", "QuickAttack", 0.0, 1},
        SwingCase{"Smash plays Attack3", "Smash", 0, "Attack3", "Attack3", 0.0, 0},
        SwingCase{"FireThreeTimesAttack plays the point attack", "FireThreeTimesAttack", 0, "BigSkillPointAttack",
                  "BigSkillPointAttack", 0.0, 0},
        SwingCase{"FireSlash plays the slash attack", "FireSlash", 0, "SlashSkillAttack", "SlashSkillAttack", 0.0,
                  0}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Hit effects

struct EffectCase {
    const char* name;
    const char* skill;
    float monsterAhead;
    int draw;  // the chance draw from {-1, 0}
    int pool;  // the hit-effect pool shown
    int shown;
};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class HitEffects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(HitEffects, ShowInTheSkillsPool) {
    const EffectCase& c = GetParam();
    SkillScene s;
    s.w.random.setFallback(0.5);
    s.AddMonster(s.Ahead(c.monsterAhead));
    SkillBase* copy = s.Copy(c.skill);
    ASSERT_NE(copy, nullptr);
    s.Step(1);
    // Queued after the first frame, directly before the cast, to be there for the strike's roll.
    // One value is enough, because FireSlash strikes its only monster once; later draws use the
    // fallback.
    s.w.random.pushInt(c.draw);
    Watch w = s.Cast(*copy, rt::BigInt(1), kRight);
    // Set before the run from the table, so the count is made in the pool the row names.
    // FireThreeTimesAttack, for instance, must show its three effects in pool 4, the one
    // ThreeTimesSlash uses.
    w.sn = c.pool;
    s.RunFor(1.0, w);
    EXPECT_EQ(w.HitEffects(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HitEffects,
    ::testing::Values(EffectCase{"FireSlash on a negative draw", "FireSlash", 1.7f, -1, 10, 1},
                      EffectCase{"FireSlash on a draw of 0", "FireSlash", 1.7f, 0, 10, 0},
                      EffectCase{"FireSlashJr shows the FireSlash effect", "FireSlashJr", 1.7f, -1, 10, 1},
                      EffectCase{"IceSlashJr shows the IceSlash effect", "IceSlashJr", 1.7f, -1, 12, 1},
                      EffectCase{"FireThreeTimesAttack shows the ThreeTimesSlash effect", "FireThreeTimesAttack", 4.2f,
                                 0, 4, 3},
                      EffectCase{"PowerSlash shows one for its one damaging hit", "PowerSlash", 1.5f, 0, 28, 1}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Templates

struct TemplateCase {
    // More than a label: it is also the template to copy and the start of the expected clip names,
    // so it must be the skill's exact name.
    const char* name;
    // A pointer because type_info can't be copied; objects named by typeid last for the whole
    // program, so it stays valid.
    const std::type_info* behaviour;
    int sn;
    int hitBoxes;
    // Whether the boxes are enabled before activation. This is true for the FireSlash and IceSlash
    // families, whose window opens at 0.0; the other behaviours open their boxes later.
    bool liveHitBox;
    // The parts the behaviour found when first activated.
    std::function<bool(SkillBase&)> partsFound;
};
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }

// The reference cast throws on a wrong type, which gtest reports as a failure, so a mismatch can't
// pass as parts found.
template <class T>
bool Single(SkillBase& b) {
    auto& s = dynamic_cast<T&>(b);
    return s.ps && s.sound;
}

// For the skills with three strikes, each with its own hit box, particle system and sound; a gap
// at any index fails the case.
template <class T>
bool Three(SkillBase& b) {
    auto& s = dynamic_cast<T&>(b);
    for (int i = 0; i < 3; ++i)
        if (!s.myCols[i] || !s.pss[i] || !s.sound[i]) return false;
    return true;
}

class Templates : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(Templates, CarryTheirBehaviourAndItsParts) {
    const TemplateCase& c = GetParam();
    SkillScene s;
    SkillBase* copy = s.Copy(c.name);
    ASSERT_NE(copy, nullptr);
    // Compares the exact dynamic type, so a class derived from the expected one fails too, which a
    // dynamic_cast would let through.
    EXPECT_TRUE(typeid(*copy) == *c.behaviour) << typeid(*copy).name();
    rt::GameObject& obj = copy->gameObject();
    const rt::Rigidbody2D* body = obj.getComponent<rt::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), rt::BodyType::Kinematic);
    EXPECT_TRUE(body->freezeRotation()) << "only the behaviour turns the object";
    // Read before activation, so these are the template's own settings and not what the behaviour
    // makes of them.
    const auto boxes = obj.getComponentsInChildren<rt::Collider2D>(true);
    EXPECT_EQ(static_cast<int>(boxes.size()), c.hitBoxes);
    for (const rt::Collider2D* box : boxes) {
        EXPECT_TRUE(box->isTrigger());
        EXPECT_EQ(box->enabled(), c.liveHitBox);
    }
    // Has to come before the checks on `sn` and the parts, which the behaviour fills in when it is
    // activated.
    obj.setActive(true);
    EXPECT_EQ(copy->sn, c.sn);
    EXPECT_TRUE(c.partsFound(*copy));
    // Every clip is "Sounds/SoundEffects/" + the skill's name (a part's sound adds its number).
    const std::string folder = std::string("Sounds/SoundEffects/") + c.name;
    for (const rt::AudioSource* sound : obj.getComponentsInChildren<rt::AudioSource>(true)) {
        ASSERT_NE(sound->clip(), nullptr);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. FireSlashJr shares FireSlash's behaviour but must bring clips under its own
        // name.
        EXPECT_EQ(sound->clip()->name().rfind(folder, 0), 0u) << sound->clip()->name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Templates,
    ::testing::Values(
        TemplateCase{"BigSwing", &typeid(SkillBigSwing), 1, 1, false,
                     [](SkillBase& b) { return Single<SkillBigSwing>(b) && dynamic_cast<SkillBigSwing&>(b).myCol; }},
        TemplateCase{"Smash", &typeid(SkillSmash), 2, 1, false,
                     [](SkillBase& b) { return Single<SkillSmash>(b) && dynamic_cast<SkillSmash&>(b).myCol; }},
        TemplateCase{"ThreeTimesSlash", &typeid(SkillThreeTimesSlash), 4, 3, false, Three<SkillThreeTimesSlash>},
        TemplateCase{"FireThreeTimesAttack", &typeid(SkillFireThreeTimesAttack), 4, 3, false,
                     Three<SkillFireThreeTimesAttack>},
        TemplateCase{"PowerSlash", &typeid(SkillPowerSlash), 28, 1, false,
                     [](SkillBase& b) {
                         // Single leaves out the hit box, so rows whose behaviour keeps one in
                         // `myCol` add it here; the FireSlash and IceSlash rows ask only for
                         // particles and sound.
                         return Single<SkillPowerSlash>(b) && dynamic_cast<SkillPowerSlash&>(b).myCol;
                     }},
        TemplateCase{"FireSlash", &typeid(SkillFireSlash), 10, 1, true, Single<SkillFireSlash>},
        TemplateCase{"FireSlashJr", &typeid(SkillFireSlash), 10, 1, true, Single<SkillFireSlash>},
        TemplateCase{"IceSlash", &typeid(SkillIceSlash), 12, 1, true, Single<SkillIceSlash>},
        TemplateCase{"IceSlashJr", &typeid(SkillIceSlash), 12, 1, true, Single<SkillIceSlash>}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
