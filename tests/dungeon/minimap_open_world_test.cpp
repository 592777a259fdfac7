// The open-world minimap: the zoom and icon scale a floor's size gives, where world points land
// on the texture and how bosses and pick-ups are pinned to its border per mode, the pixels of a
// drawn frame, the boss picture's scaling and alpha cut, the redraw clock, the refusal of sizes
// that cannot give a picture, and the slime-world test on a real floor.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dungeon/floor_test_world.h"
#include "dungeon/minimap_open_world.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/painter.h"
#include "platform/render/runtime_texture.h"
#include "support/case_name.h"

namespace game {
namespace {

using Mode = MinimapOpenWorld::DisplayMode;

// Builds one minimap component under a panel in a small scene and checks what it computes and
// paints. Prepare takes a floor size and makes the map ready to draw, DrawFrame paints the player
// and a set of marks into framePixels, and the tests read single pixels or count a colour there.
// The mode and the marks are set between these two calls, while a changed texture size has to be
// in place before Prepare. The clock test alone lets the runner trigger the redraws; the last test
// uses a built floor instead of this small scene.
class MinimapWorld {
public:
    // Time is shared by the whole process, so it is reset before the scene exists; a time scale
    // left by an earlier test would otherwise change the redraw counts. The map is a child of the
    // panel because mode Disabled switches the panel object off. Prepare is left to the tests,
    // since some change textureSize first.
    MinimapWorld() {
        rt::Time::reset();
        player = scene.createObject("Player");
        rt::GameObject* panel = scene.createObject("MinimapPanel");
        rt::GameObject* obj = scene.createObject("MinimapOpenWorld", panel);
        map = obj->addComponent<MinimapOpenWorld>();
    }
    ~MinimapWorld() { scene.shutdown(); }
    // A copy would hold a runner bound to the other object's scene and pointers to that scene's
    // objects.
    MinimapWorld(const MinimapWorld&) = delete;
    MinimapWorld& operator=(const MinimapWorld&) = delete;

    // Pixels lie row after row from y 0, so (2, 1) on a 32 pixel texture is index 2 + 32 * 1 = 34.
    // The index is not checked: x and y must lie in 0..textureSize-1 and a frame must have been
    // drawn.
    std::uint32_t At(int x, int y) const {
        return map->framePixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(map->textureSize) * static_cast<std::size_t>(y)];
    }
    // Compares the whole packed value, alpha included. The result is the visible area of a mark as
    // long as no other mark of a different colour covers it.
    int Count(std::uint32_t colour) const {
        int n = 0;
        for (std::uint32_t p : map->framePixels) n += p == colour;
        return n;
    }

