// The label's caches with the real fonts: a label is laid out and its picture composed again
// when anything that changes its pixels changes, and never while nothing does.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/sdl_painter.h"
#include "support/case_name.h"
#include "ui_test_support.h"

namespace {

using rt::Color;

constexpr int kTextCacheW = 320;
constexpr int kTextCacheH = 180;

// One label on a headless 320x180 picture; canvas units are pixels until a case scales them.
class TextCacheFixture {
public:
    // If no painter can be made, construction stops early and the other pointers stay null, so a
    // test must check ready() before touching them. The label covers 20..300 by 60..120, inside
    // the picture.
    TextCacheFixture() {
        rt::Time::reset();
        painter = rt::SdlPainter::createHeadless(kTextCacheW, kTextCacheH);
        if (!painter) return;
        ui = scene.addSystem<rt::UiSystem>(painter.get());
        canvas = rt::ui::createCanvas(scene, "Canvas");
        scaler = canvas->gameObject().getComponent<rt::CanvasScaler>();
        scaler->setScaleMode(rt::CanvasScaler::ScaleMode::ConstantPixelSize);
        go = rt::ui::createObject(canvas->gameObject(), "Label");
        rect = rt::ui::place(go, {0, 0}, {0, 0}, {0, 0}, {20, 60}, {280, 60});
        text = go->addComponent<rt::Text>();
        text->setFontSize(24);
        text->setAlignment(rt::Alignment::MiddleLeft);
        // Mixes Korean, Latin and Han text. The last two characters have different standard shapes
        // in Korean and Chinese fonts, which lets the Language case show in the pixels.
        text->setText("체력 90 HP 骨直");
    }
    bool ready() { return painter && ui->text().available(); }

    // Without the clear, pixels of a label that has since been disabled or moved could remain from
    // the frame before.
    std::vector<std::uint32_t> drawFrame() {
        painter->clear(Color::black());
        runner.frame(1.0f / 60.0f);
        return painter->readPixels();
    }

