// The pick-up radar: its order with and without automatic pick-up, chests, the full-bag retry,
// the rarity flags, selling on entry (only loot dropped by id), the item plate and the time
// pick-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/plus_second_item.h"
#include "dungeon/slime_monster_regen_system.h"
#include "effects/auto_sell_rating_ui.h"
#include "effects/drop_item_info.h"
#include "effects/item_radar.h"
#include "hud/world_view_ui.h"
#include "items/inventory_manager.h"
#include "monsters/monster_templates.h"
#include "monsters/secret_room_treasure_chest_info.h"
#include "monsters/treasure_chest_info.h"
#include "platform/core/find_component.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "player/body_test_world.h"
#include "screens/treasure_chest_ui.h"
#include "settings/environment_set.h"

namespace game {
namespace {

using test::BodyWorld;
using Sound = SoundEffectManager::PlayerSound;
using rt::Vec2;

constexpr int kItemRadarStone = 12000;   // a material
constexpr int kItemRadarPotion = 20000;  // an HP potion
constexpr int kChest = static_cast<int>(ItemInfo::Item::TreasureChest);
// Swords of rarity 0 (normal) to 3 (legend).
constexpr int kSwords[] = {100000, 101000, 102000, 103000};

// A stackable item has no level, so 0 is passed. The count is the number of units in the one
// record.
ItemInfo Stack(int id, int count) {
    ItemInfo s;
    s.SettingItem(0, id, count);
    return s;
}

// Equipment is made at level 1 with count 0, since it does not stack. The upgrade is written after
// SettingItem, which fills in the record and takes no such argument.
ItemInfo Sword(int rarity, int rarityUp = 0) {
    ItemInfo e;
    e.SettingItem(1, kSwords[rarity], 0);
    e.rarityUp = rarityUp;
    return e;
}

class ItemRadarTest : public ::testing::Test {
protected:
    // Builds the world with automatic pick-up on or off; `seed` runs before the first frame.
    void Make(bool autoPickUp, const std::function<void()>& seed = {}) {
        w.reset();  // one world at a time: the scene and the store are bound per world
        w = std::make_unique<BodyWorld>();
        // The radar takes this setting over while the world is built, so it is stored first. The
        // last check in this function confirms that the radar really has it.
        EnvironmentSet::setSmartDrop(autoPickUp);
        if (seed) seed();
        // The plate's canvas is built before the component that shows the plates is added, so its
        // widgets already exist when it looks for them.
        w->Build([this](BodyWorld& world) {
            bag = world.gameManager->addComponent<InventoryManager>();
            chests = world.gameManager->addComponent<TreasureChestUI>();
            autoSell = world.gameManager->addComponent<AutoSellRatingUI>();
            rt::GameObject* canvasWorld = &rt::ui::createWorldCanvas(world.scene, "CanvasWorld")->gameObject();
            BuildWorldViewUi(*canvasWorld);
            plates = world.gameManager->addComponent<WorldVIewUI>();
        });
        w->Frames(2);
        radar = w->playerObj->find("ItemRadar")->getComponent<ItemRadar>();
        ASSERT_TRUE(radar);
        ASSERT_EQ(radar->autoGetDropItem, autoPickUp);
    }

