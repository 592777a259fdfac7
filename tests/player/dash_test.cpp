// The dash: charges that recharge (the first 3 s after the start), the refusal without a charge,
// invulnerability during the dash, and what a dash cuts short.
#include <gtest/gtest.h>

#include <string>

#include "body_test_world.h"
#include "input/keyboard_checker.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using test::BodyWorld;
using rt::Vec2;

std::string DashText(const BodyWorld& w) { return w.controls->dashTx->text(); }

TEST(Dash, FirstChargeArrivesThreeSecondsAfterTheStart) {
    BodyWorld w;
    w.Build();
    CharController& c = *w.controller;
    EXPECT_EQ(c.dashHaveNum, 0);
    EXPECT_EQ(c.GetDashAccumMax(), 1);
    EXPECT_FLOAT_EQ(c.dashTargetSec, 3.0f);
    EXPECT_TRUE(c.dashDelayOn);

    w.RunSeconds(1.0f);
    EXPECT_EQ(DashText(w), "2.0");
    EXPECT_NEAR(w.controls->dashGauge->fillAmount(), 2.0f / 3.0f, 0.02f);

    // Refused: the button's "Fail" animation and the refusal sound, and nothing else.
    c.UseDashFunc();
    w.Frames(1);
    EXPECT_TRUE(w.DashButtonAnimator()->isInState("Fail"));
    EXPECT_EQ(w.sounds->Played(SoundEffectManager::PlayerSound::FailUseSkill), 1);
    EXPECT_FALSE(c.dashIng);

    w.RunSeconds(1.85f);  // 2.9 s in all
    EXPECT_EQ(c.dashHaveNum, 0);
    w.RunSeconds(0.2f);
    EXPECT_EQ(c.dashHaveNum, 1);
    EXPECT_FALSE(c.dashDelayOn);
    EXPECT_EQ(DashText(w), "");
    EXPECT_FLOAT_EQ(w.controls->dashGauge->fillAmount(), 0.0f);

    c.UseDashFunc();
    EXPECT_TRUE(c.dashIng);
    EXPECT_EQ(c.dashHaveNum, 0);
    EXPECT_TRUE(c.dashDelayOn) << "the recharge starts again";
    EXPECT_EQ(w.tutorial->receivedEvents.back(), TutorialEvent::FirstDashUsed);
    EXPECT_EQ(w.sounds->Played(SoundEffectManager::PlayerSound::Dash), 1);
}

// The HUD keeps a dash button in each layout; the one taken into use shows the dash as it stands,
// never what it showed when it was last in use.
TEST(Dash, TheButtonOfTheOtherLayoutShowsTheRechargeAsItStands) {
    BodyWorld w;
    w.Build();
    CharController& c = *w.controller;
    w.RunSeconds(3.1f);
    c.UseDashFunc();
    w.RunSeconds(1.0f);
    rt::Text* first = w.controls->dashTx.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "2.0");

    const bool pc = KeyboardChecker::isPC;
    KeyboardChecker::isPC = !pc;
    w.controls->KeyboardSet();
    rt::Text* second = w.controls->dashTx.get();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->text(), "2.0") << "the running recharge at once";
    EXPECT_NEAR(w.controls->dashGauge->fillAmount(), 2.0f / 3.0f, 0.02f);
    w.RunSeconds(2.5f);
    EXPECT_EQ(c.dashHaveNum, 1);
    EXPECT_EQ(second->text(), "");

    KeyboardChecker::isPC = pc;
    w.controls->KeyboardSet();
    EXPECT_EQ(w.controls->dashTx.get(), first);
    EXPECT_EQ(first->text(), "") << "no figure while nothing recharges";
    EXPECT_FLOAT_EQ(w.controls->dashGauge->fillAmount(), 0.0f);
    EXPECT_EQ(w.controls->dashAccumTx->text(), "");
}

