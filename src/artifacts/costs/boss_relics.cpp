// Upgrade costs of the boss-relic artifacts: every list asks the material item of the artifact's
// own name, then an amount of Zirl. The material counts follow the row's max level; artifacts
// with equal Zirl amounts share one schedule.
#include <array>
#include <cstddef>
#include <span>

#include "artifacts/costs/artifact_costs.h"
#include "items/item_info.h"

namespace game::artifact_costs {

namespace {

using Name = ArtifactManager::ArtifactName;
using Item = ItemInfo::Item;


// Material counts by max level.
constexpr std::array<int, 3> kCount3{1, 3, 7};
// The span in a table row carries its array's length, so the length of a count schedule also fixes
// how many lists the artifact can fill: this one fills four, lists 0 to 3.
constexpr std::array<int, 4> kCount4{1, 2, 5, 10};
constexpr std::array<int, 5> kCount5{1, 3, 5, 7, 10};

// Zirl schedules.
constexpr std::array<int, 3> kZirlWingMoon{20000, 40000, 60000};
constexpr std::array<int, 3> kZirlStoneCubeShield{30000, 50000, 90000};
constexpr std::array<int, 4> kZirlGlasses{80000, 100000, 150000, 300000};
// Differs from kZirlDarknessEye in list 0 alone (60000 against 50000), so the two can't be merged.
constexpr std::array<int, 5> kZirlCoreCup{60000, 80000, 120000, 160000, 200000};
constexpr std::array<int, 5> kZirlTreasure{40000, 60000, 90000, 120000, 150000};
constexpr std::array<int, 5> kZirlDragonParts{80000, 100000, 140000, 180000, 220000};
// Runs one list ahead of kZirlDragonParts: list 0 here asks 100000, which that schedule reaches at
// list 1, and only the 260000 of list 4 is new.
constexpr std::array<int, 5> kZirlDragonCore{100000, 140000, 180000, 220000, 260000};
constexpr std::array<int, 5> kZirlDarknessEye{50000, 80000, 120000, 160000, 200000};
constexpr std::array<int, 5> kZirlTriangle{100000, 150000, 200000, 250000, 300000};
constexpr std::array<int, 5> kZirlAncientBlood{200000, 300000, 400000, 500000, 600000};
constexpr std::array<int, 5> kZirlHornSoulBook{250000, 350000, 450000, 600000, 750000};
constexpr std::array<int, 5> kZirlMaskEye{500000, 600000, 700000, 800000, 900000};
constexpr std::array<int, 5> kZirlSoulBall{400000, 500000, 600000, 700000, 800000};
// List 2 asks less than list 1 (as much as list 0): kept as the game has always charged it.
constexpr std::array<int, 5> kZirlJewelRuneEyes{700000, 900000, 700000, 1100000, 1300000};

// The spans own nothing: they view the namespace-scope arrays above, which live as long as the
// program. An edit to one of those arrays therefore changes every relic that names it.
struct Relic {
    Name artifact;
    Item material;
    std::span<const int> count;
    std::span<const int> zirl;
};

// The array size has to follow the number of rows. Too many rows don't compile, but too few leave
// zeroed entries with empty spans, which pass the check below and match artifact number 0.
constexpr std::array<Relic, 31> kRelics{{
    {Name::WingCrystal, Item::WingCrystal, kCount3, kZirlWingMoon},
    {Name::MoonCrystal, Item::MoonCrystal, kCount3, kZirlWingMoon},
    {Name::MagicStone, Item::MagicStone, kCount3, kZirlStoneCubeShield},
    {Name::DimensionCube, Item::DimensionCube, kCount3, kZirlStoneCubeShield},
    {Name::DragonShield, Item::DragonShield, kCount3, kZirlStoneCubeShield},
    {Name::MagicGlasses, Item::MagicGlasses, kCount4, kZirlGlasses},
    {Name::CoreOfDarkOverlord, Item::CoreOfDarkOverlord, kCount5, kZirlCoreCup},
    {Name::TreasureOfDeath, Item::TreasureOfDeath, kCount5, kZirlTreasure},
    {Name::DragonsFang, Item::DragonsFang, kCount5, kZirlDragonParts},
    {Name::DragonsHorn, Item::DragonsHorn, kCount5, kZirlDragonParts},
    {Name::DragonsScale, Item::DragonsScale, kCount5, kZirlDragonParts},
    {Name::DragonsCore, Item::DragonsCore, kCount5, kZirlDragonCore},
    {Name::DarknessEye, Item::DarknessEye, kCount5, kZirlDarknessEye},
    {Name::AncientTriangle, Item::AncientTriangle, kCount5, kZirlTriangle},
    {Name::CupOfDeath, Item::CupOfDeath, kCount5, kZirlCoreCup},
    {Name::BookOfDeath, Item::BookOfDeath, kCount5, kZirlDragonParts},
    {Name::CrownOfDeath, Item::CrownOfDeath, kCount5, kZirlDragonCore},
    {Name::CupOfDarkOverLord, Item::CupOfDarkOverLord, kCount5, kZirlDragonParts},
    {Name::FeatherOfDarkOverLord, Item::FeatherOfDarkOverLord, kCount5, kZirlDragonCore},
    {Name::AncientTreasure, Item::AncientTreasure, kCount5, kZirlAncientBlood},
    {Name::BloodCrystal, Item::BloodCrystal, kCount5, kZirlAncientBlood},
    {Name::HornOfDarkOverlord, Item::HornOfDarkOverlord, kCount5, kZirlHornSoulBook},
    {Name::BookOfSoul, Item::BookOfSoul, kCount5, kZirlHornSoulBook},
    {Name::AncientOfMask, Item::AncientOfMask, kCount5, kZirlMaskEye},
    {Name::EyeOfDeath, Item::EyeOfDeath, kCount5, kZirlMaskEye},
    {Name::SoulOfDarkOverLord, Item::SoulOfDarkOverLord, kCount5, kZirlSoulBall},
    {Name::MagicBallOfDark, Item::MagicBallOfDark, kCount5, kZirlSoulBall},
    {Name::AncientJewel, Item::AncientJewel, kCount5, kZirlJewelRuneEyes},
    {Name::RuneOfDeath, Item::RuneOfDeath, kCount5, kZirlJewelRuneEyes},
    {Name::EyeOfDarkOverLord, Item::EyeOfDarkOverLord, kCount5, kZirlJewelRuneEyes},
    {Name::EyeOfDemonDragon, Item::EyeOfDemonDragon, kCount5, kZirlJewelRuneEyes},
}};

// Evaluated at compile time only. It compares lengths, not amounts, so a schedule that dips, as
// kZirlJewelRuneEyes does, passes.
constexpr bool RelicSchedulesMatch() {
    for (const Relic& relic : kRelics)
        if (relic.count.size() != relic.zirl.size()) return false;
    return true;
}
// AppendBossRelics bounds its loop by the count schedule and the row, then indexes the Zirl
// schedule with the same number. Without this check a shorter Zirl schedule would be read past its
// end.
static_assert(RelicSchedulesMatch(), "every relic has one Zirl amount per material count");

}  // namespace

// Finds the relic by linear search; a number that isn't in the table leaves the row untouched.
// Entries are appended, never replaced, so a second call for the same row would double its costs.
void AppendBossRelics(int artNum, Row& row) {
    for (const Relic& relic : kRelics) {
        if (static_cast<int>(relic.artifact) != artNum) continue;
        // The shorter side decides: a row with three lists takes the first three steps of a
        // five-step schedule, and lists beyond the schedule get nothing.
        for (std::size_t list = 0; list < relic.count.size() && list < row.needsItems.size(); ++list) {
            // Material goes in before Zirl to keep the family's entry order. For MagicGlasses,
            // list 2 gets 5 of the material and then 150000 Zirl.
            row.needsItems[list].push_back({static_cast<int>(relic.material), relic.count[list]});
            row.needsItems[list].push_back({kZirl, relic.zirl[list]});
        }
        return;
    }
}

}  // namespace game::artifact_costs
