// The rebinding popup in the main scene: built closed under the overlay canvas, and a key bound
// in it and confirmed is the HUD's key, kept in the data folder through a reload. A player
// reaches it with the mouse: the menu, its settings tab, the key-setting button, a slot's box,
// a key, then Ok or Cancel.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/main_scene_fixture.h"
#include "hud/char_control_ui.h"
#include "hud/localization_manager.h"
#include "hud/main_center_ui.h"
#include "input/controller_setting_ui.h"
#include "input/key_changer.h"
#include "input/key_box_setter.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/player_prefs.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"
#include "platform/text/localization.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace game {
namespace {

// Works on the components directly: it shows the panel, starts a capture by slot number and
// confirms by method calls. The key itself still travels through the input system. The pointer
// path from the menu is left to KeySettingByMouse below.
class KeySettingPopupScene : public test_support::MainSceneFixture {
protected:
    KeySettingPopupScene() : MainSceneFixture({.warmUpFrames = 2}) {}

    // Looked up among inactive objects too, because the panel starts closed and an ordinary search
    // for shown objects would not serve.
    rt::GameObject* Panel() const { return scene.findIncludingInactive("Canvas2")->find("ControllerSettingPanel"); }
    void Press(rt::Key k) {
        systems.input->queueEvent(rt::InputEvent::keyDown(k));
        runner.frames(1);
        systems.input->queueEvent(rt::InputEvent::keyUp(k));
        runner.frames(1);
    }
};

TEST_F(KeySettingPopupScene, IsBuiltClosedWithTheSchemeRowAndTheThirteenSlots) {
    rt::GameObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    KeyChanger* keys = rt::findComponent<KeyChanger>(scene, "GameManager");
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(keys->KeyListRoot(), nullptr);
    // Compares pointers, so KeyChanger must hold this very list and not another one with the same
    // rows.
    EXPECT_EQ(keys->KeyListRoot(), panel->find("KeySettingPopup/ScrollRect/Content"));
    EXPECT_EQ(keys->GetMaxSlot(), 13);
    // Child 0 is the scheme row, so slot n sits at child n and the last slot, 13, is the last
    // child. Inserting or reordering rows would shift what each slot number refers to.
    EXPECT_EQ(keys->KeyListRoot()->child(0)->name(), "MovementScheme");
    EXPECT_EQ(keys->KeyListRoot()->child(13)->name(), "InventoryToggle");
    for (std::size_t i = 0; i < keys->KeyListRoot()->childCount(); ++i)
        EXPECT_NE(keys->KeyListRoot()->child(i)->find("Key/Tx"), nullptr) << "row " << i;
}

// Follows one key through its three homes: the pending value in KeyChanger, the HUD's field once
// confirmed, and the file on disk, from which it must survive a scene reload.
TEST_F(KeySettingPopupScene, AConfirmedKeyIsTheHudsKeyAndStaysThroughAReload) {
    KeyChanger* keys = rt::findComponent<KeyChanger>(scene, "GameManager");
    CharControlUI* hud = rt::findComponent<CharControlUI>(scene, "GameManager");
    MainCenterUI* menu = rt::findComponent<MainCenterUI>(scene, "GameManager");
    ASSERT_TRUE(keys && hud && menu);
    // The panel opens over the menu's settings tab, where the HUD's router hands it the key.
    menu->SetOptionPanelOn(true);
    menu->SetTab(MainCenterUI::kSettingTab);
    Panel()->setActive(true);
    keys->SetChangeKeyPanel();
    // Starts the capture by slot number, without going through the row's box. The panel has to be
    // prepared by SetChangeKeyPanel before this.
    keys->ChangeTargetKeyOn(12);  // quick shop
    runner.frames(1);
    Press(rt::Key::K);
    // 25 is the number K is kept under. The pending value has changed while the HUD still has its
    // old 50.
    EXPECT_EQ(keys->GetKeyBySlot(12), 25);
    EXPECT_EQ(hud->keyQuickShop, 50) << "the HUD keeps its key until the panel is confirmed";

    // Confirms by hand in the order the test relies on: the keys are stored first, then the HUD
    // takes up the stored keys, then the panel is hidden.
    keys->CloseControlPanelAndSetKeyPP();
    hud->SetShortKeyStandPP();
    Panel()->setActive(false);
    EXPECT_EQ(hud->keyQuickShop, 25);

    scene.reload();
    runner.frames(2);
    // The reload rebuilds the scene's objects, so the HUD is looked up again. The other pointers
    // taken before the reload are not used past this point.
    hud = rt::findComponent<CharControlUI>(scene, "GameManager");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->keyQuickShop, 25);
    // A second store opened on the same folder reads what was really written, not values the
    // running game still holds in memory.
    const rt::PlayerPrefsStore onDisk(folder.path());
    EXPECT_EQ(onDisk.getInt("KeyQuickShopV2", 0), 25);
    EXPECT_EQ(onDisk.getInt("KeysCustomized", 0), 1);
}

