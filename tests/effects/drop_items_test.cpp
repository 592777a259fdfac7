// Dropped items through their states (waiting, lying, hidden, flying, released) with their rarity
// glows; the pick-up delays and extra sounds by rarity; the tutorial and first-legendary events
// of equipment; drops of records (no glow for an upgraded legendary, the record's own count, the
// rollback); the fly-to move of the magnet pet.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../player/body_test_world.h"
#include "platform/data/secure_prefs.h"
#include "effects/drop_item_info.h"
#include "effects/drop_item_templates.h"
#include "effects/enable_object_checker.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::BodyWorld;
using rt::Vec2;
using Sound = SoundEffectManager::PlayerSound;

// In the sword ids the thousands digit is the rarity: 102000 / 1000 is 102, whose last digit is 2.
// The stone gives 12 and so also 2, which makes it the id that separates rules going by the digit
// alone from rules that also ask for equipment.
constexpr int kStone = 12000;          // a material
constexpr int kNormalSword = 100000;   // rarity 0
constexpr int kRareSword = 101000;     // rarity 1
constexpr int kUniqueSword = 102000;   // rarity 2, thousands digit 2
constexpr int kLegendSword = 103000;   // rarity 3, thousands digit 3
// The cell the drops are filed under in the per-room lists. Their positions are taken from the
// player instead, so hiding, showing and rollback are tested by room key and not by where a drop
// lies.
const rt::Vec2i kRoom{1, 0};

// Builds a new world for each test, so pools, sound counts and received events do not carry over.
// The helpers put drops out of the radar's reach; a drop therefore changes state because the test
// tells it to or because its delay runs out.
class DropItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<BodyWorld>();
        // "Effects" is created through the build callback because the pool test expects the pooled
        // objects to have it as their parent.
        w->Build([](BodyWorld& world) { world.scene.createObject("Effects"); });
        w->Frames(2);
        fx = w->effects;
    }

    // A drop by id at 3 units from the player (out of the pick-up radar's reach).
    DropItemInfo* DropById(int id, int count = 1, rt::Vec2i room = kRoom) {
        const Vec2 at = w->Position() + Vec2{3.0f, 0.0f};
        EXPECT_TRUE(ItemInfo::IsDefinedItem(id)) << id;
        EXPECT_TRUE(fx->CreateDropItem(room, at.x, at.y, 0.0f, 10, id, count, false));
        return LastDrop();
    }
    // Goes the way of a dropped bag record, which the manager remembers in lastAddedDropItemInfo
    // for a rollback. The default delay of 2 s is the one the bag rows of the rarity table expect.
    DropItemInfo* DropRecord(const ItemInfo& item, int num = 1, float delay = 2.0f) {
        EXPECT_TRUE(fx->CreateDropItem_2(kRoom, w->Position() + Vec2{3.0f, 0.0f}, item, num, delay, false));
        return fx->lastAddedDropItemInfo.get();
    }
    // The drop in use made last (drops by id are not remembered for a rollback).
    DropItemInfo* LastDrop() const {
        // An empty list and a last entry whose object is gone both give null, so callers assert on
        // the result before using it.
        const auto& inUse = fx->inUseDropItems;
        return inUse.empty() || !inUse.back() ? nullptr : inUse.back()->getComponent<DropItemInfo>();
    }
    // A missing collider counts as off, so a true result also proves that the drop has one.
    static bool ColliderOn(const DropItemInfo& d) { return d.myCol && d.myCol->enabled(); }
    // Sums the five glow pools and leaves the drop pool out. Zero therefore means that no glow is
    // shown, whatever drops are still lying about.
    int ActiveGlows() const {
        int n = 0;
        for (const rt::ObjectPool* pool : {&fx->itemNormals, &fx->itemRares, &fx->itemPurples, &fx->itemOranges,
                                           &fx->itemReds})
            n += static_cast<int>(pool->activeCount());
        return n;
    }

    // Owns the scene and everything in it. fx and the drop and glow pointers in the tests are
    // plain borrowed pointers and must not be used once this is reset.
    std::unique_ptr<BodyWorld> w;
    EffectManager* fx = nullptr;
};

