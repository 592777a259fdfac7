// The state digest of the golden run: its rounding, which objects it lists, when it samples, the
// facts it reads from the player and the bag, and the flag that asks for it.
#include "game/state_digest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_flags.h"
#include "game/main_scene.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/app/app.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/big_int.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/sdl_painter.h"
#include "platform/text/localization.h"
#include "player/player_info.h"
#include "support/case_name.h"
#include "main_scene_fixture.h"
#include "support/temp_folder.h"

namespace {

using game::StateDigest;

struct TenthsCase {
    const char* name;
    float value;
    const char* text;
};

class Tenths : public ::testing::TestWithParam<TenthsCase> {};

TEST_P(Tenths, OneDecimalWithItsSign) { EXPECT_EQ(StateDigest::tenths(GetParam().value), GetParam().text); }

// 1.25 is exact in binary, so it is a true tie: 12.5 tenths become 13, where rounding half to even
// would give 1.2. -0.04 is -0.4 tenths, which rounds to zero and must then lose its minus sign.
// 2.4999998 and 2.5000002 both come to 25 tenths, so float noise of that size does not change the
// text.
INSTANTIATE_TEST_SUITE_P(Values, Tenths,
                         ::testing::Values(TenthsCase{"Zero", 0.0f, "0.0"}, TenthsCase{"Whole", 3.0f, "3.0"},
                                           TenthsCase{"HalfRoundsAwayFromZero", 1.25f, "1.3"},
                                           TenthsCase{"NegativeHalfRoundsAwayFromZero", -1.25f, "-1.3"},
                                           // the sign of a value above -1 lives only in the tenths
                                           TenthsCase{"NegativeBelowOne", -0.3f, "-0.3"},
                                           TenthsCase{"TinyNegativeIsPlainZero", -0.04f, "0.0"},
                                           TenthsCase{"NoiseBelowTheTenthIsHidden", 2.4999998f, "2.5"},
                                           TenthsCase{"NoiseAboveTheTenthIsHidden", 2.5000002f, "2.5"},
                                           TenthsCase{"Large", -1234.56f, "-1234.6"}),
                         test_support::CaseName{});

// A bare scene: no player components, no bag.
class DigestOfObjects : public ::testing::Test {
protected:
    // The clock is static and outlives a test, so it is put back before each one.
    void SetUp() override { rt::Time::reset(); }
    rt::GameObject* make(const char* name, rt::GameObject* parent = nullptr) {
        return scene.createObject(name, parent);
    }
    // Splits the description at its newlines. Text after the last newline is dropped, so a line
    // counts only when it is terminated; an empty description gives an empty vector.
    std::vector<std::string> lines(long long frame) {
        std::vector<std::string> out;
        std::string text = StateDigest::describe(scene, frame);
        // `end` gets its value in the condition before the body reads it, and the next search
        // starts one past the newline just found.
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(text.substr(start, end - start));
        return out;
    }
    rt::Scene scene;
};

// The two Drops share one path, so they make a single line with count 2, placed where the first of
// them stands, ahead of Chest. Hidden is inactive itself, and Text is left out because its parent
// Panel is.
TEST_F(DigestOfObjects, ActiveObjectsTwoLevelsDeepCountedByPathInSceneOrder) {
    rt::GameObject* objects = make("Objects");
    make("Drop", objects);
    rt::GameObject* deep = make("Chest", objects);
    make("Lid", deep);  // third level: left out
    make("Drop", objects);
    make("Hidden", objects)->setActive(false);
    rt::GameObject* closed = make("Panel");
    make("Text", closed);
    closed->setActive(false);  // its child goes with it
    make("Camera");

    // Comparing the whole list also shows that a scene without a player or bag yields no lines
    // about them.
    EXPECT_EQ(lines(7), (std::vector<std::string>{"7 active Objects 1", "7 active Objects/Drop 2",
                                                  "7 active Objects/Chest 1", "7 active Camera 1"}));
}

// 0.449 must round straight to 0.4; going through hundredths first would make it 0.45 and then
// 0.5.
TEST_F(DigestOfObjects, PlayerPositionIsRoundedAndComesFirst) {
    rt::GameObject* player = make("Player");
    player->transform().setPosition({-1.23f, 0.449f});
    const std::vector<std::string> got = lines(60);
    // `front()` on an empty vector is undefined, so the test stops here if nothing was described.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "60 position -1.2 0.4");
}

// With an interval of 60, frames 1 to 130 give samples at 60 and 120 only. The samples add up in
// one text, and the ten frames after 120 leave no partial entry.
TEST_F(DigestOfObjects, SamplesOnlyEveryIntervalFrames) {
    make("Camera");
    StateDigest digest(60);
    for (long long frame = 1; frame <= 130; ++frame) digest.afterFrame(scene, frame);
    EXPECT_EQ(digest.text(), "60 active Camera 1\n120 active Camera 1\n");
}

// The facts read from the real player and bag of the main scene.
class DigestOfMainScene : public test_support::MainSceneFixture {
protected:
    DigestOfMainScene() : MainSceneFixture({.touchscreen = false, .warmUpFrames = 2}) {}
};

TEST_F(DigestOfMainScene, VitalsCurrenciesAndBagEntries) {
    game::PlayerInfo* player = scene.find("Player")->getComponent<game::PlayerInfo>();
    game::InventoryManager* bag = scene.find("GameManager")->getComponent<game::InventoryManager>();
    ASSERT_TRUE(player && bag);
    // Set relative to the maximum, so the check does not depend on the player's stats, and current
    // and maximum health differ in the expected line.
    player->curHP = player->GetMaxHP() - 7;
    player->curMP = 3;
    // These two calls add to what the player holds. The totals expected below, 120 and 5,
    // therefore also rely on the player starting with no gold and no zirls.
    player->GetGolds(rt::BigInt(120));
    player->GetZirls(5);
    // Has to be read before the pick-up below; read afterwards it would already include the 30 new
    // potions, and the expected sum would count them twice.
    const int hpBefore = bag->GetItemAmountNum(20000);  // the starter potions of the first boot
    game::ItemInfo potions;
    potions.SettingItem(1, 20000, 30);
    game::ItemInfo sword;
    sword.SettingItem(1, 100000, 1);
    ASSERT_TRUE(bag->GetItem(potions, false));
    ASSERT_TRUE(bag->GetItem(sword, false));

    const std::string text = StateDigest::describe(scene, 60);
    // The new potions join the stack already in entry 0 instead of opening another: 10 starter
    // potions, for example, would give a count of 40.
    const std::string hpEntry = "60 bag 0 HpPotion0 " + std::to_string(hpBefore + 30);
    // The sword opens a new entry at the end, so its index is the entry count after both pick-ups
    // less one: with 4 entries it is 3.
    const std::string swordEntry = "60 bag " + std::to_string(bag->GetCurInvenNum() - 1) + " Sword0000 1";
    const std::string maxHp = std::to_string(player->GetMaxHP());
    // The list's element type is deduced, so every item must be a `std::string`; that is why the
    // plain literals are wrapped. The newline added in the search ends the number, so "60 gold
    // 120" cannot match a line with 1200.
    for (const std::string& expected :
         {"60 health " + std::to_string(player->GetMaxHP() - 7) + "/" + maxHp,
          "60 mana 3/" + std::to_string(player->GetMaxMP()), std::string("60 gold 120"), std::string("60 zirl 5"),
          hpEntry, swordEntry})
        EXPECT_NE(text.find(expected + "\n"), std::string::npos) << expected << "\nin:\n" << text;
}

// `digest` and `rest` are compared only when `ok` is true; refused cases leave them empty.
struct FlagsCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> rest;  // what the runtime gets
    std::string digest;
    bool ok;
};

