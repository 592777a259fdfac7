// The training dummy: its life counted in hits, what each hit shows and raises, the push, the
// rewards of its set-up and its death, its template struck by the player's swing, and its place
// on the first floor.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../monsters/monster_test_world.h"
#include "../player/body_test_world.h"
#include "dungeon/dungeon_generation_system.h"
#include "effects/drop_item_info.h"
#include "effects/dummy_damage_meter.h"
#include "effects/npc_damage_action.h"
#include "effects/npc_damage_info.h"
#include "items/item_info.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_templates.h"
#include "platform/core/find_component.h"
#include "platform/data/secure_prefs.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/ui_builder.h"
#include "support/case_name.h"
#include "tutorial/tutorial_manager.h"

namespace game {
namespace {

using test::MonsterWorld;
using rt::Vec2;

// Room (1, 0) of 16 x 16 rooms: its area runs from (28, 2) to (42, 16).
constexpr rt::Vec2i kRoom{1, 0};
// The middle of the room's area: (28 + 42) / 2 = 35 and (2 + 16) / 2 = 9.
constexpr Vec2 kInRoom{35.0f, 9.0f};

// The monster scene with a world canvas, "Effects", the floor builder and the monster manager
// (one listed room), and a dummy standing in that room, set up for stage level 1 with or without
// the drop flag.
class DummyScene {
public:
    // The canvas, the floor builder and the manager are made before the dummy, so all of them
    // exist when it is set up and struck. The flag is handed on to the set-up and decides what the
    // death pays.
    explicit DummyScene(bool haveItem = true) {
        rt::GameObject* gm = mw.w.gameManager;
        mw.w.scene.createObject("Effects");
        rt::ui::createWorldCanvas(mw.w.scene, DummyDamageMeter::kCanvasName);
        dungeon = gm->addComponent<DungeonGenerationSystem>();
        dungeon->realRoomSize = {16, 16};
        dungeon->roomSize = {24, 22};
        manager = gm->addComponent<MonsterManager>();
        // The dictionary of rooms is optional and has to be created first. The index on the next
        // line then inserts the room with an empty list, which is what makes it a listed room.
        manager->monstersInRoom.emplace();
        (*manager->monstersInRoom)[kRoom];
        dummy = mw.AddMonster<NpcDamageInfo>(0, 1, kInRoom);
        mw.SetUp(*dummy, 1, 0, false, haveItem);
        // The room given here is the one the dropped item must carry later, so it has to agree
        // with kRoom and with the position kInRoom.
        dummy->SetRoom(kRoom.x, kRoom.y);
    }

    // One hit of the player: a critical when `crit` (chance 1, double damage), else none.
    void Hit(std::int64_t dam, bool skill = false, bool crit = false, Vec2 direc = {}) {
        // A chance of 1 or 0 takes luck out of the roll. It is written on every call, so a
        // critical hit does not make the next plain one critical too.
        mw.w.player->criticalPer = crit ? 1.0f : 0.0f;
        mw.w.player->criticalMul = 2.0f;
        // The damage passed in is the amount before the critical is applied: 100 with a critical
        // is shown as 200. The null pointer is the striker, so a hit made this way names none.
        dummy->TakenDamage(rt::BigInt(dam), direc, skill, false, nullptr, PlayerDamageElement::Normal);
    }

    // Counts the dummy's own event only, so that other lessons in the same list do not change the
    // result.
    int DummyHits() const {
        int n = 0;
        for (TutorialEvent e : mw.w.tutorial->receivedEvents) n += e == TutorialEvent::DummyHit ? 1 : 0;
        return n;
    }

