// The heavy armor boss on a fixed game clock: the swing and its attack box, the push wave skill
// with its lunge and cancel window at animation speeds 1 and 1/2, and the wave's travel, pulses
// and hit list against an ally and the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "boss_action_test_world.h"
#include "platform/core/find_component.h"
#include "player/char_controller.h"
#include "support/case_name.h"
#include "support/frame_timeline.h"

namespace game::test {
namespace {

// Frames of 1/512 s are exact in binary: each wait ends in the first frame at or after its end,
// at most one frame late.
constexpr float kMonsterActionFrame = 1.0f / 512.0f;

// The timeline of a heavy armor test, in frames of kMonsterActionFrame.
class Timeline : public FrameTimeline<BossWorld> {
public:
    Timeline(BossWorld& w) : FrameTimeline(w, kMonsterActionFrame) {}
};

// At or up to `late` after the expected time.
void ExpectAt(double actual, double expected, double late, const char* what) {
    EXPECT_GE(actual, expected - 1e-4) << what;
    EXPECT_LE(actual, expected + late) << what;
}

// About ten frames of 1/512 s. Each wait may end a frame late, and an event behind several waits
// collects those delays.
constexpr double kLate = 0.02;

// A lord with exact reach values facing a target, the player far away.
TestBoss ReadyBoss(BossWorld& w, float animationSpeed, rt::Vec2 target = {1.0f, 0.0f}) {
    // The player stands 40 units away so that the target set below, and not the player, decides
    // the boss's choice.
    w.PlacePlayer({0.0f, 40.0f});
    TestBoss b = w.AddBoss({0.0f, 0.0f});
    b.action->attackDist = {1.25f, 3.5f};
    // The offset is measured from the pivot and not from the boss's feet. With the reach values
    // fixed above, a target at 1.0 is answered with a swing, and the tests that need the skill put
    // it at 2.0 or 3.0.
    b.info->targetObj = w.AddTarget(b.action->pivotTf->position() + target);
    b.action->SetAniPlaySpeed(animationSpeed);
    return b;
}

struct SpeedCase {
    const char* name;
    float animationSpeed;  // aniSpeedFixValue is its inverse
};

class HeavyArmorTimeline : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(HeavyArmorTimeline, SwingWindsUpThenTheAnimationArmsTheBox) {
    // Factor for waits that follow the animation: 1 at full speed, 2 at half speed. Times given
    // without it must stay equal in both rows.
    const float fix = 1.0f / GetParam().animationSpeed;
    BossWorld w;
    TestBoss b = ReadyBoss(w, GetParam().animationSpeed);
    double eventAt = -1.0;
    const double start = w.Now();
    b.action->ani->addEventHandler(BossMonsterAction::kAttackEvent, [&](const rt::AnimationEvent&) {
        // Keeps the first event only; later ones do not move the time. If none fires, the value
        // stays at -1 and fails the lower bound of the check below.
        if (eventAt < 0.0) eventAt = w.Now() - start;
    });
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::Melee);
    EXPECT_TRUE(b.action->attackOn && b.action->nowSuperArmor);
    EXPECT_GT(b.action->attackVec.x, 0.99f) << "aimed at the target";
    // DecideOnce starts the swing, but the box is armed later, out of the animation's event. At
    // half speed the event comes later, so the arming has to follow it and not the swing's own
    // clock.
    EXPECT_FALSE(b.Armed()) << "the swing never arms the box itself";

    Timeline t(w);
    t.Watch("armour off", [&] { return !b.action->nowSuperArmor; });
    t.Watch("swing over", [&] { return !b.action->attackOn; });
    t.Watch("armed", [&] { return b.Armed(); });
    // The box is unarmed before the swing strikes as well, so "disarmed" counts only after "armed"
    // has been seen.
    t.Watch("disarmed", [&] { return t.At("armed") >= 0.0 && !b.Armed(); });
    // Long enough for both speeds: 1.9 s at full speed, past the swing's end at 1.7 s, and 3.0 s
    // at half speed, where the event comes later.
    t.Run(1.1f * fix + 0.8f);

