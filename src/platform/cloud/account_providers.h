// The two sign-in providers besides the guest, as the sign-in flows see them:
//
// - PlayerAccountProvider: the player-account provider. Its own sign-in (a page of the provider)
//   is started with StartSignIn; the outcome arrives later, or never, through its two events:
//   signed in (then IsSignedIn and AccessToken tell the account's token) or sign-in failed.
// - PlatformGameServices: the platform's game services. Activate once, then a manual sign-in
//   whose status comes back through a callback; after a success a one-time server code, asked
//   for with a forced refresh, is what the sign-in service accepts.
//
// The token and the code stand for an account of that provider at the sign-in service
// (docs/cloud-protocol.md: the identity is the SHA-256 of the text). Nobody logs or stores them.
//
// Every answer (a completion, an event, a status callback) runs on the main thread, never inside
// the call that asked for it; an answer may come late or never. Main thread only.
#pragma once

#include <functional>
#include <string>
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
};

}  // namespace rt::cloud