// ---------------------------------------------------------------- by mouse, from the menu

constexpr int kWidth = 1280;
// Also used by Click to turn the y axis over, so it has to match the height the fixture is built
// with.
constexpr int kHeight = 720;
constexpr const char* kPopup = "Canvas2/ControllerSettingPanel/KeySettingPopup";

// Plays the popup as a mouse user meets it. Click finds an object by path, takes the middle of its
// screen rectangle and feeds a down and an up to the input script, so a button that is hidden,
// covered or not wired up makes the test fail.
class KeySettingByMouse : public test_support::MainSceneFixture {
protected:
    KeySettingByMouse() : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .warmUpFrames = 3}) {}

    static std::string Row(std::string_view row) { return std::string(kPopup) + "/ScrollRect/Content/" + std::string(row); }
    rt::GameObject* Panel() const { return scene.findIncludingInactive(ControllerSettingUI::kPanelPath); }
    // Returns null when the object or its Text is missing. Inactive objects are found as well, so
    // a text can be read while its panel is closed.
    rt::Text* TextAt(const std::string& path) const {
        rt::GameObject* go = scene.findIncludingInactive(path);
        return go ? go->getComponent<rt::Text>() : nullptr;
    }

    // A left click at the middle of the object at `path`, as the input script plays it.
    void Click(const std::string& path) {
        rt::GameObject* go = scene.findIncludingInactive(path);
        ASSERT_NE(go, nullptr) << path;
        // The lookup also finds hidden objects, and a click at the place of a hidden one would
        // land on whatever is shown there.
        ASSERT_TRUE(go->activeInHierarchy()) << path << " is not shown";
        const rt::Rect r = rt::rectOf(*go)->screenRect();
        // A rectangle that has not been laid out yet can be almost empty, and its middle would
        // then be no useful target.
        ASSERT_GT(r.width, 10.0f) << path;
        const auto x = std::to_string(static_cast<int>(r.center().x));
        // The script counts y from the top while the rectangle counts it from the bottom. With a
        // height of 720, a centre at y 200 is written as 520.
        const auto y = std::to_string(static_cast<int>(kHeight - r.center().y));
        // The press goes on the next script frame and the release two frames later. From script
        // frame 10 that is 11 and 13, and the four frames run below cover both.
        const auto frame = scriptFrame() + 1;
        play(std::to_string(frame) + " mouse left down " + x + " " + y + "\n" + std::to_string(frame + 2) +
             " mouse left up " + x + " " + y + "\n");
        runner.frames(4);
    }
    void Press(rt::Key k) {
        systems.input->queueEvent(rt::InputEvent::keyDown(k));
        runner.frames(1);
        systems.input->queueEvent(rt::InputEvent::keyUp(k));
        runner.frames(1);
    }
    // The menu, its settings tab and the key-setting button.
    void OpenKeySettings() {
        // Each click opens what the next one needs, since Click refuses a target that is not
        // shown.
        Click(MainCenterUI::kMenuButtonPath);
        Click("Canvas/OptionPanel/TabMenu/SettingTab");
        Click(std::string("Canvas/") + ControllerSettingUI::kEntryButtonPath);
        ASSERT_TRUE(Panel()->activeInHierarchy()) << "the key-setting button did not open the panel";
    }
};

