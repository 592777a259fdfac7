// The one record of an item: a stack of a material or usable item, or one piece of equipment
// with its rolled options. Inventory, equipment, storage, shops, drops and saved records all
// hold ItemInfo objects.
//
// The id encodes the kind (below 20000 material, below 100000 usable item, up to 323942
// equipment), the equipment type (bands of 10000 from 100000), the rarity (id mod 10000 in bands
// of 1000) and the tier. The counts itemOptionNum and plusOptionNum say how many options exist;
// every read checks them against the arrays, so a damaged record never reads out of range.
//
// Every record read from a saved form goes through NormaliseLoaded (or the three Force* steps in
// that order) before use: values are rebuilt or migrated, prices recomputed, version 11 set.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/vector2_long.h"
#include "platform/core/math.h"
#include "platform/data/json_fwd.h"

namespace game {

class ItemInfoSave;

// Item ids that have a name of their own. Ids of a numbered series are listed by their first
// member here; every id of the scheme gets its name from ItemInfo::GetItemEnumName.
#define GAME_ITEM_SINGLE_IDS(X)                                                                      \
    X(None, 0)                                                                                       \
    X(GoldSet0, 10000) X(GoldSet1, 10001) X(GoldSet2, 10002)                                         \
    X(ZirlSet0, 10003) X(ZirlSet1, 10004) X(ZirlSet2, 10005)                                         \
    X(Gold, 10006) X(Zirl, 10007)                                                                    \
    X(Snowflake, 11950) X(ReinforceStone, 12000)                                                     \
    X(GoldenTwig, 12100) X(RedKey, 12101) X(GoldenCoinFragment, 12102) X(RedClawFragment, 12103)     \
    X(DemonsFang, 12104) X(DemonsHorn, 12105) X(DemonsCore, 12106) X(GoldenCrystal, 12107)           \
    X(RecoveryLyre, 12108) X(SturdyShield, 12109) X(ManaBracelet, 12110) X(LifeNecklace, 12111)      \
    X(DemonsBone, 12112) X(GoldenScroll, 12113) X(ExperienceBook, 12114) X(DemonsEmblem, 12115)      \
    X(OddDice, 12116) X(DemonsBrightHorn, 12117)                                                     \
    X(OtherWorldItem, 12900)                                                                         \
    X(ReloadAds, 12998) X(TreasureChest, 12999)                                                      \
    X(FireEnergy, 13000) X(IceEnergy, 13001) X(LightningEnergy, 13002) X(SoulEnergy, 13003)          \
    X(WingCrystal, 13004) X(MoonCrystal, 13005) X(MagicStone, 13006) X(DimensionCube, 13007)         \
    X(DragonShield, 13008) X(MagicGlasses, 13009) X(CoreOfDarkOverlord, 13010)                       \
    X(TreasureOfDeath, 13011) X(HaetaeMaskFragment, 13012) X(DragonsFang, 13013)                     \
    X(DragonsHorn, 13014) X(DragonsScale, 13015) X(DragonsCore, 13016) X(DarknessEye, 13017)         \
    X(AncientTriangle, 13018) X(CupOfDeath, 13019) X(BookOfDeath, 13020) X(CrownOfDeath, 13021)      \
    X(CupOfDarkOverLord, 13022) X(FeatherOfDarkOverLord, 13023) X(AncientTreasure, 13024)            \
    X(BloodCrystal, 13025) X(HornOfDarkOverlord, 13026) X(BookOfSoul, 13027)                         \
    X(AncientOfMask, 13028) X(EyeOfDeath, 13029) X(SoulOfDarkOverLord, 13030)                        \
    X(MagicBallOfDark, 13031) X(AncientJewel, 13032) X(RuneOfDeath, 13033)                           \
    X(EyeOfDarkOverLord, 13034) X(EyeOfDemonDragon, 13035)                                           \
    X(AncientWings, 13056) X(CrownOfDarkOverLord, 13057) X(MarkOfDeath, 13058)                       \
    X(BreathOfDemonDragon, 13059)                                                                    \
    X(DemonRelicBlackMoon, 13400) X(DemonRelicBloodshadow, 13401) X(DemonRelicCrimsonLotus, 13402)   \
    X(DemonRealmEssence, 13403) X(DemonRealmRemnant, 13404)                                          \
    X(JewelOfPotential, 13500) X(JewelOfChaos, 13501) X(JewelOfFate, 13502)                          \
    X(JewelOfEvolution, 13503) X(JewelOfAbyss, 13504) X(JewelOfChance, 13505)                        \
    X(BrokenStone, 13900)                                                                            \
    X(MoveSpeedPotion, 22000) X(ExpPotion, 22001) X(GoldPotion, 22002)                               \
    X(DropPotion, 23000) X(ResurrectionPotion, 23001) X(SwordEmblem, 23500) X(BowEmblem, 23501)      \
    X(UniqueSwordRecipe, 30000)                                                                      \
    X(SwordEvent0003, 103400)

class ItemInfo {
public:
    // --- Enumerations (stored as 32-bit integers) ---
    enum class ItemType : std::int32_t { Unknown = 0, Material = 1, UsingItem = 2, Equipment = 3 };
    enum class EquipmentType : std::int32_t {
        None = 0, Weapon = 1, Armor = 2, Head = 3, Shoes = 4, Ring = 5, Necklace = 6, Earring = 7, End = 8
    };
    enum class ItemOption : std::int32_t {
        Number = 0, Skill = 1, Attack = 2, Defence = 3, HP = 4, MP = 5, Evasion = 6, Critical = 7,
        SkillDelay = 8, HpStealChance = 9, MpStealChance = 10, HpRecovery = 11, MpRecovery = 12,
        AttackSpeed = 13, MoveSpeed = 14, ExpUp = 15, GoldUp = 16, NormalAttack = 17, SkillAtacck = 18,
        DecreaseMP = 19, FireSp = 20, LightningSp = 21, IceSp = 22, NormalSp = 23,
        FireSkUp = 1000, LightningSkUp = 1001, IceSkUp = 1002, NormalSkUp = 1003, AllSkUp = 1004,
        DontFrozen = 1005, DecreaseDamage = 1006, RedCounterAttack = 1007, FireArmor = 1008,
        Resurrection = 1009, OverCritical = 1100, GoldExplosion = 1101, PerChainSpark = 1102,
        DashCooldownDown = 1200, DashCountUp = 1201, LuckyDrop = 1202, CounterBuff = 1203,
        ChainLightning = 1300, Explosion = 1301, Vampire = 1400, HunterTalent = 1401, SoulSwordUp = 1402,
        Executioner = 1403, BleedingChance = 1404, HpStealPercent = 1405, MpStealPercent = 1406,
        End = 1407
    };
    enum class Item : std::int32_t {
#define GAME_ITEM_ENUMERATOR(name, value) name = value,
        GAME_ITEM_SINGLE_IDS(GAME_ITEM_ENUMERATOR)
#undef GAME_ITEM_ENUMERATOR
        // First members of the numbered series.
        EvilStone00 = 10200, EvilStone142 = 10342,
        SlimeJelly00 = 12800,
        OtherWorldItem1 = 12901,
        SlimeArtifact00 = 13036, SlimeArtifact19 = 13055,
        HpPotion0 = 20000, MpPotion0 = 20100, Elixir0 = 21000, HpPerPotion0 = 21200, MpPerPotion0 = 21300,
        OtherWorldItem00 = 22500, OtherWorldItem49 = 22549,
        Sword0000 = 100000, Sword0001 = 101000, Sword0002 = 102000, Sword0003 = 103000,
        Sword0004 = 104000, Sword0005 = 105000, Sword0006 = 106000,
        SwordOther0003 = 103500, SwordReal0003 = 103900,
        Bow0000 = 110000, Bow0003 = 113000, BowOther0003 = 113500,
        Armor0000 = 200000, ArmorDemon0003 = 203940,
        Head0000 = 210000, HeadDemon0003 = 213940,
        Shoes0000 = 220000, ShoesDemon0003 = 223940,
        Ring0000 = 300000, RingDemon0003 = 303940,
        Necklace0000 = 310000, Necklace0001 = 311000, NecklaceOther0003 = 313500, NecklaceDemon0003 = 313940,
        Earring0000 = 320000, EarringOther0003 = 323500, EarringDemon0003 = 323940,
        End = 323943
    };

