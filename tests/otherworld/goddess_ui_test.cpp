// The goddess panel: which destinations "HighLevel" unlocks and at which difficulties, the
// detail's buttons inside and outside an other world, the stored difficulties, the move with its
// prepared target and stored world, its refusals, and the pause.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dungeon/stage_manager.h"
#include "otherworld/goddess_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "platform/ui/text.h"
#include "settings/audio/background_music_manager.h"
#include "settings/audio/sound_effect_manager.h"
#include "support/case_name.h"
#include "support/temp_folder.h"
#include "goddess_panel_fixture.h"

namespace game {
namespace {

// The panel's scene; the helpers find its widgets under "Canvas/GoddessPanel".
class GoddessPanel : public test_goddess::GoddessPanelFixture {
protected:
    // Looks among inactive objects too, since many tests ask about widgets that should be hidden.
    rt::GameObject* Widget(const std::string& path) { return scene.findIncludingInactive("Canvas/GoddessPanel/" + path); }
    // True only when the widget and all its parents are active, so a button inside a closed popup
    // counts as hidden.
    bool Shown(const std::string& path) { return Widget(path)->activeInHierarchy(); }
    std::string Text(const std::string& path) { return Widget(path)->getComponent<rt::Text>()->text(); }
    bool SlotShown(int slot) {
        return Shown(std::string("MainPopup/Popup/Contents/") + GoddessUI::dungeonBtName[static_cast<std::size_t>(slot)]);
    }
    std::string Menu(const std::string& bt) { return "DetailDungeonPanel/Popup/MenuButtons/" + bt; }
    // Counts the visible marks of one kind, "Normal" or "Hard", numbered 0 to 5. The detail has to
    // be open, as marks under a hidden parent count as 0.
    int ShownMarks(const char* stem) {
        int n = 0;
        for (int i = 0; i < 6; ++i) n += Shown("DetailDungeonPanel/Popup/Boss/Img/Difficult/" + std::string(stem) + std::to_string(i));
        return n;
    }
    // The level is set before the panel opens, so that the slots and ranges shown belong to it.
    void OpenAt(int highLevel) {
        stage->highLevel = highLevel;
        goddess->SetGoddessPanelOn(true);
    }
};

// ---------------------------------------------------------------- unlocks

struct UnlockCase {
    const char* name;
    int highLevel;
    std::vector<int> stored;      // "Move...Dif" per slot, -99 for none
    std::vector<bool> shown;      // per goddess slot
    // Indexed by the slot's number, not by its place among the shown ones. The lists may be
    // shorter than four only because hidden slots are skipped before they are read.
    std::vector<int> low, high;   // per shown slot
    std::vector<int> selected;    // per shown slot, as shown
};
// Lets GoogleTest print a row by its name when it fails.
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class GoddessUnlocks : public GoddessPanel, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(GoddessUnlocks, HighLevelShowsTheSlotsAndTheirRanges) {
    const UnlockCase& c = GetParam();
    // Stored before the panel opens, so that opening it has to cope with values out of range.
    for (std::size_t i = 0; i < c.stored.size(); ++i)
        if (c.stored[i] != -99) rt::SecurePrefs::setInt(GoddessUI::DifficultyKey(static_cast<int>(i)), c.stored[i]);
    OpenAt(c.highLevel);
    EXPECT_TRUE(goddess->panelOn);
    EXPECT_TRUE(Shown("MainPopup"));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the panel pauses the game";
    for (int slot = 0; slot < 4; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        EXPECT_EQ(SlotShown(slot), c.shown[s]) << "slot " << slot;
        // A hidden slot has no entry in the lists below; reading one would run past their end.
        if (!c.shown[s]) continue;
        EXPECT_EQ(goddess->possibleLowLvs[s], c.low[s]) << "slot " << slot;
        EXPECT_EQ(goddess->possibleHighLvs[s], c.high[s]) << "slot " << slot;
        EXPECT_EQ(goddess->selectedLvs[s], c.selected[s]) << "slot " << slot;
    }
    // The store keeps what it held.
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
        // The clamping is for show only: a stored 5 displayed as 1 must still be 5 in the store,
        // so a higher level can bring it back.
        if (c.stored[i] == -99) continue;
        EXPECT_EQ(rt::SecurePrefs::getInt(GoddessUI::DifficultyKey(static_cast<int>(i)), -1), c.stored[i]);
    }
}

// The highest difficulty is highLevel / 68 - 1 in whole numbers: 135 gives 0, 136 gives 1, 272
// gives 3 and 340 gives 4. Slot i starts at difficulty i and shows once the highest reaches i, so
// 136 shows slots 0 and 1. At 272 a stored -4 in slot 3 is raised to 3.
INSTANTIATE_TEST_SUITE_P(
    Table, GoddessUnlocks,
    ::testing::Values(
        UnlockCase{"67 shows nothing", 67, {}, {false, false, false, false}, {}, {}, {}},
        UnlockCase{"68 shows the stone dungeon at 0", 68, {}, {true, false, false, false}, {0}, {0}, {0}},
        UnlockCase{"135 still only the stone dungeon", 135, {}, {true, false, false, false}, {0}, {0}, {0}},
        UnlockCase{"272 shows all four", 272, {}, {true, true, true, true}, {0, 1, 2, 3}, {3, 3, 3, 3}, {0, 1, 2, 3}},
        UnlockCase{"a stored difficulty above the reach shows clamped", 136, {5, -99, -99, -99},
                   {true, true, false, false}, {0, 1}, {1, 1}, {1, 1}},
        UnlockCase{"a stored difficulty below the lowest shows raised", 272, {-99, 0, 1, -4},
                   {true, true, true, true}, {0, 1, 2, 3}, {3, 3, 3, 3}, {0, 1, 2, 3}},
        UnlockCase{"a stored difficulty in range is kept", 340, {2, 4, -99, 3},
                   {true, true, true, true}, {0, 1, 2, 3}, {4, 4, 4, 4}, {2, 4, 2, 3}}),
    test_support::CaseName{});

TEST_F(GoddessPanel, SlotButtonsNameTheirWorlds) {
    OpenAt(272);
    const std::string stone = Text("MainPopup/Popup/Contents/MoveStoneBt/Text");
    // The name is looked up in the same tables as the button's text, so the check is that it was
    // put in, not how it is worded.
    EXPECT_NE(stone.find(StageManager::StageText("OtherWorld6")), std::string::npos) << stone;
    EXPECT_EQ(stone.find("TARGET0"), std::string::npos);
    EXPECT_EQ(Text("MainPopup/Popup/Contents/ChangeUnknownTokenBt/Text").find("{TARGET}"), std::string::npos);
}

// ---------------------------------------------------------------- the detail

struct DetailCase {
    const char* name;
    int slot;          // 0-3 a goddess slot, 4-8 a ticket detail
    // Matters to the goddess slots alone: inside, they swap the move button for re-enter and exit,
    // while a ticket world still offers the move.
    bool inside;       // the player stands in an other world
    bool move, reEnter, exit, plus, minus;
};
void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

class GoddessDetail : public GoddessPanel, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(GoddessDetail, ShowsTheButtonsOfWhereThePlayerStands) {
    const DetailCase& c = GetParam();
    // Where the player stands is settled before the detail opens, because its buttons are chosen
    // from that.
    stage->nowStatusInOtherWorld = c.inside;
    stage->other = {6, 1, 1};
    if (c.slot < 4) {
        // At level 204 the stored 1 lies inside the stone dungeon's 0 to 2, is the lowest of the
        // death room's 1 to 2, and is raised to 2 for the dark lord, whose range is 2 to 2. That
        // decides which of plus and minus are shown.
        rt::SecurePrefs::setInt(GoddessUI::DifficultyKey(c.slot), 1);
        OpenAt(204);  // h = 2
        if (c.slot == 0) goddess->ClickMoveStoneBt();
        if (c.slot == 1) goddess->ClickMoveMazeBt();
        if (c.slot == 2) goddess->ClickMoveDarkBt();
    } else {
        // Tickets are numbered from 0, so slot 4 is ticket 0. The detail opens without the main
        // panel being opened first.
        goddess->OpenSpecialOtherWorldDetail(c.slot - 4, 2);
    }
    EXPECT_TRUE(goddess->detailDungeonPanelOn);
    EXPECT_EQ(Shown(Menu("MoveBt")), c.move);
    EXPECT_EQ(Shown(Menu("ReEnterBt")), c.reEnter);
    EXPECT_EQ(Shown(Menu("ExitBt")), c.exit);
    EXPECT_EQ(Shown("DetailDungeonPanel/Popup/ChangeDifficult/PlusBt"), c.plus);
    EXPECT_EQ(Shown("DetailDungeonPanel/Popup/ChangeDifficult/MinusBt"), c.minus);
    EXPECT_FALSE(Text("DetailDungeonPanel/Popup/TitleTx").empty());
    EXPECT_EQ(Text(Menu("MoveBt") + "/Text"), "Move");
    ASSERT_NE(goddess->GetBossObj(), nullptr) << "the boss preview";
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoddessDetail,
    ::testing::Values(DetailCase{"stone dungeon from a tower", 0, false, true, false, false, true, true},
                      DetailCase{"stone dungeon inside an other world", 0, true, false, true, true, true, true},
                      DetailCase{"death room at its lowest", 1, false, true, false, false, true, false},
                      DetailCase{"dark lord at its only difficulty", 2, false, true, false, false, false, false},
                      DetailCase{"a ticket world from a tower", 4, false, true, false, false, false, false},
                      DetailCase{"a ticket world inside an other world", 8, true, true, false, false, false, false}),
    test_support::CaseName{});

TEST_F(GoddessPanel, PlusAndMinusStoreTheChoiceAndStopAtTheEnds) {
    OpenAt(204);
    goddess->ClickMoveStoneBt();
    // Difficulty 0 shows one mark and difficulty 2 shows three.
    EXPECT_EQ(ShownMarks("Normal"), 1);
    goddess->PlusSelectedDifficultLv();
    goddess->PlusSelectedDifficultLv();
    EXPECT_EQ(rt::SecurePrefs::getInt("MoveStoneBtDif", -1), 2);
    EXPECT_EQ(ShownMarks("Normal"), 3);
    EXPECT_EQ(ShownMarks("Hard"), 0);
    // Counted after the two presses that worked, so any further sound would come from the press at
    // the end.
    const int buttons = sound->Played(SoundEffectManager::UiSound::Button);
    goddess->PlusSelectedDifficultLv();
    EXPECT_EQ(goddess->selectedLvs[0], 2) << "at the highest";
    EXPECT_EQ(sound->Played(SoundEffectManager::UiSound::Button), buttons) << "no sound at the end";
    EXPECT_EQ(Text("DetailDungeonPanel/Popup/ChangeDifficult/Text"), StageManager::GetDifficultString(2));
    goddess->MinusSelectedDifficultLv();
    // The step down is written at once as well, with no need to close the detail or to move.
    EXPECT_EQ(rt::SecurePrefs::getInt("MoveStoneBtDif", -1), 1);
}

TEST_F(GoddessPanel, MythicDifficultiesShowTheHardMarks) {
    OpenAt(68 * 9);  // h = 8
    goddess->ClickMoveDragonBt();
    // The dragon starts at its lowest difficulty, 3, so five steps reach 8, the highest at this
    // level.
    for (int i = 0; i < 5; ++i) goddess->PlusSelectedDifficultLv();
    EXPECT_EQ(goddess->selectedLvs[3], 8);
    EXPECT_EQ(ShownMarks("Normal"), 0);
    EXPECT_EQ(ShownMarks("Hard"), 3);
}

TEST_F(GoddessPanel, ClosingADetailOverThePopupStaysPausedAndAloneResumes) {
    OpenAt(272);
    goddess->ClickMoveDarkBt();
    // This detail was opened from the popup, so closing it goes back there and the game stays
    // paused until the panel itself is closed.
    goddess->SetDetailDungeonPanel(false);
    EXPECT_TRUE(goddess->panelOn);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    goddess->SetGoddessPanelOn(false);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);

