// The statues that guard a hidden door: a plain one counts ordinary hits and falls on the tenth,
// a mimic wakes with its partner on the first hit, a berserk mimic doubles its health and power,
// the stones it will drop follow the difficulty, and any statue's fall resets "SecretRoomPer" and
// tells its door.
#include <gtest/gtest.h>

#include "../monsters/monster_test_world.h"
#include "dungeon/dungeon_generation_system.h"
#include "dungeon/secret_door_controller.h"
#include "bosses/secret_statue_info.h"
#include "platform/data/secure_prefs.h"
#include "support/case_name.h"

namespace game {
namespace {

// Puts a door controller and two partnered statues in one monster world, strikes them through
// TakenDamage and reads back their health, their waking flags, the door's count of statues and the
// saved "SecretRoomPer". Pair has to run before the first hit, because it makes the statues plain
// or mimic and links them to the door and to each other. Time moves only through the world's
// RunSeconds and Frames, so a statue stays in its waking until a test lets it pass. The stone
// table calls static functions and uses no world.
struct StatueWorld {
    StatueWorld() {
        rt::GameObject* obj = mw.w.scene.createObject("SecretDoorController");
        controller = obj->addComponent<SecretDoorController>();
        a = mw.AddMonster<SecretStatueInfo>();
        b = mw.AddMonster<SecretStatueInfo>();
    }
    // Gives both statues the same stage, kind and berserk choice. The stage position goes in
    // before SetMonster, which sets the monster up.
    void Pair(bool mimic, bool berserk = false, int difficulty = 0) {
        for (SecretStatueInfo* s : {a, b}) {
            s->stagePositionOverride = MonsterInfo::StagePosition{1, difficulty, 0, false};
            s->SetMonster(false, false);
            s->SetupStatue(controller, mimic);
            s->SetPredeterminedBerserk(berserk);
        }
        // Linked in both directions, so a hit on either statue can wake the other.
        a->SetPartner(b);
        b->SetPartner(a);
        // Drops whatever the setup logged, so the log starts empty for the test.
        mw.log.clear();
    }
    static void Hit(SecretStatueInfo& s, bool skill = false) {
        s.TakenDamage(rt::BigInt(1000), {}, skill, false, nullptr, PlayerDamageElement::Normal);
    }

