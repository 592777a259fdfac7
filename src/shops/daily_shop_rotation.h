// The stored keys of the daily and weekly deal slots, as the deal rotation writes them: per slot a
// purchase tag (the day's date tag "yyyyMMdd" in Korean time, or the week's first day for the
// weekly slots) and a product record (that tag, "|" and the product key).
//
// Still partial: only the slot names and the key names exist; the rotation itself (the day and
// week tags, the deals, the purchases) is not built yet.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

class DailyShopRotation {
public:
    static constexpr std::array<std::string_view, 3> HotItemSlots = {"HotItem0", "HotItem1", "HotItem2"};
    static constexpr std::array<std::string_view, 3> WeeklyItemSlots = {"BigItem0", "BigItem1", "BigItem2"};
    // Every slot of each deal, in the order of its deal-slot log in the cloud record.
    static constexpr std::array<std::string_view, 6> HotDealSlots = {"HotGem0",  "HotGem1",  "HotGold",
                                                                     "HotItem0", "HotItem1", "HotItem2"};
    static constexpr std::array<std::string_view, 6> WeeklyShopSlots = {"BigGem0",  "BigGem1",  "BigGold",
                                                                        "BigItem0", "BigItem1", "BigItem2"};

    static constexpr const char* HotDealPurchasedPrefix = "HotDealPurchased_";
    static constexpr const char* HotDealProductPrefix = "HotDealProduct_";
    static constexpr const char* WeeklyShopPurchasedPrefix = "WeeklyShopPurchased_";
    static constexpr const char* WeeklyShopProductPrefix = "WeeklyShopProduct_";

    // The protected text keys of one slot.
    static std::string HotDealPurchasedKey(std::string_view slot) { return HotDealPurchasedPrefix + std::string(slot); }
    static std::string HotDealProductKey(std::string_view slot) { return HotDealProductPrefix + std::string(slot); }
    static std::string WeeklyShopPurchasedKey(std::string_view slot) {
        return WeeklyShopPurchasedPrefix + std::string(slot);
    }
    static std::string WeeklyShopProductKey(std::string_view slot) { return WeeklyShopProductPrefix + std::string(slot); }
};

}  // namespace game
