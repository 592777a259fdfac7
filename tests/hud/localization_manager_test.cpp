// The display language: the start-up rule over the stored keys and the device's language, the
// order of a language change, the language panel and its close, and the text lookup.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "artifacts/artifact_ui.h"
#include "dungeon/map_check_manager.h"
#include "dungeon/stage_manager.h"
#include "game/art_paths.h"
#include "game/main_scene_fixture.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "input/keyboard_checker.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "progression/quest_manager.h"
#include "progression/title_panel_ui.h"
#include "settings/legacy_option_modal_navigator.h"
#include "settings/settings_rows.h"
#include "settings/settings.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"
#include "support/scoped_art_rules.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Ui = SoundEffectManager::UiSound;

// The selected language as one of the game's codes ("zh-CN" for the service's "zh-Hans").
std::string SelectedCode() {
    // selectedLocale() is null until the service has chosen a language. The text "(none)" equals
    // no code, so a check made too early fails with a readable value instead of reading through a
    // null pointer.
    const rt::Locale* l = rt::Localization::selectedLocale();
    if (!l) return "(none)";
    // The service names the two Chinese locales by script, while the game, its stored records and
    // the panel's buttons use the region form. Both are mapped here so that the tests can compare
    // one spelling throughout; other codes pass through unchanged.
    if (l->code == "zh-Hans") return "zh-CN";
    if (l->code == "zh-Hant") return "zh-TW";
    return l->code;
}

// The key's presence is checked first, so an absent record (nullopt) stays distinct from a stored
// string. A comparison such as StoredLanguage() == "ko" is false when nothing was stored.
std::optional<std::string> StoredLanguage() {
    if (!rt::SecurePrefs::hasKey(Settings::LanguageKey)) return std::nullopt;
    return rt::SecurePrefs::getString(Settings::LanguageKey);
}

// A small scene with the language component and its neighbours on their hosts, and the start
// panel's title picture, in a fresh data folder; the language service started.
class LanguageSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is process-wide state: the old path is kept here and put back in
        // TearDown(), so a test's records do not reach the next one. The protected store is opened
        // only after the folder points at the temporary one.
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder.path());
        store.emplace(folder.path());
        rt::Time::reset();
        // Started before a scene exists, so the frame run by Start() finds the service ready.
        // Tests of a late service undo this with Localization::reset() before they call Start().
        rt::Localization::start();
        rt::Scene::setCurrent(&scene);
    }
    void TearDown() override {
        // Teardown runs in reverse: the components go first, while the store and the folder they
        // may still write to exist, then the store closes, and the old folder path returns last.
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        store.reset();
        rt::DataFolder::setPath(previousFolder_);
    }

    // Builds the scene (with `extra` on "GameManager" first, when given) and runs its first frame.
    void Start(std::function<void(rt::GameObject& gameManager)> extra = {}) {
        // The builder takes its own copy of `extra`, and load() below builds the scene with it.
        // `extra` runs before the other components are added, so a probe it adds precedes
        // LocalizationManager on the same object.
        scene.setBuilder([extra](rt::Scene& s) {
            rt::GameObject* gm = s.createObject("GameManager");
            if (extra) extra(*gm);
            gm->addComponent<LocalizationManager>();
            gm->addComponent<QuestManager>();
            gm->addComponent<ArtifactUI>();
            gm->addComponent<TitlePanelUI>();
            s.createObject("FxManager")->addComponent<SoundEffectManager>();
            rt::GameObject* canvas = rt::ui::createObject(s, "Canvas2");
            rt::GameObject* startPanel = rt::ui::createObject(*canvas, "StartPanel");
            rt::GameObject* title = rt::ui::createObject(*startPanel, "TitleImg");
            title->addComponent<rt::Image>();
            // The picture starts hidden, so the active title that the LoadLocale test finds at its
            // end shows that the language code switched it on.
            title->setActive(false);
        });
        scene.load();
        // One frame is enough for the start-up routine to select and store the language when the
        // service is ready, so tests can check the result as soon as Start() returns.
        runner.frames(1);
        manager = rt::findComponent<LocalizationManager>(scene, "GameManager");
        ASSERT_NE(manager, nullptr);
    }
    // The picture is identified by its sprite path, which can be compared directly with the
    // manager's title constants. A missing image gives a text that matches neither of them.
    std::string TitleArt() {
        rt::Image* image = rt::findComponent<rt::Image>(scene, "Canvas2/StartPanel/TitleImg");
        return image ? image->sprite().path : "(no image)";
    }
    // The number of button sounds played so far, a running total. Tests read it before and after
    // an action and compare the difference, because the start or the opening of a panel may
    // already have added to it.
    int Sounds() { return rt::findComponent<SoundEffectManager>(scene, "FxManager")->Played(Ui::Button); }

    rt::test::TempFolder folder;
    // Held in an optional because it has to open after SetUp() has set the folder and close before
    // TearDown() restores it, rather than with the fixture object itself.
    std::optional<rt::SecurePrefs::Scoped> store;
    rt::Scene scene{"MainScene"};
    // Refers to `scene`, so it is declared after it: members are built in this order and destroyed
    // in reverse.
    rt::Runner runner{scene};
    LocalizationManager* manager = nullptr;

private:
    std::filesystem::path previousFolder_;
};