struct RebindCase {
    const char* name;
    std::vector<std::string> clickedRows;  // the rows whose box is clicked, in order
    bool pressK;                           // K is pressed after the clicks
    const char* closeWith;                 // "Ok" or "Cancel"
    // 31 is Q, the key at the start, 25 is K, and 24 is what the preset of scheme 1 gives skill 1.
    int storedSkill1;                      // "KeyQV2" afterwards
    int storedScheme;                      // "MovementScheme" afterwards
};

// The fixture already derives from gtest's Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class KeySettingRebind : public KeySettingByMouse, public ::testing::WithParamInterface<RebindCase> {};

TEST_P(KeySettingRebind, StoresOnlyWhatOkConfirmsAndTheHudFollowsTheStore) {
    const RebindCase& c = GetParam();
    CharControlUI* hud = rt::findComponent<CharControlUI>(scene, "GameManager");
    ASSERT_NE(hud, nullptr);
    // The table counts on this start: a case that expects 31 means that nothing was changed.
    ASSERT_EQ(rt::PlayerPrefs::getInt("KeyQV2", 0), 31) << "skill 1 starts on Q";
    OpenKeySettings();
    for (const std::string& row : c.clickedRows) Click(Row(row) + "/Key");
    // K is sent whether or not a capture is still running, which is how the table shows that an
    // ended capture no longer takes keys.
    if (c.pressK) Press(rt::Key::K);
    Click(std::string(kPopup) + "/" + c.closeWith);

    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_TRUE(rt::findComponent<MainCenterUI>(scene, "GameManager")->panelOn) << "the menu stays open below";
    // The same value is checked in the live preferences, in the file, in the HUD's field and in
    // its drawn hint, as each could fall behind the others.
    EXPECT_EQ(rt::PlayerPrefs::getInt("KeyQV2", 0), c.storedSkill1);
    EXPECT_EQ(rt::PlayerPrefs::getInt("MovementScheme", 0), c.storedScheme);
    const rt::PlayerPrefsStore onDisk(folder.path());
    EXPECT_EQ(onDisk.getInt("KeyQV2", 0), c.storedSkill1) << "the preferences file";
    EXPECT_EQ(hud->keyQ, c.storedSkill1);
    rt::Text* hint = TextAt("Canvas/NormalPanel/RightBottom/Pc/Buttons/WeaponSkillBt0/KeyBox/Tx");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), KeyBoxSetter::KeyToShortLabel(c.storedSkill1)) << "the HUD's key hint";
}

// Traced for the last case: the box of Magic1 starts a capture, the scheme click ends it and
// cycles 0 to 1, K finds nothing waiting, and Ok stores the preset's 24. Had the capture survived,
// 25 would be stored. Cycling twice must bring back both the scheme 0 and the key 31, not just the
// scheme.
INSTANTIATE_TEST_SUITE_P(
    Table, KeySettingRebind,
    ::testing::Values(
        RebindCase{"OkStoresTheCapturedKey", {"Magic1"}, true, "Ok", 25, 0},
        RebindCase{"CancelLeavesTheStoredKey", {"Magic1"}, true, "Cancel", 31, 0},
        RebindCase{"ASecondClickOnTheSlotEndsItsCaptureWithoutAKey", {"Magic1", "Magic1"}, true, "Ok", 31, 0},
        RebindCase{"OkStoresTheCycledSchemeWithItsPreset", {"MovementScheme"}, false, "Ok", 24, 1},
        RebindCase{"CancelDropsTheCycledScheme", {"MovementScheme"}, false, "Cancel", 31, 0},
        RebindCase{"CyclingTwiceComesBackToTheStoredScheme", {"MovementScheme", "MovementScheme"}, false, "Ok", 31, 0},
        RebindCase{"TheSchemeClickCancelsARunningCapture", {"Magic1", "MovementScheme"}, true, "Ok", 24, 1}),
    test_support::CaseName{});

