// The start panel's keyboard cursor: the order of its buttons, wrapping, clamping when the list
// shrinks, confirm (only on an interactable button), the account dialog that stops it, and the
// highlight frame that a phone does not draw.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hud/start_panel_world.h"
#include "input/nav_input.h"
#include "input/start_panel_navigation.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/ui/ui.h"
#include "save/account_actions_ui.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::StartWorld;

// Adds key presses and readable state to the start panel scene, so a case can be a start state, a
// list of acts and the names it expects. The URL handler and the mobile flag belong to
// rt::Application rather than to the scene, so the destructor puts both back for the next test.
class CursorWorld : public StartWorld {
public:
    CursorWorld() {
        // The handler holds a pointer to this world, so it must be replaced before the world is
        // gone.
        rt::Application::setOpenUrlHandler([this](const std::string& url) { urls.push_back(url); });
        Frames(1);
    }
    ~CursorWorld() {
        rt::Application::setOpenUrlHandler({});
        rt::Application::setMobile(false);
    }

    StartPanelNavigation& Cursor() const {
        return *scene.findIncludingInactive("GameManager")->getComponent<StartPanelNavigation>();
    }
    std::string Chosen() const {
        const auto& list = Cursor().ActiveButtons();
        // An empty list has no entry for the index, so this check must come before the lookup.
        if (list.empty()) return "(none)";
        return list[static_cast<std::size_t>(Cursor().CursorIndex())]->gameObject().name();
    }
    // The button the highlight frame is drawn on, or "(hidden)".
    std::string Frame() const {
        // The frame hangs under the chosen button, so its parent's name tells which one that is. A
        // missing frame and one switched off by itself or by a parent both read as hidden.
        const rt::GameObject* frame = scene.findIncludingInactive("Canvas2")->findDeep(StartPanelNavigation::kCursorName);
        if (!frame || !frame->activeInHierarchy()) return "(hidden)";
        return frame->parent()->name();
    }
    // One frame with the key down and one with it up, so two equal acts in a row are two presses
    // and not one held key.
    void Press(rt::Key key) {
        KeyDown(key);
        Frames(1);
        KeyUp(key);
        Frames(1);
    }

    std::vector<std::string> urls;
};

using Act = std::function<void(CursorWorld&)>;
Act Key(rt::Key k) {
    return [k](CursorWorld& w) { w.Press(k); };
}
const Act kDown = Key(rt::Key::DownArrow);
const Act kUp = Key(rt::Key::UpArrow);
const Act kRight = Key(rt::Key::RightArrow);
// The attack key is looked up when the act runs, not when this constant is initialised.
const Act kConfirm = [](CursorWorld& w) { w.Press(static_cast<rt::Key>(NavInput::GetAttackKey())); };
// The extra frame lets the cursor meet the shorter list before the next act. The name is kept as a
// pointer, so it has to outlive the act, as a literal does.
Act Hide(const char* name) {
    return [name](CursorWorld& w) {
        w.Widget(name)->setActive(false);
        w.Frames(1);
    };
}
// The three start states that show buttons.
const Act kTouchToStart = [](CursorWorld& w) { w.Cloud().CompleteCloudStartupWithLocalData(); };
const Act kSignInChoice = [](CursorWorld& w) { w.Panel().SignFailedResetStartButtons(); };
const Act kBlocked = [](CursorWorld& w) { w.Panel().SetSaveRecoveryBlocked("test", "recovery_blocked"); };

struct PanelNavigationCursorCase {
    const char* name;
    Act state;
    std::vector<Act> acts;
    const char* chosen;
    const char* frame;
    std::vector<std::string> calls;  // what the clicked buttons asked of the cloud side
};