    // --- Constants ---
    static constexpr std::int32_t nowVersionNum = 11;
    static constexpr std::int32_t maxLevel = 750;
    static constexpr std::int32_t specialOptionStart = 1000;
    static constexpr std::int32_t specialOptionEnd = 1403;
    static constexpr std::int32_t gradeTypeNum = 5;
    static constexpr std::int32_t resetSpecialGradeTypeNum = 6;
    static constexpr std::int32_t maxPlusOptionNum = 3;
    static constexpr std::int64_t baseNormalSword = 468, baseRareSword = 1066, baseUniqueSword = 7761,
                                  baseLegendSword = 12935;
    static constexpr std::int64_t baseNormalArmor = 288, baseRareArmor = 752, baseUniqueArmor = 4776,
                                  baseLegendArmor = 7960;
    static constexpr std::int64_t baseNormalHead = 234, baseRareHead = 610, baseUniqueHead = 3877,
                                  baseLegendHead = 6464;
    static constexpr std::int64_t baseNormalShoes = 212, baseRareShoes = 554, baseUniqueShoes = 3488,
                                  baseLegendShoes = 5814;
    static constexpr std::int64_t baseNormalRing = 324, baseRareRing = 846, baseUniqueRing = 5372,
                                  baseLegendRing = 8954;
    // Option counts above this are refused by the readers of saved records.
    static constexpr std::int32_t maxSavedOptionNum = 64;

