// The timed buffs: starting, the real-time countdown (paused play, gaps), expiry with its re-use
// and restarts, the stored potion starts across restarts, the resume after the background, the
// automatic start, the HUD timers and the info box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duration_test_world.h"
#include "platform/core/find_component.h"
#include "platform/data/format.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/case_name.h"
#include "support/title_stars.h"

namespace game::test {
namespace {

using namespace duration;

using Type = DurationSystem::CheckType;
using Prefs = rt::SecurePrefs;

// Item ids, as the bag and ItemInfo take them. They do not follow the order of CheckType: the drop
// potion is kind 1 and the exp potion kind 2, yet 23000 lies above 22001. An id must therefore not
// be worked out from a kind.
constexpr int kMoveSpeedPotion = 22000;
constexpr int kDropPotion = 23000;
constexpr int kExpPotion = 22001;
constexpr int kGoldPotion = 22002;

// ---------------------------------------------------------------- timer text

struct TimerTextCase {
    const char* name;
    // Whole seconds left, the unit of the durationTime counters.
    int seconds;
    const char* text;
};

class DurationTimerText : public ::testing::TestWithParam<TimerTextCase> {};

// TimerText is static, so this suite needs no world and tests the format by itself. The other
// suites then use TimerText to build the text they expect on a timer.
TEST_P(DurationTimerText, ShowsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(DurationSystem::TimerText(GetParam().seconds), GetParam().text);
}

// Minutes are not padded and seconds are: 65 s is 1 x 60 + 5 and gives "1:05", 9 s gives "0:09". A
// count below 0 shows as zero, with no minus sign.
INSTANTIATE_TEST_SUITE_P(Table, DurationTimerText,
                         ::testing::Values(TimerTextCase{"FullPotion", 1800, "30:00"},
                                           TimerTextCase{"OneMinuteFive", 65, "1:05"},
                                           TimerTextCase{"NineSeconds", 9, "0:09"},
                                           TimerTextCase{"TenMinutes", 600, "10:00"},
                                           TimerTextCase{"Zero", 0, "0:00"},
                                           TimerTextCase{"NegativeShowsZero", -4, "0:00"}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- starting

struct StartCase {
    const char* name;
    Type type;
    // The counter expected right after the start, before any tick has taken a second off.
    int length;
    // True for the potion kinds, whose start is kept in the preferences so that it can be restored
    // after a restart of the game. Pet, counter and high-level buffs leave no keys.
    bool storesStart;
};

// DurationBuffTest is already a gtest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second testing::Test base. The other
// parameterised suites over the buff world are built the same way.
class DurationStart : public DurationBuffTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(DurationStart, SetsTheFullLengthAndShowsTheTimerLast) {
    const StartCase& c = GetParam();
    DurationBuffWorld& w = Start();
    // Another timer has to stand on the HUD first, or "stands last" would hold for a single timer
    // by itself. In the RestartingAPetBuff row this is the same kind, so the next call restarts a
    // running buff.
    w.buffs->SetValueAndCheckDuration(Type::PetFireDamageUp);
    w.buffs->SetValueAndCheckDuration(c.type);

    EXPECT_EQ(w.Left(c.type), c.length);
    EXPECT_EQ(w.TimerText(c.type), DurationSystem::TimerText(c.length));
    ASSERT_FALSE(w.ShownTimers().empty());
    EXPECT_EQ(w.ShownTimers().back(), DurationSystem::TypeName(static_cast<int>(c.type)))
        << "the timer started last stands last";
    const int t = static_cast<int>(c.type);
    // The check works in both directions: a potion must leave keys, and another kind must not.
    EXPECT_EQ(StoredKeys(t).empty(), !c.storesStart);
}

INSTANTIATE_TEST_SUITE_P(Table, DurationStart,
                         ::testing::Values(StartCase{"MoveSpeedPotion", Type::MoveSpeedPotion, 1800, true},
                                           StartCase{"GoldPotion", Type::GoldPotion, 1800, true},
                                           StartCase{"PetShield", Type::PetShield, 20, false},
                                           StartCase{"CounterBuff", Type::CounterBuff, 3, false},
                                           StartCase{"HighLevelMoveSpeed", Type::HighLevelMoveSpeed, 60, false},
                                           StartCase{"PetSoulDamageUp", Type::PetSoulDamageUp, 60, false},
                                           StartCase{"RestartingAPetBuff", Type::PetFireDamageUp, 60, false}),
                         test_support::CaseName{});

TEST_F(DurationBuffTest, BloodlustAndKindsFromEndOnChangeNothing) {
    DurationBuffWorld& w = Start();
    w.buffs->SetValueAndCheckDuration(Type::ExpPotion);
    // Two seconds bring the counter to 1798, so a start that wrongly reset it to 1800 or redrew
    // the timer would show below.
    w.RealSeconds(2);
    const std::vector<std::string> shown = w.ShownTimers();
    const auto counters = w.buffs->durationTime;

    w.buffs->SetValueAndCheckDuration(Type::Bloodlust);
    w.buffs->SetValueAndCheckDuration(Type::End);
    // 40 lies beyond the last kind. It must be turned away before it is used as an index into the
    // counters.
    w.buffs->SetValueAndCheckDuration(static_cast<Type>(40));

    EXPECT_EQ(w.buffs->durationTime, counters);
    EXPECT_EQ(w.ShownTimers(), shown);
    EXPECT_EQ(w.TimerText(Type::ExpPotion), "29:58");
}

TEST_F(DurationBuffTest, PotionAndHighLevelSpeedReachTheMoveMultiplier) {
    DurationBuffWorld& w = Start();
    // The artifact share stands for the equipment's MoveSpeed 10: both add 0.1.
    w.artifacts->amountMoveSpeedPlusPer = 0.1f;
    // The artifact share is written straight into its field, so the multiplier has to be
    // recomputed by hand here. In the later steps the buff system must do that itself, and no
    // further call is made.
    w.controller->SetMoveSpeedMul();
    EXPECT_EQ(w.controller->GetMoveSpeedMulString(), "30%");

    w.buffs->SetValueAndCheckDuration(Type::MoveSpeedPotion);
    EXPECT_EQ(w.controller->GetMoveSpeedMulString(), "50%") << "the start recomputes the move speed";
    EXPECT_EQ(w.TimerText(Type::MoveSpeedPotion), "30:00");

    // The boundary case: a high level equal to the present stage level still counts, so the check
    // starts the buff.
    w.stage->highLevel = w.stage->GetStageLevel();
    w.buffs->CheckHighLevelBuff(w.stage);
    EXPECT_EQ(w.Left(Type::HighLevelMoveSpeed), 60);
    EXPECT_EQ(w.controller->GetMoveSpeedMulString(), "80%");

    // One level lower and the condition fails. The check then ends the running buff at once, takes
    // its timer off the HUD and recomputes the speed, which falls back to the potion's 50%.
    w.stage->highLevel = w.stage->GetStageLevel() - 1;
    w.buffs->CheckHighLevelBuff(w.stage);
    EXPECT_EQ(w.Left(Type::HighLevelMoveSpeed), 0);
    EXPECT_FALSE(w.TimerShown(Type::HighLevelMoveSpeed));
    EXPECT_EQ(w.controller->GetMoveSpeedMulString(), "50%");
}

TEST_F(DurationBuffTest, HighLevelSpeedIsLeftRunningAndStaysOffInOtherWorlds) {
    DurationBuffWorld& w = Start();
    w.stage->highLevel = w.stage->GetStageLevel() + 10;
    w.buffs->CheckHighLevelBuff(w.stage);
    // Five ticks take the counter from 60 to 55. A second check that restarted the buff would put
    // it back to 60.
    w.RealSeconds(5);
    w.buffs->CheckHighLevelBuff(w.stage);
    EXPECT_EQ(w.Left(Type::HighLevelMoveSpeed), 55) << "a running buff is not restarted";

    // The high level still allows the buff, so the other world alone is what ends it here.
    w.stage->nowStatusInOtherWorld = true;
    w.buffs->CheckHighLevelBuff(w.stage);
    EXPECT_EQ(w.Left(Type::HighLevelMoveSpeed), 0);
    // The counter is 0 now, which is the state in which a check would normally start the buff. The
    // second call shows that the other world also blocks a new start.
    w.buffs->CheckHighLevelBuff(w.stage);
    EXPECT_EQ(w.Left(Type::HighLevelMoveSpeed), 0);
}

TEST_F(DurationBuffTest, CounterBuffPlaysItsEffectUntilItRunsOut) {
    DurationBuffWorld& w = Start();
    w.buffs->SetValueAndCheckDuration(Type::CounterBuff);
    EXPECT_TRUE(w.counterFx->isPlaying());
    EXPECT_TRUE(w.player->IsCounterBuffActive());
    // CounterBuff lasts 3 s, so the third tick brings it to 0, and the same expiry has to stop the
    // effect and hide the timer.
    w.RealSeconds(3);
    EXPECT_EQ(w.Left(Type::CounterBuff), 0);
    EXPECT_FALSE(w.counterFx->isPlaying());
    EXPECT_FALSE(w.TimerShown(Type::CounterBuff));
}

TEST_F(DurationBuffTest, ForceZeroEndsWithoutExpiryAndClearsTheStoredStart) {
    DurationBuffWorld& w = Start(WithBag({{kMoveSpeedPotion, 2}}));
    // With re-use on and two units in the bag, a normal expiry would take one unit and start again
    // at 1800. The forced end must not go down that path, so the bag still holds 2 afterwards.
    w.autoUse->autoReUseBuffOk = true;
    w.buffs->SetValueAndCheckDuration(Type::MoveSpeedPotion);
    w.buffs->ForceZeroDuration(Type::MoveSpeedPotion);
    EXPECT_EQ(w.Left(Type::MoveSpeedPotion), 0);
    EXPECT_FALSE(w.TimerShown(Type::MoveSpeedPotion));
    // Key set 0 belongs to MoveSpeedPotion. If the stored start stayed behind, the next run of the
    // game could bring the ended buff back.
    EXPECT_TRUE(StoredKeys(0).empty());
    EXPECT_EQ(w.BagUnits(kMoveSpeedPotion), 2) << "nothing is re-used";
}

// ---------------------------------------------------------------- the checker

struct PausedCase {
    const char* name;
    bool synced;
    // Expected for the potion kind only. The other kinds count down in both rows.
    bool potionsRun;
};

class DurationWhilePaused : public DurationBuffTest, public ::testing::WithParamInterface<PausedCase> {};

// Starts one kind from each group, stops the game's time and lets real time go on. A potion holds
// during the pause when server time is known, and the rest run on in either case.
TEST_P(DurationWhilePaused, PotionsHoldOnlyWithServerTime) {
    const PausedCase& c = GetParam();
    DurationBuffWorld& w = Start(SyncedAt(c.synced ? std::optional<std::int64_t>(kServerStart) : std::nullopt));
    for (Type t : {Type::GoldPotion, Type::PetShield, Type::CounterBuff, Type::HighLevelMoveSpeed, Type::PetBossDamageUp})
        w.buffs->SetValueAndCheckDuration(t);
    // A time scale of 0 stops scaled game time. The buff countdown must go by real time, or none
    // of the counters below would move.
    rt::Time::setTimeScale(0.0f);
    w.RealSeconds(5);
    EXPECT_EQ(w.Left(Type::GoldPotion), c.potionsRun ? 1795 : 1800);
    EXPECT_EQ(w.Left(Type::PetShield), 15);
    // Its 3 s are over within the 5 s, so this counter has to stop at 0 and not go below it.
    EXPECT_EQ(w.Left(Type::CounterBuff), 0);
    EXPECT_EQ(w.Left(Type::HighLevelMoveSpeed), 55);
    EXPECT_EQ(w.Left(Type::PetBossDamageUp), 55);
}

INSTANTIATE_TEST_SUITE_P(Table, DurationWhilePaused,
                         ::testing::Values(PausedCase{"WithoutServerTimePotionsRun", false, true},
                                           PausedCase{"WithServerTimePotionsHold", true, false}),
                         test_support::CaseName{});

TEST_F(DurationBuffTest, ATickAfterAGapAboveThreeSecondsChangesNothing) {
    DurationBuffWorld& w = Start();
    w.buffs->SetValueAndCheckDuration(Type::DropPotion);
    // RealSeconds does not move the device uptime, so AddUptime alone sets the gap that the next
    // tick sees: here exactly 3000 ms.
    AddUptime(3000);
    w.RealSeconds(1);
    // The tick takes off one second and not the three of the gap, so 1800 becomes 1799.
    EXPECT_EQ(w.Left(Type::DropPotion), 1799) << "a gap of exactly 3 s still counts";
    // One millisecond over the limit and the tick is dropped. It still takes the new uptime as its
    // base, since the tick after it counts again and gives 1798.
    AddUptime(3001);
    w.RealSeconds(1);
    EXPECT_EQ(w.Left(Type::DropPotion), 1799);
    w.RealSeconds(1);
    EXPECT_EQ(w.Left(Type::DropPotion), 1798);
}

TEST_F(DurationBuffTest, TimersCountDownAndTheShieldGaugeFollows) {
    DurationBuffWorld& w = Start();
    w.buffs->SetValueAndCheckDuration(Type::PetShield);
    w.buffs->SetValueAndCheckDuration(Type::ExpPotion);
    rt::Image* gauge = rt::findComponent<rt::Image>(w.Timer(Type::PetShield), "Gauge");
    ASSERT_NE(gauge, nullptr);
    // The gauge shows the time left over the full length: 20 / 20 at the start, then 15 / 20 =
    // 0.75 after five seconds.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
    w.RealSeconds(5);
    EXPECT_EQ(w.TimerText(Type::PetShield), "0:15");
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.75f);
    EXPECT_EQ(w.TimerText(Type::ExpPotion), "29:55");
    // With the first five seconds this makes 20, the shield's whole length. Its timer must leave
    // the HUD without disturbing the potion's, which then stands alone.
    w.RealSeconds(15);
    EXPECT_FALSE(w.TimerShown(Type::PetShield));
    EXPECT_EQ(w.ShownTimers(), std::vector<std::string>{"ExpPotion"});
}

// Bloodlust has no counter of its own here. Each tick reads the stacks and the expiry time from
// the player, and shows or hides the timer accordingly.
TEST_F(DurationBuffTest, BloodlustTimerFollowsThePlayersStacks) {
    DurationBuffWorld& w = Start();
    w.RealSeconds(1);
    EXPECT_FALSE(w.TimerShown(Type::Bloodlust));
    w.player->bloodlustStacks = 3;
    // By the tick one second later about 3.2 s are left, which are raised to 4 and shown as
    // "0:04". Rounding down would give "0:03".
    w.player->bloodlustExpireTime = rt::Time::time() + 4.2f;
    w.RealSeconds(1);
    EXPECT_TRUE(w.TimerShown(Type::Bloodlust));
    EXPECT_EQ(w.TimerText(Type::Bloodlust), "0:04") << "the remaining time is raised to a whole second";
    const rt::Text* stacks = rt::findComponent<rt::Text>(w.Timer(Type::Bloodlust), "StackText");
    ASSERT_NE(stacks, nullptr);
    EXPECT_EQ(stacks->text(), "3");
    EXPECT_EQ(w.Left(Type::Bloodlust), 0) << "its counter is not used";
    // The expiry time has not been reached yet. Having no stacks is enough to hide the timer at
    // the next tick.
    w.player->bloodlustStacks = 0;
    w.RealSeconds(1);
    EXPECT_FALSE(w.TimerShown(Type::Bloodlust));
}

// ---------------------------------------------------------------- expiry

struct ReUseCase {
    const char* name;
    Type type;
    int item;
    bool reUseOn;
    // With 0 the bag is set up without any entry for the potion.
    int unitsBefore;
    int leftAfter;       // the counter after the expiry
    // One less than unitsBefore where the potion is used again, and unchanged otherwise.
    int unitsAfter;
    bool failedToast;
};

class DurationExpiry : public DurationBuffTest, public ::testing::WithParamInterface<ReUseCase> {};

// Runs a potion out and looks at all that the expiry touches: the counter, the timer, the stored
// start, the bag and the toasts.
TEST_P(DurationExpiry, ReUsesThePotionWhenSwitchedOn) {
    const ReUseCase& c = GetParam();
    DurationBuffSetup s;
    if (c.unitsBefore > 0) s.bag = {{c.item, c.unitsBefore}};
    DurationBuffWorld& w = Start(s);
    w.autoUse->autoReUseBuffOk = c.reUseOn;
    w.buffs->SetValueAndCheckDuration(c.type);
    // Setting the counter to 1 lets a single tick end the potion, where the full length would need
    // 1800. The start before it is still needed, as it writes the stored keys and shows the timer.
    w.buffs->durationTime[static_cast<std::size_t>(c.type)] = 1;
    w.RealSeconds(1);

    EXPECT_EQ(w.Left(c.type), c.leftAfter);
    EXPECT_EQ(w.TimerShown(c.type), c.leftAfter > 0);
    // A re-used potion is a new start and leaves keys again. An ended one must have removed them,
    // or a restart would find an old start.
    EXPECT_EQ(StoredKeys(static_cast<int>(c.type)).empty(), c.leftAfter == 0);
    EXPECT_EQ(w.BagUnits(c.item), c.unitsAfter);
    // Stays empty in the rows without a failed re-use, so the comparison also proves that those
    // rows show no toast.
    std::vector<std::string> expected;
    if (c.failedToast) {
        ItemInfo potion;
        potion.SettingItem(0, c.item, 1);
        expected.push_back("No " + potion.GetItemName() + " left: it could not be used again automatically.");
    }
    EXPECT_EQ(w.Toasts(2), expected);
}

// The toast needs two things at once: the switch on and no potion left. DropPotionReUsed drinks
// the last unit, which still counts as a success: 1800 on the counter, 0 in the bag and no toast.
INSTANTIATE_TEST_SUITE_P(
    Table, DurationExpiry,
    ::testing::Values(ReUseCase{"MoveSpeedReUsedFromTheBag", Type::MoveSpeedPotion, kMoveSpeedPotion, true, 2, 1800, 1, false},
                      ReUseCase{"DropPotionReUsed", Type::DropPotion, kDropPotion, true, 1, 1800, 0, false},
                      ReUseCase{"ExpPotionNoneLeftShowsTheToast", Type::ExpPotion, kExpPotion, true, 0, 0, 0, true},
                      ReUseCase{"GoldPotionSwitchOffIsSilent", Type::GoldPotion, kGoldPotion, false, 3, 0, 3, false},
                      ReUseCase{"SwitchOffWithoutPotionIsSilent", Type::DropPotion, kDropPotion, false, 0, 0, 0, false}),
    test_support::CaseName{});

TEST_F(DurationBuffTest, ExpiryRecomputesTheMultipliers) {
    DurationBuffWorld& w = Start();
    test::ClearTitleStars(*TitleManager::Instance());  // the multipliers without title bonuses
    w.buffs->SetValueAndCheckDuration(Type::ExpPotion);
    w.buffs->SetValueAndCheckDuration(Type::GoldPotion);
    w.buffs->SetValueAndCheckDuration(Type::MoveSpeedPotion);
    EXPECT_FLOAT_EQ(w.player->mulExp, 1.4f);
    EXPECT_DOUBLE_EQ(w.player->mulGold, 1.4);
    EXPECT_EQ(w.controller->GetMoveSpeedMulString(), "40%");
    // All three counters are set to 1 so that they end in the same tick. Each expiry has to
    // recompute its own multiplier, and one must not keep another from doing so.
    for (Type t : {Type::ExpPotion, Type::GoldPotion, Type::MoveSpeedPotion})
        w.buffs->durationTime[static_cast<std::size_t>(t)] = 1;
    w.RealSeconds(1);
    EXPECT_FLOAT_EQ(w.player->mulExp, 1.0f);
    EXPECT_DOUBLE_EQ(w.player->mulGold, 1.0);
    EXPECT_EQ(w.controller->GetMoveSpeedMulString(), "20%");
}

struct RestartCase {
    const char* name;
    Type type;
    bool conditionHolds;  // the pet stays equipped / the stage stays at or below the high level
    int leftAfter;
};

class DurationRestart : public DurationBuffTest, public ::testing::WithParamInterface<RestartCase> {};

// When the 60 s are over, the buff starts again if its source is still there: the matching pet for
// a pet buff, the high level for the move-speed one.
TEST_P(DurationRestart, StartsAgainWhileItsSourceLasts) {
    const RestartCase& c = GetParam();
    DurationBuffWorld& w = Start();
    if (c.type == Type::HighLevelMoveSpeed) {
        // CheckHighLevelBuff starts the buff only while the condition holds. It must therefore
        // hold first, and is taken away after the start in the row that expects the buff to end.
        w.stage->highLevel = w.stage->GetStageLevel();
        w.buffs->CheckHighLevelBuff(w.stage);
        if (!c.conditionHolds) w.stage->highLevel = 0;
    } else {
        // One pet is equipped whatever buff the row starts. It keeps PetChristmasMoveSpeedUp
        // going, while PetSoulDamageUp still ends, so having just any pet equipped is not enough.
        if (c.conditionHolds) w.pets->nowSetPetNum[1] = static_cast<int>(PetManager::PetType::LittleRudolph);
        w.buffs->SetValueAndCheckDuration(c.type);
    }
    // The sixtieth tick both ends the buff and starts it again, so the counter reads the full 60
    // and not 59.
    w.RealSeconds(60);
    EXPECT_EQ(w.Left(c.type), c.leftAfter);
    EXPECT_EQ(w.TimerShown(c.type), c.leftAfter > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DurationRestart,
    ::testing::Values(RestartCase{"PetEquipped", Type::PetChristmasMoveSpeedUp, true, 60},
                      RestartCase{"PetNotEquipped", Type::PetChristmasMoveSpeedUp, false, 0},
                      RestartCase{"AnotherPetsBuffEnds", Type::PetSoulDamageUp, true, 0},
                      RestartCase{"HighLevelHolds", Type::HighLevelMoveSpeed, true, 60},
                      RestartCase{"HighLevelNoLonger", Type::HighLevelMoveSpeed, false, 0}),
    test_support::CaseName{});

// ---------------------------------------------------------------- stored starts and restarts

// One potion start, a restart of the game later, and what comes back.
struct PersistCase {
    const char* name;
    std::optional<std::int64_t> firstServer;  // the first run's server time (synchronised), if any
    // A value below the uptime of the first run means that the device was rebooted in between,
    // since uptime begins again at 0.
    std::int64_t restartUptimeMs;             // the device uptime at the second start
    std::optional<std::int64_t> restartServer;  // the second run's server time, if synchronised
    int leftAtRestart;
    // The keys can remain although nothing came back: the start is then held until server time can
    // tell how old it is.
    bool keysAtRestart;
    bool keysAfterWait;  // after the server wait of about 10 s
};

class DurationPersistence : public DurationBuffTest, public ::testing::WithParamInterface<PersistCase> {};

TEST_P(DurationPersistence, RestoresWhatTheStampsAllow) {
    const PersistCase& c = GetParam();
    // The first run stores the start with the clocks it has. With no server time, the uptime stamp
    // is all there is to go by later.
    Start(SyncedAt(c.firstServer)).buffs->SetValueAndCheckDuration(Type::MoveSpeedPotion);
    // The uptime has to be set before Restart, because the second run reads it while it restores
    // the buffs.
    SetUptime(c.restartUptimeMs);
    DurationBuffWorld& w = Restart(SyncedAt(c.restartServer));

    EXPECT_EQ(w.Left(Type::MoveSpeedPotion), c.leftAtRestart);
    EXPECT_EQ(w.TimerShown(Type::MoveSpeedPotion), c.leftAtRestart > 0);
    if (c.leftAtRestart > 0) {
        EXPECT_EQ(w.TimerText(Type::MoveSpeedPotion), DurationSystem::TimerText(c.leftAtRestart));
    }
    EXPECT_EQ(!StoredKeys(0).empty(), c.keysAtRestart);
    // Eleven seconds reach past the wait for server time, so a start that was held for it has been
    // dropped by now. One that was restored keeps its keys.
    w.RealSeconds(11);
    EXPECT_EQ(!StoredKeys(0).empty(), c.keysAfterWait);
}

// Has to equal the uptime at which the first run starts, as the rows give the second run's uptime
// relative to it.
constexpr std::int64_t kBoot = 5'000'000;
constexpr std::int64_t kServer = 638'000'000'000'000'000;
constexpr std::int64_t kSec = ServerTimeManager::TicksPerSecond;

// Time left is 1800 s less the time since the start, and with both stamps usable the smaller
// result wins. ServerStampSmallerWins has 300 s by uptime, leaving 1500, and 900 s by the server,
// leaving 900: it restores 900. UptimeStampSmallerWins has 1000 s against 100 s, so 800 beats
// 1700. A server clock that reads earlier than the start clears the keys, even where the uptime
// alone would leave 1790 s.
INSTANTIATE_TEST_SUITE_P(
    Table, DurationPersistence,
    ::testing::Values(
        PersistCase{"TenMinutesLaterByUptime", std::nullopt, kBoot + 600'000, std::nullopt, 1200, true, true},
        PersistCase{"RebootWithoutServerTimeWaitsThenDrops", kServer, 60'000, std::nullopt, 0, true, false},
        PersistCase{"RebootWithServerTime", kServer, 60'000, kServer + 600 * kSec, 1200, true, true},
        PersistCase{"RebootWithoutAnyServerStampIsDropped", std::nullopt, 60'000, std::nullopt, 0, false, false},
        PersistCase{"ServerStampSmallerWins", kServer, kBoot + 300'000, kServer + 900 * kSec, 900, true, true},
        PersistCase{"UptimeStampSmallerWins", kServer, kBoot + 1'000'000, kServer + 100 * kSec, 800, true, true},
        PersistCase{"NegativeServerElapsedIsCleared", kServer, kBoot + 10'000, kServer - 5 * kSec, 0, false, false},
        PersistCase{"RunOutWhileAwayIsCleared", std::nullopt, kBoot + 1'800'000, std::nullopt, 0, false, false}),
    test_support::CaseName{});

TEST_F(DurationBuffTest, AStoredStartThatDoesNotParseIsCleared) {
    Prefs::setInt("BuffStartKind_2", 0);
    Prefs::setString("BuffStartUTC_2", "12x4");
    // This stamp is valid and would by itself leave the full 1800 s. The unreadable server stamp
    // must still cause the whole stored start to be cleared.
    Prefs::setLong("BuffStartUptimeMs_2", kBootUptimeMs);
    DurationBuffWorld& w = Start(SyncedAt(kServerStart));
    EXPECT_EQ(w.Left(Type::ExpPotion), 0);
    EXPECT_TRUE(StoredKeys(2).empty());
}

TEST_F(DurationBuffTest, ClearingAStartDeletesTheOlderLocalKeyToo) {
    // Planted by hand before the start, so that the test can see ClearBuffStartTime remove it
    // along with the current keys.
    Prefs::setString("BuffStartUTC_3_local", "1");
    Start().buffs->SetValueAndCheckDuration(Type::GoldPotion);
    DurationSystem::ClearBuffStartTime(3);
    EXPECT_TRUE(StoredKeys(3).empty());
    EXPECT_FALSE(Prefs::hasKey("BuffStartUTC_3_local"));
    DurationSystem::ClearBuffStartTime(4);  // not a potion: ignored
}

TEST_F(DurationBuffTest, StartsAreStampedAgainEveryThirtySecondsAndOnTheWayToTheBackground) {
    DurationBuffWorld& w = Start(SyncedAt(kServerStart));
    w.buffs->SetValueAndCheckDuration(Type::ExpPotion);
    EXPECT_EQ(Prefs::getInt("BuffStartKind_2"), DurationSystem::BuffStartKindServerTicks);
    EXPECT_EQ(Prefs::getString("BuffStartUTC_2"), std::to_string(kServerStart));
    EXPECT_EQ(Prefs::getLong("BuffStartUptimeMs_2"), kBootUptimeMs);

    // The uptime stands still while 30 ticks pass: the start moves back by the 30 s counted.
    w.RealSeconds(30);
    ASSERT_EQ(w.Left(Type::ExpPotion), 1770);
    // A stamp is the present time less the seconds already counted: 1800 - 1770 = 30 s before now.
    // Counter and stamp thus agree, whatever the clocks did in between.
    EXPECT_EQ(Prefs::getString("BuffStartUTC_2"), std::to_string(kServerStart - 30 * kTicks));
    EXPECT_EQ(Prefs::getLong("BuffStartUptimeMs_2"), kBootUptimeMs - 30'000);

    // Without server time: kind 1, the uptime stamp moves, the server stamp stays.
    w.server->isSynced = false;
    // Ten ticks are too few for the next periodic stamp, so the new values below can only come
    // from the pause signal. By then 1800 - 1760 = 40 s are counted.
    w.RealSeconds(10);
    w.scene.broadcastPause(true);
    EXPECT_EQ(Prefs::getInt("BuffStartKind_2"), DurationSystem::BuffStartKindUptimeMs);
    EXPECT_EQ(Prefs::getString("BuffStartUTC_2"), std::to_string(kServerStart - 30 * kTicks));
    EXPECT_EQ(Prefs::getLong("BuffStartUptimeMs_2"), kBootUptimeMs - 40'000);
}

TEST_F(DurationBuffTest, AStartWithoutServerTimeStoresOnlyTheUptime) {
    // A server stamp left over from an earlier potion. The new start must delete it, or a later
    // restore would measure the new potion from the old time.
    Prefs::setString("BuffStartUTC_1", "5");
    SetUptime(-20);  // a clock that reads below 0 is stored as 0
    Start(NoServerClock()).buffs->SetValueAndCheckDuration(Type::DropPotion);
    EXPECT_EQ(Prefs::getInt("BuffStartKind_1", -1), DurationSystem::BuffStartKindUptimeMs);
    EXPECT_FALSE(Prefs::hasKey("BuffStartUTC_1"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::getLong("BuffStartUptimeMs_1", -1), 0);
}

TEST_F(DurationBuffTest, WithoutAServerClockRebootStartsAreDroppedAtOnce) {
    Start(SyncedAt(kServerStart)).buffs->SetValueAndCheckDuration(Type::GoldPotion);
    // 1000 ms is below the stored uptime, so the second run sees a reboot and cannot use the
    // uptime stamp.
    SetUptime(1000);
    DurationBuffWorld& w = Restart(NoServerClock());
    EXPECT_EQ(w.Left(Type::GoldPotion), 0);
    // With no server clock there is nothing to wait for, so the keys are gone right after the
    // start. With a clock that is not synchronised yet they would be held for about 10 s.
    EXPECT_TRUE(StoredKeys(3).empty());
}

TEST_F(DurationBuffTest, ALaterSynchronisationRestoresFromTheServerStamp) {
    Start(SyncedAt(kServerStart)).buffs->SetValueAndCheckDuration(Type::DropPotion);
    SetUptime(1000);  // rebooted
    DurationBuffWorld& w = Restart();
    EXPECT_EQ(w.Left(Type::DropPotion), 0);
    // Three seconds stay inside the wait for server time, so the stored start is still there when
    // the clock synchronises.
    w.RealSeconds(3);
    // 700 s after the stored server stamp, which leaves 1800 - 700 = 1100 s at the next tick.
    w.server->SetSyncedForTest(kServerStart + 700 * kTicks);
    w.RealSeconds(1);
    EXPECT_EQ(w.Left(Type::DropPotion), 1100);
    EXPECT_TRUE(w.buffs->didPostSyncInit);
    EXPECT_EQ(Prefs::getLong("BuffStartUptimeMs_1"), 0) << "re-stamped: 700 s before an uptime of 1 s";
}

// ---------------------------------------------------------------- pending data

struct PendingCase {
    const char* name;
    std::optional<std::int64_t> serverNow;  // synchronised at, or no server time
    int kind;                               // -1: no kind key
    const char* utc;                        // nullptr: no server stamp
    std::int64_t uptimeStamp;               // -1: no uptime stamp
    bool pending;
    // Whether the query leaves the stored keys in place. HasPendingBuffData clears a start that it
    // finds too old or unreadable, so calling it can change the preferences.
    bool keptKeys;
};

class DurationPending : public DurationBuffTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(DurationPending, TellsWhetherMoreThanTenMinutesRemain) {
    const PendingCase& c = GetParam();
    DurationBuffWorld& w = Start(SyncedAt(c.serverNow));
    // The keys are written after Start, so the restore at start-up has not touched them when
    // HasPendingBuffData reads them.
    if (c.kind >= 0) Prefs::setInt("BuffStartKind_0", c.kind);
    if (c.utc) Prefs::setString("BuffStartUTC_0", c.utc);
    if (c.uptimeStamp >= 0) Prefs::setLong("BuffStartUptimeMs_0", c.uptimeStamp);
    const bool hadKeys = !StoredKeys(0).empty();
    EXPECT_EQ(w.buffs->HasPendingBuffData(0), c.pending);
    // A row that stored no keys must have none afterwards either, hence the test of hadKeys first.
    EXPECT_EQ(!StoredKeys(0).empty(), hadKeys && c.keptKeys);
}

// The cases keep bare c_str() pointers, so these strings must be named objects that live as long
// as the program. Pointers into temporaries would dangle by the time the tests run.
const std::string kServerText = std::to_string(kServer);
const std::string kServerMinus1199 = std::to_string(kServer - 1199 * kSec);
const std::string kServerMinus1200 = std::to_string(kServer - 1200 * kSec);

// The limit is strict: 1199 s since the start leave 601 s and count as pending, while 1200 s leave
// exactly 600, which do not, and the keys are cleared. An uptime stamp of kBoot + 1 lies ahead of
// the present uptime and so means a reboot. If a server stamp is stored as well, the potion counts
// as pending although its age is not known yet.
INSTANTIATE_TEST_SUITE_P(
    Table, DurationPending,
    ::testing::Values(
        PendingCase{"ServerNoStamp", kServer, 1, nullptr, kBoot, false, true},
        PendingCase{"ServerUnparsable", kServer, 0, "later", kBoot, false, false},
        PendingCase{"ServerJustOverTenMinutesLeft", kServer, 0, kServerMinus1199.c_str(), -1, true, true},
        PendingCase{"ServerTenMinutesLeft", kServer, 0, kServerMinus1200.c_str(), -1, false, false},
        PendingCase{"UptimeKindZero", std::nullopt, 0, kServerText.c_str(), kBoot, false, true},
        PendingCase{"UptimeNoStamp", std::nullopt, 1, nullptr, -1, false, true},
        PendingCase{"UptimeOverTenMinutesLeft", std::nullopt, 1, nullptr, kBoot - 1'199'000, true, true},
        PendingCase{"UptimeTenMinutesLeft", std::nullopt, 1, nullptr, kBoot - 1'200'000, false, false},
        PendingCase{"RebootWithServerStamp", std::nullopt, 1, kServerText.c_str(), kBoot + 1, true, true},
        PendingCase{"RebootWithoutServerStamp", std::nullopt, 1, nullptr, kBoot + 1, false, false}),
    test_support::CaseName{});

TEST_F(DurationBuffTest, PendingDataIsOnlyForPotions) {
    EXPECT_FALSE(Start().buffs->HasPendingBuffData(static_cast<int>(Type::PetShield)));
}

// ---------------------------------------------------------------- resume

struct ResumeCase {
    const char* name;
    std::int64_t gapMs;
    bool synced;
    // Moves apart from gapMs, so a row can show which of the two clocks decided.
    std::int64_t serverAdvanceSec;  // the server clock's move during the absence
    int potionLeft;
    int petLeft;
};

class DurationResume : public DurationBuffTest, public ::testing::WithParamInterface<ResumeCase> {};

// The potion and the pet buff go through the same absence. The pet buff is the control: its
// counter must stay at 60 even when the gap is far longer than its length.
TEST_P(DurationResume, TakesTheAbsenceOffThePotionsOnly) {
    const ResumeCase& c = GetParam();
    DurationBuffWorld& w = Start(SyncedAt(c.synced ? std::optional<std::int64_t>(kServerStart) : std::nullopt));
    w.buffs->SetValueAndCheckDuration(Type::GoldPotion);
    w.buffs->SetValueAndCheckDuration(Type::PetMoveSpeedUp);
    w.scene.broadcastPause(true);
    AddUptime(c.gapMs);
    if (w.server) w.server->AdvanceForTest(c.serverAdvanceSec * kTicks);
    // One return sends both signals: the second finds a gap below 2 s.
    w.scene.broadcastPause(false);
    w.scene.broadcastFocus(true);

    EXPECT_EQ(w.Left(Type::GoldPotion), c.potionLeft);
    EXPECT_EQ(w.TimerShown(Type::GoldPotion), c.potionLeft > 0);
    if (c.potionLeft > 0) {
        EXPECT_EQ(w.TimerText(Type::GoldPotion), DurationSystem::TimerText(c.potionLeft));
    }
    EXPECT_EQ(w.Left(Type::PetMoveSpeedUp), c.petLeft);
}

// Without server time the uptime gap counts in whole seconds, from 2 s on: 2500 ms take off 2.
// With server time the stored start decides, so in WithServerTimeFromTheStoredStart the 100 s of
// the server count and not the 5 s of uptime, leaving 1700.
INSTANTIATE_TEST_SUITE_P(
    Table, DurationResume,
    ::testing::Values(ResumeCase{"GapOfOneAndAHalfSecondsChangesNothing", 1500, false, 0, 1800, 60},
                      ResumeCase{"GapOfTwoSecondsTakesTwoOff", 2000, false, 0, 1798, 60},
                      ResumeCase{"GapOfTwoAndAHalfTakesWholeSeconds", 2500, false, 0, 1798, 60},
                      ResumeCase{"WithServerTimeFromTheStoredStart", 5000, true, 100, 1700, 60},
                      ResumeCase{"LongAbsenceEndsThePotion", 1'900'000, false, 0, 0, 60},
                      ResumeCase{"LongAbsenceByTheServerClock", 5000, true, 1800, 0, 60}),
    test_support::CaseName{});

TEST_F(DurationBuffTest, LosingTheFocusDoesNothing) {
    DurationBuffWorld& w = Start();
    w.buffs->SetValueAndCheckDuration(Type::ExpPotion);
    // No pause signal is sent here, so the return of the focus must be enough by itself to take
    // off the 10 s.
    AddUptime(10'000);
    w.scene.broadcastFocus(false);
    EXPECT_EQ(w.Left(Type::ExpPotion), 1800);
    w.scene.broadcastFocus(true);
    EXPECT_EQ(w.Left(Type::ExpPotion), 1790);
}

// ---------------------------------------------------------------- automatic start

TEST_F(DurationBuffTest, AutomaticStartDrinksEachMissingPotionOnceTheServerClockComes) {
    // Set before the world starts, so that the switch is already on when the buff system comes up.
    Prefs::setInt(AutoUsePotion::kStartUseBuffKey, 1);
    // The gold potion is left out on purpose: it is the one that has to produce the toast below.
    DurationBuffWorld& w = Start(WithBag({{kMoveSpeedPotion, 1}, {kExpPotion, 1}, {kDropPotion, 2}}));
    w.RealSeconds(2);
    EXPECT_TRUE(w.ShownTimers().empty()) << "nothing before server time";
    w.server->SetSyncedForTest(kServerStart);
    w.RealSeconds(1);
    EXPECT_TRUE(w.buffs->didPostSyncInit);
    w.runner.frames(1);  // the automatic start waits one frame after the post-sync work
    EXPECT_TRUE(w.buffs->didAutoStartBuffs);
    // This is the order in which the potions are started, and it differs from the order of
    // CheckType, where DropPotion comes before ExpPotion.
    EXPECT_EQ(w.ShownTimers(), (std::vector<std::string>{"MoveSpeedPotion", "ExpPotion", "DropPotion"}));
    EXPECT_EQ(w.BagUnits(kDropPotion), 1);
    ItemInfo gold;
    gold.SettingItem(0, kGoldPotion, 1);
    EXPECT_EQ(w.Toasts(2), std::vector<std::string>{"No " + gold.GetItemName() +
                                                    " left: it could not be used again automatically."});
    w.buffs->RetryAutoStartBuffsIfReady();
    EXPECT_EQ(w.BagUnits(kDropPotion), 1) << "it runs once";
}

struct AutoStartCase {
    const char* name;
    bool switchOn;
    std::int64_t storedSecondsAgo;  // a stored start of the move-speed potion, -1 none
    int unitsLeft;                  // of the two move-speed potions
};

class DurationAutoStart : public DurationBuffTest, public ::testing::WithParamInterface<AutoStartCase> {};

// Two units are in the bag, so unitsLeft tells what happened: 1 means that a potion was drunk, 2
// that the automatic start passed it over.
TEST_P(DurationAutoStart, SkipsWhatIsRunningOrPending) {
    const AutoStartCase& c = GetParam();
    DurationBuffWorld& w = Start(WithBag({{kMoveSpeedPotion, 2}}, kServerStart));
    w.autoUse->autoStartUseBuffOk = c.switchOn;
    // The stored start is written after the world has started, so it was not restored. The counter
    // is 0 and the keys alone say that a potion is pending.
    if (c.storedSecondsAgo >= 0) {
        Prefs::setInt("BuffStartKind_0", 0);
        Prefs::setString("BuffStartUTC_0", std::to_string(kServerStart - c.storedSecondsAgo * kTicks));
    }
    w.buffs->TryAutoStartBuffs();
    EXPECT_EQ(w.BagUnits(kMoveSpeedPotion), c.unitsLeft);
    // A skipped pending potion leaves the counter at 0: TryAutoStartBuffs neither drinks a new one
    // nor restores the old one itself.
    EXPECT_EQ(w.Left(Type::MoveSpeedPotion), c.unitsLeft == 1 ? 1800 : 0);
    w.buffs->TryAutoStartBuffs();
    EXPECT_EQ(w.BagUnits(kMoveSpeedPotion), c.unitsLeft) << "a running buff is skipped";
}

// A start 1000 s ago leaves 800 s, more than ten minutes, and keeps the bag at 2. One 1200 s ago
// leaves exactly 600 s, so it is given up and a new potion is drunk.
INSTANTIATE_TEST_SUITE_P(Table, DurationAutoStart,
                         ::testing::Values(AutoStartCase{"SwitchOff", false, -1, 2},
                                           AutoStartCase{"NothingStored", true, -1, 1},
                                           AutoStartCase{"PendingOverTenMinutesIsSkipped", true, 1000, 2},
                                           AutoStartCase{"TenMinutesOrLessIsReplaced", true, 1200, 1}),
                         test_support::CaseName{});

TEST_F(DurationBuffTest, NoAutomaticStartWithoutServerTime) {
    DurationBuffWorld& w = Start(WithBag({{kMoveSpeedPotion, 1}}));
    w.autoUse->autoStartUseBuffOk = true;
    w.buffs->TryAutoStartBuffs();
    EXPECT_EQ(w.BagUnits(kMoveSpeedPotion), 1);
    // Waiting for server time must not be taken for a missing potion, so no toast appears. The
    // other three potions, which are not in the bag, cause none either.
    EXPECT_TRUE(w.Toasts(2).empty());
}

// ---------------------------------------------------------------- info box

struct InfoCase {
    const char* name;
    Type type;
    const char* title;
    const char* contents;
};

class DurationInfoBox : public DurationBuffTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(DurationInfoBox, ShowsUnderTheTimerThePointerIsOn) {
    const InfoCase& c = GetParam();
    DurationBuffWorld& w = Start();
    w.player->bloodlustStacks = 12;
    w.buffs->SetValueAndCheckDuration(c.type);
    rt::GameObject* timer = w.Timer(c.type);
    rt::GameObject* box = w.canvas->find("NormalPanel/BuffInfoBox");
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->activeSelf());

    // The event goes through the timer's own EventTrigger and not through ShowBuffInfo, so the
    // test also covers the link between the timer and the box.
    timer->getComponent<rt::EventTrigger>()->invoke(rt::EventTriggerType::PointerEnter);
    EXPECT_TRUE(box->activeSelf());
    // Holds the kind whose info is on show, and -1 while the box is hidden.
    EXPECT_EQ(w.buffs->visibleBuffInfoIndex, static_cast<int>(c.type));
    EXPECT_EQ(rt::findComponent<rt::Text>(box, "TitleTx")->text(), c.title);
    EXPECT_EQ(rt::findComponent<rt::Text>(box, "ContentsTx")->text(), c.contents);
    const float timerHeight = timer->getComponent<rt::RectTransform>()->size().y;
    EXPECT_NEAR(box->transform().position().x, timer->transform().position().x, 0.01f);
    // A smaller y is lower on the screen, so the box stands below its timer, centred on it in x.
    EXPECT_LT(box->transform().position().y, timer->transform().position().y);
    EXPECT_GT(timerHeight, 0.0f);

    timer->getComponent<rt::EventTrigger>()->invoke(rt::EventTriggerType::PointerExit);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(w.buffs->visibleBuffInfoIndex, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DurationInfoBox,
    ::testing::Values(InfoCase{"PotionFromItemTexts", Type::MoveSpeedPotion, "Move Speed Potion",
                               "Raises move speed by 20% for 30 minutes."},
                      InfoCase{"PetShield", Type::PetShield, "Little Angel's Shield", "A shield blocks the damage you take."},
                      InfoCase{"HighLevelMoveSpeed", Type::HighLevelMoveSpeed, "Conqueror's Stride",
                               "Move speed rises by 20% on floors at or below the highest level you reached."}),
    test_support::CaseName{});

TEST_F(DurationBuffTest, BloodlustInfoFillsStacksAndPercentAndFollowsTheLanguage) {
    DurationBuffWorld& w = Start();
    w.player->bloodlustStacks = 3;
    w.player->bloodlustExpireTime = rt::Time::time() + 30.0f;
    // The tick brings up the Bloodlust timer from the player's values, before the box is asked to
    // stand under it.
    w.RealSeconds(1);
    w.buffs->ShowBuffInfo(static_cast<int>(Type::Bloodlust));
    rt::GameObject* box = w.canvas->find("NormalPanel/BuffInfoBox");
    // Formatted here with at most one decimal, so the test follows the player's damage value and
    // does not fix a number of its own.
    const std::string percent = rt::Format::number(w.player->GetBloodlustDamagePercent(), "0.#");
    EXPECT_EQ(rt::findComponent<rt::Text>(box, "TitleTx")->text(), "Bloodlust");
    EXPECT_EQ(rt::findComponent<rt::Text>(box, "ContentsTx")->text(), "3 stacks: damage +" + percent + "%.");

    ASSERT_TRUE(rt::Localization::selectLocale("ko"));
    // Choosing the locale does not by itself reach the open box. The broadcast has to make it
    // write its texts again, with the same stacks and percent and without being opened anew.
    w.scene.broadcastLanguageChanged();
    EXPECT_EQ(rt::findComponent<rt::Text>(box, "TitleTx")->text(), "피의 갈망");
    EXPECT_EQ(rt::findComponent<rt::Text>(box, "ContentsTx")->text(), "중첩 3회: 피해가 " + percent + "% 증가합니다.");
}

TEST_F(DurationBuffTest, AnEndingBuffTakesItsInfoBoxAlong) {
    DurationBuffWorld& w = Start();
    w.buffs->SetValueAndCheckDuration(Type::CounterBuff);
    w.buffs->ShowBuffInfo(static_cast<int>(Type::CounterBuff));
    // 99 is no buff kind. The call must leave the open box as it is, neither hiding it nor
    // changing the index.
    w.buffs->ShowBuffInfo(99);  // ignored
    EXPECT_EQ(w.buffs->visibleBuffInfoIndex, static_cast<int>(Type::CounterBuff));
    // The third second ends the buff. No PointerExit is sent, so the expiry itself has to hide the
    // box and reset the index to -1.
    w.RealSeconds(3);
    EXPECT_EQ(w.buffs->visibleBuffInfoIndex, -1);
    EXPECT_FALSE(w.canvas->find("NormalPanel/BuffInfoBox")->activeSelf());
}

}  // namespace
}  // namespace game::test
