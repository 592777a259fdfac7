// The item texts against small tables whose every text names its key, so each case shows which
// template, words and colour an operation chose and where it put them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "items/item_info.h"
#include "platform/text/localization.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Op = ItemInfo::ItemOption;

// The texts: templates show where each placeholder went.
class ItemTextTables : public ::testing::Test {
protected:
    // Localization keeps its state in static calls shared by all tests, so tables from an earlier
    // test are dropped first. The files must be written before loadTables reads the folder, and
    // the locale is chosen last.
    void SetUp() override {
        rt::Localization::reset();
        // The bracket shape tells which template was used: square with a main option, curly for
        // the special one, round without a main option, angled for the special one without. The
        // special templates have no RARITY placeholder, so a rarity word in a result also gives
        // the choice away.
        Write("ItemEquipment", R"json({
            "ItemName": {"en": "[RARITY|NUMBER|OPTION|ITEMTYPE]"},
            "SpItemName": {"en": "{NUMBER|OPTION|ITEMTYPE}"},
            "ItemNameNoOption": {"en": "(RARITY|NUMBER|ITEMTYPE)"},
            "SpItemNameNoOption": {"en": "<NUMBER|ITEMTYPE>"},
            "Sword": {"en": "sword"}, "Bow": {"en": "bow"}, "Ring": {"en": "ring"}, "Armor": {"en": "armor"},
            "N0": {"en": "n0"}, "N1": {"en": "n1"}, "N3": {"en": "n3"}, "N400": {"en": "n400"}, "N500": {"en": "n500"},
            "R0": {"en": "r0"}, "R1": {"en": "r1"}, "R3": {"en": "r3"}, "R4": {"en": "r4"},
            "Attack": {"en": "atk"}, "Critical": {"en": "crit"}, "HP": {"en": "hp"},
            "ArmorDemon0103": {"en": "bloodshadow armor"}})json");
        // The placeholders differ between entries: TARGET0 in potions and stones, plain TARGET in
        // jellies, and TARGET within braces in the material texts. Where the braces touch the word
        // before them, as in OtherWorldItemContents, a suffix is joined without a space, and an
        // empty one leaves no trace.
        Write("ItemUsingItem", R"json({
            "OtherWorldItem": {"en": "token"}, "OtherWorldItem10": {"en": "golden ticket"},
            "HpPotion": {"en": "TARGET0 hp potion"}, "Small": {"en": "small"},
            "EvilStone": {"en": "TARGET0 stone"}, "EvilStoneMythic": {"en": "TARGET0 stone (mythicNUM)"},
            "SlimeJelly2": {"en": "TARGET jelly"},
            "EvilStoneContents": {"en": "from TARGET0"}, "HpPotionContents": {"en": "heals TARGET0"},
            "ArtifactMaterialContents": {"en": "makes {TARGET} ({ARTIFACT})"},
            "OtherWorldItemContents": {"en": "to the goddess{TARGET}"},
            "OtherWorldItemContentsBase": {"en": "opens {TARGET}"}})json");
        Write("Informations", R"json({
            "Gold": {"en": "gold"}, "ATK": {"en": "ATK"}, "Attribute": {"en": "special"},
            "HunterTalent": {"en": "hunter's gift"}})json");
        Write("Inventory", R"json({
            "Low": {"en": "low"}, "Legend": {"en": "legend"}, "Equipment": {"en": "gear"}, "Material": {"en": "material"}})json");
        Write("Artifacts", R"json({
            "GoldenTwigName": {"en": "golden twig"}, "GoldenCoinName": {"en": "golden coin"},
            "Artifact": {"en": "artifact"}})json");
        Write("MagicPassiveTitle", R"json({"DecreaseSkillMp": {"en": "mana thrift"}})json");
        // Tower keys count from zero, so the first tower is Tower0.
        Write("Stage", R"json({
            "Tower0": {"en": "first tower"}, "Tower1": {"en": "second tower"}, "OtherWorld1": {"en": "golden rift"},
            "Nightmare": {"en": "nightmare"}, "Hell": {"en": "hell"}, "Challenge": {"en": "challenge"},
            "Mythic": {"en": "mythic"}})json");
        rt::Localization::loadTables(tables_.path());
        rt::Localization::selectLocale("en");
    }
    // Keeps these miniature tables from leaking into tests that expect the real texts.
    void TearDown() override { rt::Localization::reset(); }

    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // loadTables opens the file.
    void Write(const std::string& table, const char* json) { std::ofstream(tables_ / (table + ".json")) << json; }

    // gtest builds a new fixture object for each test, so every case writes into its own folder.
    rt::test::TempFolder tables_;
};

