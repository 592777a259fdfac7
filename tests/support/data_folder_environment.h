// A test environment that keeps a test program away from the real data folder and out of the
// log file: every test runs against a fresh temporary data folder, removed at the end.
//
//   [[maybe_unused]] ::testing::Environment* const kEnv =
//       ::testing::AddGlobalTestEnvironment(new test_support::DataFolderEnvironment("game-items"));
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/data/data_folder.h"

namespace test_support {

class DataFolderEnvironment : public ::testing::Environment {
public:
    explicit DataFolderEnvironment(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / (prefix_ + "-env-" + std::to_string(rd()));
        std::filesystem::create_directories(folder_);
        rt::DataFolder::setPath(folder_);
        rt::Log::setFile(std::nullopt);
        rt::Log::setStderrEnabled(false);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string prefix_;
    std::filesystem::path folder_;
};

}  // namespace test_support
