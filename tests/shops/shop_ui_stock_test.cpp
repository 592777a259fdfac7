// The stage merchant's stock: the roll of a floor's goods from its item level, difficulty and
// tower; the rarity bounds; the buff potion; the reload ticket; the new-floor reset; the roll one
// second after a tower floor is set up (and none inside an other world); the quick shop and the
// chatter's question about the stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/floor_furnishing_templates.h"
#include "dungeon/floor_test_world.h"
#include "dungeon/stage_manager.h"
#include "items/item_info.h"
#include "monsters/monster_info.h"
#include "platform/core/game_object.h"
#include "platform/data/json.h"
#include "platform/data/random.h"
#include "platform/ui/graphic.h"
#include "player/pet_manager.h"
#include "shops/shop_ui.h"
#include "shops/stage_shop_stock.h"
#include "support/case_name.h"

namespace game {
namespace {

using Entry = StageShopStockEntry;

// Id ranges are half-open: 299999 is still a body kind, 300000 is the first ring. Ids from 310000
// to 319999 fall in none of the three ranges, so IsEquipment is false for them.
bool IsBodyKind(int id) { return id >= 100000 && id < 300000; }
bool IsRing(int id) { return id >= 300000 && id < 310000; }
bool IsEarring(int id) { return id >= 320000 && id < 330000; }
bool IsEquipment(int id) { return IsBodyKind(id) || IsRing(id) || IsEarring(id); }
// The kind of a body-kind id: 0 sword, 1 armour, 2 head, 3 shoes.
int BodyKindOf(int id) {
    // Integer division drops the last four digits, which hold rarity and tower type, so 222000
    // becomes 220000 and lands in the default branch as shoes. The default also takes in any other
    // base, so call this only for ids that pass IsBodyKind.
    const int base = id / 10000 * 10000;
    switch (base) {
        case 100000: return 0;
        case 200000: return 1;
        case 210000: return 2;
        default: return 3;
    }
}

// Rolls one plan from a private generator. The scope is declared after its source, so it is
// destroyed first and does not outlive the generator it points to. The same arguments and seed
// give the same plan.
std::vector<Entry> Plan(int a, int d, int t, bool ticket, std::uint64_t seed) {
    rt::GeneratorSource source(seed);
    rt::Random::ScopedSource scope(source);
    return RollStageShopPlan({.itemLevel = a, .difficulty = d, .tower = t, .withTicket = ticket});
}

// Leaves just the health potions and the elixir, in plan order. The buff potions are filtered out
// because a roll may or may not contain one. Both ends of 22000 to 23000 are excluded, since 22000
// and 23000 are themselves buff ids.
std::vector<Entry> Stackables(const std::vector<Entry>& plan) {
    std::vector<Entry> out;
    for (const Entry& e : plan)
        if (!IsEquipment(e.id) && e.id != ShopUI::kReloadTicketItem && (e.id < 22000 || e.id > 23000)) out.push_back(e);
    return out;
}

// ------------------------------------------------------------------------- the roll, by floor

struct RollCase {
    const char* name;
    // The inputs handed to RollStageShopPlan: a is the item level. The rows below fill this struct
    // by position, so a field that is moved or inserted here shifts the values of the whole table.
    int a, difficulty, tower;
    int perBodyKind;
    int rings, earrings;
    // Inclusive bounds of the equipment levels after the step has been taken off. For a = 45 the
    // draw is 43 or 44 and the step is 1, which gives 42 to 43.
    int levelLo, levelHi;
    // Id of the first potion family; the second is this id plus 100, with the same four stack
    // sizes.
    int hpPotion;
    int stackUnit;  // the smallest potion stack; the others are 2, 4 and 8 times it
    int elixir;
    // Five times stackUnit in every row: 20 goes with 100, 180 with 900. The unit itself is 20 *
    // (difficulty + 1).
    int elixirCount;
};

class StageShopRoll : public ::testing::TestWithParam<RollCase> {};

TEST_P(StageShopRoll, GivesTheFloorsKindsLevelsAndStacks) {
    const RollCase& c = GetParam();
    // Levels, rarities and the buff change with the seed, while the counts, bounds and stacks
    // checked here must hold for any roll. Forty seeds exercise that; the trace names the seed
    // that failed.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<Entry> plan = Plan(c.a, c.difficulty, c.tower, true, seed);
        int perKind[4] = {};
        int rings = 0;
        int earrings = 0;
        for (const Entry& e : plan) {
            if (!IsEquipment(e.id)) {
                EXPECT_EQ(e.level, 1) << "a stackable keeps no level";
                continue;
            }
            EXPECT_EQ(e.count, 1);
            EXPECT_GE(e.level, c.levelLo);
            EXPECT_LE(e.level, c.levelHi);
            // The last three digits of an equipment id are the tower type and the thousands digit
            // is the rarity, so 102003 is a unique sword of type 3. The type is looked up from the
            // level of the item, not from c.tower, and two items of one plan can therefore differ
            // in it.
            EXPECT_EQ(e.id % 1000, StageManager::GetTowerTypeWithItemLevel(e.level).type)
                << "the tower digit follows the item's own level";
            if (IsBodyKind(e.id)) ++perKind[BodyKindOf(e.id)];
            if (IsRing(e.id)) ++rings;
            if (IsEarring(e.id)) ++earrings;
        }
        for (int k = 0; k < 4; ++k) EXPECT_EQ(perKind[k], c.perBodyKind) << "kind " << k;
        EXPECT_EQ(rings, c.rings);
        EXPECT_EQ(earrings, c.earrings);

        const std::vector<Entry> stacks = Stackables(plan);
        // Nine is four stacks of each of the two potion families plus one elixir stack. A wrong
        // size stops the test here, before the longer comparison.
        ASSERT_EQ(stacks.size(), 9u);
        const int u = c.stackUnit;
        // The comparison covers level, id, count and order, so the roll must emit stacks from
        // small to large. At difficulty 8 the unit is 180, and each potion family reads 180, 360,
        // 720, 1440.
        const std::vector<Entry> expected{
            {1, c.hpPotion, u},       {1, c.hpPotion, 2 * u},       {1, c.hpPotion, 4 * u},
            {1, c.hpPotion, 8 * u},   {1, c.hpPotion + 100, u},     {1, c.hpPotion + 100, 2 * u},
            {1, c.hpPotion + 100, 4 * u}, {1, c.hpPotion + 100, 8 * u}, {1, c.elixir, c.elixirCount}};
        EXPECT_EQ(stacks, expected);
        // Holds with and without a buff potion, so a buff has to be placed before the ticket.
        EXPECT_EQ(plan.back().id, ShopUI::kReloadTicketItem) << "the ticket comes last";
    }
}

// The first rows vary the item level: how many items per kind (one, two, then three), the
// accessories, and the step that lowers the level, such as 98 or 99 less 3 giving 95 to 96 at a =
// 100. From "difficulty 0 tower 7" on, a stays at 5 and the levels at 3 to 4, so just the potion,
// elixir and stack sizes change with difficulty and tower.
INSTANTIATE_TEST_SUITE_P(
    Table, StageShopRoll,
    ::testing::Values(
        RollCase{"a 2 two of each kind at level 1 with the accessories", 2, 0, 0, 2, 2, 1, 1, 1, 20000, 20, 21000, 100},
        RollCase{"a 1 one of each kind and no accessories", 1, 0, 0, 1, 0, 0, 1, 1, 20000, 20, 21000, 100},
        RollCase{"a 3 three of each kind", 3, 0, 0, 3, 2, 1, 1, 2, 20000, 20, 21000, 100},
        RollCase{"a 30 no step yet", 30, 0, 1, 3, 2, 1, 28, 29, 20000, 20, 21000, 100},
        RollCase{"a 31 step one", 31, 0, 1, 3, 2, 1, 28, 29, 20000, 20, 21000, 100},
        RollCase{"a 45", 45, 0, 2, 3, 2, 1, 42, 43, 20000, 20, 21000, 100},
        RollCase{"a 60 step two", 60, 0, 3, 3, 2, 1, 56, 57, 20001, 20, 21000, 100},
        RollCase{"a 100", 100, 1, 2, 3, 2, 1, 95, 96, 20003, 40, 21002, 200},
        RollCase{"a 700 clamped to the highest item level", 700, 8, 12, 3, 2, 1, 650, 650, 21201, 180, 21005, 900},
        RollCase{"difficulty 0 tower 7 Elixir1", 5, 0, 7, 3, 2, 1, 3, 4, 20001, 20, 21001, 100},
        RollCase{"difficulty 0 tower 9 HpPotion2", 5, 0, 9, 3, 2, 1, 3, 4, 20002, 20, 21001, 100},
        RollCase{"difficulty 1 tower 10 HpPotion4", 5, 1, 10, 3, 2, 1, 3, 4, 20004, 40, 21002, 200},
        RollCase{"difficulty 4 tower 0 Elixir5", 5, 4, 0, 3, 2, 1, 3, 4, 20006, 100, 21005, 500},
        RollCase{"difficulty 4 tower 12 Elixir5", 5, 4, 12, 3, 2, 1, 3, 4, 20007, 100, 21005, 500},
        RollCase{"difficulty 6 HpPotion8", 5, 6, 3, 3, 2, 1, 3, 4, 20008, 140, 21005, 700},
        RollCase{"difficulty 7 HpPerPotion0", 5, 7, 3, 3, 2, 1, 3, 4, 21200, 160, 21005, 800},
        RollCase{"difficulty 8 HpPerPotion1 180 to 1440", 5, 8, 0, 3, 2, 1, 3, 4, 21201, 180, 21005, 900}),
    test_support::CaseName{});

struct PotionCase {
    const char* name;
    int difficulty;
    int tower;
    int hp;
};

class StageShopPotion : public ::testing::TestWithParam<PotionCase> {};

TEST_P(StageShopPotion, FitsTheDifficultyAndTower) {
    const PotionCase& c = GetParam();
    // Called directly on the class: no shop, floor or random source is needed, because the result
    // depends on the two numbers alone.
    EXPECT_EQ(ShopUI::HpPotionOf(c.difficulty, c.tower), c.hp);
}

// Most rows sit in pairs on either side of a border, such as tower 2 and 3 or 8 and 9 at
// difficulty 0. Ids run on from 20000 to 20008 and then jump to 21200, so they cannot be computed
// by simply adding one per step. The last two rows pin out-of-range input: difficulty 11 gives the
// same potion as 8, and tower -3 the lowest one.
INSTANTIATE_TEST_SUITE_P(Table, StageShopPotion,
                         ::testing::Values(PotionCase{"D0 T2", 0, 2, 20000}, PotionCase{"D0 T3", 0, 3, 20001},
                                           PotionCase{"D0 T8", 0, 8, 20001}, PotionCase{"D0 T9", 0, 9, 20002},
                                           PotionCase{"D1 T1", 1, 1, 20002}, PotionCase{"D1 T2", 1, 2, 20003},
                                           PotionCase{"D1 T9", 1, 9, 20003}, PotionCase{"D1 T10", 1, 10, 20004},
                                           PotionCase{"D2 T5", 2, 5, 20004}, PotionCase{"D2 T6", 2, 6, 20005},
                                           PotionCase{"D5 T5", 5, 5, 20007}, PotionCase{"D5 T6", 5, 6, 20008},
                                           PotionCase{"D6", 6, 0, 20008}, PotionCase{"D7", 7, 12, 21200},
                                           PotionCase{"D8", 8, 12, 21201},
                                           PotionCase{"difficulty above the table", 11, 0, 21201},
                                           PotionCase{"negative tower", 0, -3, 20000}),
                         test_support::CaseName{});

// ------------------------------------------------------------------------- scripted draws

// The roll's draws are its own and come first: level (from a = 3) and rarity per body item, the
// accessories' level and three rarities, the buff draw and, for a buff, its count.
TEST(StageShopRollDraws, RarityBoundsOfTheBodyKinds) {
    // The script answers draws in the order they are made, so these tests pin the order of the
    // roll as well as its results. Adding, dropping or moving a draw in the roll shifts the values
    // that follow it.
    rt::ScriptedRandom draws;
    // a = 1: no level draws; one item per kind.
    draws.pushInt(72).pushInt(73).pushInt(97).pushInt(98).pushInt(19);
    rt::Random::ScopedSource scope(draws);
    const std::vector<Entry> plan = RollStageShopPlan({.itemLevel = 1});
    // The two counters work together: nothing left over shows that no expected draw was skipped,
    // and nothing exhausted shows that no extra one was made. The final 19 is the buff draw that
    // gives no potion, so no count follows it.
    EXPECT_EQ(draws.remaining(), 0u);
    EXPECT_EQ(draws.exhaustedDraws(), 0u) << "no draw beyond the script";
    ASSERT_GE(plan.size(), 4u);
    // An id is the base of its kind plus 1000 times the rarity plus the tower type: 100000 + 1 *
    // 1000 + 0 = 101000, and for the shoes 220000 + 2 * 1000 + 0 = 222000.
    EXPECT_EQ(plan[0].id, 101000) << "72 gives a rare sword";
    EXPECT_EQ(plan[1].id, 200000) << "73 gives a normal armour";
    EXPECT_EQ(plan[2].id, 210000) << "97 gives a normal head";
    EXPECT_EQ(plan[3].id, 222000) << "98 gives unique shoes";
}

TEST(StageShopRollDraws, RarityBoundsOfTheAccessories) {
    rt::ScriptedRandom draws;
    // a = 2: two items per kind (rarity draws only), then the three accessories.
    for (int i = 0; i < 8; ++i) draws.pushInt(0);
    // Two rings and then one earring take the first three values; 19 is the buff draw without a
    // potion. All twelve values are used up with no level among them, so at a = 2 the accessories
    // draw no level either.
    draws.pushInt(52).pushInt(53).pushInt(98).pushInt(19);
    rt::Random::ScopedSource scope(draws);
    const std::vector<Entry> plan = RollStageShopPlan({.itemLevel = 2});
    EXPECT_EQ(draws.remaining(), 0u);
    EXPECT_EQ(draws.exhaustedDraws(), 0u);
    ASSERT_GE(plan.size(), 11u);
    // Index 8 is the first accessory, after two items for each of the four body kinds. The rare
    // bound is 52 here instead of 72.
    EXPECT_EQ(plan[8].id, 301000) << "52 gives a rare ring";
    EXPECT_EQ(plan[9].id, 300000) << "53 gives a normal ring";
    EXPECT_EQ(plan[10].id, 322000) << "98 gives a unique earring";
}

struct RarityCase {
    const char* name;
    // The draw, 0 to 99. Rarity does not rise with it: low values are rare, the middle is normal
    // and the top two are unique.
    int r;
    // Inclusive upper bound of the rare band. With 72, 73 of the 100 values are rare, 25 normal
    // and 2 unique; with 52 it is 53, 45 and 2.
    int rareUpTo;
    // 0 normal, 1 rare, 2 unique, the same digit that goes into the thousands place of an id.
    int rarity;
};

class StageShopRarity : public ::testing::TestWithParam<RarityCase> {};

TEST_P(StageShopRarity, FollowsItsBounds) {
    const RarityCase& c = GetParam();
    EXPECT_EQ(StageShopRarityOf(c.r, c.rareUpTo), c.rarity);
}

INSTANTIATE_TEST_SUITE_P(Table, StageShopRarity,
                         ::testing::Values(RarityCase{"body 0 rare", 0, 72, 1}, RarityCase{"body 72 rare", 72, 72, 1},
                                           RarityCase{"body 73 normal", 73, 72, 0},
                                           RarityCase{"body 97 normal", 97, 72, 0},
                                           RarityCase{"body 98 unique", 98, 72, 2},
                                           RarityCase{"body 99 unique", 99, 72, 2},
                                           RarityCase{"accessory 52 rare", 52, 52, 1},
                                           RarityCase{"accessory 53 normal", 53, 52, 0},
                                           RarityCase{"accessory 98 unique", 98, 52, 2}),
                         test_support::CaseName{});

TEST(StageShopRollDraws, LevelDrawsTakeTheStepOffTheirRange) {
    rt::ScriptedRandom draws;
    // a = 100: the sword's level draw 98 and 99 (range 98..99), minus 3.
    draws.pushInt(98).pushInt(0).pushInt(99).pushInt(0);
    rt::Random::ScopedSource scope(draws);
    const std::vector<Entry> plan = RollStageShopPlan({.itemLevel = 100, .difficulty = 1});
    EXPECT_EQ(plan[0].level, 95);
    EXPECT_EQ(plan[1].level, 96);
}

struct BuffCase {
    const char* name;
    // The value of the buff draw, 0 to 19.
    int draw;
    int id;  // 0: none
};

class StageShopBuff : public ::testing::TestWithParam<BuffCase> {};

TEST_P(StageShopBuff, DrawGivesItsPotion) {
    const BuffCase& c = GetParam();
    // Both possible counts are run, so a count that was fixed or ignored would fail one of the
    // passes.
    for (int count : {1, 2}) {
        rt::ScriptedRandom draws;
        for (int i = 0; i < 4; ++i) draws.pushInt(0);  // a = 1: four rarities
        draws.pushInt(c.draw).pushInt(count);
        rt::Random::ScopedSource scope(draws);
        const std::vector<Entry> plan = RollStageShopPlan({.itemLevel = 1, .withTicket = false});
        // Four body items at a = 1 plus the nine stacks. The ticket is switched off so that a buff
        // potion, when there is one, is the last entry.
        const std::size_t fixed = 4 + 9;
        if (c.id == 0) {
            EXPECT_EQ(plan.size(), fixed);
            EXPECT_EQ(draws.remaining(), 1u) << "no count is drawn without a potion";
        } else {
            ASSERT_EQ(plan.size(), fixed + 1);
            EXPECT_EQ(plan.back(), (Entry{1, c.id, count}));
            EXPECT_EQ(draws.remaining(), 0u);
        }
    }
}

// The rows stand at the ends of the bands: 0, 1 and 2 give one potion each, 3 to 5 move speed, 6
// to 19 nothing. Six of the twenty values therefore give a buff.
INSTANTIATE_TEST_SUITE_P(Table, StageShopBuff,
                         ::testing::Values(BuffCase{"0 experience", 0, 22001}, BuffCase{"1 gold", 1, 22002},
                                           BuffCase{"2 drop", 2, 23000}, BuffCase{"3 move speed", 3, 22000},
                                           BuffCase{"5 move speed", 5, 22000}, BuffCase{"6 nothing", 6, 0},
                                           BuffCase{"19 nothing", 19, 0}),
                         test_support::CaseName{});

// Records the range of every integer draw and answers from a generator.
class RecordingRandom final : public rt::RandomSource {
public:
    // Stores the bounds as they were asked for. The upper one is exclusive, so {43, 45} means 43
    // or 44.
    int rangeInt(int a, int b) override {
        ranges.push_back({a, b});
        return gen.rangeInt(a, b);
    }
    float unit() override { return gen.unit(); }
    std::vector<std::pair<int, int>> ranges;
    // A fixed seed keeps the run repeatable. Whether it yields a buff is not assumed; the test
    // works that out from the plan.
    rt::GeneratorSource gen{5};
};

TEST(StageShopRollDraws, EachDrawAsksForItsWholeRange) {
    RecordingRandom draws;
    rt::Random::ScopedSource scope(draws);
    const std::vector<Entry> plan = RollStageShopPlan({.itemLevel = 45});
    // Twelve body items, three accessories, nine stacks, then the buff and the ticket make 26;
    // without a buff the plan has 25.
    const bool buff = plan.size() == 12 + 3 + 9 + 2;
    // A level and a rarity for each of twelve body items (24), one level shared by the
    // accessories, their three rarities and the buff draw make 29, or 30 with the count. The
    // assertion also guards the indexing below.
    ASSERT_EQ(draws.ranges.size(), 12u * 2 + 1 + 3 + 1 + (buff ? 1 : 0));
    for (std::size_t i = 0; i < 24; i += 2) {
        // The step is not part of the range: 45 asks for 43 to 44, and the 1 is subtracted after
        // the draw.
        EXPECT_EQ(draws.ranges[i], (std::pair{43, 45})) << "level draw " << i << ": 43..44";
        EXPECT_EQ(draws.ranges[i + 1], (std::pair{0, 100})) << "rarity draw " << i + 1 << ": 0..99";
    }
    EXPECT_EQ(draws.ranges[24], (std::pair{43, 45})) << "the accessories' one level";
    for (std::size_t i = 25; i < 28; ++i) EXPECT_EQ(draws.ranges[i], (std::pair{0, 100}));
    EXPECT_EQ(draws.ranges[28], (std::pair{0, 20})) << "the buff draw: 0..19";
    if (buff) {
        EXPECT_EQ(draws.ranges[29], (std::pair{1, 3})) << "its count: 1 or 2";
    }
}

TEST(StageShopRollDraws, ASeedRepeatsTheStock) {
    // Each call starts a fresh generator, so it begins at the start of its sequence. The records
    // are compared as JSON text because two rolls create separate objects, whose pointers would
    // differ even when the contents agree.
    auto roll = [](std::uint64_t seed) {
        rt::GeneratorSource source(seed);
        rt::Random::ScopedSource scope(source);
        std::vector<std::shared_ptr<ItemInfo>> items = RollStageShopStock({.itemLevel = 45, .difficulty = 2, .tower = 4});
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i->ToJson().dump());
        return out;
    };
    EXPECT_EQ(roll(7), roll(7));
    // Guards against a roll that ignores the random source, which would pass the line above.
    EXPECT_NE(roll(7), roll(8));
}

