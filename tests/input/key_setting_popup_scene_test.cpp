// The rebinding popup in the main scene: built closed under the overlay canvas, and a key bound
// in it and confirmed is the HUD's key, kept in the data folder through a reload.
#include <gtest/gtest.h>

#include <string>

#include "game/main_scene_fixture.h"
#include "hud/char_control_ui.h"
#include "input/key_changer.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/data/player_prefs.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"

namespace game {
namespace {

class KeySettingPopupScene : public test_support::MainSceneFixture {
protected:
    KeySettingPopupScene() : MainSceneFixture({.warmUpFrames = 2}) {}

    rt::GameObject* Panel() const { return scene.findIncludingInactive("Canvas2")->find("ControllerSettingPanel"); }
    void Press(rt::Key k) {
        systems.input->queueEvent(rt::InputEvent::keyDown(k));
        runner.frames(1);
        systems.input->queueEvent(rt::InputEvent::keyUp(k));
        runner.frames(1);
    }
};

TEST_F(KeySettingPopupScene, IsBuiltClosedWithTheSchemeRowAndTheThirteenSlots) {
    rt::GameObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    KeyChanger* keys = rt::findComponent<KeyChanger>(scene, "GameManager");
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(keys->KeyListRoot(), nullptr);
    EXPECT_EQ(keys->KeyListRoot(), panel->find("KeySettingPopup/ScrollRect/Content"));
    EXPECT_EQ(keys->GetMaxSlot(), 13);
    EXPECT_EQ(keys->KeyListRoot()->child(0)->name(), "MovementScheme");
    EXPECT_EQ(keys->KeyListRoot()->child(13)->name(), "InventoryToggle");
    for (std::size_t i = 0; i < keys->KeyListRoot()->childCount(); ++i)
        EXPECT_NE(keys->KeyListRoot()->child(i)->find("Key/Tx"), nullptr) << "row " << i;
}

TEST_F(KeySettingPopupScene, AConfirmedKeyIsTheHudsKeyAndStaysThroughAReload) {
    KeyChanger* keys = rt::findComponent<KeyChanger>(scene, "GameManager");
    CharControlUI* hud = rt::findComponent<CharControlUI>(scene, "GameManager");
    ASSERT_TRUE(keys && hud);
    Panel()->setActive(true);
    keys->SetChangeKeyPanel();
    keys->ChangeTargetKeyOn(12);  // quick shop
    runner.frames(1);
    Press(rt::Key::K);
    EXPECT_EQ(keys->GetKeyBySlot(12), 25);
    EXPECT_EQ(hud->keyQuickShop, 50) << "the HUD keeps its key until the panel is confirmed";

    keys->CloseControlPanelAndSetKeyPP();
    hud->SetShortKeyStandPP();
    Panel()->setActive(false);
    EXPECT_EQ(hud->keyQuickShop, 25);

    scene.reload();
    runner.frames(2);
    hud = rt::findComponent<CharControlUI>(scene, "GameManager");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->keyQuickShop, 25);
    const rt::PlayerPrefsStore onDisk(folder.path());
    EXPECT_EQ(onDisk.getInt("KeyQuickShopV2", 0), 25);
    EXPECT_EQ(onDisk.getInt("KeysCustomized", 0), 1);
}

}  // namespace
}  // namespace game
