/*
 * Picks the day's and the week's deal from the product database and records which deal slots were
 * bought. A snapshot request turns server time into a Korean date or week start, seeds a generator
 * from that and the player's difficulty band, filters the pool and draws one product. A stored
 * purchase with the same date tag then replaces the drawn product by the bought one. The snapshots
 * are cached until the date, week or band changes, or until InvalidateCache. Purchase tags are
 * compared with the current tag, so they lapse at the next reset without being deleted.
 */
#include "shops/daily_shop_rotation.h"

#include <algorithm>

#include "dungeon/stage_manager.h"
#include "platform/core/save_scope.h"
#include "platform/data/secure_prefs.h"
#include "shops/server_time_manager.h"

namespace game {

namespace {
constexpr std::int64_t kDay = rt::DateTime::kTicksPerDay;

// Drops the fraction of a second, so 1.9 seconds gives 1, and turns a negative span into 0. That
// keeps -1 free as the mark for an unavailable clock.
long long WholeSeconds(std::int64_t ticks) { return std::max<long long>(0, ticks / rt::DateTime::kTicksPerSecond); }
}  // namespace

DailyShopRotation::DailyShopRotation(std::shared_ptr<const Shop::ShopProductDatabase> database,
                                     ServerTimeManager* serverTimeManager)
    : db(std::move(database)), serverTime(serverTimeManager) {}

// The gate for all calls that need the current time; GetNowKst relies on it before it uses
// serverTime without a null check of its own.
bool DailyShopRotation::IsServerTimeAvailable() const {
    const ServerTimeManager* s = serverTime.get();
    return s && s->isSynced;
}

rt::DateTime DailyShopRotation::GetNowKst() const {
    if (!IsServerTimeAvailable()) return rt::DateTime();
    return serverTime->GetCurrentServerDateTime().toKst();
}

long long DailyShopRotation::GetSecondsUntilNextKstMidnight() const {
    if (!IsServerTimeAvailable()) return -1;
    const rt::DateTime now = GetNowKst();
    // Both values carry the same shift, so their difference is the real time left: 86400 at
    // exactly 00:00:00, and 0 during the last second of the day.
    return WholeSeconds(now.date().addTicks(kDay).utcTicks() - now.utcTicks());
}

long long DailyShopRotation::GetSecondsUntilNextWeeklyReset() const {
    if (!IsServerTimeAvailable()) return -1;
    const rt::DateTime now = GetNowKst();
    // Sunday is 0, so Wednesday (3) gives 4 days and Saturday (6) gives 1. The outer % 7 turns
    // Sunday's 7 into 0, which points at the midnight that began today.
    const int daysAhead = (7 - now.dayOfWeek()) % 7;
    rt::DateTime reset = now.date().addTicks(daysAhead * kDay);
    // Later on a Sunday that midnight has passed, so the reset moves on a full week.
    if (reset < now) reset = reset.addTicks(7 * kDay);
    return WholeSeconds(reset.utcTicks() - now.utcTicks());
}

int DailyShopRotation::GetPlayerHighDifficulty() {
    const int level = rt::SecurePrefs::getInt(StageManager::HighLevelKey, 0);
    // A negative level would otherwise divide to a negative band or seed. Level towerDifficultMax
    // + 4 is still band 0 and one more is band 1; the top band takes all higher levels.
    if (level < 0) return 0;
    return std::min(level / (StageManager::towerDifficultMax + 5), StageManager::DifficultLvMax - 1);
}

std::int32_t DailyShopRotation::MakeDateSeed(const rt::DateTime& kstDate, int band) {
    // The arithmetic is unsigned so that a large product wraps instead of overflowing a signed
    // int. One step of the date number moves the seed by 31, more than bands 0 to 8 can add, so
    // neighbouring days and bands do not share a seed. Another factor would change every player's
    // deal.
    const std::uint32_t date = static_cast<std::uint32_t>(kstDate.year() * 10000 + kstDate.month() * 100 + kstDate.day());
    return static_cast<std::int32_t>(date * 31u + static_cast<std::uint32_t>(band));
}

std::int32_t DailyShopRotation::MakeWeekSeed(const rt::DateTime& weekStartKst, int band) {
    const std::uint32_t y = static_cast<std::uint32_t>(weekStartKst.year());
    const std::uint32_t m = static_cast<std::uint32_t>(weekStartKst.month());
    const std::uint32_t d = static_cast<std::uint32_t>(weekStartKst.day());
    // Equals 37 * (year * 10000 + month * 100 + day) + band. With 37 instead of 31, the weekly
    // roll does not reuse the daily seed of the same Sunday.
    return static_cast<std::int32_t>(y * 370000u + m * 3700u + d * 37u + static_cast<std::uint32_t>(band));
}

rt::DateTime DailyShopRotation::GetWeekStartKst(const rt::DateTime& nowKst) {
    // Subtracts 3 days on a Wednesday and none on a Sunday, so all seven days give the same start
    // and the same tag.
    return nowKst.date().addTicks(-static_cast<std::int64_t>(nowKst.dayOfWeek()) * kDay);
}

std::string DailyShopRotation::DateTag(const rt::DateTime& kstDate) { return kstDate.format("yyyyMMdd"); }

bool DailyShopRotation::IsAvailableForDifficulty(const Shop::ItemProduct* item, int band) {
    // Both bounds are inclusive and a negative maximum means no upper limit: minimum 2 and maximum
    // 4 accept bands 2, 3 and 4.
    return item && band >= item->minDifficulty && (item->maxDifficulty < 0 || band <= item->maxDifficulty);
}

std::vector<DailyShopRotation::Product> DailyShopRotation::Candidates(const ProductList* list, int band) {
    std::vector<Product> out;
    if (!list) return out;
    // Keeps the order of the pool. The picks below are by index, so reordering, adding or removing
    // an available entry can change the current deal.
    for (const Product& p : *list)
        if (p && IsAvailableForDifficulty(p.get(), band)) out.push_back(p);
    return out;
}

DailyShopRotation::Product DailyShopRotation::PickWeightedGemItem(rt::SeededRandom& generator, const ProductList* list,
                                                                  int band) {
    const std::vector<Product> candidates = Candidates(list, band);
    // Returns before any draw, and the snapshot then holds a null product that callers must
    // expect.
    if (candidates.empty()) return nullptr;
    std::vector<Product> preferred, other;
    for (const Product& p : candidates) (p->gemPrice <= HotGemPreferredPrice ? preferred : other).push_back(p);
    const std::vector<Product>* chosen = preferred.empty() ? &other : &preferred;
    // The class draw is made only when both classes have entries. With prices 1000, 3000 and 5000
    // the first two are preferred: a draw of 79 chooses them, 80 chooses the third, and a second
    // draw takes one entry of that class.
    if (!preferred.empty() && !other.empty())
        chosen = generator.drawBelow(100) < HotGemPreferredChance ? &preferred : &other;
    return (*chosen)[static_cast<std::size_t>(generator.drawBelow(static_cast<int>(chosen->size())))];
}

DailyShopRotation::Product DailyShopRotation::PickUniformGemItem(rt::SeededRandom& generator, const ProductList* list,
                                                                 int band) {
    const std::vector<Product> candidates = Candidates(list, band);
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(generator.drawBelow(static_cast<int>(candidates.size())))];
}

