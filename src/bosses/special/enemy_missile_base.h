// What the bosses' missiles share: the parts found on waking, the re-arming before a launch, the
// end (stopped, the end burst shown 0.3 s, the collider off, 0.4 s more, then hidden) and the hit
// (the player's or an ally's hit box, each hurt once per flight, pushed by the missile's velocity
// times the missile's push factor, which ends the flight). Each missile gives its own flight as
// its "AttackRoutine".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace rt

namespace game {

class PlayerInfo;

class EnemyMissileBase : public rt::Component {
public:
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr const char* kAttackEndRoutine = "AttackEndRoutine";
    static constexpr float kEndShown = 0.3f;
    static constexpr float kEndFade = 0.4f;

    // The body, collider, end burst ("EndEffect") and transform of this object; the shared
    // player while it is missing.
    void awake() override;
    // A live missile ends now (its end burst); otherwise nothing.
    void AttackEndFunc();
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::Collider2D* myCol = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::Ref<rt::GameObject> endEffectObj;
    rt::Transform* thisTf = nullptr;
    rt::BigInt damage;
    // The hit boxes hurt by this missile, by instance id.
    std::vector<std::uint64_t> attackedColList;
    bool attackIng = false;

    // The player's object and model, shared by every missile; found again after a reload.
    static inline rt::Ref<rt::GameObject> pTf;
    static inline rt::Ref<PlayerInfo> pInfo;

protected:
    // The hit's push: the velocity times this; powerPush interrupts what the player does.
    virtual float HitPushFactor() const = 0;
    virtual bool HitPowerPush() const = 0;
    // Before a launch: the end burst hidden, the collider off, the hit list cleared, both
    // routines stopped and the flight not live.
    void Rearm(const rt::BigInt& dam);
    void FindPlayer();
    rt::Routine AttackEndRoutine();

private:
    static inline const bool staticResets_ =
        rt::StaticResets::keep("EnemyMissileBase", rt::StaticSpan::Scene, pTf, pInfo);
};

}  // namespace game