    // Declared first, so it exists before the constructor fills the pointers below and is
    // destroyed after them. Its scene owns the objects they point to.
    test::MonsterWorld mw;
    SecretDoorController* controller = nullptr;
    SecretStatueInfo* a = nullptr;
    SecretStatueInfo* b = nullptr;
};

TEST(PlainStatue, FallsOnTheTenthOrdinaryHitAndSkillsDoNothing) {
    StatueWorld s;
    s.Pair(false);
    // A value other than 0, so that the 0 read at the end proves a reset. The -1 default there
    // tells a missing key from a written 0.
    rt::SecurePrefs::setInt(DungeonGenerationSystem::SecretRoomPerKey, 30);
    for (int i = 0; i < 5; ++i) StatueWorld::Hit(*s.a, true);
    EXPECT_EQ(s.a->curHP, rt::BigInt(10)) << "skill hits do nothing";
    // An ordinary hit takes 1 whatever its damage: nine hits of 1000 bring 10 down to 1, and the
    // tenth fells the statue. Until then the door still counts two.
    for (int i = 0; i < 9; ++i) StatueWorld::Hit(*s.a);
    EXPECT_TRUE(s.a->IsAlive());
    EXPECT_EQ(s.a->curHP, rt::BigInt(1));
    EXPECT_EQ(s.controller->remainingStatues, 2);
    StatueWorld::Hit(*s.a);
    EXPECT_FALSE(s.a->IsAlive());
    EXPECT_EQ(s.controller->remainingStatues, 1) << "one dead statue keeps the door";
    EXPECT_EQ(rt::SecurePrefs::getInt(DungeonGenerationSystem::SecretRoomPerKey, -1), 0);
    EXPECT_TRUE(s.b->IsAlive()) << "a plain partner stays";
    EXPECT_FALSE(s.b->isAwake);
}

TEST(MimicStatue, OneHitWakesBothWithoutDamage) {
    StatueWorld s;
    s.Pair(true);
    StatueWorld::Hit(*s.a);
    for (SecretStatueInfo* st : {s.a, s.b}) {
        EXPECT_TRUE(st->isWakingUp);
        EXPECT_EQ(st->curHP, st->maxHP) << "the waking hit does no damage";
        EXPECT_EQ(st->GetMonsterType(), SecretStatueInfo::kAwakeMonType);
    }
    // Taken after the waking hit, so it is the awake statue's health that the later hits are
    // compared with.
    const rt::BigInt hp = s.a->curHP;
    StatueWorld::Hit(*s.a);
    EXPECT_EQ(s.a->curHP, hp) << "hits are ignored while waking";
    // The waking lasts 1.2 s. The checks at 1.1 and 1.3 s stand on either side of it.
    s.mw.RunSeconds(1.1f);
    EXPECT_TRUE(s.a->isWakingUp);
    s.mw.RunSeconds(0.2f);
    EXPECT_FALSE(s.a->isWakingUp);
    EXPECT_FALSE(s.b->isWakingUp);
    EXPECT_TRUE(s.a->isAwake);
    EXPECT_TRUE(s.b->isAwake);
    StatueWorld::Hit(*s.a);
    EXPECT_LT(s.a->curHP, hp) << "an awake statue takes damage";
}

// Both statues are struck once before they are compared, so both are measured in their woken
// state. Only the berserk world then runs, for 0.9 s: enough for 1.2 x 0.714 = 0.857 s, but too
// short for a plain mimic's 1.2 s.
TEST(MimicStatue, BerserkDoublesHealthAndPowerAndWakesFaster) {
    StatueWorld plain;
    plain.Pair(true, false);
    StatueWorld::Hit(*plain.a);
    StatueWorld berserk;
    berserk.Pair(true, true);
    StatueWorld::Hit(*berserk.a);
    EXPECT_EQ(berserk.a->maxHP, plain.a->maxHP * rt::BigInt(2));
    EXPECT_EQ(berserk.a->GetAmountPower(), plain.a->GetAmountPower() * rt::BigInt(2));
    EXPECT_TRUE(berserk.a->isBerserk);
    berserk.mw.RunSeconds(0.9f);
    EXPECT_FALSE(berserk.a->isWakingUp) << "1.2 x 0.714 s";
}

struct StoneCase {
    const char* name;
    int difficulty;
    // The draw that decides the stones. A plain mimic drops `s` stones and a berserk one 2 x (s +
    // 1), so a draw of 2 gives 2 or 6.
    int s;
    bool berserk;
    int stones;
};

class MimicStones : public ::testing::TestWithParam<StoneCase> {};

TEST_P(MimicStones, ByDifficulty) {
    const StoneCase& c = GetParam();
    const int low = SecretStatueInfo::StoneDrawLow(c.difficulty);
    // The draw takes one of two values, low or low + 1; at difficulty 6 these are 2 and 3. The two
    // checks stop a row whose draw could not happen at its difficulty.
    ASSERT_GE(c.s, low);
    ASSERT_LT(c.s, low + 2);
    EXPECT_EQ(SecretStatueInfo::BrokenStones(c.s, c.berserk), c.stones);
}

INSTANTIATE_TEST_SUITE_P(Table, MimicStones,
                         ::testing::Values(StoneCase{"below 3 none", 2, 0, false, 0},
                                           StoneCase{"below 3 one", 0, 1, false, 1},
                                           StoneCase{"below 3 berserk 2", 1, 0, true, 2},
                                           StoneCase{"below 3 berserk 4", 1, 1, true, 4},
                                           StoneCase{"from 3 one", 3, 1, false, 1},
                                           StoneCase{"to 5 two", 5, 2, false, 2},
                                           StoneCase{"from 6 two", 6, 2, false, 2},
                                           StoneCase{"from 6 three", 7, 3, false, 3},
                                           StoneCase{"from 6 berserk 6", 6, 2, true, 6},
                                           StoneCase{"from 6 berserk 8", 6, 3, true, 8}),
                         test_support::CaseName{});

TEST(SecretStatue, GoneControllerIsSkipped) {
    StatueWorld s;
    s.Pair(false);
    s.mw.w.scene.destroy(&s.controller->gameObject());
    // The frame lets the destruction finish before the hits. `controller` must not be read from
    // here on; the test looks only at the statue, whose fall must not depend on a door that is
    // gone.
    s.mw.Frames(1);
    for (int i = 0; i < SecretStatueInfo::kHitPoints; ++i) StatueWorld::Hit(*s.a);
    EXPECT_FALSE(s.a->IsAlive()) << "the statue still falls";
}

}  // namespace
}  // namespace game
