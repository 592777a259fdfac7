// The slime worlds' monster model: ordinary slimes (monType 0), special slimes (1 to 99) and
// the slime dungeon's boss (390). Their death pays through the run's multipliers and tallies
// (SlimeMonsterRegenSystem on "SlimeRegenManager(Clone)"), and drops slime jellies, time
// pick-ups and, from the boss, the slime artifact of its world and variant (slimeNum).
//
// Death, in order: the kill record; with loot the gold (gold x goldMul100 / 100), the Zirl
// (Zirl x (1 + zirlLv)) and the experience (experience x 2 x expMul100 / 100, given to the
// player, whose own multipliers apply on top), each counted into the run; then the drops by
// type with the drop factor F (DropFactor) and draws r in [0, 100):
//   type 0: a jelly when r < F x 0.0015, then a 1 s pick-up when r < 0.55;
//   types 1 to 99: a jelly when r < F x 0.01, then a 3 s pick-up when r < 0.7;
//   type 390: a 7 s pick-up; two jelly rolls r < F x (difficulty + 20); the slime artifact
//     13014 + 2 x monTower + slimeNum when r < F x ((difficulty - monTower + 11) x 5 + 30).
// Jellies and the artifact drop in the monster's room as dungeon rewards; pick-ups are offered
// 0.5 above the monster.
#pragma once

#include "monsters/monster_info.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace game {

class SlimeMonsterRegenSystem;

class SlimeWorldMonsterInfo : public MonsterInfo {
public:
    static constexpr int kBossType = 390;
    static constexpr int kSlimeArtifactBase = 13014;

    // What a death pays at the run's multipliers.
    struct Rewards {
        rt::BigInt gold;
        int zirl = 0;
        rt::BigInt exp;
    };
    static Rewards PayAt(const rt::BigInt& gold, int zirl, const rt::BigInt& exp, int goldMul100, int zirlLv,
                         int expMul100);
    // F: 1 (1.2 with the drop potion running) + 0.7 + the artifacts' and the title's drop
    // bonus + the run's Drop option.
    static float DropFactor(bool dropPotion, float artifactBonus, float titleBonus, float runDropPer);

    // Where the drop rolls go.
    struct DropSink {
        virtual ~DropSink() = default;
        virtual void Jelly() = 0;
        virtual void PlusSeconds(int seconds) = 0;
        virtual void Artifact(int itemId) = 0;
    };
    // The type's drop rolls, in order (see above), with F.
    static void RollDrops(int monType, float f, int difficulty, int monTower, int slimeNum, DropSink& sink);
    // The jelly of a death at a difficulty: kind digit (45, 30, 10, 10, 5 % for Exp, Gold, Drop,
    // Zirl, Time) drawn first, then the tier (lower tier of the difficulty's row or the next).
    static int JellyItemFor(int difficulty);

    // The run of this visit (looked up again when the cached one is gone), then the base set-up.
    void SetMonster(bool elite, bool haveItem) override;
    void DeadMonster() override;
    // One slime jelly in the monster's room, a dungeon reward.
    void DropSlimeJelly();

    // The boss variant, 0 or 1 (set by the boss's template).
    int slimeNum = 0;
    // The run of the current visit, shared by every slime.
    static inline rt::Ref<SlimeMonsterRegenSystem> slimeMonsterRegenSystem;

private:
    SlimeMonsterRegenSystem* Run();

    static inline const bool slimeResets_ =
        rt::StaticResets::keep("SlimeWorldMonsterInfo", rt::StaticSpan::Scene, slimeMonsterRegenSystem);
};

// The slime dungeon boss's model when it needs no slime rewards: the plain monster model.
class SlimeDungeonBossMonsterInfo : public MonsterInfo {};

}  // namespace game
