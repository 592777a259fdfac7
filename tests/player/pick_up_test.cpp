// The pick-up key: the nearest dropped item of the pick-up radar goes into the bag; chests,
// full bags, automatic sale and side-dungeon rewards; the key and pad button that press it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "body_test_world.h"
#include "dungeon/slime_monster_regen_system.h"
#include "effects/auto_sell_rating_ui.h"
#include "effects/drop_item_info.h"
#include "effects/item_radar.h"
#include "input/gamepad_manager.h"
#include "items/inventory_manager.h"
#include "platform/core/find_component.h"
#include "platform/ui/text.h"
#include "screens/treasure_chest_ui.h"

namespace game {
namespace {

using test::BodyWorld;
using Sound = SoundEffectManager::PlayerSound;
using rt::Vec2;

constexpr int kPickUpStone = 12000;   // a material
constexpr int kPotion = 20000;  // an HP potion
constexpr int kPickUpSword = 100000;  // equipment of rarity 0
constexpr int kPickUpChest = static_cast<int>(ItemInfo::Item::TreasureChest);

// The count goes in the third argument for stackable items, while Equipment passes 0 there; the
// first argument differs too, so the two helpers are not interchangeable.
ItemInfo Stack(int id, int count) {
    ItemInfo s;
    s.SettingItem(0, id, count);
    return s;
}

ItemInfo Equipment(int id = kPickUpSword) {
    ItemInfo e;
    e.SettingItem(1, id, 0);
    return e;
}

// A test drops items around the player with Drop, presses the key by calling
// w->controller->GetItemFunc() and then reads the outcome from the bag, the drop object, the toast
// counter getItemCnt and the sounds played. Calling the controller directly keeps input devices
// out of these rules; the last test covers the devices.
class PickUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<BodyWorld>();
        // The pick-up key's own rules: the radar only lists, it does not take items itself.
        EnvironmentSet::setSmartDrop(false);
        // The callback adds the components while the world is being built, so the bag, the chest
        // panel and the sale settings are in place before the two frames below run.
        w->Build([this](BodyWorld& world) {
            bag = world.gameManager->addComponent<InventoryManager>();
            chests = world.gameManager->addComponent<TreasureChestUI>();
            autoSell = world.gameManager->addComponent<AutoSellRatingUI>();
        });
        w->Frames(2);
    }
    // bag, chests and autoSell belong to the world that is dropped here, so they must not be used
    // again until SetUp has assigned them anew.
    void TearDown() override {
        w.reset();
    }

    // Drops a copy of `item` at `offset` from the player, collectable at once, and lets the
    // radar see and sort it.
    DropItemInfo* Drop(const ItemInfo& item, Vec2 offset, bool reward = false) {
        // A gtest ASSERT returns without a value, which a function returning a pointer cannot do,
        // so the creation is checked with EXPECT and the function goes on.
        EXPECT_TRUE(w->effects->CreateDropItem_2(w->player->nowPos, w->Position() + offset, item, 0, 0.0f, reward));
        // The field holds the latest drop, so it is read before another one can be created.
        DropItemInfo* drop = w->effects->lastAddedDropItemInfo.get();
        w->RunSeconds(0.25f);
        return drop;
    }
    // Fills the bag up to its capacity with pieces of equipment.
    void FillBag() {
        while (!bag->IsFull()) ASSERT_TRUE(bag->GetItem(Equipment(), false));
    }
    // Counts pieces, not bag entries: 4 stones and 2 potions give 4 and 2 here, while
    // GetCurInvenNum gives 2 for the pair of stacks.
    int Units(int id) const { return bag->GetItemAmountNum(id); }
    int Played(Sound s) const { return w->sounds->Played(s); }
    // Drops are pooled: a taken one is switched off and emptied, and its old pointer can still be
    // asked. A drop counts as lying only if it is active and also holds an item; null reads as not
    // lying.
    bool Lying(const DropItemInfo* drop) const {
        return drop && drop->gameObject().activeSelf() && drop->GetItemInfo().ItemSetOk();
    }

    // Owns the whole world. The three raw pointers below are borrowed from it and are valid only
    // as long as it lives.
    std::unique_ptr<BodyWorld> w;
    InventoryManager* bag = nullptr;
    TreasureChestUI* chests = nullptr;
    AutoSellRatingUI* autoSell = nullptr;
};

