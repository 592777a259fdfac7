/*
 * Builds the sprite copies that sit behind a character, and toggles or destroys them through a
 * list the caller owns. Make does not add to that list, so the caller must store the twin for the
 * other two to reach it.
 */
#include "effects/armor_twins.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace game::armor_twins {

rt::SpriteRenderer* Make(rt::Scene& scene, rt::SpriteRenderer& src, const std::string& name,
                         const std::shared_ptr<rt::Material>& mat) {
    rt::GameObject* twin = scene.createObject(name, &src.gameObject());
    twin->transform().setLocalPosition({});
    twin->transform().setLocalScale({1.0f, 1.0f});
    twin->transform().setLocalRotation(0.0f);
    auto* r = twin->addComponent<rt::SpriteRenderer>(src.sprite());
    r->setSortingLayerName(src.sortingLayerName());
    r->setSortingOrder(src.sortingOrder() - 100);
    r->setMaterial(mat);
    return r;
}

void SetActive(const std::vector<rt::Ref<rt::GameObject>>& twins, bool on) {
    for (const rt::Ref<rt::GameObject>& o : twins)
        if (rt::GameObject* g = o.get()) g->setActive(on);
}

void Destroy(rt::Scene& scene, std::vector<rt::Ref<rt::GameObject>>& twins) {
    // A reference whose object is already gone yields null and is skipped.
    for (const rt::Ref<rt::GameObject>& o : twins)
        if (rt::GameObject* g = o.get()) scene.destroyImmediate(g);
    // Clearing drops the dead references, so a second call does nothing.
    twins.clear();
}

}  // namespace game::armor_twins
