// The display language: the choice at start-up, the text lookup in the named string tables, a
// change of language and the labels that code filled in, and the language panel
// "Canvas2"/"OptionPanel"/"LocalizationPanel".
//
// Language codes: "ko", "en", "ja", "zh-CN", "zh-TW", "vi", "ru", "fr", "es". A code outside
// them (and "zh", which becomes "zh-CN") is read as "ko".
//
// Start-up language (ResolveStartupLanguageIdentifier), the first rule that applies:
//   1. the protected "settings.account.language" (Settings::Language), normalised, unless the
//      Korean-default recovery applies to it, which gives the system language instead;
//   2. the settings migration has run: the system language;
//   3. plain "LocalizationIndex", normalised;
//   4. protected "LanguageSetNum", through SettingsLegacyBridge::LanguageIndexToCode;
//   5. plain "LanguageSetNum", the same;
//   6. the system language.
// The recovery reads a stored "ko" as never chosen when the system language is not Korean, the
// first tutorial step is not completed, the older records are absent or Korean, and the player
// never chose a language (kLanguageChosenKey: a pick on the panel, or a Korean that a
// start kept against another system language): a Korean chosen so stays.
//
// The component lives on "GameManager". Its awake starts the start-up routine, which waits until
// rt::Localization is ready and then calls LoadLocale(ResolveStartupLanguageIdentifier(), false);
// with the service ready that happens inside the awake, within the scene build's save commit.
// Missing scene objects (the panel, "Canvas2", the start title, the managers) make the step that
// needs them do nothing. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class SoundEffectManager;
class QuestManager;
class MapCheckManager;
class MonsterManager;

class LocalizationManager : public rt::Component {
public:
    static constexpr const char* kCanvasName = "Canvas2";
    static constexpr const char* kOptionPanelName = "OptionPanel";
    static constexpr const char* kPanelName = "LocalizationPanel";
    static constexpr const char* kStartTitlePath = "StartPanel/TitleImg";  // under "Canvas2"
    static constexpr const char* kKoreanStartTitleArt = "Images/StartTitle_Kor";
    static constexpr const char* kOtherStartTitleArt = "Images/StartTitle_Eng";
    // How long the panels beneath ignore cancel and navigation after the panel closes.
    static constexpr float kParentInputSuppressSeconds = 0.18f;
    // Protected int, 1 once the player picked a language on the panel (LoadLocale(code)), or a
    // start kept a Korean against another system language.
    static constexpr const char* kLanguageChosenKey = "settings.account.language_chosen";
    static constexpr const char* kSchemaVersionKey = "settings.schema_version";
    static constexpr const char* kMigratedKey = "settings.migrated_v2";

    // --- Lookup and start-up rule ---

    // The text of `key` in the string table `table` in the selected language, asked anew on
    // every call; a missing table or key gives a text beginning with "No translation found".
    // Callers with a fallback test the result with rt::Localization::isMissing.
    static std::string GetLocalizedString(std::string_view table, std::string_view key);
    // Selects the start-up language at once, for screens that build texts before the start-up
    // routine has run: starts rt::Localization when it has not (it completes at once, so this
    // never waits), resolves and selects the code and stores it ("LocalizationIndex",
    // Settings::Language). Labels are not refreshed. A failure is logged, never thrown.
    static void EnsureStartupLocaleSelected();
    // The language code to use at start-up (the rule above).
    static std::string ResolveStartupLanguageIdentifier();
    // Selects the available language of that code; false, and the selection kept, when none.
    static bool ApplySelectedLocale(std::string_view languageIdentifier);
    // SettingsLegacyBridge::NormalizeLanguageCode, then "zh" becomes "zh-CN".
    static std::string NormalizeStartupLanguageCode(std::string_view code);
    static bool ShouldRecoverAutoKoreanDefault(std::string_view savedLanguage);
    // The device's language as a code: Chinese and simplified Chinese "zh-CN", traditional
    // "zh-TW", Korean, Japanese, Vietnamese, Russian, French, Spanish their codes, anything else
    // (English, undetermined) "en".
    static std::string GetSystemLanguageIdentifier();
    // "settings.schema_version" at least 1 or "settings.migrated_v2" above 0.
    static bool SettingsMigrationHasRun();

    // --- The component ---

    void awake() override;

    // The panel's buttons: LoadLocale(code, false), records the panel choice, the button sound,
    // then SetLocalizationPanel (which closes the open panel and sounds again).
    void LoadLocale(std::string_view languageIdentifier);
    // Normalises, selects, writes plain "LocalizationIndex", sets Settings::Language, then
    // SetDirectLocalization; with panelOff, then SetLocalizationPanel and the button sound.
    void LoadLocale(std::string_view languageIdentifier, bool panelOff);
    // Rewrites the code-filled labels, in order: the quest rows, the map's stage name, the pooled
    // bosses' names, the artifact screen's and the title panel's labels, the start title.
    void SetDirectLocalization();
    // Shows "Canvas2"/"StartPanel"/"TitleImg" with the Korean title picture or the other one.
    void SetStartTitle(bool kor);

    bool IsLocalizationPanelActive() const;
    // Opens the panel when it is closed (its parent shown, the navigator on), closes it when it
    // is open (parent input suppressed, the navigator off, "OptionPanel" hidden when idle).
    void SetLocalizationPanel();
    // Closes the panel when it exists and is active or flagged open (cancel from the router).
    void CloseLocalizationPanelIfActive();
    // The navigator's close callback: closes without the test.
    void CloseLocalizationPanelFromNavigator();
    // Hides "Canvas2"/"OptionPanel" when none of its direct children is active.
    void DeactivateCanvas2OptionPanelIfIdle();

    rt::Ref<rt::GameObject> localizationObj;
    rt::Ref<SoundEffectManager> soundEffectManager;
    rt::Ref<QuestManager> questManager;
    rt::Ref<MapCheckManager> mapCheckManager;
    rt::Ref<MonsterManager> monsterManager;
    // The panel is open; the settings panel also sets and clears it.
    bool localizationPanelOn = false;

    // ResolveStartupLanguageIdentifier, recording a Korean kept against another system
    // language as chosen (kLanguageChosenKey). The start-up's resolution.
    static std::string ResolveAndRecordStartupLanguage();

private:
    // Normalises, selects and stores the code (plain "LocalizationIndex", Settings::SetLanguage).
    static void SelectAndStore(std::string_view languageIdentifier);
    void ButtonSound();
};

// Builds the closed language panel "OptionPanel"/"LocalizationPanel" under the overlay canvas:
// one button per language, labelled with the language's own name, that calls
// LocalizationManager::LoadLocale with its code. "OptionPanel" is made when missing and hidden.
void BuildLocalizationPanel(rt::GameObject& canvas2);

// A label ending in a suffix: each time it is enabled, its Text becomes the "Stage" text
// "Mythic" followed directly by lomaNum.
class LocalizationMythicNumberName : public rt::Component {
public:
    void onEnable() override;
    std::string lomaNum;
};

}  // namespace game
