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
    // While one is alive on a thread, the rasters made there draw nothing and hold no pixels: a
    // painter run under it gives its picture's size, scale, pivot and border at once (they never
    // depend on what is drawn), and its pixels are painted later by running it again.
    class MeasureOnly {
    public:
        MeasureOnly() { ++measuring(); }
        ~MeasureOnly() { --measuring(); }
        MeasureOnly(const MeasureOnly&) = delete;
        MeasureOnly& operator=(const MeasureOnly&) = delete;
    };

    Raster(int w, int h, float scale = 1.0f)
        : w_(w), h_(h), k_(scale), dry_(measuring() > 0),
          px_(dry_ ? 0 : static_cast<std::size_t>(w) * h, Color::clear()) {}

    int width() const { return w_; }
    int height() const { return h_; }
    // The pixel at column x, row y (rows top to bottom), as drawn so far.
    Color at(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    void setTransform(float scale, Vec2 offset) {
        k_ = scale;
        o_ = offset;
    }
    float scale() const { return k_; }

    // Fills what `inside(x, y)` holds in the box x0..x1, y0..y1 (design units), each pixel by the
    // share of its 4 x 4 samples inside. The samples' design coordinates are worked out once per
    // column and row of the box, not once per sample.
    template <class F>
    void shape(float x0, float y0, float x1, float y1, Color c, F&& inside) {
        if (c.a <= 0 || dry_) return;
        const Span s = span(x0, y0, x1, y1);
        if (s.empty()) return;
        sampleCoordinates(s);
        for (int y = s.y0; y <= s.y1; ++y) {
            const float* ys = &sampleYs_[static_cast<std::size_t>(y - s.y0) * 4];
            for (int x = s.x0; x <= s.x1; ++x) {
                const float* xs = &sampleXs_[static_cast<std::size_t>(x - s.x0) * 4];
                int n = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(xs[sx], ys[sy])) ++n;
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

    // The highest alpha within `radius` pixels of each pixel (r = its ceiling, at least 0).
    std::vector<float> grownAlpha(float radius, int r) const;
    // The pixels a shape's box touches (one pixel of margin), clipped to the raster.
    struct Span {
        int x0, y0, x1, y1;
        bool empty() const { return x1 < x0 || y1 < y0; }
    };
    Span span(float x0, float y0, float x1, float y1) const {
        return {std::max(0, static_cast<int>(std::floor(x0 * k_ + o_.x)) - 1),
                std::max(0, static_cast<int>(std::floor(y0 * k_ + o_.y)) - 1),
                std::min(w_ - 1, static_cast<int>(std::ceil(x1 * k_ + o_.x)) + 1),
                std::min(h_ - 1, static_cast<int>(std::ceil(y1 * k_ + o_.y)) + 1)};
    }
    // The design coordinates of the span's samples: 4 per column in sampleXs_, 4 per row in
    // sampleYs_ (the sample at (sx + 0.5) / 4 of the pixel).
    void sampleCoordinates(const Span& s) {
        sampleXs_.resize(static_cast<std::size_t>(s.x1 - s.x0 + 1) * 4);
        sampleYs_.resize(static_cast<std::size_t>(s.y1 - s.y0 + 1) * 4);
        for (int x = s.x0; x <= s.x1; ++x)
            for (int sx = 0; sx < 4; ++sx)
                sampleXs_[static_cast<std::size_t>(x - s.x0) * 4 + sx] = (x + (sx + 0.5f) * 0.25f - o_.x) / k_;
        for (int y = s.y0; y <= s.y1; ++y)
            for (int sy = 0; sy < 4; ++sy)
                sampleYs_[static_cast<std::size_t>(y - s.y0) * 4 + sy] = (y + (sy + 0.5f) * 0.25f - o_.y) / k_;
    }

    static int& measuring() {
        thread_local int depth = 0;
        return depth;
    }

    int w_, h_;
    float k_;
    bool dry_;
    Vec2 o_{};
    std::vector<Color> px_;
    std::vector<float> sampleXs_, sampleYs_;
};

}  // namespace rt::art
