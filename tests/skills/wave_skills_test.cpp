// The sword waves, the ice spear and the invulnerable combos, each cast in the headless skill
// scene stepped 0.02 s at a time. Times are from the cast; a step planned at t runs in the first
// frame at or after t, so an observed time lies in [t, t + 0.02] (a frame or a physics step more
// where a step waits for one).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/animator.h"
#include "platform/core/static_resets.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "player/char_controller.h"
#include "player/player_info.h"
#include "settings/environment_set.h"
#include "skill_scene_fixture.h"
#include "skills/skill_ch_three_slash.h"
#include "skills/skill_growing_wave.h"
#include "skills/skill_ice_spear.h"
#include "skills/skill_manager.h"
#include "skills/skill_mirror_attack.h"
#include "skills/skill_sword_wave.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::MonsterSpec;
using test::RecordedHit;
using test::RecordingMonster;
using test::HitTimes;
using test::SkillScene;
using test::ExpectAt;
using test::Watch;

// Frame length of the skill scene; expected times below are built from it, and kEps absorbs only
// floating-point error, not a frame.
constexpr double kStep = SkillScene::kStep;
constexpr double kEps = 1e-6;
const rt::Vec2 kRight{1.0f, 0.0f};
const rt::Vec2 kUp{0.0f, 1.0f};

// A solid wall tagged "World" whose near face (toward -x) stands at `nearX`.
rt::GameObject* AddWall(SkillScene& s, float nearX, rt::Vec2 size = {1.0f, 30.0f}) {
    // A box is placed by its centre, so half its width is added: nearX 4 with width 1 puts the
    // centre at 4.5 and the near face at 4. The height is centred on the player's y at the time of
    // the call, so the default 30 covers 15 units above and below.
    rt::GameObject* wall = s.w.scene.createObject("Wall");
    wall->setTag("World");
    wall->transform().setPosition({nearX + size.x * 0.5f, s.w.Position().y});
    wall->addComponent<rt::BoxCollider2D>()->setSize(size);
    return wall;
}

// A second hit box on `m` at `offset` from its first.
void AddSecondHitBox(SkillScene& s, RecordingMonster& m, rt::Vec2 offset) {
    // The box is a child of the monster and carries the same name and tag constants as a real hit
    // box, so it moves with the monster and its hits are recorded there. The offset is local to
    // the monster's object.
    rt::GameObject* hb = s.w.scene.createObject(MonsterInfo::kHitBoxName, &m.gameObject());
    hb->setTag(MonsterInfo::kHitBoxTag);
    hb->transform().setLocalPosition(offset);
    auto* col = hb->addComponent<rt::BoxCollider2D>();
    col->setTrigger(true);
    col->setSize({0.4f, 0.4f});
}

// The setting is kept in the preference store and not in the scene, so a new SkillScene does not
// reset it. A test that turns shake off has to turn it on again before it ends.
void SetShake(bool on) { rt::SecurePrefs::setInt(EnvironmentSet::ScreenShakeKey, on ? 1 : 0); }

// ---------------------------------------------------------------------------------------------
// Every value of the family finds its behaviour with its hit-effect number.

TEST(WaveSkillTemplates, EveryValueOfTheFamilyHasItsBehaviour) {
    // Value 50 is the one pair whose numbers differ: it shares 30 with value 30.
    test::ExpectEveryValueHasItsBehaviour({{3, 3}, {27, 27}, {26, 26}, {30, 30}, {50, 30}, {52, 52}, {53, 53}, {54, 54}});
}

// ---------------------------------------------------------------------------------------------
// Sword waves

