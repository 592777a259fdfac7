// cloud_load: a load of simulated players on a running cloud service, over the protocol only
// (docs/cloud-protocol.md), on 127.0.0.1. scripts/cloud-load-bench.sh starts the service on each
// store and runs this against it.
//
//   cloud_load --port N [--label NAME] [--accounts 10000] [--first-accounts 1000] [--players 64]
//              [--rounds 20] [--think-ms 1000] [--sign-ins 500] [--sign-in-threads 1] [--keys 8]
//              [--value-bytes 2048] [--seconds 300]
//
// 1. Makes --first-accounts guest accounts (anonymous sign-ins, --players at once) and measures
//    --sign-ins sign-ins of random ones of them with their session tokens, --sign-in-threads at
//    once (one: the cost of a sign-in itself, with no queue in front of it).
// 2. Makes accounts up to --accounts and measures the same sign-ins again: the sign-in's cost
//    should not grow with the number of accounts.
// 3. --players simulated players, each on its own thread and account, play --rounds rounds of
//    sign-in, load-all and a locked save of --keys keys of --value-bytes bytes each and a
//    "PlayTime" (with the locks of the load: every save must be taken), a round starting every
//    --think-ms on average (from half to one and a half of it, at random; a phone saves every few
//    minutes, so a second is a heavy player).
// Prints, per operation: requests, requests a second, p50 and p99 latency, failures. Every
// phase stops at the time limit (--seconds in all); a phase cut short says so. Exits 1 when a
// request failed.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Options {
    int port = 0;
    std::string label = "service";
    int accounts = 10000;
    int firstAccounts = 1000;
    int players = 64;
    int rounds = 20;
    int signIns = 500;
    int signInThreads = 1;
    int thinkMs = 1000;
    int keys = 8;
    int valueBytes = 2048;
    int seconds = 300;
};

struct Reply {
    int status = 0;  // 0: no reply
    json body;
};

Reply post(int port, const std::string& path, const json& body, const std::string& accessToken = {}) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(15, 0);
    httplib::Headers headers;
    if (!accessToken.empty()) headers.emplace("Authorization", "Bearer " + accessToken);
    const auto result = client.Post(path.c_str(), headers, body.dump(), "application/json");
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    reply.body = json::parse(result->body, nullptr, false);
    return reply;
}

// Latencies of one operation, in microseconds, from any thread.
class Samples {
public:
    void add(std::int64_t micros, bool ok) {
        std::lock_guard lock(mutex_);
        micros_.push_back(micros);
        if (!ok) ++failed_;
    }
    void addFailure(const std::string& reason) {
        std::lock_guard lock(mutex_);
        if (firstFailure_.empty()) firstFailure_ = reason;
    }
    const std::string& firstFailure() const { return firstFailure_; }
    std::size_t count() const { return micros_.size(); }
    std::size_t failed() const { return failed_; }
    double percentileMs(double p) {
        if (micros_.empty()) return 0;
        std::sort(micros_.begin(), micros_.end());
        const std::size_t index = std::min(micros_.size() - 1, static_cast<std::size_t>(p * static_cast<double>(micros_.size())));
        return static_cast<double>(micros_[index]) / 1000.0;
    }
    void merge(const Samples& other) {
        micros_.insert(micros_.end(), other.micros_.begin(), other.micros_.end());
        failed_ += other.failed_;
    }

private:
    std::mutex mutex_;
    std::vector<std::int64_t> micros_;
    std::size_t failed_ = 0;
    std::string firstFailure_;
};

// Times one request; a status other than 200 counts as failed.
Reply timed(Samples& samples, int port, const std::string& path, const json& body, const std::string& token = {}) {
    const auto start = Clock::now();
    Reply reply = post(port, path, body, token);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    samples.add(micros, reply.status == 200);
    if (reply.status != 200) {
        samples.addFailure(path + ": " + (reply.status == 0 ? std::string("no reply")
                                                          : std::to_string(reply.status) + " " + reply.body.dump()));
    }
    return reply;
}

