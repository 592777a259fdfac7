// The older option panel on a player fixture with the overlay canvas: its popups (opening shows
// "OptionPanel", closing the last hides it, each is registered with the modal navigator and its
// cancel closes only it, the router's order of closing), the rarity and brightness-correction
// switches with their stored keys and sounds, the joystick-reset question (closing it changes
// nothing, confirming moves the stick), the older list's choices and drop alerts, the movement
// scheme's toast and the contact panel's buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hud/message_popup_ui.h"
#include "hud/notify_manager.h"
#include "input/floating_joy_stick.h"
#include "input/input_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_builder.h"
#include "player/body_test_world.h"
#include "settings/environment_set.h"
#include "settings/legacy_option_modal_navigator.h"
#include "settings/setting_ui.h"
#include "settings/settings.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using Sound = SoundEffectManager::UiSound;
using Nav = LegacyOptionModalNavigator;

// A plain helper and not a gtest fixture: each test creates one on its stack, so plain and
// parameterized tests can share it and the destructor closes what the test left open.
class OptionPanelWorld {
public:
    OptionPanelWorld() {
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        // SettingUI is added last, when the overlay canvas, the joystick and the two message
        // components already exist. The frame after the build lets the components start, and from
        // then on OptionPanel can be found under Canvas2.
        w.Build([this](test::BodyWorld& b) {
            canvas2 = b.scene.createObject("Canvas2");
            rt::ui::place(canvas2, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {}, {1280.0f, 720.0f});
            BuildFloatingJoyStick(*b.canvas);
            toasts = b.gameManager->addComponent<MessagePopupUI>();
            badges = b.gameManager->addComponent<NotifyManager>();
            ui = b.gameManager->addComponent<SettingUI>();
        });
        w.Frames(1);
    }
    // A popup left open would stay registered with the navigator's class-wide count.
    ~OptionPanelWorld() {
        // Each flag guards its own call, so only popups that are still open are closed and a
        // closed one is not toggled or asked to close twice.
        if (ui->smartDropRatingPopupOn) ui->CloseSmartDropRatingPanelFromNavigator();
        if (ui->contectPopupOn) ui->CloseContectPanelFromNavigator();
        if (ui->lightErrorForceFixedPopupOn) ui->CloseLightErrorForceFixedPanelFromNavigator();
        if (ui->resetJoystickPosPopupOn) ui->ResetFixedJoystickPosPopup(false);
    }
    // A copy would hold the same object pointers, and its destructor would close popups that the
    // original still uses.
    OptionPanelWorld(const OptionPanelWorld&) = delete;
    OptionPanelWorld& operator=(const OptionPanelWorld&) = delete;

    rt::GameObject* OptionPanel() const { return canvas2->find("OptionPanel"); }
    // There is no null check here, so the name must be one of the panel's own popups. Click checks
    // its path, since it takes longer ones written by hand.
    rt::GameObject* Popup(const char* name) const { return OptionPanel()->find(name); }
    bool Open(const char* name) const { return Popup(name)->activeSelf(); }
    int Played(Sound s) const { return w.sounds->Played(s); }
    // The path starts below OptionPanel. The button's listeners are invoked directly, without a
    // pointer or a hit test, so this checks the wiring of the button and not whether it can be
    // reached on screen. A missing path ends only this helper; the test itself goes on.
    void Click(const std::string& path) {
        rt::GameObject* go = OptionPanel()->find(path);
        ASSERT_NE(go, nullptr) << path;
        go->getComponent<rt::Button>()->onClick().invoke();
    }
    FloatingJoyStick* Stick() const { return rt::findComponent<FloatingJoyStick>(w.scene, "Canvas/NormalPanel/Player_Joystick_Left", true); }

    // The world is declared first and so destroyed last. The pointers below are plain references
    // into it and own nothing.
    test::BodyWorld w;
    rt::GameObject* canvas2 = nullptr;
    MessagePopupUI* toasts = nullptr;
    NotifyManager* badges = nullptr;
    SettingUI* ui = nullptr;
};

// ---------------------------------------------------------------- the popups

struct PopupCase {
    const char* name;
    const char* object;
    // Pointers to members let one test body drive all the popups: toggle opens the popup, and flag
    // is the public state that must follow it.
    void (SettingUI::*toggle)();
    bool SettingUI::*flag;
    Sound openSound;
};