    ExpectAt(t.At("armour off"), 1.3, kLate, "wind-up, not scaled");
    ExpectAt(t.At("swing over"), 1.7, kLate, "recovery, not scaled");
    ExpectAt(eventAt, BossMonsterAction::kAttackEventSeconds * fix, kLate, "the animation's impact event");
    // Measured from the event, since the impulses keep their own pace: 0.06 s to the arming and
    // 0.25 s to the disarming at either speed.
    ExpectAt(t.At("armed") - eventAt, 0.06, kLate, "armed at the fourth impulse");
    ExpectAt(t.At("disarmed") - eventAt, 0.25, kLate, "disarmed 0.15 s after the last");
    // The slack admits a boss that has come to rest, but not one that moves away from the target.
    EXPECT_GT(b.action->rig->velocity().x + 1e-3f, 0.0f);
}

TEST_P(HeavyArmorTimeline, PushWaveSkillLaunchesLungesAndReleases) {
    const float fix = 1.0f / GetParam().animationSpeed;
    BossWorld w;
    TestBoss b = ReadyBoss(w, GetParam().animationSpeed, {2.0f, 0.0f});
    // The counter at 7 and the scripted 0 bring the decision to the skill; without them the choice
    // would not be fixed. The finished skill sets the counter back to 0, which is checked at the
    // end.
    b.action->delayCnt = 7;
    w.world.random.pushInt(0);
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::Skill);
    EXPECT_TRUE(b.action->skillOn && b.action->nowSuperArmor);
    rt::GameObject* aura = b.obj->find("SkillOnEffect");
    ASSERT_NE(aura, nullptr);
    EXPECT_TRUE(aura->activeSelf());
    // The wave object already exists during the wind-up, switched off, and is switched on at the
    // launch.
    ASSERT_NE(b.Wave(), nullptr);
    EXPECT_FALSE(b.WaveOn());

    Timeline t(w);
    t.Watch("wave on", [&] { return b.WaveOn(); });
    t.Watch("wave touches", [&] { return b.WaveColliderOn(); });
    t.Watch("armour off", [&] { return !b.action->nowSuperArmor; });
    t.Watch("skill over", [&] { return !b.action->skillOn; });
    t.Watch("wave gone", [&] { return t.At("wave on") >= 0.0 && !b.WaveOn(); });
    // The wave is the last to end, 1.65 + 2.1 = 3.75 s after the cast, so 4 s covers everything at
    // both speeds.
    t.Run(4.0f);

    const double launch = 1.65;
    ExpectAt(t.At("wave on"), launch, kLate, "launched after the wind-up");
    ExpectAt(t.At("wave touches"), launch + 0.6, kLate, "the wave stands 0.6 s");
    // Launch, a pause of 0.35 s, five lunge steps of 0.02 s and 0.3 s more. At speed 1 that is
    // 1.65 + 0.35 + 0.1 + 0.3 = 2.4 s; at half speed the lunge takes 0.2 s and the armour drops at
    // 2.5 s.
    const double armourOff = launch + 0.35 + 5 * 0.02 * fix + 0.3;
    ExpectAt(t.At("armour off"), armourOff, kLate, "only the lunge is scaled");
    ExpectAt(t.At("skill over"), armourOff + 0.4, kLate, "the last 0.4 s");
    ExpectAt(t.At("wave gone"), launch + 2.1, kLate, "gone 2.1 s after launch");
    EXPECT_EQ(b.WavePush()->pulseCount, EnemyPushAttack::kPulses);
    EXPECT_EQ(b.action->delayCnt, 0);
    EXPECT_EQ(b.WavePush()->damage, rt::BigInt(180)) << "1.8 x the attack power";
}

INSTANTIATE_TEST_SUITE_P(Speeds, HeavyArmorTimeline,
                         ::testing::Values(SpeedCase{"animation speed 1", 1.0f}, SpeedCase{"animation speed half", 0.5f}),
                         test_support::CaseName{});

TEST(HeavyArmorWave, LeavesFromTheHitBoxTowardsTheTarget) {
    BossWorld w;
    TestBoss b = ReadyBoss(w, 1.0f, {0.0f, 3.0f});
    b.action->delayCnt = 7;
    w.world.random.pushInt(0);
    b.action->DecideOnce();
    // Just past the launch at 1.65 s, while the wave still stands where it was set down, so its
    // position can be compared with the launch point.
    w.Run(1.66f, kMonsterActionFrame);
    ASSERT_TRUE(b.WaveOn());
    const rt::Vec2 hit = b.action->hitBoxTf->position();
    const rt::Vec2 at = b.Wave()->transform().position();
    EXPECT_NEAR(at.x, hit.x, 0.05f);
    // It starts 1.5 units out from the hit box along the aim, here straight up, and is turned to
    // face that way: up is 90 degrees.
    EXPECT_NEAR(at.y, hit.y + 1.5f, 0.05f);
    EXPECT_NEAR(b.Wave()->transform().rotation(), 90.0f, 0.5f);
    EXPECT_NEAR(b.WavePush()->attackDir.y, 1.0f, 1e-4f);
}

