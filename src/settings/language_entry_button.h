// The button "LanguageButton" of the menu's settings screen, under its "KeySettingButton": it opens
// the language panel (LocalizationManager::SetLocalizationPanel on "GameManager"), whose buttons
// the popup navigator walks with the keys and the pad. Its label is the "Settings" text
// "Settings_LanguageButton", set again after every change of language. It stands in until the
// settings screen's account tab carries the language choice.
#pragma once

#include "platform/core/component.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class LanguageEntryButton : public rt::Component {
public:
    static constexpr const char* kButtonName = "LanguageButton";
    static constexpr const char* kScreenPath = "OptionPanel/SettingPanel";  // below "Canvas"
    static constexpr const char* kLabelKey = "Settings_LanguageButton";
    static constexpr const char* kLabelFallback = "Language";

    void start() override { RefreshLabel(); }
    void onLanguageChanged() override { RefreshLabel(); }
    void RefreshLabel();
    // The click: opens (or closes) the language panel.
    void Open();
};

// Adds the button to the settings screen below `canvas` (nothing without that screen).
void BuildLanguageEntryButton(rt::GameObject& canvas);

}  // namespace game
