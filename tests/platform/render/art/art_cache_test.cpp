// What the cache of pictures takes and keeps: its figures (pictures, bytes, peak), the bound it
// keeps by dropping the unused pictures asked for longest ago, and the pictures painted ahead
// (queued at start-up, painted from the second frame on).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/render/art/art.h"
#include "platform/render/art/art_cache.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite.h"
#include "support/scoped_art_rules.h"

namespace {

using rt::Art;
using rt::ArtFamily;

class ArtCacheTest : public ::testing::Test {
protected:
    // Setting rules empties the cache, so each test starts bare.
    rt::test::ScopedArtRules rules{{{.family = ArtFamily::Generic, .roots = {"Pics/"}}}};

    static std::size_t pictureBytes(const rt::Sprite& s) {
        return static_cast<std::size_t>(s.texture->width()) * s.texture->height() * 4;
    }
};

TEST_F(ArtCacheTest, FiguresCountEachPictureOnceWithItsPainterSideCopy) {
    const rt::ArtCacheFigures empty = Art::cacheFigures();
    EXPECT_EQ(empty.pictures, 0u);
    EXPECT_EQ(empty.bytes, 0u);
    EXPECT_EQ(empty.boundBytes, Art::kCacheBoundBytes);

    const rt::Sprite a = Art::sprite("Pics/Apple");
    const rt::Sprite b = Art::sprite("Pics/Bread");
    (void)Art::sprite("Pics/Apple");  // asked again: still one picture
    ASSERT_TRUE(a && b);
    rt::ArtCacheFigures f = Art::cacheFigures();
    EXPECT_EQ(f.pictures, 2u);
    EXPECT_EQ(f.bytes, 0u) << "a picture takes no memory for its pixels before they are painted";
    EXPECT_FALSE(a.texture->painted());
    EXPECT_EQ(a.texture->topDownPixels(), Art::draw("Pics/Apple").pixels) << "a read paints them, as drawn fresh";
    b.texture->paintNow();
    EXPECT_TRUE(a.texture->painted() && b.texture->painted());
    f = Art::cacheFigures();
    EXPECT_EQ(f.bytes, pictureBytes(a) + pictureBytes(b));

    // Drawn once: the painter holds a copy of the same size.
    auto painter = rt::SdlPainter::createHeadless(32, 32);
    ASSERT_NE(painter, nullptr);
    ASSERT_NE(a.texture->textureFor(*painter), nullptr);
    f = Art::cacheFigures();
    EXPECT_EQ(f.bytes, 2 * pictureBytes(a) + pictureBytes(b));
    EXPECT_GE(f.peakBytes, f.bytes);
}

TEST_F(ArtCacheTest, OverTheBoundTheUnusedPicturesAskedForLongestAgoGoFirst) {
    rt::Sprite held = Art::sprite("Pics/Held");  // the oldest, but in use
    held.texture->paintNow();
    Art::sprite("Pics/Old").texture->paintNow();
    Art::sprite("Pics/Middle").texture->paintNow();
    (void)Art::sprite("Pics/Old");  // asked again: now newer than Middle
    Art::sprite("Pics/New").texture->paintNow();
    ASSERT_TRUE(held);
    rt::art::ArtCache& cache = rt::art::artCache();
    const std::size_t one = pictureBytes(held);

    EXPECT_EQ(cache.keepWithin(4 * one), 0u) << "within the bound nothing goes";
    EXPECT_EQ(cache.keepWithin(3 * one), 1u);
    EXPECT_EQ(cache.sprites.count("Pics/Middle"), 0u) << "the unused one asked for longest ago";
    EXPECT_EQ(cache.keepWithin(2 * one), 1u);
    EXPECT_EQ(cache.sprites.count("Pics/Old"), 0u);
    EXPECT_EQ(cache.keepWithin(0), 1u);
    EXPECT_EQ(cache.sprites.count("Pics/New"), 0u);
    EXPECT_EQ(cache.sprites.count("Pics/Held"), 1u) << "a picture in use never goes";
    EXPECT_EQ(Art::sprite("Pics/Held").texture, held.texture);
}

TEST_F(ArtCacheTest, QueuedPicturesArePaintedFromTheSecondFrameOnWithinTheSlice) {
    Art::warmUpLater({"Pics/One", "Pics/Two", "Pics/One", "Pics/Three"});
    EXPECT_EQ(Art::warmUpPending(), 4u);
    rt::Scene scene;
    rt::Runner runner{scene};
    scene.addSystem<rt::RenderSystem>();

    runner.frame(1.0f / 60.0f);
    EXPECT_EQ(Art::cachedCount(), 0u) << "the first frame paints nothing ahead";
    EXPECT_EQ(Art::warmUpPending(), 4u);

    // A slice too short for two pictures still paints one.
    Art::advanceWarmUp(0.0);
    EXPECT_EQ(Art::cachedCount(), 1u);
    EXPECT_EQ(Art::warmUpPending(), 3u);

    for (int i = 0; i < 10 && Art::warmUpPending() > 0; ++i) runner.frame(1.0f / 60.0f);
    EXPECT_EQ(Art::warmUpPending(), 0u);
    EXPECT_EQ(Art::cachedCount(), 3u) << "a path queued twice is painted once";
    const rt::Sprite two = Art::sprite("Pics/Two");
    EXPECT_TRUE(two && two.texture->painted());
    EXPECT_EQ(Art::cachedCount(), 3u) << "asked for later, it comes from the cache";
}

TEST_F(ArtCacheTest, APictureMadeOnUseIsPaintedAheadOrOnItsFirstDrawWithTheSamePixels) {
    rt::Scene scene;
    rt::Runner runner{scene};
    scene.addSystem<rt::RenderSystem>();
    const rt::Sprite ahead = Art::sprite("Pics/Ahead");
    const rt::Sprite drawn = Art::sprite("Pics/Drawn");
    ASSERT_TRUE(ahead && drawn);
    EXPECT_FALSE(ahead.texture->painted());
    EXPECT_EQ(Art::warmUpPending(), 2u);

    // Drawn before its turn: painted then, and its turn later costs nothing.
    auto painter = rt::SdlPainter::createHeadless(32, 32);
    ASSERT_NE(painter, nullptr);
    ASSERT_NE(drawn.texture->textureFor(*painter), nullptr);
    EXPECT_TRUE(drawn.texture->painted());
    EXPECT_EQ(drawn.texture->topDownPixels(), Art::draw("Pics/Drawn").pixels);

    runner.frame(1.0f / 60.0f);
    runner.frame(1.0f / 60.0f);
    EXPECT_TRUE(ahead.texture->painted());
    EXPECT_EQ(ahead.texture->topDownPixels(), Art::draw("Pics/Ahead").pixels);
    EXPECT_EQ(Art::warmUpPending(), 0u);
}

}  // namespace
