// The cloud panel in the main scene: the link-state lines, the order in which cancel closes the
// sub-panels, the status popup and the blocked line over game time, the save button by the
// manual-save wait, and the end of a cloud-data deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "hud/runtime_ui_text.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/format.h"
#include "platform/text/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "save/cloud_ui.h"
#include "save/nimbus_cloud_save_data.h"
#include "support/case_name.h"

namespace game {
namespace {

// Looks the expected wording up when it is called, so the assertions follow the string table and
// need no edit when a text is reworded. In the link tests the call has to come after the locale is
// selected.
std::string Cloud(const char* key) { return LocalizationManager::GetLocalizedString("CloudTable", key); }

// Shared base of the tests below. SetUp first lets the base fixture prepare the scene, then
// fetches the components from "GameManager" and the panel from the UI. A failed ASSERT there keeps
// the test body from running, so the bodies use these pointers without null checks.
class CloudPanel : public test_support::MainSceneFixture {
protected:
    CloudPanel() : MainSceneFixture({.width = 1280, .height = 720}) {}
    void SetUp() override {
        MainSceneFixture::SetUp();
        ui = rt::findComponent<CloudUI>(scene, "GameManager");
        cloud = rt::findComponent<NimbusCloudSaveData>(scene, "GameManager");
        toasts = rt::findComponent<MessagePopupUI>(scene, "GameManager");
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(cloud, nullptr);
        ASSERT_NE(toasts, nullptr);
        panel = ui->PanelObject();
        ASSERT_NE(panel, nullptr);
    }
    std::string TextAt(const char* path) {
        rt::GameObject* go = panel->find(path);
        return go && go->getComponent<rt::Text>() ? go->getComponent<rt::Text>()->text() : "<none>";
    }
    // Reads the object's own active flag, not that of its parents, so a sub-panel can count as
    // shown while the panel around it is closed. A path that finds nothing reads as hidden.
    bool Shown(const char* path) {
        rt::GameObject* go = panel->find(path);
        return go && go->activeSelf();
    }
    std::string LastToast() { return toasts->shownMessages.empty() ? "" : toasts->shownMessages.back().text; }
    // With no toast logged yet this gives -1, which equals none of the types expected below (0 and
    // 2).
    int LastToastType() { return toasts->shownMessages.empty() ? -1 : toasts->shownMessages.back().type; }
    // Game time of `seconds` in frames of 1/60 s at time scale 1.
    void Play(float seconds) {
        // Set on each call because a test may have paused the game before; the scale stays at 1
        // afterwards.
        rt::Time::setTimeScale(1.0f);
        // Adding 0.5 before the cast rounds to the nearest frame, so 0.6 s gives 36 frames even if
        // the float product lands just below 36.
        runner.frames(static_cast<int>(seconds * 60.0f + 0.5f));
    }
    // Searches from the canvas, not from the cloud panel as the helpers above do, because the
    // popup path starts there.
    rt::Color PopupColor() {
        rt::GameObject* p = scene.findIncludingInactive("Canvas")->find(CloudUI::kPopupPath);
        return p->getComponent<rt::Image>()->color();
    }

