// The log as the data layer binds it: its default file lives in the data folder, and settings
// never reach it.
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/settings.h"
#include "support/log_file_fixture.h"
#include "support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

using test::LogFileTest;

TEST_F(LogFileTest, DefaultFileIsInTheDataFolder) {
    const fs::path before = DataFolder::path();
    test::TempFolder data;
    DataFolder::setPath(data.path());
    Log::useDefaultFile();
    Log::info("[Tracker] hello");
    Log::closeFile();
    EXPECT_NE(Files::readText(data / "logs/game.log").find("[Tracker] hello"), std::string::npos);
    Log::setFile(std::nullopt);
    DataFolder::setPath(before);
}

TEST(LogFacade, SettingsAreNeverLogged) {
    Settings::ScopedOverride key(settings::kApiKey, "very-secret-api-key");
    LogCapture capture;
    EXPECT_EQ(Settings::apiKey(), "very-secret-api-key");
    EXPECT_EQ(Settings::get(settings::kHmacKey, "hmac-default-secret"), "hmac-default-secret");
    EXPECT_EQ(capture.all().find("secret"), std::string::npos);
}

}  // namespace
}  // namespace rt
