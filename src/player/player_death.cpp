#include "player/player_death.h"

#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "skills/skill_manager.h"

namespace game {

void PlayerDeath::SetDeathPanelOn(bool on) {
    deathPanelOn = on;
    if (!on) return;
    ++openCount;
    if (SkillManager* skills = rt::findComponent<SkillManager>(scene(), "GameManager")) skills->DisableSkills();
}

}  // namespace game
