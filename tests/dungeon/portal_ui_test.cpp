// The portal panel: the reach and what it lets the player choose, the proposal by portal kind
// with the pause, the tower steps, and the confirmed move.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "hud/char_control_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "settings/audio/background_music_manager.h"
#include "settings/environment_set.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Tower = StageManager::Tower;

// What the stage change's cover saw as it went up: one entry per change.
struct CoverSight {
    // Opens the portal panel from a given tower, stored level and portal kind, presses its buttons
    // through the methods behind them, and checks the widgets, the pause and the stage that
    // results. A move runs in steps: ClickMovePortal asks, ClickOtherTowerOk closes the panel and
    // starts the change, and the change switches on a cover. A probe on that cover records the
    // panel, the time scale and the target at that moment, which shows the order of the steps and
    // how many changes took place. The record is reached through a global pointer that is set for
    // the length of one test.
    bool panelOpen;
    float timeScale;
    Tower target;
};
// A component added by type gets no arguments, so the probe finds the running test's list here.
// Null means that nobody is recording.
std::vector<CoverSight>* g_covers = nullptr;

class CoverProbe : public rt::Component {
public:
    // Runs when the cover is switched on, in the middle of the stage change, so it catches values
    // that are already different once the call returns.
    void onEnable() override {
        const rt::GameObject* gm = scene().find("GameManager");
        const PortalUI* portal = gm->getComponent<PortalUI>();
        const StageManager* stage = gm->getComponent<StageManager>();
        if (g_covers) g_covers->push_back({portal->panelOn, rt::Time::timeScale(), stage->changeTarget});
    }
};

// "GameManager" with the stage (no floor builder: a change builds nothing), the HUD's controls
// and the panel; the panel's widgets under "Canvas"; the shipped texts in English; the change cover "Canvas2"/"ChangeStagePanel"
// with its probe; a store in a fresh folder.
class PortalPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the scene is built, as the probe reads it on being enabled.
        g_covers = &covers;
        rt::Localization::reset();
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        rt::Localization::selectLocale("en");
        rt::Time::reset();
        rt::DataFolder::setPath(folder.path());
        rt::Scene::setCurrent(&scene);
        scene.beginBatch();
        rt::GameObject* gm = scene.createObject("GameManager");
        stage = gm->addComponent<StageManager>();
        controls = gm->addComponent<CharControlUI>();
        portal = gm->addComponent<PortalUI>();
        BuildPortalPanel(*scene.createObject("Canvas"));
        rt::GameObject* cover = scene.createObject("ChangeStagePanel", scene.createObject("Canvas2"));
        cover->addComponent<CoverProbe>();
        // Switched off inside the batch, so building the scene records no cover and the tests can
        // count changes from zero.
        cover->setActive(false);
        music = scene.createObject("BgmManager")->addComponent<BackgroundMusicManager>();
        scene.endBatch();
        runner.frames(1, 1.0f / 60.0f);
        music->SetBGM(0);  // a track plays, so that a pause shows on the source
    }
    // The scene goes first, while the shared state its components use is still there. The time
    // scale needs its own reset, since closing the death panel's kind leaves the game paused. The
    // probe's pointer is cleared before the list it points to dies with the fixture.
    void TearDown() override {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
        rt::DataFolder::reset();
        rt::Localization::reset();
        g_covers = nullptr;
    }

    // Stands on `where` with "HighLevel" `high` and opens the panel from a portal of `kind`.
    void Open(Tower where, int high, int kind) {
        rt::SecurePrefs::setInt(StageManager::HighLevelKey, high);
        stage->tower = where;
        controls->portalType = kind;
        portal->PortalPanelOn(true);
    }
    // An empty path means the panel itself. The lookup includes inactive objects, because many
    // tests ask for widgets that must be hidden.
    rt::GameObject* Widget(const std::string& path) { return scene.findIncludingInactive("Canvas/PortalPanel/" + path); }
    // The floor buttons count from 1, so F1 is floor 1 and the loops below run from 1 to
    // kFloorButtons inclusive.
    rt::GameObject* Floor(int i) { return Widget("Popup/ScrollRect/Content/F" + std::to_string(i)); }
    bool Interactable(rt::GameObject* bt) { return bt->getComponent<rt::Button>()->interactable(); }
    // Floors 1..n whose buttons are shown, and how many of them take a tap.
    int ShownFloors() {
        int n = 0;
        for (int i = 1; i <= PortalUI::kFloorButtons; ++i) n += Floor(i)->activeSelf() ? 1 : 0;
        return n;
    }
    // A hidden button does not count even if it would take a tap, so the result is the number of
    // floors the player can really choose.
    int UsableFloorButtons() {
        int n = 0;
        for (int i = 1; i <= PortalUI::kFloorButtons; ++i) n += Floor(i)->activeSelf() && Interactable(Floor(i)) ? 1 : 0;
        return n;
    }
    float Scale(rt::GameObject* go) { return rt::rectOf(*go)->localScale().x; }
    std::string Text(const std::string& path) { return Widget(path)->getComponent<rt::Text>()->text(); }

    // Has to come before the preferences, which open their store in its path.
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs{folder.path()};
    rt::Scene scene;
    rt::Runner runner{scene};
    std::vector<CoverSight> covers;
    StageManager* stage = nullptr;
    CharControlUI* controls = nullptr;
    PortalUI* portal = nullptr;
    BackgroundMusicManager* music = nullptr;
};

