#include "monsters/monster_info.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

void MonsterInfo::awake() {
    rt::GameObject* box = gameObject().find(kHitBoxName);
    hitBoxCol = rt::Ref<rt::Collider2D>(box ? box->getComponent<rt::Collider2D>() : nullptr);
}

void MonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 /*direc*/, bool /*skill*/, bool /*frozen*/,
                              rt::GameObject* /*obj*/, PlayerDamageElement /*element*/) {
    if (!isAlive) return;
    if (dam.sign() > 0) curHP -= dam;
    if (curHP < rt::BigInt(1)) DeadMonster();
}

void MonsterInfo::DeadMonster() {
    if (!isAlive) return;
    isAlive = false;
}

}  // namespace game
