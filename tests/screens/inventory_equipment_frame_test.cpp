// Drawn frames of the main scene with the inventory tab's equipment panel open: each slot's
// background and frame are drawn in the colours of its item's rarity, and the panel's controls
// (slots, weapon tabs, preset buttons) stand apart from each other on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "items/equipment_manager.h"
#include "items/item_icon_art.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"
#include "screens/inventory_ui.h"

namespace game {
namespace {

// The width is also the row length used to index the pixels that were read back, so the fixture
// and At must share these constants.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
using Slot = EquipmentManager::EquipmentSlot;

class EquipmentFrame : public test_support::MainSceneFixture {
protected:
    EquipmentFrame() : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3, .readsPixels = true}) {}

    // Items go straight into the current preset, and this must happen before the tab opens,
    // because that opening is what draws the slots. The pixels are copied once at the end; frames
    // a test runs later do not refresh them.
    void OpenWith(const std::vector<std::pair<Slot, std::pair<int, int>>>& worn) {
        ui = rt::findComponent<InventoryUI>(scene, "GameManager");
        equipment = rt::findComponent<EquipmentManager>(scene, "GameManager");
        ASSERT_TRUE(ui && equipment);
        for (const auto& [slot, item] : worn) {
            auto info = std::make_shared<ItemInfo>();
            info->SettingItem(1, item.first, 0);
            // The raise is added to the rarity in the id's thousands digit, so 323000 raised by 2
            // is drawn as rarity 5.
            info->rarityUp = item.second;
            equipment->equipItemInfos[static_cast<std::size_t>(equipment->nowPresetNum)].emplace_back(info,
                                                                                                     static_cast<int>(slot));
        }
        MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
        ASSERT_NE(menu, nullptr);
        menu->SetOptionPanelOn(true);
        // The whole panel is drawn only by an opening that finds this flag set. Without it the
        // slots could keep the look they had before the items were put in.
        ui->firstSet = true;
        ui->SetInventoryPanel(true);
        runner.frames(2);
        px = painter->readPixels();
    }
    // The child must exist and OpenWith must have run, since `ui` and the result of the search are
    // dereferenced unchecked.
    rt::Rect ScreenRect(const std::string& child) const {
        return rt::rectOf(*ui->equipTf->find(child))->screenRect();
    }
    // The colour drawn at a point (origin at the bottom left).
    rt::Color At(float x, float yFromBottom) const {
        // Pixel rows count from the top while points count from the bottom, so y = 100.7 becomes
        // 100 and then row 719 - 100 = 619. Nothing is clamped here, so the point has to lie on
        // the screen.
        const int ix = static_cast<int>(x);
        const int iy = kHeight - 1 - static_cast<int>(yFromBottom);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    // Each channel must be within the tolerance by itself, and alpha is not compared.
    static bool Near(rt::Color a, rt::Color b, float tolerance = 0.05f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }

    InventoryUI* ui = nullptr;
    EquipmentManager* equipment = nullptr;
    std::vector<std::uint32_t> px;
};

std::string Rgb(rt::Color c) { return std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b); }

TEST_F(EquipmentFrame, EachSlotIsDrawnInTheColoursOfItsItemsRarity) {
    // The ids give rarities 0, 1, 2 and 3 through their thousands digit, and the earring reaches 5
    // by its raise. Ring0 is left empty and is expected to look like rarity 0.
    OpenWith({{Slot::Head, {210000, 0}},
              {Slot::Armor, {201000, 0}},
              {Slot::Shoes, {222000, 0}},
              {Slot::Necklace, {313000, 0}},
              {Slot::Earring, {323000, 2}}});
    const struct {
        const char* slot;
        int rarity;
    } slots[] = {{"Head", 0}, {"Armor", 1}, {"Shoes", 2}, {"Necklace", 3}, {"Earring", 5}, {"Ring0", 0}};
    for (const auto& s : slots) {
        const rt::Rect r = ScreenRect(s.slot);
        // The two samples below lie at 14% and 8% of the width. At 40 pixels that is 5.6 and 3.2
        // pixels from the edge, so a much smaller slot would no longer keep the background and the
        // ring apart.
        ASSERT_GT(r.width, 40.0f) << s.slot;
        // Inside the frame and outside the item's picture: the background.
        const rt::Color back = At(r.x + r.width * 0.14f, r.center().y);
        EXPECT_TRUE(Near(back, ui->iconBackColor[static_cast<std::size_t>(s.rarity)])) << s.slot << ": " << Rgb(back);
        // On the frame's ring: the rarity's frame colour.
        const rt::Color frame = At(r.x + r.width * 0.08f, r.center().y);
        EXPECT_TRUE(Near(frame, RarityColor(s.rarity), 0.08f)) << s.slot << ": " << Rgb(frame);
    }
}

