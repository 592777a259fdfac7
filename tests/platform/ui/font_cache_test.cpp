// The process-wide font cache: one open per face and size, one read per file, shared by every
// UI system, released before the font engine stops.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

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
    const int opens = cache.opens();
    TTF_Font* a = cache.font(kRegular, 1, 41);
    TTF_Font* b = cache.font(kRegular, 1, 41);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.opens(), opens + 1);

    // Another size and another face of the collection are fonts of their own.
    EXPECT_NE(cache.font(kRegular, 1, 42), a);
    EXPECT_NE(cache.font(kRegular, 0, 41), a);
    EXPECT_EQ(cache.opens(), opens + 3);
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

// Labels that fit their text try many sizes: only the fonts used last stay open, the one used
// longest ago is closed for a new one and opened again, working, when asked for again.
TEST_F(FontCacheTest, KeepsOnlyTheFontsUsedLastOpen) {
    cache.shutdown();
    cache.resetCounts();
    const int n = static_cast<int>(rt::FontCache::kMaxOpenFonts);
    for (int px = 10; px < 10 + n; ++px) ASSERT_NE(cache.font(kRegular, 1, px), nullptr);
    EXPECT_EQ(cache.openFonts(), rt::FontCache::kMaxOpenFonts);
    EXPECT_EQ(cache.evictions(), 0);

    // Size 10 is used again, so 11 is now the one used longest ago and makes room for the next.
    ASSERT_NE(cache.font(kRegular, 1, 10), nullptr);
    ASSERT_NE(cache.font(kRegular, 1, 10 + n), nullptr);
    EXPECT_EQ(cache.openFonts(), rt::FontCache::kMaxOpenFonts);
    EXPECT_EQ(cache.evictions(), 1);
    const int opens = cache.opens();
    ASSERT_NE(cache.font(kRegular, 1, 10), nullptr);
    EXPECT_EQ(cache.opens(), opens) << "size 10 stayed open";

    TTF_Font* again = cache.font(kRegular, 1, 11);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(cache.opens(), opens + 1) << "size 11 was closed and is opened again";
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
