// The client of the game's cloud service (docs/cloud-protocol.md) on libcurl: the sign-in
// service and the key-value store of CloudServices.
//
//   HttpCloudClient client({HttpCloudClient::fixedAddress("http://127.0.0.1:8123")});
//   co_await client.SignInAnonymously();
//   CloudItems items = co_await client.LoadAll();
//
// Every call returns at once. One worker thread makes the requests in the order they were asked
// for; each result is posted to the main thread (MainThreadQueue), where its Async completes, so
// a completion never runs inside the call. Each call ends within the request time-out, counted
// from the call: a time-out, a refused connection, a cut or unreadable answer or one that does
// not fit the request is a RequestError (code 0); a refusal of the service is an
// AuthenticationError (auth and player paths) or a CloudSaveError (data paths) of its kind. A
// call made with the access token whose session ended (sign-out, another sign-in) while it ran
// fails as Unauthorized of its family instead of answering for the old player.
//
// The session token of the last sign-in is kept in the protected store (SecurePrefs), so an
// anonymous sign-in after a restart signs the same player in; SignOut(true) drops it. The access
// token lives in memory only. Tokens are never logged nor put in an error's message.
//
// Main thread only, except that the address source runs on the worker thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/cloud/cloud_services.h"

namespace rt::cloud {

class HttpCloudClient final : public AuthService, public KeyValueStore {
public:
    // Where the service is. Called on the worker thread before a request with the time the
    // request has left; gives the base address ("http://127.0.0.1:8123", no path) or nothing
    // when the service cannot be reached (the request then ends as a RequestError).
    using AddressSource = std::function<std::optional<std::string>(std::chrono::milliseconds budget)>;

    struct Config {
        AddressSource address;
        std::chrono::milliseconds timeout{15000};
        // The protected store's key of the kept session token.
        std::string sessionTokenKey = "CloudSessionToken";
    };

    explicit HttpCloudClient(Config config);
    // Ends the worker: a request under way is cut off; calls not answered yet end as
    // RequestErrors at the next drain of the main-thread queue.
    ~HttpCloudClient() override;
    HttpCloudClient(const HttpCloudClient&) = delete;
    HttpCloudClient& operator=(const HttpCloudClient&) = delete;

    // An address of the form "http://host[:port]" or "https://host[:port]" (a trailing "/"
    // allowed; "host:port" alone means http). Anything else is never used: every request ends as
    // a RequestError.
    static AddressSource fixedAddress(const std::string& address);
    // The address as fixedAddress uses it, or nothing when it is not of that form.
    static std::optional<std::string> normaliseAddress(const std::string& address);

    // AuthService
    bool IsSignedIn() const override;
    bool IsAuthorized() const override;
    std::string PlayerId() const override;
    bool SessionTokenExists() const override;
    rt::Async<> SignInAnonymously() override;
    rt::Async<> SignInWithProvider(Provider provider, const std::string& token) override;
    rt::Async<> LinkWithProvider(Provider provider, const std::string& token) override;
    rt::Async<PlayerInfo> GetPlayerInfo() override;
    void SignOut(bool clearCredentials) override;
    rt::Async<> DeleteAccount() override;

    // KeyValueStore
    rt::Async<CloudItems> LoadKeys(const std::set<std::string>& keys) override;
    rt::Async<CloudItems> LoadAll() override;
    rt::Async<std::map<std::string, std::string>> SaveLocked(const std::map<std::string, LockedValue>& values) override;
    rt::Async<std::map<std::string, std::string>> SavePlain(const std::map<std::string, rt::Json>& values) override;
    rt::Async<> DeleteAll() override;

    // Asks the service for its health (POST /v1/health); completes when that is known, never
    // with an error. Afterwards answered() tells whether it answered {"ok": true}.
    rt::Async<> Probe();
    // A GET of the time service, in turn with the other calls: `url` (an address of the form
    // fixedAddress takes) or, when empty, the cloud service's own root, with the header
    // "qel-api-key" holding `key`; it ends within `timeout`, counted from the call. Completes
    // with the body of a 200 reply; a time-out, no service or any other status fails as a
    // RequestError. The key is never logged nor put in a message.
    rt::Async<std::string> FetchServerTime(const std::string& url, const std::string& key,
                                           std::chrono::milliseconds timeout);

    // The latest contact with the service (a request or a probe) got an answer. Any thread.
    bool answered() const;

    struct Session;
    struct Worker;

private:
    template <class T>
    struct Call;
    template <class T>
    rt::Async<T> send(Call<T> call);

    Config config_;
    std::shared_ptr<Session> session_;
    std::shared_ptr<std::atomic<bool>> answered_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace rt::cloud
