/*
 * Runs a ball that is thrown out, pulled to the player and turned into health or mana on touch.
 * SetBall starts a flight with two routines, one refreshing the goal position and one pulling
 * towards it; the trigger pays the share and ends both, then EndRoutine shows the burst and
 * switches the object off. The ball adds itself to the manager's aliveBallNum, which its end or
 * its disabling must lower again.
 */
#include "effects/heal_ball.h"

#include "effects/ball_item.h"
#include "effects/effect_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_info.h"

namespace game {

void HealBall::awake() {
    thisRig = gameObject().getComponent<rt::Rigidbody2D>();
    thisCol = gameObject().getComponent<rt::Collider2D>();
    thisSprite = gameObject().getComponent<rt::SpriteRenderer>();
    beAttackedEffObj = gameObject().find(kBurstChild);
    FindShared();
}

void HealBall::FindShared() {
    if (!eManager) eManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (!goalTf) goalTf = scene().find("Player");
}

void HealBall::SetBall(float share) {
    FindShared();
    // A ball reused before its last flight ended may still be counted, so it leaves the count
    // before it is counted anew below.
    LowerAliveCount();
    stopAllRoutines();
    startRoutine("CheckTargetPos", CheckTargetPos());
    per = share;
    properEnd = false;
    collectionStarted = false;
    // The hit area stays off until MoveToTarget's first delay has passed, so the ball cannot be
    // collected the moment it appears.
    if (rt::Collider2D* col = thisCol.get()) col->setEnabled(false);
    if (rt::SpriteRenderer* sr = thisSprite.get()) sr->setEnabled(true);
    SetBurstShown(false);
    // The ball is alive from here: its end lowers the count it raises now.
    countedAlive = true;
    if (EffectManager* m = eManager.get()) ++m->aliveBallNum;
    StartMove();
}

void HealBall::ReadGoal() {
    if (const rt::GameObject* goal = goalTf.get()) goalPos = goal->transform().position();
}

void HealBall::StartMove() {
    ReadGoal();
    if (rt::Rigidbody2D* rb = thisRig.get()) ThrowBallAway(*rb, transform().position(), goalPos);
    plusValue = kPullStart;
    moveOn = true;
    startRoutine("MoveToTarget", MoveToTarget());
}

rt::Routine HealBall::MoveToTarget() {
    double next = rt::Time::timeAsDouble() + kFirstPullDelay;
    co_await WaitForBallStep(next);
    if (rt::Collider2D* col = thisCol.get()) col->setEnabled(true);
    while (moveOn) {
        PullBallStep({kPullGrowth, kPullGrowBelow, kVelocityKept}, thisRig.get(), transform().position(), goalPos, plusValue);
        // Due times are counted on from the previous one, not from the current time, so late
        // frames do not stretch the schedule.
        next += kPullStep;
        co_await WaitForBallStep(next);
    }
}

rt::Routine HealBall::CheckTargetPos() {
    // SetBall starts this routine before StartMove sets moveOn; the one-frame wait lets the flag
    // be set before the loop tests it.
    co_await rt::NextFrame{};
    double next = rt::Time::timeAsDouble();
    while (moveOn) {
        next += kTargetRefresh;
        co_await WaitForBallStep(next);
        ReadGoal();
    }
}

void HealBall::onTriggerEnter2D(rt::Collider2D& other) {
    if (collectionStarted || !other.compareTag(BallItem::kPlayerHitBoxTag)) return;
    collectionStarted = true;
    if (rt::Collider2D* col = thisCol.get()) col->setEnabled(false);
    GetBallItem();
    moveOn = false;
    stopRoutine("MoveToTarget");
    stopRoutine("CheckTargetPos");
    if (rt::Rigidbody2D* rb = thisRig.get()) rb->setVelocity({});
    startRoutine("EndRoutine", EndRoutine());
}

void HealBall::GetBallItem() {
    if (per < kMinShare) return;
    if (PlayerInfo* player = pInfo.get()) {
        if (type == kMana) player->RecoveryMP(player->GetMaxMpPer(per), true);
        else if (type == kHealth) player->RecoveryHP(player->GetMaxHpPer(per), true);
    }
    // Cleared even when no player was found, so a second call has no share left to pay.
    per = 0.0f;
}

rt::Routine HealBall::EndRoutine() {
    LowerAliveCount();
    if (rt::SpriteRenderer* sr = thisSprite.get()) sr->setEnabled(false);
    SetBurstShown(true);
    co_await rt::WaitForSeconds(kBurstSeconds);
    SetBurstShown(false);
    properEnd = true;
    gameObject().setActive(false);
}

void HealBall::onDisable() {
    moveOn = false;
    SetBurstShown(false);
    // A ball that burst has already left the count in EndRoutine; this covers one switched off in
    // flight, as StageEndBalls does.
    LowerAliveCount();
}

void HealBall::SetBurstShown(bool on) { ShowBallBurst(beAttackedEffObj.get(), on); }

void HealBall::LowerAliveCount() { LeaveAliveCount(countedAlive, eManager.get()); }

}  // namespace game
