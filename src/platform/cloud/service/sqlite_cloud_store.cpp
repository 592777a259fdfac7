/*
 * Keeps the players, links, tokens and items of the cloud service in one SQLite database with a
 * write-ahead log, under a folder that one service at a time may hold. Changes queue up and are
 * committed in groups through a single writer connection; reads take a connection from a pool and
 * see one snapshot. In-memory counters mirror the database and are put back whenever a write or
 * its transaction fails. A background thread checkpoints the log and makes backups, and opening
 * restores the newest good backup over a damaged file. open() must succeed before anything is read
 * or written.
 */
#include "platform/cloud/service/sqlite_cloud_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <functional>
#include <optional>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "platform/cloud/service/json_store_import.h"
#include "platform/cloud/service/store_tokens.h"
#include "platform/core/log.h"
#include "platform/data/crypto.h"
#include "platform/data/files.h"

namespace rt::cloud {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Must equal the 'format' value that kSchema inserts: openWriter compares the two after running
// the schema, so changing one alone makes it refuse even a database it has just created.
constexpr std::int64_t kDatabaseFileFormat = 1;
// Read connections kept open beside the writer (more than the server has workers); more readers at
// once open more for a while.
constexpr std::size_t kIdleReaders = 64;
// The log's length (in pages) at which it is copied into the database.
constexpr int kCheckpointFrames = 1000;

// Run at each open, so every statement must leave existing rows alone; INSERT OR IGNORE keeps a
// format written earlier, which openWriter then checks. The two keys of links let an identity
// belong to one player and a player hold one identity per provider. Deleting a player relies on
// the cascades. Rising ids in tokens give their age, and items.bytes lets the size limit be summed
// without reading the values.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta (
    name  TEXT PRIMARY KEY,
    value INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS players (
    id      TEXT PRIMARY KEY CHECK (length(id) = 32),
    created INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS links (
    provider  TEXT NOT NULL CHECK (provider IN ('nimbus', 'playgames')),
    identity  TEXT NOT NULL,
    player_id TEXT NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    PRIMARY KEY (provider, identity),
    UNIQUE (player_id, provider)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS tokens (
    id        INTEGER PRIMARY KEY,
    hash      TEXT NOT NULL UNIQUE CHECK (length(hash) = 64),
    player_id TEXT NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    kind      TEXT NOT NULL CHECK (kind IN ('session', 'access'))
);
CREATE INDEX IF NOT EXISTS tokens_of_player ON tokens (player_id, kind, id);
CREATE TABLE IF NOT EXISTS items (
    id         INTEGER PRIMARY KEY,
    player_id  TEXT NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    key        TEXT NOT NULL CHECK (length(key) BETWEEN 1 AND 255),
    value      TEXT NOT NULL,
    write_lock INTEGER NOT NULL CHECK (write_lock > 0),
    bytes      INTEGER NOT NULL CHECK (bytes >= 0),
    UNIQUE (player_id, key)
);
INSERT OR IGNORE INTO meta (name, value) VALUES ('format', 1), ('lock_counter', 0);
)sql";

// Whole seconds since the Unix epoch, as stored in players.created.
std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "20261230T101500.123Z": UTC, sortable by name.
std::string timeStamp() {
    // One clock reading feeds both the seconds and the milliseconds; two readings could straddle a
    // second and give a stamp that runs backwards.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder within the second: 5230 ms since the epoch gives 230.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // The reentrant form, because the background thread makes stamps too and gmtime would share
    // one static buffer.
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 print as 2026 and 12. The zero
    // padding gives a fixed width of 20 characters, and backupsNewestFirst depends on that to sort
    // by name.
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// Reads the connection's latest error, so call it before any other SQLite call on that connection
// replaces the message.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw StoreError("the store database failed (" + what + "): " + (db ? sqlite3_errmsg(db) : "no connection"));
}

// One connection with its prepared statements, kept for its life.
class Connection {
public:
    Connection(const fs::path& path, int busyTimeoutMs, bool create) {
        // NOMUTEX leaves out SQLite's own locking, so one thread at a time may use a connection:
        // the writer is guarded by writeMutex, a reader belongs to the caller that took it, and
        // the checkpointer stays on the background thread.
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // A failed open normally still yields a handle, which carries the message and has to
            // be closed here, since the destructor does not run when the constructor throws. The
            // message is copied before the close frees it.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw StoreError("the store database " + path.string() + " cannot be opened: " + message);
        }
        sqlite3_extended_result_codes(db_, 1);
        // A locked database is retried for up to this many milliseconds before a call fails as
        // busy.
        sqlite3_busy_timeout(db_, busyTimeoutMs);
    }
    ~Connection() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalised ones.
        for (auto& [sql, cached] : statements_) sqlite3_finalize(cached.statement);
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return db_; }

    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw StoreError(std::string("the store database failed (") + sql + "): " + message);
        }
    }

    // The statement of `sql`, prepared once per connection; one that is in use (a query of the
    // same text still running) gets a fresh one, which `release` finalises.
    sqlite3_stmt* take(const char* sql, bool& cached) {
        // The map compares the pointer, not the characters. Pass string literals only: a temporary
        // buffer's address could come back with other text and would then find the wrong
        // statement.
        auto it = statements_.find(sql);
        if (it == statements_.end() || it->second.inUse) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
                fail(db_, "prepare");
            }
            // The text is cached but busy, so the new statement stays outside the map and `cached`
            // tells release to finalise it instead of marking it free.
            if (it != statements_.end()) {
                cached = false;
                return statement;
            }
            it = statements_.emplace(sql, Cached{statement, false}).first;
        }
        it->second.inUse = true;
        cached = true;
        return it->second.statement;
    }
    void release(const char* sql, sqlite3_stmt* statement, bool cached) {
        // The reset ends a query that was left before its last row; without it the statement would
        // keep its read open. Clearing the bindings stops one run's values from reaching the next.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (cached) {
            statements_.at(sql).inUse = false;
        } else {
            sqlite3_finalize(statement);
        }
    }

private:
    // `inUse` is true from take until the matching release.
    struct Cached {
        sqlite3_stmt* statement;
        bool inUse;
    };
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, Cached> statements_;
};

