// The pets' item rules as a table (rarity flags, chests, full bags, automatic sale), and the
// magnet and collection in a headless scene: radii, the bag, the slime run's earned items and
// time pick-ups, and an item the bag has no room for, which stays where it lies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "body_test_world.h"
#include "dungeon/plus_second_item.h"
#include "dungeon/slime_monster_regen_system.h"
#include "effects/auto_sell_rating_ui.h"
#include "effects/drop_item_info.h"
#include "items/inventory_manager.h"
#include "platform/physics/collider2d.h"
#include "player/pet_item_pickup.h"
#include "player/pet_ownership.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::BodyWorld;
using rt::Vec2;

// The stone and chest ids go through PetStack with a count, the sword ids through PetEquipment
// with type 1. The rarities beside the sword ids matter, because the table picks a sword to match
// the flag it switches off.
constexpr int kStone = 12000;
constexpr int kSword = 100000;        // rarity 0
constexpr int kUniqueSword = 102000;  // rarity 2
constexpr int kLegendSword = 103000;  // rarity 3
constexpr int kChest = static_cast<int>(ItemInfo::Item::TreasureChest);
constexpr int kMerchant = static_cast<int>(PetManager::PetType::MerchantFairy);
constexpr int kTree = static_cast<int>(PetManager::PetType::ChristmasTreeFairy);
constexpr int kPetPickupSoul = static_cast<int>(PetManager::PetType::SoulFairy);

ItemInfo PetStack(int id, int count) {
    ItemInfo s;
    s.SettingItem(0, id, count);
    return s;
}
// rarityUp is added on top of the rarity the id carries. kLegendSword with rarityUp 1 becomes 3 +
// 1 = 4, one above the last rarity that has a pick-up flag.
ItemInfo PetEquipment(int id, int rarityUp = 0) {
    ItemInfo e;
    e.SettingItem(1, id, 0);
    e.rarityUp = rarityUp;
    return e;
}

// One row of the rule table. The defaults describe the plain situation: flags untouched, free bag,
// no sale. Rows use designated initializers, so a new field must be named in the same order as it
// is declared here. The two expected results have no default member value, and a row that leaves
// one out compares against the enum's zero value.
struct JudgeCase {
    const char* name;
    ItemInfo item;
    bool droppedById = true;
    int rarityFlagOff = -1;      // the pick-up flag of this rarity is off (4: all four flags)
    bool fullBag = false;
    // Read only together with fullBag. With 0 no stack of the item's id is put into the bag at
    // all, so the item would need an entry of its own.
    int roomInStacks = 0;        // units the existing stacks of the item's id can take (full bag)
    bool merchantAndSaleOf0 = false;
    // Expected answer when the last argument of JudgePetPickUp is true, while collector is the
    // answer for false. The two differ in just one row: 30 stones against room for 10 may be
    // pulled but not collected.
    PetPickUp magnet;
    PetPickUp collector;
};

class PetPickUpRules : public ::testing::TestWithParam<JudgeCase> {};

