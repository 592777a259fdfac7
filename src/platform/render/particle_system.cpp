/*
 * Simulates particles on the CPU and draws them as one batch of textured triangles. A step first
 * emits from the rate and the bursts, then ages, moves and collides the particles, and last
 * reports the contacts. Stopping ends emission only, so particles already alive run out their
 * lives unless they are cleared. Positions stay in world or local space as worldSpace says, and
 * are converted when probing, measuring bounds and drawing.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/art/art.h"

namespace rt {

namespace {
// One probe serves all systems; while it is empty, collisions are skipped.
ParticleSystem2D::CollisionProbe& probe() {
    static ParticleSystem2D::CollisionProbe p;
    return p;
}
}  // namespace

void ParticleSystem2D::setCollisionProbe(CollisionProbe p) { probe() = std::move(p); }

// An xorshift generator: a state of zero would stay zero for good, which is why setRandomSeed
// swaps 0 for 1. The upper 24 bits divided by 2^24 give a value from 0 up to but not including 1.
float ParticleSystem2D::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return (rng_ >> 8) / 16777216.0f;
}

std::vector<ParticleSystem2D*> ParticleSystem2D::family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem2D*>(this)};
    auto all = gameObject().getComponentsInChildren<ParticleSystem2D>(true);
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), const_cast<ParticleSystem2D*>(this));
    return all;
}

void ParticleSystem2D::play(bool withChildren) {
    for (ParticleSystem2D* ps : family(withChildren)) {
        // A system that is already emitting keeps its clock. Otherwise the clock returns to 0, so
        // early bursts fire again, while living particles stay.
        if (ps->playing_ && ps->emitting_) continue;
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->time_ = 0;
        ps->emitCarry_ = 0;
    }
}

void ParticleSystem2D::stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem2D* ps : family(withChildren)) {
        ps->playing_ = false;
        ps->emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem2D::clear(bool withChildren) {
    for (ParticleSystem2D* ps : family(withChildren)) ps->particles_.clear();
}

bool ParticleSystem2D::isAlive(bool withChildren) const {
    for (const ParticleSystem2D* ps : family(withChildren))
        if (ps->isEmitting() || !ps->particles_.empty()) return true;
    return false;
}

Vec2 ParticleSystem2D::toWorld(Vec2 p) const { return worldSpace ? p : transform().transformPoint(p); }

void ParticleSystem2D::add(Particle p) {
    // A full list drops the newcomer rather than replacing an older particle.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    if (p.lifetime <= 0) return;
    p.remaining = p.lifetime;
    particles_.push_back(p);
}

void ParticleSystem2D::spawn(int count) {
    const Affine2 m = transform().localToWorld();
    for (int i = 0; i < count; ++i) {
        // With arcDirection 90 and arc 60, headings fall between 60 and 120 degrees.
        const float a = (arcDirection + (random01() - 0.5f) * arc) * kDeg2Rad;
        const Vec2 dir{std::cos(a), std::sin(a)};
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner half holds a quarter of the area.
        const float r = shapeRadius * std::sqrt(random01());
        Particle p;
        const Vec2 local = dir * r;
        const float speed = pick(startSpeed);
        if (worldSpace) {
            p.position = m.apply(local);
            // Normalizing keeps the object's scale out of the speed, though the start position
            // does take the scale.
            p.velocity = m.applyVector(dir).normalized() * speed;
        } else {
            p.position = local;
            p.velocity = dir * speed;
        }
        p.size = pick(startSize);
        p.rotation = pick(startRotation);
        p.angularVelocity = pick(angularVelocity);
        p.color = startColor;
        p.lifetime = pick(startLifetime);
        add(p);
    }
}

void ParticleSystem2D::emit(int count) { spawn(std::max(0, count)); }

void ParticleSystem2D::emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i) {
        const std::size_t before = particles_.size();
        spawn(1);
        // When spawn added nothing, back() would be an older particle and the overrides below
        // would hit it.
        if (particles_.size() == before) return;
        Particle& p = particles_.back();
        if (params.position) p.position = *params.position;
        if (params.velocity) p.velocity = *params.velocity;
        if (params.size) p.size = *params.size;
        if (params.color) p.color = *params.color;
        if (params.rotation) p.rotation = *params.rotation;
        if (params.lifetime) {
            if (*params.lifetime <= 0) {
                particles_.pop_back();
                continue;
            }
            // Both values change together so that the age computed in draw starts at 0.
            p.lifetime = p.remaining = *params.lifetime;
        }
    }
}

void ParticleSystem2D::update() {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    simulate(dt * simulationSpeed);
}

void ParticleSystem2D::simulate(float dt) {
    if (dt <= 0) return;
    if (isEmitting()) {
        const float t0 = time_;
        float t1 = time_ + dt;
        if (emissionEnabled) {
            // The fraction is carried between steps, so low rates still emit. At 10 per second and
            // steps of 0.016 s the carry grows by 0.16; the seventh step reaches 1.12, spawns one
            // and keeps 0.12.
            emitCarry_ += std::max(0.0f, rateOverTime * rateMultiplier) * dt;
            const int n = static_cast<int>(emitCarry_);
            emitCarry_ -= n;
            spawn(n);
            for (const Burst& b : bursts) {
                // The window includes its start but not its end, so a burst on the boundary
                // between two steps fires once. The second test covers the wrap: with duration 5
                // and a step from 4.9 to 5.1, a burst at 0.05 fires because it lies before 0.1.
                const bool due = (b.time >= t0 && b.time < t1) || (looping && t1 >= duration && b.time < t1 - duration);
                if (due) spawn(b.count);
            }
        }
        // Looping keeps the overshoot as the new time. A one-shot system only stops emitting here,
        // and playing_ stays true until its last particle is gone.
        if (t1 >= duration) {
            if (looping && duration > 0) t1 = std::fmod(t1, duration);
            else emitting_ = false;
        }
        time_ = t1;
    }

    std::vector<std::pair<GameObject*, std::vector<ParticleCollisionEvent>>> hits;
    const bool collide = collisionEnabled && probe();
    std::size_t w = 0;
    // Survivors are packed toward the front in their old order. The write index never passes the
    // read index, so no unread particle is overwritten.
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.remaining -= dt;
        if (p.remaining <= 0) continue;
        p.velocity += gravity * dt;
        // The clamp stops strong drag from reversing motion: drag 5 over 0.3 s would otherwise
        // multiply the velocity by -0.5.
        if (drag > 0) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        const Vec2 from = p.position;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        if (collide) {
            if (auto hit = probe()(*this, toWorld(from), toWorld(p.position), collisionRadius); hit && hit->other) {
                auto it = std::find_if(hits.begin(), hits.end(), [&](const auto& h) { return h.first == hit->other; });
                if (it == hits.end()) {
                    hits.push_back({hit->other, {}});
                    it = hits.end() - 1;
                }
                // The event records the velocity before the bounce changes it.
                it->second.push_back({hit->point, hit->normal, p.velocity});
                // Leaving the loop body before the write back is what removes the particle.
                if (killOnCollision) continue;
                const Vec2 n = hit->normal.normalized();
                // Mirrors the velocity about the surface: (3, -4) against normal (0, 1) becomes
                // (3, 4), and a bounce of 0.5 leaves (1.5, 2).
                p.velocity = (p.velocity - n * (2 * Vec2::dot(p.velocity, n))) * bounce;
                // The particle returns to where the step began, so it does not start the next one
                // at or beyond the surface it struck.
                p.position = from;
            }
        }
        particles_[w++] = p;
    }
    particles_.resize(w);
    if (!emitting_ && particles_.empty()) playing_ = false;
    // Handlers run after the list is packed, so one that emits or clears does not disturb the loop
    // above.
    if (onParticleCollision)
        for (auto& [other, events] : hits) onParticleCollision(*other, events);
}

// Auto-play waits for start() the first time, so code that adds the component can still turn
// playOnAwake off; later activations (pooled effects) play at once.
void ParticleSystem2D::start() {
    // Systems below this one are left alone, so their own playOnAwake decides for them.
    if (playOnAwake) play(false);
}

void ParticleSystem2D::onEnable() {
    Renderer2D::onEnable();
    if (started() && playOnAwake) play(false);
}

void ParticleSystem2D::onDisable() {
    Renderer2D::onDisable();
    playing_ = false;
    emitting_ = false;
    // Dropping the particles here means a reused object starts empty when it is enabled again.
    particles_.clear();
}

bool ParticleSystem2D::worldBounds(Rect& out) const {
    if (particles_.empty()) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    float big = 0;
    for (const Particle& p : particles_) {
        const Vec2 w = toWorld(p.position);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
        big = std::max(big, p.size);
    }
    float growth = 0;
    for (const CurveKey& k : sizeOverLifetime.keys()) growth = std::max(growth, k.value);
    // A square quad's corner lies about 0.71 of its size from the centre when rotated, so 0.75
    // covers any angle. A largest size of 0.4 with a peak curve key of 2 pads by 0.6.
    const float pad = big * std::max(1.0f, growth) * 0.75f;
    out = {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
    return true;
}

void ParticleSystem2D::draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    const Sprite look = sprite.valid() ? sprite : Art::softDot();
    const Texture* tex = look.texture->textureFor(ctx.painter);
    if (!tex) return;
    const Rect src = look.painterSource();
    const float tw = static_cast<float>(look.texture->width()), th = static_cast<float>(look.texture->height());
    // Turns source pixels into fractions of the texture: x 64 and width 32 in a 256 pixel wide
    // texture give 0.25 to 0.375.
    const float u0 = src.x / tw, v0 = src.y / th, u1 = src.xMax() / tw, v1 = src.yMax() / th;
    const Color tint = materialTint();
    // The particle's size sets the quad's height, and the width follows the sprite's proportions.
    const float aspect = look.rect.height > 0 ? look.rect.width / look.rect.height : 1.0f;
    std::vector<Painter::Vertex> v;
    v.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float age = p.lifetime > 0 ? 1.0f - p.remaining / p.lifetime : 1.0f;
        const float size = p.size * sizeOverLifetime.evaluate(age) * ctx.view.scale;
        if (size <= 0) continue;
        const Color c = p.color * colorOverLifetime.evaluate(age) * tint;
        const Vec2 centre = ctx.view.toPixels(toWorld(p.position));
        // Screen y points down, so a counter-clockwise world rotation turns the other way here.
        const Vec2 ax = Vec2{size * 0.5f * aspect, 0}.rotated(-p.rotation);
        const Vec2 ay = Vec2{0, size * 0.5f}.rotated(-p.rotation);
        const Painter::Vertex tl{centre - ax - ay, c, {u0, v0}}, tr{centre + ax - ay, c, {u1, v0}};
        const Painter::Vertex br{centre + ax + ay, c, {u1, v1}}, bl{centre - ax + ay, c, {u0, v1}};
        v.insert(v.end(), {tl, tr, br, tl, br, bl});
    }
    ctx.setBlend(materialBlend());
    ctx.painter.drawTriangles(v, tex);
}

// Copies settings but no running state: the clone has no particles, is not playing and uses the
// default seed. The collision handler is not carried over either, so it must be set on the clone.
// A new setting has to be added here to survive cloning.
std::unique_ptr<Component> ParticleSystem2D::cloneComponent() const {
    auto p = std::make_unique<ParticleSystem2D>();
    p->copyRendererSettings(*this);
    p->duration = duration;
    p->looping = looping;
    p->playOnAwake = playOnAwake;
    p->worldSpace = worldSpace;
    p->useUnscaledTime = useUnscaledTime;
    p->simulationSpeed = simulationSpeed;
    p->maxParticles = maxParticles;
    p->startLifetime = startLifetime;
    p->startSpeed = startSpeed;
    p->startSize = startSize;
    p->startRotation = startRotation;
    p->angularVelocity = angularVelocity;
    p->startColor = startColor;
    p->gravity = gravity;
    p->drag = drag;
    p->emissionEnabled = emissionEnabled;
    p->rateOverTime = rateOverTime;
    p->rateMultiplier = rateMultiplier;
    p->bursts = bursts;
    p->shapeRadius = shapeRadius;
    p->arc = arc;
    p->arcDirection = arcDirection;
    p->sizeOverLifetime = sizeOverLifetime;
    p->colorOverLifetime = colorOverLifetime;
    p->sprite = sprite;
    p->collisionEnabled = collisionEnabled;
    p->collisionRadius = collisionRadius;
    p->killOnCollision = killOnCollision;
    p->bounce = bounce;
    return p;
}

}  // namespace rt
