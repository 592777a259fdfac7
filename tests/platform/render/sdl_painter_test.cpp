/*
 * Draws small scenes with an SdlPainter and checks the pixels read back from it. Most tests share
 * a fixture that gives them a fresh black 160 x 120 headless painter; they draw, grab the frame
 * and compare a few sample points within the tolerance of near. The opaque fill cases are
 * stricter: they repeat the same fills on a plain SDL software renderer and demand that both
 * buffers match word for word. The last tests cover creation with unusable sizes and a painter
 * with a real window, which is skipped where none can be opened.
 */
#include "platform/render/sdl_painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/sprite.h"
#include "render_test_util.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace {

using rt::Color;
using rtest::near;

// GoogleTest builds a new fixture for each test, so a clip, blend mode or render target left set
// by one test can't reach the next. A fatal failure in SetUp keeps the test body from running,
// which lets the bodies use painter without checking it.
class HeadlessPainter : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        painter = rt::SdlPainter::createHeadless(160, 120, &error);
        ASSERT_TRUE(painter) << error;
        painter->clear(Color::black());
    }
    rtest::Pixels pixels() { return rtest::grab(*painter); }
    // Owned by the fixture, so textures and targets held in a test body's locals are destroyed
    // before it.
    std::unique_ptr<rt::SdlPainter> painter;
};

TEST_F(HeadlessPainter, ShapesLandWhereTheyWereDrawn) {
    painter->fillRect({10, 10, 20, 10}, Color::red());
    painter->fillCircle({100, 30}, 12, Color::green());
    // Six pixels thick around y = 80, so it covers about 77 to 83: the sample at y = 80 is inside
    // and the one at 86 is clear of it.
    painter->drawLine({10, 80}, {150, 80}, 6, Color::blue());
    painter->drawRectOutline({60, 90, 40, 20}, Color::white(), 3);
    const auto px = pixels();
    ASSERT_EQ(px.data.size(), 160u * 120u);
    EXPECT_TRUE(near(px.at(20, 15), Color::red()));
    EXPECT_TRUE(near(px.at(35, 15), Color::black()));  // right of the rectangle
    EXPECT_TRUE(near(px.at(100, 30), Color::green()));
    EXPECT_TRUE(near(px.at(100, 20), Color::green()));
    EXPECT_TRUE(near(px.at(100, 45), Color::black()));  // below the circle
    EXPECT_TRUE(near(px.at(80, 80), Color::blue()));
    EXPECT_TRUE(near(px.at(80, 86), Color::black()));
    EXPECT_TRUE(near(px.at(61, 100), Color::white()));  // outline edge
    EXPECT_TRUE(near(px.at(80, 100), Color::black()));  // its hollow middle
}

TEST_F(HeadlessPainter, ConcavePolygonLeavesItsNotchEmpty) {
    // A "U": the notch between the arms must stay unpainted.
    painter->fillPolygon({{20, 20}, {40, 20}, {40, 80}, {100, 80}, {100, 20}, {120, 20}, {120, 100}, {20, 100}},
                         Color::yellow());
    const auto px = pixels();
    EXPECT_TRUE(near(px.at(30, 50), Color::yellow()));   // left arm
    EXPECT_TRUE(near(px.at(110, 50), Color::yellow()));  // right arm
    EXPECT_TRUE(near(px.at(70, 90), Color::yellow()));   // base
    // This point lies inside the polygon's convex hull, and a triangle fan from the first corner
    // would cover it as well, so it tells a true concave fill from either shortcut.
    EXPECT_TRUE(near(px.at(70, 50), Color::black()));    // notch
}