struct WaveCase {
    const char* name;
    const char* skill;
    float wallAhead;  // 0: none
    // Both times are seconds from the cast, compared with what the Watch reports for the end of
    // the window and the release of the copy.
    double invulnerableUntil;
    double freeAt;
    float push;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it a struct with no stream operator is shown as raw bytes.
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

// Only the TEST_P below uses this fixture. Its runs are listed under "Table/SwordWaves", apart
// from the plain TEST(SwordWaves, ...) cases, which matters when filtering by name.
class SwordWaves : public ::testing::TestWithParam<WaveCase> {};

TEST_P(SwordWaves, CloseTheWindowAtItsCountedTimeAndEndOnTime) {
    const WaveCase& c = GetParam();
    SkillScene s;
    if (c.wallAhead > 0.0f) AddWall(s, s.w.Position().x + c.wallAhead);
    auto* wave = static_cast<SwordWaveSkill*>(s.Copy(c.skill));
    ASSERT_NE(wave, nullptr);
    s.Step(1);
    Watch w = s.Cast(*wave, rt::BigInt(1000), kRight);
    s.RunFor(0.1, w);
    // One check covers both kinds of row: after 0.1 s a wave with a free path must still be
    // attacking, while one launched at a wall one unit away must already have switched to its
    // ending.
    EXPECT_EQ(wave->attackIng, c.wallAhead <= 0.0f) << "a wall ends the flight at its launch";
    s.RunUntilFree(w, 4.0);
    ExpectAt(w.InvulnerableUntil(), c.invulnerableUntil, "the window's end");
    ExpectAt(w.FreeAt(), c.freeAt, "the copy's end", 0.06);
}

// The window closes at 0.21 s in all four rows, so a wall must not shorten the protection. It does
// shorten the copy's life: Geomgi goes from 1.48 to 1.11 s and PowerGeomgi from 2.8 to 2.11 s.
INSTANTIATE_TEST_SUITE_P(
    Table, SwordWaves,
    ::testing::Values(WaveCase{"Geomgi flies its full course", "Geomgi", 0.0f, 0.21, 1.48, 2000.0f},
                      WaveCase{"PowerGeomgi flies its full course", "PowerGeomgi", 0.0f, 0.21, 2.8, 1900.0f},
                      WaveCase{"Geomgi at a wall one unit away", "Geomgi", 1.0f, 0.21, 1.11, 2000.0f},
                      WaveCase{"PowerGeomgi at a wall one unit away", "PowerGeomgi", 1.0f, 0.21, 2.11, 1900.0f}),
    test_support::CaseName{});

TEST(SwordWaves, StrikeEachHitBoxOnThePathOnce) {
    SkillScene s;
    // This monster has boxes at 3 and 4.5 ahead and the other a single one at 6, so the wave meets
    // three boxes on two monsters. Hits are counted per box, not per monster, which gives 2 + 1
    // hits and three effects.
    RecordingMonster* two = s.AddMonster(s.Ahead(3.0f), {.box = {0.4f, 0.4f}});
    AddSecondHitBox(s, *two, {1.5f, 0.0f});
    RecordingMonster* one = s.AddMonster(s.Ahead(6.0f), {.box = {1.2f, 1.2f}});
    SkillBase* copy = s.Copy("Geomgi");
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kRight);
    s.RunUntilFree(w);
    ASSERT_EQ(two->hits.size(), 2u) << "two hit boxes, two hits";
    ASSERT_EQ(one->hits.size(), 1u) << "one hit box is struck once";
    EXPECT_NEAR(one->hits[0].push.x, 2000.0f, 0.1f);
    EXPECT_FALSE(one->hits[0].frozen);
    EXPECT_EQ(one->hits[0].element, PlayerDamageElement::Normal);
    EXPECT_EQ(w.HitEffects(), 3) << "an effect at every hit";
}

TEST(SwordWaves, AWaveAlreadyEndingIgnoresASecondWall) {
    SkillScene s;
    AddWall(s, s.w.Position().x + 1.0f);
    auto* wave = static_cast<SwordWaveSkill*>(s.Copy("Geomgi"));
    s.Step(1);
    Watch w = s.Cast(*wave, rt::BigInt(1), kRight);
    s.RunFor(0.2, w);
    ASSERT_FALSE(wave->attackIng) << "the first wall ended it";
    // The ending is already running here, so this call must change nothing. If it started the
    // ending over, the copy would be freed later than the 1.11 s that a single wall gives in the
    // table above.
    wave->AttackEndFunc();  // a second wall's contact
    s.RunUntilFree(w);
    ExpectAt(w.FreeAt(), 1.11, "the first end's finish", 0.06);
}

TEST(SwordWaves, CastsInARowAndTheComboAfterAlternateTheSwing) {
    SkillScene s;
    s.Step(1);
    rt::Animator* anim = s.w.controller->m_Anim.get();
    ASSERT_NE(anim, nullptr);
    // The step lives in the controller, not in a skill copy, so three different skills share it.
    // From 0 the casts play Attack, Attack2, Attack and leave it at 1, which is where the next
    // normal combo continues.
    s.w.controller->saveAttackStep = 0;
    const char* expected[] = {"Attack", "Attack2", "Attack"};
    const char* skills[] = {"Geomgi", "PowerGeomgi", "ChristmasGeomgi"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(skills[i]);
        SkillBase* copy = s.Copy(skills[i]);
        s.Cast(*copy, rt::BigInt(1), kRight);
        EXPECT_TRUE(anim->isInState(expected[i]));
        // Only 0.1 s passes between casts, far less than a wave lasts, so the next swing is chosen
        // while the earlier copies are still in flight.
        s.RunFor(0.1);
    }
    EXPECT_EQ(s.w.controller->saveAttackStep, 1);
}

