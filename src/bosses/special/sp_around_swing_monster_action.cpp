/*
 * Winds up with an aimed shake, then shows a ring and arms the hit box around the body. awake
 * caches the parts of one child, and the coroutine and DisableSkill test each pointer, so a
 * monster lacking a part runs the same timeline without it. Skill hands the coroutine out as a
 * callback, while PushPlusOffOption can stop it early, outside super armour only.
 */
#include "bosses/special/sp_around_swing_monster_action.h"

#include "monsters/monster_attack.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace game {

void SpAroundSwingMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    if (rt::GameObject* swing = gameObject().find(kSwingName)) {
        skillAttack = swing->getComponent<MonsterAttack>();
        swingEffect = swing->getComponent<rt::ParticleSystem2D>();
        sound = swing->getComponent<rt::AudioSource>();
    }
    if (skillAttack) skillAttack->SetMonsterInfo(mInfo);
    if (swingEffect) swingEffect->stop();
}

void SpAroundSwingMonsterAction::DisableSkill() {
    if (skillAttack) skillAttack->UnsetAttack();
    if (swingEffect) swingEffect->stop();
}

SpecialSkill SpAroundSwingMonsterAction::Skill() const {
    return {5.0f, 12, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                // The cast is unchecked, so the callback must be given a monster of this class.
                return static_cast<SpAroundSwingMonsterAction&>(self).AroundSwingAttack();
            }};
}

void SpAroundSwingMonsterAction::PushPlusOffOption() {
    if (nowSuperArmor || !skillOn) return;
    DisableSkill();
    CancelSkill(kSkillRoutine);
}

rt::Routine SpAroundSwingMonsterAction::AroundSwingAttack() {
    OpenSkill();
    co_await Scaled(0.1f);
    const rt::Vec2 aim = AimStep();
    co_await WindUpShake(aim);
    co_await Scaled(0.1f);
    if (swingEffect) swingEffect->play();
    if (sound) sound->play();
    co_await rt::WaitForSeconds(kSwingStep);
    if (skillAttack) skillAttack->SetAttack();
    co_await rt::WaitForSeconds(kSwingStep);
    if (skillAttack) skillAttack->UnsetAttack();
    co_await CloseSkill();
}

}  // namespace game
