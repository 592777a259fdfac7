// The flaming swords (FireSword): three swords ("Sword0".."Sword2", children of the skill object,
// each a FireSwordObj) appear 0.1 s apart in the skill's frame at (0, 2.4), (-1.6, 2) and (1.6, 2)
// and, 0.25 s after each appears, shoot down their own axis, speeding up from 6 to 42 units a
// second and slowing down again; each strikes a monster once (push 2200 along its axis, Fire), so
// a monster in all three paths takes three hits. Invulnerable until 0.41 s; held 0.8 s; the copy
// is free at 3.25 s, and the swords stay where they stopped until then.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/data/big_int.h"
#include "skills/skill_base.h"
#include "skills/skill_companion_parts.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
class Rigidbody2D;
}  // namespace rt

namespace game {

class FireSwordObj : public rt::Component {
public:
    static constexpr int kHitEffect = 33;
    static constexpr float kPush = 2200.0f;

    void awake() override;
    // Keeps the damage, takes its own downward axis as its flight and starts its strike.
    void SetAttack(const rt::BigInt& dam);
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::Collider2D> myCol;
    rt::Ref<rt::Rigidbody2D> rig;
    rt::Ref<rt::ParticleSystem2D> ps;
    int sn = kHitEffect;
    rt::BigInt damage;
    companion::StruckList attackedColList;
    rt::Vec2 direcVec{};

private:
    rt::Routine AttackRoutine();
    void SetSpeed(float speed);

    CastClock clock_;
};

class SkillFireSword : public SkillBase {
public:
    static constexpr int sNum = 3;
    static constexpr rt::Vec2 kSwordPlaces[sNum] = {{0.0f, 2.4f}, {-1.6f, 2.0f}, {1.6f, 2.0f}};

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;

    std::array<rt::Ref<rt::GameObject>, sNum> swords{};
    std::array<rt::Ref<FireSwordObj>, sNum> fireSwordObjs{};
    rt::Ref<rt::AudioSource> sound;

protected:
    rt::Routine AttackRoutine() override;

private:
    CastClock clock_;
};

}  // namespace game
