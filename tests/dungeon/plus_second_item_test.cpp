// The slime dungeon's time pick-up: its life on the ground (offer, pull, take, restore, expire),
// the one-time hand-out, the withdrawal and the pull toward a target (the magnet pet) on a fixed
// step.
#include <gtest/gtest.h>

#include "dungeon/plus_second_item.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "support/case_name.h"

namespace game {
namespace {

// Puts a pick-up worth three seconds at x 5, a pet at the origin and a player into one scene, and
// lets a runner move the game on in steps of 1/60 s. The pull tests call MagnetItem and follow the
// position and the magnet flag. The life tests take, restore or withdraw the item at a given time
// and look at it later. Both rest on one state: an item on offer can be pulled and taken, one
// handed out or withdrawn can't until RestoreItem puts it back.
class TimePickupPull : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        player = scene.createObject("Player");
        pet = scene.createObject("Pet");
        pet->transform().setPosition({0.0f, 0.0f});
        rt::GameObject* obj = scene.createObject("Plus3sec");
        obj->setTag(PlusSecondItem::kTag);
        obj->transform().setPosition({5.0f, 0.0f});
        pickup = obj->addComponent<PlusSecondItem>();
        // The item's own seconds and the offered seconds must agree; SettingPlusSeconds with
        // another number switches the object off, and the tests here would start with an inactive
        // item.
        pickup->seconds = 3;
        pickup->SettingPlusSeconds(3);
    }
    // The target must still exist, so after the pet is destroyed the distance is measured to the
    // player.
    float DistanceTo(const rt::GameObject* target) const {
        return (pickup->transform().position() - target->transform().position()).length();
    }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* player = nullptr;
    rt::GameObject* pet = nullptr;
    PlusSecondItem* pickup = nullptr;
};

// The flag tells that the item is moving, not that a pull was asked for: it is still false 0.05 s
// after MagnetItem. After 15 frames, 0.25 s, the delay of 0.1 s is over and x has dropped below 5.
// Two seconds later the item rests within the stop distance and is still on offer, so arriving is
// not the same as being taken.
TEST_F(TimePickupPull, FliesToItsTargetAfterAShortDelayAndStopsClose) {
    pickup->MagnetItem(pet);
    runner.frames(3);  // 0.05 s: still waiting
    EXPECT_FLOAT_EQ(pickup->transform().position().x, 5.0f);
    EXPECT_FALSE(pickup->magnet);
    runner.frames(12);  // past 0.1 s: moving
    EXPECT_TRUE(pickup->magnet);
    EXPECT_LT(pickup->transform().position().x, 5.0f);
    runner.frames(120);
    EXPECT_FALSE(pickup->magnet) << "the pull ends once close";
    EXPECT_LE(DistanceTo(pet), PlusSecondItem::kMagnetStopDistance);
    EXPECT_GT(DistanceTo(pet), 0.0f) << "it stops short of the target, where the collector takes it";
    EXPECT_TRUE(pickup->TryGetItem().has_value()) << "a pulled pick-up can still be taken";
}

TEST_F(TimePickupPull, AVanishedTargetHandsThePullToThePlayer) {
    // The player stands four units from the item's start and away from the pet, so ending close to
    // the player can't be a leftover of the first pull.
    player->transform().setPosition({5.0f, 4.0f});
    pickup->MagnetItem(pet);
    runner.frames(10);
    // Ten frames are 0.17 s, past the delay, so the pet vanishes in the middle of the flight.
    scene.destroy(pet);
    runner.frames(200);
    EXPECT_LE(DistanceTo(player), PlusSecondItem::kMagnetStopDistance);
}

