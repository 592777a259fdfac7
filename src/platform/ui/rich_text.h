// Rich-text tags into styled runs.
//
// Supported tags: <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>, <b> ... </b>,
// <u> ... </u>, <size=85%> or <size=20> ... </size>, <align=left|center|right> ... </align>.
// Tags nest; a closing tag ends the innermost open one of its kind. Anything else between '<'
// and '>' (an unknown or malformed tag) stays in the text as written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace rt {

enum class LineAlign { Default, Left, Center, Right };

struct TextRun {
    std::string text;
    bool bold = false;
    bool underline = false;
    std::optional<Color> color{};  // none: the component's colour
    float sizeScale = 1.0f;      // times the component's font size...
    float absoluteSize = -1.0f;  // ...unless a size in units was given (>= 0)
    LineAlign align = LineAlign::Default;

    bool sameStyle(const TextRun& o) const {
        return bold == o.bold && underline == o.underline && color == o.color && sizeScale == o.sizeScale &&
               absoluteSize == o.absoluteSize && align == o.align;
    }
};

// With rich = false the whole text is one plain run.
std::vector<TextRun> parseRichText(std::string_view text, bool rich = true);

// "#RRGGBB" / "#RRGGBBAA" (the '#' is optional) -> colour.
std::optional<Color> parseHexColor(std::string_view hex);

// Text without its tags (what the reader sees).
std::string stripRichText(std::string_view text);

// UTF-8 helpers: next code point from s at i (advances i; invalid bytes read as U+FFFD).
char32_t nextCodePoint(std::string_view s, std::size_t& i);
// Length in UTF-16 units (what text lengths are counted in).
std::size_t utf16Length(std::string_view s);

}  // namespace rt