// An item of that id with its kind from the id (or the given kind) and these basic options.
ItemInfo NamedItem(int id, std::vector<Op> options = {}, int rarityUp = 0,
              ItemInfo::ItemType type = ItemInfo::ItemType::Unknown) {
    // Only the id, kinds, options and rarityUp are set. Values, grades and locks are left as a new
    // record has them, and a test that needs them adds them itself. Unknown as type means that the
    // kind is derived from the id.
    ItemInfo item;
    item.item = static_cast<ItemInfo::Item>(id);
    item.itemType = type != ItemInfo::ItemType::Unknown ? type : ItemInfo::GetItemType(id);
    item.SetItemEquipmentType();
    item.itemOptionNum = static_cast<int>(options.size());
    // With no options the member stays without a value, rather than holding an empty vector.
    if (!options.empty()) item.itemOptions = options;
    item.rarityUp = rarityUp;
    return item;
}

// A weapon's main option is its third, index 2, here Critical. The shorter list stops at index 1,
// so a weapon built from it has none and falls to a template without OPTION.
const std::vector<Op> kWeaponWithMain = {Op::Skill, Op::Attack, Op::Critical};
const std::vector<Op> kWeaponWithoutMain = {Op::Skill, Op::Attack};

// The name labels the case in the test output. gtest needs such labels to be unique within a suite
// and made of letters, digits and underscores.
struct NameCase {
    const char* name;
    ItemInfo item;
    const char* expected;
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ItemNames : public ItemTextTables, public ::testing::WithParamInterface<NameCase> {};

// The parameter is created before SetUp runs, so NamedItem must not depend on the texts. They are
// looked up here, when GetItemName is called.
TEST_P(ItemNames, AreBuiltAndColouredByTheirRules) { EXPECT_EQ(GetParam().item.GetItemName(), GetParam().expected); }

// In 103000 the thousands digit 3 gives r3 and the last three digits give n0. rarityUp moves only
// the colour: 3 + 2 still reads r3 but takes the fifth colour, while 3 + 3 and 0 - 1 lie outside
// the colours and yield the identifier. For ticket 22512 the offset 12 splits into world 1 and
// difficulty 2, hell. Question marks before a closing tag are escaped because two of them followed
// by "<" form a trigraph.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemNames,
    ::testing::Values(
        NameCase{"LegendSwordNamesItsThirdOption", NamedItem(103000, kWeaponWithMain), "<color=#FF961A>[r3|n0|crit|sword]</color>"},
        NameCase{"RarityUpTwoTakesTheFifthColour", NamedItem(103000, kWeaponWithMain, 2),
                 "<color=#E74232>[r3|n0|crit|sword]</color>"},
        NameCase{"RarityUpBeyondTheColoursGivesTheIdentifier", NamedItem(103000, kWeaponWithMain, 3), "Sword0003"},
        NameCase{"NegativeColourStepGivesTheIdentifier", NamedItem(100000, kWeaponWithMain, -1), "Sword0000"},
        NameCase{"WeaponWithTwoOptionsHasNoMainOption", NamedItem(103000, kWeaponWithoutMain),
                 "<color=#FF961A>(r3|n0|sword)</color>"},
        NameCase{"ChristmasSwordWithMainOptionUsesTheSpecialTemplate", NamedItem(103400, kWeaponWithMain),
                 "<color=#FF961A>{n400|crit|sword}</color>"},
        NameCase{"ChristmasSwordWithoutMainOptionKeepsItsRarity", NamedItem(103400, kWeaponWithoutMain),
                 "<color=#FF961A>(r3|n400|sword)</color>"},
        NameCase{"OtherWorldSwordWithoutMainOption", NamedItem(103500, kWeaponWithoutMain), "<color=#FF961A><n500|sword></color>"},
        NameCase{"ThousandsDigitFourIsUncoloured", NamedItem(104000, kWeaponWithMain), "[r4|n0|crit|sword]"},
        NameCase{"RingNamesItsFirstOption", NamedItem(301001, {Op::HP}), "<color=#3776F3>[r1|n1|hp|ring]</color>"},
        NameCase{"ArmourNamesItsSecondOption", NamedItem(200003, {Op::Defence, Op::Attack}), "[r0|n3|atk|armor]"},
        NameCase{"DemonGearIsNeverColoured", NamedItem(203941, {Op::Defence, Op::HP}, 1), "bloodshadow armor"},
        NameCase{"UnknownEquipmentKindGivesTheIdentifier",
                 NamedItem(230000, {}, 0, ItemInfo::ItemType::Equipment), "230000"},
        NameCase{"GoldIsUncoloured", NamedItem(10001), "gold"},
        NameCase{"GoddessTokenAlone", NamedItem(12900), "<color=#7739FF>token</color>"},
        NameCase{"GoddessTokenOfTheSecondMythic", NamedItem(12907), "<color=#7739FF>token(mythicII)</color>"},
        NameCase{"TicketOfAWorldWithItsDifficulty", NamedItem(22512), "<color=#7739FF>golden ticket(hell)</color>"},
        NameCase{"SlimeArtifactWithoutNameIsColouredUnknown", NamedItem(13054), "<color=#FF961A>?\?\?</color>"},
        NameCase{"SmallestHpPotion", NamedItem(20000), "small hp potion"},
        NameCase{"EvilStoneOfTheSecondTower", NamedItem(10201), "n1 stone"},
        NameCase{"EvilStoneOfTheSecondMythicBlock", NamedItem(10292), "n1 stone (mythicII)"},
        NameCase{"EvilStoneOfTheFirstMythicBlockHasNoNumeral", NamedItem(10278), "n0 stone (mythic)"},
        NameCase{"HighestSlimeJellyTakesItsGradeWord", NamedItem(13812), "<color=#FF961A>legend jelly</color>"},
        NameCase{"ArtifactMaterial", NamedItem(12100), "<color=#7739FF>golden twig</color>"},
        NameCase{"EntryMissingFromItsTableReadsUnknown", NamedItem(12998), "<color=#7739FF>?\?\?</color>"}),
    test_support::CaseName{});

