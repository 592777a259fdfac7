// The play screen's HUD in the whole main scene, at a desktop's 1280 x 720 and at a phone's
// 2400 x 1080: the buttons of both bottom-right groups keep to the lower right and out of the
// middle of the view, where the player and the monsters fight; the touch stick keeps to the lower
// left; the room map at the top right is opaque; no stand-in controls stand on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/main_scene_fixture.h"
#include "effects/dummy_damage_meter.h"
#include "effects/npc_damage_info.h"
#include "hud/char_control_ui.h"
#include "hud/main_center_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

struct ScreenSize {
    const char* name;
    int width;
    int height;
};

constexpr ScreenSize kScreens[] = {{"Desktop1280x720", 1280, 720}, {"Phone2400x1080", 2400, 1080}};

class HudLayout : public test_support::MainSceneFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    HudLayout() : MainSceneFixture({.width = GetParam().width, .height = GetParam().height, .readsPixels = true}) {}

    float W() const { return static_cast<float>(GetParam().width); }
    float H() const { return static_cast<float>(GetParam().height); }
    // The middle of the view (screen pixels, origin at the bottom left): the central 40 % of the
    // width and 60 % of the height, around the player.
    rt::Rect Middle() const { return {0.3f * W(), 0.2f * H(), 0.4f * W(), 0.6f * H()}; }

    static bool Overlap(const rt::Rect& a, const rt::Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }
    static std::string Describe(const rt::Rect& r) {
        return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
               std::to_string(r.height) + ")";
    }
    rt::Rect RectOf(const std::string& path) {
        rt::GameObject* go = scene.findIncludingInactive(path);
        EXPECT_NE(go, nullptr) << path;
        rt::RectTransform* r = go ? rt::rectOf(*go) : nullptr;
        return r ? r->screenRect() : rt::Rect{};
    }
    rt::Color Pixel(int x, int yFromTop) {
        const auto px = painter->readPixels();
        return rt::unpackRgba(px[static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(GetParam().width) +
                                 static_cast<std::size_t>(x)]);
    }
};

// The twelve buttons of a group: the eight movable ones and the four proximity buttons.
std::vector<std::string> GroupButtons(const std::string& group) {
    const std::string root = "Canvas/NormalPanel/RightBottom/" + group + "/";
    std::vector<std::string> paths;
    for (const game::HudButtonPlace& p : game::HudButtonPlaces()) {
        const std::string name = p.name;
        if (name == "RightPlusOptionBts") continue;
        paths.push_back(root + (name == "AttackBtReal" ? name : "Buttons/" + name));
    }
    for (const char* bt : {"ConversationBt", "GetItemBt", "PortalBt", "QuickPortalBt"})
        paths.push_back(root + "RightPlusOptionBts/" + bt);
    return paths;
}

TEST_P(HudLayout, EveryButtonOfBothGroupsStandsInTheLowerRightOutsideTheMiddle) {
    runner.frames(2);
    for (const char* group : {"Pc", "Mob"}) {
        for (const std::string& path : GroupButtons(group)) {
            const rt::Rect r = RectOf(path);
            ASSERT_GT(r.width, 0.0f) << path;
            EXPECT_FALSE(Overlap(r, Middle())) << path << " " << Describe(r) << " covers the middle of the view";
            EXPECT_GE(r.x, 0.5f * W()) << path << " " << Describe(r) << " reaches into the left half";
            EXPECT_LE(r.xMax(), W() + 0.5f) << path << " " << Describe(r) << " leaves the screen";
            EXPECT_GE(r.y, -0.5f) << path << " " << Describe(r) << " leaves the screen";
            EXPECT_LE(r.yMax(), 0.62f * H()) << path << " " << Describe(r) << " climbs into the upper part";
        }
    }
}

TEST_P(HudLayout, NoTwoButtonsOfAGroupOverlap) {
    runner.frames(2);
    for (const char* group : {"Pc", "Mob"}) {
        const std::vector<std::string> paths = GroupButtons(group);
        for (std::size_t i = 0; i < paths.size(); ++i)
            for (std::size_t j = i + 1; j < paths.size(); ++j)
                EXPECT_FALSE(Overlap(RectOf(paths[i]), RectOf(paths[j]))) << paths[i] << " and " << paths[j];
    }
}

