// The 5 x 7 pixel font of the placeholder art: digits, capitals, a few small letters and signs.
#pragma once

namespace rt::art {

struct FontGlyph {
    char c;
    const char* rows[7];  // top row first; '#' is a set pixel
};

// The glyph of a character (a small letter without its own glyph reads as its capital);
// nullptr when the font has none.
const FontGlyph* findGlyph(char c);

}  // namespace rt::art
