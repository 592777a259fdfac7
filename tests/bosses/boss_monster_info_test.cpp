// The boss layer of the monster model: the pets' bonus on every hit, the defeat counters and the
// manager's boss index at the death, and the set-up (flags, colliders, name).
// (The death's timeline: boss_monster_info_death_test.cpp.)
#include <gtest/gtest.h>

#include <string>

#include "../monsters/monster_test_world.h"
#include "bosses/boss_monster_info.h"
#include "monsters/monster_manager.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "platform/physics/collider2d.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// An other-world boss of name number 3.
class NamedOtherBoss : public BossMonsterInfo {
public:
    // The same 3 turns up in BossDefeat as the registered name number and in the expected key
    // BossDialogue_Other03_Defeat, so the three have to change together.
    int OtherBossNameNum() const override { return 3; }
};

// One row of the hit table: the pet, the skill flag and the damage go in, while latest and bySkill
// are the values expected on the boss afterwards.
struct MonsterInfoHitCase {
    const char* name;
    bool demonDragon;  // the pet that adds a fifth against bosses
    bool skill;
    std::int64_t dam;
    std::int64_t latest;
    bool bySkill;
};

class BossHit : public ::testing::TestWithParam<MonsterInfoHitCase> {};

TEST_P(BossHit, AddsThePetsBonusAndRemembersTheLatestDamage) {
    const MonsterInfoHitCase& c = GetParam();
    MonsterWorld w;
    // The pet has to be set before the hit, because the bonus is looked for in the damage of that
    // one TakenDamage call.
    if (c.demonDragon) w.w.pets->nowSetPetNum[2] = static_cast<int>(PetManager::PetType::LittleDemonDragon);
    // With 1,000,000 health even the strongest row, 1201, leaves the boss alive, so no death can
    // disturb the fields checked below.
    auto* boss = w.AddMonster<BossMonsterInfo>(200, 1'000'000);
    rt::GameObject* ally = w.AddAlly();

    boss->TakenDamage(rt::BigInt(c.dam), {}, c.skill, true, ally, PlayerDamageElement::Normal);

    EXPECT_EQ(boss->latestDamage, rt::BigInt(c.latest));
    EXPECT_EQ(boss->damagedBySkill, c.bySkill);
    EXPECT_EQ(boss->GetTargetObj(), nullptr) << "the hit reaches the model without the ally";
    EXPECT_FALSE(boss->GetFrozenStatus());
    // The push row carries -1 instead of a damage, so a loss of health is asked for only where dam
    // is positive.
    if (c.dam > 0) {
        EXPECT_LT(boss->curHP, rt::BigInt(1'000'000));
    }
}

// 1001 shows the rounding: a fifth of it is 200.2 and the expected total is 1201, so the fraction
// is dropped. The push row has both the pet and the skill flag on, yet its -1 must stay -1 and
// must not mark skill damage.
INSTANTIATE_TEST_SUITE_P(Table, BossHit,
                         ::testing::Values(MonsterInfoHitCase{"without a pet", false, false, 1000, 1000, false},
                                           MonsterInfoHitCase{"the demon dragon adds a fifth", true, false, 1001, 1201, false},
                                           MonsterInfoHitCase{"a skill hit marks the skill damage", false, true, 500, 500, true},
                                           MonsterInfoHitCase{"a push without damage marks nothing", true, true, -1, -1, false}),
                         test_support::CaseName{});

// The class of the boss and its two flags are set independently, so a row can describe a boss with
// neither flag, the gatekeeper, which must leave counters and registry alone.
struct DefeatCase {
    const char* name;
    bool otherBoss;  // a boss with a name number (3), else a tower boss
    bool lordFlag;
    bool otherFlag;
    int monTower;
    const char* counter;  // the key that gains 1; "" for none
};

class BossDefeat : public ::testing::TestWithParam<DefeatCase> {};

