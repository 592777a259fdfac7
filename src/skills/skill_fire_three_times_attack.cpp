/*
 * Runs three thrusts in one loop, each with its own sound, particles, push and hit box.
 */
#include "skills/skill_fire_three_times_attack.h"

namespace game {

rt::Routine SkillFireThreeTimesAttack::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("BigSkillPointAttack");
    strike::SkillDelay(0.8f);
    strike::Invulnerable(true);
    co_await clock_.Wait(0.22);
    strike::Lunge(80.0f);
    for (std::size_t i = 0; i < kParts; ++i) {
        strike::Play(sound[i].get());
        strike::Play(pss[i].get());
        UsePushOf(i);
        co_await clock_.Wait(0.1);
        ShakeCamera(0);
        strike::SetBox(myCols[i].get(), true);
        co_await clock_.Wait(0.04);
        strike::SetBox(myCols[i].get(), false);
        // The parts share one struck list; emptying it lets the next thrust strike the same
        // monster again.
        attackedColList.clear();
        // After the second thrust: 0.22 + 2 x 0.14 = 0.5 s.
        if (i == 1) strike::Invulnerable(false);
    }
    co_await clock_.Wait(0.6);
    End();
}

}  // namespace game
