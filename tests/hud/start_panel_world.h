// A scene with the start gate alone: "Canvas2" and "GameManager" with a recording cloud side,
// the tutorial and the start panel (which builds "StartPanel" itself), on the input layer's
// headless world; a reload builds it again.
#pragma once

#include <string>
#include <vector>

#include "hud/localization_manager.h"
#include "hud/pause_and_touch_start_ui.h"
#include "hud/runtime_ui_text.h"
#include "input/input_test_world.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/text/localization.h"
#include "platform/ui/ui.h"
#include "save/nimbus_cloud_save_data.h"
#include "tutorial/tutorial_manager.h"

namespace game::test {

// The cloud side, recording what the panel asks of it; it answers only when told to.
class ScriptedCloud : public NimbusCloudSaveData {
public:
    void ContinueCloudStartup() override {
        calls.push_back("ContinueCloudStartup");
        if (answerAtOnce) NimbusCloudSaveData::ContinueCloudStartup();
    }
    void LoadDatas() override { calls.push_back("LoadDatas type " + std::to_string(loadType)); }
    void RetryCloudLoadRecovery() override { calls.push_back("RetryCloudLoadRecovery"); }
    void SignInAnonymousButton() override { calls.push_back("SignInAnonymousButton"); }
    void SignInNimbusButton() override { calls.push_back("SignInNimbusButton"); }
    void SignInPlayGamesButton() override { calls.push_back("SignInPlayGamesButton"); }

    std::vector<std::string> calls;
    bool answerAtOnce = false;  // continue as the offline start-up does, within the call
};

// GameManager with the cloud side, the tutorial and the panel (which builds "StartPanel" under
// "Canvas2" itself), in a scene that a reload builds again.
class StartWorld : public InputWorld {
public:
    StartWorld() {
        rt::Localization::setDeviceLanguageOverride(std::string("en"));
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        scene.setBuilder([](rt::Scene& s) {
            rt::ui::createCanvas(s, "Canvas2", 10);
            rt::GameObject* host = s.createObject("GameManager");
            host->addComponent<ScriptedCloud>();
            host->addComponent<TutorialManager>();
            host->addComponent<PauseAndTouchStartUI>();
        });
        scene.load();
    }

    ScriptedCloud& Cloud() const { return *scene.findIncludingInactive("GameManager")->getComponent<ScriptedCloud>(); }
    PauseAndTouchStartUI& Panel() const {
        return *scene.findIncludingInactive("GameManager")->getComponent<PauseAndTouchStartUI>();
    }
    rt::GameObject* Widget(const char* name) const {
        return scene.findIncludingInactive("Canvas2")->find(std::string("StartPanel/") + name);
    }
    bool PanelShown() const { return scene.findIncludingInactive("Canvas2")->find("StartPanel")->activeInHierarchy(); }
    bool Shown(const char* name) const {
        const rt::GameObject* w = Widget(name);
        return w && w->activeInHierarchy();
    }

    // The message line by the key of its text ("" when empty, the text itself when unknown).
    std::string Message() const {
        const std::string& text = Widget(PauseAndTouchStartUI::kMessageName)->getComponent<rt::Text>()->text();
        if (text.empty()) return "";
        for (const char* key : {"DataLoadMent", "StartPanelMent"})
            if (text == LocalizationManager::GetLocalizedString("Settings", key)) return key;
        for (const char* key : {"recovery_loading", "recovery_blocked", "cloud_original_account", "cloud_empty_account"})
            if (text == RuntimeUiText::Get(key)) return key;
        return text;
    }

    // Everything a state sets, in one line.
    std::string State() const {
        const PauseAndTouchStartUI& p = Panel();
        std::string buttons;
        buttons += Shown("GuestBt") ? 'G' : '-';
        buttons += Shown("LoginBt") ? 'L' : '-';
        buttons += Shown("SocialBt") ? 'S' : '-';
        // Built by appends: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string at -O3.
        // The message line in brackets while it is shown, in parentheses while it is hidden.
        const bool shown = Widget(PauseAndTouchStartUI::kMessageName)->activeSelf();
        std::string out = shown ? "[" : "(";
        out += Message();
        out += shown ? "] loading " : ") loading ";
        out += Shown("Loading") ? "1" : "0";
        out += " buttons ";
        out += buttons;
        out += " retry ";
        out += Shown("RecoveryRetryBt") ? "1" : "0";
        out += " possible ";
        out += p.possible ? "1" : "0";
        out += " panel ";
        out += PanelShown() ? "1" : "0";
        out += " scale ";
        out += std::to_string(static_cast<int>(rt::Time::timeScale()));
        out += " asked ";
        out += std::to_string(Cloud().calls.size());
        return out;
    }
};

}  // namespace game::test
