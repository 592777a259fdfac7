/*
 * Carries a boss through its fight: a shield that swallows hits, health phases, timed chatter and
 * a staged death. SetShield freezes the body and DestroyShield takes one charge per call;
 * shieldCount links them to TakenDamage, which passes hits to the base only when no charge is left
 * and then rechecks the phases. SetMonster clears isOtherBoss, and while that is false the phases,
 * signals, defeat counter and titles are skipped. DeathRoutine and onDisable share
 * deathRoutineIng, so one death isn't finished by both.
 */
#include "otherworld/other_world_boss_monster_info.h"

#include <algorithm>

#include "common/two_digits.h"
#include "common/world_sprites.h"
#include "dungeon/quick_retry_portal_script.h"
#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "hud/main_center_ui.h"
#include "items/inventory_manager.h"
#include "monsters/monster_action.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/save_scope.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "settings/environment_set.h"

namespace game {

namespace {

// Charges beyond four still block hits but have no mark to show them.
constexpr int kShieldMarks = 4;
constexpr const char* kShieldMarkArt = "Images/Effects/ShieldCircleEff";
constexpr const char* kRetryPortalArt = "Prefabs/System/QuickOtherRetryPortal";

// The retry portal: a trigger the player stands in, with its picture.
void RegisterRetryPortalTemplate() {
    if (rt::Scene::hasTemplate(QuickRetryPortalScript::kTemplatePath)) return;
    rt::Scene::registerTemplate(QuickRetryPortalScript::kTemplatePath, [](rt::GameObject& root) {
        auto* body = root.addComponent<rt::Rigidbody2D>();
        body->setBodyType(rt::BodyType::Static);
        auto* trigger = root.addComponent<rt::CircleCollider2D>();
        trigger->setRadius(1.0f);
        trigger->setTrigger(true);
        AddWorldSprite(root, kRetryPortalArt, 1);
        root.addComponent<QuickRetryPortalScript>();
    });
}

}  // namespace

void OtherWorldBossMonsterInfo::BuildShieldParts(rt::GameObject& root) {
    if (root.find(kShieldCircleName)) return;
    rt::GameObject* circle = CreateChild(root, kShieldCircleName, {0.0f, 0.8f});
    for (int i = 0; i < kShieldMarks; ++i) {
        rt::GameObject* mark = CreateChild(*circle, ("Eff" + std::to_string(i)).c_str());
        AddWorldSprite(*mark, kShieldMarkArt, 9 + i);
        // Scales run 1.6, 1.95, 2.3 and 2.65 while the sorting order climbs from 9 to 12, so four
        // copies of one picture stay distinguishable.
        const float s = 1.6f + 0.35f * static_cast<float>(i);
        mark->transform().setLocalScale({s, s});
        mark->setActive(false);
    }
    rt::GameObject* burst = CreateChild(*circle, kShieldDestroyEffectName);
    auto* ps = burst->addComponent<rt::ParticleSystem2D>();
    // Nothing is emitted until DestroyShield plays the burst; with a rate of zero, one play gives
    // just the 18 particles of the single burst, within the limit of 24.
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.4f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, 18}};
    ps->startLifetime = rt::FloatRange(0.3f, 0.6f);
    ps->startSpeed = rt::FloatRange(2.0f, 4.0f);
    ps->startSize = rt::FloatRange(0.12f, 0.24f);
    ps->startColor = rt::Color{0.55f, 0.85f, 1.0f, 0.95f};
    ps->maxParticles = 24;
}

// ---------------------------------------------------------------------------------------------
// Set-up, name, chatter, bar

void OtherWorldBossMonsterInfo::SetMonster(bool elite, bool haveItem) {
    // The flags are cleared after the base has run, so a caller that wants the other-world boss
    // behaviour has to set isOtherBoss after this call.
    BossMonsterInfo::SetMonster(elite, haveItem);
    phaseStage = 0;
    isTowerLord = false;
    isOtherBoss = false;
}

void OtherWorldBossMonsterInfo::SetBossName() { SetOtherWorldBossName(); }

std::string OtherWorldBossMonsterInfo::GetChatterResourcePath() const {
    switch (bossNameNum) {
        case 0: return "NpcChatter/OtherFireGolem";
        case 1: return "NpcChatter/OtherThunderGolem";
        case 2: return "NpcChatter/OtherFrostGolem";
        case 3: return "NpcChatter/RedExecutor";
        case 4: return "NpcChatter/UnknownBeing";
        case 6: return "NpcChatter/AncientStatue";
        case 7: return "NpcChatter/DemonKing";
        case 8:
            if (monType == 306) return "NpcChatter/DeathReaperHealer";
            if (monType == 305) return "NpcChatter/DeathReaperBlink";
            return "NpcChatter/DeathReaperMelee";
        case 9: return "NpcChatter/DemonDragon";
        default: return "NpcChatter/OtherBoss" + std::to_string(bossNameNum);
    }
}

void OtherWorldBossMonsterInfo::SetHealthBar() { ShowOnBossBar(); }

