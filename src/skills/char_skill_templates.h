// The templates of the character-skill objects and the proc objects, and the player's own
// character-skill children, all built in code here:
//   "Prefabs/CharSkill/ManaOrb"        the support orb: a floating body with its sensing circle
//   "Prefabs/CharSkill/ManaOrbMissile" its missile with "EndEffect"
//   "Prefabs/CharSkill/ManaVestige"    a vestige with "WallChk", "AttackEffect", "BeAttackedEffect"
//   "Prefabs/ChainLightning", "Prefabs/Explosion", "Prefabs/GoldExplosion"  the pooled procs
// and under "Player": "ManaWave0", "ManaWave1", "RedCounterAttack0", "RedCounterAttack1" and the
// aura "FireArmor", inactive, which PlayerInfo finds by name in its awake. Every look is a sprite
// that rt::Art draws from its path.
#pragma once

#include <string>

namespace rt {
class GameObject;
class Scene;
}  // namespace rt

namespace game {

// The pooled procs' and the vestige's copies (EffectManager's list-pool templates build them).
void BuildChainLightningCopy(rt::GameObject& root, const std::string& path);
void BuildExplosionCopy(rt::GameObject& root, const std::string& path);
void BuildGoldExplosionCopy(rt::GameObject& root, const std::string& path);
void BuildManaVestigeCopy(rt::GameObject& root, const std::string& path);

// Registers the orb's and the missile's templates (once).
void RegisterCharSkillTemplates();

// Gives "Player" its two mana waves, its two red counter-attacks and its fire-armour aura.
void BuildCharSkillObjects(rt::Scene& scene, rt::GameObject& player);

// The areas the blasts strike in (circle radii in units).
inline constexpr float kExplosionRadius = 1.3f;
inline constexpr float kGoldExplosionRadius = 1.1f;
inline constexpr float kManaWaveRadius = 3.0f;
inline constexpr float kRedCounterRadius = 2.6f;
inline constexpr float kFireArmorRadius = 1.8f;

}  // namespace game
