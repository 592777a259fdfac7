// The Zirl shop's manager on "GameManager": the deal purchases (the day's and the week's deal of
// DailyShopRotation, bought with Zirl, their items granted into the bag) and the in-game unlocks
// of costumes and pets (three costumes for Zirl, two for boss achievements, a costume and two
// pets for the Christmas event and its snowflakes). It keeps the ownership flags the other
// subsystems read for their bonuses.
//
// Ownership lives in the protected store: one int key per item ("Have" + its name) that holds
// the item's own fixed marker once owned; any other value is not owned. Every unlock tests
// ownership first and never charges twice. A purchase is refused while an account transition
// runs and, for the deals, while the server clock is unsynchronised (no date to record it
// under) or when the deal asked for is no longer the current roll's (a screen left open across
// KST midnight). After every grant the cloud save is asked to save at once (ForceSaveTry).
//
// No real-money purchase or advertisement exists: Zirl, snowflakes and play pay for everything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shops/shop_product_database.h"

namespace rt {
class Text;
}  // namespace rt

namespace game {

class DailyShopRotation;
class InventoryManager;
class PlayerInfo;

class InAppPurchaseManager : public rt::Component {
public:
    // The skeleton-knight costume's owned marker, stored under the protected int
    // "HaveSkeletonKnight" by its unlock.
    static constexpr const char* HaveSkeletonKnightKey = "HaveSkeletonKnight";
    static constexpr std::int32_t skeletonKnightOwnedMarker = 0x534B4E31;
    // The owned marker the Geomsung knight's unlock writes under the protected int
    // "HaveGeomsungKnight".
    static constexpr const char* HaveGeomsungKnightKey = "HaveGeomsungKnight";
    static constexpr std::int32_t geomsungKnightOwnedMarker = 0x47534B31;
    // The dark lord's kills that earn the Geomsung knight.
    static constexpr const char* KilledDarkLordKey = "KilledDarkLord";
    static constexpr int geomsungKnightKills = 5;

    static constexpr const char* HaveHolyKnight1Key = "HaveHolyKnight1";
    static constexpr const char* HaveDarkKnight1Key = "HaveDarkKnight1";
    static constexpr const char* HaveGoldKnight1Key = "HaveGoldKnight1";
    static constexpr const char* HaveSantaKnightKey = "HaveSantaKnight";
    static constexpr std::int32_t holyKnight1OwnedMarker = 0x484B4E31;
    static constexpr std::int32_t darkKnight1OwnedMarker = 0x444B4E31;
    static constexpr std::int32_t goldKnight1OwnedMarker = 0x474B4E31;
    static constexpr std::int32_t santaKnightOwnedMarker = 0x534E5431;

    static constexpr int holyKnight1Price = 12000;
    static constexpr int darkKnight1Price = 12000;
    static constexpr int goldenKnight1Price = 200000;
    static constexpr int santaKnightSnowflakes = 200;
    static constexpr int littleRudolphSnowflakes = 100;
    static constexpr int holyKnight1Model = 4;
    static constexpr int darkKnight1Model = 5;
    static constexpr int goldenKnight1Model = 7;

    // Caches the player and the top bar's Zirl label.
    void awake() override;
    // The ownership checks, once.
    void start() override;

    // --- deals ---
    void BuyHotDealGemItem(const Shop::ItemProduct* item, std::string_view slotKey);
    void BuyWeeklyGemItem(const Shop::ItemProduct* item, std::string_view slotKey);
    void BuyGemPricedItem(const Shop::ItemProduct* item, std::string_view slotKey, bool isWeekly);
    void GrantHotItemPurchase();
    bool HasInventorySpaceForHotItem(const Shop::ItemProduct* item, bool showMessage);
    static int GetRequiredInventorySlots(const InventoryManager& inventory,
                                         const std::vector<Shop::ItemRewardEntry>& rewards);
    void MarkPendingShopSlotsConsumed();
    DailyShopRotation* TryGetDailyShopRotation() const;
    std::string GetCurrentKstDateTag() const;
    std::string GetCurrentKstWeekTag() const;
    void NotifyShopRefresh(bool saveProgress);
    void ResetPendingShopState();

