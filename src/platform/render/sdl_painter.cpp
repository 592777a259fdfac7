/*
 * Turns the Painter calls into SDL renderer commands, aimed at a window or at a software surface.
 * The two create functions make the SDL objects and finish in init(); after that, shapes become
 * rectangles or triangle lists, and solidTriangles() and geometry() pass the triangles to SDL.
 * Drawing lands in the render target set by the caller, else in the fixed-resolution canvas, else
 * in the window or surface, and bindDefaultTarget() is the way back from a target. Textures share
 * the painter's alive flag, so one that outlives its painter neither touches the dead renderer nor
 * is accepted for drawing.
 */
#include "platform/render/sdl_painter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/render/render_log.h"

namespace rt {

using detail::renderLog;

// A texture made by an SdlPainter. It frees its SDL texture only while the renderer lives (the
// renderer frees every texture it still holds when it is destroyed).
class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h, bool target, std::shared_ptr<bool> alive)
        : tex(t), w_(w), h_(h), isTarget(target), alive_(std::move(alive)) {}
    // SDL_DestroyRenderer has already freed the texture when the flag is false, so destroying it
    // here as well would free it twice.
    ~SdlTexture() override {
        if (tex && alive_ && *alive_) SDL_DestroyTexture(tex);
    }
    int width() const override { return w_; }
    int height() const override { return h_; }
    // Compares which flag it is, not only its value: a texture of another living painter holds a
    // different flag and is refused, since an SDL texture works only with the renderer that made
    // it.
    bool ownedBy(const std::shared_ptr<bool>& alive) const { return alive_ == alive && *alive_; }

    SDL_Texture* tex;
    int w_, h_;
    bool isTarget;

private:
    // Shared with the painter, whose destructor sets it to false; holding a share keeps the flag
    // readable after the painter is gone.
    std::shared_ptr<bool> alive_;
};

namespace {

// Limit in pixels for each side of textures, render targets and headless surfaces; larger requests
// are refused, not shrunk.
constexpr int kMaxTextureSide = 8192;

// Clamps each channel and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 0.999 gives
// 255, which then counts as opaque in fillOpaqueOnSurface().
SDL_Color toSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_BlendMode toSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
        case BlendMode::Copy: return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha: break;
    }
    // Alpha leaves the switch and lands here, as would a value with no case of its own.
    return SDL_BLENDMODE_BLEND;
}

