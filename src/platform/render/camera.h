// A 2D orthographic camera. It looks at its object's position (plus viewOffset, which the
// follow camera uses for shakes); orthographicSize is half the view height in world units.
//
// Coordinate conventions of the conversions:
//   world     world units, y up
//   viewport  0..1 across the camera's view, (0, 0) at the bottom-left
//   screen    pixels of what the camera draws to (the screen, or its target texture), origin at
//             the bottom-left, y up; painter pixels have y down: painterY = height - screenY
//
// The main camera is the enabled one on an object tagged "MainCamera" (the lowest depth first);
// without one, the first enabled camera that draws to the screen.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/runtime_texture.h"

namespace rt {

class RenderSystem;
class Scene;

class Camera2D : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size > 0.001f ? size : 0.001f; }

    Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // layers (GameObject::layer) it draws
    float depth = 0.0f;                        // lower depths draw first
    Rect viewport{0, 0, 1, 1};                 // part of the target it draws to (0..1, y up)
    std::shared_ptr<RenderTexture> targetTexture;  // nullptr: the screen
    bool useLights = true;                     // apply the 2D lights to what it draws
    bool allowDynamicResolution = false;       // follow Display's dynamic-resolution factor
    Vec2 viewOffset{};                         // added to the object's position (shakes)

    // Where it looks from (position plus offset).
    Vec2 viewPosition() const;
    // Pixels of what it draws to (the screen or the target texture).
    Vec2i targetSize() const;
    // The camera's part of the target in screen pixels (lower-left corner, y up).
    Rect pixelRect() const;
    float aspect() const;
    // The world rectangle it sees.
    Rect viewBounds() const;

    Vec2 worldToViewportPoint(Vec2 world) const;
    // A world point with its depth: x and y as above, z its distance in front of the eye, which
    // stands eyeDistance behind the camera's own depth (0 or less: behind the camera).
    struct ViewportPoint {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };
    ViewportPoint worldToViewportPoint(Vec2 world, float worldZ) const;
    float eyeDistance = 10.0f;
    Vec2 viewportToWorldPoint(Vec2 viewport) const;
    Vec2 worldToScreenPoint(Vec2 world) const;
    Vec2 screenToWorldPoint(Vec2 screen) const;
    Vec2 screenToViewportPoint(Vec2 screen) const;
    Vec2 viewportToScreenPoint(Vec2 viewport) const;

    static Camera2D* main(Scene& scene);
    static Camera2D* main();  // in Scene::current()

    void onEnable() override;
    void onDisable() override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    friend class RenderSystem;
    float orthographicSize_ = 5.0f;
    RenderSystem* system_ = nullptr;
    std::uint64_t sequence_ = 0;
};

}  // namespace rt
