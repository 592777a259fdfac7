// Keeps the save tests away from the real data folder and out of the log file.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <system_error>

#include "platform/data/data_folder.h"
#include "platform/data/log.h"

namespace {

class SaveTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / ("game-save-env-" + std::to_string(rd()));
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
    std::filesystem::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kEnv =
    ::testing::AddGlobalTestEnvironment(new SaveTestEnvironment);

}  // namespace
