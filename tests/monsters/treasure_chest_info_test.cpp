// The floor's treasure chest: hits wear it down (skill and critical hits cost more), its gold and
// its two lists are rolled at set-up, it opens by hits (both lists, the evil stones and the red
// key) or from the chest panel (the bonus list only with the double reward), currency sets split
// into three balls, and the panel lets go of a chest that opened or was pooled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../dungeon/chest_drop_recorder.h"
#include "items/drop_item_level_rules.h"
#include "monster_test_world.h"
#include "monsters/treasure_chest_info.h"
#include "screens/treasure_chest_ui.h"
#include "support/case_name.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// Puts one chest and its panel into a monster world and records what the chest drops. A test calls
// SetUp first, then hits or opens the chest, and reads the drops, the panel's binding or the
// world's log.
struct ChestWorld {
    ChestWorld() {
        ui = mw.w.gameManager->addComponent<TreasureChestUI>();
        chest = mw.AddMonster<TreasureChestInfo>();
        // Connected in the constructor, so that it is in place before any set-up or opening can
        // drop something.
        chest->dropSink = &drops;
    }
    // Set up on tower 0 floor 1 at Normal (stage level 1, difficulty 0).
    void SetUp(bool haveItem = true) { mw.SetUp(*chest, 1, 0, false, haveItem); }
    // The damage of 10 does not matter to the cost, since a plain hit takes one hit point. Whether
    // the hit is critical is not passed in either: it follows from the player's criticalPer.
    void Hit(bool skill) {
        chest->TakenDamage(rt::BigInt(10), {}, skill, false, nullptr, PlayerDamageElement::Normal);
    }
    // The level expected on the dropped list items. It is worked out from the chest's own loot
    // level, so the tests don't repeat the level rules as a fixed number.
    int Level() const { return DropItemLevelRules::FromMonsterLevel(chest->lootMonsterLevel); }

    test::MonsterWorld mw;
    TreasureChestUI* ui = nullptr;
    TreasureChestInfo* chest = nullptr;
    test::ChestDropRecorder drops;
};

// A number of equal hits and the hit points left after them. An opened chest is marked by -1, and
// then its remaining hit points are not checked.
struct HitCase {
    const char* name;
    bool skill;
    bool critical;
    int hits;
    int hpLeft;  // -1: opened
};

class ChestHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(ChestHits, WearTheChestDown) {
    const HitCase& c = GetParam();
    ChestWorld s;
    s.SetUp(false);
    // A chance of 100 or 0 makes the critical roll certain either way, whatever the random source
    // returns.
    s.mw.w.player->criticalPer = c.critical ? 100.0f : 0.0f;
    for (int i = 0; i < c.hits; ++i) s.Hit(c.skill);
    if (c.hpLeft < 0) {
        EXPECT_FALSE(s.chest->IsAlive());
    } else {
        EXPECT_TRUE(s.chest->IsAlive());
        EXPECT_EQ(s.chest->curHP, rt::BigInt(c.hpLeft));
    }
}

// A hit costs 1, plus 1 for a skill and 1 for a critical. From 250 points, 125 x 2 opens the chest
// exactly, and 83 x 3 = 249 leaves 1. The names contain spaces, which gtest does not accept in a
// parameter name, so CaseName has to turn them into valid ones and they must stay distinct
// afterwards.
INSTANTIATE_TEST_SUITE_P(Table, ChestHits,
                         ::testing::Values(HitCase{"249 plain hits leave it shut", false, false, 249, 1},
                                           HitCase{"the 250th plain hit opens it", false, false, 250, -1},
                                           HitCase{"a skill hit counts 2", true, false, 1, 248},
                                           HitCase{"125 skill hits open it", true, false, 125, -1},
                                           HitCase{"a critical hit counts 2", false, true, 1, 248},
                                           HitCase{"a critical skill hit counts 3", true, true, 1, 247},
                                           HitCase{"83 critical skill hits leave 1", true, true, 83, 1}),
                         test_support::CaseName{});

TEST(ChestHits, OpenedChestIgnoresHitsAndNegativeDamageOnlyPushes) {
    ChestWorld s;
    s.SetUp(false);
    // Negative damage is the push path: the direction reaches the monster, but the hit points must
    // stay full.
    s.chest->TakenDamage(rt::BigInt(-1), {1.0f, 0.0f}, false, false, nullptr, PlayerDamageElement::Normal);
    EXPECT_EQ(s.chest->curHP, rt::BigInt(TreasureChestInfo::kHitPoints)) << "a push takes no hit point";
    EXPECT_EQ(s.mw.log, (Lines{"PushMonster(1,0)"}));
    s.chest->ForceKillAndOpen(false);
    // Opening writes its death animation to the same log, so the log is emptied before the hit
    // that should leave no trace.
    s.mw.log.clear();
    s.Hit(false);
    EXPECT_TRUE(s.mw.log.empty());
}

