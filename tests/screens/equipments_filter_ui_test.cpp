// The equipment option filter: which items it highlights, its stored form read from damaged
// texts, and the popup's working copy against confirm and cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/panel_navigation.h"
#include "platform/core/find_component.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/render/material.h"
#include "screens/equipments_filter_ui.h"
#include "screens/inventory_grid_world.h"
#include "support/case_name.h"

namespace game {
namespace {

using Opt = ItemInfo::ItemOption;
using Type = ItemInfo::EquipmentType;
using Filter = EquipmentsFilterUI::Filter;

// Both counts are read before the vectors are moved away, because a moved-from vector may report
// another size. The item id is left unset, so a test that draws the item has to give it one.
ItemInfo Equipment(Type type, std::vector<Opt> options, std::vector<Opt> plus = {}) {
    ItemInfo item;
    item.itemType = ItemInfo::ItemType::Equipment;
    item.equipType = type;
    item.itemOptionNum = static_cast<int>(options.size());
    item.itemOptions = std::move(options);
    item.plusOptionNum = static_cast<int>(plus.size());
    item.plusOptions = std::move(plus);
    return item;
}

// `type`, `kinds` and `count` describe the filter, not the item. The item carries its own
// equipment type, and one row makes the two differ on purpose.
struct MatchCase {
    const char* name;
    Type type;
    std::vector<int> kinds;
    int count;
    ItemInfo item;
    bool highlighted;
};

class FilterMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FilterMatch, HighlightsWhenEnoughChosenKindsStandAmongTheInspectedOptions) {
    const MatchCase& c = GetParam();
    Filter filter;
    // With no kinds neither map gets an entry, so that row tests a filter that has nothing for the
    // type, and its count of 1 goes unused.
    if (!c.kinds.empty()) {
        filter.options[static_cast<int>(c.type)] = {c.kinds.begin(), c.kinds.end()};
        filter.counts[static_cast<int>(c.type)] = c.count;
    }
    EXPECT_EQ(EquipmentsFilterUI::Matches(filter, c.item), c.highlighted);
}

// An option's position matters as much as its kind. The table expects weapons to be inspected from
// index 2 and armour from index 1, so the entries before that are there to be passed over.
const ItemInfo kRingWithSpecial = Equipment(Type::Ring, {Opt::Attack, Opt::HunterTalent});
const ItemInfo kRingWithBleeding = Equipment(Type::Ring, {Opt::Attack, Opt::BleedingChance});
const ItemInfo kSwordHpMp = Equipment(Type::Weapon, {Opt::Skill, Opt::Attack, Opt::HP, Opt::MP});
// HP at index 2 is found, but MP stands among the plus options, so the item reaches one of the two
// kinds needed.
const ItemInfo kSwordHpPlusMp = Equipment(Type::Weapon, {Opt::Skill, Opt::Attack, Opt::HP}, {Opt::MP});
// HP stands at index 1, one place too early for a weapon. Only MP at index 2 counts, which is
// again one of two.
const ItemInfo kSwordMainHp = Equipment(Type::Weapon, {Opt::Skill, Opt::HP, Opt::MP});
// The table uses this item twice with the same kinds. MP is its single hit, so it fails when two
// are needed and passes when one is.
const ItemInfo kArmorMainHp = Equipment(Type::Armor, {Opt::HP, Opt::MP});

// Kinds 4 and 5 are HP and MP. Kind 1000 stands for the special kinds as a group, but bleeding is
// not in that group: the same ring fails with {1000} and passes once 1404 is chosen as well.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterMatch,
    ::testing::Values(
        MatchCase{"AnEmptyFilterHighlightsNothing", Type::Weapon, {}, 1, kSwordHpMp, false},
        MatchCase{"TheSpecialMarkerTakesAnySpecialKind", Type::Ring, {1000}, 1, kRingWithSpecial, true},
        MatchCase{"TheSpecialMarkerLeavesBleedingOut", Type::Ring, {1000}, 1, kRingWithBleeding, false},
        MatchCase{"BleedingCountsWhenChosen", Type::Ring, {1000, 1404}, 1, kRingWithBleeding, true},
        MatchCase{"WeaponWithHpAndMpFromIndexTwo", Type::Weapon, {4, 5}, 2, kSwordHpMp, true},
        MatchCase{"APlusOptionDoesNotCount", Type::Weapon, {4, 5}, 2, kSwordHpPlusMp, false},
        MatchCase{"AWeaponsSecondOptionDoesNotCount", Type::Weapon, {4, 5}, 2, kSwordMainHp, false},
        MatchCase{"ArmoursMainOptionDoesNotCount", Type::Armor, {4, 5}, 2, kArmorMainHp, false},
        MatchCase{"ArmourWithOneOfTwoNeeded", Type::Armor, {4, 5}, 1, kArmorMainHp, true},
        MatchCase{"AnotherTypesFilterDoesNotApply", Type::Armor, {4, 5}, 1, kSwordHpMp, false},
        MatchCase{"NotEquipmentNeverMatches", Type::Weapon, {4}, 1, ItemInfo{}, false}),
    test_support::CaseName{});

