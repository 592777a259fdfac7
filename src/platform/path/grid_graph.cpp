/*
 * Keeps a grid of square cells marked walkable or blocked and finds eight-way paths over it with
 * A*. configure sizes the per-node arrays and marks every node walkable, scan and update set the
 * marks from the physics world's colliders, and findPath searches over them. The arrays share one
 * flat index, y * width + x. The heap, the node states and the stamp belong to the graph and are
 * reused, so one search has to finish before the next begins.
 */
#include "platform/path/grid_graph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace rt {

namespace {

constexpr float kSqrt2 = 1.41421356237f;

// Static and solid: what a wall is made of.
bool blocks(const Collider2D& c) {
    if (c.isTrigger()) return false;
    const Rigidbody2D* rb = c.attachedRigidbody();
    // A collider without a body counts as a wall; one whose body is not Static never blocks a
    // cell.
    return rb == nullptr || rb->bodyType() == BodyType::Static;
}

// A box collider whose world box is its bounds (no turn other than quarter turns).
bool isAxisAlignedBox(const Collider2D& c) {
    if (dynamic_cast<const BoxCollider2D*>(&c) == nullptr) return false;
    const Affine2 m = c.transform().localToWorld();
    constexpr float eps = 1e-5f;
    // Off-diagonal terms near zero mean no turn or a half turn, diagonal terms near zero a quarter
    // turn; either way the edges stay parallel to the axes.
    return (std::fabs(m.b) < eps && std::fabs(m.c) < eps) || (std::fabs(m.a) < eps && std::fabs(m.d) < eps);
}

int clampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// floor(v) kept inside [lo, hi] before it becomes an int (NaN gives lo).
int cellIndex(float v, int lo, int hi) {
    const float f = std::floor(v);
    // Compared as floats because casting a float outside int's range is undefined. The negated
    // form is what catches NaN, which fails every comparison.
    if (!(f >= static_cast<float>(lo))) return lo;
    if (f >= static_cast<float>(hi)) return hi;
    return static_cast<int>(f);
}

}  // namespace

void GridGraph::configure(const GridGraphSettings& settings) {
    settings_ = settings;
    // The size is a divisor in nodeAt and the scans, so zero, negative, NaN and infinite sizes are
    // replaced by 1.
    if (!(settings_.nodeSize > 0.0f) || !std::isfinite(settings_.nodeSize)) settings_.nodeSize = 1.0f;
    settings_.width = std::max(0, settings_.width);
    settings_.depth = std::max(0, settings_.depth);
    if (settings_.width > kMaxSide || settings_.depth > kMaxSide) {
        Log::warning("[Path] graph of " + std::to_string(settings_.width) + " x " + std::to_string(settings_.depth) +
                     " nodes cut to at most " + std::to_string(kMaxSide) + " per side");
        settings_.width = std::min(settings_.width, kMaxSide);
        settings_.depth = std::min(settings_.depth, kMaxSide);
    }
    const auto n = static_cast<std::size_t>(nodeCount());
    walkable_.assign(n, 1);
    state_.assign(n, NodeState{});
    tested_.assign(n, 0);
    heap_.clear();
    heap_.reserve(std::min<std::size_t>(n, 4096));
    stamp_ = 0;
}

bool GridGraph::nodeAt(Vec2 world, Vec2i& node) const {
    if (!std::isfinite(world.x) || !std::isfinite(world.y)) return false;
    const float ns = settings_.nodeSize;
    // Grid coordinates, with the graph's center at half the width. For width 10, node size 1 and
    // center 0, x = -5 gives 0 and is inside, while x = 5 gives 10 and is outside.
    const float fx = (world.x - settings_.center.x) / ns + settings_.width * 0.5f;
    const float fy = (world.y - settings_.center.y) / ns + settings_.depth * 0.5f;
    if (fx < 0.0f || fy < 0.0f || fx >= static_cast<float>(settings_.width) || fy >= static_cast<float>(settings_.depth))
        return false;
    node = {clampInt(static_cast<int>(fx), 0, settings_.width - 1), clampInt(static_cast<int>(fy), 0, settings_.depth - 1)};
    return true;
}

Vec2 GridGraph::nodeCenter(Vec2i node) const {
    const float ns = settings_.nodeSize;
    // The added half picks the middle of the cell: with width 10, node size 1 and center 0, node 5
    // lies at 0.5.
    return {settings_.center.x + (node.x + 0.5f - settings_.width * 0.5f) * ns,
            settings_.center.y + (node.y + 0.5f - settings_.depth * 0.5f) * ns};
}

