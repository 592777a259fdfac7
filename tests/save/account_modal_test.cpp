// The account modal in the main scene: its questions and their answers, the time scale it holds
// and gives back, a confirmation whose transition fails, and the notices of a scene load.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/main_scene_fixture.h"
#include "hud/runtime_ui_text.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/button.h"
#include "save/account_actions_ui.h"
#include "save/account_local_reset.h"
#include "save/nimbus_cloud_save_data.h"
#include "support/case_name.h"

namespace game {
namespace {

std::string AccountText(const char* key) { return AccountActionText::Get(key); }

// Every test gets the main scene at 1280 by 720 plus `cloud`, the save component on its
// GameManager. The flags that steer the modal are statics, so they outlive both a scene reload and
// a test; the tests set them directly and TearDown puts them back.
class AccountModal : public test_support::MainSceneFixture {
protected:
    AccountModal() : MainSceneFixture({.width = 1280, .height = 720}) {}
    void SetUp() override {
        MainSceneFixture::SetUp();
        cloud = rt::findComponent<NimbusCloudSaveData>(scene, "GameManager");
        ASSERT_NE(cloud, nullptr);
    }
    void TearDown() override {
        // These statics belong to no scene, so tearing the scene down would not reset them. Left
        // set, a pending reset or a busy transition would leak into the next test of the process
        // and change how its modal opens and closes.
        AccountLocalReset::Pending = false;
        AccountLocalReset::Completion.reset();
        NimbusCloudSaveData::AccountTransitionBusy = false;
        MainSceneFixture::TearDown();
    }
    // Reads the result through a copy, so that a handle the caller holds as const can be asked
    // too. The tests check done() first, because there is no answer to read before that.
    static bool Answer(const rt::Async<bool>& a) {
        rt::Async<bool> copy = a;
        return copy.await_resume();
    }
    // Reloads the scene and runs two frames, after which the tests expect any notice of the new
    // scene to be open. Pointers to the old scene's modal must not be used after this, so the
    // tests ask for Instance() again.
    void Reload() {
        scene.reload();
        runner.frames(2);
    }
    NimbusCloudSaveData* cloud = nullptr;
};

TEST_F(AccountModal, ASecondQuestionWhileOneIsOpenAnswersNoAtOnce) {
    rt::Async<bool> first = AccountActionsUI::ConfirmGuestToEmptyAccountAsync();
    ASSERT_TRUE(AccountActionsUI::IsOpen);
    AccountActionsUI* modal = AccountActionsUI::Instance();
    EXPECT_EQ(modal->HeadingText(), RuntimeUiText::Get("cloud_guest_adopt_title"));
    // The second question must neither queue up nor replace the first. It completes within the
    // call itself, with no frame run, and the open modal keeps its heading while the first
    // question stays unanswered.
    rt::Async<bool> second = AccountActionsUI::ConfirmAccountLoadAsync(7);
    ASSERT_TRUE(second.done());
    EXPECT_FALSE(Answer(second));
    EXPECT_EQ(AccountActionsUI::Instance(), modal);
    EXPECT_EQ(modal->HeadingText(), RuntimeUiText::Get("cloud_guest_adopt_title"));
    EXPECT_FALSE(first.done());

    // Confirm alone does not complete the first question; the frame after it does. Checking done()
    // on both sides of that frame pins the order down, since code that resumed inside the handler
    // would already fail the first check.
    modal->Confirm();
    EXPECT_FALSE(first.done()) << "the answer reaches the flow outside the button handler";
    runner.frames(1);
    ASSERT_TRUE(first.done());
    EXPECT_TRUE(Answer(first));
    EXPECT_FALSE(AccountActionsUI::IsOpen);
}

// One question of the modal with the text keys it must show. `kind` selects both the call that
// asks it and the message built by QuestionMessage, so the two have to agree on the numbers.
struct QuestionCase {
    const char* name;
    int kind;  // 0 guest adoption, 1 account load, 2 backup restore
    const char* heading;
    const char* action;
};

// Builds the expected message from the same arguments the test passes to the modal. For the
// backup, the call gets revision 6 and the time 05:06:07, while the text expects "2026-03-04 05:06
// UTC", so the seconds must be dropped.
std::string QuestionMessage(int kind) {
    if (kind == 0) return RuntimeUiText::Get("cloud_guest_adopt_confirm");
    if (kind == 1) return RuntimeUiText::Format("cloud_account_load_confirm", 7, "");
    return RuntimeUiText::Format("cloud_recovery_confirm", 6, "2026-03-04 05:06 UTC");
}

class AccountModalQuestions : public AccountModal, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(AccountModalQuestions, ShowTheirTextsAndTheDimmedBackgroundAnswersNo) {
    const QuestionCase& c = GetParam();
    const rt::Async<bool> answer =
        c.kind == 0   ? AccountActionsUI::ConfirmGuestToEmptyAccountAsync()
        : c.kind == 1 ? AccountActionsUI::ConfirmAccountLoadAsync(7)
                      : AccountActionsUI::ConfirmCloudRecoveryAsync(6, rt::DateTime::utc(2026, 3, 4, 5, 6, 7));
    AccountActionsUI* modal = AccountActionsUI::Instance();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->HeadingText(), RuntimeUiText::Get(c.heading));
    EXPECT_EQ(modal->MessageText(), QuestionMessage(c.kind));
    EXPECT_EQ(modal->ConfirmLabel(), RuntimeUiText::Get(c.action));
    EXPECT_EQ(modal->CancelLabel(), AccountText("cancel"));
    // Opening a question stops the game at once, before any frame has run. Exact comparison is
    // fine here because the expected value is zero and not a computed fraction.
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);

