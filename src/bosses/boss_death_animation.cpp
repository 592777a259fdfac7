/*
 * Turns the progress of the death state into the height and opacity of the body's sprites, working
 * from the scale and alphas stored in awake, so progress 0 restores them exactly.
 */
#include "bosses/boss_death_animation.h"

#include <algorithm>

#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void BossDeathAnimation::awake() {
    ani_ = getComponent<rt::Animator>();
    body_ = gameObject().find(kBodyName);
    if (!body_) return;
    bodyScale_ = body_->transform().localScale();
    sprites_ = body_->getComponentsInChildren<rt::SpriteRenderer>(true);
    alphas_.clear();
    for (const rt::SpriteRenderer* s : sprites_) alphas_.push_back(s->color.a);
}

void BossDeathAnimation::lateUpdate() {
    float t = 0.0f;
    if (ani_ && ani_->isInState(kDeathState)) {
        const float length = ani_->currentStateLength();
        // A state without length counts as fully played, which also avoids dividing by zero.
        t = length > 0.0f ? std::clamp(ani_->stateTime() / length, 0.0f, 1.0f) : 1.0f;
    }
    if (t != progress_) Apply(t);
}

void BossDeathAnimation::Apply(float t) {
    progress_ = t;
    if (!body_) return;
    const float fade = 1.0f - t;
    // Halfway through, the height is 1 - 0.65 x 0.5 = 0.675 of the original.
    body_->transform().setLocalScale({bodyScale_.x, bodyScale_.y * (1.0f - (1.0f - kSunkScale) * t)});
    for (std::size_t i = 0; i < sprites_.size(); ++i) sprites_[i]->setAlpha(alphas_[i] * fade);
    // Fully played: nothing of the body is drawn any more.
    body_->setActive(t < 1.0f);
}

}  // namespace game
