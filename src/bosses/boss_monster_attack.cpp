/*
 * Carries one swing of the boss's hit box: AimAlong places it, SetAttack arms it, trigger contacts
 * strike through the base's helpers, and UnsetAttack ends the swing. Contacts read attackDir,
 * which UnsetAttack zeroes, so each swing has to set it anew.
 */
#include "bosses/boss_monster_attack.h"

#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"

namespace game {

void BossMonsterAttack::awake() {
    MonsterAttack::awake();
    myCols = gameObject().getComponents<rt::Collider2D>();
    restLocal_ = transform().localPosition();
}

void BossMonsterAttack::AimAlong(rt::Vec2 aim) {
    // Starts from rest again, so that two aims without a disarm between them do not add up.
    transform().setLocalPosition(restLocal_);
    if (swingReach <= 0.0f) return;
    transform().setPosition(transform().position() + aim * swingReach);
}

void BossMonsterAttack::SetAttack() {
    for (rt::Collider2D* c : myCols) c->setEnabled(true);
    attackedColList.clear();
    demonDamageFloor = DemonBossDamageFloor::ForBoss(mInfo.get(), kDamageFloorBasisPoints, kDamageFloorPerHit);
}

void BossMonsterAttack::UnsetAttack() {
    attackDir = {};
    for (rt::Collider2D* c : myCols) c->setEnabled(false);
    transform().setLocalPosition(restLocal_);
}

void BossMonsterAttack::onTriggerEnter2D(rt::Collider2D& col) {
    if (!mInfo || AlreadyStruck(col)) return;
    // The strike helpers give the base's freeze time: the boss box's own is used.
    forceFrozenTime = frozenTime;
    if (col.compareTag(kPlayerHitBoxTag)) {
        StrikePlayer(col, attackDir);
    } else if (col.compareTag(kNpcHitBoxTag)) {
        if (MonsterInfo* ally = AllyOf(col)) StrikeAlly(col, *ally, attackDir);
    }
}

}  // namespace game
