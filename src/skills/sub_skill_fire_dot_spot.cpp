/*
 * Turns one placed fire spot into timed damage. SetAttack stores the damage and the dash and
 * restarts the routine; the routine only switches the collider on and off, and the damage itself
 * is dealt in onTriggerEnter2D when a hit box enters the open collider. The struck list belongs to
 * the dash, so it is shared with whatever else uses that dash's list.
 */
#include "skills/sub_skill_fire_dot_spot.h"

#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "skills/skill_dash_fire.h"

namespace game {

void SubSkillFireDotSpot::awake() {
    myCol = getComponent<rt::Collider2D>();
    ps = getComponent<rt::ParticleSystem2D>();
    if (rt::Collider2D* c = myCol.get()) c->setEnabled(false);
}

void SubSkillFireDotSpot::SetAttack(const rt::BigInt& dam, rt::GameObject* skill) {
    if (!pTf) pTf = rt::Ref<rt::GameObject>(scene().find("Player"));
    damage = dam;
    thisSkillParent = skill ? skill->getComponent<SkillDashFire>() : nullptr;
    if (rt::Collider2D* c = myCol.get()) c->setEnabled(false);
    if (rt::ParticleSystem2D* p = ps.get()) {
        p->stop(true, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
        p->play();
    }
    // A reused spot may still have a routine waiting; stopping it first keeps two of them from
    // switching the same collider.
    stopRoutine("AttackRoutine");
    startRoutine("AttackRoutine", AttackRoutine());
}

rt::Routine SubSkillFireDotSpot::AttackRoutine() {
    co_await rt::WaitForSeconds(1.0f);
    for (int i = 0; i < 3; ++i) {
        if (rt::Collider2D* c = myCol.get()) c->setEnabled(true);
        co_await rt::WaitForSeconds(0.2f);
        if (rt::Collider2D* c = myCol.get()) c->setEnabled(false);
        // 0.2 s open plus 0.8 s closed makes one second per round; the third round skips the pause
        // and goes straight to the fade.
        if (i < 2) co_await rt::WaitForSeconds(0.8f);
    }
    if (rt::ParticleSystem2D* p = ps.get()) p->stop(true);
    co_await rt::WaitForSeconds(1.0f);
    gameObject().setActive(false);
}

void SubSkillFireDotSpot::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag)) return;
    // Without the dash there is no struck list to check against, so the hit is dropped.
    SkillDashFire* dash = thisSkillParent.get();
    if (!dash) return;
    auto& struck = dash->GetAttackedColList();
    for (const auto& c : struck)
        if (c.get() == &other) return;
    rt::GameObject* parent = other.gameObject().parent();
    MonsterInfo* monster = parent ? parent->getComponentInParent<MonsterInfo>() : nullptr;
    if (!monster) return;
    const rt::GameObject* player = pTf.get();
    const rt::Vec2 d = other.position() - (player ? player->transform().position() : rt::Vec2{});
    const float len = d.length();
    // A hit box exactly on the player has no direction; the zero vector avoids dividing by zero
    // and gives no push.
    const rt::Vec2 unit = len > 0.00001f ? d * (1.0f / len) : rt::Vec2{};
    // unit points from player to monster, so the minus sign pulls: a monster to the player's right
    // gets (-900, 0).
    monster->TakenDamage(damage, unit * -kPush, true, false, nullptr, PlayerDamageElement::None);
    struck.emplace_back(&other);
}

}  // namespace game
