#include "skills/skill_templates.h"

namespace game {

void RegisterStrikeSkillTemplates() {}

}  // namespace game
