// Leaving the account: the logout (save the progress to the cloud and verify it) and the deletion
// (delete the cloud data and the player, verify it), each followed by the device's wipe through
// the reset journal and a reload of the scene; and the cloud panel's deletion of the cloud data
// alone.
//
// The order is what keeps a player's progress: the journal is prepared first (a prepared journal
// alone never wipes anything), the cloud side is finished and read back, the final check confirms
// that nothing local changed meanwhile, and only then is the journal committed and the device
// wiped. A kill after the commit completes the wipe at the next start; a failure before it keeps
// the local data. After every wait the signed-in player is checked again, so a sign-out or
// another account stops the operation before anything more is done for the old one.
//
// AccountTransitionError and the log lines carry the fixed account texts and error type names
// only, never a token or a player id.
#include <exception>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "common/invalid_operation_error.h"
#include "platform/cloud/account_providers.h"
#include "platform/cloud/cloud_items.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "save/account_actions_ui.h"
#include "save/account_exit_safety.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/cloud_save_backup_utility.h"
#include "save/cloud_save_signature.h"
#include "save/cloud_snapshot_safety.h"
#include "save/cloud_ui.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/nimbus_cloud_save_support.h"
#include "save/save_data_integrity_guard.h"

namespace game {

namespace {

using rt::cloud::CloudServices;
using Rejected = NimbusCloudSaveData::AccountTransitionRejectedException;

[[noreturn]] void RejectTransition(std::string_view key) { throw Rejected(AccountActionText::Get(key)); }

// The cloud copy's "PlayTime" when it holds one: a whole 32-bit integer, else none.
std::optional<int> CloudPlayTime(const CloudTextMap& cloud, bool& present) {
    const auto it = cloud.find("PlayTime");
    present = it != cloud.end();
    if (!present) return std::nullopt;
    try {
        return CloudSnapshotSafety::ReadInt(cloud, "PlayTime", true);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The cloud copy the protection run read holds newer play than the device's `playTime`.
bool CloudPlayIsAhead(const CloudTextMap& cloud, int playTime) {
    bool present = false;
    const std::optional<int> cloudTime = CloudPlayTime(cloud, present);
    return present && (!cloudTime || *cloudTime > playTime);
}

}  // namespace

bool NimbusCloudSaveData::AccountDeletionPending() { return rt::SecurePrefs::getBool(DeletePendingKey, false); }

void NimbusCloudSaveData::ResetAccountTransitionState() { AccountTransitionBusy = false; }

// ---------------------------------------------------------------------------------------------
// The transition

void NimbusCloudSaveData::RunAccountTransitionAsync(bool deleteAccount) {
    accountTransitionError_.reset();
    rt::cloud::AuthService& auth = CloudServices::Auth();
    const auto refuse = [this](std::string_view key) { accountTransitionError_ = AccountActionText::Get(key); };
    if (!deleteAccount && AccountDeletionPending()) return refuse("delete_pending");
    if (AccountTransitionBusy || dataSavingOrLoading || CloudLoadRecovery::Loading || CloudStartupBusy() ||
        (!deleteAccount && (!CloudStartupReady() || CloudStartupNeedsAttention || CloudLoadRecovery::Pending())))
        return refuse("busy");
    if (AccountLocalReset::Pending) return refuse("reset_retry");
    if (!CreationDone || !AccountLocalReset::CloudServicesInitialized || !auth.IsAuthorized() || auth.PlayerId().empty())
        return refuse("sign_in");
    if (!deleteAccount && !nimbusLinkedOn && !appleLinkedOn && !playGamesLinkedOn) return refuse("link_first");
    if (!CloudServices::InternetReachable()) return refuse("offline");

    AccountTransitionBusy = true;
    dataSavingOrLoading = true;
    const float previousTimeScale = rt::Time::timeScale();
    rt::Time::setTimeScale(0.0f);
    const std::string playerId = auth.PlayerId();
    cloudOperationOwner = playerId;
    transitionRun_ = AccountTransitionRun(deleteAccount, playerId, previousTimeScale);
}

rt::Task<> NimbusCloudSaveData::AccountTransitionRun(bool deleteAccount, std::string playerId, float previousTimeScale) {
    rt::Ref<NimbusCloudSaveData> self(this);
    const std::string_view operation = deleteAccount ? "delete" : "logout";
    bool reloading = false;
    std::exception_ptr failure;
    try {
        AccountLocalReset::Prepare(operation);
        if (deleteAccount) {
            RequireSameAccount(playerId);
            if (AccountDeletionPending() && rt::SecurePrefs::getString(DeleteOwnerKey) != playerId)
                RejectTransition("account_changed");
            rt::SecurePrefs::setBool(DeletePendingKey, true);
            rt::SecurePrefs::setString(DeleteOwnerKey, playerId);
            rt::SecurePrefs::save();
            rt::PlayerPrefs::save();
            // Named steps and a named sequence: no temporary lives across the wait.
            std::function<rt::Task<>()> deleteData = [self, playerId]() -> rt::Task<> {
                co_await CloudServices::Data().DeleteAll();
                RequireAlive(self);
                RequireSameAccount(playerId);
                const rt::cloud::CloudItems left = co_await CloudServices::Data().LoadAll();
                RequireAlive(self);
                if (!left.empty()) RejectTransition("delete_failed");
                RequireSameAccount(playerId);
            };
            std::function<rt::Task<>()> deleteIdentity = [self]() -> rt::Task<> {
                co_await CloudServices::Auth().DeleteAccount();
                RequireAlive(self);
            };
            std::function<void()> reset = [this] { CommitLocalAccountReset("delete"); };
            rt::Task<> sequence = AccountExitSafety::DeleteThenResetAsync(deleteData, deleteIdentity, reset);
            co_await sequence;
        } else {
            const CloudTextMap snapshot = CaptureAccountSnapshot();
            std::function<rt::Task<>()> saveAndVerify = [this, playerId, snapshot]() {
                return SaveAccountSnapshotAndVerify(playerId, snapshot);
            };
            std::function<void()> finalCheck = [this, self, playerId, snapshot] {
                RequireAlive(self);
                RequireSameAccount(playerId);
                std::string reason;
                if (SaveDataIntegrityGuard::ShouldBlockCloudSave(reason)) RejectTransition("local_changed");
                // The play time counts real seconds, also while the game is held here.
                if (!AccountExitSafety::MatchesAllowingPlayTimeGrowth(snapshot, CaptureAccountSnapshot()))
                    RejectTransition("local_changed");
            };
            std::function<void()> reset = [this] { CommitLocalAccountReset("logout"); };
            rt::Task<> sequence = AccountExitSafety::SaveThenResetAsync(saveAndVerify, finalCheck, reset);
            co_await sequence;
        }
        RequireAlive(self);
        reloading = true;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }

    std::string failureType;
    std::optional<std::string> refusal;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const Rejected& e) {
            refusal = e.what();
            failureType = TypeName(e);
        } catch (const std::exception& e) {
            failureType = TypeName(e);
        }
        // A journal prepared for a sequence that stopped before its commit is withdrawn.
        if (!AccountLocalReset::Pending) AccountLocalReset::ClearAbandoned();
    }

