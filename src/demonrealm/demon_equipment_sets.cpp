/*
 * Works out how complete a demon boss's equipment set is and turns the piece count into option
 * bonuses and rich text. Count takes the worn list and artifact state from its caller, while
 * Describe asks the equipment manager on "GameManager" for the count. Bonus and Effect both read
 * their amounts through Option and Value, so the number a player sees and the number added come
 * from the same table. Nothing is stored between calls.
 */
#include "demonrealm/demon_equipment_sets.h"

#include <algorithm>

#include "demonrealm/demon_boss_rewards.h"
#include "hud/localization_manager.h"
#include "items/equipment_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace game {

namespace {

using Opt = ItemInfo::ItemOption;

constexpr const char* kTable = "ItemEquipment";
// Seven non-weapon slots, one shared weapon piece and the relic give 9. The heading in
// DescribeWithCount spells this limit out as "/9", so the two have to change together.
constexpr int kMaxPieces = 9;

bool ValidBoss(int boss) { return boss >= 0 && boss < DemonEquipmentSets::bossNum; }

// The first line of tiers 0 to 2, per set.
struct Line {
    Opt option;
    std::int64_t value;
};
// Indexed by tier first, then by set: kFirstLines[1][2] is set 2's line for 5 pieces, DecreaseMP
// 3.
constexpr Line kFirstLines[3][3] = {
    {{Opt::NormalSp, 10}, {Opt::BleedingChance, 3}, {Opt::FireSp, 10}},
    {{Opt::DecreaseMP, 3}, {Opt::HpStealChance, 3}, {Opt::DecreaseMP, 3}},
    {{Opt::NormalSp, 15}, {Opt::BleedingChance, 3}, {Opt::FireSp, 15}},
};
constexpr Line kSecondLineOfTier2{Opt::AttackSpeed, 5};

std::string Text(const std::string& key) { return LocalizationManager::GetLocalizedString(kTable, key); }

int WornCount(int boss) {
    const rt::Scene* scene = rt::Scene::current();
    const rt::GameObject* host = scene ? scene->find("GameManager") : nullptr;
    const EquipmentManager* equipment = host ? host->getComponent<EquipmentManager>() : nullptr;
    return equipment ? equipment->GetDemonSetCount(boss) : 0;
}

}  // namespace

int DemonEquipmentSets::BossFor(int item) {
    // Relies on IsGear having accepted the number: an id ending in 942 then gives boss 2.
    if (DemonBossRewards::IsGear(item)) return item % 1000 - 940;
    if (DemonBossRewards::IsRelic(item)) return item - DemonBossRewards::kFirstRelic;
    return DemonBossRewards::WeaponBoss(item);
}

bool DemonEquipmentSets::IsSetWeapon(int item, int boss) {
    // The three weapons need consecutive ids in boss order. The range check comes first so that
    // boss -1 cannot match the id just before them.
    return ValidBoss(boss) && item == static_cast<int>(ItemInfo::Item::SwordReal0003) + boss;
}

bool DemonEquipmentSets::IsSetGear(int item, int boss) {
    // BossFor also answers for relics and weapons, hence the separate gear test.
    return ValidBoss(boss) && DemonBossRewards::IsGear(item) && BossFor(item) == boss;
}

int DemonEquipmentSets::Count(const std::vector<EquipmentClass>* items, int boss, int mainArtifact,
                              bool artifactCrafted) {
    if (!items || !ValidBoss(boss)) return 0;
    // Slots 1 to 10 that already counted; the weapon slots share one piece.
    std::array<bool, EquipmentManager::equipNum> counted{};
    bool weaponCounted = false;
    int count = 0;
    for (const EquipmentClass& e : *items) {
        // An item of no set yields -1 here, which never equals a checked boss.
        if (!e.itemInfo || BossFor(e.itemInfo->id()) != boss) continue;
        const int slot = e.equipSlot;
        if (slot < 1 || slot >= EquipmentManager::equipNum) continue;
        // A slot is marked only once it has counted, so an entry rejected below does not keep a
        // later entry for the same slot from counting.
        if (counted[static_cast<std::size_t>(slot)]) continue;
        const int id = e.itemInfo->id();
        if (EquipmentManager::IsWeaponSlot(slot)) {
            // A gear piece of the right boss lying in a weapon slot gets this far and is dropped
            // here.
            if (weaponCounted || !IsSetWeapon(id, boss)) continue;
            weaponCounted = true;
        } else if (!DemonBossRewards::IsGear(id)) {
            continue;
        }
        counted[static_cast<std::size_t>(slot)] = true;
        ++count;
    }
    // The relic is matched by artifact number, not item id: for boss 2 that is 98 + 2 = 100.
    if (artifactCrafted && mainArtifact == firstRelicArtifact + boss) ++count;
    return std::min(count, kMaxPieces);
}

