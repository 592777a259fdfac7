// The passive character-skill tree: status, costs and titles, the validation of stored presets,
// and which pushes each change runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/data/data_folder.h"
#include "platform/data/secure_prefs.h"
#include "platform/text/localization.h"
#include "settings/environment_set.h"
#include "skills/char_skill_manager.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using SP = rt::SecurePrefs;
using CS = CharSkillManager::CharSkill;

// Keys, pushes and the upgrade calls take plain numbers. This turns an enumerator into one and,
// being constexpr, also serves in the case tables.
constexpr int I(CS s) { return static_cast<int>(s); }

// The tree with its pushes and badge checks recorded instead of run.
class RecordingTree : public CharSkillManager {
public:
    std::vector<int> pushes;
    int badgeChecks = 0;

protected:
    // Records the skill's number instead of applying its effect, so the tree can run without a
    // player or controller, and tests can compare both the order and the number of pushes.
    void ResetCharSkillAbility(int cs) override { pushes.push_back(cs); }
    void CheckSkillPointBadge() override { ++badgeChecks; }
};

// A scene of "GameManager" with the tree alone, over a fresh store holding "PlayerLevel" and what
// `seed` writes; the player level is read from the store. Two frames run: the start and the
// check one frame later.
class TreeWorld {
public:
    // The store is filled before the tree exists, because the tree reads and validates it on
    // starting. The seed runs after "PlayerLevel" is written, so it can also replace that value.
    explicit TreeWorld(int playerLevel, const std::function<void()>& seed = {}) {
        rt::Time::reset();
        rt::DataFolder::setPath(folder.path());
        rt::Scene::setCurrent(&scene);
        SP::setInt("PlayerLevel", playerLevel);
        if (seed) seed();
        scene.beginBatch();
        tree = scene.createObject("GameManager")->addComponent<RecordingTree>();
        scene.endBatch();
        // By the time the constructor returns, both the start and the later check have pushed the
        // learned skills. Tests that look at the pushes of a later change clear the list first.
        runner.frames(2);
    }
    // The scene is shut down while it is still the current one and the data folder is still set,
    // so objects that use either while being torn down find them in place.
    ~TreeWorld() {
        scene.shutdown();
        rt::Scene::setCurrent(nullptr);
        rt::DataFolder::reset();
    }
    // Copying is ruled out because the runner refers to this object's scene, and that same scene
    // is registered as the current one.
    TreeWorld(const TreeWorld&) = delete;
    TreeWorld& operator=(const TreeWorld&) = delete;

    // Levels and free points set in memory for the current preset.
    void Set(CS s, int lv) { tree->charSkillLv[Preset()][static_cast<std::size_t>(s)] = lv; }
    // Like Set(), this writes straight to memory: nothing is stored, validated or pushed. That
    // lets a case combine levels and points that no series of purchases would give.
    void SetFree(int n) { tree->haveCharSkillPoint[Preset()] = n; }
    std::size_t Preset() const { return static_cast<std::size_t>(tree->nowCharSkillPreset); }

    // The members' order matters. The folder comes first so that it outlives the preferences
    // opened on its path, and the scene comes before the runner that refers to it.
    rt::test::TempFolder folder;
    SP::Scoped prefs{folder.path()};
    rt::Scene scene;
    rt::Runner runner{scene};
    RecordingTree* tree = nullptr;
};

// Writes the numbers exactly as given, without checking that they add up, so a test can store a
// damaged preset. Skills that are not listed keep no key of their own.
void StorePreset(int p, int use, int have, const std::vector<std::pair<CS, int>>& levels) {
    SP::setInt(CharSkillManager::UseKey(p), use);
    SP::setInt(CharSkillManager::HaveKey(p), have);
    for (const auto& [s, lv] : levels) SP::setInt(CharSkillManager::LevelKey(I(s), p), lv);
}

// ---------------------------------------------------------------- status, cost and title