// ---------------------------------------------------------------------------------------------
// The start-up rule

struct StartupCase {
    // One row of the start-up table. Rows use designated initializers, which C++ accepts only in
    // declaration order, so a new field has to be placed where the rows can name it in sequence.
    const char* name;
    const char* device;  // the device's language tag
    // Stored before the start.
    std::optional<std::string> settingsLanguage = std::nullopt;
    // Zero in this field or the next means that the test leaves the key out, not that it stores a
    // 0.
    int schemaVersion = 0;
    int migratedV2 = 0;
    std::optional<std::string> plainCode = std::nullopt;  // plain "LocalizationIndex"
    // Optional rather than a plain int because 0 is a real number here: it stands for Korean, and
    // a row has to tell "0 stored" from "nothing stored".
    std::optional<int> protectedNumber = std::nullopt;    // protected "LanguageSetNum"
    std::optional<int> plainNumber = std::nullopt;        // plain "LanguageSetNum"
    bool firstTutorialStepDone = false;
    bool pickedOnPanel = false;
    // After the start.
    const char* selected = "";
    std::optional<std::string> storedLanguage = std::nullopt;  // "settings.account.language"; nullopt: absent
    // What the next start resolves to, when not the same language.
    const char* nextStart = nullptr;
};

// WithParamInterface instead of TestWithParam, because the fixture already derives from
// ::testing::Test and a second copy of that base would make the class ambiguous.
class StartupLanguage : public LanguageSceneTest, public ::testing::WithParamInterface<StartupCase> {};

// Writes the row's records, runs one start, then checks three things: the language selected, what
// was stored, and what a second reading of those records would select.
TEST_P(StartupLanguage, SelectsAndStoresTheCodeOfTheFirstRuleThatApplies) {
    const StartupCase& c = GetParam();
    // The override and the records below have to be in place before Start(), since the start-up
    // rule reads them during the first frame.
    rt::Localization::setDeviceLanguageOverride(std::string(c.device));
    if (c.settingsLanguage) rt::SecurePrefs::setString(Settings::LanguageKey, *c.settingsLanguage);
    if (c.schemaVersion) rt::SecurePrefs::setInt(LocalizationManager::kSchemaVersionKey, c.schemaVersion);
    if (c.migratedV2) rt::SecurePrefs::setInt(LocalizationManager::kMigratedKey, c.migratedV2);
    if (c.plainCode) rt::PlayerPrefs::setString(Settings::LegacyLanguageCodeKey, *c.plainCode);
    if (c.protectedNumber) rt::SecurePrefs::setInt(Settings::LegacyLanguageNumberKey, *c.protectedNumber);
    if (c.plainNumber) rt::PlayerPrefs::setInt(Settings::LegacyLanguageNumberKey, *c.plainNumber);
    // The record of the tutorial step that the rows call step 100. With it set, a stored "ko"
    // counts as the player's language even on an English device.
    if (c.firstTutorialStepDone) rt::SecurePrefs::setBool("Tut_Done_100", true);
    if (c.pickedOnPanel) rt::SecurePrefs::setInt(LocalizationManager::kLanguageChosenKey, 1);

    Start();

    EXPECT_EQ(SelectedCode(), c.selected);
    EXPECT_EQ(StoredLanguage(), c.storedLanguage);
    EXPECT_EQ(rt::PlayerPrefs::getString(Settings::LegacyLanguageCodeKey), c.selected)
        << "every start writes the code it selected";
    // Resolves again over the records that the start has just written, so a rule whose own output
    // reads differently the next time fails here. Take protected number 0 on an English device:
    // the start selects Korean and leaves "ko" in the records, which must not then be taken for an
    // untouched default and turned into English.
    EXPECT_EQ(LocalizationManager::ResolveStartupLanguageIdentifier(), c.nextStart ? c.nextStart : c.selected)
        << "what the next start picks";
}

