// The tower monster and tower boss templates: every tower's four monster kinds and three boss
// kinds carry the parts the model and the behaviour look up, and a basic monster's body moves as
// the forces are tuned for.
#include <gtest/gtest.h>

#include "bosses/boss_monster_info.h"
#include "effects/super_armor_helper.h"
#include "monster_action_test_world.h"
#include "monsters/super_armor_monster_action.h"
#include "platform/core/find_component.h"
#include "platform/render/sprite_renderer.h"
#include "support/case_name.h"

namespace game::test {
namespace {

struct KindCase {
    const char* name;
    // Bosses are numbered apart from the other monsters, so kind 0 appears both as a normal
    // monster and as a middle boss; the boss flag tells which path is built.
    int kind;
    int monType;
    // Expects the super armour behaviour and its overlay helper together; when false, neither may
    // be present.
    bool special;
    bool boss = false;
};

class TowerMonsterTemplate : public ::testing::TestWithParam<KindCase> {};

TEST_P(TowerMonsterTemplate, EveryTowerHasTheNamedPartsAndComponents) {
    const KindCase& c = GetParam();
    ActionWorld w;
    // Has to run before instantiate, which looks the templates up by path.
    RegisterMonsterTemplates();
    for (int tower = 0; tower < kMonsterTowerCount; ++tower) {
        const std::string path = c.boss ? TowerBossTemplatePath(tower, c.kind) : TowerMonsterTemplatePath(tower, c.kind);
        // One case walks through all towers, so the path in the trace tells which template failed.
        // A failed ASSERT also ends the case for the towers after it.
        SCOPED_TRACE(path);
        // Comparing lengths catches a number that lost its leading zero, which would make the path
        // one character shorter.
        ASSERT_EQ(path.size(), std::string(c.boss ? "Prefabs/Monster/TowerBoss0000" : "Prefabs/Monster/TowerMon0000").size());
        // The monsters of all towers stay in one world, 3 units apart: tower 0 at x = 30, tower 2
        // at x = 36.
        rt::GameObject* m = w.world.scene.instantiate(path, {30.0f + 3.0f * tower, 0.0f}, w.world.monsters);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name(), path.substr(std::string("Prefabs/Monster/").size()) + "(Clone)");
        EXPECT_TRUE(m->compareTag("Monster"));

        auto* rb = m->getComponent<rt::Rigidbody2D>();
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(rb->bodyType(), rt::BodyType::Dynamic);
        EXPECT_EQ(rb->gravityScale(), 0.0f);
        EXPECT_TRUE(rb->freezeRotation());
        // Without damping a pushed body would keep its speed and slide on after the knock-back.
        EXPECT_GT(rb->linearDamping(), 0.0f);
        auto* bodyCol = m->getComponent<rt::Collider2D>();
        ASSERT_NE(bodyCol, nullptr);
        // The root collider is the solid one; the attack and hit boxes below must be triggers.
        EXPECT_FALSE(bodyCol->isTrigger());

        rt::GameObject* pivot = m->find("Pivot");
        ASSERT_NE(pivot, nullptr);
        EXPECT_NE(rt::findComponent<rt::SpriteRenderer>(m, "body/Img"), nullptr);

        rt::GameObject* attackBox = m->find("AttackBox");
        ASSERT_NE(attackBox, nullptr);
        auto* attackCol = attackBox->getComponent<rt::Collider2D>();
        ASSERT_NE(attackCol, nullptr);
        EXPECT_TRUE(attackCol->isTrigger());
        EXPECT_FALSE(attackCol->enabled()) << "disarmed until an attack arms it";
        auto* attack = attackBox->getComponent<MonsterAttack>();
        ASSERT_NE(attack, nullptr);
        // The attack must hold the collider of its own object, because arming a box means enabling
        // that collider.
        EXPECT_EQ(attack->myCol, attackCol);

        // Name and tag come from the model's constants, so the template and the code that searches
        // for the box cannot drift apart.
        rt::GameObject* hitBox = m->find(MonsterInfo::kHitBoxName);
        ASSERT_NE(hitBox, nullptr);
        EXPECT_TRUE(hitBox->compareTag(MonsterInfo::kHitBoxTag));
        ASSERT_NE(hitBox->getComponent<rt::Collider2D>(), nullptr);
        EXPECT_TRUE(hitBox->getComponent<rt::Collider2D>()->isTrigger());

        EXPECT_NE(rt::findComponent<rt::SpriteRenderer>(m, "HealthBar"), nullptr);
        EXPECT_NE(rt::findComponent<rt::SpriteRenderer>(m, "HealthBar/Gauge/Fill"), nullptr);
        EXPECT_FALSE(m->find("HealthBar")->activeSelf()) << "hidden until the model shows it";

        auto* ani = m->getComponent<rt::Animator>();
        ASSERT_NE(ani, nullptr);
        // States are looked up by name, so each one is checked and printed on its own if it is
        // missing.
        for (const char* state : {"IdleAni", "HitAni", "AttackAni", "DeathAni", "FrozenAni", "FrozenShakeAni"})
            EXPECT_TRUE(ani->hasState(state)) << state;

        auto* info = m->getComponent<MonsterInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->monType, c.monType);
        EXPECT_EQ(info->monTower, tower);
        // Comparing the cast with the flag checks both directions: a boss needs the boss model,
        // and an ordinary monster must not have it.
        EXPECT_EQ(dynamic_cast<BossMonsterInfo*>(info) != nullptr, c.boss);
        if (c.boss) {
            EXPECT_GT(m->transform().localScale().x, 1.0f) << "a boss stands bigger than its monsters";
            EXPECT_GT(info->monTall, 2.0f);
        }

