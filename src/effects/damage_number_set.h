// One pooled damage number: the component on each of DamageExpression's 80 number sets.
//
// DamageExpression fills the set with digit sprites (children of the set), places and scales it;
// the set colours its digits by the hit's style, plays one motion and, when the motion ends
// (EndExpression), gives its digits back to "Numbers" and deactivates itself, which frees it for
// the next number. A set is free exactly while it is inactive.
//
// Every motion advances once per physics step (fixedUpdate), the first time at the first step
// after it was started, so numbers stand still while the game is paused; each motion is a small
// state kept in the set, never a coroutine frame, so a number allocates nothing. The single
// numbers' motions and the release of a running total add 0.0001 to the set's depth on each step
// in which they move it. A fade sets the alpha of every digit and keeps its colour.
//
// Motions (durations counted in physics steps from the first one; the number ends in the first
// step at which its time reaches the sum):
//   StyleOne         mode 0, the legacy rise and drift: 0.72 s;
//   StyleImpact      mode 1: x1.4 held 0.04 s, shrinking rise 0.2 s, fading rise 0.4 s;
//   StyleB           mode 2 without a running total: shrink 0.12 s, fading rise 0.55 s;
//   StyleC           mode 3 without a stack: shrink 0.08 s, fading rise 0.55 s;
//   StyleD           mode 4: x0.8, rise 0.14 s, fading rise 0.22 s;
//   StyleBAccumulate the running total of a followed target: follows it while hits come less than
//                    0.6 s apart (each hit pops it from x1.18 for 0.1 s), then rises 0.5 s;
//   StyleCStack      a stacked number of a followed target: pop 0.07 s, fading rise 0.9 s beside
//                    the target.
// A followed target is held as an rt::Ref: once it is destroyed or inactive, a running total is
// released at the next step and a stacked number stops counting in its target's stack and
// finishes where the target was.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/static_resets.h"
#include "platform/data/big_int.h"

namespace rt {
class GameObject;
class SpriteRenderer;
}  // namespace rt

namespace game {

class DamageExpression;

class DamageNumberSet : public rt::Component {
public:
    // The look of a number: colour, size factor and depth offset.
    enum class ExpressStyle : int { normal = 0, critical = 1, critical2 = 2, beAttacked = 3 };
    // Where a number comes from: an ordinary hit, a weapon skill, a trait (the bleed judgment),
    // a damage tick (bleeding).
    enum class DamageSource : int { Normal = 0, Skill = 1, Trait = 2, Tick = 3 };
    // The motion a set is playing (None while free).
    enum class Motion : std::uint8_t { None, StyleOne, StyleImpact, StyleB, StyleBAccumulate, StyleC, StyleCStack, StyleD };

    // The presentation mode (0 legacy, 1 impact, 2 running total, 3 stacked rows, 4 simple);
    // DamageExpression copies the player's setting into it when it starts.
    static inline int damageStyleMode = 3;
    // The player's reference hit by which damage numbers are sized (0 disables that sizing).
    static inline double playerNormalHit = 0.0;

    static constexpr float ACCUM_HOLD = 0.6f;
    static constexpr float ACCUM_POP_DUR = 0.1f;
    static constexpr float ACCUM_POP_PEAK = 1.18f;
    static constexpr float ACCUM_RISE_SPD = 4.0f;
    static constexpr float ACCUM_RISE_DECEL = 10.0f;
    static constexpr float ACCUM_RELEASE_DUR = 0.5f;
    static constexpr float ACCUM_FADE_AT = 0.35f;

    // The digits' colour of a style (all digits of a set alike).
    static rt::Color StyleColor(ExpressStyle style);

    // Called once by the owner right after making the set: where returned digits go and who
    // makes the set's digits. Resets the set (it stays as it is, the owner deactivates it).
    void Init(rt::GameObject* numbers, DamageExpression* owner);

    // Starts a single number in the motion of damageStyleMode: colours the digits, sets timeUp
    // 0.72 and decreaseSpeed 0.32.
    void SetAnimation(ExpressStyle style);
    // Gathers the digits' renderers again and paints them in the style's colour.
    void ApplyStyleColor(ExpressStyle style);