TEST_F(DropItemsTest, PoolsAreMadeAheadFromTheirTemplatesUnderEffects) {
    EXPECT_EQ(fx->dropItems.size(), 30u);
    EXPECT_EQ(fx->itemNormals.size(), 5u);
    EXPECT_EQ(fx->itemRares.size(), 5u);
    EXPECT_EQ(fx->itemPurples.size(), 4u);
    EXPECT_EQ(fx->itemOranges.size(), 2u);
    EXPECT_EQ(fx->itemReds.size(), 2u);
    // The first pooled object stands for its pool: it must be an inactive copy that already has
    // its tag and picture parts, before anything has been dropped.
    rt::GameObject* drop = fx->dropItems.objects()[0].get();
    EXPECT_EQ(drop->name(), "DropItem(Clone)");
    EXPECT_EQ(drop->parent(), w->scene.find("Effects"));
    EXPECT_FALSE(drop->activeSelf());
    EXPECT_EQ(drop->tag(), DropItemInfo::kTag);
    EXPECT_NE(drop->find("Pivot/Img"), nullptr);
    EXPECT_NE(drop->find("Pivot/Shadow"), nullptr);
    rt::GameObject* glow = fx->itemOranges.objects()[0].get();
    EXPECT_EQ(glow->name(), "ItemEpicOrange(Clone)");
    EXPECT_NE(glow->getComponent<EnableObjectChecker>(), nullptr);
    EXPECT_EQ(ActiveGlows(), 0);
}

// --- The states of a drop, event by event ---

enum class Event { Drop, DelayEnd, Hide, Show, Magnet, PickUp, StageEnd };

// What must hold right after the event. active and inUse are separate because a hidden drop is
// inactive yet still taken from the pool: Hide expects false, true.
struct Expect {
    Event event;
    bool active, inUse, collider, glowShown;
};

struct StateCase {
    const char* name;
    std::vector<Expect> steps;
};
// GoogleTest finds this overload by argument type and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class DropStates : public DropItemsTest, public ::testing::WithParamInterface<StateCase> {};

// One drop and its glow are followed through the steps of a case. Both pointers are read even
// after a release, which works because a release deactivates the objects and keeps them for reuse.
// Drop has to be the first event of a case, since the other events and the checks dereference
// these pointers.
TEST_P(DropStates, EachEventLeavesTheDropInItsState) {
    DropItemInfo* drop = nullptr;
    rt::GameObject* glow = nullptr;
    rt::GameObject* target = w->scene.createObject("MagnetTarget");
    // Eight units straight above the place where the drop will lie, far enough that it is still in
    // flight, and so still active, after the two frames of the Magnet event.
    target->transform().setPosition(w->Position() + Vec2{3.0f, 8.0f});
    int step = 0;
    for (const Expect& e : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        switch (e.event) {
            case Event::Drop:
                drop = DropById(kRareSword);  // delay 0.6 s
                ASSERT_NE(drop, nullptr);
                glow = drop->GetDropItemEffect();
                ASSERT_NE(glow, nullptr);
                break;
            // 0.7 s is longer than the rare sword's whole 0.6 s, so the delay is over even when
            // none of it had passed before this event.
            case Event::DelayEnd: w->RunSeconds(0.7f); break;
            // The 0.3 s spent hidden is longer than the tenth of a second in which a glow lets go
            // of a vanished item. The checks below thus also show that a glow hidden together with
            // its item stays in use.
            case Event::Hide: fx->SetActiveItems(kRoom.x, kRoom.y, false); w->RunSeconds(0.3f); break;
            case Event::Show: fx->SetActiveItems(kRoom.x, kRoom.y, true); w->Frames(1); break;
            case Event::Magnet: drop->MagnetItem(target); w->Frames(2); break;
            case Event::PickUp: drop->DisableItem(); break;
            case Event::StageEnd: fx->AllDisableEffectsWithStageEnd(); break;
        }
        EXPECT_EQ(drop->gameObject().activeSelf(), e.active);
        EXPECT_EQ(drop->GetUsingThisObject(), e.inUse);
        EXPECT_EQ(fx->GetActiveDropItemCount(), e.inUse ? 1 : 0);
        // A released drop is expected with its collider on, even if it never finished waiting: in
        // the third case the collider is off while hidden and on after the stage end. The next
        // drop from the pool switches it off again for its own delay.
        EXPECT_EQ(ColliderOn(*drop), e.collider);
        EXPECT_EQ(glow->activeSelf(), e.glowShown);
        EXPECT_EQ(static_cast<int>(fx->inUseItemEffects.size()), e.inUse ? 1 : 0);
        if (!e.inUse) {
            EXPECT_EQ(drop->GetItemInfo().id(), 0) << "a released drop holds no record";
            EXPECT_EQ(drop->GetDropItemEffect(), nullptr);
            EXPECT_EQ(ActiveGlows(), 0);
        }
    }
}

