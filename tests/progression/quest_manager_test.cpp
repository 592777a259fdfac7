// The quest slots: offer rolls, progress, claims and give-ups, the stored keys and the amounts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dungeon/dungeon_generation_system.h"
#include "hud/localization_manager.h"
#include "hud/message_popup_ui.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/storage_manager.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/assets.h"
#include "platform/text/localization.h"
#include "player/player_info.h"
#include "progression/quest_manager.h"
#include "progression/quest_ui.h"
#include "quest_test_world.h"
#include "save/save_data_integrity_guard.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Q = QuestManager::QuestType;

using quest_test::QuestWorld;

// Runs the quest manager against a throwaway prefs folder and checks both its memory and the
// stored keys. A typical test calls Start() to build the world, writes a slot with StoreQuest,
// loads it with SetInfoWithCloud, acts through the manager, then compares the quest, the prefs,
// the bag, the player's money and the last toast. The order matters: StoreQuest alone writes the
// slot, and the manager has to load it before the test acts on it. Odds and amounts are checked
// through static functions that need no world.
class QuestTest : public ::testing::Test {
protected:
    // The old data folder is remembered before it is replaced, and the prefs are opened inside the
    // temp folder, so no test touches the real data. The fixed seed makes rolls repeatable for
    // tests that set none of their own.
    void SetUp() override {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        prefs_ = std::make_unique<rt::SecurePrefs::Scoped>(folder_.path() / "prefs");
        rt::Random::setSeed(7);
    }
    // The world goes first, while the prefs and the temp folder still exist for anything it
    // touches as it closes. The integrity guard is reset separately because its state is not owned
    // by the fixture and would carry over to the next test.
    void TearDown() override {
        world_.reset();
        prefs_.reset();
        SaveDataIntegrityGuard::ResetForTests();
        rt::DataFolder::setPath(previousFolder_);
    }
    // Must run before W(), LastToast() or FillBag(), which dereference the world without a check.
    QuestWorld& Start() {
        world_ = std::make_unique<QuestWorld>();
        return *world_;
    }
    static void StoreQuest(int lv, Q type, int tower, int dif, int cur, int max, int reward) {
        quest_test::StoreQuestSlot(lv, type, tower, dif, cur, max, reward);
    }
    // The default of -1 tells a missing key from a stored 0, so a check for 0 after a claim proves
    // that the key was written and not just absent.
    static int Stored(const char* name, int lv) { return rt::SecurePrefs::getInt(QuestManager::SlotKey(name, lv), -1); }
    static ItemInfo Stack(int id, int count) {
        ItemInfo s;
        s.SettingItem(1, id, count);
        return s;
    }
    // Adds filler entries straight to the bag's list and raises its count by hand, since this path
    // goes around GetItem. The filler id 100000 matches no reward used in the claim cases, so it
    // cannot disturb their item counts.
    void FillBag() {
        while (W().bag->GetCurInvenNum() < W().bag->GetMaxInvenNum()) {
            auto e = std::make_shared<ItemInfo>();
            e->SettingItem(1, 100000, 0);
            W().bag->invenItemInfos.push_back(e);
            ++W().bag->curInvenNum;
        }
    }
    // Gives an empty string when nothing has been shown yet.
    std::string LastToast() const {
        const auto& shown = world_->popup->shownMessages;
        return shown.empty() ? std::string() : shown.back().text;
    }
    QuestWorld& W() { return *world_; }

private:
    rt::test::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<rt::SecurePrefs::Scoped> prefs_;
    std::unique_ptr<QuestWorld> world_;
};

// --- Offer rolls ---

struct GoalOddsCase {
    const char* name;
    int level;
    QuestManager::Place place;
    bool offEvilStone;
    std::map<Q, double> share;  // expected share of each goal drawn
};

class GoalOdds : public ::testing::TestWithParam<GoalOddsCase> {};