    // A running total not yet released, keyed to `target`, on an active set.
    bool IsAccumulatingFor(std::uint64_t target) const;
    void BeginAccumulation(std::uint64_t target, rt::GameObject* follow, rt::Vec2 position, const rt::BigInt& amount,
                           ExpressStyle style);
    void AddToAccumulation(const rt::BigInt& amount, ExpressStyle style);
    void BeginStackMember(std::uint64_t target, rt::GameObject* follow, rt::Vec2 position);

    // Start the motions (the set's current scale is the motion's s0).
    void StyleOne();
    void StyleImpact();
    void StyleB();
    void StyleC();
    void StyleD();
    void StyleBAccumulate();
    void StyleCStack();

    // Ends the number: reset, scale 1, digits back to "Numbers", the set inactive.
    void EndExpression();
    // Puts a digit back under `host` (its pool): inactive, at the host's origin unturned at scale
    // 1, opaque.
    static void ReturnDigit(rt::GameObject& digit, rt::GameObject* host);

    void fixedUpdate() override;
    // A set switched off by anyone else in the middle of a number (its component switched off,
    // its host or the set hidden) ends the number as EndExpression does: it leaves its owner's
    // running totals and stack counts, gives its digits back and switches its object off, so the
    // owner can hand it out again. A set being destroyed keeps its digits (they go with it).
    void onDisable() override;

    Motion motion() const { return motion_; }

    // --- State (read by tests and the owner) ---
    float timer = 0.0f;
    float timeUp = 0.0f;
    float upSpeed = 7.0f;
    float decreaseSpeed = 0.0f;
    float xMoveSpeed = 0.4f;
    int direc = 1;
    rt::Vec2 tempScale{1.0f, 1.0f};

    bool isAccumulator = false;
    bool accumReleased = false;
    std::uint64_t accumKey = 0;  // 0: none
    rt::Ref<rt::GameObject> accumFollow;
    rt::Vec2 accumOffset{};
    rt::BigInt accumTotal;
    float accumWindowTimer = 0.0f;
    float accumPopTimer = 0.0f;
    rt::Vec2 accumBaseScale{1.0f, 1.0f};
    bool accumPendingRebuild = false;
    ExpressStyle accumLastStyle = ExpressStyle::normal;
    bool accumCountedInStack = false;

    // The digit sprites of the set, gathered when it is coloured (refilled in place).
    std::vector<rt::SpriteRenderer*> sRenders;

private:
    void ResetOption();
    void ReturnChildDigitToPool();
    void GatherRenderers();
    void SetAlpha(float alpha);
    void AddAlpha(float delta);
    void StartMotion(Motion motion);
    // The followed target, when it still exists and is active in the scene.
    rt::GameObject* LiveTarget() const;
    // Moves the number (x, y) and adds 0.0001 to its depth.
    void MoveBy(rt::Vec2 delta);
    void SetScale(rt::Vec2 s);
    void Release();
    void StopCountingInStack();

    // The next phase of the motion, its time from 0.
    void NextPhase();
    // Moves the number up by the rise speed, which then slows by `decel` per second down to 0.
    void Rise(float dt, float decel);
    // Past `fadeAt` of the phase's `length` the digits' alpha falls by 1 over `fadeSpan` of it.
    void FadeAlong(float length, float fadeAt, float fadeSpan);

    void StepOne(float dt);
    void StepImpact(float dt);
    // StyleB and StyleC: a shrinking pop, then a fading rise.
    struct PopRise;
    static const PopRise kPopRiseB;
    static const PopRise kPopRiseC;
    void StepPopRise(float dt, const PopRise& motion);
    void StepD(float dt);
    void StepAccumulate(float dt);
    void StepStack(float dt);

    rt::Ref<rt::GameObject> numbers_;
    rt::Ref<DamageExpression> pool_;
    Motion motion_ = Motion::None;
    int phase_ = 0;
    float t_ = 0.0f;           // time in the current phase
    float vy_ = 0.0f;          // rise speed
    float risen_ = 0.0f;       // a stacked number's rise
    rt::Vec2 s0_{1.0f, 1.0f};  // the scale when the motion started
    rt::Vec2 stackBase_{};     // a stacked number's base position
    std::int64_t startStep_ = 0;

    static inline const bool staticResets_ = rt::StaticResets::keep("DamageNumberSet", rt::StaticSpan::Scene,
                                                                    playerNormalHit, damageStyleMode);
};

}  // namespace game
