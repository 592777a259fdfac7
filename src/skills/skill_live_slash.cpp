/*
 * SetAttack places the slash, empties the struck list and starts a routine that handles the
 * timing, player state and effects, while the damage comes separately from the trigger callback.
 */
#include "skills/skill_live_slash.h"

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace game {

void LiveSlashSkill::awake() {
    SkillBase::awake();
    ps = rt::findComponent<rt::ParticleSystem2D>(gameObject(), "AttackFire");
    sound = getComponent<rt::AudioSource>();
    sn = element_.sn;
}

void LiveSlashSkill::SetAttack(const rt::BigInt& dam) {
    AimAhead(dam, element_.bonus, kOffset);
    strike::Stop(ps.get());
    // Copies are used again for later casts, so monsters struck by the previous one must become
    // strikable again.
    attackedColList.clear();
    StartAttackRoutine();
}

rt::Routine LiveSlashSkill::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("SlashSkillAttack");
    strike::SkillDelay(0.63f);
    strike::Invulnerable(true);
    strike::Play(sound.get());
    co_await clock_.Wait(0.15);
    strike::Lunge(80.0f);
    strike::Play(ps.get());
    ShakeCamera(1);
    co_await clock_.Wait(0.25);
    strike::Invulnerable(false);
    // The waits add up: 0.15 + 0.25 + 1.65 gives the 2.05 s life.
    co_await clock_.Wait(1.65);
    End();
}

void LiveSlashSkill::onTriggerEnter2D(rt::Collider2D& other) {
    if (MonsterInfo* monster = StrikableMonster(other))
        Strike(*monster, other, direcVec * element_.push, element_.frozen, element_.element, false);
}

}  // namespace game
