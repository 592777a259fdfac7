// The process-wide font cache: one open per face (set to each size asked for; one per face and
// size with an SDL_ttf that cannot resize), one read per file, shared by every UI system,
// released before the font engine stops.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <utility>

#include "platform/render/sdl_painter.h"
#include "platform/ui/font_cache.h"
#include "ui_test_support.h"

namespace {

const std::string kRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!rt::FontCache::instance().readable(kRegular)) GTEST_SKIP() << "Noto CJK fonts are needed for this test";
    }
    rt::FontCache& cache = rt::FontCache::instance();
};

TEST_F(FontCacheTest, SameFaceAndSizeOpensOnce) {
    cache.shutdown();  // no face left open by earlier tests
    const int opens = cache.opens();
    TTF_Font* a = cache.font(kRegular, 1, 41);
    TTF_Font* b = cache.font(kRegular, 1, 41);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.opens(), opens + 1);

    // Another face of the collection is a font of its own; another size is the same font set
    // to that size where SDL_ttf can resize, else a font of its own too.
    EXPECT_NE(cache.font(kRegular, 0, 41), a);
    TTF_Font* bigger = cache.font(kRegular, 1, 82);
    ASSERT_NE(bigger, nullptr);
    if (rt::FontCache::resizesFonts()) {
        EXPECT_EQ(bigger, a);
        EXPECT_EQ(cache.opens(), opens + 2);
    } else {
        EXPECT_NE(bigger, a);
        EXPECT_EQ(cache.opens(), opens + 3);
    }
}

// A font set to a size measures as one opened at that size, whatever sizes it had before.
TEST_F(FontCacheTest, ResizedFontMeasuresAsOneOpenedAtItsSize) {
    if (!rt::FontCache::resizesFonts()) GTEST_SKIP() << "this SDL_ttf opens a font per size";
    auto measure = [](TTF_Font* f) {
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(f, "체력 90 HP", &w, &h), 0);
        return std::pair{w, TTF_FontHeight(f)};
    };
    cache.shutdown();
    cache.resetCounts();
    const auto at30 = measure(cache.font(kRegular, 1, 30));
    const auto at12 = measure(cache.font(kRegular, 1, 12));
    EXPECT_LT(at12.first, at30.first);
    EXPECT_EQ(measure(cache.font(kRegular, 1, 30)), at30) << "back to 30 after 12";
    EXPECT_EQ(cache.opens(), 1);
    EXPECT_EQ(cache.resizes(), 2);

    // The same sizes, each in a fresh cache: the first font of a face is opened at its size.
    cache.shutdown();
    EXPECT_EQ(measure(cache.font(kRegular, 1, 12)), at12);
}

TEST_F(FontCacheTest, UiSystemsOfTwoScenesShareTheOpenFonts) {
    auto painter = rt::SdlPainter::createHeadless(64, 64);
    ASSERT_NE(painter, nullptr);
    auto measureIn = [&](const char* sceneName) {
        rt::Scene scene{sceneName};
        auto* ui = scene.addSystem<rt::UiSystem>(painter.get());
        return ui->text().measure("체력 90", 43, false);
    };
    const int first = measureIn("First");
    const int opens = cache.opens();
    const int reads = cache.fileReads();
    EXPECT_EQ(measureIn("Second"), first);
    EXPECT_EQ(cache.opens(), opens);
    EXPECT_EQ(cache.fileReads(), reads);
}

// Only the fonts used last stay open, the one used longest ago is closed for a new one and
// opened again, working, when asked for again. The fonts are faces of the two CJK collections
// (with an SDL_ttf that cannot resize, each size counts as one too).
TEST_F(FontCacheTest, KeepsOnlyTheFontsUsedLastOpen) {
    const std::string bold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    if (!cache.readable(bold)) GTEST_SKIP() << "the bold Noto CJK collection is needed for this test";
    cache.shutdown();
    cache.resetCounts();
    // Font i: face i % 4 of the regular (i < 4) or bold collection, at 20 px.
    auto fontNo = [&](int i) { return cache.font(i < 4 ? kRegular : bold, i % 4, 20); };
    const int n = static_cast<int>(rt::FontCache::kMaxOpenFonts);
    ASSERT_LE(n, 7) << "the test needs one font more than stay open";
    for (int i = 0; i < n; ++i) ASSERT_NE(fontNo(i), nullptr);
    EXPECT_EQ(cache.openFonts(), rt::FontCache::kMaxOpenFonts);
    EXPECT_EQ(cache.evictions(), 0);

    // Font 0 is used again, so 1 is now the one used longest ago and makes room for the next.
    ASSERT_NE(fontNo(0), nullptr);
    ASSERT_NE(fontNo(n), nullptr);
    EXPECT_EQ(cache.openFonts(), rt::FontCache::kMaxOpenFonts);
    EXPECT_EQ(cache.evictions(), 1);
    const int opens = cache.opens();
    ASSERT_NE(fontNo(0), nullptr);
    EXPECT_EQ(cache.opens(), opens) << "font 0 stayed open";

    TTF_Font* again = fontNo(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(cache.opens(), opens + 1) << "font 1 was closed and is opened again";
    EXPECT_EQ(cache.openFonts(), rt::FontCache::kMaxOpenFonts);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(again, "체력 90", &w, &h), 0);
    EXPECT_GT(w, 0);
}

TEST_F(FontCacheTest, MissingFileIsReadOnceAndAnswersNothing) {
    const std::string missing = "/nonexistent-font-folder/none.ttc";
    const int reads = cache.fileReads();
    EXPECT_EQ(cache.font(missing, 0, 20), nullptr);
    EXPECT_EQ(cache.font(missing, 0, 20), nullptr);
    EXPECT_FALSE(cache.readable(missing));
    EXPECT_EQ(cache.fileReads(), reads + 1);
}

TEST_F(FontCacheTest, ShutdownClosesEveryFontThenStopsTheEngine) {
    ASSERT_NE(cache.font(kRegular, 1, 44), nullptr);
    ASSERT_GT(cache.openFonts(), 0u);
    cache.shutdown();
    EXPECT_EQ(cache.openFonts(), 0u);
    EXPECT_EQ(TTF_WasInit(), 0);
    // The cache starts again on the next use.
    const int opens = cache.opens();
    EXPECT_NE(cache.font(kRegular, 1, 44), nullptr);
    EXPECT_EQ(cache.opens(), opens + 1);
}

}  // namespace