class OptionPanelPopup : public ::testing::TestWithParam<PopupCase> {};

TEST_P(OptionPanelPopup, OpensOverTheOptionPanelRegisteredAndClosesWithItsCancel) {
    const PopupCase& c = GetParam();
    OptionPanelWorld o;
    ASSERT_FALSE(o.OptionPanel()->activeSelf()) << "closed after a start";
    // Counts are compared with a reading taken just before the step, so sounds played while the
    // world was built do not matter.
    const int openSounds = o.Played(c.openSound);
    (o.ui->*c.toggle)();
    EXPECT_TRUE(o.ui->*c.flag);
    EXPECT_TRUE(o.OptionPanel()->activeSelf()) << "the option panel is shown first";
    EXPECT_TRUE(o.Open(c.object));
    EXPECT_EQ(o.Played(c.openSound), openSounds + 1);
    Nav* nav = o.Popup(c.object)->getComponent<Nav>();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(Nav::AnyActive());

    // This is read only after the popup has opened, because the contact panel opens with the same
    // Button sound. A reading taken earlier would count the opening as well as the closing.
    const int buttons = o.Played(Sound::Button);
    nav->RequestClose();  // the navigator's cancel
    EXPECT_FALSE(o.ui->*c.flag);
    EXPECT_FALSE(o.Open(c.object));
    EXPECT_FALSE(o.OptionPanel()->activeSelf()) << "the last open popup hides the option panel";
    EXPECT_FALSE(Nav::AnyActive());
    EXPECT_EQ(o.Played(Sound::Button), buttons + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionPanelPopup,
    ::testing::Values(PopupCase{"Rarity", SettingUI::kSmartDropRatingPanelName, &SettingUI::ClickSmartDropRatingPanel,
                                &SettingUI::smartDropRatingPopupOn, Sound::PopupOn},
                      PopupCase{"Correction", SettingUI::kLightErrorForceFixedPanelName,
                                &SettingUI::LightErrorForceFixedPopup, &SettingUI::lightErrorForceFixedPopupOn,
                                Sound::PopupOn},
                      PopupCase{"Contact", SettingUI::kContectPanelName, &SettingUI::ClickContectButton,
                                &SettingUI::contectPopupOn, Sound::Button}),
    test_support::CaseName{});

// The three popups share one OptionPanel, which must stay visible while at least one of them is
// open. It goes from three open to two, one and none, and only the last step hides it.
TEST(OptionPanelPopups, TheRoutersThreeCancelsCloseRarityThenContactThenCorrection) {
    OptionPanelWorld o;
    o.ui->LightErrorForceFixedPopup();
    o.ui->ClickContectButton();
    o.ui->ClickSmartDropRatingPanel();
    // The router's order: the first open flag of rarity, contact, correction is toggled.
    const auto cancel = [&o] {
        // The toggles close a popup that is open. The else branches matter: with separate ifs, a
        // single cancel would close all three popups at once.
        if (o.ui->smartDropRatingPopupOn) o.ui->ClickSmartDropRatingPanel();
        else if (o.ui->contectPopupOn) o.ui->ClickContectButton();
        else if (o.ui->lightErrorForceFixedPopupOn) o.ui->LightErrorForceFixedPopup();
    };
    cancel();
    EXPECT_FALSE(o.Open(SettingUI::kSmartDropRatingPanelName));
    EXPECT_TRUE(o.Open(SettingUI::kContectPanelName));
    EXPECT_TRUE(o.OptionPanel()->activeSelf()) << "two are still open";
    cancel();
    EXPECT_FALSE(o.Open(SettingUI::kContectPanelName));
    EXPECT_TRUE(o.Open(SettingUI::kLightErrorForceFixedPanelName));
    cancel();
    EXPECT_FALSE(o.Open(SettingUI::kLightErrorForceFixedPanelName));
    EXPECT_FALSE(o.OptionPanel()->activeSelf());
}

// ---------------------------------------------------------------- the rarity and correction switches

struct RarityCase {
    const char* name;
    int index;
    const char* key;  // "" for none
};

class RaritySwitch : public ::testing::TestWithParam<RarityCase> {};

// A valid index is flipped twice. The first flip stores 0 with the down sound, since the default
// is 1, and the second stores 1 with the up sound. An index outside plays the error sound and
// leaves the four keys as they were.
TEST_P(RaritySwitch, FlipsItsKeyWithItsSoundOrRefusesAnIndexOutside) {
    const RarityCase& c = GetParam();
    OptionPanelWorld o;
    o.ui->ClickSmartDropRatingPanel();
    const int up = o.Played(Sound::SwitchUp);
    const int down = o.Played(Sound::SwitchDown);
    const int errors = o.Played(Sound::Error);
    o.ui->ChangeValueSmartDropRating(c.index);
    if (!*c.key) {
        EXPECT_EQ(o.Played(Sound::Error), errors + 1);
        // The fallback of 1 is the default state, so a key that was never written also reads as 1.
        // Only a stored 0 would show that the refused index had changed something.
        for (const char* k : {"SmartDropNormal", "SmartDropRare", "SmartDropUnique", "SmartDropLegend"})
            EXPECT_EQ(rt::SecurePrefs::getInt(k, 1), 1) << k;
        EXPECT_EQ(o.Played(Sound::SwitchDown), down);
        return;
    }
    // The fallback is the opposite of the expected value, so a key that was never stored fails the
    // check. The second read does the same with fallback 0 and expected 1.
    EXPECT_EQ(rt::SecurePrefs::getInt(c.key, 1), 0) << "taken by default, now off";
    EXPECT_EQ(o.Played(Sound::SwitchDown), down + 1);
    o.ui->ChangeValueSmartDropRating(c.index);
    EXPECT_EQ(rt::SecurePrefs::getInt(c.key, 0), 1);
    EXPECT_EQ(o.Played(Sound::SwitchUp), up + 1);
}

// The indices 0 to 3 each have a key of their own; -1 and 4 are the nearest values on either side.
INSTANTIATE_TEST_SUITE_P(Table, RaritySwitch,
                         ::testing::Values(RarityCase{"Normal", 0, "SmartDropNormal"},
                                           RarityCase{"Rare", 1, "SmartDropRare"},
                                           RarityCase{"Unique", 2, "SmartDropUnique"},
                                           RarityCase{"Legend", 3, "SmartDropLegend"},
                                           RarityCase{"BelowRange", -1, ""}, RarityCase{"AboveRange", 4, ""}),
                         test_support::CaseName{});

TEST(OptionPanelSwitches, TheRareSwitchOfThePopupTurnsRarePickUpOffAndItsArtFollows) {
    OptionPanelWorld o;
    o.ui->ClickSmartDropRatingPanel();
    rt::Image* art = o.Popup(SettingUI::kSmartDropRatingPanelName)->findDeep("RareBt")->getComponent<rt::Image>();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->sprite().path, o.ui->toggleOnImg.path);
    // The click goes through the button in the popup, so this covers the link from the button to
    // its rarity as well. The same Image component keeps its place and only its sprite changes,
    // which is why art can be read again afterwards.
    o.Click("SmartDropRatingPanel/Popup/Row1/RareBt");
    EXPECT_EQ(EnvironmentSet::smartDropRare(), 0);
    EXPECT_EQ(art->sprite().path, o.ui->toggleOffImg.path);
}

