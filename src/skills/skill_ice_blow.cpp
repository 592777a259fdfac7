/*
 * Runs the blow as waits on one clock: 0.3, 0.05, 0.1, 0.25 and 1.6 s.
 */
#include "skills/skill_ice_blow.h"

namespace game {

rt::Routine SkillIceBlow::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("BigSkillPointAttack");
    strike::SkillDelay(0.8f);
    strike::Invulnerable(true);
    co_await clock_.Wait(0.3);
    strike::Play(ps.get());
    strike::Play(sound.get());
    co_await clock_.Wait(0.05);
    strike::Lunge(80.0f);
    co_await clock_.Wait(0.1);
    // Invulnerability ends at 0.45 s, in the same step that opens the hit box.
    strike::Invulnerable(false);
    ShakeCamera(1);
    SetHitBoxes(true);
    co_await clock_.Wait(0.25);
    SetHitBoxes(false);
    co_await clock_.Wait(1.6);
    End();
}

}  // namespace game
