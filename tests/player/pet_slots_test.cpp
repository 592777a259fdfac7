// The pet slots: ownership, SetPet / UnsetPet, the latest-pet swap, the stored slots (with the
// older single-slot key, duplicates and kinds not owned), the cloud re-read, the buff timers,
// the bonuses and which pet holds the magnet, as a table of sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "body_test_world.h"
#include "platform/physics/collider2d.h"
#include "player/pet_follower.h"
#include "player/pet_ownership.h"
#include "support/case_name.h"

namespace game {
namespace {

using test::BodyWorld;
using Prefs = rt::SecurePrefs;
using Buff = DurationSystem::CheckType;

// Kinds are plain integers because the same numbers are passed to SetPet and stored under the slot
// keys. The highest one here is 11, and the tests below use 12 as the first value that is no kind.
constexpr int kAngel = 0, kPetSlotsSoul = 3, kFire = 4, kWater = 5, kLightning = 6, kDragon = 7, kPetSlotsTornado = 8,
              kPetSlotsMerchant = 9, kPetSlotsTree = 10, kPetSlotsRudolph = 11;

enum class Op { Set, Unset, ChangeLatest, Cloud };
struct Step {
    Op op;
    int a = 0;
    int b = 0;
};
// The arguments are the kind first and the slot second, as in SetPet. Both are plain integers, so
// swapping them compiles without complaint.
Step Set(int kind, int slot) { return {Op::Set, kind, slot}; }
Step Unset(int kind) { return {Op::Unset, kind, 0}; }
Step Swap() { return {Op::ChangeLatest}; }
// Stores `slots` ("NowSetPetNum" 0..3, -2 leaves a key alone) as a cloud load would, then
// re-reads.
struct CloudSlots {
    // The marker for an untouched key is -2 because -1 is itself a stored value, meaning an empty
    // slot.
    std::array<int, 4> slots{-2, -2, -2, -2};
};

// One sequence with its starting store, its steps and the state expected at the end. Rows use
// designated initializers and must keep the declaration order. Expected fields without a default
// become zero when left out, and zero is a real kind and a real slot, so each row should spell
// them out.
struct SlotCase {
    const char* name;
    std::vector<int> owned = {};
    // Stored before the scene is built: key -> value.
    std::vector<std::pair<std::string, int>> storedBefore = {};
    std::vector<Step> steps = {};
    std::optional<CloudSlots> cloud = std::nullopt;  // applied after the steps
    // Expected kind in each slot, with -1 for an empty one.
    std::array<int, 4> slots;
    // The kind that was last replaced or taken out, or -1 for none. Filling an empty slot does not
    // change it.
    int latest;
    // The slot the latest pet left. It reads 3 when nothing was recorded or when the stored number
    // is no slot, such as the 9 in one row.
    int latestSlot;
    // The sum over the pets set at the end: 0.25 for the tornado fairy and 0.2 for little rudolph,
    // so 0.45 with both.
    float moveBonus;
    std::vector<Buff> running = {};  // pet buffs running (all others 0)
    int magnetSlot;             // -1: no pet
    // Grows with the number of pets: 8 for one, 10 for two and 14 for four, with 4.5 for a lone
    // christmas tree fairy. It is compared only on the slot named by magnetSlot, so rows with -1
    // there give a 0 that is not checked.
    float magnetRadius;
    // A key paired with no value must be absent from the store, which differs from a key that is
    // present and holds -1.
    std::vector<std::pair<std::string, std::optional<int>>> storedAfter = {};  // none: absent
    // Zero is a real expectation, that no event was raised, so -1 has to be the value that skips
    // the check.
    int acquiredEvents = -1;  // -1: not checked
    int merchantEvents = -1;  // -1: not checked
};

// The buffs looked at after each sequence. One listed here but not in a row's running list must
// have no time left, while a buff missing from this list is not checked at all.
constexpr Buff kPetBuffs[] = {Buff::PetSoulDamageUp,     Buff::PetFireDamageUp, Buff::PetWaterDamageUp,
                              Buff::PetLightningDamageUp, Buff::PetBossDamageUp, Buff::PetMoveSpeedUp,
                              Buff::PetChristmasMoveSpeedUp};

class PetSlots : public ::testing::TestWithParam<SlotCase> {};

// Prepares ownership and the store, builds the scene, plays the steps and the optional cloud load,
// then compares slots, pet objects, timers, bonus and store. The last part takes every pet out, so
// anything that depends on filled slots or stored values has to be checked before it.
TEST_P(PetSlots, Sequence) {
    const SlotCase& c = GetParam();
    BodyWorld w;
    // Ownership and stored values must be in place before Build, because rows without steps expect
    // the slots to be restored by then. The row's own values are written after the grants, so a
    // row can also replace an ownership marker.
    for (int kind : c.owned) PetOwnership::Grant(kind);
    for (const auto& [key, value] : c.storedBefore) Prefs::setInt(key, value);
    w.Build();
    PetManager& pets = *w.pets;
    for (const Step& s : c.steps) {
        switch (s.op) {
            case Op::Set: pets.SetPet(s.a, s.b); break;
            case Op::Unset: pets.UnsetPet(s.a); break;
            case Op::ChangeLatest: pets.ChangeLatestSetPet(); break;
            case Op::Cloud: break;
        }
    }
    if (c.cloud) {
        for (int slot = 0; slot < 4; ++slot)
            if (c.cloud->slots[static_cast<std::size_t>(slot)] != -2)
                Prefs::setInt("NowSetPetNum" + std::to_string(slot), c.cloud->slots[static_cast<std::size_t>(slot)]);
        // The re-read empties all slots before filling them from the store. Unlike UnsetPet, this
        // does not record a latest pet: the row that starts with the tornado fairy and little
        // rudolph still ends with latest -1 and slot 3.
        pets.SetInfoWithCloud();
    }
    // Without this frame, pets that were replaced or taken out would still be in the scene and be
    // included in the follower count below.
    w.Frames(1);  // destructions happen at the frame's end

    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const int kind = c.slots[static_cast<std::size_t>(slot)];
        EXPECT_EQ(pets.GetNowSetPetNum(slot), kind);
        rt::GameObject* pet = pets.GetNowSetPet(slot);
        // The stored value is deliberately not compared for empty slots, because it need not be
        // -1. A stored 57 read at the start gives an empty slot but stays in the store.
        if (kind < 0) {
            EXPECT_EQ(pet, nullptr) << "an empty slot has no pet beside it";
            continue;
        }
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->name(), std::string(PetManager::KindName(kind)) + "(Clone)");
        EXPECT_TRUE(pet->activeInHierarchy());
        // The fallback -99 is neither a kind nor the empty marker, so a missing key cannot pass as
        // a match.
        EXPECT_EQ(Prefs::getInt("NowSetPetNum" + std::to_string(slot), -99), kind);
        rt::GameObject* magnet = pet->find("Magnet");
        ASSERT_NE(magnet, nullptr);
        // Each pet has its own magnet object and at most one may be active. After the tornado
        // fairy is taken out, little rudolph's magnet stays off as well, so that row expects -1
        // although a pet is still set.
        EXPECT_EQ(magnet->activeSelf(), slot == c.magnetSlot);
        if (slot == c.magnetSlot) {
            EXPECT_FLOAT_EQ(magnet->getComponent<rt::CircleCollider2D>()->radius(), c.magnetRadius);
        }
    }
    // No pet object outlives its slot.
    int followers = 0;
    // Counting the root objects that follow the player finds leftovers which no slot points to any
    // more and which the loop above would therefore miss.
    for (const rt::GameObject* root : w.scene.roots())
        if (root->getComponent<PlayerFollower>()) ++followers;
    EXPECT_EQ(followers, static_cast<int>(std::count_if(c.slots.begin(), c.slots.end(), [](int k) { return k >= 0; })));

