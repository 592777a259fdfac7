/*
 * Feeds contacts to the base's radial strike with a negative strength, which turns its outward
 * push inward.
 */
#include "monsters/monster_attack_in_direc.h"

#include "platform/core/scene.h"

namespace game {

void MonsterAttackInDirec::awake() {
    MonsterAttack::awake();
    if (!pTf) pTf = scene().find("Player");
}

void MonsterAttackInDirec::onTriggerEnter2D(rt::Collider2D& col) { StrikeRadially(col, pTf.get(), kPull); }

}  // namespace game