TEST(StageShopRollDraws, RecordsCarryThePlansLevelsIdsAndCounts) {
    rt::GeneratorSource a(3);
    std::vector<Entry> plan;
    {
        rt::Random::ScopedSource scope(a);
        plan = RollStageShopPlan({.itemLevel = 45, .difficulty = 8, .tower = 0});
    }
    // A second generator with the same seed replays the draws of the plan. This works as long as
    // RollStageShopStock makes the same draws in the same order; an extra draw between items would
    // make the two lists drift apart.
    rt::GeneratorSource b(3);
    rt::Random::ScopedSource scope(b);
    const std::vector<std::shared_ptr<ItemInfo>> items = RollStageShopStock({.itemLevel = 45, .difficulty = 8, .tower = 0});
    ASSERT_EQ(items.size(), plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(items[i]->id(), plan[i].id);
        if (IsEquipment(plan[i].id)) {
            EXPECT_EQ(items[i]->GetItemLevel(), plan[i].level);
        } else {
            // A stackable keeps its count in the first option value. The optional is checked first
            // because reading an empty one is undefined behaviour.
            ASSERT_TRUE(items[i]->itemOptionValues.has_value());
            EXPECT_EQ((*items[i]->itemOptionValues)[0], plan[i].count);
        }
    }
}

