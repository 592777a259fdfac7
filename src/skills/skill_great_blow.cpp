#include "skills/skill_great_blow.h"

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "player/char_controller.h"
#include "player/player_info.h"

namespace game {

void GreatBlowSkill::FindParts(const char* effectChild, bool ownCollider) {
    rt::GameObject& go = gameObject();
    rt::GameObject* fx = effectChild ? go.find(effectChild) : &go;
    ps = fx ? fx->getComponent<rt::ParticleSystem2D>() : nullptr;
    sound = go.getComponent<rt::AudioSource>();
    if (ownCollider) myCol = go.getComponent<rt::Collider2D>();
}

void GreatBlowSkill::ResetAndStart() {
    if (rt::ParticleSystem2D* p = ps.get()) p->stop(true, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
    SetHitBoxes(false);
    attackedColList.clear();
    StartAttackRoutine();
}

void GreatBlowSkill::SetHitBoxes(bool on) {
    if (rt::Collider2D* c = myCol.get()) c->setEnabled(on);
}

void GreatBlowSkill::SkillDelay(float seconds) {
    if (CharController* c = charController.get()) c->SkillDelay(seconds);
}

void GreatBlowSkill::Invulnerable(bool on) {
    if (PlayerInfo* p = pInfo.get()) p->SetDivine(on);
}

void GreatBlowSkill::Lunge(float power) {
    if (CharController* c = charController.get()) c->AddForceMoveCharacter(power);
}

void GreatBlowSkill::PlayParticles() {
    if (rt::ParticleSystem2D* p = ps.get()) p->play();
}

void GreatBlowSkill::PlaySound() {
    if (rt::AudioSource* s = sound.get()) s->play();
}

void GreatBlowSkill::End() {
    attackedColList.clear();
    gameObject().setActive(false);
}

void GreatBlowSkill::HitIfStrikable(const rt::Collider2D& other, rt::Vec2 push, bool frozen,
                                    PlayerDamageElement element, bool alwaysEffect) {
    if (MonsterInfo* monster = StrikableMonster(other)) Strike(*monster, other, push, frozen, element, alwaysEffect);
}

}  // namespace game