    // --- Fields, in the order of the saved forms ---
    Item item = Item::None;
    ItemType itemType = ItemType::Unknown;
    EquipmentType equipType = EquipmentType::None;
    std::int32_t itemLevel = 0;  // item level + rarity digit + rarityUp; read through GetItemLevel
    std::int32_t itemOptionNum = 0;
    std::optional<std::vector<ItemOption>> itemOptions;
    std::optional<std::vector<std::int32_t>> itemOptionValues;  // stack count, or a weapon's skill
    std::optional<std::vector<std::int64_t>> equipmentOptionValues;
    std::optional<std::vector<std::int32_t>> itemOptionGrades;
    std::int32_t costType = 0;
    std::int64_t costGold = 0;
    std::int32_t costZirl = 0;
    bool isLock = false;
    std::int32_t versionNum = 0;
    std::optional<std::vector<std::int32_t>> gradeLocks;
    std::int32_t plusOptionNum = 0;
    std::optional<std::vector<ItemOption>> plusOptions;
    std::optional<std::vector<std::int64_t>> plusOptionValues;
    std::optional<std::vector<std::int32_t>> plusOptionGrades;
    std::int32_t rarityUp = 0;

    ItemInfo() = default;
    bool operator==(const ItemInfo&) const = default;

    // --- Identity and kind ---
    ItemInfo ItemInfoClone() const { return *this; }
    bool ItemSetOk() const { return item != Item::None; }
    // Empties the record in place; equipType, costType and versionNum keep their values.
    void ItemGetOkInitSetting();
    void SettingThisItemType();
    void SetItemEquipmentType();
    Item GetItemInfo() const { return item; }
    ItemType GetItemType() const { return itemType; }
    EquipmentType GetItemEquipmentType() const { return equipType; }
    int id() const { return static_cast<int>(item); }

    static ItemType GetItemType(int id);
    static EquipmentType GetItemEquipmentType(int id);
    static int ItemRarity(int id);
    int ThisItemRarity() const { return ItemRarity(id()) + rarityUp; }
    int GetItemLevel() const { return itemLevel - ItemRarity(id()) - rarityUp; }
    void SetLock(bool on) { isLock = on; }
    bool GetLock() const { return isLock; }
    bool IsEquipment() const { return itemType == ItemType::Equipment; }

