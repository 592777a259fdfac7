// Puts the log file into a temporary folder for one test and restores the test defaults after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace rt::test {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setFile(dir_ / "game.log"); }
    void TearDown() override {
        Log::setFile(std::nullopt);
        Log::setRotation(1024 * 1024, 3);
        Log::setMinLevel(LogLevel::Info);
    }
    static std::string readText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    TempFolder dir_;
};

}  // namespace rt::test
