/*
 * Flies a sword wave through two coroutines: AttackRoutine winds up, launches and slows it, and
 * AttackEndRoutine breaks it up and calls End. SetAttack resets the copy and starts the first; the
 * second follows either when the speed list runs out or when a wall contact reaches AttackEndFunc.
 * The two share attackIng, which marks a wave that can still be broken up, and nowDivineTime, by
 * which the end routine tells whether the invulnerable window is still open.
 */
#include "skills/skill_sword_wave.h"

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "skills/skill_file_helpers.h"

namespace game {

namespace {

SwordWaveNumbers GeomgiNumbers() {
    SwordWaveNumbers n;
    n.sn = 3;
    n.startAhead = 1.1f;
    n.launchPush = 40.0f;
    n.shakePreset = 0;
    n.speeds = {20, 18, 16, 14, 12, 10, 8, 6};
    // Eight steps of 0.08 s cover 104 x 0.08 = 8.32 units; speedCount must match the list, whose
    // unused places stay zero.
    n.speedCount = 8;
    n.push = 2000.0f;
    n.extraLinger = 0.0f;
    return n;
}

SwordWaveNumbers PowerGeomgiNumbers() {
    SwordWaveNumbers n;
    n.sn = 27;
    n.startAhead = 1.25f;
    n.launchPush = 50.0f;
    n.shakePreset = 1;
    n.speeds = {24, 22, 20, 18, 16, 14, 12, 10, 8, 6};
    n.speedCount = 10;
    n.push = 1900.0f;
    n.extraLinger = 1.0f;
    return n;
}

using skill_files::Show;

}  // namespace

SkillGeomgi::SkillGeomgi() : SwordWaveSkill(GeomgiNumbers()) {}
SkillPowerGeomgi::SkillPowerGeomgi() : SwordWaveSkill(PowerGeomgiNumbers()) {}

void SwordWaveSkill::awake() {
    SkillBase::awake();
    myCol = getComponent<rt::Collider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    sound = getComponent<rt::AudioSource>();
    if (rt::GameObject* chk = gameObject().find("WallChk")) wallChkCol = chk->getComponent<rt::Collider2D>();
    if (rt::GameObject* eff = gameObject().find("Effect")) {
        ps = eff->getComponent<rt::ParticleSystem2D>();
        StaticEffectObj = rt::Ref<rt::GameObject>(eff->find("StaticEff"));
    }
    endEffectObj = rt::Ref<rt::GameObject>(gameObject().find("EndEffect"));
    sn = numbers_.sn;
}

void SwordWaveSkill::SetBoxes(bool on) {
    strike::SetBox(myCol.get(), on);
    strike::SetBox(wallChkCol.get(), on);
}

void SwordWaveSkill::SetVelocity(float speed) {
    if (rt::Rigidbody2D* r = rig.get()) r->setVelocity(direcVec * speed);
}

void SwordWaveSkill::SetAttack(const rt::BigInt& dam) {
    strike::AimWeapon();
    StoreDamage(dam, ElementBonus::Soul);
    SetReversedRotation();
    PlaceAlongDirection(numbers_.startAhead);
    // Runs after PlaceAlongDirection, since it copies the transform's new position to the body,
    // and drops any speed left over.
    if (rt::Rigidbody2D* r = rig.get()) {
        r->setVelocity({});
        r->setPosition(transform().position());
    }
    Show(StaticEffectObj, true);
    Show(endEffectObj, false);
    strike::Stop(ps.get());
    SetBoxes(false);
    attackedColList.clear();
    attackIng = false;
    StartAttackRoutine();
}

rt::Routine SwordWaveSkill::AttackRoutine() {
    clock_.Start();
    PlayPlayerState(strike::ToggleHalfStep() != 0 ? "Attack2" : "Attack");
    nowDivineTime = 0.0f;
    strike::SkillDelay(0.43f);
    strike::Invulnerable(true);
    attackIng = true;
    co_await clock_.Wait(0.05);

    nowDivineTime += 0.05f;
    strike::Lunge(numbers_.launchPush);
    strike::Play(ps.get());
    strike::Play(sound.get());
    SetBoxes(true);
    ShakeCamera(numbers_.shakePreset);
    SetVelocity(numbers_.speeds[0]);
    co_await clock_.Wait(0.08);

    for (std::size_t next = 1, step = 1;; ++next, ++step) {
        nowDivineTime += 0.08f;
        // Counted time here is 0.05 + 2 x 0.08 = 0.21, which is kWindow.
        if (step == 2) strike::Invulnerable(false);
        if (next >= numbers_.speedCount) {
            startRoutine("AttackEndRoutine", AttackEndRoutine());
            co_return;
        }
        SetVelocity(numbers_.speeds[next]);
        co_await clock_.Wait(0.08);
    }
}

void SwordWaveSkill::AttackEndFunc() {
    if (!attackIng) return;
    // Without this the flight would go on setting speeds and later start a second end routine.
    stopRoutine("AttackRoutine");
    clock_.Start();  // the end's waits count from the contact
    startRoutine("AttackEndRoutine", AttackEndRoutine());
}

rt::Routine SwordWaveSkill::AttackEndRoutine() {
    attackIng = false;
    // For this 0.05 s the wave keeps its speed and its live boxes, so it can still strike.
    co_await clock_.Wait(0.05);
    nowDivineTime += 0.05f;
    SetVelocity(0.0f);
    SetBoxes(false);
    Show(StaticEffectObj, false);
    Show(endEffectObj, true);
    // Counted time moves only when a wait ends, so a wall met during the first speed step gives
    // 0.05 + 0.05 = 0.10: wait 0.11, drop invulnerability, linger 0.90. From 0.21 on,
    // AttackRoutine has already dropped it; a full Geomgi flight arrives with 0.74 and waits that
    // long.
    if (nowDivineTime < kWindow) {
        co_await clock_.Wait(kWindow - nowDivineTime);
        strike::Invulnerable(false);
        nowDivineTime = 1.0f - nowDivineTime;
        co_await clock_.Wait(nowDivineTime);
    } else {
        co_await clock_.Wait(nowDivineTime);
    }
    if (numbers_.extraLinger > 0.0f) co_await clock_.Wait(numbers_.extraLinger);
    attackedColList.clear();
    Show(endEffectObj, false);
    End();
}

void SwordWaveSkill::onTriggerEnter2D(rt::Collider2D& other) {
    if (other.compareTag(MonsterInfo::kHitBoxTag)) {
        if (MonsterInfo* monster = StrikableMonster(other))
            Strike(*monster, other, direcVec * numbers_.push, false, PlayerDamageElement::Normal, true);
        return;
    }
    // Monsters return above, so only walls end the flight early.
    if (other.compareTag("World")) AttackEndFunc();
}

}  // namespace game
