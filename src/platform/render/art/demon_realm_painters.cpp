#include <cmath>
#include <string>

#include "platform/render/art/art_text.h"
#include "platform/render/art/painters.h"
#include "platform/render/art/palette.h"

namespace rt::art {

namespace {

constexpr Color kStone{0.2f, 0.16f, 0.22f, 1};
constexpr Color kIron{0.24f, 0.2f, 0.27f, 1};
constexpr Color kEmber{0.95f, 0.3f, 0.35f, 1};
constexpr Color kViolet{0.68f, 0.32f, 1.0f, 1};
constexpr Color kBone{0.86f, 0.82f, 0.74f, 1};
constexpr Color kCloth{0.45f, 0.06f, 0.12f, 1};

// Dark flagstones with faint glowing seams, 1 x 1 unit.
Art::Picture paintGround(std::string_view path) {
    Raster c(32, 32, 0.5f);
    c.rect(0, 0, 64, 64, shade(kStone, 0.7f));
    Rng rng(fnv1a(path));
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(i % 2) * 32.0f, y = static_cast<float>(i / 2) * 32.0f;
        c.rect(x + 2, y + 2, x + 30, y + 30, shade(kStone, rng.range(0.9f, 1.15f)));
    }
    c.capsule({8, 40}, {24, 52}, 1.2f, kEmber.withAlpha(0.45f));
    c.capsule({24, 52}, {30, 50}, 1.0f, kEmber.withAlpha(0.35f));
    return finish(c, 32);
}

// Black bricks with violet mortar: the realm's wall tops, 1 x 1 unit.
Art::Picture paintWall() {
    Raster c(32, 32, 0.5f);
    c.rect(0, 0, 64, 64, shade(kViolet, 0.3f));
    for (int row = 0; row < 4; ++row) {
        const float y = static_cast<float>(row) * 16.0f, off = static_cast<float>(row % 2) * 16.0f;
        for (int col = -1; col < 3; ++col) {
            const float x = static_cast<float>(col) * 32.0f + off;
            c.rect(x + 2, y + 2, x + 30, y + 14, shade(kStone, 0.75f));
        }
    }
    return finish(c, 32);
}

// A throne of black stone with horns and a red seat, its foot on the lower edge.
Art::Picture paintThrone() {
    Raster c(128, 112, 2.0f);  // 64 x 56 design units
    c.polygon({{6, 54}, {58, 54}, {54, 44}, {10, 44}}, shade(kStone, 0.8f));        // the dais
    c.polygon({{14, 44}, {50, 44}, {48, 30}, {16, 30}}, kStone);                    // the seat block
    c.polygon({{18, 30}, {46, 30}, {44, 6}, {32, 2}, {20, 6}}, shade(kStone, 1.2f));  // the back
    c.polygon({{20, 6}, {12, 0}, {16, 12}}, kBone);                                  // the horns
    c.polygon({{44, 6}, {52, 0}, {48, 12}}, kBone);
    c.rect(20, 26, 44, 32, kCloth);
    c.polygon({{24, 10}, {40, 10}, {38, 26}, {26, 26}}, kCloth);
    c.circle({32, 14}, 3.2f, kEmber);
    c.rect(10, 30, 18, 44, kIron);  // the arms
    c.rect(46, 30, 54, 44, kIron);
    c.outline(kOutline, 2);
    return finish(c, 100, {}, {0.5f, 0.0f});
}

// A torn red banner with a violet sigil on an iron pole, its foot on the lower edge.
Art::Picture paintBanner() {
    Raster c(48, 128, 2.0f);  // 24 x 64 design units
    c.rect(11, 2, 13, 64, kIron);
    c.rect(3, 6, 21, 9, kIron);
    c.polygon({{4, 9}, {20, 9}, {20, 44}, {16, 40}, {12, 46}, {8, 40}, {4, 44}}, kCloth);
    c.ring({12, 22}, 3.5f, 5.0f, kViolet);
    c.capsule({12, 16}, {12, 28}, 0.8f, kViolet);
    c.outline(kOutline, 1.5f);
    return finish(c, 100, {}, {0.5f, 0.0f});
}

// Bones and a skull lying on the floor, seen from above.
Art::Picture paintRemains() {
    Raster c(96, 64, 1.5f);  // 64 x 42.7 design units
    c.ellipse({32, 26}, 28, 12, Color{0.3f, 0.05f, 0.08f, 0.45f});
    c.capsule({10, 30}, {40, 20}, 2.5f, kBone);
    c.capsule({22, 34}, {52, 32}, 2.2f, kBone);
    c.capsule({30, 14}, {36, 36}, 2.0f, kBone);
    c.circle({48, 20}, 7, kBone);
    c.circle({45.5f, 19}, 1.6f, kOutline);
    c.circle({50.5f, 19}, 1.6f, kOutline);
    c.outline(kOutline, 1.5f);
    return finish(c, 100, {}, {0.5f, 0.5f});
}

// A stone pillar whose top holds a brazier bowl (drawn on its own), its foot on the lower edge.
Art::Picture paintLightTower() {
    Raster c(64, 160, 2.0f);  // 32 x 80 design units
    c.polygon({{4, 80}, {28, 80}, {25, 72}, {7, 72}}, shade(kStone, 0.8f));
    c.rect(9, 22, 23, 72, kStone);
    for (float y : {34.0f, 50.0f, 64.0f}) c.rect(9, y, 23, y + 1.5f, shade(kStone, 0.65f));
    c.capsule({16, 30}, {16, 60}, 0.8f, kViolet.withAlpha(0.6f));
    c.polygon({{5, 22}, {27, 22}, {24, 16}, {8, 16}}, kIron);
    c.outline(kOutline, 1.5f);
    return finish(c, 100, {}, {0.5f, 0.0f});
}

// The brazier bowl: 872 x 760 pixels, its front lip along the polyline its rim mesh follows
// ((0, 520) .. (872, 480) from the top-left); above the lip only the bowl's dark inside shows.
Art::Picture paintBrazierBowl() {
    constexpr float k = 872.0f / 64.0f;
    Raster c(872, 760, k);
    auto d = [](float px, float py) { return Vec2{px / k, py / k}; };
    c.polygon({d(0, 470), d(872, 430), d(760, 760), d(112, 760)}, kIron);
    c.polygon({d(0, 520), d(100, 625), d(215, 686), d(345, 725), d(397, 595), d(461, 725), d(580, 686),
               d(700, 610), d(872, 480), d(872, 430), d(0, 470)},
              Color{0.1f, 0.05f, 0.12f, 1});
    c.polygon({d(0, 520), d(100, 625), d(215, 686), d(345, 725), d(397, 595), d(461, 725), d(580, 686),
               d(700, 610), d(872, 480), d(872, 520), d(700, 650), d(580, 726), d(461, 760), d(397, 640),
               d(345, 760), d(215, 726), d(100, 665), d(0, 560)},
              shade(kViolet, 0.9f));
    c.outline(kOutline, 1.0f);
    return finish(c, 872, {}, {0.5f, 0.0f});
}

// The gate's rift: a tall tear of darkness with a violet rim, 1.8 x 2.7 units round its centre.
Art::Picture paintRift() {
    Raster c(96, 144, 1.5f);  // 64 x 96 design units
    c.glow({32, 48}, 34, kViolet.withAlpha(0.45f));
    c.ellipse({32, 48}, 24, 40, shade(kViolet, 0.8f));
    c.ellipse({32, 48}, 20, 36, Color{0.05f, 0.0f, 0.08f, 1});
    c.ellipse({32, 50}, 10, 24, Color{0.25f, 0.05f, 0.35f, 1});
    c.ellipse({32, 52}, 4, 14, kEmber.withAlpha(0.8f));
    return finish(c, 53.3f);
}

}  // namespace

Art::Picture paintDemonRealm(const ArtSubject& p) {
    if (anyCi(p.name, {"ground"})) return paintGround(p.path);
    if (anyCi(p.name, {"wall"})) return paintWall();
    if (anyCi(p.name, {"throne"})) return paintThrone();
    if (anyCi(p.name, {"banner"})) return paintBanner();
    if (anyCi(p.name, {"remains"})) return paintRemains();
    if (anyCi(p.name, {"rift"})) return paintRift();
    if (anyCi(p.name, {"bowl", "brazier"})) return paintBrazierBowl();
    return paintLightTower();
}

}  // namespace rt::art
