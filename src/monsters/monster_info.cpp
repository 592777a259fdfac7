#include "monsters/monster_info.h"

namespace game {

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
