// The templates of the tower monsters and tower bosses, in code:
// - "Prefabs/Monster/TowerMon" + tower (00 to 12) + kind (00 to 03). Kinds 00 and 01 are normal
//   monsters (monType 0, the behaviour OrdinaryBehaviourOf gives); kinds 02 and 03 are special
//   monsters (monType 1 and 2, MiddleBossMonsterInfo with the special behaviour and variant that
//   the table of bosses/special/special_monster_templates.cpp gives each tower).
// - "Prefabs/Monster/TowerBoss" + tower (00 to 12) + kind (00 to 02), with BossMonsterInfo: kinds
//   00 and 01 are the middle bosses, the gatekeepers of the floors below the top (monType 100 and
//   101), kind 02 the tower lord (monType 200). They are bigger (the root scaled by 1.4, a wider
//   and heavier body, their pictures twice a monster's size) and fight with the behaviour the
//   table in monster_templates.cpp gives each tower and kind (the heavy armor boss, the dark
//   woman, the fire wizard, the druid, the fire witch or the warlock: bosses/, with a path
//   seeker, the boss animator, a BossMonsterAttack with its swing sound and dust on "AttackBox",
//   the skill aura "SkillOnEffect" and the parts caster_boss_templates.h adds).
// - "Prefabs/Monster/BonusBoss0000": the bonus boss, a gatekeeper's body with BonusMonsterInfo
//   and the druid's behaviour.
// - "Prefabs/Monster/TreasureChest" + tower (00 to 12): the floor's treasure chest
//   (TreasureChestInfo with TreasureChestAction, dungeon/), a static body with the hit box, the
//   health bar and the picture, no attack box.
// - "Prefabs/Monster/TrainingDummy": the training dummy (NpcDamageInfo with NpcDamageAction,
//   effects/), a straw target on a post: a static body with a small solid foot, the hit box over
//   the straw, the health bar above it, no attack box; numbers appear 2 units above its foot.
//
// Each monster and boss copy has: the tag "Monster"; a dynamic Rigidbody2D (no gravity, rotation frozen) and a
// solid body circle; the children "Pivot", "body"/"Img" (the placeholder picture of the
// template's path), "AttackBox" (a disabled trigger box with MonsterAttack), "HitBox" (a trigger
// tagged "MonsterHitBox") and "HealthBar" with "Gauge" (its picture on the child "Fill"; all
// inactive until the model shows the bar); an Animator with "IdleAni", "HitAni", "AttackAni",
// "DeathAni", "FrozenAni" and "FrozenShakeAni"; the model with the kind's monType and the
// template's tower; and the behaviour with the kind's baseScanDist, mulMoveSpeed and
// baseSpriteDirec.
#pragma once

#include <memory>
#include <string>

namespace rt {
class AnimatorController;
}

