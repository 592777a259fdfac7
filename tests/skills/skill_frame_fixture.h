// The main scene at 1280 x 720 after a short warm-up, for tests that look at what a skill draws:
// the colours on screen at world points, and how far apart two colours are.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/main_scene_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"

namespace test_support {

class SkillFrameFixture : public MainSceneFixture {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    SkillFrameFixture() : MainSceneFixture({.width = kWidth, .height = kHeight, .warmUpFrames = 70, .readsPixels = true}) {}

    // The colours drawn at the world points (each point must be on screen).
    std::vector<rt::Color> ColoursAt(const std::vector<rt::Vec2>& points) {
        const std::vector<std::uint32_t> px = painter->readPixels();
        rt::Camera2D* cam = rt::Camera2D::main(scene);
        std::vector<rt::Color> out;
        for (rt::Vec2 p : points) {
            const rt::Vec2 s = cam->worldToScreenPoint(p);
            const int ix = static_cast<int>(s.x);
            const int iy = kHeight - 1 - static_cast<int>(s.y);
            EXPECT_TRUE(ix >= 0 && ix < kWidth && iy >= 0 && iy < kHeight) << "on screen";
            out.push_back(rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]));
        }
        return out;
    }
};

// The sum of the channel differences of two colours (alpha left out).
inline float ColourDifference(const rt::Color& a, const rt::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace test_support
