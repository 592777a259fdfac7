/*
 * Paints the interface pictures, each on a raster of its own that finish turns into a picture.
 * Fixed shapes are combined with colours and variants chosen from the subject's name or a hash, so
 * the same subject gives the same picture. Later shapes cover earlier ones, and outlines come last
 * because they go around all that is already drawn. Lettering with its own outline is made on a
 * second raster and then laid on top.
 */
#include "platform/render/art/painters.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/render/art/art_text.h"
#include "platform/render/art/palette.h"

namespace rt::art {

namespace {

// Takes up to two capitals; the first letter or digit counts even when it is not a capital.
// "fireBall" gives "FB", "slash" gives "S", and a name with neither letters nor digits gives "?".
std::string skillInitials(std::string_view name) {
    std::string s;
    for (char ch : name) {
        if (std::isupper(static_cast<unsigned char>(ch)) || (s.empty() && std::isalnum(static_cast<unsigned char>(ch))))
            s.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        if (s.size() == 2) break;
    }
    return s.empty() ? std::string("?") : s;
}

// The first matching row wins, so a name that fits both red and blue comes out red.
Color uiAccent(std::string_view name) {
    if (anyCi(name, {"red", "cancel", "close", "no"})) return {0.9f, 0.3f, 0.25f, 1};
    if (anyCi(name, {"blue", "ok", "confirm", "yes"})) return {0.3f, 0.55f, 0.95f, 1};
    if (anyCi(name, {"green"})) return {0.35f, 0.8f, 0.35f, 1};
    if (anyCi(name, {"gray", "grey", "disable"})) return {0.55f, 0.55f, 0.58f, 1};
    return {0.95f, 0.72f, 0.22f, 1};
}

Art::Picture drawBadge(const ArtSubject& p, float ppu) {
    Raster c(64, 64);
    // The hash of the whole path picks one of 360 hues, so equal names in different folders can
    // still differ in colour.
    const Color col = hsv(static_cast<float>(fnv1a(p.path) % 360u), 0.55f, 0.8f);
    c.roundRect(4, 4, 60, 60, 14, col);
    c.roundRect(8, 7, 56, 24, 9, mixc(col, kWhite, 0.3f));
    // The letter needs its own raster: outlined on the badge, it would get no rim, since the
    // outline goes under pixels that are already solid there.
    Raster letter(64, 64);
    char initial = '?';
    for (char ch : p.name)
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            initial = ch;
            break;
        }
    letter.text(std::string(1, initial), {32, 33}, 5, kWhite);
    letter.outline(kOutline, 2);
    c.composite(letter);
    c.outline(kOutline, 2);
    return finish(c, ppu);
}

// Indexed by the number that ends the path; the bound of 7 in paintDigitSuffix must follow the
// length of this table.
const char* const kSuffixes[] = {"K", "M", "B", "T", "Qa", "Qi", "Sx"};

// One digit of a damage number, or its unit suffix. A number's digits stand one unit apart, so
// a digit's picture is one unit wide and its glyph, drawn wide, fills most of it: neighbouring
// digits read as one number. A two-letter suffix gets a wider picture with narrower letters.
Art::Picture drawDigit(std::string_view label) {
    // One glyph is 5 * 8.4 = 42 pixels wide in a picture of 56, which is one unit. A pair is 12 *
    // 6 - 6 = 66 wide in a picture of 84, or 1.5 units.
    constexpr float kPixelsPerUnit = 56;
    const bool pair = label.size() > 1;
    const int width = pair ? 84 : 56;
    Raster c(width, 60);
    const float cellX = pair ? 6.0f : 8.4f, cellY = 7.0f;
    c.text(label, {width * 0.5f, 30}, cellX, cellY, kWhite);
    // The font's 1 is a narrow stroke; a foot as wide as the other digits keeps it from standing
    // apart from its neighbours.
    if (label == "1") c.rect(width * 0.5f - 2.5f * cellX, 30 + 2.5f * cellY, width * 0.5f + 2.5f * cellX, 30 + 3.5f * cellY, kWhite);
    c.outline(kOutline, 3);
    return finish(c, kPixelsPerUnit);
}

}  // namespace

Art::Picture paintSkillIcon(const ArtSubject& p) {
    Raster c(64, 64);
    // Hashes the name, not the path, so a skill keeps its colour wherever its icon is stored.
    const Color col = hsv(static_cast<float>(fnv1a(p.name) % 360u), 0.65f, 0.7f);
    c.circle({32, 32}, 29, shade(col, 0.6f));
    c.circle({32, 32}, 25, col);
    c.glow({32, 26}, 22, mixc(col, kWhite, 0.6f).withAlpha(0.6f));
    Raster letters(64, 64);
    const std::string ini = skillInitials(p.name);
    // Two letters at cell 3 are 33 wide and one at cell 4 is 20, so both fit inside the inner
    // disc, which is 50 across.
    letters.text(ini, {32, 33}, ini.size() > 1 ? 3.0f : 4.0f, kWhite);
    letters.outline(kOutline, 2);
    c.composite(letters);
    c.outline(kOutline, 1.5f);
    return finish(c, 100);
}