ItemInfo::ItemOption DemonEquipmentSets::Option(int boss, int tier, int part) {
    // Number stands for "no such line"; Effect turns it into an empty text.
    if (!ValidBoss(boss) || tier < 0 || tier > 2) return Opt::Number;
    if (part == 0) return kFirstLines[tier][boss].option;
    if (part == 1 && tier == 2) return kSecondLineOfTier2.option;
    return Opt::Number;
}

std::int64_t DemonEquipmentSets::Value(int boss, int tier, int part) {
    if (!ValidBoss(boss) || tier < 0 || tier > 2) return 0;
    if (part == 0) return kFirstLines[tier][boss].value;
    if (part == 1 && tier == 2) return kSecondLineOfTier2.value;
    return 0;
}

// Reached tiers accumulate. Set 0 gives NormalSp 10 from 2 pieces and 10 + 15 = 25 from 7; tier 3
// is left out of the loop because its effect is not an option amount.
std::int64_t DemonEquipmentSets::Bonus(int boss, int count, ItemInfo::ItemOption option) {
    if (!ValidBoss(boss)) return 0;
    std::int64_t total = 0;
    for (int tier = 0; tier < 3; ++tier) {
        if (count < Thresholds[static_cast<std::size_t>(tier)]) continue;
        if (Option(boss, tier, 0) == option) total += Value(boss, tier, 0);
        // Set 0's second line is its maximum-health bonus (MaxHpBonus), not an option.
        if (tier == 2 && boss != 0 && Option(boss, tier, 1) == option) total += Value(boss, tier, 1);
    }
    return total;
}

std::string DemonEquipmentSets::Effect(int boss, int tier, int part) {
    if (!ValidBoss(boss)) return {};
    // Tier 3 must be handled before Option is asked, since Option knows no line for it.
    if (tier == 3) return Text("DemonSetFinal" + std::to_string(boss));
    if (tier == 2 && part == 1 && boss == 0) return Text("DemonSetMaxHp");
    const Opt option = Option(boss, tier, part);
    if (option == Opt::Number) return {};
    return ItemInfo::GetItemOptionName(option) + " +" + std::to_string(Value(boss, tier, part)) + "%";
}

std::string DemonEquipmentSets::Describe(int setIndex) {
    if (!ValidBoss(setIndex)) return {};
    return DescribeWithCount(setIndex, WornCount(setIndex));
}

std::string DemonEquipmentSets::DescribeWithCount(int setIndex, int count) {
    if (!ValidBoss(setIndex)) return {};
    // Keeps the heading within 0/9 to 9/9 whatever count is passed in.
    const int n = std::clamp(count, 0, kMaxPieces);
    std::string out = "\n<size=85%><align=left><color=#E8BF71>";
    out += Text("DemonSet" + std::to_string(setIndex));
    out += " (" + std::to_string(n) + "/9)</color>";
    // With 5 pieces the [2] and [5] tiers get the reached colour, while [7] and [9] stay in the
    // other.
    for (int tier = 0; tier < 4; ++tier) {
        const int threshold = Thresholds[static_cast<std::size_t>(tier)];
        out += "\n<color=";
        out += n < threshold ? "#A9A3B5" : "#9DDDAD";
        out += ">[" + std::to_string(threshold) + "] " + Effect(setIndex, tier, 0);
        if (tier == 2) out += "\n    " + Effect(setIndex, 2, 1);
        out += "</color>";
    }
    out += "\n<size=75%>" + Text("DemonSetRule") + "</size></align></size>";
    return out;
}

void DemonEquipmentSets::ShowInContents(rt::GameObject& parent, const ItemInfo& item) {
    rt::GameObject* contents = parent.find("Contents");
    if (!contents) return;
    const std::string description = Describe(item);
    if (description.empty()) {
        if (contents->activeSelf()) contents->setActive(false);
        return;
    }
    contents->setActive(true);
    // A description that is not empty starts with a line break followed by a tag, so the search
    // for the first other character succeeds and substr gets a valid position.
    if (rt::GameObject* textObject = contents->find("Text"))
        if (rt::Text* text = textObject->getComponent<rt::Text>())
            text->setText(description.substr(description.find_first_not_of('\n')));
}

}  // namespace game
