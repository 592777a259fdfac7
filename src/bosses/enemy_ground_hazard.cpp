/*
 * Runs a floor patch through warning, strike and fade, using the times in timing_. SetAttack
 * stores what a hit needs and restarts the routine; the routine turns the collider on for the
 * strike window, and touches in that window reach onTriggerEnter2D. There HitList decides whether
 * a collider was already hurt, and PushToward gives the push. The spikes override HitList to use
 * their owner's vector, so several patches can act as one attack.
 */
#include "bosses/enemy_ground_hazard.h"

#include <algorithm>

#include "bosses/boss_vectors.h"
#include "bosses/dark_woman_monster_action.h"
#include "demonrealm/demon_boss_damage_floor.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_info.h"

namespace game {

void EnemyGroundHazard::FindPlayer() {
    if (!pTf) pTf = scene().find("Player");
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
}

void EnemyGroundHazard::awake() {
    myCol = getComponent<rt::Collider2D>();
    sound = getComponent<rt::AudioSource>();
    FindPlayer();
}

// A missing child is skipped, so a template may lack either picture.
void EnemyGroundHazard::Show(const char* child, bool on) {
    if (rt::GameObject* c = gameObject().find(child); c && c->activeSelf() != on) c->setActive(on);
}

void EnemyGroundHazard::PlaceAt(rt::GameObject& obj, rt::Vec2 at) {
    if (auto* body = obj.getComponent<rt::Rigidbody2D>()) body->setPosition(at);
    obj.transform().setPosition(at);
}

bool EnemyGroundHazard::Striking() const { return myCol && myCol->enabled(); }

void EnemyGroundHazard::SetAttack(const rt::BigInt& dam, rt::Vec2 dir, std::shared_ptr<DemonBossDamageFloor> minimumDamage) {
    FindPlayer();
    damage = dam;
    attackDir = dir;
    // Replaces the floor of the previous arming; passing none clears it. The shared pointer keeps
    // the floor alive while the patch may still hit.
    demonDamageFloor = std::move(minimumDamage);
    // Re-arming can interrupt a strike before its own switch-off, which would leave the new
    // warning able to hit.
    if (myCol) myCol->setEnabled(false);
    attackedColList.clear();
    stopRoutine(kAttackRoutine);
    startRoutine(kAttackRoutine, AttackRoutine());
}

// Example for EnemyGreenLazer: sound at 0.7 s, collider on at 0.75 s, off at 0.95 s, object off at
// 1.95 s, which equals Life().
rt::Routine EnemyGroundHazard::AttackRoutine() {
    Show(kWarnName, true);
    Show(kStrikeName, false);
    co_await rt::WaitForSeconds(timing_.warn);
    if (sound) sound->play();
    if (timing_.soundLead > 0.0f) co_await rt::WaitForSeconds(timing_.soundLead);
    Show(kWarnName, false);
    Show(kStrikeName, true);
    if (myCol) myCol->setEnabled(true);
    co_await rt::WaitForSeconds(timing_.window);
    if (myCol) myCol->setEnabled(false);
    co_await rt::WaitForSeconds(timing_.fade);
    Show(kStrikeName, false);
    gameObject().setActive(false);
}

rt::Vec2 EnemyGroundHazard::PushToward(rt::Vec2 at) const {
    // A fixed push is used unscaled, so the caller's direction must carry the strength; the
    // default zero vector pushes nothing. A radial push of 2400 on a target offset by (3, 4) is
    // (1440, 1920).
    if (timing_.radialPush <= 0.0f) return attackDir;
    return Normalised(at - transform().position()) * timing_.radialPush;
}

void EnemyGroundHazard::onTriggerEnter2D(rt::Collider2D& col) {
    const bool player = col.compareTag(MonsterAttack::kPlayerHitBoxTag);
    if (!player && !col.compareTag(MonsterAttack::kNpcHitBoxTag)) return;
    std::vector<std::uint64_t>* list = HitList();
    const bool listed = list && std::find(list->begin(), list->end(), col.instanceId()) != list->end();
    if (listed && !timing_.listedPushOnly) return;
    if (player) {
        FindPlayer();
        PlayerInfo* p = pInfo.get();
        // Leaving before the id is listed lets a later touch still do damage.
        if (!p) return;
        const rt::GameObject* pt = pTf.get();
        // Measured to the Player object rather than the touched box, which serves as the fallback.
        const rt::Vec2 push = PushToward(pt ? pt->transform().position() : col.transform().position());
        if (listed) {
            p->TakenDamage(rt::BigInt(), push, true, -1.0f, false, nullptr);
            return;
        }
        p->TakenDamage(damage, push, true, -1.0f, isStrong, demonDamageFloor.get());
    } else {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        if (!ally) return;
        const rt::Vec2 push = PushToward(col.transform().position());
        if (listed) {
            ally->TakenDamage(rt::BigInt(-1), push, false, false, nullptr, PlayerDamageElement::None);
            return;
        }
        ally->TakenDamage(damage, push, false, false, nullptr, PlayerDamageElement::None);
    }
    // The call may have ended the owner's cast; the list is looked up again.
    if (std::vector<std::uint64_t>* after = HitList()) after->push_back(col.instanceId());
}

// SetAttack does not change the owner, so a reused field shares the last owner's list until this
// is called again.
void EnemySpikeGround::SetDarkWomanMonsterAction(DarkWomanMonsterAction* owner) { darkWomanMonsterAction = owner; }

std::vector<std::uint64_t>* EnemySpikeGround::HitList() {
    // A field without an owner lists nothing: every touch damages.
    DarkWomanMonsterAction* owner = darkWomanMonsterAction.get();
    // This points at the owner's live vector: once one field has hurt a collider, the next field
    // of that cast finds it listed and just pushes it.
    return owner ? &owner->attackedColList : nullptr;
}

}  // namespace game
