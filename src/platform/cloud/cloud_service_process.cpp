/*
 * Runs the cloud service as a child process and tracks it until it has been reaped. start() spawns
 * it with a prepared argument list and environment, and waitForPort() polls the port file the
 * child writes. reapIfEnded() is the shared check for the child's end, used by running() and
 * stop() under mutex_. A pid_ of 0 means no child, while ended_ says that the child behind a
 * nonzero pid_ is gone.
 */
#include "platform/cloud/cloud_service_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/cloud/local_account_key.h"
#include "platform/core/log.h"

extern char** environ;

namespace rt::cloud {

namespace {
constexpr auto kPollStep = std::chrono::milliseconds(10);
}

std::optional<int> parsePortFile(const std::string& text) {
    std::string_view s(text);
    if (s.substr(0, 5) == "port=") s.remove_prefix(5);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
    // Five characters at most keep the sum below 100000, so it cannot overflow. "port=8123\n"
    // gives 8123, and an empty file gives nothing, which makes waitForPort() look again.
    if (s.empty() || s.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return value;
}

CloudServiceProcess::~CloudServiceProcess() { stop(); }

std::filesystem::path CloudServiceProcess::programNextToExecutable() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without the link the bare name is returned, which start() then resolves against the current
    // folder.
    if (ec) return "cloud_service";
    return self.parent_path() / "cloud_service";
}

std::vector<std::string> CloudServiceProcess::arguments(const Launch& launch, const TimeService& time) {
    std::vector<std::string> args{launch.program.string(), "--store", launch.storeFolder.string(), "--port", "0",
                                  "--port-file", launch.portFile.string(), "--parent-pid", std::to_string(::getpid())};
    if (!time.fixedTime.empty()) {
        args.emplace_back("--fixed-time");
        args.push_back(time.fixedTime);
    }
    return args;
}

std::vector<std::string> CloudServiceProcess::environment(const Launch& launch, char** parent,
                                                          const TimeService& time) {
    // The "=" belongs to the prefix so that only the exact variable name matches; a longer name
    // that merely begins the same way is passed on.
    const std::string prefix = std::string(LocalAccountKey::kEnvironmentVariable) + "=";
    const std::string timePrefix = std::string(kTimeServiceKeyVariable) + "=";
    std::vector<std::string> out;
    for (char** entry = parent; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        if (text.substr(0, prefix.size()) != prefix && text.substr(0, timePrefix.size()) != timePrefix)
            out.emplace_back(text);
    }
    // Inherited entries were dropped above, so the child sees at most one value for each key, and
    // none when the launch has none.
    if (!launch.accountKey.empty()) out.push_back(prefix + launch.accountKey);
    if (!time.key.empty()) out.push_back(timePrefix + time.key);
    return out;
}

bool CloudServiceProcess::start(const Launch& launch) {
    std::lock_guard lock(mutex_);
    if (pid_.load() != 0 && !ended_.load()) return true;
    if (access(launch.program.c_str(), X_OK) != 0) {
        Log::warning("[Cloud] the cloud service program is missing (" + launch.program.filename().string() +
                     "); playing without the cloud");
        return false;
    }
    std::error_code ec;
    // A failure here does not stop the launch; ec only keeps these calls from throwing.
    std::filesystem::create_directories(launch.storeFolder, ec);
    std::filesystem::remove(launch.portFile, ec);  // never read a port of an earlier run

    std::vector<std::string> args = arguments(launch, time_);
    // argv and envp hold bare pointers into the strings of args and env, so neither vector may
    // change before posix_spawn returns. Both lists must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environment(launch, environ, time_);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The service prints its port on standard output: keep it out of the game's output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // No file of the game (saves, logs) stays open in the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    // The child starts with no signal blocked and the stop signals at their defaults, whatever
    // the game's threads set for themselves.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // The mask and the default set take effect only when their flags are set here.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int rc = posix_spawn(&child, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so rc is what gets reported and not errno.
    if (rc != 0) {
        Log::warning(std::string("[Cloud] the cloud service could not be started: ") + std::strerror(rc));
        return false;
    }
    // The state changes only after a successful spawn. Clearing port_ makes waitForPort() read the
    // new file instead of returning the port of an earlier child.
    portFile_ = launch.portFile;
    stopping_ = false;
    port_.store(0);
    ended_.store(false);
    pid_.store(child);
    Log::info("[Cloud] started the cloud service (pid " + std::to_string(child) + ")");
    return true;
}

// The caller must hold mutex_. Once ended_ is set, waitpid is not called again, because the system
// may give a reaped process id to another process.
bool CloudServiceProcess::reapIfEnded() {
    if (ended_.load()) return true;
    const pid_t child = pid_.load();
    if (child == 0) return true;
    int status = 0;
    const pid_t r = waitpid(child, &status, WNOHANG);
    // waitpid gives 0 while the child runs. ECHILD means there is no such child left to wait for,
    // so it counts as gone, though without a status to log.
    if (r == child || (r < 0 && errno == ECHILD)) {
        ended_.store(true);
        if (!stopping_ && r == child) {
            const std::string how = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                    : WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                          : std::string("unknown");
            Log::warning("[Cloud] the cloud service ended by itself (" + how + "); playing without the cloud");
        }
        return true;
    }
    return false;
}

bool CloudServiceProcess::running() {
    std::lock_guard lock(mutex_);
    return !reapIfEnded();
}

std::optional<int> CloudServiceProcess::waitForPort(std::chrono::milliseconds budget) {
    if (const int known = port_.load(); known != 0) return known;
    const auto until = std::chrono::steady_clock::now() + budget;
    std::filesystem::path file;
    {
        // The lock covers only the copy of the path. running() below takes the same mutex, which
        // is not recursive, and stop() must be able to get in between polls.
        std::lock_guard lock(mutex_);
        file = portFile_;
    }
    for (;;) {
        if (!file.empty()) {
            std::ifstream in(file, std::ios::binary);
            if (in) {
                std::ostringstream text;
                text << in.rdbuf();
                if (auto port = parsePortFile(text.str())) {
                    port_.store(*port);
                    return port;
                }
            }
        }
        // The file is read before this check and the deadline, so a port already written is still
        // returned after the child has ended, and a budget of 0 still gets one look.
        if (!running()) return std::nullopt;
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(kPollStep);
    }
}

void CloudServiceProcess::stop(std::chrono::milliseconds grace) {
    std::lock_guard lock(mutex_);
    const pid_t child = pid_.load();
    // A child that is already gone gets no signal, since its id may belong to another process by
    // now.
    if (child == 0 || reapIfEnded()) {
        pid_.store(0);
        return;
    }
    // Set before the signal so that reapIfEnded() does not log the end as unexpected.
    stopping_ = true;
    kill(child, SIGTERM);
    // The lock is held through the whole grace period, so running() on another thread can block
    // that long.
    const auto until = std::chrono::steady_clock::now() + grace;
    while (!reapIfEnded() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(kPollStep);
    if (!reapIfEnded()) {
        Log::warning("[Cloud] the cloud service did not stop in time; ending it");
        kill(child, SIGKILL);
        int status = 0;
        // SIGKILL cannot be caught, so this blocking wait is for the child's end; it is repeated
        // when a signal interrupts it.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ended_.store(true);
    }
    pid_.store(0);
    port_.store(0);
    Log::info("[Cloud] stopped the cloud service");
}

}  // namespace rt::cloud