// Seeds 1 to 12000 are each used for one draw, so the outcome is the same on each run. The
// tolerance of 0.02 is 240 draws; for a share of one half the standard deviation is about 0.0046,
// so the margin is over four of them.
TEST_P(GoalOdds, MatchOverManyDraws) {
    const GoalOddsCase& c = GetParam();
    constexpr int kDraws = 12000;
    std::map<Q, int> seen;
    for (std::uint64_t seed = 1; seed <= kDraws; ++seed) {
        rt::Random::setSeed(seed);
        ++seen[QuestManager::DrawGoal(c.level, c.place, c.offEvilStone)];
    }
    // Sums the draws of the listed goals alone. One draw of an unlisted goal leaves the total at
    // 11999 and fails the check below.
    double total = 0;
    for (const auto& [goal, share] : c.share) {
        EXPECT_NEAR(static_cast<double>(seen[goal]) / kDraws, share, 0.02) << "goal " << static_cast<int>(goal);
        total += seen[goal];
    }
    EXPECT_EQ(total, kDraws) << "a goal outside the expected ones was drawn";
}

QuestManager::Place At(int floor, bool top, bool other = false) {
    QuestManager::Place p;
    p.floor = floor;
    p.topFloor = top;
    p.inOtherWorld = other;
    return p;
}

// The shares of a row add up to 1. With stone quests switched off, their sixth goes to the elite
// goal, making it 2/6. At the hard level floor one favours the middle boss three to one and the
// top floor the boss two to one, while the other world gives even odds although its row is both
// floor one and top floor.
INSTANTIATE_TEST_SUITE_P(
    Table, GoalOdds,
    ::testing::Values(
        GoalOddsCase{"easy_switch_on", 0, At(2, false), true,
                     {{Q::killedMonster, 2 / 6.0}, {Q::killedSpMonster, 2 / 6.0}, {Q::killedEliteMonster, 2 / 6.0}}},
        GoalOddsCase{"normal_switch_off", 1, At(2, false), false,
                     {{Q::killedMonster, 2 / 6.0},
                      {Q::killedSpMonster, 2 / 6.0},
                      {Q::gettedEvilStone, 1 / 6.0},
                      {Q::killedEliteMonster, 1 / 6.0}}},
        GoalOddsCase{"hard_floor_one", 2, At(1, false), true, {{Q::killedBoss, 0.25}, {Q::killedMiddleBoss, 0.75}}},
        GoalOddsCase{"hard_top_floor", 2, At(3, true), true, {{Q::killedBoss, 2 / 3.0}, {Q::killedMiddleBoss, 1 / 3.0}}},
        GoalOddsCase{"hard_middle_floor", 2, At(2, false), true, {{Q::killedBoss, 0.5}, {Q::killedMiddleBoss, 0.5}}},
        GoalOddsCase{"hard_other_world", 2, At(1, true, true), true, {{Q::killedBoss, 0.5}, {Q::killedMiddleBoss, 0.5}}},
        GoalOddsCase{"level_outside", 3, At(2, false), true, {{Q::None, 1.0}}}),
    test_support::CaseName{});

// Level 0 already has an active quest, so two offers remain, for levels 1 and 2.
TEST_F(QuestTest, OffersNeverShareAGoalWithOtherOffersOrActiveQuests) {
    Start();
    StoreQuest(0, Q::killedSpMonster, 0, 0, 0, 45, 10003);
    W().quests->SetInfoWithCloud();
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        rt::Random::setSeed(seed);
        W().quests->SetAllQuestReadyList();
        ASSERT_EQ(W().quests->questReadyList.size(), 2u) << "seed " << seed;
        // The set starts with the active quest's goal, so an insert fails both when an offer
        // repeats that goal and when two offers share one.
        std::set<int> goals = {static_cast<int>(Q::killedSpMonster)};
        for (const auto& offer : W().quests->questReadyList) EXPECT_TRUE(goals.insert(offer.type).second) << "seed " << seed;
        EXPECT_FALSE(W().quests->GetReadyQuestWithLevel(0)) << "a level with an active quest gets no offer";
    }
}

// Levels 0 and 1 are occupied and get no offer, and level 2 finds both of its goals taken. The
// roll has to give up with an empty list; drawing again until a free goal came up would never end
// here.
TEST_F(QuestTest, DamagedSlotsHoldingEveryGoalOfALevelLeaveItWithoutAnOffer) {
    Start();
    // The easy and normal slots hold both goals the hard level can draw.
    StoreQuest(0, Q::killedMiddleBoss, 0, 0, 0, 4, 10000);
    StoreQuest(1, Q::killedBoss, 0, 0, 0, 2, 10000);
    W().quests->SetInfoWithCloud();
    W().quests->SetAllQuestReadyList();
    EXPECT_TRUE(W().quests->questReadyList.empty());
}

