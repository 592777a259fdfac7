// Gives the settings screen's five tab bodies their rows and binds each row to one setting: the
// setter writes the setting through Settings and then calls the row's SettingsRuntimeApplier
// operation (none for the settings the game only reads where it uses them). Also fills in every
// label, hint, segment, chip and button text from the "Settings" table, resets a tab to its
// defaults, and opens what the button rows lead to.
//
// The rows are built here in code (SettingsRowBuilder), named by their ids; a row found under its
// id or "Row_" + id binds the same way. The phone layout is the only one: "fullscreen",
// "key_bindings" and "gamepad_vibration" get no row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}

namespace game {

class SettingsRowBase;

class SettingsTabBuilder : public rt::Component {
public:
    static constexpr int kTabCount = 5;
    static constexpr const char* kBodyNames[kTabCount] = {"GameplayBody", "DisplayBody", "SoundBody", "ControlBody",
                                                          "AccountBody"};
    static constexpr const char* HpMpDisplayFormatRowId = "hp_mp_display_format";
    // The build's page addresses; an empty address or one holding "example." opens nothing.
    static constexpr const char* kDefaultTermsUrl = "";

    // The id of a row object: its name without a leading "Row_".
    static std::string NormalizeRowId(std::string_view name);
    // The rows of every tab, built under the named bodies below `root` in table order (rows that
    // already exist under their id are kept).
    static void BuildRows(rt::GameObject& root);

    // Binds every row; the rows re-read their settings; the texts are written.
    void WireAllTabs();
    void RefreshAll();
    void ResetCurrentTabToDefaults(int tabIndex);
    void InvalidateWiring();
    void ApplyLocalizedText();

    // Texts of the row tables.
    static std::string RowLabel(std::string_view id, std::string_view current);
    static std::string RowHint(std::string_view id);
    static std::vector<std::string> SegmentLabels(std::string_view id);
    static std::vector<std::string> ChipLabels(std::string_view id);
    static std::string ButtonLabel(std::string_view id);

    void awake() override;
    void onEnable() override;
    void onLanguageChanged() override;

    rt::Ref<rt::GameObject> bodies[kTabCount];
    std::string termsUrl;
    std::string privacyUrl;
    std::vector<rt::Ref<SettingsRowBase>> allRows;
    bool wired = false;

private:
    void FindBodies();
    template <class Row>
    Row* FindRow(int tab, std::string_view id) const;
    void Track(SettingsRowBase* row);
    void WireGameplay();
    void WireDisplay();
    void WireSound();
    void WireControl();
    void WireAccount();
    // A copy of the account row "cloud_sync" named `id`, right after the row `afterId`; nothing
    // without "cloud_sync" or when the row exists.
    void EnsureAccountActionRow(std::string_view id, std::string_view afterId);
    void OpenUrl(const std::string& url, const char* what);
    void OpenSmartDropRating();
    void OpenBrightnessCorrection();
    void OpenSupport();
    void OpenLanguage();
};

}  // namespace game
