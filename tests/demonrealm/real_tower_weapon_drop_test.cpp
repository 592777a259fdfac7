// The global drop multiplier: the drop potion's buff, the owned costumes' shares, the artifacts'
// bonus, the lucky-drop option and the title bonus, each argument optional.
#include <gtest/gtest.h>

#include <ostream>

#include "artifacts/artifact_manager.h"
#include "demonrealm/real_tower_weapon_drop.h"
#include "items/equipment_manager.h"
#include "items/equipment_option_items.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/duration_system.h"
#include "progression/title_bonus_type.h"
#include "progression/title_manager.h"
#include "shops/in_app_purchase_manager.h"
#include "support/case_name.h"

namespace game {
namespace {

// The costumes a shop manager holds as owned.
struct Owned {
    bool holyKnight0, goldKnight0, holyKnight1, santaKnight;
};
constexpr Owned kNothing{false, false, false, false};
// Must match what a default InAppPurchaseManager owns. The last test of this file checks those
// defaults.
constexpr Owned kNewPlayer{true, true, false, false};
constexpr Owned kAllFour{true, true, true, true};

// Each `with` flag decides whether the service is passed or a null pointer takes its place. The
// values beside it are filled in either way, so a row can show that a bonus without its service is
// ignored.
struct MultiplierCase {
    const char* name;
    bool withDurations;
    // Only whether time is left matters: 40 seconds and 1 second both add 0.2.
    int dropPotionSeconds;  // left on the drop potion's buff
    bool withShop;
    Owned owned;
    bool withArtifacts;
    float artifactBonus;
    bool withEquipment;
    int luckyDrop;
    float titleBonus;  // TitleBonusType::DropPer of the title manager (none when 0)
    float expected;
};
void PrintTo(const MultiplierCase& c, std::ostream* os) { *os << c.name; }

// The title manager of a test: its drop bonus as given, 0 for every other type.
class GivenDropTitle : public TitleManager {
public:
    // Answers DropPer alone, so a multiplier that asked for another title bonus would miss the
    // expected sum.
    float GetBonusValue(TitleBonusType type) const override { return type == TitleBonusType::DropPer ? drop : 0.0f; }
    float drop = 0.0f;
};

class DropMultiplier : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(DropMultiplier, AddsWhatIsOwnedAndThere) {
    const MultiplierCase& c = GetParam();
    rt::Scene scene;
    // For a bonus of 0 no title manager is created at all, which also covers the lookup finding
    // none.
    if (c.titleBonus != 0.0f) scene.createObject("GameManager")->addComponent<GivenDropTitle>()->drop = c.titleBonus;
    // Checks the static lookup before the multiplier depends on it. A wrong title bonus stops the
    // case here instead of appearing as a wrong sum.
    ASSERT_FLOAT_EQ(TitleManager::Bonus(TitleBonusType::DropPer), c.titleBonus);

    DurationSystem durations;
    durations.durationTime[static_cast<std::size_t>(DurationSystem::CheckType::DropPotion)] = c.dropPotionSeconds;
    InAppPurchaseManager shop;
    // All four flags are written, the false ones too, because a new shop manager already owns two
    // costumes.
    shop.haveHolyKnight0 = c.owned.holyKnight0;
    shop.haveGoldKnight0 = c.owned.goldKnight0;
    shop.haveHolyKnight1 = c.owned.holyKnight1;
    shop.haveSantaKnight = c.owned.santaKnight;
    ArtifactManager artifacts;
    artifacts.amountDropPlusPer = c.artifactBonus;
    EquipmentManager equipment;
    // With 0 no ring is worn, so those rows run with empty equipment.
    if (c.luckyDrop != 0)
        test::Wear(equipment, test::RingWith(ItemInfo::ItemOption::LuckyDrop, c.luckyDrop),
                   EquipmentManager::EquipmentSlot::Ring0);