// ---------------------------------------------------------------------------------------------
// Hits and phases

void OtherWorldBossMonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool /*frozen*/,
                                            rt::GameObject* /*obj*/, PlayerDamageElement element) {
    // A shielded hit ends here, before the cap, the base's damage and the phase check, so it
    // changes neither health nor phase.
    if (shieldCount >= 1) {
        const rt::Vec2 at = transform().position();
        tempThisPos = {at.x, at.y + monTall};
        ShowNumber(rt::BigInt(), 0);
        return;
    }
    // The cap comes first so that the base works with the reduced amount, and the phase check
    // comes last because it has to read curHP after the hit.
    const rt::BigInt capped = ApplyBossSoftCap(dam, maxHP, kSoftCapShare);
    BossMonsterInfo::TakenDamage(capped, direc, skill, false, nullptr, element);
    UpdatePhaseFromHp();
}

void OtherWorldBossMonsterInfo::SetPhase(int phase) {
    phaseStage = phase;
    NpcChatterSignals::OtherBossPhaseChanged(bossNameNum, phase, gameObject().instanceId());
}

// Phases only climb, since each step requires a lower phaseStage, so healing takes none back. The
// checks run in order within one call: a first hit that takes boss 7 from full health to 30 %
// passes through 1, 2 and 3 and signals each. The limits are inclusive, so boss 9 enters phase 2
// at exactly half.
void OtherWorldBossMonsterInfo::UpdatePhaseFromHp() {
    if (!isOtherBoss || maxHP.sign() <= 0) return;
    const double h = std::clamp(curHP.toDouble() / maxHP.toDouble(), 0.0, 1.0);
    if (bossNameNum == 9) {
        if (phaseStage < 1) SetPhase(1);
        if (phaseStage <= 1 && h <= 0.5) SetPhase(2);
    } else if (bossNameNum == 7) {
        if (phaseStage < 1) SetPhase(1);
        if (h <= 0.66 && phaseStage < 2) SetPhase(2);
        if (phaseStage <= 2 && h <= 0.33) SetPhase(3);
    }
}

// ---------------------------------------------------------------------------------------------
// Combat chatter, shield

void OtherWorldBossMonsterInfo::StartOtherBossCombat() {
    if (!isOtherBoss) return;
    // Stopping first makes a repeated call restart the ticks instead of running two sets side by
    // side.
    stopRoutine("OtherBossCombatTickRoutine");
    startRoutine("OtherBossCombatTickRoutine", OtherBossCombatTickRoutine());
}

rt::Routine OtherWorldBossMonsterInfo::OtherBossCombatTickRoutine() {
    co_await rt::WaitForSeconds(kCombatTickFirstWait);
    for (int tick = 0; tick < OTHER_BOSS_COMBAT_TICK_MAX; ++tick) {
        if (!isAlive) co_return;
        co_await rt::WaitForSeconds(rt::Random::range(kCombatTickMinWait, kCombatTickMaxWait));
        // The boss can die during the wait, so life is checked again before the signal.
        if (!isAlive) co_return;
        if (isOtherBoss) NpcChatterSignals::OtherBossCombatTick(bossNameNum, difficultItem, gameObject().instanceId());
    }
}

// Marks below upTo go on and the rest off: 2 shows Eff0 and Eff1, 0 hides them all.
void OtherWorldBossMonsterInfo::ShowShieldMarks(int upTo) {
    rt::GameObject* circle = gameObject().find(kShieldCircleName);
    if (!circle) return;
    for (int i = 0; i < kShieldMarks; ++i)
        if (rt::GameObject* mark = circle->find("Eff" + std::to_string(i))) mark->setActive(i < upTo);
}

// A count below 1 is only stored; loosening the body and waking the boss belong to DestroyShield
// when it takes the last charge.
void OtherWorldBossMonsterInfo::SetShield(int n) {
    shieldCount = n;
    if (n < 1) return;
    if (auto* body = gameObject().getComponent<rt::Rigidbody2D>()) {
        body->setVelocity({});
        body->setConstraints(rt::kFreezeAll);
    }
    ShowShieldMarks(n);
    // Setting a shield while one is up restarts the ambience, so two loops don't signal together.
    stopRoutine("BarrierAmbientRoutine");
    startRoutine("BarrierAmbientRoutine", BarrierAmbientRoutine());
}

rt::Routine OtherWorldBossMonsterInfo::BarrierAmbientRoutine() {
    co_await rt::WaitForSeconds(kBarrierFirstWait);
    while (isAlive && shieldCount > 0) {
        if (isOtherBoss) NpcChatterSignals::OtherBossBarrier(bossNameNum, gameObject().instanceId());
        co_await rt::WaitForSeconds(rt::Random::range(kBarrierMinWait, kBarrierMaxWait));
    }
}

