/*
 * Builds the rows of a drop preview for one world and difficulty. GetDropItemList rejects worlds
 * without a list, works out the equipment level, installs a separate random source and hands a
 * ListBuilder to the function of the world, which appends rows in display order. Chances of
 * counted rows are computed from the MonsterLoot counters at that moment, so a returned list is a
 * snapshot and has to be built again to show a changed counter. The sibling components found in
 * awake supply the level and the slime boss.
 */
#include "items/monster_drop_item_info.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include "dungeon/slime_dungeon_popup_ui.h"
#include "dungeon/stage_manager.h"
#include "items/item_file_helpers.h"
#include "monsters/monster_info.h"
#include "monsters/monster_loot.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/random.h"

namespace game {

namespace {

using Item = ItemInfo::Item;
using World = StageManager::OtherWorldType;
using Row = MonsterDropItemInfo::MonsterDropItem;

using item_files::Id;
constexpr int W(World w) { return static_cast<int>(w); }

// The option rolls of the preview's equipment records come from here; a fixed seed keeps the
// records the same each time a panel shows the list.
constexpr std::uint64_t kPreviewSeed = 0x5EED'D809'1157ull;

// Collects the rows of one list.
class ListBuilder {
public:
    ListBuilder(int difficult, int previewLevel) : d(difficult), level(previewLevel) {}

    // A row at level 1 (materials and usable items) or at the preview level (equipment).
    void Add(int id, int chance) { Append(id, chance, false); }
    // A row whose chance is `base` + 100 x the bad-luck counter under `counterId`'s name.
    void AddCounted(int id, int base, int counterId) {
        // Worked out in 64 bits so that a large counter cannot overflow before the clamp. A base
        // of 200 with a counter of 3 gives 500, which is 5 %.
        const std::int64_t chance = std::int64_t{base} + std::int64_t{100} * MonsterLoot::GetCounter(counterId);
        Append(id, static_cast<int>(std::clamp<std::int64_t>(chance, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max())),
               true);
    }
    // Uses the row's own id as the counter key; the three-argument form is for rows whose counter
    // is kept under a different key.
    void AddCounted(int id, int base) { AddCounted(id, base, id); }