using E = Event;
// The four flags of a step stand in the order active, inUse, collider, glowShown. The collider
// column tells waiting from lying, and the first two columns tell hidden (false, true) from
// released (false, false).
INSTANTIATE_TEST_SUITE_P(
    Table, DropStates,
    ::testing::Values(
        StateCase{"waits lies and is picked up",
                  {{E::Drop, true, true, false, true},
                   {E::DelayEnd, true, true, true, true},
                   {E::PickUp, false, false, true, false}}},
        StateCase{"hidden while waiting keeps waiting",
                  {{E::Drop, true, true, false, true},
                   {E::Hide, false, true, false, false},
                   {E::Show, true, true, false, true},
                   {E::DelayEnd, true, true, true, true}}},
        StateCase{"hidden while waiting is released at the stage end",
                  {{E::Drop, true, true, false, true},
                   {E::Hide, false, true, false, false},
                   {E::StageEnd, false, false, true, false}}},
        StateCase{"hidden while lying comes back lying",
                  {{E::Drop, true, true, false, true},
                   {E::DelayEnd, true, true, true, true},
                   {E::Hide, false, true, true, false},
                   {E::Show, true, true, true, true},
                   {E::StageEnd, false, false, true, false}}},
        StateCase{"flying is released by its pick-up",
                  {{E::Drop, true, true, false, true},
                   {E::DelayEnd, true, true, true, true},
                   {E::Magnet, true, true, true, true},
                   {E::PickUp, false, false, true, false}}},
        StateCase{"lying is released at the stage end",
                  {{E::Drop, true, true, false, true},
                   {E::DelayEnd, true, true, true, true},
                   {E::StageEnd, false, false, true, false}}}),
    test_support::CaseName{});

TEST_F(DropItemsTest, HiddenDuringItsDelayItWaitsOutTheRestOnceShown) {
    DropItemInfo* drop = DropById(kUniqueSword);  // 1.2 s
    w->RunSeconds(0.5f);
    fx->SetActiveItems(kRoom.x, kRoom.y, false);
    w->RunSeconds(3.0f);
    fx->SetActiveItems(kRoom.x, kRoom.y, true);
    // Only time spent shown is counted: 1.2 s less the first 0.5 s leaves 0.7 s, and the 3 s
    // hidden take nothing off. The tolerance covers the rounding of running times to whole frames.
    EXPECT_NEAR(drop->dropDelayCnt, 0.7f, 0.03f);
    w->RunSeconds(0.6f);
    EXPECT_FALSE(ColliderOn(*drop)) << "0.1 s of its delay are left";
    // 0.6 + 0.15 = 0.75 s since it was shown again, just past the 0.7 s that were left.
    w->RunSeconds(0.15f);
    EXPECT_TRUE(ColliderOn(*drop));
}

// --- Delays, glows and sounds by rarity ---

struct RarityCase {
    const char* name;
    int id;
    int rarityUp;     // the record's rarity raise
    bool asRecord;    // dropped from the bag with the callers' 2 s
    // The countdown expected straight after the drop, before a frame has taken anything off it.
    float delay;
    const char* glow;  // the glow's template, or none
    // How often each sound must have been played by this one drop.
    int uniqueSound, legendSound, dropSound;
};
void PrintTo(const RarityCase& c, std::ostream* os) { *os << c.name; }

class DropByRarity : public DropItemsTest, public ::testing::WithParamInterface<RarityCase> {};