// Twice the signed area of triangle o, a, b. The sign tells on which side of the line from o to a
// the point b lies, and zero means the three are in line.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Triangles of a simple polygon (convex or concave) by ear clipping.
std::vector<int> triangulate(const std::vector<Vec2>& p) {
    const int n = static_cast<int>(p.size());
    std::vector<int> out;
    if (n < 3) return out;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the polygon's signed area. Multiplying every later cross product by its
    // sign makes a proper corner positive for either winding, so callers may list points in both
    // directions.
    const float sign = area >= 0 ? 1.0f : -1.0f;
    bool convex = true;
    for (int i = 0; i < n && convex; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) * sign < -1e-6f) convex = false;
    // With no corner turning against the winding, a fan from point 0 is enough and the slower ear
    // search is skipped.
    if (convex) {
        for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
        return out;
    }
    // Indices of the corners not yet cut off, kept in polygon order; each ear found removes one of
    // them.
    std::vector<int> idx(n);
    std::iota(idx.begin(), idx.end(), 0);
    int guard = n * n + 8;
    while (idx.size() > 3 && guard-- > 0) {
        const int m = static_cast<int>(idx.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const Vec2 a = p[ia], b = p[ib], c = p[ic];
            if (cross(a, b, c) * sign <= 1e-7f) continue;  // reflex or flat corner
            bool inside = false;
            for (int j = 0; j < m && !inside; ++j) {
                const int k = idx[j];
                if (k == ia || k == ib || k == ic) continue;
                const Vec2 q = p[k];
                const float d1 = cross(a, b, q) * sign, d2 = cross(b, c, q) * sign, d3 = cross(c, a, q) * sign;
                // Points on an edge count as inside, so a corner is not cut off while another
                // remaining corner touches its triangle.
                inside = d1 >= 0 && d2 >= 0 && d3 >= 0;
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting input: fill what is left as a fan
    }
    // Emits the last triangle in the normal case, when exactly three corners are left.
    for (std::size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

}  // namespace

// ---------------------------------------------------------------- creation

std::unique_ptr<SdlPainter> SdlPainter::createWindow(const WindowOptions& options, std::string* error) {
    std::unique_ptr<SdlPainter> p(new SdlPainter());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = std::string("video start failed: ") + SDL_GetError();
            return nullptr;
        }
        // Set only when this painter started the video subsystem, so the destructor does not shut
        // down video that the program had started itself.
        p->ownsVideo_ = true;
    }
    // SDL reads this hint when it creates a renderer, so it has to be set first. With batching,
    // draw calls are queued, which is why code that reads or writes the surface directly must
    // flush before it does so.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
    if (!p->window_) {
        if (error) *error = std::string("window creation failed: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    if (!options.software) p->renderer_ = SDL_CreateRenderer(p->window_, -1, rflags | SDL_RENDERER_ACCELERATED);
    // Reached when software was asked for and also when the accelerated renderer could not be
    // made.
    if (!p->renderer_) p->renderer_ = SDL_CreateRenderer(p->window_, -1, rflags | SDL_RENDERER_SOFTWARE);
    if (!p->renderer_) {
        if (error) *error = std::string("renderer creation failed: ") + SDL_GetError();
        return nullptr;
    }
    p->vsync_ = options.vsync;
    if (!p->init(error)) return nullptr;
    return p;
}

std::unique_ptr<SdlPainter> SdlPainter::createHeadless(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        if (error) *error = "headless size out of range";
        return nullptr;
    }
    std::unique_ptr<SdlPainter> p(new SdlPainter());
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    p->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!p->surface_) {
        if (error) *error = std::string("surface creation failed: ") + SDL_GetError();
        return nullptr;
    }
    p->renderer_ = SDL_CreateSoftwareRenderer(p->surface_);
    if (!p->renderer_) {
        if (error) *error = std::string("software renderer creation failed: ") + SDL_GetError();
        return nullptr;
    }
    if (!p->init(error)) return nullptr;
    return p;
}

