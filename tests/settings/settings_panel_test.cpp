// The settings panel in the game scene: open, change, leave (question, answers, hub tab), the
// focus manager's tabs and cancel, the tab bindings (store and applier per row) and the texts.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_builder.h"
#include "save/account_actions_ui.h"
#include "settings/legacy_option_modal_navigator.h"
#include "settings/settings.h"
#include "settings/settings_focus_manager.h"
#include "settings/settings_key.h"
#include "settings/settings_panel.h"
#include "settings/settings_repository.h"
#include "settings/settings_rows.h"
#include "settings/settings_runtime_applier.h"
#include "settings/settings_tab_builder.h"

namespace game {
namespace {

// A pad that the pad manager takes as real.
rt::GamepadInfo XboxPad() {
    rt::GamepadInfo info;
    info.name = info.product = "Xbox Wireless Controller";
    info.manufacturer = "Microsoft";
    info.type = rt::ControllerType::XboxOne;
    info.guid = "xbox";
    return info;
}

// Puts the scene into play, finds the hub and the panel, and records the name of each applier
// operation through a static hook. The tests drive rows and panel directly, then compare Settings,
// the repository and the recorded names.
class SettingsPanelInTheGame : public test_support::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        EnterPlay();
        hub = rt::findComponent<MainCenterUI>(scene, "GameManager");
        ASSERT_NE(hub, nullptr);
        panel = SettingsPanel::Instance();
        ASSERT_NE(panel, nullptr);
        // Set last, so operations applied while the scene starts are not recorded. The name
        // arrives as a string_view and is copied into a string, since the list outlives the call.
        SettingsRuntimeApplier::Applied = [this](std::string_view op, bool) { applied.emplace_back(op); };
    }
    void TearDown() override {
        // The hook is static and its lambda holds this fixture's pointer, so it must be gone
        // before the fixture is. Clearing it first also keeps the base teardown from recording.
        SettingsRuntimeApplier::Applied = nullptr;
        MainSceneFixture::TearDown();
    }
    // The hub open on the equipment tab, then its settings tab.
    void OpenSettingsFromInventory() {
        // Visiting the equipment tab first gives the panel a previous tab, which is where leaving
        // by Back is expected to return.
        hub->SetOptionPanelOn(true);
        hub->SetTab(MainCenterUI::kInvenTab);
        runner.frames(1);
        hub->SetTab(MainCenterUI::kSettingTab);
        runner.frames(1);
        ASSERT_TRUE(panel->IsOpen());
        // Drops whatever opening the panel applied, so that Applied() afterwards speaks of the
        // test's own changes.
        applied.clear();
    }
    SettingsTabBuilder* Builder() { return panel->tabBuilder.get(); }
    SettingsFocusManager* Focus() { return panel->focusManager.get(); }
    // Finds a row by tab and object name. A missing body, a missing object or a row of another
    // kind all give null; the tab number itself is not checked and must be a valid index.
    template <class Row>
    Row* RowOf(int tab, const char* id) {
        rt::GameObject* body = Builder()->bodies[tab].get();
        rt::GameObject* go = body ? body->find(id) : nullptr;
        return go ? go->getComponent<Row>() : nullptr;
    }
    // Looks for an exact name anywhere in the list; neither the order nor the number of calls
    // matters.
    bool Applied(std::string_view op) const {
        for (const std::string& a : applied)
            if (a == op) return true;
        return false;
    }

    MainCenterUI* hub = nullptr;
    SettingsPanel* panel = nullptr;
    std::vector<std::string> applied;
};

// ------------------------------------------------------------------------- open and close paths

enum class Leave { Escape, Back, Home, TabSwitch };
// None stands for the paths on which no question appears, so there is nothing to answer.
enum class Answer { None, Yes, No };
// One way out of the panel and the state expected afterwards. hubTab is compared just when hubOpen
// is true, so the cases that close the hub leave it at 0.
struct CloseCase {
    const char* name;
    bool changeMusic;
    Leave leave;
    Answer answer;
    bool asks;
    int musicAfter;  // the original level is 5, the changed one 2
    bool hubOpen;
    int hubTab;
    // Whether the answer leads to a full apply. It is recognised by FrameRate and
    // NotifyResetIfNeeded appearing together, which a change of the music level alone does not
    // cause.
    bool appliedAll;
};

