// The boss health bar of the play screen: the red bar and the trailing orange one against game
// time, the linger and the fade, which boss and name it shows, the boss hits that drive it, the
// demon realm's style and potion line, the stage change that hides it, and a destroyed boss.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../monsters/monster_test_world.h"
#include "bosses/boss_monster_info.h"
#include "demonrealm/demon_gate_manager.h"
#include "demonrealm/demon_realm_recovery_rule.h"
#include "dungeon/stage_manager.h"
#include "hud/main_center_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace game::test {
namespace {

// Frames of 1 ms of game time: every wait of the bar (0.1, 0.05, 0.04, 0.03, 1, 5 s) ends on the
// frame at its own time, so a moment below is a frame count.
constexpr float kFrame = 0.001f;

// Fixture that puts a MainCenterUI on the shared monster world's game manager. Most tests drive it
// by calling SetBossHealthBar directly, others by letting the player hit a boss, and then read the
// bar back from the scene. The bar does not exist before the first call that shows it, so the
// readers other than Shown need a hit first.
class BossBar : public ::testing::Test {
protected:
    BossBar() { menu = w.w.gameManager->addComponent<MainCenterUI>(); }

    // The search includes inactive objects because a hidden bar stays in the scene, switched off.
    // A null result therefore means not built yet, and Shown reports false for both states.
    rt::GameObject* Bar() const { return w.w.scene.findIncludingInactive("Canvas/NormalPanel/BossHealth"); }
    bool Shown() const {
        const rt::GameObject* bar = Bar();
        return bar && bar->activeSelf();
    }
    float Red() const { return menu->sliderHealthRed.get()->value(); }
    float Orange() const { return menu->sliderHealthOrange.get()->value(); }
    // Reads through Bar() without a null check, so a test must have shown the bar once before
    // asking. A bar without a CanvasGroup counts as fully opaque.
    float Alpha() const {
        const rt::CanvasGroup* group = Bar()->getComponent<rt::CanvasGroup>();
        return group ? group->alpha() : 1.0f;
    }
    std::string Name() const { return menu->healthBarTx.get()->text(); }
    // Zero frames is a valid wait: the timeline test uses it to look at the bar straight after the
    // hit, before any update has run.
    void Ms(int n) { w.w.runner.frames(n, kFrame); }

    // A boss object with that name on the bar and `hp` health.
    BossMonsterInfo* AddBoss(const std::string& name, std::int64_t hp = 1'000'000) {
        BossMonsterInfo* boss = w.AddMonster<BossMonsterInfo>(200, hp);
        boss->bossName = name;
        return boss;
    }

