// The desktop account key of one data folder, and the credentials the desktop's stand-in
// providers sign with it.
//
// The key is 32 bytes of the system's random source (getrandom), made at the first start and
// kept as 64 lower-case hex digits in "<data folder>/cloud-account.key", a file of mode 0600 that
// only the user can read. It is kept out of the protected store on purpose: that store is
// encrypted under a built-in default key (so its encryption hides nothing from a reader of the
// file), it is copied into backups and reset with the account, and the key must be there before
// the cloud service starts, whatever the saves hold.
//
// A credential of the local account `name` for a provider ("nimbus", "playgames") is the account
// text "local-account/<provider>/<name>", a '#' and the HMAC-SHA256 of the account text under the
// key (hex). The game hands the key to the service it starts (an environment variable of the
// child only, never on its command line); the service accepts a local account's credential only
// with the proof of its own key, and the identity it links is the SHA-256 of the account text, so
// the account of a data folder stays the same player when its key file is made anew.
//
//   std::optional<std::string> key = LocalAccountKey::loadOrCreate(DataFolder::path());
//   LocalAccountKey::use(key.value_or(""));          // the desktop providers sign with it
//   LocalAccountCredential("nimbus", "LocalPlayer", *key);
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt::cloud {

class LocalAccountKey {
public:
    static constexpr std::string_view kFileName = "cloud-account.key";
    // The variable of the cloud service's environment that carries the key.
    static constexpr const char* kEnvironmentVariable = "TOWER_RPG_CLOUD_ACCOUNT_KEY";

    // The folder's key. A missing file is made (mode 0600, flushed to the device); a file that is
    // not a key (cut short, damaged, not a regular file) is replaced by a new key and a looser
    // mode is narrowed to 0600, each logged. nullopt (logged) when no key can be kept there.
    static std::optional<std::string> loadOrCreate(const std::filesystem::path& dataFolder);
    // 64 lower-case hexadecimal digits.
    static bool isKey(std::string_view text);
    // A new key from the system's random source.
    static std::string generate();

    // The key the desktop's providers sign their credentials with in this process (empty: none,
    // and their credentials carry no proof, which a service refuses).
    static void use(std::string key);
    static const std::string& current();
};

// The account text "local-account/<provider>/<name>" with '#' and its proof under `key` (without
// a key, the account text alone).
std::string LocalAccountCredential(std::string_view provider, std::string_view name, std::string_view key);

// The service's check of a provider token: true for a token that names a local account
// ("local-account/" at its start).
bool IsLocalAccountCredential(std::string_view token);
// The account text of a credential of `provider` proven by `key`; nullopt when the token is not a
// local account's credential for that provider, carries no proof, or its proof does not match
// (always with an empty key).
std::optional<std::string> VerifyLocalAccountCredential(std::string_view provider, std::string_view token,
                                                         std::string_view key);

}  // namespace rt::cloud
