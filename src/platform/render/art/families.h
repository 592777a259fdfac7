// The one table of picture families: each family's name and its painter (of one picture, or of
// a sheet of them).
#pragma once

#include "platform/render/art/painters.h"

namespace rt::art {

struct FamilyEntry {
    ArtFamily family;
    const char* name;
    Painter paint;             // one picture; nullptr for a sheet family
    SheetPainter paintSheet;   // a sheet of pictures; nullptr for a one-picture family
};

// The entry of a family (None has no painter).
const FamilyEntry& familyEntry(ArtFamily family);

}  // namespace rt::art
