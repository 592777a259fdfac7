/*
 * Blinks the collider so that the entry handler runs again for targets that stay inside. SetAttack
 * resets the strike state and starts the routine; the handler then uses the hit list not to skip a
 * known target, as the base does, but to choose between a damaging strike and a bare push. The ing
 * flag tells SetAttack and UnsetAttack whether a routine has to be stopped.
 */
#include "monsters/monster_attack_push_out_direc.h"

#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "player/player_info.h"

namespace game {

void MonsterAttackPushOutDirec::awake() {
    MonsterAttack::awake();
    if (!pTf) pTf = scene().find("Player");
}

void MonsterAttackPushOutDirec::SetAttack() {
    attackedColList.clear();
    demonDamageFloor = DemonBossDamageFloor::ForBoss(mInfo.get(), kDamageFloorBasisPoints, kDamageFloorPerHit);
    // Arming again while armed replaces the running routine, so that two of them never switch the
    // same collider.
    if (ing) stopRoutine(kToggleRoutine);
    startRoutine(kToggleRoutine, ToggleRoutine());
}

void MonsterAttackPushOutDirec::UnsetAttack() {
    if (myCol) myCol->setEnabled(false);
    if (ing) {
        stopRoutine(kToggleRoutine);
        ing = false;
    }
}

rt::Routine MonsterAttackPushOutDirec::ToggleRoutine() {
    ing = true;
    while (true) {
        if (myCol) myCol->setEnabled(true);
        co_await waitFixed;
        // The loop goes straight on to switch the collider on again, so the off state does not
        // last through a physics step.
        if (myCol) myCol->setEnabled(false);
        if (!ing) break;
    }
}

void MonsterAttackPushOutDirec::onTriggerEnter2D(rt::Collider2D& col) {
    if (!mInfo) return;
    if (col.compareTag(kPlayerHitBoxTag)) {
        PlayerInfo* player = pInfo.get();
        const rt::GameObject* root = pTf.get();
        const rt::Transform& t = root ? root->transform() : col.transform();
        const rt::Vec2 push = RadialPush(t.position(), t.z(), kPlayerPush);
        if (!AlreadyStruck(col)) {
            if (player)
                player->TakenDamage(StrikeDamage(), push, forcePush, forceFrozenTime, IsStrongMeleeAttack(),
                                    demonDamageFloor.get());
            // From here on this collider gets the push-only branch until the next arming empties
            // the list.
            attackedColList.push_back(&col);
        } else if (player) {
            // A repeated push passes -1 as the damage, where the ally's passes zero. It leaves out
            // the strong flag and the damage floor, so the floor is tied to the first strike
            // alone.
            player->TakenDamage(rt::BigInt(-1), push, forcePush, forceFrozenTime, false, nullptr);
        }
    } else if (col.compareTag(kNpcHitBoxTag)) {
        MonsterInfo* ally = AllyOf(col);
        if (!ally) return;
        const rt::Vec2 push = RadialPush(col.transform().position(), col.transform().z(), kAllyPush);
        rt::GameObject* attacker = &mInfo->gameObject();
        const bool frozen = forceFrozenTime > 0.0f;
        if (!AlreadyStruck(col)) {
            ally->TakenDamage(StrikeDamage(), push, false, frozen, attacker, PlayerDamageElement::None);
            attackedColList.push_back(&col);
        } else {
            ally->TakenDamage(rt::BigInt(), push, false, frozen, attacker, PlayerDamageElement::None);
        }
    }
}

}  // namespace game
