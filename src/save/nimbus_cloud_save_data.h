// The cloud save of every record, on "GameManager", and the start-up gate's cloud side: it decides
// whether the local progress may be played and tells the start panel (PauseAndTouchStartUI on the
// same host) with exactly one of its callbacks per decision.
//
// Creation (start, before the first frame) runs the creation chain as an asynchronous task: the
// reachability of the services (one health request), their initialisation, the resumption of a
// kept sign-in (SignInCashedUserAsync), the player's linked identities and the read of the cloud
// header. The start panel then calls ContinueCloudStartup once nothing is busy; the start-up ends
// ready (touch to start), loading (the cloud load), needing attention (the blocked panel) or
// showing the sign-in buttons. CanEnterGameplay is the one gate of play.
//
// Identity keys of the protected store: "AccountCloudOwner" (the account that owns the device's
// progress), "AccountCloudRevision" (its last known cloud revision) and "GuestProgressOwner" (the
// unlinked guest that made the progress). They are written only by a step that succeeded for the
// player signed in at its end; a blocked start-up writes nothing local.
//
// The cloud load (LoadDatas, nimbus_cloud_save_data_load.cpp) holds the game paused, reads the
// whole account, lets the load recovery repair or restore the cloud copy, checks the copy as a
// whole and record by record, keeps the device's progress in "CloudLoadPrevious", then writes every
// record into the stores inside the cloud-load marker's apply scope and has the owners re-read
// them in a fixed order; the floor is rebuilt from the stored tower position without a scene reload.
//
// Still partial: the cloud panel is a stand-in that keeps its status texts (CloudUI).
//
// Main thread only; every asynchronous step resumes there and checks that the component still
// exists and the same player is signed in after each wait.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/cloud_services.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/core/task.h"
#include "platform/data/json_fwd.h"
#include "save/cloud_text_map.h"
#include "save/cloud_write_transaction.h"
#include "save/save_data_load_issue.h"

namespace game {

class CloudUI;
class ItemInfoSave;
class MessagePopupUI;
struct EquipmentJson;
class PauseAndTouchStartUI;

class NimbusCloudSaveData : public rt::Component {
public:
    // A refusal of an account change; its message is the player-facing account text.
    class AccountTransitionRejectedException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    enum class StartupCloudState : std::int32_t { Unknown = 0, Present = 1, Empty = 2, Failed = 3 };

    static constexpr std::string_view RevisionKey = "AccountCloudRevision";
    static constexpr std::string_view OwnerKey = "AccountCloudOwner";
    static constexpr std::string_view GuestProgressOwnerKey = "GuestProgressOwner";
    // The protected file of the device's progress kept before a cloud load (never read back).
    static constexpr std::string_view PreviousProgressFile = "CloudLoadPrevious";

    void start() override;
    void onDestroy() override;

    // --- Cloud save (nimbus_cloud_save_data_save.cpp) ---
    // The cooldown after a successful save, in seconds of real time: with a linked provider, and
    // otherwise; the cloud panel's save works again once no more than the grace remains.
    static constexpr int LinkedSaveCooldownSeconds = 600;
    static constexpr int UnlinkedSaveCooldownSeconds = 2400;
    static constexpr int SaveButtonGraceSeconds = 420;
    // Starts an asynchronous cloud save of all records and returns at once (the main thread
    // never waits for the network). Without a linked session it only refreshes the status line;
    // while a save, a load or the cooldown runs it does nothing. Virtual so that a test can
    // record the call.
    virtual void SaveDatas();
    // The start-up is ready and nothing of it, an account change, a reset, a deletion or a cloud
    // load is running or pending: saves may start.
    bool CloudSaveReady() const;
    // Ends a running cooldown and saves, when the start-up lets saves run.
    void ForceSaveTry();
    // Seconds until the cloud panel's save works again, or -1 (which also ends a cooldown that
    // is within its grace).
    int GetSaveRemainTime();
    // The cooldown: saveTermOn for saveTargetCnt seconds of real time, counted one by one.
    rt::Routine ResaveTimer();
    // The protection run before a write: true when the write may go ahead. A refusal (false) has
    // kept the outgoing save as the rejected backup and the reason in the integrity guard.
    rt::Task<bool> PrepareCloudSaveProtection();
    // The whole cloud copy with its write locks, into cloudProtectionAllSnapshot and
    // cloudProtectionWriteLocks. A refusal of the store sets cloudProtectionSnapshotLoadFailed
    // and gives what was read; a failed owner check throws.
    rt::Task<CloudTextMap> LoadCloudSnapshotForProtection();
    // The daily and long-term copies of the cloud's main data before it is overwritten, with
    // "Backup_Meta"; true when nothing was due or they were written.
    rt::Task<bool> SaveCloudBackupBeforeOverwrite(CloudTextMap allCloudData, CloudTextMap mainCloudData,
                                                  int nextRevision, std::string healthSummary);
    // A stale transaction marker or signature of `snapshot` is logged as a warning only.
    void ReportCloudIntegrity(const CloudTextMap& snapshot, std::string_view action) const;
    // The warning "[CloudSave] Failed: phase=..., type=..., code=...".
    void LogCloudSaveFailure(const std::exception& error) const;
    // The running save, for tests that wait for it.
    rt::Task<>& SaveTask() { return saveRun_; }
    bool saveTermOn = false;  // the cooldown between saves runs
    int saveTermCnt = 0;      // its seconds so far
    int saveTargetCnt = 0;    // its length in seconds

