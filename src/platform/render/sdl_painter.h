// The painter that draws with SDL's renderer: into a window (hardware accelerated when the device
// offers it), or headless into a software surface of a fixed size (tests, tools, servers; works
// with SDL_VIDEODRIVER=dummy).
//
//   auto painter = rt::SdlPainter::createWindow({.title = "Tower", .width = 1280, .height = 720});
//   auto offscreen = rt::SdlPainter::createHeadless(320, 180);
//
// A window painter can be given a fixed drawing resolution (setResolution): everything is then
// drawn into a picture of that size, which present() scales onto the window keeping its aspect
// ratio. size() is always the size the game draws at.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/painter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Color;
union SDL_Event;

namespace rt {

struct WindowOptions {
    std::string title = "Tower";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;   // desktop-sized full screen
    bool resizable = true;
    bool vsync = false;
    bool software = false;     // force SDL's software renderer
};

class SdlTexture;

class SdlPainter final : public Painter {
public:
    // nullptr (and the reason in *error) when SDL cannot make the window or renderer.
    static std::unique_ptr<SdlPainter> createWindow(const WindowOptions& options, std::string* error = nullptr);
    static std::unique_ptr<SdlPainter> createHeadless(int width, int height, std::string* error = nullptr);
    ~SdlPainter() override;

    bool headless() const { return window_ == nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Shows the frame in the window (a window painter) or finishes the pending drawing (headless).
    void present();
    bool setVSync(bool on);
    bool vsync() const { return vsync_; }
    // Fixed drawing resolution (window painters only); nullopt draws at the window's own pixels.
    bool setResolution(std::optional<Vec2i> resolution);
    std::optional<Vec2i> resolution() const { return resolution_; }
    // The window's own pixels (the surface size when headless).
    Vec2i outputSize() const;
    // A point in window pixels (as SDL reports mouse positions) to a painter pixel.
    Vec2 windowToPainter(Vec2 windowPoint) const;
    // Off: what is drawn on the screen (not into a render target) fills no pixel, as for a frame
    // nobody looks at; the calls still come and their arguments are checked. On by default.
    void setScreenFill(bool on) { screenFill_ = on; }
    bool screenFill() const { return screenFill_; }
    bool fillsScreen() const override { return screenFill_; }
    // How many times the screen's pixels were read (readPixels, savePng) while its fill was off:
    // such a read sees an older frame than the one just drawn.
    std::uint64_t unfilledScreenReads() const { return unfilledReads_; }

    // Painter
    Vec2i size() const override;
    void clear(Color c) override;
    void setClip(std::optional<Rect> clip) override;
    void setBlendMode(BlendMode mode) override;
    void fillRect(const Rect& r, Color c) override;
    void drawRectOutline(const Rect& r, Color c, float thickness) override;
    void fillPolygon(const std::vector<Vec2>& points, Color c) override;
    void fillCircle(Vec2 center, float radius, Color c) override;
    void drawLine(Vec2 a, Vec2 b, float width, Color c) override;
    void drawQuad(const TexturedQuad& q) override;
    void drawTriangles(const std::vector<Vertex>& vertices, const Texture* texture = nullptr) override;
    std::shared_ptr<Texture> createTexture(int width, int height, const std::uint32_t* rgba) override;
    void updateTexture(Texture& texture, const std::uint32_t* rgba) override;
    std::vector<std::uint32_t> readPixels() const override;
    bool savePng(const std::string& path) const override;
    std::shared_ptr<Texture> createRenderTarget(int width, int height) override;
    bool setRenderTarget(Texture* target) override;
    void setTextureSmoothing(Texture& texture, bool smooth) override;
    std::uint64_t renderTargetResets() const override { return targetResets_.load(std::memory_order_relaxed); }

private:
    // Counts SDL's word that the targets' pictures were lost (it may come on another thread).
    static int watchResets(void* painter, SDL_Event* event);

    SdlPainter() = default;
    bool init(std::string* error);
    void applyBlend() const;
    void geometry(const void* vertices, int count, const int* indices, int indexCount, const SdlTexture* texture);
    void solidTriangles(const std::vector<Vec2>& points, const std::vector<int>& indices, Color c);
    void bindDefaultTarget();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool ownsVideo_ = false;
    bool software_ = false;
    // Fills an opaque, normally blended rectangle straight into the off-screen surface; false
    // when that does not apply (a window, a render target, another blend or a translucent colour).
    bool fillOpaqueOnSurface(const Rect& r, const SDL_Color& s);
    bool vsync_ = false;
    BlendMode blend_ = BlendMode::Alpha;
    std::optional<Rect> clip_;
    std::optional<Vec2i> resolution_;
    std::shared_ptr<Texture> canvas_;     // the fixed-resolution picture, when one is set
    SdlTexture* target_ = nullptr;        // active render target (nullptr: the screen)
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::atomic<std::uint64_t> targetResets_{0};
    bool watching_ = false;
    bool screenFill_ = true;
    mutable std::uint64_t unfilledReads_ = 0;
    // Whether a draw on the current target fills nothing (the screen, with its fill off).
    bool skipsFill() const { return !screenFill_ && target_ == nullptr; }
};

}  // namespace rt
