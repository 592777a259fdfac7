#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/runtime_texture.h"
#include "platform/render/sdl_painter.h"
#include "platform/render/sprite.h"
#include "ui_test_support.h"

namespace {

using rt::Color;
using rt::Vec2;

constexpr int kW = 320;
constexpr int kH = 180;

// Draws into a headless 320x180 picture; canvas units are pixels (constant scale 1).
class UiDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        std::string error;
        painter = rt::SdlPainter::createHeadless(kW, kH, &error);
        ASSERT_NE(painter, nullptr) << error;
        ui = scene.addSystem<rt::UiSystem>(painter.get());
        canvas = makeCanvas("Canvas", 0);
    }

    rt::Canvas* makeCanvas(const std::string& name, int order) {
        rt::Canvas* c = rt::ui::createCanvas(scene, name, order);
        c->gameObject().getComponent<rt::CanvasScaler>()->setScaleMode(rt::CanvasScaler::ScaleMode::ConstantPixelSize);
        return c;
    }

    // A rectangle given by its bottom-left corner and size in screen pixels (origin bottom left).
    rt::GameObject* rectObj(rt::GameObject& parent, const std::string& name, rt::Rect r) {
        rt::GameObject* go = rt::ui::createObject(parent, name);
        rt::ui::place(go, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
        return go;
    }
    rt::Image* image(rt::GameObject& parent, const std::string& name, rt::Rect r, Color c) {
        auto* img = rectObj(parent, name, r)->addComponent<rt::Image>();
        img->setColor(c);
        return img;
    }

    void drawFrame() {
        painter->clear(Color::black());
        runner.frame(1.0f / 60.0f);
        pixels = painter->readPixels();
    }
    // The pixel at (x, y) counted from the bottom-left corner.
    Color at(int x, int y) const { return rt::unpackRgba(pixels[static_cast<std::size_t>((kH - 1 - y) * kW + x)]); }
    static bool near(Color a, Color b, float tol = 0.06f) {
        return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
    }

    rt::Scene scene{"UiDrawTest"};
    rt::Runner runner{scene};
    std::unique_ptr<rt::SdlPainter> painter;
    rt::UiSystem* ui = nullptr;
    rt::Canvas* canvas = nullptr;
    std::vector<std::uint32_t> pixels;
};

TEST_F(UiDrawTest, ImageAndKoreanTextAppearWhereTheirRectanglesAre) {
    rt::GameObject* root = &canvas->gameObject();
    image(*root, "Gauge", {30, 30, 40, 20}, Color::red());
    rt::GameObject* label = rectObj(*root, "Text", {100, 100, 200, 50});
    auto* text = label->addComponent<rt::Text>();
    text->setText("한국어 텍스트");
    text->setFontSize(24);
    text->setColor(Color::white());
    ASSERT_TRUE(ui->text().available()) << "Noto CJK fonts are needed for this test";
    drawFrame();

    EXPECT_TRUE(near(at(50, 40), Color::red()));
    EXPECT_TRUE(near(at(31, 31), Color::red()));
    EXPECT_TRUE(near(at(68, 48), Color::red()));
    EXPECT_TRUE(near(at(28, 40), Color::black()));
    EXPECT_TRUE(near(at(72, 40), Color::black()));
    EXPECT_TRUE(near(at(50, 52), Color::black()));

    // The text: white glyph pixels only inside its box, in its upper-left part, and many of them.
    int inside = 0, outside = 0;
    int minX = kW, maxX = -1, maxY = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color c = at(x, y);
            if (c.r < 0.5f || c.g < 0.5f || c.b < 0.5f) continue;  // not white
            const bool inBox = x >= 100 && x < 300 && y >= 100 && y < 150;
            (inBox ? inside : outside)++;
            if (inBox) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
    EXPECT_LE(minX, 106);          // starts at the left edge
    EXPECT_GE(maxX, 220);          // seven characters of about 24 px (with a space)
    EXPECT_LE(maxX, 299);
    EXPECT_GE(maxY, 140);          // top-aligned
}

