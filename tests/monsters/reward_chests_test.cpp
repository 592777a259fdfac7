// Other world 8's reward chest and the secret room's chest: their hits, their contents by
// difficulty and room upgrade, the bad-luck counters kept under item names, the currency split
// and the templates they are built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "monster_test_world.h"
#include "../dungeon/chest_drop_recorder.h"
#include "monsters/secret_room_treasure_chest_info.h"
#include "monsters/special_treasure_chest_info.h"
#include "effects/effect_manager.h"
#include "items/item_info.h"
#include "monsters/monster_templates.h"
#include "monsters/treasure_chest_info.h"
#include "platform/data/random.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// Holds a chest of either kind in a monster scene and records its drops as text lines in place of
// real objects. Tests set their random values first and call SetUp after them, because SetUp is
// what fills the chest.
template <class Chest>
struct RewardChestWorld {
    RewardChestWorld() {
        chest = mw.AddMonster<Chest>();
        chest->dropSink = &drops;
    }
    void SetUp(int difficulty, bool haveItem = true, int tower = 0) {
        // Stage level 1, not elite and not in the other world. The tower goes last, after the
        // other-world flag, so the order differs from this method's own parameters.
        mw.SetUp(*chest, 1, difficulty, false, haveItem, false, tower);
    }
    void Hit(bool skill) {
        // Ten points of damage with a push to the right. The chests count hits and not points, so
        // the 10 is there to show that the amount does not matter.
        chest->TakenDamage(rt::BigInt(10), {1.0f, 0.0f}, skill, false, nullptr, PlayerDamageElement::Normal);
    }
    std::vector<int> Items() const {
        std::vector<int> ids;
        for (const auto& set : chest->GetHaveItemInfo()) ids.push_back(set.item);
        return ids;
    }

    test::MonsterWorld mw;
    Chest* chest = nullptr;
    test::ChestDropRecorder drops;
};

using SpecialWorld = RewardChestWorld<SpecialTreasureChestInfo>;
using SecretWorld = RewardChestWorld<SecretRoomTreasureChestInfo>;

constexpr int kRedKey = 12101;
constexpr int kZirlSet1 = 10004;

TEST(SpecialChestHits, TwentyHitsOfOnePointEachWhateverTheKind) {
    SpecialWorld s;
    s.SetUp(0, false);
    s.mw.w.player->criticalPer = 100.0f;
    // Nineteen hits of 10 points, alternating skill and plain and all critical, take 19 health in
    // total. The chest has 20, so 1 is left and the next hit opens it.
    for (int i = 0; i < 19; ++i) s.Hit(i % 2 == 0);
    EXPECT_TRUE(s.chest->IsAlive());
    EXPECT_EQ(s.chest->curHP, rt::BigInt(1));
    s.Hit(true);
    EXPECT_FALSE(s.chest->IsAlive());
}

TEST(SpecialChestContents, DifficultyZeroHasNoDemonOrArtifactMaterial) {
    SpecialWorld s;
    // Every roll 0: each chance that is not zero succeeds.
    s.mw.w.random.setFallback(0.0);
    s.SetUp(0);
    const std::vector<int> ids = s.Items();
    for (int demon : {12104, 12105, 12106, 12112, 12115})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), demon), 0) << demon;
    EXPECT_EQ(ids.front(), kRedKey);
    // The 12 does not come from the stage, since SetUp passes tower 0. It matches the monTower of
    // 12 that the template test finds on this chest.
    EXPECT_EQ(ids[1], 303012) << "ring of tower 12";
    EXPECT_EQ(ids[2], 323012) << "earring of tower 12";
    EXPECT_EQ(ids.back(), kZirlSet1);
    // 50 x 0.95 is 47.5, and the fraction is cut off.
    EXPECT_EQ(s.chest->GetHaveItemInfo().back().num, 47) << "50 x 0.95";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 13011), 0) << "no artifact material at difficulty 0";
}

TEST(SpecialChestContents, HigherDifficultyRollsDemonMaterialsAndEmblem) {
    SpecialWorld s;
    s.mw.w.random.setFallback(0.0);
    s.SetUp(3);
    const std::vector<int> ids = s.Items();
    // The order counts as well: the five demon materials come ahead of the red key, which is the
    // first item at difficulty 0.
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 6), (std::vector<int>{12104, 12105, 12106, 12112, 12115, kRedKey}));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 13020), 1) << "difficulty 3's book";
    EXPECT_EQ(ids[ids.size() - 2], 13500) << "the jewel roll";
}

