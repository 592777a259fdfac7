// The cloud start-up against an in-process cloud service: a service with fault rules on a free
// port, clients of it (one to seed accounts as another device would, one for the game), and a
// scene with the start gate ("GameManager" with the toasts, the cloud side, the tutorial, the
// start panel and the cloud panel) on a data folder that outlives the scene, so a second start
// finds what the first one stored.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "hud/localization_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "hud/message_popup_ui.h"
#include "hud/pause_and_touch_start_ui.h"
#include "hud/runtime_ui_text.h"
#include "platform/cloud/cloud_items.h"
#include "platform/cloud/cloud_services.h"
#include "platform/cloud/http_cloud_client.h"
#include "platform/cloud/service/cloud_server.h"
#include "platform/core/game_object.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/runner.h"
#include "save/account_actions_ui.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/input/input_system.h"
#include "platform/text/localization.h"
#include "platform/ui/ui.h"
#include "save/cloud_ui.h"
#include "save/nimbus_cloud_save_data.h"
#include "support/temp_folder.h"
#include "tutorial/tutorial_manager.h"

namespace game::cloud_startup_test {

// Waits for an Async by draining the main-thread queue, within a bound of real time.
template <class T>
T Finish(rt::Async<T> a, std::chrono::milliseconds bound = std::chrono::milliseconds(10000)) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!a.done() && std::chrono::steady_clock::now() < until) {
        rt::MainThreadQueue::drain();
        if (!a.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!a.done()) throw std::runtime_error("the call never ended");
    rt::Task<T> t = [](rt::Async<T> x) -> rt::Task<T> {
        if constexpr (std::is_void_v<T>) {
            co_await x;
        } else {
            co_return co_await x;
        }
    }(std::move(a));
    if constexpr (std::is_void_v<T>) {
        t.result();
    } else {
        return std::move(t.result());
    }
}

// A client of the service on `server`'s port, giving up on a call after `timeoutMs`.
inline std::shared_ptr<rt::cloud::HttpCloudClient> ClientOf(const rt::cloud::CloudServer& server, int timeoutMs = 3000) {
    rt::cloud::HttpCloudClient::Config c;
    c.address = rt::cloud::HttpCloudClient::fixedAddress("http://127.0.0.1:" + std::to_string(server.port()));
    c.timeout = std::chrono::milliseconds(timeoutMs);
    return std::make_shared<rt::cloud::HttpCloudClient>(std::move(c));
}

// The player record of the cloud's progress for a player of `level` with no experience.
inline std::string PlayerRecordOfLevel(int level) {
    return R"({"PlayerLevel":)" + std::to_string(level) + R"(,"HighLevel":0,"CurExps":0})";
}

// Installs `game` as the game's cloud services, reachable while it answers.
inline void InstallAsGame(const std::shared_ptr<rt::cloud::HttpCloudClient>& game) {
    rt::cloud::CloudServices::Install(game, game, [game] { return game->answered(); });
}

// A game client of `server` that has probed the service, installed as the cloud services.
inline std::shared_ptr<rt::cloud::HttpCloudClient> InstallProbedGame(const rt::cloud::CloudServer& server,
                                                                     int timeoutMs = 3000) {
    auto game = ClientOf(server, timeoutMs);
    Finish(game->Probe());
    InstallAsGame(game);
    return game;
}

// A fault rule: `action` on the call of `operation` numbered `at` (0: every call).
inline rt::cloud::FaultRule Fault(std::string operation, rt::cloud::FaultAction action = rt::cloud::FaultAction::Fail,
                                  int at = 0) {
    rt::cloud::FaultRule r;
    r.operation = std::move(operation);
    r.action = action;
    r.at = at;
    return r;
}

// The scene of one start of the game, on the protected store of `folder`.
class StartupScene {
public:
    static constexpr float kDelta = 1.0f / 60.0f;

    // `more` adds to the scene's build (after "GameManager" and its start-up components).
    using Addition = std::function<void(rt::Scene&, rt::GameObject& host)>;