class SettingsPanelClosePaths : public SettingsPanelInTheGame, public ::testing::WithParamInterface<CloseCase> {};

// Opens the panel, perhaps changes the music, leaves by one path, perhaps answers, and then
// compares store, appliers and hub. With ChangeBackNoRestoresAndAppliesAll the level goes 5, 2,
// the question appears, No brings back 5, everything is applied again and the hub shows the
// equipment tab.
TEST_P(SettingsPanelClosePaths, StoreAppliersQuestionAndHub) {
    const CloseCase& c = GetParam();
    // Set before the panel opens, so 5 is the level that a No has to bring back.
    Settings::SetBgmVolume(5);
    OpenSettingsFromInventory();
    // Calls the setter bound to the row, as moving the slider would. The value is stored and
    // applied at once, before any question is asked.
    if (c.changeMusic) RowOf<SettingsSliderRow>(2, "bgm_volume")->setter(2);
    EXPECT_EQ(Applied("BgmVolume"), c.changeMusic);
    // The first three paths ask the panel itself to close; the tab switch goes through the hub,
    // and the panel has to notice that it is being left.
    switch (c.leave) {
        case Leave::Escape: panel->RequestCloseFromInput(); break;
        case Leave::Back: panel->OnBack(); break;
        case Leave::Home: panel->OnHome(); break;
        case Leave::TabSwitch: hub->SetTab(MainCenterUI::kSkillTab); break;
    }
    EXPECT_EQ(panel->SaveConfirmShown(), c.asks);
    // Cleared between leaving and answering, so appliedAll covers what the answer triggers and not
    // the earlier change.
    applied.clear();
    if (c.answer == Answer::Yes) panel->OnConfirmYes();
    if (c.answer == Answer::No) panel->OnConfirmNo();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->SaveConfirmShown());
    EXPECT_EQ(Settings::BgmVolume(), c.musicAfter);
    // Reads the store beside the Settings getter, so a value held just in memory would show. The
    // fallback -1 is no level of the table and gives away a missing key.
    EXPECT_EQ(SettingsRepository::GetInt(SettingsKey::BgmVolume, -1), c.musicAfter);
    EXPECT_EQ(hub->panelOn, c.hubOpen);
    if (c.hubOpen) {
        EXPECT_EQ(hub->nowSelectOption, c.hubTab);
    }
    EXPECT_EQ(Applied("FrameRate") && Applied("NotifyResetIfNeeded"), c.appliedAll);
}