// Together the rows fix the precedence: a stored language, then a migration already run (which
// goes straight to the device's language), then the plain code, the protected number, the plain
// number, and last the device. The exception is a stored "ko" that looks like an untouched
// default, which yields to the device. The numbers shown are 0 ko, 3 fr, 7 zh-TW and 8 zh-CN, and
// 12 falls back to ko. A device language outside the nine gives English, but an unknown stored
// code gives Korean.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupLanguage,
    ::testing::Values(
        StartupCase{.name = "German device, no keys, migration run: English",
                    .device = "de-DE", .schemaVersion = 1, .selected = "en", .storedLanguage = "en"},
        StartupCase{.name = "migration flag v2 run, Japanese device: Japanese",
                    .device = "ja-JP", .migratedV2 = 1, .selected = "ja", .storedLanguage = "ja"},
        StartupCase{.name = "migration run wins over the older records",
                    .device = "es-ES", .schemaVersion = 2, .plainCode = "fr", .protectedNumber = 2,
                    .selected = "es", .storedLanguage = "es"},
        StartupCase{.name = "stored ko on an English device before step 100: English, en stored",
                    .device = "en-US", .settingsLanguage = "ko", .selected = "en", .storedLanguage = "en"},
        StartupCase{.name = "stored ko after step 100: Korean stays",
                    .device = "en-US", .settingsLanguage = "ko", .firstTutorialStepDone = true,
                    .selected = "ko", .storedLanguage = "ko"},
        StartupCase{.name = "stored ko picked on the panel: Korean stays",
                    .device = "en-US", .settingsLanguage = "ko", .plainCode = "ko", .protectedNumber = 0,
                    .plainNumber = 0, .pickedOnPanel = true, .selected = "ko", .storedLanguage = "ko"},
        // The start writes "ko" over the older code; it records the kept Korean as chosen, so the
        // next start does not read it as the default.
        StartupCase{.name = "stored ko with an older French code: Korean stays, also at the next start",
                    .device = "en-US", .settingsLanguage = "ko", .plainCode = "fr", .selected = "ko",
                    .storedLanguage = "ko"},
        StartupCase{.name = "stored ko with an older protected number: Korean stays",
                    .device = "en-US", .settingsLanguage = "ko", .protectedNumber = 1, .selected = "ko",
                    .storedLanguage = "ko"},
        StartupCase{.name = "stored ko with an older plain number: Korean stays",
                    .device = "en-US", .settingsLanguage = "ko", .plainNumber = 9, .selected = "ko",
                    .storedLanguage = "ko"},
        StartupCase{.name = "stored ko on a Korean device: Korean", .device = "ko-KR", .settingsLanguage = "ko",
                    .selected = "ko", .storedLanguage = "ko"},
        StartupCase{.name = "stored Russian wins over the migration and older records",
                    .device = "fr-FR", .settingsLanguage = "ru", .schemaVersion = 1, .plainCode = "ja",
                    .selected = "ru", .storedLanguage = "ru"},
        StartupCase{.name = "stored zh reads as zh-CN", .device = "en-US", .settingsLanguage = "zh",
                    .selected = "zh-CN", .storedLanguage = "zh-CN"},
        StartupCase{.name = "stored unknown code after step 100 reads as Korean",
                    .device = "en-US", .settingsLanguage = "de", .firstTutorialStepDone = true,
                    .selected = "ko", .storedLanguage = "ko"},
        StartupCase{.name = "LocalizationIndex zh gives zh-CN", .device = "en-US", .plainCode = "zh",
                    .selected = "zh-CN", .storedLanguage = "zh-CN"},
        StartupCase{.name = "LocalizationIndex wins over the numbers", .device = "en-US", .plainCode = "vi",
                    .protectedNumber = 3, .plainNumber = 4, .selected = "vi", .storedLanguage = "vi"},
        StartupCase{.name = "only protected LanguageSetNum 3: French", .device = "en-US", .protectedNumber = 3,
                    .selected = "fr", .storedLanguage = "fr"},
        StartupCase{.name = "only protected LanguageSetNum 0: Korean", .device = "en-US", .protectedNumber = 0,
                    .selected = "ko", .storedLanguage = "ko"},
        StartupCase{.name = "only protected LanguageSetNum 12: Korean", .device = "en-US", .protectedNumber = 12,
                    .selected = "ko", .storedLanguage = "ko"},
        StartupCase{.name = "protected number wins over the plain one", .device = "en-US", .protectedNumber = 7,
                    .plainNumber = 9, .selected = "zh-TW", .storedLanguage = "zh-TW"},
        StartupCase{.name = "only plain LanguageSetNum 8: zh-CN", .device = "ko-KR", .plainNumber = 8,
                    .selected = "zh-CN", .storedLanguage = "zh-CN"},
        StartupCase{.name = "nothing stored, traditional Chinese device: zh-TW", .device = "zh-Hant-HK",
                    .selected = "zh-TW", .storedLanguage = "zh-TW"},
        StartupCase{.name = "nothing stored, Chinese device without a script: zh-CN", .device = "zh",
                    .selected = "zh-CN", .storedLanguage = "zh-CN"},
        StartupCase{.name = "nothing stored, undetermined device: English", .device = "C", .selected = "en",
                    .storedLanguage = "en"},
        // A missing language key differs from every code: the start stores the Korean it chose.
        StartupCase{.name = "nothing stored, Korean device: Korean", .device = "ko_KR.UTF-8",
                    .selected = "ko", .storedLanguage = "ko"}),
    test_support::CaseName{});

// Follows the stored number through a series of changes: 3 for French at the start, untouched when
// French is loaded again, 7 for zh-TW, and 0 when an unknown code falls back to Korean.
TEST_F(LanguageSceneTest, AChangedLanguageWritesTheOlderRecordsAndAnUnchangedOneWritesNothing) {
    rt::Localization::setDeviceLanguageOverride("fr-FR");
    Start();
    EXPECT_EQ(StoredLanguage(), "fr");
    // The default of -1 is no language's number, so an absent key cannot pass for a stored one.
    // This matters most for Korean, whose number is 0.
    EXPECT_EQ(rt::SecurePrefs::getInt(Settings::LegacyLanguageNumberKey, -1), 3);
    EXPECT_EQ(rt::PlayerPrefs::getInt(Settings::LegacyLanguageNumberKey, -1), 3);
    EXPECT_EQ(rt::PlayerPrefs::getString(Settings::LegacyLanguageCodeKey), "fr");

    // The same language again leaves the older number as it is (it is written only with a change).
    rt::PlayerPrefs::setInt(Settings::LegacyLanguageNumberKey, 42);
    // The 42 planted above belongs to no language. Had this call written the record again, it
    // would read 3.
    manager->LoadLocale("fr", false);
    EXPECT_EQ(rt::PlayerPrefs::getInt(Settings::LegacyLanguageNumberKey, -1), 42);

    manager->LoadLocale("zh-TW", false);
    EXPECT_EQ(StoredLanguage(), "zh-TW");
    EXPECT_EQ(rt::SecurePrefs::getInt(Settings::LegacyLanguageNumberKey, -1), 7);
    EXPECT_EQ(rt::PlayerPrefs::getInt(Settings::LegacyLanguageNumberKey, -1), 7);

    manager->LoadLocale("xx-unknown", false);
    EXPECT_EQ(SelectedCode(), "ko") << "a code outside the nine reads as Korean";
    EXPECT_EQ(StoredLanguage(), "ko");
    EXPECT_EQ(rt::SecurePrefs::getInt(Settings::LegacyLanguageNumberKey, -1), 0);
}

