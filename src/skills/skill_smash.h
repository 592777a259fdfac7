// Smash: two blows around the player. The circle hit box opens at 0.2 s with radius 2.1 and
// pushes each struck monster 660 straight away from the player; at 0.38 s the struck list is
// emptied and the box grows to radius 2.4 until 0.48 s, pushing 3300. A monster inside both
// takes two hits; the copy is free again at 0.98 s.
#pragma once

#include "platform/core/object.h"
#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class CircleCollider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class SkillSmash : public SkillBase {
public:
    static constexpr float kFirstRadius = 2.1f;
    static constexpr float kSecondRadius = 2.4f;
    static constexpr float kFirstPush = 660.0f;
    static constexpr float kSecondPush = 3300.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::AudioSource> sound;
    rt::Ref<rt::CircleCollider2D> myCol;
    // 0 during the first hit window, 1 during the second.
    int attackCnt = 0;

protected:
    rt::Routine AttackRoutine() override;

private:
    void OpenWindow(int count, float radius);

    CastClock clock_;
};

}  // namespace game
