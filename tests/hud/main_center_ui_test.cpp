// The menu hub: the tab it opens on by the badges, the pause of time and music, opening twice,
// the way back from the settings tab, and the currency texts carried to the HUD on closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "hud/menu_test_world.h"
#include "platform/audio/audio_source.h"
#include "platform/core/find_component.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Sound = SoundEffectManager::UiSound;

// Searches everything the tutorial manager has recorded, so it tells whether an event arrived at
// least once in this world, not when or how often.
bool Raised(const MenuWorld& w, TutorialEvent e) {
    const auto& got = w.tutorial->receivedEvents;
    return std::find(got.begin(), got.end(), e) != got.end();
}

// The paths are built from the hub's own name functions, so the tests follow a renamed tab. The
// result is a temporary: callers take c_str() inside the same expression, and keeping that pointer
// longer would leave it dangling.
std::string ScreenPath(int tab) { return "Canvas/OptionPanel/" + MainCenterUI::TabScreenName(tab); }
std::string TabPath(int tab) { return "Canvas/OptionPanel/TabMenu/" + MainCenterUI::TabName(tab); }

// ---------------------------------------------------------------- the tab chosen on opening

struct TabChoiceCase {
    const char* name;
    // Written to nowSelectOption before the hub opens; it is the tab that stays when no badge
    // takes over.
    int storedTab;
    bool newItem;
    // A bit mask for the preference store; 0 turns every drop alert off.
    int dropAlerts;
    bool freeWeaponSlot;
    bool skillPoint;
    // A bit mask as well. The rows use 7 (binary 111) and 6 (binary 110), which differ only in the
    // lowest bit; with that bit clear a skill point no longer picks the tab.
    int badgeAlerts;
    bool artifact;
    int opened;
    // Whether the inventory tab's badge is expected to show, which is separate from `opened`: with
    // new items and an artifact the hub opens on 5 while this badge stays lit.
    bool invenBadge;
};

class TabChoice : public MenuTest, public ::testing::WithParamInterface<TabChoiceCase> {};

TEST_P(TabChoice, ArtifactsElseInventoryElseSkillsElseTheLastTab) {
    const TabChoiceCase& c = GetParam();
    // Both masks are stored before Start builds the world, so whatever reads them while the
    // components start already finds the row's values.
    SetDropAlerts(c.dropAlerts);
    SetBadgeAlerts(c.badgeAlerts);
    MenuWorld& w = Start();
    // Set directly rather than through SetTab, so no sound is played and no screen is switched
    // before the opening under test.
    w.menu->nowSelectOption = c.storedTab;
    if (c.newItem) w.notify->SetItemList(0);
    w.notify->equipSubWeaponPossible = c.freeWeaponSlot;
    if (c.freeWeaponSlot) {
        // The fact as the game has it (the inventory's first opening checks it again): a sword in
        // the bag and no second weapon worn.
        auto sword = std::make_shared<ItemInfo>();
        sword->SettingItem(1, 100000, 0);
        w.bag->invenItemInfos.push_back(sword);
        // The bag keeps its count apart from the list, so an item pushed by hand needs the count
        // raised too, or the two disagree.
        ++w.bag->curInvenNum;
    }
    w.notify->ForceSetSkillPointPossible(c.skillPoint);
    w.artifacts->upgradable = c.artifact;

    w.menu->SetOptionPanelOn(true);

    EXPECT_EQ(w.menu->nowSelectOption, c.opened);
    // Going through every tab proves that exactly one screen is on and one label has the focus
    // colour, not merely that the expected one is.
    for (int tab = 0; tab < MainCenterUI::kTabCount; ++tab) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(w.Shown(ScreenPath(tab).c_str()), tab == c.opened);
        const rt::Text* label = rt::findComponent<rt::Text>(*w.Find(TabPath(tab).c_str()), "TabFocus");
        EXPECT_EQ(label->color(), tab == c.opened ? w.menu->tabFocusFontColor : w.menu->tabNormalFontColor);
    }
    // There is one focus line that moves between tabs by changing parent, so it is searched for at
    // any depth under the tab menu and then its parent is compared.
    EXPECT_EQ(w.Find("Canvas/OptionPanel/TabMenu")->findDeep("TabFocusLine")->parent(), w.Find(TabPath(c.opened).c_str()));
    // The artifact event is expected only in the rows where the artifact badge decides the tab.
    EXPECT_EQ(Raised(w, TutorialEvent::ArtifactObtained), c.artifact);
    EXPECT_EQ(w.Shown((TabPath(MainCenterUI::kInvenTab) + "/Notify").c_str()), c.invenBadge);
    EXPECT_EQ(w.Shown((TabPath(MainCenterUI::kArtifactTab) + "/Notify").c_str()), c.artifact);
    EXPECT_EQ(w.inventoryUI->inventoryPanelOn, c.opened == MainCenterUI::kInvenTab);
    EXPECT_EQ(w.artifactUI->artifactPanelOn, c.opened == MainCenterUI::kArtifactTab);
}