    if (NimbusCloudSaveData* c = self.get()) {
        if (failure) {
            if (AccountDeletionPending() && !AccountLocalReset::Pending)
                c->SetCloudSaveBlockedStatus("account.delete_pending");
            if (AccountLocalReset::Pending)
                c->accountTransitionError_ = AccountActionText::Get("reset_retry");
            else if (refusal)
                c->accountTransitionError_ = *refusal;
            else
                c->accountTransitionError_ = AccountActionText::Get(deleteAccount ? "delete_failed" : "save_failed");
            rt::Log::warning("[CloudSave] Account " + std::string(operation) + " stopped: " + failureType);
        }
        c->DropMultiElement();
        c->cloudOperationOwner.clear();
        c->dataSavingOrLoading = false;
    }
    AccountTransitionBusy = false;
    // A committed wipe that has not completed keeps the game held until it does.
    if (!reloading && !AccountLocalReset::Pending) rt::Time::setTimeScale(previousTimeScale);
    if (reloading) {
        rt::Log::info("[CloudSave] Account " + std::string(operation) + " done: the device was reset");
        // After this task has ended: the reload destroys the component that owns it.
        rt::MainThreadQueue::post([] {
            if (rt::Scene* scene = rt::Scene::current()) scene->reload();
        });
    }
}

rt::Task<> NimbusCloudSaveData::SaveAccountSnapshotAndVerify(std::string playerId, CloudTextMap local) {
    rt::Ref<NimbusCloudSaveData> self(this);
    RequireSameAccount(playerId);
    const int playTime = CloudSnapshotSafety::ReadInt(local, "PlayTime", true);

    bool allowed = false;
    std::exception_ptr protectionError;
    try {
        allowed = co_await PrepareCloudSaveProtection();
    } catch (const std::exception&) {
        protectionError = std::current_exception();
    }
    RequireAlive(self);
    // A cloud copy ahead of the device stops the protection run as newer progress; to the player
    // leaving the account that is the conflict it is.
    if (protectionError) {
        if (!cloudProtectionSnapshotLoadFailed && CloudPlayIsAhead(cloudProtectionAllSnapshot, playTime))
            RejectTransition("conflict");
        std::rethrow_exception(protectionError);
    }
    if (!allowed) RejectTransition("save_failed");
    RequireSameAccount(playerId);

    const CloudTextMap& cloud = cloudProtectionAllSnapshot;
    const int cloudRevision = CloudSaveBackupUtility::GetCloudRevision(cloud);
    if (CloudPlayIsAhead(cloud, playTime)) RejectTransition("conflict");
    if (cloud.find("PlayTime") != cloud.end() && (rt::SecurePrefs::getString(OwnerKey) != playerId ||
                                       rt::SecurePrefs::getInt(RevisionKey, -1) != cloudRevision))
        RejectTransition("sync_first");

    CloudSaveSignature::Attach(multiElement());
    const CloudTextMap expected = ConvertMultiElementToStringDictionary();
    co_await ForceSaveMultiData();
    RequireAlive(self);

    RequireSameAccount(playerId);
    const rt::cloud::CloudItems items = co_await CloudServices::Data().LoadAll();
    RequireAlive(self);
    RequireSameAccount(playerId);
    CloudTextMap values;
    for (const auto& [key, item] : items) values[key] = CloudItemToString(&item);
    CloudWriteTransaction::RequireCommitted(values, playerId, true);
    if (!AccountExitSafety::Matches(expected, values)) RejectTransition("verify_failed");
}

void NimbusCloudSaveData::CommitLocalAccountReset(std::string_view operation) {
    AccountLocalReset::Commit(operation);
    rt::cloud::AuthService& auth = CloudServices::Auth();
    if (auth.IsSignedIn()) auth.SignOut(true);
    rt::cloud::PlayerAccountProvider& accounts = CloudServices::Accounts();
    if (accounts.IsSignedIn()) accounts.SignOut();
    getPlayerInfoOk = nimbusLinkedOn = appleLinkedOn = playGamesLinkedOn = false;
    AccountLocalReset::Complete();
}

// ---------------------------------------------------------------------------------------------
// The cloud data alone

void NimbusCloudSaveData::DeleteDataEverything() {
    if (!CloudStartupReady() || IsAccountChangeBlocked() || AccountDeletionPending()) return;
    dataSavingOrLoading = true;
    deleteDataRun_ = DeleteDataEverythingRun();
}

rt::Task<> NimbusCloudSaveData::DeleteDataEverythingRun() {
    rt::Ref<NimbusCloudSaveData> self(this);
    bool deleted = false;
    try {
        cloudOperationOwner = CaptureCloudOwner();
        co_await CloudServices::Data().DeleteAll();
        RequireAlive(self);
        RequireCloudOperationOwner();
        const rt::cloud::CloudItems left = co_await CloudServices::Data().LoadAll();
        RequireAlive(self);
        RequireCloudOperationOwner();
        if (!left.empty()) throw InvalidOperationError("Cloud data deletion was not verified.");
        // This device now holds revision 0 of the emptied account: the next save writes 1.
        RememberCloudRevision(0);
        rt::SecurePrefs::setBool(SignatureSeenKey, false);
        rt::SecurePrefs::setBool(TransactionSeenKey, false);
        rt::SecurePrefs::save();
        ClearPendingCloudWrite();
        deleted = true;
    } catch (const std::exception& e) {
        rt::Log::warning("[CloudSave] Cloud data deletion failed: " + TypeName(e));
    }
    NimbusCloudSaveData* c = self.get();
    if (!c) co_return;
    if (CloudUI* ui = c->CloudPanel()) ui->DeleteEndCloudDatas(deleted);
    c->cloudOperationOwner.clear();
    c->dataSavingOrLoading = false;
}

}  // namespace game
