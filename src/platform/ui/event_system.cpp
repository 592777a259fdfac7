/*
 * Input fed since the last call is drained by process(): pointer events go through handle() to
 * press(), move() or release(), then scrolls are sent, then long presses are checked. Each pointer
 * id owns a PointerState, whose data is passed to the handlers and carries hit, press and drag
 * targets from one event to the next. updateHover() turns a changed hit into exit and enter calls.
 * The selection is separate, one object for the whole system, and sendMove(), sendSubmit() and
 * sendCancel() go to it.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/ui_system.h"

namespace rt {

namespace {
constexpr float kDoubleClickTime = 0.3f;
}

EventSystem* EventSystem::current() {
    Scene* s = Scene::current();
    UiSystem* ui = s ? UiSystem::of(*s) : nullptr;
    return ui ? &ui->events() : nullptr;
}

// std::map leaves its nodes in place, so the returned reference survives the adding of other
// pointers and ends only when process() erases this one.
EventSystem::PointerState& EventSystem::state(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        it = pointers_.emplace(id, PointerState(this)).first;
        // move() and release() compare this id with kMouseId to choose the hover rules, so it must
        // be set before the first event is handled.
        it->second.data.pointerId = id;
    }
    return it->second;
}

const PointerData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

GameObject* EventSystem::raycast(Vec2 screen) const { return ui_.raycast(screen); }

bool EventSystem::isPointerOverUi(int pointerId) const {
    const PointerData* p = pointer(pointerId);
    return p && p->pointerEnter.get() != nullptr;
}

bool EventSystem::isPointerOverUi() const {
    for (auto& [id, st] : pointers_)
        if (st.data.pointerEnter.get()) return true;
    return false;
}

// ---------------------------------------------------------------- processing

void EventSystem::process() {
    // Handlers may feed more events; those wait for the next call.
    processing_.swap(queue_);
    // feed() appends to queue_, so a handler that feeds events cannot reallocate the vector this
    // loop walks.
    for (const PointerEvent& e : processing_) handle(e);
    processing_.clear();
    scrollsProcessing_.swap(scrolls_);
    for (const Scroll& s : scrollsProcessing_) scroll(s.position, s.delta);
    scrollsProcessing_.clear();
    // Runs after the events, so a touch lifted in this batch is no longer pressed and gets no late
    // long press.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        checkLongPress(it->second);
        // Lifted touches are forgotten; the mouse stays for its hover.
        if (!it->second.data.pressed && it->first != PointerEvent::kMouseId && it->second.hovered.empty())
            it = pointers_.erase(it);
        else
            ++it;
    }
}

void EventSystem::handle(const PointerEvent& e) {
    PointerState& st = state(e.id);
    switch (e.phase) {
        case PointerEvent::Phase::Began:
            if (st.data.pressed) release(st, st.data.position, true);  // a lost release
            press(st, e.position);
            break;
        case PointerEvent::Phase::Moved:
        case PointerEvent::Phase::Stationary:
            // A still, pressed pointer is skipped. With the button up even an unchanged position
            // is cast again, so the hover follows UI that moves under a resting mouse.
            if (e.position != st.data.position || !st.data.pressed) move(st, e.position);
            break;
        case PointerEvent::Phase::Ended:
            // An end without a press is ignored, for example when cancelAll() has already released
            // the pointer.
            if (st.data.pressed) release(st, e.position, false);
            break;
        case PointerEvent::Phase::Cancelled:
            if (st.data.pressed) release(st, e.position, true);
            break;
    }
}

void EventSystem::press(PointerState& st, Vec2 pos) {
    PointerData& d = st.data;
    d.reset();
    d.delta = {0.0f, 0.0f};
    d.position = pos;
    d.pressPosition = pos;
    d.scrollDelta = {0.0f, 0.0f};
    d.pressTime = Time::unscaledTime();
    d.pressed = true;
    d.dragging = false;
    d.eligibleForClick = true;
    d.longPressSent = false;

    GameObject* hit = raycast(pos);
    d.pointerCurrentRaycast = hit;
    updateHover(st, hit);

    // Pressing elsewhere than the selected object drops the selection; a selectable widget
    // selects itself in its own press handler.
    if (GameObject* sel = selected(); sel && ui_events::handlerFor<SelectHandler>(hit) != sel) setSelected(nullptr);

    d.reset();
    GameObject* pressedGo = ui_events::executeHierarchy(hit, d, &PointerDownHandler::onPointerDown);
    // With no taker for the down event, the click handler found from the hit becomes the press
    // target, so widgets that handle only clicks still get them.
    if (!pressedGo) pressedGo = ui_events::handlerFor<PointerClickHandler>(hit);

    const float now = Time::unscaledTime();
    // Time runs from press to press on the same object: presses at 1.0, 1.25 and 1.6 s count 1, 2,
    // 1, since the last gap of 0.35 s exceeds the limit.
    if (pressedGo && st.lastPress.get() == pressedGo && now - d.clickTime < kDoubleClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;

    d.pointerPress = pressedGo;
    st.lastPress = pressedGo;
    d.rawPointerPress = hit;
    // Only a candidate until move() sees enough travel. It is looked up from the hit, not from
    // pressedGo, so a button and a container around it can hold press and drag at once.
    d.pointerDrag = ui_events::handlerFor<DragHandler>(hit);
    if (GameObject* drag = d.pointerDrag.get())
        ui_events::execute(drag, d, &InitializePotentialDragHandler::onInitializePotentialDrag);
}

void EventSystem::move(PointerState& st, Vec2 pos) {
    PointerData& d = st.data;
    d.delta = pos - d.position;
    d.position = pos;
    GameObject* hit = raycast(pos);
    d.pointerCurrentRaycast = hit;
    // A lifted touch has no hover; the mouse hovers with the button up.
    if (d.pressed || d.pointerId == PointerEvent::kMouseId) updateHover(st, hit);
    if (!d.pressed) return;

    GameObject* drag = d.pointerDrag.get();
    // Measured from the press, so slow small steps add up. With a threshold of 10, a press at
    // (100, 100) starts dragging at (106, 108), exactly 10 away.
    if (drag && !d.dragging && Vec2::distance(pos, d.pressPosition) >= dragThreshold_) {
        d.reset();
        ui_events::execute(drag, d, &BeginDragHandler::onBeginDrag);
        d.dragging = true;
        d.eligibleForClick = false;  // a drag is no tap
        // The drag takes over: the pressed widget is released without a click.
        if (GameObject* pressedGo = d.pointerPress.get(); pressedGo && pressedGo != drag) {
            d.reset();
            ui_events::execute(pressedGo, d, &PointerUpHandler::onPointerUp);
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
    }
    // Read again because the handlers above may have destroyed the object. The move that begins a
    // drag also delivers its first onDrag.
    if (d.dragging && (drag = d.pointerDrag.get())) {
        d.reset();
        ui_events::execute(drag, d, &DragHandler::onDrag);
    }
}

void EventSystem::release(PointerState& st, Vec2 pos, bool cancelled) {
    PointerData& d = st.data;
    // Hover and drag catch up with the final position first, so a release far from the press can
    // itself begin a drag and thereby rule out the click.
    if (pos != d.position) move(st, pos);
    GameObject* hit = d.pointerCurrentRaycast.get();

    if (GameObject* pressedGo = d.pointerPress.get()) {
        d.reset();
        ui_events::execute(pressedGo, d, &PointerUpHandler::onPointerUp);
        // The click handler is looked up from the hit, so letting go over a child of the pressed
        // widget still clicks it.
        GameObject* clickGo = ui_events::handlerFor<PointerClickHandler>(hit);
        if (!cancelled && d.eligibleForClick && clickGo == pressedGo) {
            d.reset();
            ui_events::execute(pressedGo, d, &PointerClickHandler::onPointerClick);
        }
    }
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging) {
        d.reset();
        ui_events::execute(drag, d, &EndDragHandler::onEndDrag);
    }
    // Cleared only after the up, click and end-drag handlers, which can still read the press and
    // drag targets.
    d.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    if (d.pointerId != PointerEvent::kMouseId) updateHover(st, nullptr);
}

void EventSystem::updateHover(PointerState& st, GameObject* target) {
    PointerData& d = st.data;
    // A destroyed target also reads as null here, so a null target returns early only if no
    // ancestors are left waiting for their exit.
    if (target == d.pointerEnter.get() && (target || st.hovered.empty())) return;

    // Drop destroyed entries, then find the deepest hovered object that is an ancestor of the
    // new target (or the target itself): everything below it is left, everything above stays.
    st.hovered.erase(std::remove_if(st.hovered.begin(), st.hovered.end(), [](const Ref<GameObject>& r) { return !r; }),
                     st.hovered.end());
    // For a chain of label, button, panel and a new target elsewhere in the panel, this becomes 2:
    // label and button exit, panel stays. With nothing shared it stays at the full size and all
    // exit.
    std::size_t keepFrom = st.hovered.size();
    for (std::size_t i = 0; i < st.hovered.size(); ++i) {
        GameObject* h = st.hovered[i].get();
        if (target && (target == h || target->isChildOf(h))) {
            keepFrom = i;
            break;
        }
    }
    GameObject* common = keepFrom < st.hovered.size() ? st.hovered[keepFrom].get() : nullptr;
    // Kept as Refs, so an object destroyed by an earlier exit handler is skipped.
    std::vector<Ref<GameObject>> exited(st.hovered.begin(), st.hovered.begin() + static_cast<long>(keepFrom));
    st.hovered.erase(st.hovered.begin(), st.hovered.begin() + static_cast<long>(keepFrom));
    d.pointerEnter = target;
    for (auto& r : exited)
        if (GameObject* g = r.get()) {
            d.reset();
            ui_events::execute(g, d, &PointerExitHandler::onPointerExit);
        }
    // New chain from the target up to (not including) the common ancestor, deepest first.
    std::vector<GameObject*> entered;
    for (GameObject* g = target; g && g != common; g = g->parent()) entered.push_back(g);
    st.hovered.insert(st.hovered.begin(), entered.begin(), entered.end());
    // Enter runs from the outermost new object inwards.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        d.reset();
        ui_events::execute(*it, d, &PointerEnterHandler::onPointerEnter);
    }
}

void EventSystem::checkLongPress(PointerState& st) {
    PointerData& d = st.data;
    if (!d.pressed || d.dragging || d.longPressSent) return;
    if (Time::unscaledTime() - d.pressTime < longPressTime_) return;
    // Set before sending and whether or not a handler exists, so one press never tries twice.
    d.longPressSent = true;
    d.reset();
    if (ui_events::executeHierarchy(d.rawPointerPress.get(), d, &LongPressHandler::onLongPress) && d.used())
        d.eligibleForClick = false;  // a handled long press that used the event replaces the click
}

void EventSystem::scroll(Vec2 position, Vec2 delta) {
    PointerState& st = state(PointerEvent::kMouseId);
    st.data.scrollDelta = delta;
    GameObject* hit = raycast(position);
    st.data.reset();
    ui_events::executeHierarchy(hit, st.data, &ScrollHandler::onScroll);
    // The mouse state is borrowed for the wheel, so the delta is zeroed lest later pointer events
    // carry it.
    st.data.scrollDelta = {0.0f, 0.0f};
}

void EventSystem::cancelAll() {
    for (auto& [id, st] : pointers_)
        if (st.data.pressed) release(st, st.data.position, true);
    // Cleared after the releases, so events their handlers feed are dropped too.
    queue_.clear();
    scrolls_.clear();
}

// ---------------------------------------------------------------- selection

void EventSystem::setSelected(GameObject* go) {
    // A select or deselect handler that calls back in here is ignored, so the outer change wins.
    if (selecting_) return;
    if (go == selected_.get()) return;
    selecting_ = true;
    BaseEventData e(this);
    if (GameObject* old = selected_.get()) ui_events::execute(old, e, &DeselectHandler::onDeselect);
    // Changed between the two calls: onDeselect still sees the old object as selected, onSelect
    // the new one.
    selected_ = go;
    if (go) {
        e.reset();
        ui_events::execute(go, e, &SelectHandler::onSelect);
    }
    selecting_ = false;
}

bool EventSystem::sendMove(MoveDirection dir) {
    GameObject* sel = selected();
    if (!sel || dir == MoveDirection::None) return false;
    AxisEventData e(this);
    e.moveDir = dir;
    switch (dir) {
        case MoveDirection::Left: e.moveVector = {-1.0f, 0.0f}; break;
        case MoveDirection::Right: e.moveVector = {1.0f, 0.0f}; break;
        case MoveDirection::Up: e.moveVector = {0.0f, 1.0f}; break;
        case MoveDirection::Down: e.moveVector = {0.0f, -1.0f}; break;
        case MoveDirection::None: break;
    }
    ui_events::execute(sel, e, &MoveHandler::onMove);
    // False means either no selection or an event left unused, even if a handler ran; submit and
    // cancel answer alike.
    return e.used();
}

bool EventSystem::sendSubmit() {
    GameObject* sel = selected();
    if (!sel) return false;
    BaseEventData e(this);
    ui_events::execute(sel, e, &SubmitHandler::onSubmit);
    return e.used();
}

bool EventSystem::sendCancel() {
    GameObject* sel = selected();
    if (!sel) return false;
    BaseEventData e(this);
    ui_events::execute(sel, e, &CancelHandler::onCancel);
    return e.used();
}

}  // namespace rt
