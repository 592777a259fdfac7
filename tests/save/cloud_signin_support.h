// The sign-in flows against the in-process cloud service and scripted providers: the start-up
// scene of cloud_startup_support.h on a service with fault rules, the two provider doubles of
// platform/cloud/scripted_account_providers.h, a device clock the test moves by hand (the real
// time of the providers' time limit), and the log lines of the run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cloud_startup_support.h"
#include "platform/cloud/scripted_account_providers.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "support/temp_folder.h"

namespace game::cloud_signin_test {

using rt::cloud::CloudServer;
using rt::cloud::CloudServices;
using rt::cloud::HttpCloudClient;
using rt::cloud::ScriptedPlatformGameServices;
using rt::cloud::ScriptedPlayerAccountProvider;

inline constexpr std::int64_t kBootUptimeMs = 5'000'000;

// One device with the game's start gate, its cloud service and its two providers.
class SignInWorld {
public:
    explicit SignInWorld(int timeoutMs = 3000)
        : server_(folder_.path() / "cloud", true) {
        rt::Clock::overrideUptime(kBootUptimeMs);
        rt::Log::setSink([this](const rt::LogRecord& r) { lines.push_back(r.message); });
        started_ = server_.start();
        scene_ = std::make_unique<cloud_startup_test::StartupScene>(folder_.path());
        game = Client(timeoutMs);
        cloud_startup_test::Finish(game->Probe());
        CloudServices::Install(game, game, [g = game] { return g->answered(); });
        CloudServices::InstallProviders(accounts, games);
    }
    ~SignInWorld() {
        scene_.reset();
        CloudServices::Install(nullptr, nullptr);
        CloudServices::InstallProviders(nullptr, nullptr);
        rt::Log::setSink(nullptr);
        rt::Clock::clearOverrides();
    }
    SignInWorld(const SignInWorld&) = delete;
    SignInWorld& operator=(const SignInWorld&) = delete;

    bool Started() const { return started_; }
    std::shared_ptr<HttpCloudClient> Client(int timeoutMs = 3000) const {
        HttpCloudClient::Config c;
        c.address = HttpCloudClient::fixedAddress("http://127.0.0.1:" + std::to_string(server_.port()));
        c.timeout = std::chrono::milliseconds(timeoutMs);
        return std::make_shared<HttpCloudClient>(std::move(c));
    }

    cloud_startup_test::StartupScene& Scene() { return *scene_; }
    NimbusCloudSaveData& Cloud() { return scene_->Cloud(); }
    CloudServer& Server() { return server_; }
    const std::filesystem::path& Folder() const { return folder_.path(); }

    // Moves the device clock on (the game's time scale stays where the panel holds it).
    static void PassRealTime(std::int64_t ms) { rt::Clock::overrideUptime(rt::Clock::uptimeMillis() + ms); }

    // Frames until no sign-in runs and its tasks have ended, within a bound of wall time; false
    // when something still waits (a provider that has not answered).
    bool SettleSignIn(int minFrames = 5, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + bound;
        for (int frame = 0; std::chrono::steady_clock::now() < until; ++frame) {
            scene_->runner.frames(1, cloud_startup_test::StartupScene::kDelta);
            NimbusCloudSaveData& c = Cloud();
            const bool idle = !c.CloudStartupBusy() && Done(c.ProviderSignInTask()) && Done(c.GuestSignInTask()) &&
                              Done(c.StartupTask());
            if (frame >= minFrames && idle) {
                scene_->runner.frames(5, cloud_startup_test::StartupScene::kDelta);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }
    // A few frames with the services answering meanwhile.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene_->runner.frames(1, cloud_startup_test::StartupScene::kDelta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    bool Logged(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    int CallCount(const std::string& operation) const {
        const auto calls = server_.callLog();
        return static_cast<int>(std::count(calls.begin(), calls.end(), operation));
    }
    // The texts of the toasts shown so far, and the types.
    std::vector<MessagePopupUI::ShownMessage> Toasts() { return scene_->Toasts().shownMessages; }

    std::shared_ptr<ScriptedPlayerAccountProvider> accounts = std::make_shared<ScriptedPlayerAccountProvider>();
    std::shared_ptr<ScriptedPlatformGameServices> games = std::make_shared<ScriptedPlatformGameServices>();
    std::shared_ptr<HttpCloudClient> game;
    std::vector<std::string> lines;

private:
    static bool Done(rt::Task<>& t) { return !t.valid() || t.done(); }

    rt::test::TempFolder folder_;
    CloudServer server_;
    bool started_ = false;
    std::unique_ptr<cloud_startup_test::StartupScene> scene_;
};

}  // namespace game::cloud_signin_test