// ---------------------------------------------------------------- the reach

struct ReachCase {
    const char* name;
    // The stored level of the highest cleared floor, with 0 for none; the reach is the floor that
    // follows it.
    int highLevel;
    Tower standing;  // opened from a kind-4 portal: the selection is this tower and difficulty
    Tower reach;
    int usableFloors;
    bool plusOn;
    bool minusOn;
};
// Lets a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const ReachCase& c) { return os << c.name; }

class PortalReach : public PortalPanel, public ::testing::WithParamInterface<ReachCase> {};

// The shown floors depend on the tower alone, the usable ones on the reach as well. With level 4
// the reach is tower 1, floor 2: standing in tower 1 two buttons are usable, standing in tower 0
// all three of its floors are, and the step up is open because a higher tower is reached.
TEST_P(PortalReach, GivesTheUsableFloorsAndTowerSteps) {
    const ReachCase& c = GetParam();
    EXPECT_EQ(PortalUI::Reach(c.highLevel), c.reach);
    Open(c.standing, c.highLevel, 4);
    ASSERT_TRUE(portal->panelOn);
    EXPECT_EQ(ShownFloors(), StageManager::towerMaxFloor[static_cast<std::size_t>(c.standing.type)]);
    EXPECT_EQ(UsableFloorButtons(), c.usableFloors);
    EXPECT_EQ(Interactable(Widget("Popup/PlusBt")), c.plusOn);
    // The label of the step must vanish together with the button's use, so that no tower is named
    // that can't be chosen.
    EXPECT_EQ(Widget("Popup/PlusBt/TitleTx")->activeSelf(), c.plusOn);
    EXPECT_EQ(Interactable(Widget("Popup/MinusBt")), c.minusOn);
}

