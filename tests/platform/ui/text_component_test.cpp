// The Text component with the real fonts: sizes for layout, automatic sizing, ellipsis and the
// shared rasterised runs.
#include "platform/render/sdl_painter.h"
#include "ui_test_support.h"

namespace {

using rt::Vec2;

// Counts the textures a painter is asked to make.
class CountingPainter final : public rt::Painter {
public:
    explicit CountingPainter(rt::Painter& inner) : inner_(inner) {}
    int created = 0;
    int quads = 0;
    rt::Vec2i size() const override { return inner_.size(); }
    void clear(rt::Color c) override { inner_.clear(c); }
    void setClip(std::optional<rt::Rect> clip) override { inner_.setClip(clip); }
    void setBlendMode(rt::BlendMode m) override { inner_.setBlendMode(m); }
    void fillRect(const rt::Rect& r, rt::Color c) override { inner_.fillRect(r, c); }
    void drawRectOutline(const rt::Rect& r, rt::Color c, float t) override { inner_.drawRectOutline(r, c, t); }
    void fillPolygon(const std::vector<Vec2>& p, rt::Color c) override { inner_.fillPolygon(p, c); }
    void fillCircle(Vec2 c, float r, rt::Color col) override { inner_.fillCircle(c, r, col); }
    void drawLine(Vec2 a, Vec2 b, float w, rt::Color c) override { inner_.drawLine(a, b, w, c); }
    void drawQuad(const rt::TexturedQuad& q) override {
        ++quads;
        inner_.drawQuad(q);
    }
    void drawTriangles(const std::vector<Vertex>& v, const rt::Texture* t) override { inner_.drawTriangles(v, t); }
    std::shared_ptr<rt::Texture> createTexture(int w, int h, const std::uint32_t* px) override {
        ++created;
        return inner_.createTexture(w, h, px);
    }
    void updateTexture(rt::Texture& t, const std::uint32_t* px) override { inner_.updateTexture(t, px); }
    std::vector<std::uint32_t> readPixels() const override { return inner_.readPixels(); }
    bool savePng(const std::string& path) const override { return inner_.savePng(path); }

private:
    rt::Painter& inner_;
};

class TextComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        std::string error;
        sdl = rt::SdlPainter::createHeadless(640, 360, &error);
        ASSERT_NE(sdl, nullptr) << error;
        counting = std::make_unique<CountingPainter>(*sdl);
        ui = scene.addSystem<rt::UiSystem>(counting.get());
        ASSERT_TRUE(ui->text().available()) << "Noto CJK fonts are needed for this test";
        canvas = rt::ui::createCanvas(scene, "Canvas");
        canvas->gameObject().getComponent<rt::CanvasScaler>()->setScaleMode(
            rt::CanvasScaler::ScaleMode::ConstantPixelSize);
        runner.frame(1.0f / 60.0f);
    }
    rt::Text* label(const std::string& name, Vec2 size, const std::string& s) {
        rt::GameObject* go = rt::ui::createObject(canvas->gameObject(), name);
        rt::ui::place(go, {0, 0}, {0, 0}, {0, 0}, {10, 10}, size);
        auto* t = go->addComponent<rt::Text>();
        t->setFontSize(20);
        t->setText(s);
        return t;
    }

    rt::Scene scene{"TextTest"};
    rt::Runner runner{scene};
    std::unique_ptr<rt::SdlPainter> sdl;
    std::unique_ptr<CountingPainter> counting;
    rt::UiSystem* ui = nullptr;
    rt::Canvas* canvas = nullptr;
};

TEST_F(TextComponentTest, PreferredSizeAndFitterFollowTheText) {
    rt::Text* t = label("Name", {400, 10}, "Sword of Flames");
    const Vec2 one = t->preferredSize();
    EXPECT_GT(one.x, 100.0f);
    EXPECT_LT(one.x, 200.0f);
    EXPECT_GT(one.y, 20.0f);
    EXPECT_LT(one.y, 40.0f);
    // Wrapped at a narrow width it takes more lines.
    const Vec2 narrow = t->preferredSize(60.0f);
    EXPECT_EQ(narrow.x, one.x);  // the unwrapped width does not depend on the width given
    EXPECT_GT(narrow.y, 2.5f * one.y);

    auto* fitter = t->gameObject().addComponent<rt::ContentSizeFitter>();
    fitter->setHorizontalFit(rt::ContentSizeFitter::FitMode::PreferredSize);
    fitter->setVerticalFit(rt::ContentSizeFitter::FitMode::PreferredSize);
    runner.frame(1.0f / 60.0f);
    EXPECT_NEAR(t->rectTransform().size().x, one.x, 0.5f);
    t->setText("Sword of Flames and Frost");
    runner.frame(1.0f / 60.0f);
    EXPECT_GT(t->rectTransform().size().x, one.x + 50.0f);
    // Margins add to the size.
    t->setMargins({4, 0, 4, 0});
    runner.frame(1.0f / 60.0f);
    EXPECT_NEAR(t->rectTransform().size().x, t->preferredSize().x, 0.5f);
}

