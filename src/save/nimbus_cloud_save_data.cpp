#include "save/nimbus_cloud_save_data.h"

#include "hud/pause_and_touch_start_ui.h"
#include "platform/core/log.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/save_data_integrity_guard.h"

namespace game {

namespace {

constexpr std::string_view kCloudJsonScopePrefix = "CloudJson:";

}  // namespace

void NimbusCloudSaveData::awake() {
    // Without a cloud service there is nothing to initialise: the own start-up step ends here.
    AwakeDone = true;
}

PauseAndTouchStartUI* NimbusCloudSaveData::Panel() const { return getComponent<PauseAndTouchStartUI>(); }

bool NimbusCloudSaveData::CanEnterGameplay() const {
    return cloudStartupReady_ && !CloudStartupNeedsAttention && !CloudStartupBusy() && !dataSavingOrLoading &&
           !CloudLoadRecovery::Loading && !recoveryPendingSeen_ && !AccountTransitionBusy &&
           !AccountLocalReset::Pending;
}

void NimbusCloudSaveData::ContinueCloudStartup() {
    if (!AwakeDone || CloudStartupBusy() || dataSavingOrLoading || CloudLoadRecovery::Loading || AccountTransitionBusy)
        return;
    // No cloud session can be linked and no account owner is stored: this is the start-up
    // without internet, which completes with the local data.
    rt::Log::info("[CloudSave] Start-up without a cloud service: continuing with local data");
    CompleteCloudStartupWithLocalData();
}

void NimbusCloudSaveData::CompleteCloudStartupWithLocalData() {
    recoveryPendingSeen_ = CloudLoadRecovery::Pending();
    if (AccountLocalReset::Pending || recoveryPendingSeen_) {
        BlockCloudStartup("recovery_blocked");
        return;
    }
    PauseAndTouchStartUI* panel = Panel();
    if (panel && panel->CheckAndBlockIfSaveDamaged()) return;
    CloudStartupNeedsAttention = false;
    cloudStartupReady_ = true;
    if (panel) panel->SetTouchStartPossible();
}

void NimbusCloudSaveData::BlockCloudStartup(std::string_view key) {
    CloudStartupNeedsAttention = true;
    cloudStartupReady_ = false;
    if (PauseAndTouchStartUI* panel = Panel()) panel->SetSaveRecoveryBlocked("Cloud startup needs attention", key);
}

void NimbusCloudSaveData::RetryCloudLoadRecovery() {
    if (PauseAndTouchStartUI* panel = Panel()) panel->SetSaveRecoveryLoading();
    // Re-initialising the services and signing in again need a stored sign-in token.
    rt::Log::info("[CloudSave] Recovery retry: no stored sign-in token");
    BlockCloudStartup("recovery_blocked");
}

void NimbusCloudSaveData::LoadDatas() {
    rt::Log::info("[CloudSave] Cloud load (type " + std::to_string(loadType) + "): no cloud session");
    loadType = 0;
    BlockCloudStartup("recovery_blocked");
}

void NimbusCloudSaveData::SignInUnavailable(std::string_view provider) {
    rt::Log::info("[CloudSave] " + std::string(provider) + " sign-in is not available");
    if (PauseAndTouchStartUI* panel = Panel()) panel->SignFailedResetStartButtons();
}

void NimbusCloudSaveData::SignInAnonymousButton() { SignInUnavailable("Guest"); }
void NimbusCloudSaveData::SignInNimbusButton() { SignInUnavailable("Nimbus account"); }
void NimbusCloudSaveData::SignInPlayGamesButton() { SignInUnavailable("Platform game services"); }

bool NimbusCloudSaveData::HasLocalSaveIntegrityIssue(std::string& reason) {
    reason.clear();
    for (const SaveDataLoadRecord& record : SaveDataIntegrityGuard::Records()) {
        if (record.Scope.starts_with(kCloudJsonScopePrefix) || !record.BlocksLocalWrite()) continue;
        reason = record.ToString();
        return true;
    }
    return false;
}

bool NimbusCloudSaveData::TryStartLocalSaveRecoveryFromCloud() {
    std::string reason;
    if (!HasLocalSaveIntegrityIssue(reason)) return false;
    if (recoveryStarted_) return true;
    // A recovery loads the cloud copy of a linked account; offline there is none to load.
    return false;
}

}  // namespace game
