#include "platform/data/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/data_folder.h"
#include "platform/data/files.h"
#include "platform/data/settings.h"
#include "support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Puts the log file into a temporary folder and restores the test defaults afterwards.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setFile(dir_ / "game.log"); }
    void TearDown() override {
        Log::setFile(std::nullopt);
        Log::setRotation(1024 * 1024, 3);
        Log::setMinLevel(LogLevel::Info);
    }
    test::TempFolder dir_;
};

TEST(LogFacade, CaptureSeesEveryLevelWithItsTag) {
    LogCapture capture;
    Log::info("[CloudSave] started");
    Log::warning("[Tut] lesson skipped");
    Log::error("[CloudSave] Failed: phase=write_cloud, code=0");
    ASSERT_EQ(capture.records().size(), 3u);
    EXPECT_EQ(capture.records()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.records()[2].message, "[CloudSave] Failed: phase=write_cloud, code=0");
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "[Tut]"));
    EXPECT_FALSE(capture.contains(LogLevel::Error, "[Tut]"));
    EXPECT_EQ(capture.count(LogLevel::Error), 1u);
}

TEST(LogFacade, MinimumLevelDropsLowerRecords) {
    LogCapture capture;
    Log::setMinLevel(LogLevel::Warning);
    Log::info("dropped");
    Log::warning("kept");
    Log::setMinLevel(LogLevel::Info);
    EXPECT_EQ(capture.all(), "kept\n");
}

TEST(LogFacade, CapturesNestAndSinkSeesRecords) {
    std::vector<std::string> sunk;
    Log::setSink([&](const LogRecord& r) { sunk.push_back(r.message); });
    LogCapture outer;
    {
        LogCapture inner;
        Log::info("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    Log::info("outer");
    Log::setSink(nullptr);
    Log::info("after");
    EXPECT_FALSE(outer.contains("inner"));
    EXPECT_TRUE(outer.contains("outer"));
    EXPECT_EQ(sunk, (std::vector<std::string>{"inner", "outer"}));
}

TEST(LogFacade, ASinkThatLogsDoesNotRecurse) {
    LogCapture capture;
    Log::setSink([](const LogRecord&) { Log::error("from the sink"); });
    Log::info("once");
    Log::setSink(nullptr);
    EXPECT_EQ(capture.all(), "once\n");
}

TEST_F(LogFileTest, WritesLinesToTheFile) {
    Log::warning("[Title] first");
    Log::error("[Title] second");
    Log::closeFile();
    std::string text = Files::readText(dir_ / "game.log");
    EXPECT_NE(text.find("WARN [Title] first\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ERROR [Title] second\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Z "), 27u) << text;  // each line starts with the UTC time
}

TEST_F(LogFileTest, RotatesAndKeepsThreeOldFiles) {
    Log::setRotation(200, 3);
    const std::string line(60, 'x');
    for (int i = 0; i < 40; ++i) Log::info(line + std::to_string(i));
    Log::closeFile();
    EXPECT_TRUE(fs::exists(dir_ / "game.log"));
    EXPECT_TRUE(fs::exists(dir_ / "game.log.1"));
    EXPECT_TRUE(fs::exists(dir_ / "game.log.2"));
    EXPECT_TRUE(fs::exists(dir_ / "game.log.3"));
    EXPECT_FALSE(fs::exists(dir_ / "game.log.4"));
    for (const char* n : {"game.log", "game.log.1", "game.log.2", "game.log.3"}) {
        EXPECT_LE(fs::file_size(dir_ / n), 300u) << n;
    }
    // The newest line is in the current file, older ones moved up.
    EXPECT_NE(Files::readText(dir_ / "game.log.1").find(line), std::string::npos);
    std::string all = Files::readText(dir_ / "game.log") + Files::readText(dir_ / "game.log.1");
    EXPECT_NE(all.find(line + "39"), std::string::npos);
}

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
