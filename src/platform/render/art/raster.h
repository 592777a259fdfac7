// The raster of the placeholder art: an RGBA picture drawn with anti-aliased shapes (4x4
// samples per pixel). Coordinates are design units mapped to pixels by a scale and an offset;
// y points down (rows top to bottom).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace rt::art {

class Raster {
public:
    Raster(int w, int h, float scale = 1.0f) : w_(w), h_(h), k_(scale), px_(static_cast<std::size_t>(w) * h, Color::clear()) {}

    int width() const { return w_; }
    int height() const { return h_; }
    void setTransform(float scale, Vec2 offset) {
        k_ = scale;
        o_ = offset;
    }
    float scale() const { return k_; }

    template <class F>
    void shape(float x0, float y0, float x1, float y1, Color c, F&& inside) {
        if (c.a <= 0) return;
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0 * k_ + o_.x)) - 1);
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0 * k_ + o_.y)) - 1);
        const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1 * k_ + o_.x)) + 1);
        const int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1 * k_ + o_.y)) + 1);
        for (int y = iy0; y <= iy1; ++y) {
            for (int x = ix0; x <= ix1; ++x) {
                int n = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        const float dx = (x + (sx + 0.5f) * 0.25f - o_.x) / k_;
                        const float dy = (y + (sy + 0.5f) * 0.25f - o_.y) / k_;
                        if (inside(dx, dy)) ++n;
                    }
                if (n) blend(x, y, c, n / 16.0f);
            }
        }
    }

    void circle(Vec2 c, float r, Color col);
    void ellipse(Vec2 c, float rx, float ry, Color col);
    void ring(Vec2 c, float r0, float r1, Color col);
    void rect(float x0, float y0, float x1, float y1, Color col);
    static bool inRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r);
    void roundRect(float x0, float y0, float x1, float y1, float r, Color col);
    void roundFrame(float x0, float y0, float x1, float y1, float r, float t, Color col);
    void polygon(const std::vector<Vec2>& p, Color col);
    void capsule(Vec2 a, Vec2 b, float width, Color col);
    // A thick arc of a circle from angle a0 to a1 (degrees, 0 = +x, clockwise on screen).
    void arc(Vec2 c, float r, float a0, float a1, float width, Color col);
    // Soft round light: full at the centre, fading to nothing at r.
    void glow(Vec2 c, float r, Color col);
    // Text centred on a point; cell is the size of one font pixel in design units. The glyphs are
    // one shape, so neighbouring font pixels join without seams.
    void text(std::string_view s, Vec2 centre, float cell, Color col);
    // The same with font pixels cellX wide and cellY high (wider or narrower letters).
    void text(std::string_view s, Vec2 centre, float cellX, float cellY, Color col);
    // The first row (from the top) with a solid pixel in the middle third; the height when none.
    int topRow() const;
    // Adds an outline of the given pixel radius around everything drawn so far, under it.
    void outline(Color col, float radius);
    void composite(const Raster& top);
    // RGBA8, rows top to bottom. Fully transparent pixels take the colour of their neighbours so
    // that smooth scaling does not darken the edges.
    std::vector<std::uint32_t> pack() const;

private:
    static Color over(Color s, Color d) {
        const float a = s.a + d.a * (1 - s.a);
        if (a <= 1e-6f) return Color::clear();
        return {(s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
                (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a};
    }
    void blend(int x, int y, Color c, float coverage) {
        Color& d = px_[static_cast<std::size_t>(y) * w_ + x];
        d = over(c.withAlpha(c.a * coverage), d);
    }

    int w_, h_;
    float k_;
    Vec2 o_{};
    std::vector<Color> px_;
};

}  // namespace rt::art