TEST_F(QuestTest, StoneOfferRolledWhileHoldingTheTargetIsCompleteOnAccept) {
    Start();
    // The call flips a switch, so the next line confirms which way it now stands before any offer
    // is rolled.
    W().quests->ChangeOffEvilStoneMission();  // stone quests offered
    ASSERT_FALSE(W().quests->GetOffEvilStoneMission());
    W().bag->GetItem(Stack(10200, 60), false);  // tower 0, difficulty 0
    W().quests->SetAllQuestReadyList();
    // Rerolls the easy offer until it is a stone quest, at most 200 times so that a goal that
    // never comes up cannot hang the test. The type check after the loop catches running out of
    // tries.
    for (int i = 0; i < 200 && W().quests->GetReadyQuestWithLevel(0)->type != static_cast<int>(Q::gettedEvilStone); ++i)
        W().quests->RefreshQuestReadyList(0);
    const QuestManager::Quest* offer = W().quests->GetReadyQuestWithLevel(0);
    ASSERT_EQ(offer->type, static_cast<int>(Q::gettedEvilStone));
    // The offer already counts the 60 stones in the bag and is not cut to the target of 50, so
    // accepting it goes straight to status 2, complete.
    EXPECT_EQ(offer->curNum, 60);
    EXPECT_EQ(offer->maxNum, 50);
    ASSERT_TRUE(W().quests->SetQuestWithLevel(0));
    EXPECT_EQ(W().quests->GetQuestStatus(0), 2);
    EXPECT_EQ(Stored("QuestCurNum", 0), 60);
}

TEST_F(QuestTest, OfferTargetsAndRewardsFollowTheLevel) {
    Start();
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        rt::Random::setSeed(seed);
        W().quests->SetAllQuestReadyList();
        for (const auto& offer : W().quests->questReadyList) {
            EXPECT_EQ(offer.maxNum, QuestManager::TargetNum(static_cast<Q>(offer.type), offer.level));
            if (offer.level == 2) {
                EXPECT_GE(offer.reward, 102000) << "a unique equipment item";
                // The last three digits of an equipment reward stand for the tower, so 102000
                // leaves 0.
                EXPECT_EQ(offer.reward % 1000, 0) << "of tower 0";
            } else {
                // The two non-equipment rewards: the claim cases below show 10000 paying gold and
                // 10003 paying zirls.
                EXPECT_TRUE(offer.reward == 10000 || offer.reward == 10003) << offer.reward;
            }
        }
    }
    EXPECT_EQ(QuestManager::TargetNum(Q::killedMonster, 0), 400);
    EXPECT_EQ(QuestManager::TargetNum(Q::killedMonster, 1), 800);
    EXPECT_EQ(QuestManager::TargetNum(Q::killedSpMonster, 1), 90);
    EXPECT_EQ(QuestManager::TargetNum(Q::killedEliteMonster, 0), 10);
    EXPECT_EQ(QuestManager::TargetNum(Q::gettedEvilStone, 1), 100);
    EXPECT_EQ(QuestManager::TargetNum(Q::killedMiddleBoss, 2), 4);
    EXPECT_EQ(QuestManager::TargetNum(Q::killedBoss, 2), 2);
}

// --- Progress ---

struct ProgressCase {
    const char* name;
    Q type;
    int cur, max;
    // the report
    bool plus;  // PlusQuestCurNum (else SetQuestCurNum)
    int dif, tower;
    Q reported;
    int num;
    int expectCur;
    // 0 is an empty slot, 1 a running quest and 2 one that has reached its target.
    int expectStatus;
};

class QuestProgress : public QuestTest, public ::testing::WithParamInterface<ProgressCase> {};

