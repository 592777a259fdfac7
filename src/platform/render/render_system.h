// Draws the world: every enabled camera, off-screen ones (with a target texture) first, then the
// screen cameras by depth; each draws the renderers of the layers in its culling mask that lie in
// its view, in sorting order (see renderer.h), then applies the 2D lights.
//
//   auto painter = rt::SdlPainter::createHeadless(640, 360);
//   scene.addSystem<rt::RenderSystem>(painter.get());
//   runner.frame(1 / 60.f);            // the render phase draws the frame
//
// It runs in the render phase with order kOrder; the UI draws after it with a higher order.
// The screen is cleared black when no camera clears it. Art's sprite cache is emptied on the
// scene's low-memory signal, and the unloadings Art::unloadUnused started run at the start of
// each frame (beginFrame).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/scene.h"
#include "platform/render/painter.h"
#include "platform/render/renderer.h"
#include "platform/render/runtime_texture.h"

namespace rt {

class Camera2D;
class Light2D;

class RenderSystem : public SceneSystem {
public:
    static constexpr int kOrder = 100;

    explicit RenderSystem(Painter* painter = nullptr);
    ~RenderSystem() override;

    int order() const override { return kOrder; }
    void beginFrame(Scene& scene) override;
    void render(Scene& scene) override;

    void setPainter(Painter* painter);
    Painter* painter() const { return painter_; }
    // The painter's screen size, or Display's when there is no painter.
    Vec2i screenSize() const;

    // Counts of the last frame.
    struct Stats {
        int cameras = 0;
        int drawn = 0;   // renderer draws (a renderer seen by two cameras counts twice)
        int culled = 0;  // skipped as outside the view
    };
    const Stats& lastStats() const { return stats_; }
    std::int64_t frameNumber() const { return frame_; }

    const std::vector<Camera2D*>& cameras() const { return cameras_; }
    const std::vector<Light2D*>& lights() const { return lights_; }
    std::size_t rendererCount() const { return renderers_.size(); }

    // Registration (the components call these when enabled and disabled).
    void addRenderer(Renderer2D* r);
    void removeRenderer(Renderer2D* r);
    void addCamera(Camera2D* c);
    void removeCamera(Camera2D* c);
    void addLight(Light2D* l);
    void removeLight(Light2D* l);
    void groupEnabled(int delta) { groups_ += delta; }

private:
    void connect(Scene& scene);
    void drawCamera(Camera2D& camera);
    void drawLights(Camera2D& camera, const RenderView& view, Texture* drawTarget);

    Painter* painter_ = nullptr;
    bool connected_ = false;
    std::uint64_t framesBegun_ = 0;
    std::vector<Renderer2D*> renderers_;
    std::vector<Camera2D*> cameras_;
    std::vector<Light2D*> lights_;
    int groups_ = 0;
    std::uint64_t nextSequence_ = 1;
    std::int64_t frame_ = 0;
    Stats stats_;
    std::unordered_map<const Camera2D*, std::shared_ptr<RenderTexture>> lightMaps_;
    std::unordered_map<const Camera2D*, std::shared_ptr<RenderTexture>> scaled_;
};

}  // namespace rt
