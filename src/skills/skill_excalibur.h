// The great-sword strike the three Excaliburs share: a blade 2 ahead of the player along its aim,
// with two hit windows, 0.58-0.7 s and 0.7-0.8 s after the cast, and the struck list emptied
// between them, so a monster hit box inside the blade is struck twice; the copy is free at 2.0 s.
//
// Their hit rule differs from the shared one: the hit-effect chance is drawn before the monster
// is looked up and the monster's life is not tested, so a dead monster's hit box may show a hit
// effect and joins the struck list, while the damage call itself deals nothing to the dead.
// Each colour sets its hit-effect number and its Blade in awake.
#pragma once

#include "skills/skill_great_blow.h"

namespace game {

class ExcaliburSkill : public GreatBlowSkill {
public:
    static constexpr float kOffset = -2.0f;

    // What differs between the colours.
    struct Blade {
        ElementBonus bonus = ElementBonus::Soul;
        PlayerDamageElement element = PlayerDamageElement::Normal;
        bool frozen = false;
        float push = 2000.0f;  // along the strike, away from the player
    };

    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    Blade blade;

protected:
    // The shared set-up of awake (SkillBase's, then the parts) with this colour's numbers.
    void SetUp(int skillNumber, const Blade& b);
    rt::Routine AttackRoutine() override;
};

}  // namespace game
