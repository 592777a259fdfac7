// The cloud load of NimbusCloudSaveData: the whole account read, the load recovery that makes a
// damaged cloud copy loadable again, the checks, the keep-copy, the apply inside the cloud-load
// marker's scope, the owners' re-reads and the outcome the start panel shows; and the two ways the
// start panel starts a recovery (its Retry button and its save-integrity gate).
//
// Every wait is followed by the component's and the signed-in player's checks: once the account
// changed underneath the load nothing more is written for it. The flags the load holds
// (dataSavingOrLoading, CloudLoadRecovery::Loading, time scale 0) keep saves, sign-ins and account
// changes out until its final step.
#include <algorithm>
#include <climits>
#include <map>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "artifacts/artifact_manager.h"
#include "common/invalid_operation_error.h"
#include "common/io_error.h"
#include "common/operation_errors.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "hud/pause_and_touch_start_ui.h"
#include "hud/runtime_ui_text.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/cloud/cloud_items.h"
#include "platform/cloud/cloud_services.h"
#include "platform/core/game_object.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/json.h"
#include "platform/data/save_writer.h"
#include "platform/data/secure_prefs.h"
#include "player/char_controller.h"
#include "player/pet_manager.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "progression/title_manager.h"
#include "save/account_actions_ui.h"
#include "save/account_exit_safety.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/cloud_records.h"
#include "save/cloud_save_backup_utility.h"
#include "save/cloud_save_signature.h"
#include "save/cloud_snapshot_recovery.h"
#include "save/cloud_snapshot_safety.h"
#include "save/cloud_ui.h"
#include "save/cloud_write_transaction.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/nimbus_cloud_save_support.h"
#include "save/save_data_integrity_guard.h"
#include "screens/inventory_ui.h"
#include "settings/environment_set.h"
#include "skills/char_skill_manager.h"