    EXPECT_EQ(pets.GetLatestSetPetNum(), c.latest);
    EXPECT_EQ(pets.GetLatestSetPetSlotNum(), c.latestSlot);
    EXPECT_FLOAT_EQ(pets.GetMoveSpeedPlusPer(), c.moveBonus);
    // The move speed holds the bonus: taking every pet out takes exactly the bonus off it.
    const float withPets = w.controller->GetMoveSpeedMul();
    for (Buff b : kPetBuffs) {
        const bool expected = std::find(c.running.begin(), c.running.end(), b) != c.running.end();
        EXPECT_EQ(w.durations->GetValueDuration(b) > 0, expected) << DurationSystem::TypeName(static_cast<int>(b));
        if (expected) {
            // The timer must still show its full length after the frame that was stepped above.
            EXPECT_EQ(w.durations->TimerText(w.durations->GetValueDuration(b)), "1:00");
        }
    }
    for (const auto& [key, value] : c.storedAfter) {
        SCOPED_TRACE(key);
        // Presence is checked apart from the value, which is how the row with the older key proves
        // that NowSetPetNum was removed after its kind moved to NowSetPetNum0.
        EXPECT_EQ(Prefs::hasKey(key), value.has_value());
        if (value) {
            EXPECT_EQ(Prefs::getInt(key, -99), *value);
        }
    }
    // All kinds are passed, including those not set, so UnsetPet has to do nothing for a kind that
    // no slot holds.
    for (int kind = 0; kind < PetManager::maxPetNum; ++kind) pets.UnsetPet(kind);
    // Subtracting two floats leaves a rounding error, so the difference is compared with a small
    // tolerance.
    EXPECT_NEAR(withPets - w.controller->GetMoveSpeedMul(), c.moveBonus, 1e-5f);
    if (c.acquiredEvents >= 0) {
        const auto& events = w.tutorial->receivedEvents;
        // The count is taken after all pets were removed, so UnsetPet must not raise this event
        // either.
        EXPECT_EQ(std::count(events.begin(), events.end(), TutorialEvent::PetAcquired), c.acquiredEvents);
    }
    if (c.merchantEvents >= 0) {
        const auto& events = w.tutorial->receivedEvents;
        EXPECT_EQ(std::count(events.begin(), events.end(), TutorialEvent::MerchantPetEquipped), c.merchantEvents);
    }
}

