// The three-part strikes (SkillThreeTimesSlash, SkillFireThreeTimesAttack): three blows ahead of
// the player, each by its own part (the children "Attack0", "Attack1", "Attack2" with a hit box,
// particles and a sound). Each member's timeline opens the parts' hit boxes one after another
// and empties the struck list after each, so a monster inside all three takes three hits, the
// first two pushed by `push`, the last by `lastPush`, each always with the hit effect. The
// members differ in their Parts numbers and their timelines.
#pragma once

#include <array>

#include "common/player_damage_element.h"
#include "platform/core/object.h"
#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class Collider2D;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class ThreePartStrikeSkill : public SkillBase {
public:
    static constexpr int kParts = 3;

    // What differs between the members besides the timeline.
    struct Parts {
        int sn = 0;  // the hit-effect number
        ElementBonus bonus = ElementBonus::Soul;
        float offset = 0.0f;    // along the aim from the player
        float push = 0.0f;      // the first two parts' push along the aim (negative: away)
        float lastPush = 0.0f;  // the last part's
        PlayerDamageElement element = PlayerDamageElement::Normal;
    };

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    std::array<rt::Ref<rt::Collider2D>, kParts> myCols{};
    std::array<rt::Ref<rt::ParticleSystem2D>, kParts> pss{};
    std::array<rt::Ref<rt::AudioSource>, kParts> sound{};
    // The push strength of the part being struck with (negative: away from the player).
    float pushPower = 0.0f;

protected:
    explicit ThreePartStrikeSkill(const Parts& p) : pushPower(p.push), parts_(p) {}

    // The push of part i (0-based) for the hits that follow.
    void UsePushOf(std::size_t part) { pushPower = part + 1 < kParts ? parts_.push : parts_.lastPush; }

    CastClock clock_;

private:
    Parts parts_;
};

}  // namespace game
