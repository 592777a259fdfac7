/*
 * Moves a stored level towards a target once per update and writes it into the sprite's alpha.
 */
#include "dungeon/torch_glow.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void TorchGlow::TurnOn(bool on) {
    level = target = on ? 1.0f : 0.0f;
    Apply();
}

void TorchGlow::SmoothOn(bool on, float smoothStep) {
    target = on ? 1.0f : 0.0f;
    step = smoothStep > 0.0f ? smoothStep : 0.025f;
}

void TorchGlow::update() {
    if (level == target) return;
    // The clamp lands exactly on the target, so the equality test above can end the fade.
    level = level < target ? std::min(target, level + step) : std::max(target, level - step);
    Apply();
}

void TorchGlow::Apply() {
    if (auto* picture = gameObject().getComponent<rt::SpriteRenderer>()) picture->color.a = fullAlpha * level;
}

}  // namespace game
