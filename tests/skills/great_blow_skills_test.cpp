// The great blows (IceFlower, FireFlower, FireWave, the three Excaliburs, IceBlow) cast in a
// headless scene, one frame per 0.02 s physics step, with a monster standing in their reach:
// placement, hit windows, invulnerable span, skill hold, free time, and the hits with their
// damage (element factor), push, freeze flag and damage element.
//
// The timelines run on a CastClock: a step planned at t runs in the first frame at or after t,
// so each observed time comes at or after its nominal time and at most one frame (kLate) late.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/data/secure_prefs.h"
#include "settings/environment_set.h"
#include "skill_scene_fixture.h"
#include "skills/skill_fire_wave.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::RecordedHit;
using test::RecordingMonster;
using test::SkillScene;
using test::Span;
using test::Watch;
using rt::Vec2;

constexpr double kEarly = 1e-3;
constexpr double kFrame = 0.021;
constexpr double kLate = kFrame;

// The bonuses the scene's artifacts give, so that each member's element group shows in its damage.
constexpr float kFireBonus = 0.5f;
constexpr float kIceBonus = 0.25f;
constexpr float kSoulBonus = 0.1f;

// The scene of these tests: no critical hits, and one more frame at 60 per second after the build.
class BlowScene : public SkillScene {
public:
    BlowScene() {
        w.player->criticalPer = 0.0f;
        w.Frames(1);
    }
    // A solid monster at `at` that records its hits and takes them.
    RecordingMonster* AddMonster(Vec2 at, std::int64_t hp = 1'000'000'000) {
        return SkillScene::AddMonster(at, {.hp = hp, .solid = true, .takesHits = true});
    }
    // The cast with the move input pointing right (the player faces right), released after it.
    Watch CastRight(SkillBase& copy, std::int64_t dam) {
        Watch watch = Cast(copy, rt::BigInt(dam), {1.0f, 0.0f});
        w.controller->moveVec = {};
        return watch;
    }
};

bool Divine(const Watch::Sample& x) { return x.divine; }
bool Held(const Watch::Sample& x) { return x.skillIng; }
bool Shaking(const Watch::Sample& x) { return x.shaking; }

struct BlowCase {
    const char* name;
    const char* templ;
    Vec2 monsterAt;  // from the player, which faces right
    Vec2 placedAt;   // where the object stands from the player
    std::vector<Span> hitWindows;      // a monster inside the whole time is struck once in each
    Span live;                         // the hit boxes on, as the frames show it
    double invulnerableTo;
    double heldTo;
    double freeAt;
    Vec2 push;
    bool frozen;
    PlayerDamageElement element;
    std::int64_t damage;  // of a cast of 1000 with the bonuses above
};

void PrintTo(const BlowCase& c, std::ostream* os) { *os << c.name; }

const std::vector<BlowCase>& Cases() {
    using E = PlayerDamageElement;
    static const std::vector<BlowCase> kCases = {
        {"IceFlower", "IceFlower", {3.0f, 0.0f}, {2.0f, 0.0f}, {{0.5, 0.75}}, {0.5, 0.75}, 0.5, 0.8, 2.25,
         {1250.0f, 0.0f}, true, E::None, 1250},
        {"FireFlower", "FireFlower", {2.0f, 0.0f}, {0.0f, 0.0f}, {{0.45, 0.75}}, {0.45, 0.75}, 0.45, 0.8, 2.35,
         {2400.0f, 0.0f}, false, E::Fire, 1500},
        {"FireWave", "FireWave", {2.5f, 0.0f}, {1.5f, 0.0f}, {{0.36, 0.68}}, {0.36, 0.68}, 0.36, 0.63, 1.68,
         {2400.0f, 0.0f}, false, E::Fire, 1500},
        {"BlueExcalibur", "BlueExcalibur", {3.0f, 0.0f}, {2.0f, 0.0f}, {{0.58, 0.7}, {0.7, 0.8}}, {0.58, 0.8}, 0.58,
         1.0, 2.0, {2000.0f, 0.0f}, true, E::None, 1250},
        {"YellowExcalibur", "YellowExcalibur", {3.0f, 0.0f}, {2.0f, 0.0f}, {{0.58, 0.7}, {0.7, 0.8}}, {0.58, 0.8},
         0.58, 1.0, 2.0, {2100.0f, 0.0f}, false, E::Normal, 1100},
        {"RedExcalibur", "RedExcalibur", {3.0f, 0.0f}, {2.0f, 0.0f}, {{0.58, 0.7}, {0.7, 0.8}}, {0.58, 0.8}, 0.58,
         1.0, 2.0, {2000.0f, 0.0f}, false, E::Normal, 1100},
        {"IceBlow", "IceBlow", {3.0f, 0.0f}, {2.2f, 0.0f}, {{0.45, 0.7}}, {0.45, 0.7}, 0.45, 0.8, 2.3,
         {2000.0f, 0.0f}, true, E::None, 1250},
    };
    return kCases;
}

