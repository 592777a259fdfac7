// The start panel and start-up gate: what each callback of the cloud start-up shows, in order,
// with a cloud side that answers when the test says (as the network would), the generation
// counter against stale routines, the recovery layout, a language change and a scene reload.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hud/localization_manager.h"
#include "hud/pause_and_touch_start_ui.h"
#include "hud/runtime_ui_text.h"
#include "hud/start_panel_world.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/text/localization.h"
#include "platform/ui/ui.h"
#include "save/nimbus_cloud_save_data.h"
#include "save/save_data_integrity_guard.h"
#include "support/case_name.h"
#include "tutorial/tutorial_manager.h"

namespace game {
namespace {

using test::StartWorld;

using Act = std::function<void(StartWorld&)>;
// Builds a step that lets time pass. The value is captured by copy because the step is stored in
// the table and runs long after this call has returned.
Act Seconds(float s) {
    return [s](StartWorld& w) { w.RunSeconds(s); };
}
// Turns a panel method without arguments into a step. The panel is fetched from the world when the
// step runs, so one stored step serves whichever world it is given.
Act Call(void (PauseAndTouchStartUI::*op)()) {
    return [op](StartWorld& w) { (w.Panel().*op)(); };
}
// The cloud side's answer. The recording cloud side holds it back until this step, so the steps
// before it can look at the state of waiting.
const Act kComplete = [](StartWorld& w) { w.Cloud().CompleteCloudStartupWithLocalData(); };
// The player's tap on the panel. It starts play once touch to start is possible and changes
// nothing before that, nor while the sign-in choice or the recovery layout is up.
const Act kTap = Call(&PauseAndTouchStartUI::EndFirstSceneLoadOkAndClosePanel);
const Act kSignFailed = Call(&PauseAndTouchStartUI::SignFailedResetStartButtons);
// Off and on again with no frame between, so the state compared after it is what enabling sets at
// once, before the restarted routine has had time to run.
const Act kReenable = [](StartWorld& w) {
    w.Panel().setEnabled(false);
    w.Panel().setEnabled(true);
};
// Just the pointer to the key is captured, so callers pass string literals, which outlive the
// table. The key is the part that shows up in the state text.
Act Blocked(const char* key) {
    return [key](StartWorld& w) { w.Panel().SetSaveRecoveryBlocked("test", key); };
}

// One action and the state expected right after it. No extra frame runs in between, so an effect
// that needs time must have that time inside its own act.
struct Step {
    Act act;
    const char* state;  // State() after the act
};
// A case runs its steps in one world, so a later step builds on the state the earlier ones left.
// The calls and the boots are compared once, after the last step.
struct TransitionCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> calls;  // what the panel asked of the cloud side, in order
    int boots = 0;                   // tutorial boots at the end
};

// Held states, for reading the table.
constexpr const char* kWaiting = "[] loading 0 buttons --- retry 0 possible 0 panel 1 scale 0 asked 0";
// Reached once the first second has passed: the message appears and the cloud side is asked. The
// scale is still 0 here, so the gate's wait cannot depend on scaled time.
constexpr const char* kLoadingAsked = "[DataLoadMent] loading 1 buttons --- retry 0 possible 0 panel 1 scale 0 asked 1";
// The count after asked is part of the text, so this constant fits just the cases in which the
// panel made one request. Cases that complete without a request spell out the same state with
// asked 0.
constexpr const char* kTouch = "[StartPanelMent] loading 0 buttons --- retry 0 possible 1 panel 1 scale 0 asked 1";
// The message key stays as it was while the panel is hidden. The scale going from 0 to 1 is what
// lets the game run.
constexpr const char* kPlaying = "[StartPanelMent] loading 0 buttons --- retry 0 possible 1 panel 0 scale 1 asked 1";

// Steps such as kComplete and kTap are copied in when this table is built. Objects in one source
// file are initialized in the order of their definitions, so the table has to stay below them, and
// the instantiation that reads it below the table.
const std::vector<TransitionCase> kTransitionCases = {
    {"NormalStartShowsDataLoadMentAfterOneSecondUntilTheCloudAnswers",
     {{Seconds(0.9f), kWaiting},
      {Seconds(0.2f), kLoadingAsked},
      {Seconds(2.0f), kLoadingAsked},
      {kComplete, kTouch},
      {kTap, kPlaying},
      {Seconds(1.0f), kPlaying}},
     {"ContinueCloudStartup"},
     1},
    {"BusyCloudSideDelaysTheContinueUntilItIsIdle",
     {{[](StartWorld& w) { w.Cloud().dataSavingOrLoading = true; }, kWaiting},
      {Seconds(1.5f), "[DataLoadMent] loading 1 buttons --- retry 0 possible 0 panel 1 scale 0 asked 0"},
      {[](StartWorld& w) {
           // The message came up on time while the side was busy, and only the request was held
           // back. A further 0.15 s is enough for the waiting routine to notice the idle side and
           // ask, and the list of calls shows that it asks once.
           w.Cloud().dataSavingOrLoading = false;
           w.RunSeconds(0.15f);
       },
       kLoadingAsked}},
     {"ContinueCloudStartup"}},
    {"TapAndStartBeforeTouchToStartDoNothing",
     {{kTap, kWaiting},
      {Call(&PauseAndTouchStartUI::SetTouchStartPossible),
       "[] loading 0 buttons --- retry 0 possible 0 panel 1 scale 0 asked 0"},
      {[](StartWorld& w) { w.Panel().SetPanel(false); }, "[] loading 0 buttons --- retry 0 possible 0 panel 1 scale 0 asked 0"}},
     {}},
    {"StaleWaitingRoutineDoesNotOverwriteTouchToStart",
     {{Seconds(0.5f), kWaiting},
      {kComplete, "[StartPanelMent] loading 0 buttons --- retry 0 possible 1 panel 1 scale 0 asked 0"},
      {Seconds(1.5f), "[StartPanelMent] loading 0 buttons --- retry 0 possible 1 panel 1 scale 0 asked 0"}},
     {}},
    {"ReenabledWhenReadyRunsTheReadyRoutineAgain",
     {{Seconds(1.1f), kLoadingAsked},
      {kComplete, kTouch},
      {kReenable, "[StartPanelMent] loading 0 buttons --- retry 0 possible 0 panel 1 scale 0 asked 1"},
      {Seconds(0.3f), kTouch}},
     {"ContinueCloudStartup"}},
    {"StaleReadyRoutineEndsWithoutSettingPossible",
     {{Seconds(1.1f), kLoadingAsked},
      {kComplete, kTouch},
      {kReenable, "[StartPanelMent] loading 0 buttons --- retry 0 possible 0 panel 1 scale 0 asked 1"},
      {kSignFailed, "(StartPanelMent) loading 0 buttons GLS retry 0 possible 0 panel 1 scale 0 asked 1"},
      {Seconds(1.0f), "(StartPanelMent) loading 0 buttons GLS retry 0 possible 0 panel 1 scale 0 asked 1"},
      {kTap, "(StartPanelMent) loading 0 buttons GLS retry 0 possible 0 panel 1 scale 0 asked 1"}},
     {"ContinueCloudStartup"}},
    {"SignInChoiceThenASignInShowsTheBusyIndicator",
     {{kSignFailed, "(StartPanelMent) loading 0 buttons GLS retry 0 possible 0 panel 1 scale 0 asked 0"},
      {Call(&PauseAndTouchStartUI::ClickStartGuestID),
       "(StartPanelMent) loading 1 buttons --- retry 0 possible 0 panel 1 scale 0 asked 1"},
      {kSignFailed, "(StartPanelMent) loading 0 buttons GLS retry 0 possible 0 panel 1 scale 0 asked 1"}},
     {"SignInAnonymousButton"}},
    {"CloudLoadAsksForTheStartUpLoad",
     {{Call(&PauseAndTouchStartUI::SetLoadMent),
       "[DataLoadMent] loading 1 buttons --- retry 0 possible 0 panel 1 scale 0 asked 1"},
      {Seconds(1.5f), "[DataLoadMent] loading 1 buttons --- retry 0 possible 0 panel 1 scale 0 asked 1"},
      {kComplete, "[StartPanelMent] loading 0 buttons --- retry 0 possible 1 panel 1 scale 0 asked 1"}},
     {"LoadDatas type 1"}},
    {"RecoveryBlockedOffersTheAccountButtonsAndTheRetryOnly",
     {{Blocked("recovery_blocked"), "[recovery_blocked] loading 0 buttons -LS retry 1 possible 0 panel 1 scale 0 asked 0"},
      {[](StartWorld& w) { ASSERT_TRUE(w.Widget("RecoveryRetryBt")->getComponent<rt::Button>()->click()); },
       "[recovery_blocked] loading 0 buttons -LS retry 1 possible 0 panel 1 scale 0 asked 1"},
      {kTap, "[recovery_blocked] loading 0 buttons -LS retry 1 possible 0 panel 1 scale 0 asked 1"},
      {Call(&PauseAndTouchStartUI::ClickStartNimbusID),
       "[recovery_blocked] loading 1 buttons --- retry 0 possible 0 panel 1 scale 0 asked 2"},
      {Call(&PauseAndTouchStartUI::SetSaveRecoveryLoading),
       "[recovery_loading] loading 1 buttons --- retry 0 possible 0 panel 1 scale 0 asked 2"}},
     {"RetryCloudLoadRecovery", "SignInNimbusButton"}},
    {"RecoveryAfterPlayHoldsTheGameAgain",
     {{Seconds(1.1f), kLoadingAsked},
      {kComplete, kTouch},
      {kTap, kPlaying},
      {Blocked("cloud_original_account"),
       "[cloud_original_account] loading 0 buttons -LS retry 1 possible 0 panel 1 scale 0 asked 1"}},
     {"ContinueCloudStartup"},
     1},
    {"DamagedLocalDataAtTheLastStepBlocksWithRecoveryBlocked",
     {{[](StartWorld& w) {
           // With this flag the answer comes inside the request itself, so no kComplete step is
           // needed. The failure recorded below changes nothing at first: it takes effect after
           // 1.1 s, when the answer would otherwise lead to touch to start.
           w.Cloud().answerAtOnce = true;
           SaveDataIntegrityGuard::RecordFailure("Inventory", "InventoryData",
                                                 SaveDataLoadIssue::ReadFailed | SaveDataLoadIssue::ObscuredFileReadFailed,
                                                 "InventoryData unreadable", -1, 12, true);
       },
       kWaiting},
      {Seconds(1.1f), "[recovery_blocked] loading 0 buttons -LS retry 1 possible 0 panel 1 scale 0 asked 1"},
      {kTap, "[recovery_blocked] loading 0 buttons -LS retry 1 possible 0 panel 1 scale 0 asked 1"}},
     {"ContinueCloudStartup"}},
    {"BlockedWhileDisabledIsShownWithTheRememberedKeyOnEnable",
     {{[](StartWorld& w) {
           // The block arrives while the panel is off, so no message, button or retry may appear,
           // not even after the second in which the waiting routine would have spoken. The key has
           // to be kept until the panel is enabled.
           w.Panel().setEnabled(false);
           w.Cloud().BlockCloudStartup("cloud_empty_account");
       },
       "[] loading 0 buttons --- retry 0 possible 0 panel 1 scale 0 asked 0"},
      {Seconds(1.5f), "[] loading 0 buttons --- retry 0 possible 0 panel 1 scale 0 asked 0"},
      {[](StartWorld& w) { w.Panel().setEnabled(true); },
       "[cloud_empty_account] loading 0 buttons -LS retry 1 possible 0 panel 1 scale 0 asked 0"}},
     {}},
    {"ReenablingAfterPlayChangesNothing",
     {{Seconds(1.1f), kLoadingAsked}, {kComplete, kTouch}, {kTap, kPlaying}, {kReenable, kPlaying}, {Seconds(1.5f), kPlaying}},
     {"ContinueCloudStartup"},
     1},
};

class StartPanelTransitions : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(StartPanelTransitions, EachStepShowsItsState) {
    const TransitionCase& c = GetParam();
    StartWorld w;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        // An assertion inside an act leaves just that act, so the state below is still compared
        // after it.
        c.steps[i].act(w);
        // Stops at the first difference, since the states after it would follow from a wrong start
        // and tell nothing new.
        ASSERT_EQ(w.State(), c.steps[i].state) << "after step " << i;
    }
    EXPECT_EQ(w.Cloud().calls, c.calls);
    // Checked for every case, so the ones that leave boots at its default 0 also prove that a
    // refused tap starts no tutorial.
    EXPECT_EQ(w.scene.findIncludingInactive("GameManager")->getComponent<TutorialManager>()->bootCount, c.boots);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartPanelTransitions, ::testing::ValuesIn(kTransitionCases), test_support::CaseName());

