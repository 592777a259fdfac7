// The mirror combo (MirrorAttack, MirrorAttackUp): four mirror images of the player ("Mirror0".."3",
// children of the skill object) are launched one after another from where the player stands at
// each launch. Before each launch the copy's own trigger detects monster hit boxes for two physics
// steps; the mirror dashes at the nearest detected monster (measured at its "Pivot" when it has
// one, the first detected winning ties), else along the player's current weapon direction. A
// mirror strikes each hit box at most once, so a monster reached by all four takes four hits.
// Mirror k is launched at (k + 1)(0.35 + 2 steps) s; invulnerable until 0.45 s; held until 0.8 s;
// the copy is free 0.75 s after the last launch.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"
#include "skills/skill_divine_combo.h"

namespace rt {
class Animator;
class AudioSource;
class Collider2D;
class GameObject;
class ParticleSystem2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace rt

namespace game {

class EffectManager;

// One mirror image: a body driven by five forces along its dash, its hit box "AttackBox" live from
// 0.08 s to 0.24 s after its launch, gone at 0.34 s.
class MirrorAttackObj : public rt::Component {
public:
    static constexpr float kPushes[5] = {1800.0f, 2300.0f, 2800.0f, 2150.0f, 1900.0f};
    static constexpr float kHitPush = 1500.0f;
    static constexpr int kHitEffect = 30;

    void awake() override;
    void onTriggerEnter2D(rt::Collider2D& other) override;
    // Turns the mirror toward `direc`, keeps the damage, empties its struck list and dashes.
    // `motion` 4 plays "Attack4", 5 "Attack5", anything else one of the two at random.
    void SetMirrorAttack(rt::Vec2 direc, const rt::BigInt& dam, int motion);

    std::vector<rt::Ref<const rt::Collider2D>> attackedColList;
    rt::Ref<rt::Collider2D> attackCol;
    rt::Ref<rt::Animator> ani;
    rt::Ref<rt::Rigidbody2D> rig;
    rt::Ref<rt::GameObject> weaponTf;
    rt::Vec2 moveDir{};
    rt::BigInt damage;
    int attackMotion = 0;
    static inline rt::Ref<EffectManager> effectManager{};

private:
    rt::Routine PushAndAttack();

    static inline const bool staticResets_ =
        rt::StaticResets::keep("MirrorAttackObj", rt::StaticSpan::Scene, effectManager);
};

class SkillMirrorAttack : public DivineComboSkill {
public:
    static constexpr int mirrorNum = 4;
    // A distance at or beyond this is never chosen.
    static constexpr float kFarAway = 9999999.0f;

    SkillMirrorAttack() : DivineComboSkill(0.45f) {}

    void awake() override;
    // Mirrors still detached in the world go with the copy.
    void onDestroy() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    // The detected hit box whose monster is nearest to `from` (its parent's child "Pivot" when
    // present, else its parent), the first detected winning ties; none when nothing qualifies.
    const rt::Collider2D* NearestDetected(rt::Vec2 from) const;

    std::array<rt::Ref<rt::GameObject>, mirrorNum> mirrorObjs{};
    std::array<rt::Ref<MirrorAttackObj>, mirrorNum> mirrorAttacks{};
    std::array<rt::Ref<rt::SpriteRenderer>, mirrorNum> mirrorWeaponSpr{};
    std::array<rt::Ref<rt::SpriteRenderer>, mirrorNum> mirrorBodySpr{};
    rt::Ref<rt::ParticleSystem2D> characterEffect;
    rt::Ref<rt::AudioSource> sound;
    rt::Ref<rt::Collider2D> myCol;

protected:
    rt::Routine AttackRoutine() override;

private:
    // The dash direction of the next mirror, from the launch point.
    rt::Vec2 MirrorDirection(rt::Vec2 launchAt);
    // The mirrors show the player's current weapon and body pictures.
    void CopyPlayerPictures();

    CastClock clock_;
};

}  // namespace game
