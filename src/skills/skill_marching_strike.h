// Marching strikes: N strikes fall one after another at points that march away from the player
// along the aim, each a child "Obj<i>" of the copy with its own hit box and sound. The points are
// fixed at the cast (a player who moves on does not move them) and nothing stops them at a wall.
// The struck list is emptied before every strike, so a monster under two neighbouring strikes is
// struck by both, and one that follows the march by all N.
//
// Timeline (from the cast): the swing ("Attack" or "Attack2" by the combo half-step), skill delay
// 0.43 s and the invulnerable window at 0; a lunge of 60 at 0.05 s; at 0.2 s the window closes
// and the first strike opens; each strike stays open for the member's interval, then the next
// one opens `step` further on; 0.5 s after the last strike the copy ends.
//
//   member                 strikes  first at  step  interval  push  bonus      element
//   SkillSpikeGround       5        2.8       2.3   0.13 s    2400  Soul       Normal
//   SkillSpikeGroundJr     3        2.9       2.4   0.15 s    2400  Soul       Normal
//   SkillLightningAttack   5        2.7       2.3   0.14 s    2600  Lightning  None
//   SkillLightningAttackJr 3        2.7       2.3   0.15 s    2600  Lightning  None
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "skills/skill_base.h"
#include "skills/skill_strike_steps.h"

namespace rt {
class AudioSource;
class Collider2D;
}  // namespace rt

namespace game {

class MarchingStrikeSkill : public SkillBase {
public:
    struct Numbers {
        int count;
        float firstAt;
        float step;
        double interval;
        float push;
        ElementBonus bonus;
        PlayerDamageElement element;
        int sn;
    };

    explicit MarchingStrikeSkill(const Numbers& numbers) : numbers_(numbers) {}

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    const Numbers& numbers() const { return numbers_; }

    // The strike objects "Obj0".."Obj<N-1>", their hit boxes and sounds.
    std::vector<rt::Ref<rt::GameObject>> strikeObjs;
    std::vector<rt::Ref<rt::Collider2D>> strikeCols;
    std::vector<rt::Ref<rt::AudioSource>> sound;
    // The point of the next strike.
    rt::Vec2 nowPos{};

protected:
    rt::Routine AttackRoutine() override;

private:
    Numbers numbers_;
    CastClock clock_;
};

class SkillSpikeGround : public MarchingStrikeSkill {
public:
    SkillSpikeGround()
        : MarchingStrikeSkill({5, 2.8f, 2.3f, 0.13, 2400.0f, ElementBonus::Soul, PlayerDamageElement::Normal, 22}) {}
};

class SkillSpikeGroundJr : public MarchingStrikeSkill {
public:
    SkillSpikeGroundJr()
        : MarchingStrikeSkill({3, 2.9f, 2.4f, 0.15, 2400.0f, ElementBonus::Soul, PlayerDamageElement::Normal, 23}) {}
};

class SkillLightningAttack : public MarchingStrikeSkill {
public:
    SkillLightningAttack()
        : MarchingStrikeSkill({5, 2.7f, 2.3f, 0.14, 2600.0f, ElementBonus::Lightning, PlayerDamageElement::None, 24}) {}
};

class SkillLightningAttackJr : public MarchingStrikeSkill {
public:
    SkillLightningAttackJr()
        : MarchingStrikeSkill({3, 2.7f, 2.3f, 0.15, 2600.0f, ElementBonus::Lightning, PlayerDamageElement::None, 25}) {}
};

}  // namespace game
