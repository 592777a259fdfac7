// The key rebinding popup: captures on the working copy (accepted, refused, swapped), what the
// stored bindings and their flags hold after the panel is confirmed or cancelled, the capture
// that the popup reads itself, and the slot boxes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hud/char_control_ui.h"
#include "hud/main_center_ui.h"
#include "hud/message_popup_ui.h"
#include "hud/player_hud.h"
#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/key_changer.h"
#include "input/keyboard_checker.h"
#include "input/new_input.h"
#include "input_test_world.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/player_prefs.h"
#include "platform/input/gamepad.h"
#include "platform/input/keys.h"
#include "platform/text/localization.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::InputWorld;

// Equals the fallback that StoredInt uses by default. No key or button number in the tables is
// negative, so a row can expect this value to say that the file holds no entry under a name.
constexpr int kAbsent = -999;

// Key numbers used below.
constexpr int kSpace = 1, kA = 15, kC = 17, kG = 21, kI = 23, kJ = 24, kK = 25, kQ = 31, kS = 33, kW = 37,
              kT = 34, kZ = 40, kDigit1 = 41, kDigit0 = 50, kLeftShift = 51, kRightShift = 52, kLeftCtrl = 55,
              kNumpad1 = 85;
// Pad button numbers.
constexpr int kDpadLeft = 2, kDpadRight = 3, kNorth = 4, kEast = 5, kSouth = 6, kWest = 7, kLeftStickPress = 8,
              kSelect = 13;

// The rebinding popup in a small scene: the input manager and gamepad layer on their hosts; on
// "GameManager" the toasts, the menu hub, the HUD controls (which store the preset keys when
// they wake, and whose input router hands a running capture its key or pad button) and the
// rebinding component, with the popup and the toasts' slots built under "Canvas2" and the menu
// under "Canvas". A keyboard is present.
struct RebindWorld : InputWorld {
    // `stored`: plain preferences as a former run left them; `beforeHud` adds components that
    // update before the HUD's router.
    explicit RebindWorld(const std::vector<std::pair<std::string, int>>& stored = {}, bool pad = false,
                         const std::function<void(RebindWorld&)>& beforeHud = nullptr) {
        // Order matters from here on: the static keyboard flag, the locale and the stored keys
        // come before the first component, because Add wakes it at once. The HUD in particular
        // stores the preset keys as it wakes and has to find the former run's values already
        // there.
        KeyboardChecker::keyboardOn = true;
        rt::Localization::start();
        rt::Localization::selectLocale("en");
        for (const auto& [key, value] : stored) rt::PlayerPrefs::setInt(key, value);
        inputs = Add<InputManager>("InputManager");
        pads = Add<GamepadManager>("GamepadManager");
        if (pad) {
            PlugPad(XboxPad());
            RunSeconds(0.55f);  // one detection step
        }
        rt::Canvas* canvas2 = rt::ui::createCanvas(scene, "Canvas2", 10);
        BuildKeySettingPopup(canvas2->gameObject());
        BuildMessagePopups(canvas2->gameObject());
        rt::Canvas* canvas = rt::ui::createCanvas(scene, "Canvas", 0);
        BuildPlayerHud(canvas->gameObject());
        BuildMainCenterMenu(canvas->gameObject());
        toasts = Add<MessagePopupUI>("GameManager");
        menu = Add<MainCenterUI>("GameManager");
        // An empty function tests false, so worlds without extra components skip this. The call
        // must stay above the HUD, or its components would update after the router. The KeyChanger
        // is not there yet, so `keys` is still null inside the call.
        if (beforeHud) beforeHud(*this);
        hud = Add<CharControlUI>("GameManager");
        keys = Add<KeyChanger>("GameManager");
        // The HUD's router hands keys to a capture through this reference. It can be set only now,
        // since the HUD is added before the KeyChanger.
        hud->keyChanger = rt::Ref<KeyChanger>(keys);
        panel = scene.findIncludingInactive("Canvas2")->find("ControllerSettingPanel");
    }