// ------------------------------------------------------------------------- the shop on a floor

constexpr const char* kReBuyIcon = "Canvas/ShopPanel/PopupShop/Panel/TapMenu/TapMenu_Button/ReBuyBt/IconNormal";

// A floor with the stage shop and the pets on "GameManager".
class ShopFloor {
public:
    // The pointers stored here are borrowed from components in the scene of w, so they are to be
    // used only while the fixture lives. One frame is run before a test touches the shop.
    ShopFloor() {
        w.scene.beginBatch();
        shop = w.gameManager->addComponent<ShopUI>();
        pets = w.gameManager->addComponent<PetManager>();
        w.scene.endBatch();
        w.Frames(1);
    }
    // The floor set-up of a tower position, with its one-second routine.
    void EnterTower(int type, int floor, int difficult, std::uint64_t seed = 7) {
        rt::GeneratorSource source(seed);
        rt::Random::ScopedSource scope(source);
        w.stage->nowStatusInOtherWorld = false;
        w.stage->tower = StageManager::Tower{type, floor, difficult};
        w.stage->SettingStage();
    }
    void EnterOtherWorld(int type, int difficult) {
        w.stage->nowStatusInOtherWorld = true;
        w.stage->other = StageManager::OtherWorld{type, 1, difficult};
        w.stage->SettingStage();
    }
    // Creates one nested object per path segment, starting with "Canvas" without a parent, and
    // puts the image on the last one. The names must match the path the shop looks up, or the shop
    // will not find the icon.
    rt::Image* BuildReBuyIcon() {
        w.scene.beginBatch();
        rt::GameObject* parent = nullptr;
        std::string path(kReBuyIcon);
        for (std::size_t at = 0; at != std::string::npos;) {
            const std::size_t slash = path.find('/', at);
            const std::string name = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
            parent = w.scene.createObject(name, parent);
            // After the last segment there is no slash, so at becomes npos and the loop ends.
            at = slash == std::string::npos ? slash : slash + 1;
        }
        rt::Image* img = parent->addComponent<rt::Image>();
        w.scene.endBatch();
        return img;
    }
    // A missing merchant or a missing mark counts as not shown. Only the mark's own active flag is
    // read, not that of its parents.
    bool SpeechShown() {
        const rt::GameObject* m = w.dungeon->shopNPC.get();
        const rt::GameObject* s = m ? m->find(kSpeechMark) : nullptr;
        return s && s->activeSelf();
    }
    test::FloorWorld w;
    ShopUI* shop = nullptr;
    PetManager* pets = nullptr;
};

