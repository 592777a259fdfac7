// Build and deployment settings: secrets and service addresses, read from environment variables
// with built-in defaults. Values are never logged.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Names of the settings (environment variables) and the defaults, in one place.
namespace settings {

// The data folder (see DataFolder).
inline constexpr std::string_view kDataDir = "TOWER_RPG_DATA_DIR";

// Secret from which the protected key-value store derives its encryption key.
inline constexpr std::string_view kStoreKey = "TOWER_RPG_STORE_KEY";
inline constexpr std::string_view kDefaultStoreKey = "rt.store.9c41f7d2e8a65b03.tower";

// Password of the protected files. The default belongs to the save code, which passes it to
// Settings::get(kFilePassword, itsDefault).
inline constexpr std::string_view kFilePassword = "TOWER_RPG_FILE_PASSWORD";

// Key of the cloud save signature. The default belongs to the save code, as above.
inline constexpr std::string_view kHmacKey = "TOWER_RPG_HMAC_KEY";

// Largest file a read takes, in bytes (see Files::readLimit; 64 MB when not set).
inline constexpr std::string_view kMaxReadBytes = "TOWER_RPG_MAX_READ_BYTES";

// Address of the time service (no path, no query) and its API key. No defaults: empty means
// "not configured".
inline constexpr std::string_view kServerTimeUrl = "SERVER_TIME_URL";
inline constexpr std::string_view kApiKey = "API_KEY";
// A fixed instant ("2025-12-25T03:00:00Z") that the game's own time service answers with every
// time, for tests and the golden runs; empty: the machine's UTC clock.
inline constexpr std::string_view kServerTimeFixed = "TOWER_RPG_SERVER_TIME";
// How long one time request may take, in milliseconds, before the sync ends as failed.
inline constexpr std::string_view kServerTimeTimeoutMs = "server_time.request_timeout_ms";
inline constexpr int kDefaultServerTimeTimeoutMs = 5000;

// Address of the privacy-policy page that the start panel opens in the browser (http or https).
inline constexpr std::string_view kPrivacyPolicyUrl = "TOWER_RPG_PRIVACY_URL";
inline constexpr std::string_view kDefaultPrivacyPolicyUrl = "https://tower-rpg.example/privacy";
inline constexpr std::string_view kTermsOfUseUrl = "TOWER_RPG_TERMS_URL";
inline constexpr std::string_view kDefaultTermsOfUseUrl = "https://tower-rpg.example/terms";
// The player-account provider's account-deletion page.
inline constexpr std::string_view kAccountDeletionUrl = "TOWER_RPG_ACCOUNT_DELETION_URL";
inline constexpr std::string_view kDefaultAccountDeletionUrl = "https://account.nimbus.example/delete-account";

// Address of the cloud service ("http://127.0.0.1:8080"). Empty: the game starts its own service
// program and uses that.
inline constexpr std::string_view kCloudServiceAddress = "cloud.service_address";
// How long one cloud request may take, in milliseconds, before it ends as a request error.
inline constexpr std::string_view kCloudRequestTimeoutMs = "cloud.request_timeout_ms";
inline constexpr int kDefaultCloudRequestTimeoutMs = 15000;
// The desktop's stand-ins for the player-account provider and the platform game services sign in
// at once to this local account (see platform/cloud/local_account_providers.h).
inline constexpr std::string_view kCloudLocalAccount = "cloud.local_account";
inline constexpr std::string_view kDefaultCloudLocalAccount = "LocalPlayer";
// Empty: they sign in. A whole number N of 1 to 99999: the player-account provider refuses to start
// its sign-in with an authentication error of code N and the game services' sign-in fails.
inline constexpr std::string_view kCloudLocalAccountRefusal = "cloud.local_account_refusal";

}  // namespace settings

class Settings {
public:
    // The setting's value: an override set in this process, else the environment variable of
    // that name when it is set and not empty, else `fallback`.
    static std::string get(std::string_view name, std::string_view fallback);

    // The settings with defaults of their own.
    static std::string storeKey() { return get(settings::kStoreKey, settings::kDefaultStoreKey); }
    static std::string serverTimeUrl() { return get(settings::kServerTimeUrl, ""); }
    static std::string apiKey() { return get(settings::kApiKey, ""); }
    static std::string serverTimeFixed() { return get(settings::kServerTimeFixed, ""); }
    // A whole number of milliseconds from 1 to 600000; anything else gives the default.
    static int serverTimeTimeoutMs();
    static std::string privacyPolicyUrl() {
        return get(settings::kPrivacyPolicyUrl, settings::kDefaultPrivacyPolicyUrl);
    }
    static std::string termsOfUseUrl() { return get(settings::kTermsOfUseUrl, settings::kDefaultTermsOfUseUrl); }
    static std::string accountDeletionUrl() {
        return get(settings::kAccountDeletionUrl, settings::kDefaultAccountDeletionUrl);
    }

    static std::string cloudServiceAddress() { return get(settings::kCloudServiceAddress, ""); }
    // A whole number of milliseconds from 1 to 600000; anything else gives the default.
    static int cloudRequestTimeoutMs();

    // Overrides for this process (runner flags, tests); they win over the environment.
    static void setOverride(std::string_view name, std::string value);
    static void clearOverride(std::string_view name);
    static void clearOverrides();

    // Sets an override for its lifetime and restores the previous state afterwards.
    class ScopedOverride {
    public:
        ScopedOverride(std::string_view name, std::string value);
        ~ScopedOverride();
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;

    private:
        std::string name_;
        bool hadPrevious_ = false;
        std::string previous_;
    };
};

}  // namespace rt
