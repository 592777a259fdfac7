// A thin owner of libpq's connections and results for the cloud service's PostgreSQL store, and a
// pool of connections shared by the service's worker threads.
//
// Every statement goes to the server with its values as bound parameters (PQexecParams): no
// value is ever pasted into a statement's text. Connection strings are libpq's (key=value pairs
// or a postgresql:// address) and are never logged: they may hold a password.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/service/cloud_store.h"

struct pg_conn;
struct pg_result;

namespace rt::cloud {

// A statement the server refused, or a connection that failed. `sqlState` is the server's
// five-character error code ("40001" a serialization failure, "23505" a unique violation), empty
// when the connection itself failed.
class PostgresError : public StoreError {
public:
    PostgresError(const std::string& message, std::string sqlState)
        : StoreError(message), sqlState_(std::move(sqlState)) {}
    const std::string& sqlState() const { return sqlState_; }
    // A conflict between transactions that a new try of the same transaction can clear.
    bool retryable() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }
    bool uniqueViolation() const { return sqlState_ == "23505"; }

private:
    std::string sqlState_;
};

class PostgresResult {
public:
    PostgresResult() = default;
    explicit PostgresResult(pg_result* result);
    ~PostgresResult();
    PostgresResult(PostgresResult&& other) noexcept;
    PostgresResult& operator=(PostgresResult&& other) noexcept;
    PostgresResult(const PostgresResult&) = delete;
    PostgresResult& operator=(const PostgresResult&) = delete;

    int rows() const;
    bool isNull(int row, int column) const;
    std::string text(int row, int column) const;
    std::int64_t integer(int row, int column) const;  // throws PostgresError when not one

private:
    pg_result* result_ = nullptr;
};

// A statement parameter: text, or SQL NULL.
using PostgresParam = std::optional<std::string>;

class PostgresConnection {
public:
    // Connects; throws PostgresError with libpq's message (which holds no password).
    explicit PostgresConnection(const std::string& connection);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Runs one statement with bound parameters ($1, $2, ...); throws PostgresError when the
    // server refuses it or the connection fails.
    PostgresResult exec(const std::string& sql, const std::vector<PostgresParam>& params = {});
    // The connection is still open and not inside a failed transaction.
    bool usable() const;
    // The connection to the server is lost (the server ended it, or the network did).
    bool lost() const;
    // A name quoted for use as an identifier in a statement (libpq's own quoting).
    std::string quoteIdentifier(const std::string& name);

private:
    pg_conn* conn_ = nullptr;
};

// A text[] parameter of the given values (in the array syntax the server reads).
std::string postgresTextArray(const std::vector<std::string>& values);

// Connections for the service's threads: at most `size` open at once; a thread that finds none
// free waits for one. A connection that failed is closed instead of being handed out again, and
// a new one is made in its place when it is next needed.
class PostgresPool {
public:
    using Setup = std::function<void(PostgresConnection&)>;

    PostgresPool(std::string connection, std::size_t size, Setup setup);
    ~PostgresPool();
    PostgresPool(const PostgresPool&) = delete;
    PostgresPool& operator=(const PostgresPool&) = delete;

    class Lease {
    public:
        Lease(PostgresPool& pool, std::unique_ptr<PostgresConnection> connection);
        ~Lease();
        Lease(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        PostgresConnection& operator*() const { return *connection_; }
        PostgresConnection* operator->() const { return connection_.get(); }
        // The connection is in an unknown state: it is closed instead of going back.
        void discard() { broken_ = true; }

    private:
        PostgresPool* pool_;
        std::unique_ptr<PostgresConnection> connection_;
        bool broken_ = false;
    };

    Lease lease();
    // Closes the idle connections (leased ones close when they come back).
    void closeIdle();

private:
    void giveBack(std::unique_ptr<PostgresConnection> connection, bool broken);

    const std::string connection_;
    const std::size_t size_;
    const Setup setup_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
    std::size_t open_ = 0;
};

}  // namespace rt::cloud