TEST_F(UiDrawTest, OverlayOrderGroupAlphaAndMasks) {
    rt::GameObject* root = &canvas->gameObject();
    image(*root, "Red", {10, 10, 100, 100}, Color::red());
    rt::Canvas* top = makeCanvas("Canvas2", 5);
    image(top->gameObject(), "Blue", {60, 60, 100, 100}, Color::blue());

    // A half-transparent green panel.
    rt::GameObject* faded = rectObj(*root, "Faded", {200, 10, 50, 50});
    faded->addComponent<rt::CanvasGroup>()->setAlpha(0.5f);
    image(*faded, "Green", {0, 0, 50, 50}, Color::green());

    // A 40x40 mask with a 100x100 white child: only the mask's area shows.
    rt::GameObject* mask = rectObj(*root, "Mask", {200, 100, 40, 40});
    mask->addComponent<rt::RectMask2D>();
    image(*mask, "Big", {-30, -30, 100, 100}, Color::white());
    drawFrame();

    EXPECT_TRUE(near(at(30, 30), Color::red()));
    EXPECT_TRUE(near(at(80, 80), Color::blue()));  // Canvas2 above Canvas
    EXPECT_TRUE(near(at(140, 140), Color::blue()));
    EXPECT_TRUE(near(at(225, 35), {0, 0.5f, 0, 1}));
    EXPECT_TRUE(near(at(220, 120), Color::white()));
    EXPECT_TRUE(near(at(195, 120), Color::black()));
    EXPECT_TRUE(near(at(245, 120), Color::black()));
    EXPECT_TRUE(near(at(220, 145), Color::black()));
}

TEST_F(UiDrawTest, SlicedAndFilledImages) {
    // 8x8 sprite: a 2-pixel red frame around green.
    auto tex = rt::RuntimeTexture::create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tex->setPixel(x, y, (x < 2 || y < 2 || x >= 6 || y >= 6) ? Color::red() : Color::green());
    tex->apply();
    tex->setSmooth(false);
    rt::Sprite framed = rt::Sprite::create(tex, {}, {0.5f, 0.5f}, 100.0f, {2, 2, 2, 2});

    rt::GameObject* root = &canvas->gameObject();
    auto* sliced = image(*root, "Panel", {10, 10, 100, 60}, Color::white());
    sliced->setSprite(framed);
    sliced->setType(rt::Image::Type::Sliced);

    auto* bar = image(*root, "Bar", {150, 10, 100, 20}, Color::white());
    bar->setType(rt::Image::Type::Filled);
    bar->setFillMethod(rt::Image::FillMethod::Horizontal);
    bar->setFillAmount(0.5f);

    auto* dial = image(*root, "Dial", {150, 60, 80, 80}, Color::white());
    dial->setType(rt::Image::Type::Filled);
    dial->setFillMethod(rt::Image::FillMethod::Radial360);
    dial->setFillOrigin(rt::Image::FillOrigin::Top);
    dial->setFillAmount(0.25f);
    drawFrame();

    // The frame keeps its 2 pixels on a 100x60 panel; the middle stretches.
    EXPECT_TRUE(near(at(10, 40), Color::red()));
    EXPECT_TRUE(near(at(11, 40), Color::red()));
    EXPECT_TRUE(near(at(13, 40), Color::green()));
    EXPECT_TRUE(near(at(60, 40), Color::green()));
    EXPECT_TRUE(near(at(108, 40), Color::red()));
    EXPECT_TRUE(near(at(60, 68), Color::red()));
    EXPECT_TRUE(near(at(60, 66), Color::green()));

    EXPECT_TRUE(near(at(170, 20), Color::white()));
    EXPECT_TRUE(near(at(230, 20), Color::black()));

    // A quarter turn clockwise from the top: the upper-right quarter.
    EXPECT_TRUE(near(at(210, 120), Color::white()));
    EXPECT_TRUE(near(at(170, 120), Color::black()));
    EXPECT_TRUE(near(at(210, 80), Color::black()));
}

