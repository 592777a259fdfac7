/*
 * Serves the cloud protocol over HTTP on the loopback address, in front of a CloudStore. A request
 * first passes the checks on body length and host; its operation's handler then applies test
 * faults, parses the JSON body, calls the store and writes the reply, and refusals thrown on the
 * way become error bodies. Workers run at the same time, so one mutex guards the fault rules and
 * the call log and another the stop flag. Starting opens the store, binds the port and launches
 * the listener; stopping wakes waiting requests, joins the listener and closes the store last.
 */
#include "platform/cloud/service/cloud_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/cloud/local_account_key.h"
#include "platform/cloud/service/cloud_store.h"
#include "platform/core/log.h"
#include "platform/data/crypto.h"
#include "platform/data/date_time.h"

namespace rt::cloud {

using nlohmann::json;

namespace {

// 5,242,880 bytes, counted on the encoded text, so a character of several bytes counts several
// times.
constexpr std::size_t kMaxValueBytes = 5u * 1024u * 1024u;
// Connections that may wait to be accepted (the system caps it at net.core.somaxconn).
constexpr int kListenQueue = 1024;
constexpr std::size_t kMaxKeyLength = 255;

// Ties an error kind to its name in the protocol, its HTTP status and the code sent when no other
// is chosen.
struct KindInfo {
    ErrorKind kind;
    const char* name;
    int status;
    int code;
};

// Three kinds share status 409, so a client has to tell them apart by name or code. Other must
// stay the last entry: kindInfo falls back to the end of the table.
constexpr KindInfo kKinds[] = {
    {ErrorKind::Validation, "validation", 400, 10400},
    {ErrorKind::Unauthorized, "unauthorized", 401, 10401},
    {ErrorKind::Banned, "banned", 403, 10403},
    {ErrorKind::Conflict, "conflict", 409, 10409},
    {ErrorKind::AlreadyLinked, "already_linked", 409, 10410},
    {ErrorKind::LinkLimit, "link_limit", 409, 10411},
    {ErrorKind::RateLimit, "rate_limit", 429, 10429},
    {ErrorKind::Other, "other", 500, 10500},
};

const KindInfo& kindInfo(ErrorKind kind) {
    for (const auto& info : kKinds) {
        if (info.kind == kind) return info;
    }
    return kKinds[std::size(kKinds) - 1];  // Request is the client's own kind: reported as other
}

// Reads the kind in a fault rule. A name outside the table, such as "request", gives nullopt, and
// the rule is refused.
std::optional<ErrorKind> kindFromName(const std::string& name) {
    for (const auto& info : kKinds) {
        if (name == info.name) return info.kind;
    }
    return std::nullopt;
}

struct ActionName {
    FaultAction action;
    const char* name;
};

// The words a posted fault rule may use. An action without an entry here can be set through
// setFaults but not over HTTP.
constexpr ActionName kActions[] = {
    {FaultAction::Fail, "fail"},
    {FaultAction::Delay, "delay"},
    {FaultAction::Hang, "hang"},
    {FaultAction::DropKeys, "drop_keys"},
    {FaultAction::HalfBody, "half_body"},
    {FaultAction::CloseMidBody, "close_mid_body"},
    {FaultAction::ApplyThenLoseReply, "apply_lose_reply"},
    {FaultAction::SecondDeviceWrite, "second_device_write"},
    {FaultAction::SignOut, "sign_out"},
    {FaultAction::SwitchPlayer, "switch_player"},
};

// These keys must hold JSON integers and every other key must hold text; checkValue and the
// simulated second device both follow this split.
bool isIntegerKey(const std::string& key) {
    return key == "PlayTime" || key == "SaveRevision" || key == "VersionNum";
}

// One to 255 ASCII letters, digits, '_' or '-'. The ranges are compared directly, so the result
// does not depend on the locale.
bool isValidKey(const std::string& key) {
    return !key.empty() && key.size() <= kMaxKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-';
           });
}

// Never returns, so the checks that call it can go on as if their condition held. In a store
// operation, handle turns the exception into a 400 reply.
[[noreturn]] void refuse(const std::string& message) { throw StoreRefusal(ErrorKind::Validation, message); }

void checkValue(const std::string& key, const json& value) {
    if (isIntegerKey(key)) {
        // 3.0 is parsed as a floating-point number and is refused here, although its value is
        // whole.
        if (!value.is_number_integer()) refuse("The value of an integer key is not an integer.");
    } else if (!value.is_string()) {
        refuse("A value is not text.");
    } else if (value.get_ref<const std::string&>().size() > kMaxValueBytes) {
        refuse("A value is longer than 5 MiB.");
    }
}

