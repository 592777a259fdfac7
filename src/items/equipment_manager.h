// The worn equipment in three presets with its option totals and set bonuses.
//
// The component lives on "GameManager". Each preset is a list of worn entries (EquipmentClass:
// the item object itself and its slot); only the current preset is worn. The operations are
// split by concern: equipping, presets and the start sequence (equipment_manager.cpp), the
// player's model and its copy in the inventory panel (equipment_model.cpp), the option totals,
// their readers and the demon set bonuses (equipment_options.cpp), and the file "EquipmentData"
// with its cloud text (equipment_save.cpp).
//
// The upgrade queries ask the upgrade screen (UpgradeItemUI on the same object) whether a worn
// item of the current preset can take its next upgrade step with what the player holds; without
// that screen they answer false.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/item_info.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/data/protected_files.h"
#include "platform/render/sprite.h"

namespace rt {
class GameObject;
class Image;
}  // namespace rt

namespace game {

class ArtifactManager;
class CharController;
class InventoryManager;
class PlayerInfo;
class SkillManager;

// One worn item: the item object itself (a change to the item is a change to the worn item)
// and the EquipmentManager::EquipmentSlot value it is worn in.
struct EquipmentClass {
    std::shared_ptr<ItemInfo> itemInfo;
    int equipSlot = 0;

    EquipmentClass() = default;
    EquipmentClass(std::shared_ptr<ItemInfo> item, int slot) : itemInfo(std::move(item)), equipSlot(slot) {}
    const std::shared_ptr<ItemInfo>& GetItemInfo() const { return itemInfo; }
    int GetEquipSlot() const { return equipSlot; }
};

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
    using Preset = std::vector<EquipmentClass>;
    using ItemPtr = std::shared_ptr<ItemInfo>;

    // One past the last slot value: slot loops run from 1 to 10.
    static constexpr int equipNum = 11;
    static constexpr int presetNum = 3;

    static constexpr const char* NowPresetNumKey = "NowPresetNum";
    static constexpr const char* UsedSwordEmblemKey = "UsedSwordEmblem";
    static constexpr const char* FileName = "EquipmentData";
    static constexpr const char* Scope = "Equipment";
    static constexpr const char* CloudKey = "Cloud:EquipmentItems";

    EquipmentManager();

    // --- Equipping and presets (equipment_manager.cpp) ---
    // Registers the model copy's templates and caches the host's SkillManager and
    // InventoryManager and the player's PlayerInfo and CharController.
    void awake() override;
    // The start sequence: the model copy, the weapon count, the file, the basic sword, the
    // weapon-skill slots, the model's weapon and the first demon set refresh.
    void start() override;
    // At the end of every frame: the demon set refresh.
    void lateUpdate() override;

