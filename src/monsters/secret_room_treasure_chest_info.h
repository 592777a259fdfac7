// The chest of a treasure-chest secret room ("Prefabs/Monster/SecretRoomTreasureChest", placed by
// MonsterManager::SpawnSecretRoomTreasureChest): a monster that never moves or attacks and breaks
// after 12 hits, one hit point each, shown as dealt (no critical roll); it is never pushed.
//
// Its contents (SettingItem, rolled at set-up for the current difficulty k and floor tower T): one
// piece of rarity 2 (rarity 3 with the high-rarity roll, 20 %, 40 % upgraded, 70 % berserk), the
// floor's evil stones in three or four stacks, rarity-1 pieces, HP and MP potions of the tier of
// the chest's tower position, and in a berserk room sometimes a rarity-2 ring. An upgraded room
// holds more stones, pieces and potions. Opening drops each at the loot level give or take 2.
#pragma once

#include <vector>

#include "monsters/treasure_chest_info.h"

namespace game {

class ChestDropSink;

class SecretRoomTreasureChestInfo : public ChestMonsterInfo {
public:
    static constexpr int kHitPoints = 12;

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
    // The potion tier of the chest's tower position.
    int GetPotionTierByDifficulty() const;
    void SetUpgraded(bool upgraded) { isUpgraded = upgraded; }
    void SetBerserkUpgraded(bool berserk) { isBerserkUpgraded = berserk; }

    std::vector<ItemSet> haveItems;
    bool isUpgraded = false;
    bool isBerserkUpgraded = false;
    // Where the contents go; the world (ChestWorldDrops) when none is set (tests set one).
    ChestDropSink* dropSink = nullptr;
};

}  // namespace game
