/*
 * Moves a camera after its target once a frame, with lateUpdate() handing the frame's time to
 * step(). step() works in a fixed order: follow, zoom, limits, then shakes. The zoom comes before
 * the limits because clampToLimits() reads the camera's current size. Shakes go only into the view
 * offsets, so the next frame's follow starts from an unshaken position. setTarget() and shake()
 * just leave state for step() to use, while moveInstantly(), stopShaking() and a zoom without
 * duration act at once.
 */
#include "platform/render/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/smooth_damp.h"

namespace rt {

FollowCamera::FollowCamera() {
    presets_ = {
        {"SmallShake", 0.2f, {0.12f, 0.12f}, 10, 0.5f},
        {"MediumShake", 0.3f, {0.22f, 0.22f}, 12, 0.5f},
        {"StrongShake", 0.4f, {0.35f, 0.35f}, 14, 0.5f},
        {"BigShake", 0.6f, {0.6f, 0.6f}, 18, 0.5f},
    };
}

void FollowCamera::setTarget(GameObject* target) {
    target_ = Ref<GameObject>(target);
    // Speed built up towards the old target would otherwise carry over into the first steps
    // towards the new one.
    velocity_ = {};
}

// Adds a Camera2D when the object has none; size() and clampToLimits() only look for one and count
// a missing camera as size 0.
Camera2D* FollowCamera::camera() { return gameObject().getOrAddComponent<Camera2D>(); }

void FollowCamera::setLimits(float left, float bottom, float right, float top) {
    minX = left;
    minY = bottom;
    maxX = right;
    maxY = top;
    useLimits = true;
}

Vec2 FollowCamera::clampToLimits(Vec2 c) const {
    if (!useLimits) return c;
    Camera2D* cam = gameObject().getComponent<Camera2D>();
    const float hh = cam ? cam->orthographicSize() : 0.0f;
    const float hw = cam ? hh * cam->aspect() : 0.0f;
    // Limits 0 to 20 with a half extent of 5 let the centre run from 5 to 15. Limits 0 to 8 give a
    // = 5 and b = 3, so the centre becomes 4; this case must return first, as std::clamp needs its
    // low bound not above its high one. An infinite limit stays infinite after the half extent is
    // added and so leaves its side open.
    auto axis = [](float v, float lo, float hi, float half) {
        const float a = lo + half, b = hi - half;
        if (a > b) return (std::isfinite(lo) && std::isfinite(hi)) ? (lo + hi) * 0.5f : v;
        return std::clamp(v, a, b);
    };
    return {axis(c.x, minX, maxX, hw), axis(c.y, minY, maxY, hh)};
}

// The target stays set, so the next step() with time passing follows it again from here.
void FollowCamera::moveInstantly(Vec2 position) {
    velocity_ = {};
    transform().setPosition(clampToLimits(position));
}

float FollowCamera::size() const {
    Camera2D* cam = gameObject().getComponent<Camera2D>();
    return cam ? cam->orthographicSize() : 0.0f;
}

void FollowCamera::applySize(float orthographicSize) {
    // Child cameras ("WorldUICam") zoom along, as they shake along.
    for (Camera2D* cam : gameObject().getComponentsInChildren<Camera2D>(true)) cam->setOrthographicSize(orthographicSize);
}

void FollowCamera::setSize(float orthographicSize, float duration) {
    // Fetched before the branch so that a camera exists by the time applySize() looks for cameras
    // to change.
    Camera2D* cam = camera();
    if (duration <= 0) {
        zoomDuration_ = 0;
        applySize(orthographicSize);
        return;
    }
    // Starting from the current size lets a new zoom take over from a running one without a jump.
    zoomFrom_ = cam->orthographicSize();
    zoomTo_ = orthographicSize;
    zoomDuration_ = duration;
    zoomElapsed_ = 0;
}

// A 32-bit xorshift: a nonzero state never becomes 0. Dropping 8 bits leaves 24, which a float
// holds exactly, so the result is at least 0 and below 1. The seed is fixed, so each camera draws
// the same sequence.
float FollowCamera::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return (rng_ >> 8) / 16777216.0f;
}

bool FollowCamera::shake(int presetIndex) {
    if (presetIndex < 0 || presetIndex >= static_cast<int>(presets_.size())) return false;
    shake(presets_[static_cast<std::size_t>(presetIndex)]);
    return true;
}

bool FollowCamera::shake(std::string_view presetName) {
    for (const ShakePreset& p : presets_)
        if (p.name == presetName) {
            shake(p);
            return true;
        }
    return false;
}

