// A stand-alone generator that halves a rectangle again and again into a tree, joins the parts
// by L-shaped roads painted on a tile map and draws the cuts with line objects. Nothing of the
// game's floors uses it (they come from DungeonGenerationSystem); it builds itself when its
// component wakes, so a scene that holds one shows it (the fields are set before it wakes).
//
// The tree has maxNode levels below the root (maxNode is kept within 0..kMaxDepth): every node
// above that depth is cut across its longer side (a square lengthwise, by a vertical line) at
// round(r), r uniform in [minDivideSize, maxDivideSize] x that side, halves going to the even
// integer. A leaf's room is its area shrunk by roomSpace on each side; an inner node's room is its
// left child's. Each inner node joins the centres (a, c) of its left child's room and (b, d) of
// its right child's: a road along row c from column a to b, then along column b from row c to d.
// Drawing and tiles are shifted by (mapSize.x / 2, mapSize.y / 2) so the area is centred.
//
// Refused, with a warning and no cuts: cut fractions outside 0..1 or in the wrong order, and a
// cut that would leave an empty part (the node stays a leaf). A leaf smaller than 2 x roomSpace
// gets an empty room at its area's centre rather than a negative size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
class Tilemap;
}  // namespace rt

namespace game {

struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const IntRect&) const = default;
};

class TreeNode {
public:
    TreeNode(int x, int y, int width, int height) : treeSize{x, y, width, height} {}

    TreeNode* leftTree = nullptr;
    TreeNode* rightTree = nullptr;
    TreeNode* parentTree = nullptr;
    IntRect treeSize;
    IntRect dungeonSize;
};

class DungeonGeneratorByBinarySpacePartitioning : public rt::Component {
public:
    static constexpr int kMaxDepth = 12;

    struct Line {
        rt::Vec2 from, to;
        bool operator==(const Line&) const = default;
    };

    void awake() override;

    // The three passes over the tree.
    void DivideTree(TreeNode* node, int n);
    IntRect GenerateDungeon(TreeNode* node, int n);
    void GenerateRoad(TreeNode* node, int n);
    static int GetCenterX(const IntRect& rect) { return rect.x + rect.width / 2; }
    static int GetCenterY(const IntRect& rect) { return rect.y + rect.height / 2; }
    void OnDrawLine(rt::Vec2 from, rt::Vec2 to);
    void OnDrawRectangle(int x, int y, int width, int height);
    void OnDrawDungeon(int x, int y, int width, int height);

    // Runs the build (awake does it once).
    void Build();

    rt::Vec2i mapSize{60, 60};
    int maxNode = 3;
    float minDivideSize = 0.4f;
    float maxDivideSize = 0.6f;
    int minRoomSize = 0;
    int roomSpace = 2;
    int leafNum = 0;
    std::vector<TreeNode*> leafNodes;
    std::string line;       // template of a cut line (an object with a line renderer)
    std::string rectangle;  // template of the outer frame
    rt::Ref<rt::GameObject> lineHolder;
    std::string tile;
    rt::Ref<rt::Tilemap> tilemap;

    // What the build made: the root of the tree, the leaves left part first, the cut lines and
    // the frame's four corners (all before the centring shift), and the road cells painted.
    TreeNode* Root() const { return nodes_.empty() ? nullptr : nodes_.front().get(); }
    std::vector<const TreeNode*> Leaves() const;
    const std::vector<Line>& Lines() const { return lines_; }
    const std::vector<rt::Vec2i>& RoadCells() const { return roadCells_; }
    int FramesDrawn() const { return frames_; }

private:
    TreeNode* NewNode(int x, int y, int width, int height);
    rt::Vec2i Shift() const { return {mapSize.x / 2, mapSize.y / 2}; }
    void PaintRoad(int x, int y);

    std::vector<std::unique_ptr<TreeNode>> nodes_;
    std::vector<Line> lines_;
    std::vector<rt::Vec2i> roadCells_;
    int frames_ = 0;
    bool cutsRefused_ = false;
};

}  // namespace game
