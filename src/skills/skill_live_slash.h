// The element slashes (SkillFireSlash, SkillIceSlash and the Jr and Up variants on their
// templates): a slash 1.7 ahead of the player whose trigger is live for the whole life of the
// copy (2.05 s), so a monster walking in late is still struck, once per cast, pushed away from the
// player. A hit shows the member's hit effect with chance one half. The player is invulnerable
// until 0.4 s and held in the skill until 0.63 s. The members differ only in their Element.
#pragma once

#include "common/player_damage_element.h"
#include "platform/core/object.h"
#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class LiveSlashSkill : public SkillBase {
public:
    static constexpr float kOffset = -1.7f;

    // What differs between the members.
    struct Element {
        int sn = 0;  // the hit-effect number
        ElementBonus bonus = ElementBonus::Soul;
        float push = 0.0f;  // along the aim (negative: away from the player)
        bool frozen = false;
        PlayerDamageElement element = PlayerDamageElement::Normal;
    };

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::ParticleSystem2D> ps;
    rt::Ref<rt::AudioSource> sound;

protected:
    explicit LiveSlashSkill(const Element& e) : element_(e) {}
    rt::Routine AttackRoutine() override;

private:
    Element element_;
    CastClock clock_;
};

}  // namespace game
