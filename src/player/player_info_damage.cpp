// PlayerInfo: damage intake, freezing, invulnerability, the red counter, the counter buff, the
// little angel's shield, seals and the fire armour.
#include <algorithm>
#include <cmath>

#include "demonrealm/demon_boss_damage_floor.h"
#include "effects/auto_use_potion.h"
#include "effects/damage_expression.h"
#include "effects/effect_manager.h"
#include "effects/hyper_armor_helper.h"
#include "effects/level_up_attack.h"
#include "items/equipment_manager.h"
#include "monsters/monster_manager.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/random.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/slider.h"
#include "player/char_controller.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "player/player_body_math.h"
#include "player/player_death.h"
#include "player/player_info.h"
#include "player/player_info_helpers.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "screens/inventory_ui.h"
#include "settings/audio/sound_effect_manager.h"
#include "skills/char_skill_manager.h"
#include "skills/fire_armor_skill.h"
#include "skills/mana_wave_char_skill.h"
#include "skills/red_counter_attack_skill.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_saved_state.h"
#include "tutorial/tutorial_ui_helpers.h"

namespace game {

namespace {

using body_math::IsZero;

using CS = CharSkillManager::CharSkill;

// Body damping outside and during a freeze.
constexpr float kNormalDamping = 32.0f;
// Half the normal damping, so a push that lands during a freeze carries the body farther before it
// slows down.
constexpr float kFrozenDamping = 16.0f;
constexpr float kNumberHeight = 1.3f;

// Hidden if shown, then shown: the object's effects play again.
void Restart(rt::GameObject* obj) {
    if (!obj) return;
    if (obj->activeSelf()) obj->setActive(false);
    obj->setActive(true);
}

using player_info_files::ShowSlider;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The hit

rt::Vec2 PlayerInfo::EffectPosition(rt::Vec2 direc) const {
    // With no direction the effect lands at a random spot close to the centre. With one, it sits
    // one unit from the centre against the push, on the side the hit came from: a player at (5, 2)
    // pushed along (3, 0) gets it at (4, 2).
    const rt::Vec2 pos = transform().position();
    if (IsZero(direc)) {
        const float x = rt::Random::range(-0.3f, 0.3f);
        const float y = rt::Random::range(-0.3f, 0.5f);
        return pos + rt::Vec2{x, y};
    }
    return pos - direc.normalized();
}

// Two independent sources: the divineOn flag kept by SetDivine and DivineCheckRoutine, and the
// short time window that TryBlockDamageWithRedCounter opens. The window has ended once the clock
// reaches its end time.
bool PlayerInfo::IsEnemyHitImmune() const { return divineOn || rt::Time::time() < redCounterInvincibleUntil; }

// The steps are gates in a fixed order, and a hit stopped by one does not touch those after it: an
// immune hit neither uses up a shield block nor rolls for evasion. A dam of zero or less asks for
// a push alone, oneHpHitDamage marks a hit that leaves 1 health, and a zero direc means no push.
// fTime is the freeze in seconds, isStrong skips the health cap, and demonDamageFloor may be null.
void PlayerInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool powerPush, float fTime, bool isStrong,
                             DemonBossDamageFloor* demonDamageFloor) {
    CharController* cc = charController.get();
    EffectManager* fx = effectManager.get();
    SoundEffectManager* snd = soundEffectManager.get();

    // 1. A dead player takes nothing.
    if (isDead) return;

    // 2. Immune: a skill or a dash, or the red-counter window.
    if (IsEnemyHitImmune()) {
        const rt::Vec2 at = EffectPosition(direc);
        if (fx) fx->UsePlayerArmorHitEffect(at.x, at.y, transform().z());
        if (snd) snd->UsePlayerArmorHitSound();
        // An immune hit counts as a successful counter, just as an evaded one does in step 5.
        TryTriggerCounterBuff();
        return;
    }

    // 3. During the hit flash or the revival blink only a power push lands.
    if (damagIng) {
        if (powerPush && !IsZero(direc) && cc) cc->PushPlayer(direc, true);
        return;
    }

    // 4. The little angel's shield.
    if (petDivineOn && petDivineTime >= 1) {
        // One shield blocks at most 199 hits; from the 200th on they fall through to the evasion
        // roll although the shield is still up. The parity of the count alternates the two effect
        // objects: block 1 plays effect 1, block 2 plays effect 0. PetDivineTimer starts with
        // effect 0 showing, so the first block switches to the other one.
        petDivineCnt += 1;
        if (petDivineCnt <= 199) {
            Restart(petDivineOnEffect[static_cast<std::size_t>(petDivineCnt % 2)].get());
            return;
        }
    } else if (!petDivineOn) {
        const PetManager* pets = petManager.get();
        DurationSystem* d = durationSystem.get();
        if (pets && d && pets->IsNowSameNowSetPetNum(PetManager::PetType::LittleAngel) &&
            d->GetValueDuration(DurationSystem::CheckType::PetShield) == 0) {
            // The hit that raises the shield is absorbed too. A previous timer may still be in its
            // last half second, with petDivineOn already false; left running, it would hide the
            // new shield when it ends. The PetShield duration set below keeps the next shield back
            // until it reads 0 again.
            stopRoutine("PetDivineTimer");
            startRoutine("PetDivineTimer", PetDivineTimer());
            d->SetValueAndCheckDuration(DurationSystem::CheckType::PetShield);
            return;
        }
    }

    // 5. Evasion.
    if (rt::Random::value() < evation) {
        // evation is a fraction, so 0.25 dodges about one hit in four. Pushes without damage pass
        // through this roll as well.
        TryTriggerCounterBuff();
        return;
    }

    // 6. The red counter.
    const bool oneHpHit = dam == rt::BigInt(oneHpHitDamage);
    // Pushes without damage and one-health hits cannot be countered. The check comes before the
    // signals of step 8, so a countered hit plays no hit sound, raises no tutorial event and does
    // not set tookDamageThisStage.
    if (dam.sign() > 0 && !oneHpHit && TryBlockDamageWithRedCounter(dam, direc, powerPush)) return;

    // 7. A push without damage.
    if (dam.sign() <= 0) {
        if (!IsZero(direc) && cc) cc->PushPlayer(direc, powerPush);
        return;
    }

    // 8. Signals, from the raw damage.
    if (snd) snd->UsePlayerHitSound();
    tookDamageThisStage = true;
    if (!TutorialSavedState::ShouldSuppress(TutorialStepId::A4_Potion)) TutorialManager::Raise(TutorialEvent::PlayerTookDamage);
    const rt::BigInt maxHp(maxHP);
    // An estimate from the raw damage, before defence, spread and cap, and used for the signals
    // alone; the health really lost can be much smaller. It is held at 0 because big hits would
    // take it negative.
    rt::BigInt left = rt::BigInt(curHP) - dam;
    if (left.sign() < 0) left = rt::BigInt();
    const int towerLord = MonsterManager::GetActiveTowerLordIndex();
    const int otherBoss = MonsterManager::GetActiveOtherBossNameNum();
    // Both sides are multiplied instead of divided, which keeps the test exact in whole numbers:
    // with 1,000 maximum health the bosses speak at an estimate of 299 or less, not at 300.
    if (maxHP >= 1 && (towerLord >= 0 || otherBoss >= 0) && left * rt::BigInt(10) < maxHp * rt::BigInt(3)) {
        if (towerLord >= 0) NpcChatterSignals::TowerLordPlayerHpLow(towerLord, MonsterManager::GetActiveTowerLordInstanceId());
        if (otherBoss >= 0) NpcChatterSignals::OtherBossPlayerHpLow(otherBoss, MonsterManager::GetActiveOtherBossInstanceId());
    }
    if (fTime > 0.0f && !TutorialSavedState::ShouldSuppress(TutorialStepId::C7_Frozen))
        TutorialManager::Raise(TutorialEvent::PlayerFrozen);
    // Half health counts as low here: an estimate of 500 out of 1,000 raises the event, 501 does
    // not.
    if (maxHP >= 1 && !TutorialSavedState::ShouldSuppress(TutorialStepId::C9_HpPotion) &&
        !TutorialUIHelpers::IsAnyGameMenuOpen() && left * rt::BigInt(2) <= maxHp)
        TutorialManager::Raise(TutorialEvent::HpLow);

    // 9. The damage taken.
    rt::BigInt final;
    if (oneHpHit) {
        // From 500 health this takes 499 and leaves 1. At 1 health it takes that last point, so
        // the hit is lethal. Defence, reduction, spread, cap and floor are all skipped.
        final = curHP >= 2 ? rt::BigInt(curHP - 1) : rt::BigInt(curHP);
    } else {
        final = dam;
        if (amountDefence.sign() > 0) {
            const double d = dam.toDouble();
            // k grows with the hit, so the same defence takes a smaller share off bigger hits.
            // With defence 180, a hit of 10,000 has k = 180 and is halved to 5,000, while a hit of
            // 1,000,000 has k = 675 and still deals about 789,000.
            const double k = 0.0005 * d + 175.0;
            final = rt::BigInt::fromDouble(d * k / (k + amountDefence.toDouble()));
        }
        // The reduction is a fraction and stops at 95 percent: 0.3 leaves 70 percent of the
        // damage, and 0.95 or more leaves 5 percent.
        const float r = amountDecreaseDamagePer;
        const float factor = r < 0.95f ? 1.0f - r : 0.05f;
        final = rt::BigInt::fromDouble(final.toDouble() * static_cast<double>(factor));
        // The spread factor in [0.96, 1.0001], taken in double precision so that its ends are
        // exact (a 2,000 hit on 1,000 health takes 461 to 475 after the cap).
        const double spread = 0.96 + 0.0401 * static_cast<double>(rt::Random::value());
        final = rt::BigInt::fromDouble(final.toDouble() * spread);
        // The reductions can shrink a small hit to nothing; a hit that got this far still costs 1.
        if (final < rt::BigInt(1)) final = rt::BigInt(1);
        if (!isStrong && maxHP >= 1) {
            // For 1,000 maximum health the cap is 300. Hits above 300 and up to 1,000 deal 300;
            // from there to 5,000 the excess over 1,000 counts at 17.5 percent, so 3,000 deals 300
            // + 350 = 650. At 5,000 the result is 300 + 700, exactly the full health, and beyond
            // that the hit is left as it is.
            const rt::BigInt cap = maxHp * rt::BigInt(30) / rt::BigInt(100);
            if (cap < final && final <= maxHp) final = cap;
            else if (maxHp < final && final <= maxHp * rt::BigInt(5))
                final = cap + (final - maxHp) * rt::BigInt(175) / rt::BigInt(1000);
            // With a maximum health of 3 or less the cap itself rounds down to 0, so the minimum
            // has to be applied again.
            if (final < rt::BigInt(1)) final = rt::BigInt(1);
        }
        // Applied after the cap so that the floor can lift the damage above it. Consume is reached
        // just by hits that passed the earlier gates and are not one-health hits.
        if (demonDamageFloor) final = std::max(final, demonDamageFloor->Consume(maxHP));
    }

    // 10. The number.
    if (DamageExpression* numbers = dExpress.get())
        numbers->SettingNumbers(transform().position() + rt::Vec2{0.0f, kNumberHeight}, transform().z(), final,
                                DamageExpression::ExpressStyle::beAttacked, rt::BigInt(),
                                DamageExpression::DamageSource::Normal,
                                nullptr);

    // 11. Health.
    if (final < rt::BigInt(curHP)) curHP -= final.toInt64();
    else curHP = 0;

    // 12. The hit effect.
    const rt::Vec2 at = EffectPosition(direc);
    if (fx) fx->UsePlayerHitEffect(at.x, at.y, transform().z());

    // 13. Still alive.
    if (curHP > 0) {
        // This path can switch the effect on but not off; SetHpLessPerDamageUpEffect does both.
        // The flag saves activating the object again on further hits.
        if (!hpLessPerDamageUpEffectOn) {
            const float share = LowHealthShare(charSkillManager ? charSkillManager->GetCharSkillLv(CS::HpLessPerDamageUp) : 0);
            // The threshold is rounded up: at skill level 2 with 1,005 maximum health, 30 percent
            // is 301.5 and the effect starts at 302 health.
            if (share > 0.0f && curHP <= static_cast<std::int64_t>(std::ceil(static_cast<float>(maxHP) * share))) {
                hpLessPerDamageUpEffectOn = true;
                if (rt::GameObject* e = hpLessPerDamageUpEffectObj.get()) e->setActive(true);
            }
        }
        if (charSkillManager && charSkillManager->GetCharSkillLv(CS::BeAttackedDamageUp) >= 1) {
            // Restarted, so the five seconds run from the latest hit and an older timer cannot
            // clear the flag early.
            stopRoutine("BeAttackedDamageUpRoutine");
            startRoutine("BeAttackedDamageUpRoutine", BeAttackedDamageUpRoutine());
        }
        NudgeHpBarsAfterDamage();
        HitReaction(fTime);

        // Read after HitReaction, which may have started a freeze with this very hit. A frozen
        // player is pushed with the power flag set, whatever powerPush says.
        const bool frozen = cc && cc->GetFrozenIng();
        // About one hit in five. The wave takes the place of an ordinary push: in this branch the
        // player is moved just for a power push or while frozen.
        if (charSkillManager && charSkillManager->GetCharSkillLv(CS::ManaWave) >= 1 && rt::Random::range(0, 100) <= 19) {
            // The wave objects are used in turn, so a new wave takes the next slot and wraps round
            // after manaWaveMaxNum instead of restarting the one used last.
            const std::size_t slot = static_cast<std::size_t>(manaWaveCnt);
            Restart(manaWaveObj[slot].get());
            if (ManaWaveCharSkill* wave = manaWaveCharSkill[slot].get()) wave->SetManaWave();
            manaWaveCnt = (manaWaveCnt + 1) % manaWaveMaxNum;
            if ((powerPush || frozen) && !IsZero(direc) && cc) cc->PushPlayer(direc, true);
        } else if (!IsZero(direc) && cc) {
            cc->PushPlayer(direc, frozen ? true : powerPush);
        }

        const AutoUsePotion* autoPotion = autoUsePotion.get();
        InventoryUI* inv = inventoryUI.get();
        // The -1 for a missing autoUsePotion fails the test below, so no potion is used.
        const std::int64_t targetHp = autoPotion ? autoPotion->GetTargetHp() : -1;
        if (inv && targetHp >= 1) {
            // Several potions may go on one hit, until health is above the target or
            // ForceUsePotionType reports failure.
            while (curHP <= targetHp) {
                if (!inv->ForceUsePotionType(0)) break;
                // Health cannot rise past a target equal to maxHP, so without this stop the loop
                // would go on using potions at full health.
                if (curHP == maxHP) break;
            }
        }
        return;
    }

    // 14. Zero health.
    curHP = 0;
    // The ways to survive are tried in order: skill, equipment, chance. The skill goes first,
    // which leaves the equipment's revival for a later lethal hit. The used flag is tested besides
    // the first one, so setting resurrectionCharSkill again gives no second revival while
    // usedCharResurrection stands.
    if (resurrectionCharSkill && !usedCharResurrection) {
        isDead = true;
        resurrectionCharSkill = false;
        usedCharResurrection = true;
        ReviveAfterLethalHit();
        return;
    }
    if (resurrectionEquipment && !usedEquipmentResurrection) {
        isDead = true;
        resurrectionEquipment = false;
        usedEquipmentResurrection = true;
        ReviveAfterLethalHit();
        return;
    }
    const float roll = rt::Random::range(0.0f, 100.0f);
    // The title bonus is a fraction and secondChanceLv adds two points per level: a bonus of 0.05
    // with level 3 gives 5 + 6 = 11 percent. Success leaves 1 health, and the hit reaction plays
    // as for an ordinary hit, but without a push.
    if (roll < TitleManager::Bonus(TitleBonusType::ReviveOnDeath) * 100.0f + 2.0f * static_cast<float>(secondChanceLv)) {
        curHP = 1;
        NudgeHpBarsAfterDamage();
        HitReaction(fTime);
        return;
    }
    Die();
}

// Both callers have already set isDead and used up their revival. The blast starts its attack just
// when its object was hidden, so one still playing is not triggered a second time.
void PlayerInfo::ReviveAfterLethalHit() {
    Resurrection(true);
    if (rt::GameObject* blast = resurrectionEff.get(); blast && !blast->activeSelf()) {
        blast->setActive(true);
        if (LevelUpAttack* wave = blast->getComponent<LevelUpAttack>()) wave->SetAttack();
    }
}

void PlayerInfo::Die() {
    // Keeps the title count, the sound and the death panel to one run per death.
    if (isDead) return;
    isDead = true;
    if (TitleManager* titles = TitleManager::Instance()) titles->OnPlayerDeath();
    stopRoutine("HpLerp");
    stopRoutine("HpOrangeLerp");
    stopRoutine("MpLerp");
    // The counters have to go back to 0 with the routines: NudgeHpBarsAfterDamage takes a non-zero
    // count for a running lerp and would adjust a stopped one instead of starting it anew.
    hpLerpCnt = hpOrangeLerpCnt = mpLerpCnt = 0;
    nowHpLerp = pastHpLerp = 0.0f;
    ShowSlider(sliderHealthRed.get(), 0.0f);
    RefreshHpMpText();
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UsePlayerDeathSound();
    if (PlayerDeath* death = playerDeath.get()) death->SetDeathPanelOn(true);
}

void PlayerInfo::StartHpOrangeLerp() {
    stopRoutine("HpOrangeLerp");
    startRoutine("HpOrangeLerp", HpOrangeLerp());
}

// A non-zero count means the lerp is running. It is then set back some steps and given the new
// ratio as its target, so quick hits do not restart the bar; otherwise a fresh lerp is started.
void PlayerInfo::NudgeHpBarsAfterDamage() {
    if (hpLerpCnt != 0) {
        // The limit of 6 leaves at least 1 after the subtraction, since 0 would read as no lerp
        // running. The orange bar's 11 and 10 work the same way.
        if (hpLerpCnt >= 6) hpLerpCnt -= 5;
        RefreshHpMpText();
        nowHpLerp = HpRatio();
    } else {
        StartHpLerp();
    }
    if (hpOrangeLerpCnt != 0) {
        if (hpOrangeLerpCnt >= 11) hpOrangeLerpCnt -= 10;
        nowHpOrangeLerp = HpRatio();
    } else {
        StartHpOrangeLerp();
    }
}

void PlayerInfo::StopDamagedRoutine() {
    // Leaves damagIng alone when no flash is running, because the revival blink uses the same
    // flag.
    if (!isRoutineRunning("DamagedRoutine")) return;
    stopRoutine("DamagedRoutine");
    // The flash is cut short: its looks and its no-damage window end with it.
    damagIng = false;
    const CharController* cc = charController.get();
    SetModelMaterial(cc && cc->GetFrozenIng() && frozenUseMaterial ? FrozenMat : UrpMat);
}

// A hit ends in a freeze or a flash, not both. A freeze needs more than 0.01 seconds and equipment
// whose dontFrozen is below 1; without an equipment manager there is no such protection.
// FrozenRoutine does not set damagIng, so further hits can land on a frozen player.
void PlayerInfo::HitReaction(float fTime) {
    StopDamagedRoutine();
    const EquipmentManager* eq = equipmentManager.get();
    if (fTime > 0.01f && (!eq || eq->dontFrozen < 1)) {
        // The new freeze replaces the old one even when it is shorter: with 3 seconds left, a 1
        // second freeze ends after 1 second. FrozenRoutine takes its settings from these members,
        // so they are set before it starts.
        stopRoutine("FrozenRoutine");
        frozenTime = fTime;
        frozenUseMaterial = true;
        frozenUseEndEffect = true;
        startRoutine("FrozenRoutine", FrozenRoutine());
    } else {
        startRoutine("DamagedRoutine", DamagedRoutine());
    }
}

// ---------------------------------------------------------------------------------------------
// Looks, flash and freeze

void PlayerInfo::SetModelMaterial(const std::shared_ptr<rt::Material>& material) {
    for (rt::SpriteRenderer* r : sprs)
        if (r) r->setMaterial(material);
}

rt::Routine PlayerInfo::DamagedRoutine() {
    // For these 0.08 seconds TakenDamage lets nothing but power pushes through.
    damagIng = true;
    SetModelMaterial(HitMat);
    co_await rt::WaitForSeconds(0.08f);
    const CharController* cc = charController.get();
    // A freeze may be running when the flash ends, so its look is put back instead of the normal
    // one.
    SetModelMaterial(cc && cc->GetFrozenIng() && frozenUseMaterial ? FrozenMat : UrpMat);
    damagIng = false;
}

void PlayerInfo::ShowFrozenEndEffect() {
    // Plays the first idle effect of the pool; when all are busy, none is shown.
    for (auto& e : frozenEndEffect)
        if (rt::GameObject* obj = e.get(); obj && !obj->activeSelf()) {
            obj->setActive(true);
            return;
        }
}

// Undoes what FrozenRoutine did to the animator and the damping. The material and the controller's
// frozen flag are left to the two callers.
void PlayerInfo::EndFreezeLooks() {
    CharController* cc = charController.get();
    if (cc) {
        if (rt::Animator* anim = cc->m_Anim.get()) {
            anim->play("Idle");
            anim->setSpeed(1.0f);
        }
        if (rt::Rigidbody2D* rb = cc->m_rigidbody.get()) rb->setLinearDamping(kNormalDamping);
    }
}

rt::Routine PlayerInfo::FrozenRoutine() {
    CharController* cc = charController.get();
    if (frozenTime < 0.05f) {
        if (cc) cc->SetFrozenIng(false);
        co_return;
    }
    if (cc) {
        cc->SetFrozenIng(true);
        if (rt::Animator* anim = cc->m_Anim.get()) anim->setSpeed(0.0f);
        if (rt::Rigidbody2D* rb = cc->m_rigidbody.get()) rb->setLinearDamping(kFrozenDamping);
    }
    if (frozenUseMaterial) SetModelMaterial(FrozenMat);
    co_await rt::WaitForSeconds(frozenTime);
    SetModelMaterial(UrpMat);
    EndFreezeLooks();
    frozenTime = 0.0f;
    // Looked up again, because cc was read before the wait.
    if (CharController* c = charController.get()) c->SetFrozenIng(false);
    if (frozenUseEndEffect) ShowFrozenEndEffect();
}

// Unlike HitReaction, switching on does not ask the equipment about dontFrozen. Switching off
// works just with a time of exactly 0 and a freeze under way; useMaterial and useEndEffect are
// then ignored, and the end effect follows the choice stored when the freeze began.
void PlayerInfo::FrozenPlayer(bool on, float time, bool useMaterial, bool useEndEffect) {
    CharController* cc = charController.get();
    if (on) {
        stopRoutine("FrozenRoutine");
        frozenTime = time;
        frozenUseMaterial = useMaterial;
        frozenUseEndEffect = useEndEffect;
        startRoutine("FrozenRoutine", FrozenRoutine());
        return;
    }
    if (time != 0.0f || !cc || !cc->GetFrozenIng()) return;
    // Stopped first, or the routine would wake later and run its own ending a second time.
    stopRoutine("FrozenRoutine");
    frozenTime = 0.0f;
    EndFreezeLooks();
    cc->SetFrozenIng(false);
    SetModelMaterial(UrpMat);
    if (frozenUseEndEffect) ShowFrozenEndEffect();
}

// ---------------------------------------------------------------------------------------------
// Invulnerability, counters, shield

void PlayerInfo::SetDivine(bool on) {
    // A request to switch on is taken just during a skill or a dash; at other times divineOn keeps
    // its value. The overlay is set from the flag, not from the argument, so the two agree.
    if (on) {
        const CharController* cc = charController.get();
        if (cc && (cc->skillIng || cc->dashIng)) divineOn = true;
    } else {
        divineOn = false;
    }
    if (HyperArmorHelper* overlay = hyperArmorHelper.get()) overlay->SetHyperArmor(divineOn);
}

void PlayerInfo::SetHyperArmorHelper(HyperArmorHelper* overlay) { hyperArmorHelper = rt::Ref<HyperArmorHelper>(overlay); }

rt::Routine PlayerInfo::DivineCheckRoutine() {
    while (true) {
        co_await rt::WaitForSeconds(2.5f);
        const CharController* cc = charController.get();
        // A backstop for a flag left on after its skill or dash: it is dropped at the next check,
        // within about 2.5 seconds.
        if (divineOn && !(cc && (cc->skillIng || cc->dashIng))) {
            divineOn = false;
            if (HyperArmorHelper* overlay = hyperArmorHelper.get()) overlay->SetHyperArmor(false);
        }
    }
}

// True means the hit is absorbed and TakenDamage must stop. It succeeds about half the time when
// redCounterAttack is at least 1, and the wave receives the raw damage, before defence.
bool PlayerInfo::TryBlockDamageWithRedCounter(const rt::BigInt& dam, rt::Vec2 direc, bool /*powerPush*/) {
    EquipmentManager* eq = equipmentManager.get();
    if (!eq || eq->redCounterAttack < 1) return false;
    if (rt::Random::range(0, 100) > 49) return false;
    const std::size_t slot = static_cast<std::size_t>(redCounterAttackCnt);
    Restart(redCounterAttackObj[slot].get());
    if (RedCounterAttackSkill* wave = redCounterAttackSkill[slot].get()) wave->SetManaWave(dam, eq->GetEquipedArmorLevel());
    redCounterAttackCnt = (redCounterAttackCnt + 1) % redCounterAttackMaxNum;
    // Hits in the next 0.1 seconds are stopped by IsEnemyHitImmune without another roll, and those
    // set off the counter buff, which this block itself does not.
    redCounterInvincibleUntil = rt::Time::time() + 0.1f;
    const rt::Vec2 at = EffectPosition(direc);
    if (EffectManager* fx = effectManager.get()) fx->UsePlayerArmorHitEffect(at.x, at.y, transform().z());
    if (SoundEffectManager* snd = soundEffectManager.get()) snd->UsePlayerArmorHitSound();
    return true;
}

void PlayerInfo::TryTriggerCounterBuff() {
    const EquipmentManager* eq = equipmentManager.get();
    if (!eq || eq->counterBuff <= 0) return;
    if (DurationSystem* d = durationSystem.get()) d->SetValueAndCheckDuration(DurationSystem::CheckType::CounterBuff);
    if (rt::GameObject* fxObj = gameObject().find("CounterBuff"))
        if (rt::ParticleSystem2D* ps = fxObj->getComponent<rt::ParticleSystem2D>()) ps->play();
}

void PlayerInfo::TryConsumeCounterBuff() {
    DurationSystem* d = durationSystem.get();
    if (!d || d->GetValueDuration(DurationSystem::CheckType::CounterBuff) < 1) return;
    // Zeroed before SetAmountPower, so the power is worked out with the buff already gone.
    d->ForceZeroDuration(DurationSystem::CheckType::CounterBuff);
    SetAmountPower();
    if (rt::GameObject* fxObj = gameObject().find("CounterBuff"))
        if (rt::ParticleSystem2D* ps = fxObj->getComponent<rt::ParticleSystem2D>()) ps->stop();
}

bool PlayerInfo::IsCounterBuffActive() const { return CounterBuffSeconds() > 0; }

// The shield blocks for 0.1 + 1.0 + 0.6 + 0.4 = 2.1 seconds. Its particles stop 0.4 seconds before
// that, and the object is hidden 0.5 seconds after. TakenDamage blocks while petDivineTime is 1 or
// more, so the step from 2 to 1 does not weaken it.
rt::Routine PlayerInfo::PetDivineTimer() {
    petDivineOn = true;
    petDivineTime = 2;
    petDivineCnt = 0;
    if (rt::GameObject* shield = petDivineShield.get()) shield->setActive(true);
    if (rt::GameObject* e = petDivineOnEffect[0].get()) e->setActive(true);
    if (rt::GameObject* e = petDivineOnEffect[1].get()) e->setActive(false);
    co_await rt::WaitForSeconds(0.1f);
    co_await rt::WaitForSeconds(1.0f);
    petDivineTime = 1;
    co_await rt::WaitForSeconds(0.6f);
    if (rt::GameObject* shield = petDivineShield.get())
        if (rt::ParticleSystem2D* ps = shield->getComponent<rt::ParticleSystem2D>()) ps->stop();
    co_await rt::WaitForSeconds(0.4f);
    petDivineOn = false;
    petDivineTime = 0;
    // The protection is over here; this wait lets the last particles fade before the object is
    // hidden.
    co_await rt::WaitForSeconds(0.5f);
    if (rt::GameObject* shield = petDivineShield.get()) shield->setActive(false);
}

rt::Routine PlayerInfo::BeAttackedDamageUpRoutine() {
    beAttackedDamageUp = true;
    co_await rt::WaitForSeconds(5.0f);
    beAttackedDamageUp = false;
}

float PlayerInfo::LowHealthShare(int lv) const {
    // A share of the maximum health. Levels outside 1 to 3 give 0, which the callers take as not
    // having the skill.
    switch (lv) {
        case 1: return 0.1f;
        case 2: return 0.3f;
        case 3: return 0.5f;
        default: return 0.0f;
    }
}

// Sets the effect from the current health in both directions, so it also clears it after healing
// or a change of skill level or maximum health.
void PlayerInfo::SetHpLessPerDamageUpEffect() {
    const float share = LowHealthShare(charSkillManager ? charSkillManager->GetCharSkillLv(CS::HpLessPerDamageUp) : 0);
    const bool on = share > 0.0f && curHP <= static_cast<std::int64_t>(std::ceil(static_cast<float>(maxHP) * share));
    hpLessPerDamageUpEffectOn = on;
    if (rt::GameObject* e = hpLessPerDamageUpEffectObj.get()) e->setActive(on);
}

// ---------------------------------------------------------------------------------------------
// Seals, fire armour, small accessors

void PlayerInfo::ShowLock(const char* path, bool on) {
    // A missing group or an unknown path is passed over, so a button layout without that lock is
    // no error.
    rt::GameObject* group = nowPlatformRightBottomTf.get();
    if (rt::GameObject* lock = group ? group->find(path) : nullptr) lock->setActive(on);
}

void PlayerInfo::SetAttackBtSeal(bool on) { ShowLock("AttackBtReal/Lock", on); }

void PlayerInfo::SetSkillBtSeal(bool on) {
    ShowLock("Buttons/WeaponSkillBt0/Mask/Img/Lock", on);
    ShowLock("Buttons/WeaponSkillBt1/Mask/Img/Lock", on);
    ShowLock("Buttons/WeaponSkillBt2/Mask/Img/Lock", on);
}

void PlayerInfo::SetPotionBtSeal(bool on) {
    ShowLock("Buttons/UseItemBt0/Lock", on);
    ShowLock("Buttons/UseItemBt1/Lock", on);
}

// Type 1 seals skills, 2 potions, 3 both. Seals are counted because they can overlap: after types
// 1 and 3 the skill count is 2 and the potion count 1, and removing the 3 frees the potions while
// the skills stay locked. The locks are drawn on the first seal alone.
void PlayerInfo::SetSealStatus(int type) {
    if (type == 1 || type == 3) {
        if (sealSkillCnt == 0) SetSkillBtSeal(true);
        sealSkillCnt += 1;
    }
    if (type == 2 || type == 3) {
        if (sealPotionCnt == 0) SetPotionBtSeal(true);
        sealPotionCnt += 1;
    }
}

// Must match an earlier SetSealStatus of the same type, since the lock is hidden when the count
// comes down to exactly 0.
void PlayerInfo::UnsetSealStatus(int type) {
    if (type == 1 || type == 3) {
        sealSkillCnt -= 1;
        if (sealSkillCnt == 0) SetSkillBtSeal(false);
    }
    if (type == 2 || type == 3) {
        sealPotionCnt -= 1;
        if (sealPotionCnt == 0) SetPotionBtSeal(false);
    }
}

bool PlayerInfo::GetSealStatus(int type) const {
    switch (type) {
        case 0: return false;
        case 1: return sealSkillCnt > 0;
        case 2: return sealPotionCnt > 0;
        default: return true;
    }
}

// Drops all outstanding seals at once, however many there are, instead of waiting for their
// matching calls.
void PlayerInfo::ResetSealCnt() {
    if (sealSkillCnt == 0 && sealPotionCnt == 0) return;
    sealSkillCnt = 0;
    sealPotionCnt = 0;
    SetAttackBtSeal(false);
    SetSkillBtSeal(false);
    SetPotionBtSeal(false);
}

// Call it after the equipment changes. With the armour on, the aura is replayed and given the
// armour's level; with it off, an active aura is ended through its skill, not hidden here.
void PlayerInfo::SetFireArmor() {
    const EquipmentManager* eq = equipmentManager.get();
    rt::GameObject* aura = fireArmorObj.get();
    if (eq && eq->fireArmor > 0) {
        Restart(aura);
        if (FireArmorSkill* skill = aura ? aura->getComponent<FireArmorSkill>() : nullptr)
            skill->SetFireArmor(eq->GetEquipedArmorLevel());
    } else if (aura && aura->activeSelf()) {
        if (FireArmorSkill* skill = aura->getComponent<FireArmorSkill>()) skill->UnsetFireArmor();
    }
}

void PlayerInfo::SetVelocityZero() {
    if (CharController* cc = charController.get()) {
        cc->SetVelocityZero();
        cc->SetCharacterWeaponRotationZero();
        cc->ResetCharControls();
    }
}

}  // namespace game
