/*
 * Draws the effect pictures in code: each painter fills a raster from back to front and passes it
 * to finish at 64 pixels per unit. Later shapes cover earlier ones, so glows come first and bright
 * cores late. Burst, ball and drop glow prefer the look's colour, beam and ground effect go by the
 * path's element alone, and the magic circle goes by name. No state is kept between calls.
 */
#include "platform/render/art/painters.h"

#include <cmath>

#include "platform/render/art/art_text.h"
#include "platform/render/art/palette.h"

namespace rt::art {

Art::Picture paintBurst(const ArtSubject& p) {
    Raster c(64, 64);
    const Color col = p.look.colour.value_or(elementColor(p.path));
    c.glow({32, 32}, 32, col.withAlpha(0.6f));
    std::vector<Vec2> star;
    // Even corners lie at radius 29 and odd ones at 12, which gives eight points. Corner 0 is at
    // -90 degrees, (32, 3), straight up because y grows downward.
    for (int i = 0; i < 16; ++i) {
        const float a = i * kPi / 8 - kPi / 2;
        const float r = (i % 2 == 0) ? 29.0f : 12.0f;
        star.push_back({32 + std::cos(a) * r, 32 + std::sin(a) * r});
    }
    c.polygon(star, col);
    c.circle({32, 32}, 10, mixc(col, kWhite, 0.7f));
    return finish(c, 64);
}

Art::Picture paintBall(const ArtSubject& p) {
    // At 0.5 pixels per design unit, 32 pixels still span the 64-unit grid, so the ball comes out
    // half a unit wide.
    Raster c(32, 32, 0.5f);
    const Color col = p.look.colour.value_or(elementColor(p.path));
    c.glow({32, 32}, 32, col.withAlpha(0.8f));
    c.circle({32, 32}, 17, col);
    c.circle({32, 32}, 9, mixc(col, kWhite, 0.75f));
    return finish(c, 64);
}

Art::Picture paintBeam(const ArtSubject& p) {
    Raster c(128, 32);
    const Color col = elementColor(p.path);
    c.capsule({6, 16}, {122, 16}, 28, col.withAlpha(0.35f));
    c.capsule({6, 16}, {122, 16}, 15, col);
    c.capsule({6, 16}, {122, 16}, 6, mixc(col, kWhite, 0.8f));
    return finish(c, 64);
}

Art::Picture paintGroundEffect(const ArtSubject& p) {
    Raster c(128, 64);
    const Color col = elementColor(p.path);
    c.ellipse({64, 32}, 62, 30, col.withAlpha(0.3f));
    // Keeps points inside the outer ellipse but outside the inner one, leaving a rim. At (122, 32)
    // the sums are about 0.88 and 1.15, so it is painted; the centre gives 0 and 0 and is not.
    c.shape(0, 0, 128, 64, col, [](float x, float y) {
        const float u = (x - 64) / 62, v = (y - 32) / 30, w = (x - 64) / 54, z = (y - 32) / 24;
        return u * u + v * v <= 1 && w * w + z * z >= 1;
    });
    if (anyCi(p.path, {"spike"}))
        for (int i = 0; i < 5; ++i) {
            const float x = 34 + i * 15.0f;
            c.polygon({{x - 6, 42}, {x, 14}, {x + 6, 42}}, mixc(col, kWhite, 0.4f));
        }
    return finish(c, 64);
}

Art::Picture paintMagicCircle(const ArtSubject& p) {
    Raster c(128, 128, 2.0f);
    Color col = kWhite;
    // The first match wins, so a name with both "red" and "blue" gives red; with no match the
    // circle stays white.
    if (anyCi(p.name, {"red"})) col = {1.0f, 0.35f, 0.3f, 1};
    else if (anyCi(p.name, {"blue"})) col = {0.4f, 0.7f, 1.0f, 1};
    else if (anyCi(p.name, {"yellow"})) col = {1.0f, 0.9f, 0.35f, 1};
    c.ring({32, 32}, 28.5f, 31, col);
    c.ring({32, 32}, 21, 22.5f, col);
    // Two triangles turned 60 degrees apart form a six-pointed star, its corners on the inner
    // ring's inner edge at radius 21.
    for (int t = 0; t < 2; ++t) {
        Vec2 pts[3];
        for (int i = 0; i < 3; ++i) {
            const float a = (t * 60.0f + i * 120.0f - 90.0f) * kDeg2Rad;
            pts[i] = {32 + std::cos(a) * 21, 32 + std::sin(a) * 21};
        }
        for (int i = 0; i < 3; ++i) c.capsule(pts[i], pts[(i + 1) % 3], 1.5f, col);
    }
    // Radius 25.5 is midway between the two rings, which leave 22.5 to 28.5 free.
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        c.circle({32 + std::cos(a) * 25.5f, 32 + std::sin(a) * 25.5f}, 1.3f, col);
    }
    return finish(c, 64);
}

Art::Picture paintSoftDot(const ArtSubject&) {
    Raster c(64, 64);
    c.glow({32, 32}, 32, kWhite);
    return finish(c, 64);
}

Art::Picture paintDropGlow(const ArtSubject& p) {
    Raster c(64, 64);
    const Color col = p.look.colour.value_or(kWhite);
    c.glow({32, 32}, 32, col.withAlpha(0.9f));
    if (anyCi(p.name, {"epic"})) {
        std::vector<Vec2> star;
        // The rays reach radius 31, past the rim at 25, while their inner corners at 15 lie under
        // the disc drawn next.
        for (int i = 0; i < 16; ++i) {
            const float a = i * kPi / 8;
            const float r = (i % 2 == 0) ? 31.0f : 15.0f;
            star.push_back({32 + std::cos(a) * r, 32 + std::sin(a) * r});
        }
        c.polygon(star, col.withAlpha(0.45f));
    }
    c.circle({32, 32}, 22, col.withAlpha(0.55f));
    c.ring({32, 32}, 19, 25, mixc(col, kWhite, 0.2f));
    c.circle({32, 32}, 12, mixc(col, kWhite, 0.6f).withAlpha(0.7f));
    return finish(c, 64);
}
}  // namespace rt::art