struct StatusCase {
    const char* name;
    int skill;
    int level;
    int playerLevel;
    // Set independently of the player level, so a row can test a shortage of points on a
    // high-level player.
    int free;
    std::vector<CS> learned;  // at level 1 beforehand
    // As the rows show, 3 means the next level can be bought, 2 that points are short, 1 that the
    // skill is locked, and 0 that there is nothing to buy: the skill is at its maximum or its
    // present cap, or the number is no skill.
    int status;
    // Price of the next level. A skill at its maximum answers 999 and a number outside the tree
    // answers 9999, both beyond what the preset in the row can pay.
    int cost;
    // The title and description preview the next level when it can be bought and otherwise show
    // the present one. DamagePerUp at level 10 reads Lv.11 with three free points but Lv.10 with
    // two.
    const char* title;
    const char* ment;
};

class TreeStatus : public ::testing::TestWithParam<StatusCase> {
protected:
    void SetUp() override {
        // The expected titles are English text, so the locale is chosen before any row is
        // compared.
        rt::Localization::start();
        rt::Localization::selectLocale("en");
    }
};

TEST_P(TreeStatus, AnswersStatusCostTitleAndDescription) {
    const StatusCase& c = GetParam();
    TreeWorld w(c.playerLevel);
    for (CS s : c.learned) w.Set(s, 1);
    // The two rows that are not skills use -1 and End, which would index outside the level array,
    // so they set no level. For the others this runs after the learned list and decides the tested
    // skill's own level.
    if (c.skill >= 0 && c.skill < CharSkillManager::charSkillTypeNum) w.Set(static_cast<CS>(c.skill), c.level);
    w.SetFree(c.free);
    EXPECT_EQ(w.tree->CheckUpgradeSkillStatus(c.skill), c.status);
    EXPECT_EQ(w.tree->GetNeadsSkillPoint(c.skill), c.cost);
    EXPECT_EQ(w.tree->GetCharSkillTitle(c.skill, true), c.title);
    EXPECT_EQ(w.tree->GetCharSkillMent(c.skill), c.ment);
}

// The rows come in pairs around each limit. AttackPowerUp stays locked with HpRecovery alone and
// opens once CriticalUp is added. DamagePerUp is still locked at player level 99 even with 98 free
// points. AllSkillUp at level 3 is held back at player level 299 and can be bought at 300.
INSTANTIATE_TEST_SUITE_P(
    Table, TreeStatus,
    ::testing::Values(
        StatusCase{"HpUpFresh", I(CS::HpUp), 0, 50, 49, {}, 3, 1, "Vitality I", "Raises your maximum HP by 50."},
        StatusCase{"HpUpShortOfPoints", I(CS::HpUp), 1, 50, 1, {}, 2, 2, "Vitality I", "Raises your maximum HP by 50."},
        StatusCase{"HpUpAtItsMaximum", I(CS::HpUp), 3, 50, 40, {}, 0, 999, "Vitality III",
                   "Raises your maximum HP by 10%."},
        StatusCase{"AttackPowerUpLockedWithoutBoth", I(CS::AttackPowerUp), 0, 50, 40, {CS::HpRecovery}, 1, 3,
                   "Power Up I", "Raises your attack power by 20."},
        StatusCase{"AttackPowerUpOpenWithBoth", I(CS::AttackPowerUp), 1, 50, 40, {CS::HpRecovery, CS::CriticalUp},
                   3, 3, "Power Up II", "Raises your attack power by 40."},
        StatusCase{"DamagePerUpPastTenWithThree", I(CS::DamagePerUp), 10, 200, 3, {}, 3, 3, "Attack Expertise Lv.11",
                   "Raises your attack by 33%."},
        StatusCase{"DamagePerUpPastTenWithTwo", I(CS::DamagePerUp), 10, 200, 2, {}, 2, 3, "Attack Expertise Lv.10",
                   "Raises your attack by 30%."},
        StatusCase{"DamagePerUpBelowLevel100", I(CS::DamagePerUp), 0, 99, 98, {}, 1, 3, "Attack Expertise Lv.1",
                   "Raises your attack by 3%."},
        StatusCase{"AllSkillUpLevel3AtPlayer299", I(CS::AllSkillUp), 3, 299, 30, {}, 0, 30, "All Skills Up Lv.3",
                   "Raises the level of every weapon skill by 3."},
        StatusCase{"AllSkillUpLevel3AtPlayer300", I(CS::AllSkillUp), 3, 300, 30, {}, 3, 30, "All Skills Up Lv.4",
                   "Raises the level of every weapon skill by 4."},
        StatusCase{"AllSkillUpFirstBelowLevel100", I(CS::AllSkillUp), 0, 99, 98, {}, 1, 30, "All Skills Up Lv.0",
                   "Raises the level of every weapon skill by 0."},
        StatusCase{"SupportOrbHasNoLevelInItsTitle", I(CS::SupportOrb), 0, 50, 10, {CS::DecreaseSkillDelay}, 3, 5,
                   "Support Orb", "Summons an orb that fights at your side."},
        StatusCase{"StealHpThirdLevelPreview", I(CS::StealHp), 2, 80, 20, {CS::BeAttackedDamageUp}, 3, 8,
                   "Life Drain III", "Your attacks have a 10% chance to drain 1.5% HP."},
        StatusCase{"ManaVestigeSecondLevel", I(CS::ManaVestige), 1, 80, 20, {CS::SupportOrb}, 3, 5,
                   "Mana Vestige II",
                   "Each swing and skill has a 50% chance to release a mana vestige that chases and strikes a "
                   "nearby enemy."},
        StatusCase{"NotASkillBelow", -1, 0, 50, 49, {}, 0, 9999, "???", "???"},
        StatusCase{"NotASkillEnd", I(CS::End), 0, 50, 49, {}, 0, 9999, "???", "???"}),
    test_support::CaseName{});

