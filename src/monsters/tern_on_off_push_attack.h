// A pushing area with a fixed damage, switched on by the object that carries it (from its own
// animations): SetAttack gives it the damage and the push direction, plays its particle effect
// and forgets what it struck. The first contact of a target since then deals the damage with a
// push of direc x 600; every later one pushes with damage 0. It needs no owner; its collider is
// whatever its template and animations make it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/static_resets.h"

namespace rt {
class Collider2D;
class Transform;
}  // namespace rt

namespace game {

class PlayerInfo;

class TernOnOffPushAttack : public rt::Component {
public:
    static constexpr float kPushScale = 600.0f;

    void awake() override;
    void SetAttack(std::int64_t d, rt::Vec2 dir);
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::Transform* thisTf = nullptr;
    std::int64_t damage = 0;
    std::vector<const rt::Collider2D*> attackedColList;
    rt::Vec2 direc;

    static inline rt::Ref<PlayerInfo> pInfo;

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("TernOnOffPushAttack", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
