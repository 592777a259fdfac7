// The desktop's player-account provider and platform game services: no sign-in page, both sign
// in at once (at the next drain of the main-thread queue) to the local account named by the
// setting "cloud.local_account" (default "LocalPlayer"). The token and the code they hand over
// stand for that account, one identity per provider, so every sign-in of the same name reaches
// the same player of the sign-in service. They are signed with the data folder's desktop account
// key (LocalAccountKey, platform/cloud/local_account_key.h), without which the service refuses
// them. They are kept in memory while signed in only.
//
// The game services' local user is signed in once a manual sign-in answered with success; its id
// is "local-" + the account's name. Its saved games are files of the data folder's "saved-games"
// folder named by the saved game (a test tool writes them): a missing file is a saved game that
// holds nothing. Reads and deletions run on a thread of their own, their status comes back through
// the main-thread queue.
//
// The setting "cloud.local_account_refusal" = N (1 to 99999) makes them fail instead: the
// provider refuses to start its sign-in with an AuthenticationError of code N, the game services'
// manual sign-in reports InternalError. Both settings are read at each sign-in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/cloud/account_providers.h"

namespace rt::cloud {

class LocalPlayerAccountProvider final : public PlayerAccountProvider {
public:
    rt::Async<> StartSignIn() override;
    void SignOut() override;
    bool IsSignedIn() const override { return !token_.empty(); }
    std::string AccessToken() const override { return token_; }

private:
    std::string token_;
    int generation_ = 0;  // a sign-out or a newer start makes an earlier start's answer stale
};

class LocalPlatformGameServices final : public PlatformGameServices {
public:
    void Activate() override { active_ = true; }
    void ManuallyAuthenticate(StatusCallback callback) override;
    rt::Async<std::string> RequestServerSideAccess(bool forceRefreshToken) override;
    bool Active() const { return active_; }
    bool IsAuthenticated() const override { return signedIn_; }
    std::string LocalUserId() const override;
    void OpenSavedGame(const std::string& name, int dataSource, int conflictStrategy, OpenCallback callback) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback callback) override;
    void DeleteSavedGame(const SavedGame& game, DeleteCallback callback) override;

    // The file of the saved game `name` (a valid name).
    static std::filesystem::path SavedGameFile(std::string_view name);

private:
    bool active_ = false;
    bool signedIn_ = false;
};

// The settings as the stand-ins read them: the account's name, and the refusal code when one is set.
std::string LocalAccountName();
std::optional<int> LocalAccountRefusal();

}  // namespace rt::cloud
