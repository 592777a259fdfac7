/*
 * Turns trigger contacts with the player or an ally into pushes, and the first one of each
 * collider into damage. SetAttack must come before the contacts it is meant for, since it stores
 * the damage and direction they use and empties the list that tells first contacts from later
 * ones.
 */
#include "monsters/tern_on_off_push_attack.h"

#include <algorithm>

#include "monsters/monster_attack.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "player/player_info.h"

namespace game {

void TernOnOffPushAttack::awake() {
    if (!pInfo) pInfo = rt::findComponent<PlayerInfo>(scene(), "Player");
    thisTf = &transform();
}

void TernOnOffPushAttack::SetAttack(std::int64_t d, rt::Vec2 dir) {
    damage = d;
    direc = dir;
    if (rt::ParticleSystem2D* particles = getComponent<rt::ParticleSystem2D>()) particles->play();
    attackedColList.clear();
}

void TernOnOffPushAttack::onTriggerEnter2D(rt::Collider2D& col) {
    // The list holds colliders, not characters, so a target with two tagged colliders can be
    // damaged once through each.
    const bool first = std::find(attackedColList.begin(), attackedColList.end(), &col) == attackedColList.end();
    const rt::BigInt dam(first ? damage : 0);
    const rt::Vec2 push = direc * kPushScale;
    if (col.compareTag(MonsterAttack::kPlayerHitBoxTag)) {
        if (PlayerInfo* player = pInfo.get()) player->TakenDamage(dam, push, true, -1.0f, false, nullptr);
    } else if (col.compareTag(MonsterAttack::kNpcHitBoxTag)) {
        MonsterInfo* ally = col.gameObject().getComponentInParent<MonsterInfo>();
        // Returning here leaves the collider unrecorded, so its first contact is not used up.
        if (!ally) return;
        ally->TakenDamage(dam, push, false, false, nullptr, PlayerDamageElement::None);
    } else {
        return;
    }
    if (first) attackedColList.push_back(&col);
}

}  // namespace game
