#include "platform/render/sprite.h"

#include <gtest/gtest.h>

#include "platform/render/sdl_painter.h"
#include "render_test_util.h"

namespace {

using rt::Color;
using rtest::near;

// A 30 x 30 picture: a red ring 10 pixels wide around a green middle, border 10 on every side.
rt::Sprite framed() {
    auto t = rt::RuntimeTexture::create(30, 30);
    t->setSmooth(false);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool edge = x < 10 || y < 10 || x >= 20 || y >= 20;
            t->setPixel(x, y, edge ? Color::red() : Color::green());
        }
    return rt::Sprite::create(t, {}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
}

TEST(SpriteGeometry, LocalBoundsFollowPivotAndScale) {
    auto t = rt::RuntimeTexture::create(64, 32);
    const rt::Sprite s = rt::Sprite::create(t, {}, {0.5f, 0.0f}, 32);
    EXPECT_EQ(s.worldSize(), (rt::Vec2{2, 1}));
    EXPECT_EQ(s.localBounds(), (rt::Rect{-1, 0, 2, 1}));
    // Part of a sheet: the painter's rectangle counts rows from the top.
    const rt::Sprite part = rt::Sprite::create(t, {0, 0, 16, 8});
    EXPECT_EQ(part.painterSource(), (rt::Rect{0, 24, 16, 8}));
    EXPECT_FALSE(rt::Sprite{}.valid());
}

TEST(SpritePainting, NineSliceKeepsTheBorderAndStretchesTheMiddle) {
    auto painter = rt::SdlPainter::createHeadless(120, 80);
    painter->clear(Color::black());
    rt::paintSlicedSprite(*painter, framed(), {10, 10, 100, 60});
    const auto px = rtest::grab(*painter);
    EXPECT_TRUE(near(px.at(15, 15), Color::red()));    // corner
    EXPECT_TRUE(near(px.at(60, 15), Color::red()));    // top edge keeps 10 pixels
    EXPECT_TRUE(near(px.at(60, 22), Color::green()));  // just inside it
    EXPECT_TRUE(near(px.at(22, 40), Color::green()));
    EXPECT_TRUE(near(px.at(105, 65), Color::red()));
    EXPECT_TRUE(near(px.at(5, 5), Color::black()));    // outside the rectangle
    // Plain painting stretches everything: the red edge grows to a third of the size.
    painter->clear(Color::black());
    rt::paintSprite(*painter, framed(), {0, 0, 120, 60});
    const auto stretched = rtest::grab(*painter);
    EXPECT_TRUE(near(stretched.at(30, 30), Color::red()));
    EXPECT_TRUE(near(stretched.at(60, 30), Color::green()));
}

TEST(SpritePainting, SmallRectanglesShrinkTheBorders) {
    auto painter = rt::SdlPainter::createHeadless(40, 40);
    painter->clear(Color::black());
    rt::paintSlicedSprite(*painter, framed(), {0, 0, 10, 10});  // smaller than both borders
    const auto px = rtest::grab(*painter);
    EXPECT_TRUE(near(px.at(2, 2), Color::red()));
    EXPECT_TRUE(near(px.at(7, 7), Color::red()));
    EXPECT_TRUE(near(px.at(15, 15), Color::black()));
}

}  // namespace
