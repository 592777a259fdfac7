/*
 * Runs the burst as waits on one clock: 0.25, 0.05, 0.2, 0.25 and 1.5 s.
 */
#include "skills/skill_ice_flower.h"

namespace game {

rt::Routine SkillIceFlower::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("BigSkillPointAttack");
    strike::SkillDelay(0.8f);
    strike::Invulnerable(true);
    co_await clock_.Wait(0.25);
    strike::Lunge(60.0f);
    strike::Play(ps.get());
    co_await clock_.Wait(0.05);
    strike::Play(sound.get());
    co_await clock_.Wait(0.2);
    // Invulnerability ends at 0.5 s, in the same step that opens the hit box.
    strike::Invulnerable(false);
    ShakeCamera(2);
    SetHitBoxes(true);
    co_await clock_.Wait(0.25);
    SetHitBoxes(false);
    co_await clock_.Wait(1.5);
    End();
}

}  // namespace game
