// The Zirl shop's daily and weekly deal: picked per day and per week of Korean standard time
// (server time + 9 h; a week begins on Sunday 00:00) and per difficulty band, by a generator
// seeded from the date and the band, so every player of a band gets the same deal on the same
// day. A bought deal keeps its slot for the rest of its day or week, whatever the band. Without a
// synchronised server clock there are no deals, nothing counts as bought and the countdowns
// are -1.
//
// The stored keys (protected text values, carried by the cloud save): per slot a purchase tag
// (the KST date tag "yyyyMMdd" of the day, or of the week's Sunday for the weekly slots) and a
// product record (that tag, "|" and the deal's id). "HotItem2" names the day's deal and
// "BigItem2" the week's.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/data/date_time.h"
#include "platform/data/random.h"
#include "shops/shop_product_database.h"

namespace game {

class ServerTimeManager;

class DailyShopRotation {
public:
    static constexpr std::array<std::string_view, 3> HotItemSlots = {"HotItem0", "HotItem1", "HotItem2"};
    static constexpr std::array<std::string_view, 3> WeeklyItemSlots = {"BigItem0", "BigItem1", "BigItem2"};
    // Every slot of each deal, in the order of its deal-slot log in the cloud record.
    static constexpr std::array<std::string_view, 6> HotDealSlots = {"HotGem0",  "HotGem1",  "HotGold",
                                                                     "HotItem0", "HotItem1", "HotItem2"};
    static constexpr std::array<std::string_view, 6> WeeklyShopSlots = {"BigGem0",  "BigGem1",  "BigGold",
                                                                        "BigItem0", "BigItem1", "BigItem2"};
    static constexpr const char* HotSlot = "HotItem2";
    static constexpr const char* WeeklySlot = "BigItem2";

    static constexpr const char* HotDealPurchasedPrefix = "HotDealPurchased_";
    static constexpr const char* HotDealProductPrefix = "HotDealProduct_";
    static constexpr const char* WeeklyShopPurchasedPrefix = "WeeklyShopPurchased_";
    static constexpr const char* WeeklyShopProductPrefix = "WeeklyShopProduct_";
    static constexpr int HotGemPreferredPrice = 3000;
    static constexpr int HotGemPreferredChance = 80;

    // The protected text keys of one slot.
    static std::string HotDealPurchasedKey(std::string_view slot) { return HotDealPurchasedPrefix + std::string(slot); }
    static std::string HotDealProductKey(std::string_view slot) { return HotDealProductPrefix + std::string(slot); }
    static std::string WeeklyShopPurchasedKey(std::string_view slot) {
        return WeeklyShopPurchasedPrefix + std::string(slot);
    }
    static std::string WeeklyShopProductKey(std::string_view slot) { return WeeklyShopProductPrefix + std::string(slot); }

    using Product = std::shared_ptr<const Shop::ItemProduct>;
    using ProductList = std::vector<Product>;

    struct TodaySnapshot {
        rt::DateTime kstDateMidnight;
        int playerDifficulty = 0;
        Product hotItem2;
    };
    struct WeeklySnapshot {
        rt::DateTime weekStartKst;
        int playerDifficulty = 0;
        Product bigItem2;
    };

    DailyShopRotation(std::shared_ptr<const Shop::ShopProductDatabase> database, ServerTimeManager* serverTimeManager);

    bool IsServerTimeAvailable() const;
    // Server time + 9 h; the minimum date-time while unavailable.
    rt::DateTime GetNowKst() const;
    // Whole seconds to the next KST midnight (or the next Sunday 00:00 KST), at least 0; -1 while
    // unavailable. On Sunday at exactly 00:00:00 the weekly reset is now (0).
    long long GetSecondsUntilNextKstMidnight() const;
    long long GetSecondsUntilNextWeeklyReset() const;

    // The current rolls (cached per date or week and band); none while unavailable.
    std::optional<TodaySnapshot> GetTodaySnapshot();
    std::optional<WeeklySnapshot> GetWeeklySnapshot();
    // Forgets both rolls: the next request rolls again (the same pick, the locks read afresh).
    void InvalidateCache();

    bool IsHotDealPurchased(std::string_view slotKey) const;
    bool IsWeeklyPurchased(std::string_view slotKey) const;

    // Records a purchase of the slot on `dateTag`; an empty product key takes the cached day
    // roll's deal of that slot. Nothing for an empty slot key or tag.
    void MarkHotDealPurchased(std::string_view slotKey, std::string_view productKey, std::string_view dateTag);
    void MarkHotDealPurchased(std::string_view slotKey, std::string_view productKey);  // today; nothing while unavailable
    void MarkHotDealPurchased(std::string_view slotKey);                                // today, the cached deal
    // As above for the week; the product is stored only when its key is not empty.
    void MarkWeeklyPurchased(std::string_view slotKey, std::string_view productKey, std::string_view weekTag);
    void MarkWeeklyPurchasedWithTag(std::string_view slotKey, std::string_view weekTag);  // the cached deal
    void MarkWeeklyPurchased(std::string_view slotKey);                                   // this week, the cached deal

    // The band of the stored highest level: HighLevel / (towerDifficultMax + 5), within 0..8.
    static int GetPlayerHighDifficulty();
    static std::int32_t MakeDateSeed(const rt::DateTime& kstDate, int band);
    static std::int32_t MakeWeekSeed(const rt::DateTime& weekStartKst, int band);
    // The date minus its day of week (Sunday 0), at 00:00.
    static rt::DateTime GetWeekStartKst(const rt::DateTime& nowKst);
    // "yyyyMMdd" of the shown date.
    static std::string DateTag(const rt::DateTime& kstDate);
    // The daily pick: the available non-empty entries, split into the preferred price class
    // (<= 3000) and the rest; with both, a draw below 100 picks the class (below 80 preferred);
    // then a draw below the class's size.
    static Product PickWeightedGemItem(rt::SeededRandom& generator, const ProductList* list, int band);
    // The weekly pick: one draw below the number of candidates.
    static Product PickUniformGemItem(rt::SeededRandom& generator, const ProductList* list, int band);
    static bool IsAvailableForDifficulty(const Shop::ItemProduct* item, int band);
    // The id a stored product record names for `tag`: the part after the first "|" when that "|"
    // is neither first nor last and the part before it is `tag`.
    static std::optional<std::string> SavedProductId(std::string_view record, std::string_view tag);

    std::shared_ptr<const Shop::ShopProductDatabase> db;
    rt::Ref<ServerTimeManager> serverTime;
    std::optional<TodaySnapshot> cachedToday;
    std::optional<WeeklySnapshot> cachedWeekly;

private:
    static std::vector<Product> Candidates(const ProductList* list, int band);
    const ProductList* HotList() const { return db ? &db->hotItemPoolGem : nullptr; }
    const ProductList* WeeklyList() const { return db ? &db->weeklyItemPoolGem : nullptr; }
};

}  // namespace game
