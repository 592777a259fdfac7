// The character-skill tab's cursor on the tab the menu builds: the opening, the zone table (a
// start on the icons, a few steps, where the cursor lands, what it stands on and which skill's
// box shows), the icon choice by direction with a tie, the reachable sets by player level,
// confirm raising a skill, the presets by the triggers, the menu tabs by Q and E, and with a
// keyboard on a stepped real clock the held-key repeat and the edge exits by holding and by
// double tapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/char_skill_ui.h"
#include "hud/menu_test_world.h"
#include "keyed_menu_test.h"
#include "input/keyboard_checker.h"
#include "navigation/menu_tab_navigation.h"
#include "platform/core/find_component.h"
#include "platform/input/input_system.h"
#include "platform/ui/rect_transform.h"
#include "support/case_name.h"

namespace game {
namespace {

using SkillZone = SkillNavigation::FocusZone;
using Skill = CharSkillManager::CharSkill;

// Calls the navigator every frame, as the router does on tab 1.
class SkillNavigationRouterStandIn : public rt::Component {
public:
    void update() override {
        if (SkillNavigation* nav = gameObject().getComponent<SkillNavigation>()) nav->HandleSkillNavigation();
    }
};

class SkillCursor : public test::KeyedMenuTest {
protected:
    // The menu open on the skill tab; with `keyboard` the keys reach the navigator every frame.
    SkillNavigation& Open(int playerLevel = 50, bool keyboard = false) {
        test::MenuWorld& w = StartWithKeys<SkillNavigationRouterStandIn>(keyboard);
        w.player->level = playerLevel;
        ui = w.gameManager->addComponent<CharSkillUI>();
        w.menu->nowSelectOption = MainCenterUI::kSkillTab;
        w.menu->SetOptionPanelOn(true);
        nav = w.gameManager->getComponent<SkillNavigation>();
        EXPECT_NE(nav, nullptr);
        return *nav;
    }
    std::string Target() const {
        const rt::GameObject* t = nav->CursorTarget();
        return t && nav->Highlight().Showing() ? std::string(t->name()) : std::string("(none)");
    }
    std::string Selected() const { return std::string(CharSkillManager::CharSkillName(ui->nowSelectedSkill)); }
    bool BoxShown() const { return W().Shown("Canvas/OptionPanel/SkillPanel/Panel/SkillInfoBox"); }
    CharSkillUI* ui = nullptr;
    SkillNavigation* nav = nullptr;
};

TEST_F(SkillCursor, OpeningPutsTheCursorOnTheFirstSkillWithItsBox) {
    SkillNavigation& n = Open();
    EXPECT_TRUE(n.active);
    EXPECT_EQ(n.currentZone, SkillZone::SkillIcons);
    EXPECT_EQ(n.CurrentSkill(), 0);
    EXPECT_EQ(Target(), "HpUp");
    EXPECT_EQ(Selected(), "HpUp");
    EXPECT_TRUE(BoxShown());

    W().menu->SetTab(MainCenterUI::kInfoTab);
    EXPECT_FALSE(n.active) << "another tab closes the skill panel and stops the cursor";
    EXPECT_FALSE(n.Highlight().Showing());
}

struct LevelCase {
    std::string name;
    int level;
    std::size_t reachable;
};

class SkillSets : public SkillCursor, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SkillSets, TheFourthSetIsReachableFromLevelOneHundred) {
    const LevelCase& c = GetParam();
    SkillNavigation& n = Open(c.level);
    EXPECT_EQ(n.skillList.size(), c.reachable);
    bool fourth = false;
    for (const auto& e : n.skillList) fourth = fourth || e.skill > CharSkillManager::skillArea[2];
    EXPECT_EQ(fourth, c.level >= 100);
}

INSTANTIATE_TEST_SUITE_P(Table, SkillSets,
                         ::testing::Values(LevelCase{"Level99", 99, 24}, LevelCase{"Level100", 100, 29}),
                         test_support::CaseName{});

// ------------------------------------------------------------------ the zone table

enum class In { Up, Down, Left, Right, Confirm, Cancel, ToTabs };

struct ZoneCase {
    std::string name;
    int startSkill;  // the icon under the cursor before the inputs
    std::vector<In> inputs;
    SkillZone endZone;
    int endPosition;       // skill position, preset, tab position (0 for the buttons)
    std::string widget;    // what the frame stands on
    std::string selected;  // the skill whose box shows ("End": none)
};

int PositionIn(const SkillNavigation& n) {
    switch (n.currentZone) {
    case SkillZone::SkillIcons: return n.currentSkillIndex;
    case SkillZone::Presets: return n.presetNavIndex;
    case SkillZone::MainTabs: return n.mainTabIndex;
    case SkillZone::HomeButton:
    case SkillZone::ResetButton: return 0;
    }
    return -1;
}

class SkillZones : public SkillCursor, public ::testing::WithParamInterface<ZoneCase> {};

// Level 50: the sets "Set0" (skills 0-8), "Set1" (9-15) and "Set2" (16-23) in rows of three.
TEST_P(SkillZones, StepsFromAnIcon) {
    const ZoneCase& c = GetParam();
    SkillNavigation& n = Open();
    W().skills->nowCharSkillPreset = 1;
    // The cursor onto the start icon, as a redraw of the tab puts it there.
    n.currentSkillIndex = c.startSkill;
    n.OnSkillPanelOpened();
    for (In in : c.inputs) {
        switch (in) {
        case In::Up: n.MoveDirection(0, 1); break;
        case In::Down: n.MoveDirection(0, -1); break;
        case In::Left: n.MoveDirection(-1, 0); break;
        case In::Right: n.MoveDirection(1, 0); break;
        case In::Confirm: n.ConfirmSelection(); break;
        case In::Cancel: n.CancelSelection(); break;
        case In::ToTabs: n.SwitchToMainTabs(); break;
        }
    }
    EXPECT_EQ(n.currentZone, c.endZone);
    EXPECT_EQ(PositionIn(n), c.endPosition);
    EXPECT_EQ(Target(), c.widget);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(BoxShown(), c.selected != "End");
    EXPECT_EQ(W().menu->nowSelectOption, MainCenterUI::kSkillTab) << "moving along the tabs changes no tab";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkillZones,
    ::testing::Values(
        ZoneCase{"RightFromTheFirstSetsLastColumnToTheNextSet", 2, {In::Right}, SkillZone::SkillIcons, 9, "HpDownDamageUp", "HpDownDamageUp"},
        ZoneCase{"DownWithinASet", 0, {In::Down}, SkillZone::SkillIcons, 3, "CriticalUp", "CriticalUp"},
        ZoneCase{"LeftAtTheTreesLeftEdgeStays", 3, {In::Left}, SkillZone::SkillIcons, 3, "CriticalUp", "CriticalUp"},
        ZoneCase{"RightFromTheLastSetsEdgeStays", 18, {In::Right}, SkillZone::SkillIcons, 18, "DecreaseSkillMp", "DecreaseSkillMp"},
        ZoneCase{"UpFromTheTopRowToThePresetInUse", 10, {In::Up}, SkillZone::Presets, 1, "Preset1", "End"},
        ZoneCase{"UpFromThePresetsToTheHomeButton", 10, {In::Up, In::Right, In::Up}, SkillZone::HomeButton, 0, "CloseBt", "End"},
        ZoneCase{"DownFromHomeToThePresetLastUnderTheCursor", 10, {In::Up, In::Right, In::Up, In::Down}, SkillZone::Presets, 2, "Preset2", "End"},
        ZoneCase{"DownFromThePresetsToTheSkillLastUnderTheCursor", 10, {In::Up, In::Down}, SkillZone::SkillIcons, 10, "HpLessPerDamageUp", "HpLessPerDamageUp"},
        ZoneCase{"PresetsStopAtTheLast", 10, {In::Up, In::Right, In::Right}, SkillZone::Presets, 2, "Preset2", "End"},
        ZoneCase{"PresetsStopAtTheFirst", 10, {In::Up, In::Left, In::Left}, SkillZone::Presets, 0, "Preset0", "End"},
        ZoneCase{"DownFromTheLowestIconsToReset", 15, {In::Down}, SkillZone::ResetButton, 0, "ResetBt", "End"},
        ZoneCase{"UpFromResetToTheSkillLastUnderTheCursor", 15, {In::Down, In::Up}, SkillZone::SkillIcons, 15, "Avenger", "Avenger"},
        ZoneCase{"TheTabsStartOnTheSkillTab", 4, {In::ToTabs}, SkillZone::MainTabs, 1, "SkillTab", "End"},
        ZoneCase{"UpToTheFirstTabAndNoFurther", 4, {In::ToTabs, In::Up, In::Up}, SkillZone::MainTabs, 0, "InfoTab", "End"},
        ZoneCase{"DownTheTabsInTheirOrderOnScreen", 4, {In::ToTabs, In::Down, In::Down}, SkillZone::MainTabs, 3, "ArtifactTab", "End"},
        ZoneCase{"DownToTheLastTabAndNoFurther", 4, {In::ToTabs, In::Down, In::Down, In::Down, In::Down, In::Down}, SkillZone::MainTabs, 5, "SettingTab", "End"},
        ZoneCase{"ConfirmOnTheSkillTabReturnsToTheSkill", 4, {In::ToTabs, In::Confirm}, SkillZone::SkillIcons, 4, "AttackPowerUp", "AttackPowerUp"},
        ZoneCase{"CancelOnTheIconsOnlyHidesTheBox", 4, {In::Cancel}, SkillZone::SkillIcons, 4, "AttackPowerUp", "End"},
        ZoneCase{"CancelOnThePresetsReturnsToTheIcons", 10, {In::Up, In::Cancel}, SkillZone::SkillIcons, 10, "HpLessPerDamageUp", "HpLessPerDamageUp"},
        ZoneCase{"CancelOnHomeReturnsToThePresets", 10, {In::Up, In::Right, In::Up, In::Cancel}, SkillZone::Presets, 2, "Preset2", "End"},
        ZoneCase{"CancelOnResetReturnsToTheIcons", 15, {In::Down, In::Cancel}, SkillZone::SkillIcons, 15, "Avenger", "Avenger"},
        ZoneCase{"CancelOnTheTabsReturnsToTheIcons", 4, {In::ToTabs, In::Down, In::Cancel}, SkillZone::SkillIcons, 4, "AttackPowerUp", "AttackPowerUp"}),
    test_support::CaseName{});

TEST_F(SkillCursor, DownFromTheLowestIconsStaysWhileResetIsHidden) {
    SkillNavigation& n = Open();
    W().Find("Canvas/OptionPanel/SkillPanel/Panel/ResetBt")->setActive(false);
    n.currentSkillIndex = 15;
    n.MoveDirection(0, -1);
    EXPECT_EQ(n.currentZone, SkillZone::SkillIcons);
    EXPECT_EQ(n.CurrentSkill(), 15);
}

TEST_F(SkillCursor, ConfirmOnAnotherTabSwitchesTheMenu) {
    SkillNavigation& n = Open();
    n.SwitchToMainTabs();
    n.MoveDirection(0, -1);  // inventory
    n.ConfirmSelection();
    EXPECT_EQ(W().menu->nowSelectOption, MainCenterUI::kInvenTab);
    EXPECT_FALSE(n.active);
}

// Among the icons the nearest icon within about 57 degrees of the direction wins, the earlier
// one on a tie; an icon off to the side by more is never taken.
TEST_F(SkillCursor, TheNearestIconInTheDirectionWinsAndTheEarlierOnATie) {
    SkillNavigation& n = Open();
    // Three icons of the first set placed by hand around HpUp (skill 0, anchored at (54, -54)):
    // HpRecovery and DamageUp 100 below it and 100 to either side, CriticalUp close above it and
    // a little to the right (27 degrees off the vertical, 63 off the horizontal).
    const auto place = [&](Skill s, rt::Vec2 offset) {
        rt::rectOf(*ui->SkillIcon(static_cast<int>(s)))->setAnchoredPosition(rt::Vec2{54.0f, -54.0f} + offset);
    };
    place(Skill::HpRecovery, {-100.0f, -100.0f});
    place(Skill::DamageUp, {100.0f, -100.0f});
    place(Skill::CriticalUp, {30.0f, 60.0f});
    struct Case {
        const char* name;
        rt::Vec2i dir;
        int expected;
    };
    for (const Case& c : {Case{"down: two at 45 degrees at the same distance, the earlier wins", {0, -1}, 1},
                          Case{"right: the nearer icon 63 degrees off is passed over", {1, 0}, 2},
                          Case{"up: the icon 27 degrees off counts", {0, 1}, 3},
                          Case{"left: the tied icon on the left side", {-1, 0}, 1}}) {
        EXPECT_EQ(n.FindNearestInDirection(0, c.dir), c.expected) << c.name;
    }
    EXPECT_EQ(n.FindNearestInDirection(-1, {0, -1}), -1) << "a position outside the list";
}

// ------------------------------------------------------------------ confirm, presets, tabs

TEST_F(SkillCursor, ConfirmRaisesTheSkillUnderTheCursorAndAgainShowsItsBox) {
    SkillNavigation& n = Open();
    W().skills->status[1] = 3;  // HpRecovery can be raised
    W().skills->cost[1] = 1;
    W().skills->haveCharSkillPoint[0] = 5;
    n.MoveDirection(1, 0);
    ASSERT_EQ(Selected(), "HpRecovery");
    ASSERT_TRUE(W().Shown("Canvas/OptionPanel/SkillPanel/Panel/UpgradeArrowImg"));
    n.ConfirmSelection();
    EXPECT_EQ(W().skills->GetCharSkillLv(Skill::HpRecovery), 1);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(Target(), "HpRecovery") << "the cursor stays on the raised skill";
    n.ConfirmSelection();
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Selected(), "HpRecovery");
}