const std::array<int, 4> kEmpty{-1, -1, -1, -1};

// The swap rows can be traced by hand. The dragon set over the water fairy in slot 2 makes water
// the latest. One swap puts water back and makes the dragon the latest, and a second swap reverses
// that again. Setting a kind into its own slot again makes it its own latest pet, but raises no
// second event. When the store names a kind twice, the lowest slot keeps it and the others are
// emptied and stored as -1.
INSTANTIATE_TEST_SUITE_P(
    Table, PetSlots,
    ::testing::Values(
        SlotCase{.name = "tornado fairy and little rudolph give 0.45 and start both timers",
                 .owned = {kPetSlotsTornado, kPetSlotsRudolph},
                 .steps = {Set(kPetSlotsTornado, 0), Set(kPetSlotsRudolph, 1)},
                 .slots = {kPetSlotsTornado, kPetSlotsRudolph, -1, -1},
                 .latest = -1,
                 .latestSlot = 3,
                 .moveBonus = 0.45f,
                 .running = {Buff::PetMoveSpeedUp, Buff::PetChristmasMoveSpeedUp},
                 .magnetSlot = 0,
                 .magnetRadius = 10.0f,
                 .acquiredEvents = 2},
        SlotCase{.name = "a pet set over another makes it the latest and the swap goes back and forth",
                 .owned = {kPetSlotsSoul, kFire, kWater, kLightning, kDragon},
                 .steps = {Set(kPetSlotsSoul, 0), Set(kFire, 1), Set(kWater, 2), Set(kLightning, 3), Set(kDragon, 2), Swap(),
                           Swap()},
                 .slots = {kPetSlotsSoul, kFire, kDragon, kLightning},
                 .latest = kWater,
                 .latestSlot = 2,
                 .moveBonus = 0.0f,
                 .running = {Buff::PetSoulDamageUp, Buff::PetFireDamageUp, Buff::PetLightningDamageUp,
                             Buff::PetBossDamageUp},
                 .magnetSlot = 0,
                 .magnetRadius = 14.0f,
                 .storedAfter = {{"LatestSetPetNum", kWater}, {"LatestSetPetSlotNum", 2}}},
        SlotCase{.name = "one swap puts the latest pet back",
                 .owned = {kPetSlotsSoul, kFire, kWater, kLightning, kDragon},
                 .steps = {Set(kPetSlotsSoul, 0), Set(kFire, 1), Set(kWater, 2), Set(kLightning, 3), Set(kDragon, 2), Swap()},
                 .slots = {kPetSlotsSoul, kFire, kWater, kLightning},
                 .latest = kDragon,
                 .latestSlot = 2,
                 .moveBonus = 0.0f,
                 .running = {Buff::PetSoulDamageUp, Buff::PetFireDamageUp, Buff::PetWaterDamageUp,
                             Buff::PetLightningDamageUp},
                 .magnetSlot = 0,
                 .magnetRadius = 14.0f},
        SlotCase{.name = "the same kind into its own slot again raises no second event",
                 .owned = {kPetSlotsSoul},
                 .steps = {Set(kPetSlotsSoul, 1), Set(kPetSlotsSoul, 1)},
                 .slots = {-1, kPetSlotsSoul, -1, -1},
                 .latest = kPetSlotsSoul,
                 .latestSlot = 1,
                 .moveBonus = 0.0f,
                 .running = {Buff::PetSoulDamageUp},
                 .magnetSlot = 1,
                 .magnetRadius = 8.0f,
                 .acquiredEvents = 1},
        SlotCase{.name = "a kind another slot holds is not set twice",
                 .owned = {kPetSlotsTornado},
                 .steps = {Set(kPetSlotsTornado, 0), Set(kPetSlotsTornado, 2)},
                 .slots = {kPetSlotsTornado, -1, -1, -1},
                 .latest = -1,
                 .latestSlot = 3,
                 .moveBonus = 0.25f,
                 .running = {Buff::PetMoveSpeedUp},
                 .magnetSlot = 0,
                 .magnetRadius = 8.0f},
        SlotCase{.name = "a kind not owned empties the slot and ends the old pet's timer",
                 .owned = {kPetSlotsSoul},
                 .steps = {Set(kPetSlotsSoul, 0), Set(kFire, 0)},
                 .slots = kEmpty,
                 .latest = kPetSlotsSoul,
                 .latestSlot = 0,
                 .moveBonus = 0.0f,
                 .running = {},
                 .magnetSlot = -1,
                 .magnetRadius = 0.0f,
                 .storedAfter = {{"NowSetPetNum0", -1}}},
        SlotCase{.name = "taking the speed pet out ends its timer and its bonus",
                 .owned = {kPetSlotsTornado, kPetSlotsRudolph},
                 .steps = {Set(kPetSlotsTornado, 0), Set(kPetSlotsRudolph, 1), Unset(kPetSlotsTornado)},
                 .slots = {-1, kPetSlotsRudolph, -1, -1},
                 .latest = kPetSlotsTornado,
                 .latestSlot = 0,
                 .moveBonus = 0.2f,
                 .running = {Buff::PetChristmasMoveSpeedUp},
                 // The magnet moves only at the next SetPet.
                 .magnetSlot = -1,
                 .magnetRadius = 0.0f},
        SlotCase{.name = "a lone christmas tree fairy pulls from 4.5",
                 .owned = {kPetSlotsTree},
                 .steps = {Set(kPetSlotsTree, 2)},
                 .slots = {-1, -1, kPetSlotsTree, -1},
                 .latest = -1,
                 .latestSlot = 3,
                 .moveBonus = 0.0f,
                 .running = {},
                 .magnetSlot = 2,
                 .magnetRadius = 4.5f},
        SlotCase{.name = "four pets pull from 14 on the lowest occupied slot",
                 .owned = {kAngel, kPetSlotsTree, kPetSlotsMerchant, kPetSlotsRudolph},
                 .steps = {Set(kPetSlotsTree, 1), Set(kPetSlotsMerchant, 2), Set(kPetSlotsRudolph, 3), Set(kAngel, 0)},
                 .slots = {kAngel, kPetSlotsTree, kPetSlotsMerchant, kPetSlotsRudolph},
                 .latest = -1,
                 .latestSlot = 3,
                 .moveBonus = 0.2f,
                 .running = {Buff::PetChristmasMoveSpeedUp},
                 .magnetSlot = 0,
                 .magnetRadius = 14.0f},
        SlotCase{.name = "the older single slot key moves to slot 0",
                 .owned = {kPetSlotsTornado},
                 .storedBefore = {{"NowSetPetNum", kPetSlotsTornado}},
                 .slots = {kPetSlotsTornado, -1, -1, -1},
                 .latest = -1,
                 .latestSlot = 3,
                 .moveBonus = 0.25f,
                 .running = {Buff::PetMoveSpeedUp},
                 .magnetSlot = 0,
                 .magnetRadius = 8.0f,
                 .storedAfter = {{"NowSetPetNum", std::nullopt}, {"NowSetPetNum0", kPetSlotsTornado}},
                 .acquiredEvents = 0},
        SlotCase{.name = "a stored kind named twice is kept in its first slot only",
                 .owned = {kPetSlotsTornado, kPetSlotsRudolph},
                 .storedBefore = {{"NowSetPetNum0", kPetSlotsTornado}, {"NowSetPetNum1", kPetSlotsTornado}, {"NowSetPetNum3", kPetSlotsRudolph}},
                 .slots = {kPetSlotsTornado, -1, -1, kPetSlotsRudolph},
                 .latest = -1,
                 .latestSlot = 3,
                 .moveBonus = 0.45f,
                 .running = {Buff::PetMoveSpeedUp, Buff::PetChristmasMoveSpeedUp},
                 .magnetSlot = 0,
                 .magnetRadius = 10.0f,
                 .storedAfter = {{"NowSetPetNum1", -1}}},
        SlotCase{.name = "a stored kind not owned is cleared and other values stay stored",
                 .owned = {},
                 .storedBefore = {{"NowSetPetNum0", kFire}, {"NowSetPetNum1", 57}, {"LatestSetPetSlotNum", 9}},
                 .slots = kEmpty,
                 .latest = -1,
                 .latestSlot = 3,
                 .moveBonus = 0.0f,
                 .running = {},
                 .magnetSlot = -1,
                 .magnetRadius = 0.0f,
                 .storedAfter = {{"NowSetPetNum0", -1}, {"NowSetPetNum1", 57}}},
        SlotCase{.name = "a marker of another kind does not own",
                 .owned = {},
                 .storedBefore = {{"HaveTornadoFairy", PetOwnership::HaveValue(kPetSlotsRudolph)}, {"NowSetPetNum0", kPetSlotsTornado}},
                 .slots = kEmpty,
                 .latest = -1,
                 .latestSlot = 3,
                 .moveBonus = 0.0f,
                 .running = {},
                 .magnetSlot = -1,
                 .magnetRadius = 0.0f},
        SlotCase{.name = "the cloud re-read takes every pet out first and keeps a kind in its first slot",
                 .owned = {kPetSlotsTornado, kPetSlotsRudolph, kPetSlotsSoul},
                 .steps = {Set(kPetSlotsTornado, 0), Set(kPetSlotsRudolph, 1)},
                 .cloud = CloudSlots{{kPetSlotsSoul, kPetSlotsSoul, kPetSlotsRudolph, -1}},
                 .slots = {kPetSlotsSoul, -1, kPetSlotsRudolph, -1},
                 .latest = -1,
                 .latestSlot = 3,
                 .moveBonus = 0.2f,
                 .running = {Buff::PetSoulDamageUp, Buff::PetChristmasMoveSpeedUp},
                 .magnetSlot = 0,
                 .magnetRadius = 10.0f,
                 .storedAfter = {{"NowSetPetNum1", -1}, {"NowSetPetNum3", -1}}},
        SlotCase{.name = "pets the cloud re-read brings back raise no acquired events",
                 .owned = {kPetSlotsTornado, kPetSlotsMerchant, kPetSlotsSoul},
                 .steps = {Set(kPetSlotsTornado, 0)},
                 .cloud = CloudSlots{{kPetSlotsMerchant, kPetSlotsSoul, -1, -1}},
                 .slots = {kPetSlotsMerchant, kPetSlotsSoul, -1, -1},
                 .latest = -1,
                 .latestSlot = 3,
                 .moveBonus = 0.0f,
                 .running = {Buff::PetSoulDamageUp},
                 .magnetSlot = 0,
                 .magnetRadius = 10.0f,
                 .acquiredEvents = 1,  // the player's own SetPet only
                 .merchantEvents = 0},
        SlotCase{.name = "a stored latest pet that is no kind reads as none",
                 .owned = {},
                 .storedBefore = {{"LatestSetPetNum", 57}, {"LatestSetPetSlotNum", 1}},
                 .slots = kEmpty,
                 .latest = -1,
                 .latestSlot = 1,
                 .moveBonus = 0.0f,
                 .running = {},
                 .magnetSlot = -1,
                 .magnetRadius = 0.0f},
        SlotCase{.name = "the cloud re-read clears a stored value that is no kind",
                 .owned = {kPetSlotsTornado},
                 .cloud = CloudSlots{{77, kPetSlotsTornado, -1, -1}},
                 .slots = {-1, kPetSlotsTornado, -1, -1},
                 .latest = -1,
                 .latestSlot = 3,
                 .moveBonus = 0.25f,
                 .running = {Buff::PetMoveSpeedUp},
                 .magnetSlot = 1,
                 .magnetRadius = 8.0f,
                 .storedAfter = {{"NowSetPetNum0", -1}}}),
    test_support::CaseName{});

