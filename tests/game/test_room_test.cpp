// The main scene as a player meets it, run headless with scripted input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/main_scene.h"
#include "game/test_room.h"
#include "dungeon/dungeon_generation_system.h"
#include "items/inventory_manager.h"
#include "monsters/monster_action.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "dungeon/stage_manager.h"
#include "effects/effect_manager.h"
#include "player/player_info.h"
#include "platform/app/app.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/render/painter.h"
#include "platform/render/sdl_painter.h"
#include "platform/text/localization.h"
#include "main_scene_fixture.h"
#include "support/temp_folder.h"

namespace {

class MainSceneRun : public test_support::MainSceneFixture {
protected:
    MainSceneRun() : MainSceneFixture({.width = 1280, .height = 720}) {}
    // Colour at a painter pixel (top-left origin).
    rt::Color pixel(int x, int y) {
        auto px = painter->readPixels();
        return rt::unpackRgba(px[static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)]);
    }
};

TEST_F(MainSceneRun, HostObjectsAndCanvasesExist) {
    for (const char* name : {"GameManager", "Player", "FxManager", "BgmManager", "Canvas", "Canvas2", "CanvasWorld",
                             "Monsters", "Effects", "Numbers", "Objects", "Grid"})
        EXPECT_NE(scene.find(name), nullptr) << name;
    EXPECT_NE(scene.find("Canvas/NormalPanel/ExpBox/Text"), nullptr);
}

TEST_F(MainSceneRun, KeyboardAndPadEachMoveThePlayer) {
    rt::GameObject* player = scene.find("Player");
    ASSERT_NE(player, nullptr);
    runner.frames(5);
    const rt::Vec2 start = player->transform().position();
    play("10 key rightArrow down\n30 key rightArrow up\n");
    runner.frames(40);
    const rt::Vec2 afterKeys = player->transform().position();
    EXPECT_GT(afterKeys.x - start.x, 1.0f) << "the right arrow walks right";
    play("50 pad leftStick 0 1\n70 pad leftStick 0 0\n");
    runner.frames(40);
    const rt::Vec2 afterPad = player->transform().position();
    EXPECT_GT(afterPad.y - afterKeys.y, 1.0f) << "the stick walks up";
}

TEST_F(MainSceneRun, WalkingToADroppedSwordAndPressingZPutsItInTheBagFile) {
    // The sword lies 1.5 left of and 3 below the player's start point in the entry room.
    play("10 key leftArrow down\n10 key downArrow down\n30 key leftArrow up\n30 key downArrow up\n60 key z down\n"
         "62 key z up\n");
    runner.frames(80);
    auto* bag = scene.find("GameManager")->getComponent<game::InventoryManager>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->GetItemNumFromInventoryAndStorage(100000), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "InventoryData"));
    EXPECT_TRUE(std::filesystem::exists(folder / "InventoryData.lkg"));
}

TEST_F(MainSceneRun, TheFloorIsPlacedWithAnEmptyEntryRoomAndAwakeRoomsAroundIt) {
    runner.frames(2);  // the floor is placed when the scene starts; the room map a frame later
    rt::GameObject* host = scene.find("GameManager");
    const auto* dungeon = host->getComponent<game::DungeonGenerationSystem>();
    const auto* manager = host->getComponent<game::MonsterManager>();
    ASSERT_TRUE(dungeon && manager);
    // The entry room holds no enemy: its list holds the town's two guard knights alone.
    ASSERT_TRUE(manager->monstersInRoom.has_value());
    const auto& entry = manager->monstersInRoom->at(dungeon->firstPos);
    ASSERT_EQ(entry.size(), 2u);
    for (const auto& knight : entry) {
        ASSERT_TRUE(knight);
        EXPECT_TRUE(knight == dungeon->knightNPC0 || knight == dungeon->knightNPC1) << knight->name();
        EXPECT_TRUE(knight->activeSelf()) << "the knights stand awake at their posts";
    }

    // Every other room of the floor has its ordinary monsters; those of the rooms next to the
    // player's are awake, the others asleep until the player comes near.
    const rt::Vec2i first = dungeon->firstPos;
    int awakeRooms = 0, asleepRooms = 0;
    for (const game::DungeonGenerator::Room& room : dungeon->map) {
        if (room.isSecretRoom) continue;
        const rt::Vec2i cell = room.cell();
        if (cell == first || cell == dungeon->bossPos) continue;
        int normals = 0;
        bool anyActive = false;
        for (rt::GameObject* m : scene.find("Monsters")->children()) {
            const auto* info = m->getComponent<game::MonsterInfo>();
            if (!info || info->GetRoom() != cell || m->name().rfind("TowerMon", 0) != 0) continue;
            ++normals;
            anyActive = anyActive || m->activeSelf();
        }
        if (cell == dungeon->treasurePos) continue;
        EXPECT_GE(normals, 43) << cell.x << "," << cell.y;
        const bool near = std::abs(cell.x - first.x) <= 1 && std::abs(cell.y - first.y) <= 1;
        EXPECT_EQ(anyActive, near) << cell.x << "," << cell.y;
        (near ? awakeRooms : asleepRooms) += 1;
    }
    EXPECT_GT(awakeRooms, 0);

    // A normal monster of the first floor of the first tower.
    for (rt::GameObject* m : scene.find("Monsters")->children())
        if (m->name().rfind("TowerMon0000", 0) == 0) {
            EXPECT_EQ(m->getComponent<game::MonsterInfo>()->GetMaxHP(), rt::BigInt(49));
            break;
        }
}

