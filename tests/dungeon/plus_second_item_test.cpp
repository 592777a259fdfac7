// The slime dungeon's time pick-up: the one-time hand-out, the withdrawal and the pull toward a
// target (the magnet pet) on a fixed step.
#include <gtest/gtest.h>

#include "dungeon/plus_second_item.h"
#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace game {
namespace {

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
        pickup->seconds = 3;
        pickup->issueCode = 4;
    }
    float DistanceTo(const rt::GameObject* target) const {
        return (pickup->transform().position() - target->transform().position()).length();
    }

    rt::Scene scene;
    rt::Runner runner{scene};
    rt::GameObject* player = nullptr;
    rt::GameObject* pet = nullptr;
    PlusSecondItem* pickup = nullptr;
};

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
    player->transform().setPosition({5.0f, 4.0f});
    pickup->MagnetItem(pet);
    runner.frames(10);
    scene.destroy(pet);
    runner.frames(200);
    EXPECT_LE(DistanceTo(player), PlusSecondItem::kMagnetStopDistance);
}

TEST_F(TimePickupPull, NothingPullsAPickUpHandedOutOrWithdrawn) {
    ASSERT_TRUE(pickup->TryGetItem().has_value());
    EXPECT_FALSE(pickup->TryGetItem().has_value()) << "handed out once";
    pickup->MagnetItem(pet);
    pickup->MagnetItem(nullptr);
    runner.frames(60);
    EXPECT_FLOAT_EQ(pickup->transform().position().x, 5.0f);

    pickup->RestoreItem();
    pickup->MagnetItem(pet);
    runner.frames(15);
    ASSERT_TRUE(pickup->magnet);
    pickup->DisableItem(false);
    EXPECT_FALSE(pickup->magnet);
    EXPECT_FALSE(pickup->gameObject().activeSelf()) << "withdrawn without being taken";
}

}  // namespace
}  // namespace game
