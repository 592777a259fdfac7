#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/data/format.h"
#include "platform/core/log.h"
#include "support/temp_folder.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "support/source_dir.h"

namespace {

using rt::DeviceLanguage;
using rt::Localization;

// Keeps log lines of this test program out of the real log file.
class TextTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override { rt::Log::setFile(std::nullopt); }
};
[[maybe_unused]] ::testing::Environment* const kEnv = ::testing::AddGlobalTestEnvironment(new TextTestEnvironment);

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class LocalizationService : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::reset();
        rt::Format::setCulture(rt::NumberCulture::invariant());
    }
    void TearDown() override {
        Localization::reset();
        rt::Format::setCulture(rt::NumberCulture::invariant());
    }
    rt::test::TempFolder folder;
};

// ---------------------------------------------------------------- locales

TEST_F(LocalizationService, NineLocalesInIndexOrderWithTheOlderStoredNumbers) {
    const auto& list = Localization::locales();
    const std::vector<std::string> codes = {"ko", "en", "ja", "zh-Hans", "zh-Hant", "vi", "ru", "fr", "es"};
    ASSERT_EQ(list.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(list[i].code, codes[i]);
        EXPECT_EQ(list[i].index, static_cast<int>(i));
    }
    // The older stored number: ko 0, en 1, ja 2, fr 3, es 4, vi 5, zh-CN 6, zh-TW 7, zh 8, ru 9.
    const std::vector<std::string> byLegacy = {"ko", "en", "ja", "fr", "es", "vi", "zh-Hans", "zh-Hant", "zh-Hans", "ru"};
    for (int n = 0; n < 10; ++n) {
        const rt::Locale* l = Localization::localeForLegacyIndex(n);
        ASSERT_NE(l, nullptr) << n;
        EXPECT_EQ(l->code, byLegacy[static_cast<std::size_t>(n)]) << n;
        if (n != 8) {
            EXPECT_EQ(l->legacyIndex, n);
        }
    }
    EXPECT_EQ(Localization::localeForLegacyIndex(-1), nullptr);
    EXPECT_EQ(Localization::localeForLegacyIndex(10), nullptr);
}