TEST_F(PickUpTest, TakesTheNearestOfTwoItemsThenTheOther) {
    // The distances are about 1.04 and 0.4. The nearer item is dropped second, so a pick-up that
    // simply took the oldest drop would fail here.
    DropItemInfo* far = Drop(Stack(kPickUpStone, 4), {1.0f, 0.3f});
    DropItemInfo* near = Drop(Stack(kPotion, 2), {-0.4f, 0.0f});
    ASSERT_TRUE(far && near && far != near);
    // Both items must be listed before the press; with just the near one in the radar the test
    // would pass without any choice being made.
    ASSERT_EQ(w->playerObj->find("ItemRadar")->getComponent<ItemRadar>()->GetNowItemNumInRadar(), 2);

    w->controller->GetItemFunc();
    EXPECT_EQ(Units(kPotion), 2);
    EXPECT_EQ(Units(kPickUpStone), 0);
    EXPECT_FALSE(near->gameObject().activeSelf()) << "the taken drop is released";
    EXPECT_FALSE(near->GetItemInfo().ItemSetOk());
    EXPECT_TRUE(Lying(far));
    EXPECT_EQ(w->controls->getItemCnt, 1) << "one toast";
    // Two potions were taken, yet the toast has to read the same name as a stack of one.
    EXPECT_EQ(rt::findComponent<rt::Text>(w->controls->getItemInfoObjs[0].get(), "Text")->text(),
              Stack(kPotion, 1).GetItemName());
    EXPECT_EQ(Played(Sound::GetItem), 1);

    w->controller->GetItemFunc();
    EXPECT_EQ(Units(kPickUpStone), 4);
    EXPECT_FALSE(Lying(far));
    EXPECT_EQ(w->effects->GetActiveDropItemCount(), 0);

    // A further press finds nothing left.
    w->controller->GetItemFunc();
    // Two entries and two toasts remain from the earlier presses, so a press on an empty floor
    // neither adds an item nor shows a notice.
    EXPECT_EQ(bag->GetCurInvenNum(), 2);
    EXPECT_EQ(w->controls->getItemCnt, 2);
}

TEST_F(PickUpTest, ItemOutOfReachIsLeft) {
    // The distance is measured from the radar's own radius, so the item stays out of reach if that
    // constant changes.
    DropItemInfo* drop = Drop(Stack(kPickUpStone, 3), {ItemRadar::kRadius + 1.5f, 0.0f});
    w->controller->GetItemFunc();
    EXPECT_EQ(bag->GetCurInvenNum(), 0);
    EXPECT_TRUE(Lying(drop));
    EXPECT_EQ(Played(Sound::GetItem), 0);

    // Walking up to it brings it into reach.
    w->playerObj->transform().setPosition(drop->transform().position() - Vec2{0.5f, 0.0f});
    // The player was moved by setting the position, so the radar needs some running time to notice
    // the item, the same 0.25 s that Drop allows.
    w->RunSeconds(0.25f);
    w->controller->GetItemFunc();
    EXPECT_EQ(Units(kPickUpStone), 3);
}

TEST_F(PickUpTest, StackMergesIntoTheBag) {
    ASSERT_TRUE(bag->GetItem(Stack(kPickUpStone, 10), false));
    Drop(Stack(kPickUpStone, 5), {0.5f, 0.0f});
    w->controller->GetItemFunc();
    EXPECT_EQ(bag->GetCurInvenNum(), 1) << "no new entry";
    // The 10 stones in the bag and the 5 from the floor share entry 0, which gives 15.
    EXPECT_EQ(InventoryManager::GetEntryCount(*bag->GetItemInfo(0)), 15);
}

TEST_F(PickUpTest, FullBagLeavesEquipmentOnTheFloorAndReplaysItsLanding) {
    FillBag();
    const int entries = bag->GetCurInvenNum();
    DropItemInfo* drop = Drop(Equipment(), {0.5f, 0.0f});
    const Vec2 where = drop->transform().position();
    // Read after Drop, so a sound played by the drop's own landing is already in the baseline and
    // the press must add exactly one more.
    const int dropSounds = Played(Sound::DropItem);

    w->controller->GetItemFunc();
    EXPECT_EQ(bag->GetCurInvenNum(), entries);
    EXPECT_TRUE(Lying(drop));
    EXPECT_EQ(drop->transform().position(), where) << "it stays where it lies, in reach";
    EXPECT_EQ(Played(Sound::DropItem), dropSounds + 1);
    EXPECT_EQ(Played(Sound::GetItem), 0);
    EXPECT_EQ(w->controls->getItemCnt, 0);
    w->Frames(2);
    EXPECT_TRUE(drop->gameObject().getComponent<rt::Animator>()->isInState("Drop")) << "the landing plays again";
}