    // --- unlocks (each tests ownership first: a second call spends nothing) ---
    void BuyHolyKnight1();
    void BuyDarkKnight1();
    void BuyGoldenKnight1();
    // With the stored "HighLevel" above 3 x towerDifficultMax + 14 and "LastClearTowerBoss"
    // above 3 x towerNum - 4 it stores the owned marker and sets the flag. Otherwise, once
    // "HighLevel" / (towerDifficultMax + 5) is at least 2, the error toast
    // "Stage"/"NeadsClearDifficult" naming Hell; before that only the error sound.
    void BuySkeletonKnight();
    // With the stored "KilledDarkLord" above 4 it stores the owned marker and sets the flag;
    // with 1 to 4 kills the toast "CashShop"/"GeomsungConditionMent" naming the dark lord; with
    // none only the error sound.
    void BuyGeomsungKnight();
    void BuySantaKnight();
    void BuyChristmasTreeFairyPet();
    void BuyLittleRudolphPet();

    void SetHolyKnight1();
    void SetDarkKnight1();
    void SetGoldenKnight1();
    void SetSkeletonKnight();
    void SetSantaKnight();
    void SetChristmasTreeFairyPet();
    void SetLittleRudolphPet();

    bool CheckHolyKnight1();
    bool CheckDarkKnight1();
    bool CheckGoldenKnight1();
    bool CheckSkeletonKnight();
    bool CheckGeomsungKnight();
    bool CheckSantaKnight();
    bool CheckChristmasTreeFairyPet();
    bool CheckLittleRudolphPet();
    // Every check (after a cloud load or an import the save code calls it again).
    void CheckAllOwnership();

    bool GetHolyKnight1() const { return haveHolyKnight1; }
    bool GetDarkKnight1() const { return haveDarkKnight1; }
    bool GetGoldenKnight1() const { return haveGoldKnight1; }
    bool GetSkeletonKnight() const { return haveSkeletonKnight; }
    bool GetGeomsungKnight() const { return haveGeomsungKnight; }
    bool GetSantaKnight() const { return haveSantaKnight; }
    bool GetChristmasTreeFairyPet() const { return haveChristmasTreeFairyPet; }
    bool GetLittleRudolphPet() const { return haveLittleRudolphPet; }

    // The first holy knight and first gold knight costumes: every player owns them (nothing
    // stores or unlocks them).
    bool haveHolyKnight0 = true;
    bool haveGoldKnight0 = true;
    bool haveDarkKnight0 = true;
    bool haveDarkKnight1 = false;
    bool haveGoldKnight1 = false;
    bool haveHolyKnight1 = false;
    bool haveSantaKnight = false;
    bool haveBerserkerKnight = true;
    bool haveSatgatCharacter = true;
    // The skeleton-knight costume: while owned, monsters resist the player's skill hits less.
    bool haveSkeletonKnight = false;
    bool haveGeomsungKnight = false;
    bool haveChristmasTreeFairyPet = false;
    bool haveLittleRudolphPet = false;

    // The deal being granted.
    std::optional<std::string> pendingHotDealSlot;
    std::optional<std::string> pendingWeeklySlot;
    std::shared_ptr<const Shop::ItemProduct> pendingHotItem;
    std::optional<std::string> pendingHotDealProductKey;

    rt::Ref<PlayerInfo> pInfo;
    rt::Ref<rt::Text> zirlTx;

private:
    bool Busy() const;
    bool ChristmasActive();
    void Toast(const std::string& text, int type);
    void ErrorSound();
    void MissionClearSound();
    void ShowZirl();
    // Zirl checked and spent; false (with the "NotEnoughGem" toast) when the player lacks it.
    bool SpendZirl(int price);
    // The costume's model put on when another one is worn.
    void WearModel(int model);
    void SetPet(int kind);
    InventoryManager* Inventory() const;
};

}  // namespace game
