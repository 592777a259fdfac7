/*
 * Runs a boss that stays in place and fights by calling illusion soldiers out of the statues
 * around it. A decision tick may start one of three skill routines; each plays its animation,
 * picks the statue side nearest pPivotTf and summons from pools made in awake, with numbers that
 * depend on health. skillOn keeps a second skill from starting, and EndStoneSkill clears it along
 * with the delay count. An interrupted routine never reaches that call, so the methods that stop
 * routines clear skillOn themselves.
 */
#include "bosses/stone_devil_monster_action.h"

#include "bosses/enemy_illusion_soldier.h"
#include "bosses/room_boss_templates.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

void StoneDevilMonsterAction::awake() {
    SwingBossAction::awake();
    // Must come before the pools, which instantiate from these template paths.
    RegisterStoneDevilTemplates();
    const std::string& owner = gameObject().name();
    illusionSwordManObjs.Create(scene(), EnemyIllusionBowMan::kTemplatePath, illusionMonNum, 1, 1.0f, owner);
    illusionSpearManObjs.Create(scene(), EnemyIllusionSpearMan::kTemplatePath, illusionMonNum, 1, 1.0f, owner);
    illusionWizardObjs.Create(scene(), EnemyIllusionWizard::kTemplatePath, illusionMonNum, 1, 1.0f, owner);
    summonEffectObjs.Create(scene(), kSummonEffectPath, illusionMonNum, 1, 1.0f, owner);
}

void StoneDevilMonsterAction::onEnable() {
    if (rt::GameObject* col = gameObject().find(kColliderName)) col->setActive(true);
}

// Pooled objects are parented to the scene's "Effects" object, not to the boss, so they would
// outlive it without this.
void StoneDevilMonsterAction::onDestroy() {
    illusionSwordManObjs.Destroy(scene());
    illusionSpearManObjs.Destroy(scene());
    illusionWizardObjs.Destroy(scene());
    summonEffectObjs.Destroy(scene());
}

// The pools are emptied even when no skill is running, because soldiers from a finished skill may
// still be out.
void StoneDevilMonsterAction::DisableSkill() {
    if (skillOn) {
        stopRoutine(kSwordSkill);
        stopRoutine(kSpearSkill);
        stopRoutine(kStaffSkill);
        skillOn = false;
    }
    illusionSwordManObjs.DisableAll();
    illusionSpearManObjs.DisableAll();
    illusionWizardObjs.DisableAll();
    summonEffectObjs.DisableAll();
    if (rt::GameObject* col = gameObject().find(kColliderName)) col->setActive(false);
}

// Deliberately empty: a push does not move this boss.
void StoneDevilMonsterAction::PushMonster(rt::Vec2) {}

// Breaks off the cast but, unlike DisableSkill, leaves soldiers already summoned in play and the
// collider on.
void StoneDevilMonsterAction::PushPlusOffOption() {
    stopRoutine(kSwordSkill);
    stopRoutine(kSpearSkill);
    stopRoutine(kStaffSkill);
    skillOn = false;
    if (rt::GameObject* aura = skillOnEffect.get()) aura->setActive(false);
}

// Returns the skill started, 0 to 2, or -1 for none. The roll is 0 to 9 and passes up to and
// including kRoll; it is made only once delayCnt has reached kGate.
int StoneDevilMonsterAction::DecideOnce() {
    if (skillOn || delayCnt < kGate || rt::Random::range(0, 10) > kRoll) return -1;
    const int skill = rt::Random::range(0, 3);
    switch (skill) {
        case 0: startRoutine(kSwordSkill, SwordSkill()); break;
        case 1: startRoutine(kSpearSkill, SpearSkill()); break;
        default: startRoutine(kStaffSkill, StaffSkill()); break;
    }
    return skill;
}

rt::Routine StoneDevilMonsterAction::CheckPattern() {
    return BossDecisionTick([this] { DecideOnce(); });
}

// The boss neither walks nor makes a plain attack, so this and AttackToPlayer just wait a frame
// and end.
rt::Routine StoneDevilMonsterAction::MoveToPlayer() { co_await rt::NextFrame{}; }

rt::Routine StoneDevilMonsterAction::AttackToPlayer() { co_await rt::NextFrame{}; }

// Measures only the first sword statue of each side. Missing statues are skipped, a tie goes to
// the lower side, and with no pivot or no statues the answer is 0.
int StoneDevilMonsterAction::NearSide() const {
    const rt::GameObject* pivot = pPivotTf.get();
    if (!pivot) return 0;
    const rt::Vec2 p = pivot->transform().position();
    float best = 1e9f;
    int side = 0;
    for (int s = 0; s < kSides; ++s) {
        const rt::GameObject* statue = stoneSwordTf[s][0].get();
        if (!statue) continue;
        const float d = rt::Vec2::distance(p, statue->transform().position());
        if (d < best) best = d, side = s;
    }
    return side;
}