// Puts one row's flags, sale settings and bag contents into a fresh scene, then asks the rule
// twice with only the last argument changed. The test steps no time itself, so it checks the
// decision and not the movement or the pick-up.
TEST_P(PetPickUpRules, Judge) {
    const JudgeCase& c = GetParam();
    BodyWorld w;
    InventoryManager* bag = nullptr;
    AutoSellRatingUI* autoSell = nullptr;
    // Both components are added in Build's callback, and the pointers are captured by reference
    // because the code after Build configures and passes them on.
    w.Build([&](BodyWorld& world) {
        bag = world.gameManager->addComponent<InventoryManager>();
        autoSell = world.gameManager->addComponent<AutoSellRatingUI>();
    });
    // The value 4 switches off all four flags, which shows that rarity 4 equipment depends on none
    // of them. The default -1 matches no branch and leaves the flags alone.
    const bool all = c.rarityFlagOff == 4;
    if (all || c.rarityFlagOff == 0) EnvironmentSet::setSmartDropNormal(0);
    if (all || c.rarityFlagOff == 1) EnvironmentSet::setSmartDropRare(0);
    if (all || c.rarityFlagOff == 2) EnvironmentSet::setSmartDropUnique(0);
    if (all || c.rarityFlagOff == 3) EnvironmentSet::setSmartDropLegend(0);
    if (c.merchantAndSaleOf0) {
        autoSell->autoSellRatingOn = true;
        autoSell->rating[0] = true;
        // The kind is written straight into slot 0, so the rule sees the merchant fairy without
        // granting ownership or creating a pet object.
        w.pets->nowSetPetNum[0] = kMerchant;
    }
    // The partial stack must go in first, while an entry is still free. For a room of 10 it holds
    // maxItemNum - 10 units, so 10 of the 30 stones would fit. Swords then take the remaining
    // entries, and the assertion ends the test if the bag refuses one before it reports full, so
    // the loop cannot hang.
    if (c.fullBag) {
        if (c.roomInStacks > 0) {
            ASSERT_TRUE(bag->GetItem(PetStack(c.item.id(), InventoryManager::maxItemNum - c.roomInStacks), false));
        }
        while (!bag->IsFull()) ASSERT_TRUE(bag->GetItem(PetEquipment(kSword), false));
    }
    EXPECT_EQ(JudgePetPickUp(c.item, c.droppedById, bag, autoSell, true), c.magnet) << "magnet";
    EXPECT_EQ(JudgePetPickUp(c.item, c.droppedById, bag, autoSell, false), c.collector) << "collector";
}

// Several rows pin down which rule wins. A chest is left although the bag has room. A sword marked
// for sale is sold although the bag is full, but the same sword with droppedById false falls back
// to the full-bag answer, Leave.
INSTANTIATE_TEST_SUITE_P(
    Table, PetPickUpRules,
    ::testing::Values(
        JudgeCase{.name = "a stack with room", .item = PetStack(kStone, 5), .magnet = PetPickUp::Take, .collector = PetPickUp::Take},
        JudgeCase{.name = "a treasure chest never", .item = PetStack(kChest, 1), .magnet = PetPickUp::Leave, .collector = PetPickUp::Leave},
        JudgeCase{.name = "equipment of a rarity whose flag is off",
                  .item = PetEquipment(kUniqueSword),
                  .rarityFlagOff = 2,
                  .magnet = PetPickUp::Leave,
                  .collector = PetPickUp::Leave},
        JudgeCase{.name = "equipment above rarity 3 whatever the flags",
                  .item = PetEquipment(kLegendSword, 1),
                  .rarityFlagOff = 4,
                  .magnet = PetPickUp::Take,
                  .collector = PetPickUp::Take},
        JudgeCase{.name = "legend equipment whose flag is off",
                  .item = PetEquipment(kLegendSword),
                  .rarityFlagOff = 3,
                  .magnet = PetPickUp::Leave,
                  .collector = PetPickUp::Leave},
        JudgeCase{.name = "equipment with a full bag",
                  .item = PetEquipment(kSword),
                  .fullBag = true,
                  .magnet = PetPickUp::Leave,
                  .collector = PetPickUp::Leave},
        JudgeCase{.name = "equipment marked for sale with the merchant fairy and a full bag",
                  .item = PetEquipment(kSword),
                  .fullBag = true,
                  .merchantAndSaleOf0 = true,
                  .magnet = PetPickUp::Sell,
                  .collector = PetPickUp::Sell},
        JudgeCase{.name = "equipment the player put down is not sold",
                  .item = PetEquipment(kSword),
                  .droppedById = false,
                  .fullBag = true,
                  .merchantAndSaleOf0 = true,
                  .magnet = PetPickUp::Leave,
                  .collector = PetPickUp::Leave},
        JudgeCase{.name = "a full bag whose stacks hold part of the stack is pulled but not collected",
                  .item = PetStack(kStone, 30),
                  .fullBag = true,
                  .roomInStacks = 10,
                  .magnet = PetPickUp::Take,
                  .collector = PetPickUp::Leave},
        JudgeCase{.name = "a full bag whose stacks hold the whole stack",
                  .item = PetStack(kStone, 30),
                  .fullBag = true,
                  .roomInStacks = 30,
                  .magnet = PetPickUp::Take,
                  .collector = PetPickUp::Take},
        JudgeCase{.name = "a full bag without room in the stacks",
                  .item = PetStack(kStone, 1),
                  .fullBag = true,
                  .magnet = PetPickUp::Leave,
                  .collector = PetPickUp::Leave}),
    test_support::CaseName{});

