// The on-screen layout editor in the whole game on a phone: editing runs (open mode, drags,
// presets, move-all, the size and opacity strip, confirm or cancel) against the stored keys, the
// HUD's positions and scales and the settings; the strip's rounding, widths and single build;
// the move-all hold in real time; the cancel key's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "../game/main_scene_fixture.h"
#include "input/controller_setting_ui.h"
#include "input/key_changer.h"
#include "platform/core/find_component.h"
#include "platform/data/player_prefs.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "settings/settings.h"
#include "support/case_name.h"

namespace game {
namespace {

using rt::Vec2;
using Fixture = test_support::MainSceneFixture;
using Mode = ControllerSettingUI::ControllerPanelOpenMode;

// The HUD and its preview hold the same buttons under two canvases. Adding a path from
// kLayoutButtons to either prefix gives a button or its twin.
constexpr const char* kHud = "Canvas/NormalPanel/RightBottom/Mob/";
constexpr const char* kPreview = "Canvas2/ControllerSettingPanel/RightBottom/Mob/";
// The index of the attack button in kLayoutButtons. The editor's own calls take the same number as
// the button's type.
constexpr int kAttack = 2;

class Phone : public Fixture {
protected:
    Phone() : Fixture(Options{.width = 1280, .height = 720, .platform = rt::PlatformKind::Mobile}) {}
    ControllerSettingUI& Ui() { return *rt::findComponent<ControllerSettingUI>(scene, "GameManager"); }
    // Returns null when no object has this path. Inactive objects are searched too, because the
    // HUD group hides while its preview is open and the panel hides the rest of the time.
    rt::RectTransform* Rect(const std::string& path) {
        rt::GameObject* g = scene.findIncludingInactive(path);
        return g ? rt::rectOf(*g) : nullptr;
    }
    Vec2 Hud(int type) { return Rect(std::string(kHud) + ControllerSettingUI::kLayoutButtons[type].path)->anchoredPosition(); }
    // Reads x alone, as the scale is compared with the single factor ButtonScale returns.
    float HudScale(int type) {
        return Rect(std::string(kHud) + ControllerSettingUI::kLayoutButtons[type].path)->localScale().x;
    }
    rt::RectTransform* Preview(int type) { return Rect(std::string(kPreview) + ControllerSettingUI::kLayoutButtons[type].path); }
    // The default branch serves Auto, which names no view and leaves the choice to the panel. On
    // this phone it ends in layout editing.
    void Open(Mode mode) {
        switch (mode) {
            case Mode::MobileLayout: Ui().OpenControllerLayoutPanel(); break;
            case Mode::KeyBindings: Ui().OpenKeyBindingsPanel(); break;
            default: Ui().OpenControllerSettingPanel(); break;
        }
    }
};

// One visit to the panel. The fields up to `confirm` are the actions, carried out in the order
// drag, preset, size, opacity and close, and the fields after it are what the visit must leave
// behind.
struct EditRun {
    const char* name;
    Mode mode;
    std::optional<Vec2> dragAttackTo;  // the preview's attack button dropped there
    int preset;                         // -1 none
    bool unified;
    bool toggleSize;
    int opacity;  // -1 unchanged
    bool confirm;
    // Expected afterwards.
    bool positionsStored;
    std::optional<Vec2> hudAttack;  // none: unchanged
    bool large;
    // Rows that keep no change to the opacity expect 80, the value in force before the visit.
    int storedOpacity;
};

class EditingRuns : public Phone, public ::testing::WithParamInterface<EditRun> {};

TEST_P(EditingRuns, StoreAndApplyOnlyWhatTheRunConfirms) {
    const EditRun& c = GetParam();
    // Set before the panel opens, since the place a preset gives the attack button depends on it.
    Settings::SetUnifiedActionButton(c.unified);
    const Vec2 hudBefore = Hud(kAttack);
    const float scaleBefore = HudScale(kAttack);
    // Every run must start from the normal size. The toggle flips the current size, so a large
    // start would turn the expected results round.
    EXPECT_FLOAT_EQ(scaleBefore, ControllerSettingUI::ButtonScale(kAttack, false));
    // The fallback -7 stands for a missing key. Comparing the two reads also catches a key that
    // the visit created, since the second read would then no longer give -7.
    const int keysBefore = rt::PlayerPrefs::getInt("KeysCustomized", -7);
    Open(c.mode);
    ASSERT_TRUE(Ui().controllerSettingPanelOn);
    // Auto counts as a layout view here because the fixture is a phone.
    const bool layoutView = c.mode != Mode::KeyBindings;
    EXPECT_EQ(Ui().isKeySettingView, !layoutView);
    EXPECT_EQ(scene.findIncludingInactive("Canvas2/ControllerSettingPanel/LayoutOptions")->activeSelf(), layoutView);
    if (layoutView) {
        EXPECT_FALSE(scene.findIncludingInactive("Canvas/NormalPanel/RightBottom/Mob")->activeSelf())
            << "the HUD group hides behind its preview";
        EXPECT_EQ(Preview(kAttack)->anchoredPosition(), hudBefore) << "the preview starts at the HUD's places";
    }
    if (c.dragAttackTo) {
        // Stands in for a finger: the preview is moved by hand, then the editor is told to take
        // over its new place. A real touch goes through the same editor in
        // ATouchDragMovesThePreviewButtonAndConfirmMovesTheHud.
        Preview(kAttack)->setAnchoredPosition(*c.dragAttackTo);
        Ui().ChangeButtonPositionWithDrag(kAttack);
    }
    if (c.preset >= 0) Ui().SetButtonPositionsPreset(c.preset);
    if (c.toggleSize) Ui().ChangeLayoutButtonSize();
    if (c.opacity >= 0) Ui().OnControllerOpacitySliderChanged(static_cast<float>(c.opacity));
    // The two ways out differ in what they keep. The first stores and applies the edits, while
    // closing the panel directly throws them away and puts size and opacity back.
    if (c.confirm)
        Ui().OkAndChangeNowButtonsPosition();
    else
        Ui().SetControllerSettingPanel(false);

    EXPECT_FALSE(Ui().controllerSettingPanelOn);
    EXPECT_EQ(Ui().controllerPanelOpenMode, Mode::Auto) << "the mode lasts one visit";
    EXPECT_TRUE(scene.findIncludingInactive("Canvas/NormalPanel/RightBottom/Mob")->activeSelf());
    // The flag and the button's own key are checked apart, because a store with one and not the
    // other would be half written. Confirming writes the places even when no button was moved, as
    // the size and opacity row shows.
    EXPECT_EQ(rt::SecurePrefs::getBool(ControllerSettingUI::kSettingPositionsKey, false), c.positionsStored);
    EXPECT_EQ(rt::SecurePrefs::hasKey("NowAttackBtReal"), c.positionsStored);
    // Without an expected place the button must be exactly where it was before the panel opened.
    EXPECT_EQ(Hud(kAttack), c.hudAttack.value_or(hudBefore));
    EXPECT_EQ(Settings::LargeButton(), c.large);
    EXPECT_EQ(Settings::ControllerOpacity(), c.storedOpacity);
    EXPECT_FLOAT_EQ(HudScale(kAttack), ControllerSettingUI::ButtonScale(kAttack, c.large));
    (void)scaleBefore;
    EXPECT_EQ(rt::PlayerPrefs::getInt("KeysCustomized", -7), keysBefore) << "no bindings are saved";
}

// Left of and above the lower right corner from which places are measured, and well on the screen,
// so the editor keeps it as dropped and the rows can expect it unchanged.
const Vec2 kDropped{-600.0f, 420.0f};

// The first two rows cancel and expect the old state, and the next two repeat the same edits with
// confirm. In the preset row the attack button goes from (-174, 149) to (-204, 189) through the
// unified action's shift. Confirming in the key view must leave the position store empty.
INSTANTIATE_TEST_SUITE_P(
    Runs, EditingRuns,
    ::testing::Values(
        EditRun{"DragThenCancelKeepsTheHudAndTheStore", Mode::MobileLayout, kDropped, -1, false, false, -1, false,
                false, std::nullopt, false, 80},
        EditRun{"SizeAndOpacityThenCancelPutBothBack", Mode::MobileLayout, std::nullopt, -1, false, true, 35, false,
                false, std::nullopt, false, 80},
        EditRun{"DragThenConfirmStoresTheNinePlaces", Mode::MobileLayout, kDropped, -1, false, false, -1, true, true,
                kDropped, false, 80},
        EditRun{"SizeAndOpacityThenConfirmKeepBoth", Mode::MobileLayout, std::nullopt, -1, false, true, 35, true, true,
                std::nullopt, true, 35},
        EditRun{"Preset2WithTheUnifiedActionShifts30Left40Up", Mode::MobileLayout, std::nullopt, 2, true, false, -1,
                true, true, Vec2{-174.0f - 30.0f, 149.0f + 40.0f}, false, 80},
        EditRun{"AutoOnAPhoneEditsTheLayout", Mode::Auto, kDropped, -1, false, false, -1, true, true, kDropped, false,
                80},
        EditRun{"KeyBindingsConfirmStoresNoPositions", Mode::KeyBindings, std::nullopt, -1, false, false, -1, true,
                false, std::nullopt, false, 80}),
    test_support::CaseName{});

TEST_F(Phone, PresetOneBringsThePickUpPanelToTheTopOnConfirm) {
    // The flag is static and outlives a test, so both it and its stored copy are set to false. The
    // true found at the end then comes from preset 1.
    ControllerSettingUI::getItemTopView = false;
    rt::SecurePrefs::setBool(ControllerSettingUI::kGetItemTopViewKey, false);
    Ui().OpenControllerLayoutPanel();
    EXPECT_FALSE(ControllerSettingUI::getItemTopView) << "re-read from the store at opening";
    Ui().SetButtonPositionsPreset(1);
    Ui().OkAndChangeNowButtonsPosition();
    EXPECT_TRUE(rt::SecurePrefs::getBool(ControllerSettingUI::kGetItemTopViewKey, false));
    EXPECT_EQ(Rect("Canvas/NormalPanel/GetItemPanel")->anchoredPosition(), (Vec2{-262.5f, -120.0f}));
    // All the buttons are compared with the preset table, with the unified action off, so no shift
    // is expected.
    for (int i = 0; i < ControllerSettingUI::kLayoutButtonCount; ++i)
        EXPECT_EQ(Hud(i), ControllerSettingUI::PresetPosition(i, 1, false)) << i;
}

TEST_F(Phone, HoldingMoveAllRightStepsEveryButtonInRealTimeEvenWhilePaused) {
    Ui().OpenControllerLayoutPanel();
    std::array<Vec2, ControllerSettingUI::kLayoutButtonCount> start{};
    for (int i = 0; i < ControllerSettingUI::kLayoutButtonCount; ++i) start[i] = Ui().nowButtonPositions[i];
    // With the time scale at 0 no scaled time passes, so a hold that waited on game time would
    // stop after its first step.
    rt::Time::setTimeScale(0.0f);
    // Returns how many whole units the buttons have moved, and on each call checks that they all
    // moved by the same x and kept their y. The last button serves as the measure. Rounding takes
    // off float error before the count is compared.
    const auto moved = [&] {
        const float dx = Ui().nowButtonPositions[8].x - start[8].x;  // the dash button too
        for (int i = 0; i < ControllerSettingUI::kLayoutButtonCount; ++i) {
            EXPECT_FLOAT_EQ(Ui().nowButtonPositions[i].x - start[i].x, dx) << i;
            EXPECT_FLOAT_EQ(Ui().nowButtonPositions[i].y, start[i].y) << i;
        }
        return static_cast<int>(std::lround(dx));
    };
    Ui().ChangeAllButtonPositionDirec(1);
    EXPECT_EQ(moved(), 1) << "one unit at once";
    // Up to 0.15 s just the immediate step counts. The next is due at 0.2 s, so the count must
    // still be 1 here and 2 after ten more frames.
    runner.frames(15, 0.01f);  // 0.15 s
    EXPECT_EQ(moved(), 1);
    runner.frames(10, 0.01f);  // 0.25 s: the step at 0.2 s
    EXPECT_EQ(moved(), 2);
    // Then one every 0.05 s, each wait ending on the first frame after it: over 0.6 s ten to
    // twelve steps.
    runner.frames(60, 0.01f);
    // A wait of 0.05 s takes five or six frames of 0.01 s, depending on rounding. Sixty frames
    // therefore hold between 60/6 = 10 and 60/5 = 12 steps.
    EXPECT_GE(moved(), 2 + 10);
    EXPECT_LE(moved(), 2 + 12);
    EXPECT_EQ(Preview(8)->anchoredPosition().x, Ui().nowButtonPositions[8].x) << "the preview follows";
    Ui().StopAllButtonPositionDirec();
    // The count is taken after the release, so the twenty frames that follow must add nothing to
    // it.
    const int atRelease = moved();
    runner.frames(20, 0.01f);
    EXPECT_EQ(moved(), atRelease) << "the release stops it";
}

TEST_F(Phone, ClosingDuringAMoveAllHoldStopsIt) {
    Ui().OpenControllerLayoutPanel();
    // Direction 2 is held for 0.3 s and no release is sent. Closing the panel has to end the hold
    // itself, or the places would go on changing behind a closed panel.
    Ui().ChangeAllButtonPositionDirec(2);
    runner.frames(30, 0.01f);
    Ui().SetControllerSettingPanel(false);
    const Vec2 atClose = Ui().nowButtonPositions[0];
    runner.frames(30, 0.01f);
    EXPECT_EQ(Ui().nowButtonPositions[0], atClose);
    EXPECT_FALSE(Ui().changeAllButton);
}

TEST_F(Phone, AButtonDroppedOffTheScreenComesBackWithItsCentreOnIt) {
    Ui().OpenControllerLayoutPanel();
    // Places are measured from the lower right corner, with x negative to the left and y positive
    // upwards. (400, -300) is outside on both axes, so each is pulled back to 0. The limit applies
    // to the centre, so part of the button may still hang over the edge.
    Preview(kAttack)->setAnchoredPosition({400.0f, -300.0f});  // right of and below the canvas
    Ui().ChangeButtonPositionWithDrag(kAttack);
    EXPECT_EQ(Ui().nowButtonPositions[kAttack], (Vec2{0.0f, 0.0f})) << "its centre on the lower right corner";
    Preview(kAttack)->setAnchoredPosition({-300.0f, 200.0f});
    Ui().ChangeButtonPositionWithDrag(kAttack);
    EXPECT_EQ(Ui().nowButtonPositions[kAttack], (Vec2{-300.0f, 200.0f})) << "a place on the screen stays";
}

TEST_F(Phone, ATouchDragMovesThePreviewButtonAndConfirmMovesTheHud) {
    Ui().OpenControllerLayoutPanel();
    runner.frames(2);
    const Vec2 before = Preview(kAttack)->anchoredPosition();
    // Finger 0 goes down on the preview button, moves to x 900 and then 800 at the same height,
    // and lifts.
    play("1 touch 0 down @Canvas2/ControllerSettingPanel/RightBottom/Mob/AttackBtReal\n"
         "3 touch 0 move 900 300\n5 touch 0 move 800 300\n7 touch 0 up\n");
    runner.frames(10);
    const Vec2 after = Ui().nowButtonPositions[kAttack];
    // Just the direction of the drag is checked here. The place it ended at is then followed
    // unchanged through the preview, the HUD and the store.
    EXPECT_LT(after.x, before.x) << "dragged left";
    EXPECT_EQ(Preview(kAttack)->anchoredPosition(), after);
    Ui().OkAndChangeNowButtonsPosition();
    EXPECT_EQ(Hud(kAttack), after);
    EXPECT_EQ(rt::SecurePrefs::getVector2("NowAttackBtReal", {}), after);
}

TEST_F(Phone, TheCancelKeyCloseRecordsItsFrame) {
    Ui().OpenControllerLayoutPanel();
    Ui().RequestCloseFromInput();
    EXPECT_FALSE(Ui().controllerSettingPanelOn);
    // No frame runs between the request and this check, so the recorded number must equal the
    // current one.
    EXPECT_EQ(Ui().LastInputCloseFrame, rt::Time::frameCount());
}

// ---------------------------------------------------------------- the strip

TEST_F(Phone, SliderValuesRoundHalvesToEven) {
    Ui().OpenControllerLayoutPanel();
    // 37.5 and 36.5 both go to their even neighbour, 38 and 36, where rounding halves up would
    // turn 36.5 into 37. The other two pairs check ordinary rounding near the ends of the range.
    for (const auto& [value, stored] : {std::pair{37.5f, 38}, std::pair{36.5f, 36}, std::pair{0.4f, 0},
                                        std::pair{99.6f, 100}}) {
        Ui().OnControllerOpacitySliderChanged(value);
        // The setting changes as the slider moves, before any confirm. This is why cancelling has
        // to restore the old opacity.
        EXPECT_EQ(Settings::ControllerOpacity(), stored) << value;
        EXPECT_EQ(rt::findComponent<rt::Text>(scene, "Canvas2/ControllerSettingPanel/LayoutOptions/OpacityValue")->text(),
                  std::to_string(stored) + "%");
    }
}

TEST_F(Phone, WithoutASettingsSliderThePlainOneWorksFrom0To100) {
    // The slider is fetched before the panel has been opened once, so it must already exist by
    // then.
    rt::Slider* slider = Ui().controllerOpacitySlider.get();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->gameObject().name(), "OpacitySlider");
    EXPECT_NE(slider->gameObject().find("Handle Slide Area/Handle"), nullptr) << "the plain slider";
    EXPECT_FLOAT_EQ(slider->minValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 100.0f);
    EXPECT_TRUE(slider->wholeNumbers());
    Ui().OpenControllerLayoutPanel();
    // Moves the slider itself instead of calling the handler, which proves that the two are
    // connected.
    slider->setValue(64.0f);
    EXPECT_EQ(Settings::ControllerOpacity(), 64);
}

TEST(LayoutStrip, LabelWidthsGiveBoxAndStripWidths) {
    struct Case {
        const char* name;
        float preferred;
        float box;
    };
    // A box is ten units wider than its text, within 110 to 270. So 150 gives 160, 60 + 10 = 70 is
    // raised to 110, and 262 + 10 = 272 is cut to 270.
    for (const Case& c : {Case{"Short", 60.0f, 110.0f}, Case{"Middle", 150.0f, 160.0f}, Case{"Wide", 262.0f, 270.0f},
                          Case{"TooWide", 900.0f, 270.0f}})
        EXPECT_FLOAT_EQ(ControllerSettingUI::LayoutLabelWidth(c.preferred), c.box) << c.name;
    EXPECT_FLOAT_EQ(ControllerSettingUI::LayoutStripWidth(110.0f, 110.0f), 540.0f) << "never narrower";
    EXPECT_FLOAT_EQ(ControllerSettingUI::LayoutStripWidth(270.0f, 270.0f), 660.0f) << "at most";
    // A mixed pair lands between the two bounds, so this call shows the width following the
    // labels.
    EXPECT_FLOAT_EQ(ControllerSettingUI::LayoutStripWidth(110.0f, 200.0f), 590.0f);
}

TEST_F(Phone, ALongLabelGetsTheWidestBoxShrinksAndWidensTheStrip) {
    Ui().OpenControllerLayoutPanel();
    rt::GameObject* strip = scene.findIncludingInactive("Canvas2/ControllerSettingPanel/LayoutOptions");
    rt::Text* label = rt::findComponent<rt::Text>(*strip, "SizeLabel");
    label->setText("A very long button size label that cannot fit anywhere");
    // Setting the text does not arrange the strip by itself here, so the widths are worked out
    // again by hand before they are read.
    Ui().ArrangeLayoutOptions();
    EXPECT_FLOAT_EQ(rt::rectOf(label->gameObject())->sizeDelta().x, 270.0f);
    EXPECT_GE(rt::rectOf(*strip)->sizeDelta().x, 270.0f + 34.0f + 178.0f);
    EXPECT_LE(rt::rectOf(*strip)->sizeDelta().x, 660.0f);
    EXPECT_FLOAT_EQ(rt::rectOf(*strip->find("ButtonSizeToggle"))->sizeDelta().x, 150.0f) << "the control keeps its size";
    // The font size is read after a frame because it is the size the text was drawn at. It must
    // have shrunk below 34 but not under 18.
    runner.frames(1);
    EXPECT_LT(label->renderedFontSize(), 34.0f);
    EXPECT_GE(label->renderedFontSize(), 18.0f);
}

TEST_F(Phone, OpeningTwiceBuildsTheStripOnce) {
    for (int i = 0; i < 2; ++i) {
        Ui().OpenControllerLayoutPanel();
        runner.frames(1);
        Ui().SetControllerSettingPanel(false);
        runner.frames(1);
    }
    // The strip survives closing and is used again. The count catches a second build, and the
    // number of children catches parts added twice to the same strip.
    EXPECT_EQ(Ui().layoutOptionsBuildCount, 1);
    EXPECT_EQ(scene.findIncludingInactive("Canvas2/ControllerSettingPanel/LayoutOptions")->childCount(), 5u);
}

}  // namespace
}  // namespace game
