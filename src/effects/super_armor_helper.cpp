#include "effects/super_armor_helper.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// Whether the object lies at or below a child named "HealthBar" of root.
bool UnderHealthBar(const rt::GameObject* obj, const rt::GameObject* root) {
    for (const rt::GameObject* g = obj; g && g != root; g = g->parent())
        if (g->name() == "HealthBar") return true;
    return false;
}

}  // namespace

void SuperArmorHelper::awake() {
    rt::GameObject& self = gameObject();
    rt::GameObject* root = self.find("body/Img");
    if (!root) root = &self;
    const std::shared_ptr<rt::Material> material = rt::Material::load(kMaterialPath);
    for (rt::SpriteRenderer* src : root->getComponentsInChildren<rt::SpriteRenderer>(true)) {
        rt::GameObject& owner = src->gameObject();
        if (owner.name() == kOverlayName || UnderHealthBar(&owner, &self)) continue;
        rt::GameObject* copy = scene().createObject(kOverlayName, &owner);
        auto* r = copy->addComponent<rt::SpriteRenderer>(src->sprite());
        r->flipX = src->flipX;
        r->flipY = src->flipY;
        r->setSortingLayerName(src->sortingLayerName());
        r->setSortingOrder(src->sortingOrder() + 1);
        r->setMaterial(material);
        copy->setActive(false);
        overlays.emplace_back(copy);
    }
}

void SuperArmorHelper::SetSuperArmor(bool on) {
    if (on == superArmorOn || overlays.empty()) return;
    superArmorOn = on;
    for (const rt::Ref<rt::GameObject>& o : overlays)
        if (rt::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace game
