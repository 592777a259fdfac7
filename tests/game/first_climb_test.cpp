// The first climb as a player meets it, in the whole main scene: the floor boss falls, the boss
// door's portal opens, the player steps into it (its label and the HUD's portal button appear),
// opens the portal panel with the attack key, confirms the next floor with it, and after the
// cover stands on floor 2, whose entry portal opens a second later. The stored position and the
// highest level reached are read back from the data folder.
#include <gtest/gtest.h>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/portal_object_script.h"
#include "dungeon/portal_ui.h"
#include "dungeon/stage_manager.h"
#include "hud/char_control_ui.h"
#include "main_scene_fixture.h"
#include "monsters/monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/core/find_component.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "player/player_info.h"

namespace {

using game::StageManager;

class FirstClimb : public test_support::MainSceneFixture {
protected:
    FirstClimb() : MainSceneFixture({.width = 1280, .height = 720}) {}
    static game::PortalObjectScript* PortalOf(const rt::Ref<rt::GameObject>& door) {
        return game::DungeonGenerationSystem::FloorPortalOf(door.get());
    }
    static bool PortalOpen(const game::PortalObjectScript* portal) {
        const rt::GameObject* on = portal->onEffect.get();
        return on && on->activeSelf();
    }
};

TEST_F(FirstClimb, TheBossFallsThePlayerTakesItsPortalAndStandsOnFloorTwo) {
    runner.frames(70);  // the entry portal opens a second after the floor starts
    rt::GameObject* host = scene.find("GameManager");
    auto* stage = host->getComponent<StageManager>();
    auto* dungeon = host->getComponent<game::DungeonGenerationSystem>();
    auto* monsters = host->getComponent<game::MonsterManager>();
    auto* controls = rt::findComponent<game::CharControlUI>(scene, "GameManager");
    auto* panel = host->getComponent<game::PortalUI>();
    ASSERT_TRUE(stage && dungeon && monsters && panel);
    ASSERT_NE(controls, nullptr);
    ASSERT_EQ(stage->tower, (StageManager::Tower{0, 1, 0}));

    game::PortalObjectScript* entry = PortalOf(dungeon->firstDoor);
    game::PortalObjectScript* exit = PortalOf(dungeon->bossDoor);
    ASSERT_TRUE(entry && exit);
    EXPECT_EQ(entry->GetPortalType(), 4) << "the first floor's entry portal leads back to it";
    EXPECT_EQ(exit->GetPortalType(), 1);
    EXPECT_TRUE(PortalOpen(entry));
    EXPECT_FALSE(PortalOpen(exit)) << "the boss door opens only when the floor is cleared";

    // The floor boss falls: the floor is cleared and its portal opens.
    ASSERT_EQ(monsters->GetBossMonstersDict().size(), 1u);
    rt::GameObject* boss = monsters->GetBossMonstersDict().begin()->second.get();
    boss->getComponent<game::MonsterInfo>()->DeadMonster();
    runner.frames(65);  // a boss counts for the floor one second into its death
    EXPECT_TRUE(stage->floorCleared);
    EXPECT_TRUE(PortalOpen(exit));

    // The player steps into it: the HUD offers the next floor.
    rt::GameObject* player = scene.find("Player");
    player->transform().setPosition(exit->transform().position());
    runner.frames(5);
    EXPECT_EQ(controls->portalType, 1);
    rt::GameObject* label = scene.findIncludingInactive("PortalNameUI");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeInHierarchy());

    // The portal key opens the panel proposing the next floor (the game pauses); the attack key
    // chooses the floor under the cursor and confirms it.
    EXPECT_EQ(controls->nowAttackBtType, game::CharControlUI::PortalUp) << "the attack button shows the way up";
    play("1 key s down\n3 key s up\n");
    runner.frames(6);
    EXPECT_TRUE(panel->panelOn);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_EQ(panel->targetTowerInfo, (StageManager::Tower{0, 2, 0}));
    // The cursor starts on the player's own floor; Up reaches the next floor above it.
    play("1 key upArrow down\n3 key upArrow up\n");
    runner.frames(6);
    play("1 key space down\n3 key space up\n");
    runner.frames(6);
    EXPECT_TRUE(panel->clickOtherStagePopupOn);
    play("1 key space down\n3 key space up\n");
    runner.frames(6);
    EXPECT_FALSE(panel->panelOn);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);

    // After the cover the player stands on floor 2; its entry portal opens a second later.
    runner.frames(90);
    EXPECT_EQ(stage->tower, (StageManager::Tower{0, 2, 0}));
    EXPECT_EQ(player->getComponent<game::PlayerInfo>()->GetRoomPos(), dungeon->firstPos);
    entry = PortalOf(dungeon->firstDoor);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetPortalType(), 0) << "floor 2's entry portal leads down to floor 1";
    EXPECT_EQ(controls->portalType, -1) << "the portal the player left floor 1 by offers nothing on floor 2";
    runner.frames(70);
    EXPECT_TRUE(PortalOpen(entry));
    EXPECT_FALSE(stage->floorCleared) << "the new floor starts uncleared";

    // Read back from the data folder.
    store.reset();
    rt::SecurePrefs::Scoped reread(folder.path());
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::TowerFloorKey, 0), 2);
    EXPECT_EQ(rt::SecurePrefs::getInt(StageManager::HighLevelKey, 0), 1);
}

}  // namespace
