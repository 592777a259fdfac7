// The portal panel's drop popups: the this-tower popup's boss and rows with the selection it
// borrows and gives back, the general popup's two columns, the information box and its closing.
#include <gtest/gtest.h>

#include <string>

#include "dungeon/drop_info_rows.h"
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
#include "platform/ui/text.h"
#include "settings/audio/background_music_manager.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Tower = StageManager::Tower;

// Opens the portal panel for a chosen tower and portal kind, then opens one of its drop popups and
// compares the visible rows and texts with the lists the panel filled. Open sets the state the
// panel reads, the popup call fills itemList0 and, for the two columns, itemList1, and ShownRows
// counts the row widgets that were switched on. The expected lists come from DropInfoRows with the
// same tower and difficulty. Texts, time, the data folder and the current scene are shared by the
// process, so TearDown puts them back.
class PortalDropPopups : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Localization::reset();
        // The texts compared below come from these tables; a table that failed to load stops the
        // test here and not later at a text that looks wrong.
        ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
        rt::Localization::selectLocale("en");
        rt::Time::reset();
        rt::DataFolder::setPath(folder.path());
        rt::Scene::setCurrent(&scene);
        // The batch spans the managers, the panel and the music, so the components that work
        // together all exist when it ends. The single frame afterwards lets them run once before a
        // test opens the panel.
        scene.beginBatch();
        rt::GameObject* gm = scene.createObject("GameManager");
        stage = gm->addComponent<StageManager>();
        controls = gm->addComponent<CharControlUI>();
        portal = gm->addComponent<PortalUI>();
        BuildPortalPanel(*scene.createObject("Canvas"));
        scene.createObject("BgmManager")->addComponent<BackgroundMusicManager>();
        scene.endBatch();
        runner.frames(1, 1.0f / 60.0f);
    }
    // The scene is shut down while it is still the current one and while the data folder and texts
    // are set. The time scale is put back because a test may end with the panel open and the game
    // paused.
    void TearDown() override {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::Time::setTimeScale(1.0f);
        rt::DataFolder::reset();
        rt::Localization::reset();
    }
    // The level, the tower and the portal kind have to be set first, because PortalPanelOn(true)
    // builds its proposal and selection from them.
    void Open(Tower where, int kind) {
        rt::SecurePrefs::setInt(StageManager::HighLevelKey, 400);
        stage->tower = where;
        controls->portalType = kind;
        portal->PortalPanelOn(true);
    }
    rt::GameObject* Widget(const std::string& path) { return scene.findIncludingInactive("Canvas/PortalPanel/" + path); }
    // A missing widget gives a readable text in the failure message instead of a crash.
    std::string TextOf(const std::string& path) {
        rt::GameObject* go = Widget(path);
        return go ? std::string(go->getComponent<rt::Text>()->text()) : "<none>";
    }
    // The panel has 30 row widgets named 0 to 29 in each list; the rows a list does not fill are
    // switched off, so the count equals the list's length.
    int ShownRows(const std::string& contents) {
        int n = 0;
        for (int i = 0; i < 30; ++i) n += Widget(contents + "/" + std::to_string(i))->activeSelf();
        return n;
    }

    // Declared before the preferences, whose path is taken from it, and destroyed after them.
    rt::test::TempFolder folder;
    rt::SecurePrefs::Scoped prefs{folder.path() / "prefs"};
    rt::Scene scene;
    rt::Runner runner{scene};
    StageManager* stage = nullptr;
    CharControlUI* controls = nullptr;
    PortalUI* portal = nullptr;
};

