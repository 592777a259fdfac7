// The game's own cloud service (docs/cloud-protocol.md): the sign-in service and the per-player
// key-value store with write locks, over HTTP on 127.0.0.1, kept in a folder that survives
// restarts. The program cloud_service runs one; tests run one in-process on a free port.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/cloud_services.h"
#include "platform/cloud/service/cloud_store.h"

namespace rt::cloud {

enum class FaultAction {
    Fail,               // refuse with `kind` and `code`
    Delay,              // answer after `delayMs`
    Hang,               // never answer (until the server stops)
    DropKeys,           // leave `keys` out of a load reply
    HalfBody,           // send the first half of the reply body, then close
    CloseMidBody,       // close after the headers
    ApplyThenLoseReply, // apply the write, then close without a reply
    SecondDeviceWrite,  // before the call, write `keys` with new values and locks
    SignOut,            // end the caller's access token before the call
    SwitchPlayer,       // answer a sign-in with another player
};

struct FaultRule {
    std::string operation = "*";  // "data/save-locked", "auth/anonymous", ... or "*"
    int at = 0;                   // the matching call it fires at, 1-based; 0 = every one
    FaultAction action = FaultAction::Fail;
    ErrorKind kind = ErrorKind::Other;
    int code = 10500;
    int delayMs = 0;
    std::vector<std::string> keys;
};

// The resources one service gives its callers (docs/cloud-protocol.md, "Limits").
struct CloudServerLimits {
    // A request body above this is answered 413 from its headers, before any of it is read.
    std::size_t maxBodyBytes = 8u * 1024u * 1024u;
    // The keys and values one player keeps (the bytes of each key and of each value's JSON text).
    std::size_t maxPlayerBytes = 16u * 1024u * 1024u;
    // Players of the service: a sign-in that would make one more (a new guest or a new provider
    // identity) is refused with rate_limit.
    std::size_t maxPlayers = 10000;
    // How long a request may go without a byte arriving before its connection is closed.
    std::chrono::milliseconds readTimeout{2000};
    // Requests answered at once; more wait for a free worker.
    int workerThreads = 32;
};

// The time service at the root address: GET / with the header "qel-api-key" holding `key` is
// answered {"serverTime": "yyyy-MM-ddTHH:mm:ss.fffffffZ"}, the machine's UTC clock or the fixed
// instant; a wrong or missing key is answered 401. Without a key there is no time service.
struct TimeServiceOptions {
    std::string key;
    std::optional<std::int64_t> fixedUtcTicks;  // 100 ns ticks since 0001-01-01 UTC
};

struct CloudServerOptions {
    bool testFaults = false;
    // The desktop account key (platform/cloud/local_account_key.h): a provider token of a local
    // account signs in only with its proof under this key. With a key, no other provider token
    // signs in either; without one, no local account does (other tokens stand for a provider's
    // identity, as the tests use them).
    std::string accountKey;
    CloudServerLimits limits;
    // Where the state is kept: SQLite in the store folder by default (docs/cloud-protocol.md,
    // "The store").
    CloudStoreSettings store;
    // The time service (off without a key).
    TimeServiceOptions time;
};

class CloudServer {
public:
    // Keeps its store in `storeFolder` (the back end of `options.store`), opened by start().
    // Faults stay off unless `testFaults`.
    explicit CloudServer(std::filesystem::path storeFolder, bool testFaults = false);
    CloudServer(std::filesystem::path storeFolder, CloudServerOptions options);
    ~CloudServer();  // stops
    CloudServer(const CloudServer&) = delete;
    CloudServer& operator=(const CloudServer&) = delete;

    // Listens on 127.0.0.1:port (0 = a free port) on its own threads; false when it cannot.
    bool start(int port = 0);
    int port() const;
    // Stops listening and answering; a hanging call ends with its connection closed.
    void stop();

    // Test fault mode (only when constructed with testFaults): replaces the rules.
    void setFaults(std::vector<FaultRule> rules);
    // The operations called so far, in order ("data/load-all", ...).
    std::vector<std::string> callLog() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt::cloud
