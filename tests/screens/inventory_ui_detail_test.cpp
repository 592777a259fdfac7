// The item detail popup: the option row rule, the grade label, the reroll price and badge, the
// jewel shortcuts, the compared slot's cycle, the filter's underline, the displayed-item rule,
// the fill of both panels in a small scene and a drawn frame of the open popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/localization_manager.h"
#include "hud/option_info_trigger.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_icon_art.h"
#include "items/storage_manager.h"
#include "platform/core/find_component.h"
#include "platform/render/painter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/equipments_filter_ui.h"
#include "screens/inventory_grid_world.h"
#include "screens/inventory_ui.h"
#include "screens/storage_ui.h"
#include "shops/dark_shop_ui.h"
#include "shops/event_shop_ui.h"
#include "shops/shop_ui.h"
#include "support/case_name.h"

namespace game {
namespace {

using Opt = ItemInfo::ItemOption;
using Slot = EquipmentManager::EquipmentSlot;
using Type = ItemInfo::EquipmentType;

// ---------------------------------------------------------------- items made by hand

struct Row {
    Opt kind;
    std::int64_t value;
    // A row that gives no grade gets 2, which the grade table further down reads as "Mid".
    int grade = 2;
};

// Equipment of a type and rarity (0..5) at a level with exactly these basic and plus options. A
// weapon's first basic row is read from the stack-value array, as the item model keeps it.
ItemInfo MadeEquipment(Type type, int rarity, int level, const std::vector<Row>& basic, const std::vector<Row>& plus = {}) {
    // The default base serves weapons, so a type other than Armor or Ring also gets a weapon's
    // item number.
    int base = 100000;
    switch (type) {
        case Type::Armor: base = 200000; break;
        case Type::Ring: base = 300000; break;
        default: break;
    }
    ItemInfo it;
    // The item number carries the rarity only up to 3, and rarityUp holds the rest. A ring of
    // rarity 5 becomes 300000 + 3000 with rarityUp 2, while rarity 2 becomes 302000 with rarityUp
    // 0.
    it.item = static_cast<ItemInfo::Item>(base + 1000 * std::min(rarity, 3));
    it.itemType = ItemInfo::ItemType::Equipment;
    it.equipType = type;
    it.rarityUp = std::max(0, rarity - 3);
    // The stored level has the rarity added on top of the level asked for. Tests pass the level a
    // player reads: the popup test that passes 25 expects "Lv.25", not the larger stored number.
    // The item number and rarityUp must be set before this line, because it reads both.
    it.itemLevel = level + ItemInfo::ItemRarity(it.id()) + it.rarityUp;
    it.itemOptionNum = static_cast<int>(basic.size());
    // The option lists are optionals, so they are created even when there are no rows; the pushes
    // below would otherwise go through an empty optional. All five lists grow together, one entry
    // per row, so an index means the same row in each.
    it.itemOptions.emplace();
    it.itemOptionValues.emplace();
    it.equipmentOptionValues.emplace();
    it.itemOptionGrades.emplace();
    it.gradeLocks.emplace();
    for (const Row& r : basic) {
        it.itemOptions->push_back(r.kind);
        // The value is narrowed to 32 bits here and kept whole in the list on the next line. A row
        // value above the 32-bit range would therefore differ between the two.
        it.itemOptionValues->push_back(static_cast<std::int32_t>(r.value));
        it.equipmentOptionValues->push_back(r.value);
        it.itemOptionGrades->push_back(r.grade);
        it.gradeLocks->push_back(0);
    }
    it.plusOptionNum = static_cast<int>(plus.size());
    // Plus options have kinds, values and grades of their own but no lock list, so only basic rows
    // can be given a lock through gradeLocks.
    it.plusOptions.emplace();
    it.plusOptionValues.emplace();
    it.plusOptionGrades.emplace();
    for (const Row& r : plus) {
        it.plusOptions->push_back(r.kind);
        it.plusOptionValues->push_back(r.value);
        it.plusOptionGrades->push_back(r.grade);
    }
    return it;
}

std::string OptName(Opt kind) { return ItemInfo::GetItemOptionName(kind); }
std::string Inv(const char* key) { return LocalizationManager::GetLocalizedString("Inventory", key); }

// ---------------------------------------------------------------- the row rule

enum class RowClass { Plain, Special, Plus };

// One row of the option table: an item is built from ownRows, compared with the worn item, and the
// text of one of its rows is checked. An item holds rows of a single kind, so the total compared
// with the worn item is simply the sum of ownRows.
struct RowCase {
    const char* name;
    Opt kind;
    std::vector<std::int64_t> ownRows;  // the item's rows of the kind (basic, or plus for a plus row)
    int row;
    std::optional<std::int64_t> worn;  // the worn item's total of the kind (0: it lacks the kind); none: nothing worn
    RowClass rowClass;
    // True when the item is shown as a candidate to be compared; false is the plain mode, which
    // expects neither a difference nor an underline.
    bool candidate;
    bool filter;
    std::string nameText;  // with "N" standing for the kind's name
    std::string valueText;
    Type type = Type::Ring;
};

class OptionRowRule : public ::testing::TestWithParam<RowCase> {};

// Only Plus changes how the item is built. Plain and Special both become basic rows, and their
// colour is expected to follow from the option kind alone. A plus item is made without basic rows,
// so its row 0 is the first plus row.
TEST_P(OptionRowRule, WritesTheRowsNameAndValueText) {
    const RowCase& c = GetParam();
    std::vector<Row> rows;
    for (std::int64_t v : c.ownRows) rows.push_back({c.kind, v});
    const ItemInfo item = c.rowClass == RowClass::Plus ? MadeEquipment(c.type, 2, 40, {}, rows) : MadeEquipment(c.type, 2, 40, rows);
    std::optional<ItemInfo> worn;
    if (c.worn) {
        // A worn total of 0 is built as a worn item that has some other kind instead, so the
        // lookup has to come back with nothing rather than find a row of value 0. The other kind
        // is MP, or HP when MP is the kind under test.
        const Opt other = c.kind == Opt::MP ? Opt::HP : Opt::MP;
        worn = *c.worn > 0 ? MadeEquipment(c.type, 2, 40, {{c.kind, *c.worn}}) : MadeEquipment(c.type, 2, 40, {{other, 5}});
    }
    InventoryUI::DetailRowContext context;
    // The context keeps a bare pointer into the local optional, so that optional has to outlive
    // the call to DetailOptionRow.
    context.worn = worn ? &*worn : nullptr;
    context.candidate = c.candidate;
    // Without a filter inFilter stays an empty function, so the row rule has to cope with one that
    // was not set.
    if (c.filter) context.inFilter = [k = static_cast<int>(c.kind)](int kind) { return kind == k; };
    context.skillName = [](int) { return std::string("unused"); };

    std::string name = c.nameText;
    // Replaces the first N only. The colour tags hold no capital N, so the first one is the
    // placeholder. A nameText without any N would make replace throw, since find then returns
    // npos.
    name.replace(name.find('N'), 1, OptName(c.kind));
    const InventoryUI::DetailRowText text = InventoryUI::DetailOptionRow(item, c.row, context);
    EXPECT_EQ(text.name, name);
    EXPECT_EQ(text.value, c.valueText);
}

constexpr const char* kGain = "<color=#26C81C>(+";
constexpr const char* kLoss = "<color=#B70E0A>(-";
std::string Gain(const char* amount) { return std::string(kGain) + amount + ")</color>"; }
std::string Loss(const char* amount) { return std::string(kLoss) + amount + ")</color>"; }

// The difference compares totals per kind and is written on the first row of that kind only. With
// rows 7 and 5 against a worn 9, the total is 12, so row 0 reads 7% with +3 and row 1 reads 5%
// alone. A worn 0 gives the whole +12, and equal totals give no suffix. Attack and Defence use the
// short form from a thousand up: 2500 against 3800 reads "2.500 K" with a loss of "1.300 K", while
// a gain of 500 stays "500".
INSTANTIATE_TEST_SUITE_P(
    Table, OptionRowRule,
    ::testing::Values(
        RowCase{"APlainRowWithNothingWornShowsItsValueAlone", Opt::Critical, {7}, 0, std::nullopt, RowClass::Plain, true,
                false, "N", "7%"},
        RowCase{"TheFirstOfTwoCriticalRowsGainsAgainstTheWornTotal", Opt::Critical, {7, 5}, 0, 9, RowClass::Plain, true,
                false, "N", "7%" + Gain("3")},
        RowCase{"TheSecondRowOfAKindShowsItsValueAlone", Opt::Critical, {7, 5}, 1, 9, RowClass::Plain, true, false, "N",
                "5%"},
        RowCase{"EqualTotalsShowNoDifference", Opt::Critical, {9}, 0, 9, RowClass::Plain, true, false, "N", "9%"},
        RowCase{"ALowerTotalShowsTheLossInRed", Opt::Critical, {4}, 0, 9, RowClass::Plain, true, false, "N",
                "4%" + Loss("5")},
        RowCase{"AKindTheWornItemLacksGainsTheWholeTotal", Opt::Critical, {7, 5}, 0, 0, RowClass::Plain, true, false,
                "N", "7%" + Gain("12")},
        RowCase{"PlainModeShowsNoDifference", Opt::Critical, {7}, 0, 9, RowClass::Plain, false, false, "N", "7%"},
        RowCase{"AttackUsesTheShortFormForValueAndGain", Opt::Attack, {1500}, 0, 1000, RowClass::Plain, true, false, "N",
                "1.500 K" + Gain("500")},
        RowCase{"DefenceUsesTheShortFormForValueAndLoss", Opt::Defence, {2500}, 0, 3800, RowClass::Plain, true, false,
                "N", "2.500 K" + Loss("1.300 K")},
        RowCase{"APlusRowIsPinkWithTheGainAfterItsClosingTag", Opt::Critical, {4}, 0, 1, RowClass::Plus, true, false,
                "<color=#FF8FB4>N</color>", "<color=#FF8FB4>4%</color>" + Gain("3")},
        RowCase{"ASpecialRowIsOrangeWithTheGainAfterItsClosingTag", Opt::AllSkUp, {3}, 0, 0, RowClass::Special, true,
                false, "<color=#FFB347>N</color>", "<color=#FFB347>3</color>" + Gain("3")},
        RowCase{"TheFilterUnderlinesABasicRowsNameAndValueButNotTheLoss", Opt::Critical, {7}, 0, 9, RowClass::Plain, true,
                true, "<u>N</u>", "<u>7%</u>" + Loss("2")},
        RowCase{"TheFilterUnderlinesInsideTheSpecialColour", Opt::AllSkUp, {2}, 0, std::nullopt, RowClass::Special, true,
                true, "<color=#FFB347><u>N</u></color>", "<color=#FFB347><u>2</u></color>"},
        RowCase{"TheFilterLeavesPlusRowsAlone", Opt::Critical, {4}, 0, std::nullopt, RowClass::Plus, true, true,
                "<color=#FF8FB4>N</color>", "<color=#FF8FB4>4%</color>"},
        RowCase{"TheFilterLeavesPlainModeAlone", Opt::Critical, {7}, 0, std::nullopt, RowClass::Plain, false, true, "N",
                "7%"},
        RowCase{"BelowTheInspectableStartOnlyTheValueIsUnderlined", Opt::Defence, {2500}, 0, std::nullopt, RowClass::Plain,
                true, true, "N", "<u>2.500 K</u>", Type::Armor}),
    test_support::CaseName{});

struct SkillRowCase {
    const char* name;
    std::int64_t skill;
    int level;
    std::string value;
};

class SkillRowRule : public ::testing::TestWithParam<SkillRowCase> {};

// Both swords have a skill row with different values, so a rule that treated the skill number as
// an amount would add a gain here, such as +4 for skill 5 against 1. The number names a skill and
// must not be subtracted.
TEST_P(SkillRowRule, IsPurpleWithTheLevelBandAndNeverADifference) {
    const SkillRowCase& c = GetParam();
    const ItemInfo sword = MadeEquipment(Type::Weapon, 2, c.level, {{Opt::Skill, c.skill}, {Opt::Attack, 100}});
    const ItemInfo worn = MadeEquipment(Type::Weapon, 2, c.level, {{Opt::Skill, 1}, {Opt::Attack, 100}});
    InventoryUI::DetailRowContext context;
    context.worn = &worn;
    context.candidate = true;
    // The stub returns a name that contains the number it was given, so the expected text also
    // proves that the row's own value reached the lookup.
    context.skillName = [](int skill) { return "Skill" + std::to_string(skill); };
    const InventoryUI::DetailRowText text = InventoryUI::DetailOptionRow(sword, 0, context);
    EXPECT_EQ(text.name, "<color=#934EE7>" + OptName(Opt::Skill) + "</color>");
    EXPECT_EQ(text.value, "<color=#934EE7>" + c.value + "</color>");
}

INSTANTIATE_TEST_SUITE_P(Table, SkillRowRule,
                         ::testing::Values(SkillRowCase{"Level25ReadsLevel3", 5, 25, "Skill5 Lv.3"},
                                           SkillRowCase{"Level9ReadsLevel1", 5, 9, "Skill5 Lv.1"},
                                           SkillRowCase{"Level10ReadsLevel2", 7, 10, "Skill7 Lv.2"},
                                           SkillRowCase{"AValueOutsideTheSkillTableReadsUnknown", 999, 25, "???"},
                                           SkillRowCase{"ANegativeValueReadsUnknown", -3, 25, "???"}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- grade, price, badge, jewels

struct GradeCase {
    const char* name;
    int grade;
    std::string text;  // with "K:" + a key standing for that key's text
};

class GradeLabel : public ::testing::TestWithParam<GradeCase> {};

// Turns the K: placeholder into the localized text, so the table does not depend on the language.
// The key runs from after "K:" to the next '<' or the end: in "<color=#FF961A>K:Legend</color>" it
// is "Legend", and the tags around it stay. Texts without a placeholder are compared as they are.
TEST_P(GradeLabel, NamesTheMainOptionsGrade) {
    std::string expected = GetParam().text;
    if (const std::size_t at = expected.find("K:"); at != std::string::npos) {
        const std::size_t end = expected.find('<', at);
        const std::string key = expected.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
        expected.replace(at, key.size() + 2, Inv(key.c_str()));
    }
    EXPECT_EQ(InventoryUI::GradeLabelText(GetParam().grade), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GradeLabel,
                         ::testing::Values(GradeCase{"Lowest", 0, "K:Lowest"}, GradeCase{"Low", 1, "K:Low"},
                                           GradeCase{"Mid", 2, "K:Mid"}, GradeCase{"High", 3, "K:High"},
                                           GradeCase{"Highest", 4, "K:Highest"},
                                           GradeCase{"LegendIsOrange", 5, "<color=#FF961A>K:Legend</color>"},
                                           GradeCase{"NoMainOptionIsEmpty", -1, ""},
                                           GradeCase{"GradeSixIsUnknown", 6, "???"},
                                           GradeCase{"GradeMinusTwoIsUnknown", -2, "???"}),
                         test_support::CaseName{});

struct PriceCase {
    const char* name;
    std::int32_t zirl;
    std::int64_t gold;
    int level;
    int locks;
    InventoryUI::RerollPrice price;
};

class RerollPriceRule : public ::testing::TestWithParam<PriceCase> {};

// The ring has three basic options, so a case can use 0 to 3 locks. RerollPrice is compared as a
// whole, the zirl part first and the gold part second.
TEST_P(RerollPriceRule, ScalesWithTheLockedOptions) {
    const PriceCase& c = GetParam();
    ItemInfo ring = MadeEquipment(Type::Ring, 2, c.level, {{Opt::HP, 10}, {Opt::MP, 10}, {Opt::Critical, 3}});
    ring.costZirl = c.zirl;
    ring.costGold = c.gold;
    for (int i = 0; i < c.locks; ++i) ring.SetGradeLock(i, true);
    EXPECT_EQ(InventoryUI::ItemRerollPrice(ring), c.price);
}

// The base is a fifth of the zirl price, or the item's level when that fifth is too small, and it
// is multiplied by the locks plus one. A price of 100 gives 20, and 40 with one lock. A price of 5
// gives a fifth of 1, so level 11 sets the cost at 11. Gold uses a tenth: 1000 with one lock is
// 100 * 2 = 200. The largest case works out its expected value in float too, because exact
// arithmetic would round differently: float turns 2147483647 into 2147483648.
INSTANTIATE_TEST_SUITE_P(
    Table, RerollPriceRule,
    ::testing::Values(PriceCase{"NoZirlPriceAtLevel10Costs10", 0, 0, 10, 0, {10, 0}},
                      PriceCase{"NoZirlPriceWithTwoLocksCosts30", 0, 0, 10, 2, {30, 0}},
                      PriceCase{"AZirlPriceOf100Costs20", 100, 0, 10, 0, {20, 0}},
                      PriceCase{"AFifthOfOneTakesTheLevelForm", 5, 0, 11, 0, {11, 0}},
                      PriceCase{"AGoldPriceOf1000WithOneLockCosts200", 100, 1000, 10, 1, {40, 200}},
                      PriceCase{"TheLargestZirlPriceTimesFourDoesNotWrap", 2147483647, 0, 10, 3,
                                {static_cast<std::int64_t>(static_cast<float>(2147483647) * 0.2f) * 4, 0}}),
    test_support::CaseName{});

// A weapon's row 0 is its skill, and its lock is left out of the count, so the price stays at the
// level's 10 instead of doubling to 20. This plain TEST can share the name of the parameterized
// suite because the instantiated one is registered with the prefix "Table/".
TEST(RerollPriceRule, TheWeaponSkillsLockDoesNotCount) {
    ItemInfo sword = MadeEquipment(Type::Weapon, 2, 10, {{Opt::Skill, 3}, {Opt::Attack, 100}});
    sword.SetGradeLock(0, true);
    EXPECT_EQ(InventoryUI::ItemRerollPrice(sword).zirl, 10);
}

struct BadgeCase {
    const char* name;
    int rarity;
    int grade;
    bool canPay;
    bool shown;
};

class RerollBadge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(RerollBadge, ShowsForALowMainGradeThatThePlayerCanReroll) {
    EXPECT_EQ(InventoryUI::RerollBadgeShown(GetParam().rarity, GetParam().grade, GetParam().canPay), GetParam().shown);
}

// The highest grade that still shows the badge depends on the rarity: a unique (2) shows it at Mid
// but not at High, a rare (1) at Low but not at Mid. For rarities 0 and 3 the table checks only
// the lowest grade. Grade -1 must not pass as a low grade, and a player who cannot pay sees no
// badge.
INSTANTIATE_TEST_SUITE_P(Table, RerollBadge,
                         ::testing::Values(BadgeCase{"AUniqueAtMid", 2, 2, true, true},
                                           BadgeCase{"AUniqueAtHigh", 2, 3, true, false},
                                           BadgeCase{"ALegendAtLowest", 3, 0, true, true},
                                           BadgeCase{"ARareAtLow", 1, 1, true, true},
                                           BadgeCase{"ARareAtMid", 1, 2, true, false},
                                           BadgeCase{"ANormalAtLowest", 0, 0, true, true},
                                           BadgeCase{"AUniqueAtMidThePlayerCannotPay", 2, 2, false, false},
                                           BadgeCase{"NoMainOption", 2, -1, true, false}),
                         test_support::CaseName{});

// The same held count is used for every jewel in a case, so the shortcuts that differ within a
// case differ because of the item and not the stock.
struct JewelCase {
    const char* name;
    int rarity;
    int plusOptions;
    int held;
    std::vector<int> shown;  // the shortcuts shown
};

class JewelShortcuts : public ::testing::TestWithParam<JewelCase> {};

TEST_P(JewelShortcuts, ShowTheJewelsThatApply) {
    const JewelCase& c = GetParam();
    std::vector<Row> plus;
    for (int i = 0; i < c.plusOptions; ++i) plus.push_back({Opt::Critical, 2});
    const ItemInfo ring = MadeEquipment(Type::Ring, c.rarity, 40, {{Opt::HP, 10}}, plus);
    std::vector<int> shown;
    for (int n = 0; n < InventoryUI::kJewelNum; ++n)
        if (InventoryUI::JewelShortcutShown(n, ring, c.held)) shown.push_back(n);
    EXPECT_EQ(shown, c.shown);
}

// Read across the cases, shortcut 0 disappears at three plus options, 1 and 4 need at least one
// plus option, 3 is missing for a legend (rarity 3), and 2 and 5 show for both unique and legend
// items. A rare shows none even with jewels held, and a held count of 0 hides them regardless of
// the item.
INSTANTIATE_TEST_SUITE_P(Table, JewelShortcuts,
                         ::testing::Values(JewelCase{"ARareShowsNone", 1, 0, 5, {}},
                                           JewelCase{"AUniqueWithoutPlusOptions", 2, 0, 5, {0, 2, 3, 5}},
                                           JewelCase{"AUniqueWithOnePlusOption", 2, 1, 5, {0, 1, 2, 3, 4, 5}},
                                           JewelCase{"AUniqueWithThreePlusOptions", 2, 3, 5, {1, 2, 3, 4, 5}},
                                           JewelCase{"ALegendGetsNoEvolution", 3, 1, 5, {0, 1, 2, 4, 5}},
                                           JewelCase{"NoneHeldShowsNone", 3, 1, 0, {}}),
                         test_support::CaseName{});

// The cap starts above 999: 999 itself is still written out, and 1000 is the first count that
// reads "999+".
TEST(JewelShortcuts, CountsAbove999ReadAsCapped) {
    EXPECT_EQ(InventoryUI::JewelCountText(1), "1");
    EXPECT_EQ(InventoryUI::JewelCountText(999), "999");
    EXPECT_EQ(InventoryUI::JewelCountText(1000), "999+");
}

// The held count of 5 is high enough to show shortcuts on a fitting ring, so the only reason left
// to hide them is that the item is not equipment.
TEST(JewelShortcuts, MaterialsShowNone) {
    ItemInfo stone;
    stone.SettingItem(1, 13500, 3);
    for (int n = 0; n < InventoryUI::kJewelNum; ++n) EXPECT_FALSE(InventoryUI::JewelShortcutShown(n, stone, 5)) << n;
}

struct CycleCase {
    const char* name;
    Slot from;
    int weaponNum;
    bool weapon2Worn;
    Slot next;
};

class CompareSlotCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CompareSlotCycle, StepsToTheOtherWeaponOrRingSlot) {
    EXPECT_EQ(InventoryUI::NextCompareSlot(GetParam().from, GetParam().weaponNum, GetParam().weapon2Worn), GetParam().next);
}

// Weapon2 takes part only when there are three weapon slots and it is worn; otherwise Weapon1 goes
// back to Weapon0. Weapon1 is offered without asking whether it is worn, since the function is
// told only about Weapon2. Rings swap whatever the other arguments are. A slot with no partner
// gives None, which a caller must treat as "no change" and not as a slot to select.
INSTANTIATE_TEST_SUITE_P(
    Table, CompareSlotCycle,
    ::testing::Values(CycleCase{"Weapon0ToWeapon1", Slot::Weapon0, 2, false, Slot::Weapon1},
                      CycleCase{"Weapon1BackWithTwoSlots", Slot::Weapon1, 2, true, Slot::Weapon0},
                      CycleCase{"Weapon1ToWeapon2WithThreeSlotsWorn", Slot::Weapon1, 3, true, Slot::Weapon2},
                      CycleCase{"Weapon1BackWhenWeapon2IsEmpty", Slot::Weapon1, 3, false, Slot::Weapon0},
                      CycleCase{"Weapon2BackToWeapon0", Slot::Weapon2, 3, true, Slot::Weapon0},
                      CycleCase{"Ring0ToRing1", Slot::Ring0, 2, false, Slot::Ring1},
                      CycleCase{"Ring1ToRing0", Slot::Ring1, 2, false, Slot::Ring0},
                      CycleCase{"ArmourHasNoOther", Slot::Armor, 3, true, Slot::None},
                      CycleCase{"NoneHasNoOther", Slot::None, 3, true, Slot::None}),
    test_support::CaseName{});

struct UnderlineCase {
    const char* name;
    const char* text;
    const char* underlined;
};

class ValueUnderline : public ::testing::TestWithParam<UnderlineCase> {};

TEST_P(ValueUnderline, UnderlinesTheValuePartOnly) {
    EXPECT_EQ(EquipmentsFilterUI::AddUnderlineToValue(GetParam().text), GetParam().underlined);
}

// The underline covers the value and must stop before the difference. When the text starts with a
// colour tag, the underline opens inside that tag and closes before its end tag; a colour tag
// after the value marks the start of the difference instead. If the leading colour is never
// closed, the underline runs to the end of the text. Empty text gives an empty pair of tags.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueUnderline,
    ::testing::Values(UnderlineCase{"APlainValue", "7%", "<u>7%</u>"},
                      UnderlineCase{"APlainValueWithAGain", "7%<color=#26C81C>(+3)</color>",
                                    "<u>7%</u><color=#26C81C>(+3)</color>"},
                      UnderlineCase{"AColouredValueWithALoss", "<color=#FFB347>2</color><color=#B70E0A>(-1)</color>",
                                    "<color=#FFB347><u>2</u></color><color=#B70E0A>(-1)</color>"},
                      UnderlineCase{"AColourLeftOpen", "<color=#FF8FB4>4%", "<color=#FF8FB4><u>4%</u>"},
                      UnderlineCase{"AnEmptyText", "", "<u></u>"}),
    test_support::CaseName{});

// ---------------------------------------------------------------- the popup in a scene

constexpr const char* kMain = "Canvas2/Popup_ItemDetail/Popup";
constexpr const char* kSecond = "Canvas2/Popup_ItemDetail/Popup_Second";

std::string Path(const char* root, const std::string& rest) { return std::string(root) + "/" + rest; }

// Runs the real InventoryUI in the small scene of InventoryGridWorld. SetUp builds the world and
// opens the inventory panel, so a test only has to put items in the bag, wear some and touch an
// icon. The checks read object states and texts by path, without drawing.
class DetailPopup : public ::testing::Test {
protected:
    void SetUp() override {
        w.Build();
        w.inventory->SetInventoryPanel(true);
    }
    rt::GameObject* Find(const std::string& path) { return w.scene.findIncludingInactive(path); }
    // Reads the object's own active flag, not that of its parents. A child of a hidden panel can
    // still count as shown, which is why tests check a panel and its parts separately. A path that
    // is not found counts as not shown.
    bool Shown(const std::string& path) {
        rt::GameObject* go = Find(path);
        return go && go->activeSelf();
    }
    std::string TextAt(const std::string& path) {
        rt::GameObject* go = Find(path);
        rt::Text* t = go ? go->getComponent<rt::Text>() : nullptr;
        // A missing object gives a text with its path in it, so a failed comparison names the
        // object that was not found instead of crashing.
        return t ? t->text() : "<missing " + path + ">";
    }
    std::string Row(const char* panel, int i, const char* part) {
        return TextAt(Path(panel, "ScrollRect/Content/Option" + std::to_string(i) + "/" + part));
    }
    int ShownRows(const char* panel) {
        int n = 0;
        for (int i = 0; i < InventoryUI::kOptionRowNum; ++i)
            if (Shown(Path(panel, "ScrollRect/Content/Option" + std::to_string(i)))) ++n;
        return n;
    }
    // Appends a copy of the item, so the first Put into an empty bag is entry 0, the index passed
    // to TouchIcon. The count has to follow the list before the icons are set up again, and the
    // frames after that give the grid time to build them.
    void Put(const ItemInfo& item) {
        w.bag->invenItemInfos.push_back(std::make_shared<ItemInfo>(item));
        w.bag->curInvenNum = static_cast<int>(w.bag->invenItemInfos.size());
        w.inventory->SettingInventoryIconObjects();
        w.FramesUntilBuilt();
    }
    // There is one worn item for the whole world, shared by the slots marked as worn. A second
    // call replaces the item but adds its slots to those already marked.
    void Wear(const ItemInfo& item, std::initializer_list<Slot> slots) {
        w.equipment->wornItem = item;
        for (Slot s : slots) w.equipment->worn.insert(static_cast<int>(s));
    }

    test::InventoryGridWorld w;
};

TEST_F(DetailPopup, ACandidateSwordShowsItsRowsAgainstTheWornSwordBesideIt) {
    Put(MadeEquipment(Type::Weapon, 2, 25, {{Opt::Skill, 5}, {Opt::Attack, 1500, 2}, {Opt::Critical, 7}, {Opt::Critical, 5}}));
    Wear(MadeEquipment(Type::Weapon, 1, 30, {{Opt::Skill, 2}, {Opt::Attack, 1000, 4}, {Opt::Critical, 9}}), {Slot::Weapon0});
    w.inventory->TouchIcon(0);

    EXPECT_TRUE(w.inventory->itemDetailPopupOn);
    EXPECT_EQ(w.inventory->equipSlot, Slot::Weapon0);
    EXPECT_EQ(ShownRows(kMain), 4);
    // Row 0 is the skill, so Attack is row 1 (1500 against 1000) and the two Critical rows are 2
    // and 3. Their total of 12 against the worn 9 puts +3 on row 2 and leaves row 3 alone.
    EXPECT_EQ(Row(kMain, 1, "Text_Value"), "1.500 K" + Gain("500"));
    EXPECT_EQ(Row(kMain, 2, "Text_Value"), "7%" + Gain("3"));
    EXPECT_EQ(Row(kMain, 3, "Text_Value"), "5%");
    EXPECT_EQ(TextAt(Path(kMain, "Text_ItemLv")), "Lv.25");
    EXPECT_EQ(TextAt(Path(kMain, "ItemGrade/Text")), Inv("Mid"));
    EXPECT_TRUE(Shown(Path(kMain, "ItemGrade")));
    EXPECT_FALSE(Shown(Path(kMain, "ItemBox/NumberArea")));
    EXPECT_TRUE(Shown(Path(kMain, "SkillIcon")));
    EXPECT_TRUE(Shown(Path(kMain, "MenuButtons/UseItem")));
    EXPECT_EQ(TextAt(Path(kMain, "MenuButtons/UseItem/Text")), Inv("Equip"));
    EXPECT_TRUE(Shown(Path(kMain, "MenuButtons/DropItem")));
    EXPECT_FALSE(Shown(Path(kMain, "MenuButtons/QuickItem")));
    for (const char* count : {"MinusBt", "PlusBt", "MinusBtDark", "PlusBtEvent"}) EXPECT_FALSE(Shown(Path(kMain, count)));

    // The comparison shows the worn sword plainly: no differences, with the switch button.
    ASSERT_TRUE(Shown(kSecond));
    EXPECT_EQ(ShownRows(kSecond), 3);
    EXPECT_EQ(Row(kSecond, 1, "Text_Value"), "1.000 K");
    EXPECT_EQ(Row(kSecond, 2, "Text_Value"), "9%");
    // The worn sword has grades 2, 4 and 2, so "Highest" can come only from its Attack row. A
    // weapon's main option is therefore the row after the skill, not row 0.
    EXPECT_EQ(TextAt(Path(kSecond, "ItemGrade/Text")), Inv("Highest"));
    EXPECT_TRUE(Shown(Path(kSecond, "ChangeItemBt")));
    EXPECT_FALSE(Shown(Path(kSecond, "ChangeItemBtWithShop")));

    // Each shown row knows its option kind for the press-and-hold detail.
    const auto* trigger = Find(Path(kMain, "ScrollRect/Content/Option2"))->getComponent<OptionInfoTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->trait, Opt::Critical);
}

TEST_F(DetailPopup, NothingWornHidesTheComparisonAndEveryDifference) {
    Put(MadeEquipment(Type::Ring, 2, 25, {{Opt::HP, 100}, {Opt::Critical, 7}}));
    w.inventory->TouchIcon(0);
    EXPECT_FALSE(Shown(kSecond));
    EXPECT_EQ(Row(kMain, 1, "Text_Value"), "7%");
}

TEST_F(DetailPopup, AWornSlotOpensWithReleaseAndNoDifferences) {
    Wear(MadeEquipment(Type::Weapon, 2, 40, {{Opt::Skill, 5}, {Opt::Attack, 800}, {Opt::Critical, 4}}), {Slot::Weapon0});
    w.inventory->TouchEquipedIcon(static_cast<int>(Slot::Weapon0));
    EXPECT_TRUE(w.inventory->itemDetailPopupOn);
    // With this flag off, the displayed item is taken from the selected equipment slot instead of
    // the bag, which the pointer check at the end of the test confirms.
    EXPECT_FALSE(w.inventory->touchInvenIcon);
    EXPECT_EQ(w.inventory->selectEquipSlot, Slot::Weapon0);
    EXPECT_EQ(TextAt(Path(kMain, "MenuButtons/UseItem/Text")), Inv("Release"));
    EXPECT_TRUE(Shown(Path(kMain, "MenuButtons/UseItem")));
    EXPECT_FALSE(Shown(Path(kMain, "MenuButtons/DropItem")));
    EXPECT_FALSE(Shown(Path(kMain, "MenuButtons/QuickItem")));
    EXPECT_EQ(Row(kMain, 1, "Text_Value"), "800");
    EXPECT_EQ(Row(kMain, 2, "Text_Value"), "4%");
    EXPECT_EQ(w.inventory->GetDisplayedItem(), w.equipment->GetItemInfoWithEquipSlot(Slot::Weapon0));
}

TEST_F(DetailPopup, AWornSlotOutsideOneToTenOrEmptyOpensNothing) {
    // 0, 11 and -1 lie outside the accepted slots. Armor is an existing slot with nothing worn in
    // it, so it covers the empty case.
    for (int t : {0, 11, -1, static_cast<int>(Slot::Armor)}) {
        w.inventory->TouchEquipedIcon(t);
        EXPECT_FALSE(w.inventory->itemDetailPopupOn) << t;
        EXPECT_FALSE(Shown("Canvas2/Popup_ItemDetail")) << t;
    }
}

TEST_F(DetailPopup, APotionShowsItsDescriptionCountUseAndQuickButtons) {
    ItemInfo potion;
    potion.SettingItem(1, 20000, 3);
    Put(potion);
    w.inventory->TouchIcon(0);
    EXPECT_EQ(ShownRows(kMain), 0);
    EXPECT_TRUE(Shown(Path(kMain, "ScrollRect/Content/Contents")));
    EXPECT_EQ(TextAt(Path(kMain, "ScrollRect/Content/Contents/Text")), potion.GetItemInfoContents());
    EXPECT_EQ(TextAt(Path(kMain, "ItemBox/NumberArea/Text")), "3");
    EXPECT_EQ(TextAt(Path(kMain, "MenuButtons/UseItem/Text")), Inv("Use"));
    EXPECT_TRUE(Shown(Path(kMain, "MenuButtons/QuickItem")));
    EXPECT_TRUE(Shown(Path(kMain, "MenuButtons/DropItem")));
    EXPECT_FALSE(Shown(Path(kMain, "ItemGrade")));
    EXPECT_EQ(TextAt(Path(kMain, "Text_ItemLv")), "");
    EXPECT_FALSE(Shown(Path(kMain, "SkillIcon")));
}

TEST_F(DetailPopup, AMaterialHasNoUseOrQuickButtonAndHidesTheJewels) {
    // Starts from an empty bag, so that the ring is entry 0 and the stone entry 1 for the two
    // touches below.
    w.bag->invenItemInfos.clear();
    Put(MadeEquipment(Type::Ring, 3, 40, {{Opt::HP, 10}}, {{Opt::Critical, 2}}));
    ItemInfo stone;
    stone.SettingItem(1, 13502, 4);  // a jewel held: the ring shows its shortcut
    Put(stone);
    w.inventory->TouchIcon(0);
    // Item 13502 lights shortcut 2, and its text is the held count of 4. Shortcut 0 would fit this
    // ring with its single plus option, but no such jewel is held.
    ASSERT_TRUE(Shown(Path(kMain, "JewelContents/Jewel2")));
    EXPECT_EQ(TextAt(Path(kMain, "JewelContents/Jewel2/Text")), "4");
    EXPECT_FALSE(Shown(Path(kMain, "JewelContents/Jewel0")));

    w.inventory->TouchIcon(1);
    EXPECT_FALSE(Shown(Path(kMain, "MenuButtons/UseItem")));
    EXPECT_FALSE(Shown(Path(kMain, "MenuButtons/QuickItem")));
    EXPECT_TRUE(Shown(Path(kMain, "MenuButtons/DropItem")));
    // The ring's fill left this shortcut shown, so the fill for the stone has to switch it off.
    // Each fill must reset what the previous item turned on.
    EXPECT_FALSE(Shown(Path(kMain, "JewelContents/Jewel2")));
}

TEST_F(DetailPopup, AFillWithoutAnItemClosesThePopup) {
    Put(MadeEquipment(Type::Ring, 2, 25, {{Opt::HP, 100}}));
    w.inventory->TouchIcon(0);
    ASSERT_TRUE(Shown("Canvas2/Popup_ItemDetail"));
    // A null item is a valid call that closes the popup, so an entry that has gone does not leave
    // old contents on the screen.
    w.inventory->SetDetailItemInfo(0, nullptr, true);
    EXPECT_FALSE(w.inventory->itemDetailPopupOn);
    EXPECT_FALSE(Shown("Canvas2/Popup_ItemDetail"));
}

TEST_F(DetailPopup, TheBadgeOfAnItemThePlayerCannotPayForIsHidden) {
    // A first item leaves the badge shown; the scene has no player, so nothing can be paid.
    Put(MadeEquipment(Type::Ring, 2, 25, {{Opt::HP, 100, 0}}));
    w.inventory->TouchIcon(0);
    rt::GameObject* badge = Find(Path(kMain, "ItemGrade/Notify"));
    ASSERT_NE(badge, nullptr);
    // The badge is switched on by hand before the second touch, so finding it off proves that the
    // fill hides it and not merely that it started hidden. The ring's main grade is 0, which would
    // show the badge if the player could pay.
    badge->setActive(true);
    w.inventory->TouchIcon(0);
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(DetailPopup, CancelHidesBothPanelsAndTheSkillBoxes) {
    Put(MadeEquipment(Type::Weapon, 2, 25, {{Opt::Skill, 5}, {Opt::Attack, 100}}));
    Wear(MadeEquipment(Type::Weapon, 2, 25, {{Opt::Skill, 3}, {Opt::Attack, 90}}), {Slot::Weapon0});
    w.inventory->TouchIcon(0);
    // Opens the skill box of the main panel, so that the cancel below has something to hide.
    w.inventory->PointDownWeaponSkillInfo(0);
    EXPECT_TRUE(Shown(Path(kMain, "SkillIcon/SkillInfoBox")));
    EXPECT_TRUE(Shown(Path(kMain, "SkillIcon/ElementalIcon")));
    w.inventory->CancelItemDetailPopup();
    EXPECT_FALSE(w.inventory->itemDetailPopupOn);
    EXPECT_FALSE(Shown("Canvas2/Popup_ItemDetail"));
    EXPECT_FALSE(Shown(kSecond));
    // Hiding the popup alone would leave the flags of its children set, and the box would reappear
    // with the next item. The cancel has to hide the box and the elemental icon themselves.
    EXPECT_FALSE(Shown(Path(kMain, "SkillIcon/SkillInfoBox")));
    EXPECT_FALSE(Shown(Path(kMain, "SkillIcon/ElementalIcon")));
}

struct SwitchCase {
    const char* name;
    int weaponNum;
    std::vector<Slot> worn;
    std::vector<Slot> sequence;  // equipSlot after each press, from Weapon0
};

class CompareButton : public DetailPopup, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CompareButton, CyclesTheComparedWeaponSlot) {
    const SwitchCase& c = GetParam();
    w.equipment->weaponNum = c.weaponNum;
    Put(MadeEquipment(Type::Weapon, 2, 25, {{Opt::Skill, 5}, {Opt::Attack, 100}}));
    Wear(MadeEquipment(Type::Weapon, 2, 25, {{Opt::Skill, 3}, {Opt::Attack, 90}}), {});
    // The slots are added one by one because Wear takes an initializer_list, which cannot be made
    // from the case's vector.
    for (Slot s : c.worn) w.equipment->worn.insert(static_cast<int>(s));
    w.inventory->TouchIcon(0);
    std::vector<Slot> seen;
    for (std::size_t i = 0; i < c.sequence.size(); ++i) {
        // Each press starts from the slot the previous one left in equipSlot, so the order seen is
        // the whole cycle and not a set of separate steps.
        w.inventory->ClickChangeOtherEquipItem();
        seen.push_back(w.inventory->equipSlot);
    }
    EXPECT_EQ(seen, c.sequence);
}

// With three slots worn the cycle is 0, 1, 2 and then 0 again, and the fourth press shows that it
// repeats. In the two-slot case Weapon2 is marked as worn as well, yet weaponNum keeps it out of
// the cycle.
INSTANTIATE_TEST_SUITE_P(
    Table, CompareButton,
    ::testing::Values(SwitchCase{"ThreeSlotsAllWorn", 3, {Slot::Weapon0, Slot::Weapon1, Slot::Weapon2},
                                 {Slot::Weapon1, Slot::Weapon2, Slot::Weapon0, Slot::Weapon1}},
                      SwitchCase{"TwoSlots", 2, {Slot::Weapon0, Slot::Weapon1, Slot::Weapon2},
                                 {Slot::Weapon1, Slot::Weapon0, Slot::Weapon1}},
                      SwitchCase{"ThreeSlotsWithWeapon2Empty", 3, {Slot::Weapon0, Slot::Weapon1},
                                 {Slot::Weapon1, Slot::Weapon0, Slot::Weapon1}},
                      // An empty slot keeps its place, so the next equip goes there.
                      SwitchCase{"AnEmptySlotIsKept", 2, {Slot::Weapon0}, {Slot::Weapon1, Slot::Weapon0}}),
    test_support::CaseName{});

TEST_F(DetailPopup, TheCompareButtonOfANonWeaponSlotHidesItself) {
    Put(MadeEquipment(Type::Armor, 2, 25, {{Opt::Defence, 100}}));
    Wear(MadeEquipment(Type::Armor, 2, 25, {{Opt::Defence, 90}}), {Slot::Armor});
    w.inventory->TouchIcon(0);
    ASSERT_TRUE(Shown(kSecond));
    EXPECT_FALSE(Shown(Path(kSecond, "ChangeItemBt")));
    // Shown by hand, so that the press itself has to hide it again. An armour slot has no other
    // slot to go to, and equipSlot must stay on Armor rather than become None.
    Find(Path(kSecond, "ChangeItemBt"))->setActive(true);
    w.inventory->ClickChangeOtherEquipItem();
    EXPECT_EQ(w.inventory->equipSlot, Slot::Armor);
    EXPECT_FALSE(Shown(Path(kSecond, "ChangeItemBt")));
}

// ---------------------------------------------------------------- the displayed item

struct DisplayedCase {
    const char* name;
    bool shop, darkShop, storage, eventShop, touchInven;
    const char* source;  // "shop", "dark", "storage", "event", "bag", "worn" or "none"
};

class DisplayedItem : public DetailPopup, public ::testing::WithParamInterface<DisplayedCase> {};

// Every source gets a selected item of its own, so a wrong order yields another valid item and not
// null. The items are alike in content but are separate objects, and the comparison is by pointer,
// so only the right source passes.
TEST_P(DisplayedItem, FollowsTheFlagsInOrder) {
    const DisplayedCase& c = GetParam();
    auto make = [] { return std::make_shared<ItemInfo>(MadeEquipment(Type::Ring, 1, 10, {{Opt::HP, 1}})); };
    auto* shop = w.gameManager->addComponent<ShopUI>();
    auto* dark = w.gameManager->addComponent<DarkShopUI>();
    auto* storage = w.gameManager->addComponent<StorageUI>();
    auto* event = w.gameManager->addComponent<EventShopUI>();
    shop->shopItems.push_back(make());
    shop->nowSelectType = 0;
    shop->nowSelectItem = 0;
    dark->shopItems.push_back(make());
    dark->nowSelectType = 0;
    dark->nowSelectItem = 0;
    auto* boxes = w.gameManager->addComponent<StorageManager>();
    // The storage needs both the entry and the matching count for box 0, like the list and count
    // of the bag.
    boxes->storageItemInfos[0].push_back(make());
    boxes->curInvenNum[0] = 1;
    storage->nowSelectType = 0;
    storage->nowSelectItem = 0;
    event->shopItems.push_back(make());
    event->nowSelectType = 0;
    event->nowSelectItem = 0;
    Put(MadeEquipment(Type::Ring, 1, 10, {{Opt::HP, 1}}));
    Wear(MadeEquipment(Type::Ring, 1, 10, {{Opt::HP, 1}}), {Slot::Ring0});
    w.inventory->nowSelectItem = 0;
    // The "worn" and "none" cases have the same flags and differ only in this slot. The source is
    // made into a std::string because comparing two char pointers would compare addresses.
    w.inventory->selectEquipSlot = std::string(c.source) == "none" ? Slot::None : Slot::Ring0;
    w.inventory->SetNowDeatilStatusWithShop(c.shop);
    w.inventory->SetNowDeatilStatusWithDarkShop(c.darkShop);
    w.inventory->SetNowDeatilStatusWithStorage(c.storage);
    w.inventory->SetNowDeatilStatusWithEventShop(c.eventShop);
    w.inventory->touchInvenIcon = c.touchInven;

    const std::string source = c.source;
    const ItemInfo* expected = source == "shop"      ? shop->shopItems[0].get()
                               : source == "dark"    ? dark->shopItems[0].get()
                               : source == "storage" ? storage->GetSelectItemInfo()
                               : source == "event"   ? event->shopItems[0].get()
                               : source == "bag"     ? w.bag->invenItemInfos[0].get()
                               : source == "worn"    ? w.equipment->GetItemInfoWithEquipSlot(Slot::Ring0)
                                                     : nullptr;
    EXPECT_EQ(w.inventory->GetDisplayedItem(), expected);
}

// Each case switches off the flag that won in the one before while the later ones stay on, so
// together they fix the full order: shop, dark shop, storage, event shop, bag, worn slot. With no
// flag and no slot the result is null.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayedItem,
    ::testing::Values(DisplayedCase{"TheShopComesFirst", true, true, true, true, true, "shop"},
                      DisplayedCase{"ThenTheDarkShop", false, true, true, true, true, "dark"},
                      DisplayedCase{"ThenTheStorage", false, false, true, true, true, "storage"},
                      DisplayedCase{"ThenTheEventShop", false, false, false, true, true, "event"},
                      DisplayedCase{"ThenTheBagEntry", false, false, false, false, true, "bag"},
                      DisplayedCase{"ThenTheWornItem", false, false, false, false, false, "worn"},
                      DisplayedCase{"NothingWithNoSlot", false, false, false, false, false, "none"}),
    test_support::CaseName{});

// ---------------------------------------------------------------- texts and pictures

TEST(DetailPopupTexts, EveryKeyHasItsTextInEveryLanguage) {
    for (const std::string& key : InventoryUI::DetailTextKeys()) {
        const std::string text = LocalizationManager::GetLocalizedString("Inventory", key);
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_NE(text, "???") << key;
    }
}

// ---------------------------------------------------------------- a drawn frame

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Opens the popup in the full main scene and reads back the drawn pixels, to check what the object
// flags cannot show: colours, blending and where the panels stand.
class DetailPopupFrame : public test_support::MainSceneFixture {
protected:
    DetailPopupFrame()
        : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3, .readsPixels = true}) {}
    void SetUp() override {
        MainSceneFixture::SetUp();
        // The base SetUp has to run first, since the components are looked up in the scene it
        // prepares. The assertion stops the test before a null bag is used, and emptying the bag
        // makes the items pushed later start at entry 0.
        bag = rt::findComponent<InventoryManager>(scene, "GameManager");
        inventory = rt::findComponent<InventoryUI>(scene, "GameManager");
        equipment = rt::findComponent<EquipmentManager>(scene, "GameManager");
        ASSERT_TRUE(bag && inventory && equipment);
        bag->invenItemInfos.clear();
        bag->curInvenNum = 0;
    }
    // Rects count y upwards from the bottom of the screen while the pixel rows start at the top,
    // so y is flipped: 0 from the bottom is row 719. Positions off the screen are clamped to the
    // nearest edge pixel, so a rect that leaves the screen reads edge colours and not memory
    // outside the buffer.
    rt::Color At(const std::vector<std::uint32_t>& px, float x, float yFromBottom) const {
        const int ix = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        const int iy = std::clamp(kHeight - 1 - static_cast<int>(yFromBottom), 0, kHeight - 1);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    }
    // Compares the red, green and blue parts separately and ignores alpha. A difference equal to
    // the tolerance no longer counts as near.
    static bool Near(rt::Color a, rt::Color b, float tolerance) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }
    // A missing object gives an empty rect. Count then finds nothing, and the width check in
    // lineDrawn fails.
    rt::Rect ScreenRect(const std::string& path) {
        rt::GameObject* go = scene.findIncludingInactive(path);
        return go ? rt::rectOf(*go)->screenRect() : rt::Rect{};
    }
    // Samples one point per pixel step, with the right and top edges left out, so an empty rect
    // gives 0.
    int Count(const std::vector<std::uint32_t>& px, rt::Rect r, rt::Color c, float tolerance) const {
        int n = 0;
        for (float x = r.x; x < r.x + r.width; x += 1.0f)
            for (float y = r.y; y < r.y + r.height; y += 1.0f)
                if (Near(At(px, x, y), c, tolerance)) ++n;
        return n;
    }

    InventoryManager* bag = nullptr;
    InventoryUI* inventory = nullptr;
    EquipmentManager* equipment = nullptr;
};