// The items of a save request, checked against the key, value and batch rules.
std::vector<BatchItem> parseBatch(const json& body, bool withLocks) {
    // The presence test has to come first, since [] on a const json object must not be used with a
    // missing key. An empty array passes and gives an empty batch.
    if (!body.contains("items") || !body["items"].is_array()) refuse("The request has no items.");
    const json& items = body["items"];
    if (items.size() > KeyValueStore::MaxKeysPerSave) refuse("A batch has more than 20 items.");
    std::vector<BatchItem> batch;
    std::set<std::string> seen;
    for (const auto& entry : items) {
        // Each type is tested before get() is used: a JSON type error is not a StoreRefusal, so
        // handle would not catch it and the client would see a 500 instead of a 400.
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() || !entry.contains("value")) {
            refuse("An item is not an object with a key and a value.");
        }
        BatchItem item{entry["key"].get<std::string>(), entry["value"], std::nullopt};
        if (!isValidKey(item.key)) refuse("A key is not valid.");
        // insert reports false for a key already seen. The whole batch is refused then, so no two
        // values of one key compete in a save.
        if (!seen.insert(item.key).second) refuse("A key is repeated.");
        checkValue(item.key, item.value);
        // A missing lock and a null one both leave writeLock empty. For a plain save the field is
        // not even looked at, so a malformed lock does no harm there.
        if (withLocks && entry.contains("writeLock") && !entry["writeLock"].is_null()) {
            if (!entry["writeLock"].is_string()) refuse("A write lock is not text.");
            item.writeLock = entry["writeLock"].get<std::string>();
        }
        batch.push_back(std::move(item));
    }
    return batch;
}

// Follows the same key rules as a save, but without the limit of 20. The order of the request is
// kept.
std::vector<std::string> parseKeys(const json& body) {
    if (!body.contains("keys") || !body["keys"].is_array()) refuse("The request has no keys.");
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const auto& key : body["keys"]) {
        if (!key.is_string() || !isValidKey(key.get<std::string>())) refuse("A key is not valid.");
        if (!seen.insert(key.get<std::string>()).second) refuse("A key is repeated.");
        keys.push_back(key.get<std::string>());
    }
    return keys;
}

// A provider with the hash that stands for the account there; the token itself is not passed on to
// the store.
struct ProviderToken {
    Provider provider;
    std::string identity;
};

// The identity a provider token stands for. A local account's credential needs the proof of the
// service's account key (its identity is the hash of its account text, without the proof); with
// a key, no other token signs in; without one, another token is an identity of its own (the
// tests' stand-in providers).
ProviderToken parseProviderToken(const json& body, const std::string& accountKey) {
    if (!body.contains("provider") || !body["provider"].is_string()) refuse("The request names no provider.");
    const std::string name = body["provider"].get<std::string>();
    const auto provider = CloudStore::providerFromName(name);
    if (!provider) refuse("The provider is not known.");
    if (!body.contains("token") || !body["token"].is_string() || body["token"].get_ref<const std::string&>().empty()) {
        refuse("The request has no provider token.");
    }
    const std::string& token = body["token"].get_ref<const std::string&>();
    // The hash covers the account text without its proof: for "nimbus" and "LocalPlayer" that is
    // "local-account/nimbus/LocalPlayer". The same name under another provider is therefore
    // another identity.
    if (const auto account = VerifyLocalAccountCredential(name, token, accountKey)) {
        return {*provider, rt::Crypto::sha256Hex(*account)};
    }
    // With an empty key the check above never succeeds, so a token that begins like a local
    // account is refused here and not hashed as an identity of its own.
    if (!accountKey.empty() || IsLocalAccountCredential(token)) {
        throw StoreRefusal(ErrorKind::Unauthorized, "The provider token is not valid.");
    }
    return {*provider, rt::Crypto::sha256Hex(token)};
}

// Dropped keys are missing from the reply but remain in the store. Locks travel as decimal text,
// so a 64-bit value above 2^53 survives a reader that keeps JSON numbers as doubles.
json itemsReply(const std::map<std::string, StoredItem>& items, const std::vector<std::string>& dropped) {
    json list = json::array();
    for (const auto& [key, item] : items) {
        if (std::find(dropped.begin(), dropped.end(), key) != dropped.end()) continue;
        list.push_back({{"key", key}, {"value", item.value}, {"writeLock", std::to_string(item.lock)}});
    }
    return {{"items", std::move(list)}};
}

