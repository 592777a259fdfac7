// A fallen boss's death animation: its pictures sink and fade while "DeathAni" plays and are gone
// once it has played; a boss brought back to life shows them whole again.
#include <gtest/gtest.h>

#include "boss_action_test_world.h"
#include "bosses/boss_death_animation.h"
#include "platform/render/sprite_renderer.h"

namespace game::test {
namespace {

// At this step 0.4 s is 96 frames, so a state change that takes a frame or two barely moves the
// progress read in the middle of the animation.
constexpr float kFrame = 1.0f / 240.0f;

struct Pictures {
    rt::GameObject* body = nullptr;
    rt::SpriteRenderer* sprite = nullptr;
};

// Inactive children are searched too, so a hidden picture is still found. A missing body or
// renderer leaves the pointers null; a non-null sprite implies a body, so callers need to check
// only the sprite.
Pictures PicturesOf(const TestBoss& b) {
    Pictures p;
    p.body = b.obj->find(BossDeathAnimation::kBodyName);
    if (p.body) {
        auto sprites = p.body->getComponentsInChildren<rt::SpriteRenderer>(true);
        if (!sprites.empty()) p.sprite = sprites.front();
    }
    return p;
}

TEST(BossDeathAnimation, TheFallenBossFadesOutAndIsGoneOnceTheAnimationHasPlayed) {
    BossWorld w;
    w.PlacePlayer({0.0f, 40.0f});
    TestBoss b = w.AddBoss({0.0f, 0.0f}, 0);
    auto* look = b.obj->getComponent<BossDeathAnimation>();
    ASSERT_NE(look, nullptr) << "every tower boss carries it";
    const Pictures p = PicturesOf(b);
    ASSERT_NE(p.sprite, nullptr);
    const float height = p.body->transform().localScale().y;
    w.Run(0.1f, kFrame);
    EXPECT_FLOAT_EQ(p.sprite->color.a, 1.0f) << "a live boss is whole";

    // The flag has to fall first, because SetAniDeath does nothing while the boss is alive.
    b.info->isAlive = false;
    b.action->SetAniDeath();
    w.Run(0.4f, kFrame);
    ASSERT_EQ(b.State(), "DeathAni");
    EXPECT_GT(look->Progress(), 0.3f);
    EXPECT_LT(look->Progress(), 0.7f);
    EXPECT_LT(p.sprite->color.a, 0.75f) << "fading";
    EXPECT_GT(p.sprite->color.a, 0.25f);
    EXPECT_LT(p.body->transform().localScale().y, height) << "sinking";
    EXPECT_TRUE(p.body->activeSelf());

    // Together with the 0.4 s above this makes 1.0 s since the death, enough for the progress to
    // stop at exactly 1.
    w.Run(0.6f, kFrame);
    EXPECT_FLOAT_EQ(look->Progress(), 1.0f);
    EXPECT_FALSE(p.body->activeSelf()) << "nothing of the fallen boss is drawn";
    EXPECT_TRUE(b.obj->activeSelf()) << "its object stays until the stage takes it away";
    b.action->ForceSetAniDeath();
    w.Run(0.1f, kFrame);
    EXPECT_FALSE(p.body->activeSelf()) << "the second death call of the routine changes nothing";

    // Brought back to life (a pooled boss set up again).
    b.info->isAlive = true;
    // Revival is given as both the alive flag and a state other than DeathAni, and a few frames
    // then let the component restore active flag, alpha and scale.
    b.action->ani->play("IdleAni");
    w.Run(0.05f, kFrame);
    EXPECT_TRUE(p.body->activeSelf());
    EXPECT_FLOAT_EQ(p.sprite->color.a, 1.0f);
    EXPECT_FLOAT_EQ(p.body->transform().localScale().y, height);
}

}  // namespace
}  // namespace game::test
