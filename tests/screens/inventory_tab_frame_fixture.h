// The whole main scene at 1280 x 720 with the keyboard in use, for drawn frames of the menu's
// inventory tab: the bag (emptied), the tab and the menu hub found on "GameManager", swords put in
// the bag straight in memory, the tab opened as the menu opens it, and the colour looks that the
// drawn-frame tests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/render/painter.h"
#include "screens/inventory_ui.h"

namespace test_support {

class InventoryTabFrameFixture : public MainSceneFixture {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    InventoryTabFrameFixture()
        : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3, .readsPixels = true}) {}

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
    // The colour of the pixel at x and y (counted from the bottom) of a 1280 x 720 frame.
    rt::Color At(const std::vector<std::uint32_t>& px, float x, float yFromBottom) const {
        const int ix = static_cast<int>(x);
        const int iy = kHeight - 1 - static_cast<int>(yFromBottom);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    // Each of the red, green and blue channels of `a` and `b` within `tolerance`.
    static bool Near(rt::Color a, rt::Color b, float tolerance) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }
    // "r, g, b" for failure messages.
    static std::string Rgb(rt::Color c) {
        return std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b);
    }

    game::InventoryManager* bag = nullptr;
    game::InventoryUI* inventory = nullptr;
    game::MainCenterUI* menu = nullptr;
};

}  // namespace test_support
