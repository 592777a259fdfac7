// The gamepad layer: which connected devices are pads and of which family, their labels, the
// input mode through plugging and unplugging, and the stored button mapping.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input/keyboard_checker.h"
#include "input_test_world.h"
#include "platform/data/player_prefs.h"
#include "platform/input/input_script.h"
#include "support/case_name.h"

namespace game {
namespace {

using rt::ControllerType;
using test::InputWorld;
using Type = GamepadManager::GamepadType;
using Mode = GamepadManager::InputMode;

// The prefs entries of the remappable actions. Menu and cancel have no entry: their buttons are
// fixed at 12 and 33, and a first start stores neither.
constexpr std::array<const char*, 11> kStoredKeys = {
    "GP_Attack",      "GP_Skill1",          "GP_Skill2", "GP_Skill3",    "GP_Potion1",         "GP_Potion2",
    "GP_Interaction", "GP_ChangeEquipment", "GP_Dash",   "GP_QuickShop", "GP_InventoryToggle",
};

// A world with the input manager and the gamepad layer on their hosts, as the game makes them.
struct PadWorld : InputWorld {
    // Adding the manager is enough to load the mapping, so the mapping tests read it without
    // running a frame. Finding a pad needs Detect after PlugPad.
    PadWorld() {
        inputs = Add<InputManager>("InputManager");
        pads = Add<GamepadManager>("GamepadManager");
    }
    // Real time for one detection step at least.
    void Detect() { RunSeconds(0.55f); }
    InputManager* inputs = nullptr;
    GamepadManager* pads = nullptr;
};

struct PadRecordCase {
    const char* name;
    rt::GamepadInfo info;
    bool real;
    // Ignored, like the two labels below, when real is false: the test returns before it compares
    // them.
    Type family;
    const char* south;
    const char* east;
};

// guid repeats the name, so records with different names also differ in guid. displayName stays
// empty except where a case puts its telling word there.
rt::GamepadInfo Record(const char* name, const char* product, const char* manufacturer, ControllerType type,
                       const char* displayName = "") {
    rt::GamepadInfo info;
    info.name = name;
    info.product = product;
    info.manufacturer = manufacturer;
    info.displayName = displayName;
    info.type = type;
    info.guid = name;
    return info;
}

class PadRecords : public ::testing::TestWithParam<PadRecordCase> {};

TEST_P(PadRecords, DecideWhetherItIsAPadItsFamilyAndItsLabels) {
    const PadRecordCase& c = GetParam();
    PadWorld w;
    w.PlugPad(c.info);
    w.Detect();
    if (!c.real) {
        EXPECT_EQ(w.pads->currentGamepad, nullptr);
        EXPECT_EQ(w.pads->GetCurrentMode(), Mode::Keyboard);
        return;
    }
    ASSERT_NE(w.pads->currentGamepad, nullptr);
    EXPECT_EQ(w.pads->GetCurrentMode(), Mode::Gamepad);
    EXPECT_EQ(w.pads->GetGamepadType(), c.family);
    // The same position carries another letter per family: 6, the south button, is A on Xbox, X on
    // PlayStation and B on Switch, where A is the east button, 5.
    EXPECT_EQ(GamepadManager::GetButtonName(6, w.pads->GetGamepadType()), c.south);
    EXPECT_EQ(GamepadManager::GetButtonName(5, w.pads->GetGamepadType()), c.east);
}

// The three sensor records put the telling word in different fields: name and product, product
// alone, display name alone. The cover switch must be rejected although the word Switch also
// occurs in a real pad's name. With product and maker both empty, the name has to contain a
// maker's word: "Wireless Controller" fails and "8BitDo SN30 Pro" passes. The 8BitDo and Stadia
// pads belong to no listed family and get Xbox labels.
INSTANTIATE_TEST_SUITE_P(
    Table, PadRecords,
    ::testing::Values(
        PadRecordCase{
            "an Xbox pad",
            Record("Xbox Wireless Controller", "Xbox Wireless Controller", "Microsoft", ControllerType::XboxOne), true,
            Type::Xbox, "A", "B"},
        PadRecordCase{"a fingerprint reader", Record("uinput-goodix", "uinput-goodix", "", ControllerType::Unknown),
                      false, Type::Xbox, "", ""},
        PadRecordCase{"a sensor by its product",
                      Record("Device", "bmi160 accelerometer", "Bosch", ControllerType::Unknown), false, Type::Xbox, "",
                      ""},
        PadRecordCase{"a cover switch by its display name",
                      Record("Pad", "Pad", "Acme", ControllerType::Unknown, "Hall-Switch"), false, Type::Xbox, "", ""},
        PadRecordCase{"a virtual device", Record("Virtual Gamepad", "Virtual Gamepad", "Acme", ControllerType::Virtual),
                      false, Type::Xbox, "", ""},
        PadRecordCase{"no product, no maker, no maker's word",
                      Record("Wireless Controller", "", "", ControllerType::Unknown), false, Type::Xbox, "", ""},
        PadRecordCase{"no product, no maker, a maker's word",
                      Record("8BitDo SN30 Pro", "", "", ControllerType::Unknown), true, Type::Xbox, "A", "B"},
        PadRecordCase{
            "a DualSense by its name",
            Record("DualSense Wireless Controller", "DualSense Wireless Controller", "Sony", ControllerType::PS5), true,
            Type::PlayStation, "X", "O"},
        PadRecordCase{
            "SDL's PS4 name says no family, its type does",
            Record("PS4 Controller", "Wireless Controller", "Sony Interactive Entertainment", ControllerType::PS4),
            true, Type::PlayStation, "X", "O"},
        PadRecordCase{"a Switch pad by its name",
                      Record("Nintendo Switch Pro Controller", "Pro Controller", "Nintendo", ControllerType::SwitchPro),
                      true, Type::Switch, "B", "A"},
        PadRecordCase{"a Joy-Con pair by its type",
                      Record("Joy-Con (L/R)", "Joy-Con (L/R)", "Nintendo", ControllerType::JoyConPair), true,
                      Type::Switch, "B", "A"},
        PadRecordCase{"a pad of another maker",
                      Record("Stadia Controller", "Stadia Controller", "Google", ControllerType::Other), true,
                      Type::Xbox, "A", "B"},
        PadRecordCase{"the input script's pad", rt::scriptedGamepadInfo(), true, Type::Xbox, "A", "B"}),
    test_support::CaseName{});

struct LabelCase {
    const char* name;
    int button;
    const char* xbox;
    const char* playStation;
    const char* nintendo;
};

class PadLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PadLabels, FollowTheFamily) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(GamepadManager::GetButtonName(c.button, Type::Xbox), c.xbox);
    EXPECT_EQ(GamepadManager::GetButtonName(c.button, Type::PlayStation), c.playStation);
    EXPECT_EQ(GamepadManager::GetButtonName(c.button, Type::Switch), c.nintendo);
}