TEST_F(SkillCursor, TheTriggersSwitchThePresetAndStopAtTheEnds) {
    SkillNavigation& n = Open();
    struct Case {
        const char* name;
        int from;
        int delta;
        int to;
    };
    for (const Case& c : {Case{"back from the first", 0, -1, 0}, Case{"on from the first", 0, 1, 1},
                          Case{"on from the last", 2, 1, 2}, Case{"back from the last", 2, -1, 1}}) {
        W().skills->nowCharSkillPreset = c.from;
        n.DirectSwitchPreset(c.delta);
        EXPECT_EQ(W().skills->nowCharSkillPreset, c.to) << c.name;
        EXPECT_TRUE(n.active) << c.name << ": the redrawn tab keeps its cursor";
    }
}

TEST_F(SkillCursor, QAndEStepTheTabsWithoutWrapping) {
    SkillNavigation& n = Open();
    struct Case {
        const char* name;
        int open;
        int dir;
        int after;
    };
    for (const Case& c : {Case{"Q on the information tab", MainCenterUI::kInfoTab, -1, MainCenterUI::kInfoTab},
                          Case{"E on the settings tab", MainCenterUI::kSettingTab, 1, MainCenterUI::kSettingTab},
                          Case{"E on the skill tab", MainCenterUI::kSkillTab, 1, MainCenterUI::kInvenTab},
                          Case{"E on the inventory", MainCenterUI::kInvenTab, 1, MainCenterUI::kArtifactTab}}) {
        W().menu->nowSelectOption = c.open;
        n.SwitchMainTabVisual(c.dir);
        EXPECT_EQ(W().menu->nowSelectOption, c.after) << c.name;
    }
}

