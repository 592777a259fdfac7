// Built only with the PostgreSQL store (the CMake option GAME_CLOUD_POSTGRES).
#ifdef GAME_CLOUD_POSTGRES

#include "platform/cloud/service/postgres_connection.h"

#include <libpq-fe.h>

#include <charconv>

namespace rt::cloud {

namespace {

// libpq's message without its trailing line end.
std::string trimmed(const char* message) {
    // A null message gives an empty string. Trailing spaces go as well as line ends, so "timeout
    // \n" becomes "timeout".
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

PostgresResult::PostgresResult(pg_result* result) : result_(result) {}

PostgresResult::~PostgresResult() {
    if (result_) PQclear(result_);
}

// The source is left with null, so that just one of the two objects clears the result.
PostgresResult::PostgresResult(PostgresResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }

PostgresResult& PostgresResult::operator=(PostgresResult&& other) noexcept {
    // Without this check, a self-assignment would clear the result and then keep a pointer to it.
    if (this != &other) {
        if (result_) PQclear(result_);
        result_ = other.result_;
        other.result_ = nullptr;
    }
    return *this;
}

int PostgresResult::rows() const { return result_ ? PQntuples(result_) : 0; }

bool PostgresResult::isNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

// SQL NULL reads as an empty string here, so ask isNull() first where the two differ. The row must
// be below rows().
std::string PostgresResult::text(int row, int column) const {
    const char* value = PQgetvalue(result_, row, column);
    return std::string(value, static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

std::int64_t PostgresResult::integer(int row, int column) const {
    const std::string value = text(row, column);
    std::int64_t out = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
    // The whole text has to be a number: "12" passes, while "12.5" stops at the point and throws.
    // An empty text, and so SQL NULL, throws too, as does a value too large for 64 bits.
    if (error != std::errc() || end != value.data() + value.size()) {
        throw PostgresError("the database answered a number that is not one", "");
    }
    return out;
}

PostgresConnection::PostgresConnection(const std::string& connection) {
    conn_ = PQconnectdb(connection.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // The message is copied before PQfinish, which frees the memory it lives in. libpq hands
        // back a handle even for a failed connection, and the destructor doesn't run when a
        // constructor throws, so it is released here.
        const std::string message = conn_ ? trimmed(PQerrorMessage(conn_)) : "out of memory";
        if (conn_) PQfinish(conn_);
        conn_ = nullptr;
        throw PostgresError("cannot connect to the PostgreSQL server: " + message, "");
    }
    // The server's notices ("already exists, skipping" at each start, what a drop took with it)
    // are no news to the service: libpq would print them on standard error.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
    if (conn_) PQfinish(conn_);
}

PostgresResult PostgresConnection::exec(const std::string& sql, const std::vector<PostgresParam>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    // These pointers borrow from `params`, which outlives the call. An absent value becomes a null
    // pointer, which libpq sends as SQL NULL; an empty string stays an empty string.
    for (const auto& param : params) values.push_back(param ? param->c_str() : nullptr);
    // Text parameters (their lengths and formats are then not needed), a text result.
    pg_result* raw = PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(), nullptr,
                                  nullptr, 0);
    // Ownership is taken before the status is looked at, so the throw below also frees the result.
    // `state` and `primary` point into it and are copied into the exception first.
    PostgresResult result(raw);
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    // The primary message only: the detail lines can quote a whole row, values included.
    const char* primary = raw ? PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const std::string message = primary ? trimmed(primary) : trimmed(PQerrorMessage(conn_));
    throw PostgresError("the database refused a statement: " + message, state ? state : "");
}

bool PostgresConnection::usable() const {
    // Idle means no transaction at all: a connection with a healthy transaction still open is not
    // usable either.
    return conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE;
}

bool PostgresConnection::lost() const { return !conn_ || PQstatus(conn_) != CONNECTION_OK; }

std::string PostgresConnection::quoteIdentifier(const std::string& name) {
    char* quoted = PQescapeIdentifier(conn_, name.c_str(), name.size());
    if (!quoted) throw PostgresError("a name cannot be quoted: " + trimmed(PQerrorMessage(conn_)), "");
    std::string out = quoted;
    PQfreemem(quoted);
    return out;
}

// The values a and b"c give {"a","b\"c"}, and an empty list gives {}. Since each element is
// quoted, an empty string, a comma or the word NULL stays plain text.
std::string postgresTextArray(const std::vector<std::string>& values) {
    std::string out = "{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        for (char c : values[i]) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    out += '}';
    return out;
}

// A size of 0 becomes 1, since otherwise lease() would wait forever.
PostgresPool::PostgresPool(std::string connection, std::size_t size, Setup setup)
    : connection_(std::move(connection)), size_(size > 0 ? size : 1), setup_(std::move(setup)) {}

PostgresPool::~PostgresPool() = default;

// The lease keeps a plain pointer to the pool, so the pool must outlive it.
PostgresPool::Lease::Lease(PostgresPool& pool, std::unique_ptr<PostgresConnection> connection)
    : pool_(&pool), connection_(std::move(connection)) {}

PostgresPool::Lease::~Lease() {
    if (pool_ && connection_) pool_->giveBack(std::move(connection_), broken_);
}

PostgresPool::Lease::Lease(Lease&& other) noexcept
    : pool_(other.pool_), connection_(std::move(other.connection_)), broken_(other.broken_) {
    other.pool_ = nullptr;
}

PostgresPool::Lease PostgresPool::lease() {
    {
        std::unique_lock lock(mutex_);
        // `open_` counts idle connections, leased ones and those still being made. With size 2 and
        // both leased, a third thread sleeps here until giveBack() or a failed connect wakes it.
        freed_.wait(lock, [&] { return !idle_.empty() || open_ < size_; });
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        ++open_;  // a place for a new connection, made outside the lock
    }
    try {
        auto connection = std::make_unique<PostgresConnection>(connection_);
        if (setup_) setup_(*connection);
        return Lease(*this, std::move(connection));
    } catch (...) {
        // The place reserved above is returned when connecting or the setup fails; otherwise each
        // failure would shrink the pool for good.
        std::lock_guard lock(mutex_);
        --open_;
        freed_.notify_one();
        throw;
    }
}

void PostgresPool::giveBack(std::unique_ptr<PostgresConnection> connection, bool broken) {
    std::lock_guard lock(mutex_);
    if (broken || !connection->usable()) {
        connection.reset();
        --open_;
    } else {
        idle_.push_back(std::move(connection));
    }
    // Either branch lets one waiter go on: it finds an idle connection, or a place to open a new
    // one.
    freed_.notify_one();
}

void PostgresPool::closeIdle() {
    std::lock_guard lock(mutex_);
    // Subtracted before the clear, while the number of idle connections is still known.
    open_ -= idle_.size();
    idle_.clear();
}

}  // namespace rt::cloud

#endif  // GAME_CLOUD_POSTGRES
