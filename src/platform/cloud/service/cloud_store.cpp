/*
 * Picks the store back end from the settings and holds what is independent of that choice: the
 * size count and the provider names. A back end that cannot be made ends in a StoreError, not a
 * null pointer.
 */
#include "platform/cloud/service/cloud_store.h"

#include "platform/cloud/service/sqlite_cloud_store.h"

namespace rt::cloud {

// Counts the compact JSON text, quotes included: key "hp" with the string value "a" is 2 + 3 = 5
// bytes.
std::size_t CloudStore::storedBytes(const std::string& key, const nlohmann::json& value) {
    return key.size() + value.dump().size();
}

std::size_t CloudStore::storedBytes(const std::map<std::string, StoredItem>& items) {
    std::size_t total = 0;
    for (const auto& [key, item] : items) total += storedBytes(key, item.value);
    return total;
}

std::string CloudStore::providerName(Provider provider) {
    return provider == Provider::Nimbus ? "nimbus" : "playgames";
}

// Matching is exact and case-sensitive; the spellings must stay equal to those providerName
// returns, or its names no longer convert back.
std::optional<Provider> CloudStore::providerFromName(const std::string& name) {
    if (name == "nimbus") return Provider::Nimbus;
    if (name == "playgames") return Provider::PlayGames;
    return std::nullopt;
}

bool postgresStoreBuilt() {
#ifdef GAME_CLOUD_POSTGRES
    return true;
#else
    return false;
#endif
}

std::unique_ptr<CloudStore> makeCloudStore(const std::filesystem::path& folder, const CloudStoreSettings& settings,
                                           CloudStoreLimits limits) {
    if (settings.backend == CloudStoreSettings::kSqlite) {
        return std::make_unique<SqliteCloudStore>(folder, settings, limits);
    }
    if (settings.backend == CloudStoreSettings::kPostgres) {
#ifdef GAME_CLOUD_POSTGRES
        // `folder` plays no part here, unlike with SQLite.
        return makePostgresCloudStore(settings, limits);
#else
        throw StoreError("this cloud service was built without the PostgreSQL store");
#endif
    }
    throw StoreError("the store back end \"" + settings.backend + "\" is not known (sqlite or postgres)");
}

}  // namespace rt::cloud