    // The id scheme's names: icon file names and store keys.
    static bool IsDefinedItem(int id);
    // The enumeration name of the id, or its decimal text when it has none.
    static std::string GetItemEnumName(int id);
    // Every defined id, ascending (None included, End excluded).
    static const std::vector<int>& AllDefinedItems();
    // The enumeration name of an option kind ("Attack"), or its decimal text when it has none:
    // the text keys built from option kinds.
    static std::string GetItemOptionEnumName(ItemOption op);
    static std::string_view GetEquipmentTypeName(EquipmentType type);

    // --- Options ---
    int GetOptionNum() const { return itemOptionNum; }
    int GetItemHaveOptionNum() const { return itemOptionNum; }
    int GetPlusHaveOptionNum() const { return plusOptionNum; }
    ItemOption GetItemOption(int n) const;
    ItemOption GetPlusOption(int n) const;
    std::int64_t GetItemOptionValue(int n) const;
    std::int64_t GetItemOptionValue(ItemOption op) const;
    std::int64_t GetAmountItemOptionValue(ItemOption op) const;
    std::int64_t GetPlusOptionValue(int n) const;
    std::int64_t GetPlusOptionValue(ItemOption op) const;
    std::int64_t CapAbsorptionChanceOption(ItemOption op, std::int64_t value) const;
    bool FirstOptionCheck(int n) const;
    float GetHpStealRecoveryPercent() const;
    float GetMpStealRecoveryPercent() const;
    std::int64_t GetOptionComparisonValue(ItemOption op) const;
    static std::string GetOptionComparisonText(std::int64_t value, ItemOption op);
    static bool IsSpecialOption(ItemOption op);
    int CountSpecialOptions(int ignoredBasicOption) const;
    int CheckSpecialOption() const;
    static bool HasOptionDetail(ItemOption op);
    static std::string GetOptionDetailString(ItemOption op);
    int GetInspectableOptionStartIndex() const;

    // --- Grades and grade locks ---
    int GetGrade(int n) const;
    std::string GetGradeString(int n) const;
    rt::Color GetGradeColor(int n) const;
    bool GetGradeLock(int n);
    void SetGradeLock(int n, bool set);
    int GetChangeableOptionGrade();
    int GetImpossibleOptionGrade();
    bool CheckLegendOptionLockNoploblem();
    int GetBaseOptionGrade() const;

    // --- Stack counts, potions and unit prices ---
    void PlusItemNumber(int nowNum, int getNum);
    bool UseItemNumber(int nowNum, int useNum);
    static int IsPotionType(int id);
    // The evil stones' item numbers, first and last.
    static constexpr int kEvilStoneFirst = static_cast<int>(Item::EvilStone00);
    static constexpr int kEvilStoneLast = static_cast<int>(Item::EvilStone142);
    // The typed other-world tickets of the id scheme: 22500 + 10 x ticket world (0 to 4) +
    // difficulty (0 to 9). Every screen that treats a ticket apart asks this one test.
    static constexpr int kTicketWorldNum = 5;
    static constexpr int kTicketDifficultyNum = 10;
    static constexpr bool IsOtherWorldTicket(int id) {
        return id >= static_cast<int>(Item::OtherWorldItem00) &&
               id < static_cast<int>(Item::OtherWorldItem00) + kTicketWorldNum * kTicketDifficultyNum;
    }
    // The ticket world and the difficulty of a ticket id (meaningful only for tickets).
    static constexpr int OtherWorldTicketWorld(int id) { return (id - static_cast<int>(Item::OtherWorldItem00)) / kTicketDifficultyNum; }
    static constexpr int OtherWorldTicketDifficulty(int id) { return (id - static_cast<int>(Item::OtherWorldItem00)) % kTicketDifficultyNum; }
    static int GetHpPotionByTier(int t) { return t < 9 ? 20000 + t : 21191 + t; }
    static int GetMpPotionByTier(int t) { return t < 9 ? 20100 + t : 21291 + t; }
    int GetCostType() const { return costType; }
    std::int64_t GetCostGold(int n) const;
    std::int64_t GetCostZirl(int n) const;