// ---------------------------------------------------------------- validation at start

struct StoredPreset {
    const char* name;
    int playerLevel;
    int use;
    int have;
    std::vector<std::pair<CS, int>> levels;
    // Expected in memory.
    int spent;
    // Free points after validation. They are the player level less one, less what the kept skills
    // cost: 50 - 1 - 6 = 43 when HpUp is at level 3.
    int free;
    // False when the preset is refunded, in which case each listed level must read 0 both in
    // memory and in the store.
    bool levelsKept;
    // Expected in the store afterwards.
    int storedUse;
    // Kept apart from the value in memory because the two can differ: in the row that is short of
    // points, memory is raised to 43 while the store still holds 30.
    int storedHave;
};

class TreeValidation : public ::testing::TestWithParam<StoredPreset> {};

TEST_P(TreeValidation, KeepsGrantsOrRefundsThePreset) {
    const StoredPreset& c = GetParam();
    // The preset is written through the seed, so it is already stored when the tree starts and
    // checks it.
    TreeWorld w(c.playerLevel, [&] { StorePreset(0, c.use, c.have, c.levels); });
    EXPECT_EQ(w.tree->useCharSkillPoint[0], c.spent);
    EXPECT_EQ(w.tree->haveCharSkillPoint[0], c.free);
    for (const auto& [s, lv] : c.levels) {
        EXPECT_EQ(w.tree->GetCharSkillLv(s), c.levelsKept ? lv : 0) << CharSkillManager::CharSkillName(s);
        EXPECT_EQ(SP::getInt(CharSkillManager::LevelKey(I(s), 0)), c.levelsKept ? lv : 0);
    }
    EXPECT_EQ(SP::getInt(CharSkillManager::UseKey(0)), c.storedUse);
    EXPECT_EQ(SP::getInt(CharSkillManager::HaveKey(0)), c.storedHave);
    // The other presets hold every point of the level.
    EXPECT_EQ(w.tree->haveCharSkillPoint[1], c.playerLevel - 1);
    // Preset 0 alone was damaged, so a refund or grant there must leave the other two with their
    // full allowance.
    EXPECT_EQ(w.tree->haveCharSkillPoint[2], c.playerLevel - 1);
}