    // A record handed to the ground (as the bag's drop does) at `offset` from the player,
    // collectable at once.
    DropItemInfo* Place(const ItemInfo& item, Vec2 offset, bool reward = false) {
        // The delay passed is 0, so a quarter of a second is enough for the record to land and
        // enter the radar. EXPECT is used because the ASSERT macros return without a value and
        // would not compile in a function that returns a drop.
        EXPECT_TRUE(w->effects->CreateDropItem_2(w->player->nowPos, w->Position() + offset, item, 0, 0.0f, reward));
        DropItemInfo* drop = w->effects->lastAddedDropItemInfo.get();
        w->RunSeconds(0.25f);
        return drop;
    }
    // Loot dropped by id at `offset`, run past its pick-up delay.
    DropItemInfo* Loot(const ItemInfo& item, Vec2 offset, bool reward = false) {
        const Vec2 at = w->Position() + offset;
        EXPECT_TRUE(w->effects->CreateDropItem(w->player->nowPos, at.x, at.y, 0.0f, 1, item.id(), 0, reward));
        const auto& inUse = w->effects->inUseDropItems;
        DropItemInfo* drop = inUse.empty() || !inUse.back() ? nullptr : inUse.back()->getComponent<DropItemInfo>();
        // A drop made by id has no argument for the upgrade, so it is written into the record
        // afterwards. This has to happen before time runs, or the radar would judge the item
        // without it.
        if (drop) drop->itemInfo.rarityUp = item.rarityUp;
        w->RunSeconds(1.4f);  // past the longest pick-up delay (1.2 s from unique on)
        return drop;
    }
    // Plain swords take one entry each, so the loop ends when the last entry is used. A refused
    // sword ends it as well, through the ASSERT, instead of looping forever.
    void FillBag() {
        while (!bag->IsFull()) ASSERT_TRUE(bag->GetItem(Sword(0), false));
    }
    // Only the counted entries at the front are read: the slots behind the count are not part of
    // the list.
    std::vector<DropItemInfo*> Listed() const {
        std::vector<DropItemInfo*> out;
        for (int i = 0; i < radar->GetNowItemNumInRadar(); ++i)
            out.push_back(radar->itemInRadars[static_cast<std::size_t>(i)].info.get());
        return out;
    }
    // Both signs are needed, since a drop that was taken or sold is reused: it may be switched
    // off, or its record emptied, while the object lives on.
    bool Lying(const DropItemInfo* drop) const {
        return drop && drop->gameObject().activeSelf() && drop->GetItemInfo().ItemSetOk();
    }
    bool PlateShown() const { return plates->dropItemTextBoxObj && plates->dropItemTextBoxObj->activeSelf(); }
    std::string PlateText() const { return plates->dropItemTextBoxTx ? plates->dropItemTextBoxTx->text() : ""; }
    int Played(Sound s) const { return w->sounds->Played(s); }
    void SetFairy() { w->pets->nowSetPetNum[0] = static_cast<int>(PetManager::PetType::MerchantFairy); }