    // --- Icon path ---
    std::string GetItemPath() const;
    static std::string GetItemPath(int id);

    // --- Texts (item_info_names.cpp) ---
    // Every text comes from the string tables in the selected language; templates get their
    // placeholders replaced (each occurrence). Nothing here changes the item, and no lookup
    // fails: what the rules do not cover gives "???", "?????", "?" or the identifier name, and
    // an entry missing from a table reads "???".
    //
    // The "Inventory" word of the item type ("Unknown", "Material", "UsingItem", "Equipment").
    std::string GetItemTypeName() const;
    // The display name, wrapped in the colour tag of its rarity (ThisItemRarity 1 to 5; 0 gives
    // no tag, any other value the identifier name). Demon gear is never coloured.
    std::string GetItemName() const;
    // The option kind an equipment name is built on: a weapon's option 2, armour, head and
    // shoes' option 1, an accessory's option 0; End when there is none.
    ItemOption GetItemMainOption() const;
    // The grade word of a slime jelly grade 0 to 4 ("Inventory"); "?" for another grade.
    static std::string GetGradeStr(int n);
    // The identifier of the weapon skill of the first Skill option (its icon's name); empty
    // without one.
    std::string GetSkillName() const;
    // The display name of an option kind; "?????" for a kind without one.
    static std::string GetItemOptionName(ItemOption option);
    // The display text of an option value: plain, with "%", the lifesteal percentage, the skill's
    // identifier or the special option's name; "???" for a kind without one.
    static std::string GetItemOptionValueString(std::int64_t n, ItemOption op);
    // GetItemOptionValueString of plus option n; "???" outside 0 to plusOptionNum - 1.
    std::string GetPlusOptionValueString(int n) const;
    // The description of a material or usable item (uncoloured); "???" for equipment and for ids
    // without one.
    std::string GetItemInfoContents() const;

    // Watches every (table, key) the text operations look up, before the lookup; empty: none.
    // For the check that the shipped tables hold every key these operations can ask for.
    using TextLookupObserver = std::function<void(std::string_view table, std::string_view key)>;
    static void SetTextLookupObserver(TextLookupObserver observer);

    // --- Creation ---
    void SettingItem(int itemLv, int setItem, int num);
    void SettingItem(int itemLv, Item setItem, int num) { SettingItem(itemLv, static_cast<int>(setItem), num); }
    void SettingBasicNormalSword();
    void SettingBasicNormalBow();
    std::int64_t GetItemOptionNumWeaponAttack(int itemLv, int rarity, int grade) const;
    std::int64_t GetItemOptionNumArmorDefence(int itemLv, int rarity, int grade) const;
    std::int64_t GetItemOptionNumHeadAndShoesDefence(int itemLv, int rarity, int grade) const;
    std::int64_t GetItemOptionNum(ItemOption op, int lv, int grade, bool subOption, bool plusOption) const;
    ItemOption GetWeaponRandomBasicOption(int opNum, int replacedOptionIndex) const;
    ItemOption GetArmorRandomBasicOption(int opNum, int replacedOptionIndex) const;
    ItemOption GetHeadRandomBasicOption(int opNum, int replacedOptionIndex) const;
    ItemOption GetShoesRandomBasicOption(int opNum, int replacedOptionIndex) const;
    ItemOption GetRingRandomBasicOption(int opNum, int replacedOptionIndex) const;
    ItemOption GetNecklaceRandomBasicOption(int opNum, int replacedOptionIndex) const;
    ItemOption GetEarringRandomBasicOption(int opNum, int replacedOptionIndex) const;
    // The random basic option of this record's equipment type; End for other records.
    ItemOption GetRandomBasicOption(int opNum, int replacedOptionIndex) const;
    ItemOption TryPickShoesSpecialOption(int opNum, int replacedOptionIndex) const;
    ItemOption TryPickAccessorySpecialOption(int opNum, int part, int replacedOptionIndex) const;
    Vector2Long GetOptionMinAndMax(int opNum) const;
    // The weapon skill fixed by a weapon id (BigSwing for ids without a fixed one).
    static int GetFixedBaseWeaponSkill(int id);
    static std::string GetFixedBaseWeaponSkillName(int id);
    static std::string GetWeaponSkillName(int id);
    // The tower factor of a level: the tower table interpolated by the floor.
    static double TowerFactor(int level);

