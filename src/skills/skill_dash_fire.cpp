/*
 * Dashes with five growing pushes while a second routine lays fire spots along the path, each
 * given a share of the stored damage. SetAttack also starts the invulnerable window as a routine
 * of its own beside AttackRoutine. The flag setFireDotSpot links the parts: AttackRoutine raises
 * it to start the laying and lowers it after the dash.
 */
#include "skills/skill_dash_fire.h"

#include "effects/effect_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

namespace {
constexpr std::size_t kSpotReserve = 8;
}  // namespace

void SkillDashFire::SetAttack(const rt::BigInt& dam) {
    // Emptied before the base call starts the timeline that fills it again; the capacity stays, so
    // later casts of up to 8 spots do not allocate.
    droppedSpots.clear();
    droppedSpots.reserve(kSpotReserve);
    SkillDashAttack::SetAttack(dam);
    startRoutine("DivineTime", DivineTime());
}

rt::Routine SkillDashFire::DivineTime() {
    strike::Invulnerable(true);
    co_await rt::WaitForSeconds(0.45f);
    strike::Invulnerable(false);
}

rt::Routine SkillDashFire::AttackRoutine() {
    // The window is not opened here because DivineTime, started with the cast, already holds it
    // for 0.45 s.
    co_await StartDash(false, false);
    strike::SetBox(myCol.get(), true);
    ShakeCamera(1);
    if (!setFireDotSpot) {
        setFireDotSpot = true;
        startRoutine("SetFireDotSpotRoutine", SetFireDotSpotRoutine());
    }
    for (int i = 0; i < 5; ++i) {
        // The pushes grow as 115, 156, 197, 238 and 279.
        strike::Lunge(115.0f + 41.0f * static_cast<float>(i));
        co_await clock_.Wait(0.06);
    }
    Detach();
    setFireDotSpot = false;
    stopRoutine("SetFireDotSpotRoutine");
    co_await clock_.Wait(0.5);
    for (int i = 0; i < 4; ++i) {
        attackedColList.clear();
        co_await clock_.Wait(1.0);
    }
    End();
}

void SkillDashFire::DropSpot(rt::Vec2 at) {
    droppedSpots.push_back(at);
    if (EffectManager* fx = effectManager.get())
        fx->CreateSubFireDotSpot(at.x, at.y, 0.0f, ScaleDamage(damage, kTickShare), &gameObject());
}

rt::Routine SkillDashFire::SetFireDotSpotRoutine() {
    rt::Vec2 last = transform().position();
    DropSpot(last);
    for (;;) {
        co_await rt::WaitForFixedUpdate{};
        // Tested after the wait, so no spot is dropped once the flag was lowered during it.
        if (!setFireDotSpot) break;
        const rt::Vec2 now = transform().position();
        const rt::Vec2 d = now - last;
        const float len = d.length();
        if (len > kSpotSpacing) {
            // Moves one spacing toward the copy rather than onto it, so the remainder counts
            // toward the next spot: with the copy 1.5 spacings away, the spot falls at 1 and 0.5
            // is left over. At most one spot is laid per physics step.
            last = last + d * (kSpotSpacing / len);
            DropSpot(last);
        }
    }
}

// A copy switched off in mid-dash would otherwise keep the flag raised, and its next cast would
// lay no spots.
void SkillDashFire::onDisable() { setFireDotSpot = false; }

void SkillDashFire::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag) || AlreadyStruck(other)) return;
    // The push follows the line between the player and the hit box, not the direction of the dash.
    if (MonsterInfo* monster = MonsterOf(other))
        Strike(*monster, other, FromPlayerTo(other) * -kPush, false, PlayerDamageElement::Fire, false);
}

}  // namespace game
