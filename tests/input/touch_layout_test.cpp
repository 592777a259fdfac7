// Touch play in the whole game: the on-screen button layout applied at start (saved positions,
// sizes, opacity, the pick-up panel), the seven toggles, the preset data, and the floating stick
// walking the player while a second finger holds attack. A desktop keeps its keyboard layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "../game/main_scene_fixture.h"
#include "hud/char_control_ui.h"
#include "input/controller_setting_ui.h"
#include "input/floating_joy_stick.h"
#include "input/keyboard_checker.h"
#include "platform/core/find_component.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/art/art.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "player/char_controller.h"
#include "settings/environment_set.h"
#include "settings/settings.h"

namespace game {
namespace {

using rt::Vec2;
using Fixture = test_support::MainSceneFixture;

// Both prefixes end in a slash so that a button's name can be appended. The two groups hold
// buttons of the same names, which is why each lookup has to say which group it means.
constexpr const char* kMob = "Canvas/NormalPanel/RightBottom/Mob/";
constexpr const char* kPc = "Canvas/NormalPanel/RightBottom/Pc/";

// Starts the main scene as a phone. The platform goes in through the fixture's options because the
// layout is applied at the start, before a test body could change anything.
class PhoneLayout : public Fixture {
protected:
    // Static, because the constructors call it while the base class is not yet built. A prepare
    // function stores the preferences that the start is to find.
    static Options Phone(void (*prepare)(const std::filesystem::path&) = nullptr) {
        Options o;
        o.platform = rt::PlatformKind::Mobile;
        o.prepareData = prepare;
        return o;
    }
    PhoneLayout() : Fixture(Phone()) {}
    explicit PhoneLayout(Fixture::Options o) : Fixture(o) {}
    // Looks through inactive objects too, since the tests read both the touch and the keyboard
    // group whichever one is shown. The result is null when the path names nothing.
    rt::RectTransform* Rect(const std::string& path) {
        rt::GameObject* g = scene.findIncludingInactive(path);
        return g ? rt::rectOf(*g) : nullptr;
    }
    ControllerSettingUI* Layout() { return rt::findComponent<ControllerSettingUI>(scene, "GameManager"); }
};

// Stores the flag, one real position, one zero position and the pick-up panel's right-hand view,
// so one start shows all four effects.
void SaveTwoPositions(const std::filesystem::path&) {
    rt::SecurePrefs::setBool(ControllerSettingUI::kSettingPositionsKey, true);
    rt::SecurePrefs::setVector2("NowAttackBtReal", {-400.0f, 300.0f});
    // (0, 0) stands for "no saved place" and must not move the button to its anchor.
    rt::SecurePrefs::setVector2("NowDashBt", {0.0f, 0.0f});
    rt::SecurePrefs::setBool(ControllerSettingUI::kGetItemTopViewKey, false);
}
// The same attack position as above but without the flag, so a difference in the result comes from
// the flag.
void SavePositionsUnflagged(const std::filesystem::path&) {
    rt::SecurePrefs::setVector2("NowAttackBtReal", {-400.0f, 300.0f});
}

class SavedLayout : public PhoneLayout {
protected:
    SavedLayout() : PhoneLayout(Phone(SaveTwoPositions)) {}
};
class UnflaggedLayout : public PhoneLayout {
protected:
    UnflaggedLayout() : PhoneLayout(Phone(SavePositionsUnflagged)) {}
};

TEST_F(SavedLayout, SavedPositionsApplyToTheTouchGroupAndZeroKeepsTheScenePlace) {
    EXPECT_FALSE(KeyboardChecker::isPC);
    EXPECT_EQ(Rect(std::string(kMob) + "AttackBtReal")->anchoredPosition(), (Vec2{-400.0f, 300.0f}));
    EXPECT_NE(Rect(std::string(kMob) + "Buttons/DashBt")->anchoredPosition(), Vec2{}) << "(0, 0) keeps its place";
    EXPECT_NE(Rect(std::string(kPc) + "AttackBtReal")->anchoredPosition(), (Vec2{-400.0f, 300.0f}))
        << "the keyboard group keeps the scene's layout";
    EXPECT_FALSE(ControllerSettingUI::getItemTopView);
    // The panel's place for the right-hand view; the unflagged start below expects the other
    // place, for the top view.
    EXPECT_EQ(Rect("Canvas/NormalPanel/GetItemPanel")->anchoredPosition(), (Vec2{-22.5f, -425.0f}));
}

TEST_F(UnflaggedLayout, WithoutTheSavedFlagTheNowKeysAreIgnored) {
    EXPECT_NE(Rect(std::string(kMob) + "AttackBtReal")->anchoredPosition(), (Vec2{-400.0f, 300.0f}));
    // Nothing was stored under the view's key, so this is the default.
    EXPECT_TRUE(ControllerSettingUI::getItemTopView);
    EXPECT_EQ(Rect("Canvas/NormalPanel/GetItemPanel")->anchoredPosition(), (Vec2{-262.5f, -120.0f}));
}

TEST_F(PhoneLayout, SizesFollowTheLargeButtonSettingAndOpacityFadesButKeepsTouches) {
    // Reads x alone, as the expected sizes are one factor per button.
    const auto scale = [&](const char* button) { return Rect(std::string(kMob) + button)->localScale().x; };
    EXPECT_FLOAT_EQ(scale("Buttons/UseItemBt0"), 0.9f);
    EXPECT_FLOAT_EQ(scale("AttackBtReal"), 1.0f);
    EXPECT_FLOAT_EQ(scale("Buttons/WeaponSkillBt2"), 0.95f);
    EXPECT_FLOAT_EQ(scale("Buttons/DashBt"), 0.9f);
    Settings::SetLargeButton(true);
    // Applies the changed setting to the buttons that are already on screen. Each kind has its own
    // pair of sizes: 0.9 to 1.0 for the items, 1.0 to 1.15 for attack.
    Layout()->ResetButtonsSize();
    EXPECT_FLOAT_EQ(scale("Buttons/UseItemBt1"), 1.0f);
    EXPECT_FLOAT_EQ(scale("AttackBtReal"), 1.15f);
    EXPECT_FLOAT_EQ(scale("Buttons/QuickShopBt"), 1.1f);
    // The large-button setting is kept under the key for small buttons. This checks that the key
    // was written, not which value it holds.
    EXPECT_TRUE(rt::SecurePrefs::hasKey("SmallButtons"));

    // Cuts the trailing slash off the prefix, because here the group itself is wanted and not a
    // child.
    rt::GameObject* mob = scene.findIncludingInactive(std::string(kMob).substr(0, std::string(kMob).size() - 1));
    const rt::CanvasGroup* fade = mob->getComponent<rt::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->alpha(), 0.8f) << "80 % by default";
    // Opacity is a percentage: 35 becomes 0.35, and 150 is held at 1.0. The value 35 comes last on
    // purpose for the preview check below, which expects the alpha the loop ended on.
    for (const auto& [opacity, alpha] : {std::pair{150, 1.0f}, std::pair{0, 0.0f}, std::pair{35, 0.35f}}) {
        Layout()->ApplyControllerOpacity(opacity);
        EXPECT_FLOAT_EQ(fade->alpha(), alpha) << opacity;
        EXPECT_TRUE(fade->interactable() && fade->blocksRaycasts()) << "invisible buttons still take touches";
    }
    // The settings panel has its own copy of the touch group, and the same call must fade both.
    const rt::CanvasGroup* preview =
        scene.findIncludingInactive("Canvas2/ControllerSettingPanel/RightBottom/Mob")->getComponent<rt::CanvasGroup>();
    ASSERT_NE(preview, nullptr);
    EXPECT_FLOAT_EQ(preview->alpha(), 0.35f);
}

// Each value is read first and then compared with its opposite, so the test does not depend on the
// defaults.
TEST_F(PhoneLayout, EachToggleFlipsStoresAndShowsItsSprite) {
    ControllerSettingUI& ui = *Layout();
    rt::GameObject* panel = scene.findIncludingInactive(ControllerSettingUI::kPanelPath);
    const auto sprite = [&](const char* image) {
        return rt::findComponent<rt::Image>(*panel, image)->sprite().name;
    };
    // The image shows its state by sprite, so comparing names with the "on" art tells whether a
    // toggle looks switched on.
    const std::string on = rt::Art::sprite(ControllerSettingUI::kToggleOnArt).name;
    const bool small = ControllerSettingUI::smallButtons();
    ui.ChangeSetSmallButtons();
    EXPECT_EQ(ControllerSettingUI::smallButtons(), !small);
    EXPECT_EQ(rt::SecurePrefs::getBool("SmallButtons"), !small);
    EXPECT_EQ(sprite("SetSmallButtons") == on, !small);

    const bool unified = Settings::UnifiedActionButton();
    ui.ChangeAttackWithOptionFunction();
    EXPECT_EQ(Settings::UnifiedActionButton(), !unified);
    EXPECT_EQ(rt::SecurePrefs::getBool("AttackWithOptionFunction"), !unified);
    // The extra option buttons are shown when the action button is not unified. If unified was
    // false, the flip makes it true and the group must be off, which equals the old value.
    EXPECT_EQ(scene.findIncludingInactive("Canvas2/ControllerSettingPanel/RightBottom/Mob/RightPlusOptionBts")->activeSelf(),
              unified);

    const bool top = ControllerSettingUI::getItemTopView;
    ui.ChangeGetItemTopView();
    EXPECT_EQ(ControllerSettingUI::getItemTopView, !top);
    // The image is named after the right-hand view, so it runs opposite to the flag: when top was
    // true, the flip moves the panel to the right and the sprite turns on.
    EXPECT_EQ(sprite("GetItemRightView") == on, top) << "on while the panel is on the right";

    const bool swap = Settings::QuickPresetSwap();
    ui.ChangeQuickEquipmentPreset();
    EXPECT_EQ(rt::SecurePrefs::getBool("ChangeQuickEquipment"), !swap);
    // These three toggles share one pattern: a static reader, a member function that flips, and a
    // key. The image name is not the key, so both are listed.
    for (const auto& [image, read, flip, key] :
         {std::tuple{"ChangeExpValueTopView", &EnvironmentSet::expValueTopView, &ControllerSettingUI::ChangeExpValueTopView,
                     "ExpValueTopView"},
          std::tuple{"ChangeQuickRetryBottom", &EnvironmentSet::quickRetryBottom,
                     &ControllerSettingUI::ChangeQuickRetryBottom, "QuickRetryBottom"},
          std::tuple{"ChangeNowInvenSlotNumView", &EnvironmentSet::nowInvenSlotNumView,
                     &ControllerSettingUI::ChangeNowInvenSlotNumView, "NowInvenSlotNumView"}}) {
        const bool before = read();
        (ui.*flip)();
        EXPECT_EQ(read(), !before) << image;
        EXPECT_EQ(rt::SecurePrefs::getBool(key), !before) << key;
        EXPECT_EQ(sprite(image) == on, !before) << image;
    }
}

// The last argument adds an offset that depends on the entry: (-30, 3) turns (-445, 100) into
// (-475, 103), and (-30, 40) turns (-784, 105) into (-814, 145). A first argument of 9 is past the
// table and gives a zero vector instead of reading beyond it. OpacityAlpha clamps at both ends.
TEST(LayoutData, PresetsAndUnifiedOffsets) {
    EXPECT_EQ(ControllerSettingUI::PresetPosition(2, 0, false), (Vec2{-130.0f, 332.0f}));
    EXPECT_EQ(ControllerSettingUI::PresetPosition(8, 3, false), (Vec2{-127.0f, 495.0f}));
    EXPECT_EQ(ControllerSettingUI::PresetPosition(0, 1, true), (Vec2{-445.0f - 30.0f, 100.0f + 3.0f}));
    EXPECT_EQ(ControllerSettingUI::PresetPosition(7, 2, true), (Vec2{-784.0f - 30.0f, 105.0f + 40.0f}));
    EXPECT_EQ(ControllerSettingUI::PresetPosition(9, 0, false), Vec2{});
    EXPECT_FLOAT_EQ(ControllerSettingUI::OpacityAlpha(150), 1.0f);
    EXPECT_FLOAT_EQ(ControllerSettingUI::OpacityAlpha(-5), 0.0f);
}

TEST_F(PhoneLayout, TheStickWalksThePlayerWhileASecondFingerHoldsAttack) {
    rt::GameObject* stickObj = scene.findIncludingInactive(std::string("Canvas/") + FloatingJoyStick::kObjectPath);
    ASSERT_NE(stickObj, nullptr);
    ASSERT_TRUE(stickObj->activeInHierarchy()) << "a phone shows the stick";
    auto* stick = stickObj->getComponent<FloatingJoyStick>();
    rt::GameObject* player = scene.find("Player");
    auto* controller = player->getComponent<CharController>();
    auto* hud = rt::findComponent<CharControlUI>(scene, "GameManager");
    ASSERT_TRUE(stick && controller && hud);
    // Taken before any touch, so the walk is measured as a distance and not against a fixed place
    // in the scene.
    const Vec2 start = player->transform().position();
    // 640 x 360 shows the 1920 x 1080 canvas at a third: the stick rests at (110, 253) from the
    // top left. Drag up with one finger; hold attack with a second.
    play("3 touch 0 down 110 253\n"
         "5 touch 0 move 110 215\n"
         "8 touch 0 move 110 200\n"
         "10 touch 1 down @Canvas/NormalPanel/RightBottom/Mob/AttackBtReal\n");
    // Runs well past the last event at 10, leaving time to walk with both fingers down.
    runner.frames(30);
    EXPECT_GT(stick->Vertical(), 0.9f);
    EXPECT_TRUE(hud->attackOn) << "the second finger holds attack";
    EXPECT_GT(player->transform().position().y - start.y, 0.5f) << "the stick walks the player up";
    // The frame numbers carry on from the 30 frames already run, so six more frames reach past the
    // release at 34.
    play("32 touch 1 up\n34 touch 0 up\n");
    runner.frames(6);
    // Once released, the stick must return to exactly zero; a small remainder would keep the
    // player moving.
    EXPECT_EQ(stick->input, Vec2{});
    EXPECT_FALSE(hud->attackOn);
}

// Sets no options, so the fixture's default platform is used, which the first check below expects
// to be a desktop.
class DesktopLayout : public Fixture {};

TEST_F(DesktopLayout, OnADesktopTheKeyboardLayoutStaysAndTheStickIsOff) {
    EXPECT_TRUE(KeyboardChecker::isPC);
    rt::GameObject* stickObj = scene.findIncludingInactive(std::string("Canvas/") + FloatingJoyStick::kObjectPath);
    ASSERT_NE(stickObj, nullptr);
    // Checks the stick's own switch, so a hidden parent would not be enough to pass.
    EXPECT_FALSE(stickObj->activeSelf());
    ControllerSettingUI* ui = rt::findComponent<ControllerSettingUI>(scene, "GameManager");
    EXPECT_EQ(ui->userRightBottomTf.get(), scene.findIncludingInactive("Canvas/NormalPanel/RightBottom/Pc"));
    rt::RectTransform* pcAttack = rt::rectOf(*scene.findIncludingInactive(std::string(kPc) + "AttackBtReal"));
    const Vec2 before = pcAttack->localScale();
    // Runs the keyboard setup once more after the start; the scale has to be the same before and
    // after.
    ui->KeyboardSet();
    EXPECT_EQ(pcAttack->localScale(), before) << "the keyboard group is not rescaled";
    EXPECT_EQ(scene.findIncludingInactive("Canvas/NormalPanel/RightBottom/Pc")->getComponent<rt::CanvasGroup>(), nullptr);
    EXPECT_NE(scene.findIncludingInactive("Canvas/NormalPanel/RightBottom/Mob")->getComponent<rt::CanvasGroup>(), nullptr)
        << "the touch group still got its opacity at the start";
}

}  // namespace
}  // namespace game
