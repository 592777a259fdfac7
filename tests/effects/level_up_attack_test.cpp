// The level-up wave in a headless physics scene on the 0.02 s step: the player's scene with its
// two waves, monsters that record every hit they get (with its game time), frames of 1/240 s.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "../monsters/hit_recorder.h"
#include "../player/body_test_world.h"
#include "effects/level_up_attack.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "player/player_body.h"
#include "settings/environment_set.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// At 240 frames a second a 0.02 s physics step spans 4.8 frames, so many frames run no step. That
// makes kReach about 0.029 s, well under the 0.08 s between pulses, so a hit can be matched to one
// pulse.
constexpr float kFrame = 1.0f / 240.0f;
// A pulse reaches a hit box within a frame and a physics step of its moment.
constexpr double kReach = kFrame + rt::Time::kFixedDeltaTime + 0.005;

// Each test sets the power and adds monsters first, then calls Start, then steps with RunTo, whose
// times count from `started`.
class WaveWorld {
public:
    WaveWorld() {
        w.random.setFallback(0.5);
        w.withLevelUpWaves = true;
        w.Build();
        // The result of find is used unchecked, so the built player must have a child object of
        // this name.
        wave = w.playerObj->find(LevelUpAttack::kLevelUpObject)->getComponent<LevelUpAttack>();
    }

    // A monster whose hit box (a static trigger box of 0.8 x 1 tagged "MonsterHitBox") stands at
    // `at`, with the hit box's depth z.
    HitRecorder* AddMonster(rt::Vec2 at, float z = 0.0f, const char* tag = LevelUpAttack::kMonsterHitBoxTag) {
        rt::Scene& scene = w.scene;
        scene.beginBatch();
        // The counter gives every monster in a scene its own name, Monster1, Monster2 and so on.
        rt::GameObject* m = scene.createObject("Monster" + std::to_string(++count_), w.monsters);
        m->setTag("Monster");
        m->transform().setPosition(at);
        // The hit box is a child of the monster, so Move on the monster carries the box along. The
        // depth z is set on the box alone.
        rt::GameObject* hb = scene.createObject(MonsterInfo::kHitBoxName, m);
        hb->setTag(tag);
        hb->transform().setZ(z);
        auto* col = hb->addComponent<rt::BoxCollider2D>();
        col->setTrigger(true);
        col->setSize({0.8f, 1.0f});
        auto* info = m->addComponent<HitRecorder>();
        info->maxHP = rt::BigInt(1'000'000);
        info->curHP = info->maxHP;
        info->isAlive = true;
        scene.endBatch();
        return info;
    }
    static void Move(MonsterInfo& m, rt::Vec2 to) { m.transform().setPosition(to); }

    // What PlayerInfo does: the object on, then the wave.
    void Start() {
        // Read before the object goes on. No frame runs inside Start, so this is the zero point
        // for the wave's delays and for the recorded hit times.
        started = rt::Time::timeAsDouble();
        wave->gameObject().setActive(true);
        wave->SetAttack();
    }
    // Rounds to the nearest whole frame and runs at least one: 0.5 s gives 120 frames.
    void Run(float seconds) { w.runner.frames(std::max(1, static_cast<int>(seconds / kFrame + 0.5f)), kFrame); }
    // Runs until `t` seconds of game time after the wave started.
    void RunTo(double t) {
        while (rt::Time::timeAsDouble() < started + t) w.runner.frames(1, kFrame);
    }
    // Only the first of the three powers is filled, and the assert confirms that the player
    // reports it as the best. A failed assert returns from this helper but does not stop the
    // calling test.
    void SetBestPower(const rt::BigInt& power) {
        w.player->amountSkillPower = {power, rt::BigInt(), rt::BigInt()};
        ASSERT_EQ(w.player->GetBestSkillLevelScaledPower(), power);
    }

    BodyWorld w;
    LevelUpAttack* wave = nullptr;
    // Set by Start. A test that starts the wave through the player must set it itself before
    // calling RunTo.
    double started = 0.0;

private:
    int count_ = 0;
};

// ---------------------------------------------------------------- the damage

struct DamageCase {
    const char* name;
    std::string best;
    std::string damage;
};

// 10^400 + 7, far beyond any double, and nine times it.
const std::string kHugeBest = "1" + std::string(399, '0') + "7";
// 9 x (10^400 + 7) = 9 x 10^400 + 63, which is a 9, 398 zeros and 63.
const std::string kHugeDamage = "9" + std::string(398, '0') + "63";

class WaveDamageTable : public ::testing::TestWithParam<DamageCase> {};

