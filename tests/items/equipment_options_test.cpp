// The equipment's option totals over the current preset, the per-slot attack, the steal
// percents, the special legendary count, the element fractions with titles, the demon set
// counts and bonuses, and which fields a worn item's change or a set count's change recomputes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <vector>

#include "artifacts/artifact_manager.h"
#include "demonrealm/demon_boss_rewards.h"
#include "demonrealm/demon_equipment_sets.h"
#include "items/equipment_manager.h"
#include "items/equipment_option_items.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/lifesteal_recovery_curve.h"
#include "progression/title_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

using Op = ItemInfo::ItemOption;
using Item = ItemInfo::Item;
using Slot = EquipmentManager::EquipmentSlot;
using test::MakeEquipment;
using test::RingWith;

// Item ids are plain integers here because the cases build further ids by adding offsets, such as
// 3000 for rarity or a boss number.
constexpr int kInt(Item i) { return static_cast<int>(i); }
constexpr int kSword = kInt(Item::Sword0000);
constexpr int kBow = kInt(Item::Bow0000);
constexpr int kArmor = kInt(Item::Armor0000);
constexpr int kNecklace = kInt(Item::Necklace0000);
// A legend ring (rarity digit 3) and a unique one (2).
constexpr int kLegendRing = kInt(Item::Ring0000) + 3000;
// The rarity digit can be raised at run time: with rarityUp 1 this ring counts as a legend (2 + 1
// = 3), which one of the count cases relies on.
constexpr int kUniqueRing = kInt(Item::Ring0000) + 2000;

// Boss `boss`'s gear piece of kind `kind` (0 armour .. 5 earring) and its weapon.
int DemonGear(int kind, int boss) { return DemonBossRewards::bases[static_cast<std::size_t>(kind)] + boss; }
// The three bosses' weapons have consecutive ids, so boss 2's sword is SwordReal0003 + 2. Keep the
// boss within 0..2 unless the case wants an id that belongs to no set.
int DemonWeapon(int boss) { return kInt(Item::SwordReal0003) + boss; }

// An equipment manager with three empty presets, preset 0 current, two weapon slots.
struct EmptyEquipment : EquipmentManager {
    // Assigning an empty value drops whatever the base constructor left in the presets, so the
    // totals below come only from what a case puts on.
    EmptyEquipment() { equipItemInfos = {}; }
    // Puts an entry into a preset without recomputing anything.
    void Put(int preset, std::shared_ptr<ItemInfo> item, int slot) {
        // The entry goes straight into the list and the cached fields keep their old values, which
        // is how the refresh tests tell a recompute from none. The preset is not range checked, so
        // it must be 0..2.
        equipItemInfos[static_cast<std::size_t>(preset)].emplace_back(std::move(item), slot);
    }
    // The target preset is read at the moment of the call. A case that moves nowPresetNum to an
    // invalid number has to put its items on first, or this would index outside the array.
    void Put(std::shared_ptr<ItemInfo> item, Slot slot) { Put(nowPresetNum, std::move(item), static_cast<int>(slot)); }
};

// ---------------------------------------------------------------- totals and queries

struct TotalCase {
    const char* name;
    // Runs on a fresh manager and may also change its state, such as weaponNum or nowPresetNum,
    // before the query is asked.
    std::function<void(EmptyEquipment&)> wear;
    std::function<std::int64_t(const EquipmentManager&)> query;
    std::int64_t expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the raw bytes of the struct. The other case types follow the same pattern.
void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.name; }

// The option is captured by value because the returned function is stored in the table and called
// long after this call has returned.
std::function<std::int64_t(const EquipmentManager&)> Total(Op op) {
    return [op](const EquipmentManager& eq) { return eq.GetEquipmentOption(op); };
}
// Asks for the power seen from one weapon slot, given as a plain int so that the cases can also
// pass numbers such as -1 and 3.
std::function<std::int64_t(const EquipmentManager&)> Power(Op op, int slot) {
    return [op, slot](const EquipmentManager& eq) { return eq.GetEquipmentPower(op, slot); };
}

// A sword of Attack 100 in Weapon0, a bow of Attack 80 in Weapon1, a ring of Attack 5.
void SwordBowAndRing(EmptyEquipment& eq) {
    // The three values are chosen so that each sum shows what went into it: slot 0 sees 100 + 5 =
    // 105, slot 1 sees 80 + 5 = 85, and the overall total is 100 + 80 + 5 = 185.
    eq.Put(MakeEquipment(kSword, {{Op::Attack, 100}}), Slot::Weapon0);
    eq.Put(MakeEquipment(kBow, {{Op::Attack, 80}}), Slot::Weapon1);
    eq.Put(RingWith(Op::Attack, 5), Slot::Ring0);
}

// The pieces of boss `boss`'s set in the first `n` gear slots (armour, head, shoes, ring 0,
// necklace, ring 1, earring).
void DemonPieces(EmptyEquipment& eq, int boss, int n) {
    // Kind 3 is listed twice because both ring slots take the same ring id, so six kinds fill
    // seven slots. The order matters: the first two entries are armour and head, which leaves the
    // necklace slot free for a case that adds its own necklace.
    static constexpr std::pair<int, Slot> kGear[] = {{0, Slot::Armor}, {1, Slot::Head},     {2, Slot::Shoes},
                                                     {3, Slot::Ring0}, {4, Slot::Necklace}, {3, Slot::Ring1},
                                                     {5, Slot::Earring}};
    // The pieces carry no options, so whatever a total shows for them comes from the set bonus
    // alone. The table has seven entries, so n must not exceed 7.
    for (int i = 0; i < n; ++i) eq.Put(MakeEquipment(DemonGear(kGear[i].first, boss), {}), kGear[i].second);
}

