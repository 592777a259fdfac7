// The state every demon boss shares (a BossMonsterInfo adapted to the realm), and the contract
// its behaviour meets (IRealTowerBoss).
//
// At each spawn SetMonster lowers health and power by the realm's combat curve (only ever down,
// never below 1), marks the realm stage, resets the soft cap, the phase, the shield and the
// life-orb lines, then the behaviour. Every hit passes the soft cap (halved while boss 0's shield
// stands); while the behaviour plays its phase change a hit shows 0 at the head and does nothing.
// A hit the boss survives tests the life-orb lines with the health after it, in order:
//   <= 75 %  two small orbs (0.2 of the maximum + 0.2 of the missing health each)
//   <= 50 %  phase 1 and one big orb (the whole maximum health)
//   <= 25 %  two small orbs
// One hit may pass several lines; the flags and the phase change even where no orb can be made
// (outside the realm, or without the effect manager). A hit whose capped damage is 0 does not
// refresh the boss bar. The boss drops only its demon rewards (DemonBossRewards::Drop) beside the
// gold, Zirl and experience of the shared death, counts for no quest, and reports its fall to the
// gate's return reactions.
#pragma once

#include <string>

#include "bosses/boss_monster_info.h"
#include "demonrealm/demon_boss_damage_soft_cap.h"

namespace rt {
class SpriteRenderer;
}  // namespace rt

namespace game {

class IRealTowerBoss {
public:
    virtual ~IRealTowerBoss() = default;
    // True while the boss plays its phase change.
    virtual bool ChangePhasing() const = 0;
    // Back to the spawn state: phase 0, no phase change, attack objects put away.
    virtual void ResetForSpawn() = 0;
};

class RealTowerBossMonsterInfo : public BossMonsterInfo {
public:
    static constexpr double kLine75 = 0.75;
    static constexpr double kLine50 = 0.50;
    static constexpr double kLine25 = 0.25;
    static constexpr float kSmallOrbShare = 0.2f;
    static constexpr double kPhaseDamageMul = 1.2;
    static constexpr float kHeadBubbleRaise = 0.18f;
    static constexpr const char* kHeadName = "Head";
    static constexpr const char* kChatterPrefix = "NpcChatter/RealTowerBoss";

    // --- Slots of the monster model ---
    void SetHealthBarInfo() override;
    void SetMonster(bool elite, bool haveItem) override;
    bool UsesExclusiveBossDrops() const override { return true; }
    void DropAdditionalBossReward(int itemLevel, float dropMultiplier) override;
    void DeadMonster() override;
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;
    void SetHealthBar() override;
    rt::BigInt ApplyIncomingDamageLimit(const rt::BigInt& damage) override;

    // --- The boss's own slots ---
    int OtherBossNameNum() const override { return bossNameNum; }
    std::string GetChatterResourcePath() const override;
    float GetChatterHeadYOffset(float fallbackFromSO) const override;
    void SetBossName() override;
    bool BossDeathEffectStartsWithAnimation() const override { return true; }
    void BeforeBossDeathEffectActive() override;

    // max(1, trunc(scale x value)) for a scale below 1; the value itself otherwise.
    static rt::BigInt ScaleDown(const rt::BigInt& value, double scale);

    // --- Own operations ---
    int GetNowPhase() const { return nowPhase; }
    // The top of the "Head" sprite, else the position raised by monTall.
    rt::Vec2 GetHeadWorldPosition() const;
    void SpeakPattern(int condition);
    void SetShieldDefense(bool on) { shieldDefenseActive = on; }
    double GetPhaseDamageMul() const { return nowPhase < 1 ? 1.0 : kPhaseDamageMul; }
    // The life-orb lines for a hit that left the health fraction at `after`.
    void CheckLifeOrbLines(double after);

    DemonBossDamageSoftCap damageSoftCap;
    int nowPhase = 0;
    int bossNameNum = 0;
    bool demonLifeOrb75Dropped = false;
    bool demonLifeOrb50Dropped = false;
    bool demonLifeOrb25Dropped = false;
    IRealTowerBoss* realTowerBossAction = nullptr;
    bool shieldDefenseActive = false;
    mutable rt::SpriteRenderer* headRenderer = nullptr;
    mutable bool headRendererResolved = false;

private:
    void DropSmallOrbs();
    void DropBigOrb();
    bool CanDropOrbs();
};

}  // namespace game
