// The demon equipment sets' texts: which set an item belongs to, the line texts, the whole set
// description with the worn piece count, the item popup's "Contents" and the texts in every
// shipped language.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "demonrealm/demon_boss_rewards.h"
#include "demonrealm/demon_equipment_sets.h"
#include "items/equipment_manager.h"
#include "items/equipment_option_items.h"
#include "items/item_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace game {
namespace {

using Slot = EquipmentManager::EquipmentSlot;

// A boss of -1 means that the item belongs to no set.
struct BossForCase {
    const char* name;
    int item;
    int boss;
};
void PrintTo(const BossForCase& c, std::ostream* os) { *os << c.name; }

class DemonSetOfItem : public ::testing::TestWithParam<BossForCase> {};

TEST_P(DemonSetOfItem, IsTheBossOfItsGearRelicOrWeapon) {
    EXPECT_EQ(DemonEquipmentSets::BossFor(GetParam().item), GetParam().boss);
}

// The last digit of a gear, relic or weapon id in these cases is the boss number, 0 to 2. The ids
// 203943 and 103903 follow directly after the last valid ones and catch a range that is one too
// wide; the essence is shared between bosses and so has no set.
INSTANTIATE_TEST_SUITE_P(Table, DemonSetOfItem,
                         ::testing::Values(BossForCase{"black moon armour", 203940, 0},
                                           BossForCase{"bloodshadow earring", 323941, 1},
                                           BossForCase{"crimson lotus necklace", 313942, 2},
                                           BossForCase{"bloodshadow relic", 13401, 1},
                                           BossForCase{"crimson lotus weapon", 103902, 2},
                                           BossForCase{"essence", 13403, -1},
                                           BossForCase{"an ordinary armour", 200000, -1},
                                           BossForCase{"an id just past the gear", 203943, -1},
                                           BossForCase{"an id just past the weapons", 103903, -1}),
                         test_support::CaseName{});

// The shipped tables in English; "GameManager" with an equipment manager whose current preset a
// test dresses.
class DemonSetTexts : public ::testing::Test {
protected:
    // Localization is static, so it is reset before loading in case an earlier suite left tables
    // or a language behind. The expected texts are English, hence the fixed locale. The scene is
    // made current because the worn count is found through the current scene.
    void SetUp() override {
        rt::Localization::reset();
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        rt::Localization::selectLocale("en");
        rt::Scene::setCurrent(&scene);
        equipment = scene.createObject("GameManager")->addComponent<EquipmentManager>();
    }
    // Ends the scene while the texts are still loaded, then drops the tables and the language so
    // that they do not leak into other suites.
    void TearDown() override {
        scene.shutdown();
        rt::Localization::reset();
    }
    // Dresses the current preset with a fresh item that has no options, since only the id matters
    // for a set.
    void Wear(int id, Slot slot) { test::Wear(*equipment, test::MakeEquipment(id, {}), slot); }
    // Six black-moon pieces: five gear slots and the weapon.
    void WearSixBlackMoonPieces() {
        Wear(203940, Slot::Armor);
        Wear(213940, Slot::Head);
        Wear(223940, Slot::Shoes);
        // The same ring id in both ring slots counts twice, unlike the weapon below: three pieces
        // of armour, two rings and one weapon make 6.
        Wear(303940, Slot::Ring0);
        Wear(303940, Slot::Ring1);
        Wear(103900, Slot::Weapon0);
        Wear(103900, Slot::Weapon1);  // the same weapon again adds nothing
    }