void GiveElementBonuses(BlowScene& s) {
    s.w.artifacts->amountFireSpDamagePlusPer = kFireBonus;
    s.w.artifacts->amountIceSpDamagePlusPer = kIceBonus;
    s.w.artifacts->amountNormalSpDamagePlusPer = kSoulBonus;
}

void ExpectAround(double got, double want, const char* what) {
    EXPECT_GE(got, want - kEarly) << what;
    EXPECT_LE(got, want + kLate) << what;
}

class GreatBlowTimeline : public ::testing::TestWithParam<BlowCase> {};

TEST_P(GreatBlowTimeline, FollowsItsTimelineAndStrikesAsItsTableSays) {
    const BlowCase& c = GetParam();
    BlowScene s;
    GiveElementBonuses(s);
    RecordingMonster* m = s.AddMonster(s.w.Position() + c.monsterAt);
    SkillBase* skill = s.Copy(c.templ);
    ASSERT_NE(skill, nullptr);
    Watch cast = s.CastRight(*skill, 1000);

    const Vec2 placed = cast.copy->transform().position() - cast.playerAt;
    EXPECT_NEAR(placed.x, c.placedAt.x, 0.01f);
    EXPECT_NEAR(placed.y, c.placedAt.y, 0.01f);

    s.RunUntilFree(cast);
    ASSERT_FALSE(cast.samples.empty());

    const auto live = cast.Windows();
    ASSERT_EQ(live.size(), 1u) << "the hit boxes are on in one stretch";
    ExpectAround(live[0].from, c.live.from, "hit boxes on");
    ExpectAround(live[0].to, c.live.to, "hit boxes off");
    EXPECT_NEAR(live[0].to - live[0].from, c.live.to - c.live.from, 0.025) << "time the hit boxes are on";

    const auto invulnerable = cast.Spans(Divine);
    ASSERT_EQ(invulnerable.size(), 1u);
    EXPECT_EQ(invulnerable[0].from, cast.samples.front().t) << "invulnerable from the cast";
    ExpectAround(invulnerable[0].to, c.invulnerableTo, "invulnerable off");

    const auto held = cast.Spans(Held);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_GE(held[0].to, c.heldTo - kEarly) << "skill hold";
    EXPECT_LE(held[0].to, c.heldTo + kFrame) << "skill hold";

    ExpectAround(cast.samples.back().t, c.freeAt, "free");
    EXPECT_FALSE(cast.samples.back().active);
    EXPECT_TRUE(std::any_of(cast.samples.begin(), cast.samples.end(), Shaking))
        << "the camera shakes with the setting on";

    ASSERT_EQ(m->hits.size(), c.hitWindows.size());
    for (std::size_t k = 0; k < m->hits.size(); ++k) {
        const RecordedHit& h = m->hits[k];
        const double at = h.at - cast.castAt;
        SCOPED_TRACE("hit " + std::to_string(k));
        EXPECT_GE(at, c.hitWindows[k].from - kEarly);
        EXPECT_LE(at, c.hitWindows[k].to + kLate);
        if (k > 0) {
            const double gap = c.hitWindows[k].from - c.hitWindows[k - 1].from;
            EXPECT_GE(at - (m->hits[k - 1].at - cast.castAt), gap - kFrame) << "one hit in each window";
        }
        EXPECT_EQ(h.damage, rt::BigInt(c.damage));
        EXPECT_NEAR(h.push.x, c.push.x, 1.0f);
        EXPECT_NEAR(h.push.y, c.push.y, 1.0f);
        EXPECT_TRUE(h.skill);
        EXPECT_EQ(h.frozen, c.frozen);
        EXPECT_EQ(h.element, c.element);
    }
    EXPECT_TRUE(skill->attackedColList.empty()) << "the struck list is emptied at the end";
}