// `written` differs from `text` wherever reading dropped or limited something, so a damaged text
// comes back in its repaired form.
struct StoredCase {
    const char* name;
    const char* text;
    Filter read;
    const char* written;  // the form confirming it writes back
};

class StoredForm : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredForm, ReadsWhatParsesAndDropsTheRest) {
    const StoredCase& c = GetParam();
    const Filter read = EquipmentsFilterUI::Parse(c.text);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(EquipmentsFilterUI::Format(read), c.written);
}

// Entries are type:kinds:count, parted by "|". In "2:4,x,5:abc" the kinds 4 and 5 survive, x is
// dropped and the unreadable count becomes 1. "1:4" has two fields instead of three and is skipped
// whole. Counts 9 and -2 become 4 and 1. "1::3" is still read as an empty set with count 3, but
// formatting leaves it out. 99999999999 does not fit a 32-bit int and is dropped like x.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredForm,
    ::testing::Values(
        StoredCase{"Empty", "", {}, ""},
        StoredCase{"TheDocumentedExample", "1:4,1000:2|3:11:1", {{{1, {4, 1000}}, {3, {11}}}, {{1, 2}, {3, 1}}},
                   "1:4,1000:2|3:11:1"},
        StoredCase{"BrokenKindsAndCountAreDropped", "2:4,x,5:abc", {{{2, {4, 5}}}, {{2, 1}}}, "2:4,5:1"},
        StoredCase{"ShortAndNonNumericEntriesAreSkipped", "|1:4|x:4:1||4:14:1", {{{4, {14}}}, {{4, 1}}}, "4:14:1"},
        StoredCase{"TypesOutsideOneToSevenAreIgnored", "0:4:1|8:4:1|-3:4:1|7:4:1", {{{7, {4}}}, {{7, 1}}}, "7:4:1"},
        StoredCase{"CountsAreLimitedToOneToFour", "1:4:9|2:4:-2", {{{1, {4}}, {2, {4}}}, {{1, 4}, {2, 1}}},
                   "1:4:4|2:4:1"},
        StoredCase{"ALaterEntryReplacesAnEarlierOne", "1:4:1|1:5:2", {{{1, {5}}}, {{1, 2}}}, "1:5:2"},
        StoredCase{"AnEmptySetIsNotWritten", "1::3", {{{1, {}}}, {{1, 3}}}, ""},
        StoredCase{"AHugeNumberIsABrokenPart", "1:4,99999999999:1", {{{1, {4}}}, {{1, 1}}}, "1:4:1"}),
    test_support::CaseName{});

TEST(FilterOffers, HeadAndArmourOfferTheStealPercentsAndShoesDoNot) {
    for (int type : {3, 2}) {
        EXPECT_EQ(EquipmentsFilterUI::ValidOptions(type).count(1405), 1u) << type;
        EXPECT_EQ(EquipmentsFilterUI::ValidOptions(type).count(1406), 1u) << type;
    }
    EXPECT_EQ(EquipmentsFilterUI::ValidOptions(4).count(1405), 0u);
    EXPECT_EQ(EquipmentsFilterUI::ValidOptions(4).count(1406), 0u);
    for (int type = 1; type <= 7; ++type) EXPECT_EQ(EquipmentsFilterUI::ValidOptions(type).count(1000), 1u) << type;
}

// The popup on the inventory tab's scene.
class FilterPopup : public ::testing::Test {
protected:
    // The stored text must be in place before the component is added and the first frame runs,
    // since the tests expect it as the saved filter: type 2 with HP, one needed.
    void SetUp() override {
        rt::SecurePrefs::setString(EquipmentsFilterUI::kStoreKey, "2:4:1");
        w.Build();
        filter = w.gameManager->addComponent<EquipmentsFilterUI>();
        w.runner.frames(1);
    }
    // The option box index of a kind.
    static int Box(int kind) {
        // Looking the index up by kind keeps the tests independent of the order of the boxes. A
        // kind without a box gives -1.
        for (int i = 0; i < EquipmentsFilterUI::kOptionBoxNum; ++i)
            if (EquipmentsFilterUI::OptionBoxes()[static_cast<std::size_t>(i)].kind == kind) return i;
        return -1;
    }
    // A missing box and a hidden one both give false. The box's own flag is read, so the state of
    // its parents does not matter.
    bool Shown(const std::string& box) const {
        rt::GameObject* go = w.Find((std::string(EquipmentsFilterUI::kPanelPath) + "/Popup/OptionsRect/Contents/" + box).c_str());
        return go && go->activeSelf();
    }
    test::InventoryGridWorld w;
    EquipmentsFilterUI* filter = nullptr;
};