Art::Picture paintUiPanel(const ArtSubject&) {
    Raster c(48, 48);
    c.roundRect(0, 0, 48, 48, 10, {0.12f, 0.14f, 0.22f, 0.95f});
    c.roundFrame(0, 0, 48, 48, 10, 3, {0.48f, 0.54f, 0.75f, 1});
    // The border of 16 is wider than the corner radius of 10, so the rounded corners lie wholly
    // within it; keep it so if either number changes.
    return finish(c, 100, {16, 16, 16, 16});
}

Art::Picture paintUiButton(const ArtSubject& p) {
    Raster c(64, 32);
    const Color col = uiAccent(p.name);
    c.roundRect(0, 0, 64, 32, 10, shade(col, 0.6f));
    // The face stops 4 short of the darker base, which leaves a lip along the bottom edge.
    c.roundRect(0, 0, 64, 28, 10, col);
    c.roundRect(4, 3, 60, 12, 5, mixc(col, kWhite, 0.35f));
    return finish(c, 100, {12, 12, 12, 12});
}

Art::Picture paintUiSlot(const ArtSubject&) {
    Raster c(64, 64);
    c.roundRect(0, 0, 64, 64, 8, {0.1f, 0.1f, 0.13f, 0.9f});
    c.roundFrame(0, 0, 64, 64, 8, 3, {0.55f, 0.55f, 0.6f, 1});
    return finish(c, 100, {12, 12, 12, 12});
}

Art::Picture paintUiGauge(const ArtSubject& p) {
    Raster c(64, 16);
    Color col{0.35f, 0.85f, 0.35f, 1};
    const std::string_view n = p.name;
    if (startsWith(n, "Hp") || startsWith(n, "HP") || anyCi(n, {"health", "red"})) col = {0.9f, 0.2f, 0.2f, 1};
    else if (startsWith(n, "Mp") || startsWith(n, "MP") || anyCi(n, {"mana", "blue"})) col = {0.25f, 0.5f, 1.0f, 1};
    else if (anyCi(n, {"exp", "yellow"})) col = {1.0f, 0.85f, 0.25f, 1};
    // Tested last and on its own so that it overrides the fill colours: a background named for
    // health is dark, not red.
    if (anyCi(n, {"back", "bg", "frame"})) col = {0.12f, 0.12f, 0.15f, 0.9f};
    c.roundRect(0, 0, 64, 16, 7, col);
    // The highlight takes the alpha of col, so a translucent background does not get an opaque
    // stripe.
    c.roundRect(3, 2, 61, 6, 2, mixc(col, kWhite, 0.4f).withAlpha(col.a));
    return finish(c, 100, {7, 7, 7, 7});
}

Art::Picture paintUiJoystick(const ArtSubject&) {
    Raster c(128, 128);
    c.circle({64, 64}, 60, kWhite.withAlpha(0.15f));
    c.ring({64, 64}, 58, 63, kWhite.withAlpha(0.55f));
    for (int i = 0; i < 4; ++i) {
        const float a = i * kPi / 2;
        // n is d turned by a quarter, so the base spreads evenly to both sides. For i = 0 the tip
        // is (116, 64) and the base corners are (106, 72) and (106, 56).
        const Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const Vec2 tip = Vec2{64, 64} + d * 52, base = Vec2{64, 64} + d * 42;
        c.polygon({tip, base + n * 8, base - n * 8}, kWhite.withAlpha(0.45f));
    }
    return finish(c, 100);
}

Art::Picture paintUiJoystickHandle(const ArtSubject&) {
    Raster c(64, 64);
    c.circle({32, 32}, 30, kWhite.withAlpha(0.85f));
    c.circle({32, 32}, 24, {0.82f, 0.84f, 0.9f, 0.95f});
    c.ellipse({27, 24}, 10, 6, kWhite.withAlpha(0.6f));
    return finish(c, 100);
}

Art::Picture paintUiCursor(const ArtSubject&) {
    Raster c(32, 32);
    const Color col{1.0f, 0.92f, 0.45f, 1};
    c.roundFrame(0, 0, 32, 32, 6, 3, col);
    // Only the outer third of the band is darkened, so this has to follow the wider frame; the
    // middle stays transparent.
    c.roundFrame(0, 0, 32, 32, 6, 1, shade(col, 0.7f));
    return finish(c, 100, {10, 10, 10, 10});
}

