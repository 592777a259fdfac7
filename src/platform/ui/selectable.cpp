/*
 * Turns pointer, selection and move events into a visual state and a colour on the target graphic.
 * The handlers set flags and call refreshTransition, which derives the state from those flags and
 * either writes its colour or starts a fade that update advances. Selection itself lives in the
 * scene's event system; hasSelection_ is a local copy kept by onSelect and onDeselect and read
 * again in onEnable.
 */
#include "platform/ui/selectable.h"

#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

namespace rt {

EventSystem* Selectable::events() const {
    UiSystem* ui = UiSystem::of(scene());
    return ui ? &ui->events() : nullptr;
}

void Selectable::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // The selection is given up before the refresh, so a disabled widget does not keep receiving
    // the focus.
    if (!on && isSelected())
        if (EventSystem* es = events()) es->setSelected(nullptr);
    refreshTransition(false);
}

bool Selectable::isInteractable() const { return interactable_ && CanvasGroup::interactableAt(gameObject()); }

Graphic* Selectable::targetGraphic() const { return target_.get(*this); }

void Selectable::setTargetGraphic(Graphic* g) {
    // The old graphic gets a neutral white back, otherwise it would keep the tint of the last
    // state.
    if (Graphic* old = targetGraphic(); old && old != g) old->setRendererColor(Color::white());
    target_.set(g);
    refreshTransition(true);
}

void Selectable::setTransition(Transition t) {
    transition_ = t;
    if (t == Transition::None)
        if (Graphic* g = targetGraphic()) g->setRendererColor(Color::white());
    refreshTransition(true);
}

void Selectable::setColors(const ColorBlock& c) {
    colors_ = c;
    refreshTransition(true);
}

void Selectable::setNeighbours(Selectable* up, Selectable* down, Selectable* left, Selectable* right) {
    // Giving neighbours also switches explicit navigation on. A null argument clears that
    // direction.
    navigation_.mode = Navigation::Mode::Explicit;
    navigation_.up = up;
    navigation_.down = down;
    navigation_.left = left;
    navigation_.right = right;
}

Selectable* Selectable::findSelectable(MoveDirection dir) const {
    if (navigation_.mode == Navigation::Mode::None) return nullptr;
    switch (dir) {
        case MoveDirection::Up: return navigation_.up.get();
        case MoveDirection::Down: return navigation_.down.get();
        case MoveDirection::Left: return navigation_.left.get();
        case MoveDirection::Right: return navigation_.right.get();
        case MoveDirection::None: break;
    }
    return nullptr;
}

void Selectable::select() {
    if (EventSystem* es = events()) es->setSelected(&gameObject());
}

bool Selectable::isSelected() const {
    EventSystem* es = events();
    return es && es->selected() == &gameObject();
}

// The order of the tests is the priority. A press counts only while the pointer is still inside,
// so dragging off a held, selected widget shows Selected, and coming back shows Pressed again.
Selectable::State Selectable::currentState() const {
    if (!isInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (hasSelection_) return State::Selected;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::stateColor(State s) const {
    Color c = colors_.normal;
    switch (s) {
        case State::Normal: c = colors_.normal; break;
        case State::Highlighted: c = colors_.highlighted; break;
        case State::Pressed: c = colors_.pressed; break;
        case State::Selected: c = colors_.selected; break;
        case State::Disabled: c = colors_.disabled; break;
    }
    // The multiplier scales alpha as well and nothing is clamped here: with 2, the default
    // disabled colour becomes 1.56 grey with alpha 1.
    const float k = colors_.colorMultiplier;
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

void Selectable::refreshTransition(bool instant) {
    // Recorded before the early returns, so update does not see the same state as new on each
    // frame when there is no tint to apply.
    shown_ = currentState();
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    const Color to = stateColor(shown_);
    if (instant || colors_.fadeDuration <= 0.0f || !isActiveAndEnabled()) {
        g->setRendererColor(to);
        fading_ = false;
        return;
    }
    // A fade starts from the colour now on the graphic, not from the previous state's colour, so a
    // change in mid-fade does not jump. The full duration starts over.
    fadeFrom_ = g->rendererColor();
    fadeTo_ = to;
    fadeTime_ = 0.0f;
    fading_ = fadeFrom_ != fadeTo_;
}

void Selectable::update() {
    // Interactable can change from above (canvas groups): follow the state every frame.
    if (currentState() != shown_) refreshTransition(false);
    if (!fading_) return;
    Graphic* g = targetGraphic();
    if (!g) {
        fading_ = false;
        return;
    }
    fadeTime_ += Time::unscaledDeltaTime();
    // With a fade of 0.1 s, 0.025 s gives t = 0.25, so white going to 0.78 grey stands at 0.945.
    // The clamp makes a long frame land exactly on the target colour.
    const float t = clamp01(fadeTime_ / colors_.fadeDuration);
    g->setRendererColor(Color::lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1.0f) fading_ = false;
}

void Selectable::onPointerDown(PointerData&) {
    // Selecting comes before the press is noted. With navigation off, a press does not select the
    // widget.
    if (isInteractable() && navigation_.mode != Navigation::Mode::None) select();
    pointerDown_ = true;
    refreshTransition(false);
}

void Selectable::onPointerUp(PointerData&) {
    pointerDown_ = false;
    refreshTransition(false);
}

void Selectable::onPointerEnter(PointerData&) {
    pointerInside_ = true;
    refreshTransition(false);
}

void Selectable::onPointerExit(PointerData&) {
    pointerInside_ = false;
    refreshTransition(false);
}

void Selectable::onSelect(BaseEventData&) {
    hasSelection_ = true;
    refreshTransition(false);
}

void Selectable::onDeselect(BaseEventData&) {
    hasSelection_ = false;
    refreshTransition(false);
}

void Selectable::onMove(AxisEventData& e) {
    if (e.used()) return;
    Selectable* next = findSelectable(e.moveDir);
    // With no active neighbour the event stays unused and the selection does not move.
    if (!next || !next->isActiveAndEnabled()) return;
    e.selectedObject = &next->gameObject();
    e.use();
    if (e.eventSystem) e.eventSystem->setSelected(&next->gameObject());
}

void Selectable::awake() {
    // A target set earlier is kept; the lookup is only the default.
    if (!target_.get(*this)) target_.set(gameObject().getComponent<Graphic>());
}

void Selectable::onEnable() {
    hasSelection_ = isSelected();
    refreshTransition(true);
}

void Selectable::onDisable() {
    // Pointer flags are dropped here because a release or exit may not arrive while disabled, and
    // a stale flag would show as pressed or highlighted after enabling again.
    pointerDown_ = false;
    pointerInside_ = false;
    if (isSelected())
        if (EventSystem* es = events()) es->setSelected(nullptr);
    hasSelection_ = false;
    if (transition_ == Transition::ColorTint)
        if (Graphic* g = targetGraphic()) g->setRendererColor(stateColor(State::Normal));
    fading_ = false;
}

// Copies settings only. Pointer flags, selection and fade progress stay at the copy's own
// defaults.
void Selectable::copySelectableTo(Selectable& o) const {
    o.interactable_ = interactable_;
    o.target_ = target_.copyFor(*this);
    o.transition_ = transition_;
    o.colors_ = colors_;
    o.navigation_ = navigation_;
}

}  // namespace rt
