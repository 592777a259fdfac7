// Built only with the PostgreSQL store (the CMake option GAME_CLOUD_POSTGRES).
#ifdef GAME_CLOUD_POSTGRES

#include "platform/cloud/service/postgres_cloud_store.h"

#include <libpq-fe.h>

#include <algorithm>
#include <type_traits>

#include "platform/cloud/service/store_tokens.h"
#include "platform/core/log.h"
#include "platform/data/crypto.h"

namespace rt::cloud {

using nlohmann::json;

namespace {

// Written into cloud_meta when a schema is first made and compared at each later open, which
// refuses a schema that holds another number.
constexpr int kSchemaFormat = 1;
// Tries of a transaction that met a serialization failure or a deadlock, and of an operation
// that met another one's unique row (two sign-ins making the same identity's player at once).
constexpr int kTransactionTries = 5;
constexpr int kUniqueTries = 3;

// Made in one transaction under an advisory lock, so that two services starting at once on a
// fresh database do not both make the tables.
constexpr const char* kSchemaStatements[] = {
    R"(CREATE TABLE IF NOT EXISTS cloud_meta (
         singleton boolean PRIMARY KEY DEFAULT true CHECK (singleton),
         format integer NOT NULL,
         player_count bigint NOT NULL DEFAULT 0 CHECK (player_count >= 0)))",
    R"(CREATE SEQUENCE IF NOT EXISTS write_locks AS bigint MINVALUE 1 NO CYCLE)",
    R"(CREATE TABLE IF NOT EXISTS players (
         id text PRIMARY KEY CHECK (id ~ '^[0-9a-f]{32}$'),
         stored_bytes bigint NOT NULL DEFAULT 0 CHECK (stored_bytes >= 0),
         created_at timestamptz NOT NULL DEFAULT now()))",
    R"(CREATE TABLE IF NOT EXISTS provider_links (
         player_id text NOT NULL REFERENCES players (id) ON DELETE CASCADE,
         provider text NOT NULL CHECK (provider IN ('nimbus', 'playgames')),
         identity text NOT NULL CHECK (identity ~ '^[0-9a-f]{64}$'),
         PRIMARY KEY (player_id, provider),
         UNIQUE (provider, identity)))",
    R"(CREATE TABLE IF NOT EXISTS tokens (
         token_hash text PRIMARY KEY CHECK (token_hash ~ '^[0-9a-f]{64}$'),
         player_id text NOT NULL REFERENCES players (id) ON DELETE CASCADE,
         kind text NOT NULL CHECK (kind IN ('session', 'access')),
         issued bigint GENERATED ALWAYS AS IDENTITY))",
    R"(CREATE INDEX IF NOT EXISTS tokens_by_player ON tokens (player_id, kind, issued))",
    R"(CREATE TABLE IF NOT EXISTS records (
         player_id text NOT NULL REFERENCES players (id) ON DELETE CASCADE,
         key text NOT NULL CHECK (key ~ '^[A-Za-z0-9_-]{1,255}$'),
         value_json text NOT NULL,
         write_lock bigint NOT NULL CHECK (write_lock > 0),
         bytes bigint NOT NULL CHECK (bytes > 0),
         PRIMARY KEY (player_id, key)))",
};

