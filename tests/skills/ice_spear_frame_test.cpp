// The ice spear drawn in the main scene: while the second strike runs its band's particles colour
// the floor along the aim up to a wall and leave the floor beyond the wall as it was.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/char_controller.h"
#include "skills/skill_ice_spear.h"
#include "skill_frame_fixture.h"

namespace {

using test_support::ColourDifference;

class IceSpearFrame : public test_support::SkillFrameFixture {};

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
        EXPECT_GT(ColourDifference(bandDuring[i], bandBefore[i]), 0.2f) << "the band covers the floor";
        EXPECT_GT(bandDuring[i].b, bandDuring[i].r + 0.1f) << "in ice colours";
    }
    for (std::size_t i = 0; i < beyond.size(); ++i)
        EXPECT_LT(ColourDifference(beyondDuring[i], beyondBefore[i]), 0.05f) << "nothing beyond the wall " << i;
}

}  // namespace