// Checks the drop in two stages: delay, glow and sounds at once, before a frame runs, then the
// collider shortly before and shortly after the end of the delay.
TEST_P(DropByRarity, WaitsGlowsAndSoundsByItsRarity) {
    const RarityCase& c = GetParam();
    DropItemInfo* drop = nullptr;
    if (c.asRecord) {
        ItemInfo item;
        item.SettingItem(10, c.id, 1);
        item.rarityUp = c.rarityUp;
        drop = DropRecord(item);
    } else {
        drop = DropById(c.id);
    }
    ASSERT_NE(drop, nullptr);
    EXPECT_FLOAT_EQ(drop->dropDelayCnt, c.delay);
    rt::GameObject* glow = drop->GetDropItemEffect();
    if (c.glow) {
        ASSERT_NE(glow, nullptr);
        // The template string has eight characters in front of the object's name. The rest plus
        // "(Clone)" is the name of a pooled copy, such as ItemEpicOrange(Clone).
        EXPECT_EQ(glow->name(), std::string(c.glow).substr(8) + "(Clone)");
        EXPECT_TRUE(glow->activeSelf());
        EXPECT_EQ(glow->transform().position(), drop->transform().position());
        EXPECT_EQ(fx->dropItemEffectsInRoom[kRoom].size(), 1u);
    } else {
        EXPECT_EQ(glow, nullptr) << "no glow and no glow reference";
        EXPECT_EQ(ActiveGlows(), 0);
        EXPECT_TRUE(fx->inUseItemEffects.empty());
    }
    EXPECT_EQ(w->sounds->Played(Sound::UniqueDropItem), c.uniqueSound);
    EXPECT_EQ(w->sounds->Played(Sound::LegendDropItem), c.legendSound);
    EXPECT_EQ(w->sounds->Played(Sound::DropItem), c.dropSound);

    // Brackets the end of the delay: for 0.6 s the collider is checked at about 0.5 s, still off,
    // and at about 0.65 s, on.
    w->RunSeconds(c.delay - 0.1f);
    EXPECT_FALSE(ColliderOn(*drop)) << "still in its delay";
    w->RunSeconds(0.15f);
    EXPECT_TRUE(ColliderOn(*drop));
}

// Drops by id wait 0.6 s for rarity 0 and 1 and 1.2 s for 2 and 3. Bag rows wait the 2 s passed in
// and play no plain drop sound. A raise adds to the id's rarity: 2 + 1 = 3 gives the orange glow
// and the legend sound, while 3 + 1 = 4 gives neither glow nor sound.
INSTANTIATE_TEST_SUITE_P(
    Table, DropByRarity,
    ::testing::Values(RarityCase{"normal by id", kNormalSword, 0, false, 0.6f, kItemNormalTemplate, 0, 0, 1},
                      // The rarity band of an id applies to materials too: 12000 lies in 2000..2999.
                      RarityCase{"material by id", kStone, 0, false, 1.2f, kItemEpicPurpleTemplate, 1, 0, 1},
                      RarityCase{"rare by id", kRareSword, 0, false, 0.6f, kItemRareTemplate, 0, 0, 1},
                      RarityCase{"unique by id", kUniqueSword, 0, false, 1.2f, kItemEpicPurpleTemplate, 1, 0, 1},
                      RarityCase{"legend by id", kLegendSword, 0, false, 1.2f, kItemEpicOrangeTemplate, 0, 1, 1},
                      RarityCase{"normal from the bag", kNormalSword, 0, true, 2.0f, kItemNormalTemplate, 0, 0, 0},
                      RarityCase{"raised unique from the bag", kUniqueSword, 1, true, 2.0f, kItemEpicOrangeTemplate, 0,
                                 1, 0},
                      RarityCase{"upgraded legendary from the bag", kLegendSword, 1, true, 2.0f, nullptr, 0, 0, 0}),
    test_support::CaseName{});

// --- Tutorial and title events ---