    // The cloud panel's save button: the same save as SaveDatas with the button's toasts (a
    // guest is told to link first, a running save or cooldown is refused with why). Returns at once.
    void SaveDatasButton();
    // One key written as a plain save without a write lock, outside any transaction, with the
    // value typed as the capture types it. While a save or load runs the owner is checked before
    // and after; refusals of the key-value store are ignored, other errors pass on. No save path
    // of the game uses it.
    rt::Task<> ForceSaveSingleData(std::string key, std::string value);

    // --- Cloud write transaction (nimbus_cloud_save_data_transaction.cpp) ---
    // A save's write: the marker "SaveTransaction" goes up uncommitted, then the payload in batches
    // of 20 under the write locks of the last load, then a full read-back, the commit and a second
    // read-back. The owner check runs before and after every awaited call, so once the account
    // changed nothing more is written for the old one. Errors are thrown with fixed English
    // messages (InvalidOperationError, IoError for the receipt, FormatError for an integer value
    // that is not one, the cloud service's own errors unchanged); the save that started the write
    // logs them and tells the player. A failure leaves the cloud as far as it got and the receipt
    // on the device, so the next save's protection run can roll the write forward or resume it.
    //
    // The receipt of a cloud write in flight, kept in the protected file "CloudSavePending" as
    // compact UTF-8 JSON {"Owner","Snapshot","Baseline","Transaction"} (the maps in their order).
    struct PendingCloudWrite {
        std::string Owner;
        CloudTextMap Snapshot;
        CloudTextMap Baseline;
        CloudWriteTransaction::Record Transaction;
    };
    static constexpr std::string_view PendingCloudWriteFile = "CloudSavePending";
    // Protected flags: this device has written or confirmed a payload under a marker, and a signed one.
    static constexpr std::string_view TransactionSeenKey = "AccountCloudTransactionSeen";
    static constexpr std::string_view SignatureSeenKey = "CloudSigSeen";
    std::string cloudOperationOwner;     // the account the running cloud operation works for
    std::string cloudSavePhase = "idle"; // the step of the running save, for the failure log
    CloudTextMap cloudProtectionAllSnapshot;  // the whole cloud copy as last loaded
    CloudTextMap cloudProtectionWriteLocks;   // the write lock of each key of that copy
    bool cloudProtectionSnapshotLoadFailed = false;
    // The cloud write step of a save: signature, receipt, transaction, then the bookkeeping.
    rt::Task<> ForceSaveMultiData();
    // Marker, batches, read-back, commit and verification of `expected`.
    rt::Task<> WriteCloudTransaction(CloudTextMap expected, CloudWriteTransaction::Record transaction, bool resume);
    // Keeps a refused save in the cloud under "Backup_Rejected_0" with "Backup_Meta"; ends quietly
    // (a "[CloudSave]" warning with the error's type) on every failure after its owner check.
    rt::Task<> SaveRejectedBackupForProtection(CloudTextMap allCloudData, int nextRevision, std::string reason,
                                               std::string healthSummary);
    // Writes the receipt, reads it back and compares; IoError "Could not preserve pending cloud
    // save receipt." otherwise.
    void PreservePendingCloudWrite(const CloudTextMap& expected, const CloudWriteTransaction::Record& transaction);
    void ClearPendingCloudWrite();
    // The receipt on the device; none when there is none or it cannot be read or parsed.
    static std::optional<PendingCloudWrite> ReadPendingCloudWrite();
    static std::string PendingCloudWriteJson(const PendingCloudWrite& receipt);
    // This device's interrupted write against the loaded cloud copy `server`: resumed when its
    // uncommitted marker still stands, confirmed once the cloud holds the payload. True when the
    // receipt was confirmed and deleted; false when there is none for this owner or it cannot be
    // confirmed yet. The refusals (another attempt's marker, changed data, a failed check or
    // resumed write) are the caller's to judge.
    rt::Task<bool> ReconcilePendingCloudWrite(CloudTextMap server);
    // Commits an uncommitted marker whose payload stands whole and verified in `snapshot` (the
    // loaded copy); false when there is none or it does not verify.
    rt::Task<bool> CompleteIntactCloudWrite(CloudTextMap snapshot);
    // "AccountCloudRevision" = revision and "AccountCloudOwner" = the signed-in player.
    void RememberCloudRevision(int revision);
    void RequireCloudOperationOwner() const;
    void RequireLinkedCloudWriteOwner(bool localProgress) const;
    // Each loaded item's text form; "Cloud retrieval failed." without an answer.
    static CloudTextMap CloudValues(const std::optional<rt::cloud::CloudItems>& items);
    // The keys a cloud copy's signature must cover when present: the progress records, then the
    // item lists ("StorageItems", then "StorageItems1".."StorageItems9").
    static std::vector<std::string> GetCloudPayloadKeyUniverse();
    // A signed copy must verify ("Cloud signature verification failed: " + reason); an unsigned one
    // is refused once this device has seen a signed one ("Previously signed cloud snapshot lost its
    // signature.").
    static void RequireCloudSnapshotSignature(const CloudTextMap& snapshot);

