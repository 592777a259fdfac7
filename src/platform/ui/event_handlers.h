// Event data and the handler interfaces a component implements to receive UI events.
//
//   class DragMe : public rt::Component, public rt::DragHandler, public rt::PointerDownHandler {
//       void onDrag(rt::PointerData& e) override { ... e.delta ... }
//       void onPointerDown(rt::PointerData& e) override { ... }
//   };
//
// Pointer events go to the topmost raycast target under the pointer and bubble up the hierarchy
// to the nearest object with a handler of that kind; every active handler component on that
// object receives it. Selection events (select, deselect, move, submit, cancel) go to the
// selected object itself.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rt {

class EventSystem;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;

    bool used() const { return used_; }
    void use() { used_ = true; }
    void reset() { used_ = false; }

    EventSystem* eventSystem = nullptr;
    // Set by a move handler to ask the event system to select another object.
    Ref<GameObject> selectedObject;

private:
    bool used_ = false;
};

class PointerData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int pointerId = 0;
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 delta;          // movement since the last event of this pointer
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;    // wheel movement (scroll events)
    float pressTime = 0.0f;  // unscaled time of the press
    float clickTime = 0.0f;
    int clickCount = 0;
    bool pressed = false;   // the pointer is down
    bool dragging = false;  // a drag has begun
    bool eligibleForClick = false;
    bool longPressSent = false;

    Ref<GameObject> pointerEnter;          // the object the pointer is over (topmost hit)
    Ref<GameObject> pointerPress;          // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;       // the topmost hit at the press
    Ref<GameObject> pointerDrag;           // the drag handler of the press
    Ref<GameObject> pointerCurrentRaycast; // the topmost hit now
};

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    MoveDirection moveDir = MoveDirection::None;
    Vec2 moveVector;
};

// ---------------------------------------------------------------- pointer handlers

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerData& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerData& e) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerData& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerData& e) = 0;
};
// Sent on press to the drag handler, before any drag (scroll views stop their inertia here).
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerData& e) = 0;
};
// Sent once when a pointer stays down on the pressed object for the long-press time without
// starting a drag.
class LongPressHandler {
public:
    virtual ~LongPressHandler() = default;
    virtual void onLongPress(PointerData& e) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerData& e) = 0;
};

// ---------------------------------------------------------------- selection handlers

class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void onSelect(BaseEventData& e) = 0;
};
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void onDeselect(BaseEventData& e) = 0;
};
class MoveHandler {
public:
    virtual ~MoveHandler() = default;
    virtual void onMove(AxisEventData& e) = 0;
};
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual void onSubmit(BaseEventData& e) = 0;
};
class CancelHandler {
public:
    virtual ~CancelHandler() = default;
    virtual void onCancel(BaseEventData& e) = 0;
};

// ---------------------------------------------------------------- dispatch

namespace ui_events {

// The handler components of type H on one object that are active and enabled.
template <class H>
bool hasHandler(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (auto& c : go.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest object from go upwards (itself first) with a handler of type H.
template <class H>
GameObject* handlerFor(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (hasHandler<H>(*g)) return g;
    return nullptr;
}

// Calls fn on every active handler of type H on go. Returns whether any ran.
template <class H, class E>
bool execute(GameObject* go, E& data, void (H::*fn)(E&)) {
    if (!go || !go->activeInHierarchy()) return false;
    bool any = false;
    // Index loop: a handler may add components to the object.
    const auto& list = go->components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        auto* h = dynamic_cast<H*>(c);
        if (!h || !c->isActiveAndEnabled()) continue;
        (h->*fn)(data);
        any = true;
    }
    return any;
}

// Sends to the nearest handler from go upwards; returns the object that handled it.
template <class H, class E>
GameObject* executeHierarchy(GameObject* go, E& data, void (H::*fn)(E&)) {
    GameObject* target = handlerFor<H>(go);
    if (target) execute(target, data, fn);
    return target;
}

}  // namespace ui_events

// Shortcuts for code that presses widgets as a finger would (navigators).
inline bool sendPointerDown(GameObject* go, PointerData& e) {
    return ui_events::execute(go, e, &PointerDownHandler::onPointerDown);
}
inline bool sendPointerUp(GameObject* go, PointerData& e) {
    return ui_events::execute(go, e, &PointerUpHandler::onPointerUp);
}
inline bool sendPointerClick(GameObject* go, PointerData& e) {
    return ui_events::execute(go, e, &PointerClickHandler::onPointerClick);
}
inline bool sendPointerEnter(GameObject* go, PointerData& e) {
    return ui_events::execute(go, e, &PointerEnterHandler::onPointerEnter);
}
inline bool sendPointerExit(GameObject* go, PointerData& e) {
    return ui_events::execute(go, e, &PointerExitHandler::onPointerExit);
}

}  // namespace rt