    // The menu open on its settings tab, and what the controller settings panel does when it
    // opens on the key popup.
    void Open() {
        // Opening the panel and filling the popup are both needed: SetChangeKeyPanel brings the
        // stored bindings into the working copy, but while the panel is inactive a selected slot
        // takes no input, as WaitsWhileThePopupIsClosed shows.
        menu->SetOptionPanelOn(true);
        menu->SetTab(MainCenterUI::kSettingTab);
        panel->setActive(true);
        keys->SetChangeKeyPanel();
    }
    // A key or pad button pressed for one frame and released in the next.
    void PressKey(int key) {
        KeyDown(static_cast<rt::Key>(key));
        Frames(1);
        KeyUp(static_cast<rt::Key>(key));
        Frames(1);
    }
    void PressButton(int button) {
        // `button` must be the number of a real button: the result is dereferenced straight away,
        // with no test for an empty one.
        const rt::GamepadButton b = *rt::gamepadButtonFromNumber(button);
        PadButton(b, true);
        Frames(1);
        PadButton(b, false);
        Frames(1);
    }
    // Selects the slot (in the frame before the press, as the popup's submit does) and presses.
    void Capture(int slot, int input, bool pad) {
        // Selecting a slot that is already waiting cancels it, so on entry no capture of this same
        // slot may be open.
        keys->ChangeTargetKeyOn(slot);
        Frames(1);
        if (pad)
            PressButton(input);
        else
            PressKey(input);
    }
    // `i` is the slot number itself: child 0 belongs to no slot, so a list of 14 children holds
    // slots 1 to 13.
    rt::GameObject* Row(int i) const { return keys->KeyListRoot()->child(static_cast<std::size_t>(i)); }
    rt::Text* RowText(int i) const { return rt::findComponent<rt::Text>(Row(i), "Key/Tx"); }
    rt::Image* RowBox(int i) const { return rt::findComponent<rt::Image>(Row(i), "Key"); }

    InputManager* inputs = nullptr;
    GamepadManager* pads = nullptr;
    MessagePopupUI* toasts = nullptr;
    MainCenterUI* menu = nullptr;
    CharControlUI* hud = nullptr;
    KeyChanger* keys = nullptr;
    rt::GameObject* panel = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The capture rules

enum class Kind { Capture, PreviewKeys, PreviewPad, Reset };

struct Step {
    Kind kind;
    int slot = 0;   // Capture: the slot; Preview*: the scheme
    int input = 0;  // Capture: the key or pad button pressed
};

using Slots = std::vector<std::pair<int, int>>;                // slot -> key or pad button
using Stored = std::vector<std::pair<std::string, int>>;       // plain preference -> value (kAbsent)

// Each row is played twice, in two fresh worlds: one test confirms the result and compares with
// `afterConfirm`, the other cancels it and compares with `afterCancel`. The steps are the same, so
// the two lists show side by side what confirming adds.
struct CaptureCase {
    const char* name;
    bool pad;  // gamepad mode: the popup edits and stores the pad buttons
    Stored before;
    std::vector<Step> steps;
    Slots working;  // the working copy after the steps
    bool toast;     // the last capture was refused with the duplicate-key toast
    Stored afterConfirm;
    Stored afterCancel;
};

class CaptureRules : public ::testing::TestWithParam<CaptureCase> {
protected:
    // Opens the popup, runs the steps, and checks the working copy; returns the world and the
    // schemes last previewed (-1 none).
    struct Run {
        // Held by pointer because a world can be neither copied nor moved, and Play has to hand it
        // back to the test.
        std::unique_ptr<RebindWorld> world;
        int keyScheme = -1;
        int padScheme = -1;
    };
    static Run Play(const CaptureCase& c) {
        Run run;
        run.world = std::make_unique<RebindWorld>(c.before, c.pad);
        RebindWorld& w = *run.world;
        w.Open();
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Kind::Capture:
                    // A key is judged in its canonical form. Right shift (52) for quick shop first
                    // becomes 51: while dash holds 51 the capture is refused, and once dash has
                    // moved to 55 it is accepted and 51 is stored, not 52. Numpad 1 (85) becomes
                    // 41 in the same way and meets potion 1's key.
                    w.Capture(s.slot, s.input, c.pad);
                    break;
                case Kind::PreviewKeys:
                    w.keys->PreviewPreset(s.slot);
                    // Previewing changes the working copy alone, so the scheme is noted here for
                    // the confirming test, which has to pass it on itself. With several previews
                    // the last one counts.
                    run.keyScheme = s.slot;
                    break;
                case Kind::PreviewPad:
                    w.keys->PreviewGamepadPreset(s.slot);
                    run.padScheme = s.slot;
                    break;
                case Kind::Reset:
                    // Works on the mode in use: with a pad it puts back the buttons, else the
                    // keys. The stored flag stays 1 until the confirmation writes 0, which is why
                    // a cancelled reset still reads 1.
                    w.keys->ResetAllShortKeyToBasic();
                    break;
            }
        }
        return run;
    }
    static void ExpectStored(const RebindWorld& w, const Stored& expected) {
        // StoredInt opens the preferences afresh from the folder, so this compares what has
        // reached the disk and not a value still held in memory.
        for (const auto& [key, value] : expected) EXPECT_EQ(w.StoredInt(key, kAbsent), value) << key;
    }
};

