/*
 * Checks how the rarity is read from an icon's path, and which frame and colour that rarity gives.
 * The functions get plain names and numbers, so nothing has to be set up.
 */
#include "items/item_icon_art.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemIconArt, RarityComesFromTheEquipmentNameDigits) {
    // Sword0702 ends in 02 and gives 2. A result of -1 means no rarity, although RarityColor would
    // colour it like 0.
    const struct {
        const char* path;
        int rarity;
    } cases[] = {
        {"Images/Equipment/Weapon/Sword0702", 2},
        {"Images/Equipment/Armor/Armor1200", 0},
        {"Images/Equipment/Ring/Ring0005", 5},
        {"Images/Equipment/Ring/Ring0006", -1},      // past the top rarity
        {"Images/Equipment/Weapon/Sword702", -1},    // too few digits
        {"Images/Material/EvilStone12", -1},         // not equipment
        {"Images/Equipment/Weapon/SwordEvent", -1},  // no digits
    };
    for (const auto& c : cases) EXPECT_EQ(game::IconRarity(c.path), c.rarity) << c.path;
}

TEST(ItemIconArt, RarityColoursAndFrames) {
    EXPECT_EQ(game::ItemFramePath(3), "Images/UI/ItemFrame3");
    // A negative rarity falls back to the lowest frame.
    EXPECT_EQ(game::ItemFramePath(-2), "Images/UI/ItemFrame0");
    EXPECT_NE(game::RarityColor(1), game::RarityColor(2));
    EXPECT_EQ(game::RarityColor(9), game::RarityColor(5));  // out of range reads as the nearest rarity
    EXPECT_EQ(game::RarityColor(-1), game::RarityColor(0));
}

TEST(ItemIconArt, AFrameTakesTheColourOfItsRarity) {
    // The digit after "ItemFrame" is held to the range, so 9 gives the colour of 5; no digit
    // counts as 0, and "Yellow" has a colour of its own.
    const struct {
        const char* name;
        rt::Color colour;
    } cases[] = {
        {"ItemFrame2", game::RarityColor(2)},
        {"ItemFrame9", game::RarityColor(5)},
        {"ItemFrame", game::RarityColor(0)},
        {"ItemFrameYellow", rt::Color{1.0f, 0.9f, 0.2f, 1}},
    };
    for (const auto& c : cases) {
        rt::ArtLook look;
        game::ReadItemFrame(std::string("Images/UI/") + c.name, c.name, look);
        ASSERT_TRUE(look.colour.has_value()) << c.name;
        EXPECT_EQ(*look.colour, c.colour) << c.name;
    }
}

}  // namespace