    // The slot rules. The equipment type a slot takes (None for None, End and any other number).
    static ItemInfo::EquipmentType AcceptedType(EquipmentSlot slot);
    // A slot an item can be worn in: 1..10.
    static constexpr bool IsWearSlot(int slot) { return slot >= static_cast<int>(EquipmentSlot::Weapon0) && slot < equipNum; }
    // A value of EquipmentSlot, None and End included.
    static constexpr bool IsKnownSlot(int slot) {
        return slot >= static_cast<int>(EquipmentSlot::None) && slot <= static_cast<int>(EquipmentSlot::End);
    }
    static constexpr bool IsWeaponSlot(int slot) {
        return slot == static_cast<int>(EquipmentSlot::Weapon0) || slot == static_cast<int>(EquipmentSlot::Weapon1) ||
               slot == static_cast<int>(EquipmentSlot::Weapon2);
    }
    // An equipment item of the type `slot` takes, `slot` one of 1..10.
    static bool FitsEquipmentSlot(EquipmentSlot slot, const ItemInfo* item);
    EquipmentSlot GetEquipPossibleSlot(ItemInfo::EquipmentType type) const;
    // Puts a bag item into a slot, or with none takes the slot's item off (a copy goes back to the
    // bag). False, with nothing changed, without the bag, for a slot outside 1..10, an empty slot
    // or a full bag on a take-off, an item that does not fit or is not in the bag, and a copy the
    // bag refuses. Into an occupied Weapon0 with no second or third weapon, the old weapon moves
    // to Weapon1; into any other occupied slot, the old item takes the new one's place in the bag.
    // The item is taken by value: a caller may pass the bag's own entry, which the move out of
    // the bag replaces.
    bool EquipItem(EquipmentSlot ePos, ItemPtr item);
    bool IsEquipped(EquipmentSlot slot) const { return GetItemInfoWithEquipSlot(slot) != nullptr; }
    bool IsAnySlotOfTypeEquipped(ItemInfo::EquipmentType type) const;
    // The item of the slot in the current preset, or none. Virtual so that a test can answer it.
    virtual const ItemInfo* GetItemInfoWithEquipSlot(EquipmentSlot slot) const;
    // The shared item object of the slot in the current preset, or none.
    ItemPtr GetItemWithEquipSlot(EquipmentSlot slot) const;
    const ItemInfo* GetItemInfoWithEquipType(ItemInfo::EquipmentType type) const;
    int GetItemRarity(int n) const;
    int GetEquipedArmorLevel() const;
    void SetWeaponNumber();
    int GetWeaponNumber() const { return weaponNum; }
    void ChangePreset(int setNum);
    int GetNowPresetNum() const { return nowPresetNum; }
    int ChangePossibleOtherPreset() const;
    bool DeleteAndCreateNewItemInfoWithJewel(EquipmentSlot eSlot, const ItemInfo* originInfo, const ItemPtr& newInfo);
    // Whether an item worn in any slot but the two rings passes UpgradeItemUI::CheckItemPossible;
    // false without the upgrade screen on this object.
    bool GetUpgradePossibleEquipment() const;
    // Whether a worn weapon passes it (GetFirstUpgradableWeaponInfo is not none).
    bool GetUpgradePossibleWeapon() const;
    // The first of the Weapon0, Weapon1 and Weapon2 items that passes it; none without the screen.
    const ItemInfo* GetFirstUpgradableWeaponInfo() const;
    // The current preset's list.
    const Preset& CurrentPreset() const { return equipItemInfos[static_cast<std::size_t>(nowPresetNum)]; }

    // --- The player's model (equipment_model.cpp) ---
    // Shows the weapon of weapon slot 0..2 on the player's model (tinted for a skill change).
    void ChangePlayerModelWeapon(int weapon, bool skillChange);
    // Rebuilds the model copy under "Canvas/OptionPanel/InvenPanel/Panel/Left_Panel".
    void ResetModel();
    void ResetAdvancedOptions() { ResetModel(); }
    void SetInventoryWeaponSprite(const rt::Sprite* sprite);
    // Where the model copy lives, and the templates it is made from ("Prefabs/CharacterModel/" +
    // model name + "UI", one per model; registered by awake).
    static constexpr const char* kInventoryModelParent = "Canvas/OptionPanel/InvenPanel/Panel/Left_Panel";
    static void RegisterModelUiTemplates();
    // Builds "InvenPanel"/"Panel"/"Left_Panel" under the menu's option panel, closed.
    static void BuildInventoryModelPanel(rt::GameObject& optionPanel);

    // --- Option totals (equipment_options.cpp) ---
    // The total of one option over the current preset's entries (negative item sums count 0)
    // plus the demon set bonuses.
    std::int64_t GetEquipmentOption(ItemInfo::ItemOption op) const;
    // The Attack total seen by weapon slot 0..2; 0 for any other option.
    std::int64_t GetEquipmentPower(ItemInfo::ItemOption op, int slot) const;
    // The skill option value (a SkillManager::SkillName) of the weapon worn for weapon-skill
    // slot 0, 1 or 2; any other value reads Weapon0; 0 when none.
    int GetWeaponSkill(int slot) const;
    float GetHpStealRecoveryPercent() const;
    float GetMpStealRecoveryPercent() const;
    int GetSpecialLegendaryCount() const;
    // Pieces of demon boss `boss`'s set (0 black moon, 1 blood shadow, 2 crimson lotus), 0..9.
    int GetDemonSetCount(int boss) const;
    void RefreshDemonSetBonuses();
    void ForceResetOption(ItemInfo::ItemOption op);
    void SetItemOption(const ItemInfo* item);
    void CheckAndSetOptions(const ItemInfo* item, ItemInfo::ItemOption beforeOption);
    void ResetChangeEquipmentOptions();
    // The special damage bonus of the worn equipment for soul (normal), fire, ice and lightning
    // skills plus the title bonuses of that element and of all elements (fractions).
    double GetNormalSpDamagePlusPer() const;
    double GetFireSpDamagePlusPer() const;
    double GetIceSpDamagePlusPer() const;
    double GetLightningSpDamagePlusPer() const;
    double GetDecreaseDamagePer() const { return decreaseDamagePer; }