void FollowCamera::shake(float duration, float strength, int vibrato, float randomness) {
    shake(ShakePreset{"", duration, {strength, strength}, vibrato, randomness});
}

// Lays out the whole path of the shake in advance; shakeOffset() then only interpolates along it.
void FollowCamera::shake(const ShakePreset& preset) {
    // shakeOffset() divides by the duration, so it must be above 0.
    if (preset.duration <= 0) return;
    ActiveShake s;
    s.preset = preset;
    const int n = std::max(2, preset.vibrato);
    float angle = random01() * 360.0f;
    const float wander = std::clamp(preset.randomness, 0.0f, 1.0f) * 180.0f;
    for (int i = 0; i < n; ++i) {
        // With n = 10 the strength falls 1, 0.9, 0.8 and so on to 0.1, and the closing zero point
        // brings the view back to rest.
        const float fade = 1.0f - static_cast<float>(i) / n;
        const float a = angle * kDeg2Rad;
        s.points.push_back({std::cos(a) * preset.strength.x * fade, std::sin(a) * preset.strength.y * fade});
        // Randomness 0.5 gives a wander of 90, so each turn lies between 90 and 270 degrees; 0
        // swings straight back and forth.
        angle += 180.0f + (random01() * 2 - 1) * wander;
    }
    s.points.push_back({0, 0});
    shakes_.push_back(std::move(s));
}

void FollowCamera::stopShaking() {
    shakes_.clear();
    for (Camera2D* cam : gameObject().getComponentsInChildren<Camera2D>(true)) cam->viewOffset = {};
}

Vec2 FollowCamera::shakeOffset() const {
    Vec2 sum{};
    for (const ActiveShake& s : shakes_) {
        const std::size_t n = s.points.size() - 1;
        // Ten swings make 11 points and n = 10. At 0.05 s of a 0.2 s shake f is 2.5, halfway
        // between points 2 and 3. At the very end f equals n, and the cap on i keeps i + 1 inside
        // the list.
        const float f = std::clamp(s.elapsed / s.preset.duration, 0.0f, 1.0f) * n;
        const std::size_t i = std::min(static_cast<std::size_t>(f), n - 1);
        sum += Vec2::lerp(s.points[i], s.points[i + 1], f - i);
    }
    return sum;
}

void FollowCamera::lateUpdate() { step(Time::deltaTime()); }

void FollowCamera::step(float dt) {
    Vec2 pos = transform().position();
    // Without a target, or with no time passing, the position is kept, but the limits and view
    // offsets below are still applied.
    if (GameObject* t = target_.get(); t && dt > 0) {
        const Vec2 goal = t->transform().position() + targetOffset;
        if (followHorizontal)
            pos.x = horizontalFollowSmoothness <= 0 ? goal.x
                                                    : smoothDamp(pos.x, goal.x, velocity_.x, horizontalFollowSmoothness, dt);
        if (followVertical)
            pos.y = verticalFollowSmoothness <= 0 ? goal.y
                                                  : smoothDamp(pos.y, goal.y, velocity_.y, verticalFollowSmoothness, dt);
    }
    if (zoomDuration_ > 0 && dt > 0) {
        zoomElapsed_ += dt;
        const float t = std::min(1.0f, zoomElapsed_ / zoomDuration_);
        // Smoothstep easing: a quarter of the way in time gives 0.156 of the change, so a zoom
        // from 5 to 9 stands at about 5.6. At t = 1 the factor is exactly 1.
        applySize(lerpf(zoomFrom_, zoomTo_, t * t * (3 - 2 * t)));
        if (t >= 1.0f) zoomDuration_ = 0;
    }
    const Vec2 limited = clampToLimits(pos);
    // An axis stopped by a limit loses its speed, so the smoothing does not go on pushing against
    // the edge.
    if (limited.x != pos.x) velocity_.x = 0;
    if (limited.y != pos.y) velocity_.y = 0;
    transform().setPosition(limited);

    if (dt > 0)
        for (ActiveShake& s : shakes_) s.elapsed += dt;
    // Finished shakes go before the offsets are summed, so the frame that ends the last one writes
    // a zero offset and leaves no view displaced.
    shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(),
                                 [](const ActiveShake& s) { return s.elapsed >= s.preset.duration; }),
                  shakes_.end());
    // The shake moves this camera's view and those of its child cameras ("WorldUICam").
    const Vec2 offset = shakeOffset();
    for (Camera2D* cam : gameObject().getComponentsInChildren<Camera2D>(true)) cam->viewOffset = offset;
}

}  // namespace rt
