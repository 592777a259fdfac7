// The effect templates of the effect pools (EffectManager), built in code: every path of the
// pools but the balls, the drops and their glows. Each copy is stored active, drawn by rt::Art
// from its own path on the sorting layer "Skill", and switches itself off when it has played
// (AutoDisableWithTime, or MonsterDeathEffect for the death effects), so it goes back to its
// pool; it carries the component its pool sets up (GoldExplosion, BulletScript, ...). The
// bullets are built whole: body, hit and wall triggers, and their looks on children (the ball of
// the template's path in flight, the burst "<path>/EndEffect" on impact; see BulletScript).
#pragma once

#include <string>
#include <vector>

namespace game {

// Seconds a template's AutoDisableWithTime gives a copy of `path` (0 when it has none).
float EffectTemplatePlayTime(const std::string& path);
// The paths registered by RegisterEffectTemplates, in registration order.
std::vector<std::string> EffectTemplatePaths();
// Registers every path not registered yet (so a test's own template of a path stays).
void RegisterEffectTemplates();

}  // namespace game
