// The ice spear drawn in the main scene: while the second strike runs its band's particles colour
// the floor along the aim up to a wall and leave the floor beyond the wall as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/main_scene_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "player/char_controller.h"
#include "skills/skill_ice_spear.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class IceSpearFrame : public test_support::MainSceneFixture {
protected:
    IceSpearFrame() : MainSceneFixture({.width = kWidth, .height = kHeight, .warmUpFrames = 70}) {}

    std::vector<rt::Color> ColoursAt(const std::vector<rt::Vec2>& points) {
        const std::vector<std::uint32_t> px = painter->readPixels();
        rt::Camera2D* cam = rt::Camera2D::main(scene);
        std::vector<rt::Color> out;
        for (rt::Vec2 p : points) {
            const rt::Vec2 s = cam->worldToScreenPoint(p);
            const int ix = static_cast<int>(s.x);
            const int iy = kHeight - 1 - static_cast<int>(s.y);
            EXPECT_TRUE(ix >= 0 && ix < kWidth && iy >= 0 && iy < kHeight) << "on screen";
            out.push_back(rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]));
        }
        return out;
    }
};

float Difference(const rt::Color& a, const rt::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(IceSpearFrame, TheBandLiesAlongTheReachAndStopsAtTheWall) {
    rt::GameObject* playerObj = scene.find("Player");
    ASSERT_NE(playerObj, nullptr);
    playerObj->getComponent<rt::Rigidbody2D>()->setConstraints(rt::kFreezeAll);
    auto* controller = playerObj->getComponent<game::CharController>();
    rt::GameObject* obj = scene.instantiate("Prefabs/Skill/IceSpear");
    ASSERT_NE(obj, nullptr);
    auto* spear = obj->getComponent<game::SkillIceSpear>();
    ASSERT_NE(spear, nullptr);
    // An unseen wall 3 units beyond the sword, across the open floor to the right.
    const rt::Vec2 tip = playerObj->transform().position() + rt::Vec2{game::SkillIceSpear::kSwordOffset, 0.0f};
    rt::GameObject* wall = scene.createObject("Wall");
    wall->setTag("World");
    wall->transform().setPosition(tip + rt::Vec2{3.03f + 0.5f, 0.0f});
    wall->addComponent<rt::BoxCollider2D>()->setSize({1.0f, 4.0f});
    runner.frames(2);

    std::vector<rt::Vec2> band, beyond;
    for (float d : {0.9f, 1.7f, 2.5f}) band.push_back(tip + rt::Vec2{d, 0.0f});
    for (float d : {3.8f, 4.6f}) beyond.push_back(tip + rt::Vec2{d, 0.0f});
    const std::vector<rt::Color> bandBefore = ColoursAt(band);
    const std::vector<rt::Color> beyondBefore = ColoursAt(beyond);

    controller->moveVec = {1.0f, 0.0f};
    obj->setActive(true);
    spear->SetAttack(rt::BigInt(1000));
    for (int i = 0; i < 120 && spear->HitPhase() != 2; ++i) runner.frames(1);
    ASSERT_EQ(spear->HitPhase(), 2);
    runner.frames(1);
    EXPECT_NEAR(spear->VisibleReach(), 2.96f, 0.011f);
    const std::vector<rt::Color> bandDuring = ColoursAt(band);
    const std::vector<rt::Color> beyondDuring = ColoursAt(beyond);
    for (std::size_t i = 0; i < band.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(Difference(bandDuring[i], bandBefore[i]), 0.2f) << "the band covers the floor";
        EXPECT_GT(bandDuring[i].b, bandDuring[i].r + 0.1f) << "in ice colours";
    }
    for (std::size_t i = 0; i < beyond.size(); ++i)
        EXPECT_LT(Difference(beyondDuring[i], beyondBefore[i]), 0.05f) << "nothing beyond the wall " << i;
}

}  // namespace
