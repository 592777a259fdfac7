// The goddess panel's drop preview: the chance texts, the info box's texts, where the box is kept
// on the screen, and the list filled for a destination and for a demon boss.
#include <gtest/gtest.h>

#include <string>

#include "demonrealm/demon_boss_rewards.h"
#include "dungeon/stage_manager.h"
#include "hud/localization_manager.h"
#include "items/monster_drop_item_info.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"
#include "support/temp_folder.h"
#include "goddess_panel_fixture.h"

namespace game {
namespace {

// Checks the drop preview from its small parts up to the whole panel. The chance texts and the
// tooltip's fit are static calculations fed from tables, the box texts need the English tables
// loaded first, and the last two tests open the panel in a scene and compare its cells with
// goddess->dropItemList. Chances are whole numbers in hundredths of a percent, so 2000 reads
// "20.0%" and 10000 is certainty.
struct ChanceCase {
    const char* name;
    int per;
    // False marks a fixed chance, whose text is wrapped in the red colour tag.
    bool accumulated;
    const char* text;
};

class DropChance : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(DropChance, ReadsInPercentsWithTheFixedOnesInRed) {
    EXPECT_EQ(GoddessUI::ChanceText(GetParam().per, GetParam().accumulated), GetParam().text);
}

// One decimal is kept even when it is zero, a second appears only when needed: 2000 gives "20.0%",
// 125 gives "1.25%" and 50 gives "0.5%", not "0.50%".
INSTANTIATE_TEST_SUITE_P(
    Table, DropChance,
    ::testing::Values(ChanceCase{"Whole", 2000, true, "20.0%"}, ChanceCase{"Tenths", 2040, true, "20.4%"},
                      ChanceCase{"TenthsBelowTwenty", 1980, true, "19.8%"}, ChanceCase{"BelowTen", 990, true, "9.9%"},
                      ChanceCase{"Hundredths", 125, true, "1.25%"}, ChanceCase{"Half", 50, true, "0.5%"},
                      ChanceCase{"BelowOne", 40, true, "0.4%"},
                      ChanceCase{"AFixedChanceIsRed", 2000, false, "<color=#F9717B>20.0%</color>"},
                      ChanceCase{"AFixedSmallChanceIsRed", 125, false, "<color=#F9717B>1.25%</color>"}),
    test_support::CaseName{});

// The shipped texts in English for the tests below.
class EnglishTexts : public ::testing::Test {
protected:
    // The reset comes first so that no table or locale chosen by an earlier test remains. If
    // loading fails, the ASSERT ends SetUp and GoogleTest skips the test's body, but TearDown
    // still runs.
    void SetUp() override {
        rt::Localization::reset();
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        rt::Localization::selectLocale("en");
    }
    void TearDown() override { rt::Localization::reset(); }
};

struct BoxCase {
    const char* name;
    int id;
    const char* titleStart;  // "" when the title carries no rarity colour
    int optionsNumber;       // -1: the contents name no option count
    bool attackRange;
    bool defenceRange;
};

// WithParamInterface adds the parameter alone, since EnglishTexts already brings in the
// ::testing::Test base; TestWithParam would bring in a second one.
class DropInfoBoxTexts : public EnglishTexts, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(DropInfoBoxTexts, NameTheItemItsLevelAndItsOptions) {
    const BoxCase& c = GetParam();
    ItemInfo item;
    item.SettingItem(10, c.id, 1);
    const GoddessUI::InfoTexts t = GoddessUI::InfoBoxTexts(item);
    EXPECT_FALSE(t.title.empty());
    // A row without a colour is held against both rarity tags, so a normal item painted blue or
    // violet fails.
    if (*c.titleStart) EXPECT_TRUE(t.title.starts_with(c.titleStart)) << t.title;
    else EXPECT_FALSE(t.title.starts_with("<color=#3776F3>") || t.title.starts_with("<color=#7739FF>")) << t.title;
    // These words are placeholders in the texts; finding one in the title means it was not filled
    // in.
    EXPECT_EQ(t.title.find("NUMBER"), std::string::npos) << t.title;
    EXPECT_EQ(t.title.find("ITEMTYPE"), std::string::npos) << t.title;
    const std::string options = LocalizationManager::GetLocalizedString("Informations", "OptionsNumber") + " : ";
    // Zero is a count that must be written out, as for the normal sword; -1 alone asks for no
    // options line. The search matches a beginning, so an expected 1 would also accept 10.
    if (c.optionsNumber >= 0) {
        EXPECT_NE(t.contents.find("Lv : "), std::string::npos) << t.contents;
        EXPECT_NE(t.contents.find(options + std::to_string(c.optionsNumber)), std::string::npos) << t.contents;
    } else {
        EXPECT_EQ(t.contents.find(options), std::string::npos) << t.contents;
    }
    // The labels come from the same tables as the box, so the test does not depend on their
    // wording.
    const std::string atk = LocalizationManager::GetLocalizedString("Informations", "ATK") + " : ";
    const std::string def = LocalizationManager::GetLocalizedString("Informations", "DEF") + " : ";
    // Both ranges are compared in both directions: a ring must show neither, and a sword that also
    // showed a defence line would fail.
    EXPECT_EQ(t.contents.find(atk) != std::string::npos, c.attackRange) << t.contents;
    EXPECT_EQ(t.contents.find(def) != std::string::npos, c.defenceRange) << t.contents;
}

// Jewellery carries one option more than other gear of its rarity: the rare armour has 1 and the
// rare ring 2, the normal sword 0 and the normal necklace 1.
INSTANTIATE_TEST_SUITE_P(
    Table, DropInfoBoxTexts,
    ::testing::Values(BoxCase{"ANormalSwordNamesItsSkillAndAttack", 100000, "", 0, true, false},
                      BoxCase{"AnEpicSwordIsViolet", 102000, "<color=#7739FF>", 2, true, false},
                      BoxCase{"ARareArmourSaysItsRarity", 201000, "<color=#3776F3>", 1, false, true},
                      BoxCase{"ARareRingSaysOneOptionMore", 301000, "<color=#3776F3>", 2, false, false},
                      BoxCase{"ANormalNecklaceSaysOne", 310000, "", 1, false, false},
                      BoxCase{"AMaterialShowsItsNameAndDescription", 20000, "", -1, false, false}),
    test_support::CaseName{});

TEST_F(EnglishTexts, ADemonGearPieceIsTitledWithItsFullName) {
    ItemInfo item;
    const int id = DemonBossRewards::Gear(0, 3);
    item.SettingItem(10, id, 1);
    // Takes four characters of the name after its first '>', which skips a leading colour tag.
    // With no '>' find gives npos, npos + 1 wraps to 0, and the first four characters are taken.
    EXPECT_NE(GoddessUI::InfoBoxTexts(item).title.find(item.GetItemName().substr(item.GetItemName().find('>') + 1, 4)),
              std::string::npos);
    EXPECT_EQ(GoddessUI::InfoBoxTexts(item).title.find("NUMBER"), std::string::npos);
}

struct ClampCase {
    const char* name;
    // The middle of the box's bottom edge: the box reaches half its width to either side and its
    // full height upwards.
    rt::Vec2 bottomCentre;
    rt::Vec2 size;
    float scale;
    // How far the box must move once it has been scaled.
    rt::Vec2 shift;
};

class DropTooltipClamp : public ::testing::TestWithParam<ClampCase> {};

// A root of 1920 x 1080 centred on the origin.
TEST_P(DropTooltipClamp, KeepsTheBoxEighteenUnitsInsideAndShrinksWhatIsTooLarge) {
    const ClampCase& c = GetParam();
    // The rectangle is given as left, bottom, width and height. With 18 units kept free, the box
    // may span -942 to 942 across and -522 to 522 up.
    const GoddessUI::TooltipFit fit = GoddessUI::FitTooltip(c.bottomCentre, c.size, {-960.0f, -540.0f, 1920.0f, 1080.0f});
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
    EXPECT_NEAR(fit.shift.x, c.shift.x, 1e-3f);
    EXPECT_NEAR(fit.shift.y, c.shift.y, 1e-3f);
}

// For the box past the right, 800 + 280 = 1080 is 138 beyond 942, so it moves by -138. The tall
// one is scaled by (1080 - 36) / 2088 = 0.5. The wide one shrinks to 1884, half of which is 942,
// so it fits only when centred and moves by -100.
INSTANTIATE_TEST_SUITE_P(
    Table, DropTooltipClamp,
    ::testing::Values(ClampCase{"InsideStays", {0.0f, 0.0f}, {560.0f, 300.0f}, 1.0f, {0.0f, 0.0f}},
                      ClampCase{"PastTheRightIsPulledLeft", {800.0f, 0.0f}, {560.0f, 300.0f}, 1.0f, {-138.0f, 0.0f}},
                      ClampCase{"PastTheLeftIsPushedRight", {-900.0f, 0.0f}, {560.0f, 300.0f}, 1.0f, {238.0f, 0.0f}},
                      ClampCase{"PastTheTopIsPulledDown", {0.0f, 400.0f}, {560.0f, 300.0f}, 1.0f, {0.0f, -178.0f}},
                      ClampCase{"BelowTheBottomIsPushedUp", {0.0f, -600.0f}, {560.0f, 300.0f}, 1.0f, {0.0f, 78.0f}},
                      ClampCase{"TooTallIsShrunkToTheRootLess36", {0.0f, -522.0f}, {560.0f, 2088.0f}, 0.5f, {0.0f, 0.0f}},
                      ClampCase{"TooWideIsShrunkAndPulledIn", {100.0f, 0.0f}, {3768.0f, 100.0f}, 0.5f, {-100.0f, 0.0f}}),
    test_support::CaseName{});

// The panel's scene with the drop tables and a drawing canvas; the helpers look inside the detail.
class GoddessDropList : public test_goddess::GoddessPanelFixture {
protected:
    // The layout goes through the constructor because the base's SetUp reads it when it builds the
    // scene.
    GoddessDropList() : GoddessPanelFixture(Layout{.dropTables = true, .canvas = true}) {}
    rt::GameObject* Widget(const std::string& path) {
        return scene.findIncludingInactive("Canvas/GoddessPanel/DetailDungeonPanel/" + path);
    }
    // Counts the cells switched on themselves, whether or not a parent is hidden.
    int ShownCells() {
        int n = 0;
        for (int j = 0; j < GoddessUI::maxDropItemListNum; ++j)
            n += Widget("DropItemPopup/Contents/Contents/" + std::to_string(j))->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(GoddessDropList, TheStoneDungeonsDetailListsItsDropsAndATappedRowShowsItsBox) {
    // The lowest level at which the stone dungeon is offered.
    stage->highLevel = 68;
    goddess->SetGoddessPanelOn(true);
    goddess->ClickMoveStoneBt();
    ASSERT_TRUE(goddess->detailDungeonPanelOn);
    // Has to stop the test when it fails, as row 0 is read further down.
    ASSERT_FALSE(goddess->dropItemList.empty());
    EXPECT_TRUE(Widget("DropItemPopup")->activeSelf());
    // The list may hold more drops than there are cells; the rest have no cell to check.
    const int rows = std::min(static_cast<int>(goddess->dropItemList.size()), GoddessUI::maxDropItemListNum);
    EXPECT_EQ(ShownCells(), rows);
    for (int j = 0; j < rows; ++j) {
        const auto& row = goddess->dropItemList[static_cast<std::size_t>(j)];
        rt::GameObject* cell = Widget("DropItemPopup/Contents/Contents/" + std::to_string(j));
        EXPECT_EQ(cell->find("PerTx")->getComponent<rt::Text>()->text(), GoddessUI::ChanceText(row.perMul100, row.accumPerOn));
        const bool weapon = row.item.IsEquipment() && row.item.equipType == ItemInfo::EquipmentType::Weapon;
        EXPECT_EQ(cell->find("SkillImg")->activeSelf(), weapon) << j;
    }
    // The first tap on a row opens its box, and a second tap on the same row closes it and sets
    // nowItemInfoBox back to -1.
    goddess->ToggleItemInfoBox(0);
    rt::GameObject* box = Widget("ItemInfoBox");
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(goddess->nowItemInfoBox, 0);
    EXPECT_EQ(box->find("TitleTx")->getComponent<rt::Text>()->text(),
              GoddessUI::InfoBoxTexts(goddess->dropItemList[0].item).title);
    goddess->ToggleItemInfoBox(0);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(goddess->nowItemInfoBox, -1);
    goddess->SetItemInfoBox(GoddessUI::maxDropItemListNum + 3);
    EXPECT_FALSE(box->activeSelf()) << "a row past the cells shows nothing";
}

TEST_F(GoddessDropList, ADemonBossListsItsRewardsWithPity) {
    stage->highLevel = 272;
    goddess->SetGoddessPanelOn(true);
    goddess->ClickMoveDragonBt();
    goddess->demonBoss = 1;
    goddess->demonDifficulty = 6;
    // Reads the list as it stands at the moment of the call. A missing relic gives -1, which the
    // ASSERT_GT below rejects along with a chance of 0.
    auto relicChance = [&] {
        for (const auto& row : goddess->dropItemList)
            if (row.item.id() == DemonBossRewards::Relic(1)) return row.perMul100;
        return -1;
    };
    goddess->SetDropItemPopup();
    // Taken before any misses are stored, so this is the plain chance.
    const int base = relicChance();
    ASSERT_GT(base, 0);
    // The popup does not follow the store by itself here, so it is filled again after the write.
    rt::SecurePrefs::setInt(DemonBossRewards::ProgressKey(DemonBossRewards::Relic(1)), 3);
    goddess->SetDropItemPopup();
    const auto expected = goddess->BuildDemonDrops();
    ASSERT_EQ(goddess->dropItemList.size(), expected.size());
    EXPECT_EQ(ShownCells(), static_cast<int>(expected.size()));
    // Without this flag the loop would pass on a list that has lost its relic.
    bool relicSeen = false;
    for (const auto& row : goddess->dropItemList) {
        if (row.item.id() != DemonBossRewards::Relic(1)) continue;
        relicSeen = true;
        EXPECT_TRUE(row.accumPerOn);
        // The plain chance plus one more for each miss, capped at 100%: a base of 150 would read
        // 600, and a base of 3000 would read 10000 rather than 12000.
        EXPECT_EQ(row.perMul100, std::min(4 * base, 10000)) << "three misses read four times the chance";
    }
    EXPECT_TRUE(relicSeen);
}

}  // namespace
}  // namespace game