TEST(OptionPanelSwitches, TheCorrectionSwitchStoresItsKeyAndTheRunningCopy) {
    OptionPanelWorld o;
    // The running copy is a static that outlives a single test, so it is set to a known value
    // before the first flip.
    EnvironmentSet::lightErrerForceFixed = false;
    o.ui->LightErrorForceFixedPopup();
    o.Click("LightErrerForceFixedPanel/Popup/FixBt");
    EXPECT_TRUE(EnvironmentSet::lightErrerForceFixed);
    EXPECT_TRUE(rt::SecurePrefs::getBool("LightErrerForceFixed", false)) << "stored as the on/off it is";
    o.ui->ChangeValueLightErrorForceFixed();
    EXPECT_FALSE(EnvironmentSet::lightErrerForceFixed);
    // The fallback is true here and false above, each time the opposite of the stored value, so
    // both reads prove that the key was really written.
    EXPECT_FALSE(rt::SecurePrefs::getBool("LightErrerForceFixed", true));
}

// ---------------------------------------------------------------- the joystick-reset question

TEST(JoystickResetQuestion, ClosingItWithoutConfirmingChangesNothing) {
    OptionPanelWorld o;
    EnvironmentSet::setFixedJoystick(2);
    // Choosing the fixed joystick does not switch the mode yet; it only opens the question. The
    // mode stays 2 until the OK button is pressed, which is what cancelling relies on.
    o.ui->ChangeValueFixedJoystick();
    ASSERT_TRUE(o.ui->resetJoystickPosPopupOn);
    EXPECT_TRUE(o.Open(SettingUI::kResetJoystickPosPopupName));
    EXPECT_TRUE(Nav::AnyActive()) << "the question is registered too";
    o.Click("ResetJoystickPosPopup/Popup/CancelBt");
    EXPECT_FALSE(o.ui->resetJoystickPosPopupOn);
    EXPECT_FALSE(o.Open(SettingUI::kResetJoystickPosPopupName));
    EXPECT_EQ(EnvironmentSet::fixedJoystick(), 2) << "the floating joystick stays";
    EXPECT_FALSE(o.OptionPanel()->activeSelf());
}

