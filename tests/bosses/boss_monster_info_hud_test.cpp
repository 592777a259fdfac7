// A living boss: its name and hits on the HUD's boss bar (with the pets' bonus), the latest
// damage of a bleed tick, the chatter bubble's height and path, the lord's combat lines, and the
// texts the boss and its clear announcement look up.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "boss_monster_info_world.h"
#include "platform/core/transform.h"
#include "platform/text/localization.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progression/npc_chatter_controller.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// ---------------------------------------------------------------- the bar

TEST(BossHudBar, NamesTheLordOfItsTowerOnTheFirstHit) {
    // The name must come from the boss's own tower and difficulty, so both are given values other
    // than 0; a bar that ignored either could not pass by chance.
    BossInfoWorld w;
    BossMonsterInfo& boss = w.Place(5, 3, false);
    MonsterWorld::PlayerHit(boss, 100);
    const std::string tower = w.mw.w.stage->GetTowerName(StageManager::TowerType::Tower5, 3, false);
    EXPECT_EQ(w.bar->healthBarTx.get()->text(), StageManager::ReplaceTarget0(StageManager::StageText("Owner"), tower));
    // The bar remembers the object it shows, which ties the name above to this boss.
    EXPECT_EQ(w.bar->pastObj.get(), &boss.gameObject());
}

TEST(BossHudBar, FindsTheHubAgainWhenItWasReplaced) {
    BossInfoWorld w;
    BossMonsterInfo& boss = w.Place(0, 0, false);
    w.mw.w.scene.destroy(w.bar);
    w.mw.Frames(1);
    // The boss's reference reads as null once the hub is gone, and that is what makes the next hit
    // look for a new one.
    EXPECT_EQ(boss.mainCenterUI.get(), nullptr) << "a destroyed hub is never kept";
    MainCenterUI* again = w.mw.w.gameManager->addComponent<MainCenterUI>();
    MonsterWorld::PlayerHit(boss, 100);
    EXPECT_EQ(boss.mainCenterUI.get(), again);
    EXPECT_EQ(again->pastObj.get(), &boss.gameObject());
}