class EquipmentTotals : public ::testing::TestWithParam<TotalCase> {};

// Queries read the worn list directly: the cases use Put, which computes nothing, and still expect
// the right totals.
TEST_P(EquipmentTotals, AnswerFromTheCurrentPreset) {
    const TotalCase& c = GetParam();
    EmptyEquipment eq;
    c.wear(eq);
    EXPECT_EQ(c.query(eq), c.expected);
}

// The largest 64-bit value; adding anything positive to it would overflow, so it shows whether the
// sums saturate.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Table, EquipmentTotals,
    ::testing::Values(
        TotalCase{"NegativeItemSumCountsZero",
                  [](EmptyEquipment& eq) {
                      // A plain sum would be -5 + 10 = 5. The expected 10 means an item whose own
                      // sum is negative counts as 0 before the items are added together.
                      eq.Put(RingWith(Op::FireSp, -5), Slot::Ring0);
                      eq.Put(RingWith(Op::FireSp, 10), Slot::Ring1);
                  },
                  Total(Op::FireSp), 10},
        TotalCase{"BasicAndPlusOptionsOfOneItemAdd",
                  [](EmptyEquipment& eq) {
                      // The first list holds the basic options and the second the plus options;
                      // both feed one sum per item, here 3 + 2 = 5.
                      eq.Put(MakeEquipment(kInt(Item::Ring0000), {{Op::Critical, 3}}, {{Op::Critical, 2}}), Slot::Ring0);
                  },
                  Total(Op::Critical), 5},
        TotalCase{"NegativePlusOptionLowersTheItemsSum",
                  [](EmptyEquipment& eq) {
                      // The floor at zero applies to the item's sum, not to the single option: 30
                      // - 10 = 20. Flooring each option would give 30.
                      eq.Put(MakeEquipment(kInt(Item::Ring0000), {{Op::HP, 30}}, {{Op::HP, -10}}), Slot::Ring0);
                  },
                  Total(Op::HP), 20},
        TotalCase{"FirstWeaponSlotSeesItsWeaponAndTheRing", SwordBowAndRing, Power(Op::Attack, 0), 105},
        TotalCase{"SecondWeaponSlotSeesItsWeaponAndTheRing", SwordBowAndRing, Power(Op::Attack, 1), 85},
        TotalCase{"AttackTotalSeesEveryWeapon", SwordBowAndRing, Total(Op::Attack), 185},
        TotalCase{"ThirdWeaponSlotIsZeroWithTwoWeaponSlots",
                  [](EmptyEquipment& eq) {
                      SwordBowAndRing(eq);
                      // The weapon is really worn and carries Attack 50, so the expected 0 comes
                      // from the slot count of two and not from an empty slot. The ring's 5 is
                      // withheld as well.
                      eq.Put(MakeEquipment(kSword, {{Op::Attack, 50}}), Slot::Weapon2);
                  },
                  Power(Op::Attack, 2), 0},
        TotalCase{"ThirdWeaponSlotWithThreeWeaponSlots",
                  [](EmptyEquipment& eq) {
                      SwordBowAndRing(eq);
                      eq.Put(MakeEquipment(kSword, {{Op::Attack, 50}}), Slot::Weapon2);
                      // Opening the third slot is all that differs from the case before: the same
                      // weapon now gives 50 + 5 = 55.
                      eq.weaponNum = 3;
                  },
                  Power(Op::Attack, 2), 55},
        TotalCase{"PowerOfAnotherOptionIsZero",
                  [](EmptyEquipment& eq) {
                      eq.Put(MakeEquipment(kArmor, {{Op::Defence, 40}}), Slot::Armor);
                      // Both an armour and the queried weapon carry Defence, so the zero is due to
                      // the option asked for: the per-slot query answers for Attack.
                      eq.Put(MakeEquipment(kSword, {{Op::Defence, 40}}), Slot::Weapon0);
                  },
                  Power(Op::Defence, 0), 0},
        TotalCase{"PowerOfANumberOutsideTheWeaponSlotsIsZero", SwordBowAndRing, Power(Op::Attack, 3), 0},
        TotalCase{"PowerOfANegativeNumberIsZero", SwordBowAndRing, Power(Op::Attack, -1), 0},
        TotalCase{"OnlyTheCurrentPresetCounts",
                  [](EmptyEquipment& eq) {
                      // The values 7, 50 and 500 differ enough that any mix of presets would be
                      // visible: preset 0 leaking in would give 57, preset 2 would give 550.
                      eq.Put(0, RingWith(Op::HP, 7), static_cast<int>(Slot::Ring0));
                      eq.Put(1, RingWith(Op::HP, 50), static_cast<int>(Slot::Ring0));
                      eq.Put(2, RingWith(Op::HP, 500), static_cast<int>(Slot::Ring0));
                      eq.nowPresetNum = 1;
                  },
                  Total(Op::HP), 50},
        TotalCase{"PresetNumberOutsideTheArrayGivesZero",
                  [](EmptyEquipment& eq) {
                      eq.Put(RingWith(Op::HP, 7), Slot::Ring0);
                      // Set after Put, which uses nowPresetNum as its index. With three presets, 5
                      // selects no list and the total must be 0 instead of a read out of range.
                      eq.nowPresetNum = 5;
                  },
                  Total(Op::HP), 0},
        TotalCase{"EntriesCountWhateverTheirSlot",
                  [](EmptyEquipment& eq) {
                      // Option totals do not look at the slot, so an entry in slot 12 and one in
                      // None add up to 9 + 1 = 10. The demon set count and the whole-preset
                      // recompute do skip slot 12.
                      eq.Put(0, RingWith(Op::MP, 9), 12);
                      eq.Put(0, RingWith(Op::MP, 1), static_cast<int>(Slot::None));
                  },
                  Total(Op::MP), 10},
        TotalCase{"HugeValuesHoldAtTheLargest",
                  [](EmptyEquipment& eq) {
                      // Two of these would overflow a signed 64-bit sum, so the total has to stop
                      // at the limit instead of wrapping to a negative number.
                      eq.Put(RingWith(Op::Defence, kMax), Slot::Ring0);
                      eq.Put(RingWith(Op::Defence, kMax), Slot::Ring1);
                  },
                  Total(Op::Defence), kMax},
        TotalCase{"HugeAttackHoldsAtTheLargestInAWeaponSlot",
                  [](EmptyEquipment& eq) {
                      // The per-slot attack needs the same limit: the weapon alone reaches it and
                      // the ring would push the sum past it.
                      eq.Put(MakeEquipment(kSword, {{Op::Attack, kMax}}), Slot::Weapon0);
                      eq.Put(RingWith(Op::Attack, kMax), Slot::Ring0);
                  },
                  Power(Op::Attack, 0), kMax},
        TotalCase{"TwoBlackMoonPiecesAddTenNormalSp",
                  [](EmptyEquipment& eq) {
                      // Armour and head reach the two-piece tier, worth 10 NormalSp, and the
                      // ordinary necklace adds its own 5, giving 15.
                      DemonPieces(eq, 0, 2);
                      eq.Put(MakeEquipment(kNecklace, {{Op::NormalSp, 5}}), Slot::Necklace);
                  },
                  Total(Op::NormalSp), 15},
        TotalCase{"OneBlackMoonPieceAddsNothing", [](EmptyEquipment& eq) { DemonPieces(eq, 0, 1); },
                  Total(Op::NormalSp), 0},
        TotalCase{"SevenCrimsonPiecesAddBothFireTiers", [](EmptyEquipment& eq) { DemonPieces(eq, 2, 7); },
                  Total(Op::FireSp), 25},
        TotalCase{"SevenCrimsonPiecesAddAttackSpeed", [](EmptyEquipment& eq) { DemonPieces(eq, 2, 7); },
                  Total(Op::AttackSpeed), 5}),
    test_support::CaseName{});