TEST_F(HeadlessPainter, TexturedQuadUsesSourceRectAndTint) {
    // 2x1 texture: red on the left, green on the right.
    const std::uint32_t data[2] = {rt::packRgba(Color::red()), rt::packRgba(Color::green())};
    auto tex = painter->createTexture(2, 1, data);
    ASSERT_TRUE(tex);
    // Each texel is stretched over many pixels; with smoothing on, red and green would mix around
    // the seam and the samples would depend on the filter.
    painter->setTextureSmoothing(*tex, false);
    rt::TexturedQuad q;
    q.texture = tex.get();
    q.source = {1, 0, 1, 1};  // only the green pixel
    // The corners run clockwise from the top left and pair with the corners of the source
    // rectangle in that order.
    q.corners[0] = {10, 10};
    q.corners[1] = {50, 10};
    q.corners[2] = {50, 50};
    q.corners[3] = {10, 50};
    painter->drawQuad(q);
    // An empty source stands for the whole texture: the second quad spans x = 60 to 100, so red
    // fills it up to 80 and green the rest.
    q.source = {};
    q.tint = {1, 1, 1, 0.5f};
    q.corners[0] = {60, 10};
    q.corners[1] = {100, 10};
    q.corners[2] = {100, 50};
    q.corners[3] = {60, 50};
    painter->drawQuad(q);
    const auto px = pixels();
    EXPECT_TRUE(near(px.at(30, 30), Color::green()));
    EXPECT_TRUE(near(px.at(65, 30), {0.5f, 0, 0, 1}));  // half-transparent red over black
    EXPECT_TRUE(near(px.at(95, 30), {0, 0.5f, 0, 1}));
}