bool GridGraph::walkable(Vec2i node) const { return contains(node) && walkable_[index(node.x, node.y)] != 0; }

int GridGraph::walkableCount() const {
    return static_cast<int>(std::count(walkable_.begin(), walkable_.end(), std::uint8_t{1}));
}

// ---------------------------------------------------------------- scanning

void GridGraph::scan(PhysicsWorld& world) { scanRange(world, 0, 0, settings_.width, settings_.depth); }

void GridGraph::update(PhysicsWorld& world, const PathBox& box) {
    if (nodeCount() == 0) return;
    const float ns = settings_.nodeSize;
    const float ox = settings_.center.x - settings_.width * 0.5f * ns;
    const float oy = settings_.center.y - settings_.depth * 0.5f * ns;
    const float hx = std::fabs(box.halfExtents.x), hy = std::fabs(box.halfExtents.y);
    // Cells that overlap the box (touching its edge is enough).
    const int x0 = cellIndex((box.center.x - hx - ox) / ns, 0, settings_.width);
    // The end is exclusive, hence the + 1: with the grid's edge at 0 and node size 1, a box from
    // 2.2 to 3.5 gives cells 2 and 3, so x1 is 4. The lower limit of -1 lets a box wholly left of
    // the grid give 0, an empty range.
    const int x1 = clampInt(cellIndex((box.center.x + hx - ox) / ns, -1, settings_.width) + 1, 0, settings_.width);
    const int y0 = cellIndex((box.center.y - hy - oy) / ns, 0, settings_.depth);
    const int y1 = clampInt(cellIndex((box.center.y + hy - oy) / ns, -1, settings_.depth) + 1, 0, settings_.depth);
    scanRange(world, x0, y0, x1, y1);
}

// Nodes [x0, x1) x [y0, y1). One query finds the colliders over the whole range; nodes outside
// every one's bounds are walkable without a test of their own. An axis-aligned box blocks
// exactly the cells its bounds overlap; other shapes get one exact query per node under them.
void GridGraph::scanRange(PhysicsWorld& world, int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    // The range starts out walkable, so cells freed by a removed obstacle open again; nodes
    // outside the range keep their marks.
    for (int y = y0; y < y1; ++y) {
        std::fill_n(walkable_.begin() + index(x0, y), x1 - x0, std::uint8_t{1});
        std::fill_n(tested_.begin() + index(x0, y), x1 - x0, std::uint8_t{0});
    }
    const float ns = settings_.nodeSize;
    // Cells are tested as squares shrunk by this margin on each side, so a wall that only touches
    // a cell's edge does not block it.
    const float m = kCellMargin * ns;
    const float ox = settings_.center.x - settings_.width * 0.5f * ns;
    const float oy = settings_.center.y - settings_.depth * 0.5f * ns;
    const QueryFilter filter(settings_.obstacleMask, false);

    std::vector<Collider2D*> found;
    const Vec2 lo{ox + x0 * ns + m, oy + y0 * ns + m}, hi{ox + x1 * ns - m, oy + y1 * ns - m};
    world.overlapBoxAll((lo + hi) * 0.5f, hi - lo, 0.0f, found, filter);

    std::vector<Collider2D*> hits;
    const Vec2 cellSize{ns - 2 * m, ns - 2 * m};
    for (Collider2D* c : found) {
        if (!blocks(*c)) continue;
        const Rect b = c->bounds();
        // Cells whose shrunk square overlaps the bounds (strictly).
        const int cx0 = cellIndex((b.x - ox - m) / ns, x0, x1);
        // The margin widens this range, which can take in a cell too many at either end; the
        // strict comparisons in the loops drop those. With node size 1, origin 0 and a margin of
        // 0.1, a wall from 1 to 2 gives cells 0 to 2, and only cell 1 passes.
        const int cx1 = clampInt(cellIndex((b.xMax() - ox + m) / ns, x0 - 1, x1) + 1, x0, x1);
        const int cy0 = cellIndex((b.y - oy - m) / ns, y0, y1);
        const int cy1 = clampInt(cellIndex((b.yMax() - oy + m) / ns, y0 - 1, y1) + 1, y0, y1);
        const bool exact = isAxisAlignedBox(*c);
        for (int y = cy0; y < cy1; ++y) {
            const float cellLo = oy + y * ns + m, cellHi = oy + (y + 1) * ns - m;
            if (!(cellHi > b.y && cellLo < b.yMax())) continue;
            for (int x = cx0; x < cx1; ++x) {
                const float cellLeft = ox + x * ns + m, cellRight = ox + (x + 1) * ns - m;
                if (!(cellRight > b.x && cellLeft < b.xMax())) continue;
                const int i = index(x, y);
                if (!walkable_[i]) continue;
                // For an axis-aligned box the bounds are the shape itself, so the overlap settles
                // it. Other shapes can leave parts of their bounds empty and need the query below.
                if (exact) {
                    walkable_[i] = 0;
                    continue;
                }
                // The query looks at every collider in the cell, so its answer also holds for the
                // other shapes found there and is not repeated in this scan.
                if (tested_[i]) continue;
                tested_[i] = 1;
                world.overlapBoxAll(nodeCenter({x, y}), cellSize, 0.0f, hits, filter);
                // The query can also return colliders that are no walls, so each hit goes through
                // blocks again.
                for (const Collider2D* h : hits)
                    if (blocks(*h)) {
                        walkable_[i] = 0;
                        break;
                    }
            }
        }
    }
}

