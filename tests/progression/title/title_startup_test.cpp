// The title manager's start-up on a new save (with the dawn check on the local clock) and its
// one-second tick on the game clock.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "dungeon/dungeon_generation_system.h"
#include "platform/core/time.h"
#include "platform/data/secure_prefs.h"
#include "progression/title_manager.h"
#include "support/case_name.h"
#include "title_test_world.h"

namespace game::test {
namespace {

// Runs the title manager's first frame on a new or a seeded store and then its one-second tick.
// Start-up happens inside Build, so the clock and the saved values have to be set between
// constructing the TitleWorld and calling Build. The tick is driven in two ways: direct TickSecond
// calls for exact counts, and RunSeconds to show that it follows the game clock and stops with it.
// Both counters gather seconds in memory and reach the store only in whole steps, which is why
// some tests also look at the pending fields.
struct StartCase {
    const char* name;
    int hour;
    int minute;
    // Minutes by which local time is ahead of UTC; hour and minute are local.
    int offsetMinutes;
    bool dawn;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class TitleStartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(TitleStartUp, GivesTheFirstTitlesSilentlyAndDawnSleepWithANotice) {
    const StartCase& c = GetParam();
    TitleWorld w;
    // The constructor has already set noon, so this must come after it, and before Build, where
    // the start-up reads the clock.
    TitleWorld::SetLocalTime(c.hour, c.minute, c.offsetMinutes);
    w.Build();
    // A new save earns these without play: Novice is always held, DestinedChallenger's first
    // threshold is 0, and FirstStep gives one star before any tower lord is cleared.
    std::set<TitleId> held = {TitleId::Novice, TitleId::DestinedChallenger, TitleId::FirstStep};
    if (c.dawn) held.insert(TitleId::DawnSleep);
    for (const TitleDefinition& d : TitleDatabase::All())
        EXPECT_EQ(TitleWorld::Stars(d.id), held.count(d.id) ? 1 : 0) << TitleDatabase::IdName(d.id);
    EXPECT_EQ(rt::SecurePrefs::getBool("Tt_DawnLogin", false), c.dawn);
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_Schema", 0), 1);
    EXPECT_EQ(w.titles->GetEquipped(), TitleId::None);
    // Only DawnSleep is announced, so one toast is expected although four titles were gained. The
    // ASSERT also guards the index below.
    if (c.dawn) {
        ASSERT_EQ(w.Toasts().size(), 1u);
        EXPECT_NE(w.Toasts()[0].find("★"), std::string::npos) << w.Toasts()[0];
    } else {
        // The streamed text is evaluated only when the check fails, that is when a toast exists,
        // so index 0 is not read from an empty list.
        EXPECT_TRUE(w.Toasts().empty()) << w.Toasts()[0];
    }
}

// The dawn window includes 4:00 and excludes 5:00. The Seoul case is 19:30 UTC on the day before,
// so a check made on UTC hours would miss it.
INSTANTIATE_TEST_SUITE_P(Table, TitleStartUp,
                         ::testing::Values(StartCase{"at noon", 12, 0, 0, false},
                                           StartCase{"a minute before four", 3, 59, 0, false},
                                           StartCase{"at four", 4, 0, 0, true},
                                           StartCase{"at half past four", 4, 30, 0, true},
                                           StartCase{"at half past four in Seoul", 4, 30, 9 * 60, true},
                                           StartCase{"at five", 5, 0, 0, false}),
                         test_support::CaseName{});

// A stored schema is kept.
TEST(TitleSavedGameStartUp, ALaterSchemaIsKept) {
    TitleWorld w;
    rt::SecurePrefs::setInt("Tt_Schema", 2);
    w.Build();
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_Schema", 0), 2);
}

// A saved game keeps its stars and gains, silently, what its stored values earn by now.
TEST(TitleSavedGameStartUp, StoredValuesRaiseStarsSilently) {
    TitleWorld w;
    rt::SecurePrefs::setInt("Tt_DeathCount", 60);
    rt::SecurePrefs::setInt("KilledMonster", 10000);
    // No value behind Wanderer is stored, yet the two stars must survive the start-up.
    TitleSavedState::SetStars(TitleId::Wanderer, 2);
    w.Build();
    EXPECT_EQ(TitleWorld::Stars(TitleId::RisenFromDefeat), 2);
    EXPECT_EQ(TitleWorld::Stars(TitleId::Slayer), 1);
    EXPECT_EQ(TitleWorld::Stars(TitleId::Wanderer), 2);
    EXPECT_TRUE(w.Toasts().empty());
}

// ---------------------------------------------------------------- the tick

struct NoTitleCase {
    const char* name;
    int secondsBefore;
    bool cloudLoad;  // between the two runs of seconds
    int secondsAfter;
    int minutes;  // "Tt_NoEquipMin" at the end
};
void PrintTo(const NoTitleCase& c, std::ostream* os) { *os << c.name; }

class TitleTickWithoutTitle : public ::testing::TestWithParam<NoTitleCase> {};

TEST_P(TitleTickWithoutTitle, CountsWholeMinutes) {
    const NoTitleCase& c = GetParam();
    TitleWorld w;
    w.Build();
    for (int i = 0; i < c.secondsBefore; ++i) w.titles->TickSecond();
    // Drops the seconds still in memory. Without that, 59 seconds from before the load and one
    // after it would add a minute to the loaded counter.
    if (c.cloudLoad) w.titles->RefreshAfterCloudLoad();
    for (int i = 0; i < c.secondsAfter; ++i) w.titles->TickSecond();
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_NoEquipMin", 0), c.minutes);
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_MeditationSec", 0), 0) << "the player is not in a start room";
}

// 150 ticks store 2 minutes and leave 30 seconds pending.
INSTANTIATE_TEST_SUITE_P(Table, TitleTickWithoutTitle,
                         ::testing::Values(NoTitleCase{"59 seconds", 59, false, 0, 0},
                                           NoTitleCase{"the 60th second", 59, false, 1, 1},
                                           NoTitleCase{"two and a half minutes", 150, false, 0, 2},
                                           NoTitleCase{"a cloud load drops the pending seconds", 59, true, 1, 0},
                                           NoTitleCase{"a full minute after the cloud load", 59, true, 60, 1}),
                         test_support::CaseName{});

TEST(TitleTick, AnEquippedTitleStopsTheCount) {
    TitleWorld w;
    w.Build();
    // Novice is held from the first frame, so it can be equipped at once. If this failed, the loop
    // below would count as untitled time.
    ASSERT_TRUE(w.titles->Equip(TitleId::Novice));
    for (int i = 0; i < 120; ++i) w.titles->TickSecond();
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_NoEquipMin", 0), 0);
}

TEST(TitleTick, RunsOnTheGameClock) {
    TitleWorld w;
    w.Build();
    // Stopping half a second off the tick keeps frame rounding from deciding the result: 59 ticks
    // have run here, and 60 after the next second.
    w.RunSeconds(59.5f);
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_NoEquipMin", 0), 0);
    w.RunSeconds(1.0f);
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_NoEquipMin", 0), 1);
}

TEST(TitleTick, StopsWhileTheGameIsPaused) {
    TitleWorld w;
    w.Build();
    rt::Time::setTimeScale(0.0f);
    w.RunSeconds(90.0f);
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_NoEquipMin", 0), 0);
    // Shows that the seconds were not counted at all, rather than counted and not yet stored.
    EXPECT_EQ(w.titles->noEquipPendingSec, 0);
}

// The start room: a floor whose first room is where the player stands.
class TitleMeditation : public ::testing::Test {
protected:
    void SetUp() override {
        w.Build();
        w.scene.beginBatch();
        dungeon = w.gameManager->addComponent<DungeonGenerationSystem>();
        w.scene.endBatch();
        // The start room is set by hand, so no floor has to be generated.
        dungeon->firstPos = {2, 3};
    }
    TitleWorld w;
    // The scene owns the component; this pointer is good only while w lives.
    DungeonGenerationSystem* dungeon = nullptr;
};

TEST_F(TitleMeditation, ThirtySecondsInTheStartRoomCount) {
    w.player->SetRoomPos({2, 3});
    w.RunSeconds(29.5f);
    // 29 seconds are pending here; the store changes only when the 30th completes the step.
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_MeditationSec", 0), 0);
    w.RunSeconds(1.0f);
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_MeditationSec", 0), 30);
}

TEST_F(TitleMeditation, AnotherRoomCountsNothing) {
    w.player->SetRoomPos({2, 4});
    // Well past the 30-second step, so a wrong match would show in the store.
    w.RunSeconds(45.5f);
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_MeditationSec", 0), 0);
    EXPECT_EQ(w.titles->meditationPendingSec, 0);
}

TEST_F(TitleMeditation, NothingWhilePaused) {
    w.player->SetRoomPos({2, 3});
    rt::Time::setTimeScale(0.0f);
    w.RunSeconds(45.5f);
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_MeditationSec", 0), 0);
}

}  // namespace
}  // namespace game::test
