/*
 * Turns trigger contacts into strikes for the monster hit boxes. Arming empties the hit list and
 * fetches the damage floor; a contact is then checked for an owner, an earlier strike and its tag
 * before a strike helper deals the damage and records the collider. StrikeRadially runs the same
 * checks with a push worked out from positions, so the pull and throw variants only choose its
 * sign and size. The owner must be set before arming, because the floor is looked up for it there.
 */
#include "monsters/monster_attack.h"

#include <algorithm>
#include <cmath>

#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "player/player_info.h"

namespace game {

namespace {

constexpr float kMinDamPer = 0.1f;
constexpr float kMinRadialDistance = 1e-5f;

}  // namespace

void MonsterAttack::awake() {
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    myCol = getComponent<rt::Collider2D>();
    // A factor of 0.05 becomes full power, while exactly 0.1 stays as set.
    if (damPer < kMinDamPer) damPer = 1.0f;
    attackedColList.clear();
}

void MonsterAttack::SetMonsterInfo(MonsterInfo* m) { mInfo = rt::Ref<MonsterInfo>(m); }

void MonsterAttack::SetAttack() {
    if (myCol) myCol->setEnabled(true);
    // Without this, a target struck during the last arming would be passed over in this one.
    attackedColList.clear();
    demonDamageFloor = DemonBossDamageFloor::ForBoss(mInfo.get(), kDamageFloorBasisPoints, kDamageFloorPerHit);
}

void MonsterAttack::UnsetAttack() {
    // The next arming starts without a direction, so SetAttackDirec has to be called again after
    // each disarming.
    attackDir = {};
    if (myCol) myCol->setEnabled(false);
}

rt::BigInt MonsterAttack::StrikeDamage() const {
    const MonsterInfo* owner = mInfo.get();
    if (!owner) return rt::BigInt();
    // The power is read at the moment of the strike, so a change during the arming counts. With
    // power 1001 and damPer 1.5 the product 1501.5 strikes for 1501.
    return rt::BigInt::fromDouble(owner->GetAmountPower().toDouble() * static_cast<double>(damPer));
}

bool MonsterAttack::AlreadyStruck(const rt::Collider2D& col) const {
    // Colliders are compared by address, so two hit boxes on one target count as two targets.
    return std::find(attackedColList.begin(), attackedColList.end(), &col) != attackedColList.end();
}

MonsterInfo* MonsterAttack::AllyOf(const rt::Collider2D& col) {
    return col.gameObject().getComponentInParent<MonsterInfo>();
}

void MonsterAttack::StrikePlayer(const rt::Collider2D& col, rt::Vec2 push) {
    if (PlayerInfo* player = pInfo.get())
        player->TakenDamage(StrikeDamage(), push, forcePush, forceFrozenTime, IsStrongMeleeAttack(),
                            demonDamageFloor.get());
    // The collider is listed even when there was no player model to strike, so the contact is used
    // up either way.
    attackedColList.push_back(&col);
}

void MonsterAttack::StrikeAlly(const rt::Collider2D& col, MonsterInfo& ally, rt::Vec2 push) {
    rt::GameObject* attacker = mInfo ? &mInfo->gameObject() : nullptr;
    // An ally learns only whether it is frozen, not for how long, and gets neither forcePush nor
    // the damage floor.
    ally.TakenDamage(StrikeDamage(), push, false, forceFrozenTime > 0.0f, attacker, PlayerDamageElement::None);
    attackedColList.push_back(&col);
}

void MonsterAttack::onTriggerEnter2D(rt::Collider2D& col) {
    if (!mInfo || AlreadyStruck(col)) return;
    if (col.compareTag(kPlayerHitBoxTag)) {
        StrikePlayer(col, attackDir);
    } else if (col.compareTag(kNpcHitBoxTag)) {
        if (MonsterInfo* ally = AllyOf(col)) StrikeAlly(col, *ally, attackDir);
    }
}

rt::Vec2 MonsterAttack::RadialPush(rt::Vec2 to, float toZ, float strength) const {
    const rt::Vec2 from = transform().position();
    const float dx = to.x - from.x, dy = to.y - from.y, dz = toZ - transform().z();
    const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (len <= kMinRadialDistance) return {};
    // The depth counts in the length but not in the push, so an offset in z weakens it: an offset
    // of (3, 0, 4) has length 5 and at strength 2600 pushes by (1560, 0).
    return rt::Vec2{dx / len, dy / len} * strength;
}

void MonsterAttack::StrikeRadially(rt::Collider2D& col, const rt::GameObject* playerRoot, float strength) {
    if (!mInfo || AlreadyStruck(col)) return;
    if (col.compareTag(kPlayerHitBoxTag)) {
        // The player is measured at the root object, not at the hit box; the collider's own
        // position serves only when there is no root.
        const rt::Transform& t = playerRoot ? playerRoot->transform() : col.transform();
        StrikePlayer(col, RadialPush(t.position(), t.z(), strength));
    } else if (col.compareTag(kNpcHitBoxTag)) {
        if (MonsterInfo* ally = AllyOf(col))
            StrikeAlly(col, *ally, RadialPush(col.transform().position(), col.transform().z(), strength));
    }
}

}  // namespace game
