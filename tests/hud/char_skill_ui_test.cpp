// The menu's character-skill tab: the two clicks of selecting and upgrading, the icons' cost and
// grey look by status, the group layout by player level, the side of the information box, the
// presets, the reset with its badge and toast, and its opening through the menu hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hud/char_skill_ui.h"
#include "hud/localization_manager.h"
#include "hud/menu_test_world.h"
#include "hud/message_popup_ui.h"
#include "platform/core/find_component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace game {
namespace {

using Skill = CharSkillManager::CharSkill;
using Sound = SoundEffectManager::UiSound;

// Text() and the two-level Shown() below take paths relative to this root. Objects outside it,
// such as the badge on the menu's own tab button, need the world's Find or Shown with the full
// path.
constexpr const char* kInner = "Canvas/OptionPanel/SkillPanel/Panel";

// A test builds its world first, through Open() or Start(), because the helpers here look objects
// up in that world and ui and popup stay null until they are assigned.
class CharSkillTab : public test::MenuTest {
protected:
    // The menu world with the skill tab (and a toast component) on "GameManager", the tab open.
    CharSkillUI& Open(int playerLevel = 50) {
        // The level is in place before the panel opens. The group layout test reads the positions
        // straight after Open(level), with no refresh in between.
        test::MenuWorld& w = Start();
        w.player->level = playerLevel;
        popup = w.gameManager->addComponent<MessagePopupUI>();
        ui = w.gameManager->addComponent<CharSkillUI>();
        ui->CharSkillPanelOn(true);
        return *ui;
    }
    static int Of(Skill s) { return static_cast<int>(s); }
    // Writes the manager's arrays directly and tells the tab nothing, so a test that reads the
    // icons afterwards has to refresh them itself. The tables use status 0 for a skill at its
    // highest level, 1 for locked, 2 for too expensive and 3 for upgradable.
    void SetSkill(Skill s, int status, int cost = 1) {
        W().skills->status[static_cast<std::size_t>(Of(s))] = status;
        W().skills->cost[static_cast<std::size_t>(Of(s))] = cost;
    }
    // A path without a text component gives "<missing>", so a wrong path fails as a readable
    // mismatch instead of a null access. The panel itself must exist, since the result of Find is
    // dereferenced unchecked.
    std::string Text(const std::string& path) const {
        const rt::Text* t = rt::findComponent<rt::Text>(*W().Find(kInner), path);
        return t ? std::string(t->text()) : "<missing>";
    }
    bool Shown(const std::string& child) const { return W().Shown((std::string(kInner) + "/" + child).c_str()); }
    // Hides the base accessor so that the const helpers can use it. The MenuTest:: qualifier
    // matters: without it the function would call itself forever.
    test::MenuWorld& W() const { return const_cast<CharSkillTab*>(this)->MenuTest::W(); }

