// The tile map: batch and single sets, reads and clears, the merged wall rectangles and what
// their listeners hear, and drawing only the cells the camera sees.
#include "platform/render/tilemap.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"
#include "platform/render/tilemap_renderer.h"
#include "support/case_name.h"
#include "support/scoped_art_rules.h"

namespace {

using rt::CellRect;
using rt::Tilemap;
using rt::Vec2;
using rt::Vec2i;

const std::string kGround = "Tiles/RuleTileGround0";
const std::string kWall = "Tiles/WallTopAni0";

class TilemapTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        rt::GameObject* base = scene.createObject("TileMap_Base", scene.createObject("Grid"));
        map = base->addComponent<Tilemap>();
        map->setWallRule(Tilemap::pathPrefixes({"Tiles/WallTopAni", "Tiles/SlimeTileTopAni"}));
    }

    // Paints rows of a picture: '#' a wall tile, '.' a ground tile, anything else nothing. The
    // first row is the top one; the last row is y = 0, the first column x = 0.
    void paint(const std::vector<std::string>& rows, Vec2i origin = {0, 0}) {
        std::vector<Vec2i> cells;
        std::vector<std::string> tiles;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const char ch = rows[r][c];
                if (ch != '#' && ch != '.') continue;
                cells.push_back({origin.x + static_cast<int>(c), origin.y + static_cast<int>(rows.size() - 1 - r)});
                tiles.push_back(ch == '#' ? kWall : kGround);
            }
        map->setTiles(cells, tiles);
    }

    rt::Scene scene;
    rt::Runner runner{scene};
    Tilemap* map = nullptr;
};

// ---------------------------------------------------------------- sets, gets, clears

TEST_F(TilemapTest, BatchesSetInOrderAndSingleSetsReplaceOrEmpty) {
    const std::vector<Vec2i> cells{{0, 0}, {1, 0}, {-1, -1}, {0, 0}, {-33, 40}};
    const std::vector<std::string> tiles{kGround, kWall, kGround, kWall, kGround};
    map->setTiles(cells, tiles);
    EXPECT_EQ(map->getTile({0, 0}), kWall) << "a cell named twice keeps its last tile";
    EXPECT_EQ(map->getTile({1, 0}), kWall);
    EXPECT_EQ(map->getTile({-1, -1}), kGround);
    EXPECT_EQ(map->getTile({-33, 40}), kGround);
    EXPECT_EQ(map->getTile({2, 0}), "");
    EXPECT_FALSE(map->hasTile({2, 0}));
    EXPECT_EQ(map->tileCount(), 4u);
    CellRect b;
    ASSERT_TRUE(map->cellBounds(b));
    EXPECT_EQ(b, (CellRect{-33, -1, 35, 42}));

    map->setTile({1, 0}, kGround);
    map->setTile({-33, 40}, "");
    EXPECT_EQ(map->getTile({1, 0}), kGround);
    EXPECT_FALSE(map->hasTile({-33, 40}));
    EXPECT_EQ(map->tileCount(), 3u);
    ASSERT_TRUE(map->cellBounds(b));
    EXPECT_EQ(b, (CellRect{-1, -1, 3, 2}));

    // Unpaired entries of a batch are left out.
    map->setTiles(std::vector<Vec2i>{{5, 5}, {6, 6}}, std::vector<std::string>{kWall});
    EXPECT_EQ(map->getTile({5, 5}), kWall);
    EXPECT_FALSE(map->hasTile({6, 6}));

    map->clearAllTiles();
    EXPECT_EQ(map->tileCount(), 0u);
    EXPECT_FALSE(map->cellBounds(b));
    for (const Vec2i& c : cells) EXPECT_EQ(map->getTile(c), "");
    EXPECT_TRUE(map->wallRects().empty());

    // The map takes tiles again after a clear.
    map->setTile({3, 3}, kGround);
    EXPECT_EQ(map->getTile({3, 3}), kGround);
}

// ---------------------------------------------------------------- merged walls