struct EventCase {
    const char* name;
    int id;
    // Whether the stored first-legendary flag is already set when the item drops.
    bool firstLegendBefore;
    std::vector<TutorialEvent> events;
    bool hookCalled;
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class LandingEvents : public DropItemsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(LandingEvents, EquipmentRaisesItsEventsByTheThousandsDigit) {
    const EventCase& c = GetParam();
    // The flag has to be written before the drop, because the drop itself is what reads it and,
    // for a first legendary, sets it.
    rt::SecurePrefs::setBool(DropItemInfo::kFirstLegendKey, c.firstLegendBefore);
    // Discards what building the world may have raised, so the comparison below sees the events of
    // this drop alone, in their order.
    w->tutorial->receivedEvents.clear();
    DropById(c.id);
    EXPECT_EQ(w->tutorial->receivedEvents, c.events);
    EXPECT_EQ(rt::SecurePrefs::getInt("Tt_Star_3", 0), c.hookCalled ? 1 : 0);
    // Once set the flag stays set; otherwise it changes only when this drop was the first
    // legendary. A digit 2 sword with the flag unset must leave it unset.
    EXPECT_EQ(rt::SecurePrefs::getBool(DropItemInfo::kFirstLegendKey, false), c.firstLegendBefore || c.hookCalled);
}

using TE = TutorialEvent;
// RareItemObtained starts at digit 2 and comes on top of EquipmentDropped. The stone has digit 2
// as well but is no equipment, so it raises nothing. The last two rows differ in the stored flag
// alone: the events repeat, the title hook does not.
INSTANTIATE_TEST_SUITE_P(
    Table, LandingEvents,
    ::testing::Values(EventCase{"material raises nothing", kStone, false, {}, false},
                      EventCase{"normal equipment", kNormalSword, false, {TE::EquipmentDropped}, false},
                      EventCase{"rare equipment", kRareSword, false, {TE::EquipmentDropped}, false},
                      EventCase{"digit 2", kUniqueSword, false, {TE::EquipmentDropped, TE::RareItemObtained}, false},
                      EventCase{"digit 3 first legend", kLegendSword, false,
                                {TE::EquipmentDropped, TE::RareItemObtained}, true},
                      EventCase{"digit 3 after the first legend", kLegendSword, true,
                                {TE::EquipmentDropped, TE::RareItemObtained}, false}),
    test_support::CaseName{});

// --- Records from the bag ---

TEST_F(DropItemsTest, AStackKeepsItsOwnCountWhateverCountIsPassed) {
    ItemInfo stack;
    stack.SettingItem(0, kStone, 7);
    // 99 is passed as the count but must be ignored in favour of the 7 in the record.
    DropItemInfo* drop = DropRecord(stack, 99);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetItemInfo().GetItemOptionValue(ItemInfo::ItemOption::Number), 7);
    stack.SettingItem(0, kStone, 3);
    EXPECT_EQ(drop->GetItemInfo().GetItemOptionValue(ItemInfo::ItemOption::Number), 7) << "the drop holds a copy";
}

