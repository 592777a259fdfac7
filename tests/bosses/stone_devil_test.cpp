// The stone devil in the stone world built by the placement (a 0.02 s step): the twenty statues
// along the walls (the right wall past the room's width), the summons by health and skill, the
// near side, the pushes it ignores, its delay counter, the soldiers' lunge and hits, and its
// death.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../monsters/monster_manager_test_world.h"
#include "other_world_boss_room.h"
#include "bosses/enemy_fire_ball.h"
#include "bosses/enemy_illusion_soldier.h"
#include "bosses/stone_devil_monster_action.h"
#include "bosses/special/special_projectile_pool.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_templates.h"
#include "otherworld/other_world_boss_monster_info.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game::test {
namespace {

// The step of the frames run here. A wait ends on a whole frame, so the time tolerances below are
// a few hundredths of a second.
constexpr float kStep = 0.02f;

// Counts the slots whose object exists and is active. An empty slot is skipped, and pooled objects
// waiting for use are inactive and don't count.
int Active(const SpecialProjectilePool& pool) {
    int n = 0;
    for (int i = 0; i < pool.Size(); ++i)
        if (pool.At(i) && pool.At(i)->activeSelf()) ++n;
    return n;
}

// The scene shared by the tests. The constructor builds the floor, sets the room's size, places
// the boss, finds it, gives it fixed numbers, and only then places the player and wakes the room.
struct StoneWorld : ManagerWorld {
    static constexpr rt::Vec2i kRoomSize{20, 14};

