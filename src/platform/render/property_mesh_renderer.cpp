/*
 * Draws a mesh with the texture and rectangle held in its property block, measuring the range of
 * the mesh's coordinates on each draw and passing them through mapToRect. When the block holds no
 * texture, the whole call goes to the base class.
 */
#include "platform/render/property_mesh_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace rt {

Vec2 PropertyMeshRenderer2D::mapToRect(Vec2 uv, Vec2 lo, Vec2 hi, const PropertyVector& r) {
    // A range with no width maps to the rectangle's low edge, which avoids dividing by zero. With
    // lo.x -1, hi.x 3 and a rectangle from x 0.5 to 1, uv.x 0 gives tx 0.25 and so x 0.625.
    const float tx = hi.x - lo.x > 1e-6f ? (uv.x - lo.x) / (hi.x - lo.x) : 0.0f;
    const float ty = hi.y - lo.y > 1e-6f ? (uv.y - lo.y) / (hi.y - lo.y) : 0.0f;
    return {r.x + tx * (r.z - r.x), r.y + ty * (r.w - r.y)};
}

void PropertyMeshRenderer2D::draw(RenderContext& ctx) {
    const auto* tex = block_.texture(kMainTex);
    if (!tex || !*tex) {
        MeshRenderer2D::draw(ctx);
        return;
    }
    if (!mesh || !mesh->valid()) return;
    const PropertyVector whole{0, 0, 1, 1};
    const PropertyVector* rect = block_.vector(kSpriteUVRect);
    Vec2 lo{0, 0}, hi{1, 1};
    if (!mesh->uv.empty()) {
        lo = hi = mesh->uv[0];
        for (Vec2 u : mesh->uv) {
            lo = {std::min(lo.x, u.x), std::min(lo.y, u.y)};
            hi = {std::max(hi.x, u.x), std::max(hi.y, u.y)};
        }
    }
    const Affine2 m = transform().localToWorld();
    const Color tint = color * materialTint();
    scratch_.clear();
    for (int i : mesh->triangles) {
        const auto k = static_cast<std::size_t>(i);
        const Vec2 uv = mapToRect(k < mesh->uv.size() ? mesh->uv[k] : Vec2{}, lo, hi, rect ? *rect : whole);
        const Color c = k < mesh->colors.size() ? mesh->colors[k] : Color::white();
        // The rectangle counts y from the bottom while texture rows start at the top, hence 1 -
        // uv.y.
        scratch_.push_back({ctx.view.toPixels(m.apply(mesh->vertices[k])), c * tint, {uv.x, 1.0f - uv.y}});
    }
    const Texture* t = (*tex)->textureFor(ctx.painter);
    ctx.setBlend(materialBlend());
    ctx.painter.drawTriangles(scratch_, t);
}

std::unique_ptr<Component> PropertyMeshRenderer2D::cloneComponent() const {
    auto r = std::make_unique<PropertyMeshRenderer2D>();
    r->copyRendererSettings(*this);
    r->mesh = mesh;
    r->texture = texture;
    r->color = color;
    r->block_ = block_;
    return r;
}

}  // namespace rt
