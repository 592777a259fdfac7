// The game's own cloud service as a child process: the program cloud_service, started with an
// argument vector (no shell, nothing of the command built as text) on a store folder and a free
// port, which it writes to a port file once it listens. It is given the game's process id and
// ends by itself when the game is gone (a crash leaves no service holding the store). The data
// folder's desktop account key reaches it in its environment.
//
//   CloudServiceProcess service;
//   if (service.start({program, dataDir / "cloud", dataDir / "cloud-service.port"})) { ... }
//   // worker thread: service.waitForPort(budget)
//   service.stop();   // SIGTERM, a bounded wait, then SIGKILL; the child is always reaped
//
// start() never waits for the child; waitForPort() is for the thread that makes the requests.
// running() and stop() may be called from any thread.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rt::cloud {

class CloudServiceProcess {
public:
    struct Launch {
        std::filesystem::path program;     // the executable
        std::filesystem::path storeFolder; // --store
        std::filesystem::path portFile;    // --port-file (any earlier file is removed first)
        // The desktop account key, handed over in the child's environment only (never as an
        // argument, which other local users can read); empty: none.
        std::string accountKey;
    };
    // The child's time service (set before start): its key, in the child's environment only,
    // as above (empty: no time service), and the instant it answers with every time
    // ("2025-12-25T03:00:00Z", an argument: it is no secret; empty: the machine's UTC clock).
    struct TimeService {
        std::string key;
        std::string fixedTime;
    };
    void setTimeService(TimeService time) { time_ = std::move(time); }
    // The environment variable that carries the time service's key to the child.
    static constexpr const char* kTimeServiceKeyVariable = "TOWER_RPG_TIME_SERVICE_KEY";

    CloudServiceProcess() = default;
    ~CloudServiceProcess();  // stops the child
    CloudServiceProcess(const CloudServiceProcess&) = delete;
    CloudServiceProcess& operator=(const CloudServiceProcess&) = delete;

    // The program cloud_service in the folder of the running executable.
    static std::filesystem::path programNextToExecutable();

    // Starts the child; false (and a log line) when the program is missing or cannot be run.
    // A second start while a child runs does nothing and returns true.
    bool start(const Launch& launch);
    // The arguments start() passes, program first (shown for tests and the log).
    static std::vector<std::string> arguments(const Launch& launch, const TimeService& time = {});
    // The child's environment: the game's own, without any account or time key of its own, and
    // the launch's keys when it has them.
    static std::vector<std::string> environment(const Launch& launch, char** parent, const TimeService& time = {});

    // Waits until the port file names a port (then returns it), the child has ended, or the
    // budget is spent. Once known, the port is returned at once.
    std::optional<int> waitForPort(std::chrono::milliseconds budget);
    // The child was started and has not ended.
    bool running();
    // Ends the child: SIGTERM, up to `grace` for it to exit, then SIGKILL. Reaps it.
    void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(3000));

    pid_t pid() const { return pid_.load(); }

private:
    // Reaps the child when it has ended (without waiting); true when it is gone.
    bool reapIfEnded();

    std::mutex mutex_;
    std::atomic<pid_t> pid_{0};
    std::atomic<bool> ended_{true};
    std::atomic<int> port_{0};
    bool stopping_ = false;  // under mutex_
    std::filesystem::path portFile_;
    TimeService time_;
};

// Reads a port file's text ("8123\n"): a whole number 1-65535, else nothing.
std::optional<int> parsePortFile(const std::string& text);

}  // namespace rt::cloud
