// Drawing the tile map in blocks on the headless software painter: the pixels of the blocks and
// of the tiles drawn one by one, the view's edges (blocks cut by the view, the map's own edges,
// negative cells), seams at a scale that is not a whole number, which blocks are painted again
// after a change of the map, the memory the pictures hold, and the cases drawn tile by tile.
#include "platform/render/tilemap_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/tilemap.h"
#include "render_test_util.h"
#include "support/case_name.h"
#include "support/scoped_art_rules.h"

namespace {

using rt::Color;
using rt::Tilemap;
using rt::TilemapRenderer;
using rt::Vec2;
using rt::Vec2i;

const std::string kGround = "Tiles/RuleTileGround0";
const std::string kWall = "Tiles/WallTopAni0";
const Color kTilemapRendererBackground{1, 0, 1, 1};
constexpr int kBlock = TilemapRenderer::kBlockCells;

// The camera's orthographic size that shows `pixels` screen pixels a cell on a 320 x 180 screen.
constexpr float sizeFor(float pixels) { return 90.0f / pixels; }
// The tiles' pictures are 32 pixels a unit: unscaled the screen shows 10 x 5.6 cells.
constexpr float kUnscaledSize = sizeFor(32);

// A 20 x 12 map over cells (-6, -3) .. (13, 8), so blocks of negative cells take part: ground,
// walls on a diagonal pattern and a few empty cells.
class TilemapBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        rt::Display::main().resetForTests();
        rt::Material::resetShared();
        painter = rt::SdlPainter::createHeadless(320, 180);
        ASSERT_TRUE(painter);
        scene.addSystem<rt::RenderSystem>(painter.get());
        auto* camObj = scene.createObject("Main Camera");
        camObj->setTag("MainCamera");
        cam = camObj->addComponent<rt::Camera2D>();
        cam->setOrthographicSize(kUnscaledSize);
        cam->backgroundColor = kTilemapRendererBackground;
        cam->useLights = false;
        rt::GameObject* base = scene.createObject("TileMap_Base", scene.createObject("Grid"));
        map = base->addComponent<Tilemap>();
        renderer = base->addComponent<TilemapRenderer>();
        std::vector<Vec2i> cells;
        std::vector<std::string> tiles;
        for (int x = -6; x < 14; ++x)
            for (int y = -3; y < 9; ++y) {
                if ((x + 2 * y + 40) % 11 == 0) continue;
                cells.push_back({x, y});
                tiles.push_back((3 * x + y + 40) % 5 == 0 ? kWall : kGround);
            }
        map->setTiles(cells, tiles);
    }
    void TearDown() override { rt::Display::main().resetForTests(); }

    rtest::Pixels frameAt(Vec2 at) {
        cam->transform().setPosition(at);
        runner.frame(1.0f / 60);
        return rtest::grab(*painter);
    }
    // The same frame drawn tile by tile, then in blocks (from the second frame at a new scale).
    std::pair<rtest::Pixels, rtest::Pixels> bothWays(Vec2 at) {
        renderer->setDrawsInBlocks(false);
        rtest::Pixels tiles = frameAt(at);
        renderer->setDrawsInBlocks(true);
        frameAt(at);
        rtest::Pixels blocks = frameAt(at);
        return {tiles, blocks};
    }
    static int differing(const rtest::Pixels& a, const rtest::Pixels& b, float tolerance = 0) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (tolerance == 0 ? a.data[static_cast<std::size_t>(y) * a.width + x] !=
                                         b.data[static_cast<std::size_t>(y) * b.width + x]
                                   : !rtest::near(a.at(x, y), b.at(x, y), tolerance))
                    ++n;
        return n;
    }

    rt::test::ScopedArtRules rules{{{.family = rt::ArtFamily::WallTile, .roots = {"Tiles/"}, .nameWords = {"wall"}},
                                    {.family = rt::ArtFamily::GroundTile, .roots = {"Tiles/"}}}};
    std::unique_ptr<rt::SdlPainter> painter;
    rt::Scene scene;
    rt::Runner runner{scene};
    rt::Camera2D* cam = nullptr;
    Tilemap* map = nullptr;
    TilemapRenderer* renderer = nullptr;
};