json locksReply(const std::map<std::string, std::uint64_t>& locks) {
    json out = json::object();
    for (const auto& [key, lock] : locks) out[key] = std::to_string(lock);
    return {{"writeLocks", std::move(out)}};
}

json signInReply(const SignInResult& result) {
    return {{"playerId", result.playerId}, {"accessToken", result.accessToken}, {"sessionToken", result.sessionToken}};
}

// Gives, for example, {"error":{"kind":"conflict","code":10409,"message":"..."}}; the object's
// keys may come in another order.
std::string errorBody(ErrorKind kind, int code, const std::string& message) {
    return json{{"error", {{"kind", kindInfo(kind).name}, {"code", code}, {"message", message}}}}.dump();
}

// The status follows the kind while the code may be chosen freely: a fault rule with kind conflict
// and code 7 gives HTTP 409 with code 7.
void setError(httplib::Response& res, ErrorKind kind, int code, const std::string& message) {
    res.status = kindInfo(kind).status;
    res.set_content(errorBody(kind, code, message), "application/json");
}

void setError(httplib::Response& res, ErrorKind kind, const std::string& message) {
    setError(res, kind, kindInfo(kind).code, message);
}

// Sends the headers of a whole reply and then `sent` bytes of it (none: close after the
// headers), then closes the connection.
void breakReply(httplib::Response& res, std::string body, std::size_t sent) {
    res.status = 200;
    // The full length is announced and fewer bytes follow, so the client can tell that the reply
    // was cut: 100 bytes with `sent` 50 announce 100 and deliver 50. An empty body is announced as
    // one byte, since a reply of length 0 would be complete with its headers.
    const std::size_t length = std::max<std::size_t>(body.size(), 1);
    res.set_content_provider(length, "application/json",
                             [body = std::move(body), sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset == 0 && sent > 0) sink.write(body.data(), std::min(sent, body.size()));
                                 // False ends the transfer here, so the library does not ask for
                                 // the remaining bytes.
                                 return false;
                             });
}

// Empty for a missing header, another scheme or nothing after the prefix. Callers take an empty
// result as no token and do not ask the store.
std::string bearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
    return header.substr(prefix.size());
}

// The request announces a body longer than `limit` (a length that is no number counts as too long).
bool bodyTooLarge(const httplib::Request& req, std::size_t limit) {
    // No length is not "too large" here; the pre-routing handler refuses a POST without one
    // separately.
    if (!req.has_header("Content-Length")) return false;
    const std::string text = req.get_header_value("Content-Length");
    // At most 19 digits: the largest such number, 9,999,999,999,999,999,999, is below 2^64, so
    // stoull cannot overflow and throw. The digit test also keeps out signs and spaces, which
    // stoull would accept.
    if (text.empty() || text.size() > 19 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    // A body of exactly the limit passes.
    return std::stoull(text) > limit;
}

// The operations of the protocol, by the last two parts of their path.
constexpr const char* kOperations[] = {
    "auth/anonymous", "auth/provider", "auth/link",     "auth/signout",      "player/info",      "player/delete",
    "data/load",      "data/load-all", "data/save-locked", "data/save-plain", "data/delete-all", "health",
};

}  // namespace

// The state that the route handlers share. They hold a plain pointer to it, so it has to outlive
// the listener and its workers.
struct CloudServer::Impl {
    Impl(std::filesystem::path folder, CloudServerOptions options)
        : storeFolder(std::move(folder)),
          storeSettings(std::move(options.store)),
          testFaults(options.testFaults),
          accountKey(std::move(options.accountKey)),
          time(std::move(options.time)),
          limits(options.limits) {}

    // What the rules that fire on one call ask for.
    struct Plan {
        // Delays of several rules add up: rules of 200 and 300 ms on the same call make it wait
        // 500 ms.
        int delayMs = 0;
        bool hang = false;
        // The kind and code of the first failing rule that fires; later ones do not replace them.
        std::optional<std::pair<ErrorKind, int>> fail;
        std::vector<std::string> dropKeys;
        std::vector<std::string> secondDeviceKeys;
        bool signOut = false;
        bool switchPlayer = false;
        bool halfBody = false;
        bool closeMidBody = false;
        bool loseReply = false;
    };

