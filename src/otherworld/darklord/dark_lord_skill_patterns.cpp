// The dark lord's six skill patterns and its rune summons (see dark_lord_monster_action.h).
#include <cmath>

#include "bosses/boss_vectors.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_manager.h"
#include "otherworld/darklord/dark_lord_monster_action.h"
#include "otherworld/darklord/dark_lord_monster_info.h"
#include "otherworld/darklord/dark_lord_projectiles.h"
#include "otherworld/darklord/dark_rune.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

// The many-ball tiers by phase: start slope, slope step, spacing.
struct BallTier {
    // Pair i drifts with slope standPosY + yPosTerm * i, and timeTerm is the wait in seconds after
    // each pair.
    float standPosY, yPosTerm, timeTerm;
};
constexpr BallTier kBallTiers[3] = {{-0.11f, 0.034f, 0.07f}, {-0.13f, 0.03f, 0.05f}, {-0.15f, 0.026f, 0.035f}};

rt::BigInt Times(double power, double f) { return rt::BigInt::fromDouble(power * f); }

// Keeps the phase within 0 to 2, the range of the tier table and of the damage formulas.
int ClampPhase(int p) { return p < 0 ? 0 : (p > 2 ? 2 : p); }

}  // namespace

// Inactive means free. The caller must activate the ball before asking again, or it gets the same
// one; null means the whole pool is in use.
rt::GameObject* DarkLordMonsterAction::GetPossibleBall() const {
    for (const auto& r : bulletObjs)
        if (rt::GameObject* obj = r.get(); obj && !obj->activeSelf()) return obj;
    return nullptr;
}

// Kind 2 deals ten times the power in any phase. The other kinds deal 0.3, 0.5 or 0.7 of it in
// phases 0, 1 and 2.
rt::BigInt DarkLordMonsterAction::RuneDamage(int kind) const {
    if (kind == 2) return Times(Power(), 10.0);
    return Times(Power(), ClampPhase(darkLordPhase) * 0.2 + 0.3);
}

// A negative n draws a random kind, and an n past the last kind is dropped before it can index the
// pools. If no rune of that kind is free, nothing happens, not even the sound.
void DarkLordMonsterAction::SetSummonDarkRune(int n, float pos_x, float pos_y) {
    if (n < 0) n = rt::Random::range(0, kRuneKinds);
    if (n >= kRuneKinds) return;
    rt::GameObject* rune = nullptr;
    for (const auto& r : runeObjs[static_cast<std::size_t>(n)])
        if (rt::GameObject* obj = r.get(); obj && !obj->activeSelf()) {
            rune = obj;
            break;
        }
    if (!rune) return;
    if (SoundEffectManager* sounds = soundEffectManager.get()) sounds->UseStoneSummonSound(0.45f);
    // The transform and the body are both placed before activation, so the rune does not start at
    // the spot where it was last used.
    rune->transform().setPosition({pos_x, pos_y});
    if (auto* body = rune->getComponent<rt::Rigidbody2D>()) body->setPosition({pos_x, pos_y});
    rune->setActive(true);
    if (auto* info = rune->getComponent<MonsterInfo>()) info->SetMonster(false, false);
    // The damage goes to the action on the "OnEffect" child, not to the rune's root.
    if (rt::GameObject* on = rune->find("OnEffect"))
        if (auto* action = on->getComponent<DarkRuneAction>()) action->SetAttack(RuneDamage(n));
}

// Runs beside the calling pattern, which goes on without waiting for the rune.
void DarkLordMonsterAction::StartRuneSummon() { startRoutine(kSummonDarkRune, SummonDarkRune()); }

