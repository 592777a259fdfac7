/*
 * Paints the creatures and people: player, monsters, bosses, townsfolk and pets, and the signs of
 * an Npc mark. Each paint function starts a fresh raster, draws the figure in layers from back to
 * front, outlines it once it is whole and hands it to finish. Monsters and bosses share
 * drawMonsterShape, which picks the body by the look's shape; paintNpc goes straight to drawPet or
 * drawPerson, which that switch reaches too. Words in the subject's name choose details and whole
 * figures, and a hash of the name stands in for a missing colour. The drawing helpers hold no
 * state.
 */
#include "platform/render/art/painters.h"

#include <algorithm>

#include "platform/render/art/art_text.h"
#include "platform/render/art/palette.h"

namespace rt::art {

namespace {

// Only the cape and the tunic follow the given colour. The order is back to front: the cape goes
// under the legs and body, and the hair disc under the face, which leaves a cap of hair 8 high
// above it.
void drawPlayerFigure(Raster& c, Color tunic) {
    c.polygon({{20, 26}, {44, 26}, {49, 56}, {15, 56}}, shade(tunic, 0.6f));  // cape
    c.rect(24, 47, 30, 59, {0.3f, 0.22f, 0.16f, 1});
    c.rect(34, 47, 40, 59, {0.3f, 0.22f, 0.16f, 1});
    c.roundRect(20, 27, 44, 50, 5, tunic);
    c.rect(20, 40, 44, 43, {0.35f, 0.22f, 0.1f, 1});
    c.circle({32, 17}, 12, {0.45f, 0.28f, 0.12f, 1});  // hair
    c.ellipse({32, 21}, 9, 8, kSkin);
    c.circle({28.5f, 21}, 1.7f, kOutline);
    c.circle({35.5f, 21}, 1.7f, kOutline);
    c.capsule({49, 44}, {57, 13}, 4, {0.85f, 0.9f, 1.0f, 1});  // sword
    c.capsule({44, 42}, {54, 46}, 3, kGold);
    c.capsule({48, 46}, {46, 53}, 3, kWood);
}

// The radius r is that of the white; the iris takes 0.55 of it (2.475 for 4.5) and sits half a
// unit right and down in both eyes, so they look the same way.
void drawEyes(Raster& c, Vec2 a, Vec2 b, float r, Color iris) {
    c.circle(a, r, kWhite);
    c.circle(b, r, kWhite);
    c.circle(a + Vec2{0.5f, 0.5f}, r * 0.55f, iris);
    c.circle(b + Vec2{0.5f, 0.5f}, r * 0.55f, iris);
}


// A small winged pet.
void drawPet(Raster& c, Color col) {
    c.ellipse({18, 28}, 10, 6, mixc(col, kWhite, 0.5f));
    c.ellipse({46, 28}, 10, 6, mixc(col, kWhite, 0.5f));
    c.circle({32, 36}, 15, col);
    drawEyes(c, {26, 34}, {38, 34}, 4.5f, kOutline);
}

// The mark of a pet kind, from words of its name, over the plain pet: a halo (angel), horns
// (devil, dragon), a hood and scythe (reaper), a flame (fire), a drop (water), a bolt
// (lightning), a swirl (tornado), a coin (merchant), a tree (Christmas tree), antlers and a red
// nose (rudolph), a small star (soul).
void drawPetMark(Raster& c, Color col, std::string_view name) {
    // These tests are independent, so marks add up: a name with both "fire" and "dragon" gets
    // horns and a flame. A word also matches inside a longer one ("street" holds "tree"), which
    // matters when a new pet is named.
    const Color dark = shade(col, 0.55f);
    if (anyCi(name, {"angel"})) c.ring({32, 14}, 6, 9, kGold);
    if (anyCi(name, {"devil", "dragon"})) {
        c.polygon({{21, 26}, {17, 10}, {27, 22}}, dark);
        c.polygon({{43, 26}, {47, 10}, {37, 22}}, dark);
    }
    if (anyCi(name, {"reaper"})) {
        c.polygon({{16, 34}, {32, 14}, {48, 34}, {44, 26}, {20, 26}}, shade(col, 0.4f));
        c.capsule({54, 14}, {52, 58}, 2, kWood);
        c.polygon({{54, 12}, {38, 8}, {30, 16}, {46, 14}}, {0.85f, 0.88f, 0.92f, 1});
    }
    if (anyCi(name, {"fire"})) c.polygon({{32, 6}, {40, 20}, {32, 26}, {24, 20}}, {1.0f, 0.8f, 0.2f, 1});
    if (anyCi(name, {"water"})) {
        c.polygon({{32, 6}, {38, 18}, {26, 18}}, {0.6f, 0.85f, 1.0f, 1});
        c.circle({32, 19}, 6, {0.6f, 0.85f, 1.0f, 1});
    }
    if (anyCi(name, {"lightning"})) c.polygon({{34, 4}, {26, 16}, {32, 16}, {28, 26}, {38, 12}, {32, 12}}, kWhite);
    if (anyCi(name, {"tornado"})) {
        c.ring({32, 14}, 3, 5, kWhite);
        c.ring({32, 14}, 7, 9, kWhite.withAlpha(0.7f));
    }
    if (anyCi(name, {"merchant"})) {
        c.circle({32, 14}, 7, kGold);
        c.rect(31, 9, 33, 19, shade(kGold, 0.6f));
    }
    if (anyCi(name, {"tree"})) {
        c.polygon({{32, 2}, {44, 22}, {20, 22}}, {0.15f, 0.5f, 0.22f, 1});
        c.circle({32, 4}, 3, kGold);
        c.circle({27, 17}, 2, {0.9f, 0.15f, 0.15f, 1});
        c.circle({37, 13}, 2, {0.3f, 0.5f, 1.0f, 1});
    }
    if (anyCi(name, {"rudolph"})) {
        c.capsule({22, 24}, {14, 8}, 2, kWood);
        c.capsule({17, 14}, {10, 12}, 2, kWood);
        c.capsule({42, 24}, {50, 8}, 2, kWood);
        c.capsule({47, 14}, {54, 12}, 2, kWood);
        c.circle({32, 42}, 4, {0.95f, 0.1f, 0.1f, 1});
    }
    if (anyCi(name, {"soul"})) c.circle({32, 14}, 5, mixc(col, kWhite, 0.7f));
}

// A robed person: a goddess (haloed, white robe), a knight (helmet) or a hooded figure; "dark"
// in the name darkens the robe.
// The blacksmith: a broad figure in a leather apron over a rust-red shirt, a soot-grey cap and a
// raised hammer, so it reads at a glance beside the other town people.
void drawBlacksmith(Raster& c) {
    // The head at (32, 21) with radius 10 and its two eyes are repeated in drawMerchant,
    // drawQuestGiver and drawPerson; keep them alike so that the people match in size. The colours
    // are fixed here, so the look's colour has no effect on this figure.
    const Color shirt{0.7f, 0.28f, 0.2f, 1};
    const Color leather{0.45f, 0.28f, 0.14f, 1};
    const Color iron{0.62f, 0.64f, 0.7f, 1};
    const Color handle{0.5f, 0.34f, 0.18f, 1};
    c.ellipse({32, 60}, 17, 3, {0, 0, 0, 0.3f});
    c.polygon({{32, 26}, {53, 59}, {11, 59}}, shirt);
    c.polygon({{24, 34}, {40, 34}, {45, 59}, {19, 59}}, leather);
    c.rect(23, 32, 41, 35, shade(leather, 0.75f));
    c.circle({32, 21}, 10, kSkin);
    c.circle({28.5f, 21}, 1.5f, kOutline);
    c.circle({35.5f, 21}, 1.5f, kOutline);
    c.rect(26, 25.5f, 38, 27.5f, shade(kSkin, 0.7f));  // the beard's line
    c.roundRect(21, 9, 43, 17, 4, {0.32f, 0.31f, 0.34f, 1});
    // The hammer, held up on the right.
    c.capsule({50, 44}, {56, 12}, 2.5f, handle);
    c.roundRect(48, 4, 62, 13, 2, iron);
}

// The stage merchant: a travelling trader in a green coat under a wide brown hat, with a heavy
// pack on the back and a gold coin purse held out in front, so the shop reads at a glance.
void drawMerchant(Raster& c) {
    const Color coat{0.22f, 0.55f, 0.32f, 1};
    const Color pack{0.55f, 0.38f, 0.2f, 1};
    const Color hat{0.42f, 0.27f, 0.13f, 1};
    c.ellipse({32, 60}, 18, 3, {0, 0, 0, 0.3f});
    // The coat comes later and covers part of the pack: at y 52 its left edge is near x 17, and
    // the pack reaches 24. That is what puts the pack behind.
    c.roundRect(8, 26, 24, 52, 4, pack);                 // the pack behind the shoulder
    c.rect(8, 36, 24, 38, shade(pack, 0.7f));
    c.polygon({{32, 26}, {51, 59}, {13, 59}}, coat);
    c.rect(30.5f, 30, 33.5f, 59, shade(coat, 0.7f));     // the coat's seam
    c.circle({32, 21}, 10, kSkin);
    c.circle({28.5f, 21}, 1.5f, kOutline);
    c.circle({35.5f, 21}, 1.5f, kOutline);
    c.ellipse({32, 13}, 17, 4, hat);                      // the brim
    c.roundRect(24, 3, 40, 13, 3, hat);
    c.circle({48, 44}, 7, kGold);                         // the purse
    c.rect(46, 35, 50, 38, shade(kGold, 0.6f));
}

// The storage box: a sturdy wooden chest with iron bands and a gold lock, lid shut.
void drawStorageBox(Raster& c) {
    const Color wood{0.55f, 0.34f, 0.16f, 1};
    const Color band{0.5f, 0.52f, 0.58f, 1};
    c.ellipse({32, 60}, 22, 3, {0, 0, 0, 0.3f});
    c.roundRect(8, 30, 56, 59, 3, wood);
    c.roundRect(6, 22, 58, 34, 4, shade(wood, 1.15f));
    for (const float x : {14.0f, 48.0f}) c.rect(x - 2, 22, x + 2, 59, band);
    // The seam follows the bands so that it cuts across them and reads as a shut lid; the lock
    // comes last, over the seam.
    c.rect(6, 33, 58, 35, shade(wood, 0.6f));
    c.roundRect(28, 30, 36, 40, 2, kGold);
    c.circle({32, 35}, 1.5f, kOutline);
}

// The quest giver: a scholar in a blue robe holding out an open scroll.
void drawQuestGiver(Raster& c) {
    const Color robe{0.25f, 0.4f, 0.75f, 1};
    const Color paper{0.96f, 0.92f, 0.78f, 1};
    c.ellipse({32, 60}, 17, 3, {0, 0, 0, 0.3f});
    c.polygon({{32, 24}, {51, 59}, {13, 59}}, robe);
    c.rect(30.5f, 30, 33.5f, 59, kGold);
    c.circle({32, 21}, 10, kSkin);
    c.circle({28.5f, 21}, 1.5f, kOutline);
    c.circle({35.5f, 21}, 1.5f, kOutline);
    c.roundRect(22, 8, 42, 14, 3, shade(robe, 0.7f));
    c.roundRect(40, 34, 58, 50, 2, paper);
    for (const float y : {39.0f, 43.0f, 47.0f}) c.rect(43, y, 55, y + 1, shade(paper, 0.5f));
    c.capsule({40, 34}, {40, 50}, 2, shade(paper, 0.8f));
}

// The first matching figure wins, and the tests look for words inside the name in any case. The
// storage box, quest giver, blacksmith and merchant have colours of their own, so col reaches only
// the robed figures below.
void drawPerson(Raster& c, Color col, std::string_view name) {
    if (anyCi(name, {"storagebox"})) {
        drawStorageBox(c);
        return;
    }
    if (anyCi(name, {"questnpc"})) {
        drawQuestGiver(c);
        return;
    }
    if (anyCi(name, {"blacksmith"})) {
        drawBlacksmith(c);
        return;
    }
    // A shop name that also holds "dark" skips the merchant and becomes one of the robed figures
    // below.
    if (anyCi(name, {"shopnpc"}) && !anyCi(name, {"dark"})) {
        drawMerchant(c);
        return;
    }
    const bool goddess = anyCi(name, {"goddess"});
    const bool knight = anyCi(name, {"knight"});
    // Goddess goes before dark: a name with both gets the white robe. The look's colour is used
    // when neither word is there.
    const Color robe = goddess ? Color{0.97f, 0.95f, 0.9f, 1} : (anyCi(name, {"dark"}) ? Color{0.3f, 0.15f, 0.35f, 1} : col);
    if (goddess) c.ring({32, 12}, 8, 11, kGold);
    c.polygon({{32, 24}, {51, 59}, {13, 59}}, robe);
    c.circle({32, 21}, 10, kSkin);
    c.circle({28.5f, 21}, 1.5f, kOutline);
    c.circle({35.5f, 21}, 1.5f, kOutline);
    if (knight) {
        // The helmet covers the eyes drawn above (radius 11 around y 17 reaches down to 28), and
        // the dark slit takes their place.
        c.circle({32, 17}, 11, {0.72f, 0.74f, 0.8f, 1});
        c.rect(24, 17, 40, 21, kOutline);
    } else if (!goddess) {
        c.polygon({{19, 15}, {45, 15}, {32, 0}}, shade(robe, 0.7f));
    }
}

// Draws the body for paintMonster and paintBoss in the same 64 by 64 grid; the boss enlarges it by
// the raster's transform. The name matters just to the chest, the mage and the person. With no
// default, a value outside the list draws nothing, so a new ArtShape needs its case here.
void drawMonsterShape(Raster& c, ArtShape shape, Color col, std::string_view name) {
    const Color dark = shade(col, 0.6f);
    const Color red{1.0f, 0.15f, 0.1f, 1};
    switch (shape) {
        case ArtShape::Slime:
            c.ellipse({32, 42}, 25, 19, col);
            c.rect(7, 42, 57, 56, col);
            c.ellipse({32, 56}, 25, 4, col);
            c.ellipse({23, 32}, 6, 3.5f, kWhite.withAlpha(0.55f));
            drawEyes(c, {25, 43}, {39, 43}, 4, kOutline);
            break;
        case ArtShape::Bat:
            c.polygon({{24, 30}, {3, 18}, {8, 33}, {2, 45}, {24, 40}}, dark);
            c.polygon({{40, 30}, {61, 18}, {56, 33}, {62, 45}, {40, 40}}, dark);
            c.polygon({{24, 26}, {26, 14}, {30, 24}}, col);
            c.polygon({{40, 26}, {38, 14}, {34, 24}}, col);
            c.circle({32, 34}, 12, col);
            c.circle({28, 32}, 2.5f, red);
            c.circle({36, 32}, 2.5f, red);
            c.polygon({{29, 39}, {31, 43}, {33, 39}}, kWhite);
            break;
        case ArtShape::Skeleton:
            c.polygon({{20, 32}, {44, 32}, {50, 60}, {14, 60}}, col);  // tattered robe
            c.capsule({32, 30}, {32, 50}, 3, {0.9f, 0.88f, 0.8f, 1});
            c.circle({32, 19}, 12, {0.93f, 0.91f, 0.84f, 1});
            c.rect(26, 27, 38, 33, {0.93f, 0.91f, 0.84f, 1});
            c.circle({27.5f, 19}, 3.5f, kOutline);
            c.circle({36.5f, 19}, 3.5f, kOutline);
            c.circle({27.5f, 19}, 1.2f, red);
            c.circle({36.5f, 19}, 1.2f, red);
            break;
        case ArtShape::Golem:
            c.roundRect(5, 26, 15, 50, 3, dark);
            c.roundRect(49, 26, 59, 50, 3, dark);
            c.roundRect(14, 22, 50, 56, 5, col);
            c.roundRect(22, 6, 42, 24, 4, col);
            c.circle({28, 15}, 2.5f, {1, 0.9f, 0.3f, 1});
            c.circle({36, 15}, 2.5f, {1, 0.9f, 0.3f, 1});
            c.capsule({20, 30}, {28, 40}, 1.5f, dark);
            c.capsule({40, 34}, {44, 46}, 1.5f, dark);
            break;
        case ArtShape::Ghost: {
            const Color pale = mixc(col, kWhite, 0.55f).withAlpha(0.92f);
            c.circle({32, 26}, 18, pale);
            c.rect(14, 26, 50, 50, pale);
            // The three circles make the wavy hem and fit the body's width: 20 - 6 is 14 and 44 +
            // 6 is 50.
            for (float x : {20.0f, 32.0f, 44.0f}) c.circle({x, 50}, 6, pale);
            c.ellipse({26, 26}, 3, 5, kOutline);
            c.ellipse({38, 26}, 3, 5, kOutline);
            c.ellipse({32, 37}, 4, 3, kOutline);
            break;
        }
        case ArtShape::Spider:
            for (int i = 0; i < 4; ++i) {
                // y is 26, 34, 42 and 50, so the knees lie at 18 to 42 and the feet at 30 to 54.
                // The legs of a side start from one point, which the body drawn next covers.
                const float y = 26 + i * 8.0f;
                c.capsule({24, 34}, {12, y - 8}, 3, dark);
                c.capsule({12, y - 8}, {4, y + 4}, 3, dark);
                c.capsule({40, 34}, {52, y - 8}, 3, dark);
                c.capsule({52, y - 8}, {60, y + 4}, 3, dark);
            }
            c.ellipse({32, 40}, 15, 12, col);
            c.circle({32, 26}, 9, col);
            for (float x : {28.0f, 32.0f, 36.0f}) c.circle({x, 25}, 1.8f, red);
            break;
        case ArtShape::Goblin:
            c.polygon({{20, 20}, {4, 14}, {20, 30}}, col);
            c.polygon({{44, 20}, {60, 14}, {44, 30}}, col);
            c.roundRect(20, 36, 44, 58, 5, dark);
            c.circle({32, 24}, 14, col);
            c.circle({27, 22}, 2.5f, {1, 0.9f, 0.2f, 1});
            c.circle({37, 22}, 2.5f, {1, 0.9f, 0.2f, 1});
            c.polygon({{26, 30}, {28, 34}, {30, 30}}, kWhite);
            c.polygon({{34, 30}, {36, 34}, {38, 30}}, kWhite);
            c.capsule({50, 58}, {56, 30}, 5, kWood);
            break;
        case ArtShape::Eye:
            for (int i = 0; i < 5; ++i) {
                // The roots are 8 apart and the ends fan out by 3 more per step from the middle: x
                // 16, 24, 32, 40, 48 end at 10, 21, 32, 43, 54. The eyeball hides the roots.
                const float x = 16 + i * 8.0f;
                c.capsule({x, 44}, {x + (i - 2) * 3.0f, 60}, 4, dark);
            }
            c.circle({32, 30}, 22, col);
            c.circle({32, 30}, 14, kWhite);
            c.circle({32, 30}, 8, red);
            c.circle({32, 30}, 4, kOutline);
            break;
        case ArtShape::Statue: {
            // The look's colour is just a tint of 15 percent here, so a statue stays mostly grey
            // stone.
            const Color stone = mixc({0.62f, 0.62f, 0.66f, 1}, col, 0.15f);
            c.rect(12, 50, 52, 60, shade(stone, 0.75f));
            c.roundRect(20, 24, 44, 50, 4, stone);
            c.circle({32, 16}, 9, stone);
            c.rect(26, 14, 38, 17, kOutline);
            c.capsule({48, 48}, {52, 8}, 4, shade(stone, 1.15f));
            c.capsule({44, 40}, {56, 42}, 3, shade(stone, 0.8f));
            break;
        }
        case ArtShape::Chest: {
            // The chest ignores the look's colour. The two words are tested apart, so a name with
            // both gets a pale band on purple wood.
            Color wood = kWood;
            Color band = kGold;
            if (anyCi(name, {"special"})) band = {0.85f, 0.9f, 1.0f, 1};
            if (anyCi(name, {"secret"})) wood = {0.45f, 0.2f, 0.55f, 1};
            c.roundRect(8, 26, 56, 56, 3, wood);
            c.roundRect(8, 14, 56, 30, 8, shade(wood, 1.2f));
            c.rect(8, 28, 56, 31, band);
            c.rect(16, 14, 20, 56, band);
            c.rect(44, 14, 48, 56, band);
            c.roundRect(28, 26, 36, 36, 2, band);
            c.rect(31, 30, 33, 34, kOutline);
            break;
        }
        case ArtShape::Crystal:
            c.glow({32, 32}, 30, col.withAlpha(0.6f));
            c.polygon({{32, 4}, {50, 30}, {32, 60}, {14, 30}}, col);
            c.polygon({{32, 4}, {50, 30}, {32, 34}}, shade(col, 1.3f));
            c.capsule({32, 34}, {32, 58}, 1.5f, shade(col, 0.7f));
            break;
        case ArtShape::Mage:
            c.capsule({52, 58}, {50, 12}, 3.5f, kWood);
            c.glow({50, 10}, 10, elementColor(name).withAlpha(0.8f));
            c.circle({50, 10}, 5, elementColor(name));
            c.polygon({{32, 14}, {50, 58}, {14, 58}}, col);
            c.circle({32, 20}, 11, dark);
            c.ellipse({32, 22}, 7, 6, kOutline);
            c.circle({29, 22}, 1.8f, {1, 0.9f, 0.3f, 1});
            c.circle({35, 22}, 1.8f, {1, 0.9f, 0.3f, 1});
            break;
        case ArtShape::Knight: {
            const Color metal{0.7f, 0.72f, 0.78f, 1};
            c.rect(23, 46, 29, 59, shade(metal, 0.7f));
            c.rect(35, 46, 41, 59, shade(metal, 0.7f));
            c.roundRect(18, 26, 46, 50, 5, metal);
            c.rect(27, 28, 37, 50, col);  // tabard in the monster's colour
            c.circle({32, 17}, 11, metal);
            c.rect(24, 15, 40, 19, kOutline);
            c.circle({28, 17}, 1.2f, red);
            c.circle({36, 17}, 1.2f, red);
            c.capsule({50, 46}, {56, 8}, 4, {0.85f, 0.88f, 0.95f, 1});
            c.capsule({45, 42}, {55, 44}, 3, kGold);
            break;
        }
        case ArtShape::Dragon:
            c.polygon({{26, 30}, {2, 8}, {8, 26}, {2, 40}, {24, 42}}, dark);
            c.capsule({18, 50}, {4, 58}, 5, col);
            c.ellipse({30, 42}, 16, 14, col);
            c.circle({42, 24}, 10, col);
            c.polygon({{38, 16}, {34, 2}, {42, 14}}, {0.95f, 0.9f, 0.8f, 1});
            c.polygon({{46, 16}, {52, 3}, {50, 18}}, {0.95f, 0.9f, 0.8f, 1});
            c.ellipse({52, 28}, 8, 5, col);
            c.ellipse({44, 22}, 2.5f, 3, {1, 0.9f, 0.2f, 1});
            c.ellipse({44, 22}, 0.8f, 2.5f, kOutline);
            c.ellipse({30, 46}, 9, 7, mixc(col, {1, 0.9f, 0.6f, 1}, 0.5f));
            break;
        case ArtShape::Person:
            drawPerson(c, col, name);
            break;
        case ArtShape::Pet:
            // A plain pet: drawPetMark is called by paintNpc alone.
            drawPet(c, col);
            break;
    }
}

void drawCrownOn(Raster& c) {
    c.polygon({{20, 15}, {20, 5}, {26, 10}, {32, 1}, {38, 10}, {44, 5}, {44, 15}}, kGold);
    c.circle({32, 10}, 2, {0.9f, 0.1f, 0.2f, 1});
    c.circle({24, 12}, 1.5f, {0.2f, 0.5f, 1, 1});
    c.circle({40, 12}, 1.5f, {0.2f, 0.5f, 1, 1});
}

// A creature's colour when its look gives none.
Color creatureColour(const ArtSubject& p) {
    // The hash makes hues from 0 to 359, the same for the same name in each run.
    return p.look.colour.value_or(hsv(static_cast<float>(fnv1a(p.name) % 360u), 0.65f, 0.85f));
}

}  // namespace

Art::Picture paintPlayer(const ArtSubject& p) {
    Raster c(64, 64);
    // Without a hue the tunic falls between 195 and 244 degrees, a range of blues: 195 plus a
    // remainder of 0 to 49.
    const float hue = p.look.hue.value_or(195.0f + static_cast<float>(fnv1a(p.name) % 50u));
    drawPlayerFigure(c, hsv(hue, 0.7f, 0.9f));
    c.outline(kOutline, 2);
    return finish(c, 64);
}

Art::Picture paintMonster(const ArtSubject& p) {
    Raster c(64, 64);
    drawMonsterShape(c, p.look.shape, creatureColour(p), p.name);
    // The outline goes round what is drawn so far, so a shape added after it would have none.
    c.outline(kOutline, 2);
    return finish(c, 64);
}

Art::Picture paintBoss(const ArtSubject& p) {
    Raster c(128, 128, 2.0f);
    // Scaling by 1.8 and moving by 6.4 keeps the middle at 64 (32 * 1.8 + 6.4). The 12 leaves room
    // above for the crown.
    c.setTransform(1.8f, {6.4f, 12.0f});
    drawMonsterShape(c, p.look.shape, shade(creatureColour(p), 0.9f), p.name);
    // The crown sits on top of the head, whatever the shape's height.
    const float top = static_cast<float>(c.topRow());
    // The top row is measured before the crown is drawn, or the crown would count. The crown's
    // base lands at 15 * 2 + top - 24, 6 below the top of the figure, so it sits into the head.
    // For a slime, top is about 53, the shift 29 and the base 59. When top is under 24 the shift
    // stays 0, which keeps the crown's tips at y 2, inside the picture.
    c.setTransform(2.0f, {0, std::max(0.0f, top - 24.0f)});
    drawCrownOn(c);
    c.outline(kOutline, 3);
    return finish(c, 64);
}

Art::Picture paintNpc(const ArtSubject& p) {
    Raster c(64, 64);
    const Color col = p.look.colour.value_or(hsv(static_cast<float>(fnv1a(p.name) % 360u), 0.55f, 0.85f));
    // Shapes other than Pet count as a person here, the default Slime among them.
    if (p.look.shape == ArtShape::Pet) {
        drawPet(c, col);
        drawPetMark(c, col, p.name);
    } else {
        drawPerson(c, col, p.name);
    }
    c.outline(kOutline, 2);
    return finish(c, 64);
}

Art::Picture paintNpcMark(const ArtSubject& p) {
    Raster c(48, 64);
    // "speech" is tested first and wins over "question"; a name with neither word gets the gold
    // board with "!".
    if (anyCi(p.name, {"speech"})) {
        c.roundRect(4, 8, 44, 42, 10, kWhite);
        c.polygon({{14, 40}, {24, 40}, {12, 54}}, kWhite);
        for (const float x : {14.0f, 24.0f, 34.0f}) c.circle({x, 25}, 3.5f, kOutline);
    } else {
        const bool question = anyCi(p.name, {"question"});
        c.roundRect(6, 4, 42, 60, 12, question ? Color{0.35f, 0.75f, 1.0f, 1} : kGold);
        // The white sign is outlined on a raster of its own; on the board's raster the outline
        // would follow the board's edge and leave the letter without one.
        Raster sign(48, 64);
        sign.text(question ? "?" : "!", {24, 32}, 6, kWhite);
        sign.outline(kOutline, 2);
        c.composite(sign);
    }
    c.outline(kOutline, 2);
    return finish(c, 64);
}

}  // namespace rt::art