TEST_P(CaptureRules, EditTheWorkingCopyAndStoreItOnlyOnConfirmation) {
    const CaptureCase& c = GetParam();
    Run run = Play(c);
    RebindWorld& w = *run.world;
    EXPECT_FALSE(w.keys->changeOn);
    EXPECT_EQ(w.keys->selectedType, 0);
    // On a pad, talk, portal and pick-up (7, 8 and 9) share one button, so capturing any of them
    // changes all three. A button in use is swapped, not refused: North (4) for attack leaves
    // inventory slot 13 with attack's former East (5), and West for attack gives East to all three
    // sharing slots.
    for (const auto& [slot, value] : c.working)
        EXPECT_EQ(c.pad ? w.keys->GetGamepadButtonBySlot(slot) : w.keys->GetKeyBySlot(slot), value) << "slot " << slot;
    if (c.toast) {
        // ASSERT and not EXPECT, because back() on an empty list is undefined behaviour.
        ASSERT_FALSE(w.toasts->shownMessages.empty());
        EXPECT_EQ(w.toasts->shownMessages.back().text, "That key is already in use.");
        EXPECT_EQ(w.toasts->shownMessages.back().type, 2);
    } else {
        EXPECT_TRUE(w.toasts->shownMessages.empty());
    }

    // Confirmed as the controller settings panel does: a changed scheme first, then the working
    // copy, then the HUD reloads its keys.
    if (run.keyScheme >= 0) w.inputs->SetMovementScheme(static_cast<InputManager::MovementScheme>(run.keyScheme));
    // The scheme and the 0 for its flag go in before the working copy. A capture made in the popup
    // stores 1 in a later call, and a 0 written after that would wipe it out.
    if (run.padScheme >= 0) {
        w.inputs->SetGamepadMovementScheme(static_cast<InputManager::GamepadMovementScheme>(run.padScheme));
        rt::PlayerPrefs::setInt("GamepadButtonsCustomized", 0);
    }
    // Stores the working copy, and with it the customised flag: 1 after an accepted capture, 0
    // after a reset, and 1 again when a capture follows the reset. A refused capture counts for
    // nothing here and leaves the flag absent.
    w.keys->CloseControlPanelAndSetKeyPP();
    w.hud->SetShortKeyStandPP();
    ExpectStored(w, c.afterConfirm);
}

TEST_P(CaptureRules, LeaveTheStoredBindingsAsTheyWereWhenCancelled) {
    const CaptureCase& c = GetParam();
    Run run = Play(c);
    RebindWorld& w = *run.world;
    // Cancelled: the panel ends any capture and drops the working copy; the HUD reloads.
    w.keys->CancelChange();
    // Runs before the comparison, so anything that this reload wrote from the dropped working copy
    // would show up there.
    w.hud->SetShortKeyStandPP();
    ExpectStored(w, c.afterCancel);
    // Opening again shows the stored bindings, which the HUD holds.
    w.keys->SetChangeKeyPanel();
    // checkKey holds the HUD's keyboard keys, indexed by slot from 1, so the rows that edit pad
    // buttons skip this.
    if (!c.pad) {
        for (int slot = 1; slot <= KeyChanger::kSlotCount; ++slot)
            EXPECT_EQ(w.keys->GetKeyBySlot(slot), w.hud->checkKey[static_cast<std::size_t>(slot)]) << "slot " << slot;
    }
}

