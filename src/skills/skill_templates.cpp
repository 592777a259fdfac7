/*
 * Registers the weapon-skill templates by calling the five group registrations one after another.
 */
#include "skills/skill_templates.h"

namespace game {

void RegisterSkillTemplates() {
    RegisterStrikeSkillTemplates();
    RegisterGreatSkillTemplates();
    RegisterMovingSkillTemplates();
    RegisterWaveSkillTemplates();
    RegisterCompanionSkillTemplates();
}

}  // namespace game
