// The grid graph: which colliders a scan marks, the A* search against a cost oracle, the error
// flag and the moving of ends that lie on walls.
#include <algorithm>
#include <optional>
#include <vector>

#include "path_test_util.h"
#include "platform/physics/rigidbody2d.h"
#include "support/case_name.h"

namespace {

using path_test::PathTest;
using rt::CellRect;
using rt::Vec2;
using rt::Vec2i;

// ---------------------------------------------------------------- what a scan marks

struct Shape {
    enum Kind { Box, Circle } kind = Box;
    Vec2 centre{};
    Vec2 size{};  // a circle's radius in x
    bool trigger = false;
    std::optional<rt::BodyType> body{};
    int layer = rt::Layers::kDefault;
};

struct ScanCase {
    const char* name;
    Shape shape;
    std::vector<Vec2i> blocked;  // on a 6 x 6 graph whose node (x, y) is cell (x, y)
};

class ScanMarks : public PathTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanMarks, TheNodesUnderStaticSolidCollidersOfTheMask) {
    const ScanCase& sc = GetParam();
    rt::GameObject* g = scene.createObject("Thing");
    g->setLayer(sc.shape.layer);
    g->transform().setPosition(sc.shape.centre);
    if (sc.shape.body) g->addComponent<rt::Rigidbody2D>()->setBodyType(*sc.shape.body);
    rt::Collider2D* c = nullptr;
    if (sc.shape.kind == Shape::Box) {
        auto* b = g->addComponent<rt::BoxCollider2D>();
        b->setSize(sc.shape.size);
        c = b;
    } else {
        auto* ci = g->addComponent<rt::CircleCollider2D>();
        ci->setRadius(sc.shape.size.x);
        c = ci;
    }
    c->setTrigger(sc.shape.trigger);
    grid(6, 6);

