// The world plates (the item plate and the portal plate): where and what they show, their fade
// in steps of game time, what stops it, and the stage change that hides them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dungeon/stage_manager.h"
#include "game/main_scene_fixture.h"
#include "hud/world_view_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace game {
namespace {

// Shared set-up for the scene-based cases. It relies on MainSceneFixture for the scene and the
// frame runner, and adds the one component whose calls are under test, plus readers for a plate's
// colour and text.
class WorldPlates : public test_support::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        // One frame is run before the lookups, so each case begins from a scene that has already
        // been stepped once.
        runner.frames(1);
        labels = rt::findComponent<WorldVIewUI>(scene, "GameManager");
        ASSERT_NE(labels, nullptr);
        // The plates start hidden, so the lookup has to include inactive objects. Checking both
        // paths here makes a renamed plate stop the set-up with a clear failure, since the cases
        // use the found pointers without testing them.
        ASSERT_NE(scene.findIncludingInactive("CanvasWorld/DropItemNameUI"), nullptr);
        ASSERT_NE(scene.findIncludingInactive("CanvasWorld/PortalNameUI"), nullptr);
    }
    static rt::Color PlateColor(const rt::GameObject* plate) { return plate->getComponent<rt::Image>()->color(); }
    static const rt::Text* TextOf(const rt::GameObject* plate) { return plate->find("Text")->getComponent<rt::Text>(); }
    // Frames of 0.02 s of game time: one step of a fade each.
    void Steps(int n) { runner.frames(n, WorldVIewUI::kFadeStepSeconds); }

    // Looked up again for each case and not owned here: the component belongs to the scene.
    WorldVIewUI* labels = nullptr;
};

// The two plates behave alike: each case names one plate and its calls.
struct PlateCase {
    const char* name;
    const char* path;
    bool item;  // the item plate, else the portal plate
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlateCase. Without it a failing case would print the raw bytes of the parameter.
void PrintTo(const PlateCase& c, std::ostream* os) { *os << c.name; }

// Runs each case once per plate. The parameter part comes from WithParamInterface and not
// TestWithParam because the fixture already brings in ::testing::Test, and a second copy of that
// base would be ambiguous.
class EachPlate : public WorldPlates, public ::testing::WithParamInterface<PlateCase> {
protected:
    void SetUp() override {
        WorldPlates::SetUp();
        plate = scene.findIncludingInactive(GetParam().path);
        // Taken before any fade has run, as the reference that Opacity compares against: a fade
        // may change the alpha of the text but not its red, green or blue.
        textColor = TextOf(plate)->color();
    }
    void Show(float x, float y, const std::string& text) {
        if (GetParam().item) labels->SetDropItemTextUI(x, y, text);
        else labels->SetPortalTextUI(x, y, text);
    }
    void Disable() {
        if (GetParam().item) labels->DisableDropItemTextUI();
        else labels->DisablePortalTextUI();
    }
    bool Fading() { return GetParam().item ? labels->itemDisableIng : labels->portalDisableIng; }
    // The opacity of the plate, checked to be the opacity of its text too, both keeping their colours.
    float Opacity() {
        // Both colours are compared with their alpha forced to 1, which leaves only the hue to
        // differ. As the checks sit inside the reader, each call also proves that plate and text
        // fade together.
        const rt::Color back = PlateColor(plate);
        const rt::Color text = TextOf(plate)->color();
        EXPECT_EQ(back.withAlpha(1.0f), rt::Color::white());
        EXPECT_EQ(text.withAlpha(1.0f), textColor.withAlpha(1.0f));
        EXPECT_FLOAT_EQ(text.a, back.a);
        return back.a;
    }

