/*
 * Launches pooled trail streaks and steers them home. Both Fire forms record the call in the
 * static fields and pass on to Spawn, which creates the shared container and materials on first
 * need, then reuses an inactive streak or builds a new one. Play resets that streak and starts
 * HomingRoutine, which moves it, fades it and switches its object off. Being inactive is what
 * marks a pooled streak as free.
 */
#include "effects/lifesteal_streak.h"

#include <algorithm>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/runtime_texture.h"

namespace game {

namespace {

constexpr int kTexWidth = 8;
constexpr int kTexHeight = 32;

void ConfigureTrail(rt::TrailRenderer& trail, const std::shared_ptr<rt::Material>& mat, float w0, float w1,
                    int order) {
    trail.time = LifestealStreak::TRAIL_TIME;
    trail.minVertexDistance = 0.03f;
    trail.emitting = false;
    trail.setMaterial(mat);
    if (mat) trail.texture = mat->mainTexture;
    trail.setSortingLayerName("Skill");
    trail.setSortingOrder(order);
    trail.setWidth(w0, w1);
}

}  // namespace

// Sampling at the row's centre keeps the profile symmetric: row 0 has t = -0.96875 and alpha about
// 0.004, row 15 has t = -0.03125 and about 0.998, and rows 31 and 16 mirror them.
float LifestealStreak::SoftTextureAlpha(int row) {
    const float t = ((static_cast<float>(row) + 0.5f) / static_cast<float>(kTexHeight)) * 2.0f - 1.0f;
    const float a = std::clamp(1.0f - t * t, 0.0f, 1.0f);
    return a * a;
}

std::shared_ptr<rt::RuntimeTexture> LifestealStreak::SoftTexture() {
    auto tex = rt::RuntimeTexture::create(kTexWidth, kTexHeight, "LifestealSoft");
    for (int y = 0; y < kTexHeight; ++y)
        for (int x = 0; x < kTexWidth; ++x) tex->setPixel(x, y, rt::Color{1.0f, 1.0f, 1.0f, SoftTextureAlpha(y)});
    return tex;
}

LifestealStreak* LifestealStreak::Fire(rt::Vec2 from, const rt::Transform* toTf, rt::Color c) {
    ++fireCount;
    lastFrom = from;
    lastColor = c;
    // The call is already recorded here, so a missing target still raises fireCount.
    if (!toTf) return nullptr;
    return Spawn(toTf, from, toTf->position(), c);
}

LifestealStreak* LifestealStreak::Fire(rt::Vec2 from, rt::Vec2 to, rt::Color c) {
    ++fireCount;
    lastFrom = from;
    lastColor = c;
    return Spawn(nullptr, from, to, c);
}

LifestealStreak* LifestealStreak::Spawn(const rt::Transform* toTf, rt::Vec2 from, rt::Vec2 fallback, rt::Color c) {
    if (rt::Vec2::distance(from, fallback) < kMinDistance) return nullptr;
    rt::Scene* scene = toTf ? &toTf->gameObject().scene() : rt::Scene::current();
    if (!scene) return nullptr;
    if (!container) container = scene->createObject(kContainerName);
    // Must run before Build, which hands both materials to the new trails.
    if (!coreMat) {
        const char* shader = rt::Material::shaderExists(kShader) ? kShader : "Sprites/Default";
        const std::shared_ptr<rt::RuntimeTexture> tex = SoftTexture();
        coreMat = rt::Material::fromShader(shader);
        glowMat = rt::Material::fromShader(shader);
        if (coreMat) coreMat->mainTexture = tex;
        if (glowMat) glowMat->mainTexture = tex;
    }
    for (const rt::Ref<LifestealStreak>& entry : pool)
        if (LifestealStreak* s = entry.get(); s && !s->gameObject().activeSelf()) {
            s->Play(toTf, from, fallback, c);
            return s;
        }
    rt::GameObject* obj = scene->createObject("LifestealStreak", container.get());
    auto* streak = obj->addComponent<LifestealStreak>();
    streak->Build();
    pool.emplace_back(streak);
    streak->Play(toTf, from, fallback, c);
    return streak;
}

void LifestealStreak::Build() {
    core = gameObject().addComponent<rt::TrailRenderer>();
    ConfigureTrail(*core, coreMat, CORE_W0, CORE_W1, -20);
    rt::GameObject* g = scene().createObject("Glow", &gameObject());
    g->transform().setLocalPosition({});
    glow = g->addComponent<rt::TrailRenderer>();
    ConfigureTrail(*glow, glowMat, GLOW_W0, GLOW_W1, -21);
}

rt::Vec2 LifestealStreak::Target() const {
    if (rt::GameObject* t = toObj.get()) return t->transform().position();
    return toFallback;
}

void LifestealStreak::Colour(rt::TrailRenderer* trail, float headAlpha) {
    if (!trail) return;
    const rt::Color head{col.r, col.g, col.b, headAlpha};
    // The tail is transparent and loses more green and blue than red: health red (1, 0.18, 0.12)
    // ends at (0.7, 0.09, 0.06).
    const rt::Color tail{0.7f * col.r, 0.5f * col.g, 0.5f * col.b, 0.0f};
    trail->setColors(head, tail);
}

// The target fields are set first because Target() reads them for the launch direction. The object
// is moved before the trails are cleared, so no points of the last flight or of the jump remain.
void LifestealStreak::Play(const rt::Transform* toTf, rt::Vec2 from, rt::Vec2 fallback, rt::Color colour) {
    toObj = toTf ? &toTf->gameObject() : nullptr;
    toFallback = fallback;
    col = colour;
    gameObject().setActive(true);
    transform().setPosition(from);
    const rt::Vec2 d = Target() - from;
    vel = d.length() > 1e-5f ? d.normalized() * START_SPEED : rt::Vec2{};
    for (rt::TrailRenderer* t : {core, glow}) {
        if (!t) continue;
        t->clear();
        t->widthMultiplier = 1.0f;
        t->emitting = true;
    }
    Colour(core, 1.0f);
    Colour(glow, GLOW_ALPHA);
    stopAllRoutines();
    startRoutine("HomingRoutine", HomingRoutine());
}

rt::Routine LifestealStreak::HomingRoutine() {
    phase_ = Phase::Homing;
    // The largest float keeps the first pass from counting as moving away.
    float previous = std::numeric_limits<float>::max();
    float speed = START_SPEED;
    elapsed_ = 0.0f;
    while (elapsed_ < MAXLIFE) {
        const float dt = rt::Time::deltaTime();
        const rt::Vec2 delta = Target() - transform().position();
        const float d = delta.length();
        // Moving away counts only near the target: d going from 1.0 to 1.1 ends the flight, 1.8 to
        // 2.0 lets the streak turn back. It also leaves d at 0.45 or more for the division below.
        if (d < ARRIVE || (d < CLOSE && d > previous)) break;
        previous = d;
        speed = std::min(speed + ACCEL * dt, MAXSPEED);
        const rt::Vec2 wanted = delta / d * speed;
        // At 60 frames a second k is about 0.13, so the path curves; a frame of 0.125 s or longer
        // gives 1 and vel becomes the wanted velocity at once.
        const float k = std::clamp(TURN * dt, 0.0f, 1.0f);
        vel = vel + (wanted - vel) * k;
        const float v = vel.length();
        // The step is capped at the distance left: at 78 units a second a 0.02 s frame would cover
        // 1.56, but with d = 1.0 the streak moves 1.0.
        if (v > 1e-5f) transform().setPosition(transform().position() + vel / v * std::min(v * dt, d));
        elapsed_ += dt;
        co_await rt::NextFrame{};
    }
    phase_ = Phase::Fading;
    for (float f = 0.0f; f < FADE_TIME; f += rt::Time::deltaTime()) {
        const float s = 1.0f - f / FADE_TIME;
        for (rt::TrailRenderer* t : {core, glow})
            if (t) t->widthMultiplier = s;
        Colour(core, s);
        Colour(glow, s * GLOW_ALPHA);
        co_await rt::NextFrame{};
    }
    for (rt::TrailRenderer* t : {core, glow})
        if (t) {
            t->widthMultiplier = 1.0f;
            t->emitting = false;
        }
    phase_ = Phase::Idle;
    // Comes last, since Spawn may hand the streak out again from here on.
    gameObject().setActive(false);
}

}  // namespace game
