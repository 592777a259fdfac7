/*
 * Cuts the map rectangle into a binary tree of areas, insets a room in each leaf and joins sibling
 * areas with L-shaped roads. Build runs these passes in a fixed order, because rooms need the
 * finished tree and roads need the rooms. nodes_ owns the whole tree and the links between nodes
 * are plain pointers, so a node pointer is valid only until the next Build. Cuts and road cells
 * are recorded even when there is nothing to draw them with. The tree uses map coordinates;
 * Shift() is subtracted for road cells and for drawing.
 */
#include "dungeon/dungeon_generator_bsp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/render/line_renderer.h"
#include "platform/render/tilemap.h"

namespace game {

void DungeonGeneratorByBinarySpacePartitioning::awake() { Build(); }

// The vector holds owning pointers, so when it grows the nodes themselves stay put. DivideTree
// relies on this, as it keeps a reference into a node while adding others.
TreeNode* DungeonGeneratorByBinarySpacePartitioning::NewNode(int x, int y, int width, int height) {
    nodes_.push_back(std::make_unique<TreeNode>(x, y, width, height));
    return nodes_.back().get();
}

void DungeonGeneratorByBinarySpacePartitioning::Build() {
    nodes_.clear();
    lines_.clear();
    roadCells_.clear();
    frames_ = 0;
    const int asked = maxNode;
    // Must come before the shift that computes leafNum. The clamped value is written back, since
    // all three passes use maxNode as their depth limit.
    maxNode = std::clamp(maxNode, 0, kMaxDepth);
    if (maxNode != asked) rt::Log::warning("[BSP] maxNode " + std::to_string(asked) + " kept to " + std::to_string(maxNode));
    // Written as a negated check so that a NaN fraction, for which every comparison is false, is
    // refused too.
    cutsRefused_ = !(minDivideSize >= 0.0f && maxDivideSize <= 1.0f && minDivideSize <= maxDivideSize);
    if (cutsRefused_) rt::Log::warning("[BSP] cut fractions outside 0..1 or in the wrong order: nothing is cut");
    OnDrawRectangle(0, 0, mapSize.x, mapSize.y);
    // This is the most leaves the depth allows, 8 for a maxNode of 3; areas too small to cut can
    // leave fewer.
    leafNum = 1 << maxNode;
    leafNodes.assign(static_cast<std::size_t>(leafNum), nullptr);
    TreeNode* root = NewNode(0, 0, mapSize.x, mapSize.y);
    DivideTree(root, 0);
    GenerateDungeon(root, 0);
    GenerateRoad(root, 0);
}

// Recurses into the left part and loops on the right one, so the recursion is never deeper than
// maxNode.
void DungeonGeneratorByBinarySpacePartitioning::DivideTree(TreeNode* node, int n) {
    while (node && n < maxNode && !cutsRefused_) {
        const IntRect& r = node->treeSize;
        const int longer = std::max(r.width, r.height);
        // The cut falls across the longer side. For an area of 100 by 60 with fractions 0.4 and
        // 0.6 it lies between 40 and 60; a cut at 45 leaves parts 45 and 55 wide.
        const float cut = rt::Random::range(minDivideSize * static_cast<float>(longer), maxDivideSize * static_cast<float>(longer));
        const int s = static_cast<int>(std::nearbyint(cut));
        TreeNode* left = nullptr;
        TreeNode* right = nullptr;
        if (r.width < r.height) {
            if (s <= 0 || s >= r.height) return;  // an empty part: the node stays a leaf
            left = NewNode(r.x, r.y, r.width, s);
            right = NewNode(r.x, r.y + s, r.width, r.height - s);
            OnDrawLine({static_cast<float>(r.x), static_cast<float>(r.y + s)},
                       {static_cast<float>(r.x + r.width), static_cast<float>(r.y + s)});
        } else {
            if (s <= 0 || s >= r.width) return;
            left = NewNode(r.x, r.y, s, r.height);
            right = NewNode(r.x + s, r.y, r.width - s, r.height);
            OnDrawLine({static_cast<float>(r.x + s), static_cast<float>(r.y)},
                       {static_cast<float>(r.x + s), static_cast<float>(r.y + r.height)});
        }
        node->leftTree = left;
        node->rightTree = right;
        left->parentTree = node;
        right->parentTree = node;
        DivideTree(left, n + 1);
        node = right;
        ++n;
    }
}

// Returns the room that stands for the whole subtree: a leaf's own room, or for an inner node the
// room of its leftmost leaf. The parent stores that result in the child, which gives GenerateRoad
// a real room to aim at on every level.
IntRect DungeonGeneratorByBinarySpacePartitioning::GenerateDungeon(TreeNode* node, int n) {
    if (!node) return {};
    if (n == maxNode || !node->leftTree || !node->rightTree) {
        const IntRect& a = node->treeSize;
        IntRect room{a.x + roomSpace, a.y + roomSpace, a.width - 2 * roomSpace, a.height - 2 * roomSpace};
        // An area too small for its margins gets an empty room at its middle, so roads still have
        // a point to reach. With a roomSpace of 2, a width of 10 leaves 6, while a width of 3
        // would give -1.
        if (room.width < 0 || room.height < 0) room = {a.x + a.width / 2, a.y + a.height / 2, 0, 0};
        node->dungeonSize = room;
        return room;
    }
    node->leftTree->dungeonSize = GenerateDungeon(node->leftTree, n + 1);
    node->rightTree->dungeonSize = GenerateDungeon(node->rightTree, n + 1);
    return node->leftTree->dungeonSize;
}

void DungeonGeneratorByBinarySpacePartitioning::PaintRoad(int x, int y) {
    const rt::Vec2i cell{x - Shift().x, y - Shift().y};
    roadCells_.push_back(cell);
    if (rt::Tilemap* map = tilemap.get(); map && !tile.empty()) map->setTile(cell, tile);
}

// Joins the two children of each inner node, going along x at the left room's height and then
// along y at the right room's centre. From (10, 5) to (30, 12) that is x 10 to 30 at y 5, then y 5
// to 12 at x 30. The corner is painted by both loops, so roadCells_ can hold a cell more than
// once.
void DungeonGeneratorByBinarySpacePartitioning::GenerateRoad(TreeNode* node, int n) {
    while (node && n != maxNode && node->leftTree && node->rightTree) {
        const int a = GetCenterX(node->leftTree->dungeonSize);
        const int c = GetCenterY(node->leftTree->dungeonSize);
        const int b = GetCenterX(node->rightTree->dungeonSize);
        const int d = GetCenterY(node->rightTree->dungeonSize);
        for (int i = std::min(a, b); i <= std::max(a, b); ++i) PaintRoad(i, c);
        for (int j = std::min(c, d); j <= std::max(c, d); ++j) PaintRoad(b, j);
        GenerateRoad(node->leftTree, n + 1);
        node = node->rightTree;
        ++n;
    }
}

void DungeonGeneratorByBinarySpacePartitioning::OnDrawLine(rt::Vec2 from, rt::Vec2 to) {
    // Stored unshifted and before the template check, so the list of cuts is complete even when no
    // line is drawn.
    lines_.push_back({from, to});
    if (line.empty()) return;
    rt::GameObject* copy = scene().instantiate(line, lineHolder.get());
    rt::LineRenderer* lr = copy ? copy->getComponent<rt::LineRenderer>() : nullptr;
    if (!lr) return;
    const rt::Vec2 h{static_cast<float>(Shift().x), static_cast<float>(Shift().y)};
    lr->setPositions({from - h, to - h});
}

void DungeonGeneratorByBinarySpacePartitioning::OnDrawRectangle(int x, int y, int width, int height) {
    ++frames_;
    if (rectangle.empty()) return;
    rt::GameObject* copy = scene().instantiate(rectangle, lineHolder.get());
    rt::LineRenderer* lr = copy ? copy->getComponent<rt::LineRenderer>() : nullptr;
    if (!lr) return;
    const float hx = static_cast<float>(Shift().x);
    const float hy = static_cast<float>(Shift().y);
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fw = static_cast<float>(width);
    const float fh = static_cast<float>(height);
    lr->setPositions({{fx - hx, fy - hy}, {fx + fw - hx, fy - hy}, {fx + fw - hx, fy + fh - hy}, {fx - hx, fy + fh - hy}});
}

void DungeonGeneratorByBinarySpacePartitioning::OnDrawDungeon(int x, int y, int width, int height) {
    rt::Tilemap* map = tilemap.get();
    if (!map || tile.empty()) return;
    // The far edges are excluded, so an empty room paints nothing.
    for (int i = x; i < x + width; ++i)
        for (int j = y; j < y + height; ++j) map->setTile({i - Shift().x, j - Shift().y}, tile);
}

std::vector<const TreeNode*> DungeonGeneratorByBinarySpacePartitioning::Leaves() const {
    std::vector<const TreeNode*> out;
    std::vector<const TreeNode*> stack;
    if (const TreeNode* root = Root()) stack.push_back(root);
    while (!stack.empty()) {
        const TreeNode* node = stack.back();
        stack.pop_back();
        if (!node->leftTree || !node->rightTree) {
            out.push_back(node);
            continue;
        }
        // The right child goes on first so that the left one is taken off first, which yields the
        // leaves from left to right.
        stack.push_back(node->rightTree);
        stack.push_back(node->leftTree);
    }
    return out;
}

}  // namespace game
