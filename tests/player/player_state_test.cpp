// Loading the player's progress from the protected store: defaults, migrations of older keys,
// damaged values, the HUD texts, and the re-read after a cloud load.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "player_test_world.h"
#include "settings/settings.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::PlayerWorld;
using SP = rt::SecurePrefs;

// The widgets are found by their path in the HUD hierarchy, so a renamed or moved object has to be
// followed here. The same prefixes are spelled out again in the tests that look at bars and boxes.
const char* kHpTx = "NormalPanel/UserInfo/Slider_Red/Tx";
const char* kMpTx = "NormalPanel/UserInfo/Slider_Blue/Tx";
const char* kLevelTx = "NormalPanel/UserInfo/Level/Text";
const char* kGoldTx = "NormalPanel/TopBar/Status_All/StatusGold/Text";
const char* kZirlTx = "NormalPanel/TopBar/Status_All/StatusZirl/Text";
const char* kExpTx = "NormalPanel/ExpBox/Text";

// Loading happens inside Build, so a world built without any key written before it shows the
// defaults. Level, experience and curve version are written back at once, whereas gold of 0 leaves
// its key absent.
TEST(PlayerState, FirstStartOnAnEmptyStore) {
    PlayerWorld w;
    w.Build();
    PlayerInfo& p = *w.player;

    EXPECT_EQ(p.GetHaveGolds(), rt::BigInt(0));
    EXPECT_EQ(p.GetHaveZirls(), 0);
    EXPECT_EQ(p.GetLevel(), 1);
    EXPECT_EQ(p.GetNowExp(), rt::BigInt(0));
    EXPECT_EQ(p.GetMaxExp(), rt::BigInt(234));
    EXPECT_EQ(SP::getInt("PlayerLevel", -1), 1);
    EXPECT_EQ(SP::getString("CurExpsStr"), "0");
    EXPECT_EQ(SP::getInt("PlayerExperienceCurveVersion", -1), 2);
    EXPECT_FALSE(SP::hasKey("HaveGoldsStr"));

    EXPECT_EQ(w.HudText(kHpTx), "90 / 90");
    EXPECT_EQ(w.HudText(kMpTx), "45 / 45");
    EXPECT_EQ(w.HudText(kLevelTx), "1");
    EXPECT_EQ(w.HudText(kGoldTx), "0");
    EXPECT_EQ(w.HudText(kZirlTx), "0");
    EXPECT_EQ(w.HudText(kExpTx), "0.00%");
    // Full bars mean that health and mana start at their maxima. Slider_Orange is a second health
    // bar next to the red one, and has to start full as well.
    for (const char* bar : {"NormalPanel/UserInfo/Slider_Red", "NormalPanel/UserInfo/Slider_Orange",
                            "NormalPanel/UserInfo/Slider_Blue"})
        EXPECT_FLOAT_EQ(w.Hud(bar)->getComponent<rt::Slider>()->value(), 1.0f) << bar;
    EXPECT_FLOAT_EQ(w.Hud("NormalPanel/ExpFill")->transform().localScale().x, 0.0f);

    // A level-1 player with no skills, wearing only the starting sword (attack 5) in the first
    // weapon slot: the other weapon slots see none of it.
    EXPECT_EQ(p.GetMaxHP(), 90);
    EXPECT_EQ(p.GetCurHP(), 90);
    EXPECT_EQ(p.GetMaxMP(), 45);
    EXPECT_EQ(p.GetCurMP(), 45);
    for (int s = 0; s < 3; ++s) {
        // The character power of level 1 is 2, and the sword adds its attack of 5 in slot 0 only:
        // 2 + 5 = 7 there, 2 in the other slots. With no skills, the skill and normal attack
        // figures equal the plain power.
        const rt::BigInt power(s == 0 ? 7 : 2);
        EXPECT_EQ(p.amountPower[s], power) << s;
        EXPECT_EQ(p.amountSkillPower[s], power) << s;
        EXPECT_EQ(p.amountAttackPower[s], power) << s;
    }
    EXPECT_EQ(p.GetHpRecovery(), 1);
    EXPECT_EQ(p.GetMpRecovery(), 1);
    EXPECT_TRUE(p.recoveryOn);
    EXPECT_TRUE(p.isRoutineRunning("RecoveryRoutine"));
    EXPECT_DOUBLE_EQ(DamageNumberSet::playerNormalHit, 7.0);
}

