// The ice dragon's breath ("Prefabs/IceDragonBreath"): released where the dragon aims, it stands
// 0.2 s, is live for 0.15 s, during which every player or ally hit box inside it (also one already
// there when it turns live) is hurt once, pushed and frozen (the player for 1.8 s), then fades for
// 1.5 s and switches itself off. Its shape lies along its local negative x axis.
//
// EnemyIllusionAttack ("Prefabs/IllusionAttack"): the illusion monster's phantom copy, flying in a
// straight line at 24 units/s for 1.2 s, live all the way; it hurts and pushes each player or
// ally hit box once per flight. Its art faces its flight (mirrored when flying right).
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
class Collider2D;
class Rigidbody2D;
class Scene;
}  // namespace rt

namespace game {

class PlayerInfo;

// The hit list and victims every breath and illusion shares: each player or ally hit box is hurt
// once per release.
class OncePerReleaseHits {
public:
    void Clear() { attacked_.clear(); }
    // Hurts the hit box with that damage and push (the player with the power push and freeze
    // time, an ally with the freeze flag) unless it was hurt since the last Clear.
    void Hit(rt::Scene& scene, rt::Collider2D& col, const rt::BigInt& damage, rt::Vec2 playerPush, rt::Vec2 allyPush,
             float playerFreeze, bool allyFrozen);
    std::size_t Count() const { return attacked_.size(); }

    static inline rt::Ref<PlayerInfo> pInfo;

private:
    std::vector<std::uint64_t> attacked_;
    static inline const bool staticResets_ = rt::StaticResets::keep("OncePerReleaseHits", rt::StaticSpan::Scene, pInfo);
};

class EnemyIceDragonBreath : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/IceDragonBreath";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr float kLeadIn = 0.2f;
    static constexpr float kLive = 0.15f;
    static constexpr float kFade = 1.5f;
    static constexpr float kFreezeSeconds = 1.8f;

    void awake() override;
    // Releases: damage and push kept, the collider off, the hit list emptied, the life started.
    void SetAttack(const rt::BigInt& dam, rt::Vec2 dir);
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::Collider2D* myCol = nullptr;
    rt::AudioSource* sound = nullptr;
    rt::BigInt damage;
    rt::Vec2 attackDir;
    OncePerReleaseHits attackedColList;

private:
    rt::Routine AttackRoutine();
};

class EnemyIllusionAttack : public rt::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/IllusionAttack";
    static constexpr const char* kAttackRoutine = "AttackRoutine";
    static constexpr int kFlightSteps = 15;
    static constexpr float kStepSeconds = 0.08f;
    static constexpr float kSpeed = 24.0f;
    static constexpr float kPlayerPush = 1800.0f;
    static constexpr float kAllyPush = 1200.0f;

    // The body, collider and sound; imgScaleBase (1, 1) when the template leaves it at zero.
    void awake() override;
    // Flies: damage and unit direction kept, the art turned to face the flight, the collider
    // off, the hit list emptied, the flight started.
    void SetAttack(const rt::BigInt& dam, rt::Vec2 direc);
    void onTriggerEnter2D(rt::Collider2D& col) override;

    rt::Vec2 imgScaleBase;
    rt::Collider2D* myCol = nullptr;
    rt::Rigidbody2D* rig = nullptr;
    rt::AudioSource* sound = nullptr;
    rt::Vec2 direcVec;
    rt::BigInt damage;
    OncePerReleaseHits attackedColList;

private:
    rt::Routine AttackRoutine();
};

}  // namespace game
