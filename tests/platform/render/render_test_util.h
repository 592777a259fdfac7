// Helpers shared by the drawing tests: reading pixels back and comparing colours loosely.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/painter.h"
#include "platform/render/runtime_texture.h"
#include "platform/render/sprite.h"

namespace rtest {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;
    rt::Color at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return rt::Color::clear();
        return rt::unpackRgba(data[static_cast<std::size_t>(y) * width + x]);
    }
};

inline Pixels grab(const rt::Painter& p) {
    return {p.size().x, p.size().y, p.readPixels()};
}

inline ::testing::AssertionResult near(rt::Color a, rt::Color b, float tolerance = 0.08f) {
    const float d = std::fmax(std::fmax(std::fabs(a.r - b.r), std::fabs(a.g - b.g)),
                              std::fmax(std::fabs(a.b - b.b), std::fabs(a.a - b.a)));
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << a.r << ", " << a.g << ", " << a.b << ", " << a.a
                                         << ") is not near (" << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

// A one-colour square sprite: side pixels, ppu pixels per world unit (1 unit by default).
inline rt::Sprite solidSprite(rt::Color c, int side = 10, float ppu = 10.0f) {
    auto t = rt::RuntimeTexture::create(side, side, "Solid");
    t->fill(c);
    return rt::Sprite::create(t, {}, {0.5f, 0.5f}, ppu);
}

}  // namespace rtest