TEST(ChestGold, TowerZeroFloorOneNormal) {
    // 42 + 140 = 182; x 1.005 stays 182; x 0.9 gives 163.
    EXPECT_EQ(TreasureChestInfo::FloorChestGold(1, 0, 0, 0, 1), rt::BigInt(163));
    ChestWorld s;
    s.SetUp(false);
    EXPECT_EQ(s.chest->haveGolds, rt::BigInt(163));
    EXPECT_EQ(s.chest->GetMaxHP(), rt::BigInt(250));
    EXPECT_EQ(s.chest->GetAmountPower(), rt::BigInt(0));
}

// Only the order of the amounts is checked here; the exact value is fixed for tower 0, floor 1.
TEST(ChestGold, HigherDifficultiesMultiplyByTheirFactor) {
    // The same position one difficulty up costs the factor of difficulty 1 (1.35) on top of the
    // tower step; a raised level only grows the gold.
    const rt::BigInt d0 = TreasureChestInfo::FloorChestGold(70, 3, 0, 0, 70);
    const rt::BigInt d1 = TreasureChestInfo::FloorChestGold(70, 3, 1, 1, 70);
    EXPECT_GT(d1, d0);
    EXPECT_GT(TreasureChestInfo::FloorChestGold(71, 3, 1, 1, 71), d1);
}

// One SettingItem call. Types 0 and 1 are equipment, 2 potions, 3 gold and 4 Zirl; plus selects
// the bonus version of the roll. An item of 0 means that nothing may be appended.
struct RollCase {
    const char* name;
    int type;
    bool plus;
    std::vector<double> units;  // the real draws, in order (integer draws come from ints)
    std::vector<int> ints;
    int item;
    long long num;
};

class ChestRoll : public ::testing::TestWithParam<RollCase> {};

TEST_P(ChestRoll, AppendsOneSet) {
    const RollCase& c = GetParam();
    ChestWorld s;
    s.SetUp(false);
    // Overrides the tower after set-up. Equipment ids end in the tower, so the sword expected here
    // is 100004, while the same roll on tower 0 gives 100000.
    s.chest->monTower = 4;
    // Draws: a scripted queue in call order; reals and integers are interleaved by the case.
    std::size_t u = 0, i = 0;
    // Takes the next value of the case's reals or integers and queues it. The two lists keep their
    // own positions, and the calls below decide how they interleave. They come after SetUp, so
    // set-up cannot use up any of them.
    auto push = [&](char kind) {
        if (kind == 'u') s.mw.w.random.pushUnit(c.units[u++]);
        else s.mw.w.random.pushInt(c.ints[i++]);
    };
    // r1, then the kind's draws: equipment r2 (and the bonus jewel roll), potions r3, currencies U.
    push('u');
    if (c.type <= 1) {
        push('u');
        if (c.plus) {
            push('i');
            // An integer of 99 is the jewel roll succeeding, and only then are two more integers
            // drawn. Queuing them for the other cases would leave unused values behind.
            if (c.ints[0] == 99) {
                push('i');
                push('i');
            }
        }
    } else if (c.type <= 4) {
        push('u');
    }
    std::vector<TreasureChestInfo::ItemSet> list;
    s.chest->SettingItem(c.type, list, c.plus);
    // Returns here because the checks below read the first entry, which does not exist for an
    // empty list.
    if (c.item == 0) {
        EXPECT_TRUE(list.empty());
        return;
    }
    // A fatal check, since indexing an empty list afterwards would be undefined.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].item, c.item);
    EXPECT_EQ(list[0].num, rt::BigInt(c.num));
}