// The rows around 62 to 68 cover the levels between the last floor of tower 12 and the next
// difficulty. At 62 tower 12 is still the reach; from 63 on the reach is tower 0, floor 1 of
// difficulty 1, and the step up opens. The last row stands at the end of the towers, where the
// reach stays on tower 12 and no step leads on.
INSTANTIATE_TEST_SUITE_P(
    Table, PortalReach,
    ::testing::Values(
        ReachCase{"nothing cleared reaches tower 0 floor 1 only", 0, {0, 1, 0}, {0, 1, 0}, 1, false, false},
        ReachCase{"inside a tower the reach's floor is the last usable", 4, {1, 1, 0}, {1, 2, 0}, 2, false, true},
        ReachCase{"an earlier tower has all its floors and steps up", 4, {0, 2, 0}, {1, 2, 0}, 3, true, false},
        ReachCase{"below the gap tower 12 stays the reach", 62, {12, 1, 0}, {12, 7, 0}, 7, false, true},
        ReachCase{"HighLevel 63 in the gap reaches the next difficulty", 63, {12, 1, 0}, {0, 1, 1}, 7, true, true},
        ReachCase{"HighLevel 67 in the gap reaches the next difficulty", 67, {12, 1, 0}, {0, 1, 1}, 7, true, true},
        ReachCase{"tower 12 cleared at Normal reaches difficulty 1", 68, {12, 7, 0}, {0, 1, 1}, 7, true, true},
        ReachCase{"at the reach of difficulty 1 only floor 1 and no step up", 68, {0, 1, 1}, {0, 1, 1}, 1, false, true},
        ReachCase{"difficulty 8 cleared keeps tower 12 at difficulty 8 and no step up", StageManager::highLevelMax,
                  {12, 7, 8}, {12, 7, 8}, 7, false, true}),
    test_support::CaseName{});

// ---------------------------------------------------------------- opening and closing

TEST_F(PortalPanel, ANextFloorPortalOnTowerZeroFloorOneProposesFloorTwoPausedAndClosingResumes) {
    // Level 1 means that floor 1 is cleared, so floor 2 is within reach and two buttons are
    // usable. The game must stand still while the panel is open, in time and in music.
    Open({0, 1, 0}, 1, 1);
    EXPECT_TRUE(portal->panelOn);
    EXPECT_TRUE(Widget("")->activeSelf());
    EXPECT_EQ(portal->portalType, 1);
    EXPECT_EQ(portal->targetTowerInfo, (Tower{0, 2, 0}));
    EXPECT_EQ(portal->selectTowerType, 0);
    EXPECT_EQ(portal->selectTowerDifficult, 0);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(music->IsPaused());
    // Three scales tell the buttons apart: 0.95 for the floor the player is on, 1.0 for the
    // proposed one and 0.9 for the rest. The focus text belongs to the current floor, not to the
    // target.
    EXPECT_FLOAT_EQ(Scale(Floor(1)), 0.95f) << "the floor the player stands on";
    EXPECT_TRUE(Floor(1)->find("FocusTx")->activeSelf());
    EXPECT_FLOAT_EQ(Scale(Floor(2)), 1.0f) << "the portal's target";
    EXPECT_FALSE(Floor(2)->find("FocusTx")->activeSelf());
    EXPECT_FLOAT_EQ(Scale(Floor(3)), 0.9f);
    EXPECT_EQ(UsableFloorButtons(), 2);
    EXPECT_EQ(Text("Popup/TitleTx"), stage->GetTowerName(StageManager::TowerType::Tower0, 0, true));

    portal->PortalPanelOn(false);
    EXPECT_FALSE(portal->panelOn);
    EXPECT_FALSE(Widget("")->activeSelf());
    // The kind must go back to 0 with the panel, or the next opening could take it for its own.
    EXPECT_EQ(portal->portalType, 0);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_TRUE(music->IsPlaying());
}

// Going back from floor 1 of tower 1 leads to the tower below, to its top floor 3, in the same
// difficulty 2. Kind 6 proposes the floor the player already stands on and pauses like the others.
TEST_F(PortalPanel, APreviousFloorPortalProposesTheTowerBeforeAndATowerPortalTheCurrentFloor) {
    Open({1, 1, 2}, 300, 0);
    EXPECT_EQ(portal->targetTowerInfo, (Tower{0, 3, 2}));
    EXPECT_EQ(portal->selectTowerType, 0);
    portal->PortalPanelOn(false);
    Open({4, 2, 0}, 300, 6);
    EXPECT_EQ(portal->targetTowerInfo, (Tower{4, 2, 0}));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
}