rt::Routine DarkLordMonsterAction::SummonDarkRune() {
    // The boss's own position is the fallback when there is no manager or info to pick a spot in
    // the room.
    rt::Vec2 spot = thisTf->position();
    if (monsterManager && mInfo) spot = monsterManager->GetRoomRandomPos(mInfo->GetRoom(), thisTf->position());
    // The effect marks the spot 0.4 s ahead of the rune. The spot is held in a local, so both
    // appear in the same place.
    if (!summonEffect.empty())
        if (rt::GameObject* effect = summonEffect.front().get()) {
            effect->transform().setPosition(spot);
            if (!effect->activeSelf()) effect->setActive(true);
        }
    co_await rt::WaitForSeconds(0.4f);
    SetSummonDarkRune(rt::Random::range(0, kRuneKinds), spot.x, spot.y);
}

// ---------------------------------------------------------------------------------------------
// Many dark balls

rt::Routine DarkLordMonsterAction::ManyBallPattern() {
    skillOn = true;
    if (ani) ani->setTrigger("ManyBall");
    RestartSkillOnEffect();
    SetSuperArmour(true);
    Face(TargetOrSelf());
    co_await rt::WaitForSeconds(1.05f);

    // Read once after the wind-up, so a phase change in mid-pattern cannot disturb the slot count,
    // the damage or the closing wait.
    const int nowPhase = ClampPhase(darkLordPhase);
    const int plusNum = 3 * nowPhase;
    // Gives 7, 10 or 13 pairs, that is 14, 20 or 26 balls.
    const int n = plusNum + 7;
    const BallTier& tier = kBallTiers[nowPhase];
    // Pair i holds slots 2i and 2i + 1; a slot without a free ball stays empty.
    std::vector<rt::GameObject*> slots(static_cast<std::size_t>(2 * n), nullptr);
    // Side 0 drifts towards positive x and side 1 towards negative x. The hands swap with the sign
    // of the scale to go with those fixed directions.
    const bool positive = thisTf->localScale().x > 0.0f;
    rt::Transform* first = positive ? leftHandTf : rightHandTf;
    rt::Transform* second = positive ? rightHandTf : leftHandTf;
    for (int i = 0; i < n; ++i) {
        const float y = tier.standPosY + tier.yPosTerm * static_cast<float>(i);
        for (int side = 0; side < 2; ++side) {
            rt::GameObject* ball = GetPossibleBall();
            // The empty slot is skipped again at launch, so a short pool thins the volley without
            // changing its timing.
            if (!ball) continue;
            rt::Transform* hand = side == 0 ? first : second;
            const rt::Vec2 at = hand ? hand->position() : thisTf->position();
            ball->transform().setPosition(at);
            if (auto* body = ball->getComponent<rt::Rigidbody2D>()) body->setPosition(at);
            ball->setActive(true);
            // Pair 0 of phase 0 starts from (0.3, -0.11), which normalises to about (0.94, -0.34).
            if (auto* script = ball->getComponent<DarkLordBulletScript>())
                script->SetMoveAndWaiting(Normalised({side == 0 ? 0.3f : -0.3f, y}));
            slots[static_cast<std::size_t>(2 * i + side)] = ball;
        }
        co_await rt::WaitForSeconds(tier.timeTerm);
    }
    // Longer than the longest drift of 0.26 s, so even the last pair is at rest when the launch
    // begins.
    co_await rt::WaitForSeconds(0.9f);

    StartRuneSummon();
    // Taken once for the whole volley: later balls still fly at where the target stood when the
    // launch began.
    const rt::Vec2 aim = TargetOrSelf();
    // Multiplies the power by 0.95, 1.06 or 1.17 according to phase.
    const rt::BigInt damage = Times(Power(), nowPhase * 0.11 + 0.95);
    for (int j = 0; j < n; ++j) {
        for (int side = 0; side < 2; ++side) {
            rt::GameObject* ball = slots[static_cast<std::size_t>(2 * j + side)];
            if (!ball) continue;
            // Shifts the aimed point by up to 0.6 on either axis. A sideways shift of 0.6 at a
            // distance of 6 turns the shot by about 5.7 degrees.
            const float u = rt::Random::range(-0.6f, 0.6f);
            const float v = rt::Random::range(-0.6f, 0.6f);
            if (auto* script = ball->getComponent<DarkLordBulletScript>())
                script->SetAttack(damage, Normalised(aim - ball->transform().position() + rt::Vec2{u, v}));
        }
        if (rt::AudioSource* s = darkBulletSound[static_cast<std::size_t>(j % 3)]) s->play();
        co_await rt::WaitForSeconds(0.05f);
    }
    // Makes up for the longer volleys. The launch loop takes 0.35 + 0.05 * plusNum seconds, so
    // loop and wait come to 1.45 s in every phase.
    co_await rt::WaitForSeconds(1.1f - 0.05f * static_cast<float>(plusNum));
    delayCnt = 0;
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.5f);
    skillOn = false;
}