    // --- Sign-in and account link (nimbus_cloud_save_data_signin.cpp) ---
    // The guest, the player-account provider and the platform game services sign a player in;
    // the link adds a player account to the signed-in guest. A provider sign-in or link is one
    // NativeAuthenticationAttempt: one is current at a time, a newer one replaces it, and every
    // step of an older flow stops quietly once its attempt is no longer current. A flow that
    // signed a player in hands over to FinishCloudSignIn or ResolveCloudStartup; a failed
    // start-panel flow gets the panel's buttons back (SignFailedResetStartButtons) unless the
    // start-up needs attention or a save or load runs.

    // The token or code of one attempt: completed with one, with none (refused or empty), or
    // cancelled. Completing or cancelling a finished one does nothing.
    class NativeSignInCompletion {
    public:
        void Complete(std::optional<std::string> token) { source_.complete(std::move(token)); }
        // The waiter fails with OperationCanceledError.
        void Cancel();
        bool Done() const { return source_.finished(); }
        rt::Async<std::optional<std::string>> Result() const { return source_.async(); }

    private:
        rt::AsyncSource<std::optional<std::string>> source_;
    };
    struct NativeAuthenticationAttempt {
        std::shared_ptr<NativeSignInCompletion> Completion = std::make_shared<NativeSignInCompletion>();
        bool IsNimbus = false;            // the player-account provider (else the game services)
        bool CloudSignInStarted = false;  // the token went on to the sign-in service
        bool RestoreOrdinaryChoices = false;
        std::string PreviousPlayerId;     // the sign-in service's state when the attempt began
        bool PreviousSignedIn = false;
        int SignedIn = 0;                 // the provider's event subscriptions of this attempt
        int Failed = 0;
    };
    // The longest wait for a provider's token or code, in real time.
    static constexpr int NativeSignInTimeoutMilliseconds = 120000;

    // The flows of the start panel's buttons and of controls; they return at once.
    virtual void SignInAnonymousButton();
    virtual void SignInNimbusButton();
    virtual void SignInPlayGamesButton();
    void SignInAppleButton();
    void NimbusLinkButton();
    // Links the platform game services to the signed-in player (the cloud panel's control).
    void PlayGamesLinkButton();
    // The signed-in player's id as the panels show it; the "CloudTable" text "FailConnectCloud"
    // without player information.
    std::string GetPlayerID() const;
    // With a kept session token: an anonymous sign-in that restores that player.
    rt::Task<> SignInCashedUserAsync();
    // Refreshes the linked providers and the start-up header of the signed-in player.
    rt::Task<> StartAuthCheckAndLoad();
    // Opens the player-account provider's sign-in for the current attempt; reports only a
    // failure to start it.
    void StartNimbusSignIn();
    // The sign-in service's sign-in with a provider's token or code, then FinishCloudSignIn.
    rt::Task<> SignInWithNimbusAsync(std::string token);
    rt::Task<> SignInWithGooglePlayGamesAsync(std::string code);
    // Links the player account of `token` to the signed-in player.
    rt::Task<> LinkWithNimbusAsync(std::string token);
    // Links the platform game services of `code` to the signed-in player.
    rt::Task<> LinkWithGooglePlayGamesAsync(std::string code);
    // After a provider sign-in: the owner check, the linked providers, the header, the rule.
    rt::Task<> FinishCloudSignIn();
    // The player's information and linked identities.
    rt::Task<> CheckLinkedIdentityProviders();

