/*
 * Adapts the shared boss model to the demon realm. Most overrides run the BossMonsterInfo step and
 * then correct or extend its result: SetMonster scales the finished values, and TakenDamage tests
 * the life-orb lines once the hit has landed. The flags and nowPhase set by those lines last until
 * the next SetMonster, and nowPhase feeds back into the soft cap and the boss's own damage
 * multiplier. Death is reported to the gate, and the behaviour is reached only through
 * IRealTowerBoss, which may be absent.
 */
#include "demonrealm/real_tower_boss_monster_info.h"

#include <algorithm>

#include "demonrealm/demon_boss_damage_floor.h"
#include "demonrealm/demon_boss_rewards.h"
#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_gate_return_reactions.h"
#include "demonrealm/demon_realm_combat_curve.h"
#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/random.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "progression/npc_chatter_controller.h"
#include "progression/npc_chatter_signals.h"

namespace game {

namespace {

// The cast also accepts classes derived from the demon boss state.
bool IsRealTowerBoss(const MonsterInfo& m) { return dynamic_cast<const RealTowerBossMonsterInfo*>(&m) != nullptr; }

void StopEffectTree(rt::GameObject& child) {
    for (rt::ParticleSystem2D* ps : child.getComponentsInChildren<rt::ParticleSystem2D>(true)) {
        // Stopping alone would leave live particles behind, so they are cleared as well.
        ps->stop();
        ps->clear();
    }
    child.setActive(false);
}

}  // namespace

rt::BigInt RealTowerBossMonsterInfo::ScaleDown(const rt::BigInt& value, double scale) {
    // Written as a negated test so that a NaN scale also returns the value unchanged.
    if (!(scale < 1.0)) return value;
    // A negative scale counts as 0. For example 10 at 0.25 gives 2, while 3 at 0.1 falls below 1
    // and is raised to 1. The trip through double keeps about 15 digits of a very large value.
    rt::BigInt scaled = rt::BigInt::fromDouble(value.toDouble() * std::max(scale, 0.0));
    return scaled < rt::BigInt(1) ? rt::BigInt(1) : scaled;
}

void RealTowerBossMonsterInfo::SetHealthBarInfo() { BossMonsterInfo::SetHealthBarInfo(); }

void RealTowerBossMonsterInfo::SetMonster(bool elite, bool haveItem) {
    // The damage floors ask whether an attacker is a demon boss: this class is the answer.
    DemonBossDamageFloor::isDemonRealmBoss = &IsRealTowerBoss;
    // The base call comes first because the scaling below works on the health and power it leaves
    // behind.
    BossMonsterInfo::SetMonster(elite, haveItem);
    maxHP = ScaleDown(maxHP, DemonRealmCombatCurve::HealthScale(level, difficultItem));
    amountPower = ScaleDown(amountPower, DemonRealmCombatCurve::PowerScale(difficultItem));
    // Taken after the scaling, so the boss starts at exactly its reduced maximum.
    curHP = maxHP;
    isOtherBoss = false;
    if (auto* chatter = gameObject().getComponent<NpcChatterController>())
        chatter->SetDefaultResourcePath(GetChatterResourcePath(), true);
    DemonRealmRecoveryRule::MarkRealTowerStage();
    realTowerBossAction = gameObject().getComponent<IRealTowerBoss>();
    nowPhase = 0;
    damageSoftCap.Reset();
    shieldDefenseActive = false;
    demonLifeOrb75Dropped = demonLifeOrb50Dropped = demonLifeOrb25Dropped = false;
    // The behaviour is reset last and therefore finds the phase, the soft cap and the flags
    // already in their spawn state.
    if (realTowerBossAction) realTowerBossAction->ResetForSpawn();
}

void RealTowerBossMonsterInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen,
                                           rt::GameObject* obj, PlayerDamageElement element) {
    if (!isAlive) return;
    // Returning here keeps the hit away from the base call, so neither the health nor the orb
    // lines move.
    if (realTowerBossAction && realTowerBossAction->ChangePhasing()) {
        tempThisPos = GetHeadWorldPosition();
        ShowNumber(rt::BigInt(), 0, rt::BigInt());
        return;
    }
    BossMonsterInfo::TakenDamage(dam, direc, skill, frozen, obj, element);
    // Alive is tested again because the base call may have killed the boss; a killing hit drops no
    // life orbs.
    if (isAlive) CheckLifeOrbLines(GetCurHpPercent());
}

rt::BigInt RealTowerBossMonsterInfo::ApplyIncomingDamageLimit(const rt::BigInt& damage) {
    // The phase is the one before this hit, since the lines are tested later: the hit that crosses
    // 50 % is still limited as phase 0.
    rt::BigInt result = damageSoftCap.Apply(damage, maxHP, rt::Time::timeAsDouble(), nowPhase > 0, shieldDefenseActive);
    latestDamage = result;
    return result;
}

void RealTowerBossMonsterInfo::SetHealthBar() { BossMonsterInfo::SetHealthBar(); }

// Takes a fraction, not a percentage. The tests are independent, so a hit from 0.80 to 0.45 drops
// two small orbs, then enters phase 1 and drops the big one, leaving the last line for later. Each
// flag stays set until the next spawn, so healing back over a line does not arm it again.
void RealTowerBossMonsterInfo::CheckLifeOrbLines(double after) {
    if (after <= kLine75 && !demonLifeOrb75Dropped) {
        demonLifeOrb75Dropped = true;
        DropSmallOrbs();
    }
    if (after <= kLine50 && !demonLifeOrb50Dropped) {
        demonLifeOrb50Dropped = true;
        // From here GetPhaseDamageMul returns 1.2 instead of 1.
        nowPhase = 1;
        DropBigOrb();
    }
    if (after <= kLine25 && !demonLifeOrb25Dropped) {
        demonLifeOrb25Dropped = true;
        DropSmallOrbs();
    }
}