// The stored quest is always of tower 3 and difficulty 1, so a row differing in either, or in the
// goal, must leave the count alone.
TEST_P(QuestProgress, CountsOnlyItsTowerDifficultyAndGoal) {
    const ProgressCase& c = GetParam();
    Start();
    StoreQuest(0, c.type, 3, 1, c.cur, c.max, 10000);
    W().quests->SetInfoWithCloud();
    if (c.plus) W().quests->PlusQuestCurNum(c.dif, c.tower, c.reported, c.num);
    else W().quests->SetQuestCurNum(c.dif, c.tower, c.reported, c.num);
    EXPECT_EQ(W().quests->GetQuestWithLevel(0)->curNum, c.expectCur);
    // No save is called here: the report itself has to bring the stored count in line with the one
    // in memory.
    EXPECT_EQ(Stored("QuestCurNum", 0), c.expectCur);
    EXPECT_EQ(W().quests->GetQuestStatus(0), c.expectStatus);
    // Rows that start complete are left out, since their light would not come from the report.
    // This skips complete_ignores_kills (400 of 400) and stones_down_again (55 of 50).
    if (c.cur < c.max) {
        EXPECT_EQ(W().ui->rows[0].notifyOn, c.expectStatus == 2) << "the row lights as it completes";
    }
}

// Kills are added and stop at completion: 399 + 1 gives 400, and a further kill changes nothing.
// Stone reports replace the count instead, so 55 followed by a report of 20 falls to 20 and the
// quest goes back from complete to running.
INSTANTIATE_TEST_SUITE_P(
    Table, QuestProgress,
    ::testing::Values(
        ProgressCase{"kill_counts", Q::killedMonster, 5, 400, true, 1, 3, Q::killedMonster, 1, 6, 1},
        ProgressCase{"kill_reaches_target", Q::killedMonster, 399, 400, true, 1, 3, Q::killedMonster, 1, 400, 2},
        ProgressCase{"complete_ignores_kills", Q::killedMonster, 400, 400, true, 1, 3, Q::killedMonster, 1, 400, 2},
        ProgressCase{"other_tower", Q::killedMonster, 5, 400, true, 1, 4, Q::killedMonster, 1, 5, 1},
        ProgressCase{"other_difficulty", Q::killedMonster, 5, 400, true, 0, 3, Q::killedMonster, 1, 5, 1},
        ProgressCase{"other_goal", Q::killedMonster, 5, 400, true, 1, 3, Q::killedEliteMonster, 1, 5, 1},
        ProgressCase{"stones_up", Q::gettedEvilStone, 10, 50, false, 1, 3, Q::gettedEvilStone, 55, 55, 2},
        ProgressCase{"stones_down_again", Q::gettedEvilStone, 55, 50, false, 1, 3, Q::gettedEvilStone, 20, 20, 1},
        ProgressCase{"stones_other_tower", Q::gettedEvilStone, 10, 50, false, 1, 2, Q::gettedEvilStone, 55, 10, 1}),
    test_support::CaseName{});

// The other fields hold plausible values, so the type alone decides that the slot is empty.
TEST_F(QuestTest, AStoredTypeZeroLeavesTheSlotEmpty) {
    Start();
    StoreQuest(1, Q::None, 3, 1, 5, 90, 10000);
    W().quests->SetInfoWithCloud();
    EXPECT_FALSE(W().quests->IsQuestExists(1));
    EXPECT_EQ(W().quests->GetQuestStatus(1), 0);
}

// --- Claims and give-ups ---

struct ClaimCase {
    const char* name;
    int level;
    Q type;
    int cur, max;
    int reward;
    bool fullBag;
    bool giveUp;
    bool expectOk;
    bool expectQuestKept;
    const char* expectToast;  // "" for none
    bool expectGold, expectZirl, expectItem;
};

class QuestClaim : public QuestTest, public ::testing::WithParamInterface<ClaimCase> {};