// The kinds whose panel is another's (the goddess's re-enter panel 7, the slime entry popup 8), a
// quest move that finds no tower (2) and unknown kinds: the portal panel closes again at once,
// with time and music running and no flag left set.
TEST_F(PortalPanel, HandOverKindsAndAQuestWithoutATowerLeaveTheGameRunning) {
    for (int kind : {-1, 2, 7, 8, 9}) {
        SCOPED_TRACE(kind);
        // The quest kind is also set on the panel itself, so the case covers a kind that was
        // chosen before the opening.
        if (kind == 2) portal->SetPortalType(2);
        Open({0, 2, 0}, 10, kind);
        EXPECT_FALSE(portal->panelOn);
        EXPECT_FALSE(Widget("")->activeSelf());
        EXPECT_EQ(portal->portalType, 0);
        EXPECT_EQ(rt::Time::timeScale(), 1.0f);
        EXPECT_TRUE(music->IsPlaying());
        // Closing a panel that has already closed itself must be harmless.
        portal->PortalPanelOn(false);
        EXPECT_EQ(portal->portalType, 0);
    }
}

TEST_F(PortalPanel, AnOtherWorldPortalProposesItsWorldOrTheTowerWithoutOne) {
    // Without a prepared world: as the tower position's portal.
    Open({0, 2, 0}, 10, 5);
    EXPECT_TRUE(portal->panelOn);
    EXPECT_EQ(portal->portalType, 4);
    EXPECT_EQ(portal->targetTowerInfo, (Tower{0, 2, 0}));
    portal->PortalPanelOn(false);

    // A ticket world hands over to the goddess's detail page.
    stage->SetOtherInfo(StageManager::OtherWorld{2, 1, 0});
    Open({0, 2, 0}, 10, 5);
    EXPECT_FALSE(portal->panelOn);
    EXPECT_FALSE(Widget("")->activeSelf());

    // Any other world: its name alone, one floor, no steps; floor 1 asks at once.
    stage->SetOtherInfo(StageManager::OtherWorld{6, 1, 1});
    Open({0, 2, 0}, 10, 5);
    // The floor count is 1 and both steps are off, since towers and difficulties have no meaning
    // for such a world.
    EXPECT_TRUE(portal->otherWorldOn);
    EXPECT_EQ(ShownFloors(), 1);
    EXPECT_FALSE(Interactable(Widget("Popup/PlusBt")));
    EXPECT_FALSE(Interactable(Widget("Popup/MinusBt")));
    EXPECT_NE(Text("Popup/TitleTx").find(StageManager::GetTowerName(StageManager::OtherWorldType::OtherWorld6, 1, true)),
              std::string::npos);
    portal->ClickMovePortal(1);
    EXPECT_TRUE(portal->clickOtherStagePopupOn);
}

TEST_F(PortalPanel, TheQuickReEntryShowsBelowTheHighestLevelAndRetriesTheSameFloor) {
    // The setting is not part of the panel, so the test sets it both ways itself and leaves it off
    // at the end.
    EnvironmentSet::setQuickRetryBottom(true);
    Open({0, 2, 0}, 300, 1);
    EXPECT_TRUE(portal->quickRetryBottomOn) << "the player's setting puts it at the bottom";
    EXPECT_TRUE(Widget("Popup/QuickRetryPanelBottom")->activeSelf());
    EXPECT_FALSE(Widget("Popup/QuickRetryPanel")->activeSelf());
    portal->PortalPanelOn(false);
    EnvironmentSet::setQuickRetryBottom(false);
    Open({0, 2, 0}, 300, 1);
    EXPECT_TRUE(portal->quickRetryPanelOn);
    EXPECT_TRUE(Widget("Popup/QuickRetryPanel")->activeSelf());
    EXPECT_NE(Text("Popup/QuickRetryPanel/Retry/Text").find("Enter again"), std::string::npos);
    // Re-entering asks for no confirmation: one press closes the panel and starts one change, to
    // the same tower, floor and difficulty.
    portal->ClickQuickRetryBt();
    EXPECT_FALSE(portal->panelOn);
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(stage->GetNowStage(), (Tower{0, 2, 0}));

    // On the newest floor there is nothing to re-enter; a previous-floor portal never offers it.
    Open({0, 2, 0}, StageManager::GetTowerLevel(0, 2, 0), 1);
    EXPECT_FALSE(Widget("Popup/QuickRetryPanel")->activeSelf());
    portal->PortalPanelOn(false);
    Open({0, 2, 0}, 300, 0);
    EXPECT_FALSE(portal->quickRetryPanelOn);
    EXPECT_FALSE(Widget("Popup/QuickRetryPanel")->activeSelf());
}

