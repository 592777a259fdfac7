// Helpers of the path tests: a scene with a physics world and a path finder, static walls by
// cell rectangle, and an independent cost oracle (Dijkstra with the same moves) for paths.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/path/grid_graph.h"
#include "platform/path/path_finder.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/tilemap.h"

namespace path_test {

class PathTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        rt::Layers::resetMatrix();
        world = &rt::PhysicsWorld::of(scene);
        paths = &rt::PathFinder::of(scene);
    }
    void TearDown() override { rt::Layers::resetMatrix(); }

    // A static solid box covering cells x .. x + w - 1, y .. y + h - 1 (cell (i, j) is the unit
    // square with its lower-left corner at (i, j)).
    rt::GameObject* wall(rt::CellRect r, const std::string& name = "Wall") {
        rt::GameObject* g = scene.createObject(name);
        g->transform().setPosition({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        g->addComponent<rt::BoxCollider2D>()->setSize({static_cast<float>(r.width), static_cast<float>(r.height)});
        return g;
    }

    // A graph whose node (x, y) sits on cell (x, y).
    void grid(int width, int depth) {
        paths->graph().configure({.center = {width * 0.5f, depth * 0.5f}, .width = width, .depth = depth});
        paths->scan();
    }

    // Asks and runs one frame; the answer (error when none came).
    rt::Path ask(rt::Vec2 from, rt::Vec2 to) {
        rt::Path got;
        got.error = true;
        got.errorLog = "no answer";
        paths->startPath(from, to, [&got](const rt::Path& p) { got = p; });
        runner.frame(1.0f / 60);
        return got;
    }

    static rt::Vec2 cell(int x, int y) { return {x + 0.5f, y + 0.5f}; }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::PhysicsWorld* world = nullptr;
    rt::PathFinder* paths = nullptr;
};

// The cheapest cost from a to b over the graph's walkable nodes with 8 moves and no corner
// cutting (-1 when unreachable): the reference a search must match.
inline float cheapestCost(const rt::GridGraph& g, rt::Vec2i a, rt::Vec2i b) {
    const int w = g.width(), d = g.depth();
    std::vector<float> cost(static_cast<std::size_t>(w * d), 1e30f);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    cost[a.y * w + a.x] = 0;
    open.push({0.0f, a.y * w + a.x});
    while (!open.empty()) {
        auto [c, i] = open.top();
        open.pop();
        if (c > cost[i]) continue;
        const int x = i % w, y = i / w;
        if (x == b.x && y == b.y) return c;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const rt::Vec2i n{x + dx, y + dy};
                if (!g.walkable(n)) continue;
                if (dx != 0 && dy != 0 && (!g.walkable({x + dx, y}) || !g.walkable({x, y + dy}))) continue;
                const float nc = c + ((dx != 0 && dy != 0) ? std::sqrt(2.0f) : 1.0f);
                if (nc < cost[n.y * w + n.x] - 1e-6f) {
                    cost[n.y * w + n.x] = nc;
                    open.push({nc, n.y * w + n.x});
                }
            }
    }
    return -1.0f;
}

// Checks a found path step by step: on walkable nodes, neighbour to neighbour, no cut corner.
// Returns its cost in node steps.
inline float checkedCost(const rt::GridGraph& g, const rt::Path& p) {
    float total = 0;
    rt::Vec2i prev{};
    for (std::size_t i = 0; i < p.waypoints.size(); ++i) {
        rt::Vec2i n;
        EXPECT_TRUE(g.nodeAt(p.waypoints[i], n)) << "waypoint " << i << " outside the graph";
        EXPECT_TRUE(g.walkable(n)) << "waypoint " << i << " on a wall";
        if (i > 0) {
            const int dx = n.x - prev.x, dy = n.y - prev.y;
            EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx != 0 || dy != 0)) << "jump at " << i;
            if (dx != 0 && dy != 0) {
                EXPECT_TRUE(g.walkable({prev.x + dx, prev.y}) && g.walkable({prev.x, prev.y + dy}))
                    << "corner cut at " << i;
            }
            total += (dx != 0 && dy != 0) ? std::sqrt(2.0f) : 1.0f;
        }
        prev = n;
    }
    return total;
}

}  // namespace path_test
