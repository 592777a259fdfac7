// Packs the pictures of a sheet side by side into one texture (bottom-aligned), one sprite each.
#pragma once

#include <string_view>
#include <vector>

#include "platform/render/art/painters.h"
#include "platform/render/sprite.h"

namespace rt::art {

// The sprites, in order, named as their entries, with `path` as their path; none for no entry.
std::vector<Sprite> packSheet(std::vector<SheetEntry> entries, std::string_view path);

}  // namespace rt::art
