// The weapon-skill object templates "Prefabs/Skill/" + skill name (the "Up" skills share their
// base skill's template): each carries its behaviour (a SkillBase), its hit boxes, particles and
// sound. Registered once, before the scene is built; registering again replaces them.
#pragma once

namespace game {

// All weapon-skill templates.
void RegisterSkillTemplates();

// The single-place strikes (BigSwing, Smash, ThreeTimesSlash, FireThreeTimesAttack, PowerSlash,
// FireSlash and IceSlash with their Jr variants).
void RegisterStrikeSkillTemplates();
// The great blows (IceFlower, FireFlower, FireWave, the three Excaliburs, IceBlow).
void RegisterGreatSkillTemplates();

}  // namespace game
