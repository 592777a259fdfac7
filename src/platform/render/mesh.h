// Meshes built in code and the renderer that draws them. Vertices are in the object's local
// space; uv (0, 0) is the texture's bottom-left corner; colours multiply the texture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/runtime_texture.h"

namespace rt {

struct Mesh {
    std::string name;
    std::vector<Vec2> vertices;
    std::vector<Vec2> uv;        // one per vertex (missing ones read 0, 0)
    std::vector<Color> colors;   // one per vertex (missing ones read white)
    std::vector<int> triangles;  // three vertex indices per triangle

    // A quad of the given size around the pivot (fractions of the size, (0.5, 0.5) = centre),
    // mapping uvRect of the texture, in one colour.
    static std::shared_ptr<Mesh> quad(Vec2 size, Vec2 pivot = {0.5f, 0.5f}, Rect uvRect = {0, 0, 1, 1},
                                      Color color = Color::white());
    // Local bounds of the vertices; false when there are none.
    bool bounds(Rect& out) const;
    // Every index refers to a vertex and the count is a multiple of three.
    bool valid() const;
};

class MeshRenderer2D : public Renderer2D {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<RuntimeTexture> texture;  // nullptr: the material's main texture, or plain colour
    Color color = Color::white();

    bool worldBounds(Rect& out) const override;
    void draw(RenderContext& context) override;
    std::unique_ptr<Component> cloneComponent() const override;
};

}  // namespace rt
