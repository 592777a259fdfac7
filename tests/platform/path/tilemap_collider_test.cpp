// The tile map's wall colliders: one per merged rectangle, following the map's changes, reused
// in place; bodies are stopped by them and the path graph's scan sees them.
#include "platform/path/tilemap_collider2d.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "path_test_util.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using rt::CellRect;
using rt::Vec2;
using rt::Vec2i;

const std::string kGround = "Tiles/RuleTileGround0";
const std::string kWall = "Tiles/WallTopAni0";

class TileWalls : public path_test::PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        base = scene.createObject("TileMap_Base", scene.createObject("Grid"));
        map = base->addComponent<rt::Tilemap>();
        map->setWallRule(rt::Tilemap::pathPrefixes({"Tiles/WallTopAni"}));
        walls = base->addComponent<rt::TilemapCollider2D>();
    }

    // A w x h floor of ground with the given wall rectangles, as one batch.
    void floor(int w, int h, const std::vector<CellRect>& wallRects) {
        std::vector<Vec2i> cells;
        std::vector<std::string> tiles;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                bool isWall = false;
                for (const CellRect& r : wallRects)
                    isWall = isWall || (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);
                cells.push_back({x, y});
                tiles.push_back(isWall ? kWall : kGround);
            }
        map->setTiles(cells, tiles);
    }

    // The collider boxes switched on, as cell rectangles, sorted.
    std::vector<CellRect> boxes() const {
        std::vector<CellRect> out;
        for (rt::BoxCollider2D* c : base->getComponents<rt::BoxCollider2D>()) {
            if (!c->enabled()) continue;
            const Vec2 lo = c->offset() - c->size() * 0.5f;
            out.push_back({static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(c->size().x),
                           static_cast<int>(c->size().y)});
        }
        return sorted(out);
    }
    std::vector<CellRect> rects() const { return sorted(map->wallRects()); }
    static std::vector<CellRect> sorted(std::vector<CellRect> v) {
        std::sort(v.begin(), v.end(), [](const CellRect& a, const CellRect& b) {
            return std::tie(a.x, a.y, a.width, a.height) < std::tie(b.x, b.y, b.width, b.height);
        });
        return v;
    }

    rt::GameObject* base = nullptr;
    rt::Tilemap* map = nullptr;
    rt::TilemapCollider2D* walls = nullptr;
};

TEST_F(TileWalls, OneStaticBoxPerWallRectangleFollowingTheMap) {
    // A border and a wall across, 40 wide: the top and bottom bands cross into a second block.
    floor(40, 20, {{0, 0, 40, 1}, {0, 19, 40, 1}, {0, 1, 1, 18}, {39, 1, 1, 18}, {20, 1, 1, 12}});
    EXPECT_EQ(boxes(), rects());
    EXPECT_EQ(walls->colliderCount(), map->wallRects().size());
    for (rt::BoxCollider2D* c : base->getComponents<rt::BoxCollider2D>()) {
        EXPECT_FALSE(c->isTrigger());
        EXPECT_EQ(c->attachedRigidbody(), nullptr);
    }

    // A single wall tile more: the boxes follow, and the block not touched (x >= 32) keeps its
    // colliders as they were.
    auto secondBlock = [&] {
        std::vector<std::pair<rt::BoxCollider2D*, Vec2>> out;
        for (rt::BoxCollider2D* c : base->getComponents<rt::BoxCollider2D>())
            if (c->enabled() && c->offset().x >= 32) out.push_back({c, c->offset()});
        return out;
    };
    const auto before = secondBlock();
    ASSERT_EQ(before.size(), 3u);
    const std::size_t made = base->getComponents<rt::BoxCollider2D>().size();
    map->setTile({20, 13}, kWall);
    EXPECT_EQ(boxes(), rects());
    EXPECT_EQ(base->getComponents<rt::BoxCollider2D>().size(), made);
    EXPECT_EQ(secondBlock(), before);

    // A clear switches them all off; painting again reuses them.
    map->clearAllTiles();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(walls->colliderCount(), 0u);
    floor(40, 20, {{0, 0, 40, 1}});
    EXPECT_EQ(boxes(), rects());
    EXPECT_EQ(base->getComponents<rt::BoxCollider2D>().size(), made);

    // Switched off, the map has no colliders; switched on, they come back.
    walls->setEnabled(false);
    EXPECT_TRUE(boxes().empty());
    map->setTile({5, 5}, kWall);
    walls->setEnabled(true);
    EXPECT_EQ(boxes(), rects());
}

TEST_F(TileWalls, StopABodyMovingIntoThem) {
    floor(12, 6, {{8, 0, 2, 6}});
    rt::GameObject* player = scene.createObject("Player");
    player->transform().setPosition({3.5f, 3.0f});
    auto* rb = player->addComponent<rt::Rigidbody2D>();
    rb->setFreezeRotation(true);
    player->addComponent<rt::CircleCollider2D>()->setRadius(0.4f);
    for (int i = 0; i < 120; ++i) {
        rb->setVelocity({6.0f, 0.0f});
        runner.frame(rt::Time::kFixedDeltaTime);
    }
    EXPECT_LT(player->transform().position().x, 8.0f - 0.3f);
    EXPECT_GT(player->transform().position().x, 7.0f);
}

TEST_F(TileWalls, TheGraphScanSeesThemAndABoxUpdateFollowsASingleTile) {
    // A wall at column 6 with a gap at row 4.
    floor(12, 9, {{6, 0, 1, 4}, {6, 5, 1, 4}});
    grid(12, 9);
    EXPECT_FALSE(paths->graph().walkable({6, 0}));
    EXPECT_TRUE(paths->graph().walkable({6, 4}));
    EXPECT_TRUE(paths->graph().walkable({5, 0}));
    const rt::Path through = ask(cell(1, 7), cell(10, 7));
    ASSERT_FALSE(through.error);
    bool usesGap = false;
    for (const Vec2& w : through.waypoints) usesGap = usesGap || w == cell(6, 4);
    EXPECT_TRUE(usesGap);

    map->setTile({6, 4}, kWall);
    paths->updateGraph({{6.5f, 4.5f}, {0.5f, 0.5f}});
    EXPECT_TRUE(ask(cell(1, 7), cell(10, 7)).error);
}

}  // namespace
