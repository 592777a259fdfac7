/*
 * Drives one homing shot from launch to switch-off. SetManaVestige picks the target, resets the
 * flags and kicks the object; HomingRoutine then steers it by forces at fixed times. A timeout, a
 * wall and a live monster all lead to StartEnd, which lets the end run once, and EndRoutine shows
 * the effect and switches the object off. onDisable puts flags and colliders back, so that the
 * next SetManaVestige starts from a known state.
 */
#include "skills/mana_vestige_char_skill.h"

#include <cmath>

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
#include "player/player_radar.h"
#include "skills/skill_file_helpers.h"

namespace game {

namespace {

using skill_files::Show;

}  // namespace

void ManaVestigeCharSkill::awake() {
    thisRig = getComponent<rt::Rigidbody2D>();
    myCol = getComponent<rt::Collider2D>();
    if (rt::GameObject* wall = gameObject().find(kWallCheckChild)) wallChkCol = wall->getComponent<rt::Collider2D>();
    attackEffObj = rt::Ref<rt::GameObject>(gameObject().find(kAttackEffectChild));
    beAttackedEffObj = rt::Ref<rt::GameObject>(gameObject().find(kBeAttackedEffectChild));
    SetColliders(false);
}

void ManaVestigeCharSkill::SetColliders(bool on) {
    if (myCol) myCol->setEnabled(on);
    if (wallChkCol) wallChkCol->setEnabled(on);
}

void ManaVestigeCharSkill::SetManaVestige() {
    refs.Find(scene());
    const rt::GameObject* player = refs.player.get();
    if (!playerRadar && player) playerRadar = rt::Ref<rt::GameObject>(player->find("MonsterRadar"));
    const auto* radar = playerRadar ? playerRadar->getComponent<PlayerRadar>() : nullptr;
    rt::GameObject* nearest = radar ? radar->GetMonsterInRadar(0) : nullptr;
    if (!player || !nearest) {
        targetTf.reset();
        gameObject().setActive(false);
        return;
    }
    SetColliders(false);
    properEnd = false;
    ended = false;
    rt::GameObject* hitBox = nearest->find(MonsterInfo::kHitBoxName);
    targetTf = rt::Ref<rt::GameObject>(hitBox ? hitBox : nearest);

    const rt::Vec2 from = player->transform().position();
    const rt::Vec2 to = targetTf->transform().position() - from;
    const rt::Vec2 u = to.length() > 1e-5f ? to.normalized() : rt::Vec2{1.0f, 0.0f};
    const rt::Vec2 start = from - u * kStartBehind;
    if (thisRig) {
        thisRig->setVelocity({});
        thisRig->setPosition(start);
    }
    transform().setPosition(start);
    // The kick's slant: each part drawn between 0.1 and the direction's part, the depth the
    // start's own.
    const float a = rt::Random::range(0.1f, u.x);
    const float b = rt::Random::range(0.1f, u.y);
    const float z0 = transform().z();
    // The depth counts in the length: with z0 = 0 a draw of 0.3 and 0.4 gives (0.6, 0.8), while a
    // depth other than 0 shortens the vector and weakens the kick.
    const float len = std::sqrt(a * a + b * b + z0 * z0);
    const float power = rt::Random::range(kKickMin, kKickMax);
    direcVec = len > 1e-6f ? rt::Vec2{a / len, b / len} : rt::Vec2{};
    if (thisRig) thisRig->addForce(direcVec * -power);
    Show(attackEffObj, true);
    Show(beAttackedEffObj, false);
    moveOn = true;
    stopRoutine("EndRoutine");
    stopRoutine("HomingRoutine");
    startRoutine("HomingRoutine", HomingRoutine());
}

rt::Routine ManaVestigeCharSkill::HomingRoutine() {
    const double from = rt::Time::timeAsDouble();
    rt::Vec2 force{};
    for (int step = 1; step <= kEndStep; ++step) {
        // Step 1 waits until 0.1 s, step 5 until 0.1 + 0.05 x 4 = 0.3 s, step 82 until 0.1 + 0.05
        // x 81 = 4.15 s. All count from the start, so late frames do not add up.
        co_await GameTimeReaches(from + static_cast<double>(kFirstStep) + static_cast<double>(kStep) * (step - 1));
        if (step == kEndStep) break;
        if (step == kCollidersOnStep) SetColliders(true);
        if (const rt::GameObject* t = targetTf.get()) {
            const rt::Vec2 d = t->transform().position() - transform().position();
            // So near the target the direction could flip from step to step. Once it is let go, or
            // when the target object is gone, force keeps its last value, which is zero if no step
            // had set it.
            if (d.length() < kLetGoDistance) targetTf.reset();
            else force = d.normalized() * kHomingForce;
        }
        if (thisRig) {
            // Four dampings leave 0.77^4, about 35 percent, of the launch speed, so the homing
            // force soon outweighs the kick.
            thisRig->setVelocity(thisRig->velocity() * kDamping);
            thisRig->addForce(force);
        }
    }
    StartEnd();
}

void ManaVestigeCharSkill::StartEnd() {
    // Several contacts, or a contact and the timeout, can ask for the end; the first one wins, and
    // onDisable clears the flag for the next use.
    if (ended) return;
    ended = true;
    SetColliders(false);
    moveOn = false;
    stopRoutine("HomingRoutine");
    if (thisRig) thisRig->setVelocity({});
    Show(attackEffObj, false);
    // Hidden and then shown, so that an effect object already active starts over.
    Show(beAttackedEffObj, false);
    Show(beAttackedEffObj, true);
    startRoutine("EndRoutine", EndRoutine());
}

rt::Routine ManaVestigeCharSkill::EndRoutine() {
    co_await rt::WaitForSeconds(kEndShow);
    if (autoDestroy) {
        scene().destroy(&gameObject());
        co_return;
    }
    Show(attackEffObj, true);
    Show(beAttackedEffObj, false);
    // Set before switching off, so that onDisable can tell a finished run from one cut short and
    // skips the cleanup already done here.
    properEnd = true;
    gameObject().setActive(false);
}

void ManaVestigeCharSkill::onDisable() {
    if (!properEnd) {
        stopRoutine("HomingRoutine");
        stopRoutine("EndRoutine");
        Show(attackEffObj, true);
        Show(beAttackedEffObj, false);
        targetTf.reset();
    }
    SetColliders(false);
    moveOn = false;
    ended = false;
    properEnd = false;
}

void ManaVestigeCharSkill::onTriggerEnter2D(rt::Collider2D& col) {
    if (ended) return;
    if (col.compareTag(kWallTag)) {
        StartEnd();
        return;
    }
    MonsterInfo* monster = MonsterOfHitBox(col);
    if (!monster || !monster->isAlive) return;  // a dead monster's box is flown through
    refs.Find(scene());
    // Worked out at the contact, so it uses the player's power of that moment, not of the launch.
    monster->TakenDamage(refs.Damage(kFactor, ProcBonus::None), {}, false, false, nullptr, PlayerDamageElement::None);
    StartEnd();
}

}  // namespace game
