/*
 * Runs the flight of the currency balls and holds the motion helpers shared with other balls. A
 * launch resets the ball, gives it one force and starts a coroutine that steps along a game-time
 * schedule. Touching the player's hit box pays the amount, stops that coroutine and starts the
 * burst, which ends by switching the object off. The manager and player references are static and
 * are searched again while empty. The countedAlive flag lets relaunch, burst and disabling each
 * lower the live count without counting a ball twice.
 */
#include "effects/ball_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "effects/effect_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_info.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

constexpr float kMinDirectionLength = 1e-5f;
constexpr float kTwoPi = 6.28318530718f;

// The shared references, looked up in `scene` while they are empty.
void FindBallShared(rt::Scene& scene) {
    if (!BallItem::eManager) BallItem::eManager = rt::findComponent<EffectManager>(scene, "GameManager");
    if (!BallItem::soundEffectManager)
        BallItem::soundEffectManager = rt::findComponent<SoundEffectManager>(scene, "FxManager");
    if (!BallItem::pInfo) BallItem::pInfo = rt::findComponent<PlayerInfo>(scene, "Player");
    if (!BallItem::goalTf) BallItem::goalTf = scene.find("Player");
}

}  // namespace

rt::WaitForSeconds WaitForBallStep(double deadline) {
    // Subtracted in double and only then narrowed, so the short wait stays precise however large
    // the game time has grown.
    return rt::WaitForSeconds(static_cast<float>(deadline - rt::Time::timeAsDouble()));
}

rt::Vec2 BallDirection(rt::Vec2 from, rt::Vec2 to) {
    const rt::Vec2 d = to - from;
    const float len = d.length();
    // Keeps the division below away from a zero length; callers then get no direction and so apply
    // no force.
    if (len <= kMinDirectionLength) return {};
    return d * (1.0f / len);
}

void ThrowBallAway(rt::Rigidbody2D& body, rt::Vec2 ballPosition, rt::Vec2 goal) {
    // Drawn one after the other, in this order.
    const float jitterX = rt::Random::range(BallItem::kJitterMin, BallItem::kJitterMax);
    const float jitterY = rt::Random::range(BallItem::kJitterMin, BallItem::kJitterMax);
    // The jitter scales world coordinates, so the deviation depends on where the ball lies: at x =
    // 10 it shifts by up to 1 unit, at x = 1 by up to 0.1.
    const rt::Vec2 away = BallDirection(goal, {ballPosition.x * jitterX, ballPosition.y * jitterY});
    const float strength = rt::Random::range(BallItem::kThrowForceMin, BallItem::kThrowForceMax);
    body.addForce(away * strength);
}

void BallItem::PayCurrency(rt::Scene& scene, int currencyType, const rt::BigInt& amount) {
    FindBallShared(scene);
    PlayerInfo* player = pInfo.get();
    SoundEffectManager* sounds = soundEffectManager.get();
    if (currencyType == kZirl) {
        if (player) {
            // Saturated to 64 bits first, then limited to 32: an amount of 5,000,000,000 pays
            // 2,147,483,647, and a negative one pays 0.
            const std::int64_t zirl = std::clamp<std::int64_t>(amount.toInt64Saturated(), 0,
                                                               std::numeric_limits<std::int32_t>::max());
            player->GetZirls(static_cast<std::int32_t>(zirl));
        }
        if (sounds) sounds->UseZirlSound();
    } else if (currencyType == kGold) {
        if (player) player->GetGoldsWithMonster(amount);
        if (sounds) sounds->UseGoldSound();
    }
}

void BallItem::awake() {
    thisRig = gameObject().getComponent<rt::Rigidbody2D>();
    thisCol = gameObject().getComponent<rt::Collider2D>();
    thisSprite = gameObject().getComponent<rt::SpriteRenderer>();
    beAttackedEffObj = gameObject().find(kBurstChild);
    if (rt::GameObject* glow = gameObject().find(kGlowChild)) baseEffectPS = glow->getComponent<rt::ParticleSystem2D>();
    FindBallShared(scene());
}

void BallItem::SetBall(const rt::BigInt& amount) {
    Begin(amount);
    StartMove();
}

void BallItem::SetTreasureBall(const rt::BigInt& amount) {
    Begin(amount);
    StartTreasureMove();
}

void BallItem::Begin(const rt::BigInt& amount) {
    FindShared();
    // A ball set again before it ended leaves the count first.
    LowerAliveCount();
    // Ends whatever routine an earlier launch left running; an old EndRoutine would otherwise
    // switch off the relaunched ball.
    stopAllRoutines();
    point = amount;
    properEnd = false;
    collectionStarted = false;
    countedAlive = true;
    // Stays off until the flight routine switches it on, so a ball dropped beside the player is
    // not collected before it has been seen to fly.
    if (rt::Collider2D* col = thisCol.get()) col->setEnabled(false);
    if (rt::SpriteRenderer* sr = thisSprite.get()) sr->setEnabled(true);
    SetBurstShown(false);
    if (rt::ParticleSystem2D* ps = baseEffectPS.get()) ps->play();
}

void BallItem::FindShared() { FindBallShared(scene()); }

// Without a player goalPos keeps its last value, so a ball in flight goes on towards the place
// where the player was last seen.
bool BallItem::ReadGoal() {
    const rt::GameObject* goal = goalTf.get();
    if (!goal) return false;
    goalPos = goal->transform().position();
    return true;
}

// Also entered from the treasure bob, so a treasure ball is thrown away from the player once more
// before it homes, with the pull back at its starting strength.
void BallItem::StartMove() {
    ReadGoal();
    if (rt::Rigidbody2D* rb = thisRig.get()) ThrowBallAway(*rb, transform().position(), goalPos);
    plusValue = kPullStart;
    moveOn = true;
    startRoutine("MoveToTarget", MoveToTarget());
}

