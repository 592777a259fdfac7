/*
 * Holds pictures in memory and turns them into painter textures when they are drawn.
 * RuntimeTexture keeps its pixels with the top row first, though the bulk calls speak bottom row
 * first, and uploads them again when the version, smoothing or painter has changed. RenderTexture
 * has no pixels of its own in memory, only a target that the painter makes on first use.
 */
#include "platform/render/runtime_texture.h"

#include <algorithm>

namespace rt {

namespace {
// Keeps sizes from 1 to 8192, so zero or negative sides still give a valid picture.
int clampSide(int v) { return std::clamp(v, 1, 8192); }
}  // namespace

RuntimeTexture::RuntimeTexture(int width, int height, std::string name)
    : width_(clampSide(width)), height_(clampSide(height)), name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * height_, 0u) {}

std::shared_ptr<RuntimeTexture> RuntimeTexture::fromTopDown(int width, int height, std::vector<std::uint32_t> rgba,
                                                            std::string name) {
    auto t = create(width, height, std::move(name));
    // A list of the wrong length is dropped and the picture stays transparent.
    if (rgba.size() == t->pixels_.size()) t->pixels_ = std::move(rgba);
    return t;
}

std::shared_ptr<RuntimeTexture> RuntimeTexture::deferred(int width, int height, PixelPainter paint, std::string name) {
    // Built as 1x1 and resized afterwards, so that no full-size buffer is allocated before the
    // picture is needed.
    auto t = std::make_shared<RuntimeTexture>(1, 1, std::move(name));
    t->width_ = clampSide(width);
    t->height_ = clampSide(height);
    t->pixels_.clear();
    t->paint_ = std::move(paint);
    // Without a paint function there is nothing to wait for, so the picture is transparent from
    // the start.
    if (!t->paint_) t->pixels_.assign(static_cast<std::size_t>(t->width_) * t->height_, 0u);
    return t;
}

void RuntimeTexture::paintPixels() const {
    // The function is taken out before it is called, so it runs once and what it captured is freed
    // on return.
    PixelPainter paint = std::move(paint_);
    paint_ = nullptr;
    std::vector<std::uint32_t> rgba = paint();
    const std::size_t size = static_cast<std::size_t>(width_) * height_;
    // A result of the wrong length gives a transparent picture, so pixels_ always fits the size
    // afterwards.
    if (rgba.size() == size) pixels_ = std::move(rgba);
    else pixels_.assign(size, 0u);
}

Color RuntimeTexture::getPixel(int x, int y) const { return unpackRgba(getPixel32(x, y)); }

void RuntimeTexture::setPixel(int x, int y, Color c) { setPixel32(x, y, packRgba(c)); }

std::uint32_t RuntimeTexture::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0u;
    ensurePixels();
    return pixels_[index(x, y)];
}

void RuntimeTexture::setPixel32(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    ensurePixels();
    pixels_[index(x, y)] = rgba;
}

void RuntimeTexture::fill(Color c) {
    ensurePixels();
    std::fill(pixels_.begin(), pixels_.end(), packRgba(c));
}

std::vector<std::uint32_t> RuntimeTexture::getPixels32() const {
    ensurePixels();
    std::vector<std::uint32_t> out(pixels_.size());
    // Flips the rows: with height 3, output row 0 comes from stored row 2.
    for (int row = 0; row < height_; ++row)
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - row) * width_, width_,
                    out.begin() + static_cast<std::ptrdiff_t>(row) * width_);
    return out;
}

bool RuntimeTexture::setPixels32(const std::vector<std::uint32_t>& bottomUp) {
    return setPixels32(bottomUp.data(), bottomUp.size());
}

bool RuntimeTexture::setPixels32(const std::uint32_t* bottomUp, std::size_t count) {
    ensurePixels();
    // The count must match exactly; otherwise nothing is written.
    if (!bottomUp || count != pixels_.size()) return false;
    for (int row = 0; row < height_; ++row)
        std::copy_n(bottomUp + static_cast<std::ptrdiff_t>(row) * width_, width_,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - row) * width_);
    return true;
}

void RuntimeTexture::setSmooth(bool smooth) { smooth_ = smooth; }

// Returns the slot's texture, refreshed if needed. The pixel writers above do not touch version_,
// so their changes alone do not cause a new upload.
const Texture* RuntimeTexture::upload(Painter& painter, Uploaded& slot, bool silhouette) {
    const bool samePainter = slot.texture && slot.painter == painter.painterId();
    if (samePainter && slot.version == version_ && slot.smooth == smooth_) return slot.texture.get();
    ensurePixels();
    const std::uint32_t* data = pixels_.data();
    std::vector<std::uint32_t> white;
    if (silhouette) {
        white.resize(pixels_.size());
        // Keeps the alpha in the top byte and makes the colour white: 0x80123456 becomes
        // 0x80FFFFFF.
        for (std::size_t i = 0; i < pixels_.size(); ++i) white[i] = (pixels_[i] & 0xFF000000u) | 0x00FFFFFFu;
        data = white.data();
    }
    // The size is fixed after creation, so a texture of the same painter can be refilled in place.
    if (samePainter) {
        painter.updateTexture(*slot.texture, data);
    } else {
        slot.texture = painter.createTexture(width_, height_, data);
        slot.painter = painter.painterId();
        // The slot stays without a texture, so the next call tries again.
        if (!slot.texture) return nullptr;
    }
    if (slot.smooth != smooth_ || !samePainter) painter.setTextureSmoothing(*slot.texture, smooth_);
    slot.version = version_;
    slot.smooth = smooth_;
    return slot.texture.get();
}

std::size_t RuntimeTexture::memoryBytes() const {
    // Counts the pixels once in memory and once per uploaded texture: 64x64 is 16384 bytes, or
    // 32768 with the main texture. A deferred picture not yet painted counts as 0.
    const std::size_t picture = pixels_.size() * sizeof(std::uint32_t);
    return picture * (1 + (main_.texture ? 1 : 0) + (silhouette_.texture ? 1 : 0));
}

const Texture* RuntimeTexture::textureFor(Painter& painter) { return upload(painter, main_, false); }

const Texture* RuntimeTexture::silhouetteFor(Painter& painter) { return upload(painter, silhouette_, true); }

void RuntimeTexture::releaseTextures() {
    // The pixels remain, so the next draw can upload them again.
    main_ = {};
    silhouette_ = {};
}

// ---------------------------------------------------------------- RenderTexture

RenderTexture::RenderTexture(int width, int height, std::string name)
    : width_(clampSide(width)), height_(clampSide(height)), name_(std::move(name)) {}

Texture* RenderTexture::textureFor(Painter& painter) {
    // Another painter gets a new target, and what was drawn into the old one is lost.
    if (texture_ && painter_ == painter.painterId()) return texture_.get();
    texture_ = painter.createRenderTarget(width_, height_);
    painter_ = painter.painterId();
    return texture_.get();
}

std::vector<std::uint32_t> RenderTexture::readPixels(Painter& painter) {
    // Nothing has been drawn for this painter yet, so the result is empty rather than a new blank
    // target.
    if (!texture_ || painter_ != painter.painterId()) return {};
    if (!painter.setRenderTarget(texture_.get())) return {};
    auto px = painter.readPixels();
    // Leaves the screen as the target, not whatever was set before the call.
    painter.setRenderTarget(nullptr);
    return px;
}

}  // namespace rt
