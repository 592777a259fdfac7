// --fire-drill: the flag is taken out of the arguments, and the drill throws orbs, crystals and a
// bind at the player on its period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../demonrealm/bosses/fire_projectile_test_world.h"
#include "game/fire_drill.h"
#include "game/game_flags.h"

namespace game::test {
namespace {

TEST(FireDrillFlag, IsTakenOutOfTheArguments) {
    std::vector<std::string> args = {"--headless", "--fire-drill", "--frames", "10"};
    const GameFlagsResult r = takeGameFlags(args);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.flags.fireDrill);
    EXPECT_EQ(args, (std::vector<std::string>{"--headless", "--frames", "10"}));
    std::vector<std::string> none = {"--headless"};
    EXPECT_FALSE(takeGameFlags(none).flags.fireDrill);
}

TEST(FireDrill, ThrowsEachKindAtThePlayerOnItsPeriod) {
    FireWorld w;
    StartFireDrillFromFlag(w.mw.w.scene);
    w.RunSeconds(0.9f);
    EXPECT_TRUE(w.hits.lines.empty()) << "the first volley comes after a second";
    w.RunSeconds(2.0f);
    EXPECT_GE(w.hits.Count("player 1 "), 2) << "orbs, crystals or the bind struck";
}

}  // namespace
}  // namespace game::test