INSTANTIATE_TEST_SUITE_P(Table, GreatBlowTimeline, ::testing::ValuesIn(Cases()), test_support::CaseName{});

class GreatBlowWithoutShake : public ::testing::TestWithParam<BlowCase> {};

TEST_P(GreatBlowWithoutShake, NeverShakesTheCameraAndStrikesAsBefore) {
    const BlowCase& c = GetParam();
    BlowScene s;
    rt::SecurePrefs::setInt(EnvironmentSet::ScreenShakeKey, 0);
    RecordingMonster* m = s.AddMonster(s.w.Position() + c.monsterAt);
    SkillBase* skill = s.Copy(c.templ);
    ASSERT_NE(skill, nullptr);
    Watch cast = s.CastRight(*skill, 1000);
    s.RunUntilFree(cast);
    EXPECT_TRUE(std::none_of(cast.samples.begin(), cast.samples.end(), Shaking));
    EXPECT_EQ(m->hits.size(), c.hitWindows.size());
    ExpectAround(cast.samples.back().t, c.freeAt, "free");
}

INSTANTIATE_TEST_SUITE_P(Table, GreatBlowWithoutShake, ::testing::ValuesIn(Cases()), test_support::CaseName{});

struct EffectChanceCase {
    const char* name;
    const char* templ;
    int sn;
    double draw;  // where every draw falls: below one half the {-1, 0} draw gives -1 (effect)
    int shown;    // hit effects over the cast
};

void PrintTo(const EffectChanceCase& c, std::ostream* os) { *os << c.name; }

class GreatBlowHitEffect : public ::testing::TestWithParam<EffectChanceCase> {};

