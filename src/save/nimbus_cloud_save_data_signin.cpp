// The sign-in and account-link flows of NimbusCloudSaveData: the guest, the player-account
// provider, the platform game services, the link of a player account to the guest, the kept
// session, and the services they stand on (preparation, guards, attempts, the token wait).
//
// Each flow resumes on the main thread after every wait and, before it touches the component
// again, checks that the component still exists (Exists) and, for a provider flow, that its
// attempt is still the current one (OwnsNativeAuthentication). No token or code is logged,
// stored or put in a message.
#include <chrono>
#include <exception>
#include <typeinfo>
#include <utility>

#include "common/invalid_operation_error.h"
#include "common/operation_errors.h"
#include "hud/localization_manager.h"
#include "hud/pause_and_touch_start_ui.h"
#include "platform/cloud/account_providers.h"
#include "platform/cloud/real_time_wait.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/data/secure_prefs.h"
#include "save/account_local_reset.h"
#include "save/cloud_load_recovery.h"
#include "save/cloud_ui.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/nimbus_cloud_save_support.h"
#include "save/save_data_integrity_guard.h"

namespace game {

namespace {

using rt::cloud::AuthenticationError;
using rt::cloud::CloudError;
using rt::cloud::CloudServices;
using rt::cloud::ErrorKind;
using rt::cloud::PlatformGameServices;
using rt::cloud::Provider;
using Attempt = NimbusCloudSaveData::NativeAuthenticationAttempt;
using Completion = NimbusCloudSaveData::NativeSignInCompletion;

bool Linked(const rt::cloud::PlayerInfo& info, Provider provider) {
    // A provider entry with an empty id counts as not linked.
    const auto it = info.linkedIds.find(provider);
    return it != info.linkedIds.end() && !it->second.empty();
}

// The request is kept in the stored preferences, so it still holds after a restart of the app. No
// stored value means no deletion is pending.
bool DeletionPending() { return rt::SecurePrefs::getBool(NimbusCloudSaveData::DeletePendingKey, false); }

// A toast of the sign-in error mapping: its "CloudTable" key and what "{TARGET}" becomes.
struct MappedToast {
    std::string key;
    std::optional<std::string> target;
};

// The sign-in error mapping: the three refusals the service names, any other authentication
// error, a request failure of a service; none for any other error (the caller logs its type).
std::optional<MappedToast> MapSignInError(const std::exception_ptr& error) {
    // The exception is thrown again so its type can pick the handler. Handlers are tried from top
    // to bottom, so an authentication error gets its own texts before the general service error is
    // considered. The pointer must not be null, as rethrowing a null one is undefined.
    try {
        std::rethrow_exception(error);
    } catch (const AuthenticationError& e) {
        switch (e.kind()) {
            case ErrorKind::AlreadyLinked: return MappedToast{"AccountAlreadyLinked", std::nullopt};
            case ErrorKind::LinkLimit: return MappedToast{"AccountLinkLimitExceeded", std::nullopt};
            case ErrorKind::Banned: return MappedToast{"BannedUser", std::nullopt};
            default: return MappedToast{"LoginFailedErrorCode", std::to_string(e.code())};
        }
    } catch (const CloudError& e) {
        return MappedToast{"RequestFailedErrorCode", std::to_string(e.code())};
    } catch (...) {
        return std::nullopt;
    }
}

std::string DisplayName(Provider provider) {
    return LocalizationManager::GetLocalizedString("CloudTable", provider == Provider::Nimbus ? "Nimbus" : "PlayGames");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Attempts and their token

void NimbusCloudSaveData::NativeSignInCompletion::Cancel() {
    // The token wait cancels the completion after each end, even a successful one, and the end of
    // the attempt cancels it again. The callers thus count on a failure having no effect once a
    // result is there.
    source_.fail(std::make_exception_ptr(OperationCanceledError("The provider sign-in was cancelled.")));
}

bool NimbusCloudSaveData::Exists(const rt::Ref<NimbusCloudSaveData>& self) {
    // During destruction the reference may still resolve while members are already going away. The
    // destroying_ flag closes that gap: a flow that wakes up inside the destruction sees false and
    // stops.
    const NimbusCloudSaveData* c = self.get();
    return c && !c->destroying_;
}

rt::Task<bool> NimbusCloudSaveData::PrepareUnlessBlocked(SignInGuard guard) {
    rt::Ref<NimbusCloudSaveData> self(this);
    const auto blocked = [this, guard] {
        return guard == SignInGuard::AccountChange ? IsAccountChangeBlocked() : IsProviderSignInBlocked();
    };
    // The guard is asked before and after the preparation, because another flow may set one of its
    // flags during the wait. Existence comes first in the last condition, so the second guard call
    // never reads members of a destroyed component.
    if (blocked()) co_return false;
    const bool prepared = co_await PrepareAuthenticationServices();
    co_return Exists(self) && prepared && !blocked();
}

std::shared_ptr<NimbusCloudSaveData::NativeAuthenticationAttempt> NimbusCloudSaveData::BeginNativeAuthentication(
    bool signIn, bool nimbus) {
    rt::cloud::AuthService& auth = CloudServices::Auth();
    auto attempt = std::make_shared<Attempt>();
    attempt->IsNimbus = nimbus;
    // The account is noted before the provider or the cloud is asked for anything.
    // FinishNativeAuthentication compares against these two values to see whether the attempt
    // changed who is signed in.
    attempt->PreviousPlayerId = auth.PlayerId();
    attempt->PreviousSignedIn = auth.IsSignedIn();
    if (signIn) {
        // A sign-in that ends without a new player may give the start-up its choices back only
        // where nothing else holds the start-up.
        const bool held = CloudStartupNeedsAttention || CloudLoadRecovery::Pending() || DeletionPending() ||
                          AccountLocalReset::Pending || SaveDataIntegrityGuard::HasDamagedLocalData() ||
                          HasLinkedCloudSession() || !rt::SecurePrefs::getString(OwnerKey).empty();
        attempt->RestoreOrdinaryChoices = !held && (!auth.SessionTokenExists() || getPlayerInfoOk);
        CloudStartupNeedsAttention = true;
    }
    nativeAuthenticationAttempt = attempt;
    // From here both guards refuse another flow until the token is accepted or the attempt ends.
    nativeProviderPending = true;
    return attempt;
}

void NimbusCloudSaveData::SubscribeNimbusAuthentication(const std::shared_ptr<NativeAuthenticationAttempt>& attempt) {
    // StartNimbusSignInBody finds its completion through this member, so the subscription has to
    // come before the provider sign-in is started.
    nimbusSignInCompletion = attempt->Completion;
    rt::cloud::PlayerAccountProvider& provider = CloudServices::Accounts();
    rt::Ref<NimbusCloudSaveData> self(this);
    // The callbacks hold the attempt weakly, so the provider's list of subscribers does not keep
    // an old attempt alive. A late event finds no attempt, or one that is no longer current, and
    // is ignored.
    std::weak_ptr<Attempt> weak = attempt;
    attempt->SignedIn = provider.SubscribeSignedIn([self, weak] {
        const std::shared_ptr<Attempt> a = weak.lock();
        NimbusCloudSaveData* c = self.get();
        if (!a || !c || !c->OwnsNativeAuthentication(a)) return;
        rt::cloud::PlayerAccountProvider& p = CloudServices::Accounts();
        // A signed-in event without a signed-in provider gives no token. AcceptNativeToken later
        // turns that into an error, just as it does after the failed event.
        a->Completion->Complete(p.IsSignedIn() ? std::optional<std::string>(p.AccessToken()) : std::nullopt);
    });
    attempt->Failed = provider.SubscribeSignInFailed([self, weak](const CloudError&) {
        const std::shared_ptr<Attempt> a = weak.lock();
        NimbusCloudSaveData* c = self.get();
        if (!a || !c || !c->OwnsNativeAuthentication(a)) return;
        a->Completion->Complete(std::nullopt);
    });
}

void NimbusCloudSaveData::UnsubscribeNimbusAuthentication(NativeAuthenticationAttempt& attempt) {
    if (!attempt.IsNimbus) return;
    rt::cloud::PlayerAccountProvider& provider = CloudServices::Accounts();
    // The stored ids are replaced by 0 as they are used, so a second call for the same attempt
    // cannot unsubscribe with the old ids again.
    provider.UnsubscribeSignedIn(std::exchange(attempt.SignedIn, 0));
    provider.UnsubscribeSignInFailed(std::exchange(attempt.Failed, 0));
}

bool NimbusCloudSaveData::OwnsNativeAuthentication(const std::shared_ptr<NativeAuthenticationAttempt>& attempt) const {
    // The pointers are compared, not the contents: two attempts with the same provider and the
    // same previous player are still different. A replaced attempt fails this test even while its
    // flow is running.
    return !destroying_ && attempt && nativeAuthenticationAttempt == attempt;
}

bool NimbusCloudSaveData::OwnsNimbusCompletion(const std::shared_ptr<NativeSignInCompletion>& completion) const {
    // Used where only the completion is at hand. It answers whether that completion belongs to the
    // current attempt.
    return nativeAuthenticationAttempt && completion && nativeAuthenticationAttempt->Completion == completion;
}

rt::Task<std::optional<std::string>> NimbusCloudSaveData::AwaitNativeSignInToken(
    std::shared_ptr<NativeSignInCompletion> completion) {
    // Whichever ends first, the completion or the real-time limit, completes `first`; the relays
    // end on their own once both sides are settled below.
    rt::AsyncSource<std::optional<std::string>> first;
    rt::cloud::RealTimeWait timer{std::chrono::milliseconds(NativeSignInTimeoutMilliseconds)};
    // Both relays take what they need as parameters, which the coroutine frame copies. Captures
    // would live in the temporary lambda, which is gone at the end of this statement while the
    // relay is still waiting.
    rt::Task<> tokenRelay = [](rt::Async<std::optional<std::string>> result,
                               rt::AsyncSource<std::optional<std::string>> out) -> rt::Task<> {
        try {
            out.complete(co_await result);
        } catch (...) {
            out.fail(std::current_exception());
        }
    }(completion->Result(), first);
    rt::Task<> timerRelay = [](rt::Async<bool> elapsed, rt::AsyncSource<std::optional<std::string>> out) -> rt::Task<> {
        // Only a wait that really ran out reports a timeout. A false result ends the relay without
        // touching `first`.
        if (co_await elapsed)
            out.fail(std::make_exception_ptr(TimeoutError("Provider sign-in did not return a result.")));
    }(timer.Elapsed(), first);
    std::optional<std::string> token;
    std::exception_ptr error;
    try {
        token = co_await first.async();
    } catch (...) {
        // The error is held back until the timer and the completion are settled. Rethrown at once,
        // it would leave a relay waiting for the side that did not end first.
        error = std::current_exception();
    }
    timer.Cancel();
    completion->Cancel();
    if (error) std::rethrow_exception(error);
    co_return token;
}

bool NimbusCloudSaveData::FinishNativeAuthentication(const std::shared_ptr<NativeAuthenticationAttempt>& attempt,
                                                     bool* clearedAttention) {
    if (clearedAttention) *clearedAttention = false;
    if (!attempt) return false;
    UnsubscribeNimbusAuthentication(*attempt);
    // A replaced attempt cancels its own completion and leaves the shared fields alone, since they
    // already belong to a newer one. The false result tells the caller not to touch the buttons
    // either.
    if (nativeAuthenticationAttempt != attempt) {
        attempt->Completion->Cancel();
        return false;
    }
    nativeAuthenticationAttempt.reset();
    // The member is cleared only if it still refers to this attempt. A flow of the platform game
    // services never set it.
    if (nimbusSignInCompletion == attempt->Completion) nimbusSignInCompletion.reset();
    nativeProviderPending = false;
    attempt->Completion->Cancel();
    if (destroying_) return false;

    rt::cloud::AuthService& auth = CloudServices::Auth();
    // The account is as it was: signed in as before or, after a cloud sign-in that failed once it
    // had signed the previous player out, signed in as nobody (that player's kept session stays
    // and the guest button restores it).
    const bool same = auth.IsSignedIn() == attempt->PreviousSignedIn && auth.PlayerId() == attempt->PreviousPlayerId;
    const bool signedOutByFailedSignIn = attempt->CloudSignInStarted && !auth.IsSignedIn();
    const bool unchanged = attempt->CloudSignInStarted ? (same || signedOutByFailedSignIn) : same;
    // The conditions noted at the start are tested again, because an owner, a link, a recovery or
    // a deletion request may have appeared during the attempt. Only when all still allow it does
    // the start-up lose its hold and offer its ordinary choices again.
    if (attempt->RestoreOrdinaryChoices && unchanged && !CloudLoadRecovery::Pending() && !DeletionPending() &&
        !AccountLocalReset::Pending && !SaveDataIntegrityGuard::HasDamagedLocalData() && !HasLinkedCloudSession() &&
        rt::SecurePrefs::getString(OwnerKey).empty() && CloudStartupNeedsAttention) {
        CloudStartupNeedsAttention = false;
        // The caller learns that the hold was lifted just now. Looking at
        // CloudStartupNeedsAttention afterwards would no longer show that the buttons were held
        // until this moment.
        if (clearedAttention) *clearedAttention = true;
    }
    return true;
}

void NimbusCloudSaveData::CancelNativeAuthenticationOnDestroy() {
    // The flag is set before the cancel below, because the waiting flow resumes within that cancel
    // and relies on Exists to stop. In the reverse order it would go on using a component that is
    // being destroyed.
    destroying_ = true;
    const std::shared_ptr<Attempt> attempt = std::exchange(nativeAuthenticationAttempt, {});
    if (!attempt) return;
    UnsubscribeNimbusAuthentication(*attempt);
    if (nimbusSignInCompletion == attempt->Completion) nimbusSignInCompletion.reset();
    // The provider session is ended only while its token has not yet been handed to the cloud
    // sign-in or link. The service object is asked for only once the services have been
    // initialised.
    if (attempt->IsNimbus && !attempt->CloudSignInStarted && AccountLocalReset::CloudServicesInitialized)
        CloudServices::Accounts().SignOut();
    nativeProviderPending = false;
    // The waiting flow wakes up inside this call and stops: the component is going.
    attempt->Completion->Cancel();
}

void NimbusCloudSaveData::InitiatePlayGames() {
    // Once per component. This build's game services are the platform layer's own, so they are
    // activated on every platform.
    if (playGamesInitiated_) return;
    playGamesInitiated_ = true;
    CloudServices::GameServices().Activate();
}

// ---------------------------------------------------------------------------------------------
// Services and guards

rt::Task<bool> NimbusCloudSaveData::InitializeNimbusServices() {
    rt::Ref<NimbusCloudSaveData> self(this);
    bool failed = false;
    try {
        co_await CloudServices::Initialize("production");
    } catch (const std::exception& e) {
        failed = true;
        rt::Log::warning("[CloudSave] Service initialisation failed: " + TypeName(e));
    }
    // After the wait nothing of the component is used before this check. The failure was kept in a
    // local flag, so the status is set only on a component that still exists.
    if (!self.get()) co_return false;
    if (failed) {
        SetCloudSaveBlockedStatus("cloud_init_failed");
        co_return false;
    }
    // The shared flag is set only after a successful initialisation;
    // CancelNativeAuthenticationOnDestroy reads it before it asks for the account provider.
    AccountLocalReset::CloudServicesInitialized = true;
    co_return true;
}

rt::Task<bool> NimbusCloudSaveData::PrepareAuthenticationServices() {
    rt::Ref<NimbusCloudSaveData> self(this);
    const bool ready = co_await InitializeNimbusServices();
    // False is returned both for a component that is gone and for services that failed, but only
    // the second shows a toast and gives the start buttons back.
    if (!Exists(self)) co_return false;
    if (!ready) {
        CloudTableToast("FailConnectCloud", 2);
        if (PauseAndTouchStartUI* panel = Panel()) panel->SignFailedResetStartButtons();
    }
    co_return ready;
}

bool NimbusCloudSaveData::IsAccountChangeBlocked() const {
    // This stricter guard serves the guest, the start check and the links. It also refuses while
    // the start-up needs attention or a load recovery is pending. A link can pass it twice because
    // BeginNativeAuthentication leaves the attention flag alone when it is not a sign-in.
    return destroying_ || AccountTransitionBusy || AccountLocalReset::Pending || dataSavingOrLoading || startupCheckBusy ||
           providerAuthenticationBusy || nativeProviderPending || CloudStartupNeedsAttention ||
           CloudLoadRecovery::Loading || CloudLoadRecovery::Pending();
}

bool NimbusCloudSaveData::IsProviderSignInBlocked() const {
    // The attention flag is left out on purpose of the flow itself: a provider sign-in sets it in
    // BeginNativeAuthentication and then passes this guard a second time in
    // SignInWithProviderAsync. With the flag tested here, the flow would refuse its own second
    // step. A pending deletion does block it.
    return destroying_ || AccountTransitionBusy || AccountLocalReset::Pending || DeletionPending() || dataSavingOrLoading ||
           CloudLoadRecovery::Loading || startupCheckBusy || providerAuthenticationBusy || nativeProviderPending;
}

void NimbusCloudSaveData::ResetStartButtonsIfIdle() {
    // While a save or load runs the start buttons are left as they are.
    if (destroying_ || dataSavingOrLoading || CloudLoadRecovery::Loading) return;
    if (PauseAndTouchStartUI* panel = Panel()) panel->SignFailedResetStartButtons();
}

void NimbusCloudSaveData::PrepareProviderSignIn() {
    cloudStartupDataReady = false;
    // What was known of the previous player is wiped and the start-up held before the new sign-in
    // begins. If the sign-in then fails, the start-up is still unresolved, not resting on the old
    // player's links or cloud state.
    CloudStartupNeedsAttention = true;
    startupCloudState = StartupCloudState::Unknown;
    cloudPlayerInfo.reset();
    getPlayerInfoOk = appleLinkedOn = playGamesLinkedOn = nimbusLinkedOn = false;
    rt::cloud::AuthService& auth = CloudServices::Auth();
    // The previous player is signed out, yet the kept session remains, so the guest button can
    // restore it after a failed provider sign-in.
    if (auth.IsSignedIn()) auth.SignOut(false);
}

// ---------------------------------------------------------------------------------------------
// The kept session and the player's identities

rt::Task<> NimbusCloudSaveData::SignInCashedUserAsync() {
    rt::Ref<NimbusCloudSaveData> self(this);
    rt::cloud::AuthService& auth = CloudServices::Auth();
    // With a kept session the anonymous sign-in restores its player. Without one it would begin a
    // new guest, so nothing is done.
    if (!auth.SessionTokenExists()) co_return;
    std::optional<int> requestFailure;
    try {
        co_await auth.SignInAnonymously();
    } catch (const AuthenticationError&) {
        // A kept session the service no longer knows: the player signs in again.
    } catch (const CloudError& e) {
        // The code is stored and shown after the handler, once the component is known to exist. An
        // authentication error shows nothing.
        requestFailure = e.code();
    }
    if (self.get() && requestFailure) CloudTableToast("RequestFailedErrorCode", 2, std::to_string(*requestFailure));
}

rt::Task<> NimbusCloudSaveData::CheckLinkedIdentityProviders() {
    rt::Ref<NimbusCloudSaveData> self(this);
    rt::cloud::AuthService& auth = CloudServices::Auth();
    // The id is noted before the request, so the answer can be compared with the player who was
    // signed in when the question was asked.
    const std::string asked = auth.PlayerId();
    std::optional<rt::cloud::PlayerInfo> info;
    bool refused = false;
    try {
        info = co_await auth.GetPlayerInfo();
    } catch (const AuthenticationError&) {
        // An authentication error is a quiet refusal: the caller sees getPlayerInfoOk as false.
        // Other service errors are not caught here and reach the caller.
        refused = true;
    }
    if (!self.get()) co_return;
    if (refused) {
        getPlayerInfoOk = appleLinkedOn = playGamesLinkedOn = nimbusLinkedOn = false;
        co_return;
    }
    if (!info || info->id.empty()) {
        cloudPlayerInfo.reset();
        getPlayerInfoOk = appleLinkedOn = playGamesLinkedOn = nimbusLinkedOn = false;
        if (CloudUI* ui = cloudUI.get()) ui->CloudPopupActive(LocalizationManager::GetLocalizedString("CloudTable", "NeadsLogin"));
        co_return;
    }
    // The record must be the player who is still signed in: a session that ended or changed
    // during the request never gets its identity written.
    if (asked.empty() || info->id != asked || auth.PlayerId() != asked || !auth.IsAuthorized())
        throw InvalidOperationError("Cloud session changed during the player information request.");
    cloudPlayerInfo = info;
    playGamesLinkedOn = Linked(*info, Provider::PlayGames);
    appleLinkedOn = false;  // no Apple identity exists on this build's services
    nimbusLinkedOn = Linked(*info, Provider::Nimbus);
    if (!playGamesLinkedOn && !appleLinkedOn && !nimbusLinkedOn) {
        // A player without a linked identity is a guest, and the id is stored as the owner of the
        // guest's progress. A linked player does not change this entry.
        rt::SecurePrefs::setString(GuestProgressOwnerKey, info->id);
        rt::SecurePrefs::save();
    }
    // Set last, so true means the record was checked and the link flags belong to it.
    getPlayerInfoOk = true;
}

rt::Task<> NimbusCloudSaveData::StartAuthCheckAndLoad() {
    rt::Ref<NimbusCloudSaveData> self(this);
    // The first condition stops the line when the guard refuses, the services fail or the
    // component is gone, so the sign-in state is only asked for after a successful preparation.
    if (!co_await PrepareUnlessBlocked(SignInGuard::AccountChange) || !CloudServices::Auth().IsSignedIn()) co_return;
    co_await CheckLinkedIdentityProviders();
    if (!Exists(self)) co_return;
    co_await ReadCloudStartupState();
}

rt::Task<> NimbusCloudSaveData::FinishCloudSignIn() {
    rt::Ref<NimbusCloudSaveData> self(this);
    bool ownerOk = true;
    try {
        // Ownership is settled before anything is read for the new player. If the signed-in
        // account may not take over the local progress, the start-up is blocked and none of the
        // steps below run.
        RequireStartupOwner(CaptureCloudOwner());
    } catch (const std::exception& e) {
        ownerOk = false;
        rt::Log::warning("[CloudSave] Signed-in account cannot take over this device's progress: " + TypeName(e));
    }
    if (!ownerOk) {
        BlockCloudStartup("cloud_original_account");
        co_return;
    }
    // The order matters: the identities set the link flags, the next step reads the cloud state,
    // and the resolution decides on both. An error in one of them goes to the catch in
    // SignInWithProviderAsync.
    co_await CheckLinkedIdentityProviders();
    if (!Exists(self)) co_return;
    co_await ReadCloudStartupState();
    if (!Exists(self)) co_return;
    co_await ResolveCloudStartup();
}

// ---------------------------------------------------------------------------------------------
// The guest

void NimbusCloudSaveData::SignInAnonymousButton() { guestSignIn_ = SignInAnonymousBody(); }

rt::Task<> NimbusCloudSaveData::SignInAnonymousBody() {
    rt::Ref<NimbusCloudSaveData> self(this);
    if (!co_await PrepareUnlessBlocked(SignInGuard::AccountChange)) co_return;
    // Set directly after the guard with no wait between, so no second flow can slip in. Both
    // guards test it.
    providerAuthenticationBusy = true;
    bool completed = false;
    bool linked = false;
    std::exception_ptr error;
    try {
        rt::cloud::AuthService& auth = CloudServices::Auth();
        // A player who is already signed in is kept, and the steps below just refresh what is
        // known about them.
        if (!auth.IsSignedIn()) co_await auth.SignInAnonymously();
        if (!Exists(self)) co_return;
        co_await CheckLinkedIdentityProviders();
        if (!Exists(self)) co_return;
        co_await ReadCloudStartupState();
        if (!Exists(self)) co_return;
        // CheckLinkedIdentityProviders can return without an exception and still have no player
        // information. That case is made an error here, so it does not count as a completed guest
        // sign-in.
        if (!getPlayerInfoOk) throw InvalidOperationError("Guest account information is unavailable.");
        linked = HasLinkedCloudSession();
        completed = true;
    } catch (...) {
        error = std::current_exception();
    }
    if (!Exists(self)) co_return;
    if (error) {
        if (const std::optional<MappedToast> toast = MapSignInError(error))
            CloudTableToast(toast->key, 2, toast->target);
        else
            rt::Log::warning("[CloudSave] Guest sign-in failed: " + TypeName(error));
    }
    if (completed && linked) {
        // The rule runs with the sign-in still marked busy, so the panel waits for its answer.
        co_await ResolveCloudStartup();
        if (!Exists(self)) co_return;
    } else if (completed) {
        // A guest without a linked account has no cloud save to choose from, so the start-up
        // completes with the local data.
        CompleteCloudStartupWithLocalData();
    }
    providerAuthenticationBusy = false;
    // The buttons come back after a failure, and also after a completed sign-in whose start-up
    // still needs the player's attention.
    if (!completed || CloudStartupNeedsAttention) ResetStartButtonsIfIdle();
}

bool NimbusCloudSaveData::AcceptNativeToken(const std::shared_ptr<Attempt>& attempt,
                                            const std::optional<std::string>& token, const char* notCompleted) {
    // An attempt that was replaced during the wait ends quietly with false. For the current one a
    // missing or empty token throws, so the caller's error path handles a closed provider page
    // like other failures.
    if (!OwnsNativeAuthentication(attempt)) return false;
    // The pending flag has to go off here, because the cloud sign-in or link that follows passes a
    // guard that tests it. Left on, the flow would be refused by its own flag.
    nativeProviderPending = false;
    if (!token || token->empty()) throw InvalidOperationError(notCompleted);
    return true;
}

void NimbusCloudSaveData::FinishProviderSignIn(const std::shared_ptr<Attempt>& attempt) {
    bool cleared = false;
    // Three cases give the buttons back: the cloud sign-in never started, the start-up still needs
    // attention, or the finish has just lifted the hold. The last needs its own flag, as the
    // attention flag is already off by then. A successful sign-in with a resolved start-up leaves
    // the buttons alone.
    if (FinishNativeAuthentication(attempt, &cleared) &&
        (!attempt->CloudSignInStarted || CloudStartupNeedsAttention || cleared))
        ResetStartButtonsIfIdle();
}

// ---------------------------------------------------------------------------------------------
// The player-account provider

void NimbusCloudSaveData::SignInNimbusButton() { providerSignIn_ = SignInNimbusBody(); }

rt::Task<> NimbusCloudSaveData::SignInNimbusBody() {
    rt::Ref<NimbusCloudSaveData> self(this);
    if (!co_await PrepareUnlessBlocked(SignInGuard::ProviderSignIn)) co_return;
    const std::shared_ptr<Attempt> attempt = BeginNativeAuthentication(true, true);
    // The events are subscribed before the sign-in starts, so an answer that comes at once is not
    // missed.
    SubscribeNimbusAuthentication(attempt);
    std::exception_ptr error;
    try {
        // An earlier session of the provider is ended first, so the token waited for belongs to
        // the sign-in started below.
        CloudServices::Accounts().SignOut();
        StartNimbusSignIn();
        const std::optional<std::string> token = co_await AwaitNativeSignInToken(attempt->Completion);
        if (!Exists(self)) co_return;
        if (AcceptNativeToken(attempt, token, "Nimbus sign-in was not completed.")) {
            // Marked before the call and not after it: the finish uses this to recognise a sign-in
            // that signed the old player out and then failed, and the destruction uses it to leave
            // the provider's session alone.
            attempt->CloudSignInStarted = true;
            co_await SignInWithNimbusAsync(*token);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!Exists(self)) co_return;
    if (error) {
        rt::Log::warning("[CloudSave] Nimbus sign-in did not complete: " + TypeName(error));
        // A newer attempt may already be using the provider, so only the current one signs it out.
        if (OwnsNativeAuthentication(attempt)) CloudServices::Accounts().SignOut();
    }
    FinishProviderSignIn(attempt);
}

void NimbusCloudSaveData::StartNimbusSignIn() {
    // It runs on by itself; the attempt's events bring the token.
    rt::Task<> detached = StartNimbusSignInBody();
}

rt::Task<> NimbusCloudSaveData::StartNimbusSignInBody() {
    rt::Ref<NimbusCloudSaveData> self(this);
    // The completion is copied at the start, because the member may belong to another attempt by
    // the time the provider answers.
    const std::shared_ptr<Completion> completion = nimbusSignInCompletion;
    std::exception_ptr error;
    try {
        co_await CloudServices::Accounts().StartSignIn();
    } catch (...) {
        error = std::current_exception();
    }
    // A normal return brings no token here; that comes through the subscribed events. Only an
    // error of the current attempt is handled further.
    if (!error || !Exists(self) || !OwnsNimbusCompletion(completion)) co_return;
    std::optional<MappedToast> toast;
    try {
        std::rethrow_exception(error);
    } catch (const AuthenticationError& e) {
        // The shared mapping is not used at this point: an authentication error while opening the
        // provider's page is shown by its code alone, without the special texts for linked or
        // banned accounts.
        toast = MappedToast{"LoginFailedErrorCode", std::to_string(e.code())};
    } catch (const CloudError& e) {
        toast = MappedToast{"RequestFailedErrorCode", std::to_string(e.code())};
    } catch (...) {
    }
    // The waiting flow ends inside this call (no token); the message follows.
    completion->Complete(std::nullopt);
    // Completing without a token resumes the waiting flow at once, and that may lead to the end of
    // the component. Existence is checked again before the toast.
    if (!Exists(self)) co_return;
    if (toast)
        CloudTableToast(toast->key, 2, toast->target);
    else
        rt::Log::warning("[CloudSave] Nimbus sign-in could not start: " + TypeName(error));
}

// A plain function that hands the token on by move. The coroutine it returns owns its copy, so the
// caller's string need not outlive the wait.
rt::Task<> NimbusCloudSaveData::SignInWithNimbusAsync(std::string token) {
    return SignInWithProviderAsync(Provider::Nimbus, std::move(token));
}

rt::Task<> NimbusCloudSaveData::SignInWithGooglePlayGamesAsync(std::string code) {
    return SignInWithProviderAsync(Provider::PlayGames, std::move(code));
}

rt::Task<> NimbusCloudSaveData::SignInWithProviderAsync(Provider provider, std::string credential) {
    rt::Ref<NimbusCloudSaveData> self(this);
    if (!co_await PrepareUnlessBlocked(SignInGuard::ProviderSignIn)) co_return;
    // The busy flag takes over from nativeProviderPending, which AcceptNativeToken has switched
    // off, and stays on through the start-up resolution.
    providerAuthenticationBusy = true;
    std::exception_ptr error;
    try {
        // The old state is cleared and the old player signed out only now, when a credential is in
        // hand. A provider page that was closed without a result never gets this far.
        PrepareProviderSignIn();
        co_await CloudServices::Auth().SignInWithProvider(provider, credential);
        if (!Exists(self)) co_return;
        CloudTableToast("AccountLoginSuccess", 1, DisplayName(provider));
        co_await FinishCloudSignIn();
    } catch (...) {
        error = std::current_exception();
    }
    if (!Exists(self)) co_return;
    bool resetAtOnce = false;
    if (error) {
        // Known errors are shown to the player; others are only logged by type. Nothing is thrown
        // on, so the calling flow sees a normal return and finishes its attempt in the usual way.
        if (const std::optional<MappedToast> toast = MapSignInError(error)) {
            CloudTableToast(toast->key, 2, toast->target);
            resetAtOnce = provider == Provider::PlayGames;
        } else {
            rt::Log::warning("[CloudSave] Provider login failed: " + TypeName(error));
        }
    }
    // The flag is cleared before the buttons are given back, so a new press is not refused by the
    // sign-in that has just ended.
    providerAuthenticationBusy = false;
    if (resetAtOnce || CloudStartupNeedsAttention) ResetStartButtonsIfIdle();
}

// ---------------------------------------------------------------------------------------------
// The platform game services

void NimbusCloudSaveData::RequestPlayGamesCode(const std::shared_ptr<NativeAuthenticationAttempt>& attempt) {
    rt::Ref<NimbusCloudSaveData> self(this);
    std::shared_ptr<Completion> completion = attempt->Completion;
    CloudServices::GameServices().ManuallyAuthenticate([self, completion](PlatformGameServices::SignInStatus status) {
        // The answer can arrive after the time limit or after a cancel. By then the completion is
        // done and the answer is dropped, with no request for a code.
        if (!Exists(self) || completion->Done()) return;
        if (status != PlatformGameServices::SignInStatus::Success) {
            completion->Complete(std::nullopt);
            return;
        }
        // The code request runs on by itself and completes the attempt with what it gets.
        rt::Task<> request = [](std::shared_ptr<Completion> c) -> rt::Task<> {
            std::optional<std::string> code;
            try {
                code = co_await CloudServices::GameServices().RequestServerSideAccess(true);
            } catch (const std::exception&) {
                // A failed request is passed on as no code, so the waiting flow ends at once and
                // need not run into the time limit.
                code.reset();
            }
            c->Complete(std::move(code));
        }(completion);
    });
}

void NimbusCloudSaveData::SignInPlayGamesButton() { providerSignIn_ = SignInPlayGamesBody(); }

rt::Task<> NimbusCloudSaveData::SignInPlayGamesBody() {
    rt::Ref<NimbusCloudSaveData> self(this);
    if (!co_await PrepareUnlessBlocked(SignInGuard::ProviderSignIn)) co_return;
    const std::shared_ptr<Attempt> attempt = BeginNativeAuthentication(true, false);
    PlayGamesToken.clear();
    std::exception_ptr error;
    try {
        InitiatePlayGames();
        RequestPlayGamesCode(attempt);
        const std::optional<std::string> code = co_await AwaitNativeSignInToken(attempt->Completion);
        if (!Exists(self)) co_return;
        if (AcceptNativeToken(attempt, code, "Platform game services sign-in was not completed.")) {
            // The member holds the code only while the cloud sign-in runs. It is emptied before
            // the attempt and after it, on success as well as on failure.
            PlayGamesToken = *code;
            attempt->CloudSignInStarted = true;
            co_await SignInWithGooglePlayGamesAsync(*code);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!Exists(self)) co_return;
    PlayGamesToken.clear();
    if (error) rt::Log::warning("[CloudSave] Platform game services sign-in did not complete: " + TypeName(error));
    FinishProviderSignIn(attempt);
}

// ---------------------------------------------------------------------------------------------
// The other platform's account (nothing on this platform)

void NimbusCloudSaveData::SignInAppleButton() { rt::Task<> detached = SignInAppleBody(); }

rt::Task<> NimbusCloudSaveData::SignInAppleBody() {
    // The guard is asked before the services are prepared, so a running flow is not disturbed by
    // this button.
    if (IsProviderSignInBlocked()) co_return;
    co_await PrepareAuthenticationServices();
    // Nothing follows on this platform, blocked or not.
}

// ---------------------------------------------------------------------------------------------
// The link of a player account to the signed-in guest

void NimbusCloudSaveData::NimbusLinkButton() { providerSignIn_ = NimbusLinkBody(); }

rt::Task<> NimbusCloudSaveData::NimbusLinkBody() {
    rt::Ref<NimbusCloudSaveData> self(this);
    if (!co_await PrepareUnlessBlocked(SignInGuard::AccountChange)) co_return;
    // The guest's id is noted before the provider's page opens. The page can stay open for a long
    // time, and the link must go to the player who asked for it.
    const std::string owner = CloudServices::Auth().PlayerId();
    // The first argument says that this is a link and not a sign-in, so the start-up is not put on
    // hold. A hold would make the guard in LinkWithProviderAsync refuse the second half of this
    // flow.
    const std::shared_ptr<Attempt> attempt = BeginNativeAuthentication(false, true);
    SubscribeNimbusAuthentication(attempt);
    std::exception_ptr error;
    try {
        CloudServices::Accounts().SignOut();
        StartNimbusSignIn();
        const std::optional<std::string> token = co_await AwaitNativeSignInToken(attempt->Completion);
        if (!Exists(self)) co_return;
        if (AcceptNativeToken(attempt, token, "Nimbus sign-in was not completed.")) {
            // If another player is signed in by now, this throws before the token is used, and the
            // provider account is not attached to the wrong player.
            RequireSameAccount(owner);
            attempt->CloudSignInStarted = true;
            co_await LinkWithNimbusAsync(*token);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!Exists(self)) co_return;
    if (error) {
        rt::Log::warning("[CloudSave] Nimbus sign-in did not complete: " + TypeName(error));
        // Errors of the link request itself are reported within LinkWithProviderAsync and do not
        // arrive here. This branch covers the provider's part and the account check, and stays
        // silent for an attempt that was replaced.
        if (OwnsNativeAuthentication(attempt)) {
            CloudTableToast("LoginFailedErrorCode", 2, std::string("1"));
            CloudServices::Accounts().SignOut();
        }
    }
    FinishNativeAuthentication(attempt);
}

void NimbusCloudSaveData::PlayGamesLinkButton() { providerSignIn_ = PlayGamesLinkBody(); }

rt::Task<> NimbusCloudSaveData::PlayGamesLinkBody() {
    rt::Ref<NimbusCloudSaveData> self(this);
    if (!co_await PrepareUnlessBlocked(SignInGuard::AccountChange)) co_return;
    const std::string owner = CloudServices::Auth().PlayerId();
    const std::shared_ptr<Attempt> attempt = BeginNativeAuthentication(false, false);
    PlayGamesToken.clear();
    std::exception_ptr error;
    try {
        InitiatePlayGames();
        RequestPlayGamesCode(attempt);
        const std::optional<std::string> code = co_await AwaitNativeSignInToken(attempt->Completion);
        if (!Exists(self)) co_return;
        if (AcceptNativeToken(attempt, code, "Platform game services sign-in was not completed.")) {
            PlayGamesToken = *code;
            // As in NimbusLinkBody, the player must still be the one who pressed the button. The
            // code is already in PlayGamesToken here, and the clearing after the try block removes
            // it even if this check throws.
            RequireSameAccount(owner);
            attempt->CloudSignInStarted = true;
            co_await LinkWithGooglePlayGamesAsync(*code);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!Exists(self)) co_return;
    PlayGamesToken.clear();
    if (error) {
        rt::Log::warning("[CloudSave] Platform game services sign-in did not complete: " + TypeName(error));
        if (OwnsNativeAuthentication(attempt)) CloudTableToast("LoginFailedErrorCode", 2, std::string("1"));
    }
    // The result is not needed: a link keeps the player signed in and the start-up was not held,
    // so there are no start buttons to give back.
    FinishNativeAuthentication(attempt);
}

rt::Task<> NimbusCloudSaveData::LinkWithNimbusAsync(std::string token) {
    return LinkWithProviderAsync(Provider::Nimbus, std::move(token));
}

rt::Task<> NimbusCloudSaveData::LinkWithGooglePlayGamesAsync(std::string code) {
    return LinkWithProviderAsync(Provider::PlayGames, std::move(code));
}

rt::Task<> NimbusCloudSaveData::LinkWithProviderAsync(Provider provider, std::string credential) {
    rt::Ref<NimbusCloudSaveData> self(this);
    if (!co_await PrepareUnlessBlocked(SignInGuard::AccountChange)) co_return;
    rt::cloud::AuthService& auth = CloudServices::Auth();
    // The id is read after the preparation, which waits, so it names the player present when the
    // link begins. It is compared once before the request and once after it.
    const std::string owner = auth.PlayerId();
    providerAuthenticationBusy = true;
    std::exception_ptr error;
    try {
        RequireSameAccount(owner);
        co_await auth.LinkWithProvider(provider, credential);
        if (!Exists(self)) co_return;
        // The account is checked again after the request, so the success message and the refreshed
        // state are not shown for a player who has changed meanwhile.
        RequireSameAccount(owner);
        // The two providers report at different moments: the player account as soon as the link is
        // made, the game services only after the identities and the cloud state have been read. An
        // error in those reads therefore comes after the success toast in the first case and
        // replaces it in the second.
        if (provider == Provider::Nimbus) {
            CloudTableToast("AccountLinkSuccess", 1, DisplayName(provider));
            if (CloudUI* ui = cloudUI.get()) ui->SetCloudPanelOn(true);
        }
        co_await CheckLinkedIdentityProviders();
        if (!Exists(self)) co_return;
        co_await ReadCloudStartupState();
        if (!Exists(self)) co_return;
        if (provider == Provider::PlayGames) {
            CloudTableToast("AccountLinkSuccess", 1, DisplayName(provider));
            if (CloudUI* ui = cloudUI.get()) ui->SetCloudPanelOn(true);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!Exists(self)) co_return;
    if (error) {
        if (const std::optional<MappedToast> toast = MapSignInError(error))
            CloudTableToast(toast->key, 2, toast->target);
        else
            rt::Log::warning("[CloudSave] Provider link failed: " + TypeName(error));
    }
    providerAuthenticationBusy = false;
    // The panel is refreshed after success and failure alike, with the busy flag already off, so
    // it shows the links as they now stand.
    if (CloudUI* ui = cloudUI.get()) ui->ChangeLinkCheckAndCentents();
}

std::string NimbusCloudSaveData::GetPlayerID() const {
    // Without a known player the result is a localised message and not an id. It suits display;
    // code that needs a real id has to check cloudPlayerInfo itself.
    if (!cloudPlayerInfo || cloudPlayerInfo->id.empty())
        return LocalizationManager::GetLocalizedString("CloudTable", "FailConnectCloud");
    return cloudPlayerInfo->id;
}

}  // namespace game