// PostgreSQL cuts identifiers off after 63 bytes, so two longer names could end up as one schema.
// "cloud_2" passes; "2cloud", "Cloud" and "my-cloud" do not.
bool isSchemaName(const std::string& name) {
    if (name.empty() || name.size() > 63) return false;
    if (!((name[0] >= 'a' && name[0] <= 'z') || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Checks a connection string without ever quoting it: libpq's parse errors can repeat a part
// of it, which may hold a password.
void checkConnection(const std::string& connection) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
    // Both results belong to libpq and need its own release functions. The error text is freed
    // before the throw, and unread, for the reason above.
    if (error) PQfreemem(error);
    if (!options) throw StoreError("the PostgreSQL connection string is not valid (libpq cannot read it)");
    PQconninfoFree(options);
}

// These two words are the ones the CHECK on tokens.kind allows; the queries below spell them out
// as well.
std::string kindOf(bool access) { return access ? "access" : "session"; }

// Adds a token of that kind to the player and ends the oldest beyond the most a player keeps.
void addToken(PostgresConnection& db, const std::string& playerId, const std::string& token, bool access) {
    const std::string kind = kindOf(access);
    db.exec("INSERT INTO tokens (token_hash, player_id, kind) VALUES ($1, $2, $3)", {tokenHash(token), playerId, kind});
    // OFFSET skips the 64 newest tokens of the kind and the subquery picks the next one: with 65
    // stored, that is the oldest, and it goes. With 64 or fewer the subquery finds no row, the
    // comparison is with NULL and nothing is deleted. The issued column gives the order, as a hash
    // says nothing about age.
    db.exec(
        "DELETE FROM tokens WHERE player_id = $1 AND kind = $2 AND issued <= "
        "(SELECT issued FROM tokens WHERE player_id = $1 AND kind = $2 ORDER BY issued DESC OFFSET $3 LIMIT 1)",
        {playerId, kind, std::to_string(CloudStore::MaxTokensPerPlayer)});
}

// A new access token for the player, and a new session token unless it signed in with one.
SignInResult issueTokens(PostgresConnection& db, const std::string& playerId,
                         const std::optional<std::string>& sessionToken) {
    // The plain tokens exist only in this result; addToken stores their hashes. The caller must
    // have made the player or locked its row in the same transaction, because two sign-ins
    // trimming at once would not see each other's new token. A session token that was passed in
    // goes back unchanged and gets no new row.
    SignInResult result{playerId, newToken(), sessionToken.value_or(std::string())};
    if (!sessionToken) {
        result.sessionToken = newToken();
        addToken(db, playerId, result.sessionToken, false);
    }
    addToken(db, playerId, result.accessToken, true);
    return result;
}

// Locks the player's row for the rest of the transaction; Unauthorized when it does not exist.
std::int64_t lockPlayer(PostgresConnection& db, const std::string& playerId) {
    // Calls that change one player's items or links queue up here, so the byte count returned
    // stays true until the transaction ends.
    const PostgresResult row = db.exec("SELECT stored_bytes FROM players WHERE id = $1 FOR UPDATE", {playerId});
    if (row.rows() == 0) throw StoreRefusal(ErrorKind::Unauthorized, "The player does not exist.");
    return row.integer(0, 0);
}

// Runs inside catch blocks, so it must not throw: the caller's "throw;" has to pass on the first
// error. It is also called when BEGIN itself failed, where ROLLBACK draws no more than a warning
// from the server. A connection that cannot roll back is discarded, since the next call to use it
// could start inside the old transaction.
void rollback(PostgresPool::Lease& db) {
    try {
        db->exec("ROLLBACK");
    } catch (const std::exception&) {
        db.discard();
    }
}

}  // namespace

// Connects to nothing yet; open() does that. A pool size of 0 or less becomes 1, as every call
// needs a connection to work with.
PostgresCloudStore::PostgresCloudStore(const CloudStoreSettings& settings, Limits limits)
    : connection_(settings.postgresConnection),
      schema_(settings.postgresSchema),
      poolSize_(static_cast<std::size_t>(std::max(1, settings.postgresPoolSize))),
      limits_(limits) {}

std::unique_ptr<CloudStore> makePostgresCloudStore(const CloudStoreSettings& settings, CloudStoreLimits limits) {
    return std::make_unique<PostgresCloudStore>(settings, limits);
}

PostgresCloudStore::~PostgresCloudStore() { close(); }

// Runs the work between BEGIN and COMMIT and returns its result only after the commit succeeded.
// The work may run up to five times, so it must build its results afresh inside itself and have no
// effect outside the database.
template <typename Work>
auto PostgresCloudStore::transaction(Work&& work) {
    if (!pool_) throw StoreError("the PostgreSQL store is not open");
    for (int attempt = 1;; ++attempt) {
        // Leased anew for each try and given back at the end of it, so a retry is not tied to the
        // connection that failed.
        auto db = pool_->lease();
        bool begun = false;
        try {
            db->exec("BEGIN ISOLATION LEVEL READ COMMITTED");
            begun = true;
            // A void result cannot be held in a variable over the COMMIT, hence the two branches.
            // A plain return inside the work ends the work only; the commit still follows.
            if constexpr (std::is_void_v<decltype(work(*db))>) {
                work(*db);
                db->exec("COMMIT");
                return;
            } else {
                auto result = work(*db);
                db->exec("COMMIT");
                return result;
            }
        } catch (const PostgresError& error) {
            // A pooled connection that the server ended meanwhile (a restart, an idle time-out)
            // fails at its first statement: nothing was done, so new connections try again; the
            // other idle ones are likely as old.
            const bool staleConnection = !begun && db->lost();
            // Comes after the check for a stale connection, because the rollback may discard the
            // connection that the check asks about.
            rollback(db);
            if (staleConnection) pool_->closeIdle();
            // Other errors, such as a unique violation, go straight to the caller, and so does the
            // fifth failure in a row.
            if (attempt < kTransactionTries && (error.retryable() || staleConnection)) continue;
            throw;
        } catch (...) {
            // Refusals thrown by the work arrive here: what it wrote so far is undone, and there
            // is no retry, as the rule would refuse again.
            rollback(db);
            throw;
        }
    }
}

// Runs a single statement without BEGIN, so the server commits it by itself. It gets one retry at
// most, and only after a lost connection. That loss may hide a statement that did take effect, so
// only statements that do no harm when run twice belong here.
PostgresResult PostgresCloudStore::query(const std::string& sql, const std::vector<PostgresParam>& params) {
    if (!pool_) throw StoreError("the PostgreSQL store is not open");
    for (int attempt = 1;; ++attempt) {
        auto db = pool_->lease();
        try {
            return db->exec(sql, params);
        } catch (const PostgresError&) {
            // A connection that the server ended meanwhile: the statements that come alone are
            // reads and the end of a token, which a new connection may run again.
            if (attempt >= 2 || !db->lost()) throw;
            pool_->closeIdle();
        }
    }
}

// The settings are checked before any connection is made. The new pool stays local until the
// schema is ready, so an open() that throws leaves the store closed, and later calls fail with
// "not open".
void PostgresCloudStore::open() {
    close();
    if (connection_.empty()) throw StoreError("no PostgreSQL connection string is set");
    checkConnection(connection_);
    if (!isSchemaName(schema_)) {
        throw StoreError("the PostgreSQL schema name \"" + schema_ +
                         "\" is not valid (lower-case letters, digits and _, at most 63)");
    }
    const std::string schema = schema_;
    // The search path lets all other SQL name its tables without the schema. PostgreSQL accepts a
    // path to a schema that does not exist yet, so this can run before the CREATE SCHEMA below.
    // The name is quoted into the text because SET takes no parameters.
    auto pool = std::make_unique<PostgresPool>(connection_, poolSize_, [schema](PostgresConnection& db) {
        db.exec("SET search_path TO " + db.quoteIdentifier(schema));
        // The service's connections by their schema in the server's activity list.
        db.exec("SELECT set_config('application_name', $1, false)", {"cloud_service/" + schema});
    });
    {
        auto db = pool->lease();
        try {
            // PostgreSQL runs CREATE statements inside transactions too, so a failure at any step
            // leaves no half-made schema.
            db->exec("BEGIN");
            // Held until the commit or rollback. The schema's name is part of the key, so services
            // on different schemas do not normally wait for each other.
            db->exec("SELECT pg_advisory_xact_lock(hashtext('cloud_service schema ' || $1))", {schema});
            db->exec("CREATE SCHEMA IF NOT EXISTS " + db->quoteIdentifier(schema));
            for (const char* statement : kSchemaStatements) db->exec(statement);
            // The primary key allows a single row, so only the first open writes the format. Later
            // ones keep the stored number, which is what makes the comparison below mean
            // something.
            db->exec("INSERT INTO cloud_meta (singleton, format) VALUES (true, $1) ON CONFLICT DO NOTHING",
                     {std::to_string(kSchemaFormat)});
            const PostgresResult meta = db->exec("SELECT format FROM cloud_meta FOR UPDATE");
            if (meta.rows() != 1 || meta.integer(0, 0) != kSchemaFormat) {
                throw StoreError("the PostgreSQL schema \"" + schema + "\" holds a cloud store of another format");
            }
            // The count the player limit reads, made right (the row is locked, so no creation
            // runs meanwhile).
            db->exec("UPDATE cloud_meta SET player_count = (SELECT count(*) FROM players)");
            db->exec("COMMIT");
        } catch (...) {
            rollback(db);
            throw;
        }
    }
    pool_ = std::move(pool);
    rt::Log::info("[CloudService] the store is the PostgreSQL schema \"" + schema + "\"");
}

// Calling it again does nothing; until the next open(), the other calls throw StoreError.
void PostgresCloudStore::close() { pool_.reset(); }

// Player, link, tokens and count are written in one transaction, so a refusal at the limit also
// takes back the rows inserted before it.
SignInResult PostgresCloudStore::createPlayer(const std::optional<std::pair<Provider, std::string>>& link) {
    for (int attempt = 1;; ++attempt) {
        try {
            return transaction([&](PostgresConnection& db) {
                // 16 random bytes give the 32 hex digits that the CHECK on players.id asks for.
                const std::string id = rt::Crypto::toHex(rt::Crypto::randomBytes(16));
                db.exec("INSERT INTO players (id) VALUES ($1)", {id});
                if (link) {
                    db.exec("INSERT INTO provider_links (player_id, provider, identity) VALUES ($1, $2, $3)",
                            {id, CloudStore::providerName(link->first), link->second});
                }
                SignInResult result = issueTokens(db, id, std::nullopt);
                // Last, so that the one row every creation updates is held only until the commit.
                const PostgresResult counted = db.exec(
                    "UPDATE cloud_meta SET player_count = player_count + 1 "
                    "WHERE $1::bigint = 0 OR player_count < $1::bigint RETURNING player_count",
                    {std::to_string(limits_.maxPlayers)});
                // The UPDATE tests the limit and counts in one step. With a limit of 100, a count
                // of 99 becomes 100 and returns a row; at 100 no row matches and the sign-in is
                // refused. Of two services after the last place, the second waits for the row and
                // then tests the new count. A limit of 0 matches whatever the count is.
                if (counted.rows() == 0) {
                    throw StoreRefusal(ErrorKind::RateLimit, "The service takes no more new players (it holds its most, " +
                                                                 std::to_string(limits_.maxPlayers) + ").");
                }
                return result;
            });
        } catch (const PostgresError& error) {
            // Another service made this identity's player meanwhile: its sign-in finds it now.
            if (!error.uniqueViolation() || attempt >= kUniqueTries) throw;
            // The failed transaction is already rolled back here. Without a link, the clash can
            // only be one of random ids or tokens, and the loop draws new ones.
            if (link) return signInWithIdentity(link->first, link->second);
        }
    }
}

SignInResult PostgresCloudStore::newGuest() { return createPlayer(std::nullopt); }

SignInResult PostgresCloudStore::signInAnonymously(const std::optional<std::string>& sessionToken) {
    if (!sessionToken) return newGuest();
    return transaction([&](PostgresConnection& db) {
        // The kind is part of the search, so an access token cannot serve as a session token. The
        // player's row is locked for issueTokens; if the player is deleted while this waits, no
        // row comes back and the sign-in is refused.
        const PostgresResult found = db.exec(
            "SELECT p.id FROM tokens t JOIN players p ON p.id = t.player_id "
            "WHERE t.token_hash = $1 AND t.kind = 'session' FOR UPDATE OF p",
            {tokenHash(*sessionToken)});
        if (found.rows() == 0) throw StoreRefusal(ErrorKind::Unauthorized, "The session token is not valid.");
        return issueTokens(db, found.text(0, 0), sessionToken);
    });
}

SignInResult PostgresCloudStore::signInWithIdentity(Provider provider, const std::string& identity) {
    // Finding and creating are two transactions. Another service may create the player between
    // them; the UNIQUE constraint on provider and identity then stops createPlayer, which comes
    // back here.
    std::optional<SignInResult> signedIn = transaction([&](PostgresConnection& db) -> std::optional<SignInResult> {
        const PostgresResult found = db.exec(
            "SELECT p.id FROM provider_links l JOIN players p ON p.id = l.player_id "
            "WHERE l.provider = $1 AND l.identity = $2 FOR UPDATE OF p",
            {CloudStore::providerName(provider), identity});
        if (found.rows() == 0) return std::nullopt;
        return issueTokens(db, found.text(0, 0), std::nullopt);
    });
    if (signedIn) return *signedIn;
    return createPlayer(std::make_pair(provider, identity));
}

std::optional<std::string> PostgresCloudStore::playerOfAccessToken(const std::string& accessToken) {
    // Takes no lock, so checking a token does not wait for a write to the same player.
    const PostgresResult found =
        query("SELECT player_id FROM tokens WHERE token_hash = $1 AND kind = 'access'", {tokenHash(accessToken)});
    if (found.rows() == 0) return std::nullopt;
    return found.text(0, 0);
}

void PostgresCloudStore::endAccessToken(const std::string& accessToken) {
    query("DELETE FROM tokens WHERE token_hash = $1 AND kind = 'access'", {tokenHash(accessToken)});
}

void PostgresCloudStore::link(const std::string& playerId, Provider provider, const std::string& identity) {
    const std::string name = CloudStore::providerName(provider);
    for (int attempt = 1;; ++attempt) {
        try {
            transaction([&](PostgresConnection& db) {
                // Makes two links of one player take turns, so the check of its own links still
                // holds at the INSERT. It does not stop another player from taking the same
                // identity; the UNIQUE constraint does.
                lockPlayer(db, playerId);
                const PostgresResult holder = db.exec(
                    "SELECT player_id FROM provider_links WHERE provider = $1 AND identity = $2", {name, identity});
                // When the holder is this very player, the next query finds the same identity and
                // the call ends without a change.
                if (holder.rows() > 0 && holder.text(0, 0) != playerId) {
                    throw StoreRefusal(ErrorKind::AlreadyLinked, "The identity is linked to another player.");
                }
                const PostgresResult own = db.exec(
                    "SELECT identity FROM provider_links WHERE player_id = $1 AND provider = $2", {playerId, name});
                if (own.rows() > 0) {
                    if (own.text(0, 0) == identity) return;
                    throw StoreRefusal(ErrorKind::LinkLimit, "The player is already linked to that provider.");
                }
                db.exec("INSERT INTO provider_links (player_id, provider, identity) VALUES ($1, $2, $3)",
                        {playerId, name, identity});
            });
            return;
        } catch (const PostgresError& error) {
            // Another player took the identity meanwhile: the next try says so.
            if (!error.uniqueViolation() || attempt >= kUniqueTries) throw;
        }
    }
}

PlayerInfo PostgresCloudStore::info(const std::string& playerId) {
    const PostgresResult rows = query(
        "SELECT p.id, l.provider, l.identity FROM players p "
        "LEFT JOIN provider_links l ON l.player_id = p.id WHERE p.id = $1",
        {playerId});
    // The LEFT JOIN gives a player without links one row with an empty provider, so no rows at all
    // means no such player.
    if (rows.rows() == 0) throw StoreRefusal(ErrorKind::Unauthorized, "The player does not exist.");
    PlayerInfo info{playerId, {}};
    for (int i = 0; i < rows.rows(); ++i) {
        if (rows.isNull(i, 1)) continue;
        const auto provider = CloudStore::providerFromName(rows.text(i, 1));
        // A provider name this build does not know is left out of the answer.
        if (provider) info.linkedIds[*provider] = rows.text(i, 2);
    }
    return info;
}

void PostgresCloudStore::deletePlayer(const std::string& playerId) {
    transaction([&](PostgresConnection& db) {
        // Its links, tokens and records go with it (ON DELETE CASCADE).
        const PostgresResult gone = db.exec("DELETE FROM players WHERE id = $1 RETURNING id", {playerId});
        // Refused before the count goes down, so deleting a player twice lowers it once. As in
        // createPlayer, the shared count row comes last and is held only briefly.
        if (gone.rows() == 0) throw StoreRefusal(ErrorKind::Unauthorized, "The player does not exist.");
        db.exec("UPDATE cloud_meta SET player_count = player_count - 1");
    });
}

// Without keys, every item is returned. An empty list of keys matches no record, yet the player's
// row still comes back, so the answer is an empty map and not a refusal.
std::map<std::string, StoredItem> PostgresCloudStore::load(const std::string& playerId,
                                                           const std::optional<std::vector<std::string>>& keys) {
    // One statement: the player and its records from one snapshot.
    const PostgresResult rows =
        keys ? query("SELECT p.id, r.key, r.value_json, r.write_lock FROM players p "
                     "LEFT JOIN records r ON r.player_id = p.id AND r.key = ANY ($2::text[]) WHERE p.id = $1",
                     {playerId, postgresTextArray(*keys)})
             : query("SELECT p.id, r.key, r.value_json, r.write_lock FROM players p "
                     "LEFT JOIN records r ON r.player_id = p.id WHERE p.id = $1",
                     {playerId});
    if (rows.rows() == 0) throw StoreRefusal(ErrorKind::Unauthorized, "The player does not exist.");
    std::map<std::string, StoredItem> items;
    for (int i = 0; i < rows.rows(); ++i) {
        // The row of a player with no matching record: its record columns are NULL.
        if (rows.isNull(i, 1)) continue;
        json value;
        try {
            value = json::parse(rows.text(i, 2));
        } catch (const json::exception&) {
            throw StoreError("a stored value of the PostgreSQL store is not JSON");
        }
        items[rows.text(i, 1)] = StoredItem{std::move(value), static_cast<std::uint64_t>(rows.integer(i, 3))};
    }
    return items;
}

// Locks the player, compares write locks if asked, checks the size, and only then draws new locks
// and writes. No key may appear twice in a batch, as ON CONFLICT DO UPDATE cannot change one row
// twice in a statement.
std::map<std::string, std::uint64_t> PostgresCloudStore::write(const std::string& playerId,
                                                               const std::vector<BatchItem>& batch, bool checkLocks) {
    return transaction([&](PostgresConnection& db) {
        std::map<std::string, std::uint64_t> locks;
        const std::int64_t storedBytes = lockPlayer(db, playerId);
        // Comes after lockPlayer, so even an empty batch is refused for a player that does not
        // exist.
        if (batch.empty()) return locks;

        // These lists and lockTexts below run in step with the batch: unnest joins them by
        // position into rows, so each needs one entry per item, in the same order.
        std::vector<std::string> keys;
        std::vector<std::string> texts;
        std::vector<std::string> sizes;
        std::int64_t added = 0;
        for (const auto& item : batch) {
            keys.push_back(item.key);
            texts.push_back(item.value.dump());
            const auto bytes = static_cast<std::int64_t>(CloudStore::storedBytes(item.key, item.value));
            sizes.push_back(std::to_string(bytes));
            added += bytes;
        }
        const PostgresResult current = db.exec(
            "SELECT key, write_lock, bytes FROM records WHERE player_id = $1 AND key = ANY ($2::text[])",
            {playerId, postgresTextArray(keys)});
        std::map<std::string, std::string> currentLocks;
        std::int64_t replaced = 0;
        for (int i = 0; i < current.rows(); ++i) {
            // Kept as text, because the caller's lock is text and the two are compared character
            // by character: "7" matches a stored 7, "07" does not.
            currentLocks[current.text(i, 0)] = current.text(i, 1);
            replaced += current.integer(i, 2);
        }
        if (checkLocks) {
            for (const auto& item : batch) {
                const auto it = currentLocks.find(item.key);
                // A key not stored yet must come without a lock, and a stored key with exactly its
                // current one. A lock for a key deleted meanwhile is therefore a conflict too.
                const bool matches = it == currentLocks.end() ? !item.writeLock.has_value()
                                                              : item.writeLock && *item.writeLock == it->second;
                if (!matches) throw StoreRefusal(ErrorKind::Conflict, "A write lock is stale or missing.");
            }
        }
        // For example, 500 bytes stored, with an item of 120 replaced by one of 200, make 580. A
        // total equal to the limit is still accepted.
        const std::int64_t total = storedBytes - replaced + added;
        if (limits_.maxPlayerBytes > 0 && total > static_cast<std::int64_t>(limits_.maxPlayerBytes)) {
            throw StoreRefusal(ErrorKind::Validation, "The player's cloud data would pass its limit of " +
                                                          std::to_string(limits_.maxPlayerBytes) + " bytes.");
        }

        // A rollback does not give sequence numbers back, so a failed write leaves a gap but no
        // lock is handed out twice. Drawing after the checks keeps refused writes from using up
        // numbers.
        const PostgresResult drawn = db.exec("SELECT nextval('write_locks') FROM generate_series(1, $1::integer)",
                                             {std::to_string(batch.size())});
        std::vector<std::uint64_t> next;
        for (int i = 0; i < drawn.rows(); ++i) next.push_back(static_cast<std::uint64_t>(drawn.integer(i, 0)));
        // Sorted so that locks rise in batch order. Writers elsewhere may draw in between, so
        // three items can get 41, 43 and 44.
        std::sort(next.begin(), next.end());
        // Must stand before the loop, which reads next[i] for every item of the batch.
        if (next.size() != batch.size()) throw StoreError("the PostgreSQL store handed out too few write locks");
        std::vector<std::string> lockTexts;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            locks[batch[i].key] = next[i];
            lockTexts.push_back(std::to_string(next[i]));
        }
        db.exec(
            "INSERT INTO records (player_id, key, value_json, write_lock, bytes) "
            "SELECT $1, k, v, l, b FROM unnest($2::text[], $3::text[], $4::bigint[], $5::bigint[]) AS t (k, v, l, b) "
            "ON CONFLICT (player_id, key) DO UPDATE SET value_json = EXCLUDED.value_json, "
            "write_lock = EXCLUDED.write_lock, bytes = EXCLUDED.bytes",
            {playerId, postgresTextArray(keys), postgresTextArray(texts), postgresTextArray(lockTexts),
             postgresTextArray(sizes)});
        // An absolute value is right here because the row has been locked since its old count was
        // read.
        db.exec("UPDATE players SET stored_bytes = $2 WHERE id = $1", {playerId, std::to_string(total)});
        return locks;
    });
}

