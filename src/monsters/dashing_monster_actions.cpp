/*
 * Runs the decision loops, dashes, teleports and summons of the melee monsters. Each pattern loop
 * wakes at intervals, asks MayDecideAt for the distance to the target and lets Choose turn it into
 * one action. Actions run as named routines beside the loop, and attackOn, pushed and teleportOn
 * keep it from deciding while one is busy. A routine stopped halfway cannot clear its flag or hide
 * its casting effect, so the overrides clean up after it.
 */
#include "monsters/dashing_monster_actions.h"

#include <algorithm>

#include "effects/effect_manager.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_checks.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

// The summoner casts from this close whatever its speed.
constexpr float kSummonCastRange = 7.0f;
// A teleport towards a target further than this outside the room's corners is dropped.
constexpr float kTeleportRoomSlack = 2.0f;

// Out of reach of an attack: approach within scanDist, else rest.
MonsterChoice ApproachOrRest(float dist, float scanDist) {
    return dist < scanDist ? MonsterChoice::Approach : MonsterChoice::Rest;
}

}  // namespace

// A finished teleport leaves its effect active, so the effect is switched off first to make the
// next switch a real change from off to on.
void RestartCastingEffect(rt::GameObject* effect) {
    if (!effect) return;
    if (effect->activeSelf()) effect->setActive(false);
    effect->setActive(true);
}

void HideCastingEffect(rt::GameObject* effect) {
    if (effect && effect->activeSelf()) effect->setActive(false);
}

// ---------------------------------------------------------------------------------------------
// Straight dash

MonsterAction::DashSpec StraightMonsterAction::PowerDash(bool elite) {
    DashSpec s;
    s.aimWait = 0.31f;
    s.thinnedSound = false;
    s.pushes = 10;
    s.force = elite ? 400.0f : 380.0f;
    s.armedPush = 2;
    s.hitPush = elite ? 2100.0f : 1900.0f;
    s.pushWait = 0.02f;
    s.restWait = 0.95f;
    return s;
}

MonsterChoice StraightMonsterAction::Choose(float dist, float mulMoveSpeed, bool elite, float scanDist) {
    // Tested first, so attacking wins over approaching. With mulMoveSpeed 1.5 a plain monster
    // attacks below 4.2 and an elite one below 5.4.
    if (dist < mulMoveSpeed * (elite ? 3.6f : 2.8f)) return MonsterChoice::Attack;
    return ApproachOrRest(dist, scanDist);
}

rt::Routine StraightMonsterAction::CheckPattern() {
    patternOn = true;
    co_await wait007;
    while (true) {
        float d = 0.0f;
        if (MayDecideAt(d)) {
            // BeginAttack and BeginApproach start nothing that already runs, so the same choice on
            // later turns continues a chase instead of restarting it.
            switch (Choose(d, mulMoveSpeed, IsElite(mInfo), scanDist)) {
                case MonsterChoice::Attack: BeginAttack(); break;
                case MonsterChoice::Approach: BeginApproach(); break;
                default: StopApproach(); break;
            }
        }
        co_await wait050;
    }
}

rt::Routine StraightMonsterAction::AttackToPlayer() { return DashWith(PowerDash(IsElite(mInfo))); }

// ---------------------------------------------------------------------------------------------
// Teleport and dash

MonsterAction::DashSpec TeleportAndStraightMonsterAction::TeleportDash(bool elite) {
    DashSpec s = StraightMonsterAction::PowerDash(elite);
    s.force = elite ? 380.0f : 360.0f;
    s.hitPush = elite ? 2000.0f : 1800.0f;
    s.restWait = 1.0f;
    return s;
}

MonsterChoice TeleportAndStraightMonsterAction::Choose(float dist, float mulMoveSpeed, bool elite, float scanDist,
                                                       int draw) {
    if (dist < mulMoveSpeed * (elite ? 3.6f : 2.8f)) return MonsterChoice::Attack;
    // With mulMoveSpeed 1 and distance 5, a plain monster teleports on draws 0 to 11, while an
    // elite one ignores the draw. At distance 8 only the elite can teleport. scanDist plays no
    // part in this test.
    const bool teleport = elite ? dist < mulMoveSpeed * 9.0f : (draw < 12 && dist < mulMoveSpeed * 6.6f);
    if (teleport) return MonsterChoice::Teleport;
    return ApproachOrRest(dist, scanDist);
}

rt::Vec2 TeleportAndStraightMonsterAction::LandingPoint(rt::Vec2 target, rt::Vec2 direction, bool elite,
                                                        rt::Vec2 roomMin, rt::Vec2 roomMax) {
    // In a room from 0 to 10, a target at x 9 with direction (1, 0) gives an elite 12.1, pulled
    // back to 10. The inner max below keeps the upper bound from falling under the lower one,
    // which std::clamp requires.
    const rt::Vec2 p = target + direction * (elite ? 3.1f : 2.3f);
    return {std::clamp(p.x, roomMin.x, std::max(roomMin.x, roomMax.x)),
            std::clamp(p.y, roomMin.y, std::max(roomMin.y, roomMax.y))};
}

