/*
 * Runs an orb that trails the player and shoots, and the missiles it shoots. Three routines work
 * side by side on the orb: one steers toward aroundPos, one redraws aroundPos, one fires on a
 * fixed beat. Trigger contacts keep aroundMonList current, and Fire picks its target from that
 * list. Missiles are made at switch-on and reused: an inactive one is free, Fire activates it and
 * hands it damage and direction, and its own EndRoutine switches it off, which frees it again.
 */
#include "skills/mana_orb_char_skill.h"

#include <algorithm>

#include "common/game_time_deadline.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

// ---------------------------------------------------------------------------------------------
// Missile

void ManaOrbMissile::awake() {
    myCol = getComponent<rt::Collider2D>();
    rig = getComponent<rt::Rigidbody2D>();
    endEffectObj = rt::Ref<rt::GameObject>(gameObject().find(kEndEffectChild));
    if (myCol) myCol->setEnabled(false);
}

void ManaOrbMissile::SetVelocity(rt::Vec2 v) {
    if (rig) rig->setVelocity(v);
}

void ManaOrbMissile::SetAttack(const rt::BigInt& dam, rt::Vec2 direction) {
    damage = dam;
    direcVec = direction;
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(false);
    if (myCol) myCol->setEnabled(false);
    // An EndRoutine left over from an earlier flight would switch the missile off in the middle of
    // the new one, so both routines are stopped before the launch.
    stopRoutine("EndRoutine");
    stopRoutine("FlightRoutine");
    startRoutine("FlightRoutine", FlightRoutine());
}

rt::Routine ManaOrbMissile::FlightRoutine() {
    attackIng = true;
    if (myCol) myCol->setEnabled(true);
    const double from = rt::Time::timeAsDouble();
    for (int i = 0; i < kSteps; ++i) {
        // The speed falls by 2 each step: 26 at i = 0, 24 at i = 1, 8 at i = 9. At 0.08 s a step
        // that adds up to 170 x 0.08 = 13.6 units in 0.8 s, as long as nothing else changes the
        // velocity.
        SetVelocity(direcVec * (kFirstSpeed - kSpeedDrop * static_cast<float>(i)));
        co_await GameTimeReaches(from + static_cast<double>(kStepTime) * (i + 1));
    }
    EndFlight();
}

// Reached both from the last flight step and from a hit. attackIng drops first, so a second hit
// box reported for the same moment is ignored and one flight damages one monster.
void ManaOrbMissile::EndFlight() {
    attackIng = false;
    stopRoutine("FlightRoutine");
    SetVelocity({});
    if (myCol) myCol->setEnabled(false);
    startRoutine("EndRoutine", EndRoutine());
}

rt::Routine ManaOrbMissile::EndRoutine() {
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(true);
    co_await rt::WaitForSeconds(kEndShow);
    if (rt::GameObject* end = endEffectObj.get()) end->setActive(false);
    gameObject().setActive(false);
}

void ManaOrbMissile::onDisable() {
    attackIng = false;
    if (myCol) myCol->setEnabled(false);
}

void ManaOrbMissile::onTriggerEnter2D(rt::Collider2D& col) {
    if (!attackIng) return;
    MonsterInfo* monster = LiveMonsterOfHitBox(col);
    if (!monster) return;
    monster->TakenDamage(damage, direcVec, true, false, nullptr, PlayerDamageElement::Normal);
    EndFlight();
}

// ---------------------------------------------------------------------------------------------
// Orb

void ManaOrbCharSkill::awake() { rig = getComponent<rt::Rigidbody2D>(); }

void ManaOrbCharSkill::PlaceAt(rt::Vec2 at) {
    if (rig) {
        rig->setVelocity({});
        rig->setPosition(at);
    }
    transform().setPosition(at);
}

// z is ignored. While the orb is off just the offset is stored; while it is on, restarting the
// wander gives the new offset its full 4 s before it is redrawn.
void ManaOrbCharSkill::SetAroundPos(float x, float y, float /*z*/) {
    aroundPos = {x, y};
    if (!orbOn) return;
    stopRoutine("WanderRoutine");
    startRoutine("WanderRoutine", WanderRoutine());
}

void ManaOrbCharSkill::SetManaOrbCharSkill(bool on) {
    // Everything is torn down before the flag is looked at, so switching on twice neither doubles
    // the routines nor leaves the first set of missiles behind.
    stopRoutine("MoveRoutine");
    stopRoutine("WanderRoutine");
    stopRoutine("AttackRoutine");
    autoOn = false;
    DestroyMissiles();
    orbOn = on;
    attackPossible = on;
    if (!on) return;
    refs.Find(scene());
    rt::GameObject* parent = scene().find("Effects");
    for (int i = 0; i < missileNum; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Without the template the slots stay empty and Fire passes over them. The two arrays
        // share their index: missileScripts[k] belongs to missileObjs[k].
        rt::GameObject* m = rt::Scene::hasTemplate(kMissileTemplate) ? scene().instantiate(kMissileTemplate, parent) : nullptr;
        if (m) m->setActive(false);
        missileObjs[k] = rt::Ref<rt::GameObject>(m);
        missileScripts[k] = rt::Ref<ManaOrbMissile>(m ? m->getComponent<ManaOrbMissile>() : nullptr);
    }
    startRoutine("MoveRoutine", MoveRoutine());
    startRoutine("WanderRoutine", WanderRoutine());
    startRoutine("AttackRoutine", AttackRoutine());
}