TEST(StartPanelOffline, TheOfflineStartUpReachesTouchToStartAndAKeyStartsPlay) {
    StartWorld w;
    // Just past the one-second wait, so the panel has made its own request before the answer is
    // played.
    w.RunSeconds(1.05f);
    // The real cloud side is replaced by the recording one: continue as it would, offline.
    w.Cloud().NimbusCloudSaveData::ContinueCloudStartup();
    // Naming the base class in the call above skips the recording override, so that call is not
    // counted. The single request in kTouch is the panel's own.
    EXPECT_EQ(w.State(), kTouch);
    EXPECT_TRUE(w.Cloud().CanEnterGameplay());
}

TEST(StartPanelRecovery, BlockedLayoutAndItsUndoing) {
    StartWorld w;
    const auto rect = [&](const char* name) { return rt::rectOf(*w.Widget(name)); };
    // Taken before the block moves and resizes the button, because the end of the test compares
    // against these values.
    const rt::Vec2 loginPosition = rect("LoginBt")->anchoredPosition();
    const rt::Vec2 loginSize = rect("LoginBt")->sizeDelta();
    w.Panel().SetSaveRecoveryBlocked("test", "recovery_blocked");

    // The two account buttons mirror each other about the middle. With centred pivots, a width of
    // 650 at -340 and 340 puts their inner edges at -15 and 15, a gap of 30.
    EXPECT_EQ(rect("LoginBt")->anchoredPosition(), (rt::Vec2{-340.0f, -430.0f}));
    EXPECT_EQ(rect("SocialBt")->anchoredPosition(), (rt::Vec2{340.0f, -430.0f}));
    EXPECT_EQ(rect("LoginBt")->sizeDelta(), (rt::Vec2{650.0f, 105.0f}));
    EXPECT_EQ(rect("SocialBt")->sizeDelta(), (rt::Vec2{650.0f, 105.0f}));
    // The retry stands above the account buttons. With the same anchors and centred pivots, its
    // centre is 125 higher, and heights of 105 leave 20 between them.
    EXPECT_EQ(rect("RecoveryRetryBt")->anchoredPosition(), (rt::Vec2{0.0f, -305.0f}));
    EXPECT_EQ(rect("RecoveryRetryBt")->sizeDelta(), (rt::Vec2{640.0f, 105.0f}));
    EXPECT_EQ(rect("RecoveryMessageBackdrop")->anchoredPosition(), (rt::Vec2{0.0f, -140.0f}));
    EXPECT_EQ(rect(PauseAndTouchStartUI::kMessageName)->sizeDelta(), (rt::Vec2{1100.0f, 180.0f}));
    const auto label = [&](const char* name) {
        return w.Widget(name)->find("Text")->getComponent<rt::Text>()->text();
    };
    EXPECT_EQ(label("LoginBt"), RuntimeUiText::Format("cloud_sign_in_with", "Nimbus"));
    EXPECT_EQ(label("SocialBt"), RuntimeUiText::Format("cloud_sign_in_with", "Google Play"));
    EXPECT_EQ(label("RecoveryRetryBt"), RuntimeUiText::Get("account.retry"));
    // The retry's copied language binding is off, so a language change cannot overwrite it.
    EXPECT_FALSE(w.Widget("RecoveryRetryBt")->find("Text")->getComponent<rt::LocalizedText>()->enabled());
    // The band is drawn under the message line, both over the buttons.
    EXPECT_LT(w.Widget("RecoveryMessageBackdrop")->siblingIndex(), w.Widget(PauseAndTouchStartUI::kMessageName)->siblingIndex());

    w.Panel().SignFailedResetStartButtons();  // nothing pending: back to the sign-in choice
    EXPECT_EQ(rect("LoginBt")->anchoredPosition(), loginPosition);
    EXPECT_EQ(rect("LoginBt")->sizeDelta(), loginSize);
    // Undoing the layout includes the language binding. If it stayed off, the button would keep
    // its text through a later language change.
    EXPECT_TRUE(w.Widget("LoginBt")->find("Text")->getComponent<rt::LocalizedText>()->enabled());
    EXPECT_FALSE(w.Shown("RecoveryRetryBt"));
    EXPECT_FALSE(w.Shown("RecoveryMessageBackdrop"));
    // The label is back to its own table text, not the provider wording of the recovery layout.
    EXPECT_EQ(label("SocialBt"), LocalizationManager::GetLocalizedString("CloudTable", "StartPlayGameLogin"));
}

