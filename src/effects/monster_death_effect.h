// A pooled puff where a monster died: it swells from 60 % to 130 % of the monster's scale and
// fades out over kSeconds of game time, then its object goes inactive (back to its pool).
// The death effects' templates carry it (effect_templates.h); EffectManager reuses their copies
// (CreateDeathMonEffect, CreateDeathBigMonEffect, CreateDeathBigBigMonEffect).
//
// Still partial: the puff is one placeholder sprite; the death effects' own art, particles and
// sound are not built yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rt {
class SpriteRenderer;
}  // namespace rt

namespace game {

class MonsterDeathEffect : public rt::Component {
public:
    static constexpr float kSeconds = 0.5f;
    static constexpr float kStartScale = 0.6f;
    static constexpr float kEndScale = 1.3f;

    void awake() override;
    // Starts the puff at `at` for a monster of that scale (its mirroring is ignored).
    void Play(rt::Vec2 at, rt::Vec2 scale);
    void update() override;

    float Elapsed() const { return elapsed; }

private:
    void Apply();

    rt::SpriteRenderer* renderer = nullptr;
    rt::Vec2 baseScale{1.0f, 1.0f};
    float elapsed = 0.0f;
};

}  // namespace game