// --- Gold and its older key ---

struct GoldCase {
    const char* name;
    // nullopt means that the key is not written at all, which differs from a stored 0: the
    // LegacyZero case writes 0 and expects the key to survive.
    std::optional<std::int64_t> legacyLong;
    std::optional<const char*> text;
    const char* gold;
    std::optional<const char*> textAfter;  // "HaveGoldsStr" after the load (nullopt: absent)
    // Compared with the plain presence of "HaveGoldsLong" after the load, so it is also false in
    // the cases that never wrote that key.
    bool legacyKept;
    const char* goldTx;
};

class GoldLoad : public ::testing::TestWithParam<GoldCase> {};

// The keys have to be written before Build, because the load runs there. The log capture also
// starts before it, so that errors reported for damaged texts fall within its lifetime.
TEST_P(GoldLoad, MigratesAndShows) {
    const GoldCase& c = GetParam();
    PlayerWorld w;
    if (c.legacyLong) SP::setLong("HaveGoldsLong", *c.legacyLong);
    if (c.text) SP::setString("HaveGoldsStr", *c.text);
    rt::LogCapture log;
    w.Build();

    EXPECT_EQ(w.player->GetHaveGolds().toString(), c.gold);
    if (c.textAfter) {
        EXPECT_EQ(SP::getString("HaveGoldsStr"), *c.textAfter);
    } else {
        // Asks for the key itself instead of reading it, since an absent key and a stored "0"
        // would both mean no gold.
        EXPECT_FALSE(SP::hasKey("HaveGoldsStr"));
    }
    EXPECT_EQ(SP::hasKey("HaveGoldsLong"), c.legacyKept);
    EXPECT_EQ(w.HudText(kGoldTx), c.goldTx);
}

// The larger readable amount wins. With 5000 against "300" the legacy amount is taken over into
// the text key and its own key goes; with 500 against "700" the text stands and the legacy key
// stays. The short texts cut digits instead of rounding: 1,234,567 is shown as 1.234 M, although
// 1.234567 would round to 1.235.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoldLoad,
    ::testing::Values(
        GoldCase{"LegacyOnly", 500, std::nullopt, "500", "500", false, "500"},
        GoldCase{"TextAboveLegacy", 500, "700", "700", "700", true, "700"},
        GoldCase{"TextBelowLegacy", 5000, "300", "5000", "5000", false, "5.000 K"},
        GoldCase{"LegacyZero", 0, std::nullopt, "0", std::nullopt, true, "0"},
        GoldCase{"TextOnly", std::nullopt, "1234567", "1234567", "1234567", false, "1.234 M"},
        GoldCase{"BeyondSixtyFourBits", std::nullopt, "123456789012345678901234", "123456789012345678901234",
                 "123456789012345678901234", false, "123.456 V"},
        // a damaged text: the legacy amount wins and the text is kept aside
        GoldCase{"DamagedTextWithLegacy", 500, "12abc", "500", "500", false, "500"},
        // a damaged text alone: gold 0, the text stays until the gold changes
        GoldCase{"DamagedTextAlone", std::nullopt, "not a number", "0", "not a number", false, "0"}),
    test_support::CaseName{});

// A thousands separator is enough to make the text unreadable: "12,000" gives gold 0, not 12 or
// 12000. The original text is copied to a second key, so a later save cannot destroy the only
// trace of the amount.
TEST(PlayerState, DamagedGoldTextIsKeptAsideAndLogged) {
    PlayerWorld w;
    SP::setString("HaveGoldsStr", "12,000");
    rt::LogCapture log;
    w.Build();

    EXPECT_EQ(w.player->GetHaveGolds(), rt::BigInt(0));
    EXPECT_EQ(SP::getString("HaveGoldsStr_Damaged"), "12,000");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "HaveGoldsStr"));

    // the first gold change writes a readable amount again; the damaged text stays aside
    w.player->GetGolds(rt::BigInt(40));
    // 40 is 0 + 40: the gain is added to the gold that was loaded, and nothing of the damaged text
    // flows into it.
    EXPECT_EQ(SP::getString("HaveGoldsStr"), "40");
    EXPECT_EQ(SP::getString("HaveGoldsStr_Damaged"), "12,000");
}

// --- Zirl and its cap ---