TEST(Dash, InvulnerableFromTheStartUntilTheBurstIsOver) {
    BodyWorld w;
    w.Build();
    CharController& c = *w.controller;
    PlayerInfo& p = *w.player;
    w.SetHealth(1000, 1000);
    w.RunSeconds(3.1f);
    const Vec2 start = w.Position();

    c.UseDashFunc();
    EXPECT_TRUE(p.GetDivine());
    EXPECT_TRUE(c.m_Anim->isInState("DashAvoid"));
    w.RunSeconds(0.15f);
    p.TakenDamage(rt::BigInt(100), {1.0f, 0.0f}, false, -1.0f, false);
    EXPECT_EQ(p.GetCurHP(), 1000) << "a hit during the dash is immune";
    EXPECT_EQ(w.effects->playerArmorHitEffect.activeCount(), 1);

    w.RunSeconds(0.15f);  // 0.05 s, six physics steps and 0.07 s have passed
    EXPECT_FALSE(p.GetDivine());
    w.RunSeconds(0.1f);
    EXPECT_FALSE(c.dashIng);
    // Without input the dash follows the weapon: a player facing left dashes left.
    EXPECT_LT(w.Position().x, start.x - 1.0f);
    EXPECT_NEAR(w.Position().y, start.y, 1e-3f);

    p.TakenDamage(rt::BigInt(100), {1.0f, 0.0f}, false, -1.0f, false);
    EXPECT_LT(p.GetCurHP(), 1000);
}

TEST(Dash, SecondChargeWaitsForTheFirstDashInvulnerability) {
    BodyWorld w;
    w.Build([](BodyWorld& b) { b.equipment->dashCountUp = 1; });
    CharController& c = *w.controller;
    EXPECT_EQ(c.GetDashAccumMax(), 2);
    w.RunSeconds(6.1f);
    ASSERT_EQ(c.dashHaveNum, 2);
    EXPECT_EQ(w.controls->dashAccumTx->text(), "2");

    c.UseDashFunc();
    w.RunSeconds(0.1f);
    c.UseDashFunc();
    EXPECT_EQ(c.dashHaveNum, 1) << "ignored while the first dash is invulnerable";
    w.RunSeconds(0.2f);
    ASSERT_FALSE(w.player->GetDivine());
    c.UseDashFunc();
    EXPECT_EQ(c.dashHaveNum, 0);
    EXPECT_TRUE(c.dashIng);
    EXPECT_EQ(w.controls->dashAccumTx->text(), "");

    // Taking off the extra charge lowers the charges to the new maximum.
    w.RunSeconds(6.5f);
    ASSERT_EQ(c.dashHaveNum, 2);
    w.equipment->dashCountUp = 0;
    c.SetDashMaxCount();
    EXPECT_EQ(c.dashHaveNum, 1);
}

TEST(Dash, RechargeTimeIsAtLeastOneSecond) {
    struct Case {
        int cut;
        float seconds;
    };
    for (const Case k : {Case{0, 3.0f}, Case{1, 2.0f}, Case{2, 1.0f}, Case{3, 1.0f}, Case{7, 1.0f}}) {
        BodyWorld w;
        w.Build([&k](BodyWorld& b) { b.equipment->dashCooldownDown = k.cut; });
        EXPECT_FLOAT_EQ(w.controller->dashTargetSec, k.seconds) << k.cut;
    }
}

TEST(Dash, CutsTheComboShortWithItsHitBoxOff) {
    BodyWorld w;
    w.Build();
    CharController& c = *w.controller;
    w.RunSeconds(3.1f);
    c.AttackFunc();
    w.RunSeconds(0.1f);
    ASSERT_TRUE(c.weaponCol->enabled()) << "inside the hit window";
    c.UseDashFunc();
    EXPECT_FALSE(c.attackIng);
    EXPECT_EQ(c.attackStep, 0);
    EXPECT_FALSE(c.nextAttackSave);
    EXPECT_FALSE(c.weaponCol->enabled()) << "the box does not stay armed after the combo is cut";

    // And a dash follows the movement input.
    w.RunSeconds(3.2f);
    w.KeyDown(rt::Key::W);
    w.Frames(1);
    const Vec2 start = w.Position();
    c.UseDashFunc();
    w.RunSeconds(0.3f);
    EXPECT_GT(w.Position().y, start.y + 1.0f);
}

TEST(Dash, FrozenPlayerCannotDash) {
    BodyWorld w;
    w.Build();
    w.RunSeconds(3.1f);
    w.controller->SetFrozenIng(true);
    w.controller->UseDashFunc();
    EXPECT_FALSE(w.controller->dashIng);
    EXPECT_EQ(w.controller->dashHaveNum, 1);
    EXPECT_EQ(w.sounds->Played(SoundEffectManager::PlayerSound::FailUseSkill), 0) << "a silent refusal";
}

TEST(Dash, ControlsRouteTheDashKey) {
    BodyWorld w;
    w.Build();
    KeyboardChecker::keyboardOn = true;  // the HUD reads keys only with a keyboard present
    w.RunSeconds(3.1f);
    w.KeyDown(rt::Key::LeftShift);
    w.Frames(1);
    EXPECT_TRUE(w.controller->dashIng);
}

}  // namespace
}  // namespace game