TEST_P(HudLayout, TheTouchStickRestsInTheLowerLeftAndTheRoomMapAtTheTopRight) {
    runner.frames(2);
    const rt::Rect stick = RectOf("Canvas/NormalPanel/Player_Joystick_Left/illusion");
    EXPECT_FALSE(Overlap(stick, Middle())) << Describe(stick);
    EXPECT_LE(stick.xMax(), 0.3f * W()) << Describe(stick);
    EXPECT_LE(stick.yMax(), 0.5f * H()) << Describe(stick);

    const rt::Rect map = RectOf("Canvas/NormalPanel/MapInfo");
    EXPECT_FALSE(Overlap(map, Middle())) << Describe(map);
    EXPECT_GE(map.x, 0.7f * W()) << Describe(map);
    EXPECT_GE(map.y, 0.5f * H()) << Describe(map);
}

// The pick-up toasts stand at the top, left of the room map and below its title, clear of both
// and of every button.
TEST_P(HudLayout, ThePickUpToastsStandLeftOfTheRoomMapClearOfItAndItsTitle) {
    runner.frames(2);
    const rt::Rect map = RectOf("Canvas/NormalPanel/MapInfo");
    const rt::Rect title = RectOf("Canvas/NormalPanel/MapTitle");
    for (int i = 0; i < game::CharControlUI::getItemMax; ++i) {
        const std::string path = "Canvas/NormalPanel/GetItemPanel/GetItemInfo" + std::to_string(i);
        scene.findIncludingInactive(path)->setActive(true);
    }
    runner.frames(1);
    for (int i = 0; i < game::CharControlUI::getItemMax; ++i) {
        const std::string path = "Canvas/NormalPanel/GetItemPanel/GetItemInfo" + std::to_string(i);
        const rt::Rect slot = RectOf(path);
        EXPECT_FALSE(Overlap(slot, map)) << path << " " << Describe(slot) << " map " << Describe(map);
        EXPECT_FALSE(Overlap(slot, title)) << path << " " << Describe(slot) << " title " << Describe(title);
        EXPECT_GE(slot.y, 0.5f * H()) << path << " " << Describe(slot);
        for (const char* group : {"Pc", "Mob"})
            for (const std::string& bt : GroupButtons(group))
                EXPECT_FALSE(Overlap(slot, RectOf(bt))) << path << " and " << bt;
    }
}

// The room colours are partly transparent; the plate under them is opaque, so what shows in the
// map does not depend on the floor behind it.
TEST_P(HudLayout, TheRoomMapIsOpaqueWhateverLiesBehindIt) {
    runner.frames(3);
    rt::GameObject* map = scene.find("Canvas/NormalPanel/MapInfo");
    ASSERT_NE(map, nullptr) << "the map shows on a floor of several rooms";
    const rt::Image* plate = map->getComponent<rt::Image>();
    ASSERT_NE(plate, nullptr);
    EXPECT_FLOAT_EQ(plate->color().a, 1.0f);

    const rt::Rect r = rt::rectOf(*map)->screenRect();
    // Points inside the map (a room's icon and the plate around it) and one on the floor left of it.
    const auto sample = [&](float fx, float fy) {
        return Pixel(static_cast<int>(r.x + fx * r.width), static_cast<int>(H() - (r.y + fy * r.height)));
    };
    const float spots[][2] = {{0.05f, 0.05f}, {0.5f, 0.5f}, {0.95f, 0.95f}, {0.2f, 0.8f}, {0.8f, 0.2f}};
    std::vector<rt::Color> before;
    for (const auto& s : spots) before.push_back(sample(s[0], s[1]));
    const rt::Color floorBefore = Pixel(static_cast<int>(r.x) - 40, static_cast<int>(H() - r.center().y));

    // The player walks down a little: the camera follows and the floor behind the map moves.
    play("1 key downArrow down\n9 key downArrow up\n");
    runner.frames(20);
    const rt::Color floorAfter = Pixel(static_cast<int>(r.x) - 40, static_cast<int>(H() - r.center().y));
    ASSERT_FALSE(floorBefore == floorAfter) << "the floor next to the map should have moved";
    for (std::size_t i = 0; i < std::size(spots); ++i)
        EXPECT_TRUE(sample(spots[i][0], spots[i][1]) == before[i]) << "map point " << i << " shows the floor through it";
}

