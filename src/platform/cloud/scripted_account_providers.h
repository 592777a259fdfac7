// Doubles of the two sign-in providers for tests: each call takes the next answer of its script
// (a default answer once the script is used up) and every call is written to `calls`, so a test
// can tell the provider to answer at once, late (held until ReleaseHeld), never, or with a chosen
// error, per call.
//
//   auto accounts = std::make_shared<ScriptedPlayerAccountProvider>();
//   accounts->script = {{.event = AccountEvent::SignedIn, .token = "t1", .late = true}};
//   CloudServices::InstallProviders(accounts, nullptr);
//   ...                     // the flow waits for the late event
//   accounts->ReleaseHeld(); // now it is raised
//
// Answers that are not held run at the next drain of the main-thread queue, never inside the call.
// Make them with std::make_shared: an answer still queued when the double is gone is dropped.
#pragma once

#include <deque>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/account_providers.h"

namespace rt::cloud {

// A chosen error of a call: its class (authentication or request) and its code.
struct ScriptedError {
    bool authentication = true;
    ErrorKind kind = ErrorKind::Other;
    int code = 0;
};

class ScriptedPlayerAccountProvider final : public PlayerAccountProvider,
                                            public std::enable_shared_from_this<ScriptedPlayerAccountProvider> {
public:
    // What the provider's sign-in ends with after it started.
    enum class AccountEvent {
        SignedIn,          // the signed-in event with the account signed in (`token`)
        SignedInSignedOut, // the signed-in event, but the provider reports signed out
        Failed,            // the sign-in-failed event
        Never,             // no event at all
    };
    struct Answer {
        std::optional<ScriptedError> startError = std::nullopt;  // StartSignIn fails (then no event)
        AccountEvent event = AccountEvent::SignedIn;
        std::string token = "scripted-account-token";
        bool late = false;  // the event waits for ReleaseHeld
    };

    rt::Async<> StartSignIn() override;
    void SignOut() override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string AccessToken() const override { return signedIn_ ? token_ : std::string(); }

    // Raises the held events now, in order.
    void ReleaseHeld();
    std::size_t HeldCount() const { return held_.size(); }

    std::deque<Answer> script;
    Answer fallback;                 // once the script is used up
    std::vector<std::string> calls;  // "start", "sign-out"
    int signOuts = 0;

private:
    void Deliver(const Answer& answer);
    bool signedIn_ = false;
    std::string token_;
    std::vector<Answer> held_;
};

class ScriptedPlatformGameServices final : public PlatformGameServices,
                                           public std::enable_shared_from_this<ScriptedPlatformGameServices> {
public:
    struct Answer {
        std::optional<SignInStatus> status = SignInStatus::Success;  // none: the callback never comes
        std::optional<ScriptedError> codeError = std::nullopt;  // the server code request fails
        std::string code = "scripted-server-code";
        bool late = false;       // the status waits for ReleaseHeld
        bool codeNever = false;  // the server code request never answers
    };

    // Fails every code request left unanswered, so no waiting operation outlives the double.
    ~ScriptedPlatformGameServices() override;

    void Activate() override;
    void ManuallyAuthenticate(StatusCallback callback) override;
    rt::Async<std::string> RequestServerSideAccess(bool forceRefreshToken) override;

    void ReleaseHeld();
    std::size_t HeldCount() const { return held_.size(); }

    // A manual sign-in answered with success signs the local user in.
    bool IsAuthenticated() const override { return authenticated; }
    std::string LocalUserId() const override { return authenticated ? userId : std::string(); }
    // Each answers at the next drain with the status set here; a missing saved game holds nothing.
    void OpenSavedGame(const std::string& name, int dataSource, int conflictStrategy, OpenCallback callback) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback callback) override;
    void DeleteSavedGame(const SavedGame& game, DeleteCallback callback) override;

    std::deque<Answer> script;
    Answer fallback;
    // "activate", "authenticate", "server-code(refresh)" / "server-code", "open:<name>",
    // "read:<name>", "delete:<name>"
    std::vector<std::string> calls;
    bool authenticated = false;
    std::string userId = "scripted-games-user";
    std::map<std::string, std::string> savedGames;  // name -> bytes
    SavedGameStatus openStatus = SavedGameStatus::Success;
    SavedGameStatus readStatus = SavedGameStatus::Success;
    SavedGameStatus deleteStatus = SavedGameStatus::Success;
    int activations = 0;

private:
    struct Held {
        StatusCallback callback;
        SignInStatus status;
    };
    Answer current_;  // the answer of the latest authentication, for its code request
    std::vector<Held> held_;
    std::vector<rt::AsyncSource<std::string>> unanswered_;  // code requests that never answer
};

// The exception of a chosen error.
std::exception_ptr MakeScriptedError(const ScriptedError& error);

}  // namespace rt::cloud
