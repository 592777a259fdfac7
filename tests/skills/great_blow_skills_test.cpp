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

#include "great_skill_scene.h"
#include "platform/data/secure_prefs.h"
#include "settings/environment_set.h"
#include "skills/skill_fire_wave.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::GreatSkillScene;
using test::HitRecord;
using test::BlowRecordingMonster;
using test::BlowSpan;
using test::SpansOf;
using rt::Vec2;

constexpr double kEarly = 1e-3;
constexpr double kFrame = 0.021;
constexpr double kLate = kFrame;

// The bonuses the scene's artifacts give, so that each member's element group shows in its damage.
constexpr float kFireBonus = 0.5f;
constexpr float kIceBonus = 0.25f;
constexpr float kSoulBonus = 0.1f;

struct BlowCase {
    const char* name;
    const char* templ;
    Vec2 monsterAt;  // from the player, which faces right
    Vec2 placedAt;   // where the object stands from the player
    std::vector<BlowSpan> hitWindows;  // a monster inside the whole time is struck once in each
    BlowSpan live;                     // the hit boxes on, as the frames show it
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

void GiveElementBonuses(GreatSkillScene& s) {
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
    GreatSkillScene s;
    GiveElementBonuses(s);
    BlowRecordingMonster* m = s.AddMonster(s.w.Position() + c.monsterAt);
    GreatSkillScene::Cast cast = s.CastAimedRight(c.templ, 1000);
    ASSERT_NE(cast.skill, nullptr);

    const Vec2 placed = cast.obj->transform().position() - cast.playerAt;
    EXPECT_NEAR(placed.x, c.placedAt.x, 0.01f);
    EXPECT_NEAR(placed.y, c.placedAt.y, 0.01f);

    s.RunUntilFree(cast);
    ASSERT_FALSE(cast.trace.empty());

    const auto live = SpansOf(cast.trace, [](const auto& x) { return x.hitBoxOn; });
    ASSERT_EQ(live.size(), 1u) << "the hit boxes are on in one stretch";
    ExpectAround(live[0].from, c.live.from, "hit boxes on");
    ExpectAround(live[0].to, c.live.to, "hit boxes off");
    EXPECT_NEAR(live[0].to - live[0].from, c.live.to - c.live.from, 0.025) << "time the hit boxes are on";

    const auto invulnerable = SpansOf(cast.trace, [](const auto& x) { return x.invulnerable; });
    ASSERT_EQ(invulnerable.size(), 1u);
    EXPECT_EQ(invulnerable[0].from, cast.trace.front().at) << "invulnerable from the cast";
    ExpectAround(invulnerable[0].to, c.invulnerableTo, "invulnerable off");

    const auto held = SpansOf(cast.trace, [](const auto& x) { return x.held; });
    ASSERT_EQ(held.size(), 1u);
    EXPECT_GE(held[0].to, c.heldTo - kEarly) << "skill hold";
    EXPECT_LE(held[0].to, c.heldTo + kFrame) << "skill hold";

    ExpectAround(cast.trace.back().at, c.freeAt, "free");
    EXPECT_FALSE(cast.trace.back().active);
    EXPECT_TRUE(std::any_of(cast.trace.begin(), cast.trace.end(), [](const auto& x) { return x.shaking; }))
        << "the camera shakes with the setting on";

    ASSERT_EQ(m->hits.size(), c.hitWindows.size());
    for (std::size_t k = 0; k < m->hits.size(); ++k) {
        const HitRecord& h = m->hits[k];
        const double at = h.at - cast.castAt;
        SCOPED_TRACE("hit " + std::to_string(k));
        EXPECT_GE(at, c.hitWindows[k].from - kEarly);
        EXPECT_LE(at, c.hitWindows[k].to + kLate);
        if (k > 0) {
            const double gap = c.hitWindows[k].from - c.hitWindows[k - 1].from;
            EXPECT_GE(at - (m->hits[k - 1].at - cast.castAt), gap - kFrame) << "one hit in each window";
        }
        EXPECT_EQ(h.dam, rt::BigInt(c.damage));
        EXPECT_NEAR(h.push.x, c.push.x, 1.0f);
        EXPECT_NEAR(h.push.y, c.push.y, 1.0f);
        EXPECT_TRUE(h.skill);
        EXPECT_EQ(h.frozen, c.frozen);
        EXPECT_EQ(h.element, c.element);
    }
    EXPECT_TRUE(cast.skill->attackedColList.empty()) << "the struck list is emptied at the end";
}

INSTANTIATE_TEST_SUITE_P(Table, GreatBlowTimeline, ::testing::ValuesIn(Cases()), test_support::CaseName{});

class GreatBlowWithoutShake : public ::testing::TestWithParam<BlowCase> {};

TEST_P(GreatBlowWithoutShake, NeverShakesTheCameraAndStrikesAsBefore) {
    const BlowCase& c = GetParam();
    GreatSkillScene s;
    rt::SecurePrefs::setInt(EnvironmentSet::ScreenShakeKey, 0);
    BlowRecordingMonster* m = s.AddMonster(s.w.Position() + c.monsterAt);
    GreatSkillScene::Cast cast = s.CastAimedRight(c.templ, 1000);
    s.RunUntilFree(cast);
    EXPECT_TRUE(std::none_of(cast.trace.begin(), cast.trace.end(), [](const auto& x) { return x.shaking; }));
    EXPECT_EQ(m->hits.size(), c.hitWindows.size());
    ExpectAround(cast.trace.back().at, c.freeAt, "free");
}

INSTANTIATE_TEST_SUITE_P(Table, GreatBlowWithoutShake, ::testing::ValuesIn(Cases()), test_support::CaseName{});

// Counts the hit effects of one pool switched on between samples.
struct HitEffectWatch {
    HitEffectWatch(const EffectManager& fx, int sn) : record(fx.hitEffects[static_cast<std::size_t>(sn)]) {}
    void Sample() {
        wasOn.resize(record.pool.size(), false);
        for (std::size_t i = 0; i < record.pool.size(); ++i) {
            const bool on = record.pool[i] && record.pool[i]->activeSelf();
            if (on && !wasOn[i]) ++shown;
            wasOn[i] = on;
        }
    }
    const EffectManager::HitEffect& record;
    std::vector<bool> wasOn;
    int shown = 0;
};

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
    GreatSkillScene s;
    s.w.random.setFallback(c.draw);
    BlowRecordingMonster* m = s.AddMonster(s.w.Position() + Vec2{3.0f, 0.0f});
    HitEffectWatch watch(*s.w.effects, c.sn);
    GreatSkillScene::Cast cast = s.CastAimedRight(c.templ, 1000);
    while (cast.obj->activeSelf() && rt::Time::timeAsDouble() - cast.castAt < 4.0) {
        s.Step(cast);
        watch.Sample();
    }
    EXPECT_FALSE(m->hits.empty());
    EXPECT_EQ(watch.shown, c.shown);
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
    GreatSkillScene s;
    s.w.random.setFallback(0.0);
    BlowRecordingMonster* m = s.AddMonster(s.w.Position() + Vec2{3.0f, 0.0f}, 5000);
    m->isAlive = false;
    HitEffectWatch watch(*s.w.effects, c.sn);
    GreatSkillScene::Cast cast = s.CastAimedRight(c.templ, 1000);
    bool listed = false;
    while (cast.obj->activeSelf() && rt::Time::timeAsDouble() - cast.castAt < 4.0) {
        s.Step(cast);
        watch.Sample();
        const auto& list = cast.skill->attackedColList;
        listed = listed || std::find(list.begin(), list.end(), GreatSkillScene::HitBoxOf(*m)) != list.end();
    }
    EXPECT_EQ(m->hits.size(), c.calls);
    EXPECT_EQ(watch.shown, c.shown);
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
    GreatSkillScene s;
    s.w.controller->moveVec = {0.0f, 1.0f};
    s.w.controller->SetCharacterWeaponRotation();  // the weapon aims up
    rt::GameObject* weapon = s.w.controller->modelTf->find("Weapon");
    ASSERT_NE(weapon, nullptr);
    ASSERT_GT(std::abs(weapon->transform().localRotation()), 1.0f);