struct ZirlCase {
    const char* name;
    // The largest case, 2,100,000,000, is above the cap but still below the 32-bit limit of
    // 2,147,483,647, so it can be stored as an int.
    std::int32_t stored;
    std::int32_t zirl;
    const char* text;
};

class ZirlLoad : public ::testing::TestWithParam<ZirlCase> {};

// The stored value is checked along with the one in memory: an amount above the cap is also
// written back capped, not merely shown that way.
TEST_P(ZirlLoad, CapsAndShows) {
    PlayerWorld w;
    SP::setInt("HaveZirls", GetParam().stored);
    w.Build();
    EXPECT_EQ(w.player->GetHaveZirls(), GetParam().zirl);
    EXPECT_EQ(SP::getInt("HaveZirls"), GetParam().zirl);
    EXPECT_EQ(w.HudText(kZirlTx), GetParam().text);
}

// The colour tag depends on reaching the cap. 1,999,999,999 is shown plain, while exactly
// 2,000,000,000 is coloured, as is a larger amount after it has been cut down to the cap.
INSTANTIATE_TEST_SUITE_P(Cases, ZirlLoad,
                         ::testing::Values(ZirlCase{"BelowTheCap", 1'999'999'999, 1'999'999'999, "1,999,999,999"},
                                           ZirlCase{"AtTheCapShownInColour", 2'000'000'000, 2'000'000'000,
                                                    "<color=#FF8736>2,000,000,000</color>"},
                                           ZirlCase{"AboveTheCapIsCapped", 2'100'000'000, 2'000'000'000,
                                                    "<color=#FF8736>2,000,000,000</color>"},
                                           ZirlCase{"ThousandsSeparated", 12'345, 12'345, "12,345"}),
                         test_support::CaseName{});

// --- Level and experience ---

struct ExperienceCase {
    const char* name;
    std::optional<int> level;
    std::optional<const char*> text;           // "CurExpsStr"
    std::optional<std::int64_t> legacy;        // "CurExps"
    // Names the curve that the stored experience was counted under. The same number is worth a
    // different share of a level under another curve, so it cannot be read without this; nullopt
    // leaves the key out, which selects the legacy curve.
    std::optional<int> version;                // "PlayerExperienceCurveVersion"
    int levelAfter;
    const char* expAfter;
    const char* expTx;
};

class ExperienceLoad : public ::testing::TestWithParam<ExperienceCase> {};

// Whatever the input was, the store must end up in one normal form: level and experience as
// loaded, version 2 and no "CurExps". Unlike the legacy gold key, the legacy experience key goes
// even when the text wins. Without the new version a second load would convert the experience
// again.
TEST_P(ExperienceLoad, ConvertsNormalisesAndWritesBack) {
    const ExperienceCase& c = GetParam();
    PlayerWorld w;
    if (c.level) SP::setInt("PlayerLevel", *c.level);
    if (c.text) SP::setString("CurExpsStr", *c.text);
    if (c.legacy) SP::setLong("CurExps", *c.legacy);
    if (c.version) SP::setInt("PlayerExperienceCurveVersion", *c.version);
    rt::LogCapture log;
    w.Build();

    EXPECT_EQ(w.player->GetLevel(), c.levelAfter);
    EXPECT_EQ(w.player->GetNowExp().toString(), c.expAfter);
    EXPECT_EQ(SP::getInt("PlayerLevel"), c.levelAfter);
    EXPECT_EQ(SP::getString("CurExpsStr"), c.expAfter);
    EXPECT_EQ(SP::getInt("PlayerExperienceCurveVersion", -1), 2);
    EXPECT_FALSE(SP::hasKey("CurExps"));
    EXPECT_EQ(w.HudText(kLevelTx), std::to_string(c.levelAfter));
    EXPECT_EQ(w.HudText(kExpTx), c.expTx);
}

