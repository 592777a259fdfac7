// The portal laser "Prefabs/EnemyPortalLazer": a portal glow "Portal", a beam "Lazer" and the
// beam's trigger on its own object, lying along the local negative x axis (the aim turns the
// object by the aim angle + 180 degrees, which points that axis at the player).
//
// Boss mode (SetAttack(dam)): aims at the player, glows 2.2..2.5 s, fires (beam and sound), the
// trigger is on 0.15 s later for 0.2 s, and 1.5 s after that the portal switches itself off.
// Turret mode (SetAttack(dam, telegraph, floor)): the host keeps it on; it tracks the player
// every frame for telegraph - 0.2 s (none below 0.2), holds the last aim for the rest, fires
// with the trigger on at once for 0.2 s, and stays on. A new arming cancels a pending shot.
//
// A hit: the player takes the damage pushed along the beam x 2700, forced, frozen 2.7 s, the
// template's strong flag and the armed damage floor; an ally takes it pushed the same way and
// frozen. Each collider is hit once per shot.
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
class Collider2D;
class GameObject;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
class PlayerInfo;
class SoundEffectManager;

class EnemyPortalLazer : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyPortalLazer";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr const char* kTurretRoutine = "TurretAttackRoutine";
    static constexpr const char* kBeamName = "Beam";
    static constexpr float kPush = 2700.0f;
    static constexpr float kFreezeSeconds = 2.7f;
    static constexpr float kBeamSeconds = 0.2f;
    static constexpr float kHoldSeconds = 0.2f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam);
    void SetAttack(const rt::BigInt& dam, float telegraphTime, std::shared_ptr<DemonBossDamageFloor> minimumDamage);
    // Turns to the player; nothing when the player stands within 0.01 of the laser.
    void AimAtPlayer();
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::Collider2D* myCol = nullptr;
    rt::ParticleSystem2D* portalPs = nullptr;
    rt::ParticleSystem2D* lazerPs = nullptr;
    rt::Ref<rt::GameObject> beamImg;
    rt::BigInt damage;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    bool isStrong = false;
    std::vector<std::uint64_t> attackedColList;
    rt::Vec2 attackDir;
    // Shots fired since creation (tests and logs).
    int shots = 0;

    static inline rt::Ref<rt::GameObject> pTf;
    static inline rt::Ref<PlayerInfo> pInfo;
    static inline rt::Ref<SoundEffectManager> soundEffectManager;

private:
    void FindShared();
    void Aim(bool keepWhenClose);
    void Fire();
    void SetBeam(bool on);
    rt::Routine AttackRoutine();
    rt::Routine TurretAttackRoutine(float telegraphTime);

    static inline const bool staticResets_ =
        rt::StaticResets::keep("EnemyPortalLazer", rt::StaticSpan::Scene, pTf, pInfo, soundEffectManager);
};

}  // namespace game
