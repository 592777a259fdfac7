/*
 * Decides, when the game starts, whether play may go on with the device's progress, needs a cloud
 * load, or must wait for the player. CreationChain probes the services, signs in and reads the
 * cloud header into the startupCloud fields; ContinueCloudStartup and ResolveCloudStartup then
 * turn those findings into a local start, a load prompt or a block. The coroutines hold a Ref to
 * the component and test it after their waits, since it can be destroyed meanwhile, and they check
 * the account again because the session can change too. The rest keeps a verified copy of the
 * progress before a load replaces it, and words the line that tells why cloud saving is blocked.
 */
#include "save/nimbus_cloud_save_data.h"

#include <charconv>
#include <exception>
#include <set>
#include <thread>
#include <typeinfo>

#include "common/invalid_operation_error.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "hud/pause_and_touch_start_ui.h"
#include "hud/runtime_ui_text.h"
#include "platform/cloud/cloud_items.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/background_work.h"
#include "platform/core/main_thread_queue.h"
#include "platform/data/json.h"
#include "platform/data/secure_prefs.h"
#include "save/account_actions_ui.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/cloud_snapshot_safety.h"
#include "save/cloud_ui.h"
#include "save/nimbus_cloud_save_support.h"
#include "save/save_data_integrity_guard.h"
#include "save/secure_save_file.h"
#include "settings/environment_set.h"

