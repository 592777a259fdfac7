// The demon realm in the main scene: an encounter builds other world 9 as the realm, with its
// tiles, backdrop and decorations, and its return portal dressed as the demon gate; a drawn frame
// shows the floor, a light tower with its fire and the gate's rift.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_gate_visual.h"
#include "demonrealm/demon_realm_assets.h"
#include "demonrealm/demon_realm_brazier_rim.h"
#include "demonrealm/real_tower_boss_monster_info.h"
#include "dungeon/dungeon_generation_system.h"
#include "game/game_flags.h"
#include "game/main_scene_fixture.h"
#include "platform/core/find_component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_renderer.h"

namespace game {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class DemonRealmFrame : public test_support::MainSceneFixture {
protected:
    DemonRealmFrame() : MainSceneFixture({.width = kWidth, .height = kHeight, .touchscreen = false, .readsPixels = true}) {}

    // Enters the realm of demon boss 0 and lets the stage change and the first frames run.
    void EnterRealm() {
        EnterDemonRealmFromFlag(scene, 0);
        runner.frames(240);
    }
    DungeonGenerationSystem* Dungeon() { return rt::findComponent<DungeonGenerationSystem>(scene, "GameManager", true); }
    rt::GameObject* Decorations() {
        for (rt::GameObject* g : scene.roots())
            if (g->name() == "DemonRealmEnvironment" && !g->destroyQueued()) return g;
        return nullptr;
    }
    // The colour drawn at a world point.
    rt::Color At(const std::vector<std::uint32_t>& px, rt::Vec2 world) {
        const rt::Vec2 s = rt::Camera2D::main(scene)->worldToScreenPoint(world);
        const int x = static_cast<int>(s.x);
        const int y = kHeight - 1 - static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << world.x << ", " << world.y << " is off screen";
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return rt::Color::clear();
        return rt::unpackRgba(px[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)]);
    }
    void PutPlayer(rt::Vec2 at) {
        rt::GameObject* player = scene.find("Player");
        player->transform().setPosition(at);
        if (auto* body = player->getComponent<rt::Rigidbody2D>()) {
            body->setPosition(at);
            body->setVelocity({});
        }
    }
    static std::string Describe(rt::Color c) {
        return std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b);
    }
};

TEST_F(DemonRealmFrame, AnEncounterBuildsWorldNineAsTheRealm) {
    EnterRealm();
    DungeonGenerationSystem* dungeon = Dungeon();
    ASSERT_NE(dungeon, nullptr);
    ASSERT_TRUE(dungeon->IsDemonRealm());
    EXPECT_EQ(dungeon->GroundTilePath(), kDemonRealmGroundTile);
    EXPECT_EQ(dungeon->WallTilePath(), kDemonRealmWallTopTile);
    const rt::Color backdrop = dungeon->BackdropColor();
    EXPECT_NEAR(backdrop.r, 0.22f, 1e-4f);
    EXPECT_NEAR(backdrop.g, 0.18f, 1e-4f);
    EXPECT_NEAR(backdrop.b, 0.24f, 1e-4f);

    rt::GameObject* decorations = Decorations();
    ASSERT_NE(decorations, nullptr);
    EXPECT_EQ(decorations->children().size(), 13u);
    int towers = 0;
    int lips = 0;
    for (rt::GameObject* piece : decorations->children()) {
        if (piece->name() != "DemonLightTower") continue;
        ++towers;
        if (rt::GameObject* bowl = piece->find("Brazier"); bowl && bowl->getComponent<DemonRealmBrazierRim>() &&
                                                           bowl->find("FrontLip"))
            ++lips;
    }
    EXPECT_EQ(towers, 6);
    EXPECT_EQ(lips, 6) << "every light tower's bowl has its front lip";

    // The return portal below the start wears the held-open gate.
    rt::GameObject* copy = nullptr;
    for (DemonGateReturnVisual* look : scene.findObjectsOfType<DemonGateReturnVisual>())
        if (look->Applied()) copy = look->Appearance();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy()) << "the portal stands open from the start";

    // World 9's own boss, the dark dragon, does not stand in the realm.
    rt::GameObject* monsters = scene.find("Monsters");
    ASSERT_NE(monsters, nullptr);
    for (rt::GameObject* m : monsters->children()) {
        EXPECT_FALSE(m->activeInHierarchy() && m->name().rfind("OtherBoss", 0) == 0) << m->name();
    }
    // The demon boss of the encounter does.
    bool demonBoss = false;
    for (RealTowerBossMonsterInfo* boss : scene.findObjectsOfType<RealTowerBossMonsterInfo>()) demonBoss |= boss->bossNameNum == 0;
    EXPECT_TRUE(demonBoss);
}

TEST_F(DemonRealmFrame, TheDrawnFrameShowsTheFloorALightTowersFireAndTheRift) {
    EnterRealm();
    ASSERT_TRUE(Dungeon() && Dungeon()->IsDemonRealm());
    const std::vector<std::uint32_t> px = painter->readPixels();
    // The floor: dark violet-grey stone.
    const rt::Color floor = At(px, {9.5f, 7.5f});
    EXPECT_LT(floor.r, 0.35f) << Describe(floor);
    EXPECT_LT(floor.g, floor.r + 0.02f) << Describe(floor);
    EXPECT_GT(floor.b, floor.g) << Describe(floor);
    // The lower left light tower at (12.2, 3.2): its stone pillar, and violet fire over its bowl.
    const rt::Color pillar = At(px, {12.2f, 3.6f});
    EXPECT_LT(pillar.r, 0.3f) << Describe(pillar);
    int violet = 0;
    for (float x = 11.6f; x < 12.8f; x += 0.05f)
        for (float y = 5.3f; y < 6.6f; y += 0.05f)
            if (const rt::Color c = At(px, {x, y}); c.b > 0.3f && c.b > c.g + 0.15f) ++violet;
    EXPECT_GT(violet, 30) << "the brazier's violet rim and fire";
    // The gate over the return portal at (17, 3): the rift's dark heart with its violet rim.
    int rift = 0;
    for (float x = 16.2f; x < 17.8f; x += 0.1f)
        if (const rt::Color c = At(px, {x, 3.6f}); c.b > c.g + 0.15f) ++rift;
    EXPECT_GT(rift, 4) << "the rift's violet";

    // Below the throne at (17, 20.4): its red seat cloth between its dark stone arms (the demon
    // boss, who stands before it, stepped aside).
    for (RealTowerBossMonsterInfo* boss : scene.findObjectsOfType<RealTowerBossMonsterInfo>()) boss->gameObject().setActive(false);
    PutPlayer({17.0f, 18.5f});
    runner.frames(90);
    const std::vector<std::uint32_t> near = painter->readPixels();
    const rt::Color seat = At(near, {17.0f, 23.4f});
    EXPECT_GT(seat.r, seat.g + 0.15f) << Describe(seat);
    EXPECT_GT(seat.r, seat.b) << Describe(seat);
    const rt::Color arm = At(near, {15.5f, 22.0f});
    EXPECT_LT(arm.r, 0.35f) << Describe(arm);
}

}  // namespace
}  // namespace game