// Rows are positional and mix bools with ints, so a field added or moved in the struct can shift
// values without a compile error. Tabs run from 0 to 5: information, skills, inventory, shop,
// settings, artifacts. In the last row tab 5 is stored, and both new items and a skill point are
// waiting; the inventory is asked first, so 2 opens.
INSTANTIATE_TEST_SUITE_P(
    Table, TabChoice,
    ::testing::Values(
        TabChoiceCase{"NoBadgeReopensTheLastTab", 0, false, 3, false, false, 7, false, 0, false},
        TabChoiceCase{"AnArtifactBadgeWinsOverTheLastTab", 4, false, 3, false, false, 7, true, 5, false},
        TabChoiceCase{"NewItemsAndAnArtifactOpenArtifactsAndKeepTheInventoryBadge", 0, true, 3, false, false, 7, true, 5,
                      true},
        TabChoiceCase{"NewItemsOpenTheInventory", 3, true, 3, false, false, 7, false, 2, true},
        TabChoiceCase{"NewItemsWithEveryDropAlertOffKeepTheLastTab", 0, true, 0, false, false, 7, false, 0, false},
        TabChoiceCase{"AFreeWeaponSlotOpensTheInventoryWithDropAlertsOff", 0, false, 0, true, false, 7, false, 2, true},
        TabChoiceCase{"ASkillPointOpensTheSkills", 0, false, 3, false, true, 7, false, 1, false},
        TabChoiceCase{"ASkillPointWithItsAlertOffKeepsTheLastTab", 0, false, 3, false, true, 6, false, 0, false},
        TabChoiceCase{"TheInventoryComesBeforeTheSkills", 5, true, 3, false, true, 7, false, 2, true}),
    test_support::CaseName{});

// ---------------------------------------------------------------- time and music

TEST_F(MenuTest, OpeningPausesTimeAndMusicAndClosingResumesThem) {
    MenuWorld& w = Start();
    ASSERT_FALSE(w.Shown(MainCenterUI::kOptionPanelPath));

    w.menu->SetOptionPanelOn(true);
    EXPECT_TRUE(w.menu->panelOn);
    EXPECT_TRUE(w.Shown(MainCenterUI::kOptionPanelPath));
    for (const char* chrome : {"Background", "TabMenu", "TopBar"})
        EXPECT_TRUE(w.Shown((std::string(MainCenterUI::kOptionPanelPath) + "/" + chrome).c_str())) << chrome;
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(w.music->IsPaused());
    // One popup sound for the whole opening: choosing the first tab must not add a second,
    // although a later switch to another tab does play one.
    EXPECT_EQ(w.sound->Played(Sound::PopupOn), 1);

    w.menu->SetOptionPanelOn(false);
    EXPECT_FALSE(w.menu->panelOn);
    EXPECT_FALSE(w.Shown(MainCenterUI::kOptionPanelPath));
    // Shown reads the object's own active flag and ignores its parents, so this checks that the
    // screen itself was switched off and not just hidden along with the panel.
    EXPECT_FALSE(w.Shown(ScreenPath(MainCenterUI::kInvenTab).c_str()));
    EXPECT_FALSE(w.inventoryUI->inventoryPanelOn);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(w.music->IsPaused());
    EXPECT_EQ(w.sound->Played(Sound::Button), 1);
}

TEST_F(MenuTest, AskingForTheStateTheHubIsInOnlyFixesTheTimeScale) {
    MenuWorld& w = Start();
    w.menu->SetOptionPanelOn(true);
    // Something else let time run and the music play while the hub stayed open, and a badge
    // appeared: a second opening neither picks a tab nor touches the music.
    rt::Time::setTimeScale(1.0f);
    // Unpaused on the source itself, behind the hub's back; if the second opening paused the music
    // again, the check below would see it.
    w.music->source()->unpause();
    w.artifacts->upgradable = true;
    w.menu->SetOptionPanelOn(true);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_FALSE(w.music->IsPaused());
    // The artifact flag raised above would have moved the hub to the artifact tab if the badges
    // had been consulted again.
    EXPECT_EQ(w.menu->nowSelectOption, MainCenterUI::kInvenTab);
    EXPECT_FALSE(Raised(w, TutorialEvent::ArtifactObtained));
    EXPECT_EQ(w.sound->Played(Sound::PopupOn), 1);

    // A time scale above 0 but at most 0.1 counts as paused and is kept.
    rt::Time::setTimeScale(0.05f);
    w.menu->SetOptionPanelOn(true);
    EXPECT_EQ(rt::Time::timeScale(), 0.05f);

    w.menu->SetOptionPanelOn(false);
    // The same check for closing: the hub is already closed, so the repeated call puts the time
    // scale back to 1 but leaves the music paused and plays no further button sound.
    rt::Time::setTimeScale(0.0f);
    w.music->source()->pause();
    w.menu->SetOptionPanelOn(false);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_TRUE(w.music->IsPaused());
    EXPECT_EQ(w.sound->Played(Sound::Button), 1);
}

