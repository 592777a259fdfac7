// The demon tower's reward popup: opening for a demon boss and its texts, closing by button and
// by Escape, the input block that outlasts the close by 0.2 s of real time, the after-defeat
// wait that a second call replaces, the time scale it gives back, and the number format.
#include <gtest/gtest.h>

#include <string>

#include "demonrealm/real_tower_weapon_drop.h"
#include "dungeon/portal_ui.h"
#include "dungeon/real_tower_reward_ui.h"
#include "input/input_test_world.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace game {
namespace {

// Drives the reward popup in a simulated scene and reads the outcome from scene objects, text
// components and the global time scale. The fixture first builds the portal panel, which holds the
// original of the popup, then adds the component to its own object. Show or a finished
// after-defeat wait opens the popup and stops time; Close, Escape or disabling shuts it and
// decides which time scale to leave behind. That decision depends on the scale saved at opening
// and on the otherPanelHolds hook, which the tests steer through one flag. A last parameterised
// suite checks number formatting without a scene.
class RewardPopup : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Localization::reset();
        // A fatal failure here makes gtest skip the test body, so no test compares texts against
        // tables that failed to load.
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        rt::Localization::selectLocale("en");
        w.scene.beginBatch();
        BuildPortalPanel(*w.scene.createObject("Canvas"));
        ui = w.scene.createObject("GameManager")->addComponent<RealTowerRewardUI>();
        w.scene.endBatch();
        // The hook is static and reads the flag at call time, so flipping otherHolds in mid-test
        // changes the answer the popup gets when it closes.
        RealTowerRewardUI::otherPanelHolds = [this] { return otherHolds; };
        w.Frames(1);
    }
    void TearDown() override { rt::Localization::reset(); }

    // Null until the first valid Show builds the popup. A closed popup is inactive rather than
    // gone, hence the search that includes inactive objects.
    rt::GameObject* Popup() const { return w.scene.findIncludingInactive("Canvas/RealTowerRewardPopup"); }
    std::string TextOf(const std::string& path) const {
        rt::GameObject* go = w.scene.findIncludingInactive("Canvas/RealTowerRewardPopup/Popup/" + path);
        const rt::Text* t = go ? go->getComponent<rt::Text>() : nullptr;
        return t ? std::string(t->text()) : "<none>";
    }
    bool Shown() const { return Popup() && Popup()->activeSelf(); }

    test::InputWorld w;
    RealTowerRewardUI* ui = nullptr;
    bool otherHolds = false;
};