class StateDigestFlag : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(StateDigestFlag, IsTakenOutOfTheArguments) {
    const FlagsCase& c = GetParam();
    // A copy, because the call removes the flag and its file name from the vector itself.
    std::vector<std::string> args = c.args;
    const game::GameFlagsResult r = game::takeGameFlags(args);
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    if (!c.ok) return;
    EXPECT_EQ(r.flags.stateDigest, c.digest);
    EXPECT_EQ(args, c.rest);
}

// OthersKeepTheirOrder takes a pair out of the middle: five arguments become three, with `--seed`
// still followed by its 1. In FlagInsteadOfFile the next flag must not be swallowed as a file
// name, so the call is refused.
INSTANTIATE_TEST_SUITE_P(
    Flags, StateDigestFlag,
    ::testing::Values(FlagsCase{"Absent", {"--headless", "--frames", "5"}, {"--headless", "--frames", "5"}, "", true},
                      FlagsCase{"OthersKeepTheirOrder",
                                {"--headless", "--state-digest", "out/run.digest", "--seed", "1"},
                                {"--headless", "--seed", "1"},
                                "out/run.digest",
                                true},
                      FlagsCase{"MissingFile", {"--headless", "--state-digest"}, {}, "", false},
                      FlagsCase{"FlagInsteadOfFile", {"--state-digest", "--headless"}, {}, "", false},
                      FlagsCase{"EmptyFile", {"--state-digest", ""}, {}, "", false}),
    test_support::CaseName{});

}  // namespace
