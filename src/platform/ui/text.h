// A text label: font size (or automatic sizing in a range), bold, nine-way alignment, wrapping,
// overflow (run past / ellipsis / truncate), line spacing, margins, glyph outline and rich-text
// tags (see rich_text.h).
//
// Sizes are in the rectangle's own units; the glyphs are rendered at the pixel size the label
// appears at on screen. The laid-out lines and the rendered pieces are kept until the text, a
// setting, the rectangle's size or the on-screen scale (by more than 15 %) change; colour and
// alpha changes only change the tint, so an unchanged label costs a few quads per frame.
#pragma once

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

    std::unique_ptr<Component> cloneComponent() const override;

protected:
    void drawShape(const UiDrawState& st, Vec2 offset, Color tint, bool effectCopy) override;

private:
    void changed(bool affectsSize);
    TextRenderer* renderer() const;
    float pixelScaleNow(const UiDrawState* st) const;
    // Lays out for the current rectangle if anything changed; true when it did.
    bool ensureLayout(float pixelScale) const;
    TextLayoutResult layoutAt(float size, float boxW, float boxH, bool wrap, TextOverflow overflow,
                              const TextMeasurer& m) const;
    float fitSize(float boxW, float boxH, const TextMeasurer& m) const;
    void refreshPieces(const UiDrawState& st);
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
    TextOverflow overflow_ = TextOverflow::Overflow;
    float lineSpacing_ = 0.0f;
    bool richText_ = true;
    TextMargins margins_;
    float outlineWidth_ = 0.0f;
    Color outlineColor_ = Color::black();

    // Caches.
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
    mutable Vec2 preferred_{0.0f, 0.0f};
    mutable float prefWidth_ = 0.0f, prefWidthScale_ = 0.0f;
    mutable std::uint64_t prefWidthVersion_ = 0;
    mutable float prefHeight_ = 0.0f, prefHeightScale_ = 0.0f, prefHeightWidth_ = -1.0f;
    mutable std::uint64_t prefHeightVersion_ = 0;
    mutable bool prefWidthFont_ = false, prefHeightFont_ = false;

    struct Piece {
        std::shared_ptr<Texture> fill;
        std::shared_ptr<Texture> outline;
        Vec2 size;           // own units
        Vec2 outlineSize;
        float outlineInset = 0.0f;
    };
    std::vector<Piece> pieces_;
    std::uint64_t piecesSerial_ = 0;
    std::uint64_t piecesPainter_ = 0;
    int piecesFace_ = -1;
};

}  // namespace rt