// HpUp costs 1, 2 and 3 points, so level 3 has to match 6 spent. Several rows break a single rule
// while the totals still fit: HpUp 4 costs 10 and 10 + 39 = 49, so its maximum alone rejects it.
// DamagePerUp costs 3 a level, so 12 levels make 36 and 41 make 123. In the last row -5 + 54 is
// also 49, and the negative number itself causes the refund.
INSTANTIATE_TEST_SUITE_P(
    Table, TreeValidation,
    ::testing::Values(
        StoredPreset{"Consistent", 50, 6, 43, {{CS::HpUp, 3}}, 6, 43, true, 6, 43},
        StoredPreset{"ShortOfPointsIsGrantedInMemory", 50, 6, 30, {{CS::HpUp, 3}}, 6, 43, true, 6, 30},
        StoredPreset{"OverSpentIsRefunded", 50, 6, 50, {{CS::HpUp, 3}}, 0, 49, false, 0, 49},
        StoredPreset{"SumBelowTheSpentIsRefunded", 50, 6, 43, {{CS::HpUp, 2}}, 0, 49, false, 0, 49},
        StoredPreset{"LevelAboveItsMaximumIsRefunded", 50, 10, 39, {{CS::HpUp, 4}}, 0, 49, false, 0, 49},
        StoredPreset{"PercentSkillPastTenIsKept", 200, 36, 163, {{CS::DamagePerUp, 12}}, 36, 163, true, 36, 163},
        StoredPreset{"PercentSkillPastFortyIsRefunded", 200, 123, 76, {{CS::DamagePerUp, 41}}, 0, 199, false, 0, 199},
        StoredPreset{"AllSkillUpPastTenIsRefunded", 400, 330, 69, {{CS::AllSkillUp, 11}}, 0, 399, false, 0, 399},
        StoredPreset{"NegativeLevelIsRefunded", 50, 0, 49, {{CS::HpUp, -1}}, 0, 49, false, 0, 49},
        StoredPreset{"NegativePointsAreRefunded", 50, -5, 54, {}, 0, 49, true, 0, 49}),
    test_support::CaseName{});

TEST(TreeStart, OutOfRangePresetNumberStartsOnTheFirst) {
    // There are three presets, so 7 matches none. The tree falls back to preset 0 and its 19
    // points, one less than the player level.
    TreeWorld w(20, [] { SP::setInt(CharSkillManager::kPresetKey, 7); });
    EXPECT_EQ(w.tree->GetNowCharSkillPreset(), 0);
    EXPECT_EQ(w.tree->GetHaveCharSkillPoint(), 19);
}

TEST(TreeStart, LearnedSkillsPushAtStartAndOnceMoreAFrameLater) {
    // Each of the three skills costs 1 at its first level, and 3 + 46 = 49 fits player level 50,
    // so validation keeps the preset and the pushes come from learned skills rather than from a
    // refund.
    TreeWorld w(50, [] { StorePreset(0, 3, 46, {{CS::HpUp, 1}, {CS::DamageUp, 1}, {CS::CriticalUp, 1}}); });
    // Start, then the check one frame later.
    const std::vector<int> want = {I(CS::HpUp), I(CS::DamageUp), I(CS::CriticalUp),
                                   I(CS::HpUp), I(CS::DamageUp), I(CS::CriticalUp)};
    EXPECT_EQ(w.tree->pushes, want);
}

// ---------------------------------------------------------------- changes and their pushes

TEST(TreeChanges, BuyingHpUpSpendsOnlyTheCurrentPreset) {
    TreeWorld w(50);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(w.tree->haveCharSkillPoint[static_cast<std::size_t>(p)], 49);
    w.tree->pushes.clear();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.tree->UpgradeCharSkill(I(CS::HpUp)));
    // A refused purchase must also leave no trace: the points and the list of three pushes checked
    // below stay as the third purchase left them.
    EXPECT_FALSE(w.tree->UpgradeCharSkill(I(CS::HpUp))) << "past its maximum";
    EXPECT_EQ(w.tree->useCharSkillPoint[0], 6);
    EXPECT_EQ(w.tree->haveCharSkillPoint[0], 43);
    EXPECT_EQ(w.tree->haveCharSkillPoint[1], 49);
    EXPECT_EQ(w.tree->haveCharSkillPoint[2], 49);
    // HpUp is skill number 0, so three purchases give three zeros.
    EXPECT_EQ(w.tree->pushes, (std::vector<int>{0, 0, 0})) << "one push per level bought";
    EXPECT_EQ(SP::getInt("HpUpCharLv0"), 3);
    EXPECT_EQ(SP::getInt("UseCharSkillPoint0"), 6);
    EXPECT_EQ(SP::getInt("HaveCharSkillPoint0"), 43);
    // Buying writes the keys of the current preset, so no level key for preset 1 appears in the
    // store.
    EXPECT_FALSE(SP::hasKey("HpUpCharLv1"));
}

