// The tower bosses that take over their room (the necromancer, the guide of death, the
// octopus) and the death room's reapers: the parts each one looks up on its boss template, and
// the templates of the portal laser and the reapers' heal glow, drawn in code:
//   "Prefabs/HpHealBossMonster": a green glow "Img" with a burst, off by itself after 1.2 s;
//   "Prefabs/EnemyPortalLazer": a kinematic body, the gate picture "Img", the glow "Portal", the
//     beam "Lazer" (its burst and the beam picture "Beam", shown while it fires) and the beam's
//     trigger (8 x 0.6) along the local negative x axis.
#pragma once

#include <string>

#include "bosses/caster_boss_templates.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class BossMonsterAction;

bool IsRoomBoss(TowerBossBehaviour behaviour);

// Adds one of the three behaviours and the children it looks up to a boss template whose other
// parts exist (its children stand `pivotY` high). None for another behaviour.
BossMonsterAction* AddRoomBossBehaviour(rt::GameObject& root, TowerBossBehaviour behaviour, float pivotY);

// The two free-spot probes "CanMoveCheckBox0" and "CanMoveCheckBox1" (inactive kinematic
// triggers of 1 x 1) and a strike box "SkillBox" (a trigger circle of 1.1 with its MonsterAttack
// and a burst), for the bosses that teleport beside their target.
void AddSideProbes(rt::GameObject& root);
void AddStrikeBox(rt::GameObject& root, float pivotY, float damPer);

// The portal laser's parts on `root` (what its template builds); a turret's laser child is built
// with it too.
void BuildPortalLazer(rt::GameObject& root);
// Registers the portal laser's template (safe to call again).
void RegisterRoomBossProjectileTemplates();

// The stone devil (stone_devil_templates.cpp): its animator (the casts "Sword", "Spear",
// "Staff") and its body "Colider"; the templates of its soldiers
// ("Prefabs/EnemyIllusionSwordMan", "...SpearMan", "...Wizard": a light body sliding without
// a solid, the contact trigger of 0.8 on it, the weapon "Weapon", the slash "AttackBox", the
// wizard's "AttackPos"), of the summon effect "Prefabs/StoneSummonEffect" (off by itself after
// 0.8 s) and of the stone world's three statue kinds (StoneStatueTemplatePath: pictures only).
BossMonsterAction* AddStoneDevilParts(rt::GameObject& root, float pivotY);
std::string StoneStatueTemplatePath(int kind);
void RegisterStoneDevilTemplates();

}  // namespace game
