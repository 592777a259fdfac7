/*
 * Adds a ranged skill to the inherited swing boss: a chain of aimed and scattered bullets fired
 * from the claw. The decision tick calls DecideOnce, which hands BossDecisionStep the function
 * that creates the ChainShotAttack coroutine. That coroutine sets the timing and calls Aim, Shoot
 * and Recoil in turn. Aim and Shoot start from the claw found in awake, or from the pivot when
 * there is no claw.
 */
#include "bosses/crayfish_monster_action.h"

#include "bosses/boss_vectors.h"
#include "effects/effect_manager.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

void CrayfishMonsterAction::awake() {
    SwingBossAction::awake();
    if (rt::GameObject* pos = gameObject().find("SkillPos")) {
        skillPosTf = &pos->transform();
        shotSound = pos->getComponent<rt::AudioSource>();
    }
    effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
}

BossDecision CrayfishMonsterAction::DecideOnce() {
    return BossDecisionStep(kDecision, kSkillRoutine, [](BossMonsterAction& self) {
        return static_cast<CrayfishMonsterAction&>(self).ChainShotAttack();
    });
}

rt::Routine CrayfishMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

void CrayfishMonsterAction::PushPlusOffOption() { CancelSkill(kSkillRoutine, skillOnEffect.get(), false); }

rt::Vec2 CrayfishMonsterAction::Aim() const {
    rt::Vec2 target;
    // No target gives the same zero aim as a target standing on the claw, so the volley goes on
    // without a direction.
    if (!TargetPosition(target)) return {};
    const rt::Vec2 from = skillPosTf ? skillPosTf->position() : pivotTf->position();
    return Normalised(target - from);
}

void CrayfishMonsterAction::Shoot(rt::Vec2 direction) {
    // Counted before the checks below, so the number tells the calls made, not the bullets
    // created: 14 x 3 + 1 = 43 for a whole cast.
    ++bulletsFired;
    // Looked up again while the reference is empty, for a manager that awake did not find.
    if (!effectManager) effectManager = rt::findComponent<EffectManager>(scene(), "GameManager");
    EffectManager* fx = effectManager.get();
    if (!fx || !mInfo) return;
    const rt::Vec2 from = skillPosTf ? skillPosTf->position() : pivotTf->position();
    const float z = skillPosTf ? skillPosTf->z() : 0.0f;
    fx->CreateScaledBullet(from.x, from.y, z, direction * kBulletSpeed,
                           rt::BigInt::fromDouble(mInfo->GetAmountPower().toDouble() * kBulletDamageFactor));
}

void CrayfishMonsterAction::Recoil(rt::Vec2 aim, float factor) {
    // The sign of the factor picks the side: with aim (1, 0), 900 pushes towards the target and
    // -240 pushes away from it.
    if (rig) rig->addForce(aim * (mulMoveSpeed * mulMoveMass * factor));
}

rt::Routine CrayfishMonsterAction::ChainShotAttack() {
    OpenSkillFrame(skillOnEffect.get());
    bulletsFired = 0;
    volley = -1;
    co_await rt::WaitForSeconds(kWindUp);

    // Taken after the wind-up, so the lunge heads for where the target stands now and not where it
    // stood when the cast began.
    rt::Vec2 aim = Aim();
    {
        rt::Vec2 target;
        const rt::Vec2 from = skillPosTf ? skillPosTf->position() : pivotTf->position();
        // An equal x gives no side to face, so the boss keeps its facing.
        if (TargetPosition(target) && target.x != from.x) FaceToward(target.x - from.x, 0.0f);
    }
    Recoil(aim, kLungeForce);
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.02f);
    Recoil(aim, kLungeForce);
    co_await rt::WaitForSeconds(aniSpeedFixValue * 0.02f);

    for (int i = 0; i < kVolleys; ++i) {
        volley = i;
        aim = Aim();
        if (i % 2 == 0 && aim.x != 0.0f) FaceToward(aim.x, 0.0f);
        if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseMonsterMagicMissileSound();
        Shoot(aim);
        co_await rt::WaitForSeconds(0.025f);
        for (int s = 0; s < 2; ++s) {
            const float ox = rt::Random::range(-kScatter, kScatter);
            const float oy = rt::Random::range(-kScatter, kScatter);
            // Normalised again so that the scatter changes the direction but not the speed: aim
            // (1, 0) with an offset of (0, 0.25) turns by about 14 degrees.
            Shoot(Normalised(aim + rt::Vec2{ox, oy}));
            // Only the first scattered bullet waits here; the second runs straight into the
            // recoil, which keeps a volley at 0.025 + 0.025 + 0.05 = 0.1 s.
            if (s == 0) co_await rt::WaitForSeconds(0.025f);
        }
        Recoil(aim, kRecoil);
        if (shotSound) shotSound->play();
        co_await rt::WaitForSeconds(0.05f);
    }
    // Reuses the aim of the last volley, so a target that moved during the last 0.1 s is not
    // followed.
    Shoot(aim);
    Recoil(aim, kClosingRecoil);
    co_await rt::WaitForSeconds(0.3f);
    CloseSkillFrame();
    co_await rt::WaitForSeconds(0.7f);
    skillOn = false;
}

}  // namespace game
