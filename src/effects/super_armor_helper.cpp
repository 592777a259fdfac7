#include "effects/super_armor_helper.h"

#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// A copy of a monster made from another carries that one's twins: they are never twinned again.
std::vector<rt::SpriteRenderer*> Sources(rt::GameObject& root) {
    std::vector<rt::SpriteRenderer*> out;
    for (rt::SpriteRenderer* sr : root.getComponentsInChildren<rt::SpriteRenderer>(true)) {
        bool twin = false;
        for (const rt::GameObject* g = &sr->gameObject(); g && g != &root && !twin; g = g->parent())
            twin = std::string_view(g->name()).starts_with(SuperArmorHelper::kTwinPrefix);
        if (!twin) out.push_back(sr);
    }
    return out;
}

}  // namespace

void SuperArmorHelper::awake() {
    if (!superArmorMat) superArmorMat = rt::Material::load(kMaterialPath);
    SetSpriteAndObject();
}

void SuperArmorHelper::onDisable() {
    if (!setSuperArmor) return;
    setSuperArmor = false;
    for (const rt::Ref<rt::GameObject>& o : sprObjs)
        if (rt::GameObject* g = o.get()) g->setActive(false);
}

void SuperArmorHelper::DestroyTwins() {
    for (const rt::Ref<rt::GameObject>& o : sprObjs)
        if (rt::GameObject* g = o.get()) scene().destroyImmediate(g);
    sprObjs.clear();
    sprNum = 0;
}

void SuperArmorHelper::BindSpriteTexture(rt::SpriteRenderer* sr) {
    if (!sr || !sr->sprite().texture) return;
    sr->setTextureOverride(sr->sprite().texture);
}

rt::SpriteRenderer* SuperArmorHelper::MakeTwin(rt::SpriteRenderer& src, int i) {
    rt::GameObject* twin = scene().createObject(kTwinPrefix + std::to_string(i), &src.gameObject());
    twin->transform().setLocalPosition({});
    twin->transform().setLocalScale({1.0f, 1.0f});
    twin->transform().setLocalRotation(0.0f);
    auto* r = twin->addComponent<rt::SpriteRenderer>(src.sprite());
    r->setSortingLayerName(src.sortingLayerName());
    r->setSortingOrder(src.sortingOrder() - 100);
    r->setMaterial(superArmorMat);
    BindSpriteTexture(r);
    twin->setActive(false);
    sprObjs.emplace_back(twin);
    ++sprNum;
    return r;
}

void SuperArmorHelper::SetSpriteAndObject() {
    if (!sprObjs.empty()) DestroyTwins();
    int i = 0;
    for (rt::SpriteRenderer* sr : Sources(gameObject())) MakeTwin(*sr, i++);
}

void SuperArmorHelper::SetSuperArmor(bool on) {
    if (sprObjs.empty() || on == setSuperArmor) return;
    setSuperArmor = on;
    for (const rt::Ref<rt::GameObject>& o : sprObjs)
        if (rt::GameObject* g = o.get()) g->setActive(on);
}

void SuperArmorHelperWithSprAni::SetSpriteAndObject() {
    if (!sprObjs.empty()) DestroyTwins();
    parentSRs.clear();
    childSRs.clear();
    rt::GameObject* root = spriteParent ? spriteParent.get() : &gameObject();
    int i = 0;
    for (rt::SpriteRenderer* sr : Sources(*root)) {
        rt::SpriteRenderer* twin = MakeTwin(*sr, i++);
        parentSRs.emplace_back(sr);
        childSRs.emplace_back(twin);
    }
}

void SuperArmorHelperWithSprAni::lateUpdate() {
    if (!setSuperArmor) return;
    for (std::size_t i = 0; i < parentSRs.size() && i < childSRs.size(); ++i) {
        rt::SpriteRenderer* src = parentSRs[i].get();
        rt::SpriteRenderer* twin = childSRs[i].get();
        if (!src || !twin) continue;
        const bool hadSprite = twin->sprite().texture != nullptr;
        const bool sheetChanged = twin->sprite().texture != src->sprite().texture;
        twin->setSprite(src->sprite());
        if (src->sprite().texture && (!hadSprite || sheetChanged)) BindSpriteTexture(twin);
    }
}

}  // namespace game
