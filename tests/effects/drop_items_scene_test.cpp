// Dropped items in the whole main scene: a legendary drop lies on its orange glow in a drawn
// frame; a stage change leaves no item or glow, shown or hidden, and the next floor starts with
// an empty list for each of its rooms; after a scene reload the drops find the new scene's
// managers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "effects/drop_item_info.h"
#include "effects/effect_manager.h"
#include "effects/enable_object_checker.h"
#include "game/main_scene_fixture.h"
#include "platform/core/find_component.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/render/painter.h"
#include "player/player_info.h"

namespace {

using game::DropItemInfo;
using game::EffectManager;
using rt::Vec2;

constexpr int kLegendSword = 103000;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class DropItemsInTheScene : public test_support::MainSceneFixture {
protected:
    DropItemsInTheScene() : MainSceneFixture({.width = kWidth, .height = kHeight, .warmUpFrames = 70, .readsPixels = true}) {}

    EffectManager* Effects() const { return rt::findComponent<EffectManager>(scene, "GameManager"); }
    game::PlayerInfo* Player() const { return rt::findComponent<game::PlayerInfo>(scene, "Player"); }
    // A legendary sword 2 units right of the player, in the player's room.
    DropItemInfo* DropLegend(Vec2 offset = {2.0f, 0.0f}) {
        game::PlayerInfo* player = Player();
        const Vec2 at = player->transform().position() + offset;
        EXPECT_TRUE(Effects()->CreateDropItem(player->GetRoomPos(), at.x, at.y, 0.0f, 10, kLegendSword, 1, false));
        return Effects()->inUseDropItems.back()->getComponent<DropItemInfo>();
    }
    int ShownDropsAndGlows() const {
        int n = 0;
        const EffectManager* fx = Effects();
        for (const rt::ObjectPool* pool :
             {&fx->dropItems, &fx->itemNormals, &fx->itemRares, &fx->itemPurples, &fx->itemOranges, &fx->itemReds})
            n += static_cast<int>(pool->activeCount());
        return n;
    }
};

TEST_F(DropItemsInTheScene, ALegendaryDropLiesOnItsOrangeGlow) {
    // The floor drawn under a full white global light, as bright as without lights: the glow's
    // colours are measured, not the floor's brightness.
    auto* light = rt::findComponent<rt::Light2D>(scene, "GlobalLight", true);
    ASSERT_NE(light, nullptr);
    light->color = rt::Color::white();
    light->intensity = 1.0f;
    DropItemInfo* drop = DropLegend();
    runner.frames(40);
    ASSERT_TRUE(drop->gameObject().activeInHierarchy());
    rt::GameObject* glow = drop->GetDropItemEffect();
    ASSERT_NE(glow, nullptr);
    ASSERT_TRUE(glow->activeInHierarchy());

    const std::vector<std::uint32_t> px = painter->readPixels();
    rt::Camera2D* cam = rt::Camera2D::main(scene);
    ASSERT_NE(cam, nullptr);
    auto at = [&](Vec2 world) {
        const Vec2 s = cam->worldToScreenPoint(world);
        const int ix = static_cast<int>(s.x);
        const int iy = kHeight - 1 - static_cast<int>(s.y);
        EXPECT_TRUE(ix >= 0 && ix < kWidth && iy >= 0 && iy < kHeight) << "on screen";
        return rt::unpackRgba(px[static_cast<std::size_t>(iy) * kWidth + static_cast<std::size_t>(ix)]);
    };
    const Vec2 centre = drop->transform().position();
    // The glow's bright rim shows on either side of the item picture, orange: much red, some
    // green, little blue.
    for (float dx : {-0.5f, 0.5f}) {
        SCOPED_TRACE(dx);
        const rt::Color c = at(centre + Vec2{dx, 0.0f});
        EXPECT_GT(c.r, 0.75f);
        EXPECT_GT(c.g, 0.4f);
        EXPECT_LT(c.b, 0.45f);
        EXPECT_GT(c.r - c.b, 0.4f);
    }
    // Well outside the glow the floor is not orange.
    const rt::Color floor = at(centre + Vec2{-1.5f, 0.0f});
    EXPECT_FALSE(floor.r > 0.75f && floor.b < 0.45f && floor.r - floor.b > 0.4f);
    // The item picture covers the glow's middle: it is not the glow's colour there.
    const rt::Color item = at(centre);
    const rt::Color rim = at(centre + Vec2{0.5f, 0.0f});
    EXPECT_GT(std::abs(item.r - rim.r) + std::abs(item.g - rim.g) + std::abs(item.b - rim.b), 0.1f);
}

TEST_F(DropItemsInTheScene, AStageChangeLeavesNoItemOrGlowAndTheNextFloorStartsWithEmptyRoomLists) {
    EffectManager* fx = Effects();
    auto* dungeon = rt::findComponent<game::DungeonGenerationSystem>(scene, "GameManager");
    auto* stage = rt::findComponent<game::StageManager>(scene, "GameManager");
    ASSERT_TRUE(fx && dungeon && stage);
    const int before = fx->GetActiveDropItemCount();  // what the entry room holds already
    DropItemInfo* lying = DropLegend();
    runner.frames(80);  // past its 1.2 s delay
    const rt::Vec2i room = Player()->GetRoomPos();
    ASSERT_TRUE(fx->CreateDropItem(room, 0.0f, 0.0f, 0.0f, 1, 12000, 3, false));
    DropItemInfo* waiting = fx->inUseDropItems.back()->getComponent<DropItemInfo>();
    fx->SetActiveItems(room.x, room.y, false);
    ASSERT_EQ(fx->GetActiveDropItemCount(), before + 2);
    EXPECT_FALSE(lying->gameObject().activeSelf());
    EXPECT_FALSE(waiting->gameObject().activeSelf());
    EXPECT_TRUE(waiting->GetUsingThisObject()) << "hidden in its delay, still in use";

    stage->ChangeStage(0, 2, 0);
    runner.frames(120);
    ASSERT_EQ(stage->tower, (game::StageManager::Tower{0, 2, 0}));
    for (const auto& r : fx->inUseDropItems) {
        const DropItemInfo* d = r->getComponent<DropItemInfo>();
        ADD_FAILURE() << "in use: " << d->GetItemInfo().id() << " room " << d->roomPos.x << "," << d->roomPos.y
                      << " active " << r->activeSelf();
    }
    EXPECT_EQ(fx->GetActiveDropItemCount(), 0);
    EXPECT_TRUE(fx->inUseItemEffects.empty());
    EXPECT_EQ(ShownDropsAndGlows(), 0);
    EXPECT_EQ(lying->GetItemInfo().id(), 0);
    EXPECT_EQ(waiting->GetItemInfo().id(), 0);
    ASSERT_FALSE(dungeon->map.empty());
    EXPECT_EQ(fx->GetDropItemsInRoom().size(), dungeon->map.size());
    EXPECT_EQ(fx->dropItemEffectsInRoom.size(), dungeon->map.size());
    for (const auto& r : dungeon->map) {
        ASSERT_EQ(fx->GetDropItemsInRoom().count(r.cell()), 1u);
        EXPECT_TRUE(fx->GetDropItemsInRoom().at(r.cell()).empty());
        EXPECT_TRUE(fx->dropItemEffectsInRoom.at(r.cell()).empty());
    }
}

TEST_F(DropItemsInTheScene, AfterASceneReloadDropsAndGlowsFindTheNewManagers) {
    DropLegend();
    const rt::Ref<EffectManager> before(Effects());
    EXPECT_EQ(DropItemInfo::effectManager.get(), before.get());
    scene.reload();
    runner.frames(3);
    EffectManager* after = Effects();
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(before) << "the old scene's manager is gone";
    EXPECT_EQ(DropItemInfo::effectManager.get(), after) << "found again by the new scene's drops";
    EXPECT_EQ(game::EnableObjectChecker::effectManager.get(), after);
    EXPECT_EQ(DropItemInfo::playerTf.get(), scene.find("Player"));

    const int lying = after->GetActiveDropItemCount();
    DropItemInfo* drop = DropLegend();
    ASSERT_EQ(after->GetActiveDropItemCount(), lying + 1);
    drop->DisableItem();
    EXPECT_EQ(after->GetActiveDropItemCount(), lying) << "released into the new scene's manager";
    EXPECT_FALSE(drop->GetDropItemEffect());
}

}  // namespace