    rt::Scene scene;
    // Bound to the scene above, so it has to be declared after it.
    rt::Runner runner{scene};
    rt::GameObject* player = nullptr;
    MinimapOpenWorld* map = nullptr;
};

struct ZoomCase {
    const char* name;
    rt::Vec2 mapSize;
    float zoom;
    float iconScale;
};

class MinimapZoom : public ::testing::TestWithParam<ZoomCase> {};

// The expected values fit a zoom of 100 / longer side held within 0.15..1, and an icon scale of 50
// / visible length held to at most 1. For 500 x 200 this gives 100 / 500 = 0.2, a visible length
// of 500 * 0.2 = 100 and a scale of 50 / 100 = 0.5. For 1000 the zoom would be 0.1 and stops at
// 0.15, so 150 units are visible and the scale is 50 / 150 = 1/3.
TEST_P(MinimapZoom, FollowsTheFloorsSize) {
    MinimapWorld w;
    w.map->SetMapSize(GetParam().mapSize);
    EXPECT_FLOAT_EQ(w.map->zoomLevel, GetParam().zoom);
    EXPECT_FLOAT_EQ(w.map->iconSizeMultiplier, GetParam().iconScale);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MinimapZoom,
    ::testing::Values(ZoomCase{"SmallFloorWholeAtBaseScale", {40.0f, 40.0f}, 1.0f, 1.0f},
                      ZoomCase{"HundredUnitsWholeAtHalfScale", {100.0f, 100.0f}, 1.0f, 0.5f},
                      ZoomCase{"WideFloorZoomsOnItsLongerSide", {500.0f, 200.0f}, 0.2f, 0.5f},
                      ZoomCase{"ThousandUnitsStopsAtTheLeastZoom", {1000.0f, 1000.0f}, 0.15f, 1.0f / 3.0f}),
    test_support::CaseName{});

struct PixelCase {
    const char* name;
    rt::Vec2 mapSize;
    rt::Vec2 player;
    rt::Vec2 position;
    // Asks for a point out of view to be moved to the nearest border pixel instead of being
    // refused.
    bool forceEdge;
    bool drawn;
    rt::Vec2i pixel;
};

class MinimapPixels : public ::testing::TestWithParam<PixelCase> {};

// On the 100 unit floor 256 pixels cover 100 units, so 50 lands on 128, while 100 gives 256, one
// past the last pixel, and is off unless forced to 255. The value 0.1953125 gives exactly 0.5 and
// 0.5859375 exactly 1.5, which tells rounding to even (0 and 2) from rounding up (1 and 2). On the
// 1000 unit floor the view is 150 units around the player, here 425..575, so 575 is already
// outside.
TEST_P(MinimapPixels, MapWorldPointsOntoTheTexture) {
    const PixelCase& c = GetParam();
    MinimapWorld w;
    w.map->SetMapSize(c.mapSize);
    // Starts at a value that no drawn case expects, so a call that returns true without writing
    // the pixel fails.
    rt::Vec2i out{-1, -1};
    ASSERT_EQ(w.map->WorldToPixel(c.position, c.player, c.forceEdge, out), c.drawn);
    if (c.drawn) {
        EXPECT_EQ(out, c.pixel);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, MinimapPixels,
    ::testing::Values(
        PixelCase{"WholeFloorCentre", {100, 100}, {0, 0}, {50, 50}, false, true, {128, 128}},
        PixelCase{"WholeFloorOrigin", {100, 100}, {90, 90}, {0, 0}, false, true, {0, 0}},
        PixelCase{"WholeFloorFarEdgeIsOff", {100, 100}, {0, 0}, {100, 100}, false, false, {}},
        PixelCase{"WholeFloorFarEdgeClampedWhenForced", {100, 100}, {0, 0}, {100, 100}, true, true, {255, 255}},
        PixelCase{"HalfPixelGoesToEvenZero", {100, 100}, {0, 0}, {0.1953125f, 0}, false, true, {0, 0}},
        PixelCase{"OneAndAHalfGoesToEvenTwo", {100, 100}, {0, 0}, {0.5859375f, 0}, false, true, {2, 0}},
        PixelCase{"ZoomedViewFollowsThePlayer", {1000, 1000}, {500, 500}, {500, 500}, false, true, {128, 128}},
        PixelCase{"ZoomedPointOutOfViewIsOff", {1000, 1000}, {500, 500}, {575, 500}, false, false, {}},
        PixelCase{"ZoomedPointClampedWhenForced", {1000, 1000}, {500, 500}, {900, 100}, true, true, {255, 0}}),
    test_support::CaseName{});

struct BossCase {
    const char* name;
    Mode mode;
    rt::Vec2 boss;
    bool drawn;
    rt::Vec2i pixel;  // a pixel of the boss square when drawn
};

class MinimapBossModes : public ::testing::TestWithParam<BossCase> {};

// The view covers 425..575 on both axes. A boss at 900 is outside it, so mode All pins it to
// column 255 and BossOnly drops it. The bosses at 525 and 510 are both in view: NearbyOnly drops
// the first for its distance of 25 and draws the second at (510 - 425) / 150 * 256 = 145.
// PlayerOnly drops that same near boss, so there the mode alone decides.
TEST_P(MinimapBossModes, PinOrLeaveOutBossesOutOfView) {
    const BossCase& c = GetParam();
    MinimapWorld w;
    ASSERT_TRUE(w.map->Prepare({1000.0f, 1000.0f}));
    w.map->currentMode = c.mode;
    MinimapOpenWorld::Marks marks;
    marks.bosses.push_back(c.boss);
    const rt::Vec2 player{500.0f, 500.0f};
    w.map->DrawFrame(player, marks);
    const std::uint32_t boss = rt::packRgba(w.map->bossColor);
    if (c.drawn) {
        EXPECT_EQ(w.At(c.pixel.x, c.pixel.y), boss);
    } else {
        // The whole frame is counted, because a boss drawn at a wrong place would escape a look at
        // one pixel.
        EXPECT_EQ(w.Count(boss), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MinimapBossModes,
    ::testing::Values(BossCase{"AllPinsAFarBossToTheRightBorder", Mode::All, {900, 500}, true, {255, 128}},
                      BossCase{"AllPinsAFarBossIntoTheCorner", Mode::All, {100, 100}, true, {0, 0}},
                      BossCase{"BossOnlyLeavesAFarBossOut", Mode::BossOnly, {900, 500}, false, {}},
                      BossCase{"NearbyOnlyLeavesOutABossBeyond24", Mode::NearbyOnly, {525, 500}, false, {}},
                      BossCase{"NearbyOnlyDrawsABossWithin24", Mode::NearbyOnly, {510, 500}, true, {145, 128}},
                      BossCase{"PlayerOnlyDrawsNoBoss", Mode::PlayerOnly, {510, 500}, false, {}}),
    test_support::CaseName{});

TEST(MinimapOpenWorld, AFrameHoldsThePlayerAndMonsterSquaresOnTheBackground) {
    MinimapWorld w;
    w.map->textureSize = 32;
    // A 32 unit floor on a 32 pixel texture makes one unit one pixel, so the squares below can be
    // worked out by hand.
    ASSERT_TRUE(w.map->Prepare({32.0f, 32.0f}));  // zoom 1, icons at base scale
    w.map->currentMode = Mode::All;
    MinimapOpenWorld::Marks marks;
    marks.normals.push_back({24.0f, 24.0f});
    marks.quests.push_back({4.0f, 28.0f});
    w.map->DrawFrame({8.0f, 8.0f}, marks);
    const std::uint32_t bg = rt::packRgba(w.map->backgroundColor);
    const std::uint32_t player = rt::packRgba(w.map->playerColor);
    const std::uint32_t normal = rt::packRgba(w.map->normalMonsterColor);
    const std::uint32_t quest = rt::packRgba(w.map->questMonsterColor);
    EXPECT_EQ(w.Count(player), 13 * 13) << "size 6: a square of side 13";
    // The player stands at (8, 8) and size 6 reaches six pixels to each side, so the square covers
    // 2..14 on both axes. Both corners are in it and column 15 is the first one outside.
    EXPECT_EQ(w.At(2, 2), player);
    EXPECT_EQ(w.At(14, 14), player);
    EXPECT_EQ(w.At(15, 8), bg);
    EXPECT_EQ(w.Count(normal), 7 * 7) << "size 3: a square of side 7";
    EXPECT_EQ(w.At(21, 27), normal);
    // The quest mark (size 9) is clipped by the texture's top and left edges: x 0..13, y 19..31.
    EXPECT_EQ(w.Count(quest), 14 * 13);
    // The subtraction holds because the three squares do not overlap; moving a mark so that two of
    // them touch would break it.
    EXPECT_EQ(w.Count(bg), 32 * 32 - 169 - 49 - 14 * 13);
    EXPECT_EQ(w.map->minimapTexture->getPixels32(), w.map->framePixels) << "the frame is uploaded";
}

TEST(MinimapOpenWorld, ASmallScaledIconStillFillsFiveByFive) {
    MinimapWorld w;
    // The square reaches two pixels to each side of its centre, which gives 5 x 5 = 25. The mark
    // is placed far from the player's square so that none of the 25 pixels is covered.
    ASSERT_TRUE(w.map->Prepare({100.0f, 100.0f}));  // icon scale 0.5: size 3 gives 1.5
    w.map->currentMode = Mode::All;
    MinimapOpenWorld::Marks marks;
    marks.normals.push_back({80.0f, 80.0f});
    w.map->DrawFrame({10.0f, 10.0f}, marks);
    EXPECT_EQ(w.Count(rt::packRgba(w.map->normalMonsterColor)), 25);
}

TEST(MinimapOpenWorld, APinnedPickUpSitsOnTheBorderInModeAll) {
    MinimapWorld w;
    ASSERT_TRUE(w.map->Prepare({1000.0f, 1000.0f}));
    w.map->currentMode = Mode::All;
    MinimapOpenWorld::Marks marks;
    // In view is 425..575, so y 990 lies far above it and is pinned to row 255, while x 500 is the
    // view's centre and stays at column 128.
    marks.items.push_back({500.0f, 990.0f});
    w.map->DrawFrame({500.0f, 500.0f}, marks);
    EXPECT_EQ(w.At(128, 255), rt::packRgba(w.map->itemColor));
}

TEST(MinimapOpenWorld, TheBossPictureIsScaledOnceAndItsFaintPixelsCut) {
    MinimapWorld w;
    w.map->textureSize = 32;
    w.map->bossDisplaySize = 4;
    // 2 x 2, bottom row first: a faint pixel (alpha 25) at the bottom left, then alpha 26.
    auto picture = rt::RuntimeTexture::create(2, 2);
    // Colours are packed with alpha in the top byte and red in the lowest: 0x19 is alpha 25 and
    // 0x1A is alpha 26, the two values on either side of the cut.
    const std::uint32_t faint = 0x19FF0000u;
    const std::uint32_t kept = 0x1A00FF00u;
    const std::uint32_t red = 0xFF0000FFu;
    const std::uint32_t blue = 0xFFFF0000u;
    ASSERT_TRUE(picture->setPixels32(std::vector<std::uint32_t>{faint, kept, red, blue}));
    w.map->SetBossIconTexture(picture);
    ASSERT_TRUE(w.map->Prepare({32.0f, 32.0f}));
    ASSERT_EQ(w.map->bossPixels.size(), 16u);
    // The scaled copy still holds the faint pixel, so the cut happens when the picture is drawn
    // and not when it is scaled.
    EXPECT_EQ(w.map->bossPixels[0], faint);
    EXPECT_EQ(w.map->bossPixels[3], kept) << "columns 2 and 3 take the second source column";
    EXPECT_EQ(w.map->bossPixels[15], blue);
    w.map->currentMode = Mode::All;
    MinimapOpenWorld::Marks marks;
    // A picture 4 wide centred on 16 covers 14..17. Columns and rows 14 and 15 show the first
    // source column and row, 16 and 17 the second, and 18 is already background.
    marks.bosses.push_back({16.0f, 16.0f});
    w.map->DrawFrame({2.0f, 2.0f}, marks);
    const std::uint32_t bg = rt::packRgba(w.map->backgroundColor);
    EXPECT_EQ(w.At(14, 14), bg) << "alpha 25 leaves the background";
    EXPECT_EQ(w.At(15, 15), bg);
    // The kept pixel arrives with its own alpha of 26, so it replaces the background and is not
    // blended with it.
    EXPECT_EQ(w.At(16, 14), kept);
    EXPECT_EQ(w.At(14, 16), red);
    EXPECT_EQ(w.At(17, 17), blue);
    EXPECT_EQ(w.At(18, 18), bg);
}

TEST(MinimapOpenWorld, AnUnreadableBossPictureKeepsTheSquare) {
    MinimapWorld w;
    // The texture reports a size of 4 x 4 but delivers no pixels. Prepare must still succeed, with
    // the coloured square as the boss mark.
    w.map->SetBossIconTexture(rt::RuntimeTexture::deferred(4, 4, [] { return std::vector<std::uint32_t>{}; }));
    ASSERT_TRUE(w.map->Prepare({40.0f, 40.0f}));
    w.map->currentMode = Mode::All;
    MinimapOpenWorld::Marks marks;
    marks.bosses.push_back({20.0f, 20.0f});
    w.map->DrawFrame({2.0f, 2.0f}, marks);
    EXPECT_EQ(w.At(128, 128), rt::packRgba(w.map->bossColor));
}

TEST(MinimapOpenWorld, RedrawsEveryTwoHundredthsOfGameTimeAndNotWhilePaused) {
    MinimapWorld w;
    ASSERT_TRUE(w.map->Prepare({40.0f, 40.0f}));
    w.map->SetDisplayMode(Mode::All);
    // Read after the mode is set, so a redraw caused by the setting itself is not counted.
    const std::uint64_t v0 = w.map->minimapTexture->version();
    w.runner.frames(60, 1.0f / 60.0f);
    // One frame of 0.0167 s is short of 0.02 s and two reach 0.0333 s, so 60 frames give 30
    // redraws. A clock that carried the surplus over would come near 1 / 0.02 = 50.
    EXPECT_EQ(w.map->minimapTexture->version() - v0, 30u) << "every second frame at 60 a second";
    rt::Time::setTimeScale(0.0f);
    const std::uint64_t v1 = w.map->minimapTexture->version();
    w.runner.frames(60, 1.0f / 60.0f);
    EXPECT_EQ(w.map->minimapTexture->version(), v1);
    // Game time runs again, so the unchanged version below is due to the disabled mode and not to
    // the pause.
    rt::Time::setTimeScale(1.0f);
    w.map->SetDisplayMode(Mode::Disabled);
    EXPECT_FALSE(w.scene.findIncludingInactive("MinimapPanel")->activeSelf());
    w.runner.frames(10, 1.0f / 60.0f);
    EXPECT_EQ(w.map->minimapTexture->version(), v1);
}

// The floor size is refused first with the default texture size, then the texture size with a good
// floor, so each refusal has one cause. The null texture at the end shows that neither attempt
// left a texture behind.
TEST(MinimapOpenWorld, RefusesSizesThatCannotMakeAPicture) {
    MinimapWorld w;
    EXPECT_FALSE(w.map->Prepare({0.0f, 40.0f}));
    w.map->textureSize = 0;
    EXPECT_FALSE(w.map->Prepare({40.0f, 40.0f}));
    EXPECT_FALSE(w.map->isInitialized);
    w.map->SetDisplayMode(Mode::All);
    w.runner.frames(5, 1.0f / 60.0f);  // nothing to draw, nothing breaks
    EXPECT_EQ(w.map->minimapTexture, nullptr);
}

TEST(MinimapOpenWorld, NearbyDistanceHasAFloorOfTen) {
    MinimapWorld w;
    w.map->SetNearbyDistance(5.0f);
    EXPECT_FLOAT_EQ(w.map->nearbyDistance, 10.0f);
    w.map->SetNearbyDistance(30.0f);
    EXPECT_FLOAT_EQ(w.map->nearbyDistance, 30.0f);
}

TEST(MinimapOpenWorld, OnARealFloorOnlyTheSlimeWorldsCountAsSlimeDungeon) {
    test::FloorWorld fw;
    rt::GameObject* panel = fw.scene.createObject("MinimapPanel");
    auto* map = fw.scene.createObject("MinimapOpenWorld", panel)->addComponent<MinimapOpenWorld>();
    EXPECT_FALSE(map->IsSlimeDungeon()) << "a tower floor";
    // The values stand at the edges of the range: 10 is the last one here that does not count,
    // while 11 and 20 do. The map is asked before Initialize and follows each newly built world,
    // so the answer is not remembered from an earlier floor.
    for (const auto& [type, slime] : {std::pair{0, false}, std::pair{10, false}, std::pair{11, true}, std::pair{20, true}}) {
        fw.BuildOtherWorld(type, 0);
        EXPECT_EQ(map->IsSlimeDungeon(), slime) << "world " << type;
    }
    ASSERT_TRUE(map->Initialize());
    // Initialize takes the floor's size from the dungeon: the width of a room times the number of
    // rooms in a row, here for world 20, which the loop built last.
    EXPECT_FLOAT_EQ(map->currentMapSize.x, static_cast<float>(fw.dungeon->roomSize.x * fw.dungeon->width));
}

}  // namespace
}  // namespace game
