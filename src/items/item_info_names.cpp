// The texts of an item: its name in the colour of its rarity, the name of its type, its
// description, the names and value texts of option kinds, the slime jellies' grade words and the
// identifier of a weapon's skill.
//
// Every text is looked up in a named string table in the selected language; a template's
// placeholders (OPTION, NUMBER, RARITY, ITEMTYPE, TARGET0, TARGET, NUM, {TARGET}, {ARTIFACT})
// are replaced wherever they occur. A key missing from its table reads "???", so the player
// never sees a key or the missing-entry notice.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "demonrealm/demon_boss_rewards.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "items/inventory_manager.h"
#include "items/item_file_helpers.h"
#include "items/item_info.h"
#include "platform/core/static_resets.h"
#include "platform/data/format.h"
#include "platform/text/localization.h"
#include "player/lifesteal_recovery_curve.h"
#include "skills/skill_manager.h"

namespace game {

namespace {

using Op = ItemInfo::ItemOption;

constexpr const char* kEquipmentTable = "ItemEquipment";
constexpr const char* kUsingItemTable = "ItemUsingItem";
constexpr const char* kInformationsTable = "Informations";
constexpr const char* kInventoryTable = "Inventory";
constexpr const char* kArtifactsTable = "Artifacts";
constexpr const char* kStageTable = "Stage";
constexpr const char* kMagicPassiveTitleTable = "MagicPassiveTitle";
constexpr const char* kUnknown = "???";

// Holds the single observer that SetTextLookupObserver writes and Text reads. As a function-local
// static it is built on first use, so code that runs during static initialisation can reach it
// without depending on the order of files.
ItemInfo::TextLookupObserver& LookupObserver() {
    static ItemInfo::TextLookupObserver observer;
    return observer;
}

// The variable exists for its initialiser, which registers the reset at start-up. The reset
// empties the stored function, so an observer set in one run does not carry over into the next.
[[maybe_unused]] const bool kObserverReset =
    rt::StaticResets::add("ItemInfoTexts", rt::StaticSpan::Program, [] { LookupObserver() = nullptr; });

// The text of `key` in `table`; "???" when the table has no text for it.
std::string Text(std::string_view table, std::string_view key) {
    if (const auto& observer = LookupObserver()) observer(table, key);
    std::string text = LocalizationManager::GetLocalizedString(table, key);
    // A missing entry can come back as an empty string or as a notice that starts with the missing
    // prefix. Both must be caught here, because callers paste the result straight into larger
    // texts.
    if (text.empty() || std::string_view(text).starts_with(rt::Localization::kMissingPrefix)) return kUnknown;
    return text;
}

std::string Replace(std::string_view text, std::string_view placeholder, std::string_view value) {
    return rt::Format::replace(text, placeholder, value);
}

// Both ends are included, so a range of nine ids is written first to first + 8. The array lookups
// below rely on this to stay in bounds.
bool InRange(int id, int first, int last) { return id >= first && id <= last; }

// The identifier name of a weapon skill, or the value in decimal when it names none.
std::string SkillIdentifier(std::int64_t value) {
    // The range is tested on the 64-bit value before the cast, so a large stored number cannot
    // wrap into a valid skill. End itself passes the test; if it has no name text, it falls
    // through to the decimal form.
    if (value >= 1 && value < static_cast<std::int64_t>(SkillManager::SkillName::End) + 1) {
        const std::string_view name = SkillManager::SkillNameText(static_cast<SkillManager::SkillName>(value));
        if (!name.empty()) return std::string(name);
    }
    return std::to_string(value);
}

// --- Shared word lists ---

constexpr std::array<const char*, 9> kSizeWords = {"Small",      "Medium",     "Large",
                                                   "Extra",      "ExtraLarge", "ExtraExtra",
                                                   "ExtraRare",  "ExtraUnique", "ExtraLegend"};
// These are keys into the "Inventory" table, indexed by the grade that SlimeJellyGrade returns. A
// new grade there needs a word here, or GetGradeStr answers "?".
constexpr std::array<const char*, 5> kGradeWords = {"Low", "Mid", "High", "Highest", "Legend"};
// Inserted as they stand, without a table lookup, and with the percent sign included. The elixir
// numbers below carry no sign, so the two lists are not interchangeable.
constexpr std::array<const char*, 5> kPercentWords = {"30%", "40%", "50%", "60%", "70%"};
constexpr std::array<const char*, 9> kElixirPercents = {"20", "25", "30", "35", "40", "45", "60", "70", "90"};
// The numerals of the five mythic blocks of evil stones (the first has none).
constexpr std::array<const char*, 5> kMythicStoneNumerals = {"", "II", "III", "IV", "V"};
// The difficulty words of the evil-stone blocks below the mythic ones (block 0 has none).
constexpr std::array<const char*, 6> kStoneDifficulties = {"", "Nightmare", "Hell", "Challenge", "Transcendence", "Hero"};
// Indexed by evil-stone block 0 to 5, in the same order as the difficulty words above. Mythic
// blocks share a single template key instead and differ by numeral.
constexpr std::array<const char*, 6> kStoneNameKeys = {"EvilStone",        "EvilStoneNightmare",
                                                       "EvilStoneHell",    "EvilStoneChallenge",
                                                       "EvilStoneTranscendence", "EvilStoneHero"};

// Each block holds one stone per tower, so offset / 13 gives the block and offset % 13 the tower.
constexpr int kEvilStoneBlock = 13;
// This is 10200 + 6 x 13, the first id of block 6. EvilStoneName subtracts 6 from the block to
// index the numerals, so this value, the block size and that 6 must change together.
constexpr int kEvilStoneMythicFirst = 10278;

// "(" difficulty ")" for index 1 to 6, "(" Mythic numeral ")" for 7 to 9; nothing otherwise.
std::string DifficultySuffix(int index) {
    // Slot 0 is a filler that keeps the index equal to the difficulty number; the guard below
    // starts at 1 and does not read it.
    static constexpr std::array<const char*, 7> kKeys = {"",     "Nightmare", "Hell",  "Challenge",
                                                         "Transcendence", "Hero", "Mythic"};
    static constexpr std::array<const char*, 3> kNumerals = {"II", "III", "IV"};
    // Index 6 gives the "Mythic" text with no numeral. Index 7 takes numeral slot 0, so the second
    // mythic step reads "II".
    if (index >= 1 && index <= 6) return "(" + Text(kStageTable, kKeys[static_cast<std::size_t>(index)]) + ")";
    if (index >= 7 && index <= 9)
        return "(" + Text(kStageTable, "Mythic") + kNumerals[static_cast<std::size_t>(index - 7)] + ")";
    return {};
}

// The grade of a slime jelly by its block; -1 for an id that is none.
int SlimeJellyGrade(int id) {
    // The last digit is the jelly's kind, 0 to 4, and the rest is its block. For 12823 the kind is
    // 3 and the block 12820, which gives grade 2; 12805 has kind 5 and is rejected.
    const int kind = id % 10;
    if (kind > 4) return -1;
    const int block = id - kind;
    switch (block) {
        case 12800: return 0;
        case 12810: return 1;
        case 12820: return 2;
        case 13800: return 3;
        case 13810: return 4;
        default: return -1;
    }
}

// The materials named by their artifact text (identifier name + "Name" in "Artifacts").
bool IsArtifactMaterial(int id) {
    // The gaps at 12102, 12103 and 13012 are deliberate for the callers: OtherName and Contents
    // handle those ids in branches of their own, with different keys. Widening a range over them
    // would change both their name and their description.
    return InRange(id, 12100, 12101) || InRange(id, 12104, 12117) || InRange(id, 13000, 13011) ||
           InRange(id, 13013, 13053) || InRange(id, 13056, 13059) || InRange(id, 13400, 13404);
}

bool IsDemonGear(int id) {
    // Each base stands for three consecutive ids, base to base + 2.
    for (int base : DemonBossRewards::bases)
        if (InRange(id, base, base + 2)) return true;
    return false;
}

// --- Names ---

// The equipment name before its colour; `done` is set when it is final (no colour tag).
std::string EquipmentName(const ItemInfo& item, bool& done) {
    const int id = item.id();
    // The leading digits choose the type word and the last three the number. For 103005 the kind
    // is 10 (Sword), the number 5 and the rarity digit 3, giving the keys "N5" and "R3".
    const int kind = id / 10000;
    const char* word = nullptr;
    switch (kind) {
        case 10: word = "Sword"; break;
        case 11: word = "Bow"; break;
        case 20: word = "Armor"; break;
        case 21: word = "Head"; break;
        case 22: word = "Shoes"; break;
        case 30: word = "Ring"; break;
        case 31: word = "Necklace"; break;
        case 32: word = "Earring"; break;
        default: break;
    }
    const bool weaponKind = kind == 10 || kind == 11;
    if (!word || (id < 120000) != weaponKind) {
        // With no type word a template cannot be filled, so the raw enum name is returned and
        // `done` makes GetItemName skip the colouring.
        done = true;
        return ItemInfo::GetItemEnumName(id);
    }
    const int number = id % 1000;
    const Op main = item.GetItemMainOption();
    // GetItemMainOption answers End when the record has no usable main option, so this one
    // comparison also covers missing and too short option lists.
    const bool withOption = static_cast<std::int32_t>(main) < static_cast<std::int32_t>(Op::End);
    // The limit for the "Sp" templates depends on the option: number 150 takes "SpItemName" when
    // there is a main option, but plain "ItemNameNoOption" when there is none.
    const char* templateKey = withOption ? (number < 100 ? "ItemName" : "SpItemName")
                                         : (number < 500 ? "ItemNameNoOption" : "SpItemNameNoOption");
    // Only the two plain templates have their rarity filled in. Comparing through string_view
    // compares the characters; two const char* would compare addresses.
    const bool withRarity = templateKey == std::string_view("ItemName") ||
                            templateKey == std::string_view("ItemNameNoOption");
    std::string name = Text(kEquipmentTable, templateKey);
    // The replacements run one after another on the growing name, so a translated word that
    // contained a later placeholder, such as NUMBER, would be replaced in its turn.
    if (withOption) name = Replace(name, "OPTION", Text(kEquipmentTable, ItemInfo::GetItemOptionEnumName(main)));
    name = Replace(name, "NUMBER", Text(kEquipmentTable, "N" + std::to_string(number)));
    if (withRarity) name = Replace(name, "RARITY", Text(kEquipmentTable, "R" + std::to_string((id % 10000) / 1000)));
    return Replace(name, "ITEMTYPE", Text(kEquipmentTable, word));
}

// Expects an id already checked against the evil-stone range, since the block indexes arrays
// without a further test. Counting from 10200, id 10292 has offset 92, so block 7 and tower 1: the
// mythic template with "N1" and the numeral "II".
std::string EvilStoneName(int id) {
    const int offset = id - ItemInfo::kEvilStoneFirst;
    const int block = offset / kEvilStoneBlock;
    const std::string tower = Text(kEquipmentTable, "N" + std::to_string(offset % kEvilStoneBlock));
    if (id < kEvilStoneMythicFirst)
        return Replace(Text(kUsingItemTable, kStoneNameKeys[static_cast<std::size_t>(block)]), "TARGET0", tower);
    const std::string name = Replace(Text(kUsingItemTable, "EvilStoneMythic"), "TARGET0", tower);
    // For block 6 the numeral is empty, which removes the placeholder and leaves the name without
    // a number.
    return Replace(name, "NUM", kMythicStoneNumerals[static_cast<std::size_t>(block - 6)]);
}

// The name of a material or usable item before its colour.
std::string OtherName(int id) {
    const std::string enumName = ItemInfo::GetItemEnumName(id);
    // The gold and gem ids interleave: 10006 belongs with gold and 10007 with gems, so neither
    // group is a single range.
    if (InRange(id, 10000, 10002) || id == 10006) return Text(kInformationsTable, "Gold");
    if (InRange(id, 10003, 10005) || id == 10007) return Text(kInformationsTable, "Gem");
    if (InRange(id, ItemInfo::kEvilStoneFirst, ItemInfo::kEvilStoneLast)) return EvilStoneName(id);
    if (id == 11950 || id == 12000) return Text(kUsingItemTable, enumName);
    if (IsArtifactMaterial(id)) return Text(kArtifactsTable, enumName + "Name");
    if (id == 12102 || id == 12103 || id == 13012 || InRange(id, 13500, 13505)) return Text(kUsingItemTable, enumName);
    // The template key comes from the last digit and the word from the block. So 12801 and 13801
    // share "SlimeJelly1" but read "Low" and "Highest" through GetGradeStr.
    if (const int grade = SlimeJellyGrade(id); grade >= 0)
        return Replace(Text(kUsingItemTable, "SlimeJelly" + std::to_string(id % 10)), "TARGET",
                       ItemInfo::GetGradeStr(grade));
    // The ten ids share one base name, and the last digit picks the suffix: 12900 has none, 12903
    // gets the Challenge text and 12907 the Mythic text with "II".
    if (InRange(id, 12900, 12909)) return Text(kUsingItemTable, "OtherWorldItem") + DifficultySuffix(id - 12900);
    if (InRange(id, 22500, 22549)) {
        const int block = (id - 22500) / 10;
        // The key ends in "0" because it is named after the first id of each ten. For 22537 the
        // block is 3, so the key is "OtherWorldItem30" and the suffix that of index 7.
        return Text(kUsingItemTable, "OtherWorldItem" + std::to_string(block) + "0") + DifficultySuffix(id % 10);
    }
    if (id == 12998 || id == 12999) return Text(kUsingItemTable, enumName);
    if (id == 13900) return Text(kArtifactsTable, "BrokenStoneName");
    // The size word is itself a table key, looked up before it goes into the template. The nine
    // ids match the nine entries of kSizeWords, so the range and the list have to grow together.
    if (InRange(id, 20000, 20008))
        return Replace(Text(kUsingItemTable, "HpPotion"), "TARGET0", Text(kUsingItemTable, kSizeWords[static_cast<std::size_t>(id - 20000)]));
    if (InRange(id, 20100, 20108))
        return Replace(Text(kUsingItemTable, "MpPotion"), "TARGET0", Text(kUsingItemTable, kSizeWords[static_cast<std::size_t>(id - 20100)]));
    if (InRange(id, 21000, 21008))
        return Replace(Text(kUsingItemTable, "Elixir"), "TARGET0", Text(kUsingItemTable, kSizeWords[static_cast<std::size_t>(id - 21000)]));
    if (InRange(id, 21200, 21204))
        return Replace(Text(kUsingItemTable, "HpPotion"), "TARGET0", kPercentWords[static_cast<std::size_t>(id - 21200)]);
    if (InRange(id, 21300, 21304))
        return Replace(Text(kUsingItemTable, "MpPotion"), "TARGET0", kPercentWords[static_cast<std::size_t>(id - 21300)]);
    if (InRange(id, 22000, 22002) || InRange(id, 23000, 23001) || InRange(id, 23500, 23501))
        return Text(kUsingItemTable, enumName);
    return kUnknown;
}

// Step 0 leaves the name untagged. A step outside 0 to 5 drops the composed name and falls back to
// the enum name of `id`, which is why the id is passed along.
std::string Colored(std::string name, int step, int id) {
    static constexpr std::array<const char*, 6> kTags = {"",          "<color=#3776F3>", "<color=#7739FF>",
                                                         "<color=#FF961A>", "<color=#DE2A7B>", "<color=#E74232>"};
    if (step == 0) return name;
    if (step < 0 || step > 5) return ItemInfo::GetItemEnumName(id);
    return kTags[static_cast<std::size_t>(step)] + name + "</color>";
}

// --- Descriptions ---

std::string ArtifactMaterialContents(std::string_view artifactKey) {
    // The braces are part of the placeholder here. Replacing a bare TARGET would leave "{" and "}"
    // around the inserted text.
    const std::string text = Replace(Text(kUsingItemTable, "ArtifactMaterialContents"), "{TARGET}",
                                     Text(kArtifactsTable, artifactKey));
    return Replace(text, "{ARTIFACT}", Text(kArtifactsTable, "Artifact"));
}

// The "TARGET0" of an evil stone's description: its tower and, from the second block on, its
// difficulty in brackets. A mythic block's numeral follows the "Mythic" text directly, as in the
// difficulty names, so the one "Mythic" text serves both.
std::string EvilStoneContents(int id) {
    // Uses the same split as EvilStoneName but reads the tower from the "Stage" table. For 10292
    // that is the "Tower1" text followed by the Mythic text and "II" in brackets; block 0 gets no
    // brackets.
    const int offset = id - ItemInfo::kEvilStoneFirst;
    const int block = offset / kEvilStoneBlock;
    std::string target = Text(kStageTable, "Tower" + std::to_string(offset % kEvilStoneBlock));
    if (block >= 1 && block <= 5) {
        target += "(" + Text(kStageTable, kStoneDifficulties[static_cast<std::size_t>(block)]) + ")";
    } else if (block >= 6) {
        target += "(" + Text(kStageTable, "Mythic") + kMythicStoneNumerals[static_cast<std::size_t>(block - 6)] + ")";
    }
    return Replace(Text(kUsingItemTable, "EvilStoneContents"), "TARGET0", target);
}

std::string Contents(int id) {
    const std::string enumName = ItemInfo::GetItemEnumName(id);
    if (InRange(id, ItemInfo::kEvilStoneFirst, ItemInfo::kEvilStoneLast)) return EvilStoneContents(id);
    if (id == 11950 || id == 12000 || InRange(id, 13500, 13505) || InRange(id, 23500, 23501))
        return Text(kUsingItemTable, enumName + "Contents");
    if (IsArtifactMaterial(id)) return ArtifactMaterialContents(enumName + "Name");
    switch (id) {
        // These four ids lie outside IsArtifactMaterial, so their artifact is named by a fixed key
        // instead of one built from the enum name.
        case 12102: return ArtifactMaterialContents("GoldenCoinName");
        case 12103: return ArtifactMaterialContents("RedClawName");
        case 13012: return ArtifactMaterialContents("HaetaeMaskName");
        case 13900: return ArtifactMaterialContents("ShiningStoneName");
        default: break;
    }
    if (SlimeJellyGrade(id) >= 0) return Text(kUsingItemTable, "SlimeJelly" + std::to_string(id % 10) + "Contents");
    if (InRange(id, 12900, 12909))
        return Replace(Text(kUsingItemTable, "OtherWorldItemContents"), "{TARGET}", DifficultySuffix(id - 12900));
    // Flat potions show the amount from InventoryManager's own recovery table, so the text follows
    // the values kept there. The index runs from 0 to 8.
    if (InRange(id, 20000, 20008))
        return Replace(Text(kUsingItemTable, "HpPotionContents"), "TARGET0",
                       std::to_string(InventoryManager::hpRecovery[static_cast<std::size_t>(id - 20000)]));
    if (InRange(id, 20100, 20108))
        return Replace(Text(kUsingItemTable, "MpPotionContents"), "TARGET0",
                       std::to_string(InventoryManager::mpRecovery[static_cast<std::size_t>(id - 20100)]));
    if (InRange(id, 21000, 21008))
        return Replace(Text(kUsingItemTable, "ElixirContents"), "TARGET0", kElixirPercents[static_cast<std::size_t>(id - 21000)]);
    // Reuses the flat potion's template; the percent word brings its own sign, so the same
    // sentence serves both kinds.
    if (InRange(id, 21200, 21204))
        return Replace(Text(kUsingItemTable, "HpPotionContents"), "TARGET0", kPercentWords[static_cast<std::size_t>(id - 21200)]);
    if (InRange(id, 21300, 21304))
        return Replace(Text(kUsingItemTable, "MpPotionContents"), "TARGET0", kPercentWords[static_cast<std::size_t>(id - 21300)]);
    if (InRange(id, 22000, 22002) || InRange(id, 23000, 23001)) return Text(kUsingItemTable, enumName + "Contents");
    if (InRange(id, 22500, 22549)) {
        // The tens above 22500 select the world, 0 to 4, and the last digit is handed on as the
        // index. For 22537 that is world 3, index 7.
        const auto world = static_cast<StageManager::OtherWorldType>((id - 22500) / 10);
        return Replace(Text(kUsingItemTable, "OtherWorldItemContentsBase"), "{TARGET}",
                       StageManager::GetTowerName(world, id % 10, true));
    }
    return kUnknown;
}

// Kinds whose value is shown as a text and not as a number. The kinds 1006 and 1404 to 1406 fall
// in the gaps because GetItemOptionValueString formats them as percentages.
bool IsSpecialOptionKind(std::int32_t v) {
    return v == 1005 || InRange(v, 1007, 1009) || InRange(v, 1100, 1102) || InRange(v, 1200, 1203) ||
           InRange(v, 1300, 1301) || InRange(v, 1400, 1403);
}

}  // namespace

// Replaces the previous observer. Passing an empty function turns observation off, since Text
// tests the function before calling it.
void ItemInfo::SetTextLookupObserver(TextLookupObserver observer) { LookupObserver() = std::move(observer); }

std::string ItemInfo::GetItemTypeName() const {
    switch (itemType) {
        case ItemType::Unknown: return Text(kInventoryTable, "Unknown");
        case ItemType::Material: return Text(kInventoryTable, "Material");
        case ItemType::UsingItem: return Text(kInventoryTable, "UsingItem");
        case ItemType::Equipment: return Text(kInventoryTable, "Equipment");
    }
    // Reached when the stored type holds a number outside the enumerators. Leaving out a default
    // lets the compiler warn when a new type has no case.
    return kUnknown;
}

ItemInfo::ItemOption ItemInfo::GetItemMainOption() const {
    if (itemType != ItemType::Equipment) return ItemOption::End;
    // The main option sits at a fixed slot per equipment type: 2 for weapons, 1 for armour, head
    // and shoes, 0 for jewellery.
    int index = -1;
    switch (equipType) {
        case EquipmentType::Weapon: index = 2; break;
        case EquipmentType::Armor:
        case EquipmentType::Head:
        case EquipmentType::Shoes: index = 1; break;
        case EquipmentType::Ring:
        case EquipmentType::Necklace:
        case EquipmentType::Earring: index = 0; break;
        default: return ItemOption::End;
    }
    // Both the recorded count and the real list must reach past the slot. A weapon with two
    // options has no slot 2 and so counts as having no main option.
    if (itemOptionNum <= index || !itemOptions || static_cast<int>(itemOptions->size()) <= index) return ItemOption::End;
    return (*itemOptions)[static_cast<std::size_t>(index)];
}

std::string ItemInfo::GetItemName() const {
    // Tested before the item type: demon gear has a text of its own under its enum name and is
    // returned without a colour tag.
    if (IsDemonGear(id())) return Text(kEquipmentTable, GetItemEnumName(id()));
    std::string name;
    if (itemType == ItemType::Equipment) {
        bool done = false;
        name = EquipmentName(*this, done);
        if (done) return name;
    } else {
        name = OtherName(id());
    }
    return Colored(std::move(name), ThisItemRarity(), id());
}

std::string ItemInfo::GetGradeStr(int n) {
    if (n < 0 || n >= static_cast<int>(kGradeWords.size())) return "?";
    return Text(kInventoryTable, kGradeWords[static_cast<std::size_t>(n)]);
}

std::string ItemInfo::GetSkillName() const {
    if (!itemOptions) return {};
    // The smaller of the recorded count and the list size bounds the loop, so a count larger than
    // the list cannot read past its end.
    const int count = std::min(itemOptionNum, static_cast<int>(itemOptions->size()));
    for (int i = 0; i < count; ++i) {
        if ((*itemOptions)[static_cast<std::size_t>(i)] != ItemOption::Skill) continue;
        std::int64_t value = 0;
        // The value of slot 0 is kept in itemOptionValues, while later slots read
        // equipmentOptionValues at the same index. If the list is missing or too short the value
        // stays 0, and the result is "0".
        if (i == 0) {
            if (itemOptionValues && !itemOptionValues->empty()) value = (*itemOptionValues)[0];
        } else if (equipmentOptionValues && static_cast<int>(equipmentOptionValues->size()) > i) {
            value = (*equipmentOptionValues)[static_cast<std::size_t>(i)];
        }
        return SkillIdentifier(value);
    }
    return {};
}

std::string ItemInfo::GetItemOptionName(ItemOption option) {
    const auto v = static_cast<std::int32_t>(option);
    // Most table keys differ from the enumerator's name, so they are spelled out. The last group
    // passes its enum name through as the key, so renaming one of those names also needs a change
    // in the table.
    switch (option) {
        case ItemOption::Skill: return Text(kInformationsTable, "Skill");
        case ItemOption::Attack: return Text(kInformationsTable, "ATK");
        case ItemOption::Defence: return Text(kInformationsTable, "DEF");
        case ItemOption::HP: return Text(kInformationsTable, "HP");
        case ItemOption::MP: return Text(kInformationsTable, "MP");
        case ItemOption::Evasion: return Text(kInformationsTable, "Evasion");
        case ItemOption::Critical: return Text(kInformationsTable, "CriticalChance");
        case ItemOption::SkillDelay: return Text(kInformationsTable, "CooldownTime");
        case ItemOption::HpStealChance: return Text(kInformationsTable, "HpStealChance");
        case ItemOption::MpStealChance: return Text(kInformationsTable, "MpStealChance");
        case ItemOption::HpRecovery: return Text(kInformationsTable, "HpRecovery");
        case ItemOption::MpRecovery: return Text(kInformationsTable, "MpRecovery");
        case ItemOption::AttackSpeed: return Text(kInformationsTable, "AttackSpeed");
        case ItemOption::MoveSpeed: return Text(kInformationsTable, "MoveSpeed");
        case ItemOption::ExpUp: return Text(kInformationsTable, "EXP");
        case ItemOption::GoldUp: return Text(kInformationsTable, "Gold");
        case ItemOption::NormalAttack: return Text(kInformationsTable, "IncreaseNormalDamage");
        case ItemOption::SkillAtacck: return Text(kInformationsTable, "IncreaseMagicDamage");
        case ItemOption::DecreaseMP: return Text(kMagicPassiveTitleTable, "DecreaseSkillMp");
        case ItemOption::FireSp: return Text(kInformationsTable, "IncreaseFireSpDamage");
        case ItemOption::LightningSp: return Text(kInformationsTable, "IncreaseLightningSpDamage");
        case ItemOption::IceSp: return Text(kInformationsTable, "IncreaseIceSpDamage");
        case ItemOption::NormalSp: return Text(kInformationsTable, "IncreaseNormalSpDamage");
        case ItemOption::FireSkUp:
        case ItemOption::LightningSkUp:
        case ItemOption::IceSkUp:
        case ItemOption::NormalSkUp:
        case ItemOption::AllSkUp:
        case ItemOption::DecreaseDamage:
        case ItemOption::BleedingChance:
        case ItemOption::HpStealPercent:
        case ItemOption::MpStealPercent: return Text(kInformationsTable, GetItemOptionEnumName(option));
        default: break;
    }
    // Special kinds share the one heading "Attribute"; what sets them apart is the text that
    // GetItemOptionValueString returns for them.
    if (IsSpecialOptionKind(v)) return Text(kInformationsTable, "Attribute");
    return "?????";
}

std::string ItemInfo::GetItemOptionValueString(std::int64_t n, ItemOption op) {
    const auto v = static_cast<std::int32_t>(op);
    if (op == ItemOption::Skill) return SkillIdentifier(n);
    // Plain numbers and percentages are told apart by the option's numeric value, so renumbering
    // the enum would silently change the format. A value of 15 reads "15" for kind 5 and "15%" for
    // kind 6.
    if (InRange(v, 2, 5) || InRange(v, 11, 12) || InRange(v, 1000, 1004)) return std::to_string(n);
    if (InRange(v, 6, 10) || InRange(v, 13, 23) || v == 1006 || v == 1404) return std::to_string(n) + "%";
    // The stored number is not shown directly for these two kinds: the recovery curve turns it
    // into a percentage first, printed with at most one decimal.
    if (v == 1405 || v == 1406) return rt::Format::number(LifestealRecoveryCurve::ItemPercent(n), "0.#") + "%";
    // The number `n` plays no part here; the kind alone selects the text.
    if (IsSpecialOptionKind(v)) return Text(kInformationsTable, GetItemOptionEnumName(op));
    return kUnknown;
}

std::string ItemInfo::GetPlusOptionValueString(int n) const {
    if (n < 0 || n >= plusOptionNum) return kUnknown;
    const ItemOption op = GetPlusOption(n);
    const auto v = static_cast<std::int32_t>(op);
    // The kinds a plus option can have.
    if (!InRange(v, 2, 23) && v != 1404) return kUnknown;
    return GetItemOptionValueString(GetPlusOptionValue(n), op);
}

std::string ItemInfo::GetItemInfoContents() const {
    // Equipment has no description text, so it is turned away before its id reaches the id ranges
    // in Contents.
    if (itemType == ItemType::Equipment) return kUnknown;
    return Contents(id());
}

}  // namespace game