// Follows the slot suggested for a new pet through a filling sequence: the lowest free slot while
// there is one, then the slot of the latest pet. The quick-change button needs both a latest pet
// and four filled slots.
TEST(PetQueries, PossibleSlotAndQuickChangeFollowTheSlots) {
    BodyWorld w;
    for (int k : {kPetSlotsSoul, kFire, kWater, kLightning, kDragon}) PetOwnership::Grant(k);
    w.Build();
    PetManager& pets = *w.pets;
    EXPECT_EQ(pets.GetNowPossibleSlot(), 0);
    pets.SetPet(kPetSlotsSoul, 0);
    pets.SetPet(kFire, 2);
    // Slots 0 and 2 are taken, so the gap at 1 comes before the free slot 3.
    EXPECT_EQ(pets.GetNowPossibleSlot(), 1);
    pets.SetPet(kWater, 1);
    pets.SetPet(kLightning, 3);
    // Every pet so far went into an empty slot, so no latest pet was recorded and the remembered
    // slot still has its default of 3.
    EXPECT_EQ(pets.GetNowPossibleSlot(), 3) << "all full: the remembered slot";
    EXPECT_FALSE(pets.CheckViewQuickChangeBt()) << "no latest pet yet";
    // The dragon replaces the water fairy in slot 1. This records a latest pet together with its
    // slot, so the button appears and the suggestion moves from 3 to 1.
    pets.SetPet(kDragon, 1);
    EXPECT_TRUE(pets.CheckViewQuickChangeBt());
    EXPECT_EQ(pets.GetNowPossibleSlot(), 1);
    pets.UnsetPet(kPetSlotsSoul);
    EXPECT_FALSE(pets.CheckViewQuickChangeBt()) << "a slot is free";
    // The two values just outside the valid kinds 0 to 11 must be answered with false.
    EXPECT_FALSE(pets.GetHavePet(-1));
    EXPECT_FALSE(pets.GetHavePet(12));
}

