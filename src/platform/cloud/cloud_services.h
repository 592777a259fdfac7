// The online services the save code stands on: the sign-in service (players, guest sessions,
// provider links) and the per-player cloud key-value store with write locks. The game speaks to
// its own local service (docs/cloud-protocol.md) through HttpCloudClient; tests install other
// implementations with CloudServices::Install.
//
// Every call returns at once; its result is an rt::Async that completes on the main thread (a
// worker thread does the request and posts the completion). A call that fails ends in one of the
// error classes below; a time-out, a broken connection, a half or unparsable answer is a
// RequestError, never an empty result.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/core/task.h"
#include "platform/data/json_fwd.h"

namespace rt::cloud {

enum class ErrorKind {
    Validation,     // the request broke a rule (too many keys, a bad key or value)
    RateLimit,      // too many requests
    Conflict,       // a stale write lock, or a write without a lock to a key that exists
    AlreadyLinked,  // the provider identity belongs to another player
    LinkLimit,      // the player has no room for another link of that provider
    Banned,         // the player is banned
    Unauthorized,   // no session, or the session is not valid (any more)
    Request,        // transport: no service, time-out, broken or unreadable answer
    Other,          // anything else the service reports
};

// Base of every failure of a cloud call. `code` is the service's error code (0 for transport).
class CloudError : public std::runtime_error {
public:
    CloudError(ErrorKind kind, int code, const std::string& message)
        : std::runtime_error(message), kind_(kind), code_(code) {}
    ErrorKind kind() const { return kind_; }
    int code() const { return code_; }

private:
    ErrorKind kind_;
    int code_;
};
// A refusal of the sign-in service (kinds AlreadyLinked, LinkLimit, Banned, Unauthorized, Validation, Other).
class AuthenticationError : public CloudError {
public:
    using CloudError::CloudError;
};
// A refusal of the key-value store (kinds Validation, RateLimit, Conflict, Unauthorized, Other).
class CloudSaveError : public CloudError {
public:
    using CloudError::CloudError;
};
// The request did not get a whole, readable answer (kind Request): no service, time-out, a
// broken connection or body, an answer that is not the protocol's.
class RequestError : public CloudError {
public:
    using CloudError::CloudError;
};

// Sign-in providers besides the guest: the player-account provider (an identity token) and the
// platform's game services (a one-time server code).
enum class Provider { Nimbus, PlayGames };

struct PlayerInfo {
    std::string id;
    // The linked identity per provider; absent when that provider is not linked.
    std::map<Provider, std::string> linkedIds;
};

// A stored value with its write lock, and a value to write with its lock: cloud_items.h, for the
// code that reads or writes the values (the JSON library stays out of this header).
struct CloudItem;
using CloudItems = std::map<std::string, CloudItem>;
struct LockedValue;

class AuthService {
public:
    virtual ~AuthService() = default;

    virtual bool IsSignedIn() const = 0;
    // Signed in with a session the service has accepted.
    virtual bool IsAuthorized() const = 0;
    // Empty when not signed in.
    virtual std::string PlayerId() const = 0;
    // A guest session token is kept on the device (sign-in anonymously restores that player).
    virtual bool SessionTokenExists() const = 0;

    // With a kept session token: signs in as that player; without one: a new guest player.
    virtual rt::Async<> SignInAnonymously() = 0;
    // Signs in as the player linked to the identity (a new player when none is).
    virtual rt::Async<> SignInWithProvider(Provider provider, const std::string& token) = 0;
    // Links the identity to the signed-in player.
    virtual rt::Async<> LinkWithProvider(Provider provider, const std::string& token) = 0;
    // The signed-in player's id and links.
    virtual rt::Async<PlayerInfo> GetPlayerInfo() = 0;
    // Ends the session at once; with clearCredentials the kept session token is dropped too.
    virtual void SignOut(bool clearCredentials) = 0;
    // Deletes the signed-in player at the service (its keys, links and sessions), then signs out.
    virtual rt::Async<> DeleteAccount() = 0;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    static constexpr std::size_t MaxKeysPerSave = 20;

    // The signed-in player's items of those keys (missing keys are left out).
    virtual rt::Async<CloudItems> LoadKeys(const std::set<std::string>& keys) = 0;
    // Every item of the signed-in player.
    virtual rt::Async<CloudItems> LoadAll() = 0;
    // Writes up to 20 values as one batch, all or none; the result is the new lock per key. One
    // stale lock, or a missing lock for a key that exists, fails the whole batch (Conflict).
    virtual rt::Async<std::map<std::string, std::string>> SaveLocked(
        const std::map<std::string, LockedValue>& values) = 0;
    // Writes up to 20 values as one batch without lock checks; the result is the new lock per key.
    virtual rt::Async<std::map<std::string, std::string>> SavePlain(
        const std::map<std::string, rt::Json>& values) = 0;
    // Deletes every key of the signed-in player.
    virtual rt::Async<> DeleteAll() = 0;
};

class PlayerAccountProvider;  // account_providers.h
class PlatformGameServices;   // account_providers.h

// The services the game uses. Until Install, both are the HttpCloudClient of the game's own
// service (started by CloudServiceProcess) or, in tests that install nothing, a client that
// fails every call with a RequestError.
// The time service: one request for the current time. Completes with the reply's body (JSON
// text, read by the caller) or fails (no service, an error status, a time-out).
class TimeService {
public:
    virtual ~TimeService() = default;
    virtual rt::Async<std::string> FetchServerTime() = 0;
};

class CloudServices {
public:
    static AuthService& Auth();
    static KeyValueStore& Data();
    // The device can reach the services, as last seen; never waits. The game's own service: its
    // child runs (when it started one) and the latest contact got an answer.
    static bool InternetReachable();
    // The game's own service: one health request (within the request time-out), then
    // InternetReachable. Installed services: InternetReachable at once. Never fails.
    static rt::Async<bool> CheckReachable();
    // Starts the services once for the environment ("production"); later calls complete at once.
    static rt::Async<> Initialize(const std::string& environment);
    // Replaces both (null restores the default). Main thread, between calls.
    static void Install(std::shared_ptr<AuthService> auth, std::shared_ptr<KeyValueStore> data,
                        std::function<bool()> reachable = {});

    // The sign-in providers (account_providers.h). Until InstallProviders, the desktop's
    // stand-ins of local_account_providers.h, kept for the whole program.
    static PlayerAccountProvider& Accounts();
    static PlatformGameServices& GameServices();
    // Replaces either (null restores its default). Main thread, between calls.
    static void InstallProviders(std::shared_ptr<PlayerAccountProvider> accounts,
                                 std::shared_ptr<PlatformGameServices> games);

    // The time service. While GameCloudService runs: the setting SERVER_TIME_URL's service, or
    // with that setting empty the game's own service's root; the key is the setting API_KEY, or
    // one made at random for the run. Without it, or after InstallTime(nullptr) with no game
    // service, every request fails.
    static TimeService& Time();
    // Replaces it (null restores the default). Main thread, between calls.
    static void InstallTime(std::shared_ptr<TimeService> time);
};

}  // namespace rt::cloud
