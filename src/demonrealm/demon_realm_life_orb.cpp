#include "demonrealm/demon_realm_life_orb.h"

#include <algorithm>
#include <cmath>

#include "effects/ball_item.h"
#include "effects/effect_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"

namespace game {

namespace {

std::int64_t Share(float share, std::int64_t of) {
    const double v = std::trunc(static_cast<double>(share) * static_cast<double>(of));
    return v > 0.0 ? static_cast<std::int64_t>(std::min(v, 9.0e18)) : 0;
}

}  // namespace

void DemonRealmLifeOrb::awake() {
    thisRig = gameObject().getComponent<rt::Rigidbody2D>();
    thisCol = gameObject().getComponent<rt::Collider2D>();
}

void DemonRealmLifeOrb::SetLifeOrb(float maxHpShare, float missingHpShare, bool countAlive, float scale) {
    if (!eManager) eManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    if (!goal) goal = scene().find("Player");
    const float s = std::max(scale, kMinScale);
    transform().setLocalScale({s, s});
    maxHpPer = std::max(maxHpShare, 0.0f);
    missingHpPer = std::max(missingHpShare, 0.0f);
    countedAlive = countAlive;
    collected = false;
    plusValue = kPullStart;
    if (rt::Collider2D* col = thisCol.get()) col->setEnabled(false);
    if (rt::Rigidbody2D* rb = thisRig.get()) rb->setVelocity({});
    stopRoutine("Fly");
    startRoutine("Fly", Fly());
}

std::int64_t DemonRealmLifeOrb::HealAmount(std::int64_t curHp, std::int64_t maxHp) const {
    return Share(maxHpPer, maxHp) + Share(missingHpPer, std::max<std::int64_t>(maxHp - curHp, 0));
}

rt::Routine DemonRealmLifeOrb::Fly() {
    double next = rt::Time::timeAsDouble() + kFirstPullDelay;
    co_await WaitForBallStep(next);
    if (rt::Collider2D* col = thisCol.get()) col->setEnabled(true);
    while (!collected) {
        if (const rt::GameObject* g = goal.get()) {
            const rt::Vec2 force = BallDirection(transform().position(), g->transform().position()) * plusValue;
            if (plusValue < kPullGrowBelow) plusValue += kPullGrowth;
            if (rt::Rigidbody2D* rb = thisRig.get()) {
                rb->setVelocity(rb->velocity() * kVelocityKept);
                rb->addForce(force);
            }
        }
        next += kPullStep;
        co_await WaitForBallStep(next);
    }
}

void DemonRealmLifeOrb::onTriggerEnter2D(rt::Collider2D& other) {
    if (collected || !other.compareTag(BallItem::kPlayerHitBoxTag)) return;
    collected = true;
    if (PlayerInfo* p = pInfo.get()) p->RecoveryHP(HealAmount(p->GetCurHP(), p->GetMaxHP()), true);
    End();
    gameObject().setActive(false);
}

void DemonRealmLifeOrb::onDisable() { End(); }

void DemonRealmLifeOrb::End() {
    if (!countedAlive) return;
    countedAlive = false;
    if (EffectManager* m = eManager.get()) m->BallEnded();
}

}  // namespace game
