// The dark merchant's shop: the stock roll by difficulty and tower, the discount weights, the dark
// prices with their discounts, the reloads over two floors, the stock order with the ticket last,
// the badge, the trade's differences from the stage shop (refusals, shared toggles, chatter and
// title bookkeeping, the log line, the space check) and its fill of the shared detail popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/floor_furnishing_templates.h"
#include "dungeon/floor_test_world.h"
#include "hud/localization_manager.h"
#include "dungeon/stage_manager.h"
#include "items/item_info.h"
#include "monsters/monster_info.h"
#include "platform/core/log.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "platform/ui/text.h"
#include "progression/npc_chatter_signals.h"
#include "progression/title_manager.h"
#include "shops/dark_shop_ui.h"
#include "shops/shop_trade_world.h"
#include "support/case_name.h"

namespace game {
namespace {

using Entry = DarkShopStockEntry;
using Ui = SoundEffectManager::UiSound;

// Equipment ids are built as category base + rarity * 1000 + tower, so 322004 is an earring
// (320000) of rarity 2 for tower 4. The helpers below take an id apart along these digits.
constexpr int kRing = 300000;
constexpr int kEarring = 320000;

// Potions, elixirs, stones and the ticket in these tests have five-digit ids, so the size of the
// id is enough to tell a piece from a stackable.
bool IsEquipmentId(int id) { return id >= 100000; }
// The thousands digit: 322004 / 1000 is 322, and 322 % 10 is 2. The tests use 1 for rare, 2 for
// unique and 3 for legend.
int RarityOf(int id) { return id / 1000 % 10; }
int TowerOf(int id) { return id % 1000; }
// Integer division drops the last four digits, rarity and tower together: 322004 becomes 320000.
int CategoryBaseOf(int id) { return id / 10000 * 10000; }

// Rolls one plan with the global random source replaced by a seeded one, so a failing seed can be
// run again with the same result. The scope is declared after the source it refers to and is
// therefore destroyed first.
std::vector<Entry> Plan(const DarkShopStockInputs& in, std::uint64_t seed) {
    rt::GeneratorSource source(seed);
    rt::Random::ScopedSource scope(source);
    return DarkShopUI::RollDarkShopPlan(in);
}

// ---------------------------------------------------------------- the stock

struct StockCase {
    // Passed to the case name printer at the bottom of the table, so it must differ between the
    // rows of one table.
    const char* name;
    int difficulty, tower, itemLevel;
    int fixedPieces;  // before the extra unique or legend pieces
    bool fixedRare;   // the fixed pieces are all rare (else rings and earrings of any rarity)
    // The count is shared by two potions: the id given here and the one 100 above it.
    int hpPotion, potionCount;
    // The first of three consecutive elixir ids that share one count.
    int elixir, elixirCount;
    bool stones;
};

class DarkShopStock : public ::testing::TestWithParam<StockCase> {};

// The draws are random, so forty seeds are rolled per row and the test checks ranges and
// membership instead of exact entries.
TEST_P(DarkShopStock, HoldsTheFloorsPiecesPotionsAndElixirs) {
    const StockCase& c = GetParam();
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The last three inputs are whether a reload is left (true, so a ticket is expected), the
        // number of weapon slots, and whether a sword emblem is already in the bag.
        const std::vector<Entry> plan = Plan({c.difficulty, c.tower, c.itemLevel, true, 2, false}, seed);
        std::vector<Entry> pieces;
        for (const Entry& e : plan)
            if (IsEquipmentId(e.id)) pieces.push_back(e);
        // Between two and six extra pieces follow the fixed ones. This is asserted, not just
        // expected, because the loop below tells fixed from extra by position.
        ASSERT_GE(pieces.size(), static_cast<std::size_t>(c.fixedPieces + 2));
        ASSERT_LE(pieces.size(), static_cast<std::size_t>(c.fixedPieces + 6));
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Entry& p = pieces[i];
            EXPECT_EQ(TowerOf(p.id), c.tower) << p.id;
            EXPECT_EQ(p.count, 1);
            const int base = CategoryBaseOf(p.id);
            EXPECT_TRUE(base == 100000 || base == 200000 || base == 210000 || base == 220000 || base == kRing ||
                        base == kEarring)
                << "no bows or necklaces: " << p.id;
            // The plan lists the fixed pieces before the extras, so the index decides which rules
            // apply. A change of that order in the roll would break this split.
            if (static_cast<int>(i) < c.fixedPieces) {
                if (c.fixedRare) {
                    EXPECT_EQ(RarityOf(p.id), 1) << p.id;
                    EXPECT_GE(p.level, c.itemLevel);
                    // Rare fixed pieces gain 0 to 2 levels. The others gain 4 to 8, a draw of 4 to
                    // 6 plus a bump of 0 to 2: for item level 200 that is 204 to 208.
                    EXPECT_LE(p.level, c.itemLevel + 2);
                } else {
                    // The four fixed pieces of the higher difficulties are two rings followed by
                    // two earrings.
                    EXPECT_EQ(base, i < 2 ? kRing : kEarring) << p.id;
                    EXPECT_GE(p.level, c.itemLevel + 4);
                    EXPECT_LE(p.level, c.itemLevel + 8);
                }
            } else {
                EXPECT_GE(RarityOf(p.id), 2) << "the extras are unique or legend: " << p.id;
                EXPECT_GE(p.level, c.itemLevel + 4);
                EXPECT_LE(p.level, c.itemLevel + 8);
            }
        }
        // Matches id and count together, so the right potion in the wrong amount also fails.
        const auto has = [&plan](int id, int count) {
            return std::any_of(plan.begin(), plan.end(), [&](const Entry& e) { return e.id == id && e.count == count; });
        };
        EXPECT_TRUE(has(c.hpPotion, c.potionCount));
        EXPECT_TRUE(has(c.hpPotion + 100, c.potionCount));
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(has(c.elixir + i, c.elixirCount)) << c.elixir + i;
        const bool stones = std::any_of(plan.begin(), plan.end(), [](const Entry& e) { return e.id == 12000; });
        EXPECT_EQ(stones, c.stones);
        EXPECT_EQ(plan.back().id, ShopUI::kReloadTicketItem);
        // Being last is not enough: a second ticket earlier in the plan would still pass the check
        // above.
        EXPECT_EQ(std::count_if(plan.begin(), plan.end(), [](const Entry& e) { return e.id == ShopUI::kReloadTicketItem; }), 1);
    }
}