// The numbers are not contiguous: Select is 13 and the triggers are 32 and 33. A number in the
// gap, such as 20, comes back as its own decimal text, not as an empty label. North and West swap
// letters between Xbox and Switch: 4 is Y on one and X on the other.
INSTANTIATE_TEST_SUITE_P(
    Table, PadLabels,
    ::testing::Values(LabelCase{"d-pad up", 0, "D-Up", "D-Up", "D-Up"},
                      LabelCase{"d-pad right", 3, "D-Right", "D-Right", "D-Right"},
                      LabelCase{"North", 4, "Y", "\u25B3", "X"}, LabelCase{"West", 7, "X", "\u3141", "Y"},
                      LabelCase{"left stick press", 8, "LS", "L3", "LS"},
                      LabelCase{"right shoulder", 11, "RB", "R1", "R"}, LabelCase{"Start", 12, "Menu", "Options", "+"},
                      LabelCase{"Select", 13, "View", "Share", "-"}, LabelCase{"left trigger", 32, "LT", "L2", "ZL"},
                      LabelCase{"right trigger", 33, "RT", "R2", "ZR"},
                      LabelCase{"a number that names no button", 20, "20", "20", "20"}),
    test_support::CaseName{});

TEST(GamepadLayer, PlugAndUnplugWhilePausedSwitchTheModeWithinHalfASecond) {
    PadWorld w;
    // Scaled time stands still from here, so a detection step counted in scaled time would not
    // come round within Detect.
    rt::Time::setTimeScale(0.0f);
    w.Frames(2);
    EXPECT_EQ(w.pads->GetCurrentMode(), Mode::Keyboard) << "every start begins in keyboard mode";

    w.PlugPad(InputWorld::XboxPad());
    w.Detect();
    EXPECT_EQ(w.pads->GetCurrentMode(), Mode::Gamepad);
    EXPECT_EQ(w.StoredInt("InputMode"), 1);

    w.UnplugPad();
    w.Detect();
    EXPECT_EQ(w.pads->GetCurrentMode(), Mode::Keyboard) << "the detection runs in real time";
    EXPECT_EQ(w.pads->currentGamepad, nullptr);
    EXPECT_EQ(w.StoredInt("InputMode"), 0);
}