int SdlPainter::watchResets(void* painter, SDL_Event* event) {
    // A relaxed add is enough, because the counter stands alone and no other data is handed over
    // through it.
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<SdlPainter*>(painter)->targetResets_.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

bool SdlPainter::init(std::string* /*error*/) {
    // SDL keeps this raw pointer until the watch is removed; watching_ tells the destructor that
    // there is one to remove.
    SDL_AddEventWatch(&SdlPainter::watchResets, this);
    watching_ = true;
    SDL_RendererInfo info;
    // Asks the renderer itself instead of trusting the options, since createWindow() may have
    // fallen back to software. drawQuad() picks its path by this value.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    applyBlend();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return true;
}

// The order matters: the event watch goes first so no callback reaches a dying painter, and the
// renderer goes before the window or surface it draws on.
SdlPainter::~SdlPainter() {
    if (watching_) SDL_DelEventWatch(&SdlPainter::watchResets, this);
    // Released while the alive flag is still true, so the canvas frees its own SDL texture; every
    // texture still held elsewhere is left for SDL_DestroyRenderer.
    canvas_.reset();
    *alive_ = false;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---------------------------------------------------------------- sizes and frame

Vec2i SdlPainter::outputSize() const {
    if (surface_) return {surface_->w, surface_->h};
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

// An active render target does not change this: the answer stays the size of the canvas or the
// output.
Vec2i SdlPainter::size() const {
    if (canvas_) return {canvas_->width(), canvas_->height()};
    return outputSize();
}

namespace {
// Where a canvas of size c lands in an output of size o: centred, aspect kept.
SDL_FRect letterbox(Vec2i c, Vec2i o) {
    if (c.x <= 0 || c.y <= 0 || o.x <= 0 || o.y <= 0) return SDL_FRect{0, 0, 0, 0};
    // The smaller ratio makes both sides fit. A 320x180 canvas in a 1280x800 output has ratios 4
    // and 4.44, so it is drawn at 1280x720 with its top at y = 40.
    const float s = std::min(static_cast<float>(o.x) / c.x, static_cast<float>(o.y) / c.y);
    const float w = c.x * s, h = c.y * s;
    return SDL_FRect{(o.x - w) * 0.5f, (o.y - h) * 0.5f, w, h};
}
}  // namespace

void SdlPainter::present() {
    if (!renderer_) return;
    if (headless()) {
        // Runs the queued commands so that the surface holds the finished picture; there is
        // nothing to swap.
        SDL_RenderFlush(renderer_);
        return;
    }
    if (canvas_) {
        auto* c = static_cast<SdlTexture*>(canvas_.get());
        // The canvas is normally the bound target, and it must be unbound before it can be copied
        // to the window. The black clear paints the bars beside it.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // Copied without blending, so alpha left in the canvas by drawing does not darken the
        // frame against the black behind it.
        SDL_SetTextureBlendMode(c->tex, SDL_BLENDMODE_NONE);
        const SDL_FRect dst = letterbox({c->width(), c->height()}, outputSize());
        SDL_RenderCopyF(renderer_, c->tex, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        SDL_SetTextureBlendMode(c->tex, SDL_BLENDMODE_BLEND);
        // Puts back the target that was active before. On the default path this also drops the
        // clip, so a clip does not last into the next frame when a canvas is in use.
        if (target_) SDL_SetRenderTarget(renderer_, target_->tex);
        else bindDefaultTarget();
        return;
    }
    SDL_RenderPresent(renderer_);
}

bool SdlPainter::setVSync(bool on) {
    if (!renderer_) return false;
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) {
        renderLog("vsync change refused: %s", SDL_GetError());
        return false;
    }
    // Changed only after SDL agrees, so vsync() keeps the last accepted value when the request
    // fails.
    vsync_ = on;
    return true;
}

bool SdlPainter::setResolution(std::optional<Vec2i> resolution) {
    if (!resolution) {
        canvas_.reset();
        resolution_.reset();
        // While a render target is active the binding is left alone; the change takes hold when
        // setRenderTarget(nullptr) calls bindDefaultTarget().
        if (!target_) bindDefaultTarget();
        return true;
    }
    if (headless()) return false;
    if (resolution->x <= 0 || resolution->y <= 0) return false;
    // Asking for the current size again keeps the canvas and what is drawn in it.
    if (resolution_ && *resolution_ == *resolution) return true;
    // The new canvas is made before the old one is let go, so a failure leaves the earlier
    // resolution working.
    auto canvas = createRenderTarget(resolution->x, resolution->y);
    if (!canvas) return false;
    canvas_ = std::move(canvas);
    resolution_ = resolution;
    if (!target_) bindDefaultTarget();
    return true;
}

Vec2 SdlPainter::windowToPainter(Vec2 p) const {
    if (window_) {
        int ww = 0, wh = 0;
        // Window size and output size differ on high-density displays: with a 640x400 window and a
        // 1280x800 output, point (320, 200) becomes (640, 400).
        SDL_GetWindowSize(window_, &ww, &wh);
        const Vec2i o = outputSize();
        if (ww > 0 && wh > 0) p = {p.x * o.x / ww, p.y * o.y / wh};
    }
    if (!canvas_) return p;
    const SDL_FRect box = letterbox({canvas_->width(), canvas_->height()}, outputSize());
    if (box.w <= 0 || box.h <= 0) return p;
    // Undoes the letterbox. With a 320x180 canvas in a 1280x800 output, (640, 400) gives (160,
    // 90). A point in the bars falls outside the canvas, as (640, 20) gives y = -5, so callers
    // must expect values out of range.
    return {(p.x - box.x) * canvas_->width() / box.w, (p.y - box.y) * canvas_->height() / box.h};
}

// Binds the canvas if there is one, else the window or surface, and starts it unclipped, because
// the old clip was meant for another picture.
void SdlPainter::bindDefaultTarget() {
    SDL_SetRenderTarget(renderer_, canvas_ ? static_cast<SdlTexture*>(canvas_.get())->tex : nullptr);
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// ---------------------------------------------------------------- state

void SdlPainter::clear(Color c) {
    if (skipsFill()) return;
    const SDL_Color s = toSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    // SDL clears the whole target here, whatever the clip rectangle and blend mode are.
    SDL_RenderClear(renderer_);
}

void SdlPainter::setClip(std::optional<Rect> clip) {
    // The rectangle is kept as given so that createRenderTarget() can set it again after switching
    // targets.
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounds outward so partly covered pixels stay drawable: a clip from x = 10.4 to 20.2 becomes
    // 10 to 21, eleven pixels wide.
    const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    const int x1 = static_cast<int>(std::ceil(clip->xMax())), y1 = static_cast<int>(std::ceil(clip->yMax()));
    // An empty clip must still clip everything: SDL reads a zero-sized rectangle as "no clip".
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::setBlendMode(BlendMode mode) {
    blend_ = mode;
    applyBlend();
}

// Covers untextured drawing only; SDL keeps a separate blend mode in each texture, which the
// textured paths set themselves.
void SdlPainter::applyBlend() const { SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend_)); }

// ---------------------------------------------------------------- shapes

void SdlPainter::geometry(const void* vertices, int count, const int* indices, int indexCount,
                          const SdlTexture* texture) {
    if (count <= 0) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        t = texture->tex;
        SDL_SetTextureBlendMode(t, toSdl(blend_));
    }
    SDL_RenderGeometry(renderer_, t, static_cast<const SDL_Vertex*>(vertices), count, indices, indexCount);
}

void SdlPainter::solidTriangles(const std::vector<Vec2>& points, const std::vector<int>& indices, Color c) {
    if (indices.empty()) return;
    const SDL_Color col = toSdl(c);
    std::vector<SDL_Vertex> v(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) v[i] = SDL_Vertex{{points[i].x, points[i].y}, col, {0, 0}};
    applyBlend();
    geometry(v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()), nullptr);
}

bool SdlPainter::fillOpaqueOnSurface(const Rect& r, const SDL_Color& s) {
    // A true return means the rectangle is dealt with, even if clipping left nothing to write, and
    // fillRect() then stops. Only full alpha in normal blending equals a plain overwrite, and with
    // a render target active the pixels belong elsewhere.
    if (!surface_ || target_ || blend_ != BlendMode::Alpha || s.a != 255) return false;
    // The row writer below stores whole 32-bit values.
    if (surface_->format->BytesPerPixel != 4) return false;
    // The same integer rectangle SDL's software renderer makes of a float one (truncated, at
    // least one pixel each way), then the renderer's clip rectangle and the surface's bounds.
    const float fx = std::clamp(r.x, -1.0e9f, 1.0e9f), fy = std::clamp(r.y, -1.0e9f, 1.0e9f);
    // For example x 10.7, y 5.2, width 3.9 and height 0.4 give the box 10, 5, 3, 1. The limits
    // keep huge floats within int range, where the conversion is defined.
    SDL_Rect box{static_cast<int>(fx), static_cast<int>(fy),
                 std::max(static_cast<int>(std::min(r.width, 1.0e9f)), 1),
                 std::max(static_cast<int>(std::min(r.height, 1.0e9f)), 1)};
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
    }
    SDL_Rect fill;
    if (!SDL_IntersectRect(&box, &bounds, &fill)) return true;
    // Earlier queued drawing lands first, so the order of what is drawn stays.
    SDL_RenderFlush(renderer_);
    const Uint32 colour = SDL_MapRGBA(surface_->format, s.r, s.g, s.b, s.a);
    // The pitch is in bytes and may exceed the visible width, so rows are stepped as bytes and
    // only then treated as 32-bit pixels.
    auto* row = static_cast<Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(fill.y) * surface_->pitch;
    for (int y = 0; y < fill.h; ++y, row += surface_->pitch)
        std::fill_n(reinterpret_cast<Uint32*>(row) + fill.x, fill.w, colour);
    return true;
}