TEST_F(MenuTest, SelectingTheSelectedTabOnlyPlaysTheButtonSound) {
    MenuWorld& w = Start();
    w.menu->SetOptionPanelOn(true);
    // Counted after the opening, so that the opening's own popup sound does not blur what the tab
    // calls add.
    const int popups = w.sound->Played(Sound::PopupOn);
    w.menu->SetTab(MainCenterUI::kInvenTab);
    EXPECT_EQ(w.sound->Played(Sound::Button), 1);
    EXPECT_EQ(w.sound->Played(Sound::PopupOn), popups);
    EXPECT_TRUE(w.Shown(ScreenPath(MainCenterUI::kInvenTab).c_str()));

    w.menu->SetTab(MainCenterUI::kInfoTab);
    EXPECT_FALSE(w.Shown(ScreenPath(MainCenterUI::kInvenTab).c_str()));
    EXPECT_FALSE(w.inventoryUI->inventoryPanelOn);
    EXPECT_TRUE(w.Shown(ScreenPath(MainCenterUI::kInfoTab).c_str()));
    EXPECT_EQ(w.sound->Played(Sound::PopupOn), popups + 1);
}

// ---------------------------------------------------------------- the Zirl shop and settings

TEST_F(MenuTest, SettingsEnteredFromTheShopReturnToTheShop) {
    MenuWorld& w = Start();
    // A known starting tab other than the shop, so the remembered previous tab can be told apart
    // from the inventory default.
    w.menu->nowSelectOption = MainCenterUI::kInfoTab;
    w.menu->SetOptionPanelOn(true);
    w.menu->SetTab(MainCenterUI::kShopTab);
    EXPECT_TRUE(w.cashShop->IsOpen());
    EXPECT_EQ(w.menu->previousSelectOption, MainCenterUI::kInfoTab);
    w.menu->SetTab(MainCenterUI::kSettingTab);
    EXPECT_FALSE(w.cashShop->IsOpen());
    // The way back from settings has its own field, apart from previousSelectOption;
    // RestorePreviousTabAfterSettings returns to the tab held here.
    EXPECT_EQ(w.menu->previousSettingSelectOption, MainCenterUI::kShopTab);

    w.menu->RestorePreviousTabAfterSettings();
    EXPECT_EQ(w.menu->nowSelectOption, MainCenterUI::kShopTab);
    EXPECT_TRUE(w.cashShop->IsOpen());

    // Closing the hub closes the shop with it.
    w.menu->SetOptionPanelOn(false);
    EXPECT_FALSE(w.cashShop->IsOpen());
}

struct StoredTabCase {
    const char* name;
    int stored;
    int restored;
};

class StoredTab : public MenuTest, public ::testing::WithParamInterface<StoredTabCase> {};

TEST_P(StoredTab, LeavingSettingsGoesBackToAValidTabElseTheInventory) {
    const StoredTabCase& c = GetParam();
    MenuWorld& w = Start();
    w.menu->nowSelectOption = MainCenterUI::kSettingTab;
    w.menu->SetOptionPanelOn(true);
    // Overwritten after the opening, so the value tested is the row's and not one the hub stored
    // while opening on settings.
    w.menu->previousSettingSelectOption = c.stored;
    w.menu->RestorePreviousTabAfterSettings();
    EXPECT_EQ(w.menu->nowSelectOption, c.restored);
    for (int tab = 0; tab < MainCenterUI::kTabCount; ++tab)
        EXPECT_EQ(w.Shown(ScreenPath(tab).c_str()), tab == c.restored) << tab;
}

