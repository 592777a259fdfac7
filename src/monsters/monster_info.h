// The state of one monster in the world, shared by every enemy, chest, statue, training dummy
// and allied fighter, with the two class-wide strength tables.
//
// Still partial: only the strength tables (levelValue, towerValue), the kind fields (monType,
// eliteMonster), the health (maxHP, curHP), isAlive and a neutral hit entry exist. TakenDamage
// subtracts the damage as it comes (no criticals, procs, pet bonuses, resistances, spread,
// limits, knock-back or damage number); DeadMonster only clears isAlive (no rewards, loot, drop
// counters, quest progress or death routine). SetMonster, the level rules
// (GetScaledMonsterLevel, GetSpecialDungeonDropItemLevel and the other drop-level operations),
// the health bar, bleeding and freezing are not built yet. The hit box is the child "HitBox" with
// a trigger collider tagged "MonsterHitBox", cached when the monster is created.
#pragma once

#include <array>

#include "common/player_damage_element.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/data/big_int.h"

namespace rt {
class Collider2D;
class GameObject;
class Transform;
}  // namespace rt

namespace game {

class MonsterAction;

namespace monster_tables {
inline constexpr int kLevelValueCount = 2000;
inline constexpr int kTowerValueCount = 330;

constexpr std::array<double, kLevelValueCount> buildLevelValues() {
    std::array<double, kLevelValueCount> v{};
    double f = 1.0;
    for (auto& e : v) e = (f *= 1.02);
    return v;
}
constexpr double towerStep(int i) { return i <= 35 ? 1.25 : i <= 37 ? 1.2 : i <= 39 ? 1.15 : i <= 41 ? 1.1 : 1.05; }
constexpr std::array<double, kTowerValueCount> buildTowerValues() {
    std::array<double, kTowerValueCount> v{};
    v[0] = 1.0;
    for (int i = 1; i < kTowerValueCount; ++i)
        v[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(i - 1)] * towerStep(i);
    return v;
}
}  // namespace monster_tables

class MonsterInfo : public rt::Component {
public:
    static constexpr int kLevelValueCount = monster_tables::kLevelValueCount;
    static constexpr int kTowerValueCount = monster_tables::kTowerValueCount;

    // Strength factor of level L: 1.02^(L+1). Built at compile time, so it is ready before any
    // other static data is.
    static constexpr std::array<double, kLevelValueCount> levelValue = monster_tables::buildLevelValues();
    // Strength factor of a tower index (difficulty x towerNum + tower): 1 at index 0, then each
    // entry the one before times 1.25 up to index 35, 1.2 for 36-37, 1.15 for 38-39, 1.1 for
    // 40-41 and 1.05 from 42 on.
    static constexpr std::array<double, kTowerValueCount> towerValue = monster_tables::buildTowerValues();

    // The hit box: a direct child of this name whose trigger collider carries the tag.
    static constexpr const char* kHitBoxName = "HitBox";
    static constexpr const char* kHitBoxTag = "MonsterHitBox";

    // Creation: caches the hit box collider (none when the child is missing).
    void awake() override;

    // The hit entry of every monster. Does nothing once the monster is dead.
    virtual void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                             PlayerDamageElement element);
    // Ends this life; runs at most once per life.
    virtual void DeadMonster();

    int GetMonsterType() const { return monType; }
    bool IsAlive() const { return isAlive; }
    bool GetEliteMonster() const { return eliteMonster; }
    const rt::BigInt& GetMaxHP() const { return maxHP; }
    const rt::BigInt& GetAmountPower() const { return amountPower; }
    bool GetFrozenStatus() const { return frozenStatus; }
    // The allied fighter that hit this monster last, while it is active; a set but inactive
    // target is forgotten. Behaviours attack it instead of the player.
    rt::GameObject* GetTargetObj();

    int monType = 0;
    bool eliteMonster = false;
    bool isAlive = false;
    rt::BigInt maxHP = 50;
    rt::BigInt curHP = 50;
    // Attack power, read by the monster's hit boxes.
    rt::BigInt amountPower = 3;
    bool frozenStatus = false;
    rt::Ref<rt::GameObject> targetObj;
    // The behaviour on the same object (none for objects without one).
    MonsterAction* mAction = nullptr;
    // The health bar's transform (none without a bar): the behaviour keeps it readable when
    // the body turns.
    rt::Transform* healthBarTf = nullptr;
    rt::Ref<rt::Collider2D> hitBoxCol;
};

}  // namespace game
