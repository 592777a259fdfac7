/*
 * Runs the start panel: it holds the game at time scale 0 until the cloud start-up allows play,
 * then closes the panel and boots the tutorial. SetPanel(true) starts a wait that hands over to
 * ContinueCloudStartup; LoadOkSetting or SetTouchStartPossible later opens the way, and a tap on
 * the panel ends in SetPanel(false). Damaged or unavailable saves lead to the recovery layout
 * instead, with its own message, sign-in buttons and retry. The shared state is `possible` (a tap
 * may start play), `panelOn`, recoveryMessageKey (set while in recovery) and a generation number
 * that makes outdated routines quit.
 */
#include "hud/pause_and_touch_start_ui.h"

#include <array>
#include <utility>
#include <vector>

#include "hud/localization_manager.h"
#include "hud/runtime_ui_text.h"
#include "input/nav_input.h"
#include "input/start_panel_navigation.h"
#include "platform/core/animator.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/settings.h"
#include "platform/render/art/art.h"
#include "platform/ui/ui.h"
#include "save/account_actions_ui.h"
#include "save/cloud_load_recovery.h"
#include "save/nimbus_cloud_save_data.h"
#include "tutorial/tutorial_manager.h"

namespace game {

namespace {

constexpr const char* kGuest = "GuestBt";
constexpr const char* kLogin = "LoginBt";
constexpr const char* kSocial = "SocialBt";
constexpr const char* kPrivacy = "PrivacyBt";
constexpr const char* kLoading = "Loading";
constexpr const char* kTitle = "TitleImg";
constexpr const char* kLabel = "Text";

// Given only to a panel whose Image has no sprite, so existing artwork keeps its colour.
constexpr rt::Color kRecoveryPanelColour{0.08f, 0.065f, 0.12f, 1.0f};
constexpr rt::Color kBackdropColour{0.035f, 0.025f, 0.05f, 0.8f};
constexpr rt::Vec2 kCentre{0.5f, 0.5f};

std::string Table(std::string_view table, std::string_view key) { return LocalizationManager::GetLocalizedString(table, key); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and lifecycle

void PauseAndTouchStartUI::awake() {
    claimInstance(this, false);
    rt::GameObject* panel = Panel();
    // An existing panel is used as it is; one is built only when the canvas is there without it.
    // With no canvas, tx stays empty and ResumeStartupPresentation does nothing.
    if (!panel)
        if (rt::GameObject* canvas = scene().findIncludingInactive(kCanvasName)) panel = BuildStartPanel(*canvas);
    if (rt::GameObject* message = panel ? panel->find(kMessageName) : nullptr) tx = message->getComponent<rt::Text>();
    nimbusCloudSaveData = getComponent<NimbusCloudSaveData>();
    // Comes after the panel, message and cloud component have been looked up, as SetPanel and the
    // routine it starts work on them.
    SetPanel(true);
    gameObject().getOrAddComponent<StartPanelNavigation>();
}

void PauseAndTouchStartUI::start() { startRoutine("OneFrameLaterSetting", OneFrameLaterSetting()); }

// Restarts whatever onDisable cancelled. The resume cancels before it starts anything, so a wait
// already begun by awake is replaced, not doubled.
void PauseAndTouchStartUI::onEnable() { ResumeStartupPresentation(); }

void PauseAndTouchStartUI::onDisable() { CancelStartupPresentation(); }

void PauseAndTouchStartUI::onLanguageChanged() { RefreshRuntimeLocale(); }

rt::Routine PauseAndTouchStartUI::OneFrameLaterSetting() {
    co_await rt::NextFrame{};
    SetLabel(Child(kSocial), Table("CloudTable", "StartPlayGameLogin"));
}

// ---------------------------------------------------------------------------------------------
// Entering and leaving play

void PauseAndTouchStartUI::SetPanel(bool on) {
    if (on) {
        panelOn = true;
        SetSignInButtons(false);
        // Game time stands still from here on, which is why the routines below wait in real time.
        rt::Time::setTimeScale(0.0f);
        possible = false;
        // Must come before the routine starts: the routine remembers the generation it starts in,
        // and a later cancel would make it quit.
        CancelStartupPresentation();
        // While the component is disabled no routine is started; onEnable does that later, since
        // `possible` is false by then.
        if (isActiveAndEnabled()) startRoutine("PossibleDelayRoutine", PossibleDelayRoutine());
        if (rt::GameObject* panel = Panel()) panel->setActive(true);
        return;
    }
    const NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    // A request to leave is refused without a trace unless both the panel and the cloud component
    // agree: panel, time scale and `panelOn` stay as they are.
    if (!possible || !cloud || !cloud->CanEnterGameplay()) return;
    panelOn = false;
    rt::Time::setTimeScale(1.0f);
    if (rt::GameObject* panel = Panel()) panel->setActive(false);
    rt::Log::info("[Tut] SetPanel(false) success → Boot()");
    // Boot runs last, with time moving again and the panel hidden.
    if (TutorialManager* tutorial = TutorialManager::instance()) tutorial->Boot();
}

// The panel's own click action, so a tap anywhere on it that no button takes arrives here. Before
// the start-up is done it has no effect.
void PauseAndTouchStartUI::EndFirstSceneLoadOkAndClosePanel() {
    const NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    if (possible && cloud && cloud->CanEnterGameplay()) SetPanel(false);
}

bool PauseAndTouchStartUI::StartKeyPressed() { return NavInput::ConfirmPressed() || NavInput::CancelPressed(); }

// ---------------------------------------------------------------------------------------------
// The generation counter and the timed routines

void PauseAndTouchStartUI::CancelStartupPresentation() {
    // Stopping by name is backed by the number: a routine that began in generation 4 finds 5 after
    // its next wait, Current(4) is false, and it returns without touching the panel.
    ++startupPresentationGeneration;
    stopRoutine("PossibleDelayRoutine");
    stopRoutine("LoadEndRoutine");
}

bool PauseAndTouchStartUI::Current(int generation) const {
    // A disabled component counts as outdated too, even with an unchanged number.
    return generation == startupPresentationGeneration && isActiveAndEnabled();
}

void PauseAndTouchStartUI::ResumeStartupPresentation() {
    NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    // Without the message text or the cloud component there is nothing to present.
    if (!isActiveAndEnabled() || !cloud || !tx) return;
    if (!panelOn && possible) return;  // play has started
    CancelStartupPresentation();
    // Entry is already allowed, so the wait for the start-up is skipped and only the short
    // settling before the tap prompt is run.
    if (cloud->CanEnterGameplay()) {
        LoadOkSetting();
        return;
    }
    // Recovery is shown only when the start-up asks for attention and nothing is still working on
    // it. In every other case the wait begins again from its start.
    if (!cloud->CloudStartupNeedsAttention || cloud->CloudStartupBusy() || cloud->dataSavingOrLoading ||
        CloudLoadRecovery::Loading) {
        startRoutine("PossibleDelayRoutine", PossibleDelayRoutine());
        return;
    }
    // Keeps the message that was up before the interruption. value_or returns a copy, which
    // matters: SetSaveRecoveryBlocked assigns recoveryMessageKey while it still reads the view
    // passed in, so a view into the member itself could dangle.
    SetSaveRecoveryBlocked("Resumed while the start-up needs attention",
                           recoveryMessageKey.value_or("cloud_original_account"));
}

rt::Routine PauseAndTouchStartUI::PossibleDelayRoutine() {
    // Taken before the first wait and compared after each one, so a cancel during any wait ends
    // the routine before it changes anything.
    const int generation = startupPresentationGeneration;
    co_await rt::WaitForSecondsRealtime(kWaitSeconds);
    if (!Current(generation)) co_return;
    SetChildActive(kLoading, true);
    ShowMessage(Table("Settings", "DataLoadMent"));
    const auto busy = [this] {
        const NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
        // A missing cloud component counts as busy: the loop goes on polling until one exists or
        // the generation changes.
        return !cloud || !cloud->CreationDone || cloud->CloudStartupBusy() || cloud->dataSavingOrLoading ||
               CloudLoadRecovery::Loading || NimbusCloudSaveData::AccountTransitionBusy;
    };
    while (busy()) {
        co_await rt::WaitForSecondsRealtime(kBusyPollSeconds);
        if (!Current(generation)) co_return;
    }
    // Called once nothing is busy. The routine does not set `possible` itself; that is left to
    // LoadEndRoutine and SetTouchStartPossible.
    if (NimbusCloudSaveData* cloud = nimbusCloudSaveData.get()) cloud->ContinueCloudStartup();
}

void PauseAndTouchStartUI::LoadOkSetting() {
    CancelStartupPresentation();
    // Play stays barred until LoadEndRoutine has finished; if the start-up is not ready, no
    // routine is started at all.
    possible = false;
    const NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    if (isActiveAndEnabled() && cloud && cloud->CloudStartupReady()) {
        // Clears recovery before the routine starts, so the prompt it shows later is not laid out
        // among the recovery buttons.
        HideRecoveryControls();
        startRoutine("LoadEndRoutine", LoadEndRoutine());
    }
}

rt::Routine PauseAndTouchStartUI::LoadEndRoutine() {
    // LoadOkSetting cancels just before starting this routine, so the number read here is the
    // fresh one.
    const int generation = startupPresentationGeneration;
    co_await rt::WaitForSecondsRealtime(kReadySettleSeconds);
    const auto waiting = [this] {
        const NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
        // Waits only in the state between ready and enterable. A call for attention, lost
        // readiness or a missing cloud component ends the wait, and the check below then returns
        // without opening play.
        return cloud && cloud->CloudStartupReady() && !cloud->CanEnterGameplay() && !cloud->CloudStartupNeedsAttention;
    };
    while (Current(generation) && waiting()) co_await rt::WaitForSecondsRealtime(kBusyPollSeconds);
    const NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    // The order matters: the damage check comes last because it acts as well as tests. On damage
    // it switches the panel to recovery and cancels this generation, so the routine must return at
    // once.
    if (!Current(generation) || !cloud || !cloud->CanEnterGameplay() || CheckAndBlockIfSaveDamaged()) co_return;
    SetChildActive(kLoading, false);
    if (rt::Text* text = tx.get()) {
        // Switched off and on so that the message object goes through a fresh activation before it
        // shows the prompt.
        text->gameObject().setActive(false);
        text->gameObject().setActive(true);
    }
    ShowMessage(Table("Settings", "StartPanelMent"));
    // Set last, so a tap is accepted only once the prompt is in place.
    possible = true;
}

// ---------------------------------------------------------------------------------------------
// The cloud start-up's callbacks

void PauseAndTouchStartUI::SetTouchStartPossible() {
    // Does at once what LoadEndRoutine does after its waits. It asks only for CloudStartupReady;
    // CanEnterGameplay is still tested when the player taps.
    CancelStartupPresentation();
    const NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    if (!isActiveAndEnabled() || !cloud || !cloud->CloudStartupReady()) {
        possible = false;
        return;
    }
    // Must precede the damage check: that check may build the recovery layout, which this call
    // would take down again.
    HideRecoveryControls();
    SetSignInButtons(false);
    // On damage the recovery calls have already set `possible` to false, so returning is enough.
    if (CheckAndBlockIfSaveDamaged()) return;
    ShowMessage(Table("Settings", "StartPanelMent"));
    possible = true;
    SetChildActive(kLoading, false);
}

bool PauseAndTouchStartUI::CheckAndBlockIfSaveDamaged() {
    NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    std::string reason;
    // Without a cloud component there is nothing to recover with, so the save is not checked and
    // the caller goes on as if it were intact.
    if (!cloud || !NimbusCloudSaveData::HasLocalSaveIntegrityIssue(reason)) return false;
    rt::Log::warning("[StartPanel] Local save data are damaged: " + reason);
    // Readiness is withdrawn before recovery is tried, so the start-up does not count as done
    // while the local save is damaged.
    cloud->InvalidateCloudStartupReadiness();
    // True means a recovery from the cloud is under way and the player waits; otherwise the panel
    // offers sign-in and retry. Either way the caller gets true and must not open play.
    if (cloud->TryStartLocalSaveRecoveryFromCloud())
        SetSaveRecoveryLoading();
    else
        SetSaveRecoveryBlocked("Local save data are damaged", "recovery_blocked");
    return true;
}

void PauseAndTouchStartUI::SetLoadMent() {
    NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    if (cloud) cloud->InvalidateCloudStartupReadiness();
    CancelStartupPresentation();
    // The state is reset ahead of the active check, so play is barred even when the component is
    // disabled and no load begins.
    possible = false;
    if (!isActiveAndEnabled()) return;
    SetChildActive(kRetryName, false);
    SetSignInButtons(false);
    ShowMessage(Table("Settings", "DataLoadMent"));
    SetChildActive(kLoading, true);
    if (cloud) {
        // Set ahead of LoadDatas, which is the last step, after the panel already shows its
        // loading state.
        cloud->loadType = 1;
        cloud->LoadDatas();
    }
}

void PauseAndTouchStartUI::SetSaveRecoveryLoading() {
    if (NimbusCloudSaveData* cloud = nimbusCloudSaveData.get()) cloud->InvalidateCloudStartupReadiness();
    CancelStartupPresentation();
    // Stored even when the panel cannot be drawn now, since RefreshRuntimeLocale translates the
    // message from this key and ResumeStartupPresentation reuses it.
    recoveryMessageKey = "recovery_loading";
    SetChildActive(kRetryName, false);
    possible = false;
    // Together with the zero time scale this brings a running game back to the start panel.
    // ResumeStartupPresentation then no longer takes play as started.
    panelOn = true;
    rt::Time::setTimeScale(0.0f);
    if (!isActiveAndEnabled()) return;
    rt::GameObject* panel = Panel();
    if (!panel) return;
    panel->setActive(true);
    // No sign-in is offered while the recovery load runs; the retry button was hidden above for
    // the same time.
    SetSignInButtons(false);
    SetChildActive(kLoading, true);
    ShowRecoveryMessage(*panel);
    ShowMessage(RuntimeUiText::Get("recovery_loading"));
}

void PauseAndTouchStartUI::SetSaveRecoveryBlocked(std::string_view reason, std::string_view messageKey) {
    if (NimbusCloudSaveData* cloud = nimbusCloudSaveData.get()) cloud->InvalidateCloudStartupReadiness();
    CancelStartupPresentation();
    recoveryMessageKey = std::string(messageKey);
    possible = false;
    panelOn = true;
    rt::Time::setTimeScale(0.0f);
    // The reason goes to the log only; the player sees the text of messageKey.
    rt::Log::info("[StartPanel] Recovery blocked (" + std::string(reason) + "): " + std::string(messageKey));
    if (!isActiveAndEnabled()) return;
    rt::GameObject* panel = Panel();
    if (!panel) return;
    panel->setActive(true);
    // Recovery offers the two account sign-ins but no guest start.
    SetChildActive(kGuest, false);
    SetChildActive(kLogin, true);
    SetChildActive(kSocial, true);
    // Comes before the labels are written, because it switches off the buttons' LocalizedText
    // bindings, which could otherwise put their own text back.
    SetRecoveryLoginLayout(*panel, true);
    RefreshLoginLabels();
    SetChildActive(kLoading, false);
    ShowRecoveryMessage(*panel);
    ShowMessage(RuntimeUiText::Get(messageKey));
    EnsureRetryButton(*panel);
    // Still empty when the panel has no login button to copy; recovery is then shown without a
    // retry. The label is written on every call because the copy's own bindings are switched off.
    if (rt::GameObject* retry = recoveryRetry.get()) {
        SetLabel(retry, AccountActionText::Get("retry"));
        retry->setActive(true);
    }
}

void PauseAndTouchStartUI::SignFailedResetStartButtons() {
    const NimbusCloudSaveData* cloud = nimbusCloudSaveData.get();
    // While a load or the start-up is still working, the panel is left as it is.
    if (cloud && (cloud->CloudStartupBusy() || cloud->dataSavingOrLoading)) return;
    if (CloudLoadRecovery::Loading) return;
    // A pending recovery must not fall back to the normal buttons, among them the guest start, so
    // the recovery layout is shown again with its last message.
    if (CloudLoadRecovery::Pending() || (cloud && cloud->CloudStartupNeedsAttention)) {
        SetSaveRecoveryBlocked("Cloud account is unavailable", recoveryMessageKey.value_or("cloud_original_account"));
        return;
    }
    CancelStartupPresentation();
    HideRecoveryControls();
    SetSignInButtons(true);
    // The text is set but kept hidden, as the sign-in buttons are what the player should use now.
    ShowMessage(Table("Settings", "StartPanelMent"), false);
    SetChildActive(kLoading, false);
}

// ---------------------------------------------------------------------------------------------
// The buttons

void PauseAndTouchStartUI::ClickStartGuestID() {
    // Hidden before the sign-in begins, so a second press cannot start another;
    // SignFailedResetStartButtons brings the buttons back.
    SetSignInButtons(false);
    SetChildActive(kLoading, true);
    if (NimbusCloudSaveData* cloud = nimbusCloudSaveData.get()) cloud->SignInAnonymousButton();
}

void PauseAndTouchStartUI::ClickStartNimbusID() {
    // Ends only the start-up wait, so it cannot call ContinueCloudStartup in the middle of the
    // sign-in. The generation number is left alone.
    stopRoutine("PossibleDelayRoutine");
    SetChildActive(kRetryName, false);
    SetSignInButtons(false);
    SetChildActive(kLoading, true);
    if (NimbusCloudSaveData* cloud = nimbusCloudSaveData.get()) cloud->SignInNimbusButton();
}

void PauseAndTouchStartUI::ClickStartSocial() {
    // Stopped for the same reason as in ClickStartNimbusID.
    stopRoutine("PossibleDelayRoutine");
    SetChildActive(kRetryName, false);
    SetSignInButtons(false);
    SetChildActive(kLoading, true);
    if (NimbusCloudSaveData* cloud = nimbusCloudSaveData.get()) cloud->SignInPlayGamesButton();
}

void PauseAndTouchStartUI::ClickPrivacyButton() { rt::Application::openUrl(rt::Settings::privacyPolicyUrl()); }

// ---------------------------------------------------------------------------------------------
// The recovery layout

void PauseAndTouchStartUI::EnsureRetryButton(rt::GameObject& panel) {
    // The copy is made once and kept. If there was no login button to copy, the next blocked
    // recovery tries again.
    if (recoveryRetry) return;
    rt::GameObject* login = Child(kLogin);
    if (!login) return;
    rt::GameObject* retry = scene().clone(*login, &panel);
    // The new name keeps lookups of the login button and of the retry button apart.
    retry->setName(kRetryName);
    // The cursor's highlight frame may sit on the button copied; the copy must not carry one.
    if (rt::GameObject* frame = retry->find(StartPanelNavigation::kCursorName)) scene().destroyImmediate(frame);
    // A copied binding would write the sign-in text over the retry label.
    for (rt::LocalizedText* binding : retry->getComponentsInChildren<rt::LocalizedText>(true)) binding->setEnabled(false);
    if (rt::Button* button = retry->getComponent<rt::Button>()) {
        // Drops any listener that came along with the login button, so a click only retries.
        button->onClick().removeAllListeners();
        // Holds a Ref instead of a bare `this` and tests it on each click, so the button may
        // outlive the controller.
        button->onClick().addListener([self = rt::Ref<PauseAndTouchStartUI>(this)] {
            if (PauseAndTouchStartUI* panelUi = self.get())
                if (NimbusCloudSaveData* cloud = panelUi->nimbusCloudSaveData.get()) cloud->RetryCloudLoadRecovery();
        });
    }
    // Fits between its neighbours: centred 305 below the middle and 105 high, it spans 252.5 to
    // 357.5 below. The message band ends at 240 and the sign-in row starts at 377.5.
    rt::ui::place(retry, kCentre, kCentre, kCentre, {0.0f, -305.0f}, {640.0f, 105.0f});
    recoveryRetry = retry;
}

void PauseAndTouchStartUI::ShowRecoveryMessage(rt::GameObject& startPanel) {
    // An animator still running could overwrite the colours and positions set here.
    if (rt::Animator* animator = startPanel.getComponent<rt::Animator>()) animator->setEnabled(false);
    if (rt::Image* image = startPanel.getComponent<rt::Image>(); image && !image->hasSprite())
        image->setColor(kRecoveryPanelColour);
    if (rt::GameObject* title = Child(kTitle)) {
        const rt::Image* art = title->getComponent<rt::Image>();
        // A title without artwork would be an empty image, so it is hidden; one with a sprite
        // stays.
        if (!art || !art->hasSprite()) title->setActive(false);
    }
    rt::Text* text = tx.get();
    if (text) {
        text->gameObject().setActive(true);
        text->gameObject().setAsLastSibling();
        if (rt::Animator* animator = text->getComponent<rt::Animator>()) animator->setEnabled(false);
    }
    // Created on first use and shown again later; HideRecoveryControls only deactivates it.
    if (!recoveryBackdrop) {
        rt::GameObject* band = rt::ui::createObject(startPanel, kBackdropName);
        rt::ui::place(band, kCentre, kCentre, kCentre, {0.0f, -140.0f}, {1160.0f, 200.0f});
        rt::ui::plate(*band, kBackdropColour, false);
        recoveryBackdrop = band;
    }
    recoveryBackdrop->setActive(true);
    // The band goes last and then the text after it, so the message ends up in front of the band.
    // The reverse order would cover the text.
    recoveryBackdrop->setAsLastSibling();
    if (!text) return;
    text->gameObject().setAsLastSibling();
    text->setColor(rt::Color::white());
    // Same centre as the band but 60 narrower and 20 lower, which leaves a border of 30 at the
    // sides and 10 above and below.
    rt::ui::place(&text->gameObject(), kCentre, kCentre, kCentre, {0.0f, -140.0f}, {1100.0f, 180.0f});
    text->setAutoSize(true);
    text->setAutoSizeRange(22.0f, 38.0f);
    text->setAlignment(rt::Alignment::MiddleCenter);
}

void PauseAndTouchStartUI::SetRecoveryLoginLayout(rt::GameObject& panel, bool recovery) {
    static constexpr std::array<const char*, 2> kButtons{kLogin, kSocial};
    // At 650 wide and 340 off centre, the buttons span -665 to -15 and 15 to 665, leaving a gap of
    // 30.
    static constexpr std::array<rt::Vec2, 2> kPositions{rt::Vec2{-340.0f, -430.0f}, rt::Vec2{340.0f, -430.0f}};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        rt::GameObject* button = panel.find(kButtons[i]);
        if (!button) continue;
        for (rt::LocalizedText* binding : button->getComponentsInChildren<rt::LocalizedText>(true)) {
            // try_emplace stores a binding's state only the first time it is seen. A second
            // recovery pass finds the binding already off, but the stored value is still the
            // original one and is what gets restored.
            const auto seen = loginLocalizers.try_emplace(binding, binding->enabled()).first;
            binding->setEnabled(recovery ? false : seen->second);
        }
        rt::RectTransform* rect = rt::rectOf(*button);
        if (!rect) continue;
        // Recorded by the same rule: the first call, with either value of `recovery`, sees the
        // button before it has been moved here, and later calls read that record.
        const SavedRect& initial =
            loginLayouts
                .try_emplace(rect, SavedRect{rect->anchorMin(), rect->anchorMax(), rect->pivot(),
                                             rect->anchoredPosition(), rect->sizeDelta()})
                .first->second;
        if (recovery) {
            rt::ui::place(button, kCentre, kCentre, kCentre, kPositions[i], {650.0f, 105.0f});
        } else {
            rt::ui::place(button, initial.anchorMin, initial.anchorMax, initial.pivot, initial.anchoredPosition,
                          initial.sizeDelta);
        }
    }
}

void PauseAndTouchStartUI::RefreshLoginLabels() {
    // The message key doubles as the sign of recovery mode. Outside it only the social label is
    // written; the login label is left to its LocalizedText, switched back on by
    // SetRecoveryLoginLayout.
    if (recoveryMessageKey) {
        SetLabel(Child(kLogin), RuntimeUiText::Format("cloud_sign_in_with", "Nimbus"));
        SetLabel(Child(kSocial), RuntimeUiText::Format("cloud_sign_in_with", "Google Play"));
    } else {
        SetLabel(Child(kSocial), Table("CloudTable", "StartPlayGameLogin"));
    }
}

void PauseAndTouchStartUI::HideRecoveryControls() {
    // Reset first, because RefreshLoginLabels at the end chooses the labels by it.
    recoveryMessageKey.reset();
    SetChildActive(kRetryName, false);
    if (rt::GameObject* panel = Panel()) SetRecoveryLoginLayout(*panel, false);
    if (rt::GameObject* band = recoveryBackdrop.get()) band->setActive(false);
    RefreshLoginLabels();
}

void PauseAndTouchStartUI::RefreshRuntimeLocale() {
    // In recovery the text is fetched afresh by its key; otherwise no key is known and Relocalize
    // works from the text now on display.
    if (rt::Text* text = tx.get())
        text->setText(recoveryMessageKey ? RuntimeUiText::Get(*recoveryMessageKey) : RuntimeUiText::Relocalize(text->text()));
    if (rt::GameObject* retry = recoveryRetry.get()) SetLabel(retry, AccountActionText::Get("retry"));
    RefreshLoginLabels();
}

// ---------------------------------------------------------------------------------------------
// Widgets

rt::GameObject* PauseAndTouchStartUI::Panel() const {
    // Looked up on each call instead of cached, so a panel built or removed in the meantime is
    // noticed. Callers must expect null.
    rt::GameObject* canvas = scene().findIncludingInactive(kCanvasName);
    return canvas ? canvas->find(kPanelName) : nullptr;
}

rt::GameObject* PauseAndTouchStartUI::Child(std::string_view name) const {
    rt::GameObject* panel = Panel();
    return panel ? panel->find(name) : nullptr;
}

void PauseAndTouchStartUI::SetChildActive(std::string_view name, bool on) const {
    // A missing child is ignored, so the retry button can be hidden before EnsureRetryButton has
    // made it.
    if (rt::GameObject* child = Child(name)) child->setActive(on);
}

void PauseAndTouchStartUI::SetSignInButtons(bool on) const {
    SetChildActive(kGuest, on);
    SetChildActive(kLogin, on);
    SetChildActive(kSocial, on);
}

void PauseAndTouchStartUI::ShowMessage(const std::string& text, bool shown) {
    rt::Text* label = tx.get();
    if (!label) return;
    label->setText(text);
    label->gameObject().setActive(shown);
}

void PauseAndTouchStartUI::SetLabel(rt::GameObject* button, const std::string& text) {
    // Accepts a null button, so callers can pass the result of Child directly.
    rt::GameObject* label = button ? button->find(kLabel) : nullptr;
    if (rt::Text* t = label ? label->getComponent<rt::Text>() : nullptr) t->setText(text);
}

// ---------------------------------------------------------------------------------------------
// The panel built in code

namespace {

// A button between the anchors `anchorMin` and `anchorMax` (a fraction of the panel each), with its
// label fitted into it (shrunk down to 60 % of `fontSize` where a language's text is long).
rt::GameObject* MakeButton(rt::GameObject& panel, const char* name, rt::Vec2 anchorMin, rt::Vec2 anchorMax,
                           rt::Vec2 pivot, rt::Vec2 position, rt::Vec2 size, const char* table, const char* key,
                           float fontSize) {
    rt::GameObject* bt = rt::ui::createObject(panel, name);
    rt::ui::place(bt, anchorMin, anchorMax, pivot, position, size);
    rt::ui::plate(*bt, rt::Color::rgb8(58, 62, 96), true);
    bt->addComponent<rt::Button>();
    rt::GameObject* label = rt::ui::createObject(*bt, kLabel);
    rt::ui::place(label, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::Text* text = label->addComponent<rt::Text>();
    text->setFontSize(fontSize);
    text->setAutoSize(true);
    // For example 38 may shrink to 22.8, and the 30 of the privacy button to 18.
    text->setAutoSizeRange(fontSize * 0.6f, fontSize);
    text->setWrap(false);
    text->setAlignment(rt::Alignment::MiddleCenter);
    text->setColor(rt::Color::white());
    // The label must not catch the pointer in place of the button it covers.
    text->setRaycastTarget(false);
    rt::RectTransform* inner = rt::rectOf(*label);
    // Insets of 16 on each side: on a button 340 wide the text gets 308.
    inner->setOffsetMin({16.0f, 0.0f});
    inner->setOffsetMax({-16.0f, 0.0f});
    label->addComponent<rt::LocalizedText>()->setEntry(table, key);
    return bt;
}

// The action of a button: the panel controller's method, found when clicked.
template <void (PauseAndTouchStartUI::*Action)()>
void OnClick(rt::GameObject& bt) {
    // The object must already have a Button, as the result is used unchecked. The controller is
    // looked up at the click, so the panel can be built without one, and a click that finds none
    // does nothing.
    bt.getComponent<rt::Button>()->onClick().addListener([&scene = bt.scene()] {
        if (auto* ui = rt::findComponent<PauseAndTouchStartUI>(scene, "GameManager")) (ui->*Action)();
    });
}

}  // namespace

rt::GameObject* BuildStartPanel(rt::GameObject& canvas2) {
    rt::GameObject* panel = rt::ui::createObject(canvas2, PauseAndTouchStartUI::kPanelName);
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*panel, rt::Color::rgb8(16, 18, 34), true);
    // Added before OnClick, which needs it; this makes the whole panel the tap area for starting
    // play.
    panel->addComponent<rt::Button>();
    OnClick<&PauseAndTouchStartUI::EndFirstSceneLoadOkAndClosePanel>(*panel);