bool RealTowerBossMonsterInfo::CanDropOrbs() {
    DemonRealmRecoveryRule::MarkRealTowerStage();
    return effectManager.get() && DemonRealmRecoveryRule::IsDemonRealm(stageManager.get());
}

void RealTowerBossMonsterInfo::DropBigOrb() {
    if (!CanDropOrbs()) return;
    const rt::Vec2 at = transform().position();
    effectManager->CreateDemonRealmLifeOrb({at.x, at.y + 0.5f * monTall}, true, 1.0f, 0.0f);
}

void RealTowerBossMonsterInfo::DropSmallOrbs() {
    if (!CanDropOrbs()) return;
    const rt::Vec2 at = transform().position();
    // The spread follows the boss's height within limits: a monTall of 2 gives 0.5, so each orb
    // lands 0.325 to 0.5 to its side. Heights under 1.4 use 0.35 and heights over 4.6 use 1.15.
    const float s = std::clamp(0.25f * monTall, 0.35f, 1.15f);
    for (const float side : {-1.0f, 1.0f}) {
        const float dx = rt::Random::range(0.65f * s, s);
        const float dy = rt::Random::range(0.05f, 0.45f);
        if (EffectManager* effects = effectManager.get())
            effects->CreateDemonRealmLifeOrb({at.x + side * dx, at.y + 0.35f * monTall + dy}, false, kSmallOrbShare,
                                             kSmallOrbShare);
    }
}

rt::Vec2 RealTowerBossMonsterInfo::GetHeadWorldPosition() const {
    // The search runs once per object, even when it finds nothing, because the flag is set before
    // it. A "Head" child added afterwards is not noticed.
    if (!headRendererResolved) {
        headRendererResolved = true;
        for (rt::SpriteRenderer* r : gameObject().getComponentsInChildren<rt::SpriteRenderer>(true))
            if (&r->gameObject() != &gameObject() && r->gameObject().name() == kHeadName) {
                headRenderer = r;
                break;
            }
    }
    // Tested at every call, since the cached renderer may have no valid sprite at the moment.
    if (headRenderer && headRenderer->sprite().valid()) {
        const rt::Rect b = headRenderer->bounds();
        return {b.center().x, b.yMax()};
    }
    const rt::Vec2 at = transform().position();
    return {at.x, at.y + monTall};
}

float RealTowerBossMonsterInfo::GetChatterHeadYOffset(float /*fallbackFromSO*/) const {
    // Turns the world height into an offset from the boss's position. Without a head sprite and
    // with a monTall of 2 this is 2.18.
    return GetHeadWorldPosition().y - transform().position().y + kHeadBubbleRaise;
}

std::string RealTowerBossMonsterInfo::GetChatterResourcePath() const {
    if (bossNameNum >= 0 && bossNameNum <= 2) return kChatterPrefix + std::to_string(bossNameNum);
    return BossMonsterInfo::GetChatterResourcePath();
}

void RealTowerBossMonsterInfo::SetBossName() {
    if (bossNameNum == DemonGateManager::EncounterBoss) bossName = DemonGateManager::L("GateBoss" + std::to_string(bossNameNum));
    else BossMonsterInfo::SetBossName();
}

void RealTowerBossMonsterInfo::SpeakPattern(int condition) {
    // SetMonster clears isOtherBoss, so a boss stays silent until the flag is set again after the
    // spawn.
    if (!isAlive || !isOtherBoss) return;
    if (auto* chatter = gameObject().getComponent<NpcChatterController>())
        chatter->TryFire(static_cast<NpcChatterCondition>(condition));
}

void RealTowerBossMonsterInfo::DeadMonster() {
    // Remembered before the base call so that only the step from alive to dead is reported; a
    // repeated call ends at the test below.
    const bool wasAlive = isAlive;
    // Calls the MonsterInfo step directly, so any BossMonsterInfo override is passed over.
    MonsterInfo::DeadMonster();
    if (!wasAlive || isAlive) return;
    if (isOtherBoss) {
        NpcChatterSignals::OtherBossDefeated(bossNameNum, difficultItem, gameObject().instanceId());
        MonsterManager::ClearActiveOtherBossNameNum();
    }
    // BeforeBossDeathEffectActive makes the same report, so BossDefeated can be reached twice for
    // one fall.
    if (auto* reactions = rt::findComponent<DemonGateReturnReactions>(scene(), "GameManager"))
        reactions->BossDefeated(bossNameNum);
}

void RealTowerBossMonsterInfo::DropAdditionalBossReward(int itemLevel, float dropMultiplier) {
    DemonBossRewards::Drop(
        bossNameNum, dropMultiplier, [] { return static_cast<double>(rt::Random::range(0.0f, 100.0f)); },
        [this, itemLevel](int item) {
            EffectManager* effects = effectManager.get();
            if (!effects) return;
            const rt::Vec2 at = RandomItemDropPosition();
            effects->CreateDropItem(nowRoom, at.x, at.y, at.y * 0.0001f, itemLevel, item, 1, false);
        });
}

void RealTowerBossMonsterInfo::BeforeBossDeathEffectActive() {
    if (auto* reactions = rt::findComponent<DemonGateReturnReactions>(scene(), "GameManager"))
        reactions->BossDefeated(bossNameNum);
    // Looks at direct children only, and stops every child that bears one of these names.
    for (const char* name : {"PhaseEffect", "PhaseOnEffect", "SkillOnEffect", "Shield"})
        for (rt::GameObject* child : gameObject().children())
            if (child->name() == name) StopEffectTree(*child);
}

}  // namespace game
