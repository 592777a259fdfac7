// The desktop account key of a data folder: made at the first start from the system's random
// source into a file only the user can read, read back unchanged at the next, made anew in place
// of a damaged file (a looser mode narrowed), and the game's start hands it to the providers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/cloud/game_cloud_service.h"
#include "platform/cloud/local_account_key.h"
#include "platform/core/log.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/data/settings.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using rt::cloud::LocalAccountKey;

fs::path keyFile(const fs::path& folder) { return folder / std::string(LocalAccountKey::kFileName); }

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of its statement, so the text is on file before the
// mode changes. The mode is set by chmod rather than at creation because the umask would take bits
// away from it: 0644 must really be 0644 for the cases about a looser mode.
void writeFile(const fs::path& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    ::chmod(path.c_str(), mode);
}

// Uses lstat, so a symbolic link reports itself and not its target; with stat, a link left in
// place of the key file would pass the S_ISREG checks. A missing path leaves the zeroed struct as
// it is, and mode 0 is no regular file.
mode_t modeOf(const fs::path& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode;
}

// A well-formed key of 64 hexadecimal digits, so a case that plants it whole tests the file's kind
// or mode and not the text.
const std::string kOldKey = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

TEST(LocalAccountKeyFile, IsMadeAtTheFirstStartForTheUserAloneAndReadBackAfter) {
    rt::test::TempFolder folder;
    rt::LogCapture log;
    const std::optional<std::string> key = LocalAccountKey::loadOrCreate(folder.path());
    ASSERT_TRUE(key);
    EXPECT_TRUE(LocalAccountKey::isKey(*key));
    EXPECT_TRUE(S_ISREG(modeOf(keyFile(folder.path()))));
    EXPECT_EQ(modeOf(keyFile(folder.path())) & 0777, 0600u);
    EXPECT_EQ(fileText(keyFile(folder.path())), *key + "\n");
    // The second call finds the file of the first and must give the same key; both sides are
    // optionals, so an empty result fails here too.
    EXPECT_EQ(LocalAccountKey::loadOrCreate(folder.path()), key);

    rt::test::TempFolder second;
    EXPECT_NE(LocalAccountKey::loadOrCreate(second.path()), key) << "each data folder has a key of its own";
    EXPECT_NE(LocalAccountKey::generate(), LocalAccountKey::generate());
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), std::string(LocalAccountKey::kFileName)) << "no temporary file is left";
}

struct KeyFileCase {
    const char* name;
    std::function<void(const fs::path& folder)> prepare;
    // True only where a regular file holds a whole key, whatever its mode; a cut, malformed, empty
    // or linked file must lead to a new key.
    bool keepsTheOldKey;
};

class LocalAccountKeyFiles : public ::testing::TestWithParam<KeyFileCase> {};

TEST_P(LocalAccountKeyFiles, EndAsTheUsersOwnFileWithAKey) {
    rt::test::TempFolder folder;
    GetParam().prepare(folder.path());
    rt::LogCapture log;
    const std::optional<std::string> key = LocalAccountKey::loadOrCreate(folder.path());
    ASSERT_TRUE(key);
    // Checks both directions: a case with false fails if the planted key comes back, not only if
    // no key does.
    EXPECT_EQ(*key == kOldKey, GetParam().keepsTheOldKey);
    EXPECT_TRUE(S_ISREG(modeOf(keyFile(folder.path()))));
    EXPECT_EQ(modeOf(keyFile(folder.path())) & 0777, 0600u);
    EXPECT_EQ(fileText(keyFile(folder.path())), *key + "\n");
    EXPECT_FALSE(log.all().empty()) << "what was found is logged";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocalAccountKeyFiles,
    ::testing::Values(
        KeyFileCase{"readable by everyone", [](const fs::path& f) { writeFile(keyFile(f), kOldKey + "\n", 0644); }, true},
        KeyFileCase{"cut short", [](const fs::path& f) { writeFile(keyFile(f), kOldKey.substr(0, 40), 0600); }, false},
        KeyFileCase{"not hexadecimal", [](const fs::path& f) { writeFile(keyFile(f), std::string(64, 'z') + "\n", 0600); }, false},
        KeyFileCase{"empty", [](const fs::path& f) { writeFile(keyFile(f), "", 0600); }, false},
        KeyFileCase{"a link to another file",
                    [](const fs::path& f) {
                        // The target holds a valid key, so following the link would return kOldKey
                        // and fail the case, which expects false.
                        writeFile(f / "elsewhere", kOldKey + "\n", 0644);
                        fs::create_symlink(f / "elsewhere", keyFile(f));
                    },
                    false}),
    test_support::CaseName{});

TEST(LocalAccountKeyFile, ALinkInItsPlaceIsReplacedAndItsTargetLeftAlone) {
    rt::test::TempFolder folder;
    writeFile(folder / "elsewhere", kOldKey + "\n", 0644);
    fs::create_symlink(folder / "elsewhere", keyFile(folder.path()));
    rt::LogCapture log;
    ASSERT_TRUE(LocalAccountKey::loadOrCreate(folder.path()));
    // Writing through the link would change the target's text, and narrowing the mode through it
    // would turn 0644 into 0600; the two checks catch one each.
    EXPECT_EQ(fileText(folder / "elsewhere"), kOldKey + "\n");
    EXPECT_EQ(modeOf(folder / "elsewhere") & 0777, 0644u);
}

TEST(LocalAccountKeyFile, AFolderInItsPlaceGivesNoKeyAndSaysSo) {
    rt::test::TempFolder folder;
    // The child makes the folder non-empty, so neither a rename of a file over it nor a plain
    // remove can clear the way.
    fs::create_directories(keyFile(folder.path()) / "inside");
    rt::LogCapture log;
    EXPECT_FALSE(LocalAccountKey::loadOrCreate(folder.path()));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "desktop account key")) << log.all();
    EXPECT_TRUE(fs::exists(keyFile(folder.path()) / "inside")) << "nothing of the folder is removed";
}

TEST(LocalAccountKeyFile, TheGamesStartSignsTheProvidersWithTheFoldersKey) {
    rt::test::TempFolder folder;
    // The data folder's path is shared by the whole process, so it is kept here and put back at
    // the end for the tests that run later.
    const fs::path previous = rt::DataFolder::path();
    rt::DataFolder::setPath(folder.path());
    rt::SecurePrefs::Scoped prefs(folder.path());
    // A service at an address: the game starts no child, but the providers sign all the same.
    rt::Settings::ScopedOverride address(rt::settings::kCloudServiceAddress, "http://127.0.0.1:1");
    rt::cloud::GameCloudService::start();
    // Read while the service is started. The file ends with a newline that current() does not
    // carry, hence the one added in the comparison below.
    const std::string key = fileText(keyFile(folder.path()));
    EXPECT_EQ(rt::cloud::LocalAccountKey::current() + "\n", key);
    rt::cloud::GameCloudService::stop();
    EXPECT_TRUE(rt::cloud::LocalAccountKey::current().empty()) << "nothing of the run stays behind";
    rt::DataFolder::setPath(previous);
}

}  // namespace
