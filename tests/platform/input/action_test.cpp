/*
 * Drives input actions with synthetic events, one frame at a time, and checks the values they
 * report and the callbacks they fire. A test adds actions and bindings to the fixture's map,
 * enables it, feeds events through frame() and then reads the action or the recorded calls. Keys
 * and buttons stay held from one frame to the next until a release event arrives, and several
 * tests rely on that. The later tests cover rebinding and destroying a map or the input system
 * while actions are in use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "input_fixture.h"
#include "platform/input/input_action.h"

using rt::InputActionType;
using rt::InputEvent;
using rt::Key;
using rt::Vec2;

namespace {

// Records every callback as "started(x,y)", "performed(x,y)", "cancelled(x,y)".
struct Recorder {
    std::vector<std::string> calls;
    // The callback captures this recorder by pointer, so the recorder must stay at the same
    // address for as long as the action can still call it.
    void attach(rt::InputAction& a) {
        a.addCallbacks([this](const rt::InputActionContext& c) {
            const char* p = c.started() ? "started" : c.performed() ? "performed" : "cancelled";
            Vec2 v = c.readValue<Vec2>();
            char buf[64];
            // Two decimals keep the expected strings stable: a diagonal component of 0.7071 is
            // recorded as 0.71.
            std::snprintf(buf, sizeof buf, "%s(%.2f,%.2f)", p, v.x, v.y);
            calls.emplace_back(buf);
        });
    }
};

// The composite itself takes binding index 0 and its parts follow in the order added: Up 1, Down
// 2, Left 3, Right 4. The override test depends on these indexes, so keep the order.
void addWasd(rt::InputAction& a) {
    a.addCompositeBinding("2DVector")
        .with("Up", "<Keyboard>/w")
        .with("Down", "<Keyboard>/s")
        .with("Left", "<Keyboard>/a")
        .with("Right", "<Keyboard>/d");
}

}  // namespace

class ActionTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        map = std::make_unique<rt::InputActionMap>("Player");
    }
    // Held by pointer so that a test can destroy the map early, even from inside a callback.
    std::unique_ptr<rt::InputActionMap> map;
};

TEST_F(ActionTest, PathsParse) {
    using K = rt::ControlPath::Kind;
    struct Case {
        const char* path;
        bool ok;
        K kind;
    };
    // Device and control names ignore case. The whole dpad is a control of its own kind, while
    // dpad/up is a single button. An unknown key, an unknown device, missing brackets or a missing
    // control name gives no result, and the kind in those rows is not compared.
    const Case cases[] = {
        {"<Keyboard>/w", true, K::Key},           {"<Keyboard>/upArrow", true, K::Key},
        {"<keyboard>/LEFTSHIFT", true, K::Key},   {"<Gamepad>/leftStick", true, K::LeftStick},
        {"<Gamepad>/rightStick", true, K::RightStick}, {"<Gamepad>/dpad", true, K::Dpad},
        {"<Gamepad>/dpad/up", true, K::PadButton}, {"<Gamepad>/buttonSouth", true, K::PadButton},
        {"<Gamepad>/start", true, K::PadButton},  {"<Mouse>/leftButton", true, K::MouseButton},
        {"<Keyboard>/ww", false, K::None},        {"<Joystick>/trigger", false, K::None},
        {"Keyboard/w", false, K::None},           {"<Keyboard>", false, K::None},
        {"<Keyboard>/", false, K::None},          {"", false, K::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto p = rt::ControlPath::parse(c.path);
        // Must be an ASSERT: it leaves the test on a mismatch, before p is dereferenced without a
        // value.
        ASSERT_EQ(p.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(p->kind, c.kind);
        }
    }
    EXPECT_EQ(rt::ControlPath::parse("<Keyboard>/upArrow")->key, Key::UpArrow);
    EXPECT_EQ(rt::ControlPath::parse("<Gamepad>/dpad/up")->button, rt::GamepadButton::DpadUp);
    // A shorter path matches the controls beneath it, and a device alone matches its controls.
    // Plain text prefixes are not enough: f1 must not match f10.
    EXPECT_TRUE(rt::controlPathMatches("<Gamepad>/dpad/up", "<Gamepad>/dpad"));
    EXPECT_TRUE(rt::controlPathMatches("<Gamepad>/buttonSouth", "<gamepad>"));
    EXPECT_FALSE(rt::controlPathMatches("<Keyboard>/f10", "<Keyboard>/f1"));
}

TEST_F(ActionTest, WasdCompositeGivesVectorWithCallbacksInOrder) {
    rt::InputAction& move = map->addAction("Move_WASD", InputActionType::Vector2);
    addWasd(move);
    Recorder rec;
    rec.attach(move);
    map->enable();

    frame({InputEvent::keyDown(Key::W)});
    EXPECT_EQ(move.readValue<Vec2>(), (Vec2{0, 1}));
    frame({InputEvent::keyDown(Key::D)});
    Vec2 diag = move.readValue<Vec2>();
    // Up and right add to (1,1), which is scaled to length 1, so each part is 1/sqrt(2), about
    // 0.71. Diagonal movement is therefore no faster than straight movement.
    EXPECT_NEAR(diag.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(diag.y, std::sqrt(0.5f), 1e-5f);
    frame({InputEvent::keyDown(Key::S)});  // up and down cancel out
    EXPECT_EQ(move.readValue<Vec2>(), (Vec2{1, 0}));
    frame({InputEvent::keyUp(Key::W), InputEvent::keyUp(Key::S), InputEvent::keyUp(Key::D)});
    EXPECT_EQ(move.readValue<Vec2>(), (Vec2{}));

    // The first non-zero value gives started and performed together, and later changes give
    // performed alone. In the last frame, releasing W leaves S and D, hence (0.71,-0.71);
    // releasing S leaves D, hence (1,0); releasing D gives zero, which cancels.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{
                             "started(0.00,1.00)", "performed(0.00,1.00)", "performed(0.71,0.71)",
                             "performed(1.00,0.00)",
                             // one frame, three events: each one is seen
                             "performed(0.71,-0.71)", "performed(1.00,0.00)", "cancelled(0.00,0.00)"}));
}

TEST_F(ActionTest, StickActionAndTapInsideOneFrame) {
    rt::InputAction& stick = map->addAction("Move_Gamepad_LeftStick", InputActionType::Vector2, "<Gamepad>/leftStick");
    rt::InputAction& arrows = map->addAction("Move_Arrows", InputActionType::Vector2);
    arrows.addCompositeBinding("2DVector")
        .with("Up", "<Keyboard>/upArrow")
        .with("Down", "<Keyboard>/downArrow")
        .with("Left", "<Keyboard>/leftArrow")
        .with("Right", "<Keyboard>/rightArrow");
    Recorder stickRec, arrowRec;
    stickRec.attach(stick);
    arrowRec.attach(arrows);
    map->enable();

    // The pad has to be announced under id 1 before its axis events can refer to it.
    frame({InputEvent::padAdded(1, padInfo())});
    frame({InputEvent::padAxis(1, rt::GamepadAxis::LeftX, 1.0f)});
    EXPECT_NEAR(stick.readValue<Vec2>().x, 1.0f, 1e-5f);
    frame({InputEvent::padAxis(1, rt::GamepadAxis::LeftX, 0.05f)});  // back in the dead zone
    EXPECT_EQ(stick.readValue<Vec2>(), (Vec2{}));
    EXPECT_EQ(stickRec.calls,
              (std::vector<std::string>{"started(1.00,0.00)", "performed(1.00,0.00)", "cancelled(0.00,0.00)"}));

    // A tap shorter than a frame still runs the whole cycle.
    frame({InputEvent::keyDown(Key::LeftArrow), InputEvent::keyUp(Key::LeftArrow)});
    // Only the recorder can show the tap, because the key is up again by the end of the frame and
    // the value is back to zero.
    EXPECT_EQ(arrowRec.calls,
              (std::vector<std::string>{"started(-1.00,0.00)", "performed(-1.00,0.00)", "cancelled(0.00,0.00)"}));
}

TEST_F(ActionTest, EnableDisableAndDispose) {
    rt::InputAction& wasd = map->addAction("Move_WASD", InputActionType::Vector2);
    addWasd(wasd);
    rt::InputAction& pad = map->addAction("Move_Gamepad_DPad", InputActionType::Vector2);
    pad.addCompositeBinding("2DVector")
        .with("Up", "<Gamepad>/dpad/up")
        .with("Down", "<Gamepad>/dpad/down")
        .with("Left", "<Gamepad>/dpad/left")
        .with("Right", "<Gamepad>/dpad/right");
    Recorder rec;
    rec.attach(wasd);
    wasd.enable();
    // One enabled action is enough for the map to count as enabled, while its other actions stay
    // off.
    EXPECT_TRUE(map->enabled());
    EXPECT_FALSE(pad.enabled());

    // No release follows, so this button is still held when pad is enabled further down.
    frame({InputEvent::padAdded(1, padInfo()), InputEvent::padButton(1, rt::GamepadButton::DpadUp, true)});
    EXPECT_EQ(pad.readValue<Vec2>(), (Vec2{}));  // disabled actions read zero

    // Switching an action off while its key is held cancels it: no stale direction.
    frame({InputEvent::keyDown(Key::A)});
    wasd.disable();
    // The cancel arrives during disable() itself, without waiting for another frame. It is the
    // third call, after started and performed from pressing A.
    EXPECT_EQ(rec.calls.back(), "cancelled(0.00,0.00)");
    frame({InputEvent::keyUp(Key::A), InputEvent::keyDown(Key::A)});
    EXPECT_EQ(rec.calls.size(), 3u);  // nothing while disabled

    // Enabled while already held: the held key takes effect in the next input frame.
    pad.enable();
    // An empty frame is enough: the value comes from the button's held state, not from a new
    // event.
    frame();
    EXPECT_EQ(pad.readValue<Vec2>(), (Vec2{0, 1}));

    map->dispose();
    EXPECT_FALSE(map->enabled());
    map->enable();  // a disposed map stays off
    EXPECT_FALSE(pad.enabled());
}

TEST_F(ActionTest, ButtonActionsAndTriggers) {
    rt::InputAction& attack = map->addAction("Attack", InputActionType::Button, "<Gamepad>/buttonSouth");
    attack.addBinding("<Keyboard>/space").addBinding("<Gamepad>/rightTrigger");
    int started = 0, performed = 0, cancelled = 0;
    attack.onStarted([&](const rt::InputActionContext&) { ++started; });
    attack.onPerformed([&](const rt::InputActionContext& c) {
        ++performed;
        // A trigger only presses the button once it is pulled far enough: below, 0.3 does nothing
        // and 0.8 performs. A key has to report a value that passes this check as well.
        EXPECT_GE(c.readValue<float>(), 0.5f);
    });
    int cancelId = attack.onCancelled([&](const rt::InputActionContext&) { ++cancelled; });
    map->enable();

    frame({InputEvent::keyDown(Key::Space)});
    EXPECT_TRUE(attack.isPressed());
    EXPECT_TRUE(attack.wasPressedThisFrame());
    // Space is still held here, but the press counts as new only in the frame where it happened.
    frame();
    EXPECT_FALSE(attack.wasPressedThisFrame());
    frame({InputEvent::keyUp(Key::Space)});
    EXPECT_TRUE(attack.wasReleasedThisFrame());

    frame({InputEvent::padAdded(1, padInfo()), InputEvent::padAxis(1, rt::GamepadAxis::RightTrigger, 0.3f)});
    EXPECT_FALSE(attack.isPressed());
    frame({InputEvent::padAxis(1, rt::GamepadAxis::RightTrigger, 0.8f)});
    EXPECT_TRUE(attack.isPressed());
    EXPECT_NEAR(attack.readValue<float>(), 0.8f, 1e-6f);
    // Removed before the trigger is let go, so only the release of Space is counted: two starts,
    // two performs, one cancel.
    attack.removeCallback(cancelId);
    frame({InputEvent::padAxis(1, rt::GamepadAxis::RightTrigger, 0.0f)});
    EXPECT_EQ(started, 2);
    EXPECT_EQ(performed, 2);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(ActionTest, BindingOverridesReplaceAPath) {
    rt::InputAction& move = map->addAction("Move_WASD", InputActionType::Vector2);
    addWasd(move);
    map->enable();
    int up = move.bindingIndexOfPart("Up");
    ASSERT_EQ(up, 1);
    EXPECT_EQ(move.bindingIndexOfPath("<Keyboard>/d"), 4);

    ASSERT_TRUE(move.applyBindingOverride(static_cast<std::size_t>(up), "<Keyboard>/i"));
    // An override leaves the original path in place beside it, which is what makes removing it
    // possible later.
    EXPECT_EQ(move.bindings()[1].effectivePath(), "<Keyboard>/i");
    EXPECT_EQ(move.bindings()[1].path, "<Keyboard>/w");
    // W no longer drives the action, but it stays held from here on and matters again once the
    // override is removed.
    frame({InputEvent::keyDown(Key::W)});
    EXPECT_EQ(move.readValue<Vec2>(), (Vec2{}));
    frame({InputEvent::keyDown(Key::I)});
    EXPECT_EQ(move.readValue<Vec2>(), (Vec2{0, 1}));

    // Bad overrides change nothing.
    EXPECT_FALSE(move.applyBindingOverride(1, "<Keyboard>/notAKey"));
    EXPECT_FALSE(move.applyBindingOverride(0, "<Keyboard>/k"));  // the composite itself
    EXPECT_FALSE(move.applyBindingOverride(99, "<Keyboard>/k"));
    EXPECT_EQ(move.bindings()[1].effectivePath(), "<Keyboard>/i");

    // This overload finds bindings by their path. It returns 1 for the one binding it changed, not
    // that binding's index, which is 4.
    EXPECT_EQ(move.applyBindingOverride("<Keyboard>/d", "<Keyboard>/l"), 1);
    move.removeBindingOverride(1);  // back to W, which is still held
    frame();
    EXPECT_EQ(move.readValue<Vec2>(), (Vec2{0, 1}));
    move.removeAllBindingOverrides();
    // Index 4 is the Right part, whose override to L was still set until this call.
    EXPECT_TRUE(move.bindings()[4].overridePath.empty());

    // Unknown composite types and unknown part names throw, unlike a bad override, which only
    // returns false.
    EXPECT_THROW(move.addCompositeBinding("1DAxis"), std::invalid_argument);
    EXPECT_THROW(move.addCompositeBinding("2DVector").with("Forward", "<Keyboard>/w"), std::invalid_argument);
}

TEST_F(ActionTest, InteractiveRebindTakesTheNextPress) {
    rt::InputAction& skill = map->addAction("Skill", InputActionType::Button, "<Keyboard>/q");
    rt::InputAction& confirm = map->addAction("Confirm", InputActionType::Button, "<Keyboard>/enter");
    map->enable();
    std::string completedWith;
    // The operation is tied to binding 0 of skill, so a completed capture is written there as an
    // override. It does not listen until start() is called.
    auto op = skill.performInteractiveRebinding(0);
    op->withControlsExcluding("<Mouse>")
        .withControlsExcluding("<Keyboard>/f1")
        .withCancelingThrough("<Keyboard>/escape")
        .onComplete([&](rt::RebindOperation& o) { completedWith = o.selectedPath(); });
    // The capture opens on a confirm press; presses of that same frame are not taken.
    confirm.onPerformed([&](const rt::InputActionContext&) { op->start(); });

    // Enter starts the capture in the middle of this frame. K comes after it in the same frame and
    // still must not be taken.
    frame({InputEvent::keyDown(Key::Enter), InputEvent::keyDown(Key::K)});
    EXPECT_TRUE(op->listening());
    frame({InputEvent::keyDown(Key::F1)});  // excluded
    EXPECT_TRUE(op->listening());
    frame({InputEvent::keyDown(Key::J)});
    EXPECT_FALSE(op->listening());
    EXPECT_TRUE(op->completed());
    EXPECT_EQ(completedWith, "<Keyboard>/j");
    EXPECT_EQ(op->selectedKey(), Key::J);
    EXPECT_EQ(skill.bindings()[0].effectivePath(), "<Keyboard>/j");
    // The new binding applies within the capturing frame, so the press that chose J also presses
    // skill.
    EXPECT_TRUE(skill.isPressed());  // J is held and now bound

    // Escape cancels; a pad button can be captured too.
    bool cancelledCalled = false;
    // Created without an action, so it only reports what was pressed and rebinds nothing.
    rt::RebindOperation escOp;
    escOp.withCancelingThrough("<Keyboard>/escape").onCancel([&](rt::RebindOperation&) { cancelledCalled = true; }).start();
    frame({InputEvent::keyDown(Key::Escape)});
    EXPECT_TRUE(escOp.cancelled());
    EXPECT_TRUE(cancelledCalled);

    rt::RebindOperation padOp;
    padOp.withControlsExcluding("<Keyboard>").start();
    // Excluding the whole keyboard makes the capture pass over J and take the trigger, which at
    // 0.9 counts as a press although it is an axis.
    frame({InputEvent::padAdded(1, padInfo()), InputEvent::keyDown(Key::J),
           InputEvent::padAxis(1, rt::GamepadAxis::LeftTrigger, 0.9f)});
    EXPECT_TRUE(padOp.completed());
    EXPECT_EQ(padOp.selectedPath(), "<Gamepad>/leftTrigger");
    EXPECT_EQ(padOp.selectedButton(), rt::GamepadButton::LeftTrigger);
}

// Both actions listen to W, and move was added first. Its callback destroys the map, and with it
// both actions, while the event is still being handed out. The dispatch must then stop without
// touching either one, so other gets no call. The references move and other dangle after that
// frame and must not be used.
TEST_F(ActionTest, CallbackMayDisposeItsOwnMap) {
    rt::InputAction& move = map->addAction("Move_WASD", InputActionType::Vector2);
    addWasd(move);
    rt::InputAction& other = map->addAction("Other", InputActionType::Button, "<Keyboard>/w");
    int otherCalls = 0;
    other.addCallbacks([&](const rt::InputActionContext&) { ++otherCalls; });
    move.onStarted([&](const rt::InputActionContext&) { map.reset(); });
    map->enable();
    frame({InputEvent::keyDown(Key::W)});
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(otherCalls, 0);
    frame({InputEvent::keyUp(Key::W)});  // nothing left registered
}

// Uses no fixture because it has to destroy the input system itself. The map is given that system
// explicitly, then outlives it: queries must answer false, and disabling must work with nothing
// left to unregister from.
TEST(ActionWithoutSystem, OutlivesTheInputSystem) {
    auto input = std::make_unique<rt::InputSystem>();
    rt::InputActionMap map("Player", input.get());
    rt::InputAction& a = map.addAction("A", InputActionType::Button, "<Keyboard>/a");
    map.enable();
    input.reset();
    EXPECT_FALSE(a.isPressed());
    EXPECT_FALSE(a.wasPressedThisFrame());
    map.disable();  // no system to tell: must not crash
}
