// cloud_service: the game's own cloud service (docs/cloud-protocol.md).
//
//   cloud_service --store DIR [--store-backend sqlite|postgres] [--postgres-schema NAME]
//                 [--postgres-pool N] [--port N] [--port-file FILE]
//                 [--parent-pid PID] [--test-faults]
//
// Prints "port=N" as the first line of standard output once it listens, writes the port to
// --port-file (atomically) when given, and stops cleanly on SIGTERM or SIGINT, or, with
// --parent-pid, once that process is no longer its parent (the game that started it has ended).
// The desktop account key comes in the environment variable TOWER_RPG_CLOUD_ACCOUNT_KEY (never
// on the command line, which every local user can read); without it no local account signs in.
// The PostgreSQL store's connection string comes in TOWER_RPG_CLOUD_POSTGRES for the same reason
// (it may carry a password). The time service's key comes in TOWER_RPG_TIME_SERVICE_KEY for the
// same reason; --fixed-time makes the time service answer one instant ("2025-12-25T03:00:00Z").
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <string>
#include <unistd.h>

#include "platform/cloud/local_account_key.h"
#include "platform/cloud/service/cloud_server.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"

namespace {

struct Arguments {
    std::string store;
    std::string backend = rt::cloud::CloudStoreSettings::kSqlite;
    std::optional<std::string> postgresSchema;
    std::optional<int> postgresPool;
    int port = 0;
    std::optional<std::string> portFile;
    std::optional<pid_t> parentPid;
    bool testFaults = false;
    std::optional<std::int64_t> fixedTime;
};

constexpr const char* kPostgresVariable = "TOWER_RPG_CLOUD_POSTGRES";
constexpr const char* kTimeKeyVariable = "TOWER_RPG_TIME_SERVICE_KEY";

// How often the service looks whether its parent is still there.
constexpr long kParentCheckNanoseconds = 200'000'000;

int usage(const std::string& problem) {
    std::cerr << "cloud_service: " << problem << "\n"
              << "usage: cloud_service --store DIR [--store-backend sqlite|postgres] [--postgres-schema NAME]"
                 " [--postgres-pool N] [--port N] [--port-file FILE]"
                 " [--parent-pid PID] [--test-faults] [--fixed-time ISO-TIME]\n";
    return 2;
}

std::optional<int> parsePort(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const int port = std::stoi(text);
    return port <= 65535 ? std::optional<int>(port) : std::nullopt;
}

std::optional<pid_t> parsePid(const std::string& text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const long pid = std::stol(text);
    return pid > 1 ? std::optional<pid_t>(static_cast<pid_t>(pid)) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--store" && hasValue) {
            args.store = argv[++i];
        } else if (arg == "--store-backend" && hasValue) {
            args.backend = argv[++i];
            if (args.backend != rt::cloud::CloudStoreSettings::kSqlite &&
                args.backend != rt::cloud::CloudStoreSettings::kPostgres) {
                return usage("--store-backend takes sqlite or postgres");
            }
        } else if (arg == "--postgres-schema" && hasValue) {
            args.postgresSchema = argv[++i];
        } else if (arg == "--postgres-pool" && hasValue) {
            const auto pool = parsePort(argv[++i]);
            if (!pool || *pool < 1 || *pool > 256) return usage("--postgres-pool takes a number from 1 to 256");
            args.postgresPool = *pool;
        } else if (arg == "--port" && hasValue) {
            const auto port = parsePort(argv[++i]);
            if (!port) return usage("--port takes a number from 0 to 65535");
            args.port = *port;
        } else if (arg == "--port-file" && hasValue) {
            args.portFile = argv[++i];
        } else if (arg == "--parent-pid" && hasValue) {
            args.parentPid = parsePid(argv[++i]);
            if (!args.parentPid) return usage("--parent-pid takes a process id");
        } else if (arg == "--fixed-time" && hasValue) {
            const auto at = rt::DateTime::parse(argv[++i]);
            if (!at) return usage("--fixed-time takes a date and time with a zone (2025-12-25T03:00:00Z)");
            args.fixedTime = at->utcTicks();
        } else if (arg == "--test-faults") {
            args.testFaults = true;
        } else {
            return usage("unknown or incomplete argument " + arg);
        }
    }
    if (args.store.empty()) return usage("--store is required");

    // The signals that stop the service are taken by sigwait below only: blocked here, before
    // any thread starts, so every thread inherits the mask. A write to a closed connection is
    // an error of that call, never the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // A parent that ended before this point has already handed the child to another process.
    const auto parentGone = [&] { return args.parentPid && ::getppid() != *args.parentPid; };
    if (parentGone()) {
        rt::Log::info("[CloudService] not starting: the process that started it has ended");
        return 0;
    }

    rt::cloud::CloudServerOptions options;
    options.testFaults = args.testFaults;
    if (const char* key = std::getenv(rt::cloud::LocalAccountKey::kEnvironmentVariable); key && *key) {
        if (!rt::cloud::LocalAccountKey::isKey(key)) {
            rt::Log::error("[CloudService] not starting: the desktop account key in the environment is not a key");
            return 1;
        }
        options.accountKey = key;
    } else {
        rt::Log::info("[CloudService] no desktop account key: local accounts cannot sign in");
    }
    // Children of the service (none today) would not inherit it.
    ::unsetenv(rt::cloud::LocalAccountKey::kEnvironmentVariable);

    if (const char* key = std::getenv(kTimeKeyVariable); key && *key) options.time.key = key;
    ::unsetenv(kTimeKeyVariable);
    options.time.fixedUtcTicks = args.fixedTime;

    options.store.backend = args.backend;
    if (args.postgresSchema) options.store.postgresSchema = *args.postgresSchema;
    if (args.postgresPool) options.store.postgresPoolSize = *args.postgresPool;
    if (const char* connection = std::getenv(kPostgresVariable); connection && *connection) {
        options.store.postgresConnection = connection;
    }
    ::unsetenv(kPostgresVariable);
    if (args.backend == rt::cloud::CloudStoreSettings::kPostgres && options.store.postgresConnection.empty()) {
        rt::Log::error(std::string("[CloudService] not starting: the PostgreSQL store needs its connection string in ") +
                       kPostgresVariable);
        return 1;
    }

    rt::cloud::CloudServer server(args.store, std::move(options));
    if (!server.start(args.port)) {
        std::cerr << "cloud_service: the service could not start (see the log above)\n";
        return 1;
    }
    const int port = server.port();
    if (args.portFile) {
        try {
            rt::Files::atomicReplace(*args.portFile, std::string_view(std::to_string(port) + "\n"));
        } catch (const std::exception& e) {
            rt::Log::error(std::string("[CloudService] the port file could not be written: ") + e.what());
            server.stop();
            return 1;
        }
    }
    std::cout << "port=" << port << std::endl;

    // Waits for a stop signal; with a parent to watch, wakes now and then to look for it.
    const timespec tick{0, kParentCheckNanoseconds};
    for (;;) {
        const int received = args.parentPid ? sigtimedwait(&stopSignals, nullptr, &tick) : [&] {
            int signal = 0;
            return sigwait(&stopSignals, &signal) == 0 ? signal : -1;
        }();
        if (received == SIGINT || received == SIGTERM) {
            rt::Log::info(std::string("[CloudService] stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM"));
            break;
        }
        if (parentGone()) {
            rt::Log::info("[CloudService] stopping: the process that started it has ended");
            break;
        }
    }
    server.stop();
    return 0;
}