// --- The swing's reach: a gatekeeper (melee reach 1.1, so it swings within 2.2 of its feet)
// strikes a player who stands just inside that reach, whichever side of it the player is on.

struct ReachCase {
    const char* name;
    rt::Vec2 player;  // from the boss's feet
};

class BossSwingReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(BossSwingReach, TheArmedBoxStandsOutAlongTheSwingAndStrikesThePlayer) {
    BossWorld w;
    TestBoss b = w.AddBoss({0.0f, 0.0f}, 0);
    w.PlacePlayer(GetParam().player);
    const std::int64_t hp = w.PlayerHp();
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::Melee) << "within the melee reach";
    // The box at rest, from the boss's feet (it moves with the boss's lunge).
    const rt::Vec2 rest = b.box->transform().position() - b.obj->transform().position();
    bool aimedOut = false;
    // Looks at the box in each frame until the swing ends. The result is kept once true, because
    // the box has returned to rest by then and a look after the run would miss it.
    w.RunUntil([&] {
        if (b.Armed()) {
            const rt::Vec2 out = b.box->transform().position() - b.obj->transform().position();
            aimedOut = aimedOut || rt::Vec2::dot(out - rest, b.action->attackVec) > 1.0f;
        }
        return !b.action->attackOn;
    }, 2.0f, kMonsterActionFrame);
    EXPECT_TRUE(aimedOut) << "the armed box stands out along the swing";
    EXPECT_LT(w.PlayerHp(), hp) << "the swing took the player's health";
    EXPECT_NEAR(b.box->transform().localPosition().x, 0.0f, 1e-4f) << "back at rest once disarmed";
}

// Each player stands 2.0 units away, or about 1.98 on the diagonal (1.4 on both axes), just within
// the reach of 2.2. A box that moved along one axis only would fail some of the sides.
INSTANTIATE_TEST_SUITE_P(Sides, BossSwingReach,
                         ::testing::Values(ReachCase{"to the right", {2.0f, 0.0f}},
                                           ReachCase{"to the left", {-2.0f, 0.0f}},
                                           ReachCase{"straight below", {0.0f, -2.0f}},
                                           ReachCase{"straight above", {0.0f, 2.0f}},
                                           ReachCase{"below to the left", {-1.4f, -1.4f}}),
                         test_support::CaseName{});

struct CancelCase {
    const char* name;
    float animationSpeed;
    float pushAt;  // seconds after the cast
    bool cancels;
};

class HeavyArmorCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(HeavyArmorCancel, APushCutsOnlyTheLastFourTenths) {
    const CancelCase& c = GetParam();
    BossWorld w;
    TestBoss b = ReadyBoss(w, c.animationSpeed, {2.0f, 0.0f});
    b.action->delayCnt = 7;
    w.world.random.pushInt(0);
    ASSERT_EQ(b.action->DecideOnce(), BossDecision::Skill);
    // Rounded down to whole frames, so a push never comes later than its row says: 2.37 s becomes
    // 1213 frames, about 2.369 s, still before the armour drops at 2.4 s.
    const int frames = static_cast<int>(c.pushAt / kMonsterActionFrame);
    w.world.runner.frames(frames, kMonsterActionFrame);
    // The skill must still be running, or the check after the push would take a skill that ended
    // by itself for a cancelled one.
    ASSERT_TRUE(b.action->skillOn);
    b.action->PushMonster({300.0f, 0.0f});
    // Checked with no frame in between: the push itself has to end the skill, stop its routine,
    // return the boss to idle and hide the aura.
    EXPECT_EQ(!b.action->skillOn, c.cancels);
    EXPECT_EQ(b.action->isRoutineRunning(HeavyArmorMonsterAction::kSkillRoutine), !c.cancels);
    if (c.cancels) {
        EXPECT_EQ(b.State(), "IdleAni");
        EXPECT_FALSE(b.obj->find("SkillOnEffect")->activeSelf());
    } else {
        EXPECT_FALSE(b.action->pushed) << "a push in super armour is ignored";
    }
}

