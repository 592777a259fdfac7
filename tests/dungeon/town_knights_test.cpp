// The town's two guard knights on a tower floor: set up as allied fighters at their posts when
// the town stands, registered in the entry room only then (FirstSetRoom), and neither set up nor
// registered on a floor without a town, where they are hidden.
#include <gtest/gtest.h>

#include "bosses/boss_monster_info.h"
#include "floor_test_world.h"
#include "monsters/monster_manager.h"
#include "monsters/npc_supporter.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"

namespace game {
namespace {

using test::FloorWorld;

void BuildTowerSeeded(FloorWorld& w, int type, int floor, int difficult) {
    rt::GeneratorSource source(7);
    rt::Random::ScopedSource scope(source);
    w.BuildTower(type, floor, difficult);
}

int Registered(const MonsterManager& m, const DungeonGenerationSystem& d) {
    int n = 0;
    for (const rt::Ref<rt::GameObject>& k : {d.knightNPC0, d.knightNPC1})
        if (k && m.GetAllMonstersDict().contains(k->instanceId())) ++n;
    return n;
}

TEST(TownKnights, WithTheTownTheyStandSetUpAtTheirPostsAndJoinTheEntryRoom) {
    FloorWorld w;
    MonsterManager* manager = w.gameManager->addComponent<MonsterManager>();
    BuildTowerSeeded(w, 0, 1, 0);
    for (const rt::Ref<rt::GameObject>& k : {w.dungeon->knightNPC0, w.dungeon->knightNPC1}) {
        ASSERT_TRUE(k);
        EXPECT_TRUE(k->activeSelf());
        const auto* info = k->getComponent<NpcSupporterInfo>();
        const auto* action = k->getComponent<NpcSupporterAction>();
        ASSERT_TRUE(info && action);
        EXPECT_TRUE(info->isAlive) << "set up";
        EXPECT_EQ(info->GetRoom(), w.dungeon->firstPos);
        EXPECT_EQ(action->standPos, k->transform().position()) << "its post is where it stands";
        EXPECT_TRUE(action->patternOn);
    }
    w.dungeon->FirstSetRoom();
    EXPECT_EQ(Registered(*manager, *w.dungeon), 2);
    EXPECT_EQ(manager->GetNowAmountMonsterNum(w.dungeon->firstPos), 2);
}

TEST(TownKnights, WithoutTheTownTheyAreHiddenAndNotRegistered) {
    FloorWorld w;
    MonsterManager* manager = w.gameManager->addComponent<MonsterManager>();
    BuildTowerSeeded(w, 2, 1, 0);  // two towers beyond the last beaten lord: no town
    ASSERT_TRUE(w.dungeon->knightNPC0);
    EXPECT_FALSE(w.dungeon->knightNPC0->activeSelf());
    EXPECT_FALSE(w.dungeon->knightsPlaced);
    w.dungeon->FirstSetRoom();
    EXPECT_EQ(Registered(*manager, *w.dungeon), 0) << "waking the entry room must not show them again unset";
    EXPECT_EQ(manager->GetNowAmountMonsterNum(w.dungeon->firstPos), 0);
}

}  // namespace
}  // namespace game
