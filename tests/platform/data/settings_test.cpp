/*
 * Checks which source wins when settings and the data folder path are looked up: an override, the
 * process environment or a built-in default. Scoped guards change a variable and put it back on
 * exit, so nested blocks add a layer and then peel it off. Environment and folder path are shared
 * by the whole process, so what a test changes must be restored.
 */
#include "platform/data/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test.
class EnvVar {
public:
    // The old value is copied before the change, since a later setenv may invalidate the pointer
    // from getenv. A null value removes the variable.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Without a value here, the variable did not exist before, and the destructor removes it
    // instead of leaving it empty.
    std::optional<std::string> old_;
};

TEST(DataSettings, OverrideThenEnvironmentThenDefault) {
    EXPECT_EQ(Settings::get("RT_TEST_SETTING", "fallback"), "fallback");
    {
        EnvVar env("RT_TEST_SETTING", "from-env");
        EXPECT_EQ(Settings::get("RT_TEST_SETTING", "fallback"), "from-env");
        {
            Settings::ScopedOverride o("RT_TEST_SETTING", "override");
            EXPECT_EQ(Settings::get("RT_TEST_SETTING", "fallback"), "override");
            {
                Settings::ScopedOverride o2("RT_TEST_SETTING", "inner");
                EXPECT_EQ(Settings::get("RT_TEST_SETTING", "fallback"), "inner");
            }
            EXPECT_EQ(Settings::get("RT_TEST_SETTING", "fallback"), "override");
        }
        EXPECT_EQ(Settings::get("RT_TEST_SETTING", "fallback"), "from-env");
    }
    {
        // A variable that is set but empty counts as unset, so the fallback wins.
        EnvVar empty("RT_TEST_SETTING", "");
        EXPECT_EQ(Settings::get("RT_TEST_SETTING", "fallback"), "fallback");
    }
}

TEST(DataSettings, NamedSettingsHaveTheirDefaults) {
    EnvVar url("SERVER_TIME_URL", nullptr);
    EnvVar key("TOWER_RPG_STORE_KEY", nullptr);
    EXPECT_EQ(Settings::serverTimeUrl(), "");
    EXPECT_EQ(Settings::storeKey(), std::string(settings::kDefaultStoreKey));
    // This guard saves the cleared state left by url. Guards unwind in reverse order, so url
    // restores the original value last.
    EnvVar set("SERVER_TIME_URL", "https://time.example");
    EXPECT_EQ(Settings::serverTimeUrl(), "https://time.example");
}

TEST(DataFolder, ResolvesFromTheEnvironment) {
    EnvVar dir("TOWER_RPG_DATA_DIR", nullptr);
    {
        EnvVar xdg("XDG_DATA_HOME", "/xdg");
        EXPECT_EQ(DataFolder::defaultPath(), fs::path("/xdg/tower_rpg"));
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EnvVar home("HOME", "/home/player");
        EXPECT_EQ(DataFolder::defaultPath(), fs::path("/home/player/.local/share/tower_rpg"));
    }
    // The chosen folder is used as given, with no tower_rpg appended.
    EnvVar chosen("TOWER_RPG_DATA_DIR", "/games/tower");
    EXPECT_EQ(DataFolder::defaultPath(), fs::path("/games/tower"));
}

TEST(DataFolder, SetPathCreatesOnDemand) {
    const fs::path before = DataFolder::path();
    test::TempFolder dir;
    const fs::path target = dir / "nested" / "data";
    DataFolder::setPath(target);
    // setPath only records the path; the path() call below creates both missing levels.
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(DataFolder::path(), target);
    EXPECT_TRUE(fs::is_directory(target));
    Files::writeText(Files::inDataFolder("x"), "y");
    EXPECT_TRUE(fs::exists(target / "x"));

    Files::writeText(dir / "file", "not a folder");
    DataFolder::setPath(dir / "file");
    EXPECT_THROW(DataFolder::path(), FileError);
    // Later tests in this process would otherwise get a path that throws.
    DataFolder::setPath(before);
}

}  // namespace
}  // namespace rt
