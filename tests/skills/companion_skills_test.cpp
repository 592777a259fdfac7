// The companion-object skills (FireSword, LightningStorm, IceGeomgi, BloodGeomgi), each cast in
// the headless skill scene stepped 0.02 s at a time. Times are from the cast; a step planned at t
// runs in the first frame at or after t. The storm's draws are scripted where a case needs to
// know where its random bolts fall: with every draw at 0, a random bolt falls on the centre of its
// area (1.4 above the player) and an aimed one 0.2 left of and below its target.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "settings/environment_set.h"
#include "skill_scene_fixture.h"
#include "skills/skill_fire_sword.h"
#include "skills/skill_geomgi_waves.h"
#include "skills/skill_lightning_storm.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::MonsterSpec;
using test::RecordingMonster;
using test::SkillScene;
using test::ExpectAt;
using test::Watch;

// Casts each skill in a SkillScene, steps the scene on, and compares two records with expected
// numbers. The Watch passed to the stepping calls yields hit windows, shakes, the end of the
// invulnerable span and the time the copy is free, while each RecordingMonster keeps its hits in
// order of arrival. The storm tests add a BoltLog, filled after each step, because a bolt's place
// has to be read while the storm runs. Storm targeting and the waves are table driven, so a new
// case there is a new row.
constexpr double kStep = SkillScene::kStep;
const rt::Vec2 kRight{1.0f, 0.0f};
const rt::Vec2 kUp{0.0f, 1.0f};

// Writes the stored preference, not a field of the scene, so a test that checks shakes sets it
// itself after building its scene and before the cast.
void SetShake(bool on) { rt::SecurePrefs::setInt(EnvironmentSet::ScreenShakeKey, on ? 1 : 0); }

TEST(CompanionSkillTemplates, EveryValueOfTheFamilyHasItsBehaviour) {
    test::ExpectEveryValueHasItsBehaviour({{33, 33}, {34, 34}, {35, 35}, {36, 36}});
}

// ---------------------------------------------------------------------------------------------
// Flaming swords

TEST(FireSword, AMonsterUnderAllThreeSwordsTakesThreeHitsPushedAlongEachSwordsAxis) {
    SkillScene s;
    SetShake(true);
    auto* skill = static_cast<SkillFireSword*>(s.Copy("FireSword"));
    ASSERT_NE(skill, nullptr);
    s.Step(1);
    Watch w = s.Cast(*skill, rt::BigInt(1000), kRight);
    s.Step(1, {&w});
    // The swords start 0.1 s apart; once all three are out, a wide monster is placed across their
    // three paths, four units down the skill's axis.
    s.RunFor(0.2, w);
    // Each sword adds a third of its position, so the sum ends as the average of the three.
    rt::Vec2 middle{};
    for (const auto& sword : skill->swords) {
        ASSERT_TRUE(sword && sword->activeSelf());
        middle = middle + sword->transform().position() * (1.0f / 3.0f);
    }
    // The first sword's direction stands for the whole skill's axis. It must have length 1, or
    // axis * 4 below would not put the monster four units away.
    const rt::Vec2 axis = skill->fireSwordObjs[0]->direcVec;
    ASSERT_NEAR(axis.length(), 1.0f, 1e-4f);
    RecordingMonster* m = s.AddMonster(middle + axis * 4.0f, {.box = {4.5f, 4.5f}});
    s.RunUntilFree(w, 4.0);

    ASSERT_EQ(m->hits.size(), 3u) << "one hit from each sword";
    // Hit i is compared with sword i, so this also requires the hits to arrive in the order the
    // swords start. Each push is the sword's own unit direction times 2200: a sword pointing along
    // (0.6, 0.8) would give (1320, 1760).
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("sword " + std::to_string(i));
        const rt::Vec2 own = skill->fireSwordObjs[i]->direcVec;
        EXPECT_NEAR(m->hits[i].push.x, own.x * 2200.0f, 0.5f);
        EXPECT_NEAR(m->hits[i].push.y, own.y * 2200.0f, 0.5f);
        EXPECT_EQ(m->hits[i].element, PlayerDamageElement::Fire);
        EXPECT_TRUE(m->hits[i].skill);
        EXPECT_FALSE(m->hits[i].frozen);
        EXPECT_EQ(m->hits[i].damage, rt::BigInt(1000));
    }
    ExpectAt(w.InvulnerableUntil(), 0.41, "the invulnerable window's end");
    ExpectAt(w.FreeAt(), 3.25, "the copy's end");
    // The count is asserted before the first entry is read; a failed ASSERT leaves the test, so
    // the index below cannot run past an empty list.
    ASSERT_EQ(w.Shakes().size(), 1u);
    EXPECT_EQ(w.Shakes()[0].preset, 1);
}