    GreatSkillScene::Cast cast = s.CastAimedRight("FireFlower", 1000);
    EXPECT_NEAR(weapon->transform().localRotation(), 0.0f, 1e-3f);
    EXPECT_NEAR(cast.obj->transform().localRotation(), 0.0f, 1e-3f);
    const Vec2 placed = cast.obj->transform().position() - cast.playerAt;
    EXPECT_NEAR(placed.length(), 0.0f, 1e-3f);
}

TEST(FireWave, StrikesAMonsterOutsideItsStartRadiusOnceTheGrowingRadiusReachesIt) {
    GreatSkillScene s;
    // 2.6 ahead of the wave's centre: its hit box's near edge is 2.2 away, beyond the start
    // radius 1.8 and inside the last radius 3.2.
    BlowRecordingMonster* m = s.AddMonster(s.w.Position() + Vec2{SkillFireWave::kOffset + 2.6f, 0.0f});
    GreatSkillScene::Cast cast = s.CastAimedRight("FireWave", 1000);
    auto* wave = dynamic_cast<SkillFireWave*>(cast.skill);
    ASSERT_NE(wave, nullptr);
    ASSERT_GE(wave->myCols.size(), 3u);
    s.RunUntilFree(cast);

    ASSERT_EQ(m->hits.size(), 1u) << "one hit through fifteen off-and-on steps";
    const auto live = SpansOf(cast.trace, [](const auto& x) { return x.hitBoxOn; });
    ASSERT_EQ(live.size(), 1u);
    // The main circle reaches it after four growth steps of 0.1, and a hit comes a step later.
    EXPECT_GE(m->hits[0].at - cast.castAt, live[0].from + 4 * GreatSkillScene::kStep - kEarly);
    EXPECT_NEAR(wave->myCols[0]->radius(), 3.2f, 1e-4f);
    for (std::size_t i = 1; i < wave->myCols.size(); ++i) EXPECT_NEAR(wave->myCols[i]->radius(), 2.6f, 1e-4f);
}

