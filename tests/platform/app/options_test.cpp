/*
 * Runs the command line parser on argument lists and checks the result it returns, which holds
 * either the parsed options or a one-line error. One test passes every flag at once, the other
 * feeds one bad list at a time.
 */
#include <gtest/gtest.h>

#include "platform/app/options.h"

namespace {

TEST(Options, ParsesEveryFlag) {
    auto r = rt::parseOptions({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--screenshot", "s.png",
                               "--input-script", "in.txt", "--seed", "42", "--width", "800", "--height", "600"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.screenshot, "s.png");
    EXPECT_EQ(r.options.inputScript, "in.txt");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.height, 600);
}

TEST(Options, RejectsBadFlagsWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // A following flag is not taken as a value, so "--data-dir --headless" reports a missing
    // value. "-3" does count as a value and fails on its range.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "0"}, "at least 1"},
        {{"--seed", "-3"}, "non-negative"},
        {{"--bogus"}, "unknown flag \"--bogus\""},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--width", "10"}, "between 64"},
    };
    for (const auto& c : cases) {
        auto r = rt::parseOptions(c.args);
        EXPECT_FALSE(r.ok());
        // Matches only a fragment, so the rest of the wording can change freely.
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