std::shared_ptr<ItemInfo> Record(int id, int count = 1) {
    auto item = std::make_shared<ItemInfo>();
    item->SettingItem(1, id, count);
    return item;
}

TEST(StageShopFloor, TheNewFloorResetEmptiesTheBuyBackClearsTheReloadAndShowsTheMark) {
    ShopFloor f;
    rt::Image* icon = f.BuildReBuyIcon();
    // Everything is first put in the opposite state (coloured icon, filled buy-back, used reload,
    // mark off), so each check below can pass only if the reset changed it.
    icon->setColor(ShopUI::invenSelectIconColor);
    f.shop->selledItems.push_back(Record(20000, 5));
    f.shop->reloadOk = true;
    f.shop->markOn = false;
    f.w.dungeon->ShopNpcMarkOn(false);

    f.shop->SetStageShopItemsPlusSet();
    EXPECT_TRUE(f.shop->selledItems.empty());
    EXPECT_FALSE(f.shop->reloadOk);
    EXPECT_TRUE(f.shop->markOn);
    EXPECT_TRUE(f.SpeechShown());
    const rt::Color grey = ShopUI::invenNoneIconColor;
    EXPECT_EQ(icon->color(), grey) << "the empty buy-back tab is grey";
}

TEST(StageShopFloor, TheResetToleratesAScreenWithoutItsBuyBackIcon) {
    ShopFloor f;
    // The icon path is not built here. The mark being on shows that the reset ran on past the icon
    // lookup.
    f.shop->SetStageShopItemsPlusSet();
    EXPECT_TRUE(f.shop->markOn);
}

