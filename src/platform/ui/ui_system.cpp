/*
 * Runs the UI side of a frame: it fits root canvases to the screen, rebuilds queued layout, draws
 * canvas trees through the painter and finds what lies under a screen point. Canvases and layout
 * groups register here as plain pointers, while changed rects are queued as layout roots until
 * updateLayout handles them. draw and raycast share canvasesInDrawOrder and walk it in opposite
 * directions, so the object drawn last is tested first. World-space canvases also pass through
 * worldToScreen and screenToWorld, which depend on the camera chosen by refreshCamera.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_renderer.h"

namespace rt {

// Overlay canvases already use screen pixels, so only world-space points are projected. The flip
// turns y = 100 on a 1080-pixel screen into 980.
Vec2 UiDrawState::toPainter(Vec2 w) const {
    const Vec2 s = world ? ui->worldToScreen(w) : w;
    return {s.x, screenHeight - s.y};
}

UiSystem::UiSystem(Painter* painter) : painter_(painter), events_(*this) {
    localeListener_ = Localization::addLocaleChangedListener([](const Locale* l) {
        if (l) TextRenderer::setLanguage(l->code);
    });
    // The listener only hears of later changes, so the locale already selected is applied here.
    if (const Locale* l = Localization::selectedLocale()) TextRenderer::setLanguage(l->code);
}

UiSystem::~UiSystem() { Localization::removeLocaleChangedListener(localeListener_); }

UiSystem& UiSystem::ensure(Scene& scene) {
    if (UiSystem* ui = of(scene)) return *ui;
    return *scene.addSystem<UiSystem>();
}

void UiSystem::setPainter(Painter* painter) {
    painter_ = painter;
    if (text_) text_->clear();
}

// A painter's own size wins over the one given to setScreenSize.
Vec2 UiSystem::screenSize() const {
    if (painter_) {
        const Vec2i s = painter_->size();
        return {static_cast<float>(s.x), static_cast<float>(s.y)};
    }
    return screenSize_;
}

Rect UiSystem::safeArea() const {
    if (safeArea_) return *safeArea_;
    const Vec2 s = screenSize();
    return {0.0f, 0.0f, s.x, s.y};
}

// Looks up the main camera only when a canvas is world-space and no custom mapping is set. The
// scene is remembered so that canvasOrderChanged can repeat the choice without being handed one.
void UiSystem::refreshCamera(Scene& scene) {
    scene_ = &scene;
    bool anyWorld = false;
    for (const Canvas* c : canvases_) anyWorld = anyWorld || c->isWorldSpace();
    camera_ = (worldView_.worldToScreen || !anyWorld) ? nullptr : Camera2D::main(scene);
}

// A custom mapping comes first, then the camera, then a fixed view. In that last case a 1920x1080
// screen has 108 pixels per unit, so world (1, 2) lands on (1068, 756).
Vec2 UiSystem::worldToScreen(Vec2 world) const {
    if (worldView_.worldToScreen) return worldView_.worldToScreen(world);
    if (const Camera2D* cam = camera_.get()) return cam->worldToScreenPoint(world);
    const Vec2 s = screenSize();
    const float ppu = s.y / 10.0f;  // orthographic size 5 at the origin
    return {s.x * 0.5f + world.x * ppu, s.y * 0.5f + world.y * ppu};
}

// Inverse of worldToScreen, with the same order of preference; on false, world is left untouched.
bool UiSystem::screenToWorld(Vec2 screen, Vec2& world) const {
    if (worldView_.screenToWorld) {
        world = worldView_.screenToWorld(screen);
        return true;
    }
    // A custom view with no way back gets no answer, since the camera or the fixed view would not
    // match what is drawn.
    if (worldView_.worldToScreen) return false;
    if (const Camera2D* cam = camera_.get()) {
        world = cam->screenToWorldPoint(screen);
        return true;
    }
    const Vec2 s = screenSize();
    const float ppu = s.y / 10.0f;
    // A screen of zero height would otherwise divide by zero below.
    if (ppu <= 0.0f) return false;
    world = {(screen.x - s.x * 0.5f) / ppu, (screen.y - s.y * 0.5f) / ppu};
    return true;
}

TextRenderer& UiSystem::text() {
    if (!text_) text_ = std::make_unique<TextRenderer>();
    return *text_;
}

// ---------------------------------------------------------------- canvases

void UiSystem::addCanvas(Canvas* canvas) {
    // Adding a canvas twice keeps its first registration index, and with it its place among
    // canvases of equal sort order.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
    canvas->setRegistrationIndex(nextRegistration_++);
    canvases_.push_back(canvas);
    // The new canvas may be the first world-space one, which is when a camera becomes necessary.
    refreshCamera(canvas->scene());
}

void UiSystem::canvasOrderChanged() {
    if (scene_) refreshCamera(*scene_);
}

void UiSystem::removeCanvas(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

// Returns a member buffer that the next call refills, so the reference must not be kept across
// another draw or raycast.
const std::vector<Canvas*>& UiSystem::canvasesInDrawOrder() {
    // A handful of canvases: sorted afresh each time (reparenting can change which are roots).
    drawOrder_.clear();
    // Nested canvases are left out because the walk through their root's tree reaches them.
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) drawOrder_.push_back(c);
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->isWorldSpace() != b->isWorldSpace()) return a->isWorldSpace();
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->registrationIndex() < b->registrationIndex();
    };
    // Insertion sort: stable and without the buffer std::stable_sort allocates.
    for (std::size_t i = 1; i < drawOrder_.size(); ++i)
        for (std::size_t j = i; j > 0 && before(drawOrder_[j], drawOrder_[j - 1]); --j)
            std::swap(drawOrder_[j], drawOrder_[j - 1]);
    return drawOrder_;
}

void UiSystem::updateScreen() {
    const Vec2 size = screenSize();
    for (Canvas* c : canvases_) {
        // Only root overlay canvases take the screen size; a missing or disabled scaler means a
        // scale of 1.
        if (c->isWorldSpace() || !c->isRootCanvas()) continue;
        const CanvasScaler* scaler = c->gameObject().getComponent<CanvasScaler>();
        const float scale = scaler && scaler->enabled() ? scaler->computeScale(size) : 1.0f;
        c->applyScreen(size, scale);
    }
}

// ---------------------------------------------------------------- layout

namespace {
// Tells whether an active object has an enabled component of type T. The dynamic_cast also finds
// components that merely derive from T.
template <class T>
bool hasUsable(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (auto& c : go.components())
        if (dynamic_cast<T*>(c.get()) && c->enabled()) return true;
    return false;
}
}  // namespace

// Queues the topmost rect affected by a change. From a label inside a row group inside a column
// group, the climb ends at the column, whose rebuild covers both. It stops at the first parent
// without a usable group, and queues nothing if the rect has neither a controller of its own nor
// such a parent.
void UiSystem::markLayoutDirty(RectTransform& rect) {
    // Changes made by a rebuild itself must not queue further work.
    if (LayoutRebuilder::rebuilding()) return;
    RectTransform* root = hasUsable<LayoutController>(rect.gameObject()) ? &rect : nullptr;
    for (RectTransform* cur = &rect;;) {
        RectTransform* p = rectOf(cur->gameObject().parent());
        if (!p || !hasUsable<LayoutGroup>(p->gameObject())) break;
        root = p;
        cur = p;
    }
    if (!root) return;
    // One entry per root is enough, however many of its descendants change.
    for (auto& r : dirtyRoots_)
        if (r.get() == root) return;
    dirtyRoots_.push_back(Ref<RectTransform>(root));
}

void UiSystem::registerLayoutGroup(LayoutGroup* g) {
    if (std::find(groups_.begin(), groups_.end(), g) == groups_.end()) groups_.push_back(g);
}

void UiSystem::unregisterLayoutGroup(LayoutGroup* g) {
    groups_.erase(std::remove(groups_.begin(), groups_.end(), g), groups_.end());
}

void UiSystem::updateLayout() {
    // Canvas sizes are settled first because the layout below is computed within them.
    updateScreen();
    for (std::size_t i = 0; i < groups_.size(); ++i) groups_[i]->checkChildrenChanged();
    // A pass can reveal more work (a fitter inside a group growing): a few rounds at most.
    for (int round = 0; round < 4 && !dirtyRoots_.empty(); ++round) {
        // Swapping leaves dirtyRoots_ empty, so roots marked during this round wait for the next
        // one. Whatever remains after four rounds stays queued for the next call.
        processing_.swap(dirtyRoots_);
        for (auto& r : processing_)
            if (RectTransform* rt = r.get()) LayoutRebuilder::rebuild(*rt);
        processing_.clear();
    }
}

// ---------------------------------------------------------------- drawing

void UiSystem::drawObject(GameObject& go, UiDrawState& st) {
    // Draws an object and then its children, so children appear over their parent. Alpha and clip
    // are changed in the shared state on the way down and put back before returning, so siblings
    // start from the same values.
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = rectOf(go);
    const float savedAlpha = st.alpha;
    const std::optional<Rect> savedClip = st.clip;
    bool clipped = false;
    if (rt) {
        // Nested groups multiply, 0.5 inside 0.5 giving 0.25, unless a group ignores its parents
        // and starts again from its own alpha.
        if (CanvasGroup* cg = rt->canvasGroup()) st.alpha = cg->ignoreParentGroups() ? cg->alpha() : st.alpha * cg->alpha();
        if (st.alpha <= 0.001f) {
            st.alpha = savedAlpha;
            return;
        }
        Clipper* clip = rt->clipper();
        // Drawn before the clip is narrowed, so a clipper's own graphic is limited only by the
        // clips above it.
        if (Graphic* g = rt->graphic(); g && (!clip || clip->showsOwnGraphic())) g->draw(st);
        if (clip) {
            const auto corners = rt->worldCorners();
            // The clip is the upright box around the four corners, even for a rotated rect. It is
            // then cut with the outer clip: x from 0 to 100 inside an outer 50 to 200 leaves 50 to
            // 100.
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (const Vec2& c : corners) {
                const Vec2 p = st.toPainter(c);
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            if (st.clip) {
                x0 = std::max(x0, st.clip->x);
                y0 = std::max(y0, st.clip->y);
                x1 = std::min(x1, st.clip->xMax());
                y1 = std::min(y1, st.clip->yMax());
            }
            if (x1 <= x0 || y1 <= y0) {  // nothing of the children can show
                st.alpha = savedAlpha;
                // Neither st.clip nor the painter's clip has been changed yet, so only alpha needs
                // restoring.
                return;
            }
            st.clip = Rect{x0, y0, x1 - x0, y1 - y0};
            st.painter->setClip(st.clip);
            clipped = true;
        }
    }
    const auto& children = go.children();
    for (std::size_t i = 0; i < children.size(); ++i) drawObject(*children[i], st);
    st.alpha = savedAlpha;
    if (clipped) {
        st.clip = savedClip;
        st.painter->setClip(savedClip);
    }
}

void UiSystem::draw() {
    if (!painter_) return;
    const Vec2 size = screenSize();
    UiDrawState st;
    st.painter = painter_;
    st.ui = this;
    st.text = &text();
    st.screenHeight = size.y;
    painter_->setBlendMode(BlendMode::Alpha);
    painter_->setClip(std::nullopt);
    // Alpha and clip are reset for each canvas, so nothing carries over from the one before.
    for (Canvas* c : canvasesInDrawOrder()) {
        if (!c->isActiveAndEnabled()) continue;
        st.canvas = c;
        st.world = c->isWorldSpace();
        st.alpha = 1.0f;
        st.clip.reset();
        drawObject(c->gameObject(), st);
    }
    painter_->setClip(std::nullopt);
    if (text_) text_->endFrame();
}

// ---------------------------------------------------------------- raycasts

bool UiSystem::raycastObject(GameObject& go, const Canvas& canvas, Vec2 world, bool blocked, GameObject*& hit) {
    // Tests children from last to first and then the object itself, the reverse of the drawing
    // order, so the first hit is the topmost. The blocked flag is passed by value and so affects
    // only this subtree.
    if (!go.activeInHierarchy()) return false;
    RectTransform* rt = rectOf(go);
    Vec2 local;
    bool haveLocal = false;
    // The inverse transform is worked out only when a test needs it. A matrix with a near-zero
    // determinant, such as one scaled to zero, has no inverse and counts as a miss.
    auto toLocal = [&]() {
        if (!haveLocal) {
            const Affine2 m = go.transform().localToWorld();
            haveLocal = std::fabs(m.a * m.d - m.b * m.c) > 1e-12f;
            if (haveLocal) local = m.inverse().apply(world);
        }
        return haveLocal;
    };
    if (rt) {
        // A blocked object still has its children visited, because a group below that ignores its
        // parents can accept hits again.
        if (CanvasGroup* cg = rt->canvasGroup())
            blocked = cg->ignoreParentGroups() ? !cg->blocksRaycasts() : (blocked || !cg->blocksRaycasts());
        // A point outside a clipper rules out the whole subtree, including children that reach
        // beyond its rect.
        if (rt->clipper() && !(toLocal() && rt->rect().contains(local))) return false;
    }
    const auto& children = go.children();
    for (std::size_t i = children.size(); i-- > 0;)
        if (raycastObject(*children[i], canvas, world, blocked, hit)) return true;
    if (!blocked && rt) {
        Graphic* g = rt->graphic();
        if (g && g->raycastTarget() && toLocal() && g->hitTest(local)) {
            hit = &go;
            return true;
        }
    }
    return false;
}

GameObject* UiSystem::raycast(Vec2 screen) {
    const auto& order = canvasesInDrawOrder();
    for (std::size_t i = order.size(); i-- > 0;) {
        Canvas* c = order[i];
        if (!c->isActiveAndEnabled()) continue;
        Vec2 world = screen;
        // Without a way back to world space this canvas cannot be tested, but the remaining ones
        // still are.
        if (c->isWorldSpace() && !screenToWorld(screen, world)) continue;
        GameObject* hit = nullptr;
        if (raycastObject(c->gameObject(), *c, world, false, hit)) return hit;
    }
    return nullptr;
}

// ---------------------------------------------------------------- frame

void UiSystem::beginFrame(Scene& scene) {
    // Camera and canvas sizes are refreshed before the events, so pointer positions are matched
    // against the current screen.
    refreshCamera(scene);
    updateScreen();
    events_.process();
}

void UiSystem::afterLateUpdate(Scene&) { updateLayout(); }

void UiSystem::render(Scene& scene) {
    if (!camera_) refreshCamera(scene);  // a camera made during the frame
    updateLayout();
    draw();
}

void UiSystem::sceneCleared(Scene&) {
    events_.cancelAll();
    dirtyRoots_.clear();
}

}  // namespace rt
