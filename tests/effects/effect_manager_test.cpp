// The effect manager's drops by item id (level clamped, landing in their room, taken by the
// pick-up key), its death puffs and the stage end (the balls are in ball_item_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "../player/body_test_world.h"
#include "effects/drop_item_info.h"
#include "effects/monster_death_effect.h"
#include "items/inventory_manager.h"
#include "platform/render/sprite_renderer.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::BodyWorld;
using rt::Vec2;

constexpr int kStone = 12000;   // ReinforceStone, a material
constexpr int kSword = 100000;  // Sword0000, equipment of rarity 0

// Each test gets a world of its own: the drops, puffs and bag it reads start from nothing, and
// whatever it leaves on the ground goes with the world.
class EffectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<BodyWorld>();
        // The "Effects" object and the bag are added while the world is being built, so both exist
        // before the first frame runs. The pools fill by then and hang their copies under
        // "Effects".
        w->Build([this](BodyWorld& world) {
            world.scene.createObject("Effects");
            bag = world.gameManager->addComponent<InventoryManager>();
        });
        w->Frames(2);
        fx = w->effects;
    }

    // The drop in use made last.
    DropItemInfo* LastDrop() const {
        // Newest is read as the back of the in-use list, so this has to be called straight after
        // the creation it asks about. An empty list or a dead last reference gives null instead of
        // a crash.
        const auto& inUse = fx->inUseDropItems;
        return inUse.empty() || !inUse.back() ? nullptr : inUse.back()->getComponent<DropItemInfo>();
    }

    std::unique_ptr<BodyWorld> w;
    // Both pointers are borrowed from the world in `w` and are valid only as long as it lives.
    EffectManager* fx = nullptr;
    InventoryManager* bag = nullptr;
};

struct DropCase {
    const char* name;
    int id;
    int level;
    int count;
    int expectedLevel;  // the record's item level (equipment only)
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropById : public EffectManagerTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropById, LandsInItsRoomAndThePickUpKeyTakesIt) {
    const DropCase& c = GetParam();
    const rt::Vec2i room{2, 1};
    // About 0.45 units from the player (0.4 across, 0.2 up), so the pick-up key reaches the drop
    // without walking.
    const Vec2 at = w->Position() + Vec2{0.4f, 0.2f};
    // The level comes before the id and the count here, and the last argument is the reward mark
    // that IsDungeonReward() reads back.
    ASSERT_TRUE(fx->CreateDropItem(room, at.x, at.y, 0.0f, c.level, c.id, c.count, false));
    DropItemInfo* drop = LastDrop();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->roomPos, room);
    EXPECT_EQ(drop->transform().position(), at);
    EXPECT_FALSE(drop->IsDungeonReward());
    ASSERT_EQ(drop->GetItemInfo().id(), c.id);
    // Stones carry no item level, so the 0 in their table row is a filler and is not compared.
    if (drop->GetItemInfo().itemType == ItemInfo::ItemType::Equipment) {
        EXPECT_EQ(drop->GetItemInfo().GetItemLevel(), c.expectedLevel);
    }

    // The delay depends on rarity, so the waits are built around it: one press 0.2 s before its
    // end and one 0.1 s after. A delay of 1.2 s is tried at 1.0 s and at 1.3 s.
    const float delay = EffectManager::DropDelayForRarity(drop->GetItemInfo().ThisItemRarity());
    w->RunSeconds(delay - 0.2f);
    w->controller->GetItemFunc();
    EXPECT_EQ(bag->GetItemAmountNum(c.id), 0) << "not collectable before its drop delay";
    w->RunSeconds(0.3f);
    w->controller->GetItemFunc();
    EXPECT_TRUE(bag->ExistsInventoryItem(c.id));
    // The collected drop is switched off, not destroyed, which is why the pointer may still be
    // read here.
    EXPECT_FALSE(drop->gameObject().activeSelf());
    EXPECT_EQ(fx->GetActiveDropItemCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DropById,
                         ::testing::Values(DropCase{"sword at its level", kSword, 37, 1, 37},
                                           DropCase{"sword level 0 raised to 1", kSword, 0, 1, 1},
                                           DropCase{"sword level 900 lowered to 650", kSword, 900, 1, 650},
                                           DropCase{"stack of stones", kStone, 1, 3, 0}),
                         test_support::CaseName{});

TEST_F(EffectManagerTest, DropOfAnIdNamingNoItemIsRefused) {
    // Everything but the id is an ordinary request, so the refusal can come only from the id
    // lookup.
    EXPECT_FALSE(fx->CreateDropItem({0, 0}, 1.0f, 1.0f, 0.0f, 5, 323505, 1, false));
    EXPECT_EQ(fx->GetActiveDropItemCount(), 0);
    EXPECT_EQ(fx->dropItems.size(), static_cast<std::size_t>(EffectManager::kDropItemsMadeAhead))
        << "no drop object is made for it";
}

