/*
 * Swaps a bowl's sprite for a mesh holding only its part below a fixed polyline. The mesh is
 * shared between the component and the child's renderer, and both let go of it on destruction.
 */
#include "demonrealm/demon_realm_brazier_rim.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/runtime_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace game {

std::shared_ptr<rt::Mesh> DemonRealmBrazierRim::BuildLipMesh(const rt::Sprite& sprite) {
    if (!sprite.valid()) return nullptr;
    auto mesh = std::make_shared<rt::Mesh>();
    mesh->name = sprite.name + "_FrontLip";
    const rt::Rect& r = sprite.rect;
    // A missing or negative scale falls back to 100, which also avoids dividing by zero.
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
    const float pivotX = sprite.pivot.x * r.width;
    const float pivotY = sprite.pivot.y * r.height;
    const float texW = static_cast<float>(sprite.texture->width());
    const float texH = static_cast<float>(sprite.texture->height());
    for (const rt::Vec2& p : kPolyline) {
        const float x = (p.x - pivotX) / ppu;
        // Polyline y counts down from the top while mesh y counts up from the pivot. For a sprite
        // 800 high with pivot 0.5 and 100 pixels per unit, y = 520 gives (800 - 520 - 400) / 100 =
        // -1.2, and the lower edge -4.
        mesh->vertices.push_back({x, (r.height - p.y - pivotY) / ppu});
        mesh->vertices.push_back({x, -pivotY / ppu});
        const float u = (r.x + p.x) / texW;
        mesh->uv.push_back({u, (r.y + r.height - p.y) / texH});
        mesh->uv.push_back({u, r.y / texH});
        mesh->colors.push_back(rt::Color::white());
        mesh->colors.push_back(rt::Color::white());
    }
    for (int i = 0; i + 1 < static_cast<int>(kPolyline.size()); ++i) {
        const int a = 2 * i;
        // Point i owns vertices 2i (line) and 2i + 1 (edge), so nine points give eight quads; both
        // triangles wind the same way.
        mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    return mesh;
}

void DemonRealmBrazierRim::awake() {
    rt::SpriteRenderer* renderer = gameObject().getComponent<rt::SpriteRenderer>();
    // Without a valid sprite nothing is built and the renderer stays as it was.
    if (!renderer || !renderer->sprite().valid()) return;
    foreground = BuildLipMesh(renderer->sprite());
    rt::GameObject* lipObject = scene().createObject("FrontLip", &gameObject());
    auto* drawn = lipObject->addComponent<rt::MeshRenderer2D>();
    drawn->mesh = foreground;
    drawn->texture = renderer->sprite().texture;
    drawn->setMaterial(renderer->sharedMaterial());
    drawn->setSortingLayerName(renderer->sortingLayerName());
    // Copied once; later changes to the bowl's renderer do not reach the lip.
    drawn->setSortingOrder(renderer->sortingOrder());
    renderer->setEnabled(false);
    lip = rt::Ref<rt::MeshRenderer2D>(drawn);
}

void DemonRealmBrazierRim::onDestroy() {
    if (rt::MeshRenderer2D* drawn = lip.get()) drawn->mesh.reset();
    foreground.reset();
}

}  // namespace game