TEST_F(LocalizationService, LocaleCodesAndTheirChineseAliases) {
    struct Case {
        const char* code;
        const char* expected;  // nullptr: no locale
    };
    const Case cases[] = {
        {"ko", "ko"},           {"en", "en"},           {"fr", "fr"},       {"zh-Hans", "zh-Hans"},
        {"zh-hans", "zh-Hans"}, {"zh", "zh-Hans"},      {"zh-CN", "zh-Hans"}, {"zh_CN", "zh-Hans"},
        {"zh-SG", "zh-Hans"},   {"zh-Hant", "zh-Hant"}, {"zh-TW", "zh-Hant"}, {"zh-HK", "zh-Hant"},
        {"zh-MO", "zh-Hant"},   {"EN", "en"},           {"de", nullptr},    {"en-US", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const rt::Locale* l = Localization::findLocale(c.code);
        if (!c.expected) {
            EXPECT_EQ(l, nullptr) << c.code;
        } else {
            ASSERT_NE(l, nullptr) << c.code;
            EXPECT_EQ(l->code, c.expected) << c.code;
        }
    }
}

TEST_F(LocalizationService, DeviceLanguageMapping) {
    struct Case {
        const char* tag;
        DeviceLanguage language;
        const char* locale;
    };
    const Case cases[] = {
        {"ko-KR", DeviceLanguage::Korean, "ko"},
        {"ko", DeviceLanguage::Korean, "ko"},
        {"en-US", DeviceLanguage::English, "en"},
        {"ja_JP.UTF-8", DeviceLanguage::Japanese, "ja"},
        {"zh", DeviceLanguage::Chinese, "zh-Hans"},
        {"zh-CN", DeviceLanguage::ChineseSimplified, "zh-Hans"},
        {"zh_CN.UTF-8", DeviceLanguage::ChineseSimplified, "zh-Hans"},
        {"zh-Hans-HK", DeviceLanguage::ChineseSimplified, "zh-Hans"},
        {"zh-TW", DeviceLanguage::ChineseTraditional, "zh-Hant"},
        {"zh-HK", DeviceLanguage::ChineseTraditional, "zh-Hant"},
        {"zh-Hant", DeviceLanguage::ChineseTraditional, "zh-Hant"},
        {"vi-VN", DeviceLanguage::Vietnamese, "vi"},
        {"ru_RU", DeviceLanguage::Russian, "ru"},
        {"fr-CA", DeviceLanguage::French, "fr"},
        {"es-419", DeviceLanguage::Spanish, "es"},
        {"de-DE", DeviceLanguage::Other, "en"},
        {"sr@latin", DeviceLanguage::Other, "en"},
        {"C", DeviceLanguage::Unknown, "en"},
        {"POSIX", DeviceLanguage::Unknown, "en"},
        {"", DeviceLanguage::Unknown, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        DeviceLanguage d = Localization::parseLanguageTag(c.tag);
        EXPECT_EQ(d, c.language);
        EXPECT_EQ(Localization::localeFor(d).code, c.locale);
    }
}

TEST_F(LocalizationService, DeviceLanguageComesFromTheOverrideOrTheEnvironment) {
    ScopedEnv language("LANGUAGE", "fr_FR:en");
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(Localization::deviceLanguage(), DeviceLanguage::French);
    {
        ScopedEnv noLanguage("LANGUAGE", nullptr);
        EXPECT_EQ(Localization::deviceLanguage(), DeviceLanguage::Korean);
        ScopedEnv cAll("LC_ALL", "C");  // "C" says nothing; the next variable decides
        EXPECT_EQ(Localization::deviceLanguage(), DeviceLanguage::Korean);
    }
    Localization::setDeviceLanguageOverride("zh-TW");
    EXPECT_EQ(Localization::deviceLanguage(), DeviceLanguage::ChineseTraditional);
    EXPECT_EQ(Localization::deviceLocale().code, "zh-Hant");
}

// ---------------------------------------------------------------- lookup

class LocalizationLookup : public LocalizationService {
protected:
    void SetUp() override {
        LocalizationService::SetUp();
        writeFile(folder / "Inventory.json",
                  R"js({"Sell": {"ko": "판매", "en": "Sell", "zh-CN": "出售", "zh-Hant": "出售(繁)", "fr": ""},)js"
                  R"( "Drop": {"ko": "버리기"}})");
        writeFile(folder / "Stage.json", R"({"Mythic": {"ko": "신화", "en": "Mythic"}})");
        auto report = Localization::loadTables(folder.path());
        ASSERT_EQ(report.loaded, (std::vector<std::string>{"Inventory", "Stage"}));
        ASSERT_TRUE(report.failed.empty());
    }
};

TEST_F(LocalizationLookup, TextsFollowTheSelectedLocale) {
    ASSERT_TRUE(Localization::selectLocale("ko"));
    EXPECT_EQ(Localization::get("Inventory", "Sell"), "판매");
    EXPECT_EQ(Localization::get("Stage", "Mythic"), "신화");
    ASSERT_TRUE(Localization::selectLocale("en"));
    EXPECT_EQ(Localization::get("Inventory", "Sell"), "Sell");
    ASSERT_TRUE(Localization::selectLocale("zh-CN"));
    EXPECT_EQ(Localization::selectedLocale()->code, "zh-Hans");
    EXPECT_EQ(Localization::get("Inventory", "Sell"), "出售");  // written under "zh-CN" in the file
    ASSERT_TRUE(Localization::selectLocale("zh-HK"));
    EXPECT_EQ(Localization::get("Inventory", "Sell"), "出售(繁)");
    EXPECT_EQ(*Localization::find("Inventory", "Sell", Localization::findLocale("ko")), "판매");
}

TEST_F(LocalizationLookup, AMissingTableKeyOrTextGivesTheNoTranslationText) {
    rt::LogCapture log;
    ASSERT_TRUE(Localization::selectLocale("fr"));
    const std::vector<std::pair<std::string, std::string>> misses = {
        {"Inventory", "NoSuchKey"},  // no key
        {"NoSuchTable", "Sell"},     // no table
        {"Inventory", "Sell"},       // French text empty
        {"Inventory", "Drop"},       // no French text
    };
    for (const auto& [table, key] : misses) {
        SCOPED_TRACE(table + "/" + key);
        std::string text = Localization::get(table, key);
        EXPECT_TRUE(text.starts_with("No translation found")) << text;
        EXPECT_NE(text.find(key), std::string::npos);
        EXPECT_TRUE(Localization::isMissing(text, key));
        EXPECT_FALSE(Localization::find(table, key, Localization::selectedLocale()));
    }
    Localization::clearSelectedLocale();
    EXPECT_TRUE(Localization::get("Inventory", "Sell").starts_with("No translation found"));

    // One warning per missing text, however often it is asked for.
    const std::size_t warnings = log.count(rt::LogLevel::Warning);
    EXPECT_EQ(warnings, misses.size() + 1);
    Localization::get("Inventory", "Sell");
    Localization::selectLocale("fr");
    Localization::get("Inventory", "NoSuchKey");
    Localization::get("NoSuchTable", "Sell");
    EXPECT_EQ(log.count(rt::LogLevel::Warning), warnings);
}

TEST_F(LocalizationLookup, IsMissingRecognisesEveryFormOfAMiss) {
    EXPECT_TRUE(Localization::isMissing("", "Key"));
    EXPECT_TRUE(Localization::isMissing("Key", "Key"));
    EXPECT_TRUE(Localization::isMissing("No translation found for \"Key\"", "Key"));
    EXPECT_TRUE(Localization::isMissing("No translation", "Key"));
    EXPECT_FALSE(Localization::isMissing("Sell", "Key"));
}

// ---------------------------------------------------------------- switching

class LanguageProbe : public rt::Component {
public:
    int calls = 0;
    void onLanguageChanged() override { ++calls; }
};

TEST_F(LocalizationService, ChangingTheLocaleFiresTheEventOnceAndSetsTheNumberCulture) {
    rt::Scene scene;
    rt::Scene::setCurrent(&scene);
    auto* probe = scene.createObject("Probe")->addComponent<LanguageProbe>();
    std::vector<std::string> seen;
    std::string decimalSeenByListener;
    int id = Localization::addLocaleChangedListener([&](const rt::Locale* l) {
        seen.push_back(l ? l->code : "none");
        decimalSeenByListener = rt::Format::culture().decimalSeparator;
    });

    EXPECT_TRUE(Localization::selectLocale("fr"));
    EXPECT_EQ(seen, (std::vector<std::string>{"fr"}));
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(decimalSeenByListener, ",");  // the culture changes before the listeners run
    EXPECT_EQ(rt::Format::number(1234.5, "N1"), "1\u00A0234,5");

    EXPECT_TRUE(Localization::selectLocale("FR"));  // the same locale: no event
    EXPECT_FALSE(Localization::selectLocale("de"));  // no such locale: selection kept, no event
    EXPECT_EQ(Localization::selectedLocale()->code, "fr");
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(probe->calls, 1);

    Localization::selectLocale("ko");
    Localization::clearSelectedLocale();
    EXPECT_EQ(seen, (std::vector<std::string>{"fr", "ko", "none"}));
    EXPECT_EQ(probe->calls, 3);
    EXPECT_EQ(Localization::selectedLocale(), nullptr);
    EXPECT_EQ(rt::Format::culture().decimalSeparator, ".");

    Localization::removeLocaleChangedListener(id);
    Localization::selectLocale("en");
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(probe->calls, 4);
    rt::Scene::setCurrent(nullptr);
}

TEST_F(LocalizationService, AListenerMayRemoveItselfWhileTheEventRuns) {
    int first = 0, second = 0;
    int id = 0;
    id = Localization::addLocaleChangedListener([&](const rt::Locale*) {
        ++first;
        Localization::removeLocaleChangedListener(id);
    });
    Localization::addLocaleChangedListener([&](const rt::Locale*) { ++second; });
    Localization::selectLocale("ja");
    Localization::selectLocale("vi");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// ---------------------------------------------------------------- start-up and files

TEST_F(LocalizationService, StartUpCompletesAtOnceAndRunsTheWaitersOnce) {
    writeFile(folder / "Titles.json", R"({"T1": {"en": "Hero"}})");
    ScopedEnv assets(rt::Assets::kEnvironmentVariable, folder.path().c_str());
    std::filesystem::create_directories(folder / "text");
    writeFile(folder / "text" / "Titles.json", R"({"T1": {"en": "Hero"}})");

    int early = 0, late = 0;
    EXPECT_FALSE(Localization::ready());
    Localization::whenReady([&] { ++early; });
    EXPECT_EQ(early, 0);
    Localization::start();
    EXPECT_TRUE(Localization::ready());
    Localization::start();
    EXPECT_EQ(early, 1);
    Localization::whenReady([&] { ++late; });
    EXPECT_EQ(late, 1);
    Localization::selectLocale("en");
    EXPECT_EQ(Localization::get("Titles", "T1"), "Hero");
}

TEST_F(LocalizationService, ADamagedTableIsReportedOnceAndTheOthersLoad) {
    writeFile(folder / "Good.json", R"({"A": {"ko": "가", "en": "A"}})");
    writeFile(folder / "Broken.json", R"({"A": {"ko": "가")");
    writeFile(folder / "Twice.json", R"({"A": {"en": "1"}, "A": {"en": "2"}})");
    writeFile(folder / "List.json", R"(["A", "B"])");
    writeFile(folder / "Mixed.json", R"({"Ok": {"en": "fine", "xx": "?"}, "Bad": "text", "Num": {"en": 3}})");
    writeFile(folder / "notes.txt", "not a table");

    rt::LogCapture log;
    auto report = Localization::loadTables(folder.path());
    EXPECT_EQ(report.loaded, (std::vector<std::string>{"Good", "Mixed"}));
    EXPECT_EQ(report.failed, (std::vector<std::string>{"Broken", "List", "Twice"}));
    EXPECT_EQ(log.count(rt::LogLevel::Error), 3u);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "\"Broken\""));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "\"Twice\""));
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "\"Mixed\""));  // its bad entries, in one line
    EXPECT_EQ(log.count(rt::LogLevel::Warning), 1u);

    Localization::selectLocale("en");
    EXPECT_EQ(Localization::get("Good", "A"), "A");
    EXPECT_EQ(Localization::get("Mixed", "Ok"), "fine");
    EXPECT_TRUE(Localization::isMissing(Localization::get("Mixed", "Bad"), "Bad"));
    EXPECT_TRUE(Localization::isMissing(Localization::get("Mixed", "Num"), "Num"));
    EXPECT_TRUE(Localization::isMissing(Localization::get("Broken", "A"), "A"));
    EXPECT_FALSE(Localization::hasTable("Broken"));
}

