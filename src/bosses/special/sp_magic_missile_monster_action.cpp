/*
 * Fires pooled missiles in two skills: a volley with recoil after a wind-up, and a burst after a
 * blink to a place near the player. Each monster creates its pool in awake and destroys it in
 * onDestroy, and DisableSkill withdraws the missiles. Both coroutines work out the damage once
 * before their loop, so the shots of one use hit alike, and launch through Fire, which takes a
 * missile by index from the pool.
 */
#include "bosses/special/sp_magic_missile_monster_action.h"

#include "bosses/special/enemy_magic_missile.h"
#include "bosses/special/special_projectile_pool.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

// Places a pooled missile at the launch point and fires it.
void Fire(rt::GameObject* missile, rt::Vec2 at, const rt::BigInt& damage) {
    // An empty pool slot costs only its shot; the recoil and the rhythm of the volley go on.
    if (!missile) return;
    // The missile is placed and active before SetAttack launches it.
    PlaceAndActivate(*missile, at);
    if (auto* m = missile->getComponent<EnemyMagicMissile>()) m->SetAttack(damage);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Magic missile

void SpMagicMissileMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    magicMissiles.Create(scene(), EnemyMagicMissile::kTemplatePath, missileNum, kVolley, 1.0f, gameObject().name());
}

// Pairs with Create in awake, so the pool goes when the monster does.
void SpMagicMissileMonsterAction::onDestroy() { magicMissiles.Destroy(scene()); }

void SpMagicMissileMonsterAction::DisableSkill() { magicMissiles.DisableAll(); }

SpecialSkill SpMagicMissileMonsterAction::Skill() const {
    return {7.5f, 11, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                return static_cast<SpMagicMissileMonsterAction&>(self).MagicMissilePattern();
            }};
}

rt::Routine SpMagicMissileMonsterAction::MagicMissilePattern() {
    OpenSkill();
    co_await Scaled(0.1f);
    const rt::Vec2 aim = AimStep();
    co_await WindUpShake(aim);
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UseManyMagicMissileSound();

    const bool strong = variantType >= 103;
    const rt::BigInt damage = PowerTimes(strong ? 1.2 : 1.12);
    for (int k = 0; k < kRecoilSteps; ++k) {
        // Negative, so the monster is pushed away from its aim. The recoil starts at 15 x -18 -
        // 210 = -480 (strong) or 15 x -14 - 200 = -410 and eases by 18 or 14 a step.
        const float f = strong ? (15 - k) * -18.0f - 210.0f : (15 - k) * -14.0f - 200.0f;
        if (rig) rig->addForce(aim * (f * mulMoveSpeed * mulMoveMass));
        // One shot on every third step: k = 2 takes missile 0, k = 5 missile 1. The launch point
        // is read at each shot, so it follows the recoiling body.
        if (k % 3 == 2) Fire(magicMissiles.At(k / 3), hitBoxTf->position(), damage);
        co_await Scaled(0.04f);
    }
    co_await Scaled(0.2f);
    co_await CloseSkill();
}

// ---------------------------------------------------------------------------------------------
// Teleport attack

void SpTeleportAttackMonsterAction::awake() {
    MiddleBossMonsterAction::awake();
    magicMissiles.Create(scene(), EnemyMagicMissileUp::kTemplatePath, missileNum, 0, 1.0f, gameObject().name());
    castingEffect = gameObject().find("CastingEffect");
}

void SpTeleportAttackMonsterAction::onDestroy() { magicMissiles.Destroy(scene()); }

void SpTeleportAttackMonsterAction::DisableSkill() { magicMissiles.DisableAll(); }

SpecialSkill SpTeleportAttackMonsterAction::Skill() const {
    return {7.5f, 11, kSkillRoutine, [](MiddleBossMonsterAction& self) {
                return static_cast<SpTeleportAttackMonsterAction&>(self).TeleportAttackPattern();
            }};
}

void SpTeleportAttackMonsterAction::PushPlusOffOption() {
    // The casting effect is switched off only if the skill was really cancelled.
    if (!CancelSkill(kSkillRoutine)) return;
    if (rt::GameObject* cast = castingEffect.get(); cast && cast->activeSelf()) cast->setActive(false);
}

rt::Routine SpTeleportAttackMonsterAction::TeleportAttackPattern() {
    OpenSkill();
    co_await Scaled(0.1f);
    co_await rt::WaitForSeconds(0.3f);

    // The blink: near the player inside the room ((0, 0) when the room is not listed).
    if (!MonsterInfo::monsterManager) MonsterInfo::monsterManager = rt::findComponent<MonsterManager>(scene(), "GameManager");
    // Stays (0, 0) unless the manager, the monster's info and the player's pivot are all there;
    // the teleport is made in either case.
    rt::Vec2 to;
    const MonsterManager* manager = MonsterInfo::monsterManager.get();
    const rt::GameObject* playerPivot = pPivotTf.get();
    if (manager && mInfo && playerPivot) to = manager->GetRoomRandomPos(mInfo->GetRoom(), playerPivot->transform().position());
    TeleportTo(to);
    if (rt::GameObject* cast = castingEffect.get()) {
        // Restarted after the teleport; as a child of the monster, the effect shows at the arrival
        // point.
        Restart(cast);
        if (auto* sound = cast->getComponent<rt::AudioSource>()) sound->play();
    }
    co_await Scaled(0.3f);

    // Aimed after the blink and the pause, so the burst leaves from the new place towards where
    // the target is now.
    const rt::Vec2 aim = AimStep();
    const rt::BigInt damage = PowerTimes(variantType >= 103 ? 1.15 : 1.1);
    // Empties the whole pool, one missile per pass, so the pool size sets the length of the burst.
    // Only the first kRecoilShots shots push the monster back.
    for (int i = 0; i < magicMissiles.Size(); ++i) {
        if (i < kRecoilShots && rig) rig->addForce(aim * (-450.0f * mulMoveSpeed * mulMoveMass));
        Fire(magicMissiles.At(i), hitBoxTf->position(), damage);
        co_await Scaled(0.03f);
    }
    co_await Scaled(0.3f);
    co_await CloseSkill(1.0f);
}

}  // namespace game