    void SetNormalSpDamagePlusPer();
    void SetFireSpDamagePlusPer();
    void SetIceSpDamagePlusPer();
    void SetLightningSpDamagePlusPer();
    void SetDecreaseDamagePer();
    void SetNormalSkUp();
    void SetFireSkUp();
    void SetIceSkUp();
    void SetLightningSkUp();
    void SetAllSkUp();
    void SetDontFrozen();
    void SetRedCounterAttack();
    void SetFireArmor();
    void SetResurrection();
    void SetOverCritical();
    void SetGoldExplosion();
    void SetDashCooldownDown();
    void SetDashCountUp();
    void SetLuckyDrop();
    void SetCounterBuff();
    void SetChainLightning();
    void SetExplosion();
    void SetVampire();
    void SetHunterTalent();
    void SetSoulSwordUp();

    int GetNormalSkUp() const { return normalSkUp; }
    int GetFireSkUp() const { return fireSkUp; }
    int GetIceSkUp() const { return iceSkUp; }
    int GetLightningSkUp() const { return lightningSkUp; }
    int GetAllSkUp() const { return allSkUp; }
    int GetDontFrozen() const { return dontFrozen; }
    int GetRedCounterAttack() const { return redCounterAttack; }
    int GetFireArmor() const { return fireArmor; }
    int GetResurrection() const { return resurrection; }
    int GetOverCritical() const { return overCritical; }
    int GetGoldExplosion() const { return goldExplosion; }
    int GetDashCooldownDown() const { return dashCooldownDown; }
    int GetDashCountUp() const { return dashCountUp; }
    int GetLuckyDrop() const { return luckyDrop; }
    int GetCounterBuff() const { return counterBuff; }
    int GetChainLightning() const { return chainLightning; }
    int GetExplosion() const { return explosion; }
    int GetVampire() const { return vampire; }
    int GetHunterTalent() const { return hunterTalent; }
    int GetSoulSwordUp() const { return soulSwordUp; }

    // --- The file and the cloud text (equipment_save.cpp) ---
    // An entry the game never makes (outside the slots 1..10, a second one for a slot, an item
    // that does not fit its slot, a weapon in Weapon2 while "UsedSwordEmblem" is not 1) would still count in every option total: hidden gear. The file
    // holding one is refused whole (and restored from its copies); a cloud text's is skipped.
    // Each is logged.
    //
    // One preset's list as read from a text, before it is judged: a null element is nullopt.
    using ParsedPreset = std::vector<std::optional<EquipmentClass>>;

    // Writes the file (unless forced, only when the guard allows it).
    void SaveEquipment(bool forceWrite);
    // Reads "NowPresetNum" (0..2, anything else counts as 0 and stays stored) and the file, with
    // recovery from its copies; once, at start.
    void LoadEquipment();
    // Parses file bytes into three lists for `weapons` weapon slots (2 or 3); false with the
    // error's text.
    static bool TryParseEquipmentBytes(const std::vector<std::uint8_t>& data, int weapons,
                                       std::array<Preset, presetNum>& loaded, std::string& error);
    // Appends the entries of one parsed preset to `target` for `weapons` weapon slots (2 or 3),
    // each item through the load migration; nothing when either is none. Throws InvalidOperationError "Null equipment entry in preset "
    // + `preset` or "Invalid equipment entry in preset " + `preset` for an entry that may not be
    // worn, and whatever the migration throws.
    static void AppendParsedEquipments(const ParsedPreset* source, int weapons, Preset* target, int preset);
    // Makes the lists the worn presets and recomputes the options of the old and the new items.
    void ApplyParsedEquipments(std::array<Preset, presetNum> loaded);
    bool TryApplyRestoredEquipment(const rt::ProtectedFile& safeFile, const std::string& restoreReason);
    // The file's text over the three current lists, byte for byte.
    std::string GetSaveEquipmentStringWithCloud() const;
    // Replaces the presets by a cloud text's: an entry that may not be worn or whose migration
    // fails is skipped, and the presets and the current preset ("NowPresetNum" is read then)
    // change only once the new lists are whole; a refused text changes neither.
    void LoadEquipmentWithCloud(std::string_view jsonTx);
    // Empties the three presets and writes the file with force.
    void DeleteAllDatas();
    // The entries over the three presets.
    int GetEquipmentItemCountForGuard() const;