    rt::Scene scene{"TextCacheTest"};
    // Declared after the scene it refers to, since members are initialised in declaration order.
    rt::Runner runner{scene};
    std::unique_ptr<rt::SdlPainter> painter;
    rt::UiSystem* ui = nullptr;
    rt::Canvas* canvas = nullptr;
    rt::CanvasScaler* scaler = nullptr;
    rt::GameObject* go = nullptr;
    rt::RectTransform* rect = nullptr;
    rt::Text* text = nullptr;
};

// The flags occur as both, composes alone, or neither. Layout without a new picture has no row, as
// moved glyphs need a new picture.
struct InputCase {
    const char* name;
    void (*setup)(TextCacheFixture&);   // before the first frames (may be empty)
    void (*change)(TextCacheFixture&);
    bool laysOut;    // the change moves glyphs: the label is laid out again
    bool composes;   // the label is drawn and its picture composed again
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// InputCase; failure messages then show the case name instead of raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class TextCacheInputs : public ::testing::TestWithParam<InputCase> {};

// Reads both counters once the caches are filled, applies one change and draws again. The flags
// are compared with whether a counter grew, so the test fails for a missed update and for needless
// work alike.
TEST_P(TextCacheInputs, ChangedInputRedrawsTheLabel) {
    const InputCase& c = GetParam();
    TextCacheFixture f;
    ASSERT_TRUE(f.ready()) << "Noto CJK fonts are needed for this test";
    if (c.setup) c.setup(f);
    f.drawFrame();
    // The first frame fills the caches; this second one is the settled state to compare with.
    const std::vector<std::uint32_t> before = f.drawFrame();
    const std::uint64_t layouts = f.text->layoutCount();
    const std::uint64_t pictures = f.text->pictureCount();

    c.change(f);
    const std::vector<std::uint32_t> after = f.drawFrame();

    // Holds even for rows where no counter may grow: a moved label has to appear elsewhere, a
    // disabled one has to vanish.
    EXPECT_NE(after, before) << "the drawn pixels did not change";
    EXPECT_EQ(f.text->layoutCount() > layouts, c.laysOut);
    EXPECT_EQ(f.text->pictureCount() > pictures, c.composes);

    // The next frame draws the new state from the caches again.
    const std::uint64_t layoutsAfter = f.text->layoutCount();
    const std::uint64_t picturesAfter = f.text->pictureCount();
    EXPECT_EQ(f.drawFrame(), after);
    EXPECT_EQ(f.text->layoutCount(), layoutsAfter);
    EXPECT_EQ(f.text->pictureCount(), picturesAfter);
}

// WrapOff, RichTextOff and OutlineColour need a setup, since their change would not show on a
// label without wrapped lines, markup or an outline. RectHeight lays out again because the text is
// centred vertically: with the bottom at 60, growing from 60 to 120 units moves the middle from 90
// to 120. CanvasScale turns 24 units into 12 pixels. Colour and opacity leave the glyphs in place
// and need a new picture alone.
INSTANTIATE_TEST_SUITE_P(
    Table, TextCacheInputs,
    ::testing::Values(
        InputCase{"Text", nullptr, [](TextCacheFixture& f) { f.text->setText("마나 45 MP"); }, true, true},
        InputCase{"FontSize", nullptr, [](TextCacheFixture& f) { f.text->setFontSize(32); }, true, true},
        InputCase{"Colour", nullptr, [](TextCacheFixture& f) { f.text->setColor(Color::red()); }, false, true},
        InputCase{"Alpha", nullptr, [](TextCacheFixture& f) { f.text->setAlpha(0.4f); }, false, true},
        InputCase{"RendererColour", nullptr, [](TextCacheFixture& f) { f.text->setRendererColor(Color::rgb8(120, 120, 120)); },
                  false, true},
        InputCase{"CanvasGroupAlpha", nullptr,
                  [](TextCacheFixture& f) { f.go->addComponent<rt::CanvasGroup>()->setAlpha(0.5f); }, false, true},
        InputCase{"BoldFont", nullptr, [](TextCacheFixture& f) { f.text->setBold(true); }, true, true},
        InputCase{"Alignment", nullptr, [](TextCacheFixture& f) { f.text->setAlignment(rt::Alignment::MiddleRight); }, true,
                  true},
        InputCase{"WrapWidth", nullptr, [](TextCacheFixture& f) { f.rect->setSizeDelta({90, 60}); }, true, true},
        InputCase{"WrapOff", [](TextCacheFixture& f) { f.rect->setSizeDelta({90, 60}); },
                  [](TextCacheFixture& f) { f.text->setWrap(false); }, true, true},
        InputCase{"RectHeight", nullptr, [](TextCacheFixture& f) { f.rect->setSizeDelta({280, 120}); }, true, true},
        InputCase{"RichMarkup", nullptr,
                  [](TextCacheFixture& f) { f.text->setText("<color=#FF0000>체력</color> 90 HP 骨直"); }, true, true},
        InputCase{"RichTextOff", [](TextCacheFixture& f) { f.text->setText("<b>체력</b> 90"); },
                  [](TextCacheFixture& f) { f.text->setRichText(false); }, true, true},
        InputCase{"OutlineWidth", nullptr, [](TextCacheFixture& f) { f.text->setOutlineWidth(0.4f); }, true, true},
        InputCase{"OutlineColour", [](TextCacheFixture& f) { f.text->setOutlineWidth(0.4f); },
                  [](TextCacheFixture& f) { f.text->setOutlineColor(Color::red()); }, false, true},
        InputCase{"Language", nullptr, [](TextCacheFixture&) { rt::TextRenderer::setLanguage("zh-Hans"); }, true, true},
        InputCase{"CanvasScale", nullptr, [](TextCacheFixture& f) { f.scaler->setConstantScale(0.5f); }, true, true},
        InputCase{"Disabled", nullptr, [](TextCacheFixture& f) { f.text->setEnabled(false); }, false, false},
        InputCase{"Inactive", nullptr, [](TextCacheFixture& f) { f.go->setActive(false); }, false, false},
        InputCase{"Moved", nullptr, [](TextCacheFixture& f) { f.rect->setAnchoredPosition({40, 20}); }, false, false}),
    test_support::CaseName{});

TEST(TextCache, UnchangedLabelIsNotLaidOutOrRasterisedAgain) {
    TextCacheFixture f;
    ASSERT_TRUE(f.ready()) << "Noto CJK fonts are needed for this test";
    f.text->setOutlineWidth(0.3f);
    const std::vector<std::uint32_t> first = f.drawFrame();
    const std::uint64_t layouts = f.text->layoutCount();
    const std::uint64_t pictures = f.text->pictureCount();
    const std::uint64_t rasterised = f.ui->text().rasterisations();
    EXPECT_EQ(pictures, 1u);

    // Pixels are compared too, because steady counters alone would also fit a label that had
    // stopped drawing.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(f.drawFrame(), first) << "frame " << i;
    EXPECT_EQ(f.text->layoutCount(), layouts);
    EXPECT_EQ(f.text->pictureCount(), pictures);
    EXPECT_EQ(f.ui->text().rasterisations(), rasterised);
}

TEST(TextCache, ReenabledLabelDrawsItsKeptPicture) {
    TextCacheFixture f;
    ASSERT_TRUE(f.ready()) << "Noto CJK fonts are needed for this test";
    const std::vector<std::uint32_t> shown = f.drawFrame();
    const std::uint64_t pictures = f.text->pictureCount();
    f.text->setEnabled(false);
    // Shows that the label really left the picture; without this, the match after enabling it
    // again would say little.
    EXPECT_NE(f.drawFrame(), shown);
    f.text->setEnabled(true);
    EXPECT_EQ(f.drawFrame(), shown);
    f.go->setActive(false);
    // Draws a frame while the object is inactive, so that a picture dropped on hiding would have
    // to be composed again and raise the count checked at the end.
    f.drawFrame();
    f.go->setActive(true);
    EXPECT_EQ(f.drawFrame(), shown);
    EXPECT_EQ(f.text->pictureCount(), pictures);
}

TEST(TextCache, ColouredRunsAndOutlineComposeAsDrawnOneOverTheOther) {
    TextCacheFixture f;
    ASSERT_TRUE(f.ready()) << "Noto CJK fonts are needed for this test";
    f.text->setFontSize(60);
    f.rect->setSizeDelta({280, 100});
    f.rect->setAnchoredPosition({20, 40});
    // The second character has no tag, so it takes the label's own colour, which is left at its
    // white default.
    f.text->setText("<color=#00FF00>가</color>나");
    f.text->setOutlineWidth(0.4f);
    f.text->setOutlineColor(Color::red());
    const std::vector<std::uint32_t> px = f.drawFrame();
    int green = 0, white = 0, red = 0, other = 0;
    for (std::uint32_t p : px) {
        const Color c = rt::unpackRgba(p);
        // Alpha is ignored. The four colours lie far more than 0.1 apart in some channel, so a
        // pixel matches one of them at most. Background pixels go uncounted, and blended edges
        // land in other.
        auto near = [&](Color k) { return std::fabs(c.r - k.r) < 0.1f && std::fabs(c.g - k.g) < 0.1f && std::fabs(c.b - k.b) < 0.1f; };
        if (near(Color::green())) ++green;
        else if (near(Color::white())) ++white;
        else if (near(Color::red())) ++red;
        else if (!near(Color::black())) ++other;
    }
    EXPECT_GT(green, 200);
    EXPECT_GT(white, 200);
    EXPECT_GT(red, 400);
    // Edges blend into their neighbours; nothing else shows.
    EXPECT_LT(other, green + white + red);
}

}  // namespace