TEST(FireWave, NextCastStartsAgainFromTheStartRadii) {
    GreatSkillScene s;
    rt::GameObject* obj = s.MakeCopy("FireWave");
    GreatSkillScene::Cast first = s.CastAimedRight(obj, 1000);
    s.RunUntilFree(first);
    BlowRecordingMonster* far = s.AddMonster(s.w.Position() + Vec2{SkillFireWave::kOffset + 2.6f, 0.0f});
    GreatSkillScene::Cast second = s.CastAimedRight(obj, 1000);
    s.RunFor(second, 0.44);
    EXPECT_TRUE(far->hits.empty()) << "the radii left at 3.2 from the last cast must not strike at once";
    s.RunUntilFree(second);
    EXPECT_EQ(far->hits.size(), 1u);
}

TEST(GreatBlow, ACopySwitchedOffMidCastStartsAfreshAtItsNextCast) {
    GreatSkillScene s;
    BlowRecordingMonster* m = s.AddMonster(s.w.Position() + Vec2{3.0f, 0.0f});
    rt::GameObject* obj = s.MakeCopy("IceFlower");
    GreatSkillScene::Cast first = s.CastAimedRight(obj, 1000);
    while (m->hits.empty() && rt::Time::timeAsDouble() - first.castAt < 1.0) s.Step(first);
    ASSERT_EQ(m->hits.size(), 1u);
    obj->setActive(false);  // as a death or a stage change does, with the hit box still on
    s.w.Frames(3);

    GreatSkillScene::Cast second = s.CastAimedRight(obj, 1000);
    s.RunFor(second, 0.4);
    EXPECT_TRUE(std::none_of(second.trace.begin(), second.trace.end(), [](const auto& x) { return x.hitBoxOn; }))
        << "the hit box is off until the window";
    s.RunUntilFree(second);
    ASSERT_EQ(m->hits.size(), 2u) << "the struck list was emptied";
    const double at = m->hits[1].at - second.castAt;
    EXPECT_GE(at, 0.5 - kEarly);
    EXPECT_LE(at, 0.75 + kLate);
}

TEST(GreatBlow, TwoCopiesOfOneSkillRunIndependently) {
    GreatSkillScene s;
    BlowRecordingMonster* m = s.AddMonster(s.w.Position() + Vec2{3.0f, 0.0f});
    GreatSkillScene::Cast a = s.CastAimedRight("IceBlow", 1000);
    s.RunFor(a, 0.3);
    GreatSkillScene::Cast b = s.CastAimedRight("IceBlow", 2000);
    s.RunUntilFree(a);
    EXPECT_TRUE(b.obj->activeSelf()) << "the second copy runs on after the first is free";
    s.RunUntilFree(b);
    ASSERT_EQ(m->hits.size(), 2u);
    EXPECT_EQ(m->hits[0].dam, rt::BigInt(1000));
    EXPECT_EQ(m->hits[1].dam, rt::BigInt(2000));
    ExpectAround(m->hits[1].at - b.castAt, 0.45, "the second copy's own window");
}

}  // namespace
}  // namespace game
