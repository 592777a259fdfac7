// Keyboard and pad focus inside the settings panel: the active tab (left and right that no row
// took switch tabs, clamped, no wrap), cancel from the engaged row out to the panel, a stack of
// close actions for modals opened over it, first-row selection and the tab labels. While the
// controller settings panel or a legacy option popup owns the input it stands aside.
//
// Also here: SettingsFooterHints, the footer's input legend for the current input mode.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/ui_event.h"

namespace rt {
class Button;
class GameObject;
}  // namespace rt

namespace game {

class SettingsFocusManager : public rt::Component {
public:
    static constexpr int kTabCount = 5;
    static constexpr const char* kTabButtonNames[kTabCount] = {"Tab_Gameplay", "Tab_Display", "Tab_Sound",
                                                               "Tab_Control", "Tab_Account"};
    static constexpr const char* kTabLabelKeys[kTabCount] = {"Settings_Tab_Gameplay", "Settings_Tab_Display",
                                                             "Settings_Tab_Sound", "Settings_Tab_Control",
                                                             "Settings_Tab_Account"};
    static constexpr const char* kTabLabelFallbacks[kTabCount] = {"게임플레이", "화면", "사운드", "조작", "계정"};

    int CurrentTab() const { return currentTab_; }
    rt::UiEvent<int> TabChanged;
    rt::UiEvent<> PanelClosed;

    void SetActiveTab(int index, bool focus);
    void PushModal(std::function<void()> onClose);
    void PopModal();
    bool HasModal() const { return !modalCloseStack_.empty(); }
    void ClosePanel();
    void RefocusCurrentTab() { SelectFirstRow(currentTab_); }
    void SelectFirstRow(int tab);
    // Left (-1) or right (+1) that no row took.
    void HandleUnhandledMove(int direction);
    // Cancel: leave the engaged row, else the newest pushed modal, else close the panel.
    void CloseTopmost();
    void ApplyTabLabels();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onLanguageChanged() override { ApplyTabLabels(); }

    std::vector<rt::Ref<rt::Button>> tabButtons;
    std::vector<rt::Ref<rt::GameObject>> tabBodies;
    rt::Ref<rt::GameObject> tabIndicator;
    rt::Color activeTabTextColor{1.0f, 0.894f, 0.459f, 1.0f};
    rt::Color inactiveTabTextColor{0.72f, 0.68f, 0.76f, 1.0f};

private:
    void AutoWire();
    int currentTab_ = 0;
    int moveSubscription_ = -1;
    std::vector<std::function<void()>> modalCloseStack_;
};

class SettingsFooterHints : public rt::Component {
public:
    static constexpr rt::Color AccentOnColor{0.980392f, 0.690196f, 0.215686f, 1.0f};
    static constexpr const char* kPcHint = "[←][→] 탭   [↑][↓] 항목   [Enter/Space] 변경   [ESC] 닫기";
    static constexpr const char* kMobileTouchHint = "항목을 눌러 변경";
    static constexpr const char* kMobileGamepadHint = "방향키 이동   A 변경   B 닫기";

    // 1 while the gamepad manager's mode is gamepad, else 2 (mode 0, the PC hint, is never chosen).
    static int GetHintMode();
    static std::string HintText(int mode);
    void UpdateVisibility(bool force);
    void ApplyLegend();

    void onEnable() override;
    void update() override { UpdateVisibility(false); }
    void onLanguageChanged() override;

    std::optional<bool> lastShownState;
    std::string lastHint;
    int lastHintMode = -1;
};

}  // namespace game