TEST_F(PickUpTest, FullBagTakesAStackOnlyWhenTheExistingStacksHoldAllOfIt) {
    struct Case {
        int room;  // places left in the existing potion stack
        bool taken;
    };
    for (const Case c : {Case{30, true}, Case{29, false}}) {
        SCOPED_TRACE(c.room);
        // gtest calls SetUp once per test, so the loop rebuilds the world by hand. Each case then
        // starts with an empty bag and with sound counts at zero, which the absolute counts below
        // rely on.
        TearDown();
        SetUp();
        // The potion stack goes in before FillBag, while there is still an entry for it. With room
        // 30 the dropped 30 bring it exactly to maxItemNum; with room 29 they would pass it by
        // one, and the whole stack stays on the floor.
        ASSERT_TRUE(bag->GetItem(Stack(kPotion, InventoryManager::maxItemNum - c.room), false));
        FillBag();
        DropItemInfo* drop = Drop(Stack(kPotion, 30), {0.5f, 0.0f});
        w->controller->GetItemFunc();
        EXPECT_EQ(Units(kPotion), InventoryManager::maxItemNum - c.room + (c.taken ? 30 : 0));
        EXPECT_EQ(Lying(drop), !c.taken);
        EXPECT_EQ(Played(Sound::GetItem), c.taken ? 1 : 0);
    }
}

TEST_F(PickUpTest, LiftedItemTheBagRefusesIsPutBackAtThePlayersFeet) {
    // One free entry holds at most 9999 units: a bigger stack is refused whole.
    for (int i = 0; i + 1 < bag->GetMaxInvenNum(); ++i) ASSERT_TRUE(bag->GetItem(Equipment(), false));
    // With one entry free the bag is not full, so the item is lifted first and refused afterwards.
    // That is a different path from the full bag, where the drop never moves.
    DropItemInfo* drop = Drop(Stack(kPickUpStone, 15000), {0.8f, 0.0f});
    w->controller->GetItemFunc();

    EXPECT_EQ(Units(kPickUpStone), 0);
    ASSERT_TRUE(Lying(drop)) << "the pooled object lies again, now at the player's feet";
    EXPECT_EQ(drop->GetItemInfo().id(), kPickUpStone);
    EXPECT_EQ(InventoryManager::GetEntryCount(drop->GetItemInfo()), 15000);
    // It was dropped 0.8 to the right, so a match with the player's position proves that it was
    // put down anew, with all 15000 units.
    EXPECT_EQ(drop->transform().position(), w->Position());
    EXPECT_EQ(w->effects->GetActiveDropItemCount(), 1);
    EXPECT_EQ(w->controls->getItemCnt, 0) << "nothing was picked up: no notice";
    EXPECT_EQ(Played(Sound::GetItem), 0);
}

TEST_F(PickUpTest, ChestOpensItsPanelAndNeverEntersTheBag) {
    DropItemInfo* drop = Drop(Stack(kPickUpChest, 1), {0.5f, 0.0f});
    w->controller->GetItemFunc();
    EXPECT_EQ(chests->openRequestCount, 1);
    EXPECT_EQ(bag->GetCurInvenNum(), 0);
    // The press asks for the panel but leaves the chest lying, so opening the chest is not a
    // pick-up.
    EXPECT_TRUE(Lying(drop));
    EXPECT_EQ(Played(Sound::GetItem), 0);
}

