#include "platform/ui/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/font_cache.h"

namespace rt {

namespace {
constexpr std::uint64_t kPieceKeepFrames = 600;  // about ten seconds at 60 fps
constexpr std::uint64_t kSweepEvery = 120;
}  // namespace

void TextRenderer::setFontFiles(std::string regular, std::string bold) {
    s_regular = std::move(regular);
    s_bold = std::move(bold);
}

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

TextRenderer::~TextRenderer() { clear(); }

void TextRenderer::clear() { pieces_.clear(); }

bool TextRenderer::available() {
    if (failed_) return false;
    // The files are read here; faces are opened at the sizes labels ask for.
    if (!opened_) {
        opened_ = FontCache::instance().readable(s_regular);
        if (!opened_) {
            Log::error("[UI] font file could not be opened: " + s_regular);
            failed_ = true;
        }
    }
    return opened_;
}

void TextRenderer::followFace() {
    if (face_ == s_face) return;
    // The language's face changed: every piece is made again.
    pieces_.clear();
    face_ = s_face;
}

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
    if (!f) return static_cast<int>(utf8.size()) * px / 2;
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
    return f ? TTF_FontAscent(f) : px * 4 / 5;
}

const TextPiece* TextRenderer::piece(Painter& painter, std::string_view utf8, int px, bool bold, int outlinePx) {
    if (utf8.empty()) return nullptr;
    followFace();
    if (painter.painterId() != painterId_) {
        pieces_.clear();
        painterId_ = painter.painterId();
    }
    std::string key;
    key.reserve(utf8.size() + 16);
    key.append(utf8);
    key.push_back('\0');
    key.append(std::to_string(px));
    key.push_back(bold ? 'b' : 'r');
    key.append(std::to_string(outlinePx));
    if (auto it = pieces_.find(key); it != pieces_.end()) {
        it->second.lastUse = frame_;
        return &it->second.piece;
    }

    TTF_Font* f = font(px, bold);
    if (!f) return nullptr;
    scratch_.assign(utf8);
    // The outline is a state of the shared font: set for this one rendering only.
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
    if (outlinePx > 0) TTF_SetFontOutline(f, 0);
    if (!surf) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surf);
    if (!conv) return nullptr;
    const int w = conv->w, h = conv->h;
    std::vector<std::uint32_t> px32(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_LockSurface(conv);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(conv->pixels) +
                                                                 static_cast<std::size_t>(y) * conv->pitch);
        for (int x = 0; x < w; ++x) {
            // White with the glyph coverage as alpha: the colour comes from the tint.
            const std::uint32_t a = row[x] >> 24;
            px32[static_cast<std::size_t>(y) * w + x] = 0x00FFFFFFu | (a << 24);
        }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);

    PieceEntry e;
    e.piece.texture = painter.createTexture(w, h, px32.data());
    if (!e.piece.texture) return nullptr;
    e.piece.width = w;
    e.piece.height = h;
    e.piece.outline = outlinePx;
    e.lastUse = frame_;
    auto [it, ok] = pieces_.emplace(std::move(key), std::move(e));
    return &it->second.piece;
}

void TextRenderer::endFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        // A piece a label still holds stays; others go once unused for a while.
        if (it->second.piece.texture.use_count() == 1 && frame_ - it->second.lastUse > kPieceKeepFrames)
            it = pieces_.erase(it);
        else
            ++it;
    }
}

// ---------------------------------------------------------------- FontMeasurer

int FontMeasurer::pixelSize(float size, float pixelScale) {
    return std::max(1, static_cast<int>(std::lround(size * pixelScale)));
}

float FontMeasurer::width(std::string_view utf8, float size, bool bold) const {
    const int px = pixelSize(size, scale_);
    // Measured at the drawn pixel size, then scaled to the requested size so widths stay
    // proportional to the font size.
    return static_cast<float>(r_.measure(utf8, px, bold)) * (size / static_cast<float>(px));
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