TEST_F(KeySettingByMouse, TheRowsTitleAndButtonsShowTextsOfTheOpeningsLanguage) {
    OpenKeySettings();
    // Rejects three kinds of broken text: no Text component, an empty string, and the placeholder
    // that starts with "No translation".
    const auto expectShown = [](rt::Text* t, const std::string& where) {
        ASSERT_NE(t, nullptr) << where;
        EXPECT_FALSE(t->text().empty()) << where;
        EXPECT_FALSE(t->text().starts_with("No translation")) << where << ": " << t->text();
    };
    rt::GameObject* list = scene.findIncludingInactive(std::string(kPopup) + "/ScrollRect/Content");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 14u);
    for (std::size_t i = 0; i < list->childCount(); ++i) {
        rt::GameObject* row = list->child(i);
        rt::Text* label = rt::findComponent<rt::Text>(*row, "Text");
        expectShown(label, row->name());
        // Catches a lookup that falls through and shows the table key as if it were the label.
        EXPECT_NE(label->text(), ControllerSettingUI::RowTextKey(row->name())) << "the key itself shows in " << row->name();
    }
    EXPECT_EQ(TextAt(Row("NormalAttack") + "/Text")->text(), "Attack");
    EXPECT_EQ(TextAt(Row("MovementScheme") + "/Key/Tx")->text(), "↑↓←→");
    EXPECT_EQ(TextAt(Row("Magic1") + "/Key/Tx")->text(), "Q");
    EXPECT_EQ(TextAt(std::string(kPopup) + "/Title")->text(), "Key Settings");
    EXPECT_EQ(TextAt(std::string(kPopup) + "/Ok/Text")->text(), "Change");
    EXPECT_EQ(TextAt(std::string(kPopup) + "/Cancel/Text")->text(), "Cancel");
    EXPECT_EQ(TextAt(std::string("Canvas/") + ControllerSettingUI::kEntryButtonPath + "/Text")->text(), "Key Settings");

    // A language chosen while the panel is closed shows at its next opening.
    Click(std::string(kPopup) + "/Cancel");
    // The menu stayed open under the popup, so the entry button can be clicked again straight
    // away. The popup was built with the former language, so its texts have to be set anew on
    // opening.
    ASSERT_TRUE(LocalizationManager::ApplySelectedLocale("ja"));
    Click(std::string("Canvas/") + ControllerSettingUI::kEntryButtonPath);
    EXPECT_EQ(TextAt(std::string(kPopup) + "/Title")->text(), "キー設定");
    EXPECT_EQ(TextAt(Row("NormalAttack") + "/Text")->text(), "攻撃");
    EXPECT_EQ(TextAt(std::string("Canvas/") + ControllerSettingUI::kEntryButtonPath + "/Text")->text(), "キー設定");
}

// Needs no scene, as both functions are static. The fallback comes back unchanged, a row's text
// key may differ from its object name, and a name that is not a row, such as the list's own
// "Content", gives an empty key.
TEST(ControllerSettingTexts, AKeyTheTableLacksGivesItsFallback) {
    EXPECT_EQ(ControllerSettingUI::SettingsText("NoSuchSettingsKey", "이동 방식"), "이동 방식");
    EXPECT_EQ(ControllerSettingUI::RowTextKey("TalkToNPC"), "NpcConversation");
    EXPECT_EQ(ControllerSettingUI::RowTextKey("Content"), "");
}

}  // namespace
}  // namespace game