void SdlPainter::fillRect(const Rect& r, Color c) {
    if (skipsFill()) return;
    if (r.width <= 0 || r.height <= 0) return;
    const SDL_Color s = toSdl(c);
    // An opaque colour blended normally covers what is under it exactly as a plain copy does.
    // SDL's software fill pays a large cost per row, which the HUD's many small rectangles
    // feel; on our own off-screen surface the rows are written directly.
    if (fillOpaqueOnSurface(r, s)) return;
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    applyBlend();
    const SDL_FRect f{r.x, r.y, r.width, r.height};
    SDL_RenderFillRectF(renderer_, &f);
}

void SdlPainter::drawRectOutline(const Rect& r, Color c, float thickness) {
    if (r.width <= 0 || r.height <= 0 || thickness <= 0) return;
    // Keeps opposite edges from overlapping: a 10x6 rectangle with thickness 4 uses min(4, 5, 3) =
    // 3. The side strips then have height 0 and fillRect() drops them.
    const float t = std::min({thickness, r.width * 0.5f, r.height * 0.5f});
    fillRect({r.x, r.y, r.width, t}, c);
    fillRect({r.x, r.yMax() - t, r.width, t}, c);
    // The sides run between the top and bottom strips, so a translucent colour is not blended
    // twice at the corners.
    fillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
    fillRect({r.xMax() - t, r.y + t, t, r.height - 2 * t}, c);
}

