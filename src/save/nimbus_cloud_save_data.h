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

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/static_resets.h"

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

private:
    PauseAndTouchStartUI* Panel() const;
    void SignInUnavailable(std::string_view provider);

    bool cloudStartupReady_ = false;
    bool startupCheckRunning_ = false;
    bool recoveryStarted_ = false;
    // The cloud-load marker as the last start-up step found it (a file check, so not per frame).
    bool recoveryPendingSeen_ = false;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("NimbusCloudSaveData", rt::StaticSpan::Program, AccountTransitionBusy);
};

}  // namespace game