TEST(TreeChanges, LockedAndUnaffordableSkillsAreRefused) {
    // Player level 5 gives 4 points, which pay for the first two levels of HpUp but not for the
    // third.
    TreeWorld w(5);
    w.tree->pushes.clear();
    EXPECT_FALSE(w.tree->UpgradeCharSkill(I(CS::AttackPowerUp)));
    EXPECT_FALSE(w.tree->UpgradeCharSkill(I(CS::End)));
    EXPECT_FALSE(w.tree->UpgradeCharSkill(-3));
    EXPECT_TRUE(w.tree->UpgradeCharSkill(I(CS::HpUp)));   // 1 of 4
    EXPECT_TRUE(w.tree->UpgradeCharSkill(I(CS::HpUp)));   // 2 more: 1 left
    EXPECT_FALSE(w.tree->UpgradeCharSkill(I(CS::HpUp)));  // costs 3
    EXPECT_EQ(w.tree->GetHaveCharSkillPoint(), 1);
    // Two pushes for two purchases: the locked, out-of-range and unaffordable requests reach
    // nothing.
    EXPECT_EQ(w.tree->pushes.size(), 2u);
}

TEST(TreeChanges, RefundReturnsEveryPointAndPushesEachLearnedSkillOnce) {
    TreeWorld w(50);
    ASSERT_TRUE(w.tree->UpgradeCharSkill(I(CS::HpUp)));
    ASSERT_TRUE(w.tree->UpgradeCharSkill(I(CS::HpUp)));
    ASSERT_TRUE(w.tree->UpgradeCharSkill(I(CS::DamageUp)));
    w.tree->pushes.clear();
    w.tree->ResetAllCharSkills();
    // HpUp was bought twice but is pushed once, since a push passes on the skill's resulting level
    // and not each lost step. Skills that were never learned are not pushed.
    EXPECT_EQ(w.tree->pushes, (std::vector<int>{I(CS::HpUp), I(CS::DamageUp)}));
    EXPECT_EQ(w.tree->GetHaveCharSkillPoint(), 49);
    EXPECT_EQ(w.tree->useCharSkillPoint[0], 0);
    EXPECT_EQ(SP::getInt("HpUpCharLv0"), 0);
    EXPECT_EQ(SP::getInt("DamageUpCharLv0"), 0);
    EXPECT_EQ(SP::getInt("HaveCharSkillPoint0"), 49);
}

TEST(TreeChanges, PresetChangePushesEverySkillOnceAndKeepsTheOthers) {
    TreeWorld w(50);
    ASSERT_TRUE(w.tree->UpgradeCharSkill(I(CS::HpUp)));
    w.tree->pushes.clear();
    // Asking for the current preset or for one past the last changes nothing and pushes nothing,
    // which the empty list confirms.
    EXPECT_FALSE(w.tree->ChangePreset(0)) << "already current";
    EXPECT_FALSE(w.tree->ChangePreset(3));
    EXPECT_TRUE(w.tree->pushes.empty());

    ASSERT_TRUE(w.tree->ChangePreset(1));
    std::vector<int> all(CharSkillManager::charSkillTypeNum);
    for (int s = 0; s < CharSkillManager::charSkillTypeNum; ++s) all[static_cast<std::size_t>(s)] = s;
    // The whole tree is pushed, not just what the new preset has learned. HpUp falls from level 1
    // to 0 here, and without its push the player would keep the old bonus.
    EXPECT_EQ(w.tree->pushes, all);
    EXPECT_EQ(SP::getInt(CharSkillManager::kPresetKey), 1);
    EXPECT_EQ(w.tree->GetCharSkillLv(CS::HpUp), 0);
    EXPECT_EQ(w.tree->GetHaveCharSkillPoint(), 49);

    ASSERT_TRUE(w.tree->ChangePreset(0));
    EXPECT_EQ(w.tree->GetCharSkillLv(CS::HpUp), 1) << "preset 0 kept its level";
    EXPECT_EQ(w.tree->GetHaveCharSkillPoint(), 48);
}