TEST_F(PortalPanel, TheSidePanelsNameTheDifficultysMonstersAndResistance) {
    struct Case {
        int difficult;
        const char* strength;
        const char* resistance;
    };
    // Level 1000 is high enough for difficulty 5 to be opened. The panel is closed after each
    // round, so that the next opening fills the side texts anew.
    for (const Case& c : {Case{0, "Normal", "10%"}, Case{2, "Very strong", "50%"}, Case{5, "Hero", "100%"}}) {
        SCOPED_TRACE(c.difficult);
        Open({0, 1, c.difficult}, 1000, 4);
        EXPECT_NE(Text("Popup/LeftPlusInfoPopup/ContentsTx").find(c.strength), std::string::npos);
        EXPECT_NE(Text("Popup/RightPlusInfoPopup/ContentsTx").find(c.resistance), std::string::npos);
        EXPECT_NE(Text("Popup/LeftPlusInfoPopup/TitleTx").find("Monster strength"), std::string::npos);
        // The gradation marks a raised difficulty and is hidden at 0.
        EXPECT_EQ(Widget("Popup/LeftPlusInfoPopup/GradationImg")->activeSelf(), c.difficult != 0);
        portal->PortalPanelOn(false);
    }
    // The mythic difficulties take the difficulty's own name, numeral included.
    EXPECT_EQ(PortalUI::MonsterLevelText(7), StageManager::GetDifficultString(7));
    EXPECT_NE(PortalUI::MonsterLevelText(7).find("II"), std::string::npos);
    // Values past the table's end are covered too: the resistance stays at its full 100%, and a
    // difficulty without a name gives an empty text.
    EXPECT_EQ(PortalUI::MagicResistanceText(9), "100%");
    EXPECT_EQ(PortalUI::MonsterLevelText(10), "");
}

TEST_F(PortalPanel, ADigitBeyondTheTowersFloorsPlaysTheErrorSound) {
    // The fixture has no sound manager, so this test adds one to count the error sounds.
    SoundEffectManager* sound = scene.createObject("FxManager")->addComponent<SoundEffectManager>();
    Open({3, 1, 0}, 1000, 4);
    // The test rests on tower 3 having five floors: 8 lies beyond them and 5 is the last. If the
    // table changes, the test stops here.
    ASSERT_EQ(StageManager::towerMaxFloor[3], 5);
    // Counted as a difference, so a sound played while the panel opened does not matter.
    const int before = sound->Played(SoundEffectManager::UiSound::Error);
    portal->ClickMovePortal(8);
    EXPECT_EQ(sound->Played(SoundEffectManager::UiSound::Error), before + 1);
    EXPECT_FALSE(portal->clickOtherStagePopupOn);
    portal->ClickMovePortal(5);
    EXPECT_EQ(sound->Played(SoundEffectManager::UiSound::Error), before + 1);
    EXPECT_TRUE(portal->clickOtherStagePopupOn);
}

