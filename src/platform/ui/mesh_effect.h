// Mesh modifiers of interface graphics. A graphic's mesh is the list of vertices that covers its
// rectangle (a simple image: four corners, bottom left first, counter-clockwise, with texture
// coordinates 0..1 over the picture); every enabled MeshEffect on the graphic's object may change
// it, in component order, whenever it is built (buildGraphicMesh).
//
//   class Grow : public rt::MeshEffect {
//       void ModifyMesh(rt::VertexHelper& vh) override { ... vh.vertex(i).position ... }
//   };
//
// The painter draws a graphic's picture where the texture coordinates run 0..1; a modifier that
// moves vertices and coordinates alike (as the aura expander does) leaves the picture where it
// was and adds a margin for effects that read the coordinates beyond it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rt {

class Graphic;

struct UIVertex {
    Vec2 position;           // in the graphic's own space
    Color color = Color::white();
    float uv0[4] = {0, 0, 0, 0};  // the first texture coordinate (x, y) and two free components
};

class VertexHelper {
public:
    std::size_t currentVertCount() const { return vertices_.size(); }
    void populateUIVertex(UIVertex& out, std::size_t i) const { out = vertices_[i]; }
    void setUIVertex(const UIVertex& v, std::size_t i) { vertices_[i] = v; }
    UIVertex& vertex(std::size_t i) { return vertices_[i]; }
    const UIVertex& vertex(std::size_t i) const { return vertices_[i]; }
    void addVert(const UIVertex& v) { vertices_.push_back(v); }
    // Empties the list and keeps its storage.
    void clear() { vertices_.clear(); }

private:
    std::vector<UIVertex> vertices_;
};

class MeshEffect : public Component {
public:
    // Graphics build their mesh whenever it is read, so a changed setting shows at once.
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// The mesh of the graphic's rectangle (four corners) after every enabled mesh effect on its
// object; `vh` is cleared first.
void buildGraphicMesh(const Graphic& graphic, VertexHelper& vh);

}  // namespace rt