TEST_F(PortalDropPopups, ThisTowerPopupShowsTheGatekeeperAndGivesTheSelectionBack) {
    Open(Tower{5, 3, 1}, 4);
    // The selection is moved to tower 2, difficulty 0, away from where the player stands.
    // Otherwise it would already equal tower 5, difficulty 1, and neither the borrowing nor the
    // giving back could be seen.
    portal->selectTowerType = 2;
    portal->selectTowerDifficult = 0;
    portal->SetThisDropInfoPopup(true);
    EXPECT_TRUE(portal->thisDropInfoPopupOn);
    EXPECT_EQ(portal->selectTowerType, 5);
    EXPECT_EQ(portal->selectTowerDifficult, 1);
    EXPECT_EQ(TextOf("ThisDropInfoPopup/Popup/DropItems/BossTx"), "Gatekeeper of Tower 5");
    const auto rows = DropInfoRows::Gatekeeper(5, 1, 1.0f);
    // The list and the visible rows are compared separately, since a right list could still be
    // shown with too few or too many rows.
    EXPECT_EQ(portal->itemList0.size(), rows.size());
    EXPECT_EQ(ShownRows("ThisDropInfoPopup/Popup/DropItems/Contents"), static_cast<int>(rows.size()));
    EXPECT_EQ(TextOf("ThisDropInfoPopup/Popup/DropItems/Contents/0/Text"), "2%");
    EXPECT_NE(TextOf("ThisDropInfoPopup/Popup/RetryBt/Text").find("Floor 3"), std::string::npos);
    // A row's information box, closed with the popup.
    portal->SetItemInfoBox(0);
    EXPECT_TRUE(Widget("ItemInfoBox")->activeSelf());
    EXPECT_FALSE(TextOf("ItemInfoBox/TitleTx").empty());
    // Closing the popup has three effects to keep together: the information box goes too, its
    // index returns to -1, and the selection goes back from 5 and 1 to the 2 and 0 set above.
    portal->SetThisDropInfoPopup(false);
    EXPECT_FALSE(Widget("ItemInfoBox")->activeSelf());
    EXPECT_EQ(portal->nowItemInfoBox, -1);
    EXPECT_EQ(portal->selectTowerType, 2);
    EXPECT_EQ(portal->selectTowerDifficult, 0);
    EXPECT_FALSE(Widget("ThisDropInfoPopup")->activeSelf());
}

// Floor 5 of tower 5 names the lord where floor 3 of the same tower, in the test before, named the
// gatekeeper: the floor decides which boss's drops are listed.
TEST_F(PortalDropPopups, TopFloorShowsTheLord) {
    Open(Tower{5, 5, 0}, 4);
    portal->SetThisDropInfoPopup(true);
    EXPECT_EQ(TextOf("ThisDropInfoPopup/Popup/DropItems/BossTx"), "Lord of the Tower 5");
    EXPECT_EQ(portal->itemList0.front(), 103005);
}

TEST_F(PortalDropPopups, NextFloorPanelOpensTheThisTowerPopupOnceAfterBadLuck) {
    // The flag is static and so outlives a panel. Opening the panel uses it up, which is why the
    // popup comes by itself once and not at the next opening.
    PortalUI::thisDropItemPanelOn = true;
    Open(Tower{0, 2, 0}, 1);
    EXPECT_TRUE(portal->thisDropInfoPopupOn);
    EXPECT_FALSE(PortalUI::thisDropItemPanelOn);
    // Closing the whole panel must close the popup as well, or it would still be open when the
    // panel comes back.
    portal->PortalPanelOn(false);
    EXPECT_FALSE(portal->thisDropInfoPopupOn);
    EXPECT_FALSE(Widget("ThisDropInfoPopup")->activeSelf());
}

TEST_F(PortalDropPopups, GeneralPopupFillsBothColumns) {
    Open(Tower{3, 1, 2}, 4);
    portal->ClickDropInfoPopupOn(true);
    EXPECT_TRUE(Widget("DropInfoPopup")->activeSelf());
    EXPECT_EQ(portal->dropInfoPopupType, 0);
    EXPECT_EQ(ShownRows("DropInfoPopup/Popup/Unique/Contents"), static_cast<int>(portal->itemList0.size()));
    EXPECT_EQ(ShownRows("DropInfoPopup/Popup/Legend/Contents"), static_cast<int>(portal->itemList1.size()));
    // The expected length uses the difficulty the popup chose itself, so the test does not fix
    // which one that is.
    EXPECT_EQ(portal->itemList1.size(), DropInfoRows::Lord(3, portal->itemDifficult, 1.0f).size());
    EXPECT_EQ(TextOf("DropInfoPopup/Popup/Legend/LegendTx"), "Tower lord");
    // The box takes one index for both columns: from 0 for the first list and from 100 for the
    // second, so 100 is the second column's first row.
    portal->SetItemInfoBox(100);
    EXPECT_TRUE(Widget("ItemInfoBox")->activeSelf());
    // Row 29 has a widget but no entry in the list. The box was open for row 0 of this column and
    // must be hidden, not left with the old item.
    portal->SetItemInfoBox(100 + 29);  // past the list: hidden
    EXPECT_FALSE(Widget("ItemInfoBox")->activeSelf());
    portal->ClickDropInfoPopupOn(false);
    EXPECT_FALSE(Widget("DropInfoPopup")->activeSelf());
    EXPECT_FALSE(portal->clickDropInfoPopupOn);
}

}  // namespace
}  // namespace game
