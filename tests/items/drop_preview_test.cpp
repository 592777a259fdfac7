// The drop previews of the other worlds and the slime worlds: their rows in order with chances
// and counted marks, the stored bad-luck counters they read, the rows' item records, and that
// building a list changes nothing.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/slime_dungeon_popup_ui.h"
#include "dungeon/stage_manager.h"
#include "items/item_info.h"
#include "items/monster_drop_item_info.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using World = StageManager::OtherWorldType;
using Rows = std::optional<std::vector<MonsterDropItemInfo::MonsterDropItem>>;

// A list as "Name chance" per row, "c" after the chance of a counted row; "none" for no list.
std::string Describe(const Rows& rows) {
    // No list and a list without rows are different results: the first reads "none", the second an
    // empty text.
    if (!rows) return "none";
    std::string out;
    for (const auto& row : *rows) {
        if (!out.empty()) out += ", ";
        // The chance is in hundredths of a percent, so 10000 is certain and 10 is 0.1 percent.
        out += ItemInfo::GetItemEnumName(row.item.id()) + " " + std::to_string(row.perMul100);
        // Marks a row whose chance grows with a stored counter, so the expected texts check the
        // flag along with the number.
        if (row.accumPerOn) out += "c";
    }
    return out;
}

// "GameManager" with the stage model, the slime popup and the previews, over a fresh store.
class PreviewHost {
public:
    // The previews sit on the same object as the stage model and the popup they draw on. The scene
    // owns all three components; the pointers are valid as long as this host lives.
    PreviewHost() {
        rt::GameObject* host = scene.createObject("GameManager");
        stage = host->addComponent<StageManager>();
        popup = host->addComponent<SlimeDungeonPopupUI>();
        previews = host->addComponent<MonsterDropItemInfo>();
    }

    // Declaration order matters from here on: the folder must exist before the store opens in it,
    // and the store must be open before the scene. Destruction runs backwards, so the scene ends
    // while its store is still there and the folder goes last.
    rt::test::TempFolder store;
    rt::SecurePrefs::Scoped prefs{store.path()};
    rt::Scene scene;
    StageManager* stage = nullptr;
    SlimeDungeonPopupUI* popup = nullptr;
    MonsterDropItemInfo* previews = nullptr;
};