// After SetShield(3) the first call lowers the count to 2 and hides Eff2, the second hides Eff1,
// and the third hides Eff0 and goes on to the release. The lowered count is thus the index of the
// mark to hide.
void OtherWorldBossMonsterInfo::DestroyShield() {
    // With no charge left the call does nothing, so the release and its activation signal run once
    // per shield.
    if (shieldCount <= 0) return;
    --shieldCount;
    if (rt::GameObject* circle = gameObject().find(kShieldCircleName)) {
        if (rt::GameObject* mark = circle->find("Eff" + std::to_string(shieldCount))) mark->setActive(false);
        if (auto* burst = rt::findComponent<rt::ParticleSystem2D>(*circle, kShieldDestroyEffectName)) burst->play();
    }
    const std::uint64_t id = gameObject().instanceId();
    if (isOtherBoss) NpcChatterSignals::OtherBossSummonTowerBroken(bossNameNum, id);
    if (shieldCount > 0) return;
    ShowShieldMarks(0);
    // This replaces the full freeze: the body can move again but still can't turn.
    if (auto* body = gameObject().getComponent<rt::Rigidbody2D>()) body->setConstraints(rt::kFreezeRotation);
    if (mAction) mAction->SetPattern(true);
    if (isOtherBoss) NpcChatterSignals::OtherBossActivation(bossNameNum, id);
    stopRoutine("BarrierAmbientRoutine");
}

// ---------------------------------------------------------------------------------------------
// Death

void OtherWorldBossMonsterInfo::DeadMonster() { MonsterInfo::DeadMonster(); }

// The conditions are checked before anything is created, so a refusal leaves the scene as it was.
// monTower, not bossNameNum, decides whether this counts as a ticket world.
bool OtherWorldBossMonsterInfo::TryLeaveRetryPortal() {
    if (monTower < 0 || monTower > 4 || StageEnding()) return false;
    const StageManager* stage = stageManager.get();
    if (!stage || !stage->nowStatusInOtherWorld) return false;
    const int ticket = stage->GetRequiredOtherWorldItem();
    if (ticket == 0) return false;
    const InventoryManager* bag = inventoryManager.get();
    // If this lookup finds no bag either, the count is 0 and no portal is left.
    if (!bag) bag = rt::findComponent<InventoryManager>(scene(), "GameManager");
    const int held = bag ? bag->GetItemAmountNum(ticket) : 0;
    if (held < 1) return false;
    RegisterRetryPortalTemplate();
    rt::GameObject* parent = scene().find("Objects");
    rt::GameObject* portal = scene().instantiate(QuickRetryPortalScript::kTemplatePath, transform().position(), parent);
    if (!portal) return false;
    if (auto* script = portal->getComponent<QuickRetryPortalScript>()) {
        const StageManager::OtherWorld here = stage->GetOtherInfo();
        // The portal gets the ticket count held at this moment; a floor of 0 is raised to 1.
        script->SetRetryInfo(ticket, held, StageManager::OtherWorld{here.type, std::max(1, here.floor), here.difficult});
    }
    return true;
}

rt::Routine OtherWorldBossMonsterInfo::DeathRoutine() {
    const std::uint64_t id = gameObject().instanceId();
    // At once.
    deathRoutineIng = true;
    StopDamageFlash();
    if (mAction) mAction->SetAniDeath();
    if (isOtherBoss) {
        NpcChatterSignals::OtherBossDefeated(bossNameNum, difficultItem, id);
        MonsterManager::ClearActiveOtherBossNameNum();
    }
    if (MonsterManager* manager = monsterManager.get()) manager->UnregisterMonster(&gameObject());
    co_await rt::WaitForSeconds(kDeathStepWait);

    // One second in.
    OtherBossDeathMidStep(id);
    co_await rt::WaitForSeconds(kDeathStepWait);

    // Two seconds in.
    deathRoutineIng = false;
    // deathRoutineIng is already false here, so if the boss is deactivated from now on, onDisable
    // returns early and doesn't finish the same death again.
    if (MonsterManager* manager = monsterManager.get()) manager->DeadMonster(nowRoom, &gameObject());
    {
        rt::SaveScope scope;
        if (isOtherBoss) {
            CountUp(OtherDefeatKey(bossNameNum));
            if (TitleManager* titles = TitleManager::Instance()) {
                // Numbers 0 to 4 report a cleared dungeon and 8 a reaper with its difficulty;
                // others, such as 6 or 9, raise only their counter.
                if (bossNameNum >= 0 && bossNameNum <= 4) titles->OnOtherWorldDungeonCleared();
                if (bossNameNum == 8) titles->OnReaperDefeated(difficultItem);
            }
        }
        TryLeaveRetryPortal();
    }
    if (mAction) mAction->ForceSetAniDeath();
    EnvironmentSet::VibrateDevice(scene());
    if (mAction) mAction->DisableSkill();
}

// Goes past the check only while DeathRoutine is between its first step and its last.
void OtherWorldBossMonsterInfo::onDisable() {
    StopOnDisable();
    if (!deathRoutineIng) return;
    // A death cut short (the stage changed during it): its room and clear condition are finished
    // here without counters, titles or signals; during a stage's end nothing is counted or left.
    rt::SaveScope scope;
    FinishCutShortDeath();
    TryLeaveRetryPortal();
}

}  // namespace game
