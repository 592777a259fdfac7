// The first run in the whole main scene of a fresh data folder: the welcome window starts the
// scenario, a new save's first weapon slot has a skill (so the skill beat's cast can come), the
// armour drops in the player's room, and the end of the run leaves steps 100 to 130 completed and
// the armour worn in the protected store.
#include <gtest/gtest.h>

#include <string>

#include "game/main_scene_fixture.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/secure_prefs.h"
#include "player/player_info.h"
#include "tutorial/tutorial_director.h"
#include "tutorial/tutorial_intro_modal.h"
#include "tutorial/tutorial_lesson_modal.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_scenario_beats.h"
#include "tutorial/tutorial_scenario_runner.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {
namespace {

class FirstRunScene : public test_support::MainSceneFixture {
protected:
    FirstRunScene() : MainSceneFixture({.keepIntro = true}) {}
    void TearDown() override {
        TutorialDirector::StopScenario();
        MainSceneFixture::TearDown();
    }
};

TEST_F(FirstRunScene, ANewSaveWalksThroughToTheWornArmourAndTheCompletedSteps) {
    runner.frames(2);
    TutorialIntroModal* intro = TutorialDirector::Intro();
    ASSERT_NE(intro, nullptr) << "a fresh folder opens the welcome window";
    intro->Close();
    runner.frames(1);
    TutorialScenarioRunner* scenario = TutorialDirector::Runner();
    ASSERT_NE(scenario, nullptr);
    ASSERT_NE(dynamic_cast<OpeningTitleBeat*>(scenario->Current()), nullptr);

    auto* equipment = rt::findComponent<EquipmentManager>(scene, "GameManager", true);
    auto* bag = rt::findComponent<InventoryManager>(scene, "GameManager", true);
    const PlayerInfo* player = rt::findComponent<PlayerInfo>(scene, "Player");
    ASSERT_TRUE(equipment && bag && player);
    EXPECT_GT(equipment->GetWeaponSkill(0), 0) << "the skill beat needs a skill in the first slot";

    for (int i = 0; i < 6; ++i) scenario->Advance();  // on to the armour beat
    auto* armour = dynamic_cast<EquipArmorBeat*>(scenario->Current());
    ASSERT_NE(armour, nullptr);
    EXPECT_TRUE(armour->DropSucceeded()) << "the armour drops in the player's room";
    EXPECT_EQ(armour->CurrentStage(), EquipArmorBeat::Stage::AwaitPickup);

    ItemInfo picked;
    picked.SettingItem(1, EquipArmorBeat::kArmorItem, 1);
    ASSERT_TRUE(bag->GetItem(picked, true));
    runner.frames(1);
    EXPECT_EQ(armour->CurrentStage(), EquipArmorBeat::Stage::AwaitMenuOpen);
    TutorialManager::Raise(TutorialEvent::InventoryOpened);
    EXPECT_EQ(armour->CurrentStage(), EquipArmorBeat::Stage::AwaitEquip);
    const int index = bag->GetItemFirstIndex(EquipArmorBeat::kArmorItem);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(equipment->EquipItem(EquipmentManager::EquipmentSlot::Armor, bag->GetItemInfo(index)));
    runner.frames(2);
    ASSERT_EQ(armour->CurrentStage(), EquipArmorBeat::Stage::WrapModal) << "the menu is shut";
    for (int page = 0; page < 2; ++page) {
        TutorialLessonModal* wrap = TutorialUIHelpers::CurrentLessonModal();
        ASSERT_NE(wrap, nullptr) << page;
        wrap->OnOkClicked();
        runner.frames(30);
    }
    EXPECT_EQ(TutorialDirector::Runner(), nullptr);
    for (const char* key : {"Tut_Done_100", "Tut_Done_110", "Tut_Done_120", "Tut_Done_130"})
        EXPECT_TRUE(rt::SecurePrefs::getBool(key, false)) << key;
    const ItemInfo* worn = equipment->GetItemInfoWithEquipSlot(EquipmentManager::EquipmentSlot::Armor);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->id(), EquipArmorBeat::kArmorItem);
}

}  // namespace
}  // namespace game
