/*
 * Turns strings into pixel metrics and trimmed alpha pictures with SDL_ttf, keeping the pictures
 * in a map keyed by text, size, weight and outline. Requests reach the shared fonts through
 * font(), which first brings the renderer in line with the static face index that setLanguage()
 * writes. endFrame() advances the counter that stamps each entry and from time to time erases
 * stale ones. Once font() finds nothing to open, the renderer stays failed: metrics fall back to
 * estimates and new pictures come back null. FontMeasurer sits on top and converts between layout
 * units and whole pixel sizes.
 */
#include "platform/ui/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/font_cache.h"

namespace rt {

namespace {
constexpr std::uint64_t kRunKeepFrames = 600;  // about ten seconds at 60 fps
// Stale runs go only at a sweep, so an unused run lives 601 to 720 frames: last used at frame 119
// it goes at 720 (age 601), last used at 120 it survives 720 (age exactly 600) and goes at 840.
constexpr std::uint64_t kSweepEvery = 120;
}  // namespace

void TextRenderer::setFontFiles(std::string regular, std::string bold) {
    s_regular = std::move(regular);
    s_bold = std::move(bold);
}

// Only records the index; each renderer notices it at its next font() or coverage() call. Codes
// are compared whole, and an unlisted one selects the Korean face.
void TextRenderer::setLanguage(std::string_view code) {
    // Faces of the Noto CJK collections: 0 Japanese, 1 Korean, 2 simplified, 3 traditional Chinese.
    if (code == "ja")
        s_face = 0;
    else if (code == "zh-Hans" || code == "zh" || code == "zh-CN")
        s_face = 2;
    else if (code == "zh-Hant" || code == "zh-TW" || code == "zh-HK")
        s_face = 3;
    else
        s_face = 1;
}

TextRenderer::TextRenderer() {
    if (!FontCache::instance().engineReady()) failed_ = true;
}

TextRenderer::~TextRenderer() = default;

// Pointers handed out by coverage() dangle after this.
void TextRenderer::clear() { runs_.clear(); }

bool TextRenderer::available() {
    if (failed_) return false;
    // The files are read here; faces are opened at the sizes labels ask for.
    if (!opened_) {
        // Success and failure are both remembered, so the file is tested once per renderer and the
        // error logged once.
        opened_ = FontCache::instance().readable(s_regular);
        if (!opened_) {
            Log::error("[UI] font file could not be opened: " + s_regular);
            failed_ = true;
        }
    }
    return opened_;
}

// The face is not part of the run key, so this must run before a lookup or a picture in the
// previous language's glyphs could be returned. face_ starts at -1, which makes the first call
// adopt the current face.
void TextRenderer::followFace() {
    if (face_ == s_face) return;
    // The language's face changed: every run is rasterised again.
    runs_.clear();
    face_ = s_face;
}

// Tries the wanted file with the current face, then the same file with face 0, then, for bold, the
// regular file. If all fail, failed_ blocks further attempts at any size or weight.
TTF_Font* TextRenderer::font(int px, bool bold) {
    if (failed_) return nullptr;
    followFace();
    FontCache& cache = FontCache::instance();
    const std::string& file = bold ? s_bold : s_regular;
    px = std::max(px, 1);
    TTF_Font* f = cache.font(file, face_, px);
    if (!f && face_ != 0) f = cache.font(file, 0, px);
    if (!f && bold) f = cache.font(s_regular, face_, px);
    if (!f) {
        Log::error("[UI] font file could not be opened: " + file + " (" + TTF_GetError() + ")");
        failed_ = true;
    }
    return f;
}

int TextRenderer::measure(std::string_view utf8, int px, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* f = font(px, bold);
    // Without a font, half the pixel size per byte, not per character: 10 bytes at 20 px give 100.
    if (!f) return static_cast<int>(utf8.size()) * px / 2;
    // A string_view need not end in a zero byte, which SDL_ttf requires; the member string reuses
    // its storage between calls.
    scratch_.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextRenderer::lineHeight(int px, bool bold) {
    TTF_Font* f = font(px, bold);
    return f ? TTF_FontHeight(f) : px;
}

int TextRenderer::ascent(int px, bool bold) {
    TTF_Font* f = font(px, bold);
    // The estimate without a font puts the baseline at four fifths of the height: 16 for 20 px.
    return f ? TTF_FontAscent(f) : px * 4 / 5;
}

// The returned pointer survives later insertions, because unordered_map does not move its
// elements, but not clear(), a face change or the sweep that erases the run. Callers should ask
// again each frame, which also keeps the run fresh.
const RunCoverage* TextRenderer::coverage(std::string_view utf8, int px, bool bold, int outlinePx) {
    if (utf8.empty()) return nullptr;
    followFace();
    std::string key;
    key.reserve(utf8.size() + 16);
    key.append(utf8);
    // The zero byte keeps text apart from the size: without it "A1" at 20 px and "A" at 120 px
    // would both begin "A120".
    key.push_back('\0');
    key.append(std::to_string(px));
    key.push_back(bold ? 'b' : 'r');
    key.append(std::to_string(outlinePx));
    if (auto it = runs_.find(key); it != runs_.end()) {
        it->second.lastUse = frame_;
        return &it->second.coverage;
    }

    TTF_Font* f = font(px, bold);
    if (!f) return nullptr;
    scratch_.assign(utf8);
    // The outline is a state of the shared font: set for this one rendering only.
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
    // Reset before the null check, so a failed rendering does not leave the outline on for other
    // users of the font.
    if (outlinePx > 0) TTF_SetFontOutline(f, 0);
    if (!surf) return nullptr;
    // This format puts alpha in the top byte of each 32-bit pixel, which alphaAt() relies on when
    // it shifts by 24.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (!conv) return nullptr;
    ++rasterisations_;
    const int w = conv->w, h = conv->h;
    SDL_LockSurface(conv);
    auto alphaAt = [&](int x, int y) {
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(conv->pixels) +
                                                                 static_cast<std::size_t>(y) * conv->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    // The inked part only: the rows above and below the glyphs and the side bearings cost
    // pixels at every draw and show nothing.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    RunEntry e;
    e.coverage.outline = outlinePx;
    // The box starts inverted, so a run without ink (spaces) fails this test and is cached with
    // zero width, sparing another rasterisation. Ink in columns 3 to 7 gives left 3 and width 5.
    if (x1 >= x0) {
        e.coverage.left = x0;
        e.coverage.top = y0;
        e.coverage.width = x1 - x0 + 1;
        e.coverage.height = y1 - y0 + 1;
        e.coverage.alpha.resize(static_cast<std::size_t>(e.coverage.width) * static_cast<std::size_t>(e.coverage.height));
        for (int y = 0; y < e.coverage.height; ++y)
            for (int x = 0; x < e.coverage.width; ++x)
                e.coverage.alpha[static_cast<std::size_t>(y) * e.coverage.width + x] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    e.lastUse = frame_;
    auto [it, ok] = runs_.emplace(std::move(key), std::move(e));
    return &it->second.coverage;
}

void TextRenderer::endFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    for (auto it = runs_.begin(); it != runs_.end();) {
        if (frame_ - it->second.lastUse > kRunKeepFrames)
            it = runs_.erase(it);
        else
            ++it;
    }
}

// ---------------------------------------------------------------- FontMeasurer

int FontMeasurer::pixelSize(float size, float pixelScale) {
    // At least 1, since the callers divide by the result.
    return std::max(1, static_cast<int>(std::lround(size * pixelScale)));
}

float FontMeasurer::width(std::string_view utf8, float size, bool bold) const {
    const int px = pixelSize(size, scale_);
    // Measured at the drawn pixel size, then scaled to the requested size so widths stay
    // proportional to the font size.
    return static_cast<float>(r_.measure(utf8, px, bold)) * (size / static_cast<float>(px));
}

float FontMeasurer::drawnWidth(std::string_view utf8, float size, bool bold) const {
    // The drawn pixels back in the caller's units: the string is drawn at the whole pixel size,
    // whatever the proportional width says.
    const int px = pixelSize(size, scale_);
    // Rounding can go either way, hence the larger of the two. Size 10 at scale 1.25 is drawn at
    // 13 px; a string measuring 65 px has width 65 * 10 / 13 = 50 but takes 65 / 1.25 = 52 once
    // drawn.
    return std::max(width(utf8, size, bold), static_cast<float>(r_.measure(utf8, px, bold)) / scale_);
}

float FontMeasurer::lineHeight(float size, bool bold) const {
    const int px = pixelSize(size, scale_);
    return static_cast<float>(r_.lineHeight(px, bold)) * (size / static_cast<float>(px));
}

float FontMeasurer::ascent(float size, bool bold) const {
    const int px = pixelSize(size, scale_);
    return static_cast<float>(r_.ascent(px, bold)) * (size / static_cast<float>(px));
}

}  // namespace rt
