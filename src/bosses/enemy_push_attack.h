// The heavy armor boss's push wave ("Prefabs/EnemyPushAttack"): a circle trigger on its own body
// that the boss launches away from itself. It stands 0.6 s (harmless), is given a shove, then
// pulses twenty times 0.05 s apart with its collider switched on for each pulse, so whatever
// stays inside is touched again at every pulse; 0.5 s after the last pulse it switches itself
// off (2.1 s after the launch).
//
// Each launch keeps the colliders it has hurt: a player or ally hit box touched for the first
// time takes the wave's damage, later touches only push (0 damage to the player, -1 to an ally).
// Every touch pushes along the direction of travel x 2000.
//
// The wave never crosses a wall (a solid collider tagged "World"): it is launched no farther out
// than the wall ahead allows (ClearOfWalls), and stops where its circle meets a wall on its way,
// staying there for the rest of its pulses.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class AudioSource;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class Scene;
}  // namespace rt

namespace game {

class DemonBossDamageFloor;
class PlayerInfo;

class EnemyPushAttack : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/EnemyPushAttack";
    static constexpr const char* kMoveRoutine = "MoveRoutine";
    static constexpr float kStandSeconds = 0.6f;
    static constexpr int kPulses = 20;
    static constexpr float kLaunchForce = 500.0f;
    static constexpr float kPulseForce = 50.0f;
    static constexpr float kTouchPush = 2000.0f;
    static constexpr float kRestSeconds = 0.5f;
    static constexpr const char* kWallTag = "World";

    // The sound, body and collider of this object; the shared player model while it is missing.
    void awake() override;
    // Launches: damage, direction (a unit vector) and the player's damage floor (none outside
    // the demon realm) kept, the collider off, the hit list emptied, the travel (re)started.
    void SetAttack(const rt::BigInt& dam, rt::Vec2 dir, std::shared_ptr<DemonBossDamageFloor> minimumDamage);
    void onTriggerEnter2D(rt::Collider2D& col) override;
    // Before each physics step: stops the wave where its circle would meet a wall in this step.
    void fixedUpdate() override;

    // Where a wave of `radius` launched `offset` out from `origin` along the unit `dir` may
    // stand: that point, or nearer to origin where a wall ahead would otherwise cut into it.
    static rt::Vec2 ClearOfWalls(rt::Scene& scene, rt::Vec2 origin, rt::Vec2 dir, float offset, float radius);
    float Radius() const;

    const rt::WaitForSeconds wait005{0.05f};
    rt::AudioSource* sound = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::CircleCollider2D* myCol = nullptr;
    rt::BigInt damage;
    std::shared_ptr<DemonBossDamageFloor> demonDamageFloor;
    // Set on the template: the first touch on the player is a strong hit.
    bool isStrong = false;
    // The colliders hurt by this launch, by their instance ids (a collider destroyed since is
    // never mistaken for a new one at its address).
    std::vector<std::uint64_t> attackedColList;
    rt::Vec2 attackDir;
    // Pulses made by the running launch (tests, logs).
    int pulseCount = 0;
    // The running launch met a wall and stands where it met it.
    bool stoppedAtWall = false;

    // The player's model, shared by every wave; found again after a scene reload.
    static inline rt::Ref<PlayerInfo> pInfo;

private:
    rt::Routine MoveRoutine();
    bool Listed(const rt::Collider2D& col) const;
    void StopAt(rt::Vec2 at);

    rt::Vec2 stopAt_;

    static inline const bool staticResets_ = rt::StaticResets::keep("EnemyPushAttack", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