    const std::filesystem::path storeFolder;
    const CloudStoreSettings storeSettings;
    // Made at start (its back end chosen by the settings). Both back ends take calls from every
    // worker at once, so requests are not serialised here.
    std::unique_ptr<CloudStore> storePtr;
    const bool testFaults;
    const std::string accountKey;
    const TimeServiceOptions time;
    const CloudServerLimits limits;
    CloudStore& store() { return *storePtr; }

    // Guards rules, ruleCounts and calls, which workers, the test routes and the owner of the
    // server all use.
    std::mutex faultMutex;
    std::vector<FaultRule> rules;
    // Runs parallel to `rules`: entry i counts the calls that matched rule i, so both have to be
    // replaced together.
    std::vector<int> ruleCounts;
    std::vector<std::string> calls;

    // Guards `stopping`, which delayed and hanging requests wait on.
    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;

    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    // Atomic because workers read it for the host check while the owner's thread may read it or
    // set it.
    std::atomic<int> port{0};

    Plan takeFaults(const std::string& op) {
        Plan plan;
        if (!testFaults) return plan;
        std::lock_guard lock(faultMutex);
        // Noted before the body is parsed, so calls that are refused later are in the log too.
        // Without test faults nothing is noted.
        calls.push_back(op);
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const FaultRule& rule = rules[i];
            if (rule.operation != "*" && rule.operation != op) continue;
            // Counted on every match, whether the rule fires or not. With `at` 2 the first call
            // makes the count 1 and passes, the second fires and the third passes again; `at` 0
            // fires each time. A "*" rule counts all operations together.
            const int count = ++ruleCounts[i];
            if (rule.at != 0 && rule.at != count) continue;
            switch (rule.action) {
                case FaultAction::Fail:
                    if (!plan.fail) plan.fail = std::make_pair(rule.kind, rule.code);
                    break;
                case FaultAction::Delay: plan.delayMs += rule.delayMs; break;
                case FaultAction::Hang: plan.hang = true; break;
                case FaultAction::DropKeys:
                    plan.dropKeys.insert(plan.dropKeys.end(), rule.keys.begin(), rule.keys.end());
                    break;
                case FaultAction::HalfBody: plan.halfBody = true; break;
                case FaultAction::CloseMidBody: plan.closeMidBody = true; break;
                case FaultAction::ApplyThenLoseReply: plan.loseReply = true; break;
                case FaultAction::SecondDeviceWrite:
                    plan.secondDeviceKeys.insert(plan.secondDeviceKeys.end(), rule.keys.begin(), rule.keys.end());
                    break;
                case FaultAction::SignOut: plan.signOut = true; break;
                case FaultAction::SwitchPlayer: plan.switchPlayer = true; break;
            }
        }
        return plan;
    }

    // Waits `ms` (forever when negative) or until the server stops; true when it stops.
    bool waitOrStop(int ms) {
        std::unique_lock lock(stopMutex);
        if (ms < 0) {
            // The condition covers a stop that came before the wait began as well as wake-ups
            // without a signal.
            stopSignal.wait(lock, [&] { return stopping; });
            return true;
        }
        return stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
    }

    // Another device of the same player writes the keys with new values (and so new locks).
    void secondDeviceWrite(const std::string& playerId, const std::vector<std::string>& keys) {
        std::vector<BatchItem> batch;
        const std::uint64_t base = store().lockCounter();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The marks start above the store's lock counter: with the counter at 41, two keys get
            // 42 and 43. An integer key gets the bare number and another key "second device 43",
            // because this write skips parseBatch and has to keep the value types itself.
            const std::uint64_t mark = base + 1 + i;
            json value = isIntegerKey(keys[i]) ? json(static_cast<std::int64_t>(mark))
                                               : json("second device " + std::to_string(mark));
            batch.push_back(BatchItem{keys[i], std::move(value), std::nullopt});
        }
        store().savePlain(playerId, batch);
    }

    // A missing token and an unknown one get the same refusal, so the reply does not tell which it
    // was.
    std::string requirePlayer(const httplib::Request& req) {
        const std::string token = bearerToken(req);
        const auto player = token.empty() ? std::nullopt : store().playerOfAccessToken(token);
        if (!player) throw StoreRefusal(ErrorKind::Unauthorized, "The access token is missing or not valid.");
        return *player;
    }

    json dispatch(const std::string& op, const httplib::Request& req, const json& body, const Plan& plan) {
        if (op == "health") return {{"ok", true}};
        if (op == "auth/anonymous") {
            // The session token is ignored and a new guest answers, so the client finds itself
            // signed in as another player.
            if (plan.switchPlayer) return signInReply(store().newGuest());
            std::optional<std::string> session;
            // A null session token counts as none, as if the field were missing.
            if (body.contains("sessionToken") && !body["sessionToken"].is_null()) {
                if (!body["sessionToken"].is_string()) refuse("The session token is not text.");
                session = body["sessionToken"].get<std::string>();
            }
            return signInReply(store().signInAnonymously(session));
        }
        if (op == "auth/provider") {
            // Parsed before the switch of player is looked at, so a bad token is refused even when
            // that fault fires.
            const ProviderToken token = parseProviderToken(body, accountKey);
            if (plan.switchPlayer) return signInReply(store().newGuest());
            return signInReply(store().signInWithIdentity(token.provider, token.identity));
        }
        if (op == "auth/signout") {
            // Called for its refusal alone: a token that is not valid gets an error instead of a
            // sign-out that seems to work.
            requirePlayer(req);
            store().endAccessToken(bearerToken(req));
            return json::object();
        }
        // Everything below needs a signed-in player. An operation handled above this line runs
        // without that check unless it makes its own, as the sign-out does.
        const std::string playerId = requirePlayer(req);
        if (op == "auth/link") {
            const ProviderToken token = parseProviderToken(body, accountKey);
            store().link(playerId, token.provider, token.identity);
            return json::object();
        }
        if (op == "player/info") {
            const PlayerInfo info = store().info(playerId);
            json links = json::object();
            for (const auto& [provider, identity] : info.linkedIds) links[CloudStore::providerName(provider)] = identity;
            return {{"playerId", info.id}, {"links", std::move(links)}};
        }
        if (op == "player/delete") {
            store().deletePlayer(playerId);
            return json::object();
        }
        // An explicit key list asks for those items, while nullopt in the next branch asks for all
        // of the player's items.
        if (op == "data/load") return itemsReply(store().load(playerId, parseKeys(body)), plan.dropKeys);
        if (op == "data/load-all") return itemsReply(store().load(playerId, std::nullopt), plan.dropKeys);
        // The flag decides whether the items' write locks are read: they are for a locked save and
        // are ignored for a plain one.
        if (op == "data/save-locked") return locksReply(store().saveLocked(playerId, parseBatch(body, true)));
        if (op == "data/save-plain") return locksReply(store().savePlain(playerId, parseBatch(body, false)));
        if (op == "data/delete-all") {
            store().deleteAll(playerId);
            return json::object();
        }
        // Routes are made from kOperations, so this is reached when a name is added there without
        // a branch here.
        throw StoreRefusal(ErrorKind::Other, "The operation is not known.");
    }

    void handle(const std::string& op, const httplib::Request& req, httplib::Response& res) {
        const Plan plan = takeFaults(op);
        // When the delay runs its full length the call goes on as usual. A stop in the meantime
        // breaks the reply off, so stopping need not sit out the delay.
        if (plan.delayMs > 0 && waitOrStop(plan.delayMs)) {
            breakReply(res, {}, 0);
            return;
        }
        if (plan.hang) {
            // The request keeps its worker until the server stops, so as many hanging calls as
            // there are workers leave none for other calls.
            waitOrStop(-1);
            breakReply(res, {}, 0);
            return;
        }
        json body;
        try {
            // An empty body is not JSON either, so an operation without arguments, even "health",
            // has to send an object such as {}.
            body = json::parse(req.body);
        } catch (const json::exception&) {
            setError(res, ErrorKind::Validation, "The body is not JSON.");
            return;
        }
        if (!body.is_object()) {
            setError(res, ErrorKind::Validation, "The body is not a JSON object.");
            return;
        }

        std::string reply;
        try {
            // These faults act before the operation itself: a locked save then meets locks that
            // the second device has just changed, and a call whose token was ended is refused as
            // unauthorized. Without a valid token neither happens.
            if (plan.signOut || !plan.secondDeviceKeys.empty()) {
                const std::string token = bearerToken(req);
                const auto player = token.empty() ? std::nullopt : store().playerOfAccessToken(token);
                if (player && !plan.secondDeviceKeys.empty()) secondDeviceWrite(*player, plan.secondDeviceKeys);
                if (player && plan.signOut) store().endAccessToken(token);
            }
            // Comes before dispatch, so a failing call changes nothing of its own, though a
            // second-device write or sign-out of the same plan has already happened.
            if (plan.fail) {
                setError(res, plan.fail->first, plan.fail->second, "The call failed (test fault).");
                return;
            }
            reply = dispatch(op, req, body, plan).dump();
        } catch (const StoreRefusal& refusal) {
            setError(res, refusal.kind(), refusal.what());
            return;
        } catch (const StoreError& error) {
            // The details go to the log, while the client gets a general message.
            rt::Log::error(std::string("[CloudService] ") + error.what());
            setError(res, ErrorKind::Other, "The store could not be written.");
            return;
        }

        // The operation has been applied by now, so the client loses the answer to a change that
        // did happen. Refused calls returned earlier and get their error whole, even with these
        // faults set.
        if (plan.loseReply || plan.closeMidBody) {
            breakReply(res, std::move(reply), 0);
        } else if (plan.halfBody) {
            // Taken before the move, which may leave `reply` empty. For "{}" half is one byte.
            const std::size_t half = reply.size() / 2;
            breakReply(res, std::move(reply), half);
        } else {
            res.status = 200;
            res.set_content(reply, "application/json");
        }
    }

    void handleFaults(const httplib::Request& req, httplib::Response& res) {
        // The rules are collected here and installed after all have passed, so one bad rule leaves
        // the earlier set in force.
        std::vector<FaultRule> parsed;
        try {
            const json body = json::parse(req.body);
            if (!body.is_object() || !body.contains("rules") || !body["rules"].is_array()) refuse("The body has no rules.");
            for (const auto& entry : body["rules"]) {
                if (!entry.is_object()) refuse("A rule is not an object.");
                FaultRule rule;
                // value() takes the default for a missing field but throws for one of the wrong
                // type; the json handler below turns that into "not readable".
                rule.operation = entry.value("operation", std::string("*"));
                if (rule.operation != "*" &&
                    std::find_if(std::begin(kOperations), std::end(kOperations),
                                 [&](const char* name) { return rule.operation == name; }) == std::end(kOperations)) {
                    refuse("A rule names an unknown operation.");
                }
                rule.at = entry.value("at", 0);
                if (rule.at < 0) refuse("A rule's call number is negative.");
                const std::string action = entry.value("action", std::string());
                const auto found = std::find_if(std::begin(kActions), std::end(kActions),
                                                [&](const ActionName& a) { return action == a.name; });
                if (found == std::end(kActions)) refuse("A rule names an unknown action.");
                rule.action = found->action;
                const auto kind = kindFromName(entry.value("kind", std::string("other")));
                if (!kind) refuse("A rule names an unknown error kind.");
                rule.kind = *kind;
                // The default code follows the kind: "conflict" without a code gives 10409, and a
                // rule with neither gives 10500.
                rule.code = entry.value("code", kindInfo(*kind).code);
                rule.delayMs = entry.value("ms", 0);
                if (rule.delayMs < 0) refuse("A rule's delay is negative.");
                for (const auto& key : entry.value("keys", json::array())) {
                    if (!key.is_string() || !isValidKey(key.get<std::string>())) refuse("A rule's key is not valid.");
                    rule.keys.push_back(key.get<std::string>());
                }
                parsed.push_back(std::move(rule));
            }
        } catch (const json::exception&) {
            setError(res, ErrorKind::Validation, "The rules are not readable.");
            return;
        } catch (const StoreRefusal& refusal) {
            setError(res, refusal.kind(), refusal.what());
            return;
        }
        // Replaces the whole set, so an empty array clears it. The call log is kept.
        setRules(std::move(parsed));
        res.status = 200;
        res.set_content("{}", "application/json");
    }

    // Rules and counters change under one lock, so takeFaults never finds a rule without its
    // counter. Counting starts again from zero.
    void setRules(std::vector<FaultRule> next) {
        std::lock_guard lock(faultMutex);
        rules = std::move(next);
        ruleCounts.assign(rules.size(), 0);
    }
};