// One list to build: the world, the difficulty and everything stored or chosen beforehand that may
// change its rows.
struct ListCase {
    const char* name;
    World world;
    int difficult;
    // A key is not simply the item's name. World 8 at d 1 takes the count for Necklace1202 from
    // "312025", while world 6 at d 0 takes it from "Necklace1202" and ignores "312025". Some cases
    // store both kinds to show which one is read.
    std::vector<std::pair<std::string, int>> counters;  // stored before the list is built
    // Picks the artifact row of a slime world: 0 is the first boss, 1 the second, and 2 stands for
    // no boss and adds no row. The other worlds' cases leave it at 0.
    int bossType;
    // The whole list as text, so a changed order, a missing row or a lost mark fails as well as a
    // wrong chance.
    std::string expected;
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure; without it the
// message would show the struct as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class DropPreviewList : public ::testing::TestWithParam<ListCase> {};

TEST_P(DropPreviewList, ListsTheWorldsRows) {
    const ListCase& c = GetParam();
    PreviewHost h;
    // The host has to exist by now, because its scoped store is where the counters go. They are
    // read when the list is built, so they must be stored before the call below.
    for (const auto& [key, value] : c.counters) rt::SecurePrefs::setInt(key, value);
    h.popup->dungeonBossType = c.bossType;
    EXPECT_EQ(Describe(h.previews->GetDropItemList(c.world, c.difficult)), c.expected);
}

// Each kind of equipment has one total that is split between its two grades: sword, armor, head,
// shoes and ring share 2080 (2040 + 40 for the sword, 1980 + 100 for the ring), and the earring
// has half, 1040. The text serves two cases, with different worlds and difficulties.
const std::string kFirstWorlds =
    "Sword1202 2040, Sword1203 40, Armor1202 2020, Armor1203 60, Head1202 2000, Head1203 80, Shoes1202 2000, "
    "Shoes1203 80, Ring1202 1980, Ring1203 100, Earring1202 990, Earring1203 50";
// The first digit of a jelly is its type, the second its quality. The rows add up to 3000 + 200 *
// d, here 3200, shared over the types as 45, 30, 10, 10 and 5 percent. At d 1 each share splits 60
// to 40 between the qualities: 45 percent of 3200 is 1440, giving 864 and 576.
const std::string kSlimeAtD1 =
    "SlimeJelly00 864, SlimeJelly01 576, SlimeJelly10 576, SlimeJelly11 384, SlimeJelly20 192, SlimeJelly21 128, "
    "SlimeJelly30 192, SlimeJelly31 128, SlimeJelly40 96, SlimeJelly41 64";

// Each count adds 100 to a marked row: OddDice goes from 300 to 500 with 2, and DragonsHorn from
// 1500 to 1800 with 3. The other worlds keep rows of chance 0, but slime worlds drop a jelly below
// 10: at d -10 the rows share 1000, so SlimeJelly40 gets 45 and stays, while SlimeJelly41 would
// get 5 and is left out. The first boss's artifact has 3000 at d 0 and 3500 at d 1; at d 20 it is
// held at 10000.
INSTANTIATE_TEST_SUITE_P(
    Worlds, DropPreviewList,
    ::testing::Values(
        ListCase{"other way has none", World::OtherWay, 2, {}, 0, "none"},
        ListCase{"tenth other world has none", World::OtherWorld10, 2, {}, 0, "none"},
        ListCase{"no world has none", World::None, 0, {}, 0, "none"},
        ListCase{"first other world", World::OtherWorld0, 0, {}, 0, kFirstWorlds},
        ListCase{"fifth other world ignores difficulty and counters", World::OtherWorld4, 7,
                 {{"Sword1203", 9}}, 0, kFirstWorlds},
        ListCase{"world 6 at d 0 lacks the higher rows", World::OtherWorld6, 0, {}, 0,
                 "Ring1202 1000, Ring1203 500, Earring1202 500, Earring1203 250, Necklace1202 200c, "
                 "DemonsFang 100, DemonsHorn 100, DemonsCore 100, DemonsBone 100, "
                 "GoldenCrystal 300c, OddDice 300c, ManaBracelet 300c, LifeNecklace 300c, SturdyShield 300c, "
                 "RecoveryLyre 300c, HaetaeMaskFragment 200, FireEnergy 50, IceEnergy 50, LightningEnergy 50, "
                 "SoulEnergy 50, JewelOfFate 50, JewelOfPotential 50, JewelOfChaos 50, JewelOfEvolution 10"},
        ListCase{"world 6 at d 0 reads its own counters", World::OtherWorld6, 0,
                 {{"Necklace1202", 3}, {"312025", 9}, {"OddDice", 2}}, 0,
                 "Ring1202 1000, Ring1203 500, Earring1202 500, Earring1203 250, Necklace1202 500c, "
                 "DemonsFang 100, DemonsHorn 100, DemonsCore 100, DemonsBone 100, "
                 "GoldenCrystal 300c, OddDice 500c, ManaBracelet 300c, LifeNecklace 300c, SturdyShield 300c, "
                 "RecoveryLyre 300c, HaetaeMaskFragment 200, FireEnergy 50, IceEnergy 50, LightningEnergy 50, "
                 "SoulEnergy 50, JewelOfFate 50, JewelOfPotential 50, JewelOfChaos 50, JewelOfEvolution 10"},
        ListCase{"world 6 at d 2 with the three relics", World::OtherWorld6, 2,
                 {{"313038", 1}, {"Necklace1203", 7}, {"DimensionCube", 4}}, 0,
                 "Ring1202 1000, Ring1203 500, Earring1202 500, Earring1203 250, Necklace1203 300c, "
                 "DemonsFang 300, DemonsHorn 300, DemonsCore 300, DemonsBone 300, DemonsEmblem 150, "
                 "GoldenScroll 400, ExperienceBook 400, GoldenCrystal 800c, OddDice 800c, ManaBracelet 800c, "
                 "LifeNecklace 800c, SturdyShield 800c, RecoveryLyre 800c, MagicGlasses 100, MagicStone 300c, "
                 "DimensionCube 700c, DragonShield 300c, HaetaeMaskFragment 600, FireEnergy 150, IceEnergy 150, "
                 "LightningEnergy 150, SoulEnergy 150, JewelOfFate 150, JewelOfPotential 150, JewelOfChaos 150, "
                 "JewelOfEvolution 30"},
        ListCase{"world 6 at d 8 shows its own necklace", World::OtherWorld6, 8,
                 {{"NecklaceOther0603", 2}, {"AncientWings", 1}}, 0,
                 "Ring1202 1000, Ring1203 500, Earring1202 500, Earring1203 250, NecklaceOther0603 400c, "
                 "DemonsFang 700, DemonsHorn 700, DemonsCore 700, DemonsBone 700, DemonsEmblem 1050, "
                 "GoldenScroll 1600, ExperienceBook 1600, GoldenCrystal 1600c, OddDice 1600c, ManaBracelet 1600c, "
                 "LifeNecklace 1600c, SturdyShield 1600c, RecoveryLyre 1600c, MagicGlasses 250, AncientWings 600c, "
                 "HaetaeMaskFragment 1800, FireEnergy 450, IceEnergy 450, LightningEnergy 450, SoulEnergy 450, "
                 "JewelOfFate 450, JewelOfPotential 450, JewelOfChaos 450, JewelOfEvolution 90"},
        ListCase{"world 7 at d 2 with a counter of 5", World::OtherWorld7, 2, {{"CoreOfDarkOverlord", 5}}, 0,
                 "Ring1202 1500, Ring1203 1000, Earring1202 750, Earring1203 500, Necklace1203 200c, "
                 "DemonsFang 1000, DemonsHorn 1000, DemonsCore 1000, DemonsBone 1000, DemonsEmblem 400, "
                 "DemonsBrightHorn 400, GoldenScroll 400, ExperienceBook 400, CoreOfDarkOverlord 3000c, "
                 "JewelOfFate 600, JewelOfPotential 90, JewelOfChaos 90, JewelOfChance 90"},
        ListCase{"world 7 at d 0 keeps its rows of chance 0", World::OtherWorld7, 0, {}, 0,
                 "Ring1202 1500, Ring1203 1000, Earring1202 750, Earring1203 500, Necklace1202 200c, "
                 "DemonsFang 0, DemonsHorn 0, DemonsCore 0, DemonsBone 0, JewelOfFate 200, JewelOfPotential 30, "
                 "JewelOfChaos 30, JewelOfChance 30"},
        ListCase{"world 7 at d 6 caps the emblems by the demon chance", World::OtherWorld7, 6, {}, 0,
                 "Ring1202 1500, Ring1203 1000, Earring1202 750, Earring1203 500, NecklaceOther0703 200c, "
                 "DemonsFang 3000, DemonsHorn 3000, DemonsCore 3000, DemonsBone 3000, DemonsEmblem 2000, "
                 "DemonsBrightHorn 2000, GoldenScroll 1200, ExperienceBook 1200, SoulOfDarkOverLord 2000c, "
                 "JewelOfFate 1400, JewelOfPotential 210, JewelOfChaos 210, JewelOfChance 210"},
        ListCase{"world 8 at d 1 lists the red key", World::OtherWorld8, 1, {{"312025", 2}}, 0,
                 "Ring1202 1500, Ring1203 500, Earring1202 500, Earring1203 500, Necklace1202 400c, "
                 "DemonsFang 500, DemonsHorn 500, DemonsCore 500, DemonsBone 500, GoldenScroll 200, "
                 "ExperienceBook 200, RedKey 10000, TreasureOfDeath 2500c, FireEnergy 100, IceEnergy 100, "
                 "LightningEnergy 100, SoulEnergy 100, JewelOfChaos 300, JewelOfEvolution 60"},
        ListCase{"world 8 at d 0 lists the red key", World::OtherWorld8, 0, {}, 0,
                 "Ring1202 1500, Ring1203 500, Earring1202 500, Earring1203 500, Necklace1202 200c, "
                 "DemonsFang 0, DemonsHorn 0, DemonsCore 0, DemonsBone 0, RedKey 10000, FireEnergy 50, "
                 "IceEnergy 50, LightningEnergy 50, SoulEnergy 50, JewelOfChaos 150, JewelOfEvolution 30"},
        ListCase{"world 8 at d 8 the mark of death", World::OtherWorld8, 8, {}, 0,
                 "Ring1202 1500, Ring1203 500, Earring1202 500, Earring1203 500, NecklaceOther0803 200c, "
                 "DemonsFang 2000, DemonsHorn 2000, DemonsCore 2000, DemonsBone 2000, DemonsEmblem 1750, "
                 "GoldenScroll 1600, ExperienceBook 1600, RedKey 10000, MarkOfDeath 500c, FireEnergy 450, "
                 "IceEnergy 450, LightningEnergy 450, SoulEnergy 450, JewelOfChaos 1350, JewelOfEvolution 270"},
        ListCase{"world 9 at d 1 the three dragon parts", World::OtherWorld9, 1, {{"DragonsHorn", 3}}, 0,
                 "Ring1202 2000, Ring1203 2000, Earring1202 2000, Earring1203 2000, Necklace1202 200c, "
                 "DemonsFang 0, DemonsHorn 0, DemonsCore 0, DemonsBone 0, GoldenScroll 200, ExperienceBook 200, "
                 "DragonsFang 1500c, DragonsHorn 1800c, DragonsScale 1500c, JewelOfFate 200, JewelOfPotential 200, "
                 "JewelOfChaos 400, JewelOfAbyss 60"},
        ListCase{"world 9 at d 4 the dragon core", World::OtherWorld9, 4, {{"NecklaceOther0903", 1}}, 0,
                 "Ring1202 2000, Ring1203 2000, Earring1202 2000, Earring1203 2000, NecklaceOther0903 300c, "
                 "DemonsFang 4000, DemonsHorn 4000, DemonsCore 4000, DemonsBone 4000, DemonsEmblem 1500, "
                 "DemonsBrightHorn 1500, GoldenScroll 800, ExperienceBook 800, DragonsCore 3000c, "
                 "JewelOfFate 500, JewelOfPotential 500, JewelOfChaos 1000, JewelOfAbyss 150"},
        ListCase{"slime world 0 at d 1 with the first boss", World::SlimeWorld00, 1, {}, 0,
                 kSlimeAtD1 + ", SlimeArtifact00 3500"},
        ListCase{"slime world 9 at d 1 with the second boss", World::SlimeWorld09, 1, {}, 1,
                 kSlimeAtD1 + ", SlimeArtifact19 1500"},
        ListCase{"slime world 3 without a boss", World::SlimeWorld03, 1, {}, 2, kSlimeAtD1},
        ListCase{"slime world 4 at d 9", World::SlimeWorld04, 9, {}, 1,
                 "SlimeJelly03 1944, SlimeJelly04 216, SlimeJelly13 1296, SlimeJelly14 144, SlimeJelly23 432, "
                 "SlimeJelly24 48, SlimeJelly33 432, SlimeJelly34 48, SlimeJelly43 216, SlimeJelly44 24, "
                 "SlimeArtifact09 6500"},
        ListCase{"slime world at d 0 takes the fallback mix", World::SlimeWorld00, 0, {}, 0,
                 "SlimeJelly00 1215, SlimeJelly01 135, SlimeJelly10 810, SlimeJelly11 90, SlimeJelly20 270, "
                 "SlimeJelly21 30, SlimeJelly30 270, SlimeJelly31 30, SlimeJelly40 135, SlimeJelly41 15, "
                 "SlimeArtifact00 3000"},
        ListCase{"slime boss chance stops at 100 percent", World::SlimeWorld00, 20, {}, 0,
                 "SlimeJelly00 2835, SlimeJelly01 315, SlimeJelly10 1890, SlimeJelly11 210, SlimeJelly20 630, "
                 "SlimeJelly21 70, SlimeJelly30 630, SlimeJelly31 70, SlimeJelly40 315, SlimeJelly41 35, "
                 "SlimeArtifact00 10000"},
        ListCase{"slime jellies below 0.1 percent are left out", World::SlimeWorld00, -10, {}, -1,
                 "SlimeJelly00 405, SlimeJelly01 45, SlimeJelly10 270, SlimeJelly11 30, SlimeJelly20 90, "
                 "SlimeJelly21 10, SlimeJelly30 90, SlimeJelly31 10, SlimeJelly40 45"}),
    test_support::CaseName{});

// Every list of every world and difficulty: only defined items, at the level of their kind
// (equipment at the world's preview level, everything else at 1), one piece each, and only
// counted rows marked.
TEST(DropPreviewRecords, EveryRowIsADefinedItemOfOnePieceAtItsLevel) {
    // One host serves all the lists, and no counters are stored, so the chances are the ones a
    // fresh store gives.
    PreviewHost h;
    // Uses the overload that takes the world as a number and walks the codes 0 to 21 without gaps;
    // codes that have no list are skipped below.
    for (int world = 0; world <= 21; ++world) {
        for (int d = 0; d < StageManager::DifficultLvMax; ++d) {
            const Rows rows = h.previews->GetDropItemList(world, d);
            if (!rows) continue;
            // Worked out from the stage model in the same way for each list, so the check follows
            // the model's levels and needs no numbers of its own.
            const int previewLevel =
                MonsterInfo::GetSpecialDungeonDropItemLevel(h.stage->GetOtherWorldLevel(world, d), d, world);
            for (const auto& row : *rows) {
                const ItemInfo& item = row.item;
                // Names the world, difficulty and item in a failure message, which the nested
                // loops would otherwise leave unknown.
                SCOPED_TRACE("world " + std::to_string(world) + " d " + std::to_string(d) + " item " +
                             std::to_string(item.id()));
                // Ends the test at once, because the questions below have no meaning for an id
                // that is not defined.
                ASSERT_TRUE(ItemInfo::IsDefinedItem(item.id()));
                // Zero is allowed: world 7 at d 0 lists its demon parts with a chance of 0.
                EXPECT_GE(row.perMul100, 0);
                if (item.IsEquipment()) {
                    EXPECT_EQ(item.GetItemLevel(), previewLevel);
                } else {
                    // For anything that is not equipment, option 0 holds the number of pieces and
                    // not a stat.
                    EXPECT_EQ(item.GetItemOptionValue(0), 1) << "one piece";
                }
            }
        }
    }
}

TEST(DropPreviewRecords, EquipmentLevelFollowsTheWorldAndDifficulty) {
    PreviewHost h;
    // The first row stands for the whole list, as all equipment in a list has the same preview
    // level. This works for the worlds used here, whose lists open with a sword or a ring; a slime
    // world's list opens with a jelly. The list must have a row, since front() needs one.
    const auto firstLevel = [&](World w, int d) {
        const Rows rows = h.previews->GetDropItemList(w, d);
        return rows ? rows->front().item.GetItemLevel() : -1;
    };
    // The lord's hall and the dragon lair have stronger monsters than the first worlds.
    EXPECT_LT(firstLevel(World::OtherWorld0, 3), firstLevel(World::OtherWorld7, 3));
    EXPECT_LT(firstLevel(World::OtherWorld7, 3), firstLevel(World::OtherWorld9, 3));
    // The same world at a higher difficulty, so this rise comes from the difficulty alone.
    EXPECT_LT(firstLevel(World::OtherWorld0, 0), firstLevel(World::OtherWorld0, 5));
    // Ties the item's level to the formula itself; the checks above compare levels only with each
    // other. World 0 is OtherWorld0 as a number.
    EXPECT_EQ(firstLevel(World::OtherWorld0, 5),
              MonsterInfo::GetSpecialDungeonDropItemLevel(h.stage->GetOtherWorldLevel(0, 5), 5, 0));
}

// A preview rolls nothing: the game's generator goes on as if no list had been built, and no
// counter or other stored value is written.
TEST(DropPreviewRecords, BuildingAListLeavesTheGeneratorAndTheStoreAlone) {
    PreviewHost h;
    // A value other than zero, so that resetting the counter would be noticed as well as raising
    // it. World 7 at d 2 reads this one while its list is built.
    rt::SecurePrefs::setInt("CoreOfDarkOverlord", 5);
    rt::Random::setSeed(99);
    // The first draw after seeding with 99. The same seed is set again and the lists are built
    // before the next draw, so a single number drawn by a preview would shift the sequence and
    // give a different result.
    const int expected = rt::Random::range(0, 1'000'000);
    rt::Random::setSeed(99);
    // Takes one world with the fixed list, two with counted rows and one slime world, so the
    // different ways of building a list are all run. Each must really give a list, or the checks
    // below would prove nothing.
    for (World w : {World::OtherWorld0, World::OtherWorld7, World::OtherWorld9, World::SlimeWorld05})
        ASSERT_TRUE(h.previews->GetDropItemList(w, 2).has_value());
    EXPECT_EQ(rt::Random::range(0, 1'000'000), expected);
    EXPECT_EQ(rt::SecurePrefs::getInt("CoreOfDarkOverlord", 0), 5);
    // Reading a counter with a default must not create its key. World 9 at d 2 and world 7 at d 2
    // are built without these keys in the store, and they have to stay absent.
    EXPECT_FALSE(rt::SecurePrefs::hasKey("Necklace1203"));
    EXPECT_FALSE(rt::SecurePrefs::hasKey("313038"));
}

// Builds the scene by hand, because PreviewHost would add the stage model and the popup whose
// absence is tested. The folder, store and scene are declared in the same order as there, for the
// same reason.
TEST(DropPreviewRecords, WithoutAStageModelOnlyTheSlimeWorldsHaveLists) {
    rt::test::TempFolder store;
    rt::SecurePrefs::Scoped prefs{store.path()};
    rt::Scene scene;
    auto* previews = scene.createObject("GameManager")->addComponent<MonsterDropItemInfo>();
    // A missing stage model has to end in "no list" and not in a crash, even for a world that has
    // a list at this difficulty.
    EXPECT_EQ(Describe(previews->GetDropItemList(World::OtherWorld8, 1)), "none");
    // No popup either: the jellies without a boss row.
    EXPECT_EQ(Describe(previews->GetDropItemList(World::SlimeWorld00, 1)), kSlimeAtD1);
}

// A jelly's quality and type with the id and name they must lead to. The name puts the type first,
// the arguments put the quality first: quality 2 of type 0 is SlimeJelly02, and quality 0 of type
// 1 is SlimeJelly10.
struct JellyCase {
    const char* name;
    int quality;
    int type;
    int id;
    const char* enumName;
};

// Gives failures the case's name, as for the list cases.
void PrintTo(const JellyCase& c, std::ostream* os) { *os << c.name; }

class SlimeJellyEnum : public ::testing::TestWithParam<JellyCase> {};

TEST_P(SlimeJellyEnum, GivesTheJellyOfQualityAndType) {
    const JellyCase& c = GetParam();
    // Ids grow by 1 per type and by 10 per quality, in two blocks: qualities 0 to 2 start at
    // 12800, and 3 and 4 at 13800. Quality 2 of type 0 is 12800 + 20 = 12820; quality 4 of type 4
    // is 13800 + 10 + 4 = 13814.
    const int id = MonsterDropItemInfo::GetSlimeJellyEnum(c.quality, c.type);
    EXPECT_EQ(id, c.id);
    // Checks the name as well, so that swapped arguments or a shifted item table cannot pass on
    // the number alone.
    EXPECT_EQ(ItemInfo::GetItemEnumName(id), c.enumName);
}

INSTANTIATE_TEST_SUITE_P(Jellies, SlimeJellyEnum,
                         ::testing::Values(JellyCase{"lowest", 0, 0, 12800, "SlimeJelly00"},
                                           JellyCase{"type 1 quality 0", 0, 1, 12801, "SlimeJelly10"},
                                           JellyCase{"type 0 quality 2", 2, 0, 12820, "SlimeJelly02"},
                                           JellyCase{"quality 3 starts the second block", 3, 0, 13800, "SlimeJelly03"},
                                           JellyCase{"highest", 4, 4, 13814, "SlimeJelly44"}),
                         test_support::CaseName{});

}  // namespace
}  // namespace game
