/*
 * Keeps one process-wide table of the current cloud services and hands them out through the static
 * methods of CloudServices. GameCloudService::start() builds an HttpCloudClient, with a child
 * process when no address is configured, and puts it in the table; stop() takes it out again.
 * Install() lays other services over that default, and useDefault() goes back to it, or to
 * services whose requests fail when no game service runs. Initialize() and CheckReachable() send a
 * health request and finish in small coroutines, which compare the game service they began with
 * against the current one.
 */
#include "platform/cloud/cloud_services.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "platform/cloud/cloud_items.h"
#include "platform/cloud/cloud_service_process.h"
#include "platform/cloud/game_cloud_service.h"
#include "platform/cloud/http_cloud_client.h"
#include "platform/cloud/local_account_key.h"
#include "platform/cloud/local_account_providers.h"
#include "platform/core/log.h"
#include "platform/data/crypto.h"
#include "platform/data/data_folder.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"

namespace rt::cloud {

namespace {
// The result has already failed when the caller receives it, so awaiting it raises the
// RequestError instead of waiting for a reply that cannot come.
template <class T>
rt::Async<T> Unavailable() {
    rt::AsyncSource<T> s;
    s.fail(std::make_exception_ptr(RequestError(ErrorKind::Request, 0, "The cloud service is not available.")));
    return s.async();
}

// The services of a program that started no cloud service (tests that install nothing).
class UnavailableAuth final : public AuthService {
public:
    bool IsSignedIn() const override { return false; }
    bool IsAuthorized() const override { return false; }
    std::string PlayerId() const override { return {}; }
    bool SessionTokenExists() const override { return false; }
    rt::Async<> SignInAnonymously() override { return Unavailable<void>(); }
    rt::Async<> SignInWithProvider(Provider, const std::string&) override { return Unavailable<void>(); }
    rt::Async<> LinkWithProvider(Provider, const std::string&) override { return Unavailable<void>(); }
    rt::Async<PlayerInfo> GetPlayerInfo() override { return Unavailable<PlayerInfo>(); }
    // Without a session there is nothing to end, so this does nothing instead of reporting an
    // error.
    void SignOut(bool) override {}
    rt::Async<> DeleteAccount() override { return Unavailable<void>(); }
};

// Loads fail here instead of giving an empty map, so a caller cannot mistake a missing service for
// a player without saved data.
class UnavailableData final : public KeyValueStore {
public:
    rt::Async<CloudItems> LoadKeys(const std::set<std::string>&) override { return Unavailable<CloudItems>(); }
    rt::Async<CloudItems> LoadAll() override { return Unavailable<CloudItems>(); }
    rt::Async<std::map<std::string, std::string>> SaveLocked(const std::map<std::string, LockedValue>&) override {
        return Unavailable<std::map<std::string, std::string>>();
    }
    rt::Async<std::map<std::string, std::string>> SavePlain(const std::map<std::string, rt::Json>&) override {
        return Unavailable<std::map<std::string, std::string>>();
    }
    rt::Async<> DeleteAll() override { return Unavailable<void>(); }
};

class UnavailableTime final : public TimeService {
public:
    rt::Async<std::string> FetchServerTime() override { return Unavailable<std::string>(); }
};

// The time service through the game's client: the configured address or the game's own service.
class ClientTime final : public TimeService {
public:
    ClientTime(std::shared_ptr<HttpCloudClient> client, std::string url, std::string key)
        : client_(std::move(client)), url_(std::move(url)), key_(std::move(key)) {}
    // The time-out is read from Settings at each request, while address and key stay as they were
    // at construction. An empty url_ sends the request to the game's own service.
    rt::Async<std::string> FetchServerTime() override {
        return client_->FetchServerTime(url_, key_, std::chrono::milliseconds(Settings::serverTimeTimeoutMs()));
    }

private:
    std::shared_ptr<HttpCloudClient> client_;
    std::string url_;
    std::string key_;
};

// A key of 26 letters and digits from the system's secure generator.
std::string RandomTimeKey() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const Crypto::Bytes bytes = Crypto::randomBytes(26);
    std::string key;
    // The remainder keeps the index within the 62 characters and off the array's closing zero:
    // byte 0 gives A, 61 gives 9, 62 wraps to A and 255 gives H. The cast keeps the index from
    // being negative.
    for (const auto b : bytes) key.push_back(kAlphabet[static_cast<unsigned char>(b) % 62]);
    return key;
}

// The game's own service while GameCloudService runs.
struct GameService {
    std::unique_ptr<CloudServiceProcess> process;  // null with a configured address
    std::shared_ptr<HttpCloudClient> client;
    std::shared_ptr<TimeService> time;
    // Set once the first health request has ended, whether or not the service answered it; from
    // then on Initialize() completes at once.
    bool initialized = false;
    bool initializing = false;
    // Callers of Initialize() that came while the first probe was under way; the end of the probe
    // completes them together.
    std::vector<rt::AsyncSource<>> waiting;
};

// Members are initialised in the order of declaration, so localAccounts and localGames must stand
// before accounts and games, which start as copies of them.
struct Slots {
    std::shared_ptr<AuthService> auth = std::make_shared<UnavailableAuth>();
    std::shared_ptr<KeyValueStore> data = std::make_shared<UnavailableData>();
    // Empty means not reachable: InternetReachable() then answers false without a call.
    std::function<bool()> reachable;
    std::unique_ptr<GameService> game;
    bool installed = false;  // tests' services in place of the default
    std::shared_ptr<TimeService> installedTime;
    // The sign-in providers: the desktop's stand-ins live as long as the program.
    std::shared_ptr<PlayerAccountProvider> localAccounts = std::make_shared<LocalPlayerAccountProvider>();
    std::shared_ptr<PlatformGameServices> localGames = std::make_shared<LocalPlatformGameServices>();
    std::shared_ptr<PlayerAccountProvider> accounts = localAccounts;
    std::shared_ptr<PlatformGameServices> games = localGames;
};

// The table is made at its first use, so it does not depend on the order in which other static
// objects are initialised.
Slots& slots() {
    static Slots s;
    return s;
}

// Fills auth, data and reachable from the running game service, or from the failing services when
// there is none. The installed time service and the sign-in providers are not touched.
void useDefault() {
    Slots& s = slots();
    s.installed = false;
    if (s.game) {
        s.auth = s.game->client;
        s.data = s.game->client;
        // The functions below hold plain pointers, so s.reachable has to be replaced before the
        // GameService goes; stop() does that by calling this again with s.game already empty.
        CloudServiceProcess* process = s.game->process.get();
        HttpCloudClient* client = s.game->client.get();
        s.reachable = process ? std::function<bool()>([process, client] { return process->running() && client->answered(); })
                              : std::function<bool()>([client] { return client->answered(); });
    } else {
        s.auth = std::make_shared<UnavailableAuth>();
        s.data = std::make_shared<UnavailableData>();
        s.reachable = {};
    }
}
}  // namespace

