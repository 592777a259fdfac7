// The necromancer: walks (force 470), swings (0.9 + 0.4 s wind-up, the box disarmed with the
// super armour, 0.6 s recovery; box x 900, push x 3400) and summons (SummonPattern, gate
// 20/1/35/6): aura, "Skill", super armour, 3.65 s, a lunge (x 750), 0.1 s, the summon sound and
// the summons, 0.7 s, super armour off and delayCnt -15, 0.8 s. Every wait of the summon is x
// aniSpeedFixValue (5.25 s at speed 1).
//
// The summons fill the boss's room up to a cap of listed monsters: a tower room of at most 99
// gets one random tower boss, then two elite and nine ordinary special monsters; in an other
// world a room of at most 199 gets four elite and sixteen ordinary ones. Each shows the summon
// effect where the spawn put it.
#pragma once

#include "bosses/swing_boss_action.h"

namespace game {

class NecromancerMonsterAction : public SwingBossAction {
public:
    static constexpr const char* kSkillRoutine = "SummonPattern";
    static constexpr BossDecisionValues kDecision{2.0f, 20, 1, 35, 6, 2.0f};
    static constexpr SwingValues kSwing{470.0f, 1.3f, 0.6f, 900.0f, 3400.0f};
    static constexpr int kTowerCap = 99;
    static constexpr int kOtherWorldCap = 199;
    static constexpr int kDelayAfterSummon = -15;

    // What one summon brings into a room holding `listed` monsters.
    struct SummonPlan {
        bool towerBoss = false;
        int elite = 0;
        int ordinary = 0;
        int Total() const { return (towerBoss ? 1 : 0) + elite + ordinary; }
    };
    static SummonPlan PlanSummon(bool otherWorld, int listed);

    NecromancerMonsterAction() : SwingBossAction(kSwing) {}
    void awake() override;
    BossDecision DecideOnce();
    // The summons themselves (step 4 of the skill), without the waits.
    void Summon();

    bool otherWorld = false;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine AttackToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine SummonPattern();
};

}  // namespace game
