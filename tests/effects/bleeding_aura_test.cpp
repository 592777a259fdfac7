// The pooled bleeding aura: who gets one, its intensity, its puffs and its end.
#include <gtest/gtest.h>

#include "effects/bleeding_aura.h"
#include "../monsters/monster_test_world.h"

namespace game {
namespace {

using test::MonsterWorld;

TEST(BleedingAuraTest, OnlyALiveActiveOwnerGetsOne) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster();
    EXPECT_EQ(BleedingAura::Get(nullptr, 1.0f), nullptr);
    m.gameObject().setActive(false);
    EXPECT_EQ(BleedingAura::Get(&m, 1.0f), nullptr);
    EXPECT_TRUE(BleedingAura::Pool().empty());
    m.gameObject().setActive(true);
    BleedingAura* aura = BleedingAura::Get(&m, 2.0f);
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->owner(), &m.transform());
    EXPECT_EQ(aura->gameObject().parent(), mw.w.scene.find("Effects")) << "under \"Effects\" where it exists (none here: at the top)";
    mw.Frames(1);
    EXPECT_EQ(aura->transform().position(), (m.transform().position() + rt::Vec2{0.0f, 1.0f})) << "follows its owner";
}

TEST(BleedingAuraTest, IntensityPuffsAndASingleEnd) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster();
    BleedingAura* aura = BleedingAura::Get(&m, 1.0f);
    ASSERT_NE(aura, nullptr);
    for (int stacks : {0, 1, 5}) {
        aura->SetIntensity(stacks);
        EXPECT_FLOAT_EQ(aura->EmissionRateMultiplier(), 0.25f * static_cast<float>(stacks) + 0.6f) << stacks;
    }
    aura->Puff();
    EXPECT_EQ(aura->PuffCount(), 1);
    aura->End();
    aura->End();
    aura->Puff();
    EXPECT_EQ(aura->PuffCount(), 1) << "no puff once ending";
    EXPECT_EQ(aura->owner(), nullptr);
    EXPECT_TRUE(aura->gameObject().activeSelf()) << "its particles still fly";
    mw.RunSeconds(1.0f);
    EXPECT_FALSE(aura->gameObject().activeSelf());
}

TEST(BleedingAuraTest, EndsWhenItsOwnerGoesAway) {
    MonsterWorld mw;
    MonsterInfo& m = *mw.AddMonster();
    BleedingAura* aura = BleedingAura::Get(&m, 1.0f);
    ASSERT_NE(aura, nullptr);
    mw.w.scene.destroy(&m.gameObject());
    mw.Frames(2);
    EXPECT_TRUE(aura->IsEnding());
    mw.RunSeconds(1.0f);
    EXPECT_FALSE(aura->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