// ---------------------------------------------------------------------------------------------
// Ice spear

struct ReachCase {
    const char* name;
    float wallFace;  // of the wall, ahead of the sword tip; 0: none
    // Length of the visible band during the second strike, measured from the sword tip.
    float reach;
    std::vector<float> monsters;  // ahead of the sword tip
    std::vector<int> hits;        // per monster
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class IceSpearReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(IceSpearReach, TheBandStopsShortOfTheFirstWall) {
    const ReachCase& c = GetParam();
    SkillScene s;
    // The player stands still through the thrust's lunge, so the sword tip stays where it is.
    s.w.playerObj->getComponent<rt::Rigidbody2D>()->setConstraints(rt::kFreezeAll);
    // Every distance in a ReachCase counts from this point, not from the player's centre. It is
    // computed once, before the cast, so it holds only while the player does not move.
    const rt::Vec2 tip = s.w.Position() + kRight * SkillIceSpear::kSwordOffset;
    if (c.wallFace > 0.0f) AddWall(s, tip.x + c.wallFace);
    std::vector<RecordingMonster*> ms;
    for (float d : c.monsters) ms.push_back(s.AddMonster(tip + kRight * d, {.box = {0.3f, 0.3f}}));
    auto* spear = static_cast<SkillIceSpear*>(s.Copy("IceSpear"));
    s.Step(1);
    Watch w = s.Cast(*spear, rt::BigInt(1000), kRight);
    // Stays at -1 if the second strike never comes, so the comparison after the loop fails instead
    // of passing unnoticed.
    float measured = -1.0f;
    float longestDrawn = 0.0f;
    // The 2 s limit keeps a copy that never goes inactive from hanging the test.
    while (w.copy->activeSelf() && rt::Time::timeAsDouble() - w.castAt < 2.0) {
        s.Step(1, {&w});
        // Overwritten in each frame of the second strike, so its last frame is the one compared.
        // The maximum on the next line covers every frame of the cast and catches a band drawn
        // through the wall at another moment.
        if (spear->HitPhase() == 2) measured = spear->VisibleReach();
        longestDrawn = std::max(longestDrawn, spear->VisibleReach());
    }
    EXPECT_NEAR(measured, c.reach, 0.011f);
    EXPECT_LE(longestDrawn, c.reach + 0.011f);
    for (std::size_t i = 0; i < ms.size(); ++i)
        EXPECT_EQ(static_cast<int>(ms[i]->hits.size()), c.hits[i]) << "monster " << i;
    ExpectAt(w.FreeAt(), 0.84, "the copy's end", 0.5);
}

// In both rows with a wall in range the reach is the wall's face less 0.07: 3.03 gives 2.96 and
// 0.1 gives 0.03. Half the cast box accounts for 0.03, and the other 0.04 is a gap kept before the
// wall. Two hits mean one for each strike; the monster at 8.5 has a box starting at 8.35, past the
// 7.8 reach, and gets none.
INSTANTIATE_TEST_SUITE_P(
    Table, IceSpearReach,
    ::testing::Values(ReachCase{"No wall: the full reach", 0.0f, 7.8f, {2.0f, 7.0f, 8.5f}, {2, 2, 0}},
                      // The cast box is 0.06 long, so it touches a wall 0.03 before its centre does.
                      ReachCase{"A wall 3 ahead spares the monster behind it", 3.03f, 2.96f, {2.0f, 4.0f}, {2, 0}},
                      ReachCase{"A wall at the tip gives no hits", 0.1f, 0.03f, {0.02f}, {0}},
                      ReachCase{"A wall beyond the reach does not shorten it", 9.0f, 7.8f, {7.0f}, {2}}),
    test_support::CaseName{});

TEST(IceSpear, StrikesAndFreezesOnceAPhaseWhateverItsHitBoxes) {
    SkillScene s;
    // Its two boxes, at 3 and 3.5 ahead, both lie in the band. Unlike the sword waves the spear
    // counts by monster, so two strikes give two hits and not four.
    RecordingMonster* both = s.AddMonster(s.Ahead(3.0f), {.box = {0.3f, 0.3f}});
    AddSecondHitBox(s, *both, {0.5f, 0.0f});
    // Parked 4 units above the player, out of the band's way, until the second strike has begun.
    RecordingMonster* late = s.AddMonster(s.Ahead(4.0f, kUp), {.box = {0.3f, 0.3f}});
    auto* spear = static_cast<SkillIceSpear*>(s.Copy("IceSpear"));
    s.Step(1);
    Watch w = s.Cast(*spear, rt::BigInt(1000), kRight);
    while (spear->HitPhase() != 2 && rt::Time::timeAsDouble() - w.castAt < 1.0) s.Step(1, {&w});
    late->transform().setPosition(s.Ahead(5.0f) + rt::Vec2{0.25f, 0.0f});  // enters in the second strike
    s.RunUntilFree(w, 2.0);

    ASSERT_EQ(both->hits.size(), 2u);
    EXPECT_TRUE(both->hits[0].frozen);
    EXPECT_TRUE(both->hits[1].frozen);
    EXPECT_NEAR(both->hits[0].push.x, 1500.0f, 0.1f);
    EXPECT_NEAR(both->hits[1].push.x, 2000.0f, 0.1f);
    EXPECT_EQ(both->hits[0].element, PlayerDamageElement::None);
    const std::vector<double> at = HitTimes(*both, w.castAt);
    // These are lower bounds only: the first strike may not land before 0.22 s, nor the second
    // before 0.46 s.
    EXPECT_GE(at[0], 0.22 - kEps);
    EXPECT_GE(at[1], 0.46 - kEps);
    EXPECT_EQ(late->hits.size(), 1u) << "one that enters in the second strike";
    // The window is planned to end at 0.44 s, before the second strike's earliest hit at 0.46 s,
    // so it does not last as long as the attack.
    ExpectAt(w.InvulnerableUntil(), 0.44, "the window's end", 0.04);
}

TEST(IceSpear, APlayerDeadAtTheThrustGetsNothingAndTheCopyGoesAtOnce) {
    SkillScene s;
    RecordingMonster* m = s.AddMonster(s.Ahead(2.0f));
    auto* spear = static_cast<SkillIceSpear*>(s.Copy("IceSpear"));
    s.Step(1);
    Watch w = s.Cast(*spear, rt::BigInt(1000), kRight);
    s.RunFor(0.1, w);
    // Death is set at about 0.1 s, after the cast but before the thrust at 0.22 s. The copy must
    // notice it at the thrust and be freed then, not at its usual end near 0.84 s.
    s.w.player->isDead = true;
    s.RunFor(0.5, w);
    EXPECT_TRUE(m->hits.empty());
    ExpectAt(w.FreeAt(), 0.22, "the copy's end");
    EXPECT_FALSE(s.w.player->GetDivine()) << "its window closed with it";
}

TEST(IceSpear, TheFractureBurstComesOnceInTheFirstFrameOfTheSecondStrike) {
    SkillScene s;
    auto* spear = static_cast<SkillIceSpear*>(s.Copy("IceSpear"));
    s.Step(1);
    Watch w = s.Cast(*spear, rt::BigInt(1), kRight);
    IceThrustVisual* v = spear->visual.get();
    ASSERT_NE(v, nullptr);
    int framesOfSecondStrike = 0;
    while (w.copy->activeSelf() && rt::Time::timeAsDouble() - w.castAt < 2.0) {
        // Both values are read before the step because the burst happens inside it; only the
        // difference across that one frame shows when it came.
        const int crystalsBefore = v->crystal->particleCount();
        const bool fracturedBefore = v->fractured;
        s.Step(1, {&w});
        // The counter goes up only in frames where the phase is 2, since the left side is tested
        // first. The first such frame checks the burst; later frames fall through to the branch
        // below, which also covers frames after the strike for as long as the copy is active.
        if (spear->HitPhase() == 2 && ++framesOfSecondStrike == 1) {
            EXPECT_FALSE(fracturedBefore);
            EXPECT_TRUE(v->fractured);
            EXPECT_GE(v->crystal->particleCount() - crystalsBefore, 30 - 2) << "the burst (less what died)";
        } else if (framesOfSecondStrike > 1 && w.copy->activeSelf()) {
            EXPECT_TRUE(v->fractured);
        }
    }
    // Without this the test could pass with the second strike never reached, or seen for a single
    // frame.
    EXPECT_GT(framesOfSecondStrike, 1);
}

TEST(IceSpear, TheBandsParticlesLieAlongTheReachAndStopAtTheWall) {
    SkillScene s;
    s.w.playerObj->getComponent<rt::Rigidbody2D>()->setConstraints(rt::kFreezeAll);
    const rt::Vec2 tip = s.w.Position() + kRight * SkillIceSpear::kSwordOffset;
    // The same wall as in the reach table, which leaves a band of 2.96.
    AddWall(s, tip.x + 3.03f);
    auto* spear = static_cast<SkillIceSpear*>(s.Copy("IceSpear"));
    s.Step(1);
    Watch w = s.Cast(*spear, rt::BigInt(1), kRight);
    while (spear->HitPhase() != 2 && rt::Time::timeAsDouble() - w.castAt < 1.0) s.Step(1, {&w});
    IceThrustVisual* v = spear->visual.get();
    ASSERT_NE(v, nullptr);
    // The loop below proves nothing about an empty list, so a minimum number of particles is
    // required first.
    ASSERT_GT(v->edge->particleCount(), 4);
    float farthest = 0.0f;
    for (const rt::Particle& p : v->edge->particles()) {
        EXPECT_NEAR(p.position.y, tip.y, 0.01f) << "the edge lies on the band's axis";
        farthest = std::max(farthest, p.position.x - tip.x);
    }
    // Together these two bounds put the farthest edge particle between 2.56 and 2.96 from the tip:
    // never past the band's end, yet close enough to show that the edge runs its whole length.
    EXPECT_LT(farthest, 2.96f);
    EXPECT_GT(farthest, 2.96f - 0.4f) << "the edge reaches the band's end";
    for (const rt::Particle& p : v->glint->particles()) EXPECT_LE(p.position.x - tip.x, 2.96f + 0.01f);
}

// ---------------------------------------------------------------------------------------------
// Mirror combo

TEST(MirrorAttack, WithNoMonsterEachMirrorTakesTheCurrentAimFromWhereThePlayerStands) {
    SkillScene s;
    auto* combo = static_cast<SkillMirrorAttack*>(s.Copy("MirrorAttack"));
    s.Step(1);
    Watch w = s.Cast(*combo, rt::BigInt(1000), kRight);
    std::vector<rt::Vec2> dirs, starts, playerAt;
    const rt::Vec2 aims[] = {kRight, kUp, rt::Vec2{-1.0f, 0.0f}, rt::Vec2{0.0f, -1.0f}};
    // mirrorNum has to be 4 for this test: a larger value would read past the end of aims, and a
    // smaller one would leave the check loop below reading past the end of dirs.
    for (int k = 0; k < SkillMirrorAttack::mirrorNum; ++k) {
        // The aim and the player's place are both changed after the previous launch and before the
        // wait for this one. A mirror that kept the aim or position from the cast would therefore
        // differ from the values recorded here.
        s.w.controller->moveVec = aims[k];
        s.w.controller->SetCharacterWeaponRotation();
        s.w.playerObj->transform().setPosition(s.w.Position() + rt::Vec2{0.0f, 0.5f});
        MirrorAttackObj* m = combo->mirrorAttacks[static_cast<std::size_t>(k)].get();
        ASSERT_NE(m, nullptr);
        // Taken after the shift of 0.5, so it is where the player stands while this mirror is
        // awaited.
        const rt::Vec2 before = s.w.Position();
        while (!m->gameObject().activeSelf() && rt::Time::timeAsDouble() - w.castAt < 3.0) s.Step(1, {&w});
        dirs.push_back(m->moveDir);
        starts.push_back(m->transform().position());
        playerAt.push_back(before);
    }
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("mirror " + std::to_string(k));
        EXPECT_NEAR(dirs[static_cast<std::size_t>(k)].x, aims[k].x, 0.01f);
        EXPECT_NEAR(dirs[static_cast<std::size_t>(k)].y, aims[k].y, 0.01f);
        // The player moves up 0.5 before each launch, so a tolerance of 0.2 still tells the
        // current position from the previous one.
        EXPECT_NEAR(starts[static_cast<std::size_t>(k)].y, playerAt[static_cast<std::size_t>(k)].y, 0.2f)
            << "launched where the player stood";
    }
    s.RunUntilFree(w);
    ExpectAt(w.InvulnerableUntil(), 0.45, "the window's end");
    // Two physics steps of detection may end within one frame, so each launch may come a frame early.
    EXPECT_NEAR(w.FreeAt(), 4 * (0.35 + 2 * kStep) + 0.75, 4 * kStep + kEps) << "the copy's end";
}