double StoneDevilMonsterAction::HealthFraction() const { return mInfo ? mInfo->GetCurHpPercent() : 1.0; }

void StoneDevilMonsterAction::OpenStoneSkill(const char* trigger) {
    if (rt::GameObject* aura = skillOnEffect.get()) {
        // An aura still showing is switched off first, so that switching it on counts as a new
        // activation.
        if (aura->activeSelf()) aura->setActive(false);
        aura->setActive(true);
    }
    skillOn = true;
    SetTrigger(trigger);
}

void StoneDevilMonsterAction::EndStoneSkill() {
    delayCnt = 0;
    skillOn = false;
}

// Returns false when the statue is missing or every soldier of the pool is out. In the second case
// the summon effect has already been shown.
bool StoneDevilMonsterAction::Summon(SpecialProjectilePool& pool, const rt::Ref<rt::GameObject>& anchor, double factor) {
    const rt::GameObject* statue = anchor.get();
    if (!statue) return false;
    const rt::Vec2 at = statue->transform().position();
    if (rt::GameObject* effect = summonEffectObjs.FirstInactive()) PlaceAndActivate(*effect, at);
    rt::GameObject* soldier = pool.FirstInactive();
    if (!soldier) return false;
    PlaceAndActivate(*soldier, at);
    // Without monster info the soldier still appears, with an attack of 0.
    const double power = mInfo ? mInfo->GetAmountPower().toDouble() : 0.0;
    if (auto* s = soldier->getComponent<EnemyIllusionSoldier>())
        s->SetAttack(rt::BigInt::fromDouble(power * factor), statue->transform());
    ++summoned;
    return true;
}

void StoneDevilMonsterAction::PlaySummonSound(float volume) {
    // Looked up on first use and kept; an empty reference is looked up again at the next sound.
    if (!soundEffectManager) soundEffectManager = rt::findComponent<SoundEffectManager>(scene(), "FxManager");
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseStoneSummonSound(volume);
}

rt::Routine StoneDevilMonsterAction::SwordSkill() {
    OpenStoneSkill("Sword");
    co_await rt::WaitForSeconds(1.2f);
    // The side is fixed here, 0.16 s before the first summon, so later movement does not change
    // it.
    const int n = NearSide();
    co_await rt::WaitForSeconds(0.16f);
    const int c = SwordCount(HealthFraction());
    for (int k = n; k < n + c; ++k) {
        Summon(illusionSwordManObjs, stoneSwordTf[k % kSides][0], kSwordDamage);
        PlaySummonSound(0.38f);
        // The summons share 3 s whatever their number: 6 of them would come 0.5 s apart.
        co_await rt::WaitForSeconds(3.0f / static_cast<float>(c));
    }
    co_await rt::WaitForSeconds(1.0f);
    EndStoneSkill();
}

rt::Routine StoneDevilMonsterAction::SpearSkill() {
    OpenStoneSkill("Spear");
    co_await rt::WaitForSeconds(1.2f);
    const int n = NearSide();
    co_await rt::WaitForSeconds(0.16f);
    const int w = SpearWaves(HealthFraction());
    for (int j = 0; j < w; ++j) {
        // Each wave uses two sides two steps apart and the next wave moves on by one; the column,
        // 0 or 1, is random for each soldier.
        for (int side : {(n + j) % kSides, (n + j + 2) % kSides})
            Summon(illusionSpearManObjs, stoneSpearTf[side][rt::Random::range(0, 2)], kSpearDamage);
        PlaySummonSound(0.45f);
        co_await rt::WaitForSeconds(3.0f / static_cast<float>(w));
    }
    co_await rt::WaitForSeconds(1.0f);
    EndStoneSkill();
}

rt::Routine StoneDevilMonsterAction::StaffSkill() {
    OpenStoneSkill("Staff");
    co_await rt::WaitForSeconds(1.2f);
    const int n = NearSide();
    co_await rt::WaitForSeconds(0.16f);
    // With enough health left, one random statue per side sends a wizard and the skill stays open
    // for 3.5 s more.
    if (!StaffOnEveryStatue(HealthFraction())) {
        for (int k = n; k < n + kSides; ++k)
            Summon(illusionWizardObjs, stoneWizardTf[k % kSides][rt::Random::range(0, 2)], kWizardDamage);
        PlaySummonSound(0.54f);
        co_await rt::WaitForSeconds(3.5f);
        EndStoneSkill();
        co_return;
    }
    // Otherwise both columns of every side summon at once, 2 * kSides wizards if the pool has that
    // many free. The skill then ends with no wait, so the delay count starts again immediately.
    for (int column = 0; column < 2; ++column)
        for (int k = n; k < n + kSides; ++k) Summon(illusionWizardObjs, stoneWizardTf[k % kSides][column], kWizardDamage);
    PlaySummonSound(0.64f);
    EndStoneSkill();
}

}  // namespace game
