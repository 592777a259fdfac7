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
// Still partial: the provider sign-ins and linking end in their failure path; the cloud load only
// records the request and leaves the panel loading (ValidateCloudPayloadsBeforeApply and
// LoadPlayDatas exist but nothing applies a downloaded copy yet); the recovery retry ends blocked;
// the status line only keeps its text (CloudSaveStatus); SaveDatas only counts the saves asked for.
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
    // Starts an asynchronous cloud save of all records and returns at once (the main thread
    // never waits for the network). Virtual so that a test can record the call.
    virtual void SaveDatas();
    // Ends a running cooldown and saves, when the start-up lets saves run.
    void ForceSaveTry();
    // Seconds until the cloud panel's save works again, or -1.
    int GetSaveRemainTime();
    // The protection run before a write: true when the write may go ahead.
    rt::Task<bool> PrepareCloudSaveProtection();
    // The whole cloud copy with its write locks, into cloudProtectionAllSnapshot and
    // cloudProtectionWriteLocks.
    rt::Task<CloudTextMap> LoadCloudSnapshotForProtection();
    // The warning "[CloudSave] Failed: phase=..., type=..., code=...".
    void LogCloudSaveFailure(const std::exception& error) const;
    // The running save, for tests that wait for it.
    rt::Task<>& SaveTask() { return saveRun_; }
    bool saveTermOn = false;  // the cooldown between saves runs
    int saveTermCnt = 0;      // its seconds so far
    int saveTargetCnt = 0;    // its length in seconds

    // --- Cloud write transaction (nimbus_cloud_save_data_transaction.cpp) ---
    // The receipt of a cloud write in flight, kept in the protected file "CloudSavePending".
    struct PendingCloudWrite {
        std::string Owner;
        CloudTextMap Snapshot;
        CloudTextMap Baseline;
        CloudWriteTransaction::Record Transaction;
    };
    static constexpr std::string_view PendingCloudWriteFile = "CloudSavePending";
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
    // on every failure after its owner check.
    rt::Task<> SaveRejectedBackupForProtection(CloudTextMap allCloudData, int nextRevision, std::string reason,
                                               std::string healthSummary);
    void PreservePendingCloudWrite(const CloudTextMap& expected, const CloudWriteTransaction::Record& transaction);
    void ClearPendingCloudWrite();
    rt::Task<bool> ReconcilePendingCloudWrite(CloudTextMap server);
    rt::Task<bool> CompleteIntactCloudWrite(CloudTextMap snapshot);
    void RememberCloudRevision(int revision);
    void RequireCloudOperationOwner() const;
    void RequireLinkedCloudWriteOwner(bool localProgress) const;
    // Each loaded item's text form; "Cloud retrieval failed." without an answer.
    static CloudTextMap CloudValues(const std::optional<rt::cloud::CloudItems>& items);

    // --- Sign-in and account link (nimbus_cloud_save_data_signin.cpp) ---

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
    // The start-up loads asked for (the load itself is not built yet).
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
    // Shows Recovery loading; the retry ends blocked with "recovery_blocked" (not built yet).
    virtual void RetryCloudLoadRecovery();
    // The start-up cloud load: records the request and leaves the panel loading.
    virtual void LoadDatas();
    // Guest sign-in (against the services); the provider sign-ins end in
    // SignFailedResetStartButtons.
    virtual void SignInAnonymousButton();
    virtual void SignInNimbusButton();
    virtual void SignInPlayGamesButton();
    // With a kept session token: an anonymous sign-in that restores that player.
    rt::Task<> SignInCashedUserAsync();
    // The player's information and linked identities.
    rt::Task<> CheckLinkedIdentityProviders();
    // The running guest sign-in, for tests that wait for it.
    rt::Task<>& GuestSignInTask() { return guestSignIn_; }
    // The running creation chain, for tests that wait for it.
    rt::Task<>& CreationTask() { return creation_; }
    // The running conflict rule, for tests that wait for it.
    rt::Task<>& StartupTask() { return startupRun_; }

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

    // --- Cloud load ---
    // Keeps the device's progress in "CloudLoadPrevious" before a load, verified by reading it
    // back; nothing while the cloud-load marker is pending (the copy of the interrupted load's
    // start stays). Throws InvalidOperationError when the copy cannot be written or verified.
    void PreserveBeforeCloudLoad(bool recovering);

    // --- Status ---
    // The cloud status line shows saving as blocked with the built-in text `key`.
    void SetCloudSaveBlockedStatus(std::string_view key);
    // The status line after the start-up: cleared when a linked session may save.
    void UpdateCloudSaveAvailabilityStatus();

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
    // Parses every progress record of the snapshot and writes its fields back into the protected
    // store, as one commit. All records are parsed before anything is written: the first that
    // does not parse (reported as TryDeserializeCloudJson does) stops the load with nothing
    // written, and false. Absent records write nothing. The owners re-read their keys after.
    bool LoadPlayDatas() const;

private:
    PauseAndTouchStartUI* Panel() const;
    void SignInUnavailable(std::string_view provider);
    rt::Task<> CreationChain();
    rt::Task<bool> InitializeNimbusServices();
    rt::Task<> SignInAnonymousBody();
    void StartResolve();
    void Toast(std::string_view text, int type) const;
    void CloudTableToast(std::string_view key, int type, std::optional<std::string> target = std::nullopt) const;

    rt::Ref<CloudUI> cloudUI;
    rt::Ref<MessagePopupUI> messagePopupUI;
    rt::Task<> creation_;
    rt::Task<> guestSignIn_;
    rt::Task<> startupRun_;
    rt::Task<> saveRun_;
    bool recoveryStarted_ = false;
    // The capture's payload (see multiElement()); a pointer so this header needs no JSON library.
    std::shared_ptr<rt::Json> multiElement_;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("NimbusCloudSaveData", rt::StaticSpan::Program, AccountTransitionBusy);
};

}  // namespace game
