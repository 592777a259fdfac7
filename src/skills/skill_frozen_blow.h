// The freezing great blows aimed ahead of the player (SkillIceFlower, SkillIceBlow): ice damage
// placed `offset` along the aim, one hit window in which each monster hit box is struck once and
// frozen. The members differ in their Blow numbers and their timelines.
#pragma once

#include "skills/skill_great_blow.h"

namespace game {

class FrozenBlowSkill : public GreatBlowSkill {
public:
    // What differs between the members besides the timeline.
    struct Blow {
        int sn = 0;           // the hit-effect number
        float offset = 0.0f;  // along the aim from the player
        float push = 0.0f;    // away from the player
        // Pushed along the aim (else straight from the player to the struck hit box).
        bool pushAlongAim = false;
        // The hit effect shows on every hit (else with chance one half).
        bool alwaysEffect = false;
    };

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

protected:
    explicit FrozenBlowSkill(const Blow& b) : blow_(b) {}

private:
    Blow blow_;
};

}  // namespace game
