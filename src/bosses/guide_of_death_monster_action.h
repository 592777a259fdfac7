// The guide of death: walks (force 550), swings (1.5 s wind-up, 0.5 s recovery; box x 970, push
// x 3500) and rings its room with portal lasers (PortalLazerAttack, gate 7/3/11/7): aura,
// "Skill", super armour, the aim, 2.6 s; then each inactive portal i of the pool is placed at
// PortalPosition(i) around the room's bounds and armed with the power x 1.76, 0.02 s apart;
// 1.95 s; a lunge of two impulses (x 500) 0.02 s apart; 0.8 s; super armour off and delayCnt 0;
// 0.5 s. With 12 portals the skill lasts 6.13 s; only its last 0.5 s can be cut by a push.
#pragma once

#include "bosses/special/special_projectile_pool.h"
#include "bosses/swing_boss_action.h"

namespace game {

class GuideOfDeathMonsterAction : public SwingBossAction {
public:
    static constexpr const char* kSkillRoutine = "PortalLazerAttack";
    static constexpr BossDecisionValues kDecision{2.0f, 7, 3, 11, 7, 2.0f};
    static constexpr SwingValues kSwing{550.0f, 1.5f, 0.5f, 970.0f, 3500.0f};
    static constexpr double kPortalDamage = 1.76;

    // Where portal i of a cast stands around a room of bounds [min, max]: the corners and two
    // points along each wall outside the room (2 units out on the left, 1 below, 3 right and
    // above), from 12 on a random point inside the room.
    static rt::Vec2 PortalPosition(int i, rt::Vec2 min, rt::Vec2 max);

    GuideOfDeathMonsterAction() : SwingBossAction(kSwing) {}
    void awake() override;
    void onDestroy() override;
    // Every active portal switched off.
    void DisableSkill() override;
    BossDecision DecideOnce();

    int portalLazerNum = 12;
    SpecialProjectilePool portalLazerObjs;

protected:
    rt::Routine CheckPattern() override;
    void PushPlusOffOption() override;
    rt::Routine PortalLazerAttack();
};

}  // namespace game
