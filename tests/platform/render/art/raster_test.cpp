// The raster's polygon and outline take shortcuts (crossings worked out once per row of samples,
// the outline's disc as rows of running maxima); they must give exactly the pixels of the plain
// rules: a sample is inside a polygon when a ray to its right crosses an odd number of edges,
// and the outline takes the highest alpha within its radius of each pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/art/raster.h"

namespace {

using rt::Color;
using rt::Vec2;
using rt::art::Raster;

constexpr Color kInk{0.9f, 0.3f, 0.2f, 0.8f};
constexpr Color kEdge{0.05f, 0.05f, 0.1f, 1.0f};

// The even-odd rule tested sample by sample, through the raster's generic shape fill.
void plainPolygon(Raster& r, const std::vector<Vec2>& p, Color col) {
    float x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (Vec2 q : p) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    r.shape(x0, y0, x1, y1, col, [&](float x, float y) {
        bool in = false;
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                in = !in;
        return in;
    });
}

void expectSamePixels(const Raster& got, const Raster& want, const std::string& name) {
    ASSERT_EQ(got.width(), want.width());
    ASSERT_EQ(got.height(), want.height());
    int differing = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const Color a = got.at(x, y), b = want.at(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
        }
    EXPECT_EQ(differing, 0) << name;
}

struct PolygonCase {
    std::string name;
    std::vector<Vec2> points;
    float scale;
    Vec2 offset;
};

class RasterPolygon : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(RasterPolygon, FillsExactlyTheSamplesTheEvenOddRuleHolds) {
    const PolygonCase& c = GetParam();
    Raster fast(48, 40), plain(48, 40);
    for (Raster* r : {&fast, &plain}) {
        r->setTransform(c.scale, c.offset);
        r->circle({12, 12}, 9, Color{0.2f, 0.6f, 0.9f, 0.5f});  // something under it to blend over
    }
    fast.polygon(c.points, kInk);
    plainPolygon(plain, c.points, kInk);
    expectSamePixels(fast, plain, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RasterPolygon,
    ::testing::Values(
        PolygonCase{"Triangle", {{4, 4}, {40, 10}, {14, 36}}, 1.0f, {}},
        PolygonCase{"ConcaveStar",
                    {{24, 2}, {29, 15}, {44, 15}, {32, 24}, {37, 38}, {24, 29}, {11, 38}, {16, 24}, {4, 15}, {19, 15}},
                    1.0f, {}},
        PolygonCase{"HorizontalAndVerticalEdges", {{6, 6}, {30, 6}, {30, 20}, {18, 20}, {18, 32}, {6, 32}}, 1.0f, {}},
        PolygonCase{"SelfCrossingBowTie", {{4, 4}, {40, 34}, {40, 4}, {4, 34}}, 1.0f, {}},
        PolygonCase{"ScaledAndMoved", {{2, 3}, {21, 5}, {17, 19}, {5, 17}}, 1.7f, {3.5f, -2.25f}},
        // A mirrored scale reaches only pictures under two pixels across (the box is then upside down).
        PolygonCase{"MirroredScaleTinyTriangle", {{-10.0f, -10.0f}, {-9.4f, -10.0f}, {-9.7f, -9.3f}}, -1.0f, {}},
        PolygonCase{"PartlyOutsideTheRaster", {{-10, -6}, {60, 12}, {20, 70}}, 1.0f, {}}),
    [](const ::testing::TestParamInfo<PolygonCase>& info) { return info.param.name; });

// The outline as first written: for each pixel, the highest alpha among the pixels whose offset
// lies within the radius (rows from the top, stopping once one reaches full cover), blended under.
void plainOutline(const Raster& before, Color col, float radius, std::vector<Color>& out) {
    const int w = before.width(), h = before.height();
    const int r = static_cast<int>(std::ceil(radius));
    out.assign(static_cast<std::size_t>(w) * h, Color::clear());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float m = 0;
            for (int dy = -r; dy <= r && m < 1.0f; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    if (dx * dx + dy * dy > radius * radius + 0.5f) continue;
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                    m = std::max(m, before.at(xx, yy).a);
                }
            const Color s = before.at(x, y);
            const Color d = col.withAlpha(col.a * std::min(1.0f, m * 1.5f));
            const float a = s.a + d.a * (1 - s.a);
            out[static_cast<std::size_t>(y) * w + x] =
                a <= 1e-6f ? Color::clear()
                           : Color{(s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
                                   (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a};
        }
}

struct OutlineCase {
    std::string name;
    float radius;
};

class RasterOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(RasterOutline, GrowsEveryPixelByTheHighestAlphaWithinTheRadius) {
    const OutlineCase& c = GetParam();
    Raster r(40, 36);
    r.polygon({{8, 6}, {30, 10}, {20, 28}}, kInk);
    r.circle({30, 28}, 5, Color{1, 1, 1, 0.4f});
    r.rect(0, 0, 3, 35, Color{0.3f, 0.8f, 0.3f, 1});  // touches the left edge
    std::vector<Color> want;
    plainOutline(r, kEdge, c.radius, want);
    r.outline(kEdge, c.radius);
    int differing = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const Color a = r.at(x, y), b = want[static_cast<std::size_t>(y) * r.width() + x];
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
        }
    EXPECT_EQ(differing, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Radii, RasterOutline,
                         ::testing::Values(OutlineCase{"One", 1.0f}, OutlineCase{"Two", 2.0f},
                                           OutlineCase{"TwoAndAHalf", 2.5f}, OutlineCase{"Three", 3.0f},
                                           OutlineCase{"Zero", 0.0f}, OutlineCase{"Negative", -1.5f}),
                         [](const ::testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

}  // namespace