// Keyboard scheme 1 moves skill 1 from Q (31) to J (24), and a capture is judged against the
// previewed keys, not the stored ones: Q is then free for attack, and J is refused for talk. Pad
// scheme 2 likewise moves the inventory from North to Select. None of this reaches the store on a
// cancel, after which the scheme entries are still absent.
INSTANTIATE_TEST_SUITE_P(
    Table, CaptureRules,
    ::testing::Values(
        CaptureCase{"right shift for quick shop with dash moved off left shift stores left shift",
                    false,
                    {},
                    {{Kind::Capture, 11, kLeftCtrl}, {Kind::Capture, 12, kRightShift}},
                    {{11, kLeftCtrl}, {12, kLeftShift}},
                    false,
                    {{"KeyDashV2", kLeftCtrl}, {"KeyQuickShopV2", kLeftShift}, {"KeysCustomized", 1}},
                    {{"KeyDashV2", kLeftShift}, {"KeyQuickShopV2", kDigit0}, {"KeysCustomized", kAbsent}}},
        CaptureCase{"right shift for quick shop while dash holds left shift is refused",
                    false,
                    {},
                    {{Kind::Capture, 12, kRightShift}},
                    {{11, kLeftShift}, {12, kDigit0}},
                    true,
                    {{"KeyQuickShopV2", kDigit0}, {"KeysCustomized", kAbsent}},
                    {{"KeyQuickShopV2", kDigit0}, {"KeysCustomized", kAbsent}}},
        CaptureCase{"the slot's own key is refused and ends the capture",
                    false,
                    {},
                    {{Kind::Capture, 2, kQ}},
                    {{2, kQ}},
                    true,
                    {{"KeyQV2", kQ}, {"KeysCustomized", kAbsent}},
                    {{"KeyQV2", kQ}, {"KeysCustomized", kAbsent}}},
        CaptureCase{"Q for quick shop while Q is skill 1 is refused and ends the capture",
                    false,
                    {},
                    {{Kind::Capture, 12, kQ}},
                    {{2, kQ}, {12, kDigit0}},
                    true,
                    {{"KeyQV2", kQ}, {"KeyQuickShopV2", kDigit0}, {"KeysCustomized", kAbsent}},
                    {{"KeyQV2", kQ}, {"KeyQuickShopV2", kDigit0}, {"KeysCustomized", kAbsent}}},
        CaptureCase{"numpad 1 for attack is digit 1, potion 1's key, and is refused",
                    false,
                    {},
                    {{Kind::Capture, 1, kNumpad1}},
                    {{1, kSpace}, {5, kDigit1}},
                    true,
                    {{"KeyAttackV2", kSpace}},
                    {{"KeyAttackV2", kSpace}}},
        CaptureCase{"a free key for attack is accepted",
                    false,
                    {},
                    {{Kind::Capture, 1, kK}},
                    {{1, kK}},
                    false,
                    {{"KeyAttackV2", kK}, {"KeysCustomized", 1}},
                    {{"KeyAttackV2", kSpace}, {"KeysCustomized", kAbsent}}},
        CaptureCase{"Q for attack is accepted once the previewed WASD keys free it",
                    false,
                    {},
                    {{Kind::PreviewKeys, 1}, {Kind::Capture, 1, kQ}},
                    {{1, kQ}, {2, kJ}},
                    false,
                    {{"KeyAttackV2", kQ}, {"KeyQV2", kJ}, {"KeysCustomized", 1}, {"MovementScheme", 1}},
                    {{"KeyAttackV2", kSpace}, {"KeyQV2", kQ}, {"KeysCustomized", kAbsent},
                     {"MovementScheme", kAbsent}}},
        CaptureCase{"J for talk is refused while the previewed WASD keys give it to skill 1",
                    false,
                    {},
                    {{Kind::PreviewKeys, 1}, {Kind::Capture, 7, kJ}},
                    {{2, kJ}, {7, kT}},
                    true,
                    {{"KeyQV2", kJ}, {"KeyConversationV2", kT}, {"KeysCustomized", kAbsent}},
                    {{"KeyQV2", kQ}, {"KeyConversationV2", kA}, {"KeysCustomized", kAbsent}}},
        CaptureCase{"previewing the WASD keys stores nothing until confirmed",
                    false,
                    {},
                    {{Kind::PreviewKeys, 1}},
                    {{1, kSpace}, {2, kJ}, {8, kG}, {13, kI}},
                    false,
                    {{"KeyQV2", kJ}, {"KeyPortalV2", kG}, {"MovementScheme", 1}, {"KeysCustomized", kAbsent}},
                    {{"KeyQV2", kQ}, {"KeyPortalV2", kS}, {"MovementScheme", kAbsent},
                     {"KeysCustomized", kAbsent}}},
        CaptureCase{"a reset clears the customised flag only when confirmed",
                    false,
                    {{"KeysCustomized", 1}, {"KeyAttackV2", kLeftCtrl}, {"KeyGetItemV2", kC}, {"KeyChangeEquipmentV2", kZ}},
                    {{Kind::Reset}},
                    {{1, kSpace}, {9, kZ}, {10, kC}},
                    false,
                    {{"KeyAttackV2", kSpace}, {"KeyGetItemV2", kZ}, {"KeysCustomized", 0}},
                    {{"KeyAttackV2", kLeftCtrl}, {"KeyGetItemV2", kC}, {"KeysCustomized", 1}}},
        CaptureCase{"a capture after a reset is confirmed as customised",
                    false,
                    {{"KeysCustomized", 1}, {"KeyAttackV2", kLeftCtrl}},
                    {{Kind::Reset}, {Kind::Capture, 2, kK}},
                    {{1, kSpace}, {2, kK}},
                    false,
                    {{"KeyAttackV2", kSpace}, {"KeyQV2", kK}, {"KeysCustomized", 1}},
                    {{"KeyAttackV2", kLeftCtrl}, {"KeyQV2", kQ}, {"KeysCustomized", 1}}},
        CaptureCase{"pad North for attack while North opens the inventory swaps them",
                    true,
                    {},
                    {{Kind::Capture, 1, kNorth}},
                    {{1, kNorth}, {13, kEast}},
                    false,
                    {{"GP_Attack", kNorth}, {"GP_InventoryToggle", kEast}, {"GamepadButtonsCustomized", 1}},
                    {{"GP_Attack", kEast}, {"GP_InventoryToggle", kNorth}, {"GamepadButtonsCustomized", kAbsent}}},
        CaptureCase{"pad West on the portal slot changes talk, portal and pick-up together",
                    true,
                    {},
                    {{Kind::Capture, 7, kLeftStickPress}, {Kind::Capture, 8, kWest}},
                    {{7, kWest}, {8, kWest}, {9, kWest}},
                    false,
                    {{"GP_Interaction", kWest}, {"GamepadButtonsCustomized", 1}},
                    {{"GP_Interaction", kWest}, {"GamepadButtonsCustomized", kAbsent}}},
        CaptureCase{"pad Select on the pick-up slot moves talk and portal with it",
                    true,
                    {},
                    {{Kind::Capture, 9, kSelect}},
                    {{7, kSelect}, {8, kSelect}, {9, kSelect}},
                    false,
                    {{"GP_Interaction", kSelect}},
                    {{"GP_Interaction", kWest}}},
        CaptureCase{"pad West for attack swaps with the button talk, portal and pick-up share",
                    true,
                    {},
                    {{Kind::Capture, 1, kWest}},
                    {{1, kWest}, {7, kEast}, {8, kEast}, {9, kEast}},
                    false,
                    {{"GP_Attack", kWest}, {"GP_Interaction", kEast}},
                    {{"GP_Attack", kEast}, {"GP_Interaction", kWest}}},
        CaptureCase{"pad d-pad left for the second potion swaps with the first",
                    true,
                    {},
                    {{Kind::Capture, 6, kDpadLeft}},
                    {{5, kDpadRight}, {6, kDpadLeft}},
                    false,
                    {{"GP_Potion1", kDpadRight}, {"GP_Potion2", kDpadLeft}},
                    {{"GP_Potion1", kDpadLeft}, {"GP_Potion2", kDpadRight}}},
        CaptureCase{"previewing the d-pad scheme stores no pad button until confirmed",
                    true,
                    {},
                    {{Kind::PreviewPad, 2}},
                    {{5, kNorth}, {6, kSouth}, {11, kLeftStickPress}, {13, kSelect}},
                    false,
                    {{"GP_Potion1", kNorth}, {"GP_InventoryToggle", kSelect}, {"GamepadMovementScheme", 2}},
                    {{"GP_Potion1", kDpadLeft}, {"GP_InventoryToggle", kNorth}, {"GamepadMovementScheme", kAbsent}}},
        CaptureCase{"a pad reset clears the customised flag only when confirmed",
                    true,
                    {{"GP_Attack", kNorth}, {"GP_InventoryToggle", kEast}, {"GamepadButtonsCustomized", 1}},
                    {{Kind::Reset}},
                    {{1, kEast}, {13, kNorth}},
                    false,
                    {{"GP_Attack", kEast}, {"GP_InventoryToggle", kNorth}, {"GamepadButtonsCustomized", 0}},
                    {{"GP_Attack", kNorth}, {"GP_InventoryToggle", kEast}, {"GamepadButtonsCustomized", 1}}}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// The results handed to the router

struct ResultCase {
    const char* name;
    bool pad;
    int slot;       // selected before the result; 0 for no capture
    int input;      // the key (0: none) or pad button handed over
    // 0 covers a duplicate, no key, a number that names no key, and a result without a capture;
    // the caller cannot tell these apart by the answer.
    int answer;     // the slot that took it, or 0
    int slotAfter;  // the selected slot's binding afterwards (the first slot's without a capture)
    int previewScheme = -1;  // the keyboard scheme previewed before, -1 none
};

class CaptureResults : public ::testing::TestWithParam<ResultCase> {};

TEST_P(CaptureResults, NameTheSlotThatTookTheInputAndEndTheCapture) {
    const ResultCase& c = GetParam();
    RebindWorld w({}, c.pad);
    w.Open();
    if (c.previewScheme >= 0) w.keys->PreviewPreset(c.previewScheme);
    if (c.slot > 0) w.keys->ChangeTargetKeyOn(c.slot);
    w.Frames(1);
    const int answer =
        c.pad ? w.keys->ChangeTargetGamepadButtonEnd(c.input) : w.keys->ChangeTargetKeyEnd(c.input);
    EXPECT_EQ(answer, c.answer);
    // Without a capture there is no selected slot, so slot 1 is read instead to show that its
    // binding was left alone.
    const int slot = c.slot > 0 ? c.slot : 1;
    EXPECT_EQ(c.pad ? w.keys->GetGamepadButtonBySlot(slot) : w.keys->GetKeyBySlot(slot), c.slotAfter);
    EXPECT_FALSE(w.keys->changeOn);
    EXPECT_EQ(w.keys->selectedType, 0);
    EXPECT_EQ(w.keys->changeInputStartFrame, -1);
    // A capture that ends without taking anything is stamped too: the refused right shift and the
    // missing key both leave the current frame here. -1 remains where no slot was selected.
    EXPECT_EQ(w.keys->LastCaptureFrame, c.slot > 0 ? rt::Time::frameCount() : -1);
}

// Slot 3 holds W (37) and is left with it by both 0 and 500, so neither input clears a binding. In
// the row for right shift, 52 is folded to 51, which dash has, and quick shop keeps digit 0 (50).
// The 1 at the end of two rows is the previewed scheme, which frees Q and gives J to skill 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CaptureResults,
    ::testing::Values(ResultCase{"a free key", false, 3, kK, 3, kK},
                      ResultCase{"right shift, in its canonical form dash's key", false, 12, kRightShift, 0, kDigit0},
                      ResultCase{"no key ends the capture", false, 3, 0, 0, kW},
                      ResultCase{"a key without a capture", false, 0, kK, 0, kSpace},
                      ResultCase{"a key that names no key", false, 3, 500, 0, kW},
                      ResultCase{"Q for attack once the previewed WASD keys free it", false, 1, kQ, 1, kQ, 1},
                      ResultCase{"J for talk while the previewed WASD keys give it to skill 1", false, 7, kJ, 0, kT,
                                 1},
                      ResultCase{"a pad button", true, 3, kSelect, 3, kSelect},
                      ResultCase{"a pad button without a capture", true, 0, kSelect, 0, kEast}),
    test_support::CaseName{});

// ---------------------------------------------------------------------------------------------
// The capture through the HUD's input router

// Starts the capture of slot 1 when Enter is pressed, as the popup's submit does; made before the
// HUD, so that its update runs first in the frame.
class SubmitProbe : public rt::Component {
public:
    void update() override {
        // KDown holds for the press frame alone. That matters because a second call for the same
        // slot would cancel the capture: with KHeld, a key held down would switch it on and off
        // frame by frame. `keys` is null until the test sets it, hence the check.
        if (keys && NewInput::KDown(rt::Key::Enter)) keys->ChangeTargetKeyOn(1);
    }
    KeyChanger* keys = nullptr;
};

TEST(KeyCapture, TheSubmitPressThatStartsACaptureIsNotCaptured) {
    SubmitProbe* probe = nullptr;
    // The lambda runs inside the world's constructor, before the KeyChanger is added, so it can do
    // no more than add the probe and hand its pointer out. The link to `keys` follows once the
    // world is complete.
    RebindWorld w({}, false, [&](RebindWorld& rw) { probe = rw.Add<SubmitProbe>("GameManager"); });
    KeyChanger* keys = w.keys;
    probe->keys = keys;
    w.Open();

    // In this one frame the probe starts the capture, and the router, updating after it, still
    // sees Enter as just pressed. The capture stays open and slot 1 keeps Space, because a capture
    // takes no input in the frame in which it starts.
    w.KeyDown(rt::Key::Enter);
    w.Frames(1);
    EXPECT_TRUE(keys->changeOn);
    EXPECT_FALSE(keys->CanCaptureInputThisFrame());
    EXPECT_EQ(keys->GetKeyBySlot(1), kSpace);
    w.KeyUp(rt::Key::Enter);
    w.Frames(1);
    EXPECT_TRUE(keys->changeOn) << "a release is no press";

    w.KeyDown(rt::Key::K);
    w.Frames(1);
    EXPECT_FALSE(keys->changeOn);
    EXPECT_EQ(keys->GetKeyBySlot(1), kK);
    EXPECT_EQ(keys->LastCaptureFrame, rt::Time::frameCount());
}

struct CancelCase {
    const char* name;
    bool pad;  // the pad's cancel button, else Escape
};

class CaptureCancels : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CaptureCancels, EndTheCaptureWithoutChangeAndRecordTheFrame) {
    const CancelCase& c = GetParam();
    RebindWorld w({}, c.pad);
    w.Open();
    const int before = c.pad ? w.keys->GetGamepadButtonBySlot(10) : w.keys->GetKeyBySlot(10);
    w.keys->ChangeTargetKeyOn(10);
    w.Frames(1);
    if (c.pad) {
        w.PadButton(rt::GamepadButton::RightTrigger, true);
    } else {
        w.KeyDown(rt::Key::Escape);
    }
    w.Frames(1);
    EXPECT_FALSE(w.keys->changeOn);
    // A cancel and a capture are recorded apart: this one stamps LastCancelFrame and leaves
    // LastCaptureFrame at -1, so a key that was taken can be told from one that closed the
    // capture.
    EXPECT_EQ(w.keys->LastCancelFrame, rt::Time::frameCount());
    EXPECT_EQ(w.keys->LastCaptureFrame, -1);
    EXPECT_EQ(c.pad ? w.keys->GetGamepadButtonBySlot(10) : w.keys->GetKeyBySlot(10), before);
    EXPECT_EQ(w.RowBox(10)->color(), KeyChanger::normalImgColor);
}