TEST_F(PortalPanel, TheDeathPanelsKindKeepsTheGamePausedWhenClosed) {
    // Two sources name a kind here. Kind 1 would propose a higher floor, so the target of floor 1,
    // below the player's floor 2, proves that 3 was used.
    portal->SetPortalType(3);
    controls->portalType = 1;  // the death panel's kind wins over the HUD's
    rt::SecurePrefs::setInt(StageManager::HighLevelKey, 10);
    stage->tower = {1, 2, 0};
    portal->PortalPanelOn(true);
    EXPECT_EQ(portal->targetTowerInfo, (Tower{1, 1, 0}));
    portal->PortalPanelOn(false);
    // Here closing must not start the game again, in contrast to an ordinary portal, because the
    // pause was there before the panel.
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(music->IsPaused()) << "the death panel's pause goes on";
}

// ---------------------------------------------------------------- the tower steps

TEST_F(PortalPanel, TheStepsCrossDifficultiesWithinTheReachWithTheNextDifficultysLook) {
    // Level 68 has the reach at tower 0, floor 1 of difficulty 1, one step above tower 12. The
    // step button therefore shows the name and colour of difficulty 1 before it is pressed.
    Open({12, 7, 0}, 68, 4);
    EXPECT_EQ(Text("Popup/PlusBt/TitleTx"),
              StageManager::GetDifficultColorTxPortalUI(1, StageManager::GetDifficultString(1)));
    EXPECT_EQ(Widget("Popup/PlusBt/Img")->getComponent<rt::Image>()->color(), StageManager::GetDifficultColorPortalUI(1));
    portal->ClickChangeTowerTypeButton(+1);
    EXPECT_EQ(portal->selectTowerType, 0);
    EXPECT_EQ(portal->selectTowerDifficult, 1);
    EXPECT_EQ(UsableFloorButtons(), 1);
    EXPECT_EQ(Text("Popup/MinusBt/TitleTx"),
              StageManager::GetDifficultColorTxPortalUI(0, StageManager::GetDifficultString(0)));
    // The selection now is the reach itself, so a second step up must leave tower and difficulty
    // as they are.
    portal->ClickChangeTowerTypeButton(+1);
    EXPECT_EQ(portal->selectTowerType, 0) << "beyond the reach: refused";
    EXPECT_EQ(portal->selectTowerDifficult, 1);
    // The way back crosses the difficulty again and selects floor 7 of tower 12, the floor the
    // player stands on.
    portal->ClickChangeTowerTypeButton(-1);
    EXPECT_EQ(portal->selectTowerType, 12);
    EXPECT_EQ(portal->selectTowerDifficult, 0);
    EXPECT_EQ(portal->selectTowerFloor, 7);
}

TEST_F(PortalPanel, MinusFromTowerZeroStepsToTowerTwelveOfTheDifficultyBelowAndStopsAtTheBottom) {
    // The highest level keeps the reach out of the way, so the steps are stopped by the bottom
    // alone. Down from tower 0 the difficulty drops from 3 to 2 and the tower becomes 12; at
    // difficulty 0 there is nothing below and the selection stays.
    Open({0, 1, 3}, StageManager::highLevelMax, 4);
    portal->ClickChangeTowerTypeButton(-1);
    EXPECT_EQ(portal->selectTowerType, 12);
    EXPECT_EQ(portal->selectTowerDifficult, 2);
    portal->PortalPanelOn(false);
    Open({0, 1, 0}, StageManager::highLevelMax, 4);
    portal->ClickChangeTowerTypeButton(-1);
    EXPECT_EQ(portal->selectTowerType, 0);
    EXPECT_EQ(portal->selectTowerDifficult, 0);
}

// ---------------------------------------------------------------- the move

