// Keeps the save tests away from the real data folder and out of the log file.
#include "support/data_folder_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kEnv =
    ::testing::AddGlobalTestEnvironment(new test_support::DataFolderEnvironment("game-save"));

}  // namespace
