/*
 * Holds an on/off value, shows it through the graphic's alpha and lets a group switch the other
 * toggles off. Clicks, submits and the public setters all go through Toggle::set(), which applies
 * the group's rule, stores the value, updates the graphic, tells the group and runs its own
 * listeners last. The group writes its members' values directly instead of going back through
 * set(). Toggle and group refer to each other, so joining, leaving and destruction must update
 * both sides.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

namespace rt {

// ---------------------------------------------------------------- Toggle

void Toggle::setGraphic(Graphic* g) {
    graphic_.set(g);
    showGraphic();
}

// The old group is left before the new one is joined. A toggle that arrives on and active wins:
// the new group's other toggles go off and their listeners run.
void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group(); old && old != g) old->remove(this);
    group_.set(g);
    if (g) {
        g->add(this);
        if (isOn_ && isActiveAndEnabled()) g->toggleTurnedOn(this, true);
    }
}

void Toggle::set(bool on, bool notify) {
    ToggleGroup* g = group();
    // If either side is inactive the group's rule is suspended; onEnable() settles conflicts
    // later.
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that does not allow all off stays on.
    if (!on && grouped && !g->allowSwitchOff_ && isOn_) {
        bool others = false;
        // Only active toggles count as others, so one that is on but disabled does not let this
        // one go off.
        for (auto& r : g->toggles_)
            if (Toggle* t = r.get(); t && t != this && t->isOn_ && t->isActiveAndEnabled()) others = true;
        if (!others) return;
    }
    if (on == isOn_) return;
    // Stored before anyone is told, so listeners already see the new value. When B replaces A, A's
    // listeners get false first, then B's get true.
    isOn_ = on;
    showGraphic();
    if (on && grouped) g->toggleTurnedOn(this, notify);
    if (notify) onValueChanged_.invoke(isOn_);
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic()) {
        Color c = g->rendererColor();
        c.a = isOn_ ? 1.0f : 0.0f;
        g->setRendererColor(c);
    }
}

void Toggle::onPointerClick(PointerData&) {
    if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

void Toggle::onSubmit(BaseEventData& e) {
    if (isActiveAndEnabled() && isInteractable()) {
        setIsOn(!isOn_);
        // The event is consumed even when set() refuses the change.
        e.use();
    }
}

void Toggle::awake() {
    Selectable::awake();
    // A cloned group starts with an empty list, so toggles register themselves here; add() ignores
    // a repeat.
    if (ToggleGroup* g = group()) g->add(this);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showGraphic();
    // While this toggle was inactive another may have been turned on; the one enabled last wins.
    if (ToggleGroup* g = group(); g && isOn_) g->toggleTurnedOn(this, true);
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = group()) g->remove(this);
}

std::unique_ptr<Component> Toggle::cloneComponent() const {
    auto c = std::make_unique<Toggle>();
    copySelectableTo(*c);
    c->isOn_ = isOn_;
    c->graphic_ = graphic_.copyFor(*this);
    c->group_ = group_.copyFor(*this);
    c->onValueChanged_ = onValueChanged_;
    return c;
}

// ---------------------------------------------------------------- ToggleGroup

void ToggleGroup::add(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.push_back(Ref<Toggle>(t));
}

void ToggleGroup::remove(Toggle* t) {
    // Also drops references whose toggle no longer exists.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::toggleTurnedOn(Toggle* on, bool notify) {
    for (auto& r : toggles_) {
        Toggle* t = r.get();
        if (!t || t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->showGraphic();
        if (notify) t->onValueChanged_.invoke(false);
    }
}

bool ToggleGroup::anyTogglesOn() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn_) return true;
    return false;
}

// Goes by value alone: unlike the check in set(), a disabled toggle that is on is included.
std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn_) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff_;
    // Lifted for the loop, otherwise set() would refuse to turn off the last active toggle; the
    // former setting is restored afterwards.
    allowSwitchOff_ = true;
    for (auto& r : toggles_)
        if (Toggle* t = r.get()) t->set(false, notify);
    allowSwitchOff_ = keep;
}

void ToggleGroup::onDestroy() {
    // Clears the reference directly, since setGroup(nullptr) would call remove() and change the
    // list during this loop.
    for (auto& r : toggles_)
        if (Toggle* t = r.get()) t->group_.set(nullptr);
    toggles_.clear();
}

std::unique_ptr<Component> ToggleGroup::cloneComponent() const {
    auto c = std::make_unique<ToggleGroup>();
    c->allowSwitchOff_ = allowSwitchOff_;
    return c;
}

}  // namespace rt
