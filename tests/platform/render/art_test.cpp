// The placeholder art with path rules of the test's own: how rules match, the cache, sheets,
// and that each family's painter draws from the look its rule gives. The game's own rules are
// tested in tests/game/art_paths_test.cpp.
#include "platform/render/art/art.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/render_system.h"
#include "support/scoped_art_rules.h"

namespace {

using rt::Art;
using rt::ArtFamily;
using rt::ArtGlyph;
using rt::ArtLook;
using rt::ArtPathRule;
using rt::ArtShape;
using rt::Color;

// Sets only the body and the colour and leaves the rest of the look at its defaults. The Monster
// and Boss rules below are given the same values, so a difference between their pictures comes
// from the family.
ArtLook monsterLook(ArtShape shape, Color colour) {
    ArtLook look;
    look.shape = shape;
    look.colour = colour;
    return look;
}

// The order of the pieces matters: the sheet's sprites come out in it, so RingPiece is at index 0
// and Relic at index 2. EveryFamilyHasANameAndAPainter also gives this look to the families in
// turn, so that the pieces are there when ItemSet is reached.
ArtLook itemSetLook() {
    ArtLook look;
    look.colour = Color{0.55f, 0.62f, 0.95f, 1};
    look.accent = Color{0.9f, 0.9f, 1.0f, 1};
    look.glow = Color{1.0f, 0.72f, 0.12f, 1};
    look.pieces = {{"RingPiece", ArtGlyph::Ring}, {"ArmorPiece", ArtGlyph::Armor}, {"Relic", ArtGlyph::Medallion}};
    return look;
}

// The order is part of the rules, since the first match wins. "Sheets/Set" must stand before the
// None rule that takes the rest of "Sheets/". The rule for names with "-" must stand before the
// plain Digits rule, or "Numbers/Type0-2" would be taken for Digits. The panel rule stands before
// the frame rule, so a name holding both words is a panel.
std::vector<ArtPathRule> testRules() {
    return {
        {.family = ArtFamily::ItemSet, .paths = {"Sheets/Set"}, .look = itemSetLook()},
        {.family = ArtFamily::None, .roots = {"Sheets/"}},
        {.family = ArtFamily::Player, .paths = {"Player"}},
        {.family = ArtFamily::DigitSuffix, .roots = {"Numbers/"}, .nameWords = {"-"}},
        {.family = ArtFamily::Digits, .roots = {"Numbers/"}},
        {.family = ArtFamily::Monster, .roots = {"Monsters/"}, .look = monsterLook(ArtShape::Bat, {0.8f, 0.3f, 0.3f, 1})},
        {.family = ArtFamily::Boss, .roots = {"Bosses/"}, .look = monsterLook(ArtShape::Bat, {0.8f, 0.3f, 0.3f, 1})},
        {.family = ArtFamily::UiCursor, .paths = {"Ui/Cursor"}},
        {.family = ArtFamily::UiPanel, .roots = {"Ui/"}, .nameWords = {"panel"}},
        {.family = ArtFamily::ItemFrame, .roots = {"Ui/"}, .nameWords = {"frame"}, .look = {.colour = Color{0.25f, 0.5f, 1.0f, 1}}},
        {.family = ArtFamily::Generic, .roots = {"Pics/"}},
    };
}

// The rules are a member, so they are set before SetUp runs and outlive TearDown; both clearings
// of the cache happen while the test's own rules hold. A test that needs other rules makes a
// second ScopedArtRules in its body, which ends before this one.
class PlaceholderArt : public ::testing::Test {
protected:
    void SetUp() override { Art::clearCache(); }
    void TearDown() override { Art::clearCache(); }
    rt::test::ScopedArtRules rules{testRules()};
};

// Calls the rule's matching directly and needs no fixture: neither the installed rules nor the
// cache takes part.
TEST(ArtPathRules, EveryListMustHoldAndAnyEntryOfAListWill) {
    // Lists left out of a rule stay empty, and an empty list demands nothing, as the first row
    // shows. Within a list one entry is enough ("Images/" matches though "Tiles/" does not), but
    // all the lists that are filled must agree: "Plus5" has "plus" and still fails for want of
    // "sec". Only the word lists ignore case; paths, roots and names are compared as written.
    const struct {
        const char* name;
        ArtPathRule rule;
        const char* path;
        bool matches;
    } cases[] = {
        {"an empty rule matches anything", {}, "Images/UI/Cursor", true},
        {"the whole path", {.paths = {"Images/UI/Cursor"}}, "Images/UI/Cursor", true},
        {"not a part of it", {.paths = {"Images/UI"}}, "Images/UI/Cursor", false},
        {"any root", {.roots = {"Tiles/", "Images/"}}, "Images/UI/Cursor", true},
        {"a root is a prefix, in its case", {.roots = {"images/"}}, "Images/UI/Cursor", false},
        {"a name is exact", {.names = {"cursor"}}, "Images/UI/Cursor", false},
        {"a name word in any case", {.nameWords = {"CURS"}}, "Images/UI/Cursor", true},
        {"a name word is looked for in the name only", {.nameWords = {"ui"}}, "Images/UI/Cursor", false},
        {"a path word anywhere in the path", {.pathWords = {"ui/c"}}, "Images/UI/Cursor", true},
        {"both word lists", {.nameWords = {"plus"}, .alsoNameWords = {"sec"}}, "Prefabs/System/Plus5sec", true},
        {"the second word list too", {.nameWords = {"plus"}, .alsoNameWords = {"sec"}}, "Prefabs/System/Plus5", false},
        {"every list", {.roots = {"Tiles/"}, .nameWords = {"cursor"}}, "Images/UI/Cursor", false},
    };
    for (const auto& c : cases) {
        // The rows share one expectation, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        const std::string_view path = c.path;
        // The caller passes the name along with the path. In "Images/UI/Cursor" the last slash is
        // at index 9, so the name starts at 10: "Cursor". For a path without a slash rfind gives
        // npos, and adding 1 wraps to 0, which makes the whole path the name.
        EXPECT_EQ(c.rule.matches(path, path.substr(path.rfind('/') + 1)), c.matches);
    }
}

TEST_F(PlaceholderArt, TheFirstMatchingRuleNamesThePath) {
    const struct {
        const char* path;
        ArtFamily family;
    } cases[] = {
        {"Player", ArtFamily::Player},
        {"Numbers/Type0", ArtFamily::Digits},
        {"Numbers/Type0-2", ArtFamily::DigitSuffix},
        {"Ui/Cursor", ArtFamily::UiCursor},
        {"Ui/PopupPanel", ArtFamily::UiPanel},
        {"Ui/PanelFrame", ArtFamily::UiPanel},  // the earlier rule wins
        {"Ui/SlotFrame", ArtFamily::ItemFrame},
        {"Ui/Other", ArtFamily::None},          // no rule
        {"Sheets/Set", ArtFamily::ItemSet},
        {"Sheets/Other", ArtFamily::None},      // a rule of no picture
        {"Pics/Anything", ArtFamily::Generic},
    };
    for (const auto& c : cases) {
        // Prints the family's name on failure, as the enum's value would say little.
        EXPECT_EQ(Art::family(c.path), c.family) << c.path << " is " << Art::familyName(Art::family(c.path));
        // A path exists exactly when its family is not None, so a path without a rule ("Ui/Other")
        // and one taken by a None rule ("Sheets/Other") give the same answer.
        EXPECT_EQ(Art::exists(c.path), c.family != ArtFamily::None) << c.path;
    }
}

TEST_F(PlaceholderArt, MalformedPathsNameNothing) {
    // Several of these, such as "Pics/../secret" and "Pics//Cursor", do begin with the Generic
    // root "Pics/", so they must be turned down for their form and not for want of a rule. In the
    // last one the escape ends at \x01, because "s" is not a hexadecimal digit.
    for (const char* no : {"", "Pics/", "/Pics/Cursor", "Pics//Cursor", "Pics/../secret", "Pics/./Cursor",
                           "Pics\\Cursor", "Pics/Cur\x01sor"}) {
        // The four ways to ask must agree, and each answers with an empty or invalid result.
        EXPECT_FALSE(Art::exists(no)) << no;
        EXPECT_FALSE(Art::sprite(no).valid()) << no;
        EXPECT_TRUE(Art::sheet(no).empty()) << no;
        EXPECT_FALSE(Art::draw(no).valid()) << no;
    }
}

TEST_F(PlaceholderArt, WithoutRulesNoPathNamesAPicture) {
    // Takes the place of the fixture's rules instead of adding to them: "Player" has a rule there
    // and must name nothing here.
    rt::test::ScopedArtRules none({});
    EXPECT_FALSE(Art::exists("Player"));
    EXPECT_FALSE(Art::sprite("Pics/Anything").valid());
    EXPECT_TRUE(Art::softDot().valid()) << "the helper pictures need no rule";
    EXPECT_TRUE(Art::whiteSprite().valid());
}

TEST_F(PlaceholderArt, SamePathGivesSamePicture) {
    for (const char* path : {"Monsters/Bat", "Player", "Ui/Cursor", "Pics/Anything"}) {
        const auto a = Art::draw(path);
        const auto b = Art::draw(path);
        ASSERT_TRUE(a.valid()) << path;
        EXPECT_EQ(a.pixels, b.pixels) << path;
        // And through the cache, before and after it is emptied.
        const auto first = Art::sprite(path).texture->topDownPixels();
        // Without this the second request would get the cached picture back, and the comparison
        // would not test that painting again gives the same pixels.
        Art::clearCache();
        EXPECT_EQ(Art::sprite(path).texture->topDownPixels(), first) << path;
    }
}

TEST_F(PlaceholderArt, SpritesAreCachedPerPathUntilTheRulesChange) {
    const rt::Sprite a = Art::sprite("Pics/EvilStone12");
    const rt::Sprite b = Art::sprite("Pics/EvilStone12");
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.path, "Pics/EvilStone12");
    EXPECT_EQ(a.name, "EvilStone12");
    EXPECT_GT(Art::cachedCount(), 0u);
    // Even equal rules empty the cache; the test passes the same list again to show it.
    Art::setPathRules(testRules());
    EXPECT_EQ(Art::cachedCount(), 0u);
    // Since "a" still holds the old picture, the new one cannot take over its address, so
    // different pointers do mean a different picture.
    EXPECT_NE(Art::sprite("Pics/EvilStone12").texture, a.texture);
}