    rt::GameObject* title = rt::ui::createObject(*panel, kTitle);
    rt::ui::place(title, kCentre, kCentre, kCentre, {0.0f, 190.0f}, {1100.0f, 440.0f});
    rt::Image* art = title->addComponent<rt::Image>();
    art->setSprite(rt::Art::sprite(LocalizationManager::kOtherStartTitleArt));
    art->setPreserveAspect(true);
    art->setRaycastTarget(false);

    rt::GameObject* message = rt::ui::createObject(*panel, PauseAndTouchStartUI::kMessageName);
    rt::ui::place(message, kCentre, kCentre, kCentre, {0.0f, -190.0f}, {1400.0f, 90.0f});
    rt::Text* text = message->addComponent<rt::Text>();
    text->setFontSize(46.0f);
    text->setAlignment(rt::Alignment::MiddleCenter);
    text->setColor(rt::Color::white());
    text->setRaycastTarget(false);

    // The sign-in row, 400 units below the middle: three buttons of equal width spread over the
    // panel's width with a margin of kSignInMargin of it at each edge and kSignInGap between
    // them, so they keep clear of the edges however wide the screen is.
    constexpr float kRowY = -400.0f;
    constexpr float kButtonHeight = 105.0f;
    constexpr float kSignInMargin = 0.045f;
    constexpr float kSignInGap = 0.025f;
    // (1 - 0.09 - 0.05) / 3 gives about 0.2867 of the panel's width, or some 550 units on a panel
    // 1920 wide.
    constexpr float kButtonWidth = (1.0f - 2.0f * kSignInMargin - 2.0f * kSignInGap) / 3.0f;
    const auto column = [&](int i, const char* name, const char* key) {
        // The left edges are 0.045, about 0.3567 and about 0.6683; the last button ends at 0.955,
        // which leaves the same margin on the right.
        const float left = kSignInMargin + static_cast<float>(i) * (kButtonWidth + kSignInGap);
        // Both anchors lie at half height and the width given is 0, so the width comes from the
        // anchors alone and follows the panel.
        return MakeButton(*panel, name, {left, 0.5f}, {left + kButtonWidth, 0.5f}, kCentre, {0.0f, kRowY},
                          {0.0f, kButtonHeight}, "CloudTable", key, 38.0f);
    };
    OnClick<&PauseAndTouchStartUI::ClickStartGuestID>(*column(0, kGuest, "StartGuestLogin"));
    OnClick<&PauseAndTouchStartUI::ClickStartNimbusID>(*column(1, kLogin, "StartNimbusLogin"));
    OnClick<&PauseAndTouchStartUI::ClickStartSocial>(*column(2, kSocial, "StartPlayGameLogin"));
    // Anchored and pivoted at the top right corner, so it spans 48 to 388 units from the right
    // edge and 40 to 120 from the top.
    OnClick<&PauseAndTouchStartUI::ClickPrivacyButton>(*MakeButton(*panel, kPrivacy, {1.0f, 1.0f}, {1.0f, 1.0f},
                                                                   {1.0f, 1.0f}, {-48.0f, -40.0f}, {340.0f, 80.0f},
                                                                   "Settings", "PrivacyPolicy", 30.0f));

    // The busy indicator: three dots in the lower right corner.
    rt::GameObject* loading = rt::ui::createObject(*panel, kLoading);
    rt::ui::place(loading, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-60.0f, 50.0f}, {200.0f, 90.0f});
    rt::Text* dots = loading->addComponent<rt::Text>();
    dots->setFontSize(64.0f);
    dots->setAlignment(rt::Alignment::MiddleRight);
    dots->setColor(rt::Color::white());
    dots->setRaycastTarget(false);
    dots->setText("...");
    // Starts hidden; the routines and click handlers show it by name while something is loading.
    loading->setActive(false);
    return panel;
}

}  // namespace game
