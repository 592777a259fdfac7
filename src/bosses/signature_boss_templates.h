// The swinging tower bosses with a signature skill (the angel of death, the crayfish, the ghost
// warrior, the green hammer and the skeleton knight): the parts each one looks up on its boss
// template, and the templates of their projectiles, all drawn in code:
//   "Prefabs/EnemyIlusionAngelOfDeath": a dashing image (mass 4, damping 6, no solid) with its
//     "QuickAttack" animator and the hit box "AttackBox" (1.3 square, the boss's power x 1);
//   "Prefabs/EnemyMagicMissileWithDirec": a falling missile (mass 4, damping 3) with a trigger
//     circle of 0.3, its trail and the burst "EndEffect";
//   "Prefabs/EnemyExcalibur": a sword on a kinematic body, its blade (a trigger 3.2 x 0.7) along
//     the local negative x axis;
//   "Prefabs/EnemySpikeAndBurn": a spike on a kinematic body, a trigger circle of 1.1, the
//     warning "Warn", the stab "Stab" and the burning ground "GroundFire" with "OverEffect".
#pragma once

#include "bosses/caster_boss_templates.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class BossMonsterAction;

bool IsSignatureBoss(TowerBossBehaviour behaviour);

// Adds one of the five behaviours and the children it looks up to a boss template whose other
// parts exist (its children stand `pivotY` high, like the hit box). None for another behaviour.
BossMonsterAction* AddSignatureBossBehaviour(rt::GameObject& root, TowerBossBehaviour behaviour, float pivotY);

// Registers the projectile templates above (safe to call again).
void RegisterSignatureBossProjectileTemplates();

}  // namespace game