namespace game {

namespace {

using rt::cloud::CloudServices;

// Integrity records whose scope starts with this concern cloud data, so HasLocalSaveIntegrityIssue
// passes over them.
constexpr std::string_view kCloudJsonScopePrefix = "CloudJson:";
// The four keys of the cloud header.
const std::set<std::string> kHeaderKeys = {"PlayTime", "VersionNum", "PlayerInfoDatas", "PlayerInfoNewDatas"};

// A whole 32-bit integer of at least 0 (digits only), else nothing.
std::optional<int> NonNegativeInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Trailing characters leave `ptr` short of the end and a number beyond the int range sets
    // `ec`: "120" gives 120, while "120s", "2147483648" and "-5" give nothing.
    if (text.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

// The start-up's findings about the services themselves, not about the save.
bool IsConnectionStatus(std::string_view key) {
    // SetCloudSaveBlockedStatus shows these three even without a linked session and remembers the
    // latest of them.
    return key == "cloud_offline" || key == "cloud_service_failed" || key == "cloud_init_failed";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

void NimbusCloudSaveData::start() {
    // Before the first frame, so that every owner has loaded its files (and reported a restore
    // from a local backup) by the time the chain ends.
    creation_ = CreationChain();
}

void NimbusCloudSaveData::onDestroy() {
    // A provider attempt in flight ends first: its waiting flow wakes up, sees the component
    // going and stops.
    CancelNativeAuthenticationOnDestroy();
    // The tasks run on by themselves and see through their references that this is gone.
    creation_ = {};
    guestSignIn_ = {};
    providerSignIn_ = {};
    startupRun_ = {};
    saveRun_ = {};
    transitionRun_ = {};
    deleteDataRun_ = {};
    loadRun_ = {};
    retryRun_ = {};
}

// Order matters here: the sign-in needs initialised services, and the cloud header can only be
// read for a linked session. Whatever the services answer, the chain still reaches CreationDone,
// because ContinueCloudStartup does nothing before that and an offline player would otherwise be
// stuck.
rt::Task<> NimbusCloudSaveData::CreationChain() {
    rt::Ref<NimbusCloudSaveData> self(this);
    CreationDone = false;
    InvalidateCloudStartupReadiness();
    if (AccountLocalReset::Pending) {
        // A committed local reset must complete first: creation never ends and play stays shut.
        rt::Log::warning("[CloudSave] Start-up waits: an account reset is pending");
        co_return;
    }
    cloudUI = getComponent<CloudUI>();
    messagePopupUI = getComponent<MessagePopupUI>();

    const bool reachable = co_await CloudServices::CheckReachable();
    if (!self.get()) co_return;
    if (!reachable) {
        SetCloudSaveBlockedStatus("cloud_offline");
    } else {
        bool failed = false;
        try {
            // A plain false is not a failure: the three sign-in and read steps are skipped and no
            // failure status is set here.
            const bool initialised = co_await InitializeNimbusServices();
            if (!self.get()) co_return;
            if (initialised) {
                co_await SignInCashedUserAsync();
                if (!self.get()) co_return;
                co_await CheckLinkedIdentityProviders();
                if (!self.get()) co_return;
                co_await ReadCloudStartupState();
                if (!self.get()) co_return;
            }
        } catch (const std::exception& e) {
            // Only a local is set in the handler; the members are touched after the Ref has been
            // tested, as the exception may arrive when the component is already gone.
            failed = true;
            rt::Log::warning("[CloudSave] Start-up service step failed: " + TypeName(e));
        }
        if (!self.get()) co_return;
        if (failed) {
            // Clearing the link flags also keeps the message visible: the availability update at
            // the end finds no linked session, goes to ClearCloudSaveBlockedStatus, and that shows
            // the remembered connection key again instead of an empty line.
            getPlayerInfoOk = appleLinkedOn = playGamesLinkedOn = nimbusLinkedOn = false;
            SetCloudSaveBlockedStatus("cloud_service_failed");
        }
    }
    CreationDone = true;
    if (!SaveDataIntegrityGuard::ConsumeLastRecoveryMessage().empty()) Toast(RuntimeUiText::Get("recovery_local_done"), 1);
    UpdateCloudSaveAvailabilityStatus();
}

// Results of an earlier read are wiped first, so an early return leaves the state Unknown, which
// ResolveCloudStartup treats as a block and not as an empty account. The three end states are kept
// apart on purpose: Empty can let local progress be handed to the account, Failed never does.
rt::Task<> NimbusCloudSaveData::ReadCloudStartupState() {
    rt::Ref<NimbusCloudSaveData> self(this);
    startupCloudOwner.clear();
    startupCloudState = StartupCloudState::Unknown;
    startupCloudProgress.reset();
    existCloudData = false;
    savedPlayTime = 0;
    cloudVersionLoadOk = false;
    serverPlayTimeIsShort = false;
    if (!HasLinkedCloudSession()) co_return;

    std::optional<std::string> failure;
    try {
        const std::string owner = CaptureCloudOwner();
        RequireStartupOwner(owner);
        rt::cloud::CloudItems items = co_await CloudServices::Data().LoadKeys(kHeaderKeys);
        if (!self.get()) co_return;
        // The player may have switched accounts during the load; data fetched for one owner must
        // not be filed under another, so a mismatch throws and ends as Failed.
        RequireStartupOwner(owner);
        if (!items.contains("PlayTime")) {
            // No play time in the header: the whole account tells whether it holds anything.
            items = co_await CloudServices::Data().LoadAll();
            if (!self.get()) co_return;
            RequireStartupOwner(owner);
        }
        const CloudTextMap values = CloudValues(items);
        int version = 0;
        // A missing or unreadable version counts as 0 and passes; 3 or higher clears
        // cloudVersionLoadOk, and ResolveCloudStartup then blocks before comparing any progress.
        cloudVersionNum = CloudSnapshotSafety::TryReadNonNegativeInt(values, "VersionNum", version) ? version : 0;
        cloudVersionLoadOk = cloudVersionNum < 3;
        int playTime = 0;
        if (const auto it = values.find("PlayTime"); it != values.end()) {
            // Stricter than the version: a play time that is present but malformed fails the whole
            // check, because taking it as 0 would make the cloud look older than it is. A missing
            // one does count as 0.
            const std::optional<int> parsed = NonNegativeInt(it->second);
            if (!parsed) throw InvalidOperationError("Invalid cloud play time.");
            playTime = *parsed;
        }
        savedPlayTime = playTime;
        // The owner is recorded only after the parsing has succeeded, so it stays empty after a
        // failed read, and RequireStartupOwner refuses an empty owner.
        startupCloudOwner = owner;
        existCloudData = !values.empty();
        startupCloudState = values.empty() ? StartupCloudState::Empty : StartupCloudState::Present;
        // With 500 in the cloud and 800 stored on the device this is true, and
        // UpdateCloudSaveAvailabilityStatus then does not report the cloud as newer. An empty
        // cloud does not count as short.
        serverPlayTimeIsShort = !values.empty() && savedPlayTime < rt::SecurePrefs::getInt("PlayTime", 0);
        startupCloudProgress.emplace(values);
    } catch (const std::exception& e) {
        failure = TypeName(e);
    }
    if (!self.get() || !failure) co_return;
    // Has to be cleared again: the version may already have been accepted when a bad play time
    // threw.
    cloudVersionLoadOk = false;
    startupCloudState = StartupCloudState::Failed;
    rt::Log::warning("[CloudSave] Startup check failed: " + *failure);
}

// ---------------------------------------------------------------------------------------------
// The start-up decision

PauseAndTouchStartUI* NimbusCloudSaveData::Panel() const { return getComponent<PauseAndTouchStartUI>(); }

// Play is open only while all of these hold at once, so a new operation that changes the save
// needs its own flag in this list. The delete marker is read from the stored preferences, so it
// still shuts play after a restart.
bool NimbusCloudSaveData::CanEnterGameplay() const {
    return CreationDone && cloudStartupDataReady && !CloudStartupNeedsAttention && !startupCheckBusy &&
           !providerAuthenticationBusy && !nativeProviderPending && !dataSavingOrLoading && !CloudLoadRecovery::Loading &&
           !AccountTransitionBusy && !AccountLocalReset::Pending && !rt::SecurePrefs::getBool(DeletePendingKey, false) &&
           !CloudLoadRecovery::Pending();
}

void NimbusCloudSaveData::ContinueCloudStartup() {
    if (!CreationDone || CloudStartupBusy() || dataSavingOrLoading || CloudLoadRecovery::Loading) return;
    rt::cloud::AuthService& auth = CloudServices::Auth();
    // Tested before the internet check: an interrupted load has left the device with half-applied
    // data, which must not be passed off as local progress just because the network is down.
    if (CloudLoadRecovery::Pending()) {
        StartResolve();
    } else if (!CloudServices::InternetReachable()) {
        rt::Log::info("[CloudSave] Start-up without internet: continuing with local data");
        CompleteCloudStartupWithLocalData();
    } else if (HasLinkedCloudSession()) {
        StartResolve();
    } else if (getPlayerInfoOk) {
        // Signed in without a linked provider there is no cloud copy to weigh against, so the
        // device's data stands.
        CompleteCloudStartupWithLocalData();
    } else if (!auth.IsSignedIn() && (!rt::SecurePrefs::getString(OwnerKey).empty() ||
                                      (AccountLocalReset::CloudServicesInitialized && auth.SessionTokenExists()))) {
        // The device remembers an owner, or a session token is left, but nobody is signed in.
        // Starting a fresh sign-in here could attach that owner's progress to another account, so
        // the player is asked for the original one.
        BlockCloudStartup("cloud_original_account");
    } else {
        if (PauseAndTouchStartUI* panel = Panel()) panel->SignFailedResetStartButtons();
    }
}

void NimbusCloudSaveData::StartResolve() { startupRun_ = ResolveCloudStartup(); }

// Works out one outcome inside the try block and acts on it only at the end, once the busy flag is
// down. The outcome starts as Block, so a branch that sets nothing but a key still keeps play
// shut.
rt::Task<> NimbusCloudSaveData::ResolveCloudStartup() {
    rt::Ref<NimbusCloudSaveData> self(this);
    if (startupCheckBusy || dataSavingOrLoading || CloudLoadRecovery::Loading) co_return;
    startupCheckBusy = true;
    std::optional<std::string> failure;
    // Where the rule ended: a block key, the cloud load, or the local data.
    enum class Outcome { Block, Load, Local } outcome = Outcome::Block;
    std::string blockKey = "cloud_startup_failed";
    try {
        if (!HasLinkedCloudSession() || startupCloudState == StartupCloudState::Unknown ||
            startupCloudState == StartupCloudState::Failed) {
            blockKey = "cloud_startup_failed";
        } else {
            RequireStartupOwner(startupCloudOwner);
            const bool marker = CloudLoadRecovery::Pending();
            const bool damaged = SaveDataIntegrityGuard::HasDamagedLocalData();
            // Comes before the Present and Empty cases, so data with a refused version is neither
            // loaded nor used in a comparison.
            if (!cloudVersionLoadOk) {
                blockKey = "cloud_check_version";
            } else if (startupCloudState == StartupCloudState::Present) {
                CloudStartupNeedsAttention = false;
                // Any one reason is enough for a load. An unfinished load or damaged local data
                // wins even when the device has more progress, since that progress cannot be
                // relied on; the progress comparison decides only when the device's data is intact
                // and not a guest's from another account.
                const bool load = marker || damaged || IsGuestProgressForAnotherAccount() ||
                                  CloudSnapshotSafety::CloudHasNewerProgress(startupCloudProgress.value_or(CloudTextMap{}),
                                                                             CaptureDeviceProgress());
                outcome = load ? Outcome::Load : Outcome::Local;
            } else if (marker || damaged) {
                // The account is empty, so there is nothing in the cloud to repair the device
                // from.
                blockKey = "recovery_blocked";
            } else if (!IsGuestProgressForAnotherAccount()) {
                CloudStartupNeedsAttention = false;
                outcome = Outcome::Local;
            } else {
                // Copied to a local because the member can be rewritten by another status read
                // while the player is answering.
                const std::string owner = startupCloudOwner;
                const bool yes = co_await AccountActionsUI::ConfirmGuestToEmptyAccountAsync();
                if (!self.get()) co_return;
                // A cloud load may have begun (or been left half-applied) while the player was
                // asked: the guest's progress is then no longer the device's to hand over.
                const auto loadBegan = [this] {
                    return dataSavingOrLoading || CloudLoadRecovery::Loading || CloudLoadRecovery::Pending();
                };
                if (loadBegan()) {
                    blockKey = "recovery_blocked";
                } else if (!yes) {
                    blockKey = "cloud_empty_account";
                } else {
                    RequireStartupOwner(owner);
                    // The header read at start-up may be old by now, so the whole account is read
                    // again before it is treated as empty.
                    const rt::cloud::CloudItems all = co_await CloudServices::Data().LoadAll();
                    if (!self.get()) co_return;
                    RequireStartupOwner(owner);
                    if (loadBegan()) {
                        blockKey = "recovery_blocked";
                    } else if (!all.empty()) {
                        blockKey = "cloud_startup_failed";  // another device wrote meanwhile
                    } else {
                        // The copy first: the owner keys are written only once it is verified.
                        co_await PreserveBeforeCloudLoadAsync(false);
                        if (!self.get()) co_return;
                        RequireStartupOwner(owner);
                        if (loadBegan()) {
                            blockKey = "recovery_blocked";
                        } else {
                            // These writes hand the guest's progress to the signed-in account.
                            // Once the guest key is gone, IsGuestProgressForAnotherAccount answers
                            // false and the owner key matches, so the next start takes the plain
                            // local path. If the keep-copy throws, none of the keys has changed
                            // and the progress still belongs to the guest.
                            rt::SecurePrefs::setString(OwnerKey, owner);
                            rt::SecurePrefs::setInt(RevisionKey, 0);
                            rt::SecurePrefs::deleteKey(GuestProgressOwnerKey);
                            rt::SecurePrefs::save();
                            CloudStartupNeedsAttention = false;
                            outcome = Outcome::Local;
                        }
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        failure = TypeName(e);
    }
    if (!self.get()) co_return;
    // Cleared before the outcome is carried out, since CanEnterGameplay refuses while it is set;
    // both the failure path and the normal one pass here.
    startupCheckBusy = false;
    if (failure) {
        rt::Log::warning("[CloudSave] Startup stopped: " + *failure);
        BlockCloudStartup("cloud_original_account");
        co_return;
    }
    switch (outcome) {
        case Outcome::Block:
            BlockCloudStartup(blockKey);
            break;
        case Outcome::Load:
            // Only the panel is switched to its load wording. Readiness is not granted on this
            // path, so the local data does not become playable by it.
            if (PauseAndTouchStartUI* panel = Panel()) panel->SetLoadMent();
            break;
        case Outcome::Local:
            CompleteCloudStartupWithLocalData();
            break;
    }
}

// The gate that both a local start and a failed load's return to local play go through. Readiness
// is taken away first, so each refusal leaves play shut. Pending resets, deletions and recoveries
// are checked again here because callers may arrive after a wait. With no panel, or when the panel
// reports damage, it returns false without setting a block of its own.
bool NimbusCloudSaveData::TryCompleteCloudStartupDataReadiness() {
    cloudStartupDataReady = false;
    if (AccountLocalReset::Pending || rt::SecurePrefs::getBool(DeletePendingKey, false) || CloudLoadRecovery::Pending()) {
        BlockCloudStartup("recovery_blocked");
        return false;
    }
    PauseAndTouchStartUI* panel = Panel();
    if (!panel || panel->CheckAndBlockIfSaveDamaged()) return false;
    CloudStartupNeedsAttention = false;
    cloudStartupDataReady = true;
    return true;
}

void NimbusCloudSaveData::CompleteCloudStartupWithLocalData() {
    if (!TryCompleteCloudStartupDataReadiness()) return;
    if (PauseAndTouchStartUI* panel = Panel()) panel->SetTouchStartPossible();
}

// Sets the attention flag even without a panel, so play stays shut and the availability status
// reports a start-up problem.
void NimbusCloudSaveData::BlockCloudStartup(std::string_view key) {
    cloudStartupDataReady = false;
    CloudStartupNeedsAttention = true;
    if (PauseAndTouchStartUI* panel = Panel()) panel->SetSaveRecoveryBlocked("Cloud startup needs attention", key);
}

bool NimbusCloudSaveData::TryRestoreLocalReadinessAfterFailedLoad(const std::string& sessionOwner,
                                                                  const std::string& previousLocalOwner) {
    // Restores readiness only if the failed load demonstrably left the local owner alone. With
    // session "A", an owner that was empty before and is empty now passes; empty before and "A"
    // now fails, because the load had already begun to write. A changed session throws in
    // RequireSameAccount and comes back as false.
    try {
        std::string reason;
        if (sessionOwner.empty() || CloudStartupNeedsAttention || CloudLoadRecovery::Pending() ||
            SaveDataIntegrityGuard::ShouldBlockCloudSave(reason))
            return false;
        RequireSameAccount(sessionOwner);
        const std::string owner = rt::SecurePrefs::getString(OwnerKey);
        if (owner != previousLocalOwner || (!owner.empty() && owner != sessionOwner)) return false;
        return TryCompleteCloudStartupDataReadiness();
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Identity

std::string NimbusCloudSaveData::CaptureCloudOwner() const {
    rt::cloud::AuthService& auth = CloudServices::Auth();
    // Throws instead of returning an empty id, so callers can keep the result and compare it after
    // a wait.
    if (!AccountLocalReset::CloudServicesInitialized || !auth.IsAuthorized() || auth.PlayerId().empty())
        throw InvalidOperationError("Cloud session is not authorized.");
    return auth.PlayerId();
}

void NimbusCloudSaveData::RequireSameAccount(const std::string& owner) {
    rt::cloud::AuthService& auth = CloudServices::Auth();
    // An empty owner is refused outright; otherwise a signed-out session with an empty player id
    // could match it.
    if (owner.empty() || !auth.IsAuthorized() || auth.PlayerId() != owner)
        throw AccountTransitionRejectedException(AccountActionText::Get("account_changed"));
}

void NimbusCloudSaveData::RequireStartupOwner(const std::string& owner) const {
    RequireSameAccount(owner);
    CloudLoadRecovery::RequireOwner(owner);
    const std::string local = rt::SecurePrefs::getString(OwnerKey);
    // A different local owner is tolerated only for a guest's progress. With local owner "G" and
    // session "P", a guest key of "G" passes and a missing guest key throws. Callers that go on
    // after this must therefore still ask IsGuestProgressForAnotherAccount.
    if (!local.empty() && local != owner && !IsGuestProgressForAnotherAccount())
        throw InvalidOperationError("Sign in to the account that owns the local progress.");
}

bool NimbusCloudSaveData::IsGuestProgressForAnotherAccount() const {
    const std::string guest = rt::SecurePrefs::getString(GuestProgressOwnerKey);
    const std::string owner = rt::SecurePrefs::getString(OwnerKey);
    // For session "P" and guest key "G", the answer is true when the local owner is empty or "G",
    // and false when it is "P": the progress has then already passed to an account.
    if (guest.empty() || guest == CloudServices::Auth().PlayerId()) return false;
    return owner.empty() || owner == guest;
}

CloudTextMap NimbusCloudSaveData::CaptureDeviceProgress() {
    using rt::SecurePrefs;
    // Uses the keys and nested JSON texts of the cloud header, so CloudHasNewerProgress can set
    // the two maps side by side. VersionNum is left out; ResolveCloudStartup has checked it
    // before.
    CloudTextMap progress;
    // The live count, with the seconds not stored yet, as the capture of the payload reads it.
    progress["PlayTime"] = std::to_string(EnvironmentSet::GetPlayTime());
    rt::Json player = rt::Json::object();
    player["PlayerLevel"] = SecurePrefs::getInt("PlayerLevel", 1);
    player["HighLevel"] = SecurePrefs::getInt("HighLevel", 0);
    player["CurExps"] = SecurePrefs::hasKey("CurExps") ? SecurePrefs::getLong("CurExps", 0) : std::int64_t{0};
    progress["PlayerInfoDatas"] = player.dump();
    rt::Json modern = rt::Json::object();
    // Experience exists as a number and as text. Without the text form, the number is written out
    // instead, so 1500 becomes "1500" and not an empty value.
    modern["CurExpsStr"] = SecurePrefs::getString("CurExpsStr", std::to_string(SecurePrefs::getLong("CurExps", 0)));
    modern["ExperienceCurveVersion"] = SecurePrefs::getInt("PlayerExperienceCurveVersion", 0);
    progress["PlayerInfoNewDatas"] = modern.dump();
    return progress;
}

// ---------------------------------------------------------------------------------------------
// The copy of the device's progress before a cloud load

namespace {

// The keep-copy's file work: written, read back and compared. 0 when both succeed, 1 when the
// write failed, 2 when the bytes read back are missing or differ. Touches nothing but the file.
int WriteAndVerifyKeepCopy(const rt::ProtectedFile& file, const std::string& text) {
    // Exceptions become an outcome number because this also runs on a detached thread, where one
    // that escaped would end the program. Comparing the bytes read back catches a write that
    // reported success but stored something else.
    try {
        if (!file.writeAllText(text).success) return 1;
        const rt::ProtectedReadResult read = file.readAllBytes();
        return read.success && std::string(read.bytes.begin(), read.bytes.end()) == text ? 0 : 2;
    } catch (const std::exception&) {
        return 1;
    }
}

void ThrowKeepCopyOutcome(int outcome) {
    if (outcome == 1) throw InvalidOperationError("Could not preserve progress before cloud load.");
    if (outcome == 2) throw InvalidOperationError("Cloud load recovery copy verification failed.");
}

}  // namespace

// Nothing returned means "leave the existing copy alone", and both callers count that as success.
// The text is gathered completely on the calling thread, so the file work needs no game state.
std::optional<std::string> NimbusCloudSaveData::KeepCopyText() {
    // An interrupted load's copy holds the progress from before that load: the device now holds
    // half-applied cloud data, so the copy stays. Every other load, a recovering one too, keeps a
    // fresh copy: a recovery replaces the device's data as much as any load does.
    if (CloudLoadRecovery::Pending()) return std::nullopt;
    const CloudTextMap progress = CaptureAccountSnapshot();
    rt::Json object = rt::Json::object();
    for (const auto& [key, value] : progress) object[key] = value;
    DropMultiElement();
    return object.dump();
}

// The blocking form: it returns only once the copy is verified and throws otherwise, so a caller
// that gets past it may overwrite the device's data.
void NimbusCloudSaveData::PreserveBeforeCloudLoad(bool recovering) {
    const std::optional<std::string> text = KeepCopyText();
    if (!text) return;
    ThrowKeepCopyOutcome(WriteAndVerifyKeepCopy(SecureSaveFile::Create(PreviousProgressFile), *text));
    rt::Log::info(std::string("[CloudSave] Progress kept before a ") + (recovering ? "recovering " : "") + "cloud load");
}

rt::Task<> NimbusCloudSaveData::PreserveBeforeCloudLoadAsync(bool recovering) {
    rt::Ref<NimbusCloudSaveData> self(this);
    const std::optional<std::string> text = KeepCopyText();
    if (!text) co_return;
    // The file work runs on a thread of its own and its outcome comes back through the main
    // thread's queue: a large bag's copy never holds up a frame. It counts as background work,
    // so a headless run takes its outcome at the same frame every time.
    rt::AsyncSource<int> done;
    // Counted before the thread starts, so there is no moment when the work is under way but
    // unseen.
    rt::BackgroundWork::begin();
    // The thread gets its own file object, text and completion source and never the component,
    // which may be destroyed while the disk is busy.
    std::thread([file = SecureSaveFile::Create(PreviousProgressFile), text = *text, done]() mutable {
        const int outcome = WriteAndVerifyKeepCopy(file, text);
        // Posted before the work is reported as ended, so the outcome is already in the queue when
        // the count drops.
        rt::MainThreadQueue::post([done, outcome]() mutable { done.complete(outcome); });
        rt::BackgroundWork::end();
    }).detach();
    const int outcome = co_await done.async();
    // Throws where other coroutines simply return: a normal return would tell the caller that the
    // copy exists. ResolveCloudStartup catches it and then stops at its own Ref test.
    if (!self.get()) throw InvalidOperationError("Cloud operation is no longer active.");
    ThrowKeepCopyOutcome(outcome);
    rt::Log::info(std::string("[CloudSave] Progress kept before a ") + (recovering ? "recovering " : "") + "cloud load");
}

// ---------------------------------------------------------------------------------------------
// Status and toasts

CloudUI* NimbusCloudSaveData::CloudPanel() const {
    // The cached reference is empty before CreationChain has filled it and after the panel has
    // gone, hence the fresh lookup.
    if (CloudUI* ui = cloudUI.get()) return ui;
    return getComponent<CloudUI>();
}

bool NimbusCloudSaveData::ShouldShowCloudSaveBlockedStatus() const {
    return CloudServices::InternetReachable() && getPlayerInfoOk && (nimbusLinkedOn || appleLinkedOn || playGamesLinkedOn);
}

void NimbusCloudSaveData::ShowCloudSaveBlockedLine(std::string_view key) {
    CloudUI* ui = CloudPanel();
    if (!ui) return;
    CloudSaveStatus = RuntimeUiText::Get("cloud_blocked") + "\n" + RuntimeUiText::Get(key);
    ui->SetCloudSaveBlockedStatus(CloudSaveStatus);
    rt::Log::info("[CloudSave] Cloud saving blocked: " + std::string(key));
}

// Connection keys are remembered and shown at once. Other keys matter only to a player whose
// linked session could save, so without one the call turns into a clear. Without a panel nothing
// is remembered either.
void NimbusCloudSaveData::SetCloudSaveBlockedStatus(std::string_view key) {
    if (!CloudPanel()) return;
    if (IsConnectionStatus(key)) {
        // Why nothing can reach the cloud: shown whatever the session, until the services answer
        // a linked session again.
        connectionStatusKey_ = std::string(key);
        ShowCloudSaveBlockedLine(key);
        return;
    }
    if (!ShouldShowCloudSaveBlockedStatus()) {
        ClearCloudSaveBlockedStatus();
        return;
    }
    ShowCloudSaveBlockedLine(key.empty() ? std::string_view("cloud_check_status") : key);
}

void NimbusCloudSaveData::ClearCloudSaveBlockedStatus() {
    CloudUI* ui = CloudPanel();
    if (!ui) return;
    if (!connectionStatusKey_.empty()) {
        // A connection problem stays the line's news while no linked session could save anyway.
        if (!ShouldShowCloudSaveBlockedStatus()) {
            // Goes straight to the line and not through SetCloudSaveBlockedStatus, which can call
            // back into this method.
            ShowCloudSaveBlockedLine(connectionStatusKey_);
            return;
        }
        // A linked session is reachable again, so the old connection problem is forgotten and
        // cannot reappear on a later clear.
        connectionStatusKey_.clear();
    }
    CloudSaveStatus.clear();
    ui->ClearCloudSaveBlockedStatus();
}

// True means that none of the checks here stands in the way of a cloud save. The first match names
// the reason, so a damaged local save is reported ahead of an unfinished start-up, a refused
// version or a newer cloud.
bool NimbusCloudSaveData::UpdateCloudSaveAvailabilityStatus() {
    if (rt::SecurePrefs::getBool(DeletePendingKey, false)) {
        SetCloudSaveBlockedStatus("account.delete_pending");
        return false;
    }
    if (!ShouldShowCloudSaveBlockedStatus()) {
        ClearCloudSaveBlockedStatus();
        return false;
    }
    std::string reason;
    std::string_view key;
    // Compared in 64 bits: a play time near the integer limit must not wrap.
    const std::int64_t devicePlayTime = EnvironmentSet::GetPlayTime();
    // A minute of lead is allowed before the cloud counts as newer: with 1000 seconds on the
    // device, 1060 in the cloud passes and 1061 blocks.
    if (SaveDataIntegrityGuard::ShouldBlockCloudSave(reason)) {
        key = "cloud_check_save";
    } else if (CloudStartupNeedsAttention || CloudStartupBusy()) {
        key = "cloud_startup_failed";
    } else if (!cloudVersionLoadOk) {
        key = "cloud_check_version";
    } else if (existCloudData && !serverPlayTimeIsShort && std::int64_t{savedPlayTime} > devicePlayTime + 60) {
        key = "cloud_newer";
    }
    if (key.empty()) {
        ClearCloudSaveBlockedStatus();
        return true;
    }
    SetCloudSaveBlockedStatus(key);
    return false;
}

void NimbusCloudSaveData::Toast(std::string_view text, int type) const {
    // Without a popup the message is dropped, not queued for later.
    if (MessagePopupUI* popup = messagePopupUI.get()) popup->SetMessagePopup(text, type);
}

void NimbusCloudSaveData::CloudTableToast(std::string_view key, int type, std::optional<std::string> target) const {
    std::string text = LocalizationManager::GetLocalizedString("CloudTable", key);
    if (target) {
        const std::string placeholder = "{TARGET}";
        // The search resumes behind the inserted text, so a target that itself contains the
        // placeholder cannot make the loop run forever. Without a target the placeholder stays in
        // the text.
        for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + target->size()))
            text.replace(at, placeholder.size(), *target);
    }
    Toast(text, type);
}

// ---------------------------------------------------------------------------------------------
// Local data

bool NimbusCloudSaveData::HasLocalSaveIntegrityIssue(std::string& reason) {
    // Cleared first so that a false result never leaves an older reason with the caller. The first
    // local record that blocks writing is reported and later ones are not looked at.
    reason.clear();
    for (const SaveDataLoadRecord& record : SaveDataIntegrityGuard::Records()) {
        if (record.Scope.starts_with(kCloudJsonScopePrefix) || !record.BlocksLocalWrite()) continue;
        reason = record.ToString();
        return true;
    }
    return false;
}

}  // namespace game