// ---------------------------------------------------------------------------------------------
// Whirl ball

rt::Routine DarkLordMonsterAction::WhirlBallPattern() {
    // Leaves before touching skillOn or the animation, so a call during a running whirl ball
    // changes nothing.
    if (whirlBallOn) co_return;
    skillOn = true;
    whirlBallOn = true;
    if (ani) ani->setTrigger("SummonAroundBall");
    const float sx = thisTf->localScale().x;
    if ((baseSpriteDirec == -1 && sx < 0.0f) || (baseSpriteDirec == 1 && sx > 0.0f)) Flip(false);
    RestartSkillOnEffect();
    SetSuperArmour(true);
    const int nowPhase = ClampPhase(darkLordPhase);
    co_await rt::WaitForSeconds(1.05f);

    for (const auto& r : whirlBallObjs) {
        rt::GameObject* ball = r.get();
        // Takes the first free ball and then leaves the loop. If none is free, the pattern still
        // plays out its timing.
        if (!ball || ball->activeSelf()) continue;
        ball->setActive(true);
        // The damage factor is 1.2, 1.4 or 1.6 and the count 100, 175 or 250, two fixed steps per
        // count. SetAttack deactivates the ball again if it has no target transform.
        if (auto* script = ball->getComponent<DarkLordWhirlBall>())
            script->SetAttack(Times(Power(), nowPhase * 0.2 + 1.2), 100 + 75 * nowPhase);
        break;
    }
    co_await rt::WaitForSeconds(0.9f);
    StartRuneSummon();
    delayCnt = 0;
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.5f);
    skillOn = false;
    // skillOn is already released, while whirlBallOn holds for another 8 s. During that time a new
    // call to this pattern returns at once.
    co_await rt::WaitForSeconds(8.0f);
    whirlBallOn = false;
}

// ---------------------------------------------------------------------------------------------
// Spear waves

