// The player's body: movement from the input, facing and aim, the busy states, pushes, the
// skill gate, the worn model and the move speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "body_test_world.h"
#include "input/floating_joy_stick.h"
#include "input/keyboard_checker.h"

namespace game {
namespace {

using test::BodyWorld;
using rt::Key;
using rt::Vec2;

// The angle is relative to the weapon's parent, so it can be compared before and after input
// without the player's own transform entering into it.
float WeaponAngle(const CharController& c) { return c.weaponTf->transform().localRotation(); }

TEST(CharControllerMove, KeysMoveFaceAndAimTheBody) {
    BodyWorld w;
    w.Build();
    const Vec2 start = w.Position();

    // A key stays held until its KeyUp is queued, so one event drives all the frames of the half
    // second.
    w.KeyDown(Key::D);
    w.RunSeconds(0.5f);
    EXPECT_GT(w.Position().x - start.x, 1.0f);
    EXPECT_NEAR(w.Position().y, start.y, 1e-3f);
    // The models are drawn facing left: a scale x of 1 is left, and -1 mirrors the body to the
    // right.
    EXPECT_FLOAT_EQ(w.playerObj->transform().localScale().x, -1.0f) << "faces right";
    EXPECT_TRUE(w.controller->m_Anim->isInState("Run"));
    // Facing right, the weapon's blade (its negative x axis, mirrored) points right.
    EXPECT_NEAR(w.controller->WeaponDirection().x, 1.0f, 1e-4f);

    w.KeyUp(Key::D);
    w.KeyDown(Key::W);
    w.RunSeconds(0.3f);
    EXPECT_NEAR(w.controller->WeaponDirection().y, 1.0f, 1e-4f) << "aims up";
    EXPECT_FLOAT_EQ(w.playerObj->transform().localScale().x, -1.0f) << "no horizontal input keeps the facing";

    w.KeyUp(Key::W);
    w.KeyDown(Key::A);
    w.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(w.playerObj->transform().localScale().x, 1.0f) << "faces left";
    EXPECT_NEAR(w.controller->WeaponDirection().x, -1.0f, 1e-4f);

    w.KeyUp(Key::A);
    // The animator is back in Idle within two frames of the release, while the body may still be
    // sliding; its speed is checked only after another half second.
    w.Frames(2);
    EXPECT_TRUE(w.controller->m_Anim->isInState("Idle"));
    w.RunSeconds(0.5f);
    EXPECT_LT(w.controller->m_rigidbody->speed(), 0.05f) << "the damping brings the body to rest";
}

TEST(CharControllerMove, TouchStickSteersAtFullStrength) {
    BodyWorld w;
    KeyboardChecker::isPC = false;
    w.Build();
    FloatingJoyStick* joy = w.scene.createObject("Stick")->addComponent<FloatingJoyStick>();
    w.controller->floatingJoyStick = joy;
    // Writing through this reference moves the stick directly, with no touch events involved.
    Vec2& stick = joy->input;

    stick = {0.1f, 0.0f};  // barely off centre
    w.RunSeconds(0.3f);
    const float fullSpeed = w.controller->mulMoveSpeed * w.controller->moveMul;
    EXPECT_FLOAT_EQ(w.controller->moveSpeed, 1.0f);
    // The wide tolerance still separates the two outcomes: a speed scaled by the stick's 0.1 would
    // be a tenth of full speed, far below the lower bound of one half.
    EXPECT_NEAR(w.controller->m_rigidbody->velocity().x, fullSpeed, fullSpeed * 0.5f);
    stick = {};
    w.Frames(1);
    EXPECT_TRUE(w.controller->m_Anim->isInState("Idle"));
}

// While any of the five busy states holds the body, input turns only the aim arrow.
TEST(CharControllerMove, BusyStatesLeaveVelocityAndWeaponAlone) {
    enum class Busy { Attack, Push, Skill, Frozen, Dash };
    for (Busy busy : {Busy::Attack, Busy::Push, Busy::Skill, Busy::Frozen, Busy::Dash}) {
        // A new world for each state keeps one busy flag from leaking into the next case.
        BodyWorld w;
        EnvironmentSet::setViewArrow(1);
        w.Build();
        CharController& c = *w.controller;
        // Setting the flag by hand isolates the state from the real attack, push or dash, which
        // could move the body or end the state during the test.
        switch (busy) {
            case Busy::Attack: c.attackIng = true; break;
            case Busy::Push: c.pushIng = true; break;
            case Busy::Skill: c.skillIng = true; break;
            case Busy::Frozen: c.frozenIng = true; break;
            case Busy::Dash: c.dashIng = true; break;
        }
        const float weapon = WeaponAngle(c);
        w.KeyDown(Key::W);
        w.Frames(3);
        // The number printed on failure is the position in Busy, from 0 for Attack to 4 for Dash.
        EXPECT_LT(c.m_rigidbody->speed(), 1e-4f) << static_cast<int>(busy);
        EXPECT_FLOAT_EQ(WeaponAngle(c), weapon) << static_cast<int>(busy);
        EXPECT_NEAR(c.arrowAngle, 0.0f, 1e-4f) << "the arrow follows the input (up)";
        EXPECT_NEAR(c.arrowTf->transform().localRotation(), 0.0f, 1e-4f);
    }
}

TEST(CharControllerMove, PausedOrDeadOrBlockedPlayerDoesNotMove) {
    {
        BodyWorld w;
        w.Build();
        // Frames still run at scale 0 and the key event still arrives, so this shows that input is
        // ignored during a pause. The host's destructor sets the scale back to 1.
        rt::Time::setTimeScale(0.0f);
        w.KeyDown(Key::D);
        w.Frames(5);
        // 1 is the starting scale, facing left; had the D key been obeyed, it would be -1.
        EXPECT_FLOAT_EQ(w.playerObj->transform().localScale().x, 1.0f);
        EXPECT_TRUE(w.controller->m_Anim->isInState("Idle"));
    }
    {
        BodyWorld w;
        w.Build();
        w.player->isDead = true;
        w.KeyDown(Key::D);
        w.Frames(5);
        EXPECT_FLOAT_EQ(w.playerObj->transform().localScale().x, 1.0f);
        EXPECT_LT(w.controller->m_rigidbody->speed(), 1e-4f);
    }
    {
        BodyWorld w;
        w.Build();
        w.KeyDown(Key::D);
        w.RunSeconds(0.2f);
        // Blocked while the body is already walking, so the test also covers stopping it. The
        // single frame and the exact zero below rule out a slow stop by damping.
        DemonGateManager::blocksInput = true;
        w.Frames(1);
        EXPECT_EQ(w.controller->moveVec, Vec2{});
        EXPECT_EQ(w.controller->m_rigidbody->velocity(), Vec2{});
    }
}

// An ordinary push needs a player who is neither attacking nor in a skill and whose input is at
// most 0.3; 0.31 already counts as walking. A power push ignores all three conditions and also
// resets a running combo.
TEST(CharControllerPush, WhoCanBePushed) {
    struct Case {
        const char* name;
        bool powerPush;
        bool attacking;
        bool inSkill;
        Vec2 input;
        bool pushed;
    };
    const Case cases[] = {
        {"standing", false, false, false, {}, true},
        {"walking slowly", false, false, false, {0.3f, 0.0f}, true},
        {"walking", false, false, false, {0.31f, 0.0f}, false},
        {"attacking", false, true, false, {}, false},
        {"in a skill", false, false, true, {}, false},
        {"power push in a skill", true, false, true, {}, true},
        {"power push while walking", true, false, false, {1.0f, 0.0f}, true},
        {"power push cancels the swing", true, true, false, {}, true},
    };
    for (const Case& k : cases) {
        BodyWorld w;
        w.Build();
        CharController& c = *w.controller;
        c.attackIng = k.attacking;
        c.attackStep = k.attacking ? 1 : 0;
        c.skillIng = k.inSkill;
        // No frame runs between this line and the push, so the input reader cannot overwrite the
        // hand-set vector.
        c.moveVec = k.input;
        c.PushPlayer({800.0f, 0.0f}, k.powerPush);
        EXPECT_EQ(c.pushIng, k.pushed) << k.name;
        if (k.powerPush && k.attacking) {
            EXPECT_FALSE(c.attackIng) << k.name;
            EXPECT_EQ(c.attackStep, 0) << k.name;
        }
    }
}

TEST(CharControllerPush, PushEndsWhenTheBodySlowsDown) {
    BodyWorld w;
    w.Build();
    const Vec2 start = w.Position();
    w.controller->PushPlayer({-1500.0f, 0.0f}, false);
    EXPECT_TRUE(w.controller->pushIng);
    // Nothing in the test clears pushIng: it has to drop by itself as the body loses speed, after
    // a real move to the left.
    w.RunSeconds(0.6f);
    EXPECT_FALSE(w.controller->pushIng);
    EXPECT_LT(w.Position().x, start.x - 0.2f);
}

TEST(CharControllerSkillGate, DelayHoldsTheGateAndADashEndsIt) {
    BodyWorld w;
    w.Build();
    CharController& c = *w.controller;
    // With 0.43 s the gate is still closed after 24 frames (0.4 s) and open after 30 (0.5 s).
    c.SkillDelay(0.43f);
    EXPECT_EQ(rt::SecurePrefs::getInt("UseSkillNumber"), 1);
    EXPECT_FALSE(c.PossibleUseSkill());
    w.RunSeconds(0.4f);
    EXPECT_FALSE(c.PossibleUseSkill());
    c.AttackFunc();
    EXPECT_FALSE(c.attackIng) << "attacks are ignored during the delay";
    w.RunSeconds(0.1f);
    EXPECT_TRUE(c.PossibleUseSkill());

    c.SkillDelay(5.0f);
    w.RunSeconds(3.2f);  // the first dash charge
    // About 1.8 s of the 5 s delay are still left here, so only the dash can have cleared
    // skillIng.
    c.UseDashFunc();
    EXPECT_FALSE(c.skillIng) << "a dash cuts the delay short";
}

// Two overlapping delays: the gate stays closed until the longer one has run out.
TEST(CharControllerSkillGate, OverlappingDelaysHoldTheGateForTheLongest) {
    BodyWorld w;
    w.Build();
    CharController& c = *w.controller;
    c.SkillDelay(1.0f);
    w.RunSeconds(0.1f);
    // Started at 0.1 s, this delay ends at 0.3 s. The check at 0.5 s fails if its end opens the
    // gate while the first delay still runs to 1.0 s.
    c.SkillDelay(0.2f);
    w.RunSeconds(0.4f);  // the short delay is over
    EXPECT_FALSE(c.PossibleUseSkill());
    w.RunSeconds(0.55f);  // 1.05 s after the first
    EXPECT_TRUE(c.PossibleUseSkill());

    // A short delay started after a long one has ended is not stretched by it.
    c.SkillDelay(0.2f);
    w.RunSeconds(0.25f);
    EXPECT_TRUE(c.PossibleUseSkill());
    // The counter in the store goes up once per SkillDelay call, overlapping or not: three calls,
    // so 3.
    EXPECT_EQ(rt::SecurePrefs::getInt("UseSkillNumber"), 3);
}

TEST(CharControllerSkillGate, ForcedSkillHoldAndWeaponSlot) {
    BodyWorld w;
    w.Build();
    CharController& c = *w.controller;
    c.SetSkill(2);
    EXPECT_EQ(c.GetNowWeaponSelect(), 2);
    // Unlike SkillDelay, this hold takes no duration; the test ends it with the matching call with
    // false, which also returns the weapon slot from 2 to 0.
    c.ForceSKillDelayOn(true);
    EXPECT_FALSE(c.PossibleUseSkill());
    c.ForceSKillDelayOn(false);
    EXPECT_TRUE(c.PossibleUseSkill());
    EXPECT_EQ(c.GetNowWeaponSelect(), 0) << "the main weapon is shown again";
}

TEST(CharControllerModel, ModelNumberChoosesTheTemplate) {
    struct Case {
        int stored;
        const char* model;
    };
    // 12 and -4 have no model of their own and fall back to NormalModel, yet GetModelNum still
    // reports the stored number unchanged.
    const Case cases[] = {{0, "NormalModel"},  {1, "SatgatModel"},    {3, "DarkKnight0Model"},
                          {11, "SantaKnightModel"}, {12, "NormalModel"}, {-4, "NormalModel"}};
    for (const Case& k : cases) {
        BodyWorld w;
        // Stored before Build, because the model is already chosen by the time Build returns.
        rt::SecurePrefs::setInt("NowEquipedModel", k.stored);
        w.Build();
        ASSERT_TRUE(w.controller->modelTf) << k.stored;
        EXPECT_EQ(w.controller->modelTf->name(), std::string(k.model) + "(Clone)") << k.stored;
        EXPECT_EQ(w.controller->GetModelNum(), k.stored);
    }
}

TEST(CharControllerModel, ResetModelRebindsTheParts) {
    BodyWorld w;
    w.Build();
    CharController& c = *w.controller;
    rt::GameObject* before = c.modelTf.get();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(w.player->sprs.size(), 2u) << "body and weapon sprites";

    rt::SecurePrefs::setInt("NowEquipedModel", 5);
    // SetModelNum takes up the newly stored number first; ResetModel then builds the model for it.
    c.SetModelNum();
    c.ResetModel();
    ASSERT_TRUE(c.modelTf);
    EXPECT_EQ(c.modelTf->name(), "DarkKnight1Model(Clone)");
    EXPECT_EQ(c.modelTf->parent(), w.playerObj);
    // No frame has run since ResetModel, so a removal put off to the end of the frame would still
    // find the old model here.
    EXPECT_EQ(w.playerObj->find("NormalModel(Clone)"), nullptr) << "the old model is gone at once";
    EXPECT_TRUE(c.weaponCol);
    EXPECT_TRUE(c.playerAttack);
    EXPECT_TRUE(c.m_Anim);
    // Still two: the old model's sprites must leave the list, or it would grow to four with each
    // change of model adding more.
    EXPECT_EQ(w.player->sprs.size(), 2u);
}

TEST(CharControllerSpeed, MoveMultiplierSumsItsSources) {
    BodyWorld w;
    w.Build();
    CharController& c = *w.controller;
    c.SetMoveSpeedMul();
    EXPECT_FLOAT_EQ(c.GetMoveSpeedMul(), 1.2f) << "the Satgat character is owned from the start";
    EXPECT_EQ(c.GetMoveSpeedMulString(), "20%");

    // The sources add up rather than multiply: 1 + 0.2 (character) + 0.1 (artifact) + 0.2 (potion)
    // = 1.5, where a product would give 1.584. The text shows only the part above 1, so 1.5 reads
    // as 50%.
    w.artifacts->amountMoveSpeedPlusPer = 0.1f;
    w.durations->durationTime[static_cast<std::size_t>(DurationSystem::CheckType::MoveSpeedPotion)] = 100;
    c.SetMoveSpeedMul();
    EXPECT_NEAR(c.GetMoveSpeedMul(), 1.5f, 1e-5f);
    EXPECT_EQ(c.GetMoveSpeedMulString(), "50%");

    // This effect adds 0.3 on top of the running potion instead of replacing it: 1.5 + 0.3 = 1.8.
    w.durations->durationTime[static_cast<std::size_t>(DurationSystem::CheckType::HighLevelMoveSpeed)] = 60;
    c.SetMoveSpeedMul();
    EXPECT_NEAR(c.GetMoveSpeedMul(), 1.8f, 1e-5f);
    EXPECT_EQ(c.GetMoveSpeedMulString(), "80%");
}

}  // namespace
}  // namespace game