TEST_F(DetailPopupFrame, TheOpenPopupDrawsTheRarityLineTheGainAndTheWornSword) {
    auto worn = std::make_shared<ItemInfo>(MadeEquipment(Type::Weapon, 1, 20, {{Opt::Skill, 2}, {Opt::Attack, 100}, {Opt::Critical, 3}}));
    bag->invenItemInfos.push_back(worn);
    bag->curInvenNum = 1;
    ASSERT_TRUE(equipment->EquipItem(Slot::Weapon0, worn));
    bag->invenItemInfos.push_back(std::make_shared<ItemInfo>(
        MadeEquipment(Type::Weapon, 2, 25, {{Opt::Skill, 5}, {Opt::Attack, 900}, {Opt::Critical, 9}})));
    // The count is taken from the list again because equipping may have changed it. The touch on
    // entry 0 below has to open this unique sword, which the colour of the main panel's line
    // confirms.
    bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    inventory->SetInventoryPanel(true);
    runner.frames(3);
    inventory->TouchIcon(0);
    // The popup needs frames after the touch to be laid out and drawn before its rects and pixels
    // are read.
    runner.frames(2);
    const std::vector<std::uint32_t> px = painter->readPixels();

    // The line is drawn in its rarity's colour at that colour's alpha over the panel.
    const auto lineDrawn = [&](const char* panel, int rarity) {
        const rt::Rect line = ScreenRect(Path(panel, "Line"));
        // Takes the panel's colour 6 pixels above the line as the background to blend with, so the
        // panel has to be of even colour there. With a background of 0.2, a line colour of 1.0 and
        // an alpha of 0.5, a channel is expected at 0.2 + 0.8 * 0.5 = 0.6.
        const rt::Color under = At(px, line.center().x, line.y + line.height + 6.0f);
        const rt::Color c = InventoryUI::lineColor(rarity);
        const rt::Color expected{under.r + (c.r - under.r) * c.a, under.g + (c.g - under.g) * c.a,
                                 under.b + (c.b - under.b) * c.a, 1.0f};
        // The width check keeps a missing or collapsed line from passing by comparing a stray
        // pixel.
        return line.width > 100.0f && Near(At(px, line.center().x, line.center().y), expected, 0.05f);
    };
    EXPECT_TRUE(lineDrawn(kMain, 2)) << "the unique sword's line";
    EXPECT_TRUE(lineDrawn(kSecond, 1)) << "the worn rare sword's line in the comparison panel";
    // The same pixel must not match the rare colour. Without this check, a tolerance too wide to
    // tell the two rarities apart would let both checks above pass.
    EXPECT_FALSE(lineDrawn(kMain, 1)) << "the line tells the rarities apart";

    const rt::Rect critical = ScreenRect(Path(kMain, "ScrollRect/Content/Option2/Text_Value"));
    // The gain here is 9 - 3 = 6, drawn in the colour of the gain tag. Smoothed letter edges blend
    // with the background, so the test asks for more than 20 near pixels instead of an exact
    // number.
    EXPECT_GT(Count(px, critical, rt::Color::rgb8(0x26, 0xC8, 0x1C), 0.1f), 20) << "the green gain is drawn";
    const rt::Rect wornCritical = ScreenRect(Path(kSecond, "ScrollRect/Content/Option2/Text_Value"));
    // The same row in the other panel, counted with the same colour and tolerance, must give none.
    // This also shows that the green found above belongs to the gain and not to the panel's own
    // art.
    EXPECT_EQ(Count(px, wornCritical, rt::Color::rgb8(0x26, 0xC8, 0x1C), 0.1f), 0) << "the worn item shows no difference";
    // The comparison panel stands left of the main panel and does not overlap it.
    const rt::Rect main = ScreenRect(kMain);
    const rt::Rect second = ScreenRect(kSecond);
    // One pixel of overlap is allowed for rounding, and the two checks after it keep both panels
    // within the width of the screen.
    EXPECT_LT(second.x + second.width, main.x + 1.0f);
    EXPECT_GE(second.x, 0.0f);
    EXPECT_LE(main.x + main.width, static_cast<float>(kWidth));
}

}  // namespace
}  // namespace game