// The elixir count is (difficulty + 1) * 100, as 700 at difficulty 6, while the elixir id is the
// same at 6 and 7. At difficulty 7 the potions move to 21200 and 21300. Stones are absent up to
// difficulty 2 and present from 3.
INSTANTIATE_TEST_SUITE_P(
    Table, DarkShopStock,
    ::testing::Values(StockCase{"difficulty 0 tower 0", 0, 0, 10, 8, true, 20000, 999, 21000, 100, false},
                      StockCase{"difficulty 1 tower 5", 1, 5, 60, 8, true, 20003, 999, 21001, 200, false},
                      StockCase{"difficulty 2 tower 7", 2, 7, 200, 4, false, 20005, 2000, 21002, 300, false},
                      StockCase{"difficulty 3 tower 3", 3, 3, 300, 4, false, 20005, 2000, 21003, 400, true},
                      StockCase{"difficulty 6 tower 12", 6, 12, 500, 4, false, 20008, 3000, 21005, 700, true},
                      StockCase{"difficulty 7 tower 0", 7, 0, 600, 4, false, 21200, 3000, 21005, 800, true}),
    test_support::CaseName{});

// The scripted values are handed out in the order they are pushed, so this test also fixes the
// order and number of draws in the roll. One draw added or removed there shifts the values after
// it.
TEST(DarkShopStockDraws, ScriptedDrawsPickLevelsRaritiesAndCounts) {
    // Difficulty 2: the four fixed pieces at the edges of their level bump and rarity draws.
    rt::ScriptedRandom draws;
    // Level 100 + 4 + 1 = 105. A second draw of 2 gives the bump directly, without a percent draw,
    // and a rarity draw of 19 is the last one that gives rare.
    draws.pushInt(4).pushInt(2).pushInt(19);             // ring: +4, bump 1, rare
    // A second draw of 3 asks for a further percent draw: 74 still gives bump 1, 75 in the next
    // row gives 2. Here the level is 100 + 6 + 1 = 107, and 20 is the first rarity draw that gives
    // unique.
    draws.pushInt(6).pushInt(3).pushInt(74).pushInt(20);  // ring: +6, bump 1 (74), unique
    draws.pushInt(5).pushInt(3).pushInt(75).pushInt(84);  // earring: +5, bump 2, unique
    // A second draw of 4 gives no bump, so the level stays at 104. Rarity 84 was still unique in
    // the row above, and 85 is legend.
    draws.pushInt(4).pushInt(4).pushInt(85);             // earring: +4, no bump, legend
    draws.pushInt(1);                                    // extras: 1 -> six pieces
    // Per extra: the category index, +5 levels, the bump draw, then the rarity, where 74 is still
    // unique and 75 already legend. The limits differ from those of the fixed pieces.
    for (int i = 0; i < 6; ++i) draws.pushInt(i).pushInt(5).pushInt(1).pushInt(i % 2 == 0 ? 74 : 75);
    draws.pushInt(3).pushInt(2).pushInt(2).pushInt(3).pushInt(2);  // buff counts, resurrection
    draws.pushInt(1);                                              // the sword emblem draw
    rt::Random::ScopedSource scope(draws);
    const std::vector<Entry> plan = DarkShopUI::RollDarkShopPlan({2, 4, 100, false, 2, false});
    // Four fixed pieces and six extras are indexed below, so a shorter plan has to stop the test
    // here.
    ASSERT_GE(plan.size(), 10u);
    EXPECT_EQ(plan[0], (Entry{105, 301004, 1}));
    EXPECT_EQ(plan[1], (Entry{107, 302004, 1}));
    EXPECT_EQ(plan[2], (Entry{107, 322004, 1}));
    EXPECT_EQ(plan[3], (Entry{104, 323004, 1}));
    // Categories 0 to 5 in draw order, with rarity 2 for the even and 3 for the odd indices.
    // Adding 4 gives the tower, so the first extra is 102004 at level 100 + 5 + 1 = 106.
    const int extraBases[6] = {102000, 203000, 212000, 223000, 302000, 323000};
    for (int i = 0; i < 6; ++i) {
        // bump B: a draw of 1 adds 1
        EXPECT_EQ(plan[static_cast<std::size_t>(4 + i)], (Entry{106, extraBases[i] + 4, 1})) << "extra " << i;
    }
    EXPECT_EQ(std::count_if(plan.begin(), plan.end(), [](const Entry& e) { return e.id == 23500; }), 1)
        << "a draw of 1 brings the sword emblem";
    EXPECT_NE(plan.back().id, ShopUI::kReloadTicketItem) << "no ticket without reloads";
}

