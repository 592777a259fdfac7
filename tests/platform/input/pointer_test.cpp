/*
 * Drives touches and the mouse through queued or SDL events and checks both ways of reading them:
 * the state of the device after a frame, and the list of pointer changes made during that frame.
 * Device state covers pointers that did nothing, such as a resting finger, while the change list
 * and its listeners hear just what happened. Touches are looked up by id, and the mouse shares the
 * change list under an id of its own. Fingers from SDL are first given small ids and screen
 * positions, after which they behave like queued touches.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "input_fixture.h"

using rt::InputEvent;
using rt::InputEventType;
using rt::PointerPhase;
using rt::Vec2;

using PointerTest = InputFixture;

TEST_F(PointerTest, TouchPhasesAcrossFrames) {
    frame({InputEvent::touch(InputEventType::TouchDown, 0, {10, 20}),
           InputEvent::touch(InputEventType::TouchDown, 1, {500, 600})});
    rt::Touchscreen* ts = input->touchscreen();
    ASSERT_NE(ts, nullptr);  // touches make the screen present
    EXPECT_EQ(ts->touchCount(), 2);
    EXPECT_TRUE(ts->anyTouchBeganThisFrame());

    // Finger 0 goes from (10, 20) to (15, 20), so its delta is (5, 0) while its start position
    // stays. Finger 1 gets no event and turns from Began to Stationary.
    frame({InputEvent::touch(InputEventType::TouchMove, 0, {15, 20})});
    EXPECT_EQ(ts->touch(0)->phase, PointerPhase::Moved);
    EXPECT_EQ(ts->touch(0)->delta, (Vec2{5, 0}));
    EXPECT_EQ(ts->touch(0)->startPosition, (Vec2{10, 20}));
    EXPECT_EQ(ts->touch(1)->phase, PointerPhase::Stationary);
    EXPECT_FALSE(ts->anyTouchBeganThisFrame());

    frame({InputEvent::touch(InputEventType::TouchMove, 0, {15, 20}),  // no movement: no change
           InputEvent::touch(InputEventType::TouchCancel, 1, {}, false)});
    EXPECT_EQ(ts->touch(0)->phase, PointerPhase::Stationary);
    EXPECT_EQ(ts->touch(1)->phase, PointerPhase::Cancelled);
    // The move to the same place adds no change, so the cancel is the sole entry.
    ASSERT_EQ(input->pointerChanges().size(), 1u);
    EXPECT_EQ(input->pointerChanges()[0].id, 1);
    EXPECT_EQ(input->pointerChanges()[0].phase, PointerPhase::Cancelled);

    frame({InputEvent::touch(InputEventType::TouchUp, 0, {16, 21})});
    // A finished touch is kept for the frame in which it ends, so finger 0 still counts here.
    // Finger 1, cancelled a frame earlier, is gone.
    EXPECT_EQ(ts->touchCount(), 1);
    EXPECT_EQ(ts->touch(0)->phase, PointerPhase::Ended);
    EXPECT_EQ(ts->touch(0)->position, (Vec2{16, 21}));

    // Moves and ups of a touch that is not down are ignored; a quick tap is listed as ended.
    frame({InputEvent::touch(InputEventType::TouchMove, 3, {1, 1}), InputEvent::touch(InputEventType::TouchUp, 3, {1, 1}),
           InputEvent::touch(InputEventType::TouchDown, 4, {7, 7}), InputEvent::touch(InputEventType::TouchUp, 4, {7, 7})});
    EXPECT_EQ(ts->touchCount(), 1);
    EXPECT_EQ(ts->touch(4)->phase, PointerPhase::Ended);
    // The device shows just the tap's last phase, but the change list keeps both steps in order.
    // Finger 3 adds nothing to it.
    ASSERT_EQ(input->pointerChanges().size(), 2u);
    EXPECT_EQ(input->pointerChanges()[0].phase, PointerPhase::Began);
    EXPECT_EQ(input->pointerChanges()[1].phase, PointerPhase::Ended);
}

TEST_F(PointerTest, MouseIsPointerMinusOne) {
    std::vector<rt::PointerChange> seen;
    int id = input->addPointerListener([&](const rt::PointerChange& c) { seen.push_back(c); });
    frame({InputEvent::mouseMove({50, 60})});                                 // hover
    frame({InputEvent::mouseButtonEvent(rt::MouseButton::Left, true, {100, 100})});
    rt::Mouse* m = input->mouse();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->wasPressedThisFrame(rt::MouseButton::Left));
    EXPECT_EQ(m->position(), (Vec2{100, 100}));
    // The drag gives a delta of 110 - 100 = 10 in x. The right press happens at the same point and
    // adds nothing to it.
    frame({InputEvent::mouseMove({110, 100}), InputEvent::mouseButtonEvent(rt::MouseButton::Right, true, {110, 100})});
    EXPECT_TRUE(m->isPressed(rt::MouseButton::Right));
    EXPECT_EQ(m->delta(), (Vec2{10, 0}));
    // This release carries no position, so the Ended change reports the last known one, (110,
    // 100).
    frame({InputEvent::mouseButtonEvent(rt::MouseButton::Left, false, {}, false)});
    input->removePointerListener(id);
    frame({InputEvent::mouseMove({1, 1})});

    // The four are the hover, the left press, the drag and the left release. The press jumps from
    // (50, 60) to (100, 100) without a separate Moved change, and the last move comes after the
    // listener was removed.
    ASSERT_EQ(seen.size(), 4u);  // the right button is not a pointer change
    for (const auto& c : seen) EXPECT_EQ(c.id, rt::kMousePointerId);
    EXPECT_EQ(seen[0].phase, PointerPhase::Moved);
    EXPECT_FALSE(seen[0].pressed);
    EXPECT_EQ(seen[1].phase, PointerPhase::Began);
    EXPECT_EQ(seen[1].position, (Vec2{100, 100}));
    EXPECT_EQ(seen[2].phase, PointerPhase::Moved);
    EXPECT_TRUE(seen[2].pressed);  // a drag
    EXPECT_EQ(seen[3].phase, PointerPhase::Ended);
    EXPECT_EQ(seen[3].position, (Vec2{110, 100}));
}

TEST_F(PointerTest, SdlFingersScaleToTheScreenAndGetSmallIds) {
    input->setScreenSize(1080, 1920);
    // SDL gives finger positions as fractions of the screen from 0 to 1, so they depend on the
    // size set above: 0.5 * 1080 = 540 and 0.25 * 1920 = 480.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    // SDL's finger ids can be any number. Here 9001 becomes id 0 and 77 becomes id 1, in order of
    // arrival.
    input->feedSdlEvent(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    input->feedSdlEvent(finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));
    frame();
    ASSERT_NE(input->touchscreen(), nullptr);
    ASSERT_NE(input->touchscreen()->touch(0), nullptr);
    EXPECT_EQ(input->touchscreen()->touch(0)->position, (Vec2{540, 480}));
    ASSERT_NE(input->touchscreen()->touch(1), nullptr);

    input->feedSdlEvent(finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    frame();
    input->feedSdlEvent(finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f));  // the freed id 0 is reused
    frame();
    EXPECT_EQ(input->touchscreen()->touch(0)->phase, PointerPhase::Began);
    // Finger 77 keeps id 1 although id 0 was freed and given out again: ids of touches still down
    // do not shift.
    EXPECT_EQ(input->touchscreen()->touch(1)->phase, PointerPhase::Stationary);

    // Mouse events SDL makes up from touches are not a second pointer.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    // The event is reported as taken, which keeps it from the app, but it presses no mouse button.
    EXPECT_TRUE(input->feedSdlEvent(synthetic));
    frame();
    EXPECT_FALSE(input->mouse()->isPressed(rt::MouseButton::Left));
}

TEST_F(PointerTest, CursorFlagsAndRemovingTheTouchScreenCancelsTouches) {
    input->setCursorVisible(false);
    input->setCursorLock(rt::CursorLockMode::Confined);
    EXPECT_FALSE(input->cursorVisible());
    EXPECT_EQ(input->cursorLock(), rt::CursorLockMode::Confined);

    frame({InputEvent::touch(InputEventType::TouchDown, 0, {1, 2})});
    // A finger still down when its screen goes away gets a closing Cancelled change, so whoever
    // follows that pointer is not left waiting for an end.
    frame({InputEvent::deviceRemoved(rt::InputDeviceType::Touchscreen)});
    EXPECT_FALSE(input->touchPresent());
    ASSERT_EQ(input->pointerChanges().size(), 1u);
    EXPECT_EQ(input->pointerChanges()[0].phase, PointerPhase::Cancelled);
}