// The armour drops at 2.4 s (animation speed 1) and 2.5 s (half speed); the skill ends 0.4 s later.
INSTANTIATE_TEST_SUITE_P(
    Table, HeavyArmorCancel,
    ::testing::Values(CancelCase{"in the wind-up", 1.0f, 1.0f, false},
                      CancelCase{"during the lunge", 1.0f, 2.05f, false},
                      CancelCase{"just before the armour drops", 1.0f, 2.37f, false},
                      CancelCase{"in the last 0.4 s", 1.0f, 2.5f, true},
                      CancelCase{"half speed just before the armour drops", 0.5f, 2.47f, false},
                      CancelCase{"half speed in the last 0.4 s", 0.5f, 2.6f, true}),
    test_support::CaseName{});

TEST(HeavyArmorSkill, DisableSkillHidesTheWaveAndDestroyingTheBossTakesIt) {
    BossWorld w;
    TestBoss b = ReadyBoss(w, 1.0f, {2.0f, 0.0f});
    b.action->delayCnt = 7;
    w.world.random.pushInt(0);
    b.action->DecideOnce();
    // The launch is at 1.65 s, so the wave is out when the skill is disabled.
    w.Run(1.7f, kMonsterActionFrame);
    ASSERT_TRUE(b.WaveOn());
    b.action->DisableSkill();
    EXPECT_FALSE(b.WaveOn());
    // Taken while the boss still exists, since the wave is looked up through it. DisableSkill only
    // hides the wave; this reference shows that it is destroyed when the boss goes.
    rt::Ref<rt::GameObject> wave(b.Wave());
    w.world.scene.destroy(b.obj);
    w.Run(0.05f, kMonsterActionFrame);
    EXPECT_FALSE(wave) << "the wave goes with its boss";
}

// --- The wave alone: a heavy wave (it hardly moves) over a recording ally.

struct LoneWave {
    // Both pointers refer to the object instantiated in the scene and hold no ownership.
    rt::GameObject* obj = nullptr;
    EnemyPushAttack* push = nullptr;
};

LoneWave AddLoneWave(BossWorld& w, rt::Vec2 at) {
    // The templates have to be registered before the path is instantiated.
    RegisterMonsterTemplates();
    LoneWave lw;
    lw.obj = w.world.scene.instantiate(EnemyPushAttack::kTemplatePath, at);
    // An impulse changes speed by impulse over mass, so this mass keeps the wave over the ally for
    // its whole life and each pulse finds the ally inside.
    lw.obj->getComponent<rt::Rigidbody2D>()->setMass(1e6f);
    lw.push = lw.obj->getComponent<EnemyPushAttack>();
    return lw;
}

TEST(PushWaveHits, AnAllyInsideIsHurtOnceAndPushedAtEveryPulse) {
    BossWorld w;
    w.PlacePlayer({0.0f, 40.0f});
    RecordingAlly* ally = w.AddAlly({5.0f, 5.0f});
    LoneWave lw = AddLoneWave(w, {5.0f, 5.0f});
    const double launch = w.Now();
    lw.push->SetAttack(rt::BigInt(500), {1.0f, 0.0f}, nullptr);
    // A little longer than the wave's 2.1 s, so that all pulses have come and it has switched
    // itself off.
    w.Run(2.2f, kMonsterActionFrame);

    ASSERT_EQ(ally->hits.size(), 20u) << "one touch a pulse";
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt(500));
    EXPECT_GE(ally->hits[0].at - launch, 0.6 - 1e-4) << "nothing while it stands";
    // Only the first touch carries the damage. After it the ally is on the wave's hit list, and
    // the later touches pass -1, a push that does no harm.
    for (std::size_t i = 1; i < ally->hits.size(); ++i) EXPECT_EQ(ally->hits[i].dam, rt::BigInt(-1)) << i;
    for (const auto& h : ally->hits) {
        // The push is the launch direction, a unit vector, times 2000.
        EXPECT_FLOAT_EQ(h.direc.x, 2000.0f);
        EXPECT_FALSE(h.skill || h.frozen);
        EXPECT_EQ(h.obj, nullptr);
    }
    EXPECT_FALSE(lw.obj->activeSelf()) << "gone 2.1 s after the launch";
}

