// The cloud save: its triggers, the readiness guard, the save sequence and its outcome, the
// cooldown between saves and the protection run before a write.
//
// A save is one asynchronous task (saveRun_): the capture of every record into multiElement, the
// protection run (the owner, the local payload and guard, the cloud copy with its write locks,
// the recovery of an earlier interrupted write, the cloud's version, revision and progress, the
// health check and the backups of the cloud copy), then the transactional write. Each step
// resumes on the main thread and checks, after every wait, that the component still exists and
// that the same player is still signed in. A refusal keeps the outgoing save in the cloud as the
// rejected backup and changes nothing else; an error ends the save with the failure log. Nothing
// local is changed by a save.
#include <climits>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "common/invalid_operation_error.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "platform/cloud/cloud_items.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "save/account_actions_ui.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/cloud_save_backup_utility.h"
#include "save/cloud_save_protection.h"
#include "save/cloud_snapshot_safety.h"
#include "save/cloud_ui.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/nimbus_cloud_save_support.h"
#include "save/save_data_integrity_guard.h"

namespace game {

namespace {

using rt::cloud::CloudServices;

// The refusal reasons of the protection run, kept by the integrity guard and in the backup.
constexpr std::string_view kSnapshotLoadFailed = "Cloud snapshot load failed before overwrite";
constexpr std::string_view kBackupFailed = "Cloud backup failed before overwrite";
constexpr std::string_view kHealthCheckFailed = "Cloud health check failed: ";

std::string CloudTableText(std::string_view key) { return LocalizationManager::GetLocalizedString("CloudTable", key); }

// The error's class without its namespaces ("CloudSaveError", "InvalidOperationError").
std::string ShortTypeName(const std::exception& e) {
    const std::string full = rt::demangledTypeName(typeid(e));
    // For "rt::cloud::CloudError" the last "::" starts at index 9, so the text from index 11,
    // "CloudError", is returned. A name without "::" comes back whole.
    const std::size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

// The revision after `loaded`; the largest revision has none.
int NextRevision(int loaded) {
    // Signed overflow is undefined in C++, so the limit is tested before the addition. Revision 41
    // gives 42; INT_MAX throws, which SaveDatasRun turns into a failed save with no write.
    if (loaded == INT_MAX) throw std::overflow_error("Arithmetic operation resulted in an overflow.");
    return loaded + 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Triggers and the readiness guard

bool NimbusCloudSaveData::CloudSaveReady() const {
    // Every trigger below asks this first. It combines the start-up state, an account change, a
    // stored deletion request, a pending local reset and the load recovery; one of them is enough
    // to hold saves back, whether or not a player is signed in.
    return CloudStartupReady() && !CloudStartupNeedsAttention && !CloudStartupBusy() && !AccountTransitionBusy &&
           !rt::SecurePrefs::getBool(DeletePendingKey, false) && !AccountLocalReset::Pending &&
           !CloudLoadRecovery::Loading && !CloudLoadRecovery::Pending();
}

void NimbusCloudSaveData::SaveDatas() {
    // The counter goes up before the guard, so it also counts requests that are then refused by
    // readiness, a missing link, a running operation or the cooldown.
    ++savesRequested;
    if (!CloudSaveReady()) return;
    if (!HasLinkedCloudSession()) {
        UpdateCloudSaveAvailabilityStatus();
        return;
    }
    // The automatic save drops out here without a message, while SaveDatasButton answers the same
    // two cases with a toast.
    if (dataSavingOrLoading || saveTermOn) return;
    if (CloudUI* ui = CloudPanel()) ui->CloudPopupActive(CloudTableText("TrySave"));
    // The flag goes on before the run is created, because the run itself clears it at its end. Set
    // afterwards, it could stay on for good if the run finished without having to wait.
    dataSavingOrLoading = true;
    saveRun_ = SaveDatasRun();
}

void NimbusCloudSaveData::SaveDatasButton() {
    if (!CloudSaveReady()) return;
    if (!nimbusLinkedOn && !appleLinkedOn && !playGamesLinkedOn) {
        SetCloudSaveBlockedStatus("cloud_link_required");
        CloudTableToast("IdLinkError", 2);
        return;
    }
    if (dataSavingOrLoading) {
        CloudTableToast("AlreadyError", 2);
        return;
    }
    if (saveTermOn) {
        CloudTableToast("FailSaveCloud", 2, std::to_string(GetSaveRemainTime()));
        return;
    }
    CloudTableToast("StartCloudSaveMent", 0);
    dataSavingOrLoading = true;
    saveRun_ = SaveDatasRun(true);
}

rt::Task<> NimbusCloudSaveData::SaveDatasRun(bool button) {
    // The reference outlives a wait even when the component does not. After each co_await it is
    // checked before a member is used, since `this` may by then point to a destroyed object.
    rt::Ref<NimbusCloudSaveData> self(this);
    // Failed is the starting value, and both normal ways through the try block replace it. An
    // outcome that is still Failed after the block therefore means an exception was caught and
    // `failure` is set, which the rethrow further down depends on.
    enum class Outcome { Refused, Saved, Failed } outcome = Outcome::Failed;
    int playTime = 0;
    std::exception_ptr failure;
    try {
        cloudSavePhase = "capture_local";
        // The owner is recorded before the first wait, because the ownership checks of the
        // protection run compare the signed-in player with this value. It is cleared again when
        // the run ends.
        cloudOperationOwner = CaptureCloudOwner();
        const CloudTextMap captured = CaptureAccountSnapshot();
        // The play time comes from the captured snapshot, not from the live game, so play that
        // goes on during the upload is not counted as saved when savedPlayTime is set below.
        playTime = CloudSnapshotSafety::ReadInt(captured, "PlayTime", true);
        const bool allowed = co_await PrepareCloudSaveProtection();
        RequireAlive(self);
        if (allowed) {
            co_await ForceSaveMultiData();
            RequireAlive(self);
            outcome = Outcome::Saved;
        } else {
            outcome = Outcome::Refused;
        }
    } catch (const std::exception&) {
        // The handler only stores the exception. C++ does not allow co_await in a handler, and no
        // member may be touched before the check below shows that the component still exists.
        failure = std::current_exception();
    }
    if (!self.get()) co_return;

    // The captured records are dropped for all three outcomes, so the next save starts from a new
    // capture.
    DropMultiElement();
    switch (outcome) {
        case Outcome::Saved:
            savedPlayTime = playTime;
            ClearCloudSaveBlockedStatus();
            // A timer that may still be running is stopped and its flag reset before a new one
            // starts, so two routines never count the same saveTermCnt. The cooldown follows a
            // successful save; a refused or failed one starts none.
            stopRoutine("ResaveTimer");
            saveTermOn = false;
            startRoutine("ResaveTimer", ResaveTimer());
            if (button) {
                if (CloudUI* ui = CloudPanel()) ui->ChangeLinkCheckAndCentents();
                CloudTableToast("SuccessSaveCloud", 0);
            } else if (CloudUI* ui = CloudPanel()) {
                ui->CloudPopupActive(CloudTableText("SuccessSave"));
            }
            break;
        case Outcome::Refused:
            SetCloudSaveBlockedStatus("cloud_invalid_save");
            if (button)
                CloudTableToast("FailSaveCloud", 2, std::string("0"));
            else if (CloudUI* ui = CloudPanel())
                ui->CloudPopupActive(CloudTableText("FailSave") + "-guard");
            break;
        case Outcome::Failed:
            try {
                // The stored exception is thrown again just to reach it as std::exception for the
                // log. The player sees general texts, while the phase, type and code go to the
                // log.
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                LogCloudSaveFailure(e);
            }
            SetCloudSaveBlockedStatus("cloud_save_conflict");
            if (CloudUI* ui = CloudPanel()) ui->CloudPopupActive(CloudTableText("FailSave"));
            Toast(AccountActionText::Get("cloud_save_failed"), 2);
            break;
    }
    // The busy flag is released last, after messages and status are set. Until then a further
    // request stops at its dataSavingOrLoading test and cannot replace saveRun_.
    cloudOperationOwner.clear();
    dataSavingOrLoading = false;
}

void NimbusCloudSaveData::ForceSaveTry() {
    if (!CloudSaveReady()) return;
    // The cooldown is lifted only once readiness is known, so a request that is not ready leaves
    // the timer running. SaveDatas then repeats its own checks and still gives way to a save or
    // load in progress.
    if (saveTermOn) {
        stopRoutine("ResaveTimer");
        saveTermOn = false;
    }
    SaveDatas();
}

void NimbusCloudSaveData::LogCloudSaveFailure(const std::exception& error) const {
    int code = 0;
    // Errors that do not come from a cloud service have no code and are logged with 0. The phase
    // is the last value the run stored in cloudSavePhase, so it tells which step was under way.
    if (const auto* service = dynamic_cast<const rt::cloud::CloudError*>(&error)) code = service->code();
    rt::Log::warning("[CloudSave] Failed: phase=" + cloudSavePhase + ", type=" + ShortTypeName(error) +
                     ", code=" + std::to_string(code));
}

// ---------------------------------------------------------------------------------------------
// The cooldown

rt::Routine NimbusCloudSaveData::ResaveTimer() {
    saveTermCnt = 0;
    saveTermOn = true;
    saveTargetCnt = (nimbusLinkedOn || appleLinkedOn || playGamesLinkedOn) ? LinkedSaveCooldownSeconds
                                                                         : UnlinkedSaveCooldownSeconds;
    // Each second ends at the start plus the seconds so far, so frame rounding does not add up
    // over the minutes of the cooldown.
    const double start = rt::Time::realtimeAsDouble();
    for (int second = 1; second <= saveTargetCnt; ++second) {
        // The count rises at the start of each second, so it includes the second now running.
        // GetSaveRemainTime works with that count.
        ++saveTermCnt;
        // If the cooldown started at 100.0 and the third second begins at 102.1, the wait is 100 +
        // 3 - 102.1 = 0.9 seconds. After a long frame the difference can be negative, and the wait
        // becomes zero until the count has caught up.
        const double left = start + second - rt::Time::realtimeAsDouble();
        co_await rt::WaitForSecondsRealtime(static_cast<float>(left > 0.0 ? left : 0.0));
    }
    saveTermOn = false;
}

int NimbusCloudSaveData::GetSaveRemainTime() {
    if (!saveTermOn) return -1;
    // The grace is taken off the remainder, so the cooldown can end before the timer does. With a
    // target of 60, a count of 20 and a grace of 5 the result is 35; with a count of 56 it is -1,
    // and the timer is stopped right here. Asking for the time can thus change the state.
    const int remain = saveTargetCnt - saveTermCnt - SaveButtonGraceSeconds;
    if (remain > 0) return remain;
    stopRoutine("ResaveTimer");
    saveTermOn = false;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// The protection run

rt::Task<bool> NimbusCloudSaveData::PrepareCloudSaveProtection() {
    rt::Ref<NimbusCloudSaveData> self(this);

    cloudSavePhase = "validate_local";
    RequireLinkedCloudWriteOwner(true);
    // The text copy is taken before addRevision adds the new revision and meta record, so the
    // progress comparison below sees the captured data without them.
    const CloudTextMap local = ConvertMultiElementToStringDictionary();
    CloudSnapshotSafety::Validate(local, CloudSnapshotSafety::SupportedVersion, 0, true,
                                  CloudSnapshotSafety::StorageCount);

    // Damaged local data: the cloud copy is read only to number the refused save.
    std::string guardReason;
    if (SaveDataIntegrityGuard::ShouldBlockCloudSave(guardReason)) {
        SaveDataIntegrityGuard::MarkCloudSaveBlocked(guardReason);
        SetCloudSaveBlockedStatus("cloud_check_save");
        cloudProtectionAllSnapshot = co_await LoadCloudSnapshotForProtection();
        RequireAlive(self);
        const int next = NextRevision(CloudSaveBackupUtility::GetCloudRevision(cloudProtectionAllSnapshot));
        co_await SaveRejectedBackupForProtection(cloudProtectionAllSnapshot, next, guardReason,
                                                 SaveDataIntegrityGuard::BuildSummary());
        co_return false;
    }

    cloudSavePhase = "read_cloud";
    // The snapshot and the write locks are refilled together by this call. Whenever the cloud may
    // have changed during the run, both have to be read again before they are used.
    cloudProtectionAllSnapshot = co_await LoadCloudSnapshotForProtection();
    RequireAlive(self);
    if (cloudProtectionSnapshotLoadFailed) {
        SaveDataIntegrityGuard::MarkCloudSaveBlocked(kSnapshotLoadFailed);
        SetCloudSaveBlockedStatus("cloud_status_failed");
        // The cloud's revision is unknown when it could not be read, so the rejected backup is
        // numbered 1 and no revision is derived from the empty map.
        co_await SaveRejectedBackupForProtection(cloudProtectionAllSnapshot, 1, std::string(kSnapshotLoadFailed),
                                                 SaveDataIntegrityGuard::BuildSummary());
        co_return false;
    }

    cloudSavePhase = "validate_cloud";
    // This checks two things: the player of this save is still the current one, and the stored
    // owner of the local progress is either empty (nobody has claimed it) or that same player. It
    // runs a second time after the recovery steps, because those wait and the account may change
    // meanwhile.
    const auto requireOwnerOfLocalProgress = [this] {
        RequireCloudOperationOwner();
        const std::string owner = rt::SecurePrefs::getString(OwnerKey);
        if (!owner.empty() && owner != cloudOperationOwner)
            throw InvalidOperationError("Local progress belongs to another cloud account.");
    };
    requireOwnerOfLocalProgress();

    // An earlier write that reached the cloud whole is committed first.
    const bool committed = co_await CompleteIntactCloudWrite(cloudProtectionAllSnapshot);
    RequireAlive(self);
    if (committed) {
        // The copy in hand was read before the commit, so its content and write locks no longer
        // describe the cloud. A failed second read ends the save with an error and writes no
        // rejected backup.
        cloudProtectionAllSnapshot = co_await LoadCloudSnapshotForProtection();
        RequireAlive(self);
        if (cloudProtectionSnapshotLoadFailed) throw InvalidOperationError("Cloud recheck failed after commit recovery.");
    }

    // This device's interrupted write is resumed; one that cannot be resumed is left to the
    // checks below and a new write.
    bool reread = false;
    try {
        // Two error types count as an interrupted write that cannot be resumed. Others, such as a
        // service failure, leave the method and end the save. The handlers touch nothing but a
        // local and the log, as the component is checked only after them.
        reread = co_await ReconcilePendingCloudWrite(cloudProtectionAllSnapshot);
    } catch (const InvalidOperationError& e) {
        reread = true;
        rt::Log::warning(std::string("[CloudSave] Interrupted save not resumed: ") + e.what());
    } catch (const rt::JsonError& e) {
        reread = true;
        rt::Log::warning(std::string("[CloudSave] Interrupted save not resumed: ") + e.what());
    }
    RequireAlive(self);
    if (reread) {
        cloudProtectionAllSnapshot = co_await LoadCloudSnapshotForProtection();
        RequireAlive(self);
        if (cloudProtectionSnapshotLoadFailed)
            throw InvalidOperationError("Cloud recheck failed after interrupted save recovery.");
    }

    ReportCloudIntegrity(cloudProtectionAllSnapshot, "Overwriting");

    // A missing version falls back to 0 and passes. A cloud copy with a higher version than
    // SupportedVersion ends the save with an error, so an older app does not overwrite data in a
    // form it does not know.
    if (CloudSaveProtection::ParseInt(CloudSaveProtection::GetString(cloudProtectionAllSnapshot, "VersionNum"), 0) >
        CloudSnapshotSafety::SupportedVersion)
        throw InvalidOperationError("Cloud version is newer than this app.");

    const CloudTextMap cloud = CloudSaveBackupUtility::ExtractMainData(cloudProtectionAllSnapshot);
    const int loadedRevision = CloudSaveBackupUtility::GetCloudRevision(cloudProtectionAllSnapshot);
    const int nextRevision = NextRevision(loadedRevision);
    requireOwnerOfLocalProgress();

    cloudSavePhase = "validate_progress";
    // Newer progress in the cloud is an error and not a refusal: SaveDatasRun reports a conflict,
    // and no rejected backup is made on this path.
    if (CloudSnapshotSafety::CloudHasNewerProgress(cloud, local))
        throw InvalidOperationError("Cloud has newer progress than this device.");

    const CloudSaveHealthCheckResult health = CloudSaveProtection::Evaluate(multiElement(), cloud);
    SaveDataIntegrityGuard::SetLastHealthCheckResult(health.Summary);
    // Puts the new revision and its description among the outgoing records. With a loaded revision
    // of 41 the record says 42 and the meta text names 41 as its base. It runs after the health
    // check, so the check sees the records without them, and before the backup or write that
    // should carry them.
    const auto addRevision = [&](std::string_view blockedReason) {
        AddMultiElement("SaveRevision", std::to_string(nextRevision));
        AddMultiElement(CloudSaveBackupUtility::SaveMetaKey,
                        CloudSaveBackupUtility::BuildSaveMetaJson(nextRevision, health.Summary, blockedReason,
                                                                  std::to_string(loadedRevision),
                                                                  SaveDataIntegrityGuard::BuildSummary()));
    };

    if (health.CanSave) {
        addRevision("");
        cloudSavePhase = "backup_cloud";
        const bool backedUp =
            co_await SaveCloudBackupBeforeOverwrite(cloudProtectionAllSnapshot, cloud, nextRevision, health.Summary);
        // The backup call reports its own failures as false, including one caused by the component
        // going away. Existence is therefore checked again here before a member is used.
        RequireAlive(self);
        RequireCloudOperationOwner();
        // True is the one result that lets SaveDatasRun go on to the write. Without a backup of
        // the cloud copy the overwrite does not happen, and the outgoing save is kept as rejected.
        if (backedUp) co_return true;
        SaveDataIntegrityGuard::MarkCloudSaveBlocked(kBackupFailed);
        SetCloudSaveBlockedStatus("cloud_backup_failed");
        co_await SaveRejectedBackupForProtection(cloudProtectionAllSnapshot, nextRevision, std::string(kBackupFailed),
                                                 health.Summary);
        co_return false;
    }

    const std::string reason = std::string(kHealthCheckFailed) + health.BlockReason;
    SaveDataIntegrityGuard::MarkCloudSaveBlocked(reason);
    SetCloudSaveBlockedStatus("cloud_invalid_save");
    addRevision(reason);
    co_await SaveRejectedBackupForProtection(cloudProtectionAllSnapshot, nextRevision, reason, health.Summary);
    co_return false;
}

rt::Task<CloudTextMap> NimbusCloudSaveData::LoadCloudSnapshotForProtection() {
    rt::Ref<NimbusCloudSaveData> self(this);
    CloudTextMap result;
    // The flag and the locks are reset before the request, so a failed read leaves no locks of an
    // earlier copy behind. The flag is what tells an unreadable cloud from an empty one, since
    // both return an empty map.
    cloudProtectionSnapshotLoadFailed = false;
    cloudProtectionWriteLocks.clear();
    RequireCloudOperationOwner();
    std::optional<rt::cloud::CloudItems> items;
    std::optional<std::string> refusal;
    try {
        items = co_await CloudServices::Data().LoadAll();
    } catch (const rt::cloud::CloudError& e) {
        refusal = ShortTypeName(e) + " code=" + std::to_string(e.code());
    }
    RequireAlive(self);
    if (refusal) {
        cloudProtectionSnapshotLoadFailed = true;
        rt::Log::warning("[CloudSave] Cloud copy could not be read before a save: " + *refusal);
        co_return result;
    }
    // The player may have changed during the request. The check comes before the result is used,
    // so data read for one player is not taken into a save of another.
    RequireCloudOperationOwner();
    for (const auto& [key, item] : *items) {
        result[key] = CloudItemToString(&item);
        cloudProtectionWriteLocks[key] = item.writeLock;
    }
    co_return result;
}

rt::Task<bool> NimbusCloudSaveData::SaveCloudBackupBeforeOverwrite(CloudTextMap allCloudData,
                                                                   CloudTextMap mainCloudData, int nextRevision,
                                                                   std::string healthSummary) {
    // The maps and the summary are taken by value and live in the coroutine's frame. They stay
    // valid through the wait even if the member snapshot is replaced or the component is
    // destroyed.
    rt::Ref<NimbusCloudSaveData> self(this);
    RequireLinkedCloudWriteOwner(false);
    // A first save has nothing to keep.
    if (mainCloudData.empty()) co_return true;

    using Backups = CloudSaveBackupUtility;
    // The time is read once, so both due checks and both stored dates refer to the same moment.
    const rt::DateTime now = rt::DateTime::now();
    const std::optional<std::string> metaText = CloudSaveProtection::GetString(allCloudData, Backups::BackupMeta);
    CloudSaveBackupMeta meta = Backups::ParseBackupMeta(metaText.value_or(""));
    std::map<std::string, rt::Json> batch;
    if (Backups::ShouldCreateDailyBackup(meta, now)) {
        // The daily copies move back one place: slot 1 to slot 2, slot 0 to slot 1, and the
        // current cloud copy into slot 0. All are read from the loaded snapshot and not from the
        // batch, so no step picks up a value just moved. Empty slots are skipped.
        const std::optional<std::string> daily1 = CloudSaveProtection::GetString(allCloudData, Backups::BackupDaily1);
        if (daily1 && !daily1->empty()) batch[Backups::BackupDaily2] = *daily1;
        const std::optional<std::string> daily0 = CloudSaveProtection::GetString(allCloudData, Backups::BackupDaily0);
        if (daily0 && !daily0->empty()) batch[Backups::BackupDaily1] = *daily0;
        // The copy is labelled with the revision it already has in the cloud: a save that will
        // become 42 stores it as 41.
        batch[Backups::BackupDaily0] =
            Backups::BuildBackupPayload(mainCloudData, "Daily", "CloudBeforeOverwrite", nextRevision - 1, "");
        meta.lastDailyBackupDateUtc = now.toUtc().format("yyyy-MM-dd");
    }
    if (Backups::ShouldCreateLongTermBackup(meta, now)) {
        batch[Backups::BackupLongTerm0] =
            Backups::BuildBackupPayload(mainCloudData, "LongTerm", "CloudBeforeOverwrite", nextRevision - 1, "");
        meta.lastLongTermBackupDateUtc = Backups::FormatUtc(now);
    }
    // When neither copy is due there is nothing to send, and that counts as success, so the save
    // may go on.
    if (batch.empty()) co_return true;

    bool written = true;
    try {
        // The dates travel in the same batch as the copies they describe. Written on their own,
        // they could mark a backup as made that never reached the cloud.
        batch[Backups::BackupMeta] = Backups::BuildBackupMetaJson(meta, nextRevision, healthSummary, "");
        RequireCloudOperationOwner();
        co_await CloudServices::Data().SavePlain(batch);
        RequireAlive(self);
        RequireCloudOperationOwner();
    } catch (const std::exception& e) {
        written = false;
        rt::Log::warning("[CloudSave] Cloud backup before overwrite failed: " + ShortTypeName(e));
    }
    co_return written;
}

void NimbusCloudSaveData::ReportCloudIntegrity(const CloudTextMap& snapshot, std::string_view action) const {
    // Both checks report by throwing, and here the two expected error types become a warning, so a
    // stale marker or signature does not end the save at this point. Other exceptions still reach
    // the caller.
    try {
        CloudWriteTransaction::RequireCommitted(snapshot, cloudOperationOwner,
                                                rt::SecurePrefs::getBool(TransactionSeenKey, false));
        RequireCloudSnapshotSignature(snapshot);
    } catch (const InvalidOperationError& e) {
        rt::Log::warning("[CloudSave] " + std::string(action) + " a snapshot with a stale save marker or signature: " +
                         e.what());
    } catch (const rt::JsonError& e) {
        rt::Log::warning("[CloudSave] " + std::string(action) + " a snapshot with a stale save marker or signature: " +
                         e.what());
    }
}

}  // namespace game
