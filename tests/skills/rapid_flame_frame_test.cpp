// Rapid flame drawn in the main scene: its flame ribbon colours the path it burned, between the
// start and the landing point, and once the ribbon has faded and the trail's particles have died
// the path looks as it did before the cast.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/light2d.h"
#include "player/char_controller.h"
#include "skills/rapid_flame.h"
#include "skill_frame_fixture.h"

namespace {

using test_support::ColourDifference;

class RapidFlameFrame : public test_support::SkillFrameFixture {};

TEST_F(RapidFlameFrame, TheRibbonLiesAlongThePathAndIsGoneAfterItsFade) {
    rt::GameObject* playerObj = scene.find("Player");
    ASSERT_NE(playerObj, nullptr);
    auto* controller = playerObj->getComponent<game::CharController>();
    rt::GameObject* obj = scene.instantiate("Prefabs/Skill/RapidFlame");
    ASSERT_NE(obj, nullptr);
    auto* flame = obj->getComponent<game::RapidFlame>();
    ASSERT_NE(flame, nullptr);
    // The floor drawn under a full white global light, as bright as without lights: the
    // ribbon's colours are measured, not the floor's brightness.
    auto* light = rt::findComponent<rt::Light2D>(scene, "GlobalLight", true);
    ASSERT_NE(light, nullptr);
    light->color = rt::Color::white();
    light->intensity = 1.0f;
    runner.frames(2);

    // Aim to the right along the entry room's open floor; the path's points a quarter, half and
    // three quarters of the way.
    const rt::Vec2 start = playerObj->transform().position();
    std::vector<rt::Vec2> path;
    for (float f : {0.3f, 0.5f, 0.7f}) path.push_back(start + rt::Vec2{4.6f * f, 0.0f});
    const std::vector<rt::Color> before = ColoursAt(path);

    controller->moveVec = {1.0f, 0.0f};
    obj->setActive(true);
    flame->SetAttack(rt::BigInt(1000));
    runner.frames(8);  // past the 0.1 s wind-up, inside the ribbon's full-colour time
    ASSERT_GT(flame->lastDistance, 4.0f) << "the path is open";
    const std::vector<rt::Color> during = ColoursAt(path);
    for (std::size_t i = 0; i < path.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(ColourDifference(during[i], before[i]), 0.3f) << "the ribbon covers the path";
        EXPECT_GT(during[i].r, during[i].b + 0.3f) << "in flame colours";
    }

    runner.frames(60);  // the fade and the particles' lives are over
    EXPECT_FALSE(obj->activeSelf()) << "the copy is free again";
    const std::vector<rt::Color> after = ColoursAt(path);
    for (std::size_t i = 0; i < path.size(); ++i) EXPECT_LT(ColourDifference(after[i], before[i]), 0.05f) << i;
}

}  // namespace
