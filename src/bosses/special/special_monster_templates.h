// The special monsters' parts on the tower templates ("Prefabs/Monster/TowerMon" + tower + kind
// 02 or 03) and the templates of their projectiles, in code.
//
// One table gives each tower's two special kinds their behaviour and variant (plain, 102 or 103:
// the stronger variants of a skill; the model keeps its landed monType 1 or 2, which bands loot,
// pet bonus and freezing). Every special template gets the super-armour overlay, the skill aura
// "SkillOnEffect", the special animator (the monster states plus "SkillAni",
// "LongDelayAttackAni" and the skills' "BodyCounterAni", "StampAttackAni",
// "BounceDashAttackAni", "ThreeTimesAttackAni"), a heavier damping for the strong forces of the
// special behaviours, and what its skill needs: the ring hit box "AroundSwing" (a trigger circle
// with MonsterAttack, its ring effect and sound), the "CastingEffect" with its sound (teleport,
// lightning thief), the skill hit box "SkillBox1" (a trigger circle with MonsterAttack and a
// burst: shield goblin, bouncing, lightning thief, three times), the shield "Shield" with its
// sound and "GuardSound" (shield goblin, whose model is SpShieldGoblinMonsterInfo), the charge's
// "Smoke" (bouncing), the wide "Stamp" box with its effect and sound, and the four probes
// "CanMoveCheckBox0".."3" (lightning thief).
//
// Projectiles: "Prefabs/EnemyMagicMissile", "Prefabs/EnemyMagicMissileUp", "Prefabs/BounceBall",
// "Prefabs/IceDragonBreath", "Prefabs/IllusionAttack", "Prefabs/ShockGround",
// "Prefabs/SnowBall".
#pragma once

#include <memory>

namespace rt {
class AnimatorController;
class GameObject;
}  // namespace rt

namespace game {

class MonsterAction;

enum class SpecialBehaviour {
    AroundSwing,
    MagicMissile,
    TeleportAttack,
    BounceBall,
    IceDragon,
    Illusion,
    Bouncing,
    LightningThief,
    ShieldGoblin,
    ShockGround,
    Snowball,
    Stamp,
    Summoner,
    ThreeTimesAttack,
};

struct SpecialKindRow {
    SpecialBehaviour behaviour;
    int variant;  // 101 plain, 102, 103
};

// The row of a tower (0..12) and special kind (0: template kind 02, 1: kind 03); tower and kind
// outside the table read as tower 0's.
SpecialKindRow SpecialKindOf(int tower, int specialKind);
// The special parts and behaviour on a special template's root (after its body, hit boxes and
// model are built); the behaviour is returned for the template's common values.
MonsterAction* AddSpecialMonsterParts(rt::GameObject& root, int tower, int specialKind);
// Registers the projectile templates (safe to call again).
void RegisterSpecialProjectileTemplates();
std::shared_ptr<const rt::AnimatorController> SpecialMonsterAnimatorController();

}  // namespace game