// One run of a prepared statement: values bound by position (never text put into the SQL), rows
// stepped, reset at the end.
class Query {
public:
    Query(Connection& connection, const char* sql)
        : connection_(connection), sql_(sql), db_(connection.db()), statement_(connection.take(sql, cached_)) {}
    // Because the statement goes back here, a Query must end before its Connection does, and a
    // temporary one frees its statement at the end of the full expression, ready for the next turn
    // of a loop.
    ~Query() { connection_.release(sql_, statement_, cached_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, since callers bind temporaries such as a
        // fresh token hash and step in a later statement. The explicit size keeps text with zero
        // bytes whole.
        check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Query& bind(int index, std::int64_t value) {
        check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }

    // True while there is a row.
    bool step() {
        // Anything but a row or the end throws, including a database still busy after the timeout.
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        fail(db_, sqlite3_sql(statement_));
    }
    // For statements run for their effect: steps to the end and drops any rows.
    void run() {
        while (step()) {
        }
    }

    std::string text(int column) const {
        // The text is fetched before its length because sqlite3_column_text may convert the value,
        // and the length must be that of the converted form. NULL reads as an empty string.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    void check(int result) {
        if (result != SQLITE_OK) fail(db_, "bind");
    }

    Connection& connection_;
    const char* sql_;
    // Must stay declared before statement_: members are initialised in this order, and take sets
    // this flag while statement_ is being initialised. Declared later, it would be reset to false
    // afterwards.
    bool cached_ = false;
    sqlite3* db_;
    sqlite3_stmt* statement_;
};

// The answer of PRAGMA quick_check on the database at `path`: "ok", or what is wrong.
std::string quickCheck(const fs::path& path, int busyTimeoutMs) {
    try {
        // Opened without the create flag, so checking a path that does not exist reports an error
        // instead of leaving an empty database there.
        Connection connection(path, busyTimeoutMs, false);
        std::string answer;
        char* error = nullptr;
        const int result = sqlite3_exec(
            connection.db(), "PRAGMA quick_check",
            [](void* out, int, char** values, char**) {
                auto& text = *static_cast<std::string*>(out);
                // quick_check gives one row per problem; they are joined, so rows "a" and "b"
                // become "a; b". A sound database gives the single row "ok".
                if (!text.empty()) text += "; ";
                text += values[0] ? values[0] : "";
                return 0;
            },
            &answer, &error);
        if (result != SQLITE_OK) {
            answer = error ? error : sqlite3_errmsg(connection.db());
            sqlite3_free(error);
            return answer.empty() ? "not readable" : answer;
        }
        if (answer != "ok") return answer;
        // An empty database (a first start cut short) is a fresh store; any other needs the
        // service's own tables (a newer build's format is for open() to refuse, not damage).
        Query tables(connection, "SELECT COUNT(*) FROM sqlite_master");
        if (!tables.step() || tables.integer(0) == 0) return "ok";
        // If the meta table is missing, preparing this query throws, and the catch below turns
        // that into a verdict too. The format's number is not compared here.
        Query format(connection, "SELECT value FROM meta WHERE name = 'format'");
        if (!format.step()) return "it holds no store format";
        return "ok";
    } catch (const StoreError& error) {
        return error.what();
    }
}

// Makes an empty file of mode 0600 when there is none: SQLite gives a new database 0644, and its
// log and index files take the database's mode.
void createForUserOnly(const fs::path& path) {
    // Without O_TRUNC an existing file keeps its contents, and its mode stays as it is. Call this
    // before this process has the database open: closing any descriptor of a file drops the POSIX
    // locks the process holds on it, and SQLite uses those.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw StoreError("the store database " + path.string() + " cannot be made: " + std::strerror(errno));
    ::close(fd);
}

// A path that cannot be examined counts as absent; nothing is thrown.
bool fileExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace

// Holds the state and the work behind the public methods. writeMutex guards the writer and its
// counters, queueMutex the waiting writes, readerMutex the pool, and backupSignalMutex the
// requests to the background thread. A commit may take backupSignalMutex while it holds
// writeMutex, so never take them the other way round.
struct SqliteCloudStore::Impl {
    Impl(fs::path folderIn, CloudStoreSettings settingsIn, Limits limitsIn)
        : folder(std::move(folderIn)), settings(std::move(settingsIn)), limits(limitsIn) {}

    const fs::path folder;
    const CloudStoreSettings settings;
    const Limits limits;
    // Held for as long as the store is open; -1 means that the folder is not locked.
    int lockFd = -1;

    // The writer, and what only writes change (both under writeMutex).
    std::mutex writeMutex;
    std::unique_ptr<Connection> writer;
    // The last write lock handed out. It is raised in memory during a write and stored by
    // setCounter in the same transaction.
    std::uint64_t counter = 0;
    // Mirrors the row count of players, so the limit on new players needs no count of the table.
    std::size_t playerCount = 0;
    // Counts writes, not transactions: a group that commits five writes adds five.
    int commitsSinceBackup = 0;
    // The counter as of the last commit, readable without writeMutex, so numbers of a write that
    // may still fail don't show.
    std::atomic<std::uint64_t> counterSeen{0};

    // Writes waiting for a group commit; `leading` while one caller commits a group.
    struct WriteJob {
        std::function<void(Connection&)> run;
        std::exception_ptr error;
        bool done = false;
    };
    std::mutex queueMutex;
    std::condition_variable queueSignal;
    std::deque<WriteJob*> queue;
    bool leading = false;

    std::mutex readerMutex;
    // Used as a stack: the reader given back last goes out first, with its prepared statements.
    std::vector<std::unique_ptr<Connection>> idleReaders;

    // The backup thread: one copy at a time, asked for after a number of commits.
    std::mutex backupMutex;  // held while a copy is made
    std::mutex backupSignalMutex;
    std::condition_variable backupSignal;
    bool backupWanted = false;
    bool checkpointWanted = false;
    bool backupStopping = false;
    std::thread backupThread;

    fs::path databasePath() const {
        // An absolute setting is used as it is; a relative one is placed under the store folder.
        return settings.sqliteFile.is_absolute() ? settings.sqliteFile : folder / settings.sqliteFile;
    }
    fs::path backupFolder() const { return folder / "backups"; }
    fs::path damagedFolder() const { return folder / "damaged"; }

    bool isOpen() const { return writer != nullptr; }

    void requireOpen() const {
        if (!writer) throw StoreError("the store is not open");
    }

    // --- The folder's lock ---

    void lockFolder() {
        // The flock belongs to this open descriptor, so the descriptor stays open. The system ends
        // the lock when the process dies, and a service.lock file left behind does not block the
        // next start.
        if (lockFd >= 0) return;
        const fs::path path = folder / "service.lock";
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) throw StoreError("the lock file " + path.string() + " cannot be opened: " + std::strerror(errno));
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved at once, because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                throw StoreError("the store folder " + folder.string() + " is in use by another cloud service");
            }
            throw StoreError("the lock file " + path.string() + " cannot be locked: " + std::strerror(error));
        }
        lockFd = fd;
    }

    void unlockFolder() {
        if (lockFd >= 0) ::close(lockFd);  // ends the flock
        lockFd = -1;
    }

    // --- Transactions ---

    // Runs `body` as one write, all or nothing: in a savepoint of its own inside a transaction
    // that the writes waiting at the same moment share (a group commit: one flush to the device
    // for all of them, so a write waits for at most the commit under way and its own). It returns
    // once the transaction is committed; a throw of `body` undoes its savepoint only.
    template <class Body>
    auto write(Body&& body) {
        using Result = decltype(body(std::declval<Connection&>()));
        std::optional<Result> result;
        WriteJob job;
        job.run = [&](Connection& c) { result.emplace(body(c)); };
        {
            std::unique_lock lock(queueMutex);
            queue.push_back(&job);
            for (;;) {
                // Wakes either when another caller has settled this job or when the lead is free.
                // In the second case the job may still be queued, and this caller takes the lead.
                queueSignal.wait(lock, [&] { return job.done || !leading; });
                if (job.done) break;
                // No group is being committed: this caller commits the waiting writes.
                leading = true;
                // Takes everything waiting, including this caller's own job, in order of arrival.
                // Writes that come in while the commit runs with the lock released collect in the
                // emptied queue and form the next group.
                std::vector<WriteJob*> group(queue.begin(), queue.end());
                queue.clear();
                lock.unlock();
                const std::vector<WriteJob*> again = commitGroup(group);
                lock.lock();
                for (WriteJob* done : group) {
                    // Setting `done` under queueMutex also hands the job's error and result over
                    // to the waiting thread, as commitGroup fills them without that lock.
                    if (std::find(again.begin(), again.end(), done) == again.end()) done->done = true;
                }
                // Writes not tried go back to the front, ahead of later arrivals. If this caller's
                // own job is among them, the loop goes round and it waits or leads again.
                queue.insert(queue.begin(), again.begin(), again.end());
                leading = false;
                queueSignal.notify_all();
            }
        }
        // Checked before the result: when the shared commit fails after `body` succeeded, the
        // result is filled although nothing was stored.
        if (job.error) std::rethrow_exception(job.error);
        return std::move(*result);
    }

    // Commits the group in one transaction, each write in a savepoint. Returns the writes that
    // were not tried (they go back to the queue); every other one has its error set or is
    // committed.
    std::vector<WriteJob*> commitGroup(const std::vector<WriteJob*>& group) {
        std::lock_guard lock(writeMutex);
        // Two levels of undo for the in-memory numbers: these two for the loss of the whole
        // transaction, and the pair inside the loop for one failed write.
        const std::uint64_t counterStart = counter;
        const std::size_t playersStart = playerCount;
        const auto failAll = [](const std::vector<WriteJob*>& jobs, const std::exception_ptr& error) {
            for (WriteJob* job : jobs) job->error = error;
        };
        try {
            requireOpen();
            // IMMEDIATE takes the database's write lock now, so waiting for it or failing to get
            // it happens before any body has run.
            writer->exec("BEGIN IMMEDIATE");
        } catch (...) {
            failAll(group, std::current_exception());
            return {};
        }
        Connection& c = *writer;
        std::vector<WriteJob*> applied;
        for (std::size_t i = 0; i < group.size(); ++i) {
            WriteJob* job = group[i];
            const std::uint64_t counterBefore = counter;
            const std::size_t playersBefore = playerCount;
            try {
                // The same name serves each write in turn, because the one before was released.
                c.exec("SAVEPOINT request");
                job->run(c);
                c.exec("RELEASE request");
                applied.push_back(job);
                continue;
            } catch (...) {
                job->error = std::current_exception();
            }
            counter = counterBefore;
            playerCount = playersBefore;
            // Autocommit is on again only if SQLite has rolled back by itself. For a group A, B, C
            // where B meets such an error, A gets the error below, B keeps its own, and C is
            // returned untried.
            if (sqlite3_get_autocommit(c.db())) {
                // The database ended the whole transaction (an I/O error): the writes before
                // this one are gone with it, the ones after it wait for the next group.
                counter = counterStart;
                playerCount = playersStart;
                failAll(applied, std::make_exception_ptr(StoreError("the store could not write the change")));
                return std::vector<WriteJob*>(group.begin() + static_cast<std::ptrdiff_t>(i) + 1, group.end());
            }
            // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE has to
            // remove it. Results are ignored: the job's own error is the one to report.
            sqlite3_exec(c.db(), "ROLLBACK TO request", nullptr, nullptr, nullptr);
            sqlite3_exec(c.db(), "RELEASE request", nullptr, nullptr, nullptr);
        }
        try {
            c.exec("COMMIT");
        } catch (...) {
            // A COMMIT can fail and leave the transaction open; without this rollback the next
            // BEGIN on the writer would fail.
            if (!sqlite3_get_autocommit(c.db())) sqlite3_exec(c.db(), "ROLLBACK", nullptr, nullptr, nullptr);
            counter = counterStart;
            playerCount = playersStart;
            // Only applied writes get the commit's error; those that failed in their savepoint
            // keep the one they already have.
            failAll(applied, std::current_exception());
            return {};
        }
        counterSeen = counter;
        commitsSinceBackup += static_cast<int>(applied.size());
        // With a setting of 100 and 98 writes counted, a group of five makes 103, which asks for a
        // backup and starts again from 0. The minimum of 1 keeps a setting of 0 from asking after
        // a group in which no write succeeded.
        if (commitsSinceBackup >= std::max(1, settings.sqliteBackupEveryCommits)) {
            commitsSinceBackup = 0;
            askForBackup();
        }
        return {};
    }

    // Runs `body` in one read transaction on a connection of the pool.
    template <class Body>
    auto read(Body&& body) {
        std::unique_ptr<Connection> connection = takeReader();
        // Returns the connection on success and on a throw alike, first ending a transaction left
        // open, because the next user's BEGIN would fail inside it.
        struct Back {
            Impl& impl;
            std::unique_ptr<Connection>& connection;
            ~Back() {
                if (!sqlite3_get_autocommit(connection->db())) {
                    sqlite3_exec(connection->db(), "ROLLBACK", nullptr, nullptr, nullptr);
                }
                impl.giveBackReader(std::move(connection));
            }
        } back{*this, connection};
        connection->exec("BEGIN");
        auto result = body(*connection);
        connection->exec("COMMIT");
        return result;
    }

    std::unique_ptr<Connection> takeReader() {
        {
            std::lock_guard lock(readerMutex);
            if (!writer) throw StoreError("the store is not open");
            if (!idleReaders.empty()) {
                auto connection = std::move(idleReaders.back());
                idleReaders.pop_back();
                return connection;
            }
        }
        // Opened outside readerMutex, so that a slow open does not hold up callers who could take
        // an idle reader.
        auto connection = std::make_unique<Connection>(databasePath(), settings.sqliteBusyTimeoutMs, false);
        connection->exec("PRAGMA foreign_keys = ON");
        return connection;
    }

    void giveBackReader(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(readerMutex);
        // Past kIdleReaders, or once the writer is gone, the connection is not kept and closes
        // with the parameter.
        if (writer && idleReaders.size() < kIdleReaders) idleReaders.push_back(std::move(connection));
    }

    // --- Opening ---

    void open() {
        // Opening an open store does nothing. The order below matters: the lock comes before any
        // file is changed, repair before the writer opens the file, and the thread starts last, so
        // a failed open has no thread to stop.
        if (isOpen()) return;
        try {
            rt::Files::makeDir(folder);
        } catch (const std::exception& e) {
            throw StoreError(std::string("the store folder cannot be made: ") + e.what());
        }
        // One service per folder: a second one would write the same database behind the first
        // one's counters and caches.
        lockFolder();
        try {
            removeBackupLeftovers();
            repairIfDamaged();
            openWriter();
            importJsonStore();
        } catch (...) {
            // Connections close before the lock is given up, so another service cannot start on a
            // database still open here. After this, open() can be tried again.
            closeConnections();
            unlockFolder();
            throw;
        }
        // close() leaves this true, and the loop of a reopened store would return at once.
        backupStopping = false;
        backupThread = std::thread([this] { backupLoop(); });
    }

    void openWriter() {
        const fs::path path = databasePath();
        createForUserOnly(path);
        writer = std::make_unique<Connection>(path, settings.sqliteBusyTimeoutMs, true);
        Connection& connection = *writer;
        {
            Query mode(connection, "PRAGMA journal_mode = WAL");
            if (!mode.step() || mode.text(0) != "wal") {
                throw StoreError("the store database " + path.string() + " cannot use a write-ahead log");
            }
        }
        // In this mode the log is synced at each commit, so a write reported as done survives a
        // loss of power.
        connection.exec("PRAGMA synchronous = FULL");
        // A setting of the connection, off by default in SQLite, and without effect inside a
        // transaction, so it comes before BEGIN. The cascades on deleting a player need it.
        connection.exec("PRAGMA foreign_keys = ON");
        // Checkpoints run beside the requests (afterCommit), not inside a commit.
        sqlite3_wal_hook(connection.db(), &Impl::afterCommit, this);
        connection.exec("BEGIN IMMEDIATE");
        try {
            // Tables and format check share the transaction, so a refused database is rolled back
            // to how it was found.
            connection.exec(kSchema);
            {
                Query format(connection, "SELECT value FROM meta WHERE name = 'format'");
                if (!format.step() || format.integer(0) != kDatabaseFileFormat) {
                    throw StoreError("the store database " + path.string() +
                                     " was made by a newer service (store format " +
                                     std::to_string(format.integer(0)) + ")");
                }
            }
            Query lock(connection, "SELECT value FROM meta WHERE name = 'lock_counter'");
            counter = lock.step() ? static_cast<std::uint64_t>(lock.integer(0)) : 0;
            // The counter never stays below a lock a key holds.
            Query highest(connection, "SELECT COALESCE(MAX(write_lock), 0) FROM items");
            // With a stored counter of 7 and an item holding lock 9, counting goes on from 9 and
            // the next save gets 10. Starting from 7 would hand out 8 and 9 again.
            if (highest.step()) counter = std::max(counter, static_cast<std::uint64_t>(highest.integer(0)));
            Query players(connection, "SELECT COUNT(*) FROM players");
            playerCount = players.step() ? static_cast<std::size_t>(players.integer(0)) : 0;
            connection.exec("COMMIT");
        } catch (...) {
            // By now the queries of the try block have been destroyed, so no statement is running
            // when the transaction is rolled back.
            sqlite3_exec(connection.db(), "ROLLBACK", nullptr, nullptr, nullptr);
            writer.reset();
            throw;
        }
        counterSeen = counter;
        commitsSinceBackup = 0;
    }

    // A database found damaged goes to damaged/ with its journal; the newest backup that passes
    // its own check takes its place. Without one, the service starts an empty store.
    void repairIfDamaged() {
        const fs::path path = databasePath();
        // No file means a first start, which openWriter handles.
        if (!fileExists(path)) return;
        const std::string verdict = quickCheck(path, settings.sqliteBusyTimeoutMs);
        if (verdict == "ok") return;

        fs::path kept;
        try {
            rt::Files::makeDir(damagedFolder());
            const std::string stamp = timeStamp();
            const fs::path target = damagedFolder() / (path.filename().string() + "." + stamp);
            kept = rt::Files::moveAside(path, target);
            // The journals follow under the moved file's name, so the damaged set stays together.
            // A -wal left behind would sit beside the restored backup, and SQLite would take it
            // for that database's log.
            for (const char* suffix : {"-wal", "-shm"}) {
                const fs::path journal = rt::Files::withSuffix(path, suffix);
                if (fileExists(journal)) rt::Files::moveAside(journal, rt::Files::withSuffix(kept, suffix));
            }
        } catch (const std::exception& e) {
            throw StoreError("the store database " + path.string() + " is damaged (" + verdict +
                             ") and cannot be moved aside: " + e.what());
        }

        for (const fs::path& backup : backupsNewestFirst()) {
            if (quickCheck(backup, settings.sqliteBusyTimeoutMs) != "ok") {
                rt::Log::warning("[CloudService] the store backup " + backup.string() + " is damaged too; skipped");
                continue;
            }
            try {
                // One file is enough, because backupNow switches each copy out of write-ahead
                // mode.
                rt::Files::copy(backup, path, false);
            } catch (const std::exception& e) {
                throw StoreError("the store database " + path.string() + " is damaged and the backup " +
                                 backup.string() + " cannot be copied in its place: " + e.what());
            }
            rt::Log::error("[CloudService] the store database " + path.string() + " was damaged (" + verdict +
                           "); it is kept at " + kept.string() + " and the store was restored from the backup " +
                           backup.string() + " (changes made after that backup are lost)");
            return;
        }
        rt::Log::error("[CloudService] the store database " + path.string() + " was damaged (" + verdict +
                       ") and there is no good backup: the service starts with an empty store; the damaged "
                       "file is kept at " + kept.string());
    }

    // A copy cut short (the service stopped while making it) is of no use.
    void removeBackupLeftovers() const {
        std::error_code ec;
        // With an error code passed, a backup folder that does not exist gives an empty loop
        // instead of a throw.
        for (const auto& entry : fs::directory_iterator(backupFolder(), ec)) {
            const std::string name = entry.path().filename().string();
            if (!name.empty() && name[0] == '.') fs::remove(entry.path(), ec);
        }
    }

    std::vector<fs::path> backupsNewestFirst() const {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(backupFolder(), ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("store-", 0) == 0 && entry.path().extension() == ".sqlite3") found.push_back(entry.path());
        }
        // Sorting through reverse iterators puts the greatest name first; with the fixed-width
        // stamp that is the newest backup.
        std::sort(found.rbegin(), found.rend());
        return found;
    }

    // --- The JSON store of older builds ---

    void importJsonStore() {
        if (!hasJsonStore(folder)) return;
        const JsonStoreContents contents = readJsonStore(folder);
        for (const std::string& problem : contents.problems) rt::Log::error("[CloudService] importing the JSON store: " + problem);

        const bool imported = write([&](Connection& c) {
            Query any(c, "SELECT COUNT(*) FROM players");
            // A database with players wins and nothing is merged into it. This also covers a stop
            // between the commit and the move of the files: the next start finds the players and
            // just moves the files.
            if (any.step() && any.integer(0) > 0) return false;
            for (const auto& [id, player] : contents.players) {
                Query(c, "INSERT INTO players (id, created) VALUES (?1, ?2)").bind(1, id).bind(2, nowSeconds()).run();
                for (const auto& [provider, identity] : player.links) {
                    Query(c, "INSERT INTO links (provider, identity, player_id) VALUES (?1, ?2, ?3)")
                        .bind(1, providerName(provider)).bind(2, identity).bind(3, id).run();
                }
                for (const auto& [kind, hashes] : {std::pair{"session", &player.sessions}, std::pair{"access", &player.access}}) {
                    // Inserted in list order, so the rising ids keep the order of the hashes;
                    // verifyImport compares that order, and addToken later drops the lowest ids
                    // first.
                    for (const std::string& hash : *hashes) {
                        Query(c, "INSERT INTO tokens (hash, player_id, kind) VALUES (?1, ?2, ?3)")
                            .bind(1, hash).bind(2, id).bind(3, std::string(kind)).run();
                    }
                }
                for (const auto& [key, item] : player.items) {
                    const std::string value = item.value.dump();
                    Query(c, "INSERT INTO items (player_id, key, value, write_lock, bytes) VALUES (?1, ?2, ?3, ?4, ?5)")
                        .bind(1, id).bind(2, key).bind(3, value)
                        .bind(4, static_cast<std::int64_t>(std::max<std::uint64_t>(item.lock, 1)))
                        .bind(5, static_cast<std::int64_t>(storedBytes(key, item.value))).run();
                }
            }
            // Never lowered: new locks must stay above those the imported items hold.
            counter = std::max(counter, contents.lockCounter);
            setCounter(c);
            playerCount = contents.players.size();
            verifyImport(c, contents);
            return true;
        });

        // Moved in both cases, so the next start does not find the JSON store again.
        const fs::path aside = uniqueAside(folder / ("json-store-" + timeStamp()));
        moveJsonStoreAside(folder, aside);
        if (!imported) {
            rt::Log::warning("[CloudService] a JSON store was found beside a store database that already holds players; "
                             "it was not imported and its files are kept in " + aside.string());
            return;
        }
        std::size_t items = 0;
        for (const auto& [id, player] : contents.players) items += player.items.size();
        const std::string line = "[CloudService] imported the JSON store (" + std::to_string(contents.players.size()) +
                                 " players, " + std::to_string(items) + " items) into " + databasePath().string() +
                                 "; its files are kept in " + aside.string();
        if (contents.problems.empty()) {
            rt::Log::info(line);
        } else {
            rt::Log::error(line + " (" + std::to_string(contents.problems.size()) +
                           " of them could not be read: see above; they are kept there as they were)");
        }
        backupNow();
    }

    static fs::path uniqueAside(const fs::path& wanted) {
        fs::path path = wanted;
        // If the wanted name is taken, tries the name with ".2", then ".3", until one is free.
        for (int i = 2; fileExists(path); ++i) path = wanted.string() + "." + std::to_string(i);
        return path;
    }

    // The database, read back inside the import's transaction, holds what the files held.
    void verifyImport(Connection& c, const JsonStoreContents& contents) {
        const auto mismatch = [&](const std::string& what) {
            // Thrown inside the import's write, so its savepoint takes all the inserted rows back.
            throw StoreError("the import of the JSON store did not check out (" + what + "); the files stay in place");
        };
        Query players(c, "SELECT COUNT(*) FROM players");
        if (!players.step() || static_cast<std::size_t>(players.integer(0)) != contents.players.size()) mismatch("players");
        for (const auto& [id, player] : contents.players) {
            if (linksOf(c, id) != player.links) mismatch("links of " + id);
            if (loadItems(c, id, std::nullopt) != player.items) {
                // A lock of 0 (never handed out by the service) is stored as 1.
                auto expected = player.items;
                // A lock of 0 in the file became 1 on insertion because the table demands
                // write_lock > 0. The first comparison then fails, and this copy with 0 raised to
                // 1 matches.
                for (auto& [key, item] : expected) item.lock = std::max<std::uint64_t>(item.lock, 1);
                if (loadItems(c, id, std::nullopt) != expected) mismatch("items of " + id);
            }
            for (const auto& [kind, hashes] : {std::pair{"session", &player.sessions}, std::pair{"access", &player.access}}) {
                Query tokens(c, "SELECT hash FROM tokens WHERE player_id = ?1 AND kind = ?2 ORDER BY id");
                tokens.bind(1, id).bind(2, std::string(kind));
                std::vector<std::string> stored;
                while (tokens.step()) stored.push_back(tokens.text(0));
                // Compares order as well as content.
                if (stored != *hashes) mismatch(std::string(kind) + " tokens of " + id);
            }
        }
    }

    // --- Backups ---

    void askForBackup() {
        {
            std::lock_guard lock(backupSignalMutex);
            // Called with writeMutex held, so it leaves a flag and no more. Requests that arrive
            // before the thread looks merge into one backup.
            backupWanted = true;
        }
        backupSignal.notify_one();
    }

    // Called by SQLite after each commit of the writer with the frames its log holds: a long log
    // is copied into the database by the background thread, so no request waits for it.
    static int afterCommit(void* self, sqlite3*, const char*, int frames) {
        // A log of 999 frames is left alone and one of 1000 asks. If the checkpoint cannot copy
        // everything, the next commit that still finds a long log asks again.
        if (frames >= kCheckpointFrames) {
            auto* impl = static_cast<Impl*>(self);
            {
                std::lock_guard lock(impl->backupSignalMutex);
                impl->checkpointWanted = true;
            }
            impl->backupSignal.notify_one();
        }
        // Any other value would be reported as an error of the statement that committed.
        return SQLITE_OK;
    }

    // The background thread: checkpoints of the log and backups, one at a time.
    void backupLoop() {
        std::unique_ptr<Connection> checkpointer;
        for (;;) {
            bool backup = false;
            bool checkpoint = false;
            {
                std::unique_lock lock(backupSignalMutex);
                // The flags are tested before sleeping, so requests made during opening, before
                // this thread existed, are not lost.
                backupSignal.wait(lock, [&] { return backupWanted || checkpointWanted || backupStopping; });
                if (backupStopping) return;
                // Takes and clears each request in one step under the lock; one made while the
                // work below runs sets the flag again and is seen on the next turn.
                std::swap(backup, backupWanted);
                std::swap(checkpoint, checkpointWanted);
            }
            if (checkpoint) {
                try {
                    if (!checkpointer) checkpointer = std::make_unique<Connection>(databasePath(), settings.sqliteBusyTimeoutMs, false);
                    // PASSIVE copies what it can without waiting for readers or the writer.
                    if (sqlite3_wal_checkpoint_v2(checkpointer->db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
                        SQLITE_OK) {
                        fail(checkpointer->db(), "checkpoint");
                    }
                } catch (const std::exception& e) {
                    // Dropped after a failure, so the next checkpoint starts on a new connection.
                    // Errors end in the log here, because an exception leaving the thread's
                    // function would end the process.
                    checkpointer.reset();
                    rt::Log::warning(std::string("[CloudService] the store log could not be checkpointed: ") + e.what());
                }
            }
            if (backup) {
                try {
                    backupNow();
                } catch (const std::exception& e) {
                    rt::Log::warning(std::string("[CloudService] the store backup failed: ") + e.what());
                }
            }
        }
    }

    // Copies the database (a snapshot: writes go on meanwhile) to backups/, flushed to the
    // device, then keeps the newest few.
    void backupNow() {
        // The background thread and a direct call can meet here; the second waits and then makes
        // its own copy.
        std::lock_guard lock(backupMutex);
        rt::Files::makeDir(backupFolder());
        const std::string name = "store-" + timeStamp();
        const fs::path target = uniqueAside(backupFolder() / (name + ".sqlite3"));
        const fs::path temp = rt::Files::temporaryName(target, "backup");
        {
            // A connection of its own, so neither the writer nor writeMutex is held during the
            // copy.
            Connection source(databasePath(), settings.sqliteBusyTimeoutMs, false);
            createForUserOnly(temp);
            Connection copy(temp, settings.sqliteBusyTimeoutMs, true);
            sqlite3_backup* backup = sqlite3_backup_init(copy.db(), "main", source.db(), "main");
            if (!backup) fail(copy.db(), "backup");
            // -1 copies all pages in one call, under one read of the source. In write-ahead mode
            // that does not block the writer, and its later commits are not part of the copy.
            const int stepped = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (stepped != SQLITE_DONE) {
                std::error_code ec;
                fs::remove(temp, ec);
                // Errors of the backup are recorded on the destination connection, so the message
                // is taken from `copy`.
                fail(copy.db(), "backup step");
            }
            // The copy is a file of its own: no journal beside it.
            copy.exec("PRAGMA journal_mode = DELETE");
        }
        try {
            // Both connections are closed by now, so the file is complete. Flushing it before the
            // rename means the final name never stands for contents not yet on the device;
            // flushing the folder makes the rename itself last.
            rt::Files::flushToDevice(temp);
            rt::Files::renameOver(temp, target);
            rt::Files::flushFolder(backupFolder());
        } catch (...) {
            std::error_code ec;
            fs::remove(temp, ec);
            throw;
        }
        // At least one backup is kept, even with a setting of 0.
        rt::Files::keepLastByName(backupFolder(), "store-", static_cast<std::size_t>(std::max(1, settings.sqliteBackupsKept)));
    }

    // --- Closing ---

    void closeConnections() {
        {
            std::lock_guard lock(readerMutex);
            // Readers go before the writer: the last connection to close lets SQLite copy the log
            // back and remove it.
            idleReaders.clear();
        }
        std::lock_guard lock(writeMutex);
        writer.reset();
    }

    void close() {
        if (backupThread.joinable()) {
            {
                std::lock_guard lock(backupSignalMutex);
                backupStopping = true;
            }
            backupSignal.notify_one();
            // Waits for a copy or checkpoint under way, with no lock held that the thread may
            // need. Stopping first also means the last backup below has no rival.
            backupThread.join();
        }
        // Skipped if no write was committed since the count last started from 0. A failure is only
        // logged, so connections and lock are still released. On a store that was never opened, or
        // is closed already, close() does nothing.
        if (isOpen() && commitsSinceBackup > 0) {
            try {
                backupNow();
            } catch (const std::exception& e) {
                rt::Log::warning(std::string("[CloudService] the store backup at the stop failed: ") + e.what());
            }
        }
        closeConnections();
        unlockFolder();
    }

    // --- Rows ---

    void setCounter(Connection& c) {
        // Belongs in the transaction that stores the new locks: committed apart from them, a
        // restart could find items and counter out of step.
        Query(c, "UPDATE meta SET value = ?1 WHERE name = 'lock_counter'").bind(1, static_cast<std::int64_t>(counter)).run();
    }

    // Call it within the transaction that does the work, so the player cannot be deleted between
    // the check and the rest.
    static void requirePlayer(Connection& c, const std::string& playerId) {
        Query player(c, "SELECT 1 FROM players WHERE id = ?1");
        player.bind(1, playerId);
        if (!player.step()) throw StoreRefusal(ErrorKind::Unauthorized, "The player does not exist.");
    }

    static std::map<Provider, std::string> linksOf(Connection& c, const std::string& playerId) {
        std::map<Provider, std::string> links;
        Query query(c, "SELECT provider, identity FROM links WHERE player_id = ?1");
        query.bind(1, playerId);
        while (query.step()) {
            const auto provider = providerFromName(query.text(0));
            // Names that providerFromName does not know are left out of the result.
            if (provider) links[*provider] = query.text(1);
        }
        return links;
    }

    static std::map<std::string, StoredItem> loadItems(Connection& c, const std::string& playerId,
                                                       const std::optional<std::vector<std::string>>& keys) {
        std::map<std::string, StoredItem> out;
        const auto take = [&](Query& query) {
            while (query.step()) {
                // The false turns a parse error into a discarded value instead of an exception, so
                // bad text surfaces as StoreError.
                json value = json::parse(query.text(1), nullptr, false);
                if (value.is_discarded()) throw StoreError("the store database holds a value that is not JSON");
                out[query.text(0)] = StoredItem{std::move(value), static_cast<std::uint64_t>(query.integer(2))};
            }
        };
        // No list means all items, while an empty list gives an empty map. Keys the player does
        // not have are missing from the result, and a key named twice appears once.
        if (!keys) {
            Query query(c, "SELECT key, value, write_lock FROM items WHERE player_id = ?1");
            query.bind(1, playerId);
            take(query);
            return out;
        }
        for (const std::string& key : *keys) {
            Query query(c, "SELECT key, value, write_lock FROM items WHERE player_id = ?1 AND key = ?2");
            query.bind(1, playerId).bind(2, key);
            take(query);
        }
        return out;
    }

    // A new token of `kind` for the player; the oldest beyond the most a player keeps go.
    static std::string addToken(Connection& c, const std::string& playerId, const char* kind) {
        const std::string token = newToken();
        // Only the hash is stored; the token itself leaves through the return value and cannot be
        // read back later.
        Query(c, "INSERT INTO tokens (hash, player_id, kind) VALUES (?1, ?2, ?3)")
            .bind(1, tokenHash(token)).bind(2, playerId).bind(3, std::string(kind)).run();
        // OFFSET skips the newest tokens up to the limit and finds the next older one. If the
        // limit were 3, ids 4, 6, 7 and 9 would give 4, and that row goes. With three or fewer the
        // subquery is NULL, the comparison is never true, and nothing is deleted.
        Query(c, "DELETE FROM tokens WHERE player_id = ?1 AND kind = ?2 AND id <= "
                 "(SELECT id FROM tokens WHERE player_id = ?1 AND kind = ?2 ORDER BY id DESC LIMIT 1 OFFSET ?3)")
            .bind(1, playerId).bind(2, std::string(kind)).bind(3, static_cast<std::int64_t>(MaxTokensPerPlayer)).run();
        return token;
    }

    // Runs inside a write, so playerCount is guarded, and a throw at any step takes back the rows
    // and the count together. The caller must have made sure that `link` belongs to nobody.
    SignInResult createPlayer(Connection& c, const std::optional<std::pair<Provider, std::string>>& link) {
        // A limit of 0 means no limit. With a limit of 10, the tenth player is accepted and the
        // eleventh refused.
        if (limits.maxPlayers > 0 && playerCount >= limits.maxPlayers) {
            throw StoreRefusal(ErrorKind::RateLimit, "The service takes no more new players (it holds its most, " +
                                                         std::to_string(limits.maxPlayers) + ").");
        }
        std::string id;
        for (;;) {
            // 16 random bytes make 32 hex digits, the length the table demands. An id already
            // taken is drawn again.
            id = rt::Crypto::toHex(rt::Crypto::randomBytes(16));
            Query taken(c, "SELECT 1 FROM players WHERE id = ?1");
            taken.bind(1, id);
            if (!taken.step()) break;
        }
        Query(c, "INSERT INTO players (id, created) VALUES (?1, ?2)").bind(1, id).bind(2, nowSeconds()).run();
        if (link) {
            Query(c, "INSERT INTO links (provider, identity, player_id) VALUES (?1, ?2, ?3)")
                .bind(1, providerName(link->first)).bind(2, link->second).bind(3, id).run();
        }
        ++playerCount;
        SignInResult result{id, "", ""};
        result.sessionToken = addToken(c, id, "session");
        result.accessToken = addToken(c, id, "access");
        return result;
    }

    std::map<std::string, std::uint64_t> save(const std::string& playerId, const std::vector<BatchItem>& batch,
                                              bool locked) {
        // Checks the whole batch before changing anything, so one stale lock or a passed limit
        // refuses all of it. `locked` adds the lock comparison and nothing else.
        return write([&](Connection& c) {
            requirePlayer(c, playerId);
            std::map<std::string, std::uint64_t> locks;
            std::int64_t replaced = 0;
            for (const auto& item : batch) {
                Query current(c, "SELECT write_lock, bytes FROM items WHERE player_id = ?1 AND key = ?2");
                current.bind(1, playerId).bind(2, item.key);
                const bool exists = current.step();
                if (locked) {
                    // An existing key needs its present lock as decimal text: with 12 stored, "12"
                    // passes, while "11" or no lock is a conflict. A key not stored must come
                    // without a lock, so a lock kept from a deleted item conflicts too.
                    const bool matches = exists ? item.writeLock && *item.writeLock == std::to_string(current.integer(0))
                                                : !item.writeLock.has_value();
                    if (!matches) throw StoreRefusal(ErrorKind::Conflict, "A write lock is stale or missing.");
                }
                if (exists) replaced += current.integer(1);
            }
            // An empty batch still checks the player, then returns no locks and leaves the counter
            // alone.
            if (batch.empty()) return locks;
            if (limits.maxPlayerBytes > 0) {
                Query total(c, "SELECT COALESCE(SUM(bytes), 0) FROM items WHERE player_id = ?1");
                total.bind(1, playerId);
                // What the player would hold afterwards: total, less the replaced items, plus the
                // new ones. With 900 stored, 300 replaced and 350 new it is 950, which fits a
                // limit of 1000; 450 new would make 1050 and be refused. Exactly the limit passes.
                std::int64_t after = total.step() ? total.integer(0) - replaced : 0;
                for (const auto& item : batch) after += static_cast<std::int64_t>(storedBytes(item.key, item.value));
                if (after > static_cast<std::int64_t>(limits.maxPlayerBytes)) {
                    throw StoreRefusal(ErrorKind::Validation, "The player's cloud data would pass its limit of " +
                                                                  std::to_string(limits.maxPlayerBytes) + " bytes.");
                }
            }
            for (const auto& item : batch) {
                // One counter serves all players and is not lowered by deletions, so an item
                // deleted and saved again gets a lock that no earlier copy holds. If the write
                // fails, commitGroup sets the counter back, and those numbers were never returned
                // to anyone.
                const std::uint64_t lock = ++counter;
                Query(c, "INSERT INTO items (player_id, key, value, write_lock, bytes) VALUES (?1, ?2, ?3, ?4, ?5) "
                         "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, "
                         "write_lock = excluded.write_lock, bytes = excluded.bytes")
                    .bind(1, playerId).bind(2, item.key).bind(3, item.value.dump())
                    .bind(4, static_cast<std::int64_t>(lock))
                    .bind(5, static_cast<std::int64_t>(storedBytes(item.key, item.value))).run();
                locks[item.key] = lock;
            }
            // Once after the loop is enough, because the last lock handed out is the highest.
            setCounter(c);
            return locks;
        });
    }
};