    rt::Scene scene;
    // Not owned: the component belongs to the GameManager object in the scene, and SetUp fills
    // this in before each test.
    EquipmentManager* equipment = nullptr;
};

TEST_F(DemonSetTexts, TheDescriptionCountsTheWornPiecesAndColoursTheTiersReached) {
    WearSixBlackMoonPieces();
    // Checked first and fatally, so a counting error is reported as such and not as a mismatch in
    // the long text below.
    ASSERT_EQ(equipment->GetDemonSetCount(0), 6);
    // With 6 pieces the tiers at 2 and 5 are reached and green, those at 7 and 9 stay grey. The
    // header shows the count out of 9. A tier with two effects puts the second on an indented line
    // inside the same colour tag.
    EXPECT_EQ(DemonEquipmentSets::Describe(0),
              "\n<size=85%><align=left><color=#E8BF71>Black Moon Set (6/9)</color>"
              "\n<color=#9DDDAD>[2] Soul Special Damage +10%</color>"
              "\n<color=#9DDDAD>[5] Mana Thrift +3%</color>"
              "\n<color=#A9A3B5>[7] Soul Special Damage +15%\n    Max HP +10%</color>"
              "\n<color=#A9A3B5>[9] Soul damage +15%</color>"
              "\n<size=75%>Set effects count the gear worn in the current preset and the crafted main relic. The same "
              "weapon counts once.</size></align></size>");
    // The necklace 313940 is not among the worn pieces. It only selects the set, and the count
    // still comes from the preset.
    EXPECT_EQ(DemonEquipmentSets::Describe(ItemInfo{*test::MakeEquipment(313940, {})}), DemonEquipmentSets::Describe(0))
        << "an item describes its own set";
}

TEST_F(DemonSetTexts, TheOtherSetsShowTheirOwnLinesAndNothingWornCountsZero) {
    EXPECT_EQ(DemonEquipmentSets::Describe(1),
              "\n<size=85%><align=left><color=#E8BF71>Bloodshadow Set (0/9)</color>"
              "\n<color=#A9A3B5>[2] Bleeding Chance +3%</color>"
              "\n<color=#A9A3B5>[5] Life Steal Chance +3%</color>"
              "\n<color=#A9A3B5>[7] Bleeding Chance +3%\n    Attack Speed +5%</color>"
              "\n<color=#A9A3B5>[9] Damage to bleeding enemies +10%</color>"
              "\n<size=75%>Set effects count the gear worn in the current preset and the crafted main relic. The same "
              "weapon counts once.</size></align></size>");
    // The arguments are the boss, the tier index and the line within that tier. Tier index 2 is
    // the 7-piece tier with two lines, so (2, 2, 1) is its second line, and index 3 is the 9-piece
    // tier.
    EXPECT_EQ(DemonEquipmentSets::Effect(2, 0, 0), "Fire Special Damage +10%");
    EXPECT_EQ(DemonEquipmentSets::Effect(2, 2, 1), "Attack Speed +5%");
    EXPECT_EQ(DemonEquipmentSets::Effect(2, 3, 0), "Fire damage +15%");
    // Grey marks a tier not reached, so with 9 pieces the colour may not occur anywhere in the
    // text.
    EXPECT_EQ(DemonEquipmentSets::DescribeWithCount(2, 9).find("#A9A3B5"), std::string::npos) << "all tiers reached";
}

TEST_F(DemonSetTexts, NoSetNoDescription) {
    // The numbers directly below and above the valid bosses 0 to 2. The answer is an empty string,
    // not a header without lines.
    for (int boss : {-1, 3}) EXPECT_EQ(DemonEquipmentSets::Describe(boss), "");
    EXPECT_EQ(DemonEquipmentSets::Describe(ItemInfo{*test::MakeEquipment(200000, {})}), "");
}

TEST_F(DemonSetTexts, WithoutAnEquipmentManagerTheCountIsZero) {
    WearSixBlackMoonPieces();
    // This scene has no GameManager. The six pieces are still worn in the fixture's scene, so a
    // count of 0 shows that the current scene is asked and that a missing manager is tolerated.
    rt::Scene other;
    rt::Scene::setCurrent(&other);
    EXPECT_NE(DemonEquipmentSets::Describe(0).find("(0/9)"), std::string::npos);
    // The fixture's scene is current again before the temporary one shuts down and goes out of
    // scope, so the current scene does not refer to an object that is gone.
    rt::Scene::setCurrent(&scene);
    other.shutdown();
}

// The option list of an item popup: "Contents" with its rich "Text".
struct Popup {
    // Builds the smallest hierarchy the popup code works on: it is given just the list and has to
    // reach Contents and its Text by itself. The scene owns the objects; this struct only points
    // at them.
    explicit Popup(rt::Scene& scene) {
        list = scene.createObject("List");
        contents = scene.createObject("Contents", list);
        text = scene.createObject("Text", contents)->addComponent<rt::Text>();
    }
    rt::GameObject* list;
    rt::GameObject* contents;
    rt::Text* text;
};

TEST_F(DemonSetTexts, ThePopupShowsASetItemsDescriptionWithoutItsLeadingBreak) {
    WearSixBlackMoonPieces();
    Popup popup(scene);
    // Hidden beforehand, so the check shows that the call switches Contents back on, as it must
    // after an item without a set.
    popup.contents->setActive(false);
    DemonEquipmentSets::ShowInContents(*popup.list, *test::MakeEquipment(203940, {}));
    EXPECT_TRUE(popup.contents->activeSelf());
    // The description starts with a line break that separates it from text above it. In the popup
    // it stands alone, so exactly that one character is missing.
    EXPECT_EQ(popup.text->text(), DemonEquipmentSets::Describe(0).substr(1));
    EXPECT_NE(popup.text->text().find("(6/9)"), std::string::npos);
}

TEST_F(DemonSetTexts, ThePopupHidesContentsForAnItemOutsideTheSets) {
    Popup popup(scene);
    // Text from an item shown before. For an item outside the sets it is enough that Contents is
    // hidden; what the text then holds is not checked.
    popup.text->setText("earlier item");
    DemonEquipmentSets::ShowInContents(*popup.list, *test::MakeEquipment(300000, {}));
    EXPECT_FALSE(popup.contents->activeSelf());
}

// Every text a set description uses, in each shipped language, never the missing-entry notice.
TEST(DemonSetLanguages, EveryDescriptionHasItsTextsInEveryLanguage) {
    rt::Localization::reset();
    ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
    // Two texts are shared by the sets, and each of the three sets adds its name and its final
    // effect, which makes eight keys to look up in each language.
    std::vector<std::string> keys = {"DemonSetMaxHp", "DemonSetRule"};
    for (int b = 0; b < 3; ++b) {
        keys.push_back("DemonSet" + std::to_string(b));
        keys.push_back("DemonSetFinal" + std::to_string(b));
    }
    // Guards the loop below, which would pass without checking anything if no language had been
    // loaded. A newly shipped language needs this number raised.
    ASSERT_EQ(rt::Localization::locales().size(), 9u);
    for (const rt::Locale& locale : rt::Localization::locales()) {
        for (const std::string& key : keys) {
            // Asks for this language by name, independent of the selected one. An entry that
            // exists but is empty counts as missing too.
            const auto text = rt::Localization::find("ItemEquipment", key, &locale);
            EXPECT_TRUE(text && !text->empty()) << key << " in " << locale.code;
        }
        // DescribeWithCount takes no language and builds its text in the selected one, so the
        // selection has to change before the descriptions are made.
        rt::Localization::selectLocale(&locale);
        for (int b = 0; b < 3; ++b)
            for (int n : {0, 9}) {
                // The counts 0 and 9 cover both forms of a tier, none reached and all reached.
                // Passing the count in also means that no scene or equipment is needed.
                const std::string d = DemonEquipmentSets::DescribeWithCount(b, n);
                EXPECT_EQ(d.find(rt::Localization::kMissingPrefix), std::string::npos) << locale.code << " set " << b;
                EXPECT_EQ(d.find("???"), std::string::npos) << locale.code << " set " << b;
            }
    }
    rt::Localization::reset();
}

}  // namespace
}  // namespace game