// ---------------------------------------------------------------- searching

bool GridGraph::nearestWalkable(Vec2i from, Vec2i& out) const {
    if (walkable(from)) {
        out = from;
        return true;
    }
    // From a node inside the grid, this radius reaches every other node.
    const int maxR = std::max(settings_.width, settings_.depth);
    bool found = false;
    long bestD2 = 0;
    int bestIndex = 0;
    auto consider = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= settings_.width || y >= settings_.depth) return;
        const int i = index(x, y);
        if (!walkable_[i]) return;
        const long dx = x - from.x, dy = y - from.y, d2 = dx * dx + dy * dy;
        // Equal distances go to the lower index, so the result does not depend on the order in
        // which a ring is walked.
        if (!found || d2 < bestD2 || (d2 == bestD2 && i < bestIndex)) {
            found = true;
            bestD2 = d2;
            bestIndex = i;
        }
    };
    // Rings of growing Chebyshev radius; a node of ring r is at least r away, so once a node is
    // found the rings go on only while they can still hold a nearer one.
    for (int r = 1; r <= maxR; ++r) {
        // Both sides are squared distances. A corner found in ring 3 has 18, so ring 4 (16) is
        // still searched for a nearer node and ring 5 (25) is not.
        if (found && static_cast<long>(r) * r > bestD2) break;
        for (int x = from.x - r; x <= from.x + r; ++x) {
            consider(x, from.y - r);
            consider(x, from.y + r);
        }
        // The rows above already covered the corners, so the columns leave them out.
        for (int y = from.y - r + 1; y <= from.y + r - 1; ++y) {
            consider(from.x - r, y);
            consider(from.x + r, y);
        }
    }
    if (!found) return false;
    // The argument from is a copy, so findPath can pass the same variable as input and output.
    out = {bestIndex % settings_.width, bestIndex / settings_.width};
    return true;
}

float GridGraph::heuristic(int a, int b) const {
    const int dx = std::abs(a % settings_.width - b % settings_.width);
    const int dy = std::abs(a / settings_.width - b / settings_.width);
    // The cost of the way on an empty grid, diagonal steps first: dx 5 and dy 2 give 7 - 0.586 *
    // 2, about 5.83, which is two diagonal and three straight steps. It never exceeds the real
    // cost, which A* needs to find a shortest path.
    return static_cast<float>(dx + dy) + (kSqrt2 - 2.0f) * static_cast<float>(std::min(dx, dy));
}

bool GridGraph::heapLess(std::int32_t a, std::int32_t b) const {
    const NodeState& na = state_[a];
    const NodeState& nb = state_[b];
    const float fa = na.g + na.h, fb = nb.g + nb.h;
    if (fa != fb) return fa < fb;
    // On equal totals the node with the smaller estimate to the goal goes first, and then the
    // lower index, so the order is the same on every run.
    if (na.h != nb.h) return na.h < nb.h;
    return a < b;
}

void GridGraph::heapUp(std::size_t i) {
    const std::int32_t node = heap_[i];
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!heapLess(node, heap_[parent])) break;
        heap_[i] = heap_[parent];
        // Every entry that moves has its heapIndex updated, because findPath uses it to locate an
        // open node whose cost drops.
        state_[heap_[i]].heapIndex = static_cast<std::int32_t>(i);
        i = parent;
    }
    heap_[i] = node;
    state_[node].heapIndex = static_cast<std::int32_t>(i);
}

