// The path rules that name the pictures. Which family of picture a path gets, and the details
// the family's painter should use, are the game's to say: it hands the runtime an ordered list
// of rules (Art::setPathRules) and the first rule that matches a path wins.
//
//   rt::ArtPathRule item;
//   item.family = rt::ArtFamily::Item;
//   item.roots = {"Images/UsingItem/"};
//   item.nameWords = {"hppotion"};
//   item.look.glyph = rt::ArtGlyph::Potion;
//   item.look.colour = rt::Color{0.95f, 0.15f, 0.2f, 1};
//
// A rule's conditions all have to hold, and a list holds when any of its entries does; an empty
// list always holds. The name is the path's last segment; words match in any case. A rule of
// family None says that the paths it matches name no picture (a path no rule matches names none
// either). The look is handed to the painter, first refined by the rule's reader when it has one
// (for details coded in a name, such as digits).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace rt {

enum class ArtFamily {
    None,
    Player,
    Monster,
    Boss,
    Npc,
    Item,
    UnknownItem,
    ItemFrame,
    SkillIcon,
    Burst,
    Ball,
    Beam,
    GroundEffect,
    MagicCircle,
    SoftDot,
    DropGlow,
    UiPanel,
    UiButton,
    UiSlot,
    UiGauge,
    UiJoystick,
    UiJoystickHandle,
    UiCursor,
    UiLock,
    UiArrow,
    UiRoomDoors,
    UiSwitch,
    UiIcon,
    Digits,
    DigitSuffix,
    ItemSet,
    Title,
    GroundTile,
    WallTile,
    Carpet,
    Portal,
    Door,
    Brazier,
    TimePickup,
    TrainingDummy,
    NpcMark,
    BuffIcon,
    DemonRealm,
    Generic,
};
inline constexpr int kArtFamilyCount = static_cast<int>(ArtFamily::Generic) + 1;

// The figure of an item picture. Each uses the look's colour (c) and, where named, its accent (a).
enum class ArtGlyph {
    None,      // the painter's own choice (an item without a look is a sack)
    Sword,     // c: blade
    Bow,       // c: metal fittings
    Staff,     // a: the orb
    Armor,     // c
    Helmet,    // c
    Boots,     // c: metal fittings
    Ring,      // c: band, a: stone
    Necklace,  // c: chain, a: stone
    Earring,   // c: metal, a: stone
    Gem,       // c
    Potion,    // c: liquid
    Stone,     // c: stone, a: its glowing veins
    Crystal,   // c
    Coins,
    Jelly,     // c
    Scroll,    // c: band
    Shield,    // c
    Book,      // c
    Key,       // c
    Fang,      // c
    Eye,       // c: iris
    Crown,     // c
    Cup,       // c
    Feather,   // c
    Cube,      // c
    Sack,
    Medallion, // c: the disc in a gold ring
};

// The mark of a timed buff's icon, drawn in the look's colour on a badge of its own darker tone.
enum class ArtBuffMark {
    None,           // a plain badge
    WingedBoot,     // a boot with a wing at its heel (move speed)
    Clover,         // a four-leaf clover (luck, drops)
    Star,           // a five-pointed star (experience)
    Coins,          // a stack of coins (gold)
    Soul,           // a wisp with a round head and a wavy tail
    Flame,          // a flame with its bright core
    Droplet,        // a drop of water
    Bolt,           // a lightning bolt
    HaloShield,     // a shield under a halo
    Horns,          // a horned head (boss damage)
    Tornado,        // a whirlwind of narrowing bands
    Antlers,        // a deer's head with antlers and a red nose
    Chevrons,       // two forward chevrons (a burst of speed)
    CrossedSwords,  // two crossed swords (counter)
    Fangs,          // an open mouth with two fangs (bloodlust)
};

// The body of a creature picture.
enum class ArtShape { Slime, Bat, Skeleton, Golem, Ghost, Spider, Goblin, Eye, Statue, Chest, Crystal, Mage, Knight, Dragon, Person, Pet };

// One picture of a sheet (a set of item pictures in one texture).
struct ArtSheetPiece {
    std::string name;  // the sprite's name in the sheet
    ArtGlyph glyph = ArtGlyph::None;
};

// The details a path's painter uses; each family reads the fields it needs (see Art) and gives
// the others no meaning. Unset colours fall back to a colour of the picture's own, from its name.
struct ArtLook {
    std::optional<Color> colour{};
    std::optional<Color> accent{};
    std::optional<Color> glow{};    // a glow behind an item picture (its rarity)
    bool ownLayer = false;          // an item figure outlined on its own layer over the glow
    std::optional<float> hue{};     // the player's tunic, in degrees
    ArtGlyph glyph = ArtGlyph::None;
    ArtShape shape = ArtShape::Slime;
    std::vector<ArtSheetPiece> pieces{};  // an item set's pictures, in order
    ArtBuffMark buffMark = ArtBuffMark::None;
};

// Refines a rule's look from the path (digits of a name, for instance).
using ArtReader = void (*)(std::string_view path, std::string_view name, ArtLook& look);

struct ArtPathRule {
    ArtFamily family = ArtFamily::None;
    std::vector<std::string> paths{};        // the whole path is one of these
    std::vector<std::string> roots{};        // the path starts with one of these
    std::vector<std::string> names{};        // the name is one of these
    std::vector<std::string> nameWords{};    // the name contains one of these
    std::vector<std::string> alsoNameWords{};  // and also one of these
    std::vector<std::string> pathWords{};    // the path contains one of these
    ArtLook look{};
    ArtReader read = nullptr;

    bool matches(std::string_view path, std::string_view name) const;
};

}  // namespace rt