    // Both pointers are borrowed from the "GameManager" object. The menu hub test adds no toast
    // component, so popup is null there.
    CharSkillUI* ui = nullptr;
    MessagePopupUI* popup = nullptr;
};

// ---------------------------------------------------------------- select, then upgrade

struct ClickCase {
    const char* name;
    int status;
    int freePoints;
    // Total number of clicks, the first included, which is why the test's loop starts at 1.
    int clicks;
    bool arrowAfter;
    bool upgradePrefix;   // the box's title starts with "▲ " (read after the first click)
    bool selectedAfter;
    // A value above 0 also turns on the check of the points left after paying.
    int levelAfter;
    int buttonSounds;
    int skillUpSounds;
};

class SkillClicks : public CharSkillTab, public ::testing::WithParamInterface<ClickCase> {};

// The first click selects and explains, the second acts on the status. With status 3, cost 2 and 5
// points, two clicks give level 1, leave 3 points and close the box.
TEST_P(SkillClicks, SelectThenClickAgainToUpgrade) {
    const ClickCase& c = GetParam();
    CharSkillUI& tab = Open();
    SetSkill(Skill::CriticalUp, c.status, 2);
    W().skills->haveCharSkillPoint[0] = c.freePoints;
    W().runner.frames(1);

    tab.ClickCharSkill("CriticalUp");
    EXPECT_TRUE(Shown("SkillInfoBox"));
    EXPECT_TRUE(Shown("SelectPointImg"));
    // The title is read before the remaining clicks, because a second click that clears the
    // selection also hides the box.
    const std::string title = Text("SkillInfoBox/TitleTx");
    EXPECT_EQ(title.starts_with(CharSkillUI::kUpgradeTitlePrefix), c.upgradePrefix) << title;
    // Searched for rather than compared whole, since the upgrade prefix may stand in front of the
    // skill's title.
    EXPECT_NE(title.find(W().skills->GetCharSkillTitle(Of(Skill::CriticalUp), true)), std::string::npos) << title;
    EXPECT_EQ(Text("SkillInfoBox/ContentsTx"), W().skills->GetCharSkillMent(Of(Skill::CriticalUp)));
    for (int i = 1; i < c.clicks; ++i) tab.ClickCharSkill("CriticalUp");

    EXPECT_EQ(Shown("UpgradeArrowImg"), c.arrowAfter);
    EXPECT_EQ(tab.nowSelectedSkill == Skill::CriticalUp, c.selectedAfter);
    EXPECT_EQ(Shown("SkillInfoBox"), c.selectedAfter);
    EXPECT_EQ(W().skills->GetCharSkillLv(Skill::CriticalUp), c.levelAfter);
    EXPECT_EQ(W().sound->Played(Sound::Button), c.buttonSounds);
    EXPECT_EQ(W().sound->Played(Sound::SkillUp), c.skillUpSounds);
    if (c.levelAfter > 0) {
        // The 2 repeats the cost given to SetSkill above, so change both together. For the
        // upgrading case this is 5 - 2 = 3, and the label must follow without another frame.
        EXPECT_EQ(W().skills->GetHaveCharSkillPoint(), c.freePoints - 2);
        EXPECT_EQ(Text("CharSkillPoint/Text"), std::to_string(c.freePoints - 2));
    }
}

// The last two rows differ in status alone, both with 1 point against a cost of 2. Status 2 stops
// the second click early: button sound, selection kept. Status 3 lets it reach the upgrade, which
// is refused for lack of points: no further sound, selection cleared. Names must stay unique, as
// gtest rejects duplicate test names.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillClicks,
    ::testing::Values(
        ClickCase{"UpgradableFirstClickShowsTheArrowAndTheMarkedTitle", 3, 5, 1, true, true, true, 0, 1, 0},
        ClickCase{"UpgradableSecondClickUpgradesAndClearsTheSelection", 3, 5, 2, false, true, false, 1, 1, 1},
        ClickCase{"LockedFirstClickShowsTheInformationWithoutTheArrow", 1, 5, 1, false, false, true, 0, 1, 0},
        ClickCase{"LockedSecondClickOnlyPlaysTheButtonSound", 1, 5, 2, false, false, true, 0, 2, 0},
        ClickCase{"TooExpensiveSecondClickOnlyPlaysTheButtonSound", 2, 1, 2, false, false, true, 0, 2, 0},
        ClickCase{"RefusedUpgradeClearsTheSelectionWithoutASound", 3, 1, 2, false, true, false, 0, 1, 0}),
    test_support::CaseName{});

// Skill::End doubles as "nothing selected", and its name is accepted as a click that clears,
// whereas an unknown name leaves the selection as it was.
TEST_F(CharSkillTab, NamesThatAreNoSkillDoNothingAndEndClearsTheSelection) {
    CharSkillUI& tab = Open();
    tab.ClickCharSkill("Avenger");
    ASSERT_EQ(tab.nowSelectedSkill, Skill::Avenger);
    tab.ClickCharSkill("NoSuchSkill");
    tab.ClickCharSkill("");
    EXPECT_EQ(tab.nowSelectedSkill, Skill::Avenger);
    EXPECT_TRUE(Shown("SkillInfoBox"));
    tab.ClickCharSkill("End");
    EXPECT_EQ(tab.nowSelectedSkill, Skill::End);
    EXPECT_FALSE(Shown("SkillInfoBox"));
    EXPECT_FALSE(Shown("SelectPointImg"));
    // The one sound belongs to the Avenger click; neither the unknown names nor "End" may add to
    // it.
    EXPECT_EQ(W().sound->Played(Sound::Button), 1);
}

// ---------------------------------------------------------------- icons

struct IconCase {
    const char* name;
    int status;
    // Decides the look for status 2: grey at level 0, normal once a level is learned.
    int level;
    bool costShown;
    bool grey;
};

class SkillIcons : public CharSkillTab, public ::testing::WithParamInterface<IconCase> {};