void SdlPainter::fillPolygon(const std::vector<Vec2>& points, Color c) {
    if (skipsFill()) return;
    // Fewer than three points give no indices, and solidTriangles() then draws nothing.
    solidTriangles(points, triangulate(points), c);
}

void SdlPainter::fillCircle(Vec2 center, float radius, Color c) {
    if (skipsFill()) return;
    if (radius <= 0) return;
    // About one segment per four pixels of outline, within 12 to 128: radius 50 gives 78, while
    // radius 5 would give 7 and is raised to 12.
    const int n = std::clamp(static_cast<int>(2 * kPi * radius / 4.0f), 12, 128);
    std::vector<Vec2> pts;
    pts.reserve(n + 1);
    pts.push_back(center);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * i / n;
        pts.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
    }
    std::vector<int> idx;
    idx.reserve(n * 3);
    // The modulo closes the ring: with 12 segments the last triangle is 0, 12, 1.
    for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    solidTriangles(pts, idx, c);
}

void SdlPainter::drawLine(Vec2 a, Vec2 b, float width, Color c) {
    if (skipsFill()) return;
    if (width <= 0) return;
    Vec2 d = b - a;
    const float len = d.length();
    const float hw = width * 0.5f;
    // The vector n is half the width across the line. From (0,0) to (10,0) with width 4 it is
    // (0,2), giving corners at y = 2 and y = -2. A line without length would divide by zero, so it
    // becomes a square with sides of the line's width.
    Vec2 n = len > 1e-6f ? Vec2{-d.y / len, d.x / len} * hw : Vec2{0, hw};
    Vec2 t = len > 1e-6f ? Vec2{0, 0} : Vec2{hw, 0};  // a dot when both ends meet
    solidTriangles({a - t + n, b + t + n, b + t - n, a - t - n}, {0, 1, 2, 0, 2, 3}, c);
}