// ------------------------------------------------------------------ keys on a stepped clock

TEST_F(SkillCursor, AHeldKeyRepeatsAfterAThirdOfASecondThenEveryTenth) {
    SkillNavigation& n = Open(50, true);
    Down(rt::Key::RightArrow);  // 0 -> 1 at once
    EXPECT_EQ(n.CurrentSkill(), 1);
    Frames(16);  // 0.32 s after the press
    EXPECT_EQ(n.CurrentSkill(), 1);
    Frames(2);  // 0.36 s
    EXPECT_EQ(n.CurrentSkill(), 2);
    Frames(5);  // 0.46 s
    EXPECT_EQ(n.CurrentSkill(), 9);
    Frames(5);
    EXPECT_EQ(n.CurrentSkill(), 10);
    Up(rt::Key::RightArrow);
    Frames(20);
    EXPECT_EQ(n.CurrentSkill(), 10) << "a released key stops";
}

TEST_F(SkillCursor, TheRepeatGoesOnWhileNothingMoves) {
    SkillNavigation& n = Open(99, true);
    n.currentSkillIndex = 17;
    n.OnSkillPanelOpened();
    Down(rt::Key::RightArrow);  // 17 -> 18, the right edge
    Frames(40);
    ASSERT_EQ(n.CurrentSkill(), 18);
    // The fourth set appears to the right while the key is still held.
    W().player->level = 100;
    ui->CharSkillPanelOn(true);
    Frames(5);
    EXPECT_EQ(n.CurrentSkill(), 24) << "the held key tried again and reached the new set";
}

