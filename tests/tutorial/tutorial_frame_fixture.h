// The drawn-frame tests of the tutorial's screens: the headless main scene at a given size, a
// pixel read counted from the bottom left, a colour check, a key press of two frames and the
// frame saved as a PNG when TUTORIAL_FRAME_PNG_DIR is set.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/main_scene_fixture.h"
#include "platform/render/painter.h"

namespace game::test {

class TutorialFrameFixture : public test_support::MainSceneFixture {
protected:
    explicit TutorialFrameFixture(Options options)
        : MainSceneFixture(options), width_(options.width), height_(options.height) {}

    rt::Color At(const std::vector<std::uint32_t>& px, float x, float yFromBottom) const {
        const int ix = static_cast<int>(x);
        const int iy = height_ - 1 - static_cast<int>(yFromBottom);
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(ix)]);
    }
    static void ExpectNear(rt::Color got, rt::Color want, const std::string& what) {
        EXPECT_NEAR(got.r, want.r, 0.03f) << what;
        EXPECT_NEAR(got.g, want.g, 0.03f) << what;
        EXPECT_NEAR(got.b, want.b, 0.03f) << what;
    }
    // Down in one frame, up in the next.
    void Press(rt::Key key) {
        systems.input->queueEvent(rt::InputEvent::keyDown(key));
        runner.frames(1);
        systems.input->queueEvent(rt::InputEvent::keyUp(key));
        runner.frames(1);
    }
    void Save(const char* name) {
        if (const char* dir = std::getenv("TUTORIAL_FRAME_PNG_DIR"))
            painter->savePng(std::string(dir) + "/" + name + "_" + std::to_string(width_) + ".png");
    }

    const int width_;
    const int height_;
};

}  // namespace game::test
