// The super-armour overlay of a monster: copies of its body's sprites drawn with the material
// "Materials/SuperArmorMat" just above them, shown while the monster is in super armour.
//
// Still partial: the copies are made when the monster is created from its sprites as they are
// then (picture, flips, sorting); a sprite changed later is not copied again, and the overlay
// has no fade or pulse of its own.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}

namespace game {

class SuperArmorHelper : public rt::Component {
public:
    static constexpr const char* kMaterialPath = "Materials/SuperArmorMat";
    static constexpr const char* kOverlayName = "SuperArmorOverlay";

    // Makes the hidden copies: one child "SuperArmorOverlay" of every sprite's object under the
    // sprite root ("body/Img" when both exist, else this object; the health bar is left out).
    void awake() override;

    // Shows or hides the overlay; nothing when the state is unchanged or there is no overlay.
    void SetSuperArmor(bool on);
    bool GetSuperArmor() const { return superArmorOn; }

    std::vector<rt::Ref<rt::GameObject>> overlays;
    bool superArmorOn = false;
};

}  // namespace game
