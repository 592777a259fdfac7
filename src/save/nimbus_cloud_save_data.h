// The cloud save of every record, on "GameManager", and the start-up gate's cloud side: it decides
// whether the local progress may be played and tells the start panel (PauseAndTouchStartUI on the
// same host) with exactly one of its callbacks per decision.
//
// Still partial: there is no cloud service, account, session or sign-in token, so the device
// counts as offline. ContinueCloudStartup completes the start-up with the local data at once
// (unless a reset or a cloud load is pending, or the local data are damaged: then the panel is
// blocked); the sign-ins, the cloud load and the retry end in their failure callbacks. SaveDatas
// only counts the saves asked for; the linking and cooldown rules and the upload are not built.
//
// Main thread only; every callback runs inside the call that decided it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/static_resets.h"
#include "platform/data/json_fwd.h"
#include "save/cloud_text_map.h"
#include "save/save_data_load_issue.h"

namespace rt::cloud {
struct CloudItem;
}

namespace game {

class PauseAndTouchStartUI;

class NimbusCloudSaveData : public rt::Component {
public:
    void awake() override;

    // Starts an asynchronous cloud save of all records and returns at once (the main thread
    // never waits for the network). Virtual so that a test can record the call.
    virtual void SaveDatas() { ++savesRequested; }

    // --- Start-up state ---
    // The start-up step is finished and its data are declared ready.
    bool CloudStartupReady() const { return cloudStartupReady_; }
    // Ready, no attention needed, and nothing of the start-up, a save or load, a cloud-load
    // recovery (loading or pending), an account transition or a pending local reset running.
    bool CanEnterGameplay() const;
    // A start-up check, provider authentication or platform sign-in is running.
    bool CloudStartupBusy() const { return startupCheckRunning_; }
    // Marks the start-up data as not ready (a recovery state is being shown).
    void InvalidateCloudStartupReadiness() { cloudStartupReady_ = false; }

    bool AwakeDone = false;                  // the component's own start-up step has finished
    bool CloudStartupNeedsAttention = false; // the start-up stopped and waits for the player
    bool dataSavingOrLoading = false;        // a cloud save or load is running
    int loadType = 0;                        // kind of the next load: 1 is the start-up load
    // A sign-out, deletion or account switch is running.
    static inline bool AccountTransitionBusy = false;

    // --- Start-up steps (each ends in one call to the start panel; virtual so that a test can
    // answer them later, as the cloud would) ---
    // Only once AwakeDone and nothing is busy. Offline: CompleteCloudStartupWithLocalData.
    virtual void ContinueCloudStartup();
    // Declares the start-up ready and calls SetTouchStartPossible, unless a local reset or a
    // cloud load is pending (blocked with "recovery_blocked") or the panel's local-save gate
    // blocks.
    void CompleteCloudStartupWithLocalData();
    // Marks the start-up as needing attention and blocks the panel with the built-in text `key`.
    void BlockCloudStartup(std::string_view key);
    // Shows Recovery loading; without a stored sign-in token the retry ends blocked with
    // "recovery_blocked".
    virtual void RetryCloudLoadRecovery();
    // The start-up cloud load; without a cloud session it ends blocked with "recovery_blocked".
    virtual void LoadDatas();
    // Guest, account and platform sign-ins; without the services each ends in
    // SignFailedResetStartButtons.
    virtual void SignInAnonymousButton();
    virtual void SignInNimbusButton();
    virtual void SignInPlayGamesButton();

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
    // The text of `key` in cloudPayloadSnapshot; false when the key is not there.
    bool TryGetCloudJsonString(const std::string& key, std::string& json) const;
    // Parses `json` into `record` (one of the progress records of save/cloud_records.h); on
    // success clears the integrity scope "CloudJson:" + key. A JSON null or a refused text is
    // reported to the integrity guard (JsonParseFailed and ValidationFailed) and gives false.
    template <class Record>
    static bool TryDeserializeCloudJson(const std::string& key, std::string_view json, Record& record);
    // One progress record of the snapshot: a missing key passes (scope cleared) unless
    // `required`; a missing required key or an empty text is reported as NullOrEmptyData;
    // otherwise TryDeserializeCloudJson and ValidateParsedCloudPayload.
    template <class Record>
    bool ValidateRecordCloudPayload(const std::string& key, bool required,
                                    const std::function<std::string(const Record&)>& check) const;
    // One item payload of the snapshot: the same key and empty rules; the text must be one strict
    // JSON object, which `check` then judges.
    bool ValidateItemCloudPayload(const std::string& key, bool required,
                                  const std::function<std::string(const rt::Json&)>& check) const;
    // A non-empty text from `check` is reported as ValidationFailed and fails; otherwise the
    // scope "CloudJson:" + key is cleared.
    template <class Record>
    static bool ValidateParsedCloudPayload(const std::string& key, std::string_view json, const Record& record,
                                           const std::function<std::string(const Record&)>& check);
    // A failure record of the scope "CloudJson:" + key (item count -1, the UTF-8 size of json).
    static void ReportCloudPayloadValidationFailure(const std::string& key, std::string_view json,
                                                    SaveDataLoadIssue issues, const std::string& message);

private:
    PauseAndTouchStartUI* Panel() const;
    void SignInUnavailable(std::string_view provider);

    bool cloudStartupReady_ = false;
    bool startupCheckRunning_ = false;
    bool recoveryStarted_ = false;
    // The cloud-load marker as the last start-up step found it (a file check, so not per frame).
    bool recoveryPendingSeen_ = false;
    // The capture's payload (see multiElement()); a pointer so this header needs no JSON library.
    std::shared_ptr<rt::Json> multiElement_;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("NimbusCloudSaveData", rt::StaticSpan::Program, AccountTransitionBusy);
};

}  // namespace game
