/*
 * Drops three swords one after another, each a component that flies and strikes by itself. The
 * skill's SetAttack aims, hides the swords and starts the cast; its routine then places, shows and
 * starts each sword through FireSwordObj::SetAttack. Each sword keeps its own clock, velocity and
 * struck list, and gets only the damage from the skill.
 */
#include "skills/skill_fire_sword.h"

#include <string>

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

// --- FireSwordObj ---

void FireSwordObj::awake() {
    attackedColList.reserve(companion::kStruckReserve);
    myCol = getComponent<rt::Collider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    ps = getComponent<rt::ParticleSystem2D>();
    companion::Effects(scene());
}

void FireSwordObj::SetAttack(const rt::BigInt& dam) {
    damage = dam;
    strike::SetBox(myCol.get(), false);
    // Rotation + 90 is the sword's up axis and the minus turns it round: at rotation 0, up is (0,
    // 1) and the flight (0, -1).
    direcVec = companion::UnitOfAngle(transform().rotation() + 90.0f) * -1.0f;
    attackedColList.clear();
    // The sword is used again by later casts, so its body is stopped and put where the transform
    // now stands.
    if (rt::Rigidbody2D* r = rig.get()) {
        r->setVelocity({});
        r->setPosition(transform().position());
    }
    strike::Play(ps.get());
    stopAllRoutines();
    startRoutine("AttackRoutine", AttackRoutine());
}

void FireSwordObj::SetSpeed(float speed) {
    if (rt::Rigidbody2D* r = rig.get()) r->setVelocity(direcVec * speed);
}

rt::Routine FireSwordObj::AttackRoutine() {
    clock_.Start();
    co_await clock_.Wait(0.25);
    strike::SetBox(myCol.get(), true);
    float speed = 0.0f;
    for (int i = 0; i < 10; ++i) {
        speed = 6.0f + 4.0f * static_cast<float>(i);
        SetSpeed(speed);
        co_await clock_.Wait(0.05);
    }
    // Each step keeps 85 % of the speed: 42 falls to 35.7, then 30.3, and to about 8.3 after the
    // tenth, so the full stop has to be set below.
    for (int i = 0; i < 10; ++i) {
        speed *= 0.85f;
        SetSpeed(speed);
        co_await clock_.Wait(0.035);
    }
    if (rt::ParticleSystem2D* p = ps.get()) p->stop();
    strike::SetBox(myCol.get(), false);
    SetSpeed(0.0f);
    co_await clock_.Wait(1.2);
}

void FireSwordObj::onTriggerEnter2D(rt::Collider2D& other) {
    if (!companion::IsHitBox(other) || companion::InList(attackedColList, other)) return;
    MonsterInfo* monster = companion::LiveMonsterAboveParent(other);
    if (!monster) return;
    if (companion::HalfChance()) companion::HitEffect(scene(), other, sn);
    monster->TakenDamage(damage, direcVec * kPush, true, false, nullptr, PlayerDamageElement::Fire);
    attackedColList.emplace_back(&other);
}

// --- SkillFireSword ---

void SkillFireSword::awake() {
    SkillBase::awake();
    for (int i = 0; i < sNum; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rt::GameObject* sword = gameObject().find("Sword" + std::to_string(i));
        // A missing child leaves its slots empty; the cast skips that sword but still waits its
        // 0.1 s.
        if (!sword) continue;
        swords[k] = rt::Ref<rt::GameObject>(sword);
        fireSwordObjs[k] = sword->getComponent<FireSwordObj>();
        sword->setActive(false);
    }
    sound = getComponent<rt::AudioSource>();
    sn = FireSwordObj::kHitEffect;
}

void SkillFireSword::SetAttack(const rt::BigInt& dam) {
    strike::AimWeapon();
    StoreDamage(dam, ElementBonus::Fire);
    // The swords fly down the skill's frame: with the weapon at 0 and facing above 0 the frame
    // stands at -90, so its down axis points to 180 degrees; for the other facing it points to 0.
    transform().setRotation(WeaponWorldRotation() + (PlayerFacing() > 0.0f ? -90.0f : 90.0f));
    transform().setPosition(PlayerPosition());
    for (const auto& s : swords)
        if (rt::GameObject* obj = s.get()) obj->setActive(false);
    StartAttackRoutine();
}

rt::Routine SkillFireSword::AttackRoutine() {
    clock_.Start();
    PlayPlayerState("BigSkillPointAttack");
    strike::SkillDelay(0.8f);
    strike::Invulnerable(true);
    for (int i = 0; i < sNum; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (rt::GameObject* sword = swords[k].get()) {
            // Placed before SetAttack, which copies the sword's position into its body.
            sword->transform().setLocalPosition(kSwordPlaces[k]);
            sword->setActive(true);
            if (FireSwordObj* obj = fireSwordObjs[k].get()) obj->SetAttack(damage);
        }
        co_await clock_.Wait(0.1);
    }
    strike::Lunge(40.0f);
    co_await clock_.Wait(0.06);
    strike::Play(sound.get());
    ShakeCamera(1);
    co_await clock_.Wait(0.05);
    strike::Invulnerable(false);
    // The last sword starts at 0.2 s and its routine takes 2.3 s, so it has ended at 2.5 s, before
    // the swords are hidden at 3.25 s.
    co_await clock_.Wait(2.84);
    for (const auto& s : swords)
        if (rt::GameObject* obj = s.get()) obj->setActive(false);
    End();
}

}  // namespace game
