// The around-swing special monster: after its wind-up shake it lights a ring and arms the hit box
// on its child "AroundSwing", which surrounds its body, for 0.2 s. Decision values: far 5,
// second gate 12.
//
// Timeline: 0 aura, "SkillAni", super armour; 0.1 x fix aim and shake (20 x 0.02 x fix); 0.1 x
// fix; the ring and its sound, 0.2 s (unscaled); the hit box armed, 0.2 s (unscaled); disarmed,
// super armour ends, 0.6 x fix later skillOn clears.
#pragma once

#include "bosses/special/middle_boss_monster_action.h"

namespace rt {
class AudioSource;
class ParticleSystem2D;
}  // namespace rt

namespace game {

class SpAroundSwingMonsterAction : public MiddleBossMonsterAction {
public:
    static constexpr const char* kSkillRoutine = "AroundSwingAttack";
    static constexpr const char* kSwingName = "AroundSwing";
    static constexpr float kSwingStep = 0.2f;

    // The super-armour creation step, then the swing's hit box (owned by this monster), ring and
    // sound on "AroundSwing"; the ring stopped.
    void awake() override;
    // Disarms the swing and stops the ring.
    void DisableSkill() override;
    SpecialSkill Skill() const override;

    MonsterAttack* skillAttack = nullptr;
    rt::ParticleSystem2D* swingEffect = nullptr;
    rt::AudioSource* sound = nullptr;

protected:
    void PushPlusOffOption() override;
    rt::Routine AroundSwingAttack();
};

}  // namespace game
