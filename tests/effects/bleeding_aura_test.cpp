// The pooled bleeding aura: who gets one, its glow, the puff cap of the 20 nearest, the return
// after the last puff in real time, and the release by its owner's lifecycle component.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../monsters/monster_test_world.h"
#include "effects/bleeding_aura.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"

namespace game {
namespace {

using test::MonsterWorld;

// Requests for a null or inactive owner are refused first, then the same monster is switched on
// and served. The order matters: the empty pool in between shows that a refusal creates no aura,
// which could not be told apart once one exists.
TEST(BleedingAuraTest, OnlyALiveActiveOwnerGetsOneAndItHoversOverIt) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster();
    EXPECT_EQ(BleedingAura::Get(nullptr, 1.0f), nullptr);
    m.gameObject().setActive(false);
    EXPECT_EQ(BleedingAura::Get(&m, 1.0f), nullptr);
    EXPECT_TRUE(BleedingAura::Pool().empty());
    m.gameObject().setActive(true);
    BleedingAura* aura = BleedingAura::Get(&m, 2.0f);
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->Owner(), &m.transform());
    ASSERT_NE(aura->gameObject().parent(), nullptr);
    EXPECT_EQ(aura->gameObject().parent()->name(), BleedingAura::kContainerName);
    ASSERT_NE(aura->damagePS, nullptr);
    EXPECT_EQ(aura->damagePS->sortingOrder(), -9);
    ASSERT_EQ(aura->auraSystems.size(), 1u);
    EXPECT_EQ(aura->auraSystems[0]->sortingOrder(), -10);
    // The owner moves after the aura was handed out, so the expected position can only come from
    // the aura following it during the frame. With the height 2 given to Get, the offset is 0.4 x
    // 2 = 0.8, hence y = 1.0 + 0.8 = 1.8.
    m.transform().setPosition({6.0f, 1.0f});
    mw.Frames(1);
    EXPECT_EQ(aura->transform().position(), (rt::Vec2{6.0f, 1.8f})) << "0.4 x the height above its owner";
    aura->SetIntensity(0);
    EXPECT_FLOAT_EQ(aura->EmissionRateMultiplier(), 0.6f) << "a faint glow is left";
}

TEST(BleedingAuraTest, OfTwentyFiveBleedersOnlyTheTwentyNearestPuffAndAllGlow) {
    MonsterWorld mw;
    const rt::Vec2 player = mw.w.Position();
    std::vector<MonsterInfo*> monsters;
    std::vector<BleedingAura*> auras;
    // Scripted distances: the i-th monster 1 + i units to the right, in shuffled creation order.
    const int order[25] = {24, 3, 17, 0, 9, 21, 12, 5, 19, 1, 14, 22, 7, 10, 2, 23, 16, 4, 11, 20, 8, 13, 18, 6, 15};
    // monsters and auras are filled in this order, so order[k] is the distance index of auras[k].
    // The shuffle keeps creation order from passing for nearness.
    for (int i : order) {
        MonsterInfo* m = mw.AddMonster(0, 1'000'000, player + rt::Vec2{1.0f + static_cast<float>(i), 0.0f});
        monsters.push_back(m);
        auras.push_back(BleedingAura::Get(m, 1.0f));
        ASSERT_NE(auras.back(), nullptr);
        // Intensities run from 1 to 5 and repeat along the distance, so near and far auras share
        // the same values.
        auras.back()->SetIntensity(1 + i % 5);
    }
    mw.Frames(1);
    for (BleedingAura* a : auras) a->Puff();
    for (std::size_t k = 0; k < auras.size(); ++k) {
        const int i = order[k];
        // The cut lies between i = 19, at distance 20, which puffs, and i = 20, at distance 21,
        // which does not.
        EXPECT_EQ(auras[k]->PuffCount(), i < 20 ? 1 : 0) << "monster at distance " << 1 + i;
        // The glow depends on intensity alone: the farthest monster, i = 24, has intensity 5 and
        // reads 0.6 + 0.25 x 5 = 1.85 although its puff was refused.
        EXPECT_FLOAT_EQ(auras[k]->EmissionRateMultiplier(), 0.6f + 0.25f * static_cast<float>(1 + i % 5));
        EXPECT_TRUE(auras[k]->gameObject().activeSelf());
    }
}

struct ReturnCase {
    const char* name;
    float timeScale;
    bool puffed;
};