// Both level 250 cases are measured against the same requirement of about 654 billion, so
// 273,193,775,232 gives 41.75% and 200,000,000,000 gives 30.57%. In SeveralLevels, 642 - 234 = 408
// reaches level 2 and 408 - 403 = 5 reaches level 3, where 5 is left over.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExperienceLoad,
    ::testing::Values(
        // the legacy key under the legacy curve, converted to the current curve
        ExperienceCase{"LegacyKeyLegacyCurve", 250, std::nullopt, 1'000'000'000'000, std::nullopt, 250,
                       "273193775232", "41.75%"},
        ExperienceCase{"TextUnderVersionOne", 250, "100000000000", std::nullopt, 1, 250, "200000000000",
                       "30.57%"},
        ExperienceCase{"TextWinsOverLegacyKey", 10, "100", 4000, 2, 10, "100", "1.92%"},
        ExperienceCase{"NegativeCountsAsZero", 5, "-50", std::nullopt, 2, 5, "0", "0.00%"},
        // several levels' worth: 234 + 403 leave level 1 and level 2
        ExperienceCase{"SeveralLevels", 1, "642", std::nullopt, 2, 3, "5", "0.78%"},
        ExperienceCase{"LevelBelowOne", 0, "0", std::nullopt, 2, 1, "0", "0.00%"},
        // a damaged text: experience 0, the text is kept aside
        ExperienceCase{"DamagedText", 40, "1.5e6", std::nullopt, 2, 40, "0", "0.00%"},
        // a curve this build does not know: experience 0 at the stored level, kept aside
        ExperienceCase{"UnknownCurveVersion", 300, "123456", std::nullopt, 7, 300, "0", "0.00%"},
        ExperienceCase{"NegativeCurveVersion", 12, "99", std::nullopt, -1, 12, "0", "0.00%"}),
    test_support::CaseName{});

// The version is kept aside together with the text, because the number 123456 means nothing
// without the curve it belongs to. The regular keys are free to be reset to experience 0 and
// version 2.
TEST(PlayerState, ExperienceOfAnUnknownCurveIsKeptAside) {
    PlayerWorld w;
    SP::setInt("PlayerLevel", 300);
    SP::setString("CurExpsStr", "123456");
    SP::setInt("PlayerExperienceCurveVersion", 7);
    rt::LogCapture log;
    w.Build();

    EXPECT_EQ(SP::getString("CurExpsStr_Damaged"), "123456");
    EXPECT_EQ(SP::getInt("PlayerExperienceCurveVersion_Damaged"), 7);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "unsupported curve version 7"));
    // start-up went on: health, mana and power are set
    EXPECT_EQ(w.player->GetMaxHP(), PlayerInfo::BaseHpForLevel(300));
    EXPECT_EQ(w.player->GetCharPower(), PlayerInfo::CharPowerForLevel(300));
}

// Two faults at once: the text is no number and the version is unknown. Neither may hide the
// other, so both originals have to be found aside, while the load continues with experience 0.
TEST(PlayerState, DamagedTextOfAnUnknownCurveKeepsTheText) {
    PlayerWorld w;
    SP::setString("CurExpsStr", "x9");
    SP::setInt("PlayerExperienceCurveVersion", 9);
    rt::LogCapture log;
    w.Build();
    EXPECT_EQ(SP::getString("CurExpsStr_Damaged"), "x9");
    EXPECT_EQ(SP::getInt("PlayerExperienceCurveVersion_Damaged"), 9);
    EXPECT_EQ(SP::getString("CurExpsStr"), "0");
}

// The reading is strict: a single leading space makes " 42" a damaged text, and the copy aside
// keeps that space.
TEST(PlayerState, DamagedExperienceTextIsKeptAside) {
    PlayerWorld w;
    SP::setString("CurExpsStr", " 42");
    rt::LogCapture log;
    w.Build();
    EXPECT_EQ(SP::getString("CurExpsStr_Damaged"), " 42");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "CurExpsStr"));
}