    rt::GameObject* dimmed = modal->DimmedBackground();
    ASSERT_NE(dimmed, nullptr);
    // Clicks through the button's own event instead of calling the modal, so the test also fails
    // if the background is no longer wired to the cancel answer.
    dimmed->getComponent<rt::Button>()->onClick().invoke();
    runner.frames(1);
    ASSERT_TRUE(answer.done());
    EXPECT_FALSE(Answer(answer));
    EXPECT_FALSE(AccountActionsUI::IsOpen);
    // A cleared IsOpen could still leave the modal's object in the scene, so the canvas is
    // searched for it by name. The canvas itself is looked up including inactive objects, so it is
    // found even when it is switched off.
    EXPECT_EQ(scene.findIncludingInactive("Canvas2")->find(AccountActionsUI::kModalName), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AccountModalQuestions,
    ::testing::Values(QuestionCase{"GuestAdoption", 0, "cloud_guest_adopt_title", "cloud_guest_adopt_action"},
                      QuestionCase{"AccountLoad", 1, "cloud_account_load_title", "cloud_account_load_action"},
                      QuestionCase{"BackupRestore", 2, "cloud_recovery_title", "cloud_recovery_restore"}),
    test_support::CaseName{});

struct TimeScaleCase {
    const char* name;
    bool transitionBusy;
    bool resetPending;
    float after;  // the time scale once the modal was closed
};

class AccountModalTimeScale : public AccountModal, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(AccountModalTimeScale, ComesBackOnCloseUnlessATransitionOrAResetHoldsTheGame) {
    const TimeScaleCase& c = GetParam();
    // A value other than 0 and 1 shows that the modal gives back what it found: resetting to the
    // normal speed of 1 would fail the first case just as staying paused would.
    rt::Time::setTimeScale(0.05f);
    AccountActionsUI::Show(cloud, false);
    AccountActionsUI* modal = AccountActionsUI::Instance();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->HeadingText(), AccountText("logout"));
    EXPECT_EQ(modal->MessageText(), AccountText("logout_confirm"));
    EXPECT_EQ(modal->ConfirmLabel(), AccountText("logout"));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    // Set after Show, so that the modal opens in the ordinary way and only Close meets the flag.
    // With a transition busy the scale goes 0.05, 0, 0, because the transition still needs the
    // game stopped; otherwise it goes 0.05, 0, 0.05.
    NimbusCloudSaveData::AccountTransitionBusy = c.transitionBusy;
    AccountLocalReset::Pending = c.resetPending;
    modal->Close();
    if (c.resetPending) {
        EXPECT_TRUE(AccountActionsUI::IsOpen) << "a pending reset keeps the modal";
        AccountLocalReset::Pending = false;
        modal->Close();
    }
    EXPECT_FALSE(AccountActionsUI::IsOpen);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Table, AccountModalTimeScale,
                         ::testing::Values(TimeScaleCase{"Restored", false, false, 0.05f},
                                           TimeScaleCase{"TransitionBusyKeepsThePause", true, false, 0.0f}),
                         test_support::CaseName{});

struct FailedTransitionCase {
    const char* name;
    bool deleting;
    const char* label;
};

class AccountModalFailure : public AccountModal, public ::testing::WithParamInterface<FailedTransitionCase> {};