TEST_P(GreatBlowHitEffect, ShowsItsHitEffectAsItsChanceSays) {
    const EffectChanceCase& c = GetParam();
    BlowScene s;
    s.w.random.setFallback(c.draw);
    RecordingMonster* m = s.AddMonster(s.w.Position() + Vec2{3.0f, 0.0f});
    SkillBase* skill = s.Copy(c.templ);
    ASSERT_NE(skill, nullptr);
    Watch cast = s.CastRight(*skill, 1000);
    ASSERT_EQ(cast.sn, c.sn) << "the hit effects counted are this member's";
    s.RunUntilFree(cast);
    EXPECT_FALSE(m->hits.empty());
    EXPECT_EQ(cast.HitEffects(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GreatBlowHitEffect,
    ::testing::Values(EffectChanceCase{"IceFlowerDrawHits", "IceFlower", 13, 0.0, 1},
                      EffectChanceCase{"IceFlowerDrawMisses", "IceFlower", 13, 0.75, 0},
                      EffectChanceCase{"FireFlowerDrawMisses", "FireFlower", 14, 0.75, 0},
                      EffectChanceCase{"FireWaveDrawMisses", "FireWave", 15, 0.75, 0},
                      EffectChanceCase{"ExcaliburDrawHitsBothWindows", "YellowExcalibur", 19, 0.0, 2},
                      EffectChanceCase{"ExcaliburDrawMisses", "YellowExcalibur", 19, 0.75, 0},
                      EffectChanceCase{"IceBlowAlwaysShows", "IceBlow", 32, 0.75, 1}),
    test_support::CaseName{});

struct DeadMonsterCase {
    const char* name;
    const char* templ;
    int sn;
    std::size_t calls;  // damage calls the dead monster receives
    int shown;          // hit effects at its hit box
};

void PrintTo(const DeadMonsterCase& c, std::ostream* os) { *os << c.name; }

class GreatBlowOnDeadMonster : public ::testing::TestWithParam<DeadMonsterCase> {};

TEST_P(GreatBlowOnDeadMonster, DealsNothing) {
    const DeadMonsterCase& c = GetParam();
    BlowScene s;
    s.w.random.setFallback(0.0);
    RecordingMonster* m = s.AddMonster(s.w.Position() + Vec2{3.0f, 0.0f}, 5000);
    m->isAlive = false;
    SkillBase* skill = s.Copy(c.templ);
    ASSERT_NE(skill, nullptr);
    Watch cast = s.CastRight(*skill, 1000);
    ASSERT_EQ(cast.sn, c.sn) << "the hit effects counted are this member's";
    bool listed = false;
    while (cast.copy->activeSelf() && rt::Time::timeAsDouble() - cast.castAt < 4.0) {
        s.Step(1, {&cast});
        const auto& list = skill->attackedColList;
        listed = listed || std::find(list.begin(), list.end(), SkillScene::HitBoxOf(*m)) != list.end();
    }
    EXPECT_EQ(m->hits.size(), c.calls);
    EXPECT_EQ(cast.HitEffects(), c.shown);
    EXPECT_EQ(listed, c.calls > 0) << "the dead monster's hit box joins the struck list";
    EXPECT_EQ(m->curHP, rt::BigInt(5000));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GreatBlowOnDeadMonster,
    ::testing::Values(DeadMonsterCase{"ExcaliburShowsAnEffectInEachWindow", "RedExcalibur", 20, 2, 2},
                      DeadMonsterCase{"BlueExcaliburToo", "BlueExcalibur", 18, 2, 2},
                      DeadMonsterCase{"IceFlowerIgnoresIt", "IceFlower", 13, 0, 0},
                      DeadMonsterCase{"IceBlowIgnoresIt", "IceBlow", 32, 0, 0}),
    test_support::CaseName{});

TEST(FireFlower, PutsTheWeaponBackToRestAndStandsOnThePlayer) {
    BlowScene s;
    s.w.controller->moveVec = {0.0f, 1.0f};
    s.w.controller->SetCharacterWeaponRotation();  // the weapon aims up
    rt::GameObject* weapon = s.w.controller->modelTf->find("Weapon");
    ASSERT_NE(weapon, nullptr);
    ASSERT_GT(std::abs(weapon->transform().localRotation()), 1.0f);

    SkillBase* skill = s.Copy("FireFlower");
    ASSERT_NE(skill, nullptr);
    Watch cast = s.CastRight(*skill, 1000);
    EXPECT_NEAR(weapon->transform().localRotation(), 0.0f, 1e-3f);
    EXPECT_NEAR(cast.copy->transform().localRotation(), 0.0f, 1e-3f);
    const Vec2 placed = cast.copy->transform().position() - cast.playerAt;
    EXPECT_NEAR(placed.length(), 0.0f, 1e-3f);
}

TEST(FireWave, StrikesAMonsterOutsideItsStartRadiusOnceTheGrowingRadiusReachesIt) {
    BlowScene s;
    // 2.6 ahead of the wave's centre: its hit box's near edge is 2.2 away, beyond the start
    // radius 1.8 and inside the last radius 3.2.
    RecordingMonster* m = s.AddMonster(s.w.Position() + Vec2{SkillFireWave::kOffset + 2.6f, 0.0f});
    auto* wave = dynamic_cast<SkillFireWave*>(s.Copy("FireWave"));
    ASSERT_NE(wave, nullptr);
    Watch cast = s.CastRight(*wave, 1000);
    ASSERT_GE(wave->myCols.size(), 3u);
    s.RunUntilFree(cast);

    ASSERT_EQ(m->hits.size(), 1u) << "one hit through fifteen off-and-on steps";
    const auto live = cast.Windows();
    ASSERT_EQ(live.size(), 1u);
    // The main circle reaches it after four growth steps of 0.1, and a hit comes a step later.
    EXPECT_GE(m->hits[0].at - cast.castAt, live[0].from + 4 * SkillScene::kStep - kEarly);
    EXPECT_NEAR(wave->myCols[0]->radius(), 3.2f, 1e-4f);
    for (std::size_t i = 1; i < wave->myCols.size(); ++i) EXPECT_NEAR(wave->myCols[i]->radius(), 2.6f, 1e-4f);
}

TEST(FireWave, NextCastStartsAgainFromTheStartRadii) {
    BlowScene s;
    SkillBase* copy = s.Copy("FireWave");
    ASSERT_NE(copy, nullptr);
    Watch first = s.CastRight(*copy, 1000);
    s.RunUntilFree(first);
    RecordingMonster* far = s.AddMonster(s.w.Position() + Vec2{SkillFireWave::kOffset + 2.6f, 0.0f});
    Watch second = s.CastRight(*copy, 1000);
    s.RunFor(0.44, second);
    EXPECT_TRUE(far->hits.empty()) << "the radii left at 3.2 from the last cast must not strike at once";
    s.RunUntilFree(second);
    EXPECT_EQ(far->hits.size(), 1u);
}

TEST(GreatBlow, ACopySwitchedOffMidCastStartsAfreshAtItsNextCast) {
    BlowScene s;
    RecordingMonster* m = s.AddMonster(s.w.Position() + Vec2{3.0f, 0.0f});
    SkillBase* copy = s.Copy("IceFlower");
    ASSERT_NE(copy, nullptr);
    Watch first = s.CastRight(*copy, 1000);
    while (m->hits.empty() && rt::Time::timeAsDouble() - first.castAt < 1.0) s.Step(1, {&first});
    ASSERT_EQ(m->hits.size(), 1u);
    copy->gameObject().setActive(false);  // as a death or a stage change does, with the hit box still on
    s.w.Frames(3);

    Watch second = s.CastRight(*copy, 1000);
    s.RunFor(0.4, second);
    EXPECT_TRUE(second.Windows().empty())
        << "the hit box is off until the window";
    s.RunUntilFree(second);
    ASSERT_EQ(m->hits.size(), 2u) << "the struck list was emptied";
    const double at = m->hits[1].at - second.castAt;
    EXPECT_GE(at, 0.5 - kEarly);
    EXPECT_LE(at, 0.75 + kLate);
}

TEST(GreatBlow, TwoCopiesOfOneSkillRunIndependently) {
    BlowScene s;
    RecordingMonster* m = s.AddMonster(s.w.Position() + Vec2{3.0f, 0.0f});
    SkillBase* first = s.Copy("IceBlow");
    SkillBase* second = s.Copy("IceBlow");
    ASSERT_TRUE(first && second);
    Watch a = s.CastRight(*first, 1000);
    s.RunFor(0.3, a);
    Watch b = s.CastRight(*second, 2000);
    s.RunUntilFree(a);
    EXPECT_TRUE(b.copy->activeSelf()) << "the second copy runs on after the first is free";
    s.RunUntilFree(b);
    ASSERT_EQ(m->hits.size(), 2u);
    EXPECT_EQ(m->hits[0].damage, rt::BigInt(1000));
    EXPECT_EQ(m->hits[1].damage, rt::BigInt(2000));
    ExpectAround(m->hits[1].at - b.castAt, 0.45, "the second copy's own window");
}

}  // namespace
}  // namespace game
