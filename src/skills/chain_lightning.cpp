/*
 * Carries a chain of strikes from monster to monster, alternating between a scan and a jump.
 * TriggerChain fixes the damage and starts ChainRoutine, which opens a scan by enabling the circle
 * and setting monsterCheckingOn. During the scan the trigger callbacks reach Offer, which fills
 * the list the routine then reads. Switching the object off clears this shared state, so the next
 * chain starts fresh.
 */
#include "skills/chain_lightning.h"

#include <algorithm>

#include "common/game_time_deadline.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void ChainLightning::awake() {
    myCol = getComponent<rt::CircleCollider2D>();
    // Kept off outside a scan, so the circle meets nothing before a chain starts.
    if (myCol) myCol->setEnabled(false);
}

void ChainLightning::TriggerChain() {
    refs.Find(scene());
    // The references must be found first, as the damage is computed from them. Every strike of the
    // chain uses this one value.
    damage = refs.Damage(kFactor, ProcBonus::Lightning);
    // A chain still running would share the list and the strike count with the new one.
    stopRoutine("ChainRoutine");
    startRoutine("ChainRoutine", ChainRoutine());
}

void ChainLightning::onDisable() {
    stopRoutine("ChainRoutine");
    if (myCol) myCol->setEnabled(false);
    monsterCheckingOn = false;
    nowMonNumInRadar = 0;
    monInRadars = {};
    hitColIds.clear();
    hitCount = 0;
    damage = rt::BigInt();
}

bool ChainLightning::Struck(const rt::Collider2D* col) const {
    return std::any_of(hitColIds.begin(), hitColIds.end(),
                       [col](const rt::Ref<rt::Collider2D>& r) { return r.get() == col; });
}

void ChainLightning::MoveTo(rt::Vec2 at) {
    if (auto* body = getComponent<rt::Rigidbody2D>()) body->setPosition(at);
    // The transform is set as well as the body because Offer and the next push measure from it.
    transform().setPosition(at);
}

void ChainLightning::Offer(rt::Collider2D& col) {
    if (!monsterCheckingOn || !col.compareTag(MonsterInfo::kHitBoxTag)) return;
    rt::GameObject* parent = col.gameObject().parent();
    if (!parent || Struck(&col)) return;
    for (int i = 0; i < nowMonNumInRadar; ++i)
        if (monInRadars[static_cast<std::size_t>(i)].tf.get() == parent) return;  // one entry a monster
    MonsterInfo* info = LiveMonsterOfHitBox(col);
    if (!info) return;
    const float dist = (parent->transform().position() - transform().position()).length();
    MonInRadar entry{rt::Ref<rt::GameObject>(parent), rt::Ref<MonsterInfo>(info), rt::Ref<rt::Collider2D>(&col), dist};
    if (nowMonNumInRadar < maxMonNumInRadar) {
        monInRadars[static_cast<std::size_t>(nowMonNumInRadar++)] = entry;
        return;
    }
    // The list is full, so the farthest entry gives way to a nearer one. With distances 1, 2, 3,
    // 3.5 and 2.5, a monster at 3.2 replaces the 3.5 and one at 3.8 is dropped.
    int far = 0;
    for (int i = 1; i < maxMonNumInRadar; ++i)
        if (monInRadars[static_cast<std::size_t>(i)].dist > monInRadars[static_cast<std::size_t>(far)].dist) far = i;
    if (dist < monInRadars[static_cast<std::size_t>(far)].dist) monInRadars[static_cast<std::size_t>(far)] = entry;
}

rt::Routine ChainLightning::ChainRoutine() {
    if (myCol) myCol->setRadius(searchRadius);
    hitCount = 0;
    while (true) {
        // Scan around where the chain stands.
        nowMonNumInRadar = 0;
        monInRadars = {};
        monsterCheckingOn = true;
        if (myCol) myCol->setEnabled(true);
        co_await rt::WaitForFixedUpdate{};
        co_await rt::WaitForFixedUpdate{};
        if (myCol) myCol->setEnabled(false);
        monsterCheckingOn = false;
        // Only the filled part is sorted; unused entries have distance 0 and would otherwise come
        // first.
        std::stable_sort(monInRadars.begin(), monInRadars.begin() + nowMonNumInRadar,
                         [](const MonInRadar& a, const MonInRadar& b) { return a.dist < b.dist; });

        const MonInRadar* next = nullptr;
        for (int i = 0; i < nowMonNumInRadar && !next; ++i) {
            const MonInRadar& e = monInRadars[static_cast<std::size_t>(i)];
            const MonsterInfo* m = e.info.get();
            // Checked again here because a monster may have died or gone since it was listed.
            if (e.hitBoxCol && !Struck(e.hitBoxCol.get()) && m && m->isAlive && e.tf) next = &e;
        }
        if (!next) break;

        hitColIds.push_back(next->hitBoxCol);
        // Read before the move, as the push runs from the old place to the new one.
        const rt::Vec2 was = transform().position();
        const rt::Vec2 at = next->tf->transform().position();
        MoveTo(at);
        next->info->TakenDamage(damage, PushAlong(was, at, kPush), true, false, nullptr, PlayerDamageElement::None);
        if (++hitCount >= maxChainNum) break;
    }
    co_await rt::WaitForSeconds(kEndDelay);
    // Must come last, since it leads to onDisable, which stops this routine and clears its state.
    gameObject().setActive(false);
}

}  // namespace game