// Guards the one case that the records alone cannot settle: a player on an English device who
// really wants Korean.
TEST_F(LanguageSceneTest, AKoreanPickedOnThePanelSurvivesTheNextStartOnAnEnglishDevice) {
    rt::Localization::setDeviceLanguageOverride("en-US");
    Start();
    ASSERT_EQ(SelectedCode(), "en");
    manager->SetLocalizationPanel();
    // The form without a second argument is the one the panel's buttons use, as the
    // LoadLocaleForms table shows. Start() adds no panel object, so the pick is tested on the
    // manager and its records alone.
    manager->LoadLocale("ko");
    EXPECT_EQ(SelectedCode(), "ko");
    // Korean writes the same records as the default would ("ko", number 0): only the recorded
    // panel choice keeps the recovery from reading it as never chosen.
    EXPECT_EQ(StoredLanguage(), "ko");
    EXPECT_EQ(rt::SecurePrefs::getInt(Settings::LegacyLanguageNumberKey, -1), 0);
    EXPECT_EQ(LocalizationManager::ResolveStartupLanguageIdentifier(), "ko");

    // The same records without the panel choice: the recovery gives the device's language.
    rt::SecurePrefs::deleteKey(LocalizationManager::kLanguageChosenKey);
    EXPECT_EQ(LocalizationManager::ResolveStartupLanguageIdentifier(), "en");
}

// ---------------------------------------------------------------------------------------------
// A language change

// Notes, when the language changes, what the change has written and refreshed by then.
class ChangeProbe : public rt::Component {
public:
    // Puts the whole state into one string, so a single comparison checks the order. The three
    // neighbours are read without a null check: the probe has to sit on the same object as they
    // do, and the first language change has to come after the builder has added them. A record not
    // yet written shows as "-".
    void onLanguageChanged() override {
        const auto* gm = &gameObject();
        seen.push_back("select " + SelectedCode() + ": LocalizationIndex=" +
                       rt::PlayerPrefs::getString(Settings::LegacyLanguageCodeKey, "-") +
                       " language=" + StoredLanguage().value_or("-") +
                       " quests=" + std::to_string(gm->getComponent<QuestManager>()->allQuestSetCalls) +
                       " artifacts=" + std::to_string(gm->getComponent<ArtifactUI>()->refreshLocalizedLabelsCalls) +
                       " titles=" + std::to_string(gm->getComponent<TitlePanelUI>()->refreshLocalizedLabelsCalls));
    }
    // One entry for each notification, so a change announced twice shows up as an extra element.
    std::vector<std::string> seen;
};

// Checks the order from both sides: the probe captures the state at the moment of selection, and
// the checks after the call see the finished change. A component that reads the stored language
// inside onLanguageChanged() would therefore still get the old one.
TEST_F(LanguageSceneTest, LoadLocaleSelectsThenStoresThenRefreshesTheCodeFilledLabels) {
    rt::Localization::setDeviceLanguageOverride("en-US");
    const rt::test::ScopedArtRules art({});
    RegisterArtPaths();  // the game's pictures, the start titles among them
    ChangeProbe* probe = nullptr;
    Start([&probe](rt::GameObject& gm) { probe = gm.addComponent<ChangeProbe>(); });
    ASSERT_NE(probe, nullptr);
    // Drops whatever the start's own selection has noted, so that the list compared below holds
    // just the change to Japanese.
    probe->seen.clear();
    const QuestManager* quests = rt::findComponent<QuestManager>(scene, "GameManager");
    const int questsBefore = quests->allQuestSetCalls;
    const int soundsBefore = Sounds();

    manager->LoadLocale("ja", false);

    // At the selection nothing is stored or refreshed yet (the start wrote "en" and refreshed once).
    EXPECT_EQ(probe->seen, (std::vector<std::string>{
                               "select ja: LocalizationIndex=en language=en quests=1 artifacts=1 titles=1"}));
    EXPECT_EQ(rt::PlayerPrefs::getString(Settings::LegacyLanguageCodeKey), "ja");
    EXPECT_EQ(StoredLanguage(), "ja");
    EXPECT_EQ(quests->allQuestSetCalls, questsBefore + 1);
    // Two refreshes in all: one from the start, which the probe saw as 1, and one from this
    // change.
    EXPECT_EQ(rt::findComponent<ArtifactUI>(scene, "GameManager")->refreshLocalizedLabelsCalls, 2);
    EXPECT_EQ(rt::findComponent<TitlePanelUI>(scene, "GameManager")->refreshLocalizedLabelsCalls, 2);
    EXPECT_EQ(TitleArt(), LocalizationManager::kOtherStartTitleArt);
    EXPECT_EQ(Sounds(), soundsBefore) << "the start-up and settings form is silent and leaves the panel";

    // Changing to Korean and looking at the picture again shows that it is replaced on a change,
    // not merely set at the start.
    manager->LoadLocale("ko", false);
    EXPECT_EQ(TitleArt(), LocalizationManager::kKoreanStartTitleArt) << "the Korean title only for ko";
    EXPECT_TRUE(scene.findIncludingInactive("Canvas2")->find("StartPanel/TitleImg")->activeSelf());
}

