// The special-portal chance panel: the miss counters and the world -> the lines shown (the
// floor clear's own factors, capped at 100), hovering the map title and the map box through
// pointer events, the transparent image a bare target gets, and the place under the map box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/map_check_manager.h"
#include "dungeon/stage_manager.h"
#include "hud/clear_portal_percent_ui.h"
#include "hud/localization_manager.h"
#include "hud/room_map_hud.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/placeholders.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace game {
namespace {

// The play screen's map HUD and a game manager whose map manager wires the panel in its awake.
class ChanceScene {
public:
    // The HUD is built before the game manager, so the panel already exists when the map manager's
    // awake looks for it. All of it happens inside one batch.
    ChanceScene() {
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        canvas = scene.createObject("Canvas");
        canvas->addComponent<rt::RectTransform>();
        BuildRoomMapHud(*canvas);
        rt::GameObject* gm = scene.createObject("GameManager");
        stage = gm->addComponent<StageManager>();
        gm->addComponent<MapCheckManager>();
        scene.endBatch();
        panel = canvas->find("NormalPanel/ClearPortalPercent");
    }
    // Runs before the scene member is destroyed, so the current scene never points at a dead
    // object.
    ~ChanceScene() { rt::Scene::setCurrent(nullptr); }

    // Calls the trigger directly, without a raycast. A failed ASSERT leaves this function alone
    // and the calling test carries on, so callers still check the panel themselves.
    void Hover(const char* target, bool enter) {
        rt::GameObject* t = canvas->find(std::string("NormalPanel/") + target);
        ASSERT_NE(t, nullptr);
        auto* trigger = t->getComponent<ClearPortalPercentTrigger>();
        ASSERT_NE(trigger, nullptr) << target;
        rt::PointerData e;
        if (enter) trigger->onPointerEnter(e);
        else trigger->onPointerExit(e);
    }
    // A hidden panel gives an empty string, so stale text left in it cannot pass for a shown one.
    std::string Shown() const {
        if (!panel->activeSelf()) return "";
        return panel->find("Text")->getComponent<rt::Text>()->text();
    }

