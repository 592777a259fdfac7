// Gold, Zirl, experience and levels: gains, spending, caps, multipliers and level-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "player_test_world.h"
#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"
#include "support/title_stars.h"

namespace game {
namespace {

using test::PlayerWorld;
using SP = rt::SecurePrefs;

// Gains, spending and level-ups go through PlayerInfo's public calls, and the results are compared
// with its getters, the SecurePrefs keys and the HUD texts, so balance, store and screen must
// agree. The Currencies tests share a fixture that builds a world with titles, whose running gold
// total is checked as well. The LevelUp tests make their own PlayerWorld, because some of them
// must put a saved level into the store before Build. The power table at the end calls a static
// function and needs no world.
const char* kGoldTx = "NormalPanel/TopBar/Status_All/StatusGold/Text";
const char* kZirlTx = "NormalPanel/TopBar/Status_All/StatusZirl/Text";

class Currencies : public ::testing::Test {
protected:
    // withTitles has to be set before Build, since w.titles is dereferenced right after it. With
    // the title stars cleared, the multipliers expected below add up from artifacts and potions
    // alone.
    void SetUp() override {
        w.withTitles = true;
        w.Build();
        test::ClearTitleStars(*w.titles);
    }
    PlayerWorld w;
};

TEST_F(Currencies, SpendingGoldTestsAndSpendsInOneCall) {
    PlayerInfo& p = *w.player;
    p.GetGolds(rt::BigInt(100));
    EXPECT_EQ(SP::getString("HaveGoldsStr"), "100");

    // Zero, a negative amount and one more than the balance are refused, and a refusal changes
    // neither the balance nor the stored string.
    EXPECT_FALSE(p.UseGold(rt::BigInt(0)));
    EXPECT_FALSE(p.UseGold(rt::BigInt(-5)));
    EXPECT_FALSE(p.UseGold(rt::BigInt(101)));
    EXPECT_EQ(p.GetHaveGolds(), rt::BigInt(100));
    EXPECT_EQ(SP::getString("HaveGoldsStr"), "100");

    // The check is inclusive: exactly 100 of 100 is covered, and spending it leaves "0" in the
    // store and on the HUD.
    EXPECT_TRUE(p.CheckGold(rt::BigInt(100)));
    EXPECT_FALSE(p.CheckGold(rt::BigInt(101)));
    EXPECT_TRUE(p.UseGold(rt::BigInt(100)));
    EXPECT_EQ(p.GetHaveGolds(), rt::BigInt(0));
    EXPECT_EQ(SP::getString("HaveGoldsStr"), "0");
    EXPECT_EQ(w.HudText(kGoldTx), "0");
}

TEST_F(Currencies, GoldHasNoUpperLimitAndShowsShort) {
    // Twice 5 x 10^24 is 10^25, far past 64 bits, so the amount is parsed from text. On the HUD it
    // reads 10000.000 V, which makes one V 10^21.
    const rt::BigInt huge = rt::BigInt::parse("5000000000000000000000000");
    w.player->GetGolds(huge);
    w.player->GetGolds(huge);
    EXPECT_EQ(w.player->GetHaveGolds().toString(), "10000000000000000000000000");
    EXPECT_EQ(w.HudText(kGoldTx), "10000.000 V");
    // the titles hear of at most the largest 64-bit amount per gain
    EXPECT_EQ(rt::SecurePrefs::getLong("Tt_GoldEarnedTotal", 0), std::numeric_limits<std::int64_t>::max());
}

TEST_F(Currencies, GoldBallsUseTheGoldMultiplier) {
    PlayerInfo& p = *w.player;
    // The multiplier is set directly, without SetMulGold. 10 x 1.4 gives 14, and the title total
    // counts the multiplied amount; the plain GetGolds that follows adds its 10 unchanged, so both
    // reach 24.
    p.mulGold = 1.4;
    p.GetGoldsWithMonster(rt::BigInt(10));
    EXPECT_EQ(p.GetHaveGolds(), rt::BigInt(14));
    EXPECT_EQ(rt::SecurePrefs::getLong("Tt_GoldEarnedTotal", 0), 14);
    p.GetGolds(rt::BigInt(10));
    EXPECT_EQ(p.GetHaveGolds(), rt::BigInt(24));
    EXPECT_EQ(rt::SecurePrefs::getLong("Tt_GoldEarnedTotal", 0), 24);
}

TEST_F(Currencies, NegativeGoldChangeNeverTakesGoldBelowZero) {
    PlayerInfo& p = *w.player;
    p.GetGolds(rt::BigInt(50));
    rt::LogCapture log;
    // 50 - 20 = 30 is an ordinary deduction and logs no warning. 30 - 100 would be -70: the
    // balance stops at 0 and a warning is logged.
    p.GetGolds(rt::BigInt(-20));
    EXPECT_EQ(p.GetHaveGolds(), rt::BigInt(30));
    EXPECT_EQ(log.count(rt::LogLevel::Warning), 0u);

    p.GetGolds(rt::BigInt(-100));
    EXPECT_EQ(p.GetHaveGolds(), rt::BigInt(0));
    EXPECT_EQ(SP::getString("HaveGoldsStr"), "0");
    EXPECT_EQ(w.HudText(kGoldTx), "0");
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "below 0"));
    // negative changes are not gold earned
    EXPECT_EQ(rt::SecurePrefs::getLong("Tt_GoldEarnedTotal", 0), 50);
}