// Only the id is needed, since descriptions depend on neither options nor rarityUp in these cases.
struct ContentsCase {
    const char* name;
    int id;
    const char* expected;
};

class ItemContents : public ItemTextTables, public ::testing::WithParamInterface<ContentsCase> {};

// Descriptions carry no colour tag, even for ids whose names are coloured, such as 12900.
TEST_P(ItemContents, AreUncolouredDescriptions) { EXPECT_EQ(NamedItem(GetParam().id).GetItemInfoContents(), GetParam().expected); }

// Evil stones run in blocks of 13 towers from 10200. Offset 14 is 1 * 13 + 1, the second tower of
// nightmare. Offset 78 is 6 * 13, the first mythic block, which has no numeral; 92 is 7 * 13 + 1
// and gets II; 130 is 10 * 13 and gets V. Ids without a description answer with three question
// marks.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemContents,
    ::testing::Values(ContentsCase{"EvilStoneOfTheFirstTower", 10200, "from first tower"},
                      ContentsCase{"EvilStoneOfNightmare", 10214, "from second tower(nightmare)"},
                      ContentsCase{"EvilStoneOfTheFirstMythicBlock", 10278, "from first tower(mythic)"},
                      // The numeral follows the "Mythic" text, as in the difficulty names.
                      ContentsCase{"EvilStoneOfTheSecondMythicBlock", 10292, "from second tower(mythicII)"},
                      ContentsCase{"EvilStoneOfTheLastMythicBlock", 10330, "from first tower(mythicV)"},
                      ContentsCase{"SmallestHpPotionHealsItsTierAmount", 20000, "heals 50"},
                      ContentsCase{"HpPercentPotion", 21202, "heals 50%"},
                      ContentsCase{"CoinFragmentNamesItsArtifact", 12102, "makes golden coin (artifact)"},
                      ContentsCase{"ArtifactMaterialNamesItself", 12100, "makes golden twig (artifact)"},
                      ContentsCase{"GoddessTokenOfNormalHasNoSuffix", 12900, "to the goddess"},
                      ContentsCase{"GoddessTokenOfHell", 12902, "to the goddess(hell)"},
                      ContentsCase{"TicketNamesItsWorldAndDifficulty", 22512, "opens golden rift (hell)"},
                      ContentsCase{"SlimeArtifactWithoutDescription", 13054, "???"},
                      ContentsCase{"GoldHasNone", 10000, "???"},
                      ContentsCase{"RecipeHasNone", 30000, "???"},
                      ContentsCase{"EquipmentHasNone", 103000, "???"}),
    test_support::CaseName{});