namespace game {

inline constexpr int kMonsterTowerCount = 13;
inline constexpr int kNormalMonsterKinds = 2;
inline constexpr int kSpecialMonsterKinds = 2;
inline constexpr int kTowerBossKinds = 3;
inline constexpr const char* kTowerMonsterPrefix = "Prefabs/Monster/TowerMon";
inline constexpr const char* kTowerBossPrefix = "Prefabs/Monster/TowerBoss";
inline constexpr const char* kTreasureChestPrefix = "Prefabs/Monster/TreasureChest";
inline constexpr const char* kSpecialTreasureChestPath = "Prefabs/Monster/SpecialTreasureChest";
inline constexpr const char* kSecretRoomTreasureChestPath = "Prefabs/Monster/SecretRoomTreasureChest";
inline constexpr const char* kSecretStatuePath = "Prefabs/Monster/StatueSwordMan";
inline constexpr const char* kSecretFloorPath = "Prefabs/Monster/Floor";
inline constexpr const char* kTrainingDummyPath = "Prefabs/Monster/TrainingDummy";
inline constexpr const char* kBonusBossPath = "Prefabs/Monster/BonusBoss0000";
// The Christmas event's boss and its monsters ("ChristmasMon0000" and "ChristmasMon0001").
inline constexpr const char* kChristmasBossPath = "Prefabs/Monster/ChristmasBoss0000";
inline constexpr const char* kChristmasMonsterPrefix = "Prefabs/Monster/ChristmasMon00";
inline constexpr int kChristmasMonsterKinds = 2;
// The town's training puppet: the training dummy under the town's name.
inline constexpr const char* kPuppetNpcPath = "Prefabs/System/PuppetNPC";

// How an ordinary kind (00 or 01) of a tower fights: the base dash, the power dash, teleport and
// dash, summon or dash, magic or ice missiles, purple missiles (kOrdinaryBehaviours in the .cpp;
// every behaviour fights in some of the towers 0 to 12).
enum class OrdinaryBehaviour { Basic, Straight, Teleport, Summoner, Wizard, IceWizard, BigWizard };
OrdinaryBehaviour OrdinaryBehaviourOf(int tower, int kind);
// The purple turret a tower boss places: "Prefabs/Monster/EnemyPurpleShooter"
// (PurpleShooterMonsterInfo with PurpleShooterMonsterAction, a static body, the hit box, the bar,
// the effects "AttackEff", "HitEff" and "NormalEff").
inline constexpr const char* kPurpleShooterPath = "Prefabs/Monster/EnemyPurpleShooter";

// Whether the table gives a tower boss kind (00 to 02) a caster's behaviour (the fire wizard,
// druid, fire witch or warlock) or the dark woman's (false elsewhere).
bool TowerBossIsCaster(int tower, int kind);
bool TowerBossIsDarkWoman(int tower, int kind);
// "Prefabs/Monster/TowerMon" + tower and kind, two digits each.
std::string TowerMonsterTemplatePath(int tower, int kind);
// "Prefabs/Monster/TowerBoss" + tower and kind, two digits each.
std::string TowerBossTemplatePath(int tower, int kind);
// "Prefabs/Monster/TreasureChest" + tower, two digits.
std::string TreasureChestTemplatePath(int tower);
// Registers every tower monster, tower boss, floor chest and training dummy template, and the
// slime worlds' (safe to call again).
void RegisterMonsterTemplates();

// The slime worlds' monsters (other worlds 11 to 20, W their two digits):
// - "Prefabs/Monster/OtherMon" + W + "00" and "01": the ordinary slimes (monType 0,
//   SlimeWorldMonsterInfo; SlimeMonsterAction and SlimeStraightMonsterAction), "02": the special
//   slime (monType 1, a bigger body, SlimeStraightMonsterAction).
// - "Prefabs/Monster/OtherBoss" + W + "00" and "01": the slime dungeon's boss (monType 390,
//   slimeNum 0 and 1, SlimeBossMonsterAction with "SkillBox1", "Smoke" and "SkillOnEffect").
// Their pictures are "Prefabs/Monster/Slime" + W + kind and "Prefabs/Monster/SlimeBoss" + W +
// variant.
inline constexpr int kFirstSlimeWorldType = 11;
inline constexpr int kSlimeWorldCount = 10;
inline constexpr int kSlimeNormalKinds = 2;
inline constexpr int kSlimeSpecialKinds = 1;
inline constexpr int kSlimeBossKinds = 2;
inline constexpr const char* kOtherMonsterPrefix = "Prefabs/Monster/OtherMon";
inline constexpr const char* kOtherBossPrefix = "Prefabs/Monster/OtherBoss";
std::string SlimeMonsterArtPath(int world, int kind);
std::string SlimeBossArtPath(int world, int variant);
// Registers the slime worlds' monster and boss templates (safe to call again).
void RegisterSlimeMonsterTemplates();
// Registers the training dummy's template alone (safe to call again); the floor builder, which
// places the dummy, registers it wherever it runs.
void RegisterTrainingDummyTemplate();
// The animator controller every monster template shares.
std::shared_ptr<const rt::AnimatorController> MonsterAnimatorController();

}  // namespace game
