/*
 * Answers sign-in and saved-game calls on the desktop for the account that the settings name, with
 * credentials signed by the key held in this process. Sign-in results and game-service answers are
 * posted to the main-thread queue instead of being given inside the call, and the signed-in state
 * is set in those posted steps. Saved-game calls test the signed-in flag and the name on the
 * calling thread before they touch a file. Reads and deletions then run on a detached thread, and
 * their answer is posted back.
 */
#include "platform/cloud/local_account_providers.h"

#include <charconv>
#include <exception>
#include <memory>
#include <thread>
#include <utility>

#include "platform/cloud/local_account_key.h"
#include "platform/core/background_work.h"
#include "platform/core/main_thread_queue.h"
#include "platform/data/files.h"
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
    // A setting that is present but empty counts as unset, so the account text always has a name
    // part.
    return name.empty() ? std::string(settings::kDefaultCloudLocalAccount) : name;
}

std::optional<int> LocalAccountRefusal() {
    const std::string text = Settings::get(settings::kCloudLocalAccountRefusal, "");
    int code = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, code);
    // The whole text has to be the number: "42" gives 42, while "42x" stops from_chars before the
    // end and counts as no refusal, as do "0" and "100000".
    if (text.empty() || ec != std::errc() || ptr != end || code < 1 || code > 99999) return std::nullopt;
    return code;
}

rt::Async<> LocalPlayerAccountProvider::StartSignIn() {
    rt::AsyncSource<> started;
    // The answer keeps the number of its own start. With starts 1 and 2 both queued, both
    // complete, but generation_ is 2 by then, so the first one sets no token and raises no event.
    const int generation = ++generation_;
    const std::optional<int> refusal = LocalAccountRefusal();
    // CloudServices keeps its desktop providers for the whole program, so `this` outlives the answer.
    rt::MainThreadQueue::post([this, started, generation, refusal]() mutable {
        if (refusal) {
            started.fail(std::make_exception_ptr(
                AuthenticationError(ErrorKind::Other, *refusal, "The local account refused the sign-in.")));
            return;
        }
        // Completed before the generation test, so whoever awaits a superseded start still gets an
        // answer.
        started.complete();
        if (generation != generation_) return;
        // The token is set before the event is raised, because IsSignedIn and AccessToken read it
        // and a listener may ask at once.
        token_ = LocalCredential("nimbus");
        RaiseSignedIn();
    });
    return started.async();
}

void LocalPlayerAccountProvider::SignOut() {
    // Raising the number makes a start that is still queued stale; clearing the token alone would
    // let its answer sign in again after the sign-out.
    ++generation_;
    token_.clear();
}

void LocalPlatformGameServices::ManuallyAuthenticate(StatusCallback callback) {
    // The refusal is read at the call and applied at the drain. A refused attempt also ends an
    // earlier successful sign-in, since the flag is overwritten either way, and before the
    // callback runs.
    const bool refused = LocalAccountRefusal().has_value();
    rt::MainThreadQueue::post([this, callback = std::move(callback), refused] {
        signedIn_ = !refused;
        if (callback) callback(refused ? SignInStatus::InternalError : SignInStatus::Success);
    });
}

rt::Async<std::string> LocalPlatformGameServices::RequestServerSideAccess(bool) {
    rt::AsyncSource<std::string> code;
    rt::MainThreadQueue::post([this, code]() mutable {
        // The flag is tested when the answer runs, not when the code is requested, so a sign-in or
        // refusal answered in between counts.
        if (!signedIn_) {
            code.fail(std::make_exception_ptr(
                AuthenticationError(ErrorKind::Unauthorized, 0, "The game services are not signed in.")));
            return;
        }
        code.complete(LocalCredential("playgames"));
    });
    return code.async();
}

std::string LocalPlatformGameServices::LocalUserId() const {
    return signedIn_ ? "local-" + LocalAccountName() : std::string();
}

std::filesystem::path LocalPlatformGameServices::SavedGameFile(std::string_view name) {
    // The name is joined as it is, and an absolute path would replace the folder, so the callers
    // here test ValidSavedGameName first.
    return Files::inDataFolder("saved-games") / std::string(name);
}

void LocalPlatformGameServices::OpenSavedGame(const std::string& name, int, int, OpenCallback callback) {
    // Opening looks at no file, so a saved game without a file opens with Success. A signed-out
    // call reports AuthenticationError even when its name is bad too.
    SavedGameStatus status = SavedGameStatus::Success;
    if (!signedIn_)
        status = SavedGameStatus::AuthenticationError;
    else if (!ValidSavedGameName(name))
        status = SavedGameStatus::BadInputError;
    rt::MainThreadQueue::post([callback = std::move(callback), status, name] {
        if (callback) callback(status, SavedGame{status == SavedGameStatus::Success ? name : std::string()});
    });
}

namespace {
// Runs `work` on a thread of its own; its answer reaches `deliver` on the main thread.
template <class Result, class Work, class Deliver>
void OffMainThread(Work work, Deliver deliver) {
    // The work is marked as running before the thread exists and until its answer is queued, so
    // there is no gap in which it seems finished but has delivered nothing. `work` must not throw:
    // an exception leaving the thread would end the program, which is why the callers catch inside
    // it.
    rt::BackgroundWork::begin();
    std::thread([work = std::move(work), deliver = std::move(deliver)]() mutable {
        Result result = work();
        rt::MainThreadQueue::post([deliver = std::move(deliver), result = std::move(result)]() mutable {
            deliver(std::move(result));
        });
        rt::BackgroundWork::end();
    }).detach();
}
}  // namespace

void LocalPlatformGameServices::ReadSavedGame(const SavedGame& game, ReadCallback callback) {
    using Result = std::pair<SavedGameStatus, std::vector<std::uint8_t>>;
    if (!signedIn_ || !ValidSavedGameName(game.name)) {
        const SavedGameStatus status = signedIn_ ? SavedGameStatus::BadInputError : SavedGameStatus::AuthenticationError;
        rt::MainThreadQueue::post([callback = std::move(callback), status] {
            if (callback) callback(status, {});
        });
        return;
    }
    // The thread gets the path and the callback by value and not `this`, so it depends neither on
    // this object nor on the caller's `game`.
    OffMainThread<Result>(
        [file = SavedGameFile(game.name)]() -> Result {
            try {
                if (!Files::exists(file)) return {SavedGameStatus::Success, {}};
                return {SavedGameStatus::Success, Files::readBytes(file)};
            } catch (const std::exception&) {
                return {SavedGameStatus::InternalError, {}};
            }
        },
        [callback = std::move(callback)](Result result) {
            if (callback) callback(result.first, std::move(result.second));
        });
}

void LocalPlatformGameServices::DeleteSavedGame(const SavedGame& game, DeleteCallback callback) {
    if (!signedIn_ || !ValidSavedGameName(game.name)) {
        const SavedGameStatus status = signedIn_ ? SavedGameStatus::BadInputError : SavedGameStatus::AuthenticationError;
        rt::MainThreadQueue::post([callback = std::move(callback), status] {
            if (callback) callback(status);
        });
        return;
    }
    OffMainThread<SavedGameStatus>(
        [file = SavedGameFile(game.name)] {
            try {
                Files::remove(file);
                // Success is judged by the file being gone afterwards, not by what the removal
                // reports.
                return Files::exists(file) ? SavedGameStatus::InternalError : SavedGameStatus::Success;
            } catch (const std::exception&) {
                return SavedGameStatus::InternalError;
            }
        },
        [callback = std::move(callback)](SavedGameStatus status) {
            if (callback) callback(status);
        });
}

}  // namespace rt::cloud