// A scene with the bag and one pet set in slot 0.
class PetPickUpScene : public ::testing::Test {
protected:
    // Builds a new scene around one pet and may be called repeatedly in one test. Ownership has to
    // be granted before SetPet, which otherwise leaves the slot empty. Pointers taken from an
    // earlier scene, including drops, must not be used after this call.
    void Make(int kind) {
        // Assigning a new world directly would construct it while the old one still exists, since
        // the assignment frees the old one only afterwards.
        w.reset();  // the old scene and its folder go first
        w = std::make_unique<BodyWorld>();
        EnvironmentSet::setSmartDrop(false);  // the player's own radar takes nothing by itself
        PetOwnership::Grant(kind);
        w->Build([this](BodyWorld& world) {
            bag = world.gameManager->addComponent<InventoryManager>();
            world.gameManager->addComponent<AutoSellRatingUI>();
        });
        w->pets->SetPet(kind, 0);
        w->RunSeconds(1.0f);  // the pet settles at its slot
        pet = w->pets->GetNowSetPet(0);
    }
    // Creates a drop that lands at the given place and returns it as a plain pointer for later
    // checks. A refused drop is recorded as a failure but does not stop the test. Passing true for
    // reward makes the drop count towards the slime run's earned items once it is collected.
    DropItemInfo* DropAt(const ItemInfo& item, Vec2 at, bool reward = false) {
        EXPECT_TRUE(w->effects->CreateDropItem_2(w->player->nowPos, at, item, 0, 0.0f, reward));
        return w->effects->lastAddedDropItemInfo.get();
    }
    // A null pointer, an inactive object and cleared item info each count as gone.
    bool Lying(const DropItemInfo* drop) const {
        return drop && drop->gameObject().activeSelf() && drop->GetItemInfo().ItemSetOk();
    }
    Vec2 PetPos() const { return pet->transform().position(); }

    std::unique_ptr<BodyWorld> w;
    InventoryManager* bag = nullptr;
    rt::GameObject* pet = nullptr;
};

TEST_F(PetPickUpScene, MagnetPullsWithinItsRadiusAndThePetCollects) {
    struct Case {
        const char* name;
        int kind;
        float distance;  // from the pet, away from the player
        bool collected;
    };
    // Each pair of distances brackets a radius: 7 and 9 around 8, then 4 and 5.5 around the tree
    // fairy's 4.5. Every row gets its own scene, so bag amounts and notices start afresh.
    for (const Case c : {Case{"inside 8", kPetPickupSoul, 7.0f, true}, Case{"outside 8", kPetPickupSoul, 9.0f, false},
                         Case{"lone tree fairy inside 4.5", kTree, 4.0f, true},
                         Case{"lone tree fairy outside 4.5", kTree, 5.5f, false}}) {
        SCOPED_TRACE(c.name);
        Make(c.kind);
        ASSERT_NE(pet, nullptr);
        DropItemInfo* drop = DropAt(PetStack(kStone, 3), PetPos() + Vec2{0.0f, c.distance});
        w->RunSeconds(3.0f);
        EXPECT_EQ(bag->GetItemAmountNum(kStone), c.collected ? 3 : 0);
        EXPECT_EQ(Lying(drop), !c.collected);
        // The notice counts pick-ups and not units: collecting the stack of 3 stones raises it by
        // 1.
        EXPECT_EQ(w->controls->getItemCnt, c.collected ? 1 : 0) << "the picked-item notice";
    }
}

