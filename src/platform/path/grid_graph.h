// A grid of square nodes over a floor, scanned from the physics world, and the A* search over it.
//
//   rt::GridGraph graph;
//   graph.configure({.center = {47, 42}, .width = 88, .depth = 82});
//   graph.scan(rt::PhysicsWorld::of(scene));
//   rt::Path p = graph.findPath(from, to);   // p.error, p.waypoints
//
// Layout: node (x, y), 0 <= x < width, 0 <= y < depth, has its centre at
//   center - (width, depth) * nodeSize / 2 + (x + 0.5, y + 0.5) * nodeSize,
// so with node size 1 and a whole-numbered corner each node sits on one tile of the floor.
//
// Walls: a scan marks a node unwalkable when its cell, shrunk by 5 % of the node size on every
// side (so that a wall that only touches the cell's edge does not count), overlaps a static
// solid collider (no body, or a static body; not a trigger) on a layer of `obstacleMask`.
// Moving bodies (the player, monsters) never block nodes.
//
// Search: 8 neighbours; a diagonal step is taken only when both nodes beside it are walkable
// (no corner cutting); step costs 1 and sqrt(2) node sizes; the octile distance as heuristic; a
// binary heap as open list. Ties are broken by the node nearer the end, then by node index, so a
// search always gives the same path. The search memory is allocated once per graph size
// (width x depth, at most kMaxNodes) and reused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/math.h"

namespace rt {

class PhysicsWorld;

struct GridGraphSettings {
    Vec2 center;
    int width = 0;         // nodes along x
    int depth = 0;         // nodes along y
    float nodeSize = 1.0f;
    std::uint32_t obstacleMask = Layers::mask(Layers::kDefault);  // layers whose static colliders block
};

// An axis-aligned box in world units (graph updates).
struct PathBox {
    Vec2 center;
    Vec2 halfExtents;
};

// The answer to a path request.
struct Path {
    bool error = false;
    std::string errorLog;          // why, when error is set
    std::vector<Vec2> waypoints;   // node centres in world units, from the start's node to the end's
    Vec2 startPoint;               // as requested
    Vec2 endPoint;                 // as requested
};

class GridGraph {
public:
    // The largest graph (nodes); larger settings are cut to it per side (logged).
    static constexpr int kMaxSide = 1024;
    // The share of a node's size cut from each side of its cell before the overlap test.
    static constexpr float kCellMargin = 0.05f;

    GridGraph() = default;

    // Sets the layout. Every node is walkable until the next scan. Sizes below 0 become 0; a
    // node size that is not positive becomes 1.
    void configure(const GridGraphSettings& settings);
    const GridGraphSettings& settings() const { return settings_; }
    int width() const { return settings_.width; }
    int depth() const { return settings_.depth; }
    int nodeCount() const { return settings_.width * settings_.depth; }

    // Marks every node from the colliders now in the world.
    void scan(PhysicsWorld& world);
    // Marks again only the nodes whose cells overlap the box.
    void update(PhysicsWorld& world, const PathBox& box);

    // The node holding a world point; false when the point lies outside the graph.
    bool nodeAt(Vec2 world, Vec2i& node) const;
    Vec2 nodeCenter(Vec2i node) const;
    bool contains(Vec2i node) const {
        return node.x >= 0 && node.y >= 0 && node.x < settings_.width && node.y < settings_.depth;
    }
    // False outside the graph.
    bool walkable(Vec2i node) const;
    int walkableCount() const;

    // The A* search. An end on an unwalkable node is moved to the nearest walkable node (by
    // distance between centres; the lower index on a tie), and so is a start. Errors: a point
    // outside the graph, no walkable node, no path between the two.
    Path findPath(Vec2 start, Vec2 end);
    // Nodes taken off the open list by the last search (benchmarks, budgets).
    int lastExpandedCount() const { return lastExpanded_; }

private:
    struct NodeState {
        float g = 0.0f;  // cost from the start
        float h = 0.0f;  // heuristic to the end
        std::int32_t parent = -1;
        std::int32_t heapIndex = -1;  // -1: closed (when stamp is the current search)
        std::uint32_t stamp = 0;
    };

    int index(int x, int y) const { return y * settings_.width + x; }
    void scanRange(PhysicsWorld& world, int x0, int y0, int x1, int y1);
    bool nearestWalkable(Vec2i from, Vec2i& out) const;
    float heuristic(int a, int b) const;
    bool heapLess(std::int32_t a, std::int32_t b) const;  // a before b
    void heapPush(std::int32_t node);
    std::int32_t heapPop();
    void heapUp(std::size_t i);
    void heapDown(std::size_t i);
    void beginSearch();

    GridGraphSettings settings_;
    std::vector<std::uint8_t> walkable_;
    std::vector<NodeState> state_;
    std::vector<std::int32_t> heap_;
    std::vector<std::uint8_t> tested_;  // scan scratch: nodes already given the exact test
    std::uint32_t stamp_ = 0;
    int lastExpanded_ = 0;
};

}  // namespace rt
