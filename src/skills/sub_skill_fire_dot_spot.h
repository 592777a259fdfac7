// A burning spot the fire dash leaves on the floor (EffectManager::CreateSubFireDotSpot).
//
// Still partial: SetAttack stores the damage and the casting fire dash's object; the damage
// routine that burns the monsters on the spot is not built yet (the fire dash skill does not
// exist), so the spot only shows until AutoDisableWithTime on its template switches it off.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/big_int.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class SubSkillFireDotSpot : public rt::Component {
public:
    // Stores the damage of each burn and the casting skill's object.
    void SetAttack(const rt::BigInt& dam, rt::GameObject* skill);

    rt::BigInt damage;
    rt::Ref<rt::GameObject> skillDashFire;
};

}  // namespace game