rt::Routine DarkLordMonsterAction::ThrowSpearPattern() {
    skillOn = true;
    if (ani) ani->setTrigger("ThrowSpear");
    RestartSkillOnEffect();
    SetSuperArmour(true);
    const int nowPhase = ClampPhase(darkLordPhase);
    // Spears per wave, so the three waves throw 6, 9 or 15 in total.
    const int k = nowPhase == 0 ? 2 : nowPhase == 1 ? 3 : 5;
    co_await rt::WaitForSeconds(0.55f);

    const rt::BigInt damage = Times(Power(), nowPhase * 0.3 + 1.3);
    for (int wave = 0; wave < 3; ++wave) {
        if (wave == 0) StartRuneSummon();
        // Read anew for each wave and shared by its spears, whose paths therefore cross at the
        // point where the player stood.
        const rt::Vec2 p = PlayerPosition();
        const float radius = wave == 0 ? 6.9f : 6.8f;
        int placed = 0;
        for (const auto& r : spearObjs) {
            // A wave may come out smaller when fewer spears are free. Waves start 1.38 s apart and
            // a spear that meets no wall is in use for 3.2 s, so three full waves need 3 * k
            // spears in the pool.
            if (placed >= k) break;
            rt::GameObject* spear = r.get();
            if (!spear || spear->activeSelf()) continue;
            const float a = rt::Random::range(-1.0f, 1.0f);
            const float b = rt::Random::range(-1.0f, 1.0f);
            // Puts the spear on a circle around the player, in a random direction.
            const rt::Vec2 u = Normalised({a, b});
            const rt::Vec2 s = p + u * radius;
            const rt::Vec2 aim = Normalised(p - s);
            // Converts radians to degrees, less 90 because the spear points along its local y. An
            // aim of (0, -1) gives -90 - 90 = -180, which turns the tip straight down.
            spear->transform().setLocalRotation(std::atan2(aim.y, aim.x) * 57.29578f - 90.0f);
            spear->transform().setPosition(s);
            if (auto* body = spear->getComponent<rt::Rigidbody2D>()) body->setPosition(s);
            spear->setActive(true);
            if (auto* script = spear->getComponent<DarkLordSpear>()) script->SetAttack(damage, aim);
            ++placed;
        }
        if (wave == 0 && createSpearSound) createSpearSound->play();
        // The spears hold and draw back for 0.6 s after SetAttack, so the throw sound comes 0.2 s
        // before they shoot forward.
        co_await rt::WaitForSeconds(0.4f);
        if (throwSpearSound) throwSpearSound->play();
        co_await rt::WaitForSeconds(wave == 2 ? 1.14f : 0.98f);
    }
    delayCnt = 0;
    SetSuperArmour(false);
    skillOn = false;
    co_await rt::WaitForSeconds(0.5f);
}

// ---------------------------------------------------------------------------------------------
// Arrow rain

rt::Routine DarkLordMonsterAction::ArrowRainPattern() {
    skillOn = true;
    if (ani) ani->setTrigger("WingSkyRain");
    RestartSkillOnEffect();
    SetSuperArmour(true);
    co_await rt::WaitForSeconds(1.6f);
    // The hit box child stays off through the 3.6 s wait and the rain, and comes back 0.3 s after
    // the rain's time is up.
    ShowChild(MonsterInfo::kHitBoxName, false);
    co_await rt::WaitForSeconds(3.6f);

    if (rainSound) rainSound->play();
    const int nowPhase = ClampPhase(darkLordPhase);
    // Multiplies the power by 0.88, 0.99 or 1.10 according to phase.
    const rt::BigInt damage = Times(Power(), 0.88 + 0.11 * nowPhase);
    rt::Vec2 a = PlayerPosition();
    float t = 0.0f;
    int n = 0;
    // Arrows are taken in pool order, so both the wanted number and the pool size limit the rain.
    while (n < arrowRainNum && n < static_cast<int>(arrowRainObjs.size())) {
        if (rt::GameObject* arrow = arrowRainObjs[static_cast<std::size_t>(n)].get()) {
            // Up to 2 units to either side of the player and 26 above. At 96 units/s the arrow
            // reaches the player's height after about 0.27 s.
            const rt::Vec2 at{rt::Random::range(a.x - 2.0f, a.x + 2.0f), a.y + 26.0f};
            arrow->transform().setPosition(at);
            if (auto* body = arrow->getComponent<rt::Rigidbody2D>()) body->setPosition(at);
            arrow->setActive(true);
            if (auto* script = arrow->getComponent<DarkLordArrow>()) script->SetAttack(damage, {0.0f, -1.0f});
        }
        ++n;
        const float d = rt::Random::range(0.03f, 0.1f);
        // Read before the wait, so the next arrow aims at where the player was 0.03 to 0.1 s
        // earlier.
        a = PlayerPosition();
        co_await rt::WaitForSeconds(d);
        t += d;
        // Ends the rain by time when the arrows outlast it. At the mean gap of 0.065 s that is
        // after about 52 arrows.
        if (t > 3.3999f) break;
    }
    // Fills the rain up to 3.4 s when the arrows run out first: if they end at t = 2.6, this waits
    // 0.8 s more.
    if (t < 3.3999f) co_await rt::WaitForSeconds(3.4f - t);
    co_await rt::WaitForSeconds(0.3f);
    ShowChild(MonsterInfo::kHitBoxName, true);
    co_await rt::WaitForSeconds(0.3f);
    delayCnt = 0;
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.5f);
    skillOn = false;
}

