// The dashes: the copy rides just ahead of the player while the player is pushed along the aim a
// few times in quick succession, and its trigger strikes the monsters it passes. The pushes act
// on the player's body, so walls stop a dash as they stop any move; a dead player is not pushed,
// and the timeline still runs to its end.
//
//   member               sn  bonus      element  state            delay   pushes
//   SkillDashAttack      5   Soul       Normal   "DashPointSword" 0.6 s   5 x 160, 0.05 s apart
//   SkillDashPush        6   Soul       None     "DashSwordUp"    0.65 s  8 x 120, two steps apart
//   SkillDashLightning   7   Lightning  None     "DashSwordUp"    0.55 s  2 x 480, 0.046 s apart
//   SkillDashFire        8   Fire       Fire     "DashPointSword" 0.6 s   115 + 41 i, 0.06 s apart
//
// The first frame after the cast aims and attaches the copy, 0.033 s later its particles and
// sound start, and 0.033 s after that the pushes begin.
#pragma once

#include <string_view>

#include "platform/core/object.h"
#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class SkillDashAttack : public SkillBase {
public:
    SkillDashAttack() : SkillDashAttack({5, ElementBonus::Soul, PlayerDamageElement::Normal, "DashPointSword", 0.6f, 2400.0f}) {}
    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::Collider2D> myCol;
    rt::Ref<rt::AudioSource> sound;

protected:
    struct Numbers {
        int sn;
        ElementBonus bonus;
        PlayerDamageElement element;
        const char* state;
        float skillDelay;
        float push;  // of a hit, along the dash
    };
    explicit SkillDashAttack(const Numbers& numbers) : numbers_(numbers) {}

    rt::Routine AttackRoutine() override;
    // Steps 1 to 3: the swing, the skill delay, the window (when `openWindow`), the aim and the
    // ride on the player, the particles and sound. `unmirror`: the copy's scale x made positive.
    rt::Routine StartDash(bool openWindow, bool unmirror);
    // Off the player again, keeping its place.
    void Detach();

    const Numbers numbers_;
    CastClock clock_;
    // Where the copy lives when it is not riding on the player (its pool's parent).
    rt::Ref<rt::GameObject> home_;
};

class SkillDashPush : public SkillDashAttack {
public:
    static constexpr float kCarryPush = 1600.0f;
    SkillDashPush() : SkillDashAttack({6, ElementBonus::Soul, PlayerDamageElement::None, "DashSwordUp", 0.65f, kCarryPush}) {}
    void onTriggerEnter2D(rt::Collider2D& other) override;

protected:
    rt::Routine AttackRoutine() override;
};

class SkillDashLightning : public SkillDashAttack {
public:
    SkillDashLightning()
        : SkillDashAttack({7, ElementBonus::Lightning, PlayerDamageElement::None, "DashSwordUp", 0.55f, 2650.0f}) {}

protected:
    rt::Routine AttackRoutine() override;
};

}  // namespace game
