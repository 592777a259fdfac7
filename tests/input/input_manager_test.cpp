// The movement schemes and their presets: what a scheme change stores, what the HUD controls
// load, and the one instance that survives a reload.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "hud/char_control_ui.h"
#include "input/gamepad_manager.h"
#include "input/input_manager.h"
#include "input_test_world.h"
#include "platform/data/player_prefs.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::InputWorld;
using Scheme = InputManager::MovementScheme;
using PadScheme = InputManager::GamepadMovementScheme;

// The order fixes the positions in the expected arrays below. Entry i here is slot i + 1 in
// checkKey: KeyInventoryToggleV2 is entry 12 and checkKey[13].
constexpr std::array<const char*, 13> kKeyEntries = {
    "KeyAttackV2",
    "KeyQV2",
    "KeyWV2",
    "KeyEV2",
    "Key1V2",
    "Key2V2",
    "KeyConversationV2",
    "KeyPortalV2",
    "KeyGetItemV2",
    "KeyChangeEquipmentV2",
    "KeyDashV2",
    "KeyQuickShopV2",
    "KeyInventoryToggleV2",
};

// The HUD controls on "GameManager" over the built button groups, with the input manager.
struct HudWorld : InputWorld {
    explicit HudWorld(bool withInputManager = true) {
        // The button groups are built before CharControlUI is added, and the batch closes once
        // both are in place, with the input manager if asked for. With false, inputs stays null.
        scene.beginBatch();
        if (withInputManager) inputs = Add<InputManager>("InputManager");
        BuildCharControlHud(*scene.createObject("Canvas"));
        hud = Add<CharControlUI>("GameManager");
        scene.endBatch();
    }
    std::array<int, 13> StoredKeys() const {
        std::array<int, 13> keys{};
        for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = StoredInt(kKeyEntries[i]);
        return keys;
    }
    InputManager* inputs = nullptr;
    CharControlUI* hud = nullptr;
};

TEST(MovementSchemes, AFirstStartStoresTheArrowsKeys) {
    HudWorld w;
    EXPECT_EQ(w.StoredKeys(), (std::array<int, 13>{1, 31, 37, 19, 41, 42, 15, 33, 40, 17, 51, 50, 23}));
    // Slot 0 holds 0, the number for no key; the actions start at slot 1 with attack.
    EXPECT_EQ(w.hud->checkKey[0], 0);
    EXPECT_EQ(w.hud->checkKey[1], 1);
    EXPECT_EQ(w.hud->checkKey[13], 23);
}

TEST(MovementSchemes, WasdRewritesTheKeysUnlessTheyAreCustomised) {
    HudWorld w;
    w.inputs->SetMovementScheme(Scheme::WASD);
    EXPECT_EQ(w.StoredInt("MovementScheme"), 1);
    // Attack, change equipment, dash, quick shop and inventory keep the arrows preset's numbers 1,
    // 17, 51, 50 and 23; the other eight entries change.
    EXPECT_EQ(w.StoredKeys(), (std::array<int, 13>{1, 24, 25, 26, 48, 49, 34, 21, 38, 17, 51, 50, 23}))
        << "J K L 8 9 T G X for slots 2 to 9";
    EXPECT_EQ(w.hud->keyGetItem, 38);

    // Goes back to the arrows first, since setting WASD again would do nothing. KeyWV2 is then 37
    // and stays so instead of taking WASD's 25, although KeyQV2 alone was edited: the mark
    // protects the whole set.
    w.inputs->SetMovementScheme(Scheme::Arrows);
    rt::PlayerPrefs::setInt("KeysCustomized", 1);
    rt::PlayerPrefs::setInt("KeyQV2", 16);  // the player's own key
    w.inputs->SetMovementScheme(Scheme::WASD);
    EXPECT_EQ(w.StoredInt("KeyQV2"), 16) << "customised keys stay";
    EXPECT_EQ(w.StoredInt("KeyWV2"), 37);
    EXPECT_EQ(w.hud->keyQ, 16);
}

TEST(MovementSchemes, TheSameSchemeAgainChangesNothing) {
    HudWorld w;
    // The customised mark is not set, so a rewrite would bring back 31. The absent MovementScheme
    // entry shows that the call does not even store the scheme.
    rt::PlayerPrefs::setInt("KeyQV2", 16);
    w.inputs->SetMovementScheme(Scheme::Arrows);
    EXPECT_EQ(w.StoredInt("KeyQV2"), 16);
    EXPECT_FALSE(w.Stored("MovementScheme"));
}