// Each look field a painter reads changes its picture; the rest of the look stays as the base.
TEST_F(PlaceholderArt, PaintersDrawWhatTheLookSays) {
    // Draws under a single rule that lasts for this call only. The path is the same for all calls,
    // so pictures of one family can differ only through the look. The pixels are taken before the
    // rule goes, as the return value is made before locals are destroyed.
    const auto pixels = [](ArtFamily family, const ArtLook& look) {
        rt::test::ScopedArtRules one({{.family = family, .paths = {"Pics/Subject"}, .look = look}});
        return Art::draw("Pics/Subject").pixels;
    };
    // Glow, hue and ownLayer keep their defaults here, and the other fields get values that differ
    // from those in the rows below, so a row's change is a real one.
    const ArtLook base = [] {
        ArtLook l;
        l.colour = Color{0.4f, 0.6f, 0.9f, 1};
        l.accent = Color{0.9f, 0.2f, 0.3f, 1};
        l.glyph = ArtGlyph::Ring;
        l.shape = ArtShape::Golem;
        return l;
    }();
    const struct {
        const char* name;
        ArtFamily family;
        std::function<void(ArtLook&)> change;
    } cases[] = {
        {"a monster's colour", ArtFamily::Monster, [](ArtLook& l) { l.colour = Color{0.9f, 0.9f, 0.2f, 1}; }},
        {"a monster's body", ArtFamily::Monster, [](ArtLook& l) { l.shape = ArtShape::Spider; }},
        {"a boss's body", ArtFamily::Boss, [](ArtLook& l) { l.shape = ArtShape::Dragon; }},
        {"a pet instead of a person", ArtFamily::Npc, [](ArtLook& l) { l.shape = ArtShape::Pet; }},
        {"the player's hue", ArtFamily::Player, [](ArtLook& l) { l.hue = 30.0f; }},
        {"an item's figure", ArtFamily::Item, [](ArtLook& l) { l.glyph = ArtGlyph::Potion; }},
        {"an item's stone", ArtFamily::Item, [](ArtLook& l) { l.accent = Color{0.2f, 0.9f, 0.3f, 1}; }},
        {"an item's glow", ArtFamily::Item, [](ArtLook& l) { l.glow = Color{1.0f, 0.72f, 0.12f, 1}; }},
        {"an item outlined on its own layer", ArtFamily::Item,
         [](ArtLook& l) {
             l.glow = Color{1.0f, 0.72f, 0.12f, 1};
             l.ownLayer = true;
         }},
        {"a frame's colour", ArtFamily::ItemFrame, [](ArtLook& l) { l.colour = Color{0.9f, 0.1f, 0.3f, 1}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArtLook changed = base;
        c.change(changed);
        // Two drawings of the same look must be equal first; otherwise the inequality below could
        // pass merely because the painter does not repeat itself.
        EXPECT_EQ(pixels(c.family, base), pixels(c.family, base));
        EXPECT_NE(pixels(c.family, base), pixels(c.family, changed));
    }
}

TEST_F(PlaceholderArt, EveryFamilyHasANameAndAPainter) {
    std::set<std::string> names;
    // Starts at 1 to pass over None, which has no picture to draw; its name is checked after the
    // loop.
    for (int i = 1; i < rt::kArtFamilyCount; ++i) {
        const auto family = static_cast<ArtFamily>(i);
        SCOPED_TRACE(Art::familyName(family));
        // The set holds strings, so names are compared by their text, and insert reports false for
        // one already there.
        EXPECT_TRUE(names.insert(Art::familyName(family)).second) << "names are distinct";
        rt::test::ScopedArtRules one({{.family = family, .paths = {"Pics/Subject"}, .look = itemSetLook()}});
        EXPECT_TRUE(Art::draw("Pics/Subject").valid());
        EXPECT_TRUE(Art::sprite("Pics/Subject").valid());
    }
    EXPECT_STREQ(Art::familyName(ArtFamily::None), "none");
}

TEST_F(PlaceholderArt, BossesAreBiggerThanMonsters) {
    const rt::Sprite mon = Art::sprite("Monsters/Bat");
    const rt::Sprite boss = Art::sprite("Bosses/Bat");
    // Both rules have the same shape and colour and both paths end in "Bat", so the extra size is
    // the Boss family's doing. It must hold in width and height alike.
    EXPECT_GT(boss.worldSize().x, mon.worldSize().x * 1.5f);
    EXPECT_GT(boss.worldSize().y, mon.worldSize().y * 1.5f);
}

TEST_F(PlaceholderArt, DigitSheetHoldsTenSpritesOfOneTexture) {
    const auto digits = Art::sheet("Numbers/Type0");
    // Stops the test here on a wrong count, because the loop and the checks below index into the
    // sheet.
    ASSERT_EQ(digits.size(), 10u);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(digits[i].name, "Type0_" + std::to_string(i));
        EXPECT_EQ(digits[i].texture, digits[0].texture);
        EXPECT_TRUE(digits[i].valid());
    }
    // Each cell holds a different picture.
    auto cell = [](const rt::Sprite& s) {
        // The ten digits share one texture, so comparing textures would not tell them apart. The
        // pixels are read through the sprite's rect, whose x and y shift the reading to that
        // digit's cell.
        std::vector<std::uint32_t> out;
        for (int y = 0; y < static_cast<int>(s.rect.height); ++y)
            for (int x = 0; x < static_cast<int>(s.rect.width); ++x)
                out.push_back(s.texture->getPixel32(static_cast<int>(s.rect.x) + x, static_cast<int>(s.rect.y) + y));
        return out;
    };
    EXPECT_NE(cell(digits[1]), cell(digits[7]));
    EXPECT_NE(cell(digits[3]), cell(digits[8]));
    EXPECT_EQ(Art::sprite("Numbers/Type0").texture, digits[0].texture) << "a sheet's sprite is its first";
    EXPECT_TRUE(Art::sprite("Numbers/Type0-3").valid());
}

// A damage number's digits stand one unit apart: each digit's picture is that unit, and its ink
// fills most of it, so neighbouring digits read as one number ("14", not "1 4").
TEST_F(PlaceholderArt, DigitsFillTheUnitTheyStandApart) {
    const auto digits = Art::sheet("Numbers/Type0");
    ASSERT_EQ(digits.size(), 10u);
    // The world width of the columns that hold ink (alpha above one half).
    auto inkWidth = [](const rt::Sprite& s) {
        // The width runs from the first inked column to the last, with both ends counted and gaps
        // between them included. Inked columns 3 to 28 at 32 pixels per unit, for example, give 26
        // / 32, about 0.81. A cell without ink leaves first at -1 and gives 0, which the lower
        // limit of 0.8 then catches.
        int first = -1, last = -1;
        for (int x = 0; x < static_cast<int>(s.rect.width); ++x)
            for (int y = 0; y < static_cast<int>(s.rect.height); ++y)
                if (s.texture->getPixel(static_cast<int>(s.rect.x) + x, static_cast<int>(s.rect.y) + y).a > 0.5f) {
                    if (first < 0) first = x;
                    last = x;
                    // One inked pixel settles the column; this leaves the loop over y only, and
                    // the scan goes on with the next x.
                    break;
                }
        return first < 0 ? 0.0f : static_cast<float>(last - first + 1) / s.pixelsPerUnit;
    };
    for (std::size_t d = 0; d < digits.size(); ++d) {
        EXPECT_FLOAT_EQ(digits[d].worldSize().x, 1.0f) << "digit " << d;
        EXPECT_LE(inkWidth(digits[d]), 1.0f) << "digit " << d << " stays in its unit";
        EXPECT_GE(inkWidth(digits[d]), 0.8f) << "digit " << d << " leaves a gap of a fifth at most";
    }
    // A suffix letter is as wide as a digit; a two-letter one fits beside the digits too.
    EXPECT_GE(inkWidth(Art::sprite("Numbers/Type0-0")), 0.8f);
    EXPECT_LE(inkWidth(Art::sprite("Numbers/Type0-4")), 1.5f);
}

TEST_F(PlaceholderArt, ItemSetSheetsHoldTheirPiecesInOrder) {
    const auto set = Art::sheet("Sheets/Set");
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[0].name, "RingPiece");
    EXPECT_EQ(set[2].name, "Relic");
    EXPECT_EQ(set[1].texture, set[0].texture);
    // Pieces are looked up by the names the look gives them; an unknown name gives an invalid
    // sprite, not another piece of the sheet.
    EXPECT_TRUE(Art::sheetSprite("Sheets/Set", "ArmorPiece").valid());
    EXPECT_FALSE(Art::sheetSprite("Sheets/Set", "Missing").valid());
    // A plain path is a sheet of its one sprite.
    ASSERT_EQ(Art::sheet("Ui/Cursor").size(), 1u);
}