TEST_F(TimePickupPull, NothingPullsAPickUpHandedOutOrWithdrawn) {
    ASSERT_TRUE(pickup->TryGetItem().has_value());
    EXPECT_FALSE(pickup->TryGetItem().has_value()) << "handed out once";
    // Both calls must be without effect: the first because the item is handed out, the second
    // because it has no target. A whole second passes before the position is compared, far longer
    // than the delay.
    pickup->MagnetItem(pet);
    pickup->MagnetItem(nullptr);
    runner.frames(60);
    EXPECT_FLOAT_EQ(pickup->transform().position().x, 5.0f);

    // Restoring brings back the offer and with it the pull; without it the next MagnetItem would
    // be ignored like the one above.
    pickup->RestoreItem();
    pickup->MagnetItem(pet);
    runner.frames(15);
    ASSERT_TRUE(pickup->magnet);
    pickup->DisableItem(false);
    // Withdrawing ends a running pull at once, while the object itself stays for its fade and is
    // inactive a second later.
    EXPECT_FALSE(pickup->magnet);
    EXPECT_FALSE(pickup->TryGetItem().has_value()) << "withdrawn without being taken";
    runner.frames(60);
    EXPECT_FALSE(pickup->gameObject().activeSelf()) << "gone once faded";
}

// The life of a pick-up on the ground, at 60 frames a second of game time.
struct LifeCase {
    const char* name;
    bool pull;          // the pet pulls it at once
    float takeAt;       // taken then (negative: never)
    bool restore;       // put back at once after the take (the run refused it)
    bool disableHit;    // withdrawn as taken right after the take
    float lookAt;       // looked at then
    bool active;
    // Separate from active, because a taken or fading item is still in the scene but offers 0
    // seconds.
    bool onOffer;
};

// Adds the table's parameter to the fixture without deriving from it twice, so the plain pull
// tests run once and not for each row.
class TimePickupLife : public TimePickupPull, public ::testing::WithParamInterface<LifeCase> {};

// Times in the table count from the start, so after a take the remaining frames are lookAt -
// takeAt: restored at 3.0 and looked at 7.9 runs 4.9 s more. The row still offers its seconds,
// which shows that restoring starts a fresh five seconds.
TEST_P(TimePickupLife, OfferPullTakeRestoreExpire) {
    const LifeCase& c = GetParam();
    if (c.pull) pickup->MagnetItem(pet);
    float now = 0.0f;
    if (c.takeAt >= 0.0f) {
        runner.frames(static_cast<int>(c.takeAt * 60.0f));
        now = c.takeAt;
        ASSERT_TRUE(pickup->TryGetItem().has_value());
        EXPECT_EQ(pickup->GetSeconds(), 0) << "nothing more once taken";
        if (c.restore) pickup->RestoreItem();
        if (c.disableHit) pickup->DisableItem(true);
    }
    runner.frames(static_cast<int>((c.lookAt - now) * 60.0f));
    EXPECT_EQ(pickup->gameObject().activeSelf(), c.active);
    EXPECT_EQ(pickup->GetSeconds(), c.onOffer ? 3 : 0);
}

// The rows without a pull bracket the five seconds at 4.9 and the fade at 5.3 and 5.9. A take
// stops the expiry, so the item taken at 1.0 is still active at 8.0. The pulled item is on offer
// at 20 s although its flight ended long before, so the expiry does not come back with the end of
// the pull.
INSTANTIATE_TEST_SUITE_P(
    Table, TimePickupLife,
    ::testing::Values(LifeCase{"OnOfferJustBeforeFiveSeconds", false, -1.0f, false, false, 4.9f, true, true},
                      LifeCase{"FadingAfterFiveSeconds", false, -1.0f, false, false, 5.3f, true, false},
                      LifeCase{"GoneAfterTheFade", false, -1.0f, false, false, 5.9f, false, false},
                      LifeCase{"PulledNeverExpires", true, -1.0f, false, false, 20.0f, true, true},
                      LifeCase{"TakenWaitsForItsCollector", false, 1.0f, false, false, 8.0f, true, false},
                      LifeCase{"TakenAndWithdrawnFades", false, 1.0f, false, true, 2.0f, false, false},
                      LifeCase{"RestoredLivesFiveSecondsMore", false, 3.0f, true, false, 7.9f, true, true},
                      LifeCase{"RestoredThenExpires", false, 3.0f, true, false, 8.9f, false, false}),
    test_support::CaseName{});

TEST_F(TimePickupPull, AnOfferOfOtherSecondsDeactivatesIt) {
    pickup->SettingPlusSeconds(5);
    EXPECT_FALSE(pickup->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