void BallItem::StartTreasureMove() {
    if (rt::Rigidbody2D* rb = thisRig.get()) {
        rb->setVelocity({});
        const float x = rt::Random::range(-kPopForceX, kPopForceX);
        const float y = rt::Random::range(kPopForceYMin, kPopForceYMax);
        rb->addForce({x, y});
    }
    moveOn = true;
    startRoutine("TreasureMoveToTarget", TreasureMoveToTarget());
}

rt::Routine BallItem::MoveToTarget() {
    double next = rt::Time::timeAsDouble() + kFirstPullDelay;
    co_await WaitForBallStep(next);
    if (rt::Collider2D* col = thisCol.get()) col->setEnabled(true);
    while (moveOn) {
        ReadGoal();
        PullBallStep({kPullGrowth, kPullGrowBelow, kVelocityKept}, thisRig.get(), transform().position(), goalPos, plusValue);
        next += kPullStep;
        co_await WaitForBallStep(next);
    }
}

rt::Routine BallItem::TreasureMoveToTarget() {
    double next = rt::Time::timeAsDouble() + kTreasureWait;
    co_await WaitForBallStep(next);
    if (rt::Rigidbody2D* rb = thisRig.get()) rb->setVelocity({});
    if (rt::Collider2D* col = thisCol.get()) col->setEnabled(true);
    int step = 0;
    // A random starting phase keeps balls launched together from bobbing in unison.
    float phase = rt::Random::range(0.0f, kTwoPi);
    while (moveOn) {
        ++step;
        // The distance is tested on every second step, about every 0.08 s.
        if (step % 2 == 0) {
            const rt::GameObject* player = goalTf.get();
            if (player && (player->transform().position() - transform().position()).length() < kTreasureRange) {
                if (rt::Rigidbody2D* rb = thisRig.get()) rb->setVelocity({});
                StartMove();
                // MoveToTarget has taken over; staying in this loop would overwrite its velocity
                // at each step.
                co_return;
            }
        }
        phase += kBobPhaseStep;
        // Sets the velocity outright instead of adding a force. With 0.5 added to the phase per
        // 0.04 s step, one bob takes about 12.6 steps, or half a second.
        if (rt::Rigidbody2D* rb = thisRig.get()) rb->setVelocity({0.0f, kBobSpeed * std::sin(phase)});
        next += kPullStep;
        co_await WaitForBallStep(next);
    }
}

void BallItem::onTriggerEnter2D(rt::Collider2D& other) {
    if (collectionStarted || !other.compareTag(kPlayerHitBoxTag)) return;
    // Set before anything is paid, so a second contact during the same flight is ignored.
    collectionStarted = true;
    if (rt::Collider2D* col = thisCol.get()) col->setEnabled(false);
    GetBallItem();
    moveOn = false;
    // The flight ends here, not at its next step, so nothing moves the ball during its burst.
    stopRoutine("MoveToTarget");
    stopRoutine("TreasureMoveToTarget");
    if (rt::Rigidbody2D* rb = thisRig.get()) rb->setVelocity({});
    startRoutine("EndRoutine", EndRoutine());
}

void BallItem::GetBallItem() {
    if (point < rt::BigInt(1)) return;
    PayCurrency(scene(), type, point);
    // Emptying the amount is what makes a repeated call pay nothing, whether it comes from a
    // contact or from outside.
    point = rt::BigInt();
}

rt::Routine BallItem::EndRoutine() {
    LowerAliveCount();
    // The burst takes the ball's place.
    if (rt::SpriteRenderer* sr = thisSprite.get()) sr->setEnabled(false);
    SetBurstShown(true);
    if (rt::ParticleSystem2D* ps = baseEffectPS.get()) ps->stop();
    co_await rt::WaitForSeconds(kBurstSeconds);
    SetBurstShown(false);
    properEnd = true;
    // Comes last because it leads to onDisable, which then finds the burst hidden and the count
    // already lowered.
    gameObject().setActive(false);
}

// Also reached when a ball is switched off in flight; clearing moveOn marks that flight as over,
// and the amount is not paid here.
void BallItem::onDisable() {
    moveOn = false;
    SetBurstShown(false);
    LowerAliveCount();
}

void BallItem::SetBurstShown(bool on) { ShowBallBurst(beAttackedEffObj.get(), on); }

void BallItem::LowerAliveCount() { LeaveAliveCount(countedAlive, eManager.get()); }

void PullBallStep(const BallPull& pull, rt::Rigidbody2D* body, rt::Vec2 ballPosition, rt::Vec2 goal, float& plusValue) {
    const rt::Vec2 force = BallDirection(ballPosition, goal) * plusValue;
    // The force above uses the strength before this growth. With BallItem's numbers the pulls run
    // 100, 125 and so on; 550 is still below 551 and grows to 575, reached at the 20th pull, about
    // 0.91 s after the launch.
    if (plusValue < pull.growBelow) plusValue += pull.growth;
    if (body) {
        body->setVelocity(body->velocity() * pull.velocityKept);
        body->addForce(force);
    }
}

void ShowBallBurst(rt::GameObject* burst, bool on) {
    if (burst && burst->activeSelf() != on) burst->setActive(on);
}

void LeaveAliveCount(bool& countedAlive, EffectManager* manager) {
    if (!countedAlive) return;
    // Cleared even without a manager, so a ball is never taken out of the count later by a second
    // call.
    countedAlive = false;
    if (manager) manager->BallEnded();
}

}  // namespace game