TEST_F(LocalizationService, AMissingFolderLeavesEveryTextMissing) {
    rt::LogCapture log;
    auto report = Localization::loadTables(folder / "nowhere");
    EXPECT_TRUE(report.loaded.empty());
    EXPECT_EQ(log.count(rt::LogLevel::Error), 1u);
    Localization::selectLocale("ko");
    EXPECT_TRUE(Localization::get("Inventory", "X").starts_with("No translation found"));
}

TEST_F(LocalizationService, TheShippedTablesAllLoad) {
    ScopedEnv assets(rt::Assets::kEnvironmentVariable, nullptr);
    EXPECT_EQ(rt::Assets::root(), std::filesystem::path(std::string(GAME_SOURCE_DIR) + "/assets"));
    rt::LogCapture log;
    auto report = Localization::loadTables(rt::Assets::textFolder());
    const std::vector<std::string> expected = {
        "Artifacts",   "CashShop",        "CloudTable",    "DeathUI",     "GoddessUI",     "Informations",
        "Inventory",   "ItemEquipment",   "ItemUsingItem", "MagicPassiveContents",         "MagicPassiveTitle",
        "MenuTitle",   "NpcChatterTable", "QuestUI",       "Settings",    "ShopUI",        "Skill",
        "Stage",       "Titles",          "TreasureChest", "TutorialTable", "UpgradeUI"};
    for (const auto& name : expected) EXPECT_TRUE(Localization::hasTable(name)) << name;
    EXPECT_TRUE(report.failed.empty());
    EXPECT_EQ(log.count(rt::LogLevel::Error), 0u);
}

TEST(AssetsRoot, TheEnvironmentVariableMovesTheRoot) {
    ScopedEnv assets(rt::Assets::kEnvironmentVariable, "/opt/tower/assets");
    EXPECT_EQ(rt::Assets::root(), std::filesystem::path("/opt/tower/assets"));
    EXPECT_EQ(rt::Assets::path("text/Stage.json"), std::filesystem::path("/opt/tower/assets/text/Stage.json"));
    ScopedEnv empty(rt::Assets::kEnvironmentVariable, "");
    EXPECT_EQ(rt::Assets::root(), std::filesystem::path(std::string(GAME_SOURCE_DIR) + "/assets"));
}

}  // namespace