// Tabs 0, 1, 3 and 5 come back as they are. Settings itself (4) would leave the player where they
// were, and 6 and -1 lie just outside the tabs, so all three fall back to the inventory, 2.
INSTANTIATE_TEST_SUITE_P(Table, StoredTab,
                         ::testing::Values(StoredTabCase{"Information", 0, 0}, StoredTabCase{"Skills", 1, 1},
                                           StoredTabCase{"Shop", 3, 3}, StoredTabCase{"Artifacts", 5, 5},
                                           StoredTabCase{"SettingsItself", 4, 2}, StoredTabCase{"AboveTheTabs", 6, 2},
                                           StoredTabCase{"Negative", -1, 2}),
                         test_support::CaseName{});

TEST_F(MenuTest, LeavingSettingsDoesNothingUnlessTheHubIsOpenOnSettings) {
    MenuWorld& w = Start();
    w.menu->nowSelectOption = MainCenterUI::kSettingTab;
    // A valid tab different from both tabs used below, so a restore that ignored the hub's state
    // would show up as 0.
    w.menu->previousSettingSelectOption = MainCenterUI::kInfoTab;
    w.menu->RestorePreviousTabAfterSettings();  // closed
    EXPECT_EQ(w.menu->nowSelectOption, MainCenterUI::kSettingTab);
    w.menu->SetOptionPanelOn(true);
    w.menu->SetTab(MainCenterUI::kSkillTab);
    w.menu->RestorePreviousTabAfterSettings();  // open on the skills
    EXPECT_EQ(w.menu->nowSelectOption, MainCenterUI::kSkillTab);
}

TEST_F(MenuTest, WithoutTheZirlShopItsTabOpensNoScreen) {
    // Without the shop component w.cashShop stays null, so this test must not touch it and looks
    // only at the screens.
    MenuWorld& w = Start(false);
    w.menu->SetOptionPanelOn(true);
    w.menu->SetTab(MainCenterUI::kShopTab);
    EXPECT_EQ(w.menu->nowSelectOption, MainCenterUI::kShopTab);
    // The previous tab's screen has to go even though nothing replaces it, while the selection
    // still moves to the shop tab.
    for (int tab = 0; tab < MainCenterUI::kTabCount; ++tab) EXPECT_FALSE(w.Shown(ScreenPath(tab).c_str())) << tab;
    w.menu->SetOptionPanelOn(false);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

// ---------------------------------------------------------------- the currency texts

struct CarryCase {
    const char* name;
    // Whether the dark shop is open before the hub opens; only then are its own currency texts
    // expected to follow.
    bool darkShopOpen;
};

class CurrencyCarry : public MenuTest, public ::testing::WithParamInterface<CarryCase> {};

// The texts make a round trip: opening copies the HUD's amounts to the top bar, the tab's spending
// changes the top bar, and closing copies it back to the HUD.
TEST_P(CurrencyCarry, ClosingCarriesTheTopBarTextsToTheHudAndAnOpenDarkShop) {
    const CarryCase& c = GetParam();
    MenuWorld& w = Start();
    w.player->goldsTx->setText("5,000");
    w.player->zirlsTx->setText("70");
    if (c.darkShopOpen) w.darkShop->SetShopPanel(true);
    rt::Text* shopGold = rt::findComponent<rt::Text>(*w.Find("Canvas/DarkShopPanel"), "PopupShop/Panel/Status/StatusGold/Text");
    rt::Text* shopZirl = rt::findComponent<rt::Text>(*w.Find("Canvas/DarkShopPanel"), "PopupShop/Panel/Status/StatusZirl/Text");
    // Set after the shop was possibly opened, so both rows start from the same 5,000 and 70
    // whatever opening it wrote.
    shopGold->setText("5,000");
    shopZirl->setText("70");

    w.menu->SetOptionPanelOn(true);
    ASSERT_EQ(w.menu->goldsTx->text(), "5,000");
    ASSERT_EQ(w.menu->zirlsTx->text(), "70");
    // A tab spends: it writes the top bar.
    w.menu->goldsTx->setText("4,250");
    w.menu->zirlsTx->setText("20");
    w.menu->SetOptionPanelOn(false);

    EXPECT_EQ(w.player->goldsTx->text(), "4,250");
    EXPECT_EQ(w.player->zirlsTx->text(), "20");
    // With the shop open 5,000 becomes 4,250; with it closed the old 5,000 must remain, which
    // shows that closing the hub left those texts alone.
    EXPECT_EQ(shopGold->text(), c.darkShopOpen ? "4,250" : "5,000");
    EXPECT_EQ(shopZirl->text(), c.darkShopOpen ? "20" : "70");
}

INSTANTIATE_TEST_SUITE_P(Table, CurrencyCarry,
                         ::testing::Values(CarryCase{"DarkShopOpen", true}, CarryCase{"DarkShopClosed", false}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game::test