AuthService& CloudServices::Auth() { return *slots().auth; }
KeyValueStore& CloudServices::Data() { return *slots().data; }
bool CloudServices::InternetReachable() { return slots().reachable ? slots().reachable() : false; }

rt::Async<bool> CloudServices::CheckReachable() {
    rt::AsyncSource<bool> s;
    GameService* game = slots().installed ? nullptr : slots().game.get();
    if (!game) {
        s.complete(InternetReachable());
        return s.async();
    }
    // A task that lives until the health request has its answer (or its time-out).
    rt::Task<> checking = [](GameService* g, rt::Async<> probe, rt::AsyncSource<bool> out) -> rt::Task<> {
        co_await probe;
        // The probe completes even when no answer came, so its outcome is read through
        // InternetReachable(). If the game service was stopped in the meantime the result is
        // false; g is compared here and not followed.
        out.complete(slots().game.get() == g && InternetReachable());
    }(game, game->client->Probe(), s);
    return s.async();
}

rt::Async<> CloudServices::Initialize(const std::string&) {
    rt::AsyncSource<> s;
    GameService* game = slots().installed ? nullptr : slots().game.get();
    if (!game || game->initialized) {
        s.complete();
        return s.async();
    }
    // Queued before the check below, so the caller that starts the probe is completed together
    // with those that join while it runs.
    game->waiting.push_back(s);
    if (!game->initializing) {
        game->initializing = true;
        // A task that lives until the probe answers: it completes every caller waiting so far.
        rt::Task<> probing = [](GameService* g, rt::Async<> probe) -> rt::Task<> {
            // g and probe are parameters and not captures: a coroutine copies its parameters into
            // its own frame, while captures would end with the temporary lambda object.
            co_await probe;
            // stop() frees the GameService while a probe may still be under way, so the pointer is
            // compared before it is followed.
            if (slots().game.get() != g) co_return;
            g->initialized = true;
            g->initializing = false;
            // The list is emptied before the first completion, so a caller that asks again from
            // its continuation cannot change the vector during the loop.
            for (rt::AsyncSource<>& w : std::exchange(g->waiting, {})) w.complete();
        }(game, game->client->Probe());
        // Dropped at once: it runs on by itself until the probe answers.
    }
    return s.async();
}

void CloudServices::Install(std::shared_ptr<AuthService> auth, std::shared_ptr<KeyValueStore> data,
                            std::function<bool()> reachable) {
    // Starting from the default means that one null argument leaves that service at its default.
    // With both null the call ends below and the reachable argument is ignored.
    useDefault();
    if (!auth && !data) return;
    Slots& s = slots();
    // From here start() and stop() leave auth, data and reachable alone, and CheckReachable() and
    // Initialize() send no probe.
    s.installed = true;
    if (auth) s.auth = std::move(auth);
    if (data) s.data = std::move(data);
    s.reachable = std::move(reachable);
}

