// BigSwing: one wide swing ahead of the player. The hit box is live from 0.066 s to 0.216 s of
// the cast and strikes each monster hit box once, pushing it 3000 away from the player; the copy
// is free again at 0.816 s.
#pragma once

#include "platform/core/object.h"
#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class SkillBigSwing : public SkillBase {
public:
    static constexpr float kOffset = -2.5f;
    static constexpr float kPush = -3000.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::AudioSource> sound;
    rt::Ref<rt::Collider2D> myCol;

protected:
    rt::Routine AttackRoutine() override;

private:
    CastClock clock_;
};

}  // namespace game