TEST_F(MainSceneRun, TheFloorBossWaitsInTheBossRoomAndItsDeathClearsTheFloor) {
    runner.frames(2);
    rt::GameObject* host = scene.find("GameManager");
    auto* manager = host->getComponent<game::MonsterManager>();
    auto* stage = host->getComponent<game::StageManager>();
    auto* effects = host->getComponent<game::EffectManager>();
    const auto* dungeon = host->getComponent<game::DungeonGenerationSystem>();
    ASSERT_TRUE(manager && stage && effects && dungeon);
    ASSERT_EQ(manager->GetBossMonstersDict().size(), 1u);
    rt::GameObject* boss = manager->GetBossMonstersDict().begin()->second.get();
    ASSERT_NE(boss, nullptr);
    auto* info = boss->getComponent<game::MonsterInfo>();
    auto* action = boss->getComponent<game::MonsterAction>();
    ASSERT_TRUE(info && action);
    EXPECT_GE(info->monType, 100);
    EXPECT_LE(info->monType, 199) << "the floor boss of a tower's first floor is a gatekeeper";
    EXPECT_EQ(info->GetRoom(), dungeon->bossPos);
    EXPECT_EQ(stage->clearConditionMonNum, 1) << "only the floor boss counts on tower 0 floor 1";
    EXPECT_FALSE(action->specialMonsterFirstPatternOn);

    // The player walks in (stands in its room): the room's trigger wakes it.
    rt::GameObject* player = scene.find("Player");
    const rt::Vec2i room = info->GetRoom();
    const rt::Vec2 lo = manager->GetRoomMinPos(room);
    const rt::Vec2 hi = manager->GetRoomMaxPos(room);
    player->transform().setPosition((lo + hi) * 0.5f + rt::Vec2{3.0f, 3.0f});
    runner.frames(5);
    EXPECT_TRUE(action->specialMonsterFirstPatternOn);
    EXPECT_EQ(player->getComponent<game::PlayerInfo>()->GetRoomPos(), room);

    // Its death: the first gatekeeper kill of tower 0 is counted, the floor is cleared (the
    // highest level reached becomes 1), its gold flies to the player and its loot falls.
    auto* playerInfo = player->getComponent<game::PlayerInfo>();
    const rt::BigInt goldBefore = playerInfo->GetHaveGolds();
    const int dropsBefore = effects->GetActiveDropItemCount();
    info->DeadMonster();
    EXPECT_EQ(rt::SecurePrefs::getInt("FirstBossKill"), 1);
    runner.frames(65);  // a boss counts its kill and the floor one second into its death
    EXPECT_EQ(rt::SecurePrefs::getInt("KilledMonster"), 1);
    EXPECT_EQ(stage->clearConditionMonNum, 0);
    EXPECT_TRUE(stage->floorCleared);
    EXPECT_EQ(rt::SecurePrefs::getInt(game::StageManager::HighLevelKey), 1);
    EXPECT_FALSE(manager->IsBossMonster(boss));
    EXPECT_GT(effects->GetActiveDropItemCount(), dropsBefore);
    runner.frames(120);
    EXPECT_GT(playerInfo->GetHaveGolds(), goldBefore);
    EXPECT_TRUE(boss->activeSelf()) << "a boss stays in its death pose until the stage removes it";
    bool listed = false;
    for (const auto& r : manager->monstersInRoom->at(room)) listed = listed || r.get() == boss;
    EXPECT_FALSE(listed) << "out of its room";
}

}  // namespace