TEST(StageShopFloor, TheTicketIsLeftOutAfterAReloadAndBackOnTheNextFloor) {
    ShopFloor f;
    f.EnterTower(0, 1, 0);
    // Seventy frames go past the one-second wait; fifty do not, as the timing test below relies
    // on.
    f.w.Frames(70);
    ASSERT_FALSE(f.shop->shopItems.empty());
    EXPECT_EQ(f.shop->shopItems.back()->id(), ShopUI::kReloadTicketItem);

    f.shop->reloadOk = true;  // the floor's reload was used
    // This call rolls again without the new-floor reset, so reloadOk stays set and the ticket is
    // left out. Entering the next floor clears the flag before its roll, which brings the ticket
    // back.
    f.shop->SetStageShopItems();
    for (const auto& e : f.shop->shopItems) EXPECT_NE(e->id(), ShopUI::kReloadTicketItem);

    f.EnterTower(0, 2, 0);
    f.w.Frames(70);
    EXPECT_FALSE(f.shop->reloadOk);
    EXPECT_EQ(f.shop->shopItems.back()->id(), ShopUI::kReloadTicketItem);
}

TEST(StageShopFloor, TheStockIsRolledFromTheFloorOneSecondAfterItIsSetUp) {
    ShopFloor f;
    // A marker for the reset: it must survive the first fifty frames and be gone once the roll has
    // run, which shows that both happen after the wait.
    f.shop->selledItems.push_back(Record(20000, 5));
    f.EnterTower(1, 3, 2);
    f.w.Frames(50);
    EXPECT_TRUE(f.shop->shopItems.empty()) << "not before a second of game time";
    EXPECT_FALSE(f.shop->selledItems.empty());
    f.w.Frames(20);
    ASSERT_FALSE(f.shop->shopItems.empty());
    EXPECT_TRUE(f.shop->selledItems.empty());
    EXPECT_TRUE(f.SpeechShown());

    // Expected values are derived from the floor's own level with the same lookups, so the test
    // does not depend on which level this tower position has.
    const int level = f.w.stage->GetStageLevel();
    const int a = MonsterInfo::GetStageDropItemLevel(level, 2, 0);
    const int tower = StageManager::GetTowerTypeWithItemLevel(level).type;
    int potions = 0;
    for (const auto& e : f.shop->shopItems)
        if (e->id() == ShopUI::HpPotionOf(2, tower)) {
            // Multiplication binds before the shift: 60 << potions gives 60, 120, 240 and 480, the
            // 20 * (2 + 1) unit of difficulty 2 doubled each time. The list must therefore keep
            // its small-to-large order. The second potion family has other ids and is not counted.
            EXPECT_EQ((*e->itemOptionValues)[0], 20 * 3 << potions);
            ++potions;
        }
    EXPECT_EQ(potions, 4);
    const int perKind = a >= 3 ? 3 : a == 2 ? 2 : 1;
    // Dividing by 10000 keeps ids 100000 to 109999, so swords of every rarity and tower type are
    // counted.
    const auto swords = std::count_if(f.shop->shopItems.begin(), f.shop->shopItems.end(),
                                      [](const auto& e) { return e->id() / 10000 == 10; });
    EXPECT_EQ(swords, perKind);
}