    bool IsAccountChangeBlocked() const;
    bool IsProviderSignInBlocked() const;
    // Initialises the services once; on false tells "FailConnectCloud" and resets the buttons.
    rt::Task<bool> PrepareAuthenticationServices();
    // The guard a flow starts under: account changes (the guest, the link) or provider sign-ins.
    enum class SignInGuard { AccountChange, ProviderSignIn };
    // The guard, the services' preparation and the guard again: true when the flow may go on
    // (the component still exists, the services are ready and nothing blocks).
    rt::Task<bool> PrepareUnlessBlocked(SignInGuard guard);
    std::shared_ptr<NativeAuthenticationAttempt> BeginNativeAuthentication(bool signIn, bool nimbus);
    void SubscribeNimbusAuthentication(const std::shared_ptr<NativeAuthenticationAttempt>& attempt);
    bool OwnsNativeAuthentication(const std::shared_ptr<NativeAuthenticationAttempt>& attempt) const;
    // After the provider's answer: whether the attempt still owns the sign-in (then it is no
    // longer pending); an empty or missing token throws InvalidOperationError `notCompleted`.
    bool AcceptNativeToken(const std::shared_ptr<NativeAuthenticationAttempt>& attempt,
                           const std::optional<std::string>& token, const char* notCompleted);
    bool OwnsNimbusCompletion(const std::shared_ptr<NativeSignInCompletion>& completion) const;
    // The attempt's token or code, none, or TimeoutError "Provider sign-in did not return a
    // result." after NativeSignInTimeoutMilliseconds of real time; OperationCanceledError for a
    // cancelled completion. The completion is cancelled when the wait ends.
    static rt::Task<std::optional<std::string>> AwaitNativeSignInToken(std::shared_ptr<NativeSignInCompletion> completion);
    // Ends the attempt; true only for the current one. `clearedAttention` tells whether it gave
    // the start-up back its ordinary choices (the attempt changed nothing).
    bool FinishNativeAuthentication(const std::shared_ptr<NativeAuthenticationAttempt>& attempt,
                                    bool* clearedAttention = nullptr);
    // Ends a provider sign-in's attempt; the start buttons come back when it was the current one
    // and the cloud sign-in never started, needs attention or the attempt changed nothing.
    void FinishProviderSignIn(const std::shared_ptr<NativeAuthenticationAttempt>& attempt);
    void CancelNativeAuthenticationOnDestroy();
    void InitiatePlayGames();
    // Forgets the start-up state before a provider sign-in and signs the sign-in service out.
    void PrepareProviderSignIn();

    std::shared_ptr<NativeAuthenticationAttempt> nativeAuthenticationAttempt;
    std::shared_ptr<NativeSignInCompletion> nimbusSignInCompletion;
    // The platform game services' code while its sign-in runs (kept in memory only, cleared
    // when the flow ends).
    std::string PlayGamesToken;
    // The running guest and provider flows, for tests that wait for them.
    rt::Task<>& GuestSignInTask() { return guestSignIn_; }
    rt::Task<>& ProviderSignInTask() { return providerSignIn_; }

    // --- Readiness ---
    bool CloudStartupBusy() const { return startupCheckBusy || providerAuthenticationBusy || nativeProviderPending; }
    bool CloudStartupReady() const { return CreationDone && cloudStartupDataReady; }
    bool CloudOperationBusy() const { return dataSavingOrLoading; }
    // Creation done, data ready, no attention needed, nothing of the start-up, a save or load
    // running, no cloud-load marker loading or pending, no account transition, no pending
    // account deletion and no pending local reset.
    bool CanEnterGameplay() const;
    void InvalidateCloudStartupReadiness() { cloudStartupDataReady = false; }

    bool CreationDone = false;               // the creation chain has ended, whatever its outcome
    bool cloudStartupDataReady = false;      // the start-up decision lets the device's data be played
    bool CloudStartupNeedsAttention = false; // the start-up stopped and waits for the player
    bool startupCheckBusy = false;           // ResolveCloudStartup runs
    bool providerAuthenticationBusy = false; // a sign-in runs
    bool nativeProviderPending = false;      // a platform sign-in waits for its provider
    bool dataSavingOrLoading = false;        // a cloud save or load is running
    int loadType = 0;                        // kind of the next load: 1 is the start-up load
    // A sign-out, deletion or account switch is running.
    static inline bool AccountTransitionBusy = false;

