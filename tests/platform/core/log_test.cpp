/*
 * Sends messages through the static Log and checks what arrives in captures, in a sink and in
 * files on disk. The minimum level, the sink and the default folder outlive a test, so tests that
 * change them set them again before they end. Tests that read a file close it first, so that its
 * text is complete.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "support/log_file_fixture.h"
#include "support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

using test::LogFileTest;

TEST(LogFacade, CaptureSeesEveryLevelWithItsTag) {
    LogCapture capture;
    Log::info("[CloudSave] started");
    Log::warning("[Tut] lesson skipped");
    Log::error("[CloudSave] Failed: phase=write_cloud, code=0");
    ASSERT_EQ(capture.records().size(), 3u);
    EXPECT_EQ(capture.records()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.records()[2].message, "[CloudSave] Failed: phase=write_cloud, code=0");
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "[Tut]"));
    // The text is matched only among records of the given level, so the warning with this tag does
    // not count as an error.
    EXPECT_FALSE(capture.contains(LogLevel::Error, "[Tut]"));
    EXPECT_EQ(capture.count(LogLevel::Error), 1u);
}

TEST(LogFacade, MinimumLevelDropsLowerRecords) {
    LogCapture capture;
    Log::setMinLevel(LogLevel::Warning);
    Log::info("dropped");
    Log::warning("kept");
    Log::setMinLevel(LogLevel::Info);
    // all() joins the bare messages, each with a newline and without its level.
    EXPECT_EQ(capture.all(), "kept\n");
}

TEST(LogFacade, CapturesNestAndSinkSeesRecords) {
    std::vector<std::string> sunk;
    Log::setSink([&](const LogRecord& r) { sunk.push_back(r.message); });
    LogCapture outer;
    {
        // While it lives, the inner capture takes the records and the outer one gets none; the
        // sink receives them either way.
        LogCapture inner;
        Log::info("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    Log::info("outer");
    // Cleared before the test ends because the lambda refers to the local list. "after" then no
    // longer reaches it.
    Log::setSink(nullptr);
    Log::info("after");
    EXPECT_FALSE(outer.contains("inner"));
    EXPECT_TRUE(outer.contains("outer"));
    EXPECT_EQ(sunk, (std::vector<std::string>{"inner", "outer"}));
}

TEST(LogFacade, ASinkThatLogsDoesNotRecurse) {
    LogCapture capture;
    // A message logged from within the sink is dropped: it neither calls the sink again nor
    // reaches the capture.
    Log::setSink([](const LogRecord&) { Log::error("from the sink"); });
    Log::info("once");
    Log::setSink(nullptr);
    EXPECT_EQ(capture.all(), "once\n");
}

TEST_F(LogFileTest, WritesLinesToTheFile) {
    Log::warning("[Title] first");
    Log::error("[Title] second");
    Log::closeFile();
    std::string text = readText(dir_ / "game.log");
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
        // A line takes at most 97 bytes: 28 of time, 6 for the level and its spaces, 62 of message
        // and the newline. Three lines make 291, so a file that passes 200 by one line still fits.
        EXPECT_LE(fs::file_size(dir_ / n), 300u) << n;
    }
    // The newest line is in the current file, older ones moved up.
    EXPECT_NE(readText(dir_ / "game.log.1").find(line), std::string::npos);
    std::string all = readText(dir_ / "game.log") + readText(dir_ / "game.log.1");
    EXPECT_NE(all.find(line + "39"), std::string::npos);
}

TEST_F(LogFileTest, DefaultFileIsUnderTheFolderItsSourceNames) {
    test::TempFolder first;
    test::TempFolder second;
    fs::path folder = first.path();
    // Captures the variable by reference, so a later change of folder is seen. The former source
    // must be put back before that variable goes out of scope.
    Log::FolderSource before = Log::setDefaultFolder([&folder] { return folder; });
    Log::useDefaultFile();
    Log::info("[Tracker] first");
    folder = second.path();  // asked again when the file is opened next
    Log::closeFile();
    Log::info("[Tracker] second");
    Log::closeFile();
    EXPECT_NE(readText(first / "logs/game.log").find("[Tracker] first"), std::string::npos);
    EXPECT_NE(readText(second / "logs/game.log").find("[Tracker] second"), std::string::npos);
    EXPECT_EQ(readText(second / "logs/game.log").find("[Tracker] first"), std::string::npos);
    Log::setFile(std::nullopt);
    Log::setDefaultFolder(std::move(before));
}

TEST_F(LogFileTest, AFolderSourceThatThrowsDoesNotStopTheMessage) {
    Log::FolderSource before = Log::setDefaultFolder([]() -> fs::path { throw std::runtime_error("no folder"); });
    Log::useDefaultFile();
    LogCapture capture(true);
    // The exception must stay inside the log call; if it came out, the test would fail before the
    // capture is checked.
    Log::warning("[Tracker] still delivered");
    EXPECT_TRUE(capture.contains("[Tracker] still delivered"));
    Log::setFile(std::nullopt);
    Log::setDefaultFolder(std::move(before));
}

TEST_F(LogFileTest, EachLineStartsWithItsUtcTime) {
    const struct {
        const char* name;
        // Counts steps of 100 ns from the start of year 1. The last seven digits are the fraction
        // of the second: a count ending in 1234567 gives ".1234567".
        std::int64_t ticks;
        const char* stamp;
    } cases[] = {
        {"first instant", 0, "0001-01-01T00:00:00.0000000Z"},
        {"unix epoch", 621'355'968'000'000'000, "1970-01-01T00:00:00.0000000Z"},
        {"century without leap day", 599'317'056'010'000'000, "1900-03-01T00:00:01.0000000Z"},
        {"leap century", 630'875'088'000'000'005, "2000-03-01T12:00:00.0000005Z"},
        {"leap day, last tick of a second", 638'448'479'991'234'567, "2024-02-29T23:59:59.1234567Z"},
        {"last instant", 3'155'378'975'999'999'999, "9999-12-31T23:59:59.9999999Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case leaves one line in the file, so the whole text can be
        // compared.
        test::TempFolder dir;
        Log::setFile(dir / "game.log");
        Clock::overrideUtcTicks(c.ticks);
        Log::info("[Title] line");
        // The override is static, so it is lifted as soon as the line has its time.
        Clock::clearOverrides();
        Log::closeFile();
        EXPECT_EQ(readText(dir / "game.log"), std::string(c.stamp) + " INFO [Title] line\n");
    }
}

}  // namespace
}  // namespace rt