TEST_F(UiDrawTest, WorldCanvasDrawsThroughTheWorldView) {
    // 20 pixels per world unit, origin at the screen centre.
    ui->setWorldView({[](Vec2 w) { return Vec2{160 + w.x * 20, 90 + w.y * 20}; },
                      [](Vec2 s) { return Vec2{(s.x - 160) / 20, (s.y - 90) / 20}; }});
    rt::Canvas* world = rt::ui::createWorldCanvas(scene, "CanvasWorld", {10, 10});
    rt::GameObject* mark = rt::ui::createObject(world->gameObject(), "Mark");
    rt::ui::place(mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {2, 1}, {2, 1});  // world (1..3, 0.5..1.5)
    mark->addComponent<rt::Image>()->setColor(Color::yellow());
    int clicks = 0;
    mark->addComponent<rt::Button>()->onClick().addListener([&] { ++clicks; });
    drawFrame();

    EXPECT_TRUE(near(at(200, 110), Color::yellow()));  // world (2, 1)
    EXPECT_TRUE(near(at(175, 110), Color::black()));
    EXPECT_TRUE(near(at(200, 125), Color::black()));

    ui->events().feed({0, rt::PointerEvent::Phase::Began, {200, 110}});
    drawFrame();
    ui->events().feed({0, rt::PointerEvent::Phase::Ended, {200, 110}});
    drawFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiDrawTest, OutlineAndShadowDrawTintedCopiesBehind) {
    rt::GameObject* root = &canvas->gameObject();
    auto* boxed = image(*root, "Cursor", {100, 50, 40, 40}, Color::white());
    auto* outline = boxed->gameObject().addComponent<rt::Outline>();
    outline->setEffectColor(Color::red());
    outline->setEffectDistance({3, 3});
    auto* lifted = image(*root, "Card", {200, 50, 40, 40}, Color::white());
    auto* shadow = lifted->gameObject().addComponent<rt::Shadow>();
    shadow->setEffectColor(Color::blue());
    shadow->setEffectDistance({4, -4});
    drawFrame();

    EXPECT_TRUE(near(at(120, 70), Color::white()));
    EXPECT_TRUE(near(at(98, 70), Color::red()));
    EXPECT_TRUE(near(at(141, 70), Color::red()));
    EXPECT_TRUE(near(at(120, 92), Color::red()));
    EXPECT_TRUE(near(at(95, 70), Color::black()));

    EXPECT_TRUE(near(at(220, 70), Color::white()));
    EXPECT_TRUE(near(at(242, 60), Color::blue()));
    EXPECT_TRUE(near(at(220, 47), Color::blue()));
    EXPECT_TRUE(near(at(198, 60), Color::black()));
    EXPECT_TRUE(near(at(220, 92), Color::black()));
}

TEST_F(UiDrawTest, TextOutlineSurroundsTheGlyphs) {
    rt::GameObject* go = rectObj(canvas->gameObject(), "Title", {20, 40, 280, 100});
    auto* text = go->addComponent<rt::Text>();
    text->setText("가나");
    text->setFontSize(60);
    text->setOutlineWidth(0.4f);
    text->setOutlineColor(Color::red());
    drawFrame();
    int white = 0, red = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color c = at(x, y);
            if (near(c, Color::white(), 0.15f)) ++white;
            if (near(c, Color::red(), 0.15f)) ++red;
        }
    EXPECT_GT(white, 300);
    EXPECT_GT(red, 300);
}

TEST_F(UiDrawTest, WorldCanvasFollowsTheMainCamera) {
    scene.addSystem<rt::RenderSystem>(painter.get());
    rt::GameObject* camObj = scene.createObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition({1, 0});
    auto* cam = camObj->addComponent<rt::Camera2D>();
    cam->setOrthographicSize(4.5f);  // 180 pixels for 9 units: 20 per unit
    cam->backgroundColor = Color::black();
    rt::Canvas* world = rt::ui::createWorldCanvas(scene, "CanvasWorld", {10, 10});
    rt::GameObject* mark = rt::ui::createObject(world->gameObject(), "Mark");
    rt::ui::place(mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {2, 1}, {1, 1});
    mark->addComponent<rt::Image>()->setColor(Color::green());
    drawFrame();
    // World (2, 1) is one unit right of and one above the camera's centre (160, 90).
    EXPECT_TRUE(near(at(180, 110), Color::green()));
    EXPECT_TRUE(near(at(200, 110), Color::black()));

    camObj->transform().setPosition({2, 1});  // the camera moves onto the mark
    drawFrame();
    EXPECT_TRUE(near(at(160, 90), Color::green()));
    EXPECT_TRUE(near(at(180, 110), Color::black()));
}

}  // namespace