std::map<std::string, std::uint64_t> PostgresCloudStore::saveLocked(const std::string& playerId,
                                                                    const std::vector<BatchItem>& items) {
    return write(playerId, items, true);
}

std::map<std::string, std::uint64_t> PostgresCloudStore::savePlain(const std::string& playerId,
                                                                   const std::vector<BatchItem>& items) {
    return write(playerId, items, false);
}

void PostgresCloudStore::deleteAll(const std::string& playerId) {
    transaction([&](PostgresConnection& db) {
        lockPlayer(db, playerId);
        // Records and byte count change together, or the next write would start from a wrong
        // total. The lock sequence is left alone, so a key saved again gets a higher lock than it
        // had, and a lock read before the deletion no longer fits.
        db.exec("DELETE FROM records WHERE player_id = $1", {playerId});
        db.exec("UPDATE players SET stored_bytes = 0 WHERE id = $1", {playerId});
    });
}

std::uint64_t PostgresCloudStore::lockCounter() {
    // A sequence never drawn from already shows its first value, 1, as last_value, with is_called
    // false; the CASE turns that into 0. Numbers drawn by writes that were rolled back count as
    // well.
    const PostgresResult row = query("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM write_locks", {});
    return static_cast<std::uint64_t>(row.integer(0, 0));
}

// Uses a connection of its own, so it works without an open store. CASCADE removes the tables and
// the lock sequence with the schema, and a schema that does not exist is no error.
void PostgresCloudStore::dropSchema(const std::string& connection, const std::string& schema) {
    PostgresConnection db(connection);
    db.exec("DROP SCHEMA IF EXISTS " + db.quoteIdentifier(schema) + " CASCADE");
}

}  // namespace rt::cloud

#endif  // GAME_CLOUD_POSTGRES
