// Textures kept by code.
//
// RuntimeTexture: RGBA8 pixels in memory, written and read by code (minimap, trail textures,
// rounded-rectangle pictures, every placeholder picture of rt::Art). Pixel (x, y) counts columns
// from the left and rows from the BOTTOM, as world space does; getPixels32/setPixels32 hold the
// rows bottom row first. Writes become visible on screen after apply(); reads always see the
// latest writes. The picture is sent to a painter the first time it is drawn there.
//
// RenderTexture: a picture a camera draws into (e.g. 768x768, transparent), shown by the UI.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/painter.h"

namespace rt {

class RuntimeTexture {
public:
    // Sides are clamped to 1..8192. Starts fully transparent.
    RuntimeTexture(int width, int height, std::string name = {});
    static std::shared_ptr<RuntimeTexture> create(int width, int height, std::string name = {}) {
        return std::make_shared<RuntimeTexture>(width, height, std::move(name));
    }
    // From rows top row first (the painter's layout), e.g. a picture drawn by code.
    static std::shared_ptr<RuntimeTexture> fromTopDown(int width, int height, std::vector<std::uint32_t> rgba,
                                                       std::string name = {});
    // A picture whose pixels (rows top row first, as fromTopDown takes them) are painted by
    // `paint` when first needed: the first read, write or draw, or paintNow(). Until then it
    // takes no memory for them. A paint of the wrong size leaves the picture transparent.
    using PixelPainter = std::function<std::vector<std::uint32_t>()>;
    static std::shared_ptr<RuntimeTexture> deferred(int width, int height, PixelPainter paint, std::string name = {});
    // Whether the pixels are there (always, but for a deferred picture not yet painted).
    bool painted() const { return !paint_; }
    // Paints a deferred picture's pixels now (nothing when they are there).
    void paintNow() const { ensurePixels(); }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Outside the texture: reads give clear, writes are ignored.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t rgba);
    void fill(Color c);
    // Bottom row first, width*height entries in packRgba layout; false (nothing changed) when the
    // count is wrong.
    std::vector<std::uint32_t> getPixels32() const;
    bool setPixels32(const std::vector<std::uint32_t>& bottomUp);
    bool setPixels32(const std::uint32_t* bottomUp, std::size_t count);

    // Makes the writes so far visible on screen.
    void apply() { ++version_; }
    std::uint64_t version() const { return version_; }

    // Nearest sampling when scaled (pixel art, minimaps); smooth by default.
    void setSmooth(bool smooth);
    bool smooth() const { return smooth_; }

    // Rows top row first (the painter's layout).
    const std::vector<std::uint32_t>& topDownPixels() const {
        ensurePixels();
        return pixels_;
    }

    // The painter-side texture, made or refreshed as needed; nullptr when the painter cannot
    // hold textures. The silhouette keeps the alpha with white colour (hit flashes).
    const Texture* textureFor(Painter& painter);
    const Texture* silhouetteFor(Painter& painter);
    // Forgets the painter-side copies (they are made again on the next draw).
    void releaseTextures();
    // The memory the picture takes: its pixels, and as much again for each painter-side copy
    // (the picture and its silhouette).
    std::size_t memoryBytes() const;

private:
    struct Uploaded {
        std::shared_ptr<Texture> texture;
        std::uint64_t painter = 0;
        std::uint64_t version = 0;
        bool smooth = true;
    };
    const Texture* upload(Painter& painter, Uploaded& slot, bool silhouette);
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(height_ - 1 - y) * width_ + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::string name_;
    void ensurePixels() const {
        if (paint_) paintPixels();
    }
    void paintPixels() const;

    mutable std::vector<std::uint32_t> pixels_;  // top row first
    mutable PixelPainter paint_;                 // set while a deferred picture is not painted
    std::uint64_t version_ = 1;
    bool smooth_ = true;
    Uploaded main_;
    Uploaded silhouette_;
};

class RenderTexture {
public:
    RenderTexture(int width, int height, std::string name = {});
    static std::shared_ptr<RenderTexture> create(int width, int height, std::string name = {}) {
        return std::make_shared<RenderTexture>(width, height, std::move(name));
    }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

    // The painter-side target, made on first use; nullptr when the painter has no targets.
    Texture* textureFor(Painter& painter);
    // The target made last (what the UI shows); nullptr before the first draw.
    Texture* texture() const { return texture_.get(); }
    // Reads the picture back (top row first); empty before the first draw.
    std::vector<std::uint32_t> readPixels(Painter& painter);

private:
    int width_;
    int height_;
    std::string name_;
    std::shared_ptr<Texture> texture_;
    std::uint64_t painter_ = 0;
};

}  // namespace rt
