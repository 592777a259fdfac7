// The brightness setting seen on the screen: the same room of the first floor, drawn without the
// canvases, is darker at brightness 1 than at brightness 5, and the global light carries the
// tower's style.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/main_scene_fixture.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/render/light2d.h"
#include "settings/display/global_light_setting.h"
#include "settings/settings.h"
#include "settings/settings_runtime_applier.h"

namespace game {
namespace {

class BrightnessOnScreen : public test_support::MainSceneFixture {
protected:
    BrightnessOnScreen() : MainSceneFixture({.width = 320, .height = 180, .readsPixels = true}) {}

    // The mean luminance (0 to 255) of a frame drawn without the canvases.
    double MeanLuminance() {
        for (const char* canvas : {"Canvas", "Canvas2", "CanvasWorld"})
            if (rt::GameObject* c = scene.find(canvas)) c->setActive(false);
        runner.frames(1);
        const std::vector<std::uint32_t> px = painter->readPixels();
        double sum = 0.0;
        for (std::uint32_t p : px) {
            const double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            sum += 0.2126 * r + 0.7152 * g + 0.0722 * b;
        }
        return px.empty() ? 0.0 : sum / static_cast<double>(px.size());
    }
    rt::Light2D* GlobalLight() { return rt::findComponent<rt::Light2D>(scene, GlobalLightSetting::kHostName, true); }
};

TEST_F(BrightnessOnScreen, BrightnessFiveLightsTheFloorMoreThanBrightnessOne) {
    rt::Light2D* light = GlobalLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, rt::Light2D::Type::Global);
    EXPECT_NEAR(light->intensity, 0.38f, 1e-5f) << "tower 0 at the default brightness 3";
    EXPECT_EQ(light->color, rt::Color::white());

    Settings::SetBrightness(1);
    SettingsRuntimeApplier::Brightness();
    EXPECT_NEAR(light->intensity, 0.26f, 1e-5f);
    const double dim = MeanLuminance();
    Settings::SetBrightness(5);
    SettingsRuntimeApplier::Brightness();
    EXPECT_NEAR(light->intensity, 0.5f, 1e-5f);
    const double bright = MeanLuminance();
    EXPECT_GT(bright, dim * 1.3) << dim << " -> " << bright;
}

}  // namespace
}  // namespace game