Art::Picture paintUiLock(const ArtSubject& p) {
    Raster c(48, 48);
    const bool open = anyCi(p.name, {"unlock"});
    const Color metal{0.8f, 0.82f, 0.88f, 1};
    // With y pointing down, 180 to 360 degrees is the upper half of the circle. The open shackle
    // sits 8 further right and 2 higher than the closed one.
    if (open) c.arc({32, 18}, 10, 180, 360, 4.5f, metal);
    else c.arc({24, 20}, 10, 180, 360, 4.5f, metal);
    // The closed shackle has two legs that run down to 26, past the body's top at 24; the body is
    // drawn afterwards and hides their ends. The open one gets just its right leg, so its left end
    // hangs free.
    if (!open) {
        c.capsule({14, 20}, {14, 26}, 4.5f, metal);
        c.capsule({34, 20}, {34, 26}, 4.5f, metal);
    } else {
        c.capsule({42, 18}, {42, 24}, 4.5f, metal);
    }
    c.roundRect(8, 24, 40, 46, 4, kGold);
    c.circle({24, 32}, 3.5f, kOutline);
    c.rect(22.5f, 32, 25.5f, 40, kOutline);
    c.outline(kOutline, 1.5f);
    return finish(c, 100);
}

Art::Picture paintUiSwitch(const ArtSubject& p) {
    Raster c(96, 48);
    // "off" wins when a name matches both words.
    const bool on = anyCi(p.name, {"on"}) && !anyCi(p.name, {"off"});
    const Color track = on ? Color{0.3f, 0.78f, 0.4f, 1} : Color{0.42f, 0.43f, 0.48f, 1};
    c.roundRect(2, 4, 94, 44, 20, shade(track, 0.65f));
    c.roundRect(4, 6, 92, 40, 17, track);
    // Both places lie 22 from the middle of the 96-wide track, right for on and left for off.
    const Vec2 knob{on ? 70.0f : 26.0f, 24.0f};
    c.circle(knob, 17, kWhite);
    c.ellipse(knob - Vec2{4, 5}, 8, 5, Color{1, 1, 1, 0.7f});
    c.outline(kOutline, 1.5f);
    return finish(c, 100);
}

Art::Picture paintUiArrow(const ArtSubject& p) {
    Raster c(48, 48);
    float angle = 0;  // right
    if (anyCi(p.name, {"left"})) angle = 180;
    else if (anyCi(p.name, {"up", "top"})) angle = 270;
    else if (anyCi(p.name, {"down", "bottom"})) angle = 90;
    // Points are given around the origin, pointing right, and moved to the picture's centre after
    // turning. Since y points down, 90 is down and 270 is up.
    auto rot = [&](Vec2 v) { return Vec2{24, 24} + v.rotated(angle); };
    c.polygon({rot({-16, -6}), rot({2, -6}), rot({2, -15}), rot({18, 0}), rot({2, 15}), rot({2, 6}), rot({-16, 6})},
              kWhite);
    c.outline(kOutline, 2);
    return finish(c, 100);
}

Art::Picture paintUiRoomDoors(const ArtSubject& p) {
    Raster c(64, 64);
    // Rows grow downwards in the raster: "Up" is the stub at y = 0.
    c.roundRect(12, 12, 52, 52, 5, kWhite);
    // Four separate tests, not a chain, so one name can open several doors. Each stub is 14 wide,
    // centred on 32, and runs from the room to the picture's edge.
    if (anyCi(p.name, {"up"})) c.rect(25, 0, 39, 12, kWhite);
    if (anyCi(p.name, {"down"})) c.rect(25, 52, 39, 64, kWhite);
    if (anyCi(p.name, {"left"})) c.rect(0, 25, 12, 39, kWhite);
    if (anyCi(p.name, {"right"})) c.rect(52, 25, 64, 39, kWhite);
    return finish(c, 100);
}

Art::Picture paintUiIcon(const ArtSubject& p) { return drawBadge(p, 100); }
Art::Picture paintGeneric(const ArtSubject& p) { return drawBadge(p, 64); }

Art::Picture paintDigitSuffix(const ArtSubject& p) {
    // Without a dash rfind gives npos, and npos + 1 wraps to 0, so the whole segment is read. A
    // number outside 0..6 is labelled "?", while 4 gives "Qa".
    const int n = toInt(lastSegment(p.path).substr(lastSegment(p.path).rfind('-') + 1), -1);
    const char* label = (n >= 0 && n < 7) ? kSuffixes[n] : "?";
    return drawDigit(label);
}

// Entries go from 0 to 9, so an entry's index is its digit; the names end in "_0" to "_9".
std::vector<SheetEntry> paintDigits(const ArtSubject& p) {
    std::vector<SheetEntry> out;
    for (int d = 0; d < 10; ++d)
        out.push_back({std::string(p.name) + "_" + std::to_string(d), drawDigit(std::string(1, static_cast<char>('0' + d)))});
    return out;
}

}  // namespace rt::art
