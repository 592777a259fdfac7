// A mesh renderer that takes per-renderer values (material_property_block.h) in place of a
// shader: "_MainTex" is the texture it draws, and "_SpriteUVRect" (x min, y min, x max, y max as
// fractions of that texture, origin bottom left) is the part of it that the mesh's coordinate
// range covers. There are no shaders in this runtime, so the whole range of the mesh's texture
// coordinates, however far it reaches beyond 0..1, is mapped onto that rectangle: the picture is
// drawn stretched over the whole mesh, with the material's tint and blend (an additive material
// makes a glow of the picture's shape). Without the values it draws as MeshRenderer2D.
#pragma once

#include <vector>

#include "platform/render/material_property_block.h"
#include "platform/render/mesh.h"

namespace rt {

class PropertyMeshRenderer2D : public MeshRenderer2D {
public:
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kSpriteUVRect = "_SpriteUVRect";

    void setPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void getPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    void draw(RenderContext& context) override;
    std::unique_ptr<Component> cloneComponent() const override;

    // The texture coordinate drawn for a mesh coordinate, given the mesh's coordinate range and
    // the rectangle (exposed for tests).
    static Vec2 mapToRect(Vec2 uv, Vec2 uvMin, Vec2 uvMax, const PropertyVector& rect);

private:
    MaterialPropertyBlock block_;
    std::vector<Painter::Vertex> scratch_;  // reused: no allocation per frame once grown
};

}  // namespace rt