    explicit StartupScene(const std::filesystem::path& folder, Addition more = {}) : prefs_(folder) {
        rt::Time::reset();
        rt::DataFolder::setPath(folder);
        rt::Scene::setCurrent(&scene);
        scene.addSystem<rt::InputSystem>(rt::InputSystem::Config{});
        rt::Localization::setDeviceLanguageOverride(std::string("en"));
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        scene.setBuilder([more = std::move(more)](rt::Scene& s) {
            rt::ui::createCanvas(s, "Canvas2", 10);
            rt::GameObject* host = s.createObject("GameManager");
            host->addComponent<MessagePopupUI>();
            host->addComponent<NimbusCloudSaveData>();
            host->addComponent<TutorialManager>();
            host->addComponent<PauseAndTouchStartUI>();
            host->addComponent<CloudUI>();
            // The item containers whose texts the keep-copy before a load captures.
            host->addComponent<InventoryManager>();
            host->addComponent<EquipmentManager>();
            host->addComponent<StorageManager>();
            if (more) more(s, *host);
        });
        scene.load();
        // A player who answers every account question with no, the frame after it is asked.
        AnswerAccountQuestions([](const AccountActionsUI&) { return false; });
    }
    // The account modal's open question is answered, as a player would, by `answer` (true:
    // confirm, false: close) before the next frame.
    void AnswerAccountQuestions(std::function<bool(const AccountActionsUI&)> answer) {
        runner.setBeforeFrameHook([answer = std::move(answer)] {
            AccountActionsUI* modal = AccountActionsUI::Instance();
            if (!modal || modal->AskedQuestion() == AccountActionsUI::Question::None) return;
            if (answer(*modal))
                modal->Confirm();
            else
                modal->Close();
        });
    }
    ~StartupScene() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
    }

    NimbusCloudSaveData& Cloud() const { return *Host()->getComponent<NimbusCloudSaveData>(); }
    PauseAndTouchStartUI& Panel() const { return *Host()->getComponent<PauseAndTouchStartUI>(); }
    MessagePopupUI& Toasts() const { return *Host()->getComponent<MessagePopupUI>(); }
    rt::GameObject* Host() const { return scene.findIncludingInactive("GameManager"); }
    bool Shown(const char* name) const {
        const rt::GameObject* w = scene.findIncludingInactive("Canvas2")->find(std::string("StartPanel/") + name);
        return w && w->activeInHierarchy();
    }

    // Frames of 1/60 s until the start-up has settled (creation done, the panel's first second
    // over, nothing of the cloud side busy), within a bound of real time; at least `minFrames`.
    bool Settle(int minFrames = 90) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        for (int frame = 0; std::chrono::steady_clock::now() < until; ++frame) {
            runner.frames(1, kDelta);
            const NimbusCloudSaveData& c = Cloud();
            const bool idle = c.CreationDone && !c.CloudStartupBusy() && Done(Cloud().StartupTask()) &&
                              Done(Cloud().GuestSignInTask()) && Done(Cloud().LoadTask()) &&
                              Done(Cloud().RetryTask()) && !c.dataSavingOrLoading;
            if (frame >= minFrames && idle) {
                runner.frames(20, kDelta);  // the panel's settle routine
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }
    void Tap() { Panel().EndFirstSceneLoadOkAndClosePanel(); }

    // What the start panel shows, in one word or two.
    std::string PanelState() const {
        const PauseAndTouchStartUI& p = Panel();
        if (!p.panelOn) return "playing";
        if (Shown(PauseAndTouchStartUI::kRetryName)) return "blocked " + p.recoveryMessageKey.value_or("?");
        if (p.possible) return "touch";
        if (Shown("GuestBt")) return "sign-in";
        if (Cloud().loadRequests > 0) return "cloud load";
        return "waiting";
    }

    rt::Scene scene;
    rt::Runner runner{scene};

private:
    static bool Done(rt::Task<>& t) { return !t.valid() || t.done(); }
    rt::SecurePrefs::Scoped prefs_;
};

// Runs `world` frame by frame (a short real pause between frames, for the service's thread)
// until `done()` or `bound` of real time has passed; whether it is done.
template <class Done>
bool RunFramesUntil(StartupScene& world, Done done, std::chrono::seconds bound = std::chrono::seconds(15)) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!done() && std::chrono::steady_clock::now() < until) {
        world.runner.frames(1, StartupScene::kDelta);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
}

}  // namespace game::cloud_startup_test