        auto* action = m->getComponent<MonsterAction>();
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(dynamic_cast<SuperArmorMonsterAction*>(action) != nullptr, c.special);
        EXPECT_EQ(m->getComponent<SuperArmorHelper>() != nullptr, c.special);
        if (auto* helper = m->getComponent<SuperArmorHelper>()) {
            EXPECT_FALSE(helper->sprObjs.empty());
        }
        // The attack range is taken as 2 x mulMoveSpeed. A smaller noticing range would leave no
        // distance at which the monster approaches before it strikes.
        EXPECT_GT(action->baseScanDist, 2.0f * action->mulMoveSpeed) << "notices beyond its attack range";
        EXPECT_GT(action->mulMoveSpeed, 0.0f);
        EXPECT_TRUE(action->baseSpriteDirec == -1 || action->baseSpriteDirec == 1);
        // Compares addresses, so it must be this monster's own pivot and not merely one at the
        // same place.
        EXPECT_EQ(action->pivotTf, &pivot->transform());
        EXPECT_EQ(action->mAttack, attack);
        EXPECT_EQ(action->mInfo, info);
        // The behaviour keeps its own copy of the mass, which has to agree with the body.
        EXPECT_EQ(action->mulMoveMass, rb->mass());

        // Checked before SetMonsterAction, so the link cannot come from the behaviour's set-up.
        EXPECT_EQ(info->mAction, action) << "the model finds its behaviour when it is made";
        action->SetMonsterAction(true);
        EXPECT_EQ(attack->mInfo.get(), info) << "the behaviour's set-up makes the model the box's owner";
        // Stops this monster again before the next tower's one joins the same world.
        action->SetMonsterAction(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TowerMonsterTemplate,
                         ::testing::Values(KindCase{"normal kind 00", 0, 0, false},
                                           KindCase{"normal kind 01", 1, 0, false},
                                           KindCase{"special kind 02", 2, 1, true},
                                           KindCase{"special kind 03", 3, 2, true},
                                           KindCase{"middle boss kind 00", 0, 100, true, true},
                                           KindCase{"middle boss kind 01", 1, 101, true, true},
                                           KindCase{"tower lord kind 02", 2, 200, true, true}),
                         test_support::CaseName{});

// A basic monster of the lowest difficulty (animation speed 1.1) from its template (a kind whose
// behaviour is the base one).
struct BasicMonster {
    // Places the player 40 units away, so that the targets and pushes of each test decide the
    // motion. The model's own set-up is not run, hence isAlive and the animation speed are set by
    // hand.
    BasicMonster() {
        RegisterMonsterTemplates();
        w.PlacePlayer({0.0f, -40.0f});
        // Tower 0 kind 00 fights with the base behaviour.
        obj = w.world.scene.instantiate(TowerMonsterTemplatePath(0, 0), {0.0f, 0.0f}, w.world.monsters);
        info = obj->getComponent<MonsterInfo>();
        action = obj->getComponent<MonsterAction>();
        info->isAlive = true;
        action->SetAniPlaySpeed(1.1f);
    }
    rt::Vec2 Position() const { return obj->transform().position(); }
    // Owns the scene in which the monster lives; the raw pointers below are valid only as long as
    // it exists.
    ActionWorld w;
    rt::GameObject* obj = nullptr;
    MonsterInfo* info = nullptr;
    MonsterAction* action = nullptr;
};

TEST(TowerMonsterMotion, WalksSlowerThanThePlayerRuns) {
    BasicMonster b;
    b.info->targetObj = rt::Ref<rt::GameObject>(b.w.AddTarget({40.0f, 0.25f}));
    // The target stands 40 units off, so the range is raised to have it noticed from the start.
    b.action->baseScanDist = 100.0f;
    b.action->SetMonsterAction(true);
    // Also takes in the wait before the first decision, which would otherwise lower the measured
    // speed.
    b.w.Run(1.0f);  // up to speed
    const rt::Vec2 from = b.Position();
    // Measured over exactly one second, so the distance covered is the speed in units per second.
    b.w.Run(1.0f);
    const float speed = b.Position().x - from.x;
    EXPECT_GT(speed, 3.0f);
    EXPECT_LT(speed, 8.0f) << "the player runs 8 units/s";
}

TEST(TowerMonsterMotion, DashCarriesItTwoToThreeUnits) {
    BasicMonster b;
    // A target 1.5 units away is close enough for the first decision to be an attack instead of an
    // approach.
    b.info->targetObj = rt::Ref<rt::GameObject>(b.w.AddTarget({1.5f, 0.25f}));
    b.action->SetMonsterAction(true);
    // The position is read as soon as attackOn rises, so the distance covers the attack from its
    // start to the moment the flag falls.
    ASSERT_TRUE(b.w.RunUntil([&] { return b.action->attackOn; }, 0.2f));
    const rt::Vec2 from = b.Position();
    ASSERT_TRUE(b.w.RunUntil([&] { return !b.action->attackOn; }, 2.0f));
    const float carried = b.Position().x - from.x;
    EXPECT_GT(carried, 2.0f);
    EXPECT_LT(carried, 3.2f);
}

TEST(TowerMonsterMotion, SwingKnockBackMovesItLessThanARoom) {
    BasicMonster b;
    b.action->PushMonster({1600.0f, 0.0f});  // the player's first swing
    // One second lets the knock-back end and the damping slow the body before the position is
    // read.
    b.w.Run(1.0f);
    // The monster started at x = 0, so its position is the distance it was pushed.
    const float lightPush = b.Position().x;
    EXPECT_GT(lightPush, 1.0f);
    b.action->PushMonster({2600.0f, 0.0f});  // the strongest swing
    b.w.Run(1.0f);
    // The second push starts where the first one ended, so that distance is taken off.
    const float heavyPush = b.Position().x - lightPush;
    EXPECT_GT(heavyPush, lightPush);
    EXPECT_LT(heavyPush, 4.0f) << "a room is 16 units wide";
}

// A new character meets the first tower's ordinary kinds with the starting sword: both close in
// to strike (no missiles from beyond its reach, no teleport behind it), and the behaviours left
// out there still fight in some tower.
TEST(TowerMonsterBehaviours, FirstTowerFightsInMeleeAndEveryBehaviourFightsSomewhere) {
    EXPECT_EQ(OrdinaryBehaviourOf(0, 0), OrdinaryBehaviour::Basic);
    EXPECT_EQ(OrdinaryBehaviourOf(0, 1), OrdinaryBehaviour::Straight);
    // Searches every tower and normal kind for each behaviour, so reassigning kinds fails here if
    // it leaves one of them without a place.
    for (const OrdinaryBehaviour b :
         {OrdinaryBehaviour::Basic, OrdinaryBehaviour::Straight, OrdinaryBehaviour::Teleport, OrdinaryBehaviour::Summoner,
          OrdinaryBehaviour::Wizard, OrdinaryBehaviour::IceWizard, OrdinaryBehaviour::BigWizard}) {
        bool fights = false;
        for (int tower = 0; tower < kMonsterTowerCount; ++tower)
            for (int kind = 0; kind < kNormalMonsterKinds; ++kind) fights = fights || OrdinaryBehaviourOf(tower, kind) == b;
        EXPECT_TRUE(fights) << "behaviour " << static_cast<int>(b) << " fights in no tower";
    }
}

}  // namespace
}  // namespace game::test
