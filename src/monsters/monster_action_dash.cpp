// The dashes of the monsters: a table of waits, pushes and forces (DashSpec).
#include "monsters/monster_action.h"
#include "monsters/monster_attack.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

rt::Routine MonsterAction::DashWith(DashSpec spec) {
    attackOn = true;
    // Read once, so a speed change in mid-dash leaves this dash's waits alone, whereas each push
    // below reads aniSpeed afresh.
    const float fix = aniSpeedFixValue;
    Play("AttackAni");
    co_await rt::WaitForSeconds(0.33f * fix);

    rt::Vec2 target;
    rt::Vec2 direction;
    if (TargetPosition(target)) direction = target - pivotTf->position();
    if (direction.sqrLength() < 1e-10f) {
        const float x = rt::Random::range(-1.0f, 1.0f);
        const float y = rt::Random::range(-1.0f, 1.0f);
        direction = {x, y};
    } else {
        FaceToward(direction.x, 0.0f);
    }
    // The random pair can itself lie close to zero; a zero vector then goes on instead of a
    // division by a tiny length.
    direction = direction.length() > 1e-5f ? direction.normalized() : rt::Vec2{};
    dashDirection = direction;
    co_await rt::WaitForSeconds(spec.aimWait * fix);

    SoundEffectManager* snd = soundEffectManager.get();
    if (spec.thinnedSound) {
        // Of two dashes at normal speed that clear the flag at 0.00 and 0.02 s, the first sounds
        // at 0.05 and sets it; the second finds it set at 0.07 and stays silent.
        dashAttackSoundOn = false;
        co_await rt::WaitForSeconds(0.05f * fix);
        if (!dashAttackSoundOn) {
            // Fetched again because the manager may have gone during the wait.
            if ((snd = soundEffectManager.get())) snd->UseMonsterDashSound();
            dashAttackSoundOn = true;
        }
    } else if (snd) {
        snd->UseMonsterPowerDashSound();
    }

    for (int push = 0; push < spec.pushes; ++push) {
        if (rig) rig->addForce(direction * (aniSpeed * mulMoveSpeed * mulMoveMass * spec.force));
        // Counted from zero: the default 2 arms with the third of six pushes, which leaves four
        // waits, 0.12 s times fix, to strike.
        if (push == spec.armedPush && mAttack) {
            mAttack->SetAttack();
            mAttack->SetAttackDirec(direction * (aniSpeed * spec.hitPush * mulMoveSpeed));
        }
        co_await rt::WaitForSeconds(spec.pushWait * fix);
    }

    if (mAttack) mAttack->UnsetAttack();
    co_await rt::WaitForSeconds(spec.restWait * fix);
    attackOn = false;
}

}  // namespace game
