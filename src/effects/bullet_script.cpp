/*
 * Runs one shot of a reusable bullet as two routines, a flight followed by a burst. SetAttack
 * resets the object and starts the flight; a timeout, a wall or a struck hit box leads to the
 * burst, which finally switches the object off. The attackIng flag tells the two phases apart and
 * lets the burst start just once, while burstStart_ drives the impact look in update.
 */
#include "effects/bullet_script.h"

#include <algorithm>

#include "common/game_time_deadline.h"
#include "common/player_damage_element.h"
#include "effects/effect_file_helpers.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "player/player_info.h"

namespace game {

namespace {

using effect_files::SetCollider;

void SetObject(rt::GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

}  // namespace

void BulletScript::awake() {
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    myCol = getComponent<rt::Collider2D>();
    if (rt::GameObject* wall = gameObject().find(kWallCheckChild)) wallChkCol = wall->getComponent<rt::Collider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    StaticEffectObj = gameObject().find(kFlyingLookPath);
    endEffectObj = gameObject().find(kImpactLookChild);
    endLook_ = endEffectObj ? endEffectObj->getComponent<rt::SpriteRenderer>() : nullptr;
    attackedColList.clear();
}

void BulletScript::SetAttack(const rt::BigInt& dam, rt::Vec2 direction) {
    damage = dam;
    direcVec = direction;
    SetObject(StaticEffectObj, true);
    SetObject(endEffectObj, false);
    burstStart_ = -1.0;
    SetCollider(myCol, false);
    SetCollider(wallChkCol, false);
    attackedColList.clear();
    // A burst left over from the previous shot would otherwise switch the object off in the middle
    // of this one.
    stopRoutine("AttackRoutine");
    stopRoutine("AttackEndRoutine");
    startRoutine("AttackRoutine", AttackRoutine());
}

rt::Routine BulletScript::AttackRoutine() {
    attackIng = true;
    SetCollider(myCol, true);
    SetCollider(wallChkCol, true);
    // With a unit direction and mulSpeed 1, an unhindered flight covers 8.3 x 2.7, about 22.4
    // units.
    if (rig) rig->setVelocity(direcVec * (kSpeed * mulSpeed));
    co_await GameTimeReaches(rt::Time::timeAsDouble() + static_cast<double>(kFlightSeconds));
    // Started directly, since AttackEndFunc would stop the very routine that is running here.
    startRoutine("AttackEndRoutine", AttackEndRoutine());
}

void BulletScript::AttackEndFunc() {
    // A contact during the burst stops here, so it cannot restart the burst.
    if (!attackIng) return;
    stopRoutine("AttackRoutine");
    startRoutine("AttackEndRoutine", AttackEndRoutine());
}

rt::Routine BulletScript::AttackEndRoutine() {
    attackIng = false;
    if (rig) rig->setVelocity({});
    SetCollider(wallChkCol, false);
    SetObject(StaticEffectObj, false);
    // Off and on again, so that the impact look starts from its beginning.
    SetObject(endEffectObj, false);
    SetObject(endEffectObj, true);
    burstStart_ = rt::Time::timeAsDouble();
    // Sets full alpha and the starting scale of 0.6 now, so the look does not show a frame with
    // the values left by the last burst.
    update();
    // Both ends count from the burst's start.
    const double burstEnd = burstStart_ + static_cast<double>(kBurstSeconds);
    // A burst begun at 10.0 stops striking at 10.3 and vanishes at 11.0; a late frame at the first
    // deadline does not push back the second.
    co_await GameTimeReaches(burstEnd);
    SetCollider(myCol, false);
    co_await GameTimeReaches(burstEnd + static_cast<double>(kFadeSeconds));
    SetObject(endEffectObj, false);
    burstStart_ = -1.0;
    gameObject().setActive(false);
}

void BulletScript::update() {
    if (burstStart_ < 0.0 || !endLook_) return;
    // Full while the burst strikes, then fading out over the fade.
    const float since = static_cast<float>(rt::Time::timeAsDouble() - burstStart_);
    // At 0.65 s this is 0.35 / 0.7 = 0.5, so the look is half transparent.
    const float fade = std::clamp((since - kBurstSeconds) / kFadeSeconds, 0.0f, 1.0f);
    endLook_->setAlpha(1.0f - fade);
    const float grow = std::clamp(since / kBurstSeconds, 0.0f, 1.0f);
    // The look grows from 0.6 to full size during the burst: 0.8 at 0.15 s.
    endEffectObj->transform().setLocalScale(rt::Vec2{1.0f, 1.0f} * (0.6f + 0.4f * grow));
}

bool BulletScript::AlreadyStruck(const rt::Collider2D& col) const {
    return std::any_of(attackedColList.begin(), attackedColList.end(),
                       [&](const rt::Ref<rt::Collider2D>& r) { return r.get() == &col; });
}

void BulletScript::onTriggerEnter2D(rt::Collider2D& col) { HandleContact(col, kPush, -1.0f, false); }

void BulletScript::HandleContact(rt::Collider2D& col, float pushFactor, float playerFreezeTime, bool freezeAlly) {
    if (col.compareTag(kWallTag)) {
        AttackEndFunc();
        return;
    }
    const bool player = col.compareTag(kPlayerHitBoxTag);
    if (!player && !col.compareTag(kNpcHitBoxTag)) return;
    if (AlreadyStruck(col)) return;
    // A direction longer than one unit strengthens the push as well as the speed.
    const rt::Vec2 push = direcVec * (mulSpeed * pushFactor);
    if (player) {
        if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
        if (PlayerInfo* p = pInfo.get()) p->TakenDamage(damage, push, true, playerFreezeTime, false, nullptr);
    } else {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        // Leaves before the box is recorded, so the bullet flies on.
        if (!ally) return;
        ally->TakenDamage(damage, push, false, freezeAlly, nullptr, PlayerDamageElement::None);
    }
    // Recorded even when no player was found, and the flight ends in that case too.
    attackedColList.emplace_back(&col);
    AttackEndFunc();
}

}  // namespace game
