/*
 * Deals two blows with one circle box, the second wider and with a stronger push. AttackRoutine
 * opens each window through OpenWindow, which also records the blow in attackCnt, and
 * onTriggerEnter2D reads that to choose the push. The struck list limits a monster's hit box to
 * one hit per window and is emptied between the two.
 */
#include "skills/skill_smash.h"

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"

namespace game {

void SkillSmash::awake() {
    SkillBase::awake();
    myCol = getComponent<rt::CircleCollider2D>();
    ps = rt::findComponent<rt::ParticleSystem2D>(gameObject(), "Effect");
    sound = getComponent<rt::AudioSource>();
    sn = 2;
}

void SkillSmash::SetAttack(const rt::BigInt& dam) {
    strike::AimWeapon();
    StoreDamage(dam, ElementBonus::Soul);
    MirrorHorizontal();
    SetCopiedRotation();
    PlaceAlongDirection(0.0f);
    strike::Stop(ps.get());
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    StartAttackRoutine();
}

// The count and radius are set before the box is enabled, so a contact in the new window finds the
// right push and size.
void SkillSmash::OpenWindow(int count, float radius) {
    attackCnt = count;
    if (rt::CircleCollider2D* c = myCol.get()) {
        c->setRadius(radius);
        c->setEnabled(true);
    }
}

rt::Routine SkillSmash::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("Attack3");
    strike::SkillDelay(0.5f);
    strike::Invulnerable(true);
    co_await clock_.Wait(0.15);
    strike::Play(sound.get());
    strike::Play(ps.get());
    co_await clock_.Wait(0.05);
    ShakeCamera(0);
    OpenWindow(0, kFirstRadius);
    co_await clock_.Wait(0.1);
    // Invulnerability ends at 0.3 s, before the second blow opens at 0.38 s.
    strike::Invulnerable(false);
    co_await clock_.Wait(0.08);
    // Both steps are needed for a second hit on a monster that stays inside: closing the box lets
    // it make a new contact, and emptying the list lets that contact count.
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    OpenWindow(1, kSecondRadius);
    ShakeCamera(0);
    co_await clock_.Wait(0.1);
    strike::SetBox(myCol.get(), false);
    co_await clock_.Wait(0.5);
    End();
}

void SkillSmash::onTriggerEnter2D(rt::Collider2D& other) {
    MonsterInfo* monster = StrikableMonster(other);
    if (!monster) return;
    const float push = attackCnt == 0 ? kFirstPush : kSecondPush;
    Strike(*monster, other, FromPlayerTo(other) * push, false, PlayerDamageElement::Normal, true);
}

}  // namespace game