struct ViewCase {
    const char* name;
    Vec2 camera;
    float pixelsPerCell;
    Color tint;
    rt::BlendMode blend;
};

class TilemapBlocksInView : public TilemapBlocks, public ::testing::WithParamInterface<ViewCase> {};

// Unscaled, or scaled by whole pixels a cell (the game's 15, 60 and 90 at 320 x 180, 1280 x 720
// and 2400 x 1080), with the camera between pixels.
TEST_P(TilemapBlocksInView, GiveThePixelsOfTheTilesDrawnOneByOne) {
    const ViewCase& c = GetParam();
    cam->setOrthographicSize(sizeFor(c.pixelsPerCell));
    auto material = std::make_shared<rt::Material>("Tiles");
    material->tint = c.tint;
    material->blend = c.blend;
    renderer->setMaterial(material);
    const auto [tiles, blocks] = bothWays(c.camera);
    EXPECT_EQ(differing(tiles, blocks), 0);
    EXPECT_GT(renderer->lastDraw().blocks, 0);
    // No more copies than blocks cut by the view.
    const float w = 320 / c.pixelsPerCell, h = 180 / c.pixelsPerCell;
    const int most = (static_cast<int>(w) / kBlock + 2) * (static_cast<int>(h) / kBlock + 2);
    EXPECT_LE(renderer->lastDraw().copies, most);
    // Something of the map is on screen, and the background shows where it has no tile.
    int background = 0;
    for (std::uint32_t p : blocks.data) background += p == rt::packRgba(kTilemapRendererBackground);
    EXPECT_GT(background, 0);
    EXPECT_LT(background, static_cast<int>(blocks.data.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TilemapBlocksInView,
    ::testing::Values(
        // Blocks meet at cell (0, 0) under the middle of the screen, some of negative cells.
        ViewCase{"BlocksMeetAtTheOrigin", {0.3f, 0.45f}, 32, Color::white(), rt::BlendMode::Alpha},
        ViewCase{"SubPixelCameraOnABlockEdge", {kBlock + 0.013f, 2.0217f}, 32, Color::white(), rt::BlendMode::Alpha},
        ViewCase{"LowerLeftCornerOfTheMap", {-5.2f, -1.7f}, 32, Color::white(), rt::BlendMode::Alpha},
        ViewCase{"UpperRightCornerOfTheMap", {12.6f, 8.1f}, 32, Color::white(), rt::BlendMode::Alpha},
        ViewCase{"TranslucentTint", {3.37f, 4.2f}, 32, {0.6f, 0.8f, 1.0f, 0.7f}, rt::BlendMode::Alpha},
        ViewCase{"AdditiveMaterial", {3.37f, 4.2f}, 32, {0.5f, 0.5f, 0.5f, 1.0f}, rt::BlendMode::Additive},
        ViewCase{"FifteenPixelsACell", {2.31f, 1.77f}, 15, Color::white(), rt::BlendMode::Alpha},
        ViewCase{"SixtyPixelsACellAtAMapCorner", {-4.93f, -1.61f}, 60, Color::white(), rt::BlendMode::Alpha},
        ViewCase{"NinetyPixelsACellTinted", {0.52f, 0.38f}, 90, {0.6f, 0.8f, 1.0f, 0.7f}, rt::BlendMode::Alpha}),
    test_support::CaseName{});

TEST_F(TilemapBlocks, AScaleOfNoWholePixelsLeavesNoSeamAndMovesNothing) {
    // Fill the view: 16.9 pixels a unit, the camera between pixels.
    std::vector<Vec2i> cells;
    std::vector<std::string> tiles;
    for (int x = -20; x < 30; ++x)
        for (int y = -20; y < 30; ++y) {
            cells.push_back({x, y});
            tiles.push_back(kGround);
        }
    map->setTiles(cells, tiles);
    cam->setOrthographicSize(180.0f / 2 / 16.9f);
    for (const Vec2 at : {Vec2{0.31f, 0.47f}, Vec2{7.77f, 8.123f}, Vec2{-3.5f, 4.04f}}) {
        SCOPED_TRACE(::testing::Message() << "camera at " << at.x << ", " << at.y);
        const auto [perTile, blocks] = bothWays(at);
        EXPECT_GT(renderer->lastDraw().blocks, 0);
        for (std::uint32_t p : blocks.data) ASSERT_NE(p, rt::packRgba(kTilemapRendererBackground)) << "a gap shows the background";
        // The blocks are painted at 17 pixels a cell and copied at 16.9: a shade off here and
        // there, never a shifted or blurred line (that would differ by the tiles' contrast along
        // whole rows of pixels).
        EXPECT_EQ(differing(perTile, blocks, 0.2f), 0);
        EXPECT_LT(differing(perTile, blocks, 0.06f), static_cast<int>(blocks.data.size()) / 1000);
    }
}

TEST_F(TilemapBlocks, ABlockIsPaintedAgainOnlyWhenItsTilesChange) {
    // The view's cells -5 .. 5 x -3 .. 3: 4 x 2 blocks, painted from the second frame (the
    // first one waits to see the scale hold).
    frameAt({0.3f, 0.45f});
    EXPECT_EQ(renderer->lastDraw().blocks, 0);
    frameAt({0.3f, 0.45f});
    EXPECT_EQ(renderer->lastDraw().built, 8);
    EXPECT_EQ(renderer->blocksBuilt(), 8u);
    frameAt({0.3f, 0.45f});
    EXPECT_EQ(renderer->lastDraw().built, 0);

    // A changed cell paints its block again, and only it, to the tiles' pixels.
    map->setTile({2, 1}, map->getTile({2, 1}) == kWall ? kGround : kWall);
    frameAt({0.3f, 0.45f});
    EXPECT_EQ(renderer->lastDraw().built, 1);
    const rtest::Pixels repainted = rtest::grab(*painter);
    EXPECT_EQ(differing(repainted, bothWays({0.3f, 0.45f}).first), 0);
    map->setTile({-1, -1}, kWall);  // a block of negative cells
    frameAt({0.3f, 0.45f});
    EXPECT_EQ(renderer->lastDraw().built, 1);
    const rtest::Pixels again = rtest::grab(*painter);
    EXPECT_EQ(differing(again, bothWays({0.3f, 0.45f}).first), 0);

    // The same tile set again, or a change in a block out of view, paints nothing.
    frameAt({0.3f, 0.45f});
    const std::uint64_t before = renderer->blocksBuilt();
    map->setTile({-1, -1}, kWall);
    map->setTile({12, 8}, kWall);
    frameAt({0.3f, 0.45f});
    EXPECT_EQ(renderer->blocksBuilt(), before);

    // A block whose last tile goes lets its picture go.
    const std::size_t held = renderer->blocksHeld();
    std::vector<Vec2i> cells;
    std::vector<std::string> none;
    for (int x = -kBlock; x < 0; ++x)
        for (int y = -kBlock; y < 0; ++y) {
            cells.push_back({x, y});
            none.emplace_back();
        }
    map->setTiles(cells, none);
    frameAt({0.3f, 0.45f});
    EXPECT_EQ(renderer->blocksHeld(), held - 1);
    EXPECT_EQ(renderer->lastDraw().blocks, 7);

    // A map cleared and painted again starts its pictures over.
    const std::vector<Vec2i> one{{0, 0}};
    map->clearAllTiles();
    map->setTiles(one, std::vector<std::string>{kGround});
    frameAt({0.3f, 0.45f});
    EXPECT_EQ(renderer->lastDraw().built, 1);
    const auto [tilesAgain, blocksAgain] = bothWays({0.3f, 0.45f});
    EXPECT_EQ(differing(tilesAgain, blocksAgain), 0);
}

TEST_F(TilemapBlocks, OnlyBlocksInViewKeepTheirPictures) {
    // A long corridor walked from end to end: the pictures held stay those around the view.
    std::vector<Vec2i> cells;
    std::vector<std::string> tiles;
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 6; ++y) {
            cells.push_back({x, y});
            tiles.push_back(kGround);
        }
    map->setTiles(cells, tiles);
    std::size_t most = 0;
    float x = -10;
    for (; x < 398; x += 0.75f) {
        frameAt({x, 3.0f});
        most = std::max(most, renderer->blocksHeld());
        // 64 KB a block: 4 x 4 cells of 32 x 32 pixels.
        EXPECT_EQ(renderer->blockBytes(), renderer->blocksHeld() * 64u * 1024u);
    }
    // The view is 10 x 5.6 cells: at most 4 x 2 blocks in it, and the column left behind in the
    // last frame.
    EXPECT_LE(most, 10u);
    EXPECT_GE(renderer->blocksBuilt(), 400u / kBlock);
    const std::uint64_t walked = renderer->blocksBuilt();
    frameAt({x - 0.75f, 3.0f});
    EXPECT_EQ(renderer->blocksBuilt(), walked);  // the blocks at the end are still held
    frameAt({0.5f, 3.0f});                       // those at the start were let go
    EXPECT_GT(renderer->blocksBuilt(), walked);
}

TEST_F(TilemapBlocks, ACameraThatJumpsLetsTheBlocksOfItsLastViewGoAtOnce) {
    frameAt({0.3f, 0.45f});
    frameAt({0.3f, 0.45f});
    ASSERT_EQ(renderer->blocksHeld(), 8u);
    // Up to the map's top row: no block of the last view is held.
    frameAt({12.6f - kBlock, 8.1f});
    EXPECT_GT(renderer->lastDraw().built, 0);
    EXPECT_EQ(renderer->blocksHeld(), static_cast<std::size_t>(renderer->lastDraw().blocks));
    // A step that keeps some of the blocks keeps the others of the last frame too.
    const std::size_t before = renderer->blocksHeld();
    frameAt({12.6f, 8.1f});
    EXPECT_GT(renderer->blocksHeld(), static_cast<std::size_t>(renderer->lastDraw().blocks));
    EXPECT_GE(renderer->blocksHeld(), before);
}

TEST_F(TilemapBlocks, AClockThatStartsOverLeavesNoPictureBehind) {
    std::vector<Vec2i> cells;
    std::vector<std::string> tiles;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 6; ++y) {
            cells.push_back({x, y});
            tiles.push_back(kGround);
        }
    map->setTiles(cells, tiles);
    for (int i = 0; i < 100; ++i) frameAt({190.0f, 3.0f});
    rt::Time::reset();  // the frames count from 0 again
    std::size_t most = 0;
    for (float x = 5; x < 150; x += 0.75f) {
        frameAt({x, 3.0f});
        most = std::max(most, renderer->blocksHeld());
    }
    EXPECT_LE(most, 10u);
}

