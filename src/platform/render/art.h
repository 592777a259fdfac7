// Placeholder art: the game has no picture files, so every sprite, icon and image is drawn here
// in code from its path. Each family of paths gets one clear shape and colour, readable at phone
// size, with a dark outline; the same path always gives the same picture.
//
//   rt::Sprite s = rt::Art::sprite("Images/Equipment/Weapon/Sword0702");   // purple-glow sword
//   auto digits = rt::Art::sheet("Images/UI/Numbers/NumberType0");           // ten digit sprites
//
// Families (first match wins):
//   player     "Player", ".../Player", "Prefabs/CharacterModel/...", "Images/Player..."
//   boss       a monster path with "Boss" in its name: bigger (2 units) and crowned
//   monster    "Prefabs/Monster/...", "Monster/...": shape by kind ("TowerMon" + tower + kind, or
//              Slime, Statue, Chest, Crystal/Rune, Dragon, Shooter/Warlock, SwordMan/Knight...),
//              colour by tower
//   npc        "...NPC" under "Prefabs/System/", pets under "Prefabs/Pet/"
//   item       "Images/Equipment/<Type>/<Name>" (glyph by type, rarity glow from the last two
//              digits of the name), "Images/Material/...", "Images/UsingItem/..." (potions,
//              stones, gems, tickets...), "Images/Unknown/None" and "Images/Unkwon/None" ("?")
//   frame      "Images/UI/ItemFrame<rarity>" (see itemFramePath), "Images/UI/ItemFrameYellow"
//   skill      "Images/UI/SkillIcon/..."
//   effects    bursts, balls, beams, ground rings and magic circles ("Prefabs/Skill/...",
//              "Prefabs/Enemy...", "...Ball", "...Explosion", "Images/MagicCircle", ...), colour
//              by element (Fire, Ice, Lightning, Purple/Dark, Gold, Zirl, Heal, Blood)
//   ui         panels, buttons, slots, gauges, joystick and handle, arrows ("Images/UI/DirecUI/"),
//              locks, "Images/UI/Cursor" (nine-sliced), the digit sheet
//              "Images/UI/Numbers/NumberType0" and its suffixes "Images/UI/Numbers/NumberType0-<n>"
//   world      tiles ("Tiles/RuleTileGround<s>", "Tiles/WallTopAni<s>", ...), "Images/Carpet",
//              portals, doors, braziers, title banners ("Images/StartTitle_...")
//   generic    anything else under "Images/", "Prefabs/", "Monster/", "Tiles/", "Effects/", "UI/":
//              a rounded badge with the name's initial in a colour of its own
//
// Sprites are made on first use and cached per path; the cache is emptied on the low-memory
// signal (the RenderSystem connects it) or by clearCache(). Pictures stay alive while a sprite
// value still holds them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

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
    UiPanel,
    UiButton,
    UiSlot,
    UiGauge,
    UiJoystick,
    UiJoystickHandle,
    UiCursor,
    UiLock,
    UiArrow,
    UiIcon,
    Digits,
    DigitSuffix,
    DemonSet,
    Title,
    GroundTile,
    WallTile,
    Carpet,
    Portal,
    Door,
    Brazier,
    TimePickup,
    Generic,
};

class Art {
public:
    // The sprite of a path (cached). An invalid sprite when the path names nothing (see exists).
    static Sprite sprite(std::string_view path);
    // Whether a path names a picture: a well-formed path (no empty segment, no "..", no trailing
    // "/") under a known root, or "Player".
    static bool exists(std::string_view path);
    // Every sprite of a sheet, in order (digits 0-9; a demon set's pieces by item name). A path
    // that is not a sheet gives its one sprite; a path that names nothing gives none.
    static std::vector<Sprite> sheet(std::string_view path);
    // The sprite of a sheet with that name; invalid when absent.
    static Sprite sheetSprite(std::string_view sheetPath, std::string_view name);

    static ArtFamily family(std::string_view path);
    static const char* familyName(ArtFamily family);

    // Item rarity 0..5 (normal, rare, unique, legend and the two raised steps) read from the last
    // two digits of an equipment icon name ("Sword0702" is 2); -1 when the path carries none.
    static int rarityOf(std::string_view path);
    // The rarity colour: grey, blue, purple, orange-gold, red-orange (legendary), crimson (mythic).
    static Color rarityColor(int rarity);
    // The frame sprite path per rarity ("Images/UI/ItemFrame0".."Images/UI/ItemFrame5").
    static std::string itemFramePath(int rarity);

    // Shared helper pictures: a white round glow (particles, lights) and a small opaque white
    // sprite with a one-pixel border (solid nine-sliced panels).
    static Sprite softDot();
    static Sprite whiteSprite();

    static void clearCache();
    static std::size_t cachedCount();

    // The picture of a path drawn fresh, without the cache (rows top row first).
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        float pixelsPerUnit = 64.0f;
        Vec2 pivot{0.5f, 0.5f};
        SpriteBorder border;
        bool valid() const { return width > 0 && height > 0; }
    };
    static Picture draw(std::string_view path);
};

}  // namespace rt