TEST(FireSword, EachSwordsHitBoxIsLiveFromAQuarterSecondAfterItAppears) {
    SkillScene s;
    auto* skill = static_cast<SkillFireSword*>(s.Copy("FireSword"));
    s.Step(1);
    Watch w = s.Cast(*skill, rt::BigInt(1), kRight);
    s.RunUntilFree(w, 4.0);
    // Boxes in hierarchy order: Sword0, Sword1, Sword2.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("sword " + std::to_string(i));
        const auto spans = w.Windows(i);
        ASSERT_EQ(spans.size(), 1u);
        // The expected times shift by 0.1 s per sword: sword 2 is live from 0.2 + 0.25 = 0.45 s to
        // 0.2 + 1.1 = 1.3 s. The end is given an allowance of three steps.
        ExpectAt(spans[0].from, 0.1 * i + 0.25, "the window's start");
        ExpectAt(spans[0].to, 0.1 * i + 1.1, "the window's end", 3 * kStep);
    }
}

// ---------------------------------------------------------------------------------------------
// Lightning storm

// The activation positions of the storm's bolts, in bolt order, as they were sent out.
struct BoltLog {
    std::vector<rt::Vec2> at;
    // One flag per bolt, so a bolt that stays active over many steps is logged once, at the place
    // where it was first seen.
    std::vector<bool> seen = std::vector<bool>(SkillLightningStorm::lightningNum, false);
    // Must run after every step, since a bolt that goes on and off between two calls is missed.
    // Bolts that appear in the same step are added in index order; `at` therefore matches bolt
    // numbers as long as no later bolt is sent out in an earlier step.
    void Record(const SkillLightningStorm& storm) {
        for (int n = 0; n < SkillLightningStorm::lightningNum; ++n) {
            const auto k = static_cast<std::size_t>(n);
            const rt::GameObject* bolt = storm.lightningObjs[k].get();
            if (bolt && bolt->activeSelf() && !seen[k]) {
                seen[k] = true;
                at.push_back(bolt->transform().position());
            }
        }
    }
};

// Runs the storm to its end; `counts` keeps the storm's counts as they stood before its end.
void RunStorm(SkillScene& s, SkillLightningStorm& storm, Watch& w, BoltLog& log,
              std::vector<int>* counts = nullptr) {
    // The limit of 3 s after the cast ends the loop even if the copy never switches itself off.
    while (w.copy->activeSelf() && rt::Time::timeAsDouble() - w.castAt < 3.0) {
        // Copied before the step, and not when the list is empty, so the last filled list survives
        // the storm clearing its own. If nothing was detected the list stays empty and so does
        // `counts`, which the case with no detected monster relies on.
        if (counts && !storm.attackedCountList.empty()) *counts = storm.attackedCountList;
        s.Step(1, {&w});
        log.Record(storm);
    }
}

TEST(LightningStorm, WithNoMonsterNearAllTwentyBoltsFallWithinTheirCircleAboveThePlayer) {
    SkillScene s;
    auto* storm = static_cast<SkillLightningStorm*>(s.Copy("LightningStorm"));
    ASSERT_NE(storm, nullptr);
    s.Step(1);
    Watch w = s.Cast(*storm, rt::BigInt(1), {});
    // Measured from the player's place at the cast, which the Watch keeps, not from where the
    // player stands later.
    const rt::Vec2 centre = w.playerAt + rt::Vec2{0.0f, 1.4f};
    BoltLog log;
    RunStorm(s, *storm, w, log);
    ASSERT_EQ(log.at.size(), 20u);
    for (const rt::Vec2 p : log.at) EXPECT_LE((p - centre).length(), 5.6f + 1e-4f);
    ExpectAt(w.InvulnerableUntil(), 0.63 + 2 * kStep, "the invulnerable window's end", 3 * kStep);
    ExpectAt(w.FreeAt(), 2.05 + 2 * kStep, "the copy's end", 3 * kStep);
}