    // --- Prices ---
    static int GetSettingCostType(int id);
    std::int64_t GetSettingCostGold(int id) const;
    std::int32_t GetSettingCostZirl(int id) const;
    void ForceSetCost();

    // --- Upgrades, rerolls and migration ---
    // A copy of this equipment one level higher, with its values and prices at that level; none
    // for other records. The copy shares nothing with this record.
    std::optional<ItemInfo> GetUpgradeThisItemInfo() const;
    bool UpgradeThisItem(int lv);
    bool ChangeGradeAndOptions();
    // The grade of one reroll draw (0 to 999): below 235 Lowest, 435 Low, 635 Mid, 835 High,
    // 850 Legend, else Highest.
    static int GradeFromRerollDraw(int draw);
    bool PlusOptionPossible() const { return plusOptionNum < maxPlusOptionNum; }
    int SetPlusOptionOne();
    int ChangePlusOptionOne();
    // The index of the re-drawn option; -1 when refused (index 0 is a valid answer on rings,
    // necklaces and earrings).
    int ChangeBasicOptionOne();
    int UpgradeItemRarity(int nowRarity, int opNum, int plusNum);
    void ForceSetAbilitys();
    void ForceSetVersionAbilitys();
    // The load normalisation: ForceSetAbilitys, ForceSetCost, ForceSetVersionAbilitys.
    void NormaliseLoaded();

    // --- Saved forms ---
    ItemInfoSave GetThisItemInfoSave() const;
    // Overwrites this record from a plain save record and repairs its shape; false (record
    // unusable, left empty) when the record cannot be repaired.
    bool SetThisItemInfoSave(const ItemInfoSave& save);
    rt::Json ToJson() const;
    // Appends the compact text of ToJson() (the same bytes), written straight as text.
    void AppendJsonText(std::string& out) const;
    // Reads the JSON form: nullopt (with the reason) when a member has the wrong type or range,
    // the record is one no build writes (no "item", or an equipment record whose option count
    // differs from the options, grades or values it stores), or it is damaged beyond repair.
    // The shape is repaired; values are not normalised.
    static std::optional<ItemInfo> FromJson(const rt::Json& j, std::string* error = nullptr);
    // FromJson followed by NormaliseLoaded: what every reader of saved items uses.
    static std::optional<ItemInfo> LoadFromJson(const rt::Json& j, std::string* error = nullptr);
    // Clamps the counts to the arrays and to their ranges, derives the kind from the id and drops
    // what cannot belong to the kind, logging each repair. False when the record cannot be used
    // (a stack without a count, a negative count).
    bool RepairShape(std::string* error = nullptr);

    // The stored level of "HighLevel" that bounds upgrades below level 200.
    static int ReadHighLevel();

private:
    bool IsWeapon() const { return equipType == EquipmentType::Weapon; }
    bool IsNecklaceOrEarring() const {
        return equipType == EquipmentType::Necklace || equipType == EquipmentType::Earring;
    }
    std::int64_t BasicValueAt(int n) const;
    void RepairGradeLocks();
    // The number of basic options of a new piece of rarity r (weapons one more); -1 when r has
    // no count of its own.
    int OptionCountForRarity(int r) const;
    int ForceOptionCount() const;
    // Grows the basic arrays to itemOptionNum entries: main kinds at the main positions, drawn
    // kinds elsewhere, grade and lock 0.
    void PadBasicArrays();
    std::int64_t MainOptionValue(int grade, int level, int rarity) const;
    void RecomputeMainOption();
    void RecomputeOption(int i);
    void RecomputePlusOptions();
    int RollNewGrade(ItemOption kind) const;
    int RollWeaponSkill() const;
    void ApplyLevelStep();
};

}  // namespace game