void SdlPainter::drawQuad(const TexturedQuad& q) {
    if (skipsFill()) return;
    auto* tex = dynamic_cast<const SdlTexture*>(q.texture);
    if (!tex || !tex->ownedBy(alive_)) {
        // A quad with no texture is filled with its tint, while one whose texture belongs to
        // another or destroyed painter draws nothing.
        if (!q.texture) solidTriangles({q.corners[0], q.corners[1], q.corners[2], q.corners[3]}, {0, 1, 2, 0, 2, 3}, q.tint);
        return;
    }
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    Rect s = q.source;
    // A source of zero width stands for the whole texture.
    if (s.width == 0) s = {0, 0, tw, th};
    // SDL's software renderer turns rectangle-shaped geometry into a plain copy and loses the
    // mirroring on the way, so upright quads go there as copies with explicit flips.
    const Vec2* c = q.corners;
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    // Upright means corners 0-1 and 3-2 are level and 0-3 and 1-2 are vertical, within a hundredth
    // of a pixel. Rotated or skewed quads go on to the geometry path below.
    if (software_ && same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) && same(c[1].x, c[2].x)) {
        // Edges on whole pixels, so that neighbouring tiles share them without gaps.
        const float x0 = std::round(std::min(c[0].x, c[1].x)), x1 = std::round(std::max(c[0].x, c[1].x));
        const float y0 = std::round(std::min(c[0].y, c[3].y)), y1 = std::round(std::max(c[0].y, c[3].y));
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        int flip = SDL_FLIP_NONE;
        // Corner 0 belongs to the source's top left, so corner 1 lying to its left means mirrored
        // sideways, and corner 3 lying above it means upside down.
        if (c[1].x < c[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (c[3].y < c[0].y) flip |= SDL_FLIP_VERTICAL;
        const SDL_Rect src{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                           std::max(1, static_cast<int>(std::lround(s.width))), std::max(1, static_cast<int>(std::lround(s.height)))};
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        const SDL_Color col = toSdl(q.tint);
        SDL_SetTextureColorMod(tex->tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex->tex, col.a);
        SDL_SetTextureBlendMode(tex->tex, toSdl(blend_));
        SDL_RenderCopyExF(renderer_, tex->tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // The colour and alpha factors stay with the texture, so they are put back to neutral to
        // keep this tint out of later copies.
        SDL_SetTextureColorMod(tex->tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex->tex, 255);
        return;
    }
    // Texture coordinates are fractions of the full size: source 16, 8, 32, 16 in a 64x32 texture
    // gives 0.25 to 0.75 both ways.
    const float u0 = s.x / tw, v0 = s.y / th, u1 = s.xMax() / tw, v1 = s.yMax() / th;
    const SDL_Color col = toSdl(q.tint);
    const SDL_Vertex v[4] = {
        {{q.corners[0].x, q.corners[0].y}, col, {u0, v0}},
        {{q.corners[1].x, q.corners[1].y}, col, {u1, v0}},
        {{q.corners[2].x, q.corners[2].y}, col, {u1, v1}},
        {{q.corners[3].x, q.corners[3].y}, col, {u0, v1}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    geometry(v, 4, idx, 6, tex);
}

void SdlPainter::drawTriangles(const std::vector<Vertex>& vertices, const Texture* texture) {
    if (skipsFill()) return;
    // Drops an incomplete last triangle: 8 vertices draw as 6.
    const int n = static_cast<int>(vertices.size() / 3 * 3);
    if (n == 0) return;
    auto* tex = dynamic_cast<const SdlTexture*>(texture);
    if (tex && !tex->ownedBy(alive_)) return;
    std::vector<SDL_Vertex> v(n);
    for (int i = 0; i < n; ++i) {
        const Vertex& s = vertices[i];
        v[i] = SDL_Vertex{{s.position.x, s.position.y}, toSdl(s.color), {s.uv.x, s.uv.y}};
    }
    if (!tex) applyBlend();
    geometry(v.data(), n, nullptr, 0, tex);
}

// ---------------------------------------------------------------- textures

std::shared_ptr<Texture> SdlPainter::createTexture(int width, int height, const std::uint32_t* rgba) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        renderLog("texture size %dx%d refused", width, height);
        return nullptr;
    }
    // This format has red in the lowest eight bits of each 32-bit value and alpha in the highest;
    // updateTexture(), readPixels() and savePng() use the same layout.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        renderLog("texture creation failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The pitch is four bytes per pixel without padding, so rgba must hold width * height entries,
    // top row first. With null the upload is left to a later updateTexture().
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    return std::make_shared<SdlTexture>(t, width, height, false, alive_);
}

void SdlPainter::updateTexture(Texture& texture, const std::uint32_t* rgba) {
    auto* t = dynamic_cast<SdlTexture*>(&texture);
    if (!t || !rgba || !t->ownedBy(alive_)) return;
    if (t->isTarget) {
        renderLog("a render target cannot be written from pixels");
        return;
    }
    SDL_UpdateTexture(t->tex, nullptr, rgba, t->width() * 4);
}

std::shared_ptr<Texture> SdlPainter::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        renderLog("render target creation failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // A new target's content is undefined, so it is bound for a moment and cleared to transparent.
    // The previous binding comes back afterwards, which lets this be called in the middle of
    // drawing.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    // Sets the caller's clip again, since switching targets disturbs SDL's clip state.
    if (clip_) setClip(clip_);
    return std::make_shared<SdlTexture>(t, width, height, true, alive_);
}

// The painter stores a plain pointer and does not keep the target alive, so the caller must hold
// the texture until another target is set. A refused target leaves the current target and clip as
// they were.
bool SdlPainter::setRenderTarget(Texture* target) {
    if (!target) {
        target_ = nullptr;
        bindDefaultTarget();
        return true;
    }
    auto* t = dynamic_cast<SdlTexture*>(target);
    if (!t || !t->isTarget || !t->ownedBy(alive_)) return false;
    if (SDL_SetRenderTarget(renderer_, t->tex) != 0) {
        renderLog("render target refused: %s", SDL_GetError());
        return false;
    }
    target_ = t;
    // Each switch starts unclipped, and the earlier clip does not return when the target is left.
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

void SdlPainter::setTextureSmoothing(Texture& texture, bool smooth) {
    auto* t = dynamic_cast<SdlTexture*>(&texture);
    if (t && t->ownedBy(alive_)) SDL_SetTextureScaleMode(t->tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// ---------------------------------------------------------------- read back

std::vector<std::uint32_t> SdlPainter::readPixels() const {
    // Must match the bound picture, because it sets both the buffer size and the row pitch that
    // SDL writes with.
    Vec2i s = target_ ? Vec2i{target_->width(), target_->height()} : size();
    if (skipsFill()) ++unfilledReads_;
    std::vector<std::uint32_t> out;
    if (s.x <= 0 || s.y <= 0) return out;
    out.assign(static_cast<std::size_t>(s.x) * s.y, 0u);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.data(), s.x * 4) != 0) {
        renderLog("reading pixels failed: %s", SDL_GetError());
        // An empty result is the sign of failure, which savePng() tests for.
        out.clear();
    }
    return out;
}

bool SdlPainter::savePng(const std::string& path) const {
    std::vector<std::uint32_t> px = readPixels();
    const Vec2i s = target_ ? Vec2i{target_->width(), target_->height()} : size();
    if (px.empty()) return false;
    // The surface borrows the memory of px instead of copying it, so px has to stay unchanged
    // until the surface is freed.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), s.x, s.y, 32, s.x * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surf) {
        renderLog("PNG \"%s\" not written: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surf, path.c_str()) == 0;
    if (!ok) renderLog("PNG \"%s\" not written: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surf);
    return ok;
}

}  // namespace rt
