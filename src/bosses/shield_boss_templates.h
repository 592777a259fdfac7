// The five bosses that wait out an other-world shield, as tower bosses: the behaviour, its
// animator and the children it looks up, added to a boss template whose other parts exist; and
// the templates of their projectiles, all drawn in code (monsters/monster_art.*):
//   "Prefabs/EnemyFireSword"     a body (mass 1, damping 4.5), a trigger box along the blade,
//                                the flame, the burst "MoveOnEffect" and the aim line "TargetLazer";
//   "Prefabs/EnemyIceGeomgi"     a light body (mass 0.3, damping 4) and a growing trigger circle;
//   "Prefabs/EnemySnowField"     a trigger circle of radius 2.6 on the floor;
//   "Prefabs/EnemyLightning"     a trigger circle of 0.7 at the bolt's foot;
//   "Prefabs/EnemyRedFallower"   a body (mass 1, damping 4), a trigger circle of 0.35 and the wall
//                                probe "WallChk";
//   "Prefabs/EnemyRedExplosion"  a trigger circle of 1.4;
//   "Prefabs/EnemyPurpleShake"   a trigger circle of 2.4 with its sound.
#pragma once

#include "bosses/caster_boss_templates.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class BossMonsterAction;

// True for the five behaviours of this file.
bool IsShieldBossBehaviour(TowerBossBehaviour behaviour);
// Adds the behaviour, its animator and its children (standing `pivotY` high, like the hit box).
// Null for a behaviour of another file.
BossMonsterAction* AddShieldBossBehaviour(rt::GameObject& root, TowerBossBehaviour behaviour, float pivotY);

// Registers the projectile templates (safe to call again).
void RegisterShieldBossProjectileTemplates();

}  // namespace game