TEST_F(EquipmentFrame, TheControlsOfThePanelStandApartInTheLeftHalf) {
    OpenWith({});
    // Three usable weapons bring in the third tab and the layout with two rows of tabs. The extra
    // frame lets the new layout settle before the rectangles are read.
    equipment->weaponNum = 3;
    ui->SetWeaponIconNumber();
    runner.frames(1);
    // Weapon1 and Weapon2 are left out because only the selected tab's weapon slot is shown at a
    // time.
    const char* names[] = {"Weapon0",  "Head",          "Armor",         "Shoes",         "Necklace", "Earring", "Ring0",
                           "Ring1",    "Artifact",      "SelectWeapon0", "SelectWeapon1", "SelectWeapon2",
                           "Preset0",  "Preset1",       "Preset2"};
    std::vector<rt::Rect> rects;
    for (const char* n : names) {
        const rt::Rect r = ScreenRect(n);
        EXPECT_GE(r.x, 0.0f) << n;
        EXPECT_LE(r.x + r.width, kWidth / 2.0f + 1.0f) << n;
        EXPECT_GE(r.y, 0.0f) << n;
        // The limit is 0.8 * 720 = 576 pixels from the bottom.
        EXPECT_LE(r.y + r.height, kHeight * 0.8f) << n << " stays below the menu's tabs";
        rects.push_back(r);
    }
    // Starting j after i compares each pair once and no control with itself: 15 controls give 105
    // pairs.
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const rt::Rect& a = rects[i];
            const rt::Rect& b = rects[j];
            // A gap on one axis is enough. Half a pixel of overlap is allowed, so neighbours whose
            // edges touch after rounding still count as apart.
            const bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
                               a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
            EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
        }
}

// The equipment panel shares the tab's "Panel" with the grid: every control of it lies inside that
// panel (none cut off at the screen's bottom) and clear of the grid side and its bottom bar.
TEST_F(EquipmentFrame, TheControlsOfThePanelStayInsideTheTabAndClearOfTheGrid) {
    OpenWith({});
    equipment->weaponNum = 3;
    ui->SetWeaponIconNumber();
    runner.frames(1);
    // The search also finds a hidden object, so whether the tab is really shown needs its own
    // check below.
    rt::GameObject* tab = scene.findIncludingInactive("Canvas/OptionPanel/InvenPanel/Panel");
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->activeInHierarchy()) << "the opening shows the tab";
    const rt::Rect panel = rt::rectOf(*tab)->screenRect();
    std::vector<std::pair<std::string, rt::Rect>> grid;
    for (const char* side : {"Right_Panel", "Right_Bottom"}) grid.emplace_back(side, rt::rectOf(*tab->find(side))->screenRect());
    // Two rectangles overlap only if they do so on both axes by more than half a pixel. One that
    // ends at 400.4 is still clear of one that starts at 400.
    const auto overlaps = [](const rt::Rect& a, const rt::Rect& b) {
        return a.x + a.width > b.x + 0.5f && b.x + b.width > a.x + 0.5f && a.y + a.height > b.y + 0.5f &&
               b.y + b.height > a.y + 0.5f;
    };
    // The hidden weapon slots can be listed here because the controls are compared with the tab
    // and the grid, not with one another.
    for (const char* n : {"Weapon0", "Weapon1", "Weapon2", "Head", "Armor", "Shoes", "Necklace", "Earring", "Ring0",
                          "Ring1", "Artifact", "SelectWeapon0", "SelectWeapon1", "SelectWeapon2", "Preset0", "Preset1",
                          "Preset2"}) {
        const rt::Rect r = ScreenRect(n);
        EXPECT_GE(r.x, panel.x - 0.5f) << n;
        EXPECT_LE(r.x + r.width, panel.x + panel.width + 0.5f) << n;
        EXPECT_GE(r.y, panel.y - 0.5f) << n << " is cut off below the tab";
        EXPECT_LE(r.y + r.height, panel.y + panel.height + 0.5f) << n;
        for (const auto& [side, g] : grid) EXPECT_FALSE(overlaps(r, g)) << n << " overlaps " << side;
    }
}

}  // namespace
}  // namespace game
