// The base of everything the world cameras draw (sprites, lines, trails, meshes, particles), and
// the per-camera view they draw through.
//
// Draw order within a camera: sorting layer (SortingLayers order), then order in layer, then
// depth (a larger z is further away and drawn first; the game sets z = y * 0.0001 so lower
// objects come in front), then the order in which the renderers were enabled. A SortingGroup on
// an object or a parent makes the renderers under it sort as one unit by the group's values.
// Renderers whose bounds lie outside the camera's view are skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/painter.h"

namespace rt {

class Camera2D;
class RenderSystem;

// How world units map onto the pixels of what a camera draws into.
struct RenderView {
    Rect world;          // the visible world rectangle (lower-left corner, y up)
    Rect pixels;         // painter pixels (top-left corner, y down)
    float scale = 1.0f;  // pixels per world unit

    Vec2 toPixels(Vec2 w) const {
        return {pixels.x + (w.x - world.x) * scale, pixels.y + (world.yMax() - w.y) * scale};
    }
};

struct RenderContext {
    Painter& painter;
    const Camera2D& camera;
    RenderView view;
    BlendMode blend = BlendMode::Alpha;
    // Where the camera draws (nullptr: the screen) and its clip: what a renderer that draws into
    // a picture of its own on the way sets back.
    Texture* target = nullptr;
    std::optional<Rect> clip;

    void setBlend(BlendMode mode) {
        if (mode != blend) {
            painter.setBlendMode(mode);
            blend = mode;
        }
    }
};

class Renderer2D : public Component {
public:
    ~Renderer2D() override;

    const std::string& sortingLayerName() const { return layerName_; }
    // An unknown name draws on "Default" (and logs once per name).
    void setSortingLayerName(std::string_view name);
    int sortingLayerIndex() const { return layerIndex_; }
    int sortingOrder() const { return order_; }
    void setSortingOrder(int order) { order_ = order; }

    // The material shared with others (nullptr: the plain sprite material).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        ownMaterial_ = false;
    }
    void setMaterial(std::string_view path) { setMaterial(Material::load(path)); }
    // This renderer's own copy of its material, made on first use (changes affect only it).
    Material& material();

    // The world rectangle the renderer covers; false when there is nothing to draw.
    virtual bool worldBounds(Rect& out) const = 0;
    // Whether a camera drew it in the last frame.
    bool isVisible() const;

    virtual void draw(RenderContext& context) = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    void copyRendererSettings(const Renderer2D& from);
    // Material values applied by the drawing code.
    Color materialTint() const { return material_ ? material_->effectiveTint() : Color::white(); }
    BlendMode materialBlend() const { return material_ ? material_->blend : BlendMode::Alpha; }

private:
    friend class RenderSystem;
    std::string layerName_ = "Default";
    int layerIndex_ = 0;
    int order_ = 0;
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    RenderSystem* system_ = nullptr;
    std::size_t slot_ = 0;
    std::uint64_t sequence_ = 0;
    std::int64_t drawnFrame_ = -1;
};

// Sorts every renderer under its object as one unit (by the group's layer, order and depth).
class SortingGroup : public Component {
public:
    const std::string& sortingLayerName() const { return layerName_; }
    void setSortingLayerName(std::string_view name);
    int sortingLayerIndex() const { return layerIndex_; }
    int sortingOrder() const { return order_; }
    void setSortingOrder(int order) { order_ = order; }

    void onEnable() override;
    void onDisable() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    std::string layerName_ = "Default";
    int layerIndex_ = 0;
    int order_ = 0;
    RenderSystem* system_ = nullptr;
};

}  // namespace rt
