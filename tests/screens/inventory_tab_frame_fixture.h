// The whole main scene at 1280 x 720 with the keyboard in use, for drawn frames of the menu's
// inventory tab: the bag (emptied), the tab and the menu hub found on "GameManager", swords put in
// the bag straight in memory, and the tab opened as the menu opens it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "screens/inventory_ui.h"

namespace test_support {

class InventoryTabFrameFixture : public MainSceneFixture {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    InventoryTabFrameFixture()
        : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3}) {}

    void SetUp() override {
        MainSceneFixture::SetUp();
        bag = rt::findComponent<game::InventoryManager>(scene, "GameManager");
        inventory = rt::findComponent<game::InventoryUI>(scene, "GameManager");
        menu = rt::findComponent<game::MainCenterUI>(scene, "GameManager");
        ASSERT_TRUE(bag && inventory && menu);
        bag->invenItemInfos.clear();
    }
    // A sword of rarity 0..5 (the legend sword raised by one or two steps for 4 and 5).
    void AddSword(int rarity) {
        auto e = std::make_shared<game::ItemInfo>();
        e->SettingItem(1, 100000 + 1000 * std::min(rarity, 3), 0);
        e->rarityUp = std::max(0, rarity - 3);
        bag->invenItemInfos.push_back(e);
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    }
    // The menu open on the inventory tab, three frames on.
    void OpenTab() {
        menu->nowSelectOption = game::MainCenterUI::kInvenTab;
        menu->SetOptionPanelOn(true);
        runner.frames(3);
    }

    game::InventoryManager* bag = nullptr;
    game::InventoryUI* inventory = nullptr;
    game::MainCenterUI* menu = nullptr;
};

}  // namespace test_support