    rt::GameObject* plate = nullptr;
    rt::Color textColor;
};

// The height passed in is that of the point, not of the plate: 30 gives a plate at 31, while x is
// kept.
TEST_P(EachPlate, ShowsTheTextOneUnitAboveThePointOnAWhitePlate) {
    EXPECT_FALSE(plate->activeSelf());
    Show(12.5f, 30.0f, "<color=#AD84FF>Other Way</color>");
    runner.frames(1);
    EXPECT_TRUE(plate->activeInHierarchy());
    const rt::Vec2 at = plate->transform().position();
    EXPECT_NEAR(at.x, 12.5f, 1e-3f);
    EXPECT_NEAR(at.y, 31.0f, 1e-3f);
    EXPECT_EQ(TextOf(plate)->text(), "<color=#AD84FF>Other Way</color>");
    EXPECT_TRUE(TextOf(plate)->richText()) << "the colour tags colour the name";
    EXPECT_EQ(PlateColor(plate), rt::Color::white());
    EXPECT_EQ(Opacity(), 1.0f);
}

// A fade lasts 25 steps of 0.02 s, or 0.5 s, and the opacity is twice the time left. After 24
// steps 0.02 s remain, giving 0.04; the 25th step hides the plate, clears the flag and puts the
// opacity back to 1.
TEST_P(EachPlate, FadesInTwentyFiveStepsOfGameTime) {
    Show(0.0f, 0.0f, "Floor 2");
    Disable();
    EXPECT_TRUE(Fading());
    Steps(10);
    EXPECT_NEAR(Opacity(), 0.6f, 1e-4f) << "twice the 0.3 s left";
    Steps(14);
    EXPECT_TRUE(plate->activeSelf());
    EXPECT_NEAR(Opacity(), 0.04f, 1e-4f);
    Steps(1);
    EXPECT_FALSE(plate->activeSelf());
    EXPECT_FALSE(Fading());
    EXPECT_EQ(Opacity(), 1.0f) << "full opacity for the next showing";
}

TEST_P(EachPlate, HaltsWhilePausedAndResumesWithTheGame) {
    Show(0.0f, 0.0f, "Floor 2");
    Disable();
    Steps(10);
    rt::Time::setTimeScale(0.0f);
    // With the time scale at 0 these 120 frames add no game time, though they far outnumber the 15
    // steps the fade still needs.
    runner.frames(120);
    EXPECT_TRUE(plate->activeSelf());
    EXPECT_NEAR(Opacity(), 0.6f, 1e-4f);
    // Must come before the remaining steps, which would otherwise not advance the fade. The count
    // then carries on from 10: 24 steps leave the plate up and the 25th hides it.
    rt::Time::setTimeScale(1.0f);
    Steps(14);
    EXPECT_TRUE(plate->activeSelf());
    Steps(1);
    EXPECT_FALSE(plate->activeSelf());
}

TEST_P(EachPlate, AShowMidFadeIsOpaqueAtOnceWithTheNewText) {
    Show(0.0f, 0.0f, "Floor 2");
    Disable();
    Steps(10);
    Show(1.0f, 1.0f, "Floor 3");
    EXPECT_EQ(Opacity(), 1.0f);
    EXPECT_FALSE(Fading());
    EXPECT_EQ(TextOf(plate)->text(), "Floor 3");
    // Longer than the 15 steps the old fade had left and than a whole new fade of 25, so a fade
    // that was still running in either form would have hidden the plate.
    Steps(40);
    EXPECT_TRUE(plate->activeSelf()) << "the stopped fade does not hide it";
    EXPECT_EQ(Opacity(), 1.0f);
}

TEST_P(EachPlate, AFadeRequestMidFadeStartsOverFromFullOpacity) {
    Show(0.0f, 0.0f, "Floor 2");
    Disable();
    Steps(10);
    Disable();
    EXPECT_EQ(Opacity(), 1.0f);
    // The restarted fade has 0.1 s left after 20 steps, hence 0.2. Had the first one gone on, its
    // 30 steps in total would have hidden the plate already.
    Steps(20);
    EXPECT_TRUE(plate->activeSelf());
    EXPECT_NEAR(Opacity(), 0.2f, 1e-4f);
}

TEST_P(EachPlate, ForceDisableMidFadeHidesItAndTheNextShowStartsOpaque) {
    Show(0.0f, 0.0f, "Floor 2");
    Disable();
    Steps(10);
    labels->ForceDisableAllText();
    EXPECT_FALSE(plate->activeSelf());
    EXPECT_FALSE(Fading());
    EXPECT_EQ(Opacity(), 1.0f);
    Show(0.0f, 0.0f, "Floor 3");
    EXPECT_TRUE(plate->activeSelf());
    EXPECT_EQ(Opacity(), 1.0f);
    // Outlasts a full fade, which shows that the forced hide left nothing running to close the
    // newly shown plate.
    Steps(30);
    EXPECT_TRUE(plate->activeSelf());
}

TEST_P(EachPlate, AFadeRequestForAHiddenPlateDoesNothing) {
    Disable();
    EXPECT_FALSE(Fading());
    Steps(30);
    EXPECT_FALSE(plate->activeSelf());
    EXPECT_EQ(Opacity(), 1.0f);
}

// The path and the flag of a row must name the same plate: the path picks the object that is
// inspected, the flag picks the calls and the fading state.
INSTANTIATE_TEST_SUITE_P(Table, EachPlate,
                         ::testing::Values(PlateCase{"DropItem", "CanvasWorld/DropItemNameUI", true},
                                           PlateCase{"Portal", "CanvasWorld/PortalNameUI", false}),
                         test_support::CaseName{});

TEST_F(WorldPlates, EachPlateFadesOnItsOwn) {
    rt::GameObject* item = scene.findIncludingInactive("CanvasWorld/DropItemNameUI");
    rt::GameObject* portal = scene.findIncludingInactive("CanvasWorld/PortalNameUI");
    labels->SetDropItemTextUI(0.0f, 0.0f, "Potion (3)");
    labels->SetPortalTextUI(4.0f, 0.0f, "Floor 2");
    labels->DisablePortalTextUI();
    Steps(10);
    EXPECT_EQ(PlateColor(item).a, 1.0f);
    EXPECT_FALSE(labels->itemDisableIng);
    // Completes the portal's 25 steps. The item plate, shown first and never asked to fade, has to
    // outlive it.
    Steps(15);
    EXPECT_FALSE(portal->activeSelf());
    EXPECT_TRUE(item->activeSelf());
}

TEST_F(WorldPlates, AStageChangeHidesBothAtOnce) {
    rt::GameObject* item = scene.findIncludingInactive("CanvasWorld/DropItemNameUI");
    rt::GameObject* portal = scene.findIncludingInactive("CanvasWorld/PortalNameUI");
    labels->SetDropItemTextUI(0.0f, 0.0f, "Potion (3)");
    labels->SetPortalTextUI(0.0f, 0.0f, "Floor 2");
    labels->DisablePortalTextUI();
    // Leaves the portal plate partly faded, at 0.8, beside a fully opaque item plate, so the stage
    // change meets both states. No frame runs after the change: the hiding has to happen within
    // the call itself.
    Steps(5);
    rt::findComponent<StageManager>(scene, "GameManager")->ChangeStage(0, 2, 0);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(portal->activeSelf());
    EXPECT_EQ(PlateColor(portal).a, 1.0f);
    EXPECT_FALSE(labels->portalDisableIng);
}

// --- The portal plate and the HUD: a 6 x 0.8 plate in a view 12 high and 21.33 wide (the main
// camera at 16:9) from (0, 0).

struct ClearCase {
    const char* name;
    // The centre asked for the plate, as is the expected point; its edges lie 3 to either side and
    // 0.4 above and below.
    rt::Vec2 at;
    rt::Vec2 expected;
};

class PortalPlateClearOfHud : public ::testing::TestWithParam<ClearCase> {};

// The height is limited first and decides which side limits count. Asked for (19, 11), the plate
// drops to 8.53; its top at 8.93 is still level with the room map, so x is cut to 15.04 as well.
// At (13, 8) its bottom, 7.6, clears the buttons and it stays.
TEST_P(PortalPlateClearOfHud, StandsWhereAskedOrMovesTheLeastIntoTheFreePartOfTheView) {
    const rt::Rect view{0.0f, 0.0f, 12.0f * 16.0f / 9.0f, 12.0f};
    const rt::Vec2 placed = WorldVIewUI::PlaceClearOfHud(GetParam().at, {6.0f, 0.8f}, view);
    EXPECT_NEAR(placed.x, GetParam().expected.x, 1e-3f);
    EXPECT_NEAR(placed.y, GetParam().expected.y, 1e-3f);
}

// The free part of that view (a HUD unit is 12 / 1080 there): y up to 12 - 3.07 - 0.4; x from
// 0.44 + 3, or 5.18 + 3 beside the touch stick (up to 5.07); up to 21.33 - 3.29 - 3 beside the room
// map (down to 12 - 4.62) and 21.33 - 7.03 - 3 beside the buttons (up to 6.81).
INSTANTIATE_TEST_SUITE_P(
    Table, PortalPlateClearOfHud,
    ::testing::Values(ClearCase{"in the free middle it stays", {10.0f, 6.0f}, {10.0f, 6.0f}},
                      ClearCase{"above the buttons it stays", {13.0f, 8.0f}, {13.0f, 8.0f}},
                      ClearCase{"cut at the left it moves right", {3.0f, 6.0f}, {3.4444f, 6.0f}},
                      ClearCase{"beside the touch stick it moves right", {4.0f, 3.0f}, {8.1778f, 3.0f}},
                      ClearCase{"under the buff icons it moves down", {4.0f, 10.5f}, {4.0f, 8.5333f}},
                      ClearCase{"under the room map it moves left and down", {19.0f, 11.0f}, {15.0444f, 8.5333f}},
                      ClearCase{"beside the buttons it moves left", {16.0f, 3.0f}, {11.3f, 3.0f}},
                      ClearCase{"off the view it stays", {-5.0f, 6.0f}, {-5.0f, 6.0f}}),
    test_support::CaseName{});

// The HUD canvas scales by the smaller of the width and height shares: at 2400 x 1080 by the
// height, as at 16:9, and at 4:3 by the width (three quarters of the height share).
TEST(PortalPlateClearOfHudOtherScreens, TheHudKeepsItsHeightWhenWiderAndShrinksWhenNarrower) {
    const rt::Rect wide{0.0f, 0.0f, 12.0f * 2400.0f / 1080.0f, 12.0f};
    EXPECT_NEAR(WorldVIewUI::HudExtent(1080.0f, wide), 12.0f, 1e-3f);
    const rt::Vec2 topLeft = WorldVIewUI::PlaceClearOfHud({10.0f, 11.0f}, {6.0f, 0.8f}, wide);
    EXPECT_NEAR(topLeft.x, 10.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 8.5333f, 1e-3f);
    // The right-hand limit follows the wider view: 26.67 - 3.29 - 3 gives 20.38.
    const rt::Vec2 mapSide = WorldVIewUI::PlaceClearOfHud({25.0f, 11.0f}, {6.0f, 0.8f}, wide);
    EXPECT_NEAR(mapSide.x, 20.3778f, 1e-3f);

    // At 4:3 a HUD unit is 9 / 1080, so the top band shrinks from 3.07 to 2.3 and the highest
    // centre becomes 12 - 2.3 - 0.4 = 9.3.
    const rt::Rect narrow{0.0f, 0.0f, 16.0f, 12.0f};
    EXPECT_NEAR(WorldVIewUI::HudExtent(1080.0f, narrow), 9.0f, 1e-3f);
    EXPECT_NEAR(WorldVIewUI::PlaceClearOfHud({8.0f, 11.0f}, {6.0f, 0.8f}, narrow).y, 9.3f, 1e-3f);
}

TEST_F(WorldPlates, ThePortalPlateNearTheViewsCornerIsShownWholeAndClearOfTheHud) {
    rt::Camera2D* camera = rt::Camera2D::main(scene);
    ASSERT_NE(camera, nullptr);
    const rt::Rect view = camera->viewBounds();
    rt::GameObject* portal = scene.findIncludingInactive("CanvasWorld/PortalNameUI");
    // A portal just inside the view's top-left corner.
    labels->SetPortalTextUI(view.x + 1.0f, view.yMax() - 2.0f, "Tower of Beginnings Floor 2");
    runner.frames(1);
    const rt::Vec2 at = portal->transform().position();
    // The 3 and the 0.4 are half the plate's size, turning its centre into its left and top edges.
    // Only the bounds are checked, with a small tolerance, because the view comes from the live
    // camera and not from fixed numbers.
    EXPECT_GE(at.x - 3.0f, view.x + WorldVIewUI::HudExtent(WorldVIewUI::kHudLeft, view) - 1e-3f) << "clear of the left edge";
    EXPECT_LE(at.y + 0.4f, view.yMax() - WorldVIewUI::HudExtent(WorldVIewUI::kHudTop, view) + 1e-3f) << "below the top band";
}

}  // namespace
}  // namespace game