    std::vector<Vec2i> blocked;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (!paths->graph().walkable({x, y})) blocked.push_back({x, y});
    ASSERT_EQ(blocked.size(), sc.blocked.size());
    for (const Vec2i& b : sc.blocked)
        EXPECT_NE(std::find(blocked.begin(), blocked.end(), b), blocked.end()) << b.x << ", " << b.y;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScanMarks,
    ::testing::Values(
        // Cells that only touch the box's edges stay free.
        ScanCase{"box on whole cells", {.centre = {2, 1.5f}, .size = {2, 1}}, {{1, 1}, {2, 1}}},
        ScanCase{"box across four cells", {.centre = {2, 2}, .size = {1, 1}}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        ScanCase{"circle on a cell corner", {.kind = Shape::Circle, .centre = {3, 3}, .size = {0.6f, 0}},
                 {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
        ScanCase{"static body", {.centre = {0.5f, 0.5f}, .size = {1, 1}, .body = rt::BodyType::Static}, {{0, 0}}},
        ScanCase{"trigger", {.centre = {2, 1.5f}, .size = {2, 1}, .trigger = true}, {}},
        ScanCase{"dynamic body", {.centre = {2, 1.5f}, .size = {2, 1}, .body = rt::BodyType::Dynamic}, {}},
        ScanCase{"kinematic body", {.centre = {2, 1.5f}, .size = {2, 1}, .body = rt::BodyType::Kinematic}, {}},
        ScanCase{"layer outside the mask", {.centre = {2, 1.5f}, .size = {2, 1}, .layer = 8}, {}}),
    test_support::CaseName{});

// ---------------------------------------------------------------- searching

struct SearchCase {
    const char* name;
    int width, depth;
    std::vector<CellRect> walls;
    Vec2i from, to;
};

class Search : public PathTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Search, FindsACheapestPathOverWalkableNodes) {
    const SearchCase& sc = GetParam();
    for (const CellRect& r : sc.walls) wall(r);
    grid(sc.width, sc.depth);
    const rt::Path p = ask(cell(sc.from.x, sc.from.y), cell(sc.to.x, sc.to.y));
    ASSERT_FALSE(p.error) << p.errorLog;
    ASSERT_FALSE(p.waypoints.empty());
    EXPECT_EQ(p.waypoints.front(), cell(sc.from.x, sc.from.y));
    EXPECT_EQ(p.waypoints.back(), cell(sc.to.x, sc.to.y));
    const float expected = path_test::cheapestCost(paths->graph(), sc.from, sc.to);
    EXPECT_NEAR(path_test::checkedCost(paths->graph(), p), expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Search,
    ::testing::Values(
        SearchCase{"open field", 12, 10, {}, {1, 1}, {10, 7}},
        SearchCase{"same node", 4, 4, {}, {2, 2}, {2, 2}},
        SearchCase{"detour around a wall", 10, 10, {{4, 0, 1, 8}}, {1, 1}, {8, 1}},
        SearchCase{"gap in a wall", 10, 10, {{4, 0, 1, 4}, {4, 5, 1, 5}}, {1, 8}, {8, 8}},
        // Two blocks meeting at a corner: the diagonal between them is closed.
        SearchCase{"no corner cutting", 8, 8, {{3, 3, 1, 1}, {4, 4, 1, 1}}, {3, 4}, {4, 3}},
        // The start sits in a cup that opens away from the end.
        SearchCase{"out of a cup", 14, 12, {{4, 2, 6, 1}, {4, 3, 1, 5}, {9, 3, 1, 5}}, {6, 4}, {6, 0}},
        // A tower floor's graph (4 x 4 rooms) and a slime world's, with a wall across each.
        SearchCase{"floor size", 88, 82, {{40, 0, 2, 70}}, {2, 2}, {85, 3}},
        SearchCase{"slime world size", 390, 388, {{190, 10, 4, 378}}, {1, 380}, {388, 1}}),
    test_support::CaseName{});

TEST_F(PathTest, TheSameRequestGivesTheSameWaypoints) {
    wall({5, 2, 2, 6});
    grid(12, 10);
    const rt::Path a = ask(cell(1, 5), cell(10, 5));
    const rt::Path b = ask(cell(1, 5), cell(10, 5));
    ASSERT_FALSE(a.error);
    EXPECT_EQ(a.waypoints, b.waypoints);
}

// ---------------------------------------------------------------- errors and moved ends

struct ErrorCase {
    const char* name;
    std::vector<CellRect> walls;
    Vec2 from, to;
};

class PathErrors : public PathTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(PathErrors, SetTheErrorFlagAndGiveNoWaypoints) {
    const ErrorCase& ec = GetParam();
    for (const CellRect& r : ec.walls) wall(r);
    grid(10, 10);
    const rt::Path p = ask(ec.from, ec.to);
    EXPECT_TRUE(p.error);
    EXPECT_FALSE(p.errorLog.empty());
    EXPECT_TRUE(p.waypoints.empty());
    EXPECT_EQ(p.startPoint, ec.from);
    EXPECT_EQ(p.endPoint, ec.to);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathErrors,
    ::testing::Values(
        // A ring of walls around cells (5..6, 5..6).
        ErrorCase{"walled in end", {{4, 4, 4, 1}, {4, 7, 4, 1}, {4, 5, 1, 2}, {7, 5, 1, 2}}, {1.5f, 1.5f}, {5.5f, 5.5f}},
        ErrorCase{"walled in start", {{4, 4, 4, 1}, {4, 7, 4, 1}, {4, 5, 1, 2}, {7, 5, 1, 2}}, {6.5f, 5.5f}, {1.5f, 1.5f}},
        ErrorCase{"end outside the graph", {}, {1.5f, 1.5f}, {10.5f, 1.5f}},
        ErrorCase{"start outside the graph", {}, {-0.5f, 1.5f}, {1.5f, 1.5f}},
        ErrorCase{"no walkable node", {{0, 0, 10, 10}}, {1.5f, 1.5f}, {8.5f, 8.5f}}),
    test_support::CaseName{});

TEST_F(PathTest, AnEndOnAWallMovesToTheNearestWalkableNode) {
    // A wall three cells thick: from its middle column the free nodes on both sides are two
    // away; the tie goes to the lower node index, the left side.
    wall({5, 0, 3, 10});
    grid(12, 10);
    const rt::Path p = ask(cell(1, 5), cell(6, 5));
    ASSERT_FALSE(p.error) << p.errorLog;
    EXPECT_EQ(p.waypoints.back(), cell(4, 5));
    EXPECT_EQ(p.endPoint, cell(6, 5));

    // A start on a wall moves the same way.
    const rt::Path q = ask({7.2f, 3.5f}, cell(10, 3));
    ASSERT_FALSE(q.error) << q.errorLog;
    EXPECT_EQ(q.waypoints.front(), cell(8, 3));
}

TEST_F(PathTest, NodesFollowTheGraphCentreAndNodeSize) {
    // The tower floor's graph: centre (35, 31), 64 x 60 nodes, so node (0, 0) is cell (3, 1).
    paths->graph().configure({.center = {35, 31}, .width = 64, .depth = 60});
    EXPECT_EQ(paths->graph().nodeCenter({0, 0}), (Vec2{3.5f, 1.5f}));
    Vec2i n;
    ASSERT_TRUE(paths->graph().nodeAt({66.99f, 60.99f}, n));
    EXPECT_EQ(n, (Vec2i{63, 59}));
    EXPECT_FALSE(paths->graph().nodeAt({67.0f, 30.0f}, n));
    EXPECT_FALSE(paths->graph().nodeAt({2.99f, 30.0f}, n));

    paths->graph().configure({.center = {0, 0}, .width = 4, .depth = 2, .nodeSize = 2});
    EXPECT_EQ(paths->graph().nodeCenter({3, 1}), (Vec2{3, 1}));
    const rt::Path p = ask({-3.5f, -1.5f}, {3.5f, 1.5f});
    ASSERT_FALSE(p.error);
    EXPECT_EQ(p.waypoints.front(), (Vec2{-3, -1}));
    EXPECT_EQ(p.waypoints.back(), (Vec2{3, 1}));
}

TEST_F(PathTest, GraphSizesAreBounded) {
    paths->graph().configure({.center = {0, 0}, .width = 5000, .depth = -3});
    EXPECT_EQ(paths->graph().width(), rt::GridGraph::kMaxSide);
    EXPECT_EQ(paths->graph().depth(), 0);
    EXPECT_TRUE(ask({0, 0}, {1, 1}).error);  // no nodes
}

}  // namespace
