// A mana vestige of the character skill ManaVestige: made by EffectManager::CreateManaVestige, it
// takes the nearest monster of the player's radar ("Player/MonsterRadar") as its target and flies
// from the player straight at it.
//
// Still partial: the vestige flies at kSpeed and switches itself off when it reaches its target,
// when the target is gone or inactive, or at its template's lifetime; it deals no damage yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rt {
class GameObject;
}  // namespace rt

namespace game {

class ManaVestigeCharSkill : public rt::Component {
public:
    static constexpr float kSpeed = 9.0f;

    // Takes the radar's nearest monster and starts from the player; switches the object off
    // when the radar holds none (or there is no player).
    void SetManaVestige();
    void update() override;

    rt::Ref<rt::GameObject> target;
};

}  // namespace game
