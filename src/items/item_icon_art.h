// How item icons look in the placeholder art: the rarity and tier digits of equipment icon
// names, the rarity colours and frames, and the figure of each material and usable item. The
// runtime gets them as path rules (game/art_paths.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/art/art_paths.h"

namespace rt {
class Image;
}

namespace game {

// Item rarity 0..5 (normal, rare, unique, legend and the two raised steps) read from the last
// two digits of an equipment icon name ("Images/Equipment/Weapon/Sword0702" is 2); -1 when the
// path carries none.
int IconRarity(std::string_view path);
// The rarity colour: grey, blue, purple, orange-gold, red-orange (legendary), crimson (mythic);
// a rarity out of range reads as the nearest one.
rt::Color RarityColor(int rarity);
// The frame picture per rarity ("Images/UI/ItemFrame0".."Images/UI/ItemFrame5").
std::string ItemFramePath(int rarity);

// Equipment icons ("Images/Equipment/<Type>/<Name>"): the figure by type, the metal by the tier
// digits, the glow and the stones by the rarity digits.
std::vector<rt::ArtPathRule> EquipmentIconRules();
// Material, usable item and artifact icons ("Images/Material/...", "Images/UsingItem/...",
// "Images/Artifact/..."): the figure by the words of the name.
std::vector<rt::ArtPathRule> ConsumableIconRules();
// Zirl's one picture, wherever Zirl is shown (the HUD's and the menu's counters, the shops' and
// the blacksmith's balances and cost rows, the item detail's price, the artifacts' cost slots, the
// bag): the icon of the Zirl item, "Images/Material/Zirl", a blue-violet crystal in the colour of
// the Zirl balls.
std::string ZirlIconPath();
rt::Color ZirlColour();
// Gives `image` Zirl's picture, untinted and in its own proportions.
void ShowZirlPicture(rt::Image& image);

// An item frame's colour: the rarity of its trailing digits ("ItemFrame3"), or yellow.
void ReadItemFrame(std::string_view path, std::string_view name, rt::ArtLook& look);

}  // namespace game
