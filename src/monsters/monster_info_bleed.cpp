// Bleeding: the five stacks, the ticking routine, the bleed budget, the aura and the
// executioner's judgment.
#include <algorithm>

#include "effects/bleeding_aura.h"
#include "effects/effect_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "player/bleed_damage_rules.h"
#include "player/player_info.h"

namespace game {

// Carries bleeding from the stack a hit adds to the damage it deals. Bleeding fills a slot and
// starts BleedingRoutine unless it is running; the routine sums the slots and sends the total
// through TakenDamage with bleedInternalHit set, which makes ApplyBleedDamageLimit charge the
// budget. Judgment takes the same path with bleedJudgmentHit set as well. Both flags must be on
// for that call alone, or other hits would count as bleeding.
struct MonsterInfo::BleedBudget {
    BleedDamageRules::DamageBudget budget;
};

// Constructor and destructor are defined here because unique_ptr needs the complete BleedBudget to
// destroy it, and the header only declares that type.
MonsterInfo::MonsterInfo() : bleedDamageBudget(std::make_unique<BleedBudget>()) {}
MonsterInfo::~MonsterInfo() = default;

void MonsterInfo::ResetBleedDamageBudget() { bleedDamageBudget->budget.Reset(); }

rt::BigInt MonsterInfo::ApplyBleedDamageLimit(const rt::BigInt& damage) {
    if (!bleedInternalHit) return damage;
    return bleedDamageBudget->budget.Take(damage, maxHP, rt::Time::timeAsDouble());
}

int MonsterInfo::CountActiveBleedStacks() const {
    return static_cast<int>(std::count_if(bleedingCnt.begin(), bleedingCnt.end(), [](int c) { return c >= 1; }));
}

bool MonsterInfo::BleedAuraIsMine() const {
    const BleedingAura* aura = bleedAura.get();
    return aura && aura->owner() == &transform();
}

void MonsterInfo::EndBleedAura() {
    // A pooled aura may have gone back to the pool and begun on another monster since.
    if (BleedAuraIsMine()) bleedAura->End();
    bleedAura = {};
}

void MonsterInfo::Bleeding(int cnt) {
    if (!isAlive) return;
    // The index moves before the write: from 0, the slots filled are 1, 2, 3, 4, 0 and then 1
    // again.
    bleedingNum = (bleedingNum + 1) % kBleedStacks;
    const PlayerInfo* player = pInfo.get();
    const rt::BigInt power = player ? player->GetBestSkillLevelScaledPower() : rt::BigInt();
    bleedingCnt[static_cast<std::size_t>(bleedingNum)] = cnt;
    bleedingDamage[static_cast<std::size_t>(bleedingNum)] = BleedDamageRules::TickDamage(power);

    // The first tick comes at once and may kill: a dead monster gets no aura and no judgment.
    if (!bleedingRoutineOn) startRoutine("BleedingRoutine", BleedingRoutine());
    if (!isAlive) return;

    if (!BleedAuraIsMine()) bleedAura = BleedingAura::Get(this, monTall);
    if (BleedingAura* aura = bleedAura.get()) aura->SetIntensity(CountActiveBleedStacks());
    if (bleedInternalHit) return;

    const int n = player ? player->GetExecutionerCount() : 0;
    const int stacks = CountActiveBleedStacks();
    // An executioner count of 1 needs 5 active stacks, 2 needs 4, and 3 or more needs 3.
    if (n >= 1 && stacks >= std::max(6 - n, 3)) Judgment(stacks);
}

void MonsterInfo::Judgment(int stacks) {
    const PlayerInfo* player = pInfo.get();
    const int n = player ? player->GetExecutionerCount() : 0;
    const float p = std::min(0.1f * static_cast<float>(n), 0.3f);
    // With a count of 2 and a maxHP of 1000, the execution applies at 200 health or less; the
    // share stops growing at 0.3.
    const bool execution = p > 0.0f && curHP.toDouble() <= maxHP.toDouble() * static_cast<double>(p);
    const rt::BigInt power = player ? player->GetBestSkillLevelScaledPower() : rt::BigInt();
    const rt::BigInt dam = BleedDamageRules::JudgmentDamage(power, stacks, execution);
    // Emptied before the hit, so the ticking routine finds nothing on its next pass and ends; the
    // damage above already used the count.
    bleedingCnt.fill(0);
    if (EffectManager* fx = effectManager.get()) {
        const rt::Vec2 at = transform().position() + rt::Vec2{0.0f, 0.5f * monTall};
        fx->CreateBleedJudgment(at.x, at.y, transform().z());
    }
    bleedInternalHit = true;
    bleedJudgmentHit = true;
    TakenDamage(dam, {}, false, false, nullptr, PlayerDamageElement::None);
    bleedInternalHit = false;
    bleedJudgmentHit = false;
}

rt::Routine MonsterInfo::BleedingRoutine() {
    bleedingRoutineOn = true;
    while (true) {
        rt::BigInt sum;
        for (std::size_t i = 0; i < bleedingCnt.size(); ++i) {
            if (bleedingCnt[i] < 1) continue;
            sum += bleedingDamage[i];
            --bleedingCnt[i];
        }
        // The flag must drop before the routine ends, or the next Bleeding would add a stack that
        // nothing ticks.
        if (sum.sign() <= 0) {
            bleedingRoutineOn = false;
            EndBleedAura();
            co_return;
        }
        bleedInternalHit = true;
        TakenDamage(sum, {}, false, false, nullptr, PlayerDamageElement::None);
        bleedInternalHit = false;
        // On a first tick Bleeding has not attached the aura yet, and a killing tick may have
        // ended it.
        if (BleedAuraIsMine()) {
            bleedAura->Puff();
            bleedAura->SetIntensity(CountActiveBleedStacks());
        }
        co_await rt::WaitForSeconds(1.0f);
    }
}

}  // namespace game