TEST_F(TextComponentTest, AutoSizeShrinksToFitThenEllipsisCuts) {
    // The fonts' line height is about 1.45 em: 30 units fit a 50-unit-high box.
    rt::Text* t = label("Label", {220, 50}, "Confirm");
    t->setWrap(false);
    t->setOverflow(rt::TextOverflow::Ellipsis);
    t->setAutoSize(true);
    t->setAutoSizeRange(16, 30);
    EXPECT_NEAR(t->renderedFontSize(), 30.0f, 0.01f);  // short text: the largest size fits

    t->setText("Confirm the purchase");
    const float fitted = t->renderedFontSize();
    EXPECT_LT(fitted, 30.0f);
    EXPECT_GT(fitted, 16.0f);
    EXPECT_FALSE(t->isTruncated());
    EXPECT_LE(t->currentLayout().width, 220.5f);

    t->setText("Confirm the purchase of all selected items now");
    EXPECT_NEAR(t->renderedFontSize(), 16.0f, 0.01f);
    EXPECT_TRUE(t->isTruncated());
    const auto& runs = t->currentLayout().runs;
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().text.substr(runs.back().text.size() - 3), std::string(rt::kEllipsis));
}

TEST_F(TextComponentTest, LabelsShareRasterisedRunsAndReuseTheirTextures) {
    std::vector<rt::Text*> labels;
    for (int i = 0; i < 100; ++i)
        labels.push_back(label(std::string("L").append(std::to_string(i)), {200, 30},
                               std::string("HP ").append(std::to_string(i % 10))));
    runner.frame(1.0f / 60.0f);
    // Ten different texts: ten rasterised runs, shared by the labels showing the same text.
    EXPECT_EQ(ui->text().cachedPieces(), 10u);
    const std::uint64_t rasterised = ui->text().rasterisations();
    const int made = counting->created;

    // A colour change composes the labels' pictures again, into the textures they have.
    for (auto* l : labels) l->setColor(rt::Color::red());
    labels[0]->setAlpha(0.5f);
    counting->quads = 0;
    runner.frames(5, 1.0f / 60.0f);
    EXPECT_EQ(counting->created, made);
    EXPECT_EQ(ui->text().rasterisations(), rasterised);
    EXPECT_EQ(counting->quads, 500);  // one quad per label and frame

    labels[3]->setText("HP 42");
    runner.frame(1.0f / 60.0f);
    EXPECT_EQ(ui->text().rasterisations(), rasterised + 1);
    EXPECT_EQ(counting->created, made + 1);
}

// The lines of a label's current layout, as read.
std::vector<std::string> Lines(const rt::Text& t) {
    const auto& layout = t.currentLayout();
    std::vector<std::string> out(layout.lines.size());
    for (const auto& run : layout.runs) out[static_cast<std::size_t>(run.line)] += run.text;
    return out;
}

TEST_F(TextComponentTest, WordWiderThanItsLineShrinksTheTextInsteadOfBreaking) {
    // "Использовать" in bold at 36 is wider than 240 units: a button label of that width.
    rt::Text* t = label("Use", {240, 90}, "Использовать");
    t->setFontSize(36);
    t->setBold(true);
    t->setWrap(true);

    // A fixed size: the label shrinks just enough for the word to fit one line.
    EXPECT_EQ(Lines(*t), (std::vector<std::string>{"Использовать"}));
    EXPECT_FALSE(t->currentLayout().brokeWord);
    EXPECT_LT(t->renderedFontSize(), 36.0f);
    EXPECT_GT(t->renderedFontSize(), 28.0f);
    EXPECT_LE(t->currentLayout().width, 240.5f);
    // Its preferred height is that of one line at the shrunk size.
    EXPECT_LT(t->preferredSize().y, 36.0f * 1.6f);

    // Words that fit keep the size and wrap between them.
    t->setText("Использовать зелье");
    EXPECT_EQ(Lines(*t), (std::vector<std::string>{"Использовать", "зелье"}));
    t->setText("Да, это");
    EXPECT_NEAR(t->renderedFontSize(), 36.0f, 0.01f);

    // Automatic sizing counts a broken word as not fitting, even when the broken lines would
    // fit the box's height.
    rt::Text* a = label("Auto", {240, 400}, "Использовать зелье воскрешения");
    a->setBold(true);
    a->setWrap(true);
    a->setAutoSize(true);
    a->setAutoSizeRange(18, 40);
    EXPECT_EQ(Lines(*a), (std::vector<std::string>{"Использовать", "зелье", "воскрешения"}));
    EXPECT_FALSE(a->currentLayout().brokeWord);
    EXPECT_LT(a->renderedFontSize(), 40.0f);
    EXPECT_GT(a->renderedFontSize(), 28.0f);

    // Where the size must stay, the word is broken between characters, never cut.
    t->setText("Использовать");
    t->setShrinkLongWords(false);
    EXPECT_NEAR(t->renderedFontSize(), 36.0f, 0.01f);
    EXPECT_TRUE(t->currentLayout().brokeWord);
    const auto kept = Lines(*t);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0] + kept[1], "Использовать");
}

TEST_F(TextComponentTest, WordTooLongEvenAtTheSmallestSizeIsBrokenAsALastResort) {
    const std::string word = "Превосходительство";  // far wider than 120 units at 18
    rt::Text* a = label("Auto", {120, 300}, word);
    a->setWrap(true);
    a->setAutoSize(true);
    a->setAutoSizeRange(18, 30);
    EXPECT_NEAR(a->renderedFontSize(), 18.0f, 0.01f);
    EXPECT_TRUE(a->currentLayout().brokeWord);
    std::string joined;
    for (const auto& l : Lines(*a)) joined += l;
    EXPECT_EQ(joined, word);  // every letter is drawn

    // A fixed-size label that would have to shrink below half its size keeps it and breaks.
    rt::Text* f = label("Fixed", {60, 300}, word);
    f->setWrap(true);
    EXPECT_NEAR(f->renderedFontSize(), 20.0f, 0.01f);
    EXPECT_TRUE(f->currentLayout().brokeWord);
}

}  // namespace