// Covers a service that becomes ready after the scene has loaded: the routine has to keep waiting
// across frames instead of giving up or selecting too soon.
TEST_F(LanguageSceneTest, TheStartUpRoutineWaitsForTheServiceAndThenSelects) {
    // Undoes the start made in SetUp().
    rt::Localization::reset();  // not started
    rt::Localization::setDeviceLanguageOverride("ru-RU");
    Start();
    EXPECT_EQ(rt::Localization::selectedLocale(), nullptr);
    // Nothing may be written while the routine waits. A code stored now would be read as the
    // player's language at the next start, ahead of the device's.
    EXPECT_FALSE(rt::PlayerPrefs::hasKey(Settings::LegacyLanguageCodeKey));
    rt::Localization::start();
    // A single frame after the service is ready is enough for the waiting routine to select and
    // store.
    runner.frames(1);
    EXPECT_EQ(SelectedCode(), "ru");
    EXPECT_EQ(StoredLanguage(), "ru");
}

// Calls the static entry point with no scene built, so there is no manager component and there are
// no labels to refresh. Selecting and storing have to work without them.
TEST_F(LanguageSceneTest, EnsureStartupLocaleSelectedStartsTheServiceAndSelectsWithoutRefreshing) {
    rt::Localization::reset();  // not started: the call starts it, which completes at once
    rt::Localization::setDeviceLanguageOverride("vi-VN");
    // The number 4 stands for Spanish while the device is Vietnamese, so the "es" below can come
    // only from the stored record and not from the device.
    rt::PlayerPrefs::setInt(Settings::LegacyLanguageNumberKey, 4);
    LocalizationManager::EnsureStartupLocaleSelected();
    EXPECT_TRUE(rt::Localization::ready());
    EXPECT_EQ(SelectedCode(), "es");
    EXPECT_EQ(rt::PlayerPrefs::getString(Settings::LegacyLanguageCodeKey), "es");
    EXPECT_EQ(StoredLanguage(), "es");
}

// One way of calling LoadLocale(). The call is kept as a function because the forms differ in
// their arguments, and leaving out the second one gives a form of its own.
struct LoadCase {
    const char* name;
    std::function<void(LocalizationManager&)> load;
    // How many button sounds the call itself adds, not the running total.
    int sounds;
    bool panelOpenAfter;
};

class LoadLocaleForms : public LanguageSceneTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadLocaleForms, ClosesTheOpenPanelAndSoundsAsTheFormSays) {
    Start();
    // The panel of this scene, open.
    rt::GameObject* canvas = scene.findIncludingInactive("Canvas2");
    BuildLocalizationPanel(*canvas);
    // The manager reaches the panel through this reference. Start() builds the scene without a
    // panel, so the link has to be made by hand before the panel can be opened.
    manager->localizationObj = rt::Ref<rt::GameObject>(canvas->find("OptionPanel/LocalizationPanel"));
    manager->SetLocalizationPanel();
    ASSERT_TRUE(manager->IsLocalizationPanelActive());
    // Read after the opening, which plays a sound of its own that must not be counted for the
    // load.
    const int before = Sounds();

    GetParam().load(*manager);

    EXPECT_EQ(SelectedCode(), "fr");
    EXPECT_EQ(Sounds() - before, GetParam().sounds);
    EXPECT_EQ(manager->IsLocalizationPanelActive(), GetParam().panelOpenAfter);
    // The flag and the object's active state are held separately, so both are checked: a close
    // that changed just one of them would leave them in disagreement.
    EXPECT_EQ(manager->localizationPanelOn, GetParam().panelOpenAfter);
}

