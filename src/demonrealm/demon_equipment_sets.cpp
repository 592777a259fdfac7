#include "demonrealm/demon_equipment_sets.h"

#include "demonrealm/demon_boss_rewards.h"
#include "items/equipment_manager.h"
#include "platform/core/game_object.h"

namespace game {

namespace {

using Opt = ItemInfo::ItemOption;

bool ValidBoss(int boss) { return boss >= 0 && boss < DemonEquipmentSets::bossNum; }

// One tier's amount: `tier` reached by the count, what boss `boss`'s set adds to `option`.
std::int64_t TierBonus(int tier, int boss, Opt option) {
    switch (tier) {
        case 0:
            if (boss == 0 && option == Opt::NormalSp) return 10;
            if (boss == 1 && option == Opt::BleedingChance) return 3;
            if (boss == 2 && option == Opt::FireSp) return 10;
            return 0;
        case 1:
            if (boss == 1 && option == Opt::HpStealChance) return 3;
            if (boss != 1 && option == Opt::DecreaseMP) return 3;
            return 0;
        case 2:
            if (boss == 0 && option == Opt::NormalSp) return 15;
            if (boss == 1 && option == Opt::BleedingChance) return 3;
            if (boss == 2 && option == Opt::FireSp) return 15;
            if (boss != 0 && option == Opt::AttackSpeed) return 5;
            return 0;
        default:
            return 0;
    }
}

}  // namespace

bool DemonEquipmentSets::IsSetWeapon(int item, int boss) {
    return ValidBoss(boss) && item == static_cast<int>(ItemInfo::Item::SwordReal0003) + boss;
}

bool DemonEquipmentSets::IsSetGear(int item, int boss) {
    if (!ValidBoss(boss)) return false;
    for (int base : DemonBossRewards::bases)
        if (item == base + boss) return true;
    return false;
}

int DemonEquipmentSets::Count(const std::vector<EquipmentClass>* items, int boss, int mainArtifact,
                              bool artifactCrafted) {
    if (!items || !ValidBoss(boss)) return 0;
    // Slots 1 to 10 that already counted; the weapon slots share one piece.
    std::array<bool, EquipmentManager::equipNum> counted{};
    bool weaponCounted = false;
    int count = 0;
    for (const EquipmentClass& e : *items) {
        const int slot = e.equipSlot;
        if (slot < 1 || slot >= EquipmentManager::equipNum || !e.itemInfo) continue;
        if (counted[static_cast<std::size_t>(slot)]) continue;
        const int id = e.itemInfo->id();
        if (EquipmentManager::IsWeaponSlot(slot)) {
            if (weaponCounted || !IsSetWeapon(id, boss)) continue;
            weaponCounted = true;
        } else if (!IsSetGear(id, boss)) {
            continue;
        }
        counted[static_cast<std::size_t>(slot)] = true;
        ++count;
    }
    if (artifactCrafted && mainArtifact == firstRelicArtifact + boss) ++count;
    return count;
}

std::int64_t DemonEquipmentSets::Bonus(int boss, int count, ItemInfo::ItemOption option) {
    if (!ValidBoss(boss)) return 0;
    std::int64_t total = 0;
    for (int tier = 0; tier < 3; ++tier)
        if (count >= Thresholds[static_cast<std::size_t>(tier)]) total += TierBonus(tier, boss, option);
    return total;
}

std::string DemonEquipmentSets::Describe(int /*setIndex*/) { return {}; }

void DemonEquipmentSets::ShowInContents(rt::GameObject& parent, const ItemInfo& /*item*/) {
    // No set has its description texts yet: the tooltip stays hidden.
    if (rt::GameObject* contents = parent.find("Contents"); contents && contents->activeSelf()) contents->setActive(false);
}

}  // namespace game
