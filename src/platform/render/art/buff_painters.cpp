/*
 * Paints the icon of a timed buff as a badge with a mark on it. paintBuffIcon draws the badge on
 * one raster, lets drawBuffMark pick and draw the figure on a second one, outlines that figure and
 * then lays it over the badge. The mark painters share a 64 by 64 grid whose y grows downwards,
 * and they keep no state. Later shapes cover earlier ones, so the order of the calls inside a
 * painter is part of its picture.
 */
#include <cmath>

#include "platform/render/art/painters.h"
#include "platform/render/art/palette.h"

namespace rt::art {

namespace {

// Mirrors a point of the left half onto the right one (the grid's middle is x = 32).
Vec2 mirrored(Vec2 p) { return {64.0f - p.x, p.y}; }

void drawWingedBoot(Raster& c, Color col) {
    const Color wing = mixc(col, kWhite, 0.7f);
    c.capsule({27, 14}, {11, 7}, 3.0f, wing);
    c.capsule({27, 20}, {9, 17}, 3.0f, wing);
    c.capsule({27, 26}, {12, 27}, 3.0f, wing);
    c.polygon({{26, 8}, {38, 8}, {38, 28}, {50, 33}, {52, 42}, {26, 42}}, col);
    c.rect(26, 38, 52, 43, shade(col, 0.55f));
    c.rect(26, 8, 38, 12, mixc(col, kWhite, 0.4f));
}

void drawClover(Raster& c, Color col) {
    for (const Vec2 leaf : {Vec2{32, 14}, Vec2{21, 25}, Vec2{43, 25}, Vec2{32, 36}}) c.circle(leaf, 8.5f, col);
    // The four leaves leave a hole in the middle that reaches about 4.4 from the centre at its
    // corners; this disc of radius 6 closes it.
    c.circle({32, 25}, 6.0f, col);
    c.capsule({32, 25}, {32, 14}, 1.2f, shade(col, 0.6f));
    c.capsule({32, 25}, {21, 25}, 1.2f, shade(col, 0.6f));
    c.capsule({32, 25}, {43, 25}, 1.2f, shade(col, 0.6f));
    c.capsule({32, 25}, {32, 36}, 1.2f, shade(col, 0.6f));
    c.capsule({38, 40}, {46, 46}, 2.0f, shade(col, 0.75f));
}

void drawStar(Raster& c, Color col) {
    std::vector<Vec2> points;
    // Tips at radius 20 and notches at radius 8 alternate every 36 degrees. Point 0 lies at -90
    // degrees, (32, 7), straight up; point 1 at -54 degrees is the notch near (36.7, 20.5).
    for (int i = 0; i < 10; ++i) {
        const float a = (-90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
        const float r = i % 2 == 0 ? 20.0f : 8.0f;
        points.push_back({32.0f + std::cos(a) * r, 27.0f + std::sin(a) * r});
    }
    c.polygon(points, col);
    c.circle({28, 22}, 3.0f, mixc(col, kWhite, 0.6f));
}

void drawCoinsMark(Raster& c, Color col) {
    // A stack of coins at the left and one coin standing face on at the upper right.
    for (int i = 0; i < 4; ++i) {
        // The coins run from the bottom up (y 42, 35, 28, 21), so each covers the upper part of
        // the one below; the dark ellipse 2.5 lower is left showing as its rim.
        const float y = 42.0f - 7.0f * static_cast<float>(i);
        c.ellipse({23, y + 2.5f}, 13, 5.0f, shade(col, 0.6f));
        c.ellipse({23, y}, 13, 5.0f, col);
    }
    c.circle({44, 18}, 13.0f, shade(col, 0.7f));
    c.circle({44, 18}, 11.0f, col);
    c.ring({44, 18}, 6.5f, 8.5f, shade(col, 0.7f));
}

void drawSoul(Raster& c, Color col) {
    c.polygon({{20, 20}, {44, 20}, {40, 32}, {44, 44}, {34, 37}, {27, 45}, {26, 34}, {17, 38}}, col);
    c.circle({32, 18}, 12.0f, col);
    c.ellipse({27, 18}, 2.5f, 3.5f, shade(col, 0.35f));
    c.ellipse({37, 18}, 2.5f, 3.5f, shade(col, 0.35f));
}

void drawFlame(Raster& c, Color col) {
    // Three tongues over a round foot: the middle one tallest.
    c.polygon({{31, 3}, {37, 17}, {45, 8}, {48, 26}, {47, 36}, {40, 45}, {24, 45}, {17, 36}, {16, 26}, {19, 11}, {26, 20}},
              col);
    c.polygon({{32, 22}, {38, 31}, {38, 39}, {32, 43}, {26, 39}, {26, 31}}, mixc(col, {1.0f, 0.95f, 0.5f, 1.0f}, 0.7f));
}

void drawDroplet(Raster& c, Color col) {
    c.polygon({{32, 4}, {44, 28}, {20, 28}}, col);
    // At y 28 the circle is about 25.3 wide, a little more than the triangle's base of 24, so the
    // corners of the base don't stick out.
    c.circle({32, 31}, 13.0f, col);
    c.ellipse({26, 31}, 3.0f, 5.5f, mixc(col, kWhite, 0.65f));
}

void drawBolt(Raster& c, Color col) {
    c.polygon({{36, 3}, {13, 29}, {28, 29}, {19, 47}, {51, 17}, {35, 17}, {46, 3}}, col);
}

void drawHaloShield(Raster& c, Color col) {
    const Color halo = mixc(col, {1.0f, 0.88f, 0.35f, 1.0f}, 0.8f);
    // A point is painted when it is inside the outer ellipse (13 by 4.5) and outside the inner one
    // (9 by 2.2), which leaves a real hole. The box has to enclose the outer ellipse, here x 19 to
    // 45 and y 3 to 12.
    c.shape(18, 3, 46, 12, halo, [](float x, float y) {
        const float ox = (x - 32.0f) / 13.0f, oy = (y - 7.5f) / 4.5f;
        const float ix = (x - 32.0f) / 9.0f, iy = (y - 7.5f) / 2.2f;
        return ox * ox + oy * oy <= 1.0f && ix * ix + iy * iy > 1.0f;
    });
    c.polygon({{17, 17}, {32, 13}, {47, 17}, {45, 33}, {32, 46}, {19, 33}}, col);
    c.polygon({{32, 17}, {42, 20}, {41, 32}, {32, 41}}, shade(col, 0.75f));
}

void drawHorns(Raster& c, Color col) {
    const Color horn = mixc(col, kWhite, 0.55f);
    const std::vector<Vec2> left{{25, 26}, {13, 18}, {12, 5}, {20, 16}, {29, 21}};
    std::vector<Vec2> right;
    // The head drawn afterwards hides the roots of both horns; mirroring sends the tip (12, 5) to
    // (52, 5).
    for (const Vec2 p : left) right.push_back(mirrored(p));
    c.polygon(left, horn);
    c.polygon(right, horn);
    c.circle({32, 31}, 13.0f, col);
    c.polygon({{24, 28}, {30, 31}, {25, 33}}, {1.0f, 0.85f, 0.2f, 1.0f});
    c.polygon({{40, 28}, {34, 31}, {39, 33}}, {1.0f, 0.85f, 0.2f, 1.0f});
    c.rect(27, 38, 37, 40, shade(col, 0.4f));
}

void drawTornado(Raster& c, Color col) {
    // Each band runs from 32 + shift - half to 32 + shift + half; the second goes from x 21 to 49.
    const struct { float y, half, shift; } bands[] = {{8, 18, 0}, {16, 14, 3}, {24, 10, 0}, {32, 7, -3}, {40, 4, 0}};
    for (const auto& b : bands)
        c.capsule({32 + b.shift - b.half, b.y}, {32 + b.shift + b.half, b.y}, 3.2f, col);
    c.capsule({33, 44}, {31, 47}, 1.8f, col);
}

void drawAntlers(Raster& c, Color col) {
    const Color antler = mixc(col, {1.0f, 0.92f, 0.75f, 1.0f}, 0.6f);
    for (const bool right : {false, true}) {
        const auto at = [right](Vec2 p) { return right ? mirrored(p) : p; };
        c.capsule(at({27, 26}), at({17, 6}), 2.4f, antler);
        c.capsule(at({21, 14}), at({10, 12}), 2.2f, antler);
        c.capsule(at({19, 10}), at({23, 4}), 2.0f, antler);
    }
    c.ellipse({32, 33}, 10.0f, 12.0f, col);
    c.circle({32, 42}, 4.5f, {0.95f, 0.15f, 0.15f, 1.0f});
    c.circle({27, 29}, 2.0f, shade(col, 0.3f));
    c.circle({37, 29}, 2.0f, shade(col, 0.3f));
}

void drawChevrons(Raster& c, Color col) {
    for (const float dx : {0.0f, 15.0f})
        c.polygon({{10 + dx, 8}, {21 + dx, 8}, {35 + dx, 26}, {21 + dx, 44}, {10 + dx, 44}, {24 + dx, 26}},
                  dx > 0.0f ? col : mixc(col, kWhite, 0.35f));
}

void drawCrossedSwords(Raster& c, Color col) {
    const Color blade = mixc(col, kWhite, 0.7f);
    for (const bool right : {false, true}) {
        const auto at = [right](Vec2 p) { return right ? mirrored(p) : p; };
        c.capsule(at({12, 5}), at({42, 35}), 3.0f, blade);
        c.capsule(at({35, 42}), at({49, 28}), 2.6f, col);
        c.capsule(at({45, 38}), at({53, 46}), 2.6f, shade(col, 0.6f));
    }
}

void drawFangs(Raster& c, Color col) {
    // The lower half of an ellipse around (32, 15) is the open mouth; the capsule after it covers
    // the straight upper edge as a lip.
    c.shape(10, 14, 54, 42, col, [](float x, float y) {
        const float ox = (x - 32.0f) / 21.0f, oy = (y - 15.0f) / 26.0f;
        return y >= 15.0f && ox * ox + oy * oy <= 1.0f;
    });
    c.capsule({11, 15}, {53, 15}, 2.5f, shade(col, 0.6f));
    c.polygon({{19, 16}, {27, 16}, {23, 33}}, kWhite);
    c.polygon({{37, 16}, {45, 16}, {41, 33}}, kWhite);
}

}  // namespace

void drawBuffMark(Raster& c, ArtBuffMark mark, Color colour) {
    // No default: None, or a value outside the list, leaves the raster as it was, which
    // paintBuffIcon shows as a plain badge.
    switch (mark) {
        case ArtBuffMark::None: return;
        case ArtBuffMark::WingedBoot: return drawWingedBoot(c, colour);
        case ArtBuffMark::Clover: return drawClover(c, colour);
        case ArtBuffMark::Star: return drawStar(c, colour);
        case ArtBuffMark::Coins: return drawCoinsMark(c, colour);
        case ArtBuffMark::Soul: return drawSoul(c, colour);
        case ArtBuffMark::Flame: return drawFlame(c, colour);
        case ArtBuffMark::Droplet: return drawDroplet(c, colour);
        case ArtBuffMark::Bolt: return drawBolt(c, colour);
        case ArtBuffMark::HaloShield: return drawHaloShield(c, colour);
        case ArtBuffMark::Horns: return drawHorns(c, colour);
        case ArtBuffMark::Tornado: return drawTornado(c, colour);
        case ArtBuffMark::Antlers: return drawAntlers(c, colour);
        case ArtBuffMark::Chevrons: return drawChevrons(c, colour);
        case ArtBuffMark::CrossedSwords: return drawCrossedSwords(c, colour);
        case ArtBuffMark::Fangs: return drawFangs(c, colour);
    }
}

Art::Picture paintBuffIcon(const ArtSubject& s) {
    // Without a colour the icon is this fixed grey; the name plays no part.
    const Color col = s.look.colour.value_or(Color{0.6f, 0.6f, 0.68f, 1.0f});
    Raster c(64, 64);
    c.roundRect(1, 1, 63, 63, 12, shade(col, 0.3f).withAlpha(0.96f));
    c.roundRect(4, 46, 60, 60, 8, Color{0.0f, 0.0f, 0.0f, 0.45f});
    c.roundFrame(1, 1, 63, 63, 12, 3, col);
    // The mark needs a raster of its own: the outline follows what is drawn on it, and on the
    // badge's raster it would go round the badge instead.
    Raster mark(64, 64);
    drawBuffMark(mark, s.look.buffMark, mixc(col, kWhite, 0.12f));
    mark.outline(kOutline, 1.5f);
    c.composite(mark);
    return finish(c, 100);
}

}  // namespace rt::art