TEST(EquipmentStealPercents, SumTheRecoveryCurveOfEveryWornItem) {
    EmptyEquipment eq;
    eq.Put(RingWith(Op::HpStealPercent, 10), Slot::Ring0);
    // One item can carry both steal options, and each getter must pick out its own: 4 goes to the
    // HP sum and 6 to the MP sum.
    eq.Put(MakeEquipment(kNecklace, {{Op::HpStealPercent, 4}, {Op::MpStealPercent, 6}}), Slot::Necklace);
    eq.Put(1, RingWith(Op::HpStealPercent, 90), static_cast<int>(Slot::Ring1));  // not current
    // The curve is applied to each item first and the results are added. ItemPercent(10 + 4) is a
    // different calculation, so the order must be kept.
    EXPECT_FLOAT_EQ(eq.GetHpStealRecoveryPercent(),
                    LifestealRecoveryCurve::ItemPercent(10) + LifestealRecoveryCurve::ItemPercent(4));
    EXPECT_FLOAT_EQ(eq.GetMpStealRecoveryPercent(), LifestealRecoveryCurve::ItemPercent(6));
    // A negative preset number selects no list, and the answer is then exactly 0, without any
    // curve value.
    eq.nowPresetNum = -1;
    EXPECT_EQ(eq.GetHpStealRecoveryPercent(), 0.0f);
}

// ---------------------------------------------------------------- special legendary count

struct LegendCase {
    const char* name;
    // The preset the item is put into. The current one stays 0, so cases with 1 or 2 show whether
    // the count looks beyond the worn preset.
    int preset;
    int id;
    std::vector<test::OptionValue> basic, plus;
    // Added to the rarity that the id's digit gives, so the id alone does not decide whether an
    // item is a legend.
    int rarityUp;
    int expected;
};
void PrintTo(const LegendCase& c, std::ostream* os) { *os << c.name; }

class SpecialLegendaryCount : public ::testing::TestWithParam<LegendCase> {};

// Each case holds one item, so the count is 0 or 1. An item needs both conditions, legend rarity
// after rarityUp and a special option among its basic or plus ones.
TEST_P(SpecialLegendaryCount, CountsLegendsWithASpecialOptionInEveryPreset) {
    const LegendCase& c = GetParam();
    EmptyEquipment eq;
    auto item = MakeEquipment(c.id, c.basic, c.plus);
    item->rarityUp = c.rarityUp;
    eq.Put(c.preset, item, static_cast<int>(Slot::Ring0));
    EXPECT_EQ(eq.GetSpecialLegendaryCount(), c.expected);
}

// Executioner and BleedingChance mark the edge of the special options: the first makes a legend
// count and the second does not. The unique ring fails with the same OverCritical until rarityUp
// is 1, which separates the rarity check from the option check.
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialLegendaryCount,
    ::testing::Values(LegendCase{"LegendWithASpecialInAnotherPreset", 2, kLegendRing, {{Op::OverCritical, 1}}, {}, 0, 1},
                      LegendCase{"LegendWithASpecialPlusOption", 0, kLegendRing, {{Op::HP, 5}}, {{Op::Vampire, 1}}, 0, 1},
                      LegendCase{"LegendWithTheLastSpecialOption", 0, kLegendRing, {{Op::Executioner, 1}}, {}, 0, 1},
                      LegendCase{"LegendWhoseOnlyOptionIsBleedingChance", 0, kLegendRing,
                                 {{Op::BleedingChance, 3}}, {}, 0, 0},
                      LegendCase{"LegendWithoutASpecialOption", 1, kLegendRing, {{Op::HP, 5}}, {}, 0, 0},
                      LegendCase{"UniqueWithASpecialOption", 0, kUniqueRing, {{Op::OverCritical, 1}}, {}, 0, 0},
                      LegendCase{"UniqueRaisedToLegend", 0, kUniqueRing, {{Op::OverCritical, 1}}, {}, 1, 1}),
    test_support::CaseName{});

