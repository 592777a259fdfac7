// Line breaking and placement of styled runs in a box, without pixels: widths come from a
// TextMeasurer (the font renderer, or a fixed-width stand-in in tests).
//
// Where a line may break:
//  - at spaces (not the no-break ones, U+00A0 and U+202F) and explicit newlines;
//  - after a hyphen, a dash or a slash between two letters ("Северо-|Запад", "Вкл/|Выкл"),
//    never inside a number ("-20%", "1/3");
//  - before and after any Chinese or Japanese character, except before closing marks and small
//    kana ("。", "」", "ッ", ...) and after opening marks ("「", "（", ...).
// Latin, Cyrillic and Vietnamese words and Korean words (written with spaces between them) are
// never broken inside. A line never starts with closing or sentence punctuation, even after a
// space ("Bonjour !", "Étage : 3" keep the mark with the word), nor ends with an opening mark
// ("« Oui »"). Rich-text runs do not change where a line may break.
// A word wider than the whole line is, as a last resort, broken between characters (never
// between a character and its marks) and the result says so (`brokeWord`): a label that may
// change its size shrinks instead (see Text).
// Coordinates are relative to the box's top-left corner, y pointing down.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/alignment.h"
#include "platform/ui/rich_text.h"

namespace rt {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Sizes are in the caller's units (the font size given, not pixels).
    virtual float width(std::string_view utf8, float size, bool bold) const = 0;
    virtual float lineHeight(float size, bool bold) const = 0;
    virtual float ascent(float size, bool bold) const = 0;
    // The width the string takes once drawn: a font drawn at a whole pixel size can end a little
    // past its proportional width, and the next styled run must start after it.
    virtual float drawnWidth(std::string_view utf8, float size, bool bold) const { return width(utf8, size, bold); }
};

enum class TextOverflow {
    Overflow,  // lines run past the box
    Ellipsis,  // the last line that fits ends in "…"
    Truncate,  // lines that don't fit are dropped
};

struct TextLayoutInput {
    float fontSize = 36.0f;
    bool bold = false;  // the component's own style; <b> adds to it
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 0.0f;  // extra space between lines, in hundredths of the font size
    float boxWidth = std::numeric_limits<float>::infinity();
    float boxHeight = std::numeric_limits<float>::infinity();
};

struct PlacedRun {
    std::string text;
    float x = 0.0f;      // left edge
    float top = 0.0f;    // top of the run's own line height, placed so baselines match
    float width = 0.0f;
    float size = 0.0f;   // font size of the run
    bool bold = false;
    bool underline = false;
    std::optional<Color> color;
    int line = 0;
};

struct PlacedLine {
    float top = 0.0f;
    float height = 0.0f;    // line height without the extra spacing
    float baseline = 0.0f;  // distance from the line's top to its baseline
    float width = 0.0f;     // content width (trailing spaces not counted)
    float x = 0.0f;         // left edge after alignment
};

struct TextLayoutResult {
    std::vector<PlacedRun> runs;
    std::vector<PlacedLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // from the first line's top to the last line's bottom
    bool truncated = false;  // lines or characters were cut (Ellipsis/Truncate)
    bool overflowing = false;  // the text does not fit the box (before any cutting)
    bool brokeWord = false;    // a word wider than its line was broken between characters
};

TextLayoutResult layoutText(const std::vector<TextRun>& runs, const TextLayoutInput& in, const TextMeasurer& m);

inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

}  // namespace rt
