// The woken secret statue's behaviour on its real template: the waking (super armour and the
// model's waking flag for 1.2 ts, the fighting body shown), the skill's timeline (the blade wave
// at 1.45 ts, super armour off 1.35 ts later, the end 0.8 ts after that) for a plain and a
// berserk statue, the knock-back that cancels only the skill's last part, and the blade that
// strikes a target once per throw.
#include <gtest/gtest.h>

#include "bosses/enemy_statue_geomgi.h"
#include "bosses/secret_statue_action.h"
#include "bosses/secret_statue_info.h"
#include "monsters/monster_templates.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "support/case_name.h"
#include "tower_boss_test_world.h"

namespace game {
namespace {

struct Statue {
    rt::GameObject* obj = nullptr;
    SecretStatueInfo* info = nullptr;
    SecretStatueAction* action = nullptr;
};

class StatueFight : public test::TowerBossWorld {
public:
    // A mimic (berserk or not) at the origin with a target object `target` away, the player far.
    Statue AddMimic(bool berserk, rt::Vec2 target = {3.0f, 0.0f}) {
        RegisterMonsterTemplates();
        PlacePlayer({0.0f, 60.0f});
        Statue s;
        s.obj = world.scene.instantiate(kSecretStatuePath, {}, world.monsters);
        s.info = s.obj->getComponent<SecretStatueInfo>();
        s.action = s.obj->getComponent<SecretStatueAction>();
        EXPECT_NE(s.action, nullptr);
        if (!s.action) return s;
        s.info->stagePositionOverride = MonsterInfo::StagePosition{1, 0, 0, false};
        s.info->SetMonster(false, false);
        s.info->SetupStatue(nullptr, true);
        s.info->SetPredeterminedBerserk(berserk);
        s.info->targetObj = AddTarget(s.action->pivotTf->position() + target);
        return s;
    }
    static void Hit(SecretStatueInfo& s) {
        s.TakenDamage(rt::BigInt(1000), {}, false, false, nullptr, PlayerDamageElement::Normal);
    }
    // Wakes the statue and waits out the waking.
    void Wake(Statue& s) {
        Hit(*s.info);
        Run(SecretStatueAction::kWakeSeconds * s.action->TimeScale() + 0.02f);
    }
    // Opens the skill's gate (delayCnt at the gate, a first roll of 0) and decides once.
    BossDecision StartSkill(Statue& s) {
        s.action->delayCnt = s.action->isBerserk ? 4 : 8;
        world.random.pushInt(0);
        return s.action->DecideOnce();
    }
};

struct TimingCase {
    const char* name;
    bool berserk;
    float ts;
};


class StatueTimeline : public ::testing::TestWithParam<TimingCase> {};

TEST_P(StatueTimeline, WakingShowsTheBodyAndHoldsSuperArmourForItsTime) {
    const TimingCase& c = GetParam();
    StatueFight w;
    Statue s = w.AddMimic(c.berserk);
    ASSERT_NE(s.action, nullptr);
    EXPECT_FALSE(s.obj->find("body")->activeSelf()) << "dormant: the stone shows";
    EXPECT_TRUE(s.obj->find("Statue")->activeSelf());
    StatueFight::Hit(*s.info);
    EXPECT_TRUE(s.obj->find("body")->activeSelf());
    EXPECT_FALSE(s.obj->find("Statue")->activeSelf());
    EXPECT_TRUE(s.action->nowSuperArmor);
    EXPECT_TRUE(s.info->isWakingUp);
    EXPECT_FLOAT_EQ(s.action->TimeScale(), c.ts);
    if (c.berserk) {
        EXPECT_FLOAT_EQ(s.obj->getComponent<rt::Animator>()->speed(), 1.4f);
    }
    w.Run(1.2f * c.ts - 0.03f);
    EXPECT_FALSE(s.action->isAwake) << "the decision loop may not act yet";
    EXPECT_EQ(w.StartSkill(s), BossDecision::None);
    w.Run(0.06f);
    EXPECT_TRUE(s.action->isAwake);
    EXPECT_FALSE(s.info->isWakingUp);
    EXPECT_FALSE(s.action->nowSuperArmor);
}

TEST_P(StatueTimeline, SkillThrowsTheBladeThenDropsArmourThenEnds) {
    const TimingCase& c = GetParam();
    StatueFight w;
    Statue s = w.AddMimic(c.berserk);
    ASSERT_NE(s.action, nullptr);
    w.Wake(s);
    ASSERT_EQ(w.StartSkill(s), BossDecision::Skill);
    EXPECT_TRUE(s.action->skillOn);
    EXPECT_TRUE(s.action->nowSuperArmor);
    rt::GameObject* blade = s.action->enemyStatueGeomgi.get();
    ASSERT_NE(blade, nullptr);
    w.Run(1.45f * c.ts - 0.02f);
    EXPECT_FALSE(blade->activeSelf()) << "not before 1.45 ts";
    w.Run(0.04f);
    EXPECT_TRUE(blade->activeSelf()) << "thrown at 1.45 ts";
    // Five pushes of 0.02 ts, then 1.25 ts: super armour off and the counter reset.
    w.Run((0.1f + 1.25f) * c.ts - 0.06f);
    EXPECT_TRUE(s.action->nowSuperArmor);
    w.Run(0.06f);
    EXPECT_FALSE(s.action->nowSuperArmor);
    EXPECT_EQ(s.action->delayCnt, 0);
    EXPECT_TRUE(s.action->skillOn);
    w.Run(0.8f * c.ts + 0.02f);
    EXPECT_FALSE(s.action->skillOn);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StatueTimeline,
                         ::testing::Values(TimingCase{"Mimic", false, 1.0f}, TimingCase{"Berserk", true, 0.714f}),
                         test_support::CaseName{});

TEST(StatueKnockBack, CancelsTheSkillOnlyOnceSuperArmourIsOff) {
    StatueFight w;
    Statue s = w.AddMimic(false);
    ASSERT_NE(s.action, nullptr);
    w.Wake(s);
    ASSERT_EQ(w.StartSkill(s), BossDecision::Skill);
    w.Run(1.0f);
    s.action->PushMonster({-3000.0f, 0.0f});
    w.Run(0.02f);
    EXPECT_TRUE(s.action->skillOn) << "the wind-up holds super armour";
    // Super armour ends at 1.45 + 0.1 + 1.25 = 2.8 s into the skill.
    w.Run(2.85f - 1.02f);
    ASSERT_FALSE(s.action->nowSuperArmor);
    ASSERT_TRUE(s.action->skillOn);
    s.action->PushMonster({-3000.0f, 0.0f});
    w.Run(0.05f);
    EXPECT_FALSE(s.action->skillOn) << "a knock-back in the last 0.8 ts cancels the skill";
}

TEST(StatueBlade, StrikesATargetOncePerThrow) {
    StatueFight w;
    Statue s = w.AddMimic(false);
    ASSERT_NE(s.action, nullptr);
    rt::GameObject* blade = s.action->enemyStatueGeomgi.get();
    ASSERT_NE(blade, nullptr);
    auto* wave = blade->getComponent<EnemyStatueGeomgi>();
    ASSERT_NE(wave, nullptr);
    w.world.SetHealth(1'000'000, 1'000'000);
    w.PlacePlayer({20.0f, 20.0f});
    blade->transform().setPosition({20.0f, 20.0f});
    blade->setActive(true);
    wave->SetAttack(rt::BigInt(500), {1.0f, 0.0f});
    std::int64_t last = w.PlayerHp();
    int hits = 0;
    for (int i = 0; i < 120; ++i) {
        w.PlacePlayer(blade->transform().position());
        w.Run(1.0f / 60.0f);
        if (w.PlayerHp() < last) ++hits;
        last = w.PlayerHp();
    }
    EXPECT_EQ(hits, 1) << "a victim inside the blade all flight long is struck once";
    EXPECT_FALSE(blade->activeSelf()) << "the blade switches itself off after its flight";
}

}  // namespace
}  // namespace game