TEST_P(HudLayout, NoStandInControlsAreBuilt) {
    runner.frames(2);
    for (const char* path : {"Canvas/EquipBt", "Canvas/PotionBt", "Canvas/AutoPotionBt", "Canvas/PanelBt",
                             "Canvas2/TestRoomPanel"})
        EXPECT_EQ(scene.findIncludingInactive(path), nullptr) << path;
    // Nothing on the play screen reads as one of them.
    const std::vector<std::string> standIns = {"Equip", "Potion", "Auto", "Panel", "탑에 오신 것을 환영합니다, 모험가님!",
                                               "塔へようこそ、冒険者さん！"};
    for (const char* canvas : {"Canvas", "Canvas2"}) {
        std::vector<rt::GameObject*> todo{scene.find(canvas)};
        while (!todo.empty()) {
            rt::GameObject* go = todo.back();
            todo.pop_back();
            if (!go || !go->activeInHierarchy()) continue;
            if (const rt::Text* t = go->getComponent<rt::Text>()) {
                for (const std::string& s : standIns) EXPECT_NE(t->text(), s) << go->name();
            }
            for (rt::GameObject* child : go->children()) todo.push_back(child);
        }
    }
}

// The training dummy's meter is a text in the world, drawn before (under) both overlays; the HUD's
// top bars, which it passes under when the dummy stands near the top of the view, are opaque.
TEST_P(HudLayout, TheDummysMeterIsDrawnInTheWorldUnderTheHudsOpaqueTopBars) {
    runner.frames(2);
    rt::GameObject* dummy = nullptr;
    for (game::NpcDamageInfo* d : scene.findObjectsOfType<game::NpcDamageInfo>())
        if (d->gameObject().activeInHierarchy()) dummy = &d->gameObject();
    ASSERT_NE(dummy, nullptr) << "the town holds the training puppet";
    game::DummyDamageMeter::Report(dummy, rt::BigInt(12));
    runner.frames(3);
    game::DummyDamageMeter* meter = game::DummyDamageMeter::Instance();
    ASSERT_NE(meter, nullptr);
    rt::Canvas* meterCanvas = rt::rectOf(meter->gameObject())->canvas();
    ASSERT_NE(meterCanvas, nullptr);
    EXPECT_TRUE(meterCanvas->isWorldSpace());
    EXPECT_EQ(meterCanvas->gameObject().name(), "CanvasWorld");

    const std::vector<rt::Canvas*>& order = systems.ui->canvasesInDrawOrder();
    const auto at = [&](const char* name) {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i]->gameObject().name() == name) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(at("CanvasWorld"), 0);
    EXPECT_LT(at("CanvasWorld"), at("Canvas"));
    EXPECT_LT(at("CanvasWorld"), at("Canvas2"));

    for (const char* plate : {"Canvas/NormalPanel/TopBar/Status_All/StatusGold",
                              "Canvas/NormalPanel/TopBar/Status_All/StatusZirl", "Canvas/NormalPanel/TopBar/Button_Menu"}) {
        const rt::Image* img = rt::findComponent<rt::Image>(scene, plate);
        ASSERT_NE(img, nullptr) << plate;
        EXPECT_FLOAT_EQ(img->color().a, 1.0f) << plate;
    }
}

// The automatic-potion settings open from the potion button in the menu's shop tab, tapped as a
// player taps it.
TEST_P(HudLayout, TheShopTabsPotionButtonOpensTheAutomaticPotionSettings) {
    runner.frames(2);
    auto* menu = rt::findComponent<game::MainCenterUI>(scene, "GameManager");
    ASSERT_NE(menu, nullptr);
    menu->SetOptionPanelOn(true);
    menu->SetTab(game::MainCenterUI::kShopTab);
    runner.frames(2);
    rt::GameObject* icon = scene.find("Canvas/OptionPanel/CashShopPanel/TabMenu/AutoPotionIcon");
    ASSERT_NE(icon, nullptr) << "the shop tab shows its potion button";
    rt::GameObject* panel = scene.findIncludingInactive("Canvas2/OptionPanel/AutoUsePotionPanel");
    EXPECT_TRUE(panel == nullptr || !panel->activeInHierarchy());

    const rt::Vec2 at = rt::rectOf(*icon)->screenRect().center();
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(H() - at.y);
    play(std::to_string(scriptFrame() + 2) + " mouse left down " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(scriptFrame() + 4) + " mouse left up " + std::to_string(x) + " " + std::to_string(y) + "\n");
    runner.frames(8);
    panel = scene.findIncludingInactive("Canvas2/OptionPanel/AutoUsePotionPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy()) << "the settings opened over the menu";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return std::string(info.param.name); });

}  // namespace
