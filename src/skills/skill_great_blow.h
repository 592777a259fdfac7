// What the great blows (SkillIceFlower, SkillFireFlower, SkillFireWave, the three Excaliburs,
// SkillIceBlow) share beyond SkillBase: their particles, sound and hit box belong to the skill
// object, and their timelines run on a CastClock with the steps of skill_strike_steps.h. Every
// step does nothing when the part or the shared player handle it needs is missing, so a copy runs
// its timeline to the end (and frees itself) even in a scene without a player.
//
// A behaviour's SetAttack aims and places the object, then calls ResetAndStart, which stops the
// particles, switches every hit box off, empties the struck list and starts "AttackRoutine". A
// copy switched off from outside mid-way therefore starts afresh at its next cast.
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

class GreatBlowSkill : public SkillBase {
public:
    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::AudioSource> sound;
    // The hit box (FireWave switches its several circles itself and leaves this empty).
    rt::Ref<rt::Collider2D> myCol;

protected:
    // The particle effect of the child `effectChild` (the object's own when null), the object's
    // own audio source and, with `ownCollider`, the object's own 2D collider.
    void FindParts(const char* effectChild, bool ownCollider = true);

    // SetAttack's last steps: particles stopped and cleared, hit boxes off (SetHitBoxes), struck
    // list emptied, "AttackRoutine" started.
    void ResetAndStart();
    virtual void SetHitBoxes(bool on);

    // The shared hit rule with this member's push, freeze flag and damage element; the hit
    // effect shows with chance one half unless `alwaysEffect`.
    void HitIfStrikable(const rt::Collider2D& other, rt::Vec2 push, bool frozen, PlayerDamageElement element,
                        bool alwaysEffect);

    // Times the running cast's timeline; AttackRoutine starts it first.
    CastClock clock_;
};

}  // namespace game