// Being pulled and being taken are separate results here. Without a slime run the pick-up still
// travels to the pet, but nobody accepts its seconds and it stays usable.
TEST_F(PetPickUpScene, MagnetPullsTimePickUpsWhoseSecondsGoToTheSlimeRun) {
    struct Case {
        const char* name;
        float distance;  // from the pet, away from the player
        bool slimeRun;   // a slime dungeon's manager exists
        bool pulled;
        float secondsAdded;
    };
    for (const Case c : {Case{"inside 8 in a slime run", 7.0f, true, true, 3.0f},
                         Case{"outside 8 in a slime run", 9.0f, true, false, 0.0f},
                         Case{"inside 8 without a slime run", 7.0f, false, true, 0.0f}}) {
        SCOPED_TRACE(c.name);
        Make(kPetPickupSoul);
        ASSERT_NE(pet, nullptr);
        SlimeMonsterRegenSystem* slime = nullptr;
        if (c.slimeRun) {
            slime = w->scene.createObject(SlimeMonsterRegenSystem::kObjectName)->addComponent<SlimeMonsterRegenSystem>();
            slime->regenOn = true;
            // A fixed start makes the sum exact: 20 + 3 = 23 when the pick-up is taken. The row
            // outside the radius expects exactly 20 after three seconds, so the counter must not
            // run down in this setup.
            slime->counter = 20.0f;
        }
        rt::GameObject* obj = w->scene.createObject("Plus3sec");
        obj->setTag(PlusSecondItem::kTag);
        // The start point is stored because the check for a pick-up left alone compares against it
        // later, when the pet may have moved.
        const Vec2 at = PetPos() + Vec2{0.0f, c.distance};
        obj->transform().setPosition(at);
        auto* col = obj->addComponent<rt::CircleCollider2D>();
        col->setTrigger(true);
        col->setRadius(0.3f);
        auto* pickup = obj->addComponent<PlusSecondItem>();
        pickup->seconds = 3;
        pickup->SettingPlusSeconds(3);
        w->RunSeconds(3.0f);

        const float fromPet = rt::Vec2::distance(pickup->transform().position(), PetPos());
        // The gtest macros are built to sit in an unbraced if and else, so the else below belongs
        // to c.pulled.
        if (c.pulled) EXPECT_LE(fromPet, 1.0f) << "reached the pet's \"ItemDrop\"";
        else EXPECT_LT(rt::Vec2::distance(pickup->transform().position(), at), 0.01f) << "left where it lay";
        if (slime) {
            EXPECT_FLOAT_EQ(slime->GetNowCounter(), 20.0f + c.secondsAdded) << "the seconds joined the run";
        }
        EXPECT_EQ(pickup->setOk, c.secondsAdded == 0.0f) << "taken only when the run accepts it";
    }
}

// The bag keeps one free entry, so unlike the full-bag rows the refusal comes from the amount
// alone. The item must stay whole, in place and uncounted.
TEST_F(PetPickUpScene, ItemTheBagCannotTakeStaysWhereItLiesAndIsNotCounted) {
    Make(kPetPickupSoul);
    auto* slime = w->scene.createObject(SlimeMonsterRegenSystem::kObjectName)->addComponent<SlimeMonsterRegenSystem>();
    // One free entry holds at most 9999 units: the bag would refuse 15000 whole.
    for (int i = 0; i + 1 < bag->GetMaxInvenNum(); ++i) ASSERT_TRUE(bag->GetItem(PetEquipment(kSword), false));
    const Vec2 at = PetPos() + Vec2{0.0f, 0.3f};
    DropItemInfo* drop = DropAt(PetStack(kStone, 15000), at, true);
    w->RunSeconds(1.0f);
    EXPECT_TRUE(Lying(drop));
    // The full 15000 must remain: the bag may not take 9999 and leave the rest.
    EXPECT_EQ(InventoryManager::GetEntryCount(drop->GetItemInfo()), 15000);
    EXPECT_LT(rt::Vec2::distance(drop->transform().position(), at), 1.0f) << "not put back at the player's feet";
    EXPECT_EQ(w->effects->GetActiveDropItemCount(), 1) << "no second copy";
    // Earned items are counted only after the bag accepts them, even though this drop was created
    // as a reward.
    EXPECT_EQ(slime->GetEarnedItemNum(kStone), 0);
    EXPECT_EQ(bag->GetItemAmountNum(kStone), 0);

    // A reward the bag takes is counted.
    DropItemInfo* small = DropAt(PetStack(kStone, 40), at, true);
    w->RunSeconds(1.0f);
    EXPECT_FALSE(Lying(small));
    // The refused stack still lies at the same spot, so exactly 40 also shows that none of its
    // units slipped in with the small one.
    EXPECT_EQ(bag->GetItemAmountNum(kStone), 40);
    EXPECT_EQ(slime->GetEarnedItemNum(kStone), 40);
}

}  // namespace
}  // namespace game