    explicit StoneWorld(rt::Vec2i real = kRoomSize) {
        RegisterMonsterTemplates();
        LayOutFloor(1, 1);
        // Set before the placement, because Centre() reads this same size and the boss's position
        // is checked against it.
        dungeon->realRoomSize = real;
        dungeon->roomSize = {real.x + 8, real.y + 6};
        PlaceOtherWorldBossRoom(*this, 6);
        // Both pointers come from the same object. If no monster of the room has the stone devil's
        // action, both stay null, which is why tests begin by asserting devil.
        for (const auto& r : manager->monstersInRoom->at({0, 0}))
            if (rt::GameObject* o = r.get())
                if (auto* a = o->getComponent<StoneDevilMonsterAction>()) devil = a, boss = o->getComponent<BossMonsterInfo>();
        if (boss) {
            boss->isAlive = true;
            boss->amountPower = rt::BigInt(100);
            // A round million makes health fractions easy to read: 0.75 becomes 750,000, which
            // lies exactly on a threshold of the summon table.
            boss->maxHP = rt::BigInt(1'000'000);
            boss->curHP = boss->maxHP;
        }
        // The player stands in the room, below its middle, and the room wakes.
        PlacePlayerAt(Centre() + rt::Vec2{0.0f, -3.0f});
        manager->SetActiveMonster(0, 0, true);
    }
    // The middle of the room in world units. For 20 x 14 it is (10 + 3, 7 + 1) = (13, 8); for 16 x
    // 16 it would be (11, 9), the h and v of the statue table.
    rt::Vec2 Centre() const {
        return {static_cast<float>(dungeon->realRoomSize.x) * 0.5f + 3.0f, static_cast<float>(dungeon->realRoomSize.y) * 0.5f + 1.0f};
    }
    // Moves the player through its rigidbody when it has one, and clears the velocity so that no
    // earlier motion carries it off the chosen spot. The transform is set directly only without a
    // body.
    void PlacePlayerAt(rt::Vec2 at) {
        if (auto* rb = w.playerObj->getComponent<rt::Rigidbody2D>()) {
            rb->setPosition(at);
            rb->setVelocity({});
        } else {
            w.playerObj->transform().setPosition(at);
        }
    }
    // Needs a boss that was found. It changes current health alone, so the fraction is taken of
    // the fixed maximum; call it before Cast, since the number of soldiers depends on it.
    void SetHealthFraction(double h) { boss->curHP = rt::BigInt::fromDouble(1'000'000.0 * h); }
    // The decision step with both rolls given: the skill it started.
    int Cast(int skill) {
        // Fills the delay counter up to the gate, so the decision doesn't have to wait for the
        // counter to climb.
        devil->delayCnt = StoneDevilMonsterAction::kGate;
        // The order of the two draws matters: 0 first, then the skill's number. Later draws of the
        // skill get the scripted source's fallback.
        w.random.pushInt(0).pushInt(skill);
        return devil->DecideOnce();
    }
    // Adding a half before the cut rounds to the nearest frame. 1.38 s is 69 frames, and a
    // quotient that lands just under 69 in float would otherwise lose one.
    void Run(float seconds) { w.runner.frames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
    // Adds up the three soldier pools only; the summon effects have their own pool and are not
    // soldiers.
    int Soldiers() const {
        return Active(devil->illusionSwordManObjs) + Active(devil->illusionSpearManObjs) + Active(devil->illusionWizardObjs);
    }

    // Plain pointers into the scene, which this struct does not own.
    StoneDevilMonsterAction* devil = nullptr;
    BossMonsterInfo* boss = nullptr;
};

// ---------------------------------------------------------------- the statues

TEST(StoneStatues, StandAlongTheFourWallsWithTheRightOnePastTheWidth) {
    struct Case {
        const char* name;
        rt::Vec2 rr;
        // Sides run 0 top, 1 right, 2 bottom, 3 left. On a side, slot 0 is the sword in the
        // middle, slots 1 and 2 the spears 1.5 to either side, slots 3 and 4 the wizards 3 to
        // either side.
        int side, slot;
        // Kind is 0 sword, 1 spear, 2 wizard; column tells the two statues of a kind on one wall
        // apart and is 0 for the single sword.
        int kind, column;
        rt::Vec2 at;
        float facing;
    };
    // Square 16: h = 11, v = 9. Wide 20 x 14: h = 13, v = 8.
    const Case table[] = {
        {"SquareTopSword", {16, 16}, 0, 0, 0, 0, {11.0f, 16.2f}, 1.0f},
        {"SquareTopLeftSpear", {16, 16}, 0, 1, 1, 0, {9.5f, 16.2f}, 1.0f},
        {"SquareTopRightWizard", {16, 16}, 0, 4, 2, 1, {14.0f, 16.2f}, 1.0f},
        {"SquareRightSword", {16, 16}, 1, 0, 0, 0, {18.5f, 9.0f}, 1.0f},
        {"WideRightSwordStandsPastTheWidth", {20, 14}, 1, 0, 0, 0, {22.5f, 8.0f}, 1.0f},
        {"WideRightUpperSpear", {20, 14}, 1, 1, 1, 0, {22.5f, 9.5f}, 1.0f},
        {"WideRightLowerWizard", {20, 14}, 1, 4, 2, 1, {22.5f, 5.0f}, 1.0f},
        {"WideBottomSword", {20, 14}, 2, 0, 0, 0, {13.0f, 1.0f}, -1.0f},
        {"WideBottomLeftWizard", {20, 14}, 2, 3, 2, 0, {10.0f, 1.0f}, -1.0f},
        {"WideTopSword", {20, 14}, 0, 0, 0, 0, {13.0f, 14.2f}, 1.0f},
        {"WideLeftSword", {20, 14}, 3, 0, 0, 0, {3.5f, 8.0f}, -1.0f},
        {"WideLeftUpperWizard", {20, 14}, 3, 3, 2, 0, {3.5f, 11.0f}, -1.0f},
        {"WideLeftLowerSpear", {20, 14}, 3, 2, 1, 1, {3.5f, 6.5f}, -1.0f},
    };
    for (const Case& c : table) {
        // Computed from side, slot and room size alone, so no world is built. In the wide room the
        // lower right wizard stands at y = 8 - 3 = 5 and x = 22.5, beyond the width of 20.
        const MonsterManager::StoneStatueStand s = MonsterManager::StoneStatueAt(c.side, c.slot, c.rr);
        EXPECT_EQ(s.kind, c.kind) << c.name;
        EXPECT_EQ(s.column, c.column) << c.name;
        EXPECT_NEAR(s.at.x, c.at.x, 1e-4) << c.name;
        EXPECT_NEAR(s.at.y, c.at.y, 1e-4) << c.name;
        EXPECT_EQ(s.facing, c.facing) << c.name;
    }
}

TEST(StoneWorld, ThePlacementStandsTheBossInTheMiddleAndFillsItsTwentyAnchors) {
    StoneWorld w;
    ASSERT_NE(w.devil, nullptr) << "the stone world's boss is the stone devil";
    const rt::Vec2 at = w.devil->transform().position();
    EXPECT_NEAR(at.x, w.Centre().x, 1e-4);
    EXPECT_NEAR(at.y, w.Centre().y, 1e-4);
    EXPECT_EQ(w.w.stage->clearConditionMonNum, 1);
    // Must equal kRoomSize, the size the world was built with, or the computed stands would not
    // match the placed statues.
    const rt::Vec2 rr{20.0f, 14.0f};
    int statues = 0;
    for (int side = 0; side < 4; ++side) {
        for (int slot = 0; slot < 5; ++slot) {
            const MonsterManager::StoneStatueStand s = MonsterManager::StoneStatueAt(side, slot, rr);
            // The sword array has one entry a side, the spear and wizard arrays two, picked by
            // column: 4 x (1 + 2 + 2) = 20 anchors.
            const rt::GameObject* statue = s.kind == 0   ? w.devil->stoneSwordTf[side][0].get()
                                           : s.kind == 1 ? w.devil->stoneSpearTf[side][s.column].get()
                                                         : w.devil->stoneWizardTf[side][s.column].get();
            ASSERT_NE(statue, nullptr) << side << "/" << slot;
            EXPECT_TRUE(statue->activeSelf());
            EXPECT_NEAR(statue->transform().position().x, s.at.x, 1e-4) << side << "/" << slot;
            EXPECT_NEAR(statue->transform().position().y, s.at.y, 1e-4) << side << "/" << slot;
            // The product is positive only when both signs agree, so this checks which way the
            // statue faces and leaves the size of its scale free.
            EXPECT_GT(statue->transform().localScale().x * s.facing, 0.0f) << side << "/" << slot;
            EXPECT_EQ(statue->getComponent<MonsterInfo>(), nullptr) << "a statue is no monster";
            ++statues;
        }
    }
    EXPECT_EQ(statues, 20);
    EXPECT_EQ(w.manager->allMonsters.size(), 1u) << "only the boss is registered";
    EXPECT_EQ(w.devil->illusionSwordManObjs.Size(), 8);
    EXPECT_EQ(w.devil->illusionSpearManObjs.Size(), 8);
    EXPECT_EQ(w.devil->illusionWizardObjs.Size(), 8);
    EXPECT_EQ(w.devil->summonEffectObjs.Size(), 8);
}

// ---------------------------------------------------------------- the summons

struct SummonCase {
    // Becomes the end of the generated test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    int skill;  // 0 sword, 1 spear, 2 staff
    double health;
    int soldiers;
    // An average over soldiers, not over waves. Two spear waves 1.5 s apart bring four soldiers,
    // so three gaps of 0.5 s give the same 1.5 s from first to last.
    float spacing;   // seconds between two summons (0: all at once)
    // Includes the wait that follows the last summon itself: with two swords, 1.5 s and then the
    // closing 1 s.
    float lastWait;  // seconds from the last summon to the skill's end
};

class StoneDevilSummons : public ::testing::TestWithParam<SummonCase> {};

TEST_P(StoneDevilSummons, ComeByHealthAtTheirPace) {
    const SummonCase& c = GetParam();
    StoneWorld w;
    ASSERT_NE(w.devil, nullptr);
    w.SetHealthFraction(c.health);
    // Out of the soldiers' reach: nothing is hit, so nothing shows a damage number.
    w.PlacePlayerAt(w.Centre() + rt::Vec2{0.0f, -30.0f});
    // Passing true counts inactive objects too, so the pooled soldiers and fireballs are included
    // whether or not they are in use.
    auto made = [&w] {
        return w.w.scene.findObjectsOfType<EnemyIllusionSoldier>(true).size() +
               w.w.scene.findObjectsOfType<EnemyFireBall>(true).size();
    };
    w.Run(kStep);  // what the set-up destroyed is gone
    const std::size_t objects = made();
    EXPECT_EQ(objects, 32u) << "eight of each soldier and a fireball for each wizard";
    ASSERT_EQ(w.Cast(c.skill), c.skill);
    std::vector<float> summonedAt;
    float over = -1.0f;
    int most = 0;
    // At most 400 frames, or 8 s. The longest cases need about 1.36 + 4 = 5.36 s, and the loop
    // ends as soon as the skill does.
    for (int frame = 1; frame <= 400 && over < 0.0f; ++frame) {
        w.Run(kStep);
        while (static_cast<int>(summonedAt.size()) < w.devil->summoned) summonedAt.push_back(static_cast<float>(frame) * kStep);
        // The peak is kept because soldiers may already be going back to the pool when the skill
        // ends.
        most = std::max(most, w.Soldiers());
        // If the skill never ends, over stays at -1 and the check of the last wait fails.
        if (!w.devil->skillOn) over = static_cast<float>(frame) * kStep;
    }
    // Asserted first because front() and back() below need a list that isn't empty.
    ASSERT_EQ(static_cast<int>(summonedAt.size()), c.soldiers);
    EXPECT_NEAR(summonedAt.front(), 1.36f, 0.03f) << "the opening lasts 1.2 + 0.16 s";
    // The tolerance grows with the number of soldiers, since each wait may end a frame late: 0.17
    // s for eight.
    EXPECT_NEAR(summonedAt.back() - summonedAt.front(), c.spacing * static_cast<float>(c.soldiers - 1), 0.02f * c.soldiers + 0.01f);
    EXPECT_NEAR(over - summonedAt.back(), c.lastWait, 0.05f);
    // This holds because the widest spread, eight swords, is 7 x 0.375 = 2.625 s, still under a
    // soldier's 3 s.
    EXPECT_EQ(most, c.soldiers) << "every soldier lives 3 s: all are out together";
    EXPECT_EQ(w.devil->delayCnt, 0);
    // The same total as before the cast shows that the summons reuse the pools' objects.
    EXPECT_EQ(made(), objects) << "a skill makes no soldier or fireball";
}

// Sword: c soldiers 3/c s apart, then 1 s. Spear: waves of two 3/w s apart. Staff: four wizards
// and 3.5 s, or eight at once with no wait.
INSTANTIATE_TEST_SUITE_P(
    Table, StoneDevilSummons,
    ::testing::Values(SummonCase{"SwordAboveThreeQuartersTwo", 0, 0.9, 2, 1.5f, 1.5f + 1.0f},
                      SummonCase{"SwordAtExactlyThreeQuartersFour", 0, 0.75, 4, 0.75f, 0.75f + 1.0f},
                      SummonCase{"SwordAtHalfSix", 0, 0.5, 6, 0.5f, 0.5f + 1.0f},
                      SummonCase{"SwordAtAQuarterEight", 0, 0.25, 8, 0.375f, 0.375f + 1.0f},
                      SummonCase{"SpearAboveThreeQuartersOneWave", 1, 0.9, 2, 0.0f, 3.0f + 1.0f},
                      SummonCase{"SpearAtExactlyThreeQuartersTwoWaves", 1, 0.75, 4, 0.5f, 1.5f + 1.0f},
                      SummonCase{"StaffAboveHalfOneWizardAWall", 2, 0.51, 4, 0.0f, 3.5f},
                      SummonCase{"StaffAtExactlyHalfEightWizardsNoWait", 2, 0.5, 8, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<SummonCase>& i) { return std::string(i.param.name); });

TEST(StoneDevilSummons, SpearWavesStandOnOppositeWallsAndTurnBySide) {
    StoneWorld w;
    ASSERT_NE(w.devil, nullptr);
    w.SetHealthFraction(0.1);
    // Read before the cast, to know which walls the first wave should use.
    const int n = w.devil->NearSide();
    w.Cast(1);
    // One frame past the opening: the first wave is out and the second, at least 0.75 s later with
    // at most four waves in a pool of eight, is not.
    w.Run(1.36f + 0.02f);
    // Wave 0: sides n and n + 2 (each statue drawn 0..1 with the fallback: column 1).
    std::vector<rt::Vec2> want = {w.devil->stoneSpearTf[n][1]->transform().position(),
                                  w.devil->stoneSpearTf[(n + 2) % 4][1]->transform().position()};
    std::vector<rt::Vec2> got;
    for (int i = 0; i < w.devil->illusionSpearManObjs.Size(); ++i)
        if (rt::GameObject* s = w.devil->illusionSpearManObjs.At(i); s && s->activeSelf()) got.push_back(s->transform().position());
    ASSERT_EQ(got.size(), 2u);
    // Pairs by pool order, so the soldier of side n is expected in the earlier slot. The half unit
    // leaves room for a first bit of movement.
    for (std::size_t k = 0; k < 2; ++k) EXPECT_LT(rt::Vec2::distance(got[k], want[k]), 0.5f) << k;
}

TEST(StoneDevilNearSide, IsTheNearestSwordStatueAndTiesGoToTheLowerSide) {
    StoneWorld w;
    ASSERT_NE(w.devil, nullptr);
    // Distances are measured from the player's pivot, so the statues are laid out around that
    // point and not around the player's root.
    const rt::Vec2 p = MonsterAction::pPivotTf->transform().position();
    struct Case {
        const char* name;
        // Indexed by side. In the first case the distances are 5, 3, 4 and 6, so side 1 wins; in
        // the second, sides 1 and 2 are both 2 away and the lower index is taken.
        rt::Vec2 offsets[4];
        int side;
    };
    const Case table[] = {
        {"NearestWins", {{0, 5}, {3, 0}, {0, -4}, {-6, 0}}, 1},
        {"TieBetweenOneAndTwoPicksOne", {{0, 5}, {2, 0}, {-2, 0}, {0, -6}}, 1},
        {"TieBetweenZeroAndThreePicksZero", {{0, 2}, {5, 0}, {0, -5}, {0, -2}}, 0},
    };
    for (const Case& c : table) {
        for (int s = 0; s < 4; ++s) w.devil->stoneSwordTf[s][0]->transform().setPosition(p + c.offsets[s]);
        EXPECT_EQ(w.devil->NearSide(), c.side) << c.name;
    }
}

// ---------------------------------------------------------------- never moved, gated by range

TEST(StoneDevil, PushesNeverMoveItNorCutASkill) {
    StoneWorld w;
    ASSERT_NE(w.devil, nullptr);
    const rt::Vec2 at = w.devil->transform().position();
    w.Cast(0);
    // Still inside the 1.36 s opening, so the push and the hit arrive before any soldier has come.
    w.Run(0.5f);
    w.devil->PushMonster({5000.0f, 3000.0f});
    // Ten damage out of a million can't kill, so only the push that comes with the hit could
    // disturb the boss or its skill.
    w.boss->TakenDamage(rt::BigInt(10), {4000.0f, 0.0f}, false, false, nullptr, PlayerDamageElement::None);
    w.Run(0.5f);
    EXPECT_TRUE(w.devil->skillOn);
    EXPECT_LT(rt::Vec2::distance(w.devil->transform().position(), at), 1e-3f);
    // Brings the total to 3 s, well past the opening, so a skill that went on must have summoned.
    w.Run(2.0f);
    EXPECT_GT(w.devil->summoned, 0) << "the pushed skill went on";
}

TEST(StoneDevil, CountsItsDelayOnlyWhileThePlayerIsWithinItsRange) {
    StoneWorld w;
    ASSERT_NE(w.devil, nullptr);
    // Ten units past the range, measured from the middle where the boss stands.
    w.PlacePlayerAt(w.Centre() + rt::Vec2{w.devil->scanDist + 10.0f, 0.0f});
    // The player's entry starts its decision tick.
    w.devil->SpecialMonsterPatternOn();
    // Cleared after the tick is started, so whatever is counted from here on comes from the frames
    // below.
    w.devil->delayCnt = 0;
    w.Run(8.0f);
    EXPECT_EQ(w.devil->delayCnt, 0) << "a player who stays away is never attacked";
    EXPECT_EQ(w.devil->summoned, 0);
    w.PlacePlayerAt(w.Centre() + rt::Vec2{0.0f, -3.0f});
    w.Run(10.0f);
    EXPECT_GT(w.devil->summoned, 0) << "within range the counter opens the gate at 6";
}

// ---------------------------------------------------------------- the soldiers

TEST(IllusionSoldier, TurnsToThePlayerAndFacesIt) {
    StoneWorld w;
    ASSERT_NE(w.devil, nullptr);
    rt::GameObject* obj = w.devil->illusionSwordManObjs.At(0);
    // The sword pool's soldiers carry this class in spite of its name; the spear pool's have their
    // own.
    auto* soldier = obj->getComponent<EnemyIllusionBowMan>();
    ASSERT_NE(soldier, nullptr) << "the sword soldier's class";
    const rt::Vec2 p = w.w.Position();
    struct Case {
        const char* name;
        rt::Vec2 offset;  // of the soldier from the player
        float startScale;
        float scaleSign;
    };
    // A scale of -1 faces right and +1 faces left. Offset -4 puts the soldier left of the player,
    // so it must face right; with no sideways difference it ends at -1 as well.
    const Case table[] = {
        {"PlayerRightFacingLeftTurns", {-4, 0}, 1.0f, -1.0f},
        {"PlayerRightAlreadyTurned", {-4, 0}, -1.0f, -1.0f},
        {"PlayerLeft", {4, 0}, -1.0f, 1.0f},
        {"PlayerStraightBelow", {0, 4}, 1.0f, -1.0f},
    };
    for (const Case& c : table) {
        PlaceAndActivate(*obj, p + c.offset);
        // Set anew for each case because one soldier serves them all and would otherwise keep the
        // last case's facing.
        obj->transform().setLocalScale({c.startScale, 1.0f});
        soldier->SetAttackRotation();
        EXPECT_EQ(obj->transform().localScale().x, c.scaleSign) << c.name;
        // The aim is a unit vector although the player is 4 away, so distance doesn't enter into
        // it.
        EXPECT_NEAR(soldier->attackVec.length(), 1.0f, 1e-4) << c.name;
    }
}

TEST(IllusionSoldier, HitsThePlayerOnceALungeAndVanishesAfterThreeSeconds) {
    StoneWorld w;
    ASSERT_NE(w.devil, nullptr);
    // Enough health for the player to outlive hits of power 500 throughout the test.
    w.w.SetHealth(1'000'000, 1'000'000);
    rt::GameObject* obj = w.devil->illusionSpearManObjs.At(0);
    auto* soldier = obj->getComponent<EnemyIllusionSpearMan>();
    ASSERT_NE(soldier, nullptr);
    rt::GameObject* hb = w.w.playerObj->find("HitBox");
    ASSERT_NE(hb, nullptr);
    auto* hitBox = hb->getComponent<rt::Collider2D>();
    ASSERT_TRUE(hitBox->compareTag(MonsterAttack::kPlayerHitBoxTag));
    // A statue of the bottom wall, which faces with a negative scale, so copying its facing can be
    // told from a default of +1.
    const rt::GameObject* anchor = w.devil->stoneSpearTf[2][0].get();
    PlaceAndActivate(*obj, anchor->transform().position());
    soldier->SetAttack(rt::BigInt(500), anchor->transform());
    EXPECT_EQ(obj->transform().localScale().x, anchor->transform().localScale().x) << "it takes the statue's facing";
    // The contact is made by calling the handler directly, so the hit doesn't depend on where the
    // colliders are.
    soldier->onTriggerEnter2D(*hitBox);
    const std::int64_t afterOne = w.w.player->curHP;
    EXPECT_LT(afterOne, 1'000'000);
    soldier->onTriggerEnter2D(*hitBox);
    EXPECT_EQ(soldier->attackedColList.size(), 1u) << "each collider once a lunge";
    // The attack animation aims and lunges: the list starts again, the soldier moves off.
    const rt::Vec2 start = obj->transform().position();
    w.Run(1.0f);
    EXPECT_GT(rt::Vec2::distance(obj->transform().position(), start), 1.0f) << "the lunge carried it";
    EXPECT_TRUE(obj->activeSelf());
    // Together with the second above this makes 3.1 s, just past the soldier's 3 s.
    w.Run(2.1f);
    EXPECT_FALSE(obj->activeSelf()) << "back in the pool 3 s after it came";
}

TEST(IllusionSoldier, TheWizardLaunchesItsOwnFireball) {
    StoneWorld w;
    ASSERT_NE(w.devil, nullptr);
    rt::GameObject* obj = w.devil->illusionWizardObjs.At(0);
    auto* wizard = obj->getComponent<EnemyIllusionWizard>();
    ASSERT_NE(wizard, nullptr);
    ASSERT_NE(wizard->fireBallObj.get(), nullptr);
    // The fireball exists from the start but is inactive; the attack switches on this same object.
    EXPECT_FALSE(wizard->fireBallObj->activeSelf());
    const rt::GameObject* anchor = w.devil->stoneWizardTf[0][0].get();
    PlaceAndActivate(*obj, anchor->transform().position());
    wizard->SetAttack(rt::BigInt(100), anchor->transform());
    w.Run(0.8f);
    EXPECT_TRUE(wizard->fireBallObj->activeSelf());
}

// ---------------------------------------------------------------- its death

TEST(StoneDevil, ItsDeathStopsNewSoldiersAndTheDeathRoutineHidesTheRest) {
    StoneWorld w;
    ASSERT_NE(w.devil, nullptr);
    w.SetHealthFraction(0.2);
    w.Cast(0);
    // At 0.2 health eight swords come 0.375 s apart: at 1.36, 1.735 and 2.11 s. Stopping at 2.16 s
    // leaves three out and the fourth due at 2.485 s.
    w.Run(1.36f + 0.375f * 2.0f + 0.05f);
    const int before = w.devil->summoned;
    ASSERT_EQ(before, 3);
    w.boss->TakenDamage(rt::BigInt(100'000'000), {}, false, false, nullptr, PlayerDamageElement::None);
    ASSERT_FALSE(w.boss->isAlive);
    // Runs to 2.66 s, past the fourth summon's time, so an unchanged count means the death stopped
    // it. The first soldier's 3 s would end only at 4.36 s.
    w.Run(0.5f);
    EXPECT_EQ(w.devil->summoned, before) << "no soldier comes after the death";
    EXPECT_GT(w.Soldiers(), 0) << "the summoned ones go on a while";
    w.Run(2.5f);
    EXPECT_EQ(w.Soldiers(), 0);
    EXPECT_EQ(Active(w.devil->summonEffectObjs), 0);
    // The count was 1 after the placement, for the boss alone, so its death brings it to zero.
    EXPECT_EQ(w.w.stage->clearConditionMonNum, 0);
}

}  // namespace
}  // namespace game::test