TEST_F(PickUpTest, MarkedRarityIsSoldOnlyWithRoomAndTheMerchantFairy) {
    autoSell->autoSellRatingOn = true;
    // Index 0 is the sword's rarity. The mark alone is not enough, as the first press shows.
    autoSell->rating[0] = true;

    // Without the merchant fairy the sword is kept.
    Drop(Equipment(), {0.5f, 0.0f});
    w->controller->GetItemFunc();
    EXPECT_EQ(Units(kPickUpSword), 1);

    w->pets->nowSetPetNum[0] = static_cast<int>(PetManager::PetType::MerchantFairy);
    const rt::BigInt gold = w->player->GetHaveGolds();
    DropItemInfo* sold = Drop(Equipment(), {0.5f, 0.0f});
    w->controller->GetItemFunc();
    // The count stays at the one sword kept earlier while the gold rises: the second sword was
    // turned into gold without passing through the bag.
    EXPECT_EQ(Units(kPickUpSword), 1);
    EXPECT_GT(w->player->GetHaveGolds(), gold);
    EXPECT_FALSE(Lying(sold));
    EXPECT_EQ(w->controls->getItemCnt, 1) << "no notice for the sold one";
    EXPECT_EQ(Played(Sound::GetItem), 1);

    // With a full bag nothing is sold: the sword stays.
    FillBag();
    // Gold is read again because the sale above has changed it.
    const rt::BigInt before = w->player->GetHaveGolds();
    DropItemInfo* kept = Drop(Equipment(), {0.5f, 0.0f});
    w->controller->GetItemFunc();
    EXPECT_EQ(w->player->GetHaveGolds(), before);
    EXPECT_TRUE(Lying(kept));
}

TEST_F(PickUpTest, SideDungeonRewardIsReportedOnlyWhenTakenWithRoom) {
    // The fixture has no slime system, so this test adds one to receive the reports.
    auto* slime = w->scene.createObject(SlimeMonsterRegenSystem::kObjectName)->addComponent<SlimeMonsterRegenSystem>();
    Drop(Stack(kPickUpStone, 6), {0.5f, 0.0f}, true);
    w->controller->GetItemFunc();
    EXPECT_EQ(slime->GetEarnedItemNum(kPickUpStone), 6);

    FillBag();
    Drop(Stack(kPickUpStone, 2), {0.5f, 0.0f}, true);
    w->controller->GetItemFunc();
    // The bag is full, but the 2 stones fit into the stack of 6. They are taken, and still the
    // earned number stays at 6.
    EXPECT_EQ(Units(kPickUpStone), 8) << "taken into the existing stack";
    EXPECT_EQ(slime->GetEarnedItemNum(kPickUpStone), 6) << "not reported with a full bag";
}

TEST_F(PickUpTest, NewDropIsCollectableOnlyAfterItsDelay) {
    // Created without the Drop helper, because that one passes a delay of 0 and this test needs 1
    // second.
    ASSERT_TRUE(w->effects->CreateDropItem_2(w->player->nowPos, w->Position() + Vec2{0.5f, 0.0f}, Stack(kPickUpStone, 1), 0,
                                           1.0f, false));
    w->RunSeconds(0.5f);
    w->controller->GetItemFunc();
    EXPECT_EQ(Units(kPickUpStone), 0);
    // 0.5 s and 0.7 s make 1.2 s, which is past the delay of 1 s; the first press came at half of
    // it.
    w->RunSeconds(0.7f);
    w->controller->GetItemFunc();
    EXPECT_EQ(Units(kPickUpStone), 1);
}

TEST_F(PickUpTest, PickUpKeyAndPadInteractionButtonPressIt) {
    Drop(Stack(kPickUpStone, 1), {0.5f, 0.0f});
    KeyboardChecker::keyboardOn = true;  // the HUD reads keys only with a keyboard present
    w->KeyDown(rt::Key::Z);
    w->Frames(1);
    w->KeyUp(rt::Key::Z);
    // Checked after the single frame in which the key was down, so the press acts at once and does
    // not wait for the release.
    EXPECT_EQ(Units(kPickUpStone), 1);

    // The pad's buttons count once the gamepad layer has found the pad (within 0.5 s).
    w->scene.createObject("GamepadManager")->addComponent<GamepadManager>();
    rt::GamepadInfo pad;
    pad.name = pad.product = "Xbox Wireless Controller";
    pad.type = rt::ControllerType::XboxOne;
    w->input->queueEvent(rt::InputEvent::padAdded(1, pad));
    // 0.6 s outlasts the search interval of 0.5 s, so the pad is known before its button is used.
    w->RunSeconds(0.6f);
    Drop(Stack(kPickUpStone, 1), {0.5f, 0.0f});
    w->RunSeconds(0.1f);  // the radar meets the item and tells the HUD it is in reach
    // Without this a missing item in reach would look like a dead button.
    ASSERT_TRUE(w->controls->getItemOn);
    w->input->queueEvent(rt::InputEvent::padButton(1, rt::GamepadButton::West, true));
    w->Frames(1);
    EXPECT_EQ(Units(kPickUpStone), 2) << "West, the interaction button, picks up";
}

}  // namespace
}  // namespace game
