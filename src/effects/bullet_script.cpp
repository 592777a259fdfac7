#include "effects/bullet_script.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {

void BulletScript::SetAttack(rt::Vec2 direction, const rt::BigInt& dam) {
    direc = direction.length() > 0.0f ? direction.normalized() : rt::Vec2{};
    damage = dam;
}

void BulletScript::update() { transform().translate(direc * (kSpeed * rt::Time::deltaTime())); }

}  // namespace game