struct ValueCase {
    const char* name;
    std::int64_t value;
    Op op;
    const char* expected;
};

class OptionValueTexts : public ItemTextTables, public ::testing::WithParamInterface<ValueCase> {};

// The function is static and sees just a value and a kind, so no item is built. The tables are
// still needed, because a special option is shown by its name.
TEST_P(OptionValueTexts, FollowTheKind) {
    EXPECT_EQ(ItemInfo::GetItemOptionValueString(GetParam().value, GetParam().op), GetParam().expected);
}

// Lifesteal amounts follow (v + 1) / 2: 2 becomes 1.5%, and 3 becomes 2% with the decimal dropped.
// For a skill the value is a skill number, so 3 becomes an identifier and 999, which matches no
// skill, is printed as it is. 24 is a number that no option kind uses.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionValueTexts,
    ::testing::Values(ValueCase{"CriticalIsAPercentage", 15, Op::Critical, "15%"},
                      ValueCase{"AttackIsPlain", 15, Op::Attack, "15"},
                      ValueCase{"SkillLevelIsPlain", 2, Op::AllSkUp, "2"},
                      ValueCase{"BleedingIsAPercentage", 3, Op::BleedingChance, "3%"},
                      ValueCase{"LifestealAmountFollowsItsCurve", 2, Op::HpStealPercent, "1.5%"},
                      ValueCase{"LifestealAmountWholePercentHasNoDecimal", 3, Op::MpStealPercent, "2%"},
                      ValueCase{"SpecialOptionShowsItsName", 1, Op::HunterTalent, "hunter's gift"},
                      ValueCase{"SkillShowsItsIdentifier", 3, Op::Skill, "Geomgi"},
                      ValueCase{"UnknownSkillShowsItsNumber", 999, Op::Skill, "999"},
                      ValueCase{"StackCountHasNone", 5, Op::Number, "???"},
                      ValueCase{"KindBetweenTheKindsHasNone", 5, static_cast<Op>(24), "???"}),
    test_support::CaseName{});

TEST_F(ItemTextTables, OptionNamesGradeWordsAndTypeNames) {
    EXPECT_EQ(ItemInfo::GetItemOptionName(Op::Attack), "ATK");
    EXPECT_EQ(ItemInfo::GetItemOptionName(Op::DashCountUp), "special") << "1201 is a special option";
    // The key here is DecreaseSkillMp, which differs from the name of the option, so renaming
    // either side needs care.
    EXPECT_EQ(ItemInfo::GetItemOptionName(Op::DecreaseMP), "mana thrift") << "read from the passive titles";
    EXPECT_EQ(ItemInfo::GetItemOptionName(static_cast<Op>(24)), "?????");
    EXPECT_EQ(ItemInfo::GetItemOptionName(Op::Number), "?????");
    EXPECT_EQ(ItemInfo::GetItemOptionName(Op::End), "?????");
    // This scale starts at Low and has Legend at 4, one below the grades stored in a record, where
    // 0 is Lowest and 5 is Legend. Passing a stored grade straight in would give the wrong word.
    EXPECT_EQ(ItemInfo::GetGradeStr(0), "low");
    EXPECT_EQ(ItemInfo::GetGradeStr(4), "legend");
    EXPECT_EQ(ItemInfo::GetGradeStr(5), "?");
    EXPECT_EQ(ItemInfo::GetGradeStr(-1), "?");
    EXPECT_EQ(NamedItem(103000).GetItemTypeName(), "gear");
    EXPECT_EQ(NamedItem(13000).GetItemTypeName(), "material");
    ItemInfo odd = NamedItem(13000);
    // Forces a type outside the known ones, as a damaged record could hold, to reach the fallback
    // text.
    odd.itemType = static_cast<ItemInfo::ItemType>(9);
    EXPECT_EQ(odd.GetItemTypeName(), "???");
}