// The two closing forms give 2 sounds, one for the pick and one for the close. Passing false gives
// 0 and leaves the panel as it was, so a language can be set from elsewhere without disturbing an
// open panel.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadLocaleForms,
    ::testing::Values(LoadCase{"a panel button: its sound, then the close with its own", [](auto& m) { m.LoadLocale("fr"); }, 2, false},
                      LoadCase{"panelOff: the close, then the sound", [](auto& m) { m.LoadLocale("fr", true); }, 2, false},
                      LoadCase{"start-up and settings form: silent, the panel stays", [](auto& m) { m.LoadLocale("fr", false); }, 0, true}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// In the main scene: the panel and the relabelling

class LanguagePanel : public test_support::MainSceneFixture {
protected:
    // The base fixture builds the main scene first; the extra frame then lets the start-up routine
    // select the language before a test looks at it.
    void SetUp() override {
        MainSceneFixture::SetUp();
        runner.frames(1);
        manager = rt::findComponent<LocalizationManager>(scene, "GameManager");
        ASSERT_NE(manager, nullptr);
        // Both panels are closed at this point, so they have to be reached by lookups that also
        // return inactive objects.
        optionPanel = scene.findIncludingInactive("Canvas2")->find("OptionPanel");
        ASSERT_NE(optionPanel, nullptr);
        panel = optionPanel->find("LocalizationPanel");
        ASSERT_NE(panel, nullptr);
        sounds = rt::findComponent<SoundEffectManager>(scene, "FxManager");
    }
    int Sounds() const { return sounds->Played(Ui::Button); }

    LocalizationManager* manager = nullptr;
    rt::GameObject* optionPanel = nullptr;
    rt::GameObject* panel = nullptr;
    SoundEffectManager* sounds = nullptr;
};

TEST_F(LanguagePanel, HasNineButtonsInTheLanguagesOwnNamesAndStartsClosed) {
    // activeSelf() looks at the object's own switch. With the parent closed as well,
    // activeInHierarchy() would be false even if the panel itself had been left on.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(optionPanel->activeSelf());
    EXPECT_FALSE(manager->localizationPanelOn);
    EXPECT_EQ(SelectedCode(), "en") << "the fixture's English device, nothing stored";
    // Pairs the game's code, which is also the button object's name, with the service's code,
    // which finds the native name. The two differ only for the Chinese entries.
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"ko", "ko"}, {"en", "en"}, {"ja", "ja"}, {"zh-CN", "zh-Hans"}, {"zh-TW", "zh-Hant"},
        {"vi", "vi"}, {"ru", "ru"}, {"fr", "fr"}, {"es", "es"}};
    for (const auto& [code, locale] : buttons) {
        rt::GameObject* bt = panel->find(std::string("Popup/") + code);
        ASSERT_NE(bt, nullptr) << code;
        // The label is the language's own name even though English is selected, so players can
        // find their language whatever the game currently shows.
        EXPECT_EQ(bt->find("Text")->getComponent<rt::Text>()->text(), rt::Localization::findLocale(locale)->nativeName);
    }
}

TEST_F(LanguagePanel, AButtonSelectsItsLanguageClosesThePanelAndRewritesTheMapName) {
    manager->SetLocalizationPanel();
    // True only if the panel and its parents are all on, so opening has to switch on OptionPanel
    // too.
    ASSERT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(optionPanel->activeSelf());
    EXPECT_TRUE(LegacyOptionModalNavigator::AnyActive());
    const int questsBefore = rt::findComponent<QuestManager>(scene, "GameManager")->allQuestSetCalls;

    // The click's result is asserted, so a button that does not take the click fails here and not
    // in the checks on its effects.
    ASSERT_TRUE(panel->find("Popup/zh-TW")->getComponent<rt::Button>()->click());

    EXPECT_EQ(SelectedCode(), "zh-TW");
    EXPECT_EQ(Settings::Language(), "zh-TW");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(optionPanel->activeSelf()) << "no other child of OptionPanel is open";
    EXPECT_FALSE(LegacyOptionModalNavigator::AnyActive());
    EXPECT_EQ(rt::findComponent<QuestManager>(scene, "GameManager")->allQuestSetCalls, questsBefore + 1);
    const StageManager* stage = rt::findComponent<StageManager>(scene, "GameManager");
    const rt::Text* mapTitle = rt::findComponent<rt::Text>(scene, "Canvas/NormalPanel/MapTitle/Text");
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(mapTitle, nullptr);
    // The expected text is asked for after the change, so a title still holding the English name
    // does not match wherever the two languages differ.
    EXPECT_EQ(mapTitle->text(), stage->GetStageName(false)) << "the stage name in the new language";
}

// Calling the same method twice opens and then closes the panel, with one sound each time. The
// close also holds back cancel for a short while, so the key press that closed this panel does not
// close the one beneath it as well.
TEST_F(LanguagePanel, TogglingClosesAndSuppressesTheParentsCancelBriefly) {
    const int before = Sounds();
    manager->SetLocalizationPanel();
    EXPECT_TRUE(manager->IsLocalizationPanelActive());
    EXPECT_FALSE(LegacyOptionModalNavigator::ConsumedCancelThisFrame()) << "opening suppresses nothing";
    manager->SetLocalizationPanel();
    EXPECT_FALSE(manager->IsLocalizationPanelActive());
    EXPECT_FALSE(manager->localizationPanelOn);
    EXPECT_FALSE(optionPanel->activeSelf());
    EXPECT_EQ(Sounds() - before, 2);

    EXPECT_TRUE(LegacyOptionModalNavigator::ConsumedCancelThisFrame());
    // Twelve frames make 0.2 s, so a frame lasts 1/60 s. After 2 frames about 0.03 s have passed,
    // well inside the 0.18 s; the limit is crossed during the eleventh frame (0.18 * 60 = 10.8).
    runner.frames(2);
    EXPECT_TRUE(LegacyOptionModalNavigator::ConsumedCancelThisFrame()) << "0.18 s of real time not over yet";
    runner.frames(10);  // 0.2 s in all
    EXPECT_FALSE(LegacyOptionModalNavigator::ConsumedCancelThisFrame());
}