TEST_F(FilterPopup, ConfirmSavesTheWorkingCopyAndWritesTheStore) {
    filter->SetFilterPanelOn(true);
    ASSERT_TRUE(filter->panelOn);
    EXPECT_TRUE(w.Find(EquipmentsFilterUI::kPanelPath)->activeSelf());
    EXPECT_TRUE(Shown("HP"));
    EXPECT_FALSE(Shown("Defence")) << "weapons offer no defence";
    filter->OnOptionToggle(Box(4));
    filter->OnOptionToggle(Box(5));
    filter->OnOptionToggle(Box(2)) /* attack is not offered for weapons */;
    filter->OnRequiredCountChange(+1);
    EXPECT_EQ(filter->WorkingCount(), 2);
    // The toggles and the count so far live in the working copy, so the saved filter still has no
    // entry for type 1.
    EXPECT_EQ(EquipmentsFilterUI::Saved().options.count(1), 0u) << "nothing saved before confirm";
    filter->OnConfirm();
    EXPECT_FALSE(filter->panelOn);
    // The type 2 entry loaded in SetUp travels through the working copy and is written back beside
    // the new one. Kind 2 is absent because its toggle was ignored.
    EXPECT_EQ(rt::SecurePrefs::getString(EquipmentsFilterUI::kStoreKey), "1:4,5:2|2:4:1");
    EXPECT_TRUE(filter->ShouldHighlightItem(kSwordHpMp));
    EXPECT_TRUE(filter->IsOptionInFilter(Type::Weapon, Opt::MP));
    EXPECT_FALSE(filter->IsOptionInFilter(Type::Weapon, Opt::Critical));
}

TEST_F(FilterPopup, CancelAndTheCancelKeyLeaveTheSavedFilter) {
    // Both passes expect the same saved text, so the second also shows that the first left nothing
    // behind.
    for (bool byKey : {false, true}) {
        filter->SetFilterPanelOn(true);
        filter->OnOptionToggle(Box(4));
        filter->OnEquipTabClick(2);  // armour: HP was chosen there already
        // This toggle takes a stored kind out, while the one on the first tab added a kind.
        // Closing must undo both directions.
        filter->OnOptionToggle(Box(4));
        if (byKey) filter->SetFilterPanelOn(false);
        else filter->OnCancel();
        EXPECT_FALSE(filter->panelOn);
        EXPECT_EQ(EquipmentsFilterUI::Format(EquipmentsFilterUI::Saved()), "2:4:1") << byKey;
        EXPECT_EQ(rt::SecurePrefs::getString(EquipmentsFilterUI::kStoreKey), "2:4:1") << byKey;
    }
    filter->SetFilterPanelOn(true);
    EXPECT_EQ(filter->WorkingCopy(), EquipmentsFilterUI::Saved()) << "the next opening starts from the saved filter";
}

TEST_F(FilterPopup, TheCountStaysWithinOneToFour) {
    filter->SetFilterPanelOn(true);
    // Six steps overrun the range from either end: unlimited, 1 would rise to 7, and 4 would then
    // fall to -2.
    for (int i = 0; i < 6; ++i) filter->OnRequiredCountChange(+1);
    EXPECT_EQ(filter->WorkingCount(), 4);
    for (int i = 0; i < 6; ++i) filter->OnRequiredCountChange(-1);
    EXPECT_EQ(filter->WorkingCount(), 1);
}

TEST_F(FilterPopup, ShoesHideTheStealPercentBoxes) {
    filter->SetFilterPanelOn(true);
    // Tab numbers are not type numbers: tab 3 selects type 4.
    filter->OnEquipTabClick(3);
    EXPECT_EQ(filter->CurrentEquipType(), 4);
    EXPECT_FALSE(Shown("HpStealPercent"));
    EXPECT_TRUE(Shown("MoveSpeed"));
    filter->OnEquipTabClick(1);
    EXPECT_TRUE(Shown("HpStealPercent"));
}

TEST_F(FilterPopup, ConfirmRedrawsTheBagWithTheGlowOnMatchingCells) {
    auto match = std::make_shared<ItemInfo>(kSwordHpMp);
    match->item = static_cast<ItemInfo::Item>(100000);
    w.bag->invenItemInfos.push_back(match);
    // The item is pushed straight into the list, so the bag's count has to be set by hand to agree
    // with it.
    w.bag->curInvenNum = 1;
    w.inventory->SetInventoryPanel(true);
    w.FramesUntilBuilt();
    // The icon is looked up anew on each call, so no pointer to a cell is kept across the redraw
    // that confirming causes.
    auto iconMaterial = [&] {
        rt::GameObject* cell = w.inventory->GetInvenIconObjs().at(0).get();
        rt::GameObject* icon = cell ? cell->find("GradeFrame/ItemIcon") : nullptr;
        rt::Image* img = icon ? icon->getComponent<rt::Image>() : nullptr;
        return img ? img->material() : nullptr;
    };
    EXPECT_EQ(iconMaterial(), nullptr);
    filter->SetFilterPanelOn(true);
    filter->OnOptionToggle(Box(4));
    filter->OnConfirm();
    w.FramesUntilBuilt();
    ASSERT_NE(iconMaterial(), nullptr);
    // This compares pointers, so it relies on loading the same path giving the same material
    // object.
    EXPECT_EQ(iconMaterial(), rt::Material::load(EquipmentsFilterUI::kGlowMaterialPath));
}

}  // namespace
}  // namespace game
