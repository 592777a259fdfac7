// The blacksmith's rules for one step: (highest level, item level, rarity, gold and Zirl price)
// -> (gold, Zirl, stones, allowed) across the level bands, the reference position the ceiling is
// measured from, the stones per band, affordability against the player's purse and stones, and
// the mark over the blacksmith (rings never count; the tutorial hears only of off -> on).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "dungeon/dungeon_generation_system.h"
#include "dungeon/stage_manager.h"
#include "items/equipment_manager.h"
#include "items/inventory_manager.h"
#include "items/item_info.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "player/player_info.h"
#include "screens/upgrade_item_ui.h"
#include "support/case_name.h"
#include "support/temp_folder.h"
#include "tutorial/tutorial_manager.h"

namespace game {
namespace {

using Slot = EquipmentManager::EquipmentSlot;

constexpr int kSword = 100000;  // + rarity x 1000
constexpr int kRing = 300000;

// An item of level `level` and rarity `rarity` (0..3 from the id, 4 and 5 by rarity steps) with
// the given prices for the whole record.
ItemInfo MakeItem(int level, int rarity, std::int64_t goldPrice, int zirlPrice, int base = kSword) {
    ItemInfo item;
    const int idRarity = std::min(rarity, 3);
    // SettingItem gets at least 1, while a level of 0 is written into itemLevel below; that is how
    // the Level0IsRefused row gets its item.
    item.SettingItem(std::max(level, 1), base + idRarity * 1000, 0);
    item.rarityUp = rarity - idRarity;
    // itemLevel holds the level with both rarity parts added, so they are added here for
    // GetItemLevel to give back the plain level. For level 13 and rarity 4 that is 13 + 3 + 1 =
    // 17.
    item.itemLevel = level + ItemInfo::ItemRarity(item.id()) + item.rarityUp;
    item.costGold = goldPrice;
    item.costZirl = zirlPrice;
    return item;
}

// The worn items are the test's: one per slot it fills.
class CostsWornEquipment : public EquipmentManager {
public:
    // An empty slot gives null. The pointer leads into the map, whose entries stay in place when
    // others are added, but setting the same slot again changes the item behind it.
    const ItemInfo* GetItemInfoWithEquipSlot(EquipmentSlot slot) const override {
        const auto it = worn.find(static_cast<int>(slot));
        return it == worn.end() ? nullptr : &it->second;
    }
    std::map<int, ItemInfo> worn;
};

// "GameManager" with the blacksmith's rules, the bag, the worn equipment, the floor builder and
// the tutorial; "Player" with the purse. Its own data folder and protected store.
class CostsWorld {
public:
    // The old data folder is noted before the new one is set, so the destructor can put it back.
    // Folder and protected store are redirected before any component exists, so none of them can
    // read values left by another test. The components are created in one batch, and one frame
    // runs before the test uses them.
    CostsWorld() {
        previousFolder_ = rt::DataFolder::path();
        rt::DataFolder::setPath(folder_.path());
        prefs_ = std::make_unique<rt::SecurePrefs::Scoped>(folder_.path() / "prefs");
        rt::Time::reset();
        scene.beginBatch();
        rt::GameObject* host = scene.createObject("GameManager");
        tutorial = host->addComponent<TutorialManager>();
        host->addComponent<DungeonGenerationSystem>();
        equipment = host->addComponent<CostsWornEquipment>();
        bag = host->addComponent<InventoryManager>();
        upgrade = host->addComponent<UpgradeItemUI>();
        player = scene.createObject("Player")->addComponent<PlayerInfo>();
        scene.endBatch();
        runner.frames(1);
    }
    // The scene goes first, while the store and folder are still the test's, so anything a
    // component writes on its way out stays in the temporary folder. Only then is the store closed
    // and the old path restored.
    ~CostsWorld() {
        scene.shutdown();
        prefs_.reset();
        rt::DataFolder::setPath(previousFolder_);
    }
    CostsWorld(const CostsWorld&) = delete;
    CostsWorld& operator=(const CostsWorld&) = delete;