// The quick-change button shows exactly when the swap would happen, whatever the store held.
struct StoredLatestCase {
    const char* name;
    // The raw number written to the store before the scene is built, while latest is what the
    // manager should report for it. They are equal only when the number is a real kind.
    int stored;
    int latest;
    bool swaps;
};

class PetStoredLatest : public ::testing::TestWithParam<StoredLatestCase> {};

// Checks that the button and the swap use the same condition. All four slots are filled, so the
// stored latest pet alone decides the outcome.
TEST_P(PetStoredLatest, QuickChangeButtonMatchesTheSwap) {
    const StoredLatestCase& c = GetParam();
    BodyWorld w;
    for (int k : {kPetSlotsSoul, kFire, kWater, kLightning, kDragon}) PetOwnership::Grant(k);
    Prefs::setInt("LatestSetPetNum", c.stored);
    // Slot 2 is where a successful swap must land, so the last check looks there for either the
    // stored kind or the water fairy.
    Prefs::setInt("LatestSetPetSlotNum", 2);
    w.Build();
    PetManager& pets = *w.pets;
    // The four pets go into empty slots, which leaves the latest pet read from the store as it
    // was.
    pets.SetPet(kPetSlotsSoul, 0);
    pets.SetPet(kFire, 1);
    pets.SetPet(kWater, 2);
    pets.SetPet(kLightning, 3);
    EXPECT_EQ(pets.GetLatestSetPetNum(), c.latest);
    EXPECT_EQ(pets.CheckViewQuickChangeBt(), c.swaps);
    // The swap changes the slots and the latest pet, so it has to come after the two queries. Its
    // return value tells whether it happened.
    EXPECT_EQ(pets.ChangeLatestSetPet(), c.swaps);
    EXPECT_EQ(pets.GetNowSetPetNum(2), c.swaps ? c.stored : kWater);
}