TEST_P(AccountModalFailure, AFailedTransitionShowsTheControllersTextAndOffersAnotherTry) {
    const FailedTransitionCase& c = GetParam();
    AccountActionsUI::Show(cloud, c.deleting);
    AccountActionsUI* modal = AccountActionsUI::Instance();
    ASSERT_NE(modal, nullptr);
    // Signed out, offline: the transition is refused.
    modal->Confirm();
    // Gives the refused transition time to end and the modal time to show the result. The same
    // modal must still be there afterwards, so the failure is reported in place and not through a
    // new one.
    runner.frames(5);
    ASSERT_EQ(AccountActionsUI::Instance(), modal);
    ASSERT_TRUE(cloud->AccountTransitionError().has_value());
    EXPECT_EQ(modal->MessageText(), *cloud->AccountTransitionError());
    EXPECT_EQ(modal->ConfirmLabel(), AccountText(c.label));
    // A failure has to release the modal completely. If `working` stayed set or a button stayed
    // disabled, the player could neither try again nor leave.
    EXPECT_FALSE(modal->working);
    EXPECT_TRUE(modal->ConfirmInteractable());
    EXPECT_TRUE(modal->CancelInteractable());
}

INSTANTIATE_TEST_SUITE_P(Table, AccountModalFailure,
                         ::testing::Values(FailedTransitionCase{"Logout", false, "logout"},
                                           FailedTransitionCase{"Deletion", true, "delete"}),
                         test_support::CaseName{});

// The first three values are what a finished or interrupted transition leaves for the next scene
// load; the rest is the notice expected from them. The unfinished reset hides the cancel button,
// since it can only be retried, while the pending deletion can be put off.
struct NoticeCase {
    const char* name;
    std::optional<std::string> completion;
    bool resetPending;
    bool deletionPending;
    const char* heading;
    const char* message;
    const char* label;
    bool cancelShown;
};

class AccountModalNotices : public AccountModal, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(AccountModalNotices, TheSceneLoadShowsWhatTheLastTransitionLeft) {
    const NoticeCase& c = GetParam();
    AccountLocalReset::Completion = c.completion;
    AccountLocalReset::Pending = c.resetPending;
    // The pending deletion is kept in the stored preferences and the other two in statics. All
    // three have to be in place before the reload, because the notice is chosen while the new
    // scene starts.
    if (c.deletionPending) rt::SecurePrefs::setBool(NimbusCloudSaveData::DeletePendingKey, true);
    Reload();
    AccountActionsUI* modal = AccountActionsUI::Instance();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->HeadingText(), AccountText(c.heading));
    EXPECT_EQ(modal->MessageText(), AccountText(c.message));
    EXPECT_EQ(modal->ConfirmLabel(), AccountText(c.label));
    EXPECT_EQ(modal->CancelShown(), c.cancelShown);
    EXPECT_FALSE(AccountLocalReset::Completion.has_value()) << "the completion is read once";
    if (c.resetPending) {
        modal->Close();
        EXPECT_EQ(AccountActionsUI::Instance(), modal) << "cancel does nothing while the reset waits";
        AccountLocalReset::Pending = false;
    }
    if (c.deletionPending) {
        // Every scene load asks again until the deletion is done.
        modal->Close();
        // Lets the closed modal leave before the scene is loaded again, so that the modal found
        // afterwards comes from the new load.
        runner.frames(1);
        Reload();
        ASSERT_NE(AccountActionsUI::Instance(), nullptr);
        EXPECT_EQ(AccountActionsUI::Instance()->MessageText(), AccountText("delete_pending"));
        // The modal never clears this flag here, as no deletion is run, and the TearDown above
        // resets only statics, so the case removes what it stored.
        rt::SecurePrefs::deleteKey(NimbusCloudSaveData::DeletePendingKey);
    }
    // Only the two notices of a completed transition get here. Their single button just closes the
    // modal, in the same call, and the second reload finds no completion left to tell.
    if (!c.resetPending && !c.deletionPending) {
        modal->Confirm();
        EXPECT_FALSE(AccountActionsUI::IsOpen);
        Reload();
        EXPECT_FALSE(AccountActionsUI::IsOpen) << "a notice is shown once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AccountModalNotices,
    ::testing::Values(NoticeCase{"LogoutDone", "logout", false, false, "logout", "logout_done", "close", false},
                      NoticeCase{"DeleteDone", "delete", false, false, "delete", "delete_done", "close", false},
                      NoticeCase{"ResetUnfinished", std::nullopt, true, false, "logout", "reset_retry", "retry", false},
                      NoticeCase{"DeletionPending", std::nullopt, false, true, "delete", "delete_pending", "delete",
                                 true}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