TEST(StageShopFloor, InsideAnOtherWorldTheStockAndBuyBackStay) {
    ShopFloor f;
    f.EnterTower(0, 1, 0);
    f.w.Frames(70);
    // The copy keeps the pointers themselves, so the comparison below also fails if the stock was
    // rolled again into new records.
    const std::vector<ShopUI::Entry> stock = f.shop->shopItems;
    f.shop->selledItems.push_back(Record(20000, 5));
    f.shop->reloadOk = true;

    for (int world : {6, 5}) {
        SCOPED_TRACE("world " + std::to_string(world));
        f.EnterOtherWorld(world, 0);
        // More than twice the frames a tower floor needs for its roll, so a merely delayed one
        // would show up too.
        f.w.Frames(150);
        EXPECT_EQ(f.shop->shopItems, stock);
        EXPECT_EQ(f.shop->selledItems.size(), 1u);
        EXPECT_TRUE(f.shop->reloadOk);
    }
}

TEST(StageShopFloor, ANewFloorBeforeTheSecondEndsTheFirstFloorsRoll) {
    ShopFloor f;
    f.EnterTower(0, 1, 0);
    // About half of the wait. If the first routine kept running, its roll would fall well within
    // the 120 frames that follow, and an other world adds no stock of its own that could be
    // mistaken for it.
    f.w.Frames(30);
    f.EnterOtherWorld(6, 0);
    f.w.Frames(120);
    EXPECT_TRUE(f.shop->shopItems.empty()) << "the tower floor's routine stopped with its floor";
}