    std::unique_ptr<BodyWorld> w;
    InventoryManager* bag = nullptr;
    TreasureChestUI* chests = nullptr;
    AutoSellRatingUI* autoSell = nullptr;
    WorldVIewUI* plates = nullptr;
    ItemRadar* radar = nullptr;
};

TEST_F(ItemRadarTest, SwordIdsNameEquipmentOfEachRarity) {
    // The other tests lean on these ids: if one changed its rarity, the flag and selling cases
    // would check something else without failing clearly.
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(ItemInfo::IsDefinedItem(kSwords[r]));
        EXPECT_EQ(Sword(r).GetItemType(), ItemInfo::ItemType::Equipment);
        EXPECT_EQ(Sword(r).ThisItemRarity(), r);
    }
}

// Three swords enter in turn, near, far, middle; the full bag keeps them all on the floor.
TEST_F(ItemRadarTest, ListsNearestFirstWithoutAutomaticPickUpAndNewestFirstWithIt) {
    struct Case {
        const char* name;
        bool autoPickUp;
        // The numbers are positions in `drops`. With distances 0.4, 1.2 and 0.8 the nearest-first
        // order is 0, 2, 1, and newest first is simply the reverse of entry, 2, 1, 0.
        std::vector<int> order;  // the entries, by the order the swords entered
    };
    for (const Case& c : {Case{"nearest first", false, {0, 2, 1}}, Case{"newest first", true, {2, 1, 0}}}) {
        SCOPED_TRACE(c.name);
        Make(c.autoPickUp);
        // The full bag matters for the automatic case: with room in it the swords would be picked
        // up and there would be no list to compare.
        FillBag();
        const std::vector<DropItemInfo*> drops = {Place(Sword(0), {0.4f, 0.0f}), Place(Sword(0), {1.2f, 0.0f}),
                                                  Place(Sword(0), {0.0f, 0.8f})};
        w->RunSeconds(0.3f);
        std::vector<DropItemInfo*> expected;
        for (int i : c.order) expected.push_back(drops[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Listed(), expected);
        for (DropItemInfo* d : drops) EXPECT_TRUE(Lying(d));
    }
}

TEST_F(ItemRadarTest, TwentyFirstItemReplacesTheFarthestOnlyWhenNearerAndOnlyWithoutAutomaticPickUp) {
    struct Case {
        const char* name;
        bool autoPickUp;
        float distance;
        bool listed;
    };
    for (const Case& c : {Case{"nearer replaces the farthest", false, 0.2f, true},
                          Case{"farther is ignored", false, 1.7f, false},
                          Case{"automatic pick-up lists no 21st", true, 0.2f, false}}) {
        SCOPED_TRACE(c.name);
        Make(c.autoPickUp);
        FillBag();
        std::vector<DropItemInfo*> twenty;
        for (int i = 0; i < 20; ++i) {
            // Twenty steps of 0.314 make about one full turn, so the swords lie in a ring. The
            // radius grows from 1.0 to 1.38 and gives each its own distance: the last one placed
            // is the farthest.
            const float angle = static_cast<float>(i) * 0.314f;
            const float r = 1.0f + 0.02f * static_cast<float>(i);
            twenty.push_back(Place(Sword(0), {r * std::cos(angle), r * std::sin(angle)}));
        }
        ASSERT_EQ(radar->GetNowItemNumInRadar(), 20);
        // The 21st lies straight below the player. At 0.2 it is nearer than the whole ring, and at
        // 1.7 it is beyond the farthest sword at 1.38.
        DropItemInfo* extra = Place(Sword(0), {0.0f, -c.distance});
        w->RunSeconds(0.2f);
        const std::vector<DropItemInfo*> listed = Listed();
        EXPECT_EQ(listed.size(), 20u);
        const bool has = std::find(listed.begin(), listed.end(), extra) != listed.end();
        EXPECT_EQ(has, c.listed);
        if (c.listed) {
            // At 0.2 the new sword is the nearest of all, so it must also stand first in the list,
            // not in the slot of the one it replaced.
            EXPECT_EQ(listed.front(), extra);
            EXPECT_EQ(std::find(listed.begin(), listed.end(), twenty.back()), listed.end()) << "the farthest went";
        }
    }
}

TEST_F(ItemRadarTest, AutomaticPickUpTakesAnItemOnceItsDelayHasRunOut) {
    Make(true);
    // The 1.0 is the delay before the drop can be collected. The two waits end at 0.8 s and 1.2 s,
    // one on each side of it.
    ASSERT_TRUE(w->effects->CreateDropItem_2(w->player->nowPos, w->Position() + Vec2{0.5f, 0.0f}, Stack(kItemRadarStone, 3), 0,
                                           1.0f, false));
    w->RunSeconds(0.8f);
    EXPECT_EQ(bag->GetItemAmountNum(kItemRadarStone), 0) << "its collider is still off";
    w->RunSeconds(0.4f);
    EXPECT_EQ(bag->GetItemAmountNum(kItemRadarStone), 3);
    EXPECT_EQ(radar->GetNowItemNumInRadar(), 0);
    EXPECT_FALSE(w->controls->getItemOn) << "nothing was left for the button";
}

TEST_F(ItemRadarTest, ChestIsNeverTakenAutomaticallyButGetsTheButtonAndItsPlate) {
    Make(true);
    // The bag has room, so a full bag cannot be what keeps the chest on the floor. The two seconds
    // that follow cover more than one retry of the automatic pick-up.
    DropItemInfo* chest = Place(Stack(kChest, 1), {0.5f, 0.0f});
    w->RunSeconds(2.0f);
    EXPECT_TRUE(Lying(chest));
    EXPECT_EQ(chests->openRequestCount, 0);
    EXPECT_TRUE(w->controls->getItemOn);
    EXPECT_TRUE(PlateShown());
    EXPECT_EQ(PlateText(), Stack(kChest, 1).GetItemName());

    // Another item beside it is still taken at once; the chest stays for the button.
    Place(Stack(kItemRadarStone, 2), {-0.5f, 0.0f});
    EXPECT_EQ(bag->GetItemAmountNum(kItemRadarStone), 2);
    EXPECT_TRUE(Lying(chest));
    w->controller->GetItemFunc();
    EXPECT_EQ(chests->openRequestCount, 1) << "the button opens it";
}

// The floor chest's own pick-up: the template's child "DropItemInfo" carries one chest item
// while the chest is shut, the button on it opens the panel bound to that chest, and once the
// chest has opened (from the panel or by hits) the radar lets go of it.
class ChestPickUpTest : public ItemRadarTest {
protected:
    // The template has to be registered before it can be instantiated. `panelReady` is set before
    // the chest is set up, because that step decides whether the pick-up child gets its chest
    // item. Null is returned if no chest could be made.
    TreasureChestInfo* PlaceChest(Vec2 offset, bool haveItem = true, bool panelReady = true) {
        RegisterMonsterTemplates();
        chests->panelReady = panelReady;
        rt::GameObject* obj = w->scene.instantiate(TreasureChestTemplatePath(0), w->Position() + offset, w->monsters);
        TreasureChestInfo* chest = obj ? obj->getComponent<TreasureChestInfo>() : nullptr;
        if (chest) SetUpChest(*chest, haveItem);
        return chest;
    }
    void SetUpChest(TreasureChestInfo& chest, bool haveItem = true) {
        // The override gives the chest a stage position without a running stage, and SetMonster
        // reads it, so the order matters. The short run afterwards lets the radar notice the
        // pick-up.
        chest.stagePositionOverride = MonsterInfo::StagePosition{40, 0, 0, false};
        chest.SetMonster(false, haveItem);
        w->RunSeconds(0.3f);
    }
    // Null if the template has no such child. Otherwise the child's own component is returned,
    // which stays the same object while its record is filled and emptied.
    static DropItemInfo* PickUpOf(const rt::GameObject& chest) {
        const rt::GameObject* child = chest.find(TreasureChestInfo::kPickUpChildName);
        return child ? child->getComponent<DropItemInfo>() : nullptr;
    }
};

TEST_F(ChestPickUpTest, ShutChestIsListedAndTheButtonOpensItsPanel) {
    for (const bool autoPickUp : {false, true}) {
        SCOPED_TRACE(autoPickUp ? "automatic pick-up" : "by the button");
        Make(autoPickUp);
        // A fixed answer for every random draw, so the chest is set up the same way on each run.
        w->random.setFallback(0.5);
        TreasureChestInfo* chest = PlaceChest({1.0f, 0.0f});
        ASSERT_NE(chest, nullptr);
        DropItemInfo* pickUp = PickUpOf(chest->gameObject());
        ASSERT_NE(pickUp, nullptr);
        EXPECT_EQ(pickUp->gameObject().tag(), DropItemInfo::kTag);
        EXPECT_EQ(pickUp->GetItemInfo().id(), kChest);
        EXPECT_EQ(InventoryManager::GetEntryCount(pickUp->GetItemInfo()), 1);
        EXPECT_EQ(Listed(), std::vector<DropItemInfo*>{pickUp});
        EXPECT_TRUE(w->controls->getItemOn);
        EXPECT_EQ(chests->openRequestCount, 0) << "a chest is never opened by walking up to it";

        w->controller->GetItemFunc();
        EXPECT_EQ(chests->openRequestCount, 1);
        EXPECT_EQ(chests->GetTreasureChestInfo(), chest) << "the panel shows this chest";
        // The chest item is a handle for the button, not loot: pressing it opens the panel and
        // puts nothing into the bag.
        EXPECT_EQ(bag->GetCurInvenNum(), 0);
        EXPECT_TRUE(chest->IsAlive());
        EXPECT_TRUE(pickUp->GetItemInfo().ItemSetOk()) << "the chest item stays until the chest opens";
        EXPECT_TRUE(chests->treasureChestPanelOn) << "the pick-up opens the chest panel";
        // The panel is bound to this chest, so its button acts on the chest itself: the chest dies
        // and the panel closes in the same call.
        chests->ClickGetButton();
        EXPECT_FALSE(chest->IsAlive()) << "the panel's Get opens the chest";
        EXPECT_FALSE(chests->treasureChestPanelOn);
    }
}

TEST_F(ChestPickUpTest, OpenedChestLeavesTheRadarAndTheButton) {
    struct Case {
        const char* name;
        // Each way of opening gets a freshly made, shut chest and has to leave it dead.
        std::function<void(TreasureChestInfo&)> open;
    };
    const Case cases[] = {
        {"from the panel", [](TreasureChestInfo& c) { c.ForceKillAndOpen(false); }},
        {"by hits",
         [](TreasureChestInfo& c) {
             // One unit of damage per hit and as many hits as the chest has hit points, so the
             // last hit is the one that opens it.
             for (int i = 0; i < TreasureChestInfo::kHitPoints; ++i)
                 c.TakenDamage(rt::BigInt(1), {}, false, false, nullptr, PlayerDamageElement::Normal);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(false);
        w->random.setFallback(0.5);
        // With a zero chance no hit turns critical, so each of them counts the same.
        w->player->criticalPer = 0.0f;
        TreasureChestInfo* chest = PlaceChest({1.0f, 0.0f});
        ASSERT_NE(chest, nullptr);
        DropItemInfo* pickUp = PickUpOf(chest->gameObject());
        c.open(*chest);
        ASSERT_FALSE(chest->IsAlive());
        // Emptied by the opening itself, before any time has passed. The radar's list follows a
        // little later, which is what the run below waits for.
        EXPECT_FALSE(pickUp->GetItemInfo().ItemSetOk());
        w->RunSeconds(0.3f);
        const std::vector<DropItemInfo*> listed = Listed();
        EXPECT_EQ(std::find(listed.begin(), listed.end(), pickUp), listed.end());
        // The button is still pressed after the chest has gone from the list, to show that it no
        // longer leads to the panel.
        w->controller->GetItemFunc();
        EXPECT_EQ(chests->openRequestCount, 0);
    }
}

TEST_F(ChestPickUpTest, ChestsWithoutAPanelOfferNothingToPickUp) {
    Make(false);
    w->random.setFallback(0.5);
    TreasureChestInfo* empty = PlaceChest({1.0f, 0.0f}, false);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(PickUpOf(empty->gameObject())->GetItemInfo().ItemSetOk()) << "no contents, nothing to show";

    // Placed on the other side of the player, so both chests are within reach at once and the
    // empty list below speaks for both of them.
    rt::GameObject* secret = w->scene.instantiate(kSecretRoomTreasureChestPath, w->Position() + Vec2{-1.0f, 0.0f}, w->monsters);
    ASSERT_NE(secret, nullptr);
    auto* info = secret->getComponent<SecretRoomTreasureChestInfo>();
    info->stagePositionOverride = MonsterInfo::StagePosition{40, 0, 0, false};
    info->SetMonster(false, true);
    w->RunSeconds(0.3f);
    ASSERT_NE(PickUpOf(*secret), nullptr) << "every chest template carries the child";
    EXPECT_FALSE(PickUpOf(*secret)->GetItemInfo().ItemSetOk()) << "a secret room's chest opens only by hits";
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(w->controls->getItemOn);
}

TEST_F(ChestPickUpTest, WithoutAPanelToShowTheChestLeavesTheButtonToStrikes) {
    Make(false);
    w->random.setFallback(0.5);
    // This chest does have contents, so the panel that is not ready is the only reason for the
    // missing pick-up.
    TreasureChestInfo* chest = PlaceChest({1.0f, 0.0f}, true, false);
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(PickUpOf(chest->gameObject())->GetItemInfo().ItemSetOk());
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(w->controls->getItemOn);
    EXPECT_EQ(chests->GetTreasureChestInfo(), chest) << "the panel is still bound to the chest";
}

TEST_F(ChestPickUpTest, PooledChestLetsGoOfItsItem) {
    Make(false);
    w->random.setFallback(0.5);
    TreasureChestInfo* chest = PlaceChest({1.0f, 0.0f});
    ASSERT_NE(chest, nullptr);
    DropItemInfo* pickUp = PickUpOf(chest->gameObject());
    // Switching the object off is how a chest goes back to its pool. The item and the panel's
    // binding are let go in that same call, with no frame in between.
    chest->gameObject().setActive(false);
    EXPECT_FALSE(pickUp->GetItemInfo().ItemSetOk());
    EXPECT_EQ(chests->GetTreasureChestInfo(), nullptr);
    w->RunSeconds(0.3f);
    w->controller->GetItemFunc();
    EXPECT_EQ(chests->openRequestCount, 0);
}

TEST_F(ItemRadarTest, FullBagIsRetriedEveryEightTenthsOfASecond) {
    Make(true);
    FillBag();
    // Every failed try lets the sword land again with this sound, so the number of times it was
    // played serves as the count of tries.
    const int before = Played(Sound::DropItem);
    // Made directly and not through Place, which would run a quarter of a second and shift the
    // times measured from the entry.
    ASSERT_TRUE(w->effects->CreateDropItem_2(w->player->nowPos, w->Position() + Vec2{0.5f, 0.0f}, Sword(0), 0, 0.0f,
                                           false));
    DropItemInfo* sword = w->effects->lastAddedDropItemInfo.get();
    w->Frames(2);
    EXPECT_EQ(Played(Sound::DropItem), before + 1) << "tried on entry: the landing plays again";
    // Still short of 0.8 s after the entry, so no second try may have been made.
    w->RunSeconds(0.6f);
    EXPECT_EQ(Played(Sound::DropItem), before + 1);
    // One try on entry plus those at 0.8 s and 1.6 s make three. The next would come at 2.4 s,
    // beyond this wait.
    w->RunSeconds(1.4f);  // 2.0 s after entry: tried at about 0.8 and 1.6 s
    EXPECT_EQ(Played(Sound::DropItem), before + 3);
    EXPECT_FALSE(w->controls->getItemOn) << "automatic pick-up shows the button only for chests";

    // Room in the bag: the next retry takes it.
    ASSERT_TRUE(bag->DeleteItem(bag->GetItemInfo(0).get()));
    w->RunSeconds(0.9f);
    EXPECT_FALSE(Lying(sword));
    EXPECT_EQ(radar->GetNowItemNumInRadar(), 0);
}

TEST_F(ItemRadarTest, RarityFlagsDecideWhatIsListedAtAll) {
    struct Case {
        const char* name;
        const char* flagKey;  // set to 0
        ItemInfo item;
        bool listed;
    };
    // One rarity flag is switched off in each case and the rest keep their defaults. The flags
    // hide equipment of their own rarity only: a normal sword passes with the rare flag off, a
    // stack passes regardless, and an upgraded legend is listed even without the legend flag.
    const std::vector<Case> cases = {
        {"rare flag off hides a rare sword", EnvironmentSet::SmartDropRareKey, Sword(1), false},
        {"rare flag off keeps a normal sword", EnvironmentSet::SmartDropRareKey, Sword(0), true},
        {"normal flag off hides a normal sword", EnvironmentSet::SmartDropNormalKey, Sword(0), false},
        {"legend flag off keeps an upgraded legend", EnvironmentSet::SmartDropLegendKey, Sword(3, 1), true},
        {"every flag at its default lists a unique sword", nullptr, Sword(2), true},
        {"flags leave stacks alone", EnvironmentSet::SmartDropNormalKey, Stack(kItemRadarPotion, 3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is stored before the world is built, so the radar starts with it. A null key
        // stores nothing and leaves every flag at its default.
        Make(false, [&c] {
            if (c.flagKey) rt::SecurePrefs::setInt(c.flagKey, 0);
        });
        Place(c.item, {0.5f, 0.0f});
        // List, button and plate have to agree: an item that is filtered out must not leave a
        // button or a name on the screen.
        EXPECT_EQ(radar->GetNowItemNumInRadar(), c.listed ? 1 : 0);
        EXPECT_EQ(w->controls->getItemOn, c.listed);
        EXPECT_EQ(PlateShown(), c.listed);
    }
}

// Whether equipment entering reach is sold at once: loot dropped by id of a marked rarity with
// the merchant fairy set; never what the player put down (a record dropped as a copy).
TEST_F(ItemRadarTest, SellsOnEntryOnlyCoveredLootDroppedById) {
    // The rows vary one condition at a time. A sale needs the fairy, the mark for the item's
    // rarity, no upgrade and loot dropped by id; how full the bag is plays no part.
    struct Case {
        const char* name;
        ItemInfo item;
        bool fairy;
        bool allMarks;  // every mark on, else the stored defaults (normal and rare)
        bool noMarks;
        bool byId;
        bool fullBag;
        bool sold;
    };
    const std::vector<Case> cases = {
        {"normal loot with the fairy", Sword(0), true, false, false, true, false, true},
        {"rare loot with the fairy, bag full", Sword(1), true, false, false, true, true, true},
        {"unique loot is kept by default", Sword(2), true, false, false, true, false, false},
        {"legend loot is kept by default", Sword(3), true, false, false, true, false, false},
        {"marked unique loot", Sword(2), true, true, false, true, false, true},
        {"upgraded legend is never sold", Sword(3, 1), true, true, false, true, false, false},
        {"no fairy, nothing sold", Sword(0), false, true, false, true, false, false},
        {"every mark off", Sword(0), true, false, true, true, false, false},
        {"normal sword put down from the bag", Sword(0), true, true, false, false, false, false},
        {"rare sword put down with a full bag", Sword(1), true, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(false);
        // Fairy and marks are set after Make, which creates the objects that hold them, and before
        // the drop, since the sale is decided as the item enters.
        if (c.fairy) SetFairy();
        if (c.allMarks) autoSell->rating = {true, true, true, true};
        if (c.noMarks) autoSell->rating = {false, false, false, false};
        if (c.fullBag) FillBag();
        // Taken after the bag was filled, so the filler swords belong to the baseline and only a
        // change caused by the drop would show.
        const int entries = bag->GetCurInvenNum();
        const rt::BigInt gold = w->player->GetHaveGolds();
        // The two helpers stand for the two origins: Loot for what a monster leaves, Place for
        // what the player puts down.
        DropItemInfo* drop = c.byId ? Loot(c.item, {0.5f, 0.0f}) : Place(c.item, {0.5f, 0.0f});
        ASSERT_TRUE(drop);
        EXPECT_EQ(!Lying(drop), c.sold);
        EXPECT_EQ(w->sounds->Played(SoundEffectManager::CurrencySound::Gold), c.sold ? 1 : 0);
        EXPECT_EQ(w->player->GetHaveGolds() > gold, c.sold);
        // A sale does not pass through the bag, so its entry count stays the same whether the item
        // was sold or left lying.
        EXPECT_EQ(bag->GetCurInvenNum(), entries) << "nothing entered the bag";
        // Automatic pick-up is off, so an item that was not sold stays listed and waits for the
        // button.
        EXPECT_EQ(radar->GetNowItemNumInRadar(), c.sold ? 0 : 1);
    }
}

TEST_F(ItemRadarTest, SoldRewardCountsForTheSlimeRun) {
    Make(true);
    SetFairy();
    auto* slime = w->scene.createObject(SlimeMonsterRegenSystem::kObjectName)->addComponent<SlimeMonsterRegenSystem>();
    // The reward mark ties the sword to the run. The sale takes it before it could reach the bag,
    // yet the run still counts one earned.
    Loot(Sword(0), {0.5f, 0.0f}, true);
    EXPECT_EQ(slime->GetEarnedItemNum(kSwords[0]), 1);
    EXPECT_EQ(w->sounds->Played(SoundEffectManager::CurrencySound::Gold), 1);
}

TEST_F(ItemRadarTest, PlateNamesTheNearestItemWithItsCountAndFadesWhenNothingIsLeft) {
    Make(false);
    // Three items are placed at 0.6, 0.3 and 0.1 from the player. Each is nearer than the one
    // before, so the plate has to change its name every time.
    DropItemInfo* potions = Place(Stack(kItemRadarPotion, 25), {0.6f, 0.0f});
    EXPECT_TRUE(PlateShown());
    EXPECT_EQ(PlateText(), Stack(kItemRadarPotion, 1).GetItemName() + " (25)");
    Place(Sword(0), {-0.3f, 0.0f});
    EXPECT_EQ(PlateText(), Sword(0).GetItemName()) << "the nearer sword, without a count";
    Place(Stack(kItemRadarStone, 1), {0.0f, 0.1f});
    EXPECT_EQ(PlateText(), Stack(kItemRadarStone, 1).GetItemName()) << "a single unit shows no count";

    // Walking away: the list empties, the button goes and the plate fades out.
    w->playerObj->transform().setPosition(potions->transform().position() + Vec2{8.0f, 0.0f});
    w->RunSeconds(1.0f);
    EXPECT_EQ(radar->GetNowItemNumInRadar(), 0);
    EXPECT_FALSE(w->controls->getItemOn);
    EXPECT_FALSE(PlateShown());
}

TEST_F(ItemRadarTest, TimePickUpIsConsumedWhenTheRunAcceptsItAndRestoredWhenRefused) {
    Make(true);
    auto* slime = w->scene.createObject(SlimeMonsterRegenSystem::kObjectName)->addComponent<SlimeMonsterRegenSystem>();
    // The run has to be on for it to accept seconds. The counter is set to a round value so that
    // what is added can be read off.
    slime->regenOn = true;
    slime->counter = 10.0f;
    // Builds a pick-up by hand: the tag and the trigger collider are what the radar meets, and the
    // component carries the seconds. It lies half a unit from the player, within reach at once.
    auto makePickup = [&](int seconds) {
        rt::GameObject* obj = w->scene.createObject("PlusTime");
        obj->setTag(PlusSecondItem::kTag);
        obj->transform().setPosition(w->Position() + Vec2{0.5f, 0.0f});
        auto* col = obj->addComponent<rt::CircleCollider2D>();
        col->setTrigger(true);
        col->setRadius(0.3f);
        auto* p = obj->addComponent<PlusSecondItem>();
        p->seconds = seconds;
        p->SettingPlusSeconds(seconds);
        return p;
    };
    PlusSecondItem* refused = makePickup(9);  // seconds the run never grants
    PlusSecondItem* taken = makePickup(3);
    w->RunSeconds(0.2f);
    // 10 and 3 make 13. Had the refused 9 been added too, the counter would stand at 22.
    EXPECT_FLOAT_EQ(slime->GetNowCounter(), 13.0f) << "the run's countdown is not running here";
    EXPECT_FALSE(taken->setOk) << "taken with the hit particles";
    w->RunSeconds(1.0f);
    EXPECT_FALSE(taken->gameObject().activeSelf()) << "gone after its fade";
    EXPECT_TRUE(refused->gameObject().activeSelf());
    // Both were touched, but the refused one gets its flag back and stays on the floor, while the
    // accepted one keeps it cleared and fades out.
    EXPECT_TRUE(refused->setOk) << "available again";
}

}  // namespace
}  // namespace game