// Two orders meet here. `detected` and `dies` follow the order in which the monsters are placed,
// while `aimedAt`, `hits` and `finalCounts` follow the order in which the storm lists them. A row
// that gives its monsters different fates has to allow for that.
struct StormCase {
    const char* name;
    std::vector<rt::Vec2> detected;  // monsters present at the cast (from the player)
    std::vector<bool> dies;          // per detected monster: the first strike kills it
    bool undetectedAtCentre;         // a monster walks onto the random bolts' point after detection
    std::vector<int> aimedAt;        // per aimed bolt 3, 7, 11, 15, 19: the detected index, -1 random
    std::vector<int> hits;           // per detected monster, then the undetected one
    std::vector<int> finalCounts;    // per detected monster
    int hitEffects;
};
// GoogleTest finds this overload through the type's namespace and prints the case name in failure
// messages instead of raw bytes, so it has to stay beside the struct.
void PrintTo(const StormCase& c, std::ostream* os) { *os << c.name; }

class LightningStormTargets : public ::testing::TestWithParam<StormCase> {};

TEST_P(LightningStormTargets, AimedBoltsGoToTheLeastStruckDetectedMonsterUpToThreeStrikes) {
    const StormCase& c = GetParam();
    // Declared before `scope`, so it is destroyed after it and outlives its use as the random
    // source.
    rt::ScriptedRandom draws;
    rt::Random::ScopedSource scope(draws);
    SkillScene s;
    std::vector<RecordingMonster*> ms;
    for (std::size_t i = 0; i < c.detected.size(); ++i) {
        // `dies` may be shorter than `detected`; a missing entry means the monster survives. One
        // that dies has 1 hit point against a cast of 1000, and a survivor still records its hits
        // although it does not take them.
        const bool dies = i < c.dies.size() && c.dies[i];
        ms.push_back(s.AddMonster(s.w.Position() + c.detected[i],
                                  {.box = {0.6f, 0.6f}, .hp = dies ? 1 : 1'000'000, .takesHits = dies}));
    }
    auto* storm = static_cast<SkillLightningStorm*>(s.Copy("LightningStorm"));
    s.Step(1);
    Watch w = s.Cast(*storm, rt::BigInt(1000), {});
    const rt::Vec2 centre = w.playerAt + rt::Vec2{0.0f, 1.4f};
    // Runs 0.35 + 0.06 = 0.41 s, long enough for detection to be over. The walker is added after
    // this point; placed earlier, it could be detected and counted like the others.
    s.RunFor(0.35 + 3 * kStep, w);
    ASSERT_EQ(storm->attackedColList.size(), c.detected.size()) << "the monsters near are detected";
    // The detected order decides ties; map it back to the monsters.
    std::vector<int> order;
    // The outer loop follows the storm's list, so order[d] is the index in `ms` of the d-th
    // detected monster. If the storm lists monster 1 before monster 0, order is {1, 0} and an
    // aimedAt of 0 means ms[1].
    for (const auto& box : storm->attackedColList)
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (box.get() == SkillScene::HitBoxOf(*ms[i])) order.push_back(static_cast<int>(i));
    ASSERT_EQ(order.size(), c.detected.size());
    RecordingMonster* walker = c.undetectedAtCentre ? s.AddMonster(centre, {.box = {0.6f, 0.6f}}) : nullptr;

    BoltLog log;
    // Bolts may already be out after the 0.41 s above. They are noted before the next step, which
    // might switch them off.
    log.Record(*storm);
    std::vector<int> counts;
    RunStorm(s, *storm, w, log, &counts);
    ASSERT_EQ(log.at.size(), 20u);
    for (std::size_t a = 0; a < c.aimedAt.size(); ++a) {
        const std::size_t bolt = 3 + 4 * a;
        SCOPED_TRACE("bolt " + std::to_string(bolt));
        if (c.aimedAt[a] < 0) {
            EXPECT_NEAR((log.at[bolt] - centre).length(), 0.0f, 1e-3f) << "a random bolt";
        } else {
            const RecordingMonster* target = ms[static_cast<std::size_t>(order[static_cast<std::size_t>(c.aimedAt[a])])];
            // The target's position is read after the storm has ended, so the comparison needs the
            // monster to have stayed where it was struck.
            const rt::Vec2 expected = target->transform().position() + rt::Vec2{-0.2f, -0.2f};
            EXPECT_NEAR((log.at[bolt] - expected).length(), 0.0f, 1e-3f) << "aimed at detected monster " << c.aimedAt[a];
        }
    }
    for (std::size_t d = 0; d < order.size(); ++d) {
        const RecordingMonster* m = ms[static_cast<std::size_t>(order[d])];
        EXPECT_EQ(static_cast<int>(m->hits.size()), c.hits[d]) << "detected monster " << d;
        // With nothing detected this loop does not run, so an empty `counts` is no failure.
        ASSERT_EQ(counts.size(), order.size());
        EXPECT_EQ(counts[d], c.finalCounts[d]) << "detected monster " << d;
        for (const auto& h : m->hits) {
            EXPECT_EQ(h.element, PlayerDamageElement::None);
            // The length alone is checked, so a bolt may push in whatever direction it likes as
            // long as the strength is 700.
            EXPECT_NEAR(h.push.length(), 700.0f, 0.5f);
        }
    }
    if (walker) {
        // The walker's expected hits are the one entry that follows those of the detected
        // monsters, hence back().
        EXPECT_EQ(static_cast<int>(walker->hits.size()), c.hits.back()) << "the undetected monster";
        EXPECT_EQ(counts.size(), c.detected.size()) << "it is never counted";
    }
    EXPECT_EQ(w.HitEffects(), c.hitEffects);
}