// Numbers outside the kinds read as -1 and disable the swap, with 12 as the closest one above 11.
// The dragon is owned and in no slot, so it trades places with the water fairy in slot 2.
INSTANTIATE_TEST_SUITE_P(Table, PetStoredLatest,
                         ::testing::Values(StoredLatestCase{"above the kinds", 57, -1, false},
                                           StoredLatestCase{"just above the kinds", 12, -1, false},
                                           StoredLatestCase{"below -1", -4, -1, false},
                                           StoredLatestCase{"an owned kind not set", kDragon, kDragon, true}),
                         test_support::CaseName{});

// The buttons must be hidden at the start, appear when the fairy is set and disappear when it is
// taken out, in both the Pc and the Mob layout.
TEST(PetQueries, MerchantFairyShowsTheQuickShopButtonsAndOpensTheShop) {
    BodyWorld w;
    PetOwnership::Grant(kPetSlotsMerchant);
    w.Build();
    const char* paths[] = {"NormalPanel/RightBottom/Pc/Buttons/QuickShopBt", "NormalPanel/RightBottom/Mob/Buttons/QuickShopBt"};
    // activeSelf reads the button's own switch, so the result does not depend on whether the panel
    // around it is shown.
    for (const char* p : paths) EXPECT_FALSE(w.canvas->find(p)->activeSelf()) << p;
    w.pets->SetPet(kPetSlotsMerchant, 0);
    for (const char* p : paths) EXPECT_TRUE(w.canvas->find(p)->activeSelf()) << p;
    w.pets->UnsetPet(kPetSlotsMerchant);
    for (const char* p : paths) EXPECT_FALSE(w.canvas->find(p)->activeSelf()) << p;
}