    // --- What the start-up learnt ---
    std::optional<rt::cloud::PlayerInfo> cloudPlayerInfo;
    bool getPlayerInfoOk = false;
    bool appleLinkedOn = false;
    bool playGamesLinkedOn = false;
    bool nimbusLinkedOn = false;
    StartupCloudState startupCloudState = StartupCloudState::Unknown;
    std::string startupCloudOwner;
    std::optional<CloudTextMap> startupCloudProgress;
    bool existCloudData = false;
    int savedPlayTime = 0;
    int cloudVersionNum = 0;
    bool cloudVersionLoadOk = false;
    bool serverPlayTimeIsShort = false;
    // The cloud status line's text ("cloud_blocked" text, a line break, the reason), empty
    // while saving is available.
    std::string CloudSaveStatus;
    // The cloud loads started in this run.
    int loadRequests = 0;

    // --- Start-up steps (virtual where a test stands in for the cloud side) ---
    // Runs the next start-up step once creation is done and nothing is busy (see the table in
    // the .cpp); returns at once.
    virtual void ContinueCloudStartup();
    // The conflict rule, once; also after a sign-in.
    rt::Task<> ResolveCloudStartup();
    // Reads the cloud header of a linked session into the fields above.
    rt::Task<> ReadCloudStartupState();
    // Completes readiness and, when that succeeds, allows touch to start.
    void CompleteCloudStartupWithLocalData();
    bool TryCompleteCloudStartupDataReadiness();
    // Stops the start-up for the player with the built-in text `key`.
    void BlockCloudStartup(std::string_view key);
    bool TryRestoreLocalReadinessAfterFailedLoad(const std::string& sessionOwner, const std::string& previousLocalOwner);
    // The blocked start panel's Retry: the services, the cached session and the linked identities
    // again, then the start-up rule (which may start the cloud load) or the blocked state
    // "cloud_original_account". Returns at once; does nothing while anything cloud-related runs.
    virtual void RetryCloudLoadRecovery();
    // Starts the cloud load and returns at once (see the file comment); a load refused at its start
    // (an account change, a reset or another save or load running) changes nothing.
    virtual void LoadDatas();
    // The running creation chain, for tests that wait for it.
    rt::Task<>& CreationTask() { return creation_; }
    // The running conflict rule, for tests that wait for it.
    rt::Task<>& StartupTask() { return startupRun_; }

    // --- Account logout and deletion (nimbus_cloud_save_data_account.cpp) ---
    // Leaving the account: a logout saves the progress to the cloud and verifies it, a deletion
    // deletes the cloud data and the player and verifies that; only then is the device wiped
    // through the reset journal and "MainScene" reloaded. The guards refuse with an account text
    // and change nothing; any later failure keeps the local data and ends with
    // AccountTransitionError set (a refusal's own text, "reset_retry" while the committed wipe
    // waits, else "delete_failed" or "save_failed"). The game is paused while it runs.
    //
    // Protected keys: a started deletion and its player, until the wipe removes them with the
    // rest of the store. While set, cloud saves and logouts stop and only the same player may
    // retry the deletion.
    static constexpr std::string_view DeletePendingKey = "AccountDeletionPending";
    static constexpr std::string_view DeleteOwnerKey = "AccountDeletionOwner";
    static bool AccountDeletionPending();
    // Starts the logout (false) or the deletion (true) and returns at once; never fails to its
    // caller.
    void RunAccountTransitionAsync(bool deleteAccount);
    void DeleteAccountAndDataWithAuth() { RunAccountTransitionAsync(true); }
    // The player-facing text of the last transition's refusal or failure; none otherwise.
    const std::optional<std::string>& AccountTransitionError() const { return accountTransitionError_; }
    // The logout's save: the protection run, the conflict and same-revision checks on the cloud
    // copy it read, the signed transactional write and a committed read-back equal to it.
    rt::Task<> SaveAccountSnapshotAndVerify(std::string playerId, CloudTextMap local);
    // The reset step: the journal is committed, the player signed out everywhere, the device wiped.
    void CommitLocalAccountReset(std::string_view operation);
    // Deletes the signed-in player's cloud data (not the account, not the device's progress) and
    // verifies it; the cloud panel hears the outcome. Nothing unless the start-up is ready and no
    // account change, save, load or deletion runs or waits. Returns at once.
    void DeleteDataEverything();
    static void ResetAccountTransitionState();
    // The running transition and cloud deletion, for tests that wait for them.
    rt::Task<>& TransitionTask() { return transitionRun_; }
    rt::Task<>& DeleteDataTask() { return deleteDataRun_; }

    // --- Identity ---
    // The signed-in player id; InvalidOperationError "Cloud session is not authorized." without
    // an authorised session.
    std::string CaptureCloudOwner() const;
    // The session, the cloud-load marker and the device's owner agree with `owner`.
    void RequireStartupOwner(const std::string& owner) const;
    // The session is authorised as `owner`, else AccountTransitionRejectedException.
    static void RequireSameAccount(const std::string& owner);
    bool IsGuestProgressForAnotherAccount() const;
    bool HasLinkedCloudSession() const { return getPlayerInfoOk && (nimbusLinkedOn || appleLinkedOn || playGamesLinkedOn); }
    // "PlayTime", "PlayerInfoDatas" and "PlayerInfoNewDatas" of the device, as cloud records.
    static CloudTextMap CaptureDeviceProgress();
    int GetSavedPlayTime() const { return savedPlayTime; }