TEST_P(WaveDamageTable, NineTimesTheBestPower) {
    const DamageCase& c = GetParam();
    EXPECT_EQ(LevelUpAttack::WaveDamage(rt::BigInt::parse(c.best)), rt::BigInt::parse(c.damage));
}

// 9007199254740993 is 2^53 + 1, which a double rounds to 2^53. Nine times that is
// 81064793292668928, 9 less than the exact product, and this lower value is the expected one. The
// 401-digit case fits no double, so there every digit must be exact.
INSTANTIATE_TEST_SUITE_P(
    Table, WaveDamageTable,
    ::testing::Values(DamageCase{"A thousand", "1000", "9000"}, DamageCase{"Nothing", "0", "0"},
                      DamageCase{"Rounded through double precision", "9007199254740993", "81064793292668928"},
                      DamageCase{"Beyond the double range exactly", kHugeBest, kHugeDamage}),
    test_support::CaseName{});

// ---------------------------------------------------------------- a monster inside the area

struct InsideCase {
    const char* name;
    rt::Vec2 at;
    float z;
    rt::Vec2 push;
    rt::BigInt best;
    rt::BigInt damage;
};

// A best power whose ninefold no double holds.
const rt::BigInt kHugePower = rt::BigInt::fromDouble(DBL_MAX / 2.0);

class WaveOnAMonsterInside : public ::testing::TestWithParam<InsideCase> {};

TEST_P(WaveOnAMonsterInside, OneDamageHitThenAPushOnEachLaterPulse) {
    const InsideCase& c = GetParam();
    WaveWorld s;
    s.SetBestPower(c.best);
    HitRecorder* m = s.AddMonster(c.at, c.z);
    s.Start();
    s.RunTo(0.14);
    EXPECT_TRUE(m->hits.empty()) << "nothing before the first pulse";
    // The first pulse has landed by 0.15 + 0.029 = 0.179 at the latest and the second comes at
    // 0.23, so exactly one hit effect is due here.
    s.RunTo(0.2);
    const EffectManager::ListPool& hitEffects = s.w.effects->levelUpHitEffects;
    ASSERT_EQ(hitEffects.pool.activeCount(), 1u) << "the hit effect of the damage hit";
    for (const auto& r : hitEffects.pool.objects())
        if (r && r->activeSelf()) {
            EXPECT_EQ(r->transform().position(), c.at) << "at the hit box";
        }
    // Far past the third pulse's latest hit, about 0.34, yet before the end at 1.40, so any stray
    // extra hit would show in the count.
    s.RunTo(1.3);

    ASSERT_EQ(m->hits.size(), 3u);
    const double pulses[] = {0.15, 0.23, 0.31};
    for (std::size_t i = 0; i < 3; ++i) {
        const HitRecorder::Hit& h = m->hits[i];
        // A damage of -1 marks a hit that only pushes. The first hit carries the damage and the
        // push together.
        EXPECT_EQ(h.dam, i == 0 ? c.damage : rt::BigInt(-1)) << "hit " << i;
        EXPECT_NEAR(h.direc.x, c.push.x, 0.05f) << "hit " << i;
        EXPECT_NEAR(h.direc.y, c.push.y, 0.05f) << "hit " << i;
        EXPECT_TRUE(h.skill);
        EXPECT_FALSE(h.frozen);
        EXPECT_EQ(h.obj, nullptr);
        EXPECT_EQ(h.element, PlayerDamageElement::None);
        // The small tolerance absorbs rounding in the summed game time. A hit may come late by
        // kReach but not early.
        EXPECT_GE(h.at - s.started, pulses[i] - 1e-6) << "hit " << i;
        EXPECT_LE(h.at - s.started, pulses[i] + kReach) << "hit " << i;
    }
    s.RunTo(1.38);
    EXPECT_TRUE(s.wave->gameObject().activeSelf());
    s.RunTo(1.41);
    EXPECT_FALSE(s.wave->gameObject().activeSelf()) << "done at 1.40 s";
    EXPECT_TRUE(s.wave->attackedColList.empty());
}