TEST_F(PortalPanel, AConfirmedMoveClosesThePanelFirstThenChangesTheStageOnce) {
    Open({0, 1, 0}, 1, 1);
    portal->ClickMovePortal(2);
    ASSERT_TRUE(portal->clickOtherStagePopupOn);
    EXPECT_TRUE(Widget("CheckPanel")->activeSelf());
    // The title must hold the full name of the target floor and no leftover of the placeholder it
    // was put in for.
    EXPECT_NE(Text("CheckPanel/Popup/Text_Title").find(stage->TowerFullName(0, 2, 0, 0)), std::string::npos);
    EXPECT_EQ(Text("CheckPanel/Popup/Text_Title").find("TARGET0"), std::string::npos);
    EXPECT_FALSE(Text("CheckPanel/Popup/Text_Info").empty());
    EXPECT_TRUE(covers.empty()) << "choosing a floor only asks";

    portal->ClickOtherTowerOk();
    // Stops the test when no change was recorded, because the next lines read the first entry.
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_FALSE(covers[0].panelOpen) << "the panel closes before the change starts";
    // The change must not start in a paused game. Were the order reversed, the probe would see an
    // open panel and a time scale of 0.
    EXPECT_EQ(covers[0].timeScale, 1.0f);
    EXPECT_EQ(covers[0].target, (Tower{0, 2, 0}));
    EXPECT_FALSE(portal->clickOtherStagePopupOn);
    EXPECT_FALSE(Widget("")->activeSelf());
    EXPECT_EQ(stage->GetNowStage(), (Tower{0, 2, 0}));
    // The new floor is stored as well as set, so it is still known after a restart.
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::TowerFloorKey, 0), 2);

    // The first OK used up the confirmation; a second press, such as a double tap, must not start
    // another change.
    portal->ClickOtherTowerOk();
    EXPECT_EQ(covers.size(), 1u) << "an OK without an open confirmation moves nothing";
}

TEST_F(PortalPanel, AFloorOutsideTheReachOrTheTowerOpensNoConfirmationAndMovesNothing) {
    Open({0, 1, 0}, 0, 1);
    // With level 0 just floor 1 is within reach. Floor 0 does not exist, 2 and 3 belong to tower 0
    // but are not reached, and 4 and 9 lie beyond its three floors.
    for (int floor : {0, 2, 3, 4, 9}) {
        SCOPED_TRACE(floor);
        portal->ClickMovePortal(floor);
        EXPECT_FALSE(portal->clickOtherStagePopupOn);
        EXPECT_FALSE(Widget("CheckPanel")->activeSelf());
    }
    // OK is pressed although no question is open; it must neither move the player nor close the
    // panel.
    portal->ClickOtherTowerOk();
    EXPECT_TRUE(covers.empty());
    EXPECT_TRUE(portal->panelOn);
    EXPECT_EQ(stage->GetNowStage(), (Tower{0, 1, 0}));
}

TEST_F(PortalPanel, CancelAndClosingThePanelCloseTheConfirmation) {
    Open({0, 1, 0}, 1, 1);
    portal->ClickMovePortal(1);
    // Cancelling takes back the question and nothing else, so the player can choose another floor
    // in the same panel.
    portal->ClickOtherTowerCancel();
    EXPECT_FALSE(portal->clickOtherStagePopupOn);
    EXPECT_FALSE(Widget("CheckPanel")->activeSelf());
    EXPECT_TRUE(portal->panelOn);

    portal->ClickMovePortal(2);
    // The panel is closed while its question is still open. If the question survived, the OK after
    // the next opening would move the player to a floor chosen earlier.
    portal->PortalPanelOn(false);
    EXPECT_FALSE(portal->clickOtherStagePopupOn) << "no confirmation outlives its panel";
    // The kind is set again so that this is an ordinary opening from a next-floor portal.
    controls->portalType = 1;
    portal->PortalPanelOn(true);
    EXPECT_FALSE(Widget("CheckPanel")->activeSelf());
    portal->ClickOtherTowerOk();
    EXPECT_TRUE(covers.empty());
}

}  // namespace
}  // namespace game