TEST_F(PlaceholderArt, UiFramesCarryNineSliceBorders) {
    EXPECT_TRUE(Art::sprite("Ui/Cursor").border.any());
    EXPECT_TRUE(Art::sprite("Ui/PopupPanel").border.any());
    EXPECT_TRUE(Art::sprite("Ui/SlotFrame").border.any());
    EXPECT_FALSE(Art::sprite("Player").border.any());
    // The cursor's middle is see-through and its edge is not.
    const rt::Sprite c = Art::sprite("Ui/Cursor");
    // Compared with exactly zero: even a faint fill in the middle would fail.
    EXPECT_EQ(c.texture->getPixel(16, 16).a, 0.0f);
    EXPECT_GT(c.texture->getPixel(1, 16).a, 0.5f);
}

TEST_F(PlaceholderArt, LowMemorySignalDropsThePicturesNobodyHoldsAtTheNextFrame) {
    // The clock is shared by the whole program, so it is reset lest an earlier test's time carry
    // over.
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner(scene);
    scene.addSystem<rt::RenderSystem>();
    // One frame passes before the pictures are made, so the frame after the signal is not the
    // runner's first.
    runner.frame(1.0f / 60);
    (void)Art::sheet("Numbers/Type0");
    // This local keeps "Player" in use to the end of the test, while the digit sheet's sprites are
    // released at the end of the statement above.
    const rt::Sprite held = Art::sprite("Player");
    const std::size_t before = Art::cachedCount();
    scene.broadcastLowMemory();
    // A second signal before the frame must do no harm: the unused pictures still go at the next
    // frame, and the held one stays.
    scene.broadcastLowMemory();
    EXPECT_EQ(Art::cachedCount(), before) << "nothing goes before the next frame";
    runner.frame(1.0f / 60);
    EXPECT_LT(Art::cachedCount(), before);
    ASSERT_TRUE(held.valid());
    EXPECT_EQ(Art::sprite("Player").texture, held.texture) << "a picture in use stays cached, not painted again";
}

}  // namespace
