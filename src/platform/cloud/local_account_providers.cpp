#include "platform/cloud/local_account_providers.h"

#include <charconv>
#include <memory>
#include <utility>

#include "platform/cloud/local_account_key.h"
#include "platform/core/main_thread_queue.h"
#include "platform/data/settings.h"

namespace rt::cloud {

namespace {
// The credential of the local account for one provider, signed with the data folder's key (the
// sign-in service keeps only the hash of its account text).
std::string LocalCredential(std::string_view provider) {
    return LocalAccountCredential(provider, LocalAccountName(), LocalAccountKey::current());
}
}  // namespace

std::string LocalAccountName() {
    std::string name = Settings::get(settings::kCloudLocalAccount, settings::kDefaultCloudLocalAccount);
    return name.empty() ? std::string(settings::kDefaultCloudLocalAccount) : name;
}

std::optional<int> LocalAccountRefusal() {
    const std::string text = Settings::get(settings::kCloudLocalAccountRefusal, "");
    int code = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, code);
    if (text.empty() || ec != std::errc() || ptr != end || code < 1 || code > 99999) return std::nullopt;
    return code;
}

rt::Async<> LocalPlayerAccountProvider::StartSignIn() {
    rt::AsyncSource<> started;
    const int generation = ++generation_;
    const std::optional<int> refusal = LocalAccountRefusal();
    // CloudServices keeps its desktop providers for the whole program, so `this` outlives the answer.
    rt::MainThreadQueue::post([this, started, generation, refusal]() mutable {
        if (refusal) {
            started.fail(std::make_exception_ptr(
                AuthenticationError(ErrorKind::Other, *refusal, "The local account refused the sign-in.")));
            return;
        }
        started.complete();
        if (generation != generation_) return;
        token_ = LocalCredential("nimbus");
        RaiseSignedIn();
    });
    return started.async();
}

void LocalPlayerAccountProvider::SignOut() {
    ++generation_;
    token_.clear();
}

void LocalPlatformGameServices::ManuallyAuthenticate(StatusCallback callback) {
    const bool refused = LocalAccountRefusal().has_value();
    rt::MainThreadQueue::post([this, callback = std::move(callback), refused] {
        signedIn_ = !refused;
        if (callback) callback(refused ? SignInStatus::InternalError : SignInStatus::Success);
    });
}

rt::Async<std::string> LocalPlatformGameServices::RequestServerSideAccess(bool) {
    rt::AsyncSource<std::string> code;
    rt::MainThreadQueue::post([this, code]() mutable {
        if (!signedIn_) {
            code.fail(std::make_exception_ptr(
                AuthenticationError(ErrorKind::Unauthorized, 0, "The game services are not signed in.")));
            return;
        }
        code.complete(LocalCredential("playgames"));
    });
    return code.async();
}

}  // namespace rt::cloud