TEST(PushWaveHits, ASecondLaunchStartsWithAnEmptyList) {
    BossWorld w;
    w.PlacePlayer({0.0f, 40.0f});
    RecordingAlly* ally = w.AddAlly({5.0f, 5.0f});
    LoneWave lw = AddLoneWave(w, {5.0f, 5.0f});
    lw.push->SetAttack(rt::BigInt(500), {1.0f, 0.0f}, nullptr);
    w.Run(1.0f, kMonsterActionFrame);
    ASSERT_GE(ally->hits.size(), 2u);
    // Relaunched as the boss does: off, on, launched.
    lw.obj->setActive(false);
    lw.obj->setActive(true);
    lw.push->SetAttack(rt::BigInt(700), {1.0f, 0.0f}, nullptr);
    const std::size_t before = ally->hits.size();
    // 0.55 s lies inside the 0.6 s in which a launched wave stands, and the next 0.1 s passes its
    // end. A relaunch that kept the old timing would already strike here.
    w.Run(0.55f, kMonsterActionFrame);
    EXPECT_EQ(ally->hits.size(), before) << "standing again";
    w.Run(0.1f, kMonsterActionFrame);
    ASSERT_GT(ally->hits.size(), before);
    EXPECT_EQ(ally->hits[before].dam, rt::BigInt(700)) << "hurt again by the new launch";
    w.Run(1.6f, kMonsterActionFrame);
    EXPECT_EQ(lw.push->pulseCount, EnemyPushAttack::kPulses);
    // Another full set of 20 touches. Pulses and hit list both start anew with the launch, and
    // nothing of the one broken off after 1 s carries over.
    EXPECT_EQ(ally->hits.size(), before + 20u);
}

TEST(PushWaveHits, ThePlayerIsHurtByTheFirstTouchAndOnlyPushedByTheNext) {
    BossWorld w;
    w.PlacePlayer({0.0f, 0.0f});
    // Far from the player, so physics brings no touch of its own and only the two direct calls
    // below count.
    LoneWave lw = AddLoneWave(w, {20.0f, 20.0f});
    lw.push->SetAttack(rt::BigInt(100), {0.0f, 1.0f}, nullptr);
    rt::Collider2D* hitBox = nullptr;
    for (rt::Collider2D* c : w.world.playerObj->getComponentsInChildren<rt::Collider2D>(true))
        if (c->compareTag(MonsterAttack::kPlayerHitBoxTag)) hitBox = c;
    ASSERT_NE(hitBox, nullptr);

    lw.push->onTriggerEnter2D(*hitBox);
    const std::int64_t afterFirst = w.PlayerHp();
    EXPECT_LT(afterFirst, 1000);
    EXPECT_TRUE(w.world.controller->pushIng);
    EXPECT_FLOAT_EQ(w.world.controller->pushDirec.y, 2000.0f);

    w.Run(1.5f);  // past the hit recovery: a second damage would land now
    const std::int64_t beforeSecond = w.PlayerHp();
    // The wave is 1.5 s into its 2.1 s, so this is still the same launch and the player is still
    // on its list.
    lw.push->onTriggerEnter2D(*hitBox);
    EXPECT_EQ(w.PlayerHp(), beforeSecond) << "listed: a push without damage";
    EXPECT_TRUE(w.world.controller->pushIng) << "still pushed";
}

TEST(PushWaveHits, OtherCollidersAreIgnored) {
    BossWorld w;
    w.PlacePlayer({0.0f, 40.0f});
    TestBoss b = w.AddBoss({5.0f, 5.0f});
    LoneWave lw = AddLoneWave(w, {5.0f, 5.0f});
    const rt::BigInt hp = b.info->curHP;
    lw.push->SetAttack(rt::BigInt(500), {1.0f, 0.0f}, nullptr);
    // Runs past the standing time, so the wave does pulse over the boss. An untouched health and
    // an empty list show that the collider was passed over and not merely spared.
    w.Run(1.0f, kMonsterActionFrame);
    EXPECT_EQ(b.info->curHP, hp) << "the boss's own hit box is not an ally";
    EXPECT_TRUE(lw.push->attackedColList.empty());
}

// --- The wave and the floor's walls.

