/*
 * Flies a wave as one coroutine. SetAttack clears the previous cast and starts it; the coroutine
 * then feeds the stage table to the rigid body and the scale, one row per physics step, while the
 * trigger callback strikes what the open hit box meets.
 */
#include "skills/skill_growing_wave.h"

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace game {

// Scale runs on smoothly where the ranges meet: stage 19 gives speed 13.6 and scale 2.9, stage 20
// gives 14.5 and 3.0, and stage 44 reaches 5.4, which the braking stages from 45 on keep.
GrowingWaveStage GrowingWaveSkill::Stage(int i) {
    const auto f = static_cast<float>(i);
    if (i < 4) return {6.5f + 0.45f * f, 1.0f + 0.1f * f, 0.0f};
    if (i < 20) return {6.0f + 0.4f * f, 1.0f + 0.1f * f, i == 4 ? 40.0f : 0.0f};
    if (i < 45) return {14.5f, 1.0f + 0.1f * f, 0.0f};
    const auto j = static_cast<float>(i - 45);
    return {14.5f - 0.86f * j, 5.4f, 0.0f};
}

void GrowingWaveSkill::awake() {
    SkillBase::awake();
    myCol = getComponent<rt::Collider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    sound = getComponent<rt::AudioSource>();
    if (rt::GameObject* eff = gameObject().find("Effect")) ps = eff->getComponent<rt::ParticleSystem2D>();
    sn = hitEffect_;
}

void GrowingWaveSkill::SetAttack(const rt::BigInt& dam) {
    StoreDamage(dam, bonus_);
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    strike::Stop(ps.get());
    StartRoutines();
}

void GrowingWaveSkill::SetVelocity(float speed) {
    if (rt::Rigidbody2D* r = rig.get()) r->setVelocity(direcVec * speed);
}

rt::Routine GrowingWaveSkill::AttackRoutine() {
    transform().setLocalScale({1.0f, 1.0f});
    strike::SkillDelay(0.44f);
    strike::AimWeapon();
    PlayPlayerState(strike::ToggleHalfStep() != 0 ? "Attack2" : "Attack");
    co_await rt::NextFrame{};

    SetReversedRotation();
    PlaceAlongDirection(1.0f);
    // The body gets the new position as well, so its first step starts from there.
    if (rt::Rigidbody2D* r = rig.get()) r->setPosition(transform().position());
    if (rt::AudioSource* s = sound.get()) {
        s->setPitch(rt::Random::range(0.98f, 1.06f));
        s->play();
    }
    strike::Play(ps.get());
    strike::SetBox(myCol.get(), true);
    ShakeCamera(0);
    for (int i = 0; i < kStages; ++i) {
        const GrowingWaveStage stage = Stage(i);
        if (stage.lunge > 0.0f) strike::Lunge(stage.lunge);
        SetVelocity(stage.speed);
        transform().setLocalScale({stage.scale, stage.scale});
        // Advancing per physics step keeps the flight's length independent of the frame rate.
        co_await rt::WaitForFixedUpdate{};
    }
    // The last stage leaves a small backward speed, which would go on through the 1.6 s wait.
    SetVelocity(0.0f);
    strike::SetBox(myCol.get(), false);
    co_await rt::WaitForSeconds(1.6f);
    End();
}

void GrowingWaveSkill::onTriggerEnter2D(rt::Collider2D& other) {
    if (MonsterInfo* monster = StrikableMonster(other))
        Strike(*monster, other, direcVec * kPush, freezes_, element_, false);
}

}  // namespace game