TEST(SpecialChestCounters, ArtifactMaterialMissesGrowTheChance) {
    SpecialWorld s;
    s.mw.w.random.setFallback(0.999);
    const std::string key = ItemInfo::GetItemEnumName(13025);
    // Difficulty 5: the step is 20. With F = 1.7, 1.7 x 20 and 1.7 x 40 miss a roll of 99.9.
    for (int i = 0; i < 2; ++i) s.SetUp(5);
    // The default of -1 tells a counter that was never stored from one that was reset to 0.
    EXPECT_EQ(rt::SecurePrefs::getInt(key, -1), 40);
    // Three misses stand at 60 and the next chance is F x 80 %: a sure drop, and the counter resets.
    rt::SecurePrefs::setInt(key, 60);
    s.SetUp(5);
    EXPECT_EQ(rt::SecurePrefs::getInt(key, -1), 0);
    const std::vector<int> ids = s.Items();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 13025), 1);
}

TEST(SpecialChestOpening, ZirlSplitsInFiveParts) {
    SpecialWorld s;
    s.SetUp(0, true);
    // Set after SetUp, which would otherwise overwrite it with rolled contents.
    s.chest->haveItems = {{kZirlSet1, 12}};
    s.drops.lines.clear();
    s.mw.w.random.setFallback(0.999);
    s.chest->DeadMonster();
    ASSERT_GE(s.drops.lines.size(), 3u);
    // A fifth of 12 is 2 after cutting the fraction. Two fifths drop as separate piles and the
    // third pile takes all that is left, 12 - 2 - 2 = 8, so no currency is lost to rounding.
    EXPECT_EQ(Lines(s.drops.lines.begin(), s.drops.lines.begin() + 3), (Lines{"zirl 2", "zirl 2", "zirl 8"}));
    EXPECT_TRUE(s.chest->GetHaveItemInfo().empty());
}

TEST(SpecialChestOpening, NecklaceCounterOfDifficultyTwoNamesNoItem) {
    const SpecialTreasureChestInfo::Necklace n = SpecialTreasureChestInfo::NecklaceOf(2, 0);
    EXPECT_EQ(n.dropped, 313000);
    // The counter id differs from the dropped id here. As 313026 is no defined item, its name is
    // just its digits, and that text is the key the misses are stored under.
    EXPECT_EQ(n.counter, 313026);
    EXPECT_EQ(ItemInfo::GetItemEnumName(313026), "313026");

    SpecialWorld s;
    s.SetUp(2, true);
    // The chest is emptied so that the necklace roll made on opening is the only possible source
    // of a drop.
    s.chest->haveItems.clear();
    s.mw.w.random.setFallback(0.999);
    s.chest->DeadMonster();
    EXPECT_EQ(rt::SecurePrefs::getInt("313026", -1), 2) << "a miss adds the step of 2";
    EXPECT_TRUE(s.drops.lines.empty());

    SpecialWorld t;
    t.SetUp(2, true);
    t.chest->haveItems.clear();
    t.mw.w.random.setFallback(0.0);
    t.chest->DeadMonster();
    ASSERT_EQ(t.drops.lines.size(), 1u);
    // Compares the start of the line only, so whatever the recorder writes after the count is left
    // open.
    EXPECT_EQ(t.drops.lines[0].rfind("item 313000 x1", 0), 0u) << t.drops.lines[0];
    EXPECT_EQ(rt::SecurePrefs::getInt("313026", -1), 0);
}

TEST(SpecialChestOpening, NecklaceOfHighDifficultyKeepsOneId) {
    const SpecialTreasureChestInfo::Necklace n = SpecialTreasureChestInfo::NecklaceOf(5, 12);
    // 313500 plus tower 12, for the drop and the counter alike. At low difficulty the counter's
    // last digits fit 13 x difficulty + tower: 1 x 13 + 3 = 16 here, and 2 x 13 + 0 = 26 in the
    // test above.
    EXPECT_EQ(n.dropped, 313512);
    EXPECT_EQ(n.counter, 313512);
    EXPECT_EQ(SpecialTreasureChestInfo::NecklaceOf(1, 3).counter, 312016);
}