void TeleportAndStraightMonsterAction::awake() {
    MonsterAction::awake();
    if (!monsterManager) monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    castingEffect = gameObject().find(kCastingEffectName);
}

void TeleportAndStraightMonsterAction::onDisable() {
    MonsterAction::onDisable();
    // The routines are gone: a pooled teleporter must not wake up believing it still casts.
    teleportOn = false;
    HideCastingEffect(castingEffect);
}

void TeleportAndStraightMonsterAction::SetMonsterAction(bool on) {
    MonsterAction::SetMonsterAction(on);
    if (!on) {
        // The base has stopped TeleportToPlayer before it could clear this flag. Left set, it
        // would keep CheckPattern from deciding again.
        teleportOn = false;
        HideCastingEffect(castingEffect);
    }
}

// Used by knock-back and freezing. The effect is hidden even when no teleport runs, because a
// finished one leaves it active into the dash that follows.
void TeleportAndStraightMonsterAction::CancelTeleport() {
    if (teleportOn) stopRoutine(kTeleportRoutine);
    HideCastingEffect(castingEffect);
    teleportOn = false;
}

void TeleportAndStraightMonsterAction::FrozenMonster(bool on) {
    if (!mInfo || !mInfo->isAlive) return;
    MonsterAction::FrozenMonster(on);
    if (on) CancelTeleport();
}

rt::Routine TeleportAndStraightMonsterAction::CheckPattern() {
    patternOn = true;
    co_await wait007;
    while (true) {
        float d = 0.0f;
        // MayDecideAt knows nothing of teleports; without the extra flag a second action could
        // start during the cast.
        if (!teleportOn && MayDecideAt(d)) {
            const bool elite = IsElite(mInfo);
            // Must match the attack range in Choose, which returns Attack before it reads the 0
            // passed here. If the range in Choose were narrower, that 0 would count as a winning
            // draw for a teleport.
            const bool inReach = d < mulMoveSpeed * (elite ? 3.6f : 2.8f);
            const int draw = inReach ? 0 : rt::Random::range(0, 100);
            switch (Choose(d, mulMoveSpeed, elite, scanDist, draw)) {
                case MonsterChoice::Attack: BeginAttack(); break;
                case MonsterChoice::Teleport:
                    // A teleport does not pass through BeginAttack, so the approach is ended and
                    // the noticing range widened here.
                    StopApproach();
                    UpgradeScanDist();
                    startRoutine(kTeleportRoutine, TeleportToPlayer());
                    break;
                case MonsterChoice::Approach: BeginApproach(); break;
                default: StopApproach(); break;
            }
        }
        co_await wait050;
    }
}

rt::Routine TeleportAndStraightMonsterAction::TeleportToPlayer() {
    const MonsterManager* manager = monsterManager.get();
    rt::Vec2 target;
    if (!manager || !mInfo || !TargetPosition(target)) co_return;
    const rt::Vec2 lo = manager->GetRoomMinPos(mInfo->nowRoom);
    const rt::Vec2 hi = manager->GetRoomMaxPos(mInfo->nowRoom);
    // These returns come before teleportOn is set, so the loop stays free to decide. In a room
    // from 0 to 10, a target at x 11.5 is accepted and the landing point later clamped, while one
    // at 12.5 is dropped.
    if (target.x < lo.x - kTeleportRoomSlack || target.x > hi.x + kTeleportRoomSlack ||
        target.y < lo.y - kTeleportRoomSlack || target.y > hi.y + kTeleportRoomSlack)
        co_return;

    teleportOn = true;
    // Read once, so the whole cast keeps one tempo. At animation speed 2 the factor is 0.5 and the
    // waits shrink to 0.25, 0.1, and 0.06 s.
    const float fix = aniSpeedFixValue;
    Play("SkillAni");
    co_await rt::WaitForSeconds(0.5f * fix);
    RestartCastingEffect(castingEffect);
    co_await rt::WaitForSeconds(0.2f * fix);

    // Where the target stands now.
    TargetPosition(target);
    const float x = rt::Random::range(-1.0f, 1.0f);
    const float y = rt::Random::range(-1.0f, 1.0f);
    rt::Vec2 direction{x, y};
    // A draw of exactly (0, 0) cannot be normalised; it stays zero and the landing point is the
    // target's own position, clamped to the room.
    direction = direction.sqrLength() > 0.0f ? direction.normalized() : rt::Vec2{};
    const bool elite = IsElite(mInfo);
    const rt::Vec2 landing = LandingPoint(target, direction, elite, lo, hi);
    if (rig) {
        rig->setPosition(landing);
        rig->setVelocity({});
    }
    thisTf->setPosition(landing);
    thisTf->setZ(0.0f);
    // The direction leads from the target to the unclamped landing point, so its negative points
    // back at the target.
    FaceToward(-direction.x, 0.0f);
    co_await rt::WaitForSeconds(0.12f * fix);

    teleportOn = false;
    startRoutine(kAttackRoutine, AttackToPlayer());
}

rt::Routine TeleportAndStraightMonsterAction::AttackToPlayer() { return DashWith(TeleportDash(IsElite(mInfo))); }

