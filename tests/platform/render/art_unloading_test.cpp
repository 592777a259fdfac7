// Unloading the cached pictures nobody holds: what goes and what stays, when it runs and how its
// handle reports it; and the weak sprite that never hands out an unloaded picture.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/art/art.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "support/scoped_art_rules.h"

namespace {

using rt::Art;
using rt::ArtFamily;
using rt::ArtGlyph;
using rt::ArtLook;

ArtLook setLook() {
    ArtLook look;
    look.pieces = {{"RingPiece", ArtGlyph::Ring}, {"Relic", ArtGlyph::Medallion}};
    return look;
}

// Two rules are enough: a sheet, whose pieces share one texture, and plain pictures that stand
// alone.
class ArtUnloadingTest : public ::testing::Test {
protected:
    // Set-up and tear-down empty the cache (setting rules clears it), so each test starts bare.
    rt::test::ScopedArtRules rules{{
        {.family = ArtFamily::ItemSet, .paths = {"Sheets/Set"}, .look = setLook()},
        {.family = ArtFamily::Generic, .roots = {"Pics/"}},
    }};
};

TEST_F(ArtUnloadingTest, DropsOnlyThePicturesNothingOutsideTheCacheHolds) {
    rt::Sprite held = Art::sprite("Pics/Held");
    (void)Art::sprite("Pics/Dropped");
    // Holds only the second piece; the others are held by nothing but the cache.
    rt::Sprite fromSheet = Art::sheetSprite("Sheets/Set", "Relic");
    (void)Art::sprite("Sheets/Set");  // the sheet's first piece, kept under the sheet's path too
    ASSERT_TRUE(held && fromSheet);
    // Four entries by now: the two plain pictures, the sheet, and the sprite under the sheet's
    // path. One goes, so three stay.
    const std::size_t before = Art::cachedCount();

    const rt::ArtUnloading unloading = Art::unloadUnused();
    EXPECT_FALSE(unloading.isDone()) << "it runs at the next frame's start, not inside the call";
    EXPECT_EQ(Art::cachedCount(), before);
    // Does by hand what the render system does at a frame's start. The const handle sees the
    // result, so it follows the run instead of keeping a snapshot of it.
    Art::advanceUnloading();

    ASSERT_TRUE(unloading.isDone());
    EXPECT_EQ(unloading.unloadedCount(), 1u) << "only \"Pics/Dropped\"";
    EXPECT_EQ(Art::cachedCount(), before - 1);
    EXPECT_EQ(Art::sprite("Pics/Held").texture, held.texture) << "a picture in use stays cached";
    EXPECT_EQ(Art::sprite("Sheets/Set").texture, fromSheet.texture)
        << "a sheet stays whole while one of its pieces is in use";
}

TEST_F(ArtUnloadingTest, ASheetGoesWholeOnceNoPieceIsHeld) {
    (void)Art::sheet("Sheets/Set");
    (void)Art::sprite("Sheets/Set");
    // The two entries share one texture, yet neither may count as a use of the other, or the sheet
    // would never go.
    const rt::ArtUnloading unloading = Art::unloadUnused();
    Art::advanceUnloading();
    EXPECT_EQ(unloading.unloadedCount(), 2u) << "the sheet and its first piece under the sheet's path";
    EXPECT_EQ(Art::cachedCount(), 0u);
}

TEST_F(ArtUnloadingTest, TheRenderSystemRunsItAtTheStartOfTheNextFrame) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner{scene};
    scene.addSystem<rt::RenderSystem>();
    (void)Art::sprite("Pics/Dropped");
    // The count runs on from one test to the next, so only its growth is checked.
    const std::size_t started = Art::unloadingsStarted();

    const rt::ArtUnloading first = Art::unloadUnused();
    const rt::ArtUnloading second = Art::unloadUnused();
    EXPECT_EQ(Art::unloadingsStarted(), started + 2) << "each call starts one";
    // Handles are equal when they stand for the same run; two runs that are both still waiting are
    // not equal.
    EXPECT_FALSE(first == second);
    // A single frame finishes all the runs that are waiting, not one per frame.
    runner.frame(1.0f / 60.0f);
    EXPECT_TRUE(first.isDone());
    EXPECT_TRUE(second.isDone());
    EXPECT_EQ(first.unloadedCount(), 1u);
    EXPECT_EQ(second.unloadedCount(), 0u) << "they run in the order started; the first left nothing";
}

// Code can ask isDone() of a handle that was never given a run, without checking valid() first.
TEST(ArtUnloadingHandle, ADefaultHandleStandsForNoneAndIsDone) {
    const rt::ArtUnloading none;
    EXPECT_FALSE(none.valid());
    EXPECT_TRUE(none.isDone()) << "nothing is running";
    EXPECT_EQ(none.unloadedCount(), 0u);
    const rt::ArtUnloading copy = none;
    EXPECT_TRUE(copy == none);
}

TEST(WeakSpriteTest, LocksWhileThePictureLivesAndIsInvalidOnceItIsGone) {
    // Made without the cache, and the texture is passed straight in, so this sprite is the
    // picture's only holder and the test decides when it goes.
    rt::Sprite sprite = rt::Sprite::create(rt::RuntimeTexture::create(8, 4, "Pic"), {}, {0.5f, 0.0f}, 32.0f, {}, "Pic");
    sprite.path = "Pics/Pic";
    // Taken after the path is set, since the path is among the things lock() must give back.
    const rt::WeakSprite weak(sprite);

    rt::Sprite locked = weak.lock();
    EXPECT_EQ(locked.texture, sprite.texture);
    EXPECT_EQ(locked.rect, sprite.rect);
    EXPECT_EQ(locked.pivot, sprite.pivot);
    EXPECT_EQ(locked.pixelsPerUnit, 32.0f);
    EXPECT_EQ(locked.path, "Pics/Pic");

    sprite = {};
    EXPECT_TRUE(weak.lock()) << "the locked copy still holds the picture";
    // The last holder lets go here; the weak sprite itself does not keep the picture alive.
    locked = {};
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(weak.lock()) << "an unloaded picture is never handed out";
}

}  // namespace
