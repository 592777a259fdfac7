/*
 * Sends pointer clicks and submits through click(), so both meet the same active and interactable
 * test; a refused submit leaves its event unused.
 */
#include "platform/ui/button.h"

namespace rt {

bool Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return false;
    onClick_.invoke();
    return true;
}

void Button::onPointerClick(PointerData&) { click(); }

void Button::onSubmit(BaseEventData& e) {
    if (click()) e.use();
}

std::unique_ptr<Component> Button::cloneComponent() const {
    auto c = std::make_unique<Button>();
    copySelectableTo(*c);
    c->onClick_ = onClick_;
    return c;
}

}  // namespace rt