// ------------------------------------------------------------------------- quick shop, chatter

struct QuickShopCase {
    const char* name;
    int pet;        // set in slot 0; -1 none
    bool openBefore;
    bool openAfter;
};

class StageShopQuick : public ::testing::TestWithParam<QuickShopCase> {};

TEST_P(StageShopQuick, OpensOnlyWithTheMerchantFairyAndWhileClosed) {
    const QuickShopCase& c = GetParam();
    ShopFloor f;
    // The pet number goes in at index 1. Of the values tried, 9 opens the shop while 3 and -1 do
    // not.
    f.pets->nowSetPetNum[1] = c.pet;
    f.shop->panelOn = c.openBefore;
    f.shop->ClickQuickShopButton();
    // The row that starts open must stay open: the button opens the panel and does not toggle it.
    EXPECT_EQ(f.shop->panelOn, c.openAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, StageShopQuick,
                         ::testing::Values(QuickShopCase{"merchant fairy closed opens", 9, false, true},
                                           QuickShopCase{"merchant fairy open stays open", 9, true, true},
                                           QuickShopCase{"another pet does nothing", 3, false, false},
                                           QuickShopCase{"no pet does nothing", -1, false, false}),
                         test_support::CaseName{});

TEST(StageShopQuick, WithoutPetsNothingOpens) {
    // Built by hand because ShopFloor would add a PetManager; the click has to cope with none
    // being there.
    test::FloorWorld w;
    w.scene.beginBatch();
    ShopUI* shop = w.gameManager->addComponent<ShopUI>();
    w.scene.endBatch();
    shop->ClickQuickShopButton();
    EXPECT_FALSE(shop->panelOn);
}

struct RareStockCase {
    const char* name;
    std::vector<int> ids;
    bool rare;
};

class StageShopRareStock : public ::testing::TestWithParam<RareStockCase> {};

TEST_P(StageShopRareStock, AsksForUniqueOrBetterBesidesTheTicket) {
    const RareStockCase& c = GetParam();
    ShopFloor f;
    // The list is filled directly, without a roll, so the answer depends on these ids alone.
    for (int id : c.ids) f.shop->shopItems.push_back(Record(id));
    EXPECT_EQ(f.shop->ChatterHasRareStock(), c.rare);
}

// The thousands digit decides for equipment: 201000 is a rare armour and not enough, 102003 and
// 322000 are unique. The ticket on its own does not count, and next to a unique item it does not
// hide it.
INSTANTIATE_TEST_SUITE_P(Table, StageShopRareStock,
                         ::testing::Values(RareStockCase{"empty", {}, false},
                                           RareStockCase{"only the ticket", {ShopUI::kReloadTicketItem}, false},
                                           RareStockCase{"normal and rare", {100000, 201000, 20000}, false},
                                           RareStockCase{"a unique sword", {100000, 102003}, true},
                                           RareStockCase{"a unique earring", {322000, ShopUI::kReloadTicketItem}, true}),
                         test_support::CaseName{});

TEST(StageShopRareStock, AnEmptySlotInTheListIsSkipped) {
    ShopFloor f;
    // The null entry comes first, so the search has to step over it to reach the unique sword.
    f.shop->shopItems.push_back(nullptr);
    f.shop->shopItems.push_back(Record(102000));
    EXPECT_TRUE(f.shop->ChatterHasRareStock());
}

}  // namespace
}  // namespace game
