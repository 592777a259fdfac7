// The growing waves (ChristmasGeomgi and its twin PurpleWaveGeomgi): a swing, then one frame
// later a wave launched one unit ahead of the player that speeds up and grows over 63 physics
// steps (scale 1 to 5.4 on its polygon hit box) and slows to a stop, striking each monster it
// meets once per cast. ChristmasGeomgi is an Ice skill that freezes (element None);
// PurpleWaveGeomgi a Soul skill that does not (element Normal). Invulnerable for 0.32 s from the
// cast; the skill delay holds the player 0.44 s; the copy is free 1.6 s after the flight.
//
// The last stage's speed is 14.5 - 0.86 x 17 = -0.12: for its one step the wave creeps back by
// 0.0024 units, which reads as a wave standing still.
#pragma once

#include "platform/core/object.h"
#include "skills/skill_divine_combo.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
class Rigidbody2D;
}  // namespace rt

namespace game {

struct GrowingWaveStage {
    float speed = 0.0f;
    float scale = 1.0f;
    float lunge = 0.0f;  // on the player before the stage (0: none)
};

class GrowingWaveSkill : public DivineComboSkill {
public:
    static constexpr int kStages = 63;
    static constexpr float kPush = 1800.0f;

    // Stage i (0..62) of the flight.
    static GrowingWaveStage Stage(int i);

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::Collider2D> myCol;
    rt::Ref<rt::Rigidbody2D> rig;
    rt::Ref<rt::AudioSource> sound;
    rt::Ref<rt::ParticleSystem2D> ps;

protected:
    GrowingWaveSkill(int hitEffect, ElementBonus bonus, PlayerDamageElement element, bool freezes)
        : DivineComboSkill(0.32f), hitEffect_(hitEffect), bonus_(bonus), element_(element), freezes_(freezes) {}
    rt::Routine AttackRoutine() override;

private:
    void SetVelocity(float speed);

    int hitEffect_;
    ElementBonus bonus_;
    PlayerDamageElement element_;
    bool freezes_;
};

class SkillChistmasGeomgi : public GrowingWaveSkill {
public:
    SkillChistmasGeomgi() : GrowingWaveSkill(52, ElementBonus::Ice, PlayerDamageElement::None, true) {}
};

class SkillPurpleWaveGeomgi : public GrowingWaveSkill {
public:
    SkillPurpleWaveGeomgi() : GrowingWaveSkill(53, ElementBonus::Soul, PlayerDamageElement::Normal, false) {}
};

}  // namespace game
