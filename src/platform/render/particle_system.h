// Particle effects driven from code: a system emits particles over time (rate, bursts) from a
// circle or arc around its object, or one at a time through emit(); each particle moves, ages and
// is drawn as one quad of the system's sprite (a soft glow by default), its size and colour
// following curves over its life. All particles of a system go to the painter in one call.
//
//   auto* ps = obj->addComponent<rt::ParticleSystem2D>();
//   ps->rateOverTime = 0;  ps->playOnAwake = false;
//   ps->emit({.position = p, .velocity = v, .size = 0.3f, .lifetime = 0.5f, .color = c});
//
// Collisions: with collisionEnabled, each moving particle is tested through the collision probe
// the physics layer installs (setCollisionProbe); a particle that strikes something dies (or
// bounces), and after the step onParticleCollision is called once per struck object with its
// contacts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/curve.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace rt {

class GameObject;

struct FloatRange {
    float min = 0;
    float max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct Particle {
    Vec2 position;  // world space, or the system's local space without worldSpace
    Vec2 velocity;
    float size = 0.25f;  // diameter at the start, world units
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    Color color = Color::white();  // colour at the start
    float lifetime = 1;
    float remaining = 1;
};

struct ParticleCollisionEvent {
    Vec2 intersection;
    Vec2 normal;
    Vec2 velocity;
};

struct ParticleHit {
    GameObject* other = nullptr;
    Vec2 point;
    Vec2 normal;
};

class ParticleSystem2D : public Renderer2D {
public:
    // Main settings.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;  // plays when first started and whenever enabled again
    bool worldSpace = true;
    bool useUnscaledTime = false;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{2.0f};
    FloatRange startSize{0.25f};
    FloatRange startRotation{0.0f};  // degrees
    FloatRange angularVelocity{0.0f};  // degrees per second
    Color startColor = Color::white();
    Vec2 gravity{};      // acceleration, world units per second squared
    float drag = 0.0f;   // fraction of speed lost per second

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    float rateMultiplier = 1.0f;
    struct Burst {
        float time = 0;
        int count = 1;
    };
    std::vector<Burst> bursts;

    // Shape: particles start within radius of the object, heading outward in a direction inside
    // the arc (degrees, centred on arcDirection; 360 = all around).
    float shapeRadius = 0.0f;
    float arc = 360.0f;
    float arcDirection = 90.0f;

    // Over each particle's life (0 = birth, 1 = death).
    Curve sizeOverLifetime{1.0f};
    Gradient colorOverLifetime;

    Sprite sprite;  // invalid: the soft glow of rt::Art

    // Collisions.
    bool collisionEnabled = false;
    float collisionRadius = 0.05f;
    bool killOnCollision = true;
    float bounce = 0.5f;  // speed kept when not killed
    using CollisionProbe = std::function<std::optional<ParticleHit>(const ParticleSystem2D&, Vec2 from, Vec2 to, float radius)>;
    static void setCollisionProbe(CollisionProbe probe);
    std::function<void(GameObject& other, const std::vector<ParticleCollisionEvent>& events)> onParticleCollision;

    // Control.
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    void play(bool withChildren = true);
    void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Emitting, or particles still alive (in this system or, withChildren, any below it).
    bool isAlive(bool withChildren = true) const;

    void emit(int count);
    struct EmitParams {
        std::optional<Vec2> position{};  // world (or local) position; default: from the shape
        std::optional<Vec2> velocity{};
        std::optional<float> size{};
        std::optional<float> lifetime{};
        std::optional<Color> color{};
        std::optional<float> rotation{};
    };
    void emit(const EmitParams& params, int count = 1);

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float playbackTime() const { return time_; }
    void setRandomSeed(std::uint32_t seed) { rng_ = seed ? seed : 1u; }

    // Advances the system by dt seconds (update() does this every frame).
    void simulate(float dt);

    void update() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    bool worldBounds(Rect& out) const override;
    void draw(RenderContext& context) override;
    std::unique_ptr<Component> cloneComponent() const override;

private:
    std::vector<ParticleSystem2D*> family(bool withChildren) const;
    float random01();
    float pick(const FloatRange& r) { return r.min + (r.max - r.min) * random01(); }
    void spawn(int count);
    void add(Particle p);
    Vec2 toWorld(Vec2 p) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    std::uint32_t rng_ = 0x2545F491u;
};

}  // namespace rt