TimeService& CloudServices::Time() {
    // An installed time service wins over the game's own, whether or not Install() replaced the
    // other services.
    Slots& s = slots();
    if (s.installedTime) return *s.installedTime;
    if (s.game && s.game->time) return *s.game->time;
    static UnavailableTime unavailable;
    return unavailable;
}

void CloudServices::InstallTime(std::shared_ptr<TimeService> time) { slots().installedTime = std::move(time); }

PlayerAccountProvider& CloudServices::Accounts() { return *slots().accounts; }
PlatformGameServices& CloudServices::GameServices() { return *slots().games; }

void CloudServices::InstallProviders(std::shared_ptr<PlayerAccountProvider> accounts,
                                     std::shared_ptr<PlatformGameServices> games) {
    Slots& s = slots();
    s.accounts = accounts ? std::move(accounts) : s.localAccounts;
    s.games = games ? std::move(games) : s.localGames;
}

// --- the game's own service ------------------------------------------------------------------

void GameCloudService::start() {
    Slots& s = slots();
    if (s.game) return;
    auto game = std::make_unique<GameService>();
    HttpCloudClient::Config config;
    config.timeout = std::chrono::milliseconds(Settings::cloudRequestTimeoutMs());
    const std::string address = Settings::cloudServiceAddress();
    std::filesystem::path folder;
    try {
        // When this throws, the path stays empty: no account key is loaded and no child is
        // started, but the client is still built.
        folder = DataFolder::path();
    } catch (const std::exception&) {
        Log::warning("[Cloud] no data folder for the cloud service; playing without the cloud");
    }
    // The desktop account's credentials are signed with the data folder's own key; the service
    // the game starts is given the same key.
    std::string key;
    if (!folder.empty()) key = LocalAccountKey::loadOrCreate(folder).value_or("");
    LocalAccountKey::use(key);
    // The time service's key: the setting, or one for this run only. It is never logged.
    std::string timeKey = Settings::apiKey();
    if (timeKey.empty()) timeKey = RandomTimeKey();
    const std::string timeUrl = Settings::serverTimeUrl();
    if (address.empty()) {
        game->process = std::make_unique<CloudServiceProcess>();
        CloudServiceProcess::Launch launch{CloudServiceProcess::programNextToExecutable(), folder / "cloud",
                                           folder / "cloud-service.port", key};
        // With a configured time address the child gets no time service, because ClientTime sends
        // its requests to that address.
        if (timeUrl.empty()) {
            CloudServiceProcess::TimeService time{timeKey, {}};
            const std::string fixed = Settings::serverTimeFixed();
            if (!fixed.empty() && !DateTime::parse(fixed))
                Log::warning("[Cloud] the setting TOWER_RPG_SERVER_TIME is not a date and time with a zone; "
                             "the time service answers with the machine's clock");
            else
                time.fixedTime = fixed;
            game->process->setTimeService(std::move(time));
        }
        if (!folder.empty()) game->process->start(launch);  // logs why when it cannot
        CloudServiceProcess* process = game->process.get();
        // The port is not known yet, so the client asks for it at a request, on its worker thread,
        // and start() does not wait. No port within the budget means no address, and that request
        // fails.
        config.address = [process](std::chrono::milliseconds budget) -> std::optional<std::string> {
            std::optional<int> port = process->waitForPort(budget);
            if (!port) return std::nullopt;
            return "http://127.0.0.1:" + std::to_string(*port);
        };
    } else {
        if (!HttpCloudClient::normaliseAddress(address))
            Log::warning("[Cloud] the setting cloud.service_address is not an http address; playing without the cloud");
        // A setting that is not an address still gives a client; its address source yields
        // nothing, so its cloud requests fail without touching the network.
        config.address = HttpCloudClient::fixedAddress(address);
    }
    game->client = std::make_shared<HttpCloudClient>(std::move(config));
    game->time = std::make_shared<ClientTime>(game->client, timeUrl, timeKey);
    // This must follow the construction of ClientTime, which took its own copy of the key for
    // later requests.
    std::fill(timeKey.begin(), timeKey.end(), '\0');
    s.game = std::move(game);
    // Installed services stay in place; the new client then becomes visible when Install()
    // restores the default.
    if (!s.installed) useDefault();
}

void GameCloudService::stop() {
    Slots& s = slots();
    if (!s.game) return;
    // Moving the pointer out first leaves s.game empty, so useDefault() below picks the failing
    // services and drops the function that points into this one.
    std::unique_ptr<GameService> game = std::move(s.game);
    if (!s.installed) useDefault();
    LocalAccountKey::use({});
    // The child first: a request waiting for its port ends at once, then the worker can end.
    if (game->process) game->process->stop();
    game->client.reset();
    game->process.reset();
}

bool GameCloudService::started() { return static_cast<bool>(slots().game); }

}  // namespace rt::cloud