TEST_P(SkillIcons, ShowTheCostAndTheGreyLookByStatus) {
    const IconCase& c = GetParam();
    CharSkillUI& tab = Open();
    SetSkill(Skill::MpUp, c.status, 4);
    W().skills->charSkillLv[0][static_cast<std::size_t>(Of(Skill::MpUp))] = c.level;
    // The status, cost and level were written behind the tab's back, so the icons are refreshed by
    // hand before they are read.
    tab.BaseSettingSkillIconStatus();

    rt::GameObject* icon = tab.SkillIcon(Of(Skill::MpUp));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->parent()->name(), "Set2");
    EXPECT_EQ(icon->find("Cost")->activeSelf(), c.costShown);
    if (c.costShown) {
        EXPECT_EQ(std::string(rt::findComponent<rt::Text>(*icon, "Cost/Tx")->text()), "4");
    }
    EXPECT_EQ(CharSkillUI::IconIsGrey(*icon), c.grey);
    // Checks the image's real colour beside the helper's answer, so the two cannot drift apart.
    // For cases that are not grey, the colour must differ from the grey look.
    EXPECT_EQ(icon->find("Image")->getComponent<rt::Image>()->color() == CharSkillUI::kGreyLook, c.grey);
}

INSTANTIATE_TEST_SUITE_P(Table, SkillIcons,
                         ::testing::Values(IconCase{"AtItsHighestLevel", 0, 3, false, false},
                                           IconCase{"Locked", 1, 0, true, true},
                                           IconCase{"TooExpensiveNotLearned", 2, 0, true, true},
                                           IconCase{"TooExpensiveLearned", 2, 1, true, false},
                                           IconCase{"Upgradable", 3, 0, true, false}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- groups by player level

struct LayoutCase {
    const char* name;
    int level;
    // Anchored positions of Set0 to Set2. Set3 is checked for visibility alone.
    rt::Vec2 positions[3];
    bool fourthGroup;
};

class SkillGroups : public CharSkillTab, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SkillGroups, StandWhereThePlayersLevelPutsThem) {
    const LayoutCase& c = GetParam();
    Open(c.level);
    for (int g = 0; g < 3; ++g) {
        const std::string path = std::string(kInner) + "/CharSkill/Set" + std::to_string(g);
        const rt::Vec2 at = rt::rectOf(*W().Find(path.c_str()))->anchoredPosition();
        EXPECT_EQ(at.x, c.positions[g].x) << "Set" << g;
        EXPECT_EQ(at.y, c.positions[g].y) << "Set" << g;
    }
    EXPECT_EQ(Shown("CharSkill/Set3"), c.fourthGroup);
}

// The two rows sit on either side of the switch at level 100. Three groups stand 540 apart around
// the centre; with four, the first moves to -570 and the step shrinks to 440 (-570, -130, 310),
// which leaves room for Set3.
INSTANTIATE_TEST_SUITE_P(
    Table, SkillGroups,
    ::testing::Values(LayoutCase{"Level99ThreeGroups", 99, {{-540, 69}, {0, 69}, {540, 69}}, false},
                      LayoutCase{"Level100FourGroups", 100, {{-570, 69}, {-130, 69}, {310, 69}}, true}),
    test_support::CaseName{});

struct SideCase {
    const char* name;
    Skill skill;
    // Used as a factor on the expected distance, so the sign alone picks the side.
    float side;  // +1 right of the icon, -1 left
};

class InfoBoxSide : public CharSkillTab, public ::testing::WithParamInterface<SideCase> {};

TEST_P(InfoBoxSide, OpensBesideTheIconAwayFromTheEdge) {
    const SideCase& c = GetParam();
    // The level has to be 100 or more, because the AllSkillUp case needs the fourth group, which
    // is hidden below that.
    CharSkillUI& tab = Open(120);
    W().runner.frames(1);
    tab.ClickCharSkill(CharSkillManager::CharSkillName(c.skill));
    const rt::GameObject* icon = tab.SkillIcon(static_cast<int>(c.skill));
    const rt::GameObject* box = tab.skillInfoBoxObj.get();
    ASSERT_TRUE(icon && box);
    // The box is placed by its centre, so half its width plus the gap leaves exactly the gap
    // between its near edge and the icon's centre.
    const float half = rt::rectOf(*box)->rect().width * 0.5f;
    EXPECT_NEAR(box->transform().position().x - icon->transform().position().x,
                c.side * (half + CharSkillUI::kInfoBoxGap), 0.01f);
    EXPECT_NEAR(box->transform().position().y, icon->transform().position().y, 0.01f);
    EXPECT_NEAR(tab.selectPointRt->transform().position().x, icon->transform().position().x, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, InfoBoxSide,
                         ::testing::Values(SideCase{"GroupZeroToTheRight", Skill::HpUp, 1.0f},
                                           SideCase{"GroupOneToTheRight", Skill::Avenger, 1.0f},
                                           SideCase{"GroupTwoToTheLeft", Skill::MpUp, -1.0f},
                                           SideCase{"GroupThreeToTheLeft", Skill::AllSkillUp, -1.0f}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- presets and reset

TEST_F(CharSkillTab, ThePresetInUsePlaysTheErrorSoundAndAnotherBecomesCurrent) {
    CharSkillUI& tab = Open();
    tab.ClickCharSkill("HpUp");
    // Later checks compare with this count, so the sound of the selecting click does not disturb
    // them.
    const int buttons = W().sound->Played(Sound::Button);

    // Preset 0 is the one in use after opening. Choosing it again must change nothing: the
    // selection stays and no button sound is added.
    tab.ChangeCharSKillPreset(0);
    EXPECT_EQ(W().sound->Played(Sound::Error), 1);
    EXPECT_EQ(tab.nowSelectedSkill, Skill::HpUp);
    EXPECT_EQ(W().sound->Played(Sound::Button), buttons);

    // A real switch drops the selection, since it was made under the preset being left.
    tab.ChangeCharSKillPreset(2);
    EXPECT_EQ(W().skills->nowCharSkillPreset, 2);
    EXPECT_EQ(tab.nowSelectedSkill, Skill::End);
    EXPECT_EQ(W().sound->Played(Sound::Button), buttons + 1);
    for (int n = 0; n < 3; ++n) {
        const rt::Text* t = rt::findComponent<rt::Text>(*W().Find(kInner), "Preset" + std::to_string(n) + "/Text");
        EXPECT_EQ(t->color(), n == 2 ? CharSkillUI::kPresetOnColor : CharSkillUI::kPresetOffColor) << n;
    }
}

TEST_F(CharSkillTab, AResetWithPointsToSpendShowsTheBadgesAndTheToast) {
    SetBadgeAlerts(7);
    // Level 30 fixes the total expected after the reset: 29 points. Merely handing back the two
    // levels set below at cost 1 would give 2.
    CharSkillUI& tab = Open(30);
    W().skills->charSkillLv[0][0] = 2;
    W().skills->haveCharSkillPoint[0] = 0;
    SetSkill(Skill::HpUp, 3);
    // With no points left the badge is hidden although HpUp has status 3, so its later appearance
    // comes from the reset.
    EXPECT_FALSE(Shown("CharSkillPoint/Notify"));

    tab.ClickResetBt();
    EXPECT_EQ(W().skills->GetCharSkillLv(Skill::HpUp), 0);
    EXPECT_EQ(Text("CharSkillPoint/Text"), "29");
    EXPECT_TRUE(Shown("CharSkillPoint/Notify"));
    EXPECT_TRUE(W().Shown("Canvas/OptionPanel/TabMenu/SkillTab/Notify"));
    // Must stop the test here, as back() on an empty list is undefined.
    ASSERT_FALSE(popup->shownMessages.empty());
    EXPECT_EQ(popup->shownMessages.back().text,
              LocalizationManager::GetLocalizedString(CharSkillUI::kTextTable, CharSkillUI::kResetToastKey));
    EXPECT_EQ(popup->shownMessages.back().type, 0);
}

TEST_F(CharSkillTab, WithTheBadgeSettingOffTheBadgeStaysHidden) {
    SetBadgeAlerts(6);
    CharSkillUI& tab = Open(30);
    SetSkill(Skill::HpUp, 3);
    tab.ClickResetBt();
    // Asks for a badge refresh outright, so the badge is hidden by the setting and not for want of
    // an update.
    tab.ForceSetNotifyOption();
    EXPECT_FALSE(Shown("CharSkillPoint/Notify"));
    EXPECT_FALSE(W().notify->GetSkillPointPossible());
}

// Open() is not used because it would open the panel itself; here the hub has to do it.
TEST_F(CharSkillTab, TheMenuHubOpensAndClosesItAsTabOne) {
    test::MenuWorld& w = Start();
    ui = w.gameManager->addComponent<CharSkillUI>();
    // Chosen before the menu opens, so that opening goes straight to the skill tab.
    w.menu->nowSelectOption = MainCenterUI::kSkillTab;
    w.menu->SetOptionPanelOn(true);
    EXPECT_TRUE(w.Shown(CharSkillUI::kPanelPath));
    EXPECT_TRUE(Shown("CharSkill/Set0/HpUp"));
    // Counts exactly one event, which catches a hub that opens the panel twice.
    EXPECT_EQ(std::count(w.tutorial->receivedEvents.begin(), w.tutorial->receivedEvents.end(),
                         TutorialEvent::SkillPanelOpened),
              1);
    w.menu->SetTab(MainCenterUI::kInfoTab);
    EXPECT_FALSE(w.Shown(CharSkillUI::kPanelPath));
}

}  // namespace
}  // namespace game
