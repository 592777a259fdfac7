/*
 * Looks up localised texts, decides the language at start-up and runs the panel on which the
 * player picks another. The start-up rule reads the current setting before the older records and
 * falls back on the device language. Its result and a pick on the panel both go through
 * SelectAndStore, which selects the locale and stores the code, after which texts already on
 * screen are refreshed. The flag under kLanguageChosenKey links the two paths: a pick sets it, and
 * the next start reads it to tell a chosen Korean from a default one.
 */
#include "hud/localization_manager.h"

#include <exception>
#include <iterator>
#include <string>

#include "artifacts/artifact_ui.h"
#include "dungeon/map_check_manager.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "progression/quest_manager.h"
#include "progression/title_panel_ui.h"
#include "settings/legacy_option_modal_navigator.h"
#include "settings/settings.h"
#include "settings/settings_legacy_bridge.h"
#include "settings/audio/sound_effect_manager.h"
#include "tutorial/tutorial_saved_state.h"

namespace game {

namespace {

// The codes the panel's buttons pass, in the order of rt::Localization::locales().
constexpr const char* kPanelCodes[] = {"ko", "en", "ja", "zh-CN", "zh-TW", "vi", "ru", "fr", "es"};

// Calls the overload with two arguments: the one with a single argument would record a player's
// choice, play a sound and toggle the panel.
rt::Routine StartupRoutine(LocalizationManager* self) {
    // The service completes its start at once; the wait covers a start still to come.
    if (!rt::Localization::ready()) co_await rt::WaitUntil([] { return rt::Localization::ready(); });
    // Opened after the wait, so no save scope is held while the routine is suspended.
    rt::SaveScope scope;
    self->LoadLocale(LocalizationManager::ResolveAndRecordStartupLanguage(), false);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lookup and start-up rule

std::string LocalizationManager::GetLocalizedString(std::string_view table, std::string_view key) {
    return rt::Localization::get(table, key);
}

// Selects and stores the language without needing the component, and refreshes no texts. Failures
// are logged and not passed on, so the caller can carry on; StartupRoutine goes through the same
// rule again later.
void LocalizationManager::EnsureStartupLocaleSelected() {
    rt::SaveScope scope;
    try {
        if (!rt::Localization::ready()) rt::Localization::start();
        // Checked a second time because start may return without the service being ready. Nothing
        // has been stored at this point, so the records are unchanged for the later attempt.
        if (!rt::Localization::ready()) {
            rt::Log::error("[LocalizationManager] The localisation service did not start; the start-up routine "
                           "selects the language later.");
            return;
        }
        SelectAndStore(ResolveAndRecordStartupLanguage());
    } catch (const std::exception& e) {
        rt::Log::error(std::string("[LocalizationManager] Selecting the start-up language failed: ") + e.what() +
                       "; the start-up routine selects it later.");
    } catch (...) {
        rt::Log::error("[LocalizationManager] Selecting the start-up language failed; the start-up routine selects "
                       "it later.");
    }
}

// Has to run before SelectAndStore, which overwrites the very records this decision is based on.
std::string LocalizationManager::ResolveAndRecordStartupLanguage() {
    const std::string code = ResolveStartupLanguageIdentifier();
    // A Korean kept against another system language was kept on the evidence of the stored
    // records (the setting or the older ones), which the start then overwrites with "ko" (and
    // stores as the setting, when it was missing): recorded as a choice, it stays Korean at the
    // next start too instead of turning into the system language then.
    if (code == "ko" && GetSystemLanguageIdentifier() != "ko") rt::SecurePrefs::setInt(kLanguageChosenKey, 1);
    return code;
}

// The code is normalised first, so the locale, the older record and the setting all receive the
// same form, for example "zh-CN" for a plain "zh".
void LocalizationManager::SelectAndStore(std::string_view languageIdentifier) {
    const std::string code = NormalizeStartupLanguageCode(languageIdentifier);
    ApplySelectedLocale(code);
    rt::PlayerPrefs::setString(Settings::LegacyLanguageCodeKey, code);
    Settings::SetLanguage(code);
}

// Only reads; the callers do the storing. The first source that applies wins: the current setting,
// the older code, the older number in SecurePrefs, the same number in PlayerPrefs, then the device
// language.
std::string LocalizationManager::ResolveStartupLanguageIdentifier() {
    if (rt::SecurePrefs::hasKey(Settings::LanguageKey)) {
        const std::string saved = NormalizeStartupLanguageCode(Settings::Language());
        // A saved "ko" that looks like an untouched default gives way to the device language; any
        // other saved code is kept.
        return ShouldRecoverAutoKoreanDefault(saved) ? GetSystemLanguageIdentifier() : saved;
    }
    // After the migration the older records no longer count, so a missing setting leads straight
    // to the device language.
    if (SettingsMigrationHasRun()) return GetSystemLanguageIdentifier();
    if (rt::PlayerPrefs::hasKey(Settings::LegacyLanguageCodeKey))
        return NormalizeStartupLanguageCode(rt::PlayerPrefs::getString(Settings::LegacyLanguageCodeKey));
    // The older number is an index, which the bridge turns into a code before it is normalised.
    if (rt::SecurePrefs::hasKey(Settings::LegacyLanguageNumberKey)) {
        return NormalizeStartupLanguageCode(
            SettingsLegacyBridge::LanguageIndexToCode(rt::SecurePrefs::getInt(Settings::LegacyLanguageNumberKey)));
    }
    if (rt::PlayerPrefs::hasKey(Settings::LegacyLanguageNumberKey)) {
        return NormalizeStartupLanguageCode(
            SettingsLegacyBridge::LanguageIndexToCode(rt::PlayerPrefs::getInt(Settings::LegacyLanguageNumberKey)));
    }
    return GetSystemLanguageIdentifier();
}

bool LocalizationManager::ApplySelectedLocale(std::string_view languageIdentifier) {
    return rt::Localization::selectLocale(languageIdentifier);
}

// The panel's codes contain "zh-CN" and "zh-TW" but no plain "zh", so a bare one is settled as
// "zh-CN".
std::string LocalizationManager::NormalizeStartupLanguageCode(std::string_view code) {
    std::string normalized = SettingsLegacyBridge::NormalizeLanguageCode(code);
    return normalized == "zh" ? "zh-CN" : normalized;
}

// Each test looks for a sign that Korean was meant, and one is enough to keep it. Device "en",
// saved "ko", the tutorial step not completed, no older records and no flag give true, so the game
// starts in English; with the flag at 1 the result is false and Korean stays.
bool LocalizationManager::ShouldRecoverAutoKoreanDefault(std::string_view savedLanguage) {
    if (savedLanguage != "ko") return false;
    if (GetSystemLanguageIdentifier() == "ko") return false;
    // A player who has completed this step has already played in the saved language, so it is not
    // switched any more.
    if (TutorialSavedState::IsCompleted(static_cast<int>(TutorialStepId::A1_Move))) return false;
    // The older records are written with every choice: a non-Korean one means a real choice.
    if (rt::PlayerPrefs::getString(Settings::LegacyLanguageCodeKey, "ko") != "ko") return false;
    // A missing number reads as 0 and so does not count as a choice.
    if (rt::SecurePrefs::getInt(Settings::LegacyLanguageNumberKey, 0) != 0) return false;
    if (rt::PlayerPrefs::getInt(Settings::LegacyLanguageNumberKey, 0) != 0) return false;
    // Korean picked on the panel (or kept once on the older records, which the start then
    // overwrites) leaves the same records as the default: only this flag tells.
    if (rt::SecurePrefs::getInt(kLanguageChosenKey, 0) > 0) return false;
    return true;
}

// The array is read without a range check: it needs an entry for every index deviceLocale can
// give, in the same order as the service's list.
std::string LocalizationManager::GetSystemLanguageIdentifier() {
    // The device locale of the runtime, by its index in the list order of kPanelCodes.
    return kPanelCodes[rt::Localization::deviceLocale().index];
}

// Either mark is enough. Missing keys read as 0, so a fresh install counts as not migrated.
bool LocalizationManager::SettingsMigrationHasRun() {
    return rt::SecurePrefs::getInt(kSchemaVersionKey, 0) >= 1 || rt::SecurePrefs::getInt(kMigratedKey, 0) > 0;
}

// ---------------------------------------------------------------------------------------------
// The component

void LocalizationManager::awake() {
    // Whatever is not found here leaves its reference empty, and the methods below check before
    // use.
    if (rt::GameObject* canvas = scene().findIncludingInactive(kCanvasName))
        localizationObj = rt::Ref<rt::GameObject>(canvas->find(std::string(kOptionPanelName) + "/" + kPanelName));
    soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    questManager = getComponent<QuestManager>();
    mapCheckManager = getComponent<MapCheckManager>();
    monsterManager = getComponent<MonsterManager>();
    // Takes over the state the scene starts with, so the flag and the panel agree from the
    // beginning.
    localizationPanelOn = IsLocalizationPanelActive();
    // Started here rather than in start: its first step selects and stores the language at once
    // when the service is ready, so that it is part of the scene build's one commit and selected
    // before any other component fills a text.
    startRoutine("StartupLocale", StartupRoutine(this));
}

// The path of the panel's buttons: a deliberate choice by the player. The outer scope joins the
// language and the flag into one commit.
void LocalizationManager::LoadLocale(std::string_view languageIdentifier) {
    rt::SaveScope scope;
    // With true the other overload would toggle the panel as well, and the toggle below would open
    // it again.
    LoadLocale(languageIdentifier, false);
    // Set for every language, though only a saved "ko" is ever tested against it.
    rt::SecurePrefs::setInt(kLanguageChosenKey, 1);
    ButtonSound();
    // This is a toggle; it closes the panel because the buttons that lead here sit on the open
    // panel.
    SetLocalizationPanel();
}

void LocalizationManager::LoadLocale(std::string_view languageIdentifier, bool panelOff) {
    rt::SaveScope scope;  // the code and its older records are one commit
    SelectAndStore(languageIdentifier);
    // Must follow the selection, because the refreshed texts are looked up in the selected locale.
    SetDirectLocalization();
    if (panelOff) {
        SetLocalizationPanel();
        ButtonSound();
    }
}

// Reaches the components that keep texts they have already filled in; absent ones are skipped. The
// information panel needs no call, as it rewrites its labels at every opening.
void LocalizationManager::SetDirectLocalization() {
    if (QuestManager* quests = questManager.get()) quests->AllQuestSet();
    if (MapCheckManager* map = mapCheckManager.get()) map->SetMapNameText();
    if (MonsterManager* monsters = monsterManager.get()) monsters->ResetBossNames();
    if (ArtifactUI* artifacts = getComponent<ArtifactUI>()) artifacts->RefreshLocalizedLabels();
    if (TitlePanelUI* titles = getComponent<TitlePanelUI>()) titles->RefreshLocalizedLabels();
    const rt::Locale* selected = rt::Localization::selectedLocale();
    // With no locale selected the title falls back to the non-Korean picture.
    SetStartTitle(selected && selected->code == "ko");
}

void LocalizationManager::SetStartTitle(bool kor) {
    rt::GameObject* canvas = scene().findIncludingInactive(kCanvasName);
    rt::GameObject* title = canvas ? canvas->find(kStartTitlePath) : nullptr;
    rt::Image* image = title ? title->getComponent<rt::Image>() : nullptr;
    if (!image) return;
    // Also switches the title on, so one that the scene keeps inactive appears once its picture is
    // decided.
    title->setActive(true);
    image->setSprite(rt::Art::sprite(kor ? kKoreanStartTitleArt : kOtherStartTitleArt));
}

// Tests the panel's own switch and ignores its parents, so a panel left on under an inactive
// parent still counts as open.
bool LocalizationManager::IsLocalizationPanelActive() const {
    const rt::GameObject* panel = localizationObj.get();
    return panel && panel->activeSelf();
}

// Opens a closed panel and closes an open one. Each branch plays its own button sound, which is
// why the closing branch returns early.
void LocalizationManager::SetLocalizationPanel() {
    if (IsLocalizationPanelActive()) {
        CloseLocalizationPanelFromNavigator();
        return;
    }
    rt::GameObject* panel = localizationObj.get();
    localizationPanelOn = true;
    if (panel) {
        // The parent is switched off whenever the last of its children closes, so it has to be on
        // again for the panel to be visible.
        if (panel->parent()) panel->parent()->setActive(true);
        panel->setActive(true);
    }
    // The callback holds a Ref instead of the bare pointer, so a call after the component is gone
    // does nothing.
    rt::Ref<LocalizationManager> self(this);
    LegacyOptionModalNavigator::SetActiveFor(panel, true, [self] {
        if (LocalizationManager* manager = self.get()) manager->CloseLocalizationPanelFromNavigator();
    });
    ButtonSound();
}

void LocalizationManager::CloseLocalizationPanelIfActive() {
    if (!localizationObj.get()) return;
    // The flag is tested besides the panel, so that a panel switched off by other code still gets
    // its navigator entry cleared.
    if (!IsLocalizationPanelActive() && !localizationPanelOn) return;
    CloseLocalizationPanelFromNavigator();
}

// The common end of every way of closing: the toggle, the navigator's callback and
// CloseLocalizationPanelIfActive.
void LocalizationManager::CloseLocalizationPanelFromNavigator() {
    rt::GameObject* panel = localizationObj.get();
    LegacyOptionModalNavigator::SuppressParentInput(kParentInputSuppressSeconds);
    LegacyOptionModalNavigator::SetActiveFor(panel, false, {});
    localizationPanelOn = false;
    if (panel && panel->activeSelf()) panel->setActive(false);
    // Has to come after the panel is switched off; otherwise the panel itself would count as an
    // active child and keep the parent on.
    DeactivateCanvas2OptionPanelIfIdle();
    ButtonSound();
}

// The option panel is shared, so it is switched off only when none of its children is active. When
// the panel's reference gives no parent, it is found by name under the canvas.
void LocalizationManager::DeactivateCanvas2OptionPanelIfIdle() {
    rt::GameObject* optionPanel = localizationObj ? localizationObj->parent() : nullptr;
    if (!optionPanel) {
        rt::GameObject* canvas = scene().findIncludingInactive(kCanvasName);
        optionPanel = canvas ? canvas->find(kOptionPanelName) : nullptr;
    }
    if (!optionPanel) return;
    for (const rt::GameObject* child : optionPanel->children())
        if (child->activeSelf()) return;
    optionPanel->setActive(false);
}

void LocalizationManager::ButtonSound() {
    if (SoundEffectManager* sounds = soundEffectManager.get()) sounds->UseButtonSound();
}

// ---------------------------------------------------------------------------------------------
// The panel

void BuildLocalizationPanel(rt::GameObject& canvas2) {
    // Run this once per canvas: existing objects are reused, but every run adds another listener
    // to each button.
    rt::GameObject* optionPanel = rt::ui::ensureChild(canvas2, LocalizationManager::kOptionPanelName);
    rt::ui::place(optionPanel, {0.0f, 0.0f}, {1.0f, 1.0f});

    rt::GameObject* panel = rt::ui::ensureChild(*optionPanel, LocalizationManager::kPanelName);
    rt::ui::place(panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    // A modal backdrop: the screens below take no taps while it is open.
    panel->getOrAddComponent<rt::Image>()->setColor(rt::Color::rgb8(0, 0, 0, 150));

    rt::GameObject* popup = rt::ui::ensureChild(*panel, "Popup");
    constexpr float kButtonWidth = 300.0f;
    constexpr float kButtonHeight = 110.0f;
    constexpr float kGap = 30.0f;
    // Room for three by three buttons with a gap around each: 3 x 300 + 4 x 30 = 1020 wide and 3 x
    // 110 + 4 x 30 = 450 high.
    rt::ui::place(popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                  {3.0f * kButtonWidth + 4.0f * kGap, 3.0f * kButtonHeight + 4.0f * kGap});
    popup->getOrAddComponent<rt::Image>()->setColor(rt::Color::rgb8(22, 22, 34, 240));

    const auto& locales = rt::Localization::locales();
    // Code and native name are paired by index, so the loop stops at the end of the shorter list.
    for (std::size_t i = 0; i < locales.size() && i < std::size(kPanelCodes); ++i) {
        const std::string code = kPanelCodes[i];
        rt::GameObject* bt = rt::ui::ensureChild(*popup, code);
        // Offsets count from the popup's centre. Index 0 lands at (-330, 140), top left; index 5
        // at (330, 0), the right end of the middle row. A tenth entry would fall below the popup.
        const float x = (static_cast<float>(i % 3) - 1.0f) * (kButtonWidth + kGap);
        const float y = (1.0f - static_cast<float>(i / 3)) * (kButtonHeight + kGap);
        rt::ui::place(bt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {kButtonWidth, kButtonHeight});
        bt->getOrAddComponent<rt::Image>()->setColor(rt::Color::rgb8(52, 54, 78, 255));
        // The code is captured by value, since the loop's variable is gone by the time of a press.
        // The manager is looked up at the press, so the panel can be built before that component
        // exists.
        bt->getOrAddComponent<rt::Button>()->onClick().addListener([&scene = bt->scene(), code] {
            if (auto* manager = rt::findComponent<LocalizationManager>(scene, "GameManager")) manager->LoadLocale(code);
        });

        rt::GameObject* label = rt::ui::ensureChild(*bt, "Text");
        rt::ui::place(label, {0.0f, 0.0f}, {1.0f, 1.0f});
        rt::Text* text = label->getOrAddComponent<rt::Text>();
        text->setFontSize(40.0f);
        text->setAlignment(rt::Alignment::MiddleCenter);
        text->setColor(rt::Color::white());
        // Lets a tap on the text go through to the button beneath it.
        text->setRaycastTarget(false);
        // Each language is written in its own name, so players can find theirs whatever language
        // is selected.
        text->setText(locales[i].nativeName);
    }
    // Both start switched off, and SetLocalizationPanel switches both on.
    panel->setActive(false);
    optionPanel->setActive(false);
}

// ---------------------------------------------------------------------------------------------
// The mythic label

void LocalizationMythicNumberName::onEnable() {
    // Looked up each time the label is enabled, so after a language change an already visible
    // label keeps its text until it is enabled again. lomaNum is appended directly, with no space
    // added.
    if (rt::Text* text = getComponent<rt::Text>())
        text->setText(LocalizationManager::GetLocalizedString("Stage", "Mythic") + lomaNum);
}

}  // namespace game