void ManaOrbCharSkill::DestroyMissiles() {
    for (rt::Ref<rt::GameObject>& m : missileObjs) {
        if (rt::GameObject* obj = m.get()) scene().destroy(obj);
        m.reset();
    }
    for (rt::Ref<ManaOrbMissile>& s : missileScripts) s.reset();
}

// A missile showing its end effect still counts, since it stays active until EndRoutine is done.
int ManaOrbCharSkill::MissilesOut() const {
    int n = 0;
    for (const rt::Ref<rt::GameObject>& m : missileObjs)
        if (const rt::GameObject* obj = m.get(); obj && obj->activeSelf()) ++n;
    return n;
}

rt::Routine ManaOrbCharSkill::MoveRoutine() {
    const rt::GameObject* player = refs.player.get();
    if (player) {
        const float side = player->transform().localScale().x > 0.0f ? -kStartSide : kStartSide;
        aroundPos = {side, kStartSide};
        PlaceAt(player->transform().position() + aroundPos);
    }
    double next = rt::Time::timeAsDouble();
    while (true) {
        // Deadlines are added up from the start, not from the moment of waking, so a late frame
        // does not shift the steps after it.
        next += static_cast<double>(kMoveStep);
        co_await GameTimeReaches(next);
        refs.Find(scene());
        const rt::GameObject* p = refs.player.get();
        if (!p) continue;
        const rt::Vec2 target = p->transform().position() + aroundPos;
        const rt::Vec2 d = target - transform().position();
        const float dist = d.length();
        // The force is d x 4.5 x dist, so its size grows with the square: 2 units away gives 4.5 x
        // 2 x 2 = 18, 10 units away 450. Within 1 unit nothing is added.
        if (dist > kJumpDistance) PlaceAt(target);
        else if (dist > kRestDistance && rig) rig->addForce(d * (kPull * dist * dist / dist));
    }
}

rt::Routine ManaOrbCharSkill::WanderRoutine() {
    autoOn = true;
    while (true) {
        co_await rt::WaitForSeconds(kWanderEvery);
        // Drawn around a point 0.6 above the player's position, since y runs from -1.4 to 2.6;
        // MoveRoutine picks it up at its next step.
        aroundPos = {rt::Random::range(-1.6f, 1.6f), rt::Random::range(-1.4f, 2.6f)};
    }
}

rt::Routine ManaOrbCharSkill::AttackRoutine() {
    double next = rt::Time::timeAsDouble();
    while (true) {
        next += static_cast<double>(kAttackEvery);
        co_await GameTimeReaches(next);
        Fire();
    }
}

void ManaOrbCharSkill::Fire() {
    // Monsters gone from the scene leave the list.
    std::erase_if(aroundMonList, [](const rt::Ref<rt::GameObject>& r) { return !r.get(); });
    const rt::Vec2 here = transform().position();
    const rt::GameObject* best = nullptr;
    float bestDist = 9999.0f;
    for (const rt::Ref<rt::GameObject>& r : aroundMonList) {
        const rt::GameObject* m = r.get();
        const MonsterInfo* info = m ? m->getComponentInParent<MonsterInfo>() : nullptr;
        // Listing a monster does not check that it lives, so life and activity are tested at each
        // shot.
        if (!info || !info->isAlive || !m->activeInHierarchy()) continue;
        const float d = (m->transform().position() - here).length();
        if (d < bestDist) {
            bestDist = d;
            best = m;
        }
    }
    if (!best) return;
    const rt::GameObject* hitBox = best->find(MonsterInfo::kHitBoxName);
    const rt::Vec2 aim = (hitBox ? hitBox : best)->transform().position();
    const rt::Vec2 d = aim - here;
    const rt::Vec2 u = d.length() > 1e-5f ? d.normalized() : rt::Vec2{1.0f, 0.0f};
    for (std::size_t k = 0; k < missileObjs.size(); ++k) {
        rt::GameObject* m = missileObjs[k].get();
        ManaOrbMissile* script = missileScripts[k].get();
        // A missile is busy for up to 0.8 s of flight plus 0.7 s of end effect, 1.5 s against a
        // shot every 0.8 s, so normally about two are out at once.
        if (!m || !script || m->activeSelf()) continue;
        refs.Find(scene());
        const rt::BigInt dam = refs.Damage(kFactor, ProcBonus::SoulNoEquipment);
        if (auto* body = m->getComponent<rt::Rigidbody2D>()) body->setPosition(here);
        m->transform().setPosition(here);
        m->setActive(true);
        script->SetAttack(dam, u);
        return;
    }
    // Every missile is in flight: this shot is skipped.
}

void ManaOrbCharSkill::onTriggerEnter2D(rt::Collider2D& col) {
    if (!col.compareTag(MonsterInfo::kHitBoxTag)) return;
    rt::GameObject* monster = col.gameObject().parent();
    if (!monster) return;
    const bool listed = std::any_of(aroundMonList.begin(), aroundMonList.end(),
                                    [monster](const rt::Ref<rt::GameObject>& r) { return r.get() == monster; });
    // Listing goes by the parent object, so repeated contacts of one monster add a single entry,
    // and the exit below removes it by the same parent.
    if (!listed) aroundMonList.emplace_back(monster);
}

void ManaOrbCharSkill::onTriggerExit2D(rt::Collider2D& col) {
    if (!col.compareTag(MonsterInfo::kHitBoxTag)) return;
    const rt::GameObject* monster = col.gameObject().parent();
    std::erase_if(aroundMonList, [monster](const rt::Ref<rt::GameObject>& r) { return r.get() == monster; });
}

}  // namespace game
