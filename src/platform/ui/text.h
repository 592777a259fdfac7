// A text label: font size (or automatic sizing in a range), bold, nine-way alignment, wrapping,
// overflow (run past / ellipsis / truncate), line spacing, margins, glyph outline and rich-text
// tags (see rich_text.h).
//
// Wrapped text breaks between words (text_layout.h). A word wider than the whole line is not
// broken while a smaller size lets it fit: automatic sizing counts a broken word as not fitting,
// and a label of a fixed size shrinks (down to half its size, see setShrinkLongWords) until its
// longest word fits a line. Only a word that does not fit even then is broken between
// characters.
//
// Sizes are in the rectangle's own units; the glyphs are rendered at the pixel size the label
// appears at on screen. Two caches make an unchanged label cost one quad per frame:
//  - the layout (lines and runs) is kept until the text, a setting that moves glyphs (size,
//    automatic sizing, bold, alignment, wrapping, overflow, spacing, rich text, margins,
//    outline width), the rectangle's size or the on-screen scale (by more than 15 %) change,
//    the fonts become available or the language picks another face of them;
//  - the picture (every run in its colour, the outline and underlines composed into one
//    texture) is kept until the layout, the drawn colour (colour x renderer colour x canvas
//    group alpha), the outline colour, the language's font face or the painter change.
// The rasterised runs it is composed from are shared by all labels (TextRenderer).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace rt {

class TextRenderer;

struct TextMargins {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const TextMargins&) const = default;
};

class Text : public Graphic, public LayoutSource {
public:
    Text();

    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    // Automatic sizing: the largest size in [min, max] at which the text fits its rectangle.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    float fontSizeMin() const { return sizeMin_; }
    float fontSizeMax() const { return sizeMax_; }
    void setAutoSizeRange(float min, float max);
    bool bold() const { return bold_; }
    void setBold(bool on);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    bool wrap() const { return wrap_; }
    void setWrap(bool on);
    // With automatic sizing off and wrapping on: a word wider than the line shrinks the whole
    // text, down to kLongWordShrinkFloor of the font size, rather than being broken (on by
    // default). Off keeps the size and breaks such a word between characters.
    bool shrinkLongWords() const { return shrinkLongWords_; }
    void setShrinkLongWords(bool on);
    static constexpr float kLongWordShrinkFloor = 0.5f;
    TextOverflow overflow() const { return overflow_; }
    void setOverflow(TextOverflow o);
    // Extra space between lines in hundredths of the font size.
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    bool richText() const { return richText_; }
    void setRichText(bool on);
    const TextMargins& margins() const { return margins_; }
    void setMargins(TextMargins m);
    // Glyph outline: width 0..1 (a share of the font size) and colour.
    float outlineWidth() const { return outlineWidth_; }
    void setOutlineWidth(float w);
    Color outlineColor() const { return outlineColor_; }
    void setOutlineColor(Color c) { outlineColor_ = c; }

    // The size the text is laid out at (the automatic size when that is on).
    float renderedFontSize() const;
    // The size the text needs: unwrapped width, and the height when wrapped at `width`
    // (margins included). Without a width, the current rectangle's width is used.
    Vec2 preferredSize(float width = -1.0f) const;
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;

    // The current layout in the rectangle (lines, runs; coordinates from the box's top left).
    const TextLayoutResult& currentLayout() const;
    bool isTruncated() const { return currentLayout().truncated; }
    int lineCount() const { return static_cast<int>(currentLayout().lines.size()); }

    // How often this label laid its text out (every measuring pass counts) and composed its
    // picture; an unchanged label adds to neither.
    std::uint64_t layoutCount() const { return layoutCount_; }
    std::uint64_t pictureCount() const { return pictureCount_; }

    std::unique_ptr<Component> cloneComponent() const override;

protected:
    void drawShape(const UiDrawState& st, Vec2 offset, Color tint, bool effectCopy) override;

private:
    struct Picture;
    void changed(bool affectsSize);
    TextRenderer* renderer() const;
    float pixelScaleNow(const UiDrawState* st) const;
    // Lays out for the current rectangle if anything changed; true when it did.
    bool ensureLayout(float pixelScale) const;
    TextLayoutResult layoutAt(float size, float boxW, float boxH, bool wrap, TextOverflow overflow,
                              const TextMeasurer& m) const;
    float fitSize(float boxW, float boxH, const TextMeasurer& m) const;
    // The largest size from the font size down to the shrink floor at which no word is broken.
    float longWordSize(float boxW, const TextMeasurer& m) const;
    // The layout in a box at the size the label takes there (automatic, or shrunk for a long
    // word), and that size.
    TextLayoutResult layoutFitted(float boxW, float boxH, TextOverflow overflow, const TextMeasurer& m,
                                  float& size) const;
    void compose(Picture& pic, const UiDrawState& st, Color tint, bool effectCopy);
    float measurePreferredWidth() const;
    float measurePreferredHeight(float width) const;

    std::string text_;
    float fontSize_ = 36.0f;
    bool autoSize_ = false;
    float sizeMin_ = 18.0f;
    float sizeMax_ = 72.0f;
    bool bold_ = false;
    Alignment alignment_ = Alignment::UpperLeft;
    bool wrap_ = true;
    bool shrinkLongWords_ = true;
    TextOverflow overflow_ = TextOverflow::Overflow;
    float lineSpacing_ = 0.0f;
    bool richText_ = true;
    TextMargins margins_;
    float outlineWidth_ = 0.0f;
    Color outlineColor_ = Color::black();

    // Caches (see the top of this file).
    std::uint64_t version_ = 1;
    mutable std::vector<TextRun> runs_;
    mutable std::uint64_t runsVersion_ = 0;
    mutable TextLayoutResult layout_;
    mutable std::uint64_t layoutVersion_ = 0;
    mutable Vec2 layoutBox_{-1.0f, -1.0f};
    mutable float layoutScale_ = 0.0f;
    mutable float layoutSize_ = 0.0f;
    mutable std::uint64_t layoutSerial_ = 0;
    mutable bool layoutWithFont_ = false;
    mutable int layoutFace_ = -1;
    mutable Vec2 preferred_{0.0f, 0.0f};
    mutable float prefWidth_ = 0.0f, prefWidthScale_ = 0.0f;
    mutable std::uint64_t prefWidthVersion_ = 0;
    mutable float prefHeight_ = 0.0f, prefHeightScale_ = 0.0f, prefHeightWidth_ = -1.0f;
    mutable std::uint64_t prefHeightVersion_ = 0;
    // The metrics the preferred sizes were measured with: the font face, -1 for the stand-in.
    mutable int prefWidthMetrics_ = -2, prefHeightMetrics_ = -2;

    // A composed picture: pixels, where its top-left corner lies from the layout box's
    // top-left corner (pixels, y down) and what it was composed from.
    struct Picture {
        std::shared_ptr<Texture> texture;
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::uint64_t layoutSerial = 0;
        std::uint64_t painter = 0;
        int face = -1;
        std::uint32_t tint = 0;
        std::uint32_t outline = 0;
        bool made = false;
    };
    // The label's own picture (colours baked in, drawn untinted) and the white one that
    // Shadow and Outline effects tint.
    Picture picture_;
    Picture effectPicture_;
    mutable std::uint64_t layoutCount_ = 0;
    std::uint64_t pictureCount_ = 0;
};

}  // namespace rt