// A wall of the floor (a solid box tagged as the walls are) whose near face stands at x = face,
// reaching from y = bottom to y = bottom + height and 2 units thick.
rt::GameObject* AddWall(BossWorld& w, float face, float bottom = -10.0f, float height = 20.0f) {
    rt::GameObject* wall = w.world.scene.createObject("Wall");
    wall->setTag(EnemyPushAttack::kWallTag);
    // Half the thickness is added to the face: for a face at 2 the centre is at 3 and the wall
    // fills x = 2 to 4.
    wall->transform().setPosition({face + 1.0f, bottom + height / 2.0f});
    wall->addComponent<rt::BoxCollider2D>()->setSize({2.0f, height});
    return wall;
}

TEST(PushWaveWalls, AWaveSentAtAWallStopsAtItsFaceAndHurtsNothingBeyondIt) {
    BossWorld w;
    w.PlacePlayer({0.0f, 40.0f});
    constexpr float kFace = 2.0f;
    AddWall(w, kFace);
    RecordingAlly* before = w.AddAlly({0.3f, 0.0f});
    // At 4.5, half a unit behind the wall's far side at 4. A wave that passed through or reached
    // across the wall would touch it.
    RecordingAlly* beyond = w.AddAlly({kFace + 2.5f, 0.0f});
    RegisterMonsterTemplates();
    // Made without the heavy mass of AddLoneWave, because this wave has to travel.
    rt::GameObject* wave = w.world.scene.instantiate(EnemyPushAttack::kTemplatePath, rt::Vec2{0.0f, 0.0f});
    ASSERT_NE(wave, nullptr);
    auto* push = wave->getComponent<EnemyPushAttack>();
    const float radius = push->Radius();
    ASSERT_GT(radius, 0.5f);
    w.Run(0.05f, kMonsterActionFrame);
    push->SetAttack(rt::BigInt(500), {1.0f, 0.0f}, nullptr);
    float farthest = 0.0f;
    // The wave normally ends the loop by switching off; the limit of 5 s keeps a wave that stays
    // on from running it forever. The farthest point is taken each frame, so that a wave that dips
    // into the wall and comes back is noticed.
    while (wave->activeSelf() && w.Now() < 5.0) {
        w.world.runner.frames(1, kMonsterActionFrame);
        farthest = std::max(farthest, wave->transform().position().x);
    }
    // The position is the centre of the circle, so its front edge is the position plus the radius.
    // The two bounds hold that edge between 1.6 and 2.02 for a face at 2.
    EXPECT_LE(farthest + radius, kFace + 0.02f) << "its circle never cut into the wall";
    EXPECT_GT(farthest + radius, kFace - 0.4f) << "it went on up to the wall";
    EXPECT_TRUE(push->stoppedAtWall);
    EXPECT_FALSE(before->hits.empty()) << "it still acts on its side of the wall";
    EXPECT_TRUE(beyond->hits.empty()) << "nothing beyond the wall is touched";
    EXPECT_EQ(push->pulseCount, EnemyPushAttack::kPulses) << "it pulses on where it stopped";
}

struct LaunchCase {
    const char* name;
    float face;         // the wall ahead's near face; none when 0
    bool sideWall;      // a wall along the way that grazes the wave's side
    float expectedOut;  // how far out the wave stands
};

