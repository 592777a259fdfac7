// The reward chest of other world 8 ("Prefabs/Monster/SpecialTreasureChest", placed by
// MonsterManager::SetSpecialTreasureChest once that world's clear condition reaches zero): a
// monster that never moves or attacks and breaks after 20 hits, one hit point each whatever the
// damage.
//
// Its contents (SettingItem, rolled at set-up with the drop factor F = title drop bonus +
// artifact drop bonus + 1 (1.2 with the drop potion) + 0.7): demon materials by difficulty, a red
// key, a ring and an earring of tower 12, the four energies, the difficulty's artifact material
// under a bad-luck counter, a jewel and Zirl. Opening adds a necklace under its own counter; a
// counter is stored under the item name of its id (the decimal digits when no item has it).
#pragma once

#include <vector>

#include "monsters/treasure_chest_info.h"

namespace game {

class ChestDropSink;

class SpecialTreasureChestInfo : public ChestMonsterInfo {
public:
    static constexpr int kHitPoints = 20;
    // The artifact material's counter steps by difficulty 1-4 and from 5.
    static constexpr int kMaterialStepLow = 25;
    static constexpr int kMaterialStepHigh = 20;
    static constexpr int kNecklaceStep = 2;

    struct ItemSet {
        int item = 0;
        int num = 0;
    };

    void SetMonster(bool elite, bool haveItem) override;
    void DeadMonster() override;
    void TakenDamage(const rt::BigInt& dam, rt::Vec2 direc, bool skill, bool frozen, rt::GameObject* obj,
                     PlayerDamageElement element) override;

    void SettingItem();
    const std::vector<ItemSet>& GetHaveItemInfo() const { return haveItems; }

    // The drop factor F of the current title, artifact and potion bonuses.
    static float DropFactor();
    // The artifact material of a difficulty (0 for none) and its counter step.
    static int ArtifactMaterial(int difficulty);
    static int ArtifactMaterialStep(int difficulty) {
        return difficulty >= 5 ? kMaterialStepHigh : kMaterialStepLow;
    }
    // The necklace that drops (X) and the item id its counter is kept under (V) at difficulty k
    // for the chest's tower.
    struct Necklace {
        int dropped;
        int counter;
    };
    static Necklace NecklaceOf(int k, int tower);

    std::vector<ItemSet> haveItems;
    // Where the contents go; the world (ChestWorldDrops) when none is set (tests set one).
    ChestDropSink* dropSink = nullptr;
};

}  // namespace game
