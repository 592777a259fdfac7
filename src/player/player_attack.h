// The hit box of the player's weapon ("Weapon/CenterW/AttackBox" of the worn model): while it is
// armed for a swing, each monster hit box it touches takes the player's attack power once.
//
// The combo (CharController) arms it with SetAttack when a swing's hit window opens and disarms
// it with UnsetAttack when the window closes; the struck list lives for one window. The damage
// is the normal-attack power of the weapon slot whose skill was selected when the box was armed,
// raised on the last swing of a combo (and by the AttackDashUp character skill), and the knock-back
// is the swing's forward force.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
}

namespace game {

class CharController;
class CharSkillManager;
class EffectManager;
class PlayerInfo;

class PlayerAttack : public rt::Component {
public:
    // Shared by every instance, filled by the first one that is created (empty again once their
    // targets are destroyed).
    static inline rt::Ref<EffectManager> effectManager{};
    static inline rt::Ref<PlayerInfo> pInfo{};
    static inline rt::Ref<CharController> charController{};
    static inline rt::Ref<CharSkillManager> charSkillManager{};

    // Arms the box for one swing: the struck list is kept empty from the last window and the
    // swing deals the power of the selected weapon slot.
    void SetAttack();
    // Empties the struck list.
    void UnsetAttack();

    // Damage and knock-back of one hit of a swing with that attack power and forward force.
    static rt::BigInt SwingDamage(const rt::BigInt& attackPower, bool lastSwing, int attackDashUpLv);
    static rt::Vec2 SwingKnockBack(rt::Vec2 attackDirec, bool lastSwing, int attackDashUpLv);

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    std::vector<const rt::Collider2D*> attackedColList;
    int nowWeapon = 0;

protected:
    void FillReferences();

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("PlayerAttack", rt::StaticSpan::Scene, effectManager, pInfo, charController,
                               charSkillManager);
};

}  // namespace game
