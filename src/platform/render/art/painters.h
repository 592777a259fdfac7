// The painters of the placeholder art, one per family (the table is in families.cpp), and the
// figures they share. A painter draws the picture of one path from its subject; all figures are
// laid out on a 64 x 64 grid of design units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/art/art.h"
#include "platform/render/art/raster.h"

namespace rt::art {

// What a painter draws: the path, its name (the last segment) and the look its rule gave.
struct ArtSubject {
    std::string_view path;
    std::string_view name;
    const ArtLook& look;
};

// One picture of a sheet, with its sprite's name.
struct SheetEntry {
    std::string name;
    Art::Picture picture;
};

using Painter = Art::Picture (*)(const ArtSubject&);
using SheetPainter = std::vector<SheetEntry> (*)(const ArtSubject&);

// A finished raster as a picture.
Art::Picture finish(const Raster& c, float ppu, SpriteBorder border = {}, Vec2 pivot = {0.5f, 0.5f});

// --- items (item_painters.cpp)
// An item figure in its colours (see ArtGlyph for which each uses).
void drawGlyph(Raster& c, ArtGlyph glyph, Color colour, Color accent);
Art::Picture paintItem(const ArtSubject& s);
Art::Picture paintUnknownItem(const ArtSubject& s);
Art::Picture paintItemFrame(const ArtSubject& s);
std::vector<SheetEntry> paintItemSet(const ArtSubject& s);

// --- characters (character_painters.cpp)
Art::Picture paintPlayer(const ArtSubject& s);
Art::Picture paintMonster(const ArtSubject& s);
Art::Picture paintBoss(const ArtSubject& s);
Art::Picture paintNpc(const ArtSubject& s);
// The mark over a town NPC's head, 0.75 x 1 unit: a white speech bubble with three dots (a name
// with "speech"), a blue "?" card ("question"), else a gold "!" card.
Art::Picture paintNpcMark(const ArtSubject& s);

// --- effects (effect_painters.cpp)
Art::Picture paintBurst(const ArtSubject& s);
Art::Picture paintBall(const ArtSubject& s);
Art::Picture paintBeam(const ArtSubject& s);
Art::Picture paintGroundEffect(const ArtSubject& s);
Art::Picture paintMagicCircle(const ArtSubject& s);
Art::Picture paintSoftDot(const ArtSubject& s);
// The light under a dropped item, seen from above, in the look's colour: a soft pool with a
// bright rim; a name with "epic" adds a star of rays.
Art::Picture paintDropGlow(const ArtSubject& s);

// --- interface (ui_painters.cpp)
Art::Picture paintSkillIcon(const ArtSubject& s);
Art::Picture paintUiPanel(const ArtSubject& s);
Art::Picture paintUiButton(const ArtSubject& s);
Art::Picture paintUiSlot(const ArtSubject& s);
Art::Picture paintUiGauge(const ArtSubject& s);
Art::Picture paintUiJoystick(const ArtSubject& s);
Art::Picture paintUiJoystickHandle(const ArtSubject& s);
Art::Picture paintUiCursor(const ArtSubject& s);
Art::Picture paintUiLock(const ArtSubject& s);
// An on/off switch: a pill with its knob at the right on green (a name with "on"), else at the
// left on grey (a name with "off" or neither).
Art::Picture paintUiSwitch(const ArtSubject& s);
Art::Picture paintUiArrow(const ArtSubject& s);
// A room of a map seen from above, white: a block with a passage stub on each side its name
// names ("Up", "Left", "Right", "Down"; "None" for none), tinted by whoever shows it.
Art::Picture paintUiRoomDoors(const ArtSubject& s);
Art::Picture paintUiIcon(const ArtSubject& s);

// --- timed buffs (buff_painters.cpp)
// A buff's icon, 64 x 64: a rounded badge in a dark tone of the look's colour with a frame in
// the colour, the look's mark in its upper two thirds and a darker band along the lower edge
// for the remaining time written over it.
Art::Picture paintBuffIcon(const ArtSubject& s);
// The mark alone, in `colour` (its details in lighter and darker tones of it), without outline,
// on the 64 x 64 design grid within y 4 to 46.
void drawBuffMark(Raster& c, ArtBuffMark mark, Color colour);
Art::Picture paintGeneric(const ArtSubject& s);
Art::Picture paintDigitSuffix(const ArtSubject& s);
std::vector<SheetEntry> paintDigits(const ArtSubject& s);

// --- world (world_painters.cpp)
Art::Picture paintTitle(const ArtSubject& s);
Art::Picture paintGroundTile(const ArtSubject& s);
Art::Picture paintWallTile(const ArtSubject& s);
Art::Picture paintCarpet(const ArtSubject& s);
Art::Picture paintPortal(const ArtSubject& s);
Art::Picture paintDoor(const ArtSubject& s);
Art::Picture paintBrazier(const ArtSubject& s);
Art::Picture paintTimePickup(const ArtSubject& s);
// A straw training target on a wooden post, 1 x 2 units with its post's foot at the bottom
// edge: a straw head and body bound with rope, a crossbar for arms and a red and cream
// target on the chest.
Art::Picture paintTrainingDummy(const ArtSubject& s);

// --- the demon realm (demon_realm_painters.cpp)
// The realm's floor and wall tiles, its throne, banners, remains, light towers, the brazier bowl
// whose front lip follows a fixed polyline of its 872 x 760 pixels, and the gate's rift, by name.
Art::Picture paintDemonRealm(const ArtSubject& s);

}  // namespace rt::art