TEST_F(SkillCursor, HoldingLeftAtTheEdgeReachesTheTabsOnceAndHoldingRightReturns) {
    SkillNavigation& n = Open(50, true);
    n.currentSkillIndex = 3;
    n.OnSkillPanelOpened();
    Down(rt::Key::LeftArrow);
    Frames(22);  // 0.46 s held
    EXPECT_EQ(n.currentZone, SkillZone::SkillIcons);
    Frames(3);
    EXPECT_EQ(n.currentZone, SkillZone::MainTabs);
    EXPECT_EQ(Target(), "SkillTab");
    Frames(40);
    EXPECT_EQ(n.currentZone, SkillZone::MainTabs) << "one hold, one exit";
    Up(rt::Key::LeftArrow);
    Down(rt::Key::RightArrow);
    Frames(30);
    Up(rt::Key::RightArrow);
    EXPECT_EQ(n.currentZone, SkillZone::SkillIcons);
    EXPECT_EQ(n.CurrentSkill(), 3);
    EXPECT_EQ(Selected(), "CriticalUp");
}

TEST_F(SkillCursor, TwoLeftPressesAtTheEdgeWithinTheWindowReachTheTabs) {
    SkillNavigation& n = Open(50, true);
    n.currentSkillIndex = 1;
    n.OnSkillPanelOpened();
    Tap(rt::Key::LeftArrow);  // onto the edge: does not count
    Tap(rt::Key::LeftArrow);  // the first tap at the edge
    ASSERT_EQ(n.currentZone, SkillZone::SkillIcons);
    ASSERT_EQ(n.CurrentSkill(), 0);
    Frames(20);  // 0.44 s since: too slow, this press only arms again
    Tap(rt::Key::LeftArrow);
    EXPECT_EQ(n.currentZone, SkillZone::SkillIcons);
    Frames(8);  // 0.2 s later
    Tap(rt::Key::LeftArrow);
    EXPECT_EQ(n.currentZone, SkillZone::MainTabs);
    EXPECT_EQ(Target(), "SkillTab");
}

TEST_F(SkillCursor, EnterConfirmsAndQStepsTheMenuOneTabLeft) {
    SkillNavigation& n = Open(50, true);
    W().skills->status[0] = 3;
    W().skills->cost[0] = 1;
    W().skills->haveCharSkillPoint[0] = 3;
    ui->CharSkillPanelOn(true);  // the arrow shows on HpUp
    Tap(rt::Key::Enter);
    EXPECT_EQ(W().skills->GetCharSkillLv(Skill::HpUp), 1);
    Tap(rt::Key::Q);
    EXPECT_EQ(W().menu->nowSelectOption, MainCenterUI::kInfoTab);
    EXPECT_FALSE(n.active);
}

}  // namespace
}  // namespace game
