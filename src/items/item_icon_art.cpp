/*
 * Turns icon paths into the figures and colours of the placeholder art. Equipment is read from its
 * path by a callback that takes the type from the folder and the tier and rarity from the trailing
 * digits, while consumables come from an ordered word table turned into one rule per entry. Both
 * sets of rules are returned as lists for the art runtime. The rarity colours are shared by
 * equipment icons and item frames, so a change to them shows in both.
 */
#include "items/item_icon_art.h"

#include <algorithm>

#include "items/item_info.h"
#include "platform/render/art/art.h"
#include "platform/render/art/art_text.h"
#include "platform/render/art/palette.h"
#include "platform/ui/graphic.h"

namespace game {

namespace {

using rt::ArtGlyph;
using rt::Color;

constexpr std::string_view kEquipmentRoot = "Images/Equipment/";

// The metal of an equipment figure: grey at tier 0, through silver, to gold at tier 12.
Color MetalForTier(int tier) {
    // Tier 3 gives t = 0.25 and lies halfway from grey to silver; tier 6 gives 0.5 and is pure
    // silver from the second mix; tier 9 lies halfway from silver to gold. Both halves use the
    // same silver, so there is no jump between them.
    const float t = std::clamp(tier, 0, 12) / 12.0f;
    if (t < 0.5f) return rt::art::mixc({0.6f, 0.6f, 0.64f, 1}, {0.78f, 0.86f, 1.0f, 1}, t * 2);
    return rt::art::mixc({0.78f, 0.86f, 1.0f, 1}, {1.0f, 0.86f, 0.45f, 1}, (t - 0.5f) * 2);
}

ArtGlyph EquipmentGlyph(std::string_view type, std::string_view name) {
    if (type == "Weapon") {
        // Weapons share one folder, so the kind comes from the name; one without these words is
        // drawn as a sword.
        if (rt::art::anyCi(name, {"bow"})) return ArtGlyph::Bow;
        if (rt::art::anyCi(name, {"staff", "wand"})) return ArtGlyph::Staff;
        return ArtGlyph::Sword;
    }
    if (type == "Armor") return ArtGlyph::Armor;
    if (type == "Head") return ArtGlyph::Helmet;
    if (type == "Shoes") return ArtGlyph::Boots;
    if (type == "Ring") return ArtGlyph::Ring;
    if (type == "Necklace") return ArtGlyph::Necklace;
    if (type == "Earring") return ArtGlyph::Earring;
    // An unknown type falls back to a gem, which ReadEquipmentIcon then paints in the rarity
    // colour instead of metal.
    return ArtGlyph::Gem;
}

// Reads the look from the path alone. For "Images/Equipment/Weapon/Sword0702" the type is
// "Weapon", the digits "0702" give tier 7 and rarity 2, and the figure is a sword. The path must
// start with kEquipmentRoot, which the rule's root ensures; substr would throw on a shorter one.
void ReadEquipmentIcon(std::string_view path, std::string_view name, rt::ArtLook& look) {
    std::string_view type = path.substr(kEquipmentRoot.size());
    type = type.substr(0, type.find('/'));
    const std::string_view digits = rt::art::trailingDigits(name);
    // The tier is the first pair of the last four digits, so digits before those do not shift it.
    // Fewer than four mean tier 0, the grey metal.
    const int tier = digits.size() >= 4 ? rt::art::toInt(digits.substr(digits.size() - 4, 2), 0) : 0;
    const int rarity = IconRarity(path);
    // Without a rarity the stones are red and no glow is set; RarityColor must not be asked then,
    // since it would read -1 as rarity 0.
    const Color gem = rarity >= 0 ? rt::art::shade(RarityColor(rarity), 1.1f) : Color{0.9f, 0.2f, 0.3f, 1};
    look.glyph = EquipmentGlyph(type, name);
    look.colour = look.glyph == ArtGlyph::Gem ? gem : MetalForTier(tier);
    look.accent = gem;
    if (rarity >= 0) look.glow = RarityColor(rarity);
    look.ownLayer = true;
}

// A material or usable icon: the first entry with one of the words (and, when given, one of the
// second words) in the name wins; an unset colour is the icon's own.
struct Consumable {
    std::vector<std::string> words;
    // When not empty, it narrows the match: a name must also hold one of these.
    std::vector<std::string> alsoWords;
    ArtGlyph glyph;
    std::optional<Color> colour;
    std::optional<Color> accent;
};

// The order of the entries decides the look. "goldpotion" must stand before "potion" and "gold",
// each named jewel before the plain "jewel", and the red key before the general key; otherwise the
// wider entry would take the name first. The entry without words matches everything and has to
// stay last.
const std::vector<Consumable>& Consumables() {
    static const std::vector<Consumable> kTable = {
        {{"mppotion", "mpperpotion"}, {}, ArtGlyph::Potion, Color{0.2f, 0.45f, 1.0f, 1}, {}},
        {{"hppotion", "hpperpotion"}, {}, ArtGlyph::Potion, Color{0.95f, 0.15f, 0.2f, 1}, {}},
        {{"elixir"}, {}, ArtGlyph::Potion, Color{0.7f, 0.3f, 1.0f, 1}, {}},
        {{"movespeed"}, {}, ArtGlyph::Potion, Color{0.3f, 0.95f, 0.4f, 1}, {}},
        {{"exppotion"}, {}, ArtGlyph::Potion, Color{1.0f, 0.9f, 0.3f, 1}, {}},
        {{"goldpotion"}, {}, ArtGlyph::Potion, rt::art::kGold, {}},
        {{"droppotion"}, {}, ArtGlyph::Potion, Color{0.3f, 0.95f, 1.0f, 1}, {}},
        {{"resurrection"}, {}, ArtGlyph::Potion, Color{1.0f, 0.97f, 0.85f, 1}, {}},
        {{"potion"}, {}, ArtGlyph::Potion, {}, {}},
        {{"evilstone", "brokenstone"}, {}, ArtGlyph::Stone, Color{0.28f, 0.18f, 0.32f, 1}, Color{0.85f, 0.35f, 1.0f, 1}},
        {{"reinforce"}, {}, ArtGlyph::Stone, Color{0.45f, 0.48f, 0.55f, 1}, Color{0.4f, 0.9f, 1.0f, 1}},
        // The six option jewels: the three basic ones cut gems, the advanced ones crystals, each
        // in a colour of its own.
        {{"jewelofpotential"}, {}, ArtGlyph::Gem, Color{0.3f, 0.9f, 0.45f, 1}, Color{0.85f, 1.0f, 0.85f, 1}},
        {{"jewelofchaos"}, {}, ArtGlyph::Gem, Color{0.72f, 0.3f, 0.95f, 1}, Color{0.95f, 0.8f, 1.0f, 1}},
        {{"jeweloffate"}, {}, ArtGlyph::Gem, Color{0.25f, 0.55f, 1.0f, 1}, Color{0.8f, 0.9f, 1.0f, 1}},
        {{"jewelofevolution"}, {}, ArtGlyph::Crystal, Color{1.0f, 0.78f, 0.2f, 1}, Color{1.0f, 0.97f, 0.7f, 1}},
        {{"jewelofabyss"}, {}, ArtGlyph::Crystal, Color{0.45f, 0.12f, 0.6f, 1}, Color{0.95f, 0.35f, 0.75f, 1}},
        {{"jewelofchance"}, {}, ArtGlyph::Crystal, Color{0.2f, 0.9f, 0.95f, 1}, Color{0.9f, 1.0f, 1.0f, 1}},
        {{"jewel"}, {}, ArtGlyph::Gem, {}, {}},
        {{"zirl"}, {}, ArtGlyph::Crystal, ZirlColour(), {}},
        {{"twig"}, {}, ArtGlyph::Staff, rt::art::kGold, {}},
        {{"gold"}, {}, ArtGlyph::Coins, {}, {}},
        {{"slimejelly", "jelly"}, {}, ArtGlyph::Jelly, {}, {}},
        {{"otherworlditem", "ticket", "recipe", "scroll"}, {}, ArtGlyph::Scroll, {}, {}},
        {{"emblem", "shield"}, {"bow"}, ArtGlyph::Shield, Color{0.3f, 0.7f, 0.3f, 1}, {}},
        {{"emblem", "shield"}, {}, ArtGlyph::Shield, Color{0.3f, 0.45f, 0.85f, 1}, {}},
        {{"book"}, {}, ArtGlyph::Book, {}, {}},
        {{"key"}, {"red"}, ArtGlyph::Key, Color{0.9f, 0.2f, 0.2f, 1}, {}},
        {{"key"}, {}, ArtGlyph::Key, rt::art::kGold, {}},
        {{"fang", "horn", "claw", "bone"}, {}, ArtGlyph::Fang, Color{0.95f, 0.92f, 0.82f, 1}, {}},
        {{"eye"}, {}, ArtGlyph::Eye, {}, {}},
        {{"crown"}, {}, ArtGlyph::Crown, rt::art::kGold, {}},
        {{"cup"}, {}, ArtGlyph::Cup, rt::art::kGold, {}},
        {{"wing", "feather"}, {}, ArtGlyph::Feather, {}, {}},
        {{"cube", "box", "chest"}, {}, ArtGlyph::Cube, {}, {}},
        {{"dice"}, {}, ArtGlyph::Cube, Color{0.95f, 0.95f, 0.95f, 1}, {}},
        {{}, {}, ArtGlyph::Crystal, {}, {}},  // anything else
    };
    return kTable;
}

}  // namespace

// "Sword0702" yields "02" and so 2. "Sword12" has too few digits and "Sword0709" is out of range,
// so both give -1.
int IconRarity(std::string_view path) {
    const std::string_view name = rt::art::lastSegment(path);
    // Other icons may end in digits that are no rarity, so only equipment and demon set paths are
    // read.
    if (!rt::art::containsCi(path, "Equipment/") && !rt::art::startsWith(path, "Images/DemonSets/")) return -1;
    const std::string_view digits = rt::art::trailingDigits(name);
    if (digits.size() < 4) return -1;
    const int r = rt::art::toInt(digits.substr(digits.size() - 2), -1);
    return (r >= 0 && r <= 5) ? r : -1;
}

Color RarityColor(int rarity) {
    static const Color kRarity[] = {
        {0.62f, 0.62f, 0.64f, 1}, {0.25f, 0.5f, 1.0f, 1},  {0.66f, 0.3f, 1.0f, 1},
        {1.0f, 0.72f, 0.12f, 1},  {1.0f, 0.36f, 0.1f, 1}, {0.92f, 0.1f, 0.3f, 1},
    };
    // Clamped so that a bad value cannot index past the six colours: 9 reads as 5 and -1 as 0. A
    // caller that must tell "no rarity" apart has to test for it first.
    return kRarity[std::clamp(rarity, 0, 5)];
}

std::string ZirlIconPath() { return "Images/" + ItemInfo::GetItemPath(static_cast<int>(ItemInfo::Item::Zirl)); }

Color ZirlColour() { return Color{0.48f, 0.42f, 1.0f, 1.0f}; }

void ShowZirlPicture(rt::Image& image) {
    image.setSprite(rt::Art::sprite(ZirlIconPath()));
    // White clears a tint the image may still carry from an earlier picture.
    image.setColor(Color::white());
    image.setPreserveAspect(true);
}

std::string ItemFramePath(int rarity) { return "Images/UI/ItemFrame" + std::to_string(std::clamp(rarity, 0, 5)); }

std::vector<rt::ArtPathRule> EquipmentIconRules() {
    rt::ArtPathRule rule;
    rule.family = rt::ArtFamily::Item;
    rule.roots = {std::string(kEquipmentRoot)};
    // The look depends on the path, so the rule carries a reader function instead of a fixed look.
    rule.read = ReadEquipmentIcon;
    return {rule};
}

std::vector<rt::ArtPathRule> ConsumableIconRules() {
    std::vector<rt::ArtPathRule> rules;
    // The rules are pushed in table order, because the first match wins.
    for (const Consumable& c : Consumables()) {
        rt::ArtPathRule rule;
        rule.family = rt::ArtFamily::Item;
        // All three folders share the table, so a word added for a material also applies to usable
        // items and artifacts.
        rule.roots = {"Images/Material/", "Images/UsingItem/", "Images/Artifact/"};
        rule.nameWords = c.words;
        rule.alsoNameWords = c.alsoWords;
        rule.look.glyph = c.glyph;
        rule.look.colour = c.colour;
        rule.look.accent = c.accent;
        rules.push_back(std::move(rule));
    }
    return rules;
}

void ReadItemFrame(std::string_view, std::string_view name, rt::ArtLook& look) {
    // "ItemFrame3" gives 3; a name without digits gives 0, the grey frame.
    const int rarity = rt::art::toInt(rt::art::trailingDigits(name), 0);
    look.colour = RarityColor(std::clamp(rarity, 0, 5));
    // Tested last so that it overrides the colour from the digits: a yellow frame without digits
    // would otherwise stay grey.
    if (rt::art::anyCi(name, {"yellow"})) look.colour = Color{1.0f, 0.9f, 0.2f, 1};
}

}  // namespace game