// The position depends on the kind of equipment: index 2 on weapons, 1 on armour, 0 on an earring.
// A list too short for its position gives End. No texts are read, so the fixture is not used.
TEST(ItemMainOption, ComesFromTheKindsPosition) {
    EXPECT_EQ(NamedItem(103000, kWeaponWithMain).GetItemMainOption(), Op::Critical);
    EXPECT_EQ(NamedItem(103000, kWeaponWithoutMain).GetItemMainOption(), Op::End);
    EXPECT_EQ(NamedItem(200000, {Op::Defence, Op::HP}).GetItemMainOption(), Op::HP);
    EXPECT_EQ(NamedItem(200000, {Op::Defence}).GetItemMainOption(), Op::End);
    EXPECT_EQ(NamedItem(320000, {Op::Evasion}).GetItemMainOption(), Op::Evasion);
    EXPECT_EQ(NamedItem(20000, {Op::Number}).GetItemMainOption(), Op::End) << "only equipment has one";
    ItemInfo damaged = NamedItem(103000, kWeaponWithMain);
    // The count still says 3, so index 2 passes a check against the count alone. The array length
    // has to be checked too.
    damaged.itemOptions->resize(2);  // a count above its array
    EXPECT_EQ(damaged.GetItemMainOption(), Op::End);
}

// The first Skill option is searched for, and its value is then turned into an identifier. On the
// weapon it sits at index 0, whose value comes from itemOptionValues.
TEST(ItemSkillName, IsTheFirstSkillOptionsIdentifier) {
    ItemInfo weapon = NamedItem(100000, {Op::Skill, Op::Attack});
    weapon.itemOptionValues = std::vector<std::int32_t>{3};
    EXPECT_EQ(weapon.GetSkillName(), "Geomgi");
    ItemInfo ring = NamedItem(300000, {Op::Attack, Op::Skill});
    // The skill is at index 1, so the 2 beside it is used and the 10 of Attack is skipped.
    ring.equipmentOptionValues = std::vector<std::int64_t>{10, 2};
    EXPECT_EQ(ring.GetSkillName(), "Smash") << "past the first option the value is the equipment value";
    EXPECT_EQ(NamedItem(200000, {Op::Defence}).GetSkillName(), "");
    // itemOptionValues is never set here, so the value reads as 0, which names no skill.
    ItemInfo noValue = NamedItem(100000, {Op::Skill});
    EXPECT_EQ(noValue.GetSkillName(), "0") << "a missing value is no skill: its number";
}

// Indexes count within the plus options alone: 0 is the plus Critical with 7, although the item
// also has three basic options. This differs from GetItemOption, where plus options follow the
// basic ones.
TEST_F(ItemTextTables, PlusOptionValuesByIndex) {
    ItemInfo item = NamedItem(103000, kWeaponWithMain);
    item.plusOptionNum = 3;
    item.plusOptions = std::vector<Op>{Op::Critical, Op::BleedingChance, Op::HunterTalent};
    item.plusOptionValues = std::vector<std::int64_t>{7, 2, 1};
    EXPECT_EQ(item.GetPlusOptionValueString(0), "7%");
    EXPECT_EQ(item.GetPlusOptionValueString(1), "2%");
    // HunterTalent would show its name through GetItemOptionValueString, but the plus option text
    // refuses special kinds and gives the same answer as an index out of range.
    EXPECT_EQ(item.GetPlusOptionValueString(2), "???") << "no plus option has a special kind";
    EXPECT_EQ(item.GetPlusOptionValueString(3), "???");
    EXPECT_EQ(item.GetPlusOptionValueString(-1), "???");
}

}  // namespace
}  // namespace game