TEST_F(Currencies, ZirlIsCappedAndShownOrangeAtTheCap) {
    PlayerInfo& p = *w.player;
    p.GetZirls(1'999'999'990);
    EXPECT_EQ(w.HudText(kZirlTx), "1,999,999,990");
    // 1,999,999,990 + 20 would be 2,000,000,010, so ten of the twenty are lost to the cap. The
    // colour tag comes with reaching the cap.
    p.GetZirls(20);
    EXPECT_EQ(p.GetHaveZirls(), 2'000'000'000);
    EXPECT_EQ(SP::getInt("HaveZirls"), 2'000'000'000);
    EXPECT_EQ(w.HudText(kZirlTx), "<color=#FF8736>2,000,000,000</color>");

    // no wrap-around past the 32-bit range
    p.GetZirls(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(p.GetHaveZirls(), 2'000'000'000);

    // One below the cap is enough to lose the colour tag again.
    EXPECT_TRUE(p.UseZirl(1));
    EXPECT_EQ(p.GetHaveZirls(), 1'999'999'999);
    EXPECT_EQ(SP::getInt("HaveZirls"), 1'999'999'999);
    EXPECT_EQ(w.HudText(kZirlTx), "1,999,999,999");
}

// Same rules as for gold: zero, negative and uncovered amounts are refused with the balance
// unchanged, while the exact balance can be spent.
TEST_F(Currencies, SpendingZirlRefusesWhatIsNotCovered) {
    PlayerInfo& p = *w.player;
    p.GetZirls(30);
    EXPECT_FALSE(p.UseZirl(0));
    EXPECT_FALSE(p.UseZirl(-3));
    EXPECT_FALSE(p.UseZirl(31));
    EXPECT_EQ(p.GetHaveZirls(), 30);
    EXPECT_TRUE(p.CheckZirl(30));
    EXPECT_FALSE(p.CheckZirl(31));
    EXPECT_TRUE(p.UseZirl(30));
    EXPECT_EQ(p.GetHaveZirls(), 0);
    EXPECT_EQ(w.HudText(kZirlTx), "0");

    rt::LogCapture log;
    p.GetZirls(-5);
    EXPECT_EQ(p.GetHaveZirls(), 0);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "below 0"));
}

TEST_F(Currencies, MultipliersRecomputeFromTheirSources) {
    PlayerInfo& p = *w.player;
    // 0.125 is exact in binary, so 12.5 is a true tie and the text shows how ties are rounded. The
    // new source value counts once SetMulExp has run.
    w.artifacts->amountExpPlusPer = 0.125f;
    p.SetMulExp();
    EXPECT_FLOAT_EQ(p.GetMulExp(), 1.125f);
    EXPECT_EQ(p.GetMulExpString(), "12%");  // 12.5 goes to the even 12

    // A potion with time left adds 0.4 to the sum: 1 + 0.125 + 0.4 = 1.525. Multiplying the shares
    // would give 1.575 instead. Back at 0 time, the share is gone at the next recompute.
    w.durations->durationTime[static_cast<std::size_t>(DurationSystem::CheckType::ExpPotion)] = 1800;
    p.SetMulExp();
    EXPECT_FLOAT_EQ(p.GetMulExp(), 1.525f);
    w.durations->durationTime[static_cast<std::size_t>(DurationSystem::CheckType::ExpPotion)] = 0;
    p.SetMulExp();
    EXPECT_FLOAT_EQ(p.GetMulExp(), 1.125f);

    // Gold adds up the same way: 1 + 0.1 + 0.4 = 1.5, where multiplying would give 1.54. Five
    // units of potion time give the full share, so the time left does not scale it.
    w.artifacts->amountGoldPlusPer = 0.1;
    w.durations->durationTime[static_cast<std::size_t>(DurationSystem::CheckType::GoldPotion)] = 5;
    p.SetMulGold();
    EXPECT_DOUBLE_EQ(p.GetMulGold(), 1.5);
    EXPECT_EQ(p.GetMulGoldString(), "50%");
}

TEST_F(Currencies, ExperienceGainUsesTheMultiplier) {
    PlayerInfo& p = *w.player;
    p.mulExp = 1.5f;
    // 100 x 1.5 = 150, and level 1 needs 234, so the bar stands at 150 / 234 = 64.10 %.
    p.GetExps(rt::BigInt(100));
    EXPECT_EQ(p.GetNowExp(), rt::BigInt(150));
    EXPECT_EQ(SP::getString("CurExpsStr"), "150");
    EXPECT_EQ(w.HudText("NormalPanel/ExpBox/Text"), "64.10%");
    EXPECT_NEAR(p.GetExpPer(), 150.0f / 234.0f * 100.0f, 1e-4f);

    p.GetExps(rt::BigInt(-100));  // experience never shrinks
    EXPECT_EQ(p.GetNowExp(), rt::BigInt(150));
}

// Many kills in one save commit: the experience is written once, when the commit is made, with
// the sum; a reader of the store (the cloud records) gets it at once; a player that goes away
// before the commit leaves its experience written.
TEST_F(Currencies, ExperienceOfOneCommitIsWrittenOnceAtTheCommit) {
    PlayerInfo& p = *w.player;
    const std::string before = SP::getString("CurExpsStr");
    {
        // While this scope is open, the gains change the player and the bar (30 / 234 = 12.82 %)
        // but not the store. Its end at the closing brace is the commit that writes 35.
        rt::SaveScope scope;
        for (int i = 0; i < 3; ++i) p.GetExps(rt::BigInt(10));
        EXPECT_EQ(p.GetNowExp(), rt::BigInt(30));
        EXPECT_EQ(w.HudText("NormalPanel/ExpBox/Text"), "12.82%") << "the bar shows every kill at once";
        EXPECT_EQ(SP::getString("CurExpsStr"), before) << "nothing written before the commit";
        p.GetExps(rt::BigInt(5));
    }
    EXPECT_EQ(SP::getString("CurExpsStr"), "35");
    {
        rt::SaveScope scope;
        p.GetExps(rt::BigInt(5));
        // Writes the waiting sum at once, with the scope still open: 35 + 5 = 40. The later commit
        // must leave that 40 as it is.
        PlayerInfo::StorePendingExperience();
        EXPECT_EQ(SP::getString("CurExpsStr"), "40") << "a reader of the store sees the experience";
    }
    EXPECT_EQ(SP::getString("CurExpsStr"), "40");
}

TEST_F(Currencies, ExperienceWaitingForItsCommitIsWrittenWhenThePlayerGoes) {
    const std::string before = SP::getString("CurExpsStr");
    rt::SaveScope scope;
    w.player->GetExps(rt::BigInt(10));
    ASSERT_EQ(SP::getString("CurExpsStr"), before);
    // The scope is still open here, so the 10 can reach the store only through the player's own
    // removal. Without that write, the experience would be lost with the object.
    w.scene.destroyImmediate(&w.player->gameObject());
    EXPECT_EQ(SP::getString("CurExpsStr"), "10");
}

// Level 29 plus 83,528 experience: level 30.
TEST(LevelUp, OneLevelWithTheWorkedExample) {
    PlayerWorld w;
    // The saved level must be in the store before Build, which brings up the player. The power of
    // 58 read right after it is the table's value for level 29 and proves that the level was
    // loaded.
    SP::setInt("PlayerLevel", 29);
    SP::setInt("PlayerExperienceCurveVersion", 2);
    w.Build();
    PlayerInfo& p = *w.player;
    EXPECT_EQ(p.GetCharPower(), 58);
    // Health is lowered first, so that 470 of 470 after the level-up proves a refill and not just
    // a higher maximum.
    p.curHP = 20;

    p.GetExps(rt::BigInt(83'528));

    EXPECT_EQ(p.GetLevel(), 30);
    EXPECT_EQ(p.GetNowExp(), rt::BigInt(0));
    EXPECT_EQ(p.GetMaxExp(), rt::BigInt(105'472));
    EXPECT_EQ(SP::getInt("PlayerLevel"), 30);
    EXPECT_EQ(SP::getString("CurExpsStr"), "0");
    EXPECT_EQ(p.GetMaxHP(), 470);
    EXPECT_EQ(p.GetCurHP(), 470);
    // By the formula used in the next test, (4 x 30 + 46) x 0.9 = 149.4, kept as the whole number
    // 149.
    EXPECT_EQ(p.GetMaxMP(), 149);
    EXPECT_EQ(p.GetCurMP(), 149);
    // the level's power falls from 58 to 40: the table starts its second band lower; the
    // first weapon slot adds the starting sword's attack 5
    EXPECT_EQ(p.GetCharPower(), 40);
    EXPECT_EQ(p.amountPower[0], rt::BigInt(45));
    EXPECT_EQ(w.HudText("NormalPanel/UserInfo/Level/Text"), "30");
    EXPECT_EQ(w.HudText("NormalPanel/ExpBox/Text"), "0.00%");
    EXPECT_EQ(w.charSkills->levelUpSkillPointCalls, 1);
    EXPECT_TRUE(w.levelUpEffect->activeSelf()) << "the level-up wave runs";
    EXPECT_TRUE(w.levelUpWave->isRoutineRunning("AttackRoutine"));

    w.RunSeconds(1.0f);
    EXPECT_EQ(w.HudText("NormalPanel/UserInfo/Slider_Red/Tx"), "470 / 470");
    EXPECT_EQ(w.HudText("NormalPanel/UserInfo/Slider_Blue/Tx"), "149 / 149");
    ASSERT_EQ(w.tutorial->receivedEvents.size(), 1u);
    EXPECT_EQ(w.tutorial->receivedEvents[0], TutorialEvent::PlayerLeveledUp);
}

TEST(LevelUp, SeveralLevelsInOneGain) {
    PlayerWorld w;
    w.Build();
    PlayerInfo& p = *w.player;
    // Level 1 takes 234 and level 2 takes 403, which leaves 10 at level 3. The gain raises two
    // levels, yet the skill point call and the tutorial event come once for the whole gain.
    p.GetExps(rt::BigInt(234 + 403 + 10));
    EXPECT_EQ(p.GetLevel(), 3);
    EXPECT_EQ(p.GetNowExp(), rt::BigInt(10));
    EXPECT_EQ(p.GetMaxHP(), 110);
    EXPECT_EQ(p.GetCurHP(), 110);
    EXPECT_EQ(p.GetMaxMP(), 52);  // (4 x 3 + 46) x 0.9
    EXPECT_EQ(p.GetCharPower(), 6);
    EXPECT_EQ(w.charSkills->levelUpSkillPointCalls, 1);
    w.RunSeconds(1.0f);
    EXPECT_EQ(w.tutorial->receivedEvents.size(), 1u);
}

TEST(LevelUp, EndsAtTheLastLevelWithTheRestKept) {
    PlayerWorld w;
    SP::setInt("PlayerLevel", 599);
    SP::setInt("PlayerExperienceCurveVersion", 2);
    w.Build();
    PlayerInfo& p = *w.player;
    // The long number is what level 599 needs; the 500 on top stays as experience at level 600,
    // where the percentage reads "-" and the bar is hidden.
    p.GetExps(rt::BigInt::parse("19768497432184532") + rt::BigInt(500));
    EXPECT_EQ(p.GetLevel(), 600);
    EXPECT_EQ(p.GetNowExp(), rt::BigInt(500));
    EXPECT_EQ(p.GetExpPerString(), "-");
    EXPECT_FALSE(w.Hud("NormalPanel/ExpBox")->activeSelf());
    EXPECT_EQ(p.GetCharPower(), 61'439'050);

    p.GetExps(rt::BigInt(1'000'000));  // nothing more at 600
    // A direct call must do nothing at the last level either, although experience is left over.
    p.LevelUp();
    EXPECT_EQ(p.GetNowExp(), rt::BigInt(500));
    EXPECT_EQ(SP::getString("CurExpsStr"), "500");
}

TEST(LevelUp, SecondLevelDuringAWaveStartsNoOtherWave) {
    PlayerWorld w;
    w.Build();
    w.player->GetExps(rt::BigInt(234));
    ASSERT_EQ(w.player->GetLevel(), 2);
    ASSERT_TRUE(w.levelUpEffect->activeSelf());
    w.RunSeconds(1.0f);
    w.player->GetExps(rt::BigInt(403));
    EXPECT_EQ(w.player->GetLevel(), 3);
    // 1.0 + 0.45 = 1.45 s after the first level-up, just past the 1.4 s of its wave. A restarted
    // wave would still be showing.
    w.RunSeconds(0.45f);
    EXPECT_FALSE(w.levelUpEffect->activeSelf()) << "the first wave ends 1.4 s after it started, not restarted";
}

// One row of the power table. The name serves as the test's label, which GoogleTest requires to be
// unique and made of letters, digits and underscores.
struct PowerRow {
    const char* name;
    int level;
    std::int64_t power;
};

class CharPowerTable : public ::testing::TestWithParam<PowerRow> {};

TEST_P(CharPowerTable, Value) { EXPECT_EQ(PlayerInfo::CharPowerForLevel(GetParam().level), GetParam().power); }

// Rows sit on both sides of several band edges. From 29 to 30 the power falls from 58 to 40, the
// one drop among these rows; from 59 to 60 it goes on from 185 to 190.
INSTANTIATE_TEST_SUITE_P(Bands, CharPowerTable,
                         ::testing::Values(PowerRow{"Level1", 1, 2}, PowerRow{"Level29", 29, 58},
                                           PowerRow{"Level30", 30, 40}, PowerRow{"Level59", 59, 185},
                                           PowerRow{"Level60", 60, 190}, PowerRow{"Level90", 90, 550},
                                           PowerRow{"Level120", 120, 1'450}, PowerRow{"Level150", 150, 3'250},
                                           PowerRow{"Level209", 209, 13'810}, PowerRow{"Level210", 210, 14'050},
                                           PowerRow{"Level300", 300, 119'050}, PowerRow{"Level509", 509, 15'103'050},
                                           PowerRow{"Level510", 510, 15'359'050},
                                           PowerRow{"Level600", 600, 61'439'050}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