    // Static, but it needs a living CostsWorld: the value goes into the protected store that is
    // open at the time, and the cost rules read it from there.
    static void SetHighLevel(int h) { rt::SecurePrefs::setInt(StageManager::HighLevelKey, h); }
    // Replaces the bag's contents as well as both currencies, so a second call starts afresh
    // rather than adding. With 0 stones the bag gets no stack at all instead of an empty one.
    void Purse(std::int64_t gold, int zirl, int stones) {
        player->haveGolds = rt::BigInt(gold);
        player->haveZirls = zirl;
        bag->invenItemInfos.clear();
        if (stones > 0) {
            auto stack = std::make_shared<ItemInfo>();
            stack->SettingItem(0, UpgradeItemUI::kReinforceStoneItem, stones);
            bag->invenItemInfos.push_back(stack);
        }
        bag->curInvenNum = static_cast<int>(bag->invenItemInfos.size());
    }
    int BlacksmithReadyCount() const {
        return static_cast<int>(std::count(tutorial->receivedEvents.begin(), tutorial->receivedEvents.end(),
                                           TutorialEvent::BlacksmithReady));
    }

    rt::Scene scene{"MainScene"};
    rt::Runner runner{scene};
    TutorialManager* tutorial = nullptr;
    CostsWornEquipment* equipment = nullptr;
    InventoryManager* bag = nullptr;
    UpgradeItemUI* upgrade = nullptr;
    PlayerInfo* player = nullptr;

private:
    rt::test::TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<rt::SecurePrefs::Scoped> prefs_;
};

// ---------------------------------------------------------------- cost of one step

struct CostCase {
    const char* name;
    // Limits the step only for item levels below 200. With 10, level 12 at rarity 0 may be raised
    // and 13 may not; with 180, level 199 is refused but 200 passes.
    int highLevel;
    int level;
    // Rarities 0 and 1 pay more gold: at level 300 a price of 1000 costs them 6000, against 4000
    // for rarities 2 and 3. Below 200 the factor is 3, as in 2250 against 750. Rarity 2 also gets
    // a higher ceiling, 18 instead of 12 at highest level 10, while rarity 4 is refused at 13.
    int rarity;
    // The step costs a percentage of this, cut down to whole gold: 75 percent of 3 is 2.25 and
    // gives 2. With a price of 0 the step is refused, both at level 100 and at level 300.
    std::int64_t goldPrice;
    // A price of 100 costs 48 Zirl at level 300. A small price may be cut down to nothing, as 3 is
    // at level 210. A price of 0 costs a flat 1000 from level 200 on, but no Zirl below it.
    int zirlPrice;
    std::int64_t gold;
    int zirl;
    int stone;
    bool allowed;
};

// Stands for no amount being asked. Gold has it only in refused steps, while Zirl and stones also
// have -1 in allowed steps below level 200.
constexpr std::int64_t kNoGold = -1;

class UpgradeCosts : public ::testing::TestWithParam<CostCase> {};

TEST_P(UpgradeCosts, AreStatedForOneStep) {
    const CostCase& c = GetParam();
    CostsWorld w;
    CostsWorld::SetHighLevel(c.highLevel);
    const ItemInfo item = MakeItem(c.level, c.rarity, c.goldPrice, c.zirlPrice);
    ASSERT_EQ(item.GetItemLevel(), c.level);
    ASSERT_EQ(item.ThisItemRarity(), c.rarity);
    const UpgradeItemUI::UpgradeCost cost = w.upgrade->GetUpgradeCost(&item);
    EXPECT_EQ(cost.gold, rt::BigInt(c.gold));
    EXPECT_EQ(cost.zirl, c.zirl);
    EXPECT_EQ(cost.stone, c.stone);
    EXPECT_EQ(cost.isPossible, c.allowed);
}

// H = 300 puts the reference at difficulty 4: below 200 only 749 limits, so the band edges show
// the prices alone. Rarity 2 keeps the low-rarity gold factor out of the way.
INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeCosts,
    ::testing::Values(
        // Progress ceilings below level 200.
        CostCase{"H10Rarity0Level12Steps", 10, 12, 0, 1000, 0, 2250, -1, -1, true},
        CostCase{"H10Rarity0Level13IsRefused", 10, 13, 0, 1000, 0, kNoGold, -1, -1, false},
        CostCase{"H10Rarity2Level18StepsWithTheRarityAllowance", 10, 18, 2, 1000, 0, 750, -1, -1, true},
        CostCase{"H10Rarity2Level19IsRefused", 10, 19, 2, 1000, 0, kNoGold, -1, -1, false},
        CostCase{"H10Rarity4HasNoRarityAllowance", 10, 13, 4, 1000, 0, kNoGold, -1, -1, false},
        CostCase{"H180Level189Steps", 180, 189, 0, 1000, 0, 2850, -1, -1, true},
        CostCase{"H180Level190IsRefused", 180, 190, 0, 1000, 0, kNoGold, -1, -1, false},
        CostCase{"H180Level199IsRefused", 180, 199, 0, 1000, 0, kNoGold, -1, -1, false},
        CostCase{"H180Level200IsNotLimitedByProgress", 180, 200, 0, 1000, 0, 1425, 1000, 1, true},
        CostCase{"H0Level650InTheBandSteps", 0, 650, 2, 1000, 0, 138000, 1000, 820, true},
        // The reference moves to the next difficulty past tower 12's top floor.
        CostCase{"H61StaysInDifficulty0", 61, 63, 0, 1000, 0, 2250, -1, -1, true},
        CostCase{"H61Level64IsRefused", 61, 64, 0, 1000, 0, kNoGold, -1, -1, false},
        CostCase{"H62MovesToDifficulty1WithAllowance4", 62, 66, 0, 1000, 0, 2250, -1, -1, true},
        CostCase{"H62Level67IsRefused", 62, 67, 0, 1000, 0, kNoGold, -1, -1, false},
        CostCase{"H130MovesToDifficulty2Rarity2Level145Steps", 130, 145, 2, 1000, 0, 950, -1, -1, true},
        CostCase{"H130MovesToDifficulty2Rarity2Level146IsRefused", 130, 146, 2, 1000, 0, kNoGold, -1, -1, false},
        CostCase{"H190Level199StepsAtDifficulty2", 190, 199, 0, 1000, 0, 2850, -1, -1, true},
        CostCase{"H140AtDifficulty2Level150IsRefused", 140, 150, 0, 1000, 0, kNoGold, -1, -1, false},
        CostCase{"H610AtDifficulty8AllowsUpTo749", 610, 199, 2, 1000, 0, 950, -1, -1, true},
        // Band edges of the gold percent, the Zirl factor and the stones.
        CostCase{"Level67", 300, 67, 2, 1000, 100, 750, 16, -1, true},
        CostCase{"Level68", 300, 68, 2, 1000, 100, 850, 18, -1, true},
        CostCase{"Level199OutsideTheBand", 300, 199, 2, 1000, 100, 950, 20, -1, true},
        CostCase{"Level203", 300, 203, 2, 1000, 100, 950, 20, 2, true},
        CostCase{"Level204", 300, 204, 2, 1000, 100, 1200, 24, 3, true},
        CostCase{"Level279", 300, 279, 2, 1000, 100, 2500, 36, 30, true},
        CostCase{"Level280", 300, 280, 2, 1000, 100, 3000, 42, 40, true},
        CostCase{"Level479", 300, 479, 2, 1000, 100, 24000, 225, 440, true},
        CostCase{"Level480", 300, 480, 2, 1000, 100, 30000, 270, 480, true},
        CostCase{"Level679", 300, 679, 2, 1000, 100, 162000, 1380, 860, true},
        CostCase{"Level680", 300, 680, 2, 1000, 100, 192000, 1600, 880, true},
        CostCase{"Level749", 300, 749, 2, 1000, 100, 192000, 1600, 880, true},
        CostCase{"Level750IsNeverRaised", 610, 750, 2, 1000, 100, kNoGold, -1, -1, false},
        // Prices.
        CostCase{"Rarity0Price1000AtLevel100", 300, 100, 0, 1000, 0, 2550, -1, -1, true},
        CostCase{"Rarity0Price1000AtLevel300", 300, 300, 0, 1000, 0, 6000, 1000, 60, true},
        CostCase{"Rarity1TakesTheLowRarityGoldToo", 300, 300, 1, 1000, 0, 6000, 1000, 60, true},
        CostCase{"Rarity3PaysThePlainPercent", 300, 300, 3, 1000, 0, 4000, 1000, 60, true},
        CostCase{"ZirlPrice3AtLevel210CostsNoZirl", 300, 210, 2, 1000, 3, 1200, 0, 6, true},
        CostCase{"NoZirlPriceInTheBandCosts1000Zirl", 300, 210, 2, 1000, 0, 1200, 1000, 6, true},
        CostCase{"NoZirlPriceOutsideTheBandCostsNoZirl", 300, 150, 2, 1000, 0, 950, -1, -1, true},
        CostCase{"GoldTruncatesTowardZero", 300, 10, 2, 3, 0, 2, -1, -1, true},
        CostCase{"NoGoldPriceIsRefusedBelowTheBand", 300, 100, 2, 0, 100, kNoGold, -1, -1, false},
        CostCase{"NoGoldPriceIsRefusedInTheBand", 300, 300, 2, 0, 100, kNoGold, -1, -1, false},
        CostCase{"Level0IsRefused", 300, 0, 2, 1000, 100, kNoGold, -1, -1, false},
        // A damaged store: the highest level reads within bounds.
        CostCase{"AHugeHighLevelActsAsTheLastDifficulty", INT_MAX, 150, 0, 1000, 0, 2850, -1, -1, true},
        CostCase{"ANegativeHighLevelActsAsNone", -40, 3, 0, 1000, 0, kNoGold, -1, -1, false}),
    test_support::CaseName{});

TEST(UpgradeCostRules, NoItemIsRefused) {
    CostsWorld w;
    const UpgradeItemUI::UpgradeCost cost = w.upgrade->GetUpgradeCost(nullptr);
    EXPECT_FALSE(cost.isPossible);
    EXPECT_EQ(cost.gold, rt::BigInt(-1));
    EXPECT_EQ(cost.zirl, -1);
    EXPECT_EQ(cost.stone, -1);
}

// ---------------------------------------------------------------- reference position

struct ReferenceCase {
    const char* name;
    int highLevel;
    StageManager::Tower expected;
};

class UpgradeReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(UpgradeReference, LiesTwoLevelsAhead) {
    EXPECT_EQ(UpgradeItemUI::UpgradeReferencePosition(GetParam().highLevel), GetParam().expected);
}

// Highest levels 61 and 62 lie on the two sides of a border: 61 gives the top floor of tower 12 in
// difficulty 0, 62 the first floor of tower 0 in difficulty 1. Past the end the position stays at
// the top floor of difficulty 8. INT_MAX plus two does not fit in an int, so the level has to be
// bounded before the two are added.
INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeReference,
    ::testing::Values(ReferenceCase{"NoProgressIsTheFirstTowersSecondFloor", 0, {0, 2, 0}},
                      ReferenceCase{"TheLastTowersTopFloorStaysInItsDifficulty", 61, {12, 7, 0}},
                      ReferenceCase{"PastTheTopFloorIsTheNextDifficultysStart", 62, {0, 1, 1}},
                      ReferenceCase{"PastTheTopFloorOfDifficulty7IsDifficulty8", 542, {0, 1, 8}},
                      ReferenceCase{"TheTopFloorOfDifficulty8", 605, {12, 7, 8}},
                      ReferenceCase{"PastTheLastDifficultyStaysAtItsTopFloor", 610, {12, 7, 8}},
                      ReferenceCase{"AHugeLevelStaysAtTheTopFloor", INT_MAX, {12, 7, 8}},
                      ReferenceCase{"ANegativeLevelReadsAsNone", -9, {0, 2, 0}}),
    test_support::CaseName{});

