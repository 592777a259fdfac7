// The wide-view setting seen on the screen: drawn alone over the cleared background, the player
// at wide view 1 (camera size 5) is larger than at wide view 3 (size 7) by 7 / 5.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/main_scene_fixture.h"
#include "platform/core/game_object.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "settings/settings.h"
#include "settings/settings_key.h"
#include "settings/settings_runtime_applier.h"

namespace game {
namespace {

// Passed to the fixture as its prepareData step, so the scene comes up with the camera already at
// size 5 and no apply is needed before the first measurement. The folder argument is not needed,
// because the store is reached through static calls.
void StoreWideViewOne(const std::filesystem::path&) { rt::SecurePrefs::setInt(SettingsKey::WideView, 1); }

// Pixel edges, both inclusive, hence the + 1: left 10 and right 19 make a width of 10.
struct Box {
    // Starts inside out, so the first pixel found sets all four edges. If none is found, width and
    // height stay negative and fail the minimum sizes in the test.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class WideViewOnScreen : public test_support::MainSceneFixture {
protected:
    WideViewOnScreen() : MainSceneFixture({.width = 640, .height = 360, .prepareData = StoreWideViewOne, .readsPixels = true}) {}

    // Everything but the player's own pictures is switched off: the world's other renderers
    // and the canvases.
    void KeepOnlyThePlayer() {
        const rt::GameObject* player = scene.find("Player");
        for (rt::Renderer2D* r : scene.findObjectsOfType<rt::Renderer2D>(false)) {
            bool underPlayer = false;
            // Starts at the renderer's own object and climbs to the root, so pictures on the
            // player itself and on any depth of child are kept.
            for (const rt::GameObject* o = &r->gameObject(); o; o = o->parent()) underPlayer |= o == player;
            // Only the drawing is switched off; the object stays active.
            if (!underPlayer) r->setEnabled(false);
        }
        for (const char* canvas : {"Canvas", "Canvas2", "CanvasWorld"})
            if (rt::GameObject* c = scene.find(canvas)) c->setActive(false);
    }

    // The bounding box of the pixels that differ from the cleared background (the corner).
    Box DrawnBox() {
        // Draws a frame first, so the pixels show the latest camera size and the hidden renderers.
        runner.frames(1);
        const std::vector<std::uint32_t> px = painter->readPixels();
        const int w = painter->size().x, h = painter->size().y;
        // Expects rather than asserts, because a fatal assertion needs a function that returns
        // void; the check below then leaves with the empty box.
        EXPECT_EQ(px.size(), static_cast<std::size_t>(w * h));
        Box box;
        if (px.size() != static_cast<std::size_t>(w * h)) return box;
        const std::uint32_t bg = px[0];
        // The largest difference over the three low bytes; the top byte is ignored. For example,
        // 0x102030 against 0x10204A gives 26, which is above the limit of 24 and counts as drawn.
        auto channelGap = [](std::uint32_t a, std::uint32_t b) {
            int gap = 0;
            for (int shift = 0; shift < 24; shift += 8)
                gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            return gap;
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (channelGap(px[static_cast<std::size_t>(y * w + x)], bg) > 24) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }
};

TEST_F(WideViewOnScreen, ThePlayerAtWideViewOneIsLargerThanAtThreeByTheRatioOfTheSizes) {
    ASSERT_FLOAT_EQ(rt::Camera2D::main(scene)->orthographicSize(), 5.0f);
    KeepOnlyThePlayer();
    const Box close = DrawnBox();
    Settings::SetWideView(3);
    // Applies this one operation, so nothing else that could alter the picture is pushed between
    // the two measurements.
    SettingsRuntimeApplier::CameraSize();
    ASSERT_FLOAT_EQ(rt::Camera2D::main(scene)->orthographicSize(), 7.0f);
    const Box wide = DrawnBox();
    // The minimum sizes also rule out an empty box and a division by zero below.
    ASSERT_GT(close.height(), 20) << "the player is drawn";
    ASSERT_GT(wide.height(), 10);
    const double heightRatio = static_cast<double>(close.height()) / wide.height();
    const double widthRatio = static_cast<double>(close.width()) / wide.width();
    // The drawn size is inversely proportional to the camera size, so 70 pixels at size 5 become
    // 50 at size 7. The tolerance absorbs edges that round to whole pixels: 71 / 50 is 1.42, still
    // within 0.08 of 1.4.
    EXPECT_NEAR(heightRatio, 7.0 / 5.0, 0.08) << close.height() << " / " << wide.height();
    EXPECT_NEAR(widthRatio, 7.0 / 5.0, 0.1) << close.width() << " / " << wide.width();
}

}  // namespace
}  // namespace game