void printHeader(const Options& options) {
    std::printf("cloud load on %s (127.0.0.1:%d): %d accounts, %d players, %d rounds of one every %d ms, "
                "%d keys of %d bytes\n",
                options.label.c_str(), options.port, options.accounts, options.players, options.rounds,
                options.thinkMs, options.keys, options.valueBytes);
    std::printf("%-34s %9s %9s %9s %9s %7s\n", "operation", "requests", "req/s", "p50 ms", "p99 ms", "failed");
}

void printRow(const std::string& name, Samples& samples, double seconds) {
    const double rate = seconds > 0 ? static_cast<double>(samples.count()) / seconds : 0;
    std::printf("%-34s %9zu %9.0f %9.2f %9.2f %7zu\n", name.c_str(), samples.count(), rate,
                samples.percentileMs(0.50), samples.percentileMs(0.99), samples.failed());
    if (!samples.firstFailure().empty()) std::printf("    first failure: %.300s\n", samples.firstFailure().c_str());
    std::fflush(stdout);
}

// Runs `work(thread)` on `threads` threads and returns the wall time in seconds.
template <typename Work>
double onThreads(int threads, Work work) {
    const auto start = Clock::now();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back([&, t] { work(t); });
    for (auto& thread : pool) thread.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class Load {
public:
    explicit Load(Options options) : options_(std::move(options)), deadline_(Clock::now() + std::chrono::seconds(options_.seconds)) {}

    int run() {
        printHeader(options_);
        if (post(options_.port, "/v1/health", json::object()).status != 200) {
            std::fprintf(stderr, "cloud_load: no service answers on 127.0.0.1:%d\n", options_.port);
            return 1;
        }
        makeAccounts(options_.firstAccounts);
        measureSignIns(options_.firstAccounts);
        makeAccounts(options_.accounts);
        measureSignIns(options_.accounts);
        playRounds();
        if (cutShort_) std::printf("(the time limit of %d s cut a phase short)\n", options_.seconds);
        return failed_ ? 1 : 0;
    }

private:
    bool timeLeft() {
        if (Clock::now() < deadline_) return true;
        cutShort_ = true;
        return false;
    }

    // New guest accounts until the service holds `count` of them (those this program made).
    void makeAccounts(int count) {
        Samples samples;
        std::atomic<int> next{static_cast<int>(sessions_.size())};
        std::mutex mutex;
        const double seconds = onThreads(options_.players, [&](int) {
            while (next.fetch_add(1) < count && timeLeft()) {
                const Reply reply = timed(samples, options_.port, "/v1/auth/anonymous", json::object());
                if (reply.status != 200) continue;
                std::lock_guard lock(mutex);
                sessions_.push_back(reply.body.value("sessionToken", std::string()));
            }
        });
        report("new guest (to " + std::to_string(count) + " accounts)", samples, seconds);
    }

    void measureSignIns(int accounts) {
        if (sessions_.empty()) return;
        Samples samples;
        std::atomic<int> next{0};
        const double seconds = onThreads(options_.signInThreads, [&](int thread) {
            std::mt19937 random(static_cast<unsigned>(accounts * 131 + thread));
            std::uniform_int_distribution<std::size_t> pick(0, sessions_.size() - 1);
            while (next.fetch_add(1) < options_.signIns && timeLeft()) {
                timed(samples, options_.port, "/v1/auth/anonymous", json{{"sessionToken", sessions_[pick(random)]}});
            }
        });
        report("sign-in at " + std::to_string(sessions_.size()) + " accounts", samples, seconds);
    }

    void playRounds() {
        const int players = std::min<int>(options_.players, static_cast<int>(sessions_.size()));
        Samples signIn, loadAll, save;
        const double seconds = onThreads(players, [&](int thread) {
            const std::string& session = sessions_[static_cast<std::size_t>(thread)];
            std::mt19937 random(static_cast<unsigned>(thread + 7));
            std::uniform_int_distribution<int> think(options_.thinkMs / 2, options_.thinkMs * 3 / 2);
            auto next = Clock::now() + std::chrono::milliseconds(think(random));  // players start apart
            for (int round = 0; round < options_.rounds && timeLeft(); ++round) {
                std::this_thread::sleep_until(next);
                next += std::chrono::milliseconds(think(random));
                const Reply in = timed(signIn, options_.port, "/v1/auth/anonymous", json{{"sessionToken", session}});
                if (in.status != 200) continue;
                const std::string token = in.body.value("accessToken", std::string());
                const Reply loaded = timed(loadAll, options_.port, "/v1/data/load-all", json::object(), token);
                if (loaded.status != 200) continue;
                json locks = json::object();
                for (const auto& item : loaded.body["items"]) locks[item["key"].get<std::string>()] = item["writeLock"];
                json items = json::array();
                for (int k = 0; k < options_.keys; ++k) {
                    const std::string key = "LoadKey" + std::to_string(k);
                    std::string value(static_cast<std::size_t>(options_.valueBytes), 'a');
                    for (auto& c : value) c = static_cast<char>('a' + random() % 26);
                    items.push_back({{"key", key}, {"value", value}, {"writeLock", locks.value(key, json())}});
                }
                items.push_back({{"key", "PlayTime"}, {"value", round}, {"writeLock", locks.value("PlayTime", json())}});
                timed(save, options_.port, "/v1/data/save-locked", json{{"items", items}}, token);
            }
        });
        report("round: sign-in", signIn, seconds);
        report("round: load-all", loadAll, seconds);
        report("round: save-locked (" + std::to_string(options_.keys + 1) + " keys)", save, seconds);
        Samples all;
        all.merge(signIn);
        all.merge(loadAll);
        all.merge(save);
        report("round: all requests", all, seconds, false);
    }

    void report(const std::string& name, Samples& samples, double seconds, bool counts = true) {
        printRow(name, samples, seconds);
        if (counts && samples.failed() > 0) failed_ = true;
    }

    const Options options_;
    const Clock::time_point deadline_;
    std::vector<std::string> sessions_;
    std::atomic<bool> cutShort_{false};
    bool failed_ = false;
};

std::optional<int> number(const char* text, int low, int high) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

int usage(const std::string& problem) {
    std::cerr << "cloud_load: " << problem << "\n"
              << "usage: cloud_load --port N [--label NAME] [--accounts N] [--first-accounts N] [--players N]\n"
                 "                  [--rounds N] [--think-ms N] [--sign-ins N] [--sign-in-threads N] [--keys N]\n"
                 "                  [--value-bytes N] [--seconds N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    struct Setting {
        const char* name;
        int* value;
        int low;
        int high;
    };
    const Setting settings[] = {
        {"--port", &options.port, 1, 65535},          {"--accounts", &options.accounts, 1, 100000},
        {"--first-accounts", &options.firstAccounts, 1, 100000}, {"--players", &options.players, 1, 256},
        {"--rounds", &options.rounds, 0, 10000},      {"--sign-ins", &options.signIns, 0, 1000000},
        {"--sign-in-threads", &options.signInThreads, 1, 256}, {"--think-ms", &options.thinkMs, 0, 60000},
        {"--keys", &options.keys, 1, 19},             {"--value-bytes", &options.valueBytes, 1, 1 << 20},
        {"--seconds", &options.seconds, 1, 3600},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage("incomplete argument " + arg);
        if (arg == "--label") {
            options.label = argv[++i];
            continue;
        }
        const auto setting = std::find_if(std::begin(settings), std::end(settings),
                                          [&](const Setting& s) { return arg == s.name; });
        if (setting == std::end(settings)) return usage("unknown argument " + arg);
        const auto value = number(argv[++i], setting->low, setting->high);
        if (!value) return usage(arg + " takes a number from " + std::to_string(setting->low) + " to " +
                                 std::to_string(setting->high));
        *setting->value = *value;
    }
    if (options.port == 0) return usage("--port is required");
    if (options.firstAccounts > options.accounts) options.firstAccounts = options.accounts;
    return Load(std::move(options)).run();
}
