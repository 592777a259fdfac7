/*
 * Builds and maintains a child quad that follows the sprite renderer on the same object. awake
 * finds the renderer and makes or adopts the quad; after that lateUpdate compares the current
 * sprite with lastSprite, rebuilds the mesh on a difference, and refreshes flips and sorting. The
 * quad and its renderer are held through references that are checked before use, so the methods do
 * nothing once the quad is gone.
 */
#include "effects/aura_sprite_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/property_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// Two frames of one sheet share a texture, so the rectangle usually tells them apart; the pivot
// and pixels per unit count too.
bool SameFrame(const rt::Sprite& a, const rt::Sprite& b) {
    return a.texture == b.texture && a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.width == b.rect.width &&
           a.rect.height == b.rect.height && a.pivot == b.pivot && a.pixelsPerUnit == b.pixelsPerUnit;
}

}  // namespace

void AuraSpriteController::awake() {
    parentSR = rt::Ref<rt::SpriteRenderer>(gameObject().getComponent<rt::SpriteRenderer>());
    CreateAuraQuad();
}

void AuraSpriteController::CreateAuraQuad() {
    // An adopted quad keeps its material and gets no mesh or sorting here; lateUpdate supplies
    // them, as lastSprite has not been set yet.
    if (rt::GameObject* existing = gameObject().find(kAuraName)) {
        auraObj = rt::Ref<rt::GameObject>(existing);
        auraMR = rt::Ref<rt::PropertyMeshRenderer2D>(existing->getComponent<rt::PropertyMeshRenderer2D>());
        return;
    }
    rt::GameObject* aura = scene().createObject(kAuraName, &gameObject());
    aura->transform().setLocalPosition({0.0f, 0.0f});
    aura->transform().setLocalRotation(0.0f);
    aura->transform().setLocalScale({1.0f, 1.0f});
    auto* mr = aura->addComponent<rt::PropertyMeshRenderer2D>();
    mr->setMaterial(auraMaterial ? auraMaterial : rt::Material::load("RimGlow"));
    auraObj = rt::Ref<rt::GameObject>(aura);
    auraMR = rt::Ref<rt::PropertyMeshRenderer2D>(mr);
    // Both calls reach the quad through auraMR, so the references must be assigned first.
    CopySorting();
    BuildMesh();
}

void AuraSpriteController::BuildMesh() {
    const rt::SpriteRenderer* sr = parentSR.get();
    rt::PropertyMeshRenderer2D* mr = auraMR.get();
    // Returning before lastSprite is written leaves the difference in place, so lateUpdate tries
    // again on a later frame.
    if (!sr || !mr || !sr->sprite().valid()) return;
    const rt::Sprite& sprite = sr->sprite();
    lastSprite = sprite;
    // The mesh is allocated once; later builds overwrite its four corners, while the triangles
    // stay as they are.
    if (!mesh_) {
        mesh_ = std::make_shared<rt::Mesh>();
        mesh_->name = kMeshName;
        mesh_->vertices.resize(4);
        mesh_->uv.resize(4);
        mesh_->triangles = {0, 2, 1, 0, 3, 2};
    }
    const rt::Rect b = sprite.localBounds();
    const float cx = b.x + b.width * 0.5f, cy = b.y + b.height * 0.5f;
    const float ex = b.width * 0.5f * auraScale, ey = b.height * 0.5f * auraScale;
    // At a scale of 1.8 the coordinates run from -0.4 to 1.4, and a sprite 2 units wide gets a
    // quad 3.6 wide.
    const float lo = 0.5f - auraScale * 0.5f, hi = 0.5f + auraScale * 0.5f;
    mesh_->vertices[0] = {cx - ex, cy - ey};
    mesh_->vertices[1] = {cx + ex, cy - ey};
    mesh_->vertices[2] = {cx + ex, cy + ey};
    mesh_->vertices[3] = {cx - ex, cy + ey};
    mesh_->uv[0] = {lo, lo};
    mesh_->uv[1] = {hi, lo};
    mesh_->uv[2] = {hi, hi};
    mesh_->uv[3] = {lo, hi};
    mr->mesh = mesh_;
    ++meshBuilds_;

    const float tw = static_cast<float>(sprite.texture->width()), th = static_cast<float>(sprite.texture->height());
    mpb.setTexture(rt::PropertyMeshRenderer2D::kMainTex, sprite.texture);
    // Pixels become fractions of the texture: a frame 64 wide at x 128 on a 512 texture spans 0.25
    // to 0.375.
    mpb.setVector(rt::PropertyMeshRenderer2D::kSpriteUVRect,
                  {sprite.rect.x / tw, sprite.rect.y / th, (sprite.rect.x + sprite.rect.width) / tw,
                   (sprite.rect.y + sprite.rect.height) / th});
    mr->setPropertyBlock(mpb);
}

void AuraSpriteController::CopySorting() {
    const rt::SpriteRenderer* sr = parentSR.get();
    rt::PropertyMeshRenderer2D* mr = auraMR.get();
    if (!sr || !mr) return;
    if (mr->sortingLayerName() != sr->sortingLayerName()) mr->setSortingLayerName(sr->sortingLayerName());
    mr->setSortingOrder(sr->sortingOrder() + sortingOrderOffset);
}

void AuraSpriteController::lateUpdate() {
    const rt::SpriteRenderer* sr = parentSR.get();
    rt::GameObject* aura = auraObj.get();
    if (!sr || !aura) return;
    if (sr->sprite().valid() && !SameFrame(sr->sprite(), lastSprite)) BuildMesh();
    // This overwrites the quad's whole local scale each frame, so a size change has to go through
    // auraScale, which is built into the vertices.
    aura->transform().setLocalScale({sr->flipX ? -1.0f : 1.0f, sr->flipY ? -1.0f : 1.0f});
    CopySorting();
}

void AuraSpriteController::SetAuraActive(bool on) {
    if (rt::GameObject* aura = auraObj.get()) aura->setActive(on);
}

void AuraSpriteController::SetAuraScale(float scale) {
    auraScale = scale;
    // SameFrame does not look at the scale, so the rebuild is forced here. Before the quad exists
    // the value is just stored, and awake builds with it.
    if (auraObj) BuildMesh();
}

void AuraSpriteController::onEnable() { SetAuraActive(true); }
void AuraSpriteController::onDisable() { SetAuraActive(false); }

void AuraSpriteController::onDestroy() {
    // The quad may already be queued for destruction, in which case it is not queued a second
    // time.
    if (rt::GameObject* aura = auraObj.get(); aura && !aura->destroyQueued()) scene().destroy(aura);
    auraObj.reset();
    auraMR.reset();
}

}  // namespace game