TEST(DarkShopStockDraws, NoSwordEmblemWithThreeWeaponSlotsOrOneInTheBag) {
    // The first inputs have three weapon slots, the second two slots but an emblem in the bag.
    // Either one alone must rule the emblem out, whatever the draws are, hence the thirty seeds
    // for each.
    for (const DarkShopStockInputs& in : {DarkShopStockInputs{0, 0, 10, true, 3, false}, DarkShopStockInputs{0, 0, 10, true, 2, true}})
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            const auto plan = Plan(in, seed);
            EXPECT_FALSE(std::any_of(plan.begin(), plan.end(), [](const Entry& e) { return e.id == 23500; }));
        }
}

struct WeightCase {
    const char* name;
    int draw;
    int percent;
};

class DarkShopDiscountWeights : public ::testing::TestWithParam<WeightCase> {};

TEST_P(DarkShopDiscountWeights, EachDrawFallsOnItsPercent) {
    EXPECT_EQ(DarkShopUI::WeightedDiscountOf(GetParam().draw), GetParam().percent);
}

// Both edges of each band are listed. The weights are 30, 30, 31, 7 and 2, which sum to 100, so 60
// to 90 is one draw wider than the first two bands. A draw outside the sum falls back to the first
// percent.
INSTANTIATE_TEST_SUITE_P(Table, DarkShopDiscountWeights,
                         ::testing::Values(WeightCase{"0 is 20", 0, 20}, WeightCase{"29 is 20", 29, 20},
                                           WeightCase{"30 is 25", 30, 25}, WeightCase{"59 is 25", 59, 25},
                                           WeightCase{"60 is 30", 60, 30}, WeightCase{"90 is 30", 90, 30},
                                           WeightCase{"91 is 35", 91, 35}, WeightCase{"97 is 35", 97, 35},
                                           WeightCase{"98 is 40", 98, 40}, WeightCase{"99 is 40", 99, 40},
                                           WeightCase{"beyond the sum the first", 100, 20}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- prices

// The title manager of a test: its dark-shop discount as given.
class GivenDarkShopTitle : public TitleManager {
public:
    // Answers for one bonus type and gives 0 for the rest, so the other titles cannot disturb the
    // prices.
    float GetBonusValue(TitleBonusType type) const override {
        return type == TitleBonusType::DarkShopExtraDiscountPer ? bonus : 0.0f;
    }
    float bonus = 0.0f;
};

struct PriceCase {
    const char* name;
    int id;
    int level;  // equipment only
    int count;  // stackables only
    std::int64_t unitGold;
    int unitZirl;
    // How many units to buy. 0 stands for the whole entry: a stack of 5 at 100 costs 500 with n =
    // 0, while n = 3 of ten potions at 50 costs 150.
    int n;
    int secretPercent;  // the entry's secret-room percent (0 none)
    float titleBonus;
    // The secret-room percent plus the title's percent, held between 0 and 90.
    int shownPercent;
    std::int64_t gold;
    int zirl;
};

class DarkShopPrices : public ::testing::TestWithParam<PriceCase> {};

// Prices one entry in two ways, by StockPrice and by BuyPriceOfShown, and expects the same result.
// If the two drifted apart, the player would see one total and pay another.
TEST_P(DarkShopPrices, OnePriceIsShownAndPaid) {
    const PriceCase& c = GetParam();
    rt::Scene scene;
    rt::GameObject* host = scene.createObject("GameManager");
    host->addComponent<GivenDarkShopTitle>()->bonus = c.titleBonus;
    DarkShopUI* dark = host->addComponent<DarkShopUI>();
    const auto e = test::ShopTradeWorld::Make(c.id, c.count, c.unitGold, c.unitZirl, c.level);
    dark->shopItems = {e};
    if (c.secretPercent > 0) {
        // The rates are set by hand in place of a random pick. The flag and the list belong
        // together, as SetSecretRoomDiscount leaves them for a filled stock.
        dark->secretRoomDiscountActive = true;
        dark->discountItemRates = {{e, c.secretPercent}};
    }
    EXPECT_EQ(dark->GetDiscountPercent(e.get()), c.shownPercent);
    EXPECT_EQ(dark->IsDiscountItem(e.get()), c.shownPercent > 0);
    const ShopUI::ShopPrice price = dark->StockPrice(*e, c.n);
    EXPECT_EQ(price.gold, rt::BigInt(c.gold));
    EXPECT_EQ(price.zirl, c.zirl);
    dark->nowShopType = 0;
    const ShopUI::ShopPrice shown = dark->BuyPriceOfShown(*e, c.n);
    EXPECT_EQ(shown.gold, price.gold) << "what the grid adds up is what the purchase pays";
    EXPECT_EQ(shown.zirl, price.zirl);
}

// Gold is cut down after a float factor: 500 * (1 - 0.1f) is just under 450 and gives 449. Zirl is
// rounded instead: 25 off 10 is 7.5 and gives 8. Equipment costs twice its gold, and its Zirl
// grows with the level: 11 becomes 33 at level 70, and 10 becomes 35 at level 136. The ticket's
// unit price of -1 comes out as 0, not as a negative price.
INSTANTIATE_TEST_SUITE_P(
    Table, DarkShopPrices,
    ::testing::Values(
        PriceCase{"no bonus no room no discount", 20000, 0, 5, 100, 0, 0, 0, 0.0f, 0, 500, 0},
        PriceCase{"title bonus 0.1 shows 10", 20000, 0, 5, 100, 0, 0, 0, 0.1f, 10, 449, 0},
        PriceCase{"room 40 and title 0.1 show 50", 20000, 0, 1, 100, 0, 0, 40, 0.1f, 50, 50, 0},
        PriceCase{"30 off 1000 gold is 699", 20000, 0, 1, 1000, 0, 0, 30, 0.0f, 30, 699, 0},
        PriceCase{"35 off 10 Zirl is 6", 20000, 0, 1, 0, 10, 0, 35, 0.0f, 35, 0, 6},
        PriceCase{"25 off 10 Zirl is 8", 20000, 0, 1, 0, 10, 0, 25, 0.0f, 25, 0, 8},
        PriceCase{"equipment doubles its gold", 100000, 10, 0, 600, 0, 0, 0, 0.0f, 0, 1200, 0},
        PriceCase{"level 70 Zirl 11 is 33", 100000, 70, 0, 0, 11, 0, 0, 0.0f, 0, 0, 33},
        PriceCase{"level 0 Zirl 3 is 8", 100000, 0, 0, 0, 3, 0, 0, 0.0f, 0, 0, 8},
        PriceCase{"level 136 Zirl 10 is 35", 100000, 136, 0, 0, 10, 0, 0, 0.0f, 0, 0, 35},
        PriceCase{"three of ten potions", 20000, 0, 10, 50, 0, 3, 0, 0.0f, 0, 150, 0},
        PriceCase{"discounted ticket costs nothing", 12998, 0, 1, -1, 0, 0, 20, 0.0f, 20, 0, 0},
        PriceCase{"the clamp keeps 90", 20000, 0, 1, 1000, 0, 0, 40, 0.6f, 90, 100, 0},
        PriceCase{"a negative bonus keeps 0", 20000, 0, 1, 1000, 0, 0, 0, -0.2f, 0, 1000, 0}),
    test_support::CaseName{});

TEST(DarkShopDiscounts, SecretRoomPicksDistinctEntriesAndAnEmptyStockOnlyKeepsTheFlag) {
    DarkShopUI dark;
    // With nothing in stock there is no entry to pick, yet the flag is set. The call has to return
    // although three entries were asked for.
    dark.SetSecretRoomDiscount(true, 3);
    EXPECT_TRUE(dark.secretRoomDiscountActive);
    EXPECT_TRUE(dark.discountItemRates.empty());
    for (int i = 0; i < 4; ++i) dark.shopItems.push_back(test::ShopTradeWorld::Make(20000 + i, 1, 10));
    rt::GeneratorSource source(3);
    rt::Random::ScopedSource scope(source);
    // Nine are asked for and four exist. Since the picks must differ, the number has to be cut to
    // the stock size before picking.
    dark.SetSecretRoomDiscount(true, 9);
    ASSERT_EQ(dark.discountItemRates.size(), 4u) << "no more than the stock";
    for (std::size_t i = 0; i < 4; ++i) {
        // Entries are compared by pointer, so this shows that no stock entry was given two rates.
        for (std::size_t j = i + 1; j < 4; ++j) EXPECT_NE(dark.discountItemRates[i].first, dark.discountItemRates[j].first);
        const int p = dark.discountItemRates[i].second;
        EXPECT_TRUE(p == 20 || p == 25 || p == 30 || p == 35 || p == 40) << p;
    }
    // Switching off clears the list as well, and an entry that had a rate a moment ago is no
    // longer discounted.
    dark.SetSecretRoomDiscount(false, 0);
    EXPECT_TRUE(dark.discountItemRates.empty());
    EXPECT_FALSE(dark.IsDiscountItem(dark.shopItems[0].get()));
}

// ---------------------------------------------------------------- floors and reloads

class DarkFloor {
public:
    // The stage shop and the dark shop sit on the same game manager and are added in one batch.
    // One frame runs before a test touches them.
    DarkFloor() {
        w.scene.beginBatch();
        stage = w.gameManager->addComponent<ShopUI>();
        dark = w.gameManager->addComponent<DarkShopUI>();
        w.scene.endBatch();
        w.Frames(1);
    }
    // Enters a floor with a fixed seed, so its stock is the same on each run. The dark stock comes
    // a second later than the floor, and the 70 frames let that second pass before a test reads
    // shopItems.
    void EnterTower(int type, int floor, int difficult) {
        rt::GeneratorSource source(7);
        rt::Random::ScopedSource scope(source);
        w.stage->nowStatusInOtherWorld = false;
        w.stage->tower = StageManager::Tower{type, floor, difficult};
        w.stage->SettingStage();
        w.Frames(70);
    }
    bool HasTicket() const {
        return std::any_of(dark->shopItems.begin(), dark->shopItems.end(),
                           [](const auto& e) { return e->id() == ShopUI::kReloadTicketItem; });
    }
    test::FloorWorld w;
    ShopUI* stage = nullptr;
    DarkShopUI* dark = nullptr;
};

// Walks the counter down by its two paths: ReloadOk takes it from 2 to 1 and the ticket's touch
// from 1 to 0. At 0 the new stock holds no ticket, and a further ReloadOk does nothing.
TEST(DarkShopFloor, TwoReloadsAFloorThenNoTicketUntilTheNextFloor) {
    DarkFloor f;
    f.EnterTower(0, 1, 0);
    ASSERT_FALSE(f.dark->shopItems.empty()) << "the dark stock is rolled a second after the floor";
    EXPECT_FALSE(f.stage->shopItems.empty());
    EXPECT_EQ(f.dark->reloadOk, 2);
    EXPECT_TRUE(f.HasTicket());

    // A discount is planted by hand, because it refers to an entry of the old stock that must not
    // outlive the reload.
    f.dark->secretRoomDiscountActive = true;
    f.dark->discountItemRates = {{f.dark->shopItems[0], 40}};
    f.dark->ReloadOk();
    EXPECT_EQ(f.dark->reloadOk, 1);
    EXPECT_TRUE(f.HasTicket());
    EXPECT_FALSE(f.dark->secretRoomDiscountActive) << "a reload removes the discounts";
    EXPECT_TRUE(f.dark->discountItemRates.empty());
    f.dark->SetReloadPopup(true);  // the ticket's touch
    EXPECT_EQ(f.dark->reloadOk, 0);
    EXPECT_FALSE(f.HasTicket());
    // The vectors hold pointers, so the comparison below fails even if a new roll gave entries
    // with equal ids and levels.
    const auto before = f.dark->shopItems;
    f.dark->ReloadOk();
    EXPECT_EQ(f.dark->shopItems, before) << "no reload is left";

    // Only the floor changes here, and that alone brings back both reloads and the ticket.
    f.EnterTower(0, 2, 0);
    EXPECT_EQ(f.dark->reloadOk, 2);
    EXPECT_TRUE(f.HasTicket());
}

TEST(DarkShopFloor, OpeningTwiceHidesTheMarkOnlyTheFirstTime) {
    DarkFloor f;
    f.EnterTower(0, 1, 0);
    // The merchant must stand in the dungeon before his speech mark can be looked up, and markOn
    // is expected to be true from then on.
    f.w.dungeon->DarkShopNpcOn(true);
    rt::GameObject* npc = f.w.dungeon->darkShopNPC.get();
    ASSERT_NE(npc, nullptr);
    rt::GameObject* mark = npc->find(kSpeechMark);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(f.dark->markOn);
    f.dark->SetShopPanel(true);
    EXPECT_FALSE(mark->activeSelf());
    // The flag, not the mark's visibility, remembers the first opening. Once it is false, later
    // openings leave the mark as it is.
    EXPECT_FALSE(f.dark->markOn);
    f.dark->SetShopPanel(false);
    mark->setActive(true);  // shown again by someone else: a second opening leaves it
    f.dark->SetShopPanel(true);
    EXPECT_TRUE(mark->activeSelf());
    f.dark->SetShopPanel(false);
}

// ---------------------------------------------------------------- the screen and the trade

class DarkTrade : public ::testing::Test {
protected:
    void SetUp() override {
        // This counter is static and outlives the fixture, so without the reset a purchase from an
        // earlier test would be counted in the next one.
        NpcChatterSignals::darkShopBoughtCount = 0;
        t.w.gameManager->getComponent<InventoryUI>()->SetNowDeatilStatusWithDarkShop(false);
    }
    // Opens the dark shop on this stock (in the list's order).
    void Open(std::vector<ShopUI::Entry> stock) {
        // The stock is replaced before the panel opens, and two frames run afterwards, so that the
        // cells match this stock when a test looks up positions.
        t.dark->shopItems = std::move(stock);
        t.dark->SetShopPanel(true);
        t.w.Frames(2);
    }
    // The grid position of a stock entry.
    int CellOf(const ShopUI::Entry& e) const {
        // iconNum maps a grid position to a stock index, and the grid may show another order than
        // the stock. The search goes the other way, from entry to position, and gives -1 for an
        // entry without a cell.
        const ItemGrid& grid = t.dark->GetShopGrid();
        for (std::size_t p = 0; p < grid.iconNum.size(); ++p)
            if (t.dark->shopItems[static_cast<std::size_t>(grid.iconNum[p])] == e) return static_cast<int>(p);
        return -1;
    }
    int BagCell(const ShopUI& shop, const ShopUI::Entry& e) const {
        const ItemGrid& grid = shop.GetInvenGrid();
        // The bag grid stores bag indices, so the entry's index is found first and then the cell
        // that shows it. The shop is a parameter because the dark and the stage shop each have
        // their own bag grid.
        const int index = t.bag->GetItemInfoIndex(e.get());
        for (std::size_t p = 0; p < grid.iconNum.size(); ++p)
            if (grid.iconNum[p] == index) return static_cast<int>(p);
        return -1;
    }
    rt::GameObject* Badge(int position) const {
        const auto& cells = t.dark->GetShopIconObjs();
        // A position of -1 from CellOf gives null here instead of an index outside the cells.
        return position >= 0 && position < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(position)]->find("Discount")
                                                                          : nullptr;
    }
    test::ShopTradeWorld t;
};

TEST_F(DarkTrade, TheTicketIsTheLastCellAndDiscountsShowTheirBadge) {
    const auto ticket = test::ShopTradeWorld::Make(ShopUI::kReloadTicketItem, 1, -1);
    const auto sword = test::ShopTradeWorld::Make(101000, 1, 500, 0, 10);
    const auto potion = test::ShopTradeWorld::Make(20000, 999, 20);
    const auto ring = test::ShopTradeWorld::Make(301000, 1, 800, 0, 10);
    t.dark->secretRoomDiscountActive = true;
    t.dark->discountItemRates = {{potion, 35}};
    // The ticket is put first on purpose, so its place in the last cell can only come from the
    // grid's own ordering.
    Open({ticket, sword, potion, ring});
    const ItemGrid& grid = t.dark->GetShopGrid();
    ASSERT_EQ(grid.iconNum.size(), 4u);
    EXPECT_EQ(t.dark->shopItems[static_cast<std::size_t>(grid.iconNum.back())], ticket) << "the ticket is the last cell";

    rt::GameObject* badge = Badge(CellOf(potion));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->find("Text")->getComponent<rt::Text>()->text(), "35% OFF");
    EXPECT_FALSE(Badge(CellOf(sword))->activeSelf());

    // A stage shop cell has a Discount child too, so the check is that it stays inactive, not that
    // it is missing.
    t.shop->shopItems = {sword};
    t.shop->SetShopPanel(true);
    t.w.Frames(2);
    EXPECT_FALSE(t.shop->GetShopIconObjs()[0]->find("Discount")->activeSelf()) << "the stage shop never shows it";
}