TEST_F(RewardPopup, ShowsBossZerosWeaponAndClosesByEscape) {
    // The 4 stored for boss 0 has to come back in the details: the expected chance below is
    // computed from the same 4.
    rt::SecurePrefs::setInt(RealTowerWeaponDrop::Key(0), 4);
    rt::Time::setTimeScale(1.0f);
    ui->Show(0);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(ui->IsOpen());
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(RealTowerRewardUI::BlocksInput());
    EXPECT_EQ(TextOf("TitleTx"), RealTowerRewardUI::L("RealRewardTitle"));
    // Expected figures come from the production functions, so a change of balance values does not
    // break this test; it checks that they reach the text.
    const std::string m = RealTowerRewardUI::FormatFigure(RealTowerWeaponDrop::CurrentMultiplier());
    const std::string p = RealTowerRewardUI::FormatFigure(RealTowerWeaponDrop::ChancePercent(4, RealTowerWeaponDrop::CurrentMultiplier()));
    const std::string details = TextOf("RewardDetails");
    EXPECT_NE(details.find(p + "%"), std::string::npos) << details;
    EXPECT_NE(details.find("x" + m), std::string::npos) << details;
    EXPECT_EQ(details.find("TARGET"), std::string::npos);
    EXPECT_NE(TextOf("ContentsTx").find(" \xC2\xB7 "), std::string::npos);
    EXPECT_FALSE(w.scene.findIncludingInactive("Canvas/RealTowerRewardPopup/Popup/Unique")->activeSelf());
    EXPECT_FALSE(w.scene.findIncludingInactive("Canvas/RealTowerRewardPopup/Popup/Legend")->activeSelf());
    EXPECT_FALSE(w.scene.findIncludingInactive("Canvas/PortalPanel/DropInfoPopup")->activeSelf()) << "the copy, not the original";

    // Escape has to work while the time scale is 0, since opening the popup stopped the game.
    w.KeyDown(rt::Key::Escape);
    w.Frames(1);
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

TEST_F(RewardPopup, TheCloseButtonClosesItAndNoPortalHandlerRuns) {
    ui->Show(1);
    rt::Button* close = w.scene.findIncludingInactive("Canvas/RealTowerRewardPopup/Popup/Button_Close")->getComponent<rt::Button>();
    ASSERT_NE(close, nullptr);
    // The popup is a copy of a portal popup. A count of 2 would mean that a handler of the
    // original still hangs on the copied button.
    EXPECT_EQ(close->onClick().listenerCount(), 1u);
    close->click();
    EXPECT_FALSE(ui->IsOpen());
}

TEST_F(RewardPopup, ABossOutsideTheThreeOpensNothing) {
    // Boss indexes run from 0 to 2, so 3 and -1 are the nearest values outside on both sides.
    ui->Show(3);
    ui->Show(-1);
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_FALSE(RealTowerRewardUI::BlocksInput());
    EXPECT_EQ(Popup(), nullptr) << "nothing is built for a bad boss";
}

TEST_F(RewardPopup, InputStaysBlockedForAFifthOfASecondOfRealTimeEvenPaused) {
    rt::Time::setTimeScale(0.0f);  // another pause holds the game
    otherHolds = true;
    ui->Show(0);
    ui->Close();
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(RealTowerRewardUI::BlocksInput());
    w.Frames(6);  // 0.1 s of real time, none of game time
    EXPECT_TRUE(RealTowerRewardUI::BlocksInput());
    // Frames last 1/60 s: 6 + 7 = 13 frames make about 0.217 s, just past the 0.2 s block, without
    // resting on the exact limit at 12.
    w.Frames(7);
    EXPECT_FALSE(RealTowerRewardUI::BlocksInput());
}

TEST_F(RewardPopup, TwoAfterDefeatCallsOpenItOnceForTheSecond) {
    ui->ShowAfterDefeat(0, true);
    w.RunSeconds(1.0f);
    ui->ShowAfterDefeat(2, false);
    // The popup opens between 2 and 2.6 s after a call. A surviving first wait would therefore
    // have opened it by 2.6 s, before this check at 3 s.
    w.RunSeconds(2.0f);  // 3 s after the first call: the first wait is gone
    EXPECT_FALSE(ui->IsOpen());
    w.RunSeconds(0.6f);
    ASSERT_TRUE(ui->IsOpen());
    // Title and contents both identify the second call: false selects the missed title, and N902
    // is the item shown for boss 2.
    EXPECT_EQ(TextOf("TitleTx"), RealTowerRewardUI::L("RealRewardMissed"));
    EXPECT_NE(TextOf("ContentsTx").find(rt::Localization::get("ItemEquipment", "N902")), std::string::npos);
}

TEST_F(RewardPopup, ClosingGivesBackTheScaleOfTheFirstOpening) {
    rt::Time::setTimeScale(0.5f);
    ui->Show(0);
    // The scale is already 0 here. Saving it again would make Close give back 0 and leave the game
    // stopped.
    ui->Show(1);  // refreshed while open: still 0.5 to give back
    ui->Close();
    EXPECT_EQ(rt::Time::timeScale(), 0.5f);
}

TEST_F(RewardPopup, ClosingLeavesTheScaleToAPanelThatHoldsTheGameNow) {
    rt::Time::setTimeScale(1.0f);
    ui->Show(0);
    otherHolds = true;  // a panel opened over it meanwhile
    ui->Close();
    // The saved scale is 1, but giving it back would start the game under the other panel.
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
}

TEST_F(RewardPopup, APauseWhosePanelClosedMeanwhileResumesPlay) {
    rt::Time::setTimeScale(0.0f);
    otherHolds = true;
    ui->Show(0);
    otherHolds = false;  // that panel closed while the popup was open
    ui->Close();
    // The saved scale is 0, yet nobody holds the game any more. Giving back that 0 would freeze
    // play with no panel left to end it, so Close falls back to 1.
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

TEST_F(RewardPopup, DisablingClosesItAndDropsTheWait) {
    ui->ShowAfterDefeat(0, true);
    ui->Show(0);
    ui->setEnabled(false);
    EXPECT_FALSE(ui->IsOpen());
    ui->setEnabled(true);
    // Three seconds outlast the after-defeat wait, so a wait that survived disabling, or restarted
    // on enabling, would show up here.
    w.RunSeconds(3.0f);
    EXPECT_FALSE(ui->IsOpen());
}

struct FigureCase {
    const char* name;
    double value;
    const char* text;
};

class RewardFigures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(RewardFigures, PrintWithAtMostTwoDecimals) {
    EXPECT_EQ(RealTowerRewardUI::FormatFigure(GetParam().value), GetParam().text);
}

// Trailing zeros go only after the decimal point: 1.0 prints as "1", but 100 must keep its zeros
// and 0 must not become empty.
INSTANTIATE_TEST_SUITE_P(Formats, RewardFigures,
                         ::testing::Values(FigureCase{"TwoTenths", 0.2, "0.2"}, FigureCase{"TwoDecimals", 1.35, "1.35"},
                                           FigureCase{"Whole", 1.0, "1"}, FigureCase{"RoundedToTwo", 2.456, "2.46"},
                                           FigureCase{"Hundred", 100.0, "100"}, FigureCase{"Zero", 0.0, "0"}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