// ---------------------------------------------------------------- stones and prices by level

struct StoneCase {
    const char* name;
    int level;
    int stones;
};

class UpgradeStones : public ::testing::TestWithParam<StoneCase> {};

TEST_P(UpgradeStones, FollowTheLevelBand) {
    EXPECT_EQ(UpgradeItemUI::GetReinforceStoneAmount(GetParam().level), GetParam().stones);
}

// Up to level 258 the rows fit half the levels above 200, rounded down, plus 1: 257 gives 28 + 1 =
// 29. The amount then stays at 30 until 279. From 280 the rows change only at tens, with 40 for
// both 280 and 289, and from 680 to 749 the amount no longer rises.
INSTANTIATE_TEST_SUITE_P(Table, UpgradeStones,
                         ::testing::Values(StoneCase{"Level200", 200, 1}, StoneCase{"Level201", 201, 1},
                                           StoneCase{"Level202", 202, 2}, StoneCase{"Level257", 257, 29},
                                           StoneCase{"Level258", 258, 30}, StoneCase{"Level279", 279, 30},
                                           StoneCase{"Level280", 280, 40}, StoneCase{"Level289", 289, 40},
                                           StoneCase{"Level290", 290, 50}, StoneCase{"Level349", 349, 100},
                                           StoneCase{"Level350", 350, 120}, StoneCase{"Level419", 419, 240},
                                           StoneCase{"Level420", 420, 270}, StoneCase{"Level470", 470, 440},
                                           StoneCase{"Level479", 479, 440}, StoneCase{"Level480", 480, 480},
                                           StoneCase{"Level490", 490, 500}, StoneCase{"Level500", 500, 520},
                                           StoneCase{"Level670", 670, 860}, StoneCase{"Level679", 679, 860},
                                           StoneCase{"Level680", 680, 880}, StoneCase{"Level749", 749, 880}),
                         test_support::CaseName{});