    // Opened with no popup behind it, the detail is all that holds the pause, so closing it has to
    // close the panel and let time run again.
    goddess->OpenSpecialOtherWorldDetail(2, 1);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    goddess->SetDetailDungeonPanel(false);
    EXPECT_FALSE(goddess->panelOn);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(""));
}

TEST_F(GoddessPanel, OneDestinationAfterAnotherLeavesOnePreview) {
    OpenAt(272);
    goddess->ClickMoveStoneBt();
    goddess->ClickMoveMazeBt();
    goddess->ClickMoveDragonBt();
    // The children are counted after a frame has run rather than straight after the clicks. Had
    // all three previews stayed, there would be 4 children instead of 2.
    runner.frames(1, 1.0f / 60.0f);
    EXPECT_EQ(Widget("DetailDungeonPanel/Popup/Boss")->childCount(), 2u) << "the preview and the marks' image";
}

// ---------------------------------------------------------------- the move

struct MoveCase {
    const char* name;
    int slot;             // 0-3 goddess slots, 4-8 ticket details
    int difficulty;       // chosen (goddess slot) or the ticket's
    // Not in slot order: the death room in slot 1 is world 8 and the dark lord in slot 2 is world
    // 7. For the tickets it is the slot less 4.
    int targetType;
    // Ticket worlds leave the key unwritten, so they are not remembered as the latest world.
    int storedLatest;     // "LatestOtherWorldType" after, -1 for none
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class GoddessMove : public GoddessPanel, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(GoddessMove, PreparesTheTargetAndClosesThePanel) {
    const MoveCase& c = GetParam();
    if (c.slot < 4) {
        // The difficulty is chosen through the store instead of by pressing plus. The rows' values
        // lie inside the ranges of level 272, so none is clamped on opening.
        rt::SecurePrefs::setInt(GoddessUI::DifficultyKey(c.slot), c.difficulty);
        OpenAt(272);
        switch (c.slot) {
            case 0: goddess->ClickMoveStoneBt(); break;
            case 1: goddess->ClickMoveMazeBt(); break;
            case 2: goddess->ClickMoveDarkBt(); break;
            default: goddess->ClickMoveDragonBt(); break;
        }
    } else {
        goddess->OpenSpecialOtherWorldDetail(c.slot - 4, c.difficulty);
    }
    // This one click must prepare the target, start the stage change, close both panels and end
    // the pause, as the checks below ask in turn.
    goddess->ClickMoveOkBt();
    EXPECT_FALSE(goddess->panelOn);
    EXPECT_FALSE(goddess->detailDungeonPanelOn);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_TRUE(stage->nowStatusInOtherWorld) << "the stage change took the prepared target";
    // The change took the prepared target as the current world.
    EXPECT_EQ(stage->other.type, c.targetType);
    EXPECT_EQ(stage->other.difficult, c.difficulty);
    EXPECT_EQ(rt::SecurePrefs::getInt(GoddessUI::kLatestOtherWorldKey, -1), c.storedLatest);
}

// The unknown being ticket shows both conversions: slot 8 opens ticket 4, which is world 4, and
// its difficulty 4 arrives unchanged.
INSTANTIATE_TEST_SUITE_P(Table, GoddessMove,
                         ::testing::Values(MoveCase{"stone dungeon", 0, 2, 6, 6}, MoveCase{"death room", 1, 3, 8, 8},
                                           MoveCase{"dark lord", 2, 2, 7, 7}, MoveCase{"dragon", 3, 3, 9, 9},
                                           MoveCase{"fire golem ticket", 4, 1, 0, -1},
                                           MoveCase{"unknown being ticket", 8, 4, 4, -1}),
                         test_support::CaseName{});

// The player is in no other world and the fresh folder holds no latest one, so there is nothing to
// enter again. The refusal must not leave the game paused behind a closed panel.
TEST_F(GoddessPanel, ReEnterWithTheDefaultWorldPlaysTheErrorAndResumes) {
    goddess->SetLatestOtherWorldPanelOn();
    EXPECT_FALSE(goddess->panelOn);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_EQ(sound->Played(SoundEffectManager::UiSound::Error), 1);
}

TEST_F(GoddessPanel, ReEnterInsideAGoddessWorldOffersExitAndReEnter) {
    stage->highLevel = 272;
    stage->nowStatusInOtherWorld = true;
    // World 8 is the death room, here at difficulty 2, which level 272 allows.
    stage->other = {8, 1, 2};
    goddess->SetLatestOtherWorldPanelOn();
    // The detail opens directly, without the popup of destinations behind it.
    EXPECT_TRUE(goddess->detailDungeonPanelOn);
    EXPECT_FALSE(Shown("MainPopup"));
    EXPECT_TRUE(Shown(Menu("ExitBt")));
    EXPECT_TRUE(Shown(Menu("ReEnterBt")));
    EXPECT_FALSE(Shown(Menu("MoveBt")));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
}

TEST_F(GoddessPanel, TheOtherWayAndWorldTenAreRefused) {
    for (int world : {5, 10}) {
        OpenAt(272);
        goddess->ClickMoveStoneBt();
        // Overwritten after a valid destination was opened, so it is the confirming click that has
        // to refuse the world.
        goddess->changeDungeonType = world;
        // Read anew in each round, because the count goes on growing from one world to the next.
        const int errors = sound->Played(SoundEffectManager::UiSound::Error);
        goddess->ClickMoveOkBt();
        EXPECT_EQ(sound->Played(SoundEffectManager::UiSound::Error), errors + 1) << world;
        EXPECT_FALSE(stage->IsTargetOtherWorldValid()) << world;
        EXPECT_FALSE(stage->nowStatusInOtherWorld) << world;
        // A refusal leaves the panel open, unlike a move that succeeds, so another destination can
        // be picked.
        EXPECT_TRUE(goddess->panelOn) << world;
        // Closed by hand so that the second round also starts from a closed panel.
        goddess->SetGoddessPanelOn(false);
    }
    EXPECT_EQ(rt::SecurePrefs::getInt(GoddessUI::kLatestOtherWorldKey, -1), -1);
}

TEST_F(GoddessPanel, TheStageEntersOnlyAPreparedTarget) {
    stage->ChangeStage(StageManager::OtherWorld{0, 1, 0});
    EXPECT_FALSE(stage->nowStatusInOtherWorld) << "nothing prepared: {0, 0, 0} is no ticket world 0";
    // Written directly, in place of what the panel's confirming click prepares.
    stage->changeTargetOtherWorld = {6, 1, 2};
    // Differs from the prepared target in its last number alone, so the match must cover the
    // difficulty and not just the world. The refusal must not use up the target either, since the
    // next call enters with nothing prepared anew.
    stage->ChangeStage(StageManager::OtherWorld{6, 1, 1});
    EXPECT_FALSE(stage->nowStatusInOtherWorld) << "another difficulty";
    stage->ChangeStage(StageManager::OtherWorld{6, 1, 2});
    EXPECT_TRUE(stage->nowStatusInOtherWorld);
}

}  // namespace
}  // namespace game