TEST(MovementSchemes, AStoredKeyOfNoneTakesItsDefaultAndIsWrittenBack) {
    InputWorld pre;  // a folder whose bindings were customised with a dash key of none
    rt::PlayerPrefs::setInt("KeysCustomized", 1);
    // 0 means no key. It is replaced on loading even with the customised mark set, as dash would
    // otherwise have no key.
    rt::PlayerPrefs::setInt("KeyDashV2", 0);
    rt::PlayerPrefs::setInt("KeyAttackV2", 2);
    pre.scene.beginBatch();
    BuildCharControlHud(*pre.scene.createObject("Canvas"));
    auto* hud = pre.Add<CharControlUI>("GameManager");
    pre.scene.endBatch();
    EXPECT_EQ(hud->keyDash, 51);
    EXPECT_EQ(pre.StoredInt("KeyDashV2"), 51);
    EXPECT_EQ(hud->keyAttack, 2) << "the other customised keys stay";
    EXPECT_TRUE(hud->isCustomized);
}

TEST(MovementSchemes, StoredSchemesAreReadAtCreation) {
    InputWorld w;
    // Both entries have to be there before Add, because the manager reads them at creation. 24 is
    // skill1 under WASD, against 31 for the arrows; 13 is the d-pad preset's inventory button,
    // against 4 for the left stick.
    rt::PlayerPrefs::setInt("MovementScheme", 1);
    rt::PlayerPrefs::setInt("GamepadMovementScheme", 2);
    auto* inputs = w.Add<InputManager>("InputManager");
    EXPECT_EQ(inputs->GetCurrentScheme(), Scheme::WASD);
    EXPECT_EQ(inputs->GetCurrentGamepadScheme(), PadScheme::DPad);
    EXPECT_EQ(inputs->GetCurrentPreset().skill1, 24);
    EXPECT_EQ(inputs->GetCurrentGamepadPreset().inventoryToggle, 13);
}

struct PadSchemeCase {
    const char* name;
    int scheme;
    int next;
    const char* label;
    int dash;  // the preset's dash button
};

class PadSchemes : public ::testing::TestWithParam<PadSchemeCase> {};

TEST_P(PadSchemes, NameTheirPresetAndTheNextScheme) {
    const PadSchemeCase& c = GetParam();
    const auto scheme = static_cast<PadScheme>(c.scheme);
    EXPECT_EQ(static_cast<int>(InputManager::GetNextGamepadScheme(scheme)), c.next);
    EXPECT_EQ(InputManager::GetGamepadSchemeName(scheme), c.label);
    EXPECT_EQ(InputManager::GetGamepadPreset(scheme).dash, c.dash);
}

// The steps run 0, 1, 2 and back to 0. Seven shows that an unknown number goes to 0 by rule, since
// (7 + 1) mod 3 would be 2. Unknown numbers also get the left stick's name and dash button.
INSTANTIATE_TEST_SUITE_P(Table, PadSchemes,
                         ::testing::Values(PadSchemeCase{"left stick", 0, 1, "Left Stick", 6},
                                           PadSchemeCase{"right stick", 1, 2, "Right Stick", 6},
                                           PadSchemeCase{"d-pad", 2, 0, "D-Pad", 8},
                                           PadSchemeCase{"a stored seven", 7, 0, "Left Stick", 6},
                                           PadSchemeCase{"a stored five", 5, 0, "Left Stick", 6}),
                         test_support::CaseName{});

TEST(MovementSchemes, ASecondInstanceAfterAReloadRemovesItsOwnHost) {
    InputWorld w;
    // The reload runs this builder again while the first manager lives on, which yields the second
    // one.
    w.scene.setBuilder([](rt::Scene& scene) { scene.createObject("InputManager")->addComponent<InputManager>(); });
    w.scene.load();
    InputManager* first = InputManager::Instance();
    ASSERT_NE(first, nullptr);
    first->SetGamepadMovementScheme(PadScheme::RightStick);

    w.scene.reload();
    w.Frames(2);
    EXPECT_EQ(InputManager::Instance(), first);
    EXPECT_EQ(first->GetCurrentGamepadScheme(), PadScheme::RightStick);
    EXPECT_EQ(w.scene.findObjectsOfType<InputManager>().size(), 1u);
    int hosts = 0;
    // Counts root objects by name, because removing just the component would satisfy the check
    // above and leave an empty host behind.
    for (rt::GameObject* root : w.scene.roots()) hosts += root->name() == "InputManager";
    EXPECT_EQ(hosts, 1) << "the copy's host is gone";
}

}  // namespace
}  // namespace game
