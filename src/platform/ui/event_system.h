// Turns pointer input into UI events and keeps the current selection.
//
// The input layer calls feed() with every pointer's event of the frame; the UI system processes
// the queue at the beginning of the next frame step (UiSystem::beginFrame), before component
// updates. Each pointer (touch id, or PointerEvent::kMouseId for the mouse) is tracked on its own, so a
// joystick can be held by one finger while another taps a button.
//
// Per pointer: down -> (initialize potential drag) -> moves (enter/exit as the topmost hit
// changes; begin drag once the pointer travelled dragThreshold pixels from the press, then drag)
// -> up, click when released over the object that took the press and no drag began, end drag.
// A pointer held still on its press for longPressTime seconds (unscaled) gets one long press.
#pragma once

#include <map>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/pointer.h"

namespace rt {

class UiSystem;
class Selectable;

class EventSystem {
public:
    explicit EventSystem(UiSystem& ui) : ui_(ui) {}
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the current scene (nullptr without a UI system).
    static EventSystem* current();

    // --- Pointer input ---
    void feed(const PointerEvent& e) { queue_.push_back(e); }
    void feed(const std::vector<PointerEvent>& events) { queue_.insert(queue_.end(), events.begin(), events.end()); }
    // Mouse wheel over a screen position (handled with the pointer events).
    void feedScroll(Vec2 position, Vec2 delta) { scrolls_.push_back({position, delta}); }
    // Handles the queued events and long presses now (the UI system calls this every frame).
    void process();
    // Releases every held pointer without clicks (focus lost, scene reset).
    void cancelAll();

    // The topmost raycast target at a screen position (nullptr: no UI there).
    GameObject* raycast(Vec2 screen) const;
    // Whether that pointer (or, without an id, any pointer) is over a UI raycast target.
    bool isPointerOverUi(int pointerId) const;
    bool isPointerOverUi() const;
    // The state of a pointer (nullptr when unknown).
    const PointerData* pointer(int pointerId) const;

    float longPressTime() const { return longPressTime_; }
    void setLongPressTime(float seconds) { longPressTime_ = seconds > 0.0f ? seconds : 0.0f; }
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels > 0.0f ? pixels : 0.0f; }

    // --- Selection ---
    GameObject* selected() const { return selected_.get(); }
    // Sends deselect to the old object and select to the new one (nullptr clears).
    void setSelected(GameObject* go);
    bool alreadySelecting() const { return selecting_; }
    // Sent to the selected object; true when a handler used the event.
    bool sendMove(MoveDirection dir);
    bool sendSubmit();
    bool sendCancel();

    // A fresh pointer event (for code that presses widgets itself).
    PointerData newPointerData() { return PointerData(this); }

    UiSystem& ui() const { return ui_; }

private:
    struct PointerState {
        explicit PointerState(EventSystem* es) : data(es) {}
        PointerData data;
        std::vector<Ref<GameObject>> hovered;  // the hit and its ancestors, deepest first
        Ref<GameObject> lastPress;             // for counting repeated clicks
    };

    PointerState& state(int id);
    void handle(const PointerEvent& e);
    void press(PointerState& st, Vec2 pos);
    void move(PointerState& st, Vec2 pos);
    void release(PointerState& st, Vec2 pos, bool cancelled);
    void updateHover(PointerState& st, GameObject* target);
    void checkLongPress(PointerState& st);
    void scroll(Vec2 position, Vec2 delta);

    UiSystem& ui_;
    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> processing_;
    struct Scroll {
        Vec2 position, delta;
    };
    std::vector<Scroll> scrolls_;
    std::vector<Scroll> scrollsProcessing_;
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    float longPressTime_ = 0.5f;
    float dragThreshold_ = 10.0f;
};

}  // namespace rt