// Claims and give-ups share this body. Money and items are checked for having grown or not,
// without the size of the payment, which the amount tables below cover.
TEST_P(QuestClaim, PaysClearsAndOffersAgain) {
    const ClaimCase& c = GetParam();
    Start();
    StoreQuest(c.level, c.type, 0, 0, c.cur, c.max, c.reward);
    W().quests->SetInfoWithCloud();
    // Rolled while the tested slot is occupied, so that level has no offer yet and the one found
    // after a claim must be new.
    W().quests->SetAllQuestReadyList();
    // Filling comes before the counts are taken, so the filler is not mistaken for a reward.
    if (c.fullBag) FillBag();
    const rt::BigInt goldBefore = W().player->GetHaveGolds();
    const int zirlBefore = W().player->GetHaveZirls();
    const int itemsBefore = W().bag->GetItemAmountNum(c.reward);
    const std::size_t toastsBefore = W().popup->shownMessages.size();

    const bool ok = c.giveUp ? W().quests->GiveUpNowQuest(c.level) : W().quests->GetRewardCompleteQuest(c.level);
    EXPECT_EQ(ok, c.expectOk);
    EXPECT_EQ(W().quests->IsQuestExists(c.level), c.expectQuestKept);
    if (*c.expectToast) {
        // A refused claim reports from the inventory's table, while a paid claim or a give-up
        // reports from the quest table.
        const char* table = c.giveUp || c.expectOk ? "QuestUI" : "Inventory";
        EXPECT_EQ(LastToast(), LocalizationManager::GetLocalizedString(table, c.expectToast));
    } else {
        // Compares the number of toasts, as an earlier message could still be the last one shown.
        EXPECT_EQ(W().popup->shownMessages.size(), toastsBefore);
    }
    EXPECT_EQ(W().player->GetHaveGolds() > goldBefore, c.expectGold);
    EXPECT_EQ(W().player->GetHaveZirls() > zirlBefore, c.expectZirl);
    EXPECT_EQ(W().bag->GetItemAmountNum(c.reward) > itemsBefore, c.expectItem);
    if (c.expectQuestKept) {
        EXPECT_EQ(Stored("QuestType", c.level), static_cast<int>(c.type));
    } else {
        EXPECT_EQ(Stored("QuestType", c.level), 0);
        EXPECT_EQ(Stored("QuestCurNum", c.level), 0);
        EXPECT_EQ(Stored("QuestReward", c.level), 0);
        EXPECT_EQ(Stored("QuestTowerDifficult", c.level), 0);
        EXPECT_NE(W().quests->GetReadyQuestWithLevel(c.level), nullptr) << "a new offer comes at once";
        EXPECT_FALSE(W().ui->rows[c.level].notifyOn);
    }
}

// A full bag stops equipment but not gold: gold_with_full_bag pays, while equipment_full_bag keeps
// the quest so that it can be claimed later. A give-up succeeds at 100 of 800 and pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, QuestClaim,
    ::testing::Values(
        ClaimCase{"gold_with_full_bag", 0, Q::killedMonster, 400, 400, 10000, true, false, true, false, "", true, false, false},
        ClaimCase{"zirl", 1, Q::killedSpMonster, 90, 90, 10003, false, false, true, false, "", false, true, false},
        ClaimCase{"equipment", 2, Q::killedBoss, 2, 2, 102000, false, false, true, false, "RewardOk", false, false, true},
        ClaimCase{"equipment_full_bag", 2, Q::killedBoss, 2, 2, 102000, true, false, false, true, "InventoryIsFull", false, false, false},
        ClaimCase{"incomplete", 0, Q::killedMonster, 399, 400, 10000, false, false, false, true, "", false, false, false},
        ClaimCase{"give_up", 1, Q::killedMonster, 100, 800, 10003, false, true, true, false, "GiveUp", false, false, false}),
    test_support::CaseName{});

// The slot is stored with difficulty 1 because the cases above use 0, where a kept difficulty and
// a cleared one look the same.
TEST_F(QuestTest, AClaimKeepsTheStoredDifficultyAndAGiveUpOfAnEmptySlotFails) {
    Start();
    StoreQuest(0, Q::killedMonster, 2, 1, 400, 400, 10000);
    W().quests->SetInfoWithCloud();
    ASSERT_TRUE(W().quests->GetRewardCompleteQuest(0));
    EXPECT_EQ(Stored("QuestTowerDifficult", 0), 1);
    EXPECT_FALSE(W().quests->GiveUpNowQuest(0));
    EXPECT_FALSE(W().quests->GetRewardCompleteQuest(0));
}