// ---------------------------------------------------------------------------------------------
// Dash attack

rt::Routine DarkLordMonsterAction::DashAttackPattern() {
    skillOn = true;
    if (ani) ani->setTrigger("Dash");
    SetSuperArmour(true);
    const float reach = Reach(0);
    // A point one reach short of the player on the boss's side, at the player's height. With the
    // pivot at x = 0, the player at x = 10 and a reach of 2, the goal is x = 8.
    auto goal = [&] {
        const rt::Vec2 p = PlayerPosition();
        return rt::Vec2{p.x > Pivot().x ? p.x - reach : p.x + reach, p.y};
    };
    rt::Vec2 g = goal();
    rt::Vec2 m = Normalised(g - Pivot());
    FaceDirection(m);
    co_await rt::WaitForSeconds(0.1f);

    // Aims again after the short wind-up. From here the goal and direction stay fixed, so the dash
    // does not follow a player who moves away.
    g = goal();
    m = Normalised(g - Pivot());
    FaceDirection(m);
    if (moveLineEffectPS) moveLineEffectPS->play();
    if (quickMoveSound) quickMoveSound->play();
    // Gives 5, 10 or 15 by phase and scales both the base force and its growth below.
    const float p = 5.0f * static_cast<float>(ClampPhase(darkLordPhase)) + 5.0f;
    const float k = mulMoveSpeed * mulMoveMass;
    // Four opening pushes, one per fixed step. In phase 0 their forces are 300, 315, 330 and 345,
    // before the factor k.
    for (int i = 0; i < 4; ++i) {
        if (rig) rig->addForce(m * (k * (300.0f + 3.0f * p * static_cast<float>(i))));
        co_await waitFixed;
    }
    int c = 0;
    for (;; ++c) {
        // Pushes at least once, then stops within 0.6 of a reach of the goal. The cap ends a dash
        // that is blocked or has run past its goal, since the direction is not corrected.
        if (c >= 1 && (rt::Vec2::distance(Pivot(), g) < 0.6f * reach || c >= kDashMaxPushes)) break;
        // In phase 0 this starts at 360 and grows by 5 per push; in phase 2 it starts at 480 and
        // grows by 15.
        if (rig) rig->addForce(m * (k * (300.0f + 12.0f * p + p * static_cast<float>(c))));
        co_await waitFixed;
    }
    // Counts the pushes of the second loop, without the four opening ones.
    lastDashPushes = c;

    const rt::Vec2 toPlayer = PlayerPosition() - Pivot();
    // Standing right on the player leaves no direction, so the attack vector is zero then.
    attackVec = toPlayer.length() < 0.00001f ? rt::Vec2{} : Normalised(toPlayer);
    FaceDirection(attackVec);
    if (moveLineEffectPS) moveLineEffectPS->stop();
    if (ani) ani->setTrigger("QuickAttack");
    StartRuneSummon();
    co_await rt::WaitForSeconds(1.0f);
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.1f);
    skillOn = false;
}

// ---------------------------------------------------------------------------------------------
// Double long swords

rt::Routine DarkLordMonsterAction::DoubleLongSwordsPattern() {
    skillOn = true;
    if (ani) ani->setTrigger("DoubleLongSwords");
    SetSuperArmour(true);
    StartRuneSummon();
    // The aim is fixed as the animation starts and is not updated during the 1.8 s that follow.
    // This routine sets aim and timing and deals no damage itself.
    attackVec = AimAtTarget();
    co_await rt::WaitForSeconds(1.8f);
    delayCnt = 0;
    SetSuperArmour(false);
    co_await rt::WaitForSeconds(0.6f);
    skillOn = false;
}

}  // namespace game
