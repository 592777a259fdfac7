/*
 * Keeps lists of the enabled renderers, cameras and lights and paints them through the painter on
 * each render call. The lists hold plain pointers, and the system_ field of each entry tells which
 * system it is registered with, so adding and removing are harmless to repeat. render orders the
 * cameras and hands them to drawCamera, which clears, culls, sorts and draws, then lets drawLights
 * multiply a light map over the result. A camera drawn at reduced size is stretched onto the
 * screen last. Light maps and reduced pictures are cached by camera.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/render/art/art.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/light2d.h"
#include "platform/render/renderer.h"

namespace rt {

namespace {
constexpr double kWarmUpSliceMs = 1.5;
}  // namespace

RenderSystem::RenderSystem(Painter* painter) : painter_(painter) {}

RenderSystem::~RenderSystem() {
    // Components can outlive the system; ~Renderer2D, for one, would call removeRenderer on a dead
    // object if system_ stayed set.
    for (Renderer2D* r : renderers_) r->system_ = nullptr;
    for (Camera2D* c : cameras_) c->system_ = nullptr;
    for (Light2D* l : lights_) l->system_ = nullptr;
}

void RenderSystem::setPainter(Painter* painter) {
    painter_ = painter;
    // The cached pictures hold textures of the previous painter; the next frame makes new ones.
    lightMaps_.clear();
    scaled_.clear();
}

Vec2i RenderSystem::screenSize() const { return painter_ ? painter_->size() : Display::main().screenSize(); }

void RenderSystem::beginFrame(Scene& scene) {
    // render calls connect as well, so a frame drawn without beginFrame still finds its
    // components.
    connect(scene);
    Art::advanceUnloading();
    // The pictures painted ahead wait until the first frame is shown, then take a slice of each
    // frame.
    if (framesBegun_++ > 0) Art::advanceWarmUp(kWarmUpSliceMs);
}

// Hooks the low-memory signal and picks up what was enabled before the system was added.
void RenderSystem::connect(Scene& scene) {
    if (connected_) return;
    connected_ = true;
    // Pictures nobody holds go at the next frame's start; those on screen stay cached (a full
    // clear would paint them again while the old copies are still shown).
    scene.addLowMemoryListener([] {
        // A second signal while an unloading is still pending does not start another.
        if (!Art::unloadingPending()) Art::unloadUnused();
    });
    // Components that are not awake or not active are left out here and register through their own
    // onEnable. Those already registered are ignored by the add methods.
    for (Renderer2D* r : scene.findObjectsOfType<Renderer2D>())
        if (r->awoken() && r->isActiveAndEnabled()) addRenderer(r);
    for (Camera2D* c : scene.findObjectsOfType<Camera2D>())
        if (c->awoken() && c->isActiveAndEnabled()) addCamera(c);
    for (Light2D* l : scene.findObjectsOfType<Light2D>())
        if (l->awoken() && l->isActiveAndEnabled()) addLight(l);
    // Groups go through onEnable because it returns early when system_ is set, which keeps groups_
    // from counting one twice.
    for (SortingGroup* g : scene.findObjectsOfType<SortingGroup>())
        if (g->awoken() && g->isActiveAndEnabled()) g->onEnable();
}

// ---------------------------------------------------------------- registration

void RenderSystem::addRenderer(Renderer2D* r) {
    if (!r || r->system_ == this) return;
    r->system_ = this;
    r->slot_ = renderers_.size();
    // A renderer gets a new number each time it is added, so disabling and enabling it moves it
    // behind its equals in the draw order.
    r->sequence_ = nextSequence_++;
    renderers_.push_back(r);
}

void RenderSystem::removeRenderer(Renderer2D* r) {
    if (!r || r->system_ != this) return;
    // Fills the gap with the last entry instead of shifting the list: removing A from A, B, C
    // leaves C, B. The changed order does no harm, as drawing sorts by sequence_ in the end. It
    // also works when r is itself the last entry.
    Renderer2D* last = renderers_.back();
    renderers_[r->slot_] = last;
    last->slot_ = r->slot_;
    renderers_.pop_back();
    r->system_ = nullptr;
}

void RenderSystem::addCamera(Camera2D* c) {
    if (!c || c->system_ == this) return;
    c->system_ = this;
    c->sequence_ = nextSequence_++;
    cameras_.push_back(c);
}

void RenderSystem::removeCamera(Camera2D* c) {
    if (!c || c->system_ != this) return;
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
    // The caches are keyed by address, so an entry left behind could be picked up by a later
    // camera created at the same address.
    lightMaps_.erase(c);
    scaled_.erase(c);
    c->system_ = nullptr;
}

void RenderSystem::addLight(Light2D* l) {
    if (!l || l->system_ == this) return;
    l->system_ = this;
    lights_.push_back(l);
}

void RenderSystem::removeLight(Light2D* l) {
    if (!l || l->system_ != this) return;
    // Keeps the order of the remaining lights, which matters because drawLights takes the first
    // global light it meets.
    lights_.erase(std::remove(lights_.begin(), lights_.end(), l), lights_.end());
    l->system_ = nullptr;
}

// ---------------------------------------------------------------- drawing

namespace {

// Edges count as touching, so bounds with no width or height, such as those of a level line, are
// not culled for being flat.
bool touches(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

bool coversAll(const Rect& vp) { return vp.x <= 0 && vp.y <= 0 && vp.xMax() >= 1 && vp.yMax() >= 1; }

// The sort keys of one renderer: four for the unit it sorts in, then four of its own. Without a
// group both halves are equal.
struct SortItem {
    int groupLayer, groupOrder;
    float groupZ;
    std::uint64_t groupSeq;
    int layer, order;
    float z;
    std::uint64_t seq;
    Renderer2D* renderer;
};

// Compares the unit before the renderer: a renderer of order 5 in a group of order 0 draws before
// an ungrouped one of order 1 on the same layer. The sequence numbers of renderers differ, so ties
// are settled the same way each frame even though std::sort is not stable.
bool drawsBefore(const SortItem& a, const SortItem& b) {
    if (a.groupLayer != b.groupLayer) return a.groupLayer < b.groupLayer;
    if (a.groupOrder != b.groupOrder) return a.groupOrder < b.groupOrder;
    if (a.groupZ != b.groupZ) return a.groupZ > b.groupZ;  // further away first
    if (a.groupSeq != b.groupSeq) return a.groupSeq < b.groupSeq;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
}

void drawTexture(Painter& p, const Texture* t, const Rect& r) {
    if (!t) return;
    TexturedQuad q;
    q.texture = t;
    q.corners[0] = {r.x, r.y};
    q.corners[1] = {r.xMax(), r.y};
    q.corners[2] = {r.xMax(), r.yMax()};
    q.corners[3] = {r.x, r.yMax()};
    p.drawQuad(q);
}

}  // namespace

void RenderSystem::render(Scene& scene) {
    connect(scene);
    // Counted even without a painter, so that isVisible turns false for what was drawn earlier.
    ++frame_;
    stats_ = {};
    if (!painter_) return;
    Painter& p = *painter_;

    std::vector<Camera2D*> cams;
    for (Camera2D* c : cameras_)
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](const Camera2D* a, const Camera2D* b) {
        // Cameras with a target texture go first so that the screen cameras can show this frame's
        // picture.
        const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->sequence_ < b->sequence_;
    });
    const Camera2D* firstScreen = nullptr;
    for (const Camera2D* c : cams)
        if (!c->targetTexture) {
            firstScreen = c;
            break;
        }
    p.setRenderTarget(nullptr);
    p.setClip(std::nullopt);
    // Only the first screen camera matters: if it leaves part of the screen uncleared, it would
    // draw over the last frame's pixels there, whatever later cameras clear.
    if (!firstScreen || firstScreen->clearFlags != Camera2D::ClearFlags::SolidColor || !coversAll(firstScreen->viewport))
        p.clear(Color::black());

    for (Camera2D* c : cams) drawCamera(*c);

    // What draws after this system finds the screen as target, no clip and plain alpha blending.
    p.setRenderTarget(nullptr);
    p.setClip(std::nullopt);
    p.setBlendMode(BlendMode::Alpha);
}

void RenderSystem::drawCamera(Camera2D& cam) {
    Painter& p = *painter_;
    Texture* target = nullptr;
    Vec2i out = p.size();
    if (cam.targetTexture) {
        target = cam.targetTexture->textureFor(p);
        if (!target) return;
        out = {cam.targetTexture->width(), cam.targetTexture->height()};
    }
    const float x0 = clamp01(cam.viewport.x), y0 = clamp01(cam.viewport.y);
    const float x1 = clamp01(cam.viewport.xMax()), y1 = clamp01(cam.viewport.yMax());
    // The viewport counts y from the bottom and pixels count from the top. On a 640x360 screen the
    // viewport {0.5, 0.5, 0.5, 0.5} becomes x 320, y 0, 320 wide and 180 high, the top right
    // quarter.
    const Rect pixels{x0 * out.x, (1 - y1) * out.y, (x1 - x0) * out.x, (y1 - y0) * out.y};
    // This also keeps the aspect ratio below from dividing by zero.
    if (pixels.width < 1 || pixels.height < 1) return;
    ++stats_.cameras;

    // Reduced-resolution drawing (render scale, dynamic resolution) goes through a smaller picture.
    float sx = 1, sy = 1;
    if (!cam.targetTexture) {
        const Display& d = Display::main();
        sx = sy = d.renderScale();
        if (cam.allowDynamicResolution) {
            sx *= d.dynamicWidthFactor();
            sy *= d.dynamicHeightFactor();
        }
        // A render scale of 0.5 with a dynamic factor of 0.4 would give 0.2 and is raised to 0.25.
        sx = std::clamp(sx, 0.25f, 1.0f);
        sy = std::clamp(sy, 0.25f, 1.0f);
    }
    Texture* drawTarget = target;
    Rect drawPixels = pixels;
    bool scaled = false;
    // The margin lets scales that miss 1 by rounding alone draw directly.
    if (sx < 0.999f || sy < 0.999f) {
        const int w = std::max(1, static_cast<int>(std::lround(pixels.width * sx)));
        const int h = std::max(1, static_cast<int>(std::lround(pixels.height * sy)));
        // The picture is kept from frame to frame and made again when its size changes. If the
        // painter gives no texture for it, scaled stays false and the camera draws at full size.
        auto& rt = scaled_[&cam];
        if (!rt || rt->width() != w || rt->height() != h) rt = RenderTexture::create(w, h);
        if (Texture* t = rt->textureFor(p)) {
            drawTarget = t;
            drawPixels = {0, 0, static_cast<float>(w), static_cast<float>(h)};
            scaled = true;
        }
    }
    if (!p.setRenderTarget(drawTarget)) return;
    // A reduced picture belongs to this camera alone, so it can be cleared whole even when the
    // viewport is only part of the screen.
    const bool fullTarget = scaled || coversAll(cam.viewport);
    if (cam.clearFlags == Camera2D::ClearFlags::SolidColor) {
        if (fullTarget) {
            p.clear(cam.backgroundColor);
        } else {
            // A full clear would wipe what other cameras drew outside this viewport.
            p.setBlendMode(BlendMode::Alpha);
            p.fillRect(drawPixels, cam.backgroundColor);
        }
    } else if (scaled) {
        // The kept picture still holds the last frame. Clearing it to transparent lets the screen
        // below show through when it is stretched over.
        p.clear(Color::clear());
    }
    p.setClip(fullTarget ? std::nullopt : std::optional<Rect>(drawPixels));
    p.setBlendMode(BlendMode::Alpha);

    RenderView view;
    // The size is half the visible height. With size 5 on 640x360 pixels, hw is about 8.89 and the
    // scale 36 pixels per unit; at half resolution the scale is 18 and the visible world stays the
    // same. The ratio comes from pixels, not drawPixels, so rounding the reduced size does not
    // change it.
    const float hh = cam.orthographicSize(), hw = hh * (pixels.width / pixels.height);
    const Vec2 c = cam.viewPosition();
    view.world = {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
    view.pixels = drawPixels;
    view.scale = drawPixels.height / (2 * hh);
    RenderContext ctx{p, cam, view, BlendMode::Alpha, drawTarget,
                      fullTarget ? std::nullopt : std::optional<Rect>(drawPixels)};

    std::vector<SortItem> items;
    items.reserve(renderers_.size());
    for (Renderer2D* r : renderers_) {
        const GameObject& go = r->gameObject();
        if (!(cam.cullingMask & Layers::mask(go.layer()))) continue;
        Rect b;
        if (!r->worldBounds(b)) continue;
        if (!touches(b, view.world)) {
            ++stats_.culled;
            continue;
        }
        // Starts as a unit of its own; an active group then replaces the first four values.
        SortItem it{r->layerIndex_, r->order_, r->transform().z(), r->sequence_,
                    r->layerIndex_, r->order_, r->transform().z(), r->sequence_, r};
        // Spares the search through the parents when no group is enabled.
        if (groups_ > 0) {
            if (SortingGroup* g = go.getComponentInParent<SortingGroup>(); g && g->isActiveAndEnabled()) {
                it.groupLayer = g->sortingLayerIndex();
                it.groupOrder = g->sortingOrder();
                it.groupZ = g->transform().z();
                it.groupSeq = g->instanceId();
            }
        }
        items.push_back(it);
    }
    std::sort(items.begin(), items.end(), drawsBefore);
    for (const SortItem& it : items) {
        it.renderer->draw(ctx);
        // One camera is enough to make a renderer visible, even if others cull it.
        it.renderer->drawnFrame_ = frame_;
        ++stats_.drawn;
    }
    ctx.setBlend(BlendMode::Alpha);
    // setBlend does nothing when the context already says Alpha, so this call also covers a
    // renderer that changed the painter's mode directly.
    p.setBlendMode(BlendMode::Alpha);

    // Lit before the stretching below, so the light map is of the reduced size too.
    if (cam.useLights) drawLights(cam, view, drawTarget);

    if (scaled) {
        p.setRenderTarget(target);
        const bool clipOut = !coversAll(cam.viewport);
        p.setClip(clipOut ? std::optional<Rect>(pixels) : std::nullopt);
        p.setBlendMode(BlendMode::Alpha);
        drawTexture(p, drawTarget, pixels);
    }
    // The next camera's clear must not be cut to this viewport.
    p.setClip(std::nullopt);
}

// Clears a picture of the view's size to the ambient colour, adds the point lights to it and
// multiplies it over what the camera drew. With no enabled light in the culling mask the drawing
// stays as it is.
void RenderSystem::drawLights(Camera2D& cam, const RenderView& view, Texture* drawTarget) {
    const Light2D* global = nullptr;
    std::vector<const Light2D*> points;
    bool any = false;
    for (const Light2D* l : lights_) {
        if (!l->isActiveAndEnabled() || !(cam.cullingMask & Layers::mask(l->gameObject().layer()))) continue;
        // Set before the range checks: a lone point light out of view still darkens the picture.
        any = true;
        if (l->type == Light2D::Type::Global) {
            if (!global) global = l;
            continue;
        }
        if (l->intensity <= 0 || l->pointOuterRadius <= 0) continue;
        const Vec2 pos = l->transform().position();
        const float r = l->pointOuterRadius;
        if (touches({pos.x - r, pos.y - r, 2 * r, 2 * r}, view.world)) points.push_back(l);
    }
    if (!any) return;
    Painter& p = *painter_;
    // The light map only darkens or brightens pixels already drawn: on a screen frame that fills
    // none (headless, between the frames that are looked at) it would cost a full-size pass for
    // nothing.
    if (!drawTarget && !p.fillsScreen()) return;
    const int w = std::max(1, static_cast<int>(std::lround(view.pixels.width)));
    const int h = std::max(1, static_cast<int>(std::lround(view.pixels.height)));
    auto& map = lightMaps_[&cam];
    if (!map || map->width() != w || map->height() != h) map = RenderTexture::create(w, h, "LightMap");
    Texture* lt = map->textureFor(p);
    if (!lt || !p.setRenderTarget(lt)) return;
    // Without a global light, whatever no point light reaches turns black.
    Color ambient = global ? global->contributionAt({}) : Color::black();
    ambient = {clamp01(ambient.r), clamp01(ambient.g), clamp01(ambient.b), 1};
    p.clear(ambient);
    if (!points.empty()) {
        const Sprite dot = Art::softDot();
        const Texture* dt = dot.texture->textureFor(p);
        p.setBlendMode(BlendMode::Additive);
        for (const Light2D* l : points) {
            // The map starts at 0, 0 while the view may not: with view.pixels at 320, 0 a light at
            // pixel 400, 50 lands on 80, 50.
            const Vec2 c = view.toPixels(l->transform().position()) - Vec2{view.pixels.x, view.pixels.y};
            const float r = l->pointOuterRadius * view.scale;
            const float k = l->intensity;
            // Strong lights are laid down more than once (each pass adds at most full white).
            const int passes = std::clamp(static_cast<int>(std::ceil(k)), 1, 4);
            // Intensity 2.5 gives three passes of about 0.83. Intensity 6 stops at four passes of
            // 1.5, and the tint clamp below then holds a white light to 1 in each.
            const float per = k / passes;
            TexturedQuad q;
            q.texture = dt;
            q.corners[0] = {c.x - r, c.y - r};
            q.corners[1] = {c.x + r, c.y - r};
            q.corners[2] = {c.x + r, c.y + r};
            q.corners[3] = {c.x - r, c.y + r};
            q.tint = {clamp01(l->color.r * per), clamp01(l->color.g * per), clamp01(l->color.b * per), 1};
            for (int i = 0; i < passes; ++i) p.drawQuad(q);
        }
    }
    p.setRenderTarget(drawTarget);
    p.setClip(view.pixels);
    // A map value of 1 leaves a pixel unchanged and 0.5 halves it.
    p.setBlendMode(BlendMode::Multiply);
    drawTexture(p, lt, view.pixels);
    p.setBlendMode(BlendMode::Alpha);
}

}  // namespace rt
