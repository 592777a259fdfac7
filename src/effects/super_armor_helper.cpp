/*
 * Builds hidden twin renderers for a character's sprites and shows or hides them together. awake
 * loads the material and calls the virtual SetSpriteAndObject, which makes one twin per renderer
 * found by Sources; SetSuperArmor then only switches the objects in sprObjs. The sprite-animation
 * variant also keeps source and twin lists in step, so that lateUpdate can copy the current sprite
 * across.
 */
#include "effects/super_armor_helper.h"

#include <string>
#include <string_view>

#include "effects/armor_twins.h"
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
        // Parents are checked too, so a renderer anywhere below a twin is left out. The walk stops
        // before root, whose own name does not matter.
        for (const rt::GameObject* g = &sr->gameObject(); g && g != &root && !twin; g = g->parent())
            twin = std::string_view(g->name()).starts_with(SuperArmorHelper::kTwinPrefix);
        if (!twin) out.push_back(sr);
    }
    return out;
}

}  // namespace

void SuperArmorHelper::awake() {
    // The material is static: the first helper loads it and later ones reuse it.
    if (!superArmorMat) superArmorMat = rt::Material::load(kMaterialPath);
    SetSpriteAndObject();
}

void SuperArmorHelper::onDisable() {
    if (!setSuperArmor) return;
    setSuperArmor = false;
    armor_twins::SetActive(sprObjs, false);
}

void SuperArmorHelper::DestroyTwins() {
    armor_twins::Destroy(scene(), sprObjs);
    sprNum = 0;
}

void SuperArmorHelper::BindSpriteTexture(rt::SpriteRenderer* sr) {
    if (!sr || !sr->sprite().texture) return;
    sr->setTextureOverride(sr->sprite().texture);
}

rt::SpriteRenderer* SuperArmorHelper::MakeTwin(rt::SpriteRenderer& src, int i) {
    rt::SpriteRenderer* r = armor_twins::Make(scene(), src, kTwinPrefix + std::to_string(i), superArmorMat);
    rt::GameObject* twin = &r->gameObject();
    BindSpriteTexture(r);
    twin->setActive(false);
    sprObjs.emplace_back(twin);
    ++sprNum;
    return r;
}

void SuperArmorHelper::SetSpriteAndObject() {
    if (!sprObjs.empty()) DestroyTwins();
    int i = 0;
    // Sources returns a finished list before the first twin is made, so new twins are not picked
    // up as sources.
    for (rt::SpriteRenderer* sr : Sources(gameObject())) MakeTwin(*sr, i++);
}

void SuperArmorHelper::SetSuperArmor(bool on) {
    if (sprObjs.empty() || on == setSuperArmor) return;
    setSuperArmor = on;
    armor_twins::SetActive(sprObjs, on);
}

void SuperArmorHelperWithSprAni::SetSpriteAndObject() {
    if (!sprObjs.empty()) DestroyTwins();
    parentSRs.clear();
    childSRs.clear();
    rt::GameObject* root = spriteParent ? spriteParent.get() : &gameObject();
    int i = 0;
    for (rt::SpriteRenderer* sr : Sources(*root)) {
        rt::SpriteRenderer* twin = MakeTwin(*sr, i++);
        // Both lists grow together: entry i of one belongs to entry i of the other.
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
        // Both tests must read the twin's old sprite, before setSprite replaces it.
        const bool hadSprite = twin->sprite().texture != nullptr;
        const bool sheetChanged = twin->sprite().texture != src->sprite().texture;
        twin->setSprite(src->sprite());
        // Frames cut from the same sheet share a texture, so stepping between them needs no new
        // binding.
        if (src->sprite().texture && (!hadSprite || sheetChanged)) BindSpriteTexture(twin);
    }
}

}  // namespace game
