#include "monsters/monster_info.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

void MonsterInfo::awake() {
    hitBoxCol = rt::findComponent<rt::Collider2D>(gameObject(), kHitBoxName);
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