void GridGraph::heapDown(std::size_t i) {
    const std::int32_t node = heap_[i];
    const std::size_t n = heap_.size();
    while (true) {
        std::size_t child = 2 * i + 1;
        if (child >= n) break;
        // The smaller child has to move up, or it would end up below its larger sibling.
        if (child + 1 < n && heapLess(heap_[child + 1], heap_[child])) ++child;
        if (!heapLess(heap_[child], node)) break;
        heap_[i] = heap_[child];
        state_[heap_[i]].heapIndex = static_cast<std::int32_t>(i);
        i = child;
    }
    heap_[i] = node;
    state_[node].heapIndex = static_cast<std::int32_t>(i);
}

void GridGraph::heapPush(std::int32_t node) {
    heap_.push_back(node);
    heapUp(heap_.size() - 1);
}

std::int32_t GridGraph::heapPop() {
    // The heap must not be empty here; findPath checks that before each call.
    const std::int32_t top = heap_.front();
    heap_.front() = heap_.back();
    heap_.pop_back();
    if (!heap_.empty()) heapDown(0);
    // -1 marks the node as no longer open, so findPath won't try to move it in the heap.
    state_[top].heapIndex = -1;
    return top;
}

void GridGraph::beginSearch() {
    heap_.clear();
    // A new stamp makes the states of earlier searches stale at once, without clearing the array
    // for each search.
    if (++stamp_ == 0) {  // the stamps wrapped: forget every earlier search
        for (NodeState& s : state_) s.stamp = 0;
        stamp_ = 1;
    }
}

Path GridGraph::findPath(Vec2 start, Vec2 end) {
    Path path;
    path.startPoint = start;
    path.endPoint = end;
    lastExpanded_ = 0;
    auto fail = [&](const char* why) {
        path.error = true;
        path.errorLog = why;
        return path;
    };
    if (nodeCount() == 0) return fail("the graph has no nodes");
    Vec2i s, e;
    if (!nodeAt(start, s)) return fail("the start lies outside the graph");
    if (!nodeAt(end, e)) return fail("the end lies outside the graph");
    // Blocked ends move to the nearest walkable node, so the waypoints can begin and end away from
    // the points asked for.
    if (!nearestWalkable(s, s) || !nearestWalkable(e, e)) return fail("the graph has no walkable node");

    const int startIndex = index(s.x, s.y);
    const int goal = index(e.x, e.y);
    beginSearch();
    // The parent of -1 ends the walk back from the goal.
    state_[startIndex] = NodeState{0.0f, heuristic(startIndex, goal), -1, -1, stamp_};
    heapPush(startIndex);

    // The four straight steps come first and the diagonal ones from index 4 on; the test k >= 4
    // below relies on this order.
    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    const int w = settings_.width, d = settings_.depth;
    while (!heap_.empty()) {
        const std::int32_t cur = heapPop();
        ++lastExpanded_;
        if (cur == goal) {
            // Parents lead from the goal back to the start, hence the reversal. When both ends
            // share a node, the path has one waypoint.
            for (std::int32_t n = cur; n >= 0; n = state_[n].parent) path.waypoints.push_back(nodeCenter({n % w, n / w}));
            std::reverse(path.waypoints.begin(), path.waypoints.end());
            return path;
        }
        const int x = cur % w, y = cur / w;
        const float g = state_[cur].g;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k], ny = y + kDy[k];
            if (nx < 0 || ny < 0 || nx >= w || ny >= d) continue;
            const int ni = ny * w + nx;
            if (!walkable_[ni]) continue;
            const bool diagonal = k >= 4;
            // A diagonal step needs both cells beside it walkable, so a path never cuts across a
            // wall's corner.
            if (diagonal && (!walkable_[y * w + nx] || !walkable_[ny * w + x])) continue;
            const float ng = g + (diagonal ? kSqrt2 : 1.0f);
            NodeState& n = state_[ni];
            // An old stamp means this search has not reached the node yet, so its stored cost and
            // parent are overwritten, not compared.
            if (n.stamp != stamp_) {
                n = NodeState{ng, heuristic(ni, goal), cur, -1, stamp_};
                heapPush(ni);
            } else if (n.heapIndex >= 0 && ng < n.g) {
                // Only open nodes get here. The heap position stays valid because a lower cost can
                // only move the node up.
                n.g = ng;
                n.parent = cur;
                heapUp(static_cast<std::size_t>(n.heapIndex));
            }
        }
    }
    // The heap ran empty, so every node that can be reached from the start was expanded without
    // meeting the goal.
    return fail("no path joins the start and the end");
}

}  // namespace rt