SqliteCloudStore::SqliteCloudStore(fs::path folder, CloudStoreSettings settings, Limits limits)
    : impl_(std::make_unique<Impl>(std::move(folder), std::move(settings), limits)) {}

// close() can be repeated, so destroying a store that was closed or never opened is fine.
SqliteCloudStore::~SqliteCloudStore() { close(); }

void SqliteCloudStore::open() { impl_->open(); }
void SqliteCloudStore::close() { impl_->close(); }

fs::path SqliteCloudStore::databasePath() const { return impl_->databasePath(); }
fs::path SqliteCloudStore::backupFolder() const { return impl_->backupFolder(); }
fs::path SqliteCloudStore::damagedFolder() const { return impl_->damagedFolder(); }

void SqliteCloudStore::backupNow() {
    // Without this check a closed store would be copied while the folder's lock is not held.
    impl_->requireOpen();
    impl_->backupNow();
}

SignInResult SqliteCloudStore::newGuest() {
    return impl_->write([&](Connection& c) { return impl_->createPlayer(c, std::nullopt); });
}

// Without a token this makes a new guest. With one, it returns the same session token and a new
// access token.
SignInResult SqliteCloudStore::signInAnonymously(const std::optional<std::string>& sessionToken) {
    if (!sessionToken) return newGuest();
    return impl_->write([&](Connection& c) {
        // The kind is part of the lookup, so an access token cannot stand in for a session token.
        Query session(c, "SELECT player_id FROM tokens WHERE hash = ?1 AND kind = 'session'");
        session.bind(1, tokenHash(*sessionToken));
        if (!session.step()) throw StoreRefusal(ErrorKind::Unauthorized, "The session token is not valid.");
        const std::string playerId = session.text(0);
        return SignInResult{playerId, Impl::addToken(c, playerId, "access"), *sessionToken};
    });
}