    std::vector<Row> rows;
    const int d;

private:
    void Append(int id, int chance, bool counted) {
        Row row;
        // Making an equipment record rolls its options, so rows must be added while the
        // ScopedSource of GetDropItemList is in place; otherwise the rolls would come from the
        // game's own sequence.
        row.item.SettingItem(ItemInfo::GetItemType(id) == ItemInfo::ItemType::Equipment ? level : 1, id, 1);
        row.perMul100 = chance;
        row.accumPerOn = counted;
        rows.push_back(std::move(row));
    }
    const int level;
};

// Rings and earrings of the first tower set at the four given chances, then the world's necklace.
void AccessoriesAndNecklace(ListBuilder& b, int world, std::array<int, 4> chances) {
    b.Add(302012, chances[0]);  // Ring1202
    b.Add(303012, chances[1]);  // Ring1203
    b.Add(322012, chances[2]);  // Earring1202
    b.Add(323012, chances[3]);  // Earring1203
    // Above difficulty 3 the world's own necklace with its own counter; below, the tower
    // necklaces, whose counters are kept per difficulty (id + towerNum x d).
    if (b.d > 3) {
        // Adding the world number relies on the necklace ids running consecutively: world 6 takes
        // the id six above the named one, world 9 the id nine above.
        b.AddCounted(Id(Item::NecklaceOther0003) + world, 200);
    } else {
        // The row shows the plain necklace id while the counter key is shifted. At d = 3 the row
        // is 313012 and the key is 313012 + 3 x towerNum; at d = 1 they are 312012 and 312012 +
        // towerNum. The key has to agree with the one the drop rolls use, or the preview shows
        // another counter.
        const int necklace = b.d > 1 ? 313012 : 312012;  // Necklace1203, Necklace1202
        b.AddCounted(necklace, 200, necklace + StageManager::towerNum * b.d);
    }
}

// The demon materials' chance of a world at difficulty d.
int DemonChance(int world, int d) {
    // Difficulties outside 1 to 10 fall through to the last value of each chain, 100 for world 6
    // and 0 for worlds 7 to 9. A result of 0 does not remove rows: DemonMaterials still adds its
    // four with that chance.
    const bool high = d >= 4 && d <= 10;
    switch (world) {
        case 6: return d == 1 ? 200 : d == 2 ? 300 : d == 3 ? 500 : high ? 700 : 100;
        case 7: return d == 2 ? 1000 : d == 3 ? 2000 : high ? 3000 : 0;
        case 8: return d == 1 ? 500 : d == 2 ? 1000 : d == 3 ? 1500 : high ? 2000 : 0;
        case 9: return d == 3 ? 2000 : high ? 4000 : 0;
        default: return 0;
    }
}

void DemonMaterials(ListBuilder& b, int chance) {
    for (Item m : {Item::DemonsFang, Item::DemonsHorn, Item::DemonsCore, Item::DemonsBone}) b.Add(Id(m), chance);
}

void ScrollAndBook(ListBuilder& b) {
    // Difficulty 0 gets neither row; at difficulty 3 each has a chance of 600.
    if (b.d < 1) return;
    b.Add(Id(Item::GoldenScroll), 200 * b.d);
    b.Add(Id(Item::ExperienceBook), 200 * b.d);
}

void FirstWorlds(ListBuilder& b) {
    // The same rows serve worlds 0 to 4. Difficulty does not alter these chances; it acts through
    // the preview level already held by the builder.
    constexpr std::array<std::pair<int, int>, 12> kRows{{{102012, 2040},
                                                         {103012, 40},
                                                         {202012, 2020},
                                                         {203012, 60},
                                                         {212012, 2000},
                                                         {213012, 80},
                                                         {222012, 2000},
                                                         {223012, 80},
                                                         {302012, 1980},
                                                         {303012, 100},
                                                         {322012, 990},
                                                         {323012, 50}}};
    for (const auto& [id, chance] : kRows) b.Add(id, chance);
}

void World6(ListBuilder& b) {
    const int d = b.d;
    AccessoriesAndNecklace(b, 6, {1000, 500, 500, 250});
    DemonMaterials(b, DemonChance(6, d));
    // The formula reaches 0 at d = 1, so the row starts at d = 2 with 150 and rises to 300 at d =
    // 3.
    if (d >= 2) b.Add(Id(Item::DemonsEmblem), 150 * d - 150);
    ScrollAndBook(b);
    // The starting chance before the counter is added; difficulties outside 1 to 10 take the final
    // 300.
    const int base = d == 1 ? 500 : d == 2 ? 800 : d == 3 ? 1200 : (d >= 4 && d <= 10) ? 1600 : 300;
    for (Item m : {Item::GoldenCrystal, Item::OddDice, Item::ManaBracelet, Item::LifeNecklace, Item::SturdyShield,
                   Item::RecoveryLyre})
        b.AddCounted(Id(m), base);
    // Rises by 50 per step up to 200 at d = 4, then stays at 250 through d = 10; beyond that the
    // row remains with chance 0.
    if (d >= 1) b.Add(Id(Item::MagicGlasses), d <= 4 ? 50 * d : d <= 10 ? 250 : 0);
    // One branch at most applies, so each difficulty shows its own reward; 8 and above share the
    // last one, and 0 or below shows none.
    if (d >= 8) b.AddCounted(Id(Item::AncientWings), 500);
    else if (d == 7) b.AddCounted(Id(Item::AncientJewel), 500);
    else if (d == 6) b.AddCounted(Id(Item::AncientOfMask), 500);
    else if (d == 5) b.AddCounted(Id(Item::AncientTreasure), 500);
    else if (d == 4) b.AddCounted(Id(Item::AncientTriangle), 800);
    else if (d == 3) b.AddCounted(Id(Item::DarknessEye), 800);
    else if (d == 2) {
        for (Item m : {Item::MagicStone, Item::DimensionCube, Item::DragonShield}) b.AddCounted(Id(m), 300);
    } else if (d == 1) {
        for (Item m : {Item::WingCrystal, Item::MoonCrystal}) b.AddCounted(Id(m), 400);
    }
    b.Add(Id(Item::HaetaeMaskFragment), 200 * d + 200);
    for (Item m : {Item::FireEnergy, Item::IceEnergy, Item::LightningEnergy, Item::SoulEnergy, Item::JewelOfFate,
                   Item::JewelOfPotential, Item::JewelOfChaos})
        b.Add(Id(m), 50 * d + 50);
    b.Add(Id(Item::JewelOfEvolution), 10 * d + 10);
}

void World7(ListBuilder& b) {
    const int d = b.d;
    const int demon = DemonChance(7, d);
    AccessoriesAndNecklace(b, 7, {1500, 1000, 750, 500});
    DemonMaterials(b, demon);
    if (d >= 2) {
        // The demon chance acts as a ceiling. At d = 4 the result is min(3000, 1200) = 1200, at d
        // = 9 it is min(3000, 3200) = 3000.
        b.Add(Id(Item::DemonsEmblem), std::min(demon, 400 * d - 400));
        b.Add(Id(Item::DemonsBrightHorn), std::min(demon, 400 * d - 400));
    }
    ScrollAndBook(b);
    // Difficulties 0 and 1 match no branch here and so get no counted reward besides the necklace.
    if (d >= 8) b.AddCounted(Id(Item::CrownOfDarkOverLord), 2000);
    else if (d == 7) b.AddCounted(Id(Item::EyeOfDarkOverLord), 2000);
    else if (d == 6) b.AddCounted(Id(Item::SoulOfDarkOverLord), 2000);
    else if (d == 5) b.AddCounted(Id(Item::HornOfDarkOverlord), 2000);
    else if (d == 4) b.AddCounted(Id(Item::FeatherOfDarkOverLord), 2500);
    else if (d == 3) b.AddCounted(Id(Item::CupOfDarkOverLord), 2500);
    else if (d == 2) b.AddCounted(Id(Item::CoreOfDarkOverlord), 2500);
    b.Add(Id(Item::JewelOfFate), 200 * d + 200);
    for (Item m : {Item::JewelOfPotential, Item::JewelOfChaos, Item::JewelOfChance}) b.Add(Id(m), 30 * d + 30);
}

void World8(ListBuilder& b) {
    const int d = b.d;
    const int demon = DemonChance(8, d);
    AccessoriesAndNecklace(b, 8, {1500, 500, 500, 500});
    DemonMaterials(b, demon);
    // The ceiling first takes effect at d = 10, where 2250 is cut to 2000; at d = 2 the result is
    // min(1000, 250) = 250.
    if (d >= 2) b.Add(Id(Item::DemonsEmblem), std::min(demon, 250 * d - 250));
    ScrollAndBook(b);
    // 10000 is 100 %, listed at every difficulty.
    b.Add(Id(Item::RedKey), 10000);
    if (d >= 8) b.AddCounted(Id(Item::MarkOfDeath), 500);
    else if (d == 7) b.AddCounted(Id(Item::RuneOfDeath), 2000);
    else if (d == 6) b.AddCounted(Id(Item::EyeOfDeath), 2000);
    else if (d == 5) b.AddCounted(Id(Item::BloodCrystal), 2000);
    else if (d == 4) b.AddCounted(Id(Item::CrownOfDeath), 2500);
    else if (d == 3) b.AddCounted(Id(Item::BookOfDeath), 2500);
    else if (d == 2) b.AddCounted(Id(Item::CupOfDeath), 2500);
    else if (d == 1) b.AddCounted(Id(Item::TreasureOfDeath), 2500);
    for (Item m : {Item::FireEnergy, Item::IceEnergy, Item::LightningEnergy, Item::SoulEnergy}) b.Add(Id(m), 50 * d + 50);
    b.Add(Id(Item::JewelOfChaos), 150 * (d + 1));
    b.Add(Id(Item::JewelOfEvolution), 30 * (d + 1));
}

void World9(ListBuilder& b) {
    const int d = b.d;
    const int demon = DemonChance(9, d);
    AccessoriesAndNecklace(b, 9, {2000, 2000, 2000, 2000});
    DemonMaterials(b, demon);
    if (d >= 2) {
        // The demon chance of this world is 0 at d = 2, so both rows show 0 there; at d = 3 they
        // show min(2000, 1000) = 1000.
        b.Add(Id(Item::DemonsEmblem), std::min(demon, 500 * d - 500));
        b.Add(Id(Item::DemonsBrightHorn), std::min(demon, 500 * d - 500));
    }
    ScrollAndBook(b);
    // The first branch also takes difficulty 0 and below; with 4 to 7 handled singly, the final
    // else covers 8 and above.
    if (d <= 3) {
        for (Item m : {Item::DragonsFang, Item::DragonsHorn, Item::DragonsScale}) b.AddCounted(Id(m), 1500);
    } else if (d == 4) b.AddCounted(Id(Item::DragonsCore), 3000);
    else if (d == 5) b.AddCounted(Id(Item::BookOfSoul), 2000);
    else if (d == 6) b.AddCounted(Id(Item::MagicBallOfDark), 2000);
    else if (d == 7) b.AddCounted(Id(Item::EyeOfDemonDragon), 2000);
    else b.AddCounted(Id(Item::BreathOfDemonDragon), 2000);
    b.Add(Id(Item::JewelOfFate), 100 * (d + 1));
    b.Add(Id(Item::JewelOfPotential), 100 * (d + 1));
    b.Add(Id(Item::JewelOfChaos), 200 * (d + 1));
    b.Add(Id(Item::JewelOfAbyss), 30 * (d + 1));
}

// The jellies of slime world w (0 to 9), then the boss reward of the popup's boss (0 or 1).
void SlimeWorld(ListBuilder& b, int w, int bossType) {
    const int d = b.d;
    struct Mix {
        int lower, upper, lowerShare, upperShare;
    };
    // Entry d - 1 holds the two neighbouring jelly qualities of difficulty d and their shares in
    // percent, which add up to 100 in each entry. Higher difficulties shift the share to the upper
    // quality, then move the pair up by one.
    constexpr std::array<Mix, 9> kMixes{{{0, 1, 60, 40},
                                         {0, 1, 30, 70},
                                         {1, 2, 90, 10},
                                         {1, 2, 60, 40},
                                         {1, 2, 30, 70},
                                         {2, 3, 90, 10},
                                         {2, 3, 60, 40},
                                         {2, 3, 30, 70},
                                         {3, 4, 90, 10}}};
    // Difficulties outside 1 to 9 use qualities 0 and 1 at 90 and 10, which also keeps the table
    // index in range.
    const Mix mix = d >= 1 && d <= 9 ? kMixes[static_cast<std::size_t>(d - 1)] : Mix{0, 1, 90, 10};
    constexpr std::array<int, 5> kTypeWeights{45, 30, 10, 10, 5};
    const std::int64_t s = std::int64_t{200} * d + 3000;
    const auto jelly = [&](int quality, int type, int share) {
        // Type weight and share are both percentages, so dividing the product by 10000 leaves
        // hundredths of a percent. At d = 1, type 0 of the lower quality gives 45 x 60 x 3200 =
        // 8640000, a chance of 864.
        const std::int64_t product = kTypeWeights[static_cast<std::size_t>(type)] * std::int64_t{share} * s;
        // Below a chance of 10 (0.1 %) a jelly is not listed.
        if (product < 100'000) return;
        b.Add(MonsterDropItemInfo::GetSlimeJellyEnum(quality, type),
              static_cast<int>(std::min<std::int64_t>(product / 10'000, std::numeric_limits<int>::max())));
    };
    for (int type = 0; type < 5; ++type) {
        jelly(mix.lower, type, mix.lowerShare);
        jelly(mix.upper, type, mix.upperShare);
    }
    // Each slime world owns two neighbouring artifact ids, one per boss: world 5 with boss 1 is
    // the first id + 11. The halving of w is an integer division, so world 5 at d = 3 gives 3000 +
    // 500 x (3 - 2) = 3500.
    if (bossType == 0 || bossType == 1)
        b.Add(Id(Item::SlimeArtifact00) + 2 * w + bossType, std::min(10000, 3000 + 500 * (d - w / 2)));
}

// Decides two things in GetDropItemList: which worlds besides the slime ones have a list, and
// which need StageManager for the level.
bool NeedsPreviewLevel(int world) { return (world >= 0 && world <= 4) || (world >= 6 && world <= 9); }

}  // namespace

void MonsterDropItemInfo::awake() {
    // Either component may be absent. Without StageManager the worlds that need a level have no
    // list; without the popup a slime list merely lacks its boss row.
    stageManager = gameObject().getComponent<StageManager>();
    slimeDungeonPopupUI = gameObject().getComponent<SlimeDungeonPopupUI>();
}

int MonsterDropItemInfo::GetSlimeJellyEnum(int quality, int type) {
    // Quality 2 with type 4 gives 12824, while quality 3 with type 0 jumps to 13800. The arguments
    // are not checked.
    return quality * 10 + (quality < 3 ? 12800 : 13770) + type;
}

std::optional<std::vector<MonsterDropItemInfo::MonsterDropItem>> MonsterDropItemInfo::GetDropItemList(
    int otherWorldType, int difficult) const {
    const int world = otherWorldType;
    const bool slime = world >= W(World::SlimeWorld00) && world <= W(World::SlimeWorld09);
    if (!slime && !NeedsPreviewLevel(world)) return std::nullopt;

    int level = 1;
    if (NeedsPreviewLevel(world)) {
        const StageManager* stage = stageManager.get();
        if (!stage) {
            rt::Log::warning("[Item] no StageManager beside the drop preview; world " + std::to_string(world) +
                             " shows no list");
            return std::nullopt;
        }
        level = MonsterInfo::GetSpecialDungeonDropItemLevel(stage->GetOtherWorldLevel(world, difficult), difficult,
                                                            world);
    }

    // Both objects must outlive the last added row. The scope is declared after the generator it
    // refers to, so it ends first.
    rt::GeneratorSource previewDraws(kPreviewSeed);
    const rt::Random::ScopedSource ownDraws(previewDraws);
    ListBuilder b(difficult, level);
    switch (world) {
        case 6: World6(b); break;
        case 7: World7(b); break;
        case 8: World8(b); break;
        case 9: World9(b); break;
        default:
            if (slime) {
                const SlimeDungeonPopupUI* popup = slimeDungeonPopupUI.get();
                // Without a popup, -1 matches neither boss and the boss row is left out.
                SlimeWorld(b, world - W(World::SlimeWorld00), popup ? popup->dungeonBossType : -1);
            } else {
                FirstWorlds(b);
            }
            break;
    }
    if (b.rows.empty()) return std::nullopt;
    // The rows are a member of the builder, so without the explicit move the whole vector of
    // records would be copied.
    return std::move(b.rows);
}

}  // namespace game