    // --- The older saved game's import (nimbus_cloud_save_data_legacy.cpp) ---
    // The signed-in player id the import is for; none while an account change is blocked, an
    // account deletion is pending or the session is not authorised.
    std::optional<std::string> CaptureLegacyImportOwner() const;
    // Whether the older saved game's base record (`playerJson`) and newest record (`modernJson`,
    // may be blank) may replace this device's progress for `owner`: still the same player, no
    // cloud data and no account owner on the device, no progress behind the device's and a valid
    // gold balance. A refusal shows "legacy_conflict" in the status popup and changes nothing.
    bool CanImportLegacyProgress(const std::string& playerJson, const std::string& modernJson,
                                 const std::optional<std::string>& owner);

    // --- Cloud load (nimbus_cloud_save_data_load.cpp) ---
    // Keeps the device's progress in "CloudLoadPrevious" before a load, verified by reading it
    // back; nothing while the cloud-load marker is pending (the copy of the interrupted load's
    // start stays). Throws InvalidOperationError when the copy cannot be written or verified.
    void PreserveBeforeCloudLoad(bool recovering);
    // The same, with the file's write and read-back on a worker thread (what the load and the
    // guest adoption use); the capture itself reads the stores on the main thread.
    rt::Task<> PreserveBeforeCloudLoadAsync(bool recovering);
    // The last full read of the account (value and write lock per key); null before a read and
    // after the load (a pointer so this header needs no JSON library).
    std::shared_ptr<const rt::cloud::CloudItems> loadResults;
    // A recovery load from the cloud has been started and has not ended.
    bool localSaveRecoveryStarted = false;
    // The owners that re-read their data in the last cloud load, in the order they did.
    std::vector<std::string> cloudLoadRefreshes;
    // One read of all keys into loadResults; a refusal of the cloud store leaves it empty, other
    // errors pass on.
    rt::Task<> RetrieveEverything();
    // The item payloads of the snapshot handed to the item owners (pages absent from the cloud
    // are emptied; a missing inventory, equipment or first storage page while the copy has
    // "PlayTime" is recorded with the integrity guard).
    void LoadItemDatas();
    // The owners re-read the records just written, in their fixed order (cloudLoadRefreshes).
    void RefreshOwnersAfterCloudLoad();
    // The stage manager re-reads "HighLevel" and the tower position and changes to that floor,
    // without the automatic cloud save of that change.
    void RefreshRuntimeAfterCloudLoad();
    // The running load, for tests that wait for it.
    rt::Task<>& LoadTask() { return loadRun_; }
    rt::Task<>& RetryTask() { return retryRun_; }

    // --- Load recovery (nimbus_cloud_save_data_load.cpp) ---
    // cloudProtectionAllSnapshot and cloudProtectionWriteLocks from one read;
    // "Cloud retrieval failed." without one.
    void RememberSnapshotLocks(const std::optional<rt::cloud::CloudItems>& items);
    // A fresh read of all keys into loadResults (and the locks), with the owner checked around it.
    rt::Task<> ReloadRecoverySnapshot();
    // The snapshot check of a load passes; a refusal of it gives false, other errors pass on.
    static bool IsCloudSnapshotLoadable(const CloudTextMap& snapshot);
    // After the load's first read: finishes this device's interrupted write and, when the cloud
    // copy cannot be loaded, restores the newest verified backup into the cloud once the player
    // agrees (the replaced data kept under "Backup_Recovery_Previous_" 0 to 2). loadResults
    // then holds a loadable copy.
    rt::Task<> PrepareCloudLoadRecovery(bool recovering);
    // The record checks on a recovery candidate.
    bool ValidateRecoveryPayloads(const CloudTextMap& snapshot);
    // The signature of the snapshot under check: false with the reason when it does not verify,
    // or when an unsigned copy follows a signed one on this device; a verified one sets
    // "CloudSigSeen". A copy is not refused for its signature alone: the key ships with the game,
    // so the record and range checks are what guard the stores.
    bool VerifyCloudSignatureBeforeApply(std::string& failReason) const;