TEST_F(DarkTrade, AStarredTitleDiscountsEveryItemAndAMultiBuyCountsOnce) {
    // Gives the title manager enough dark purchases to earn a discount title. The saved counter is
    // read after this, so the 2000 do not enter the difference checked at the end.
    t.w.titles->OnDarkShopPurchase(2000);
    const int percent = static_cast<int>(std::nearbyint(100.0f * TitleManager::Bonus(TitleBonusType::DarkShopExtraDiscountPer)));
    ASSERT_GT(percent, 0) << "the starred title gives a discount";
    const int counted = rt::SecurePrefs::getInt("Tt_DarkShopBuy", 0);
    std::vector<ShopUI::Entry> stock;
    for (int i = 0; i < 3; ++i) stock.push_back(test::ShopTradeWorld::Make(20000 + i, 10, 100));
    Open(stock);
    t.SetMoney(1000000, 0);
    for (const auto& e : stock) EXPECT_TRUE(Badge(CellOf(e))->activeSelf());

    rt::LogCapture log;
    // In selection mode a touch adds to or removes from the selection. Without it the touch opens
    // the detail popup, as in the popup test below.
    t.dark->SetSelectedModeWithShopPanel();
    for (const auto& e : stock) t.dark->TouchIconWithShopPanel(CellOf(e));
    // Ten units at 100 make 1000, and the factor is formed in float and the result cut, as the
    // shop does. At 10 percent, for example, each entry would cost 899, not 900. The cut is made
    // per entry, so the total is three times the cut value.
    const std::int64_t each = static_cast<std::int64_t>(1000.0 * static_cast<double>(1.0f - static_cast<float>(percent) / 100.0f));
    EXPECT_EQ(t.dark->selectedAccumCostGoldWithShopPanel, rt::BigInt(3 * each)) << "the total drops with the discount";
    t.dark->TouchIconWithShopPanel(CellOf(stock[0]));  // deselect
    t.dark->TouchIconWithShopPanel(CellOf(stock[0]));  // select again
    std::size_t lines = 0;
    for (const auto& r : log.records())
        if (r.message.find("[DarkShop Discount] Item#") != std::string::npos) ++lines;
    // Three touches to select, one to deselect and one to select again.
    EXPECT_EQ(lines, 5u) << "one line per touch, selecting or deselecting";

    const int buys = t.Played(Ui::ShopBuy);
    t.dark->ClickBuyBt();
    // The buy sound plays once per entry, three times here, while the chatter signal and the title
    // counter below go up by one for the whole purchase.
    EXPECT_EQ(t.Played(Ui::ShopBuy) - buys, 3);
    EXPECT_EQ(t.Gold(), 1000000 - 3 * each);
    EXPECT_EQ(t.Units(20000), 10);
    EXPECT_TRUE(t.dark->shopItems.empty());
    EXPECT_EQ(NpcChatterSignals::darkShopBoughtCount, 1);
    EXPECT_TRUE(NpcChatterSignals::lastDarkShopBought.hpPotion);
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_DarkShopBuy", 0) - counted, 1) << "one purchase for the title";
}