    // Owns the objects that the pointers below refer to; they are valid as long as this fixture
    // lives.
    rt::Scene scene;
    rt::GameObject* canvas = nullptr;
    rt::GameObject* panel = nullptr;
    StageManager* stage = nullptr;
};

// Builds the whole text from the same localized templates the panel is expected to use, so
// rewording a line does not break the tests. The order is fixed: title, slime, other way, dark
// shop, the last with its own template.
std::string Expected(int slime, int otherWay, int dark) {
    const auto line = [](const char* key, int per, const char* name) {
        return rt::Placeholders::fill(LocalizationManager::GetLocalizedString("Stage", key),
                                      {{"{PER}", std::to_string(per)},
                                       {"{NAME}", LocalizationManager::GetLocalizedString("Stage", name)}});
    };
    return LocalizationManager::GetLocalizedString("Stage", "ClearPortalTitle") + "\n" +
           line("ClearPortalLine", slime, "SlimeDungeon") + "\n" + line("ClearPortalLine", otherWay, "OtherWay") +
           "\n" + line("ClearNpcLine", dark, "DarkShop");
}

struct ChanceCase {
    const char* name;
    // Misses stored for the slime dungeon, the other way and the dark shop; the next three fields
    // are the percentages expected in the same order.
    int s, o, d;
    int slime, otherWay, dark;
};

class ChanceLines : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(ChanceLines, ShowTheFloorClearsOwnChances) {
    const ChanceCase& c = GetParam();
    ChanceScene w;
    // The counters are stored after the scene is built, so the case passes only if the panel reads
    // them on hover and not once at start.
    rt::SecurePrefs::setInt(StageManager::SlimeDungeonPerKey, c.s);
    rt::SecurePrefs::setInt(StageManager::OtherWayPerKey, c.o);
    rt::SecurePrefs::setInt(StageManager::DarkShopPerKey, c.d);
    w.Hover("MapTitle", true);
    EXPECT_EQ(w.Shown(), Expected(c.slime, c.otherWay, c.dark));
}

// The figure is (misses + 1) x factor, at most 100. Two slime misses give 3 x 9 = 27, three of the
// other way 4 x 7 = 28 and four of the dark shop 5 x 6 = 30. Eleven slime misses reach 108 and are
// cut to 100, as are 15 x 7 = 105 and 17 x 6 = 102.
INSTANTIATE_TEST_SUITE_P(Table, ChanceLines,
                         ::testing::Values(ChanceCase{"NoMissesShowNineSevenAndSix", 0, 0, 0, 9, 7, 6},
                                           ChanceCase{"ElevenSlimeMissesCapAtAHundred", 11, 0, 0, 100, 7, 6},
                                           ChanceCase{"EachMissAddsItsFactor", 2, 3, 4, 27, 28, 30},
                                           ChanceCase{"ManyMissesOfAllCap", 40, 14, 16, 100, 100, 100}),
                         test_support::CaseName{});

// Ties the display to the constants in StageManager: with no misses the chance is one factor, so
// changing a factor there fails here.
TEST(ChancePanel, TheFiguresAreTheRollsFactors) {
    EXPECT_EQ(ClearPortalPercentUI::ShownChance(StageManager::kSlimePortalChancePerMiss, 0), 9);
    EXPECT_EQ(ClearPortalPercentUI::ShownChance(StageManager::kOtherWayChancePerMiss, 0), 7);
    EXPECT_EQ(ClearPortalPercentUI::ShownChance(StageManager::kDarkShopChancePerMiss, 0), 6);
}

TEST(ChancePanel, HoverShowsItUnderTheMapBoxAndLeavingHidesIt) {
    ChanceScene w;
    EXPECT_FALSE(w.panel->activeSelf()) << "made hidden";
    w.Hover("MapInfo", true);
    ASSERT_TRUE(w.panel->activeSelf());
    const rt::RectTransform* box = rt::rectOf(*w.canvas->find("NormalPanel/MapInfo"));
    const rt::RectTransform* own = rt::rectOf(*w.panel);
    // The panel hangs one box height below the box's own position. The extra parentheses are
    // needed because the comma inside the braces would otherwise split the macro's arguments.
    EXPECT_EQ(own->anchoredPosition(), (box->anchoredPosition() - rt::Vec2{0.0f, box->size().y}));
    w.Hover("MapInfo", false);
    EXPECT_FALSE(w.panel->activeSelf());
    // The title is tried as well, since each target carries its own trigger.
    w.Hover("MapTitle", true);
    EXPECT_TRUE(w.panel->activeSelf());
    w.Hover("MapTitle", false);
    EXPECT_FALSE(w.panel->activeSelf());
}

// The title has no picture of its own, so it needs a graphic to be hit by the pointer. Zero alpha
// keeps that image unseen while raycastTarget still lets it catch events.
TEST(ChancePanel, TheBareMapTitleCatchesThePointerThroughATransparentImage) {
    ChanceScene w;
    const rt::Image* clear = w.canvas->find("NormalPanel/MapTitle")->getComponent<rt::Image>();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->color(), (rt::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(clear->raycastTarget());
    EXPECT_TRUE(w.canvas->find("NormalPanel/MapInfo")->getComponent<rt::Image>()->raycastTarget())
        << "the map box's plate catches it too";
}

TEST(ChancePanel, InAnotherWorldNothingShows) {
    ChanceScene w;
    // Set after the wiring is done: the trigger exists, as Hover requires, and the world is judged
    // at the moment of hovering.
    w.stage->nowStatusInOtherWorld = true;
    w.Hover("MapTitle", true);
    EXPECT_FALSE(w.panel->activeSelf());
}

// Builds the scene by hand because the panel must be gone before the map manager is added;
// ChanceScene offers no point to step in.
TEST(ChancePanel, WithoutThePanelObjectNothingIsMade) {
    rt::Scene scene;
    rt::Scene::setCurrent(&scene);
    scene.beginBatch();
    rt::GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<rt::RectTransform>();
    BuildRoomMapHud(*canvas);
    // Removed at once, so the later wiring finds no panel and must leave the title without a
    // trigger.
    scene.destroyImmediate(canvas->find("NormalPanel/ClearPortalPercent"));
    rt::GameObject* gm = scene.createObject("GameManager");
    gm->addComponent<StageManager>();
    gm->addComponent<MapCheckManager>();
    scene.endBatch();
    EXPECT_EQ(canvas->find("NormalPanel/MapTitle")->getComponent<ClearPortalPercentTrigger>(), nullptr);
    // No fixture clears the current scene here, so it is done by hand while the local scene is
    // still alive. The check above is an EXPECT, so a failure there still reaches this line.
    rt::Scene::setCurrent(nullptr);
}

}  // namespace
}  // namespace game
