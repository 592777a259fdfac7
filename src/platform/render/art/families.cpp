/*
 * Holds the constant table that ties each art family to its name and painter, and finds an entry
 * by using the enum value as the index. That works only while position and value agree, so two
 * compile-time checks guard the table's length and order. An entry has either a single-picture
 * painter or a sheet painter, except None, which has neither, so a caller must test the pointer it
 * means to call.
 */
#include "platform/render/art/families.h"

#include <iterator>

namespace rt::art {

namespace {

// In the order of ArtFamily (checked below).
constexpr FamilyEntry kFamilies[] = {
    {ArtFamily::None, "none", nullptr, nullptr},
    {ArtFamily::Player, "player", paintPlayer, nullptr},
    {ArtFamily::Monster, "monster", paintMonster, nullptr},
    {ArtFamily::Boss, "boss", paintBoss, nullptr},
    {ArtFamily::Npc, "npc", paintNpc, nullptr},
    {ArtFamily::Item, "item", paintItem, nullptr},
    {ArtFamily::UnknownItem, "unknown item", paintUnknownItem, nullptr},
    {ArtFamily::ItemFrame, "item frame", paintItemFrame, nullptr},
    {ArtFamily::SkillIcon, "skill icon", paintSkillIcon, nullptr},
    {ArtFamily::Burst, "burst", paintBurst, nullptr},
    {ArtFamily::Ball, "ball", paintBall, nullptr},
    {ArtFamily::Beam, "beam", paintBeam, nullptr},
    {ArtFamily::GroundEffect, "ground effect", paintGroundEffect, nullptr},
    {ArtFamily::MagicCircle, "magic circle", paintMagicCircle, nullptr},
    {ArtFamily::SoftDot, "soft dot", paintSoftDot, nullptr},
    {ArtFamily::DropGlow, "drop glow", paintDropGlow, nullptr},
    {ArtFamily::UiPanel, "panel", paintUiPanel, nullptr},
    {ArtFamily::UiButton, "button", paintUiButton, nullptr},
    {ArtFamily::UiSlot, "slot", paintUiSlot, nullptr},
    {ArtFamily::UiGauge, "gauge", paintUiGauge, nullptr},
    {ArtFamily::UiJoystick, "joystick", paintUiJoystick, nullptr},
    {ArtFamily::UiJoystickHandle, "joystick handle", paintUiJoystickHandle, nullptr},
    {ArtFamily::UiCursor, "cursor", paintUiCursor, nullptr},
    {ArtFamily::UiLock, "lock", paintUiLock, nullptr},
    {ArtFamily::UiArrow, "arrow", paintUiArrow, nullptr},
    {ArtFamily::UiRoomDoors, "room doors", paintUiRoomDoors, nullptr},
    {ArtFamily::UiSwitch, "switch", paintUiSwitch, nullptr},
    {ArtFamily::UiIcon, "ui icon", paintUiIcon, nullptr},
    {ArtFamily::Digits, "digits", nullptr, paintDigits},
    {ArtFamily::DigitSuffix, "digit suffix", paintDigitSuffix, nullptr},
    {ArtFamily::ItemSet, "item set", nullptr, paintItemSet},
    {ArtFamily::Title, "title", paintTitle, nullptr},
    {ArtFamily::GroundTile, "ground tile", paintGroundTile, nullptr},
    {ArtFamily::WallTile, "wall tile", paintWallTile, nullptr},
    {ArtFamily::Carpet, "carpet", paintCarpet, nullptr},
    {ArtFamily::Portal, "portal", paintPortal, nullptr},
    {ArtFamily::Door, "door", paintDoor, nullptr},
    {ArtFamily::Brazier, "brazier", paintBrazier, nullptr},
    {ArtFamily::TimePickup, "time pick-up", paintTimePickup, nullptr},
    {ArtFamily::TrainingDummy, "training dummy", paintTrainingDummy, nullptr},
    {ArtFamily::NpcMark, "npc mark", paintNpcMark, nullptr},
    {ArtFamily::BuffIcon, "buff icon", paintBuffIcon, nullptr},
    {ArtFamily::DemonRealm, "demon realm", paintDemonRealm, nullptr},
    {ArtFamily::Generic, "generic", paintGeneric, nullptr},
};

// Compares each position with the enumerator of that value. Being constexpr, it runs inside the
// static_assert, so swapping Burst and Ball, say, stops the build instead of drawing the wrong
// pictures. A new family must take the same place here as in the enum.
constexpr bool inFamilyOrder() {
    for (int i = 0; i < kArtFamilyCount; ++i)
        if (kFamilies[i].family != static_cast<ArtFamily>(i)) return false;
    return true;
}
// The order check looks only at the first kArtFamilyCount entries, so surplus ones at the end
// would pass it; this check catches them.
static_assert(std::size(kFamilies) == kArtFamilyCount, "every family has one entry");
static_assert(inFamilyOrder(), "entries follow the order of ArtFamily");

}  // namespace

// A value outside the table, such as one cast from a bad number, gives entry 0, None, instead of a
// read out of bounds. The reference is to static data and stays valid for the whole run.
const FamilyEntry& familyEntry(ArtFamily family) {
    const int i = static_cast<int>(family);
    return kFamilies[i >= 0 && i < kArtFamilyCount ? i : 0];
}

}  // namespace rt::art