class PushWaveLaunch : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(PushWaveLaunch, StandsNoFartherOutThanTheWallAheadAllows) {
    const LaunchCase& c = GetParam();
    BossWorld w;
    w.PlacePlayer({0.0f, 40.0f});
    if (c.face > 0.0f) AddWall(w, c.face);
    if (c.sideWall) {
        rt::GameObject* side = w.world.scene.createObject("SideWall");
        side->setTag(EnemyPushAttack::kWallTag);
        // The box is 2 high around y = 1.8, so its lower side is at 0.8. A circle of radius 1.1
        // along y = 0 overlaps it by 0.3, yet a wall beside the way must not shorten the launch.
        side->transform().setPosition({0.0f, 1.8f});
        side->addComponent<rt::BoxCollider2D>()->setSize({20.0f, 2.0f});
    }
    w.Run(0.05f, kMonsterActionFrame);
    // Asks for 1.5 units along +x with a radius of 1.1, so the front edge would reach 2.6. A face
    // at 5 leaves that alone. A face at 2 allows 2 - 1.1 = 0.9, less a gap of 0.05, so 0.85. A
    // face at 1 leaves no room, and the result is held at 0 and not moved behind the start.
    const rt::Vec2 at = EnemyPushAttack::ClearOfWalls(w.world.scene, {0.0f, 0.0f}, {1.0f, 0.0f}, 1.5f, 1.1f);
    EXPECT_NEAR(at.x, c.expectedOut, 0.03f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PushWaveLaunch,
    ::testing::Values(LaunchCase{"a free way", 0.0f, false, 1.5f},
                      LaunchCase{"a wall beyond its reach", 5.0f, false, 1.5f},
                      LaunchCase{"a wall that would cut into it", 2.0f, false, 0.85f},
                      LaunchCase{"a wall against the boss", 1.0f, false, 0.0f},
                      LaunchCase{"a wall grazing its side", 0.0f, true, 1.5f}),
    test_support::CaseName{});

// --- The boss's hit box.

struct BoxCase {
    const char* name;
    float damPer;      // on the template
    // A value below 0 stands for no freeze.
    float frozenTime;
    bool strong;
    float damPerAfter;
};

class BossBoxHits : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BossBoxHits, StrikesOncePerArmingWithItsFactorAndFreeze) {
    const BoxCase& c = GetParam();
    BossWorld w;
    BossMonsterAttack* box = w.AddBox<BossMonsterAttack>({3.0f, 3.0f}, {1.0f, 1.0f}, 100, true, c.damPer);
    box->frozenTime = c.frozenTime;
    // Read back after set-up: a factor as small as 0.05 has been replaced by 1, while 1.49 is
    // kept. Strength is judged on the factor too, with 1.5 just enough.
    EXPECT_FLOAT_EQ(box->damPer, c.damPerAfter);
    EXPECT_EQ(box->IsStrongMeleeAttack(), c.strong);
    RecordingAlly* ally = w.AddAlly({3.0f, 3.0f});
    box->SetAttack();
    box->SetAttackDirec({50.0f, 0.0f});
    // The ally stays inside the armed box for the whole 0.1 s and must still be hit once, because
    // the box strikes the same ally only once per arming.
    w.Run(0.1f);
    box->UnsetAttack();
    ASSERT_EQ(ally->hits.size(), 1u);
    // Attack power 100 times the factor in force: 150 for 1.5, and 100 for the 0.05 that became 1.
    EXPECT_EQ(ally->hits[0].dam, rt::BigInt::fromDouble(100.0 * c.damPerAfter));
    EXPECT_EQ(ally->hits[0].frozen, c.frozenTime > 0.0f);
    EXPECT_FLOAT_EQ(ally->hits[0].direc.x, 50.0f);
    EXPECT_EQ(ally->hits[0].obj, &box->mInfo->gameObject());
    // Disarming clears the push direction, so a caller has to set it again for the next arming if
    // it wants a push.
    EXPECT_EQ(box->attackDir.x, 0.0f);
    box->SetAttack();
    w.Run(0.1f);
    EXPECT_EQ(ally->hits.size(), 2u) << "the next arming strikes again";
}

INSTANTIATE_TEST_SUITE_P(Table, BossBoxHits,
                         ::testing::Values(BoxCase{"damPer 1.5 is strong", 1.5f, -1.0f, true, 1.5f},
                                           BoxCase{"damPer 1.49 is not", 1.49f, -1.0f, false, 1.49f},
                                           BoxCase{"damPer 0.05 becomes 1", 0.05f, -1.0f, false, 1.0f},
                                           BoxCase{"a freeze time freezes the ally", 1.0f, 0.8f, false, 1.0f}),
                         test_support::CaseName{});

TEST(BossBoxHits, WithoutAnOwnerStrikesNothing) {
    BossWorld w;
    // The last argument leaves out the owner. Place, size and arming match the cases above, where
    // the ally is hit, so the missing owner alone accounts for the empty list.
    BossMonsterAttack* box = w.AddBox<BossMonsterAttack>({3.0f, 3.0f}, {1.0f, 1.0f}, 100, false);
    RecordingAlly* ally = w.AddAlly({3.0f, 3.0f});
    box->SetAttack();
    w.Run(0.1f);
    EXPECT_TRUE(ally->hits.empty());
}

}  // namespace
}  // namespace game::test