struct WallCase {
    const char* name;
    std::vector<std::string> rows;
    std::size_t rectangles;
    Vec2i origin{3, 2};  // inside one block unless a case says otherwise
};

class WallMerge : public TilemapTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallMerge, CoversEveryWallCellOnceWithFewRectangles) {
    paint(GetParam().rows, GetParam().origin);
    const std::vector<CellRect> rects = map->wallRects();
    EXPECT_EQ(rects.size(), GetParam().rectangles);
    // Every wall cell lies in exactly one rectangle, and no other cell in any.
    std::set<std::pair<int, int>> covered;
    for (const CellRect& r : rects)
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                EXPECT_TRUE(map->isWall({x, y})) << x << ", " << y << " is not a wall";
                EXPECT_TRUE(covered.insert({x, y}).second) << x << ", " << y << " is covered twice";
            }
    std::size_t walls = 0;
    for (const auto& row : GetParam().rows)
        for (char ch : row) walls += ch == '#';
    EXPECT_EQ(covered.size(), walls);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WallMerge,
    ::testing::Values(
        WallCase{"no wall", {"...", "..."}, 0},
        WallCase{"one wall", {"#"}, 1},
        WallCase{"solid block", {"####", "####", "####"}, 1},
        WallCase{"ring", {"#####", "#...#", "#...#", "#...#", "#####"}, 4},
        WallCase{"checkerboard", {"#.#", ".#.", "#.#"}, 5},
        WallCase{"ell", {"#...", "#...", "####"}, 2},
        WallCase{"gaps in a row", {"##.##. #"}, 3},
        // 40 columns starting at x = -3 cross the block edge at x = 0 and x = 32.
        WallCase{"band across block edges", {std::string(40, '#'), std::string(40, '#')}, 3, {-3, 5}}),
    test_support::CaseName{});

// A 3 x 3 tower floor painted the floor builder's way: every cell's wall band, then its floor
// and its passages; the walls stay a few dozen rectangles, not thousands of tiles.
TEST_F(TilemapTest, AFloorsWallsStayFewRectangles) {
    const int rsx = 24, rsy = 22;
    std::vector<Vec2i> cells;
    std::vector<std::string> tiles;
    std::set<std::pair<int, int>> ground;
    for (int gx = 0; gx < 3; ++gx)
        for (int gy = 0; gy < 3; ++gy) {
            const int ox = gx * rsx, oy = gy * rsy;
            for (int i = ox; i <= ox + rsx - 3; ++i)
                for (int j = oy; j <= oy + rsy - 3; ++j) ground.insert({i, j});
            if (gy < 2)
                for (int i = ox + rsx / 2 - 6; i <= ox + rsx / 2 + 3; ++i)
                    for (int j = oy + rsy - 2; j <= oy + rsy - 1; ++j) ground.insert({i, j});
            if (gx < 2)
                for (int j = oy + rsy / 2 - 5; j <= oy + rsy / 2 + 2; ++j)
                    for (int i = ox + rsx - 2; i <= ox + rsx - 1; ++i) ground.insert({i, j});
        }
    for (int i = -4; i < 3 * rsx; ++i)
        for (int j = -4; j < 3 * rsy; ++j) {
            cells.push_back({i, j});
            tiles.push_back(ground.count({i, j}) ? kGround : kWall);
        }
    map->setTiles(cells, tiles);
    EXPECT_EQ(map->tileCount(), cells.size());
    EXPECT_LT(map->wallRects().size(), 80u);
}

// Records what the map tells its listeners.
class Listener : public Tilemap::WallListener {
public:
    void tilemapWallsChanged(Tilemap&, std::span<const Vec2i> chunks) override {
        calls.emplace_back(chunks.begin(), chunks.end());
    }
    std::vector<std::vector<Vec2i>> calls;
};