TEST(ChestWorldDrops, AnIdThatNamesNoItemIsSkipped) {
    test::MonsterWorld mw;
    MonsterInfo* m = mw.AddMonster<SecretRoomTreasureChestInfo>();
    ASSERT_FALSE(ItemInfo::IsDefinedItem(313505)) << "no other necklace of tower 5";
    ChestWorldDrops drops(*m);
    // An undefined id drops nothing and raises no error. The second call, with a defined id, shows
    // that the count of 0 came from the id and not from the scene.
    drops.DropItem(313505, 10, 1);
    EXPECT_EQ(mw.w.effects->GetActiveDropItemCount(), 0);
    drops.DropItem(313504, 10, 1);
    EXPECT_EQ(mw.w.effects->GetActiveDropItemCount(), 1);
}

TEST(SecretChestHits, TwelveHitsNoPushNoCritical) {
    SecretWorld s;
    s.SetUp(0, false);
    s.mw.w.player->criticalPer = 100.0f;
    // A push-only hit must not use up a hit point. If it did, the eleven hits that follow would
    // bring the 12 points to 0 and the chest would open too early.
    s.chest->TakenDamage(rt::BigInt(-1), {1.0f, 0.0f}, false, false, nullptr, PlayerDamageElement::Normal);
    for (int i = 0; i < 11; ++i) s.Hit(true);
    EXPECT_TRUE(s.chest->IsAlive());
    EXPECT_EQ(s.chest->curHP, rt::BigInt(1));
    // This is the line ProbeAction writes for the direction every hit here carries. Other
    // behaviour calls may be in the log, so only this one is counted.
    EXPECT_EQ(std::count(s.mw.log.begin(), s.mw.log.end(), "PushMonster(1,0)"), 0);
    s.Hit(false);
    EXPECT_FALSE(s.chest->IsAlive());
}

struct SecretFill {
    int stones = 0;
    int stacks = 0;
    bool stackBelowOne = false;
    int rarityOne = 0;
    int potions = 0;
    int hpPotions = 0;
    int highPieces = 0;
};

// Sorts the contents by id range: stones from 10200 to 11031, potions from 20000 to 21999,
// equipment from 100000. Ids outside these ranges are ignored.
SecretFill Count(const SecretRoomTreasureChestInfo& chest) {
    SecretFill f;
    for (const auto& set : chest.GetHaveItemInfo()) {
        if (set.item >= 10200 && set.item < 10200 + 13 * 64) {
            f.stones += set.num;
            ++f.stacks;
            f.stackBelowOne = f.stackBelowOne || set.num < 1;
        } else if (set.item >= 20000 && set.item < 22000) {
            f.potions += set.num;
            if (set.item < 20100 || (set.item >= 21200 && set.item < 21300)) f.hpPotions += set.num;
        } else if (set.item >= 100000) {
            // The thousands digit is the rarity: 302002 gives 2002 / 1000 = 2 and 103000 gives 3.
            // Anything other than rarity 1 is counted as a high piece.
            const int rarity = (set.item % 10000) / 1000;
            if (rarity == 1) ++f.rarityOne;
            else ++f.highPieces;
        }
    }
    return f;
}

struct SecretCase {
    const char* name;
    bool upgraded;
    int stonesMin, stonesMax;
    int piecesMin, piecesMax;
    // A set and not a range, because the upgrade doubles the total after it is rolled: 5 or 6
    // become 10 or 12, and 11 must not appear.
    std::set<int> potionTotals;
};

class SecretChestFill : public ::testing::TestWithParam<SecretCase> {};

