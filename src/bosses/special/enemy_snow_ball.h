// The snowball monster's ball ("Prefabs/SnowBall"). SetAttack(damage, dir) lays it still for
// 0.7 s (harmless), then it rolls along dir for twenty steps of 0.05 s (forces dir x 90 for the
// first ten, x 30 after), its circle (radius 1.1) switched on and off each step so that whatever
// still overlaps it is touched again; then, or at the first wall ("World") it touches while
// rolling, it bursts: a circle of radius 1.6 live for 0.2 s, 1.2 s of fading, and it switches
// itself off.
//
// Touches: a rolling ball damages a player or ally once (the player frozen 1.6 s, pushed by the
// ball's velocity x 100) and after that only pushes (0 to the player, -1 to an ally). The burst
// empties the list: it damages once more, the player by 1.3 times the damage, pushed 3000 away
// from the ball and frozen 2.4 s; an ally by the plain damage, frozen. All times unscaled.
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
class AudioSource;
class CircleCollider2D;
class Collider2D;
class ParticleSystem2D;
class Rigidbody2D;
}  // namespace rt

namespace game {

class PlayerInfo;

class EnemySnowBall : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/SnowBall";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr const char* kExplosionRoutine = "ExplosionRoutine";
    static constexpr float kWindUp = 0.7f;
    static constexpr float kRollRadius = 1.1f;
    static constexpr float kBurstRadius = 1.6f;
    static constexpr int kRollSteps = 20;
    static constexpr float kRollPush = 100.0f;
    static constexpr float kBurstPush = 3000.0f;
    static constexpr double kBurstFactor = 1.3;
    static constexpr float kRollFreeze = 1.6f;
    static constexpr float kBurstFreeze = 2.4f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam, rt::Vec2 dir);
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::Rigidbody2D* rig = nullptr;
    rt::CircleCollider2D* myCol = nullptr;
    rt::Collider2D* wallChkCol = nullptr;
    rt::BigInt damage;
    rt::ParticleSystem2D* ballEffect = nullptr;
    rt::ParticleSystem2D* explosionEffect = nullptr;
    rt::AudioSource* sound = nullptr;
    rt::AudioSource* exAudio = nullptr;
    std::vector<std::uint64_t> attackedColList;
    rt::Vec2 attackDir;
    // 0 before flight, 1 rolling, 2 bursting.
    int attackStep = 0;

    static inline const rt::WaitForSeconds wait005{0.05f};
    static inline rt::Ref<PlayerInfo> pInfo;

private:
    rt::Routine AttackRoutine();
    rt::Routine ExplosionRoutine();
    bool Listed(const rt::Collider2D& col) const;

    static inline const bool staticResets_ = rt::StaticResets::keep("EnemySnowBall", rt::StaticSpan::Scene, pInfo);
};

}  // namespace game