std::optional<std::string> DailyShopRotation::SavedProductId(std::string_view record, std::string_view tag) {
    const std::size_t bar = record.find('|');
    // Splits at the first bar, so an id may contain bars itself: "T|a|b" gives "a|b" for tag "T".
    // An empty tag or an empty id makes the record unusable.
    if (bar == std::string_view::npos || bar == 0 || bar + 1 == record.size()) return std::nullopt;
    if (record.substr(0, bar) != tag) return std::nullopt;
    return std::string(record.substr(bar + 1));
}

std::optional<DailyShopRotation::TodaySnapshot> DailyShopRotation::GetTodaySnapshot() {
    if (!IsServerTimeAvailable()) return std::nullopt;
    const rt::DateTime date = GetNowKst().date();
    const int band = GetPlayerHighDifficulty();
    // A hit returns a copy without reading the purchase records again. A new date or a new band
    // misses and rolls afresh.
    if (cachedToday && cachedToday->kstDateMidnight == date && cachedToday->playerDifficulty == band) return cachedToday;
    rt::SeededRandom generator(MakeDateSeed(date, band));
    TodaySnapshot snap{date, band, PickWeightedGemItem(generator, HotList(), band)};
    // A slot bought on this date keeps the deal that was bought.
    const std::string tag = DateTag(date);
    // The purchase tag is checked first, because a product record alone does not lock the slot. If
    // the bought id is no longer in the pool, the fresh pick stays.
    if (rt::SecurePrefs::getString(HotDealPurchasedKey(HotSlot), "") == tag) {
        if (const auto id = SavedProductId(rt::SecurePrefs::getString(HotDealProductKey(HotSlot), ""), tag))
            if (Product bought = Shop::ShopProductDatabase::FindById(HotList() ? *HotList() : ProductList{}, *id))
                snap.hotItem2 = bought;
    }
    cachedToday = snap;
    return cachedToday;
}

