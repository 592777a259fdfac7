/*
 * Draws title, tiles, portals, doors and props in code. A painter lays shapes on a Raster from
 * back to front, since later shapes cover earlier ones, in design units with y down, then hands it
 * to finish with the pixels per world unit. Where the name picks a variant, its words are tested
 * in a fixed order and the first match wins, so moving a test can change pictures. Random ground
 * shades are seeded from the path, so a subject keeps its look.
 */
#include "platform/render/art/painters.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/render/art/art_text.h"
#include "platform/render/art/palette.h"

namespace rt::art {

namespace {

// A number at the end of the name is the style; the name's hash, reduced to 0..8, is the fallback,
// so other names still get a steady colour.
int styleNumber(std::string_view name) { return toInt(trailingDigits(name), static_cast<int>(fnv1a(name) % 9u)); }

Color groundColor(int style) {
    static const Color kGround[] = {
        {0.42f, 0.38f, 0.34f, 1}, {0.36f, 0.4f, 0.5f, 1},  {0.5f, 0.32f, 0.28f, 1},
        {0.34f, 0.46f, 0.32f, 1}, {0.42f, 0.34f, 0.52f, 1}, {0.62f, 0.55f, 0.38f, 1},
        {0.32f, 0.26f, 0.42f, 1}, {0.35f, 0.55f, 0.3f, 1},  {0.22f, 0.26f, 0.42f, 1},
    };
    // The cast keeps a negative style inside the table and larger numbers wrap: 12 % 9 = 3, the
    // fourth entry. The 9 must match the table's length.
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
    // At half a pixel per design unit, 32 pixels cover 64 units, so the shapes use 0..64; 32
    // pixels per world unit make the tile one unit wide.
    Raster c(32, 32, 0.5f);
    const Color base = groundColor(styleNumber(p.name));
    c.rect(0, 0, 64, 64, base);
    // The loop takes one number per slab from this generator, so an extra draw before it would
    // shift the shades of existing tiles.
    Rng rng(fnv1a(p.path));
    for (int i = 0; i < 4; ++i) {
        // i % 2 is the column and i / 2 the row, so slab 3 starts at (32, 32). The 2-unit inset
        // leaves 4-unit joints of the base colour between slabs.
        const float x = (i % 2) * 32.0f, y = (i / 2) * 32.0f;
        c.rect(x + 2, y + 2, x + 30, y + 30, shade(base, rng.range(0.9f, 1.12f)));
    }
    c.capsule({10, 12}, {22, 20}, 1.5f, shade(base, 0.7f));
    return finish(c, 32);
}

Art::Picture paintWallTile(const ArtSubject& p) {
    Raster c(32, 32, 0.5f);
    // Walls use the ground's colours, darkened, so wall and floor of one style number match. Slime
    // replaces the base before anything is drawn, so mortar and bricks both turn green.
    Color base = shade(groundColor(styleNumber(p.name)), 0.55f);
    if (anyCi(p.name, {"slime"})) base = {0.2f, 0.45f, 0.2f, 1};
    c.rect(0, 0, 64, 64, shade(base, 0.7f));
    for (int row = 0; row < 4; ++row) {
        const float y = row * 16.0f, off = (row % 2) * 16.0f;
        // Odd rows shift by half a brick. Column -1 puts a brick at -14..14 there, whose visible
        // half continues the one cut off at 50..64, so the courses join when tiles repeat
        // sideways.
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
    // Tested after the colour choice because a dim portal keeps a greyed, darker form of that
    // colour.
    if (anyCi(p.name, {"dim"})) {
        // A closed portal: a faint ring on the floor, no glow.
        const Color dim = mixc(shade(col, 0.45f), Color{0.3f, 0.3f, 0.34f, 1}, 0.5f);
        c.ellipse({32, 32}, 24, 24, dim.withAlpha(0.25f));
        c.ring({32, 32}, 20, 25, dim.withAlpha(0.8f));
        for (int i = 0; i < 4; ++i) c.arc({32, 32}, 14.0f, i * 90.0f + 20.0f, i * 90.0f + 70.0f, 2, dim.withAlpha(0.6f));
        return finish(c, 64);
    }
    c.glow({32, 32}, 32, col.withAlpha(0.7f));
    c.ellipse({32, 32}, 22, 28, shade(col, 0.4f));
    // Arcs at radii 8, 14 and 20 start 70 degrees apart and sweep 250, so their 110-degree gaps
    // are staggered into a swirl; the mix with white grows outwards: 0, 0.3, 0.6.
    for (int i = 0; i < 3; ++i) c.arc({32, 32}, 8.0f + i * 6.0f, i * 70.0f, i * 70.0f + 250.0f, 3, mixc(col, kWhite, 0.3f * i));
    return finish(c, 64);
}

namespace {

// The trim of a door by the difficulty word of its name.
Color doorTrim(std::string_view name) {
    if (anyCi(name, {"nightmare"})) return {0.95f, 0.45f, 0.2f, 1};
    if (anyCi(name, {"hell"})) return {0.9f, 0.15f, 0.15f, 1};
    if (anyCi(name, {"challenge"})) return {0.75f, 0.3f, 0.95f, 1};
    if (anyCi(name, {"transcendence"})) return {0.3f, 0.5f, 1.0f, 1};
    if (anyCi(name, {"hero"})) return kGold;
    if (anyCi(name, {"mythic"})) return {0.3f, 0.95f, 0.85f, 1};
    return {0.62f, 0.6f, 0.58f, 1};
}

constexpr Color kDoorStone{0.45f, 0.43f, 0.46f, 1};
constexpr Color kDoorWood{0.46f, 0.28f, 0.13f, 1};
constexpr Color kDoorDark{0.06f, 0.05f, 0.08f, 1};

// Drapes beside a door: a red cloth on a gold rod, gathered by a tie.
Art::Picture paintCurtain() {
    Raster c(32, 96);
    const Color cloth{0.62f, 0.1f, 0.14f, 1};
    c.rect(2, 2, 30, 6, kGold);
    // The cloth narrows from 24 units at the rod to 12 at y 56, where the gold tie drawn later
    // covers the waist.
    c.polygon({{4, 6}, {28, 6}, {22, 56}, {30, 94}, {4, 94}, {10, 56}}, cloth);
    for (float x : {10.0f, 16.0f, 22.0f}) c.capsule({x, 8}, {x - 1.5f + (x - 16) * 0.2f, 50}, 1.2f, shade(cloth, 0.7f));
    c.rect(8, 54, 24, 59, kGold);
    c.outline(kOutline, 1.5f);
    return finish(c, 32);
}

// A door on a side wall seen from the room: a narrow frame in perspective, the door leaf inside.
Art::Picture paintSideDoor(bool right, Color trim) {
    Raster c(48, 112, 1.5f);  // 32 x 74.7 design units, 1.5 x 3.5 world units
    // Mirrors about the middle of the 32-unit width, so one set of coordinates serves both walls:
    // 4 stays 4 on the left and becomes 28 on the right.
    auto x = [right](float v) { return right ? 32.0f - v : v; };
    c.polygon({{x(4), 12}, {x(28), 2}, {x(28), 74}, {x(4), 66}}, kDoorStone);
    c.polygon({{x(8), 18}, {x(24), 10}, {x(24), 72}, {x(8), 64}}, trim);
    c.polygon({{x(10), 21}, {x(22), 14}, {x(22), 71}, {x(10), 63}}, kDoorDark);
    // The leaf ends at 19 while the opening runs to 22, so a dark strip remains and the door looks
    // ajar.
    c.polygon({{x(10), 24}, {x(19), 18}, {x(19), 70}, {x(10), 62}}, kDoorWood);
    for (float t : {0.33f, 0.66f}) {
        const float px = 10 + 9 * t;
        c.capsule({x(px), 24 - 6 * t}, {x(px), 66 + 4 * t}, 0.7f, shade(kDoorWood, 0.65f));
    }
    c.circle({x(17), 44}, 1.8f, kGold);
    c.outline(kOutline, 2);
    return finish(c, 32);
}

// A door in the top or bottom wall seen from the front: an arched stone frame with the difficulty's
// trim, two wooden leaves ajar over the dark beyond; a bottom door shows steps going down.
Art::Picture paintFrontDoor(bool down, Color trim) {
    Raster c(96, 112, 1.5f);  // 64 x 74.7 design units, 3 x 3.5 world units
    c.rect(4, 30, 60, 74.5f, kDoorStone);
    c.circle({32, 30}, 28, kDoorStone);
    c.ring({32, 30}, 22, 26, trim);
    c.rect(8, 30, 12, 74.5f, trim);
    c.rect(52, 30, 56, 74.5f, trim);
    // The opening goes over the trim ring, whose lower half would otherwise cross the doorway.
    c.rect(14, 32, 50, 74.5f, kDoorDark);
    c.circle({32, 32}, 18, kDoorDark);
    if (down) {
        for (int i = 0; i < 4; ++i) {
            // Steps get narrower and darker as they descend: the first spans 18..46 at y 42, the
            // fourth 24..40 at y 66.
            const float y = 42.0f + i * 8.0f, inset = 4.0f + i * 2.0f;
            c.rect(14 + inset, y, 50 - inset, y + 4, shade(kDoorStone, 0.85f - 0.12f * i));
        }
    } else {
        // The leaves stop at 27 and 37, leaving 10 units of dark between them. Their tops slope to
        // y 40, where the plank lines start so as not to stick out above.
        c.polygon({{14, 36}, {27, 40}, {27, 74.5f}, {14, 74.5f}}, kDoorWood);
        c.polygon({{50, 36}, {37, 40}, {37, 74.5f}, {50, 74.5f}}, kDoorWood);
        for (float px : {18.5f, 23.0f, 41.0f, 45.5f}) c.rect(px - 0.6f, 40, px + 0.6f, 74.5f, shade(kDoorWood, 0.65f));
        c.circle({25, 58}, 1.8f, kGold);
        c.circle({39, 58}, 1.8f, kGold);
    }
    c.polygon({{28, 2}, {36, 2}, {34, 10}, {30, 10}}, trim);  // keystone
    c.outline(kOutline, 2);
    return finish(c, 32);
}

}  // namespace

// A curtain is tested first because it uses no trim. Side words outrank down and bottom, which are
// read just for a front door; a name with none of these gets the front door with leaves.
Art::Picture paintDoor(const ArtSubject& p) {
    if (anyCi(p.name, {"curtain"})) return paintCurtain();
    const Color trim = doorTrim(p.name);
    if (anyCi(p.name, {"left"})) return paintSideDoor(false, trim);
    if (anyCi(p.name, {"right"})) return paintSideDoor(true, trim);
    return paintFrontDoor(anyCi(p.name, {"down", "bottom"}), trim);
}

Art::Picture paintBrazier(const ArtSubject& p) {
    Raster c(64, 64);
    // Tested before skull, so a name with both words gets the bracket.
    if (anyCi(p.name, {"mount"})) {
        // A wall torch's bracket and its unlit head; the flame is an effect of its own. "Top"
        // hangs from the wall above, "Side" reaches out of the right wall.
        const Color iron{0.3f, 0.3f, 0.34f, 1};
        const Color wood{0.45f, 0.28f, 0.14f, 1};
        if (anyCi(p.name, {"side"})) {
            c.rect(52, 26, 60, 46, iron);
            c.capsule({54, 36}, {34, 36}, 2.5f, iron);
            c.capsule({34, 50}, {30, 26}, 3.0f, wood);
            c.roundRect(25, 18, 37, 28, 3, shade(iron, 1.3f));
        } else {
            c.roundRect(23, 32, 41, 46, 2, iron);
            c.capsule({32, 54}, {32, 24}, 3.0f, wood);
            c.rect(27, 40, 37, 43, shade(iron, 1.3f));
            c.roundRect(26, 16, 38, 26, 3, shade(iron, 1.3f));
        }
        c.outline(kOutline, 2);
        return finish(c, 64);
    }
    const bool skull = anyCi(p.name, {"skull"});
    const Color flame = skull ? Color{0.7f, 0.35f, 1.0f, 1} : Color{1.0f, 0.55f, 0.15f, 1};
    if (skull) {
        // A skull brazier is drawn unlit: its fire is an effect of its own, shown when lit.
        c.polygon({{12, 22}, {52, 22}, {44, 34}, {20, 34}}, {0.28f, 0.26f, 0.3f, 1});
        c.ellipse({32, 22}, 20, 4, {0.12f, 0.1f, 0.12f, 1});
        c.circle({32, 44}, 11, {0.93f, 0.91f, 0.84f, 1});
        c.rect(26, 50, 38, 57, {0.93f, 0.91f, 0.84f, 1});
        c.circle({28, 43}, 2.8f, kOutline);
        c.circle({36, 43}, 2.8f, kOutline);
        for (float x : {29.0f, 32.0f, 35.0f}) c.rect(x - 0.6f, 52, x + 0.6f, 57, kOutline);
        c.polygon({{22, 56}, {42, 56}, {46, 63}, {18, 63}}, {0.3f, 0.28f, 0.32f, 1});
        c.outline(kOutline, 2);
        return finish(c, 64);
    }
    // The flame reaches down to y 38 and the bowl starts at 36, so the bowl has to come later to
    // hide the flame's foot.
    c.glow({32, 24}, 28, flame.withAlpha(0.55f));
    c.polygon({{32, 2}, {44, 26}, {40, 38}, {24, 38}, {20, 26}}, flame);
    c.polygon({{32, 14}, {38, 28}, {36, 36}, {28, 36}, {26, 28}}, {1, 0.95f, 0.6f, 1});
    c.polygon({{14, 36}, {50, 36}, {42, 50}, {22, 50}}, {0.35f, 0.35f, 0.4f, 1});
    c.rect(28, 50, 36, 62, {0.3f, 0.3f, 0.34f, 1});
    return finish(c, 64);
}

Art::Picture paintTimePickup(const ArtSubject& p) {
    Raster c(64, 64);
    std::string label = "+";
    std::string_view n = p.name;
    // Digits are gathered in order, adjacent or not: "Time30" gives "+30", "T2x15" gives "+215",
    // and a name without digits just "+". The cast is needed because isdigit is undefined for
    // negative char values.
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
Art::Picture paintTrainingDummy(const ArtSubject&) {
    Raster c(64, 128);
    const Color wood{0.46f, 0.3f, 0.16f, 1};
    const Color straw{0.88f, 0.74f, 0.4f, 1};
    const Color strawDark{0.7f, 0.55f, 0.26f, 1};
    const Color rope{0.55f, 0.4f, 0.2f, 1};
    const Color red{0.84f, 0.2f, 0.17f, 1};
    const Color cream{0.97f, 0.93f, 0.82f, 1};
    c.ellipse({32, 123}, 15, 3.5f, {0, 0, 0, 0.3f});
    // The post, driven into the ground, and the crossbar the arms are tied to.
    c.rect(28.5f, 44, 35.5f, 123, wood);
    c.rect(30, 44, 31.5f, 123, shade(wood, 1.25f));
    c.rect(6, 50, 58, 56, wood);
    for (const float x : {7.0f, 57.0f}) c.polygon({{x - 4, 47}, {x + 4, 47}, {x + 5, 60}, {x - 5, 60}}, straw);
    // The straw body and head, bound with rope.
    c.ellipse({32, 66}, 17, 24, straw);
    c.circle({32, 27}, 12.5f, straw);
    for (const float x : {22.0f, 27.0f, 37.0f, 42.0f}) c.rect(x - 0.5f, 48, x + 0.5f, 86, strawDark);
    for (const float x : {27.0f, 32.0f, 37.0f}) c.rect(x - 0.5f, 17, x + 0.5f, 37, strawDark);
    // The ropes come after body, head and strands to lie over them; the one at y 37..40 hides the
    // foot of the head, which ends at 39.5.
    c.rect(17, 43, 47, 46.5f, rope);
    c.rect(16, 82, 48, 85.5f, rope);
    c.rect(22, 37, 42, 40, rope);
    c.polygon({{22, 88}, {42, 88}, {38, 98}, {26, 98}}, straw);
    // The target.
    c.circle({32, 64}, 12, red);
    c.circle({32, 64}, 8.5f, cream);
    c.circle({32, 64}, 5, red);
    c.circle({32, 64}, 1.8f, cream);
    c.outline(kOutline, 2);
    return finish(c, 64);
}
}  // namespace rt::art
