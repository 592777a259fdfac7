// The super-armour overlay of a monster: while it is in super armour (a phase in which hits do
// not stagger it), every sprite of the monster has a twin drawn with "Materials/SuperArmorMat"
// just behind it.
//
// When the monster is made the twins are built, hidden: one object "SuperArmorEffect_<i>" per
// sprite renderer of this object and its descendants (inactive ones included, no filter), a
// child of its source at local zero with one sprite renderer (the source's sprite, layer, order
// - 100, the material), its main texture ("_MainTex") bound to its own sprite's texture
// (BindSpriteTexture). SetSuperArmor shows or hides them; nothing without twins or when the state
// is unchanged. A monster switched off while in super armour (back to its pool) comes back with
// the twins hidden and the flag cleared. SuperArmorHelperWithSprAni is for monsters animated by
// swapping sprites: its sources are below `spriteParent` (else below its own object), and after
// every frame's updates each twin takes its source's current sprite while the armour shows,
// binding the texture again when the sheet changes. The twins go with the character.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class Material;
class SpriteRenderer;
}  // namespace rt

namespace game {

class SuperArmorHelper : public rt::Component {
public:
    static constexpr const char* kMaterialPath = "Materials/SuperArmorMat";
    static constexpr const char* kTwinPrefix = "SuperArmorEffect_";
    static constexpr const char* MainTextureId = "_MainTex";

    void awake() override;
    void onDisable() override;
    // The twins are children of this character's sprites and go with them.
    void onDestroy() override { ForgetTwins(); }

    virtual void SetSpriteAndObject();
    void SetSuperArmor(bool on);
    bool GetSuperArmor() const { return setSuperArmor; }
    // Gives the renderer its sprite's texture as its own main texture.
    static void BindSpriteTexture(rt::SpriteRenderer* sr);

    std::vector<rt::Ref<rt::GameObject>> sprObjs;
    int sprNum = 0;
    bool setSuperArmor = false;

protected:
    void DestroyTwins();
    void ForgetTwins() {
        sprObjs.clear();
        sprNum = 0;
    }
    rt::SpriteRenderer* MakeTwin(rt::SpriteRenderer& src, int i);
    static inline std::shared_ptr<rt::Material> superArmorMat;

private:
    static inline const bool staticResets_ = rt::StaticResets::keep("SuperArmorHelper", rt::StaticSpan::Scene, superArmorMat);
};

class SuperArmorHelperWithSprAni : public SuperArmorHelper {
public:
    void SetSpriteAndObject() override;
    void lateUpdate() override;

    rt::Ref<rt::GameObject> spriteParent;
    std::vector<rt::Ref<rt::SpriteRenderer>> parentSRs;
    std::vector<rt::Ref<rt::SpriteRenderer>> childSRs;
};

}  // namespace game
