// The drawing surface every visual part of the runtime draws on: world sprites (through the
// camera), the UI canvases and debug shapes. Coordinates are screen pixels, origin at the top
// left, y pointing down; a Rect given to the painter has its x/y at the corner with the smallest
// coordinates (the top-left on screen). One implementation (SdlPainter) draws with SDL's renderer
// into a window; the same code draws into an off-screen software surface when the game runs
// headless.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace rt {

// A picture held by the drawing backend.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// Copy replaces what lies under it, alpha included (filling a render target with pictures that
// keep their own transparency).
enum class BlendMode { Alpha, Additive, Multiply, Copy };

struct TexturedQuad {
    const Texture* texture = nullptr;
    Rect source;          // texture pixels, x/y its top-left corner; width 0 = whole texture
    Vec2 corners[4];      // screen pixels: top-left, top-right, bottom-right, bottom-left
    Color tint = Color::white();
};

class Painter {
public:
    Painter() : painterId_(nextPainterId()) {}
    virtual ~Painter() = default;

    // Unique for the run: textures kept by code (RuntimeTexture) remember which painter made them.
    std::uint64_t painterId() const { return painterId_; }

    // Size of the screen in pixels (not of a render target that may be active).
    virtual Vec2i size() const = 0;
    virtual void clear(Color c) = 0;

    // Clip to a rectangle in screen pixels (nullopt: no clipping).
    virtual void setClip(std::optional<Rect> clip) = 0;
    virtual void setBlendMode(BlendMode mode) = 0;

    virtual void fillRect(const Rect& r, Color c) = 0;
    virtual void drawRectOutline(const Rect& r, Color c, float thickness) = 0;
    // Convex or concave simple polygon.
    virtual void fillPolygon(const std::vector<Vec2>& points, Color c) = 0;
    virtual void fillCircle(Vec2 center, float radius, Color c) = 0;
    virtual void drawLine(Vec2 a, Vec2 b, float width, Color c) = 0;
    virtual void drawQuad(const TexturedQuad& q) = 0;
    // Triangles with per-vertex colours (meshes, trails, gradients).
    struct Vertex {
        Vec2 position;
        Color color;
        Vec2 uv;  // 0..1 across the texture, (0, 0) at its top-left corner
    };
    virtual void drawTriangles(const std::vector<Vertex>& vertices, const Texture* texture = nullptr) = 0;

    // Textures made in code: RGBA8, rows top to bottom.
    virtual std::shared_ptr<Texture> createTexture(int width, int height, const std::uint32_t* rgba) = 0;
    virtual void updateTexture(Texture& texture, const std::uint32_t* rgba) = 0;

    // Reads back the current picture as RGBA8 (top row first).
    virtual std::vector<std::uint32_t> readPixels() const = 0;
    // Writes the current picture to a PNG file; false (and a log line) on failure.
    virtual bool savePng(const std::string& path) const = 0;

    // --- Optional abilities (painters without them keep these defaults) ---

    // A texture that can be drawn into (transparent at first); nullptr when not supported.
    virtual std::shared_ptr<Texture> createRenderTarget(int /*width*/, int /*height*/) { return nullptr; }
    // Directs drawing into a render target made by this painter (nullptr: back to the screen).
    // While a target is active, coordinates are the target's pixels and readPixels reads it.
    virtual bool setRenderTarget(Texture* target) { return target == nullptr; }
    // Whether what is drawn on the screen (not into a render target) fills pixels this frame (a
    // headless frame nobody looks at fills none).
    virtual bool fillsScreen() const { return true; }
    // Smooth (bilinear) or blocky (nearest) sampling when the texture is scaled.
    virtual void setTextureSmoothing(Texture& /*texture*/, bool /*smooth*/) {}
    // Grows each time the device dropped what the render targets held (a phone's graphics
    // context lost in the background): a picture kept in a target must then be drawn again.
    virtual std::uint64_t renderTargetResets() const { return 0; }

private:
    static std::uint64_t nextPainterId() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }
    std::uint64_t painterId_;
};

// Packs a colour into the RGBA8 layout textures use (R in the lowest byte).
inline std::uint32_t packRgba(Color c) {
    auto ch = [](float v) { return static_cast<std::uint32_t>(clamp01(v) * 255.0f + 0.5f); };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
}
inline Color unpackRgba(std::uint32_t p) {
    return {(p & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, ((p >> 16) & 0xFF) / 255.0f, ((p >> 24) & 0xFF) / 255.0f};
}

}  // namespace rt
