// The menu's information tab: each row's figure from its owners in its exact format, the drop
// bonus, every row filled with a label in the current language, and its opening through the menu
// hub with the title panel's hook.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hud/information_ui.h"
#include "hud/menu_test_world.h"
#include "items/equipment_option_items.h"
#include "platform/core/find_component.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "player/duration_system.h"
#include "player/pet_manager.h"
#include "progression/title_panel_ui.h"
#include "shops/in_app_purchase_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

// Tests the figures and labels that the information tab writes into its rows. A test builds the
// menu world, adds the components the rows draw on, sets their fields, opens the tab and reads
// back the row texts by path. The values have to be set before the tab opens, because the figures
// are taken at that moment and stay until it is opened again. The row table opens the panel
// directly, while the last test goes through the menu and also checks that the title panel is told
// of the opening.
constexpr const char* kInformationUiContents = "Canvas/OptionPanel/InformationPanel/Panel/ScrollRect/Contents";

// The menu world with the information tab and the owners its rows read on "GameManager".
struct InfoWorld {
    // The tab is added last, when the components it reads already stand on the same object.
    explicit InfoWorld(test::MenuWorld& world) : w(world) {
        pets = w.gameManager->addComponent<PetManager>();
        buffs = w.gameManager->addComponent<DurationSystem>();
        costumes = w.gameManager->addComponent<InAppPurchaseManager>();
        info = w.gameManager->addComponent<InformationUI>();
    }
    // Held by reference: the menu world belongs to the test and must outlive this struct.
    test::MenuWorld& w;
    PetManager* pets = nullptr;
    DurationSystem* buffs = nullptr;
    InAppPurchaseManager* costumes = nullptr;
    InformationUI* info = nullptr;
};

class InformationTab : public test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        rt::Localization::start();
        // The expected figures contain words of the language, such as the "s" in "12 / 3s", so the
        // locale is fixed before a world is built.
        rt::Localization::selectLocale("en");
    }
    // Looks below the contents node even while the panel is hidden. A row without a text yields
    // "<missing>", which shows up in the failure message instead of ending in a null access.
    std::string Value(std::string_view row) const {
        const rt::Text* t = rt::findComponent<rt::Text>(*scene().findIncludingInactive(kInformationUiContents), std::string(row) + "/Value");
        return t ? std::string(t->text()) : "<missing>";
    }
    std::string Label(std::string_view row) const {
        const rt::Text* t = rt::findComponent<rt::Text>(*scene().findIncludingInactive(kInformationUiContents), std::string(row) + "/Label");
        return t ? std::string(t->text()) : "<missing>";
    }
    // W() is not const; the cast lets the reading helpers Value and Label be const.
    rt::Scene& scene() const { return const_cast<InformationTab*>(this)->W().scene; }
};

// ---------------------------------------------------------------- the rows

struct RowCase {
    // Names the case, sets up the owners, and gives the row to read with its exact text.
    const char* name;
    std::function<void(InfoWorld&)> set;
    const char* row;
    const char* shown;
};

class InformationRows : public InformationTab, public ::testing::WithParamInterface<RowCase> {};

TEST_P(InformationRows, ShowTheirFigureInItsFormat) {
    const RowCase& c = GetParam();
    InfoWorld world(Start());
    c.set(world);
    // Opening fills the rows, so the case's setup has to come before this call.
    world.info->SetInfoPanel(true);
    EXPECT_EQ(Value(c.row), c.shown);
}

// For the cases that check what a row shows with untouched owners.
void Nothing(InfoWorld&) {}

