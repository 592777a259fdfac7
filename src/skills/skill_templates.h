// The weapon-skill object templates "Prefabs/Skill/" + skill name (the "Up" skills share their
// base skill's template): each carries its behaviour (a SkillBase), its hit boxes, particles and
// sound. Registered once, before the scene is built; registering again replaces them.
#pragma once

#include <string>

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

// All weapon-skill templates.
void RegisterSkillTemplates();

// The single-place strikes (BigSwing, Smash, ThreeTimesSlash, FireThreeTimesAttack, PowerSlash,
// FireSlash and IceSlash with their Jr variants).
void RegisterStrikeSkillTemplates();
// The great blows (IceFlower, FireFlower, FireWave, the three Excaliburs, IceBlow).
void RegisterGreatSkillTemplates();
// The moving skills (the marching strikes, the sun ball, the dash strike, the four dashes, rapid
// flame, the lightning dances and the pull-and-slash) and the rapid flame's wind-up visual.
void RegisterMovingSkillTemplates();
// The sword waves (Geomgi, PowerGeomgi), the ice spear and the invulnerable combos (MirrorAttack,
// ChristmasGeomgi, PurpleWaveGeomgi, ChThreeSlash).
void RegisterWaveSkillTemplates();
// The companion-object skills (FireSword, LightningStorm, IceGeomgi, BloodGeomgi) and the four
// soul-sword colours "Prefabs/CharSkill/SoulSword" + Blue, Dark, Gold, Red.
void RegisterCompanionSkillTemplates();

// The fire dash's burning spot "Prefabs/Skill/SubFireDotSpot" (pooled by EffectManager): its
// picture, a kinematic body, its trigger (off until a window opens), its flames and its
// SubSkillFireDotSpot.
void BuildSubFireDotSpotCopy(rt::GameObject& root, const std::string& path);

}  // namespace game