TEST_F(DropItemsTest, RollbackTakesBackOnlyTheLastRecordWhileItLies) {
    ItemInfo sword;
    sword.SettingItem(5, kLegendSword, 1);
    DropItemInfo* drop = DropRecord(sword);
    ASSERT_NE(drop, nullptr);
    rt::GameObject* glow = drop->GetDropItemEffect();
    ASSERT_NE(glow, nullptr);

    fx->RollbackLastDropItem();
    EXPECT_FALSE(drop->gameObject().activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(fx->GetActiveDropItemCount(), 0);
    // A rollback must also clear the two per-room lists, or a later show or hide of the room would
    // still reach the released drop and glow.
    EXPECT_TRUE(fx->dropItemsInRoom[kRoom].empty());
    EXPECT_TRUE(fx->dropItemEffectsInRoom[kRoom].empty());
    EXPECT_EQ(sword.id(), kLegendSword) << "the bag's own record is untouched";

    // Picked up, then its object reused by a drop by id: a rollback takes nothing back.
    drop = DropRecord(sword);
    drop->DisableItem();
    DropItemInfo* loot = DropById(kStone);
    // The test depends on this reuse: the object remembered from the record is now the stone's, so
    // a rollback going by the object alone would wrongly remove the stone.
    ASSERT_EQ(loot, drop) << "the free object is reused";
    fx->RollbackLastDropItem();
    EXPECT_TRUE(loot->gameObject().activeSelf());
    EXPECT_EQ(loot->GetItemInfo().id(), kStone);
}

// --- The fly-to move ---

TEST_F(DropItemsTest, FliesToItsTargetFasterEachPhysicsStepAndStopsWithinReach) {
    DropItemInfo* drop = DropById(kUniqueSword);
    rt::GameObject* glow = drop->GetDropItemEffect();
    rt::GameObject* target = w->scene.createObject("MagnetTarget");
    const Vec2 start = drop->transform().position();
    // Straight up, so the path can be followed in y alone, and far enough that the target is not
    // reached in the measured part: 30 steps cover about 15 of the 40 units.
    target->transform().setPosition(start + Vec2{0.0f, 40.0f});

    drop->MagnetItem(target);
    EXPECT_TRUE(drop->magnet);
    EXPECT_NEAR(drop->transform().position().y - start.y, 0.075f, 1e-5f) << "the first step is taken at once";
    // Each physics step moves it by the current speed, which then grows by 12 % while below 0.95.
    float expected = 0.075f * 1.12f;
    float last = drop->transform().position().y;
    // Starts at 1 because MagnetItem has already taken the first step of 0.075; the expected speed
    // above is accordingly the one for the second step.
    int steps = 1;
    while (steps < 30) {
        // A frame need not hold exactly one physics step, so the steps are counted from the clock.
        // With none the drop must not move; with two it moves by both speeds in turn.
        const std::int64_t before = rt::Time::fixedStepCount();
        w->Frames(1);
        float moved = 0.0f;
        for (std::int64_t i = before; i < rt::Time::fixedStepCount(); ++i, ++steps) {
            moved += expected;
            // The limit is tested before growing, so the speed ends a little above it: 0.075 grown
            // 22 times is about 0.908, still below 0.95, and the 23rd growth gives 1.016, where it
            // stays.
            if (expected < 0.95f) expected *= 1.12f;
        }
        const float y = drop->transform().position().y;
        ASSERT_NEAR(y - last, moved, 1e-3f) << "after step " << steps;
        ASSERT_NEAR(drop->magnetSpeed, expected, 1e-3f) << "after step " << steps;
        EXPECT_EQ(glow->transform().position(), drop->transform().position()) << "the glow follows";
        last = y;
    }
    EXPECT_NEAR(drop->magnetSpeed, 1.016f, 0.001f);

    // About 25 units are left, some 25 steps at 1.016 a step, which one second of physics steps
    // covers with room to spare.
    w->RunSeconds(1.0f);
    const float left = (target->transform().position() - drop->transform().position()).length();
    EXPECT_LE(left, DropItemInfo::kMagnetStopDistance);
    EXPECT_GT(left, 0.0f) << "a step never carries it past its target";
    EXPECT_FALSE(drop->magnet);
}

// Two separate refusals: a drop in use without a target, then a released drop with a valid one.
// The second must not even keep the target, or the object would carry it into its next use.
TEST_F(DropItemsTest, FlyToIsIgnoredForAFreeDropOrWithoutTarget) {
    DropItemInfo* drop = DropById(kStone);
    drop->MagnetItem(nullptr);
    EXPECT_FALSE(drop->magnet);
    rt::GameObject* target = w->scene.createObject("MagnetTarget");
    drop->DisableItem();
    drop->MagnetItem(target);
    EXPECT_FALSE(drop->magnet);
    EXPECT_FALSE(drop->MagnetTargetTf);
}

TEST_F(DropItemsTest, AGlowWhoseItemIsGoneLetsGoWithinATenthOfASecond) {
    DropItemInfo* drop = DropById(kLegendSword);
    rt::GameObject* glow = drop->GetDropItemEffect();
    auto* checker = glow->getComponent<EnableObjectChecker>();
    ASSERT_TRUE(checker->GetUsingThisObject());
    EXPECT_EQ(checker->checkObj.get(), &drop->gameObject());
    // Destroying the object goes past DisableItem, so nothing tells the glow. Its checker has to
    // notice by itself that checkObj is gone and then give the glow back.
    w->scene.destroy(&drop->gameObject());
    w->Frames(1);
    w->RunSeconds(0.1f);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FALSE(checker->GetUsingThisObject());
    // Letting go covers the manager's lists as well as the glow object; an entry left behind would
    // keep a free glow listed as in use.
    EXPECT_TRUE(fx->inUseItemEffects.empty());
    EXPECT_TRUE(fx->dropItemEffectsInRoom[kRoom].empty());
}

}  // namespace
}  // namespace game
