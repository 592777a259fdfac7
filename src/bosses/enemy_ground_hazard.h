// The casters' timed ground hazards: a marked patch on the floor that warns, strikes for a short
// window and fades. One class runs all of them; each kind gives its times and its push:
//   warn       the patch shows its warning ("Warn") and cannot hit;
//   soundLead  the strike sound plays, then this long before the collider turns on;
//   window     the collider is on (the strike picture "Strike" shows from the strike on);
//   fade       the strike picture stays, harmless, then the object switches itself off.
// A hit pushes along the armed direction (fixed) or away from the patch's centre (radial, scaled
// by the kind's factor). Each patch keeps the colliders it has hurt (a kind may share one list
// among the patches of one cast instead): a listed collider is ignored, or, for kinds whose
// listed colliders take a push (listedPushOnly), pushed with no damage (0 to the player, -1 to
// an ally). A "PlayerHitBox" is the player, an "NpcHitBox" an ally whose model sits on it or a
// parent; every other collider is ignored.
//
// The kinds:
//   EnemySpikeGround     ("Prefabs/EnemySpikeGround", the dark woman's spikes): 0.45 s warning,
//                        0.15 s strike, 0.8 s fade, fixed push, the owner's list shared by the
//                        fields of one cast, listed colliders pushed only.
//   EnemyGreenLazer      ("Prefabs/EnemyGreenLazer", the druid's laser): 0.7 s warning, the
//                        sound 0.05 s before a 0.2 s strike, 1 s fade, radial push 2400.
//   EnemyExplosionFloor  ("Prefabs/EnemyExplosionFloor", the fire witch's blast): 0.7 s warning,
//                        a 0.3 s burst with its sound, 1.5 s fade, radial push 2800.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class AudioSource;
class Collider2D;
class GameObject;
}  // namespace rt

namespace game {

class DarkWomanMonsterAction;
class DemonBossDamageFloor;
class PlayerInfo;

struct HazardTiming {
    float warn;
    float soundLead;
    float window;
    float fade;
    // 0: the push is the armed direction; above 0: away from the centre times this.
    float radialPush;
    bool listedPushOnly;
    float Life() const { return warn + soundLead + window + fade; }
};

class EnemyGroundHazard : public rt::Component {
public:
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr const char* kWarnName = "Warn";
    static constexpr const char* kStrikeName = "Strike";

    explicit EnemyGroundHazard(const HazardTiming& timing) : timing_(timing) {}

    void awake() override;
    // Arms a strike: damage, push direction (fixed kinds) and damage floor kept, the collider off,
    // the own list emptied (a shared list is emptied by its owner), the warning shown and the
    // strike (re)started.
    void SetAttack(const rt::BigInt& dam, rt::Vec2 dir = {}, std::shared_ptr<DemonBossDamageFloor> minimumDamage = {});
    void onTriggerEnter2D(rt::Collider2D& col) override;

    const HazardTiming& Timing() const { return timing_; }
    // Places a hazard object (its body and its transform) at a world point.
    static void PlaceAt(rt::GameObject& obj, rt::Vec2 at);
    bool Striking() const;

    rt::Collider2D* myCol = nullptr;
    rt::AudioSource* sound = nullptr;
    rt::BigInt damage;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    // Set on the template: a damaging touch on the player is a strong hit.
    bool isStrong = false;
    rt::Vec2 attackDir;
    // The colliders this patch has hurt since it was armed, by instance id.
    std::vector<std::uint64_t> attackedColList;

    // The player's model, shared by every hazard; found again after a scene reload.
    static inline rt::Ref<PlayerInfo> pInfo;
    static inline rt::Ref<rt::GameObject> pTf;

protected:
    // The list a touch is checked against and added to: the own one here; none: nothing is
    // listed and every touch damages.
    virtual std::vector<std::uint64_t>* HitList() { return &attackedColList; }

private:
    rt::Routine AttackRoutine();
    rt::Vec2 PushToward(rt::Vec2 at) const;
    void FindPlayer();
    void Show(const char* child, bool on);

    HazardTiming timing_;

    static inline const bool staticResets_ =
        rt::StaticResets::keep("EnemyGroundHazard", rt::StaticSpan::Scene, pInfo, pTf);
};

class EnemySpikeGround : public EnemyGroundHazard {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemySpikeGround";
    static constexpr HazardTiming kTiming{0.45f, 0.0f, 0.15f, 0.8f, 0.0f, true};
    EnemySpikeGround() : EnemyGroundHazard(kTiming) {}
    void SetDarkWomanMonsterAction(DarkWomanMonsterAction* owner);
    // The owner whose list the field shares; none: nothing is listed, every touch damages.
    rt::Ref<DarkWomanMonsterAction> darkWomanMonsterAction;

protected:
    std::vector<std::uint64_t>* HitList() override;
};

class EnemyGreenLazer : public EnemyGroundHazard {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyGreenLazer";
    static constexpr HazardTiming kTiming{0.7f, 0.05f, 0.2f, 1.0f, 2400.0f, false};
    EnemyGreenLazer() : EnemyGroundHazard(kTiming) {}
};

class EnemyExplosionFloor : public EnemyGroundHazard {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyExplosionFloor";
    static constexpr HazardTiming kTiming{0.7f, 0.0f, 0.3f, 1.5f, 2800.0f, false};
    EnemyExplosionFloor() : EnemyGroundHazard(kTiming) {}
};

}  // namespace game
