/*
 * Looks up the skill object's parts and puts them back to rest before a new timeline starts. The
 * start has to come last, so that no open hit box or old struck list reaches the new cast.
 */
#include "skills/skill_great_blow.h"

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"

namespace game {

void GreatBlowSkill::FindParts(const char* effectChild, bool ownCollider) {
    rt::GameObject& go = gameObject();
    // A null name means the object itself; a named child that is not there leaves ps null.
    rt::GameObject* fx = effectChild ? go.find(effectChild) : &go;
    ps = fx ? fx->getComponent<rt::ParticleSystem2D>() : nullptr;
    sound = go.getComponent<rt::AudioSource>();
    if (ownCollider) myCol = go.getComponent<rt::Collider2D>();
}

void GreatBlowSkill::ResetAndStart() {
    strike::Stop(ps.get());
    SetHitBoxes(false);
    attackedColList.clear();
    StartAttackRoutine();
}

void GreatBlowSkill::SetHitBoxes(bool on) { strike::SetBox(myCol.get(), on); }

void GreatBlowSkill::HitIfStrikable(const rt::Collider2D& other, rt::Vec2 push, bool frozen,
                                    PlayerDamageElement element, bool alwaysEffect) {
    if (MonsterInfo* monster = StrikableMonster(other)) Strike(*monster, other, push, frozen, element, alwaysEffect);
}

}  // namespace game
