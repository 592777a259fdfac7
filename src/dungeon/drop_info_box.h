// What the three drop panels share (the slime dungeon's entry panel, its result panel and the
// portal panel's two drop popups): the chance texts of their rows, the texts of the item
// information box and where that box goes on the screen.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace rt {
class GameObject;
}

namespace game {

class ItemInfo;

namespace DropInfoBox {

// The red of a chance that is fixed (not raised by a bad-luck counter).
inline constexpr const char* kFixedColor = "<color=#F9717B>";
// The side of an item cell in the drop popups' rows.
inline constexpr float kDropCellSide = 96.0f;

// A chance in whole percents: "7%".
std::string WholeChance(int percent);
// A chance in hundredths of a percent without trailing zeros: 1200 "12%", 40 "0.4%", 75 "0.75%".
std::string FineNumber(int hundredths);
// FineNumber in the fixed red.
std::string FineChance(int hundredths);
// The entry panel's row chance, in hundredths of a percent, always with a decimal: 500 "5.0%",
// 250 "2.5%", 1234 "12.34%", 5 "0.05%"; in the fixed red when `accumPerOn` is false.
std::string SlimeRowChance(int perMul100, bool accumPerOn);

// The rarity colour of a box title: 1 blue, 2 violet, 3 orange and, where `withMythic`, 5 red;
// every other rarity stays uncoloured.
std::string ColourTitle(const std::string& title, int rarity, bool withMythic = false);

struct Texts {
    std::string title;
    std::string contents;
};

// The box for a sample record (an item at the level it would drop at). Equipment: the name
// without options, "Lv : " and the level, the weapon's skill and attack range or the armour's
// defence range, and the option count (`optionsNumber`, rings, necklaces and earrings one more);
// anything else: its name and its description. The demon set text follows; the title is coloured
// by rarity (1 to 3).
Texts Describe(const ItemInfo& sample, int optionsNumber);
// The equipment name without options ("ItemNameNoOption", "SpItemNameNoOption" for special
// weapons), uncoloured.
std::string EquipmentTitle(const ItemInfo& sample);

// The box's anchored position (pivot at the middle of its bottom edge) over a target at
// `targetPos` (in the box's parent space) that is `targetHeight` tall: raised by half that height
// plus 10, its x kept within -670 .. 670 and its y at most 540 minus the box's height.
rt::Vec2 Placement(rt::Vec2 targetPos, float targetHeight, float boxHeight);
// Puts `box` (title "TitleTx", body "ContentsTx") over `target`, showing it with `texts`.
void Show(rt::GameObject& box, const rt::GameObject& target, const Texts& texts);

// Builds the box `name` below `parent` (hidden): a plate with "TitleTx" and "ContentsTx" that lets
// touches through.
rt::GameObject* Build(rt::GameObject& parent, const char* name);

}  // namespace DropInfoBox
}  // namespace game
