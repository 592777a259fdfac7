// The game's --player-level flag: taken out of the arguments with a level of the player's range,
// refused otherwise, and stored so that the player's next load reads that level.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game_flags.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "player/player_info.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace {

// Tests the player level flag in two halves. A table feeds argument vectors to takeGameFlags and
// checks the level it returns and the arguments it leaves. A separate fixture binds a temporary
// store, seeds it as an earlier game would have, applies a level and reads the stored keys back.
struct PlayerLevelParseCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> rest;  // what the runtime gets
    int level;
    bool ok;
};

class PlayerLevelFlagParse : public ::testing::TestWithParam<PlayerLevelParseCase> {};

TEST_P(PlayerLevelFlagParse, IsTakenOutWithItsLevel) {
    const PlayerLevelParseCase& c = GetParam();
    // takeGameFlags shortens the vector it receives, so it works on a copy of the const row.
    std::vector<std::string> args = c.args;
    const game::GameFlagsResult r = game::takeGameFlags(args);
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    // For a refused row only the failure counts; its level and rest are not compared.
    if (!c.ok) return;
    EXPECT_EQ(r.flags.playerLevel, c.level);
    EXPECT_EQ(args, c.rest);
}

// The range is tested at both edges: 1 and 600 pass, 0 and 601 are refused. "50x" shows that a
// leading number is not enough. An absent flag gives level 0, which no accepted flag can give.
INSTANTIATE_TEST_SUITE_P(
    Flags, PlayerLevelFlagParse,
    ::testing::Values(
        PlayerLevelParseCase{"Absent", {"--headless"}, {"--headless"}, 0, true},
        PlayerLevelParseCase{"WithOtherFlags", {"--headless", "--player-level", "120", "--frames", "9"},
                             {"--headless", "--frames", "9"}, 120, true},
        PlayerLevelParseCase{"LowestLevel", {"--player-level", "1"}, {}, 1, true},
        PlayerLevelParseCase{"HighestLevel", {"--player-level", "600"}, {}, 600, true},
        PlayerLevelParseCase{"Zero", {"--player-level", "0"}, {}, 0, false},
        PlayerLevelParseCase{"AboveTheHighest", {"--player-level", "601"}, {}, 0, false},
        PlayerLevelParseCase{"Negative", {"--player-level", "-5"}, {}, 0, false},
        PlayerLevelParseCase{"TrailingText", {"--player-level", "50x"}, {}, 0, false},
        PlayerLevelParseCase{"Missing", {"--player-level"}, {}, 0, false},
        PlayerLevelParseCase{"FlagInsteadOfLevel", {"--player-level", "--headless"}, {}, 0, false}),
    test_support::CaseName{});

class PlayerLevelFlagApply : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        // Opened after the folder is bound, and closed in TearDown before the old folder returns.
        store_.emplace(folder_.path());
    }
    void TearDown() override {
        store_.reset();
        rt::DataFolder::setPath(previousFolder_);
    }

    rt::test::TempFolder folder_;
    std::optional<rt::SecurePrefs::Scoped> store_;
    std::filesystem::path previousFolder_;
};

TEST_F(PlayerLevelFlagApply, ReplacesTheStoredLevelAndKeepsTheExperience) {
    // Starts from a level other than the one applied, so the 150 read below can only come from the
    // flag.
    rt::SecurePrefs::setInt(game::PlayerInfo::PlayerLevelKey, 7);
    rt::SecurePrefs::setString(game::PlayerInfo::CurExpsStrKey, "55");
    game::ApplyPlayerLevelFlag(150);
    // The fallbacks, 0 here and the empty string below, differ from the expected values, so a
    // missing key fails the test.
    EXPECT_EQ(rt::SecurePrefs::getInt(game::PlayerInfo::PlayerLevelKey, 0), 150);
    EXPECT_EQ(rt::SecurePrefs::getString(game::PlayerInfo::CurExpsStrKey, ""), "55");
}

}  // namespace
