/*
 * Draws item icons, item frames and sets of matching pieces. The small draw functions each paint
 * one figure on the 64 x 64 grid without an outline; drawGlyph picks one by glyph and decides
 * which of the two colours it gets. itemPicture puts the figure over an optional glow and adds the
 * outline, and both paintItem and paintItemSet go through it. Colours a look leaves unset come
 * from a hash of the subject's name, so a picture looks the same on every run.
 */
#include "platform/render/art/painters.h"

#include <cmath>

#include "platform/render/art/art_text.h"
#include "platform/render/art/palette.h"

namespace rt::art {

namespace {

// The blade runs up to the right and the guard crosses it at a right angle. The guard comes after
// the blade so that it covers the blade's lower end, and the grip and pommel follow.
void drawSword(Raster& c, Color metal) {
    c.capsule({22, 42}, {48, 16}, 8, metal);
    c.polygon({{44, 12}, {57, 7}, {52, 20}}, metal);
    c.capsule({26, 38}, {46, 18}, 2, shade(metal, 1.25f));
    c.capsule({14, 34}, {30, 50}, 5, kGold);
    c.capsule({19, 45}, {10, 54}, 4, kWood);
    c.circle({9, 55}, 3.5f, kGold);
}

void drawBow(Raster& c, Color wood) {
    c.arc({42, 32}, 24, 125, 235, 5, wood);
    // The string must meet the ends of the arc, so both are worked out from the arc's own centre,
    // radius and angles: 125 degrees gives about (28.2, 51.7) and 235 degrees (28.2, 12.3). Change
    // the arc and these lines must change with it.
    const Vec2 top{42 + std::cos(125 * kDeg2Rad) * 24, 32 + std::sin(125 * kDeg2Rad) * 24};
    const Vec2 bottom{42 + std::cos(235 * kDeg2Rad) * 24, 32 + std::sin(235 * kDeg2Rad) * 24};
    c.capsule(top, bottom, 1.5f, {0.95f, 0.95f, 0.9f, 1});
    c.capsule({12, 32}, {50, 32}, 2.5f, {0.75f, 0.75f, 0.8f, 1});
    c.polygon({{50, 27}, {58, 32}, {50, 37}}, {0.8f, 0.8f, 0.85f, 1});
    c.polygon({{10, 28}, {16, 32}, {10, 36}, {13, 32}}, {0.9f, 0.3f, 0.3f, 1});
}

void drawStaff(Raster& c, Color orb) {
    c.capsule({20, 58}, {40, 16}, 5, kWood);
    c.glow({42, 12}, 14, orb.withAlpha(0.7f));
    c.circle({42, 12}, 8, orb);
    c.circle({39, 9}, 2.5f, kWhite.withAlpha(0.8f));
}

void drawArmor(Raster& c, Color metal) {
    c.polygon({{14, 16}, {24, 11}, {32, 17}, {40, 11}, {50, 16}, {55, 30}, {46, 32}, {46, 55}, {18, 55}, {18, 32}, {9, 30}}, metal);
    c.capsule({32, 20}, {32, 52}, 2, shade(metal, 0.7f));
    c.rect(18, 42, 46, 45, shade(metal, 0.75f));
}

// The dome's circle is 40 wide, from x 12 to 52, exactly as wide as the block below it, so the
// sides run on without a step.
void drawHelmet(Raster& c, Color metal) {
    c.circle({32, 34}, 20, metal);
    c.rect(12, 34, 52, 50, metal);
    c.rect(19, 33, 45, 38, kOutline);
    c.capsule({32, 14}, {32, 30}, 3, shade(metal, 0.8f));
    c.ellipse({32, 11}, 4, 8, {0.9f, 0.2f, 0.2f, 1});
}

void drawBoots(Raster& c, Color leather) {
    c.polygon({{20, 8}, {37, 8}, {37, 38}, {55, 43}, {55, 55}, {20, 55}}, leather);
    c.rect(20, 49, 55, 55, shade(leather, 0.6f));
    c.rect(20, 8, 37, 13, shade(leather, 1.3f));
}

// The gem reaches down to y 28 and the band's top lies at y 20 to 26, so the stone, drawn second,
// covers the band there and looks set into it.
void drawRing(Raster& c, Color metal, Color gem) {
    c.ring({32, 38}, 12, 18, metal);
    c.polygon({{32, 9}, {41, 18}, {32, 28}, {23, 18}}, gem);
    c.circle({29, 15}, 2, kWhite.withAlpha(0.85f));
}

void drawNecklace(Raster& c, Color metal, Color gem) {
    // With y growing downward, 10 to 170 degrees is the lower, front half of the chain; the upper
    // half is thinner and darker so that it seems to lie behind.
    c.arc({32, 24}, 19, 10, 170, 3, metal);
    c.arc({32, 24}, 19, 190, 350, 2, shade(metal, 0.8f));
    c.polygon({{32, 36}, {41, 48}, {32, 60}, {23, 48}}, gem);
    c.circle({29, 45}, 2, kWhite.withAlpha(0.85f));
}

void drawEarring(Raster& c, Color metal, Color gem) {
    c.ring({32, 16}, 5, 8.5f, metal);
    c.capsule({32, 24}, {32, 30}, 3, metal);
    c.ellipse({32, 42}, 9, 13, gem);
    c.circle({29, 37}, 2.5f, kWhite.withAlpha(0.85f));
}

void drawPotion(Raster& c, Color liquid) {
    const Color glass{0.85f, 0.92f, 1.0f, 0.55f};
    c.rect(26, 13, 38, 27, glass);
    c.circle({32, 41}, 17, glass);
    // The liquid is smaller than the flask and sits 2 lower, which leaves 5 units of glass above
    // it but only 1 below.
    c.circle({32, 43}, 14, liquid);
    c.rect(25, 7, 39, 15, kWood);
    c.ellipse({25, 36}, 3, 6, kWhite.withAlpha(0.7f));
}

void drawCrystal(Raster& c, Color col) {
    c.polygon({{32, 6}, {48, 20}, {44, 52}, {32, 60}, {20, 52}, {16, 20}}, col);
    c.polygon({{32, 6}, {48, 20}, {32, 28}, {16, 20}}, shade(col, 1.3f));
    c.capsule({32, 28}, {32, 58}, 1.5f, shade(col, 0.75f));
}

void drawGem(Raster& c, Color col) {
    c.polygon({{18, 18}, {46, 18}, {56, 28}, {32, 58}, {8, 28}}, col);
    c.polygon({{18, 18}, {46, 18}, {40, 28}, {24, 28}}, shade(col, 1.35f));
    c.circle({24, 24}, 2.5f, kWhite.withAlpha(0.9f));
}

void drawStone(Raster& c, Color col, Color glowCol) {
    c.polygon({{14, 22}, {30, 10}, {50, 16}, {56, 38}, {42, 56}, {20, 54}, {8, 38}}, col);
    // All three strokes meet at (32, 36), so they read as one branching vein.
    c.capsule({22, 26}, {32, 36}, 2.5f, glowCol);
    c.capsule({32, 36}, {44, 30}, 2.5f, glowCol);
    c.capsule({32, 36}, {30, 48}, 2.5f, glowCol);
}

void drawCoins(Raster& c) {
    // Goes from the lowest coin (y 48) to the top one (y 32), so each coin overlaps the one below.
    // The darker ellipse 2 units lower shows as the coin's edge, and the top face ends up centred
    // at (32, 30), where the letter goes.
    for (int i = 0; i < 3; ++i) {
        const float y = 48 - i * 8.0f;
        c.ellipse({32, y}, 18, 7, shade(kGold, 0.8f));
        c.ellipse({32, y - 2}, 18, 7, kGold);
    }
    c.text("G", {32, 30}, 1.6f, shade(kGold, 0.6f));
}

void drawJelly(Raster& c, Color col) {
    c.ellipse({32, 40}, 22, 16, col.withAlpha(0.9f));
    c.circle({32, 30}, 14, col.withAlpha(0.9f));
    c.ellipse({25, 28}, 4, 6, kWhite.withAlpha(0.6f));
}

void drawScroll(Raster& c, Color band) {
    c.roundRect(12, 14, 52, 50, 4, {0.95f, 0.88f, 0.7f, 1});
    c.rect(12, 26, 52, 34, band);
    // The rolled ends are drawn after the band so that they cover its ends.
    c.ellipse({12, 32}, 4, 20, {0.8f, 0.7f, 0.5f, 1});
    c.ellipse({52, 32}, 4, 20, {0.8f, 0.7f, 0.5f, 1});
}

void drawShield(Raster& c, Color col) {
    c.polygon({{12, 10}, {52, 10}, {50, 36}, {32, 58}, {14, 36}}, col);
    c.polygon({{18, 15}, {46, 15}, {44, 35}, {32, 51}, {20, 35}}, shade(col, 1.25f));
}

void drawBook(Raster& c, Color col) {
    c.roundRect(14, 8, 50, 56, 3, col);
    c.rect(44, 10, 48, 54, {0.95f, 0.92f, 0.8f, 1});
    c.rect(22, 20, 40, 24, kGold);
}

void drawKey(Raster& c, Color col) {
    c.ring({20, 22}, 5, 11, col);
    c.capsule({28, 30}, {52, 54}, 5, col);
    // Both teeth start on the shaft's centre line and leave it at a right angle; if the shaft
    // moves, they must move too.
    c.capsule({44, 46}, {38, 52}, 4, col);
    c.capsule({50, 52}, {44, 58}, 4, col);
}

void drawFang(Raster& c, Color col) {
    c.polygon({{16, 10}, {40, 12}, {50, 30}, {46, 56}, {36, 34}, {22, 22}}, col);
}

void drawEyeItem(Raster& c, Color iris) {
    c.ellipse({32, 32}, 24, 14, {0.95f, 0.95f, 0.92f, 1});
    c.circle({32, 32}, 10, iris);
    c.ellipse({32, 32}, 3, 8, kOutline);
}

void drawCrown(Raster& c, Color col) {
    c.polygon({{10, 48}, {10, 20}, {21, 32}, {32, 14}, {43, 32}, {54, 20}, {54, 48}}, col);
    c.rect(10, 44, 54, 50, shade(col, 0.8f));
    c.circle({32, 38}, 4, {0.9f, 0.15f, 0.2f, 1});
}

void drawCup(Raster& c, Color col) {
    c.polygon({{14, 10}, {50, 10}, {44, 34}, {20, 34}}, col);
    c.rect(29, 34, 35, 48, col);
    c.roundRect(18, 48, 46, 54, 2, col);
}

void drawFeather(Raster& c, Color col) {
    c.ellipse({34, 30}, 11, 24, col);
    c.capsule({24, 58}, {38, 10}, 2, shade(col, 0.6f));
}

void drawCube(Raster& c, Color col) {
    // The three faces share the corner (32, 32) and their edges, so no gap shows, and the shades
    // 1.3, 1 and 0.7 suggest light from the upper left.
    c.polygon({{32, 8}, {54, 20}, {32, 32}, {10, 20}}, shade(col, 1.3f));
    c.polygon({{10, 20}, {32, 32}, {32, 58}, {10, 46}}, col);
    c.polygon({{54, 20}, {32, 32}, {32, 58}, {54, 46}}, shade(col, 0.7f));
}

void drawMedallion(Raster& c, Color col) {
    c.circle({32, 32}, 18, col);
    c.ring({32, 32}, 18, 22, kGold);
    c.circle({26, 26}, 5, kWhite.withAlpha(0.7f));
}

void drawSack(Raster& c) {
    c.circle({32, 40}, 18, {0.7f, 0.55f, 0.35f, 1});
    c.polygon({{24, 24}, {40, 24}, {44, 12}, {20, 12}}, {0.7f, 0.55f, 0.35f, 1});
    // The tie hides the seam where the neck meets the round body.
    c.rect(22, 22, 42, 26, kGold);
}

}  // namespace

// Not every figure uses both colours: the staff takes only the accent, the bow and boots blend the
// colour into their own brown, and the coins and sack ignore both. None draws the sack, so an item
// without a glyph still shows something. The switch has no default, so a new glyph needs its own
// case or nothing is drawn.
void drawGlyph(Raster& c, ArtGlyph glyph, Color colour, Color accent) {
    switch (glyph) {
        case ArtGlyph::Sword: return drawSword(c, colour);
        case ArtGlyph::Bow: return drawBow(c, mixc(kWood, colour, 0.35f));
        case ArtGlyph::Staff: return drawStaff(c, accent);
        case ArtGlyph::Armor: return drawArmor(c, colour);
        case ArtGlyph::Helmet: return drawHelmet(c, colour);
        case ArtGlyph::Boots: return drawBoots(c, mixc({0.5f, 0.32f, 0.18f, 1}, colour, 0.35f));
        case ArtGlyph::Ring: return drawRing(c, colour, accent);
        case ArtGlyph::Necklace: return drawNecklace(c, colour, accent);
        case ArtGlyph::Earring: return drawEarring(c, colour, accent);
        case ArtGlyph::Gem: return drawGem(c, colour);
        case ArtGlyph::Potion: return drawPotion(c, colour);
        case ArtGlyph::Stone: return drawStone(c, colour, accent);
        case ArtGlyph::Crystal: return drawCrystal(c, colour);
        case ArtGlyph::Coins: return drawCoins(c);
        case ArtGlyph::Jelly: return drawJelly(c, colour);
        case ArtGlyph::Scroll: return drawScroll(c, colour);
        case ArtGlyph::Shield: return drawShield(c, colour);
        case ArtGlyph::Book: return drawBook(c, colour);
        case ArtGlyph::Key: return drawKey(c, colour);
        case ArtGlyph::Fang: return drawFang(c, colour);
        case ArtGlyph::Eye: return drawEyeItem(c, colour);
        case ArtGlyph::Crown: return drawCrown(c, colour);
        case ArtGlyph::Cup: return drawCup(c, colour);
        case ArtGlyph::Feather: return drawFeather(c, colour);
        case ArtGlyph::Cube: return drawCube(c, colour);
        case ArtGlyph::Medallion: return drawMedallion(c, colour);
        case ArtGlyph::None:
        case ArtGlyph::Sack: return drawSack(c);
    }
}

namespace {

// An item picture: the glow behind, then the figure, outlined with it or on its own layer.
Art::Picture itemPicture(ArtGlyph glyph, Color colour, Color accent, const std::optional<Color>& glow, bool ownLayer) {
    Raster c(64, 64);
    if (glow) c.glow({32, 32}, 31, glow->withAlpha(0.75f));
    // On its own layer the figure is outlined before it meets the glow, so the line follows the
    // figure alone. Otherwise the outline is made from the raster that already holds the glow.
    if (ownLayer) {
        Raster figure(64, 64);
        drawGlyph(figure, glyph, colour, accent);
        figure.outline(kOutline, 2);
        c.composite(figure);
    } else {
        drawGlyph(c, glyph, colour, accent);
        c.outline(kOutline, 2);
    }
    return finish(c, 64);
}

// A colour of the picture's own, for the colours a look leaves unset.
Color ownColour(std::string_view name) { return hsv(static_cast<float>(fnv1a(name) % 360u), 0.6f, 0.95f); }

}  // namespace

Art::Picture paintItem(const ArtSubject& p) {
    const Color own = ownColour(p.name);
    // If the look sets neither colour, both are the same, so a ring's band and gem match. An unset
    // glow is not replaced; the picture then has none.
    return itemPicture(p.look.glyph, p.look.colour.value_or(own), p.look.accent.value_or(own), p.look.glow,
                       p.look.ownLayer);
}

Art::Picture paintUnknownItem(const ArtSubject&) {
    Raster c(64, 64);
    c.roundRect(6, 6, 58, 58, 10, {0.35f, 0.35f, 0.38f, 1});
    c.text("?", {32, 32}, 5, kWhite);
    c.outline(kOutline, 2);
    return finish(c, 64);
}

Art::Picture paintItemFrame(const ArtSubject& p) {
    Raster c(64, 64);
    const Color col = p.look.colour.value_or(ownColour(p.name));
    // Inset plus radius is 10 for all three frames (1 + 9, 2 + 8, 3 + 7), so their corners share a
    // centre. The 14-pixel border holds the whole curve; a larger radius may need a wider border.
    c.roundFrame(1, 1, 63, 63, 9, 6, shade(col, 0.55f));
    c.roundFrame(2, 2, 62, 62, 8, 4, col);
    c.roundFrame(3, 3, 61, 61, 7, 1.2f, mixc(col, kWhite, 0.5f));
    return finish(c, 100, {14, 14, 14, 14});
}

std::vector<SheetEntry> paintItemSet(const ArtSubject& p) {
    // Taken from the set's name, not a piece's, so that all pieces match.
    const Color own = ownColour(p.name);
    const Color metal = p.look.colour.value_or(own);
    const Color stones = p.look.accent.value_or(own);
    std::vector<SheetEntry> out;
    for (const ArtSheetPiece& piece : p.look.pieces) {
        const bool medallion = piece.glyph == ArtGlyph::Medallion;
        // The medallion is outlined together with its glow and the other pieces on their own
        // layer; the look's ownLayer is not read here. Pieces keep their order, and an empty list
        // gives an empty sheet.
        out.push_back({piece.name, itemPicture(piece.glyph, metal, stones, p.look.glow, !medallion)});
    }
    return out;
}

}  // namespace rt::art
