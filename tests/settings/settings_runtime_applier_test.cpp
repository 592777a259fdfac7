// The settings applier in the whole game scene: ApplyAll's order and which targets it reaches
// when some are missing (through the applier's report of each operation), and the values each
// operation pushes into the running components.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "effects/damage_number_set.h"
#include "effects/item_radar.h"
#include "game/main_scene_fixture.h"
#include "hud/main_center_ui.h"
#include "platform/core/find_component.h"
#include "platform/core/scene.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/text/localization.h"
#include "settings/environment_set.h"
#include "settings/settings.h"
#include "settings/settings_key.h"
#include "settings/settings_runtime_applier.h"

namespace game {
namespace {

using Step = std::pair<std::string, bool>;

// Records what the settings applier reports while it runs against a live scene. The hook installed
// in SetUp appends one pair per report to steps, so a test reads the order and the reached flags
// after ApplyAll. The hook is static and captures this fixture, so TearDown has to clear it before
// the object goes away.
class ApplierInTheGame : public test_support::MainSceneFixture {
protected:
    void SetUp() override {
        // The scene is built first, so reports made while it starts do not land in steps.
        MainSceneFixture::SetUp();
        SettingsRuntimeApplier::Applied = [this](std::string_view op, bool reached) {
            steps.emplace_back(std::string(op), reached);
        };
    }
    void TearDown() override {
        SettingsRuntimeApplier::Applied = nullptr;
        // An apply changes the target frame rate outside the scene, for example to 30 in the
        // second test, so the default of 60 is put back for whatever runs next.
        rt::Application::setTargetFrameRate(60);
        MainSceneFixture::TearDown();
    }
    std::vector<Step> steps;
};

TEST_F(ApplierInTheGame, ApplyAllRunsInItsOrderAndSkipsTheMissingCameraMusicAndJoystick) {
    scene.destroyImmediate(scene.find("Main Camera"));
    scene.destroyImmediate(scene.find("BgmManager"));
    // Proves that no other camera has taken over as the main one.
    ASSERT_EQ(rt::Camera2D::main(scene), nullptr);
    SettingsRuntimeApplier::ApplyAll();
    // The whole vector is compared, so an extra, absent or reordered operation fails. CameraSize
    // reports true even with the camera gone, while BgmVolume reports false without its manager.
    const std::vector<Step> expected = {
        {"FrameRate", true},          {"PerformanceMode", true},     {"Brightness", true},
        {"CameraSize", true},         {"Resolution", true},          {"BgmVolume", false},
        {"AutoPickup", true},         {"JoystickArrow", true},       {"JoystickMode", false},
        {"LargeButton", true},        {"ControllerOpacity", true},   {"UnifiedActionButton", true},
        {"QuickPresetSwap", true},    {"Language", true},            {"ExpBarTop", true},
        {"DamageNumberStyle", true},  {"HpMpDisplayFormat", true},   {"InventorySpace", true},
        {"NotifyResetIfNeeded", true}};
    EXPECT_EQ(steps, expected);
    runner.frames(2);  // the frame's zoom check finds no camera either
}

TEST_F(ApplierInTheGame, EachOperationPushesTheStoredValueIntoItsComponent) {
    auto* hub = rt::findComponent<MainCenterUI>(scene, "GameManager");
    auto* radar = rt::findComponent<ItemRadar>(scene, "Player/ItemRadar");
    auto* cam = rt::Camera2D::main(scene);
    // Stops here if a component is absent, since the lines below dereference all three.
    ASSERT_TRUE(hub && radar && cam);
    // Taken before the setters run, so the later check of exactly one more covers the setters and
    // ApplyAll together.
    const int hubCalls = hub->quickEquipmentChangeTxCount;
    Settings::SetFrameRate(30);
    Settings::SetDamageNumberStyle(4);
    Settings::SetAutoPickup(false);
    Settings::SetJoystickDirectionArrow(true);
    Settings::SetWideView(3);
    Settings::SetLanguage("ja");
    SettingsRuntimeApplier::ApplyAll();
    EXPECT_EQ(rt::Display::main().targetFrameRate(), 30);
    EXPECT_EQ(DamageNumberSet::damageStyleMode, 4);
    EXPECT_FALSE(radar->autoGetDropItem);
    EXPECT_TRUE(scene.find("Player")->find("Arrow")->activeSelf());
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 7.0f);
    EXPECT_EQ(hub->quickEquipmentChangeTxCount, hubCalls + 1);
    // The next line dereferences the locale, so a null one has to end the test here.
    ASSERT_NE(rt::Localization::selectedLocale(), nullptr);
    EXPECT_EQ(rt::Localization::selectedLocale()->code, "ja");
    // One operation alone: the arrow hides again.
    Settings::SetJoystickDirectionArrow(false);
    SettingsRuntimeApplier::JoystickArrow();
    EXPECT_FALSE(scene.find("Player")->find("Arrow")->activeSelf());
}

}  // namespace
}  // namespace game