// With two survivors the counts go 0/0, 1/0, 1/1, 2/1, 2/2, 3/2: a tie goes to the first detected,
// otherwise the lower count wins. Effects there are two on the first monster (strikes one and
// three) and one on the second, 3 in all. A lone survivor reaches three strikes at bolt 11, so
// bolts 15 and 19 are random. A kill sets the count to 10, past the limit of three, which takes
// that monster out of the choice after one hit.
INSTANTIATE_TEST_SUITE_P(
    Table, LightningStormTargets,
    ::testing::Values(
        StormCase{"One detected survivor is struck three times with effects on the first and third",
                  {{3.0f, 0.0f}}, {}, false, {0, 0, 0, -1, -1}, {3}, {3}, 2},
        StormCase{"Two detected take turns the first detected first",
                  {{3.0f, 0.0f}, {-3.0f, 0.0f}}, {}, false, {0, 1, 0, 1, 0}, {3, 2}, {3, 2}, 3},
        StormCase{"Killing bolts mark ten and later bolts fall at random",
                  {{3.0f, 0.0f}, {-3.0f, 0.0f}}, {true, true}, false, {0, 1, -1, -1, -1}, {1, 1}, {10, 10}, 2},
        StormCase{"An undetected monster at the bolts point takes every random bolt with an effect",
                  {}, {}, true, {-1, -1, -1, -1, -1}, {20}, {}, 20}),
    test_support::CaseName{});