// The factor at level 700 is 16, so the product has to be formed in a type wider than int and cut
// to INT_MAX afterwards. 134217728 is 2^27, the smallest price that goes over: its product is one
// more than INT_MAX.
TEST(UpgradeCostRules, ZirlPastTheIntRangeIsHeldAtItsEnd) {
    EXPECT_EQ(UpgradeItemUI::GetZirlMultiplier(700, 2'000'000'000), INT_MAX) << "2e9 x 16";
    EXPECT_EQ(UpgradeItemUI::GetZirlMultiplier(700, 134'217'728), INT_MAX) << "exactly 2^31";
    EXPECT_EQ(UpgradeItemUI::GetZirlMultiplier(700, 100'000'000), 1'600'000'000);
}

// 200000000 x 16 is 3.2e9, held at INT_MAX. Gold and stones are ample, so Zirl alone refuses the
// step. This depends on maxZirls being below INT_MAX; were the cap raised that far, the purse
// would cover the held price.
TEST(UpgradeCostRules, AnUnpayableZirlPriceIsRefusedByTheRichestPurse) {
    CostsWorld w;
    CostsWorld::SetHighLevel(300);
    w.Purse(1'000'000'000'000, PlayerInfo::maxZirls, 10000);
    const ItemInfo item = MakeItem(700, 2, 1000, 200'000'000);
    EXPECT_EQ(w.upgrade->GetUpgradeCost(&item).zirl, INT_MAX);
    EXPECT_FALSE(w.upgrade->CheckItemPossible(item));
}

// ---------------------------------------------------------------- affordability

struct PurseCase {
    const char* name;
    int level;
    std::int64_t gold;
    int zirl;
    int stones;
    bool affordable;
};

class UpgradeAffordability : public ::testing::TestWithParam<PurseCase> {};

// Level 300, rarity 2, prices 1000 and 100: 4000 gold, 48 Zirl, 60 stones. Level 150 without a
// Zirl price: 950 gold and nothing else.
TEST_P(UpgradeAffordability, NeedsAllThreeAmounts) {
    const PurseCase& c = GetParam();
    CostsWorld w;
    CostsWorld::SetHighLevel(300);
    w.Purse(c.gold, c.zirl, c.stones);
    const ItemInfo item = MakeItem(c.level, 2, 1000, c.level >= 200 ? 100 : 0);
    EXPECT_EQ(w.upgrade->CheckItemPossible(item), c.affordable);
}

// Each short row lacks one unit of one amount and has the others exactly, so a comparison that is
// off by one or left out shows up. The level 150 rows ask -1 Zirl and -1 stones, which a purse
// with 0 of each covers.
INSTANTIATE_TEST_SUITE_P(Table, UpgradeAffordability,
                         ::testing::Values(PurseCase{"ExactAmountsSuffice", 300, 4000, 48, 60, true},
                                           PurseCase{"OneGoldShort", 300, 3999, 48, 60, false},
                                           PurseCase{"OneZirlShort", 300, 4000, 47, 60, false},
                                           PurseCase{"OneStoneShort", 300, 4000, 48, 59, false},
                                           PurseCase{"NoneAmountsAreAlwaysCovered", 150, 950, 0, 0, true},
                                           PurseCase{"BelowTheBandGoldStillCounts", 150, 949, 0, 0, false}),
                         test_support::CaseName{});

// A refused step carries -1 for every amount, which any purse would cover, so CheckItemPossible
// must look at isPossible and not at the amounts alone. Level 12 passes with the same purse, which
// shows the ceiling was the cause.
TEST(UpgradeCostRules, AStepOverTheCeilingIsNotAffordableWhateverThePurse) {
    CostsWorld w;
    CostsWorld::SetHighLevel(10);
    w.Purse(1'000'000'000, 1'000'000, 1000);
    EXPECT_FALSE(w.upgrade->CheckItemPossible(MakeItem(13, 0, 1000, 0)));
    EXPECT_TRUE(w.upgrade->CheckItemPossible(MakeItem(12, 0, 1000, 0)));
}

// ---------------------------------------------------------------- the blacksmith's mark

// A worn item the purse below can raise, and one it cannot (level over the ceiling).
ItemInfo Raisable(int base = kSword) { return MakeItem(300, 2, 1000, 100, base + 2000); }
ItemInfo OverTheCeiling() { return MakeItem(150, 2, 1000, 0, kSword + 2000); }

class UpgradeMark : public ::testing::Test {
protected:
    // The world member exists by now, so the highest level goes into its store. The purse covers
    // Raisable, which needs 60 stones, and level 300 is not held back by progress.
    void SetUp() override {
        CostsWorld::SetHighLevel(10);
        w.Purse(100000, 1000, 100);
    }
    CostsWorld w;
};

// The check is what sets the mark, so it is called again after each change of the worn items. One
// item that can be raised is enough: the weapon that cannot stays on.
TEST_F(UpgradeMark, ShowsWhenAWornItemCanBeRaised) {
    w.equipment->worn[static_cast<int>(Slot::Weapon0)] = OverTheCeiling();
    w.upgrade->StageStartCheckPossibleUpgrade();
    EXPECT_FALSE(w.upgrade->IsAnyUpgradePossible());
    w.equipment->worn[static_cast<int>(Slot::Armor)] = Raisable(200000);
    w.upgrade->StageStartCheckPossibleUpgrade();
    EXPECT_TRUE(w.upgrade->IsAnyUpgradePossible());
    EXPECT_EQ(w.upgrade->stageStartCheckCount, 2);
}

TEST_F(UpgradeMark, NeverCountsRings) {
    w.equipment->worn[static_cast<int>(Slot::Ring0)] = Raisable(kRing);
    w.equipment->worn[static_cast<int>(Slot::Ring1)] = Raisable(kRing);
    // Without this assert the mark could be off merely because the ring cannot be paid for; with
    // it the slot is the only reason left.
    ASSERT_TRUE(w.upgrade->CheckItemPossible(w.equipment->worn[static_cast<int>(Slot::Ring0)]));
    w.upgrade->StageStartCheckPossibleUpgrade();
    EXPECT_FALSE(w.upgrade->markOn);
    EXPECT_EQ(w.BlacksmithReadyCount(), 0);
}

TEST_F(UpgradeMark, TellsTheTutorialOnlyWhenItTurnsOn) {
    w.equipment->worn[static_cast<int>(Slot::Weapon0)] = Raisable();
    w.upgrade->StageStartCheckPossibleUpgrade();
    w.upgrade->StageStartCheckPossibleUpgrade();
    EXPECT_EQ(w.BlacksmithReadyCount(), 1) << "on, then on again";

    // An empty purse is what turns the mark off: the item stays worn, and the check finds it
    // cannot be paid.
    w.Purse(0, 0, 0);
    w.upgrade->StageStartCheckPossibleUpgrade();
    EXPECT_FALSE(w.upgrade->markOn);
    EXPECT_EQ(w.BlacksmithReadyCount(), 1) << "off says nothing";

    w.Purse(100000, 1000, 100);
    w.upgrade->StageStartCheckPossibleUpgrade();
    EXPECT_EQ(w.BlacksmithReadyCount(), 2) << "off -> on again";
}

// Gold and Zirl stay ample and only the stones move from 59 to 60, the exact need at level 300.
TEST_F(UpgradeMark, FollowsTheStonesInTheBag) {
    w.equipment->worn[static_cast<int>(Slot::Weapon0)] = Raisable();
    w.Purse(100000, 1000, 59);
    w.upgrade->StageStartCheckPossibleUpgrade();
    EXPECT_FALSE(w.upgrade->markOn) << "60 stones needed";
    w.Purse(100000, 1000, 60);
    w.upgrade->StageStartCheckPossibleUpgrade();
    EXPECT_TRUE(w.upgrade->markOn);
}

}  // namespace
}  // namespace game
