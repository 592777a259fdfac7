/*
 * Feeds contacts to the base's radial strike with a positive strength, which keeps the push
 * pointing outward.
 */
#include "monsters/monster_attack_out_direc.h"

#include "platform/core/scene.h"

namespace game {

void MonsterAttackOutDirec::awake() {
    MonsterAttack::awake();
    if (!pTf) pTf = scene().find("Player");
}

void MonsterAttackOutDirec::onTriggerEnter2D(rt::Collider2D& col) { StrikeRadially(col, pTf.get(), kPush); }

}  // namespace game
