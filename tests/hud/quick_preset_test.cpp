// The HUD's quick equipment-preset button in the whole game: shown only with the setting on and
// an item in another preset, its text, and the equipment key's switch to the next preset that
// holds an item (the inventory's preset tabs following). Also the hub's forced tab choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "items/equipment_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/ui/text.h"
#include "screens/inventory_ui.h"
#include "settings/settings.h"
#include "support/case_name.h"

namespace game {
namespace {

using Fixture = test_support::MainSceneFixture;

// Presets are counted from 0 in the fields and from 1 on the button, so preset 1 goes with the
// text Preset 2. The text names the preset in use after the key, not the one that comes next.
struct QuickPresetCase {
    const char* name;
    bool itemInPreset1;
    bool itemInPreset2;
    bool swapSetting;
    bool shownBefore;
    int presetAfterKey;  // 0-based
    const char* textAfter;  // "" when hidden
};

class QuickPreset : public Fixture, public ::testing::WithParamInterface<QuickPresetCase> {
protected:
    QuickPreset() : Fixture(Options{.width = 1280, .height = 720}) {}
    MainCenterUI* Menu() { return rt::findComponent<MainCenterUI>(scene, "GameManager"); }
    EquipmentManager* Equipment() { return rt::findComponent<EquipmentManager>(scene, "GameManager"); }
    // The button is hidden in several cases, so the lookup has to include inactive objects.
    rt::GameObject* Button() { return scene.findIncludingInactive(MainCenterUI::kQuickEquipChangePath); }
    // Makes a new item per call, so two presets filled by a test would not share one sword.
    static std::shared_ptr<ItemInfo> Sword() {
        auto sword = std::make_shared<ItemInfo>();
        sword->SettingItem(1, 100000, 0);
        return sword;
    }
};

TEST_P(QuickPreset, ButtonAndKeyFollowThePresetsAndTheSetting) {
    const QuickPresetCase& c = GetParam();
    EquipmentManager& equipment = *Equipment();
    // The table's results count from preset 0, so the test stops here if the game starts in
    // another one.
    ASSERT_EQ(equipment.GetNowPresetNum(), 0);
    // The item is written straight into the preset's list, past the manager's own methods.
    if (c.itemInPreset1) equipment.equipItemInfos[1].emplace_back(Sword(), 1);
    if (c.itemInPreset2) equipment.equipItemInfos[2].emplace_back(Sword(), 1);
    Settings::SetQuickPresetSwap(c.swapSetting);
    // Refreshes the button by hand, after both the items and the setting are in place, because
    // shownBefore depends on both.
    Menu()->SetQuickEquipmentChangeTx();
    ASSERT_NE(Button(), nullptr);
    EXPECT_EQ(Button()->activeSelf(), c.shownBefore);

    play("1 key c down\n3 key c up\n");
    // Runs on past the key's release in the script, so the switch and the button's refresh are
    // done before the checks.
    runner.frames(6);
    EXPECT_EQ(equipment.GetNowPresetNum(), c.presetAfterKey);
    // An empty text in the table stands for a hidden button, whose label is then not read.
    const bool shownAfter = std::string(c.textAfter).size() > 0;
    EXPECT_EQ(Button()->activeSelf(), shownAfter);
    if (shownAfter) {
        EXPECT_EQ(rt::findComponent<rt::Text>(*Button(), "Text")->text(), c.textAfter);
    }
}

// In the third case the key starts at 0, passes the empty preset 1 and stops at 2. In the second
// the button stays visible after the switch, because preset 0 still holds the worn sword.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuickPreset,
    ::testing::Values(
        QuickPresetCase{"EveryOtherPresetEmptyHidesAndTheKeyChangesNothing", false, false, true, false, 0, ""},
        QuickPresetCase{"AnItemInPreset1SwitchesToIt", true, false, true, true, 1, "Preset 2"},
        QuickPresetCase{"OnlyPreset2HoldsAnItemSkipsTheEmptyOne", false, true, true, true, 2, "Preset 3"},
        // The key still switches: the setting hides only the button.
        QuickPresetCase{"SettingOffHidesTheButton", true, false, false, false, 1, ""}),
    test_support::CaseName{});

class QuickPresetScene : public Fixture {
protected:
    QuickPresetScene() : Fixture(Options{.width = 1280, .height = 720}) {}
};

TEST_F(QuickPresetScene, TheKeySwitchMovesTheInventorysPresetTabsAndComesBackCyclically) {
    auto* equipment = rt::findComponent<EquipmentManager>(scene, "GameManager");
    auto* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
    auto sword = std::make_shared<ItemInfo>();
    sword->SettingItem(1, 100000, 0);
    equipment->equipItemInfos[1].emplace_back(sword, 1);
    // The start's refresh ran two frames in (the preset was empty then): hidden.
    EXPECT_FALSE(scene.findIncludingInactive(MainCenterUI::kQuickEquipChangePath)->activeSelf());
    // Calls the switch directly, without the key, so the result does not hang on input or on the
    // hidden button.
    menu->ChangeQuickEquipment();
    EXPECT_EQ(equipment->GetNowPresetNum(), 1);
    auto* inventory = rt::findComponent<InventoryUI>(scene, "GameManager");
    rt::GameObject* tabs = inventory->equipTf.get();
    ASSERT_NE(tabs, nullptr);
    // The tab objects are numbered from 0 like the presets. Both colours are checked, so the old
    // tab must lose its mark when the new one gains it.
    EXPECT_EQ(rt::findComponent<rt::Text>(*tabs, "Preset1/Text")->color(), InventoryUI::kSelectedLabelColor);
    EXPECT_EQ(rt::findComponent<rt::Text>(*tabs, "Preset0/Text")->color(), InventoryUI::kUnselectedLabelColor);
    // The presets after 1 are empty, so the search wraps round to 0.
    menu->ChangeQuickEquipment();
    EXPECT_EQ(equipment->GetNowPresetNum(), 0) << "back to the first preset, which holds the worn sword";
}

TEST_F(QuickPresetScene, ForcedTabOpensItsScreenWithoutClosingTheOpenOne) {
    auto* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
    menu->SetOptionPanelOn(true);
    // Read after the panel has opened, since this is the tab that the forced choice must remember.
    const int before = menu->nowSelectOption;
    menu->SetForceTab(MainCenterUI::kSettingTab);
    EXPECT_EQ(menu->nowSelectOption, MainCenterUI::kSettingTab);
    // The settings tab keeps its way back in a field of its own, separate from
    // previousSelectOption.
    EXPECT_EQ(menu->previousSettingSelectOption, before);
    menu->SetForceTab(MainCenterUI::kShopTab);
    EXPECT_EQ(menu->previousSelectOption, MainCenterUI::kInvenTab) << "the tab before the shop is not recorded";
    // Checked after the shop was forced on top, so it shows that the second forced choice left the
    // first screen active.
    EXPECT_TRUE(scene.findIncludingInactive("Canvas/OptionPanel/" + MainCenterUI::TabScreenName(MainCenterUI::kSettingTab))
                    ->activeSelf())
        << "the settings screen stays open";
}

}  // namespace
}  // namespace game