SignInResult SqliteCloudStore::signInWithIdentity(Provider provider, const std::string& identity) {
    // Lookup and creation share one write, and writes run one after another. Two first sign-ins
    // with the same identity therefore end in one player: the second finds the link the first
    // made.
    return impl_->write([&](Connection& c) {
        std::optional<std::string> linked;
        {
            Query query(c, "SELECT player_id FROM links WHERE provider = ?1 AND identity = ?2");
            query.bind(1, providerName(provider)).bind(2, identity);
            if (query.step()) linked = query.text(0);
        }
        if (!linked) return impl_->createPlayer(c, std::make_pair(provider, identity));
        SignInResult result{*linked, "", ""};
        result.sessionToken = Impl::addToken(c, *linked, "session");
        result.accessToken = Impl::addToken(c, *linked, "access");
        return result;
    });
}

// A token that is unknown, ended or pushed out by newer ones gives nullopt, not an exception.
std::optional<std::string> SqliteCloudStore::playerOfAccessToken(const std::string& accessToken) {
    return impl_->read([&](Connection& c) -> std::optional<std::string> {
        Query query(c, "SELECT player_id FROM tokens WHERE hash = ?1 AND kind = 'access'");
        query.bind(1, tokenHash(accessToken));
        if (!query.step()) return std::nullopt;
        return query.text(0);
    });
}

