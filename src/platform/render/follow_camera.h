// Follows a target with a camera on the same object: critically damped smoothing per axis, four
// limits that keep the view's edges inside a rectangle, an instant jump, zoom (the camera's
// orthographic size, eased over a duration or at once) and shakes. Everything runs on game time,
// so a paused game freezes the camera too.
//
// Shakes: presets by index (0 small, 1 medium, 2 strong) or by name ("BigShake"), or a
// parametric one (duration, strength, vibrato = number of direction changes, randomness 0..1 of
// how far each change strays from straight back). Shakes move the view (Camera2D::viewOffset of
// this camera and of its child cameras), not the object, and several add up.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/math.h"

namespace rt {

class Camera2D;
class GameObject;

struct ShakePreset {
    std::string name;
    float duration = 0.3f;
    Vec2 strength{0.2f, 0.2f};  // world units
    int vibrato = 10;
    float randomness = 0.5f;
};

class FollowCamera : public Component {
public:
    FollowCamera();

    void setTarget(GameObject* target);
    GameObject* target() const { return target_.get(); }
    Vec2 targetOffset{};
    bool followHorizontal = true;
    bool followVertical = true;
    // Smoothing times in seconds (0: stay locked on the target).
    float horizontalFollowSmoothness = 0.15f;
    float verticalFollowSmoothness = 0.15f;

    // Limits of the view (left, bottom, right, top in world units); when the view is larger than
    // the limits it is centred between them.
    bool useLimits = false;
    float minX = -std::numeric_limits<float>::infinity();
    float minY = -std::numeric_limits<float>::infinity();
    float maxX = std::numeric_limits<float>::infinity();
    float maxY = std::numeric_limits<float>::infinity();
    void setLimits(float left, float bottom, float right, float top);
    // Where the camera would stand for a wished centre, the limits applied.
    Vec2 clampToLimits(Vec2 centre) const;

    // Jumps there at once (limits applied, smoothing reset).
    void moveInstantly(Vec2 position);

    // Zoom: the camera's orthographic size (half the view height). A duration of 0 sets it at
    // once and ends a running eased zoom; child cameras ("WorldUICam") take the same size.
    float size() const;
    void setSize(float orthographicSize, float duration = 0.0f);

    std::vector<ShakePreset>& shakePresets() { return presets_; }
    // False (and nothing happens) for an unknown preset.
    bool shake(int presetIndex);
    bool shake(std::string_view presetName);
    void shake(const ShakePreset& preset);
    void shake(float duration, float strength, int vibrato, float randomness);
    void stopShaking();
    bool isShaking() const { return !shakes_.empty(); }
    Vec2 shakeOffset() const;

    Camera2D* camera();

    void lateUpdate() override;
    // Advances follow, zoom and shakes by dt seconds (lateUpdate uses the frame's game time).
    void step(float dt);

private:
    struct ActiveShake {
        ShakePreset preset;
        float elapsed = 0;
        std::vector<Vec2> points;
    };
    float random01();
    void applySize(float orthographicSize);

    Ref<GameObject> target_;
    Vec2 velocity_{};
    std::vector<ShakePreset> presets_;
    std::vector<ActiveShake> shakes_;
    float zoomFrom_ = 0, zoomTo_ = 0, zoomDuration_ = 0, zoomElapsed_ = 0;
    std::uint32_t rng_ = 0x6C8E9CF5u;
};

}  // namespace rt
