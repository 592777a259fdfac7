/*
 * Strikes monsters inside the aura in repeating windows. The routine opens and closes the collider
 * and empties the struck set, while the trigger callbacks feed Touch, which deals the damage. The
 * flag fireArmorRoutineOn ties them together: once it is false, Touch ignores contacts and the
 * routine ends at its next window.
 */
#include "skills/fire_armor_skill.h"

#include <algorithm>

#include "common/game_time_deadline.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"

namespace game {

void FireArmorSkill::awake() {
    mycol = getComponent<rt::Collider2D>();
    if (mycol) mycol->setEnabled(false);
}

void FireArmorSkill::SetFireArmor(int lv) {
    armorLevel = lv;
    refs.Find(scene());
    // Stops a running routine first, so a repeated call cannot leave two of them toggling one
    // collider.
    stopRoutine("FireArmorRoutine");
    if (mycol) mycol->setEnabled(false);
    startRoutine("FireArmorRoutine", FireArmorRoutine());
}

void FireArmorSkill::UnsetFireArmor() {
    fireArmorRoutineOn = false;
    gameObject().setActive(false);
}

void FireArmorSkill::onDisable() {
    fireArmorRoutineOn = false;
    stopRoutine("FireArmorRoutine");
    if (mycol) mycol->setEnabled(false);
    attackedMonsters.clear();
}

rt::Routine FireArmorSkill::FireArmorRoutine() {
    fireArmorRoutineOn = true;
    double windowStart = rt::Time::timeAsDouble();
    while (true) {
        attackedMonsters.clear();
        if (mycol) mycol->setEnabled(true);
        co_await GameTimeReaches(windowStart + static_cast<double>(kWindow));
        // Advances from the planned time, not the current one, so late frames do not add up: a
        // window begun at 10.0 and resumed at 11.02 still ends next at 12.0.
        windowStart += static_cast<double>(kWindow);
        if (mycol) mycol->setEnabled(false);
        if (!fireArmorRoutineOn) {
            gameObject().setActive(false);
            co_return;
        }
    }
}

void FireArmorSkill::Touch(rt::Collider2D& col) {
    if (!fireArmorRoutineOn || !mycol || !mycol->enabled()) return;
    MonsterInfo* monster = LiveMonsterOfHitBox(col);
    if (!monster) return;
    const bool struck = std::any_of(attackedMonsters.begin(), attackedMonsters.end(),
                                    [&](const rt::Ref<MonsterInfo>& r) { return r.get() == monster; });
    if (struck) return;
    // Recorded before the damage, so further contacts in this window are turned away.
    attackedMonsters.emplace_back(monster);
    refs.Find(scene());
    const rt::BigInt dam = refs.Damage(kFactor, ProcBonus::Fire);
    const rt::GameObject* player = refs.player.get();
    // Without a player the push is measured from the aura's own position.
    const rt::Vec2 from = player ? player->transform().position() : transform().position();
    monster->TakenDamage(dam, PushAlong(from, col.transform().position(), kPush), true, false, nullptr,
                         PlayerDamageElement::Fire);
}

}  // namespace game
