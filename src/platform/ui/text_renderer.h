// Fonts (through the process-wide FontCache) and the cache of rendered text pieces.
//
// Text is drawn as white-on-transparent textures of whole runs (a word group of one style),
// tinted when drawn, so colour and alpha changes cost nothing; a texture is made once per
// (text, pixel size, bold, outline) and shared by every label showing the same piece. Pieces no
// label holds any more are dropped after a while.
//
// The fonts are Noto Sans CJK (regular and bold), which cover Korean, Japanese and Chinese; the
// face of the collection follows the language (Korean by default).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/static_resets.h"
#include "platform/render/painter.h"
#include "platform/ui/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace rt {

struct TextPiece {
    std::shared_ptr<Texture> texture;
    int width = 0;    // pixels
    int height = 0;
    int outline = 0;  // pixels of outline around the glyphs (the texture is larger by 2x this)
};

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Font files (defaults: /usr/share/fonts/opentype/noto/NotoSansCJK-{Regular,Bold}.ttc).
    static void setFontFiles(std::string regular, std::string bold);
    // Picks the collection's face for a language code ("ko", "ja", "zh-Hans", "zh-Hant", ...).
    static void setLanguage(std::string_view code);
    static int faceIndex() { return s_face; }

    // False (and one log line) when the font files can't be opened.
    bool available();

    // Pixel metrics at an integer pixel size.
    int measure(std::string_view utf8, int px, bool bold);
    int lineHeight(int px, bool bold);
    int ascent(int px, bool bold);

    // The white texture of a piece of text for this painter (cached).
    const TextPiece* piece(Painter& painter, std::string_view utf8, int px, bool bold, int outlinePx);

    // Called once per frame: forgets pieces nobody holds and that were not drawn for a while.
    void endFrame();
    std::size_t cachedPieces() const { return pieces_.size(); }
    // Drops all textures (painter changed, low memory).
    void clear();

private:
    TTF_Font* font(int px, bool bold);
    void followFace();

    struct PieceEntry {
        TextPiece piece;
        std::uint64_t lastUse = 0;
    };

    std::unordered_map<std::string, PieceEntry> pieces_;
    std::string scratch_;
    std::uint64_t frame_ = 0;
    std::uint64_t painterId_ = 0;
    int face_ = -1;
    bool failed_ = false;
    bool opened_ = false;

    static inline std::string s_regular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static inline std::string s_bold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    static inline int s_face = 1;  // Korean
    static inline const bool staticResets_ =
        StaticResets::keep("TextRenderer", StaticSpan::Program, s_regular, s_bold, s_face);
};

// Measures with real fonts, in local units: a size s is drawn at round(s * pixelScale) pixels.
class FontMeasurer final : public TextMeasurer {
public:
    FontMeasurer(TextRenderer& r, float pixelScale) : r_(r), scale_(pixelScale > 0.0f ? pixelScale : 1.0f) {}
    static int pixelSize(float size, float pixelScale);
    float width(std::string_view utf8, float size, bool bold) const override;
    float lineHeight(float size, bool bold) const override;
    float ascent(float size, bool bold) const override;

private:
    TextRenderer& r_;
    float scale_;
};

}  // namespace rt
