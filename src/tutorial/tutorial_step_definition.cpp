#include "tutorial/tutorial_step_definition.h"

#include "platform/data/secure_prefs.h"

namespace game {

bool IsEarnedByExistingPlayer(const TutorialStepDefinition& def) {
    const int threshold = def.eligibilityThreshold;
    switch (def.skipIf) {
        case EligibilityRule::PlayTimeAtLeastSec: return rt::SecurePrefs::getInt("PlayTime", 0) >= threshold;
        case EligibilityRule::LevelAtLeast: return rt::SecurePrefs::getInt("PlayerLevel", 1) >= threshold;
        case EligibilityRule::FirstFlagAtLeast:
            return !def.eligibilityFlagKey.empty() && rt::SecurePrefs::getInt(def.eligibilityFlagKey, 0) >= threshold;
        case EligibilityRule::HasAnyEquipment:
            for (int slot = 0; slot < 8; ++slot)
                if (rt::SecurePrefs::getInt("Equiped0_" + std::to_string(slot), -1) >= 1) return true;
            return false;
        case EligibilityRule::HighLevelAtLeast: return rt::SecurePrefs::getInt("HighLevel", 0) >= threshold;
        case EligibilityRule::Never: break;
    }
    return false;
}

}  // namespace game
