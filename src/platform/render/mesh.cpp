/*
 * Builds quads, checks index lists and turns a mesh into one flat triangle list for the painter.
 * Vertices go from local space through the object's transform to world space, then through the
 * view to pixels. The mesh is shared by pointer, so a cloned renderer shows later changes to it
 * too.
 */
#include "platform/render/mesh.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace rt {

std::shared_ptr<Mesh> Mesh::quad(Vec2 size, Vec2 pivot, Rect uvRect, Color color) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    // The pivot lands on the local origin: size (2, 1) with pivot (0.5, 0.5) spans -1 to 1 across
    // and -0.5 to 0.5 up.
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    m->vertices = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    m->uv = {{uvRect.x, uvRect.y}, {uvRect.xMax(), uvRect.y}, {uvRect.xMax(), uvRect.yMax()}, {uvRect.x, uvRect.yMax()}};
    m->colors = {color, color, color, color};
    m->triangles = {0, 2, 1, 0, 3, 2};
    return m;
}

bool Mesh::bounds(Rect& out) const {
    if (vertices.empty()) return false;
    float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
    for (Vec2 v : vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool Mesh::valid() const {
    if (triangles.size() % 3 != 0) return false;
    for (int i : triangles)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return false;
    return true;
}

bool MeshRenderer2D::worldBounds(Rect& out) const {
    if (!mesh || mesh->triangles.empty()) return false;
    Rect local;
    if (!mesh->bounds(local)) return false;
    out = transform().localToWorld().applyToBounds(local);
    return true;
}

void MeshRenderer2D::draw(RenderContext& ctx) {
    // The validity check is what allows the unchecked vertex lookup below; uv and colours may be
    // shorter lists, so they are tested per index.
    if (!mesh || !mesh->valid()) return;
    const Affine2 m = transform().localToWorld();
    const Color tint = color * materialTint();
    std::vector<Painter::Vertex> v;
    v.reserve(mesh->triangles.size());
    for (int i : mesh->triangles) {
        const auto k = static_cast<std::size_t>(i);
        const Vec2 uv = k < mesh->uv.size() ? mesh->uv[k] : Vec2{};
        const Color c = k < mesh->colors.size() ? mesh->colors[k] : Color::white();
        // Mesh uv counts up from the bottom and the painter's down from the top, so a v of 0.25
        // becomes 0.75.
        v.push_back({ctx.view.toPixels(m.apply(mesh->vertices[k])), c * tint, {uv.x, 1.0f - uv.y}});
    }
    RuntimeTexture* src = texture.get();
    if (!src && sharedMaterial() && sharedMaterial()->mainTexture) src = sharedMaterial()->mainTexture.get();
    const Texture* t = src ? src->textureFor(ctx.painter) : nullptr;
    ctx.setBlend(materialBlend());
    ctx.painter.drawTriangles(v, t);
}

std::unique_ptr<Component> MeshRenderer2D::cloneComponent() const {
    auto r = std::make_unique<MeshRenderer2D>();
    r->copyRendererSettings(*this);
    r->mesh = mesh;
    r->texture = texture;
    r->color = color;
    return r;
}

}  // namespace rt