    // The conversion every worn item read from the file or a cloud text goes through
    // (ItemInfo::NormaliseLoaded: option arrays rebuilt, prices recomputed, older record
    // versions migrated). It may throw on a record it cannot convert; a test may replace it.
    static inline void (*loadedItemMigration)(ItemInfo&) = [](ItemInfo& item) { item.NormaliseLoaded(); };

    // --- State ---
    std::array<Preset, presetNum> equipItemInfos{};
    int weaponNum = 2;
    int nowPresetNum = 0;

    // Option totals of the current preset (see equipment_options.cpp).
    double normalSpPlusPer = 0.0;
    double fireSpPlusPer = 0.0;
    double iceSpPlusPer = 0.0;
    double lightningSpPlusPer = 0.0;
    double decreaseDamagePer = 0.0;
    int normalSkUp = 0;
    int fireSkUp = 0;
    int iceSkUp = 0;
    int lightningSkUp = 0;
    int allSkUp = 0;
    int dontFrozen = 0;
    int redCounterAttack = 0;
    int fireArmor = 0;
    int resurrection = 0;
    int overCritical = 0;
    // 1 or more: a monster's gold ball becomes a gold explosion (EffectManager::CreateGoldBall).
    int goldExplosion = 0;
    int dashCooldownDown = 0;
    int dashCountUp = 0;
    int luckyDrop = 0;
    int counterBuff = 0;
    int chainLightning = 0;
    int explosion = 0;
    int vampire = 0;
    int hunterTalent = 0;
    int soulSwordUp = 0;

    // Demon set bookkeeping; the artifacts' reference is looked up from const readers too.
    mutable rt::Ref<ArtifactManager> demonSetArtifactManager;
    bool demonSetsReady = false;
    std::array<int, 3> lastDemonSetCounts{-1, -1, -1};

    rt::Ref<SkillManager> skillManager;
    rt::Ref<InventoryManager> inventoryManager;
    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<CharController> charController;
    // The copy of the player's model in the inventory panel; ResetModel makes and sets it.
    rt::Ref<rt::GameObject> playerModelTfInUI;

    // Every rewrite of the equipment file that equipping, taking off and the start's sword asked
    // for (what a caller can watch without reading the file).
    int equipmentSaveRequests = 0;

protected:
    static inline const bool saveStaticResets_ =
        rt::StaticResets::keep("EquipmentManager", rt::StaticSpan::Program, loadedItemMigration);

    static int NarrowCount(std::int64_t total) {
        return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    }

private:
    // --- Option totals' helpers (equipment_options.cpp) ---
    // The current preset's list; none while nowPresetNum names no preset.
    const Preset* WornList() const;
    // Equipping (equipment_manager.cpp).
    Preset& CurrentList();
    bool TakeOff(EquipmentSlot ePos, std::size_t worn);
    // The common end of an equip (`equipped` set) or a take-off (none) of slot ePos.
    void FinishChange(EquipmentSlot ePos, const ItemInfo* equipped);
    void RequestSave();
    // Weapon-skill slots 0 and 1, and 2 while a third weapon slot exists, are set for a worn
    // weapon of the current preset and cleared for an empty weapon slot. Without a third weapon
    // slot, skill slot 2 is cleared when `clearThirdWithoutSlot` and left as it is otherwise.
    void SkillSlotsFollowWeapons(bool clearThirdWithoutSlot);
    // The neighbours, each through its cached reference: one that is unset (or whose target is
    // gone) is looked up again, and none is looked up before this component is awake on its host.
    SkillManager* Skills();
    InventoryManager* Bag();
    PlayerInfo* Player();
    CharController* Controller();
    ArtifactManager* Artifacts() const;
    // The model (equipment_model.cpp).
    std::string CurrentModelName();
};

}  // namespace game