TEST_F(TilemapTest, ListenersHearOncePerChangeOfWalls) {
    Listener l;
    map->addWallListener(&l);
    // One batch over two blocks: one call naming both.
    map->setTiles(std::vector<Vec2i>{{0, 0}, {40, 0}, {1, 0}}, std::vector<std::string>{kWall, kWall, kGround});
    ASSERT_EQ(l.calls.size(), 1u);
    EXPECT_EQ(l.calls[0], (std::vector<Vec2i>{{0, 0}, {1, 0}}));

    map->setTile({1, 0}, kGround);  // ground for ground: no wall changed
    map->setTile({2, 0}, kGround);
    EXPECT_EQ(l.calls.size(), 1u);
    map->setTile({1, 0}, kWall);  // a single set: its own block only
    ASSERT_EQ(l.calls.size(), 2u);
    EXPECT_EQ(l.calls[1], (std::vector<Vec2i>{{0, 0}}));
    EXPECT_EQ(map->chunkWallRects({0, 0}), (std::vector<CellRect>{{0, 0, 2, 1}}));

    map->setTile({-1, 0}, "Tiles/SlimeTileTopAni7");
    ASSERT_EQ(l.calls.size(), 3u);
    EXPECT_EQ(l.calls[2], (std::vector<Vec2i>{{-1, 0}}));

    map->clearAllTiles();
    ASSERT_EQ(l.calls.size(), 4u);
    EXPECT_EQ(l.calls[3], (std::vector<Vec2i>{{-1, 0}, {0, 0}, {1, 0}}));
    map->clearAllTiles();  // nothing left to tell
    EXPECT_EQ(l.calls.size(), 4u);

    // A new rule changes which tiles are walls.
    map->setTile({5, 5}, kGround);
    map->setWallRule([](std::string_view p) { return p == kGround; });
    ASSERT_EQ(l.calls.size(), 5u);
    EXPECT_TRUE(map->isWall({5, 5}));

    map->removeWallListener(&l);
    map->setTile({6, 5}, kGround);
    EXPECT_EQ(l.calls.size(), 5u);
}

// ---------------------------------------------------------------- drawing

// A painter that only counts and keeps the quads it is asked to draw.
class CountingPainter : public rt::Painter {
public:
    class Tex : public rt::Texture {
    public:
        Tex(int w, int h) : w_(w), h_(h) {}
        int width() const override { return w_; }
        int height() const override { return h_; }

    private:
        int w_, h_;
    };
    rt::Vec2i size() const override { return {320, 180}; }
    void clear(rt::Color) override {}
    void setClip(std::optional<rt::Rect>) override {}
    void setBlendMode(rt::BlendMode) override {}
    void fillRect(const rt::Rect&, rt::Color) override {}
    void drawRectOutline(const rt::Rect&, rt::Color, float) override {}
    void fillPolygon(const std::vector<Vec2>&, rt::Color) override {}
    void fillCircle(Vec2, float, rt::Color) override {}
    void drawLine(Vec2, Vec2, float, rt::Color) override {}
    void drawQuad(const rt::TexturedQuad& q) override { quads.push_back(q); }
    void drawTriangles(const std::vector<Vertex>&, const rt::Texture*) override {}
    std::shared_ptr<rt::Texture> createTexture(int w, int h, const std::uint32_t*) override {
        return std::make_shared<Tex>(w, h);
    }
    void updateTexture(rt::Texture&, const std::uint32_t*) override {}
    std::vector<std::uint32_t> readPixels() const override { return {}; }
    bool savePng(const std::string&) const override { return false; }

    std::vector<rt::TexturedQuad> quads;
};