TEST(MirrorAttack, AMonsterReachedByAllFourTakesFourHitsPushedAlongEachDash) {
    SkillScene s;
    s.w.random.setFallback(0.5);
    RecordingMonster* m = s.AddMonster(s.Ahead(2.0f), {.box = {1.0f, 1.0f}});
    auto* combo = static_cast<SkillMirrorAttack*>(s.Copy("MirrorAttack"));
    s.Step(1);
    // The cast aims up while the monster stands to the right. The pushes along +x expected below
    // show that a detected monster overrides the player's aim.
    Watch w = s.Cast(*combo, rt::BigInt(1000), kUp);
    s.RunUntilFree(w);
    ASSERT_EQ(m->hits.size(), 4u);
    for (const RecordedHit& h : m->hits) {
        EXPECT_NEAR(h.push.x, 1500.0f, 1.0f) << "pushed along the dash toward the monster";
        EXPECT_NEAR(h.push.y, 0.0f, 1.0f);
        EXPECT_FALSE(h.frozen);
        EXPECT_EQ(h.element, PlayerDamageElement::Normal);
    }
}

TEST(MirrorAttack, ACopyDestroyedMidComboTakesItsLaunchedMirrorsWithIt) {
    SkillScene s;
    auto* combo = static_cast<SkillMirrorAttack*>(s.Copy("MirrorAttack"));
    s.Step(1);
    Watch w = s.Cast(*combo, rt::BigInt(1), kRight);
    // By the timing above the first mirror launches at about 0.39 s and the second at about 0.78
    // s, so exactly one is out at this moment.
    s.RunFor(0.45, w);
    rt::GameObject* launched = combo->mirrorObjs[0].get();
    ASSERT_NE(launched, nullptr);
    // A launched mirror has no parent, so destroying the copy's object does not remove it through
    // the hierarchy; the copy has to see to that itself.
    ASSERT_EQ(launched->parent(), nullptr) << "the first mirror dashes in the world";
    // This handle turns false once the object is destroyed. The raw pointer must not be used after
    // the destroy call below.
    const rt::Ref<rt::GameObject> mirror(launched);
    s.w.scene.destroy(&combo->gameObject());
    s.Step(2);
    EXPECT_FALSE(mirror) << "no mirror is left behind";
}

