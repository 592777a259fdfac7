// The hyper-armour overlay of the player: while hyper armour is shown (the invincibility window
// of a skill or a dash, switched by PlayerInfo::SetDivine), every sprite of the character has a
// twin drawn with "Materials/HyperArmorMat" just behind it.
//
// Before the first frame the twins are built: one object "HyperArmorEffect_<i>" per sprite
// renderer of this object and its descendants (inactive ones included), a child of its source at
// local zero with one sprite renderer (the source's sprite, layer, order - 100, the material),
// shown as the flag says. Twins are never twinned again, and the held weapon's image
// ("Weapon"/"CenterW"/"Img") gets none. Turning the armour on raises the tutorial event
// HyperArmorEntered when this object is tagged "Player". HyperArmorHelperWithSprAni is for
// characters animated by swapping sprites: its sources are the sprites below `spriteParent`
// (else below its own object), and after every frame's updates each twin takes its source's
// current sprite while the armour shows. Switching off the component hides the armour.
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

class HyperArmorHelper : public rt::Component {
public:
    static constexpr const char* kMaterialPath = "Materials/HyperArmorMat";
    static constexpr const char* kTwinPrefix = "HyperArmorEffect_";

    void start() override;
    void onDisable() override;

    void SetHyperArmor(bool on);
    bool GetHyperArmor() const { return setHyperArmor; }
    virtual void SetSpriteAndObject();
    bool ShouldUseHyperArmorSprite(const rt::SpriteRenderer* sr) const;

    std::vector<rt::Ref<rt::GameObject>> sprObjs;
    int sprNum = 0;
    bool setHyperArmor = false;

protected:
    void DestroyTwins();
    void ForgetTwins() {
        sprObjs.clear();
        sprNum = 0;
    }
    // Makes the twin of `src` with index `i`; returns its renderer.
    rt::SpriteRenderer* MakeTwin(rt::SpriteRenderer& src, int i);
    std::vector<rt::SpriteRenderer*> CollectBelow(rt::GameObject& root) const;
    static inline std::shared_ptr<rt::Material> hyperArmorMat;

private:
    static inline const bool staticResets_ = rt::StaticResets::keep("HyperArmorHelper", rt::StaticSpan::Scene, hyperArmorMat);
};

class HyperArmorHelperWithSprAni : public HyperArmorHelper {
public:
    void SetSpriteAndObject() override;
    void lateUpdate() override;
    // The twins are children of this character's sprites and go with them.
    void onDestroy() override {
        ForgetTwins();
        parentSRs.clear();
        childSRs.clear();
    }

    std::vector<rt::Ref<rt::GameObject>> spriteParent;
    std::vector<rt::Ref<rt::SpriteRenderer>> parentSRs;
    std::vector<rt::Ref<rt::SpriteRenderer>> childSRs;
};

}  // namespace game