// Ownership is stored as a marker value under a key for each kind. The markers must differ,
// because a marker copied from another kind must not count as owning this one, which a row of the
// slot table relies on.
TEST(PetQueries, MarkersAreDistinctPerKindAndNamedKeys) {
    for (int a = 0; a < PetOwnership::kKindCount; ++a) {
        // The key is the kind's name with Have in front, for example HaveTornadoFairy. Changing a
        // name would change the key under which ownership is looked up.
        EXPECT_EQ(PetOwnership::HaveKey(a), "Have" + std::string(PetOwnership::KindName(a)));
        EXPECT_NE(PetManager::GetHavePetValue(a), 0);
        // Starting at a + 1 compares each pair once and keeps a kind from being compared with
        // itself.
        for (int b = a + 1; b < PetOwnership::kKindCount; ++b)
            EXPECT_NE(PetManager::GetHavePetValue(a), PetManager::GetHavePetValue(b));
    }
    EXPECT_EQ(PetOwnership::HaveKey(12), "");
    // Names are matched with exact case: the spelling in lower case finds no kind.
    EXPECT_EQ(PetOwnership::KindFromName("LittleRudolph"), std::optional<int>(kPetSlotsRudolph));
    EXPECT_EQ(PetOwnership::KindFromName("littlerudolph"), std::nullopt);
}

}  // namespace
}  // namespace game
