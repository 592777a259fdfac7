// The shock wave around the player: "LevelUpEffect" (a level gained) and "ResurrectionEffect"
// (a revival), children of "Player" made by BuildLevelUpWaves. PlayerInfo starts a wave by
// activating its object and calling SetAttack, and never while the object is still active, so a
// second level gained during a wave starts none.
//
// A wave ("AttackRoutine", game time from SetAttack): at kFirstPulse the camera shakes with its
// preset kShakePreset (only while EnvironmentSet::shake() is 1) and the trigger collider, whose
// shape is the wave's area, comes on; it is switched off and on again kPulseGap later twice more
// (the runtime then reports every hit box it overlaps as entering again), goes off kPulseGap
// after the third pulse, and kEndDelay later the wave forgets what it struck and switches its
// object off: pulses at 0.15, 0.23 and 0.31 s, off at 0.39 s, done at 1.40 s.
//
// A contact with a monster hit box (tag "MonsterHitBox"; the MonsterInfo on it or above it):
// the push is the unit vector from the player to the hit box (measured with depth) times
// kPush, none within 1e-5. The first contact of a hit box in a wave, with a live monster, shows
// the level-up hit effect there and strikes with WaveDamage of the player's best skill power as
// a skill hit (no freeze, no attacker, element 0); each later contact of that box only pushes
// (damage -1). Every other collider is ignored, allies' "NpcHitBox" included.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class FollowCamera;
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace rt

namespace game {

class EffectManager;
class PlayerInfo;

class LevelUpAttack : public rt::Component {
public:
    static constexpr const char* kLevelUpObject = "LevelUpEffect";
    static constexpr const char* kResurrectionObject = "ResurrectionEffect";
    static constexpr const char* kRingChild = "Ring";
    static constexpr const char* kMonsterHitBoxTag = "MonsterHitBox";
    static constexpr float kFirstPulse = 0.15f;
    static constexpr float kPulseGap = 0.08f;
    static constexpr float kEndDelay = 1.01f;
    static constexpr float kPush = 2400.0f;
    static constexpr int kShakePreset = 1;
    static constexpr int kDamageMul = 9;
    // The wave's area: a circle of this radius around the player.
    static constexpr float kRadius = 3.0f;

    // The player's best skill power times kDamageMul, taken through double precision with the
    // fraction dropped; a product beyond the double range is the exact big-integer product.
    static rt::BigInt WaveDamage(const rt::BigInt& bestPower);

    // The parent (the player), its PlayerInfo, the own collider, the effect manager on
    // "GameManager".
    void awake() override;
    // Starts one wave on the active object.
    void SetAttack();
    void onTriggerEnter2D(rt::Collider2D& col) override;
    // The ring's growth and fade.
    void update() override;

    // The monster hit boxes struck by this wave.
    std::vector<rt::Ref<rt::Collider2D>> attackedColList;
    rt::Ref<rt::GameObject> pTf;
    rt::Ref<PlayerInfo> pInfo;
    rt::Collider2D* myCol = nullptr;
    rt::Ref<EffectManager> effectManager;

private:
    rt::Routine AttackRoutine();
    void Pulse();
    void ShakeCamera();
    rt::Vec2 PushTowards(const rt::Collider2D& col) const;

    rt::SpriteRenderer* ring_ = nullptr;
    rt::Ref<rt::FollowCamera> camera_;
    double startedAt_ = 0.0;
};

// Gives "Player" its two inactive waves, "LevelUpEffect" and "ResurrectionEffect": each a
// LevelUpAttack with its trigger circle (off) and its ring look on the child "Ring". PlayerInfo
// finds them by name in its awake.
void BuildLevelUpWaves(rt::Scene& scene, rt::GameObject& player);

}  // namespace game