// For equipment the first real picks the piece and the second the rarity, which shows in the
// thousands digit: 0.1 gives 100004 and 0.5 gives 301004. The gold limits fit shares of the
// chest's 163 gold, cut down: 0.7 and 0.9 give 114 and 146 for the basic list, 4.2 and 4.5 give
// 684 and 733 for the bonus list.
INSTANTIATE_TEST_SUITE_P(
    Table, ChestRoll,
    ::testing::Values(RollCase{"basic sword rarity 0", 0, false, {0.1, 0.1}, {}, 100004, 1},
                      RollCase{"basic ring rarity 1", 1, false, {0.1, 0.5}, {}, 301004, 1},
                      RollCase{"basic armour rarity 2", 0, false, {0.4, 0.995}, {}, 202004, 1},
                      RollCase{"basic earring", 1, false, {0.95, 0.5}, {}, 321004, 1},
                      RollCase{"bonus sword rarity 3", 0, true, {0.1, 0.997}, {0}, 103004, 1},
                      RollCase{"bonus shoes rarity 2", 0, true, {0.8, 0.95}, {0}, 222004, 1},
                      RollCase{"bonus head becomes a jewel", 0, true, {0.6, 0.5}, {99, 2, 0}, 13502, 1},
                      RollCase{"basic HP potion tier 0", 2, false, {0.2, 0.5}, {}, 20000, 2},
                      RollCase{"basic MP potion three", 2, false, {0.7, 0.9}, {}, 20100, 3},
                      RollCase{"bonus potions seven", 2, true, {0.2, 0.95}, {}, 20000, 7},
                      RollCase{"basic gold lowest", 3, false, {0.0, 0.0}, {}, 10000, 114},
                      RollCase{"basic gold highest", 3, false, {0.0, 1.0}, {}, 10000, 146},
                      RollCase{"bonus gold lowest", 3, true, {0.0, 0.0}, {}, 10000, 684},
                      RollCase{"bonus gold highest", 3, true, {0.0, 1.0}, {}, 10000, 733},
                      RollCase{"basic Zirl of tower 0", 4, false, {0.0, 0.75}, {}, 10003, 5},
                      RollCase{"bonus Zirl of tower 0", 4, true, {0.0, 0.0}, {}, 10004, 20},
                      RollCase{"an unknown type appends nothing", 7, false, {0.0}, {}, 0, 0}),
    test_support::CaseName{});

// A larger amount changes the item id from 10000 to 10001. No draws are scripted, so only the id
// is checked and not the amount.
TEST(ChestRoll, LargeGoldIsTheSecondSet) {
    ChestWorld s;
    s.SetUp(false);
    s.chest->haveGolds = rt::BigInt(100000);
    std::vector<TreasureChestInfo::ItemSet> list;
    s.chest->SettingItem(3, list, false);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].item, 10001);
}

struct ExtraCase {
    const char* name;
    float bonus;
    int rolls;
};

class ChestExtraRolls : public ::testing::TestWithParam<ExtraCase> {};

// A half goes to the even neighbour: 0.5 gives 0 and 2.5 gives 2, where rounding halves up would
// give 1 and 3. 3.5 gives 4 under both rules.
TEST_P(ChestExtraRolls, RoundHalvesToEven) {
    EXPECT_EQ(TreasureChestInfo::ExtraRolls(GetParam().bonus), GetParam().rolls);
}

INSTANTIATE_TEST_SUITE_P(Table, ChestExtraRolls,
                         ::testing::Values(ExtraCase{"none", 0.0f, 0}, ExtraCase{"half rounds down to 0", 0.5f, 0},
                                           ExtraCase{"1.4 gives 1", 1.4f, 1}, ExtraCase{"2.5 gives 2", 2.5f, 2},
                                           ExtraCase{"3.5 gives 4", 3.5f, 4}),
                         test_support::CaseName{});

TEST(ChestContents, SetUpRollsBothListsInOrder) {
    ChestWorld s;
    // Draws beyond the script return 0.0. The bonus potions, gold and Zirl rely on this, as the
    // script ends with the jewel roll.
    s.mw.w.random.setFallback(0.0);
    // No extra equipment (99 > 19), a sword of type 0, gold, no Zirl (99 > 9); the bonus list
    // starts with a ring roll (type 1) and no jewel.
    s.mw.w.random.pushInt(99).pushInt(0).pushUnit(0.1).pushUnit(0.1).pushUnit(0.0).pushUnit(0.0).pushInt(99);
    s.mw.w.random.pushInt(1).pushUnit(0.1).pushUnit(0.5).pushInt(0);
    // Everything must be queued before this call, because set-up itself rolls both lists.
    s.SetUp();
    const auto& basic = s.chest->GetHaveBasicItemInfo();
    ASSERT_EQ(basic.size(), 2u);
    EXPECT_EQ(basic[0].item, 100000);
    EXPECT_EQ(basic[1].item, 10000);
    EXPECT_EQ(basic[1].num, rt::BigInt(114));
    const auto& plus = s.chest->GetHavePlusItemInfo();
    ASSERT_EQ(plus.size(), 4u);
    EXPECT_EQ(plus[0].item, 301000);
    EXPECT_EQ(plus[1].item, 20000) << "bonus potions";
    EXPECT_EQ(plus[2].item, 10000) << "bonus gold";
    EXPECT_EQ(plus[3].item, 10004) << "bonus Zirl";
    EXPECT_EQ(s.ui->GetTreasureChestInfo(), s.chest) << "a chest with contents binds the panel";
}