struct CloseCase {
    const char* name;
    bool siblingOpen;  // another overlay option panel under OptionPanel is open
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*close)(LocalizationManager&);
    bool optionPanelShownAfter;
};

class LanguagePanelClose : public LanguagePanel, public ::testing::WithParamInterface<CloseCase> {};

// OptionPanel is a parent shared by several overlays. Closing one of them may hide the parent only
// when no other is open, or the open one would disappear with it.
TEST_P(LanguagePanelClose, ClosesOnlyThePanelAndHidesOptionPanelWhenIdle) {
    rt::GameObject* sibling = rt::ui::createObject(*optionPanel, "CloudPanel");
    sibling->setActive(false);
    manager->SetLocalizationPanel();
    // Set after the language panel has opened, so that the opening runs from the same state in
    // each row and just the close sees the difference.
    sibling->setActive(GetParam().siblingOpen);
    const int before = Sounds();

    GetParam().close(*manager);

    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(manager->localizationPanelOn);
    EXPECT_EQ(sibling->activeSelf(), GetParam().siblingOpen) << "one cancel closes one thing";
    EXPECT_EQ(optionPanel->activeSelf(), GetParam().optionPanelShownAfter);
    EXPECT_EQ(Sounds() - before, 1);
    // Holds even with the sibling open, because the sibling is a bare object without a navigator.
    EXPECT_FALSE(LegacyOptionModalNavigator::AnyActive());
}

// Both ways of closing, through the router and through the navigator, are held to the same
// results, so a change to one has to keep the other in step.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguagePanelClose,
    ::testing::Values(
        CloseCase{"router cancel, nothing else open", false, [](LocalizationManager& m) { m.CloseLocalizationPanelIfActive(); }, false},
        CloseCase{"router cancel, the cloud panel open", true, [](LocalizationManager& m) { m.CloseLocalizationPanelIfActive(); }, true},
        CloseCase{"navigator close, nothing else open", false, [](LocalizationManager& m) { m.CloseLocalizationPanelFromNavigator(); }, false},
        CloseCase{"navigator close, the cloud panel open", true, [](LocalizationManager& m) { m.CloseLocalizationPanelFromNavigator(); }, true}),
    test_support::CaseName{});

TEST_F(LanguagePanel, CancelOnAClosedPanelDoesNothing) {
    const int before = Sounds();
    manager->CloseLocalizationPanelIfActive();
    EXPECT_EQ(Sounds(), before);
    // A cancel that closed nothing must not be marked as used, or the panel it was really meant
    // for would ignore it.
    EXPECT_FALSE(LegacyOptionModalNavigator::ConsumedCancelThisFrame());

    // Flagged open by the settings panel while the panel itself is closed: the close still runs.
    manager->localizationPanelOn = true;
    manager->CloseLocalizationPanelIfActive();
    EXPECT_FALSE(manager->localizationPanelOn);
    EXPECT_EQ(Sounds(), before + 1);
}