TEST(GamepadLayer, AButtonCountsOnlyOnceThePadIsDetected) {
    PadWorld w;
    w.Frames(1);
    w.PlugPad(InputWorld::XboxPad());
    w.PadButton(rt::GamepadButton::South, true);
    // A single frame is too short for the next detection step, so the pad is connected while the
    // manager does not hold it yet.
    w.Frames(1);
    EXPECT_FALSE(w.pads->GetButtonDown(6)) << "connected, not yet detected";
    // The button goes up before the detection so that the next press is a fresh one. GetButtonDown
    // reports the moment of pressing, and a button held throughout would not show it.
    w.PadButton(rt::GamepadButton::South, false);
    w.Detect();
    w.PadButton(rt::GamepadButton::South, true);
    w.Frames(1);
    EXPECT_TRUE(w.pads->GetButtonDown(6));
    EXPECT_TRUE(w.pads->GetButton(6));
    EXPECT_FALSE(w.pads->GetButtonDown(40)) << "a number that names no button";
}

TEST(GamepadLayer, TouchControlsKeepTheKeyboardModeWithAPadConnected) {
    PadWorld w;
    w.PlugPad(InputWorld::XboxPad());
    w.Detect();
    // Set after the detection and checked with no frame between, so GetCurrentMode has to consult
    // the flag at the time of the call.
    KeyboardChecker::PreferTouchControls = true;
    EXPECT_EQ(w.pads->GetCurrentMode(), Mode::Keyboard);
}

TEST(GamepadMapping, AFirstStartStoresTheLeftStickPreset) {
    PadWorld w;
    const auto m = w.pads->GetButtonMapping();
    EXPECT_EQ(m.attack, 5);
    EXPECT_EQ(m.dash, 6);
    // 0 is a valid button, d-pad up, so it cannot serve as a mark for an unset action in the
    // mapping or the store.
    EXPECT_EQ(m.quickShop, 0);
    EXPECT_EQ(m.inventoryToggle, 4);
    EXPECT_EQ(m.menu, 12);
    EXPECT_EQ(m.cancel, 33);
    EXPECT_EQ(w.StoredInt("GP_Attack"), 5);
    EXPECT_EQ(w.StoredInt("GP_Dash"), 6);
    EXPECT_EQ(w.StoredInt("GP_QuickShop"), 0);
    EXPECT_EQ(w.StoredInt("GP_InventoryToggle"), 4);
    EXPECT_FALSE(w.Stored("GP_Menu"));
    EXPECT_FALSE(w.Stored("GP_Cancel"));
}

TEST(GamepadMapping, AStoredMappingIsLoadedAsStoredWithMenuAndCancelFixed) {
    // InputWorld and not PadWorld, because the entries have to be in the store before the manager
    // is created and reads them.
    InputWorld w;
    rt::PlayerPrefs::setInt("GP_Attack", 7);
    rt::PlayerPrefs::setInt("GP_Interaction", 5);
    auto* pads = w.Add<GamepadManager>("GamepadManager");
    EXPECT_EQ(pads->buttonMapping.attack, 7);
    EXPECT_EQ(pads->buttonMapping.interaction, 5);
    EXPECT_EQ(pads->buttonMapping.dash, 6) << "a missing entry takes the preset's button";
    EXPECT_EQ(pads->buttonMapping.menu, 12);
    EXPECT_EQ(pads->buttonMapping.cancel, 33);
}

TEST(GamepadMapping, SetButtonSwapsWithTheActionThatHeldTheButton) {
    PadWorld w;
    // Dash starts on 6 and attack on 5. Giving dash 5 hands attack the 6 that dash leaves, and
    // both entries are stored. Swapping instead of overwriting keeps the two actions from sharing
    // a button.
    w.pads->SetButton("dash", 5);
    EXPECT_EQ(w.pads->GetButtonByAction("attack"), 6);
    EXPECT_EQ(w.pads->GetButtonByAction("dash"), 5);
    EXPECT_EQ(w.StoredInt("GP_Attack"), 6);
    EXPECT_EQ(w.StoredInt("GP_Dash"), 5);
}

TEST(GamepadMapping, CancelIsNoActionName) {
    PadWorld w;
    // An unknown name yields 6, and "cancel" counts as unknown: its real button is 33. Dash is on
    // 6 too, so this result does not prove that a name was known.
    EXPECT_EQ(w.pads->GetButtonByAction("cancel"), 6);
    EXPECT_EQ(w.pads->GetButtonByAction(""), 6);
    const auto before = w.pads->GetButtonMapping();
    w.pads->SetButtonByAction("cancel", 4);
    // 5 belongs to attack, so a swap that ran before the name was checked would change attack
    // while cancel stayed at 33.
    w.pads->SetButton("cancel", 5);
    const auto after = w.pads->GetButtonMapping();
    EXPECT_EQ(after.cancel, 33);
    EXPECT_EQ(after.attack, before.attack) << "nothing handed over for an unknown name";
    EXPECT_EQ(w.pads->FindActionByButton(12), "menu");
    EXPECT_EQ(w.pads->FindActionByButton(40), "");
}