TEST_F(DarkTrade, TheDarkShopRefusesAJewelTheStageShopBuys) {
    const auto jewel = t.Put(test::ShopTradeWorld::Make(13501, 1, 100));
    Open({});
    t.dark->SetSelectedMode();
    const int errors = t.Played(Ui::Error);
    t.dark->TouchIcon(BagCell(*t.dark, jewel));
    // The touch in selection mode plays the error sound once and leaves the sale selection empty.
    EXPECT_EQ(t.Played(Ui::Error) - errors, 1);
    EXPECT_TRUE(t.dark->sellSelectItems.empty());
    // The dark panel is closed before the stage shop opens, and the cell is looked up again in the
    // stage shop's own grid.
    t.dark->SetShopPanel(false);

    t.shop->SetShopPanel(true);
    t.w.Frames(2);
    t.shop->SetSelectedMode();
    t.shop->TouchIcon(BagCell(*t.shop, jewel));
    EXPECT_EQ(t.shop->sellSelectItems.size(), 1u) << "the stage shop buys the jewel";
}

TEST_F(DarkTrade, TheGradeTogglesAreTheStageShops) {
    Open({});
    const bool before = t.shop->autoSelectItems[3];
    t.dark->ClickSelectItemGrade(3);
    EXPECT_NE(t.shop->autoSelectItems[3], before) << "the legend toggle changed in the stage shop";
    EXPECT_EQ(rt::SecurePrefs::getBool(ShopUI::SelectKey(3), !before), !before);
    // The way back is tested as well: a change made in the stage shop shows in the dark shop's
    // toggles, so there is one set of values and not two copies.
    t.shop->ClickSelectItemGrade(3);
    EXPECT_EQ(t.dark->GradeToggles()[3], before);
}

