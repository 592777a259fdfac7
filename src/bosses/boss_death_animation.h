// How a boss's death animation looks: while its animator plays "DeathAni", the boss's pictures
// (everything under its child "body") sink and fade out over the state's length, so that the
// fallen boss is gone once the animation has played, while its object stays in the death state
// until the stage takes it away. Any other state shows the pictures whole again (a pooled boss
// comes back alive).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rt {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace rt

namespace game {

class BossDeathAnimation : public rt::Component {
public:
    static constexpr const char* kDeathState = "DeathAni";
    static constexpr const char* kBodyName = "body";
    // The pictures shrink to this share of their height while they fade.
    static constexpr float kSunkScale = 0.35f;

    void awake() override;
    void lateUpdate() override;

    // 0 alive, 1 the death fully played (tests).
    float Progress() const { return progress_; }

private:
    void Apply(float t);

    rt::Animator* ani_ = nullptr;
    rt::GameObject* body_ = nullptr;
    rt::Vec2 bodyScale_{1.0f, 1.0f};
    std::vector<rt::SpriteRenderer*> sprites_;
    std::vector<float> alphas_;
    float progress_ = 0.0f;
};

}  // namespace game
