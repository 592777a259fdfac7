#include "effects/npc_damage_action.h"

namespace game {

// Only the body's parts: no attack box, no shared player model or sound manager, and the pushes
// keep mulMoveMass 1.
void NpcDamageAction::awake() { CacheBodyParts(); }

rt::Routine NpcDamageAction::CheckPattern() {
    patternOn = true;
    while (true) co_await rt::WaitForSeconds(kPatternWait);
}

}  // namespace game
