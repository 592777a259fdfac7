// The crayfish: walks (force 485) and swings (1.3 + 0.4 s, attack box 900 / 3500) like the other
// tower bosses; its skill gate is 8/3/13/7. Its chain shot (ChainShotAttack, 4.84 s at speed 1):
// aura, "Skill", super armour; 2.42 s; a turn to the target and a lunge of two forces (x 900)
// aniSpeedFixValue x 0.02 s apart; fourteen volleys 0.1 s apart from the claw "SkillPos", each
// one bullet along the aim and two scattered by up to 0.25 in x and y, a recoil (x -240) and the
// claw's sound (the boss turns on the even volleys only); a closing bullet and a hard recoil
// (x -800); 0.3 s; delayCnt 0 and super armour off; 0.7 s. 43 bullets of the effect manager,
// each 0.5 x the attack power flying 3.4 x a bullet's speed. A knock-back can cut only the last
// 0.7 s. A target on the claw gives a zero aim: the aimed bullets then stand still for their
// whole flight, the scattered ones fly off in random directions, and the lunge and the recoils
// push nothing.
#pragma once

#include "bosses/swing_boss_action.h"

namespace rt {
class AudioSource;
class Transform;
}  // namespace rt

namespace game {

class EffectManager;

class CrayfishMonsterAction : public SwingBossAction {
public:
    static constexpr const char* kSkillRoutine = "ChainShotAttack";
    static constexpr BossDecisionValues kDecision{2.0f, 8, 3, 13, 7, 2.0f};
    static constexpr SwingValues kSwing{485.0f, 1.3f, 0.4f, 900.0f, 3500.0f};
    static constexpr float kWindUp = 2.42f;
    static constexpr float kLungeForce = 900.0f;
    static constexpr int kVolleys = 14;
    static constexpr float kScatter = 0.25f;
    static constexpr float kRecoil = -240.0f;
    static constexpr float kClosingRecoil = -800.0f;
    static constexpr float kBulletSpeed = 3.4f;
    static constexpr double kBulletDamageFactor = 0.5;

    CrayfishMonsterAction() : SwingBossAction(kSwing) {}

    void awake() override;
    BossDecision DecideOnce();
    // The aim from the claw at the target, normalised; zero when the target stands on it.
    rt::Vec2 Aim() const;

    rt::Transform* skillPosTf = nullptr;
    rt::AudioSource* shotSound = nullptr;
    rt::Ref<EffectManager> effectManager;
    // Bullets fired by the running (or last) chain shot and the volley reached (tests).
    int bulletsFired = 0;
    int volley = -1;

protected:
    rt::Routine CheckPattern() override;
    void PushPlusOffOption() override;
    rt::Routine ChainShotAttack();

private:
    void Shoot(rt::Vec2 direction);
    void Recoil(rt::Vec2 aim, float factor);
};

}  // namespace game