rt::Routine TeleportAndStraightMonsterAction::PushRoutine() {
    pushed = true;
    StopApproach();
    CancelTeleport();
    if (attackOn) {
        StopAttack();
        // A frozen monster keeps its frozen pose; otherwise the idle animation replaces that of
        // the dash cut short.
        if (!mInfo || !mInfo->GetFrozenStatus()) Play("IdleAni");
    }
    if (rig) rig->addForce(pushDirec * mulMoveMass);
    co_await wait025;
    pushed = false;
}

// ---------------------------------------------------------------------------------------------
// Summoner

MonsterAction::DashSpec SummonWizardMonsterAction::SummonerDash() {
    DashSpec s;
    s.aimWait = 0.26f;
    s.thinnedSound = true;
    s.pushes = 10;
    s.force = 340.0f;
    s.armedPush = 3;
    s.hitPush = 1600.0f;
    s.pushWait = 0.02f;
    s.restWait = 0.6f;
    return s;
}

MonsterChoice SummonWizardMonsterAction::Choose(float dist, float mulMoveSpeed, float scanDist, int draw,
                                                int roomCount, bool& summon) {
    if (dist < mulMoveSpeed * 3.0f) {
        // Draws 75 to 99 summon here and draws 0 to 24 in the farther band below, one in four
        // either way. From mulMoveSpeed 7/3 upwards this range covers the whole farther band. The
        // caller must pass summon as false, because the last return leaves it unwritten.
        summon = draw >= 75 && roomCount < kRoomMonsterCap;
        return MonsterChoice::Attack;
    }
    if (dist < kSummonCastRange && draw <= 24 && roomCount <= kRoomMonsterCap - 1) {
        summon = true;
        return MonsterChoice::Attack;
    }
    return ApproachOrRest(dist, scanDist);
}

void SummonWizardMonsterAction::FindParts() {
    // Runs again before each attack, because the shared references can become empty when their
    // objects go; parts still present are kept.
    if (!monsterManager) monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    if (!effectManager) effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    if (!castingEffect) castingEffect = gameObject().find(kCastingEffectName);
}

void SummonWizardMonsterAction::start() { FindParts(); }

void SummonWizardMonsterAction::onDisable() {
    MonsterAction::onDisable();
    // The base stops a running cast before it reaches its own hiding step.
    HideCastingEffect(castingEffect);
}

void SummonWizardMonsterAction::SetMonsterAction(bool on) {
    MonsterAction::SetMonsterAction(on);
    if (!on) HideCastingEffect(castingEffect);
}

rt::Routine SummonWizardMonsterAction::CheckPattern() {
    patternOn = true;
    co_await wait005;
    while (true) {
        float d = 0.0f;
        if (MayDecideAt(d)) {
            const int draw = rt::Random::range(0, 100);
            bool summon = false;
            switch (Choose(d, mulMoveSpeed, scanDist, draw, nowRoomMonNum, summon)) {
                case MonsterChoice::Attack:
                    // Stored before BeginAttack, because AttackToPlayer reads it. The count given
                    // to Choose dates from the last attack and is 0 before the first.
                    attackSummon = summon;
                    BeginAttack();
                    break;
                case MonsterChoice::Approach: BeginApproach(); break;
                default: StopApproach(); break;
            }
        }
        co_await wait050;
    }
}

rt::Routine SummonWizardMonsterAction::AttackToPlayer() {
    FindParts();
    MonsterManager* manager = monsterManager.get();
    // Counted anew because the loop decided on an older number; a room that has filled up turns
    // the summon into a dash. Without a manager the count is 0, so the cast still plays but the
    // creation loop breaks at once if there is still none.
    nowRoomMonNum = manager && mInfo ? manager->GetNowAmountMonsterNum(mInfo->nowRoom) : 0;
    attackOn = true;
    const float fix = aniSpeedFixValue;
    if (attackSummon && nowRoomMonNum <= kRoomMonsterCap - 1) {
        co_await rt::WaitForSeconds(0.8f * fix);
        Play("AttackAni");
        co_await rt::WaitForSeconds(0.43f * fix);
        RestartCastingEffect(castingEffect);
        co_await rt::WaitForSeconds(0.2f * fix);
        if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseSummonSound();
        const int n = SummonCount(IsElite(mInfo));
        for (int i = 0; i < n; ++i) {
            // The manager may have gone with the floor during the waits.
            if (!(manager = monsterManager.get()) || !mInfo) break;
            const rt::Vec2 at = manager->CreateNormalMonster(mInfo->nowRoom);
            if (EffectManager* fx = effectManager.get()) fx->CreateSummonMonsterEffect(at.x, at.y, 0.0f);
        }
        co_await rt::WaitForSeconds(1.0f * fix);
        HideCastingEffect(castingEffect);
        co_await rt::WaitForSeconds(1.0f * fix);
        // This path bypasses DashWith, so it clears attackOn itself; left set, MayDecideAt would
        // refuse every later turn.
        attackOn = false;
        co_return;
    }
    co_await DashWith(SummonerDash());
    dashDirection = {};
}

}  // namespace game
