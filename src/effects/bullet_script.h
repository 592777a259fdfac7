// An enemy bullet (EffectManager::CreateBullet, CreateIceBullet, CreatePurpleBullet): it flies
// in a straight line from where its pool placed it.
//
// Still partial: SetAttack stores the damage and the direction, and the bullet flies at kSpeed
// until AutoDisableWithTime on its template switches it off; it strikes nothing yet (no hit box,
// no wall contact).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/data/big_int.h"

namespace game {

class BulletScript : public rt::Component {
public:
    static constexpr float kSpeed = 5.0f;

    // Starts the flight along `direction` (normalised; a zero direction stays in place).
    void SetAttack(rt::Vec2 direction, const rt::BigInt& dam);
    void update() override;

    rt::Vec2 direc{};
    rt::BigInt damage;
};

}  // namespace game