namespace game {

namespace {

using rt::cloud::CloudServices;

constexpr int kSupportedVersion = CloudSnapshotSafety::SupportedVersion;
constexpr int kStorageCount = CloudSnapshotSafety::StorageCount;

// The integer "PlayerLevel" of the snapshot's player record; 0 when it has none.
int SnapshotLevel(const CloudTextMap& snapshot) {
    // The level is only passed to the question that asks before guest progress is replaced. A
    // missing level, one that is not an integer (12.5, or "12" in quotes) and a record that does
    // not parse therefore all give 0 instead of ending the load.
    const auto it = snapshot.find("PlayerInfoDatas");
    if (it == snapshot.end()) return 0;
    try {
        const rt::Json player = CloudSnapshotSafety::ParseObject(it->second);
        const auto level = player.find("PlayerLevel");
        return level != player.end() && level->is_number_integer() ? level->get<int>() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// The read held by `results`, none without one.
std::optional<rt::cloud::CloudItems> Items(const std::shared_ptr<const rt::cloud::CloudItems>& results) {
    // The items are copied out of the shared read, so the caller's map stays as it is when
    // RetrieveEverything or ReloadRecoverySnapshot later replaces loadResults.
    if (!results) return std::nullopt;
    return *results;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The load

void NimbusCloudSaveData::LoadDatas() {
    // Refused without a word: another flow owns the device's progress right now.
    if (AccountTransitionBusy || AccountLocalReset::Pending || dataSavingOrLoading || CloudLoadRecovery::Loading) return;
    // Counted after the refusals, so the number is of loads begun, not of calls. The component
    // holds the run's task in loadRun_, because this method returns without waiting for the
    // outcome.
    ++loadRequests;
    loadRun_ = LoadDatasRun();
}

void NimbusCloudSaveData::CloudPopup(std::string_view key) const {
    if (CloudUI* ui = CloudPanel()) ui->CloudPopupActive(LocalizationManager::GetLocalizedString("CloudTable", key));
}

// Reads every cloud item into loadResults. The old read is dropped first, so a read the store
// refuses cannot leave an earlier load's items to be taken for this one's. Errors of another type
// pass through to LoadDatasRun, which reports the load as failed.
rt::Task<> NimbusCloudSaveData::RetrieveEverything() {
    rt::Ref<NimbusCloudSaveData> self(this);
    loadResults.reset();
    std::optional<rt::cloud::CloudItems> items;
    try {
        items = co_await CloudServices::Data().LoadAll();
    } catch (const rt::cloud::CloudSaveError&) {
        // The store refused the read (validation, rate limit or its own error): no copy.
        items.reset();
    }
    // The component may have been destroyed during the wait. Ref then gives null, and the member
    // write below relies on NoLongerActive not returning.
    if (!self.get()) NoLongerActive();
    if (items) loadResults = std::make_shared<const rt::cloud::CloudItems>(std::move(*items));
}

rt::Task<> NimbusCloudSaveData::LoadDatasRun() {
    rt::Ref<NimbusCloudSaveData> self(this);
    // loadType 1 marks a load begun by the start panel's gate
    // (TryStartLocalSaveRecoveryFromCloud). It is read once here because each way out resets it to
    // 0, while the final step still needs to know who asked.
    const bool wasStartLoad = loadType == 1;
    const auto blockStart = [this, wasStartLoad] {
        if (PauseAndTouchStartUI* start = Panel(); start && wasStartLoad)
            start->SetSaveRecoveryBlocked("Cloud account is unavailable", "recovery_blocked");
    };
    // This exit and the next come before the busy flags are raised, so they skip the final step
    // and reset loadType and localSaveRecoveryStarted themselves. Left set,
    // localSaveRecoveryStarted would make the gate answer "recovery running" for a load that had
    // already ended.
    if (rt::SecurePrefs::getBool(DeletePendingKey, false)) {
        SetCloudSaveBlockedStatus("account.delete_pending");
        blockStart();
        loadType = 0;
        localSaveRecoveryStarted = false;
        co_return;
    }
    if (!HasLinkedCloudSession()) {
        CloudPopup("FailLoad");
        blockStart();
        loadType = 0;
        localSaveRecoveryStarted = false;
        co_return;
    }

    // Whether play was possible, and the owner of the device's progress, are taken before
    // readiness is invalidated just below. The final step uses them to return the player to the
    // game when a load asked for during play fails without having touched the device.
    const bool localWasReady = !wasStartLoad && CanEnterGameplay();
    const std::string localOwnerBeforeLoad = rt::SecurePrefs::getString(OwnerKey);
    std::string sessionOwnerBeforeLoad;
    bool applyStarted = false;
    InvalidateCloudStartupReadiness();
    // True when an earlier apply was cut short or local data is damaged. The device's progress is
    // then no fair measure for a cloud copy, so PrepareCloudLoadRecovery skips its regression
    // check against it.
    const bool recovering = CloudLoadRecovery::Pending() || SaveDataIntegrityGuard::HasDamagedLocalData();
    const float previousTimeScale = rt::Time::timeScale();
    bool finished = false;
    dataSavingOrLoading = true;
    CloudLoadRecovery::Loading = true;
    rt::Time::setTimeScale(0.0f);
    cloudLoadRefreshes.clear();

    std::optional<std::string> failure;
    try {
        // The account is fixed here for the whole run. Each later RequireCloudOperationOwner
        // measures the signed-in player against this value, so it has to be set before the first
        // wait and is cleared only in the final step.
        cloudOperationOwner = CaptureCloudOwner();
        sessionOwnerBeforeLoad = cloudOperationOwner;
        const bool replacingGuest = IsGuestProgressForAnotherAccount();
        CloudLoadRecovery::RequireOwner(cloudOperationOwner);

        CloudPopup("TryLoad");
        co_await RetrieveEverything();
        if (!self.get()) NoLongerActive();
        RequireCloudOperationOwner();

        // Guest progress about to be replaced counts as recovering too: it belongs to other play,
        // so a backup with less progress than the guest's must not be refused for that.
        co_await PrepareCloudLoadRecovery(recovering || replacingGuest);
        if (!self.get()) NoLongerActive();

        // Taken only after the preparation, which may have restored a backup and replaced
        // loadResults with a newer read. A snapshot taken before it would still be the damaged
        // copy.
        CloudTextMap snapshot = CloudValues(Items(loadResults));
        ReportCloudIntegrity(snapshot, "Loading");
        CloudSnapshotSafety::Validate(snapshot, kSupportedVersion, 0, true, kStorageCount);
        // Checked again after the waits. An empty owner passes, as the device's progress is then
        // bound to no account; a different owner passes only in the guest case, which still has to
        // be confirmed below.
        const std::string localOwner = rt::SecurePrefs::getString(OwnerKey);
        if (!localOwner.empty() && localOwner != cloudOperationOwner && !replacingGuest)
            throw InvalidOperationError("Local progress belongs to another cloud account.");
        cloudPayloadSnapshot = CloudTextMap(snapshot);
        if (!ValidateCloudPayloadsBeforeApply()) throw InvalidOperationError("Cloud payload validation failed.");
        co_await PreserveBeforeCloudLoadAsync(recovering);
        if (!self.get()) NoLongerActive();
        RequireCloudOperationOwner();

        if (replacingGuest) {
            const bool yes = co_await AccountActionsUI::ConfirmAccountLoadAsync(SnapshotLevel(snapshot));
            if (!self.get()) NoLongerActive();
            if (!yes) throw OperationCanceledError("Replacing guest progress was not confirmed.");
            RequireCloudOperationOwner();
            // The question can stay open for a long time while another device saves. The cloud is
            // read again after the yes and must match the main data the player was asked about;
            // the fresh copy then becomes both the snapshot and the payload that is applied.
            co_await ReloadRecoverySnapshot();
            if (!self.get()) NoLongerActive();
            CloudTextMap fresh = CloudValues(Items(loadResults));
            CloudSnapshotRecovery::RequireSameMain(snapshot, fresh);
            snapshot = std::move(fresh);
            cloudPayloadSnapshot = CloudTextMap(snapshot);
        }

        // The apply: no wait inside it, so the whole of it is the one commit of this frame.
        RequireCloudOperationOwner();
        // From here a failure may leave the store partly changed, so the final step no longer
        // offers the way back to the progress that was playable before the load.
        applyStarted = true;
        {
            CloudLoadRecovery::ApplyScope scope = CloudLoadRecovery::BeginApply(cloudOperationOwner);
            // Failures left under this scope by an earlier interrupted apply are cleared first.
            // Otherwise the block check below would refuse this load for the previous one's
            // trouble.
            SaveDataIntegrityGuard::ClearScope("CloudApply");
            // The progress records must be in the protected store before their owners read them
            // again, so the refresh runs only when LoadPlayDatas reports that it wrote them.
            if (LoadPlayDatas()) RefreshOwnersAfterCloudLoad();
            LoadItemDatas();
            // LoadItemDatas reports a missing payload to the guard and carries on instead of
            // throwing. This check turns such a report into a failed load, before the runtime
            // refresh and before the pending write is cleared.
            std::string reason;
            if (SaveDataIntegrityGuard::ShouldBlockCloudSave(reason))
                throw InvalidOperationError("Cloud application blocked: " + reason);
            RefreshRuntimeAfterCloudLoad();
            // The first argument is the resulting progress and the second the baseline: what the
            // device holds after the apply is captured afresh and may not fall behind the copy it
            // came from. The capture fills multiElement, which is dropped next so that no later
            // payload starts from it.
            CloudSnapshotSafety::RejectProgressRegression(CaptureAccountSnapshot(), snapshot);
            DropMultiElement();
            if (InventoryUI* inventoryUi = getComponent<InventoryUI>()) {
                inventoryUi->SetInfoWithCloud();
                cloudLoadRefreshes.emplace_back("InventoryUI");
            }
            // The device takes over the applied copy's revision. PrepareCloudLoadRecovery later
            // counts this number in when it picks a revision above all known ones.
            RememberCloudRevision(CloudSnapshotSafety::ReadInt(snapshot, "SaveRevision", false));
            rt::SecurePrefs::deleteKey(GuestProgressOwnerKey);
            if (snapshot.find(CloudWriteTransaction::Key) != snapshot.end()) rt::SecurePrefs::setBool(TransactionSeenKey, true);
            rt::SecurePrefs::save();
            // A write still waiting from before the load describes progress that has just been
            // replaced; kept, the next load would try to reconcile it with the cloud.
            ClearPendingCloudWrite();
            scope.Dispose();
        }
        // The marker goes only once the applied records are on the device: its same bytes are
        // written again within the commit that carries them, and that commit's result lets it go.
        // A kill before then leaves it, so the next start loads the copy again.
        {
            rt::AsyncSource<bool> stored;
            const std::string& owner = cloudOperationOwner;
            // The marker's content is the owner's id, one byte per character. The callback holds
            // its own copy of the source, so it can still complete it after this block's locals
            // have moved on, and it passes on whether the commit was written.
            rt::SaveWriter::write(
                rt::SaveFileWrite{CloudLoadRecovery::Marker(), std::vector<std::uint8_t>(owner.begin(), owner.end())},
                [stored](const rt::SaveCommitResult& result) mutable { stored.complete(result.written); });
            const bool written = co_await stored.async();
            if (!self.get()) NoLongerActive();
            // Thrown before Complete, so the marker stays. The final step then finds it pending
            // and reports the load as an interrupted apply.
            if (!written) throw IoError("Cloud load was not stored.");
        }
        RequireCloudOperationOwner();
        CloudLoadRecovery::Complete(cloudOperationOwner);
        savedPlayTime = CloudSnapshotSafety::ReadInt(snapshot, "PlayTime", true);
        serverPlayTimeIsShort = false;
        existCloudData = true;
        cloudVersionLoadOk = true;

        RequireCloudOperationOwner();
        finished = true;
        CloudStartupNeedsAttention = false;
        UpdateCloudSaveAvailabilityStatus();
        CloudPopup("SuccessLoad");
        rt::Log::info("[CloudSave] Cloud copy loaded");
    } catch (const std::exception& e) {
        failure = TypeName(e);
        rt::Log::warning("[CloudSave] Load failed: " + *failure);
    }

    // The failure path and the final step. The marker's flag is the program's, the rest the
    // component's: a component destroyed meanwhile (a scene reload) is left alone.
    const bool markerPending = CloudLoadRecovery::Pending();
    if (failure && markerPending)
        SaveDataIntegrityGuard::ReportFailure("CloudApply", "Cloud:Load", SaveDataLoadIssue::ValidationFailed,
                                              "Interrupted cloud apply; retry with the same account", -1, 0);
    CloudLoadRecovery::Loading = false;
    if (!self.get()) co_return;
    if (failure) {
        SetCloudSaveBlockedStatus("cloud_check_load");
        CloudPopup("FailLoad");
    }
    std::string reason;
    // A load can run to its end and still count as failed, when the marker is pending or the guard
    // blocks cloud saves for some other reason. Both are asked again here instead of trusting
    // finished alone.
    const bool failed = !finished || markerPending || SaveDataIntegrityGuard::ShouldBlockCloudSave(reason);
    loadResults.reset();
    DropMultiElement();
    cloudOperationOwner.clear();
    cloudPayloadSnapshot.clear();
    // Lowered before the panel is told the outcome, because LoadDatas and RetryCloudLoadRecovery
    // both refuse while this flag is set.
    dataSavingOrLoading = false;
    localSaveRecoveryStarted = false;
    loadType = 0;

    // The order of the branches decides the outcome. A failure during play that changed nothing
    // goes back to the game; any other failure with a start panel blocks it; a finished load opens
    // the game once readiness is complete. What remains is a failure without a panel: time runs on
    // only if no marker is pending, so the game stays at time scale 0 over a half-applied copy.
    PauseAndTouchStartUI* start = Panel();
    if (localWasReady && !finished && !applyStarted &&
        TryRestoreLocalReadinessAfterFailedLoad(sessionOwnerBeforeLoad, localOwnerBeforeLoad)) {
        if (start && start->panelOn)
            start->LoadOkSetting();
        else
            rt::Time::setTimeScale(previousTimeScale);
    } else if (failed && start) {
        CloudStartupNeedsAttention = true;
        start->SetSaveRecoveryBlocked("Cloud load is incomplete or failed validation", "recovery_blocked");
    } else if (finished) {
        if (TryCompleteCloudStartupDataReadiness()) {
            if (start && (wasStartLoad || start->panelOn))
                start->LoadOkSetting();
            else
                rt::Time::setTimeScale(previousTimeScale);
        }
    } else if (!CloudLoadRecovery::Pending()) {
        rt::Time::setTimeScale(previousTimeScale);
    }
}

// Makes the components that hold progress read it again from the store LoadPlayDatas has just
// written. A component that is not in the scene is skipped, and each refreshed one is named in
// cloudLoadRefreshes in the order it ran.
void NimbusCloudSaveData::RefreshOwnersAfterCloudLoad() {
    std::vector<std::string>& done = cloudLoadRefreshes;
    if (auto* inventory = getComponent<InventoryManager>()) {
        inventory->SetPlusSlotLvWithPP();
        done.emplace_back("InventoryManager");
    }
    if (rt::GameObject* player = scene().find("Player")) {
        if (auto* info = player->getComponent<PlayerInfo>()) {
            info->SetInfoWithCloud();
            done.emplace_back("PlayerInfo");
        }
        if (auto* body = player->getComponent<CharController>()) {
            body->SetModelNum();
            body->ResetModel();
            done.emplace_back("CharController");
        }
    }
    if (auto* equipment = getComponent<EquipmentManager>()) {
        equipment->ResetAdvancedOptions();
        done.emplace_back("EquipmentManager");
    }
    if (auto* environment = getComponent<EnvironmentSet>()) {
        environment->SetInfoWithCloud();
        done.emplace_back("EnvironmentSet");
    }
    if (auto* skills = getComponent<CharSkillManager>()) {
        skills->SetInfoWithCloud();
        done.emplace_back("CharSkillManager");
    }
    if (auto* storage = getComponent<StorageManager>()) {
        // Runs before LoadItemDatas fills the pages, so the storage already has the cloud's page
        // numbers when its items arrive.
        storage->SetStorageNumbers();
        done.emplace_back("StorageManager");
    }
    if (auto* quests = getComponent<QuestManager>()) {
        quests->SetInfoWithCloud();
        quests->AllQuestSet();
        done.emplace_back("QuestManager");
    }
    if (auto* artifacts = getComponent<ArtifactManager>()) {
        artifacts->SetInfoWithCloud();
        done.emplace_back("ArtifactManager");
    }
    if (auto* pets = getComponent<PetManager>()) {
        pets->SetInfoWithCloud();
        done.emplace_back("PetManager");
    }
    if (TitleManager* titles = TitleManager::Instance()) {
        titles->RefreshAfterCloudLoad();
        done.emplace_back("TitleManager");
    }
}

// Hands the item payloads to their containers. All three containers are required up front, so a
// missing one stops the method before any of them has been filled.
void NimbusCloudSaveData::LoadItemDatas() {
    auto* inventory = getComponent<InventoryManager>();
    auto* equipment = getComponent<EquipmentManager>();
    auto* storage = getComponent<StorageManager>();
    if (!inventory || !equipment || !storage)
        throw InvalidOperationError("The item containers are not available for the cloud load.");
    std::string playTime;
    // CaptureAccountSnapshot puts "PlayTime" and all the item payloads into the same copy. A copy
    // with "PlayTime" but no "InventoryItems" has therefore lost something and is reported, while
    // one without "PlayTime" raises no report here.
    const bool hasPlayTime = TryGetCloudJsonString("PlayTime", playTime);
    std::string text;
    if (TryGetCloudJsonString("InventoryItems", text) && !text.empty())
        inventory->LoadInventoryWithNimbusCloud(text);
    else if (hasPlayTime)
        SaveDataIntegrityGuard::ReportFailure("Inventory", "Cloud:InventoryItems", SaveDataLoadIssue::NullOrEmptyData,
                                              "Cloud InventoryItems key missing while PlayTime exists", 0, 0);
    if (TryGetCloudJsonString("EquipmentItems", text) && !text.empty())
        equipment->LoadEquipmentWithCloud(text);
    else if (hasPlayTime)
        SaveDataIntegrityGuard::ReportFailure("Equipment", "Cloud:EquipmentItems", SaveDataLoadIssue::NullOrEmptyData,
                                              "Cloud EquipmentItems key missing while PlayTime exists", 0, 0);
    if (TryGetCloudJsonString("StorageItems", text) && !text.empty())
        storage->LoadStorageWithNimbusCloud(text, 0);
    else if (hasPlayTime)
        SaveDataIntegrityGuard::ReportFailure("Storage0", "Cloud:StorageItems", SaveDataLoadIssue::NullOrEmptyData,
                                              "Cloud StorageItems key missing while PlayTime exists", 0, 0);
    // Starts at 1 because page 0 is handled above, where its absence is reported. If the cloud
    // lacks page 1, the empty list is loaded over it; skipping the page would leave the device's
    // old items beside the cloud's.
    for (int page = 1; page < CloudRecords::kStoragePageCount; ++page) {
        // A page the cloud does not hold is emptied: the cloud copy is the whole of the progress.
        if (!TryGetCloudJsonString(CloudRecords::StorageItemsKey(page), text) || text.empty())
            text = R"({"storageItemInfos":[]})";
        storage->LoadStorageWithNimbusCloud(text, page);
    }
}

void NimbusCloudSaveData::RefreshRuntimeAfterCloudLoad() {
    // Called only after the guard has passed the applied copy, so a refused one does not change
    // the stage.
    if (auto* stages = getComponent<StageManager>()) {
        stages->ChangeStageInfoWithCloud(false);
        cloudLoadRefreshes.emplace_back("StageManager");
    }
}

// ---------------------------------------------------------------------------------------------
// Signature and recovery candidates

bool NimbusCloudSaveData::VerifyCloudSignatureBeforeApply(std::string& failReason) const {
    // There are three outcomes. A signature that is present must verify; a missing one is refused
    // if this device has verified a signed copy before; otherwise an unsigned copy passes.
    failReason.clear();
    std::string signature;
    if (TryGetCloudJsonString(CloudSaveSignature::Key, signature) && !signature.empty()) {
        std::vector<std::string> present;
        std::string ignored;
        for (std::string& key : GetCloudPayloadKeyUniverse())
            if (TryGetCloudJsonString(key, ignored)) present.push_back(std::move(key));
        // No value stands for an absent key, which keeps it distinct from a key whose text is
        // empty.
        const CloudSaveSignature::ValueGetter values = [this](const std::string& key) -> std::optional<std::string> {
            std::string text;
            if (!TryGetCloudJsonString(key, text)) return std::nullopt;
            return text;
        };
        if (!CloudSaveSignature::Verify(signature, &present, values, failReason)) return false;
        SaveDataIntegrityGuard::ClearScope("CloudJson:SaveDataSig");
        // Set only after a successful verification, so a damaged signature does not change how
        // later unsigned copies are judged.
        rt::SecurePrefs::setBool(SignatureSeenKey, true);
        return true;
    }
    if (rt::SecurePrefs::getBool(SignatureSeenKey, false)) {
        failReason = "cloud signature missing but signed data existed before (possible downgrade/tamper)";
        return false;
    }
    return true;
}

bool NimbusCloudSaveData::ValidateRecoveryPayloads(const CloudTextMap& snapshot) {
    // Puts the backup in place of the loaded copy for one run of the load's own checks. The guard
    // object takes it out again on return and on an exception alike, so no later check judges the
    // backup by mistake.
    cloudRecoverySnapshot.emplace(snapshot);
    struct Clear {
        NimbusCloudSaveData& cloud;
        ~Clear() { cloud.cloudRecoverySnapshot.reset(); }
    } clear{*this};
    return ValidateCloudPayloadsBeforeApply();
}

void NimbusCloudSaveData::RememberSnapshotLocks(const std::optional<rt::cloud::CloudItems>& items) {
    cloudProtectionAllSnapshot = CloudValues(items);
    // Values and write locks are replaced together from one read, and clearing first drops the
    // locks of keys the cloud no longer holds.
    cloudProtectionWriteLocks.clear();
    for (const auto& [key, item] : *items) cloudProtectionWriteLocks[key] = item.writeLock;
}

rt::Task<> NimbusCloudSaveData::ReloadRecoverySnapshot() {
    rt::Ref<NimbusCloudSaveData> self(this);
    RequireCloudOperationOwner();
    // Unlike RetrieveEverything, a refusal by the store is not caught here: the recovery cannot go
    // on without knowing the cloud's present state, so the error ends the run.
    rt::cloud::CloudItems items = co_await CloudServices::Data().LoadAll();
    if (!self.get()) NoLongerActive();
    loadResults = std::make_shared<const rt::cloud::CloudItems>(std::move(items));
    RequireCloudOperationOwner();
    RememberSnapshotLocks(Items(loadResults));
}

bool NimbusCloudSaveData::IsCloudSnapshotLoadable(const CloudTextMap& snapshot) {
    // Turns the exceptions of Validate into an answer, because a damaged copy is an expected case
    // that leads on to the backups. Errors of other types still end the load.
    try {
        CloudSnapshotSafety::Validate(snapshot, kSupportedVersion, 0, true, kStorageCount);
        return true;
    } catch (const InvalidOperationError&) {
        return false;
    } catch (const rt::JsonError&) {
        return false;
    }
}

// Leaves a loadable copy in loadResults or throws. It first settles unfinished writes, then
// restores a verified backup if the copy is still damaged. Each cloud write is followed by a new
// read, so the steps after it judge what the cloud really holds.
rt::Task<> NimbusCloudSaveData::PrepareCloudLoadRecovery(bool recovering) {
    rt::Ref<NimbusCloudSaveData> self(this);
    const auto requireOwner = [&self] {
        if (!self.get()) NoLongerActive();
        self->RequireCloudOperationOwner();
    };
    // 1-3. The read, the device's owner and the format version.
    RememberSnapshotLocks(Items(loadResults));
    const std::string localOwner = rt::SecurePrefs::getString(OwnerKey);
    if (!localOwner.empty() && localOwner != cloudOperationOwner && !IsGuestProgressForAnotherAccount())
        throw InvalidOperationError("Local progress belongs to another cloud account.");
    // Checked before any repair, so that this app does not write over a copy in a newer format.
    // The supported version itself passes and one above it is refused; a number that cannot be
    // read is left to the later checks.
    if (const auto version = cloudProtectionAllSnapshot.find("VersionNum"); version != cloudProtectionAllSnapshot.end()) {
        int number = 0;
        if (CloudSnapshotSafety::TryReadNonNegativeInt(cloudProtectionAllSnapshot, "VersionNum", number) &&
            number > kSupportedVersion)
            throw InvalidOperationError("A newer app is required for this cloud save.");
    }

    // 4-5. This device's interrupted write, then a whole write left uncommitted.
    if (ReadPendingCloudWrite()) {
        // A write that cannot be reconciled is not the end: the cloud is read again and judged as
        // it stands, and a backup may still serve. Only these two kinds of error are passed over.
        try {
            co_await ReconcilePendingCloudWrite(cloudProtectionAllSnapshot);
        } catch (const InvalidOperationError&) {
        } catch (const rt::JsonError&) {
        }
        requireOwner();
        co_await ReloadRecoverySnapshot();
        requireOwner();
    }
    const bool committed = co_await CompleteIntactCloudWrite(cloudProtectionAllSnapshot);
    requireOwner();
    if (committed) {
        co_await ReloadRecoverySnapshot();
        requireOwner();
    }

    // 6. A loadable copy needs no recovery.
    if (IsCloudSnapshotLoadable(cloudProtectionAllSnapshot)) co_return;

    // 7-10. The newest verified backup, checked as a load would check it.
    const CloudTextMap observed(cloudProtectionAllSnapshot);
    const std::optional<CloudSnapshotRecovery::Candidate> candidate = CloudSnapshotRecovery::SelectBackup(
        observed, cloudOperationOwner, GetCloudPayloadKeyUniverse(), kSupportedVersion, kStorageCount);
    if (!candidate) throw InvalidOperationError("No verified cloud recovery backup is available.");
    if (!ValidateRecoveryPayloads(candidate->Snapshot))
        throw InvalidOperationError("Recovery backup cannot be applied by this version.");
    // Here the backup is the result and the device's progress the baseline, so an undamaged device
    // is not set back by an older backup.
    if (!recovering) CloudSnapshotSafety::RejectProgressRegression(candidate->Snapshot, CaptureAccountSnapshot());
    DropMultiElement();
    co_await PreserveBeforeCloudLoadAsync(recovering);
    requireOwner();

    // 11-12. The player's yes, and the cloud unchanged while they were asked.
    const bool yes = co_await AccountActionsUI::ConfirmCloudRecoveryAsync(candidate->Level, candidate->SavedAtUtc);
    requireOwner();
    if (!yes) throw OperationCanceledError("Cloud recovery was not confirmed.");
    co_await ReloadRecoverySnapshot();
    requireOwner();
    CloudSnapshotRecovery::RequireUnchanged(observed, cloudProtectionAllSnapshot, candidate->BackupKey);
    CloudSnapshotSafety::Validate(candidate->Snapshot, kSupportedVersion, 0, true, kStorageCount);

    // 13-15. The cloud's current data kept in the first free history slot, and read back.
    std::string slot;
    // Takes the lowest free number of 0 to 2: with slot 0 in use, n = 1 fills slot and the loop
    // ends. An occupied slot is not overwritten, so data kept by an earlier restore survives.
    for (int n = 0; n < 3 && slot.empty(); ++n) {
        const std::string key = CloudSaveBackupUtility::RecoveryPreviousPrefix + std::to_string(n);
        if (cloudProtectionAllSnapshot.find(key) == cloudProtectionAllSnapshot.end()) slot = key;
    }
    // The three slots are never freed by the game: a fourth restore of one cloud copy needs support.
    if (slot.empty()) throw InvalidOperationError("Cloud recovery history is full. Contact support.");
    const std::string preserved = CloudSaveBackupUtility::BuildBackupPayload(
        CloudSaveBackupUtility::ExtractMainData(cloudProtectionAllSnapshot), "recovery_previous", "cloud",
        CloudSaveBackupUtility::GetCloudRevision(cloudProtectionAllSnapshot), "Explicit verified backup recovery");
    RequireLinkedCloudWriteOwner(false);
    const std::map<std::string, rt::Json> keep = {{slot, rt::Json(preserved)}};
    const std::map<std::string, std::string> answer = co_await CloudServices::Data().SavePlain(keep);
    requireOwner();
    // An acknowledged key alone is not enough. The text is also read back and compared in full,
    // because the next step replaces the cloud's only other copy of this data.
    if (!answer.contains(slot)) throw InvalidOperationError("Recovery preservation was not acknowledged.");
    co_await ReloadRecoverySnapshot();
    requireOwner();
    if (const auto kept = cloudProtectionAllSnapshot.find(slot);
        kept == cloudProtectionAllSnapshot.end() || kept->second != preserved)
        throw InvalidOperationError("Recovery preservation verification failed.");
    CloudSnapshotRecovery::RequireUnchanged(observed, cloudProtectionAllSnapshot, candidate->BackupKey);

    // 16-17. The restored copy under a revision never used before, signed and written as a save is.
    CloudTextMap data = CloudSaveBackupUtility::ExtractMainData(candidate->Snapshot);
    // The backup's transaction record belongs to the write that once produced it; a new one is
    // created below for this write.
    data.erase(CloudWriteTransaction::Key);
    // With revision 41 in the cloud, 38 in the backup and 43 last known to this device, the
    // highest is 43 and the copy goes out as 44. Keeping 38 would make the restored copy look
    // older than what it replaces. At INT_MAX adding one would overflow, so the restore stops
    // there.
    const int highest = std::max({CloudSaveBackupUtility::GetCloudRevision(cloudProtectionAllSnapshot),
                                  CloudSaveBackupUtility::GetCloudRevision(data), rt::SecurePrefs::getInt(RevisionKey, 0)});
    if (highest == INT_MAX) throw std::overflow_error("Arithmetic operation resulted in an overflow.");
    const int revision = highest + 1;
    data["SaveRevision"] = std::to_string(revision);
    data[CloudSaveBackupUtility::SaveMetaKey] = CloudSaveBackupUtility::BuildSaveMetaJson(
        revision, "Verified backup recovery", "", std::to_string(CloudSaveBackupUtility::GetCloudRevision(candidate->Snapshot)),
        SaveDataIntegrityGuard::BuildSummary());
    rt::Json payload = rt::Json::object();
    for (const auto& [key, value] : data) payload[key] = CloudRecords::TypedValue(value);
    // Signed after the revision and the save meta are in place, since a later change would not be
    // covered. The expected texts are taken from the signed payload, so they include the
    // signature.
    CloudSaveSignature::Attach(payload);
    const CloudTextMap expected = AccountExitSafety::SnapshotValues(payload);
    const CloudWriteTransaction::Record transaction = CloudWriteTransaction::Create(cloudOperationOwner, expected);
    // Kept on the device before the write starts. If the game stops halfway, the next load finds
    // it through ReadPendingCloudWrite and tries to settle it first.
    PreservePendingCloudWrite(expected, transaction);
    co_await WriteCloudTransaction(expected, transaction, false);
    requireOwner();

    // 18. The restored copy as the cloud now holds it.
    co_await ReloadRecoverySnapshot();
    requireOwner();
    CloudSnapshotRecovery::RequireVerified(cloudProtectionAllSnapshot, cloudOperationOwner, GetCloudPayloadKeyUniverse(),
                                           kSupportedVersion, kStorageCount, false);
    rt::Log::info("[CloudSave] Cloud copy restored from " + candidate->BackupKey + " as revision " +
                  std::to_string(revision));
}

// ---------------------------------------------------------------------------------------------
// The start panel's recoveries

void NimbusCloudSaveData::RetryCloudLoadRecovery() {
    if (CloudStartupBusy() || dataSavingOrLoading || CloudLoadRecovery::Loading || AccountTransitionBusy ||
        AccountLocalReset::Pending)
        return;
    InvalidateCloudStartupReadiness();
    // Raised here and not in the run, so a second press of Retry is refused at once and saves stay
    // out while the services are starting.
    dataSavingOrLoading = true;
    if (PauseAndTouchStartUI* panel = Panel()) panel->SetSaveRecoveryLoading();
    retryRun_ = RetryCloudLoadRecoveryRun();
}

rt::Task<> NimbusCloudSaveData::RetryCloudLoadRecoveryRun() {
    rt::Ref<NimbusCloudSaveData> self(this);
    bool ready = false;
    try {
        const bool initialised = co_await InitializeNimbusServices();
        if (!self.get()) co_return;
        if (!initialised) throw InvalidOperationError("Cloud services are unavailable.");
        rt::cloud::AuthService& auth = CloudServices::Auth();
        if (!auth.IsAuthorized()) {
            // A session that is signed in but no longer authorized is closed first, with false so
            // that its stored token is kept. The anonymous sign-in then resumes the same player
            // from that token; without one it would create a new account, which is why a missing
            // token is an error here.
            if (auth.IsSignedIn()) auth.SignOut(false);
            if (!auth.SessionTokenExists()) throw InvalidOperationError("Sign in to the original account to recover.");
            co_await auth.SignInAnonymously();
        }
        if (!self.get()) co_return;
        RequireStartupOwner(CaptureCloudOwner());
        co_await CheckLinkedIdentityProviders();
        if (!self.get()) co_return;
        ready = HasLinkedCloudSession();
        if (ready) {
            co_await ReadCloudStartupState();
            if (!self.get()) co_return;
        }
    } catch (const std::exception& e) {
        ready = false;
        rt::Log::warning("[CloudSave] Recovery retry failed: " + TypeName(e));
    }
    if (!self.get()) co_return;
    // Lowered before StartResolve, because a load that follows from it would be refused while the
    // flag is set.
    dataSavingOrLoading = false;
    if (ready)
        StartResolve();
    else
        BlockCloudStartup("cloud_original_account");
}

// True means a recovery is running and the gate should wait for it. False covers both a device
// without an integrity issue and one whose recovery cannot start now, so the caller has to tell
// these apart itself.
bool NimbusCloudSaveData::TryStartLocalSaveRecoveryFromCloud() {
    std::string reason;
    if (!HasLocalSaveIntegrityIssue(reason)) return false;
    // The gate may ask again while the load runs; it gets the same answer and no second load is
    // started.
    if (localSaveRecoveryStarted) return true;
    if (!CloudServices::InternetReachable() || !HasLinkedCloudSession() || !cloudVersionLoadOk || !existCloudData)
        return false;
    // A load that would be refused at its start (an account change, a reset, another save or load)
    // would never end the recovery: the gate shows the blocked panel instead of waiting for it.
    if (AccountTransitionBusy || AccountLocalReset::Pending || dataSavingOrLoading || CloudLoadRecovery::Loading)
        return false;
    if (PauseAndTouchStartUI* panel = Panel()) panel->SetSaveRecoveryLoading();
    Toast(RuntimeUiText::Get("recovery_cloud_try"), 2);
    // Both are set before LoadDatas, because the run reads loadType at its start and its early
    // exits clear the two of them. Set afterwards, they could outlast a load that had already
    // ended.
    localSaveRecoveryStarted = true;
    loadType = 1;
    LoadDatas();
    return true;
}

}  // namespace game