std::optional<DailyShopRotation::WeeklySnapshot> DailyShopRotation::GetWeeklySnapshot() {
    if (!IsServerTimeAvailable()) return std::nullopt;
    const rt::DateTime week = GetWeekStartKst(GetNowKst());
    const int band = GetPlayerHighDifficulty();
    // The same scheme as the daily roll, with the week's Sunday in place of the date.
    if (cachedWeekly && cachedWeekly->weekStartKst == week && cachedWeekly->playerDifficulty == band) return cachedWeekly;
    rt::SeededRandom generator(MakeWeekSeed(week, band));
    WeeklySnapshot snap{week, band, PickUniformGemItem(generator, WeeklyList(), band)};
    const std::string tag = DateTag(week);
    if (rt::SecurePrefs::getString(WeeklyShopPurchasedKey(WeeklySlot), "") == tag) {
        if (const auto id = SavedProductId(rt::SecurePrefs::getString(WeeklyShopProductKey(WeeklySlot), ""), tag))
            if (Product bought =
                    Shop::ShopProductDatabase::FindById(WeeklyList() ? *WeeklyList() : ProductList{}, *id))
                snap.bigItem2 = bought;
    }
    cachedWeekly = snap;
    return cachedWeekly;
}

void DailyShopRotation::InvalidateCache() {
    // Needed when the stored records change behind the cache, for example when other save data is
    // loaded, since a cached roll does not look at them again.
    cachedToday.reset();
    cachedWeekly.reset();
}

bool DailyShopRotation::IsHotDealPurchased(std::string_view slotKey) const {
    if (!IsServerTimeAvailable()) return false;
    // Equality with today's tag is the whole test, so a purchase from yesterday stops counting at
    // midnight.
    return rt::SecurePrefs::getString(HotDealPurchasedKey(slotKey), "") == DateTag(GetNowKst());
}

bool DailyShopRotation::IsWeeklyPurchased(std::string_view slotKey) const {
    if (!IsServerTimeAvailable()) return false;
    return rt::SecurePrefs::getString(WeeklyShopPurchasedKey(slotKey), "") == DateTag(GetWeekStartKst(GetNowKst()));
}

void DailyShopRotation::MarkHotDealPurchased(std::string_view slotKey, std::string_view productKey,
                                             std::string_view dateTag) {
    if (slotKey.empty() || dateTag.empty()) return;
    std::string product(productKey);
    // The cached roll knows the product of HotSlot only; for other slots an empty key leaves the
    // product unrecorded.
    if (product.empty() && slotKey == HotSlot && cachedToday && cachedToday->hotItem2) product = cachedToday->hotItem2->id;
    rt::SaveScope scope;
    // When no product is known the old record stays, which does no harm once its tag is from an
    // earlier day: SavedProductId rejects it. Both writes share one save scope.
    if (!product.empty()) rt::SecurePrefs::setString(HotDealProductKey(slotKey), std::string(dateTag) + "|" + product);
    rt::SecurePrefs::setString(HotDealPurchasedKey(slotKey), std::string(dateTag));
}

void DailyShopRotation::MarkHotDealPurchased(std::string_view slotKey, std::string_view productKey) {
    if (!IsServerTimeAvailable()) return;
    MarkHotDealPurchased(slotKey, productKey, DateTag(GetNowKst()));
}

void DailyShopRotation::MarkHotDealPurchased(std::string_view slotKey) {
    if (!IsServerTimeAvailable()) return;
    MarkHotDealPurchased(slotKey, "", DateTag(GetNowKst()));
}

void DailyShopRotation::MarkWeeklyPurchased(std::string_view slotKey, std::string_view productKey,
                                            std::string_view weekTag) {
    if (slotKey.empty() || weekTag.empty()) return;
    rt::SaveScope scope;
    // Unlike the daily version this does not fall back to the cached deal;
    // MarkWeeklyPurchasedWithTag does that before it calls here.
    if (!productKey.empty())
        rt::SecurePrefs::setString(WeeklyShopProductKey(slotKey), std::string(weekTag) + "|" + std::string(productKey));
    rt::SecurePrefs::setString(WeeklyShopPurchasedKey(slotKey), std::string(weekTag));
}

void DailyShopRotation::MarkWeeklyPurchasedWithTag(std::string_view slotKey, std::string_view weekTag) {
    // Takes the product from the cached week, so without an earlier GetWeeklySnapshot only the
    // purchase tag is stored.
    const std::string product =
        slotKey == WeeklySlot && cachedWeekly && cachedWeekly->bigItem2 ? cachedWeekly->bigItem2->id : std::string();
    MarkWeeklyPurchased(slotKey, product, weekTag);
}

void DailyShopRotation::MarkWeeklyPurchased(std::string_view slotKey) {
    if (!IsServerTimeAvailable()) return;
    // The tag is that of the week's Sunday, not of today, to match what IsWeeklyPurchased
    // compares.
    MarkWeeklyPurchasedWithTag(slotKey, DateTag(GetWeekStartKst(GetNowKst())));
}

}  // namespace game