void SqliteCloudStore::endAccessToken(const std::string& accessToken) {
    impl_->write([&](Connection& c) {
        // Deleting a token that does not exist changes nothing and is no error; the player's
        // session tokens stay.
        Query(c, "DELETE FROM tokens WHERE hash = ?1 AND kind = 'access'").bind(1, tokenHash(accessToken)).run();
        return 0;
    });
}

// Repeating a link the player already has succeeds without a change. The two refusals are tested
// before the insert, because the table's unique keys would otherwise report them as a plain
// database failure.
void SqliteCloudStore::link(const std::string& playerId, Provider provider, const std::string& identity) {
    impl_->write([&](Connection& c) {
        Impl::requirePlayer(c, playerId);
        {
            Query holder(c, "SELECT player_id FROM links WHERE provider = ?1 AND identity = ?2");
            holder.bind(1, providerName(provider)).bind(2, identity);
            if (holder.step()) {
                if (holder.text(0) != playerId) {
                    throw StoreRefusal(ErrorKind::AlreadyLinked, "The identity is linked to another player.");
                }
                return 0;
            }
        }
        {
            // Reached only when the identity is free, so a row here means the player holds another
            // identity of the same provider.
            Query own(c, "SELECT 1 FROM links WHERE player_id = ?1 AND provider = ?2");
            own.bind(1, playerId).bind(2, providerName(provider));
            if (own.step()) throw StoreRefusal(ErrorKind::LinkLimit, "The player is already linked to that provider.");
        }
        Query(c, "INSERT INTO links (provider, identity, player_id) VALUES (?1, ?2, ?3)")
            .bind(1, providerName(provider)).bind(2, identity).bind(3, playerId).run();
        return 0;
    });
}