    // --- Status ---
    // The cloud panel's status line ("cloud_blocked", a line break, the built-in text of the
    // reason) is shown only to a reachable, linked session; otherwise it is cleared. The
    // connection states of the start-up ("cloud_offline", "cloud_service_failed",
    // "cloud_init_failed") are the exception: they stay shown while no such session exists.
    bool ShouldShowCloudSaveBlockedStatus() const;
    // Shows saving as blocked with the built-in text `key` ("cloud_check_status" when empty).
    void SetCloudSaveBlockedStatus(std::string_view key);
    void ClearCloudSaveBlockedStatus();
    // The status line for the current state; true when saving is available.
    bool UpdateCloudSaveAvailabilityStatus();

    // --- Local data ---
    // The save guard's load records show damaged local data that blocks cloud saving: the first
    // record outside the "CloudJson:" scopes whose problems block local writes. `reason` is that
    // record's text (empty when false).
    static bool HasLocalSaveIntegrityIssue(std::string& reason);
    // False when the local data are not damaged; true when a recovery was already started in
    // this run; a recovery needs a linked account with a version-checked cloud copy, so offline
    // it is false.
    bool TryStartLocalSaveRecoveryFromCloud();

    int savesRequested = 0;

    // --- Cloud records (nimbus_cloud_save_data_records.cpp) ---
    // The payload format version written under "VersionNum".
    static constexpr int VersionNum = 2;
    // The payload of the running capture: a JSON object from cloud key to an integer, a float or a
    // text, in the order the capture added them; null when no capture holds one.
    rt::Json& multiElement();
    // Drops the payload (no map at all).
    void DropMultiElement();
    // Adds one entry with the value typing of the payload (a whole 32-bit integer, else a float,
    // else the text); a key added twice is an error.
    void AddMultiElement(const std::string& key, const std::string& value);
    // Adds the progress records, then the item payloads, read live from the stores.
    void SavePlayDatas();
    void SaveItemDatas();
    // A new capture into multiElement (which stays filled), returned as texts.
    CloudTextMap CaptureAccountSnapshot();
    // multiElement as texts (AccountExitSafety::SnapshotValues).
    CloudTextMap ConvertMultiElementToStringDictionary() const;
    // A deal-slot log of the slots whose purchase tag is set.
    static std::string SerializeShopSlots(const std::vector<std::string>& slotKeys, const std::string& purchasedPrefix,
                                          const std::string& productPrefix);
    // The text of one value read from the cloud store; empty for a missing item.
    static std::string CloudItemToString(const rt::cloud::CloudItem* item);

