// The start panel and start-up gate, on "GameManager" beside NimbusCloudSaveData: it holds the
// game still (time scale 0) behind "Canvas2/StartPanel" until the cloud start-up has decided
// whether the local progress may be played, then lets one tap or key start play (time scale 1,
// the panel hidden, the tutorial booted).
//
// Presentation states (no state variable: each is what one operation sets):
//   Waiting            SetPanel(true): after 1 s of real time "Loading" and "DataLoadMent", then
//                      the cloud start-up is continued and answers with one callback below
//   Sign-in choice     SignFailedResetStartButtons: the three sign-in buttons; the message line
//                      holds "StartPanelMent" but stays hidden, since a tap starts nothing
//                      until a sign-in has completed the start-up
//   Cloud load         SetLoadMent: "DataLoadMent", "Loading", the start-up cloud load
//   Recovery loading   SetSaveRecoveryLoading: built-in "recovery_loading", "Loading"
//   Recovery blocked   SetSaveRecoveryBlocked: built-in text of the key, LoginBt and SocialBt side
//                      by side, the retry button
//   Touch to start     SetTouchStartPossible: "StartPanelMent" shown, `possible`
//   Closed             SetPanel(false)
//
// Every operation that enters a state first calls CancelStartupPresentation, which adds one to
// `startupPresentationGeneration` and stops the two timed routines. A routine remembers the
// generation it started in and, after each wait, goes on only while it is unchanged and the
// component is active and enabled, so a stale routine never overwrites a newer state. All waits
// are in real time (the game is paused meanwhile). While the component is disabled the recovery
// operations still set `possible`, `panelOn` and the time scale but change no widget; enabling it
// again restores the right presentation.
//
// Widgets (direct children of "StartPanel"): "GuestBt", "LoginBt", "SocialBt", "PrivacyBt",
// "Loading", "AlphaTextAni" (the message line), "TitleImg"; built at first use:
// "RecoveryRetryBt" and "RecoveryMessageBackdrop". BuildStartPanel makes the panel for a scene
// that lacks it: the three sign-in buttons share a row whose width follows the screen's, with a
// margin to each edge and between them, so that none reaches an edge at any aspect ratio. Every
// state but Sign-in choice (and Signing in after it) shows the message line; the touch prompt is
// therefore seen only once play can start.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace rt {
class Button;
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
class Text;
}  // namespace rt

namespace game {

class NimbusCloudSaveData;

class PauseAndTouchStartUI : public rt::Component, public rt::SingleInstance<PauseAndTouchStartUI> {
public:
    static constexpr const char* kCanvasName = "Canvas2";
    static constexpr const char* kPanelName = "StartPanel";
    static constexpr const char* kMessageName = "AlphaTextAni";
    static constexpr const char* kRetryName = "RecoveryRetryBt";
    static constexpr const char* kBackdropName = "RecoveryMessageBackdrop";
    static constexpr float kWaitSeconds = 1.0f;        // Waiting: before "DataLoadMent"
    static constexpr float kBusyPollSeconds = 0.1f;    // Waiting and ready: polls of the cloud side
    static constexpr float kReadySettleSeconds = 0.2f; // ready: before its first check

    // The scene's start panel controller, or nullptr.
    static PauseAndTouchStartUI* Instance() { return instance(); }
    // The start panel holds the game: while true the input router spends the frame's keys on it.
    static bool HoldsGame() {
        const PauseAndTouchStartUI* ui = instance();
        return ui && ui->panelOn;
    }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onLanguageChanged() override;

    // On: show and hold (Waiting). Off: start play; refused unless `possible`, the cloud
    // component exists and its CanEnterGameplay.
    void SetPanel(bool on);
    // A tap on the panel: SetPanel(false) when allowed, otherwise nothing.
    void EndFirstSceneLoadOkAndClosePanel();
    // Escape, the attack key, or the pad's attack or cancel button was pressed this frame (what
    // starts play while the panel holds the game).
    static bool StartKeyPressed();

    // Callbacks of the cloud start-up.
    void SetTouchStartPossible();
    void SetLoadMent();
    void SetSaveRecoveryLoading();
    // `reason` describes the caller for the log; the panel shows the built-in text `messageKey`.
    void SetSaveRecoveryBlocked(std::string_view reason, std::string_view messageKey);
    void SignFailedResetStartButtons();
    // The local-save gate: true when damaged local data moved the panel into a recovery state.
    bool CheckAndBlockIfSaveDamaged();

    // The buttons.
    void ClickStartGuestID();
    void ClickStartNimbusID();
    void ClickStartSocial();
    // Opens the privacy-policy page (the setting rt::Settings::privacyPolicyUrl) in the browser.
    void ClickPrivacyButton();

    bool IsPossible() const { return possible; }
    // After a cloud load: waits until play may begin, then shows the touch-to-start message.
    void LoadOkSetting();

    bool panelOn = false;   // the panel holds the game; false once play has started
    bool possible = false;  // a tap may start play now
    int startupPresentationGeneration = 0;
    std::optional<std::string> recoveryMessageKey;  // set only in the recovery states

private:
    void ResumeStartupPresentation();
    void CancelStartupPresentation();
    void HideRecoveryControls();
    void ShowRecoveryMessage(rt::GameObject& startPanel);
    void SetRecoveryLoginLayout(rt::GameObject& panel, bool recovery);
    void RefreshLoginLabels();
    void RefreshRuntimeLocale();
    void EnsureRetryButton(rt::GameObject& panel);

    rt::Routine PossibleDelayRoutine();
    rt::Routine LoadEndRoutine();
    rt::Routine OneFrameLaterSetting();
    bool Current(int generation) const;

    rt::GameObject* Panel() const;
    rt::GameObject* Child(std::string_view name) const;
    void SetChildActive(std::string_view name, bool on) const;
    void SetSignInButtons(bool on) const;
    // Writes the message line; `shown` false keeps it hidden (the touch prompt before play can
    // start).
    void ShowMessage(const std::string& text, bool shown = true);
    static void SetLabel(rt::GameObject* button, const std::string& text);

    struct SavedRect {
        rt::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };

    rt::Ref<NimbusCloudSaveData> nimbusCloudSaveData;
    rt::Ref<rt::Text> tx;
    rt::Ref<rt::GameObject> recoveryRetry;
    rt::Ref<rt::GameObject> recoveryBackdrop;
    std::map<rt::LocalizedText*, bool> loginLocalizers;  // keyed by address; bindings live as long as the panel
    std::map<rt::RectTransform*, SavedRect> loginLayouts;
};

// Builds "StartPanel" under `canvas2` (laid out for the 1920 x 1080 reference of a phone held
// sideways): the title at the top, the message line and the sign-in buttons in the lower half,
// the busy indicator and the privacy button in the corners; a tap anywhere on it calls
// EndFirstSceneLoadOkAndClosePanel of the PauseAndTouchStartUI on "GameManager". Returns it.
rt::GameObject* BuildStartPanel(rt::GameObject& canvas2);

}  // namespace game
