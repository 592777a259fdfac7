// The two sign-in providers besides the guest, as the sign-in flows see them:
//
// - PlayerAccountProvider: the player-account provider. Its own sign-in (a page of the provider)
//   is started with StartSignIn; the outcome arrives later, or never, through its two events:
//   signed in (then IsSignedIn and AccessToken tell the account's token) or sign-in failed.
// - PlatformGameServices: the platform's game services. Activate once, then a manual sign-in
//   whose status comes back through a callback; after a success a one-time server code, asked
//   for with a forced refresh, is what the sign-in service accepts.
//
// The platform's game services also keep saved games of their signed-in local user, named
// texts of bytes the game opens (with the platform's conflict resolution), reads and deletes;
// each step answers with a status. On the desktop a saved game is a file of the data folder
// (local_account_providers.h).
//
// The token and the code stand for an account of that provider at the sign-in service
// (docs/cloud-protocol.md: the identity is the SHA-256 of the text). Nobody logs or stores them.
//
// Every answer (a completion, an event, a status callback) runs on the main thread, never inside
// the call that asked for it; an answer may come late or never. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cloud/cloud_services.h"
#include "platform/core/task.h"

namespace rt::cloud {

class PlayerAccountProvider {
public:
    using SignedInHandler = std::function<void()>;
    using SignInFailedHandler = std::function<void(const CloudError&)>;

    virtual ~PlayerAccountProvider() = default;

    // Opens the provider's sign-in (never a sign-up). Completes once it has started; fails with an
    // AuthenticationError or RequestError when it cannot start. The outcome comes by the events.
    virtual rt::Async<> StartSignIn() = 0;
    // Ends the provider's session at once (no event).
    virtual void SignOut() = 0;
    virtual bool IsSignedIn() const = 0;
    // The signed-in account's access token; empty when signed out.
    virtual std::string AccessToken() const = 0;

    // The events. A handler added or removed while an event is raised takes effect from the next
    // one. Ids start at 1; removing an unknown id (or 0) does nothing.
    int SubscribeSignedIn(SignedInHandler handler) { return signedIn_.add(std::move(handler)); }
    int SubscribeSignInFailed(SignInFailedHandler handler) { return failed_.add(std::move(handler)); }
    void UnsubscribeSignedIn(int id) { signedIn_.remove(id); }
    void UnsubscribeSignInFailed(int id) { failed_.remove(id); }
    std::size_t HandlerCount() const { return signedIn_.size() + failed_.size(); }

protected:
    void RaiseSignedIn() { signedIn_.raise(); }
    void RaiseSignInFailed(const CloudError& error) { failed_.raise(error); }

private:
    template <class... Args>
    class Event {
    public:
        int add(std::function<void(Args...)> f) {
            handlers_.emplace_back(++last_, std::move(f));
            return last_;
        }
        void remove(int id) {
            std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
        }
        void raise(Args... args) {
            const auto copy = handlers_;
            for (const auto& [id, f] : copy)
                if (f) f(args...);
        }
        std::size_t size() const { return handlers_.size(); }

    private:
        int last_ = 0;
        std::vector<std::pair<int, std::function<void(Args...)>>> handlers_;
    };
    Event<> signedIn_;
    Event<const CloudError&> failed_;
};

class PlatformGameServices {
public:
    enum class SignInStatus { Success, Canceled, InternalError };
    using StatusCallback = std::function<void(SignInStatus)>;

    virtual ~PlatformGameServices() = default;

    // Makes them the platform's game services (their debug log off). Later calls do nothing.
    virtual void Activate() = 0;
    // The manual sign-in; the callback gets its status once (or never).
    virtual void ManuallyAuthenticate(StatusCallback callback) = 0;
    // A one-time server code for the sign-in service; forceRefreshToken asks for a fresh one.
    // Fails with a RequestError or AuthenticationError.
    virtual rt::Async<std::string> RequestServerSideAccess(bool forceRefreshToken) = 0;

    // The local user: signed in to the game services (a manual sign-in answered with success),
    // and its id (empty when not signed in).
    virtual bool IsAuthenticated() const = 0;
    virtual std::string LocalUserId() const = 0;

    enum class SavedGameStatus { Success, AuthenticationError, BadInputError, InternalError, TimeoutError };
    // An opened saved game (what a later read or delete names).
    struct SavedGame {
        std::string name;
    };
    using OpenCallback = std::function<void(SavedGameStatus, SavedGame)>;
    using ReadCallback = std::function<void(SavedGameStatus, std::vector<std::uint8_t>)>;
    using DeleteCallback = std::function<void(SavedGameStatus)>;
    // Opens the saved game `name` (letters, digits, '_' and '-'; anything else is BadInputError)
    // with the data source and conflict strategy of the platform's options (0: their first).
    virtual void OpenSavedGame(const std::string& name, int dataSource, int conflictStrategy, OpenCallback callback) = 0;
    // The bytes of an opened saved game (none for a saved game that holds nothing).
    virtual void ReadSavedGame(const SavedGame& game, ReadCallback callback) = 0;
    virtual void DeleteSavedGame(const SavedGame& game, DeleteCallback callback) = 0;

    // A saved game's name as the services take it.
    static bool ValidSavedGameName(std::string_view name) {
        if (name.empty() || name.size() > 100) return false;
        for (const char c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
                return false;
        return true;
    }
};

}  // namespace rt::cloud
