/*
 * Plays four slashes from one cast, each with its own collider, particles and sound held at the
 * same index of three arrays. awake fills the arrays in striking order, SetAttack aims and resets
 * every part, and AttackRoutine walks the indices, opening one box at a time. onTriggerEnter2D
 * reads pushPower and the struck list, both of which the routine changes between parts.
 */
#include "skills/skill_ch_three_slash.h"

#include <string>

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"

namespace game {

void SkillChThreeSlash::awake() {
    SkillBase::awake();
    rt::GameObject& root = gameObject();
    // A template without the third part gets one: the second part turned a further -24 degrees.
    if (!root.find("Attack3")) {
        if (rt::GameObject* second = root.find("Attack1")) {
            if (rt::GameObject* third = scene().clone(*second, &root)) {
                third->setName("Attack3");
                third->transform().setLocalRotation(second->transform().localRotation() - 24.0f);
            }
        }
    }
    // Index i is the striking order, not the child's number: index 2 holds "Attack3" and index 3
    // holds "Attack2". This runs after the cloning above so that a newly made "Attack3" is found;
    // a missing child leaves its handles empty.
    for (int i = 0; i < HitCount; ++i) {
        rt::GameObject* part = root.find("Attack" + std::to_string(kPartOrder[static_cast<std::size_t>(i)]));
        if (!part) continue;
        const auto k = static_cast<std::size_t>(i);
        myCols[k] = part->getComponent<rt::Collider2D>();
        pss[k] = part->getComponent<rt::ParticleSystem2D>();
        sound[k] = part->getComponent<rt::AudioSource>();
    }
    sn = 54;
}

void SkillChThreeSlash::SetAttack(const rt::BigInt& dam) {
    strike::AimWeapon();
    StoreDamage(dam, ElementBonus::Soul);
    SetAimedRotation();
    PlaceAlongDirection(-1.8f);
    MirrorVertical();
    for (std::size_t k = 0; k < HitCount; ++k) {
        if (rt::ParticleSystem2D* p = pss[k].get()) p->stop(true, rt::ParticleSystem2D::StopBehavior::StopEmittingAndClear);
        strike::SetBox(myCols[k].get(), false);
    }
    attackedColList.clear();
    // AttackRoutine never touches invulnerability; the 0.46 s window is the one handed to the
    // DivineComboSkill constructor.
    StartRoutines();
}

rt::Routine SkillChThreeSlash::AttackRoutine() {
    clock_.Start();
    strike::SkillDelay(0.7f);
    PlayPlayerState("Attack2");
    strike::Lunge(50.0f);
    co_await clock_.Wait(0.033);
    for (std::size_t k = 0; k < HitCount; ++k) {
        ShakeCamera(0);
        strike::Play(pss[k].get());
        strike::Play(sound[k].get());
        if (k < 3) {
            // Set before the box opens, because the trigger reads it at the moment of contact.
            // Negative, since direcVec points back toward the player.
            pushPower = -700.0f;
            co_await clock_.Wait(0.05);
        } else {
            pushPower = -1800.0f;
            strike::Lunge(80.0f);
            // The last slash winds up for 0.083 s instead of 0.05 s, so its box opens at 0.416 s.
            co_await clock_.Wait(0.033);
            co_await clock_.Wait(0.05);
        }
        strike::SetBox(myCols[k].get(), true);
        co_await clock_.Wait(0.05);
        strike::SetBox(myCols[k].get(), false);
        // Without this, a monster struck by one part would be skipped by all the later ones.
        attackedColList.clear();
    }
    co_await clock_.Wait(0.6);
    End();
}

void SkillChThreeSlash::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag) || AlreadyStruck(other)) return;
    MonsterInfo* monster = other.gameObject().getComponentInParent<MonsterInfo>();
    if (monster && monster->IsAlive())
        Strike(*monster, other, direcVec * pushPower, false, PlayerDamageElement::Normal, true);
}

}  // namespace game
