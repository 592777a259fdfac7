/*
 * Builds one rule per entry of kSets, giving its sheet, its metal colour, a lighter accent, the
 * glow of its rarity and its named pieces, then closes the list with a catch-all rule for the root
 * folder. The position of a set in kSets ends up in its piece names, so the tables and the loop
 * have to stay in step.
 */
#include "demonrealm/demon_set_art.h"

#include <string>

#include "items/item_icon_art.h"
#include "platform/render/art/palette.h"

namespace game {

namespace {

constexpr const char* kSheetRoot = "Images/DemonSets/";
// The pieces keep the rarity of a legend item.
constexpr int kSetRarity = 3;

struct SetLook {
    const char* name;
    rt::Color metal;
};

// The order is part of the naming: index 1 makes the Bloodshadow armour "ArmorDemon0103".
const SetLook kSets[] = {
    {"BlackMoon", {0.55f, 0.62f, 0.95f, 1}},
    {"Bloodshadow", {0.85f, 0.2f, 0.3f, 1}},
    {"CrimsonLotus", {1.0f, 0.45f, 0.65f, 1}},
};

struct Part {
    const char* name;
    rt::ArtGlyph glyph;
};

const Part kParts[] = {
    {"Armor", rt::ArtGlyph::Armor}, {"Head", rt::ArtGlyph::Helmet},     {"Shoes", rt::ArtGlyph::Boots},
    {"Ring", rt::ArtGlyph::Ring},   {"Necklace", rt::ArtGlyph::Necklace}, {"Earring", rt::ArtGlyph::Earring},
};

}  // namespace

std::vector<rt::ArtPathRule> DemonSetArtRules() {
    std::vector<rt::ArtPathRule> rules;
    // The bound equals the number of kSets entries.
    for (int set = 0; set < 3; ++set) {
        const SetLook& s = kSets[set];
        rt::ArtPathRule rule;
        rule.family = rt::ArtFamily::ItemSet;
        rule.paths = {std::string(kSheetRoot) + s.name};
        rule.look.colour = s.metal;
        rule.look.accent = rt::art::mixc(s.metal, rt::art::kWhite, 0.3f);
        rule.look.glow = RarityColor(kSetRarity);
        // Pieces are named as the set's equipment icons: "<Part>Demon0<set>03".
        for (const Part& part : kParts)
            rule.look.pieces.push_back({std::string(part.name) + "Demon0" + std::to_string(set) + "03", part.glyph});
        rule.look.pieces.push_back({std::string("DemonRelic") + s.name, rt::ArtGlyph::Medallion});
        rules.push_back(std::move(rule));
    }
    rt::ArtPathRule none;
    none.family = rt::ArtFamily::None;
    none.roots = {kSheetRoot};
    rules.push_back(std::move(none));
    return rules;
}

}  // namespace game