    // Title bonuses have no argument here. They come through TitleManager, which is why a row
    // without any service can still exceed 1.
    const float m = RealTowerWeaponDrop::GetMultiplier(
        c.withDurations ? &durations : nullptr, c.withShop ? &shop : nullptr, c.withArtifacts ? &artifacts : nullptr,
        c.withEquipment ? &equipment : nullptr);
    // The sum is built from float fractions, so the comparison allows for rounding in the last
    // places.
    EXPECT_FLOAT_EQ(m, c.expected);
    scene.shutdown();
}

// Bonuses are added to 1, not multiplied with each other: 0.15 and 0.25 for a new player's
// costumes give 1.4, where a product would give 1.4375. All four costumes make 1 + 0.15 + 0.25 +
// 0.2 + 0.1 = 1.7. Lucky drop counts in hundredths, so 15 adds 0.15. The row "everything" is 1 +
// 0.7 + 0.2 + 0.1 + 0.05 + 0.02 = 2.07.
INSTANTIATE_TEST_SUITE_P(
    Table, DropMultiplier,
    ::testing::Values(
        MultiplierCase{"no services at all", false, 0, false, kAllFour, false, 0.0f, false, 0, 0.0f, 1.0f},
        MultiplierCase{"no costume owned", true, 0, true, kNothing, true, 0.0f, true, 0, 0.0f, 1.0f},
        MultiplierCase{"the first holy knight alone", true, 0, true, {true, false, false, false}, true, 0.0f, true, 0,
                       0.0f, 1.15f},
        MultiplierCase{"the first gold knight alone", true, 0, true, {false, true, false, false}, true, 0.0f, true, 0,
                       0.0f, 1.25f},
        MultiplierCase{"the second holy knight alone", true, 0, true, {false, false, true, false}, true, 0.0f, true, 0,
                       0.0f, 1.2f},
        MultiplierCase{"the Santa knight alone", true, 0, true, {false, false, false, true}, true, 0.0f, true, 0, 0.0f,
                       1.1f},
        MultiplierCase{"a new player's costumes", true, 0, true, kNewPlayer, true, 0.0f, true, 0, 0.0f, 1.4f},
        MultiplierCase{"all four costumes", true, 0, true, kAllFour, true, 0.0f, true, 0, 0.0f, 1.7f},
        MultiplierCase{"the drop potion with a new player's costumes", true, 40, true, kNewPlayer, true, 0.0f, true, 0,
                       0.0f, 1.6f},
        MultiplierCase{"the drop potion with all four costumes", true, 40, true, kAllFour, true, 0.0f, true, 0, 0.0f,
                       1.9f},
        MultiplierCase{"the drop potion's last second still counts", true, 1, true, kNothing, true, 0.0f, true, 0, 0.0f,
                       1.2f},
        MultiplierCase{"a drop potion without the timed-buff system adds nothing", false, 40, true, kNothing, true, 0.0f,
                       true, 0, 0.0f, 1.0f},
        MultiplierCase{"artifacts on a new player", true, 0, true, kNewPlayer, true, 0.25f, true, 0, 0.0f, 1.65f},
        MultiplierCase{"lucky drop 15 on a new player", true, 0, true, kNewPlayer, true, 0.0f, true, 15, 0.0f, 1.55f},
        MultiplierCase{"a title's drop bonus on a new player", true, 0, true, kNewPlayer, true, 0.0f, true, 0, 0.03f,
                       1.43f},
        MultiplierCase{"everything", true, 40, true, kAllFour, true, 0.1f, true, 5, 0.02f, 2.07f},
        MultiplierCase{"bonuses of missing services add nothing", false, 40, false, kAllFour, false, 0.5f, false, 30,
                       0.0f, 1.0f},
        MultiplierCase{"the title bonus needs no service", false, 0, false, kNothing, false, 0.0f, false, 0, 0.05f,
                       1.05f}),
    test_support::CaseName{});

// A new player's shop manager owns the two first costumes and no other.
TEST(DropMultiplierCostumes, ANewPlayerOwnsOnlyTheTwoFirstCostumes) {
    // Left untouched after construction, so these are the defaults that kNewPlayer has to mirror.
    const InAppPurchaseManager shop;
    EXPECT_TRUE(shop.haveHolyKnight0);
    EXPECT_TRUE(shop.haveGoldKnight0);
    EXPECT_FALSE(shop.haveHolyKnight1);
    EXPECT_FALSE(shop.haveSantaKnight);
    // Ties the defaults to their effect: with the shop as the only service, 1 + 0.15 + 0.25 = 1.4.
    EXPECT_FLOAT_EQ(RealTowerWeaponDrop::GetMultiplier(nullptr, &shop, nullptr, nullptr), 1.4f);
}

}  // namespace
}  // namespace game