// Level 600 is the last one, so there is no next level to measure progress against. The 77
// experience points are kept, but the share reads 0, its text is "-" and the box is hidden.
TEST(PlayerState, LevelAboveTheCapIsClampedAndTheExperienceBoxHidden) {
    PlayerWorld w;
    SP::setInt("PlayerLevel", 601);
    SP::setString("CurExpsStr", "77");
    SP::setInt("PlayerExperienceCurveVersion", 2);
    w.Build();

    EXPECT_EQ(w.player->GetLevel(), 600);
    EXPECT_EQ(SP::getInt("PlayerLevel"), 600);
    EXPECT_EQ(w.player->GetNowExp(), rt::BigInt(77));
    EXPECT_FALSE(w.Hud("NormalPanel/ExpBox")->activeSelf());
    EXPECT_FLOAT_EQ(w.Hud("NormalPanel/ExpFill")->transform().localScale().x, 0.0f);
    EXPECT_EQ(w.player->GetExpPerString(), "-");
    EXPECT_FLOAT_EQ(w.player->GetExpPer(), 0.0f);
    EXPECT_EQ(w.player->GetMaxHP(), 299'470);
    EXPECT_EQ(w.player->GetMaxMP(), 3'415'365);
}

TEST(PlayerState, SurplusAtTheLastLevelStays) {
    PlayerWorld w;
    SP::setInt("PlayerLevel", 599);
    // The exact requirement of level 599. It is parsed from text into a BigInt, like the stored
    // amounts. Adding 1000 pays for the step to level 600 and leaves 1000, which no further level
    // can use up.
    const rt::BigInt need = rt::BigInt::parse("19768497432184532");
    SP::setString("CurExpsStr", (need + rt::BigInt(1000)).toString());
    SP::setInt("PlayerExperienceCurveVersion", 2);
    w.Build();
    EXPECT_EQ(w.player->GetLevel(), 600);
    EXPECT_EQ(w.player->GetNowExp(), rt::BigInt(1000));
}

TEST(PlayerState, ExperienceBarFollowsTheShare) {
    PlayerWorld w;
    SP::setInt("PlayerLevel", 1);
    SP::setString("CurExpsStr", "117");  // half of 234
    SP::setInt("PlayerExperienceCurveVersion", 2);
    w.Build();
    EXPECT_EQ(w.HudText(kExpTx), "50.00%");
    // The fill is drawn by scaling the x axis only: 117 / 234 = 0.5, with y staying at 1. The HUD
    // text has two decimals, whereas GetExpPerString gives three.
    EXPECT_FLOAT_EQ(w.Hud("NormalPanel/ExpFill")->transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(w.Hud("NormalPanel/ExpFill")->transform().localScale().y, 1.0f);
    EXPECT_EQ(w.player->GetExpPerString(), "50.000%");
}

// --- Texts of health and mana ---

TEST(PlayerState, CompactHealthAndManaTexts) {
    PlayerWorld w;
    SP::setInt("PlayerLevel", 600);
    w.Build();
    // In the default format the HUD writes plain digits; the thousands separators belong to the
    // strings of GetHpString and GetMpString.
    EXPECT_EQ(w.HudText(kHpTx), "299470 / 299470");
    EXPECT_EQ(w.player->GetHpString(), "299,470 / 299,470");
    EXPECT_EQ(w.player->GetMpString(), "3,415,365 / 3,415,365");

    // The setting alone does not redraw anything here, so the texts are refreshed by hand after
    // it.
    Settings::SetHpMpDisplayFormat(1);
    w.player->RefreshHpMpText();
    EXPECT_EQ(w.HudText(kHpTx), "299.47K / 299.47K");
    // The compact format stays with K even above a million and cuts the third decimal: 3,415,365
    // becomes 3415.36K, not 3415.37K.
    EXPECT_EQ(w.HudText(kMpTx), "3415.36K / 3415.36K");

    w.player->curHP = 9'999;
    w.player->RefreshHpMpText();
    // Each of the two numbers is shortened on its own: 9,999 is still written out in full next to
    // a maximum in K.
    EXPECT_EQ(w.HudText(kHpTx), "9999 / 299.47K");
}

TEST(PlayerState, MissingWidgetsAreSkipped) {
    PlayerWorld w;
    // Has to be set before Build, which puts the HUD together. Afterwards every call that would
    // touch a text or bar must get by without it.
    w.withHud = false;
    w.Build();
    w.player->RefreshHpMpText();
    w.player->GetGolds(rt::BigInt(5));
    w.player->GetExps(rt::BigInt(1000));
    // The progress itself does not depend on the HUD: 1000 - 234 - 403 = 363 is left at level 3,
    // too little for the next level.
    EXPECT_EQ(w.player->GetLevel(), 3);
}

// --- Changes of the maxima during play ---

TEST(PlayerState, ChangedMaximumClampsAndAnimatesOnlyWhenItMoved) {
    PlayerWorld w;
    w.Build();
    PlayerInfo& p = *w.player;

    // The setter runs although no source changed. The maximum is still 90, so no bar animation may
    // start.
    p.SetChangedHp();  // nothing changed
    EXPECT_FALSE(p.isRoutineRunning("HpLerp"));
    EXPECT_EQ(p.GetCurHP(), 90);

    // A negative flat bonus lowers the maximum to 90 - 40 = 50. The current health of 90 would
    // then lie above it and has to be pulled down to 50.
    w.artifacts->amountHpPlusValue = -40.0f;
    p.SetChangedHp();
    EXPECT_EQ(p.GetMaxHP(), 50);
    EXPECT_EQ(p.GetCurHP(), 50);
    EXPECT_TRUE(p.isRoutineRunning("HpLerp"));

    w.artifacts->amountMpPlusValue = 10.0f;
    p.SetChangedMp();
    EXPECT_EQ(p.GetMaxMP(), 55);
    EXPECT_EQ(p.GetCurMP(), 45);  // the current mana is not raised
    EXPECT_TRUE(p.isRoutineRunning("MpLerp"));

    // The animations take game time, so texts and bar are compared after they have ended. One
    // second is enough for the health routine to finish.
    w.RunSeconds(1.0f);
    EXPECT_FALSE(p.isRoutineRunning("HpLerp"));
    EXPECT_EQ(w.HudText(kHpTx), "50 / 50");
    EXPECT_EQ(w.HudText(kMpTx), "45 / 55");
    EXPECT_NEAR(w.Hud("NormalPanel/UserInfo/Slider_Blue")->getComponent<rt::Slider>()->value(), 45.0f / 55.0f, 1e-6f);
}

TEST(PlayerState, KeyboardSetPicksTheButtonGroupOfTheInputMode) {
    PlayerWorld w;
    w.Build();
    // The button groups are added after Build, so they can only be found by the KeyboardSet calls
    // below. Changing the flag has no effect on the chosen group until KeyboardSet runs again.
    rt::GameObject* group = w.scene.createObject("RightBottom", w.Hud("NormalPanel"));
    rt::GameObject* pc = w.scene.createObject("Pc", group);
    rt::GameObject* mob = w.scene.createObject("Mob", group);

    KeyboardChecker::keyboardOn = true;
    w.player->KeyboardSet();
    EXPECT_EQ(w.player->nowPlatformRightBottomTf.get(), pc);
    KeyboardChecker::keyboardOn = false;
    w.player->KeyboardSet();
    EXPECT_EQ(w.player->nowPlatformRightBottomTf.get(), mob);
}

// --- Cloud re-read ---

TEST(PlayerState, CloudReReadTakesTheStoredProgressAndRefills) {
    PlayerWorld w;
    w.Build();
    PlayerInfo& p = *w.player;
    // Both values are set well below their maxima, so that the refill by the re-read can be told
    // apart from values that were simply left alone.
    p.curHP = 10;
    p.curMP = 3;

    SP::setString("HaveGoldsStr", "9000");
    SP::setInt("HaveZirls", 77);
    SP::setInt("PlayerLevel", 29);
    // Exactly the requirement of level 29, so the re-read has to level up as a normal load does:
    // level 30 with 0 left, written back to the store.
    SP::setString("CurExpsStr", "83528");  // a whole level's worth
    SP::setInt("PlayerExperienceCurveVersion", 2);
    p.SetInfoWithCloud();

    EXPECT_EQ(p.GetHaveGolds(), rt::BigInt(9000));
    EXPECT_EQ(p.GetHaveZirls(), 77);
    EXPECT_EQ(p.GetLevel(), 30);
    EXPECT_EQ(p.GetNowExp(), rt::BigInt(0));
    EXPECT_EQ(SP::getInt("PlayerLevel"), 30);
    // The refill uses the maxima of level 30, not those of the stored level 29 or of the level 1
    // the player had before. This needs the level to be settled and the maxima recomputed first.
    EXPECT_EQ(p.GetCurHP(), 470);
    EXPECT_EQ(p.GetCurMP(), 149);
    EXPECT_EQ(p.GetCharPower(), 40);
    EXPECT_EQ(w.HudText(kGoldTx), "9.000 K");
    EXPECT_EQ(w.HudText(kZirlTx), "77");
    EXPECT_EQ(w.HudText(kLevelTx), "30");
    EXPECT_EQ(w.HudText(kHpTx), "470 / 470");
    EXPECT_EQ(w.HudText(kMpTx), "149 / 149");
}

}  // namespace
}  // namespace game
