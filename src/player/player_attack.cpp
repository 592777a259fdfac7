/*
 * Turns a contact between the weapon's trigger box and a monster's hit box into one strike: it
 * filters the collider, finds the monster above it, shows the hit effect, works out damage and
 * push, delivers both and remembers the collider. SetAttack has to run before a swing's contacts,
 * because the damage is read for the weapon slot it stored. UnsetAttack empties the struck list,
 * which lets the next swing hit the same monsters again. The scene references are static, so one
 * instance's lookup serves the others.
 */
#include "player/player_attack.h"

#include <algorithm>

#include "effects/effect_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "player/char_controller.h"
#include "player/player_info.h"
#include "skills/char_skill_manager.h"

namespace game {

void PlayerAttack::FillReferences() {
    rt::Scene& sc = scene();
    if (rt::GameObject* gm = sc.find("GameManager")) {
        effectManager = rt::Ref<EffectManager>(gm->getComponent<EffectManager>());
        charSkillManager = rt::Ref<CharSkillManager>(gm->getComponent<CharSkillManager>());
    }
    if (rt::GameObject* player = sc.findIncludingInactive("Player")) {
        pInfo = rt::Ref<PlayerInfo>(player->getComponent<PlayerInfo>());
        charController = rt::Ref<CharController>(player->getComponent<CharController>());
    }
}

void PlayerAttack::awake() {
    // charController stands for the whole set: while it is present, none of the four references is
    // looked up again.
    if (!charController) FillReferences();
    attackedColList.reserve(16);
}

void PlayerAttack::SetAttack() {
    if (!charController) FillReferences();
    if (const CharController* c = charController.get()) nowWeapon = c->nowWeaponSkillNum;
}

void PlayerAttack::UnsetAttack() { attackedColList.clear(); }

rt::BigInt PlayerAttack::SwingDamage(const rt::BigInt& attackPower, bool lastSwing, int attackDashUpLv) {
    if (!lastSwing) return attackPower;
    // Power 100 gives 120 on the last swing, or 200 from skill level 1 on; earlier swings stay at
    // 100 at any level.
    const double mul = attackDashUpLv >= 1 ? 2.0 : 1.2;
    return rt::BigInt::fromDouble(attackPower.toDouble() * mul);
}

rt::Vec2 PlayerAttack::SwingKnockBack(rt::Vec2 attackDirec, bool lastSwing, int attackDashUpLv) {
    // Unlike the damage, the push of earlier swings also grows with the skill: a force of 2
    // becomes 2.7, and 4.4 on the last swing.
    if (attackDashUpLv >= 1) return attackDirec * (lastSwing ? 2.2f : 1.35f);
    return lastSwing ? attackDirec * 1.3f : attackDirec;
}

void PlayerAttack::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag)) return;
    if (std::find(attackedColList.begin(), attackedColList.end(), &other) != attackedColList.end()) return;
    rt::GameObject* parent = other.gameObject().parent();
    MonsterInfo* monster = parent ? parent->getComponentInParent<MonsterInfo>() : nullptr;
    // Leaving before the end of the method keeps a dead monster's collider out of the struck list.
    if (!monster || !monster->isAlive) return;

    if (EffectManager* fx = effectManager.get()) {
        const rt::Vec2 p = other.position();
        fx->UseHitEffect(p.x, p.y, other.transform().z(), 0);
    }
    const CharController* c = charController.get();
    const PlayerInfo* player = pInfo.get();
    const int dashUp = charSkillManager ? charSkillManager->GetCharSkillLv(CharSkillManager::CharSkill::AttackDashUp) : 0;
    const bool last = c && c->IsLastAttack();
    const rt::BigInt power = player ? player->GetAmountAttackPower(nowWeapon) : rt::BigInt();
    const rt::Vec2 push = SwingKnockBack(c ? c->attackDirec : rt::Vec2{}, last, dashUp);
    monster->TakenDamage(SwingDamage(power, last, dashUp), push, false, false, nullptr, PlayerDamageElement::None);
    attackedColList.push_back(&other);
}

}  // namespace game
