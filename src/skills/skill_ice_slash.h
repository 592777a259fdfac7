// IceSlash (also IceSlashJr and IceSlashUp): a freezing slash 1.7 ahead of the player whose
// trigger is live for the whole life of the copy (2.05 s), so a monster walking in late is still
// struck and frozen, once per cast, pushed 2750 away from the player. A hit shows the IceSlash
// hit effect with chance one half. The timeline is FireSlash's: the player is invulnerable
// until 0.4 s and held in the skill until 0.63 s.
#pragma once

#include "platform/core/object.h"
#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class SkillIceSlash : public SkillBase {
public:
    static constexpr float kOffset = -1.7f;
    static constexpr float kPush = -2750.0f;

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::AudioSource> sound;

protected:
    rt::Routine AttackRoutine() override;

private:
    CastClock clock_;
};

}  // namespace game
