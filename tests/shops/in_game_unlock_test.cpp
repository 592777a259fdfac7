// The in-game unlocks: snowflakes and the Christmas event for the Santa knight and the event
// pets, Zirl for the holy knight, and ownership tested inside each unlock (no second charge).
#include <gtest/gtest.h>

#include <ostream>

#include "deals_world.h"
#include "player/char_controller.h"
#include "player/pet_ownership.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Calls the shop's unlocks in a DealsWorld and reads back ownership, the currency left, the toasts
// and the sounds. A test sets the date with At and fills the bag or the Zirl purse before the
// call, since the unlock judges the state it finds. The Santa knight, the fairy and the holy
// knight are requested again after success, to show that ownership ends the second request before
// any charge or toast.
constexpr int kSnowflake = static_cast<int>(ItemInfo::Item::Snowflake);

// The two refusal columns differ on purpose: with 49 snowflakes the error sound comes alone, while
// from 50 to 199 the toast comes with it. Outside the event neither is expected, even with 450 in
// the bag.
struct SantaCase {
    const char* name;
    bool duringEvent;
    int snowflakes;
    bool unlocked;
    bool errorSound;  // the toast plays it too
    bool toast;       // "You need 200 snowflakes."
};
void PrintTo(const SantaCase& c, std::ostream* os) { *os << c.name; }
class SantaKnightUnlock : public ::testing::TestWithParam<SantaCase> {};

TEST_P(SantaKnightUnlock, CostsTwoHundredSnowflakesDuringTheEvent) {
    const SantaCase& c = GetParam();
    DealsWorld d;
    // The first date lies inside the event, the second after its end.
    d.At(c.duringEvent ? rt::DateTime::utc(2025, 12, 30) : rt::DateTime::utc(2026, 2, 1));
    if (c.snowflakes > 0) d.Put(kSnowflake, c.snowflakes);
    const int errors = d.Played(SoundEffectManager::UiSound::Error);
    d.shop->BuySantaKnight();
    EXPECT_EQ(d.shop->haveSantaKnight, c.unlocked);
    EXPECT_EQ(d.Units(kSnowflake), c.unlocked ? c.snowflakes - 200 : c.snowflakes);
    // This asks whether an error sound was played, not how often.
    EXPECT_EQ(d.Played(SoundEffectManager::UiSound::Error) - errors > 0, c.errorSound);
    // The list is tested for emptiness first, because back() needs an element. Another last toast
    // counts as no match.
    const bool toast = !d.Toasts().empty() && d.Toasts().back() == "You need 200 snowflakes.";
    EXPECT_EQ(toast, c.toast);
    if (c.unlocked) {
        // The row with 450 gives this check its force: 250 remain, enough for a second charge of
        // 200. In the row with 200 nothing is left to take.
        const int left = d.Units(kSnowflake);
        d.shop->BuySantaKnight();
        EXPECT_EQ(d.Units(kSnowflake), left) << "owned: a second call spends nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SantaKnightUnlock,
                         ::testing::Values(SantaCase{"49 snowflakes", true, 49, false, true, false},
                                           SantaCase{"50 snowflakes", true, 50, false, true, true},
                                           SantaCase{"199 snowflakes", true, 199, false, true, true},
                                           SantaCase{"200 snowflakes", true, 200, true, false, false},
                                           SantaCase{"450 snowflakes", true, 450, true, false, false},
                                           SantaCase{"outside the event", false, 450, false, false, false}),
                         test_support::CaseName{});

TEST(ChristmasTreeFairyUnlock, FreeDuringTheEventIntoAPetSlotOnce) {
    DealsWorld d;
    d.At(rt::DateTime::utc(2026, 2, 1));
    d.shop->BuyChristmasTreeFairyPet();
    EXPECT_EQ(d.Toasts().back(), "Only available during the Christmas event.");
    EXPECT_FALSE(PetOwnership::IsOwned(10));

    d.At(rt::DateTime::utc(2025, 12, 25));
    d.shop->BuyChristmasTreeFairyPet();
    EXPECT_TRUE(PetOwnership::IsOwned(10));
    EXPECT_TRUE(d.shop->haveChristmasTreeFairyPet);
    // Owning the pet is not enough; it must also have been put into a pet slot.
    EXPECT_TRUE(d.w.pets->IsNowSameNowSetPetNum(PetManager::PetType::ChristmasTreeFairy));
    EXPECT_EQ(d.Toasts().back(), "You got Christmas Tree Fairy!");
    // The number of toasts is compared, since a repeated toast with the same text would leave the
    // last one looking unchanged.
    const std::size_t toasts = d.Toasts().size();
    d.shop->BuyChristmasTreeFairyPet();
    EXPECT_EQ(d.Toasts().size(), toasts) << "a second request does nothing";
}

TEST(HolyKnightUnlock, PutsTheCostumeOnAndNeverChargesTwice) {
    DealsWorld d;
    // Another model is stored first, so the 4 read below can come only from the purchase.
    rt::SecurePrefs::setInt(CharController::NowEquipedModelKey, 2);
    d.w.player->haveZirls = 30000;
    d.shop->BuyHolyKnight1();
    EXPECT_TRUE(d.shop->haveHolyKnight1);
    EXPECT_EQ(rt::SecurePrefs::getInt(CharController::NowEquipedModelKey, 0), 4);
    // The price is 12000, so 30000 becomes 18000. That still covers a second charge, which makes
    // the next call a test of ownership and not of missing Zirl.
    EXPECT_EQ(d.w.player->GetHaveZirls(), 18000);
    d.shop->BuyHolyKnight1();
    EXPECT_EQ(d.w.player->GetHaveZirls(), 18000) << "owned: not charged again";
}

TEST(HolyKnightUnlock, WithoutEnoughZirlNothingIsSpentOrOwned) {
    DealsWorld d;
    // One below the price of 12000.
    d.w.player->haveZirls = 11999;
    d.shop->BuyHolyKnight1();
    EXPECT_FALSE(d.shop->haveHolyKnight1);
    EXPECT_EQ(d.w.player->GetHaveZirls(), 11999);
    EXPECT_EQ(d.Toasts().back(), rt::Localization::get("Inventory", "NotEnoughGem"));
}

TEST(LittleRudolphUnlock, CostsAHundredSnowflakesOutsideTheEventToo) {
    DealsWorld d;
    // No date is set, so the clock is unsynchronised and the event inactive. The refused call must
    // leave these 60 alone: with 60 more the bag holds 120, and 20 remain after the price of 100.
    d.Put(kSnowflake, 60);
    d.shop->BuyLittleRudolphPet();
    EXPECT_EQ(d.Toasts().back(), "You need 100 snowflakes.");
    d.Put(kSnowflake, 60);
    d.shop->BuyLittleRudolphPet();
    EXPECT_TRUE(PetOwnership::IsOwned(11));
    EXPECT_EQ(d.Units(kSnowflake), 20);
}

}  // namespace
}  // namespace game::test
