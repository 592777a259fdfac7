/*
 * Strikes once with a single trigger window: SetAttack aims, places and resets the copy, then
 * AttackRoutine opens the hit box for 0.15 s, and onTriggerEnter2D turns the contacts made in that
 * time into strikes. direcVec points from the copy back toward the player, which is why both the
 * offset and the push are negative.
 */
#include "skills/skill_big_swing.h"

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"

namespace game {

void SkillBigSwing::awake() {
    SkillBase::awake();
    myCol = getComponent<rt::Collider2D>();
    ps = rt::findComponent<rt::ParticleSystem2D>(gameObject(), "Effect");
    sound = getComponent<rt::AudioSource>();
    sn = 1;
}

void SkillBigSwing::SetAttack(const rt::BigInt& dam) {
    AimAhead(dam, ElementBonus::Soul, kOffset);
    strike::Stop(ps.get());
    // A cast cut short inside its window would leave the box on, so it is closed before the new
    // timeline starts.
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    StartAttackRoutine();
}

rt::Routine SkillBigSwing::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("QuickAttack");
    strike::SkillDelay(0.5f);
    strike::Invulnerable(true);
    strike::Lunge(90.0f);
    co_await clock_.Wait(0.033);
    strike::Play(ps.get());
    strike::Play(sound.get());
    co_await clock_.Wait(0.033);
    ShakeCamera(0);
    strike::SetBox(myCol.get(), true);
    co_await clock_.Wait(0.15);
    strike::SetBox(myCol.get(), false);
    co_await clock_.Wait(0.1);
    // Protection ends at 0.316 s, 0.1 s after the box closes; the last 0.5 s only keeps the copy
    // active.
    strike::Invulnerable(false);
    co_await clock_.Wait(0.5);
    End();
}

void SkillBigSwing::onTriggerEnter2D(rt::Collider2D& other) {
    if (MonsterInfo* monster = StrikableMonster(other))
        Strike(*monster, other, direcVec * kPush, false, PlayerDamageElement::Normal, true);
}

}  // namespace game