TEST_F(LanguagePanel, EscapeClosesThePanelThroughItsNavigatorOnce) {
    manager->SetLocalizationPanel();
    const int before = Sounds();
    // Scripted keys carry absolute frame numbers, so they are counted from the current one: now +
    // 1 is the very next frame, the one that runs below. The release at now + 2 lies beyond it.
    const long long now = scriptFrame();
    play(std::to_string(now + 1) + " key escape down\n" + std::to_string(now + 2) + " key escape up\n");
    runner.frames(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(optionPanel->activeSelf());
    EXPECT_TRUE(LegacyOptionModalNavigator::ConsumedCancelThisFrame()) << "the panels beneath leave this cancel";
    // One sound means one close. If a second handler had also acted on the same key press, the
    // difference would be 2.
    EXPECT_EQ(Sounds() - before, 1);
}

// From the menu's settings tab: the account tab's language row opens the panel, the arrows walk the frame
// from Korean onto Japanese, Enter picks it (the open menu's titles follow at once); opened again,
// Escape closes only the panel.
TEST_F(LanguagePanel, TheSettingsTabsButtonOpensItAndTheKeysPickALanguageWhileTheMenuStaysOpen) {
    KeyboardChecker::isPC = true;
    MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
    ASSERT_NE(menu, nullptr);
    // The tab is chosen before the menu opens, so that the menu comes up on the settings.
    menu->nowSelectOption = MainCenterUI::kSettingTab;
    menu->SetOptionPanelOn(true);
    runner.frames(2);
    auto* row = rt::findComponent<SettingsButtonRow>(scene, "Canvas/OptionPanel/SettingPanel/SettingsPanelRoot/Body/AccountBody/language",
                                                    true);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->actionButton.get(), nullptr);
    // Runs the row's click handler directly; the keyboard takes over only once the panel is open.
    row->actionButton->onClick().invoke();
    runner.frames(1);
    ASSERT_TRUE(panel->activeInHierarchy());
    auto* nav = panel->getComponent<LegacyOptionModalNavigator>();
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(nav->Current(), nullptr);
    EXPECT_EQ(nav->Current()->gameObject().name(), "ko") << "the first button, top left";
    EXPECT_TRUE(nav->CursorOf(nav->currentIndex)->activeSelf()) << "its frame shows";

    // Two complete presses with a free frame between them: down at f+1, up at f+2, then down at
    // f+4, up at f+5. Running 6 frames covers both and moves the cursor from "ko" past "en" to
    // "ja".
    long long f = scriptFrame();
    play(std::to_string(f + 1) + " key rightArrow down\n" + std::to_string(f + 2) + " key rightArrow up\n" +
         std::to_string(f + 4) + " key rightArrow down\n" + std::to_string(f + 5) + " key rightArrow up\n");
    runner.frames(6);
    EXPECT_EQ(nav->Current()->gameObject().name(), "ja");
    // Read again because the frames just run have moved the counter on; numbers based on the old
    // value would lie in the past.
    f = scriptFrame();
    play(std::to_string(f + 1) + " key enter down\n" + std::to_string(f + 2) + " key enter up\n");
    runner.frames(3);
    EXPECT_EQ(SelectedCode(), "ja");
    EXPECT_EQ(Settings::Language(), "ja");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(menu->panelOn) << "the menu stays open";
    const rt::Text* title = rt::findComponent<rt::Text>(
        scene, "Canvas/OptionPanel/" + MainCenterUI::TabScreenName(MainCenterUI::kSettingTab) + "/TitleTx");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), LocalizationManager::GetLocalizedString(MainCenterUI::kTextTable,
                                                                     MainCenterUI::TabTitleKey(MainCenterUI::kSettingTab)))
        << "the open menu's titles in the new language";

    row->actionButton->onClick().invoke();
    // At 1/60 s a frame this is 0.2 s, longer than the 0.18 s for which the close made by Enter
    // holds back cancel. The Escape that follows is then judged on its own.
    runner.frames(12);  // past the suppression of the close
    f = scriptFrame();
    play(std::to_string(f + 1) + " key escape down\n" + std::to_string(f + 2) + " key escape up\n");
    runner.frames(3);
    EXPECT_FALSE(panel->activeSelf());
    // The menu also reacts to cancel, so this checks that one key press does not travel on from
    // the panel to the menu beneath it.
    EXPECT_TRUE(menu->panelOn) << "Escape closed only the panel";
}

// ---------------------------------------------------------------------------------------------
// Lookup

struct LookupCase {
    const char* name;
    const char* table;
    const char* key;
};

// Needs just the service and its text tables, so it does without the scene fixture and derives
// from TestWithParam directly.
class MissingText : public ::testing::TestWithParam<LookupCase> {
protected:
    void SetUp() override {
        rt::Localization::reset();
        // The tables have to load without a failure first. Otherwise a missing text could come
        // from a table that was not read, and the rows would pass for the wrong reason.
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        rt::Localization::start();
        rt::Localization::selectLocale("en");
    }
    // The service is process-wide, so the loaded tables and the selected language are cleared for
    // the tests that follow.
    void TearDown() override { rt::Localization::reset(); }
};

TEST_P(MissingText, IsTheServicesNoTranslationTextNotTheKey) {
    const std::string text = LocalizationManager::GetLocalizedString(GetParam().table, GetParam().key);
    EXPECT_TRUE(text.starts_with("No translation found")) << text;
    EXPECT_NE(text, GetParam().key);
    // A missing text is not empty, so a caller that tests for an empty string would show the
    // message to the player. isMissing() is the check to use before falling back to another text.
    EXPECT_TRUE(rt::Localization::isMissing(text, GetParam().key)) << "callers with a fallback see it as missing";
}

// Three different ways to miss: no such table, no such key in a named table, and a key with no
// characters at all.
INSTANTIATE_TEST_SUITE_P(Table, MissingText,
                         ::testing::Values(LookupCase{"a table the game does not have", "NoSuchTable", "Floor"},
                                           LookupCase{"a key the table does not have", "Stage", "NoSuchKeyAnywhere"},
                                           LookupCase{"an empty key", "Stage", ""}),
                         test_support::CaseName{});

TEST_F(LanguageSceneTest, TheMythicLabelIsTheStageTextFollowedByItsSuffixOnEveryEnable) {
    Start();
    manager->LoadLocale("en", false);
    rt::GameObject* label = rt::ui::createObject(scene, "MythicLabel");
    // Kept inactive while it is put together, so that the first enable finds both the Text to
    // write to and the suffix already set.
    label->setActive(false);
    label->addComponent<rt::Text>();
    auto* mythic = label->addComponent<LocalizationMythicNumberName>();
    // The space belongs to the suffix: the two parts are joined directly, with no separator added.
    mythic->lomaNum = " 3";
    label->setActive(true);
    const rt::Text* text = label->getComponent<rt::Text>();
    EXPECT_EQ(text->text(), LocalizationManager::GetLocalizedString("Stage", "Mythic") + " 3");

    manager->LoadLocale("ja", false);
    // The label takes its text when it is enabled, so it is switched off and on to pick up the new
    // language. The expected text is looked up again too, now in Japanese, and the suffix has to
    // appear once and not pile up.
    label->setActive(false);
    label->setActive(true);
    EXPECT_EQ(text->text(), LocalizationManager::GetLocalizedString("Stage", "Mythic") + " 3");
}

}  // namespace
}  // namespace game