TEST_P(SecretChestFill, OverManySeeds) {
    const SecretCase& c = GetParam();
    SecretWorld s;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        rt::GeneratorSource gen(seed);
        // Real seeded draws replace the scripted ones for this pass only. The same chest is filled
        // again for each seed, so SetUp has to replace the old contents; added to them, a second
        // fill of at least 8 stones would pass the limit of 12.
        rt::Random::ScopedSource scope(gen);
        s.chest->SetUpgraded(c.upgraded);
        s.SetUp(4, true, 3);
        const SecretFill f = Count(*s.chest);
        ASSERT_GE(f.stones, c.stonesMin) << seed;
        ASSERT_LE(f.stones, c.stonesMax) << seed;
        ASSERT_TRUE(f.stacks == 3 || f.stacks == 4) << seed << " stacks " << f.stacks;
        ASSERT_FALSE(f.stackBelowOne) << seed;
        ASSERT_GE(f.rarityOne, c.piecesMin) << seed;
        ASSERT_LE(f.rarityOne, c.piecesMax) << seed;
        ASSERT_EQ(c.potionTotals.count(f.potions), 1u) << seed << " potions " << f.potions;
        // Integer division: 5 potions give 2 for health and 3 for the other kind, while even
        // totals split equally.
        ASSERT_EQ(f.hpPotions, f.potions / 2) << "the HP potion takes the smaller half";
        ASSERT_EQ(f.highPieces, 1) << "one piece of rarity 2 or 3";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SecretChestFill,
                         ::testing::Values(SecretCase{"plain", false, 8, 12, 2, 4, {5, 6}},
                                           SecretCase{"upgraded", true, 20, 30, 4, 6, {10, 12}}),
                         test_support::CaseName{});

TEST(SecretChestContents, FivePotionsGiveTwoHpAndThreeMp) {
    SecretWorld s;
    s.mw.w.random.setFallback(0.0);
    s.SetUp(0);
    const auto& items = s.chest->GetHaveItemInfo();
    auto find = [&](int id) {
        for (const auto& set : items)
            if (set.item == id) return set.num;
        // A missing item gives -1, which cannot be mistaken for a stack of 0.
        return -1;
    };
    EXPECT_EQ(find(20000), 2);
    EXPECT_EQ(find(20100), 3);
    EXPECT_EQ(items.front().item, 103000) << "a first roll of 0 is high rarity: a rarity-3 sword";
}

TEST(SecretChestContents, HighRarityAndNecklaceFromDifficultyFour) {
    SecretWorld s;
    s.chest->SetBerserkUpgraded(true);
    // First roll, then the berserk's high-rarity roll (10 < 70), then the kind 6 (a necklace).
    s.mw.w.random.pushUnit(0.9).pushUnit(0.1).pushInt(6);
    s.SetUp(4, true, 2);
    EXPECT_EQ(s.chest->GetHaveItemInfo().front().item, 313502);

    SecretWorld t;
    // Without the berserk upgrade there is no second rarity roll, so a single unit value precedes
    // the kind. The result 302002 is of rarity 2 and the 2 at its end is the tower.
    t.mw.w.random.pushUnit(0.9).pushInt(6);
    t.SetUp(3, true, 2);
    EXPECT_EQ(t.chest->GetHaveItemInfo().front().item, 302002) << "below difficulty 4 kind 6 is a ring";
}

TEST(SecretChestOpening, DropsEveryItemNearTheLootLevel) {
    SecretWorld s;
    s.SetUp(0);
    // Counted before the hits, since opening the chest empties the list. Each entry gives one drop
    // line, whatever its amount.
    const std::size_t n = s.chest->GetHaveItemInfo().size();
    s.drops.lines.clear();
    for (int i = 0; i < SecretRoomTreasureChestInfo::kHitPoints; ++i) s.Hit(false);
    EXPECT_EQ(s.drops.lines.size(), n);
    EXPECT_TRUE(s.chest->GetHaveItemInfo().empty());
}

TEST(RewardChestTemplates, BuildTheirChestsAndTheDoNothingBehaviour) {
    test::MonsterWorld mw;
    // Registration has to come first, because instantiate finds the templates by their path.
    RegisterMonsterTemplates();
    rt::GameObject* special = mw.w.scene.instantiate(kSpecialTreasureChestPath, mw.w.monsters);
    rt::GameObject* secret = mw.w.scene.instantiate(kSecretRoomTreasureChestPath, mw.w.monsters);
    ASSERT_NE(special, nullptr);
    ASSERT_NE(secret, nullptr);
    EXPECT_NE(special->getComponent<SpecialTreasureChestInfo>(), nullptr);
    EXPECT_NE(secret->getComponent<SecretRoomTreasureChestInfo>(), nullptr);
    EXPECT_NE(special->getComponent<TreasureChestAction>(), nullptr);
    EXPECT_NE(secret->getComponent<TreasureChestAction>(), nullptr);
    EXPECT_EQ(special->getComponent<SpecialTreasureChestInfo>()->monTower, 12);
}

}  // namespace
}  // namespace game