TEST_F(DarkTrade, AFullBagRefusesOneOfAStackThatWouldNotFitWhole) {
    // One slot is left free and the next line fills it, so more potions can only go on top of the
    // stack of 9500. That stack has room up to 9999.
    t.FillBagTo(t.bag->GetMaxInvenNum() - 1);
    t.Put(test::ShopTradeWorld::Make(20000, 9500, 1));  // room for 499 more
    const auto stack = test::ShopTradeWorld::Make(20000, 999, 1);
    Open({stack});
    t.SetMoney(100000, 0);
    // The selection is set directly on the fields, without a touch: entry 0 with one unit chosen.
    t.dark->nowShopType = 0;
    t.dark->nowSelectType = 0;
    t.dark->nowSelectItem = 0;
    t.dark->selectOneItemNum = 1;
    t.dark->ClickBuyBt();
    const auto toasts = t.Toasts();
    ASSERT_FALSE(toasts.empty());
    // One potion would fit, but the check uses the entry's full 999 against the room for 499. The
    // purchase is refused as a whole, and neither gold nor stock changes.
    EXPECT_EQ(toasts.back(), LocalizationManager::GetLocalizedString("Inventory", "InventoryIsFull"));
    EXPECT_EQ(t.Gold(), 100000);
    EXPECT_EQ(InventoryManager::GetEntryCount(*stack), 999);
}

