/*
 * Builds four option popups and handles the clicks of those popups and of the older settings list.
 * On awake the popups are created hidden under "OptionPanel" and their objects are then looked up
 * by path, so building has to come before the lookup. A typical click handler reads the current
 * value, stores the new one, redraws its widget, plays a sound and then tells the live object that
 * uses the setting. For each popup an open flag, the object's visibility and the
 * LegacyOptionModalNavigator registration must change together, which is why opening and closing
 * go through shared helpers. Widgets and managers are tested before use, so a missing one skips
 * its own step and the rest of the handler still runs.
 */
#include "settings/setting_ui.h"

#include <cmath>
#include <string>

#include "effects/item_radar.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "input/controller_setting_ui.h"
#include "input/floating_joy_stick.h"
#include "input/input_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_builder.h"
#include "player/char_controller.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "settings/display/global_light_setting.h"
#include "settings/environment_set.h"
#include "settings/legacy_option_modal_navigator.h"
#include "settings/settings_key.h"
#include "settings/settings_panel.h"
#include "platform/data/secure_prefs.h"
#include "tutorial/tutorial_saved_state.h"

namespace game {

namespace {

constexpr const char* kJoystickPath = "Canvas/NormalPanel/Player_Joystick_Left";

// The popups' texts: key in "Settings", Korean fallback.
constexpr const char* kRarityTitle = "SmartDropRating_Title";
constexpr const char* kRarityDesc = "SmartDropRating_Desc";
// The index is the rarity number that smartDropOfRarity and ChangeValueSmartDropRating take, and
// it also picks the row and its entry in kRarityButtons. Reordering one of these arrays means
// reordering the others.
constexpr const char* kRarityLabels[4] = {"RarityNormal", "RarityRare", "RarityUnique", "RarityLegend"};
constexpr const char* kRarityFallbacks[4] = {"일반", "레어", "유니크", "전설"};
constexpr const char* kFixTitle = "LightErrorFix_Title";
constexpr const char* kFixDesc = "LightErrorFix_Desc";
constexpr const char* kContactTitle = "Contact_Title";
constexpr const char* kContactDesc = "Contact_Desc";
constexpr const char* kContactCommunity = "Contact_Community";
constexpr const char* kContactExit = "Contact_ExitGame";
constexpr const char* kResetTitle = "ResetJoystick_Title";
constexpr const char* kResetDesc = "ResetJoystick_Desc";
constexpr const char* kResetOk = "ResetJoystick_Ok";
constexpr const char* kResetCancel = "ResetJoystick_Cancel";
constexpr const char* kArrowsDetail = "Settings_MovementArrowsDetail";
constexpr const char* kWasdName = "Settings_MovementWASD";
constexpr const char* kArrowsName = "Settings_MovementArrowsName";
constexpr const char* kSchemeToast = "Settings_MovementChangedToast";

// Does nothing for a null object or one already in the wanted state, so callers can pass the
// result of a failed lookup straight in.
void SetShown(rt::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

// A missed lookup can come back as an empty string, as the key itself or as a "No translation
// found" message. All three are turned down so that the caller moves on to its next source of
// text.
bool Usable(std::string_view text, std::string_view key) {
    return !text.empty() && text != key && !text.starts_with("No translation found");
}

// ---------------------------------------------------------------- the popups' widgets

constexpr rt::Color kBackdrop = rt::Color::rgb8(0, 0, 0, 150);
constexpr rt::Color kPopupPlate = rt::Color::rgb8(22, 22, 34, 240);
constexpr rt::Color kRowPlate = rt::Color::rgb8(40, 43, 64, 255);
constexpr rt::Color kButtonPlate = rt::Color::rgb8(52, 54, 78, 255);
constexpr rt::Color kConfirmPlate = rt::Color::rgb8(46, 110, 70, 255);

// The texts the popups draw: object path under the popup root, key, fallback.
struct PopupText {
    // Relative to the root given to WriteTexts: "Text_Title" when that root is the inner "Popup",
    // but "Popup/Text_Title" when it is the whole panel.
    const char* path;
    const char* key;
    const char* fallback;
};

rt::Text* PopupLabel(rt::GameObject& parent, const char* name, float size, rt::Vec2 at, rt::Vec2 box) {
    rt::Text* text = rt::ui::panelLabel(parent, name, size, at, box);
    text->setAutoSize(true);
    // The lower bound must not pass the upper one. Size 30 gives the range 18 to 30, while a size
    // of 12 would give 12 to 12.
    text->setAutoSizeRange(std::min(18.0f, size), size);
    return text;
}

// The button keeps no pointer to SettingUI. Each click looks the component up on "GameManager" and
// passes it to the action, so a click does nothing when there is no such component.
template <class Action>
rt::GameObject* PopupButton(rt::GameObject& parent, const char* name, rt::Vec2 at, rt::Vec2 size, rt::Color color,
                            Action action) {
    rt::GameObject* bt = rt::ui::ensureChild(parent, name);
    rt::ui::place(bt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    rt::ui::plate(*bt, color, true);
    rt::Button* button = bt->getOrAddComponent<rt::Button>();
    // The child and its Button may already exist, and adding to old listeners would run the action
    // more than once per click.
    button->onClick().removeAllListeners();
    rt::Scene& scene = bt->scene();
    // The listener outlives this function, so the action is copied in. An action must not hold
    // references to the locals of the function that builds the popup. The scene is held by
    // reference and has to live as long as the button.
    button->onClick().addListener([&scene, action] {
        if (SettingUI* ui = rt::findComponent<SettingUI>(scene, "GameManager")) action(*ui);
    });
    return bt;
}

// A popup root: the full-screen dim backdrop (it takes the taps meant for the screens below) and
// the centred "Popup" with its title and close button.
rt::GameObject* PopupRoot(rt::GameObject& optionPanel, const char* name, rt::Vec2 size) {
    // Two nested objects are made here: the root named by the caller, which covers the screen, and
    // the "Popup" plate inside it. The inner one is returned, so callers reach the root through
    // popup->parent().
    rt::GameObject* root = rt::ui::ensureChild(optionPanel, name);
    rt::ui::place(root, {0.0f, 0.0f}, {1.0f, 1.0f});
    rt::ui::plate(*root, kBackdrop, true);
    rt::GameObject* popup = rt::ui::ensureChild(*root, "Popup");
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    rt::ui::plate(*popup, kPopupPlate, true);
    // The title is 200 narrower than the plate to stay clear of the close button. On a 900 wide
    // plate it spans -350 to 350, and the button starts at 354.
    PopupLabel(*popup, "Text_Title", 46.0f, {0.0f, size.y / 2.0f - 60.0f}, {size.x - 200.0f, 70.0f});
    return popup;
}

// Puts an 80 by 80 button in the top right corner. Its centre is 56 in from both edges, which is
// half its size plus a margin of 16; on a 900 by 720 plate that is (394, 304).
template <class Close>
void CloseButton(rt::GameObject& popup, rt::Vec2 size, Close close) {
    rt::GameObject* bt = PopupButton(popup, "CloseBt", {size.x / 2.0f - 56.0f, size.y / 2.0f - 56.0f}, {80.0f, 80.0f},
                                     rt::Color::rgb8(150, 50, 50, 255), close);
    rt::ui::panelLabel(*bt, "Text", 44.0f, {}, {80.0f, 80.0f})->setText("X");
}

// A switch: a plate that shows the on or off art.
template <class Action>
rt::GameObject* Switch(rt::GameObject& parent, const char* name, rt::Vec2 at, Action action) {
    // White leaves the art's own colours unchanged. No sprite is chosen here: SetSwitch puts in
    // the on or off art when the popup is opened or the value changes.
    rt::GameObject* bt = PopupButton(parent, name, at, {150.0f, 70.0f}, rt::Color::white(), action);
    return bt;
}

// Entries whose object or Text component is missing are skipped one by one, so the others are
// still written. The texts are looked up again at each call, not kept from the build.
void WriteTexts(rt::GameObject* root, std::initializer_list<PopupText> texts) {
    if (!root) return;
    for (const PopupText& t : texts)
        if (rt::GameObject* go = root->find(t.path))
            if (rt::Text* text = go->getComponent<rt::Text>()) text->setText(SettingUI::TryLocalize(t.key, t.fallback));
}

}  // namespace

// Each popup is built only when no object with its name exists, so a second call leaves the first
// result alone. An existing popup is not rewired either: its buttons keep the listeners they
// already have.
void BuildSettingUIPopups(rt::GameObject& canvas2) {
    rt::GameObject* optionPanel = canvas2.find("OptionPanel");
    // Remembered for the last step: a panel created here is hidden once its popups are built,
    // while one that was already there keeps the state it had.
    const bool madeOptionPanel = optionPanel == nullptr;
    if (!optionPanel) {
        optionPanel = rt::ui::ensureChild(canvas2, "OptionPanel");
        rt::ui::place(optionPanel, {0.0f, 0.0f}, {1.0f, 1.0f});
    }

    if (!optionPanel->find(SettingUI::kSmartDropRatingPanelName)) {
        constexpr rt::Vec2 size{900.0f, 720.0f};
        rt::GameObject* popup = PopupRoot(*optionPanel, SettingUI::kSmartDropRatingPanelName, size);
        PopupLabel(*popup, "Text_Desc", 30.0f, {0.0f, 200.0f}, {800.0f, 60.0f});
        for (int i = 0; i < 4; ++i) {
            // The rows sit at 100, -10, -120 and -230. They are 90 high, so a step of 110 leaves a
            // gap of 20 between them.
            const float y = 100.0f - 110.0f * static_cast<float>(i);
            rt::GameObject* row = rt::ui::ensureChild(*popup, std::string("Row") + std::to_string(i));
            rt::ui::place(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, {760.0f, 90.0f});
            rt::ui::plate(*row, kRowPlate, false);
            rt::Text* name = rt::ui::label(*row, "Text", 36.0f, rt::Alignment::MiddleLeft);
            if (rt::RectTransform* r = rt::rectOf(name->gameObject())) r->setOffsetMin({30.0f, 0.0f});
            // The button takes its name from kRarityButtons because the redraw code later searches
            // for it by that name. The index is captured by value, so each row keeps its own
            // number.
            Switch(*row, SettingUI::kRarityButtons[i], {270.0f, 0.0f},
                   [i](SettingUI& ui) { ui.ChangeValueSmartDropRating(i); });
        }
        // ClickSmartDropRatingPanel is a toggle. Without the flag test, a tap arriving while the
        // popup counts as closed would open it.
        CloseButton(*popup, size, [](SettingUI& ui) {
            if (ui.smartDropRatingPopupOn) ui.ClickSmartDropRatingPanel();
        });
        // Hides the full-screen root, not only the plate, so the backdrop goes too. The plate
        // inside stays active and appears as soon as the root is shown.
        popup->parent()->setActive(false);
    }

    if (!optionPanel->find(SettingUI::kLightErrorForceFixedPanelName)) {
        constexpr rt::Vec2 size{900.0f, 560.0f};
        rt::GameObject* popup = PopupRoot(*optionPanel, SettingUI::kLightErrorForceFixedPanelName, size);
        PopupLabel(*popup, "Text_Desc", 30.0f, {0.0f, 70.0f}, {800.0f, 170.0f})->setAlignment(rt::Alignment::MiddleCenter);
        Switch(*popup, "FixBt", {0.0f, -150.0f}, [](SettingUI& ui) { ui.ChangeValueLightErrorForceFixed(); });
        // The same guard as on the rarity popup, since LightErrorForceFixedPopup also toggles.
        CloseButton(*popup, size, [](SettingUI& ui) {
            if (ui.lightErrorForceFixedPopupOn) ui.LightErrorForceFixedPopup();
        });
        popup->parent()->setActive(false);
    }

    if (!optionPanel->find(SettingUI::kContectPanelName)) {
        constexpr rt::Vec2 size{900.0f, 600.0f};
        rt::GameObject* popup = PopupRoot(*optionPanel, SettingUI::kContectPanelName, size);
        PopupLabel(*popup, "Text_Desc", 30.0f, {0.0f, 90.0f}, {800.0f, 150.0f})->setAlignment(rt::Alignment::MiddleCenter);
        // The two buttons are 340 wide and centred at -200 and 200, so they span -370 to -30 and
        // 30 to 370 with a gap of 60. Their labels stay unset until ClickContectButton writes
        // them.
        rt::GameObject* community = PopupButton(*popup, "CommunityBt", {-200.0f, -160.0f}, {340.0f, 100.0f}, kConfirmPlate,
                                                [](SettingUI& ui) { ui.ClickLinkHomepageQnA(); });
        PopupLabel(*community, "Text", 34.0f, {}, {320.0f, 90.0f});
        rt::GameObject* exit = PopupButton(*popup, "ExitGameBt", {200.0f, -160.0f}, {340.0f, 100.0f}, kButtonPlate,
                                           [](SettingUI& ui) { ui.ClickExitGame(); });
        PopupLabel(*exit, "Text", 34.0f, {}, {320.0f, 90.0f});
        CloseButton(*popup, size, [](SettingUI& ui) {
            if (ui.contectPopupOn) ui.ClickContectButton();
        });
        popup->parent()->setActive(false);
    }

    // This popup has no close button; the player leaves it with OK, Cancel or the navigator's
    // close. Cancel needs no flag test because ResetFixedJoystickPosPopup(false) returns at once
    // when the popup is not open.
    if (!optionPanel->find(SettingUI::kResetJoystickPosPopupName)) {
        constexpr rt::Vec2 size{900.0f, 520.0f};
        rt::GameObject* popup = PopupRoot(*optionPanel, SettingUI::kResetJoystickPosPopupName, size);
        PopupLabel(*popup, "Text_Desc", 30.0f, {0.0f, 50.0f}, {800.0f, 170.0f})->setAlignment(rt::Alignment::MiddleCenter);
        rt::GameObject* ok = PopupButton(*popup, "OkBt", {-200.0f, -160.0f}, {320.0f, 100.0f}, kConfirmPlate,
                                         [](SettingUI& ui) { ui.ResetFixedJoystickPosOkButton(); });
        PopupLabel(*ok, "Text", 34.0f, {}, {300.0f, 90.0f});
        rt::GameObject* cancel = PopupButton(*popup, "CancelBt", {200.0f, -160.0f}, {320.0f, 100.0f}, kButtonPlate,
                                             [](SettingUI& ui) { ui.ResetFixedJoystickPosPopup(false); });
        PopupLabel(*cancel, "Text", 34.0f, {}, {300.0f, 90.0f});
        popup->parent()->setActive(false);
    }
    if (madeOptionPanel) optionPanel->setActive(false);
}

// ---------------------------------------------------------------- texts

const std::vector<std::pair<const char*, const char*>>& SettingUI::LookedUpTexts() {
    // Filled once, on the first call, by the lambda that runs in place; the returned reference
    // stays valid afterwards. The Korean fallbacks are written out again where the popups and the
    // movement notice are drawn, so a changed wording has to be changed in both places.
    static const std::vector<std::pair<const char*, const char*>> keys = [] {
        std::vector<std::pair<const char*, const char*>> out = {
            {kRarityTitle, "자동 줍기 등급"},
            {kRarityDesc, "자동으로 주울 장비의 등급을 고르세요."},
            {kFixTitle, "밝기 보정"},
            {kFixDesc, "화면이 너무 어둡거나 밝게 보이면 켜세요."},
            {kContactTitle, "문의하기"},
            {kContactDesc, "문의와 소식은 커뮤니티에서 받아요."},
            {kContactCommunity, "커뮤니티"},
            {kContactExit, "게임 종료"},
            {kResetTitle, "조이스틱 위치 초기화"},
            {kResetDesc, "고정 조이스틱을 기본 위치로 되돌릴까요?"},
            {kResetOk, "확인"},
            {kResetCancel, "취소"},
            {kArrowsDetail, "방향키 (↑↓←→)"},
            {kWasdName, "WASD"},
            {kArrowsName, "방향키"},
            {kSchemeToast, "이동 키가 {0}로 변경되었습니다."},
        };
        // Adds the four rarity names after the 16 entries above, which makes 20 in total.
        for (int i = 0; i < 4; ++i) out.emplace_back(kRarityLabels[i], kRarityFallbacks[i]);
        return out;
    }();
    return keys;
}

// Tries the "Settings" table, then "TutorialTable", then returns the fallback. A caller therefore
// gets text to show even when the key is unknown or the lookup throws.
std::string SettingUI::TryLocalize(std::string_view key, std::string_view fallback) {
    try {
        const std::string text = LocalizationManager::GetLocalizedString("Settings", key);
        if (Usable(text, key)) return text;
    } catch (...) {  // a failed lookup counts as not found
    }
    // This lookup has its own try block so that an exception from the first table does not stop
    // the second from being asked.
    try {
        const std::string text = LocalizationManager::GetLocalizedString("TutorialTable", key);
        if (Usable(text, key)) return text;
    } catch (...) {
    }
    return std::string(fallback);
}

// ---------------------------------------------------------------- creation

void SettingUI::awake() {
    // Has to run before FindWidgets, which stores references to the popups made here. The search
    // includes inactive objects because the canvas may be hidden at this point.
    if (rt::GameObject* canvas2 = scene().findIncludingInactive("Canvas2")) BuildSettingUIPopups(*canvas2);
    FindWidgets();
    // The default art is loaded only where no texture is set yet, so a sprite assigned earlier is
    // kept.
    if (toggleOnImg.texture == nullptr) toggleOnImg = rt::Art::sprite(ControllerSettingUI::kToggleOnArt);
    if (toggleOffImg.texture == nullptr) toggleOffImg = rt::Art::sprite(ControllerSettingUI::kToggleOffArt);
}

void SettingUI::start() { InitializeMovementScheme(); }

// A reference is replaced only when its lookup succeeds. One that was set before keeps its value
// if the path is not in this scene.
void SettingUI::FindWidgets() {
    rt::Scene& s = scene();
    if (rt::GameObject* go = s.findIncludingInactive("Canvas/OptionPanel/SettingPanel")) {
        settingPanelObj = go;
        if (rt::GameObject* list = go->find("Panel/List")) listParentTf = list;
    }
    if (rt::GameObject* option = s.findIncludingInactive(kOptionPanelPath)) {
        if (rt::GameObject* go = option->find(kContectPanelName)) settingContectPanelObj = go;
        if (rt::GameObject* go = option->find(kSmartDropRatingPanelName)) smartDropRatingPanelObj = go;
        if (rt::GameObject* go = option->find(kLightErrorForceFixedPanelName)) lightErrorForceFixedPanelObj = go;
        if (rt::GameObject* go = option->find(kResetJoystickPosPopupName)) resetJoystickPosPopupObj = go;
    }
    // Depends on listParentTf, so it must come after the list lookup above. Unlike the others,
    // this reference is not looked up again once it is set.
    if (!tutorialSkipOptionTf && listParentTf)
        if (rt::GameObject* row = listParentTf->find("TutorialSkipOption")) tutorialSkipOptionTf = row;
    if (auto* fx = rt::findComponent<SoundEffectManager>(s, "FxManager")) soundEffectManager = fx;
    if (auto* music = rt::findComponent<BackgroundMusicManager>(s, "BgmManager")) backgroundMusicManager = music;
}

void SettingUI::SettingPanelOn(bool on) {
    SettingsPanel* panel = SettingsPanel::Instance();
    if (!panel) return;
    if (on) panel->Open();
    else panel->Close(true);
}

// ---------------------------------------------------------------- sounds

void SettingUI::SwitchSound(bool on) {
    // The sound manager is optional here and in the three helpers below: without one the handlers
    // still do their work, silently.
    if (SoundEffectManager* fx = soundEffectManager.get()) on ? fx->UseSwitchUpSound() : fx->UseSwitchDownSound();
}
void SettingUI::ButtonSound() {
    if (SoundEffectManager* fx = soundEffectManager.get()) fx->UseButtonSound();
}
void SettingUI::PopupSound() {
    if (SoundEffectManager* fx = soundEffectManager.get()) fx->UsePopupOnSound();
}
void SettingUI::ErrorSound() {
    if (SoundEffectManager* fx = soundEffectManager.get()) fx->UseErrorSound();
}

// ---------------------------------------------------------------- the popups

void SettingUI::HideOptionPanelIfIdle(rt::GameObject* popup) {
    // The popups share one container, so it may be hidden only when none of its children is
    // active. The popup being closed must already be hidden, or it would count as active itself
    // and keep the container open.
    rt::GameObject* optionPanel = popup ? popup->parent() : nullptr;
    if (!optionPanel) return;
    for (const rt::GameObject* child : optionPanel->children())
        if (child->activeSelf()) return;
    optionPanel->setActive(false);
}

// Accepts null, so a failed widget lookup can be passed directly.
void SettingUI::SetSwitch(rt::GameObject* widget, bool on) {
    rt::Image* image = widget ? widget->getComponent<rt::Image>() : nullptr;
    if (!image) return;
    image->setSprite(on ? toggleOnImg : toggleOffImg);
    // Clears any tint left on the image, which would otherwise colour the on and off art.
    image->setColor(rt::Color::white());
}

void SettingUI::DrawRaritySwitches() {
    rt::GameObject* popup = smartDropRatingPanelObj ? smartDropRatingPanelObj->find("Popup") : nullptr;
    if (!popup) return;
    // The switches are children of the rows, not of the popup, so they are found by a deep search
    // on their names.
    for (int i = 0; i < 4; ++i)
        SetSwitch(popup->findDeep(kRarityButtons[i]), EnvironmentSet::smartDropOfRarity(i) != 0);
    WriteTexts(popup, {{"Text_Title", kRarityTitle, "자동 줍기 등급"},
                       {"Text_Desc", kRarityDesc, "자동으로 주울 장비의 등급을 고르세요."},
                       {"Row0/Text", kRarityLabels[0], kRarityFallbacks[0]},
                       {"Row1/Text", kRarityLabels[1], kRarityFallbacks[1]},
                       {"Row2/Text", kRarityLabels[2], kRarityFallbacks[2]},
                       {"Row3/Text", kRarityLabels[3], kRarityFallbacks[3]}});
}

void SettingUI::DrawFixSwitch() {
    rt::GameObject* popup = lightErrorForceFixedPanelObj ? lightErrorForceFixedPanelObj->find("Popup") : nullptr;
    if (!popup) return;
    SetSwitch(popup->find("FixBt"), EnvironmentSet::lightErrerForceFixed);
    WriteTexts(popup, {{"Text_Title", kFixTitle, "밝기 보정"},
                       {"Text_Desc", kFixDesc, "화면이 너무 어둡거나 밝게 보이면 켜세요."}});
}

// The flag is the caller's own member, passed by reference. After the call it tells the caller
// which way the toggle went, and the callers fill in texts and play the opening sound only if it
// is true.
void SettingUI::TogglePopup(bool& flag, rt::GameObject* popup, void (SettingUI::*close)()) {
    flag = !flag;
    if (!flag) {
        ClosePopup(flag, popup);
        return;
    }
    // The container comes first, because a popup under an inactive parent stays invisible even
    // when it is active itself.
    if (popup && popup->parent()) popup->parent()->setActive(true);
    SetShown(popup, true);
    // The last sibling is drawn on top, so a popup opened over another one covers it.
    if (popup) popup->setAsLastSibling();
    // The navigator keeps the callback beyond this call, so it holds a reference that is checked
    // when the callback runs instead of a bare this.
    rt::Ref<SettingUI> self(this);
    LegacyOptionModalNavigator::SetActiveFor(popup, true, [self, close] {
        if (SettingUI* ui = self.get()) (ui->*close)();
    });
}

// The one closing path for all four popups. The navigator entry is released and the popup hidden
// before the container is checked, as that check counts active children. The button sound is
// played here, so callers must not add another when closing.
void SettingUI::ClosePopup(bool& flag, rt::GameObject* popup) {
    LegacyOptionModalNavigator::SuppressParentInput(kParentInputSuppressSeconds);
    flag = false;
    LegacyOptionModalNavigator::SetActiveFor(popup, false, {});
    SetShown(popup, false);
    HideOptionPanelIfIdle(popup);
    ButtonSound();
}

void SettingUI::ClickContectButton() {
    TogglePopup(contectPopupOn, settingContectPanelObj.get(), &SettingUI::CloseContectPanelFromNavigator);
    // When the click closed the popup, ClosePopup has already played the sound and there is
    // nothing to write.
    if (!contectPopupOn) return;
    WriteTexts(settingContectPanelObj.get(), {{"Popup/Text_Title", kContactTitle, "문의하기"},
                                              {"Popup/Text_Desc", kContactDesc, "문의와 소식은 커뮤니티에서 받아요."},
                                              {"Popup/CommunityBt/Text", kContactCommunity, "커뮤니티"},
                                              {"Popup/ExitGameBt/Text", kContactExit, "게임 종료"}});
    ButtonSound();
}

void SettingUI::ClickSmartDropRatingPanel() {
    TogglePopup(smartDropRatingPopupOn, smartDropRatingPanelObj.get(), &SettingUI::CloseSmartDropRatingPanelFromNavigator);
    if (!smartDropRatingPopupOn) return;
    DrawRaritySwitches();
    PopupSound();
}

void SettingUI::LightErrorForceFixedPopup() {
    TogglePopup(lightErrorForceFixedPopupOn, lightErrorForceFixedPanelObj.get(),
                &SettingUI::CloseLightErrorForceFixedPanelFromNavigator);
    if (!lightErrorForceFixedPopupOn) return;
    DrawFixSwitch();
    PopupSound();
}

// The three functions below fit the no-argument callback that TogglePopup registers. They call
// ClosePopup directly and not the click handler, so a close from the navigator can never reopen a
// popup.
void SettingUI::CloseContectPanelFromNavigator() { ClosePopup(contectPopupOn, settingContectPanelObj.get()); }
void SettingUI::CloseSmartDropRatingPanelFromNavigator() {
    ClosePopup(smartDropRatingPopupOn, smartDropRatingPanelObj.get());
}
void SettingUI::CloseLightErrorForceFixedPanelFromNavigator() {
    ClosePopup(lightErrorForceFixedPopupOn, lightErrorForceFixedPanelObj.get());
}

// ---------------------------------------------------------------- the two older-key settings

void SettingUI::ChangeValueSmartDropRating(int n) {
    // Valid values are 0 to 3, normal to legend. The test also protects the kRarityButtons[n]
    // access further down; anything else plays the error sound and changes nothing.
    if (n < 0 || n > 3) {
        ErrorSound();
        return;
    }
    // Flips between 0 and 1: 0 gives (0 + 1) % 2 = 1, and 1 gives 2 % 2 = 0.
    const int value = (EnvironmentSet::smartDropOfRarity(n) + 1) % 2;
    switch (n) {
        case 0: EnvironmentSet::setSmartDropNormal(value); break;
        case 1: EnvironmentSet::setSmartDropRare(value); break;
        case 2: EnvironmentSet::setSmartDropUnique(value); break;
        default: EnvironmentSet::setSmartDropLegend(value); break;
    }
    rt::GameObject* popup = smartDropRatingPanelObj ? smartDropRatingPanelObj->find("Popup") : nullptr;
    // Only the clicked switch is redrawn, as the other three values have not changed.
    SetSwitch(popup ? popup->findDeep(kRarityButtons[n]) : nullptr, value != 0);
    SwitchSound(value != 0);
    // ChangeSmartDrop takes no argument, so the new value has to be stored before this call.
    if (ItemRadar* radar = rt::findComponent<ItemRadar>(scene(), "Player/ItemRadar")) radar->ChangeSmartDrop();
}

void SettingUI::ChangeValueLightErrorForceFixed() {
    // Assigning the static member changes only the running game. The setBool call after it is what
    // saves the choice, so the two lines belong together.
    EnvironmentSet::lightErrerForceFixed = !EnvironmentSet::lightErrerForceFixed;
    rt::SecurePrefs::setBool(SettingsKey::Legacy::LightErrerForceFixed, EnvironmentSet::lightErrerForceFixed);
    rt::GameObject* popup = lightErrorForceFixedPanelObj ? lightErrorForceFixedPanelObj->find("Popup") : nullptr;
    SetSwitch(popup ? popup->find("FixBt") : nullptr, EnvironmentSet::lightErrerForceFixed);
    SwitchSound(EnvironmentSet::lightErrerForceFixed);
    if (GlobalLightSetting* light = rt::findComponent<GlobalLightSetting>(scene(), "GlobalLight"))
        light->ChangeLightIntensity();
}

// ---------------------------------------------------------------- the contact panel

void SettingUI::ClickLinkHomepageQnA() {
    ButtonSound();
    // With no address the click still makes its sound but opens nothing. The warning is logged on
    // the first such click only, so repeated taps do not fill the log.
    if (inviteUrl.empty()) {
        if (!inviteUrlWarningLogged) rt::Log::warning("[SettingUI] no invite address is set for this build; nothing opens.");
        inviteUrlWarningLogged = true;
        return;
    }
    rt::Application::openUrl(inviteUrl);
}

void SettingUI::ClickExitGame() {
    ButtonSound();
    rt::Application::requestQuit();
}

// ---------------------------------------------------------------- the joystick-reset question

void SettingUI::ResetFixedJoystickPosPopup(bool on) {
    // Takes the wanted state instead of toggling. Asking for the state it is already in returns
    // early, so a repeated call neither registers with the navigator again nor plays a second
    // sound.
    rt::GameObject* popup = resetJoystickPosPopupObj.get();
    if (on) {
        if (resetJoystickPosPopupOn) return;
        resetJoystickPosPopupOn = true;
        if (popup && popup->parent()) popup->parent()->setActive(true);
        SetShown(popup, true);
        if (popup) popup->setAsLastSibling();
        WriteTexts(popup, {{"Popup/Text_Title", kResetTitle, "조이스틱 위치 초기화"},
                           {"Popup/Text_Desc", kResetDesc, "고정 조이스틱을 기본 위치로 되돌릴까요?"},
                           {"Popup/OkBt/Text", kResetOk, "확인"},
                           {"Popup/CancelBt/Text", kResetCancel, "취소"}});
        rt::Ref<SettingUI> self(this);
        // Closing through the navigator counts as Cancel.
        LegacyOptionModalNavigator::SetActiveFor(popup, true, [self] {
            if (SettingUI* ui = self.get()) ui->ResetFixedJoystickPosPopup(false);
        });
        PopupSound();
        return;
    }
    if (!resetJoystickPosPopupOn) return;
    // Closed without confirming: nothing changes.
    ClosePopup(resetJoystickPosPopupOn, popup);
    // ChangeValueFixedJoystick marks "Fixed" before the question is answered, so the mark is drawn
    // again from the stored mode. With mode 2 stored, pressing "Fixed" and then Cancel moves the
    // mark back to "Floating".
    DrawJoystickChoice(EnvironmentSet::fixedJoystick());
}

// Confirms the question, and is valid only while the popup is open. Mode 1 is stored even if no
// joystick is found. It closes through ClosePopup and then draws mode 1 itself, so the cancel path
// is not run.
void SettingUI::ResetFixedJoystickPosOkButton() {
    if (!resetJoystickPosPopupOn) {
        ErrorSound();
        return;
    }
    EnvironmentSet::setFixedJoystick(1);
    if (FloatingJoyStick* stick = rt::findComponent<FloatingJoyStick>(scene(), kJoystickPath, true)) {
        stick->ChangeFixedJoystick(1);
        stick->SetResetJoyStickBasicPos();
    }
    ClosePopup(resetJoystickPosPopupOn, resetJoystickPosPopupObj.get());
    DrawJoystickChoice(1);
}

// ---------------------------------------------------------------- movement keys

void SettingUI::InitializeMovementScheme() {
    // Both toggles are needed; if one is missing, neither is set or wired.
    rt::Toggle* arrows = arrowsToggle.get();
    rt::Toggle* wasd = wasdToggle.get();
    if (!arrows || !wasd) return;
    const InputManager* inputs = InputManager::Instance();
    // Scheme 0 is the arrow keys and 1 is WASD. Without an InputManager the arrows are shown as
    // chosen.
    const int scheme = inputs ? static_cast<int>(inputs->GetCurrentScheme()) : 0;
    // Set without notifying, because on a repeated call the listeners from the earlier one would
    // run and show the "changed" notice although the player chose nothing.
    arrows->setIsOnWithoutNotify(scheme == 0);
    wasd->setIsOnWithoutNotify(scheme == 1);
    rt::Ref<SettingUI> self(this);
    arrows->onValueChanged().removeAllListeners();
    // Only the toggle that turns on acts. Going from one to the other changes both, but leads to a
    // single OnMovementSchemeChanged call.
    arrows->onValueChanged().addListener([self](bool on) {
        if (SettingUI* ui = self.get(); ui && on) ui->OnMovementSchemeChanged(0);
    });
    wasd->onValueChanged().removeAllListeners();
    wasd->onValueChanged().addListener([self](bool on) {
        if (SettingUI* ui = self.get(); ui && on) ui->OnMovementSchemeChanged(1);
    });
}

void SettingUI::OnMovementSchemeChanged(int index) {
    InputManager* inputs = InputManager::Instance();
    if (!inputs) return;
    inputs->SetMovementScheme(index >= 1 ? InputManager::MovementScheme::WASD : InputManager::MovementScheme::Arrows);
    const std::string name = index >= 1 ? TryLocalize(kWasdName, "WASD") : TryLocalize(kArrowsName, "방향키");
    std::string message = TryLocalize(kSchemeToast, "이동 키가 {0}로 변경되었습니다.");
    // Replaces the first "{0}", which is three characters long: with "WASD" the Korean fallback
    // becomes "이동 키가 WASD로 변경되었습니다." A translation without the mark is shown as it is.
    if (const std::size_t at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, name);
    // A notice, shown on every choice (also when the scheme stays).
    if (MessagePopupUI* toasts = gameObject().getComponent<MessagePopupUI>()) toasts->SetMessagePopup(message, 1);
}

// ---------------------------------------------------------------- the tutorial-skip switch

void SettingUI::OnClickTutorialSkipToggle() {
    // Turning the skip off goes through ResetAllProgress, not SetSkipAll(false), so this switch
    // does more than flip a flag. The icons are then drawn from what SkipAll reports, not from the
    // branch taken.
    if (TutorialSavedState::SkipAll()) {
        TutorialSavedState::ResetAllProgress();
        SwitchSound(false);
    } else {
        TutorialSavedState::SetSkipAll(true);
        SwitchSound(true);
    }
    RefreshTutorialSkipIcons();
}

void SettingUI::RefreshTutorialSkipIcons() {
    rt::GameObject* row = tutorialSkipOptionTf.get();
    if (!row) return;
    const bool on = TutorialSavedState::SkipAll();
    SetShown(row->find("SwitchOn"), on);
    SetShown(row->find("SwitchOff"), !on);
}

// ---------------------------------------------------------------- the older list

rt::GameObject* SettingUI::ListWidget(std::string_view row, std::string_view widget) const {
    // Looks up the list, then the row, then the widget, and returns null as soon as one is
    // missing. The List helpers treat null as nothing to draw, so a setting can still be changed
    // when its row is not there.
    rt::GameObject* list = listParentTf.get();
    rt::GameObject* r = list ? list->find(row) : nullptr;
    return r ? r->find(widget) : nullptr;
}

void SettingUI::ListImage(std::string_view row, std::string_view widget, bool on) {
    // Swaps only the sprite; unlike SetSwitch it leaves the image's colour alone.
    if (rt::Image* image = ListWidget(row, widget) ? ListWidget(row, widget)->getComponent<rt::Image>() : nullptr)
        image->setSprite(on ? toggleOnImg : toggleOffImg);
}

void SettingUI::ListShown(std::string_view row, std::string_view widget, bool shown) {
    SetShown(ListWidget(row, widget), shown);
}

void SettingUI::ListText(std::string_view row, std::string_view widget, const std::string& text) {
    if (rt::GameObject* go = ListWidget(row, widget))
        if (rt::Text* t = go->getComponent<rt::Text>()) t->setText(text);
}

int SettingUI::ListSlider(std::string_view row, int fallback) const {
    const rt::GameObject* go = ListWidget(row, "Slider");
    const rt::Slider* slider = go ? go->getComponent<rt::Slider>() : nullptr;
    // Rounds to the nearest whole level, with halves going away from zero: 6.6 gives 7 and 2.5
    // gives 3. Callers pass the current level as the fallback, so a missing slider leaves the
    // setting as it was.
    return slider ? static_cast<int>(std::lround(slider->value())) : fallback;
}

void SettingUI::ChangeValueFxLv() {
    // Read before the new level is stored, because the sound depends on the direction: from 5 to 3
    // plays the down sound. An unchanged level counts as up. The other level sliders below work
    // the same way.
    const int before = EnvironmentSet::fxLv();
    const int value = ListSlider("FxOption", before);
    EnvironmentSet::setFxLv(value);
    ListText("FxOption", "NowTx", std::to_string(value));
    // Exactly one of the two icons is shown; level 0 counts as off.
    ListShown("FxOption", "IconOn", value > 0);
    ListShown("FxOption", "IconOff", value <= 0);
    if (SoundEffectManager* fx = soundEffectManager.get()) value >= before ? fx->UseBtUpSound(false) : fx->UseBtDownSound(false);
}

void SettingUI::ChangeValueBgmLv() {
    const int before = EnvironmentSet::bgmLv();
    const int value = ListSlider("BgmOption", before);
    EnvironmentSet::setBgmLv(value);
    ListText("BgmOption", "NowTx", std::to_string(value));
    ListShown("BgmOption", "IconOn", value > 0);
    ListShown("BgmOption", "IconOff", value <= 0);
    if (SoundEffectManager* fx = soundEffectManager.get()) value >= before ? fx->UseBtUpSound(true) : fx->UseBtDownSound(true);
    // The call takes no level, so it has to come after setBgmLv.
    if (BackgroundMusicManager* music = backgroundMusicManager.get()) music->ChangeBGMvolume();
}

void SettingUI::ChangeValueLightLv() {
    const int before = EnvironmentSet::lightLv();
    const int value = ListSlider("LightOption", before);
    EnvironmentSet::setLightLv(value);
    ListText("LightOption", "NowTx", std::to_string(value));
    if (SoundEffectManager* fx = soundEffectManager.get()) value >= before ? fx->UseBtUpSound(false) : fx->UseBtDownSound(false);
    if (GlobalLightSetting* light = rt::findComponent<GlobalLightSetting>(scene(), "GlobalLight"))
        light->ChangeLightIntensity();
}

void SettingUI::ChangeValueCameraSizeLv() {
    const int before = EnvironmentSet::cameraSizeLv();
    const int value = ListSlider("CameraSizeOption", before);
    EnvironmentSet::setCameraSizeLv(value);
    ListText("CameraSizeOption", "NowTx", std::to_string(value));
    if (SoundEffectManager* fx = soundEffectManager.get()) value >= before ? fx->UseBtUpSound(false) : fx->UseBtDownSound(false);
    // As with the light level, the new size is stored first and then applied through a call
    // without arguments.
    if (EnvironmentSet* environment = rt::findComponent<EnvironmentSet>(scene(), "GameManager"))
        environment->ApplyCameraSize();
}

// Mode 0 is half fixed, 1 is fixed and 2 is floating, so at most one image shows the on art. This
// only draws; storing the mode is up to the caller, which lets "Fixed" be marked before it is
// confirmed.
void SettingUI::DrawJoystickChoice(int mode) {
    ListImage("FixedJoystickOption", "HalfFixed", mode == 0);
    ListImage("FixedJoystickOption", "Fixed", mode == 1);
    ListImage("FixedJoystickOption", "Floating", mode == 2);
}

// Passes on the stored mode, so a handler must call setFixedJoystick first.
void SettingUI::ApplyJoystickMode() {
    if (FloatingJoyStick* stick = rt::findComponent<FloatingJoyStick>(scene(), kJoystickPath, true))
        stick->ChangeFixedJoystick(EnvironmentSet::fixedJoystick());
}

void SettingUI::ChangeValueHalfFixedJoystick() {
    // Pressing the mode already in use gives only the button sound; nothing is stored or applied
    // again.
    if (EnvironmentSet::fixedJoystick() == 0) {
        ButtonSound();
        return;
    }
    EnvironmentSet::setFixedJoystick(0);
    DrawJoystickChoice(0);
    SwitchSound(true);
    ApplyJoystickMode();
}

void SettingUI::ChangeValueFixedJoystick() {
    // The reset question is asked only when coming from another mode. If the joystick is already
    // fixed, this returns before the popup.
    if (EnvironmentSet::fixedJoystick() == 1) {
        ButtonSound();
        return;
    }
    // Marked as chosen; the question's confirmation stores it.
    DrawJoystickChoice(1);
    ResetFixedJoystickPosPopup(true);
}

void SettingUI::ChangeValueFloatingJoystick() {
    if (EnvironmentSet::fixedJoystick() == 2) {
        ButtonSound();
        return;
    }
    EnvironmentSet::setFixedJoystick(2);
    DrawJoystickChoice(2);
    SwitchSound(true);
    ApplyJoystickMode();
}

void SettingUI::ChangeValueViewArrow() {
    const bool on = !Settings::JoystickDirectionArrow();
    Settings::SetJoystickDirectionArrow(on);
    ListImage("FixedJoystickOption", "ViewArrow", on);
    SwitchSound(on);
    // The search must include inactive objects, since the arrow is hidden at the moment it is to
    // be switched on.
    if (rt::GameObject* arrow = scene().findIncludingInactive("Player/Arrow")) {
        SetShown(arrow, on);
        // The direction is reset only when the arrow appears, and after it has been made active.
        if (on)
            if (CharController* controller = rt::findComponent<CharController>(scene(), "Player"))
                controller->ResetViewArrowDirection();
    }
}

void SettingUI::ChangeValueSmartDrop() {
    // A setting of its own, apart from the four rarity values, though a change to either is
    // reported to the same ItemRadar.
    const int value = (EnvironmentSet::smartDrop() + 1) % 2;
    EnvironmentSet::setSmartDrop(value);
    ListShown("SmartDropOption", "SwitchOn", value != 0);
    ListShown("SmartDropOption", "SwitchOff", value == 0);
    SwitchSound(value != 0);
    if (ItemRadar* radar = rt::findComponent<ItemRadar>(scene(), "Player/ItemRadar")) radar->ChangeSmartDrop();
}

void SettingUI::ChangeValueShake() {
    // Shake, like vibration below, is only stored and drawn; no live object is told about the
    // change.
    const int value = (EnvironmentSet::shake() + 1) % 2;
    EnvironmentSet::setShake(value);
    ListShown("ShakeAndVibrationOption", "ShakeSwitchOn", value != 0);
    ListShown("ShakeAndVibrationOption", "ShakeSwitchOff", value == 0);
    SwitchSound(value != 0);
}

void SettingUI::ChangeValueVibration() {
    const int value = (EnvironmentSet::vibration() + 1) % 2;
    EnvironmentSet::setVibration(value);
    ListShown("ShakeAndVibrationOption", "VibrationSwitchOn", value != 0);
    ListShown("ShakeAndVibrationOption", "VibrationSwitchOff", value == 0);
    SwitchSound(value != 0);
}

// The shared body of the four notice switches. Each passes its static getter and setter and the
// name of its image, so a new notice type needs only one more such call.
void SettingUI::FlipNotify(int (*get)(), void (*set)(int), std::string_view widget) {
    const int value = (get() + 1) % 2;
    set(value);
    ListImage("ItemDropNotifyOption", widget, value != 0);
    SwitchSound(value != 0);
    // Only turning a notice off asks NotifyManager to check its list, and the new value is already
    // stored by then.
    if (value == 0)
        if (NotifyManager* badges = gameObject().getComponent<NotifyManager>()) badges->CheckResetItemList();
}

void SettingUI::ChangeValueItemUniqueNotify() {
    FlipNotify(&EnvironmentSet::itemUniqueNotify, &EnvironmentSet::setItemUniqueNotify, "SpecialBt");
}
void SettingUI::ChangeValueItemEquipmentNotify() {
    FlipNotify(&EnvironmentSet::itemEquipmentNotify, &EnvironmentSet::setItemEquipmentNotify, "EquipmentBt");
}
void SettingUI::ChangeValueItemEtcNotify() {
    FlipNotify(&EnvironmentSet::itemEtcNotify, &EnvironmentSet::setItemEtcNotify, "EtcBt");
}
void SettingUI::ChangeValueSkillNotify() {
    FlipNotify(&EnvironmentSet::skillPointNotify, &EnvironmentSet::setSkillPointNotify, "MagicBt");
}

void SettingUI::ApplyResolution(int level, std::string_view chosen) {
    // Choosing the resolution in use gives just the button sound, which avoids applying the window
    // size again.
    if (EnvironmentSet::resolutionLv() == level) {
        ButtonSound();
        return;
    }
    EnvironmentSet::setResolutionLv(level);
    // The names are compared by content, so exactly the button whose name equals the chosen text
    // gets the on art.
    for (const char* name : {"480p", "720p", "1080p"}) ListImage("ResolutionOption", name, chosen == name);
    SwitchSound(true);
    if (EnvironmentSet* environment = rt::findComponent<EnvironmentSet>(scene(), "GameManager"))
        environment->ChangeWindowResolution();
    // The joystick takes its mode and stored place again for the new screen.
    if (FloatingJoyStick* stick = rt::findComponent<FloatingJoyStick>(scene(), kJoystickPath, true)) stick->ChangeFixedJoystick();
}

// The level numbers do not follow the size: 0 is 720p, 1 is 1080p and 2 is 480p. Do not compare
// them as larger or smaller.
void SettingUI::ChangeValueResolution480p() { ApplyResolution(2, "480p"); }
void SettingUI::ChangeValueResolution720p() { ApplyResolution(0, "720p"); }
void SettingUI::ChangeValueResolution1080p() { ApplyResolution(1, "1080p"); }

void SettingUI::ChangeValueBigButton() {
    // The stored value is "small" while the widget shows "big", so the image and the sound use the
    // opposite. If buttons are big now, a click stores small as true, draws the off art and plays
    // the switch-down sound.
    const bool small = !ControllerSettingUI::smallButtons();
    ControllerSettingUI::setSmallButtons(small);
    ListImage("ResolutionOption", "BigButton", !small);
    SwitchSound(!small);
    if (ControllerSettingUI* layout = gameObject().getComponent<ControllerSettingUI>()) layout->ResetButtonsSize();
}

// Only redraws the switch from the stored value; it changes no setting and plays no sound.
void SettingUI::ResetBigButtonToggle() { ListImage("ResolutionOption", "BigButton", !ControllerSettingUI::smallButtons()); }

}  // namespace game
