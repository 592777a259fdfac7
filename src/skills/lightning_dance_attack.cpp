/*
 * Turns trigger contacts into dance damage: tag, repeat and life checks come first, then one
 * strike with the stored damage value.
 */
#include "skills/lightning_dance_attack.h"

#include <algorithm>

#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "player/char_controller.h"

namespace game {

void LightningDanceAttack::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag)) return;
    if (std::find(attackedColList.begin(), attackedColList.end(), &other) != attackedColList.end()) return;
    rt::GameObject* parent = other.gameObject().parent();
    MonsterInfo* monster = parent ? parent->getComponentInParent<MonsterInfo>() : nullptr;
    if (!monster || !monster->IsAlive()) return;
    if (!charController) FillReferences();
    const CharController* c = charController.get();
    monster->TakenDamage(damage, c ? c->attackDirec : rt::Vec2{}, true, false, nullptr, PlayerDamageElement::None);
    // Recorded last, so a box turned away above, say because its monster was not alive, can still
    // be struck on a later contact.
    attackedColList.push_back(&other);
}

}  // namespace game