TEST(GamepadMapping, TheDPadSchemeMovesTheQuickItemsDashShopAndInventory) {
    PadWorld w;
    // The change goes through InputManager and reaches the pad mapping within the same call. Quick
    // shop has to leave 0, d-pad up, as the d-pad now moves the character. Others shift along:
    // dash goes from 6 to 8 and potion2 takes 6; inventory goes from 4 to 13 and potion1 takes 4.
    w.inputs->SetGamepadMovementScheme(InputManager::GamepadMovementScheme::DPad);
    const auto m = w.pads->GetButtonMapping();
    EXPECT_EQ(m.potion1, 4);
    EXPECT_EQ(m.potion2, 6);
    EXPECT_EQ(m.dash, 8);
    EXPECT_EQ(m.quickShop, 9);
    EXPECT_EQ(m.inventoryToggle, 13);
    EXPECT_EQ(m.attack, 5);
    EXPECT_EQ(w.StoredInt("GP_Dash"), 8);
    EXPECT_EQ(w.StoredInt("GP_InventoryToggle"), 13);
    EXPECT_EQ(w.StoredInt("GamepadMovementScheme"), 2);
}

struct MappingCase {
    const char* name;
    void (*apply)(InputManager&, GamepadManager&);
};

class StoredPadButtons : public ::testing::TestWithParam<MappingCase> {};

TEST_P(StoredPadButtons, AreElevenDifferentButtons) {
    PadWorld w;
    GetParam().apply(*w.inputs, *w.pads);
    std::set<int> buttons;
    for (const char* key : kStoredKeys) {
        ASSERT_TRUE(w.Stored(key)) << key;
        // The second member of insert's result is false for a button already in the set, so a
        // clash is reported at the later key. A shared button would let one press stand for two
        // actions.
        EXPECT_TRUE(buttons.insert(w.StoredInt(key)).second) << key << " shares button " << w.StoredInt(key);
    }
}

// The last case moves attack to 7 under the d-pad scheme, so the reset has a changed mapping to
// put right. The empty lambda checks what creation alone has stored.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredPadButtons,
    ::testing::Values(
        MappingCase{"the first start", [](InputManager&, GamepadManager&) {}},
        MappingCase{"the left-stick preset",
                    [](InputManager&, GamepadManager& p) { p.ApplyButtonPreset(InputManager::LeftStickPreset); }},
        MappingCase{"the right-stick scheme",
                    [](InputManager& i, GamepadManager&) {
                        i.SetGamepadMovementScheme(InputManager::GamepadMovementScheme::RightStick);
                    }},
        MappingCase{"the d-pad scheme",
                    [](InputManager& i, GamepadManager&) {
                        i.SetGamepadMovementScheme(InputManager::GamepadMovementScheme::DPad);
                    }},
        MappingCase{"the reset to the default mapping", [](InputManager&, GamepadManager& p) { p.ResetToDefault(); }},
        MappingCase{"the reset to the scheme's preset",
                    [](InputManager& i, GamepadManager& p) {
                        i.SetGamepadMovementScheme(InputManager::GamepadMovementScheme::DPad);
                        p.SetButton("attack", 7);
                        p.ResetToDefaultWithScheme();
                    }}),
    test_support::CaseName{});

TEST(GamepadMapping, TheResetWithTheSchemeClearsTheCustomisedMark) {
    PadWorld w;
    // Written by hand so that the mark is present before the reset. The scheme is still the left
    // stick here, which is why attack returns to 5.
    rt::PlayerPrefs::setInt("GamepadButtonsCustomized", 1);
    w.pads->SetButton("attack", 7);
    w.pads->ResetToDefaultWithScheme();
    EXPECT_EQ(w.StoredInt("GP_Attack"), 5);
    EXPECT_EQ(w.StoredInt("GamepadButtonsCustomized"), 0);
}

TEST(GamepadLayer, ASecondCopyRemovesItsOwnHost) {
    PadWorld w;
    // Moves dash off its preset button 6, so the last check would notice if the second copy had
    // put the preset back.
    w.pads->SetButton("dash", 5);
    rt::GameObject* second = w.scene.createObject("GamepadManager");
    second->addComponent<GamepadManager>();
    w.Frames(1);
    EXPECT_EQ(GamepadManager::Instance(), w.pads);
    EXPECT_EQ(w.scene.findObjectsOfType<GamepadManager>().size(), 1u);
    EXPECT_EQ(w.pads->GetButtonByAction("dash"), 5);
}

}  // namespace
}  // namespace game