    // --- Cloud record checks (cloud_records_validation.cpp) ---
    // The cloud values a running load checks, by key (each read through CloudItemToString);
    // empty outside a load.
    CloudTextMap cloudPayloadSnapshot;
    // The recovery snapshot under validation; while set, the checks read it instead of
    // cloudPayloadSnapshot.
    std::optional<CloudTextMap> cloudRecoverySnapshot;
    // The text of `key` in the recovery snapshot when one is set, else in cloudPayloadSnapshot;
    // false when the key is not there.
    bool TryGetCloudJsonString(const std::string& key, std::string& json) const;
    // Parses `json` into `record` (one of the progress records of save/cloud_records.h) with the
    // tree reader; on success clears the integrity scope "CloudJson:" + key. A JSON null or a
    // refused text is reported to the integrity guard (JsonParseFailed and ValidationFailed) and
    // gives false.
    template <class Record>
    static bool TryDeserializeCloudJson(const std::string& key, std::string_view json, Record& record);
    // One progress record of the snapshot: a missing key passes (scope cleared) unless
    // `required`; a missing required key or an empty text is reported as NullOrEmptyData;
    // otherwise TryDeserializeCloudJson and ValidateParsedCloudPayload.
    template <class Record>
    bool ValidateTreeCloudPayload(const std::string& key, bool required,
                                  const std::function<std::string(const Record&)>& check) const;
    // One item payload of the snapshot (InventoryCloudItems, StorageCloudItems of
    // save/cloud_records.h, or EquipmentJson): the same key and empty rules; the field-name
    // reader's refusal or a JSON null is reported (JsonParseFailed and ValidationFailed);
    // otherwise ValidateParsedCloudPayload.
    template <class Payload>
    bool ValidateFieldNameCloudPayload(const std::string& key, bool required,
                                       const std::function<std::string(const Payload&)>& check) const;
    // A non-empty text from `check` is reported as ValidationFailed and fails; otherwise the
    // scope "CloudJson:" + key is cleared.
    template <class Record>
    static bool ValidateParsedCloudPayload(const std::string& key, std::string_view json, const Record& record,
                                           const std::function<std::string(const Record&)>& check);
    // A failure record of the scope "CloudJson:" + key (item count -1, the UTF-8 size of json).
    static void ReportCloudPayloadValidationFailure(const std::string& key, std::string_view json,
                                                    SaveDataLoadIssue issues, const std::string& message);
    // An item list as sent: "Missing item list", "Invalid item record" (a null entry, an item or
    // kind that is no defined value, a negative option count) or "Item conversion failed" (the
    // load's conversion into a full record refuses it); empty when every entry passes.
    static std::string ValidateCloudItems(const std::optional<std::vector<std::optional<ItemInfoSave>>>& items);
    // The three presets: "equipItemInfos is null" (and 1, 2), "Invalid or duplicate equipment
    // slot" (no item, a slot outside Weapon0..Earring, a slot twice in a preset) or "Equipment
    // conversion failed"; empty when all pass.
    static std::string ValidateEquipmentCloudData(const EquipmentJson& data);
    // Every record and item payload of the snapshot checked (each check runs even after a
    // failure, so every damaged key is recorded); true only when all pass. The item payloads
    // "InventoryItems", "EquipmentItems" and "StorageItems" are required when the copy has
    // "PlayTime". Nothing is applied here.
    bool ValidateCloudPayloadsBeforeApply() const;
    // The record and item checks of ValidateCloudPayloadsBeforeApply without the signature.
    bool ValidateCloudRecords() const;
    // The load's one entry into the stores: ValidateCloudRecords first, and a copy it refuses
    // writes nothing (false). Then every progress record of the snapshot is parsed and
    // its fields written back into the protected store, as one commit. All records are parsed
    // before anything is written: the first that does not parse (reported as
    // TryDeserializeCloudJson does) stops the load with nothing written, and false. Absent
    // records write nothing. The owners re-read their keys after.
    bool LoadPlayDatas() const;

private:
    PauseAndTouchStartUI* Panel() const;
    // The keep-copy's text (the account capture as one JSON object); none while the marker of an
    // interrupted load stands.
    std::optional<std::string> KeepCopyText();
    rt::Task<> CreationChain();
    rt::Task<bool> InitializeNimbusServices();
    rt::Task<> SignInAnonymousBody();
    rt::Task<> SignInNimbusBody();
    rt::Task<> SignInPlayGamesBody();
    rt::Task<> SignInAppleBody();
    rt::Task<> NimbusLinkBody();
    rt::Task<> StartNimbusSignInBody();
    rt::Task<> SignInWithProviderAsync(rt::cloud::Provider provider, std::string credential);
    rt::Task<> PlayGamesLinkBody();
    rt::Task<> LinkWithProviderAsync(rt::cloud::Provider provider, std::string credential);
    // The platform game services' manual sign-in and code request into the attempt's completion.
    void RequestPlayGamesCode(const std::shared_ptr<NativeAuthenticationAttempt>& attempt);
    rt::Task<> AccountTransitionRun(bool deleteAccount, std::string playerId, float previousTimeScale);
    rt::Task<> DeleteDataEverythingRun();
    std::optional<std::string> accountTransitionError_;
    rt::Task<> transitionRun_;
    rt::Task<> deleteDataRun_;
    void UnsubscribeNimbusAuthentication(NativeAuthenticationAttempt& attempt);
    // The component exists and is not being destroyed.
    static bool Exists(const rt::Ref<NimbusCloudSaveData>& self);
    // The start-panel reset condition, then SignFailedResetStartButtons.
    void ResetStartButtonsIfIdle();
    void StartResolve();
    void Toast(std::string_view text, int type) const;
    void CloudTableToast(std::string_view key, int type, std::optional<std::string> target = std::nullopt) const;

    rt::Ref<CloudUI> cloudUI;
    rt::Ref<MessagePopupUI> messagePopupUI;
    rt::Task<> creation_;
    rt::Task<> guestSignIn_;
    rt::Task<> providerSignIn_;
    bool playGamesInitiated_ = false;
    bool destroying_ = false;
    rt::Task<> startupRun_;
    rt::Task<> saveRun_;
    rt::Task<> loadRun_;
    rt::Task<> retryRun_;
    rt::Task<> LoadDatasRun();
    rt::Task<> RetryCloudLoadRecoveryRun();
    // The status popup of the cloud panel with the "CloudTable" text `key`.
    void CloudPopup(std::string_view key) const;
    // The save sequence and its outcome, after the guard of SaveDatas (or of the save button,
    // whose outcomes are toasts).
    rt::Task<> SaveDatasRun(bool button = false);
    CloudUI* CloudPanel() const;
    void ShowCloudSaveBlockedLine(std::string_view key);
    // The connection state the start-up found, shown while no linked session can save.
    std::string connectionStatusKey_;
    // The capture's payload (see multiElement()); a pointer so this header needs no JSON library.
    std::shared_ptr<rt::Json> multiElement_;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("NimbusCloudSaveData", rt::StaticSpan::Program, AccountTransitionBusy);
};

}  // namespace game