INSTANTIATE_TEST_SUITE_P(
    Table, InformationRows,
    ::testing::Values(
        RowCase{"LevelAsAnInteger", [](InfoWorld& i) { i.w.player->level = 57; }, "Level", "57"},
        RowCase{"ExpAtLevel600IsADash", [](InfoWorld& i) { i.w.player->level = 600; }, "Exp", "-"},
        RowCase{"StealChanceWithTwoDecimals", [](InfoWorld& i) { i.w.player->hpStealChance = 0.125f; },
                "HpStealChance", "12.5%"},
        RowCase{"StealChanceWithoutTrailingZeros", [](InfoWorld& i) { i.w.player->mpStealChance = 0.1f; },
                "MpStealChance", "10%"},
        RowCase{"StealPercentWithOneDecimal", [](InfoWorld& i) { i.w.player->hpStealPercent = 0.0137f; },
                "HpStealPercent", "1.4%"},
        RowCase{"CriticalHalfDownToEven", [](InfoWorld& i) { i.w.player->criticalPer = 0.125f; }, "CriticalPer", "12%"},
        RowCase{"CriticalAboveAHalfUp", [](InfoWorld& i) { i.w.player->criticalPer = 0.135f; }, "CriticalPer", "14%"},
        RowCase{"CriticalHalfStaysEven", [](InfoWorld& i) { i.w.player->criticalPer = 0.145f; }, "CriticalPer", "14%"},
        RowCase{"CriticalDamage", [](InfoWorld& i) { i.w.player->criticalMul = 1.5f; }, "CriticalMul", "150%"},
        RowCase{"NormalAttackSumsArtifactsAndEquipment",
                [](InfoWorld& i) {
                    i.w.artifacts->amountNormalAttackPlusPer = 0.05f;
                    // The artifact bonus is a fraction and the ring's option is in whole percent:
                    // 0.05 is 5%, and with the ring's 7 the row shows 12%.
                    test::Wear(*i.w.equipment, test::RingWith(ItemInfo::ItemOption::NormalAttack, 7),
                               EquipmentManager::EquipmentSlot::Ring0);
                },
                "NormalAttackDamage", "12%"},
        RowCase{"DecreaseDamageSumsArtifactsAndEquipment",
                [](InfoWorld& i) {
                    i.w.artifacts->amountDecreaseDamagePlusPer = 0.1f;
                    // Both sources are fractions here: 0.1 and 0.05 add up to 15%.
                    i.w.equipment->decreaseDamagePer = 0.05;
                },
                "DecreaseDamage", "15%"},
        RowCase{"MagicResistanceWithTheSkeletonKnight", [](InfoWorld& i) { i.costumes->haveSkeletonKnight = true; },
                "MagicResistance", "10%"},
        RowCase{"FireSkillDamageWithTheFireFairy",
                [](InfoWorld& i) { i.pets->nowSetPetNum[1] = static_cast<int>(PetManager::PetType::FireFairy); },
                "FireSkillDamageUp", "20%"},
        RowCase{"AllSkillLevelsOfNothingIsZero", Nothing, "AllSkUp", "0"},
        RowCase{"AllSkillLevelsBelowZeroIsZero", [](InfoWorld& i) { i.w.equipment->allSkUp = -2; }, "AllSkUp", "0"},
        RowCase{"AllSkillLevelsSumEquipmentAndTheCharacterSkill",
                [](InfoWorld& i) {
                    i.w.equipment->allSkUp = 1;
                    // One level from equipment and two from the character skill give "+3". The
                    // plus sign belongs to positive sums; zero and negative sums show a bare "0",
                    // as the two cases above expect.
                    i.w.skills->charSkillLv[0][static_cast<std::size_t>(CharSkillManager::CharSkill::AllSkillUp)] = 2;
                },
                "AllSkUp", "+3"},
        RowCase{"FireSkillLevels", [](InfoWorld& i) { i.w.equipment->fireSkUp = 2; }, "FireSkUp", "+2"},
        RowCase{"HpRecoveryPerThreeSeconds", [](InfoWorld& i) { i.w.player->hpRecovery = 12; }, "HpRecovery", "12 / 3s"},
        RowCase{"PlayTimeGroupedInSeconds", [](InfoWorld&) { rt::SecurePrefs::setInt("PlayTime", 12345); }, "PlayTime",
                "12,345s"},
        RowCase{"KilledMonstersGrouped", [](InfoWorld&) { rt::SecurePrefs::setInt("KilledMonster", 1234567); },
                "KilledMonster", "1,234,567"},
        RowCase{"SkillsUsedDefaultZero", Nothing, "UseSkillNumber", "0"},
        RowCase{"DropBonusOfTheCostumesEveryoneOwns", Nothing, "DropUp", "40%"},
        RowCase{"DropBonusWithThePotionAndBothCostumes",
                [](InfoWorld& i) {
                    // The potion and the two costumes together lift the 40% that the untouched
                    // world shows to 90%. The artifact case after this one adds 12.5 to the same
                    // 40, and its 52.5 is shown as 52%.
                    i.buffs->SetValueAndCheckDuration(DurationSystem::CheckType::DropPotion);
                    i.costumes->haveHolyKnight1 = true;
                    i.costumes->haveSantaKnight = true;
                },
                "DropUp", "90%"},
        RowCase{"DropBonusWithArtifacts", [](InfoWorld& i) { i.w.artifacts->amountDropPlusPer = 0.125f; }, "DropUp",
                "52%"}),
    test_support::CaseName{});

TEST_F(InformationTab, EveryRowHasAFigureAndALabelInTheLanguage) {
    // In Korean a translated label differs from its row name, as "레벨" does from "Level", so an
    // untranslated one cannot pass unnoticed. Chosen before the world is built and the rows are
    // filled.
    ASSERT_TRUE(rt::Localization::selectLocale("ko"));
    InfoWorld world(Start());
    world.w.player->hpRecovery = 7;
    world.info->SetInfoPanel(true);
    for (std::string_view row : InformationUI::kRows) {
        EXPECT_FALSE(Value(row).empty()) << row;
        EXPECT_NE(Value(row), "<missing>") << row;
        const std::string label = Label(row);
        EXPECT_FALSE(rt::Localization::isMissing(label, row)) << row << ": " << label;
    }
    EXPECT_EQ(Label("Level"), "레벨");
    EXPECT_EQ(Value("HpRecovery"), "7 / 3초");
}

TEST_F(InformationTab, FiguresAreReadAtOpeningAndKeptWhileOpen) {
    InfoWorld world(Start());
    world.w.player->level = 12;
    // Selected before the menu opens, so that opening it leads straight to this tab.
    world.w.menu->nowSelectOption = MainCenterUI::kInfoTab;
    world.w.menu->SetOptionPanelOn(true);
    EXPECT_TRUE(world.w.Shown(InformationUI::kPanelPath));
    EXPECT_EQ(Value("Level"), "12");
    const TitlePanelUI* titles = world.w.gameManager->getComponent<TitlePanelUI>();
    ASSERT_NE(titles, nullptr);
    // One opening must reach the title panel exactly once and hand it this tab's panel object.
    EXPECT_EQ(titles->onInfoPanelOpenCalls, 1);
    EXPECT_EQ(titles->infoPanelSeen.get(), world.w.Find(InformationUI::kPanelPath));

    world.w.player->level = 13;
    // Frames run with the tab open, so a figure refreshed per frame would already show 13.
    world.w.runner.frames(2);
    EXPECT_EQ(Value("Level"), "12");
    world.w.menu->SetOptionPanelOn(false);
    EXPECT_FALSE(world.w.Shown(InformationUI::kPanelPath));
    // The tab is still the selected one, so reopening the menu shows it again and reads the level
    // anew.
    world.w.menu->SetOptionPanelOn(true);
    EXPECT_EQ(Value("Level"), "13");
}

}  // namespace
}  // namespace game