// ---------------------------------------------------------------- element fractions and titles

// The title manager of a test: the bonuses it is given, 0 for every other type.
class GivenTitles : public TitleManager {
public:
    float GetBonusValue(TitleBonusType type) const override {
        // Uses find because operator[] would insert an entry and cannot be called in a const
        // method. A type the case did not list gives 0, so titles that should be ignored can be
        // told apart from titles that are absent.
        const auto it = bonuses.find(type);
        return it == bonuses.end() ? 0.0f : it->second;
    }
    std::map<TitleBonusType, float> bonuses;
};

struct ElementCase {
    const char* name;
    Op option;
    std::int64_t total;
    std::map<TitleBonusType, float> titles;
    // A pointer to member lets one test body run against each of the four element getters.
    double (EquipmentManager::*getter)() const;
    double expected;
};
void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.name; }

class ElementDamage : public ::testing::TestWithParam<ElementCase> {};

// The expected value is the option total divided by 100, plus the element's own title, plus the
// all-element title. For ice that is 10 / 100 + 0.1 + 0.02 = 0.22.
TEST_P(ElementDamage, IsTheFieldPlusTheElementAndAllElementTitles) {
    const ElementCase& c = GetParam();
    rt::Scene scene;
    rt::GameObject* host = scene.createObject("GameManager");
    // The titles sit on the same game object as the equipment manager, which is where the getter
    // is expected to find them.
    host->addComponent<GivenTitles>()->bonuses = c.titles;
    auto* eq = host->addComponent<EquipmentManager>();
    // This is the plain EquipmentManager and not EmptyEquipment, so its presets have to be emptied
    // by hand before the ring goes on.
    eq->equipItemInfos = {};
    test::Wear(*eq, RingWith(c.option, c.total), Slot::Ring0);
    // The titles are floats widened to double, so 0.05f is not exactly 0.05. The tolerance absorbs
    // that difference, which an exact comparison would report.
    EXPECT_NEAR((eq->*c.getter)(), c.expected, 1e-6);
    scene.shutdown();
}

using EM = EquipmentManager;
// Soul damage pairs the NormalSp option with the soul title: 0.30 + 0.2 = 0.50, with the fire
// title of 0.4 left out. In the last case the ring's 25 is HP, so the fire field stays 0 and only
// the 0.03 title remains.
INSTANTIATE_TEST_SUITE_P(
    Table, ElementDamage,
    ::testing::Values(
        ElementCase{"FireWithAFireTitle", Op::FireSp, 25, {{TitleBonusType::FireDamagePer, 0.05f}},
                    &EM::GetFireSpDamagePlusPer, 0.30},
        ElementCase{"FireIgnoresTheIceTitle", Op::FireSp, 25, {{TitleBonusType::IceDamagePer, 0.05f}},
                    &EM::GetFireSpDamagePlusPer, 0.25},
        ElementCase{"IceWithTheAllElementTitle", Op::IceSp, 10,
                    {{TitleBonusType::IceDamagePer, 0.1f}, {TitleBonusType::AllAttributeDamagePer, 0.02f}},
                    &EM::GetIceSpDamagePlusPer, 0.22},
        ElementCase{"LightningWithItsTitle", Op::LightningSp, 4, {{TitleBonusType::LightningDamagePer, 0.01f}},
                    &EM::GetLightningSpDamagePlusPer, 0.05},
        ElementCase{"SoulReadsTheSoulTitle", Op::NormalSp, 30,
                    {{TitleBonusType::SoulDamagePer, 0.2f}, {TitleBonusType::FireDamagePer, 0.4f}},
                    &EM::GetNormalSpDamagePlusPer, 0.50},
        ElementCase{"NoOptionOnlyTheAllElementTitle", Op::HP, 25, {{TitleBonusType::AllAttributeDamagePer, 0.03f}},
                    &EM::GetFireSpDamagePlusPer, 0.03}),
    test_support::CaseName{});

// This manager stands alone, without a host that holds titles, and must then fall back to the
// field: 25 / 100 = 0.25. No float title takes part, so the tighter comparison holds.
TEST(ElementDamageWithoutTitles, IsTheFieldAlone) {
    EmptyEquipment eq;
    test::Wear(eq, RingWith(Op::FireSp, 25), Slot::Ring0);
    EXPECT_DOUBLE_EQ(eq.GetFireSpDamagePlusPer(), 0.25);
}

// ---------------------------------------------------------------- what a change recomputes

// Every field a test marks stale holds this until it is recomputed.
constexpr double kEquipmentOptionsStale = -77.0;
// The integer twin of the mark above, for count fields such as luckyDrop and vampire. Both marks
// are negative so that they cannot equal a value the cases expect.
constexpr int kEquipmentOptionsStaleCount = -77;

TEST(EquipmentRecompute, SetItemOptionOfNoItemChangesNothing) {
    EmptyEquipment eq;
    // The worn ring would make the fire field 0.10 if anything were recomputed, so the surviving
    // mark proves that a null item is ignored.
    eq.Put(RingWith(Op::FireSp, 10), Slot::Ring0);
    eq.fireSpPlusPer = kEquipmentOptionsStale;
    eq.SetItemOption(nullptr);
    EXPECT_EQ(eq.fireSpPlusPer, kEquipmentOptionsStale);
}