CloudServer::CloudServer(std::filesystem::path storeFolder, bool testFaults)
    : CloudServer(std::move(storeFolder), CloudServerOptions{testFaults, {}, {}, {}, {}}) {}

CloudServer::CloudServer(std::filesystem::path storeFolder, CloudServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(storeFolder), std::move(options))) {}

// Stops first, because the listener and its handlers use impl_ through a plain pointer. A server
// that is not running is left alone.
CloudServer::~CloudServer() { stop(); }

// False when it already runs, the port is out of range, the store does not open or the address
// cannot be bound. A failed attempt leaves impl_->server empty, so start can be tried again.
bool CloudServer::start(int port) {
    if (impl_->server) return false;
    if (port < 0 || port > 65535) {
        rt::Log::error("[CloudService] the port " + std::to_string(port) + " is not valid");
        return false;
    }
    try {
        // The store object is kept over a stop and just opened again, so it is built once for the
        // life of this server.
        if (!impl_->storePtr) {
            impl_->storePtr = makeCloudStore(
                impl_->storeFolder, impl_->storeSettings,
                CloudStore::Limits{impl_->limits.maxPlayers, impl_->limits.maxPlayerBytes});
        }
        impl_->storePtr->open();
    } catch (const StoreError& error) {
        // Null when makeCloudStore itself threw, hence the test.
        if (impl_->storePtr) impl_->storePtr->close();
        rt::Log::error(std::string("[CloudService] cannot start: ") + error.what());
        return false;
    }
    {
        std::lock_guard lock(impl_->stopMutex);
        // A previous stop left this true, and delays and hangs would otherwise break off at once
        // after a restart.
        impl_->stopping = false;
    }

    auto server = std::make_unique<httplib::Server>();
    Impl* impl = impl_.get();
    const CloudServerLimits& limits = impl->limits;
    // A setting of zero or below still gives one worker, since without any no request would be
    // answered.
    const int workers = std::max(1, limits.workerThreads);
    server->new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<std::size_t>(workers)); };
    // One request per connection: stopping then never waits for an idle kept-alive connection.
    server->set_keep_alive_max_count(1);
    // A sender that stops sending loses its connection after the read time-out, so it holds a
    // worker no longer than that.
    server->set_read_timeout(limits.readTimeout);
    server->set_payload_max_length(limits.maxBodyBytes);
    // A body too large is refused from its headers: with "Expect: 100-continue" before the client
    // sends it, otherwise before the service reads any of it.
    server->set_expect_100_continue_handler([impl](const httplib::Request& req, httplib::Response& res) {
        // 100 tells the client to go on and send its body; any other status is the final answer.
        if (!bodyTooLarge(req, impl->limits.maxBodyBytes)) return 100;
        setError(res, ErrorKind::Validation, "The body is too large.");
        // setError has set 400 from the kind, so the more exact status has to be written after it.
        res.status = 413;
        return 413;
    });
    for (const char* op : kOperations) {
        const std::string name = op;
        server->Post("/v1/" + name, [impl, name](const httplib::Request& req, httplib::Response& res) {
            impl->handle(name, req, res);
        });
    }
    // The route exists when a key is set; otherwise a GET of "/" ends in the error handler like
    // any unknown path.
    if (!impl->time.key.empty()) {
        server->Get("/", [impl](const httplib::Request& req, httplib::Response& res) {
            // The key is compared in constant time and never logged nor echoed.
            if (!rt::Crypto::constantTimeEquals(req.get_header_value("qel-api-key"), impl->time.key)) {
                setError(res, ErrorKind::Unauthorized, "The time service's key is wrong.");
                return;
            }
            // A fixed time, when given, answers every call with the same instant; otherwise each
            // call reads the clock.
            const rt::DateTime now = impl->time.fixedUtcTicks ? rt::DateTime::fromUtcTicks(*impl->time.fixedUtcTicks)
                                                              : rt::DateTime::now();
            res.status = 200;
            res.set_content(json{{"serverTime", now.format("O")}}.dump(), "application/json");
        });
    }
    // Without test faults these two paths are not registered and are answered as unknown.
    if (impl->testFaults) {
        server->Post("/v1/test/faults", [impl](const httplib::Request& req, httplib::Response& res) {
            impl->handleFaults(req, res);
        });
        server->Post("/v1/test/calls", [impl](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(impl->faultMutex);
            res.status = 200;
            res.set_content(json{{"calls", impl->calls}}.dump(), "application/json");
        });
    }
    // Only requests addressed to this service by its loopback name: a web page the player opens
    // can make the browser post here, but under its own host name.
    // The body rules come first, before the library reads a body: one without a length (chunked,
    // or up to the end of the connection) could grow without bound.
    server->set_pre_routing_handler([impl](const httplib::Request& req, httplib::Response& res) {
        // Tested here as well because a client that sends no Expect header never reaches the
        // handler for it.
        if (bodyTooLarge(req, impl->limits.maxBodyBytes)) {
            setError(res, ErrorKind::Validation, "The body is too large.");
            res.status = 413;
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.method == "POST" && !req.has_header("Content-Length")) {
            setError(res, ErrorKind::Validation, "The body has no length.");
            res.status = 411;
            return httplib::Server::HandlerResponse::Handled;
        }
        // Read for each request, since with port 0 the real number is not known until the bind,
        // after this handler is set.
        const std::string port = std::to_string(impl->port.load());
        const std::string host = req.get_header_value("Host");
        // The port is part of the match: on port 8080 "localhost:8080" passes, while "localhost"
        // or another port is refused with 400.
        if (host == "127.0.0.1:" + port || host == "localhost:" + port) return httplib::Server::HandlerResponse::Unhandled;
        setError(res, ErrorKind::Validation, "The request is not addressed to this service.");
        return httplib::Server::HandlerResponse::Handled;
    });
    // Statuses the library sets itself (an unknown path, a body too large) get a protocol body.
    server->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // A reply that already has a body, such as one from setError, keeps its own kind and code.
        if (!res.body.empty() || res.content_length_ > 0) return httplib::Server::HandlerResponse::Unhandled;
        // The status stays as it was: an unknown path remains 404, with kind "validation" and code
        // 10400 in its body.
        const ErrorKind kind = res.status < 500 ? ErrorKind::Validation : ErrorKind::Other;
        const char* message = res.status == 413 ? "The body is too large." : "The request is not part of the protocol.";
        res.set_content(errorBody(kind, kindInfo(kind).code, message), "application/json");
        return httplib::Server::HandlerResponse::Handled;
    }));
    // Catches what handle let through, such as an exception that is neither a StoreRefusal nor a
    // StoreError, so the client still gets a protocol body.
    server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        setError(res, ErrorKind::Other, "The service failed.");
    });

    // The packaged library listens with a queue of 5 connections waiting to be accepted: in a
    // burst of players beyond that, connections were dropped and tried again a second or more
    // later, or not at all. The socket it binds is noted and its queue widened once it listens.
    auto listening = std::make_shared<int>(-1);
    server->set_socket_options([listening](socket_t sock) {
        httplib::default_socket_options(sock);
        *listening = sock;
    });
    int bound = 0;
    // Port 0 lets the system choose a free port, and the number it chose is returned. Zero or
    // below in `bound` means that nothing was bound.
    if (port == 0) {
        bound = server->bind_to_any_port("127.0.0.1");
    } else if (server->bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    if (bound > 0 && *listening >= 0) ::listen(*listening, kListenQueue);
    if (bound <= 0) {
        // The store was opened before the bind, so it is closed again here; `server` is still
        // local and goes with this return.
        impl_->storePtr->close();
        rt::Log::error("[CloudService] cannot listen on 127.0.0.1:" + std::to_string(port));
        return false;
    }
    // Port and server are in place before the thread starts, because the listener runs
    // impl->server and the host check reads the port from the first request on.
    impl_->port = bound;
    impl_->server = std::move(server);
    impl_->listener = std::thread([impl] { impl->server->listen_after_bind(); });
    // The library's stop() only ends a server that has begun listening: a stop right after the
    // start would otherwise wait for the listener for good.
    for (int i = 0; i < 5000 && !impl_->server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    rt::Log::info("[CloudService] listening on 127.0.0.1:" + std::to_string(bound));
    return true;
}

int CloudServer::port() const { return impl_->server ? impl_->port.load() : 0; }

void CloudServer::stop() {
    if (!impl_->server) return;
    {
        std::lock_guard lock(impl_->stopMutex);
        // Set under the lock, so a request that has just tested the flag and is about to sleep
        // cannot miss the signal.
        impl_->stopping = true;
    }
    // Waiting requests are woken before the join; a hanging one would otherwise keep its worker,
    // and with it the listener, from ending.
    impl_->stopSignal.notify_all();
    impl_->server->stop();
    if (impl_->listener.joinable()) impl_->listener.join();
    impl_->server.reset();
    impl_->port = 0;
    impl_->storePtr->close();  // another service may open the folder now
}

// Takes the rules as they are, without the checks that posted rules go through. Like those, they
// replace the earlier set and restart the counters.
void CloudServer::setFaults(std::vector<FaultRule> rules) {
    if (!impl_->testFaults) {
        rt::Log::warning("[CloudService] fault rules ignored: the service runs without test faults");
        return;
    }
    impl_->setRules(std::move(rules));
}

// Returns a copy made under the lock, since workers may be adding calls. The log runs on over
// restarts of the same object.
std::vector<std::string> CloudServer::callLog() const {
    std::lock_guard lock(impl_->faultMutex);
    return impl_->calls;
}

}  // namespace rt::cloud
