// The daily and weekly deal: seeds, tags and countdowns in Korean time, the same pick for a date
// and band, a band's re-roll unless bought, the stored product's parsing, and the purchases with
// Zirl (twice the same day, the exact price, the bag's room, a new day).
#include <gtest/gtest.h>

#include <ostream>

#include "deals_world.h"
#include "dungeon/stage_manager.h"
#include "platform/data/secure_prefs.h"
#include "save/nimbus_cloud_save_data.h"
#include "support/case_name.h"

namespace game::test {
namespace {

using Product = DailyShopRotation::Product;

// Builds a product with a single reward. The bands are inclusive, and a maxBand of -1 means there
// is no upper limit.
Product Deal(const char* id, int price, int minBand = 0, int maxBand = -1, int item = 22000, int amount = 3) {
    auto p = std::make_shared<Shop::ItemProduct>();
    p->id = id;
    p->gemPrice = price;
    p->minDifficulty = minBand;
    p->maxDifficulty = maxBand;
    p->rewards.push_back({item, amount});
    return p;
}

Shop::ShopProductDatabase Catalogue() {
    Shop::ShopProductDatabase db;
    // The prices lie on both sides of the class limit of 3000, with 3000 itself on the cheap side.
    // The null stands for an unreadable entry that the pick must skip. band2_only is open to band
    // 2 alone, so bands 1 and 2 choose from different candidates.
    db.hotItemPoolGem = {Deal("cheap_a", 1000), nullptr, Deal("cheap_b", 3000), Deal("dear_a", 5000),
                         Deal("band2_only", 2000, 2, 2)};
    db.weeklyItemPoolGem = {Deal("week_a", 9000), Deal("week_b", 12000)};
    return db;
}

// The band is not stored itself but follows from the highest level reached. A level of 2 *
// (towerDifficultMax + 5) is read back as playerDifficulty 2 in the tests below.
void SetBand(int band) { rt::SecurePrefs::setInt(StageManager::HighLevelKey, band * (StageManager::towerDifficultMax + 5)); }

// Four entries go in and four come out: a bad one becomes null, so the good one keeps index 3.
TEST(DealCatalogue, EntriesThatDoNotReadAreEmptyAndKeepTheirPlace) {
    const Shop::ShopProductDatabase db = Shop::ShopProductDatabase::FromJson(R"({
        "hotItemPoolGem": [null, {"gemPrice": 5}, {"id": "ok", "gemPrice": "12"},
                           {"id": "fine", "gemPrice": 100, "rewards": [{"itemType": 22000, "amount": 2}]}]})");
    ASSERT_EQ(db.hotItemPoolGem.size(), 4u);
    EXPECT_EQ(db.hotItemPoolGem[0], nullptr);
    EXPECT_EQ(db.hotItemPoolGem[1], nullptr) << "no id";
    EXPECT_EQ(db.hotItemPoolGem[2], nullptr) << "a price of the wrong type";
    ASSERT_NE(db.hotItemPoolGem[3], nullptr);
    EXPECT_EQ(db.hotItemPoolGem[3]->maxDifficulty, -1) << "no upper band by default";
    EXPECT_TRUE(db.weeklyItemPoolGem.empty());
    // Text that is not JSON gives an empty catalogue instead of an exception.
    EXPECT_TRUE(Shop::ShopProductDatabase::FromJson("not json").hotItemPoolGem.empty());
    // An empty id matches nothing, and the search has to step over the three null entries on its
    // way to "fine".
    EXPECT_EQ(Shop::ShopProductDatabase::FindById(db.hotItemPoolGem, ""), nullptr);
    EXPECT_EQ(Shop::ShopProductDatabase::FindById(db.hotItemPoolGem, "fine"), db.hotItemPoolGem[3]);
}

// Checks the real catalogue data, so a new product with no reward, a price below 1 or an item id
// of unknown type fails here.
TEST(DealCatalogue, TheShippedOneOffersBothDealsInEveryBandWithKnownItems) {
    const auto db = Shop::ShopProductDatabase::Shipped();
    ASSERT_FALSE(db->hotItemPoolGem.empty());
    ASSERT_FALSE(db->weeklyItemPoolGem.empty());
    for (const auto* list : {&db->hotItemPoolGem, &db->weeklyItemPoolGem}) {
        for (const Product& p : *list) {
            ASSERT_NE(p, nullptr);
            EXPECT_GE(p->gemPrice, 1) << p->id;
            ASSERT_FALSE(p->rewards.empty()) << p->id;
            for (const auto& r : p->rewards)
                EXPECT_NE(ItemInfo::GetItemType(r.itemType), ItemInfo::ItemType::Unknown) << p->id << " " << r.itemType;
        }
        // The pick returns null when no product is open to a band, so each band needs at least one
        // candidate in each list.
        for (int band = 0; band < StageManager::DifficultLvMax; ++band) {
            rt::SeededRandom g(band);
            EXPECT_NE(DailyShopRotation::PickWeightedGemItem(g, list, band), nullptr) << band;
        }
    }
}

TEST(DealRotation, SeedsOfTheDayAndTheWeek) {
    // The exact numbers are pinned because the seed decides the pick: a changed formula would give
    // another deal for the same date and band.
    EXPECT_EQ(DailyShopRotation::MakeDateSeed(rt::DateTime::utc(2025, 12, 25), 2), 627787977);
    EXPECT_EQ(DailyShopRotation::MakeWeekSeed(rt::DateTime::utc(2025, 12, 21), 2), 749295179);
    // Korea is nine hours ahead, so 15:00 UTC on the 25th is midnight of the 26th there. The week
    // containing it began on Sunday the 21st.
    const rt::DateTime thursday = rt::DateTime::utc(2025, 12, 25, 15).toKst();
    EXPECT_EQ(DailyShopRotation::DateTag(DailyShopRotation::GetWeekStartKst(thursday)), "20251221");
}

struct CountdownCase {
    const char* name;
    int y, mo, d, h, mi, s;  // KST
    // Expected seconds until the next Korean midnight and until the weekly reset at the start of
    // Sunday.
    long long toMidnight, toWeekly;
};
// GoogleTest finds this by its name and prints the case's name in place of the struct's raw bytes.
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }
class DealCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(DealCountdown, CountsToKoreanMidnightAndToSunday) {
    const CountdownCase& c = GetParam();
    DealsWorld d;
    DailyShopRotation& r = d.UseCatalogue(Catalogue());
    // Both countdowns give -1 until the clock is set, so a caller can tell "not known yet" from 0,
    // which is a real value at the weekly reset.
    EXPECT_EQ(r.GetSecondsUntilNextKstMidnight(), -1) << "unsynchronised";
    EXPECT_EQ(r.GetSecondsUntilNextWeeklyReset(), -1);
    d.AtKst(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(r.GetSecondsUntilNextKstMidnight(), c.toMidnight);
    EXPECT_EQ(r.GetSecondsUntilNextWeeklyReset(), c.toWeekly);
}

// From Thursday 23:59:59 it is one second to midnight plus Friday and Saturday, 2 * 86400 + 1. At
// Sunday 00:00:00 the two differ: the daily count starts again at 86400 while the weekly one is 0.
// One second later the weekly count is 7 * 86400 - 1 = 604799.
INSTANTIATE_TEST_SUITE_P(
    Table, DealCountdown,
    ::testing::Values(CountdownCase{"a second to midnight", 2025, 12, 25, 23, 59, 59, 1, 2 * 86400 + 1},
                      CountdownCase{"at midnight", 2025, 12, 26, 0, 0, 0, 86400, 2 * 86400},
                      CountdownCase{"sunday at midnight", 2025, 12, 28, 0, 0, 0, 86400, 0},
                      CountdownCase{"a second into sunday", 2025, 12, 28, 0, 0, 1, 86399, 604799}),
    test_support::CaseName{});

TEST(DealRotation, TheSameDateAndBandGiveTheSameDealAndMidnightRollsAnew) {
    DealsWorld d;
    DailyShopRotation& r = d.UseCatalogue(Catalogue());
    EXPECT_FALSE(r.GetTodaySnapshot().has_value()) << "no deals without the clock";
    SetBand(2);
    d.AtKst(2025, 12, 25, 23, 59, 59);
    const auto first = r.GetTodaySnapshot();
    ASSERT_TRUE(first && first->hotItem2);
    // Without this the second call could simply return the cached snapshot. Clearing it forces a
    // new roll, which must give the same product.
    r.InvalidateCache();
    EXPECT_EQ(r.GetTodaySnapshot()->hotItem2->id, first->hotItem2->id);
    EXPECT_EQ(r.GetTodaySnapshot()->playerDifficulty, 2);
    // One second moves the clock from 23:59:59 into the 26th. The cache is not cleared by hand, so
    // the snapshot has to notice the new date itself.
    d.clock->AdvanceForTest(rt::DateTime::kTicksPerSecond);
    EXPECT_EQ(DailyShopRotation::DateTag(r.GetTodaySnapshot()->kstDateMidnight), "20251226") << "a new day's roll";
    ASSERT_TRUE(r.GetWeeklySnapshot() && r.GetWeeklySnapshot()->bigItem2);
    // The 26th still belongs to the week of the 21st, so the weekly deal keeps its tag while the
    // daily one changes.
    EXPECT_EQ(DailyShopRotation::DateTag(r.GetWeeklySnapshot()->weekStartKst), "20251221");
}

TEST(DealRotation, PicksFollowThePriceClassesAndTheBand) {
    const std::vector<Product> cheapOnly = {Deal("a", 100), Deal("b", 3000)};
    const std::vector<Product> dearOnly = {Deal("x", 3001), Deal("y", 9000)};
    const std::vector<Product> band35 = {Deal("mid", 100, 3, 5)};
    for (int seed = 0; seed < 50; ++seed) {
        // The twin has the same seed and repeats the draws outside the function, so the test sees
        // how many draws the pick makes as well as its result. An extra draw would change the deal
        // of a given date.
        rt::SeededRandom g(seed), twin(seed);
        const Product p = DailyShopRotation::PickWeightedGemItem(g, &cheapOnly, 0);
        // One class only: one draw (below 2), no draw below 100 first.
        EXPECT_EQ(p->id, cheapOnly[static_cast<std::size_t>(twin.drawBelow(2))]->id) << seed;
        rt::SeededRandom h(seed);
        EXPECT_GT(DailyShopRotation::PickWeightedGemItem(h, &dearOnly, 0)->gemPrice, 3000);
    }
    for (int band = 0; band < 9; ++band) {
        rt::SeededRandom g(1);
        // Both ends of the range 3 to 5 belong to it, and any band outside gives null, as there is
        // no fallback to another product.
        EXPECT_EQ(DailyShopRotation::PickWeightedGemItem(g, &band35, band) != nullptr, band >= 3 && band <= 5) << band;
    }
    rt::SeededRandom g(1);
    EXPECT_EQ(DailyShopRotation::PickWeightedGemItem(g, nullptr, 0), nullptr);
    // A list of nothing but unreadable entries must act like an empty one.
    const std::vector<Product> empties = {nullptr, nullptr};
    EXPECT_EQ(DailyShopRotation::PickWeightedGemItem(g, &empties, 0), nullptr);
}

struct RecordCase {
    const char* name;
    const char* record;
    // Without a value when the record does not name a deal for the given day.
    std::optional<std::string> id;
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
class StoredDealRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(StoredDealRecord, NamesTheBoughtDealOnlyWhenWellFormed) {
    // The record has the form tag|id, and the tag must equal the day asked for, here the 25th.
    EXPECT_EQ(DailyShopRotation::SavedProductId(GetParam().record, "20251225"), GetParam().id);
}

// The record is cut at its first bar, so a later bar stays in the id: "20251225|a|b" gives "a|b".
// An empty tag or an empty id makes it invalid.
INSTANTIATE_TEST_SUITE_P(Table, StoredDealRecord,
                         ::testing::Values(RecordCase{"well formed", "20251225|dear_a", "dear_a"},
                                           RecordCase{"bar first", "|dear_a", std::nullopt},
                                           RecordCase{"bar last", "20251225|", std::nullopt},
                                           RecordCase{"no bar", "20251225dear_a", std::nullopt},
                                           RecordCase{"another day", "20251224|dear_a", std::nullopt},
                                           RecordCase{"an id with a bar", "20251225|a|b", "a|b"}),
                         test_support::CaseName{});

// Finds a KST day in December 2025 whose band-1 and band-2 rolls differ.
int DayWhereBandsDiffer(DealsWorld& d, DailyShopRotation& r) {
    // Two bands can roll the same product on some days, and such a day would prove nothing about a
    // re-roll, so the days are tried in turn. 0 means that none was found, and the caller asserts
    // on it.
    for (int day = 1; day <= 28; ++day) {
        d.AtKst(2025, 12, day);
        SetBand(1);
        const std::string one = r.GetTodaySnapshot()->hotItem2->id;
        // The new band takes effect on the next snapshot without clearing the cache. The caller
        // relies on the same behaviour.
        SetBand(2);
        if (r.GetTodaySnapshot()->hotItem2->id != one) return day;
    }
    return 0;
}

TEST(DealRotation, ABandRiseRerollsUnlessTheDealWasBought) {
    DealsWorld d;
    DailyShopRotation& r = d.UseCatalogue(Catalogue());
    const int day = DayWhereBandsDiffer(d, r);
    ASSERT_GT(day, 0);
    d.AtKst(2025, 12, day);
    SetBand(1);
    const std::string bandOne = r.GetTodaySnapshot()->hotItem2->id;
    // The purchase is marked while band 1's deal is on show, so that product is stored with the
    // day. The rise to band 2 then finds it and does not roll again.
    r.MarkHotDealPurchased(DailyShopRotation::HotSlot);
    SetBand(2);
    EXPECT_EQ(r.GetTodaySnapshot()->hotItem2->id, bandOne) << "the bought deal keeps its place";

    // A malformed stored product keeps the rolled deal.
    rt::SecurePrefs::setString(DailyShopRotation::HotDealProductKey(DailyShopRotation::HotSlot), "|" + bandOne);
    r.InvalidateCache();
    EXPECT_NE(r.GetTodaySnapshot()->hotItem2->id, bandOne);
}

// ---------------------------------------------------------------------------------------------
// Purchases with Zirl

TEST(DealPurchase, TheDaysDealSellsOnceADayAndAgainTheNextDay) {
    DealsWorld d;
    Shop::ShopProductDatabase db;
    db.hotItemPoolGem = {Deal("speed", 1500, 0, -1, 22000, 3)};
    DailyShopRotation& r = d.UseCatalogue(std::move(db));
    d.AtKst(2025, 12, 25, 10);
    d.w.player->haveZirls = 1500;  // exactly the price
    // A shared pointer is kept because the shop is handed a raw one, and the product must still
    // exist for the second attempt below.
    const Product deal = r.GetTodaySnapshot()->hotItem2;
    ASSERT_TRUE(deal);

    d.shop->BuyHotDealGemItem(deal.get(), DailyShopRotation::HotSlot);
    EXPECT_EQ(d.w.player->GetHaveZirls(), 0);
    EXPECT_EQ(d.Units(22000), 3);
    // Two keys are written: the tag alone says that the slot is bought today, the second record
    // also says which product it was.
    EXPECT_EQ(rt::SecurePrefs::getString("HotDealPurchased_HotItem2", ""), "20251225");
    EXPECT_EQ(rt::SecurePrefs::getString("HotDealProduct_HotItem2", ""), "20251225|speed");
    ASSERT_FALSE(d.Toasts().empty());
    EXPECT_NE(d.Toasts().back().find("× 3"), std::string::npos) << d.Toasts().back();
    EXPECT_EQ(d.screen->refreshCount, 1);

    d.w.player->haveZirls = 5000;
    // There is enough Zirl this time, so the refusal comes from the day's tag and not from the
    // price.
    d.shop->BuyHotDealGemItem(deal.get(), DailyShopRotation::HotSlot);
    EXPECT_EQ(d.Toasts().back(), "You have already bought today's deal.");
    EXPECT_EQ(d.w.player->GetHaveZirls(), 5000) << "nothing spent";
    EXPECT_EQ(d.Units(22000), 3);

    d.AtKst(2025, 12, 26, 10);
    // Nothing is cleared at midnight: the stored tag simply no longer matches the date.
    EXPECT_FALSE(r.IsHotDealPurchased(DailyShopRotation::HotSlot));
    d.shop->BuyHotDealGemItem(r.GetTodaySnapshot()->hotItem2.get(), DailyShopRotation::HotSlot);
    EXPECT_EQ(d.w.player->GetHaveZirls(), 3500);
    EXPECT_EQ(d.Units(22000), 6);
}

TEST(DealPurchase, RefusedWithoutTheClockForAnOldDealOrWithoutZirl) {
    DealsWorld d;
    Shop::ShopProductDatabase db;
    db.hotItemPoolGem = {Deal("speed", 1500)};
    DailyShopRotation& r = d.UseCatalogue(std::move(db));
    // This product costs 100 and 1000 Zirl are at hand, so only the comparison with the current
    // roll can refuse it.
    const Product stale = Deal("yesterday", 100);
    d.w.player->haveZirls = 1000;
    // The product is taken from the catalogue itself, because there is no snapshot before the
    // clock is set.
    d.shop->BuyHotDealGemItem(r.db->hotItemPoolGem[0].get(), DailyShopRotation::HotSlot);
    EXPECT_EQ(d.Units(22000), 0) << "unsynchronised: no purchase";
    d.AtKst(2025, 12, 25);
    d.shop->BuyHotDealGemItem(stale.get(), DailyShopRotation::HotSlot);
    EXPECT_EQ(d.w.player->GetHaveZirls(), 1000) << "not the current roll's deal";
    d.shop->BuyHotDealGemItem(r.GetTodaySnapshot()->hotItem2.get(), DailyShopRotation::HotSlot);
    EXPECT_EQ(d.Toasts().back(), rt::Localization::get("Inventory", "NotEnoughGem"));
    EXPECT_EQ(d.w.player->GetHaveZirls(), 1000);
    // A refused purchase must leave no tag, or the player could not buy the deal later that day
    // after getting more Zirl.
    EXPECT_EQ(rt::SecurePrefs::getString("HotDealPurchased_HotItem2", ""), "");
}

TEST(DealPurchase, TheWeeksDealSellsOnceAWeekUnderTheSundaysTag) {
    DealsWorld d;
    Shop::ShopProductDatabase db;
    db.weeklyItemPoolGem = {Deal("jewels", 9000, 0, -1, 13500, 5)};
    DailyShopRotation& r = d.UseCatalogue(std::move(db));
    d.AtKst(2025, 12, 25);
    d.w.player->haveZirls = 20000;
    d.shop->BuyWeeklyGemItem(r.GetWeeklySnapshot()->bigItem2.get(), DailyShopRotation::WeeklySlot);
    EXPECT_EQ(d.w.player->GetHaveZirls(), 11000);
    // The tag is that of Sunday the 21st although the purchase is on the 25th, so the slot stays
    // closed for the rest of that week.
    EXPECT_EQ(rt::SecurePrefs::getString("WeeklyShopPurchased_BigItem2", ""), "20251221");
    EXPECT_EQ(rt::SecurePrefs::getString("WeeklyShopProduct_BigItem2", ""), "20251221|jewels");
    d.AtKst(2025, 12, 27, 23, 59, 59);  // Saturday: the same week
    d.shop->BuyWeeklyGemItem(r.GetWeeklySnapshot()->bigItem2.get(), DailyShopRotation::WeeklySlot);
    EXPECT_EQ(d.Toasts().back(), "You have already bought this week's deal.");
    EXPECT_EQ(d.w.player->GetHaveZirls(), 11000);
    d.AtKst(2025, 12, 28);  // Sunday: a new week
    d.shop->BuyWeeklyGemItem(r.GetWeeklySnapshot()->bigItem2.get(), DailyShopRotation::WeeklySlot);
    // 20000 less two purchases at 9000 leaves 2000, and two times 5 jewels make 10.
    EXPECT_EQ(d.w.player->GetHaveZirls(), 2000);
    EXPECT_EQ(d.Units(13500), 10);
}

TEST(DealPurchase, NothingIsSoldWhileAnAccountTransitionRuns) {
    DealsWorld d;
    Shop::ShopProductDatabase db;
    db.hotItemPoolGem = {Deal("speed", 1500)};
    DailyShopRotation& r = d.UseCatalogue(std::move(db));
    d.AtKst(2025, 12, 25);
    d.w.player->haveZirls = 30000;
    // The clock is set, the deal is current and 30000 Zirl cover its price of 1500, so this flag
    // is what stops the sale. It is static and has to be put back for the tests that follow.
    NimbusCloudSaveData::AccountTransitionBusy = true;
    d.shop->BuyHotDealGemItem(r.GetTodaySnapshot()->hotItem2.get(), DailyShopRotation::HotSlot);
    d.shop->BuyHolyKnight1();
    NimbusCloudSaveData::AccountTransitionBusy = false;
    EXPECT_EQ(d.w.player->GetHaveZirls(), 30000);
    EXPECT_EQ(d.Units(22000), 0);
    EXPECT_FALSE(d.shop->haveHolyKnight1);
}

TEST(DealPurchase, AFullBagRefusesBeforeAnyZirlIsSpent) {
    DealsWorld d;
    Shop::ShopProductDatabase db;
    db.hotItemPoolGem = {Deal("speed", 1500)};
    DailyShopRotation& r = d.UseCatalogue(std::move(db));
    d.AtKst(2025, 12, 25);
    d.w.player->haveZirls = 5000;
    // Zirl is plentiful here, so the toast shows that the room is checked, and the unchanged
    // balance shows that this happens before payment.
    d.FillBagTo(d.bag->GetMaxInvenNum());
    d.shop->BuyHotDealGemItem(r.GetTodaySnapshot()->hotItem2.get(), DailyShopRotation::HotSlot);
    EXPECT_EQ(d.Toasts().back(), rt::Localization::get("Inventory", "InventoryIsFull"));
    EXPECT_EQ(d.w.player->GetHaveZirls(), 5000);
}

TEST(DealPurchase, RequiredSlotsCountOverflowOfStacksAndEquipmentUnits) {
    DealsWorld d;
    d.Put(22000, 9990);
    // The stack of 9990 takes 9 more up to the limit of 9999, and the remaining 9991 need one new
    // slot. Exactly 9 units, in the next line, need none.
    EXPECT_EQ(InAppPurchaseManager::GetRequiredInventorySlots(*d.bag, {{22000, 10000}}), 1) << "overflow 9,991";
    EXPECT_EQ(InAppPurchaseManager::GetRequiredInventorySlots(*d.bag, {{22000, 9}}), 0);
    // There is no stack of 22001 yet: 20000 split into 9999, 9999 and 2 takes three slots.
    EXPECT_EQ(InAppPurchaseManager::GetRequiredInventorySlots(*d.bag, {{22001, 20000}}), 3);
    // Amounts of zero or less ask for no slot and must not lower the total.
    EXPECT_EQ(InAppPurchaseManager::GetRequiredInventorySlots(*d.bag, {{22001, 0}, {22002, -4}}), 0);
    const int sword = 100000;  // an equipment id
    ASSERT_EQ(ItemInfo::GetItemType(sword), ItemInfo::ItemType::Equipment);
    // Equipment does not stack, so three units take three slots.
    EXPECT_EQ(InAppPurchaseManager::GetRequiredInventorySlots(*d.bag, {{sword, 3}}), 3);
}

}  // namespace
}  // namespace game::test