TEST(TreeChanges, PresetThatDoesNotAddUpIsRefundedWhenItBecomesCurrent) {
    TreeWorld w(30);
    // Damaged in memory (as a stale cloud copy could leave it): 5 spent for no level.
    w.tree->useCharSkillPoint[2] = 5;
    // The totals look right, since 5 + 24 = 29 fits player level 30, but no skill accounts for the
    // 5 spent points. Becoming current triggers the check that finds this.
    w.tree->haveCharSkillPoint[2] = 24;
    ASSERT_TRUE(w.tree->ChangePreset(2));
    EXPECT_EQ(w.tree->useCharSkillPoint[2], 0);
    EXPECT_EQ(w.tree->GetHaveCharSkillPoint(), 29);
    // The refund is stored as well, so the damaged numbers do not come back at the next start.
    EXPECT_EQ(SP::getInt("HaveCharSkillPoint2"), 29);
}

struct LevelUpCase {
    const char* name;
    int badgeSetting;
    // How many badge checks one level-up should cause under that setting.
    int badgeChecks;
};

class TreeLevelUp : public ::testing::TestWithParam<LevelUpCase> {};

TEST_P(TreeLevelUp, EveryPresetGainsThePointAndTheBadgeFollowsItsSetting) {
    TreeWorld w(60);
    ASSERT_TRUE(w.tree->UpgradeCharSkill(I(CS::HpUp)));
    EnvironmentSet::setSkillPointNotify(GetParam().badgeSetting);
    w.tree->pushes.clear();
    // The tree takes the player level from the store, so the new level has to be written before
    // LevelUpSetSkillPoint is called.
    SP::setInt("PlayerLevel", 61);
    w.tree->LevelUpSetSkillPoint();
    // Level 61 gives 60 points. Preset 0 has spent one on HpUp and so holds 59, while the other
    // two hold all 60.
    EXPECT_EQ(w.tree->haveCharSkillPoint[0], 59);
    EXPECT_EQ(w.tree->haveCharSkillPoint[1], 60);
    EXPECT_EQ(w.tree->haveCharSkillPoint[2], 60);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(SP::getInt(CharSkillManager::HaveKey(p)), p == 0 ? 59 : 60);
    // A level-up adds points but changes no skill level, so there is nothing to push.
    EXPECT_TRUE(w.tree->pushes.empty());
    EXPECT_EQ(w.tree->badgeChecks, GetParam().badgeChecks);
}

INSTANTIATE_TEST_SUITE_P(Table, TreeLevelUp,
                         ::testing::Values(LevelUpCase{"BadgeOn", 1, 1}, LevelUpCase{"BadgeOff", 0, 0}),
                         test_support::CaseName{});

TEST(TreeCloud, SetInfoWithCloudReadsTheWrittenKeysAndValidatesThem) {
    TreeWorld w(40);
    // A cloud load wrote these back: preset 1 current with a skill, preset 2 damaged.
    SP::setInt(CharSkillManager::kPresetKey, 1);
    StorePreset(1, 3, 36, {{CS::HpUp, 2}});
    StorePreset(2, 3, 36, {{CS::MpUp, 3}});  // would cost 6
    w.tree->pushes.clear();
    // Reads the keys again as a start would, without creating a new tree, and validates the
    // presets that are not current too.
    w.tree->SetInfoWithCloud();
    EXPECT_EQ(w.tree->GetNowCharSkillPreset(), 1);
    EXPECT_EQ(w.tree->GetCharSkillLv(CS::HpUp), 2);
    EXPECT_EQ(w.tree->GetHaveCharSkillPoint(), 36);
    // Preset 1 adds up: HpUp 2 costs 1 + 2 = 3, and 3 + 36 = 39 for player level 40. Its one
    // learned skill is pushed, while the refund of preset 2, which is not current, pushes nothing.
    EXPECT_EQ(w.tree->pushes, (std::vector<int>{I(CS::HpUp)}));
    EXPECT_EQ(w.tree->charSkillLv[2][static_cast<std::size_t>(CS::MpUp)], 0);
    EXPECT_EQ(SP::getInt("MpUpCharLv2"), 0);
    // The refund gives back the full 39 points, and the check above shows that the stored level
    // was cleared along with the one in memory.
    EXPECT_EQ(w.tree->haveCharSkillPoint[2], 39);
}

}  // namespace
}  // namespace game
