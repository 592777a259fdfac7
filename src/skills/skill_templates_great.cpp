#include "skills/skill_templates.h"

namespace game {

void RegisterGreatSkillTemplates() {}

}  // namespace game