TEST(JoystickResetQuestion, ConfirmingSelectsTheFixedStickAtItsDefaultPlace) {
    OptionPanelWorld o;
    EnvironmentSet::setFixedJoystick(0);
    FloatingJoyStick* stick = o.Stick();
    ASSERT_NE(stick, nullptr);
    // The stick is moved to a place of the test's choosing, so that finding it at the platform
    // default later is the work of the confirmation.
    stick->joyPosition = {600.0f, 500.0f};
    const int errors = o.Played(Sound::Error);
    // OK is refused while no question is open: the error sound plays and the mode stays 0. Without
    // that guard a stray call could move the stick unasked.
    o.ui->ResetFixedJoystickPosOkButton();
    EXPECT_EQ(o.Played(Sound::Error), errors + 1) << "no open question: the error sound";
    EXPECT_EQ(EnvironmentSet::fixedJoystick(), 0);

    o.ui->ResetFixedJoystickPosPopup(true);
    o.Click("ResetJoystickPosPopup/Popup/OkBt");
    EXPECT_EQ(EnvironmentSet::fixedJoystick(), 1);
    // The mode lives in two places, the stored setting and the stick's own field. Confirming must
    // update both, or the running stick would go on in its old mode.
    EXPECT_EQ(stick->fixedJoystick, 1);
    EXPECT_EQ(stick->joyPosition, FloatingJoyStick::GetPlatformDefaultPos());
    EXPECT_FALSE(o.ui->resetJoystickPosPopupOn);
    EXPECT_FALSE(Nav::AnyActive());
}

// ---------------------------------------------------------------- the older list

TEST(OlderOptionList, ChoosingTheSemiFixedJoystickAgainOnlyPlaysTheButtonSound) {
    OptionPanelWorld o;
    EnvironmentSet::setFixedJoystick(0);
    const int buttons = o.Played(Sound::Button);
    const int up = o.Played(Sound::SwitchUp);
    o.ui->ChangeValueHalfFixedJoystick();
    EXPECT_EQ(o.Played(Sound::Button), buttons + 1);
    EXPECT_EQ(o.Played(Sound::SwitchUp), up);
    EXPECT_EQ(EnvironmentSet::fixedJoystick(), 0);
    o.ui->ChangeValueFloatingJoystick();
    EXPECT_EQ(EnvironmentSet::fixedJoystick(), 2);
    EXPECT_EQ(o.Played(Sound::SwitchUp), up + 1);
}

struct AlertCase {
    const char* name;
    void (SettingUI::*flip)();
    // A plain function pointer is enough, since the lambdas in the table capture nothing. Each one
    // sets the drop alert mask that is in force just before the flip.
    void (*othersOff)();
    bool empties;
};

class DropAlertOff : public ::testing::TestWithParam<AlertCase> {};

