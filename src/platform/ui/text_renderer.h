// Fonts (through the process-wide FontCache) and the cache of rasterised text runs.
//
// A run of one style (text, pixel size, bold, outline width) is rasterised once into an 8-bit
// coverage picture, shared by every label showing the same run; labels compose their own
// coloured picture from these (see text.h). Runs no label asked for during a while are dropped.
//
// The fonts are Noto Sans CJK (regular and bold), which cover Korean, Japanese and Chinese; the
// face of the collection follows the language (Korean by default). A change of face drops every
// rasterised run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/static_resets.h"
#include "platform/ui/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace rt {

// Glyph coverage of one run, trimmed to its inked pixels. (left, top) is where the trimmed
// picture starts inside the run's full box (advance wide, line high, larger by 2x the outline).
struct RunCoverage {
    int left = 0;
    int top = 0;
    int width = 0;   // pixels; 0 when nothing is inked
    int height = 0;
    int outline = 0;  // pixels of outline around the glyphs
    std::vector<std::uint8_t> alpha;  // width x height, rows top to bottom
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

    // The coverage of a run (rasterised on first use, then shared); nullptr for an empty run or
    // when the font is missing.
    const RunCoverage* coverage(std::string_view utf8, int px, bool bold, int outlinePx);

    // Called once per frame: forgets runs that were not asked for during a while.
    void endFrame();
    std::size_t cachedPieces() const { return runs_.size(); }
    // Runs rasterised since this renderer was made.
    std::uint64_t rasterisations() const { return rasterisations_; }
    // Drops every rasterised run (low memory).
    void clear();

private:
    TTF_Font* font(int px, bool bold);
    void followFace();

    struct RunEntry {
        RunCoverage coverage;
        std::uint64_t lastUse = 0;
    };

    std::unordered_map<std::string, RunEntry> runs_;
    std::string scratch_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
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
    float drawnWidth(std::string_view utf8, float size, bool bold) const override;
    float lineHeight(float size, bool bold) const override;
    float ascent(float size, bool bold) const override;

private:
    TextRenderer& r_;
    float scale_;
};

}  // namespace rt