// The sign-in order is Guest, Login, Social, Privacy; when blocked, the retry takes Guest's place.
// In the clamping case the index goes 3, 2, 1 as Privacy and then Social vanish. In
// "ConfirmClicksTheChosenButton" one Down reaches Login at index 1, the click asks for
// SignInNimbusButton, and with only Privacy left the index drops to 0, which is why Privacy is the
// expected name.
const std::vector<PanelNavigationCursorCase> kCursorCases = {
    {"SignInChoiceStartsOnTheGuestButton", kSignInChoice, {}, "GuestBt", "GuestBt", {}},
    {"DownWalksTheFixedOrder", kSignInChoice, {kDown, kDown, kDown}, "PrivacyBt", "PrivacyBt", {}},
    {"UpFromTheFirstWrapsToTheLast", kSignInChoice, {kUp}, "PrivacyBt", "PrivacyBt", {}},
    {"DownFromTheLastWrapsToTheFirst", kSignInChoice, {kUp, kDown}, "GuestBt", "GuestBt", {}},
    {"WithOnlyTheAccountButtonsDownFromSocialWrapsToLogin",
     kSignInChoice,
     {Hide("GuestBt"), Hide("PrivacyBt"), kDown, kDown},
     "LoginBt",
     "LoginBt",
     {}},
    {"HorizontalStepDoesNothing", kSignInChoice, {kRight}, "GuestBt", "GuestBt", {}},
    {"TheRetryButtonIsFirstWhenShown", kBlocked, {}, "RecoveryRetryBt", "RecoveryRetryBt", {}},
    {"BlockedCyclesRetryLoginSocialPrivacy", kBlocked, {kDown, kDown, kDown, kDown}, "RecoveryRetryBt",
     "RecoveryRetryBt", {}},
    {"AnIndexPastAShorterListIsClampedToItsLastEntry",
     kSignInChoice,
     {kDown, kDown, kDown, Hide("PrivacyBt"), Hide("SocialBt")},
     "LoginBt",
     "LoginBt",
     {}},
    {"ConfirmClicksTheChosenButton", kSignInChoice, {kDown, kConfirm}, "PrivacyBt", "PrivacyBt",
     {"SignInNimbusButton"}},
    {"ConfirmOnTheRetryCallsOnlyTheRetry", kBlocked, {kConfirm}, "RecoveryRetryBt", "RecoveryRetryBt",
     {"RetryCloudLoadRecovery"}},
    {"ConfirmOnAButtonThatIsNotInteractableDoesNothing",
     kSignInChoice,
     {[](CursorWorld& w) { w.Widget("GuestBt")->getComponent<rt::Button>()->setInteractable(false); }, kConfirm},
     "GuestBt",
     "GuestBt",
     {}},
    {"TheAccountDialogStopsDirectionsAndConfirm",
     kSignInChoice,
     {[](CursorWorld& w) { w.scene.createObject("AccountDialog")->addComponent<AccountActionsUI>(); }, kDown, kConfirm},
     "GuestBt",
     "(hidden)",
     {}},
    {"OnAPhoneThereIsNoFrameButConfirmStillClicks",
     kSignInChoice,
     {[](CursorWorld&) { rt::Application::setMobile(true); }, kDown, kDown, kConfirm},
     "PrivacyBt",
     "(hidden)",
     {"SignInPlayGamesButton"}},
    {"PlayStartedHidesTheFrame", kTouchToStart,
     {[](CursorWorld& w) { w.Panel().EndFirstSceneLoadOkAndClosePanel(); }, kDown}, "PrivacyBt", "(hidden)", {}},
};

class StartCursor : public ::testing::TestWithParam<PanelNavigationCursorCase> {};

TEST_P(StartCursor, ChoosesAndClicksByTheRules) {
    const PanelNavigationCursorCase& c = GetParam();
    CursorWorld w;
    c.state(w);
    w.Frames(1);
    for (const Act& act : c.acts) act(w);
    // After a click the sign-in has hidden its buttons: the list holds what is left.
    EXPECT_EQ(w.Chosen(), c.chosen);
    EXPECT_EQ(w.Frame(), c.frame);
    // Comparing the whole list also catches a click that is handled twice or reaches a second
    // button.
    EXPECT_EQ(w.Cloud().calls, c.calls);
    // Several cases end on the privacy button after a confirm; a press that acted again on the new
    // list would open its page and show up here.
    EXPECT_TRUE(w.urls.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartCursor, ::testing::ValuesIn(kCursorCases), test_support::CaseName());

TEST(StartCursorPrivacy, ConfirmOnThePrivacyButtonOpensTheSetting) {
    CursorWorld w;
    kTouchToStart(w);
    w.Frames(1);
    ASSERT_EQ(w.Chosen(), "PrivacyBt");  // the only button of Touch to start
    kConfirm(w);
    EXPECT_EQ(w.urls, (std::vector<std::string>{rt::Settings::privacyPolicyUrl()}));
}

}  // namespace
}  // namespace game
