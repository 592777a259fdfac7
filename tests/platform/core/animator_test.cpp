/*
 * Drives rt::Animator through small controllers built in code and checks which state it is in, how
 * far it has played and which events it has fired. The AnimatorMachine fixture holds one animator
 * in a scene with an AnimatorSystem, and events without a named handler end up in its fired list.
 * Time moves in two ways: frames of the runner pass through the scene, so time scale and the
 * enabled flag count, while advance() steps one animator directly by an exact amount. rt::Time is
 * shared state, so tests that run frames reset it before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/animator.h"
#include "platform/core/runner.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {

using rt::AnimationEvent;
using rt::Animator;
using rt::AnimatorConditionMode;
using rt::AnimatorController;

// A monster-like controller: idle loop, a one-shot attack with three events, death from any state.
std::shared_ptr<AnimatorController> monsterController() {
    auto c = std::make_shared<AnimatorController>("TestMonster");
    // No default state is set, so the animator starts in the first one added. The tests count on
    // that being IdleAni.
    c->addState("IdleAni", 1.0f);
    // Event times are seconds from the start of the state, not fractions of its length; the false
    // makes the state play once instead of looping.
    c->addState("AttackAni", 0.5f, false)
        .addEvent(0.1f, "SetAttackBox", 1)
        .addEvent(0.2f, "SetAttackBox", 0)
        .addEvent(0.3f, "SetFireBall", 2);
    c->addState("DeathAni", 1.0f, false);
    c->addState("RunAni", 0.8f);
    c->addBool("MonsterMode");
    c->addTransition("IdleAni", "AttackAni").whenTrigger("Attack");
    // An exit time of 1 with no condition: the attack returns to idle by itself after one full
    // play, 0.5 s at normal speed.
    c->addTransition("AttackAni", "IdleAni").withExitTime(1.0f);
    c->addTransition("IdleAni", "RunAni").whenTrigger("Run");
    // toSelf(false) keeps a second Death trigger from restarting the death animation, which an
    // any-state transition could otherwise do since DeathAni is itself a state.
    c->addAnyStateTransition("DeathAni").whenTrigger("Death").toSelf(false);
    return c;
}

struct Fired {
    std::string function;
    int arg;
};

class AnimatorMachine : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Time::reset();
        scene.addSystem<rt::AnimatorSystem>();
        anim = scene.createObject("Slime")->addComponent<Animator>();
        anim->setController(monsterController());
        // The fallback sees only events whose name has no handler of its own, so a test that adds
        // a named handler no longer finds those events in fired.
        anim->setFallbackEventHandler([this](const AnimationEvent& e) { fired.push_back({e.function, e.intParameter()}); });
    }
    void TearDown() override { rt::Time::reset(); }
    // Turns seconds into whole frames at 60 per second. Adding 0.5 before the cast rounds to the
    // nearest frame, so 0.3 gives 18.5, cut to 18, and a product just under a whole number does
    // not lose a frame.
    void seconds(float s) { runner.frames(static_cast<int>(s * 60.0f + 0.5f), 1.0f / 60.0f); }
    // Writes each event as name(argument) for easy comparison. An event defined without an integer
    // shows 0, as in SetKneel(0).
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& f : fired) out.push_back(f.function + "(" + std::to_string(f.arg) + ")");
        return out;
    }

    // scene must stay above runner: the runner is built from it and has to be destroyed first.
    rt::Scene scene;
    rt::Runner runner{scene};
    // Belongs to its object in the scene; the fixture only borrows the pointer.
    Animator* anim = nullptr;
    std::vector<Fired> fired;
};

// ---------------------------------------------------------------- transitions

TEST_F(AnimatorMachine, TriggersDriveTransitionsAndAreConsumed) {
    EXPECT_TRUE(anim->isInState("IdleAni"));
    seconds(0.25f);
    EXPECT_TRUE(anim->isInState("IdleAni"));
    anim->setTrigger("Attack");
    // A trigger reads back through getBool as true from the moment it is set until a transition
    // takes it.
    EXPECT_TRUE(anim->getBool("Attack"));
    runner.frame(1.0f / 60.0f);
    EXPECT_EQ(anim->currentStateName(), "AttackAni");
    EXPECT_FALSE(anim->getBool("Attack"));

    // A trigger nothing takes stays set until it is taken ...
    anim->setTrigger("Run");
    seconds(0.3f);
    // About 18 of the attack's 30 frames have run. The next 18 carry it past its end, back to idle
    // and on to RunAni.
    EXPECT_TRUE(anim->isInState("AttackAni"));
    EXPECT_TRUE(anim->getBool("Run"));
    // ... here once the attack has played out and Idle takes it on its first step.
    seconds(0.3f);
    EXPECT_TRUE(anim->isInState("RunAni"));
    EXPECT_FALSE(anim->getBool("Run"));

    // resetTrigger withdraws one.
    anim->play("IdleAni");
    anim->setTrigger("Attack");
    anim->resetTrigger("Attack");
    seconds(0.1f);
    EXPECT_TRUE(anim->isInState("IdleAni"));
}

TEST_F(AnimatorMachine, AnyStateTransitionsComeFirstAndCanRefuseToRestartThemselves) {
    // Attack is set first and would be valid from IdleAni, yet Death wins: any-state transitions
    // are tried before those of the current state, whatever the order of the set calls.
    anim->setTrigger("Attack");
    anim->setTrigger("Death");
    runner.frame(1.0f / 60.0f);
    EXPECT_TRUE(anim->isInState("DeathAni"));
    EXPECT_TRUE(anim->getBool("Attack"));  // not consumed: that transition was not taken
    const float t = anim->normalizedTime();
    anim->setTrigger("Death");
    runner.frame(1.0f / 60.0f);
    EXPECT_TRUE(anim->isInState("DeathAni"));
    EXPECT_GT(anim->normalizedTime(), t);  // not restarted
    seconds(2.0f);
    EXPECT_TRUE(anim->isInState("DeathAni"));  // no way out: it holds its last frame
    // Normalized time goes on counting past 1 in a state that does not loop; only the picture
    // stands still.
    EXPECT_GT(anim->normalizedTime(), 2.0f);
}

TEST_F(AnimatorMachine, BoolIntAndFloatConditions) {
    auto c = std::make_shared<AnimatorController>("Conditions");
    c->addState("A", 1.0f);
    c->addState("Bool", 1.0f);
    c->addState("Int", 1.0f);
    c->addState("Float", 1.0f);
    c->addTransition("A", "Bool").whenBool("MonsterMode", true);
    // Chained conditions must all hold. Greater is strict, so a Combo of 2 stays in A and 3 moves
    // on, unless Armed is true.
    c->addTransition("A", "Int").whenInt("Combo", AnimatorConditionMode::Greater, 2).whenBool("Armed", false);
    c->addTransition("A", "Float").whenFloat("Speed", AnimatorConditionMode::Greater, 0.1f);
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* state;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Animator&) {}, "A"},
        {"bool", [](Animator& a) { a.setBool("MonsterMode", true); }, "Bool"},
        {"int at the limit", [](Animator& a) { a.setInteger("Combo", 2); }, "A"},
        {"int above", [](Animator& a) { a.setInteger("Combo", 3); }, "Int"},
        {"int above, blocked by a second condition",
         [](Animator& a) {
             a.setInteger("Combo", 3);
             a.setBool("Armed", true);
         },
         "A"},
        {"float", [](Animator& a) { a.setFloat("Speed", 0.5f); }, "Float"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Setting the controller again, even the same one, returns to state A and clears the
        // parameters. Without that, MonsterMode from the bool case would still be true in the
        // cases after it.
        anim->setController(c);
        k.set(*anim);
        anim->advance(0.01f);
        EXPECT_EQ(anim->currentStateName(), k.state);
    }
}

TEST_F(AnimatorMachine, ExitTimeBelowOneInALoopIsReachedInEveryPass) {
    auto c = std::make_shared<AnimatorController>("Exit");
    c->addState("Loop", 1.0f);
    c->addState("Next", 1.0f);
    // In a looping state an exit time below 1 is measured within the current pass. In the second
    // pass it lies at 1.75, and having gone past 0.75 in the first pass does not count.
    c->addTransition("Loop", "Next").withExitTime(0.75f).whenBool("Go", true);
    anim->setController(c);
    anim->advance(1.2f);  // second pass, at 0.2
    anim->setBool("Go", true);
    anim->advance(0.3f);  // checked at 0.2 of the pass: not yet
    EXPECT_TRUE(anim->isInState("Loop"));
    // Transitions are checked before time moves. This step goes from 1.5 to 1.8 and so crosses
    // 1.75, but the check was made at 1.5; the next step is the one that leaves.
    anim->advance(0.3f);  // checked at 0.5
    EXPECT_TRUE(anim->isInState("Loop"));
    anim->advance(0.3f);  // checked at 0.8
    EXPECT_TRUE(anim->isInState("Next"));
}

// ---------------------------------------------------------------- events

TEST_F(AnimatorMachine, EventsFireOncePerPassInTimeOrderEvenWhenAStepJumpsOverSeveral) {
    anim->play("AttackAni");
    anim->advance(0.05f);
    EXPECT_TRUE(fired.empty());
    anim->advance(0.2f);  // over 0.1 and 0.2
    EXPECT_EQ(names(), (std::vector<std::string>{"SetAttackBox(1)", "SetAttackBox(0)"}));
    // Goes from 0.25 to 0.35 and passes the event at 0.3. The two long steps that follow run
    // beyond the end of the attack, and nothing fires a second time.
    anim->advance(0.1f);
    anim->advance(1.0f);
    anim->advance(1.0f);
    EXPECT_EQ(names(), (std::vector<std::string>{"SetAttackBox(1)", "SetAttackBox(0)", "SetFireBall(2)"}));
}

TEST_F(AnimatorMachine, LoopingEventsFireAgainInEachPass) {
    auto c = std::make_shared<AnimatorController>("Loop");
    c->addState("Spin", 1.0f).addEvent(0.0f, "Start").addEvent(0.5f, "Half").addEvent(1.0f, "End");
    anim->setController(c);
    for (int i = 0; i < 8; ++i) anim->advance(0.25f);  // two passes in small steps
    // After exactly two passes the End at the state's full length has fired twice, since it closes
    // its pass, while the Start of the third pass has not fired yet.
    EXPECT_EQ(names(), (std::vector<std::string>{"Start(0)", "Half(0)", "End(0)", "Start(0)", "Half(0)", "End(0)"}));
    EXPECT_NEAR(anim->normalizedTime(), 2.0f, 1e-5f);

    fired.clear();
    anim->play("Spin");
    anim->advance(2.5f);  // one step over two and a half passes
    // The step ends exactly on 2.5, where the third Half lies, and that one is still to come: a
    // step does not include an event inside the state at its very end point.
    EXPECT_EQ(names(), (std::vector<std::string>{"Start(0)", "Half(0)", "End(0)", "Start(0)", "Half(0)", "End(0)",
                                                 "Start(0)"}));
}

TEST_F(AnimatorMachine, NamedHandlersGetTheirArgumentsAndDieWithTheirOwner) {
    auto c = std::make_shared<AnimatorController>("Args");
    c->addState("S", 1.0f, false)
        .addEvent(0.1f, "SetFireBall", 3)
        .addEvent(0.2f, "SetAttackRotation", 45.5f)
        .addEvent(0.3f, "TernOnOffPushAttack.SetAttack", std::string("on"))
        .addEvent(0.4f, "SetKneel");
    anim->setController(c);
    // An empty component whose only use is its lifetime: a handler registered with it lasts as
    // long as it does.
    class Owner : public rt::Component {};
    auto* owner = anim->gameObject().addComponent<Owner>();
    int ball = 0, ballAgain = 0;
    float rot = 0.0f;
    std::string push;
    // Two handlers share this name and both run for one event. Only this one is tied to owner.
    anim->addEventHandler("SetFireBall", [&](const AnimationEvent& e) { ball = e.intParameter(); }, owner);
    anim->addEventHandler("SetFireBall", [&](const AnimationEvent&) { ++ballAgain; });
    anim->addEventHandler("SetAttackRotation", [&](const AnimationEvent& e) { rot = e.floatParameter(); });
    anim->addEventHandler("TernOnOffPushAttack.SetAttack", [&](const AnimationEvent& e) { push = e.stringParameter(); });
    anim->advance(0.45f);
    EXPECT_EQ(ball, 3);
    EXPECT_EQ(ballAgain, 1);
    EXPECT_FLOAT_EQ(rot, 45.5f);
    EXPECT_EQ(push, "on");
    EXPECT_EQ(names(), (std::vector<std::string>{"SetKneel(0)"}));  // no named handler: the fallback

    // Once the owner is gone its handler no longer runs; the others still do.
    scene.destroy(owner);
    // A frame of zero length lets the scene carry out the destroy without moving the animation.
    runner.frame(0.0f);
    // Cleared because the first run left 3 here, which would hide whether the handler ran again.
    // ballAgain is kept and must go from 1 to 2.
    ball = 0;
    anim->play("S");
    anim->advance(0.15f);
    EXPECT_EQ(ball, 0);
    EXPECT_EQ(ballAgain, 2);
}

TEST_F(AnimatorMachine, AHandlerThatChangesTheStateEndsTheRestOfTheStep) {
    anim->addEventHandler("SetAttackBox", [this](const AnimationEvent& e) {
        fired.push_back({"handler", e.intParameter()});
        anim->play("IdleAni");
    });
    anim->play("AttackAni");
    anim->advance(0.4f);  // would pass all three events
    EXPECT_EQ(names(), (std::vector<std::string>{"handler(1)"}));
    EXPECT_TRUE(anim->isInState("IdleAni"));
    // The rest of the step is dropped as well: the attack was left at 0.1, and the remaining 0.3 s
    // is not played into IdleAni.
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
}

// ---------------------------------------------------------------- play, speed, modes

TEST_F(AnimatorMachine, PlayRestartsFromTheStartOrAGivenPoint) {
    anim->play("AttackAni");
    anim->advance(0.35f);
    EXPECT_EQ(fired.size(), 3u);
    anim->play("AttackAni");  // the current state again: from its start, events again
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
    anim->advance(0.15f);
    EXPECT_EQ(fired.size(), 4u);
    // The second argument is a fraction of the state's length. IdleAni lasts one second, so here
    // the fraction and stateTime() are the same number.
    anim->play("IdleAni", 0.5f);
    EXPECT_TRUE(anim->isInState("IdleAni"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.5f);
    // An unknown name is ignored without an error and leaves the current state alone.
    anim->play("NoSuchState");
    EXPECT_TRUE(anim->isInState("IdleAni"));
    EXPECT_FALSE(anim->hasState("NoSuchState"));
}

TEST_F(AnimatorMachine, SpeedScalesTimeAndZeroFreezes) {
    anim->play("AttackAni");
    anim->setSpeed(0.0f);
    seconds(1.0f);
    EXPECT_TRUE(anim->isInState("AttackAni"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
    EXPECT_TRUE(fired.empty());
    anim->setSpeed(2.0f);
    anim->advance(0.1f);  // 0.2 s of the state
    EXPECT_NEAR(anim->stateTime(), 0.2f, 1e-6f);
    // Only the event at 0.1 has fired; the one at 0.2 sits exactly on the end of the step.
    EXPECT_EQ(fired.size(), 1u);
    // A negative speed is held at 0, so an animator never plays backwards.
    anim->setSpeed(-1.0f);
    EXPECT_FLOAT_EQ(anim->speed(), 0.0f);
}

TEST_F(AnimatorMachine, UnscaledAnimatorsRunAtTimeScaleZeroScaledOnesStop) {
    auto* panel = scene.createObject("Panel")->addComponent<Animator>();
    panel->setController(monsterController());
    panel->setUpdateMode(rt::AnimatorUpdateMode::UnscaledTime);
    rt::Time::setTimeScale(0.0f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
    // The tolerance of 0.02 is a little more than one frame, 1/60 s, which allows for a frame of
    // difference at the start.
    EXPECT_NEAR(panel->normalizedTime(), 0.5f, 0.02f);
    rt::Time::setTimeScale(0.5f);
    seconds(0.5f);
    // Half a second of frames at scale 0.5 gives the scaled animator 0.25 s, while the panel adds
    // the full 0.5 s to the 0.5 it already had.
    EXPECT_NEAR(anim->normalizedTime(), 0.25f, 0.02f);
    EXPECT_NEAR(panel->normalizedTime(), 1.0f, 0.02f);
}

TEST_F(AnimatorMachine, ADisabledAnimatorStandsStillAndStartsOverWhenEnabled) {
    anim->setBool("MonsterMode", true);
    anim->play("RunAni", 0.25f);
    anim->setEnabled(false);
    // Set while the animator is disabled, to show below that enabling clears triggers along with
    // the other parameters.
    anim->setTrigger("Death");
    seconds(1.0f);
    EXPECT_TRUE(anim->isInState("RunAni"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);
    anim->setEnabled(true);  // fresh, as a pooled object coming back
    EXPECT_TRUE(anim->isInState("IdleAni"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
    EXPECT_FALSE(anim->getBool("MonsterMode"));
    EXPECT_FALSE(anim->getBool("Death"));

    anim->setKeepStateOnDisable(true);
    anim->play("RunAni", 0.25f);
    // This time the whole object is switched off instead of the component; keeping the state has
    // to work for that path too.
    anim->gameObject().setActive(false);
    seconds(0.5f);
    anim->gameObject().setActive(true);
    EXPECT_TRUE(anim->isInState("RunAni"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);
    seconds(0.4f);
    // 0.4 s is half of RunAni's 0.8 s, so 0.25 grows to 0.75.
    EXPECT_NEAR(anim->normalizedTime(), 0.75f, 0.03f);
}

TEST_F(AnimatorMachine, UndeclaredParametersAreKeptAndReadBack) {
    // None of these names is declared in monsterController. Setting one creates it, and reading
    // one that was never set gives false or 0.
    anim->setInteger("Phase", 3);
    anim->setFloat("Blend", 0.5f);
    anim->setBool("Flag", true);
    EXPECT_EQ(anim->getInteger("Phase"), 3);
    EXPECT_FLOAT_EQ(anim->getFloat("Blend"), 0.5f);
    EXPECT_TRUE(anim->getBool("Flag"));
    EXPECT_FALSE(anim->getBool("Unknown"));
    EXPECT_EQ(anim->getInteger("Unknown"), 0);
}

// ---------------------------------------------------------------- system and definitions

TEST(AnimatorMachineSystem, AnimatorsEnabledBeforeTheSystemJoinItAndDestroyedOnesLeave) {
    rt::Time::reset();
    rt::Scene scene;
    rt::Runner runner(scene);
    auto* a = scene.createObject("Early")->addComponent<Animator>();
    a->setController(monsterController());
    // Added after the animator on purpose, which is why this test does not use the fixture: the
    // system has to pick up animators that were enabled before it existed.
    auto* sys = scene.addSystem<rt::AnimatorSystem>();
    runner.frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.02f);
    auto* b = scene.createObject("Late")->addComponent<Animator>();
    b->setController(monsterController());
    EXPECT_EQ(sys->size(), 2u);
    scene.destroy(&a->gameObject());
    // The count is read only after frames have run, so that the destroyed object has had time to
    // leave the system.
    runner.frames(2, 1.0f / 60.0f);
    EXPECT_EQ(sys->size(), 1u);
    rt::GameObject* copy = scene.clone(b->gameObject());
    auto* c = copy->getComponent<Animator>();
    ASSERT_NE(c, nullptr);
    // A clone shares the controller by pointer but plays on its own, beginning in the default
    // state.
    EXPECT_EQ(c->controller(), b->controller());
    EXPECT_TRUE(c->isInState("IdleAni"));
    EXPECT_EQ(sys->size(), 2u);
    rt::Time::reset();
}

TEST(AnimatorMachineDefinition, MistakesInADefinitionAreRefused) {
    AnimatorController c("Bad");
    c.addState("A", 1.0f);
    EXPECT_THROW(c.addState("A", 2.0f), std::invalid_argument);
    EXPECT_THROW(c.addTransition("A", "Missing"), std::invalid_argument);
    EXPECT_THROW(c.setDefaultState("Missing"), std::invalid_argument);
    c.addBool("MonsterMode");
    EXPECT_THROW(c.addAnyStateTransition("A").whenTrigger("MonsterMode"), std::invalid_argument);
    // Floats take no Equals condition, since exact equality is rarely met by computed values.
    // State A exists, so the refusal comes from the condition and not from the target.
    EXPECT_THROW(c.addAnyStateTransition("A").whenFloat("F", AnimatorConditionMode::Equals, 1.0f), std::invalid_argument);
    c.addState("B", 0.0f);  // a zero length is kept tiny, never zero
    EXPECT_GT(c.state(c.stateIndex("B")).length, 0.0f);
    c.setDefaultState("B");
    // Indexes follow the order of adding: A is 0 and B is 1, so the refused second A has left no
    // entry behind.
    EXPECT_EQ(c.defaultState(), 1);
}

}  // namespace
