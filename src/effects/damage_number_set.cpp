/*
 * Plays one damage number at a time as a small state machine: a start method records the motion,
 * scale and physics step, and fixedUpdate hands later steps to the Step method of that motion. The
 * Step methods share phase_, t_ and vy_; a phase change restarts the clock while the rise speed
 * carries over. Running totals and stacked numbers also report to the owner, by accumKey, when
 * they leave. Those reports must come before EndExpression, whose reset wipes the key and the
 * flags they depend on.
 */
#include "effects/damage_number_set.h"

#include <algorithm>

#include "effects/damage_expression.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// Phase ends are compared with this margin, so that a phase of n steps of 0.02 s takes n steps
// whatever the float sum of its steps.
constexpr float kEps = 1e-4f;
constexpr float kDepthStep = 0.0001f;

bool Reached(float t, float duration) { return t >= duration - kEps; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

rt::Color DamageNumberSet::StyleColor(ExpressStyle style) {
    switch (style) {
        case ExpressStyle::critical: return {0.9433962f, 0.2947053f, 0.2402989f, 1.0f};
        case ExpressStyle::critical2: return {1.0f, 0.8674877f, 0.3553458f, 1.0f};
        case ExpressStyle::beAttacked: return {0.7735849f, 0.101038f, 0.05595104f, 1.0f};
        case ExpressStyle::normal: break;
    }
    return rt::Color::white();
}

void DamageNumberSet::Init(rt::GameObject* numbers, DamageExpression* owner) {
    numbers_ = numbers;
    // Stored before the reset, because ResetOption asks the owner for the drift direction.
    pool_ = owner;
    sRenders.reserve(16);
    ResetOption();
}

// Runs at Init and at the end of a number, so timer, upSpeed, xMoveSpeed and direc are ready for
// the next StyleOne, which does not set them itself. timeUp and decreaseSpeed are left alone;
// SetAnimation writes them.
void DamageNumberSet::ResetOption() {
    timer = 0.0f;
    upSpeed = 7.0f;
    xMoveSpeed = 0.4f;
    DamageExpression* owner = pool_.get();
    direc = owner ? owner->DrawDirection() : 1;
    isAccumulator = false;
    accumReleased = false;
    accumKey = 0;
    accumFollow.reset();
    accumOffset = {};
    accumTotal = rt::BigInt();
    accumWindowTimer = 0.0f;
    accumPopTimer = 0.0f;
    accumBaseScale = {1.0f, 1.0f};
    accumPendingRebuild = false;
    accumLastStyle = ExpressStyle::normal;
    accumCountedInStack = false;
    motion_ = Motion::None;
    phase_ = 0;
    t_ = 0.0f;
    vy_ = 0.0f;
    risen_ = 0.0f;
}

void DamageNumberSet::GatherRenderers() {
    sRenders.clear();
    for (rt::GameObject* child : gameObject().children())
        if (auto* sr = child->getComponent<rt::SpriteRenderer>()) sRenders.push_back(sr);
}

// Assigns the whole colour, alpha 1 included, so a repaint also undoes a fade. The digits must be
// children by now, since later fades touch only the renderers gathered here.
void DamageNumberSet::ApplyStyleColor(ExpressStyle style) {
    GatherRenderers();
    const rt::Color c = StyleColor(style);
    for (rt::SpriteRenderer* sr : sRenders) sr->color = c;
}

void DamageNumberSet::SetAlpha(float alpha) {
    const float a = Clamp01(alpha);
    for (rt::SpriteRenderer* sr : sRenders) sr->setAlpha(a);
}

void DamageNumberSet::AddAlpha(float delta) {
    for (rt::SpriteRenderer* sr : sRenders) sr->setAlpha(Clamp01(sr->color.a + delta));
}

void DamageNumberSet::SetAnimation(ExpressStyle style) {
    ApplyStyleColor(style);
    timeUp = 0.72f;
    decreaseSpeed = 0.32f;
    switch (damageStyleMode) {
        case 1: StyleImpact(); break;
        case 2: StyleB(); break;
        case 3: StyleC(); break;
        case 4: StyleD(); break;
        // Mode 0 and any number outside 1 to 4 end up here.
        default: StyleOne(); break;
    }
}

bool DamageNumberSet::IsAccumulatingFor(std::uint64_t target) const {
    return isAccumulator && !accumReleased && accumKey == target && target != 0 && gameObject().activeInHierarchy();
}

// Keeps the offset from the target, so StepAccumulate can find the place again after the target
// moves: target (2, 1) and position (2, 3) give (0, 2). Without a follow object the total is
// released on its first step.
void DamageNumberSet::BeginAccumulation(std::uint64_t target, rt::GameObject* follow, rt::Vec2 position,
                                        const rt::BigInt& amount, ExpressStyle style) {
    accumFollow = follow;
    accumKey = target;
    isAccumulator = true;
    accumReleased = false;
    accumTotal = amount;
    accumOffset = follow ? position - follow->transform().position() : rt::Vec2{};
    accumWindowTimer = 0.0f;
    accumPopTimer = ACCUM_POP_DUR;
    accumLastStyle = style;
    accumPendingRebuild = false;
}

// Only marks the digits as outdated; the next step redraws them once, however many hits came in
// between, in the style of the last one.
void DamageNumberSet::AddToAccumulation(const rt::BigInt& amount, ExpressStyle style) {
    accumTotal += amount;
    accumLastStyle = style;
    accumPendingRebuild = true;
    accumWindowTimer = 0.0f;
    accumPopTimer = ACCUM_POP_DUR;
}

void DamageNumberSet::BeginStackMember(std::uint64_t target, rt::GameObject* follow, rt::Vec2 position) {
    accumFollow = follow;
    accumKey = target;
    accumOffset = follow ? position - follow->transform().position() : rt::Vec2{};
    isAccumulator = false;
    accumReleased = false;
    accumCountedInStack = true;
}

void DamageNumberSet::StartMotion(Motion motion) {
    motion_ = motion;
    phase_ = 0;
    t_ = 0.0f;
    vy_ = 0.0f;
    risen_ = 0.0f;
    // Read before StyleImpact and StyleD apply their own factor, so later steps multiply the
    // unchanged scale.
    s0_ = transform().localScale();
    tempScale = s0_;
    // A stacked number stands here if its target is gone before the first step.
    stackBase_ = transform().position();
    // A number started inside a physics step moves from the next one.
    startStep_ = rt::Time::fixedStepCount();
}

void DamageNumberSet::StyleOne() { StartMotion(Motion::StyleOne); }

void DamageNumberSet::StyleImpact() {
    StartMotion(Motion::StyleImpact);
    SetScale(s0_ * 1.4f);
}

void DamageNumberSet::StyleB() { StartMotion(Motion::StyleB); }

void DamageNumberSet::StyleC() { StartMotion(Motion::StyleC); }

void DamageNumberSet::StyleD() {
    StartMotion(Motion::StyleD);
    // No step of this motion touches the scale, so 0.8 holds until EndExpression.
    SetScale(s0_ * 0.8f);
}

void DamageNumberSet::StyleBAccumulate() { StartMotion(Motion::StyleBAccumulate); }

void DamageNumberSet::StyleCStack() { StartMotion(Motion::StyleCStack); }

rt::GameObject* DamageNumberSet::LiveTarget() const {
    rt::GameObject* target = accumFollow.get();
    if (!target || target->destroyQueued() || !target->activeInHierarchy()) return nullptr;
    return target;
}

void DamageNumberSet::MoveBy(rt::Vec2 delta) {
    rt::Transform& tf = transform();
    tf.setPosition(tf.position() + delta);
    tf.setZ(tf.z() + kDepthStep);
}

void DamageNumberSet::SetScale(rt::Vec2 s) {
    // Mirrors the transform, because StepOne builds each scale from the previous one.
    tempScale = s;
    transform().setLocalScale(s);
}

void DamageNumberSet::fixedUpdate() {
    if (motion_ == Motion::None || rt::Time::fixedStepCount() <= startStep_) return;
    const float dt = rt::Time::fixedDeltaTime();
    switch (motion_) {
        case Motion::StyleOne: StepOne(dt); break;
        case Motion::StyleImpact: StepImpact(dt); break;
        case Motion::StyleB: StepPopRise(dt, kPopRiseB); break;
        case Motion::StyleC: StepPopRise(dt, kPopRiseC); break;
        case Motion::StyleD: StepD(dt); break;
        case Motion::StyleBAccumulate: StepAccumulate(dt); break;
        case Motion::StyleCStack: StepStack(dt); break;
        case Motion::None: break;
    }
}

// The legacy motion: its factors apply per step, so it is tuned to the 0.02 s step.
void DamageNumberSet::StepOne(float dt) {
    // Stages go by the time before the step, so steps of 0.02 s give 4 growing, 6 shrinking and 26
    // final ones. From 1 the scale goes to 1.36, then 0.88, then 0.75; alpha loses 0.132 and
    // 0.728, ending near 0.14, not 0.
    const float before = timer;
    timer += dt;
    rt::Vec2 move{0.0f, upSpeed * dt};
    // Subtracted per step, without dt: from 7 the speed is 0.28 at the 22nd step and -0.04 at the
    // 23rd, where the number starts to sink.
    upSpeed -= decreaseSpeed;
    if (before < 0.08f - kEps && before < timeUp - kEps) {
        SetScale(tempScale * 1.08f);
        MoveBy(move);
        return;
    }
    xMoveSpeed += 0.01f;
    move.x = dt * static_cast<float>(direc) * xMoveSpeed;
    if (before < 0.19f - kEps && before < timeUp - kEps) {
        AddAlpha(-0.022f);
        SetScale(tempScale * 0.93f);
        MoveBy(move);
        return;
    }
    AddAlpha(-0.028f);
    SetScale(tempScale - rt::Vec2{0.005f, 0.005f});
    MoveBy(move);
    if (Reached(timer, timeUp)) EndExpression();
}

void DamageNumberSet::StepImpact(float dt) {
    t_ += dt;
    if (phase_ == 0) {  // the enlarged number holds still
        if (Reached(t_, 0.04f)) {
            NextPhase();
            vy_ = 6.0f;
        }
        return;
    }
    // Speed 6 slowing by 12 per second is used up after 0.5 s of the 0.6 s in phases 1 and 2, so
    // the number stands still while its fade finishes.
    Rise(dt, 12.0f);
    if (phase_ == 1) {
        const float u = t_ / 0.2f;
        const float e = Clamp01(u * (2.0f - u));
        SetScale(s0_ * (1.4f - 0.7f * e));
        if (Reached(t_, 0.2f)) NextPhase();
        return;
    }
    FadeAlong(0.4f, 0.5f, 0.5f);
    if (Reached(t_, 0.4f)) EndExpression();
}

// Both pop and rise: phase 0 shrinks from x`popFrom` by `popDrop` over `popLength` (eased out or
// linear), then settles at x`settle`; phase 1 rises from `riseSpeed`, slowing by `decel` per
// second, fading from `fadeAt` of `riseLength` on over `fadeSpan` of it.
struct DamageNumberSet::PopRise {
    float popLength;
    float popFrom;
    float popDrop;
    bool eased;
    float settle;
    float riseSpeed;
    float decel;
    float riseLength;
    float fadeAt;
    float fadeSpan;
};

// popFrom - popDrop equals settle (1.9 - 0.75 = 1.15), so the pop ends without a jump, and fadeAt
// + fadeSpan is 1, so alpha reaches 0 as the rise ends. Changing one value means adjusting its
// partners; the same holds for kPopRiseC.
const DamageNumberSet::PopRise DamageNumberSet::kPopRiseB{0.12f, 1.9f, 0.75f, true, 1.15f, 1.0f, 3.0f, 0.55f, 0.55f, 0.45f};
const DamageNumberSet::PopRise DamageNumberSet::kPopRiseC{0.08f, 1.15f, 0.3f, false, 0.85f, 1.6f, 1.5f, 0.55f, 0.25f, 0.75f};

void DamageNumberSet::NextPhase() {
    ++phase_;
    t_ = 0.0f;
}

void DamageNumberSet::Rise(float dt, float decel) {
    MoveBy({0.0f, vy_ * dt});
    vy_ = std::max(0.0f, vy_ - decel * dt);
}

void DamageNumberSet::FadeAlong(float length, float fadeAt, float fadeSpan) {
    // With length 0.4, fadeAt 0.5 and fadeSpan 0.5, a t_ of 0.3 gives u = 0.75 and alpha 0.5.
    const float u = t_ / length;
    if (u > fadeAt) SetAlpha(1.0f - (u - fadeAt) / fadeSpan);
}

void DamageNumberSet::StepPopRise(float dt, const PopRise& m) {
    t_ += dt;
    if (phase_ == 0) {
        const float u = Clamp01(t_ / m.popLength);
        const float e = m.eased ? Clamp01(u * (2.0f - u)) : u;
        SetScale(s0_ * (m.popFrom - m.popDrop * e));
        if (Reached(t_, m.popLength)) {
            // Reached accepts a time slightly short of popLength, so the exact end scale is
            // written out.
            SetScale(s0_ * m.settle);
            vy_ = m.riseSpeed;
            NextPhase();
        }
        return;
    }
    Rise(dt, m.decel);
    FadeAlong(m.riseLength, m.fadeAt, m.fadeSpan);
    if (Reached(t_, m.riseLength)) EndExpression();
}

void DamageNumberSet::StepD(float dt) {
    t_ += dt;
    MoveBy({0.0f, 0.6f * dt});
    if (phase_ == 0) {
        if (Reached(t_, 0.14f)) NextPhase();
        return;
    }
    FadeAlong(0.22f, 0.0f, 1.0f);
    if (Reached(t_, 0.22f)) EndExpression();
}

void DamageNumberSet::Release() {
    DamageExpression* owner = pool_.get();
    // Hits may still be undrawn, for instance when the target vanished before the next step; the
    // rising number has to show the full total.
    if (accumPendingRebuild) {
        accumPendingRebuild = false;
        if (owner) owner->RebuildAccumulatorDigits(*this, accumLastStyle);
    }
    accumReleased = true;
    if (owner) owner->UnregisterAccumulator(accumKey, this);
    // Drops what is left of a pop, since the rise does not touch the scale.
    SetScale(accumBaseScale);
    vy_ = ACCUM_RISE_SPD;
    phase_ = 1;
    t_ = 0.0f;
}

// Phase 0 holds the total over its target; phase 1 is the release's rise, whose first step is
// the step of the release.
void DamageNumberSet::StepAccumulate(float dt) {
    if (phase_ == 0) {
        rt::GameObject* target = LiveTarget();
        bool hold = target != nullptr;
        if (hold) {
            if (accumPendingRebuild) {
                accumPendingRebuild = false;
                if (DamageExpression* owner = pool_.get()) owner->RebuildAccumulatorDigits(*this, accumLastStyle);
            }
            // Digits redrawn above may have moved the set; it stands over its target again.
            const rt::Vec2 at = target->transform().position() + accumOffset;
            transform().setPosition(at);
            if (accumPopTimer > 0.0f) {
                // Lowered before use, so the first step after a hit has c = 0.8 and shows 1 + 0.18
                // * 0.8 = 1.144 times the base scale.
                accumPopTimer -= dt;
                const float c = Clamp01(accumPopTimer / ACCUM_POP_DUR);
                SetScale(accumBaseScale * (1.0f + (ACCUM_POP_PEAK - 1.0f) * c));
            } else {
                SetScale(accumBaseScale);
            }
            accumWindowTimer += dt;
            hold = !Reached(accumWindowTimer, ACCUM_HOLD);
        }
        if (hold) return;
        Release();
    }
    t_ += dt;
    Rise(dt, ACCUM_RISE_DECEL);
    FadeAlong(ACCUM_RELEASE_DUR, ACCUM_FADE_AT, 1.0f - ACCUM_FADE_AT);
    if (Reached(t_, ACCUM_RELEASE_DUR)) EndExpression();
}

void DamageNumberSet::StopCountingInStack() {
    if (!accumCountedInStack) return;
    // Cleared before the owner is told, so the paths that lead here give the place back only once.
    accumCountedInStack = false;
    if (DamageExpression* owner = pool_.get()) owner->StackMemberExpired(accumKey);
}

void DamageNumberSet::StepStack(float dt) {
    t_ += dt;
    rt::GameObject* target = LiveTarget();
    if (target) {
        stackBase_ = target->transform().position() + accumOffset;
    } else if (phase_ == 1) {
        // A target lost during the pop is reported only from phase 1 on. If it becomes active
        // again, the base follows it once more, but the number is not counted again.
        StopCountingInStack();
    }
    if (phase_ == 0) {
        // 0.07 s is no multiple of 0.02 s: the pop takes 4 steps, with u clamped to 1 in the last.
        const float u = Clamp01(t_ / 0.07f);
        SetScale(s0_ * (1.25f - 0.25f * u));
        transform().setPosition(stackBase_);
        if (Reached(t_, 0.07f)) {
            SetScale(s0_);
            NextPhase();
        }
        return;
    }
    // Kept apart from the position, because the base is taken anew from a live target on each step
    // and a rise added to the transform would be overwritten.
    risen_ += 1.1f * dt;
    transform().setPosition(stackBase_ + rt::Vec2{0.0f, risen_});
    FadeAlong(0.9f, 0.65f, 0.35f);
    if (Reached(t_, 0.9f)) {
        StopCountingInStack();
        EndExpression();
    }
}

void DamageNumberSet::ReturnChildDigitToPool() {
    rt::GameObject& self = gameObject();
    while (self.childCount() > 0) ReturnDigit(*self.child(self.childCount() - 1), numbers_.get());
    // The renderers went away with their digits, so the pointers must not outlive this call.
    sRenders.clear();
}

void DamageNumberSet::ReturnDigit(rt::GameObject& digit, rt::GameObject* host) {
    digit.setActive(false);
    digit.setParent(host, false);
    rt::Transform& tf = digit.transform();
    tf.setLocalPosition({});
    tf.setLocalZ(0.0f);
    tf.setLocalRotation(0.0f);
    tf.setLocalScale({1.0f, 1.0f});
    if (auto* sr = digit.getComponent<rt::SpriteRenderer>()) sr->setAlpha(1.0f);
}

void DamageNumberSet::EndExpression() {
    // Sets motion_ to None first, so the onDisable caused by setActive(false) returns at once
    // instead of ending the number twice.
    ResetOption();
    transform().setLocalScale({1.0f, 1.0f});
    ReturnChildDigitToPool();
    gameObject().setActive(false);
}

void DamageNumberSet::onDisable() {
    if (motion_ == Motion::None) return;
    // Switched off from outside in the middle of a number.
    DamageExpression* owner = pool_.get();
    // Both reports need accumKey and the flags, so they precede either reset below. A released
    // total was already unregistered by Release.
    if (owner && isAccumulator && !accumReleased) owner->UnregisterAccumulator(accumKey, this);
    StopCountingInStack();
    if (gameObject().destroyQueued()) {
        ResetOption();
        return;
    }
    // Still active in itself, the set would never be free again and its digits would stay.
    EndExpression();
}

}  // namespace game
