// The main scene as a player meets it, run headless with scripted input.
#include <gtest/gtest.h>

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
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/render/painter.h"
#include "platform/render/sdl_painter.h"
#include "platform/text/localization.h"
#include "main_scene_fixture.h"
#include "support/temp_folder.h"

namespace {

class MainSceneRun : public test_support::MainSceneFixture {
protected:
    MainSceneRun() : MainSceneFixture({.width = 1280, .height = 720}) {}
    void play(const char* script) {
        auto r = rt::InputScript::parse(script);
        ASSERT_TRUE(r.ok()) << r.error;
        systems.input->playScript(r.script);
    }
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

TEST_F(MainSceneRun, PanelButtonTogglesThePanelByMouseAndLeavesTheHudBelow) {
    rt::GameObject* panel = scene.findIncludingInactive("Canvas2/TestRoomPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    // The button sits at the lower right (1920x1080 reference scaled to 1280x720).
    play("5 mouse left down 1140 560\n6 mouse left up 1140 560\n");
    runner.frames(10);
    EXPECT_TRUE(panel->activeSelf());
    // The panel is drawn over the floor at the screen's centre: a dark panel colour there.
    rt::Color c = pixel(640, 300);
    EXPECT_LT(c.r + c.g + c.b, 0.6f) << "panel body at the centre";
    play("15 mouse left down 1140 560\n16 mouse left up 1140 560\n");
    runner.frames(10);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MainSceneRun, TouchStickGivesADirectionWhileHeld) {
    play("3 touch 0 down 200 560\n5 touch 0 move 320 560\n");
    runner.frames(8);
    EXPECT_TRUE(game::TouchStick::Held());
    EXPECT_GT(game::TouchStick::Direction().x, 0.5f);
    EXPECT_NEAR(game::TouchStick::Direction().y, 0.0f, 0.05f);
    play("10 touch 0 up\n");
    runner.frames(4);
    EXPECT_FALSE(game::TouchStick::Held());
    EXPECT_EQ(game::TouchStick::Direction(), rt::Vec2{});
}

TEST_F(MainSceneRun, KeyboardPadAndTouchStickEachMoveThePlayer) {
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
    play("90 touch 0 down 200 560\n92 touch 0 move 80 560\n115 touch 0 up\n");
    runner.frames(40);
    const rt::Vec2 afterTouch = player->transform().position();
    EXPECT_LT(afterTouch.x - afterPad.x, -1.0f) << "dragging the touch stick left walks left";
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

TEST_F(MainSceneRun, EntryRoomMonstersAreSetUpForTheStageNoticeThePlayerAndHurtIt) {
    runner.frames(1);  // the test room is furnished when the scene starts
    const auto* dungeon = scene.find("GameManager")->getComponent<game::DungeonGenerationSystem>();
    ASSERT_NE(dungeon, nullptr);
    const rt::Vec2 lo = dungeon->GetRoomAreaMinPos(dungeon->firstPos);
    const rt::Vec2 hi = dungeon->GetRoomAreaMaxPos(dungeon->firstPos);
    std::vector<game::MonsterInfo*> monsters;
    for (rt::GameObject* m : scene.find("Monsters")->children())
        if (m->name().rfind("TowerMon", 0) == 0 && m->getComponent<game::MonsterInfo>()->GetRoom() == dungeon->firstPos)
            monsters.push_back(m->getComponent<game::MonsterInfo>());
    ASSERT_EQ(monsters.size(), 3u) << "the placement puts nothing in the entry room";
    for (game::MonsterInfo* m : monsters) {
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->IsAlive());
        EXPECT_EQ(m->curHP, m->GetMaxHP());
        EXPECT_GT(m->GetAmountPower(), rt::BigInt(0));
        EXPECT_EQ(m->GetRoom(), dungeon->firstPos);
        const rt::Vec2 p = m->transform().position();
        EXPECT_TRUE(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) << m->gameObject().name();
    }
    // A normal monster of the first floor of the first tower.
    EXPECT_EQ(monsters[0]->GetMaxHP(), rt::BigInt(49));

    // Walking a little towards them brings the player inside their noticing range; they come and
    // dash into it.
    auto* player = scene.find("Player")->getComponent<game::PlayerInfo>();
    const auto fullHealth = player->GetCurHP();
    play("10 key leftArrow down\n40 key leftArrow up\n");
    runner.frames(600);
    EXPECT_LT(player->GetCurHP(), fullHealth);
}

TEST_F(MainSceneRun, TheGatekeeperNextDoorWaitsForThePlayerAndItsDeathPaysCountsAndDrops) {
    runner.frames(1);
    rt::GameObject* host = scene.find("GameManager");
    auto* manager = host->getComponent<game::MonsterManager>();
    auto* stage = host->getComponent<game::StageManager>();
    auto* effects = host->getComponent<game::EffectManager>();
    ASSERT_TRUE(manager && stage && effects);
    // The floor's own boss sleeps in the boss room; the gatekeeper next door stands awake.
    ASSERT_EQ(manager->GetBossMonstersDict().size(), 2u);
    rt::GameObject* boss = nullptr;
    for (const auto& [id, obj] : manager->GetBossMonstersDict())
        if (obj && obj->activeSelf()) boss = obj.get();
    ASSERT_NE(boss, nullptr);
    auto* info = boss->getComponent<game::MonsterInfo>();
    auto* action = boss->getComponent<game::MonsterAction>();
    ASSERT_TRUE(info && action);
    EXPECT_GE(info->monType, 100);
    EXPECT_LE(info->monType, 199) << "a gatekeeper is a middle boss";
    EXPECT_EQ(stage->clearConditionMonNum, 2) << "the floor boss and the gatekeeper count for the floor";
    const rt::Vec2i room = info->GetRoom();
    EXPECT_NE(room, scene.find("GameManager")->getComponent<game::DungeonGenerationSystem>()->firstPos);
    EXPECT_EQ(manager->GetActiveBossMonsters(room).size(), 1u) << "it waits in its room's special list";
    EXPECT_FALSE(action->specialMonsterFirstPatternOn);

    // The player walks in (stands in its room): the room's trigger wakes it.
    rt::GameObject* player = scene.find("Player");
    const rt::Vec2 lo = manager->GetRoomMinPos(room);
    const rt::Vec2 hi = manager->GetRoomMaxPos(room);
    player->transform().setPosition((lo + hi) * 0.5f + rt::Vec2{3.0f, 3.0f});
    runner.frames(5);
    EXPECT_TRUE(action->specialMonsterFirstPatternOn);
    EXPECT_EQ(player->getComponent<game::PlayerInfo>()->GetRoomPos(), room);

    // Its death: the first gatekeeper kill of tower 0 is counted, its gold flies to the player,
    // its potions and evil stone fall in its room, and after a second it leaves the registries.
    auto* playerInfo = player->getComponent<game::PlayerInfo>();
    const rt::BigInt goldBefore = playerInfo->GetHaveGolds();
    const int dropsBefore = effects->GetActiveDropItemCount();
    info->DeadMonster();
    EXPECT_EQ(rt::SecurePrefs::getInt("FirstBossKill"), 1);
    EXPECT_EQ(rt::SecurePrefs::getInt("KilledMonster"), 1);
    EXPECT_EQ(stage->clearConditionMonNum, 1);
    EXPECT_FALSE(manager->IsBossMonster(boss));
    EXPECT_GE(effects->GetActiveDropItemCount(), dropsBefore + 2);
    runner.frames(120);
    EXPECT_GT(playerInfo->GetHaveGolds(), goldBefore);
    EXPECT_FALSE(boss->activeSelf());
    EXPECT_EQ(manager->GetNowAmountMonsterNum(room), 0);
}

}  // namespace
