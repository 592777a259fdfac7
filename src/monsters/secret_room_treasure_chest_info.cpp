/*
 * Rolls a chest's contents when it is armed, keeps them in haveItems and hands them to a drop sink
 * when the last hit point goes. The upgraded and berserk flags are read during the roll, so they
 * must be set before SetMonster. Damage decides the number shown, not how fast the chest breaks.
 */
#include "monsters/secret_room_treasure_chest_info.h"

#include <algorithm>

#include "dungeon/treasure_chest_drops.h"
#include "effects/damage_expression.h"
#include "items/drop_item_level_rules.h"
#include "items/item_info.h"
#include "monsters/chest_draws.h"
#include "monsters/monster_action.h"
#include "monsters/monster_loot.h"
#include "monsters/monster_manager.h"
#include "platform/core/game_object.h"
#include "platform/data/random.h"
#include "settings/audio/sound_effect_manager.h"

namespace game {

namespace {

using chest_draws::kTowers;
using chest_draws::R;
using chest_draws::Roll;

constexpr int kSword = 100000, kArmor = 200000, kHead = 210000, kShoes = 220000, kRing = 300000, kEarring = 320000;

}  // namespace

int SecretRoomTreasureChestInfo::GetPotionTierByDifficulty() const {
    return chest_rules::PotionTier(nowTowerStatus.difficult, nowTowerStatus.type);
}

void SecretRoomTreasureChestInfo::SetMonster(bool elite, bool haveItem) {
    // SettingItem only appends, so without this a chest set up again would keep its earlier
    // contents as well.
    haveItems.clear();
    ArmChest(elite, haveItem, kHitPoints, [this] { SettingItem(); });
}

void SecretRoomTreasureChestInfo::SettingItem() {
    const StagePosition at = GetStagePosition();
    const int k = at.difficulty;
    const int T = at.towerType;
    auto add = [&](int item, int num) { haveItems.push_back({item, num}); };

    // 1. The high-rarity flag.
    const float first = Roll();
    bool h = false;
    // Berserk wins when both flags are set. These two cases take a draw of their own; the first
    // draw is always made but counts only in a plain room.
    if (isBerserkUpgraded) h = Roll() < 70.0f;
    else if (isUpgraded) h = Roll() < 40.0f;
    else h = first < 20.0f;

    // 2. One piece of rarity 2 or 3.
    const int rarity = h ? 3 : 2;
    // R leaves out its upper bound, so this gives 0 to 6. 4 has no case and becomes a ring, as
    // does 6 below difficulty 4, where a ring therefore has two chances in seven.
    switch (R(0, 7)) {
        case 0: add(MonsterLoot::EquipmentId(kSword, rarity, T), 1); break;
        case 1: add(MonsterLoot::EquipmentId(kArmor, rarity, T), 1); break;
        case 2: add(MonsterLoot::EquipmentId(kHead, rarity, T), 1); break;
        case 3: add(MonsterLoot::EquipmentId(kShoes, rarity, T), 1); break;
        case 5: add(MonsterLoot::EquipmentId(kEarring, rarity, T), 1); break;
        case 6:
            if (k >= 4) {
                add(h ? 313500 + T : 312000 + T, 1);
                break;
            }
            [[fallthrough]];
        default: add(MonsterLoot::EquipmentId(kRing, rarity, T), 1); break;
    }

    // 3. Evil stones in p stacks.
    int total = R(8, 13);
    // The product is cut to a whole number: 8 to 12 stones become 20 to 30, and 9 gives 22.
    if (isUpgraded) total = static_cast<int>(total * 2.5);
    const int p = R(3, 5);
    const int stone = 10200 + T + k * kTowers;
    int left = total;
    // Each stack takes an even share of what is left, give or take one, and the last takes the
    // rest, so the sum is always total. With 10 stones in 3 stacks, draws of +1 and -1 give 4, 2
    // and 4.
    for (int q = p; q >= 1; --q) {
        int take = left;
        if (q > 1) {
            take = std::max(1, left / q + R(-1, 2));
            // Leaves at least one stone for each stack still to come.
            take = std::min(take, left - (q - 1));
        }
        if (take >= 1) {
            add(stone, take);
            left -= take;
        }
    }

    // 4. Rarity-1 pieces.
    const int pieces = R(2, 5) + (isUpgraded ? 2 : 0);
    static constexpr int kKinds[6] = {kSword, kArmor, kHead, kShoes, kRing, kEarring};
    for (int i = 0; i < pieces; ++i) add(MonsterLoot::EquipmentId(kKinds[R(0, 6)], 1, T), 1);

    // 5. Potions: the HP potion takes the smaller half.
    int e = R(5, 7);
    if (isUpgraded) e *= 2;
    const int tier = GetPotionTierByDifficulty();
    // An odd count occurs only without the upgrade: 5 gives 2 HP and 3 MP potions, while a doubled
    // count splits evenly.
    add(ItemInfo::GetHpPotionByTier(tier), e / 2);
    add(ItemInfo::GetMpPotionByTier(tier), e - e / 2);

    // 6. A berserk room's ring.
    if (isBerserkUpgraded && Roll() < 20.0f) add(MonsterLoot::EquipmentId(kRing, 2, T), 1);
}

void SecretRoomTreasureChestInfo::TakenDamage(const rt::BigInt& dam, rt::Vec2 /*direc*/, bool /*skill*/,
                                              bool /*frozen*/, rt::GameObject* /*obj*/,
                                              PlayerDamageElement /*element*/) {
    // Zero damage passes this test and costs a hit point like any other hit.
    if (!isAlive || dam < rt::BigInt(0)) return;
    if (SoundEffectManager* sound = soundEffectManager.get()) sound->UseMonsterHitSound();
    criOn = false;
    tempThisPos = transform().position() + rt::Vec2{0.0f, monTall};
    ShowNumber(dam, static_cast<int>(DamageExpression::DamageSource::Normal));
    curHP -= rt::BigInt(1);
    if (curHP < rt::BigInt(1)) {
        DeadMonster();
        return;
    }
    SetHealthBar();
    // Stopping the running routine first keeps a quick second hit from having two of them at work
    // at once.
    if (damagIng) stopRoutine("DamagedRoutine");
    startRoutine("DamagedRoutine", DamagedRoutine());
}

void SecretRoomTreasureChestInfo::DeadMonster() {
    if (!isAlive) return;
    // Cleared before the drops, so a repeated call cannot hand out the contents twice.
    isAlive = false;
    if (itemDrop) {
        ChestWorldDrops world(*this);
        ChestDropSink& sink = dropSink ? *dropSink : static_cast<ChestDropSink&>(world);
        const int lv = DropItemLevelRules::FromMonsterLevel(lootMonsterLevel);
        // The level is drawn once per entry, so a stack shares one level while separate entries
        // may differ: with lv 10, each lands between 8 and 12.
        for (const ItemSet& set : haveItems) sink.DropItem(set.item, lv - R(-2, 3), set.num);
    }
    haveItems.clear();
    StartChestDeath();
}

}  // namespace game