// The push is 2400 times the offset from the player divided by the distance, so its length does
// not grow with distance. With depth 1.5 the distance from {1.2, 1.6} is sqrt(1.44 + 2.56 + 2.25)
// = 2.5, so x is 2400 x 1.2 / 2.5 = 1152. At distance zero the push is zero. Half of DBL_MAX fits
// a double but nine times it does not, so the last case needs exact arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Table, WaveOnAMonsterInside,
    ::testing::Values(
        InsideCase{"Best power a thousand", {2.0f, 0.0f}, 0.0f, {2400.0f, 0.0f}, rt::BigInt(1000), rt::BigInt(9000)},
        InsideCase{"Diagonal push", {1.2f, -1.6f}, 0.0f, {1440.0f, -1920.0f}, rt::BigInt(10), rt::BigInt(90)},
        InsideCase{"Depth lengthens the distance", {1.2f, 1.6f}, 1.5f, {1152.0f, 1536.0f}, rt::BigInt(10),
                   rt::BigInt(90)},
        InsideCase{"At the player no push", {0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}, rt::BigInt(10), rt::BigInt(90)},
        InsideCase{"Ninefold beyond double", {2.0f, 0.0f}, 0.0f, {2400.0f, 0.0f}, kHugePower,
                   kHugePower * rt::BigInt(9)}),
    test_support::CaseName{});

// ---------------------------------------------------------------- late arrivals

struct LateCase {
    const char* name;
    double entersAt;
    std::size_t calls;
};

class WaveOnALateMonster : public ::testing::TestWithParam<LateCase> {};

// The monster waits at 6, outside the area, and is then moved to 2, inside it. What counts is its
// own first contact: it takes full damage even when earlier pulses have passed.
TEST_P(WaveOnALateMonster, IsDamagedWhenItFirstMeetsAPulse) {
    const LateCase& c = GetParam();
    WaveWorld s;
    s.SetBestPower(rt::BigInt(1000));
    HitRecorder* m = s.AddMonster({6.0f, 0.0f});
    s.Start();
    s.RunTo(c.entersAt);
    WaveWorld::Move(*m, {2.0f, 0.0f});
    s.RunTo(1.45);
    ASSERT_EQ(m->hits.size(), c.calls);
    // With no hits expected, hits[0] below must not be read.
    if (c.calls == 0) return;
    EXPECT_EQ(m->hits[0].dam, rt::BigInt(9000));
    // For entry at 0.26 the limit is about 0.289, before the third pulse at 0.31, so the hit must
    // come from arriving in an area that is still on.
    EXPECT_LE(m->hits[0].at - s.started, c.entersAt + kReach);
    for (std::size_t i = 1; i < m->hits.size(); ++i) EXPECT_EQ(m->hits[i].dam, rt::BigInt(-1));
}

// Entry at 0.26 gives damage, then the push at 0.31. Entry at 0.34 falls between the third pulse
// and the switch-off at 0.39, so it gives damage alone. At 0.42 the area is off.
INSTANTIATE_TEST_SUITE_P(Table, WaveOnALateMonster,
                         ::testing::Values(LateCase{"During the second pulse", 0.26, 2},
                                           LateCase{"During the third pulse", 0.34, 1},
                                           LateCase{"After the wave is off", 0.42, 0}),
                         test_support::CaseName{});

// Both stand 2 units from the player, where a live monster is struck. One differs only in isAlive,
// the other only in the tag of its hit box.
TEST(LevelUpWave, StrikesNeitherDeadMonstersNorAllies) {
    WaveWorld s;
    HitRecorder* dead = s.AddMonster({2.0f, 0.0f});
    dead->isAlive = false;
    HitRecorder* ally = s.AddMonster({0.0f, 2.0f}, 0.0f, "NpcHitBox");
    s.Start();
    s.RunTo(0.2);
    EXPECT_EQ(s.w.effects->levelUpHitEffects.pool.activeCount(), 0u) << "no hit effect";
    s.RunTo(1.45);
    EXPECT_TRUE(dead->hits.empty());
    EXPECT_TRUE(ally->hits.empty());
}

// ---------------------------------------------------------------- its steps at a frame rate

struct WaveRateCase {
    const char* name;
    float frame;  // seconds
    // Frames counted from the start: the collider first on, off after the third pulse, the
    // object off.
    int on;
    int off;
    int done;
};

class WaveAtAFrameRate : public ::testing::TestWithParam<WaveRateCase> {};

TEST_P(WaveAtAFrameRate, EachStepRunsInTheFirstFrameAtOrAfterItsTimeFromTheStart) {
    const WaveRateCase& c = GetParam();
    WaveWorld s;
    s.Start();
    const rt::Collider2D& area = *s.wave->myCol;
    int on = 0, off = 0, done = 0;
    // The bound of ten extra frames ends the loop if the wave never finishes. A step that was not
    // seen stays 0 and fails its check.
    for (int frame = 1; frame <= c.done + 10 && done == 0; ++frame) {
        s.w.runner.frame(c.frame);
        if (on == 0 && area.enabled()) on = frame;
        // Waits for `on`, since the collider is also disabled before the first pulse. It takes the
        // first frame that ends with the collider off, so the collider must read as enabled
        // between pulses too.
        if (on != 0 && off == 0 && !area.enabled()) off = frame;
        if (!s.wave->gameObject().activeSelf()) done = frame;
    }
    EXPECT_EQ(on, c.on) << "the first pulse at 0.15 s";
    EXPECT_EQ(off, c.off) << "off at 0.39 s";
    EXPECT_EQ(done, c.done) << "done at 1.40 s";
}