// Stones over the bag and the storage pages, where the pages can refuse a removal.
class StandInStones : public QuestManager::StoneContainers {
public:
    // Index 0 is the bag and 1 to 10 are the storage pages.
    std::array<int, 11> held{};
    std::array<bool, 11> refuses{};
    int Held(int c, int) const override { return held[static_cast<std::size_t>(c)]; }
    // Takes the full amount or nothing; a refusal leaves the count unchanged, so the caller has
    // only its earlier takes to undo.
    bool Take(int c, int, int n) override {
        if (refuses[static_cast<std::size_t>(c)] || held[static_cast<std::size_t>(c)] < n) return false;
        held[static_cast<std::size_t>(c)] -= n;
        return true;
    }
    void PutBack(int c, int, int n) override { held[static_cast<std::size_t>(c)] += n; }
};

struct StoneClaimCase {
    const char* name;
    std::array<int, 11> held;
    int refusingContainer;  // -1 for none
    bool expectOk;
    std::array<int, 11> expectHeld;
};

class StoneClaim : public QuestTest, public ::testing::WithParamInterface<StoneClaimCase> {};

// The stored progress is complete at 50 of 50 in each case, so the outcome rests on the stones
// actually held when the claim is made.
TEST_P(StoneClaim, TakesAllOrNothing) {
    const StoneClaimCase& c = GetParam();
    Start();
    StandInStones stones;
    stones.held = c.held;
    if (c.refusingContainer >= 0) stones.refuses[static_cast<std::size_t>(c.refusingContainer)] = true;
    W().quests->stoneContainersOverride = &stones;
    StoreQuest(0, Q::gettedEvilStone, 0, 0, 50, 50, 10000);
    W().quests->SetInfoWithCloud();
    EXPECT_EQ(W().quests->GetRewardCompleteQuest(0), c.expectOk);
    EXPECT_EQ(stones.held, c.expectHeld);
    EXPECT_EQ(W().quests->IsQuestExists(0), !c.expectOk);
    // The manager holds a plain pointer to a local object that dies with this body, while the
    // world lives on until TearDown.
    W().quests->stoneContainersOverride = nullptr;
}

// In bag_then_pages the 50 stones come as 30 from the bag, 15 from page 2 and 5 of the 20 on page
// 3, leaving 15. With 30 + 10 held, 40 is too few. In the last row page 2 refuses the missing 20,
// so the bag gets its 30 back. Entries not listed are zero.
INSTANTIATE_TEST_SUITE_P(
    Table, StoneClaim,
    ::testing::Values(
        StoneClaimCase{"bag_then_pages", {30, 0, 15, 20}, -1, true, {0, 0, 0, 15}},
        StoneClaimCase{"too_few_held_takes_nothing", {30, 10}, -1, false, {30, 10}},
        StoneClaimCase{"refusing_page_puts_back", {30, 0, 40}, 2, false, {30, 0, 40}}),
    test_support::CaseName{});

// --- Amounts ---

struct ZirlCase {
    const char* name;
    int lv, t, d, expect;
};
class ZirlAmounts : public ::testing::TestWithParam<ZirlCase> {};
TEST_P(ZirlAmounts, FollowTheTable) {
    const ZirlCase& c = GetParam();
    EXPECT_EQ(QuestManager::ZirlAmount(c.lv, c.t, c.d), c.expect);
}
// Amounts do not simply rise with difficulty: normal pays 81 at difficulty 9 but 9 at difficulty
// 10. The hard level pays no zirls.
INSTANTIATE_TEST_SUITE_P(Table, ZirlAmounts,
                         ::testing::Values(ZirlCase{"easy_d0_t5", 0, 5, 0, 11}, ZirlCase{"normal_d0_t5", 1, 5, 0, 22},
                                           ZirlCase{"easy_d1_t5", 0, 5, 1, 21}, ZirlCase{"normal_d1_t12", 1, 12, 1, 50},
                                           ZirlCase{"easy_d2_t12", 0, 12, 2, 30}, ZirlCase{"normal_d5_t12", 1, 12, 5, 74},
                                           ZirlCase{"easy_d7", 0, 3, 7, 42}, ZirlCase{"normal_d9", 1, 3, 9, 81},
                                           ZirlCase{"easy_d10", 0, 3, 10, 6}, ZirlCase{"normal_d10", 1, 3, 10, 9},
                                           ZirlCase{"hard", 2, 3, 0, 0}),
                         test_support::CaseName{});