TEST_P(DropAlertOff, EmptiesTheNewItemBadgesOnlyWhenAllThreeAreOff) {
    const AlertCase& c = GetParam();
    OptionPanelWorld o;
    // Both masks start with all three bits set, then othersOff replaces the drop mask alone. With
    // mask 4 the unique flip clears the last bit and the list is emptied. With mask 3 the
    // equipment flip still leaves a bit, so the items 3 and 5 stay. The skill cases flip a badge
    // alert, and the outcome still depends on the drop mask, 0 or 1.
    Settings::SetDropAlertMask(7);
    Settings::SetBadgeAlertMask(7);
    c.othersOff();
    o.badges->newItemList = {3, 5};
    (o.ui->*c.flip)();
    EXPECT_EQ(o.badges->newItemList.empty(), c.empties);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DropAlertOff,
    ::testing::Values(AlertCase{"UniqueWithTheOtherTwoOff", &SettingUI::ChangeValueItemUniqueNotify,
                                [] { Settings::SetDropAlertMask(4); }, true},
                      AlertCase{"EquipmentWithAnotherStillOn", &SettingUI::ChangeValueItemEquipmentNotify,
                                [] { Settings::SetDropAlertMask(3); }, false},
                      AlertCase{"SkillBadgeWithTheThreeAlertsOff", &SettingUI::ChangeValueSkillNotify,
                                [] { Settings::SetDropAlertMask(0); }, true},
                      AlertCase{"SkillBadgeWithAnAlertOn", &SettingUI::ChangeValueSkillNotify,
                                [] { Settings::SetDropAlertMask(1); }, false}),
    test_support::CaseName{});

// ---------------------------------------------------------------- movement keys, contact

TEST(MovementScheme, EveryChoiceShowsANoticeNamingTheScheme) {
    OptionPanelWorld o;
    o.ui->OnMovementSchemeChanged(1);
    EXPECT_TRUE(o.toasts->shownMessages.empty()) << "no input manager: nothing";
    InputManager* inputs = o.w.gameManager->addComponent<InputManager>();
    o.w.Frames(1);
    // The second round chooses WASD while it is already active. The list of messages must still
    // grow from 1 to 2, so a notice is shown for every choice and not just for a change.
    for (int i = 0; i < 2; ++i) {
        o.ui->OnMovementSchemeChanged(1);
        ASSERT_EQ(o.toasts->shownMessages.size(), static_cast<std::size_t>(i + 1)) << "also when it stays WASD";
        const MessagePopupUI::ShownMessage& m = o.toasts->shownMessages.back();
        EXPECT_NE(m.text.find("WASD"), std::string::npos) << m.text;
        // The scheme's name is filled into a localized text, and a placeholder left in it would
        // mean that the filling did not happen.
        EXPECT_EQ(m.text.find("{0}"), std::string::npos);
        EXPECT_EQ(m.type, 1) << "a notice, not an error";
    }
    EXPECT_EQ(inputs->GetCurrentScheme(), InputManager::MovementScheme::WASD);
    o.ui->OnMovementSchemeChanged(0);
    EXPECT_EQ(inputs->GetCurrentScheme(), InputManager::MovementScheme::Arrows);
}

TEST(ContactPanel, QuitAsksForAnOrderlyExitAndAnEmptyInviteAddressOpensNothing) {
    OptionPanelWorld o;
    std::vector<std::string> opened;
    // The handler is global and refers to the local vector, so it has to be replaced before the
    // test returns; otherwise a later call would write into a vector that no longer exists.
    rt::Application::setOpenUrlHandler([&opened](const std::string& url) { opened.push_back(url); });
    o.ui->ClickContectButton();
    o.Click("ContectPanel/Popup/CommunityBt");
    EXPECT_TRUE(opened.empty());
    // With no address set, the button opens nothing and only records that it has warned. The same
    // button works as soon as an address is set, without the panel being opened again.
    EXPECT_TRUE(o.ui->inviteUrlWarningLogged);
    o.ui->inviteUrl = "https://chat.invalid/invite";
    o.Click("ContectPanel/Popup/CommunityBt");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://chat.invalid/invite"}));
    rt::Application::setOpenUrlHandler({});

    // The quit request is global too. It is cleared first so that an earlier request cannot
    // satisfy the check, and again at the end so that this one does not reach later tests.
    rt::Application::clearQuitRequest();
    o.Click("ContectPanel/Popup/ExitGameBt");
    EXPECT_TRUE(rt::Application::quitRequested());
    rt::Application::clearQuitRequest();
}

}  // namespace
}  // namespace game
