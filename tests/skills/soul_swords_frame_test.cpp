// The soul swords drawn in the main scene: the eight swords of the knight form with three points
// of SoulSwordUp hover in their chevron at the player's body, each drawn in its model's colour.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "items/equipment_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/light2d.h"
#include "player/char_controller.h"
#include "shops/in_app_purchase_manager.h"
#include "skill_frame_fixture.h"
#include "skills/geomsung_soul_swords_system.h"

namespace {

class SoulSwordsFrame : public test_support::SkillFrameFixture {};

struct ModelColour {
    int model;
    bool (*looks)(const rt::Color&);
    const char* what;
};

TEST_F(SoulSwordsFrame, TheEightSwordChevronSitsAtTheBodyInTheModelsColour) {
    rt::GameObject* playerObj = scene.find("Player");
    ASSERT_NE(playerObj, nullptr);
    auto* controller = playerObj->getComponent<game::CharController>();
    auto* equipment = rt::findComponent<game::EquipmentManager>(scene, "GameManager");
    ASSERT_NE(equipment, nullptr);
    auto* light = rt::findComponent<rt::Light2D>(scene, "GlobalLight", true);
    ASSERT_NE(light, nullptr);
    light->color = rt::Color::white();
    light->intensity = 1.0f;
    rt::SecurePrefs::setInt(game::CharController::HaveGeomsungKnightKey,
                            game::InAppPurchaseManager::geomsungKnightOwnedMarker);
    rt::SecurePrefs::setBool(game::CharController::GeomsungOnKey, true);

    const ModelColour rows[] = {
        {10, [](const rt::Color& c) { return c.r > c.g + 0.25f && c.r > c.b + 0.25f; }, "red"},
        {6, [](const rt::Color& c) { return c.r > c.b + 0.25f && c.g > c.b + 0.2f; }, "gold"},
        {0, [](const rt::Color& c) { return c.b > c.r + 0.2f; }, "blue"},
    };
    for (const ModelColour& row : rows) {
        SCOPED_TRACE(row.what);
        rt::SecurePrefs::setInt(game::CharController::NowEquipedModelKey, row.model);
        equipment->soulSwordUp = 3;
        controller->SetModelNum();
        controller->ResetModel();
        auto* sys = controller->modelTf->getComponent<game::GeomsungSoulSwordsSystem>();
        ASSERT_NE(sys, nullptr);
        runner.frames(2);
        sys->stopRoutine("CheckAutoAttack");  // the room's dummy would draw them off: they only hover here
        runner.frames(4 * 60 + 30);  // every slot has appeared (0.3 s + 0.2 s each)
        ASSERT_EQ(sys->soulSwords.size(), 8u);
        const rt::Vec2 body = sys->soulSwordsParent->transform().position();
        EXPECT_LT((body - playerObj->transform().position()).length(), 1.0f) << "at the player's body";
        std::vector<rt::Vec2> points;
        for (const auto& sw : sys->soulSwords) {
            ASSERT_TRUE(sw && sw->activeSelf());
            // A little up each blade (the point of the chevron lies under the player's own sword).
            points.push_back(sw->find("Img")->transform().position() + rt::Vec2{0.0f, 0.12f});
        }
        const std::vector<rt::Color> seen = ColoursAt(points);
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_TRUE(row.looks(seen[i])) << "slot " << i << " drawn " << seen[i].r << "," << seen[i].g << ","
                                            << seen[i].b;
    }
}

}  // namespace
