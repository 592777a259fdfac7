// The global drop multiplier: the drop potion's buff, the fixed 0.7, the artifacts' bonus and the
// lucky-drop option, each argument optional.
#include <gtest/gtest.h>

#include <ostream>

#include "artifacts/artifact_manager.h"
#include "demonrealm/real_tower_weapon_drop.h"
#include "items/equipment_manager.h"
#include "items/equipment_option_items.h"
#include "player/duration_system.h"
#include "support/case_name.h"

namespace game {
namespace {

struct MultiplierCase {
    const char* name;
    bool withDurations, buffRunning;
    bool withArtifacts;
    float artifactBonus;
    bool withEquipment;
    int luckyDrop;
    float expected;
};
void PrintTo(const MultiplierCase& c, std::ostream* os) { *os << c.name; }

class DropMultiplier : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(DropMultiplier, AddsWhatIsThere) {
    const MultiplierCase& c = GetParam();
    DurationSystem durations;
    if (c.buffRunning) durations.durationTime[static_cast<std::size_t>(DurationSystem::CheckType::DropPotion)] = 40;
    ArtifactManager artifacts;
    artifacts.amountDropPlusPer = c.artifactBonus;
    EquipmentManager equipment;
    if (c.luckyDrop != 0)
        test::Wear(equipment, test::RingWith(ItemInfo::ItemOption::LuckyDrop, c.luckyDrop),
                   EquipmentManager::EquipmentSlot::Ring0);
    const float m = RealTowerWeaponDrop::GetMultiplier(c.withDurations ? &durations : nullptr,
                                                       c.withArtifacts ? &artifacts : nullptr,
                                                       c.withEquipment ? &equipment : nullptr);
    EXPECT_FLOAT_EQ(m, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DropMultiplier,
    ::testing::Values(MultiplierCase{"nothing owned", true, false, true, 0.0f, true, 0, 1.7f},
                      MultiplierCase{"no services at all", false, false, false, 0.0f, false, 0, 1.7f},
                      MultiplierCase{"drop potion running", true, true, true, 0.0f, true, 0, 1.9f},
                      MultiplierCase{"artifacts and lucky drop 15", true, false, true, 0.25f, true, 15, 2.1f},
                      MultiplierCase{"everything", true, true, true, 0.1f, true, 5, 2.05f},
                      MultiplierCase{"bonuses of missing services add nothing", false, true, false, 0.5f, false, 30,
                                     1.7f}),
    test_support::CaseName{});

}  // namespace
}  // namespace game
