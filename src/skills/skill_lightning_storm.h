// The lightning storm (LightningStorm): the storm's own trigger detects the monster hit boxes
// around the player for two physics steps, 0.35 s after the cast; then twenty bolts (children
// "0".."19", each a LightningAttackObj) strike 0.04 s apart. A bolt falls at random within 5.6
// units of the point 1.4 above the player (as it stood at the cast), except that after three
// random bolts in a row one is aimed at the detected hit box struck least (the first detected on
// a tie) while some detected hit box has been struck fewer than three times. A detected monster
// takes at most three bolt strikes a cast, with a hit effect on its first and third; a bolt that
// kills it marks it with the count 10, so none aims at it again; a monster the storm did not
// detect counts 0, so every bolt that reaches it strikes it with a hit effect. Invulnerable until
// bolt 6 has been out 0.04 s; held 0.95 s; the copy is free 0.9 s after the last bolt's wait.
#pragma once

#include <array>
#include <vector>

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
}  // namespace rt

namespace game {

class SkillLightningStorm;

class LightningAttackObj : public rt::Component {
public:
    static constexpr int kHitEffect = 34;
    static constexpr float kPush = 700.0f;

    void awake() override;
    // Keeps the damage and strikes; without an owning storm (its own or its parent's) the bolt
    // switches itself off and strikes nothing.
    void SetAttack(const rt::BigInt& dam);
    void SetSkillLightningStorm(SkillLightningStorm* script);
    void onTriggerEnter2D(rt::Collider2D& other) override;

    rt::Ref<rt::Collider2D> myCol;
    rt::Ref<SkillLightningStorm> skillLightningStorm;
    int sn = kHitEffect;
    rt::BigInt damage;
    companion::StruckList attackedColList;

private:
    rt::Routine AttackRoutine();
};

class SkillLightningStorm : public SkillBase {
public:
    static constexpr int lightningNum = 20;
    static constexpr float kRandomRadius = 5.6f;
    static constexpr float kAimJitter = 0.2f;
    static constexpr int kMaxStrikes = 3;
    static constexpr int kKilledCount = 10;
    static constexpr rt::Vec2 tempGap{0.0f, 1.0f};
    static constexpr rt::Vec2 kStormOffset{0.0f, 0.4f};

    void awake() override;
    void SetAttack(const rt::BigInt& dam) override;
    void onTriggerEnter2D(rt::Collider2D& other) override;

    // The strikes of a detected hit box in this cast (0 for one the storm did not detect).
    int CheckCount(const rt::Collider2D& col) const;
    void PlusAttackCount(const rt::Collider2D& col);
    void MaxAttackCol(const rt::Collider2D& col);
    // The detected hit box the next aimed bolt goes to: the first with the least count below 3;
    // none when every count is 3 or more.
    const rt::Collider2D* AimTarget() const;

    std::array<rt::Ref<rt::GameObject>, lightningNum> lightningObjs{};
    std::array<rt::Ref<LightningAttackObj>, lightningNum> lightningAttackObjs{};
    rt::Ref<rt::ParticleSystem2D> characterEffect;
    rt::Ref<rt::AudioSource> sound;
    rt::Ref<rt::Collider2D> myCol;
    std::vector<int> attackedCountList;

protected:
    rt::Routine AttackRoutine() override;

private:
    int IndexOf(const rt::Collider2D& col) const;
    void ClearDetection();

    CastClock clock_;
};

}  // namespace game
