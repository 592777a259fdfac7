// The worn equipment in three presets with its option totals and set bonuses.
//
// Still partial: the presets, equipping, saving and loading are not built yet, so the one worn
// item is the starting sword (item 100000 with its skill option BigSwing) in Weapon0, and at
// start the three weapon-skill slots are filled from what is worn (SkillManager::SetSkill). The
// other queries answer as for an empty preset (no demon set piece; the option totals are a plain
// table, empty so every total is 0, until the presets fill it); weaponNum stays 2. The option
// fields' setters (but SetGoldExplosion), set bonuses and the sword emblem's third weapon slot
// are not built yet.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "items/item_info.h"
#include "platform/core/component.h"

namespace game {

class EquipmentManager : public rt::Component {
public:
    enum class EquipmentSlot : int {
        None = 0,
        Weapon0 = 1,
        Weapon1 = 2,
        Armor = 3,
        Head = 4,
        Shoes = 5,
        Ring0 = 6,
        Ring1 = 7,
        Necklace = 8,
        Weapon2 = 9,
        Earring = 10,
        End = 11,
    };

    EquipmentManager() { startingSword.SettingBasicNormalSword(); }

    // The current preset has an entry for the slot; false for None and End.
    bool IsEquipped(EquipmentSlot slot) const { return GetItemInfoWithEquipSlot(slot) != nullptr; }
    // The item worn in the slot of the current preset, or none: the starting sword in Weapon0.
    // Virtual so that a test can answer it.
    virtual const ItemInfo* GetItemInfoWithEquipSlot(EquipmentSlot slot) const {
        return slot == EquipmentSlot::Weapon0 ? &startingSword : nullptr;
    }
    // The value of the skill option (a SkillManager::SkillName, as stored in the item record) of
    // the weapon worn for weapon-skill slot 0, 1 or 2 (Weapon0, Weapon1, Weapon2); 0 when none.
    int GetWeaponSkill(int slot) const;

    // Fills the three weapon-skill slots from what is worn.
    void start() override;

    // The total of one option over the worn items of the current preset and the set bonuses:
    // its entry of `optionTotals`, 0 without one.
    std::int64_t GetEquipmentOption(ItemInfo::ItemOption op) const {
        const auto it = optionTotals.find(op);
        return it == optionTotals.end() ? 0 : it->second;
    }
    // The Attack total seen by weapon slot 0..2; 0 for any other option.
    std::int64_t GetEquipmentPower(ItemInfo::ItemOption /*op*/, int /*slot*/) const { return 0; }
    // Pieces of demon boss `boss`'s set (0 black moon, 1 blood shadow, 2 crimson lotus), 0..9.
    int GetDemonSetCount(int /*boss*/) const { return 0; }
    // Steal recovery percents of the worn items.
    float GetHpStealRecoveryPercent() const { return 0.0f; }
    float GetMpStealRecoveryPercent() const { return 0.0f; }
    double GetDecreaseDamagePer() const { return decreaseDamagePer; }
    // The special damage bonus of the worn equipment for soul (normal), fire, ice and lightning
    // skills plus the title bonuses of that element and of all elements (fractions).
    double GetNormalSpDamagePlusPer() const;
    double GetFireSpDamagePlusPer() const;
    double GetIceSpDamagePlusPer() const;
    double GetLightningSpDamagePlusPer() const;
    // ItemInfo.GetItemLevel of the worn armour; 0 when none is worn.
    int GetEquipedArmorLevel() const { return 0; }
    // Shows the weapon of weapon slot 0..2 on the player's model (tinted for a skill change).
    void ChangePlayerModelWeapon(int /*weapon*/, bool /*skillChange*/) {}

    // goldExplosion = the GoldExplosion total, narrowed to 32 bits (saturating).
    void SetGoldExplosion() { goldExplosion = NarrowCount(GetEquipmentOption(ItemInfo::ItemOption::GoldExplosion)); }
    int GetGoldExplosion() const { return goldExplosion; }

    // The weapon worn in Weapon0 until equipping exists.
    ItemInfo startingSword;
    // Option totals of the current preset; empty (every total 0) until the presets fill it.
    std::map<ItemInfo::ItemOption, std::int64_t> optionTotals;
    double decreaseDamagePer = 0.0;
    // The worn equipment's special damage bonuses (fractions).
    double normalSpDamagePlusPer = 0.0;
    double fireSpDamagePlusPer = 0.0;
    double iceSpDamagePlusPer = 0.0;
    double lightningSpDamagePlusPer = 0.0;
    // Levels the worn equipment adds to every, soul, fire, ice and lightning weapon skill.
    int allSkUp = 0;
    int normalSkUp = 0;
    int fireSkUp = 0;
    int iceSkUp = 0;
    int lightningSkUp = 0;
    // The number of weapon slots: 2, or 3 once the sword emblem has been used.
    int weaponNum = 2;
    int vampire = 0;
    // Option counts of the worn items (whole counts of the option's total).
    int dontFrozen = 0;
    int redCounterAttack = 0;
    int fireArmor = 0;
    int overCritical = 0;
    // 1 or more: a monster's gold ball becomes a gold explosion (EffectManager::CreateGoldBall).
    int goldExplosion = 0;
    int dashCooldownDown = 0;
    int dashCountUp = 0;
    int counterBuff = 0;
    int chainLightning = 0;
    int explosion = 0;
    int soulSwordUp = 0;

private:
    static int NarrowCount(std::int64_t total) {
        return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }
};

}  // namespace game