INSTANTIATE_TEST_SUITE_P(Table, CaptureCancels,
                         ::testing::Values(CancelCase{"escape on the keyboard", false},
                                           CancelCase{"the pad's right trigger", true}),
                         test_support::CaseName{});

TEST(KeyCapture, WaitsWhileThePopupIsClosed) {
    RebindWorld w;
    w.keys->SetChangeKeyPanel();  // the panel stays closed
    w.keys->ChangeTargetKeyOn(1);
    w.Frames(1);
    // The working copy is filled and a slot is selected, but with the panel inactive K is neither
    // taken nor read as a cancel: the capture is still waiting afterwards.
    w.PressKey(kK);
    EXPECT_TRUE(w.keys->changeOn);
    EXPECT_EQ(w.keys->GetKeyBySlot(1), kSpace);
}

// ---------------------------------------------------------------------------------------------
// The slot boxes

TEST(KeySlotBoxes, ShowTheWorkingKeysAndTheSelection) {
    RebindWorld w;
    w.Open();
    EXPECT_EQ(w.RowText(1)->text(), "Space");
    EXPECT_EQ(w.RowText(11)->text(), "Shift");
    EXPECT_EQ(w.RowText(13)->text(), "I");
    EXPECT_EQ(w.RowBox(1)->color(), KeyChanger::normalImgColor);
    EXPECT_EQ(w.RowText(1)->color(), KeyChanger::normalTxColor);

    w.keys->ChangeTargetKeyOn(1);
    EXPECT_EQ(w.RowBox(1)->color(), KeyChanger::selectImgColor);
    EXPECT_EQ(w.RowText(1)->color(), KeyChanger::selectTxColor);
    w.keys->ChangeTargetKeyOn(4);  // another slot: the first gives way
    EXPECT_EQ(w.RowBox(1)->color(), KeyChanger::normalImgColor);
    EXPECT_EQ(w.RowBox(4)->color(), KeyChanger::selectImgColor);
    EXPECT_EQ(w.keys->selectedType, 4);
    w.keys->ChangeTargetKeyOn(4);  // the same slot again: cancelled
    EXPECT_FALSE(w.keys->changeOn);
    EXPECT_EQ(w.keys->LastCancelFrame, rt::Time::frameCount());
    EXPECT_EQ(w.RowBox(4)->color(), KeyChanger::normalImgColor);

    // A preview repaints the rows at once, though nothing is stored. Skill 1 now shows J, so
    // taking Q for it is a real change; before the preview the slot's own Q would have been
    // refused as a duplicate.
    w.keys->PreviewPreset(1);
    EXPECT_EQ(w.RowText(2)->text(), "J");
    w.Capture(2, kQ, false);  // free among the previewed keys
    EXPECT_EQ(w.RowText(2)->text(), "Q");
    EXPECT_EQ(w.RowText(2)->color(), KeyChanger::normalTxColor);
}