    // Borrowed from the scene and fetched anew for each test; the fixture never deletes them.
    CloudUI* ui = nullptr;
    NimbusCloudSaveData* cloud = nullptr;
    MessagePopupUI* toasts = nullptr;
    rt::GameObject* panel = nullptr;
};

struct LinkCase {
    const char* name;
    bool nimbus, games, apple;
    int playTime;
    const char* language;
    // Holds just the grouped number; the test adds the localized text before it and the seconds
    // unit after it. Empty means that the failure line is expected instead.
    std::string contents;  // the expected "ContentsBox" line
    bool gamesCheck, nimbusCheck;
};

class CloudPanelLinks : public CloudPanel, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(CloudPanelLinks, ShowTheLinkStateThePlayTimeAndTheCheckMarks) {
    const LinkCase& c = GetParam();
    rt::Localization::selectLocale(c.language);
    runner.frames(1);
    // The link flags are written straight into the component, so no sign-in takes place. They must
    // be set before the panel opens: no frame runs between opening and the checks, so the call
    // itself has to fill in the lines.
    cloud->nimbusLinkedOn = c.nimbus;
    cloud->playGamesLinkedOn = c.games;
    cloud->appleLinkedOn = c.apple;
    cloud->savedPlayTime = c.playTime;
    ui->SetCloudPanelOn(true);
    EXPECT_TRUE(ui->cloudPanelOn);
    EXPECT_TRUE(panel->activeInHierarchy());
    const std::string expected = c.contents.empty()
                                     ? Cloud("CloudCunnectFailMent")
                                     : Cloud("CloudCunnectSuccessMent") + c.contents +
                                           LocalizationManager::GetLocalizedString("Informations", "Sec");
    EXPECT_EQ(TextAt("Popup/ContentsBox/Text"), expected);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the id
    // after it open.
    EXPECT_EQ(TextAt("Popup/UidBox/Text").rfind("UID : ", 0), 0u);
    EXPECT_EQ(Shown("Popup/PlayGamesLink/Check"), c.gamesCheck);
    EXPECT_EQ(Shown("Popup/PlayGamesLink/X"), !c.gamesCheck);
    EXPECT_EQ(Shown("Popup/NimbusLink/Check"), c.nimbusCheck);
    EXPECT_EQ(Shown("Popup/NimbusLink/X"), !c.nimbusCheck);
    // Expected in each row, including the one where the Apple link is on.
    EXPECT_FALSE(Shown("Popup/AppleLink"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CloudPanelLinks,
    ::testing::Values(LinkCase{"AppleOnlyCountsAsUnlinked", false, false, true, 500, "en", "", false, false},
                      LinkCase{"NothingLinked", false, false, false, 0, "en", "", false, false},
                      LinkCase{"NimbusGroupsThePlayTimeInEnglish", true, false, false, 12345, "en", "12,345", false,
                               true},
                      LinkCase{"PlayGamesGroupsWithADotInSpanish", false, true, false, 12345, "es", "12.345", true,
                               false},
                      LinkCase{"BothGroupWithANoBreakSpaceInFrench", true, true, false, 12345, "fr",
                               "12\u00A0345", true, true}),
    test_support::CaseName{});

TEST_F(CloudPanel, CancelClosesTheNewestSubPanelFirstThenThePanel) {
    ui->SetCloudPanelOn(true);
    ui->ClickFirstDataDeletePanelOn(true);
    ui->ClickCheckDataDeletePanelOn(true);
    std::vector<std::string> closed;
    for (int i = 0; i < 3; ++i) {
        // The state before the call is kept so that a round records only what that call closed.
        // Round one sees both open and logs DeleteCheckPanel, round two logs DataDeletePanel, and
        // round three finds both already hidden and logs CloudPanel. A call that closed two at
        // once would leave the list short.
        const bool check = Shown("DeleteCheckPanel"), first = Shown("DataDeletePanel");
        ui->CloseCloudPanelFromNavigator();
        if (check && !Shown("DeleteCheckPanel")) closed.push_back("DeleteCheckPanel");
        else if (first && !Shown("DataDeletePanel")) closed.push_back("DataDeletePanel");
        else if (!ui->cloudPanelOn && !panel->activeSelf()) closed.push_back("CloudPanel");
    }
    EXPECT_EQ(closed, (std::vector<std::string>{"DeleteCheckPanel", "DataDeletePanel", "CloudPanel"}));
    // With nothing left to close, the call reports false.
    EXPECT_FALSE(ui->CloseTopCloudSubPanel());
    // The option layer goes with its last open panel.
    EXPECT_FALSE(panel->parent()->activeSelf());
}

TEST_F(CloudPanel, OpeningClosesTheSubPanelsButThePrivateDeleteCheck) {
    ui->SetCloudPanelOn(true);
    // Walks the UI's own list, so a sub-panel added there is covered here without a change.
    for (const char* name : CloudUI::kSubPanels) panel->find(name)->setActive(true);
    // The panel is already open at this point; the reset must happen on a repeated open as well.
    ui->SetCloudPanelOn(true);
    for (const char* name : CloudUI::kSubPanels)
        EXPECT_EQ(Shown(name), std::string(name) == "PrivateDeleteCheckPanel") << name;
}

TEST_F(CloudPanel, AMessageOverTheBlockedLineReturnsToItAfterFiveSecondsOfGameTime) {
    ui->SetCloudSaveBlockedStatus("cloud line");
    EXPECT_TRUE(ui->PopupShown());
    EXPECT_EQ(ui->PopupText(), "cloud line");
    EXPECT_FALSE(ui->PopupAnimatorEnabled());
    EXPECT_EQ(PopupColor(), CloudUI::CloudSaveBlockedPopupColor);

    ui->CloudPopupActive("a message");
    EXPECT_EQ(ui->PopupText(), "a message");
    EXPECT_TRUE(ui->PopupAnimatorEnabled());
    EXPECT_NE(PopupColor(), CloudUI::CloudSaveBlockedPopupColor);
    // Paused, the timer stands still.
    rt::Time::setTimeScale(0.0f);
    // At 1/60 s a frame this would be ten seconds, twice the popup's delay, so a timer that
    // ignored the time scale would have run out here.
    runner.frames(600);
    EXPECT_EQ(ui->PopupText(), "a message");
    Play(4.5f);
    EXPECT_EQ(ui->PopupText(), "a message");
    EXPECT_TRUE(ui->cloudMentDisableDelayOn);
    // Together with the 4.5 s before, this makes 5.1 s of game time: 270 plus 36 frames, just past
    // the five-second limit.
    Play(0.6f);
    EXPECT_EQ(ui->PopupText(), "cloud line");
    EXPECT_FALSE(ui->PopupAnimatorEnabled());
    EXPECT_FALSE(ui->cloudMentDisableDelayOn);
    EXPECT_EQ(PopupColor(), CloudUI::CloudSaveBlockedPopupColor);

    ui->ClearCloudSaveBlockedStatus();
    EXPECT_FALSE(ui->PopupShown());
    EXPECT_EQ(ui->PopupText(), "");
}

TEST_F(CloudPanel, AMessageWithoutTheBlockedLineHidesThePopup) {
    ui->ClearCloudSaveBlockedStatus();  // the offline start's line
    ui->CloudPopupActive("a message");
    Play(5.2f);
    EXPECT_FALSE(ui->PopupShown());
    // The last text remains readable after the popup is hidden.
    EXPECT_EQ(ui->lastPopupText, "a message");
    // An empty line falls back to the default blocked text.
    ui->SetCloudSaveBlockedStatus("");
    EXPECT_EQ(ui->PopupText(), RuntimeUiText::Get("cloud_blocked"));
}

struct SaveButtonCase {
    const char* name;
    int elapsed;  // seconds of the cooldown already counted
    bool refused;
};

class CloudPanelSaveButton : public CloudPanel, public ::testing::WithParamInterface<SaveButtonCase> {};

TEST_P(CloudPanelSaveButton, RefusesWithTheRemainingSecondsUntilTheWaitIsOver) {
    const SaveButtonCase& c = GetParam();
    cloud->saveTermOn = true;
    // The target lies 80 seconds beyond the grace period, and the wait counts as over once only
    // the grace period is left. With 79 counted, one second remains and the save is refused; with
    // 80 it goes through. The toast leaves the grace seconds out, hence 80 minus the elapsed
    // count.
    cloud->saveTargetCnt = NimbusCloudSaveData::SaveButtonGraceSeconds + 80;
    cloud->saveTermCnt = c.elapsed;
    // Toasts logged before the click are left out of the checks by counting from here.
    const std::size_t before = toasts->shownMessages.size();
    ui->SaveCloudButton();
    if (c.refused) {
        ASSERT_EQ(toasts->shownMessages.size(), before + 1);
        EXPECT_EQ(LastToast(),
                  rt::Format::replace(Cloud("FailSaveCloud"), "{TARGET}", std::to_string(80 - c.elapsed)));
        EXPECT_EQ(LastToastType(), 2);
        EXPECT_TRUE(cloud->saveTermOn);
    } else {
        // The wait is over: the cooldown ends and the button goes on to the save.
        EXPECT_FALSE(cloud->saveTermOn);
        // The save may log toasts of its own, so only the refusal is ruled out, recognised by the
        // first ten bytes of its template.
        for (std::size_t i = before; i < toasts->shownMessages.size(); ++i)
            EXPECT_EQ(toasts->shownMessages[i].text.find(Cloud("FailSaveCloud").substr(0, 10)), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CloudPanelSaveButton,
                         ::testing::Values(SaveButtonCase{"EightySecondsLeft", 0, true},
                                           SaveButtonCase{"OneSecondLeft", 79, true},
                                           SaveButtonCase{"WaitRunOut", 80, false}),
                         test_support::CaseName{});

struct DeleteCase {
    const char* name;
    bool deleted;
    const char* toast;
    int type;
};

class CloudPanelDeletion : public CloudPanel, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(CloudPanelDeletion, EndsWithItsToastAndClosesBothConfirmations) {
    const DeleteCase& c = GetParam();
    ui->SetCloudPanelOn(true);
    // Both confirmations are opened first, so that finding them hidden later shows that the end of
    // the deletion closed them.
    ui->ClickFirstDataDeletePanelOn(true);
    ui->ClickCheckDataDeletePanelOn(true);
    // Called directly with the result, so the test needs no real deletion. Success or failure
    // changes only the toast and its type; the cloud panel stays open either way.
    ui->DeleteEndCloudDatas(c.deleted);
    EXPECT_EQ(LastToast(), Cloud(c.toast));
    EXPECT_EQ(LastToastType(), c.type);
    EXPECT_FALSE(Shown("DataDeletePanel"));
    EXPECT_FALSE(Shown("DeleteCheckPanel"));
    EXPECT_TRUE(ui->cloudPanelOn);
}

INSTANTIATE_TEST_SUITE_P(Table, CloudPanelDeletion,
                         ::testing::Values(DeleteCase{"Success", true, "DeleteCloudSuccuess", 0},
                                           DeleteCase{"Failure", false, "DeleteCloudFail", 2}),
                         test_support::CaseName{});

TEST_F(CloudPanel, TheSettingsScreenButtonOpensThePanel) {
    rt::GameObject* bt = scene.findIncludingInactive("Canvas")->find("OptionPanel/SettingPanel/CloudButton");
    ASSERT_NE(bt, nullptr);
    // Runs the listeners without pointer input, so this tests how the button is wired, not whether
    // it can be reached on screen.
    bt->getComponent<rt::Button>()->onClick().invoke();
    EXPECT_TRUE(ui->cloudPanelOn);
}

}  // namespace
}  // namespace game
