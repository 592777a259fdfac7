#include "monsters/monster_info.h"

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

void MonsterInfo::awake() {
    hitBoxCol = rt::findComponent<rt::Collider2D>(gameObject(), kHitBoxName);
}

rt::GameObject* MonsterInfo::GetTargetObj() {
    rt::GameObject* t = targetObj.get();
    if (t && !t->activeInHierarchy()) {
        targetObj = {};
        return nullptr;
    }
    return t;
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