struct GoldCase {
    const char* name;
    int lv, s;
    double towerValue;
    int d;
    double scale;
    std::int64_t expect;
};
class GoldAmounts : public ::testing::TestWithParam<GoldCase> {};
// Exact equality is meant: the fraction is dropped, as 515 x 0.9 = 463.5 is expected as 463.
TEST_P(GoldAmounts, MultiplyAndSaturate) {
    const GoldCase& c = GetParam();
    EXPECT_EQ(QuestManager::GoldAmount(c.lv, c.s, c.towerValue, c.d, c.scale), c.expect);
}
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// The row with difficulty 12 and scale 2 expects 625 x 2 = 1250; carrying the fractions through,
// 463.5 x 1.35 x 2, would end at 1251. The last two rows go far past the 64-bit range and must
// stop at its maximum instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Table, GoldAmounts,
    ::testing::Values(GoldCase{"easy_d0", 0, 1, 1.0, 0, 1.0, 463},          // 515 x 0.9
                      GoldCase{"normal_d0", 1, 2, 2.0, 0, 1.0, 1890},       // 1050 x 2 x 0.9
                      GoldCase{"easy_d1_factor", 0, 1, 1.0, 1, 1.0, 625},   // 463 x 1.35
                      GoldCase{"other_difficulty_factor", 0, 1, 1.0, 12, 2.0, 1250},
                      GoldCase{"hard_gives_nothing", 2, 1, 1.0, 0, 1.0, 0},
                      GoldCase{"product_saturates", 1, 100, 1e300, 9, 1e10, kMax},
                      GoldCase{"scale_saturates", 0, 1, 1.0, 0, 1e300, kMax}),
    test_support::CaseName{});

// 9.3e18 lies just above the 64-bit limit of about 9.22e18. Casting a double outside the range, or
// a NaN, to an integer is undefined in C++, so both need an answer before the cast. Values in
// range are cut towards zero, 12.9 to 12.
TEST(QuestAmounts, SaturatingConversionHoldsTheEdges) {
    EXPECT_EQ(QuestManager::SaturatingInt64(9.3e18), kMax);
    EXPECT_EQ(QuestManager::SaturatingInt64(-9.3e18), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(QuestManager::SaturatingInt64(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(QuestManager::SaturatingInt64(12.9), 12);
}

// --- Texts ---

TEST_F(QuestTest, TextsNameTheGoalTowerAndCount) {
    rt::Localization::reset();
    ASSERT_TRUE(rt::Localization::loadTables(rt::Assets::textFolder()).failed.empty());
    ASSERT_TRUE(rt::Localization::selectLocale("en"));
    // Clears the global text tables when the body ends, also when a later assertion returns early,
    // so the next test does not inherit English.
    struct Reset {
        ~Reset() { rt::Localization::reset(); }
    } reset;
    // The world is built after the locale is chosen, so its texts are looked up in English from
    // the start.
    Start();
    StoreQuest(0, Q::killedMonster, 0, 0, 12, 400, 10000);
    W().quests->SetInfoWithCloud();
    const std::string text = W().quests->GetQuestContentsText(*W().quests->GetQuestWithLevel(0));
    EXPECT_NE(text.find("<color=#9E7BF3>"), std::string::npos) << text;
    EXPECT_NE(text.find("\n( 12 / 400 )"), std::string::npos) << text;
    // The placeholder must have been replaced by the goal's text.
    EXPECT_EQ(text.find("TARGET0"), std::string::npos) << text;
    EXPECT_EQ(W().quests->GetLevelText(0).find("<color"), std::string::npos) << "the quest is of the current tower";
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the text begins with the colour tag. No offers were rolled in this test, which leaves level
    // 1 with neither quest nor offer.
    EXPECT_EQ(W().quests->GetLevelText(1).rfind("<color=#F14E4B>", 0), 0u) << "no quest or offer here";
    // A level outside 0 to 2 gets a fixed text instead of an index past the slots.
    EXPECT_EQ(W().quests->GetLevelText(5), "?????");
}

}  // namespace
}  // namespace game
