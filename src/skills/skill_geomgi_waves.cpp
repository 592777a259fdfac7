/*
 * Throws a row of waves, each a component that moves, grows and strikes by itself. The skill's
 * routine aims anew for each throw, places and shows the next wave, and hands it the damage,
 * direction and push through GeomgiWaveObj::SetAttack, which starts the wave's own routine. A wave
 * calls back to its owner only for the camera shake, and hides itself when it is done. The kind's
 * table supplies the numbers for both sides.
 */
#include "skills/skill_geomgi_waves.h"

#include <string>

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

// --- GeomgiWaveObj ---

void GeomgiWaveObj::awake() {
    attackedColList.reserve(companion::kStruckReserve);
    myCol = getComponent<rt::CircleCollider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    companion::Effects(scene());
}

void GeomgiWaveObj::SetAttack(const rt::BigInt& dam, rt::Vec2 tempVec, float pPower) {
    damage = dam;
    direcVec = tempVec;
    pushPower = pPower;
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    // A wave cut off by a new cast may still be moving; its body is stopped and put where the
    // skill has just placed the transform.
    if (rt::Rigidbody2D* r = rig.get()) {
        r->setVelocity({});
        r->setPosition(transform().position());
    }
    stopAllRoutines();
    startRoutine("AttackRoutine", AttackRoutine());
}

void GeomgiWaveObj::Push(float force) {
    if (rt::Rigidbody2D* r = rig.get()) r->addForce(direcVec * force);
}

rt::Routine GeomgiWaveObj::AttackRoutine() {
    clock_.Start();
    rt::CircleCollider2D* col = myCol.get();
    strike::SetBox(col, true);
    Push(kind_.firstPush);
    if (kind_.shakeFirstPush)
        if (GeomgiWaveSkill* owner = owner_.get()) owner->WaveShake();
    for (int i = 0; i < kSteps; ++i) {
        // The push fades to nothing over the seven steps: for ice 90, 75, 60, 45, 30, 15, 0.
        // Forces add to the speed the wave already has.
        Push(kind_.StepPush(i));
        // Looked up again after each wait, since the collider may have gone in the meantime.
        if ((col = myCol.get())) {
            col->setRadius(kRadius[i]);
            col->setOffset({0.0f, kOffset[i]});
        }
        co_await clock_.Wait(0.05);
    }
    strike::SetBox(myCol.get(), false);
    // The wave glides one step longer with its hit box off before it is stopped.
    co_await clock_.Wait(0.05);
    if (rt::Rigidbody2D* r = rig.get()) r->setVelocity({});
    co_await clock_.Wait(1.0);
    attackedColList.clear();
    // This comes 0.35 + 0.05 + 1.0 = 1.4 s after the throw; the last ice wave, thrown at 0.56 s,
    // is hidden at 1.96 s, before the skill ends at 2.14 s.
    gameObject().setActive(false);
}

void GeomgiWaveObj::onTriggerEnter2D(rt::Collider2D& other) {
    if (!companion::IsHitBox(other) || companion::InList(attackedColList, other)) return;
    MonsterInfo* monster = companion::LiveMonsterAboveParent(other);
    if (!monster) return;
    if (companion::HalfChance()) companion::HitEffect(scene(), other, sn);
    monster->TakenDamage(damage, direcVec * pushPower, true, kind_.freezes, nullptr, kind_.element);
    attackedColList.emplace_back(&other);
}

// --- GeomgiWaveSkill ---

void GeomgiWaveSkill::awake() {
    SkillBase::awake();
    // Bounded by the array as well as by the kind; ice fills four of the five slots and the last
    // stays empty.
    for (int i = 0; i < kind_.waves && i < kMaxWaves; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rt::GameObject* wave = gameObject().find(std::to_string(i));
        if (!wave) continue;
        waveObjs[k] = rt::Ref<rt::GameObject>(wave);
        waveScripts[k] = wave->getComponent<GeomgiWaveObj>();
        if (GeomgiWaveObj* w = waveScripts[k].get()) w->SetOwner(this);
        wave->setActive(false);
    }
    sound = getComponent<rt::AudioSource>();
    sn = kind_.sn;
}

void GeomgiWaveSkill::SetAttack(const rt::BigInt& dam) {
    StoreDamage(dam, kind_.bonus);
    // Clears away waves still out from a cast that was cut short.
    for (const auto& w : waveObjs)
        if (rt::GameObject* obj = w.get()) obj->setActive(false);
    StartAttackRoutine();
}

rt::Routine GeomgiWaveSkill::AttackRoutine() {
    clock_.Start();
    strike::SkillDelay(kind_.skillDelay);
    strike::Invulnerable(true);
    for (int i = 0; i < kind_.waves && i < kMaxWaves; ++i) {
        const auto k = static_cast<std::size_t>(i);
        strike::AimWeapon();
        PlayPlayerState(strike::ToggleHalfStep() != 0 ? kind_.swingB : kind_.swingA);
        // Facing above 0 needs a half turn: a weapon at 30 degrees then throws at 210.
        const float throwAngle = WeaponWorldRotation() + (PlayerFacing() > 0.0f ? 180.0f : 0.0f);
        const rt::Vec2 dir = UnitOfAngle(throwAngle);
        if (rt::AudioSource* s = sound.get()) {
            s->setPitch(rt::Random::range(kind_.pitchMin, kind_.pitchMax));
            s->play();
        }
        co_await clock_.Wait(kind_.stepWait);

        if (kind_.shakeEvenThrows && i % 2 == 0) ShakeCamera(0);
        if (rt::GameObject* wave = waveObjs[k].get()) {
            const float z = pTf ? pTf->transform().z() : 0.0f;
            wave->transform().setPosition(PlayerPosition() + dir * kThrowAhead);
            wave->transform().setZ(z);
            // A wave travels along its up axis, which is 90 degrees ahead of its rotation: a throw
            // at 210 gives 120.
            wave->transform().setRotation(throwAngle - 90.0f);
            wave->setActive(true);
            // Called after the placing, because it copies the position into the body. The second
            // ice wave gets 2 / 4 x 2400 = 1200 as its push.
            if (GeomgiWaveObj* w = waveScripts[k].get()) w->SetAttack(damage, dir, kind_.WavePush(i));
        }
        strike::Lunge(kind_.Lunge(i));
        co_await clock_.Wait(kind_.stepWait);
    }
    strike::Invulnerable(false);
    co_await clock_.Wait(1.5);
    End();
}

}  // namespace game