TEST_F(DarkTrade, ThePopupShowsTheDarkButtonsAndPrice) {
    t.SetMoney(100000, 100);
    const auto sword = test::ShopTradeWorld::Make(101000, 1, 500, 4, 10);
    const auto jewel = t.Put(test::ShopTradeWorld::Make(13500, 1, 100));
    Open({sword});
    t.dark->TouchIconWithShopPanel(CellOf(sword));
    EXPECT_TRUE(t.dark->itemDetailPopupOn);
    EXPECT_TRUE(t.Shown("Popup/MenuButtons/SellItemDarkShop"));
    EXPECT_FALSE(t.Shown("Popup/MenuButtons/SellItem"));
    // The piece's gold doubles, 500 to 1000, and is shown in the short form. Its 4 Zirl become 10
    // at level 10.
    EXPECT_EQ(t.PopupPart("Popup/MenuButtons/SellItemDarkShop/CostBar0/Text")->getComponent<rt::Text>()->text(), "1.000 K");
    EXPECT_EQ(t.PopupPart("Popup/MenuButtons/SellItemDarkShop/CostBar1/Text")->getComponent<rt::Text>()->text(), "10");
    t.dark->CancelItemDetailPopup();

    t.dark->TouchIcon(BagCell(*t.dark, jewel));
    EXPECT_FALSE(t.Shown("Popup/MenuButtons/SellItemDarkShop")) << "no trade button for a refused item";
    t.dark->CancelItemDetailPopup();
    const auto potion = t.Put(test::ShopTradeWorld::Make(20000, 5, 10));
    t.w.Frames(2);
    // The potion was put into the bag while the panel was open, so the bag's icons are rebuilt
    // before its cell is looked up.
    t.dark->SettingInventoryIconObjects();
    t.w.Frames(2);
    t.dark->TouchIcon(BagCell(*t.dark, potion));
    EXPECT_TRUE(t.Shown("Popup/MenuButtons/SellItemDarkShop"));
    EXPECT_TRUE(t.Shown("Popup/MinusBtDark"));
    EXPECT_FALSE(t.Shown("Popup/MinusBt"));
    t.dark->ClickSellBt();
    EXPECT_EQ(t.Units(20000), 0);
    // Five potions at a unit price of 10 are worth 50 and sell for 5, a tenth. No amount was
    // chosen, and the whole stack is gone.
    EXPECT_EQ(t.Gold(), 100000 + 5) << "the stage shop's sale price";
}

TEST(DarkShopTexts, EveryKeyHasItsTextInEveryLanguage) {
    // Localization must be started before its tables and locales are read.
    rt::Localization::start();
    for (const auto& [table, key] : DarkShopUI::DarkTextKeys())
        for (const rt::Locale& locale : rt::Localization::locales()) {
            const auto text = rt::Localization::find(table, key, &locale);
            // The assertion comes before the dereference below, since a missing key gives an empty
            // result.
            ASSERT_TRUE(text && !text->empty()) << table << "/" << key << " in " << locale.code;
            // A translation can be present and still have lost its placeholder, in which case
            // nothing would be filled in for that language.
            EXPECT_NE(text->find("{TARGET}"), std::string::npos) << key << " in " << locale.code;
        }
}

}  // namespace
}  // namespace game