TEST_F(EffectManagerTest, DeathPuffGrowsFadesAndReturnsToItsPoolAfterHalfASecond) {
    // The x scale is negative, as for a monster facing the other way. The puff starts from the
    // magnitude, 1.2 times kStartScale, so it is not drawn mirrored.
    fx->CreateDeathMonEffect(3.0f, 2.0f, 0.0f, -1.2f, 1.2f, 1.0f);
    ASSERT_EQ(fx->deathMonEffects.pool.size(), 30u) << "filled before the first frame";
    // The first copy in the pool is the one a first request takes, so this pointer follows the
    // same puff through its whole life.
    rt::GameObject* puff = fx->deathMonEffects.pool.objects()[0].get();
    ASSERT_TRUE(puff->activeSelf());
    EXPECT_EQ(puff->parent(), w->scene.find("Effects"));
    EXPECT_EQ(puff->transform().position(), (Vec2{3.0f, 2.0f}));
    const float startScale = puff->transform().localScale().x;
    EXPECT_FLOAT_EQ(startScale, 1.2f * MonsterDeathEffect::kStartScale) << "mirroring ignored";
    w->RunSeconds(0.25f);
    EXPECT_GT(puff->transform().localScale().x, startScale);
    EXPECT_LT(puff->getComponent<rt::SpriteRenderer>()->color.a, 1.0f);
    // 0.25 s and 0.3 s make 0.55 s, just past the half second the puff lives.
    w->RunSeconds(0.3f);
    EXPECT_FALSE(puff->activeSelf());

    fx->CreateDeathMonEffect(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(puff->activeSelf()) << "the first free puff is reused";
    EXPECT_EQ(fx->deathMonEffects.pool.size(), 30u);
    fx->CreateDeathBigMonEffect(1.0f, 1.0f, 0.0f, 2.0f, 2.0f, 1.0f);
    EXPECT_EQ(fx->deathBigMonEffects.pool.activeCount(), 1u) << "the big puff has its own pool";
    EXPECT_EQ(fx->deathMonEffects.pool.activeCount(), 1u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A room's drops are hidden and shown with their room and stay in use while hidden; a drop
// hidden during its pick-up delay comes back with its reward mark and waits out the rest of its
// delay; a release takes it off its room's list; a stage end releases every drop and switches
// balls and puffs off.
TEST_F(EffectManagerTest, RoomDropsSleepAndWakeWithTheirRoomAndStayInUse) {
    const rt::Vec2i room{1, 0}, other{2, 0};
    const Vec2 at = w->Position() + Vec2{0.4f, 0.2f};
    // Count 2 and the reward mark set this drop apart from the others, so both can be recognised
    // after it has slept and woken.
    ASSERT_TRUE(fx->CreateDropItem(room, at.x, at.y, 0.0f, 1, kStone, 2, true));
    DropItemInfo* hidden = LastDrop();
    ASSERT_TRUE(fx->CreateDropItem(other, at.x + 5.0f, at.y, 0.0f, 1, kStone, 1, false));
    DropItemInfo* elsewhere = LastDrop();
    ASSERT_EQ(fx->dropItemsInRoom[room].size(), 1u);

    // No time has run since the drop was made, so its whole delay is still ahead of it when it is
    // hidden.
    fx->SetActiveItems(room.x, room.y, false);  // during the pick-up delay
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    EXPECT_TRUE(elsewhere->gameObject().activeSelf()) << "another room's drop stays";
    EXPECT_EQ(fx->GetActiveDropItemCount(), 2) << "a hidden drop is still on the ground";
    // The hidden drop is inactive but still in use. A search for any inactive object would hand it
    // out here and overwrite its record.
    ASSERT_TRUE(fx->CreateDropItem(other, at.x + 6.0f, at.y, 0.0f, 1, kStone, 1, false));
    EXPECT_NE(LastDrop(), hidden) << "a hidden drop is not reused";

    fx->SetActiveItems(room.x, room.y, true);
    EXPECT_TRUE(hidden->gameObject().activeSelf());
    EXPECT_TRUE(hidden->IsDungeonReward());
    EXPECT_EQ(hidden->GetItemInfo().id(), kStone);
    w->RunSeconds(0.5f);  // its pick-up delay (1.2 s) is not over
    w->controller->GetItemFunc();
    EXPECT_EQ(bag->GetItemAmountNum(kStone), 0) << "hidden in its delay, it still waits once shown";
    // 0.5 s and 0.8 s make 1.3 s awake, just over the 1.2 s delay, so the second press collects
    // both stones.
    w->RunSeconds(0.8f);
    w->controller->GetItemFunc();
    EXPECT_EQ(bag->GetItemAmountNum(kStone), 2);
    EXPECT_TRUE(fx->dropItemsInRoom[room].empty()) << "the pick-up takes it off its room's list";

    // Two drops of the other room are still lying out of reach. With a puff and a ball added, the
    // stage end has something of each kind to clear.
    fx->CreateDeathMonEffect(3.0f, 2.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    fx->CreateGoldBall(at.x + 8.0f, at.y, 0.0f, rt::BigInt(5), true);
    fx->AllDisableEffectsWithStageEnd();
    EXPECT_EQ(fx->GetActiveDropItemCount(), 0);
    EXPECT_FALSE(elsewhere->gameObject().activeSelf());
    EXPECT_EQ(elsewhere->GetItemInfo().id(), 0) << "its record is emptied";
    // The container itself has to be empty, not just the lists in it: a room left behind with an
    // empty list would fail.
    EXPECT_TRUE(fx->dropItemsInRoom.empty());
    for (const auto& r : fx->deathMonEffects.pool.objects()) EXPECT_FALSE(r->activeSelf());
    for (const auto& r : fx->goldBalls.objects()) EXPECT_FALSE(r->activeSelf());
}

}  // namespace
}  // namespace game
