// The tower bosses' behaviours by kind of fight, the parts each one needs on its template, and
// the templates of the casters' hazards and fireballs, all drawn in code:
//   "Prefabs/EnemySpikeGround", "Prefabs/EnemyGreenLazer", "Prefabs/EnemyExplosionFloor": a
//     trigger circle (radius 0.8, 0.9, 1.2), the strike sound, the warning "Warn" (a red circle
//     on the floor) and the strike picture "Strike";
//   "Prefabs/EnemyFireBall", "Prefabs/EnemyWarlockBall", "Prefabs/EnemyBlueFireBall": a light
//     body (mass 1, damping 2) with a trigger circle of 0.3, the wall probe "WallChk" (0.2) and
//     the burst "EndEffect"; the blue ball carries mulSpeed 1 itself.
#pragma once

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class BossMonsterAction;

enum class TowerBossBehaviour {
    HeavyArmor, DarkWoman, FireWizard, Druid, FireWitch, Warlock,
    // The swingers with a signature skill (signature_boss_templates.h).
    AngelOfDeath, Crayfish, GhostWarrior, GreenHammer, SkeletonKnight,
    // The bosses that wait out an other-world shield (shield_boss_templates.h).
    DarkKnight, IceWizard, StormMage, RedHoodAxe, UnknownBeing,
    // The bosses that take over their room (room_boss_templates.h).
    Necromancer, GuideOfDeath, Octopus,
    // The death room's reapers (room_boss_templates.h).
    ReaperScythe, ReaperBow, ReaperStaff,
    // The stone world's boss (room_boss_templates.h).
    StoneDevil,
    // The demon bosses' shared base (demonrealm/real_tower_boss_monster_action.h).
    RealTowerBoss,
    // Demon boss 0 (demonrealm/bosses/real_tower_monster_action0.h).
    RealTowerBoss0,
    // Demon boss 1 (demonrealm/bosses/real_tower_monster_action1.h).
    RealTowerBoss1,
    // Demon boss 2 (demonrealm/bosses/real_tower_monster_action2.h).
    RealTowerBoss2,
};

// Adds the behaviour and the children it looks up ("SpellPos" with the cast sound, the
// warlock's four hands and its animator) to a boss template whose other parts exist. The
// children stand `pivotY` high, like the hit box.
BossMonsterAction* AddTowerBossBehaviour(rt::GameObject& root, TowerBossBehaviour behaviour, float pivotY);

// Registers the hazard and fireball templates (safe to call again).
void RegisterCasterBossProjectileTemplates();

}  // namespace game