// Over a grey of 0.5, adding 0.25 red gives 0.75 in red alone. Multiplying by (0.5, 1, 0) gives
// 0.25, 0.5 and 0. The sample at (60, 60) lies outside both squares and must keep the grey.
TEST_F(HeadlessPainter, BlendModesAddAndMultiply) {
    painter->fillRect({0, 0, 160, 120}, {0.5f, 0.5f, 0.5f, 1});
    painter->setBlendMode(rt::BlendMode::Additive);
    painter->fillRect({0, 0, 40, 40}, {0.25f, 0, 0, 1});
    painter->setBlendMode(rt::BlendMode::Multiply);
    painter->fillRect({80, 0, 40, 40}, {0.5f, 1, 0, 1});
    painter->setBlendMode(rt::BlendMode::Alpha);
    const auto px = pixels();
    EXPECT_TRUE(near(px.at(20, 20), {0.75f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(near(px.at(100, 20), {0.25f, 0.5f, 0, 1}));
    EXPECT_TRUE(near(px.at(60, 60), {0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(HeadlessPainter, ClipLimitsDrawingAndAnEmptyClipDrawsNothing) {
    painter->setClip(rt::Rect{0, 0, 80, 120});
    painter->fillRect({0, 0, 160, 120}, Color::red());
    // A clip of no size is not the same as no clip: the green fill must vanish completely. The red
    // sample at x = 40 shows that it did not fall back to the earlier clip, the black one at x =
    // 120 that it did not cover the whole surface.
    painter->setClip(rt::Rect{100, 0, 0, 0});
    painter->fillRect({0, 0, 160, 120}, Color::green());
    painter->setClip(std::nullopt);
    const auto px = pixels();
    EXPECT_TRUE(near(px.at(40, 60), Color::red()));
    EXPECT_TRUE(near(px.at(120, 60), Color::black()));
}

// Opaque fills on the off-screen surface are written straight into it; every pixel must come
// out as SDL's own software fill would make it, whatever the rectangle and the clip.
struct OpaqueFillCase {
    const char* name;
    rt::Rect rect;
    // Applies to the opaque fill only; the translucent fills before and after it are drawn
    // unclipped.
    std::optional<rt::Rect> clip;
};

class OpaqueFill : public ::testing::TestWithParam<OpaqueFillCase> {};

TEST_P(OpaqueFill, MatchesSdlsOwnSoftwareFill) {
    const OpaqueFillCase& c = GetParam();
    constexpr int w = 64, h = 48;
    std::string error;
    auto painter = rt::SdlPainter::createHeadless(w, h, &error);
    ASSERT_TRUE(painter) << error;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    SDL_Renderer* reference = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(reference);
    // SDL's default draw blend mode is none, which would make the translucent fills overwrite what
    // lies below instead of mixing with it.
    SDL_SetRenderDrawBlendMode(reference, SDL_BLENDMODE_BLEND);

    // What lies below, drawn translucent, then the opaque fill, then a translucent one over it:
    // the order of drawing must hold across the direct writes.
    const Color below{0.2f, 0.4f, 0.6f, 0.5f}, fill = Color::rgb8(200, 120, 40), above{1.0f, 1.0f, 1.0f, 0.25f};
    auto drawReference = [&](const rt::Rect& r, Color col) {
        // Adding 0.5 before the cast rounds to the nearest byte: an alpha of 0.25 is 63.75 and
        // becomes 64, where plain truncation gives 63. The final comparison has no tolerance, so a
        // difference of one would count.
        SDL_SetRenderDrawColor(reference, static_cast<Uint8>(col.r * 255 + 0.5f), static_cast<Uint8>(col.g * 255 + 0.5f),
                               static_cast<Uint8>(col.b * 255 + 0.5f), static_cast<Uint8>(col.a * 255 + 0.5f));
        const SDL_FRect f{r.x, r.y, r.width, r.height};
        SDL_RenderFillRectF(reference, &f);
    };
    painter->clear(Color::black());
    SDL_SetRenderDrawColor(reference, 0, 0, 0, 255);
    SDL_RenderClear(reference);
    painter->fillRect({4, 4, 40, 30}, below);
    drawReference({4, 4, 40, 30}, below);
    if (c.clip) {
        painter->setClip(c.clip);
        // The clip is widened outward to whole pixels. For {12.5, 6.2, 20.1, 18.7} the left and
        // top become 12 and 6, the right edge 32.6 becomes 33 and the bottom 24.9 becomes 25,
        // which makes a rectangle of 21 x 19.
        const int x0 = static_cast<int>(std::floor(c.clip->x)), y0 = static_cast<int>(std::floor(c.clip->y));
        const SDL_Rect r{x0, y0, static_cast<int>(std::ceil(c.clip->xMax())) - x0,
                         static_cast<int>(std::ceil(c.clip->yMax())) - y0};
        SDL_RenderSetClipRect(reference, &r);
    }
    painter->fillRect(c.rect, fill);
    drawReference(c.rect, fill);
    // Both clips come off before the last fill, so it also reaches pixels outside the clip and
    // would show one that lingered.
    painter->setClip(std::nullopt);
    SDL_RenderSetClipRect(reference, nullptr);
    painter->fillRect({20, 10, 30, 30}, above);
    drawReference({20, 10, 30, 30}, above);
    SDL_RenderFlush(reference);

    const auto got = rtest::grab(*painter);
    std::vector<std::uint32_t> want(static_cast<std::size_t>(w * h));
    // ABGR8888 keeps red in the lowest byte and alpha in the highest, the layout the grabbed words
    // must share to be compared whole. The pitch is in bytes, four a pixel.
    ASSERT_EQ(SDL_RenderReadPixels(reference, nullptr, SDL_PIXELFORMAT_ABGR8888, want.data(), w * 4), 0);
    // Must hold before the loop, which indexes both buffers by the size of want.
    ASSERT_EQ(got.data.size(), want.size());
    int differing = 0;
    // Counting gives one failure with the number of wrong pixels instead of up to 3072 separate
    // messages.
    for (std::size_t i = 0; i < want.size(); ++i) differing += got.data[i] != want[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(reference);
    SDL_FreeSurface(surface);
}

// The cases are set against the 64 x 48 surface. A fill starting at x = 70 lies wholly past its
// right edge, one from 30.2 to 30.6 stays within a single pixel column, and a fill ending at 10
// never meets a clip that starts at 30.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, OpaqueFill,
    ::testing::Values(OpaqueFillCase{"WholePixels", {10, 8, 20, 12}, std::nullopt},
                      OpaqueFillCase{"FractionalEdges", {10.6f, 8.4f, 19.7f, 12.9f}, std::nullopt},
                      OpaqueFillCase{"ThinnerThanAPixel", {30.2f, 5.0f, 0.4f, 20.0f}, std::nullopt},
                      OpaqueFillCase{"PartlyOffTheLeftAndTop", {-7.5f, -3.2f, 20.0f, 15.0f}, std::nullopt},
                      OpaqueFillCase{"PartlyOffTheRightAndBottom", {50.0f, 40.0f, 30.0f, 30.0f}, std::nullopt},
                      OpaqueFillCase{"WhollyOffTheSurface", {70.0f, 10.0f, 10.0f, 10.0f}, std::nullopt},
                      OpaqueFillCase{"CoveringEverything", {-10.0f, -10.0f, 100.0f, 100.0f}, std::nullopt},
                      OpaqueFillCase{"InsideAClip", {0, 0, 64, 48}, rt::Rect{12.5f, 6.2f, 20.1f, 18.7f}},
                      OpaqueFillCase{"BesideTheClip", {0, 0, 10, 10}, rt::Rect{30, 30, 10, 10}}),
    test_support::CaseName{});

TEST_F(HeadlessPainter, RenderTargetStartsTransparentAndCanBeShown) {
    auto target = painter->createRenderTarget(32, 32);
    ASSERT_TRUE(target);
    ASSERT_TRUE(painter->setRenderTarget(target.get()));
    // While a target is set, reading gives the target's pixels, hence 32 x 32 values and not the
    // screen's 160 x 120.
    auto inside = painter->readPixels();
    ASSERT_EQ(inside.size(), 32u * 32u);
    EXPECT_EQ(rt::unpackRgba(inside[0]).a, 0.0f);
    painter->fillCircle({16, 16}, 8, Color::blue());
    // Pixels are stored row by row from the top, so row 16, column 16 is 16 * 32 + 16, the middle
    // of the circle.
    EXPECT_TRUE(near(rt::unpackRgba(painter->readPixels()[16 * 32 + 16]), Color::blue()));
    ASSERT_TRUE(painter->setRenderTarget(nullptr));
    rt::TexturedQuad q;
    q.texture = target.get();
    q.corners[0] = {0, 0};
    q.corners[1] = {64, 0};
    q.corners[2] = {64, 64};
    q.corners[3] = {0, 64};
    // The target is shown at twice its size: the circle's middle moves from 16 to 32, and the
    // sample at (2, 2) falls on about (1, 1) in the target, well outside the circle.
    painter->drawQuad(q);
    const auto px = pixels();
    EXPECT_TRUE(near(px.at(32, 32), Color::blue()));
    EXPECT_TRUE(near(px.at(2, 2), Color::black()));  // transparent corner shows what was below
    // A texture that is not a target is refused as one.
    const std::uint32_t white = rt::packRgba(Color::white());
    auto plain = painter->createTexture(1, 1, &white);
    EXPECT_FALSE(painter->setRenderTarget(plain.get()));
}

// A frame nobody sees: the screen keeps its pixels, while what is drawn into a render target
// (a picture kept across frames, like the tile map's blocks) is filled as always. Reading the
// screen then counts as a read of an older frame; reading a target does not.
TEST_F(HeadlessPainter, WithTheScreenFillOffOnlyRenderTargetsChange) {
    // Red is used for nothing else here, so a black or green sample later on means that some call
    // reached the screen.
    painter->fillRect({0, 0, 160, 120}, Color::red());
    painter->setScreenFill(false);
    painter->clear(Color::black());
    painter->fillRect({10, 10, 20, 10}, Color::green());
    painter->fillCircle({100, 30}, 12, Color::green());
    painter->drawLine({10, 80}, {150, 80}, 6, Color::green());
    painter->fillPolygon({{0, 0}, {50, 0}, {0, 50}}, Color::green());
    // With no texture set, a quad is filled with its tint alone.
    rt::TexturedQuad solid;
    solid.corners[0] = {0, 0};
    solid.corners[1] = {160, 0};
    solid.corners[2] = {160, 120};
    solid.corners[3] = {0, 120};
    solid.tint = Color::green();
    painter->drawQuad(solid);
    painter->drawTriangles({{{0, 0}, Color::green(), {}}, {{160, 0}, Color::green(), {}}, {{0, 120}, Color::green(), {}}});
    auto target = painter->createRenderTarget(32, 32);
    ASSERT_TRUE(target);
    ASSERT_TRUE(painter->setRenderTarget(target.get()));
    painter->fillCircle({16, 16}, 8, Color::blue());
    EXPECT_TRUE(near(rt::unpackRgba(painter->readPixels()[16 * 32 + 16]), Color::blue()));
    // Has to be checked before the loop below, whose grabs of the screen raise the count.
    EXPECT_EQ(painter->unfilledScreenReads(), 0u);
    ASSERT_TRUE(painter->setRenderTarget(nullptr));
    // The first four points lie in the rectangle, the circle, the line and the polygon. The last,
    // (150, 110), is beyond the triangle's slanted side, so only the clear and the quad could have
    // changed it.
    for (auto [x, y] : {std::pair{20, 15}, {100, 30}, {80, 80}, {5, 5}, {150, 110}})
        EXPECT_TRUE(near(pixels().at(x, y), Color::red())) << x << ", " << y;
    const std::uint64_t staleReads = painter->unfilledScreenReads();
    EXPECT_GE(staleReads, 1u);

    // Filled again, the screen takes the target's picture.
    painter->setScreenFill(true);
    rt::TexturedQuad q = solid;
    q.texture = target.get();
    // The copied green tint would multiply the blue picture down to black; white leaves its
    // colours as they are. Stretched over the screen, the target's middle (16, 16) lands on (80,
    // 60).
    q.tint = Color::white();
    painter->drawQuad(q);
    EXPECT_TRUE(near(pixels().at(80, 60), Color::blue()));
    EXPECT_EQ(painter->unfilledScreenReads(), staleReads);
}

TEST_F(HeadlessPainter, TexturesOfAnotherPainterAreNotDrawn) {
    auto other = rt::SdlPainter::createHeadless(8, 8);
    const std::uint32_t red = rt::packRgba(Color::red());
    auto foreign = other->createTexture(1, 1, &red);
    rt::TexturedQuad q;
    q.texture = foreign.get();
    q.corners[0] = {0, 0};
    q.corners[1] = {50, 0};
    q.corners[2] = {50, 50};
    q.corners[3] = {0, 50};
    painter->drawQuad(q);
    EXPECT_TRUE(near(pixels().at(25, 25), Color::black()));
    // From here on q.texture points at an object about to be freed, so q must not be drawn again.
    other.reset();
    foreign.reset();  // freed after its painter: must not crash
}

TEST_F(HeadlessPainter, PngIsWrittenWithTheRightSizeAndPixels) {
    painter->fillRect({0, 0, 80, 120}, Color::red());
    const rt::test::TempFolder folder;
    const std::string path = (folder / "render_frame.png").string();
    ASSERT_TRUE(painter->savePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 160);
    EXPECT_EQ(loaded->h, 120);
    // The format IMG_Load returns depends on the file, so the picture is converted before its
    // words go to unpackRgba.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    ASSERT_NE(rgba, nullptr);
    // Only the top row is indexed, so the surface's pitch plays no part. Column 10 is in the red
    // half, which ends at 80, and column 150 in the black one.
    const auto* row = static_cast<const std::uint32_t*>(rgba->pixels);
    EXPECT_TRUE(near(rt::unpackRgba(row[10]), Color::red()));
    EXPECT_TRUE(near(rt::unpackRgba(row[150]), Color::black()));
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    EXPECT_FALSE(painter->savePng("/nonexistent-folder/x/frame.png"));
}

TEST(HeadlessPainterCreation, RefusesUnusableSizes) {
    std::string error;
    EXPECT_EQ(rt::SdlPainter::createHeadless(0, 10, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // The error argument is left out here: a refusal must also work when the caller wants no
    // message.
    EXPECT_EQ(rt::SdlPainter::createHeadless(10, 100000), nullptr);
}

TEST(WindowPainter, DrawsAndReadsBackAtAFixedResolution) {
    std::string error;
    rt::WindowOptions options;
    options.width = 200;
    options.height = 100;
    options.software = true;
    auto painter = rt::SdlPainter::createWindow(options, &error);
    if (!painter) GTEST_SKIP() << "no window on this video driver: " << error;
    EXPECT_FALSE(painter->headless());
    EXPECT_EQ(painter->size(), (rt::Vec2i{200, 100}));
    // Sets the picture's size apart from the window's: size() and the pixels read back follow the
    // 80 x 40 picture, while the window stays 200 x 100.
    ASSERT_TRUE(painter->setResolution(rt::Vec2i{80, 40}));
    EXPECT_EQ(painter->size(), (rt::Vec2i{80, 40}));
    painter->clear(Color::black());
    painter->fillRect({0, 0, 40, 40}, Color::green());
    auto px = rtest::grab(*painter);
    ASSERT_EQ(px.data.size(), 80u * 40u);
    EXPECT_TRUE(near(px.at(20, 20), Color::green()));
    EXPECT_TRUE(near(px.at(60, 20), Color::black()));
    painter->present();
    // The picture fills the window, so the window's middle maps to the picture's middle.
    const rt::Vec2 mid = painter->windowToPainter({100, 50});
    EXPECT_NEAR(mid.x, 40, 0.5f);
    EXPECT_NEAR(mid.y, 20, 0.5f);
    // Without a fixed resolution the painter's size is the window's again.
    ASSERT_TRUE(painter->setResolution(std::nullopt));
    EXPECT_EQ(painter->size(), (rt::Vec2i{200, 100}));
}

}  // namespace
