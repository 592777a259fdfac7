// The game's --start-buff flag: taken out of the arguments with its kind, refused without a kind
// the buff system starts by a call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_flags.h"
#include "support/case_name.h"

namespace {

// In refused cases (`ok` false) `rest` and `kind` are fillers, since the test returns before
// comparing them.
struct StartBuffCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> rest;  // what the runtime gets
    int kind;
    bool ok;
};

class StartBuffFlag : public ::testing::TestWithParam<StartBuffCase> {};

TEST_P(StartBuffFlag, IsTakenOutWithItsKind) {
    const StartBuffCase& c = GetParam();
    // The call edits the vector it is given, and the case is const, so it works on a copy that is
    // later compared with `rest`.
    std::vector<std::string> args = c.args;
    const game::GameFlagsResult r = game::takeGameFlags(args);
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    if (!c.ok) return;
    // 0 is a real kind, so a run without the flag has to read -1, as the first case checks.
    EXPECT_EQ(r.flags.startBuff, c.kind);
    EXPECT_EQ(args, c.rest);
}

// Kinds 0 and 13 are accepted while their neighbours -1 and 14 are refused. "2x" shows that a
// leading digit is not enough: the whole word must be a number. WithTheDigest has both game flags
// taken out in one call.
INSTANTIATE_TEST_SUITE_P(
    Flags, StartBuffFlag,
    ::testing::Values(StartBuffCase{"Absent", {"--headless"}, {"--headless"}, -1, true},
                      StartBuffCase{"MoveSpeedPotion", {"--start-buff", "0", "--frames", "9"}, {"--frames", "9"}, 0, true},
                      StartBuffCase{"WithTheDigest",
                                    {"--state-digest", "d.txt", "--start-buff", "13", "--headless"},
                                    {"--headless"},
                                    13,
                                    true},
                      StartBuffCase{"BloodlustIsNotStartedByACall", {"--start-buff", "14"}, {}, -1, false},
                      StartBuffCase{"Negative", {"--start-buff", "-1"}, {}, -1, false},
                      StartBuffCase{"NotANumber", {"--start-buff", "2x"}, {}, -1, false},
                      StartBuffCase{"Missing", {"--start-buff"}, {}, -1, false},
                      StartBuffCase{"FlagInsteadOfKind", {"--start-buff", "--headless"}, {}, -1, false}),
    test_support::CaseName{});

}  // namespace