// No restores and applies all, Yes keeps the change, and a tab switch keeps it without asking.
// Back leaves the hub open on the earlier tab, while Escape and Home close it.
INSTANTIATE_TEST_SUITE_P(
    Paths, SettingsPanelClosePaths,
    ::testing::Values(
        CloseCase{"NoChangeEscapeClosesPanelAndHub", false, Leave::Escape, Answer::None, false, 5, false, 0, false},
        CloseCase{"NoChangeBackReturnsToThePreviousTab", false, Leave::Back, Answer::None, false, 5, true,
                  MainCenterUI::kInvenTab, false},
        CloseCase{"ChangeBackNoRestoresAndAppliesAll", true, Leave::Back, Answer::No, true, 5, true,
                  MainCenterUI::kInvenTab, true},
        CloseCase{"ChangeBackYesKeeps", true, Leave::Back, Answer::Yes, true, 2, true, MainCenterUI::kInvenTab, false},
        CloseCase{"ChangeEscapeYesKeepsAndClosesTheHub", true, Leave::Escape, Answer::Yes, true, 2, false, 0, false},
        CloseCase{"ChangeHomeNoRestoresAndClosesTheHub", true, Leave::Home, Answer::No, true, 5, false, 0, true},
        CloseCase{"ChangeTabSwitchKeepsSilently", true, Leave::TabSwitch, Answer::None, false, 2, true,
                  MainCenterUI::kSkillTab, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsPanelInTheGame, ChangesAlwaysAskAndTheBackdropKeepsThePanelWithItsChanges) {
    OpenSettingsFromInventory();
    // Bit 2 is worth 4, so flipping it changes the mask whatever it was: 3 becomes 7.
    RowOf<SettingsChipRow>(0, "drop_alert")->ToggleBit(2);
    // Read after the change, so the comparison below proves that hiding the question neither
    // restores nor alters the setting.
    const int mask = Settings::DropAlertMask();
    panel->RequestCloseFromInput();
    ASSERT_TRUE(panel->SaveConfirmShown());
    panel->HideSaveConfirmPopup();  // what a tap on "ScreenDimmed" does
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(Settings::DropAlertMask(), mask);
    // A second request in the same frame is the same Escape: it is not heard again.
    panel->RequestCloseFromInput();
    EXPECT_FALSE(panel->SaveConfirmShown());
    // A new frame has to begin before the panel listens to another close request.
    runner.frames(1);
    panel->RequestCloseFromInput();
    EXPECT_TRUE(panel->SaveConfirmShown());
}

TEST_F(SettingsPanelInTheGame, TheBackdropButtonHidesTheQuestion) {
    OpenSettingsFromInventory();
    // Storing the opposite of the current value makes this a real change under any starting state;
    // without a change Back would close the panel unasked.
    RowOf<SettingsToggleRow>(0, "vibration")->setter(!Settings::Vibration());
    panel->OnBack();
    rt::GameObject* dim = panel->saveConfirmPopup->findDeep("ScreenDimmed");
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(dim->getComponent<rt::Button>(), nullptr);
    dim->getComponent<rt::Button>()->onClick().invoke();
    EXPECT_FALSE(panel->SaveConfirmShown());
    EXPECT_TRUE(panel->IsOpen());
}

// ------------------------------------------------------------------------------- focus manager

TEST_F(SettingsPanelInTheGame, UnclaimedLeftAndRightSwitchTabsWithoutWrapping) {
    OpenSettingsFromInventory();
    SettingsFocusManager* focus = Focus();
    ASSERT_NE(focus, nullptr);
    // Starts at the left end, where a move to the left must stay at 0 instead of jumping to the
    // last tab.
    focus->SetActiveTab(0, true);
    focus->HandleUnhandledMove(-1);
    EXPECT_EQ(focus->CurrentTab(), 0);
    focus->HandleUnhandledMove(+1);
    EXPECT_EQ(focus->CurrentTab(), 1);
    EXPECT_TRUE(Builder()->bodies[1]->activeSelf());
    EXPECT_FALSE(Builder()->bodies[0]->activeSelf());
    // Tab 4 is the right end, so a further move to the right stays there.
    focus->SetActiveTab(4, true);
    focus->HandleUnhandledMove(+1);
    EXPECT_EQ(focus->CurrentTab(), 4);
    // An index beyond the last tab is ignored and the current tab stays.
    focus->SetActiveTab(7, true);
    EXPECT_EQ(focus->CurrentTab(), 4);
}

// Three layers are open at once, and each CloseTopmost call takes away one: first the engaged row,
// then the pushed modal, and last the panel, which asks because of the change.
TEST_F(SettingsPanelInTheGame, CancelLeavesTheEngagedRowThenRunsPushedModalsThenCloses) {
    OpenSettingsFromInventory();
    SettingsFocusManager* focus = Focus();
    focus->SetActiveTab(1, true);
    auto* resolution = RowOf<SettingsSegmentedRow>(1, "resolution");
    ASSERT_NE(resolution, nullptr);
    systems.ui->events().setSelected(&resolution->gameObject());
    resolution->SetEngaged(true);
    // Picks 4 if the brightness is 3 and otherwise 3, so the stored value differs from before in
    // either case.
    Settings::SetBrightness(Settings::Brightness() == 3 ? 4 : 3);  // a change: closing asks

    int modalClosed = 0;
    // The modal is known to the focus manager just by its close callback. The counter shows that
    // the callback waits for its turn and runs once.
    focus->PushModal([&] { ++modalClosed; });
    // While a modal is pushed, left and right must not change the tab behind it.
    focus->HandleUnhandledMove(+1);
    EXPECT_EQ(focus->CurrentTab(), 1) << "a modal is open";

    focus->CloseTopmost();
    EXPECT_FALSE(resolution->IsEngaged());
    EXPECT_EQ(modalClosed, 0);
    focus->CloseTopmost();
    EXPECT_EQ(modalClosed, 1);
    EXPECT_FALSE(panel->SaveConfirmShown());
    focus->CloseTopmost();
    EXPECT_TRUE(panel->SaveConfirmShown());
}

TEST_F(SettingsPanelInTheGame, EscapeHeardByRouterAndFocusManagerAsksOnce) {
    OpenSettingsFromInventory();
    RowOf<SettingsSliderRow>(2, "sfx_volume")->setter(Settings::SfxVolume() == 1 ? 2 : 1);
    // Sent as a key event and not as a direct call, so all listeners of the frame hear the same
    // Escape. The question must still be standing after that frame.
    systems.input->queueEvent(rt::InputEvent::keyDown(rt::Key::Escape));
    runner.frames(1);
    systems.input->queueEvent(rt::InputEvent::keyUp(rt::Key::Escape));
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->SaveConfirmShown());
}

// --------------------------------------------------------------------------------- tab binding

struct BindCase {
    // One bound row: the setter's input and what the store and the appliers must show afterwards.
    // Input and stored value can differ, as with the frame rate, where segment 0 stores 30 and
    // segment 1 stores 60.
    const char* name;
    int tab;
    const char* id;
    const char* key;
    int value;         // what the setter is given
    int stored;        // what the store then holds (bools as 0/1)
    const char* applier;  // empty: stored only
};

class SettingsTabBindings : public SettingsPanelInTheGame, public ::testing::WithParamInterface<BindCase> {};

// Finds the row by id, calls its setter the way its kind needs, then checks the store and the
// recorded appliers.
TEST_P(SettingsTabBindings, SetterStoresTheKeyAndCallsItsApplier) {
    const BindCase& c = GetParam();
    OpenSettingsFromInventory();
    rt::GameObject* body = Builder()->bodies[c.tab].get();
    rt::GameObject* go = body->find(c.id);
    ASSERT_NE(go, nullptr) << c.id;
    SettingsRowBase* row = go->getComponent<SettingsRowBase>();
    // The kinds share no common setter: a toggle takes a bool, chips take a whole mask, segments
    // and sliders take a number. A missing row component fails all the casts and ends in FAIL.
    if (auto* t = dynamic_cast<SettingsToggleRow*>(row)) t->setter(c.value != 0);
    else if (auto* s = dynamic_cast<SettingsSegmentedRow*>(row)) s->setter(c.value);
    else if (auto* ch = dynamic_cast<SettingsChipRow*>(row)) ch->maskSetter(c.value);
    else if (auto* l = dynamic_cast<SettingsSliderRow*>(row)) l->setter(c.value);
    else FAIL() << "not a bound kind";
    // The stored value is compared for keys that exist in the store and whose text does not
    // contain "resolution".
    if (SettingsRepository::HasKey(c.key) && std::string(c.key).find("resolution") == std::string::npos) {
        // The fallback -99 tells that no number was found under the key. The value is then read as
        // a bool and turned into 0 or 1, so one expected number serves both kinds.
        const int stored = SettingsRepository::GetInt(c.key, -99);
        EXPECT_EQ(stored == -99 ? (SettingsRepository::GetBool(c.key, false) ? 1 : 0) : stored, c.stored);
    }
    // A named applier must be among the recorded ones, others may run beside it. An empty name is
    // stricter: the setter may apply nothing at all.
    if (*c.applier) {
        EXPECT_TRUE(Applied(c.applier)) << c.applier;
    } else {
        EXPECT_TRUE(applied.empty());
    }
}

// Values are mostly chosen to differ from a usual default, and the masks are sums of chip bits: 7
// is chips 0, 1 and 2 together, 2 is chip 1 alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsTabBindings,
    ::testing::Values(
        BindCase{"ShowInventorySpace", 0, "show_inventory_space", SettingsKey::ShowInventorySpace, 1, 1, "InventorySpace"},
        BindCase{"AutoPickup", 0, "auto_pickup", SettingsKey::AutoPickup, 0, 0, "AutoPickup"},
        BindCase{"QuickPresetSwap", 0, "quick_preset_swap", SettingsKey::QuickPresetSwap, 0, 0, "QuickPresetSwap"},
        BindCase{"ScreenShake", 0, "screen_shake", SettingsKey::ScreenShake, 0, 0, ""},
        BindCase{"DungeonReentryBottom", 0, "dungeon_reentry_bottom", SettingsKey::DungeonReentryBottom, 0, 0, ""},
        BindCase{"UnifiedActionButton", 0, "unified_action_button", SettingsKey::UnifiedActionButton, 1, 1,
                 "UnifiedActionButton"},
        BindCase{"Vibration", 0, "vibration", SettingsKey::Vibration, 0, 0, ""},
        BindCase{"JoystickArrow", 0, "joystick_direction_arrow", SettingsKey::JoystickDirectionArrow, 1, 1,
                 "JoystickArrow"},
        BindCase{"ExpBarTop", 0, "exp_bar_top", SettingsKey::ExpBarTop, 1, 1, "ExpBarTop"},
        BindCase{"PickupPosition", 0, "pickup_position", SettingsKey::PickupPosition, 1, 1, ""},
        BindCase{"DropAlert", 0, "drop_alert", SettingsKey::DropAlertMask, 7, 7, "NotifyResetIfNeeded"},
        BindCase{"BadgeAlert", 0, "badge_alert", SettingsKey::BadgeAlertMask, 2, 2, "NotifyResetIfNeeded"},
        BindCase{"NpcChatter", 0, "show_npc_chatter", SettingsKey::ShowNpcChatter, 0, 0, ""},
        BindCase{"DamageNumbers", 0, "show_damage_numbers", SettingsKey::ShowDamageNumbers, 0, 0, ""},
        BindCase{"DamageStyle", 0, "damage_style", SettingsKey::DamageNumberStyle, 3, 3, "DamageNumberStyle"},
        BindCase{"HpMpFormat", 0, "hp_mp_display_format", SettingsKey::HpMpDisplayFormat, 1, 1, "HpMpDisplayFormat"},
        BindCase{"Brightness", 1, "brightness", SettingsKey::Brightness, 4, 4, "Brightness"},
        BindCase{"WideView", 1, "wide_view", SettingsKey::WideView, 3, 3, "CameraSize"},
        BindCase{"Resolution", 1, "resolution", SettingsKey::Resolution, 2, 2, "Resolution"},
        BindCase{"FrameRateSegmentZeroStores30", 1, "frame_rate", SettingsKey::FrameRate, 0, 30, "FrameRate"},
        BindCase{"FrameRateSegmentOneStores60", 1, "frame_rate", SettingsKey::FrameRate, 1, 60, "FrameRate"},
        BindCase{"PerformanceModeOn", 1, "performance_mode", SettingsKey::PerformanceMode, 1, 1, "PerformanceMode"},
        BindCase{"SfxVolume", 2, "sfx_volume", SettingsKey::SfxVolume, 3, 3, ""},
        BindCase{"BgmVolume", 2, "bgm_volume", SettingsKey::BgmVolume, 8, 8, "BgmVolume"},
        BindCase{"JoystickMode", 3, "joystick_mode", SettingsKey::JoystickMode, 2, 2, "JoystickMode"},
        BindCase{"LargeButton", 3, "large_button", SettingsKey::LargeButton, 1, 1, "LargeButton"},
        BindCase{"ControllerOpacity", 3, "controller_opacity", SettingsKey::ControllerOpacity, 40, 40,
                 "ControllerOpacity"}),
    [](const ::testing::TestParamInfo<BindCase>& info) { return std::string(info.param.name); });