    MonsterWorld mw;
    DungeonGenerationSystem* dungeon = nullptr;
    MonsterManager* manager = nullptr;
    NpcDamageInfo* dummy = nullptr;
};

// ---------------------------------------------------------------- life counted in hits

struct Hits {
    // One run of equal hits. The two flags default to false, so {399, 7} reads as 399 plain hits
    // of 7.
    int times;
    std::int64_t dam;
    bool skill = false;
    bool crit = false;
};

// The runs are played in order on one dummy, and the remaining life is compared only when the
// dummy is expected to survive.
struct LifeCase {
    const char* name;
    std::vector<Hits> hits;
    bool alive;
    std::int64_t lifeLeft;  // when alive
};

class DummyLife : public ::testing::TestWithParam<LifeCase> {};

// A hit costs one point, a skill hit one more and a critical one more, whatever the damage. A
// critical skill hit therefore costs three, and 133 of them take 399 of the 400 points.
TEST_P(DummyLife, CountsHitsNotDamage) {
    const LifeCase& c = GetParam();
    DummyScene s;
    ASSERT_EQ(s.dummy->curHP, rt::BigInt(NpcDamageInfo::kLifePoints));
    int struck = 0;
    for (const Hits& h : c.hits)
        for (int i = 0; i < h.times; ++i) {
            // A dead dummy ignores hits, so striking on would let the count run ahead of the
            // events and the numbers. The check stops the case at the first hit that comes too
            // late.
            ASSERT_TRUE(s.dummy->IsAlive()) << "died early, before hit " << struck + 1;
            s.Hit(h.dam, h.skill, h.crit);
            ++struck;
        }
    EXPECT_EQ(s.dummy->IsAlive(), c.alive);
    if (c.alive) {
        EXPECT_EQ(s.dummy->curHP, rt::BigInt(c.lifeLeft));
    }
    EXPECT_EQ(s.DummyHits(), struck) << "every hit of 0 or more raises the tutorial event";
    EXPECT_EQ(s.mw.w.numbers->numberCount, struck) << "every hit shows its number";
}

// In the mixed row 100 plain hits cost 100, 50 skill hits 100, 50 criticals 100 and 99 hits of
// zero 99, which leaves 400 - 399 = 1. The huge hit of 4 x 10^18 still fits the signed 64-bit
// field and costs a single point.
INSTANTIATE_TEST_SUITE_P(
    Table, DummyLife,
    ::testing::Values(LifeCase{"399 plain hits leave one point", {{399, 7}}, true, 1},
                      LifeCase{"400 plain hits kill", {{400, 7}}, false, 0},
                      LifeCase{"one huge hit costs one point", {{1, 4'000'000'000'000'000'000}}, true, 399},
                      LifeCase{"200 skill hits kill", {{199, 50, true}, {1, 50, true}}, false, 0},
                      LifeCase{"199 skill hits leave two points", {{199, 50, true}}, true, 2},
                      LifeCase{"200 critical hits kill", {{200, 5, false, true}}, false, 0},
                      LifeCase{"a critical costs one more", {{10, 5, false, true}, {10, 5}}, true, 370},
                      LifeCase{"a critical skill hit costs three", {{133, 5, true, true}}, true, 1},
                      LifeCase{"400 hits of 0 kill", {{400, 0}}, false, 0},
                      LifeCase{"mixed hits", {{100, 9}, {50, 9, true}, {50, 9, false, true}, {99, 0}}, true, 1}),
    test_support::CaseName{});

// Zero is treated as a real hit by the life, the tutorial and the number, and as nothing by the
// meter. The boundary therefore lies in a different place for the two sides.
TEST(DummyHit, AZeroHitCountsAndShowsZeroButTheMeterIgnoresIt) {
    DummyScene s;
    s.Hit(0);
    EXPECT_EQ(s.dummy->curHP, rt::BigInt(399));
    EXPECT_EQ(s.DummyHits(), 1);
    EXPECT_EQ(s.mw.w.numbers->numberCount, 1);
    EXPECT_EQ(s.mw.w.numbers->lastDamage, rt::BigInt(0));
    // The meter is reached through a static accessor and is made on demand, so it must still be
    // null after the first hit.
    EXPECT_EQ(DummyDamageMeter::Instance(), nullptr) << "no meter is made for a hit of 0";
    s.Hit(250);
    ASSERT_NE(DummyDamageMeter::Instance(), nullptr);
    // With a meter present, a zero must change neither the total nor the last hit; otherwise the
    // display would drop from 250 to 0.
    s.Hit(0);
    EXPECT_EQ(DummyDamageMeter::Instance()->total, rt::BigInt(250));
    EXPECT_EQ(DummyDamageMeter::Instance()->lastHit, rt::BigInt(250));
}

TEST(DummyHit, ACriticalShowsItsRolledAmountAboveTheBodyAndReportsItToTheMeter) {
    DummyScene s;
    s.Hit(100, false, true);
    // A reference to the live object, so the same name shows the new values after the second hit
    // below.
    const DamageExpression& n = *s.mw.w.numbers;
    EXPECT_EQ(n.lastDamage, rt::BigInt(200));
    EXPECT_EQ(n.lastStyle, DamageExpression::ExpressStyle::critical);
    EXPECT_EQ(n.lastRefMaxHP, rt::BigInt(0)) << "sized without a reference";
    EXPECT_EQ(n.lastSource, DamageExpression::DamageSource::Normal);
    EXPECT_EQ(n.lastFollow, &s.dummy->gameObject());
    // The number starts above the body: the dummy's position raised by monTall, which for this
    // room is (35, 9 + monTall).
    EXPECT_EQ(n.lastPosition, (kInRoom + Vec2{0.0f, s.dummy->monTall}));
    // One point for the hit and one for the critical: 400 - 2.
    EXPECT_EQ(s.dummy->curHP, rt::BigInt(398));
    ASSERT_NE(DummyDamageMeter::Instance(), nullptr);
    // The meter is given the amount after the critical, the same 200 as the number on screen, and
    // not the 100 that was passed in.
    EXPECT_EQ(DummyDamageMeter::Instance()->lastHit, rt::BigInt(200));

    // A plain hit after a critical must go back to the normal style and the unmultiplied amount.
    s.Hit(100);
    EXPECT_EQ(n.lastStyle, DamageExpression::ExpressStyle::normal);
    EXPECT_EQ(n.lastDamage, rt::BigInt(100));
}

// Push and damage are judged separately. The four calls cover both with a push, damage alone, a
// push alone and neither.
TEST(DummyHit, OnlyANonZeroDirectionPushesAndANegativeDamageOnlyPushes) {
    DummyScene s;
    s.Hit(10, false, false, {5.0f, 0.0f});
    s.Hit(10);
    s.Hit(-1, false, false, {0.0f, 3.0f});
    s.Hit(-1);
    // The whole log is compared, so it also proves that the hits without a direction, the first
    // with damage and the second without, asked for no push.
    EXPECT_EQ(s.mw.log, (std::vector<std::string>{"PushMonster(5,0)", "PushMonster(0,3)"}));
    EXPECT_EQ(s.dummy->curHP, rt::BigInt(398)) << "pushes without damage cost nothing";
    EXPECT_EQ(s.DummyHits(), 2);
    EXPECT_EQ(s.mw.w.numbers->numberCount, 2);
    EXPECT_TRUE(s.dummy->HealthBarShowing()) << "a hit shows the bar";
}

TEST(DummyHit, TheStrikerIsRemembered) {
    DummyScene s;
    rt::GameObject* ally = s.mw.AddAlly();
    s.dummy->TakenDamage(rt::BigInt(3), {}, false, false, ally, PlayerDamageElement::Normal);
    EXPECT_EQ(s.dummy->targetObj.get(), ally);
    // A hit without a striker clears the target; it does not keep the earlier one.
    s.dummy->TakenDamage(rt::BigInt(3), {}, false, false, nullptr, PlayerDamageElement::Normal);
    EXPECT_EQ(s.dummy->targetObj.get(), nullptr);
}

// ---------------------------------------------------------------- set-up and death

struct RewardCase {
    const char* name;
    int stageLevel;
    int difficulty;
    StageManager::Tower tower;  // the tower position of that level
    // Gold and experience are listed apart because difficulty scales them by different factors,
    // 1.35 and 1.56 in the last row.
    std::int64_t gold, exp;
};

class DummyRewards : public ::testing::TestWithParam<RewardCase> {};

TEST_P(DummyRewards, FollowTheLevelTowerAndDifficulty) {
    const RewardCase& c = GetParam();
    DummyScene s;
    // The scene has already set the dummy up for level 1. This second set-up must replace those
    // rewards and not add to them.
    s.mw.SetUp(*s.dummy, c.stageLevel, c.difficulty);
    // The tower feeds the reward formula, so a wrong tower stops the case here instead of showing
    // up as a puzzling amount of gold.
    ASSERT_EQ(s.dummy->nowTowerStatus.type, c.tower.type);
    ASSERT_EQ(s.dummy->nowTowerStatus.difficult, c.tower.difficult);
    // Fractions are cut off, and before the difficulty is applied: 41254.9 becomes 41254, and
    // 41254 x 1.35 = 55692.9 gives 55692. Carrying the fraction along would give 55694. Experience
    // works the same way: 41254 x 1.56 = 64356.2 gives 64356.
    EXPECT_EQ(s.dummy->haveGolds, rt::BigInt(c.gold));
    EXPECT_EQ(s.dummy->haveExps, rt::BigInt(c.exp));
    EXPECT_EQ(s.dummy->haveZirls, 0);
    // Life is a count of hits, so it stays 400 at level 69 just as at level 1.
    EXPECT_EQ(s.dummy->maxHP, rt::BigInt(400));
    EXPECT_EQ(s.dummy->curHP, rt::BigInt(400));
    EXPECT_EQ(s.dummy->amountPower, rt::BigInt(0));
    EXPECT_TRUE(s.dummy->IsAlive());
}

// 140 x 0.9 = 126; 455 x 1.25^3 x 0.9 = 799.8; 2520 x 1.25^13 x 0.9 = 41254.9, then x 1.35 and
// x 1.56 for the difficulty.
INSTANTIATE_TEST_SUITE_P(Table, DummyRewards,
                         ::testing::Values(RewardCase{"level 1", 1, 0, {0, 1, 0}, 126, 126},
                                           RewardCase{"level 10 in tower 3", 10, 0, {3, 1, 0}, 799, 799},
                                           RewardCase{"level 69 at difficulty 1", 69, 1, {0, 1, 1}, 55692, 64356}),
                         test_support::CaseName{});

TEST(DummyDeath, WithTheDropFlagLeavesAGoldenTwigAndPaysGoldAndExperience) {
    DummyScene s;
    // Both the experience and the level are kept, because a gain can end in a level up. A change
    // in either one counts as experience received.
    const rt::BigInt exps = s.mw.w.player->GetNowExp();
    const int level = s.mw.w.player->GetLevel();
    s.Hit(1, true);
    // Life is set to its last point directly, so that one plain hit kills without striking 400
    // times.
    s.dummy->curHP = 1;
    s.Hit(1);
    ASSERT_FALSE(s.dummy->IsAlive());
    ASSERT_EQ(s.mw.w.effects->GetActiveDropItemCount(), 1);
    const DropItemInfo* drop = s.mw.w.effects->inUseDropItems.back()->getComponent<DropItemInfo>();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetItemInfo().id(), static_cast<int>(ItemInfo::Item::GoldenTwig));
    EXPECT_EQ(drop->GetItemInfo().GetItemOptionValue(ItemInfo::ItemOption::Number), 1);
    // The drop takes over the room set on the dummy, which ties the item to the floor it lies on.
    EXPECT_EQ(drop->roomPos, kRoom);
    EXPECT_EQ(s.mw.w.effects->aliveBallNum, 1) << "one gold ball, no Zirl ball";
    EXPECT_TRUE(s.mw.w.player->GetNowExp() != exps || s.mw.w.player->GetLevel() != level) << "experience gained";
    EXPECT_EQ(rt::SecurePrefs::getInt(MonsterInfo::KilledMonsterKey, 0), 0) << "a dummy is no kill";
    EXPECT_EQ(s.mw.w.effects->deathMonEffects.pool.activeCount(), 1u);
}

// The flag governs more than the item: without it the gold ball and the experience are missing
// too, while the death effect stays.
TEST(DummyDeath, WithoutTheDropFlagPaysNothing) {
    DummyScene s(false);
    const rt::BigInt exps = s.mw.w.player->GetNowExp();
    s.dummy->curHP = 1;
    s.Hit(5);
    ASSERT_FALSE(s.dummy->IsAlive());
    EXPECT_EQ(s.mw.w.effects->GetActiveDropItemCount(), 0);
    EXPECT_EQ(s.mw.w.effects->aliveBallNum, 0);
    EXPECT_EQ(s.mw.w.player->GetNowExp(), exps);
    EXPECT_EQ(s.mw.w.effects->deathMonEffects.pool.activeCount(), 1u) << "the death still shows";
}

TEST(DummyDeath, GoesAfterOneSecondIgnoresLaterHitsAndLivesAgainWhenSetUp) {
    DummyScene s;
    // Registered by hand so that there is an entry whose removal can be seen.
    s.manager->RegisterMonster(&s.dummy->gameObject(), false);
    s.dummy->curHP = 1;
    s.Hit(5);
    // The entry goes at the moment of death, while the object itself stays for another second.
    // Code that walks the dictionary therefore does not meet the dying dummy.
    EXPECT_FALSE(s.manager->GetAllMonstersDict().contains(s.dummy->gameObject().instanceId()));
    EXPECT_FALSE(s.dummy->HealthBarShowing());
    s.Hit(5);
    EXPECT_EQ(s.DummyHits(), 1) << "a dead dummy takes no hit";
    // The two waits bracket the second: at 0.9 s the object must still be there, and at 1.1 s it
    // must be gone.
    s.mw.RunSeconds(0.9f);
    EXPECT_TRUE(s.dummy->gameObject().activeSelf());
    EXPECT_TRUE(s.dummy->deathRoutineIng);
    s.mw.RunSeconds(0.2f);
    EXPECT_FALSE(s.dummy->gameObject().activeSelf());
    EXPECT_FALSE(s.dummy->deathRoutineIng);

    // The same object is used again: switched on first, then set up, which must restore both the
    // living state and the full life.
    s.dummy->gameObject().setActive(true);
    s.mw.SetUp(*s.dummy, 1, 0);
    EXPECT_TRUE(s.dummy->IsAlive());
    EXPECT_EQ(s.dummy->curHP, rt::BigInt(400));
}

// Switching the object off interrupts the death routine halfway, so its flag has to be cleared by
// the disabling and not by the routine's last step. A flag left set would outlive the routine it
// describes.
TEST(DummyDeath, DisabledDuringItsSecondItStaysOff) {
    DummyScene s;
    s.dummy->curHP = 1;
    s.Hit(5);
    s.mw.RunSeconds(0.5f);
    s.dummy->gameObject().setActive(false);
    EXPECT_FALSE(s.dummy->deathRoutineIng);
    // Together with the first half second this passes the end of the routine, so a late step of it
    // would show here.
    s.mw.RunSeconds(1.0f);
    EXPECT_FALSE(s.dummy->gameObject().activeSelf());
}

// ---------------------------------------------------------------- the template

TEST(DummyTemplate, TheSwingStrikesItsHitBoxAndItNeverMoves) {
    rt::SecurePrefs::setInt("PlayerLevel", 100);
    test::BodyWorld w;
    w.random.setFallback(0.5);
    w.Build();
    // The template is looked up by its path, so it must be registered before the instantiate
    // below.
    RegisterMonsterTemplates();
    rt::GameObject* obj = w.scene.instantiate(kTrainingDummyPath, w.monsters);
    ASSERT_NE(obj, nullptr);
    auto* info = obj->getComponent<NpcDamageInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(obj->getComponent<NpcDamageAction>(), nullptr);
    EXPECT_EQ(info->mAction, obj->getComponent<NpcDamageAction>());
    const auto* hitBox = rt::findComponent<rt::Collider2D>(*obj, MonsterInfo::kHitBoxName);
    ASSERT_NE(hitBox, nullptr);
    EXPECT_TRUE(hitBox->isTrigger());
    EXPECT_TRUE(hitBox->gameObject().compareTag(MonsterInfo::kHitBoxTag));
    // Its hit box where the player's swing reaches (a monster's box at (-1, 0.25)).
    const Vec2 at = Vec2{-1.0f, 0.25f} - hitBox->transform().localPosition();
    // The hit box sits at an offset from the root, so the root is placed at the wanted point minus
    // that offset. An offset of (0, 0.5), for example, would put the root at (-1, -0.25) and the
    // box at (-1, 0.25).
    obj->transform().setPosition(at);
    // The stage position is fixed before SetMonster is called, so that the set-up can work from
    // it.
    info->stagePositionOverride = MonsterInfo::StagePosition{1, 0, 0, false};
    info->SetMonster(false, false);
    w.Frames(2);

    // The attack is pressed, left running for 90 frames so that more than one swing of the combo
    // can land, and then ended.
    w.controls->ClickAttackBt();
    w.Frames(90);
    w.controls->AttackFuncEnd();
    int hits = 0;
    for (TutorialEvent e : w.tutorial->receivedEvents) hits += e == TutorialEvent::DummyHit ? 1 : 0;
    EXPECT_GE(hits, 2) << "the combo's swings strike it";
    // Each event must match exactly one lost point, which ties the real swing to the plain cost of
    // one per hit. A critical or a skill hit in between would break this equality.
    EXPECT_EQ(info->curHP, rt::BigInt(400 - hits));
    // The comparison is exact: the template's own action must not turn the swings' pushes into any
    // movement.
    EXPECT_EQ(obj->transform().position(), at) << "pushed, it stands where it was placed";
}

}  // namespace
}  // namespace game
