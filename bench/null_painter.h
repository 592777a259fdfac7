// A painter for benchmarks that takes every call, fills no pixel and counts the quads it is
// given: what drawing costs without the software painter's work per pixel.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/painter.h"

namespace bench_support {

// Keeps just the size it was made with, so code that lays out by a texture's width and height
// still gets real numbers, with no pixel storage behind them.
class NullTexture : public rt::Texture {
public:
    NullTexture(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }

private:
    int w_, h_;
};

class NullPainter : public rt::Painter {
public:
    explicit NullPainter(rt::Vec2i size = {1280, 720}) : size_(size) {}
    rt::Vec2i size() const override { return size_; }
    void clear(rt::Color) override {}
    void setClip(std::optional<rt::Rect>) override {}
    void setBlendMode(rt::BlendMode) override {}
    void fillRect(const rt::Rect&, rt::Color) override {}
    void drawRectOutline(const rt::Rect&, rt::Color, float) override {}
    // Marks the list as used, so the compiler can't drop the work of building it.
    void fillPolygon(const std::vector<rt::Vec2>& points, rt::Color) override { benchmark::DoNotOptimize(points.data()); }
    void fillCircle(rt::Vec2, float, rt::Color) override {}
    void drawLine(rt::Vec2, rt::Vec2, float, rt::Color) override {}
    void drawQuad(const rt::TexturedQuad& q) override {
        benchmark::DoNotOptimize(q.corners[0].x);
        ++quads;
    }
    void drawTriangles(const std::vector<Vertex>& v, const rt::Texture*) override { benchmark::DoNotOptimize(v.data()); }
    // The pixel pointer is never read; each call gives a new texture of the requested size.
    std::shared_ptr<rt::Texture> createTexture(int w, int h, const std::uint32_t*) override {
        return std::make_shared<NullTexture>(w, h);
    }
    void updateTexture(rt::Texture&, const std::uint32_t*) override {}
    // Empty whatever size() says, so the result can't be indexed by width and height.
    std::vector<std::uint32_t> readPixels() const override { return {}; }
    bool savePng(const std::string&) const override { return false; }

    // Running total since construction that clear() doesn't reset; triangles and polygons add
    // nothing. Averaged over iterations, 600 quads in 3 frames report as 200.
    long quads = 0;

private:
    rt::Vec2i size_;
};

}  // namespace bench_support
