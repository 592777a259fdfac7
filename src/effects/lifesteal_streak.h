// The short glowing streak that flies from a struck monster to the player when a hit steals
// health (red, 1 0.18 0.12) or mana (blue, 0.25 0.5 1).
//
// Two trails draw it: a narrow core (0.286 -> 0.088 wide, order -20) on the streak's object and a
// wide glow (0.935 -> 0.242, order -21, half the core's opacity) on its child "Glow", both on the
// layer "Skill" with one shared pair of materials (the shader "Custom/LifestealTrailGlow", else
// "Sprites/Default") and one soft 8 x 32 texture whose rows run across the trail (alpha a^2 with
// a = 1 - t^2 across the width). The streak leaves at 16 units a second towards the player,
// speeds up by 190 a second to at most 78 and steers by 8 x the frame time; it arrives within 0.45
// units, or when it moves away from the player within 1.3, or after 1.2 s wherever it is; then
// both trails shrink and fade over 0.28 s where it stands and it goes back to its pool
// "LifestealStreakPool". A target destroyed in flight is replaced by its position at launch. A
// steal closer than 0.05 to the target launches nothing. Movement uses the game's frame time: a
// paused game holds the streaks in place.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/static_resets.h"

namespace rt {
class GameObject;
class Material;
class RuntimeTexture;
class TrailRenderer;
class Transform;
}  // namespace rt

namespace game {

class LifestealStreak : public rt::Component {
public:
    static constexpr float MAXLIFE = 1.2f;
    static constexpr float ARRIVE = 0.45f;
    static constexpr float START_SPEED = 16.0f;
    static constexpr float ACCEL = 190.0f;
    static constexpr float MAXSPEED = 78.0f;
    static constexpr float TURN = 8.0f;
    static constexpr float CLOSE = 1.3f;
    static constexpr float CORE_W0 = 0.286f, CORE_W1 = 0.088f;
    static constexpr float GLOW_W0 = 0.935f, GLOW_W1 = 0.242f;
    static constexpr float GLOW_ALPHA = 0.5f;
    static constexpr float TRAIL_TIME = 0.22f;
    static constexpr float FADE_TIME = 0.28f;
    static constexpr float kMinDistance = 0.05f;
    static constexpr const char* kShader = "Custom/LifestealTrailGlow";
    static constexpr const char* kContainerName = "LifestealStreakPool";

    static constexpr rt::Color kHealthColor{1.0f, 0.18f, 0.12f, 1.0f};
    static constexpr rt::Color kManaColor{0.25f, 0.5f, 1.0f, 1.0f};

    enum class Phase { Idle, Homing, Fading };

    // A streak from `from` to the transform (its position at the call is the fallback); nothing
    // without a target.
    static LifestealStreak* Fire(rt::Vec2 from, const rt::Transform* toTf, rt::Color col);
    // A streak from `from` to a fixed point.
    static LifestealStreak* Fire(rt::Vec2 from, rt::Vec2 to, rt::Color col);
    // The monster's damage entry's form.
    static void Fire(float from_x, float from_y, float /*from_z*/, const rt::Transform* toTf, float col_r, float col_g,
                     float col_b, float col_a) {
        Fire(rt::Vec2{from_x, from_y}, toTf, rt::Color{col_r, col_g, col_b, col_a});
    }

    // The soft texture's alpha of row i (0..31).
    static float SoftTextureAlpha(int row);
    static std::shared_ptr<rt::RuntimeTexture> SoftTexture();

    static const std::vector<rt::Ref<LifestealStreak>>& Pool() { return pool; }
    // Fire calls and the last one's start and colour (launched or not).
    static inline int fireCount = 0;
    static inline rt::Vec2 lastFrom{};
    static inline rt::Color lastColor{};

    Phase phase() const { return phase_; }
    float Elapsed() const { return elapsed_; }
    rt::TrailRenderer* core = nullptr;
    rt::TrailRenderer* glow = nullptr;
    rt::Color col{};
    rt::Vec2 vel{};

private:
    static LifestealStreak* Spawn(const rt::Transform* toTf, rt::Vec2 from, rt::Vec2 toFallback, rt::Color col);
    void Build();
    void Play(const rt::Transform* toTf, rt::Vec2 from, rt::Vec2 toFallback, rt::Color colour);
    rt::Vec2 Target() const;
    void Colour(rt::TrailRenderer* trail, float headAlpha);
    rt::Routine HomingRoutine();

    rt::Ref<rt::GameObject> toObj;
    rt::Vec2 toFallback{};
    Phase phase_ = Phase::Idle;
    float elapsed_ = 0.0f;

    static inline std::vector<rt::Ref<LifestealStreak>> pool;
    static inline rt::Ref<rt::GameObject> container;
    static inline std::shared_ptr<rt::Material> coreMat;
    static inline std::shared_ptr<rt::Material> glowMat;
    static inline const bool staticResets_ = rt::StaticResets::keep(
        "LifestealStreak", rt::StaticSpan::Scene, fireCount, lastFrom, lastColor, pool, container, coreMat, glowMat);
};

}  // namespace game