TEST(KeySlotBoxes, ShowThePadButtonsInGamepadModeAndRepaintASwap) {
    RebindWorld w({}, true);
    w.Open();
    EXPECT_EQ(w.RowText(1)->text(), "B");   // East on an Xbox pad
    EXPECT_EQ(w.RowText(13)->text(), "Y");  // North
    // The swap touches two rows, and both need a new text: slot 1 goes from B to Y, and slot 13,
    // which was not selected, from Y to B.
    w.Capture(1, kNorth, true);
    EXPECT_EQ(w.RowText(1)->text(), "Y");
    EXPECT_EQ(w.RowText(13)->text(), "B");
}

struct MaxSlotCase {
    const char* name;
    // The first child is no slot, so six rows allow slots 1 to 5. Rows beyond the fourteenth do
    // not raise the limit above 13, and with no list at all it is 12.
    int rows;  // children of the list; -1 for no list
    int maxSlot;
};

class KeyListSize : public ::testing::TestWithParam<MaxSlotCase> {};

TEST_P(KeyListSize, LimitsTheSlotsThatArePaintedAndSwapped) {
    const MaxSlotCase& c = GetParam();
    InputWorld w;
    rt::Canvas* canvas2 = rt::ui::createCanvas(w.scene, "Canvas2", 10);
    if (c.rows >= 0) {
        // The names form the path to the list under Canvas2; each line goes one level deeper, and
        // `content` ends as the list itself. The checks below reach the rows by position, but
        // "Key" and "Tx" by name.
        rt::GameObject* content = rt::ui::createObject(canvas2->gameObject(), "ControllerSettingPanel");
        content = rt::ui::createObject(*content, "KeySettingPopup");
        content = rt::ui::createObject(*content, "ScrollRect");
        content = rt::ui::createObject(*content, "Content");
        for (int i = 0; i < c.rows; ++i) {
            rt::GameObject* row = rt::ui::createObject(*content, "Row" + std::to_string(i));
            rt::GameObject* key = rt::ui::createObject(*row, "Key");
            key->addComponent<rt::Image>();
            rt::ui::createObject(*key, "Tx")->addComponent<rt::Text>();
        }
    }
    KeyChanger* keys = w.Add<KeyChanger>("GameManager");
    keys->SetChangeKeyPanel();
    EXPECT_EQ(keys->GetMaxSlot(), c.maxSlot);
    // Starts at 1 because child 0 is no slot, and does not run at all for -1, where there is no
    // list to ask. With 16 rows the texts of rows 14 and 15 must stay empty.
    for (int i = 1; i < c.rows; ++i) {
        const rt::GameObject* row = keys->KeyListRoot()->child(static_cast<std::size_t>(i));
        EXPECT_EQ(rt::findComponent<rt::Text>(row, "Key/Tx")->text().empty(), i > c.maxSlot) << "row " << i;
    }
    // The inventory's North is found for the swap only when its slot (13) is within the list.
    keys->ChangeTargetKeyOn(1);
    // Hands the button over directly, without a press. With slot 13 in range, that slot gets
    // attack's default in exchange; with a shorter list it keeps North, as the swap does not reach
    // it.
    keys->ChangeGamepadButtonSetting(1, kNorth);
    EXPECT_EQ(keys->GetGamepadButtonBySlot(13), c.maxSlot >= 13 ? GamepadManager::DefaultMapping.attack : kNorth);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyListSize,
                         ::testing::Values(MaxSlotCase{"no list", -1, 12}, MaxSlotCase{"six rows", 6, 5},
                                           MaxSlotCase{"the full list", 14, 13},
                                           MaxSlotCase{"more rows than slots", 16, 13}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