// The same option appears among the basic and the plus options. The field has to be assigned the
// total, 1 + 2 = 3; adding the total once per appearance would end at 6.
TEST(EquipmentRecompute, AnOptionCarriedTwiceEndsAtTheTotalOfBoth) {
    EmptyEquipment eq;
    test::Wear(eq, MakeEquipment(kInt(Item::Ring0000), {{Op::DashCountUp, 1}}, {{Op::DashCountUp, 2}}), Slot::Ring0);
    EXPECT_EQ(eq.dashCountUp, 3);
}

TEST(EquipmentRecompute, HunterTalentChangesOnlyItsCount) {
    EmptyEquipment eq;
    // Marked before Wear, because Wear is the step under test here. The marks must outlive it,
    // since the ring carries neither of these two options.
    eq.luckyDrop = kEquipmentOptionsStaleCount;
    eq.fireSpPlusPer = kEquipmentOptionsStale;
    test::Wear(eq, RingWith(Op::HunterTalent, 2), Slot::Ring0);
    EXPECT_EQ(eq.hunterTalent, 2);
    EXPECT_EQ(eq.luckyDrop, kEquipmentOptionsStaleCount);
    EXPECT_EQ(eq.fireSpPlusPer, kEquipmentOptionsStale);
}

// CheckAndSetOptions after a worn item changed in place or was replaced by a jewel.
struct ChangeCase {
    const char* name;
    // Receives the ring that is worn, so a case can edit it in place, copy it or replace it, and
    // then makes the recompute call itself.
    std::function<void(EmptyEquipment&, const std::shared_ptr<ItemInfo>& worn)> change;
    // A stale mark as the expected value means that the field must not be touched by the change; a
    // real number means that it must be recomputed.
    double fireSp, iceSp;  // the fields afterwards
    int vampire;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class WornItemChanged : public ::testing::TestWithParam<ChangeCase> {};

// A ring of FireSp 10 and Vampire 1 is worn and its fields are set; then every field is marked
// stale and the case changes the item and says what it changed.
TEST_P(WornItemChanged, RecomputesTheItemsOptionsAndTheOneItLost) {
    const ChangeCase& c = GetParam();
    EmptyEquipment eq;
    auto worn = MakeEquipment(kInt(Item::Ring0000), {{Op::FireSp, 10}, {Op::Vampire, 1}});
    test::Wear(eq, worn, Slot::Ring0);
    // The marks go in after Wear, which sets the ring's fields and would overwrite them.
    eq.fireSpPlusPer = kEquipmentOptionsStale;
    eq.iceSpPlusPer = kEquipmentOptionsStale;
    eq.vampire = kEquipmentOptionsStaleCount;
    c.change(eq, worn);
    EXPECT_DOUBLE_EQ(eq.fireSpPlusPer, c.fireSp);
    EXPECT_DOUBLE_EQ(eq.iceSpPlusPer, c.iceSp);
    EXPECT_EQ(eq.vampire, c.vampire);
}

// The worn ring's entry replaced by a copy whose FireSp became IceSp 20.
std::shared_ptr<ItemInfo> JewelReplace(EmptyEquipment& eq, const std::shared_ptr<ItemInfo>& worn) {
    // The copy is a separate object, so after the swap the list holds a different address than
    // before. CheckAndSetOptions recognises a worn item by that address.
    auto replaced = std::make_shared<ItemInfo>(*worn);
    (*replaced->itemOptions)[0] = Op::IceSp;
    (*replaced->equipmentOptionValues)[0] = 20;
    // The ring is the only entry of preset 0, so erasing the first one takes it off. The caller
    // still holds the old item through its own shared pointer, so it outlives the erase.
    auto& list = eq.equipItemInfos[0];
    list.erase(list.begin());
    list.emplace_back(replaced, static_cast<int>(Slot::Ring0));
    return replaced;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WornItemChanged,
    ::testing::Values(
        ChangeCase{"JewelWithTheReplacedOption",
                   [](EmptyEquipment& eq, const std::shared_ptr<ItemInfo>& worn) {
                       // The new ring carries IceSp 20 and Vampire 1, so those fields become 0.20
                       // and 1. FireSp is on no worn item any more, so it is recomputed to 0.0
                       // only because it is passed as the lost option.
                       eq.CheckAndSetOptions(JewelReplace(eq, worn).get(), Op::FireSp);
                   },
                   0.0, 0.20, 1},
        ChangeCase{"JewelWithEndLeavesTheLostOptionStale",
                   [](EmptyEquipment& eq, const std::shared_ptr<ItemInfo>& worn) {
                       // End names no lost option. Only what the new ring carries is recomputed,
                       // and the fire field keeps its mark, so a caller that replaces an option
                       // has to pass the old one.
                       eq.CheckAndSetOptions(JewelReplace(eq, worn).get(), Op::End);
                   },
                   kEquipmentOptionsStale, 0.20, 1},
        ChangeCase{"UpgradeInPlaceWithNumber",
                   [](EmptyEquipment& eq, const std::shared_ptr<ItemInfo>& worn) {
                       (*worn->equipmentOptionValues)[0] = 15;
                       // Number also stands for no lost option, which suits a value change: the
                       // ring still carries FireSp, now 15, so the field becomes 0.15 and the ice
                       // field is left alone.
                       eq.CheckAndSetOptions(worn.get(), Op::Number);
                   },
                   0.15, kEquipmentOptionsStale, 1},
        ChangeCase{"AnEqualCopyThatIsNotWornChangesNothing",
                   [](EmptyEquipment& eq, const std::shared_ptr<ItemInfo>& worn) {
                       // Equal contents are not enough: the copy has another address and is in no
                       // list, so the call stops before it touches even IceSp, the option passed
                       // as lost.
                       const ItemInfo copy = *worn;
                       eq.CheckAndSetOptions(&copy, Op::IceSp);
                   },
                   kEquipmentOptionsStale, kEquipmentOptionsStale, kEquipmentOptionsStaleCount},
        ChangeCase{"AnItemWornOnlyInAnotherPresetChangesNothing",
                   [](EmptyEquipment& eq, const std::shared_ptr<ItemInfo>&) {
                       auto other = RingWith(Op::IceSp, 30);
                       eq.Put(1, other, static_cast<int>(Slot::Ring0));
                       // The item is in a list, but in preset 1 while preset 0 is current. Neither
                       // its own IceSp nor the FireSp passed as lost may be recomputed.
                       eq.CheckAndSetOptions(other.get(), Op::FireSp);
                   },
                   kEquipmentOptionsStale, kEquipmentOptionsStale, kEquipmentOptionsStaleCount},
        ChangeCase{"GradeRerollOfTheWholePreset",
                   [](EmptyEquipment& eq, const std::shared_ptr<ItemInfo>& worn) {
                       (*worn->equipmentOptionValues)[0] = 3;
                       (*worn->equipmentOptionValues)[1] = 2;
                       // Recomputes the options that the current preset's items carry: FireSp 3
                       // becomes 0.03 and Vampire becomes 2. Nothing worn carries IceSp, so its
                       // mark stays.
                       eq.ResetChangeEquipmentOptions();
                   },
                   0.03, kEquipmentOptionsStale, 2},
        ChangeCase{"GradeRerollSkipsEntriesOutsideTheSlotValues",
                   [](EmptyEquipment& eq, const std::shared_ptr<ItemInfo>& worn) {
                       // Slot 12 lies outside the slot values, so this recompute passes over the
                       // entry and the new value 3 does not reach the field.
                       eq.equipItemInfos[0].front().equipSlot = 12;
                       (*worn->equipmentOptionValues)[0] = 3;
                       eq.ResetChangeEquipmentOptions();
                   },
                   kEquipmentOptionsStale, kEquipmentOptionsStale, kEquipmentOptionsStaleCount}),
    test_support::CaseName{});

// ---------------------------------------------------------------- demon sets

struct CountCase {
    const char* name;
    std::vector<std::pair<int, int>> entries;  // item id, slot
    int boss;
    // The main artifact's number, or -1 for none. The relics are numbered 98, 99 and 100 for
    // bosses 0, 1 and 2.
    int mainArtifact;
    bool crafted;
    int expected;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class DemonSetCount : public ::testing::TestWithParam<CountCase> {};

// Calls the static count directly with a list, an artifact number and a crafted flag, so no scene
// or manager is needed. Slots are plain ints so that invalid ones can be listed.
TEST_P(DemonSetCount, CountsEachSlotOnceOneWeaponAndTheCraftedRelic) {
    const CountCase& c = GetParam();
    std::vector<EquipmentClass> list;
    for (const auto& [id, slot] : c.entries) list.emplace_back(MakeEquipment(id, {}), slot);
    EXPECT_EQ(DemonEquipmentSets::Count(&list, c.boss, c.mainArtifact, c.crafted), c.expected);
}

constexpr int SlotNo(Slot s) { return static_cast<int>(s); }
// Seven gear pieces and one weapon make eight, and the crafted relic brings the full set to nine.
const std::vector<std::pair<int, int>> kFullBlackMoon = {
    {DemonGear(0, 0), SlotNo(Slot::Armor)},    {DemonGear(1, 0), SlotNo(Slot::Head)},  {DemonGear(2, 0), SlotNo(Slot::Shoes)},
    {DemonGear(3, 0), SlotNo(Slot::Ring0)},    {DemonGear(3, 0), SlotNo(Slot::Ring1)}, {DemonGear(4, 0), SlotNo(Slot::Necklace)},
    {DemonGear(5, 0), SlotNo(Slot::Earring)},  {DemonWeapon(0), SlotNo(Slot::Weapon1)}};

// The two cases with a boss outside 0..2 use artifacts 101 and 97, which continue the pattern 98 +
// boss. A relic check alone would accept them, so the zero has to come from the range check on the
// boss.
INSTANTIATE_TEST_SUITE_P(
    Table, DemonSetCount,
    ::testing::Values(
        CountCase{"NothingWorn", {}, 0, -1, false, 0},
        CountCase{"BothRingSlotsCount", {{DemonGear(3, 1), SlotNo(Slot::Ring0)}, {DemonGear(3, 1), SlotNo(Slot::Ring1)}}, 1, -1,
                  false, 2},
        CountCase{"AnotherBossesPieceDoesNotCount", {{DemonGear(0, 1), SlotNo(Slot::Armor)}}, 0, -1, false, 0},
        CountCase{"ASecondEntryForOneSlotCountsOnce",
                  {{DemonGear(0, 2), SlotNo(Slot::Armor)}, {DemonGear(1, 2), SlotNo(Slot::Armor)}}, 2, -1, false, 1},
        CountCase{"EntriesOutsideTheSlotsDoNotCount",
                  {{DemonGear(0, 0), SlotNo(Slot::None)}, {DemonGear(0, 0), SlotNo(Slot::End)}, {DemonGear(0, 0), 12}}, 0, -1,
                  false, 0},
        CountCase{"TwoDemonWeaponsCountOnce",
                  {{DemonWeapon(2), SlotNo(Slot::Weapon0)}, {DemonWeapon(2), SlotNo(Slot::Weapon1)},
                   {DemonWeapon(2), SlotNo(Slot::Weapon2)}},
                  2, -1, false, 1},
        CountCase{"AnotherBossesWeaponDoesNotCount", {{DemonWeapon(1), SlotNo(Slot::Weapon0)}}, 0, -1, false, 0},
        CountCase{"ADemonWeaponOutsideTheWeaponSlotsDoesNotCount", {{DemonWeapon(0), SlotNo(Slot::Ring0)}}, 0, -1, false,
                  0},
        CountCase{"AGearPieceInAWeaponSlotDoesNotCount", {{DemonGear(0, 0), SlotNo(Slot::Weapon0)}}, 0, -1, false, 0},
        CountCase{"TheCraftedRelicAsMainArtifact", {{DemonGear(0, 1), SlotNo(Slot::Armor)}}, 1, 99, true, 2},
        CountCase{"AnUncraftedRelicDoesNotCount", {{DemonGear(0, 1), SlotNo(Slot::Armor)}}, 1, 99, false, 1},
        CountCase{"AnotherBossesRelicDoesNotCount", {{DemonGear(0, 1), SlotNo(Slot::Armor)}}, 1, 98, true, 1},
        CountCase{"TheFullSetIsNine", kFullBlackMoon, 0, 98, true, 9},
        CountCase{"ABossOutsideTheSetsIsZero", kFullBlackMoon, 3, 101, true, 0},
        CountCase{"ANegativeBossIsZero", kFullBlackMoon, -1, 97, true, 0}),
    test_support::CaseName{});

// A crafted matching relic is passed along, so a missing list gives 0 outright. An empty list
// differs: there the relic alone still counts as 1.
TEST(DemonSetCountOfNoList, IsZero) { EXPECT_EQ(DemonEquipmentSets::Count(nullptr, 0, 98, true), 0); }

struct BonusCase {
    const char* name;
    int boss, count;
    Op option;
    std::int64_t expected;
};
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class DemonSetBonus : public ::testing::TestWithParam<BonusCase> {};

// Tiers add up instead of replacing each other: Black Moon gives 10 NormalSp from two pieces and
// 15 more from seven, so a count of 7 yields 25.
TEST_P(DemonSetBonus, AddsEveryTierTheCountReaches) {
    const BonusCase& c = GetParam();
    EXPECT_EQ(DemonEquipmentSets::Bonus(c.boss, c.count, c.option), c.expected);
}

// The counts sit on both sides of the thresholds at 2, 5 and 7, for example Crimson Lotus fire at
// 6 giving 10 and at 9 giving 25. A wrong comparison at a tier would show up here.
INSTANTIATE_TEST_SUITE_P(
    Table, DemonSetBonus,
    ::testing::Values(BonusCase{"BlackMoonBelowTheFirstTier", 0, 1, Op::NormalSp, 0},
                      BonusCase{"BlackMoonFirstTier", 0, 2, Op::NormalSp, 10},
                      BonusCase{"BlackMoonThirdTierAddsTheFirst", 0, 7, Op::NormalSp, 25},
                      BonusCase{"BlackMoonSecondTierMana", 0, 5, Op::DecreaseMP, 3},
                      BonusCase{"BlackMoonHasNoAttackSpeed", 0, 9, Op::AttackSpeed, 0},
                      BonusCase{"BloodShadowBleedingAtTwo", 1, 4, Op::BleedingChance, 3},
                      BonusCase{"BloodShadowBleedingAtSeven", 1, 7, Op::BleedingChance, 6},
                      BonusCase{"BloodShadowStealChanceAtFive", 1, 5, Op::HpStealChance, 3},
                      BonusCase{"BloodShadowHasNoManaBonus", 1, 9, Op::DecreaseMP, 0},
                      BonusCase{"BloodShadowAttackSpeedAtSeven", 1, 7, Op::AttackSpeed, 5},
                      BonusCase{"CrimsonLotusFireAtSix", 2, 6, Op::FireSp, 10},
                      BonusCase{"CrimsonLotusFireAtNine", 2, 9, Op::FireSp, 25},
                      BonusCase{"CrimsonLotusManaAtFive", 2, 5, Op::DecreaseMP, 3},
                      BonusCase{"CrimsonLotusAttackSpeedBelowSeven", 2, 6, Op::AttackSpeed, 0},
                      BonusCase{"AnOptionOfNoTier", 2, 9, Op::HP, 0},
                      BonusCase{"ABossOutsideTheSets", 3, 9, Op::FireSp, 0}),
    test_support::CaseName{});

// The artifacts of a test: a chosen main artifact with a chosen level.
class RelicArtifacts : public ArtifactManager {
public:
    int GetMainArtifactNum() const override { return mainArtifact; }
    // Only the main artifact has a level, so a lookup with some other number reads as 0, meaning
    // not crafted.
    int GetArtifactLevel(int artNum) const override { return artNum == mainArtifact ? level : 0; }
    int mainArtifact = -1;
    int level = 0;
};

TEST(DemonSetCountOfTheEquipment, ReadsTheMainArtifactOfTheSameHost) {
    struct Case {
        const char* name;
        bool withArtifacts;
        int mainArtifact, level;
        // One expected count per boss, so a relic credited to the wrong set fails as well as a
        // missing one.
        std::array<int, 3> expected;
    };
    // One Black Moon armour is worn throughout, hence the base of {1, 0, 0}. A relic adds 1 to its
    // own boss's set once its level is above 0: level 1 and level 3 both add one, level 0 adds
    // nothing.
    for (const Case& c : {Case{"no artifact manager", false, 98, 1, {1, 0, 0}},
                          Case{"the black moon relic crafted", true, 98, 1, {2, 0, 0}},
                          Case{"the black moon relic not crafted", true, 98, 0, {1, 0, 0}},
                          Case{"the crimson relic crafted", true, 100, 3, {1, 0, 1}},
                          Case{"an ordinary main artifact", true, 5, 3, {1, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        rt::Scene scene;
        rt::GameObject* host = scene.createObject("GameManager");
        auto* eq = host->addComponent<EquipmentManager>();
        // The artifact manager joins the same host after the equipment manager, so the lookup
        // cannot depend on it being there when the equipment manager is added.
        if (c.withArtifacts) {
            auto* art = host->addComponent<RelicArtifacts>();
            art->mainArtifact = c.mainArtifact;
            art->level = c.level;
        }
        eq->equipItemInfos = {};
        eq->equipItemInfos[0].emplace_back(MakeEquipment(DemonGear(0, 0), {}), SlotNo(Slot::Armor));
        for (int boss = 0; boss < 3; ++boss)
            EXPECT_EQ(eq->GetDemonSetCount(boss), c.expected[static_cast<std::size_t>(boss)]) << "boss " << boss;
        scene.shutdown();
    }
}

TEST(DemonSetCountOfTheEquipment, FindsAnArtifactManagerAddedLater) {
    rt::Scene scene;
    rt::GameObject* host = scene.createObject("GameManager");
    auto* eq = host->addComponent<EquipmentManager>();
    eq->equipItemInfos = {};
    // This first query runs without an artifact manager. Its failed lookup must not be remembered
    // as final, or the relic added next would stay unseen.
    EXPECT_EQ(eq->GetDemonSetCount(0), 0);
    host->addComponent<RelicArtifacts>()->mainArtifact = 98;
    host->getComponent<RelicArtifacts>()->level = 1;
    // Nothing is worn, so the 1 comes from the crafted relic alone.
    EXPECT_EQ(eq->GetDemonSetCount(0), 1);
    // 3 is one past the last preset. Without a current list the count is 0, even though the relic
    // still matches.
    eq->nowPresetNum = 3;
    EXPECT_EQ(eq->GetDemonSetCount(0), 0) << "no current list";
    scene.shutdown();
}

// The set-affected fields (NormalSp's and FireSp's) are marked stale before each refresh: a
// refresh that recomputed shows the true values, one that did nothing leaves the marks.
class DemonSetRefresh : public ::testing::Test {
protected:
    // Both marks are set anew on each call, so the outcome reflects this refresh alone and not an
    // earlier one.
    void Refresh() {
        eq.normalSpPlusPer = kEquipmentOptionsStale;
        eq.fireSpPlusPer = kEquipmentOptionsStale;
        eq.RefreshDemonSetBonuses();
    }
    // True only when both fields have lost their mark, so a refresh that updates just one of them
    // does not pass as a recompute.
    bool Recomputed() const { return eq.normalSpPlusPer != kEquipmentOptionsStale && eq.fireSpPlusPer != kEquipmentOptionsStale; }

    EmptyEquipment eq;
};

TEST_F(DemonSetRefresh, DoesNothingBeforeTheStartSequenceEnds) {
    // Two worn pieces would change a count, so the untouched fields show that the unset
    // demonSetsReady flag holds the refresh back.
    DemonPieces(eq, 0, 2);
    Refresh();
    EXPECT_FALSE(Recomputed());
    // The remembered counts must also stay at -1. No real count is negative, so the first refresh
    // after the flag is set still finds a difference, even with nothing worn.
    EXPECT_EQ(eq.lastDemonSetCounts, (std::array<int, 3>{-1, -1, -1}));
}

TEST_F(DemonSetRefresh, RecomputesOnceAfterEachChangeOfACount) {
    // Set by hand here in place of the start sequence; from now on a refresh compares the counts
    // with the remembered ones.
    eq.demonSetsReady = true;
    Refresh();
    EXPECT_TRUE(Recomputed()) << "the first refresh always recomputes";
    Refresh();
    EXPECT_FALSE(Recomputed()) << "no count changed";

    // The count for boss 0 goes from 0 to 2, and only the refresh can notice it. The two-piece
    // tier of 10 then reads as 0.10 in the field.
    DemonPieces(eq, 0, 2);  // worn without any recompute of their own
    Refresh();
    ASSERT_TRUE(Recomputed());
    EXPECT_DOUBLE_EQ(eq.normalSpPlusPer, 0.10);
    EXPECT_EQ(eq.lastDemonSetCounts, (std::array<int, 3>{2, 0, 0}));
    Refresh();
    EXPECT_FALSE(Recomputed()) << "once per change";

    // Taking the head piece off leaves one piece, below the first tier, so the bonus has to drop
    // back to 0.0. A falling count triggers a recompute just as a rising one does.
    eq.equipItemInfos[0].pop_back();  // the last piece taken off
    Refresh();
    ASSERT_TRUE(Recomputed());
    EXPECT_DOUBLE_EQ(eq.normalSpPlusPer, 0.0);

    // The two Crimson pieces go into preset 1 while preset 0 is still current, so they have no
    // effect until the switch below.
    eq.equipItemInfos[1].emplace_back(MakeEquipment(DemonGear(0, 2), {}), SlotNo(Slot::Armor));
    eq.equipItemInfos[1].emplace_back(MakeEquipment(DemonGear(1, 2), {}), SlotNo(Slot::Head));
    // The counts move from {1, 0, 0} to {0, 0, 2}, so the refresh notices the switch without being
    // told of it. Fire gains the two-piece 10 as 0.10, and NormalSp stays at 0.0.
    eq.nowPresetNum = 1;  // a preset change that changes a count
    Refresh();
    ASSERT_TRUE(Recomputed());
    EXPECT_DOUBLE_EQ(eq.fireSpPlusPer, 0.10);
    EXPECT_DOUBLE_EQ(eq.normalSpPlusPer, 0.0);
}

}  // namespace
}  // namespace game