// A 96 x 88 floor of tiles under a 320 x 180 screen; the camera sees 10 units in height
// (18 pixels per unit), so about 18 x 10 cells.
class TilemapDrawing : public TilemapTest {
protected:
    void SetUp() override {
        TilemapTest::SetUp();
        rt::Display::main().resetForTests();
        rt::Material::resetShared();
        system = scene.addSystem<rt::RenderSystem>(&painter);
        auto* camObj = scene.createObject("Main Camera");
        camObj->setTag("MainCamera");
        cam = camObj->addComponent<rt::Camera2D>();
        cam->setOrthographicSize(5);
        cam->useLights = false;
        renderer = map->gameObject().addComponent<rt::TilemapRenderer>();
        std::vector<Vec2i> cells;
        std::vector<std::string> tiles;
        for (int x = 0; x < 96; ++x)
            for (int y = 0; y < 88; ++y) {
                cells.push_back({x, y});
                tiles.push_back((x + y) % 7 == 0 ? kWall : kGround);
            }
        map->setTiles(cells, tiles);
    }
    void TearDown() override { rt::Display::main().resetForTests(); }

    // Draws one frame with the camera at `at`; the quads drawn.
    std::size_t drawAt(Vec2 at) {
        cam->transform().setPosition(at);
        painter.quads.clear();
        runner.frame(1.0f / 60);
        return painter.quads.size();
    }

    rt::test::ScopedArtRules rules{{{.family = rt::ArtFamily::WallTile, .roots = {"Tiles/"}, .nameWords = {"wall"}},
                                    {.family = rt::ArtFamily::GroundTile, .roots = {"Tiles/"}}}};
    CountingPainter painter;
    rt::RenderSystem* system = nullptr;
    rt::Camera2D* cam = nullptr;
    rt::TilemapRenderer* renderer = nullptr;
};

TEST_F(TilemapDrawing, DrawsOnlyTheCellsInTheView) {
    // The view is x 39.11 .. 56.89 and y 39 .. 49: columns 39-56 and rows 39-48.
    EXPECT_EQ(drawAt({48, 44}), 18u * 10u);
    // At a corner of the map only the part over the map is drawn: columns 0-8, rows 0-4.
    EXPECT_EQ(drawAt({0, 0}), 9u * 5u);
    // Away from the map nothing is.
    EXPECT_EQ(drawAt({300, 300}), 0u);
}

TEST_F(TilemapDrawing, EachTileCoversItsCellOnScreen) {
    drawAt({48, 44});
    // World (x, y) lands on pixel (160 + 18 (x - 48), 90 - 18 (y - 44)); cell (40, 40) has its
    // lower-left corner at (16, 162). Find its quad by that corner.
    bool found = false;
    for (const rt::TexturedQuad& q : painter.quads) {
        if (std::fabs(q.corners[3].x - 16) > 0.01f || std::fabs(q.corners[3].y - 162) > 0.01f) continue;
        found = true;
        EXPECT_NEAR(q.corners[1].x, 34, 0.01f);
        EXPECT_NEAR(q.corners[1].y, 144, 0.01f);
    }
    EXPECT_TRUE(found);
    // The pictures are made once per distinct tile and shared by the cells.
    std::set<const rt::Texture*> textures;
    for (const rt::TexturedQuad& q : painter.quads) textures.insert(q.texture);
    EXPECT_EQ(textures.size(), 2u);
}

TEST_F(TilemapDrawing, TheMaterialCanBeSwapped) {
    auto red = std::make_shared<rt::Material>("Red");
    red->tint = {1, 0, 0, 1};
    auto dim = std::make_shared<rt::Material>("Dim");
    dim->tint = {0.5f, 0.5f, 0.5f, 1};
    renderer->setMaterial(red);
    drawAt({48, 44});
    ASSERT_FALSE(painter.quads.empty());
    EXPECT_EQ(painter.quads.front().tint, red->tint);
    renderer->setMaterial(dim);
    drawAt({48, 44});
    ASSERT_FALSE(painter.quads.empty());
    EXPECT_EQ(painter.quads.back().tint, dim->tint);
}

TEST_F(TilemapDrawing, ChangedTilesShowInTheNextFrame) {
    map->clearAllTiles();
    EXPECT_EQ(drawAt({48, 44}), 0u);
    map->setTile({48, 44}, kWall);
    map->setTile({47, 44}, "Tiles/NothingHere");  // a ground tile by the rules
    EXPECT_EQ(drawAt({48, 44}), 2u);
}

}  // namespace