// Each case kills the owner while its object stays active, so the aura has to notice isAlive
// itself and gets no help from a disable.
class AuraReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(AuraReturn, ADeadMonstersAuraStopsStaysAndReturnsAfterItsLastPuffInRealTime) {
    const ReturnCase& c = GetParam();
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster();
    BleedingAura* aura = BleedingAura::Get(&m, 1.0f);
    ASSERT_NE(aura, nullptr);
    if (c.puffed) aura->Puff();
    mw.Frames(1);
    const rt::Vec2 where = aura->transform().position();
    // Set only after the first frame, so the aura has taken its place before time may stop. At
    // scale 0 no game time passes, and the return has to be driven by real time.
    rt::Time::setTimeScale(c.timeScale);
    m.isAlive = false;
    // The jump far away would drag along an aura that still followed its owner; the position check
    // below relies on it.
    m.transform().setPosition({40.0f, 40.0f});
    mw.Frames(1);
    EXPECT_TRUE(aura->IsEnding());
    EXPECT_EQ(aura->Owner(), nullptr);
    for (rt::ParticleSystem2D* ps : aura->auraSystems) EXPECT_FALSE(ps->isEmitting());
    if (c.puffed) {
        // The puff is already two frames old here. Those frames plus 0.25 s must stay under 0.4 s,
        // and the second 0.25 s then carries the total past it.
        mw.RunSeconds(0.25f);
        EXPECT_TRUE(aura->gameObject().activeSelf()) << "still within 0.4 s of its puff";
        EXPECT_EQ(aura->transform().position(), where) << "stays where the monster died";
        mw.RunSeconds(0.25f);
    } else {
        // Without a puff there is nothing to wait for, so a few frames are enough.
        mw.Frames(2);
    }
    EXPECT_FALSE(aura->gameObject().activeSelf());
    // The scale is global and would leak into later tests. The checks after the change are all
    // EXPECTs, which do not leave the function, so this line is reached even when one fails.
    rt::Time::setTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AuraReturn,
                         ::testing::Values(ReturnCase{"AfterAPuff", 1.0f, true},
                                           ReturnCase{"AfterAPuffWhilePaused", 0.0f, true},
                                           ReturnCase{"NeverPuffedAtOnce", 1.0f, false}),
                         [](const ::testing::TestParamInfo<ReturnCase>& i) { return i.param.name; });

TEST(BleedingAuraTest, APooledMonsterReleasesItsAuraAtOnceAndGetsAFreshOneBack) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster();
    BleedingAura* aura = BleedingAura::Get(&m, 1.0f);
    ASSERT_NE(aura, nullptr);
    aura->Puff();
    m.gameObject().setActive(false);  // back to its pool while bleeding
    EXPECT_FALSE(aura->gameObject().activeSelf()) << "released in the same frame";
    EXPECT_EQ(aura->Owner(), nullptr);
    m.gameObject().setActive(true);
    // The same monster asks again after being switched back on. The puff made before the release
    // must not carry over, so the count starts from 0 again.
    BleedingAura* again = BleedingAura::Get(&m, 1.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Owner(), &m.transform());
    EXPECT_FALSE(again->IsEnding());
    EXPECT_EQ(again->PuffCount(), 0);
    EXPECT_EQ(BleedingAura::Pool().size(), 1u) << "the pooled aura is reused";
}

TEST(BleedingAuraTest, AnAuraReusedForASecondMonsterSurvivesTheFirstOnesDisable) {
    MonsterWorld mw;
    MonsterInfo& first = *mw.AddMonster();
    MonsterInfo& second = *mw.AddMonster(0, 1'000'000, {8.0f, 0.0f});
    BleedingAura* aura = BleedingAura::Get(&first, 1.0f);
    ASSERT_NE(aura, nullptr);
    aura->End();  // never puffed: back in the pool next frame
    mw.Frames(2);
    ASSERT_FALSE(aura->gameObject().activeSelf());
    // The rest of the test needs both monsters to have held this very aura, hence the ASSERT on
    // the pointer.
    ASSERT_EQ(BleedingAura::Get(&second, 1.0f), aura);
    // The first monster's disable must leave the aura alone, because its owner is now the second
    // one. Releasing it merely because the first once held it would switch off another monster's
    // glow.
    first.gameObject().setActive(false);
    mw.Frames(1);
    EXPECT_TRUE(aura->gameObject().activeSelf());
    EXPECT_EQ(aura->Owner(), &second.transform());
    mw.w.scene.destroy(&second.gameObject());
    mw.Frames(2);
    EXPECT_FALSE(aura->gameObject().activeSelf()) << "the second owner's destruction releases it";
}

}  // namespace
}  // namespace game
