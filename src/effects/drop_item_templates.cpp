/*
 * Builds item drops and their glows in code and registers them as scene templates.
 * RegisterDropItemTemplates hands the scene one builder per path, and each builder fills the bare
 * root object it is given. AddPicture puts the renderers of both builders on the same sorting
 * layer, so the order constants alone decide which picture covers which.
 */
#include "effects/drop_item_templates.h"

#include "effects/drop_item_info.h"
#include "effects/enable_object_checker.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

constexpr const char* kDropSortingLayer = "Object";
constexpr float kDropColliderRadius = 0.35f;
constexpr float kPictureScale = 0.6f;
constexpr rt::Vec2 kShadowOffset{0.0f, -0.32f};
constexpr rt::Vec2 kShadowScale{0.9f, 0.3f};
constexpr rt::Color kShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
// The glow lies on the floor under the item: wide and flat.
constexpr rt::Vec2 kGlowScale{1.5f, 0.75f};

rt::SpriteRenderer* AddPicture(rt::GameObject& obj, int order) {
    auto* sr = obj.addComponent<rt::SpriteRenderer>();
    sr->setSortingLayerName(kDropSortingLayer);
    sr->setSortingOrder(order);
    return sr;
}

void BuildDropItem(rt::GameObject& root) {
    rt::Scene& sc = root.scene();
    root.setTag(DropItemInfo::kTag);
    auto* col = root.addComponent<rt::CircleCollider2D>();
    col->setTrigger(true);
    col->setRadius(kDropColliderRadius);
    root.addComponent<rt::Animator>()->setController(DropItemInfo::DropController());
    rt::GameObject* pivot = sc.createObject("Pivot", &root);
    pivot->transform().setLocalScale({kPictureScale, kPictureScale});
    rt::GameObject* shadow = sc.createObject("Shadow", pivot);
    shadow->transform().setLocalPosition(kShadowOffset);
    shadow->transform().setLocalScale(kShadowScale);
    AddPicture(*shadow, kDropShadowOrder)->color = kShadowColor;
    rt::GameObject* img = sc.createObject("Img", pivot);
    AddPicture(*img, kDropPictureOrder);
    // Added last, so the collider, the animator and the child pictures already exist when this
    // component is attached.
    root.addComponent<DropItemInfo>();
}

void BuildGlow(rt::GameObject& root, const char* path) {
    root.transform().setLocalScale(kGlowScale);
    AddPicture(root, kDropGlowOrder)->setSprite(path);
    root.addComponent<EnableObjectChecker>();
}

}  // namespace

void RegisterDropItemTemplates() {
    if (!rt::Scene::hasTemplate(kDropItemTemplate)) rt::Scene::registerTemplate(kDropItemTemplate, BuildDropItem);
    // Each lambda keeps its own copy of the pointer, which stays valid after the loop because it
    // points to a string literal.
    for (const char* path : {kItemNormalTemplate, kItemRareTemplate, kItemEpicPurpleTemplate, kItemEpicOrangeTemplate,
                             kItemEpicRedTemplate})
        if (!rt::Scene::hasTemplate(path))
            rt::Scene::registerTemplate(path, [path](rt::GameObject& root) { BuildGlow(root, path); });
}

}  // namespace game
