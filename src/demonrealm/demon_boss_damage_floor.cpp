/*
 * Creates the minimum-damage budgets of demon boss attacks and pays them out hit by hit. ForBoss
 * filters by owner and stage and hands over to Create, which puts a new budget behind a shared
 * pointer. WithPerHit passes that pointer on, so what Consume takes through one floor is missing
 * from the others on the same budget.
 */
#include "demonrealm/demon_boss_damage_floor.h"

#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/stage_manager.h"
#include "monsters/monster_info.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"

namespace game {

namespace {

// Clamped while still 64 bits wide, so 5000000000 becomes 10000 instead of being cut down by the
// conversion to int.
int ClampBudget(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, DemonBossDamageFloor::kFullBudget));
}

}  // namespace

DemonBossDamageFloor::DemonBossDamageFloor(std::int64_t budgetBasisPoints, std::int64_t perHitBasisPoints)
    : budget(std::make_shared<CastBudget>(CastBudget{ClampBudget(budgetBasisPoints)})),
      perHitBasisPoints(static_cast<int>(std::clamp<std::int64_t>(perHitBasisPoints, 0, INT32_MAX))) {}

// A null budget is replaced by an empty one, so such a floor yields 0 on each hit.
DemonBossDamageFloor::DemonBossDamageFloor(std::shared_ptr<CastBudget> sharedBudget, int perHit)
    : budget(sharedBudget ? std::move(sharedBudget) : std::make_shared<CastBudget>()),
      perHitBasisPoints(std::max(0, perHit)) {}

std::shared_ptr<DemonBossDamageFloor> DemonBossDamageFloor::Create(int totalBasisPoints, int perHit) {
    const int total = ClampBudget(totalBasisPoints);
    // The negative share is resolved here, since the constructor would turn it into 0 and the
    // floor would never pay.
    return std::make_shared<DemonBossDamageFloor>(std::make_shared<CastBudget>(CastBudget{total}),
                                                  perHit < 0 ? total : perHit);
}

std::shared_ptr<DemonBossDamageFloor> DemonBossDamageFloor::WithPerHit(int basisPoints) const {
    return std::make_shared<DemonBossDamageFloor>(budget, basisPoints);
}

rt::BigInt DemonBossDamageFloor::Consume(std::int64_t maxHp) {
    if (maxHp < 1 || !budget) return rt::BigInt();
    // With 5000 left and a share of 3000, successive hits take 3000, 2000 and then 0.
    const int take = std::max(0, std::min(budget->remaining, perHitBasisPoints));
    budget->remaining -= take;
    // Multiplies before dividing: 999 health and a take of 3000 give 299.
    return rt::BigInt(maxHp).mulDiv(rt::BigInt(take), rt::BigInt(kFullBudget));
}

std::shared_ptr<DemonBossDamageFloor> DemonBossDamageFloor::ForBoss(const MonsterInfo* owner, const StageManager* stage,
                                                                    int totalBasisPoints, int perHit) {
    if (!IsDemonRealmBoss(owner)) return nullptr;
    if (!DemonRealmRecoveryRule::IsDemonRealm(stage)) return nullptr;
    return Create(totalBasisPoints, perHit);
}

std::shared_ptr<DemonBossDamageFloor> DemonBossDamageFloor::ForBoss(const MonsterInfo* owner, int totalBasisPoints,
                                                                    int perHit) {
    // Every ordinary monster's swing asks; only a demon boss goes on to look for the stage.
    if (!IsDemonRealmBoss(owner)) return nullptr;
    return ForBoss(owner, rt::findComponent<StageManager>(owner->scene(), "GameManager"), totalBasisPoints, perHit);
}

}  // namespace game
