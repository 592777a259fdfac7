// A glowing outline behind a world sprite: a companion quad "_Aura" (a child at the sprite's
// place) auraScale times the sprite's size, drawn sortingOrderOffset behind it with the aura
// material. The quad carries the sprite's texture ("_MainTex") and its rectangle in that texture
// ("_SpriteUVRect") in its own property block, so all auras can share one material; its texture
// coordinates run from 0.5 - s/2 to 0.5 + s/2, the sprite's own area being 0..1 in the middle.
// There are no shaders: the quad draws the sprite's picture stretched over itself with the
// material's blend (additive by default), a soft glow of the sprite's shape.
//
// The mesh is rebuilt only when the sprite changes (an animation's next frame, a frame of another
// sheet); every frame, after all updates, the quad copies the sprite's flips (as a negative
// scale) and its sorting. It is shown and hidden with the controller, destroyed with it.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/material_property_block.h"
#include "platform/render/sprite.h"

namespace rt {
class Material;
struct Mesh;
class PropertyMeshRenderer2D;
class SpriteRenderer;
}  // namespace rt

namespace game {

class AuraSpriteController : public rt::Component {
public:
    static constexpr const char* kAuraName = "_Aura";
    static constexpr const char* kMeshName = "AuraQuad";

    std::shared_ptr<rt::Material> auraMaterial;  // none: the additive "RimGlow"
    float auraScale = 1.8f;
    int sortingOrderOffset = -1;

    void SetAuraActive(bool on);
    void SetAuraScale(float scale);

    void awake() override;
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    rt::GameObject* AuraObject() const { return auraObj.get(); }
    rt::PropertyMeshRenderer2D* AuraRenderer() const { return auraMR.get(); }
    // How many times the quad's mesh was built (it is built only when the sprite changes).
    int MeshBuilds() const { return meshBuilds_; }

private:
    void CreateAuraQuad();
    void BuildMesh();
    void CopySorting();

    rt::Ref<rt::SpriteRenderer> parentSR;
    rt::Ref<rt::PropertyMeshRenderer2D> auraMR;
    rt::Ref<rt::GameObject> auraObj;
    rt::Sprite lastSprite;
    rt::MaterialPropertyBlock mpb;
    std::shared_ptr<rt::Mesh> mesh_;
    int meshBuilds_ = 0;
};

}  // namespace game