TEST_F(TilemapBlocks, AMultiplyMaterialOrBlocksSwitchedOffDrawTileByTile) {
    frameAt({0.3f, 0.45f});
    frameAt({0.3f, 0.45f});
    ASSERT_GT(renderer->blocksHeld(), 0u);
    auto multiply = std::make_shared<rt::Material>("Shade");
    multiply->blend = rt::BlendMode::Multiply;
    renderer->setMaterial(multiply);
    frameAt({0.3f, 0.45f});
    EXPECT_EQ(renderer->lastDraw().blocks, 0);
    EXPECT_GT(renderer->lastDraw().copies, 40);  // the tiles of a 10 x 6 view less the holes
    EXPECT_EQ(renderer->blocksHeld(), 0u);

    renderer->setMaterial(std::shared_ptr<rt::Material>());
    renderer->setDrawsInBlocks(false);
    frameAt({0.3f, 0.45f});
    EXPECT_EQ(renderer->lastDraw().blocks, 0);
    EXPECT_EQ(renderer->blocksHeld(), 0u);
}

TEST_F(TilemapBlocks, PicturesLostByTheDeviceArePaintedAgain) {
    frameAt({0.3f, 0.45f});
    frameAt({0.3f, 0.45f});
    frameAt({0.3f, 0.45f});
    ASSERT_EQ(renderer->lastDraw().built, 0);
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    EXPECT_EQ(painter->renderTargetResets(), 1u);
    frameAt({0.3f, 0.45f});
    EXPECT_EQ(renderer->lastDraw().built, 8);
}

}  // namespace
