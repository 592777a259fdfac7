#include "platform/render/art/painters.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/render/art/art_text.h"
#include "platform/render/art/palette.h"

namespace rt::art {

namespace {

int styleNumber(std::string_view name) { return toInt(trailingDigits(name), static_cast<int>(fnv1a(name) % 9u)); }

Color groundColor(int style) {
    static const Color kGround[] = {
        {0.42f, 0.38f, 0.34f, 1}, {0.36f, 0.4f, 0.5f, 1},  {0.5f, 0.32f, 0.28f, 1},
        {0.34f, 0.46f, 0.32f, 1}, {0.42f, 0.34f, 0.52f, 1}, {0.62f, 0.55f, 0.38f, 1},
        {0.32f, 0.26f, 0.42f, 1}, {0.35f, 0.55f, 0.3f, 1},  {0.22f, 0.26f, 0.42f, 1},
    };
    return kGround[static_cast<unsigned>(style) % 9u];
}

}  // namespace

Art::Picture paintTitle(const ArtSubject&) {
    Raster c(256, 96);
    c.polygon({{8, 20}, {248, 20}, {236, 48}, {248, 76}, {8, 76}, {20, 48}}, kGold);
    c.rect(20, 30, 236, 66, {0.35f, 0.12f, 0.1f, 1});
    c.text("TOWER", {128, 48}, 4, kGold);
    c.outline(kOutline, 2);
    return finish(c, 100);
}

Art::Picture paintGroundTile(const ArtSubject& p) {
    Raster c(32, 32, 0.5f);
    const Color base = groundColor(styleNumber(p.name));
    c.rect(0, 0, 64, 64, base);
    Rng rng(fnv1a(p.path));
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2) * 32.0f, y = (i / 2) * 32.0f;
        c.rect(x + 2, y + 2, x + 30, y + 30, shade(base, rng.range(0.9f, 1.12f)));
    }
    c.capsule({10, 12}, {22, 20}, 1.5f, shade(base, 0.7f));
    return finish(c, 32);
}

Art::Picture paintWallTile(const ArtSubject& p) {
    Raster c(32, 32, 0.5f);
    Color base = shade(groundColor(styleNumber(p.name)), 0.55f);
    if (anyCi(p.name, {"slime"})) base = {0.2f, 0.45f, 0.2f, 1};
    c.rect(0, 0, 64, 64, shade(base, 0.7f));
    for (int row = 0; row < 4; ++row) {
        const float y = row * 16.0f, off = (row % 2) * 16.0f;
        for (int col = -1; col < 3; ++col) {
            const float x = col * 32.0f + off;
            c.rect(x + 2, y + 2, x + 30, y + 14, base);
        }
    }
    if (anyCi(p.name, {"slime"}))
        for (float x : {12.0f, 36.0f, 52.0f}) c.ellipse({x, 58}, 4, 6, {0.45f, 0.95f, 0.4f, 0.9f});
    return finish(c, 32);
}

Art::Picture paintCarpet(const ArtSubject&) {
    Raster c(64, 64);
    c.rect(0, 0, 64, 64, {0.6f, 0.1f, 0.12f, 1});
    c.rect(4, 4, 60, 8, kGold);
    c.rect(4, 56, 60, 60, kGold);
    c.rect(4, 4, 8, 60, kGold);
    c.rect(56, 4, 60, 60, kGold);
    return finish(c, 64, {12, 12, 12, 12});
}

Art::Picture paintPortal(const ArtSubject& p) {
    Raster c(96, 96, 1.5f);
    Color col{0.65f, 0.35f, 1.0f, 1};
    if (anyCi(p.name, {"demon"})) col = {0.95f, 0.2f, 0.25f, 1};
    else if (anyCi(p.name, {"slime"})) col = {0.35f, 0.95f, 0.4f, 1};
    else if (anyCi(p.name, {"home"})) col = {0.35f, 0.65f, 1.0f, 1};
    else if (anyCi(p.name, {"other", "retry"})) col = {0.3f, 0.95f, 1.0f, 1};
    c.glow({32, 32}, 32, col.withAlpha(0.7f));
    c.ellipse({32, 32}, 22, 28, shade(col, 0.4f));
    for (int i = 0; i < 3; ++i) c.arc({32, 32}, 8.0f + i * 6.0f, i * 70.0f, i * 70.0f + 250.0f, 3, mixc(col, kWhite, 0.3f * i));
    return finish(c, 64);
}

Art::Picture paintDoor(const ArtSubject&) {
    Raster c(64, 64);
    c.roundRect(10, 4, 54, 64, 20, {0.42f, 0.26f, 0.12f, 1});
    for (float x : {21.0f, 32.0f, 43.0f}) c.rect(x - 0.8f, 10, x + 0.8f, 64, {0.3f, 0.18f, 0.08f, 1});
    c.circle({46, 38}, 3, kGold);
    c.outline(kOutline, 2);
    return finish(c, 64);
}

Art::Picture paintBrazier(const ArtSubject& p) {
    Raster c(64, 64);
    const bool skull = anyCi(p.name, {"skull"});
    const Color flame = skull ? Color{0.7f, 0.35f, 1.0f, 1} : Color{1.0f, 0.55f, 0.15f, 1};
    c.glow({32, 24}, 28, flame.withAlpha(0.55f));
    c.polygon({{32, 2}, {44, 26}, {40, 38}, {24, 38}, {20, 26}}, flame);
    c.polygon({{32, 14}, {38, 28}, {36, 36}, {28, 36}, {26, 28}}, {1, 0.95f, 0.6f, 1});
    if (skull) {
        c.circle({32, 46}, 10, {0.93f, 0.91f, 0.84f, 1});
        c.circle({28, 46}, 2.5f, kOutline);
        c.circle({36, 46}, 2.5f, kOutline);
    } else {
        c.polygon({{14, 36}, {50, 36}, {42, 50}, {22, 50}}, {0.35f, 0.35f, 0.4f, 1});
        c.rect(28, 50, 36, 62, {0.3f, 0.3f, 0.34f, 1});
    }
    return finish(c, 64);
}

Art::Picture paintTimePickup(const ArtSubject& p) {
    Raster c(64, 64);
    std::string label = "+";
    std::string_view n = p.name;
    for (char ch : n)
        if (std::isdigit(static_cast<unsigned char>(ch))) label.push_back(ch);
    c.circle({32, 32}, 28, {0.25f, 0.85f, 1.0f, 1});
    c.circle({32, 32}, 23, {0.9f, 0.98f, 1.0f, 1});
    Raster t(64, 64);
    t.text(label, {32, 33}, 3.5f, {0.1f, 0.35f, 0.7f, 1});
    c.composite(t);
    c.outline(kOutline, 2);
    return finish(c, 64);
}
}  // namespace rt::art
