// The seasonal room of a tower floor while the Christmas event runs: over many floors it gets
// three or four event monsters or the event boss, in a room that is not the entry room, and
// nothing at all while the event is off.
#include <gtest/gtest.h>

#include <string>

#include "../../monsters/monster_manager_test_world.h"
#include "monsters/monster_templates.h"
#include "platform/data/date_time.h"
#include "shops/server_time_manager.h"

namespace game::test {
namespace {

// Fills the same tower floor from 40 different seeds and tallies where the event monsters and the
// event boss turn up. PlaceFloors first sets the clock that decides whether the event runs, then
// places each floor and adds what it finds in the rooms to one SeasonalCount. The tests run it
// with the event on and off and judge the totals.
struct SeasonalCount {
    int floorsWithMonsters = 0;
    int floorsWithBoss = 0;
    // Starts above any expected count so that the first floor with monsters replaces it; it stays
    // 99 when there is none.
    int monstersPerFloorMin = 99;
    int monstersPerFloorMax = 0;
    int inEntryRoom = 0;
};

SeasonalCount PlaceFloors(bool eventOn) {
    ManagerWorld w;
    RegisterMonsterTemplates();
    auto* clock = w.w.gameManager->addComponent<ServerTimeManager>();
    w.events->timeManager = clock;
    // Only a synced time inside the season switches the event on. Without it the clock stays
    // unsynced, which is the "off" case.
    if (eventOn) clock->SetSyncedForTest(rt::DateTime::utc(2025, 12, 25, 3, 0, 0).utcTicks());
    EXPECT_EQ(w.events->IsChristmasEventActive(), eventOn);
    w.manager->nowMonsterTowerType = -1;
    w.manager->pastOtherWorld = true;
    SeasonalCount n;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // A fresh source for each seed makes every floor repeatable and independent of the draws
        // before it.
        rt::GeneratorSource draws(seed);
        rt::Random::ScopedSource scope(draws);
        w.manager->SetRoomMonster(0, 45, 3, false);
        int monsters = 0;
        bool boss = false;
        for (const auto& [room, list] : *w.manager->monstersInRoom) {
            for (const auto& r : list) {
                const rt::GameObject* o = r.get();
                if (!o) continue;
                const bool mon = o->name().find("ChristmasMon") != std::string::npos;
                const bool b = o->name().find("ChristmasBoss") != std::string::npos;
                if ((mon || b) && room == w.dungeon->firstPos) ++n.inEntryRoom;
                monsters += mon ? 1 : 0;
                boss = boss || b;
            }
        }
        if (monsters > 0) {
            ++n.floorsWithMonsters;
            n.monstersPerFloorMin = std::min(n.monstersPerFloorMin, monsters);
            n.monstersPerFloorMax = std::max(n.monstersPerFloorMax, monsters);
        }
        n.floorsWithBoss += boss ? 1 : 0;
        // A floor takes either the monsters or the boss, never both.
        EXPECT_FALSE(boss && monsters > 0) << "one kind a floor";
    }
    return n;
}

TEST(ChristmasPlacement, TheSeasonalRoomGetsEventMonstersOrTheBoss) {
    const SeasonalCount n = PlaceFloors(true);
    EXPECT_GT(n.floorsWithMonsters, 5);
    EXPECT_GT(n.floorsWithBoss, 2);
    EXPECT_EQ(n.monstersPerFloorMin, 3);
    EXPECT_EQ(n.monstersPerFloorMax, 4);
    EXPECT_EQ(n.inEntryRoom, 0);
}

TEST(ChristmasPlacement, NothingWhileTheEventIsOff) {
    const SeasonalCount n = PlaceFloors(false);
    EXPECT_EQ(n.floorsWithMonsters, 0);
    EXPECT_EQ(n.floorsWithBoss, 0);
}

}  // namespace
}  // namespace game::test