TEST(StartPanelRecovery, ALanguageChangeRetranslatesTheMessageAndTheLabels) {
    StartWorld w;
    w.Panel().SetSaveRecoveryBlocked("test", "cloud_original_account");
    const auto label = [&](const char* name) {
        return w.Widget(name)->find("Text")->getComponent<rt::Text>()->text();
    };
    // Kept so that the test can show that the two languages differ for this key. With equal texts
    // the comparisons below would pass without any retranslation.
    const std::string english = RuntimeUiText::Get("cloud_original_account");
    ASSERT_TRUE(rt::Localization::selectLocale("ko"));
    ASSERT_NE(RuntimeUiText::Get("cloud_original_account"), english);
    // No frame runs between the language change and these reads, so the panel has to react to the
    // change itself and not in a later update.
    EXPECT_EQ(w.Widget(PauseAndTouchStartUI::kMessageName)->getComponent<rt::Text>()->text(),
              RuntimeUiText::Get("cloud_original_account"));
    EXPECT_EQ(label("LoginBt"), RuntimeUiText::Format("cloud_sign_in_with", "Nimbus"));
    EXPECT_EQ(label("SocialBt"), RuntimeUiText::Format("cloud_sign_in_with", "Google Play"));
    EXPECT_EQ(label("RecoveryRetryBt"), RuntimeUiText::Get("account.retry"));
    // The locale belongs to the whole process and not to this world, so it is put back for the
    // tests that follow.
    rt::Localization::selectLocale("en");
}

TEST(StartPanelReload, AReloadStartsTheGateAfreshAndTheOldRoutinesStayQuiet) {
    StartWorld w;
    // The gate waits one second, so 0.6 s leaves the old routine 0.4 s short of its request.
    w.RunSeconds(0.6f);  // the old waiting routine is half-way
    w.scene.reload();
    // One frame lets the reloaded objects start before their state is read.
    w.Frames(1);
    EXPECT_EQ(w.State(), kWaiting);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    // 1.2 s have now passed since the first start, but 0.6 s since the reload. A surviving old
    // routine would show the loading message here.
    w.RunSeconds(0.6f);  // the old routine would have asked by now
    EXPECT_EQ(w.State(), kWaiting);
    // Brings the new routine to 1.1 s, past its own wait. The state then counts one request, so
    // the old routine has not added another.
    w.RunSeconds(0.5f);
    EXPECT_EQ(w.State(), kLoadingAsked);
}

}  // namespace
}  // namespace game
