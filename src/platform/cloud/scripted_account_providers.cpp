/*
 * Plays back prepared answers for the player-account provider and the platform game services. A
 * sign-in call notes itself in the call list, takes the front of its script or the fallback, and
 * then queues the answer, holds it or leaves it out. The game services keep the latest sign-in
 * answer, and code requests are served from it. Saved-game calls follow the public status fields
 * and the in-memory map instead of the script.
 */
#include "platform/cloud/scripted_account_providers.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/core/main_thread_queue.h"

namespace rt::cloud {

// The chosen kind counts for authentication errors; a request error takes ErrorKind::Request
// whatever `kind` says.
std::exception_ptr MakeScriptedError(const ScriptedError& error) {
    if (error.authentication)
        return std::make_exception_ptr(AuthenticationError(error.kind, error.code, "Scripted authentication error."));
    return std::make_exception_ptr(RequestError(ErrorKind::Request, error.code, "Scripted request error."));
}

// --- the player-account provider ------------------------------------------------------------

rt::Async<> ScriptedPlayerAccountProvider::StartSignIn() {
    calls.emplace_back("start");
    Answer answer = fallback;
    if (!script.empty()) {
        answer = std::move(script.front());
        script.pop_front();
    }
    rt::AsyncSource<> started;
    // The queued answer holds the double weakly, so it neither keeps it alive nor touches it once
    // it is gone.
    rt::MainThreadQueue::post([weak = weak_from_this(), started, answer]() mutable {
        const auto self = weak.lock();
        if (!self) return;
        if (answer.startError) {
            started.fail(MakeScriptedError(*answer.startError));
            return;
        }
        // The start completes even for a late or missing event: `late` and Never concern what
        // follows a start that worked.
        started.complete();
        if (answer.event == AccountEvent::Never) return;
        if (answer.late) {
            self->held_.push_back(answer);
            return;
        }
        self->Deliver(answer);
    });
    return started.async();
}

void ScriptedPlayerAccountProvider::Deliver(const Answer& answer) {
    switch (answer.event) {
        case AccountEvent::SignedIn:
            signedIn_ = true;
            token_ = answer.token;
            RaiseSignedIn();
            break;
        // Raises the signed-in event with the account signed out, so a listener that trusts the
        // event alone and one that asks IsSignedIn see different things.
        case AccountEvent::SignedInSignedOut:
            signedIn_ = false;
            token_.clear();
            RaiseSignedIn();
            break;
        case AccountEvent::Failed:
            RaiseSignInFailed(AuthenticationError(ErrorKind::Other, 1, "Scripted sign-in failure."));
            break;
        case AccountEvent::Never:
            break;
    }
}

void ScriptedPlayerAccountProvider::ReleaseHeld() {
    // The list is emptied before delivery, so an answer that a listener causes to be held
    // meanwhile goes into the new list and waits for the next release.
    std::vector<Answer> held = std::exchange(held_, {});
    for (const Answer& answer : held) Deliver(answer);
}

// Held answers stay held: releasing a SignedIn one after this signs the account in again.
void ScriptedPlayerAccountProvider::SignOut() {
    calls.emplace_back("sign-out");
    ++signOuts;
    signedIn_ = false;
    token_.clear();
}

// --- the platform game services -------------------------------------------------------------

void ScriptedPlatformGameServices::Activate() {
    calls.emplace_back("activate");
    ++activations;
}

void ScriptedPlatformGameServices::ManuallyAuthenticate(StatusCallback callback) {
    calls.emplace_back("authenticate");
    Answer answer = fallback;
    if (!script.empty()) {
        answer = std::move(script.front());
        script.pop_front();
    }
    // Kept even when no status will come. Before the first sign-in it is a default Answer, so a
    // code request then ignores `fallback`.
    current_ = answer;
    if (!answer.status) return;
    const SignInStatus status = *answer.status;
    // The flag turns true inside the call, before the callback runs and even when the answer is
    // late. No other status turns it back to false.
    if (status == SignInStatus::Success) authenticated = true;
    if (answer.late) {
        held_.push_back({std::move(callback), status});
        return;
    }
    rt::MainThreadQueue::post([callback = std::move(callback), status] {
        if (callback) callback(status);
    });
}

void ScriptedPlatformGameServices::ReleaseHeld() {
    std::vector<Held> held = std::exchange(held_, {});
    for (Held& h : held)
        if (h.callback) h.callback(h.status);
}

ScriptedPlatformGameServices::~ScriptedPlatformGameServices() {
    // The sources stored here are the ones whose results callers still await; failing them lets
    // those callers go on.
    for (rt::AsyncSource<std::string>& code : unanswered_)
        code.fail(std::make_exception_ptr(std::runtime_error("The scripted code request was dropped unanswered.")));
}

rt::Async<std::string> ScriptedPlatformGameServices::RequestServerSideAccess(bool forceRefreshToken) {
    calls.emplace_back(forceRefreshToken ? "server-code(refresh)" : "server-code");
    rt::AsyncSource<std::string> code;
    if (current_.codeNever) {
        unanswered_.push_back(code);
        return code.async();
    }
    // Copied now, so another sign-in before the drain does not change this request's answer.
    const Answer answer = current_;
    rt::MainThreadQueue::post([code, answer]() mutable {
        if (answer.codeError) {
            code.fail(MakeScriptedError(*answer.codeError));
            return;
        }
        code.complete(answer.code);
    });
    return code.async();
}

void ScriptedPlatformGameServices::OpenSavedGame(const std::string& name, int, int, OpenCallback callback) {
    calls.push_back("open:" + name);
    // Being signed out overrides the status the test set. Reading and deleting do not look at the
    // flag.
    const SavedGameStatus status = !authenticated ? SavedGameStatus::AuthenticationError : openStatus;
    rt::MainThreadQueue::post([callback = std::move(callback), status, name] {
        if (callback) callback(status, SavedGame{status == SavedGameStatus::Success ? name : std::string()});
    });
}

void ScriptedPlatformGameServices::ReadSavedGame(const SavedGame& game, ReadCallback callback) {
    calls.push_back("read:" + game.name);
    const SavedGameStatus status = readStatus;
    // The bytes are copied at the call, so a change to savedGames before the drain is not seen. An
    // unknown name keeps the chosen status with no bytes.
    std::vector<std::uint8_t> bytes;
    if (const auto it = savedGames.find(game.name); it != savedGames.end() && status == SavedGameStatus::Success)
        bytes.assign(it->second.begin(), it->second.end());
    rt::MainThreadQueue::post([callback = std::move(callback), status, bytes = std::move(bytes)]() mutable {
        if (callback) callback(status, std::move(bytes));
    });
}

void ScriptedPlatformGameServices::DeleteSavedGame(const SavedGame& game, DeleteCallback callback) {
    calls.push_back("delete:" + game.name);
    const SavedGameStatus status = deleteStatus;
    // The entry goes at once, before the callback is told; with another status it stays.
    if (status == SavedGameStatus::Success) savedGames.erase(game.name);
    rt::MainThreadQueue::post([callback = std::move(callback), status] {
        if (callback) callback(status);
    });
}

}  // namespace rt::cloud