// Known lists: a gold set of 10, two HP potions; a Zirl set of 12 and a head piece.
void GiveKnownLists(TreasureChestInfo& chest) {
    // Replaces whatever set-up rolled. The amounts show how a currency set is split into three: 10
    // becomes 3, 3 and 4, with the remainder in the last ball, and 12 becomes 4, 4 and 4.
    chest.haveBasicItems = {{10000, rt::BigInt(10)}, {20000, rt::BigInt(2)}};
    chest.havePlusItems = {{10003, rt::BigInt(12)}, {211001, rt::BigInt(1)}};
}

TEST(ChestOpening, BrokenByHitsGivesStonesKeyAndBothLists) {
    ChestWorld s;
    s.SetUp();
    GiveKnownLists(*s.chest);
    // The bonus list is expected below although this is off, so breaking the chest by hits does
    // not depend on it.
    s.chest->adsChk = false;
    s.drops.lines.clear();
    // Every draw 0.5: stacks of R(2, 4) = 3 and R(1, 4) = 2.
    for (int i = 0; i < TreasureChestInfo::kHitPoints; ++i) s.Hit(false);
    const std::string lv = std::to_string(s.Level());
    // Stones and key come first at level 1, then the basic list and the bonus list at the chest's
    // loot level. Currency balls carry no level. The comparison fixes the order as well as the
    // contents.
    EXPECT_EQ(s.drops.lines, (Lines{"item 10200 x3 @1", "item 10200 x3 @1", "item 10200 x2 @1", "item 10200 x2 @1",
                                    "item 12101 x1 @1", "gold 3", "gold 3", "gold 4", "item 20000 x2 @" + lv,
                                    "zirl 4", "zirl 4", "zirl 4", "item 211001 x1 @" + lv}));
    EXPECT_EQ(s.ui->GetTreasureChestInfo(), nullptr) << "opening unbinds the panel";
}

struct PanelCase {
    const char* name;
    bool ads;
    bool withBonus;
};

class ChestPanelOpening : public ::testing::TestWithParam<PanelCase> {};

// Compares the full list of drops, so a stone or a key would fail the test without being named.
TEST_P(ChestPanelOpening, NeverGivesStonesOrKey) {
    ChestWorld s;
    s.SetUp();
    GiveKnownLists(*s.chest);
    s.drops.lines.clear();
    s.chest->ForceKillAndOpen(GetParam().ads);
    const std::string lv = std::to_string(s.Level());
    Lines want{"gold 3", "gold 3", "gold 4", "item 20000 x2 @" + lv};
    if (GetParam().withBonus) want.insert(want.end(), {"zirl 4", "zirl 4", "zirl 4", "item 211001 x1 @" + lv});
    EXPECT_EQ(s.drops.lines, want);
    EXPECT_FALSE(s.chest->IsAlive());
    s.drops.lines.clear();
    // Asks for the bonus this time, so the row that opened without it also shows that the withheld
    // list cannot be fetched later.
    s.chest->ForceKillAndOpen(true);
    EXPECT_TRUE(s.drops.lines.empty()) << "a second open gives nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, ChestPanelOpening,
                         ::testing::Values(PanelCase{"without the double reward", false, false},
                                           PanelCase{"with the double reward", true, true}),
                         test_support::CaseName{});

TEST(ChestPanel, PooledChestLetsGoAndCannotBeOpened) {
    ChestWorld s;
    s.SetUp();
    // The chest must be bound first, or the null expected below would prove nothing.
    ASSERT_EQ(s.ui->GetTreasureChestInfo(), s.chest);
    s.chest->gameObject().setActive(false);
    EXPECT_EQ(s.ui->GetTreasureChestInfo(), nullptr) << "a pooled chest no longer backs the panel";
    // The refusal has to leave the chest alive and its lists undropped, not merely hide the drops.
    s.chest->ForceKillAndOpen(true);
    EXPECT_TRUE(s.chest->IsAlive()) << "an inactive chest is refused";
    EXPECT_TRUE(s.drops.lines.empty());
}

TEST(ChestPanel, ChestWithoutContentsDoesNotBind) {
    ChestWorld s;
    s.SetUp(false);
    EXPECT_EQ(s.ui->GetTreasureChestInfo(), nullptr);
}

// Checks both sides of the one second delay: still active after 0.9 s, inactive after 1.1 s in
// total.
TEST(ChestDeath, ReturnsToThePoolAfterOneSecond) {
    ChestWorld s;
    s.SetUp(false);
    s.chest->ForceKillAndOpen(false);
    EXPECT_EQ(s.mw.log, (Lines{"SetAniDeath"}));
    s.mw.RunSeconds(0.9f);
    EXPECT_TRUE(s.chest->gameObject().activeSelf());
    s.mw.RunSeconds(0.2f);
    EXPECT_FALSE(s.chest->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
