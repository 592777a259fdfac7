/*
 * Passes the resurrection question to DemonRealmRecoveryRule and negates the answer, keeping no
 * state.
 */
#include "shops/reload_rewarded_ads_button.h"

#include "demonrealm/demon_realm_recovery_rule.h"

namespace game {

bool ReloadRewardedAdsButton::IsResurrectionBlocked(const StageManager* stage) {
    return !DemonRealmRecoveryRule::CanUseManualResurrection(stage);
}

}  // namespace game