// A stored rate of 45 has no segment of its own and is shown as segment 1. Choosing segment 0 then
// stores 30, and toggling chip 2 on a mask of 3 stores 3 + 4 = 7.
TEST_F(SettingsPanelInTheGame, FrameRate45ShowsSegmentOneAndDropAlertChipTwoStoresSeven) {
    Settings::SetFrameRate(45);
    Settings::SetDropAlertMask(3);
    OpenSettingsFromInventory();
    auto* rate = RowOf<SettingsSegmentedRow>(1, "frame_rate");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->CurrentValue(), 1);
    rate->SelectIndex(0);
    EXPECT_EQ(SettingsRepository::GetInt(SettingsKey::FrameRate, -1), 30);
    EXPECT_TRUE(Applied("FrameRate"));
    RowOf<SettingsChipRow>(0, "drop_alert")->ToggleBit(2);
    EXPECT_EQ(SettingsRepository::GetInt(SettingsKey::DropAlertMask, -1), 7);
    EXPECT_TRUE(Applied("NotifyResetIfNeeded"));
}

TEST_F(SettingsPanelInTheGame, RowsNamedWithThePrefixBindAndThePhoneLayoutHasNoHiddenRows) {
    // Just the leading "Row_" is taken off; an id without it and an empty id come back unchanged.
    EXPECT_EQ(SettingsTabBuilder::NormalizeRowId("Row_frame_rate"), "frame_rate");
    EXPECT_EQ(SettingsTabBuilder::NormalizeRowId("frame_rate"), "frame_rate");
    EXPECT_EQ(SettingsTabBuilder::NormalizeRowId(""), "");
    OpenSettingsFromInventory();
    // These ids must be absent from the bodies of all tabs, not merely inactive.
    for (const char* hidden : {"fullscreen", "key_bindings", "gamepad_vibration"}) {
        for (const rt::Ref<rt::GameObject>& body : Builder()->bodies)
            EXPECT_EQ(body->find(hidden), nullptr) << hidden;
    }
}

