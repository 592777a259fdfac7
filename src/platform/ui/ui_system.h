// The UI's part of the frame: screen fitting, layout, drawing of the canvases and pointer events.
//
//   auto* ui = scene.addSystem<rt::UiSystem>(&painter);   // or UiSystem::ensure(scene)
//   ui->setWorldView({camWorldToScreen, camScreenToWorld});
//   ui->events().feed(pointerEvent);
//
// Frame steps: beginFrame handles the pointer events fed since the last frame; afterLateUpdate
// runs the layout of dirty subtrees; render (after the world's drawing, order kOrder) lays out
// again if needed and draws world-space canvases, then overlay canvases by ascending sort order.
//
// Screen positions are pixels with the origin at the bottom left (the painter's own space is top
// left; the UI converts when it draws).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/painter.h"
#include "platform/ui/event_system.h"

namespace rt {

class Camera2D;
class Canvas;
class Graphic;
class LayoutGroup;
class RectTransform;
class TextRenderer;

// How a world-space canvas reaches the screen: the world camera's mappings (screen pixels,
// origin bottom left).
struct WorldView {
    std::function<Vec2(Vec2)> worldToScreen;
    std::function<Vec2(Vec2)> screenToWorld;
};

// What a graphic needs while it draws.
struct UiDrawState {
    Painter* painter = nullptr;
    const Canvas* canvas = nullptr;
    const class UiSystem* ui = nullptr;
    TextRenderer* text = nullptr;
    float screenHeight = 0.0f;
    bool world = false;  // the canvas is world-space
    float alpha = 1.0f;  // product of the canvas groups above
    std::optional<Rect> clip;  // painter space (top left)

    // World point of the canvas -> painter pixel.
    Vec2 toPainter(Vec2 world) const;
};

class UiSystem : public SceneSystem {
public:
    static constexpr int kOrder = 1000;

    explicit UiSystem(Painter* painter = nullptr);
    ~UiSystem() override;

    static UiSystem* of(const Scene& scene) { return scene.system<UiSystem>(); }
    // The scene's UI system, added when missing.
    static UiSystem& ensure(Scene& scene);

    int order() const override { return kOrder; }

    // --- Screen ---
    void setPainter(Painter* painter);
    Painter* painter() const { return painter_; }
    // The painter's size, or the size set here when there is no painter (headless).
    Vec2 screenSize() const;
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // The part of the screen not covered by notches or rounded corners, in pixels from the
    // bottom left. The whole screen until set.
    Rect safeArea() const;
    void setSafeArea(std::optional<Rect> area) { safeArea_ = area; }

    // World camera for world-space canvases. Without one, the scene's main Camera2D is used, and
    // without a camera an orthographic view of size 5 centred on the origin.
    void setWorldView(WorldView view) {
        worldView_ = std::move(view);
        if (worldView_.worldToScreen) camera_.reset();
    }
    Vec2 worldToScreen(Vec2 world) const;
    bool screenToWorld(Vec2 screen, Vec2& world) const;

    EventSystem& events() { return events_; }
    const EventSystem& events() const { return events_; }
    TextRenderer& text();

    // --- Canvases ---
    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    // A canvas changed its sort order or render mode.
    void canvasOrderChanged();
    // Root canvases in drawing order (world-space first, then overlays by sort order).
    const std::vector<Canvas*>& canvasesInDrawOrder();

    // Topmost raycast target at a screen point.
    GameObject* raycast(Vec2 screen);

    // --- Layout ---
    void markLayoutDirty(RectTransform& rect);
    void registerLayoutGroup(LayoutGroup* g);
    void unregisterLayoutGroup(LayoutGroup* g);
    // Fits canvases to the screen and runs the pending layout now.
    void updateLayout();
    void forceUpdateCanvases() { updateLayout(); }
    bool layoutPending() const { return !dirtyRoots_.empty(); }

    // Draws every canvas now (render() does this each frame).
    void draw();

    void beginFrame(Scene&) override;
    void afterLateUpdate(Scene&) override;
    void render(Scene&) override;
    void sceneCleared(Scene&) override;

private:
    void updateScreen();
    void refreshCamera(Scene& scene);
    void drawObject(GameObject& go, UiDrawState& st);
    bool raycastObject(GameObject& go, const Canvas& canvas, Vec2 world, bool blocked, GameObject*& hit);

    Painter* painter_ = nullptr;
    Vec2 screenSize_{1920.0f, 1080.0f};
    std::optional<Rect> safeArea_;
    WorldView worldView_;
    Scene* scene_ = nullptr;
    Ref<Camera2D> camera_;
    EventSystem events_;
    std::unique_ptr<TextRenderer> text_;

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> drawOrder_;
    int nextRegistration_ = 0;

    std::vector<Ref<RectTransform>> dirtyRoots_;
    std::vector<Ref<RectTransform>> processing_;
    std::vector<LayoutGroup*> groups_;
    int localeListener_ = 0;
};

}  // namespace rt
