// The octopus: walks (force 480, towards the player's pivot even when it measured an ally),
// swings (1.1 s wind-up, 0.5 s recovery; box x 860, push x 3400) and chains four teleport
// strikes (ChainTeleportAttackPattern, gate 7/3/12/7, far from 2.3 x reach[1]): each cycle
// probes both sides of the target ("CanMoveCheckBox0" left, "CanMoveCheckBox1" right), lands on
// the current side or, when it is walled, on the other (ChooseSideLanding), flips the side and
// dashes through its skill box "SkillBox" (five impulses x 800, armed at the fourth with push
// x 3000). With both sides walled it strikes from where it stands. Only the last 0.5 s of the
// chain lie outside super armour.
#pragma once

#include <array>

#include "bosses/swing_boss_action.h"

namespace game {

class CanMoveCheckBox;
class MonsterAttack;

class OctopusMonsterAction : public SwingBossAction {
public:
    static constexpr const char* kSkillRoutine = "ChainTeleportAttackPattern";
    static constexpr const char* kProbeName = "CanMoveCheckBox";
    static constexpr const char* kSkillBoxName = "SkillBox";
    static constexpr int kCycles = 4;
    static constexpr BossDecisionValues kDecision{2.3f, 7, 3, 12, 7, 2.0f};
    static constexpr SwingValues kSwing{480.0f, 1.1f, 0.5f, 860.0f, 3400.0f};

    OctopusMonsterAction() : SwingBossAction(kSwing) {}
    void awake() override;
    BossDecision DecideOnce();

    rt::Ref<rt::GameObject> castingEffect;
    std::array<rt::Ref<rt::GameObject>, 2> canMoveCheckBoxObj;
    std::array<CanMoveCheckBox*, 2> canMoveCheckBox{};
    MonsterAttack* skillAttack = nullptr;
    rt::ParticleSystem2D* skillAttackPS = nullptr;
    // The side the next cycle reads first (1 right of the target, 0 left).
    int nowDirec = 0;
    // The cycles of the last chain that found a landing (the others struck from where the
    // octopus stood); for tests and logs.
    int landings = 0;

protected:
    rt::Routine CheckPattern() override;
    rt::Routine MoveToPlayer() override;
    void PushPlusOffOption() override;
    rt::Routine ChainTeleportAttackPattern();
};

// Places both probes 3 units either side of `target` and switches them on (marking them free).
void PlaceSideProbes(std::array<rt::Ref<rt::GameObject>, 2>& probes, rt::Vec2 target);
// The probes' answers (a missing probe is blocked), then both switched off.
std::array<bool, 2> ReadSideProbes(std::array<rt::Ref<rt::GameObject>, 2>& probes,
                                   const std::array<CanMoveCheckBox*, 2>& boxes);
// Switches an effect off (when on) and on again, so that it restarts.
void RestartBossEffect(rt::GameObject* effect);
// Moves a boss (its body too, at rest) to `to`.
void TeleportBoss(BossMonsterAction& boss, rt::Vec2 to);

}  // namespace game
