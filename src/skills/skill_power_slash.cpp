/*
 * Strikes each monster hit box once and then keeps shoving it while it stays inside the pulsing
 * box. SetAttack resets the copy and starts AttackRoutine, which switches the box off and on to
 * bring about new contacts. onTriggerEnter2D tells the first contact from the later ones by the
 * struck list, so that list is emptied per cast and must not be emptied between pulses.
 */
#include "skills/skill_power_slash.h"

#include "monsters/monster_info.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"

namespace game {

void SkillPowerSlash::awake() {
    SkillBase::awake();
    myCol = getComponent<rt::Collider2D>();
    ps = rt::findComponent<rt::ParticleSystem2D>(gameObject(), "Effect");
    sound = getComponent<rt::AudioSource>();
    sn = 28;
}

void SkillPowerSlash::SetAttack(const rt::BigInt& dam) {
    strike::AimWeapon();
    StoreDamage(dam, ElementBonus::Soul);
    SetReversedRotation();
    PlaceAlongDirection(kOffset);
    strike::Stop(ps.get());
    strike::SetBox(myCol.get(), false);
    attackedColList.clear();
    StartAttackRoutine();
}

rt::Routine SkillPowerSlash::AttackRoutine() {
    clock_.Start();
    const int s = strike::ToggleHalfStep();
    PlayPlayerState(s != 0 ? "Attack2" : "Attack");
    strike::SkillDelay(0.43f);
    strike::Invulnerable(true);
    strike::Lunge(80.0f);
    co_await clock_.Wait(0.033);
    strike::Play(ps.get());
    strike::Play(sound.get());
    co_await clock_.Wait(0.1);
    ShakeCamera(1);
    strike::SetBox(myCol.get(), true);
    co_await clock_.Wait(0.03);
    for (int p = 1; p <= kPulses; ++p) {
        // Off and on again: a hit box still inside touches it anew at the next physics step.
        strike::SetBox(myCol.get(), false);
        // The third pass runs at 0.133 + 3 * 0.03 = 0.223 s, so the player can be hurt again while
        // the last two pulses are still running.
        if (p == 3) strike::Invulnerable(false);
        // The opening before the loop is the first pulse and passes 1 to 4 reopen the box; pass 5
        // only closes it.
        if (p < kPulses) {
            strike::SetBox(myCol.get(), true);
            co_await clock_.Wait(0.03);
        }
    }
    co_await clock_.Wait(0.9);
    End();
}

void SkillPowerSlash::onTriggerEnter2D(rt::Collider2D& other) {
    if (!other.compareTag(MonsterInfo::kHitBoxTag)) return;
    // This must come before StrikableMonster, as a repeat contact is handled here and returns.
    // Both pushes run along the cast's direcVec, wherever in the box the monster stands.
    if (AlreadyStruck(other)) {
        MonsterInfo* monster = MonsterOf(other);
        if (monster && monster->IsAlive())
            monster->TakenDamage(rt::BigInt(-1), direcVec * kPulsePush, true, false, nullptr,
                                 PlayerDamageElement::Normal);
        return;
    }
    if (MonsterInfo* monster = StrikableMonster(other))
        Strike(*monster, other, direcVec * kPush, false, PlayerDamageElement::Normal, true);
}

}  // namespace game