// Each count is time x rate, rounded up. At 60 frames: 0.15 gives 9, 0.39 gives 23.4 and so 24,
// 1.40 gives 84. At 45 frames: 6.75 gives 7, 17.55 gives 18, 1.40 gives 63.
INSTANTIATE_TEST_SUITE_P(Table, WaveAtAFrameRate,
                         ::testing::Values(WaveRateCase{"Sixty frames a second", 1.0f / 60.0f, 9, 24, 84},
                                           WaveRateCase{"Forty five frames a second", 1.0f / 45.0f, 7, 18, 63}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- the camera

struct ShakeCase {
    const char* name;
    int setting;
    bool shakes;
};

class WaveShake : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(WaveShake, TheCameraShakesAtTheFirstPulseOnlyWithTheSettingOn) {
    const ShakeCase& c = GetParam();
    WaveWorld s;
    // Every case writes its own value before the wave starts, so none depends on what another case
    // stored.
    rt::SecurePrefs::setInt(EnvironmentSet::ScreenShakeKey, c.setting);
    rt::Camera2D* view = BuildFollowCamera(s.w.scene, *s.w.playerObj);
    ASSERT_NE(view, nullptr);
    rt::FollowCamera* camera = view->gameObject().getComponent<rt::FollowCamera>();
    ASSERT_NE(camera, nullptr);
    HitRecorder* m = s.AddMonster({2.0f, 0.0f});
    s.Start();
    s.RunTo(0.14);
    EXPECT_FALSE(camera->isShaking());
    s.RunTo(0.16);
    EXPECT_EQ(camera->isShaking(), c.shakes);
    // At 0.16 the hit may still be waiting for a physics step, so hits are counted only at 0.2,
    // still ahead of the second pulse.
    s.RunTo(0.2);
    EXPECT_EQ(m->hits.size(), 1u) << "the wave strikes either way";
}

INSTANTIATE_TEST_SUITE_P(Table, WaveShake,
                         ::testing::Values(ShakeCase{"Setting on", 1, true}, ShakeCase{"Setting off", 0, false},
                                           ShakeCase{"Setting two reads as on", 2, true}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- level-ups

TEST(LevelUpWave, TwoLevelUpsWithinItsTimeStartOneWave) {
    WaveWorld s;
    HitRecorder* m = s.AddMonster({2.0f, 0.0f});
    PlayerInfo& p = *s.w.player;
    // Grants exactly the experience still missing, so each call raises the level by one.
    auto LevelUp = [&] { p.GetExps(p.GetMaxExp() - p.GetNowExp()); };

    LevelUp();
    ASSERT_EQ(p.GetLevel(), 2);
    ASSERT_TRUE(s.wave->gameObject().activeSelf());
    // The wave was started by the player inside LevelUp and no frame has run since, so this is its
    // start time.
    s.started = rt::Time::timeAsDouble();
    // Taken before the second level-up, so the first hit is compared with the power the player had
    // when the wave began.
    const rt::BigInt damage = LevelUpAttack::WaveDamage(p.GetBestSkillLevelScaledPower());
    // At 0.5 the pulses are over but the wave object is still on. A restart here would strike
    // again from 0.65 and last until 1.90, failing both the activity check and the count of three.
    s.RunTo(0.5);
    LevelUp();
    ASSERT_EQ(p.GetLevel(), 3);
    s.RunTo(1.45);
    EXPECT_FALSE(s.wave->gameObject().activeSelf()) << "the first wave ended at its own time";
    ASSERT_EQ(m->hits.size(), 3u) << "one wave: one damage hit and two more pushes";
    EXPECT_EQ(m->hits[0].dam, damage);
    EXPECT_EQ(m->hits[1].dam, rt::BigInt(-1));
    EXPECT_EQ(m->hits[2].dam, rt::BigInt(-1));

    LevelUp();
    // Run is used because `started` still belongs to the first wave. Half a second covers all
    // three pulses of the new one.
    s.Run(0.5f);
    ASSERT_EQ(m->hits.size(), 6u) << "a level-up after the wave starts the next one";
    EXPECT_NE(m->hits[3].dam, rt::BigInt(-1)) << "which damages again";
}

}  // namespace
}  // namespace game::test
