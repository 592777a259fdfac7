/*
 * Play stores the size and restarts the clock; update then advances it and Apply redraws the puff
 * until the object switches itself off.
 */
#include "effects/monster_death_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void MonsterDeathEffect::awake() { renderer = gameObject().getComponent<rt::SpriteRenderer>(); }

void MonsterDeathEffect::Play(rt::Vec2 at, rt::Vec2 scale) {
    baseScale = {std::fabs(scale.x), std::fabs(scale.y)};
    elapsed = 0.0f;
    transform().setPosition(at);
    Apply();
}

void MonsterDeathEffect::update() {
    elapsed += rt::Time::deltaTime();
    if (elapsed >= kSeconds) {
        gameObject().setActive(false);
        return;
    }
    Apply();
}

// Scale grows linearly while alpha falls with the square: at 0.25 s, x is 0.5, the scale factor
// 0.95 and the alpha 0.75.
void MonsterDeathEffect::Apply() {
    const float x = std::clamp(elapsed / kSeconds, 0.0f, 1.0f);
    const float s = kStartScale + (kEndScale - kStartScale) * x;
    transform().setLocalScale(baseScale * s);
    if (renderer) renderer->setAlpha(1.0f - x * x);
}

}  // namespace game