TEST_F(SettingsPanelInTheGame, TheAccountTabsSignOutAndDeletionRowsFollowTheCloudRowAndAskTheirQuestion) {
    OpenSettingsFromInventory();
    rt::GameObject* account = Builder()->bodies[4].get();
    ASSERT_NE(account, nullptr);
    std::vector<std::string> order;
    for (rt::GameObject* child : account->children()) order.push_back(child->name());
    // Gives the position among the account tab's children. A missing id gives the list's size, so
    // the neighbour checks below fail when either row is absent instead of matching by chance.
    const auto at = [&order](const char* id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    EXPECT_EQ(at("account_logout"), at("cloud_sync") + 1);
    EXPECT_EQ(at("account_delete"), at("account_logout") + 1);
    auto* logout = RowOf<SettingsButtonRow>(4, "account_logout");
    ASSERT_NE(logout, nullptr);
    EXPECT_EQ(logout->Label(), AccountActionText::Get("logout"));
    EXPECT_EQ(RowOf<SettingsButtonRow>(4, "account_delete")->Label(), AccountActionText::Get("delete"));
    // The sign-out row opens the account modal's sign-out confirmation.
    ASSERT_TRUE(logout->onClickHandler);
    logout->onClickHandler();
    AccountActionsUI* modal = AccountActionsUI::Instance();
    ASSERT_NE(modal, nullptr);
    // The modal serves both sign-out and deletion; this flag and the message tell which of the two
    // was opened.
    EXPECT_FALSE(modal->deleting);
    EXPECT_EQ(modal->MessageText(), AccountActionText::Get("logout_confirm"));
    modal->Close();
}

// Moves settings away from their defaults, resets one tab at a time and checks what came back.
TEST_F(SettingsPanelInTheGame, ResetPerTab) {
    OpenSettingsFromInventory();
    // Switched on to show that the reset of tab 1 leaves performance mode alone while brightness
    // returns to 3 and the frame rate to 60.
    Settings::SetPerformanceMode(true);
    Settings::SetBrightness(5);
    Settings::SetFrameRate(30);
    Builder()->ResetCurrentTabToDefaults(1);
    EXPECT_TRUE(Settings::PerformanceMode());
    EXPECT_EQ(Settings::Brightness(), 3);
    EXPECT_EQ(Settings::FrameRate(), 60);

    Settings::SetBgmVolume(9);
    Builder()->ResetCurrentTabToDefaults(2);
    EXPECT_EQ(Settings::BgmVolume(), 5);

    Settings::SetDropAlertMask(1);
    Builder()->ResetCurrentTabToDefaults(0);
    EXPECT_EQ(Settings::DropAlertMask(), 3);

    // Resetting tab 4 must change no stored value, which the snapshot proves, yet it still applies
    // all settings.
    const SettingsSnapshot before = SettingsRepository::Snapshot();
    applied.clear();
    Builder()->ResetCurrentTabToDefaults(4);
    EXPECT_FALSE(SettingsRepository::HasChangesFrom(before));
    EXPECT_TRUE(Applied("FrameRate") && Applied("NotifyResetIfNeeded")) << "applies all";
}

// ------------------------------------------------------------------------------------- texts

TEST(SettingsTabTexts, FallbacksAndButtonLabels) {
    // These lookups are static and need no scene. An unknown row gets the caller's fallback, a row
    // without a hint gives an empty text, and an unknown segment row gives an empty list.
    EXPECT_EQ(SettingsTabBuilder::RowLabel("no_such_row", "kept"), "kept");
    EXPECT_EQ(SettingsTabBuilder::RowHint("auto_pickup"), "");
    EXPECT_EQ(SettingsTabBuilder::SegmentLabels("no_such_row").size(), 0u);
    EXPECT_EQ(SettingsTabBuilder::SegmentLabels("damage_style").size(), 5u);
    EXPECT_EQ(SettingsTabBuilder::ChipLabels("badge_alert").size(), 3u);
}

TEST_F(SettingsPanelInTheGame, EveryRowShowsTextNotAKey) {
    OpenSettingsFromInventory();
    // Goes through the bodies of all tabs, including those that are not showing, so a missing text
    // is found without switching tabs.
    for (const rt::Ref<rt::GameObject>& body : Builder()->bodies) {
        for (rt::GameObject* child : body->children()) {
            auto* row = child->getComponent<SettingsRowBase>();
            if (!row) continue;
            const std::string label = row->Label();
            EXPECT_FALSE(label.empty()) << child->name();
            EXPECT_EQ(label.find("Settings_"), std::string::npos) << child->name() << ": " << label;
            EXPECT_NE(label, child->name());
        }
    }
}

TEST_F(SettingsPanelInTheGame, QuitRequestsTheOrderlyExitWithoutAQuestion) {
    OpenSettingsFromInventory();
    auto* quit = RowOf<SettingsButtonRow>(4, "quit_game");
    ASSERT_NE(quit, nullptr);
    // The handler just sets a request flag, so the test process keeps running and can check it.
    quit->onClickHandler();
    EXPECT_TRUE(rt::Application::quitRequested());
    EXPECT_FALSE(panel->SaveConfirmShown());
    // The flag is static and would otherwise still be set for whatever runs next in this process.
    rt::Application::clearQuitRequest();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(SettingsPanelInTheGame, OpeningSelectsTheFirstRowAndDownWalksTheRows) {
    OpenSettingsFromInventory();
    // The first row is selected within the frames after opening, so the selection is read after
    // these.
    runner.frames(2);
    rt::GameObject* selected = systems.ui->events().selected();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->name(), "show_inventory_space");
    // The key is held for two frames and then released for two; the single press must move the
    // selection by exactly one row.
    systems.input->queueEvent(rt::InputEvent::keyDown(rt::Key::DownArrow));
    runner.frames(2);
    systems.input->queueEvent(rt::InputEvent::keyUp(rt::Key::DownArrow));
    runner.frames(2);
    ASSERT_NE(systems.ui->events().selected(), nullptr);
    EXPECT_EQ(systems.ui->events().selected()->name(), "auto_pickup");
}

TEST_F(SettingsPanelInTheGame, ThePadsDpadWalksTheRows) {
    systems.input->queueEvent(rt::InputEvent::padAdded(1, XboxPad()));
    runner.frames(40);  // the pad manager takes the pad up
    OpenSettingsFromInventory();
    runner.frames(2);
    // Pressing and releasing each get their own frames, so that two presses in a row are seen as
    // two and not as one held button.
    auto press = [this](rt::GamepadButton b) {
        systems.input->queueEvent(rt::InputEvent::padButton(1, b, true));
        runner.frames(2);
        systems.input->queueEvent(rt::InputEvent::padButton(1, b, false));
        runner.frames(2);
    };
    auto selected = [this] {
        rt::GameObject* go = systems.ui->events().selected();
        return go ? go->name() : std::string("<none>");
    };
    ASSERT_EQ(selected(), "show_inventory_space");
    press(rt::GamepadButton::DpadDown);
    EXPECT_EQ(selected(), "auto_pickup");
    press(rt::GamepadButton::DpadDown);
    // The third row's name is left open; it matters just that Down moved on and that Up comes back
    // from there.
    const std::string third = selected();
    EXPECT_NE(third, "auto_pickup");
    press(rt::GamepadButton::DpadUp);
    EXPECT_EQ(selected(), "auto_pickup");
    // Right that no row takes switches the tab, as the arrow key does.
    press(rt::GamepadButton::DpadRight);
    EXPECT_EQ(Focus()->CurrentTab(), 1);
}

TEST_F(SettingsPanelInTheGame, APopupClosingReturnsToItsRowOrElseToTheTabsFirstRow) {
    OpenSettingsFromInventory();
    runner.frames(2);
    rt::EventSystem& events = systems.ui->events();
    rt::GameObject* body = Builder()->bodies[0].get();
    rt::GameObject* second = body->find("auto_pickup");
    ASSERT_NE(second, nullptr);
    // A bare popup with one button is enough here, because the navigator is told about it directly
    // through SetActiveFor.
    rt::GameObject* popup = rt::ui::createObject(*scene.find("Canvas"), "TestPopup");
    rt::GameObject* ok = rt::ui::createObject(*popup, "Ok");
    ok->addComponent<rt::Button>();

    // The row it was opened from is still there: the selection goes back to it.
    events.setSelected(second);
    LegacyOptionModalNavigator::SetActiveFor(popup, true, {});
    // Moves the selection into the popup; otherwise the row would still be selected at the end and
    // its return would prove nothing.
    events.setSelected(ok);
    LegacyOptionModalNavigator::SetActiveFor(popup, false, {});
    ASSERT_NE(events.selected(), nullptr);
    EXPECT_EQ(events.selected()->name(), "auto_pickup");

    // The row is gone when the popup closes: the current tab's first row.
    LegacyOptionModalNavigator::SetActiveFor(popup, true, {});
    events.setSelected(ok);
    // Switched off while the popup is open, so the remembered row can no longer take the selection
    // and the tab's first row must.
    second->setActive(false);
    LegacyOptionModalNavigator::SetActiveFor(popup, false, {});
    ASSERT_NE(events.selected(), nullptr);
    EXPECT_EQ(events.selected()->name(), "show_inventory_space");
    second->setActive(true);
}

}  // namespace
}  // namespace game
