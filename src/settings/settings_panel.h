// The settings panel: the menu hub's settings tab. It shows five tabs of setting rows; every row
// change is stored and applied at once, and the panel decides whether those changes survive: it
// takes a snapshot of the settings when it opens, and on leaving keeps the changes or puts the
// snapshot back, asking the player first (the save-or-discard question) when something changed.
//
// The component sits on "GameManager"; what it shows is the object "SettingsPanelRoot" under the
// hub's settings screen, built by BuildSettingsPanel with its tab bar, the five bodies, the
// footer hint and the question popup. Leaving runs a post-close action on the hub: back returns
// to the hub tab shown before, home and Escape close the hub. At most one close request from
// input is accepted per frame (the router and the focus manager both hear one Escape).
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "settings/settings_repository.h"

namespace rt {
class GameObject;
}

namespace game {

class SettingsFocusManager;
class SettingsTabBuilder;

class SettingsPanel : public rt::Component {
public:
    enum class PostCloseAction { None = 0, RestorePreviousTab = 1, CloseOptionPanel = 2 };

    static constexpr const char* kRootName = "SettingsPanelRoot";
    static constexpr const char* kScreenPath = "OptionPanel/SettingPanel";  // below "Canvas"
    static constexpr const char* kSavedToastKey = "Settings_SavedToast";
    static constexpr const char* kSavedToastFallback = "저장되었습니다";

    // The panel made last, while it exists; looked up in the current scene while empty.
    static SettingsPanel* Instance();

    bool IsOpen() const { return isOpen; }
    void Open();
    void Close(bool keepChanges) { Close(keepChanges, PostCloseAction::None); }
    void Close(bool keepChanges, PostCloseAction action);
    // Escape, the pad's cancel or the hub: at most once per frame; closes the hub afterwards.
    void RequestCloseFromInput();
    void RequestClose(PostCloseAction action);
    // The back and home buttons and the question's answers.
    void OnBack() { RequestClose(PostCloseAction::RestorePreviousTab); }
    void OnHome() { RequestClose(PostCloseAction::CloseOptionPanel); }
    void OnConfirmYes();
    void OnConfirmNo();
    // Hides the question without answering: the panel stays open with its changes.
    void HideSaveConfirmPopup();
    bool SaveConfirmShown() const;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    rt::Ref<rt::GameObject> panelRoot;
    rt::Ref<rt::GameObject> saveConfirmPopup;
    rt::Ref<SettingsFocusManager> focusManager;
    rt::Ref<SettingsTabBuilder> tabBuilder;
    std::vector<rt::Ref<rt::GameObject>> hideWhileOpen;

    bool isOpen = false;
    std::int64_t lastInputCloseRequestFrame = -1;
    PostCloseAction pendingPostCloseAction = PostCloseAction::None;
    std::optional<SettingsSnapshot> openSnapshot;

private:
    void AutoWire();
    void WireButtons();
    // Hides the settings screen's language button (the language row replaces it) and puts its
    // key-setting and cloud buttons at the right end of the tab bar.
    void AdoptEntryButtons(rt::GameObject& root);
    void ShowSaveConfirmPopup();
    void ShowToast();
    void RunPostCloseAction(PostCloseAction action);

    // Reads empty once the panel is destroyed, so a reload needs no reset.
    static inline rt::Ref<SettingsPanel> instance_{};
};

// Builds "SettingsPanelRoot" under the settings screen below `canvas` ("Canvas"), hidden.
void BuildSettingsPanel(rt::GameObject& canvas);

}  // namespace game