    MonsterWorld w;
    MainCenterUI* menu = nullptr;
};

// ---------------------------------------------------------------- against game time

struct Moment {
    const char* what;
    int ms;  // after the hit
    bool shown;
    // The two fractions and the opacity are compared while the bar is shown; rows with shown set
    // to false fill them with zeros that are not checked.
    float red;
    float orange;
    float alpha;
};

struct TimelineCase {
    const char* name;
    float per;
    float origin;
    std::vector<Moment> moments;  // in order
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

// The orange bar after n steps from full towards 0.6: each step closes 5 % of the gap.
float OrangeAfter(int n) { return 0.6f + 0.4f * std::pow(0.95f, static_cast<float>(n)); }
// The fade's opacity t seconds into it.
float FadeAlpha(float t) {
    // Smoothstep turned upside down: opacity leaves 1 and reaches 0 with no sudden change of
    // speed. With a fade of 0.4 s, 0.201 s gives a = 0.5025 and an opacity of about 0.496.
    const float a = t / MainCenterUI::BOSS_HP_BAR_FADE_SEC;
    return 1.0f - (3.0f * a * a - 2.0f * a * a * a);
}

class BossBarTimeline : public BossBar, public ::testing::WithParamInterface<TimelineCase> {};

// Makes one hit, then walks the case's moments forward in a single run, so a later row also
// depends on everything the bar did before it.
TEST_P(BossBarTimeline, FollowsTheHitInGameTime) {
    const TimelineCase& c = GetParam();
    rt::GameObject* boss = &AddBoss("Warden")->gameObject();
    menu->SetBossHealthBar(c.per, c.origin, boss);
    int now = 0;
    for (const Moment& m : c.moments) {
        SCOPED_TRACE(m.what);
        // The rows hold times since the hit, so the difference from the previous row is what has
        // to run. Rows must be in ascending order; a first row at 0 checks what SetBossHealthBar
        // does within the call itself.
        Ms(m.ms - now);
        now = m.ms;
        ASSERT_EQ(Shown(), m.shown);
        if (!m.shown) continue;
        EXPECT_NEAR(Red(), m.red, 1e-4f);
        EXPECT_NEAR(Orange(), m.orange, 1e-4f);
        // In the middle of the fade one frame changes the opacity by about 0.00375, so this
        // tolerance still notices a fade that starts a frame early or late. It also lets the last
        // few milliseconds, where the curve is almost flat, count as 0.
        EXPECT_NEAR(Alpha(), m.alpha, 2e-3f);
    }
}

// Step n from the second on falls at 190 + 30 * (n - 2) ms, which puts step 95 at 2980 and step 96
// at 3010. The gap starts at 0.4: after 95 steps about 0.00306 is left, after 96 about 0.00291,
// and there the bar snaps. The linger counts from that snap, not from the hit. The killing hit
// passes a fraction below 0, which is drawn as 0, and has a shorter wait and linger.
INSTANTIATE_TEST_SUITE_P(
    Table, BossBarTimeline,
    ::testing::Values(
        TimelineCase{"one hit from full to 60 percent",
                     0.6f,
                     1.0f,
                     {{"the red bar drops at once", 0, true, 0.6f, 1.0f, 1.0f},
                      {"the orange bar waits", 149, true, 0.6f, 1.0f, 1.0f},
                      {"its first step comes 0.15 s after the hit", 150, true, 0.6f, 0.98f, 1.0f},
                      {"the second step waits 0.04 s", 189, true, 0.6f, 0.98f, 1.0f},
                      {"the second step", 190, true, 0.6f, OrangeAfter(2), 1.0f},
                      {"the third step 0.03 s later", 220, true, 0.6f, OrangeAfter(3), 1.0f},
                      {"then every 0.03 s", 250, true, 0.6f, OrangeAfter(4), 1.0f},
                      {"step 95 is still above 0.603", 2980, true, 0.6f, OrangeAfter(95), 1.0f},
                      {"step 96 snaps to the red bar", 3010, true, 0.6f, 0.6f, 1.0f},
                      {"the bar lingers 5 s", 8009, true, 0.6f, 0.6f, 1.0f},
                      {"then fades", 8210, true, 0.6f, 0.6f, FadeAlpha(0.201f)},
                      {"almost faded", 8405, true, 0.6f, 0.6f, 0.0f},
                      {"hidden 0.4 s after the fade began", 8415, false, 0, 0, 0}}},
        TimelineCase{"a killing hit",
                     -0.05f,
                     0.3f,
                     {{"the red bar drops to empty at once", 0, true, 0.0f, 0.3f, 1.0f},
                      {"the orange bar waits 0.1 s", 99, true, 0.0f, 0.3f, 1.0f},
                      {"then follows at once", 100, true, 0.0f, 0.0f, 1.0f},
                      {"the bar lingers 1 s", 1099, true, 0.0f, 0.0f, 1.0f},
                      {"then fades", 1300, true, 0.0f, 0.0f, FadeAlpha(0.201f)},
                      {"hidden 0.4 s after the fade began", 1505, false, 0, 0, 0}}}),
    test_support::CaseName{});

// Two rules for repeated hits on one boss: the orange bar carries on from where it stands, and its
// waiting time begins anew.
TEST_F(BossBar, EachHitRestartsTheSlideFromTheOrangeBarAndTheLinger) {
    rt::GameObject* boss = &AddBoss("Warden")->gameObject();
    menu->SetBossHealthBar(0.6f, 1.0f, boss);
    Ms(150);
    ASSERT_NEAR(Orange(), 0.98f, 1e-4f);
    // A second hit on the same boss: its pre-hit fraction lies below the orange bar, which stays.
    menu->SetBossHealthBar(0.5f, 0.6f, boss);
    EXPECT_NEAR(Red(), 0.5f, 1e-4f);
    EXPECT_NEAR(Orange(), 0.98f, 1e-4f);
    Ms(150);
    // The new slide aims at 0.5 from 0.98, so its first 5 % step covers 0.024 and ends at 0.956.
    // Had the first hit's slide gone on as well, more steps would have been taken by now.
    EXPECT_NEAR(Orange(), 0.98f + (0.5f - 0.98f) * 0.05f, 1e-4f) << "the slide starts again 0.15 s after the hit";
    // Hits every second keep the bar up long past one linger.
    for (int i = 0; i < 10; ++i) {
        Ms(1000);
        menu->SetBossHealthBar(0.5f, 0.5f, boss);
    }
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(BossBar, APausedGameFreezesTheBarUntilTimeRunsAgain) {
    rt::GameObject* boss = &AddBoss("Warden")->gameObject();
    menu->SetBossHealthBar(0.9f, 1.0f, boss);
    Ms(2000);
    const float orange = Orange();
    // With a time scale of 0 the frames still run but game time stands still. Twenty thousand of
    // them would be far more than slide, linger and fade need if the bar counted frames or real
    // time.
    rt::Time::setTimeScale(0.0f);
    Ms(20000);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Orange(), orange);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    rt::Time::setTimeScale(1.0f);
    // The scale is back at 1, so ten more seconds cover whatever was left of the slide, the linger
    // and the fade.
    Ms(10000);
    EXPECT_FALSE(Shown());
}

// ---------------------------------------------------------------- which boss it shows

struct ShownBossCase {
    const char* name;
    bool bossComponent;  // the first object hit carries a BossMonsterInfo
    float firstOrigin;
    bool sameBossAgain;  // the second hit lands on the first object, else on another boss
    float secondOrigin;
    const char* shownName;
    float orange;  // at once after the second hit
};
void PrintTo(const ShownBossCase& c, std::ostream* os) { *os << c.name; }

class ShownBoss : public BossBar, public ::testing::WithParamInterface<ShownBossCase> {};

// Sends two hits in quick succession and checks what the second one keeps from the first. The
// deciding question is whether both landed on the same object.
TEST_P(ShownBoss, TakesTheNameAndTheOrangeBarFromTheBossHit) {
    const ShownBossCase& c = GetParam();
    // The plain object sits under the same parent as the monsters but carries no BossMonsterInfo,
    // so the bar has no boss name to read from it.
    rt::GameObject* first =
        c.bossComponent ? &AddBoss("Warden")->gameObject() : w.w.scene.createObject("NotABoss", w.w.monsters);
    rt::GameObject* second = c.sameBossAgain ? first : &AddBoss("Gatekeeper")->gameObject();
    menu->SetBossHealthBar(0.7f, c.firstOrigin, first);
    Ms(10);
    // Only 10 ms have passed, less than the orange bar's shortest wait, so it has not moved by
    // itself. Any change seen below comes from this call.
    menu->SetBossHealthBar(0.5f, c.secondOrigin, second);
    EXPECT_EQ(Name(), c.shownName);
    EXPECT_NEAR(Orange(), c.orange, 1e-4f);
    // The menu keeps its own copy of the orange fraction, which has to agree with the slider after
    // the second hit, and pastObj must already point at the object hit last.
    EXPECT_NEAR(menu->pastHpLerp, c.orange, 1e-4f);
    EXPECT_EQ(menu->pastObj.get(), second);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShownBoss,
    ::testing::Values(ShownBossCase{"an object without a boss component is unnamed", false, 0.8f, true, 0.7f, "???", 0.8f},
                      ShownBossCase{"the same boss keeps the orange bar", true, 0.8f, true, 0.7f, "Warden", 0.8f},
                      ShownBossCase{"a healed boss raises the orange bar", true, 0.8f, true, 0.95f, "Warden", 0.95f},
                      ShownBossCase{"another boss resets name and orange bar", true, 0.8f, false, 0.55f, "Gatekeeper",
                                    0.55f},
                      ShownBossCase{"a fraction below 0 counts as 0", true, 0.8f, false, -0.2f, "Gatekeeper", 0.0f}),
    test_support::CaseName{});

TEST_F(BossBar, IsBuiltHiddenAtTheTopOfThePlayScreenOnFirstUse) {
    ASSERT_EQ(Bar(), nullptr);
    rt::GameObject* boss = &AddBoss("Warden")->gameObject();
    menu->SetBossHealthBar(0.5f, 1.0f, boss);
    rt::GameObject* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parent()->name(), "NormalPanel");
    // Both anchors sit on the same point at the middle of the top edge, so the bar stays centred
    // there at any screen width and a negative y moves it down into view.
    const rt::RectTransform* r = rt::rectOf(*bar);
    EXPECT_EQ(r->anchorMin(), (rt::Vec2{0.5f, 1.0f}));
    EXPECT_EQ(r->anchorMax(), (rt::Vec2{0.5f, 1.0f}));
    EXPECT_LT(r->anchoredPosition().y, 0.0f) << "inside the screen's top edge";
    // The paths are relative to the bar. These parts are made together with it, even the potion
    // line that is not in use yet.
    for (const char* part : {"Slider_Orange", "Slider_Red", "Boss_Text/Text_Boss", "DemonRealmPotionLimitText"})
        EXPECT_NE(bar->find(part), nullptr) << part;
    EXPECT_FALSE(bar->find("DemonRealmPotionLimitText")->activeSelf()) << "outside the demon realm";
    EXPECT_EQ(bar->find("DemonRealmHpCheckpointMarkers"), nullptr) << "made when the demon realm needs them";
}

// ---------------------------------------------------------------- the bosses' hits

struct BossHitCase {
    const char* name;
    std::int64_t dam;  // of 1'000'000
    bool shown;
    float red;
    float orange;
};
void PrintTo(const BossHitCase& c, std::ostream* os) { *os << c.name; }

class BossHitOnTheBar : public BossBar, public ::testing::WithParamInterface<BossHitCase> {};

// Goes through the boss's own damage handling instead of calling the menu, so it covers the
// fractions the boss passes on as well as the way the bar draws them.
TEST_P(BossHitOnTheBar, ShowsTheHealthAfterAndBeforeTheHit) {
    const BossHitCase& c = GetParam();
    BossMonsterInfo* boss = AddBoss("Warden");
    // Starting below full health separates the fraction before the hit from a full bar: 800,000 of
    // 1,000,000 gives 0.8, and 200,000 damage leaves 0.6.
    boss->curHP = 800'000;
    MonsterWorld::PlayerHit(*boss, c.dam);
    ASSERT_EQ(Shown(), c.shown);
    // When nothing is shown the test stops here, since the bar's sliders and label may not have
    // been built and the readers below would follow null pointers.
    if (!c.shown) return;
    EXPECT_EQ(Name(), "Warden");
    EXPECT_EQ(menu->pastObj.get(), &boss->gameObject());
    EXPECT_NEAR(Red(), c.red, 1e-5f);
    EXPECT_NEAR(Orange(), c.orange, 1e-5f);
}

// The killing hit takes 900,000 from 800,000, and the red bar must stop at 0 instead of going
// negative. Damage of 0 or -1 must not bring the bar up at all.
INSTANTIATE_TEST_SUITE_P(Table, BossHitOnTheBar,
                         ::testing::Values(BossHitCase{"a hit", 200'000, true, 0.6f, 0.8f},
                                           BossHitCase{"a killing hit", 900'000, true, 0.0f, 0.8f},
                                           BossHitCase{"a push without damage", -1, false, 0, 0},
                                           BossHitCase{"a hit of nothing", 0, false, 0, 0}),
                         test_support::CaseName{});

// A boss object destroyed while the bar still names it: the next hit on another boss must not
// take it for the one shown (nor read it).
TEST_F(BossBar, ADestroyedBossIsForgottenAndTheNextBossStartsAfresh) {
    BossMonsterInfo* first = AddBoss("Warden");
    MonsterWorld::PlayerHit(*first, 300'000);
    ASSERT_EQ(menu->pastObj.get(), &first->gameObject());
    w.w.scene.destroy(&first->gameObject());
    // One frame runs between the destruction and the check. After it pastObj must read null, not
    // keep the address of the boss that is gone.
    Ms(1);
    EXPECT_EQ(menu->pastObj.get(), nullptr);

    BossMonsterInfo* second = AddBoss("Gatekeeper");
    second->curHP = 500'000;
    // This hit goes from 0.5 to 0.4. If the bar still took the first boss for the current one, the
    // orange bar would have stayed near 1.0, where the first hit left it, instead of starting at
    // 0.5.
    MonsterWorld::PlayerHit(*second, 100'000);
    EXPECT_EQ(Name(), "Gatekeeper");
    EXPECT_NEAR(Orange(), 0.5f, 1e-5f);
    EXPECT_NEAR(Red(), 0.4f, 1e-5f);
    Ms(10000);
    EXPECT_FALSE(Shown());
}

// ---------------------------------------------------------------- the stage change

TEST_F(BossBar, TheStageChangeHidesTheBarAtOnceForGood) {
    BossMonsterInfo* boss = AddBoss("Warden");
    MonsterWorld::PlayerHit(*boss, 300'000);
    ASSERT_TRUE(Shown());
    w.w.stage->ChangeStage(StageManager::Tower{0, 2, 0});
    EXPECT_FALSE(Shown());
    // Ten seconds outlast the slide, the linger and the fade together, so a sequence that survived
    // the stage change would have had its chance to touch the bar again.
    Ms(10000);
    EXPECT_FALSE(Shown()) << "no slide or fade of the old floor comes back";
    // The next hit shows it again, fully opaque.
    MonsterWorld::PlayerHit(*AddBoss("Gatekeeper"), 100'000);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(BossBar, HidingItMidFadeLeavesItOpaqueForTheNextBoss) {
    rt::GameObject* boss = &AddBoss("Warden")->gameObject();
    // A fraction of 0 takes the short path: the orange bar follows after 0.1 s and the linger
    // lasts 1 s, so 1300 ms lies about halfway through the fade.
    menu->SetBossHealthBar(0.0f, 0.5f, boss);
    Ms(1300);
    ASSERT_LT(Alpha(), 1.0f);
    // Hiding has to put the opacity back itself. The value is read while the bar is switched off,
    // before any further hit could have restored it.
    menu->ForceDisableBossHealth();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

// ---------------------------------------------------------------- the demon realm

class DemonRealmBar : public BossBar {
protected:
    // The potion line's expected texts are English, so the locale is chosen here, before any test
    // builds the bar.
    DemonRealmBar() {
        rt::Localization::start();
        rt::Localization::selectLocale("en");
    }
    // The demon gate's encounter at difficulty 6, the realm's lowest, with its demon boss's stage
    // marked and the allowance given as a stage build does.
    void EnterRealm() {
        // The stage is described first and the recovery rule called afterwards: the marker is set
        // for the encounter, then the allowance is reset for that stage. Without the marker
        // IsDemonRealm is false whatever the difficulty.
        DemonGateManager::EncounterBoss = 0;
        w.w.stage->nowStatusInOtherWorld = true;
        w.w.stage->other = {static_cast<int>(StageManager::OtherWorldType::OtherWorld9), 1, 6};
        DemonRealmRecoveryRule::MarkRealTowerStage();
        DemonRealmRecoveryRule::ResetForStage(w.w.stage);
    }
    // Switches off the other-world flag alone. The stage marker and the potions used so far stay
    // as they were.
    void LeaveRealm() { w.w.stage->nowStatusInOtherWorld = false; }
    rt::Text* Line() const { return Bar()->find("DemonRealmPotionLimitText")->getComponent<rt::Text>(); }
    rt::Image* Fill(const char* slider) const { return Bar()->find(std::string(slider) + "/Fill")->getComponent<rt::Image>(); }
};

struct PotionLineCase {
    const char* name;
    int used;  // of the 10 potions
    const char* text;
    rt::Color color;
};
void PrintTo(const PotionLineCase& c, std::ostream* os) { *os << c.name; }

class PotionLine : public DemonRealmBar, public ::testing::WithParamInterface<PotionLineCase> {};

TEST_P(PotionLine, CountsThePotionsLeftInItsColour) {
    const PotionLineCase& c = GetParam();
    EnterRealm();
    // The potions are used before the bar is first shown, so the line has to take its count from
    // the recovery rule at that moment. The case with none used makes no call.
    if (c.used > 0) DemonRealmRecoveryRule::ConsumeItem(20000, w.w.stage, c.used);
    menu->SetBossHealthBar(0.5f, 1.0f, &AddBoss("Demon Lord")->gameObject());
    ASSERT_TRUE(Line()->gameObject().activeSelf());
    EXPECT_EQ(Line()->text(), c.text);
    EXPECT_EQ(Line()->color(), c.color);
}

// The rows stand on both sides of each colour change: 10 - 6 = 4 is still pale, 10 - 7 = 3 is
// already orange, and 0 is red. Using 12 would leave -2, which must be shown as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PotionLine,
    ::testing::Values(PotionLineCase{"all ten left are pale", 0, "HP Potions 10 / 10", rt::Color{1.0f, 0.88f, 0.55f, 1.0f}},
                      PotionLineCase{"four left are pale", 6, "HP Potions 4 / 10", rt::Color{1.0f, 0.88f, 0.55f, 1.0f}},
                      PotionLineCase{"three left are orange", 7, "HP Potions 3 / 10", rt::Color{1.0f, 0.55f, 0.25f, 1.0f}},
                      PotionLineCase{"one left is orange", 9, "HP Potions 1 / 10", rt::Color{1.0f, 0.55f, 0.25f, 1.0f}},
                      PotionLineCase{"none left is red", 10, "HP Potions 0 / 10", rt::Color{1.0f, 0.25f, 0.2f, 1.0f}},
                      PotionLineCase{"more used than allowed is none left", 12, "HP Potions 0 / 10",
                                     rt::Color{1.0f, 0.25f, 0.2f, 1.0f}}),
    test_support::CaseName{});

TEST_F(DemonRealmBar, TakesDarkColoursAndTicksInTheRealmAndGivesThemBackOutside) {
    rt::GameObject* boss = &AddBoss("Demon Lord")->gameObject();
    // The first hit happens outside the realm, so the colours read next are the ordinary ones that
    // must come back at the end.
    menu->SetBossHealthBar(0.9f, 1.0f, boss);
    const rt::Color red = Fill("Slider_Red")->color();
    const rt::Color orange = Fill("Slider_Orange")->color();

    EnterRealm();
    menu->SetBossHealthBar(0.8f, 0.9f, boss);
    // The realm replaces red, green and blue but keeps the alpha the fill already had.
    EXPECT_EQ(Fill("Slider_Red")->color(), (rt::Color{0.86f, 0.08f, 0.16f, red.a}));
    EXPECT_EQ(Fill("Slider_Orange")->color(), (rt::Color{1.0f, 0.44f, 0.08f, orange.a}));
    rt::GameObject* ticks = Bar()->find("Slider_Red/DemonRealmHpCheckpointMarkers");
    ASSERT_NE(ticks, nullptr) << "beside the red fill";
    EXPECT_TRUE(ticks->activeSelf());
    // Each tick has the same x for both anchors, its share of the slider's width, so the 25 % tick
    // stays at a quarter when the slider is resized. Vertically it spans from 12 % to 88 % of the
    // height.
    for (const auto& [name, share] : {std::pair{"HpCheckpoint_25", 0.25f}, {"HpCheckpoint_50", 0.5f}, {"HpCheckpoint_75", 0.75f}}) {
        rt::GameObject* tick = ticks->find(name);
        ASSERT_NE(tick, nullptr) << name;
        const rt::RectTransform* r = rt::rectOf(*tick);
        EXPECT_EQ(r->anchorMin(), (rt::Vec2{share, 0.12f})) << name;
        EXPECT_EQ(r->anchorMax(), (rt::Vec2{share, 0.88f})) << name;
        EXPECT_FALSE(tick->getComponent<rt::Image>()->raycastTarget()) << name;
    }

    LeaveRealm();
    // Leaving the realm does not repaint the bar in this test; the next hit does, choosing the
    // style anew.
    menu->SetBossHealthBar(0.7f, 0.8f, boss);
    EXPECT_EQ(Fill("Slider_Red")->color(), red);
    EXPECT_EQ(Fill("Slider_Orange")->color(), orange);
    EXPECT_FALSE(ticks->activeSelf());
    EXPECT_FALSE(Line()->gameObject().activeSelf());
    // The ticks are switched off rather than destroyed, so the pointer taken earlier remains valid
    // and the search still finds that same object.
    EXPECT_EQ(ticks->parent()->findDeep("DemonRealmHpCheckpointMarkers"), ticks) << "built once";
}

TEST_F(DemonRealmBar, TheRealmNeedsTheMarkedStageAboveDifficultyFive) {
    EXPECT_FALSE(DemonRealmRecoveryRule::IsDemonRealm(nullptr));
    EnterRealm();
    EXPECT_TRUE(DemonRealmRecoveryRule::IsDemonRealm(w.w.stage));
    EXPECT_EQ(DemonRealmRecoveryRule::GetHpPotionLimit(w.w.stage), 10);
    w.w.stage->other.difficult = 5;
    EXPECT_FALSE(DemonRealmRecoveryRule::IsDemonRealm(w.w.stage));
    // Outside the realm both queries answer -1. That keeps a stage without an allowance apart from
    // a realm stage where 0 potions are left.
    EXPECT_EQ(DemonRealmRecoveryRule::GetHpPotionLimit(w.w.stage), -1);
    EXPECT_EQ(DemonRealmRecoveryRule::GetHpPotionRemain(w.w.stage), -1);
    w.w.stage->other.difficult = 8;
    EXPECT_TRUE(DemonRealmRecoveryRule::IsDemonRealm(w.w.stage));
    // Difficulty and other-world flag still fit the realm at this point, so the marker alone turns
    // the answer to false.
    DemonRealmRecoveryRule::ClearStageMarker();
    EXPECT_FALSE(DemonRealmRecoveryRule::IsDemonRealm(w.w.stage)) << "a stage without a demon boss";
}

TEST_F(DemonRealmBar, TheStageChangeHidesThePotionLineAndTheTicksWithTheBar) {
    EnterRealm();
    menu->SetBossHealthBar(0.5f, 1.0f, &AddBoss("Demon Lord")->gameObject());
    rt::GameObject* ticks = menu->demonRealmHpMarkerRoot.get();
    ASSERT_TRUE(ticks && ticks->activeSelf());
    ASSERT_TRUE(Line()->gameObject().activeSelf());
    w.w.stage->ChangeStage(StageManager::Tower{0, 2, 0});
    EXPECT_FALSE(Shown());
    // activeSelf reads an object's own switch, not its parent's. The ticks and the potion line
    // must therefore be turned off themselves, or they would reappear with the bar for the next
    // boss.
    EXPECT_FALSE(ticks->activeSelf());
    EXPECT_FALSE(Line()->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