TEST(MirrorAttack, TheMirrorsEffectManagerIsFoundAgainAfterTheScenesStaticsReset) {
    SkillScene s;
    auto* combo = static_cast<SkillMirrorAttack*>(s.Copy("MirrorAttack"));
    combo->gameObject().setActive(true);
    ASSERT_NE(combo->mirrorAttacks[0].get(), nullptr);
    // Activating the mirror is what makes it look up the effect manager, which is held in a static
    // shared by all mirrors.
    combo->mirrorObjs[0]->setActive(true);
    EXPECT_EQ(MirrorAttackObj::effectManager.get(), s.w.effects);
    rt::StaticResets::resetScene();  // what a scene reload does
    EXPECT_EQ(MirrorAttackObj::effectManager.get(), nullptr);
    // A fresh copy is used because its mirror has not been activated yet, so its first activation
    // has to do the lookup again.
    auto* next = static_cast<SkillMirrorAttack*>(s.Copy("MirrorAttack"));
    next->gameObject().setActive(true);
    next->mirrorObjs[0]->setActive(true);
    EXPECT_EQ(MirrorAttackObj::effectManager.get(), s.w.effects) << "the next mirror made finds it";
}

struct TargetCase {
    const char* name;
    std::vector<rt::Vec2> monsters;  // from the launch point, in detection order
    std::vector<bool> pivots;        // a child "Pivot" at (-1, 0) from the monster
    // Index into monsters of the expected target.
    int chosen;                      // -1: none
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class MirrorTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(MirrorTargets, TheNearestDetectedWinsAndTheFirstOnTies) {
    const TargetCase& c = GetParam();
    SkillScene s;
    auto* combo = static_cast<SkillMirrorAttack*>(s.Copy("MirrorAttack"));
    combo->gameObject().setActive(true);
    const rt::Vec2 from = s.w.Position();
    std::vector<const rt::Collider2D*> boxes;
    for (std::size_t i = 0; i < c.monsters.size(); ++i) {
        RecordingMonster* m = s.AddMonster(from + c.monsters[i]);
        if (c.pivots[i]) {
            rt::GameObject* pivot = s.w.scene.createObject("Pivot", &m->gameObject());
            pivot->transform().setLocalPosition({-1.0f, 0.0f});
        }
        boxes.push_back(SkillScene::HitBoxOf(*m));
        // The list is filled by hand and the scene is never stepped, so the detection order is
        // exactly the order of the case's monsters.
        combo->attackedColList.emplace_back(boxes.back());
    }
    const rt::Collider2D* chosen = combo->NearestDetected(from);
    EXPECT_EQ(chosen, c.chosen < 0 ? nullptr : boxes[static_cast<std::size_t>(c.chosen)]);
}

// In the pivot row the second monster stands at 3 but its pivot at 3 - 1 = 2, nearer than the
// first at 2.5, so index 1 wins. In the tie both are 3 away, and index 0 holds only if a later
// equal distance does not replace the earlier one.
INSTANTIATE_TEST_SUITE_P(
    Table, MirrorTargets,
    ::testing::Values(TargetCase{"Nothing detected", {}, {}, -1},
                      TargetCase{"The nearer of two", {{4.0f, 0.0f}, {0.0f, 2.0f}}, {false, false}, 1},
                      TargetCase{"A tie goes to the first detected", {{0.0f, 3.0f}, {3.0f, 0.0f}}, {false, false}, 0},
                      TargetCase{"Measured at the pivot", {{2.5f, 0.0f}, {3.0f, 0.0f}}, {false, true}, 1},
                      TargetCase{"Too far is never chosen", {{9999999.0f, 0.0f}}, {false}, -1}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// Growing waves

struct GrowingCase {
    const char* name;
    const char* skill;
    bool frozen;
    PlayerDamageElement element;
};
void PrintTo(const GrowingCase& c, std::ostream* os) { *os << c.name; }

class GrowingWaves : public ::testing::TestWithParam<GrowingCase> {};

TEST_P(GrowingWaves, StrikeEveryMonsterOnThePathOnceIncludingWhatTheLargerShapeReaches) {
    const GrowingCase& c = GetParam();
    SkillScene s;
    RecordingMonster* near = s.AddMonster(s.Ahead(2.0f), {.box = {0.4f, 0.4f}});
    // Off the axis: only the wave grown past scale 3 reaches it.
    RecordingMonster* wide = s.AddMonster(s.Ahead(8.0f) + rt::Vec2{0.0f, 2.2f}, {.box = {0.4f, 0.4f}});
    SkillBase* copy = s.Copy(c.skill);
    s.Step(1);
    Watch w = s.Cast(*copy, rt::BigInt(1000), kRight);
    s.RunUntilFree(w, 4.0);
    for (RecordingMonster* m : {near, wide}) {
        // Exactly one hit is expected even though the wave keeps growing over the monster: a
        // change of shape must not count as a new contact.
        ASSERT_EQ(m->hits.size(), 1u);
        EXPECT_EQ(m->hits[0].frozen, c.frozen);
        EXPECT_EQ(m->hits[0].element, c.element);
        EXPECT_NEAR(m->hits[0].push.x, 1800.0f, 0.1f);
    }
    ExpectAt(w.InvulnerableUntil(), 0.32, "the window's end");
    ExpectAt(w.HeldUntil(), 0.44, "the skill delay", 0.1);
    // 63 stages of one step each take 1.26 s, and 1.6 s follow: 2.86 s in all.
    ExpectAt(w.FreeAt(), 63 * kStep + 1.6, "the copy's end", 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GrowingWaves,
    ::testing::Values(GrowingCase{"ChristmasGeomgi freezes", "ChristmasGeomgi", true, PlayerDamageElement::None},
                      GrowingCase{"PurpleWaveGeomgi does not", "PurpleWaveGeomgi", false, PlayerDamageElement::Normal}),
    test_support::CaseName{});

// Stages run from index 0 to 62, the 63 counted in the timing above. The scale is already 5.4 at
// stage 44 and is the same at the last one, whose slightly negative speed means a small drift
// backwards and must not be clamped to zero.
TEST(GrowingWaves, TheStagesGrowToFiveFourAndEndAlmostStill) {
    EXPECT_FLOAT_EQ(GrowingWaveSkill::Stage(0).speed, 6.5f);
    EXPECT_FLOAT_EQ(GrowingWaveSkill::Stage(4).lunge, 40.0f);
    EXPECT_FLOAT_EQ(GrowingWaveSkill::Stage(44).scale, 5.4f);
    EXPECT_FLOAT_EQ(GrowingWaveSkill::Stage(62).scale, 5.4f);
    EXPECT_NEAR(GrowingWaveSkill::Stage(62).speed, -0.12f, 1e-4f) << "the table's last speed, kept as written";
}

// ---------------------------------------------------------------------------------------------
// Four-part slash

TEST(ChThreeSlash, FourPartsStrikeFourTimesAndALateEntrantOnce) {
    SkillScene s;
    s.Step(1);
    RecordingMonster* inside = s.AddMonster(s.Ahead(1.8f), {.box = {0.4f, 0.4f}});
    RecordingMonster* late = s.AddMonster(s.Ahead(1.8f) + rt::Vec2{0.0f, 20.0f}, {.box = {0.4f, 0.4f}});
    SkillBase* copy = s.Copy("ChThreeSlash");
    Watch w = s.Cast(*copy, rt::BigInt(1000), kRight);
    // Two of the four parts are over by now, so a monster moved in here can meet only the last
    // two. The "once" in the test's name is per part, hence two hits for it.
    s.RunFor(0.25, w);  // past the second part
    late->transform().setPosition(s.Ahead(1.8f) + rt::Vec2{0.0f, 0.1f});
    s.RunUntilFree(w);
    ASSERT_EQ(inside->hits.size(), 4u);
    // Written with a negative sign and negated in the comparison: the monster is on the player's
    // right, so -700 is expected as a recorded push of +700.
    const float pushes[] = {-700.0f, -700.0f, -700.0f, -1800.0f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(inside->hits[i].push.x, -pushes[i], 1.0f) << "away from the player";
    EXPECT_EQ(late->hits.size(), 2u) << "in the third and fourth parts only";
    ExpectAt(w.InvulnerableUntil(), 0.46, "the window's end");
    ExpectAt(w.FreeAt(), 1.066, "the copy's end");
    const std::vector<double> at = HitTimes(*inside, w.castAt);
    EXPECT_LT(at[3], 0.466 + kStep + kEps) << "the last window closes at 0.466 s";
}

// ---------------------------------------------------------------------------------------------
// Shared by the family

struct FamilyCase {
    const char* name;
    const char* skill;
    // The longest time to wait for the copy to be freed, not its expected length; it must exceed
    // the skill's real duration, as 4.0 does for PowerGeomgi's 2.8 s.
    double runFor;
};
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

class WaveFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(WaveFamily, WithShakeOffNothingShakesAndTheTimelineStays) {
    const FamilyCase& c = GetParam();
    double freeAt[2] = {0.0, 0.0};
    double window[2] = {0.0, 0.0};
    // Each pass builds a new scene with the same random fallback and the same monster, so the
    // shake setting is the only difference between the two timelines.
    for (int on = 0; on < 2; ++on) {
        SkillScene s;
        SetShake(on == 1);
        s.w.random.setFallback(0.5);
        s.AddMonster(s.Ahead(2.0f));
        SkillBase* copy = s.Copy(c.skill);
        s.Step(1);
        Watch w = s.Cast(*copy, rt::BigInt(1), kRight);
        s.RunUntilFree(w, c.runFor);
        // Checked in both directions: a skill that never shakes would fail the pass with shake on.
        EXPECT_EQ(w.Shakes().empty(), on == 0) << (on == 1 ? "shake on" : "shake off");
        freeAt[on] = w.FreeAt();
        window[on] = w.InvulnerableUntil();
    }
    // Puts the stored setting back on, since it outlives the scenes above.
    SetShake(true);
    // The tolerance is far below one frame, so turning shake off may not shift either time by even
    // a single step.
    EXPECT_NEAR(freeAt[0], freeAt[1], kEps);
    EXPECT_NEAR(window[0], window[1], kEps);
}

// The objects of the scene outside "Numbers" (the damage numbers' texts, which the skill scene's
// world adds to on its own every frame).
std::size_t Subtree(const rt::GameObject& o) {
    // Counts the object itself and then all its descendants, so an object without children gives
    // 1.
    std::size_t n = 1;
    for (const rt::GameObject* c : o.children()) n += Subtree(*c);
    return n;
}
std::size_t ObjectsBesideTheNumbers(SkillScene& s) {
    const rt::GameObject* numbers = s.w.scene.find("Numbers");
    // With no "Numbers" object in the scene nothing is subtracted.
    return s.w.scene.objectCount() - (numbers ? Subtree(*numbers) : 0);
}

TEST_P(WaveFamily, ASecondCastMakesNoObject) {
    const FamilyCase& c = GetParam();
    SkillScene s;
    s.w.random.setFallback(0.5);
    s.AddMonster(s.Ahead(2.0f));
    SkillBase* copy = s.Copy(c.skill);
    s.Step(1);
    Watch first = s.Cast(*copy, rt::BigInt(1), kRight);
    s.RunUntilFree(first, c.runFor);
    // The first cast may create objects that are kept for reuse, so the count is taken only after
    // it has ended and five more frames have passed. A second cast that made and kept anything new
    // would raise the count at the end.
    s.Step(5);
    const std::size_t objects = ObjectsBesideTheNumbers(s);
    Watch second = s.Cast(*copy, rt::BigInt(1), kRight);
    s.RunUntilFree(second, c.runFor);
    EXPECT_EQ(ObjectsBesideTheNumbers(s), objects);
}

// Both WaveFamily tests run for every row, so a new skill of the family needs just one row here.
INSTANTIATE_TEST_SUITE_P(Table, WaveFamily,
                         ::testing::Values(FamilyCase{"Geomgi", "Geomgi", 3.0}, FamilyCase{"PowerGeomgi", "PowerGeomgi", 4.0},
                                           FamilyCase{"IceSpear", "IceSpear", 3.0},
                                           FamilyCase{"MirrorAttack", "MirrorAttack", 4.0},
                                           FamilyCase{"ChristmasGeomgi", "ChristmasGeomgi", 4.0},
                                           FamilyCase{"PurpleWaveGeomgi", "PurpleWaveGeomgi", 4.0},
                                           FamilyCase{"ChThreeSlash", "ChThreeSlash", 3.0}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