// The bolt is built by hand and no storm is attached to it. SetAttack has to notice that by itself
// and switch the object off within the call, as no step runs before the check.
TEST(LightningStorm, ABoltWithoutAStormSwitchesItselfOffAndStrikesNothing) {
    SkillScene s;
    rt::GameObject* lone = s.w.scene.createObject("LoneBolt");
    lone->addComponent<rt::BoxCollider2D>()->setTrigger(true);
    auto* bolt = lone->addComponent<LightningAttackObj>();
    s.Step(1);
    bolt->SetAttack(rt::BigInt(5));
    EXPECT_FALSE(lone->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Ice and blood waves

struct WavesCase {
    const char* name;
    const char* skill;
    bool shake;
    // One entry per wave in throwing order, so the size is also the number of hits expected. The
    // values rise by a fixed amount: 600 for ice, 540 for blood, so the fifth blood wave pushes 5
    // * 540 = 2700.
    std::vector<float> pushes;
    bool frozen;
    PlayerDamageElement element;
    double invulnerableUntil;
    double freeAt;
    // Nominal times, not frame times: with steps of 0.02 s, a shake planned at 0.085 runs in the
    // frame at 0.10. Empty when the shake setting is off.
    std::vector<double> shakes;  // the times the camera shakes
};
void PrintTo(const WavesCase& c, std::ostream* os) { *os << c.name; }

class GeomgiWaves : public ::testing::TestWithParam<WavesCase> {};

TEST_P(GeomgiWaves, AMonsterInFrontTakesEveryWavePushedHarderByEach) {
    const WavesCase& c = GetParam();
    SkillScene s;
    SetShake(c.shake);
    // A solid stand-in that the waves' pushes do not move (it takes no hits).
    RecordingMonster* m = s.AddMonster(s.Ahead(2.0f), {.box = {1.0f, 1.5f}});
    SkillBase* skill = s.Copy(c.skill);
    ASSERT_NE(skill, nullptr);
    s.Step(1);
    Watch w = s.Cast(*skill, rt::BigInt(1000), kRight);
    s.RunUntilFree(w, 4.0);
    // Fails here if a wave misses or strikes twice, before the loop pairs hit i with wave i.
    ASSERT_EQ(m->hits.size(), c.pushes.size());
    for (std::size_t i = 0; i < c.pushes.size(); ++i) {
        SCOPED_TRACE("wave " + std::to_string(i));
        EXPECT_NEAR(m->hits[i].push.x, c.pushes[i], 0.5f);
        EXPECT_NEAR(m->hits[i].push.y, 0.0f, 0.5f);
        EXPECT_EQ(m->hits[i].frozen, c.frozen);
        EXPECT_EQ(m->hits[i].element, c.element);
    }
    ExpectAt(w.InvulnerableUntil(), c.invulnerableUntil, "the invulnerable window's end");
    ExpectAt(w.FreeAt(), c.freeAt, "the copy's end");
    const auto shakes = w.Shakes();
    ASSERT_EQ(shakes.size(), c.shakes.size());
    for (std::size_t i = 0; i < shakes.size(); ++i) ExpectAt(shakes[i].at, c.shakes[i], "shake " + std::to_string(i));
}

// Each skill appears with the setting on and off and with the same hits and times, so the rows
// show that shaking changes nothing else. In every row the copy is free 1.5 s after the
// invulnerable span ends: 0.64 + 1.5 = 2.14 for ice and 0.85 + 1.5 = 2.35 for blood.
INSTANTIATE_TEST_SUITE_P(
    Table, GeomgiWaves,
    ::testing::Values(
        WavesCase{"Ice waves freeze and push six hundred to twenty four hundred", "IceGeomgi", true,
                  {600.0f, 1200.0f, 1800.0f, 2400.0f}, true, PlayerDamageElement::None, 0.64, 2.14,
                  {0.08, 0.24, 0.40, 0.56}},
        WavesCase{"Blood waves push five forty to twenty seven hundred", "BloodGeomgi", true,
                  {540.0f, 1080.0f, 1620.0f, 2160.0f, 2700.0f}, false, PlayerDamageElement::Normal, 0.85, 2.35,
                  {0.085, 0.425, 0.765}},
        WavesCase{"Ice waves with the shake setting off keep their timeline", "IceGeomgi", false,
                  {600.0f, 1200.0f, 1800.0f, 2400.0f}, true, PlayerDamageElement::None, 0.64, 2.14, {}},
        WavesCase{"Blood waves with the shake setting off keep their timeline", "BloodGeomgi", false,
                  {540.0f, 1080.0f, 1620.0f, 2160.0f, 2700.0f}, false, PlayerDamageElement::Normal, 0.85, 2.35, {}}),
    test_support::CaseName{});

TEST(GeomgiWaves, EachWaveTakesTheAimAtItsOwnThrow) {
    SkillScene s;
    auto* skill = static_cast<GeomgiWaveSkill*>(s.Copy("IceGeomgi"));
    s.Step(1);
    Watch w = s.Cast(*skill, rt::BigInt(1), kRight);
    s.RunFor(0.12, w);  // the first wave is out
    s.w.KeyDown(rt::Key::W);  // turn up: the second wave is thrown after the turn
    // Brings the time to 0.12 + 0.2 = 0.32 s, which lies between the second and third ice shakes
    // of the table, at 0.24 and 0.40 s.
    s.RunFor(0.2, w);
    s.w.KeyUp(rt::Key::W);
    // Both directions are read after the turn. The first wave must still point right, which shows
    // that a wave keeps the aim it was thrown with and does not follow the player.
    const rt::Vec2 first = skill->waveScripts[0]->direcVec;
    const rt::Vec2 second = skill->waveScripts[1]->direcVec;
    EXPECT_NEAR(first.x, 1.0f, 1e-3f);
    EXPECT_NEAR(first.y, 0.0f, 1e-3f);
    EXPECT_NEAR(second.x, 0.0f, 1e-3f);
    EXPECT_NEAR(second.y, 1.0f, 1e-3f);
    // Taken from the player's present position, so any movement while the key was held is already
    // included.
    const rt::Vec2 placed = skill->waveObjs[1]->transform().position() - s.w.Position();
    EXPECT_GT(placed.y, 0.3f) << "the second wave starts above the player";
}

}  // namespace
}  // namespace game
