/*
 * Builds the overlay twins and switches them as a group: SetSpriteAndObject gathers the sources
 * through CollectBelow and hands each to MakeTwin, which records the new object in sprObjs. Every
 * later switch works from that list, so a renderer added to the character afterwards has no twin
 * until SetSpriteAndObject runs again. The armour may be turned on before any twin exists, because
 * MakeTwin reads setHyperArmor when it creates one.
 */
#include "effects/hyper_armor_helper.h"

#include <string>
#include <string_view>

#include "effects/armor_twins.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "tutorial/tutorial_manager.h"

namespace game {

void HyperArmorHelper::start() {
    if (!hyperArmorMat) hyperArmorMat = rt::Material::load(kMaterialPath);
    SetSpriteAndObject();
}

// Clears the flag as well as the twins, so enabling the component again does not bring the armour
// back; that takes a new SetHyperArmor(true).
void HyperArmorHelper::onDisable() {
    if (!setHyperArmor) return;
    setHyperArmor = false;
    armor_twins::SetActive(sprObjs, false);
}

void HyperArmorHelper::DestroyTwins() {
    armor_twins::Destroy(scene(), sprObjs);
    sprNum = 0;
}

bool HyperArmorHelper::ShouldUseHyperArmorSprite(const rt::SpriteRenderer* sr) const {
    if (!sr) return false;
    const rt::GameObject* self = &gameObject();
    // The climb starts at the renderer's own object, so both a twin and anything hanging below one
    // are refused.
    for (const rt::GameObject* g = &sr->gameObject(); g && g != self; g = g->parent())
        if (std::string_view(g->name()).starts_with(kTwinPrefix)) return false;
    const rt::GameObject& o = sr->gameObject();
    const rt::GameObject* parent = o.parent();
    const rt::GameObject* grand = parent ? parent->parent() : nullptr;
    return !(o.name() == "Img" && parent && parent->name() == "CenterW" && grand && grand->name() == "Weapon");
}

std::vector<rt::SpriteRenderer*> HyperArmorHelper::CollectBelow(rt::GameObject& root) const {
    std::vector<rt::SpriteRenderer*> out;
    for (rt::SpriteRenderer* sr : root.getComponentsInChildren<rt::SpriteRenderer>(true))
        if (ShouldUseHyperArmorSprite(sr)) out.push_back(sr);
    return out;
}

rt::SpriteRenderer* HyperArmorHelper::MakeTwin(rt::SpriteRenderer& src, int i) {
    rt::SpriteRenderer* r = armor_twins::Make(scene(), src, kTwinPrefix + std::to_string(i), hyperArmorMat);
    rt::GameObject* twin = &r->gameObject();
    twin->setActive(setHyperArmor);
    sprObjs.emplace_back(twin);
    ++sprNum;
    return r;
}

void HyperArmorHelper::SetSpriteAndObject() {
    // MakeTwin only appends, so without this a rebuild would leave the old twins in the list
    // beside the new ones.
    if (!sprObjs.empty()) DestroyTwins();
    int i = 0;
    for (rt::SpriteRenderer* sr : CollectBelow(gameObject())) MakeTwin(*sr, i++);
}

void HyperArmorHelper::SetHyperArmor(bool on) {
    // A repeated value ends here, so the tutorial event is raised only on a change from off to on.
    if (on == setHyperArmor) return;
    setHyperArmor = on;
    armor_twins::SetActive(sprObjs, on);
    if (on && gameObject().tag() == "Player") TutorialManager::Raise(TutorialEvent::HyperArmorEntered);
}

void HyperArmorHelperWithSprAni::SetSpriteAndObject() {
    if (!sprObjs.empty()) DestroyTwins();
    parentSRs.clear();
    childSRs.clear();
    std::vector<rt::SpriteRenderer*> sources;
    for (const rt::Ref<rt::GameObject>& p : spriteParent)
        if (rt::GameObject* g = p.get())
            for (rt::SpriteRenderer* sr : CollectBelow(*g)) sources.push_back(sr);
    // The fallback also applies when spriteParent has entries but none of them yields an accepted
    // sprite.
    if (sources.empty()) sources = CollectBelow(gameObject());
    int i = 0;
    for (rt::SpriteRenderer* sr : sources) {
        rt::SpriteRenderer* twin = MakeTwin(*sr, i++);
        // Both lists grow together, so index i always means a source and its own twin; lateUpdate
        // relies on that and skips a pair with a lost member instead of removing it.
        parentSRs.emplace_back(sr);
        childSRs.emplace_back(twin);
    }
}

void HyperArmorHelperWithSprAni::lateUpdate() {
    if (!setHyperArmor) return;
    for (std::size_t i = 0; i < parentSRs.size() && i < childSRs.size(); ++i) {
        rt::SpriteRenderer* src = parentSRs[i].get();
        rt::SpriteRenderer* twin = childSRs[i].get();
        if (src && twin) twin->setSprite(src->sprite());
    }
}

}  // namespace game