struct HitCase {
    const char* name;
    int monType;
    bool demonDragon;
    std::int64_t hp;   // before the hit, of 10'000
    std::int64_t dam;  // before the bonus
    // Health taken after the bonus. The demon dragon adds a fifth: 1000 becomes 1200, and applying
    // it twice would give 1440.
    std::int64_t lost;
    float red;
    // The red bar shows the health after the hit and the orange one the health before it: 8'000 -
    // 1200 of 10'000 gives 0.68 and 0.8.
    float orange;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class BossHudHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(BossHudHit, TakesThePetsBonusOnceAndMovesTheBar) {
    const HitCase& c = GetParam();
    BossInfoWorld w;
    if (c.demonDragon) w.mw.w.pets->nowSetPetNum[1] = static_cast<int>(PetManager::PetType::LittleDemonDragon);
    BossMonsterInfo& boss = w.Place(0, 0, false, c.monType);
    // Health is set after Place so that the fixture's own numbers don't matter and one point is
    // 0.0001 of the bar.
    boss.maxHP = 10'000;
    boss.curHP = c.hp;
    MonsterWorld::PlayerHit(boss, c.dam);
    // The model's 2 % spread is 1 at the fixture's draws, give or take its rounding.
    EXPECT_NEAR((rt::BigInt(c.hp) - boss.curHP).toDouble(), static_cast<double>(c.lost), 1.0);
    EXPECT_NEAR(w.bar->sliderHealthRed.get()->value(), c.red, 1e-4f);
    EXPECT_NEAR(w.bar->sliderHealthOrange.get()->value(), c.orange, 1e-4f);
}

// Type 200 is a lord and 100 a gatekeeper. In the killing case health falls from 500 to -500, so
// the full 1000 is lost while the red bar stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BossHudHit,
    ::testing::Values(HitCase{"a lord without a pet", 200, false, 10'000, 1000, 1000, 0.9f, 1.0f},
                      HitCase{"a lord with the demon dragon", 200, true, 10'000, 1000, 1200, 0.88f, 1.0f},
                      HitCase{"a gatekeeper with the demon dragon gets the bonus once", 100, true, 8'000, 1000, 1200,
                              0.68f, 0.8f},
                      HitCase{"the killing hit of a lord empties the bar", 200, false, 500, 1000, 1000, 0.0f, 0.05f}),
    test_support::CaseName{});

TEST(BossHudHit, ABleedTickIsTheLatestDamageAfterItsLimit) {
    BossInfoWorld w;
    BossMonsterInfo& boss = w.Place(0, 0, false);
    boss.latestDamage = 7;
    boss.bleedInternalHit = true;
    const rt::BigInt limited = boss.ApplyBleedDamageLimit(rt::BigInt(400));
    // The value is compared with what the limit returned, not with 400, because the limit may
    // lower the tick.
    EXPECT_EQ(boss.latestDamage, limited);
    boss.bleedInternalHit = false;
    boss.ApplyBleedDamageLimit(rt::BigInt(90));
    EXPECT_EQ(boss.latestDamage, limited) << "only a bleed tick is remembered here";
}

// ---------------------------------------------------------------- chatter

struct HeadCase {
    const char* name;
    float monTall;
    float scaleY;
    float fallback;
    // The height is monTall times the size of the scale plus 0.6: 2 * 1.5 + 0.6 = 3.6 for the
    // mirrored boss. Tall 10 would give 10.6 and is cut to 6, and a fallback of 3 beats 2.6.
    float expected;
};
void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.name; }

class BossChatterHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(BossChatterHead, StandsOverTheHeadWithinTheCap) {
    const HeadCase& c = GetParam();
    BossInfoWorld w;
    BossMonsterInfo& boss = w.Place(0, 0, false);
    boss.monTall = c.monTall;
    boss.transform().setLocalScale({1.0f, c.scaleY});
    EXPECT_NEAR(boss.GetChatterHeadYOffset(c.fallback), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, BossChatterHead,
                         ::testing::Values(HeadCase{"tall 2 at scale 1", 2.0f, 1.0f, 0.0f, 2.6f},
                                           HeadCase{"tall 10 is capped at 6", 10.0f, 1.0f, 0.0f, 6.0f},
                                           HeadCase{"a higher fallback wins", 2.0f, 1.0f, 3.0f, 3.0f},
                                           HeadCase{"a scale below 0.01 counts as 1", 2.0f, 0.005f, 0.0f, 2.6f},
                                           HeadCase{"a mirrored scale counts its size", 2.0f, -1.5f, 0.0f, 3.6f}),
                         test_support::CaseName{});

TEST(BossChatter, ArmingSetsTheTowersPathAndKeepsItForTheSameTower) {
    BossInfoWorld w;
    BossMonsterInfo& first = w.Place(0, 0, false);
    NpcChatterController* chatter = first.gameObject().getComponent<NpcChatterController>();
    ASSERT_NE(chatter, nullptr);
    EXPECT_EQ(chatter->defaultResourcePath, "NpcChatter/BossTower1");
    // Placing the boss has already armed it once, so the resets are counted from here on.
    const int resets = chatter->resetCount;
    chatter->definitionHeadYOffset = 1.0f;
    first.SetMonster(false, false);
    EXPECT_EQ(chatter->resetCount, resets) << "the same path keeps its definition";
    EXPECT_EQ(chatter->definitionHeadYOffset, std::optional<float>(1.0f));
    // With a definition present the controller asks the boss, passing the definition's 1.0 as the
    // fallback height.
    EXPECT_NEAR(chatter->HeadYOffset(), first.GetChatterHeadYOffset(1.0f), 1e-5f) << "the boss answers the height";
    // The same object is armed again for another tower, as a reused boss would be. The new path
    // forces one reset, which also drops the height set above.
    first.monTower = 12;
    first.SetMonster(false, false);
    EXPECT_EQ(chatter->defaultResourcePath, "NpcChatter/BossTower13");
    EXPECT_EQ(chatter->resetCount, resets + 1);
    EXPECT_FLOAT_EQ(chatter->HeadYOffset(), NpcChatterController::kDefaultHeadYOffset) << "no definition";
}

TEST(BossChatter, AControllerMissingFromTheTemplateIsAddedWhenArmed) {
    BossInfoWorld w;
    BossMonsterInfo* boss = w.mw.AddMonster<BossMonsterInfo>(200, 1000);
    ASSERT_EQ(boss->gameObject().getComponent<NpcChatterController>(), nullptr);
    // The tower must be set before SetUp, which picks the path while arming: tower 4 counts from 0
    // and so gives BossTower5.
    boss->monTower = 4;
    w.mw.SetUp(*boss, 10, 0, false, false);
    NpcChatterController* chatter = boss->gameObject().getComponent<NpcChatterController>();
    ASSERT_NE(chatter, nullptr);
    EXPECT_EQ(chatter->defaultResourcePath, "NpcChatter/BossTower5");
}

struct InfoHudTickCase {
    const char* name;
    bool lord;
    float restartAt;  // a second StartTowerLordCombat this long after the first (0: none)
    // Counted from the first start, also when there is a restart; the test subtracts restartAt for
    // that reason.
    float livesFor;   // seconds after the start
    int ticks;
};
void PrintTo(const InfoHudTickCase& c, std::ostream* os) { *os << c.name; }

class BossCombatTicks : public ::testing::TestWithParam<InfoHudTickCase> {};

// Every draw is 0.5 here: the waits between lines are 20 s.
TEST_P(BossCombatTicks, SpeaksAfterTenSecondsAndAtMostThreeTimes) {
    const InfoHudTickCase& c = GetParam();
    BossInfoWorld w;
    BossMonsterInfo& boss = w.Place(2, 1, c.lord);
    boss.StartTowerLordCombat();
    if (c.restartAt > 0.0f) {
        w.mw.RunSeconds(c.restartAt);
        boss.StartTowerLordCombat();
    }
    w.mw.RunSeconds(c.livesFor - c.restartAt);
    MonsterWorld::PlayerHit(boss, 1'000'000);
    // Longer than the ten seconds and a 20 s wait together, so a line still pending after the
    // lord's death would show up in the count.
    w.mw.RunSeconds(100.0f);
    EXPECT_EQ(w.log.Count("chatter TowerLordCombatTick(2,1)"), c.ticks);
}

// The first line comes after 10 s and a 20 s wait, at 30 s, which is why deaths at 29 and 31 s
// differ. A restart at 25 s moves it to 55 s, so a lord living 60 s speaks once; had the first
// start gone on too, its lines at 30 and 50 s would be counted as well.
INSTANTIATE_TEST_SUITE_P(Table, BossCombatTicks,
                         ::testing::Values(InfoHudTickCase{"a gatekeeper says nothing", false, 0.0f, 200.0f, 0},
                                           InfoHudTickCase{"a lord dead within ten seconds", true, 0.0f, 9.0f, 0},
                                           InfoHudTickCase{"a lord dead before its first line", true, 0.0f, 29.0f, 0},
                                           InfoHudTickCase{"a lord dead after its first line", true, 0.0f, 31.0f, 1},
                                           InfoHudTickCase{"a long fight has three lines at most", true, 0.0f, 200.0f, 3},
                                           InfoHudTickCase{"a restart begins the count again", true, 25.0f, 60.0f, 1}),
                         test_support::CaseName{});

// ---------------------------------------------------------------- texts

TEST(BossTexts, EveryKeyTheBossAndItsAnnouncementLookUpIsInEveryLanguage) {
    std::vector<std::string> keys = {"Owner", "ClearAllBoss", "ClearNormal", "ClearNightmare", "ClearHell",
                                     "ClearChallenge", "ClearTranscendence", "ClearHero", "NeadsClearDifficult", "Hell"};
    for (int t = 0; t < StageManager::towerNum; ++t) keys.emplace_back(StageManager::TowerTypeName(t));
    for (int d = 0; d <= 5; ++d) EXPECT_NE(BossMonsterInfo::ClearToastKey(d), nullptr) << d;
    // Difficulty 6 has no toast key, which is why a last-tower clear above Hero raises the record
    // without an announcement.
    EXPECT_EQ(BossMonsterInfo::ClearToastKey(6), nullptr);
    for (const rt::Locale& locale : rt::Localization::locales()) {
        for (const std::string& key : keys) {
            const std::optional<std::string> text = rt::Localization::find(StageManager::StageTable, key, &locale);
            // A missing key and an empty text both fail, and the message names the language and
            // the key.
            EXPECT_TRUE(text && !text->empty()) << locale.code << " " << key;
        }
        const auto owner = rt::Localization::find(StageManager::StageTable, "Owner", &locale);
        // Without the placeholder ReplaceTarget0 would have nothing to fill in, and the boss bar
        // would lose the tower's name. A missing text becomes an empty string, so it fails the
        // check instead of throwing.
        EXPECT_NE(owner.value_or("").find("TARGET0"), std::string::npos) << locale.code;
        const auto needs = rt::Localization::find(StageManager::StageTable, "NeadsClearDifficult", &locale);
        EXPECT_NE(needs.value_or("").find("{TARGET}"), std::string::npos) << locale.code;
    }
}

}  // namespace
}  // namespace game::test