TEST_P(BossDefeat, CountsTheDefeatOnceAndForgetsTheFight) {
    const DefeatCase& c = GetParam();
    MonsterWorld w;
    BossMonsterInfo* boss = c.otherBoss ? static_cast<BossMonsterInfo*>(w.AddMonster<NamedOtherBoss>(300))
                                        : w.AddMonster<BossMonsterInfo>(200);
    boss->monTower = c.monTower;
    boss->isTowerLord = c.lordFlag;
    boss->isOtherBoss = c.otherFlag;
    // Both registry entries are filled with different instance ids, 11 and 12, before the kill. A
    // defeat that clears the wrong entry, or both, then shows in the checks below.
    MonsterManager::SetActiveTowerLordIndex(c.monTower, 11);
    MonsterManager::SetActiveOtherBossNameNum(3, 12);
    // The three keys are read in every row, so a defeat counted under a wrong key fails too. The
    // empty counter equals none of them and asks for three zeros.
    const std::string keys[] = {"BossDialogue_Tower01_Defeat", "BossDialogue_Tower13_Defeat", "BossDialogue_Other03_Defeat"};

    boss->DeadMonster();
    boss->DeadMonster();  // once per life
    w.RunSeconds(1.1f);   // a lord's defeat counts one second into its death

    for (const std::string& key : keys)
        EXPECT_EQ(rt::SecurePrefs::getInt(key, 0), key == c.counter ? 1 : 0) << key;
    // A lord's death resets its entry to index -1 and instance id 0; otherwise the seeded values
    // must survive.
    EXPECT_EQ(MonsterManager::GetActiveTowerLordIndex(), c.lordFlag ? -1 : c.monTower);
    EXPECT_EQ(MonsterManager::GetActiveTowerLordInstanceId(), c.lordFlag ? 0u : 11u);
    EXPECT_EQ(MonsterManager::GetActiveOtherBossNameNum(), c.otherFlag ? -1 : 3);
    EXPECT_FALSE(boss->IsAlive());
    EXPECT_TRUE(boss->deathRoutineIng) << "then the model's death";
}

// monTower counts from 0 and the key from 1: tower 0 is stored under Tower01 and tower 12 under
// Tower13.
INSTANTIATE_TEST_SUITE_P(
    Table, BossDefeat,
    ::testing::Values(DefeatCase{"the first tower's lord", false, true, false, 0, "BossDialogue_Tower01_Defeat"},
                      DefeatCase{"the last tower's lord", false, true, false, 12, "BossDialogue_Tower13_Defeat"},
                      DefeatCase{"an other-world boss by its name number", true, false, true, 0,
                                 "BossDialogue_Other03_Defeat"},
                      DefeatCase{"a gatekeeper counts nothing", false, false, false, 0, ""}),
    test_support::CaseName{});

TEST(BossSetUp, StartsANewLifeWithItsCollidersOnAndTheTowersName) {
    MonsterWorld w;
    rt::Localization::selectLocale("en");
    auto* boss = w.AddMonster<BossMonsterInfo>(200);
    rt::GameObject& obj = boss->gameObject();
    auto* body = obj.addComponent<rt::CircleCollider2D>();
    // Both colliders start switched off, so finding them enabled later proves that the set-up did
    // it.
    body->setEnabled(false);
    auto* box = obj.find(MonsterInfo::kHitBoxName)->addComponent<rt::BoxCollider2D>();
    box->setEnabled(false);
    boss->hitBoxCol = box;
    boss->monTower = 3;
    // The three flags are left dirty, as after an earlier life. The set-up must clear the lord
    // mark and the skill mark but keep isOtherBoss.
    boss->isTowerLord = true;
    boss->isOtherBoss = true;
    boss->damagedBySkill = true;

    w.SetUp(*boss, 20, 2);

    EXPECT_FALSE(boss->isTowerLord) << "the room entry makes it the lord again";
    EXPECT_FALSE(boss->damagedBySkill);
    EXPECT_TRUE(boss->isOtherBoss) << "kept as the set-up leaves it";
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(boss->IsAlive());
    // The expected name is built from the same localized texts instead of a literal, so a reworded
    // translation does not break the test.
    const std::string tower = w.w.stage->GetTowerName(StageManager::TowerType::Tower3, 2, false);
    EXPECT_EQ(boss->bossName, StageManager::ReplaceTarget0(StageManager::StageText("Owner"), tower))
        << "the lord's title with the plain name of the tower";
    EXPECT_EQ(boss->bossName.find(StageManager::GetDifficultString(2)), std::string::npos) << "no difficulty";
    EXPECT_EQ(boss->bossName.find("TARGET0"), std::string::npos);
}

// ReplaceTarget0 fills the tower's name in at the TARGET0 token, so a translation that lost the
// token would show a title without its tower.
TEST(BossSetUp, TheLordsTitleHasItsTowerPlaceholderInEveryLanguage) {
    for (const rt::Locale& locale : rt::Localization::locales()) {
        const std::optional<std::string> text = rt::Localization::find(StageManager::StageTable, "Owner", &locale);
        // This has to be an ASSERT because the next line dereferences the text; a missing token,
        // in contrast, lets the loop go on to the other languages.
        ASSERT_TRUE(text && !text->empty()) << locale.code;
        EXPECT_NE(text->find("TARGET0"), std::string::npos) << locale.code;
    }
}

}  // namespace
}  // namespace game::test