PlayerInfo SqliteCloudStore::info(const std::string& playerId) {
    return impl_->read([&](Connection& c) {
        Impl::requirePlayer(c, playerId);
        return PlayerInfo{playerId, Impl::linksOf(c, playerId)};
    });
}

void SqliteCloudStore::deletePlayer(const std::string& playerId) {
    impl_->write([&](Connection& c) {
        Impl::requirePlayer(c, playerId);
        // The cascades take the player's links, tokens and items along, so the identities can be
        // linked again.
        Query(c, "DELETE FROM players WHERE id = ?1").bind(1, playerId).run();
        // requirePlayer has proved that the row exists, so the count cannot fall below zero. It
        // frees a place under the player limit.
        --impl_->playerCount;
        return 0;
    });
}

// The player check and the items come from one snapshot; a missing player is refused rather than
// shown as having no items.
std::map<std::string, StoredItem> SqliteCloudStore::load(const std::string& playerId,
                                                         const std::optional<std::vector<std::string>>& keys) {
    return impl_->read([&](Connection& c) {
        Impl::requirePlayer(c, playerId);
        return Impl::loadItems(c, playerId, keys);
    });
}

std::map<std::string, std::uint64_t> SqliteCloudStore::saveLocked(const std::string& playerId,
                                                                  const std::vector<BatchItem>& items) {
    return impl_->save(playerId, items, true);
}

std::map<std::string, std::uint64_t> SqliteCloudStore::savePlain(const std::string& playerId,
                                                                 const std::vector<BatchItem>& items) {
    // Overwrites whatever is stored without comparing locks, yet still gives each item a new lock,
    // so a later locked save with an older lock conflicts.
    return impl_->save(playerId, items, false);
}

void SqliteCloudStore::deleteAll(const std::string& playerId) {
    impl_->write([&](Connection& c) {
        Impl::requirePlayer(c, playerId);
        // The player and the lock counter stay, so locks remembered for these items match nothing
        // saved later.
        Query(c, "DELETE FROM items WHERE player_id = ?1").bind(1, playerId).run();
        return 0;
    });
}

// Needs no mutex and gives the value of the last commit, not that of a write still under way.
std::uint64_t SqliteCloudStore::lockCounter() { return impl_->counterSeen.load(); }

}  // namespace rt::cloud
